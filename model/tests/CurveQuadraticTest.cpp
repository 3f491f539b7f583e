// Tests of the quadratic curve's conversions (sampling, edit control, control from a
// chain, chains of quadratic pieces, fitting parameters) and of the grading of its
// control point and the transfer of curvature between pieces.
#include "model/CurveQuadratic.h"

#include "model/CurveObject.h"
#include "model/tests/support/GradedFixture.h"
#include "model/tests/support/TestCurve.h"
#include "model/tests/support/TestPiece.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace VynSystem {
namespace TestSupport {
namespace {

// An independent evaluation of the quadratic Bezier.
GeoPoint2D bezier(const GeoPoint2D& s, const GeoPoint2D& c, const GeoPoint2D& e, double t)
{
    return GeoPoint2D((1 - t) * (1 - t) * s.x() + 2 * t * (1 - t) * c.x() + t * t * e.x(),
                      (1 - t) * (1 - t) * s.y() + 2 * t * (1 - t) * c.y() + t * t * e.y());
}

void expectNear(const GeoPoint2D& actual, const GeoPoint2D& expected, double tolerance)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

std::vector<GeoPoint2D> samples(const GeoPoint2D& s, const GeoPoint2D& c, const GeoPoint2D& e, int count)
{
    std::vector<GeoPoint2D> points;
    for (int i = 0; i < count; ++i)
        points.push_back(bezier(s, c, e, double(i) / (count - 1)));
    return points;
}

const GeoPoint2D kStart(0, 0);
const GeoPoint2D kControl(5, 5);
const GeoPoint2D kEnd(10, 0);

// ---- sampling and the edit control

TEST(CurveQuadraticTest, StoredPointsSitAtNinthsOfTheCurve)
{
    std::vector<GeoPoint2D> points(3);
    const GeoRectangle bounds = CurveObject::getOldCurvePointsForNurbs(kStart, kControl, kEnd, points, 0);
    ASSERT_EQ(points.size(), 10u);
    // x(t) = 10t and y(t) = 10t(1 - t) for this curve.
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const double t = k / 9.0;
        expectNear(points[k], GeoPoint2D(10 * t, 10 * t * (1 - t)), 1e-12);
    }
    // The middle samples are at 4/9 and 5/9 (y = 200/81), below the apex y = 2.5.
    EXPECT_NEAR(points[4].y(), 200.0 / 81.0, 1e-12);
    EXPECT_LT(points[4].y(), 2.5);
    EXPECT_DOUBLE_EQ(bounds.left(), 0.0);
    EXPECT_DOUBLE_EQ(bounds.right(), 10.0);
    EXPECT_DOUBLE_EQ(bounds.bottom(), 0.0);
    EXPECT_NEAR(bounds.top(), 200.0 / 81.0, 1e-12);
}

TEST(CurveQuadraticTest, EditControlIsTheApexOfTheCurve)
{
    struct Case {
        const char* name;
        GeoPoint2D s, c, e, expected;
    };
    const Case cases[] = {
        // (S + 2C + E)/4 = (20, 10)/4.
        {"symmetric", kStart, kControl, kEnd, GeoPoint2D(5, 2.5)},
        // (0 + 4 + 10, 0 + 12 + 0)/4.
        {"asymmetric", GeoPoint2D(0, 0), GeoPoint2D(2, 6), GeoPoint2D(10, 0), GeoPoint2D(3.5, 3)},
        // Collinear: the chord midpoint, whatever the control.
        {"straight", GeoPoint2D(0, 0), GeoPoint2D(30, 0), GeoPoint2D(10, 0), GeoPoint2D(5, 0)},
        // The control nearly above the chord midpoint: rounding defeats the line
        // construction, and the apex is still the answer, never the origin.
        {"construction fails", GeoPoint2D(-731.2715117751975, 694.8674738744653),
         GeoPoint2D(-101.86113638905978, 46.993249828887656), GeoPoint2D(527.5492379532282, -489.8619485211566),
         0.25 * (GeoPoint2D(-731.2715117751975, 694.8674738744653)
                 + 2.0 * GeoPoint2D(-101.86113638905978, 46.993249828887656)
                 + GeoPoint2D(527.5492379532282, -489.8619485211566))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(CurveObject::getEditControlFromOldCurve(c.s, c.c, c.e), c.expected, 1e-9);
    }
}

// ---- control point from a chain of points

TEST(CurveQuadraticTest, ControlFromChainRecoversTheSampledQuadratic)
{
    struct Case {
        const char* name;
        GeoPoint2D s, c, e;
    };
    const Case cases[] = {
        {"symmetric", kStart, kControl, kEnd},
        {"asymmetric", GeoPoint2D(0, 0), GeoPoint2D(2, 6), GeoPoint2D(10, 0)},
        {"oblique chord", GeoPoint2D(1, 1), GeoPoint2D(8, -3), GeoPoint2D(4, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GeoPoint2D> points;
        CurveObject::getOldCurvePointsForNurbs(c.s, c.c, c.e, points, 0);
        // The chord frame works in single precision.
        expectNear(CurveObject::getOldCurveCtrlFromNurbs(points), c.c, 1e-4);
    }
}

TEST(CurveQuadraticTest, ControlFromShortOrStraightChains)
{
    struct Case {
        const char* name;
        std::vector<GeoPoint2D> points;
        GeoPoint2D expected;
    };
    const Case cases[] = {
        {"one point", {GeoPoint2D(3, 4)}, GeoPoint2D(3, 4)},
        {"two points", {GeoPoint2D(0, 0), GeoPoint2D(4, 2)}, GeoPoint2D(2, 1)},
        {"coincident ends", {GeoPoint2D(0, 0), GeoPoint2D(3, 4), GeoPoint2D(0, 0)}, GeoPoint2D(3, 4)},
        {"middle on the chord", {GeoPoint2D(0, 0), GeoPoint2D(5, 0.01), GeoPoint2D(10, 0)}, GeoPoint2D(5, 0.01)},
        // Apex (5, 2.5): control 2 (5, 2.5) - (5, 0).
        {"three points", {GeoPoint2D(0, 0), GeoPoint2D(5, 2.5), GeoPoint2D(10, 0)}, GeoPoint2D(5, 5)},
        {"five collinear",
         {GeoPoint2D(0, 0), GeoPoint2D(1, 1), GeoPoint2D(2, 2), GeoPoint2D(3, 3), GeoPoint2D(4, 4)},
         GeoPoint2D(2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(CurveObject::getOldCurveCtrlFromNurbs(c.points), c.expected, 1e-4);
    }
    EXPECT_THROW(CurveObject::getOldCurveCtrlFromNurbs({}), AssertionError);
}

// ---- splitting a quadratic at a point on it

TEST(CurveQuadraticTest, SplitAtAPointGivesHalvesOnTheOriginal)
{
    struct Case {
        const char* name;
        GeoPoint2D s, c, e;
        double u;
        GeoPoint2D firstControl, secondControl;
    };
    const Case cases[] = {
        // De Casteljau at 1/2: midpoints of the legs.
        {"middle", kStart, kControl, kEnd, 0.5, GeoPoint2D(2.5, 2.5), GeoPoint2D(7.5, 2.5)},
        // At 1/3: (2/3 S + 1/3 C) and (2/3 C + 1/3 E).
        {"third", kStart, kControl, kEnd, 1.0 / 3.0, GeoPoint2D(5.0 / 3, 5.0 / 3), GeoPoint2D(20.0 / 3, 10.0 / 3)},
        // Collinear: midpoints towards the split point.
        {"straight", GeoPoint2D(0, 0), GeoPoint2D(5, 0), GeoPoint2D(10, 0), 0.4, GeoPoint2D(2, 0), GeoPoint2D(7, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GeoPoint2D q = bezier(c.s, c.c, c.e, c.u);
        GeoPoint2D a, b, cPrime, d;
        ASSERT_TRUE(splitQuadraticAtPoint(c.s, c.c, c.e, q, &a, &b, &cPrime, &d));
        expectNear(a, c.firstControl, 1e-9);
        expectNear(cPrime, c.secondControl, 1e-9);
        expectNear(b, q, 1e-12);
        expectNear(d, c.e, 1e-12);
        // The middle of each half is the original at u/2 and (1 + u)/2.
        expectNear(bezier(c.s, a, b, 0.5), bezier(c.s, c.c, c.e, c.u / 2), 1e-9);
        expectNear(bezier(b, cPrime, d, 0.5), bezier(c.s, c.c, c.e, (1 + c.u) / 2), 1e-9);
    }
}

TEST(CurveQuadraticTest, SplitAtAPointOffTheCurveLeavesTheOutputs)
{
    struct Case {
        const char* name;
        GeoPoint2D s, c, e, q;
    };
    const Case cases[] = {
        // x(u) = 10u reaches x = 20 only at u = 2.
        {"beyond the end", kStart, kControl, kEnd, GeoPoint2D(20, 1)},
        // x(u) = 20u(1 - u) never exceeds 5.
        {"no root", GeoPoint2D(0, 0), GeoPoint2D(10, 5), GeoPoint2D(0, 10), GeoPoint2D(8, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoPoint2D a(-1, -1), b(-2, -2), cPrime(-3, -3), d(-4, -4);
        EXPECT_FALSE(splitQuadraticAtPoint(c.s, c.c, c.e, c.q, &a, &b, &cPrime, &d));
        expectNear(a, GeoPoint2D(-1, -1), 0);
        expectNear(b, GeoPoint2D(-2, -2), 0);
        expectNear(cPrime, GeoPoint2D(-3, -3), 0);
        expectNear(d, GeoPoint2D(-4, -4), 0);
    }
}

// ---- chains of quadratic pieces

TEST(CurveQuadraticTest, ShortChainsAreCopiedAsTheyStand)
{
    const std::vector<GeoPoint2D> in{GeoPoint2D(0, 0), GeoPoint2D(1, 2), GeoPoint2D(3, 0)};
    std::vector<GeoPoint2D> out{GeoPoint2D(9, 9)};
    EXPECT_EQ(CurveObject::getCurveFromNurbs(&out, in, false, 0.01), 0);
    ASSERT_EQ(out.size(), 3u);
    for (std::size_t i = 0; i < in.size(); ++i)
        expectNear(out[i], in[i], 0);
}

TEST(CurveQuadraticTest, QuadraticChainWithoutCurveFactoryFailsEmpty)
{
    ScopedTestPointFactories points;
    const CurveObject::Implementations previous = CurveObject::implementations();
    CurveObject::setImplementations(CurveObject::Implementations());
    std::vector<GeoPoint2D> out{GeoPoint2D(9, 9)};
    try {
        CurveObject::getCurveFromNurbs(&out, samples(kStart, kControl, kEnd, 6), false, 0.01);
        ADD_FAILURE() << "no factory must fail";
    } catch (const FatalError& error) {
        EXPECT_STREQ(error.what(), "No implementation has been registered yet");
    }
    CurveObject::setImplementations(previous);
    EXPECT_TRUE(out.empty());
}

// The chain alternates end points and controls, passes through every inner input
// point, turns smoothly at every joint (the pieces of the quadratic NURBS meet with
// one tangent, and a split point takes the tangent of its piece) and stays near the
// sampled parabola.
TEST(CurveQuadraticTest, QuadraticChainPassesThroughTheInputPointsSmoothly)
{
    ScopedTestPointFactories points;
    ScopedTestCurveFactories curves;
    const std::vector<GeoPoint2D> in = samples(kStart, kControl, kEnd, 6);
    std::vector<GeoPoint2D> out;
    CurveObject::getCurveFromNurbs(&out, in, false, 0.01);
    // Six points, degree 2: four pieces, each split in two.
    ASSERT_EQ(out.size(), 1u + 4u * 4u);
    expectNear(out.front(), in.front(), 1e-9);
    expectNear(out.back(), in.back(), 1e-9);
    for (std::size_t k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        expectNear(out[4 * k - 2], in[k], 1e-9);
    }
    for (std::size_t j = 2; j + 2 < out.size(); j += 2) {
        SCOPED_TRACE(j);
        const GeoPoint2D before = out[j] - out[j - 1];
        const GeoPoint2D after = out[j + 1] - out[j];
        EXPECT_NEAR(before.crossProduct(after) / (before.module() * after.module()), 0.0, 1e-6);
        EXPECT_GT(before.dotProduct(after), 0.0);
    }
    for (std::size_t j = 0; j + 2 < out.size(); j += 2) {
        SCOPED_TRACE(j);
        // Every piece's middle near y = x (10 - x)/10.
        const GeoPoint2D middle = bezier(out[j], out[j + 1], out[j + 2], 0.5);
        EXPECT_NEAR(middle.y(), middle.x() * (10 - middle.x()) / 10, 0.05);
    }
}

TEST(CurveQuadraticTest, CubicFitChainFollowsTheInput)
{
    const std::vector<GeoPoint2D> in = samples(kStart, kControl, kEnd, 7);
    std::vector<GeoPoint2D> out;
    CurveObject::getCurveFromNurbs(&out, in, true, 0.01);
    ASSERT_GE(out.size(), 3u);
    ASSERT_EQ(out.size() % 2, 1u);
    expectNear(out.front(), in.front(), 1e-6);
    expectNear(out.back(), in.back(), 1e-6);
    for (std::size_t j = 0; j < out.size(); j += 2) {
        SCOPED_TRACE(j);
        // The fit through points of the parabola y = x (10 - x)/10 stays near it.
        EXPECT_NEAR(out[j].y(), out[j].x() * (10 - out[j].x()) / 10, 0.05);
    }
}

// ---- edit point picking

TEST(CurveQuadraticTest, NewEditPointFallsBackToTheGuess)
{
    const std::vector<GeoPoint2D> line{GeoPoint2D(0, 0), GeoPoint2D(2, 0), GeoPoint2D(4, 0), GeoPoint2D(6, 0)};
    const GeoPoint2D guess(2.1, 0.2);
    struct Case {
        const char* name;
        std::vector<GeoPoint2D> points;
        GeoPoint2D guess;
        int side;
    };
    const Case cases[] = {
        {"side outside 0..1", line, guess, 2},
        {"no point near", line, GeoPoint2D(500, 500), 0},
        {"one point: no reference", {GeoPoint2D(2, 0)}, guess, 0},
        {"empty", {}, guess, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(CurveObject::getNewEditPoint(GeoPoint2D(0, 0), c.guess, GeoPoint2D(6, 0), c.points, c.side),
                   c.guess, 0);
    }
}

TEST(CurveQuadraticTest, NewEditPointOnAStraightChainIsTheNearestPoint)
{
    // Every quadratic through three points of the line starts along the line: no walk.
    const std::vector<GeoPoint2D> line{GeoPoint2D(0, 0), GeoPoint2D(2, 0), GeoPoint2D(4, 0), GeoPoint2D(6, 0)};
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        expectNear(CurveObject::getNewEditPoint(GeoPoint2D(0, 0), GeoPoint2D(3.9, 0.0), GeoPoint2D(6, 0), line, side),
                   GeoPoint2D(4, 0), 0);
    }
}

// ---- fitting parameters and projection

TEST(CurveQuadraticTest, RelatedPointsGetChordLengthParametersInTheirOwnTable)
{
    ScopedTestPointFactories factories;
    TestPoint a, b, c;
    a.setXY(0, 0);
    b.setXY(3, 4);
    c.setXY(3, 10);
    b.setEvolution(7.0f, 8.0f);
    QVector<double> parameters{-7.0};
    CurveObject::initializeRelatedPoints(QListEx<CDbPointVYN*>{&a, &b, &c}, 11.0, parameters);
    ASSERT_EQ(parameters.size(), 3);
    EXPECT_DOUBLE_EQ(parameters[0], -7.0); // the first entry is not written
    EXPECT_DOUBLE_EQ(parameters[1], 5.0 / 11.0);
    EXPECT_DOUBLE_EQ(parameters[2], 1.0);
    // The saved grading field is not a scratch pad.
    EXPECT_EQ(b.evolutionX(), 7.0f);
    EXPECT_EQ(c.evolutionX(), 0.0f);
    EXPECT_THROW(CurveObject::initializeRelatedPoints(QListEx<CDbPointVYN*>{&a, &b}, 0.0, parameters),
                 AssertionError);
}

class CurveQuadraticFixture : public GradedFixture {
protected:
    CurvePtr curve(TestPoint* start, const GeoPoint2D& control, TestPoint* end)
    {
        CurvePtr made(CurveObject::create(start, control, end));
        made->calculateCurve();
        return made;
    }

    ScopedTestCurveFactories curveFactories;
};

TEST_F(CurveQuadraticFixture, ProjectionParameterIsTheFractionWithinItsSegment)
{
    CurvePtr c = curve(point(0, 0), kControl, point(10, 0));
    struct Case {
        const char* name;
        GeoPoint2D a, b, p;
        short segment;
        double expected;
    };
    const Case cases[] = {
        // Foot (4, 0): 4/10 of the segment.
        {"horizontal", GeoPoint2D(0, 0), GeoPoint2D(10, 0), GeoPoint2D(4, 3), 2, (0.4 + 2) / 9},
        // Foot (0, 4).
        {"vertical", GeoPoint2D(0, 0), GeoPoint2D(0, 10), GeoPoint2D(3, 4), 0, 0.4 / 9},
        // Foot (3, 4) on the line to (6, 8): 5 of 10.
        {"oblique", GeoPoint2D(0, 0), GeoPoint2D(6, 8), GeoPoint2D(-1, 7), 5, (0.5 + 5) / 9},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GeoPoint2D a = k.a;
        GeoPoint2D b = k.b;
        TestPoint* p = point(k.p.x(), k.p.y());
        EXPECT_NEAR(c->projectionParameter(&a, &b, p, k.segment), k.expected, 1e-12);
    }
}

// ---- recomputing the control and the curve

TEST_F(CurveQuadraticFixture, RecalculatedControlIsTheOneThatMadeTheCurve)
{
    struct Case {
        const char* name;
        GeoPoint2D s, c, e;
    };
    const Case cases[] = {
        {"symmetric", kStart, kControl, kEnd},
        {"asymmetric", GeoPoint2D(-3, 2), GeoPoint2D(40, -17), GeoPoint2D(12, 9)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CurvePtr c = curve(point(k.s.x(), k.s.y()), k.c, point(k.e.x(), k.e.y()));
        c->controlPoint()->setXY(100, 100);
        c->recalculatesControl();
        expectNear(*c->controlPoint(), k.c, 1e-9);
    }
}

TEST_F(CurveQuadraticFixture, RecalculatingAnOutlineRecoversEveryCurveControl)
{
    TestGabarit outline;
    CurvePtr first = curve(point(0, 0), kControl, point(10, 0));
    CurvePtr second = curve(point(10, 0), GeoPoint2D(12, 7), point(20, 3));
    outline.addCurve(first.get());
    outline.addCurve(second.get());
    first->controlPoint()->setXY(0, 0);
    second->controlPoint()->setXY(0, 0);
    CurveObject::recalculateCurvesControl(nullptr, &outline);
    expectNear(*first->controlPoint(), kControl, 1e-9);
    expectNear(*second->controlPoint(), GeoPoint2D(12, 7), 1e-9);
    outline.removeCurve(first.get());
    outline.removeCurve(second.get());
}

TEST_F(CurveQuadraticFixture, RecalculatesCurveWithoutGradingOnlyPlacesThePoints)
{
    TestPoint* start = point(0, 0);
    TestPoint* end = point(10, 0);
    CurvePtr c = curve(start, kControl, end);
    c->controlPoint()->setXY(5, -5);
    // A null nest would be refused by the grading: it is never reached.
    EXPECT_TRUE(c->recalculatesCurve(false, nullptr));
    expectNear(*c->getCurvePointByIndex(5), bezier(kStart, GeoPoint2D(5, -5), kEnd, 4.0 / 9), 1e-12);
    end->setXY(0, 0);
    EXPECT_FALSE(c->recalculatesCurve(false, nullptr));
}

// ---- grading of the control point

// The end (10, 0) grows by break: sizes 1..5 at (9, -1), (9, 0), (10, 0), (12, 0), (12, 2)
// (medium + inc3; smaller sizes add inc2 then inc1, larger inc4 then inc5).
TEST_F(CurveQuadraticFixture, StraightenedCurveIsStraightInEverySize)
{
    TestPoint* start = point(0, 0);
    TestPoint* end = point(10, 0);
    setIncrements(*end, {GeoPoint2D(0, -1), GeoPoint2D(-1, 0), GeoPoint2D(0, 0), GeoPoint2D(2, 0), GeoPoint2D(0, 2)});
    CurvePtr c = curve(start, kControl, end);
    c->graderVectorControlToBeRightCurve(&nest5);

    expectNear(*c->controlPoint(), GeoPoint2D(5, 0), 1e-12);
    const GeoPoint2D ends[] = {GeoPoint2D(9, -1), GeoPoint2D(9, 0), GeoPoint2D(10, 0), GeoPoint2D(12, 0),
                               GeoPoint2D(12, 2)};
    for (short size = 1; size <= 5; ++size) {
        SCOPED_TRACE(size);
        const GeoPoint2D e = ends[size - 1];
        expectNear(c->controlPoint()->getVectorGradedPos(&nest5, size), 0.5 * e, 1e-9);
        // Point k sits at (k - 1)/9 of the chord from (0, 0).
        for (short k = 2; k <= 9; ++k)
            expectNear(c->getCurvePointByIndex(k)->getVectorGradedPos(&nest5, size), (k - 1) / 9.0 * e, 1e-6);
    }
}

TEST_F(CurveQuadraticFixture, StraighteningUnderAnUndefinedNestDoesNotGrade)
{
    CurvePtr c = curve(point(0, 0), kControl, point(10, 0));
    setIncrements(*c->controlPoint(), {GeoPoint2D(1, 1)});
    const GradationData empty;
    c->graderVectorControlToBeRightCurve(&empty);
    expectNear(*c->controlPoint(), GeoPoint2D(5, 0), 1e-12);
    expectNear(c->controlPoint()->regularGradation().getGradation(t_1_Based(1)), GeoPoint2D(1, 1), 0);
    EXPECT_FALSE(c->controlPoint()->isIrregular());
    expectNear(*c->getCurvePointByIndex(4), GeoPoint2D(30.0 / 9, 0), 1e-12);

    EXPECT_THROW(c->graderVectorControlToBeRightCurve(nullptr), AssertionError);
}

TEST_F(CurveQuadraticFixture, ControlIsGradedInProportionToItsDistancesFromTheEnds)
{
    struct Case {
        const char* name;
        GeoPoint2D control;
        double ratio;
    };
    const Case cases[] = {
        // Equidistant: 1 : 2.
        {"equidistant", GeoPoint2D(5, 5), 0.5},
        // d1 = 5, d2 = |(10, -5)| = 5 sqrt 5.
        {"near the start", GeoPoint2D(0, 5), 1.0 / (1.0 + std::sqrt(5.0))},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestPoint* start = point(0, 0);
        TestPoint* end = point(10, 0);
        setIncrements(*start, {GeoPoint2D(2, 0), GeoPoint2D(2, 0), GeoPoint2D(2, 0), GeoPoint2D(2, 0),
                               GeoPoint2D(2, 0)});
        setIncrements(*end, {GeoPoint2D(0, 4), GeoPoint2D(0, 4), GeoPoint2D(0, 4), GeoPoint2D(0, 4),
                             GeoPoint2D(0, 4)});
        CurvePtr c = curve(start, k.control, end);
        c->procedureGradeVectorControlCurve(0, &nest5);
        // (2, 0) + r ((0, 4) - (2, 0)).
        const GeoPoint2D expected(2 - 2 * k.ratio, 4 * k.ratio);
        for (short b = 1; b <= 5; ++b)
            expectNear(c->controlPoint()->regularGradation().getGradation(t_1_Based(b)), expected, 1e-9);
    }
}

TEST_F(CurveQuadraticFixture, OrientedControlGradingStopsAutomaticGrading)
{
    CurvePtr c = curve(point(0, 0), kControl, point(10, 0));
    ASSERT_TRUE(c->controlPoint()->isCtrlAutoGrade());
    c->procedureGradeVectorControlCurveWithOrientation(0, &nest5, point(0, 0), point(1, 0), point(0, 1));
    EXPECT_FALSE(c->controlPoint()->isCtrlAutoGrade());
}

// ---- curvature from another piece

class TakeCurvatureTest : public CurveQuadraticFixture {
protected:
    TestPiece sourcePiece;
    TestPiece targetPiece;
};

TEST_F(TakeCurvatureTest, ControlStandsToTheTargetChordAsToTheSource)
{
    struct Case {
        const char* name;
        GeoPoint2D targetStart, targetEnd, expected;
    };
    const Case cases[] = {
        // The source control stands 5 above the middle of a chord of 10.
        {"same chord length", GeoPoint2D(20, 0), GeoPoint2D(30, 0), GeoPoint2D(25, 5)},
        {"twice as long", GeoPoint2D(0, 10), GeoPoint2D(20, 10), GeoPoint2D(10, 20)},
        // Turned a quarter: 5 to the left of the chord running up.
        {"turned", GeoPoint2D(0, 0), GeoPoint2D(0, 10), GeoPoint2D(-5, 5)},
    };
    CurvePtr source = curve(point(0, 0), kControl, point(10, 0));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CurvePtr target = curve(point(k.targetStart.x(), k.targetStart.y()), (k.targetStart + k.targetEnd) / 2,
                                point(k.targetEnd.x(), k.targetEnd.y()));
        target->takeCurvature(source.get(), &sourcePiece, &targetPiece);
        expectNear(*target->controlPoint(), k.expected, 1e-5);
        // The stored points follow the new control: the middle sample at 4/9.
        expectNear(*target->getCurvePointByIndex(5), bezier(k.targetStart, k.expected, k.targetEnd, 4.0 / 9), 1e-5);
    }
}

TEST_F(TakeCurvatureTest, MirroredTargetTakesTheControlAcrossTheChordAndTurnsItsGrading)
{
    targetPiece.fCTTransfer()->Acc_Symmetry_X();
    CurvePtr source = curve(point(0, 0), kControl, point(10, 0));
    CurvePtr target = curve(point(20, 0), GeoPoint2D(25, 0), point(30, 0));
    setIncrements(*target->controlPoint(), {GeoPoint2D(1, 2)});
    target->takeCurvature(source.get(), &sourcePiece, &targetPiece);
    expectNear(*target->controlPoint(), GeoPoint2D(25, -5), 1e-5);
    // Out of the identity, into diag(1, -1).
    expectNear(target->controlPoint()->regularGradation().getGradation(t_1_Based(1)), GeoPoint2D(1, -2), 1e-12);
}

TEST_F(TakeCurvatureTest, RefusalsChangeNothing)
{
    CurvePtr source = curve(point(0, 0), kControl, point(10, 0));
    CurvePtr target = curve(point(20, 0), GeoPoint2D(25, 1), point(30, 0));
    EXPECT_THROW(target->takeCurvature(source.get(), &sourcePiece, nullptr), AssertionError);
    EXPECT_THROW(target->takeCurvature(nullptr, &sourcePiece, &targetPiece), AssertionError);

    source->controlPoints().append(CDbPointVYN::create());
    EXPECT_THROW(target->takeCurvature(source.get(), &sourcePiece, &targetPiece), AssertionError);
    expectNear(*target->controlPoint(), GeoPoint2D(25, 1), 0);
}

} // namespace
} // namespace TestSupport
} // namespace VynSystem
