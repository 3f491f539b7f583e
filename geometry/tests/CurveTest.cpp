// Defaults of the curve interface, exercised through a polynomial test curve whose
// derivatives, areas and curvatures are known in closed form; and the real functions
// that the curve integrates.
#include "geometry/Array.h"
#include "geometry/GeoCurve.h"
#include "geometry/GeoStatus.h"
#include "geometry/MappedCurve.h"
#include "geometry/RealFunction.h"
#include "geometry/Trnsform.h"

#include "core/VynErrors.h"

#include "support/TestCurves.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>

using namespace VynSystem;
using TestSupport::BendTransform;

namespace {

constexpr int kMaxDegree = 4;
using Coefficients = std::array<double, kMaxDegree + 1>;

// C(t) = sum of (x[k], y[k]) t^k: every derivative is exact, so the defaults built on
// evaluation can be checked against hand-computed values.
class PolynomialCurve : public GeoCurve {
public:
    PolynomialCurve(Coefficients x, Coefficients y, double start, double end, double period = 0.0)
        : m_x(x), m_y(y), m_start(start), m_end(end), m_period(period)
    {
    }

    double length() const override { return 0.0; } // not measured by these tests
    double start() const override { return m_start; }
    double end() const override { return m_end; }
    GeoCurve* clone() const override { return failClone ? nullptr : new PolynomialCurve(*this); }
    double period() const override { return m_period; }

    long evaluate(double t, int n, GeoPoint2D* derivatives) const override
    {
        for (int order = 0; order <= n; ++order)
            derivatives[order] = GeoPoint2D(derivative(m_x, order, t), derivative(m_y, order, t));
        return GeoStatus::Success;
    }
    long evaluate(double t, GeoPoint2D& point, GeoPoint2D& first) const override
    {
        GeoPoint2D d[2];
        evaluate(t, 1, d);
        point = d[0];
        first = d[1];
        return GeoStatus::Success;
    }
    long evaluate(double t, GeoPoint2D& point) const override { return evaluate(t, 0, &point); }
    using GeoCurve::evaluate;

    bool affineInvariant() const override { return true; }
    long transform(GeoTransform& transform) override
    {
        if (failTransform)
            return GeoStatus::Degenerate;
        // The constant term moves as a point, the others as vectors.
        for (int k = 0; k <= kMaxDegree; ++k) {
            GeoPoint2D image;
            const GeoPoint2D c(m_x[k], m_y[k]);
            const long status = k == 0 ? transform.applyToPoint(c, image) : transform.applyToVector(c, image);
            if (status != GeoStatus::Success)
                return status;
            m_x[k] = image.x();
            m_y[k] = image.y();
        }
        return GeoStatus::Success;
    }

    long updateExtents(bool exact, bool continued, GeoRectangle& rectangle, GeoAffine*) override
    {
        ++extentCalls;
        lastExact = exact;
        lastContinued = continued;
        GeoPoint2D p;
        startPoint(p);
        rectangle.include(p);
        endPoint(p);
        rectangle.include(p);
        return GeoStatus::Success;
    }

    long setDomain(double from, double to) override
    {
        m_start = from;
        m_end = to;
        return GeoStatus::Success;
    }

    bool failClone = false;
    bool failTransform = false;
    int extentCalls = 0;
    bool lastExact = false;
    bool lastContinued = false;

private:
    static double derivative(const Coefficients& c, int order, double t)
    {
        double sum = 0.0;
        for (int k = kMaxDegree; k >= order; --k) {
            double factor = 1.0;
            for (int j = 0; j < order; ++j)
                factor *= k - j;
            sum = sum * t + factor * c[k];
        }
        return sum;
    }

    Coefficients m_x;
    Coefficients m_y;
    double m_start;
    double m_end;
    double m_period;
};

// A curve that only knows its domain: every default that needs evaluation must refuse.
class DomainOnlyCurve : public GeoCurve {
public:
    DomainOnlyCurve(double start, double end, double period = 0.0) : m_start(start), m_end(end), m_period(period) {}
    double length() const override { return 0.0; }
    double start() const override { return m_start; }
    double end() const override { return m_end; }
    GeoCurve* clone() const override { return new DomainOnlyCurve(*this); }
    double period() const override { return m_period; }

private:
    double m_start;
    double m_end;
    double m_period;
};

// A polynomial curve whose global inversion answers one fixed foot parameter.
class FixedFootCurve : public PolynomialCurve {
public:
    FixedFootCurve(Coefficients x, Coefficients y, double footParameter)
        : PolynomialCurve(x, y, 0.0, 1.0), m_foot(footParameter)
    {
    }
    using GeoCurve::pullBack;
    long pullBack(GeoPoint2D point, GeoPoint2D& foot, double& t, double& distance, double, double) const override
    {
        t = m_foot;
        evaluate(t, foot);
        distance = foot.distance(point);
        return GeoStatus::Success;
    }

private:
    double m_foot;
};

// (t, t^2) on [0, 1]: speed sqrt(1 + 4t^2), curvature 2 / (1 + 4t^2)^1.5.
PolynomialCurve parabola(double start = 0.0, double end = 1.0)
{
    return PolynomialCurve({0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, start, end);
}

// The constant 1, failing inside the band [failFrom, failTo].
class OneExceptBand : public GeoRealFunction {
public:
    OneExceptBand(double failFrom, double failTo) : m_failFrom(failFrom), m_failTo(failTo) {}
    long evaluate(double x, double& value) override
    {
        if (m_failFrom <= x && x <= m_failTo)
            return GeoStatus::NoTangent;
        value = 1.0;
        return GeoStatus::Success;
    }
    using GeoRealFunction::evaluate;

private:
    double m_failFrom;
    double m_failTo;
};

} // namespace

// ---- integration -------------------------------------------------------------

TEST(CurveIntegration, GaussLegendreIsExactUpToDegreeElevenAndNotTwelve)
{
    const PolynomialCurve curve = parabola();
    const double a = -0.5;
    const double b = 1.25;
    for (int degree = 0; degree <= 12; ++degree) {
        SCOPED_TRACE(degree);
        struct Power : GeoRealFunction {
            int n = 0;
            long evaluate(double x, double& value) override
            {
                value = std::pow(x, n);
                return GeoStatus::Success;
            }
        } f;
        f.n = degree;
        double result = 0.0;
        ASSERT_EQ(curve.integrate(f, a, b, result), GeoStatus::Success);
        // Exact: (b^(n+1) - a^(n+1)) / (n + 1).
        const double exact = (std::pow(b, degree + 1) - std::pow(a, degree + 1)) / (degree + 1);
        if (degree <= 11) {
            EXPECT_NEAR(result, exact, 1e-13 * std::max(1.0, std::fabs(exact)));
        } else { // six nodes cannot follow t^12: the rule's error term shows
            EXPECT_GT(std::fabs(result - exact), 1e-9);
        }
    }
}

TEST(CurveIntegration, FirstFailingEvaluationEndsTheSumAndIsReturned)
{
    // Nodes on [0, 1] in order: 0.0338 and 0.9662, 0.1694 and 0.8306, 0.3807 and 0.6193.
    // On [0, 1] a pair of nodes of 1 sums to its weight on [-1, 1]: 0.1713244923791704,
    // 0.3607615730481386 and 0.4679139345726910 (standard six-point table).
    const struct {
        double failFrom, failTo, expected;
    } cases[] = {
        {0.96, 0.97, 0.0},                                     // the first pair fails: nothing summed
        {0.16, 0.18, 0.1713244923791704},                      // second pair, first node
        {0.82, 0.84, 0.1713244923791704},                      // second pair, second node
        {0.61, 0.62, 0.1713244923791704 + 0.3607615730481386}, // third pair, second node
    };
    const PolynomialCurve curve = parabola();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failFrom);
        OneExceptBand f(c.failFrom, c.failTo);
        double result = -7.0;
        EXPECT_EQ(curve.integrate(f, 0.0, 1.0, result), GeoStatus::NoTangent);
        EXPECT_NEAR(result, c.expected, 1e-13);
    }
    OneExceptBand everywhere(2.0, 3.0);
    double result = 0.0;
    EXPECT_EQ(curve.integrate(everywhere, -1.0, 1.7, result), GeoStatus::Success);
    EXPECT_NEAR(result, 2.7, 1e-13);
}

TEST(CurveArea, ClosedLoopAddsTwiceItsAreaWhereverItLies)
{
    // (t^2 - 1, t^3 - t) on [-1, 1] is a loop through (0, 0) at both ends.
    // x y' - y x' = (t^2 - 1)(3t^2 - 1) - (t^3 - t)(2t) = (t^2 - 1)^2,
    // whose integral over [-1, 1] is 2/5 - 4/3 + 2 = 16/15: twice the area 8/15.
    // Moving the loop adds cx y' - cy x', which integrates to zero on a closed curve.
    const struct {
        double cx, cy;
    } offsets[] = {{0, 0}, {3, 0}, {0, -2}, {-5.5, 7.25}};
    for (const auto& o : offsets) {
        SCOPED_TRACE(testing::Message() << o.cx << ", " << o.cy);
        const PolynomialCurve loop({o.cx - 1, 0, 1, 0, 0}, {o.cy, -1, 0, 1, 0}, -1.0, 1.0);
        double area = 5.0;
        ASSERT_EQ(loop.updateAreaIntegral(area, nullptr), GeoStatus::Success);
        EXPECT_NEAR(area - 5.0, 16.0 / 15.0, 1e-13);
    }
}

TEST(CurveArea, LoopAreaAgreesWithShoelaceOfDenseSampling)
{
    const PolynomialCurve loop({-1, 0, 1, 0, 0}, {0, -1, 0, 1, 0}, -1.0, 1.0);
    // Independent reference: the shoelace sum of a fine polygon on the loop.
    constexpr int kSteps = 20000;
    double shoelace = 0.0;
    GeoPoint2D previous;
    loop.evaluate(-1.0, previous);
    for (int i = 1; i <= kSteps; ++i) {
        GeoPoint2D p;
        loop.evaluate(-1.0 + 2.0 * i / kSteps, p);
        shoelace += previous.crossProduct(p);
        previous = p;
    }
    double area = 0.0;
    ASSERT_EQ(loop.updateAreaIntegral(area, nullptr), GeoStatus::Success);
    EXPECT_NEAR(area, shoelace, 1e-7);
}

TEST(CurveArea, SegmentFromOneZeroToOneOneAddsOne)
{
    // Twice the triangle (0,0), (1,0), (1,1).
    const PolynomialCurve segment({1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, 0.0, 1.0);
    double area = 0.0;
    ASSERT_EQ(segment.updateAreaIntegral(area, nullptr), GeoStatus::Success);
    EXPECT_NEAR(area, 1.0, 1e-14);
}

TEST(CurveArea, FailingEvaluationLeavesTheAreaAlone)
{
    const DomainOnlyCurve curve(0.0, 1.0);
    double area = 3.0;
    EXPECT_EQ(curve.updateAreaIntegral(area, nullptr), GeoStatus::NotProvided);
    EXPECT_EQ(area, 3.0);
}

// ---- domain ------------------------------------------------------------------

TEST(CurveDomain, PullIntoDomainSnapsWithinFiveMicrosAndWrapsPeriods)
{
    const struct {
        double start, end, period, t;
        bool accepted;
        double expected; // the input itself when refused
    } cases[] = {
        // not periodic, domain [0, 1]
        {0, 1, 0, 0.3, true, 0.3},
        {0, 1, 0, 1.0 + 4e-6, true, 1.0},
        {0, 1, 0, 1.00001, false, 1.00001},
        {0, 1, 0, -4e-6, true, 0.0},
        {0, 1, 0, -5e-6, true, 0.0}, // exactly at the snap distance
        {0, 1, 0, -5.0001e-6, false, -5.0001e-6},
        {0, 1, 0, -6e-6, false, -6e-6},
        {-1, 0, 0, 5e-6, true, 0.0},
        {-1, 0, 0, 5.0001e-6, false, 5.0001e-6},
        // periodic, domain [0, 1], period 1
        {0, 1, 1, 2.25, true, 0.25},
        {0, 1, 1, -0.75, true, 0.25},
        {0, 1, 1, 1.0 + 4e-6, true, 1.0}, // not wrapped: it snaps onto the end
        {0, 1, 1, -4e-6, true, 0.0},
        {0, 1, 1, 999.5, true, 0.5},
        {0, 1, 1, 1000.0, false, 1000.0},
        {0, 1, 1, 1500.5, false, 1500.5},
        {0, 1, 1, -1500.5, false, -1500.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.start << ", " << c.end << "] period " << c.period << " t "
                                        << c.t);
        const DomainOnlyCurve curve(c.start, c.end, c.period);
        double t = c.t;
        EXPECT_EQ(curve.pullIntoDomain(t), c.accepted);
        EXPECT_NEAR(t, c.expected, 1e-12);
        if (!c.accepted) {
            EXPECT_EQ(t, c.t);
        }
    }
}

TEST(CurveDomain, PullIntoDomainRefusesNanAndEndsOnAPeriodBelowResolution)
{
    const DomainOnlyCurve periodic(0.0, 1.0, 1.0);
    double t = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(periodic.pullIntoDomain(t));

    const DomainOnlyCurve plain(0.0, 1.0);
    EXPECT_FALSE(plain.pullIntoDomain(t));

    // At 1e20 a period of 1e-3 does not move a double: the wrap must still end.
    const DomainOnlyCurve far(1e20, 1e20, 1e-3);
    t = 1e20;
    EXPECT_TRUE(far.pullIntoDomain(t));
    EXPECT_EQ(t, 1e20);
}

TEST(CurveDomain, DegenerateBelowOneNanoAndBoundedOnlyWithFiniteEnds)
{
    EXPECT_TRUE(DomainOnlyCurve(0.0, 0.5e-9).degenerate());
    EXPECT_TRUE(DomainOnlyCurve(1.0, 0.0).degenerate());
    EXPECT_FALSE(DomainOnlyCurve(0.0, 2e-9).degenerate());
    EXPECT_TRUE(DomainOnlyCurve(0.0, 1.0).bounded());
    EXPECT_FALSE(DomainOnlyCurve(-DBL_MAX, 1.0).bounded());
    EXPECT_FALSE(DomainOnlyCurve(0.0, DBL_MAX).bounded());
}

TEST(CurveDomain, SeedsAreFiveEquallySpacedParametersAppended)
{
    const DomainOnlyCurve curve(0.0, 1.0);
    GeoRealArray seeds;
    seeds.add(-9.0);
    ASSERT_EQ(curve.seeds(seeds, nullptr, nullptr), GeoStatus::Success);
    const double expected[] = {-9.0, 0.0, 0.25, 0.5, 0.75, 1.0};
    ASSERT_EQ(seeds.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(seeds[i], expected[i]) << i;

    double from = 2.0;
    double to = 4.0;
    GeoRealArray bounded;
    ASSERT_EQ(curve.seeds(bounded, &from, &to), GeoStatus::Success);
    ASSERT_EQ(bounded.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bounded[i], 2.0 + 0.5 * i) << i;
}

TEST(CurveDomain, BreaksAreTheEndsOrNoneOnAPeriodicCurve)
{
    GeoRealArray* breaks = nullptr;
    ASSERT_EQ(DomainOnlyCurve(0.5, 2.0).breaks(1, breaks), GeoStatus::Success);
    std::unique_ptr<GeoRealArray> owned(breaks);
    ASSERT_NE(breaks, nullptr);
    ASSERT_EQ(breaks->size(), 2);
    EXPECT_EQ((*breaks)[0], 0.5);
    EXPECT_EQ((*breaks)[1], 2.0);

    ASSERT_EQ(DomainOnlyCurve(0.0, 1.0, 1.0).breaks(1, breaks), GeoStatus::Success);
    owned.reset(breaks);
    ASSERT_NE(breaks, nullptr);
    EXPECT_EQ(breaks->size(), 0);
}

// ---- closed test and evaluation ------------------------------------------------

TEST(CurveEvaluation, ClosedWhenEndPointsAreStrictlyWithinSixtyMicros)
{
    const struct {
        double gap;
        bool closed;
    } cases[] = {{0.0, true}, {5e-5, true}, {5.9e-5, true}, {6e-5, false}, {7e-5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        // (gap t, t - t^2): from (0, 0) to (gap, 0).
        const PolynomialCurve curve({0, c.gap, 0, 0, 0}, {0, 1, -1, 0, 0}, 0.0, 1.0);
        EXPECT_EQ(curve.closed(), c.closed);
    }
    EXPECT_FALSE(DomainOnlyCurve(0.0, 1.0).closed());
}

TEST(CurveEvaluation, TangentCurvatureAndSpeedMatchClosedForms)
{
    const struct {
        Coefficients x, y;
        double t;
        GeoPoint2D tangent;
        double curvature, speed;
    } cases[] = {
        // (t, t^2): curvature 2 / (1 + 4t^2)^1.5, turning left.
        {{0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, 0.0, {1, 0}, 2.0, 1.0},
        {{0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, 1.0, {1 / std::sqrt(5.0), 2 / std::sqrt(5.0)},
         2.0 / std::pow(5.0, 1.5), std::sqrt(5.0)},
        // (t, -t^2) turns right.
        {{0, 1, 0, 0, 0}, {0, 0, -1, 0, 0}, 0.0, {1, 0}, -2.0, 1.0},
        // (3t, 4t): straight, speed 5.
        {{0, 3, 0, 0, 0}, {0, 4, 0, 0, 0}, 0.7, {0.6, 0.8}, 0.0, 5.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const PolynomialCurve curve(c.x, c.y, -2.0, 2.0);
        GeoPoint2D point;
        GeoPoint2D tangent;
        double curvature = 0.0;
        double speed = 0.0;
        ASSERT_EQ(curve.evaluate(c.t, point, tangent, curvature, &speed, nullptr), GeoStatus::Success);
        EXPECT_NEAR(tangent.x(), c.tangent.x(), 1e-15);
        EXPECT_NEAR(tangent.y(), c.tangent.y(), 1e-15);
        EXPECT_NEAR(curvature, c.curvature, 1e-15);
        EXPECT_NEAR(speed, c.speed, 1e-15);

        double viaCurvature = 0.0;
        double viaGetCurvature = 0.0;
        EXPECT_EQ(curve.curvature(c.t, viaCurvature, nullptr), GeoStatus::Success);
        EXPECT_EQ(curve.getCurvature(c.t, viaGetCurvature, nullptr), GeoStatus::Success);
        EXPECT_EQ(viaCurvature, curvature);
        EXPECT_EQ(viaGetCurvature, curvature);
    }
}

TEST(CurveEvaluation, StationaryPointTakesTheSecondDerivativeOrHasNoTangent)
{
    // (0, t^2) at 0: C' = (0, 0), C'' = (0, 2).
    const PolynomialCurve cusp({0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, -1.0, 1.0);
    GeoPoint2D point(9, 9);
    GeoPoint2D tangent(9, 9);
    double curvature = 0.0;
    double speed = 9.0;
    ASSERT_EQ(cusp.evaluate(0.0, point, tangent, curvature, &speed, nullptr), GeoStatus::Success);
    EXPECT_EQ(tangent.x(), 0.0);
    EXPECT_EQ(tangent.y(), 1.0);
    EXPECT_EQ(curvature, DBL_MAX);
    EXPECT_EQ(speed, 0.0);

    // (t^3, t^3) at 0: C' and C'' both vanish.
    const PolynomialCurve flat({0, 0, 0, 1, 0}, {0, 0, 0, 1, 0}, -1.0, 1.0);
    speed = 9.0;
    EXPECT_EQ(flat.evaluate(0.0, point, tangent, curvature, &speed, nullptr), GeoStatus::NoTangent);
    EXPECT_EQ(tangent.x(), 0.0);
    EXPECT_EQ(tangent.y(), 0.0);
    EXPECT_EQ(curvature, DBL_MAX);
    EXPECT_EQ(speed, 9.0);
    EXPECT_EQ(flat.curvature(0.0, curvature, nullptr), GeoStatus::NoTangent);

    // A curve that cannot evaluate reports its status, curvature set to "infinite".
    curvature = 0.0;
    EXPECT_EQ(DomainOnlyCurve(0, 1).evaluate(0.5, point, tangent, curvature, &speed, nullptr),
              GeoStatus::NotProvided);
    EXPECT_EQ(curvature, DBL_MAX);
}

TEST(CurveEvaluation, HomogeneousWeightIsOne)
{
    const PolynomialCurve curve = parabola();
    GeoPoint2D point;
    double weight = 0.0;
    ASSERT_EQ(curve.evaluateHomogeneous(0.5, point, weight), GeoStatus::Success);
    EXPECT_EQ(weight, 1.0);
    EXPECT_EQ(point.x(), 0.5);
    EXPECT_EQ(point.y(), 0.25);
}

// ---- defaults that refuse ------------------------------------------------------

TEST(CurveDefaults, OperationsWithoutAnImplementationAnswerMinusOneAndWriteNothing)
{
    DomainOnlyCurve curve(0.0, 1.0);
    GeoPoint2D p(7, 7);
    GeoPoint2D q(8, 8);
    GeoPoint2D derivatives[2] = {GeoPoint2D(7, 7), GeoPoint2D(7, 7)};
    double t = 5.0;
    double distance = 6.0;
    int count = 3;
    GeoRectangle box(1, 2, 3, 4);
    GeoAffine identity;

    EXPECT_EQ(curve.type(), GeoCurve::eGeneric);
    EXPECT_EQ(curve.setDomain(0.0, 0.5), GeoStatus::NotProvided);
    EXPECT_EQ(curve.evaluate(0.5, 1, derivatives), GeoStatus::NotProvided);
    EXPECT_EQ(curve.evaluate(0.5, p, q), GeoStatus::NotProvided);
    EXPECT_EQ(curve.evaluate(0.5, p), GeoStatus::NotProvided);
    EXPECT_EQ(curve.startPoint(p), GeoStatus::NotProvided);
    EXPECT_EQ(curve.pullBack(GeoPoint2D(0, 0), 0.5, p, t, distance), GeoStatus::NotProvided);
    EXPECT_EQ(curve.updateIntercepts(nullptr, count), GeoStatus::NotProvided);
    EXPECT_EQ(curve.updateExtents(true, false, box, nullptr), GeoStatus::NotProvided);
    EXPECT_EQ(curve.wireframe(false, box, nullptr), GeoStatus::NotProvided);
    EXPECT_EQ(curve.transform(identity), GeoStatus::NotProvided);
    EXPECT_EQ(curve.reverse(), GeoStatus::NotProvided);
    EXPECT_EQ(curve.move(GeoPoint2D(1, 1)), GeoStatus::NotProvided);
    EXPECT_EQ(curve.paramUnifPoint(p, t), -1.0);
    EXPECT_FALSE(curve.isPlanar());
    EXPECT_FALSE(curve.affineInvariant());
    EXPECT_EQ(curve.complexity(), 10000000);

    EXPECT_EQ(p.x(), 7.0);
    EXPECT_EQ(q.x(), 8.0);
    EXPECT_EQ(derivatives[0].x(), 7.0);
    EXPECT_EQ(t, 5.0);
    EXPECT_EQ(distance, 6.0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(box, GeoRectangle(1, 2, 3, 4));

    GeoCurve* restricted = &curve;
    EXPECT_EQ(curve.replaceWithRestriction(0.0, 0.5, restricted), GeoStatus::NotProvided);
    EXPECT_EQ(restricted, nullptr);
    GeoCurve* approximation = &curve;
    EXPECT_EQ(curve.getApproximation(1e-3, approximation), GeoStatus::NotProvided);
    EXPECT_EQ(approximation, nullptr);
    GeoKnots* knots = reinterpret_cast<GeoKnots*>(&curve);
    EXPECT_EQ(curve.cubicKnots(1e-3, knots), GeoStatus::NotProvided);
    EXPECT_EQ(knots, nullptr);

    // The global inversion finds no point to start from: the evaluation's status, no foot.
    EXPECT_EQ(curve.pullBack(GeoPoint2D(0, 0), p, t, distance, 1e-3, DBL_MAX), GeoStatus::NotProvided);
    EXPECT_EQ(p.x(), 7.0);
    EXPECT_EQ(t, 5.0);
    EXPECT_EQ(distance, DBL_MAX);
}

TEST(CurveDefaults, ResetStartAndEndAreBrokenPreconditions)
{
    DomainOnlyCurve curve(0.0, 1.0);
    for (int which = 0; which < 2; ++which) {
        try {
            which == 0 ? curve.resetStart(0.5) : curve.resetEnd(0.5);
            ADD_FAILURE() << "no exception";
        } catch (const AssertionError& e) {
            EXPECT_STREQ(e.what(), "Invalid Operation");
            EXPECT_NE(throwFile(e), nullptr);
            EXPECT_GT(throwLine(e), 0);
        }
    }
}

TEST(CurveDefaults, SlicesAndCuspsEndAfterTheCurveItself)
{
    DomainOnlyCurve curve(0.0, 3.0);
    int index = 0;
    GeoCurve* slice = nullptr;
    EXPECT_EQ(curve.nextSlice(index, slice), GeoStatus::NoFurtherResult);
    EXPECT_EQ(slice, &curve);
    EXPECT_EQ(index, 1);
    double next = 0.0;
    EXPECT_EQ(curve.nextCusp(1.0, next), GeoStatus::NoFurtherResult);
    EXPECT_EQ(next, 3.0);
}

TEST(CurveDefaults, RestrictionReplacesWithTheCurveItself)
{
    PolynomialCurve curve = parabola();
    GeoCurve* result = nullptr;
    ASSERT_EQ(curve.replaceWithRestriction(0.25, 0.5, result), GeoStatus::Success);
    EXPECT_EQ(result, &curve);
    EXPECT_EQ(curve.start(), 0.25);
    EXPECT_EQ(curve.end(), 0.5);
}

// ---- transformed copies --------------------------------------------------------

TEST(CurveTransformCopy, AffineCopyOfAnInvariantCurveIsItsTransformedClone)
{
    const PolynomialCurve curve = parabola();
    // A quarter turn then a move by (2, 1): (x, y) -> (-y + 2, x + 1).
    GeoAffine turn(0, -1, 1, 0, 2, 1);
    GeoCurve* copy = nullptr;
    ASSERT_EQ(curve.transformCopy(turn, copy), GeoStatus::Success);
    std::unique_ptr<GeoCurve> owned(copy);
    ASSERT_NE(copy, nullptr);
    for (double t : {0.0, 0.3, 1.0}) {
        GeoPoint2D p;
        copy->evaluate(t, p);
        EXPECT_NEAR(p.x(), -t * t + 2, 1e-15);
        EXPECT_NEAR(p.y(), t + 1, 1e-15);
    }
}

TEST(CurveTransformCopy, FailuresLeaveTheCopyNull)
{
    GeoAffine identity;
    PolynomialCurve failingTransform = parabola();
    failingTransform.failTransform = true;
    GeoCurve* copy = &failingTransform;
    EXPECT_EQ(failingTransform.transformCopy(identity, copy), GeoStatus::Degenerate);
    EXPECT_EQ(copy, nullptr);

    PolynomialCurve failingClone = parabola();
    failingClone.failClone = true;
    copy = &failingClone;
    EXPECT_EQ(failingClone.transformCopy(identity, copy), GeoStatus::NoMemory);
    EXPECT_EQ(copy, nullptr);

}

TEST(CurveTransformCopy, OtherwiseTheCopyShowsTheCurveThroughTheTransform)
{
    BendTransform bend;
    GeoAffine identity;
    PolynomialCurve invariant = parabola();
    DomainOnlyCurve notInvariant(0, 1);
    const struct {
        GeoCurve* curve;
        GeoTransform* transform;
    } cases[] = {{&invariant, &bend}, {&notInvariant, &identity}};
    for (const auto& c : cases) {
        GeoCurve* copy = nullptr;
        ASSERT_EQ(c.curve->transformCopy(*c.transform, copy), GeoStatus::Success);
        std::unique_ptr<GeoCurve> owned(copy);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->type(), GeoCurve::eTransformed);
        EXPECT_EQ(static_cast<GeoTransformedCurve*>(copy)->baseCurve(), c.curve);
    }
    // The bent parabola (t, t²) is (t, 2t²).
    GeoCurve* copy = nullptr;
    ASSERT_EQ(invariant.transformCopy(bend, copy), GeoStatus::Success);
    std::unique_ptr<GeoCurve> owned(copy);
    GeoPoint2D p;
    ASSERT_EQ(copy->evaluate(0.5, p), GeoStatus::Success);
    EXPECT_EQ(p, GeoPoint2D(0.5, 0.5));
}

// ---- extents cache -------------------------------------------------------------

TEST(CurveExtents, ComputedOnceAndNeverSharedWithACopy)
{
    PolynomialCurve curve = parabola();
    const GeoRectangle first = curve.extents();
    EXPECT_EQ(first, GeoRectangle(0, 1, 0, 1));
    EXPECT_TRUE(curve.lastExact);
    EXPECT_FALSE(curve.lastContinued);
    curve.extents();
    EXPECT_EQ(curve.extentCalls, 1);

    PolynomialCurve copy(curve);
    copy.extentCalls = 0;
    copy.extents();
    EXPECT_EQ(copy.extentCalls, 1);

    // Assignment drops the target's box: the next call measures again.
    PolynomialCurve other({0, 2, 0, 0, 0}, {0, 0, 0, 0, 0}, 0, 1);
    other.extents();
    other = copy;
    other.extentCalls = 0;
    other.extents();
    EXPECT_EQ(other.extentCalls, 1);

    GeoRectangle box;
    curve.wireframe(true, box, nullptr);
    EXPECT_TRUE(curve.lastExact);
    EXPECT_TRUE(curve.lastContinued);
}

// ---- nearest point, hit test and the light helpers -------------------------------

TEST(CurveNearestPoint, EndPointsCompeteWithTheFoot)
{
    // The inversion's foot (0.5, 0.25) lies sqrt(1.5² + 0.25²) from (-1, 0); the start
    // (0, 0) is 1 away and the end (1, 1) sqrt(5).
    const FixedFootCurve footed({0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, 0.5);
    GeoPoint2D nearest;
    double t = -1.0;
    double distance = 0.0;
    EXPECT_EQ(footed.nearestPoint(GeoPoint2D(-1, 0), nearest, t, distance, false), GeoStatus::Success);
    EXPECT_EQ(t, 0.0);
    EXPECT_DOUBLE_EQ(distance, 1.0);
    // Skipping the start leaves the foot.
    EXPECT_EQ(footed.nearestPoint(GeoPoint2D(-1, 0), nearest, t, distance, true), GeoStatus::Success);
    EXPECT_EQ(t, 0.5);
    EXPECT_DOUBLE_EQ(distance, std::hypot(1.5, 0.25));
    EXPECT_EQ(DomainOnlyCurve(0, 1).nearestPoint(GeoPoint2D(0, 0), nearest, t, distance, false),
              GeoStatus::NotProvided);
    EXPECT_EQ(distance, DBL_MAX);

    // The foot beats both ends for the point (0.5, 0.3).
    EXPECT_EQ(footed.nearestPoint(GeoPoint2D(0.5, 0.3), 0.9, nearest, t, distance), GeoStatus::Success);
    EXPECT_EQ(t, 0.5);
    EXPECT_NEAR(distance, 0.05, 1e-15);
    EXPECT_EQ(nearest.y(), 0.25);
}

TEST(CurveNearestPoint, HitTestNeedsAFootWithinTheTolerance)
{
    const FixedFootCurve footed({0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, 0.5);
    EXPECT_TRUE(footed.hitTest(GeoPoint2D(0.5, 0.3), 0.05 + 1e-12));
    EXPECT_FALSE(footed.hitTest(GeoPoint2D(0.5, 0.3), 0.04));
    EXPECT_FALSE(DomainOnlyCurve(0, 1).hitTest(GeoPoint2D(0, 0), 1.0));
}

TEST(CurveHelpers, SnapParameterComparesArcLengthWithTolerance)
{
    // (3t, 4t): speed 5, so |t - a| = 0.125 is an arc of 0.625.
    const PolynomialCurve line({0, 3, 0, 0, 0}, {0, 4, 0, 0, 0}, 0.0, 1.0);
    const struct {
        double a, tolerance, t;
        bool snapped;
    } cases[] = {{0.0, 0.625, 0.125, true}, {0.0, 0.6, 0.125, false}, {0.5, 0.0, 0.5, true}, {1.0, 0.625, 0.875, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.t);
        double t = c.t;
        EXPECT_EQ(line.snapParameter(c.a, c.tolerance, t), c.snapped);
        EXPECT_EQ(t, c.snapped ? c.a : c.t);
    }
    double t = 0.1;
    EXPECT_FALSE(DomainOnlyCurve(0, 1).snapParameter(0.0, 1.0, t));
    EXPECT_EQ(t, 0.1);
}

TEST(CurveHelpers, MaxDeviationIsTheLargestGapAtTwentyOneCommonParameters)
{
    PolynomialCurve a = parabola();
    // (t, t^2 + 0.1 t - 0.3 t^3): the gap |0.1 t - 0.3 t^3| is 0.022 at t = 1/3, zero at
    // 1/sqrt(3) and largest at t = 1: |0.1 - 0.3| = 0.2.
    PolynomialCurve b({0, 1, 0, 0, 0}, {0, 0.1, 1, -0.3, 0}, 0.0, 1.0);
    EXPECT_NEAR(a.maxDeviation(b), 0.2, 1e-15);
    EXPECT_EQ(a.maxDeviation(a), 0.0);
}

TEST(CurveHelpers, RandomPointLiesInTheMiddleEightyPercentAndRepeatsAfterReseeding)
{
    PolynomialCurve curve = parabola(2.0, 4.0);
    for (int round = 0; round < 50; ++round) {
        double t = 0.0;
        GeoPoint2D point;
        GeoPoint2D derivative;
        ASSERT_EQ(curve.randomPoint(t, point, derivative), GeoStatus::Success);
        EXPECT_GE(t, 2.0 + 0.08 * 2.0 - 1e-12);
        EXPECT_LE(t, 2.0 + 0.88 * 2.0 + 1e-12);
        EXPECT_EQ(point.y(), t * t);
        EXPECT_EQ(derivative.y(), 2 * t);
    }
    double first = 0.0;
    double second = 0.0;
    GeoPoint2D point;
    GeoPoint2D derivative;
    geoSeedRandom(0);
    curve.randomPoint(first, point, derivative);
    geoSeedRandom(0);
    curve.randomPoint(second, point, derivative);
    EXPECT_EQ(first, second);

    PolynomialCurve tiny = parabola(0.0, 1.2e-9);
    double t = 0.0;
    EXPECT_EQ(tiny.randomPoint(t, point, derivative), GeoStatus::NotProvided);
}

// ---- cubic pieces --------------------------------------------------------------

TEST(CurveCubicPieces, ErrorVanishesOnACubicAndIsTheFourthDifferenceOnAQuartic)
{
    // The fourth difference of t^4 at step d is 24 d^4. The first test uses d = h/4:
    // 24 h^4 / 256; the first half at d = h/8 times 16 gives the same; the second half
    // 24 h^4 / 4096. So the estimate of (t^4, 0) is 0.09375 h^4 from any start.
    PolynomialCurve cubic({1, -2, 0.5, 3, 0}, {0, 1, -1, 0.25, 0}, -5, 5);
    PolynomialCurve quartic({0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}, -5, 5);
    for (double h : {0.25, 1.0, 2.0}) {
        for (double t : {-1.0, 0.0, 0.5}) {
            SCOPED_TRACE(testing::Message() << "h " << h << " t " << t);
            GeoPoint2D points[9];
            cubic.evaluate(t, points[0]);
            double error = -1.0;
            EXPECT_EQ(cubic.cubicError(t, h, 1e-9, points, error), GeoStatus::Success);
            EXPECT_NEAR(error, 0.0, 1e-12);

            quartic.evaluate(t, points[0]);
            const double expected = 0.09375 * std::pow(h, 4);
            EXPECT_EQ(quartic.cubicError(t, h, 1.0001 * expected, points, error), GeoStatus::Success);
            EXPECT_NEAR(error, expected, 1e-12);
            EXPECT_EQ(quartic.cubicError(t, h, 0.9999 * expected, points, error), GeoStatus::NoFurtherResult);
        }
    }
    double error = 0.0;
    EXPECT_EQ(cubic.cubicError(0.0, 1.0, 1.0, nullptr, error), GeoStatus::InvalidArgument);
}

TEST(CurveCubicPieces, NextKnotReachesTheEndOfACubicAndAimsOnAQuartic)
{
    PolynomialCurve cubic({0, 1, 0, 1, 0}, {0, 0, 1, 0, 0}, 0.0, 10.0);
    GeoPoint2D points[9];
    double t = 0.0;
    cubic.evaluate(t, points[0]);
    double h = 1.0;
    bool atEnd = false;
    ASSERT_EQ(cubic.cubicNextKnot(0.01, 1.0, t, points, h, atEnd), GeoStatus::Success);
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(t, 10.0);
    EXPECT_EQ(points[0].x(), 1010.0); // C(10) handed on for the next piece

    // On (t^4, 0) the error is 0.09375 h^4: with that as the tolerance, a first trial of
    // 0.5 is too short and the next one aims at 85 %: h = 0.85^(1/4).
    PolynomialCurve quartic({0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}, 0.0, 10.0);
    t = 0.0;
    quartic.evaluate(t, points[0]);
    h = 0.5;
    ASSERT_EQ(quartic.cubicNextKnot(0.09375, 1e-6, t, points, h, atEnd), GeoStatus::Success);
    EXPECT_FALSE(atEnd);
    EXPECT_NEAR(t, std::pow(0.85, 0.25), 1e-12);
    EXPECT_NEAR(points[0].x(), std::pow(t, 4), 1e-12);

    EXPECT_EQ(quartic.cubicNextKnot(0.1, 1.0, t, nullptr, h, atEnd), GeoStatus::InvalidArgument);
}

// ---- real functions ------------------------------------------------------------

TEST(CurveRealFunction, LinearFunctionInterpolatesAndExtrapolates)
{
    const struct {
        double start, end, A, B, x;
        long status;
        double value, derivative;
    } cases[] = {
        {0, 1, 0, 1, 0.25, GeoStatus::Success, 0.25, 1.0},
        {2, 4, 10, 0, 3, GeoStatus::Success, 5.0, -5.0},
        {2, 4, 10, 0, 5, GeoStatus::Success, -5.0, -5.0}, // beyond the domain
        {2, 2, 7, 9, 2, GeoStatus::NotProvided, 7.0, 0.0},
        {2, 2 + 5e-10, 7, 9, 2, GeoStatus::NotProvided, 7.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " at " << c.x);
        GeoLinearFunction f(c.start, c.end, c.A, c.B);
        double value = -1.0;
        double derivative = -1.0;
        EXPECT_EQ(f.evaluate(c.x, value, derivative), c.status);
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_DOUBLE_EQ(derivative, c.derivative);
        value = -1.0;
        EXPECT_EQ(f.evaluate(c.x, value), c.status);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
    GeoLinearFunction identity;
    double value = 0.0;
    identity.evaluate(0.25, value);
    EXPECT_EQ(value, 0.25);
}

TEST(CurveRealFunction, CloneAndCopyCarryTheWholeState)
{
    GeoLinearFunction f(1, 3, 5, 9);
    f.setID(42);
    std::unique_ptr<GeoRealFunction> clone(f.clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->start(), 1.0);
    EXPECT_EQ(clone->end(), 3.0);
    EXPECT_EQ(clone->id(), 42UL);
    double value = 0.0;
    clone->evaluate(2.0, value);
    EXPECT_EQ(value, 7.0);

    GeoRealFunction base;
    EXPECT_EQ(base.clone(), nullptr);
    EXPECT_EQ(base.period(), 0.0);
    double derivative = 0.0;
    value = 3.0;
    EXPECT_EQ(base.evaluate(0.0, value, derivative), GeoStatus::NotProvided);
    EXPECT_EQ(value, 3.0);
}

namespace {
// x^2 - 2 on [0, 4] with adjustable limit and period; counts its evaluations.
class Parabola : public GeoRealFunction {
public:
    Parabola(double start, double end, double offset, double period = 0.0, int limit = 20)
        : GeoRealFunction(start, end), m_offset(offset), m_period(period)
    {
        m_iterationLimit = limit;
    }
    double period() override { return m_period; }
    long evaluate(double x, double& value, double& derivative) override
    {
        ++evaluations;
        value = x * x - m_offset;
        derivative = 2 * x;
        return GeoStatus::Success;
    }
    using GeoRealFunction::evaluate;
    int evaluations = 0;

private:
    double m_offset;
    double m_period;
};
} // namespace

TEST(CurveRealFunction, NewtonFindsTheRootOrReportsFailure)
{
    Parabola f(0.0, 4.0, 2.0);
    double x = 0.0;
    EXPECT_EQ(f.newtonRaphson(1.0, x), GeoStatus::Success);
    EXPECT_NEAR(x, std::sqrt(2.0), 1e-12);

    // Already at a root: no step is taken.
    Parabola atRoot(0.0, 4.0, 4.0);
    EXPECT_EQ(atRoot.newtonRaphson(2.0, x), GeoStatus::Success);
    EXPECT_EQ(x, 2.0);
    EXPECT_EQ(atRoot.evaluations, 1);

    Parabola noSteps(0.0, 4.0, 2.0, 0.0, 0);
    EXPECT_EQ(noSteps.newtonRaphson(1.0, x), GeoStatus::NoFurtherResult);
    EXPECT_EQ(noSteps.evaluations, 0);

    // x^2 + 1 has no root: the iteration gives up with 14.
    Parabola noRoot(-4.0, 4.0, -1.0);
    EXPECT_EQ(noRoot.newtonRaphson(1.0, x), GeoStatus::NoFurtherResult);
}

TEST(CurveRealFunction, ClipHoldsIteratesInTheDomain)
{
    Parabola plain(0.0, 1.0, 0.0);
    int low = 0;
    int high = 0;
    double x = -0.5;
    EXPECT_EQ(plain.clip(x, low, high), 0);
    EXPECT_EQ(x, 0.0);
    x = -0.5;
    EXPECT_EQ(plain.clip(x, low, high), 1); // below twice in a row
    x = 0.5;
    EXPECT_EQ(plain.clip(x, low, high), 0);
    EXPECT_EQ(low, 0);
    x = 1.5;
    EXPECT_EQ(plain.clip(x, low, high), 0);
    EXPECT_EQ(x, 1.0);
    x = 1.5;
    EXPECT_EQ(plain.clip(x, low, high), 1);

    Parabola periodic(0.0, 1.0, 0.0, 1.0);
    low = high = 0;
    const struct {
        double in, out;
    } wraps[] = {{-2.25, 0.75}, {3.5, 0.5}, {1.0 + 1e-10, 1.0 + 1e-10}, {0.5, 0.5}};
    for (const auto& w : wraps) {
        SCOPED_TRACE(w.in);
        x = w.in;
        EXPECT_EQ(periodic.clip(x, low, high), 0);
        EXPECT_NEAR(x, w.out, 1e-15);
    }
    // A far or infinite iterate is moved in one step instead of spinning.
    x = -1e300;
    EXPECT_EQ(periodic.clip(x, low, high), 0);
    x = -std::numeric_limits<double>::infinity();
    EXPECT_EQ(periodic.clip(x, low, high), 0);
}

TEST(CurveRealFunction, CurlIsTheCrossProductOfPointAndDerivative)
{
    const PolynomialCurve curve = parabola(-1.0, 2.0);
    CCurl curl(&curve);
    EXPECT_EQ(curl.start(), -1.0);
    EXPECT_EQ(curl.end(), 2.0);
    double value = 0.0;
    // (t, t^2) x (1, 2t) = 2t^2 - t^2 = t^2.
    ASSERT_EQ(curl.evaluate(1.5, value), GeoStatus::Success);
    EXPECT_EQ(value, 2.25);
    std::unique_ptr<GeoRealFunction> copy(curl.clone());
    ASSERT_EQ(copy->evaluate(0.5, value), GeoStatus::Success);
    EXPECT_EQ(value, 0.25);
    double derivative = 0.0;
    EXPECT_EQ(curl.evaluate(0.5, value, derivative), GeoStatus::NotProvided);
    EXPECT_THROW(CCurl(nullptr), AssertionError);
}
