#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/GradationData.h"
#include "model/IrregularGradation.h"
#include "model/Sewing.h"
#include "model/tests/support/GradedFixture.h"
#include "model/tests/support/RectanglePiece.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

namespace VynSystem {
namespace {

using TestSupport::RectanglePiece;

class PieceGradingSwitchesTest : public ::testing::Test {
protected:
    PieceGradingSwitchesTest() : m_previousCreator(Sewing::getCreator())
    {
        Sewing::setCreator(&g_Createur_Coutures_Patt);
        rect.piece->setChangedCallback([this] { ++changes; });
    }
    ~PieceGradingSwitchesTest() override { Sewing::setCreator(m_previousCreator); }

    void addSeam() { rect.outline->addEndSewing(Sewing::createSewing(rect.corners[0], rect.corners[1])); }

    RectanglePiece rect;
    int changes = 0;

private:
    decltype(Sewing::getCreator()) m_previousCreator;
};

TEST_F(PieceGradingSwitchesTest, GradingModeNotifiesOnlyOnChange)
{
    rect.piece->setGradingMode(eModeGradation(2));
    EXPECT_EQ(rect.piece->gradingMode(), eModeGradation(2));
    EXPECT_EQ(changes, 1);
    rect.piece->setGradingMode(eModeGradation(2));
    EXPECT_EQ(changes, 1);
}

TEST_F(PieceGradingSwitchesTest, SeamModeFollowsPieceModeAndSeams)
{
    EXPECT_EQ(rect.piece->sewingGradingMode(), eModeGradation(3)); // no seam yet
    rect.piece->setSewingGradingMode(eModeGradation(2));
    EXPECT_EQ(rect.outline->sewingGradingMode(), eModeGradation(2)); // stored all the same
    EXPECT_EQ(rect.piece->sewingGradingMode(), eModeGradation(3));
    EXPECT_EQ(changes, 0);

    addSeam();
    EXPECT_EQ(rect.piece->sewingGradingMode(), eModeGradation(2));
    rect.piece->setSewingGradingMode(eModeGradation(0));
    EXPECT_EQ(rect.piece->sewingGradingMode(), eModeGradation(0));
    EXPECT_EQ(changes, 1);

    rect.piece->setGradingMode(eModeGradation(1));
    rect.outline->setSewingGradingMode(eModeGradation(2));
    EXPECT_EQ(rect.piece->sewingGradingMode(), eModeGradation(1));
}

TEST_F(PieceGradingSwitchesTest, PointsSwitchToIrregularOnceAndBack)
{
    const GradationData nest = TestSupport::makeNest({1, 2, 3, 4, 5}, 3);
    CDbPointVYN* corner = rect.corners[2];
    TestSupport::setIncrements(*corner, {GeoPoint2D(-1, 0), GeoPoint2D(-2, 0), GeoPoint2D(0, 1), GeoPoint2D(3, 0),
                                         GeoPoint2D(4, 0.5)});
    GeoPoint2D before;
    corner->transferGradationInAbsolute(5, &nest, &before);
    ASSERT_NE(before, corner->position());

    rect.piece->changeTypeGradation(&nest, true);
    ASSERT_NE(corner->irregularGradation(), nullptr);
    EXPECT_FALSE(corner->irregularGradation()->isTemporary());
    EXPECT_EQ(corner->regularGradation().getGradation(t_1_Based(5)), GeoPoint2D(0, 0));
    ASSERT_NE(rect.piece->getGrainLineCenter()->irregularGradation(), nullptr); // sub-objects too
    GeoPoint2D irregular;
    corner->transferGradationInAbsolute(5, &nest, &irregular);
    EXPECT_EQ(irregular, before);

    const IrregularGradationData* first = corner->irregularGradation();
    rect.piece->changeTypeGradation(&nest, true);
    EXPECT_EQ(corner->irregularGradation(), first);

    rect.piece->changeTypeGradation(&nest, false);
    GeoPoint2D regular;
    corner->transferGradationInAbsolute(5, &nest, &regular);
    EXPECT_EQ(regular, before);
    EXPECT_THROW(V_Change_Type_Gradation(nullptr, &nest, true), AssertionError);
}

} // namespace
} // namespace VynSystem
