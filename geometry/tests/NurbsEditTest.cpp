// Tests of the NURBS edits: every refinement, cut, reversal and re-join of random curves
// keeps each point of the curve; knot removal undoes an insertion; degree elevation of
// rational curves; joins, pieces, the point and domain edits, the arc-length copy and
// the perpendicular foot, against hand-computed values.
#include "geometry/Nurbs.h"

#include "core/VynErrors.h"
#include "geometry/Array.h"
#include "geometry/GeoStatus.h"

#include "support/NurbsBuilders.h"

#include <gtest/gtest.h>

#include <QVector>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {
// Some weights exactly 1: the edits must treat them like any other.
const RandomSplineShape kSplineShape = {2, 7, 0.2};

const double kHalfRoot2 = std::sqrt(2.0) / 2.0;

std::unique_ptr<GeoNurbs> asNurbs(GeoCurve* curve)
{
    auto* nurbs = dynamic_cast<GeoNurbs*>(curve);
    EXPECT_TRUE(nurbs || !curve);
    if (!nurbs)
        delete curve;
    return std::unique_ptr<GeoNurbs>(nurbs);
}

// The diagonal of the box of the geometric control points.
double sizeOf(const GeoNurbs& c)
{
    double lowX = kGeoInfinity, lowY = kGeoInfinity, highX = -kGeoInfinity, highY = -kGeoInfinity;
    for (int i = 0; i < c.pointCount(); ++i) {
        const GeoPoint2D X = c.controlPointGeom(i);
        lowX = std::min(lowX, X.x());
        lowY = std::min(lowY, X.y());
        highX = std::max(highX, X.x());
        highY = std::max(highY, X.y());
    }
    return std::hypot(highX - lowX, highY - lowY);
}

// The largest distance between the edited curve at s and the original at toOriginal(s),
// over dense samples of the edited curve's domain.
double deviation(const GeoCurve& edited, const GeoNurbs& original, const std::function<double(double)>& toOriginal)
{
    constexpr int kSamples = 240;
    double worst = 0.0;
    for (int i = 0; i <= kSamples; ++i) {
        const double s = edited.start() + i * (edited.end() - edited.start()) / kSamples;
        GeoPoint2D a;
        GeoPoint2D b;
        EXPECT_EQ(edited.evaluate(s, a), GeoStatus::Success);
        EXPECT_EQ(original.evaluate(toOriginal(s), b), GeoStatus::Success);
        worst = std::max(worst, a.distance(b));
    }
    return worst;
}

double identity(double s)
{
    return s;
}

std::unique_ptr<GeoNurbs> copyOf(const GeoNurbs& c)
{
    return asNurbs(c.clone());
}

std::vector<double> fullKnots(const GeoNurbs& c)
{
    std::vector<double> U;
    for (int i = 0; i < c.knotCount(); ++i)
        U.push_back(c.knot(i));
    return U;
}

Spline cubicBezier()
{
    Spline s;
    s.degree = 3;
    s.knots = {0, 0, 0, 0};
    s.points = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};
    return s;
}

Spline segment(GeoPoint2D a, GeoPoint2D b)
{
    Spline s;
    s.degree = 1;
    s.knots = {0, 0};
    s.points = {a, b};
    return s;
}
} // namespace

// ---------------------------------------------------------------- edits keep the curve

namespace {
// One edit of a curve: the resulting curves with the map from their parameter to the
// original one.
struct Edited {
    std::unique_ptr<GeoCurve> curve;
    std::function<double(double)> toOriginal;
};

using Edit = std::function<std::vector<Edited>(const GeoNurbs&, std::mt19937&)>;

double randomInside(const GeoNurbs& c, std::mt19937& rng)
{
    std::uniform_real_distribution<double> unit(0.05, 0.95);
    return c.start() + unit(rng) * (c.end() - c.start());
}

std::vector<Edited> single(std::unique_ptr<GeoCurve> curve, std::function<double(double)> toOriginal = identity)
{
    std::vector<Edited> result;
    result.push_back({std::move(curve), std::move(toOriginal)});
    return result;
}

std::vector<Edited> insertAt(const GeoNurbs& c, double t, int r)
{
    auto copy = copyOf(c);
    int index = 0;
    int count = 0;
    EXPECT_EQ(copy->insertKnot(t, r, index, count), GeoStatus::Success);
    EXPECT_EQ(copy->pointCount(), c.pointCount() + count);
    return single(std::move(copy));
}
} // namespace

TEST(NurbsEditInvarianceTest, EditsMoveNoPointOfRandomPartlyRationalCurves)
{
    const struct {
        const char* name;
        bool periodicToo;
        Edit edit;
    } edits[] = {
        {"insert a new knot up to multiplicity p", true,
         [](const GeoNurbs& c, std::mt19937& rng) { return insertAt(c, randomInside(c, rng), 0); }},
        {"insert a new knot up to multiplicity p - 1", true,
         [](const GeoNurbs& c, std::mt19937& rng) { return insertAt(c, randomInside(c, rng), 1); }},
        {"insert at an existing knot", true,
         [](const GeoNurbs& c, std::mt19937& rng) {
             std::uniform_int_distribution<int> pick(c.degree() + 1, c.lastKnot() - 1);
             return insertAt(c, c.knot(pick(rng)), 0);
         }},
        {"elevate twice", true,
         [](const GeoNurbs& c, std::mt19937&) {
             auto copy = copyOf(c);
             EXPECT_EQ(copy->elevate(), GeoStatus::Success);
             EXPECT_EQ(copy->elevate(), GeoStatus::Success);
             EXPECT_EQ(copy->degree(), c.degree() + 2);
             EXPECT_EQ(copy->rational(), c.rational());
             return single(std::move(copy));
         }},
        {"split into both pieces", true,
         [](const GeoNurbs& c, std::mt19937& rng) {
             const double t = randomInside(c, rng);
             GeoCurve* left = nullptr;
             GeoCurve* right = nullptr;
             EXPECT_EQ(c.split(t, GeoNurbs::eBoth, left, right), GeoStatus::Success);
             std::vector<Edited> result;
             result.push_back({std::unique_ptr<GeoCurve>(left), identity});
             result.push_back({std::unique_ptr<GeoCurve>(right), identity});
             EXPECT_NEAR(left->end(), t, 1e-12);
             EXPECT_NEAR(right->start(), t, 1e-12);
             return result;
         }},
        {"subset", true,
         [](const GeoNurbs& c, std::mt19937& rng) {
             double a = randomInside(c, rng);
             double b = randomInside(c, rng);
             if (a > b)
                 std::swap(a, b);
             GeoCurve* piece = nullptr;
             EXPECT_EQ(c.subset(a, b, piece), GeoStatus::Success);
             return single(std::unique_ptr<GeoCurve>(piece));
         }},
        {"reverse", true,
         [](const GeoNurbs& c, std::mt19937&) {
             auto copy = copyOf(c);
             EXPECT_EQ(copy->reverse(), GeoStatus::Success);
             const double start = copy->start();
             const double end = c.end();
             return single(std::move(copy), [start, end](double s) { return end - (s - start); });
         }},
        {"split and join again", false,
         [](const GeoNurbs& c, std::mt19937& rng) {
             GeoCurve* left = nullptr;
             GeoCurve* right = nullptr;
             EXPECT_EQ(c.split(randomInside(c, rng), GeoNurbs::eBoth, left, right), GeoStatus::Success);
             auto joined = asNurbs(left);
             GeoNurbs* other = asNurbs(right).release();
             EXPECT_EQ(joined->joinWith(other), GeoStatus::Success);
             EXPECT_EQ(other, nullptr);
             EXPECT_NEAR(joined->start(), c.start(), 1e-12);
             EXPECT_NEAR(joined->end(), c.end(), 1e-12);
             return single(std::move(joined));
         }},
    };
    std::mt19937 rng(2024);
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        for (int k = 0; k < 24; ++k) {
            const bool periodic = e.periodicToo && k % 3 == 2;
            const Spline s = randomSplineWithKnotRuns(rng, 1 + k % 5, periodic, k % 2 == 1, kSplineShape);
            SCOPED_TRACE(k);
            auto original = build(s);
            const double size = sizeOf(*original);
            for (const Edited& result : e.edit(*original, rng)) {
                ASSERT_TRUE(result.curve);
                EXPECT_LE(deviation(*result.curve, *original, result.toOriginal), 1e-10 * size);
            }
        }
    }
}

// ---------------------------------------------------------------- knot insertion and removal

TEST(NurbsRefineTest, InsertKnotCountsCopiesAndRefusesBadInput)
{
    Spline s = cubicBezier();
    s.knots = {0, 0, 0, 0, 0.5, 0.5};
    s.points.push_back({5, 1});
    s.points.push_back({6, 3});
    const struct {
        const char* name;
        double t;
        int r;
        long status;
        int count;
    } cases[] = {
        {"new knot of a cubic: three copies", 0.25, 0, GeoStatus::Success, 3},
        {"new knot, r = 2: one copy", 0.75, 2, GeoStatus::Success, 1},
        {"double knot raised to three", 0.5, 0, GeoStatus::Success, 1},
        {"double knot with r = 1: nothing", 0.5, 1, GeoStatus::Success, 0},
        {"within 1e-9 of the double knot", 0.5 + 5e-10, 0, GeoStatus::Success, 1},
        {"clamped start: nothing", 0.0, 0, GeoStatus::Success, 0},
        {"beyond the end", 1.1, 0, GeoStatus::InvalidArgument, 0},
        {"negative r", 0.25, -1, GeoStatus::InvalidArgument, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto curve = build(s);
        double t = c.t;
        int index = -1;
        int count = -1;
        EXPECT_EQ(curve->insertKnot(t, c.r, index, count), c.status);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(curve->pointCount(), 6 + c.count);
        EXPECT_EQ(curve->lastKnot(), 6 + c.count);
        if (c.count > 0) {
            for (int i = index; i < index + c.count; ++i)
                EXPECT_EQ(curve->knot(i), c.t == 0.5 + 5e-10 ? 0.5 : c.t);
        }
    }
    // A second insertion of the same knot finds it at multiplicity p already.
    auto curve = build(s);
    double t = 0.25;
    ASSERT_EQ(curve->insertKnot(t, 0), GeoStatus::Success);
    int index = 0;
    int count = -1;
    EXPECT_EQ(curve->insertKnot(t, 0, index, count), GeoStatus::Success);
    EXPECT_EQ(count, 0);
}

TEST(NurbsRefineTest, RemovingKnotsAfterAnInsertionGivesBackTheOriginalKnots)
{
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> unit(0.1, 0.9);
    for (int k = 0; k < 30; ++k) {
        SCOPED_TRACE(k);
        const Spline s = randomSplineWithKnotRuns(rng, 1 + k % 4, false, k % 2 == 0, kSplineShape);
        auto curve = build(s);
        const std::vector<double> before = fullKnots(*curve);
        double t = curve->start() + unit(rng) * (curve->end() - curve->start());
        ASSERT_EQ(curve->insertKnot(t, k % 3 == 0 ? 1 : 0), GeoStatus::Success);
        QVector<double> after;
        curve->removeKnot(1e-9, after);
        EXPECT_EQ(std::vector<double>(after.begin(), after.end()), before);
    }
}

TEST(NurbsRefineTest, RemovalBoundsMeasureHowFarEachKnotMovesThePolygon)
{
    auto polyline = [](std::vector<double> knots, double interval, std::vector<GeoPoint2D> points) {
        Spline s;
        s.degree = 1;
        s.knots = std::move(knots);
        s.interval = interval;
        s.points = std::move(points);
        return s;
    };
    const double gap = std::sqrt(41.0);
    const struct {
        const char* name;
        Spline spline;
        std::vector<double> bounds;
        double tolerance;
        QVector<double> knots;
    } cases[] = {
        // Removing 1: (1, 0) against the mean of (0, 0) and (2, 0), bound 0. Removing 2:
        // (2, 0) against the mean of (1, 0) and (3, 1), that is (2, 0.5): bound 0.5.
        {"simple knots", polyline({0, 0, 1, 2}, 3, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}), {0, 0.5}, 0.1,
         {0, 0, 2, 3, 3}},
        // A double knot of degree 1 is a joint of two pieces: its bound is the distance
        // between their ends, 0 here, and then (1, 0) lies on its neighbours' chord.
        {"closed joint", polyline({0, 0, 0.5, 0.5}, 1, {{0, 0}, {1, 0}, {1, 0}, {2, 0}}), {0, 0}, 1e-9, {0, 0, 1, 1}},
        // The joint of (1, 0) and (5, 5) is open by √41.
        {"open joint", polyline({0, 0, 0.5, 0.5}, 1, {{0, 0}, {1, 0}, {5, 5}, {6, 5}}), {gap, gap}, 1.0,
         {0, 0, 0.5, 0.5, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto curve = build(c.spline);
        QVector<double> bounds;
        curve->removalBounds(bounds);
        ASSERT_EQ(bounds.size(), static_cast<int>(c.bounds.size()));
        for (int i = 0; i < bounds.size(); ++i)
            EXPECT_NEAR(bounds[i], c.bounds[i], 1e-15);
        QVector<double> knots;
        curve->removeKnot(c.tolerance, knots);
        EXPECT_EQ(knots, c.knots);
    }
    // A very large tolerance leaves only the clamped ends.
    std::mt19937 rng(5);
    auto cubic = build(randomSplineWithKnotRuns(rng, 3, false, false, kSplineShape));
    QVector<double> knots;
    cubic->removeKnot(1e300, knots);
    const double a = cubic->start();
    const double b = cubic->end();
    EXPECT_EQ(knots, (QVector<double>{a, a, a, a, b, b, b, b}));
}

// ---------------------------------------------------------------- degree elevation

TEST(NurbsRefineTest, ElevatingAQuadraticBezierGivesTheKnownCubic)
{
    Spline s;
    s.degree = 2;
    s.knots = {0, 0, 0};
    s.points = {{0, 0}, {1, 1}, {2, 0}};
    auto curve = build(s);
    ASSERT_EQ(curve->elevate(), GeoStatus::Success);
    EXPECT_EQ(curve->degree(), 3);
    // Q1 = (P0 + 2 P1)/3, Q2 = (2 P1 + P2)/3.
    const GeoPoint2D expected[] = {{0, 0}, {2.0 / 3, 2.0 / 3}, {4.0 / 3, 2.0 / 3}, {2, 0}};
    ASSERT_EQ(curve->pointCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(curve->controlPoint(i).x(), expected[i].x(), 1e-15);
        EXPECT_NEAR(curve->controlPoint(i).y(), expected[i].y(), 1e-15);
    }
    EXPECT_EQ(curve->start(), 0.0);
    EXPECT_EQ(curve->end(), 1.0);
}

TEST(NurbsRefineTest, ElevatingARationalQuarterCircleElevatesTheWeightsToo)
{
    auto curve = build(quarterCircle());
    ASSERT_EQ(curve->elevate(), GeoStatus::Success);
    ASSERT_EQ(curve->pointCount(), 4);
    // Homogeneous points (1, 0, 1), (r, r, r), (0, 1, 1) with r = √2/2: Q1 = (P0 + 2 P1)/3
    // has the weight (1 + √2)/3 and the geometric point (1, √2/(1 + √2)) = (1, 2 - √2).
    const double w = (1.0 + std::sqrt(2.0)) / 3.0;
    const double weights[] = {1.0, w, w, 1.0};
    const GeoPoint2D points[] = {{1, 0}, {1, 2 - std::sqrt(2.0)}, {2 - std::sqrt(2.0), 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(curve->weight(i), weights[i], 1e-15);
        EXPECT_NEAR(curve->controlPointGeom(i).x(), points[i].x(), 1e-15);
        EXPECT_NEAR(curve->controlPointGeom(i).y(), points[i].y(), 1e-15);
    }
    for (int i = 0; i <= 50; ++i) {
        GeoPoint2D p;
        ASSERT_EQ(curve->evaluate(i / 50.0, p), GeoStatus::Success);
        EXPECT_NEAR(p.module(), 1.0, 1e-14);
    }
}

TEST(NurbsRefineTest, ElevationStopsAtTheHighestDegreeAndNeedsACurve)
{
    Spline s;
    s.degree = 9;
    s.knots.assign(10, 0.0);
    for (int i = 0; i < 10; ++i)
        s.points.emplace_back(i, i % 2);
    auto curve = build(s);
    EXPECT_EQ(curve->elevate(), GeoStatus::NotProvided);
    EXPECT_EQ(curve->degree(), 9);
    GeoNurbs empty;
    EXPECT_THROW(empty.elevate(), AssertionError);
}

// ---------------------------------------------------------------- pieces

TEST(NurbsPieceTest, SplittingACubicBezierAtHalfGivesTheDeCasteljauPieces)
{
    auto curve = build(cubicBezier());
    GeoCurve* leftCurve = nullptr;
    GeoCurve* rightCurve = nullptr;
    ASSERT_EQ(curve->split(0.5, GeoNurbs::eBoth, leftCurve, rightCurve), GeoStatus::Success);
    auto left = asNurbs(leftCurve);
    auto right = asNurbs(rightCurve);
    // de Casteljau at 1/2 of (0, 0), (1, 2), (3, 2), (4, 0): (0, 0), (0.5, 1), (1.25, 1.5),
    // (2, 1.5) on the left and (2, 1.5), (2.75, 1.5), (3.5, 1), (4, 0) on the right.
    const GeoPoint2D leftPoints[] = {{0, 0}, {0.5, 1}, {1.25, 1.5}, {2, 1.5}};
    const GeoPoint2D rightPoints[] = {{2, 1.5}, {2.75, 1.5}, {3.5, 1}, {4, 0}};
    ASSERT_EQ(left->pointCount(), 4);
    ASSERT_EQ(right->pointCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(left->controlPoint(i).distance(leftPoints[i]), 0.0, 1e-15);
        EXPECT_NEAR(right->controlPoint(i).distance(rightPoints[i]), 0.0, 1e-15);
    }
    EXPECT_EQ(left->start(), 0.0);
    EXPECT_EQ(left->end(), 0.5);
    EXPECT_EQ(right->start(), 0.5);
    EXPECT_EQ(right->end(), 1.0);
}

TEST(NurbsPieceTest, SplitNearAnEndHandsOutACopyOnlyOnTheSideThatReachesPastIt)
{
    auto curve = build(cubicBezier());
    const struct {
        const char* name;
        double t;
        GeoNurbs::SIDE side;
        bool left;
        bool right;
    } cases[] = {
        {"near the start, left", 2e-4, GeoNurbs::eLeft, false, false},
        {"near the start, both", 2e-4, GeoNurbs::eBoth, false, true},
        {"near the end, right", 1 - 2e-4, GeoNurbs::eRight, false, false},
        {"near the end, both", 1 - 2e-4, GeoNurbs::eBoth, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeoCurve* left = nullptr;
        GeoCurve* right = nullptr;
        EXPECT_EQ(curve->split(c.t, c.side, left, right), GeoStatus::Success);
        std::unique_ptr<GeoCurve> leftOwner(left);
        std::unique_ptr<GeoCurve> rightOwner(right);
        EXPECT_EQ(left != nullptr, c.left);
        EXPECT_EQ(right != nullptr, c.right);
        for (GeoCurve* piece : {left, right}) {
            if (piece) {
                EXPECT_EQ(piece->start(), 0.0);
                EXPECT_EQ(piece->end(), 1.0);
            }
        }
    }
    GeoCurve* left = nullptr;
    GeoCurve* right = nullptr;
    EXPECT_EQ(curve->split(1.5, GeoNurbs::eBoth, left, right), GeoStatus::InvalidArgument);
    EXPECT_EQ(left, nullptr);
    EXPECT_EQ(right, nullptr);
}

TEST(NurbsPieceTest, SplitAtAGapCutsTheControlPointsAtTheGap)
{
    // Degree 1 with the knot 0.5 twice: (0, 0)-(1, 0) on [0, 0.5], (5, 5)-(6, 5) after it.
    Spline s;
    s.degree = 1;
    s.knots = {0, 0, 0.5, 0.5};
    s.points = {{0, 0}, {1, 0}, {5, 5}, {6, 5}};
    auto curve = build(s);
    GeoCurve* leftCurve = nullptr;
    GeoCurve* rightCurve = nullptr;
    ASSERT_EQ(curve->split(0.5, GeoNurbs::eBoth, leftCurve, rightCurve), GeoStatus::Success);
    auto left = asNurbs(leftCurve);
    auto right = asNurbs(rightCurve);
    ASSERT_EQ(left->pointCount(), 2);
    ASSERT_EQ(right->pointCount(), 2);
    EXPECT_EQ(left->controlPoint(1), GeoPoint2D(1, 0));
    EXPECT_EQ(right->controlPoint(0), GeoPoint2D(5, 5));
}

TEST(NurbsPieceTest, SubsetCopiesTheWholeCurveAndRefusesOutsideOrEmptyRanges)
{
    auto curve = build(cubicBezier());
    const struct {
        const char* name;
        double a;
        double b;
        long status;
        bool piece;
    } cases[] = {
        {"whole domain: a copy", 0.0, 1.0, GeoStatus::Success, true},
        {"inside", 0.2, 0.7, GeoStatus::Success, true},
        {"beyond the end", 0.2, 1.0 + 2e-9, GeoStatus::NotProvided, false},
        {"before the start", -2e-9, 0.5, GeoStatus::NotProvided, false},
        {"empty", 0.4, 0.4, GeoStatus::InvalidArgument, false},
        {"reversed", 0.6, 0.4, GeoStatus::InvalidArgument, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeoCurve* piece = nullptr;
        EXPECT_EQ(curve->subset(c.a, c.b, piece), c.status);
        std::unique_ptr<GeoCurve> owner(piece);
        ASSERT_EQ(piece != nullptr, c.piece);
        if (piece) {
            EXPECT_NEAR(piece->start(), c.a, 1e-15);
            EXPECT_NEAR(piece->end(), c.b, 1e-15);
        }
    }
}

TEST(NurbsPieceTest, RestrictionReplacesTheCurveOrKeepsItWhenNothingWouldRemain)
{
    GeoNurbs* curve = build(cubicBezier()).release();
    GeoCurve* result = nullptr;
    // A piece ending within 3e-4 of the start: nothing to hand out, the curve stays.
    EXPECT_EQ(curve->replaceWithRestriction(0.0, 1e-4, result), GeoStatus::Degenerate);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(curve->replaceWithRestriction(0.25, 2.0, result), GeoStatus::NotProvided);
    EXPECT_EQ(result, nullptr);
    GeoPoint2D expected;
    ASSERT_EQ(curve->evaluate(0.5, expected), GeoStatus::Success);
    // The curve deletes itself (the sanitizer reports it otherwise); result replaces it.
    ASSERT_EQ(curve->replaceWithRestriction(0.25, 0.75, result), GeoStatus::Success);
    std::unique_ptr<GeoCurve> owner(result);
    ASSERT_TRUE(result);
    GeoPoint2D p;
    ASSERT_EQ(result->evaluate(0.5, p), GeoStatus::Success);
    EXPECT_NEAR(p.distance(expected), 0.0, 1e-14);
    EXPECT_EQ(result->start(), 0.25);
    EXPECT_EQ(result->end(), 0.75);
}

// ---------------------------------------------------------------- joining

TEST(NurbsJoinTest, TwoSegmentsSharingAnEndBecomeOnePolyline)
{
    auto curve = build(segment({0, 0}, {1, 0}));
    GeoNurbs* other = build(segment({1, 0}, {1, 2})).release();
    ASSERT_EQ(curve->joinWith(other), GeoStatus::Success);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(curve->degree(), 1);
    ASSERT_EQ(curve->pointCount(), 3);
    const GeoPoint2D expected[] = {{0, 0}, {1, 0}, {1, 2}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(curve->controlPointGeom(i), expected[i]);
    EXPECT_EQ(curve->start(), 0.0);
    EXPECT_EQ(curve->end(), 2.0);
    GeoPoint2D p;
    ASSERT_EQ(curve->evaluate(1.5, p), GeoStatus::Success);
    EXPECT_NEAR(p.distance(GeoPoint2D(1, 1)), 0.0, 1e-15);
}

TEST(NurbsJoinTest, CurvesOfDifferentKindsJoinWithoutMovingEitherOne)
{
    // A rational quarter circle from (1, 0) to (0, 1), then the same kind of arc on to
    // (-1, 0) whose weights are all three times larger (the same arc): the meeting
    // weights differ. Then a cubic segment (degree raised from 1) and a straight piece.
    Spline second = quarterCircle(1.0, 3.0);
    second.points = {{0, 1}, {-1, 1}, {-1, 0}};
    auto curve = build(quarterCircle());
    GeoNurbs* other = build(second).release();
    ASSERT_EQ(curve->joinWith(other), GeoStatus::Success);
    EXPECT_EQ(curve->end(), 2.0);
    for (int i = 0; i <= 80; ++i) {
        GeoPoint2D p;
        ASSERT_EQ(curve->evaluate(i / 40.0, p), GeoStatus::Success);
        EXPECT_NEAR(p.module(), 1.0, 1e-14);
        EXPECT_GE(p.y(), -1e-15);
    }
    // A line of lower degree and without weights is raised to the joined curve's kind.
    other = build(segment({-1, 0}, {-1, -2})).release();
    ASSERT_EQ(curve->joinWith(other), GeoStatus::Success);
    EXPECT_EQ(curve->degree(), 2);
    GeoPoint2D p;
    ASSERT_EQ(curve->evaluate(2.5, p), GeoStatus::Success);
    EXPECT_NEAR(p.distance(GeoPoint2D(-1, -1)), 0.0, 1e-14);
    ASSERT_EQ(curve->evaluate(3.0, p), GeoStatus::Success);
    EXPECT_NEAR(p.distance(GeoPoint2D(-1, -2)), 0.0, 1e-14);
}

TEST(NurbsJoinTest, RestrictedEndsAreCutOffBeforeJoining)
{
    // This curve runs (0, 0)-(4, 0) restricted to [0, 0.5], that is up to (2, 0); other
    // runs (2, 0)-(2, 4) restricted to [0, 0.25], up to (2, 1).
    auto curve = build(segment({0, 0}, {4, 0}));
    ASSERT_EQ(curve->setDomain(0.0, 0.5), GeoStatus::Success);
    auto second = build(segment({2, 0}, {2, 4}));
    ASSERT_EQ(second->setDomain(0.0, 0.25), GeoStatus::Success);
    GeoNurbs* other = second.release();
    ASSERT_EQ(curve->joinWith(other), GeoStatus::Success);
    EXPECT_EQ(curve->start(), 0.0);
    EXPECT_DOUBLE_EQ(curve->end(), 0.75);
    GeoPoint2D p;
    ASSERT_EQ(curve->evaluate(curve->end(), p), GeoStatus::Success);
    EXPECT_NEAR(p.distance(GeoPoint2D(2, 1)), 0.0, 1e-14);
    ASSERT_EQ(curve->evaluate(0.5, p), GeoStatus::Success);
    EXPECT_NEAR(p.distance(GeoPoint2D(2, 0)), 0.0, 1e-14);
}

TEST(NurbsRefineTest, PeriodicStretchesPastTheFirstPeriodOrAcrossTheSeamAreCut)
{
    // A closed outline cut by the region booleans asks for stretches of a periodic
    // curve anywhere along its turned domain.
    Spline periodic;
    periodic.degree = 3;
    periodic.knots = {0, 0.2, 0.45, 0.6, 0.8};
    periodic.points = {{0, 0}, {2, -1}, {4, 0.5}, {3, 3}, {0.5, 2.5}};
    std::unique_ptr<GeoNurbs> ring = build(periodic);
    const double stretches[][2] = {{0.7, 1.3}, {1.1, 1.5}, {-0.25, 0.1}, {2.9, 3.6}};
    for (const auto& range : stretches) {
        SCOPED_TRACE(range[0]);
        // The domain is turned first, as cutting a closed outline does.
        std::unique_ptr<GeoCurve> turned(ring->clone());
        ASSERT_EQ(turned->setDomain(range[0], range[0] + 1.0), GeoStatus::Success);
        GeoCurve* raw = nullptr;
        ASSERT_EQ(static_cast<GeoNurbs&>(*turned).subset(range[0], range[1], raw), GeoStatus::Success);
        std::unique_ptr<GeoCurve> piece(raw);
        EXPECT_NEAR(piece->start(), range[0], 1e-12);
        EXPECT_NEAR(piece->end(), range[1], 1e-12);
        for (int i = 0; i <= 8; ++i) {
            GeoPoint2D onPiece;
            ASSERT_EQ(piece->evaluate(piece->start() + (piece->end() - piece->start()) * i / 8, onPiece),
                      GeoStatus::Success);
            GeoPoint2D onRing;
            ASSERT_EQ(ring->evaluate(range[0] + (range[1] - range[0]) * i / 8, onRing), GeoStatus::Success);
            EXPECT_LT(onPiece.distance(onRing), 1e-10);
        }
    }
    // More than one turn is no stretch of the curve.
    std::unique_ptr<GeoCurve> turned(ring->clone());
    ASSERT_EQ(turned->setDomain(0.5, 1.5), GeoStatus::Success);
    GeoCurve* raw = nullptr;
    EXPECT_NE(static_cast<GeoNurbs&>(*turned).subset(0.5, 1.7, raw), GeoStatus::Success);
    EXPECT_EQ(raw, nullptr);
}

TEST(NurbsJoinTest, RefusalsLeaveBothCurvesAsTheyWere)
{
    auto curve = build(segment({0, 0}, {1, 0}));
    GeoNurbs* none = nullptr;
    EXPECT_THROW(curve->joinWith(none), AssertionError);
    GeoNurbs* self = curve.get();
    EXPECT_EQ(curve->joinWith(self), GeoStatus::InvalidArgument);
    EXPECT_EQ(self, curve.get());

    Spline periodic;
    periodic.degree = 2;
    periodic.knots = {0, 0.25, 0.5, 0.75};
    periodic.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::unique_ptr<GeoNurbs> ring = build(periodic);
    GeoNurbs* other = ring.get();
    EXPECT_EQ(curve->joinWith(other), GeoStatus::InvalidArgument);
    EXPECT_EQ(other, ring.get());

    // A curve shorter than 1e-6 is not joined: 0, and both stay.
    std::unique_ptr<GeoNurbs> tiny = build(segment({1, 0}, {1, 5e-7}));
    other = tiny.get();
    EXPECT_EQ(curve->joinWith(other), GeoStatus::Success);
    EXPECT_EQ(other, tiny.get());
    EXPECT_EQ(curve->pointCount(), 2);
    EXPECT_EQ(curve->end(), 1.0);
}

// ---------------------------------------------------------------- points, weights, domain

TEST(NurbsPointEditTest, WeightsAreSetOnlyOnRationalCurvesAndStayPositive)
{
    auto curve = build(cubicBezier());
    EXPECT_EQ(curve->setWeight(0, 2.0), GeoStatus::InvalidArgument);
    EXPECT_EQ(curve->rationalize(), GeoStatus::Success);
    ASSERT_TRUE(curve->rational());
    EXPECT_EQ(curve->setWeight(0, 2.0), GeoStatus::Success);
    EXPECT_EQ(curve->weight(0), 2.0);
    // Index -3 wraps to 1: its stored point (1, 2) stays, so the geometric one halves.
    EXPECT_EQ(curve->setWeight(-3, 2.0), GeoStatus::Success);
    EXPECT_EQ(curve->weight(1), 2.0);
    EXPECT_EQ(curve->controlPointGeom(1), GeoPoint2D(0.5, 1.0));
    EXPECT_EQ(curve->setWeight(1, 0.0), GeoStatus::InvalidArgument);
    EXPECT_EQ(curve->weight(1), 2.0);

    // setControlPoint stores X times the weight, given or current.
    curve->setControlPoint(2, GeoPoint2D(1, 1), nullptr);
    EXPECT_EQ(curve->controlPoint(2), GeoPoint2D(1, 1));
    double w = 4.0;
    curve->setControlPoint(1, GeoPoint2D(1, 1), &w);
    EXPECT_EQ(curve->controlPoint(1), GeoPoint2D(4, 4));
    EXPECT_EQ(curve->weight(1), 2.0);
}

TEST(NurbsPointEditTest, ReparameterisationMovesTheDomainAndKeepsThePoints)
{
    Spline periodic;
    periodic.degree = 2;
    periodic.knots = {0, 0.25, 0.5, 0.75};
    periodic.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const struct {
        const char* name;
        Spline spline;
        std::function<long(GeoNurbs&)> edit;
        double start;
        double end;
        double period;
    } cases[] = {
        {"open onto [2, 5]", cubicBezier(), [](GeoNurbs& c) { return c.reparameterized(2.0, 5.0); }, 2, 5, 0},
        {"periodic onto [2, 5]", periodic, [](GeoNurbs& c) { return c.reparameterized(2.0, 5.0); }, 2, 5, 3},
        {"open shifted to -1", cubicBezier(), [](GeoNurbs& c) { return c.reparameterized(-1.0); }, -1, 0, 0},
        {"periodic normalised", [&] {
             Spline s = periodic;
             s.knots = {2, 3, 4, 5};
             s.interval = 4;
             return s;
         }(),
         [](GeoNurbs& c) { return c.normalized(); }, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto original = build(c.spline);
        auto curve = build(c.spline);
        ASSERT_EQ(c.edit(*curve), GeoStatus::Success);
        EXPECT_DOUBLE_EQ(curve->start(), c.start);
        EXPECT_DOUBLE_EQ(curve->end(), c.end);
        EXPECT_DOUBLE_EQ(curve->period(), c.period);
        const double scale = (original->end() - original->start()) / (c.end - c.start);
        EXPECT_LE(deviation(*curve, *original,
                            [&](double s) { return original->start() + (s - c.start) * scale; }),
                  1e-13);
    }
    GeoNurbs empty;
    EXPECT_EQ(empty.normalized(), GeoStatus::NotProvided);
    EXPECT_EQ(empty.reparameterized(1.0), GeoStatus::NotProvided);
    auto curve = build(cubicBezier());
    EXPECT_EQ(curve->reparameterized(3.0, 3.0), GeoStatus::NotProvided);
    EXPECT_EQ(curve->reparameterized(3.0, 2.0), GeoStatus::NotProvided);
    EXPECT_EQ(curve->end(), 1.0);
}

TEST(NurbsPointEditTest, SnapClosedMovesOnlyNearlyClosedOpenCurves)
{
    auto withLast = [](GeoPoint2D last) {
        Spline s = cubicBezier();
        s.points.back() = last;
        s.weights = {1, 2, 2, 3};
        return s;
    };
    Spline periodic;
    periodic.degree = 2;
    periodic.knots = {0, 0.25, 0.5, 0.75};
    periodic.points = {{0, 0}, {1, 0}, {1, 1}, {0.005, 0}};
    const struct {
        const char* name;
        Spline spline;
        bool snapped;
    } cases[] = {
        {"0.005 apart", withLast({0.005, 0}), true},
        {"0.02 apart", withLast({0.02, 0}), false},
        {"periodic", periodic, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto curve = build(c.spline);
        const GeoPoint2D before = curve->controlPointGeom(3);
        EXPECT_EQ(curve->snapClosed(0.01), GeoStatus::Success);
        const GeoPoint2D after = curve->controlPointGeom(3);
        EXPECT_EQ(after == curve->controlPointGeom(0), c.snapped);
        EXPECT_EQ(after == before, !c.snapped);
    }
}

TEST(NurbsPointEditTest, SnapEndMovesAnEndPointOfAnUnrestrictedCurve)
{
    Spline s = cubicBezier();
    s.weights = {2, 1, 1, 4};
    auto curve = build(s);
    EXPECT_EQ(curve->snapEnd(GeoNurbs::eLeft, GeoPoint2D(-1, -1)), GeoStatus::Success);
    EXPECT_EQ(curve->snapEnd(GeoNurbs::eBoth, GeoPoint2D(5, 5)), GeoStatus::Success);
    EXPECT_EQ(curve->controlPointGeom(0), GeoPoint2D(-1, -1));
    EXPECT_EQ(curve->controlPointGeom(3), GeoPoint2D(5, 5));
    EXPECT_EQ(curve->controlPoint(3), GeoPoint2D(20, 20));
    ASSERT_EQ(curve->setDomain(0.0, 0.5), GeoStatus::Success);
    EXPECT_THROW(curve->snapEnd(GeoNurbs::eRight, GeoPoint2D(0, 0)), AssertionError);
}

TEST(NurbsPointEditTest, AddSpanAppendsAKnotSpanAndAPoint)
{
    auto curve = build(segment({0, 0}, {1, 0}));
    GeoPoint2D p(1, 1);
    EXPECT_EQ(curve->addSpan(0.5, p), GeoStatus::InvalidCurve);
    ASSERT_EQ(curve->addSpan(2.0, p), GeoStatus::Success);
    EXPECT_EQ(curve->pointCount(), 3);
    EXPECT_EQ(curve->end(), 2.0);
    GeoPoint2D q;
    ASSERT_EQ(curve->evaluate(1.5, q), GeoStatus::Success);
    EXPECT_EQ(q, GeoPoint2D(1, 0.5));
    ASSERT_EQ(curve->rationalize(), GeoStatus::Success);
    EXPECT_THROW(curve->addSpan(3.0, p), AssertionError);
}

// ---------------------------------------------------------------- derived curves

TEST(NurbsDerivedCurveTest, ArcLengthCopyIsParameterisedByTheIntegralOfTheSquaredSpeed)
{
    // The line (0, 0)-(2, 0) over [0, 1] has the squared speed 4: S runs from 0 to 4.
    auto curve = build(segment({0, 0}, {2, 0}));
    GeoCurve* copy = nullptr;
    ASSERT_EQ(curve->arcLengthCopy(0.0, 1.0, copy), GeoStatus::Success);
    std::unique_ptr<GeoCurve> owner(copy);
    EXPECT_EQ(copy->start(), 0.0);
    EXPECT_NEAR(copy->end(), 4.0, 1e-14);
    for (double s : {0.0, 1.0, 2.0, 4.0}) {
        GeoPoint2D p;
        ASSERT_EQ(copy->evaluate(s, p), GeoStatus::Success);
        EXPECT_NEAR(p.x(), s / 2.0, 1e-14);
        EXPECT_NEAR(p.y(), 0.0, 1e-14);
    }
    EXPECT_EQ(curve->arcLengthCopy(0.0, 1.5, copy), GeoStatus::InvalidArgument);
    EXPECT_EQ(copy, nullptr);
}

TEST(NurbsDerivedCurveTest, PerpendicularFootLiesWhereTheLineFromThePointIsNormal)
{
    auto circle = build(quarterCircle());
    auto line = build(segment({0, 0}, {4, 0}));
    const struct {
        const char* name;
        GeoNurbs* curve;
        GeoPoint2D p;
        GeoPoint2D q;
        GeoPoint2D foot;
        double t;
    } cases[] = {
        // The normal of a circle runs through its centre: the foot from (2, 2) is on the
        // diagonal, at t = 1/2 by symmetry.
        {"circle", circle.get(), {2, 2}, {0.9, 0.3}, {kHalfRoot2, kHalfRoot2}, 0.5},
        {"line", line.get(), {1, 3}, {1.2, 0}, {1, 0}, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeoPoint2D foot;
        double t = -1.0;
        ASSERT_EQ(c.curve->perpendicularThru(c.p, c.q, foot, t), GeoStatus::Success);
        EXPECT_NEAR(foot.distance(c.foot), 0.0, 1e-9);
        EXPECT_NEAR(t, c.t, 1e-9);
    }
    // From (5, 3) the foot on the line would be (5, 0), beyond its end.
    GeoPoint2D foot;
    double t = 0.0;
    EXPECT_EQ(line->perpendicularThru(GeoPoint2D(5, 3), GeoPoint2D(3, 0), foot, t), GeoStatus::NotProvided);
    GeoNurbs empty;
    EXPECT_EQ(empty.perpendicularThru(GeoPoint2D(5, 3), GeoPoint2D(3, 0), foot, t), GeoStatus::NotProvided);
}
