// Tests of the NURBS curve: evaluation against a long-double de Boor written here,
// the rational quarter circle, length, integration, seeds, cusps and slices, and the
// edits that keep a curve consistent (construction checks, domain, reversal, transforms).
#include "geometry/Nurbs.h"

#include "core/VynErrors.h"
#include "geometry/Array.h"
#include "geometry/GeoStatus.h"
#include "geometry/RealFunction.h"
#include "geometry/Trnsform.h"

#include "support/NurbsBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {
constexpr double kPi = 3.141592653589793;
const double kHalfRoot2 = std::sqrt(2.0) / 2.0;

// The textbook algorithm in long double, with its own knot extension and span search.
struct LongPoint {
    long double x = 0;
    long double y = 0;
};

class ReferenceDeBoor {
public:
    explicit ReferenceDeBoor(const Spline& s)
        : m_s(s), m_n(static_cast<long>(s.knots.size())),
          // The interval exactly as the kernel derives it from the knot list.
          m_interval((s.knots.front() + s.interval) - s.knots.front())
    {
        m_open = m_n > s.degree && s.knots[s.degree] == s.knots[0];
    }

    long double knot(long i) const
    {
        long q = i >= 0 ? i / m_n : -((-i + m_n - 1) / m_n);
        return m_s.knots[i - q * m_n] + q * static_cast<long double>(m_interval);
    }

    LongPoint point(long double t) const
    {
        const int p = m_s.degree;
        const long double k0 = m_s.knots[0];
        long lowest = m_open ? p : 0;
        if (!m_open) {
            // The curve repeats with the interval: bring t into one period.
            const long double L = m_interval;
            const long double q = std::floor((t - k0) / L);
            t -= q * L;
            if (t >= k0 + L)
                t -= L;
            if (t < k0)
                t += L;
        }
        long span = lowest;
        for (long s = lowest; s < m_n; ++s)
            if (knot(s) <= t)
                span = s;
        long double hx[12];
        long double hy[12];
        long double hw[12];
        for (int j = 0; j <= p; ++j) {
            long index = ((span - p + j) % m_n + m_n) % m_n;
            const long double w = m_s.weights.empty() ? 1.0L : m_s.weights[index];
            hx[j] = m_s.points[index].x() * w;
            hy[j] = m_s.points[index].y() * w;
            hw[j] = w;
        }
        for (int r = 1; r <= p; ++r) {
            for (int j = p; j >= r; --j) {
                const long i = span - p + j;
                const long double a = (t - knot(i)) / (knot(i + p + 1 - r) - knot(i));
                hx[j] = (1 - a) * hx[j - 1] + a * hx[j];
                hy[j] = (1 - a) * hy[j - 1] + a * hy[j];
                hw[j] = (1 - a) * hw[j - 1] + a * hw[j];
            }
        }
        return {hx[p] / hw[p], hy[p] / hw[p]};
    }

    // Central differences in long double.
    LongPoint derivative(long double t, long double h) const
    {
        const LongPoint a = point(t + h);
        const LongPoint b = point(t - h);
        return {(a.x - b.x) / (2 * h), (a.y - b.y) / (2 * h)};
    }

    LongPoint secondDerivative(long double t, long double h) const
    {
        const LongPoint a = point(t + h);
        const LongPoint c = point(t);
        const LongPoint b = point(t - h);
        return {(a.x - 2 * c.x + b.x) / (h * h), (a.y - 2 * c.y + b.y) / (h * h)};
    }

    bool open() const { return m_open; }
    double interval() const { return m_interval; }

    // Whether t lies within d of a knot (where derivatives may jump).
    bool nearKnot(long double t, long double d) const
    {
        for (long i = -3 * m_n; i <= 4 * m_n; ++i)
            if (std::fabs(static_cast<double>(knot(i) - t)) <= d)
                return true;
        return false;
    }

private:
    const Spline& m_s;
    long m_n;
    double m_interval;
    bool m_open = true;
};

double gap(const GeoPoint2D& a, const LongPoint& b)
{
    return std::hypot(static_cast<double>(a.x() - b.x), static_cast<double>(a.y() - b.y));
}

double norm(const LongPoint& p)
{
    return std::hypot(static_cast<double>(p.x), static_cast<double>(p.y));
}

// A quadratic with a corner of its control polygon at the double knot 0.5.
Spline cornerQuadratic()
{
    Spline s;
    s.degree = 2;
    s.knots = {0.0, 0.0, 0.0, 0.5, 0.5};
    s.points = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}};
    return s;
}
} // namespace

// ---------------------------------------------------------------- evaluation

TEST(NurbsEvaluationTest, MatchesLongDoubleDeBoorInAnyParameterOrder)
{
    std::mt19937 rng(20240607);
    struct Kind {
        int degree;
        int count;
    };
    const Kind kinds[] = {{1, 50}, {2, 50}, {3, 60}, {4, 50}, {5, 50}, {9, 1}};
    for (const Kind& kind : kinds) {
        for (int c = 0; c < kind.count; ++c) {
            const bool periodic = c % 2 == 1;
            const bool rational = c % 3 == 2;
            const Spline s = randomSplineWithKnotRuns(rng, kind.degree, periodic, rational);
            SCOPED_TRACE(testing::Message() << "degree " << kind.degree << " curve " << c
                                            << (periodic ? " periodic" : " open") << (rational ? " rational" : ""));
            auto curve = build(s);
            ASSERT_TRUE(curve);
            const ReferenceDeBoor reference(s);
            ASSERT_EQ(curve->period() != 0.0, !reference.open());

            // Open curves on their domain, ends included; periodic ones over three periods.
            const double L = reference.interval();
            const double from = periodic ? s.knots[0] - L : s.knots[0];
            const double to = periodic ? s.knots[0] + 2 * L : s.knots[0] + L;
            std::vector<double> parameters;
            std::uniform_real_distribution<double> inside(from, to);
            for (int i = 0; i < 22; ++i)
                parameters.push_back(inside(rng));
            parameters.push_back(from);
            parameters.push_back(to);
            std::sort(parameters.begin(), parameters.end());

            std::vector<GeoPoint2D> sorted(parameters.size());
            std::vector<GeoPoint2D> sortedBasis(parameters.size());
            for (size_t i = 0; i < parameters.size(); ++i) {
                GeoPoint2D derivative;
                ASSERT_EQ(curve->evaluate(parameters[i], sorted[i]), GeoStatus::Success);
                ASSERT_EQ(curve->evaluate(parameters[i], sortedBasis[i], derivative), GeoStatus::Success);
            }
            std::vector<size_t> order(parameters.size());
            for (size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            std::shuffle(order.begin(), order.end(), rng);
            for (size_t i : order) {
                const double t = parameters[i];
                GeoPoint2D point;
                GeoPoint2D basis;
                GeoPoint2D derivative;
                GeoPoint2D all[3];
                ASSERT_EQ(curve->evaluate(t, point), GeoStatus::Success);
                ASSERT_EQ(curve->evaluate(t, basis, derivative), GeoStatus::Success);
                ASSERT_EQ(curve->evaluate(t, 2, all), GeoStatus::Success);
                // The order of the calls changes nothing, to the last bit.
                EXPECT_EQ(point.x(), sorted[i].x());
                EXPECT_EQ(point.y(), sorted[i].y());
                EXPECT_EQ(basis.x(), sortedBasis[i].x());
                EXPECT_EQ(basis.y(), sortedBasis[i].y());

                const LongPoint expected = reference.point(t);
                EXPECT_LT(gap(point, expected), 1e-11) << "t = " << t;
                EXPECT_LT(gap(basis, expected), 1e-11) << "t = " << t;
                EXPECT_LT(gap(all[0], expected), 1e-11) << "t = " << t;
                EXPECT_EQ(all[1].x(), derivative.x());
                EXPECT_EQ(all[1].y(), derivative.y());

                // Derivatives against central differences, away from knots where they may jump.
                const long double h1 = 1e-5L * L;
                const long double h2 = 1e-4L * L;
                if (reference.nearKnot(t, 3 * h2))
                    continue;
                const LongPoint d1 = reference.derivative(t, h1);
                const LongPoint d2 = reference.secondDerivative(t, h2);
                EXPECT_LT(gap(derivative, d1), 1e-5 * (1.0 + norm(d1))) << "t = " << t;
                EXPECT_LT(gap(all[2], d2), 1e-3 * (1.0 + norm(d2))) << "t = " << t;
            }
        }
    }
}

TEST(NurbsEvaluationTest, RationalQuarterCircleHasUnitRadiusCurvatureAndQuarterLength)
{
    auto curve = build(quarterCircle());
    EXPECT_TRUE(curve->rational());
    // The middle stored point is (√2/2, √2/2) with weight √2/2: geometrically (1, 1).
    EXPECT_NEAR(curve->controlPointGeom(1).x(), 1.0, 1e-15);
    EXPECT_NEAR(curve->controlPointGeom(1).y(), 1.0, 1e-15);

    GeoPoint2D middle;
    ASSERT_EQ(curve->evaluate(0.5, middle), GeoStatus::Success);
    EXPECT_NEAR(middle.x(), kHalfRoot2, 1e-15);
    EXPECT_NEAR(middle.y(), kHalfRoot2, 1e-15);
    for (int i = 0; i <= 100; ++i) {
        const double t = i / 100.0;
        GeoPoint2D point;
        ASSERT_EQ(curve->evaluate(t, point), GeoStatus::Success);
        EXPECT_NEAR(point.module(), 1.0, 1e-14) << "t = " << t;
        double curvature = 0.0;
        ASSERT_EQ(curve->curvature(t, curvature, nullptr), GeoStatus::Success);
        // Counterclockwise from (1, 0) to (0, 1): turning left.
        EXPECT_NEAR(curvature, 1.0, 1e-9) << "t = " << t;
    }
    EXPECT_NEAR(curve->length(), kPi / 2.0, 1e-6);
    double part = 0.0;
    ASSERT_EQ(curve->getLength(0.25, 0.75, part), GeoStatus::Success);
    // Between the parameters 0.25 and 0.75 the arc spans the angles of the two points.
    GeoPoint2D from, to;
    ASSERT_EQ(curve->evaluate(0.25, from), GeoStatus::Success);
    ASSERT_EQ(curve->evaluate(0.75, to), GeoStatus::Success);
    EXPECT_NEAR(part, std::atan2(to.y(), to.x()) - std::atan2(from.y(), from.x()), 1e-6);
}

TEST(NurbsEvaluationTest, CubicBezierPointsAreBernsteinMeans)
{
    Spline s;
    s.degree = 3;
    s.knots = {0, 0, 0, 0};
    s.points = {{0, 0}, {1, 3}, {4, 3}, {6, -1}};
    auto curve = build(s);
    // (P0 + 3 P1 + 3 P2 + P3) / 8 = (0 + 3 + 12 + 6, 0 + 9 + 9 - 1) / 8.
    const struct {
        double t;
        GeoPoint2D expected;
    } cases[] = {{0.0, {0, 0}}, {0.5, {21.0 / 8.0, 17.0 / 8.0}}, {1.0, {6, -1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        GeoPoint2D point;
        ASSERT_EQ(curve->evaluate(c.t, point), GeoStatus::Success);
        EXPECT_NEAR(point.x(), c.expected.x(), 1e-15);
        EXPECT_NEAR(point.y(), c.expected.y(), 1e-15);
    }
}

TEST(NurbsEvaluationTest, DerivativeArrayRefusesHigherOrdersAndAlwaysFillsThree)
{
    auto curve = build(quarterCircle());
    GeoPoint2D marker(7, 7);
    GeoPoint2D out[4] = {marker, marker, marker, marker};
    EXPECT_EQ(curve->evaluate(0.5, 3, out), GeoStatus::NotProvided);
    EXPECT_EQ(out[0].x(), 7.0);
    EXPECT_EQ(curve->evaluate(0.5, -1, out), GeoStatus::InvalidArgument);
    EXPECT_EQ(curve->evaluate(0.5, 2, nullptr), GeoStatus::InvalidArgument);

    ASSERT_EQ(curve->evaluate(0.0, 0, out), GeoStatus::Success);
    // At t = 0 the circle is at (1, 0) heading up: C' is vertical, C'' points inwards.
    EXPECT_NEAR(out[0].x(), 1.0, 1e-15);
    EXPECT_NEAR(out[1].x(), 0.0, 1e-15);
    EXPECT_GT(out[1].y(), 0.0);
    EXPECT_LT(out[2].x(), 0.0);
    EXPECT_EQ(out[3].x(), 7.0);
}

TEST(NurbsEvaluationTest, VanishingWeightSumAnswers2103InEveryForm)
{
    // Beyond its end, the quadratic with weights 1, 5/4, 1 has the weight sum
    // 1 - 2 (w - 1)(t² - t) = 1 - 4 · 1/4 = 0 at t = 2.
    Spline s = quarterCircle();
    s.weights = {1.0, 1.25, 1.0};
    auto curve = build(s);
    GeoPoint2D point(7, 7);
    GeoPoint2D derivative;
    GeoPoint2D all[3];
    EXPECT_EQ(curve->evaluate(2.0, point), GeoStatus::NoTangent);
    EXPECT_EQ(point.x(), 7.0);
    EXPECT_EQ(curve->evaluate(2.0, point, derivative), GeoStatus::NoTangent);
    EXPECT_EQ(curve->evaluate(2.0, 2, all), GeoStatus::NoTangent);
    EXPECT_EQ(curve->evaluate(0.5, point), GeoStatus::Success);
}

TEST(NurbsEvaluationTest, OneCurveEvaluatedOnSeveralThreadsGivesTheSameResults)
{
    std::mt19937 rng(11);
    const Spline s = randomSplineWithKnotRuns(rng, 3, false, true);
    auto curve = build(s);
    std::vector<double> parameters;
    for (int i = 0; i <= 2000; ++i)
        parameters.push_back(curve->start() + i * (curve->end() - curve->start()) / 2000);
    std::vector<GeoPoint2D> expected(parameters.size());
    for (size_t i = 0; i < parameters.size(); ++i)
        curve->evaluate(parameters[i], expected[i]);

    std::vector<std::vector<GeoPoint2D>> results(4, std::vector<GeoPoint2D>(parameters.size()));
    std::vector<std::thread> threads;
    for (int k = 0; k < 4; ++k) {
        threads.emplace_back([&, k] {
            // Each thread walks the parameters with its own stride, so the span hints differ.
            for (int pass = 0; pass < 3; ++pass)
                for (size_t j = 0; j < parameters.size(); ++j) {
                    const size_t i = (j * (2 * k + 1) + pass) % parameters.size();
                    curve->evaluate(parameters[i], results[k][i]);
                }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int k = 0; k < 4; ++k)
        for (size_t i = 0; i < parameters.size(); ++i) {
            EXPECT_EQ(results[k][i].x(), expected[i].x());
            EXPECT_EQ(results[k][i].y(), expected[i].y());
        }
}

// ---------------------------------------------------------------- measures

TEST(NurbsMeasureTest, DegreeOneLengthIsTheExactPolylineOverTheStretch)
{
    Spline open;
    open.knots = {0, 0, 1};
    open.interval = 2;
    open.points = {{0, 0}, {3, 4}, {3, 0}};
    Spline square;
    square.knots = {0, 1, 2, 3};
    square.interval = 4;
    square.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto polyline = build(open);
    auto loop = build(square);
    const struct {
        const GeoNurbs* curve;
        double a;
        double b;
        double expected;
    } cases[] = {
        {polyline.get(), 0.0, 2.0, 9.0},  // 5 + 4
        {polyline.get(), 0.5, 1.5, 4.5},  // half of each edge
        {polyline.get(), 0.0, 0.5, 2.5},
        {polyline.get(), 1.5, 2.0, 2.0},
        {polyline.get(), 2.0, 0.0, -9.0}, // signed like the integral of the speed
        {loop.get(), 0.0, 4.0, 4.0},      // the closing edge counts
        {loop.get(), 3.0, 4.0, 1.0},
        {loop.get(), 3.5, 4.5, 1.0},      // across the end of the period
        {loop.get(), 0.25, 0.75, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
        EXPECT_NEAR(c.curve->getLength(c.a, c.b), c.expected, 1e-12);
        double length = 0.0;
        EXPECT_EQ(c.curve->getLength(c.a, c.b, length), GeoStatus::Success);
        EXPECT_NEAR(length, c.expected, 1e-12);
    }
    EXPECT_NEAR(polyline->length(), 9.0, 1e-12);
    EXPECT_NEAR(loop->length(), 4.0, 1e-12);
}

TEST(NurbsMeasureTest, CubicWithEvenCollinearPointsHasTheirSpanAsLength)
{
    Spline s;
    s.degree = 3;
    s.knots = {0, 0, 0, 0};
    s.points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    auto curve = build(s);
    double length = 0.0;
    EXPECT_EQ(curve->length(length), GeoStatus::Success);
    EXPECT_NEAR(length, 3.0, 1e-12);
    EXPECT_NEAR(curve->getLength(0.0, 0.5), 1.5, 1e-12);
}

TEST(NurbsMeasureTest, ManySpanSplineLengthMatchesADensePolyline)
{
    // A zigzag cubic over twelve spans: its speed has kinks at the knots, which a rule
    // over the whole domain would smear. The reference is a fine chord sum.
    Spline s;
    s.degree = 3;
    s.knots = {0, 0, 0, 0};
    for (int k = 1; k <= 11; ++k)
        s.knots.push_back(k);
    s.interval = 12;
    for (int i = 0; i < 15; ++i)
        s.points.emplace_back(i * 2.0, (i % 2 == 0 ? 0.0 : 5.0) + 0.3 * i);
    auto curve = build(s);

    auto chordSumOver = [&](double a, double b, int steps) {
        double sum = 0.0;
        GeoPoint2D previous;
        EXPECT_EQ(curve->evaluate(a, previous), GeoStatus::Success);
        for (int i = 1; i <= steps; ++i) {
            GeoPoint2D point;
            EXPECT_EQ(curve->evaluate(a + (b - a) * i / steps, point), GeoStatus::Success);
            sum += previous.distance(point);
            previous = point;
        }
        return sum;
    };
    // Chord sums err by O(h^2): Richardson's step removes that term.
    auto chordSum = [&](double a, double b) {
        return (4.0 * chordSumOver(a, b, 24000) - chordSumOver(a, b, 12000)) / 3.0;
    };
    const double whole = chordSum(0.0, 12.0);
    EXPECT_NEAR(curve->length(), whole, 1e-9 * whole);
    const double part = chordSum(2.5, 7.25);
    EXPECT_NEAR(curve->getLength(2.5, 7.25), part, 1e-9 * part);
}

namespace {
// The speed of an open spline inside a span, from its derivative spline (degree p - 1 on
// the inner knots, points p (Pw[i+1] - Pw[i]) / (K(i+p+1) - K(i+1))) and the quotient
// rule, all through the reference de Boor above: independent of the kernel.
class ReferenceSpeed {
public:
    explicit ReferenceSpeed(const Spline& s)
    {
        const int n = static_cast<int>(s.points.size());
        const int p = s.degree;
        auto weightOf = [&](int i) { return s.weights.empty() ? 1.0 : s.weights[i]; };
        m_homogeneous = s;
        m_homogeneous.weights.clear();
        m_weight = m_homogeneous;
        for (int i = 0; i < n; ++i) {
            m_homogeneous.points[i] = GeoPoint2D(s.points[i].x() * weightOf(i), s.points[i].y() * weightOf(i));
            m_weight.points[i] = GeoPoint2D(weightOf(i), 0.0);
        }
        m_derivative.degree = p - 1;
        m_derivative.interval = s.interval;
        m_weightDerivative = m_derivative;
        for (int i = 0; i + 1 < n; ++i) {
            const double factor = p / (s.knot(i + p + 1) - s.knot(i + 1));
            m_derivative.knots.push_back(s.knot(i + 1));
            m_weightDerivative.knots.push_back(s.knot(i + 1));
            m_derivative.points.emplace_back(
                factor * (m_homogeneous.points[i + 1].x() - m_homogeneous.points[i].x()),
                factor * (m_homogeneous.points[i + 1].y() - m_homogeneous.points[i].y()));
            m_weightDerivative.points.emplace_back(factor * (weightOf(i + 1) - weightOf(i)), 0.0);
        }
    }

    double operator()(double t) const
    {
        const GeoPoint2D A = referencePoint(m_homogeneous, t);
        const double w = referencePoint(m_weight, t).x();
        const GeoPoint2D dA = referencePoint(m_derivative, t);
        const double dw = referencePoint(m_weightDerivative, t).x();
        return std::hypot((dA.x() - dw * A.x() / w) / w, (dA.y() - dw * A.y() / w) / w);
    }

private:
    Spline m_homogeneous;
    Spline m_weight;
    Spline m_derivative;
    Spline m_weightDerivative;
};

// Three-point Gauss-Legendre panels inside each knot span: no node sits on a knot.
double referenceLength(const Spline& s)
{
    constexpr int kPanelsPerSpan = 64;
    const ReferenceSpeed speed(s);
    const double node = std::sqrt(0.6);
    double sum = 0.0;
    const int n = static_cast<int>(s.points.size());
    for (int j = s.degree; j < n; ++j) {
        const double a = s.knot(j);
        const double b = s.knot(j + 1);
        if (!(b > a))
            continue;
        const double h = (b - a) / kPanelsPerSpan;
        for (int k = 0; k < kPanelsPerSpan; ++k) {
            const double middle = a + (k + 0.5) * h;
            sum += 0.5 * h
                * (8.0 / 9.0 * speed(middle)
                   + 5.0 / 9.0 * (speed(middle - 0.5 * h * node) + speed(middle + 0.5 * h * node)));
        }
    }
    return sum;
}
} // namespace

TEST(NurbsMeasureTest, LengthAtASharpKnotTakesEachSpansOwnTangent)
{
    // Degree 2 with a double knot at 1: the first span runs straight from (0,0) to (2,0)
    // (length 2), the second from (2,0) up to (2,10) (length 10). At the knot the curve
    // turns a right angle, so the first span must not take the second's tangent.
    Spline s;
    s.degree = 2;
    s.knots = {0, 0, 0, 1, 1};
    s.interval = 2;
    s.points = {{0, 0}, {1, 0}, {2, 0}, {2, 5}, {2, 10}};
    auto curve = build(s);
    EXPECT_NEAR(curve->length(), 12.0, 1e-10 * 12.0);
    EXPECT_NEAR(curve->getLength(0.0, 1.0), 2.0, 1e-10 * 2.0);
    EXPECT_NEAR(curve->getLength(1.0, 2.0), 10.0, 1e-10 * 10.0);
    // Half of each span: x = 2t on the first, y = 10(t - 1) on the second.
    EXPECT_NEAR(curve->getLength(0.5, 1.5), 1.0 + 5.0, 1e-10 * 6.0);
}

TEST(NurbsMeasureTest, RandomCurvesWithSharpKnotsMatchAPerSpanGaussSum)
{
    // Control points marching in x keep the speed away from zero (x' > 0 on the polynomial
    // curves), so the fixed-panel reference converges; the turn at the corner is in y.
    constexpr int kCurves = 30;
    std::mt19937 rng(46);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int c = 0; c < kCurves; ++c) {
        Spline s;
        s.degree = 2 + c % 3;
        const int p = s.degree;
        s.knots.assign(p + 1, 0.0);
        // Interior knots, one of them repeated to full multiplicity p (a C0 corner).
        const int interior = 2 + c % 3;
        const int sharp = c % interior;
        double value = 0.0;
        for (int i = 0; i < interior; ++i) {
            value += 0.5 + unit(rng);
            for (int r = 0; r < (i == sharp ? p : 1); ++r)
                s.knots.push_back(value);
        }
        s.interval = value + 0.5 + unit(rng);
        const int n = static_cast<int>(s.knots.size());
        for (int i = 0; i < n; ++i)
            s.points.emplace_back(3.0 * i + 2.0 * unit(rng), -10.0 + 20.0 * unit(rng));
        if (c % 2 == 1) {
            for (int i = 0; i < n; ++i)
                s.weights.push_back(0.7 + 0.6 * unit(rng));
        }
        auto curve = build(s);
        const double expected = referenceLength(s);
        EXPECT_NEAR(curve->length(), expected, 1e-9 * expected) << "curve " << c << " degree " << p;
    }
}

TEST(NurbsMeasureTest, IntegrationAddsSpansAndRefusesTheOutsideOfTheKnots)
{
    Spline open;
    open.degree = 3;
    open.knots = {0, 0, 0, 0, 0.5};
    open.points = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}};
    Spline periodic;
    periodic.degree = 2;
    periodic.knots = {0, 0.25, 0.5, 0.75};
    periodic.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto openCurve = build(open);
    auto periodicCurve = build(periodic);
    // f(t) = t: the six-point rule is exact, so ∫ t dt = (b² - a²) / 2.
    GeoLinearFunction identity;
    const struct {
        const GeoNurbs* curve;
        double a;
        double b;
        long status;
        double expected;
    } cases[] = {
        {openCurve.get(), 0.2, 0.9, GeoStatus::Success, (0.81 - 0.04) / 2},
        {openCurve.get(), 0.0, 1.0, GeoStatus::Success, 0.5},
        {openCurve.get(), 0.0, 1.0 + 2e-9, GeoStatus::InvalidArgument, 0.0},
        {openCurve.get(), -2e-9, 0.5, GeoStatus::InvalidArgument, 0.0},
        {openCurve.get(), 0.3, 0.3 + 1e-7, GeoStatus::Success, 0.0},
        {periodicCurve.get(), 0.5, 1.3, GeoStatus::Success, (1.69 - 0.25) / 2},
        {periodicCurve.get(), 0.5, 1.5 + 2e-9, GeoStatus::InvalidArgument, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
        double result = -1.0;
        EXPECT_EQ(c.curve->integrate(identity, c.a, c.b, result), c.status);
        EXPECT_NEAR(result, c.expected, 1e-14);
    }
}

TEST(NurbsMeasureTest, SeedsSpreadDegreeSquaredValuesOverEachSpan)
{
    Spline s;
    s.degree = 3;
    s.knots = {0, 0, 0, 0, 0.5};
    s.points = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}};
    auto curve = build(s);
    GeoRealArray seeds;
    ASSERT_EQ(curve->seeds(seeds, nullptr, nullptr), GeoStatus::Success);
    // 0, then nine steps of 0.5/9 to 0.5 and nine more to 1.
    ASSERT_EQ(seeds.size(), 19);
    for (int i = 0; i < 19; ++i)
        EXPECT_NEAR(seeds[i], i * 0.5 / 9.0, 1e-15) << i;
}

// ---------------------------------------------------------------- cusps and slices

TEST(NurbsSliceTest, SlicesTileTheCurveWithoutCuspAtTheEnd)
{
    Spline smooth = cornerQuadratic();
    smooth.points[2] = GeoPoint2D(2, 1); // P1, P2, P3 in line: no corner at 0.5
    struct Case {
        const char* name;
        Spline spline;
        double restrictTo;
        std::vector<double> ends; // end parameter of every slice
    };
    const Case cases[] = {
        // The last control point, the first and the one before the last are not in
        // line, yet the end is no cusp: the corner at 0.5 makes two slices.
        {"corner", cornerQuadratic(), 1.0, {0.5, 1.0}},
        {"smooth", smooth, 1.0, {1.0}},
        // The corner lies beyond a narrowed domain.
        {"restricted", cornerQuadratic(), 0.4, {0.4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto curve = build(c.spline);
        if (c.restrictTo < 1.0) {
            ASSERT_EQ(curve->setDomain(0.0, c.restrictTo), GeoStatus::Success);
        }
        std::unique_ptr<GeoCurve> whole(curve->clone());
        double t = curve->start();
        std::vector<double> ends;
        std::vector<std::unique_ptr<GeoCurve>> copies;
        for (int round = 0; round < 5; ++round) {
            GeoCurve* slice = nullptr;
            const double from = t;
            const long status = curve->nextSlice(t, slice);
            ASSERT_TRUE(slice);
            EXPECT_EQ(slice->start(), from);
            EXPECT_EQ(slice->end(), t);
            GeoPoint2D inSlice;
            GeoPoint2D inCurve;
            ASSERT_EQ(slice->evaluate((from + t) / 2, inSlice), GeoStatus::Success);
            ASSERT_EQ(whole->evaluate((from + t) / 2, inCurve), GeoStatus::Success);
            EXPECT_EQ(inSlice.x(), inCurve.x());
            EXPECT_EQ(inSlice.y(), inCurve.y());
            ends.push_back(t);
            if (status == GeoStatus::NoFurtherResult) {
                EXPECT_EQ(slice, curve.get());
                break;
            }
            ASSERT_EQ(status, GeoStatus::Success);
            copies.emplace_back(slice);
        }
        EXPECT_EQ(ends, c.ends);
    }
}

TEST(NurbsSliceTest, NextCuspReportsPolygonCornersUpToButNotAtTheEnd)
{
    // A periodic quadratic with a double knot at 0.5, where the curve passes through
    // the control point (2, 2). The polygon turns at every point but (4, 0), whose knot
    // is the second of the double run and is passed over.
    Spline s;
    s.degree = 2;
    s.knots = {0, 0.25, 0.5, 0.5, 0.75};
    s.points = {{0, 0}, {2, 2}, {4, 0}, {4, -2}, {0, -2}};
    auto curve = build(s);
    std::vector<double> cusps;
    double t = curve->start();
    double next = 0.0;
    while (curve->nextCusp(t, next) == GeoStatus::Success && cusps.size() < 10) {
        cusps.push_back(next);
        t = next;
    }
    EXPECT_EQ(cusps, (std::vector<double>{0.25, 0.5, 0.75}));
    EXPECT_EQ(next, curve->end());
    GeoPoint2D corner;
    ASSERT_EQ(curve->evaluate(0.5, corner), GeoStatus::Success);
    EXPECT_NEAR(corner.x(), 2.0, 1e-15);
    EXPECT_NEAR(corner.y(), 2.0, 1e-15);
}

// ---------------------------------------------------------------- construction and accessors

TEST(NurbsConstructionTest, BadInputIsRefusedAndLeavesAnEmptyCurve)
{
    Spline good = cornerQuadratic();
    Spline fewerPoints = good;
    fewerPoints.points.pop_back();
    Spline shortWeights = good;
    shortWeights.weights = {1, 2, 1};
    Spline zeroWeight = good;
    zeroWeight.weights = {1, 2, 0, 1, 1};
    Spline tooLongRun = good;
    tooLongRun.knots = {0, 0, 0, 0, 0.5}; // four equal knots for degree 2
    const struct {
        const char* name;
        const Spline* spline;
    } cases[] = {
        {"points fewer than knots", &fewerPoints},
        {"weights fewer than points", &shortWeights},
        {"zero weight", &zeroWeight},
        {"run longer than order", &tooLongRun},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        long status = 0;
        auto curve = build(*c.spline, &status);
        EXPECT_EQ(status, GeoStatus::InvalidCurve);
        EXPECT_EQ(curve->pointCount(), 0);
        EXPECT_EQ(curve->knotCount(), 0);
        EXPECT_FALSE(curve->rational());
        EXPECT_EQ(curve->start(), 0.0);
        EXPECT_EQ(curve->end(), 0.0);
        GeoPoint2D point;
        EXPECT_EQ(curve->evaluate(0.2, point), GeoStatus::InvalidCurve);
    }

    long status = 0;
    auto points = std::make_unique<GeoControlPoints>(3, status);
    GeoNurbs withoutKnots(nullptr, points.get(), nullptr, status);
    EXPECT_EQ(status, GeoStatus::InvalidArgument); // and the points were not taken over

    GeoNurbs badDegree(10, 12, status);
    EXPECT_EQ(status, GeoStatus::InvalidCurve);
    EXPECT_EQ(badDegree.knotCount(), 0);

    GeoNurbs empty;
    EXPECT_THROW(empty.knot(0), AssertionError);
    double next = 0.0;
    EXPECT_EQ(empty.nextCusp(0.0, next), GeoStatus::NoFurtherResult);
}

TEST(NurbsConstructionTest, CopiesAreDeepAndCarryEveryField)
{
    std::mt19937 rng(5);
    for (bool rational : {false, true}) {
        SCOPED_TRACE(rational);
        const Spline s = randomSplineWithKnotRuns(rng, 3, false, rational);
        auto curve = build(s);
        curve->setID(42);
        ASSERT_EQ(curve->setDomain(curve->start() + 0.1, curve->end() - 0.1), GeoStatus::Success);
        std::unique_ptr<GeoCurve> copyAsCurve(curve->clone());
        auto* copy = dynamic_cast<GeoNurbs*>(copyAsCurve.get());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->id(), 42u);
        EXPECT_EQ(copy->rational(), rational);
        EXPECT_EQ(copy->start(), curve->start());
        EXPECT_EQ(copy->end(), curve->end());
        EXPECT_EQ(copy->period(), curve->period());
        EXPECT_EQ(copy->degree(), curve->degree());
        ASSERT_EQ(copy->knotCount(), curve->knotCount());
        for (int i = 0; i < curve->knotCount(); ++i)
            EXPECT_EQ(copy->knot(i), curve->knot(i));
        ASSERT_EQ(copy->pointCount(), curve->pointCount());
        for (int i = 0; i < curve->pointCount(); ++i) {
            EXPECT_EQ(copy->controlPoint(i).x(), curve->controlPoint(i).x());
            EXPECT_EQ(copy->weight(i), curve->weight(i));
        }
        // Deep: moving the copy leaves the original where it was.
        const double before = curve->controlPoint(0).x();
        copy->move(GeoPoint2D(1, 0));
        EXPECT_EQ(curve->controlPoint(0).x(), before);
    }
}

TEST(NurbsConstructionTest, OnlyUnitWeightsAreDroppedAndNoWeightMovesTheCurve)
{
    // A common weight other than 1 stays: dropping it from the stored (homogeneous)
    // points would scale the curve about the origin.
    const Spline plain = cornerQuadratic();
    const struct {
        const char* name;
        double weight;
        bool rational;
    } cases[] = {
        {"all 1", 1.0, false},
        {"all 2", 2.0, true},
        {"all 1 + 1e-9", 1.0 + 1e-9, true},
    };
    auto a = build(plain);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Spline weighted = plain;
        weighted.weights.assign(plain.points.size(), c.weight);
        auto b = build(weighted);
        EXPECT_EQ(b->rational(), c.rational);
        for (double t : {0.0, 0.3, 0.5, 0.8, 1.0}) {
            GeoPoint2D p;
            GeoPoint2D q;
            a->evaluate(t, p);
            b->evaluate(t, q);
            EXPECT_NEAR(p.x(), q.x(), 1e-15);
            EXPECT_NEAR(p.y(), q.y(), 1e-15);
        }
    }
}

TEST(NurbsConstructionTest, ClosedComparesGeometricEndsWithinSixHundredthsOfAThousandth)
{
    auto withEnds = [](GeoPoint2D last, double lastWeight) {
        Spline s = cornerQuadratic();
        s.points.front() = GeoPoint2D(1, 2);
        s.points.back() = last;
        s.weights = {1, 1, 1, 1, lastWeight};
        return s;
    };
    Spline periodic;
    periodic.degree = 2;
    periodic.knots = {0, 0.25, 0.5, 0.75};
    periodic.points = {{0, 0}, {1, 0}, {1, 1}, {5, 1}};
    const struct {
        const char* name;
        Spline spline;
        bool closed;
    } cases[] = {
        {"5e-5 apart", withEnds({1 + 5e-5, 2}, 1.0), true},
        {"1e-4 apart", withEnds({1 + 1e-4, 2}, 1.0), false},
        {"same point, heavier last weight", withEnds({1, 2}, 3.0), true},
        {"periodic, ends apart", periodic, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(build(c.spline)->closed(), c.closed);
    }
}

// ---------------------------------------------------------------- editing

TEST(NurbsEditTest, DomainEndsRefuseAnInvertedOrEmptyDomain)
{
    auto curve = build(cornerQuadratic());
    EXPECT_EQ(curve->setDomain(0.2, 0.2 + 5e-7), GeoStatus::NotProvided);
    EXPECT_EQ(curve->setDomain(0.6, 0.2), GeoStatus::NotProvided);
    EXPECT_EQ(curve->start(), 0.0);
    EXPECT_EQ(curve->end(), 1.0);
    EXPECT_EQ(curve->setDomain(0.2, 0.8), GeoStatus::Success);
    EXPECT_EQ(curve->resetStart(0.9), GeoStatus::NotProvided);
    EXPECT_EQ(curve->resetEnd(0.1), GeoStatus::NotProvided);
    EXPECT_EQ(curve->resetStart(0.1), GeoStatus::Success);
    EXPECT_EQ(curve->resetEnd(0.95), GeoStatus::Success);
    EXPECT_EQ(curve->start(), 0.1);
    EXPECT_EQ(curve->end(), 0.95);
}

TEST(NurbsEditTest, ReverseMirrorsTheParameterAndKeepsANarrowedStretch)
{
    std::mt19937 rng(99);
    for (int c = 0; c < 12; ++c) {
        const bool periodic = c % 2 == 1;
        const Spline s = randomSplineWithKnotRuns(rng, 1 + c % 4, periodic, c % 3 == 0);
        SCOPED_TRACE(c);
        auto original = build(s);
        auto reversed = build(s);
        const double a = original->start() + 0.1 * (original->end() - original->start());
        const double b = original->end() - 0.2 * (original->end() - original->start());
        ASSERT_EQ(original->setDomain(a, b), GeoStatus::Success);
        ASSERT_EQ(reversed->setDomain(a, b), GeoStatus::Success);
        ASSERT_EQ(reversed->reverse(), GeoStatus::Success);
        EXPECT_NEAR(reversed->end() - reversed->start(), b - a, 1e-12);
        for (int i = 0; i <= 10; ++i) {
            const double x = i * (b - a) / 10;
            GeoPoint2D forward;
            GeoPoint2D backward;
            ASSERT_EQ(original->evaluate(b - x, forward), GeoStatus::Success);
            ASSERT_EQ(reversed->evaluate(reversed->start() + x, backward), GeoStatus::Success);
            EXPECT_NEAR(forward.x(), backward.x(), 1e-10);
            EXPECT_NEAR(forward.y(), backward.y(), 1e-10);
        }
        ASSERT_EQ(reversed->reverse(), GeoStatus::Success);
        for (int i = 0; i < original->pointCount(); ++i) {
            EXPECT_EQ(reversed->controlPoint(i).x(), original->controlPoint(i).x());
            EXPECT_EQ(reversed->weight(i), original->weight(i));
        }
    }
}

namespace {
// A transform that maps points but is not affine.
class Swirl : public GeoTransform {
public:
    long applyToPoint(GeoPoint2D p, GeoPoint2D& out) const override
    {
        out = GeoPoint2D(p.x() + p.y() * p.y(), p.y());
        return 0;
    }
};
} // namespace

TEST(NurbsEditTest, TransformAndMoveMapEveryCurvePoint)
{
    std::mt19937 rng(3);
    const Spline s = randomSplineWithKnotRuns(rng, 3, false, true);
    auto curve = build(s);
    std::vector<GeoPoint2D> before;
    for (int i = 0; i <= 20; ++i) {
        GeoPoint2D p;
        curve->evaluate(curve->start() + i * (curve->end() - curve->start()) / 20, p);
        before.push_back(p);
    }
    // p -> (a x + b y + tx, c x + d y + ty), then a move by (-1, 4).
    const double a = 0.6, b = -0.8, c = 0.8, d = 0.6, tx = 2.0, ty = -3.0;
    GeoAffine affine(a, b, c, d, tx, ty);
    ASSERT_EQ(curve->transform(affine), GeoStatus::Success);
    ASSERT_EQ(curve->move(GeoPoint2D(-1, 4)), GeoStatus::Success);
    for (int i = 0; i <= 20; ++i) {
        GeoPoint2D p;
        curve->evaluate(curve->start() + i * (curve->end() - curve->start()) / 20, p);
        EXPECT_NEAR(p.x(), a * before[i].x() + b * before[i].y() + tx - 1, 1e-12);
        EXPECT_NEAR(p.y(), c * before[i].x() + d * before[i].y() + ty + 4, 1e-12);
    }
    Swirl swirl;
    EXPECT_THROW(curve->transform(swirl), AssertionError);
}

TEST(NurbsEditTest, SwapAndInitializeExchangeAndReleaseTheData)
{
    auto a = build(cornerQuadratic());
    auto b = build(quarterCircle());
    a->swapDataWith(*b);
    EXPECT_TRUE(a->rational());
    EXPECT_EQ(a->pointCount(), 3);
    EXPECT_EQ(b->pointCount(), 5);
    a->setPlanar(false);
    a->initialize();
    EXPECT_EQ(a->pointCount(), 0);
    EXPECT_FALSE(a->rational());
    EXPECT_TRUE(a->isPlanar());
    EXPECT_EQ(a->end(), 0.0);
    b->purge();
    EXPECT_EQ(b->knotCount(), 0);
}
