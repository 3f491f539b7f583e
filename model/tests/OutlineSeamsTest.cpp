// The seams, seam corners and cut contours of an outline: list look-ups, the seam
// status and walking side, the corner rules that protect contour points, the seam
// rebuild's duplicate, the id copies, and what a seam does to its own geometry when
// the outline moves, turns, scales or mirrors.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/CDbExternalContour.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/LineObject.h"
#include "model/Sewing.h"
#include "model/SewingCorner.h"

#include <gtest/gtest.h>

#include "support/RectanglePiece.h"

#include <array>
#include <cstddef>
#include <memory>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

// The rectangle (0,0) c0, (20,0) c1, (20,10) c2, (0,10) c3 runs counter-clockwise.
class OutlineSeamsTest : public ::testing::Test {
protected:
    OutlineSeamsTest() : m_previousCreator(Sewing::getCreator()) { Sewing::setCreator(&g_Createur_Coutures_Patt); }
    ~OutlineSeamsTest() override { Sewing::setCreator(m_previousCreator); }

    CDbPointVYN* c(int i) const { return f.corners[i]; }
    GabaritObject* outline() const { return f.outline; }

    Sewing* addSeam(int from, int to)
    {
        Sewing* seam = Sewing::createSewing(c(from), c(to));
        outline()->addEndSewing(seam);
        return seam;
    }
    // A corner where `finishing` ends and `starting` begins (either may be null).
    SewingCorner* addCorner(Sewing* finishing, Sewing* starting, CDbPointVYN* border = nullptr, bool user = false)
    {
        auto* corner = new SewingCorner();
        corner->setSewing(1, finishing);
        corner->setSewing(2, starting);
        corner->adjustBorderVector(border);
        corner->setIsUserCorner(user);
        outline()->addEndCorner(corner);
        return corner;
    }

    // Seam rebuilds take a witness they only pass on; the seam computation defines it.
    static const GroupWitness& anyWitness()
    {
        alignas(std::max_align_t) static unsigned char storage[sizeof(std::max_align_t)] = {};
        return *reinterpret_cast<const GroupWitness*>(storage);
    }

    RectanglePiece f;

private:
    CreatorSewing* m_previousCreator;
};

TEST_F(OutlineSeamsTest, AnOutlineWithoutSeamsAnswersStatusThreeAndProtectsNothing)
{
    EXPECT_EQ(outline()->getSewingStatus(), SewingNone);
    EXPECT_EQ(outline()->getFirstSewing(), nullptr);
    EXPECT_EQ(outline()->getNumberOfSewing(), 0);
    EXPECT_EQ(outline()->getSewingByIndex(1), nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(outline()->cornerIsVectorContourInSewing(c(i)));
        EXPECT_FALSE(outline()->cornerVectorCanNotBeDestroyed(c(i)));
    }
}

TEST_F(OutlineSeamsTest, SeamsAreFoundByPositionFromOneAndByBorderVector)
{
    Sewing* first = addSeam(0, 1);
    Sewing* second = addSeam(2, 3);
    const struct {
        short index;
        Sewing* expected;
    } cases[] = {{1, first}, {2, second}, {3, nullptr}, {0, nullptr}, {-1, nullptr}};
    for (const auto& testCase : cases)
        EXPECT_EQ(outline()->getSewingByIndex(testCase.index), testCase.expected) << testCase.index;
    EXPECT_EQ(outline()->getNumberOfSewing(), 2);
    EXPECT_EQ(outline()->getSewingByBorderVector(c(2), Side1), second);
    EXPECT_EQ(outline()->getSewingByBorderVector(c(1), Side2), first);
    EXPECT_EQ(outline()->getSewingByBorderVector(c(1), Side1), nullptr);
    EXPECT_THROW(outline()->getSewingByBorderVector(nullptr, Side1), AssertionError);
}

TEST_F(OutlineSeamsTest, StatusIsSetOnEverySeamAndReadFromTheFirst)
{
    Sewing* first = addSeam(0, 1);
    Sewing* second = addSeam(2, 3);
    outline()->setSewingStatus(SewingInternal);
    EXPECT_EQ(first->getStatus(), SewingInternal);
    EXPECT_EQ(second->getStatus(), SewingInternal);
    first->setStatus(SewingExternal);
    EXPECT_EQ(outline()->getSewingStatus(), SewingExternal);
}

TEST_F(OutlineSeamsTest, RemovingAStrangerChangesNothingAndRemoveAllEmptiesTheList)
{
    Sewing* first = addSeam(0, 1);
    addSeam(2, 3);
    std::unique_ptr<Sewing> stranger(Sewing::createSewing(c(1), c(2)));
    outline()->removeSewing(stranger.get());
    EXPECT_EQ(outline()->getNumberOfSewing(), 2);
    EXPECT_EQ(outline()->getFirstSewing(), first);
    outline()->removeAndDeleteAllSewing();
    EXPECT_EQ(outline()->getNumberOfSewing(), 0);
    EXPECT_EQ(outline()->getFirstSewing(), nullptr);
}

TEST_F(OutlineSeamsTest, SideOneWalksAlongNextOnlyOnAClockwiseRing)
{
    // Counter-clockwise: side 1 walks backwards, side 2 along next.
    EXPECT_FALSE(outline()->sewingGetDirectiontContour(Side1));
    EXPECT_TRUE(outline()->sewingGetDirectiontContour(Side2));

    TestGabarit clockwise;
    for (const auto& corner : {GeoPoint2D(0, 0), GeoPoint2D(0, 10), GeoPoint2D(20, 10), GeoPoint2D(20, 0)})
        clockwise.addCorner(corner.x(), corner.y());
    EXPECT_TRUE(clockwise.sewingGetDirectiontContour(Side1));
    EXPECT_FALSE(clockwise.sewingGetDirectiontContour(Side2));
}

TEST_F(OutlineSeamsTest, CornerListCountsUserCornersAndThoseWhereASeamStarts)
{
    Sewing* seam = addSeam(0, 1);
    addCorner(nullptr, seam, nullptr, true);
    addCorner(seam, nullptr, nullptr, true);
    SewingCorner* third = addCorner(nullptr, seam, nullptr, true);
    addCorner(nullptr, seam, nullptr, false);
    EXPECT_EQ(outline()->getNumberOfCorner(), 4);
    EXPECT_EQ(outline()->getNumberOfUserCorner(), 3);
    EXPECT_EQ(outline()->getUserCornerINotEndSewing(1), outline()->getFristSewingCorner());
    EXPECT_EQ(outline()->getUserCornerINotEndSewing(2), third);
    EXPECT_EQ(outline()->getUserCornerINotEndSewing(3), nullptr);
    EXPECT_THROW(outline()->getUserCornerINotEndSewing(0), AssertionError);
    outline()->removeAndDestroyAllCorner();
    EXPECT_EQ(outline()->getNumberOfCorner(), 0);
}

TEST_F(OutlineSeamsTest, OnlyTheOneBorderVectorOfTheOutlineIsItsLast)
{
    addSeam(0, 1);
    addCorner(nullptr, nullptr, c(0));
    EXPECT_TRUE(outline()->cornerIsLastBorderVectorOfGabarit(c(0)));
    EXPECT_FALSE(outline()->cornerIsLastBorderVectorOfGabarit(c(1)));
    addCorner(nullptr, nullptr, c(2));
    EXPECT_FALSE(outline()->cornerIsLastBorderVectorOfGabarit(c(0)));
    EXPECT_FALSE(outline()->cornerIsLastBorderVectorOfGabarit(c(2)));
    EXPECT_THROW(outline()->cornerIsLastBorderVectorOfGabarit(nullptr), AssertionError);
}

TEST_F(OutlineSeamsTest, InExternalModeUserCornerPointsCannotBeDestroyed)
{
    addSeam(0, 1);
    addCorner(nullptr, nullptr, c(0), true);
    addCorner(nullptr, nullptr, c(2), false);
    EXPECT_TRUE(outline()->isVectorBorderAndUserCorner(c(0)));
    EXPECT_FALSE(outline()->isVectorBorderAndUserCorner(c(2)));
    EXPECT_TRUE(outline()->cornerVectorCanNotBeDestroyed(c(0)));
    EXPECT_FALSE(outline()->cornerVectorCanNotBeDestroyed(c(2)));
    EXPECT_FALSE(outline()->cornerVectorCanNotBeDestroyed(c(1)));
    outline()->setSewingStatus(SewingInternal);
    EXPECT_FALSE(outline()->cornerVectorCanNotBeDestroyed(c(0)));
}

TEST_F(OutlineSeamsTest, APointLiesOnASeamUnlessTheFirstCornerAheadOnlyStartsOne)
{
    // Side 1 walks backwards on this ring: the seam runs from c2 back over c1 to c0.
    Sewing* seam = addSeam(2, 0);
    addCorner(nullptr, seam); // at c2, where the seam starts
    addCorner(seam, nullptr); // at c0, where it finishes
    const struct {
        int point;
        bool onSeam;
    } cases[] = {{0, true}, {1, true}, {2, true}, {3, false}};
    for (const auto& testCase : cases)
        EXPECT_EQ(outline()->cornerIsVectorContourInSewing(c(testCase.point)), testCase.onSeam) << testCase.point;
}

TEST_F(OutlineSeamsTest, ARingWithoutCornersIsAllSeamAndAnOffRingPointIsRefused)
{
    addSeam(0, 1);
    EXPECT_TRUE(outline()->cornerIsVectorContourInSewing(c(3)));
    CDbPointVYN* offRing = f.p1;
    EXPECT_THROW(outline()->cornerIsVectorContourInSewing(offRing), AssertionError);
}

TEST_F(OutlineSeamsTest, CancellingBorderVectorsSparesTheEndsAndUserCorners)
{
    SewingCorner* atStart = addCorner(nullptr, nullptr, c(0));
    SewingCorner* atOne = addCorner(nullptr, nullptr, c(1));
    SewingCorner* userAtTwo = addCorner(nullptr, nullptr, c(2), true);
    SewingCorner* atThree = addCorner(nullptr, nullptr, c(3));

    outline()->cornerCancelVectorBoundaryExclusively(c(0), c(0), true);
    outline()->cornerCancelVectorBoundaryExclusively(c(0), c(1), true);
    EXPECT_EQ(atOne->borderVector(), c(1));

    outline()->cornerCancelVectorBoundaryExclusively(c(0), c(3), true);
    EXPECT_EQ(atStart->borderVector(), c(0));
    EXPECT_EQ(atOne->borderVector(), nullptr);
    EXPECT_EQ(userAtTwo->borderVector(), c(2));
    EXPECT_EQ(atThree->borderVector(), c(3));
    EXPECT_THROW(outline()->cornerCancelVectorBoundaryExclusively(c(0), nullptr, true), AssertionError);
}

TEST_F(OutlineSeamsTest, AnEndPointOffTheRingCancelsNothing)
{
    SewingCorner* atOne = addCorner(nullptr, nullptr, c(1));
    EXPECT_THROW(outline()->cornerCancelVectorBoundaryExclusively(c(0), f.p1, true), AssertionError);
    EXPECT_EQ(atOne->borderVector(), c(1));
}

TEST_F(OutlineSeamsTest, SeamsStartAtTheFirstCornerBorderOrTheOneCutContoursInitialPoint)
{
    EXPECT_THROW(outline()->getInitialVectorOnlyOneSewing(), AssertionError);
    addCorner(nullptr, nullptr, nullptr);
    addCorner(nullptr, nullptr, c(2));
    EXPECT_EQ(outline()->getInitialVectorOnlyOneSewing(), c(2));

    auto* contour = new CDbExternalContour();
    outline()->addExternalContour(contour);
    EXPECT_THROW(outline()->getInitialVectorOnlyOneSewing(), AssertionError);
    contour->setContourInitialVector(c(3));
    EXPECT_EQ(outline()->getInitialVectorOnlyOneSewing(), c(3));
    outline()->addExternalContour(new CDbExternalContour());
    EXPECT_THROW(outline()->getInitialVectorOnlyOneSewing(), AssertionError);
}

TEST_F(OutlineSeamsTest, ASeamAddedToAnOutlineWithCutContoursJoinsTheOneHoldingItsCutPoint)
{
    auto* empty = new CDbExternalContour();
    auto* holding = new CDbExternalContour();
    CDbPointVYN* cutPoint = CDbPointVYN::create();
    holding->addToContour(cutPoint);
    outline()->addExternalContour(empty);
    outline()->addExternalContour(holding);

    Sewing* seam = Sewing::createSewing(c(0), c(1));
    CDbSewingPatt::castSewingPatt(seam)->setExternalVector(Side2, cutPoint);
    outline()->addEndSewing(seam);
    EXPECT_EQ(outline()->externalContourOfSewing(seam), holding);
    EXPECT_FALSE(empty->usedBySeam(CDbSewingPatt::castSewingPatt(seam)));

    outline()->destroyExternalContour(holding);
    EXPECT_EQ(CDbSewingPatt::castSewingPatt(seam)->getExternalVector(Side2), nullptr);
}

// An outline copy that counts the live copies, to see the rebuild's duplicate go.
class CountedGabarit : public TestGabarit {
public:
    CountedGabarit(GabaritObject* source, const CDbGroupObject* sourcePiece, CDbGroupObject* target, bool flag,
                   DbCopy mode)
        : TestGabarit(source, sourcePiece, target, flag, mode)
    {
        ++live;
        ++made;
    }
    ~CountedGabarit() override { --live; }
    static int live;
    static int made;
};
int CountedGabarit::live = 0;
int CountedGabarit::made = 0;

TEST_F(OutlineSeamsTest, TheSeamRebuildDestroysItsDuplicateWhenTheRebuildFails)
{
    const GroupWitness& witness = anyWitness();
    EXPECT_THROW(outline()->recalculatesSewingsInternalMode(nullptr, nullptr, witness), AssertionError);

    const GabaritObject::FactoryP5 previous = GabaritObject::implementationP5();
    GabaritObject::registerImplementationP5(GabaritObject::FactoryP5());
    EXPECT_THROW(outline()->recalculatesSewingsInternalMode(f.piece.get(), nullptr, witness), FatalError);

    GabaritObject::registerImplementationP5([](GabaritObject* source, const CDbGroupObject* sourcePiece,
                                               CDbGroupObject* target, bool flag, DbCopy mode) {
        return static_cast<GabaritObject*>(new CountedGabarit(source, sourcePiece, target, flag, mode));
    });
    CountedGabarit::made = 0;
    // The seam computation is not there yet: the rebuild refuses after the duplicate is made.
    EXPECT_THROW(outline()->recalculatesSewingsInternalMode(f.piece.get(), nullptr, witness), UnsupportedFeature);
    EXPECT_EQ(CountedGabarit::made, 1);
    EXPECT_EQ(CountedGabarit::live, 0);
    GabaritObject::registerImplementationP5(previous);
}

TEST_F(OutlineSeamsTest, SeamIdCopiesFindTheirCounterpartsAndLeaveTheCopyToTheCloneModel)
{
    EXPECT_THROW(outline()->copySewingsID(nullptr), AssertionError);
    EXPECT_THROW(outline()->copyCornerID(nullptr), AssertionError);
    EXPECT_THROW(outline()->copyContourSewingID(nullptr), AssertionError);

    // An outline with seams goes through removeAGabarit, which frees its seams and corners.
    struct OutlineDisposer {
        void operator()(GabaritObject* outline) const { GabaritObject::removeAGabarit(nullptr, &outline); }
    };
    std::unique_ptr<TestGabarit, OutlineDisposer> owner(new TestGabarit());
    TestGabarit& other = *owner;
    std::array<CDbPointVYN*, 4> twins{};
    for (int i = 0; i < 4; ++i) {
        twins[i] = CDbPointVYN::create(c(i), kKeepId);
        twins[i]->setNext(nullptr);
        twins[i]->setPrevious(nullptr);
        other.gabaritAddContourVector(twins[i]);
    }
    Sewing* ours = addSeam(0, 1);
    SewingCorner* ourCorner = addCorner(ours, nullptr);
    // A counterpart running the other way is no counterpart.
    Sewing* reversed = Sewing::createSewing(twins[1], twins[0]);
    other.addEndSewing(reversed);
    EXPECT_EQ(Sewing::getSewingByEquivalentVectorInternalID(other, *ours), nullptr);
    EXPECT_NO_THROW(outline()->copySewingsID(&other));
    EXPECT_EQ(ourCorner->havingCornerEquivalentAccordingSewingID(&other, outline()), nullptr);
    EXPECT_NO_THROW(outline()->copyCornerID(&other));
    EXPECT_NO_THROW(outline()->copyContourSewingID(&other));

    Sewing* twin = Sewing::createSewing(twins[0], twins[1]);
    other.addEndSewing(twin);
    EXPECT_EQ(Sewing::getSewingByEquivalentVectorInternalID(other, *ours), twin);
    EXPECT_THROW(outline()->copySewingsID(&other), UnsupportedFeature);

    twin->Set_Num_ID(ours->Num_ID());
    auto* theirCorner = new SewingCorner();
    theirCorner->setSewing(1, twin);
    other.addEndCorner(theirCorner);
    EXPECT_EQ(ourCorner->havingCornerEquivalentAccordingSewingID(&other, outline()), theirCorner);
    EXPECT_THROW(outline()->copyCornerID(&other), UnsupportedFeature);
    EXPECT_THROW(outline()->copyContourSewingID(&other), UnsupportedFeature);
}

// --- The seam's own geometry ---------------------------------------------------------------

class SeamTransformTest : public OutlineSeamsTest {
protected:
    // A seam from c0 to c1 whose internal segment bends through a control point at (10, 4).
    Sewing* curvedSeam()
    {
        Sewing* seam = addSeam(0, 1);
        CurveObject* curve = CurveObject::create();
        curve->controlPoints().first()->setXY(10, 4);
        CDbPointVYN* shape = curve->controlPoints().first();
        seam->getInternalSegment()->generateCurveInRightRelationship(shape, &curve);
        return seam;
    }
    static CDbPointVYN* control(const Sewing* seam) { return seam->getInternalCurve()->controlPoints().first(); }
};

TEST_F(SeamTransformTest, TransformsMoveOnlyTheControlPointsOfACurvedSeam)
{
    Sewing* seam = curvedSeam();
    const GeoPoint2D offset(1, 2);
    seam->Translation(&offset);
    EXPECT_DOUBLE_EQ(control(seam)->x(), 11);
    EXPECT_DOUBLE_EQ(control(seam)->y(), 6);
    EXPECT_EQ(control(seam)->next(), nullptr);
    EXPECT_DOUBLE_EQ(c(0)->x(), 0);

    // A quarter turn about the origin: (11, 6) goes to (-6, 11).
    seam->Rotation(1.0, 0.0, GeoPoint2D(0, 0));
    EXPECT_NEAR(control(seam)->x(), -6, 1e-12);
    EXPECT_NEAR(control(seam)->y(), 11, 1e-12);

    seam->symmetryX();
    EXPECT_NEAR(control(seam)->y(), -11, 1e-12);
    EXPECT_THROW(seam->Translation(nullptr), AssertionError);
}

TEST_F(SeamTransformTest, AStraightSeamHasNothingToMove)
{
    Sewing* seam = addSeam(0, 1);
    const GeoPoint2D offset(1, 2);
    seam->Translation(&offset);
    seam->Rotation(1.0, 0.0, GeoPoint2D(0, 0));
    seam->symmetryX();
    EXPECT_EQ(seam->getInternalSegment()->getV1(), c(0));
    EXPECT_DOUBLE_EQ(c(0)->x(), 0);
    EXPECT_DOUBLE_EQ(c(1)->x(), 20);
}

TEST_F(SeamTransformTest, OnlyAUniformScaleScalesTheWidths)
{
    Sewing* seam = addSeam(0, 1);
    const struct {
        double sx, sy, expected1, expected2;
    } cases[] = {{2, 2, 2, 3}, {2, 2.000001, 2, 3}, {2, 2.0001, 1, 1.5}, {2, 3, 1, 1.5}, {0.5, 0.5, 0.5, 0.75}};
    for (const auto& testCase : cases) {
        seam->setValueOfSewing(Side1, 1);
        seam->setValueOfSewing(Side2, 1.5);
        seam->Scale(testCase.sx, testCase.sy);
        EXPECT_DOUBLE_EQ(seam->getValueOfSewing(Side1), testCase.expected1) << testCase.sy;
        EXPECT_DOUBLE_EQ(seam->getValueOfSewing(Side2), testCase.expected2) << testCase.sy;
    }
}

TEST_F(SeamTransformTest, AfterAMirrorTheSidesSwapAndTheSegmentTurns)
{
    Sewing* seam = addSeam(0, 1);
    seam->setValueOfSewing(Side1, 1);
    seam->setValueOfSewing(Side2, 2);
    seam->setIsNotchForValue(Side1, true);
    auto* pattern = CDbSewingPatt::castSewingPatt(seam);
    pattern->setExternalVector(Side1, c(3));
    seam->reverseAfterSymmetry();
    EXPECT_EQ(seam->getSewingVector(Side1, PositionBorder), c(1));
    EXPECT_EQ(seam->getSewingVector(Side2, PositionBorder), c(0));
    EXPECT_DOUBLE_EQ(seam->getValueOfSewing(Side1), 2);
    EXPECT_DOUBLE_EQ(seam->getValueOfSewing(Side2), 1);
    EXPECT_FALSE(seam->getIsNotchForValue(Side1));
    EXPECT_TRUE(seam->getIsNotchForValue(Side2));
    EXPECT_EQ(seam->getInternalSegment()->getV1(), c(1));
    EXPECT_EQ(pattern->getExternalVector(Side1), nullptr);
    EXPECT_EQ(pattern->getExternalVector(Side2), c(3));
}

} // namespace
