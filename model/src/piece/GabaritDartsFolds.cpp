// The outline's contour darts and folds: two singly linked chains in insertion
// order (every question answers with the first match in that order), their
// hand-over to another outline, and the membership questions asked of them.
#include "model/GabaritObject.h"

#include "ChainLinks.h"
#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/NotchShapes.h"
#include "model/PointGeometry.h"
#include "model/VynShirring.h"

namespace VynSystem {

namespace {

constexpr short kSides[] = {1, 2};

// One fold, side and point number output of the fold questions.
struct FoldTriple {
    Fold** fold;
    short* side;
    short* number;

    void clear() const
    {
        *fold = nullptr;
        *side = 0;
        *number = 0;
    }
    void set(Fold* f, short s, short n) const
    {
        *fold = f;
        *side = s;
        *number = n;
    }
};

// Where a side's end goes: with the side's contour direction true its span begins
// at the other vector and ends at the close vector in forward ring order.
const FoldTriple* tripleOfEnd(short number, bool direction, const FoldTriple& ending, const FoldTriple& beginning)
{
    if (number == Fold::kClose)
        return direction ? &ending : &beginning;
    if (number == Fold::kOther)
        return direction ? &beginning : &ending;
    return nullptr;
}

// The crossing of line cd with the line through a and b, when they are not parallel.
bool crossingOfLines(const GeoPoint2D& a, const GeoPoint2D& b, const GeoPoint2D& c, const GeoPoint2D& d,
                     GeoPoint2D* crossing)
{
    if (PointGeometry::isParallelLine(&c, &d, &a, &b))
        return false;
    PointGeometry::interLine(&c, &d, &a, &b, crossing);
    return true;
}

} // namespace

// ---- contour darts ----

void GabaritObject::pICGabAddDart(DartContour* dart)
{
    ChainLinks::prepend(m_firstDart, dart, &DartContour::pICGabGetDartNext, &DartContour::pICGabSetDartNext);
    dart->getCapuchin().setOutline(this);
}

void GabaritObject::pICGabAddDartEnd(DartContour* dart)
{
    ChainLinks::append(m_firstDart, dart, &DartContour::pICGabGetDartNext, &DartContour::pICGabSetDartNext);
    // A dart copy finds its source outline through the capuchin: a fresh dart
    // must not stay without one.
    if (!dart->getCapuchin().outline())
        dart->getCapuchin().setOutline(this);
}

void GabaritObject::pICGabWithdrawDart(DartContour* dart)
{
    ChainLinks::unlink(m_firstDart, dart, &DartContour::pICGabGetDartNext, &DartContour::pICGabSetDartNext);
}

bool GabaritObject::pICGabContainDart(const DartContour* dart) const
{
    VYN_REQUIRE(dart != nullptr);
    return ChainLinks::contains<DartContour>(m_firstDart, dart, &DartContour::pICGabGetDartNext);
}

DartContour* GabaritObject::pICGabGetLastDart() const
{
    return ChainLinks::last(m_firstDart, &DartContour::pICGabGetDartNext);
}

short GabaritObject::pICGabGetNumberDarts() const
{
    return ChainLinks::count<DartContour>(m_firstDart, &DartContour::pICGabGetDartNext);
}

void GabaritObject::pICCtlGabStandardizeEvolutions()
{
    for (DartContour* dart = m_firstDart; dart; dart = dart->pICGabGetDartNext())
        dart->standardizeEvolutions();
}

// ---- folds ----

void GabaritObject::PLI_addGabFold(Fold* fold)
{
    ChainLinks::prepend(m_firstFold, fold, &Fold::PLI_getNextFold, &Fold::PLI_setNextFold);
    fold->getCapuchin(1).setOutline(this);
    fold->getCapuchin(2).setOutline(this);
}

void GabaritObject::PLI_addGabFoldEnd(Fold* fold)
{
    ChainLinks::append(m_firstFold, fold, &Fold::PLI_getNextFold, &Fold::PLI_setNextFold);
    for (short side : {1, 2}) {
        if (!fold->getCapuchin(side).outline())
            fold->getCapuchin(side).setOutline(this);
    }
}

void GabaritObject::PLI_removeFoldGab(Fold* fold)
{
    ChainLinks::unlink(m_firstFold, fold, &Fold::PLI_getNextFold, &Fold::PLI_setNextFold);
}

bool GabaritObject::PLI_containsFoldGab(const Fold* fold) const
{
    VYN_REQUIRE(fold != nullptr);
    return ChainLinks::contains<Fold>(m_firstFold, fold, &Fold::PLI_getNextFold);
}

Fold* GabaritObject::PLI_havingGabEndNext(const Fold* fold) const
{
    VYN_REQUIRE(fold != nullptr);
    return fold->PLI_getNextFold();
}

Fold* GabaritObject::PLI_havingLastTrickGab() const
{
    return ChainLinks::last(m_firstFold, &Fold::PLI_getNextFold);
}

short GabaritObject::PLI_havingGabPleatedNumber() const
{
    return ChainLinks::count<Fold>(m_firstFold, &Fold::PLI_getNextFold);
}

void GabaritObject::PLI_ctlGabStandardizeEvolutions()
{
    for (Fold* fold = m_firstFold; fold; fold = fold->PLI_getNextFold()) {
        fold->PLI_ctlStandardizeEvolutions(1);
        fold->PLI_ctlStandardizeEvolutions(2);
    }
}

// ---- dart membership ----

bool GabaritObject::pICGabIsWhichDart(const CDbPointVYN* point, DartContour** dart, short* number) const
{
    VYN_REQUIRE(point != nullptr && dart != nullptr && number != nullptr);
    *dart = nullptr;
    *number = 0;
    for (DartContour* current = m_firstDart; current; current = current->pICGabGetDartNext()) {
        if (current->pICIsInThisDart(point, number)) {
            *dart = current;
            return true;
        }
    }
    *number = 0;
    return false;
}

bool GabaritObject::pICGabIsInterInWhichDart(const CDbPointVYN* point, DartContour** dart) const
{
    VYN_REQUIRE(point != nullptr && dart != nullptr);
    *dart = nullptr;
    for (DartContour* current = m_firstDart; current; current = current->pICGabGetDartNext()) {
        if (!current->pICGabIsInCouture(this) && current->pICIsInterInThisDart(point)) {
            *dart = current;
            return true;
        }
    }
    return false;
}

bool GabaritObject::pICGabEstVectorOfCapuchin(const CDbPointVYN* point, DartContour** dart) const
{
    VYN_REQUIRE(point != nullptr && dart != nullptr);
    *dart = nullptr;
    for (DartContour* current = m_firstDart; current; current = current->pICGabGetDartNext()) {
        if (!current->pICGabIsInCouture(this) && current->pICIsVectorOfCapuchin(point)) {
            *dart = current;
            return true;
        }
    }
    return false;
}

bool GabaritObject::pICIsCurveInThisDart(const DartContour* dart, const CurveObject* curve) const
{
    VYN_REQUIRE(dart != nullptr && curve != nullptr);
    const CDbPointVYN* close = dart->pICGetVector(DartContour::kCloseEnd);
    const CDbPointVYN* other = dart->pICGetVector(DartContour::kOtherEnd);
    VYN_REQUIRE(close != nullptr && other != nullptr);
    const bool forward = dart->pICGetDirectionContour(DartContour::kDirectionFromCapuchin);
    for (const CDbPointVYN* point = other->gabaritNeighborContourVector(forward); point != close && point != other;) {
        if (point->type() != PointFeature::TypeCurve) {
            point = point->gabaritNeighborContourVector(forward);
            continue;
        }
        CurveObject* found = nullptr;
        if (isIntermediateInGabaritCurve(point, &found) && found == curve)
            return true;
        point = point->gabaritContourVectorNeighborPoint(forward);
    }
    return false;
}

bool GabaritObject::pICIsCurveInWhichDart(const CurveObject* curve, DartContour** dart, short* number) const
{
    VYN_REQUIRE(curve != nullptr && dart != nullptr && number != nullptr);
    *dart = nullptr;
    *number = 0;
    for (DartContour* current = m_firstDart; current; current = current->pICGabGetDartNext()) {
        if (!current->pICGabIsInCouture(this) && pICIsCurveInThisDart(current, curve)) {
            *dart = current;
            return true;
        }
    }
    return false;
}

bool GabaritObject::interDartContour(const GeoPoint2D& a, const GeoPoint2D& b) const
{
    for (const DartContour* dart = m_firstDart; dart; dart = dart->pICGabGetDartNext()) {
        if (dart->pICIsInterDartSegment(a, b))
            return true;
    }
    return false;
}

// ---- fold membership ----

bool GabaritObject::PLI_gabIsInWhichFold(const CDbPointVYN* point, Fold** fold, short* side, short* number) const
{
    VYN_REQUIRE(point != nullptr && fold != nullptr && side != nullptr && number != nullptr);
    *fold = nullptr;
    for (Fold* current = m_firstFold; current; current = current->PLI_getNextFold()) {
        if (current->PLI_isInThisFold(point, side, number)) {
            *fold = current;
            return true;
        }
    }
    return false;
}

bool GabaritObject::PLI_isInGabPleated(const CDbPointVYN* point, Fold** endingFold, short* endingSide,
                                       short* endingNumber, Fold** beginningFold, short* beginningSide,
                                       short* beginningNumber) const
{
    VYN_REQUIRE(point != nullptr && endingFold != nullptr && endingSide != nullptr && endingNumber != nullptr
                && beginningFold != nullptr && beginningSide != nullptr && beginningNumber != nullptr);
    const FoldTriple ending{endingFold, endingSide, endingNumber};
    const FoldTriple beginning{beginningFold, beginningSide, beginningNumber};
    ending.clear();
    beginning.clear();
    int hits = 0;
    for (Fold* fold = m_firstFold; fold && hits < 2; fold = fold->PLI_getNextFold()) {
        short side = 0;
        short number = 0;
        if (!fold->PLI_isInThisFold(point, &side, &number))
            continue;
        // A punch or capuchin vector counts as a hit but fills no triple.
        ++hits;
        if (fold->PLI_isInGabCoteCouture(side, this)) {
            if (!*beginning.fold)
                beginning.set(fold, side, number);
            if (!*ending.fold)
                ending.set(fold, side, number);
            continue;
        }
        if (const FoldTriple* target = tripleOfEnd(number, fold->PLI_getWithoutContour(side), ending, beginning)) {
            VYN_REQUIRE(*target->fold == nullptr);
            target->set(fold, side, number);
        }
    }
    return hits > 0;
}

bool GabaritObject::PLI_Gab_Est_Dans_Quels_Plis_2(const CDbPointVYN* point, Fold** endingFold, short* endingSide,
                                                  short* endingNumber, Fold** beginningFold, short* beginningSide,
                                                  short* beginningNumber) const
{
    VYN_REQUIRE(point != nullptr);
    const FoldTriple ending{endingFold, endingSide, endingNumber};
    const FoldTriple beginning{beginningFold, beginningSide, beginningNumber};
    ending.clear();
    beginning.clear();
    int hits = 0;
    for (Fold* fold = m_firstFold; fold && hits < 2; fold = fold->PLI_getNextFold()) {
        short side = 0;
        short number = 0;
        if (!fold->PLI_isInThisFold(point, &side, &number))
            continue;
        if (const FoldTriple* target = tripleOfEnd(number, fold->PLI_getWithoutContour(side), ending, beginning)) {
            target->set(fold, side, number);
            ++hits;
        }
    }
    return hits > 0;
}

bool GabaritObject::PLI_gabIsInFoldCalculate(const CDbPointVYN* point) const
{
    Fold* ending = nullptr;
    Fold* beginning = nullptr;
    short side1 = 0, number1 = 0, side2 = 0, number2 = 0;
    if (!PLI_isInGabPleated(point, &ending, &side1, &number1, &beginning, &side2, &number2))
        return false;
    return (ending && ending->PLI_getIsCalculated()) || (beginning && beginning->PLI_getIsCalculated());
}

Fold* GabaritObject::PLI_gabHaveNotComputeFoldNeighbor(const Fold* fold) const
{
    VYN_REQUIRE(fold != nullptr);
    for (short side : kSides) {
        for (short number : {Fold::kClose, Fold::kOther}) {
            const CDbPointVYN* end = fold->PLI_getVector(side, number);
            if (!end)
                continue;
            Fold* ending = nullptr;
            Fold* beginning = nullptr;
            short side1 = 0, number1 = 0, side2 = 0, number2 = 0;
            PLI_isInGabPleated(end, &ending, &side1, &number1, &beginning, &side2, &number2);
            if (!ending || !beginning)
                continue;
            Fold* neighbour = ending == fold ? beginning : ending;
            if (!neighbour->PLI_getIsCalculated())
                return neighbour;
        }
    }
    return nullptr;
}

bool GabaritObject::PLI_interGabIsInTheFold(const Fold* fold, const CDbPointVYN* point, short* side) const
{
    VYN_REQUIRE(fold != nullptr && point != nullptr && side != nullptr);
    *side = 0;
    for (short candidate : kSides) {
        CDbPointVYN* close = fold->PLI_getVector(candidate, Fold::kClose);
        CDbPointVYN* other = fold->PLI_getVector(candidate, Fold::kOther);
        if (!close || !other || fold->PLI_isInGabCoteCouture(candidate, this))
            continue;
        if (isVectorsBetweenTwoPointOfContours(const_cast<CDbPointVYN*>(point), other, close,
                                               fold->PLI_getWithoutContour(candidate))) {
            *side = candidate;
            break;
        }
    }
    return *side != 0 && !fold->PLI_isInThisFold(point);
}

bool GabaritObject::PLI_isInGabInterFold(const CDbPointVYN* point, Fold** fold, short* side) const
{
    VYN_REQUIRE(point != nullptr && fold != nullptr && side != nullptr);
    *fold = nullptr;
    *side = 0;
    for (Fold* current = m_firstFold; current; current = current->PLI_getNextFold()) {
        if (PLI_interGabIsInTheFold(current, point, side)) {
            *fold = current;
            return true;
        }
    }
    *side = 0;
    return false;
}

bool GabaritObject::PLI_inSegmentFold(const CDbPointVYN* a, const CDbPointVYN* b) const
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    Fold* folds[2] = {nullptr, nullptr};
    short sides[2] = {0, 0};
    short numbers[2] = {0, 0};
    if (!PLI_Gab_Est_Dans_Quels_Plis_2(a, &folds[0], &sides[0], &numbers[0], &folds[1], &sides[1], &numbers[1])
        && !PLI_gabIsInWhichFold(a, &folds[0], &sides[0], &numbers[0])
        && !PLI_isInGabInterFold(a, &folds[0], &sides[0]))
        return false;
    // b on the same side of the first fold found, else of the second.
    for (int i = 0; i < 2; ++i) {
        if (!folds[i])
            continue;
        short side = 0;
        short number = 0;
        if (folds[i]->PLI_isInThisFold(b, &side, &number) || PLI_interGabIsInTheFold(folds[i], b, &side))
            return side == sides[i];
    }
    return false;
}

bool GabaritObject::PLI_isGabPunchFold(const CDbPointVYN* point, Fold** fold, short* side, short* number) const
{
    VYN_REQUIRE(point != nullptr && fold != nullptr && side != nullptr && number != nullptr);
    *fold = nullptr;
    for (Fold* current = m_firstFold; current; current = current->PLI_getNextFold()) {
        if (current->PLI_thisIsPunchFold(point, side, number)) {
            *fold = current;
            return true;
        }
    }
    return false;
}

bool GabaritObject::PLI_vectorIsTheCapuchin(const CDbPointVYN* point, const Fold* fold, short side) const
{
    VYN_REQUIRE(point != nullptr && fold != nullptr);
    const CDbPointVYN* close = fold->PLI_getVector(side, Fold::kClose);
    const CDbPointVYN* other = fold->PLI_getVector(side, Fold::kOther);
    if (!close || !other || point == close || point == other || fold->PLI_isInGabCoteCouture(side, this))
        return false;
    const bool forward = fold->PLI_getWithoutContour(side);
    // One turn at most: a close vector off the ring ends the walk back at the other.
    for (const CDbPointVYN* current = other->gabaritNeighborContourVector(forward);
         current != close && current != other; current = current->gabaritNeighborContourVector(forward)) {
        if (current == point)
            return true;
    }
    return false;
}

bool GabaritObject::PLI_gabIsTheCapuchinVector(const CDbPointVYN* point, Fold** fold, short* side) const
{
    VYN_REQUIRE(point != nullptr && fold != nullptr && side != nullptr);
    *fold = nullptr;
    *side = 0;
    for (Fold* current = m_firstFold; current; current = current->PLI_getNextFold()) {
        for (short candidate : kSides) {
            if (PLI_vectorIsTheCapuchin(point, current, candidate)) {
                *fold = current;
                *side = candidate;
                return true;
            }
        }
    }
    return false;
}

bool GabaritObject::PLI_curveIsInTheFold(const Fold* fold, const CurveObject* curve) const
{
    VYN_REQUIRE(fold != nullptr && curve != nullptr);
    constexpr short kFirstIntermediate = 2;
    if (curve->pointNumber() < kFirstIntermediate)
        return false;
    const CDbPointVYN* intermediate = curve->getCurvePointByIndex(kFirstIntermediate);
    return intermediate
        && (PLI_vectorIsTheCapuchin(intermediate, fold, 1) || PLI_vectorIsTheCapuchin(intermediate, fold, 2));
}

bool GabaritObject::PLI_isInCurveGabFold(const CurveObject* curve, Fold** fold) const
{
    VYN_REQUIRE(curve != nullptr && fold != nullptr);
    *fold = nullptr;
    for (Fold* current = m_firstFold; current; current = current->PLI_getNextFold()) {
        if (PLI_curveIsInTheFold(current, curve)) {
            *fold = current;
            return true;
        }
    }
    return false;
}

bool GabaritObject::PLI_interFoldSegment(const Fold* fold, const CDbPointVYN* a, const CDbPointVYN* b,
                                         CDbPointVYN* out1, CDbPointVYN* out2) const
{
    VYN_REQUIRE(fold != nullptr && a != nullptr && b != nullptr && out1 != nullptr && out2 != nullptr);
    const CDbPointVYN* close1 = fold->PLI_getVector(1, Fold::kClose);
    const CDbPointVYN* close2 = fold->PLI_getVector(2, Fold::kClose);
    const CDbPointVYN* other1 = fold->PLI_getVector(1, Fold::kOther);
    const CDbPointVYN* other2 = fold->PLI_getVector(2, Fold::kOther);
    VYN_REQUIRE(close1 != nullptr && close2 != nullptr && other1 != nullptr && other2 != nullptr);
    GeoPoint2D x;
    if (!crossingOfLines(*a, *b, *close1, *close2, &x) || !PointGeometry::IsBetween(close1, &x, close2)
        || !PointGeometry::IsBetween(a, &x, b))
        return false;
    out1->setXY(x.x(), x.y());
    GeoPoint2D y;
    if (!crossingOfLines(*a, *b, *other1, *other2, &y))
        return true;
    if (!PointGeometry::IsBetween(other1, &y, other2))
        return false;
    out2->setXY(y.x(), y.y());
    return true;
}

bool GabaritObject::PLI_isInterFoldSegment(const Fold* fold, const GeoPoint2D* a, const GeoPoint2D* b) const
{
    VYN_REQUIRE(fold != nullptr && a != nullptr && b != nullptr);
    const CDbPointVYN* polygon[] = {
        fold->PLI_getVector(1, Fold::kClose), fold->PLI_getVector(1, Fold::kCapuchinVector),
        fold->PLI_getVector(1, Fold::kOther), fold->PLI_getVector(2, Fold::kOther),
        fold->PLI_getVector(2, Fold::kCapuchinVector), fold->PLI_getVector(2, Fold::kClose),
    };
    constexpr int kEdges = 6;
    GeoPoint2D crossing;
    for (int i = 0; i < kEdges; ++i) {
        const CDbPointVYN* from = polygon[i];
        const CDbPointVYN* to = polygon[(i + 1) % kEdges];
        // A side without capuchin vector cannot be tested past the edges before it.
        VYN_REQUIRE(from != nullptr && to != nullptr);
        if (PointGeometry::interSegments(a, b, from, to, &crossing))
            return true;
    }
    return false;
}

double GabaritObject::getIntersectionLengthWithPleats(const CDbPointVYN* a, const CDbPointVYN* b) const
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    double total = 0.0;
    for (const Fold* fold = m_firstFold; fold; fold = fold->PLI_getNextFold()) {
        const CDbPointVYN* close1 = fold->PLI_getVector(1, Fold::kClose);
        const CDbPointVYN* close2 = fold->PLI_getVector(2, Fold::kClose);
        const CDbPointVYN* other1 = fold->PLI_getVector(1, Fold::kOther);
        const CDbPointVYN* other2 = fold->PLI_getVector(2, Fold::kOther);
        VYN_REQUIRE(close1 != nullptr && close2 != nullptr && other1 != nullptr && other2 != nullptr);
        GeoPoint2D onLine1;
        GeoPoint2D onLine2;
        // A fold whose second line runs along the segment adds nothing.
        if (crossingOfLines(*a, *b, *close1, *close2, &onLine1) && PointGeometry::IsBetween(a, &onLine1, b)
            && crossingOfLines(*a, *b, *other1, *other2, &onLine2) && PointGeometry::IsBetween(a, &onLine2, b))
            total += onLine1.distance(onLine2);
    }
    return total;
}

// ---- capuchins and free points ----

bool GabaritObject::vectorOfCapuchinNotCentral(const CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    DartContour* dart = nullptr;
    if (pICGabEstVectorOfCapuchin(point, &dart))
        return point != dart->pICGetVector(DartContour::kCapuchinVector);
    Fold* fold = nullptr;
    short side = 0;
    if (PLI_gabIsTheCapuchinVector(point, &fold, &side))
        return point != fold->PLI_getVector(side, Fold::kCapuchinVector);
    return false;
}

bool GabaritObject::segmentInFoldOrClip(const CDbPointVYN* a, const CDbPointVYN* b) const
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    DartContour* dart = nullptr;
    short number = 0;
    if (pICGabIsWhichDart(a, &dart, &number) || pICGabIsInterInWhichDart(a, &dart))
        return dart->pICIsInThisDart(b, nullptr) || dart->pICIsInterInThisDart(b);
    return PLI_inSegmentFold(a, b);
}

bool GabaritObject::testVectorOnDartPleatShirring(const CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    Fold* fold = nullptr;
    short side = 0;
    short number = 0;
    if (PLI_gabIsInWhichFold(point, &fold, &side, &number) && number != Fold::kClose && number != Fold::kOther)
        return false;
    DartContour* dart = nullptr;
    if (pICGabIsWhichDart(point, &dart, &number) && number != DartContour::kCloseEnd
        && number != DartContour::kOtherEnd)
        return false;
    if (pICGabIsInterInWhichDart(point, &dart))
        return false;
    VynShirring* shirring = nullptr;
    return !SHR_whatIsInGabInterShirring(point, &shirring, &side);
}

void GabaritObject::calculateOrientationOfNotch(CDbPointVYN* point)
{
    VYN_REQUIRE(point != nullptr);
    if (!point->isNotchOriented())
        return;
    DartContour* dart = nullptr;
    Fold* fold = nullptr;
    short side = 0;
    if (pointIsBasisCapuchinClip(this, point, &dart))
        dart->calculateCapuchinCutOrientation(point);
    else if (APointIsBasisCapuchinFold(this, point, &fold, &side))
        fold->calculateCapuchinCutOrientation(point, side);
    else
        giveOrientationNotch(this, point);
}

bool pointIsBasisCapuchinClip(const GabaritObject* outline, const CDbPointVYN* point, DartContour** dart)
{
    VYN_REQUIRE(outline != nullptr && point != nullptr && dart != nullptr);
    *dart = nullptr;
    for (DartContour* current = outline->pICGabGetPremiereDart(); current; current = current->pICGabGetDartNext()) {
        if (!current->pICGabIsInCouture(outline) && current->isABasisPointOfCapuchin(point)) {
            *dart = current;
            return true;
        }
    }
    return false;
}

bool APointIsBasisCapuchinFold(const GabaritObject* outline, const CDbPointVYN* point, Fold** fold, short* side)
{
    VYN_REQUIRE(outline != nullptr && point != nullptr && fold != nullptr && side != nullptr);
    *fold = nullptr;
    *side = 0;
    for (Fold* current = outline->PLI_havingFirstFoldGab(); current; current = current->PLI_getNextFold()) {
        if (!current->PLI_gabIsInCouture(outline) && current->isCapuchinBasicPoint(point, side)) {
            *fold = current;
            return true;
        }
    }
    *side = 0;
    return false;
}

// ---- hand-over ----

void GabaritObject::takeClipsFoldsShirrings(GabaritObject* other)
{
    VYN_REQUIRE(other != nullptr && other != this);
    // The other outline is usually destroyed next: the capuchins must not keep
    // pointing at it.
    while (DartContour* dart = other->m_firstDart) {
        other->pICGabWithdrawDart(dart);
        pICGabAddDartEnd(dart);
        dart->getCapuchin().setOutline(this);
    }
    while (Fold* fold = other->m_firstFold) {
        other->PLI_removeFoldGab(fold);
        PLI_addGabFoldEnd(fold);
        fold->getCapuchin(1).setOutline(this);
        fold->getCapuchin(2).setOutline(this);
    }
    while (VynShirring* shirring = other->m_firstShirring) {
        other->SHR_gabRemoveShirring(shirring);
        SHR_gabAddShirringEnd(shirring);
    }
}

} // namespace VynSystem
