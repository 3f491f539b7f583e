// Contour and internal darts as data: slots, links, own copies, lookups, copies.
#include "model/Dart.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/GabaritObject.h"
#include "model/PointGeometry.h"
#include "model/src/darts/PunchPoint.h"

#include <QVector>

#include <utility>

namespace VynSystem {

namespace {

template <class T>
const T* requireSource(const T* source)
{
    VYN_REQUIRE(source != nullptr);
    return source;
}

// The point of the copy that stands for `point` of the source outline.
CDbPointVYN* counterpart(const GabaritObject* sourceOutline, const GabaritObject* outline, const CDbPointVYN* point,
                         DbCopy mode)
{
    if (!point)
        return nullptr;
    VYN_REQUIRE(sourceOutline != nullptr && outline != nullptr);
    return sourceOutline->vectorEquivalent(outline, point, mode == kNewId);
}

} // namespace

// ---- contour dart ----

DartContour::DartContour(GabaritObject* outline) : m_capuchin(outline) {}

DartContour::DartContour(DartContour* source, const CDbGroupObject*, GabaritObject* outline, CDbGroupObject*,
                         DbCopy mode)
    : CDbObjetVYN(requireSource(source), mode),
      m_capuchin(outline),
      m_selected(source->m_selected),
      m_punchDistance(source->m_punchDistance),
      m_lengthGoneA(source->m_lengthGoneA),
      m_lengthGoneB(source->m_lengthGoneB),
      m_internalWidth(source->m_internalWidth),
      m_pleatLength(source->m_pleatLength),
      m_notchFlags(source->m_notchFlags)
{
    VYN_REQUIRE(outline != nullptr);
    const GabaritObject* sourceOutline = source->m_capuchin.outline();
    for (int number = kPivot; number < kSlotCount; ++number)
        m_points[number] = counterpart(sourceOutline, outline, source->m_points[number], mode);
    for (int i = 0; i < kCopyCount; ++i) {
        if (source->m_copies[i])
            m_copies[i] = CDbPointVYN::create(source->m_copies[i], mode);
    }
    outline->pICGabAddDartEnd(this);
}

DartContour::~DartContour()
{
    for (CDbPointVYN*& copy : m_copies) {
        if (copy)
            CDbPointVYN::destroyVectorObject(&copy);
    }
}

QListEx<CDbObjetVYN*> DartContour::subObjects() const
{
    QListEx<CDbObjetVYN*> objects;
    for (CDbPointVYN* copy : m_copies) {
        if (copy)
            objects.append(copy);
    }
    return objects;
}

void DartContour::pICDestroyDartContour(DartContour* dart)
{
    VYN_REQUIRE(dart != nullptr && dart->m_nextDart == nullptr);
    delete dart;
}

CDbPointVYN* DartContour::pICGetVector(short number) const
{
    VYN_REQUIRE(number >= kPivot && number < kSlotCount);
    return m_points[number];
}

void DartContour::pICSetVector(short number, CDbPointVYN* point)
{
    VYN_REQUIRE(number >= kPivot && number < kSlotCount);
    m_points[number] = point;
}

bool DartContour::pICIsInThisDart(const CDbPointVYN* point, short* number) const
{
    VYN_REQUIRE(point != nullptr);
    constexpr short kNumbers[] = {2, 3, 4, 5, 6, kCapuchinVector};
    for (short candidate : kNumbers) {
        if (m_points[candidate] == point) {
            if (number)
                *number = candidate;
            return true;
        }
    }
    return false;
}

bool DartContour::pICIsPunchInTheDart(const CDbPointVYN* point, short* number) const
{
    VYN_REQUIRE(point != nullptr);
    for (short candidate = kFirstPunch; candidate <= kLastPunch; ++candidate) {
        if (m_points[candidate] == point) {
            if (number)
                *number = candidate;
            return true;
        }
    }
    return false;
}

bool DartContour::pICGetPunche(short number) const
{
    VYN_REQUIRE(number >= kFirstPunch && number <= kLastPunch);
    return m_points[number] != nullptr;
}

void DartContour::pICReplaceVector(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    VYN_REQUIRE(oldPoint != nullptr);
    for (CDbPointVYN*& point : m_points) {
        if (point == oldPoint)
            point = newPoint;
    }
}

void DartContour::pICAdjustTheCopyVectors()
{
    for (int i = 0; i < kCopyCount; ++i) {
        CDbPointVYN* point = m_points[kPivot + i];
        if (!point)
            continue;
        if (!m_copies[i])
            m_copies[i] = CDbPointVYN::create();
        point->copyVector(m_copies[i]);
    }
}

CDbPointVYN* DartContour::copyVector(short number) const
{
    VYN_REQUIRE(number >= kPivot && number <= kOtherEnd);
    return m_copies[number - kPivot];
}

namespace {
constexpr short kFirstNotchFlag = 2;
constexpr short kLastNotchFlag = 4;
const QString kDartCalculationsMissing = QStringLiteral("Dart calculations come with the dart code");
} // namespace

bool DartContour::pICGetWithCran(short index) const
{
    VYN_REQUIRE(index >= kFirstNotchFlag && index <= kLastNotchFlag);
    return m_notchFlags[index - kFirstNotchFlag];
}

void DartContour::pICSetWithCran(short index, bool with)
{
    VYN_REQUIRE(index >= kFirstNotchFlag && index <= kLastNotchFlag);
    m_notchFlags[index - kFirstNotchFlag] = with;
}

void DartContour::neckFitTypeLinesAndVectors(CDbGroupObject* piece, short)
{
    VYN_REQUIRE(piece != nullptr);
    VYN_THROW(UnsupportedFeature, kDartCalculationsMissing);
}

void DartContour::calculateDart(CDbGroupObject*, GabaritObject*, const GradationData*, bool)
{
    VYN_THROW(UnsupportedFeature, kDartCalculationsMissing);
}

void DartContour::calculateDartOfCouture()
{
    VYN_THROW(UnsupportedFeature, kDartCalculationsMissing);
}

void DartContour::calculatesOrientationNotch()
{
    VYN_THROW(UnsupportedFeature, kDartCalculationsMissing);
}

void DartContour::pICToExternalState(CDbGroupObject*, GabaritObject*)
{
    VYN_THROW(UnsupportedFeature, QStringLiteral("Darts of older files are brought up to date by the dart code"));
}

bool DartContour::pICGetDirectionContour(short start) const
{
    const CDbPointVYN* close = m_points[kCloseEnd];
    const CDbPointVYN* other = m_points[kOtherEnd];
    const bool fromCapuchin = start == kDirectionFromCapuchin;
    const CDbPointVYN* from = fromCapuchin ? m_points[kCapuchinVector] : m_points[kPivot];
    if (fromCapuchin && (!from || !from->next() || !from->previous()))
        return true;
    VYN_REQUIRE(from != nullptr && close != nullptr && other != nullptr);
    // One turn of the ring at most: ends off the ring answer false.
    for (const CDbPointVYN* point = from->next(); point && point != from; point = point->next()) {
        if (point == close)
            return true;
        if (point == other)
            return false;
    }
    return false;
}

bool DartContour::pICGabIsInCouture(const GabaritObject* outline) const
{
    VYN_REQUIRE(outline != nullptr);
    const CDbPointVYN* capuchin = m_points[kCapuchinVector];
    return capuchin && outline->isInternalVector(capuchin);
}

namespace {

// Every point met walking from the other end towards the close end, both ends
// excluded, and whether the close end was reached. A ring that never meets the
// close end gives nothing.
template <class Visit>
bool walkDartSpan(const CDbPointVYN* other, const CDbPointVYN* close, bool forward, bool hardPointsOnly, Visit visit)
{
    VYN_REQUIRE(other != nullptr && close != nullptr);
    const auto step = [forward, hardPointsOnly](const CDbPointVYN* p) {
        return hardPointsOnly ? p->gabaritContourVectorNeighborPoint(forward) : p->gabaritNeighborContourVector(forward);
    };
    for (const CDbPointVYN* point = step(other); point != other; point = step(point)) {
        if (point == close)
            return true;
        if (visit(point))
            return true;
    }
    return false;
}

} // namespace

bool DartContour::pICIsInterInThisDart(const CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    const GabaritObject* outline = getGabarit();
    if ((outline && pICGabIsInCouture(outline)) || pICIsInThisDart(point, nullptr))
        return false;
    bool found = false;
    walkDartSpan(m_points[kOtherEnd], m_points[kCloseEnd], pICGetDirectionContour(kDirectionFromCapuchin), false,
                 [&found, point](const CDbPointVYN* p) { return found = p == point; });
    return found;
}

bool DartContour::pICIsVectorOfCapuchin(const CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    if (point == m_points[kCloseEnd] || point == m_points[kOtherEnd])
        return false;
    bool found = false;
    walkDartSpan(m_points[kOtherEnd], m_points[kCloseEnd], pICGetDirectionContour(kDirectionFromCapuchin), true,
                 [&found, point](const CDbPointVYN* p) { return found = p == point; });
    return found;
}

bool DartContour::pICIsSegmentInTheDart(const CDbPointVYN* a, const CDbPointVYN* b) const
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    const CDbPointVYN* close = m_points[kCloseEnd];
    const CDbPointVYN* other = m_points[kOtherEnd];
    VYN_REQUIRE(close != nullptr && other != nullptr);
    const bool forward = pICGetDirectionContour(kDirectionFromCapuchin);
    if (other->gabaritNeighborContourVector(forward) == close)
        return false;
    bool aOnSpan = a == other || a == close;
    bool bOnSpan = b == other || b == close;
    const bool reached = walkDartSpan(other, close, forward, false, [&](const CDbPointVYN* p) {
        aOnSpan = aOnSpan || p == a;
        bOnSpan = bOnSpan || p == b;
        return false;
    });
    return reached && aOnSpan && bOnSpan;
}

bool DartContour::pICIsInterDartSegment(const GeoPoint2D& a, const GeoPoint2D& b) const
{
    const CDbPointVYN* pivot = m_points[kPivot];
    const CDbPointVYN* close = m_points[kCloseEnd];
    const CDbPointVYN* other = m_points[kOtherEnd];
    VYN_REQUIRE(pivot != nullptr && close != nullptr && other != nullptr);
    QVector<std::pair<const CDbPointVYN*, const CDbPointVYN*>> legs;
    if (pICIsDartWithPleat()) {
        const CDbPointVYN* pleatClose = m_points[kPleatClose];
        const CDbPointVYN* pleatOther = m_points[kPleatOther];
        VYN_REQUIRE(pleatOther != nullptr);
        legs = {{close, pleatClose}, {pleatClose, pivot}, {other, pleatOther}, {pleatOther, pivot}};
    } else {
        legs = {{close, pivot}, {other, pivot}};
    }
    GeoPoint2D crossing;
    for (const auto& leg : legs) {
        if (PointGeometry::interSegments(&a, &b, leg.first, leg.second, &crossing))
            return true;
    }
    return false;
}

bool DartContour::isABasisPointOfCapuchin(const CDbPointVYN* point) const
{
    return point
        && (point == m_points[kCloseEnd] || point == m_points[kOtherEnd] || point == m_points[kCapuchinVector]);
}

void DartContour::calculateCapuchinCutOrientation(CDbPointVYN* point)
{
    VYN_REQUIRE(point != nullptr);
    VYN_THROW(UnsupportedFeature, QStringLiteral("Capuchin cut orientations come with the dart calculations"));
}

void DartContour::standardizeEvolutions()
{
    const CDbPointVYN* close = m_points[kCloseEnd];
    const CDbPointVYN* other = m_points[kOtherEnd];
    if (!close || !other)
        return;
    const float x = (close->evolutionX() + other->evolutionX()) / 2.0f;
    const float y = (close->evolutionY() + other->evolutionY()) / 2.0f;
    for (int number = kPivot; number < kSlotCount; ++number) {
        if (CDbPointVYN* point = m_points[number])
            point->setEvolution(x, y);
    }
}

// ---- internal dart ----

CDbInternalDart::CDbInternalDart() = default;

CDbInternalDart::CDbInternalDart(const CDbInternalDart* source, const CDbGroupObject* sourcePiece,
                                 CDbGroupObject* targetPiece, DbCopy mode)
    : CDbObjetVYN(requireSource(source), mode), m_pleatLengths(source->m_pleatLengths), m_selected(source->m_selected)
{
    VYN_REQUIRE(sourcePiece != nullptr && targetPiece != nullptr);
    const bool byStructure = mode == kNewId;
    for (short part = 1; part <= kParts; ++part) {
        for (short slot = 1; slot <= kSlots; ++slot) {
            const CDbPointVYN* point = source->m_points[part][slot];
            if (point)
                m_points[part][slot] = sourcePiece->vectorEquivalent(targetPiece, point, byStructure);
        }
    }
    for (int i = 0; i < kCopyCount; ++i) {
        if (source->m_copies[i])
            m_copies[i] = CDbPointVYN::create(source->m_copies[i], mode);
    }
}

CDbInternalDart::~CDbInternalDart()
{
    for (CDbPointVYN*& copy : m_copies) {
        if (copy)
            CDbPointVYN::destroyVectorObject(&copy);
    }
}

void CDbInternalDart::destroyInternalDart(CDbInternalDart** dart)
{
    VYN_REQUIRE(dart != nullptr && *dart != nullptr && (*dart)->m_nextDart == nullptr);
    delete *dart;
    *dart = nullptr;
}

bool CDbInternalDart::validSlot(short part, short slot)
{
    constexpr short kLastCentreSlot = 5;
    constexpr short kFirstLegSlot = 6;
    if (part == 1)
        return slot >= 1 && slot <= kLastCentreSlot;
    return (part == 2 || part == 3) && slot >= kFirstLegSlot && slot <= kSlots;
}

CDbPointVYN* CDbInternalDart::dartGetVector(short part, short slot) const
{
    VYN_REQUIRE(validSlot(part, slot));
    return m_points[part][slot];
}

void CDbInternalDart::vectorSet(short part, short slot, CDbPointVYN* point)
{
    VYN_REQUIRE(validSlot(part, slot));
    m_points[part][slot] = point;
}

bool CDbInternalDart::foldPinched(short leg) const
{
    return m_points[leg == 2 ? 2 : 3][kPleatClose] != nullptr;
}

void CDbInternalDart::getVCenter(CDbPointVYN* out) const
{
    VYN_REQUIRE(out != nullptr);
    // A copy not made yet stands where a fresh dart's copies stand: at the origin.
    const GeoPoint2D close = m_copies[1] ? m_copies[1]->position() : GeoPoint2D();
    const GeoPoint2D other = m_copies[2] ? m_copies[2]->position() : GeoPoint2D();
    if (PointGeometry::equalVector(close, other))
        out->setXY(close.x(), close.y());
    else
        out->setXY((close.x() + other.x()) / 2.0, (close.y() + other.y()) / 2.0);
}

void CDbInternalDart::adjustVCopy()
{
    const CDbPointVYN* sources[kCopyCount] = {m_points[2][kPivot], m_points[1][kClose], m_points[1][kOther],
                                              m_points[3][kPivot]};
    for (int i = 0; i < kCopyCount; ++i) {
        if (!sources[i])
            continue;
        if (!m_copies[i])
            m_copies[i] = CDbPointVYN::create();
        sources[i]->copyVector(m_copies[i]);
    }
}

void CDbInternalDart::addPunch(CDbGroupObject* piece, CDbInternalDart* dart, short part, short slot)
{
    VYN_REQUIRE(piece != nullptr && dart != nullptr && dart->dartGetVector(part, slot) == nullptr);
    CDbPointVYN* punch = newPunchPoint();
    const CDbPointVYN* pivotA = dart->m_points[2][kPivot];
    const CDbPointVYN* pivotB = dart->m_points[3][kPivot];
    if (pivotA && pivotB)
        punch->setXY((pivotA->x() + pivotB->x()) / 2.0, (pivotA->y() + pivotB->y()) / 2.0);
    piece->groupAddVector(punch);
    dart->vectorSet(part, slot, punch);
}

void CDbInternalDart::removePunch(CDbGroupObject* piece, CDbInternalDart* dart, short part, short slot)
{
    VYN_REQUIRE(piece != nullptr && dart != nullptr);
    CDbPointVYN* punch = dart->dartGetVector(part, slot);
    VYN_REQUIRE(punch != nullptr);
    piece->groupRemoveVector(punch);
    dart->vectorSet(part, slot, nullptr);
    CDbPointVYN::destroyVectorObject(&punch);
}

bool CDbInternalDart::isInThisDart(const CDbPointVYN* point, short* part, short* slot) const
{
    VYN_REQUIRE(point != nullptr);
    for (short p = 1; p <= kParts; ++p) {
        for (short s = 1; s <= kSlots; ++s) {
            if (m_points[p][s] == point) {
                if (part)
                    *part = p;
                if (slot)
                    *slot = s;
                return true;
            }
        }
    }
    return false;
}

bool CDbInternalDart::clampIsPunchedIn(const CDbPointVYN* point, short* part, short* slot) const
{
    constexpr short kFirstCentrePunch = 3;
    constexpr short kFirstLegPunch = 9;
    short p = 0;
    short s = 0;
    if (!isInThisDart(point, &p, &s))
        return false;
    const bool punch = p == 1 ? s >= kFirstCentrePunch : s >= kFirstLegPunch;
    if (punch) {
        if (part)
            *part = p;
        if (slot)
            *slot = s;
    }
    return punch;
}

void CDbInternalDart::replaceVector(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    VYN_REQUIRE(oldPoint != nullptr);
    for (auto& part : m_points) {
        for (CDbPointVYN*& point : part) {
            if (point == oldPoint)
                point = newPoint;
        }
    }
}

bool CDbInternalDart::isInterSegmentDart(const GeoPoint2D* a, const GeoPoint2D* b) const
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    const CDbPointVYN* close = m_points[1][kClose];
    const CDbPointVYN* other = m_points[1][kOther];
    auto crosses = [&](const CDbPointVYN* from, const CDbPointVYN* to) {
        GeoPoint2D crossing;
        return from && to && PointGeometry::interSegments(a, b, from, to, &crossing);
    };
    for (short part = 2; part <= kParts; ++part) {
        const CDbPointVYN* pivot = m_points[part][kPivot];
        const CDbPointVYN* pleatClose = m_points[part][kPleatClose];
        const CDbPointVYN* pleatOther = m_points[part][kPleatOther];
        const bool crossed = pleatClose
            ? crosses(close, pleatClose) || crosses(pleatClose, pivot) || crosses(other, pleatOther)
                || crosses(pleatOther, pivot)
            : crosses(close, pivot) || crosses(other, pivot);
        if (crossed)
            return true;
    }
    return false;
}

double CDbInternalDart::withInterHavingLgSegment(CDbPointVYN* a, CDbPointVYN* b) const
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    VYN_THROW(UnsupportedFeature, kDartCalculationsMissing);
}

} // namespace VynSystem

namespace VynSystem {

bool DartContour::refersToInternalPoint(const CDbPointVYN* point) const
{
    return point && m_points[kCapuchinVector] == point;
}

void DartContour::replaceInternalPointByContourPoint(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    if (oldPoint && m_points[kCapuchinVector] == oldPoint)
        m_points[kCapuchinVector] = newPoint;
}

} // namespace VynSystem
