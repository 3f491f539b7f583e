// User seam records: defaults, the checked shared accessors, the variable-allowance
// rule, the corner a side point belongs to, and a piece without user corners.
#include "model/SewingCorner.h"
#include "model/SewingUserData.h"

#include "model/tests/support/ErrorText.h"
#include "model/tests/support/RectanglePiece.h"

#include <gtest/gtest.h>

using namespace VynSystem;
using VynSystem::TestSupport::errorText;
using VynSystem::TestSupport::RectanglePiece;
using VynSystem::TestSupport::TestPiece;

TEST(SewingUserData, NewRecordHasTheDefaultsAndFreshIdsPerSide)
{
    RectanglePiece f;
    const SewingUserData::Ptr seam = SewingUserData::createSewingUser(f.piece.get(), f.corners[0], f.corners[2]);
    EXPECT_EQ(seam->getGroup(), f.piece.get());
    EXPECT_EQ(seam->userGetVector(1), f.corners[0]);
    EXPECT_EQ(seam->userGetVector(2), f.corners[2]);
    EXPECT_EQ(seam->userGetVector(7), f.corners[2]) << "any side but 1 is the second";
    EXPECT_EQ(seam->userGetGabarit(), f.outline);
    EXPECT_EQ(SewingUserData::userGetLibraryIndex(seam), -1);
    EXPECT_EQ(SewingUserData::userGetValue(seam, 1), 0.0);
    EXPECT_FALSE(SewingUserData::userGetIsLockContour(seam));
    EXPECT_NE(SewingUserData::userGetVectorID(seam, 1), SewingUserData::userGetVectorID(seam, 2));

    SewingUserData::userSewingSetVectorID(seam, 3, CDbID(77));
    EXPECT_EQ(SewingUserData::userGetVectorID(seam, 2), CDbID(77));
}

TEST(SewingUserData, SharedAccessorsRefuseAnEmptyRecord)
{
    const SewingUserData::Ptr empty;
    EXPECT_THROW(SewingUserData::userGetValue(empty, 1), AssertionError);
    EXPECT_THROW(SewingUserData::userSetIsLockContour(empty, true), AssertionError);
    EXPECT_THROW(SewingUserData::userGetIsVariable(empty), AssertionError);
}

TEST(SewingUserData, VariableWhenTheSidesDifferBeyondTheToleranceAndNotMultiple)
{
    const struct {
        double value1, value2;
        bool multiple;
        bool variable;
    } cases[] = {
        {1.0, 1.0, false, false},
        {1.0, 1.0 + 1e-13, false, false},
        {1.0, 1.0 + 1e-11, false, true},
        {0.5, 1.5, false, true},
        {0.5, 1.5, true, false},
    };
    for (const auto& c : cases) {
        const SewingUserData::Ptr seam = SewingUserData::createSewingUser();
        SewingUserData::userSetValue(seam, 1, c.value1);
        SewingUserData::userSetValue(seam, 2, c.value2);
        SewingUserData::userSetIsMulriple(seam, c.multiple);
        EXPECT_EQ(SewingUserData::userGetIsVariable(seam), c.variable) << c.value1 << " " << c.value2;
    }
}

TEST(SewingUserData, SidePointFindsItsCornerOrFailsClearly)
{
    RectanglePiece f;
    const SewingUserData::Ptr seam = SewingUserData::createSewingUser(f.piece.get(), f.corners[1], f.corners[3]);
    EXPECT_EQ(errorText<FatalError>([&] { seam->userGetCorner(1); }), "V_User doesn't correspond to any corner");

    Sewing* finishing = Sewing::createSewing(f.corners[0], f.corners[1]);
    f.outline->addEndSewing(finishing);
    auto* corner = new SewingCorner();
    corner->adjustBorderVector(f.corners[1]);
    corner->setSewing(1, finishing);
    f.outline->addEndCorner(corner);
    EXPECT_EQ(seam->userGetCorner(1), corner);
    EXPECT_EQ(seam->userGetSewing(1), finishing);
    EXPECT_THROW(seam->userGetCorner(2), FatalError);
}

TEST(SewingUserData, PieceWithoutUserCornersHasNoUserSeams)
{
    RectanglePiece f;
    auto* corner = new SewingCorner();
    f.outline->addEndCorner(corner);
    EXPECT_FALSE(SewingUserData::getSewingUserByIndex(f.piece.get(), 1));
    EXPECT_TRUE(f.piece->getUserSewings().isEmpty());

    corner->setIsUserCorner(true);
    EXPECT_FALSE(SewingUserData::getSewingUserByIndex(f.piece.get(), 0)) << "indices start at 1";
    EXPECT_THROW(f.piece->getUserSewings(), UnsupportedFeature);
}

TEST(SewingUserData, ShapeHasNoOutlineForItsUserSeams)
{
    RectanglePiece f; // installs the factories a piece needs
    TestPiece shape(nullptr, CDbGroupObject::eShape);
    EXPECT_EQ(SewingUserData::createSewingUser(&shape, nullptr, nullptr)->userGetGabarit(), nullptr);
}

TEST(SewingUserData, RepairingSeamOrientationNeedsAnOutline)
{
    RectanglePiece f;
    Sewing* seam = Sewing::createSewing(f.corners[0], f.corners[1]);
    f.outline->addEndSewing(seam);
    EXPECT_THROW(seam->repairInternalSegmentInverse(nullptr), AssertionError);
    EXPECT_THROW(f.outline->repairInternalsSegmentsInverses(), UnsupportedFeature);
}
