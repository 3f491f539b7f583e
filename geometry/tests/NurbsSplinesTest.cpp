// Tests of the splines through point lists: the open spline with its thinning, chord
// lengths and end conditions, the closed spline against a solve by Eigen over an
// independent basis, and the curve of a given degree handed back as plain vectors.
#include "geometry/NurbsSplines.h"

#include "core/VynErrors.h"
#include "geometry/GeoStatus.h"
#include "geometry/Knots.h"
#include "geometry/Nurbs.h"
#include "geometry/PtArray.h"

#include "support/NurbsBuilders.h"
#include "support/PointLists.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

// A wavy open line with a sideways jitter, or a squashed wavy loop.
const Wave kWave = {0.8, 0.3, 0.05, 0.5, 0.7};

std::vector<GeoPoint2D> derivatives(const GeoNurbs& curve, double t)
{
    std::vector<GeoPoint2D> d(3);
    EXPECT_EQ(curve.evaluate(t, 2, d.data()), GeoStatus::Success);
    return d;
}

// ---------------------------------------------------------------- open spline

TEST(NurbsSplinesTest, FittingSplinePassesEachKeptPointAtItsKnot)
{
    std::vector<GeoPoint2D> crowded = wavyPoints(14, false, kWave);
    // A repeated point, one within the tolerance of its predecessor, one just beyond it.
    crowded.insert(crowded.begin() + 4, crowded[3]);
    crowded.insert(crowded.begin() + 8, crowded[7] + GeoPoint2D(0.03, 0.03));
    crowded.insert(crowded.begin() + 11, crowded[10] + GeoPoint2D(0.05, 0.0));
    const GeoPoint2D none(0.0, 0.0);
    const struct {
        const char* name;
        std::vector<GeoPoint2D> points;
        double tolerance;
        GeoPoint2D startTangent;
        GeoPoint2D endTangent;
        std::vector<int> dropped;
    } cases[] = {
        {"three points", wavyPoints(3, false, kWave), 1e-9, none, none, {}},
        {"natural ends", wavyPoints(12, false, kWave), 1e-9, none, none, {}},
        {"both tangents", wavyPoints(12, false, kWave), 1e-9, GeoPoint2D(0.0, 2.0), GeoPoint2D(1.0, -1.0), {}},
        {"start tangent", wavyPoints(7, false, kWave), 0.0, GeoPoint2D(-1.0, 0.5), none, {}},
        {"end tangent", wavyPoints(7, false, kWave), 0.0, none, GeoPoint2D(3.0, 0.0), {}},
        {"thinned", crowded, 0.045, none, none, {4, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GeoPoint2D> kept;
        for (int i = 0; i < static_cast<int>(c.points.size()); ++i) {
            if (std::find(c.dropped.begin(), c.dropped.end(), i) == c.dropped.end())
                kept.push_back(c.points[i]);
        }
        const std::vector<double> s = chordLengths(kept);
        const int m = static_cast<int>(kept.size());

        std::vector<GeoPoint2D> points = c.points;
        GeoPoint2D startTangent = c.startTangent;
        GeoPoint2D endTangent = c.endTangent;
        GeoNurbs* raw = nullptr;
        const long status = fittingSpline(static_cast<int>(points.size()), points.data(), c.tolerance, startTangent,
                                          endTangent, false, raw);
        std::unique_ptr<GeoNurbs> curve(raw);
        ASSERT_EQ(status, GeoStatus::Success);
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->degree(), 3);
        EXPECT_EQ(curve->pointCount(), m + 2);
        EXPECT_EQ(curve->period(), 0.0);
        EXPECT_DOUBLE_EQ(curve->start(), 0.0);
        EXPECT_NEAR(curve->end(), s.back(), 1e-12);
        for (int i = 0; i < m; ++i) {
            GeoPoint2D p;
            ASSERT_EQ(curve->evaluate(s[i], p), GeoStatus::Success);
            EXPECT_LT(p.distance(kept[i]), 1e-9) << "kept point " << i;
        }

        // A given tangent is C' at its end; without one the curve is straight there.
        const std::vector<GeoPoint2D> atStart = derivatives(*curve, 0.0);
        const std::vector<GeoPoint2D> atEnd = derivatives(*curve, curve->end());
        if (c.startTangent.module() > 0.0) {
            EXPECT_LT(atStart[1].distance(c.startTangent), 1e-12 * c.startTangent.module());
        } else {
            EXPECT_LT(atStart[2].module(), 1e-9);
        }
        if (c.endTangent.module() > 0.0) {
            EXPECT_LT(atEnd[1].distance(c.endTangent), 1e-12 * c.endTangent.module());
        } else {
            EXPECT_LT(atEnd[2].module(), 1e-9);
        }
    }
}

TEST(NurbsSplinesTest, TwoPointsGiveTheEvenlySpacedStraightCubic)
{
    const struct {
        const char* name;
        std::vector<GeoPoint2D> points;
    } cases[] = {
        {"two points", {GeoPoint2D(0, 0), GeoPoint2D(3, 0)}},
        // The middle point lies within 1e-9 of the first, even with a zero tolerance.
        {"near point dropped", {GeoPoint2D(0, 0), GeoPoint2D(1e-10, 0), GeoPoint2D(3, 0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GeoPoint2D> points = c.points;
        GeoPoint2D startTangent;
        GeoPoint2D endTangent;
        GeoNurbs* raw = nullptr;
        ASSERT_EQ(fittingSpline(static_cast<int>(points.size()), points.data(), 0.0, startTangent, endTangent,
                                false, raw),
                  GeoStatus::Success);
        std::unique_ptr<GeoNurbs> curve(raw);
        ASSERT_EQ(curve->pointCount(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(curve->controlPoint(i).x(), i, 1e-12);
            EXPECT_NEAR(curve->controlPoint(i).y(), 0.0, 1e-12);
        }
        EXPECT_DOUBLE_EQ(curve->start(), 0.0);
        EXPECT_DOUBLE_EQ(curve->end(), 3.0);
    }
}

TEST(NurbsSplinesTest, ClosedFittingSplineTakesTheSeamBisectorAsBothTangents)
{
    std::vector<GeoPoint2D> square{GeoPoint2D(0, 0), GeoPoint2D(1, 0), GeoPoint2D(1, 1), GeoPoint2D(0, 1),
                                   GeoPoint2D(0, 0)};
    GeoPoint2D startTangent;
    GeoPoint2D endTangent(5.0, 5.0);
    GeoNurbs* raw = nullptr;
    ASSERT_EQ(fittingSpline(5, square.data(), 1e-9, startTangent, endTangent, true, raw), GeoStatus::Success);
    std::unique_ptr<GeoNurbs> curve(raw);
    // d1 = (1, 0) out of the seam, d2 = (0, -1) into it: T = (1, -1) / sqrt 2.
    const double h = std::sqrt(0.5);
    EXPECT_NEAR(startTangent.x(), h, 1e-15);
    EXPECT_NEAR(startTangent.y(), -h, 1e-15);
    EXPECT_EQ(endTangent.x(), startTangent.x());
    EXPECT_EQ(endTangent.y(), startTangent.y());
    for (double t : {0.0, 4.0}) {
        const std::vector<GeoPoint2D> d = derivatives(*curve, t);
        EXPECT_LT(d[1].distance(startTangent), 1e-12) << "t = " << t;
    }
}

TEST(NurbsSplinesTest, ClosedFittingSplineTurningBackAtTheSeamKeepsNaturalEnds)
{
    // Out of the seam and into it along the same line: the bisector vanishes.
    std::vector<GeoPoint2D> hairpin{GeoPoint2D(0, 0), GeoPoint2D(2, 0), GeoPoint2D(3, 1), GeoPoint2D(1, 0),
                                    GeoPoint2D(0, 0)};
    GeoPoint2D startTangent;
    GeoPoint2D endTangent;
    GeoNurbs* raw = nullptr;
    ASSERT_EQ(fittingSpline(5, hairpin.data(), 1e-9, startTangent, endTangent, true, raw), GeoStatus::Success);
    std::unique_ptr<GeoNurbs> curve(raw);
    EXPECT_EQ(startTangent.module(), 0.0);
    EXPECT_EQ(endTangent.module(), 0.0);
    EXPECT_LT(derivatives(*curve, 0.0)[2].module(), 1e-9);
    const std::vector<double> s = chordLengths(hairpin);
    for (std::size_t i = 0; i < hairpin.size(); ++i) {
        GeoPoint2D p;
        ASSERT_EQ(curve->evaluate(s[i], p), GeoStatus::Success);
        EXPECT_LT(p.distance(hairpin[i]), 1e-9) << "point " << i;
    }
}

TEST(NurbsSplinesTest, FittingSplineRefusesFewerThanTwoPoints)
{
    const struct {
        const char* name;
        std::vector<GeoPoint2D> points;
        double tolerance;
        bool nullPoints;
    } cases[] = {
        {"single point", {GeoPoint2D(1, 2)}, 1e-9, false},
        {"all within the tolerance", {GeoPoint2D(0, 0), GeoPoint2D(0.01, 0), GeoPoint2D(0, 0.01)}, 0.1, false},
        {"all on one place", {GeoPoint2D(3, 3), GeoPoint2D(3, 3)}, 0.0, false},
        {"no points", {}, 1e-9, false},
        {"null points", {GeoPoint2D(0, 0), GeoPoint2D(1, 0)}, 1e-9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GeoPoint2D> points = c.points;
        GeoPoint2D startTangent;
        GeoPoint2D endTangent;
        GeoNurbs sentinel;
        GeoNurbs* result = &sentinel;
        EXPECT_EQ(fittingSpline(static_cast<int>(points.size()), c.nullPoints ? nullptr : points.data(),
                                c.tolerance, startTangent, endTangent, false, result),
                  GeoStatus::InvalidArgument);
        EXPECT_EQ(result, nullptr);
    }
}

// ---------------------------------------------------------------- closed spline

TEST(NurbsSplinesTest, PeriodicSplineMatchesAReferenceSolveAndIsC2AcrossTheSeam)
{
    for (int n : {5, 6, 9, 30}) {
        SCOPED_TRACE(testing::Message() << n << " points");
        const std::vector<GeoPoint2D> loop = wavyPoints(n, true, kWave);
        const std::vector<double> s = chordLengths(loop);
        // Stored knots s0 .. s(n-2) shifted to start at 0.5; the interval is the length.
        Spline reference;
        reference.degree = 3;
        for (int j = 0; j < n - 1; ++j)
            reference.knots.push_back(0.5 + s[j]);
        reference.interval = (0.5 + s.back()) - 0.5;
        GeoRealArray list;
        for (double k : reference.knots)
            list.add(k);
        list.add(0.5 + s.back());
        long status = -99;
        GeoKnots knots(list, 3, status);
        ASSERT_EQ(status, GeoStatus::Success);
        GeoPointArray points;
        for (const GeoPoint2D& p : loop)
            points.add(p);

        GeoNurbs* raw = nullptr;
        ASSERT_EQ(periodicSpline(&knots, &points, raw), GeoStatus::Success);
        std::unique_ptr<GeoNurbs> curve(raw);
        EXPECT_DOUBLE_EQ(curve->period(), s.back());

        // Reference: the periodic collocation at the knots, solved densely.
        const int e = n - 1;
        Eigen::MatrixXd B(e, e);
        Eigen::MatrixXd R(e, 2);
        for (int i = 0; i < e; ++i) {
            R(i, 0) = loop[i].x();
            R(i, 1) = loop[i].y();
            for (int j = 0; j < e; ++j)
                B(i, j) = referenceBasis(reference, j, reference.knots[i]);
        }
        const Eigen::MatrixXd X = B.partialPivLu().solve(R);
        ASSERT_EQ(curve->pointCount(), e);
        for (int j = 0; j < e; ++j) {
            EXPECT_NEAR(curve->controlPoint(j).x(), X(j, 0), 1e-9) << "control point " << j;
            EXPECT_NEAR(curve->controlPoint(j).y(), X(j, 1), 1e-9) << "control point " << j;
        }

        // Derivatives up to the second agree on both sides of the seam and of every knot.
        const double step = 1e-7;
        for (int j = 0; j <= e; ++j) {
            const double k = reference.knot(j);
            const std::vector<GeoPoint2D> before = derivatives(*curve, k - step);
            const std::vector<GeoPoint2D> after = derivatives(*curve, k + step);
            EXPECT_LT(before[0].distance(after[0]), 1e-5) << "knot " << j;
            EXPECT_LT(before[1].distance(after[1]), 1e-5) << "knot " << j;
            EXPECT_LT(before[2].distance(after[2]), 1e-4) << "knot " << j;
        }
    }
}

TEST(NurbsSplinesTest, PeriodicSplineRefusesBadInput)
{
    const std::vector<GeoPoint2D> loop = wavyPoints(6, true, kWave);
    GeoPointArray points;
    for (const GeoPoint2D& p : loop)
        points.add(p);
    auto knotsOf = [](std::vector<double> list, int degree) {
        GeoRealArray array;
        for (double k : list)
            array.add(k);
        long status = 0;
        return std::make_unique<GeoKnots>(array, degree, status);
    };
    const auto periodic = knotsOf({0, 1, 2, 3, 4, 5}, 3);
    const auto tooFew = knotsOf({0, 1, 2, 3, 5}, 3);
    const auto quadratic = knotsOf({0, 1, 2, 3, 4, 5}, 2);
    const auto open = knotsOf({0, 0, 0, 0, 4, 5}, 3);
    const struct {
        const char* name;
        GeoKnots* knots;
        GeoPointArray* points;
    } cases[] = {
        {"null knots", nullptr, &points},
        {"null points", periodic.get(), nullptr},
        {"knot count", tooFew.get(), &points},
        {"degree", quadratic.get(), &points},
        {"open knots", open.get(), &points},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeoNurbs* result = nullptr;
        EXPECT_EQ(periodicSpline(c.knots, c.points, result), GeoStatus::InvalidArgument);
        EXPECT_EQ(result, nullptr);
    }
    GeoNurbs* result = nullptr;
    ASSERT_EQ(periodicSpline(periodic.get(), &points, result), GeoStatus::Success);
    delete result;
}

// ---------------------------------------------------------------- curve of a given degree

TEST(NurbsSplinesTest, ThreePointsGiveTheClampedQuadratic)
{
    const std::vector<GeoPoint2D> points{GeoPoint2D(0, 0), GeoPoint2D(3, 4), GeoPoint2D(6, 0)};
    int m = 0;
    std::vector<double> knots;
    std::vector<GeoPoint2D> controlPoints;
    GeoNurbs::createNurbs2(2, points, 2, m, knots, controlPoints);
    EXPECT_EQ(m, 5);
    EXPECT_EQ(knots, (std::vector<double>{0, 0, 0, 1, 1, 1}));
    ASSERT_EQ(controlPoints.size(), 3u);
    // Equal chords: the middle point at 1/2, where the quadratic is (X0 + 2 X1 + X2) / 4.
    EXPECT_NEAR(controlPoints[1].x(), 3.0, 1e-12);
    EXPECT_NEAR(controlPoints[1].y(), 8.0, 1e-12);
}

TEST(NurbsSplinesTest, CurveOfGivenDegreePassesThePointsAtChordLengthParameters)
{
    std::vector<GeoPoint2D> uneven;
    for (double x : {0.0, 0.1, 0.3, 2.0, 2.2, 5.0, 5.1, 5.15, 7.0, 9.5})
        uneven.emplace_back(x, std::sin(x));
    const struct {
        const char* name;
        std::vector<GeoPoint2D> points;
        int degree;
    } cases[] = {
        {"quadratic, even", wavyPoints(12, false, kWave), 2},
        {"quadratic, uneven", uneven, 2},
        {"cubic, uneven", uneven, 3},
        {"quartic, uneven", uneven, 4},
        {"cubic through four", wavyPoints(4, false, kWave), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.points.size()) - 1;
        int m = 0;
        std::vector<double> knots;
        // Appended to what the vector holds.
        std::vector<GeoPoint2D> controlPoints{GeoPoint2D(-7, -7)};
        GeoNurbs::createNurbs2(n, c.points, c.degree, m, knots, controlPoints);
        ASSERT_EQ(m, n + c.degree + 1);
        ASSERT_EQ(knots.size(), static_cast<std::size_t>(m) + 1);
        ASSERT_EQ(controlPoints.size(), static_cast<std::size_t>(n) + 2);
        EXPECT_EQ(controlPoints[0], GeoPoint2D(-7, -7));

        Spline curve;
        curve.degree = c.degree;
        curve.knots.assign(knots.begin(), knots.begin() + n + 1);
        curve.interval = 1.0;
        curve.points.assign(controlPoints.begin() + 1, controlPoints.end());
        std::vector<double> u = chordLengths(c.points);
        for (int i = 0; i <= n; ++i) {
            const GeoPoint2D p = referencePoint(curve, u[i] / u.back());
            EXPECT_LT(p.distance(c.points[i]), 1e-9) << "point " << i;
        }
    }
}

TEST(NurbsSplinesTest, CurveOfGivenDegreeLeavesOutputsEmptyWhenItCannotBeMade)
{
    const struct {
        const char* name;
        std::vector<GeoPoint2D> points;
        int degree;
    } cases[] = {
        // Two points at one parameter: two equal rows.
        {"repeated point", {GeoPoint2D(0, 0), GeoPoint2D(1, 1), GeoPoint2D(1, 1), GeoPoint2D(3, 0)}, 2},
        {"all at one place", {GeoPoint2D(2, 2), GeoPoint2D(2, 2), GeoPoint2D(2, 2)}, 2},
        {"fewer points than the degree asks", {GeoPoint2D(0, 0), GeoPoint2D(1, 1)}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int m = 0;
        std::vector<double> knots{9.0};
        std::vector<GeoPoint2D> controlPoints;
        GeoNurbs::createNurbs2(static_cast<int>(c.points.size()) - 1, c.points, c.degree, m, knots, controlPoints);
        EXPECT_TRUE(knots.empty());
        EXPECT_TRUE(controlPoints.empty());
    }
    int m = 0;
    std::vector<double> knots;
    std::vector<GeoPoint2D> controlPoints;
    EXPECT_THROW(GeoNurbs::createNurbs2(5, wavyPoints(3, false, kWave), 2, m, knots, controlPoints), AssertionError);
}

} // namespace
