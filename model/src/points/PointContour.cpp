// The point's view of its outline: walks along the closed contour chain, measures of
// a stretch, removal from a piece, the strokes of notches and the hit test that picks
// a point, its curve or its notch. The outline owns the chain; nothing here creates points.
#include "model/CDbPointVYN.h"

#include "model/CDbGroupObject.h"
#include "model/CurveObject.h"
#include "model/GabaritManip.h"
#include "model/GabaritObject.h"
#include "model/PointGeometry.h"

#include "core/VynErrors.h"
#include "geometry/Rectangle.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace VynSystem {

namespace {

// Counts are 16-bit: a ring longer than this is a broken chain, not a contour.
constexpr int kMaxContourPoints = std::numeric_limits<short>::max();
// Margin drawn around a point and the extra room left around a punch symbol.
constexpr double kPointMargin = 1.3;
constexpr double kPunchMarginThreshold = 1.30001;
constexpr double kPunchExtraMargin = 0.3;

bool isNearZero(double v)
{
    return std::fabs(v) <= PointGeometry::kTolerance;
}

// Writes a position into a scratch point without touching its id or features.
void placeScratch(CDbPointVYN* scratch, const GeoPoint2D& position)
{
    if (scratch != nullptr)
        scratch->setXY(position.x(), position.y());
}

void recordHit(short kind, CDbPointVYN* point, short* hitKind, CDbPointVYN** hitPoint)
{
    if (hitKind != nullptr)
        *hitKind = kind;
    if (hitPoint != nullptr)
        *hitPoint = point;
}

// A stroke is hit at its far end, anywhere along it, and for user notches also at its
// near end (their strokes do not all start on the contour).
bool strokeHit(const GeoPoint2D& start, const GeoPoint2D& end, const GeoPoint2D& click, double delta,
               bool testStart)
{
    if (PointGeometry::equalVectorDelta(&end, &click, delta))
        return true;
    if (testStart && PointGeometry::equalVectorDelta(&start, &click, delta))
        return true;
    return PointGeometry::betweenDelta(&start, &click, &end, delta);
}

bool notchHit(const CDbPointVYN* p, bool medium, const GeoPoint2D& click, double delta, CDbPointVYN* segStart,
              CDbPointVYN* segEnd)
{
    const GeoPoint2D orientation(p->orientationX(), p->orientationY());
    if (isNearZero(orientation.x()) && isNearZero(orientation.y()))
        return false;
    const GeoPoint2D pos = realPos(p, medium);
    // Half the orientation turned by -90 degrees: the offset of the double and V strokes.
    const GeoPoint2D half(orientation.y() / 2.0, -orientation.x() / 2.0);

    auto tryStroke = [&](const GeoPoint2D& start, const GeoPoint2D& end, bool testStart) {
        placeScratch(segStart, start);
        placeScratch(segEnd, end);
        return strokeHit(start, end, click, delta, testStart);
    };

    switch (p->attribute()) {
    case PointFeature::NotchSimple: {
        const GeoPoint2D end = pos + orientation;
        placeScratch(segEnd, end);
        return strokeHit(pos, end, click, delta, false);
    }
    case PointFeature::NotchDouble: {
        const GeoPoint2D first = pos + half;
        if (tryStroke(first, first + orientation, false))
            return true;
        const GeoPoint2D second = pos - half;
        return tryStroke(second, second + orientation, false);
    }
    case PointFeature::NotchV: {
        const GeoPoint2D tip = pos + orientation;
        if (tryStroke(pos + half, tip, false))
            return true;
        return tryStroke(pos - half, tip, false);
    }
    case PointFeature::NotchCustom: {
        const QListEx<CDbPointVYN::NotchSegment> segments =
            CDbPointVYN::getNotchSegments(pos, orientation, p->customNotch());
        for (const CDbPointVYN::NotchSegment& segment : segments) {
            if (tryStroke(segment.first, segment.second, true))
                return true;
        }
        return false;
    }
    default:
        return false;
    }
}

} // namespace

// --- Neighbours ------------------------------------------------------------------------

CDbPointVYN* CDbPointVYN::gabaritNeighborContourVector(bool forward) const
{
    CDbPointVYN* neighbour = forward ? m_next : m_previous;
    VYN_REQUIRE(neighbour != nullptr);
    return neighbour;
}

CDbPointVYN* CDbPointVYN::gabaritContourVectorNeighborPoint(bool forward) const
{
    // One turn at most: a ring of curve points only has no such neighbour, and a
    // chain that never comes back (a broken ring) stops at the longest possible contour.
    CDbPointVYN* current = gabaritNeighborContourVector(forward);
    for (int steps = 0; steps < kMaxContourPoints; ++steps) {
        if (current->type() != TypeCurve)
            return current;
        VYN_REQUIRE(current != this);
        current = current->gabaritNeighborContourVector(forward);
    }
    VYN_INVALID_OPERATION();
}

bool CDbPointVYN::isConsecutive(const CDbPointVYN* other) const
{
    VYN_REQUIRE(other != nullptr);
    return (m_next == other && other->previous() == this) || (other->next() == this && m_previous == other);
}

bool CDbPointVYN::isConsecutiveWithoutCurvePoint(CDbPointVYN* other) const
{
    VYN_REQUIRE(other != nullptr);
    return gabaritContourVectorNeighborPoint(true) == other || gabaritContourVectorNeighborPoint(false) == other;
}

// --- Measures ---------------------------------------------------------------------------

double CDbPointVYN::contourlength(CDbPointVYN* end, bool forward) const
{
    VYN_REQUIRE(end != nullptr);
    double length = 0.0;
    QSet<const CDbPointVYN*> visited;
    visited.insert(this);
    const CDbPointVYN* current = this;
    while (current != end) {
        const CDbPointVYN* neighbour = current->gabaritNeighborContourVector(forward);
        // Meeting a point again means end is not on this ring.
        VYN_REQUIRE(!visited.contains(neighbour));
        visited.insert(neighbour);
        length += current->distance(*neighbour);
        current = neighbour;
    }
    return length;
}

double CDbPointVYN::calculateArea(const CDbPointVYN* end) const
{
    VYN_REQUIRE(end != nullptr);
    double twiceArea = 0.0;
    const CDbPointVYN* current = this;
    int steps = 0;
    do {
        const CDbPointVYN* neighbour = current->gabaritNeighborContourVector(true);
        twiceArea += current->x() * neighbour->y() - neighbour->x() * current->y();
        current = neighbour;
        // Back at the start without meeting end: end is not on this ring.
        VYN_REQUIRE(current != this || end == this);
        VYN_REQUIRE(++steps <= kMaxContourPoints);
    } while (current != end);
    return std::fabs(twiceArea) / 2.0;
}

// --- Removal ----------------------------------------------------------------------------

void CDbPointVYN::gabaritRemoveContourVector(CDbGroupObject* piece, GabaritObject* outline, CDbPointVYN* p,
                                             bool withCorners)
{
    VYN_REQUIRE(outline != nullptr && p != nullptr);
    VYN_REQUIRE(outline->isVectorContour(p));
    // Rebuilding seam corners belongs to the seam code; an outline without seams or
    // corners has nothing to rebuild.
    const bool needsCorners = piece != nullptr && withCorners
        && (outline->getFirstSewingCorner() != nullptr || outline->getFirstSewing() != nullptr);
    if (needsCorners)
        VYN_THROW(UnsupportedFeature, QStringLiteral("Seam corners cannot be rebuilt yet"));
    GabaritManip::detachVectorFromContour(outline, p);
    outline->fitAfterRemovalVectorContour(p);
}

void CDbPointVYN::groupRemoveAndDestroyVector(CDbPointVYN** p, CDbGroupObject* piece, GabaritObject* outline)
{
    VYN_REQUIRE(p != nullptr);
    if (*p == nullptr)
        return;
    if (piece != nullptr && piece->isGroupVector(*p))
        piece->groupRemoveVector(*p);
    else if (outline != nullptr && outline->isVectorContour(*p))
        gabaritRemoveContourVector(piece, outline, *p, true);
    destroyVectorObject(p);
}

// --- Lists ------------------------------------------------------------------------------

void CDbPointVYN::sortListVectors(QListEx<CDbPointVYN*>& list, bool byX, bool descending)
{
    const auto coordinate = [byX](const CDbPointVYN* p) { return byX ? p->x() : p->y(); };
    std::sort(list.begin(), list.end(), [&](const CDbPointVYN* a, const CDbPointVYN* b) {
        return descending ? coordinate(a) > coordinate(b) : coordinate(a) < coordinate(b);
    });
}

// --- Notch geometry ---------------------------------------------------------------------

QListEx<CDbPointVYN::NotchSegment> CDbPointVYN::getNotchSegments(const GeoPoint2D& base,
                                                                 const GeoPoint2D& direction,
                                                                 const NotchInside& shape)
{
    GeoPoint2D d;
    PointGeometry::unitary(direction, &d); // refuses a zero direction
    const GeoPoint2D left(-d.y(), d.x()); // d turned by +90 degrees
    const GeoPoint2D right(d.y(), -d.x()); // d turned by -90 degrees
    const double depth = shape.depth;
    const double open = shape.open_width;
    const double close = shape.close_width;
    const bool hasBottom = !isNearZero(close);

    QListEx<NotchSegment> segments;
    if (isNearZero(open)) {
        // A slit, with a cross bar at its tip when the bottom has a width.
        const GeoPoint2D tip = base + depth * d;
        if (hasBottom)
            segments.append(NotchSegment(tip + (close / 2.0) * right, tip + (close / 2.0) * left));
        segments.append(NotchSegment(tip, base));
        return segments;
    }
    const GeoPoint2D bottom = base + depth * d;
    const GeoPoint2D p0 = base + (open / 2.0) * right;
    const GeoPoint2D p1 = bottom + (close / 2.0) * right;
    const GeoPoint2D p2 = bottom + (close / 2.0) * left;
    const GeoPoint2D p3 = base + (open / 2.0) * left;
    segments.append(NotchSegment(p0, p1));
    if (hasBottom)
        segments.append(NotchSegment(p1, p2));
    segments.append(NotchSegment(p2, p3));
    return segments;
}

// --- Bounding rectangles ----------------------------------------------------------------

GeoRectangle CDbPointVYN::getVectorBoundRect() const
{
    double margin = kPointMargin;
    if (attribute() == PunchSymbol && punchFeature()) {
        const double extent = PunchFeature::theLargestOfPunch(*punchFeature(), PunchFeature::AxisX);
        if (extent > kPunchMarginThreshold)
            margin = extent + kPunchExtraMargin;
    }
    return GeoRectangle(position()).expanded(margin);
}

GeoRectangle CDbPointVYN::getVectorsBoundRect(const CDbPointVYN* other) const
{
    VYN_REQUIRE(other != nullptr);
    return getVectorBoundRect().unite(other->getVectorBoundRect());
}

// --- Picking ----------------------------------------------------------------------------

GeoPoint2D realPos(const CDbPointVYN* p, bool medium)
{
    VYN_REQUIRE(p != nullptr);
    if (!medium)
        return p->position();
    return p->isIrregular() ? p->getVectorGradeMediumIrregular() : p->getVectorGradeMediumRegular();
}

bool CDbPointVYN::equalVectorOrNotch(bool medium, bool withCurve, GabaritObject* outline, CDbPointVYN* p,
                                     const CDbPointVYN* click, CDbPointVYN* segStart, CDbPointVYN* segEnd,
                                     double delta, short* hitKind, CDbPointVYN** hitPoint,
                                     CDbPointVYN** curvePoint, CurveObject** curve)
{
    VYN_REQUIRE(p != nullptr && click != nullptr);
    const GeoPoint2D clickPosition(click->x(), click->y());
    const bool pointHit = medium ? p->equalVectorDeltaMedium(&clickPosition, delta)
                                 : PointGeometry::equalVectorDelta(p, &clickPosition, delta);
    if (pointHit && p->type() != TypeCurve) {
        recordHit(HitPoint, p, hitKind, hitPoint);
        return true;
    }
    if (pointHit && withCurve) {
        // The curve is reported through its two ends and itself.
        CDbPointVYN* first = nullptr;
        CDbPointVYN* last = nullptr;
        CurveObject* found = nullptr;
        CurveObject::findFirstAndEndPointsOfCurve(outline, p, &first, &last, &found);
        if (hitPoint != nullptr)
            *hitPoint = first;
        if (curvePoint != nullptr)
            *curvePoint = last;
        if (curve != nullptr)
            *curve = found;
        if (hitKind != nullptr)
            *hitKind = HitCurve;
        return true;
    }
    if (withCurve)
        return false;
    if (!notchHit(p, medium, clickPosition, delta, segStart, segEnd))
        return false;
    recordHit(HitNotch, p, hitKind, hitPoint);
    return true;
}

// --- Member forms of the point geometry helpers -----------------------------------------

bool CDbPointVYN::betweenDeltaMedium(const GeoPoint2D* p, const CDbPointVYN* other, double delta) const
{
    return PointGeometry::betweenDeltaMedium(*this, p, other, delta);
}

void CDbPointVYN::rotation(double sinA, double cosA, const GeoPoint2D* centre, CDbPointVYN* dst) const
{
    PointGeometry::rotation(*this, sinA, cosA, centre, dst);
}

void CDbPointVYN::Rotation(double sinA, double cosA, const GeoPoint2D* centre, CDbPointVYN* dst) const
{
    PointGeometry::Rotation(*this, sinA, cosA, centre, dst);
}

void CDbPointVYN::rotationOrignal(double sinA, double cosA, CDbPointVYN* dst) const
{
    PointGeometry::rotationOrignal(*this, sinA, cosA, dst);
}

void CDbPointVYN::scaleVector(const GeoPoint2D& centre, double sx, double sy, bool withGrading)
{
    PointGeometry::scaleVector(*this, centre, sx, sy, withGrading);
}

} // namespace VynSystem
