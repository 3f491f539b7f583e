// The generic curve pair and the public face of curve intersection: choosing the pair for
// two curve kinds, seeded refinement by the two-curve distance solver, the near-point
// search, duplicate and turn tests and the fillet between any two curves.
#include "geometry/CurvePair.h"

#include "geometry/CurveSolvers.h"
#include "geometry/GeoCurve.h"
#include "geometry/GeoStatus.h"
#include "geometry/Nurbs.h"
#include "geometry/OffsetCurve.h"
#include "geometry/Ray.h"
#include "geometry/src/CurvePairSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace VynSystem {

namespace {
// End points of a curve are pulled onto the other curve this finely.
constexpr double kEndPointPullTolerance = 1e-5;
// The near-point search accepts points this many tolerances apart.
constexpr double kNearSearchShare = 100.0;
// Below this the two derivatives count as parallel and curvature decides the turn.
constexpr double kTurnCrossTolerance = 1e-9;
// Random points of one curve tested against the other for duplicates.
constexpr int kDuplicateSamples = 3;
// Fillet shares of each curve must lie in (kSmallestFilletShare, 1].
constexpr double kSmallestFilletShare = 1e-6;
constexpr int kFilletTries = 3;
constexpr double kFilletTolerance = 1e-9;
// Sampled extents may miss the curve slightly: reach boxes get this share of their size.
constexpr double kReachMarginShare = 0.05;
constexpr double kSampledReachMarginShare = 0.5;

void emptyBoth(GeoRealArray& params1, GeoRealArray& params2)
{
    params1.removeAll();
    params2.removeAll();
}

bool isNurbs(const GeoCurve* curve)
{
    return curve->type() == GeoCurve::eNurbs;
}

// The ray parameter beyond which the ray has left box (0 when it points away from it).
double rayReach(const CRay& ray, const GeoRectangle& box)
{
    const GeoPoint2D d = ray.Direction();
    const double dd = d.dotProduct(d);
    if (!box.isValid() || !(dd > 0.0))
        return 1.0;
    double reach = 0.0;
    for (const GeoPoint2D& corner : {box.leftBottom(), box.leftTop(), box.rightBottom(), box.rightTop()})
        reach = std::max(reach, (corner - ray.origin()).dotProduct(d) / dd);
    return reach;
}
} // namespace

namespace CurvePairSupport {

long addIntersection(double t1, double t2, bool swapped, GeoRealArray& params1, GeoRealArray& params2)
{
    if (swapped)
        std::swap(t1, t2);
    if (params1.search(t1, kSameParameter) == 1 || params2.search(t2, kSameParameter) == 1)
        return GeoStatus::Success;
    long status = params1.add(t1);
    if (status != GeoStatus::Success)
        return status;
    status = params2.add(t2);
    // Entry k of both arrays must name one point, also after a failure.
    if (status != GeoStatus::Success)
        params1.remove(params1.size() - 1);
    return status;
}

long addEndPointIntersections(GeoCurve* c, GeoCurve* d, GeoRealArray& params1, GeoRealArray& params2,
                              double tolerance)
{
    for (const bool atStart : {true, false}) {
        GeoPoint2D point;
        const long available = atStart ? c->startPoint(point) : c->endPoint(point);
        if (available != GeoStatus::Success)
            continue;
        GeoPoint2D foot;
        double t = 0.0;
        double distance = kGeoInfinity;
        if (d->pullBack(point, foot, t, distance, kEndPointPullTolerance, kGeoInfinity) != GeoStatus::Success
            || distance > tolerance)
            continue;
        const double own = atStart ? c->start() : c->end();
        if (params1.search(own, kSameParameter) == 1 || params2.search(t, kSameParameter) == 1)
            continue;
        long status = params1.add(own);
        if (status == GeoStatus::Success) {
            status = params2.add(t);
            if (status != GeoStatus::Success)
                params1.remove(params1.size() - 1);
        }
        if (status != GeoStatus::Success)
            return status;
    }
    return GeoStatus::Success;
}

const CRay* asRay(const GeoCurve* curve)
{
    return dynamic_cast<const CRay*>(curve);
}

GeoRectangle reachOf(GeoCurve* curve)
{
    GeoRectangle box;
    if (asRay(curve))
        return box;
    double margin = kReachMarginShare;
    if (auto* nurbs = dynamic_cast<GeoNurbs*>(curve))
        nurbs->updatePartExtents(false, false, box, nullptr, nullptr, nullptr);
    else
        box = curve->extents();
    if (!box.isValid()) {
        // A curve without extents of its own is boxed through its seed points, which may
        // cut its bends: hence the wider margin.
        GeoRealArray seeds;
        curve->seeds(seeds, nullptr, nullptr);
        for (int i = 0; i < seeds.size(); ++i) {
            GeoPoint2D point;
            if (curve->evaluate(seeds[i], point) == GeoStatus::Success)
                box.include(point);
        }
        margin = kSampledReachMarginShare;
    }
    if (box.isValid())
        box.expand(margin * std::max(box.width(), box.height()));
    return box;
}

long seedsWithin(GeoCurve* curve, const GeoRectangle& reach, GeoRealArray& seeds)
{
    if (const CRay* ray = asRay(curve)) {
        double from = 0.0;
        double to = rayReach(*ray, reach);
        return curve->seeds(seeds, &from, &to);
    }
    return curve->seeds(seeds, nullptr, nullptr);
}

GeoRectangle extentsWithin(GeoCurve* curve, const GeoRectangle& reach)
{
    if (const CRay* ray = asRay(curve))
        return GeoRectangle(ray->origin(), ray->origin() + rayReach(*ray, reach) * ray->Direction());
    return curve->extents();
}

bool boxesMeet(const GeoRectangle& a, const GeoRectangle& b)
{
    return !a.isValid() || !b.isValid() || a.intersect(b, false);
}

double searchTolerance(double tolerance)
{
    return std::max(tolerance, kPivotTolerance);
}

} // namespace CurvePairSupport

using namespace CurvePairSupport;

// --- the generic pair ---

GeoCurvePair::GeoCurvePair(GeoCurve* first, GeoCurve* second, bool swapped)
    : m_first(first)
    , m_second(second)
    , m_swapped(swapped)
{
}

GeoCurvePair::~GeoCurvePair() = default;

long GeoCurvePair::intersectSeed(double t1, double t2, double& u1, double& u2, double tolerance)
{
    GeoCurvesDistance solver(m_first, m_second, tolerance);
    const long status = solver.solve(t1, t2);
    if (status != GeoStatus::Success)
        return status;
    if (solver.singular() || solver.squaredDist() > tolerance * tolerance)
        return GeoStatus::NoFurtherResult;
    u1 = solver.parameter(0);
    u2 = solver.parameter(1);
    const bool inDomains = m_first->pullIntoDomain(u1) && m_second->pullIntoDomain(u2);
    return inDomains ? GeoStatus::Success : GeoStatus::NoFurtherResult;
}

long GeoCurvePair::intersectSeed(double a1, double b1, double a2, double b2, double& u1, double& u2,
                                 double tolerance)
{
    return intersectSeed((a1 + b1) / 2.0, (a2 + b2) / 2.0, u1, u2, tolerance);
}

long GeoCurvePair::intersect(GeoRealArray& params1, GeoRealArray& params2, double tolerance)
{
    if (!m_first || !m_second)
        return GeoStatus::InvalidArgument;
    if (isNurbs(m_first) || isNurbs(m_second)) {
        GeoNurbsPair nurbsPair(m_first, m_second, m_swapped);
        return nurbsPair.intersect(params1, params2, tolerance);
    }

    emptyBoth(params1, params2);
    tolerance = searchTolerance(tolerance);
    const GeoRectangle reach1 = reachOf(m_first);
    const GeoRectangle reach2 = reachOf(m_second);
    GeoRealArray seeds1;
    GeoRealArray seeds2;
    long status = seedsWithin(m_first, reach2, seeds1);
    if (status == GeoStatus::Success)
        status = seedsWithin(m_second, reach1, seeds2);
    if (status != GeoStatus::Success)
        return status;
    // The boxes are those of the whole curves: when they are apart no span pair can meet.
    if (!boxesMeet(extentsWithin(m_first, reach2), extentsWithin(m_second, reach1)))
        return GeoStatus::Success;

    for (int j = 0; j + 1 < seeds1.size(); ++j) {
        for (int k = 0; k + 1 < seeds2.size(); ++k) {
            double u = 0.0;
            double v = 0.0;
            if (intersectSeed(seeds1[j], seeds1[j + 1], seeds2[k], seeds2[k + 1], u, v, tolerance)
                != GeoStatus::Success)
                continue;
            GeoPoint2D A;
            GeoPoint2D B;
            if (m_first->evaluate(u, A) != GeoStatus::Success || m_second->evaluate(v, B) != GeoStatus::Success
                || !A.equals(B, tolerance))
                continue;
            status = addIntersection(u, v, m_swapped, params1, params2);
            if (status != GeoStatus::Success)
                return status;
        }
    }
    return GeoStatus::Success;
}

namespace {
// The spans [seeds[j], seeds[j + 1]] within spans spans of the seed interval holding t.
void spansAround(const GeoRealArray& seeds, double t, int spans, int& from, int& to)
{
    int i = 0;
    while (i < seeds.size() && !(seeds[i] > t))
        ++i;
    from = std::max(0, i - spans);
    to = std::min(seeds.size(), i + spans) - 1;
    // Only spans with both ends among the seeds.
    to = std::min(to, seeds.size() - 2);
}
} // namespace

long GeoCurvePair::intersect(GeoRealArray& params1, GeoRealArray& params2, GeoPoint2D near, int spans,
                             double tolerance)
{
    if (!m_first || !m_second)
        return GeoStatus::InvalidArgument;
    emptyBoth(params1, params2);
    tolerance = searchTolerance(tolerance);
    GeoRealArray seeds1;
    GeoRealArray seeds2;
    long status = seedsWithin(m_first, reachOf(m_second), seeds1);
    if (status == GeoStatus::Success)
        status = seedsWithin(m_second, reachOf(m_first), seeds2);
    if (status != GeoStatus::Success)
        return status;

    GeoPoint2D nearest;
    double t1 = m_first->start();
    double t2 = m_second->start();
    double distance = kGeoInfinity;
    m_first->nearestPoint(near, nearest, t1, distance, false);
    m_second->nearestPoint(near, nearest, t2, distance, false);
    int from1 = 0;
    int to1 = 0;
    int from2 = 0;
    int to2 = 0;
    spansAround(seeds1, t1, spans, from1, to1);
    spansAround(seeds2, t2, spans, from2, to2);

    for (int j = from1; j <= to1; ++j) {
        for (int k = from2; k <= to2; ++k) {
            double u = 0.0;
            double v = 0.0;
            if (intersectSeed(seeds1[j], seeds1[j + 1], seeds2[k], seeds2[k + 1], u, v, tolerance)
                != GeoStatus::Success)
                continue;
            GeoPoint2D A;
            GeoPoint2D B;
            if (m_first->evaluate(u, A) != GeoStatus::Success || m_second->evaluate(v, B) != GeoStatus::Success
                || A.distance(B) > kNearSearchShare * tolerance)
                continue;
            status = addIntersection(u, v, m_swapped, params1, params2);
            if (status != GeoStatus::Success)
                return status;
        }
    }
    return GeoStatus::Success;
}

long GeoCurvePair::areDuplicates(double tolerance, bool& duplicates)
{
    duplicates = false;
    if (!m_first || !m_second)
        return GeoStatus::InvalidArgument;
    for (int sample = 0; sample < kDuplicateSamples; ++sample) {
        double t = 0.0;
        GeoPoint2D point;
        GeoPoint2D derivative;
        if (m_second->randomPoint(t, point, derivative) != GeoStatus::Success)
            return GeoStatus::Success;
        GeoPoint2D nearest;
        double s = 0.0;
        double distance = kGeoInfinity;
        const long status = m_first->nearestPoint(point, nearest, s, distance, false);
        if (status != GeoStatus::Success)
            return status;
        if (distance > tolerance)
            return GeoStatus::Success;
    }
    duplicates = true;
    return GeoStatus::Success;
}

long GeoCurvePair::roundCorner(double a, double b, double& radius, double& u, double& v)
{
    u = 0.0;
    v = 0.0;
    if (!(kSmallestFilletShare < a && a <= 1.0 && kSmallestFilletShare < b && b <= 1.0))
        return GeoStatus::NotProvided;
    if (!m_first || !m_second)
        return GeoStatus::InvalidArgument;
    const double start1 = m_first->start();
    const double end1 = m_first->end();
    const double start2 = m_second->start();
    const double end2 = m_second->end();
    int direction = 0;
    const long status = relativeDirection(*m_first, *m_second, end1, start2, direction);
    if (status != GeoStatus::Success)
        return status;

    // Both curves offset towards the turn meet at the centre of the circle, and an
    // offset curve keeps its base curve's parameters: those of the touching points.
    double offset = direction * radius;
    GeoOffsetCurve offset1(m_first, offset, nullptr);
    GeoOffsetCurve offset2(m_second, offset, nullptr);
    GeoCurvePair centres(&offset1, &offset2, false);
    const double limit1 = end1 - (end1 - start1) * a;
    const double limit2 = start2 + (end2 - start2) * b;
    const auto accepted = [&](double s, double t) {
        return limit1 <= s && s <= end1 && start2 <= t && t <= limit2;
    };

    for (int trial = 0; trial < kFilletTries; ++trial) {
        double s = 0.0;
        double t = 0.0;
        bool found = centres.intersectSeed(end1, start2, s, t, kFilletTolerance) == GeoStatus::Success
            && accepted(s, t);
        if (!found)
            found = centres.intersectSeed(limit1, limit2, s, t, kFilletTolerance) == GeoStatus::Success
                && accepted(s, t);
        if (found) {
            u = s;
            v = t;
            radius = std::fabs(offset);
            return GeoStatus::Success;
        }
        offset /= 2.0;
        offset1.setOffset(offset);
        offset2.setOffset(offset);
    }
    return GeoStatus::NoFurtherResult;
}

// --- choosing the pair ---

long getCurvePair(GeoCurve* c1, GeoCurve* c2, bool canSwap, GeoCurvePair*& pair)
{
    pair = nullptr;
    if (!c1 || !c2)
        return GeoStatus::InvalidArgument;
    const int a = c1->type();
    const int b = c2->type();
    if (a > b && !canSwap) {
        pair = new (std::nothrow) GeoCurvePair(c1, c2, false);
        return pair ? GeoStatus::Success : GeoStatus::NoMemory;
    }
    const bool swapped = a > b;
    GeoCurve* first = swapped ? c2 : c1;
    GeoCurve* second = swapped ? c1 : c2;
    const int f = first->type();
    const int s = second->type();
    const auto straight = [](int kind) { return kind == GeoCurve::eLine || kind == GeoCurve::eSegment; };

    if (straight(f) && straight(s))
        pair = new (std::nothrow) GeoSegmentSegment(first, second, swapped);
    else if (f == GeoCurve::eComposite && s == GeoCurve::eComposite)
        pair = new (std::nothrow) GeoCurveCompositeCompositeCurve(first, second, swapped);
    else if (s == GeoCurve::eComposite)
        pair = new (std::nothrow) GeoCurveCompositeCurve(first, second, swapped);
    else
        pair = new (std::nothrow) GeoCurvePair(first, second, swapped);
    return pair ? GeoStatus::Success : GeoStatus::NoMemory;
}

// --- the public face ---

long intersect(GeoCurve* c1, GeoCurve* c2, GeoRealArray& params1, GeoRealArray& params2, double tolerance)
{
    GeoCurvePair* raw = nullptr;
    long status = getCurvePair(c1, c2, true, raw);
    if (status != GeoStatus::Success)
        return status;
    const std::unique_ptr<GeoCurvePair> pair(raw);
    status = pair->intersect(params1, params2, tolerance);
    if (status == GeoStatus::Success && c1->type() != GeoCurve::eSegment)
        status = addEndPointIntersections(c1, c2, params1, params2, tolerance);
    return status;
}

long intersect(GeoCurve* c1, GeoCurve* c2, double t1, double t2, double& u1, double& u2, double tolerance)
{
    if (!c1 || !c2)
        return GeoStatus::InvalidArgument;
    GeoCurvePair pair(c1, c2, false);
    return pair.intersectSeed(t1, t2, u1, u2, searchTolerance(tolerance));
}

long intersect(GeoCurve* c1, GeoCurve* c2, GeoPoint2D near, int spans, GeoRealArray& params1,
               GeoRealArray& params2, double tolerance)
{
    GeoCurvePair* raw = nullptr;
    const long status = getCurvePair(c1, c2, true, raw);
    if (status != GeoStatus::Success)
        return status;
    const std::unique_ptr<GeoCurvePair> pair(raw);
    return pair->intersect(params1, params2, near, spans, tolerance);
}

long areDuplicates(GeoCurve* c1, GeoCurve* c2, double tolerance, bool& duplicates)
{
    duplicates = false;
    GeoCurvePair* raw = nullptr;
    const long status = getCurvePair(c1, c2, true, raw);
    if (status != GeoStatus::Success)
        return status;
    const std::unique_ptr<GeoCurvePair> pair(raw);
    return pair->areDuplicates(tolerance, duplicates);
}

long relativeDirection(GeoCurve& c1, GeoCurve& c2, double t1, double t2, int& direction)
{
    direction = 0;
    GeoPoint2D point;
    GeoPoint2D D1;
    GeoPoint2D D2;
    long status = c1.evaluate(t1, point, D1);
    if (status == GeoStatus::Success)
        status = c2.evaluate(t2, point, D2);
    if (status != GeoStatus::Success)
        return status;

    const double cross = D1.crossProduct(D2);
    if (std::fabs(cross) > kTurnCrossTolerance) {
        direction = cross > 0.0 ? 1 : -1;
        return GeoStatus::Success;
    }
    // Parallel derivatives: the bend of the second curve decides, or, when it runs back,
    // which of the two bends the more to the left.
    GeoPoint2D T2;
    double k2 = 0.0;
    status = c2.evaluate(t2, point, T2, k2, nullptr, nullptr);
    if (status != GeoStatus::Success)
        return status;
    if (T2.dotProduct(D2) >= 0.0) {
        direction = k2 > 0.0 ? 1 : -1;
        return GeoStatus::Success;
    }
    GeoPoint2D T1;
    double k1 = 0.0;
    status = c1.evaluate(t1, point, T1, k1, nullptr, nullptr);
    if (status != GeoStatus::Success)
        return status;
    direction = k1 - k2 > 0.0 ? 1 : -1;
    return GeoStatus::Success;
}

} // namespace VynSystem
