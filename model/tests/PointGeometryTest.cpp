// Plane geometry on points: tolerances, projections, intersections, transforms of a
// point with its notch and punch, and the piece rotators. Expected values are worked
// out by hand in the comments.
#include "model/PointGeometry.h"

#include "model/CDbPointVYN.h"
#include "support/TestPoint.h"

#include "core/VynErrors.h"
#include "geometry/Rectangle.h"
#include "geometry/Trnsform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace VynSystem;
using TestSupport::TestPoint;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kNear = 1e-9;

GeoPoint2D polar(const GeoPoint2D& origin, double radius, double degrees)
{
    const double radians = degrees * kPi / 180.0;
    return GeoPoint2D(origin.x() + radius * std::cos(radians), origin.y() + radius * std::sin(radians));
}

std::unique_ptr<TestPoint> pointAt(double x, double y)
{
    auto point = std::make_unique<TestPoint>();
    point->setXY(x, y);
    return point;
}

void expectNear(const GeoPoint2D& expected, const GeoPoint2D& actual, double tolerance = kNear)
{
    EXPECT_NEAR(expected.x(), actual.x(), tolerance);
    EXPECT_NEAR(expected.y(), actual.y(), tolerance);
}

void expectPunch(const PunchFeature& punch, double a11, double a12, double a21, double a22)
{
    EXPECT_NEAR(a11, punch.a11, kNear);
    EXPECT_NEAR(a12, punch.a12, kNear);
    EXPECT_NEAR(a21, punch.a21, kNear);
    EXPECT_NEAR(a22, punch.a22, kNear);
}

} // namespace

// ---- Equality and betweenness ----

TEST(PointGeometry, EqualityUsesInclusiveToleranceAndStrictDelta)
{
    const GeoPoint2D origin(0.0, 0.0);
    EXPECT_TRUE(PointGeometry::equalVector(origin, GeoPoint2D(0.9e-5, -0.9e-5)));
    EXPECT_FALSE(PointGeometry::equalVector(origin, GeoPoint2D(1.1e-5, 0.0)));
    EXPECT_FALSE(PointGeometry::equalVector(origin, GeoPoint2D(0.0, -1.1e-5)));

    const GeoPoint2D half(0.5, 0.0);
    EXPECT_FALSE(PointGeometry::equalVectorDelta(&origin, &half, 0.5));
    EXPECT_TRUE(PointGeometry::equalVectorDelta(&origin, &half, 0.5001));

    const GeoPoint2D nearOrigin(-0.9e-5, 0.9e-5);
    const GeoPoint2D offOrigin(0.0, 2e-5);
    EXPECT_TRUE(PointGeometry::isVectorAtOrignal(&nearOrigin));
    EXPECT_FALSE(PointGeometry::isVectorAtOrignal(&offOrigin));

    EXPECT_TRUE(PointGeometry::coordinateValid(1e6));
    EXPECT_TRUE(PointGeometry::coordinateValid(-1e6));
    EXPECT_FALSE(PointGeometry::coordinateValid(1e6 + 1.0));
    EXPECT_FALSE(PointGeometry::coordinateValid(std::numeric_limits<double>::quiet_NaN()));
}

TEST(PointGeometry, SamePositionFindsAnyPointOfTheList)
{
    auto first = pointAt(1.0, 1.0);
    auto second = pointAt(4.0, 2.0);
    const QList<CDbPointVYN*> list{first.get(), second.get()};
    EXPECT_TRUE(PointGeometry::isVectorSamePosition(GeoPoint2D(4.000005, 2.0), list));
    EXPECT_FALSE(PointGeometry::isVectorSamePosition(GeoPoint2D(4.0, 2.1), list));
    EXPECT_FALSE(PointGeometry::isVectorSamePosition(GeoPoint2D(1.0, 1.0), QList<CDbPointVYN*>()));
}

TEST(PointGeometry, BetweennessOnASegment)
{
    const GeoPoint2D a(0.0, 0.0);
    const GeoPoint2D b(10.0, 0.0);
    struct Case {
        const char* name;
        GeoPoint2D p;
        bool between;
        bool exclusively;
    };
    const Case cases[] = {
        {"end a", a, true, false},
        {"end b", b, true, false},
        {"middle", GeoPoint2D(5.0, 0.0), true, true},
        {"beyond b on the line", GeoPoint2D(10.1, 0.0), false, false},
        // |ap| + |pb| - |ab| = 2 (sqrt(25 + 0.01) - 5) = 0.002
        {"off the line", GeoPoint2D(5.0, 0.1), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.between, PointGeometry::IsBetween(&a, &c.p, &b));
        EXPECT_EQ(c.exclusively, PointGeometry::exclusivelyBetween(&a, &c.p, &b));
    }
}

TEST(PointGeometry, BetweenDeltaNeedsTheFootOnTheSegmentAndTheDistanceUnderDelta)
{
    struct Case {
        const char* name;
        GeoPoint2D a;
        GeoPoint2D b;
        GeoPoint2D p;
        bool expected;
    };
    const GeoPoint2D a(0.0, 0.0);
    const GeoPoint2D b(10.0, 0.0);
    const Case cases[] = {
        {"close to the middle", a, b, GeoPoint2D(5.0, 0.4), true},
        {"too far from the middle", a, b, GeoPoint2D(5.0, 0.6), false},
        {"on a slanted segment", GeoPoint2D(0.0, 0.0), GeoPoint2D(4.0, 4.0), GeoPoint2D(2.2, 1.9), true},
        // Inside the grown box but the foot (10.4, 0) lies past b.
        {"past the end inside the box", a, b, GeoPoint2D(10.4, 0.0), false},
        {"outside the box", a, b, GeoPoint2D(11.0, 0.0), false},
        {"at end a", a, b, a, true},
        {"degenerate segment, near", GeoPoint2D(1.0, 1.0), GeoPoint2D(1.0, 1.0), GeoPoint2D(1.3, 0.7), true},
        // Inside the box but equalVectorDelta is strict: 0.5 is not < 0.5.
        {"degenerate segment, at delta", GeoPoint2D(1.0, 1.0), GeoPoint2D(1.0, 1.0), GeoPoint2D(1.5, 1.0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, PointGeometry::betweenDelta(&c.a, &c.p, &c.b, 0.5));
    }
}

TEST(PointGeometry, BetweenDeltaMediumMeasuresOnTheMediumPositions)
{
    auto a = pointAt(0.0, 0.0);
    auto b = pointAt(10.0, 0.0);
    const GeoPoint2D near(5.0, 0.3);
    const GeoPoint2D far(5.0, 0.7);
    EXPECT_TRUE(PointGeometry::betweenDeltaMedium(*a, &near, b.get(), 0.5));
    EXPECT_FALSE(PointGeometry::betweenDeltaMedium(*a, &far, b.get(), 0.5));
}

// ---- Vectors and angles ----

TEST(PointGeometry, UnitVectors)
{
    GeoPoint2D out(9.0, 9.0);
    PointGeometry::unitary(GeoPoint2D(3.0, 4.0), &out);
    expectNear(GeoPoint2D(0.6, 0.8), out);

    out = GeoPoint2D(9.0, 9.0);
    EXPECT_THROW(PointGeometry::unitary(GeoPoint2D(0.0, 0.0), &out), AssertionError);
    EXPECT_EQ(9.0, out.x());
    EXPECT_EQ(9.0, out.y());

    // a - b = (3, -4), length 5.
    PointGeometry::directorUnit(GeoPoint2D(4.0, 0.0), GeoPoint2D(1.0, 4.0), &out);
    expectNear(GeoPoint2D(0.6, -0.8), out);
    PointGeometry::directorUnit(GeoPoint2D(2.0, 2.0), GeoPoint2D(2.0, 2.0), &out);
    EXPECT_EQ(0.0, out.x());
    EXPECT_EQ(0.0, out.y());
}

TEST(PointGeometry, DistanceAlongAUnitDirection)
{
    const GeoPoint2D base(1.0, 1.0);
    const GeoPoint2D a(5.0, 0.0);
    const GeoPoint2D b(1.0, 0.0);
    GeoPoint2D out;
    // Unit from b to a is (1, 0): base + 2 (1, 0).
    PointGeometry::vectorManagementUnitDist(&base, 2.0, &a, &b, &out);
    expectNear(GeoPoint2D(3.0, 1.0), out);
    // Negative distance: unit from a to b, (-1, 0), times 2.
    PointGeometry::vectorManagementUnitDist(&base, -2.0, &a, &b, &out);
    expectNear(GeoPoint2D(-1.0, 1.0), out);

    const GeoPoint2D unit(0.0, -1.0);
    PointGeometry::vectorUnitDirectorDist(&base, 3.0, &unit, &out);
    expectNear(GeoPoint2D(1.0, -2.0), out);
}

TEST(PointGeometry, SignedAnglesBetweenDirections)
{
    const GeoPoint2D o(0.0, 0.0);
    const GeoPoint2D east(1.0, 0.0);
    const GeoPoint2D north(0.0, 1.0);
    const GeoPoint2D west(-2.0, 0.0);
    const GeoPoint2D northEast(1.0, 1.0);
    struct Case {
        const char* name;
        const GeoPoint2D* u;
        const GeoPoint2D* v;
        double angle;
        short side;
    };
    const Case cases[] = {
        {"east to north", &east, &north, kPi / 2.0, 1},
        {"north to east", &north, &east, -kPi / 2.0, -1},
        {"east to west (opposite parallel)", &east, &west, kPi, 0},
        {"east to east", &east, &east, 0.0, 0},
        {"east to north-east", &east, &northEast, kPi / 4.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.angle, PointGeometry::vectorAngle(&o, c.u, &o, c.v), kNear);
        EXPECT_EQ(c.side, PointGeometry::vectorPositive(c.u, c.v));
    }
    // Angle from b - a to d - c with lines away from the origin: (2, 0) then (0, -3).
    const GeoPoint2D a(1.0, 1.0), b(3.0, 1.0), c(5.0, 5.0), d(5.0, 2.0);
    EXPECT_NEAR(-kPi / 2.0, PointGeometry::vectorAngle(&a, &b, &c, &d), kNear);
}

TEST(PointGeometry, SlopeSignAndParallelism)
{
    EXPECT_EQ(std::numeric_limits<double>::max(), PointGeometry::slope(2.0, 0.0, 2.000009, 5.0));
    EXPECT_DOUBLE_EQ(0.5, PointGeometry::slope(0.0, 0.0, 2.0, 1.0));

    EXPECT_EQ(1.0, signValue(0.0));
    EXPECT_EQ(1.0, signValue(3.0));
    EXPECT_EQ(-1.0, signValue(-0.1));

    const GeoPoint2D a(0.0, 0.0), b(10.0, 0.0), c(0.0, 1.0), d(10.0, 1.0), e(10.0, 1.001);
    EXPECT_TRUE(PointGeometry::isParallelLine(&a, &b, &c, &d));
    // Cross product (-10)(-0.001) = 0.01: the unnormalised test sees it.
    EXPECT_FALSE(PointGeometry::isParallelLine(&a, &b, &c, &e));
}

// ---- Projections and distances ----

TEST(PointGeometry, ProjectionOntoALine)
{
    const GeoPoint2D a(0.0, 0.0);
    const GeoPoint2D b(10.0, 0.0);
    GeoPoint2D p(3.0, 4.0);
    GeoPoint2D out;
    PointGeometry::Projection(&p, &a, &b, &out);
    expectNear(GeoPoint2D(3.0, 0.0), out);

    // The output may be the input: (4, 0) on the diagonal is (2, 2).
    GeoPoint2D q(4.0, 0.0);
    const GeoPoint2D diagonal(1.0, 1.0);
    PointGeometry::Projection(&q, &a, &diagonal, &q);
    expectNear(GeoPoint2D(2.0, 2.0), q);

    // A point within tolerance of a projects exactly on a.
    const GeoPoint2D nearA(0.000005, 0.000005);
    PointGeometry::Projection(&nearA, &a, &b, &out);
    EXPECT_EQ(0.0, out.x());
    EXPECT_EQ(0.0, out.y());
}

TEST(PointGeometry, ProjectionOntoADegenerateLineGivesItsPointNotNaN)
{
    const GeoPoint2D a(2.0, 3.0);
    const GeoPoint2D p(5.0, 7.0);
    GeoPoint2D out;
    PointGeometry::Projection(&p, &a, &a, &out);
    EXPECT_EQ(2.0, out.x());
    EXPECT_EQ(3.0, out.y());
    EXPECT_DOUBLE_EQ(5.0, PointGeometry::vectorToSegmentProjectionDistance(&p, &a, &a));
}

TEST(PointGeometry, ProjectionParameterAndIntersectionOfLines)
{
    const GeoPoint2D a(0.0, 0.0), b(4.0, 0.0), p(1.0, 7.0);
    // ((1, 7).(4, 0)) / 16 = 0.25
    EXPECT_DOUBLE_EQ(0.25, PointGeometry::scaleProjeced(&a, &b, &p));
    const GeoPoint2D almostA(0.001, 0.001);
    EXPECT_THROW(PointGeometry::scaleProjeced(&a, &almostA, &p), AssertionError);

    // y = x against x = 3 meet at (3, 3).
    const GeoPoint2D c(3.0, -1.0), d(3.0, 8.0), e(1.0, 1.0);
    GeoPoint2D out;
    EXPECT_TRUE(PointGeometry::projectOnSegment(&a, &e, &c, &d, &out));
    expectNear(GeoPoint2D(3.0, 3.0), out);

    const GeoPoint2D f(0.0, 2.0), g(4.0, 2.0);
    out = GeoPoint2D(9.0, 9.0);
    EXPECT_FALSE(PointGeometry::projectOnSegment(&a, &b, &f, &g, &out));
    expectNear(GeoPoint2D(9.0, 9.0), out);
}

TEST(PointGeometry, DistancesToAxisAndSegment)
{
    const GeoPoint2D p(0.0, 0.0), q(3.0, 4.0), a(2.0, 0.0), b(1.0, 0.0);
    // The axis through p along a - b = (1, 0): foot of q is (3, 0).
    EXPECT_DOUBLE_EQ(4.0, PointGeometry::distanceAlongAnAxis(true, &p, &q, &a, &b));
    EXPECT_DOUBLE_EQ(3.0, PointGeometry::distanceAlongAnAxis(false, &p, &q, &a, &b));

    const GeoPoint2D s(0.0, 0.0), t(10.0, 0.0);
    struct Case {
        const char* name;
        GeoPoint2D p;
        double toSegment;
        double toLine;
    };
    const Case cases[] = {
        {"above the middle", GeoPoint2D(5.0, 3.0), 3.0, 3.0},
        {"past t: |(3, 4)|", GeoPoint2D(13.0, 4.0), 5.0, 4.0},
        {"before s: |(-3, -4)|", GeoPoint2D(-3.0, -4.0), 5.0, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.toSegment, PointGeometry::vectorToSegmentDistance(&c.p, &s, &t), kNear);
        EXPECT_NEAR(c.toLine, PointGeometry::vectorToSegmentProjectionDistance(&c.p, &s, &t), kNear);
    }
}

TEST(PointGeometry, DistanceToADegenerateSegmentIsTheDistanceToItsPoint)
{
    const GeoPoint2D a(1.0, 1.0);
    const GeoPoint2D p(4.0, 5.0);
    EXPECT_DOUBLE_EQ(5.0, PointGeometry::vectorToSegmentDistance(&p, &a, &a));
}

TEST(PointGeometry, SnapsToTheNearestAxisThroughTheReference)
{
    const GeoPoint2D ref(1.0, 2.0);
    struct Case {
        const char* name;
        double degrees;
        GeoPoint2D expected;
    };
    const double r = 10.0;
    const GeoPoint2D at30 = polar(ref, r, 30.0);
    const GeoPoint2D at150 = polar(ref, r, 150.0);
    // Foot on the diagonal through ref: ref + ((dx + dy) / 2)(1, 1), or ref + ((dy - dx) / 2)(-1, 1).
    const double along30 = (at30.x() - ref.x() + at30.y() - ref.y()) / 2.0;
    const double along150 = (at150.y() - ref.y() - (at150.x() - ref.x())) / 2.0;
    const Case cases[] = {
        {"10 degrees snaps horizontally", 10.0, GeoPoint2D(polar(ref, r, 10.0).x(), ref.y())},
        {"-20 degrees snaps horizontally", -20.0, GeoPoint2D(polar(ref, r, -20.0).x(), ref.y())},
        {"30 degrees snaps onto the diagonal", 30.0, GeoPoint2D(ref.x() + along30, ref.y() + along30)},
        {"150 degrees snaps onto the other diagonal", 150.0, GeoPoint2D(ref.x() - along150, ref.y() + along150)},
        {"45 degrees stays", 45.0, polar(ref, r, 45.0)},
        {"70 degrees snaps vertically", 70.0, GeoPoint2D(ref.x(), polar(ref, r, 70.0).y())},
        {"0 degrees stays", 0.0, polar(ref, r, 0.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoPoint2D p = polar(ref, r, c.degrees);
        PointGeometry::projectionAxisOfNearest(&ref, &p);
        expectNear(c.expected, p);
    }
}

// ---- Intersections ----

TEST(PointGeometry, IntersectionOfInfiniteLines)
{
    // The x axis against the vertical through x = 0.5.
    const GeoPoint2D a(0.0, 0.0), b(1.0, 0.0), c(0.5, 1.0), d(0.5, -1.0);
    GeoPoint2D out;
    PointGeometry::interLine(&a, &b, &c, &d, &out);
    expectNear(GeoPoint2D(0.5, 0.0), out);

    // Exactly parallel lines have no crossing: refused, out untouched.
    const GeoPoint2D e(0.0, 1.0), f(1.0, 1.0);
    out = GeoPoint2D(7.0, 7.0);
    EXPECT_THROW(PointGeometry::interLine(&a, &b, &e, &f, &out), AssertionError);
    EXPECT_EQ(7.0, out.x());
    EXPECT_EQ(7.0, out.y());
}

TEST(PointGeometry, SegmentIntersections)
{
    struct Case {
        const char* name;
        GeoPoint2D a, b, c, d;
        bool meet;
        bool possible;
    };
    const Case cases[] = {
        {"crossing diagonals", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true, true},
        {"touching at an end", {0, 0}, {5, 0}, {5, 0}, {5, 5}, true, true},
        {"collinear overlapping", {0, 0}, {5, 0}, {3, 0}, {8, 0}, false, true},
        // Lines y = x and y = 3 - x cross at (1.5, 1.5), outside cd.
        {"lines cross outside cd", {0, 0}, {4, 4}, {3, 0}, {4, -1}, false, true},
        {"cd entirely to the right", {0, 0}, {1, 1}, {2, 0}, {3, 1}, false, false},
        {"cd entirely below", {0, 0}, {1, 1}, {0, -1}, {1, -2}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoPoint2D out;
        EXPECT_EQ(c.possible, PointGeometry::isInterPossible(&c.a, &c.b, &c.c, &c.d));
        EXPECT_EQ(c.meet, PointGeometry::interSegments(&c.a, &c.b, &c.c, &c.d, &out));
    }

    GeoPoint2D out;
    const GeoPoint2D a(0.0, 0.0), b(10.0, 10.0), c(0.0, 10.0), d(10.0, 0.0);
    ASSERT_TRUE(PointGeometry::interSegments(&a, &b, &c, &d, &out));
    expectNear(GeoPoint2D(5.0, 5.0), out);
}

TEST(PointGeometry, SegmentAgainstRectangle)
{
    const GeoRectangle r(GeoPoint2D(0.0, 0.0), GeoPoint2D(10.0, 10.0));
    struct Case {
        const char* name;
        GeoPoint2D a, b;
        bool expected;
    };
    const Case cases[] = {
        {"leaves through the right", {5, 5}, {15, 5}, true},
        {"leaves through the top", {5, 5}, {5, 15}, true},
        {"crosses the left and bottom corner region", {-1, 2}, {2, -1}, true},
        {"inside", {2, 2}, {3, 3}, false},
        {"outside", {11, 0}, {12, 12}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, PointGeometry::isInterSegmentsRect(&c.a, &c.b, &r));
    }
}

TEST(PointGeometry, CountsCrossingsAndTouchingCollinearSegments)
{
    auto a = pointAt(0.0, 0.0);
    auto b = pointAt(5.0, 0.0);
    auto up = pointAt(2.0, 3.0);
    auto down = pointAt(2.0, -3.0);
    auto far = pointAt(8.0, 0.0);
    auto atB = pointAt(5.0, 0.0);
    auto beforeA = pointAt(-1.0, 0.0);
    auto afterFar = pointAt(9.0, 0.0);
    auto farUp = pointAt(8.0, 3.0);
    auto aboveA = pointAt(0.0, 1.0);
    auto aboveB = pointAt(5.0, 1.0);

    struct Case {
        const char* name;
        const CDbPointVYN* c;
        const CDbPointVYN* d;
        short count;
        bool touching;
    };
    // touching starts true so that an untouched flag shows.
    const Case cases[] = {
        {"crossing", up.get(), down.get(), 1, true},
        {"lines cross outside cd", farUp.get(), far.get(), 0, true},
        {"collinear sharing the end object", b.get(), far.get(), 1, true},
        {"collinear touching at a different object", atB.get(), far.get(), 0, false},
        {"collinear and apart", far.get(), afterFar.get(), 0, true},
        {"ab inside cd", beforeA.get(), afterFar.get(), 0, false},
        {"parallel, not collinear", aboveA.get(), aboveB.get(), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        short count = 0;
        bool touching = true;
        PointGeometry::validateTheInters(a.get(), b.get(), c.c, c.d, &count, &touching);
        EXPECT_EQ(c.count, count);
        EXPECT_EQ(c.touching, touching);
    }
}

// ---- Transforms of a point ----

TEST(PointGeometry, RotationTurnsPositionAndPunch)
{
    auto p = pointAt(1.0, 0.0);
    p->setFeaturePunch(PointFeature::PunchHole);
    PointGeometry::rotationOrignal(*p, 1.0, 0.0, p.get());
    expectNear(GeoPoint2D(0.0, 1.0), *p);
    // I times [[cos, sin], [-sin, cos]] with sin 1, cos 0.
    expectPunch(*p->punchFeature(), 0.0, 1.0, -1.0, 0.0);

    // 30 degrees about (1, 1): (3, 1) - (1, 1) = (2, 0) turns to (sqrt 3, 1).
    auto q = pointAt(3.0, 1.0);
    const GeoPoint2D centre(1.0, 1.0);
    PointGeometry::Rotation(*q, 0.5, std::sqrt(3.0) / 2.0, &centre, q.get());
    expectNear(GeoPoint2D(1.0 + std::sqrt(3.0), 2.0), *q);
}

TEST(PointGeometry, RotationIntoAnotherPointCarriesOrientationOnlyForTheSameAttribute)
{
    const GeoPoint2D centre(1.0, 1.0);
    auto source = pointAt(2.0, 1.0);
    source->setAttribute(PointFeature::NotchSimple);
    source->setVectorDirectionNotch(1.0f, 0.0f);

    auto sameKind = pointAt(0.0, 0.0);
    sameKind->setAttribute(PointFeature::NotchSimple);
    PointGeometry::rotation(*source, 1.0, 0.0, &centre, sameKind.get());
    expectNear(GeoPoint2D(1.0, 2.0), *sameKind);
    EXPECT_NEAR(0.0, sameKind->orientationX(), 1e-7);
    EXPECT_NEAR(1.0, sameKind->orientationY(), 1e-7);

    auto otherKind = pointAt(0.0, 0.0);
    otherKind->setAttribute(PointFeature::NotchV);
    otherKind->setVectorDirectionNotch(0.0f, -1.0f);
    PointGeometry::rotation(*source, 1.0, 0.0, &centre, otherKind.get());
    expectNear(GeoPoint2D(1.0, 2.0), *otherKind);
    EXPECT_EQ(0.0f, otherKind->orientationX());
    EXPECT_EQ(-1.0f, otherKind->orientationY());

    // The source is left as it was.
    expectNear(GeoPoint2D(2.0, 1.0), *source);
    EXPECT_EQ(1.0f, source->orientationX());
}

TEST(PointGeometry, RotationGivesThePunchOfTheSourceTimesTheTurn)
{
    auto source = pointAt(1.0, 0.0);
    source->setFeaturePunch(PointFeature::PunchSymbol);
    source->punchFeature()->a22 = -1.0; // mirrored in x
    auto dst = pointAt(0.0, 0.0);
    dst->setFeaturePunch(PointFeature::PunchHole);
    PointGeometry::rotationOrignal(*source, 1.0, 0.0, dst.get());
    // diag(1, -1) times [[0, 1], [-1, 0]] = [[0, 1], [1, 0]].
    expectPunch(*dst->punchFeature(), 0.0, 1.0, 1.0, 0.0);
    expectPunch(*source->punchFeature(), 1.0, 0.0, 0.0, -1.0);

    // A plain destination has no punch to turn.
    auto plain = pointAt(0.0, 0.0);
    PointGeometry::rotationOrignal(*source, 1.0, 0.0, plain.get());
    EXPECT_TRUE(plain->punchFeature() == nullptr);
}

TEST(PointGeometry, AffineTransformAboutACentre)
{
    // Linear part [[0, -1], [1, 0]] (a quarter turn), translation (5, 0).
    const GeoAffine turn(0.0, -1.0, 1.0, 0.0, 5.0, 0.0);
    const GeoPoint2D centre(1.0, 1.0);

    auto notch = pointAt(2.0, 1.0);
    notch->setAttribute(PointFeature::NotchDouble);
    notch->setVectorDirectionNotch(1.0f, 0.0f);
    PointGeometry::rotationFineVector(notch.get(), &centre, turn);
    // (1, 1) + L(1, 0) + (5, 0) = (1, 1) + (0, 1) + (5, 0).
    expectNear(GeoPoint2D(6.0, 2.0), *notch);
    EXPECT_NEAR(0.0, notch->orientationX(), 1e-7);
    EXPECT_NEAR(1.0, notch->orientationY(), 1e-7);

    auto punch = pointAt(1.0, 1.0);
    punch->setFeaturePunch(PointFeature::PunchHole);
    PointGeometry::rotationFineVector(punch.get(), &centre, turn);
    expectNear(GeoPoint2D(6.0, 1.0), *punch);
    // I times the transpose of L = [[0, 1], [-1, 0]]: the same as a quarter-turn rotation.
    expectPunch(*punch->punchFeature(), 0.0, 1.0, -1.0, 0.0);

    // A mirror in x agrees with the feature's own mirror.
    auto mirrored = pointAt(3.0, 2.0);
    mirrored->setFeaturePunch(PointFeature::PunchHole);
    auto reference = pointAt(3.0, 2.0);
    reference->setFeaturePunch(PointFeature::PunchHole);
    PointGeometry::rotationFineVector(mirrored.get(), &GeoPoint2D::Point2D_Nul, GeoAffine(1.0, 0.0, 0.0, -1.0, 0.0, 0.0));
    reference->symmetryX();
    expectNear(*reference, *mirrored);
    EXPECT_EQ(*reference->punchFeature(), *mirrored->punchFeature());
}

TEST(PointGeometry, MirrorInAnAxis)
{
    struct Case {
        const char* name;
        GeoPoint2D p, a, b, expected;
    };
    const Case cases[] = {
        {"across the x axis", {1, 1}, {0, 0}, {5, 0}, {1, -1}},
        {"on the axis", {3, 0}, {0, 0}, {5, 0}, {3, 0}},
        {"across the diagonal", {2, 0}, {0, 0}, {1, 1}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoPoint2D out;
        PointGeometry::symmetryByAxis(c.p, c.a, c.b, &out);
        expectNear(c.expected, out);
        GeoPoint2D inPlace = c.p;
        PointGeometry::symmetryByAxis(inPlace, c.a, c.b, &inPlace);
        expectNear(c.expected, inPlace);
    }
}

TEST(PointGeometry, ScalingAboutACentreWithAndWithoutGrading)
{
    const t_1_Based medium(3);
    auto p = pointAt(3.0, 5.0);
    p->regularGradation().setGradation(medium, GeoPoint2D(1.0, 1.0));
    // (1, 1) + (2 * 2, 3 * 4).
    PointGeometry::scaleVector(*p, GeoPoint2D(1.0, 1.0), 2.0, 3.0, false);
    expectNear(GeoPoint2D(5.0, 13.0), *p);
    expectNear(GeoPoint2D(1.0, 1.0), p->regularGradation().getGradation(medium));

    PointGeometry::scaleVector(*p, GeoPoint2D(0.0, 0.0), 2.0, 3.0, true);
    expectNear(GeoPoint2D(10.0, 39.0), *p);
    expectNear(GeoPoint2D(2.0, 3.0), p->regularGradation().getGradation(medium));
}

// ---- Rotators ----

TEST(PointGeometry, RotatorsTurnPositionAndGrading)
{
    const t_1_Based big(5);
    const RotatorPivot pivot(kPi / 2.0, GeoPoint2D(1.0, 1.0));
    expectNear(GeoPoint2D(1.0, 1.0), pivot.rotationCenter());
    auto p = pointAt(2.0, 1.0);
    p->regularGradation().setGradation(big, GeoPoint2D(1.0, 0.0));
    pivot.rotatePoint(p.get());
    expectNear(GeoPoint2D(1.0, 2.0), *p);
    expectNear(GeoPoint2D(0.0, 1.0), p->regularGradation().getGradation(big));

    const RotatorOrigin origin(kPi);
    expectNear(GeoPoint2D(0.0, 0.0), origin.rotationCenter());
    auto q = pointAt(2.0, 1.0);
    q->regularGradation().setGradation(big, GeoPoint2D(0.0, 3.0));
    const Rotator& rotator = origin;
    rotator.rotatePoint(q.get());
    expectNear(GeoPoint2D(-2.0, -1.0), *q);
    expectNear(GeoPoint2D(0.0, -3.0), q->regularGradation().getGradation(big));
}

// ---- Refusals ----

TEST(PointGeometry, NullArgumentsAreRefusedAndOutputsUntouched)
{
    const GeoPoint2D a(0.0, 0.0), b(4.0, 0.0), c(2.0, -2.0), d(2.0, 2.0);
    GeoPoint2D out(7.0, 7.0);
    auto point = pointAt(1.0, 2.0);
    short count = 3;
    bool touching = true;
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"Projection", [&] { PointGeometry::Projection(&a, nullptr, &b, &out); }},
        {"interSegments", [&] { PointGeometry::interSegments(&a, &b, &c, &d, nullptr); }},
        {"interLine", [&] { PointGeometry::interLine(&a, &b, nullptr, &d, &out); }},
        {"projectionAxisOfNearest", [&] { PointGeometry::projectionAxisOfNearest(nullptr, &out); }},
        {"symmetryByAxis", [&] { PointGeometry::symmetryByAxis(a, b, c, nullptr); }},
        {"validateTheInters", [&] {
             PointGeometry::validateTheInters(point.get(), point.get(), point.get(), nullptr, &count, &touching);
         }},
        {"validateTheInters count", [&] {
             PointGeometry::validateTheInters(point.get(), point.get(), point.get(), point.get(), nullptr, &touching);
         }},
        {"rotation", [&] { PointGeometry::rotation(*point, 1.0, 0.0, nullptr, point.get()); }},
        {"rotationFineVector", [&] { PointGeometry::rotationFineVector(point.get(), nullptr, GeoAffine()); }},
        {"isInterSegmentsRect", [&] { PointGeometry::isInterSegmentsRect(&a, &b, nullptr); }},
        {"betweenDeltaMedium", [&] { PointGeometry::betweenDeltaMedium(*point, &a, nullptr, 0.5); }},
        {"rotator", [&] { RotatorOrigin(1.0).rotatePoint(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.call(), AssertionError);
        EXPECT_EQ(7.0, out.x());
        EXPECT_EQ(7.0, out.y());
        EXPECT_EQ(3, count);
        EXPECT_TRUE(touching);
        EXPECT_EQ(1.0, point->x());
        EXPECT_EQ(2.0, point->y());
    }
}
