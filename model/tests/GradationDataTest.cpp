// The older size nest and the grading records: step counts per break, definedness,
// copies, and the lifetime and bounds of the irregular record.
#include "model/GradationData.h"
#include "model/IrregularGradation.h"
#include "model/SizeBreak.h"
#include "model/SizeParam.h"
#include "model/tests/support/GradedFixture.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <functional>

using namespace VynSystem;
using VynSystem::TestSupport::makeNest;

TEST(GradationDataTest, StepCountsWalkFromTheMediumCountingEachBreakEntered)
{
    const GradationData standard = makeNest({1, 2, 3, 4, 5}, 3);
    // Medium 4 of 8 with breaks 1, 2, 2, (3), 4, 4, 5, 5.
    const GradationData eight = makeNest({1, 2, 2, 3, 4, 4, 5, 5}, 4);
    // A break out of order above the medium: going up into Small counts -1.
    const GradationData odd = makeNest({3, 4, 2}, 1);
    struct Case {
        const GradationData* nest;
        short index;
        NumberBreakIndex expected;
    } cases[] = {
        {&standard, 1, {1, 1, 1, 0, 0}},
        {&standard, 2, {2, 0, 1, 0, 0}},
        {&standard, 3, {3, 0, 0, 0, 0}},
        {&standard, 5, {5, 0, 0, 1, 1}},
        // Down from 4: sizes 3 and 2 are Small, 1 X-Small.
        {&eight, 1, {1, 1, 2, 0, 0}},
        // Up from 4: sizes 5, 6 Large, 7, 8 X-Large.
        {&eight, 8, {8, 0, 0, 2, 2}},
        {&odd, 3, {3, 0, -1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(c.nest->getNumberBreakIndex(c.index), c.expected);
    }
}

TEST(GradationDataTest, StepCountsAreZeroWithoutAMediumAndRefuseAnIndexOutsideTheNest)
{
    GradationData noMedium = makeNest({1, 3, 5}, 0);
    EXPECT_EQ(noMedium.getNumberBreakIndex(3), (NumberBreakIndex{3, 0, 0, 0, 0}));
    const GradationData standard = makeNest({1, 2, 3, 4, 5}, 3);
    EXPECT_THROW(standard.getNumberBreakIndex(0), AssertionError);
    EXPECT_THROW(standard.getNumberBreakIndex(6), AssertionError);
    // A medium index beyond the list would walk off it.
    const GradationData badMedium = makeNest({1, 2, 3}, 7);
    EXPECT_THROW(badMedium.getNumberBreakIndex(1), AssertionError);
}

TEST(GradationDataTest, ANestIsDefinedOnlyWithSizesAndAMedium)
{
    EXPECT_FALSE(GradationData().isGradationNestDefined());
    EXPECT_FALSE(makeNest({3, 3}, 0).isGradationNestDefined());
    EXPECT_TRUE(makeNest({3}, 1).isGradationNestDefined());
    EXPECT_FALSE(GradationData::isGradationNestDefined(nullptr));

    GradationData fresh;
    EXPECT_EQ(fresh.mediumIndex(), 0);
    EXPECT_EQ(fresh.desizingIndex(), 0);
    EXPECT_TRUE(fresh.isMediumLocked());
    fresh.fillGradationDefault(3);
    EXPECT_EQ(fresh.gradationNum(), 3);
    EXPECT_FALSE(fresh.isGradationNestDefined());
}

TEST(GradationDataTest, SizesReadByOneBasedIndexAndByZeroBasedPosition)
{
    const GradationData nest = makeNest({1, 2, 3, 4, 5}, 3);
    GradationSizeInfo info;
    nest.getGradationInfo(info, 2);
    EXPECT_EQ(info.number(), 36);
    EXPECT_EQ(info.sizeBreak(), 2);
    EXPECT_EQ(nest.getGradationNum(t_0_Based(4)), 42);
    EXPECT_EQ(nest.getBreak(t_0_Based(0)), 1);
    EXPECT_THROW(nest.getGradationInfo(0), AssertionError);
    EXPECT_THROW(nest.getGradationInfo(6), AssertionError);
    EXPECT_THROW(nest.getGradationNum(t_0_Based(5)), AssertionError);
}

TEST(GradationDataTest, SizeInfoTakesItsBreakColourAndRefusesABreakOutsideOneToFive)
{
    const GradationSizeInfo plain;
    EXPECT_EQ(plain.sizeBreak(), 3);
    EXPECT_TRUE(plain.isDisplayed());
    EXPECT_FALSE(plain.color().isValid());
    EXPECT_EQ(GradationSizeInfo(40, 4, QString(), true).color(), SizeBreak::all()[3].color());
    EXPECT_THROW(GradationSizeInfo(40, 0, QString(), true), AssertionError);
    EXPECT_THROW(GradationSizeInfo(40, 6, QString(), true), AssertionError);
}

TEST(GradationDataTest, EqualityIgnoresTheMediumLockAndCopiesAreWhole)
{
    GradationData a = makeNest({1, 3, 5}, 2);
    a.setName(QStringLiteral("Misses"));
    GradationData b(&a);
    b.unlockMedium();
    EXPECT_TRUE(a == b);
    b.setGradationNum(t_0_Based(0), 99);
    EXPECT_TRUE(a != b);
    EXPECT_EQ(a.getGradationNum(t_0_Based(0)), 34);
    EXPECT_THROW(GradationData(static_cast<const GradationData*>(nullptr)), AssertionError);

    GradationData* heap = a.copyGradationNest();
    EXPECT_TRUE(*heap == a);
    GradationData::destroyGradation(&heap);
    EXPECT_EQ(heap, nullptr);
    EXPECT_THROW(GradationData::destroyGradation(&heap), AssertionError);
}

TEST(GradationDataTest, RemovingOutsideTheListDoesNothing)
{
    GradationData nest = makeNest({1, 3, 5}, 2);
    nest.removeGradationInfo(3);
    nest.removeGradationInfo(-1);
    EXPECT_EQ(nest.gradationNum(), 3);
    nest.removeGradationInfo(0);
    EXPECT_EQ(nest.getGradationNum(t_0_Based(0)), 36);
}

TEST(SizeParamTest, IgnoreGradationHasNoNestAndARealSizeNeedsOne)
{
    EXPECT_EQ(SizeParam::k_Ignore_Gradation.nest, nullptr);
    EXPECT_EQ(SizeParam::k_Ignore_Gradation.size, -1);
    EXPECT_FALSE(SizeParam::k_Ignore_Gradation.A_Gradation());
    EXPECT_THROW(SizeParam(nullptr, 2), AssertionError);
    const GradationData nest = makeNest({3}, 1);
    EXPECT_TRUE(SizeParam(&nest, 1).A_Gradation());
}

TEST(RegularGradationTest, RoundingToZeroTouchesOneIncrementWithinTheTolerance)
{
    RegularGradation r;
    r.setGradation(t_1_Based(2), GeoPoint2D(0.00001, -0.00001));
    r.setGradation(t_1_Based(3), GeoPoint2D(0.0000101, 0.00001));
    r.roundGradToZero(t_1_Based(2));
    EXPECT_EQ(r.getGradationX(t_1_Based(2)), 0.0);
    EXPECT_EQ(r.getGradationY(t_1_Based(2)), 0.0);
    EXPECT_EQ(r.getGradationY(t_1_Based(3)), 0.00001);
    r.roundGradToZero(t_1_Based(3));
    EXPECT_EQ(r.getGradationX(t_1_Based(3)), 0.0000101);
    EXPECT_THROW(r.getGradation(t_1_Based(6)), AssertionError);
}

TEST(RegularGradationTest, RecordsCompareWithThePointTolerance)
{
    RegularGradation a;
    RegularGradation b;
    b.setGradationX(t_1_Based(4), 0.00005);
    EXPECT_TRUE(a == b);
    b.setGradationX(t_1_Based(4), 0.0001);
    EXPECT_TRUE(a != b);
}

TEST(IrregularGradationTest, ANewRecordHasItsDefaults)
{
    IrregularGradationData* record = newIrregularGradation(0);
    EXPECT_EQ(record->size(), 0);
    EXPECT_EQ(record->indexMedium().To_Short_1_Based(), 1);
    EXPECT_EQ(record->invertIndex(), -1);
    EXPECT_FALSE(record->isTemporary());
    EXPECT_FALSE(record->isInverted());
    destroyIrregularGradation(&record);
    EXPECT_EQ(record, nullptr);
    EXPECT_THROW(destroyIrregularGradation(&record), AssertionError);
    EXPECT_THROW(destroyIrregularGradation(nullptr), AssertionError);
}

TEST(IrregularGradationTest, CopiesAreDeepAndCopyingOntoAnotherKeepsItsState)
{
    IrregularGradationData source(3);
    source.setGradation(t_0_Based(1), GeoPoint2D(1, 2));
    source.setIndexMedium(t_1_Based(2));
    IrregularGradationData copy(source);
    copy.setGradation(t_0_Based(1), GeoPoint2D(5, 5));
    EXPECT_EQ(source.getGradation(t_0_Based(1)), GeoPoint2D(1, 2));

    IrregularGradationData target(4);
    target.setTemporary(true);
    target.setInvertIndex(3);
    target.setMediumTemp(GeoPoint2D(7, 7));
    copyIrregularGradation(source, &target);
    EXPECT_EQ(target.indexMedium().To_Short_1_Based(), 2);
    EXPECT_EQ(target.getGradation(t_0_Based(1)), GeoPoint2D(1, 2));
    EXPECT_TRUE(target.isTemporary());
    EXPECT_EQ(target.invertIndex(), 3);
    EXPECT_EQ(target.mediumTemp(), GeoPoint2D(7, 7));

    copyIrregularGradation(source, &source);
    EXPECT_EQ(source.getGradation(t_0_Based(1)), GeoPoint2D(1, 2));
    EXPECT_THROW(copyIrregularGradation(source, nullptr), AssertionError);
    // A target too short for the source is refused unchanged.
    IrregularGradationData shorter(2);
    EXPECT_THROW(copyIrregularGradation(source, &shorter), AssertionError);
    EXPECT_EQ(shorter.indexMedium().To_Short_1_Based(), 1);

    IrregularGradationData* clone = cloneIrregularGradation(source);
    EXPECT_TRUE(*clone == source);
    destroyIrregularGradation(&clone);
}

TEST(IrregularGradationTest, OffsetsAreBoundsCheckedAndSumsNeedEqualCounts)
{
    IrregularGradationData five(5);
    IrregularGradationData six(6);
    five.setGradation(t_0_Based(0), GeoPoint2D(1, 1));
    EXPECT_THROW(five += six, AssertionError);
    EXPECT_EQ(five.getGradation(t_0_Based(0)), GeoPoint2D(1, 1));
    EXPECT_THROW(five.getGradation(t_0_Based(5)), AssertionError);
    EXPECT_THROW(five.setGradationX(t_0_Based(5), 1.0), AssertionError);

    IrregularGradationData other(5);
    other.setGradation(t_0_Based(0), GeoPoint2D(2, -1));
    five += other;
    EXPECT_EQ(five.getGradation(t_0_Based(0)), GeoPoint2D(3, 0));
    five.cancelIrregularGradation();
    EXPECT_EQ(five.getGradation(t_0_Based(0)), GeoPoint2D(0, 0));
}

TEST(IrregularGradationTest, IndicesOutsideTheRecordsAreRefusedWithoutChange)
{
    RegularGradation regular;
    regular.setGradation(t_1_Based(5), GeoPoint2D(1, 2));
    IrregularGradationData three(3);
    three.setGradation(t_0_Based(2), GeoPoint2D(4, 5));
    IrregularGradationData four(4);
    const RegularGradation regularBefore = regular;
    const IrregularGradationData threeBefore = three;
    struct Case {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"regular index 6", [&] { regular.getGradation(t_1_Based(6)); }},
        {"regular setter at 6", [&] { regular.setGradation(t_1_Based(6), GeoPoint2D(1, 1)); }},
        {"regular x setter at 6", [&] { regular.setGradationX(t_1_Based(6), 1.0); }},
        {"regular scale at 6", [&] { regular.scaleGradation(t_1_Based(6), 2.0, 2.0); }},
        {"regular index 0", [&] { regular.getGradation(t_1_Based(0)); }},
        {"offset setter at the count", [&] { three.setGradation(t_0_Based(3), GeoPoint2D(1, 1)); }},
        {"offset y setter at the count", [&] { three.setGradationY(t_0_Based(3), 1.0); }},
        {"offset scale at the count", [&] { three.scaleGradation(t_0_Based(3), 2.0, 2.0); }},
        {"copy into a smaller record", [&] { copyIrregularGradation(four, &three); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.call(), AssertionError);
    }
    EXPECT_EQ(regular, regularBefore);
    EXPECT_EQ(three, threeBefore);
    // The last valid index works.
    regular.scaleGradation(t_1_Based(5), 2.0, 1.0);
    EXPECT_EQ(regular.getGradation(t_1_Based(5)), GeoPoint2D(2, 2));
}
