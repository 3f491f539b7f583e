// Tests of the NURBS walk and what is built on it: the points handed on are curve
// points at their parameters, the 20-per-span point lists, the step count, the cap,
// and the hit test, nearest point and boxes against a brute-force dense sampling.
#include "geometry/Nurbs.h"

#include "geometry/Array.h"
#include "geometry/GeoCache.h"
#include "geometry/GeoStatus.h"
#include "geometry/Rectangle.h"
#include "geometry/Trnsform.h"

#include "support/NurbsBuilders.h"
#include "support/RecordingCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {
// The walks meet caches answering started() as the plain cache does.
constexpr bool kCacheStarted = true;

// Distinct knots (the walk's span count is then the number of stored spans).
Spline randomSpline(std::mt19937& rng, int degree, bool periodic, bool rational)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Spline s;
    s.degree = degree;
    const int n = degree + 2 + static_cast<int>(unit(rng) * 6);
    const int head = periodic ? 1 : degree + 1;
    s.knots.assign(head, 0.0);
    const int free = n - head;
    for (int i = 1; i <= free; ++i)
        s.knots.push_back((i + 0.4 * (unit(rng) - 0.5)) / (free + 1));
    for (int i = 0; i < n; ++i)
        s.points.emplace_back(-5.0 + 10.0 * unit(rng), -5.0 + 10.0 * unit(rng));
    if (rational)
        for (int i = 0; i < n; ++i)
            s.weights.push_back(0.5 + 1.5 * unit(rng));
    return s;
}

std::vector<Spline> sampleSplines()
{
    std::mt19937 rng(77);
    std::vector<Spline> splines;
    for (int degree = 1; degree <= 5; ++degree)
        for (int kind = 0; kind < 4; ++kind)
            splines.push_back(randomSpline(rng, degree, kind % 2 == 1, kind >= 2));
    // High degrees, where long runs of forward differences would lose the curve.
    splines.push_back(randomSpline(rng, 7, false, true));
    splines.push_back(randomSpline(rng, 9, true, false));
    return splines;
}

GeoPoint2D at(const GeoNurbs& curve, double t)
{
    GeoPoint2D point;
    EXPECT_EQ(curve.evaluate(t, point), GeoStatus::Success);
    return point;
}

// The brute-force answers: dense samples, then golden-section refinement around the
// best sample (the samples are dense enough to bracket the optimum).
constexpr int kDenseSamples = 600;

template <typename Value>
double refinedMinimum(double a, double b, Value value, double& where)
{
    const double h = (b - a) / kDenseSamples;
    int best = 0;
    double bestValue = value(a);
    for (int i = 1; i <= kDenseSamples; ++i) {
        const double v = value(a + i * h);
        if (v < bestValue) {
            bestValue = v;
            best = i;
        }
    }
    double lo = a + std::max(best - 1, 0) * h;
    double hi = a + std::min(best + 1, kDenseSamples) * h;
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double m1 = hi - ratio * (hi - lo);
    double m2 = lo + ratio * (hi - lo);
    double v1 = value(m1);
    double v2 = value(m2);
    for (int k = 0; k < 60; ++k) {
        if (v1 < v2) {
            hi = m2;
            m2 = m1;
            v2 = v1;
            m1 = hi - ratio * (hi - lo);
            v1 = value(m1);
        } else {
            lo = m1;
            m1 = m2;
            v1 = v2;
            m2 = lo + ratio * (hi - lo);
            v2 = value(m2);
        }
    }
    where = v1 < bestValue ? m1 : a + best * h;
    return std::min(v1, bestValue);
}

double denseDistance(const GeoNurbs& curve, const GeoPoint2D& q)
{
    double t = 0.0;
    return refinedMinimum(curve.start(), curve.end(), [&](double s) { return at(curve, s).distance(q); }, t);
}

// The largest value of direction · C(t) over [a, b].
double extreme(const GeoNurbs& curve, const GeoPoint2D& direction, double a, double b)
{
    double t = 0.0;
    return -refinedMinimum(a, b, [&](double s) { return -at(curve, s).dotProduct(direction); }, t);
}

GeoRectangle tightBox(const GeoNurbs& curve, double a, double b)
{
    return GeoRectangle(-extreme(curve, GeoPoint2D(-1, 0), a, b), extreme(curve, GeoPoint2D(1, 0), a, b),
                        -extreme(curve, GeoPoint2D(0, -1), a, b), extreme(curve, GeoPoint2D(0, 1), a, b));
}

void expectBox(const GeoRectangle& box, const GeoRectangle& expected, double tolerance)
{
    EXPECT_NEAR(box.left(), expected.left(), tolerance);
    EXPECT_NEAR(box.right(), expected.right(), tolerance);
    EXPECT_NEAR(box.bottom(), expected.bottom(), tolerance);
    EXPECT_NEAR(box.top(), expected.top(), tolerance);
}
} // namespace

// ---------------------------------------------------------------- the walk

TEST(NurbsWalkTest, HandsOnCurvePointsAtTheirParametersFromStartToEnd)
{
    const double tolerances[] = {0.0, 0.1, 0.003, 1e-6};
    for (const Spline& s : sampleSplines()) {
        auto curve = build(s);
        for (double tolerance : tolerances) {
            SCOPED_TRACE(testing::Message() << "degree " << s.degree << " points " << s.points.size()
                                            << (s.weights.empty() ? "" : " rational") << " tolerance " << tolerance);
            RecordingCache cache(kCacheStarted);
            ASSERT_EQ(curve->linearize(tolerance, nullptr, cache), GeoStatus::Success);
            ASSERT_GE(cache.vertices.size(), 2u);
            EXPECT_EQ(cache.vertices.front().second, curve->start());
            EXPECT_EQ(cache.vertices.back().second, curve->end());
            double previous = curve->start();
            for (const auto& [point, t] : cache.vertices) {
                EXPECT_GE(t, previous);
                previous = t;
                // Forward differencing keeps the points on the curve to rounding.
                EXPECT_LT(point.distance(at(*curve, t)), 1e-9) << "t = " << t;
            }
        }
    }
}

TEST(NurbsWalkTest, MapsEveryPointThroughTheAffineTransform)
{
    const Spline s = sampleSplines()[10];
    auto curve = build(s);
    GeoAffine affine(0.0, -2.0, 1.0, 0.0, 5.0, 1.0); // (x, y) -> (-2y + 5, x + 1)
    RecordingCache cache(kCacheStarted);
    ASSERT_EQ(curve->linearize(0.01, &affine, cache), GeoStatus::Success);
    for (const auto& [point, t] : cache.vertices) {
        const GeoPoint2D p = at(*curve, t);
        EXPECT_NEAR(point.x(), -2.0 * p.y() + 5.0, 1e-9);
        EXPECT_NEAR(point.y(), p.x() + 1.0, 1e-9);
    }
}

TEST(NurbsWalkTest, DegreeOneHandsOnInnerControlPointsTwice)
{
    Spline s;
    s.knots = {0, 0, 1, 2};
    s.interval = 3;
    s.points = {{0, 0}, {1, 2}, {3, 1}, {4, 4}};
    auto curve = build(s);
    RecordingCache cache(kCacheStarted);
    ASSERT_EQ(curve->linearize(0.01, nullptr, cache), GeoStatus::Success);
    const int expected[] = {0, 1, 1, 2, 2, 3, 3};
    ASSERT_EQ(cache.vertices.size(), std::size(expected));
    for (size_t i = 0; i < cache.vertices.size(); ++i) {
        EXPECT_NEAR(cache.vertices[i].first.x(), s.points[expected[i]].x(), 1e-15) << i;
        EXPECT_NEAR(cache.vertices[i].first.y(), s.points[expected[i]].y(), 1e-15) << i;
    }
}

TEST(NurbsWalkTest, RenderingNumberGrowsWithTheSecondDifference)
{
    auto quadratic = [](GeoPoint2D middle) {
        Spline s;
        s.degree = 2;
        s.knots = {0, 0, 0};
        s.points = {{0, 0}, middle, {2, 0}};
        return build(s);
    };
    const struct {
        const char* name;
        GeoPoint2D middle;
        double tolerance;
        int expected;
    } cases[] = {
        {"straight", {1, 0}, 0.01, 1},
        // |(P0 + P2)/2 - P1| = 1: 2 + floor(sqrt(1 / 0.01)) = 12.
        {"bent", {1, 1}, 0.01, 12},
        // Halving the tolerance: 2 + floor(sqrt(200)) = 16.
        {"bent, half tolerance", {1, 1}, 0.005, 16},
        {"no tolerance", {1, 1}, 0.0, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quadratic(c.middle)->renderingNumber(0, c.tolerance), c.expected);
    }
    // sqrt(1e20 / 1e-11) is far beyond an int: the count stays large and positive.
    EXPECT_GT(quadratic({1, 1e20})->renderingNumber(0, 1e-11), 1000000);
}

// ---------------------------------------------------------------- point lists

TEST(NurbsPointListTest, ZeroGivesTwentyPointsPerSpanStartingAtEachKnot)
{
    Spline open;
    open.degree = 3;
    open.knots = {0, 0, 0, 0, 0.2, 0.45, 0.7};
    open.points = {{0, 0}, {1, 2}, {2, -1}, {3, 3}, {4, 0}, {5, 2}, {6, 0}};
    Spline periodic;
    periodic.degree = 2;
    periodic.knots = {0, 0.3, 0.5, 0.8};
    periodic.points = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const struct {
        const char* name;
        Spline spline;
        std::vector<double> spanStarts; // and the end of the domain last
    } cases[] = {
        {"open cubic", open, {0, 0.2, 0.45, 0.7, 1.0}},
        {"periodic quadratic", periodic, {0, 0.3, 0.5, 0.8, 1.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto curve = build(c.spline);
        int count = -1;
        GeoPoint2D* raw = nullptr;
        ASSERT_EQ(curve->generatePoints(0.0, &count, &raw), GeoStatus::Success);
        std::unique_ptr<GeoPoint2D[]> points(raw);
        const int spans = static_cast<int>(c.spanStarts.size()) - 1;
        ASSERT_EQ(count, 20 * spans + 1);
        for (int j = 0; j < spans; ++j) {
            const double a = c.spanStarts[j];
            const double step = (c.spanStarts[j + 1] - a) / 20.0;
            // The first point of a span is evaluated, the others are forward differences.
            for (int k = 0; k < 20; ++k) {
                const double error = points[20 * j + k].distance(at(*curve, a + k * step));
                EXPECT_LT(error, k == 0 ? 1e-15 : 1e-10) << j << ", " << k;
            }
        }
        EXPECT_LT(points[count - 1].distance(at(*curve, curve->end())), 1e-15);
        EXPECT_LT(points[0].distance(at(*curve, curve->start())), 1e-15);
    }
}

TEST(NurbsPointListTest, ToleranceFollowsTheArgumentAndListsTheWalk)
{
    const Spline s = sampleSplines()[13];
    auto curve = build(s);
    for (double x : {3.0, 40.0}) {
        SCOPED_TRACE(x);
        RecordingCache cache(kCacheStarted);
        ASSERT_EQ(curve->linearize(1.0 / (2.0 * x * x), nullptr, cache), GeoStatus::Success);
        int count = 0;
        GeoPoint2D* raw = nullptr;
        ASSERT_EQ(curve->generatePoints(x, &count, &raw), GeoStatus::Success);
        std::unique_ptr<GeoPoint2D[]> points(raw);
        ASSERT_EQ(count, static_cast<int>(cache.vertices.size()));
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(points[i].x(), cache.vertices[i].first.x());
            EXPECT_EQ(points[i].y(), cache.vertices[i].first.y());
        }
    }
}

TEST(NurbsPointListTest, FailuresHandOutNothing)
{
    GeoNurbs empty;
    int count = 5;
    GeoPoint2D* points = reinterpret_cast<GeoPoint2D*>(&count); // must be overwritten, never freed
    EXPECT_EQ(empty.generatePoints(0.0, &count, &points), GeoStatus::InvalidCurve);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(points, nullptr);

    auto curve = build(sampleSplines()[5]);
    EXPECT_EQ(curve->generatePoints(0.0, &count, nullptr), GeoStatus::InvalidArgument);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(curve->generatePoints(0.0, nullptr, &points), GeoStatus::InvalidArgument);
    EXPECT_EQ(points, nullptr);
}

TEST(NurbsPointListTest, ManyControlPointsLeaveOnePointPerSpan)
{
    // 8200 control points: the cap 32767 / (4 n) is 0.
    Spline s;
    s.degree = 2;
    const int n = 8200;
    s.knots.assign(3, 0.0);
    for (int i = 1; i < n - 2; ++i)
        s.knots.push_back(i);
    s.interval = n - 2;
    for (int i = 0; i < n; ++i)
        s.points.emplace_back(i, (i % 7) * 0.5);
    auto curve = build(s);
    int count = 0;
    GeoPoint2D* raw = nullptr;
    ASSERT_EQ(curve->generatePoints(0.0, &count, &raw), GeoStatus::Success);
    std::unique_ptr<GeoPoint2D[]> points(raw);
    ASSERT_EQ(count, n - 2 + 1);
    for (int j = 0; j < count; j += 997)
        EXPECT_LT(points[j].distance(at(*curve, j)), 1e-12) << j;
}

// ---------------------------------------------------------------- hit test and nearest point

TEST(NurbsHitTest, AgreesWithDenseSampling)
{
    // The walk's chords stray up to about half the tolerance from the curve, and the
    // exact foot search starts only from chords within the tolerance: points nearer
    // than half the tolerance are hits, points beyond it are not, and the band in
    // between may go either way.
    std::mt19937 rng(8);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double tolerance = 0.05;
    int hits = 0;
    int misses = 0;
    for (const Spline& s : sampleSplines()) {
        auto curve = build(s);
        SCOPED_TRACE(testing::Message() << "degree " << s.degree << (s.weights.empty() ? "" : " rational"));
        for (int k = 0; k < 12; ++k) {
            // Near a curve point, off to one side by up to three tolerances.
            const double t = curve->start() + unit(rng) * (curve->end() - curve->start());
            GeoPoint2D point;
            GeoPoint2D derivative;
            ASSERT_EQ(curve->evaluate(t, point, derivative), GeoStatus::Success);
            const double offset = (unit(rng) - 0.5) * 6.0 * tolerance;
            const double speed = std::max(derivative.module(), 1e-9);
            const GeoPoint2D normal(-derivative.y() / speed, derivative.x() / speed);
            const GeoPoint2D q = point + normal * offset;
            const double truth = denseDistance(*curve, q);
            if (truth < 0.5 * tolerance) {
                ++hits;
                EXPECT_TRUE(curve->hitTest(q, tolerance)) << "t = " << t << " distance " << truth;
            } else if (truth > 1.02 * tolerance) {
                ++misses;
                EXPECT_FALSE(curve->hitTest(q, tolerance)) << "t = " << t << " distance " << truth;
            }
        }
    }
    EXPECT_GT(hits, 20);
    EXPECT_GT(misses, 20);
}

TEST(NurbsNearestTest, AgreesWithDenseSampling)
{
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> unit(-7.0, 7.0);
    for (const Spline& s : sampleSplines()) {
        auto curve = build(s);
        SCOPED_TRACE(testing::Message() << "degree " << s.degree << (s.weights.empty() ? "" : " rational"));
        for (int k = 0; k < 4; ++k) {
            const GeoPoint2D q(unit(rng), unit(rng));
            const double truth = denseDistance(*curve, q);
            GeoPoint2D nearest;
            double t = 0.0;
            double distance = 0.0;
            ASSERT_EQ(curve->nearestPoint(q, nearest, t, distance, 1e-2, false), GeoStatus::Success);
            EXPECT_NEAR(distance, truth, 1e-7) << "q = " << q.toString();
            EXPECT_NEAR(nearest.distance(q), distance, 1e-12);
            EXPECT_LT(nearest.distance(at(*curve, t)), 1e-9);
            EXPECT_GE(t, curve->start());
            EXPECT_LE(t, curve->end());
        }
    }
}

TEST(NurbsNearestTest, StartPointCountsUnlessSkipped)
{
    // A straight cubic from (0, 0) to (3, 0); the point lies before its start.
    Spline s;
    s.degree = 3;
    s.knots = {0, 0, 0, 0};
    s.points = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    auto curve = build(s);
    GeoPoint2D nearest;
    double t = -1.0;
    double distance = 0.0;
    EXPECT_EQ(curve->nearestPoint(GeoPoint2D(-1, 0.5), nearest, t, distance, 1e-3, false), GeoStatus::Success);
    EXPECT_EQ(t, 0.0);
    EXPECT_NEAR(distance, std::hypot(1.0, 0.5), 1e-15);

    // Skipping the start, the end point is still compared: it is the nearest then
    // unless the walk found a nearer foot.
    EXPECT_EQ(curve->nearestPoint(GeoPoint2D(-1, 0.5), nearest, t, distance, 1e-3, true), GeoStatus::Success);
    EXPECT_GT(distance, std::hypot(1.0, 0.5) - 1e-12);
    EXPECT_LE(distance, std::hypot(4.0, 0.5) + 1e-12);
}

// ---------------------------------------------------------------- boxes

TEST(NurbsExtentsTest, PreciseBoxIsTheTightBoxAndRoughBoxHoldsTheNamedControlPoints)
{
    for (const Spline& s : sampleSplines()) {
        auto curve = build(s);
        SCOPED_TRACE(testing::Message() << "degree " << s.degree << (s.weights.empty() ? "" : " rational"));
        GeoRectangle precise;
        ASSERT_EQ(curve->updatePartExtents(true, false, precise, nullptr, nullptr, nullptr), GeoStatus::Success);
        expectBox(precise, tightBox(*curve, curve->start(), curve->end()), 1e-9);

        // Named in reverse order, and past the last control point.
        int first = curve->pointCount() + 3;
        int last = 1;
        GeoRectangle rough;
        ASSERT_EQ(curve->updatePartExtents(false, false, rough, &first, &last, nullptr), GeoStatus::Success);
        GeoRectangle expected;
        for (int i = 1; i < curve->pointCount(); ++i)
            expected.include(s.points[i]);
        expectBox(rough, expected, 1e-12);
    }
}

TEST(NurbsExtentsTest, DirectionalBoxReachesTheExtremesAlongTheDirection)
{
    for (const Spline& s : sampleSplines()) {
        auto curve = build(s);
        SCOPED_TRACE(testing::Message() << "degree " << s.degree << (s.weights.empty() ? "" : " rational")
                                        << (curve->period() != 0.0 ? " periodic" : ""));
        const GeoRectangle truth = tightBox(*curve, curve->start(), curve->end());
        GeoRectangle alongX;
        ASSERT_EQ(curve->updateDirectionExtents(GeoPoint2D(1, 0), alongX, nullptr), GeoStatus::Success);
        EXPECT_NEAR(alongX.left(), truth.left(), 1e-9);
        EXPECT_NEAR(alongX.right(), truth.right(), 1e-9);
        GeoRectangle alongY;
        ASSERT_EQ(curve->updateDirectionExtents(GeoPoint2D(0, 1), alongY, nullptr), GeoStatus::Success);
        EXPECT_NEAR(alongY.bottom(), truth.bottom(), 1e-9);
        EXPECT_NEAR(alongY.top(), truth.top(), 1e-9);
    }
}

TEST(NurbsExtentsTest, SampledBoxesStayInsideTheCurveAndRestoreTheDomain)
{
    for (const Spline& s : sampleSplines()) {
        auto curve = build(s);
        SCOPED_TRACE(testing::Message() << "degree " << s.degree << (s.weights.empty() ? "" : " rational"));
        const double a = curve->start() + 0.2 * (curve->end() - curve->start());
        const double b = curve->start() + 0.5 * (curve->end() - curve->start());
        const struct {
            double from;
            double to;
        } stretches[] = {{curve->start(), curve->end()}, {a, b}, {b, a}};
        for (const auto& stretch : stretches) {
            SCOPED_TRACE(testing::Message() << stretch.from << " .. " << stretch.to);
            GeoRectangle box(GeoPoint2D(100, 100)); // replaced, not grown
            ASSERT_EQ(curve->domainExtents(stretch.from, stretch.to, box, nullptr), GeoStatus::Success);
            const GeoRectangle truth =
                tightBox(*curve, std::min(stretch.from, stretch.to), std::max(stretch.from, stretch.to));
            EXPECT_TRUE(box.expanded(1e-12).contains(at(*curve, stretch.from)));
            EXPECT_TRUE(box.expanded(1e-12).contains(at(*curve, stretch.to)));
            // Sampled curve points only: the box lies inside the curve's own box.
            EXPECT_TRUE(box.contains(truth.expanded(1e-9))) << box.toString() << " in " << truth.toString();
        }
        EXPECT_EQ(curve->start(), s.knots[0]);
        EXPECT_EQ(curve->end(), s.knots[0] + s.interval);
        GeoRectangle whole;
        ASSERT_EQ(curve->updateExtents(true, false, whole, nullptr), GeoStatus::Success);
        EXPECT_TRUE(whole.contains(tightBox(*curve, curve->start(), curve->end()).expanded(1e-9)));
    }
}

TEST(NurbsExtentsTest, SpansAreApartWhenTheyShareControlPointsOrTheirBoxesDoNotMeet)
{
    // A cubic that runs right along a zigzag, then back left through the same band.
    Spline s;
    s.degree = 3;
    s.knots = {0, 0, 0, 0, 1, 2, 3, 4, 5, 6};
    s.interval = 7;
    s.points = {{0, 0}, {3, 1}, {6, 0}, {9, 1}, {12, 0}, {15, 1}, {13, 0.5}, {10, 0.5}, {7, 0.5}, {4, 0.5}};
    // Heavy weights on the way back: the stored points 6..9 lie at y = 2, off the band,
    // yet the curve comes back through it.
    Spline weighted = s;
    weighted.weights = {1, 1, 1, 1, 1, 1, 4, 4, 4, 4};
    auto plain = build(s);
    auto rational = build(weighted);
    const struct {
        const GeoNurbs* curve;
        int i;
        int j;
        bool apart;
    } cases[] = {
        {plain.get(), 4, 5, true},     // neighbours share control points
        {plain.get(), 3, 7, true},     // points 0..3 lie in x [0, 9], points 4..7 in [10, 15]
        {plain.get(), 3, 9, false},    // points 6..9 come back over [4, 13]
        {rational.get(), 3, 9, false}, // the boxes of the curve's own points still meet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.i << ", " << c.j << (c.curve->rational() ? " rational" : ""));
        EXPECT_EQ(c.curve->disjointSpans(c.i, c.j), c.apart);
    }
}
