// Tests of local frames (round trips against an Eigen solve, axis fallbacks, failures)
// and of triangle coordinates (containment at the interval tolerance bounds, radii).
#include "geometry/CoordAffine.h"

#include "core/VynErrors.h"
#include "geometry/GeoNumeric.h"
#include "geometry/Segment2D.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <random>

using namespace VynSystem;

namespace {

// Frame coordinates go through a single-precision projection.
constexpr double kSinglePrecision = 1e-6;

struct XY {
    double x, y;
};

GeoPoint2D P(double x, double y)
{
    return GeoPoint2D(x, y);
}

void expectPoint(const GeoPoint2D& actual, XY expected, double tolerance)
{
    EXPECT_NEAR(actual.x(), expected.x, tolerance);
    EXPECT_NEAR(actual.y(), expected.y, tolerance);
}

// The axes a frame settled on: the world images of (1, 0) and (0, 1), minus the origin.
void expectAxes(const CoordAffine& frame, const GeoPoint2D& origin, XY u, XY v)
{
    expectPoint(frame.Universelle(P(1, 0)) - origin, u, 0.0);
    expectPoint(frame.Universelle(P(0, 1)) - origin, v, 0.0);
}

class TriangleToleranceTest : public testing::Test {
protected:
    void TearDown() override
    {
        CGeoIntervalTolerance::self().setGeomToleranceIntervalleZeroUn(CGeoIntervalTolerance::kDefaultTolerance);
    }
};

} // namespace

TEST(CoordAffineTest, RelativeInvertsUniverselleOnRandomFrames)
{
    std::mt19937 random(77u);
    std::uniform_real_distribution<double> value(-10.0, 10.0);
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE(trial);
        const GeoPoint2D o(value(random), value(random));
        const GeoPoint2D u(value(random), value(random));
        const GeoPoint2D v(value(random), value(random));
        Eigen::Matrix2d axes;
        axes << u.x(), v.x(), u.y(), v.y();
        if (std::abs(axes.determinant()) < 1.0)
            continue; // nearly parallel axes amplify the single-precision rounding
        const CoordAffine frame(o, u, v);
        const GeoPoint2D p(value(random), value(random));
        // Independent reference: solve O + x U + y V = p.
        const Eigen::Vector2d expected = axes.fullPivLu().solve(Eigen::Vector2d(p.x() - o.x(), p.y() - o.y()));
        const GeoPoint2D local = frame.Relative(p);
        const double scale = 1.0 + expected.cwiseAbs().maxCoeff();
        expectPoint(local, {expected(0), expected(1)}, kSinglePrecision * scale * 10.0);
        expectPoint(frame.Universelle(local), {p.x(), p.y()}, kSinglePrecision * 1000.0);
        EXPECT_EQ(local.id(), kGeoUnsetId);
    }
}

TEST(CoordAffineTest, FramesMapHandComputedPoints)
{
    struct Case {
        const char* name;
        CoordAffine frame;
        XY world;
        XY local;
    };
    const GeoSegment2D segment(P(1, 1), P(3, 1));
    const Case cases[] = {
        // U = (2, 0), V = (0, 2): (2, 2) - (1, 1) = (1, 1) is half of each axis.
        {"segment frame in segment lengths", CoordAffine(segment, false), {2, 2}, {0.5, 0.5}},
        {"unit segment frame", CoordAffine(segment, true), {2, 2}, {1, 1}},
        // W = (1, -1): x = 3 - 2 = 1; (3, 2) - 1 * (1, 0) = 2 * (1, 1).
        {"skew frame", CoordAffine(P(0, 0), P(1, 0), P(1, 1)), {3, 2}, {1, 2}},
        {"orthogonal frame off the origin", CoordAffine(P(1, 2), P(0, 2), P(-4, 0)), {-3, 4}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectPoint(c.frame.Relative(P(c.world.x, c.world.y)), c.local, kSinglePrecision);
        expectPoint(c.frame.Universelle(P(c.local.x, c.local.y)), c.world, 1e-12);
    }
}

TEST(CoordAffineTest, NullOrParallelAxesAreCompletedByAClockwiseQuarterTurn)
{
    struct Case {
        const char* name;
        XY u, v;
        XY expectedU, expectedV;
    };
    const Case cases[] = {
        {"null first axis", {0, 0}, {0, 1}, {1, 0}, {0, 1}},
        {"null second axis", {1, 0}, {0, 0}, {1, 0}, {0, -1}},
        {"parallel axes", {2, 0}, {4, 0}, {2, 0}, {0, -2}},
        {"first axis below the null tolerance", {0.00005, 0}, {0, 3}, {3, 0}, {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GeoPoint2D origin(1, -1);
        const CoordAffine frame(origin, P(c.u.x, c.u.y), P(c.v.x, c.v.y));
        expectAxes(frame, origin, c.expectedU, c.expectedV);
        // The completed frame still inverts.
        const GeoPoint2D p(2.5, 0.75);
        expectPoint(frame.Universelle(frame.Relative(p)), {p.x(), p.y()}, kSinglePrecision);
    }
}

TEST(CoordAffineTest, DegenerateFramesThrowFatalErrors)
{
    try {
        CoordAffine(P(0, 0), P(0, 0.00001), P(0.00002, 0));
        FAIL() << "no exception";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "Invalid point.");
    }
    try {
        CoordAffine(GeoSegment2D(P(2, 3), P(2, 3)), true);
        FAIL() << "no exception";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "Initialization failed.");
    }
    EXPECT_NO_THROW(CoordAffine(GeoSegment2D(P(2, 3), P(2 + 1e-10, 3)), false));
}

TEST_F(TriangleToleranceTest, ContainmentAcceptsCoordinatesUpToTheIntervalTolerance)
{
    const TrianglePoint triangle(P(0, 0), P(1, 0), P(0, 1));
    // In this triangle the coordinates of (x, y) are (1 - x - y, x, y), so x alone
    // decides w1 exactly.
    struct Case {
        const char* name;
        double tolerance;
        XY p;
        bool inside;
    };
    const Case cases[] = {
        {"well inside", 0.001, {0.25, 0.25}, true},
        {"within the default tolerance", 0.001, {-0.0005, 0.5}, true},
        {"exactly at -tolerance", 0.001, {-0.001, 0.5}, true},
        {"just beyond -tolerance", 0.001, {-0.0010001, 0.5}, false},
        {"clearly outside", 0.001, {-0.01, 0.5}, false},
        // Binary fractions keep 1 + tol and the computed coordinates exact.
        {"exactly at 1 + tolerance", 0.25, {1.25, 0}, true},
        {"just beyond 1 + tolerance", 0.25, {1.25 + 1.0 / 1024, 0}, false},
        {"exactly at -tolerance, wide", 0.25, {-0.25, 0.5}, true},
        {"zero tolerance on the edge", 0.0, {0, 0.5}, true},
        {"zero tolerance just outside", 0.0, {-1.0 / 1024, 0.5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGeoIntervalTolerance::self().setGeomToleranceIntervalleZeroUn(c.tolerance);
        TripletReal w;
        EXPECT_EQ(triangle.contains(P(c.p.x, c.p.y), w), c.inside);
        EXPECT_DOUBLE_EQ(w.first, 1 - c.p.x - c.p.y);
        EXPECT_DOUBLE_EQ(w.second, c.p.x);
        EXPECT_DOUBLE_EQ(w.third, c.p.y);
    }
}

TEST(TrianglePointTest, BarycentricCoordinatesRoundTripThroughCalcPoint)
{
    const TrianglePoint triangle(P(1, 1), P(5, 2), P(2, 6));
    const TripletReal w = triangle.Coords_Bary(P(2.5, 3));
    EXPECT_NEAR(w.first + w.second + w.third, 1.0, 1e-12);
    expectPoint(triangle.Calc_Point2D(w), {2.5, 3}, 1e-12);
    // 0.5 P0 + 0.25 P1 + 0.25 P2 = (0.5 + 1.25 + 0.5, 0.5 + 0.5 + 1.5).
    expectPoint(triangle.Calc_Point2D(TripletReal(0.5, 0.25, 0.25)), {2.25, 2.5}, 1e-12);
}

TEST(TrianglePointTest, FlatTriangleContainsNothingAndLeavesTheTripleAlone)
{
    const TrianglePoint flat(P(0, 0), P(1, 1), P(2, 2));
    TripletReal w(7, 8, 9);
    EXPECT_FALSE(flat.contains(P(1, 1), w));
    EXPECT_EQ(w.first, 7);
    EXPECT_EQ(w.second, 8);
    EXPECT_EQ(w.third, 9);
    EXPECT_THROW(flat.Coords_Bary(P(1, 1)), ArithmeticError);
}

TEST(TrianglePointTest, SegmentIsContainedWhenBothEndsAre)
{
    const TrianglePoint triangle(P(0, 0), P(1, 0), P(0, 1));
    struct Case {
        const char* name;
        XY a, b;
        bool inside;
        bool secondWritten;
    };
    const Case cases[] = {
        {"both ends inside", {0.25, 0.25}, {0.5, 0.25}, true, true},
        {"second end outside", {0.25, 0.25}, {2, 2}, false, true},
        {"first end outside", {-1, 0.5}, {0.25, 0.25}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Param2DSegment out(5, TripletReal(9, 9, 9), TripletReal(9, 9, 9));
        EXPECT_EQ(triangle.Contient_Segment(GeoSegment2D(P(c.a.x, c.a.y), P(c.b.x, c.b.y)), out), c.inside);
        EXPECT_EQ(out.tag, 5);
        EXPECT_DOUBLE_EQ(out.first.second, c.a.x);
        const double expectedSecond = c.secondWritten ? c.b.x : 9.0;
        EXPECT_DOUBLE_EQ(out.second.second, expectedSecond);
    }
}

TEST(TrianglePointTest, CentreUsesTheTruncatedThird)
{
    const GeoPoint2D centre = TrianglePoint(P(0, 0), P(3, 0), P(0, 3)).Center();
    EXPECT_EQ(centre.x(), 3 * 0.3333333333333);
    EXPECT_NE(centre.x(), 1.0);
    EXPECT_EQ(centre.y(), centre.x());
}

TEST(TrianglePointTest, RadiiOfProperAndFlatTriangles)
{
    struct Case {
        const char* name;
        XY p0, p1, p2;
        double circumscribed;
        double inscribed;
    };
    const Case cases[] = {
        // Right triangle 3-4-5: R = hypotenuse / 2, r = (3 + 4 - 5) / 2.
        {"right triangle", {0, 0}, {4, 0}, {0, 3}, 2.5, 1.0},
        // Equilateral of side 2: R = 2 / sqrt(3), r = 1 / sqrt(3).
        {"equilateral", {0, 0}, {2, 0}, {1, std::sqrt(3.0)}, 2 / std::sqrt(3.0), 1 / std::sqrt(3.0)},
        // Flat: no circle passes through three aligned points, none fits inside.
        {"collinear", {0, 0}, {1, 0}, {3, 0}, kGeoInfinity, 0.0},
        // Rounding makes Heron's product slightly negative here (about -5e-15).
        {"collinear with rounding", {0, 0}, {0.1, 0.3}, {1.4, 4.2}, kGeoInfinity, 0.0},
        {"two equal vertices", {0, 0}, {0, 0}, {3, 4}, kGeoInfinity, 0.0},
        {"one point", {2, 2}, {2, 2}, {2, 2}, kGeoInfinity, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TrianglePoint triangle(P(c.p0.x, c.p0.y), P(c.p1.x, c.p1.y), P(c.p2.x, c.p2.y));
        const double circumscribed = triangle.CircumscribedRadius();
        const double inscribed = triangle.InscribedRadius();
        if (c.circumscribed == kGeoInfinity) {
            EXPECT_EQ(circumscribed, kGeoInfinity);
        } else {
            EXPECT_NEAR(circumscribed, c.circumscribed, 1e-12);
        }
        EXPECT_NEAR(inscribed, c.inscribed, 1e-12);
    }
}
