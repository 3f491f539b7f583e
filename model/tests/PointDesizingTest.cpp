// Desizing of points and nests, the per-axis copy of grading, the remaining
// point-grading members, the tangent-keeping grading of a curve's control point and
// the newer model's point grading rule.
#include "model/CDbPointVYN.h"
#include "model/CurveGradation.h"
#include "model/DesizingUnchangedGeometry.h"
#include "model/GradationData.h"
#include "model/IrregularGradation.h"
#include "model/PointGradingRule.h"
#include "model/tests/support/GradedFixture.h"
#include "model/tests/support/PieceFixture.h"
#include "model/tests/support/TestCurve.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <random>

namespace VynSystem {
namespace {

using TestSupport::GradedFixture;
using TestSupport::makeNest;
using TestSupport::setIncrements;
using TestSupport::setOffsets;
using TestSupport::TestPoint;

void expectNear(const GeoPoint2D& actual, const GeoPoint2D& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

GeoPoint2D offsetOf(const CDbPointVYN& p, short size)
{
    return p.irregularGradation()->getGradation(t_0_Based(static_cast<short>(size - 1)));
}

GeoPoint2D incrementOf(const CDbPointVYN& p, short sizeBreak)
{
    return p.regularGradation().getGradation(t_1_Based(sizeBreak));
}

std::vector<short> breaksOf(const GradationData& nest)
{
    std::vector<short> breaks;
    for (const GradationSizeInfo& size : nest.sizes())
        breaks.push_back(size.sizeBreak());
    return breaks;
}

class PointDesizingTest : public GradedFixture {
protected:
    // P (10, 10); sizes 1..5 at P + (-3, 0), (-2, 0), (0, 0), (3, 0), (7, 0).
    TestPoint* desizingPoint()
    {
        TestPoint* p = point(10, 10);
        setIncrements(*p, {GeoPoint2D(-1, 0), GeoPoint2D(-2, 0), GeoPoint2D(0, 0), GeoPoint2D(3, 0), GeoPoint2D(4, 0)});
        return p;
    }
};

TEST_F(PointDesizingTest, PlainDesizingMovesThePointAndRemembersTheMove)
{
    TestPoint* p = desizingPoint();
    p->transferDesizing(nest5.getNumberBreakIndex(4));
    expectNear(p->position(), GeoPoint2D(13, 10));
    EXPECT_FLOAT_EQ(p->desizingX(), 3.0f);
    EXPECT_FLOAT_EQ(p->desizingY(), 0.0f);
    // Every size moved with it.
    expectNear(p->getVectorGradedPos(&nest5, 1), GeoPoint2D(10, 10));
    p->cancelsDesizingVector(false);
    expectNear(p->position(), GeoPoint2D(10, 10));
    EXPECT_FLOAT_EQ(p->desizingX(), 0.0f);

    p->transferDesizing(nest5.getNumberBreakIndex(1));
    expectNear(p->position(), GeoPoint2D(7, 10));
    p->cancelsDesizingVector(true);
    expectNear(p->position(), GeoPoint2D(7, 10));
    EXPECT_FLOAT_EQ(p->desizingX(), 0.0f);
}

TEST_F(PointDesizingTest, UnchangedGeometryRebasesTheOffsetsAndTheNest)
{
    TestPoint* p = desizingPoint();
    setOffsets(*p, nest5, {GeoPoint2D(-3, 0), GeoPoint2D(-2, 0), GeoPoint2D(0, 0), GeoPoint2D(3, 0), GeoPoint2D(7, 0)});
    p->setDesizing(0.5f, 0.25f);
    CalculatorDesizingUnchangedGeometry::transferDesizing(p, nest5.getNumberBreakIndex(4), 5);
    expectNear(p->position(), GeoPoint2D(13, 10));
    const GeoPoint2D expected[] = {{-6, 0}, {-5, 0}, {-3, 0}, {0, 0}, {4, 0}};
    for (short s = 1; s <= 5; ++s)
        expectNear(offsetOf(*p, s), expected[s - 1]);
    EXPECT_EQ(p->irregularGradation()->indexMedium().To_Short_1_Based(), 4);
    EXPECT_FLOAT_EQ(p->desizingX(), 0.5f);
    EXPECT_FLOAT_EQ(p->desizingY(), 0.25f);

    GradationData nest = nest5;
    nest.setColor(t_0_Based(3), Qt::cyan);
    nest.Set_Nid_Index_Desizing(4);
    CalculatorDesizingUnchangedGeometry::adjustNidGradation(4, &nest);
    EXPECT_EQ(breaksOf(nest), (std::vector<short>{1, 2, 4, 3, 5}));
    EXPECT_EQ(nest.mediumIndex(), 4);
    EXPECT_EQ(nest.desizingIndex(), 0);
    EXPECT_EQ(nest.getColor(t_0_Based(2)), QColor(Qt::cyan));

    GradationData down = nest5;
    CalculatorDesizingUnchangedGeometry::adjustNidGradation(2, &down);
    EXPECT_EQ(breaksOf(down), (std::vector<short>{1, 3, 2, 4, 5}));
    EXPECT_EQ(down.mediumIndex(), 2);
}

TEST_F(PointDesizingTest, DesizingToTheMediumOnlyClearsTheDesizingIndex)
{
    for (short medium : {1, 3}) {
        SCOPED_TRACE(medium);
        GradationData nest = makeNest({3, 4, 5}, 1);
        if (medium == 3)
            nest = nest5;
        nest.Set_Nid_Index_Desizing(2);
        const GradationData before = nest;
        CalculatorDesizingUnchangedGeometry::adjustNidGradation(medium, &nest);
        EXPECT_EQ(nest.desizingIndex(), 0);
        nest.Set_Nid_Index_Desizing(2);
        EXPECT_EQ(nest, before);
    }
    GradationData nest = nest5;
    EXPECT_THROW(CalculatorDesizingUnchangedGeometry::adjustNidGradation(6, &nest), AssertionError);
    EXPECT_THROW(CalculatorDesizingUnchangedGeometry::adjustNidGradation(0, &nest), AssertionError);
    EXPECT_THROW(CalculatorDesizingUnchangedGeometry::adjustNidGradation(1, nullptr), AssertionError);
    EXPECT_EQ(nest, nest5);
    EXPECT_THROW(CalculatorDesizingUnchangedGeometry::transferDesizing(nullptr, nest5.getNumberBreakIndex(1), 5),
                 AssertionError);
    EXPECT_THROW(CalculatorDesizingUnchangedGeometry::adjustMediumGradationIrregular(nullptr, 1), AssertionError);
}

TEST_F(PointDesizingTest, EverySizeKeepsItsPositionOnRandomNests)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<double> coordinate(-50.0, 50.0);
    auto randomPoint = [&] { return GeoPoint2D(coordinate(random), coordinate(random)); };
    for (int round = 0; round < 40; ++round) {
        const short count = static_cast<short>(std::uniform_int_distribution<int>(1, 9)(random));
        GradationData nest;
        nest.fillGradationDefault(count);
        nest.Set_Nid_Index_Medium(static_cast<short>(std::uniform_int_distribution<int>(1, count)(random)));
        nest.divideBreaks();
        const short target = static_cast<short>(std::uniform_int_distribution<int>(1, count)(random));
        SCOPED_TRACE(testing::Message() << "count " << count << " medium " << nest.mediumIndex() << " to " << target);

        TestPoint* regular = point(coordinate(random), coordinate(random));
        setIncrements(*regular, {randomPoint(), randomPoint(), GeoPoint2D(), randomPoint(), randomPoint()});
        TestPoint* irregular = point(coordinate(random), coordinate(random));
        CDbPointVYN::setVectorInIrregular(irregular, &nest);
        irregular->irregularGradation()->setTemporary(false);
        for (short k = 0; k < count; ++k)
            irregular->irregularGradation()->setGradation(t_0_Based(k), randomPoint());

        std::vector<GeoPoint2D> before;
        for (const TestPoint* p : {regular, irregular}) {
            for (short s = 1; s <= count; ++s)
                before.push_back(p->getVectorGradedPos(&nest, s));
        }
        const NumberBreakIndex steps = nest.getNumberBreakIndex(target);
        CalculatorDesizingUnchangedGeometry::transferDesizing(regular, steps, count);
        CalculatorDesizingUnchangedGeometry::transferDesizing(irregular, steps, count);
        CalculatorDesizingUnchangedGeometry::adjustNidGradation(target, &nest);
        size_t i = 0;
        for (const TestPoint* p : {regular, irregular}) {
            for (short s = 1; s <= count; ++s)
                expectNear(p->getVectorGradedPos(&nest, s), before[i++], 1e-9);
        }
    }
}

TEST_F(PointDesizingTest, EveryIrregularPointOfThePiecesOutlinesTakesTheNewMedium)
{
    TestSupport::PieceFixture fixture;
    setOffsets(*fixture.a, nest5, {});
    setOffsets(*fixture.c, nest5, {});
    CalculatorDesizingUnchangedGeometry::adjustMediumGradationIrregular(fixture.piece.get(), 4);
    EXPECT_EQ(fixture.a->irregularGradation()->indexMedium().To_Short_1_Based(), 4);
    EXPECT_EQ(fixture.c->irregularGradation()->indexMedium().To_Short_1_Based(), 4);
    EXPECT_FALSE(fixture.b->isIrregular());
}

// ---- copying grading

TEST_F(PointDesizingTest, CopyingOneAxisResetsTheLibraryInformation)
{
    TestPoint* source = regularPoint();
    source->setGradingLibIndex(3);
    TestPoint* target = point(0, 0);
    setIncrements(*target, {GeoPoint2D(9, 1), GeoPoint2D(9, 2), GeoPoint2D(9, 3), GeoPoint2D(9, 4), GeoPoint2D(9, 5)});
    target->setGradingLibIndex(7);
    target->setLibTransform(2, 0, 0, 2);
    source->copyGradationWithOptions(target, &nest5, true, false, false);
    for (short b = 1; b <= 5; ++b) {
        EXPECT_EQ(incrementOf(*target, b).x(), incrementOf(*source, b).x());
        EXPECT_EQ(incrementOf(*target, b).y(), b);
    }
    EXPECT_EQ(target->gradingLibIndex(), -1);
    EXPECT_EQ(target->libA11(), 1.0f);

    // Adding both axes sums the increments.
    TestPoint* sum = point(0, 0);
    setIncrements(*sum, {GeoPoint2D(1, 1), GeoPoint2D(1, 1), GeoPoint2D(1, 1), GeoPoint2D(1, 1), GeoPoint2D(1, 1)});
    source->copyGradationWithOptions(sum, &nest5, true, true, true);
    for (short b = 1; b <= 5; ++b)
        expectNear(incrementOf(*sum, b), incrementOf(*source, b) + GeoPoint2D(1, 1));
}

TEST_F(PointDesizingTest, FullCopyFromAnIrregularPointGivesItsRecordAndLibraryRule)
{
    TestPoint* source = point(1, 1);
    setOffsets(*source, nest5, {GeoPoint2D(-3, 1), GeoPoint2D(-2, 0), GeoPoint2D(0, 0), GeoPoint2D(3, 0), GeoPoint2D(7, 2)});
    source->irregularGradation()->setIndexMedium(t_1_Based(2));
    source->setGradingLibIndex(4);
    source->setLibTransform(0, 1, -1, 0);
    source->setCtrlAutoGrade(false);
    TestPoint* target = regularPoint();
    source->copyAllGradation(target);
    ASSERT_TRUE(target->isIrregular());
    EXPECT_EQ(*target->irregularGradation(), *source->irregularGradation());
    EXPECT_EQ(target->gradingLibIndex(), 4);
    EXPECT_EQ(target->libA21(), -1.0f);
    EXPECT_FALSE(target->isCtrlAutoGrade());

    // A regular source makes a fully copied irregular target regular.
    TestPoint* regularSource = regularPoint();
    regularSource->copyAllGradation(target);
    EXPECT_FALSE(target->isIrregular());
    EXPECT_EQ(target->regularGradation(), regularSource->regularGradation());
}

TEST_F(PointDesizingTest, PartialCopyBetweenFormsExpandsTheRegularSide)
{
    // Regular source, irregular target, x only: the target's x become the source's
    // expanded offsets, its y stay.
    TestPoint* source = regularPoint();
    TestPoint* target = point(0, 0);
    setOffsets(*target, nest5, {GeoPoint2D(0, 1), GeoPoint2D(0, 2), GeoPoint2D(0, 3), GeoPoint2D(0, 4), GeoPoint2D(0, 5)});
    source->copyGradationWithOptions(target, &nest5, true, false, false);
    ASSERT_TRUE(target->isIrregular());
    // The source's sizes stand at (7, 21) .. (17, 21.5) from (10, 20).
    const double expectedX[] = {-3, -2, 0, 3, 7};
    for (short s = 1; s <= 5; ++s)
        expectNear(offsetOf(*target, s), GeoPoint2D(expectedX[s - 1], s));

    // Irregular source, regular target, y added: the target is expanded first.
    TestPoint* irregularSource = point(0, 0);
    setOffsets(*irregularSource, nest5, {GeoPoint2D(0, 1), GeoPoint2D(0, 1), GeoPoint2D(0, 1), GeoPoint2D(0, 1), GeoPoint2D(0, 1)});
    TestPoint* regularTarget = regularPoint();
    irregularSource->copyGradationWithOptions(regularTarget, &nest5, false, true, true);
    ASSERT_TRUE(regularTarget->isIrregular());
    // Sizes of the regular point: offsets (-3, 1), (-2, 1), (0, 1), (3, 1), (7, 1.5), each y + 1.
    expectNear(offsetOf(*regularTarget, 5), GeoPoint2D(7, 2.5));
    expectNear(offsetOf(*regularTarget, 1), GeoPoint2D(-3, 2));
}

TEST_F(PointDesizingTest, ACopyBetweenRecordsOfOtherCountsChangesNothing)
{
    TestPoint* source = point(0, 0);
    setOffsets(*source, nest5, {GeoPoint2D(1, 1), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D()});
    source->setCtrlAutoGrade(false);
    const GradationData three = makeNest({2, 3, 4}, 2);
    TestPoint* target = point(0, 0);
    setOffsets(*target, three, {GeoPoint2D(2, 2), GeoPoint2D(), GeoPoint2D()});
    target->setGradingLibIndex(5);
    const IrregularGradationData before = *target->irregularGradation();
    for (bool full : {true, false}) {
        EXPECT_THROW(source->copyGradationWithOptions(target, &nest5, true, full, false), AssertionError);
        EXPECT_TRUE(target->isCtrlAutoGrade());
        EXPECT_EQ(target->gradingLibIndex(), 5);
        EXPECT_EQ(*target->irregularGradation(), before);
    }
    EXPECT_THROW(source->copyGradationWithOptions(nullptr, &nest5, true, true, false), AssertionError);
    // A partial copy that needs an expansion needs a nest.
    TestPoint* regularTarget = regularPoint();
    EXPECT_THROW(source->copyGradationWithOptions(regularTarget, nullptr, true, false, false), AssertionError);
    EXPECT_FALSE(regularTarget->isIrregular());
    EXPECT_TRUE(regularTarget->isCtrlAutoGrade());
}

// ---- the remaining point members

TEST_F(PointDesizingTest, EvolutionInOnlyMediumKeepsEverySize)
{
    TestPoint* p = point(10, 10);
    setOffsets(*p, nest5, {GeoPoint2D(-3, 1), GeoPoint2D(-2, 0), GeoPoint2D(0, 0), GeoPoint2D(3, 0), GeoPoint2D(7, 2)});
    std::vector<GeoPoint2D> before;
    for (short s = 1; s <= 5; ++s)
        before.push_back(p->getVectorGradedPos(&nest5, s));
    CDbPointVYN::createEvolutionInOnlyMedium(p, 5);
    expectNear(offsetOf(*p, 5), GeoPoint2D());
    expectNear(p->position(), GeoPoint2D(17, 12));
    for (short s = 1; s <= 5; ++s)
        expectNear(p->getVectorGradedPos(&nest5, s), before[static_cast<size_t>(s - 1)]);
    TestPoint* regular = regularPoint();
    EXPECT_THROW(CDbPointVYN::createEvolutionInOnlyMedium(regular, 1), AssertionError);
    CDbPointVYN::createEvolutionInOnlyMedium(nullptr, 1);
}

TEST_F(PointDesizingTest, IrregularRecordsAreSetDroppedAndZeroed)
{
    TestPoint* p = regularPoint();
    p->setGradingLibIndex(2);
    IrregularGradationData record(5);
    record.setGradation(t_0_Based(1), GeoPoint2D(4, 4));
    record.setIndexMedium(t_1_Based(2));
    record.setTemporary(true);
    p->setGradingIrregular(&record);
    ASSERT_TRUE(p->isIrregular());
    EXPECT_EQ(*p->irregularGradation(), record);
    EXPECT_FALSE(p->irregularGradation()->isTemporary());
    EXPECT_EQ(p->gradingLibIndex(), -1);
    // A permanent record survives destroyVectorInRegular; a temporary one does not.
    p->destroyVectorInRegular();
    EXPECT_TRUE(p->isIrregular());
    p->irregularGradation()->setTemporary(true);
    p->destroyVectorInRegular();
    EXPECT_FALSE(p->isIrregular());
    EXPECT_EQ(incrementOf(*p, 5), GeoPoint2D(4, 0.5));

    p->setGradingIrregular(&record);
    p->setGradationVectorZero();
    EXPECT_FALSE(p->isIrregular());
    EXPECT_TRUE(p->gradationVectorNull());
    EXPECT_THROW(p->setGradingIrregular(nullptr), AssertionError);
}

TEST_F(PointDesizingTest, MirrorsAndRotationsTurnGradingDesizingAndLibraryRule)
{
    TestPoint* p = point(0, 0);
    setIncrements(*p, {GeoPoint2D(1, 2), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D()});
    p->setDesizing(3.0f, 4.0f);
    p->setGradingLibIndex(1);
    p->setLibTransform(1, 2, 3, 4);
    p->symmetryGradationX();
    EXPECT_EQ(incrementOf(*p, 1), GeoPoint2D(1, -2));
    EXPECT_EQ(p->desizingY(), -4.0f);
    EXPECT_EQ(p->libA12(), -2.0f);
    EXPECT_EQ(p->libA22(), -4.0f);
    p->symmetryGradationY();
    EXPECT_EQ(incrementOf(*p, 1), GeoPoint2D(-1, -2));
    EXPECT_EQ(p->desizingX(), -3.0f);
    EXPECT_EQ(p->libA11(), -1.0f);
    // A quarter turn counterclockwise: (x, y) -> (-y, x).
    p->rotationGradation(0.0, -1.0, 1.0, 0.0);
    expectNear(incrementOf(*p, 1), GeoPoint2D(2, -1));
    EXPECT_FLOAT_EQ(p->desizingX(), 4.0f);
    EXPECT_FLOAT_EQ(p->desizingY(), -3.0f);
}

TEST_F(PointDesizingTest, SimulatedNormalFollowsTheOverallGrading)
{
    TestPoint* result = point(5, 5);
    result->simulateNormalToGradation(&nest5, point(0, 0));
    expectNear(result->position(), GeoPoint2D(0, 1));
    // Only the Large increment: size 4 weighs 5 - 4 + 1 = 2.
    TestPoint* large = point(0, 0);
    setIncrements(*large, {GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(3, 4), GeoPoint2D()});
    result->simulateNormalToGradation(&nest5, large);
    expectNear(result->position(), GeoPoint2D(0.6, 0.8));
    // Irregular: sizes below the medium count negatively.
    TestPoint* irregular = point(0, 0);
    setOffsets(*irregular, nest5, {GeoPoint2D(-1, 0), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D()});
    result->simulateNormalToGradation(&nest5, irregular);
    expectNear(result->position(), GeoPoint2D(1, 0));
    EXPECT_THROW(result->simulateNormalToGradation(nullptr, irregular), AssertionError);
    EXPECT_THROW(result->simulateNormalToGradation(&nest5, nullptr), AssertionError);
}

// ---- curve control points

TEST(CurveGradationTest, TangentKeepingMoveOfTheControlPoint)
{
    struct Case {
        const char* name;
        GeoPoint2D s, e, t, gS, gE, expected;
    } cases[] = {
        // u = (1, 1)/r2, w = (-1, 1)/r2, c1 = 0, c2 = gE x w = r2, d = u x w = 1: r2 u = (1, 1).
        {"lines keep their directions", {0, 0}, {10, 0}, {5, 5}, {0, 0}, {2, 0}, {1, 1}},
        // e = (4, 0).(10, 0) / 100 = 0.4: 0.6 gS + 0.4 gE.
        {"collinear keeps its proportion", {0, 0}, {10, 0}, {4, 0}, {0, 0}, {10, 0}, {4, 0}},
        {"collinear beyond the end", {0, 0}, {10, 0}, {20, 0}, {1, 0}, {3, 0}, {5, 0}},
        {"control on an end", {0, 0}, {10, 0}, {0, 0}, {1, 2}, {3, 0}, {1, 2}},
        {"ends together", {2, 2}, {2, 2}, {5, 5}, {1, 0}, {3, 2}, {2, 1}},
        {"both ends move alike", {0, 0}, {10, 0}, {3, 7}, {2, -1}, {2, -1}, {2, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(CDbCurveGradation::displacementRelatedTangents(c.s, c.e, c.t, c.gS, c.gE), c.expected, 1e-9);
    }
}

class CurveControlGradationTest : public GradedFixture {
protected:
    TestSupport::ScopedTestCurveFactories curveFactories;
};

TEST_F(CurveControlGradationTest, AControlPointFollowsEndsThatMoveAlike)
{
    TestPoint* start = point(0, 0);
    TestPoint* end = point(10, 0);
    for (TestPoint* p : {start, end})
        setIncrements(*p, {GeoPoint2D(-1, 0), GeoPoint2D(-1, -1), GeoPoint2D(), GeoPoint2D(2, 1), GeoPoint2D(0, 3)});
    std::unique_ptr<CurveObject> curve(CurveObject::create(start, GeoPoint2D(4, 6), end));
    curve->calculateCurve();
    CDbPointVYN* control = curve->controlPoints().first();
    CDbCurveGradation::gradeCurveControl(0, curve.get(), &nest5);
    // The offsets reduce back to the ends' increments: the control is regular again.
    EXPECT_FALSE(control->isIrregular());
    for (short s = 1; s <= 5; ++s) {
        SCOPED_TRACE(s);
        expectNear(control->getVectorGradedPos(&nest5, s) - control->position(),
                   start->getVectorGradedPos(&nest5, s) - start->position());
    }
    EXPECT_THROW(CDbCurveGradation::gradeCurveControl(0, nullptr, &nest5), AssertionError);
}

TEST_F(CurveControlGradationTest, AControlOnTheChordIsGradedInProportion)
{
    TestPoint* start = point(0, 0);
    TestPoint* end = point(10, 0);
    setIncrements(*end, {GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(5, 0), GeoPoint2D()});
    std::unique_ptr<CurveObject> curve(CurveObject::create(start, GeoPoint2D(4, 0), end));
    curve->calculateCurve();
    CDbPointVYN* control = curve->controlPoints().first();
    CDbCurveGradation::gradeRelatedTangents(&nest5, curve.get());
    // Size 5 moves the end by (5, 0); the control at 0.4 of the chord moves by (2, 0).
    expectNear(control->getVectorGradedPos(&nest5, 5) - control->position(), GeoPoint2D(2, 0));
}

TEST_F(CurveControlGradationTest, ADistortingMoveFallsBackToTheCurvesOwnGrading)
{
    // Size 4 lifts the end by (0, 10): keeping the tangents would put the control on
    // the end itself (its relative distance to the end drops from 0.71 to 0).
    TestPoint* start = point(0, 0);
    TestPoint* end = point(10, 0);
    setIncrements(*end, {GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(0, 10), GeoPoint2D()});
    std::unique_ptr<CurveObject> curve(CurveObject::create(start, GeoPoint2D(5, 5), end));
    curve->calculateCurve();
    CDbPointVYN* control = curve->controlPoints().first();
    CDbCurveGradation::gradeCurveControl(0, curve.get(), &nest5);
    // The curve's own grading: halfway between the ends, so half the end's move.
    expectNear(control->getVectorGradedPos(&nest5, 4) - control->position(), GeoPoint2D(0, 5));

    // Axes code 1 (x only) never keeps tangents: x interpolated, y zero.
    TestPoint* movedStart = point(0, 0);
    TestPoint* movedEnd = point(10, 0);
    setIncrements(*movedEnd, {GeoPoint2D(), GeoPoint2D(), GeoPoint2D(), GeoPoint2D(4, 4), GeoPoint2D()});
    std::unique_ptr<CurveObject> xOnly(CurveObject::create(movedStart, GeoPoint2D(5, 5), movedEnd));
    xOnly->calculateCurve();
    CDbCurveGradation::gradeCurveControl(1, xOnly.get(), &nest5);
    CDbPointVYN* xControl = xOnly->controlPoints().first();
    expectNear(xControl->getVectorGradedPos(&nest5, 4) - xControl->position(), GeoPoint2D(2, 0));
}

// ---- the newer model's point grading rule

TEST(PointGradingRuleTest, ModesCountsAndAccess)
{
    const GeoPoint2D zero;
    const GeoPoint2D a(1, 2);
    PointGradingRule regular(true);
    PointGradingRule irregular(QListEx<SizeNumber>{2, 4, 6});
    PointGradingRule empty(false);
    struct Case {
        const char* name;
        std::function<GeoPoint2D()> read;
        GeoPoint2D expected;
    } cases[] = {
        {"regular starts at zero", [&] { return regular.offset(SizeBreak::xlarge); }, zero},
        {"regular by number answers zero", [&] { return regular.offset(SizeNumber(2)); }, zero},
        {"irregular by break answers zero", [&] { return irregular.offset(SizeBreak::small); }, zero},
        {"irregular size without entry", [&] { return irregular.offset(SizeNumber(3)); }, zero},
        {"regular set by break", [&] { regular.setOffset(SizeBreak::large, a); return regular.offset(SizeBreak::large); }, a},
        {"regular set by number ignored", [&] { regular.setOffset(SizeNumber(1), a); return regular.offset(SizeBreak::xsmall); }, zero},
        {"irregular set adds the size", [&] { irregular.setOffset(SizeNumber(3), a); return irregular.offset(SizeNumber(3)); }, a},
        {"irregular set by break ignored", [&] { irregular.setOffset(SizeBreak::medium, a); return irregular.offset(SizeNumber(2)); }, zero},
        {"removed size answers zero", [&] { irregular.removeOffset(SizeNumber(3)); return irregular.offset(SizeNumber(3)); }, zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read(), c.expected);
    }
    EXPECT_EQ(regular.count(), 5);
    EXPECT_TRUE(regular.sizeNumberList().isEmpty());
    EXPECT_EQ(irregular.count(), 3);
    EXPECT_EQ(irregular.sizeNumberList(), (QListEx<SizeNumber>{2, 4, 6}));
    EXPECT_EQ(empty.count(), 0);
    const PointGradingRule kept = irregular;
    irregular.removeOffset(SizeNumber(5));
    EXPECT_EQ(irregular, kept);
    regular.removeOffset(SizeNumber(2));
    EXPECT_EQ(regular.count(), 5);
}

TEST(PointGradingRuleTest, SumsNeedTheSameModeAndSizes)
{
    PointGradingRule twoFour(QListEx<SizeNumber>{2, 4});
    twoFour.setOffset(SizeNumber(2), GeoPoint2D(1, 0));
    twoFour.setOffset(SizeNumber(4), GeoPoint2D(0, 1));
    PointGradingRule fourTwo(QListEx<SizeNumber>{4, 2});
    fourTwo.setOffset(SizeNumber(4), GeoPoint2D(2, 2));
    fourTwo.setOffset(SizeNumber(2), GeoPoint2D(3, 3));
    PointGradingRule twoFive(QListEx<SizeNumber>{2, 5});
    PointGradingRule fiveSizes(QListEx<SizeNumber>{1, 2, 3, 4, 5});
    PointGradingRule regular(true);
    regular.setOffset(SizeBreak::small, GeoPoint2D(1, 1));

    struct Case {
        const char* name;
        PointGradingRule left;
        PointGradingRule right;
        PointGradingRule expected;
    } cases[] = {
        {"other sizes refused", twoFive, twoFour, twoFive},
        {"other count refused", twoFour, fiveSizes, twoFour},
        {"other mode of the same count refused", regular, fiveSizes, regular},
        {"same sizes in another order add by size", twoFour, fourTwo, [&] {
             PointGradingRule sum(QListEx<SizeNumber>{2, 4});
             sum.setOffset(SizeNumber(2), GeoPoint2D(4, 3));
             sum.setOffset(SizeNumber(4), GeoPoint2D(2, 3));
             return sum;
         }()},
        {"regular rules add by break", regular, regular, [&] {
             PointGradingRule sum(true);
             sum.setOffset(SizeBreak::small, GeoPoint2D(2, 2));
             return sum;
         }()},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left + c.right, c.expected);
        c.left += c.right;
        EXPECT_EQ(c.left, c.expected);
    }
    EXPECT_NE(PointGradingRule(true), PointGradingRule(false));
}

} // namespace
} // namespace VynSystem
