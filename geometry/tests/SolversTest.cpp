// Tests of the curve solvers, the distance and common-tangent searches and the real
// functions built on curves, on segments and on analytic curves (circles, a parabola)
// defined here, checked against brute-force sampling and hand-computed geometry.
#include "geometry/Array.h"
#include "geometry/CurveSolvers.h"
#include "geometry/GeoCurve.h"
#include "geometry/GeoStatus.h"
#include "geometry/RationalFunction.h"
#include "geometry/Segment2D.h"
#include "core/VynErrors.h"

#include "support/TestCurves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace VynSystem;
using TestSupport::ClosedFormCurve;

namespace {

constexpr double kPi = 3.14159265358979323846;

// centre + radius·(cos(φ + s·t), sin(φ + s·t)), s = ±1 (counter-clockwise or clockwise).
class Circle : public ClosedFormCurve {
public:
    Circle(GeoPoint2D centre, double radius, bool clockwise = false, double phase = 0.0)
        : ClosedFormCurve(0.0, 2.0 * kPi, 2.0 * kPi), m_centre(centre), m_radius(radius),
          m_sense(clockwise ? -1.0 : 1.0), m_phase(phase)
    {
    }
    GeoCurve* clone() const override { return new Circle(*this); }
    GeoPoint2D derivative(double t, int order) const override
    {
        // d^k/dt^k cos(φ + s t) = s^k cos(φ + s t + kπ/2), the same for sin.
        const double a = m_phase + m_sense * t + order * kPi / 2.0;
        const double scale = m_radius * std::pow(m_sense, order);
        const GeoPoint2D v(scale * std::cos(a), scale * std::sin(a));
        return order == 0 ? m_centre + v : v;
    }
    // The parameter of the point at angle a.
    double parameterAt(double a) const { return std::remainder(m_sense * (a - m_phase), 2.0 * kPi); }

private:
    GeoPoint2D m_centre;
    double m_radius;
    double m_sense;
    double m_phase;
};

// (t, t²) on [a, b].
class Parabola : public ClosedFormCurve {
public:
    Parabola(double a, double b) : ClosedFormCurve(a, b, 0.0) {}
    GeoCurve* clone() const override { return new Parabola(*this); }
    GeoPoint2D derivative(double t, int order) const override
    {
        switch (order) {
        case 0: return GeoPoint2D(t, t * t);
        case 1: return GeoPoint2D(1.0, 2.0 * t);
        case 2: return GeoPoint2D(0.0, 2.0);
        default: return GeoPoint2D(0.0, 0.0);
        }
    }
};

// (t², t²) on [0, 2]: the diagonal from the origin, stalling at t = 0.
class StallingDiagonal : public ClosedFormCurve {
public:
    StallingDiagonal() : ClosedFormCurve(0.0, 2.0, 0.0) {}
    GeoCurve* clone() const override { return new StallingDiagonal(*this); }
    GeoPoint2D derivative(double t, int order) const override
    {
        switch (order) {
        case 0: return GeoPoint2D(t * t, t * t);
        case 1: return GeoPoint2D(2.0 * t, 2.0 * t);
        case 2: return GeoPoint2D(2.0, 2.0);
        default: return GeoPoint2D(0.0, 0.0);
        }
    }
};

// The nearest of dense samples: the reference every pull-back is checked against.
double bruteForceDistance(const GeoCurve& curve, const GeoPoint2D& Q)
{
    constexpr int kSamples = 200000;
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i <= kSamples; ++i) {
        GeoPoint2D P;
        curve.evaluate(curve.start() + (curve.end() - curve.start()) * i / kSamples, P);
        best = std::min(best, P.distance(Q));
    }
    return best;
}

std::vector<GeoPoint2D> denseSamples(const GeoCurve& curve)
{
    constexpr int kSamples = 2000;
    std::vector<GeoPoint2D> samples(kSamples + 1);
    for (int i = 0; i <= kSamples; ++i)
        curve.evaluate(curve.start() + (curve.end() - curve.start()) * i / kSamples, samples[i]);
    return samples;
}

template <typename Solver>
double bestPullBackDistance(const GeoCurve& curve, const GeoPoint2D& Q, GeoPoint2D& foot, double& t)
{
    constexpr int kSeeds = 9;
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < kSeeds; ++i) {
        Solver solver(&curve, Q, 0.0);
        const double seed = curve.start() + (curve.end() - curve.start()) * i / (kSeeds - 1);
        if (solver.solve(seed) == GeoStatus::Success && solver.squaredDistance() < best * best) {
            best = std::sqrt(solver.squaredDistance());
            foot = solver.point();
            t = solver.parameter();
        }
    }
    return best;
}

class CountingDistance : public GeoCurvesDistance {
public:
    using GeoCurvesDistance::GeoCurvesDistance;
    long correctLineLine() override
    {
        ++corrections;
        return GeoCurvesDistance::correctLineLine();
    }
    int corrections = 0;
};

GeoRealArray realArray(std::initializer_list<double> values)
{
    GeoRealArray array;
    for (double v : values)
        array.add(v);
    return array;
}

} // namespace

// ---------------------------------------------------------------------------------------
// One-curve solvers

TEST(SolversPullBack, FootOnSegmentIsExactOrRejectedBeyondTheEnds)
{
    const GeoSegment2D segment(GeoPoint2D(0, 0), GeoPoint2D(10, 0));
    struct Case {
        GeoPoint2D Q;
        long status;
        double t;         // expected parameter on status 0
        double distance2; // expected squared distance on status 0
    };
    const Case cases[] = {
        {{3, 4}, GeoStatus::Success, 0.3, 16.0},
        {{10, -2}, GeoStatus::Success, 1.0, 4.0},
        {{0, 0}, GeoStatus::Success, 0.0, 0.0},
        {{12, 1}, GeoStatus::NoFurtherResult, 0.0, 0.0}, // foot at t = 1.2, outside the domain
        {{-3, 1}, GeoStatus::NoFurtherResult, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Q.toString());
        GeoPullBack pullBack(&segment, c.Q, 0.0);
        GeoXYPullBack xyPullBack(&segment, c.Q, 0.0);
        EXPECT_EQ(pullBack.solve(0.9), c.status);
        EXPECT_EQ(xyPullBack.solve(0.9), c.status);
        if (c.status != GeoStatus::Success)
            continue;
        EXPECT_NEAR(pullBack.parameter(), c.t, 1e-12);
        EXPECT_NEAR(pullBack.squaredDistance(), c.distance2, 1e-9);
        EXPECT_NEAR(xyPullBack.parameter(), c.t, 1e-12);
        EXPECT_NEAR(xyPullBack.squaredDistance(), c.distance2, 1e-9);
    }
}

TEST(SolversPullBack, CurvedFeetMatchDenseSampling)
{
    const Parabola parabola(-2.0, 2.0);
    const Circle circle(GeoPoint2D(1, -1), 2.0);
    const Circle clockwise(GeoPoint2D(-1, 2), 0.5, true, 1.0);
    struct Case {
        const char* name;
        const GeoCurve* curve;
        GeoPoint2D Q;
    };
    const Case cases[] = {
        {"parabola above", &parabola, {0.5, 2.0}},
        {"parabola below", &parabola, {-1.0, -0.5}},
        {"parabola near end", &parabola, {2.5, 3.0}},
        {"circle outside", &circle, {4.0, 3.0}},
        {"circle inside", &circle, {1.5, -0.2}},
        {"clockwise circle", &clockwise, {0.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double reference = bruteForceDistance(*c.curve, c.Q);
        GeoPoint2D foot;
        double t = 0.0;
        EXPECT_NEAR(bestPullBackDistance<GeoPullBack>(*c.curve, c.Q, foot, t), reference, 1e-7);
        // A foot: the offset to Q is normal to the curve.
        GeoPoint2D P;
        GeoPoint2D D;
        c.curve->evaluate(t, P, D);
        EXPECT_NEAR((c.Q - P).dotProduct(D) / D.module(), 0.0, 1e-7);
        EXPECT_NEAR(bestPullBackDistance<GeoXYPullBack>(*c.curve, c.Q, foot, t), reference, 1e-7);
    }
}

// Never satisfied, always one small step on: only the step limit ends it.
class DriftingSolver : public GeoOneCurveSolver {
public:
    using GeoOneCurveSolver::GeoOneCurveSolver;
    long correctLine() override { m_dt = 0.01; return GeoStatus::Success; }
    long correctArc() override { m_dt = 0.01; return GeoStatus::Success; }
    bool isSatisfied() override { return false; }
};

TEST(SolversPullBack, ReportedPointIsTheCurvePointAtTheReportedParameter)
{
    const Parabola parabola(-2.0, 2.0);
    const Circle circle(GeoPoint2D(1, -1), 2.0);
    const GeoCurve* curves[] = {&parabola, &circle};
    for (const GeoCurve* curve : curves) {
        DriftingSolver drifting(curve);
        ASSERT_EQ(drifting.solve(curve->start()), GeoStatus::Success);
        ASSERT_GT(drifting.parameter(), curve->start());
        GeoPoint2D onCurve;
        ASSERT_EQ(curve->evaluate(drifting.parameter(), onCurve), GeoStatus::Success);
        EXPECT_LT(onCurve.distance(drifting.point()), 1e-12);

        // Converged pull-backs from every seed hand out C(t) for their t as well.
        for (int i = 0; i <= 8; ++i) {
            GeoPullBack solver(curve, GeoPoint2D(-3.0, 7.0), 0.0);
            if (solver.solve(curve->start() + (curve->end() - curve->start()) * i / 8) != GeoStatus::Success)
                continue;
            ASSERT_EQ(curve->evaluate(solver.parameter(), onCurve), GeoStatus::Success);
            EXPECT_LT(onCurve.distance(solver.point()), 1e-12);
        }
    }
}

TEST(SolversPullBack, PointAtTheCentreOfCurvatureStopsWithoutMoving)
{
    const Circle circle(GeoPoint2D(2, 3), 1.5);
    GeoPullBack pullBack(&circle, GeoPoint2D(2, 3), 0.0);
    EXPECT_EQ(pullBack.solve(1.0), GeoStatus::Success);
    EXPECT_DOUBLE_EQ(pullBack.parameter(), 1.0);
    EXPECT_NEAR(pullBack.squaredDistance(), 1.5 * 1.5, 1e-12);
}

TEST(SolversPullBack, MissingCurveIsRefused)
{
    GeoPullBack pullBack(nullptr, GeoPoint2D(1, 1), 0.0);
    EXPECT_EQ(pullBack.solve(0.0), GeoStatus::InvalidArgument);
}

// ---------------------------------------------------------------------------------------
// Two-curve distance

TEST(SolversCurvesDistance, StraightCurvesMeetInOneCorrectionOrHalfWay)
{
    struct Case {
        const char* name;
        GeoSegment2D a;
        GeoSegment2D b;
        double t0, t1;             // start
        double u0, u1;             // expected parameters
        double distance;           // expected distance
        int corrections;           // line-line corrections made
    };
    const Case cases[] = {
        // Crossing at (5, 5): a(0.5), b(0.5).
        {"crossing", {{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, 0.1, 0.8, 0.5, 0.5, 0.0, 1},
        // Parallel at distance 1, starting at (2, 0) and (6, 1): each moves half of 4 towards
        // the other; the second correction finds nothing left to move.
        {"parallel", {{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}, 0.2, 0.6, 0.4, 0.4, 1.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoSegment2D a = c.a;
        GeoSegment2D b = c.b;
        CountingDistance solver(&a, &b, 0.0);
        EXPECT_EQ(solver.solve(c.t0, c.t1), GeoStatus::Success);
        EXPECT_NEAR(solver.parameter(0), c.u0, 1e-12);
        EXPECT_NEAR(solver.parameter(1), c.u1, 1e-12);
        EXPECT_NEAR(std::sqrt(solver.squaredDist()), c.distance, 1e-12);
        EXPECT_EQ(solver.corrections, c.corrections);
    }
}

TEST(SolversCurvesDistance, CirclesAndLinesReachTheirNearestPoints)
{
    Circle unit(GeoPoint2D(0, 0), 1.0);
    Circle apart(GeoPoint2D(5, 0), 2.0, true);
    Circle crossing(GeoPoint2D(1.5, 0), 1.0);
    Circle inside(GeoPoint2D(0.5, 0.5), 3.0);
    GeoSegment2D chord(GeoPoint2D(-3, 0.5), GeoPoint2D(3, 0.5));
    GeoSegment2D outside(GeoPoint2D(-3, 2), GeoPoint2D(3, 2));
    struct Case {
        const char* name;
        GeoCurve* c0;
        GeoCurve* c1;
        double t0, t1;
        double distance;
    };
    const Case cases[] = {
        {"circles apart", &unit, &apart, 0.3, 2.5, 5.0 - 1.0 - 2.0},
        // Nested: the outer radius less the centre distance and the inner radius.
        {"nested circles", &unit, &inside, 3.5, 3.5, 3.0 - std::sqrt(0.5) - 1.0},
        {"crossing circles", &unit, &crossing, 1.0, 2.0, 0.0},
        {"line cutting a circle", &chord, &unit, 0.6, 1.0, 0.0},
        {"line beside a circle", &outside, &unit, 0.3, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoCurvesDistance solver(c.c0, c.c1, 1e-12);
        EXPECT_EQ(solver.solve(c.t0, c.t1), GeoStatus::Success);
        EXPECT_NEAR(std::sqrt(solver.squaredDist()), c.distance, 1e-7);
        GeoPoint2D P0;
        GeoPoint2D P1;
        c.c0->evaluate(solver.parameter(0), P0);
        c.c1->evaluate(solver.parameter(1), P1);
        EXPECT_NEAR(P0.distance(P1), c.distance, 1e-7);
    }
}

TEST(SolversCurvesDistance, ConcentricArcsAreSingularAndDoNotMove)
{
    Circle inner(GeoPoint2D(1, 1), 1.0);
    Circle outer(GeoPoint2D(1, 1), 2.0);
    GeoCurvesDistance solver(&inner, &outer, 0.0);
    EXPECT_EQ(solver.solve(0.5, 2.0), GeoStatus::Success);
    EXPECT_TRUE(solver.singular());
    EXPECT_DOUBLE_EQ(solver.parameter(0), 0.5);
    EXPECT_DOUBLE_EQ(solver.parameter(1), 2.0);
}

TEST(SolversCurvesDistance, LocalCoincidenceNeedsTheSameLineOrCircle)
{
    GeoSegment2D a(GeoPoint2D(0, 0), GeoPoint2D(10, 0));
    GeoSegment2D sameWay(GeoPoint2D(-5, 0), GeoPoint2D(5, 0));
    GeoSegment2D opposite(GeoPoint2D(5, 0), GeoPoint2D(-5, 0));
    GeoSegment2D crossing(GeoPoint2D(0, -5), GeoPoint2D(0, 5));
    Circle circle(GeoPoint2D(0, 0), 1.0);
    Circle otherCircle(GeoPoint2D(0, 0), 2.0);
    struct Case {
        const char* name;
        GeoCurve* c0;
        GeoCurve* c1;
        bool singular;
    };
    const Case cases[] = {
        {"lines running the same way", &a, &sameWay, true},
        {"lines running opposite ways", &a, &opposite, false},
        {"crossing lines", &a, &crossing, false},
        {"the same circle", &circle, &circle, true},
        {"concentric circles of different radii", &circle, &otherCircle, false},
        {"line and circle", &a, &circle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoTwoCurveSolver solver(c.c0, c.c1);
        EXPECT_EQ(solver.singular(), c.singular);
    }
}

TEST(SolversCurvesDistance, IndexOutsideThePairThrows)
{
    GeoTwoCurveSolver solver;
    EXPECT_THROW(solver.parameter(2), AssertionError);
    EXPECT_THROW(solver.point(-1), AssertionError);
    EXPECT_EQ(solver.solve(0.0, 0.0), GeoStatus::InvalidArgument);
}

// ---------------------------------------------------------------------------------------
// Common tangent

TEST(SolversCommonTangent, TangentsOfTwoCirclesMatchTheAnalyticOnes)
{
    // For circles (C0, r0), (C1, r1) with n the unit vector from C0 to C1 and dc the centre
    // distance, a tangent touches where the radius direction v has v·n = (r0 − r1)/dc (outer)
    // or v·n = (r0 + r1)/dc with the second radius along −v (inner).
    const double r0 = 1.0;
    const double r1 = 2.0;
    const double dc = 5.0;
    struct Case {
        const char* name;
        bool clockwise1;
        double angle0, angle1;    // start angles on the two circles
        double cos0, sin0;        // expected radius direction on circle 0
        double cos1, sin1;        // on circle 1
    };
    const double outerCos = (r0 - r1) / dc;
    const double outerSin = std::sqrt(1.0 - outerCos * outerCos);
    const double innerCos = (r0 + r1) / dc;
    const double innerSin = std::sqrt(1.0 - innerCos * innerCos);
    const Case cases[] = {
        {"outer, above", false, 1.4, 1.7, outerCos, outerSin, outerCos, outerSin},
        {"outer, below", false, -1.4, -1.7, outerCos, -outerSin, outerCos, -outerSin},
        {"inner, from above to below", false, 1.2, -2.0, innerCos, innerSin, -innerCos, -innerSin},
        {"outer on a clockwise circle", true, 1.4, 1.7, outerCos, outerSin, outerCos, outerSin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Circle c0(GeoPoint2D(0, 0), r0);
        Circle c1(GeoPoint2D(dc, 0), r1, c.clockwise1);
        double u0 = 0.0;
        double u1 = 0.0;
        ASSERT_EQ(commonTangent(&c0, &c1, c0.parameterAt(c.angle0), c1.parameterAt(c.angle1), u0, u1),
                  GeoStatus::Success);
        GeoPoint2D P0;
        GeoPoint2D P1;
        c0.evaluate(u0, P0);
        c1.evaluate(u1, P1);
        EXPECT_NEAR(P0.x(), r0 * c.cos0, 1e-4);
        EXPECT_NEAR(P0.y(), r0 * c.sin0, 1e-4);
        EXPECT_NEAR(P1.x(), dc + r1 * c.cos1, 1e-4);
        EXPECT_NEAR(P1.y(), r1 * c.sin1, 1e-4);
    }
}

TEST(SolversCommonTangent, OverlappingCirclesGiveTheOuterTangentOnTheLargerCirclesSide)
{
    // r0 = 2 at the origin, r1 = 1 at (1.5, 0): no inner tangent. The larger circle's point
    // is above, so the outer tangent above: v·n = (2 − 1)/1.5, v = (2/3, √5/3) on both.
    Circle c0(GeoPoint2D(0, 0), 2.0);
    Circle c1(GeoPoint2D(1.5, 0), 1.0);
    double u0 = 0.0;
    double u1 = 0.0;
    ASSERT_EQ(commonTangent(&c0, &c1, 1.5, -1.5, u0, u1), GeoStatus::Success);
    GeoPoint2D P0;
    GeoPoint2D P1;
    c0.evaluate(u0, P0);
    c1.evaluate(u1, P1);
    const GeoPoint2D v(2.0 / 3.0, std::sqrt(5.0) / 3.0);
    EXPECT_NEAR(P0.distance(2.0 * v), 0.0, 1e-4);
    EXPECT_NEAR(P1.distance(GeoPoint2D(1.5, 0) + v), 0.0, 1e-4);
}

TEST(SolversCommonTangent, NoTangentForConcentricNestedOrStraightCurves)
{
    Circle big(GeoPoint2D(0, 0), 3.0);
    Circle concentric(GeoPoint2D(0, 0), 1.0);
    Circle nested(GeoPoint2D(0.5, 0), 1.0);
    GeoSegment2D a(GeoPoint2D(0, 0), GeoPoint2D(1, 0));
    GeoSegment2D b(GeoPoint2D(0, 1), GeoPoint2D(1, 3));
    struct Case {
        const char* name;
        GeoCurve* c0;
        GeoCurve* c1;
    };
    const Case cases[] = {
        {"concentric", &big, &concentric},
        {"nested", &big, &nested},
        {"straight", &a, &b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double u0 = -7.0;
        double u1 = -7.0;
        EXPECT_EQ(commonTangent(c.c0, c.c1, 0.5, 0.5, u0, u1), GeoStatus::NoFurtherResult);
        EXPECT_EQ(u0, -7.0);
        EXPECT_EQ(u1, -7.0);
    }
}

// ---------------------------------------------------------------------------------------
// Minimum distance

TEST(SolversDistance, SegmentPairsAgreeWithHandComputedDistances)
{
    struct Case {
        const char* name;
        GeoSegment2D a;
        GeoSegment2D b;
        double distance;
        GeoPoint2D P0;
        GeoPoint2D P1;
    };
    const Case cases[] = {
        // b ends 1 above the middle of a.
        {"end above the middle", {{0, 0}, {10, 0}}, {{5, 1}, {5, 5}}, 1.0, {5, 0}, {5, 1}},
        // Only the end points (1, 0) and (2, 1) are nearest: √2.
        {"end to end", {{0, 0}, {1, 0}}, {{2, 1}, {3, 5}}, std::sqrt(2.0), {1, 0}, {2, 1}},
        {"crossing", {{0, 0}, {4, 4}}, {{0, 4}, {4, 0}}, 0.0, {2, 2}, {2, 2}},
        {"parallel", {{0, 0}, {4, 0}}, {{1, 3}, {2, 3}}, 3.0, {1, 0}, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoSegment2D a = c.a;
        GeoSegment2D b = c.b;
        double dist = kGeoInfinity;
        double t0 = 0.0;
        double t1 = 0.0;
        GeoPoint2D P0;
        GeoPoint2D P1;
        ASSERT_EQ(distance(&a, &b, dist, t0, t1, P0, P1, 0.0), GeoStatus::Success);
        EXPECT_NEAR(dist, c.distance, 1e-9);
        EXPECT_NEAR(P0.distance(P1), c.distance, 1e-9);
        if (c.name != std::string("parallel")) { // the parallel pair has many nearest pairs
            EXPECT_NEAR(P0.distance(c.P0), 0.0, 1e-9);
            EXPECT_NEAR(P1.distance(c.P1), 0.0, 1e-9);
        }
        EXPECT_NEAR(P0.distance(a.pointAt(t0)), 0.0, 1e-9);
        EXPECT_NEAR(P1.distance(b.pointAt(t1)), 0.0, 1e-9);
    }
}

TEST(SolversDistance, SingularFirstPairDoesNotStopTheOtherSeeds)
{
    // The first seed pair puts the stalling start of the diagonal at the circle's centre,
    // which leaves that pair no direction. The diagonal crosses the unit circle at
    // t = 2^(-1/4), where the distance is 0.
    Circle circle(GeoPoint2D(0, 0), 1.0);
    StallingDiagonal diagonal;
    double dist = kGeoInfinity;
    double t0 = 0.0;
    double t1 = 0.0;
    GeoPoint2D P0;
    GeoPoint2D P1;
    ASSERT_EQ(distance(&circle, &diagonal, dist, t0, t1, P0, P1, 0.0), GeoStatus::Success);
    EXPECT_NEAR(dist, 0.0, 1e-9);
    EXPECT_NEAR(t1, std::pow(2.0, -0.25), 1e-6);
}

TEST(SolversDistance, KnownDistanceIsKeptAndToleranceEndsTheSearch)
{
    GeoSegment2D a(GeoPoint2D(0, 0), GeoPoint2D(10, 0));
    GeoSegment2D b(GeoPoint2D(5, 1), GeoPoint2D(5, 5));
    struct Case {
        const char* name;
        double dist;      // in
        double tolerance;
        double expected;  // out
        bool changed;
    };
    const Case cases[] = {
        {"zero known distance", 0.0, 0.0, 0.0, false},
        {"smaller known distance", 0.5, 0.0, 0.5, false},
        {"larger known distance", 2.0, 0.0, 1.0, true},
        {"tolerance above the distance", kGeoInfinity, 3.0, 1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double dist = c.dist;
        double t0 = -1.0;
        double t1 = -1.0;
        GeoPoint2D P0(-9, -9);
        GeoPoint2D P1(-9, -9);
        EXPECT_EQ(distance(&a, &b, dist, t0, t1, P0, P1, c.tolerance), GeoStatus::Success);
        if (c.changed) {
            EXPECT_LT(dist, c.tolerance > 0.0 ? c.tolerance : c.expected + 1e-9);
            EXPECT_NEAR(P0.distance(P1), dist, 1e-9);
        } else {
            EXPECT_EQ(dist, c.expected);
            EXPECT_EQ(t0, -1.0);
            EXPECT_EQ(P1.x(), -9.0);
        }
    }
}

TEST(SolversDistance, CurvedPairsMatchDenseSampling)
{
    Parabola parabola(-2.0, 2.0);
    Circle circle(GeoPoint2D(0, 3), 1.0);
    GeoSegment2D segment(GeoPoint2D(-3, -1), GeoPoint2D(3, -2));
    struct Case {
        const char* name;
        GeoCurve* c0;
        GeoCurve* c1;
    };
    const Case cases[] = {
        {"parabola and circle", &parabola, &circle},
        {"segment and parabola", &segment, &parabola},
        {"circle and segment", &circle, &segment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reference: the nearest pair of dense samples, within about a sample spacing squared
        // of the true distance of these separated curves.
        const std::vector<GeoPoint2D> samples0 = denseSamples(*c.c0);
        const std::vector<GeoPoint2D> samples1 = denseSamples(*c.c1);
        double reference2 = kGeoInfinity;
        for (const GeoPoint2D& P : samples0)
            for (const GeoPoint2D& Q : samples1)
                reference2 = std::min(reference2, P.distanceSquared(Q));
        const double reference = std::sqrt(reference2);
        double dist = kGeoInfinity;
        double t0 = 0.0;
        double t1 = 0.0;
        GeoPoint2D P0;
        GeoPoint2D P1;
        ASSERT_EQ(distance(c.c0, c.c1, dist, t0, t1, P0, P1, 0.0), GeoStatus::Success);
        EXPECT_LE(dist, reference + 1e-9);
        EXPECT_NEAR(dist, reference, 1e-4);
    }
}

TEST(SolversDistance, MissingCurveIsRefused)
{
    GeoSegment2D a(GeoPoint2D(0, 0), GeoPoint2D(1, 0));
    double dist = kGeoInfinity;
    double t0 = 0.0;
    double t1 = 0.0;
    GeoPoint2D P0;
    GeoPoint2D P1;
    EXPECT_EQ(distance(&a, nullptr, dist, t0, t1, P0, P1, 0.0), GeoStatus::InvalidArgument);
    EXPECT_EQ(dist, kGeoInfinity);
}

// ---------------------------------------------------------------------------------------
// Real functions on curves

TEST(SolversSpeed, SquaredSpeedAndItsInverse)
{
    GeoSegment2D moving(GeoPoint2D(1, 1), GeoPoint2D(4, 5)); // derivative (3, 4)
    GeoSpeed speed(&moving);
    double value = 0.0;
    EXPECT_EQ(speed.evaluate(0.3, value), GeoStatus::Success);
    EXPECT_DOUBLE_EQ(value, 25.0);
    EXPECT_EQ(speed.evaluateInverse(0.3, value), GeoStatus::Success);
    EXPECT_DOUBLE_EQ(value, 0.04);

    GeoSegment2D still(GeoPoint2D(1, 1), GeoPoint2D(1, 1));
    GeoSpeed stalled(&still);
    EXPECT_EQ(stalled.evaluateInverse(0.5, value), GeoStatus::NotProvided);

    GeoSpeed none;
    EXPECT_EQ(none.evaluate(0.5, value), GeoStatus::InvalidArgument);

    // Its integral over the domain of a circle of radius 2 is 4·2π.
    Circle circle(GeoPoint2D(0, 0), 2.0);
    GeoSpeed circleSpeed(&circle);
    double integral = 0.0;
    ASSERT_EQ(circle.integrate(circleSpeed, circleSpeed.start(), circleSpeed.end(), integral), GeoStatus::Success);
    EXPECT_NEAR(integral, 8.0 * kPi, 1e-9);
}

TEST(SolversRationalFunction, UnitSamplesGiveTheIdentity)
{
    long status = -5;
    GeoRationalFunction f(realArray({0, 1}), realArray({0, 1}), realArray({1, 1}), status);
    ASSERT_EQ(status, GeoStatus::Success);
    EXPECT_DOUBLE_EQ(f.start(), 0.0);
    EXPECT_DOUBLE_EQ(f.end(), 1.0);
    for (double x : {0.0, 0.2, 0.5, 0.75, 1.0}) {
        SCOPED_TRACE(x);
        double value = -1.0;
        double derivative = -1.0;
        EXPECT_EQ(f.evaluate(x, value, derivative), GeoStatus::Success);
        EXPECT_NEAR(value, x, 1e-14);
        EXPECT_NEAR(derivative, 1.0, 1e-12);
    }
    // Without the derivative the argument is clamped into the domain.
    double value = 0.0;
    EXPECT_EQ(f.evaluate(1.5, value), GeoStatus::Success);
    EXPECT_NEAR(value, 1.0, 1e-14);
    EXPECT_EQ(f.evaluate(-2.0, value), GeoStatus::Success);
    EXPECT_NEAR(value, 0.0, 1e-14);
}

TEST(SolversRationalFunction, InterpolatesValuesAndSlopesMonotonically)
{
    struct Case {
        const char* name;
        std::vector<double> x, y, s;
    };
    const Case cases[] = {
        {"rising", {0, 1, 3, 3.5, 6}, {0, 2, 2.5, 4, 10}, {3, 0.5, 0.1, 6, 1}},
        {"falling", {-2, 0, 0.25, 4}, {5, 4, 1, -3}, {-0.2, -4, -2, -0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoRealArray x, y, s;
        for (size_t i = 0; i < c.x.size(); ++i) {
            x.add(c.x[i]);
            y.add(c.y[i]);
            s.add(c.s[i]);
        }
        long status = -5;
        GeoRationalFunction f(x, y, s, status);
        ASSERT_EQ(status, GeoStatus::Success);
        EXPECT_DOUBLE_EQ(f.start(), c.x.front());
        EXPECT_DOUBLE_EQ(f.end(), c.x.back());
        for (size_t i = 0; i < c.x.size(); ++i) {
            double value = 0.0;
            double derivative = 0.0;
            ASSERT_EQ(f.evaluate(c.x[i], value, derivative), GeoStatus::Success);
            EXPECT_NEAR(value, c.y[i], 1e-12);
            EXPECT_NEAR(derivative, c.s[i], 1e-9);
        }
        // Monotone between the samples, and the derivative is the difference quotient of
        // the values (C¹ across the knots).
        const double sign = c.s[0] > 0 ? 1.0 : -1.0;
        constexpr int kSteps = 3000;
        constexpr double h = 1e-6;
        double previous = c.y.front();
        for (int i = 1; i <= kSteps; ++i) {
            const double t = c.x.front() + (c.x.back() - c.x.front()) * i / kSteps;
            double value = 0.0;
            ASSERT_EQ(f.evaluate(t, value), GeoStatus::Success);
            EXPECT_GE(sign * (value - previous), 0.0) << "at " << t;
            previous = value;
            if (t - h <= c.x.front() || t + h >= c.x.back())
                continue;
            double below = 0.0;
            double above = 0.0;
            double derivative = 0.0;
            f.evaluate(t - h, below);
            f.evaluate(t + h, above);
            f.evaluate(t, value, derivative);
            EXPECT_NEAR(derivative, (above - below) / (2.0 * h), 1e-4 * std::max(1.0, std::fabs(derivative)))
                << "at " << t;
        }
    }
}

TEST(SolversRationalFunction, BadSamplesAreRefused)
{
    struct Case {
        const char* name;
        GeoRealArray x, y, s;
    };
    const Case cases[] = {
        {"one sample", realArray({0}), realArray({0}), realArray({1})},
        {"short values", realArray({0, 1, 2}), realArray({0, 1}), realArray({1, 1, 1})},
        {"short slopes", realArray({0, 1, 2}), realArray({0, 1, 2}), realArray({1, 1})},
        {"flat first slope", realArray({0, 1}), realArray({0, 1}), realArray({0, 1})},
        {"x not increasing", realArray({0, 0}), realArray({0, 1}), realArray({1, 1})},
        {"y not moving", realArray({0, 1}), realArray({0, 0}), realArray({1, 1})},
        {"y against the slopes", realArray({0, 1}), realArray({1, 0}), realArray({1, 1})},
        {"slope of the wrong sign", realArray({0, 1, 2}), realArray({0, 1, 2}), realArray({1, -1, 1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        long status = -5;
        GeoRationalFunction f(c.x, c.y, c.s, status);
        EXPECT_EQ(status, GeoStatus::InvalidArgument);
        double value = 0.0;
        EXPECT_NE(f.evaluate(0.5, value), GeoStatus::Success);
    }
}

TEST(SolversRationalFunction, CopiesAndClonesOwnTheirCurve)
{
    long status = -5;
    auto original = std::make_unique<GeoRationalFunction>(realArray({0, 2}), realArray({1, 5}), realArray({1, 3}),
                                                          status);
    ASSERT_EQ(status, GeoStatus::Success);
    double expected = 0.0;
    ASSERT_EQ(original->evaluate(1.3, expected), GeoStatus::Success);

    GeoRationalFunction copy(*original);
    GeoRationalFunction assigned;
    assigned = *original;
    std::unique_ptr<GeoRealFunction> clone(original->clone());
    ASSERT_NE(clone, nullptr);
    original.reset(); // the copies must not refer to the original's curve

    for (GeoRealFunction* f : {static_cast<GeoRealFunction*>(&copy), static_cast<GeoRealFunction*>(&assigned),
                               clone.get()}) {
        double value = 0.0;
        ASSERT_EQ(f->evaluate(1.3, value), GeoStatus::Success);
        EXPECT_DOUBLE_EQ(value, expected);
        EXPECT_DOUBLE_EQ(f->start(), 0.0);
        EXPECT_DOUBLE_EQ(f->end(), 2.0);
    }
}
