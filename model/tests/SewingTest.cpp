// Seams: their defaults, construction on two contour points, copies into another
// outline (border, internal and external vectors mapped), and the class-wide creator
// that the library sets at load to the pattern kind.
#include "model/Sewing.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/LineObject.h"

#include <gtest/gtest.h>

#include "support/TestCurve.h"
#include "support/TestPiece.h"
#include "support/TestPoint.h"

#include <array>
#include <memory>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

using Ring = std::array<CDbPointVYN*, 4>;

// Two square outlines: the source A B C D, and a target holding copies of the same
// points (same ids) started one place later, B' C' D' A'. Copying by contour position
// and copying by id therefore pick different points of the target.
class SewingTest : public ::testing::Test {
protected:
    SewingTest() : m_previousCreator(Sewing::getCreator())
    {
        const double corners[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        for (int i = 0; i < 4; ++i) {
            source[i] = CDbPointVYN::create();
            source[i]->setXY(corners[i][0], corners[i][1]);
            sourceOutline->gabaritAddContourVector(source[i]);
        }
        for (int i = 0; i < 4; ++i) {
            CDbPointVYN* copy = CDbPointVYN::create(source[(i + 1) % 4], kKeepId);
            copy->setNext(nullptr);
            copy->setPrevious(nullptr);
            targetOutline->gabaritAddContourVector(copy);
            target[(i + 1) % 4] = copy;
        }
    }
    ~SewingTest() override { Sewing::setCreator(m_previousCreator); }

    // The point of the target ring at the same contour position as source[i].
    CDbPointVYN* targetAtPositionOf(int i) const { return target[(i + 1) % 4]; }

    static std::unique_ptr<Sewing> owned(Sewing* seam) { return std::unique_ptr<Sewing>(seam); }

    ScopedTestPointFactories pointFactories;
    ScopedTestCurveFactories curveFactories;
    std::unique_ptr<TestGabarit> sourceOutline = std::make_unique<TestGabarit>();
    std::unique_ptr<TestGabarit> targetOutline = std::make_unique<TestGabarit>();
    Ring source{};
    Ring target{}; // target[i] carries source[i]'s id

private:
    CreatorSewing* m_previousCreator;
};

TEST_F(SewingTest, LibraryLoadInstallsThePatternCreator)
{
    EXPECT_EQ(Sewing::getCreator(), &g_Createur_Coutures_Patt);
    auto seam = owned(Sewing::createSewing(source[0], source[1]));
    EXPECT_NE(dynamic_cast<CDbSewingPatt*>(seam.get()), nullptr);
}

TEST_F(SewingTest, NewSeamHasTheDefaults)
{
    auto seam = owned(Sewing::createSewing());
    EXPECT_FALSE(seam->Num_ID().isZero());
    EXPECT_EQ(seam->getInternalSegment(), nullptr);
    EXPECT_EQ(seam->getInternalSewing(), nullptr);
    EXPECT_EQ(seam->getInternalCurve(), nullptr);
    for (eCoteSewing side : {Side1, Side2}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(seam->getVector(PositionBorder, side), nullptr);
        EXPECT_EQ(seam->getVector(PositionInternal, side), nullptr);
        EXPECT_EQ(seam->getValueOfSewing(side), 0.0);
        EXPECT_FALSE(seam->getIsNotchForValue(side));
        EXPECT_EQ(dynamic_cast<CDbSewingPatt&>(*seam).getExternalVector(side), nullptr);
    }
    EXPECT_FALSE(seam->getSelection());
    EXPECT_FALSE(seam->getIsFollowNotch());
    EXPECT_FALSE(seam->getIsLockContour());
    EXPECT_FALSE(seam->getIsMulriple());
    EXPECT_EQ(seam->getStatus(), SewingExternal);
    EXPECT_EQ(seam->getNextSewing(), nullptr);
    EXPECT_EQ(seam->getLibraryIndex(), -1);
    EXPECT_TRUE(seam->isSewingImpossible());
    EXPECT_FALSE(seam->getIsVariable());
    EXPECT_TRUE(seam->subObjects().isEmpty());
}

TEST_F(SewingTest, SeamOnTwoPointsRunsItsInternalSegmentBetweenThem)
{
    auto seam = owned(Sewing::createSewing(source[1], source[2]));
    ASSERT_NE(seam->getInternalSegment(), nullptr);
    EXPECT_EQ(seam->getInternalSegment()->getV1(), source[1]);
    EXPECT_EQ(seam->getInternalSegment()->getV2(), source[2]);
    EXPECT_EQ(seam->getVector(PositionInternal, Side1), source[1]);
    EXPECT_EQ(seam->getVector(PositionInternal, Side2), source[2]);
    EXPECT_EQ(seam->getVector(PositionBorder, Side1), source[1]);
    EXPECT_EQ(seam->getVector(PositionBorder, Side2), source[2]);
    EXPECT_FALSE(seam->isInternalCurve());
    EXPECT_EQ(seam->getVector(PositionCurve, SideNone), nullptr);
    EXPECT_EQ(seam->getVector(PositionInternalSewing, Side1), nullptr);
    EXPECT_FALSE(seam->isSewingImpossible());
    EXPECT_EQ(seam->subObjects(), QListEx<CDbObjetVYN*>{seam->getInternalSegment()});
    // The outline's points are not the seam's: the outline still frees them (ASan checks).
}

TEST_F(SewingTest, SideChoiceOutsideBothSidesIsRefused)
{
    auto seam = owned(Sewing::createSewing(source[1], source[2]));
    auto& pattern = dynamic_cast<CDbSewingPatt&>(*seam);
    for (eCoteSewing side : {SideNone, SideEnd}) {
        SCOPED_TRACE(side);
        EXPECT_THROW(seam->getVector(PositionBorder, side), AssertionError);
        EXPECT_THROW(seam->getVector(PositionInternal, side), AssertionError);
        EXPECT_THROW(seam->getVector(PositionInternalSewing, side), AssertionError);
        EXPECT_THROW(pattern.getExternalVector(side), AssertionError);
        EXPECT_THROW(pattern.setExternalVector(side, source[0]), AssertionError);
    }
    EXPECT_THROW(seam->getVector(ePositionSewing(7), Side1), AssertionError);
    // Side1 picks the first value, every other side the second.
    seam->setValueOfSewing(Side1, 1.0);
    seam->setValueOfSewing(SideNone, 2.0);
    EXPECT_EQ(seam->getValueOfSewing(Side2), 2.0);
    EXPECT_EQ(Sewing::getOtherCote(SideNone), Side1);
}

TEST_F(SewingTest, WidthsCountAsVariableBeyondRoundingNoiseUnlessMultiple)
{
    struct Case {
        double value2;
        bool multiple;
        bool variable;
    };
    const Case cases[] = {
        {1.0, false, false},
        {1.0 + 1e-13, false, false}, // below the 1e-12 noise
        {1.00001, false, true},
        {1.00001, true, false}, // stacked layers are never variable
    };
    auto seam = owned(Sewing::createSewing());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value2);
        seam->setValueOfSewing(Side1, 1.0);
        seam->setValueOfSewing(Side2, c.value2);
        seam->setIsMulriple(c.multiple);
        EXPECT_EQ(seam->getIsVariable(), c.variable);
    }
}

TEST_F(SewingTest, NoCreatorSetRefusesCreation)
{
    Sewing::setCreator(nullptr);
    EXPECT_THROW(Sewing::getCreator(), AssertionError);
    EXPECT_THROW(Sewing::createSewing(), AssertionError);
    EXPECT_THROW(Sewing::createSewing(source[0], source[1]), AssertionError);
}

TEST_F(SewingTest, StandardCreatorMakesMarkerSeamsThroughEveryOverload)
{
    auto model = owned(Sewing::createSewing(source[1], source[2]));
    Sewing::setCreator(&creatorSewingStandard);
    EXPECT_EQ(Sewing::getCreator(), &creatorSewingStandard);
    std::unique_ptr<Sewing> made[] = {
        owned(Sewing::createSewing()),
        owned(Sewing::createSewing(source[0], source[1])),
        owned(Sewing::createSewing(sourceOutline.get(), targetOutline.get(), model.get(), kNewId)),
        owned(Sewing::createSewing(sourceOutline.get(), targetOutline.get(), model.get(), target[0], target[1],
                                   kNewId)),
    };
    for (const auto& seam : made) {
        EXPECT_NE(dynamic_cast<SewingStandard*>(seam.get()), nullptr);
        EXPECT_EQ(dynamic_cast<CDbSewingPatt*>(seam.get()), nullptr);
    }
}

TEST_F(SewingTest, CopyMapsBorderAndInternalEndsByPositionForNewIdsAndByIdOtherwise)
{
    auto model = owned(Sewing::createSewing(source[1], source[2]));
    struct Case {
        DbCopy mode;
        CDbPointVYN* side1;
        CDbPointVYN* side2;
    };
    const Case cases[] = {
        {kNewId, targetAtPositionOf(1), targetAtPositionOf(2)}, // C', D': second and third of the ring
        {kKeepId, target[1], target[2]},                        // B', C': the same ids
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto copy = owned(Sewing::createSewing(sourceOutline.get(), targetOutline.get(), model.get(), c.mode));
        EXPECT_EQ(copy->getVector(PositionBorder, Side1), c.side1);
        EXPECT_EQ(copy->getVector(PositionBorder, Side2), c.side2);
        ASSERT_NE(copy->getInternalSegment(), nullptr);
        EXPECT_NE(copy->getInternalSegment(), model->getInternalSegment());
        EXPECT_EQ(copy->getVector(PositionInternal, Side1), c.side1);
        EXPECT_EQ(copy->getVector(PositionInternal, Side2), c.side2);
        EXPECT_EQ(copy->Num_ID() == model->Num_ID(), c.mode == kKeepId);
    }
}

TEST_F(SewingTest, CopyCarriesTheFieldsButNotTheNextSeam)
{
    auto model = owned(Sewing::createSewing(source[1], source[2]));
    auto neighbour = owned(Sewing::createSewing(source[2], source[3]));
    model->setValueOfSewing(Side1, 1.5);
    model->setValueOfSewing(Side2, 2.5);
    model->setIsNotchForValue(Side2, true);
    model->setIsFollowNotch(true);
    model->setIsLockContour(true);
    model->setSelection(true);
    model->setStatus(SewingInternal);
    model->setLibraryIndex(3);
    model->setNextSewing(neighbour.get());

    // The given border vectors win over the model's.
    auto copy = owned(Sewing::createSewing(sourceOutline.get(), targetOutline.get(), model.get(), target[0],
                                           target[3], kNewId));
    EXPECT_EQ(copy->getVector(PositionBorder, Side1), target[0]);
    EXPECT_EQ(copy->getVector(PositionBorder, Side2), target[3]);
    EXPECT_EQ(copy->getVector(PositionInternal, Side1), targetAtPositionOf(1));
    EXPECT_EQ(copy->getValueOfSewing(Side1), 1.5);
    EXPECT_EQ(copy->getValueOfSewing(Side2), 2.5);
    EXPECT_FALSE(copy->getIsNotchForValue(Side1));
    EXPECT_TRUE(copy->getIsNotchForValue(Side2));
    EXPECT_TRUE(copy->getIsFollowNotch());
    EXPECT_TRUE(copy->getIsLockContour());
    EXPECT_TRUE(copy->getSelection());
    EXPECT_EQ(copy->getStatus(), SewingInternal);
    EXPECT_EQ(copy->getLibraryIndex(), 3);
    EXPECT_EQ(copy->getNextSewing(), nullptr);
    EXPECT_EQ(copy->getInternalSewing(), nullptr); // the model has none
}

TEST_F(SewingTest, CopyOfACurvedSeamOwnsItsOwnCurveOnTheMappedEnds)
{
    auto model = owned(Sewing::createSewing(source[1], source[2]));
    model->getInternalSegment()->setCurveLine(CurveObject::create(source[1], GeoPoint2D(8, 5), source[2]));
    const CurveObject* modelCurve = model->getInternalCurve();
    // A single control point makes a chain of one, its link left clear.
    CDbPointVYN* control = model->getVector(PositionCurve, SideNone);
    EXPECT_EQ(control, modelCurve->controlPoint());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->next(), nullptr);

    auto copy = owned(Sewing::createSewing(sourceOutline.get(), targetOutline.get(), model.get(), kNewId));
    const CurveObject* curve = copy->getInternalCurve();
    ASSERT_NE(curve, nullptr);
    EXPECT_NE(curve, modelCurve);
    EXPECT_EQ(curve->endPoint(CDbGeoObjetVYN::begin), targetAtPositionOf(1));
    EXPECT_EQ(curve->endPoint(CDbGeoObjetVYN::end), targetAtPositionOf(2));
    // Each seam frees its own curve with its control point; ASan reports a shared one.
}

TEST_F(SewingTest, PatternCopyMapsExternalVectorsByContourPosition)
{
    auto model = owned(Sewing::createSewing(source[1], source[2]));
    auto& patternModel = dynamic_cast<CDbSewingPatt&>(*model);
    patternModel.setExternalVector(Side1, source[0]);
    patternModel.setExternalVector(Side2, source[3]);

    for (DbCopy mode : {kNewId, kKeepId}) {
        SCOPED_TRACE(mode);
        auto copy = owned(Sewing::createSewing(sourceOutline.get(), targetOutline.get(), model.get(), mode));
        const auto& pattern = dynamic_cast<const CDbSewingPatt&>(*copy);
        EXPECT_EQ(pattern.getExternalVector(Side1), targetAtPositionOf(0));
        EXPECT_EQ(pattern.getExternalVector(Side2), targetAtPositionOf(3));
    }

    // A marker seam has no external vectors to carry over.
    Sewing::setCreator(&creatorSewingStandard);
    auto markerModel = owned(Sewing::createSewing(source[1], source[2]));
    Sewing::setCreator(&g_Createur_Coutures_Patt);
    auto copy = owned(Sewing::createSewing(sourceOutline.get(), targetOutline.get(), markerModel.get(), kNewId));
    EXPECT_EQ(dynamic_cast<CDbSewingPatt&>(*copy).getExternalVector(Side1), nullptr);
}

TEST_F(SewingTest, CopyWithoutModelOrOutlinesIsRefused)
{
    auto model = owned(Sewing::createSewing(source[1], source[2]));
    struct Case {
        const char* missing;
        const GabaritObject* from;
        GabaritObject* to;
        Sewing* model;
    };
    const Case cases[] = {
        {"source", nullptr, targetOutline.get(), model.get()},
        {"target", sourceOutline.get(), nullptr, model.get()},
        {"model", sourceOutline.get(), targetOutline.get(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        EXPECT_THROW(Sewing::createSewing(c.from, c.to, c.model, kNewId), AssertionError);
        EXPECT_THROW(Sewing::createSewing(c.from, c.to, c.model, target[0], target[1], kNewId), AssertionError);
    }
}

TEST_F(SewingTest, PatternSeamCopyHasItsOwnLinesAndTheSameReferences)
{
    auto model = owned(Sewing::createSewing(source[1], source[2]));
    model->getInternalSegment()->setCurveLine(CurveObject::create(source[1], GeoPoint2D(8, 5), source[2]));
    auto& pattern = dynamic_cast<CDbSewingPatt&>(*model);
    pattern.setExternalVector(Side2, source[3]);

    const CDbSewingPatt copy(pattern);
    EXPECT_EQ(copy.Num_ID(), model->Num_ID());
    EXPECT_EQ(copy.getExternalVector(Side1), nullptr);
    EXPECT_EQ(copy.getExternalVector(Side2), source[3]);
    EXPECT_EQ(copy.getVector(PositionBorder, Side1), source[1]);
    ASSERT_NE(copy.getInternalSegment(), nullptr);
    EXPECT_NE(copy.getInternalSegment(), model->getInternalSegment());
    EXPECT_EQ(copy.getVector(PositionInternal, Side2), source[2]);
    EXPECT_NE(copy.getInternalCurve(), model->getInternalCurve());
}

} // namespace
