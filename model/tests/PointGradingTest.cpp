// Grading of a point on a small graded fixture: positions per size in both forms,
// the lossless conversions between them, interpolation modes, re-mapping to a new
// nest, evolution in another size, and the transforms of the grading.
#include "model/CDbPointVYN.h"
#include "model/GradationData.h"
#include "model/IrregularGradation.h"
#include "model/SizeParam.h"
#include "model/tests/support/GradedFixture.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <limits>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

void expectNear(const GeoPoint2D& actual, const GeoPoint2D& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

GeoPoint2D offsetOf(const CDbPointVYN& p, short size)
{
    return p.irregularGradation()->getGradation(t_0_Based(static_cast<short>(size - 1)));
}

GeoPoint2D incrementOf(const CDbPointVYN& p, short sizeBreak)
{
    return p.regularGradation().getGradation(t_1_Based(sizeBreak));
}

} // namespace

using PointGradingTest = GradedFixture;

TEST_F(PointGradingTest, RegularPointStandsAtItsIncrementSumInEachSize)
{
    const TestPoint* p = regularPoint();
    const GeoPoint2D expected[] = {{7, 21}, {8, 21}, {10, 21}, {13, 21}, {17, 21.5}};
    for (short s = 1; s <= 5; ++s) {
        SCOPED_TRACE(s);
        expectNear(p->getVectorGradedPos(&nest5, s), expected[s - 1]);
        GeoPoint2D out;
        p->transferGradationInAbsolute(s, &nest5, &out);
        expectNear(out, expected[s - 1]);
        p->transferGradationInAbsoluteSpeed(nest5.getNumberBreakIndex(s), &out);
        expectNear(out, expected[s - 1]);
    }
    expectNear(p->getVectorGradeMedium(), GeoPoint2D(10, 21));
}

TEST_F(PointGradingTest, SevenSizeNestCountsRepeatedBreaks)
{
    // Medium 5 of 7, breaks 1, 2, 2, 2, (3), 4, 4.
    const GradationData nest = makeNest({1, 2, 2, 2, 3, 4, 4}, 5);
    TestPoint* p = point(0, 0);
    setIncrements(*p, {GeoPoint2D(1, 0), GeoPoint2D(2, 0), GeoPoint2D(0, 5), GeoPoint2D(3, 0), GeoPoint2D(4, 0)});
    // Size 7: inc3 + 2 inc4 = (6, 5); size 1: inc3 + 3 inc2 + inc1 = (7, 5).
    expectNear(p->getVectorGradedPos(&nest, 7), GeoPoint2D(6, 5));
    expectNear(p->getVectorGradedPos(&nest, 1), GeoPoint2D(7, 5));
}

TEST_F(PointGradingTest, ExpansionAndReductionKeepEveryPosition)
{
    TestPoint* p = regularPoint();
    const RegularGradation before = p->regularGradation();
    CDbPointVYN::setVectorInIrregular(p, &nest5);
    ASSERT_TRUE(p->isIrregular());
    EXPECT_TRUE(p->irregularGradation()->isTemporary());
    EXPECT_EQ(p->irregularGradation()->indexMedium().To_Short_1_Based(), 3);
    // Offsets are the positions of the regular test above minus (10, 20).
    const GeoPoint2D offsets[] = {{-3, 1}, {-2, 1}, {0, 1}, {3, 1}, {7, 1.5}};
    for (short s = 1; s <= 5; ++s) {
        SCOPED_TRACE(s);
        expectNear(offsetOf(*p, s), offsets[s - 1]);
    }
    p->tryResetGradationInRegular(&nest5);
    EXPECT_FALSE(p->isIrregular());
    EXPECT_TRUE(p->regularGradation() == before);
}

TEST_F(PointGradingTest, ReductionAcceptsStepsWithinTheToleranceOnly)
{
    // Two Large sizes above the medium: their steps must agree.
    const GradationData nest = makeNest({1, 2, 3, 4, 4}, 3);
    struct Case {
        double drift;
        bool reduced;
    } cases[] = {{0.000005, true}, {0.0001, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drift);
        TestPoint* p = point(0, 0);
        setIncrements(*p, {GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(3, 0), GeoPoint2D()});
        CDbPointVYN::setVectorInIrregular(p, &nest);
        p->irregularGradation()->setGradationX(t_0_Based(4), 6.0 + c.drift);
        p->tryResetGradationInRegular(&nest);
        EXPECT_EQ(p->isIrregular(), !c.reduced);
        if (!c.reduced) {
            EXPECT_FALSE(p->irregularGradation()->isTemporary());
        }
    }
}

TEST_F(PointGradingTest, UndefinedNestGivesTheMediumOrTheStoredPosition)
{
    const GradationData undefined = makeNest({1, 3, 5}, 0);
    const TestPoint* p = regularPoint();
    expectNear(p->getVectorGradedPos(&undefined, 0), GeoPoint2D(10, 21));
    expectNear(p->getVectorGradedPos(&undefined, 2), GeoPoint2D(10, 20));
    GeoPoint2D out;
    p->transferGradationInAbsolute(9, &undefined, &out);
    expectNear(out, GeoPoint2D(10, 21));

    EXPECT_THROW(p->transferGradationInAbsolute(0, &nest5, &out), AssertionError);
    EXPECT_THROW(p->transferGradationInAbsolute(6, &nest5, &out), AssertionError);
    EXPECT_THROW(p->transferGradationInAbsolute(2, &nest5, nullptr), AssertionError);
    EXPECT_THROW(p->getVectorGradedPos(&nest5, 0), AssertionError);
    EXPECT_THROW(p->getVectorGradedPos(nullptr, 1), AssertionError);
}

TEST_F(PointGradingTest, InterpolationModesSelectTheAxes)
{
    // r = 1 / 4. inc4: 0.75 (4, 8) + 0.25 (8, 0) = (5, 6); desizing: 0.75 (2, 4) + 0.25 (6, 0) = (3, 3).
    struct Case {
        short mode;
        GeoPoint2D increment;
        GeoPoint2D desizing;
    } cases[] = {
        {0, {5, 6}, {3, 3}},
        {1, {5, 0}, {3, 0}},
        {2, {5, 200}, {3, 20}},
        {3, {0, 6}, {0, 3}},
        {4, {100, 6}, {10, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TestPoint* p1 = point(0, 0);
        TestPoint* p2 = point(4, 0);
        TestPoint* target = point(1, 0);
        p1->regularGradation().setGradation(t_1_Based(4), GeoPoint2D(4, 8));
        p2->regularGradation().setGradation(t_1_Based(4), GeoPoint2D(8, 0));
        target->regularGradation().setGradation(t_1_Based(4), GeoPoint2D(100, 200));
        p1->setDesizing(2, 4);
        p2->setDesizing(6, 0);
        target->setDesizing(10, 20);
        CDbPointVYN::procedureGradeVector(c.mode, p1, target, p2, &nest5, 1.0, 4.0);
        expectNear(incrementOf(*target, 4), c.increment);
        EXPECT_FLOAT_EQ(target->desizingX(), static_cast<float>(c.desizing.x()));
        EXPECT_FLOAT_EQ(target->desizingY(), static_cast<float>(c.desizing.y()));
    }
}

TEST_F(PointGradingTest, InterpolationToleratesAPartJustBeyondTheTotal)
{
    TestPoint* p1 = point(0, 0);
    TestPoint* p2 = point(4, 0);
    TestPoint* target = point(4, 0);
    p2->regularGradation().setGradation(t_1_Based(5), GeoPoint2D(2, 2));
    CDbPointVYN::procedureGradeVector(0, p1, target, p2, nullptr, 4.0 + 5e-6, 4.0);
    expectNear(incrementOf(*target, 5), GeoPoint2D(2, 2));

    target->regularGradation().cancelRegularGrad();
    EXPECT_THROW(CDbPointVYN::procedureGradeVector(0, p1, target, p2, nullptr, 5.0, 4.0), AssertionError);
    expectNear(incrementOf(*target, 5), GeoPoint2D(0, 0));
    EXPECT_THROW(CDbPointVYN::procedureGradeVector(0, nullptr, target, p2, nullptr, 1.0, 4.0), AssertionError);
    // Both ends on one spot: the target takes the first end's grading, not 0/0.
    CDbPointVYN::procedureGradeVector(0, p2, target, p1, nullptr, 0.0, 0.0);
    expectNear(incrementOf(*target, 5), GeoPoint2D(2, 2));
}

TEST_F(PointGradingTest, InterpolationWithAnIrregularEndGradesEverySize)
{
    TestPoint* p1 = point(0, 0);
    setOffsets(*p1, nest5, {GeoPoint2D(-3, 0), GeoPoint2D(-1, 0), GeoPoint2D(0, 0), GeoPoint2D(1, 0), GeoPoint2D(4, 0)});
    // Regular end: inc4 = inc5 = (2, 0) expand to offsets 0, 0, 0, (2, 0), (4, 0).
    TestPoint* p2 = point(10, 0);
    setIncrements(*p2, {GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(2, 0), GeoPoint2D(2, 0)});
    TestPoint* target = point(5, 0);
    CDbPointVYN::procedureGradeVector(0, p1, target, p2, &nest5, 5.0, 10.0);
    ASSERT_TRUE(target->isIrregular());
    EXPECT_FALSE(p2->isIrregular());
    EXPECT_EQ(target->irregularGradation()->indexMedium().To_Short_1_Based(), 3);
    const GeoPoint2D halfway[] = {{-1.5, 0}, {-0.5, 0}, {0, 0}, {1.5, 0}, {4, 0}};
    for (short s = 1; s <= 5; ++s) {
        SCOPED_TRACE(s);
        expectNear(offsetOf(*target, s), halfway[s - 1]);
    }
}

TEST_F(PointGradingTest, InterpolatedPointKeepsTheLibraryRuleOnlyWhenItEqualsTheFirstEnd)
{
    TestPoint* p1 = point(0, 0);
    TestPoint* p2 = point(4, 0);
    p1->regularGradation().setGradation(t_1_Based(4), GeoPoint2D(1, 0));
    p1->setGradingLibIndex(7);
    TestPoint* target = point(0, 0);
    CDbPointVYN::procedureGradeVector(0, p1, target, p2, nullptr, 0.0, 4.0);
    EXPECT_EQ(target->gradingLibIndex(), 7);
    CDbPointVYN::procedureGradeVector(0, p1, target, p2, nullptr, 2.0, 4.0);
    EXPECT_EQ(target->gradingLibIndex(), -1);
}

TEST_F(PointGradingTest, RemappingToALargerNestExtrapolatesTheOuterSizes)
{
    const GradationData oldNest = makeNest({2, 3, 4, 5}, 2);
    const GradationData newNest = makeNest({1, 2, 3, 4, 4, 5}, 3);
    TestPoint* p = point(0, 0);
    setOffsets(*p, oldNest, {GeoPoint2D(-2, 0), GeoPoint2D(0, 0), GeoPoint2D(1, 1), GeoPoint2D(3, 1)});
    p->setGradingLibIndex(2);
    p->adjustGradationIrregularNewNest(&newNest, &oldNest);
    // Old size b = 2 - 3 + i; below: g0 + (1 - b)(g0 - g1); above: gL + (b - 4)(gL - gL1).
    // The steps (1, 1) and (2, 0) of the two Large sizes differ, so the point stays irregular.
    ASSERT_TRUE(p->isIrregular());
    ASSERT_EQ(p->irregularGradation()->size(), 6);
    EXPECT_EQ(p->irregularGradation()->indexMedium().To_Short_1_Based(), 3);
    const GeoPoint2D expected[] = {{-4, 0}, {-2, 0}, {0, 0}, {1, 1}, {3, 1}, {5, 1}};
    for (short s = 1; s <= 6; ++s) {
        SCOPED_TRACE(s);
        expectNear(offsetOf(*p, s), expected[s - 1]);
    }
    EXPECT_EQ(p->gradingLibIndex(), -1);
}

TEST_F(PointGradingTest, RemappingToASubsetOfSizesKeepsTheirPositions)
{
    TestPoint* p = point(10, 10);
    setOffsets(*p, nest5, {GeoPoint2D(-5, 0), GeoPoint2D(-2, 0), GeoPoint2D(0, 0), GeoPoint2D(3, 0), GeoPoint2D(8, 1)});
    // Sizes 34, 38 and 42 of the old nest, found there by equality.
    GradationData subset;
    subset.addGradationInfo(nest5.getGradationInfo(1));
    subset.addGradationInfo(nest5.getGradationInfo(3));
    subset.addGradationInfo(nest5.getGradationInfo(5));
    subset.Set_Nid_Index_Medium(2);
    p->adjustGradationIrregularNewNest(&subset, &nest5);
    // One size per break now: the offsets reduce to inc1 = (-5, 0), inc5 = (8, 1).
    EXPECT_FALSE(p->isIrregular());
    expectNear(p->getVectorGradedPos(&subset, 1), GeoPoint2D(5, 10));
    expectNear(p->getVectorGradedPos(&subset, 2), GeoPoint2D(10, 10));
    expectNear(p->getVectorGradedPos(&subset, 3), GeoPoint2D(18, 11));
}

TEST_F(PointGradingTest, RemappingToAnUndefinedNestMakesThePointRegular)
{
    TestPoint* p = point(0, 0);
    setOffsets(*p, nest5, {GeoPoint2D(-1, 0), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(1, 0)});
    const GradationData undefined = makeNest({3, 3}, 0);
    p->adjustGradationIrregularNewNest(&undefined, &nest5);
    EXPECT_FALSE(p->isIrregular());
}

TEST_F(PointGradingTest, EvolutionShowsAnotherSizeAndTakesTheEditBack)
{
    TestPoint* p = point(10, 20);
    setOffsets(*p, nest5, {GeoPoint2D(-3, 0), GeoPoint2D(-1, 2), GeoPoint2D(), GeoPoint2D(1, 0), GeoPoint2D(4, 0)});
    CDbPointVYN::swapEvolutionMedium(p, 2);
    expectNear(*p, GeoPoint2D(9, 22));
    EXPECT_THROW(CDbPointVYN::swapEvolutionMedium(p, 2), AssertionError);
    EXPECT_THROW(CDbPointVYN::recalculateEvolution(p, 3), AssertionError);
    CDbPointVYN::recalculateEvolution(p, 2);
    expectNear(*p, GeoPoint2D(10, 20));
    expectNear(offsetOf(*p, 2), GeoPoint2D(-1, 2));
    EXPECT_FALSE(p->irregularGradation()->isInverted());

    // An edit made while shown in size 4 becomes that size's offset.
    CDbPointVYN::swapEvolutionMedium(p, 4);
    p->setXY(p->x() + 0.5, p->y());
    CDbPointVYN::recalculateEvolution(p, 4);
    expectNear(*p, GeoPoint2D(10, 20));
    expectNear(offsetOf(*p, 4), GeoPoint2D(1.5, 0));

    TestPoint* regular = regularPoint();
    EXPECT_THROW(CDbPointVYN::swapEvolutionMedium(regular, 2), AssertionError);
    EXPECT_NO_THROW(CDbPointVYN::swapEvolutionMedium(nullptr, 2));
}

TEST_F(PointGradingTest, CopyingIrregularGradingToARegularPointCopiesOffsetsAndLibraryRuleButNotDesizing)
{
    TestPoint* source = point(0, 0);
    setOffsets(*source, nest5, {GeoPoint2D(-3, 0), GeoPoint2D(-1, 2), GeoPoint2D(), GeoPoint2D(1, 0), GeoPoint2D(4, 0)});
    source->setGradingLibIndex(3);
    source->setCtrlAutoGrade(false);
    source->setDesizing(1.5f, -2.0f);
    TestPoint* target = regularPoint();
    target->setDesizing(0.5f, 0.25f);
    source->copyAllGradation(target);
    EXPECT_EQ(target->desizingX(), 0.5f);
    EXPECT_EQ(target->desizingY(), 0.25f);
    ASSERT_TRUE(target->isIrregular());
    EXPECT_EQ(target->irregularGradation()->indexMedium().To_Short_1_Based(), 3);
    expectNear(offsetOf(*target, 2), GeoPoint2D(-1, 2));
    EXPECT_EQ(target->gradingLibIndex(), 3);
    EXPECT_FALSE(target->isCtrlAutoGrade());

    TestPoint* fourSizes = point(0, 0);
    setOffsets(*fourSizes, makeNest({2, 3, 4, 5}, 2), {});
    EXPECT_THROW(source->copyAllGradation(fourSizes), AssertionError);
    EXPECT_THROW(source->copyAllGradation(nullptr), AssertionError);
}

TEST_F(PointGradingTest, GradingsAreEqualWhenEveryValueDiffersByLessThanThreeHundredths)
{
    TestPoint* a = point(0, 0);
    TestPoint* b = point(5, 5);
    setOffsets(*a, nest5, {GeoPoint2D(1, 1), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D()});
    setOffsets(*b, nest5, {GeoPoint2D(1.029, 1), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D()});
    EXPECT_TRUE(a->equalVectorGradation(b));
    b->irregularGradation()->setGradationX(t_0_Based(0), 1.03);
    EXPECT_FALSE(a->equalVectorGradation(b));
    EXPECT_FALSE(a->equalVectorGradation(regularPoint()));
    EXPECT_THROW(a->equalVectorGradation(nullptr), AssertionError);
}

TEST_F(PointGradingTest, RotationAndScaleTransformEveryIncrementButNotThePosition)
{
    TestPoint* p = point(2, 3);
    p->regularGradation().setGradation(t_1_Based(4), GeoPoint2D(1, 0));
    p->setDesizing(1, 0);
    p->rotationGradation(1.0, 0.0); // sine 1, cosine 0: a quarter turn counterclockwise
    expectNear(incrementOf(*p, 4), GeoPoint2D(0, 1));
    EXPECT_NEAR(p->desizingX(), 0.0f, 1e-6);
    EXPECT_NEAR(p->desizingY(), 1.0f, 1e-6);
    expectNear(*p, GeoPoint2D(2, 3));
    p->scaleGradation(2.0, 3.0);
    expectNear(incrementOf(*p, 4), GeoPoint2D(0, 3));
}

TEST_F(PointGradingTest, OrientationLaysEachOffsetAlongTheDirectionKeepingItsLength)
{
    TestPoint* direction = point(0, 1);
    TestPoint* towardsX = point(1, 0);
    TestPoint* againstX = point(-1, 0);
    TestPoint* below = point(0, -10);
    struct Case {
        const char* name;
        TestPoint* a;
        TestPoint* b;
        GeoPoint2D expected;
    } cases[] = {
        // b read as a vector: b . (3, 4) decides the side.
        {"b along", nullptr, towardsX, {0, 5}},
        {"b against", nullptr, againstX, {0, -5}},
        // From a = (0, -10) to the point: u = (0, 1), q = (-1, 0); q . dir = 0 is too weak,
        // so u . v = 4 > 0 gives the factor -1.
        {"from a", below, nullptr, {0, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPoint* p = point(0, 0);
        setOffsets(*p, nest5, {GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(3, 4), GeoPoint2D()});
        p->adjustOrientationGradation(direction, c.a, c.b, &nest5);
        expectNear(offsetOf(*p, 4), c.expected);
    }
    TestPoint* p = point(0, 0);
    EXPECT_THROW(p->adjustOrientationGradation(nullptr, below, nullptr, &nest5), AssertionError);
    EXPECT_THROW(p->adjustOrientationGradation(direction, nullptr, nullptr, &nest5), AssertionError);
}

TEST_F(PointGradingTest, OrientedInterpolationWorksOnCopiesOfTheEnds)
{
    TestPoint* p1 = point(0, 0);
    p1->regularGradation().setGradation(t_1_Based(4), GeoPoint2D(3, 4));
    TestPoint* p2 = point(10, 0);
    TestPoint* target = point(0, 0);
    TestPoint* reference = point(0, 1);
    TestPoint* orient1 = point(0, -10);
    TestPoint* orient2 = point(10, -10);
    // p1's copy has (3, 4) laid along (0, 1) on the side -1 (as above): (0, -5); at r = 0 the target takes it.
    CDbPointVYN::procedureGradeVectorWithOrientation(0, p1, target, p2, nullptr, 0.0, 10.0, reference, orient1,
                                                     orient2);
    expectNear(incrementOf(*target, 4), GeoPoint2D(0, -5));
    expectNear(incrementOf(*p1, 4), GeoPoint2D(3, 4));
    EXPECT_THROW(CDbPointVYN::procedureGradeVectorWithOrientation(0, p1, target, p2, nullptr, 0.0, 10.0, nullptr,
                                                                  orient1, orient2),
                 AssertionError);
}

TEST_F(PointGradingTest, LockedMediumRequiresAZeroMediumDelta)
{
    TestPoint* p = regularPoint(); // inc3 = (0, 1)
    GradationData unlocked = nest5;
    unlocked.unlockMedium();
    EXPECT_TRUE(p->isLockMediumValid(&unlocked));
    p->forceLockMedium(&unlocked);
    expectNear(incrementOf(*p, 3), GeoPoint2D(0, 1));

    EXPECT_FALSE(p->isLockMediumValid(&nest5));
    p->forceLockMedium(&nest5);
    expectNear(incrementOf(*p, 3), GeoPoint2D(0, 0));
    EXPECT_TRUE(p->isLockMediumValid(&nest5));
    EXPECT_THROW(p->isLockMediumValid(nullptr), AssertionError);
}

TEST_F(PointGradingTest, ProjectionLaysTheGradedPositionsOnTheLine)
{
    TestPoint* p = point(5, 0);
    p->regularGradation().setGradation(t_1_Based(4), GeoPoint2D(1, 2));
    p->setGradingLibIndex(1);
    TestPoint* a = point(0, 0);
    TestPoint* b = point(10, 0);
    // (6, 2) projects to (6, 0): the increment becomes (1, 0).
    p->gradingProjection(a, b);
    expectNear(incrementOf(*p, 4), GeoPoint2D(1, 0));
    EXPECT_EQ(p->gradingLibIndex(), -1);
    EXPECT_THROW(p->gradingProjection(a, a), AssertionError);
}

TEST_F(PointGradingTest, EvolutionOffsetsMoveThePointOnce)
{
    TestPoint* origin = point(0, 0);
    TestPoint* p = point(3, 4);
    // Share |op| / length * delta = 5 / 10 * 2 = 1 along (0.6, 0.8).
    origin->changeSegmentEvolution(p, 2.0, 10.0);
    EXPECT_FLOAT_EQ(p->evolutionX(), 0.6f);
    EXPECT_FLOAT_EQ(p->evolutionY(), 0.8f);
    EXPECT_THROW(origin->changeSegmentEvolution(p, 2.0, 0.0), AssertionError);
    p->vectorDistributeEvolution();
    p->vectorDistributeEvolution();
    // The evolution is single precision.
    expectNear(*p, GeoPoint2D(3.0 + static_cast<double>(0.6f), 4.0 + static_cast<double>(0.8f)));
}

TEST_F(PointGradingTest, SegmentEvolutionMovesAwayOrCloserAcrossTheLine)
{
    TestPoint* origin = point(0, 0);
    TestPoint* a = point(0, 0);
    TestPoint* b = point(10, 0);
    // p is 2 above the line through the origin parallel to ab: factor 1.5 adds 1 away from the origin.
    TestPoint* p = point(5, 2);
    origin->changeSegmentEvolution2(p, a, b, 1.5);
    EXPECT_FLOAT_EQ(p->evolutionX(), 0.0f);
    EXPECT_FLOAT_EQ(p->evolutionY(), 1.0f);
    // Factor 0.5: 1 closer.
    origin->changeSegmentEvolution2(p, a, b, 0.5);
    EXPECT_FLOAT_EQ(p->evolutionY(), -1.0f);
    EXPECT_THROW(origin->changeSegmentEvolution2(p, a, a, 1.5), AssertionError);
}

TEST_F(PointGradingTest, DistancesAreMeasuredInTheSizeAsked)
{
    TestPoint* a = point(0, 0);
    TestPoint* b = point(10, 0);
    TestPoint* p = point(5, 3);
    p->regularGradation().setGradation(t_1_Based(3), GeoPoint2D(0, 1));
    const QListEx<CDbPointVYN*> one{a};
    EXPECT_EQ(p->distancefromVectorToImplicitListSegments(one, SizeParam::k_Ignore_Gradation),
              std::numeric_limits<double>::max());
    const QListEx<CDbPointVYN*> two{a, b};
    EXPECT_DOUBLE_EQ(p->distancefromVectorToImplicitListSegments(two, SizeParam::k_Ignore_Gradation), 3.0);
    // In the medium size the point stands at (5, 4).
    EXPECT_DOUBLE_EQ(p->distancefromVectorToImplicitListSegments(two, SizeParam(&nest5, 3)), 4.0);
}

TEST_F(PointGradingTest, GradedBoundsCoverEverySizeWithAMargin)
{
    const TestPoint* p = regularPoint();
    // Sizes span x 7..17 and y 21..21.5, grown by 1.3.
    const GeoRectangle expected(5.7, 18.3, 19.7, 22.8);
    const GeoRectangle all = p->getVectorBoundRectInGradation(&nest5);
    const GeoRectangle ends = nest5.getVectorBoundRectInGrading(p);
    for (const GeoRectangle* r : {&all, &ends}) {
        EXPECT_NEAR(r->left(), expected.left(), 1e-9);
        EXPECT_NEAR(r->right(), expected.right(), 1e-9);
        EXPECT_NEAR(r->bottom(), expected.bottom(), 1e-9);
        EXPECT_NEAR(r->top(), expected.top(), 1e-9);
    }
    EXPECT_THROW(nest5.getVectorBoundRectInGrading(nullptr), AssertionError);
}

TEST_F(PointGradingTest, QueriesRefuseMissingOutputs)
{
    const TestPoint* p = regularPoint();
    EXPECT_THROW(p->getOffsetGrade(NumberBreakIndex(), nullptr), AssertionError);
    EXPECT_THROW(p->transferGradationInMedium(nullptr), AssertionError);
    EXPECT_THROW(p->equalVectorDeltaMedium(nullptr, 1.0), AssertionError);
    EXPECT_THROW(p->getVectorGradeMediumIrregular(), AssertionError);
    const GeoPoint2D near(10.4, 21.4);
    EXPECT_TRUE(p->equalVectorDeltaMedium(&near, 0.5));
    EXPECT_FALSE(p->equalVectorDeltaMedium(&near, 0.4));
}
