// Two straight curves intersected in closed form: a crossing, a foot for perpendicular
// pieces, or the two ends of a collinear overlap. Rays take part as half-lines, their
// parameter running along the ray's direction from its origin.
#include "geometry/CurvePair.h"

#include "geometry/GeoStatus.h"
#include "geometry/Ray.h"
#include "geometry/Segment2D.h"
#include "geometry/src/CurvePairSupport.h"

#include <algorithm>
#include <cmath>

namespace VynSystem {

namespace {
// Directions at most this long are not normalised.
constexpr double kShortDirection = 1e-9;
// |cos| this close to 1 is parallel, this close to 0 perpendicular.
constexpr double kParallelCosine = 1e-9;
constexpr double kPerpendicularCosine = 1e-9;
// A crossing is accepted when both curves give the same point within this share of its
// distance from the origin (and never less than the share itself).
constexpr double kCrossingShare = 1e-9;
// An end point lies on the other piece when it is within this share of the longer
// piece's length: exact equality fails on rounding for most collinear inputs.
constexpr double kOverlapShare = 1e-9;
// Below this the two directions are too close to parallel to give a crossing point.
constexpr double kSmallestCross = kZeroMagnitude;
// Fillets: pieces this short have no direction.
constexpr double kShortestFilletPiece = 1e-6;
constexpr double kBackwardsCosine = 1e-9;

// origin + t·direction, t in [0, 1] for a segment and [0, infinity) for a ray.
struct StraightPiece {
    GeoPoint2D origin;
    GeoPoint2D direction;
    bool halfLine = false;

    explicit StraightPiece(const GeoSegment2D& segment)
        : origin(segment.p1())
    {
        if (const CRay* ray = CurvePairSupport::asRay(&segment)) {
            origin = ray->origin();
            direction = ray->Direction();
            halfLine = true;
        } else {
            direction = segment.p2() - segment.p1();
        }
    }

    GeoPoint2D end() const { return origin + direction; }

    // The parameter of the foot of X on the piece's line (0 for a piece without length).
    double parameter(const GeoPoint2D& X) const
    {
        const double dd = direction.dotProduct(direction);
        return dd > 0.0 ? (X - origin).dotProduct(direction) / dd : 0.0;
    }

    bool contains(const GeoPoint2D& X, double tolerance) const
    {
        double t = std::max(0.0, parameter(X));
        if (!halfLine)
            t = std::min(t, 1.0);
        return (origin + t * direction).distance(X) <= tolerance;
    }
};

struct ParameterPair {
    double t1 = 0.0;
    double t2 = 0.0;
};
} // namespace

using namespace CurvePairSupport;

GeoSegmentSegment::GeoSegmentSegment(GeoCurve* first, GeoCurve* second, bool swapped)
    : GeoCurvePair(first, second, swapped)
{
}

GeoSegmentSegment::~GeoSegmentSegment() = default;

GeoSegment2D* GeoSegmentSegment::segment1() const
{
    return dynamic_cast<GeoSegment2D*>(m_first);
}

GeoSegment2D* GeoSegmentSegment::segment2() const
{
    return dynamic_cast<GeoSegment2D*>(m_second);
}

long GeoSegmentSegment::intersect(GeoRealArray& params1, GeoRealArray& params2, double)
{
    params1.removeAll();
    params2.removeAll();
    if (!segment1() || !segment2())
        return GeoStatus::NotProvided;
    const StraightPiece piece1(*segment1());
    const StraightPiece piece2(*segment2());

    const double length1 = piece1.direction.module();
    const double length2 = piece2.direction.module();
    const GeoPoint2D e1 = length1 > kShortDirection ? piece1.direction / length1 : piece1.direction;
    const GeoPoint2D e2 = length2 > kShortDirection ? piece2.direction / length2 : piece2.direction;
    const double c = e1.dotProduct(e2);
    const double cross = e1.crossProduct(e2);

    // The candidate checked by the final test, and how far apart its two points may lie.
    ParameterPair candidate;
    double agreement = 0.0;

    bool crossing = std::fabs(std::fabs(c) - 1.0) > kParallelCosine;
    if (!crossing) {
        // A ray has no end point, so its end never lies on the other piece.
        const double overlap = kOverlapShare * std::max(length1, length2);
        const GeoPoint2D S1 = piece1.origin;
        const GeoPoint2D E1 = piece1.end();
        const GeoPoint2D S2 = piece2.origin;
        const GeoPoint2D E2 = piece2.end();
        const bool s1On = piece2.contains(S1, overlap);
        const bool e1On = !piece1.halfLine && piece2.contains(E1, overlap);
        const bool s2On = piece1.contains(S2, overlap);
        const bool e2On = !piece2.halfLine && piece1.contains(E2, overlap);

        ParameterPair ends[2];
        bool overlapping = true;
        if (s1On && e1On) {
            ends[0] = {0.0, piece2.parameter(S1)};
            ends[1] = {1.0, piece2.parameter(E1)};
        } else if (s2On && e2On) {
            ends[0] = {piece1.parameter(S2), 0.0};
            ends[1] = {piece1.parameter(E2), 1.0};
        } else if (e1On && s2On) {
            ends[0] = {1.0, piece2.parameter(E1)};
            ends[1] = {piece1.parameter(S2), 0.0};
        } else if (e1On && e2On) {
            ends[0] = {1.0, piece2.parameter(E1)};
            ends[1] = {piece1.parameter(E2), 1.0};
        } else if (s1On && s2On) {
            ends[0] = {0.0, piece2.parameter(S1)};
            ends[1] = {piece1.parameter(S2), 0.0};
        } else if (s1On && e2On) {
            ends[0] = {0.0, piece2.parameter(S1)};
            ends[1] = {piece1.parameter(E2), 1.0};
        } else {
            overlapping = false;
        }

        if (overlapping) {
            double t1 = ends[0].t1;
            double t2 = ends[0].t2;
            // The first end needs no final test: it was found on the other piece.
            if (m_first->pullIntoDomain(t1) && m_second->pullIntoDomain(t2))
                addIntersection(t1, t2, m_swapped, params1, params2);
            candidate = ends[1];
            agreement = 2.0 * overlap;
        } else if (!s1On && !e1On && !s2On) {
            // Nearly parallel but apart along their whole length, or crossing at an angle
            // too small for the parallel test: only the crossing formula can tell.
            crossing = std::fabs(cross) > kSmallestCross;
            if (!crossing)
                return GeoStatus::Success;
        } else {
            candidate = {0.0, 0.0};
        }
    }

    if (crossing) {
        if (std::fabs(c) <= kPerpendicularCosine) {
            // The foot of the second piece's start on the first one's line is the crossing.
            candidate.t1 = piece1.parameter(piece2.origin);
            const GeoPoint2D F = piece1.origin + candidate.t1 * piece1.direction;
            const GeoPoint2D& d2 = piece2.direction;
            if (std::fabs(d2.x()) > std::fabs(d2.y()))
                candidate.t2 = (F.x() - piece2.origin.x()) / d2.x();
            else if (d2.y() != 0.0)
                candidate.t2 = (F.y() - piece2.origin.y()) / d2.y();
            else
                candidate.t2 = 0.0; // a piece without length is its start point
        } else {
            const GeoPoint2D w = piece2.origin - piece1.origin;
            candidate.t1 = w.crossProduct(e2) / (cross * length1);
            candidate.t2 = -e1.crossProduct(w) / (cross * length2);
        }
    }

    GeoPoint2D A;
    GeoPoint2D B;
    double t1 = candidate.t1;
    double t2 = candidate.t2;
    if (m_first->evaluate(t1, A) != GeoStatus::Success || m_second->evaluate(t2, B) != GeoStatus::Success)
        return GeoStatus::Success;
    const double tolerance = std::max({A.module() * kCrossingShare, kCrossingShare, agreement});
    if (!A.equals(B, tolerance) || !m_first->pullIntoDomain(t1) || !m_second->pullIntoDomain(t2))
        return GeoStatus::Success;
    return addIntersection(t1, t2, m_swapped, params1, params2);
}

long GeoSegmentSegment::roundCorner(double a, double b, double& radius, double& u, double& v)
{
    u = 0.0;
    v = 0.0;
    GeoPoint2D start1;
    GeoPoint2D end1;
    GeoPoint2D start2;
    GeoPoint2D end2;
    long status = m_first->startPoint(start1);
    if (status == GeoStatus::Success)
        status = m_first->endPoint(end1);
    if (status == GeoStatus::Success)
        status = m_second->startPoint(start2);
    if (status == GeoStatus::Success)
        status = m_second->endPoint(end2);
    if (status != GeoStatus::Success)
        return status;
    const double length1 = start1.distance(end1);
    const double length2 = start2.distance(end2);
    if (length1 <= kShortestFilletPiece || length2 <= kShortestFilletPiece)
        return GeoStatus::NoFurtherResult;
    const double c = ((end1 - start1) / length1).dotProduct((end2 - start2) / length2);
    if (c + 1.0 < kBackwardsCosine)
        return GeoStatus::NoFurtherResult;

    // h is the tangent of half the turn: the touching points lie radius·h from the corner.
    const double h = std::sqrt(std::max(0.0, 1.0 - c) / (1.0 + c));
    double reach = radius * h;
    const double room = std::min(length1 * a, length2 * b);
    if (reach > room) {
        reach = room;
        if (h > 0.0)
            radius = room / h;
    }
    u = m_first->end() - reach / length1;
    v = m_second->start() + reach / length2;
    return GeoStatus::Success;
}

} // namespace VynSystem
