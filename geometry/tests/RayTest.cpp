// Tests of CRay and of the segment's crossing count: evaluation and domain of the
// half-line, its walk, extents and moves, and inside tests by ray parity on random
// star polygons checked against Boost.Geometry.
#include "geometry/Ray.h"

#include "core/VynErrors.h"
#include "geometry/Array.h"
#include "geometry/GeoCache.h"
#include "geometry/GeoNumeric.h"
#include "geometry/GeoStatus.h"
#include "geometry/PtArray.h"
#include "geometry/Rectangle.h"
#include "geometry/Segment2D.h"
#include "geometry/Trnsform.h"

#include "support/PointChecks.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace VynSystem;
using TestSupport::expectPointNear;

namespace bg = boost::geometry;

namespace {

using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint>;
using BoostLine = bg::model::linestring<BoostPoint>;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Records what a walk hands out.
class RecordingCache : public GeoCache {
public:
    explicit RecordingCache(bool started) : m_started(started) {}
    using GeoCache::accept;
    long accept(const GeoPoint2D& point, double parameter) override
    {
        points.push_back(point);
        parameters.push_back(parameter);
        return pointAnswer;
    }
    long accept(const GeoPoint2D& origin, const GeoPoint2D& direction) override
    {
        rayOrigins.push_back(origin);
        rayDirections.push_back(direction);
        return GeoStatus::Success;
    }
    bool started() const override { return m_started; }

    std::vector<GeoPoint2D> points;
    std::vector<double> parameters;
    std::vector<GeoPoint2D> rayOrigins;
    std::vector<GeoPoint2D> rayDirections;
    long pointAnswer = GeoStatus::Success;

private:
    bool m_started;
};

// A perspective division: not affine.
class ProjectiveTransform : public GeoTransform {
public:
    long applyToPoint(GeoPoint2D p, GeoPoint2D& out) const override
    {
        out = GeoPoint2D(p.x() / (1.0 + p.x()), p.y() / (1.0 + p.x()));
        return GeoStatus::Success;
    }
};

// An affine in type whose affine() says otherwise.
class FalseAffine : public GeoAffine {
public:
    bool affine() const override { return false; }
};

// The path counter's contract over a closed polygon of segments: the first non-zero
// answer of an edge, else the summed crossings.
long countCrossings(const std::vector<GeoPoint2D>& polygon, CRay& ray, int& count)
{
    count = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        GeoSegment2D edge(polygon[i], polygon[(i + 1) % polygon.size()]);
        const long status = edge.updateIntercepts(&ray, count);
        if (status != GeoStatus::Success)
            return status;
    }
    return GeoStatus::Success;
}

double randomUnit()
{
    return static_cast<double>(geoRandom()) / kGeoRandomMax;
}

// A random direction drawn the way the inside tests draw theirs.
GeoPoint2D randomDirection()
{
    GeoPoint2D direction;
    do
        direction = GeoPoint2D(randomUnit() - 0.5, randomUnit() - 0.5);
    while (direction.module() < 1e-3);
    return direction;
}

// Inside by parity, casting a new ray after every undetermined count.
bool insideByRays(const std::vector<GeoPoint2D>& polygon, const GeoPoint2D& point)
{
    constexpr int kMaxAttempts = 20;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        CRay ray(point, randomDirection());
        int count = 0;
        const long status = countCrossings(polygon, ray, count);
        if (status == GeoStatus::Success)
            return count % 2 == 1;
        EXPECT_EQ(status, GeoStatus::NoFurtherResult);
    }
    ADD_FAILURE() << "no ray gave a clean count from " << point.toString();
    return false;
}

// Jittered angles keep every gap below half a turn (from 4 vertices up), so the
// polygon is star-shaped around its centre and therefore simple.
std::vector<GeoPoint2D> randomStarPolygon(int vertices, const GeoPoint2D& centre)
{
    std::vector<GeoPoint2D> polygon;
    for (int i = 0; i < vertices; ++i) {
        const double angle = 2.0 * M_PI * (i + 0.8 * randomUnit()) / vertices;
        const double radius = 0.2 + 0.8 * randomUnit();
        polygon.emplace_back(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
    }
    return polygon;
}

BoostPolygon toBoost(const std::vector<GeoPoint2D>& polygon)
{
    BoostPolygon result;
    for (const GeoPoint2D& p : polygon)
        bg::append(result.outer(), BoostPoint(p.x(), p.y()));
    bg::correct(result);
    return result;
}

} // namespace

TEST(RayTest, EvaluationFollowsTheHalfLineAndRefusesInfiniteParameters)
{
    const CRay ray(GeoPoint2D(1, 1), GeoPoint2D(1, 0));
    struct Case {
        double t;
        long status;
        double x, y;
    };
    // Negative parameters are evaluated: only the domain test refuses them.
    const Case cases[] = {
        {3.0, GeoStatus::Success, 4.0, 1.0},
        {-2.0, GeoStatus::Success, -1.0, 1.0},
        {0.0, GeoStatus::Success, 1.0, 1.0},
        {kGeoInfinity, GeoStatus::InvalidArgument, 0, 0},
        {-kGeoInfinity, GeoStatus::InvalidArgument, 0, 0},
        {std::numeric_limits<double>::infinity(), GeoStatus::InvalidArgument, 0, 0},
        {kNaN, GeoStatus::InvalidArgument, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const GeoPoint2D untouched(-7, -7);
        GeoPoint2D point = untouched, derivative = untouched, single = untouched;
        double curvature = 9.0;
        EXPECT_EQ(ray.evaluate(c.t, point, derivative), c.status);
        EXPECT_EQ(ray.evaluate(c.t, single), c.status);
        GeoPoint2D withCurvature = untouched;
        EXPECT_EQ(ray.evaluate(c.t, withCurvature, derivative, curvature), c.status);
        GeoPoint2D derivatives[4] = {untouched, untouched, untouched, untouched};
        EXPECT_EQ(ray.evaluate(c.t, 3, derivatives), c.status);
        if (c.status != GeoStatus::Success) {
            expectPointNear(point, -7, -7, 1e-12);
            expectPointNear(single, -7, -7, 1e-12);
            expectPointNear(derivatives[0], -7, -7, 1e-12);
            EXPECT_EQ(curvature, 9.0);
            continue;
        }
        expectPointNear(point, c.x, c.y, 1e-12);
        expectPointNear(single, c.x, c.y, 1e-12);
        expectPointNear(withCurvature, c.x, c.y, 1e-12);
        expectPointNear(derivative, 1, 0, 1e-12);
        EXPECT_EQ(curvature, 0.0);
        expectPointNear(derivatives[0], c.x, c.y, 1e-12);
        expectPointNear(derivatives[1], 1, 0, 1e-12);
        expectPointNear(derivatives[2], 0, 0, 1e-12);
        expectPointNear(derivatives[3], 0, 0, 1e-12);
        EXPECT_EQ(derivatives[3].id(), kGeoUnsetId);
    }
    GeoPoint2D out;
    EXPECT_EQ(ray.evaluate(1.0, -1, &out), GeoStatus::InvalidArgument);
    EXPECT_EQ(ray.evaluate(1.0, 1, nullptr), GeoStatus::InvalidArgument);
}

TEST(RayTest, DomainRunsFromZeroToTheLargestDouble)
{
    const CRay ray(GeoPoint2D(0, 0), GeoPoint2D(0, 1));
    EXPECT_EQ(ray.start(), 0.0);
    EXPECT_EQ(ray.end(), kGeoInfinity);
    EXPECT_EQ(ray.End(), kGeoInfinity);
    // Intersection code treats a ray with the straight-line algorithms.
    EXPECT_EQ(ray.type(), GeoCurve::eSegment);
    EXPECT_EQ(ray.Type(), GeoCurve::eRay);

    struct Case {
        double t;
        bool own;       // PullIntoDomain, which never moves t
        bool interface; // the curve interface's snapping test
        double snapped;
    };
    const Case cases[] = {
        {0.0, true, true, 0.0},       {1e300, true, true, 1e300},   {-1e-12, false, true, 0.0},
        {-4e-6, false, true, 0.0},    {-6e-6, false, false, -6e-6}, {4e-6, true, true, 0.0},
        {kNaN, false, false, kNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        double own = c.t;
        EXPECT_EQ(ray.PullIntoDomain(own), c.own);
        EXPECT_TRUE(own == c.t || (std::isnan(own) && std::isnan(c.t)));
        double viaInterface = c.t;
        EXPECT_EQ(ray.pullIntoDomain(viaInterface), c.interface);
        if (c.interface) {
            EXPECT_EQ(viaInterface, c.snapped);
        }
    }
}

TEST(RayTest, OperationsWithoutMeaningForAHalfLineRefuse)
{
    CRay ray(GeoPoint2D(1, 2), GeoPoint2D(3, 4));
    double value = 5.0;
    GeoPoint2D point(-7, -7), start(-7, -7), end(-7, -7);
    int count = 0;
    GeoPointArray points;
    GeoRealArray reals;
    EXPECT_EQ(ray.Length(value), GeoStatus::NotProvided);
    EXPECT_EQ(ray.UpdateAreaIntegral(value, nullptr), GeoStatus::NotProvided);
    EXPECT_EQ(value, 5.0);
    EXPECT_EQ(ray.Reverse(), GeoStatus::NotProvided);
    EXPECT_EQ(ray.GetPolylineEdges(nullptr, nullptr, count), GeoStatus::NotProvided);
    EXPECT_EQ(ray.InitiatePath(nullptr), GeoStatus::NotProvided);
    EXPECT_EQ(ray.Persist(nullptr), GeoStatus::NotProvided);
    EXPECT_EQ(ray.GetPointsWithEqualInterval(3, points, reals), GeoStatus::NotProvided);
    EXPECT_EQ(ray.GetPointsWithEqualArcLength(3, points, reals), GeoStatus::NotProvided);
    EXPECT_EQ(ray.GetEndPoint(point), GeoStatus::NoFurtherResult);
    expectPointNear(point, -7, -7, 1e-12);
    EXPECT_EQ(ray.GetEnds(start, end), GeoStatus::NoFurtherResult);
    expectPointNear(start, 1, 2, 1e-12);
    expectPointNear(end, -7, -7, 1e-12);
    EXPECT_FALSE(ray.Degenerate());
    EXPECT_FALSE(ray.IsDegenerated());
    EXPECT_FALSE(ray.CoalescedWith(&ray));
    expectPointNear(ray.origin(), 1, 2, 1e-12);
    expectPointNear(ray.Direction(), 3, 4, 1e-12);
}

TEST(RayTest, SettersAndCopiesChangeOnlyTheirPart)
{
    CRay ray(GeoPoint2D(1, 2), GeoPoint2D(3, 4));
    std::unique_ptr<CRay> clone(ray.Clone());

    EXPECT_EQ(ray.Move(GeoPoint2D(10, 20)), GeoStatus::Success);
    expectPointNear(ray.origin(), 11, 22, 1e-12);
    expectPointNear(ray.Direction(), 3, 4, 1e-12);

    // (5, 6) - (11, 22): the ray passes through (5, 6) at t = 1.
    EXPECT_EQ(ray.SetEndPoint(GeoPoint2D(5, 6)), GeoStatus::Success);
    expectPointNear(ray.Direction(), -6, -16, 1e-12);
    GeoPoint2D atOne;
    ASSERT_EQ(ray.evaluate(1.0, atOne), GeoStatus::Success);
    expectPointNear(atOne, 5, 6, 1e-12);

    ray.SetDirection(GeoPoint2D(0, -1));
    expectPointNear(ray.Velocity(), 0, -1, 1e-12);
    expectPointNear(ray.origin(), 11, 22, 1e-12);

    expectPointNear(clone->origin(), 1, 2, 1e-12);
    expectPointNear(clone->Direction(), 3, 4, 1e-12);
    CRay assigned;
    expectPointNear(assigned.origin(), 0, 0, 1e-12);
    expectPointNear(assigned.Direction(), 0, 0, 1e-12);
    assigned = ray;
    expectPointNear(assigned.origin(), 11, 22, 1e-12);
    expectPointNear(assigned.Direction(), 0, -1, 1e-12);
}

TEST(RayTest, ExtentsReachTheLargestDoubleAndWireframeOneUnit)
{
    CRay ray(GeoPoint2D(1, 2), GeoPoint2D(1, 0));
    GeoRectangle extents;
    EXPECT_EQ(ray.UpdateExtents(true, false, extents, nullptr), GeoStatus::Success);
    EXPECT_EQ(extents.left(), 1.0);
    EXPECT_EQ(extents.right(), kGeoInfinity);
    EXPECT_EQ(extents.bottom(), 2.0);
    EXPECT_EQ(extents.top(), 2.0);

    // A component above 1 would overflow: the side stops at the largest double.
    CRay steep(GeoPoint2D(0, 0), GeoPoint2D(0, -2));
    GeoRectangle overflow;
    steep.UpdateExtents(false, false, overflow, nullptr);
    EXPECT_EQ(overflow, GeoRectangle(0, 0, -kGeoInfinity, 0));

    // Through (x, y) -> (-y + 10, x + 20): origin (8, 21), direction (0, 1); the box
    // already held (0, 0), and skipping the origin leaves it out.
    GeoAffine turn(0, -1, 1, 0, 10, 20);
    GeoRectangle mapped(GeoPoint2D(0, 0));
    ray.UpdateExtents(false, false, mapped, &turn);
    EXPECT_EQ(mapped, GeoRectangle(0, 8, 0, kGeoInfinity));
    GeoRectangle skipped(GeoPoint2D(0, 0));
    ray.UpdateExtents(false, true, skipped, &turn);
    EXPECT_EQ(skipped, GeoRectangle(0, 8, 0, kGeoInfinity));
    GeoRectangle farOnly;
    ray.UpdateExtents(false, true, farOnly, &turn);
    EXPECT_EQ(farOnly, GeoRectangle(8, 8, kGeoInfinity, kGeoInfinity));

    GeoRectangle wireframe;
    EXPECT_EQ(ray.Wireframe(false, wireframe, nullptr), GeoStatus::Success);
    EXPECT_EQ(wireframe, GeoRectangle(1, 2, 2, 2));

    // Skipping the origin leaves only the far point; the affine maps it: (2, 2) -> (2 + 10, 2).
    GeoAffine shift(1, 0, 0, 1, 10, 0);
    GeoRectangle unitOnly;
    ray.Wireframe(true, unitOnly, &shift);
    EXPECT_EQ(unitOnly, GeoRectangle(GeoPoint2D(12, 2)));
}

TEST(RayTest, TransformMapsOriginAsPointAndDirectionAsVector)
{
    CRay ray(GeoPoint2D(1, 2), GeoPoint2D(3, 4));
    // A quarter turn, then a shift by (10, 20): (x, y) -> (-y + 10, x + 20).
    GeoAffine turn(0, -1, 1, 0, 10, 20);
    EXPECT_EQ(ray.Transform(turn), GeoStatus::Success);
    expectPointNear(ray.origin(), 8, 21, 1e-12);
    expectPointNear(ray.Direction(), -4, 3, 1e-12);

    ProjectiveTransform projective;
    EXPECT_EQ(ray.Transform(projective), GeoStatus::NotProvided);
    expectPointNear(ray.origin(), 8, 21, 1e-12);
    expectPointNear(ray.Direction(), -4, 3, 1e-12);
}

TEST(RayTest, LinearizeHandsTheCacheTheOriginThenTheHalfLine)
{
    const CRay ray(GeoPoint2D(1, 2), GeoPoint2D(3, 4));
    GeoAffine turn(0, -1, 1, 0, 10, 20);
    struct Case {
        bool started;
        GeoAffine* affine;
        double ox, oy, dx, dy;
    };
    const Case cases[] = {
        {false, nullptr, 1, 2, 3, 4},
        {true, nullptr, 1, 2, 3, 4},
        {false, &turn, 8, 21, -4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.started);
        RecordingCache cache(c.started);
        EXPECT_EQ(ray.Linearize(0.1, c.affine, cache), GeoStatus::Success);
        ASSERT_EQ(cache.points.size(), c.started ? 0u : 1u);
        if (!c.started) {
            expectPointNear(cache.points[0], c.ox, c.oy, 1e-12);
            EXPECT_EQ(cache.parameters[0], 0.0);
        }
        ASSERT_EQ(cache.rayOrigins.size(), 1u);
        expectPointNear(cache.rayOrigins[0], c.ox, c.oy, 1e-12);
        expectPointNear(cache.rayDirections[0], c.dx, c.dy, 1e-12);
    }

    // A refused origin ends the walk with the cache's answer.
    RecordingCache refusing(false);
    refusing.pointAnswer = GeoStatus::NoFurtherResult;
    EXPECT_EQ(ray.Linearize(0.1, nullptr, refusing), GeoStatus::NoFurtherResult);
    EXPECT_TRUE(refusing.rayOrigins.empty());

    FalseAffine notAffine;
    RecordingCache untouched(false);
    EXPECT_THROW(ray.Linearize(0.1, &notAffine, untouched), AssertionError);
    EXPECT_TRUE(untouched.points.empty());
    EXPECT_TRUE(untouched.rayOrigins.empty());
}

TEST(RayTest, CurveInterfaceWalkIsTheHalfLineOrABoundedPiece)
{
    const CRay ray(GeoPoint2D(1, 2), GeoPoint2D(3, 4));
    RecordingCache whole(false);
    EXPECT_EQ(ray.linearize(0.01, nullptr, whole), GeoStatus::Success);
    ASSERT_EQ(whole.rayOrigins.size(), 1u);
    expectPointNear(whole.rayDirections[0], 3, 4, 1e-12);

    // The piece [0, 2] is walked as a straight chord from (1, 2) to (7, 10).
    RecordingCache piece(false);
    EXPECT_EQ(ray.linearizePart(0.0, 2.0, 0.01, nullptr, piece), GeoStatus::Success);
    EXPECT_TRUE(piece.rayOrigins.empty());
    ASSERT_GE(piece.points.size(), 2u);
    expectPointNear(piece.points.front(), 1, 2, 1e-9);
    expectPointNear(piece.points.back(), 7, 10, 1e-9);
    EXPECT_NEAR(piece.parameters.back(), 2.0, 1e-9);
}

TEST(RayTest, ReplaceWithRestrictionMovesTheOriginOrRefusesABoundedPiece)
{
    CRay ray(GeoPoint2D(0, 0), GeoPoint2D(1, 1));
    GeoCurve* out = &ray;
    EXPECT_EQ(ray.ReplaceWithRestriction(2.0, kGeoInfinity, out), GeoStatus::Success);
    EXPECT_EQ(out, &ray);
    expectPointNear(ray.origin(), 2, 2, 1e-12);
    expectPointNear(ray.Direction(), 1, 1, 1e-12);

    struct Case {
        double from, to;
        long status;
    };
    const Case refused[] = {
        {0.0, 5.0, GeoStatus::NotProvided},
        // A start off the line would move the origin to (0, 0).
        {kGeoInfinity, kGeoInfinity, GeoStatus::InvalidArgument},
        {kNaN, kGeoInfinity, GeoStatus::InvalidArgument},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.from);
        out = &ray;
        EXPECT_EQ(ray.ReplaceWithRestriction(c.from, c.to, out), c.status);
        EXPECT_EQ(out, nullptr);
        expectPointNear(ray.origin(), 2, 2, 1e-12);
        expectPointNear(ray.Direction(), 1, 1, 1e-12);
    }
}

TEST(RayTest, ExtensionReachesOnlyPointsBehindTheOrigin)
{
    struct Case {
        double px, py;
        bool behind;
        double footX, footY;
    };
    // Ray from (1, 1) along (2, 0): the foot of (x, y) is (x, 1).
    const Case cases[] = {
        {-3, 5, true, -3, 1},
        {0, 1, true, 0, 1},
        {4, -2, false, 0, 0},
        {1, 7, false, 0, 0}, // foot on the origin itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.px);
        const GeoPoint2D target(c.px, c.py);
        CRay ray(GeoPoint2D(1, 1), GeoPoint2D(2, 0));
        GeoAffine identity;
        std::unique_ptr<GeoSegment2D> extension(ray.GetExtensionCurve(target, identity));
        bool extended = false;
        EXPECT_EQ(ray.ExtendTo(target, extended), c.behind);
        EXPECT_EQ(extended, c.behind);
        EXPECT_EQ(extension != nullptr, c.behind);
        expectPointNear(ray.Direction(), 2, 0, 1e-12);
        if (!c.behind) {
            expectPointNear(ray.origin(), 1, 1, 1e-12);
            continue;
        }
        expectPointNear(ray.origin(), c.footX, c.footY, 1e-12);
        expectPointNear(extension->p1(), c.footX, c.footY, 1e-12);
        expectPointNear(extension->p2(), 1, 1, 1e-12);
    }

    CRay ray(GeoPoint2D(1, 1), GeoPoint2D(2, 0));
    GeoAffine shift(1, 0, 0, 1, 0, 10);
    std::unique_ptr<GeoSegment2D> shifted(ray.GetExtensionCurve(GeoPoint2D(-3, 0), shift));
    ASSERT_NE(shifted, nullptr);
    expectPointNear(shifted->p1(), -3, 11, 1e-12);
    expectPointNear(shifted->p2(), 1, 11, 1e-12);
    ProjectiveTransform projective;
    EXPECT_EQ(ray.GetExtensionCurve(GeoPoint2D(-3, 0), projective), nullptr);

    // A direction too short to project onto extends nothing.
    CRay stub(GeoPoint2D(1, 1), GeoPoint2D(1e-6, 0));
    bool extended = false;
    EXPECT_FALSE(stub.ExtendTo(GeoPoint2D(-3, 1), extended));
    EXPECT_FALSE(extended);
}

TEST(RayTest, SegmentCountsCrossingsAndLeavesEndsAndParallelsUndetermined)
{
    // The segment (0, 0)-(2, 0); vertical rays meet its line at x, s = x / 2.
    const GeoSegment2D segment(GeoPoint2D(0, 0), GeoPoint2D(2, 0));
    struct Case {
        const char* what;
        double ox, oy, dx, dy;
        long status;
        int added;
    };
    const Case cases[] = {
        {"crossing from below", 1, -1, 0, 1, GeoStatus::Success, 1},
        {"crossing from above, slanted", 0.5, 3, 0.25, -1, GeoStatus::Success, 1},
        {"pointing away", 1, 1, 0, 1, GeoStatus::Success, 0},
        {"passing beyond the end", 3, -1, 0, 1, GeoStatus::Success, 0},
        {"origin on the segment", 1, 0, 0, 1, GeoStatus::Success, 1},
        // Behind the origin nothing counts, however close: t = -4e-6, and t = -1e-6 for
        // a long direction with the segment 1e-3 behind the probe.
        {"origin just past", 1, 4e-6, 0, 1, GeoStatus::Success, 0},
        {"origin past, long direction", 1, 1e-3, 0, 1000, GeoStatus::Success, 0},
        {"origin just before", 1, -4e-6, 0, 1, GeoStatus::Success, 1},
        {"through the start point", 0, -1, 0, 1, GeoStatus::NoFurtherResult, 0},
        {"through the end point", 2, -1, 0, 1, GeoStatus::NoFurtherResult, 0},
        // s = 1 + 2e-6 snaps onto the end; s = 1 + 1e-5 misses; s = 1 - 1e-5 counts.
        {"beside the end, within the snap", 2 + 4e-6, -1, 0, 1, GeoStatus::NoFurtherResult, 0},
        {"beside the end, beyond the snap", 2 + 2e-5, -1, 0, 1, GeoStatus::Success, 0},
        {"just inside the end", 2 - 2e-5, -1, 0, 1, GeoStatus::Success, 1},
        {"along the segment", -1, 0, 1, 0, GeoStatus::NoFurtherResult, 0},
        {"parallel far away", -1, 5, -1, 0, GeoStatus::NoFurtherResult, 0},
        // e × v = 2 * 4e-10 is below the pivot.
        {"nearly parallel", 1, -1, 1, 4e-10, GeoStatus::NoFurtherResult, 0},
        {"null direction", 1, -1, 0, 0, GeoStatus::NoFurtherResult, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRay ray(GeoPoint2D(c.ox, c.oy), GeoPoint2D(c.dx, c.dy));
        GeoSegment2D copy = segment;
        int count = 5;
        EXPECT_EQ(copy.updateIntercepts(&ray, count), c.status);
        EXPECT_EQ(count, 5 + c.added);
    }
    int count = 5;
    GeoSegment2D copy = segment;
    EXPECT_EQ(copy.updateIntercepts(nullptr, count), GeoStatus::InvalidArgument);
    EXPECT_EQ(count, 5);
}

TEST(RayTest, PolygonRaysThroughVerticesAlongEdgesOrGrazingAreUndetermined)
{
    // The square (0, 0)-(4, 4).
    const std::vector<GeoPoint2D> square = {GeoPoint2D(0, 0), GeoPoint2D(4, 0), GeoPoint2D(4, 4), GeoPoint2D(0, 4)};
    struct Case {
        const char* what;
        double ox, oy, dx, dy;
        long status;
        int crossings;
    };
    const Case cases[] = {
        {"through a vertex from inside", 2, 2, 1, 1, GeoStatus::NoFurtherResult, 0},
        {"through two vertices from outside", -1, -1, 1, 1, GeoStatus::NoFurtherResult, 0},
        {"along an edge", -1, 0, 1, 0, GeoStatus::NoFurtherResult, 0},
        {"grazing a corner from outside", -1, 3, 1, 1, GeoStatus::NoFurtherResult, 0},
        {"grazing a corner within the snap", -1, 3 - 1e-7, 1, 1, GeoStatus::NoFurtherResult, 0},
        {"missing the corner clearly", -1, 3 - 1e-2, 1, 1, GeoStatus::Success, 2},
        {"leaving from inside", 1, 2, 1, 0.3, GeoStatus::Success, 1},
        {"crossing twice from outside", -1, 1, 1, 0.25, GeoStatus::Success, 2},
        {"missing entirely", 5, 5, 1, 0.3, GeoStatus::Success, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRay ray(GeoPoint2D(c.ox, c.oy), GeoPoint2D(c.dx, c.dy));
        int count = 0;
        EXPECT_EQ(countCrossings(square, ray, count), c.status);
        if (c.status == GeoStatus::Success) {
            EXPECT_EQ(count, c.crossings);
        }
    }
}

TEST(RayTest, UnitRayFromTheCentreCrossesALargeSquareOnce)
{
    const std::vector<GeoPoint2D> square = {GeoPoint2D(-500, -500), GeoPoint2D(500, -500), GeoPoint2D(500, 500),
                                            GeoPoint2D(-500, 500)};
    geoSeedRandom(7);
    for (int i = 0; i < 500; ++i) {
        GeoPoint2D direction = randomDirection();
        direction.normalize();
        SCOPED_TRACE(direction.toString());
        // Away from the corners (|x| = |y|) and the axes (parallel edges).
        const double ratio = std::fabs(direction.x()) / std::fabs(direction.y());
        if (std::fabs(ratio - 1.0) < 1e-6 || ratio < 1e-6 || ratio > 1e6)
            continue;
        CRay ray(GeoPoint2D(0, 0), direction);
        int count = 0;
        ASSERT_EQ(countCrossings(square, ray, count), GeoStatus::Success);
        EXPECT_EQ(count, 1);
    }
}

TEST(RayTest, ParityOfCrossingsAgreesWithBoostOnRandomStarPolygons)
{
    constexpr int kPolygons = 40;
    constexpr int kPointsPerPolygon = 300;
    constexpr double kBoundarySkip = 1e-6;
    constexpr double kNearEdge = 3e-6;
    geoSeedRandom(2024);
    int tested = 0;
    int inside = 0;
    for (int p = 0; p < kPolygons; ++p) {
        const int vertices = 4 + geoRandom() % 40;
        const std::vector<GeoPoint2D> polygon = randomStarPolygon(vertices, GeoPoint2D(3, -2));
        const BoostPolygon reference = toBoost(polygon);
        BoostLine boundary(reference.outer().begin(), reference.outer().end());
        std::string why;
        ASSERT_TRUE(bg::is_valid(reference, why)) << why << bg::wkt(reference);
        // Random points in the box, and points just beyond the skip on both sides of
        // every edge, where a tolerance along the ray would flip the answer.
        std::vector<GeoPoint2D> probes;
        for (int k = 0; k < kPointsPerPolygon; ++k)
            probes.emplace_back(3 - 1.1 + 2.2 * randomUnit(), -2 - 1.1 + 2.2 * randomUnit());
        for (size_t i = 0; i < polygon.size(); ++i) {
            const GeoPoint2D& a = polygon[i];
            const GeoPoint2D& b = polygon[(i + 1) % polygon.size()];
            const GeoPoint2D offset = kNearEdge * (b - a).getPerpendicularVector().normalized();
            probes.push_back(a.midpoint(b) + offset);
            probes.push_back(a.midpoint(b) - offset);
        }
        for (const GeoPoint2D& probe : probes) {
            const BoostPoint point(probe.x(), probe.y());
            if (bg::distance(point, boundary) <= kBoundarySkip)
                continue;
            SCOPED_TRACE(probe.toString());
            const bool expected = bg::within(point, reference);
            EXPECT_EQ(insideByRays(polygon, probe), expected);
            ++tested;
            inside += expected ? 1 : 0;
        }
    }
    // The run must have exercised both answers.
    EXPECT_GT(tested, kPolygons * kPointsPerPolygon / 2);
    EXPECT_GT(inside, tested / 10);
    EXPECT_LT(inside, tested - tested / 10);
}
