// Fitting quadratic pieces through points: straight runs, the squared-distance tolerance,
// splits that share their point, coincident points, and a sampled arc kept within bound.
#include "geometry/FittingCurve.h"

#include "geometry/GeoObject.h"

#include "core/VynErrors.h"

#include "support/PointChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace VynSystem;
using TestSupport::expectPointNear;

namespace {

using Piece = std::vector<GeoPoint2D>;

// Points with ids 100, 101, ... so that copies of input points can be recognised.
std::vector<GeoPoint2D> numberedPoints(const std::vector<std::pair<double, double>>& xy)
{
    std::vector<GeoPoint2D> points;
    for (const auto& p : xy) {
        points.emplace_back(p.first, p.second);
        points.back().setID(100 + points.size() - 1);
    }
    return points;
}

std::vector<GeoPoint2D*> pointersTo(std::vector<GeoPoint2D>& points)
{
    std::vector<GeoPoint2D*> pointers;
    for (GeoPoint2D& p : points)
        pointers.push_back(&p);
    return pointers;
}

std::vector<Piece> fit(std::vector<GeoPoint2D>& points, double tolerance)
{
    CFittingCurve fitter;
    std::vector<Piece> pieces;
    fitter.fitting(pointersTo(points), tolerance, pieces);
    return pieces;
}

// The piece's ends are copies of the input points (ids included) and its inner control
// point is the midpoint of the ends, computed (id unset).
void expectStraightPiece(const Piece& piece, const GeoPoint2D& start, const GeoPoint2D& end)
{
    ASSERT_EQ(piece.size(), 3u);
    EXPECT_EQ(piece[0].id(), start.id());
    EXPECT_EQ(piece[2].id(), end.id());
    expectPointNear(piece[0], start, 0.0);
    expectPointNear(piece[2], end, 0.0);
    expectPointNear(piece[1], GeoPoint2D((start.x() + end.x()) / 2, (start.y() + end.y()) / 2), 1e-12);
    EXPECT_EQ(piece[1].id(), kGeoUnsetId);
}

GeoPoint2D bezierPoint(const Piece& piece, double u)
{
    const double w = 1.0 - u;
    return GeoPoint2D(w * w * piece[0].x() + 2 * u * w * piece[1].x() + u * u * piece[2].x(),
                      w * w * piece[0].y() + 2 * u * w * piece[1].y() + u * u * piece[2].y());
}

double distanceToChain(const GeoPoint2D& p, const std::vector<Piece>& pieces)
{
    const int samples = 2000;
    double best = HUGE_VAL;
    for (const Piece& piece : pieces)
        for (int i = 0; i <= samples; ++i)
            best = std::min(best, p.distance(bezierPoint(piece, double(i) / samples)));
    return best;
}

TEST(FittingCurve, TwoPointsGiveTheStraightPieceThroughTheirMidpoint)
{
    std::vector<GeoPoint2D> points = numberedPoints({{1, 2}, {7, -4}});
    const std::vector<Piece> pieces = fit(points, 1.0);
    ASSERT_EQ(pieces.size(), 1u);
    expectStraightPiece(pieces[0], points[0], points[1]);
}

TEST(FittingCurve, StraightRunsGiveOneStraightPiece)
{
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> xy;
    } cases[] = {
        // The middle point lies 0.09 from the chord: it is dropped.
        {"three points, middle near the chord", {{0, 0}, {5, 0.09}, {10, 0}}},
        // Evenly spaced on a line: both tangent lengths are a third of the run, so the
        // reduced control point is the midpoint and the deviation vanishes.
        {"five collinear points", {{0, 0}, {1, 2}, {2, 4}, {3, 6}, {4, 8}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GeoPoint2D> points = numberedPoints(c.xy);
        const std::vector<Piece> pieces = fit(points, 1.0);
        ASSERT_EQ(pieces.size(), 1u);
        expectStraightPiece(pieces[0], points.front(), points.back());
    }
}

TEST(FittingCurve, MiddlePointBeyondTheChordLimitBendsThePiece)
{
    std::vector<GeoPoint2D> points = numberedPoints({{0, 0}, {5, 2}, {10, 0}});
    const std::vector<Piece> pieces = fit(points, 100.0);
    ASSERT_EQ(pieces.size(), 1u);
    // Symmetric run: the control point sits on the axis, above the chord.
    EXPECT_NEAR(pieces[0][1].x(), 5.0, 1e-9);
    EXPECT_GT(pieces[0][1].y(), 2.0);
}

// Points A, A, M, B, B: both end tangents vanish, so the piece is the straight one and
// the only deviation is M's squared distance to the chord's midpoint, M.y².
TEST(FittingCurve, ToleranceBoundsTheSquaredDeviation)
{
    const struct {
        double height;
        double tolerance;
        size_t pieces;
    } cases[] = {
        {0.6, 0.5, 1},  // 0.36 < 0.5, although 0.6 > 0.5
        {0.6, 0.3, 2},  // 0.36 >= 0.3 and below 1 there is no refinement
        {1.9, 4.0, 1},  // 3.61 < 4
        {1.2, 1.3, 2},  // 1.44 in [1.3, 1.69): refined, but a straight piece cannot bend
        {0.6, 0.0, 2},  // never met
        {0.6, -1.0, 2}, // never met
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("height " + std::to_string(c.height) + " tolerance " + std::to_string(c.tolerance));
        std::vector<GeoPoint2D> points = numberedPoints({{0, 0}, {0, 0}, {5, c.height}, {10, 0}, {10, 0}});
        const std::vector<Piece> pieces = fit(points, c.tolerance);
        ASSERT_EQ(pieces.size(), c.pieces);
        if (c.pieces == 1) {
            expectStraightPiece(pieces[0], points[0], points[4]);
        } else {
            // Split at M: the halves share it.
            expectStraightPiece(pieces[0], points[0], points[2]);
            expectStraightPiece(pieces[1], points[2], points[4]);
        }
    }
}

TEST(FittingCurve, UnmeetableToleranceGivesAChainOfChords)
{
    // Seven points on a half circle of radius 10: every middle point of three lies
    // far more than 0.1 from its chord, so each run ends as a two-point run.
    std::vector<std::pair<double, double>> xy;
    for (int i = 0; i < 7; ++i)
        xy.emplace_back(10 * std::cos(M_PI * i / 6), 10 * std::sin(M_PI * i / 6));
    for (double tolerance : {0.0, -2.0}) {
        SCOPED_TRACE(tolerance);
        std::vector<GeoPoint2D> points = numberedPoints(xy);
        const std::vector<Piece> pieces = fit(points, tolerance);
        ASSERT_EQ(pieces.size(), points.size() - 1);
        for (size_t i = 0; i < pieces.size(); ++i)
            expectStraightPiece(pieces[i], points[i], points[i + 1]);
    }
}

TEST(FittingCurve, SampledArcIsFollowedWithinTheTolerance)
{
    // 40 points over three quarters of a circle of radius 50. Squared tolerance 0.04:
    // every point lies within 0.2 of the chain (a dropped middle point within 0.1).
    std::vector<std::pair<double, double>> xy;
    for (int i = 0; i < 40; ++i) {
        const double angle = 1.5 * M_PI * i / 39;
        xy.emplace_back(50 * std::cos(angle), 50 * std::sin(angle));
    }
    std::vector<GeoPoint2D> points = numberedPoints(xy);
    const std::vector<Piece> pieces = fit(points, 0.04);
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_LT(pieces.size(), points.size() - 1);
    EXPECT_EQ(pieces.front()[0].id(), points.front().id());
    EXPECT_EQ(pieces.back()[2].id(), points.back().id());
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i][2].id(), pieces[i + 1][0].id()) << "piece " << i;
        expectPointNear(pieces[i][2], pieces[i + 1][0], 0.0);
    }
    for (const GeoPoint2D& p : points)
        EXPECT_LE(distanceToChain(p, pieces), 0.2 + 1e-3) << "point " << p.id();
}

TEST(FittingCurve, CoincidentPointsGiveFinitePieces)
{
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> xy;
        double tolerance;
        std::vector<int> pieceEnds; // indices of the input points that start and end pieces
    } cases[] = {
        // Ends coincide, so there is no chord; the spike of 5 is not dropped, its one
        // piece is straight (zero coefficients) and 25 above the tolerance: split at it.
        {"three points, equal ends", {{1, 1}, {4, 5}, {1, 1}}, 1.0, {0, 1, 2}},
        // A spike shorter than the chord limit is dropped.
        {"three points, equal ends, tiny spike", {{1, 1}, {1.03, 1.04}, {1, 1}}, 1.0, {0, 2}},
        {"four equal points", {{3, 3}, {3, 3}, {3, 3}, {3, 3}}, 1.0, {0, 3}},
        // The straight piece is a single point, so the Newton step has no denominator;
        // the deviation 9 stays in [4, 16) through the refinement and M splits the run.
        {"closed spike with doubled ends", {{0, 0}, {0, 0}, {3, 0}, {0, 0}, {0, 0}}, 4.0, {0, 2, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GeoPoint2D> points = numberedPoints(c.xy);
        std::vector<Piece> pieces;
        ASSERT_NO_THROW(pieces = fit(points, c.tolerance));
        ASSERT_EQ(pieces.size(), c.pieceEnds.size() - 1);
        for (size_t i = 0; i < pieces.size(); ++i)
            expectStraightPiece(pieces[i], points[c.pieceEnds[i]], points[c.pieceEnds[i + 1]]);
    }
}

// Opens the run fitter to a run whose end tangents are given.
class RunFitter : public CFittingCurve {
public:
    using CFittingCurve::FitQuadratic;
};

// A split can hand a run of coincident points real tangents from its neighbours; such a
// run has no chord length to set parameters by.
TEST(FittingCurve, CoincidentRunWithTangentsGivesThePointPiece)
{
    std::vector<GeoPoint2D> points = numberedPoints({{3, 3}, {3, 3}, {3, 3}, {3, 3}});
    RunFitter fitter;
    std::vector<Piece> pieces;
    fitter.fitting(pointersTo(points), 1.0, pieces);
    fitter.FitQuadratic(0, 3, GeoPoint2D(1, 0), GeoPoint2D(0, 1), 1.0);
    fitter.fitting({}, 1.0, pieces);
    ASSERT_EQ(pieces.size(), 2u);
    expectStraightPiece(pieces[1], points[0], points[3]);
}

TEST(FittingCurve, EachCallAppendsToThePiecesOfEarlierCalls)
{
    std::vector<GeoPoint2D> first = numberedPoints({{0, 0}, {2, 0}});
    std::vector<GeoPoint2D> second = numberedPoints({{5, 5}, {5, 9}});
    std::vector<GeoPoint2D> single = numberedPoints({{8, 8}});
    CFittingCurve fitter;
    std::vector<Piece> pieces;
    fitter.fitting(pointersTo(first), 1.0, pieces);
    fitter.fitting(pointersTo(second), 1.0, pieces);
    ASSERT_EQ(pieces.size(), 2u);
    expectStraightPiece(pieces[0], first[0], first[1]);
    expectStraightPiece(pieces[1], second[0], second[1]);

    // Fewer than two points fit nothing, but still hand out the pieces so far.
    std::vector<Piece> again = {{GeoPoint2D(1, 1)}};
    fitter.fitting(pointersTo(single), 1.0, again);
    ASSERT_EQ(again.size(), 2u);
    expectStraightPiece(again[1], second[0], second[1]);
}

TEST(FittingCurve, NullPointIsRefused)
{
    GeoPoint2D p(1, 1);
    CFittingCurve fitter;
    std::vector<Piece> pieces;
    EXPECT_THROW(fitter.fitting({&p, nullptr, &p}, 1.0, pieces), AssertionError);
}

} // namespace
