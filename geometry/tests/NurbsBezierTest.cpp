// Tests of the Bezier forms: the Bezier segments of clamped B-splines lie on the spline
// (checked against the kernel's evaluation), the output grows when too few segments were
// prepared, and the quadratic replacements of a cubic stay within their tolerance.
#include "geometry/Nurbs.h"

#include "core/VynErrors.h"
#include "geometry/Array.h"
#include "geometry/GeoStatus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace VynSystem;

namespace {

// De Casteljau's algorithm on any number of points.
GeoPoint2D bezierPoint(std::vector<GeoPoint2D> P, double s)
{
    for (std::size_t r = 1; r < P.size(); ++r) {
        for (std::size_t j = 0; j + r < P.size(); ++j)
            P[j] = (1.0 - s) * P[j] + s * P[j + 1];
    }
    return P[0];
}

// The kernel curve over the full clamped vector U (n + p + 2 knots).
std::unique_ptr<GeoNurbs> curveOf(int n, int p, const std::vector<double>& U, const std::vector<GeoPoint2D>& P)
{
    long status = 0;
    GeoRealArray list;
    for (int i = 0; i <= n; ++i)
        list.add(U[i]);
    list.add(U[n + 1]);
    auto* knots = new GeoKnots(list, p, status);
    auto* points = new GeoControlPoints(n + 1, status);
    for (int i = 0; i <= n; ++i)
        points->set(i, P[i]);
    auto curve = std::make_unique<GeoNurbs>(knots, points, nullptr, status);
    EXPECT_EQ(status, GeoStatus::Success);
    return curve;
}

struct SplineCase {
    const char* name;
    int p;
    std::vector<double> U;
    int segments;
};

const SplineCase kSplineCases[] = {
    {"cubic Bezier", 3, {0, 0, 0, 0, 1, 1, 1, 1}, 1},
    {"cubic, one simple inner knot", 3, {0, 0, 0, 0, 0.4, 1, 1, 1, 1}, 2},
    {"cubic, one triple inner knot", 3, {0, 0, 0, 0, 0.4, 0.4, 0.4, 1, 1, 1, 1}, 2},
    {"cubic, mixed knots", 3, {0, 0, 0, 0, 0.1, 0.3, 0.3, 0.5, 0.8, 0.8, 0.8, 1, 1, 1, 1}, 5},
    {"quadratic", 2, {0, 0, 0, 0.2, 0.35, 0.6, 0.9, 1, 1, 1}, 5},
    {"linear", 1, {0, 0, 0.5, 1, 1}, 2},
    {"quintic", 5, {0, 0, 0, 0, 0, 0, 0.3, 0.6, 0.6, 1, 1, 1, 1, 1, 1}, 3},
};

std::vector<GeoPoint2D> randomPoints(std::mt19937& rng, int count)
{
    std::uniform_real_distribution<double> coordinate(-10.0, 10.0);
    std::vector<GeoPoint2D> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(coordinate(rng), coordinate(rng));
    return points;
}

// Distinct knot values of U from U[p] to U[n + 1]: the ends of the Bezier segments.
std::vector<double> breakValues(int n, int p, const std::vector<double>& U)
{
    std::vector<double> values;
    for (int i = p; i <= n + 1; ++i) {
        if (values.empty() || U[i] != values.back())
            values.push_back(U[i]);
    }
    return values;
}

TEST(NurbsBezierTest, BezierSegmentsLieOnTheSpline)
{
    std::mt19937 rng(21);
    for (const SplineCase& c : kSplineCases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.U.size()) - c.p - 2;
        const std::vector<GeoPoint2D> P = randomPoints(rng, n + 1);
        const std::unique_ptr<GeoNurbs> curve = curveOf(n, c.p, c.U, P);
        int nb = -1;
        std::vector<std::vector<GeoPoint2D>> Q;
        GeoNurbs::nurbsToBezierShu(n, c.p, c.U, P, c.segments + 1, &nb, &Q);
        ASSERT_EQ(nb, c.segments);
        ASSERT_EQ(Q.size(), static_cast<std::size_t>(c.segments));
        const std::vector<double> ends = breakValues(n, c.p, c.U);
        for (int k = 0; k < nb; ++k) {
            ASSERT_EQ(Q[k].size(), static_cast<std::size_t>(c.p + 1));
            for (int i = 0; i <= 10; ++i) {
                const double s = i / 10.0;
                GeoPoint2D expected;
                ASSERT_EQ(curve->evaluate(ends[k] + s * (ends[k + 1] - ends[k]), expected), GeoStatus::Success);
                EXPECT_LT(bezierPoint(Q[k], s).distance(expected), 1e-12 * 20.0) << "segment " << k << ", s " << s;
            }
        }
    }
}

TEST(NurbsBezierTest, FullMultiplicityKnotsHandOutTheControlPointsThemselves)
{
    const std::vector<double> U{0, 0, 0, 0, 0.4, 0.4, 0.4, 1, 1, 1, 1};
    std::mt19937 rng(8);
    const std::vector<GeoPoint2D> P = randomPoints(rng, 7);
    int nb = 0;
    std::vector<std::vector<GeoPoint2D>> Q;
    GeoNurbs::nurbsToBezierShu(6, 3, U, P, 3, &nb, &Q);
    ASSERT_EQ(nb, 2);
    EXPECT_EQ(Q[0], std::vector<GeoPoint2D>(P.begin(), P.begin() + 4));
    EXPECT_EQ(Q[1], std::vector<GeoPoint2D>(P.begin() + 3, P.end()));
}

TEST(NurbsBezierTest, TooFewPreparedSegmentsGrowTheOutput)
{
    const SplineCase& c = kSplineCases[3];
    const int n = static_cast<int>(c.U.size()) - c.p - 2;
    std::mt19937 rng(13);
    const std::vector<GeoPoint2D> P = randomPoints(rng, n + 1);
    std::vector<std::vector<GeoPoint2D>> expected;
    int expectedCount = 0;
    GeoNurbs::nurbsToBezierShu(n, c.p, c.U, P, c.segments + 1, &expectedCount, &expected);
    // Fewer prepared than produced, none at all, and more than needed.
    for (int count : {2, 0, 1, c.segments + 4}) {
        SCOPED_TRACE(testing::Message() << "count " << count);
        int nb = -1;
        std::vector<std::vector<GeoPoint2D>> Q(1, std::vector<GeoPoint2D>(9));
        GeoNurbs::nurbsToBezierShu(n, c.p, c.U, P, count, &nb, &Q);
        EXPECT_EQ(nb, c.segments);
        EXPECT_EQ(Q.size(), static_cast<std::size_t>(std::max(count - 1, c.segments)));
        for (int k = 0; k < nb; ++k)
            EXPECT_EQ(Q[k], expected[k]) << "segment " << k;
    }
}

TEST(NurbsBezierTest, DecompositionRefusesAnUnclampedVector)
{
    const std::vector<GeoPoint2D> P(9, GeoPoint2D(1, 1));
    int nb = 0;
    std::vector<std::vector<GeoPoint2D>> Q;
    const std::vector<std::vector<double>> vectors{
        {0, 0, 0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 1, 1, 1, 1}, // start run too short
        {0, 0, 0, 0, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 1, 1, 1}, // end run too short
        {0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5, 0.6, 1, 1, 1, 1},   // inner run above the degree
        {0, 0, 0, 0, 0.2, 0.5, 0.4, 0.5, 0.6, 1, 1, 1, 1},   // going back
        {0, 0, 0, 0, 1, 1, 1, 1},                            // too short
    };
    for (const std::vector<double>& U : vectors) {
        SCOPED_TRACE(testing::Message() << U.size() << " knots");
        EXPECT_THROW(GeoNurbs::nurbsToBezierShu(8, 3, U, P, 3, &nb, &Q), AssertionError);
    }
}

// ---------------------------------------------------------------- cubic to quadratics

std::vector<GeoPoint2D> cubicOf(const GeoPoint2D& a, const GeoPoint2D& b, const GeoPoint2D& c, const GeoPoint2D& d)
{
    return {a, b, c, d};
}

// The error measure of the single quadratic: sqrt(3)/18 |(3 P1 - P0)/2 - (3 P2 - P3)/2|.
double singleQuadraticError(const std::vector<GeoPoint2D>& P)
{
    const GeoPoint2D d = (3.0 * P[1] - P[0]) * 0.5 - (3.0 * P[2] - P[3]) * 0.5;
    return std::sqrt(3.0) / 18.0 * d.module();
}

// The largest distance between the cubic and the chain of quadratics, piece k compared
// at equal parameters with the k-th equal part of the cubic.
double chainDeviation(const std::vector<GeoPoint2D>& cubic, const std::vector<GeoPoint2D>& chain)
{
    const int pieces = static_cast<int>(chain.size() - 1) / 2;
    double largest = 0.0;
    for (int k = 0; k < pieces; ++k) {
        const std::vector<GeoPoint2D> piece(chain.begin() + 2 * k, chain.begin() + 2 * k + 3);
        for (int i = 0; i <= 400; ++i) {
            const double s = i / 400.0;
            const GeoPoint2D q = bezierPoint(piece, s);
            largest = std::max(largest, q.distance(bezierPoint(cubic, (k + s) / pieces)));
        }
    }
    return largest;
}

TEST(NurbsBezierTest, QuadraticsStayWithinTheirTolerance)
{
    std::mt19937 rng(17);
    // Tolerance as a share of the single quadratic's error: one piece from 1 on, two from
    // 1/8 on, four below; four pieces have at most a twentieth of the single error.
    const struct {
        double share;
        std::size_t points;
    } cases[] = {{1.5, 3}, {1.001, 3}, {0.9, 5}, {0.3, 5}, {0.1251, 5}, {0.12, 9}, {0.06, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "share " << c.share);
        for (int trial = 0; trial < 40; ++trial) {
            const std::vector<GeoPoint2D> cubic = randomPoints(rng, 4);
            const double tolerance = c.share * singleQuadraticError(cubic);
            std::vector<GeoPoint2D> chain;
            EXPECT_EQ(GeoNurbs::bezier3ToBezier2(&chain, cubic, tolerance), 0);
            ASSERT_EQ(chain.size(), c.points);
            EXPECT_EQ(chain.front(), cubic[0]);
            EXPECT_EQ(chain.back(), cubic[3]);
            EXPECT_LE(chainDeviation(cubic, chain), tolerance * (1.0 + 1e-12));
        }
    }
}

TEST(NurbsBezierTest, QuadraticConversionCases)
{
    // The elevated quadratic (0,0), (3,6), (6,0): P1 = (Q0 + 2 Q1)/3, P2 = (2 Q1 + Q2)/3.
    const std::vector<GeoPoint2D> elevated = cubicOf(GeoPoint2D(0, 0), GeoPoint2D(2, 4), GeoPoint2D(4, 4),
                                                     GeoPoint2D(6, 0));
    const std::vector<GeoPoint2D> wavy = cubicOf(GeoPoint2D(0, 0), GeoPoint2D(1, 3), GeoPoint2D(3, -3),
                                                 GeoPoint2D(4, 0));
    // wavy: d = |(1.5, 4.5) - (2.5, -4.5)| = sqrt(82), e = sqrt(3)/18 sqrt(82) = 0.8713...
    const struct {
        const char* name;
        std::vector<GeoPoint2D> cubic;
        double tolerance;
        std::vector<GeoPoint2D> expected; // empty: only the size and the middle point count
        std::size_t points;
    } cases[] = {
        {"elevated quadratic", elevated, 1e-12, {GeoPoint2D(0, 0), GeoPoint2D(3, 6), GeoPoint2D(6, 0)}, 3},
        {"zero tolerance", elevated, 0.0, {}, 9},
        {"negative tolerance", wavy, -1.0, {}, 9},
        {"two pieces", wavy, 0.5, {}, 5},
        {"four pieces", wavy, 0.1, {}, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GeoPoint2D> chain;
        GeoNurbs::bezier3ToBezier2(&chain, c.cubic, c.tolerance);
        ASSERT_EQ(chain.size(), c.points);
        if (!c.expected.empty()) {
            EXPECT_EQ(chain, c.expected);
            continue;
        }
        // The middle point of a chain of two or four pieces is the cubic's point at 1/2.
        EXPECT_LT(chain[chain.size() / 2].distance(bezierPoint(c.cubic, 0.5)), 1e-14);
    }
}

TEST(NurbsBezierTest, QuadraticConversionAppendsToTheOutput)
{
    std::vector<GeoPoint2D> chain{GeoPoint2D(9, 9)};
    const std::vector<GeoPoint2D> flat = cubicOf(GeoPoint2D(0, 0), GeoPoint2D(1, 0.001), GeoPoint2D(2, 0.001),
                                                 GeoPoint2D(3, 0));
    GeoNurbs::bezier3ToBezier2(&chain, flat, 0.01);
    GeoNurbs::bezier3ToBezier2(&chain, flat, 0.01);
    ASSERT_EQ(chain.size(), 7u);
    EXPECT_EQ(chain[0], GeoPoint2D(9, 9));
    EXPECT_EQ(chain[1], flat[0]);
    EXPECT_EQ(chain[6], flat[3]);

    EXPECT_THROW(GeoNurbs::bezier3ToBezier2(&chain, {flat[0], flat[1], flat[2]}, 0.01), AssertionError);
    EXPECT_THROW(GeoNurbs::bezier3ToBezier2(nullptr, flat, 0.01), AssertionError);
}

} // namespace
