// Tests of GeoLine2D: construction and orientation, equality and parallelism,
// intersections, distances, offsets, mirrors, rotations and transforms.
#include "geometry/Line2D.h"

#include "geometry/Segment2D.h"
#include "geometry/Trnsform.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>

using namespace VynSystem;

namespace {

struct Coefficients {
    double a, b, c;
};

void expectCoefficients(const GeoLine2D& line, const Coefficients& expected, double tol = 1e-12)
{
    double a, b, c;
    line.getCoeff(a, b, c);
    EXPECT_NEAR(a, expected.a, tol);
    EXPECT_NEAR(b, expected.b, tol);
    EXPECT_NEAR(c, expected.c, tol);
}

// Any map that is not affine.
class WarpTransform : public GeoTransform {
public:
    long applyToPoint(GeoPoint2D p, GeoPoint2D& out) const override
    {
        out = GeoPoint2D(p.x() * p.x(), p.y());
        return 0;
    }
};

} // namespace

TEST(Line2DTest, ConstructorsGiveCoefficientsAndOrientation)
{
    struct Case {
        const char* name;
        GeoLine2D line;
        Coefficients expected;
        double angle; // of the direction (-b, a), degrees
    };
    const double tan30 = std::tan(M_PI / 6.0);
    const Case cases[] = {
        // a = 1 - 0, b = 0 - 1, c = 0·1 - 1·0.
        {"two points", GeoLine2D(GeoPoint2D(0, 0), GeoPoint2D(1, 1)), {1, -1, 0}, 45},
        {"slope and intercept", GeoLine2D(2.0, 1.0), {2, -1, 1}, atan2(2, 1) * 180 / M_PI},
        // The angle form points opposite to its angle: 0 degrees gives (-0, 1, -5), angle -180.
        {"angle 0", GeoLine2D(0.0, GeoPoint2D(0, 5)), {0, 1, -5}, -180},
        {"angle 90", GeoLine2D(90.0, GeoPoint2D(3, 0)), {-1, 0, 3}, -90},
        {"angle 450 wraps to 90", GeoLine2D(450.0, GeoPoint2D(3, 0)), {-1, 0, 3}, -90},
        {"angle -90", GeoLine2D(-90.0, GeoPoint2D(3, 0)), {1, 0, -3}, 90},
        {"angle 30", GeoLine2D(30.0, GeoPoint2D(0, 0)), {-tan30, 1, 0}, -150},
        // 150 degrees lies outside (-90, 90): (t, -1, p.y - t·p.x) with t = tan 150 = -tan 30.
        {"angle 150", GeoLine2D(150.0, GeoPoint2D(1, 2)), {-tan30, -1, 2 + tan30}, -30},
        {"angle -180 wraps to 180", GeoLine2D(-180.0, GeoPoint2D(0, 1)), {0, -1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectCoefficients(c.line, c.expected);
        EXPECT_NEAR(c.line.angle(), c.angle, 1e-9);
    }
    // The zero of the 0-degree line is negative, which is what puts its angle at -180.
    double a, b, c;
    GeoLine2D(0.0, GeoPoint2D(0, 5)).getCoeff(a, b, c);
    EXPECT_TRUE(std::signbit(a));
}

TEST(Line2DTest, HugeOrInfiniteAngleDoesNotHang)
{
    // Repeated turns of 360 no longer change 1e300; the reduction must still finish
    // and agree with the exactly reduced angle.
    const double reduced = std::fmod(1e300, 360.0);
    const GeoLine2D huge(1e300, GeoPoint2D(1, 1));
    const GeoLine2D expected(reduced > 180 ? reduced - 360 : reduced, GeoPoint2D(1, 1));
    EXPECT_TRUE(huge == expected);

    const GeoLine2D infinite(std::numeric_limits<double>::infinity(), GeoPoint2D(1, 1));
    double a, b, c;
    infinite.getCoeff(a, b, c);
    EXPECT_TRUE(std::isnan(a) || std::isnan(c));
}

TEST(Line2DTest, NullLineAndAxes)
{
    const GeoLine2D null;
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(GeoLine2D(1e-11, 0, 0).isNull());
    EXPECT_TRUE(GeoLine2D(GeoPoint2D(2, 3), GeoPoint2D(2, 3)).isNull());
    expectCoefficients(GeoLine2D::xAxis(), {0, 1, 0});
    expectCoefficients(GeoLine2D::yAxis(), {1, 0, 0});
    EXPECT_EQ(GeoLine2D::xAxis().direction().x(), -1.0);
    EXPECT_EQ(GeoLine2D::yAxis().direction().y(), 1.0);
    EXPECT_EQ(GeoLine2D::xAxis().id(), kGeoUnsetId);
}

TEST(Line2DTest, CurveInterfaceOfAnUnboundedLine)
{
    GeoLine2D line(1, -1, 0);
    EXPECT_EQ(line.type(), GeoCurve::eLine);
    EXPECT_EQ(line.length(), DBL_MAX);
    EXPECT_EQ(line.start(), -DBL_MAX);
    EXPECT_EQ(line.end(), DBL_MAX);
    EXPECT_EQ(line.period(), 0.0);
    EXPECT_TRUE(line.affineInvariant());
    EXPECT_FALSE(line.bounded());
    EXPECT_FALSE(line.closed());
    GeoPoint2D p(7, 7);
    EXPECT_EQ(line.evaluate(0.5, p), -1);
    EXPECT_EQ(p.x(), 7.0);
    EXPECT_EQ(line.startPoint(p), -1);
}

TEST(Line2DTest, CopyGetsFreshIdAssignmentKeepsIt)
{
    GeoLine2D line(1, 2, 3);
    line.setID(7);
    const GeoLine2D copy(line);
    EXPECT_EQ(copy.id(), kGeoUnsetId);
    expectCoefficients(copy, {1, 2, 3});
    GeoLine2D assigned;
    assigned = line;
    EXPECT_EQ(assigned.id(), 7u);
    std::unique_ptr<GeoCurve> clone(line.clone());
    EXPECT_EQ(clone->id(), kGeoUnsetId);
    EXPECT_TRUE(*static_cast<GeoLine2D*>(clone.get()) == line);
}

TEST(Line2DTest, QueriesOnCoefficients)
{
    const GeoLine2D line(2, -1, 1); // y = 2x + 1
    EXPECT_DOUBLE_EQ(line.slope(), 2.0);
    EXPECT_DOUBLE_EQ(line.interceptY(), 1.0);
    EXPECT_DOUBLE_EQ(line.interceptX(), -0.5);
    EXPECT_TRUE(line.intersect(GeoPoint2D(0, 1), 0.0));
    EXPECT_TRUE(line.intersect(GeoPoint2D(1, 3), 0.0));
    EXPECT_FALSE(line.intersect(GeoPoint2D(1, 3.1), 0.05)); // raw value -0.1
    EXPECT_TRUE(line.intersect(GeoPoint2D(1, 3.1), 0.1 + 1e-12));
    EXPECT_EQ(GeoLine2D(1, 0, 0).slope(), DBL_MAX);
    EXPECT_EQ(GeoLine2D(0, 1, 0).interceptX(), DBL_MAX);
    EXPECT_EQ(GeoLine2D(1, 0, 0).interceptY(), DBL_MAX);
    EXPECT_EQ(GeoLine2D(1, -1, 0).toString(), "(1, -1, 0)");
    // From the x axis' direction (-1, 0) to the y axis' (0, 1): a clockwise quarter turn.
    EXPECT_NEAR(GeoLine2D::xAxis().angle(GeoLine2D::yAxis()), -90.0, 1e-12);
}

TEST(Line2DTest, EqualityIsOrientedParallelismIsNot)
{
    struct Case {
        GeoLine2D l1, l2;
        bool equal, parallel, perpendicular;
    };
    const Case cases[] = {
        {GeoLine2D(1, 2, 3), GeoLine2D(2, 4, 6), true, true, false},
        {GeoLine2D(1, 2, 3), GeoLine2D(-1, -2, -3), false, true, false},
        {GeoLine2D(0, 1, 5), GeoLine2D(0, 2, 10), true, true, false},
        {GeoLine2D(0, 1, 5), GeoLine2D(0, -2, -10), false, true, false},
        {GeoLine2D(1, 2, 3), GeoLine2D(-1, -2, 0), false, true, false},
        {GeoLine2D(1, 2, 3), GeoLine2D(1, 2, 3.000001), false, true, false},
        {GeoLine2D(1, 2, 3), GeoLine2D(2, -1, 0), false, false, true},
        {GeoLine2D(1, 0, 0), GeoLine2D(1, 1e-9, 0), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.l1.toString() + " vs " + c.l2.toString());
        EXPECT_EQ(c.l1 == c.l2, c.equal);
        EXPECT_EQ(c.l1 != c.l2, !c.equal);
        EXPECT_EQ(c.l1.parallel(c.l2), c.parallel);
        EXPECT_EQ(c.l1.perpendicular(c.l2), c.perpendicular);
    }
}

TEST(Line2DTest, LineIntersectionTable)
{
    struct Case {
        GeoLine2D l1, l2;
        bool meets;
        double x, y;
    };
    const Case cases[] = {
        {GeoLine2D(1, 0, -2), GeoLine2D(0, 1, -3), true, 2, 3},
        {GeoLine2D(1, 0, 0), GeoLine2D(2, 0, 5), false, 0, 0},
        {GeoLine2D(), GeoLine2D(1, 0, 0), false, 0, 0},
        // y = 2x + 1 and y = -x + 4 meet at x = 1, y = 3.
        {GeoLine2D(2.0, 1.0), GeoLine2D(-1.0, 4.0), true, 1, 3},
        // Lines through (0,0)-(4,2) and (0,2)-(4,0) meet at (2, 1).
        {GeoLine2D(GeoPoint2D(0, 0), GeoPoint2D(4, 2)), GeoLine2D(GeoPoint2D(0, 2), GeoPoint2D(4, 0)), true, 2, 1},
        // det = 1e-12 is still parallel; 2e-12 is not.
        {GeoLine2D(1, 0, 0), GeoLine2D(0, 1e-12, 0), false, 0, 0},
        {GeoLine2D(1, 0, 0), GeoLine2D(0, 2e-12, -2e-12), true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.l1.toString() + " x " + c.l2.toString());
        GeoPoint2D p(-7, -7);
        p.setID(5);
        EXPECT_EQ(c.l1.intersect(c.l2, &p), c.meets);
        EXPECT_EQ(c.l1.intersect(c.l2, nullptr), c.meets);
        if (c.meets) {
            EXPECT_NEAR(p.x(), c.x, 1e-12);
            EXPECT_NEAR(p.y(), c.y, 1e-12);
            EXPECT_NEAR(c.l1.substitute(p), 0.0, 1e-12);
            EXPECT_NEAR(c.l2.substitute(p), 0.0, 1e-12);
        } else {
            EXPECT_EQ(p.x(), -7.0);
        }
        EXPECT_EQ(p.id(), 5u); // only x and y are written
    }
}

TEST(Line2DTest, DistanceTable)
{
    struct Case {
        const char* name;
        GeoLine2D line;
        GeoLine2D other;
        double lineDistance;
        GeoPoint2D point;
        double pointDistance;
    };
    const Case cases[] = {
        {"horizontal pair", GeoLine2D(0, 1, 0), GeoLine2D(0, 2, -10), 5, GeoPoint2D(3, 4), 4},
        {"crossing lines meet", GeoLine2D(1, 0, 0), GeoLine2D(0, 1, 0), 0, GeoPoint2D(-3, 4), 3},
        // x - y = 0 and x - y - 2 = 0 are sqrt(2) apart; (2, 0) is sqrt(2) from the first.
        {"diagonal pair", GeoLine2D(1, -1, 0), GeoLine2D(2, -2, -4), std::sqrt(2.0), GeoPoint2D(2, 0),
         std::sqrt(2.0)},
        {"vertical pair", GeoLine2D(1, 0, 0), GeoLine2D(-3, 0, 9), 3, GeoPoint2D(1, 9), 1},
        {"null line", GeoLine2D(), GeoLine2D(0, 1, -1), 0, GeoPoint2D(3, 4), 0},
        {"to a null line", GeoLine2D(0, 1, 0), GeoLine2D(), 0, GeoPoint2D(3, 4), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.line.distance(c.other), c.lineDistance, 1e-12);
        EXPECT_NEAR(c.line.distance(c.point), c.pointDistance, 1e-12);
    }
}

TEST(Line2DTest, OffsetTable)
{
    struct Case {
        GeoLine2D line;
        GeoPoint2D by;
        Coefficients expected;
    };
    const Case cases[] = {
        {GeoLine2D(0, 1, -1), GeoPoint2D(0, 2), {0, 1, -3}},
        {GeoLine2D(0, 1, -1), GeoPoint2D(5, 0), {0, 1, -1}}, // along itself
        {GeoLine2D(2, 0, -4), GeoPoint2D(1, 7), {2, 0, -6}},   // x = 2 moves to x = 3
        // x - y = 0 moved by (1, 0) is x - y - 1 = 0.
        {GeoLine2D(1, -1, 0), GeoPoint2D(1, 0), {1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toString());
        GeoLine2D moved = c.line;
        moved.translate(c.by);
        expectCoefficients(moved, c.expected);
        expectCoefficients(c.line.translated(c.by.x(), c.by.y()), c.expected);
        // A point of the line, moved, lies on the moved line.
        const GeoPoint2D onLine = c.line.anchors().first;
        EXPECT_NEAR(moved.substitute(onLine + c.by), 0.0, 1e-12);
    }
}

TEST(Line2DTest, AnchorsLieOnTheLine)
{
    struct Case {
        GeoLine2D line;
        GeoPoint2D P, Q;
    };
    const Case cases[] = {
        {GeoLine2D(0, 1, -3), GeoPoint2D(0, 3), GeoPoint2D(1, 3)},
        {GeoLine2D(0, -1, 3), GeoPoint2D(0, 3), GeoPoint2D(1, 3)}, // +x whatever the orientation
        {GeoLine2D(1, 0, -2), GeoPoint2D(2, 0), GeoPoint2D(2, 1)},
        {GeoLine2D(1, -1, 1), GeoPoint2D(0, 1), GeoPoint2D(1, 2)}, // tie: the y-axis crossing
        // |c/b| = 1/2 > |c/a| = 1/4: the x-axis crossing (-1/4, 0), then + (2, 4).
        {GeoLine2D(4, -2, 1), GeoPoint2D(-0.25, 0), GeoPoint2D(1.75, 4)},
        {GeoLine2D(), GeoPoint2D(0, 0), GeoPoint2D(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toString());
        const auto anchors = c.line.anchors();
        EXPECT_NEAR(anchors.first.x(), c.P.x(), 1e-12);
        EXPECT_NEAR(anchors.first.y(), c.P.y(), 1e-12);
        EXPECT_NEAR(anchors.second.x(), c.Q.x(), 1e-12);
        EXPECT_NEAR(anchors.second.y(), c.Q.y(), 1e-12);
        EXPECT_NEAR(c.line.substitute(anchors.first), 0.0, 1e-12);
        EXPECT_NEAR(c.line.substitute(anchors.second), 0.0, 1e-12);
    }
}

TEST(Line2DTest, SegmentIntersectionBoundedAndUnbounded)
{
    struct Case {
        const char* name;
        GeoLine2D line;
        GeoSegment2D segment;
        bool bounded;
        bool result;
        bool written;
        double x, y;
        bool crosses;
    };
    const GeoLine2D xAxis(0, 1, 0);
    const Case cases[] = {
        {"crossing", xAxis, GeoSegment2D(GeoPoint2D(0, -1), GeoPoint2D(0, 1)), true, true, true, 0, 0, true},
        {"one side", xAxis, GeoSegment2D(GeoPoint2D(1, 1), GeoPoint2D(2, 2)), true, false, false, 0, 0, false},
        {"one side unbounded", xAxis, GeoSegment2D(GeoPoint2D(1, 1), GeoPoint2D(2, 2)), false, true, true, 0, 0,
         false},
        // Lying on the line: the ends are not on one side, but the lines do not cross.
        {"on the line", xAxis, GeoSegment2D(GeoPoint2D(1, 0), GeoPoint2D(3, 0)), true, false, false, 0, 0, true},
        // An end within 1e-6 of the line counts as touching; just beyond it does not.
        {"end just inside", xAxis, GeoSegment2D(GeoPoint2D(1, 1e-6), GeoPoint2D(2, 1)), true, true, true,
         1 - 1e-6 / (1 - 1e-6), 0, true},
        {"end just outside", xAxis, GeoSegment2D(GeoPoint2D(1, 2e-6), GeoPoint2D(2, 1)), true, false, false, 0, 0,
         false},
        {"null line", GeoLine2D(), GeoSegment2D(GeoPoint2D(0, -1), GeoPoint2D(0, 1)), true, false, false, 0, 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoPoint2D p(-7, -7);
        bool crosses = false;
        EXPECT_EQ(c.line.intersect(c.segment, &p, c.bounded, &crosses), c.result);
        EXPECT_EQ(crosses, c.crosses);
        if (c.written) {
            EXPECT_NEAR(p.x(), c.x, 1e-9);
            EXPECT_NEAR(p.y(), c.y, 1e-9);
        } else {
            EXPECT_EQ(p.x(), -7.0);
        }
    }
    // Without an output point the bounded test answers true for a touching segment.
    EXPECT_TRUE(xAxis.intersect(GeoSegment2D(GeoPoint2D(1, 0), GeoPoint2D(3, 0)), nullptr, true, nullptr));
}

TEST(Line2DTest, ProjectAndReflect)
{
    struct Case {
        GeoLine2D line;
        GeoPoint2D p, foot, mirror;
    };
    const Case cases[] = {
        {GeoLine2D(0, 1, 0), GeoPoint2D(3, 4), GeoPoint2D(3, 0), GeoPoint2D(3, -4)},
        {GeoLine2D(1, 0, -2), GeoPoint2D(5, 1), GeoPoint2D(2, 1), GeoPoint2D(-1, 1)},
        // y = x: the foot of (2, 0) is (1, 1), its mirror (0, 2).
        {GeoLine2D(GeoPoint2D(0, 0), GeoPoint2D(3, 3)), GeoPoint2D(2, 0), GeoPoint2D(1, 1), GeoPoint2D(0, 2)},
        // x + y = 2 scaled by 3: the foot of (0, 0) is (1, 1), the mirror (2, 2).
        {GeoLine2D(3, 3, -6), GeoPoint2D(0, 0), GeoPoint2D(1, 1), GeoPoint2D(2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toString());
        const GeoPoint2D foot = c.line.project(c.p);
        const GeoPoint2D mirror = c.line.reflect(c.p);
        EXPECT_NEAR(foot.x(), c.foot.x(), 1e-12);
        EXPECT_NEAR(foot.y(), c.foot.y(), 1e-12);
        EXPECT_NEAR(mirror.x(), c.mirror.x(), 1e-12);
        EXPECT_NEAR(mirror.y(), c.mirror.y(), 1e-12);
        EXPECT_EQ(foot.id(), kGeoUnsetId);
    }
    GeoPoint2D p(3, 4);
    p.setID(9);
    EXPECT_EQ(GeoLine2D().project(p).id(), 9u);
    EXPECT_EQ(GeoLine2D().reflect(p).y(), 4.0);
    const GeoSegment2D mirrored = GeoLine2D(0, 1, 0).reflect(GeoSegment2D(GeoPoint2D(1, 1), GeoPoint2D(2, 3)));
    EXPECT_TRUE(mirrored == GeoSegment2D(GeoPoint2D(1, -1), GeoPoint2D(2, -3)));
}

TEST(Line2DTest, RotationTurnsAboutTheCentre)
{
    // y = 1 turned half a turn about (0, 5) is y = 9, pointing the other way.
    EXPECT_TRUE(GeoLine2D(0, 1, -1).rotated(180.0, GeoPoint2D(0, 5)) == GeoLine2D(0, -1, 9));
    // y = 1 turned a quarter turn about the origin is x = -1.
    EXPECT_TRUE(GeoLine2D(0, 1, -1).rotated(90.0) == GeoLine2D(-1, 0, -1));
    // Against points: rotating the line's anchors with the point rotation gives points of the rotated line.
    const GeoLine2D line(GeoPoint2D(1, 2), GeoPoint2D(4, -1));
    const GeoPoint2D centre(-2, 3);
    const GeoLine2D turned = line.rotated(37.0, centre);
    const auto anchors = line.anchors();
    EXPECT_NEAR(turned.substitute(anchors.first.rotated(37.0, centre)), 0.0, 1e-9);
    EXPECT_NEAR(turned.substitute(anchors.second.rotated(37.0, centre)), 0.0, 1e-9);
    EXPECT_NEAR(turned.angle(), line.angle() + 37.0, 1e-9);
    EXPECT_NEAR(turned.substitute(centre), line.substitute(centre), 1e-9);
}

TEST(Line2DTest, TransformMapsTheLineAndKeepsOrientation)
{
    GeoLine2D line(1, 0, -2);
    line.setID(4);
    const GeoAffine shift(1, 0, 0, 1, 1, 0);
    ASSERT_EQ(line.transform(shift), 0);
    EXPECT_TRUE(line.parallel(GeoLine2D(1, 0, -2)));
    EXPECT_NEAR(line.interceptX(), 3.0, 1e-12);
    EXPECT_TRUE(line == GeoLine2D(1, 0, -3));
    EXPECT_EQ(line.id(), kGeoUnsetId);

    // A quarter turn counterclockwise: x - y = 0 oriented along (1, 1) ends up along (-1, 1).
    GeoLine2D diagonal(GeoPoint2D(0, 0), GeoPoint2D(1, 1));
    ASSERT_EQ(diagonal.transform(GeoAffine(0, -1, 1, 0, 0, 0)), 0);
    EXPECT_TRUE(diagonal == GeoLine2D(GeoPoint2D(0, 0), GeoPoint2D(-1, 1)));

    GeoLine2D null;
    EXPECT_EQ(null.transform(shift), 0);
    EXPECT_TRUE(null.isNull());

    GeoLine2D unchanged(1, 2, 3);
    EXPECT_EQ(unchanged.transform(WarpTransform()), -1);
    expectCoefficients(unchanged, {1, 2, 3});
}
