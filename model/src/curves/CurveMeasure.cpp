// Read-only questions asked of a curve: lengths and positions along it, boxes,
// depth and direction, which of its points are ends, intermediates or controls,
// its place in its outline and in other pieces, and its selection state.
// Every measure runs along the polyline through the stored points 1..n.
#include "model/CurveObject.h"

#include "core/VynErrors.h"
#include "geometry/Line2D.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/GabaritObject.h"
#include "model/LineObject.h"
#include "model/PointGeometry.h"

#include <algorithm>

namespace VynSystem {

namespace {

// A position found by length may lie this much beyond the walked polyline: the
// stored points carry rounding of that order.
constexpr double kLengthTolerance = 0.00001;

// Stored point i, which a measure needs to exist.
const CDbPointVYN& pointAt(const CurveObject& curve, short i)
{
    const CDbPointVYN* point = curve.getCurvePointByIndex(i);
    VYN_REQUIRE(point != nullptr);
    return *point;
}

GeoPoint2D mediumPositionOf(const CDbPointVYN& point)
{
    GeoPoint2D medium;
    point.transferGradationInMedium(&medium);
    return medium;
}

// The positions of the stored points in walking order from the end `from`, which
// must be the start or the end object itself.
QVector<GeoPoint2D> walkFrom(const CurveObject& curve, const CDbPointVYN* from, bool medium)
{
    VYN_REQUIRE(from != nullptr);
    const short n = curve.pointNumber();
    VYN_REQUIRE(n >= 1);
    const bool fromStart = from == curve.getCurvePointByIndex(1);
    VYN_REQUIRE(fromStart || from == curve.getCurvePointByIndex(n));

    QVector<GeoPoint2D> positions;
    positions.reserve(n);
    for (short k = 0; k < n; ++k) {
        const CDbPointVYN& point = pointAt(curve, fromStart ? static_cast<short>(k + 1) : static_cast<short>(n - k));
        positions.append(medium ? mediumPositionOf(point) : point.position());
    }
    return positions;
}

double polylineLength(const QVector<GeoPoint2D>& positions)
{
    double total = 0.0;
    for (int k = 1; k < positions.size(); ++k)
        total += positions.at(k - 1).distance(positions.at(k));
    return total;
}

// Walks whole segments until the requested length is reached, then takes the
// overshoot back from the far end of the last segment towards its near end.
bool positionAtLength(const QVector<GeoPoint2D>& positions, double length, GeoPoint2D* out)
{
    // A length of zero or less names no point along the curve.
    if (!(length > 0.0))
        return false;
    double walked = 0.0;
    int far = 0;
    while (walked < length && far + 1 < positions.size()) {
        ++far;
        walked += positions.at(far - 1).distance(positions.at(far));
    }
    if (far == 0 || !(walked > length - kLengthTolerance))
        return false;
    PointGeometry::vectorManagementUnitDist(&positions.at(far), walked - length, &positions.at(far - 1),
                                            &positions.at(far), out);
    return true;
}

bool hasEnds(const CurveObject& curve, const CDbPointVYN* a, const CDbPointVYN* b)
{
    const CDbPointVYN* start = curve.endPoint(CDbGeoObjetVYN::begin);
    const CDbPointVYN* end = curve.endPoint(CDbGeoObjetVYN::end);
    return (start == a && end == b) || (start == b && end == a);
}

} // namespace

// ---- lengths and positions ----

double CurveObject::length() const
{
    if (pointNumber() < 2)
        return 0.0;
    return polylineLength(walkFrom(*this, getCurvePointByIndex(1), false));
}

double CurveObject::getMediumCurveLength() const
{
    if (pointNumber() < 2)
        return 0.0;
    return polylineLength(walkFrom(*this, getCurvePointByIndex(1), true));
}

double CurveObject::getLengthByPosition(CDbPointVYN* from, CDbPointVYN* position)
{
    VYN_REQUIRE(from != nullptr && position != nullptr);
    const QVector<GeoPoint2D> positions = walkFrom(*this, from, false);
    const GeoPoint2D target = position->position();

    // A position on the polyline is measured where it lies, before any segment
    // whose line's foot of it happens to fall inside (at a sharp turn an earlier
    // segment would otherwise claim a point of a later one).
    double walked = 0.0;
    for (int k = 1; k < positions.size(); ++k) {
        const GeoPoint2D& near = positions.at(k - 1);
        const GeoPoint2D& far = positions.at(k);
        if (PointGeometry::IsBetween(&near, &target, &far))
            return walked + near.distance(target);
        walked += near.distance(far);
    }

    // Off the polyline: the first segment that holds the position's foot; the
    // position's own distance from the segment's near end counts, not its foot's.
    walked = 0.0;
    for (int k = 1; k < positions.size(); ++k) {
        const GeoPoint2D& near = positions.at(k - 1);
        const GeoPoint2D& far = positions.at(k);
        const double segmentLength = near.distance(far);
        // A degenerate segment defines no line to project on.
        if (segmentLength > 0.0) {
            const GeoPoint2D foot = GeoLine2D(near, far).project(target);
            if (PointGeometry::IsBetween(&near, &foot, &far))
                return walked + near.distance(target);
        }
        walked += segmentLength;
    }
    return -1.0;
}

bool CurveObject::getPositionByCurveLength(double length, CDbPointVYN* from, GeoPoint2D* out) const
{
    VYN_REQUIRE(from != nullptr && out != nullptr);
    return positionAtLength(walkFrom(*this, from, false), length, out);
}

bool CurveObject::getPositionByMediumCurveLength(double length, CDbPointVYN* from, GeoPoint2D* out) const
{
    VYN_REQUIRE(from != nullptr && out != nullptr);
    return positionAtLength(walkFrom(*this, from, true), length, out);
}

// ---- boxes and shape ----

GeoRectangle CurveObject::getCurveBounding() const
{
    GeoRectangle box;
    for (const CDbPointVYN* point : m_points) {
        if (point != nullptr)
            box.include(point->position());
    }
    return box;
}

GeoRectangle CurveObject::getCurveBoundingByGradation(const GradationData* nest) const
{
    VYN_REQUIRE(nest != nullptr);
    GeoRectangle box;
    for (const CDbPointVYN* point : m_points) {
        if (point != nullptr)
            box.include(point->getVectorBoundRectInGradation(nest));
    }
    for (const CDbPointVYN* control : m_controlPoints) {
        if (control != nullptr)
            box.include(control->getVectorBoundRectInGradation(nest));
    }
    return box;
}

double CurveObject::getCurveDepth()
{
    const short n = pointNumber();
    double depth = 0.0;
    if (n < 3)
        return depth;
    const CDbPointVYN& start = pointAt(*this, 1);
    const CDbPointVYN& end = pointAt(*this, n);
    for (short i = 2; i < n; ++i) {
        const double distance = PointGeometry::vectorToSegmentProjectionDistance(&pointAt(*this, i), &start, &end);
        depth = std::max(depth, distance);
    }
    return depth;
}

bool CurveObject::getCurveDirection() const
{
    const CDbPointVYN* start = getCurvePointByIndex(1);
    const CDbPointVYN* second = getCurvePointByIndex(2);
    VYN_REQUIRE(start != nullptr && second != nullptr);
    return start->gabaritNeighborContourVector(true) == second;
}

GeoPoint2D CurveObject::getEndTangent(CDbGeoObjetVYN::e_Cote) const
{
    // With one control point the tangent at either end points at it.
    VYN_REQUIRE(!m_controlPoints.isEmpty() && m_controlPoints.first() != nullptr);
    return m_controlPoints.first()->position();
}

void CurveObject::getControl(double* x, double* y)
{
    VYN_REQUIRE(x != nullptr && y != nullptr);
    VYN_REQUIRE(!m_controlPoints.isEmpty() && m_controlPoints.first() != nullptr);
    *x = m_controlPoints.first()->x();
    *y = m_controlPoints.first()->y();
}

void CurveObject::setControl(double x, double y)
{
    VYN_REQUIRE(!m_controlPoints.isEmpty() && m_controlPoints.first() != nullptr);
    m_controlPoints.first()->setXY(x, y);
}

// ---- ends and neighbours ----

CDbPointVYN* CurveObject::getEndPoint(CDbPointVYN* point)
{
    VYN_REQUIRE(point != nullptr);
    CDbPointVYN* start = getCurvePointByIndex(1);
    if (start != nullptr && PointGeometry::equalVector(*start, *point))
        return start;
    CDbPointVYN* end = getCurvePointByIndex(pointNumber());
    if (end != nullptr && PointGeometry::equalVector(*end, *point))
        return end;
    return nullptr;
}

CDbPointVYN* CurveObject::getOtherEndPoint(CDbPointVYN* end)
{
    VYN_REQUIRE(end != nullptr);
    CDbPointVYN* start = getCurvePointByIndex(1);
    CDbPointVYN* last = getCurvePointByIndex(pointNumber());
    if (end == start)
        return last;
    if (end == last)
        return start;
    VYN_THROW(FatalError, QStringLiteral("Unexpected value"));
}

CDbPointVYN* CurveObject::getCurvatureNext(CDbPointVYN* end)
{
    VYN_REQUIRE(end != nullptr);
    const short n = pointNumber();
    if (end == getCurvePointByIndex(1))
        return getCurvePointByIndex(2);
    if (end == getCurvePointByIndex(n))
        return getCurvePointByIndex(static_cast<short>(n - 1));
    VYN_THROW(FatalError, QStringLiteral("Unexpected value"));
}

CDbPointVYN* CurveObject::getFirstVectorByContourDirection(bool direction) const
{
    const short n = pointNumber();
    CDbPointVYN* start = getCurvePointByIndex(1);
    CDbPointVYN* end = getCurvePointByIndex(n);
    VYN_REQUIRE(start != nullptr && end != nullptr);
    if (start->gabaritNeighborContourVector(direction) == getCurvePointByIndex(2))
        return start;
    if (end->gabaritNeighborContourVector(direction) == getCurvePointByIndex(static_cast<short>(n - 1)))
        return end;
    VYN_INVALID_OPERATION();
}

CDbPointVYN* CurveObject::getLastVectorByContourDirection(bool direction) const
{
    return getFirstVectorByContourDirection(!direction);
}

// ---- membership ----

bool CurveObject::isIntermediateInCurve(const CDbPointVYN* p) const
{
    VYN_REQUIRE(p != nullptr);
    const short n = pointNumber();
    for (short i = 2; i < n; ++i) {
        if (getCurvePointByIndex(i) == p)
            return true;
    }
    return false;
}

bool CurveObject::isVectorInCurve(const CDbPointVYN* point, bool ends, bool intermediates, bool controls)
{
    VYN_REQUIRE(point != nullptr);
    VYN_REQUIRE(ends || intermediates || controls);
    const short n = pointNumber();
    if (ends && n >= 1 && (point == getCurvePointByIndex(1) || point == getCurvePointByIndex(n)))
        return true;
    if (intermediates && n > 2 && isIntermediateInCurve(point))
        return true;
    if (controls) {
        for (const CDbPointVYN* control : m_controlPoints) {
            if (control == point)
                return true;
        }
    }
    return false;
}

namespace {

// The stored segment that holds a position: an intermediate point at it wins over the
// segment before it. `atPoint(k)` and `onSegment(k)` test point k and segment k..k+1.
template <typename AtPoint, typename OnSegment>
bool findHoldingSegment(const CurveObject& curve, AtPoint atPoint, OnSegment onSegment, CDbPointVYN** first,
                        CDbPointVYN** second)
{
    if (first != nullptr)
        *first = nullptr;
    if (second != nullptr)
        *second = nullptr;
    const short n = curve.pointNumber();
    short found = 0;
    for (short k = 2; k < n && found == 0; ++k) {
        if (atPoint(k))
            found = k;
    }
    for (short k = 1; k < n && found == 0; ++k) {
        if (onSegment(k))
            found = k;
    }
    if (found == 0)
        return false;
    if (first != nullptr)
        *first = curve.getCurvePointByIndex(found);
    if (second != nullptr)
        *second = curve.getCurvePointByIndex(static_cast<short>(found + 1));
    return true;
}

} // namespace

bool CurveObject::includedInCurve(const GeoPoint2D* position, double tolerance, CDbPointVYN** first,
                                  CDbPointVYN** second)
{
    VYN_REQUIRE(position != nullptr);
    return findHoldingSegment(
        *this, [&](short k) { return PointGeometry::equalVectorDelta(&pointAt(*this, k), position, tolerance); },
        [&](short k) {
            return PointGeometry::betweenDelta(&pointAt(*this, k), position,
                                               &pointAt(*this, static_cast<short>(k + 1)), tolerance);
        },
        first, second);
}

bool CurveObject::includedInCurveMedium(const GeoPoint2D* position, double tolerance, CDbPointVYN** first,
                                        CDbPointVYN** second)
{
    VYN_REQUIRE(position != nullptr);
    return findHoldingSegment(
        *this, [&](short k) { return pointAt(*this, k).equalVectorDeltaMedium(position, tolerance); },
        [&](short k) {
            return PointGeometry::betweenDeltaMedium(pointAt(*this, k), position,
                                                     &pointAt(*this, static_cast<short>(k + 1)), tolerance);
        },
        first, second);
}

// ---- place in the outline and in other pieces ----

short CurveObject::getCurveIndexOnGabarit(const GabaritObject* outline) const
{
    VYN_REQUIRE(outline != nullptr);
    short index = 1;
    for (const CurveObject* curve = outline->getFirstCurve(); curve != nullptr; curve = curve->next(), ++index) {
        if (curve == this)
            return index;
    }
    return 0;
}

CurveObject* CurveObject::getEquivalentCurve(GabaritObject* outline, GabaritObject* other)
{
    VYN_REQUIRE(outline != nullptr && other != nullptr);
    const short index = getCurveIndexOnGabarit(outline);
    if (index == 0)
        return nullptr;
    return other->getCurveByIndex(index);
}

CurveObject* CurveObject::getCurveEquivalent(CDbGroupObject* piece, CDbGroupObject* other)
{
    VYN_REQUIRE(piece != nullptr && other != nullptr);
    LineObject* otherLine = other->groupGetFirstLine();
    for (LineObject* line = piece->groupGetFirstLine(); line != nullptr; line = line->next()) {
        // The other piece must hold a line at every position up to the carrying one.
        const bool carriesThis = line->getCurveLine() == this;
        if (carriesThis) {
            VYN_REQUIRE(otherLine != nullptr);
            return otherLine->getCurveLine();
        }
        if (otherLine != nullptr)
            otherLine = otherLine->next();
    }
    GabaritObject* otherOutline = other->getFirstGabarit();
    for (GabaritObject* outline = piece->getFirstGabarit(); outline != nullptr && otherOutline != nullptr;
         outline = outline->nextGabarit(), otherOutline = otherOutline->nextGabarit()) {
        if (CurveObject* equivalent = getEquivalentCurve(outline, otherOutline))
            return equivalent;
    }
    return nullptr;
}

CurveObject* CurveObject::getCurveWithEnd(GabaritObject* outline, CDbID first, CDbID second)
{
    VYN_REQUIRE(outline != nullptr);
    for (CurveObject* curve = outline->getFirstCurve(); curve != nullptr; curve = curve->next()) {
        const CDbPointVYN* start = curve->endPoint(CDbGeoObjetVYN::begin);
        const CDbPointVYN* end = curve->endPoint(CDbGeoObjetVYN::end);
        if (start == nullptr || end == nullptr)
            continue;
        const CDbID& startId = start->Num_ID();
        const CDbID& endId = end->Num_ID();
        if ((startId == first && endId == second) || (startId == second && endId == first))
            return curve;
    }
    return nullptr;
}

bool CurveObject::isInOtherCurveEnd(GabaritObject* outline, CDbPointVYN* a, CDbPointVYN* b, CurveObject** other)
{
    VYN_REQUIRE(outline != nullptr && a != nullptr && b != nullptr && other != nullptr);
    for (CurveObject* curve = outline->getFirstCurve(); curve != nullptr; curve = curve->next()) {
        if (curve != this && hasEnds(*curve, a, b)) {
            *other = curve;
            return true;
        }
    }
    return false;
}

// ---- selection ----

bool CurveObject::getSelectionCurveControl()
{
    for (const CDbPointVYN* control : m_controlPoints) {
        if (control != nullptr && control->getVectorSelection())
            return true;
    }
    return false;
}

bool CurveObject::getSelectionCurve()
{
    const CDbPointVYN* start = getCurvePointByIndex(1);
    const CDbPointVYN* end = getCurvePointByIndex(pointNumber());
    return getSelectionCurveControl() && start != nullptr && start->getVectorSelection() && end != nullptr
        && end->getVectorSelection();
}

void CurveObject::setSelectionCurveControl(bool on)
{
    for (CDbPointVYN* control : m_controlPoints) {
        if (control != nullptr)
            control->setVectorSelection(on);
    }
}

void CurveObject::setSelectionCurve(bool on)
{
    setSelectionCurveControl(on);
    for (CDbPointVYN* end : {getCurvePointByIndex(1), getCurvePointByIndex(pointNumber())}) {
        if (end != nullptr)
            end->setVectorSelection(on);
    }
    if (!on)
        setSelectionInternalPointCurve(false);
}

void CurveObject::setSelectionInternalPointCurve(bool on)
{
    const short n = pointNumber();
    for (short i = 2; i < n; ++i) {
        if (CDbPointVYN* point = getCurvePointByIndex(i))
            point->setSelected(on);
    }
}

// ---- owned objects and the point walk ----

QListEx<CDbObjetVYN*> CurveObject::subObjects() const
{
    QListEx<CDbObjetVYN*> owned;
    for (CDbPointVYN* control : m_controlPoints) {
        if (control != nullptr)
            owned.append(control);
    }
    // The ends belong to the outline or the line, not to the curve.
    const short n = pointNumber();
    for (short i = 2; i < n; ++i) {
        if (CDbPointVYN* point = getCurvePointByIndex(i))
            owned.append(point);
    }
    return owned;
}

bool IteratorCurvePoints::next(CDbPointVYN*& point)
{
    if (m_forward ? m_current > m_bound : m_current < m_bound)
        return false;
    // An index outside the curve marks a walk that had nothing to visit.
    if (m_current < 1 || m_current > m_curve->pointNumber())
        return false;
    point = m_curve->getCurvePointByIndex(m_current);
    m_current = static_cast<short>(m_forward ? m_current + 1 : m_current - 1);
    return true;
}

} // namespace VynSystem
