// The outline's curves beyond the chain: building a curve into the ring, the
// consistency check, the curves ending at a point; and the internal points as
// seams, darts, folds and shirrings use them.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/LineObject.h"
#include "model/PointGeometry.h"
#include "model/PointInterneUser.h"
#include "model/Sewing.h"
#include "model/VynShirring.h"

namespace VynSystem {

namespace {
// Ends closer than this become the replacement in every curve.
constexpr double kReplaceTolerance = 0.03;
// A point is the internal end of two seams at most: where they meet.
constexpr short kMaxSeamsAtInternalPoint = 2;
} // namespace

bool GabaritObject::containsCurve(const CurveObject* curve) const
{
    return curve && curve->getCurveIndexOnGabarit(this) != 0;
}

CurveObject* GabaritObject::constructAndInsertCurve(CurveObject& model, CDbPointVYN* start, CDbPointVYN* end,
                                                    DbCopy mode)
{
    VYN_REQUIRE(start != nullptr && end != nullptr);
    VYN_REQUIRE(isVectorContour(start) && isVectorContour(end) && (start->next() == end || end->next() == start));
    std::unique_ptr<CurveObject> curve(model.duplicate(false, true, mode));
    curve->setEndPoint(CDbGeoObjetVYN::begin, start);
    curve->setEndPoint(CDbGeoObjetVYN::end, end);
    CDbPointVYN* previous = start;
    for (short i = 2; i < curve->pointNumber(); ++i) {
        CDbPointVYN* point = curve->getCurvePointByIndex(i);
        gabaritAddContourVectorBetween(point, previous, end, nullptr);
        previous = point;
    }
    addCurve(curve.get());
    return curve.release();
}

void GabaritObject::replaceVectorInContourCurves(CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    for (CurveObject* curve = m_firstCurve; curve; curve = curve->next())
        curve->replaceVectorInCurve(oldPoint, newPoint, kReplaceTolerance);
}

bool GabaritObject::testCurve() const
{
    for (const CurveObject* curve = m_firstCurve; curve; curve = curve->next()) {
        const short count = curve->pointNumber();
        for (short i = 1; i < count; ++i) {
            const CDbPointVYN* point = curve->getCurvePointByIndex(i);
            const CDbPointVYN* following = curve->getCurvePointByIndex(i + 1);
            if (!point || !following || !isVectorContour(point) || !isVectorContour(following)
                || !point->isConsecutive(following))
                return false;
        }
    }
    return true;
}

bool GabaritObject::isControlCurveBetween(const CDbPointVYN* point, const CDbPointVYN* a, const CDbPointVYN* b,
                                          bool forward, CurveObject** curve)
{
    VYN_REQUIRE(point != nullptr && curve != nullptr);
    *curve = nullptr;
    for (CurveObject* current = m_firstCurve; current; current = current->next()) {
        *curve = current;
        if (!current->controlPoints().contains(const_cast<CDbPointVYN*>(point)))
            continue;
        if (a && b && !gabaritVectorBetween2Vectors(current->getCurvePointByIndex(2), a, b, forward))
            continue;
        return true;
    }
    return false;
}

bool GabaritObject::whatIsInCurvesEnd(CDbPointVYN* point, CurveObject** before, CurveObject** after,
                                      short* beforeIndex, short* afterIndex) const
{
    VYN_REQUIRE(point != nullptr && before && after && beforeIndex && afterIndex);
    *before = nullptr;
    *after = nullptr;
    *beforeIndex = 0;
    *afterIndex = 0;
    short seen = 0;
    for (CurveObject* curve = m_firstCurve; curve && seen < 2; curve = curve->next()) {
        const short n = curve->pointNumber();
        if (curve->getCurvePointByIndex(1) != point && curve->getCurvePointByIndex(n) != point)
            continue;
        ++seen;
        const CDbPointVYN* second = curve->getCurvePointByIndex(2);
        const CDbPointVYN* penultimate = curve->getCurvePointByIndex(static_cast<short>(n - 1));
        if (second == point->previous()) {
            *before = curve;
            *beforeIndex = 1;
        } else if (penultimate == point->previous()) {
            *before = curve;
            *beforeIndex = n;
        } else if (second == point->next()) {
            *after = curve;
            *afterIndex = 1;
        } else if (penultimate == point->next()) {
            *after = curve;
            *afterIndex = n;
        }
    }
    return seen > 0;
}

short GabaritObject::isInternalVector(const CDbPointVYN* point, short* seamA, short* seamB, eCoteSewing* sideA,
                                      eCoteSewing* sideB) const
{
    VYN_REQUIRE(point && seamA && seamB && sideA && sideB);
    *seamA = 0;
    *seamB = 0;
    *sideA = SideNone;
    *sideB = SideNone;
    short hits = 0;
    short index = 0;
    for (const Sewing* seam = m_firstSewing; seam; seam = seam->getNextSewing()) {
        ++index;
        for (eCoteSewing side : {Side1, Side2}) {
            if (seam->getVector(PositionInternal, side) != point)
                continue;
            VYN_REQUIRE(hits < kMaxSeamsAtInternalPoint);
            (hits == 0 ? *seamA : *seamB) = index;
            (hits == 0 ? *sideA : *sideB) = side;
            ++hits;
        }
    }
    return hits;
}

CDbPointVYN* GabaritObject::getInternalVectorOfSewing(short seam, eCoteSewing side) const
{
    const Sewing* current = m_firstSewing;
    for (short i = 1; current && i < seam; ++i)
        current = current->getNextSewing();
    VYN_REQUIRE(current != nullptr);
    return current->getSewingVector(side, PositionInternal);
}

void GabaritObject::internalPointBecomesContour(CDbPointVYN* point, bool after, CDbPointVYN* ref)
{
    VYN_REQUIRE(point != nullptr && isInternalVector(point));
    VYN_REQUIRE(ref != nullptr || m_firstContourVector == nullptr);
    if (ref)
        requireOnRing(ref);
    m_internalVectors.removeOne(point);
    if (!ref)
        gabaritAddContourVector(point, nullptr);
    else if (after)
        gabaritAddContourVectorAfter(point, ref, nullptr);
    else
        gabaritAddContourVectorBefore(point, ref, nullptr);
}

void GabaritObject::internalPointBecomesGroup(CDbPointVYN* point, CDbGroupObject* group)
{
    VYN_REQUIRE(point != nullptr && group != nullptr && isInternalVector(point));
    m_internalVectors.removeOne(point);
    if (point->type() == PointFeature::TypeIntermediate)
        point->setType(PointFeature::TypeCorner);
    group->groupAddVector(point);
}

bool GabaritObject::refersInternalPoint(const t_Point_Interne_User& user) const
{
    for (const CDbPointVYN* point : m_internalVectors) {
        if (user.refersToInternalPoint(point) || user.refersToInternalSewingPoint(point))
            return true;
    }
    return false;
}

bool GabaritObject::atLeastOneObjectReferredToInternalPoint(const CDbPointVYN* point) const
{
    IterObjectReferringToInternalPoints users(this);
    t_Point_Interne_User* user = nullptr;
    while (users.next(&user)) {
        if (user->refersToInternalPoint(point) || user->refersToInternalSewingPoint(point))
            return true;
    }
    return false;
}

void GabaritObject::internalSegmentPlaceTo397AndLess(const QListEx<DataTempSewing>& segments, short version)
{
    constexpr short kLastOldFormat = 396;
    if (version > kLastOldFormat)
        return;
    // An end is shared when another end at its place carries another id.
    const auto shared = [&segments](const CDbPointVYN* end) {
        for (const DataTempSewing& other : segments) {
            for (const CDbPointVYN* candidate : {other.end1, other.end2}) {
                if (candidate && end && candidate->Num_ID() != end->Num_ID()
                    && PointGeometry::equalVector(*candidate, *end))
                    return true;
            }
        }
        return false;
    };
    // Every flag is worked out before any end is settled: settling may destroy a duplicate.
    QVector<std::pair<bool, bool>> flags;
    for (const DataTempSewing& segment : segments) {
        VYN_REQUIRE(segment.end1 != nullptr && segment.end2 != nullptr && segment.line != nullptr);
        flags.append({shared(segment.end1), shared(segment.end2)});
    }
    for (int i = 0; i < segments.size(); ++i) {
        const DataTempSewing& segment = segments.at(i);
        const bool shared1 = flags.at(i).first;
        const bool shared2 = flags.at(i).second;
        CDbPointVYN* end1 = segment.end1;
        CDbPointVYN* end2 = segment.end2;
        manageSewingInternalVector(&end1, shared1);
        manageSewingInternalVector(&end2, shared2);
        segment.line->setV1(end1);
        segment.line->setV2(end2);
        if (CDbPointVYN* control = segment.controlPoint) {
            CurveObject* curve = CurveObject::create();
            control->copyVector(curve->controlPoint());
            segment.line->generateCurveInRightRelationship(control, &curve);
            curve->calculateCurve();
            CDbPointVYN::destroyVectorObject(&control);
        }
    }
}

IterObjectReferringToInternalPoints::IterObjectReferringToInternalPoints(const GabaritObject* outline)
{
    VYN_REQUIRE(outline != nullptr);
    for (Sewing* seam = outline->getFirstSewing(); seam; seam = seam->getNextSewing())
        m_users.append(seam);
    for (DartContour* dart = outline->pICGabGetPremiereDart(); dart; dart = dart->pICGabGetDartNext())
        m_users.append(dart);
    for (VynShirring* shirring = outline->SHR_gabBeFirstShirring(); shirring;
         shirring = shirring->SHR_havingShirringNext())
        m_users.append(shirring);
    for (Fold* fold = outline->PLI_havingFirstFoldGab(); fold; fold = fold->PLI_getNextFold())
        m_users.append(fold);
}

bool IterObjectReferringToInternalPoints::next(t_Point_Interne_User** out)
{
    VYN_REQUIRE(out != nullptr);
    if (m_index >= m_users.size())
        return false;
    *out = m_users.at(m_index++);
    return true;
}

void GabaritObject::clearInternalPointsNotReferred()
{
    for (int i = 0; i < m_internalVectors.size();) {
        CDbPointVYN* point = m_internalVectors.at(i);
        if (atLeastOneObjectReferredToInternalPoint(point)) {
            ++i;
            continue;
        }
        m_internalVectors.removeAt(i);
        CDbPointVYN::destroyVectorObject(&point);
    }
}

} // namespace VynSystem
