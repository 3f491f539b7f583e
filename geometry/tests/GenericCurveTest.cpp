// The generic curve algorithms that every evaluating curve inherits: the adaptive chord
// walk, point inversion, nearest point, hit test and cubic knot placement, checked on
// analytic curves (circle arcs, a parabola, polynomials) against closed forms and
// brute-force dense sampling.
#include "geometry/Array.h"
#include "geometry/GeoCache.h"
#include "geometry/GeoCurve.h"
#include "geometry/GeoStatus.h"
#include "geometry/Knots.h"
#include "geometry/Segment2D.h"
#include "geometry/Trnsform.h"

#include "support/TestCurves.h"
#include "support/RecordingCache.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <utility>
#include <vector>

using namespace VynSystem;
using TestSupport::RecordingCache;

namespace {

const double kPi = std::acos(-1.0);

// A curve given by a closed form for each derivative order. A strict curve refuses
// parameters outside its domain, as curves that only exist there do.
class AnalyticCurve : public TestSupport::ClosedFormCurve {
public:
    using Form = std::function<GeoPoint2D(double t, int order)>;

    AnalyticCurve(Form form, double start, double end, double period = 0.0)
        : ClosedFormCurve(start, end, period), m_form(std::move(form))
    {
    }

    GeoCurve* clone() const override { return new AnalyticCurve(*this); }
    GeoPoint2D derivative(double t, int order) const override { return m_form(t, order); }
    long refusal(double t, int n) const override
    {
        if (strict && !(start() <= t && t <= end()))
            return GeoStatus::InvalidArgument;
        if (failFrom <= t && t <= failTo)
            return GeoStatus::NoTangent;
        if (n > 0 && derivativesFailFrom <= t)
            return GeoStatus::NotProvided;
        return GeoStatus::Success;
    }

    GeoPoint2D at(double t) const { return m_form(t, 0); }

    bool strict = false;
    // Point evaluation fails inside this band.
    double failFrom = DBL_MAX;
    double failTo = -DBL_MAX;
    // Derivatives fail from this parameter on.
    double derivativesFailFrom = DBL_MAX;

private:
    Form m_form;
};

// Circle of radius r about c, angle t in radians.
AnalyticCurve arc(GeoPoint2D c, double r, double start, double end, double period = 0.0)
{
    return AnalyticCurve(
        [c, r](double t, int order) {
            // The k-th derivative turns the radius vector by k quarter turns.
            const double angle = t + order * kPi / 2.0;
            const GeoPoint2D v(r * std::cos(angle), r * std::sin(angle));
            return order == 0 ? c + v : v;
        },
        start, end, period);
}

// (t, t²).
AnalyticCurve parabola(double start, double end)
{
    return AnalyticCurve(
        [](double t, int order) {
            switch (order) {
            case 0: return GeoPoint2D(t, t * t);
            case 1: return GeoPoint2D(1.0, 2.0 * t);
            case 2: return GeoPoint2D(0.0, 2.0);
            default: return GeoPoint2D(0.0, 0.0);
            }
        },
        start, end);
}

// (t⁴, 0): the cubic error estimate of a piece of length h is 0.09375 h⁴ anywhere.
AnalyticCurve quartic(double start, double end)
{
    return AnalyticCurve(
        [](double t, int order) {
            const double factor[] = {1, 4, 12, 24, 24};
            return order > 4 ? GeoPoint2D(0, 0) : GeoPoint2D(factor[order] * std::pow(t, 4 - order), 0.0);
        },
        start, end);
}

// Brute force: the smallest value of f over [a, b] from dense samples, refined by golden
// sections around the best sample.
double denseMinimum(double a, double b, const std::function<double(double)>& f, double* where = nullptr)
{
    constexpr int kSamples = 2000;
    const double h = (b - a) / kSamples;
    int best = 0;
    double bestValue = f(a);
    for (int i = 1; i <= kSamples; ++i) {
        const double v = f(a + i * h);
        if (v < bestValue) {
            bestValue = v;
            best = i;
        }
    }
    double lo = a + std::max(best - 1, 0) * h;
    double hi = a + std::min(best + 1, kSamples) * h;
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    for (int k = 0; k < 80; ++k) {
        const double m1 = hi - ratio * (hi - lo);
        const double m2 = lo + ratio * (hi - lo);
        if (f(m1) < f(m2))
            hi = m2;
        else
            lo = m1;
    }
    const double refined = (lo + hi) / 2.0;
    if (f(refined) < bestValue) {
        bestValue = f(refined);
        best = -1;
    }
    if (where)
        *where = best < 0 ? refined : a + best * h;
    return bestValue;
}

double denseDistance(const AnalyticCurve& curve, const GeoPoint2D& q, double a, double b, double* where = nullptr)
{
    return denseMinimum(a, b, [&](double s) { return curve.at(s).distance(q); }, where);
}

double denseDistance(const AnalyticCurve& curve, const GeoPoint2D& q, double* where = nullptr)
{
    return denseDistance(curve, q, curve.start(), curve.end(), where);
}

struct NamedCurve {
    const char* name;
    AnalyticCurve curve;
};

std::vector<NamedCurve> walkCurves()
{
    std::vector<NamedCurve> curves = {
        {"three-quarter arc", arc(GeoPoint2D(1, -2), 3.0, -0.5, 1.5 * kPi - 0.5)},
        {"small arc", arc(GeoPoint2D(0, 0), 0.2, 0.0, 2.0)},
        {"parabola", parabola(-1.5, 2.0)},
        // (t, |t - 0.3|): a corner.
        {"corner", AnalyticCurve(
                       [](double t, int order) {
                           const double side = t < 0.3 ? -1.0 : 1.0;
                           return order == 0 ? GeoPoint2D(t, std::fabs(t - 0.3))
                                             : order == 1 ? GeoPoint2D(1.0, side) : GeoPoint2D(0.0, 0.0);
                       },
                       -1.0, 1.0)},
    };
    for (NamedCurve& c : curves)
        c.curve.strict = true;
    return curves;
}

} // namespace

// ---- chord walk ----------------------------------------------------------------

TEST(ChordWalk, ChordMidpointsStayWithinToleranceAndBothEndsAreHandedOut)
{
    for (const NamedCurve& c : walkCurves()) {
        for (double tolerance : {0.1, 0.01, 1e-4}) {
            SCOPED_TRACE(testing::Message() << c.name << " tolerance " << tolerance);
            const AnalyticCurve& curve = c.curve;
            RecordingCache cache;
            ASSERT_EQ(curve.linearize(tolerance, nullptr, cache), GeoStatus::Success);
            const auto& v = cache.vertices;
            ASSERT_GE(v.size(), 2u);
            EXPECT_EQ(v.front().second, curve.start());
            EXPECT_EQ(v.back().second, curve.end());
            for (size_t i = 0; i < v.size(); ++i) {
                // Each vertex is the curve point of its own parameter.
                EXPECT_LT(v[i].first.distance(curve.at(v[i].second)), 1e-14) << i;
                if (i == 0)
                    continue;
                ASSERT_GT(v[i].second, v[i - 1].second) << i;
                const GeoPoint2D middle = (v[i - 1].first + v[i].first) / 2.0;
                const double gap = denseDistance(curve, middle, v[i - 1].second, v[i].second);
                EXPECT_LE(gap, tolerance) << "chord " << i;
            }
        }
    }
}

TEST(ChordWalk, GapIsCrossedAndTheWalkStillEnds)
{
    // (t, 0) before 0.3 and (t, 1) from there on, as a chain of pieces with a gap.
    AnalyticCurve step(
        [](double t, int order) {
            return order == 0 ? GeoPoint2D(t, t < 0.3 ? 0.0 : 1.0) : GeoPoint2D(order == 1 ? 1.0 : 0.0, 0.0);
        },
        0.0, 1.0);
    RecordingCache cache;
    ASSERT_EQ(step.linearize(1e-3, nullptr, cache), GeoStatus::Success);
    ASSERT_GE(cache.vertices.size(), 3u);
    EXPECT_EQ(cache.vertices.front().first, GeoPoint2D(0, 0));
    EXPECT_EQ(cache.vertices.back().first, GeoPoint2D(1, 1));
    EXPECT_EQ(cache.vertices.back().second, 1.0);
    for (size_t i = 1; i < cache.vertices.size(); ++i)
        EXPECT_GT(cache.vertices[i].second, cache.vertices[i - 1].second) << i;
}

TEST(ChordWalk, ArcNeedsFewChordsBeyondTheFewestPossible)
{
    // A chord of a circle of radius r over the angle θ strays r (1 - cos(θ/2)) from it: at
    // least angle / (2 acos(1 - tol / r)) chords are needed. The walk takes chords whose
    // deviation lies above a quarter of the (squared) tolerance, so it needs a few times
    // that at most; a walk that crawled would hand out far more.
    const struct {
        double radius, angle, tolerance;
    } cases[] = {{1.0, 2 * kPi, 1e-2}, {1.0, 2 * kPi, 1e-4}, {50.0, 1.0, 1e-3}, {0.01, 3.0, 1e-4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " tolerance " << c.tolerance);
        const AnalyticCurve curve = arc(GeoPoint2D(0, 0), c.radius, 0.0, c.angle);
        RecordingCache cache;
        ASSERT_EQ(curve.linearize(c.tolerance, nullptr, cache), GeoStatus::Success);
        const double fewest = std::ceil(c.angle / (2.0 * std::acos(1.0 - c.tolerance / c.radius)));
        const double chords = cache.vertices.size() - 1.0;
        EXPECT_GE(chords, fewest);
        EXPECT_LE(chords, 4.0 * fewest + 2.0);
    }
}

TEST(ChordWalk, EmptyRangeHandsOutNothing)
{
    const AnalyticCurve curve = parabola(0.0, 1.0);
    const struct {
        double from, to;
    } ranges[] = {{0.5, 0.5}, {0.5, 0.5 + 0.9e-6}, {0.7, 0.2}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.to);
        RecordingCache cache;
        EXPECT_EQ(curve.linearizePart(r.from, r.to, 0.01, nullptr, cache), GeoStatus::Success);
        EXPECT_TRUE(cache.vertices.empty());
    }
    RecordingCache cache;
    EXPECT_EQ(curve.linearizePart(0.5, 0.5 + 2e-6, 0.01, nullptr, cache), GeoStatus::Success);
    EXPECT_EQ(cache.vertices.size(), 2u);
}

TEST(ChordWalk, UnboundedRangeIsRefused)
{
    const AnalyticCurve curve = parabola(-DBL_MAX, DBL_MAX);
    RecordingCache cache;
    EXPECT_EQ(curve.linearize(0.01, nullptr, cache), GeoStatus::InvalidArgument);
    EXPECT_TRUE(cache.vertices.empty());
}

TEST(ChordWalk, StraightSegmentIsTwoVerticesAtAnyTolerance)
{
    const GeoSegment2D segment(GeoPoint2D(1, 2), GeoPoint2D(4, -2));
    for (double tolerance : {10.0, 1e-3, 1e-12}) {
        SCOPED_TRACE(tolerance);
        RecordingCache cache;
        ASSERT_EQ(segment.linearize(tolerance, nullptr, cache), GeoStatus::Success);
        ASSERT_EQ(cache.vertices.size(), 2u);
        EXPECT_EQ(cache.vertices[0].first, GeoPoint2D(1, 2));
        EXPECT_EQ(cache.vertices[0].second, 0.0);
        EXPECT_EQ(cache.vertices[1].first, GeoPoint2D(4, -2));
        EXPECT_EQ(cache.vertices[1].second, 1.0);
    }
    // A cache that holds the start already gets the end only.
    RecordingCache started(true);
    ASSERT_EQ(segment.linearize(1e-3, nullptr, started), GeoStatus::Success);
    ASSERT_EQ(started.vertices.size(), 1u);
    EXPECT_EQ(started.vertices[0].second, 1.0);
}

TEST(ChordWalk, CacheAnswerEndsTheWalk)
{
    const AnalyticCurve curve = arc(GeoPoint2D(0, 0), 1.0, 0.0, kPi);
    const struct {
        int answerAt;
        long answer;
    } cases[] = {{1, 1}, {2, 1}, {3, GeoStatus::NoFurtherResult}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answerAt);
        RecordingCache cache;
        cache.answerAt = c.answerAt;
        cache.answer = c.answer;
        EXPECT_EQ(curve.linearize(1e-3, nullptr, cache), c.answer);
        EXPECT_EQ(cache.vertices.size(), static_cast<size_t>(c.answerAt));
    }
}

TEST(ChordWalk, RepeatsItselfWhateverRandomNumbersWereDrawnBetween)
{
    const AnalyticCurve curve = parabola(-1.0, 3.0);
    RecordingCache first;
    ASSERT_EQ(curve.linearize(1e-3, nullptr, first), GeoStatus::Success);
    geoSeedRandom(12345);
    for (int i = 0; i < 37; ++i)
        geoRandom();
    RecordingCache second;
    ASSERT_EQ(curve.linearize(1e-3, nullptr, second), GeoStatus::Success);
    ASSERT_EQ(first.vertices.size(), second.vertices.size());
    for (size_t i = 0; i < first.vertices.size(); ++i) {
        EXPECT_EQ(first.vertices[i].first, second.vertices[i].first) << i;
        EXPECT_EQ(first.vertices[i].second, second.vertices[i].second) << i;
    }
}

TEST(ChordWalk, AffineMapsEveryVertex)
{
    const AnalyticCurve curve = arc(GeoPoint2D(2, 1), 1.5, 0.0, 2.0);
    // (x, y) -> (2x - y + 3, x + 0.5y - 1).
    GeoAffine affine(2.0, -1.0, 1.0, 0.5, 3.0, -1.0);
    RecordingCache plain;
    RecordingCache mapped;
    ASSERT_EQ(curve.linearize(1e-3, nullptr, plain), GeoStatus::Success);
    ASSERT_EQ(curve.linearize(1e-3, &affine, mapped), GeoStatus::Success);
    ASSERT_EQ(plain.vertices.size(), mapped.vertices.size());
    for (size_t i = 0; i < plain.vertices.size(); ++i) {
        const GeoPoint2D& p = plain.vertices[i].first;
        EXPECT_EQ(mapped.vertices[i].second, plain.vertices[i].second);
        EXPECT_NEAR(mapped.vertices[i].first.x(), 2 * p.x() - p.y() + 3, 1e-14) << i;
        EXPECT_NEAR(mapped.vertices[i].first.y(), p.x() + 0.5 * p.y() - 1, 1e-14) << i;
    }
}

TEST(ChordWalk, SubRangeStartsAndEndsOnItsOwnEnds)
{
    AnalyticCurve curve = arc(GeoPoint2D(0, 0), 2.0, 0.0, 2 * kPi);
    curve.strict = true;
    RecordingCache cache;
    ASSERT_EQ(curve.linearizePart(1.0, 2.5, 1e-3, nullptr, cache), GeoStatus::Success);
    ASSERT_GE(cache.vertices.size(), 2u);
    EXPECT_EQ(cache.vertices.front().second, 1.0);
    EXPECT_EQ(cache.vertices.back().second, 2.5);
    for (const auto& v : cache.vertices) {
        EXPECT_GE(v.second, 1.0);
        EXPECT_LE(v.second, 2.5);
    }
}

TEST(ChordWalk, VertexCapStillEndsOnTheEndPoint)
{
    // A unit circle at tolerance 1e-9 needs some 70000 chords: the walk stops at 4096
    // vertices, the last of them the end of the curve.
    AnalyticCurve curve = arc(GeoPoint2D(0, 0), 1.0, 0.0, 2 * kPi);
    curve.strict = true;
    RecordingCache cache;
    ASSERT_EQ(curve.linearize(1e-9, nullptr, cache), GeoStatus::Success);
    ASSERT_EQ(cache.vertices.size(), 4096u);
    EXPECT_EQ(cache.vertices.back().second, 2 * kPi);
    EXPECT_LT(cache.vertices.back().first.distance(GeoPoint2D(1, 0)), 1e-15);
    // Before the cap the chords kept to the tolerance.
    for (size_t i = 1; i + 1 < cache.vertices.size(); i += 97) {
        const double angle = cache.vertices[i].second - cache.vertices[i - 1].second;
        EXPECT_LE(1.0 - std::cos(angle / 2.0), 1e-9) << i;
    }
}

TEST(ChordWalk, EvaluationFailureEndsTheWalkWithItsStatus)
{
    AnalyticCurve curve = parabola(0.0, 1.0);
    curve.failFrom = 0.6;
    curve.failTo = 0.7;
    RecordingCache cache;
    EXPECT_EQ(curve.linearize(1e-3, nullptr, cache), GeoStatus::NoTangent);
    ASSERT_FALSE(cache.vertices.empty());
    EXPECT_LT(cache.vertices.back().second, 0.6);

    curve.failFrom = 0.0;
    curve.failTo = 0.0;
    RecordingCache none;
    EXPECT_EQ(curve.linearize(1e-3, nullptr, none), GeoStatus::NoTangent);
    EXPECT_TRUE(none.vertices.empty());
}

// ---- point inversion -------------------------------------------------------------

TEST(CurvePullBack, GlobalInversionFindsTheNearestPointOfDenseSampling)
{
    std::mt19937 rng(21);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const struct {
        const char* name;
        AnalyticCurve curve;
        GeoPoint2D low, high; // box of test points
    } cases[] = {
        {"arc", arc(GeoPoint2D(1, 1), 2.0, 0.3, 4.5), GeoPoint2D(-3, -3), GeoPoint2D(5, 5)},
        {"parabola", parabola(-1.5, 2.0), GeoPoint2D(-3, -1), GeoPoint2D(3, 5)},
    };
    for (const auto& c : cases) {
        for (int k = 0; k < 40; ++k) {
            const GeoPoint2D q(c.low.x() + unit(rng) * (c.high.x() - c.low.x()),
                               c.low.y() + unit(rng) * (c.high.y() - c.low.y()));
            SCOPED_TRACE(testing::Message() << c.name << " q = " << q.toString());
            const double truth = denseDistance(c.curve, q);
            GeoPoint2D foot;
            double t = 0.0;
            double distance = 0.0;
            ASSERT_EQ(c.curve.pullBack(q, foot, t, distance, 1e-9, DBL_MAX), GeoStatus::Success);
            EXPECT_NEAR(distance, truth, 1e-7);
            EXPECT_NEAR(foot.distance(q), distance, 1e-12);
            EXPECT_LT(foot.distance(c.curve.at(t)), 1e-9);
            EXPECT_GE(t, c.curve.start());
            EXPECT_LE(t, c.curve.end());
        }
    }
}

TEST(CurvePullBack, ExcludedParameterIsNeverTheFoot)
{
    // Beyond the end of the arc the end point is nearest; excluding it leaves an inner foot.
    const AnalyticCurve curve = arc(GeoPoint2D(0, 0), 1.0, 0.0, kPi / 2);
    const GeoPoint2D q(-1.0, 2.0);
    GeoPoint2D foot;
    double t = 0.0;
    double distance = 0.0;
    ASSERT_EQ(curve.pullBack(q, foot, t, distance, 1e-9, DBL_MAX), GeoStatus::Success);
    EXPECT_EQ(t, kPi / 2);
    ASSERT_EQ(curve.pullBack(q, foot, t, distance, 1e-9, kPi / 2), GeoStatus::Success);
    EXPECT_GT(std::fabs(t - kPi / 2), 1e-6);
    EXPECT_GT(distance, std::sqrt(2.0));
}

TEST(CurvePullBack, SearchStopsAtTheFirstCandidateWithinTolerance)
{
    // The start comes first among the candidates: with a tolerance wider than its
    // distance it is taken although the end lies nearer.
    const AnalyticCurve curve = parabola(0.0, 1.0);
    const GeoPoint2D q(0.9, 0.9);
    GeoPoint2D foot;
    double t = -1.0;
    double distance = 0.0;
    ASSERT_EQ(curve.pullBack(q, foot, t, distance, 2.0, DBL_MAX), GeoStatus::Success);
    EXPECT_EQ(t, 0.0);
    EXPECT_NEAR(distance, std::hypot(0.9, 0.9), 1e-15);
    ASSERT_EQ(curve.pullBack(q, foot, t, distance, 1e-9, DBL_MAX), GeoStatus::Success);
    EXPECT_NEAR(distance, denseDistance(curve, q), 1e-9);
}

TEST(CurvePullBack, EndIsACandidateWhenTheBreaksLeaveItOut)
{
    // Breaks of the start only, as a clamped spline reports them. From (-0.2, 1.3) the
    // end (0, 1) of the quarter arc is nearest, sqrt(0.04 + 0.09) away; every seed's foot
    // lies beyond it.
    class StartOnlyBreaks : public AnalyticCurve {
    public:
        StartOnlyBreaks() : AnalyticCurve(arc(GeoPoint2D(0, 0), 1.0, 0.0, kPi / 2)) {}
        long breaks(int, GeoRealArray*& array) const override
        {
            array = new GeoRealArray;
            return array->add(start());
        }
    } curve;
    GeoPoint2D foot;
    double t = 0.0;
    double distance = 0.0;
    ASSERT_EQ(curve.pullBack(GeoPoint2D(-0.2, 1.3), foot, t, distance, 1e-9, DBL_MAX), GeoStatus::Success);
    EXPECT_EQ(t, kPi / 2);
    EXPECT_NEAR(distance, std::sqrt(0.13), 1e-15);
}

TEST(CurvePullBack, NoCandidateIsReportedAsNoResult)
{
    // Every seed on the periodic circle runs to the foot at π, which is excluded.
    AnalyticCurve circle = arc(GeoPoint2D(0, 0), 1.0, 0.0, 2 * kPi, 2 * kPi);
    GeoPoint2D foot(7, 7);
    double t = 7.0;
    double distance = 0.0;
    EXPECT_EQ(circle.pullBack(GeoPoint2D(-5, 0), foot, t, distance, 1e-9, kPi), GeoStatus::NoFurtherResult);
    EXPECT_EQ(foot, GeoPoint2D(7, 7));
    EXPECT_EQ(t, 7.0);
    EXPECT_EQ(distance, DBL_MAX);
}

TEST(CurvePullBack, FootFoundStandsWhenALaterSeedFails)
{
    // The last seed, the end, cannot take derivatives; the foot found before stands.
    AnalyticCurve curve = arc(GeoPoint2D(0, 0), 1.0, 0.0, 2.0);
    curve.derivativesFailFrom = 1.9;
    GeoPoint2D foot;
    double t = 0.0;
    double distance = 0.0;
    ASSERT_EQ(curve.pullBack(GeoPoint2D(2 * std::cos(0.5), 2 * std::sin(0.5)), foot, t, distance, 1e-9, DBL_MAX),
              GeoStatus::Success);
    EXPECT_NEAR(t, 0.5, 1e-9);
    EXPECT_NEAR(distance, 1.0, 1e-12);

    // Without any foot the failure of the seeds is what is reported.
    AnalyticCurve circle = arc(GeoPoint2D(0, 0), 1.0, 0.0, 2 * kPi, 2 * kPi);
    circle.derivativesFailFrom = -1.0;
    EXPECT_EQ(circle.pullBack(GeoPoint2D(2, 0), foot, t, distance, 1e-9, DBL_MAX), GeoStatus::NotProvided);
}

TEST(CurvePullBack, FromAStartParameterReachesTheLocalFootAndReportsItsSquare)
{
    // From (0, 2) the parabola's squared distance t² + (t² - 2)² is least at t = ±√1.5,
    // where it is 1.5 + 0.25 = 1.75.
    const AnalyticCurve curve = parabola(-2.0, 2.0);
    const struct {
        double t0, foot;
    } cases[] = {{1.0, std::sqrt(1.5)}, {1.9, std::sqrt(1.5)}, {-0.8, -std::sqrt(1.5)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t0);
        GeoPoint2D foot;
        double t = 0.0;
        double squared = 0.0;
        ASSERT_EQ(curve.pullBack(GeoPoint2D(0, 2), c.t0, foot, t, squared), GeoStatus::Success);
        EXPECT_NEAR(t, c.foot, 1e-9);
        EXPECT_NEAR(squared, 1.75, 1e-12);
        EXPECT_LT(foot.distance(curve.at(t)), 1e-9);
    }
}

// ---- nearest point and hit test ------------------------------------------------------

TEST(CurveNearest, NearestPointAgreesWithDenseSamplingIncludingTheEnds)
{
    const AnalyticCurve curve = arc(GeoPoint2D(0, 0), 1.0, 0.2, 2.5);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> coordinate(-3.0, 3.0);
    for (int k = 0; k < 40; ++k) {
        const GeoPoint2D q(coordinate(rng), coordinate(rng));
        SCOPED_TRACE(q.toString());
        double where = 0.0;
        const double truth = denseDistance(curve, q, &where);
        GeoPoint2D nearest;
        double t = 0.0;
        double distance = 0.0;
        ASSERT_EQ(curve.nearestPoint(q, nearest, t, distance, false), GeoStatus::Success);
        EXPECT_NEAR(distance, truth, 1e-7);
        EXPECT_NEAR(t, where, 1e-4);
        EXPECT_NEAR(nearest.distance(q), distance, 1e-12);
    }
}

TEST(CurveNearest, HitTestAtJustInsideAndJustOutsideItsTolerance)
{
    // (1.5, 0) lies 0.5 from the unit arc, its foot at t = 0 inside the arc.
    const AnalyticCurve curve = arc(GeoPoint2D(0, 0), 1.0, -1.0, 2.0);
    const struct {
        GeoPoint2D point;
        double tolerance;
        bool hit;
    } cases[] = {
        {GeoPoint2D(1.5, 0), 0.5, true},
        {GeoPoint2D(1.5, 0), 0.5 * (1 + 1e-9), true},
        {GeoPoint2D(1.5, 0), 0.5 * (1 - 1e-9), false},
        {GeoPoint2D(0.5, 0), 0.5 * (1 + 1e-9), true}, // inside the circle
        {GeoPoint2D(0.5, 0), 0.5 * (1 - 1e-9), false},
        {GeoPoint2D(std::cos(1.0), std::sin(1.0)), 1e-6, true}, // a curve point
        {GeoPoint2D(2 * std::cos(1.0), 2 * std::sin(1.0)), 0.5, false}, // 1.0 away
        // Beyond the end at t = 2, off the circle's continuation: the end decides.
        {GeoPoint2D(std::cos(2.0), std::sin(2.0)) + GeoPoint2D(-0.3, -0.4), 0.5 * (1 + 1e-9), true},
        {GeoPoint2D(std::cos(2.0), std::sin(2.0)) + GeoPoint2D(-0.3, -0.4), 0.45, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.toString() << " tolerance " << c.tolerance);
        EXPECT_EQ(curve.hitTest(c.point, c.tolerance), c.hit);
    }
}

TEST(CurveNearest, HitTestAgreesWithDenseSampling)
{
    const AnalyticCurve curve = parabola(-1.0, 1.5);
    const double tolerance = 0.1;
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int hits = 0;
    int misses = 0;
    for (int k = 0; k < 200; ++k) {
        const GeoPoint2D q(-1.3 + 3.1 * unit(rng), -0.3 + 2.8 * unit(rng));
        const double truth = denseDistance(curve, q);
        if (std::fabs(truth - tolerance) < 1e-6)
            continue;
        const bool expected = truth < tolerance;
        (expected ? hits : misses)++;
        EXPECT_EQ(curve.hitTest(q, tolerance), expected) << q.toString() << " at " << truth;
    }
    EXPECT_GT(hits, 5);
    EXPECT_GT(misses, 5);
}

// ---- cubic knots -------------------------------------------------------------------

TEST(CurveCubicKnots, RefusesZeroToleranceAndEmptyDomains)
{
    const struct {
        double start, end, tolerance;
        long status;
    } cases[] = {
        {0, 1, 0.0, GeoStatus::Degenerate},
        {0, 1, 1e-9, GeoStatus::Degenerate},
        {0, 1, -0.5, GeoStatus::Degenerate},
        {0, 1, std::nan(""), GeoStatus::Degenerate},
        {1, 1 + 1e-10, 0.1, GeoStatus::Degenerate},
        {2, 1, 0.1, GeoStatus::Degenerate},
        {-DBL_MAX, DBL_MAX, 0.1, GeoStatus::InvalidArgument},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.start << ", " << c.end << "] " << c.tolerance);
        AnalyticCurve curve = parabola(c.start, c.end);
        GeoKnots* knots = reinterpret_cast<GeoKnots*>(&curve);
        EXPECT_EQ(curve.cubicKnots(c.tolerance, knots), c.status);
        EXPECT_EQ(knots, nullptr);
    }
}

TEST(CurveCubicKnots, CubicIsOnePieceAndQuarticPiecesKeepToTheTolerance)
{
    // A cubic is followed exactly by one piece.
    AnalyticCurve cubic(
        [](double t, int order) {
            const double x[] = {t * t * t - t, 3 * t * t - 1, 6 * t, 6};
            return GeoPoint2D(order > 3 ? 0.0 : x[order], order == 0 ? 2 * t : order == 1 ? 2.0 : 0.0);
        },
        -1.0, 3.0);
    GeoKnots* raw = nullptr;
    ASSERT_EQ(cubic.cubicKnots(1e-6, raw), GeoStatus::Success);
    std::unique_ptr<GeoKnots> knots(raw);
    ASSERT_EQ(knots->size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((*knots)[i], -1.0);
    double a = 0.0;
    double b = 0.0;
    knots->getDomainInterval(a, b);
    EXPECT_EQ(a, -1.0);
    EXPECT_EQ(b, 3.0);
    EXPECT_EQ(knots->degree(), 3);

    // (t⁴, 0): the estimate of a piece of length h is 0.09375 h⁴, so at tolerance
    // 0.09375 · 2.5⁴ no piece may be longer than 2.5, and [0, 10] needs four at least.
    AnalyticCurve curve = quartic(0.0, 10.0);
    const double longest = 2.5;
    ASSERT_EQ(curve.cubicKnots(0.09375 * std::pow(longest, 4), raw), GeoStatus::Success);
    knots.reset(raw);
    ASSERT_GE(knots->size(), 4 + 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((*knots)[i], 0.0);
    knots->getDomainInterval(a, b);
    EXPECT_EQ(b, 10.0);
    for (int i = 4; i <= knots->size(); ++i) {
        const double to = i < knots->size() ? (*knots)[i] : b;
        const double piece = to - (*knots)[i - 1];
        EXPECT_GT(piece, 0.0) << i;
        EXPECT_LE(piece, longest * (1 + 1e-12)) << i;
    }
}

TEST(CurveCubicKnots, StartMultiplicityIsTwoOnlyWhenBothDerivativesMatchAtTheEnds)
{
    // A whole circle closes with equal first and second derivatives; a half circle does
    // not; (t³ - 3t, cos πt) on [-2, 2] has equal first derivatives (9, 0) but unequal
    // second ones (∓12, -π²).
    const struct {
        const char* name;
        AnalyticCurve curve;
        int multiplicity;
    } cases[] = {
        {"full circle", arc(GeoPoint2D(0, 0), 1.0, 0.0, 2 * kPi), 2},
        {"half circle", arc(GeoPoint2D(0, 0), 1.0, 0.0, kPi), 4},
        {"odd cubic",
         AnalyticCurve(
             [](double t, int order) {
                 const double x[] = {t * t * t - 3 * t, 3 * t * t - 3, 6 * t, 6};
                 const double y = std::pow(kPi, order) * std::cos(kPi * t + order * kPi / 2);
                 return GeoPoint2D(order > 3 ? 0.0 : x[order], y);
             },
             -2.0, 2.0),
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeoKnots* raw = nullptr;
        ASSERT_EQ(const_cast<AnalyticCurve&>(c.curve).cubicKnots(1e-3, raw), GeoStatus::Success);
        std::unique_ptr<GeoKnots> knots(raw);
        ASSERT_GT(knots->size(), c.multiplicity);
        for (int i = 0; i < c.multiplicity; ++i)
            EXPECT_EQ((*knots)[i], c.curve.start()) << i;
        // The inner knots rise strictly inside the domain.
        for (int i = c.multiplicity; i < knots->size(); ++i) {
            EXPECT_GT((*knots)[i], (*knots)[i - 1]) << i;
            EXPECT_LT((*knots)[i], c.curve.end()) << i;
        }
    }
}

TEST(CurveCubicKnots, EvaluationFailureIsReturnedWithoutKnots)
{
    AnalyticCurve curve = parabola(0.0, 1.0);
    curve.failFrom = 0.0;
    curve.failTo = 0.0;
    GeoKnots* knots = reinterpret_cast<GeoKnots*>(&curve);
    EXPECT_EQ(curve.cubicKnots(1e-3, knots), GeoStatus::NoTangent);
    EXPECT_EQ(knots, nullptr);
}
