// The outline chain of a piece: walks, lookups, linking, and the two decisions
// that span outlines (may two points merge, may the outlines become lines).
#include "model/CDbGroupGabaritManip.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/GabaritObject.h"
#include "model/LineObject.h"
#include "model/Mirror.h"

#include <cmath>

namespace VynSystem {

namespace {
// Fewer corners than this outside the curves and an outline is no longer a polygon.
constexpr short kMinimumCornersOutsideCurves = 4;
// Two internal points are the least a piece keeps once it has them.
constexpr short kMinimumInternalPoints = 2;
} // namespace

CDbGroupGabaritManip::CDbGroupGabaritManip(CDbGroupObject* piece) : m_piece(piece)
{
    VYN_REQUIRE(piece != nullptr);
}

GabaritObject* CDbGroupGabaritManip::getGabarits() const
{
    return m_piece->m_firstGabarit;
}

GabaritObject* CDbGroupGabaritManip::getFirstGabarit() const
{
    m_piece->m_currentGabarit = m_piece->m_firstGabarit;
    return m_piece->m_currentGabarit;
}

GabaritObject* CDbGroupGabaritManip::getNextGabarit() const
{
    if (m_piece->m_currentGabarit)
        m_piece->m_currentGabarit = m_piece->m_currentGabarit->nextGabarit();
    return m_piece->m_currentGabarit;
}

GabaritObject* CDbGroupGabaritManip::getLastGabarit() const
{
    GabaritObject* last = m_piece->m_firstGabarit;
    while (last && last->nextGabarit())
        last = last->nextGabarit();
    m_piece->m_currentGabarit = last;
    return last;
}

short CDbGroupGabaritManip::getGabaritsNumber() const
{
    short count = 0;
    for (const GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit())
        ++count;
    return count;
}

GabaritObject* CDbGroupGabaritManip::getGabaritByIndex(short index) const
{
    GabaritObject* outline = getGabarits();
    if (index <= 1)
        return outline;
    for (short step = 1; step < index; ++step) {
        VYN_REQUIRE(outline != nullptr);
        outline = outline->nextGabarit();
    }
    VYN_REQUIRE(outline != nullptr);
    return outline;
}

short CDbGroupGabaritManip::getGabaritIndex(const GabaritObject* outline) const
{
    VYN_REQUIRE(outline != nullptr);
    short index = 0;
    for (const GabaritObject* current = getGabarits(); current; current = current->nextGabarit()) {
        ++index;
        if (current == outline)
            return index;
    }
    return 0;
}

GabaritObject* CDbGroupGabaritManip::getUniqueGabarit() const
{
    GabaritObject* first = getGabarits();
    VYN_REQUIRE(first != nullptr && first->nextGabarit() == nullptr);
    return first;
}

bool CDbGroupGabaritManip::isGroupHasUniqueGabarit(GabaritObject** outline) const
{
    VYN_REQUIRE(outline != nullptr);
    GabaritObject* first = getGabarits();
    *outline = first && !first->nextGabarit() ? first : nullptr;
    return *outline != nullptr;
}

short CDbGroupGabaritManip::groupSelectedGabaritQty() const
{
    short count = 0;
    for (GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit()) {
        if (outline->hasSelectionAnVector())
            ++count;
    }
    return count;
}

bool CDbGroupGabaritManip::isVectorContour(const CDbPointVYN* point, GabaritObject** outline) const
{
    VYN_REQUIRE(point != nullptr);
    for (GabaritObject* current = getGabarits(); current; current = current->nextGabarit()) {
        if (current->isVectorContour(point)) {
            if (outline)
                *outline = current;
            return true;
        }
    }
    if (outline)
        *outline = nullptr;
    return false;
}

bool CDbGroupGabaritManip::findPointInWhichGabarit(GeoPoint2D* position, GabaritObject** outline) const
{
    VYN_REQUIRE(position != nullptr && outline != nullptr);
    for (GabaritObject* current = getGabarits(); current; current = current->nextGabarit()) {
        bool onContour = false;
        if (current->isInPolygon(position, &onContour)) {
            *outline = current;
            return true;
        }
    }
    *outline = nullptr;
    return false;
}

bool CDbGroupGabaritManip::getGabaritFromID(const CDbID& id, GabaritObject** outline) const
{
    VYN_REQUIRE(id != CDbID::kIdZero && outline != nullptr);
    for (GabaritObject* current = getGabarits(); current; current = current->nextGabarit()) {
        if (current->Num_ID() == id) {
            *outline = current;
            return true;
        }
    }
    return false;
}

void CDbGroupGabaritManip::addAGabarit(GabaritObject* outline)
{
    VYN_REQUIRE(outline != nullptr);
    // An outline still linked, here or in another piece, would make the chain a cycle.
    VYN_REQUIRE(outline->nextGabarit() == nullptr && getGabaritIndex(outline) == 0);
    GabaritObject* last = getLastGabarit();
    if (last)
        last->setNextGabarit(outline);
    else
        m_piece->m_firstGabarit = outline;
    m_piece->m_currentGabarit = outline;
    outline->adjustGroupInSkeletonOfGabarit(m_piece);
}

void CDbGroupGabaritManip::removeAGabarit(GabaritObject* outline)
{
    VYN_REQUIRE(outline != nullptr && getGabarits() != nullptr);
    GabaritObject* before = nullptr;
    GabaritObject* current = getGabarits();
    while (current && current != outline) {
        before = current;
        current = current->nextGabarit();
    }
    VYN_REQUIRE(current != nullptr);
    if (before)
        before->setNextGabarit(outline->nextGabarit());
    else
        m_piece->m_firstGabarit = outline->nextGabarit();
    outline->setNextGabarit(nullptr);
    m_piece->m_currentGabarit = nullptr;
}

bool CDbGroupGabaritManip::isInPolygon(GabaritObject*, GeoPoint2D* position, bool* onContour, double tolerance) const
{
    VYN_REQUIRE(position != nullptr && onContour != nullptr);
    *onContour = false;
    bool inside = false;
    for (GabaritObject* current = getGabarits(); current; current = current->nextGabarit()) {
        if (current->gabaritContourVectors() && current->isInPolygon(position, onContour)) {
            inside = true;
            break;
        }
    }
    for (GabaritObject* current = getGabarits(); current; current = current->nextGabarit()) {
        CurveObject* curve = nullptr;
        CDbPointVYN* a = nullptr;
        CDbPointVYN* b = nullptr;
        if (current->vectorIsOntheContourOfGabarit(position, &curve, &a, &b, 2 * tolerance)) {
            *onContour = true;
            break;
        }
    }
    return inside;
}

bool CDbGroupGabaritManip::pointIsInClipOrShirringOfTheMasterAndNotClone(CDbPointVYN* a, CDbPointVYN* b,
                                                                         GabaritObject* cloneOutline,
                                                                         CDbPointVYN* cloneA,
                                                                         CDbPointVYN* cloneB) const
{
    VYN_REQUIRE(a && b && cloneOutline && cloneA && cloneB);
    bool inFold = false;
    bool inShirring = false;
    for (GabaritObject* current = getGabarits(); current && !(inFold && inShirring);
         current = current->nextGabarit()) {
        inFold = inFold || current->segmentInFoldOrClip(a, b);
        VynShirring* shirring = nullptr;
        short index = 0;
        inShirring = inShirring || current->segmentInShirring(a, b, &shirring, &index);
    }
    if (inFold)
        return !cloneOutline->segmentInFoldOrClip(cloneA, cloneB);
    if (inShirring) {
        VynShirring* shirring = nullptr;
        short index = 0;
        return !cloneOutline->segmentInShirring(cloneA, cloneB, &shirring, &index);
    }
    return false;
}

namespace {

// Why a point must outlive a merge, or which of two free points is preferred.
struct FusionVerdict {
    bool firstMustStay = false;
    bool secondMustStay = false;
    bool firstPreferred = false;
    bool secondPreferred = false;
};

bool refusedByCurvesOrCounts(const CDbGroupObject* piece, const CDbPointVYN* p1, const CDbPointVYN* p2,
                             const GabaritObject* outline1, const GabaritObject* outline2)
{
    CurveObject* curve = nullptr;
    if (outline1 && outline1->isIntermediateInGabaritCurve(p1, &curve))
        return true;
    if (outline2 && outline2->isIntermediateInGabaritCurve(p2, &curve))
        return true;
    if (outline1 && outline1 == outline2
        && outline1->gabaritContourVectorOutsideCurve() < kMinimumCornersOutsideCurves)
        return true;
    return !outline1 && !outline2 && piece->groupVectorQty() == kMinimumInternalPoints;
}

bool usedByExactlyOneLine(const CDbGroupObject* piece, CDbPointVYN* point)
{
    LineObject* first = piece->groupGetFirstLine();
    return first && first->numberOfOccurrencesOfVInList(point) == 1;
}

} // namespace

bool CDbGroupGabaritManip::possibilityFusionVectors(CDbPointVYN* p1, CDbPointVYN* p2, double tolerance,
                                                    GabaritObject* outline1, GabaritObject* outline2,
                                                    CDbPointVYN** survivor) const
{
    VYN_REQUIRE(p1 != nullptr && p2 != nullptr && p1 != p2 && survivor != nullptr);
    *survivor = nullptr;
    const double dx = p1->x() - p2->x();
    const double dy = p1->y() - p2->y();
    if (std::sqrt(dx * dx + dy * dy) > tolerance)
        return false;
    if (refusedByCurvesOrCounts(m_piece, p1, p2, outline1, outline2))
        return false;

    FusionVerdict verdict;
    if (const Mirror* mirror = m_piece->Miroir()) {
        if (mirror->isAxisPoint(p1) && mirror->isAxisPoint(p2))
            return false;
        verdict.firstMustStay = mirror->isAxisPoint(p1);
        verdict.secondMustStay = !verdict.firstMustStay && mirror->isAxisPoint(p2);
    }
    if (outline1)
        outline1->testEligibilityVector(p1, &verdict.firstMustStay);
    if (outline2)
        outline2->testEligibilityVector(p2, &verdict.secondMustStay);
    verdict.firstMustStay = verdict.firstMustStay || m_piece->grInClamp(p1);
    verdict.secondMustStay = verdict.secondMustStay || m_piece->grInClamp(p2);
    verdict.firstMustStay = verdict.firstMustStay || m_piece->grInImage(p1, nullptr, nullptr);
    verdict.secondMustStay = verdict.secondMustStay || m_piece->grInImage(p2, nullptr, nullptr);

    if (outline1 && !outline2) {
        verdict.firstMustStay = true;
    } else if (!outline1) {
        if (outline2)
            verdict.secondMustStay = true;
        if (!verdict.firstMustStay && usedByExactlyOneLine(m_piece, p1))
            verdict.firstMustStay = true;
        if (!outline2 && !verdict.secondMustStay && usedByExactlyOneLine(m_piece, p2))
            verdict.secondMustStay = true;
    }

    CurveObject* curve = nullptr;
    verdict.firstPreferred = outline1 && outline1->isInGabaritCurveEnd(p1, &curve);
    verdict.secondPreferred = outline2 && outline2->isInGabaritCurveEnd(p2, &curve);
    if (p1->type() == PointFeature::TypeCorner && p2->type() == PointFeature::TypeIntermediate)
        verdict.firstPreferred = true;
    else if (p2->type() == PointFeature::TypeCorner && p1->type() == PointFeature::TypeIntermediate)
        verdict.secondPreferred = true;

    if (verdict.firstMustStay && verdict.secondMustStay)
        return false;
    if (verdict.firstMustStay)
        *survivor = p1;
    else if (verdict.secondMustStay)
        *survivor = p2;
    else if (verdict.firstPreferred)
        *survivor = p1;
    else if (verdict.secondPreferred)
        *survivor = p2;
    else
        *survivor = p1;
    return true;
}

bool CDbGroupGabaritManip::transformGabaritsInLine(bool flag)
{
    GabaritObject* first = getGabarits();
    GabaritObject* outline = first;
    while (outline) {
        GabaritObject* next = outline->nextGabarit();
        if (!m_piece->transformGabaritInLine(outline, nullptr, nullptr, flag))
            return false;
        if (outline != first) {
            first->takeClipsFoldsShirrings(outline);
            removeAGabarit(outline);
            GabaritObject::removeAGabarit(m_piece, &outline);
        }
        outline = next;
    }
    return true;
}

} // namespace VynSystem
