// Curve grading, measurement, fitting and combination on small hand-computed curves.
// Positions of a quadratic (S, C, E) at t are (1-t)^2 S + 2t(1-t) C + t^2 E; the
// stored point k lies at t = (k-1)/9.
#include "model/CurveObject.h"

#include "model/CDbPointVYN.h"
#include "model/GradationData.h"
#include "model/IrregularGradation.h"
#include "model/SizeParam.h"
#include "model/tests/support/GradedFixture.h"
#include "geometry/tests/support/PointChecks.h"
#include "model/tests/support/TestCurve.h"
#include "model/tests/support/TestPiece.h"
#include "model/tests/support/TestPoint.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace VynSystem {
namespace {

using TestSupport::GradedFixture;
using TestSupport::ScopedTestCurveFactories;
using TestSupport::TestCurve;
using TestSupport::TestGabarit;
using TestSupport::CurvePtr;
using TestSupport::TestPoint;
using TestSupport::expectPointNear;

GeoPoint2D quadraticAt(const GeoPoint2D& s, const GeoPoint2D& c, const GeoPoint2D& e, double t)
{
    return (1.0 - t) * (1.0 - t) * s + 2.0 * t * (1.0 - t) * c + t * t * e;
}

GeoPoint2D positionOf(const CDbPointVYN* p)
{
    return GeoPoint2D(p->x(), p->y());
}

class CurveGradingTest : public GradedFixture {
protected:
    CurvePtr curve(CDbPointVYN* start, const GeoPoint2D& control, CDbPointVYN* end)
    {
        CurvePtr made(CurveObject::create(start, control, end));
        made->calculateCurve();
        return made;
    }

    // Chain points owned by the fixture.
    QListEx<CDbPointVYN*> chain(const std::vector<GeoPoint2D>& positions)
    {
        QListEx<CDbPointVYN*> list;
        for (const GeoPoint2D& p : positions)
            list.append(point(p.x(), p.y()));
        return list;
    }

    ScopedTestCurveFactories curveFactories;
};

// ---- summit steps

TEST(CurveSummitStep, SymmetricRunGivesItsMiddlePointByBothMethods)
{
    // Frame coordinates; the parabola through the three points peaks at the middle one.
    const GeoPoint2D p0(0, 0), p1(0.5, 0.25), p2(1, 0);
    double best = -1.0;
    GeoPoint2D summit;
    CurveObject::calculerRelatedQuadraticSummit(p0, p1, p2, &best, &summit);
    expectPointNear(summit, 0.5, 0.25, 1e-12);
    EXPECT_DOUBLE_EQ(best, 0.25);

    best = -1.0;
    summit = GeoPoint2D();
    // Q = 2 p1 - (p0 + p2)/2 = (0.5, 0.5); t* = (0 - 1)/(0 - 2 + 0) = 1/2; B(1/2) = p1.
    CurveObject::calculateRelatedBezierSummit(p0, p1, p2, &best, &summit);
    expectPointNear(summit, 0.5, 0.25, 1e-12);
    EXPECT_DOUBLE_EQ(best, 0.25);
}

TEST(CurveSummitStep, QuadraticStepKeepsTheHigherSummit)
{
    GeoPoint2D summit(7, 3);
    double best = 3.0;
    // Lower middle point: nothing changes.
    CurveObject::calculerRelatedQuadraticSummit(GeoPoint2D(0, 0), GeoPoint2D(1, 1), GeoPoint2D(2, 0), &best, &summit);
    expectPointNear(summit, 7, 3, 0);
    EXPECT_EQ(best, 3.0);

    // Equal height: the parabola through (0,2), (1,3), (3,-1) is y = -(x-1)^2 + 3, vertex (1, 3),
    // not higher than the summit held, so it stays.
    CurveObject::calculerRelatedQuadraticSummit(GeoPoint2D(0, 2), GeoPoint2D(1, 3), GeoPoint2D(3, -1), &best, &summit);
    expectPointNear(summit, 7, 3, 0);

    // Equal height with a higher vertex: y through (0,0),(1,3),(4,0) is -x^2 + 4x, vertex (2, 4).
    CurveObject::calculerRelatedQuadraticSummit(GeoPoint2D(0, 0), GeoPoint2D(1, 3), GeoPoint2D(4, 0), &best, &summit);
    expectPointNear(summit, 2, 4, 1e-12);
    EXPECT_EQ(best, 3.0);

    // A middle abscissa outside its neighbours' run (|p0.x| < |p2.x| < |p1.x|): the middle point itself.
    CurveObject::calculerRelatedQuadraticSummit(GeoPoint2D(0, 0), GeoPoint2D(5, 6), GeoPoint2D(2, 1), &best, &summit);
    expectPointNear(summit, 5, 6, 0);
    EXPECT_EQ(best, 6.0);
}

TEST(CurveSummitStep, BezierStepFallsBackToTheChordMidpointWithoutAnExtreme)
{
    struct Case {
        const char* name;
        GeoPoint2D p0, p1, p2;
    } cases[] = {
        {"collinear", GeoPoint2D(0, 1), GeoPoint2D(1, 1), GeoPoint2D(2, 1)},
        // p1.y is the mean of p0.y and p2.y without the three being collinear: the
        // denominator 2 p0.y - 4 Q.y + 2 p2.y = 0 - 4 + 4 = 0 (Q = (-0.6, 1)).
        {"height runs linearly", GeoPoint2D(0, 0), GeoPoint2D(0.2, 1), GeoPoint2D(2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double best = 0.5;
        GeoPoint2D summit(9, 9);
        CurveObject::calculateRelatedBezierSummit(c.p0, c.p1, c.p2, &best, &summit);
        expectPointNear(summit, (c.p0.x() + c.p2.x()) / 2, (c.p0.y() + c.p2.y()) / 2, 1e-12);
        EXPECT_EQ(best, 1.0);
    }

    // Not higher than the best: untouched.
    double best = 2.0;
    GeoPoint2D summit(9, 9);
    CurveObject::calculateRelatedBezierSummit(GeoPoint2D(0, 0), GeoPoint2D(1, 1), GeoPoint2D(2, 0), &best, &summit);
    expectPointNear(summit, 9, 9, 0);
    EXPECT_EQ(best, 2.0);
}

TEST(CurveSummitStep, NullOutputsAreRefused)
{
    double best = 0;
    GeoPoint2D summit;
    const GeoPoint2D o;
    EXPECT_THROW(CurveObject::calculerRelatedQuadraticSummit(o, o, o, nullptr, &summit), AssertionError);
    EXPECT_THROW(CurveObject::calculateRelatedBezierSummit(o, o, o, &best, nullptr), AssertionError);
}

// ---- measurement

TEST_F(CurveGradingTest, DistanceFromAPointToTheCurveInAndOutOfSize)
{
    CurvePtr straight = curve(point(0, 0), GeoPoint2D(5, 0), point(10, 0));
    EXPECT_DOUBLE_EQ(straight->distanceVectorACurve(point(3, 4), SizeParam::k_Ignore_Gradation), 4.0);
    // Beyond the start: the distance to the start, sqrt(9 + 16).
    EXPECT_DOUBLE_EQ(straight->distanceVectorACurve(point(-3, 4), SizeParam::k_Ignore_Gradation), 5.0);
    EXPECT_EQ(straight->distanceVectorACurve(point(0.5, 0), SizeParam::k_Ignore_Gradation), 0.0);

    // In size 5 the point stands at (3, 4) + inc3 + inc4 + inc5 = (3, 6); the curve has no grading.
    TestPoint* graded = point(3, 4);
    TestSupport::setIncrements(*graded, {GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(0, 1), GeoPoint2D(0, 1)});
    EXPECT_DOUBLE_EQ(straight->distanceVectorACurve(graded, SizeParam(&nest5, 5)), 6.0);
    EXPECT_THROW(straight->distanceVectorACurve(nullptr, SizeParam::k_Ignore_Gradation), AssertionError);
}

double maximum(double d, double r)
{
    return std::max(d, r);
}

TEST_F(CurveGradingTest, ChainToCurveSkipsTheChainEndsAndCurveToChainMeasuresTheCurveEnd)
{
    CurvePtr straight = curve(point(0, 0), GeoPoint2D(5, 0), point(10, 0));
    const SizeParam none = SizeParam::k_Ignore_Gradation;

    // The chain's ends are far off the curve, its middle point 2 above it.
    const QListEx<CDbPointVYN*> tent = chain({GeoPoint2D(0, 7), GeoPoint2D(5, 2), GeoPoint2D(10, 7)});
    EXPECT_DOUBLE_EQ(straight->calculatesMaximumDistanceCurve(tent, 0.0, none, maximum), 2.0);
    const QListEx<CDbPointVYN*> endsOnly = chain({GeoPoint2D(0, 7), GeoPoint2D(10, 7)});
    EXPECT_EQ(straight->calculatesMaximumDistanceCurve(endsOnly, 0.0, none, maximum), 0.0);

    // Curve points at x = 10(k-1)/9 against the polyline (0,0)-(5,0): the end (10, 0)
    // is 5 away; without it the largest would be 80/9 - 5.
    const QListEx<CDbPointVYN*> half = chain({GeoPoint2D(0, 0), GeoPoint2D(5, 0)});
    EXPECT_DOUBLE_EQ(straight->calculeDistanceCurveAndList(half, 0.0, none, maximum), 5.0);
    // With a limit the walk stops at the first point beyond it: x = 50/9, 5/9 away.
    EXPECT_NEAR(straight->calculeDistanceCurveAndList(half, 0.1, none, maximum), 5.0 / 9.0, 1e-12);
    // A chain ending on the curve's end measures 0 there.
    EXPECT_NEAR(straight->calculeDistanceCurveAndList(chain({GeoPoint2D(0, 0), GeoPoint2D(10, 0)}), 0.0, none, maximum),
                0.0, 1e-12);
}

TEST_F(CurveGradingTest, ClosestSegmentOfEqualDistancesIsTheLaterOne)
{
    CurvePtr straight = curve(point(0, 0), GeoPoint2D(4.5, 0), point(9, 0));
    TestPoint segmentStart, segmentEnd;
    // Stored point 3 at (2, 0) joins segments 1 and 2: the later one wins.
    EXPECT_EQ(straight->findClosestSegment(*point(2, 1), &segmentStart, &segmentEnd), 2);
    expectPointNear(positionOf(&segmentStart), 2, 0, 1e-12);
    expectPointNear(positionOf(&segmentEnd), 3, 0, 1e-12);
    EXPECT_EQ(straight->findClosestSegment(*point(7.5, -1), &segmentStart, &segmentEnd), 7);
    EXPECT_THROW(straight->findClosestSegment(*point(1, 1), nullptr, &segmentEnd), AssertionError);
}

// ---- fitting

TEST_F(CurveGradingTest, FitRecoversTheControlOfASampledQuadratic)
{
    const GeoPoint2D controls[] = {GeoPoint2D(5, 8), GeoPoint2D(2, 6), GeoPoint2D(8, -4)};
    const GeoPoint2D s(0, 0), e(10, 0);
    // A densely digitised quadratic, as an imported curve gives.
    for (const GeoPoint2D& c : controls) {
        SCOPED_TRACE(c.toString());
        std::vector<GeoPoint2D> samples;
        for (int i = 0; i <= 36; ++i)
            samples.push_back(quadraticAt(s, c, e, i / 36.0));
        const QListEx<CDbPointVYN*> sampled = chain(samples);
        double length = 0;
        for (size_t i = 1; i < samples.size(); ++i)
            length += samples[i].distance(samples[i - 1]);

        TestPoint control;
        CDbPointVYN* start = nullptr;
        CDbPointVYN* end = nullptr;
        double distance = -1;
        EXPECT_TRUE(CurveObject::fitCurve(sampled, length, 0.001, 50, &start, &control, &end, &distance,
                                          eFitMaxBoth));
        expectPointNear(positionOf(&control), c.x(), c.y(), 0.05);
        EXPECT_EQ(start, sampled.first());
        EXPECT_EQ(end, sampled.last());
        EXPECT_GE(distance, 0.0);
        // Fitting keeps its parameters to itself: the saved grading field is untouched.
        for (const CDbPointVYN* p : sampled)
            EXPECT_EQ(p->evolutionX(), 0.0f);
    }
}

TEST_F(CurveGradingTest, TwoPointChainFitsTheStraightCurveAtOnce)
{
    // Every parameter is 0 or 1: the least-squares control has no weight and falls
    // back to the chord midpoint, whose straight curve lies on the chain.
    const QListEx<CDbPointVYN*> segment = chain({GeoPoint2D(0, 0), GeoPoint2D(10, 4)});
    TestPoint control;
    CDbPointVYN* start = nullptr;
    CDbPointVYN* end = nullptr;
    double distance = -1;
    EXPECT_TRUE(CurveObject::fitCurve(segment, 10.77, 0.01, 10, &start, &control, &end, &distance, eFitSquaresBoth));
    expectPointNear(positionOf(&control), 5, 2, 1e-12);
    EXPECT_NEAR(distance, 0.0, 1e-12);
}

TEST_F(CurveGradingTest, SquaresBothFitFailsWhenNoQuadraticReachesTheTolerance)
{
    // An S shape: no quadratic comes near it.
    const QListEx<CDbPointVYN*> wave =
        chain({GeoPoint2D(0, 0), GeoPoint2D(2, 3), GeoPoint2D(5, 0), GeoPoint2D(8, -3), GeoPoint2D(10, 0)});
    for (eFitCurveType type : {eFitMaxBoth, eFitSquaresChainToCurve, eFitSquaresBoth}) {
        SCOPED_TRACE(static_cast<int>(type));
        TestPoint control;
        CDbPointVYN* start = nullptr;
        CDbPointVYN* end = nullptr;
        double distance = -1;
        const bool fitted = CurveObject::fitCurve(wave, 14.0, 0.001, 0, &start, &control, &end, &distance, type);
        EXPECT_EQ(fitted, type != eFitSquaresBoth);
        EXPECT_GT(distance, 0.001 * 0.001);
        EXPECT_TRUE(std::isfinite(control.x()) && std::isfinite(control.y()));
    }
}

TEST_F(CurveGradingTest, FitRefusesBadArguments)
{
    const QListEx<CDbPointVYN*> segment = chain({GeoPoint2D(0, 0), GeoPoint2D(5, 1), GeoPoint2D(10, 0)});
    TestPoint control;
    control.setXY(1, 2);
    CDbPointVYN* start = nullptr;
    CDbPointVYN* end = nullptr;
    double distance = -1;
    EXPECT_THROW(CurveObject::fitCurve(segment, 0.0, 0.1, 5, &start, &control, &end, &distance, eFitMaxBoth),
                 AssertionError);
    EXPECT_THROW(CurveObject::fitCurve(segment, 10, 0.1, 5, &start, &control, &end, &distance, eFitCurveType(7)),
                 AssertionError);
    EXPECT_THROW(CurveObject::fitCurve(segment, 10, 0.1, 5, nullptr, &control, &end, &distance, eFitMaxBoth),
                 AssertionError);
    EXPECT_THROW(CurveObject::fitCurve(chain({GeoPoint2D(1, 1)}), 10, 0.1, 5, &start, &control, &end, &distance,
                                       eFitMaxBoth),
                 AssertionError);
    expectPointNear(positionOf(&control), 1, 2, 0);
    EXPECT_EQ(start, nullptr);
    EXPECT_EQ(distance, -1);
}

// ---- grading

TEST_F(CurveGradingTest, SizeBreakGradingWithAutomaticControlFollowsTheEnds)
{
    // S (0,0) and E (9,0), control (4.5, 4.5) equidistant: it takes the mean of the
    // ends' increments. E grows by (3, 0) in breaks 4 and 5.
    TestPoint* s = point(0, 0);
    TestPoint* e = point(9, 0);
    TestSupport::setIncrements(*e, {GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(3, 0), GeoPoint2D(3, 0)});
    CurvePtr c = curve(s, GeoPoint2D(4.5, 4.5), e);
    ASSERT_TRUE(c->controlPoint()->isCtrlAutoGrade());
    // A per-size record left on an intermediate goes.
    CDbPointVYN::setVectorInIrregular(c->getCurvePointByIndex(4), &nest5);

    c->calculGradationCurve(&nest5);

    expectPointNear(c->controlPoint()->regularGradation().getGradation(t_1_Based(4)), 1.5, 0, 1e-12);
    expectPointNear(c->controlPoint()->regularGradation().getGradation(t_1_Based(1)), 0, 0, 1e-12);
    // Point 4 (t = 1/3) stands at (4/9) S + (4/9) C + (1/9) E = (3, 2). In size 5 the
    // ends and control are S, (15, 0), (7.5, 4.5): (4/9)(7.5, 4.5) + (1/9)(15, 0) = (5, 2),
    // so each of breaks 4 and 5 gives it (1, 0).
    CDbPointVYN* p4 = c->getCurvePointByIndex(4);
    EXPECT_FALSE(p4->isIrregular());
    expectPointNear(p4->regularGradation().getGradation(t_1_Based(4)), 1, 0, 1e-9);
    expectPointNear(p4->regularGradation().getGradation(t_1_Based(5)), 1, 0, 1e-9);
    expectPointNear(p4->getVectorGradedPos(&nest5, 5), 5, 2, 1e-9);
    expectPointNear(p4->getVectorGradedPos(&nest5, 1), 3, 2, 1e-9);
    // With a control equidistant from the ends the increments run linearly: point 7
    // (t = 2/3) gets (2, 0) per break.
    expectPointNear(c->getCurvePointByIndex(7)->regularGradation().getGradation(t_1_Based(5)), 2, 0, 1e-9);
    // The ends keep their grading.
    expectPointNear(e->regularGradation().getGradation(t_1_Based(5)), 3, 0, 0);
}

TEST_F(CurveGradingTest, SizeBreakGradingOfACurveShrunkToOnePointTakesTheMeanIncrement)
{
    // Start, control and end at one place: no distance ratio, so the control takes the
    // mean (3, 0) of the ends' break-4 increments (2, 0) and (4, 0). The intermediates
    // then run linearly: point 4 (t = 1/3) gets 2 + 2t = 8/3.
    TestPoint* s = point(0, 0);
    TestPoint* e = point(0, 0);
    TestSupport::setIncrements(*s, {GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(2, 0), GeoPoint2D()});
    TestSupport::setIncrements(*e, {GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(4, 0), GeoPoint2D()});
    CurvePtr c = curve(s, GeoPoint2D(0, 0), e);

    c->calculGradationCurve(&nest5);

    expectPointNear(c->controlPoint()->regularGradation().getGradation(t_1_Based(4)), 3, 0, 1e-12);
    expectPointNear(c->getCurvePointByIndex(4)->regularGradation().getGradation(t_1_Based(4)), 8.0 / 3.0, 0, 1e-9);
}

TEST_F(CurveGradingTest, SizeBreakGradingKeepsAControlThatGradesItself)
{
    TestPoint* s = point(0, 0);
    TestPoint* e = point(9, 0);
    CurvePtr c = curve(s, GeoPoint2D(4.5, 4.5), e);
    c->controlPoint()->setCtrlAutoGrade(false);
    TestSupport::setIncrements(*c->controlPoint(),
                               {GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(0, 9), GeoPoint2D()});

    c->calculGradationCurve(&nest5);

    expectPointNear(c->controlPoint()->regularGradation().getGradation(t_1_Based(4)), 0, 9, 0);
    // Point 4 moves by 2t(1-t) (0, 9) = (4/9)(0, 9) = (0, 4) in break 4 only.
    expectPointNear(c->getCurvePointByIndex(4)->regularGradation().getGradation(t_1_Based(4)), 0, 4, 1e-9);
    expectPointNear(c->getCurvePointByIndex(4)->regularGradation().getGradation(t_1_Based(5)), 0, 0, 1e-9);
}

TEST_F(CurveGradingTest, PerSizeGradingGivesEachIntermediateItsOffsets)
{
    // S has per-size offsets (-9, 0), (-4.5, 0), 0, (4.5, 0), (9, 0); C and E do not grade.
    TestPoint* s = point(0, 0);
    TestPoint* e = point(9, 0);
    TestSupport::setOffsets(
        *s, nest5, {GeoPoint2D(-9, 0), GeoPoint2D(-4.5, 0), GeoPoint2D(), GeoPoint2D(4.5, 0), GeoPoint2D(9, 0)});
    CurvePtr c = curve(s, GeoPoint2D(4.5, 4.5), e);

    c->calculGradationCurve(&nest5);

    // Point 4 (t = 1/3, at (3, 2)) moves by (4/9) of S's offset: (4, 0) in size 5, (-4, 0) in size 1.
    // In size 5 S meets E at (9, 0): the quadratic is still defined there.
    CDbPointVYN* p4 = c->getCurvePointByIndex(4);
    ASSERT_TRUE(p4->isIrregular());
    EXPECT_EQ(p4->irregularGradation()->size(), 5);
    EXPECT_EQ(p4->irregularGradation()->indexMedium().To_Short_1_Based(), 3);
    expectPointNear(p4->getVectorGradedPos(&nest5, 5), 7, 2, 1e-9);
    expectPointNear(p4->getVectorGradedPos(&nest5, 1), -1, 2, 1e-9);
    expectPointNear(p4->getVectorGradedPos(&nest5, 3), 3, 2, 1e-9);
    // The temporary per-size records of C and E are gone; S keeps its own.
    EXPECT_FALSE(c->controlPoint()->isIrregular());
    EXPECT_FALSE(e->isIrregular());
    expectPointNear(s->irregularGradation()->getGradation(t_0_Based(4)), 9, 0, 0);
}

TEST_F(CurveGradingTest, PerSizeGradingRefusesAnIntermediateOfAnotherNestBeforeGrading)
{
    TestPoint* s = point(0, 0);
    TestSupport::setOffsets(*s, nest5, {GeoPoint2D(-1, 0), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(1, 0)});
    CurvePtr c = curve(s, GeoPoint2D(4.5, 4.5), point(9, 0));
    const GradationData four = TestSupport::makeNest({2, 3, 4, 5}, 2);
    CDbPointVYN::setVectorInIrregular(c->getCurvePointByIndex(8), &four);

    EXPECT_THROW(c->calculGradationCurve(&nest5), AssertionError);
    EXPECT_FALSE(c->getCurvePointByIndex(2)->isIrregular());
}

// ---- combination

TEST_F(CurveGradingTest, ShortStraightCurveIsNegligibleInEverySizeOrNot)
{
    // a = (0,0)-(1,0) and b = (1,0)-(10,0), both straight: the curve from a's far end
    // with b's control (5.5, 0) covers both.
    TestPoint* farA = point(0, 0);
    TestPoint* joint = point(1, 0);
    CurvePtr a = curve(farA, GeoPoint2D(0.5, 0), joint);
    CurvePtr b = curve(joint, GeoPoint2D(5.5, 0), point(10, 0));
    const GradationData noSizes;
    CDbPointVYN* kept = nullptr;
    EXPECT_TRUE(contributionCurveNegligible(&noSizes, a.get(), b.get(), joint, &kept));
    EXPECT_EQ(kept, b->controlPoint());
    EXPECT_TRUE(contributionCurveNegligible(&nest5, a.get(), b.get(), joint, &kept));

    // In size 5 a's far end rises by 1 while a's own points stay: not negligible there.
    TestSupport::setIncrements(*farA, {GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(0, 1)});
    EXPECT_FALSE(contributionCurveNegligible(&nest5, a.get(), b.get(), joint, &kept));
    EXPECT_EQ(kept, nullptr);
    EXPECT_TRUE(contributionCurveNegligible(&noSizes, a.get(), b.get(), joint, &kept));

    // A bent a (height 0.5 at its middle) is never negligible; a long a neither.
    TestPoint* joint2 = point(1, 0);
    CurvePtr bent = curve(point(0, 0), GeoPoint2D(0.5, 1), joint2);
    CurvePtr rest = curve(joint2, GeoPoint2D(5.5, 0), point(10, 0));
    EXPECT_FALSE(contributionCurveNegligible(&noSizes, bent.get(), rest.get(), joint2, &kept));
    TestPoint* joint3 = point(3, 0);
    CurvePtr longA = curve(point(0, 0), GeoPoint2D(1.5, 0), joint3);
    CurvePtr longB = curve(joint3, GeoPoint2D(6.5, 0), point(10, 0));
    EXPECT_FALSE(contributionCurveNegligible(&noSizes, longA.get(), longB.get(), joint3, &kept));
    EXPECT_THROW(contributionCurveNegligible(nullptr, a.get(), b.get(), joint, &kept), AssertionError);
}

TEST_F(CurveGradingTest, DifferenceOfTwoHalvesFromTheWholeCurveIsTheChordSag)
{
    // The halves of (0,0)-(5,5)-(10,0) at t = 1/2: (0,0)-(2.5,2.5)-(5,2.5) and
    // (5,2.5)-(7.5,2.5)-(10,0). Their points lie on the whole curve, so against it
    // only the sag of its ninth-chords remains: |B''| (1/9)^2 / 8 = 20/648 < 0.031.
    TestPoint* joint = point(5, 2.5);
    CurvePtr a = curve(point(0, 0), GeoPoint2D(2.5, 2.5), joint);
    CurvePtr b = curve(joint, GeoPoint2D(7.5, 2.5), point(10, 0));
    TestPoint whole;
    whole.setXY(5, 5);
    const SizeParam none = SizeParam::k_Ignore_Gradation;
    const double onCurve = a->calculatedDifferenceCurveWithAttached(b.get(), joint, &whole, none);
    EXPECT_LT(onCurve, 20.0 / 648.0 + 1e-9);
    // The reversed order of b's points gives the same chain.
    b->reverse();
    EXPECT_NEAR(a->calculatedDifferenceCurveWithAttached(b.get(), joint, &whole, none), onCurve, 1e-12);
    // A flat control is 2.5 off at the joint.
    whole.setXY(5, 0);
    EXPECT_NEAR(a->calculatedDifferenceCurveWithAttached(b.get(), joint, &whole, none), 2.5, 1e-9);
}

TEST_F(CurveGradingTest, CombiningTwoHalvesRecoversTheWholeCurve)
{
    // The halves of (0,0)-(5,5)-(10,0) at t = 1/2 combine into a curve with control (5, 5).
    TestPoint* farA = point(0, 0);
    TestPoint* joint = point(5, 2.5);
    TestPoint* farB = point(10, 0);
    CurvePtr a = curve(farA, GeoPoint2D(2.5, 2.5), joint);
    CurvePtr b = curve(joint, GeoPoint2D(7.5, 2.5), farB);
    const GradationData noSizes;
    TestPoint control;
    QVector<CDbPointVYN*> controls{&control};
    bool done = false;
    CDbPointVYN* thisEnd = nullptr;
    CDbPointVYN* otherEnd = nullptr;

    a->combineCurves(&noSizes, b.get(), joint, &done, controls, &thisEnd, &otherEnd);

    EXPECT_TRUE(done);
    EXPECT_EQ(thisEnd, farA);
    EXPECT_EQ(otherEnd, farB);
    ASSERT_EQ(controls.size(), 1);
    expectPointNear(positionOf(&control), 5, 5, 0.05);
    EXPECT_EQ(joint->evolutionX(), 0.0f);
    EXPECT_THROW(a->combineCurves(&noSizes, b.get(), joint, &done, controls, nullptr, &otherEnd), AssertionError);
    QVector<CDbPointVYN*> none;
    EXPECT_THROW(a->combineCurves(&noSizes, b.get(), joint, none), AssertionError);
}

// A curve that answers as a spline, to follow the combination with a spline.
class SplineLikeCurve : public TestCurve {
public:
    using TestCurve::TestCurve;
    bool isSpline() const override { return true; }
};

TEST_F(CurveGradingTest, CombiningWithASplineOnlyGathersTheControls)
{
    TestPoint* joint = point(10, 0);
    CurvePtr a = curve(point(0, 0), GeoPoint2D(5, 5), joint);
    // The spline runs towards the joint: its controls come in reverse order.
    CurvePtr spline(new SplineLikeCurve(point(20, 0), GeoPoint2D(17, 2), joint));
    spline->calculateCurve();
    CDbPointVYN* second = CDbPointVYN::create();
    *second = GeoPoint2D(13, 1);
    spline->controlPoints().append(second);

    TestPoint untouched;
    untouched.setXY(1, 1);
    QVector<CDbPointVYN*> controls{&untouched};
    bool done = false;
    CDbPointVYN* thisEnd = nullptr;
    CDbPointVYN* otherEnd = nullptr;
    a->combineCurves(&nest5, spline.get(), joint, &done, controls, &thisEnd, &otherEnd);

    EXPECT_TRUE(done);
    ASSERT_EQ(controls.size(), 3);
    // The edit control of (0,0)-(5,5)-(10,0) is its point at t = 1/2: (5, 2.5).
    expectPointNear(positionOf(controls[0]), 5, 2.5, 1e-9);
    EXPECT_EQ(controls[0]->Num_ID(), a->controlPoint()->Num_ID());
    expectPointNear(positionOf(controls[1]), 13, 1, 0);
    expectPointNear(positionOf(controls[2]), 17, 2, 0);
    // No fit ran: the caller's control stays where it was.
    expectPointNear(positionOf(&untouched), 1, 1, 0);
    for (CDbPointVYN* made : controls)
        CDbPointVYN::destroyVectorObject(&made);
}

TEST_F(CurveGradingTest, RightCurveControlKeepsTheCurveStraightInEverySize)
{
    TestPoint* s = point(0, 0);
    TestPoint* e = point(10, 0);
    TestSupport::setIncrements(*s, {GeoPoint2D(-1, -1), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(0, 2)});
    TestSupport::setIncrements(*e, {GeoPoint2D(), GeoPoint2D(1, 0), GeoPoint2D(), GeoPoint2D(2, 3), GeoPoint2D()});
    CurvePtr c = curve(s, GeoPoint2D(5, 5), e);

    c->graderVectorControlToBeRightCurve(&nest5);

    for (short size = 1; size <= nest5.gradationNum(); ++size) {
        SCOPED_TRACE(size);
        const GeoPoint2D first = s->getVectorGradedPos(&nest5, size);
        const GeoPoint2D last = e->getVectorGradedPos(&nest5, size);
        const GeoPoint2D chord = last - first;
        const double length = chord.module();
        for (short k = 2; k < c->pointNumber(); ++k) {
            const GeoPoint2D p = c->getCurvePointByIndex(k)->getVectorGradedPos(&nest5, size);
            // Distance from the chord line, and the point's place along it at t = (k-1)/9.
            EXPECT_NEAR(chord.crossProduct(p - first) / length, 0.0, 1e-9);
            EXPECT_NEAR(chord.dotProduct(p - first) / (length * length), (k - 1) / 9.0, 1e-9);
        }
    }
}

TEST_F(CurveGradingTest, CuttingAndBuildingRefuseMissingArgumentsBeforeActing)
{
    TestPoint* start = point(0, 0);
    TestPoint* end = point(10, 0);
    CurvePtr c = curve(start, GeoPoint2D(5, 5), end);
    CDbPointVYN* cut = start;
    EXPECT_THROW(c->divideCurve(nullptr, c->getCurvePointByIndex(5), &nest5, &cut), AssertionError);
    EXPECT_EQ(cut, start);

    CurveObject* built = nullptr;
    EXPECT_THROW(CurveObject::generateCurveBetween(nullptr, nullptr, start, end, {point(5, 1)}, &built),
                 AssertionError);
    EXPECT_EQ(built, nullptr);
}

TEST_F(CurveGradingTest, CurveBuiltOnTheModelReplacesContourPoints)
{
    // Ring: start (0,0), p (5,5), end (10,0), q (5,-5); the outline owns its points.
    TestGabarit outline;
    auto ringPoint = [&outline](double x, double y) {
        CDbPointVYN* made = CDbPointVYN::create();
        *made = GeoPoint2D(x, y);
        outline.gabaritAddContourVector(made);
        return made;
    };
    CDbPointVYN* start = ringPoint(0, 0);
    CDbPointVYN* p = ringPoint(5, 5);
    CDbPointVYN* end = ringPoint(10, 0);
    CDbPointVYN* q = ringPoint(5, -5);
    ASSERT_EQ(start->next(), p);

    CurvePtr model = curve(point(0, 0), GeoPoint2D(5, 10), point(10, 0));
    model->controlPoint()->setVectorType(PointFeature::TypeControl);
    CurveObject* built = model.get();
    CurveObject::generateCurveBetween(nullptr, &outline, start, end, {p}, &built);

    ASSERT_NE(built, model.get());
    EXPECT_EQ(outline.getFirstCurve(), built);
    EXPECT_EQ(built->endPoint(CDbGeoObjetVYN::begin), start);
    EXPECT_EQ(built->endPoint(CDbGeoObjetVYN::end), end);
    EXPECT_EQ(built->controlPoint()->type(), PointFeature::TypeOrdinary);
    expectPointNear(positionOf(built->controlPoint()), 5, 10, 0);
    // p left the ring; the intermediates run between the ends.
    EXPECT_EQ(start->next(), built->getCurvePointByIndex(2));
    EXPECT_EQ(built->getCurvePointByIndex(9)->next(), end);
    EXPECT_EQ(end->next(), q);
    EXPECT_EQ(outline.gabaritContourVectorQty(), 3 + 8);

    // Without a model the curve is a spline through r: ring end (10,0), r (5,-2), q (5,-5).
    // Its one control is (end + 2 r + q) / 4 = ((10,0) + (10,-4) + (5,-5)) / 4 = (6.25,-2.25).
    CurveObject* spline = nullptr;
    CDbPointVYN* r = CDbPointVYN::create();
    *r = GeoPoint2D(5, -2);
    outline.gabaritAddContourVectorAfter(r, end);
    CurveObject::generateCurveBetween(nullptr, &outline, end, q, {r}, &spline);
    ASSERT_NE(spline, nullptr);
    EXPECT_TRUE(spline->isSpline());
    EXPECT_EQ(outline.getFirstCurve(), spline);
    EXPECT_EQ(spline->endPoint(CDbGeoObjetVYN::begin), end);
    EXPECT_EQ(spline->endPoint(CDbGeoObjetVYN::end), q);
    ASSERT_EQ(spline->controlPoints().size(), 1);
    expectPointNear(positionOf(spline->controlPoint()), 6.25, -2.25, 1e-12);
    const short n = spline->pointNumber();
    ASSERT_GT(n, 2);
    EXPECT_FALSE(outline.isVectorContour(spline->controlPoint()));
    EXPECT_EQ(end->next(), spline->getCurvePointByIndex(2));
    EXPECT_EQ(spline->getCurvePointByIndex(n - 1)->next(), q);
    EXPECT_EQ(outline.gabaritContourVectorQty(), 3 + 8 + n - 2);

    // A spline model is copied: the copy takes its control, not its ends.
    CDbPointVYN* s = CDbPointVYN::create();
    *s = GeoPoint2D(2, -4);
    outline.gabaritAddContourVectorAfter(s, q);
    CurveObject* copied = spline;
    CurveObject::generateCurveBetween(nullptr, &outline, q, start, {s}, &copied);
    ASSERT_NE(copied, spline);
    EXPECT_TRUE(copied->isSpline());
    EXPECT_EQ(copied->endPoint(CDbGeoObjetVYN::begin), q);
    EXPECT_EQ(copied->endPoint(CDbGeoObjetVYN::end), start);
    ASSERT_EQ(copied->controlPoints().size(), 1);
    EXPECT_NE(copied->controlPoint(), spline->controlPoint());
    EXPECT_EQ(copied->controlPoint()->type(), PointFeature::TypeOrdinary);
    expectPointNear(positionOf(copied->controlPoint()), 6.25, -2.25, 1e-12);
    EXPECT_EQ(outline.getNumberContourCurves(), 3);
    EXPECT_EQ(q->next(), copied->getCurvePointByIndex(2));
}

// A ring start (0,0), m (50,40), end (100,0), d (50,-50) with a spline start-end through m.
class CurveDivideTest : public CurveGradingTest {
protected:
    CurveDivideTest()
    {
        start = ringPoint(0, 0);
        CDbPointVYN* m = ringPoint(50, 40);
        end = ringPoint(100, 0);
        d = ringPoint(50, -50);
        CurveObject::generateCurveBetween(nullptr, &outline, start, end, {m}, &spline);
        spline->calculateCurve();
    }

    CDbPointVYN* ringPoint(double x, double y)
    {
        CDbPointVYN* made = CDbPointVYN::create();
        *made = GeoPoint2D(x, y);
        made->setType(PointFeature::TypeCorner);
        outline.gabaritAddContourVector(made);
        return made;
    }

    TestGabarit outline;
    CDbPointVYN* start = nullptr;
    CDbPointVYN* end = nullptr;
    CDbPointVYN* d = nullptr;
    CurveObject* spline = nullptr;
};

TEST_F(CurveDivideTest, DividingPutsTwoHalvesAndAPlainIntermediatePointInTheOutline)
{
    const short n = spline->pointNumber();
    const GeoPoint2D middle = positionOf(spline->getCurvePointByIndex(n / 2))
                                  .midpoint(positionOf(spline->getCurvePointByIndex(n / 2 + 1)));
    TestPoint* at = point(middle.x(), middle.y());
    at->setType(PointFeature::TypeCorner);
    at->setAttribute(PointFeature::NotchSimple);

    CDbPointVYN* cut = nullptr;
    ASSERT_TRUE(spline->divideCurve(&outline, at, &nest5, &cut)); // the spline is destroyed
    ASSERT_NE(cut, nullptr);
    EXPECT_NE(cut, at);
    expectPointNear(positionOf(cut), middle.x(), middle.y(), 1e-9);
    EXPECT_EQ(cut->type(), PointFeature::TypeIntermediate);
    EXPECT_EQ(cut->attribute(), PointFeature::AttributePlain);
    EXPECT_TRUE(outline.isVectorContour(cut));

    ASSERT_EQ(outline.getNumberContourCurves(), 2);
    CurveObject* first = nullptr;
    CurveObject* second = nullptr;
    for (CurveObject* c = outline.getFirstCurve(); c; c = c->next()) {
        EXPECT_TRUE(c->isSpline());
        (c->endPoint(CDbGeoObjetVYN::begin) == start ? first : second) = c;
    }
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->endPoint(CDbGeoObjetVYN::end), cut);
    EXPECT_EQ(second->endPoint(CDbGeoObjetVYN::begin), cut);
    EXPECT_EQ(second->endPoint(CDbGeoObjetVYN::end), end);
    // The ring runs start, first's interior, cut, second's interior, end, d.
    const short n1 = first->pointNumber();
    const short n2 = second->pointNumber();
    EXPECT_EQ(outline.gabaritContourVectorQty(), 3 + (n1 - 2) + 1 + (n2 - 2));
    EXPECT_EQ(start->next(), first->getCurvePointByIndex(2));
    EXPECT_EQ(first->getCurvePointByIndex(n1 - 1)->next(), cut);
    EXPECT_EQ(cut->next(), second->getCurvePointByIndex(2));
    EXPECT_EQ(second->getCurvePointByIndex(n2 - 1)->next(), end);
    EXPECT_EQ(end->next(), d);
}

TEST_F(CurveDivideTest, DividingAtAnEndIsRefusedAndChangesNothing)
{
    const short quantity = outline.gabaritContourVectorQty();
    CDbPointVYN* cut = start;
    EXPECT_FALSE(spline->divideCurve(&outline, point(0, 0), &nest5, &cut));
    EXPECT_EQ(cut, nullptr);
    EXPECT_EQ(outline.getFirstCurve(), spline);
    EXPECT_EQ(outline.getNumberContourCurves(), 1);
    EXPECT_EQ(outline.gabaritContourVectorQty(), quantity);
}

} // namespace
} // namespace VynSystem
