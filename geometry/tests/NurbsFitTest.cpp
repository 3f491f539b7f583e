// Tests of the NURBS fits: interpolation through data, least squares against a solve by
// Eigen over an independent basis, the Greville approximation and the degree change on
// random partly rational curves, the cubic approximation, end re-interpolation and the
// offset admission test.
#include "geometry/Nurbs.h"
#include "geometry/Segment2D.h"

#include "core/VynErrors.h"
#include "geometry/Array.h"
#include "geometry/GeoStatus.h"
#include "geometry/Line2D.h"
#include "geometry/PtArray.h"

#include "support/NurbsBuilders.h"
#include "support/PointLists.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

// Random curves with simple inner knots; open ones are clamped.
Spline randomSpline(std::mt19937& rng, int degree, int n, bool periodic, bool rational)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Spline s;
    s.degree = degree;
    const double k0 = -1.0 + 2.0 * unit(rng);
    const int head = periodic ? 1 : degree + 1;
    s.knots.assign(head, k0);
    double value = k0;
    for (int i = head; i < n; ++i) {
        value += 0.5 + unit(rng);
        s.knots.push_back(value);
    }
    s.interval = value + 0.5 + unit(rng) - k0;
    for (int i = 0; i < n; ++i) {
        s.points.emplace_back(-5.0 + 10.0 * unit(rng), -5.0 + 10.0 * unit(rng));
        if (rational)
            s.weights.push_back(0.5 + 1.5 * unit(rng));
    }
    return s;
}

// The largest distance between the kernel curve and the reference over the domain.
double deviation(const GeoNurbs& curve, const Spline& s, int samples = 97)
{
    double largest = 0.0;
    for (int i = 0; i <= samples; ++i) {
        const double t = s.knots[0] + s.interval * i / samples;
        GeoPoint2D p;
        EXPECT_EQ(curve.evaluate(t, p), GeoStatus::Success);
        largest = std::max(largest, p.distance(referencePoint(s, t)));
    }
    return largest;
}

GeoPointArray pointArray(const std::vector<GeoPoint2D>& points)
{
    GeoPointArray a;
    for (const GeoPoint2D& p : points)
        a.add(p);
    return a;
}

GeoRealArray realArray(const std::vector<double>& values)
{
    GeoRealArray a;
    for (double v : values)
        a.add(v);
    return a;
}

constexpr double kFitTolerance = 1e-9;

// ---------------------------------------------------------------- interpolation

TEST(NurbsFitTest, InterpolationPassesTheDataPointsAtTheirParameters)
{
    const struct {
        int m;
        bool periodic;
    } cases[] = {{2, false}, {3, false}, {4, false}, {5, false}, {9, false}, {40, false},
                 {5, true},  {6, true},  {13, true}, {41, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "m = " << c.m << (c.periodic ? " periodic" : " open"));
        const std::vector<GeoPoint2D> data = wavyPoints(c.m, c.periodic);
        const std::vector<double> u = chordLengths(data);
        GeoPointArray Q = pointArray(data);
        GeoRealArray U = realArray(u);
        long status = -99;
        GeoNurbs curve(Q, U, c.periodic, status);
        ASSERT_EQ(status, GeoStatus::Success);
        EXPECT_EQ(curve.degree(), std::min(3, c.m - 1));
        EXPECT_EQ(curve.period() != 0.0, c.periodic);
        EXPECT_DOUBLE_EQ(curve.start(), u.front());
        EXPECT_DOUBLE_EQ(curve.end(), u.back());
        for (int i = 0; i < c.m; ++i) {
            GeoPoint2D p;
            ASSERT_EQ(curve.evaluate(u[i], p), GeoStatus::Success);
            EXPECT_LT(p.distance(data[i]), kFitTolerance) << "point " << i;
        }
    }
}

TEST(NurbsFitTest, ThreePointsGiveTheQuadraticThroughTheMiddlePoint)
{
    GeoPointArray Q = pointArray({GeoPoint2D(0, 0), GeoPoint2D(1, 1), GeoPoint2D(2, 0)});
    GeoRealArray u = realArray({0.0, 0.5, 1.0});
    long status = -99;
    GeoNurbs curve(Q, u, false, status);
    ASSERT_EQ(status, GeoStatus::Success);
    ASSERT_EQ(curve.pointCount(), 3);
    // e = r = 1/2: X1 = (Q1 - Q2/4 - Q0/4) / (1/2) = (1, 2).
    EXPECT_NEAR(curve.controlPoint(1).x(), 1.0, 1e-15);
    EXPECT_NEAR(curve.controlPoint(1).y(), 2.0, 1e-15);
}

TEST(NurbsFitTest, CollinearPointsGiveControlPointsOnTheirLine)
{
    // y = 2x + 1, unevenly spaced.
    std::vector<GeoPoint2D> data;
    for (double x : {0.0, 0.3, 1.1, 1.5, 3.0})
        data.emplace_back(x, 2.0 * x + 1.0);
    GeoPointArray Q = pointArray(data);
    GeoRealArray u = realArray(chordLengths(data));
    long status = -99;
    GeoNurbs curve(Q, u, false, status);
    ASSERT_EQ(status, GeoStatus::Success);
    for (int i = 0; i < curve.pointCount(); ++i) {
        const GeoPoint2D& X = curve.controlPoint(i);
        EXPECT_NEAR(X.y(), 2.0 * X.x() + 1.0, 1e-12) << "control point " << i;
    }
}

TEST(NurbsFitTest, InterpolationRefusesBadInput)
{
    const std::vector<GeoPoint2D> three{GeoPoint2D(0, 0), GeoPoint2D(1, 1), GeoPoint2D(2, 0)};
    const struct {
        const char* name;
        std::vector<GeoPoint2D> points;
        std::vector<double> parameters;
        bool periodic;
        long status; // 1 stands for AssertionError
    } cases[] = {
        {"sizes differ", three, {0.0, 1.0}, false, 1},
        {"periodic with four points", wavyPoints(4, true), {0.0, 1.0, 2.0, 3.0}, true, 1},
        {"parameters going back", wavyPoints(5, false), {0.0, 1.0, 0.5, 2.0, 3.0}, false, GeoStatus::InvalidCurve},
        // The middle parameter on the start leaves the middle control point undetermined.
        {"quadratic middle on the start", three, {0.0, 0.0, 1.0}, false, GeoStatus::NotProvided},
        {"quadratic middle on the end", three, {0.0, 1.0, 1.0}, false, GeoStatus::NotProvided},
        {"one point", {GeoPoint2D(1, 1)}, {0.0}, false, GeoStatus::InvalidCurve},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeoPointArray Q = pointArray(c.points);
        GeoRealArray u = realArray(c.parameters);
        long status = -99;
        if (c.status == 1) {
            EXPECT_THROW(GeoNurbs(Q, u, c.periodic, status), AssertionError);
            continue;
        }
        GeoNurbs curve(Q, u, c.periodic, status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(curve.pointCount(), 0);
        EXPECT_EQ(curve.lastKnot(), 0);
    }
}

// ---------------------------------------------------------------- least squares

// Data along a wavy curve at parameters spread over [0, 1], ends included.
void leastSquaresData(int N, std::vector<GeoPoint2D>& data, std::vector<double>& u)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> noise(-0.05, 0.05);
    data.clear();
    u.clear();
    for (int d = 0; d < N; ++d) {
        const double t = static_cast<double>(d) / (N - 1);
        u.push_back(t);
        data.emplace_back(4.0 * t + noise(rng), std::sin(5.0 * t) + noise(rng));
    }
}

TEST(NurbsFitTest, OpenLeastSquaresMatchesAReferenceSolve)
{
    // c = inner + 2 unknowns: dense below 7, banded from 7 on.
    for (int inner : {0, 2, 4, 5, 13}) {
        SCOPED_TRACE(testing::Message() << inner << " inner knots");
        std::vector<GeoPoint2D> data;
        std::vector<double> u;
        leastSquaresData(60, data, u);
        std::vector<double> list{0.0};
        for (int i = 1; i <= inner; ++i)
            list.push_back(static_cast<double>(i) / (inner + 1));
        list.push_back(1.0);
        GeoPointArray Q = pointArray(data);
        GeoRealArray U = realArray(u);
        GeoRealArray K = realArray(list);
        long status = -99;
        GeoNurbs curve(Q, U, K, false, status);
        ASSERT_EQ(status, GeoStatus::Success);

        // Reference: min over the inner control points of sum |C(u_d) - Q_d|^2 for the
        // inner data, both end control points pinned to the end data points.
        Spline s;
        s.degree = 3;
        s.knots.assign(4, 0.0);
        s.knots.insert(s.knots.end(), list.begin() + 1, list.end() - 1);
        s.interval = 1.0;
        const int count = s.size();
        const int c = count - 2;
        const int N = static_cast<int>(data.size());
        Eigen::MatrixXd B(N - 2, c);
        Eigen::MatrixXd R(N - 2, 2);
        for (int d = 1; d <= N - 2; ++d) {
            const double first = referenceBasis(s, 0, u[d]);
            const double last = referenceBasis(s, count - 1, u[d]);
            R(d - 1, 0) = data[d].x() - first * data[0].x() - last * data[N - 1].x();
            R(d - 1, 1) = data[d].y() - first * data[0].y() - last * data[N - 1].y();
            for (int j = 0; j < c; ++j)
                B(d - 1, j) = referenceBasis(s, j + 1, u[d]);
        }
        const Eigen::MatrixXd X = B.colPivHouseholderQr().solve(R);

        ASSERT_EQ(curve.pointCount(), count);
        EXPECT_EQ(curve.controlPoint(0), data[0]);
        EXPECT_EQ(curve.controlPoint(count - 1), data[N - 1]);
        for (int j = 0; j < c; ++j) {
            EXPECT_NEAR(curve.controlPoint(j + 1).x(), X(j, 0), 1e-9) << "control point " << j + 1;
            EXPECT_NEAR(curve.controlPoint(j + 1).y(), X(j, 1), 1e-9) << "control point " << j + 1;
        }
        EXPECT_DOUBLE_EQ(curve.start(), 0.0);
        EXPECT_DOUBLE_EQ(curve.end(), 1.0);
    }
}

TEST(NurbsFitTest, OpenLeastSquaresRecoversTheSplineItsDataCameFrom)
{
    std::mt19937 rng(11);
    Spline s = randomSpline(rng, 3, 9, false, false);
    std::vector<double> list(s.knots.begin() + 3, s.knots.end());
    list.push_back(s.knots[0] + s.interval);
    std::vector<GeoPoint2D> data;
    std::vector<double> u;
    for (int d = 0; d < 50; ++d) {
        u.push_back(s.knots[0] + s.interval * d / 49.0);
        data.push_back(referencePoint(s, u.back()));
    }
    GeoPointArray Q = pointArray(data);
    GeoRealArray U = realArray(u);
    GeoRealArray K = realArray(list);
    long status = -99;
    GeoNurbs curve(Q, U, K, false, status);
    ASSERT_EQ(status, GeoStatus::Success);
    ASSERT_EQ(curve.pointCount(), s.size());
    for (int i = 0; i < s.size(); ++i)
        EXPECT_LT(curve.controlPoint(i).distance(s.points[i]), 1e-9) << "control point " << i;
}

TEST(NurbsFitTest, PeriodicLeastSquaresMatchesAReferenceSolve)
{
    const int N = 50;
    const struct {
        std::vector<double> list;
        std::vector<double> expectedKnots; // empty: the list without its end
    } cases[] = {
        // One stored knot: the data parameters at a quarter, a half and three quarters join.
        {{0.0, 1.0}, {0.0, 12.0 / N, 25.0 / N, 37.0 / N}},
        {{0.0, 0.2, 0.45, 0.6, 0.8, 1.0}, {}},
        {{0.0, 0.1, 0.2, 0.35, 0.45, 0.6, 0.7, 0.8, 0.9, 1.0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.list.size() << " listed knots");
        std::vector<GeoPoint2D> data;
        std::vector<double> u;
        std::mt19937 rng(5);
        std::uniform_real_distribution<double> noise(-0.05, 0.05);
        for (int d = 0; d < N; ++d) {
            u.push_back(static_cast<double>(d) / N);
            const double a = 2.0 * M_PI * u.back();
            data.emplace_back(2.0 * std::cos(a) + noise(rng), std::sin(a) + noise(rng));
        }
        GeoPointArray Q = pointArray(data);
        GeoRealArray U = realArray(u);
        GeoRealArray K = realArray(c.list);
        long status = -99;
        GeoNurbs curve(Q, U, K, true, status);
        ASSERT_EQ(status, GeoStatus::Success);
        EXPECT_DOUBLE_EQ(curve.period(), 1.0);

        Spline s;
        s.degree = 3;
        s.interval = 1.0;
        for (int i = 0; i < curve.lastKnot(); ++i)
            s.knots.push_back(curve.knot(i));
        std::vector<double> expected = c.expectedKnots;
        if (expected.empty())
            expected.assign(c.list.begin(), c.list.end() - 1);
        ASSERT_EQ(s.knots.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_DOUBLE_EQ(s.knots[i], expected[i]);

        const int e = s.size();
        Eigen::MatrixXd B(N, e);
        Eigen::MatrixXd R(N, 2);
        for (int d = 0; d < N; ++d) {
            R(d, 0) = data[d].x();
            R(d, 1) = data[d].y();
            for (int j = 0; j < e; ++j)
                B(d, j) = referenceBasis(s, j, u[d]);
        }
        const Eigen::MatrixXd X = B.colPivHouseholderQr().solve(R);
        ASSERT_EQ(curve.pointCount(), e);
        for (int j = 0; j < e; ++j) {
            EXPECT_NEAR(curve.controlPoint(j).x(), X(j, 0), 1e-9) << "control point " << j;
            EXPECT_NEAR(curve.controlPoint(j).y(), X(j, 1), 1e-9) << "control point " << j;
        }
    }
}

TEST(NurbsFitTest, LeastSquaresRefusesTooLittleData)
{
    GeoRealArray list = realArray({0.0, 1.0});
    {
        // Fewer than four data points for a periodic fit.
        GeoPointArray Q = pointArray({GeoPoint2D(0, 0), GeoPoint2D(1, 0), GeoPoint2D(0, 1)});
        GeoRealArray u = realArray({0.0, 0.3, 0.6});
        long status = -99;
        EXPECT_THROW(GeoNurbs(Q, u, list, true, status), AssertionError);
    }
    {
        // More parameters than points: the fit would read data that is not there.
        GeoPointArray Q = pointArray(wavyPoints(4, false));
        GeoRealArray u = realArray({0.0, 0.2, 0.4, 0.6, 0.8});
        long status = -99;
        EXPECT_THROW(GeoNurbs(Q, u, list, true, status), AssertionError);
    }
    {
        GeoPointArray Q = pointArray(wavyPoints(12, false));
        GeoRealArray u = realArray(std::vector<double>(10, 0.5));
        long status = -99;
        EXPECT_THROW(GeoNurbs(Q, u, list, false, status), AssertionError);
    }
    {
        // Two points leave no inner data: the open fit is refused, the curve stays empty.
        GeoPointArray Q = pointArray({GeoPoint2D(0, 0), GeoPoint2D(1, 0)});
        GeoRealArray u = realArray({0.0, 1.0});
        long status = -99;
        GeoNurbs curve(Q, u, list, false, status);
        EXPECT_EQ(status, GeoStatus::InvalidArgument);
        EXPECT_EQ(curve.pointCount(), 0);
    }
}

// ---------------------------------------------------------------- approximation and degree change

struct CurveCase {
    int degree;
    int n;
    bool periodic;
    bool rational;
};

const CurveCase kCurveCases[] = {
    {1, 4, false, false}, {2, 5, false, true}, {3, 4, false, false}, {3, 12, false, true}, {5, 14, false, false},
    {1, 5, true, false},  {2, 6, true, true},  {3, 5, true, false},  {3, 16, true, true},  {4, 11, true, false},
};

TEST(NurbsFitTest, ApproximationReproducesACurveOfItsOwnSpline)
{
    std::mt19937 rng(3);
    for (const CurveCase& c : kCurveCases) {
        SCOPED_TRACE(testing::Message() << "degree " << c.degree << ", n " << c.n << (c.periodic ? " periodic" : "")
                                        << (c.rational ? " rational" : ""));
        const Spline s = randomSpline(rng, c.degree, c.n, c.periodic, c.rational);
        const std::unique_ptr<GeoNurbs> source = build(s);
        // The whole curve, then a stretch of three (wrapping past the last control point
        // of a periodic curve), starting from moved control points and weights.
        const int first = c.periodic ? c.n - 2 : 1;
        for (const auto& [from, count] : {std::pair<int, int>{0, c.n}, std::pair<int, int>{first, 3}}) {
            Spline moved = s;
            for (int i = from; i < from + count; ++i) {
                moved.points[i % c.n] += GeoPoint2D(0.5, -0.25);
                if (c.rational)
                    moved.weights[i % c.n] *= 1.5;
            }
            const std::unique_ptr<GeoNurbs> curve = build(moved);
            ASSERT_EQ(curve->approximate(*source, from, count), GeoStatus::Success);
            for (int i = 0; i < c.n; ++i) {
                EXPECT_LT(curve->controlPointGeom(i).distance(s.points[i]), 1e-9) << "control point " << i;
                EXPECT_NEAR(curve->weight(i), c.rational ? s.weights[i] : 1.0, 1e-12) << "weight " << i;
            }
        }
    }
}

TEST(NurbsFitTest, DegreeChangeFollowsTheCurve)
{
    std::mt19937 rng(4);
    for (const CurveCase& c : kCurveCases) {
        for (int raise : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "degree " << c.degree << " + " << raise
                                            << (c.periodic ? " periodic" : "") << (c.rational ? " rational" : ""));
            const Spline s = randomSpline(rng, c.degree, c.n, c.periodic, c.rational);
            const std::unique_ptr<GeoNurbs> source = build(s);
            long status = -99;
            GeoNurbs curve(*source, c.degree + raise, status);
            ASSERT_EQ(status, GeoStatus::Success);
            EXPECT_EQ(curve.degree(), c.degree + raise);
            EXPECT_EQ(curve.rational(), c.rational);
            EXPECT_DOUBLE_EQ(curve.start(), source->start());
            EXPECT_DOUBLE_EQ(curve.end(), source->end());
            EXPECT_EQ(curve.period() != 0.0, c.periodic);
            // Size of the curve: at most 10 across; 1e-10 of it.
            EXPECT_LT(deviation(curve, s), 1e-9);
        }
    }
    std::mt19937 again(4);
    const std::unique_ptr<GeoNurbs> source = build(randomSpline(again, 3, 6, false, false));
    long status = -99;
    GeoNurbs curve(*source, 0, status);
    EXPECT_EQ(status, GeoStatus::InvalidArgument);
    EXPECT_EQ(curve.pointCount(), 0);
}

// ---------------------------------------------------------------- cubic approximation

// The pieces follow the fourth differences of the source; a source with knots of its
// own has kinks that the estimate does not see, so only smooth sources are held to the
// tolerance. Every approximation interpolates its source at the Greville abscissae of
// the fitted control points and, when open, keeps its end points and end tangents.
TEST(NurbsFitTest, CubicApproximationKeepsEndsAndFollowsTheSource)
{
    std::mt19937 rng(9);
    Spline rationalBezier = randomSpline(rng, 3, 4, false, true);
    // Open, with equal first and second derivatives at its ends (C'' = 24 (2 (X2 - X1)
    // - 4 (X1 - X0)) at the start and 24 (4 (X6 - X5) - 2 (X5 - X4)) at the end).
    Spline endsAlike;
    endsAlike.degree = 3;
    endsAlike.knots = {0, 0, 0, 0, 0.25, 0.5, 0.75};
    endsAlike.points = {GeoPoint2D(0, 0), GeoPoint2D(1, 0), GeoPoint2D(2, 2), GeoPoint2D(3, 1),
                        GeoPoint2D(4, 2), GeoPoint2D(7, 0), GeoPoint2D(8, 0)};
    const struct {
        const char* name;
        Spline source;
        double tolerance;
        bool smooth;
    } cases[] = {
        {"quarter circle", quarterCircle(), 1e-5, true},
        {"rational cubic Bezier", rationalBezier, 1e-4, true},
        {"cubic Bezier", randomSpline(rng, 3, 4, false, false), 1e-3, true},
        {"open cubic", randomSpline(rng, 3, 8, false, false), 1e-3, false},
        {"open rational quadratic", randomSpline(rng, 2, 7, false, true), 1e-3, false},
        {"periodic cubic", randomSpline(rng, 3, 9, true, false), 1e-3, false},
        // Matching derivatives at ends that lie apart are no seam: the result stays open.
        {"open, ends alike", endsAlike, 1e-3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GeoNurbs> source = build(c.source);
        long status = -99;
        // A NURBS source must be passed as a curve: with a double the degree change competes.
        GeoNurbs curve(static_cast<GeoCurve&>(*source), c.tolerance, status);
        ASSERT_EQ(status, GeoStatus::Success);
        EXPECT_EQ(curve.degree(), 3);
        const bool periodic = source->period() != 0.0;
        EXPECT_EQ(curve.period(), source->period());
        EXPECT_DOUBLE_EQ(curve.start(), source->start());
        EXPECT_DOUBLE_EQ(curve.end(), source->end());
        if (c.smooth) {
            EXPECT_LT(deviation(curve, c.source, 997), c.tolerance);
        }

        const int n = curve.pointCount();
        for (int j = periodic ? 0 : 2; j < (periodic ? n : n - 2); ++j) {
            const double g = (curve.knot(j + 1) + curve.knot(j + 2) + curve.knot(j + 3)) / 3.0;
            GeoPoint2D p;
            ASSERT_EQ(curve.evaluate(g, p), GeoStatus::Success);
            EXPECT_LT(p.distance(referencePoint(c.source, g)), 1e-9) << "Greville abscissa " << g;
        }
        if (periodic)
            continue;
        for (double t : {source->start(), source->end()}) {
            GeoPoint2D P;
            GeoPoint2D D;
            GeoPoint2D p;
            GeoPoint2D d;
            ASSERT_EQ(source->evaluate(t, P, D), GeoStatus::Success);
            ASSERT_EQ(curve.evaluate(t, p, d), GeoStatus::Success);
            EXPECT_LT(p.distance(P), 1e-12);
            EXPECT_LT(d.distance(D), 1e-9 * D.module());
        }
    }
}

TEST(NurbsFitTest, CubicApproximationRefusesUnboundedCurvesAndZeroTolerance)
{
    GeoLine2D line(GeoPoint2D(0, 0), GeoPoint2D(1, 1));
    long status = -99;
    GeoNurbs fromLine(line, 1e-3, status);
    EXPECT_EQ(status, GeoStatus::InvalidArgument);
    EXPECT_EQ(fromLine.pointCount(), 0);

    const std::unique_ptr<GeoNurbs> arc = build(quarterCircle());
    GeoKnots sentinel;
    GeoKnots* knots = &sentinel;
    EXPECT_EQ(arc->cubicKnots(0.0, knots), GeoStatus::Degenerate);
    EXPECT_EQ(knots, nullptr);
    // The share of the tolerance is what must exceed 1e-9.
    EXPECT_EQ(arc->cubicKnots(3e-8, knots), GeoStatus::Degenerate);
    GeoNurbs fromArc(static_cast<GeoCurve&>(*arc), 0.0, status);
    EXPECT_EQ(status, GeoStatus::Degenerate);
    EXPECT_EQ(fromArc.pointCount(), 0);
}

TEST(NurbsFitTest, AnyBoundedCurveHandsOutItsCubicApproximation)
{
    const std::unique_ptr<GeoNurbs> arc = build(quarterCircle());
    GeoCurve* approximation = nullptr;
    ASSERT_EQ(arc->getApproximation(1e-4, approximation), GeoStatus::Success);
    std::unique_ptr<GeoCurve> owned(approximation);
    auto* cubic = dynamic_cast<GeoNurbs*>(approximation);
    ASSERT_NE(cubic, nullptr);
    EXPECT_EQ(cubic->degree(), 3);
    EXPECT_LT(deviation(*cubic, quarterCircle()), 1e-4);

    // An open straight piece: its ends have equal derivatives but do not meet, so the
    // cubic must stay open and follow the segment.
    const GeoSegment2D segment(GeoPoint2D(1, 2), GeoPoint2D(7, -1));
    ASSERT_EQ(const_cast<GeoSegment2D&>(segment).getApproximation(1e-4, approximation), GeoStatus::Success);
    std::unique_ptr<GeoCurve> straight(approximation);
    EXPECT_EQ(straight->period(), 0.0);
    for (int i = 0; i <= 10; ++i) {
        GeoPoint2D p;
        ASSERT_EQ(straight->evaluate(straight->start() + (straight->end() - straight->start()) * i / 10, p),
                  GeoStatus::Success);
        EXPECT_LT(segment.distance(p), 1e-9);
    }
    GeoPoint2D first, last;
    ASSERT_EQ(straight->startPoint(first), GeoStatus::Success);
    ASSERT_EQ(straight->endPoint(last), GeoStatus::Success);
    EXPECT_TRUE(first.equals(GeoPoint2D(1, 2), 1e-9));
    EXPECT_TRUE(last.equals(GeoPoint2D(7, -1), 1e-9));

    GeoLine2D line(GeoPoint2D(0, 0), GeoPoint2D(1, 1));
    approximation = &line;
    EXPECT_EQ(line.getApproximation(1e-3, approximation), GeoStatus::InvalidArgument);
    EXPECT_EQ(approximation, nullptr);
}

// ---------------------------------------------------------------- end re-interpolation

TEST(NurbsFitTest, ReDoEndWithAllPointsReinterpolatesTheWholeCurve)
{
    std::vector<GeoPoint2D> data = wavyPoints(7, false);
    GeoPointArray Q = pointArray(data);
    GeoRealArray u = realArray(chordLengths(data));
    long status = -99;
    GeoNurbs curve(Q, u, false, status);
    ASSERT_EQ(status, GeoStatus::Success);

    std::vector<GeoPoint2D> newData = data;
    for (std::size_t i = 1; i < newData.size(); ++i)
        newData[i] += GeoPoint2D(0.2 * i, -0.3);
    GeoPointArray Q2 = pointArray(newData);
    GeoRealArray u2 = realArray(chordLengths(newData));
    ASSERT_EQ(curve.reDoEnd(u2, Q2), GeoStatus::Success);
    GeoNurbs expected(Q2, u2, false, status);
    ASSERT_EQ(status, GeoStatus::Success);
    EXPECT_DOUBLE_EQ(curve.end(), expected.end());
    ASSERT_EQ(curve.pointCount(), expected.pointCount());
    for (int i = 0; i < curve.pointCount(); ++i) {
        EXPECT_LT(curve.controlPoint(i).distance(expected.controlPoint(i)), 1e-12) << "control point " << i;
        EXPECT_DOUBLE_EQ(curve.knot(i), expected.knot(i)) << "knot " << i;
    }
}

TEST(NurbsFitTest, ReDoEndKeepsTheStartAndPassesTheNewPoints)
{
    std::vector<GeoPoint2D> data = wavyPoints(10, false);
    std::vector<double> t = chordLengths(data);
    GeoPointArray Q = pointArray(data);
    GeoRealArray u = realArray(t);
    long status = -99;
    GeoNurbs curve(Q, u, false, status);
    ASSERT_EQ(status, GeoStatus::Success);
    std::vector<GeoPoint2D> kept;
    for (int i = 0; i < 5; ++i)
        kept.push_back(curve.controlPoint(i));

    // Five new points from the old knot K(7) = t5 on, leaving five control points.
    std::vector<GeoPoint2D> newData;
    std::vector<double> newParameters;
    GeoPoint2D joint;
    ASSERT_EQ(curve.evaluate(t[5], joint), GeoStatus::Success);
    newData.push_back(joint);
    newParameters.push_back(t[5]);
    for (int j = 1; j < 5; ++j) {
        newData.push_back(joint + GeoPoint2D(1.1 * j, 0.4 * j * j - j));
        newParameters.push_back(newParameters.back() + newData[j].distance(newData[j - 1]));
    }
    GeoPointArray Q2 = pointArray(newData);
    GeoRealArray u2 = realArray(newParameters);
    ASSERT_EQ(curve.reDoEnd(u2, Q2), GeoStatus::Success);

    EXPECT_DOUBLE_EQ(curve.end(), newParameters.back());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(curve.controlPoint(i), kept[i]) << "control point " << i;
    for (int j = 0; j < 5; ++j) {
        GeoPoint2D p;
        ASSERT_EQ(curve.evaluate(newParameters[j], p), GeoStatus::Success);
        EXPECT_LT(p.distance(newData[j]), kFitTolerance) << "new point " << j;
    }
    GeoPoint2D before;
    ASSERT_EQ(curve.evaluate(t[2], before), GeoStatus::Success);
    EXPECT_LT(before.distance(data[2]), kFitTolerance);
}

TEST(NurbsFitTest, ReDoEndRefusesRationalCurvesAndShortData)
{
    std::vector<GeoPoint2D> data = wavyPoints(8, false);
    GeoPointArray Q = pointArray(data);
    GeoRealArray u = realArray(chordLengths(data));
    long status = -99;
    GeoNurbs curve(Q, u, false, status);
    ASSERT_EQ(status, GeoStatus::Success);

    GeoPointArray three = pointArray({data[5], data[6], data[7]});
    GeoRealArray threeU = realArray({u[5], u[6], u[7]});
    EXPECT_THROW(curve.reDoEnd(threeU, three), AssertionError);
    GeoPointArray four = pointArray({data[4], data[5], data[6], data[7]});
    EXPECT_THROW(curve.reDoEnd(threeU, four), AssertionError);

    std::mt19937 rng(1);
    const std::unique_ptr<GeoNurbs> rational = build(randomSpline(rng, 3, 8, false, true));
    GeoRealArray fourU = realArray({u[4], u[5], u[6], u[7]});
    EXPECT_THROW(rational->reDoEnd(fourU, four), AssertionError);
}

// ---------------------------------------------------------------- offset admission, copy

TEST(NurbsFitTest, OffsetIsAdmittedWithinTheRadiusOfCurvature)
{
    const std::unique_ptr<GeoNurbs> arc = build(quarterCircle());
    // Radius 1, centre on the left: only a distance beyond 1 on that side fails.
    const struct {
        double d;
        long status;
    } cases[] = {{0.5, 0}, {-0.5, 0}, {0.99, 0}, {1.01, GeoStatus::OffsetBeyondCurvature},
                 {2.0, GeoStatus::OffsetBeyondCurvature}, {-2.0, 0}, {1e-10, 0}, {-1e-10, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "d = " << c.d);
        EXPECT_EQ(arc->admitOffset(c.d, 0.0, nullptr), c.status);
    }
}

TEST(NurbsFitTest, ApproximationOfANurbsIsAnEqualCopy)
{
    std::mt19937 rng(2);
    const Spline s = randomSpline(rng, 3, 7, false, true);
    const std::unique_ptr<GeoNurbs> curve = build(s);
    GeoCurve* copy = nullptr;
    ASSERT_EQ(curve->approximation(1.0, copy), GeoStatus::Success);
    std::unique_ptr<GeoCurve> owned(copy);
    ASSERT_NE(copy, curve.get());
    auto* nurbs = dynamic_cast<GeoNurbs*>(copy);
    ASSERT_NE(nurbs, nullptr);
    EXPECT_EQ(nurbs->start(), curve->start());
    EXPECT_EQ(nurbs->end(), curve->end());
    for (int i = 0; i < s.size(); ++i) {
        EXPECT_EQ(nurbs->controlPoint(i), curve->controlPoint(i));
        EXPECT_EQ(nurbs->weight(i), curve->weight(i));
        EXPECT_EQ(nurbs->knot(i), curve->knot(i));
    }
}

} // namespace
