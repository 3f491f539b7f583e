// Tests of regions: inside tests against Boost.Geometry on many points (also with other
// users of the kernel's random numbers in between), hit tests, nearest points, copies,
// and the distance and proximity of two regions on hand-made squares.
#include "geometry/Region.h"

#include "geometry/GeoNumeric.h"
#include "geometry/GeoStatus.h"
#include "geometry/Path.h"
#include "geometry/Segment2D.h"
#include "geometry/Trnsform.h"

#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace VynSystem;

namespace {

constexpr double kPi = 3.141592653589793;

using Ring = std::vector<GeoPoint2D>;

Ring square(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

std::unique_ptr<GeoPath> closedPath(const Ring& ring)
{
    auto path = std::make_unique<GeoPath>();
    for (size_t i = 0; i < ring.size(); ++i)
        EXPECT_EQ(path->add(new GeoSegment2D(ring[i], ring[(i + 1) % ring.size()]), true), GeoStatus::Success);
    EXPECT_EQ(path->wrapUp(), GeoStatus::Success);
    EXPECT_TRUE(path->closed());
    return path;
}

void addRing(CRegion& region, const Ring& ring, bool fillable = true)
{
    std::unique_ptr<GeoPath> path = closedPath(ring);
    path->setFillable(fillable);
    ASSERT_EQ(region.add(path.get()), GeoStatus::Success);
    path.release();
}

std::unique_ptr<CRegion> squareRegion(double x0, double y0, double x1, double y1, bool fillable = true)
{
    auto region = std::make_unique<CRegion>();
    addRing(*region, square(x0, y0, x1, y1), fillable);
    return region;
}

// ---------------------------------------------------------------- inside tests

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint, false>;

void appendRing(bg::model::ring<BgPoint, false>& out, const Ring& ring)
{
    for (const GeoPoint2D& p : ring)
        out.push_back(BgPoint(p.x(), p.y()));
    out.push_back(BgPoint(ring.front().x(), ring.front().y()));
}

// A star about centre, anticlockwise, its spikes between inner and outer times size.
Ring star(std::mt19937& random, const GeoPoint2D& centre, double size, int vertices, double inner)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Ring ring;
    for (int k = 0; k < vertices; ++k) {
        const double angle = (k + 0.6 * (unit(random) - 0.5)) * 2.0 * kPi / vertices;
        const double radius = size * (k % 2 == 0 ? 1.0 - 0.2 * unit(random) : inner + 0.2 * unit(random));
        ring.emplace_back(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
    }
    return ring;
}

double distanceToRing(const GeoPoint2D& p, const Ring& ring)
{
    double best = kGeoInfinity;
    for (size_t i = 0; i < ring.size(); ++i) {
        const GeoPoint2D& a = ring[i];
        const GeoPoint2D& b = ring[(i + 1) % ring.size()];
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const double s = std::clamp(((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        best = std::min(best, std::hypot(p.x() - a.x() - s * dx, p.y() - a.y() - s * dy));
    }
    return best;
}

// A star with a star-shaped hole and a second, separate star: 10^5 random points of their
// box are tested, skipping those within 1e-6 of a boundary. The answers are Boost's, and
// they stay Boost's when other code draws from the kernel's generator between the tests.
TEST(RegionTest, InsideTestsAgreeWithBoostGeometry)
{
    constexpr int kPoints = 100000;
    constexpr double kBoundaryGap = 1e-6;
    std::mt19937 random(77);
    const Ring outline = star(random, GeoPoint2D(0, 0), 10.0, 16, 0.55);
    const Ring hole = star(random, GeoPoint2D(0.3, -0.2), 4.0, 10, 0.4);
    const Ring other = star(random, GeoPoint2D(14, 9), 3.0, 8, 0.3);
    std::vector<Ring> holeRing = {hole};
    std::reverse(holeRing[0].begin(), holeRing[0].end());

    CRegion region;
    addRing(region, outline);
    addRing(region, holeRing[0]);
    addRing(region, other);
    // Lines and hidden outlines do not bound anything.
    addRing(region, square(-20, -20, 20, 20), false);
    {
        std::unique_ptr<GeoPath> hidden = closedPath(square(-1, -1, 1, 1));
        hidden->setHidden(true);
        ASSERT_EQ(region.add(hidden.get()), GeoStatus::Success);
        hidden.release();
    }

    BgPolygon withHole;
    appendRing(withHole.outer(), outline);
    withHole.inners().resize(1);
    appendRing(withHole.inners()[0], holeRing[0]);
    BgPolygon separate;
    appendRing(separate.outer(), other);
    ASSERT_TRUE(bg::is_valid(withHole));

    std::uniform_real_distribution<double> x(-11.0, 18.0);
    std::uniform_real_distribution<double> y(-11.0, 13.0);
    std::uniform_int_distribution<int> otherDraws(0, 3);
    int tested = 0;
    int inside = 0;
    for (int i = 0; i < kPoints; ++i) {
        const GeoPoint2D p(x(random), y(random));
        if (std::min({distanceToRing(p, outline), distanceToRing(p, hole), distanceToRing(p, other)}) < kBoundaryGap)
            continue;
        const BgPoint q(p.x(), p.y());
        const bool expected = bg::within(q, withHole) || bg::within(q, separate);
        // Every other point, unrelated draws from the generator come first.
        if (i % 2 == 1)
            for (int k = otherDraws(random); k > 0; --k)
                geoRandom();
        bool found = !expected;
        ASSERT_EQ(region.TestIfContained(p, 5, found), GeoStatus::Success) << p.x() << ", " << p.y();
        ASSERT_EQ(found, expected) << p.x() << ", " << p.y();
        ++tested;
        inside += expected ? 1 : 0;
    }
    // Both answers were exercised on many points.
    EXPECT_GT(tested, kPoints * 99 / 100);
    EXPECT_GT(inside, kPoints / 10);
    EXPECT_LT(inside, tested - kPoints / 10);
}

// ---------------------------------------------------------------- hit tests

TEST(RegionTest, HitTestTellsInsideBoundaryAndOutside)
{
    auto region = squareRegion(0, 0, 1, 1);
    struct Case {
        GeoPoint2D p;
        double tolerance;
        int where;
    };
    const Case cases[] = {
        {{0.5, 0.5}, 0.0, 2},
        // 5e-7 outside: within the least reach of 1e-6.
        {{1.0000005, 0.5}, 0.0, 1},
        {{1.0000005, 0.5}, 1e-9, 1},
        {{1.2, 0.5}, 0.1, 0},
        {{1.2, 0.5}, 0.25, 1},
        // Inside wins over on the boundary.
        {{0.9, 0.5}, 0.2, 2},
        {{3, 3}, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x() << ", " << c.p.y() << " tol " << c.tolerance);
        int where = -1;
        EXPECT_EQ(region->HitTest(c.p, c.tolerance, where), GeoStatus::Success);
        EXPECT_EQ(where, c.where);
    }
}

TEST(RegionTest, QuickHitTestUsesAtLeastTheLeastReach)
{
    auto region = squareRegion(0, 0, 1, 1);
    struct Case {
        GeoPoint2D p;
        double tolerance;
        bool boundaryOnly;
        bool hit;
    };
    const Case cases[] = {
        {{1.0000005, 0.5}, 0.0, false, true},
        {{1.0000005, 0.5}, 0.0, true, true},
        {{1.00001, 0.5}, 0.0, false, false},
        {{0.5, 0.5}, 0.0, false, true},
        {{0.5, 0.5}, 0.0, true, false},
        {{1.2, 0.5}, 0.25, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x() << ", " << c.p.y() << " boundary only " << c.boundaryOnly);
        EXPECT_EQ(region->QuickHitTest(c.p, c.tolerance, c.boundaryOnly), c.hit);
    }
}

TEST(RegionTest, NearestPointReportsTheClosestPathAndCurve)
{
    CRegion region;
    addRing(region, square(0, 0, 1, 1));
    addRing(region, square(3, 0, 4, 1));
    GeoPoint2D nearest;
    double distance = 0.0;
    GeoCurve* curve = nullptr;
    double t = -1.0;
    int pathIndex = -1;
    int curveIndex = -1;
    // (2.8, 0.25) is 0.2 from the left edge (3,1)-(3,0) of the second square, its fourth curve.
    ASSERT_EQ(region.NearestPoint(false, GeoPoint2D(2.8, 0.25), nearest, &distance, &curve, &t, &pathIndex,
                                  &curveIndex),
              GeoStatus::Success);
    EXPECT_NEAR(nearest.x(), 3.0, 1e-12);
    EXPECT_NEAR(nearest.y(), 0.25, 1e-12);
    EXPECT_NEAR(distance, 0.2, 1e-12);
    EXPECT_EQ(pathIndex, 1);
    EXPECT_EQ(curveIndex, 3);
    EXPECT_EQ(curve, region.Path(1)->curve(3));
    EXPECT_NEAR(t, 0.75, 1e-12);

    // Nothing snappable: 14 and the outputs untouched.
    for (int i = 0; i < region.size(); ++i)
        region.Path(i)->setSnappable(false);
    distance = -5.0;
    EXPECT_EQ(region.NearestPoint(true, GeoPoint2D(2.8, 0.25), nearest, &distance, &curve, nullptr, nullptr, nullptr),
              GeoStatus::NoFurtherResult);
    EXPECT_EQ(distance, -5.0);
    EXPECT_EQ(curve, nullptr);
}

// ---------------------------------------------------------------- copies and measures

// A segment that cannot be copied.
class UncopyableSegment : public GeoSegment2D {
public:
    using GeoSegment2D::GeoSegment2D;
    GeoCurve* clone() const override { return nullptr; }
};

TEST(RegionTest, CopyStopsAtThePathThatCannotBeCopied)
{
    CRegion source;
    addRing(source, square(0, 0, 1, 1));
    auto broken = std::make_unique<GeoPath>();
    ASSERT_EQ(broken->add(new UncopyableSegment(GeoPoint2D(0, 0), GeoPoint2D(1, 0)), true), GeoStatus::Success);
    ASSERT_EQ(source.add(broken.release()), GeoStatus::Success);
    addRing(source, square(3, 0, 4, 1));

    long status = -7;
    CRegion copy(source, status);
    EXPECT_EQ(status, GeoStatus::NoMemory);
    ASSERT_EQ(copy.size(), 1);
    EXPECT_NE(copy.Path(0), source.Path(0));
    EXPECT_EQ(copy.Path(0)->size(), 4);

    source.deleteObject(1);
    source.remove(1);
    CRegion whole(source, status);
    EXPECT_EQ(status, GeoStatus::Success);
    EXPECT_EQ(whole.size(), 2);
    EXPECT_EQ(whole.Complexity(), 8);
}

TEST(RegionTest, MeasuresAndTransformsFollowThePaths)
{
    CRegion region;
    addRing(region, square(0, 0, 1, 1));
    addRing(region, square(0, 0, 2, 3));
    region.Path(1)->setHidden(true);
    double length = 0.0;
    ASSERT_EQ(region.Length(length), GeoStatus::Success);
    EXPECT_NEAR(length, 4.0 + 10.0, 1e-12);

    // The hidden path adds nothing to the extent.
    GeoRectangle box;
    ASSERT_EQ(region.UpdateExtents(true, box, nullptr), GeoStatus::Success);
    EXPECT_NEAR(box.right(), 1.0, 1e-12);
    EXPECT_NEAR(box.top(), 1.0, 1e-12);

    // Moved by 5 along x, then doubled.
    GeoAffine moving(1.0, 0.0, 0.0, 1.0, 5.0, 0.0);
    ASSERT_EQ(region.Transform(&moving), GeoStatus::Success);
    GeoAffine doubling(2.0, 2.0);
    ASSERT_EQ(region.Transform(&doubling), GeoStatus::Success);
    EXPECT_EQ(region.Transform(nullptr), GeoStatus::Success);
    int where = -1;
    region.HitTest(GeoPoint2D(11, 1), 0.0, where);
    EXPECT_EQ(where, 2);
    region.HitTest(GeoPoint2D(1, 1), 0.0, where);
    EXPECT_EQ(where, 0);

    // Something that is not a path is held but takes part in nothing.
    ASSERT_EQ(region.add(new GeoSegment2D(GeoPoint2D(0, 0), GeoPoint2D(1, 1))), GeoStatus::Success);
    EXPECT_EQ(region.Path(2), nullptr);
    EXPECT_EQ(region.Complexity(), 8);
    bool inside = false;
    EXPECT_EQ(region.TestIfContained(GeoPoint2D(11, 1), 5, inside), GeoStatus::Success);
    EXPECT_TRUE(inside);
}

// ---------------------------------------------------------------- two regions

TEST(RegionTest, RegionsDistanceOfSquares)
{
    struct Case {
        const char* name;
        std::unique_ptr<CRegion> a;
        std::unique_ptr<CRegion> b;
        double distance;
    };
    Case cases[] = {
        {"two apart", squareRegion(0, 0, 1, 1), squareRegion(3, 0, 4, 1), 2.0},
        {"diagonal", squareRegion(0, 0, 1, 1), squareRegion(4, 5, 5, 6), 5.0},
        {"small inside large", squareRegion(4, 4, 5, 5), squareRegion(0, 0, 10, 10), 0.0},
        {"large around small", squareRegion(0, 0, 10, 10), squareRegion(4, 4, 5, 5), 0.0},
        {"touching along an edge", squareRegion(0, 0, 1, 1), squareRegion(1, 0, 2, 1), 0.0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        double distance = -1.0;
        ASSERT_EQ(RegionsDistance(c.a.get(), c.b.get(), distance), GeoStatus::Success);
        EXPECT_NEAR(distance, c.distance, 1e-9);
    }
    double distance = 0.0;
    EXPECT_EQ(RegionsDistance(nullptr, cases[0].b.get(), distance), GeoStatus::InvalidArgument);
}

TEST(RegionTest, ProximityFlagsTellHowTwoRegionsMeet)
{
    struct Case {
        const char* name;
        std::unique_ptr<CRegion> a;
        std::unique_ptr<CRegion> b;
        double tolerance;
        bool near;
        short flags;
    };
    Case cases[] = {
        {"overlapping", squareRegion(0, 0, 2, 2), squareRegion(1, 1, 3, 3), 0.0, true, kProximityOverlap},
        {"half apart, tolerance 1", squareRegion(0, 0, 1, 1), squareRegion(1.5, 0, 2.5, 1), 1.0, true,
         kProximityNear},
        {"touching along an edge", squareRegion(0, 0, 1, 1), squareRegion(1, 0, 2, 1), 0.0, true, kProximityNear},
        {"a inside b, not fillable", squareRegion(4, 4, 5, 5, false), squareRegion(0, 0, 10, 10), 0.5, true,
         kProximityAInsideB},
        {"a inside b, fillable", squareRegion(4, 4, 5, 5), squareRegion(0, 0, 10, 10), 0.5, true,
         kProximityAInsideB + kProximityFillableInside},
        {"b inside a", squareRegion(0, 0, 10, 10), squareRegion(4, 4, 5, 5), 0.5, true,
         kProximityBInsideA + kProximityFillableInside},
        {"far apart", squareRegion(0, 0, 1, 1), squareRegion(5, 5, 6, 6), 0.5, false, 0},
        {"a without curves", std::make_unique<CRegion>(), squareRegion(5, 5, 6, 6), 0.5, false, kProximityNoCurves},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool near = !c.near;
        short flags = -1;
        ASSERT_EQ(TestProximity(c.a.get(), c.b.get(), c.tolerance, near, &flags), GeoStatus::Success);
        EXPECT_EQ(near, c.near);
        EXPECT_EQ(flags, c.flags);
        // Without a flag word the answer is the same.
        near = !c.near;
        ASSERT_EQ(TestProximity(c.a.get(), c.b.get(), c.tolerance, near, nullptr), GeoStatus::Success);
        EXPECT_EQ(near, c.near);
    }
}

TEST(RegionTest, OverlapDetectorStopsAtTheFirstShape)
{
    COverlapDetector detector;
    EXPECT_EQ(detector.NewShape(), GeoStatus::NoFurtherResult);
    EXPECT_EQ(detector.NewPath(true, 0), GeoStatus::NotProvided);
    EXPECT_EQ(detector.AcceptCurve(nullptr, 0), GeoStatus::NotProvided);
}

} // namespace
