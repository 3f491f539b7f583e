// Tests of GeoSegment2D: the curve interface of a segment, its measures, point and
// segment relations (checked against exact integer orientation on random segments),
// moves, the axis distances of GeoSegmentDistanceHelper and relativePosition.
#include "geometry/Segment2D.h"

#include "core/VynErrors.h"
#include "geometry/Line2D.h"
#include "geometry/Rectangle.h"
#include "geometry/Trnsform.h"

#include "support/ExactSegments.h"
#include "support/PointChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

GeoSegment2D seg(double x1, double y1, double x2, double y2)
{
    return GeoSegment2D(GeoPoint2D(x1, y1), GeoPoint2D(x2, y2));
}

} // namespace

TEST(Segment2DTest, ConstructionKeepsIdsAndCopiesDoNotShareExtents)
{
    GeoPoint2D a(1, 2), b(3, 5);
    a.setID(11);
    b.setID(12);
    GeoSegment2D s(a, b);
    s.setID(3);
    EXPECT_EQ(s.p1().id(), 11u);
    EXPECT_EQ(s.p2().id(), 12u);
    EXPECT_EQ(s.origin().id(), 11u);
    EXPECT_EQ(GeoSegment2D().p1().id(), kGeoUnsetId);

    const GeoRectangle box = s.extents();
    GeoSegment2D copy(s);
    EXPECT_EQ(copy.id(), 3u);
    copy.translate(10, 0);
    // A shared or copied cache would still report the source's box.
    EXPECT_DOUBLE_EQ(copy.extents().left(), 11.0);
    EXPECT_DOUBLE_EQ(s.extents().left(), box.left());

    GeoSegment2D target = seg(-5, -5, -4, -4);
    target.extents();
    target = s;
    EXPECT_EQ(target.id(), 3u);
    EXPECT_DOUBLE_EQ(target.extents().left(), 1.0);
    GeoSegment2D moved(std::move(copy));
    EXPECT_DOUBLE_EQ(moved.extents().right(), 13.0);
}

TEST(Segment2DTest, CurveInterfaceOfASegment)
{
    GeoSegment2D s = seg(1, 1, 4, 5);
    EXPECT_EQ(s.type(), GeoCurve::eSegment);
    EXPECT_EQ(s.start(), 0.0);
    EXPECT_EQ(s.end(), 1.0);
    EXPECT_EQ(s.period(), 0.0);
    EXPECT_EQ(s.length(), 5.0);
    EXPECT_EQ(s.complexity(), 1);
    EXPECT_TRUE(s.affineInvariant());
    EXPECT_TRUE(s.bounded());
    EXPECT_FALSE(s.closed());
    EXPECT_TRUE(seg(1, 1, 1.00005, 1).closed());
    EXPECT_EQ(s.setDomain(0, 2), -1);
    int count = 0;
    EXPECT_EQ(s.updateIntercepts(nullptr, count), GeoStatus::InvalidArgument);
    EXPECT_EQ(count, 0);

    GeoPoint2D point, derivative;
    ASSERT_EQ(s.evaluate(0.5, point, derivative), 0);
    expectPointNear(point, 2.5, 3, 1e-12);
    expectPointNear(derivative, 3, 4, 1e-12);
    // The six-argument form of the curve base runs on the segment's derivatives.
    GeoPoint2D tangent;
    double curvature = 0, speed = 0;
    ASSERT_EQ(s.evaluate(0.25, point, tangent, curvature, &speed, nullptr), 0);
    expectPointNear(point, 1.75, 2, 1e-12);
    expectPointNear(tangent, 0.6, 0.8, 1e-12);
    EXPECT_EQ(curvature, 0.0);
    EXPECT_DOUBLE_EQ(speed, 5.0);
}

TEST(Segment2DTest, TransformedCopyThroughTheCurveInterfaceMapsBothEnds)
{
    // (x, y) -> (2x - y + 1, x + 3y - 2): a general affine map.
    GeoAffine map(2, -1, 1, 3, 1, -2);
    const GeoSegment2D s(GeoPoint2D(1, 2), GeoPoint2D(4, -1));
    GeoCurve* copy = nullptr;
    ASSERT_EQ(static_cast<const GeoCurve&>(s).transformCopy(map, copy), GeoStatus::Success);
    std::unique_ptr<GeoCurve> owned(copy);
    GeoPoint2D start, end;
    ASSERT_EQ(owned->startPoint(start), GeoStatus::Success);
    ASSERT_EQ(owned->endPoint(end), GeoStatus::Success);
    EXPECT_TRUE(start.equals(GeoPoint2D(1, 5), 1e-12));
    EXPECT_TRUE(end.equals(GeoPoint2D(10, -1), 1e-12));

    GeoLine2D line(GeoPoint2D(0, 0), GeoPoint2D(1, 1));
    GeoCurve& asCurve = line;
    ASSERT_EQ(asCurve.transform(map), GeoStatus::Success);
    // y = x maps onto the line through (1, -2) and (2, 2).
    EXPECT_NEAR(line.distance(GeoPoint2D(1, -2)), 0.0, 1e-12);
    EXPECT_NEAR(line.distance(GeoPoint2D(2, 2)), 0.0, 1e-12);
}

TEST(Segment2DTest, DerivativeArrayHasZeroSecondAndHigherDerivatives)
{
    const GeoSegment2D s = seg(1, 1, 4, 5);
    GeoPoint2D derivatives[4] = {GeoPoint2D(9, 9), GeoPoint2D(9, 9), GeoPoint2D(9, 9), GeoPoint2D(9, 9)};
    ASSERT_EQ(s.evaluate(2.0, 3, derivatives), 0);
    expectPointNear(derivatives[0], 7, 9, 1e-12);
    expectPointNear(derivatives[1], 3, 4, 1e-12);
    expectPointNear(derivatives[2], 0, 0, 1e-12);
    expectPointNear(derivatives[3], 0, 0, 1e-12);
    GeoPoint2D onlyPoint[1];
    ASSERT_EQ(s.evaluate(0.0, 0, onlyPoint), 0);
    expectPointNear(onlyPoint[0], 1, 1, 1e-12);
    EXPECT_EQ(s.evaluate(0.0, -1, derivatives), 2100);
    EXPECT_EQ(s.evaluate(0.0, 1, nullptr), 2100);
}

TEST(Segment2DTest, EvaluatedPointsCarryTheStartId)
{
    GeoPoint2D a(0, 0), b(2, 0);
    a.setID(1);
    b.setID(2);
    GeoSegment2D s(a, b);
    GeoPoint2D p;
    s.evaluate(0.5, p);
    EXPECT_EQ(p.id(), 1u);
    GeoPoint2D start, end;
    s.startPoint(start);
    s.endPoint(end);
    EXPECT_EQ(start.id(), 1u);
    EXPECT_EQ(end.id(), 2u);

    ASSERT_EQ(s.reverse(), 0);
    EXPECT_EQ(s.p1().id(), 2u);
    EXPECT_EQ(s.p2().x(), 0.0);

    GeoSegment2D r(a, b);
    ASSERT_EQ(r.resetStart(0.25), 0);
    expectPointNear(r.p1(), 0.5, 0, 1e-12);
    EXPECT_EQ(r.p1().id(), 1u);
    ASSERT_EQ(r.resetEnd(0.5), 0); // halfway from (0.5, 0) to (2, 0)
    expectPointNear(r.p2(), 1.25, 0, 1e-12);
    EXPECT_EQ(r.p2().id(), 1u);
}

TEST(Segment2DTest, PullBackTable)
{
    struct Case {
        const char* name;
        GeoSegment2D s;
        GeoPoint2D q;
        double excluded;
        long status;
        double t, distance;
    };
    const Case cases[] = {
        {"inside", seg(0, 0, 2, 0), GeoPoint2D(0.5, 3), -1, 0, 0.25, 3},
        {"snapped onto the end", seg(0, 0, 1, 0), GeoPoint2D(1 + 4e-6, 1), -1, 0, 1, 1},
        {"beyond the snap", seg(0, 0, 1, 0), GeoPoint2D(1 + 1e-5, 1), -1, 14, 0, 0},
        {"before the start", seg(0, 0, 1, 0), GeoPoint2D(-0.5, 0), -1, 14, 0, 0},
        {"within 1e-6 of the excluded", seg(0, 0, 1, 0), GeoPoint2D(0.5, 1), 0.5 + 0.9e-6, 14, 0, 0},
        {"just beyond the excluded", seg(0, 0, 1, 0), GeoPoint2D(0.5, 1), 0.5 + 1.1e-6, 0, 0.5, 1},
        {"zero length", seg(2, 2, 2, 2), GeoPoint2D(5, 6), -1, 0, 0, 5},
        {"zero length excluded", seg(2, 2, 2, 2), GeoPoint2D(5, 6), 0, 14, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoPoint2D foot;
        double t = -9, distance = -9;
        EXPECT_EQ(c.s.pullBack(c.q, foot, t, distance, 0.0, c.excluded), c.status);
        if (c.status == 0) {
            EXPECT_DOUBLE_EQ(t, c.t);
            EXPECT_NEAR(distance, c.distance, 1e-9);
            EXPECT_NEAR(foot.distance(c.s.pointAt(t)), 0.0, 1e-12);
        }
    }
}

TEST(Segment2DTest, UpdateExtentsSkipsTheStartAndMapsPoints)
{
    GeoRectangle r;
    ASSERT_EQ(seg(1, 2, 3, -1).updateExtents(true, false, r, nullptr), 0);
    EXPECT_EQ(r.left(), 1.0);
    EXPECT_EQ(r.right(), 3.0);
    EXPECT_EQ(r.bottom(), -1.0);
    EXPECT_EQ(r.top(), 2.0);

    GeoRectangle skipped;
    seg(1, 2, 3, -1).updateExtents(true, true, skipped, nullptr);
    EXPECT_EQ(skipped.left(), 3.0);
    EXPECT_EQ(skipped.top(), -1.0);

    GeoAffine shift(1, 0, 0, 1, 10, 20);
    GeoRectangle mapped;
    seg(1, 2, 3, -1).updateExtents(true, false, mapped, &shift);
    EXPECT_EQ(mapped.left(), 11.0);
    EXPECT_EQ(mapped.top(), 22.0);
}

TEST(Segment2DTest, NextSliceHandsOutACopyAndDestroysTheSegment)
{
    GeoSegment2D* handedOver = new GeoSegment2D(seg(1, 2, 3, 4));
    handedOver->setID(8);
    int count = 0;
    GeoCurve* slice = nullptr;
    // The sanitizer build reports a leak if the handed-over segment survives.
    EXPECT_EQ(handedOver->nextSlice(count, slice), 14);
    std::unique_ptr<GeoCurve> owned(slice);
    EXPECT_EQ(count, 1);
    ASSERT_NE(owned, nullptr);
    const auto* copy = dynamic_cast<GeoSegment2D*>(owned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(*copy == seg(1, 2, 3, 4));
    EXPECT_EQ(copy->id(), 8u);
}

TEST(Segment2DTest, MeasuresAndAccessors)
{
    const GeoSegment2D s = seg(0, 0, 1, 0);
    expectPointNear(s.normal(), 0, -1, 1e-12);
    expectPointNear(s.pointAt(2), 2, 0, 1e-12);
    expectPointNear(s.center(), 0.5, 0, 1e-12);
    expectPointNear(seg(1, 1, 4, 5).direction(), 3, 4, 1e-12);
    EXPECT_DOUBLE_EQ(seg(1, 1, 4, 5).lengthSquared(), 25.0);
    EXPECT_DOUBLE_EQ(seg(0, 0, 1, 1).angle(), 45.0);
    EXPECT_DOUBLE_EQ(seg(0, 0, 1, 0).angle(seg(0, 0, 0, 2)), 90.0);
    EXPECT_DOUBLE_EQ(seg(0, 0, 0, -2).angleRad(), -M_PI / 2);
    EXPECT_EQ(seg(1, 2, 3, 4).toString(), "((1, 2), (3, 4))");
    const QLineF line = seg(1, 2, 3, 4);
    EXPECT_EQ(line, QLineF(1, 2, 3, 4));

    GeoSegment2D n = seg(0, 0, 2, 0);
    EXPECT_EQ(&n.nearTo(GeoPoint2D(1.5, 0)), &n.nearTo(GeoPoint2D(2, 5)));
    EXPECT_EQ(n.nearTo(GeoPoint2D(1.5, 0)).x(), 2.0);
    EXPECT_EQ(n.nearTo(GeoPoint2D(1, 7)).x(), 0.0); // tie: the start

    EXPECT_TRUE(seg(0, 0, 1, 1) == seg(0.00005, 0, 1, 1.00005));
    EXPECT_FALSE(seg(0, 0, 1, 1) == seg(0.00006, 0, 1, 1));
    EXPECT_TRUE(seg(0, 0, 1, 1) != seg(1, 1, 0, 0));
    EXPECT_TRUE(seg(3, 3, 3.00005, 3).isNull());
    EXPECT_FALSE(seg(3, 3, 3.00007, 3).isNull());
}

TEST(Segment2DTest, SlopeAndInterceptTable)
{
    struct Case {
        GeoSegment2D s;
        double slope, intercept;
    };
    const Case cases[] = {
        {seg(0, 1, 2, 5), 2, 1},
        {seg(1, 3, 3, 3), 0, 3},
        {seg(2, 0, 2, 5), DBL_MAX, DBL_MAX},
        {seg(2, 0, 2 + 0.9e-12, 5), DBL_MAX, DBL_MAX},
        // dx = 1e-12 is no longer vertical: 1e-12 / 1e-12 = 1, intercept (0·dx - 1·0)/dx = 0.
        {seg(0, 0, 1e-12, 1e-12), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s.toString());
        EXPECT_DOUBLE_EQ(c.s.slope(), c.slope);
        EXPECT_DOUBLE_EQ(c.s.intercept(), c.intercept);
    }
}

TEST(Segment2DTest, ContainsIsStrictInItsTolerance)
{
    const GeoSegment2D s = seg(0, 0, 1, 0);
    EXPECT_TRUE(s.contains(GeoPoint2D(0.5, 0), 1e-9));
    EXPECT_FALSE(s.contains(GeoPoint2D(0.5, 0), 0.0));
    // On the line, 1e-7 beyond the end: the length sum is 2e-7 too long.
    EXPECT_TRUE(s.contains(GeoPoint2D(1 + 1e-7, 0), 3e-7));
    EXPECT_FALSE(s.contains(GeoPoint2D(1 + 1e-7, 0), 1e-7));
    // collinear and intersect take the raw cross product, here (-0.5, -1e-5) x (0.5, -1e-5) = 1e-5.
    EXPECT_TRUE(s.collinear(GeoPoint2D(0.5, 1e-5), 1e-5));
    EXPECT_FALSE(s.collinear(GeoPoint2D(0.5, 1e-5), 1e-6));
    EXPECT_TRUE(s.intersect(GeoPoint2D(0.5, 1e-5), 1e-5));
    EXPECT_FALSE(s.intersect(GeoPoint2D(1.5, 0), 1e-5));
}

TEST(Segment2DTest, PointAboveSegmentTable)
{
    struct Case {
        const char* name;
        GeoSegment2D s;
        GeoPoint2D q;
        bool above;
    };
    const Case cases[] = {
        {"right of a rising segment", seg(0, 0, 2, 2), GeoPoint2D(1.5, 1), true},
        {"left of a rising segment", seg(0, 0, 2, 2), GeoPoint2D(0.5, 1), false},
        {"on a rising segment", seg(0, 0, 2, 2), GeoPoint2D(1, 1), false},
        {"right of a falling segment", seg(0, 2, 2, 0), GeoPoint2D(1.5, 1), true},
        {"left of a falling segment", seg(0, 2, 2, 0), GeoPoint2D(0.5, 1), false},
        {"on a falling segment", seg(0, 2, 2, 0), GeoPoint2D(1, 1), false},
        {"right of a vertical segment", seg(1, 0, 1, 2), GeoPoint2D(1.5, 1), true},
        {"on a vertical segment", seg(1, 0, 1, 2), GeoPoint2D(1, 1), false},
        {"horizontal segment", seg(0, 1, 2, 1), GeoPoint2D(5, 1), false},
        {"above the y range", seg(0, 0, 2, 2), GeoPoint2D(5, 2.5), false},
        {"at the top end's height", seg(0, 0, 2, 2), GeoPoint2D(5, 2), true},
        // y = x/3 at height 1/3 lies at x = 1: on the line, so not beyond it.
        {"on a line with an inexact slope", seg(0, 0, 3, 1), GeoPoint2D(1, 1.0 / 3.0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.s.pointAboveSegment(c.q), c.above);
    }
}

TEST(Segment2DTest, ProjectTable)
{
    struct Case {
        const char* name;
        GeoSegment2D s;
        GeoPoint2D q;
        bool bounded;
        double x, y;
        bool inside;
    };
    const Case cases[] = {
        {"beyond, unbounded", seg(0, 0, 1, 0), GeoPoint2D(5, 1), false, 5, 0, false},
        {"beyond, bounded", seg(0, 0, 1, 0), GeoPoint2D(5, 1), true, 1, 0, true},
        {"before, bounded", seg(0, 0, 1, 0), GeoPoint2D(-2, 1), true, 0, 0, true},
        {"within", seg(0, 0, 2, 2), GeoPoint2D(0, 2), false, 1, 1, true},
        {"null, bounded", seg(3, 3, 3.00005, 3), GeoPoint2D(7, 7), true, 3, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool inside = false;
        expectPointNear(c.s.project(c.q, c.bounded, &inside), c.x, c.y, 1e-12);
        EXPECT_EQ(inside, c.inside);
    }
    expectPointNear(seg(0, 0, 1, 0).project(GeoPoint2D(5, 1), false), 5, 0, 1e-12);
    try {
        seg(0, 0, 0.00005, 0).project(GeoPoint2D(1, 1), false, nullptr);
        ADD_FAILURE() << "no ArithmeticError";
    } catch (const ArithmeticError& e) {
        EXPECT_STREQ(e.what(), "Un-bounded projection on a null segment!");
        EXPECT_NE(std::string(throwFile(e)).find("Segment2D"), std::string::npos);
    }
    // Just above the null extent of 1e-4 it projects.
    expectPointNear(seg(0, 0, 0.00011, 0).project(GeoPoint2D(1, 1), false, nullptr), 1, 0, 1e-9);
}

TEST(Segment2DTest, ProjectionAndDistanceTable)
{
    struct Case {
        GeoSegment2D s;
        GeoPoint2D q;
        float projection;
        double distance;
        GeoPoint2D foot;
    };
    const Case cases[] = {
        {seg(0, 0, 1, 0), GeoPoint2D(2, 1), 2.0f, std::sqrt(2.0), GeoPoint2D(1, 0)},
        {seg(0, 0, 1, 0), GeoPoint2D(-3, 4), -3.0f, 5.0, GeoPoint2D(0, 0)},
        {seg(0, 0, 4, 0), GeoPoint2D(1, 3), 0.25f, 3.0, GeoPoint2D(1, 0)},
        // Foot (1, 1) of (0, 2) on the diagonal, halfway.
        {seg(0, 0, 2, 2), GeoPoint2D(0, 2), 0.5f, std::sqrt(2.0), GeoPoint2D(1, 1)},
        // Below 1e-5 in length the projection is 0; the distance runs to the start.
        {seg(1, 1, 1 + 5e-6, 1), GeoPoint2D(4, 5), 0.0f, 5.0, GeoPoint2D(1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s.toString());
        EXPECT_FLOAT_EQ(c.s.projection(c.q), c.projection);
        GeoPoint2D foot;
        EXPECT_NEAR(c.s.distance(c.q, foot), c.distance, 1e-9);
        EXPECT_NEAR(c.s.distance(c.q), c.distance, 1e-9);
        expectPointNear(foot, c.foot.x(), c.foot.y(), 1e-9);
    }
}

TEST(Segment2DTest, PredicatesAgreeWithExactClassifierOnRandomSegments)
{
    int overlaps = 0, points = 0, apart = 0;
    for (const SegmentPair& p : randomPairs(6000, 20240611u, IntPoint{1, 2})) {
        const GeoSegment2D s1(p.A.geo(), p.B.geo());
        const GeoSegment2D s2(p.C.geo(), p.D.geo());
        SCOPED_TRACE(s1.toString() + " / " + s2.toString());
        const ExactAnswer exact = classify(p.A, p.B, p.C, p.D);
        overlaps += exact.kind == eCoincident;
        points += exact.kind == eOnePoint;
        apart += exact.kind == eNoIntersection;

        // Cross or touch, unless C and D both lie on AB's line.
        const bool onOneLine = orientation(p.A, p.B, p.C) == 0 && orientation(p.A, p.B, p.D) == 0;
        ASSERT_EQ(GeoSegment2D::absoluteIntersection(s1, s2), exact.kind != eNoIntersection && !onOneLine);

        GeoPoint2D P(-99, -99);
        const TypeIntersection meeting = GeoSegment2D::intersectEndpoint(s1, s2, P);
        ASSERT_EQ(meeting == eOnePoint, exact.kind == eOnePoint);
        const QListEx<GeoPoint2D> list = GeoSegment2D::intersectionPoints(s1, s2);
        if (exact.kind == eOnePoint) {
            expectPointNear(P, exact.x, exact.y, 1e-9);
            ASSERT_EQ(list.size(), 1);
            expectPointNear(list[0], exact.x, exact.y, 1e-9);
        } else if (exact.kind == eCoincident) {
            ASSERT_EQ(list.size(), 2);
            const GeoPoint2D lo = std::min(list[0], list[1]);
            const GeoPoint2D hi = std::max(list[0], list[1]);
            expectPointNear(lo, double(exact.lo.x), double(exact.lo.y), 1e-12);
            expectPointNear(hi, double(exact.hi.x), double(exact.hi.y), 1e-12);
        } else {
            ASSERT_TRUE(list.isEmpty());
        }

        // The bounded intersection answers for two real segments on crossing lines.
        const bool crossingLines = !(p.A == p.B) && !(p.C == p.D)
            && (p.B.x - p.A.x) * (p.D.y - p.C.y) != (p.B.y - p.A.y) * (p.D.x - p.C.x);
        GeoPoint2D X;
        ASSERT_EQ(s1.intersect(s2, &X, true, nullptr), exact.kind == eOnePoint && crossingLines);
        if (exact.kind == eOnePoint && crossingLines)
            expectPointNear(X, exact.x, exact.y, 1e-9);

        // Point relations, with C as the point.
        ASSERT_EQ(s1.intersect(p.C.geo(), 1e-9), onSegment(p.C, p.A, p.B));
        ASSERT_EQ(s1.contains(p.C.geo(), 1e-9), onSegment(p.C, p.A, p.B));
        if (p.A.y != p.B.y && p.A.x != p.B.x) {
            // +x side at C's height: (C.x - x_line)·(B.y - A.y) = -orientation·|...|.
            const bool inRange = std::min(p.A.y, p.B.y) <= p.C.y && p.C.y <= std::max(p.A.y, p.B.y);
            const bool rightOfLine = orientation(p.A, p.B, p.C) * (p.B.y > p.A.y ? 1 : -1) < 0;
            ASSERT_EQ(s1.pointAboveSegment(p.C.geo()), inRange && rightOfLine);
        }
    }
    // The generator must reach every kind of answer.
    EXPECT_GT(overlaps, 100);
    EXPECT_GT(points, 1000);
    EXPECT_GT(apart, 1000);
}

TEST(Segment2DTest, CrossingTestTable)
{
    struct Case {
        const char* name;
        GeoSegment2D s1, s2;
        bool crosses;
    };
    const Case cases[] = {
        {"crossing", seg(0, 0, 2, 2), seg(0, 2, 2, 0), true},
        {"touching at an end", seg(0, 0, 1, 0), seg(1, 0, 1, 1), true},
        {"collinear overlap", seg(0, 0, 2, 0), seg(1, 0, 3, 0), false},
        {"apart by the boxes", seg(0, 0, 1, 0), seg(2, 1, 3, 1), false},
        // The end (1, e) lies e above y = x - 1; its cross product with the line is 2e:
        // 0.8e-8 counts as zero (the end touches), 1.2e-8 puts both ends on one side.
        {"end within the zero of 1e-8", seg(0, -1, 2, 1), seg(1, 0.4e-8, 1, 1), true},
        {"end beyond the zero of 1e-8", seg(0, -1, 2, 1), seg(1, 0.6e-8, 1, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GeoSegment2D::absoluteIntersection(c.s1, c.s2), c.crosses);
    }
}

TEST(Segment2DTest, SupportingLineIntersectionTable)
{
    struct Case {
        const char* name;
        GeoSegment2D s1, s2;
        TypeIntersection kind;
        double x, y;
    };
    const Case cases[] = {
        {"vertical lines 5e-6 apart", seg(0, 0, 0, 1), seg(0.000005, 0, 0.000005, 1), eCoincident, 0, 0},
        {"vertical lines 2e-5 apart", seg(0, 0, 0, 1), seg(0.00002, 0, 0.00002, 1), eNoIntersection, 0, 0},
        {"crossing diagonals", seg(0, 0, 1, 1), seg(0, 1, 1, 0), eOnePoint, 0.5, 0.5},
        {"intercepts 0.005 apart", seg(0, 0, 1, 1), seg(0, 0.005, 1, 1.005), eCoincident, 0, 0},
        {"intercepts 0.01 apart", seg(0, 0, 1, 1), seg(0, 0.01, 1, 1.01), eNoIntersection, 0, 0},
        // The bounds play no part: x = 3 meets y = x + 1 at (3, 4).
        {"vertical against sloped", seg(3, 10, 3, 20), seg(0, 1, 1, 2), eOnePoint, 3, 4},
        {"sloped against vertical", seg(0, 1, 1, 2), seg(3, 10, 3, 20), eOnePoint, 3, 4},
        // Slopes 1 and 1 + 2e-5 are no longer parallel: they meet where 2e-5·x = 1e-3.
        {"slopes 2e-5 apart", seg(0, 0, 1, 1), seg(0, -1e-3, 1, 1 - 1e-3 + 2e-5), eOnePoint, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoPoint2D P(-9, -9);
        P.setID(4);
        EXPECT_EQ(GeoSegment2D::intersectionPoint(c.s1, c.s2, P), c.kind);
        if (c.kind == eOnePoint) {
            expectPointNear(P, c.x, c.y, 1e-6);
            EXPECT_EQ(P.id(), kGeoUnsetId);
        } else {
            EXPECT_EQ(P.x(), -9.0);
        }
    }
}

TEST(Segment2DTest, MeetingPointsTable)
{
    struct Case {
        const char* name;
        GeoSegment2D s1, s2;
        std::vector<GeoPoint2D> points;
    };
    const Case cases[] = {
        {"opposite on one line", seg(0, 0, 1, 0), seg(0, 0, -1, 0), {GeoPoint2D(0, 0)}},
        {"overlap from a shared start", seg(0, 0, 2, 0), seg(0, 0, 1, 0), {GeoPoint2D(0, 0), GeoPoint2D(1, 0)}},
        {"end to start", seg(0, 0, 1, 0), seg(1, 0, 2, 0), {GeoPoint2D(1, 0)}},
        {"inside", seg(0, 0, 3, 0), seg(1, 0, 2, 0), {GeoPoint2D(1, 0), GeoPoint2D(2, 0)}},
        {"partial overlap", seg(0, 0, 2, 0), seg(1, 0, 3, 0), {GeoPoint2D(2, 0), GeoPoint2D(1, 0)}},
        {"s1 inside s2", seg(1, 0, 2, 0), seg(0, 0, 3, 0), {GeoPoint2D(1, 0), GeoPoint2D(2, 0)}},
        {"crossing", seg(0, 0, 2, 2), seg(0, 2, 2, 0), {GeoPoint2D(1, 1)}},
        {"apart", seg(0, 0, 1, 0), seg(0, 1, 1, 2), {}},
        // A null segment meets where its point lies on the other, also on a vertical line.
        {"null on a vertical end", seg(0, 0, 0, 2), seg(0, 2, 0, 2), {GeoPoint2D(0, 2)}},
        {"null inside a vertical", seg(0, 0, 0, 2), seg(0, 1, 0, 1), {GeoPoint2D(0, 1)}},
        {"two equal nulls", seg(1, 1, 1, 1), seg(1, 1, 1, 1), {GeoPoint2D(1, 1)}},
        {"null off the segment", seg(1, 1, 1, 1), seg(0, 0, 2, 0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QListEx<GeoPoint2D> list = GeoSegment2D::intersectionPoints(c.s1, c.s2);
        ASSERT_EQ(list.size(), int(c.points.size()));
        for (int i = 0; i < list.size(); ++i)
            expectPointNear(list[i], c.points[i].x(), c.points[i].y(), 1e-12);
        GeoPoint2D P;
        EXPECT_EQ(GeoSegment2D::intersectEndpoint(c.s1, c.s2, P), c.points.size() == 1 ? eOnePoint : eNoIntersection);
    }
}

TEST(Segment2DTest, SegmentIntersectTable)
{
    struct Case {
        const char* name;
        GeoSegment2D s1, s2;
        bool bounded;
        bool result;
        double x, y;
        bool within;
    };
    const Case cases[] = {
        {"crossing, bounded", seg(0, 0, 2, 2), seg(0, 2, 2, 0), true, true, 1, 1, true},
        {"apart, bounded", seg(0, 0, 1, 1), seg(3, 0, 2, 1), true, false, 0, 0, false},
        {"apart, unbounded", seg(0, 0, 1, 1), seg(3, 0, 2, 1), false, true, 1.5, 1.5, false},
        {"crossing, unbounded", seg(0, 0, 2, 2), seg(0, 2, 2, 0), false, true, 1, 1, true},
        // Parallel lines have no crossing to place within the segment.
        {"parallel, unbounded", seg(0, 0, 1, 0), seg(0, 1, 1, 1), false, false, 0, 0, false},
        {"null segment", seg(0, 0, 0, 0), seg(0, 1, 1, 1), false, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoPoint2D P(-9, -9);
        bool within = false;
        EXPECT_EQ(c.s1.intersect(c.s2, &P, c.bounded, &within), c.result);
        EXPECT_EQ(within, c.within);
        if (c.result)
            expectPointNear(P, c.x, c.y, 1e-12);
        else
            EXPECT_EQ(P.x(), -9.0);
    }
}

TEST(Segment2DTest, ParallelTestUsesTheRawCrossProduct)
{
    struct Case {
        double rise;
        bool parallel;
    };
    // (A - B) x (C - D) of (0,0)-(1,0) and (0,0)-(1,rise) is rise itself.
    const Case cases[] = {{5.9e-5, true}, {6e-5, true}, {6.1e-5, false}, {-6.1e-5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rise);
        EXPECT_EQ(GeoSegment2D::paralleled(seg(0, 0, 1, 0), seg(0, 0, 1, c.rise)), c.parallel);
    }
    // Scaled by 10 the same angle is no longer parallel: the tolerance is not relative.
    EXPECT_FALSE(GeoSegment2D::paralleled(seg(0, 0, 10, 0), seg(0, 0, 10, 5.9e-4)));
}

TEST(Segment2DTest, MovesApplyToBothEnds)
{
    GeoSegment2D s = seg(1, 0, 3, 0);
    s += GeoPoint2D(1, 1);
    EXPECT_TRUE(s == seg(2, 1, 4, 1));
    EXPECT_TRUE(s.translated(-2, -1) == seg(0, 0, 2, 0));
    EXPECT_TRUE(seg(1, 0, 2, 0).rotated(90.0) == seg(0, 1, 0, 2));
    EXPECT_TRUE(seg(1, 0, 2, 0).rotated(180.0, GeoPoint2D(1, 0)) == seg(1, 0, 0, 0));
    EXPECT_TRUE(seg(1, 0, 2, 0).rotated(1.0, 0.0) == seg(0, 1, 0, 2));
    // About its own start: the centre must not move while the segment turns.
    GeoSegment2D aboutStart = seg(1, 0, 2, 0);
    aboutStart.rotate(90.0, aboutStart.origin());
    EXPECT_TRUE(aboutStart == seg(1, 0, 1, 1));
    GeoSegment2D mirrored = seg(1, 0, 2, 1);
    mirrored.flip(mirrored.origin(), GeoPoint2D(1, 5)); // the line x = 1
    EXPECT_TRUE(mirrored == seg(1, 0, 0, 1));
    EXPECT_THROW(seg(1, 0, 2, 1).flipped(GeoPoint2D(1, 1), GeoPoint2D(1, 1)), ArithmeticError);

    GeoSegment2D scaled = seg(0, 0, 2, 2);
    scaled.scale(2.0);
    EXPECT_TRUE(scaled == seg(-1, -1, 3, 3));

    GeoSegment2D mapped = seg(1, 0, 2, 0);
    EXPECT_EQ(mapped.transform(GeoAffine(0, -1, 1, 0, 5, 0)), 0);
    EXPECT_TRUE(mapped == seg(5, 1, 5, 2));
    EXPECT_TRUE(seg(1, 0, 2, 0).transformed(GeoAffine(2, 0, 0, 2, 0, 0)) == seg(2, 0, 4, 0));

    class Warp : public GeoTransform {
    public:
        long applyToPoint(GeoPoint2D p, GeoPoint2D& out) const override
        {
            out = GeoPoint2D(p.x() * p.x(), p.y());
            return 0;
        }
    };
    GeoSegment2D unchanged = seg(1, 0, 2, 0);
    EXPECT_EQ(unchanged.transform(Warp()), -1);
    EXPECT_TRUE(unchanged == seg(1, 0, 2, 0));
}

TEST(Segment2DTest, LongSegmentsAlongTheLine)
{
    const GeoSegment2D s = seg(1, 1, 4, 5); // unit direction (0.6, 0.8)
    EXPECT_TRUE(s.halfRight() == seg(1, 1, 1 + 600000, 1 + 800000));
    EXPECT_TRUE(s.right() == seg(4 - 600000, 5 - 800000, 1 + 600000, 1 + 800000));
}

TEST(Segment2DTest, AxisDistanceTable)
{
    struct Case {
        const char* name;
        GeoPoint2D p, a, b;
        double dx, dy;
    };
    const Case cases[] = {
        // Line y = x: at height 3 it lies at x = 3, at x = 1 it lies at y = 1.
        {"diagonal", GeoPoint2D(1, 3), GeoPoint2D(0, 0), GeoPoint2D(4, 4), 2, -2},
        // Vertical x = 2: X is 2; Y takes the nearer end's y (second end on a tie).
        {"vertical", GeoPoint2D(5, 1), GeoPoint2D(2, 0), GeoPoint2D(2, 4), -3, -1},
        {"vertical tie", GeoPoint2D(5, 2), GeoPoint2D(2, 0), GeoPoint2D(2, 4), -3, 2},
        {"horizontal", GeoPoint2D(1, 5), GeoPoint2D(0, 2), GeoPoint2D(4, 2), -1, -3},
        {"horizontal tie", GeoPoint2D(2, 5), GeoPoint2D(0, 2), GeoPoint2D(4, 2), 2, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(GeoSegmentDistanceHelper::pointSegmentDistanceX(c.p, c.a, c.b), c.dx);
        EXPECT_DOUBLE_EQ(GeoSegmentDistanceHelper::pointSegmentDistanceY(c.p, c.a, c.b), c.dy);
        EXPECT_DOUBLE_EQ(
            GeoSegmentDistanceHelper::pointSegmentDistance(c.p.x(), c.p.y(), c.a.x(), c.a.y(), c.b.x(), c.b.y()),
            c.dx);
    }
}

TEST(Segment2DTest, RelativePositionCarriesAPointBetweenFrames)
{
    // Unit frames (flag false): (1, 1) is 1 along and 1 left of s1's start; s2 is
    // twice as long, so it lands 2 along and 2 left of s2's start, turned with s2.
    const GeoSegment2D s1 = seg(0, 0, 2, 0);
    const GeoSegment2D s2 = seg(5, 5, 5, 9);
    expectPointNear(relativePosition(GeoPoint2D(1, 1), s1, s2, false), 3, 7, 1e-9);
    // Frames in segment units (flag true): (1, 0.5) is (0.5, 0.25) in s1's frame;
    // divided by l1/l2 = 1/2 it is (1, 0.5) in s2's: its end, then half of s2's
    // length to the left.
    expectPointNear(relativePosition(GeoPoint2D(1, 0.5), s1, s2, true), 3, 9, 1e-9);

    EXPECT_THROW(relativePosition(GeoPoint2D(1, 1), s1, seg(0, 0, 1e-6, 0), false), AssertionError);
    EXPECT_NO_THROW(relativePosition(GeoPoint2D(1, 1), s1, seg(0, 0, 2e-6, 0), false));
}
