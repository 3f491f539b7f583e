#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/GradationData.h"
#include "model/PieceInfo.h"
#include "model/TextVYN.h"
#include "model/tests/support/GradedFixture.h"
#include "model/tests/support/RectanglePiece.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

namespace VynSystem {
namespace {

using TestSupport::RectanglePiece;

class PieceGrainLineTest : public ::testing::Test {
protected:
    PieceGrainLineTest() { rect.outline->setMinMax(); }

    CDbPointVYN* center() { return rect.piece->getGrainLineCenter(); }

    RectanglePiece rect;
};

TEST_F(PieceGrainLineTest, AreaIsTheOutlineBoxAndLengthFollowsTheRatio)
{
    const GeoRectangle area = rect.piece->getGrainLineRectMinMax();
    EXPECT_NEAR(area.left(), 0.0, 1e-12);
    EXPECT_NEAR(area.right(), 20.0, 1e-12);
    EXPECT_NEAR(area.bottom(), 0.0, 1e-12);
    EXPECT_NEAR(area.top(), 10.0, 1e-12);
    EXPECT_NEAR(rect.piece->getGrainLineLength(), 10.0, 1e-12);

    rect.piece->setGrainLinePos(10, 5);
    double xStart = 0, xEnd = 0, y = 0;
    rect.piece->getGrainLineEndPoint(false, nullptr, 0, &xStart, &xEnd, &y);
    EXPECT_NEAR(xStart, 5.0, 1e-12);
    EXPECT_NEAR(xEnd, 15.0, 1e-12);
    EXPECT_NEAR(y, 5.0, 1e-12);
}

TEST_F(PieceGrainLineTest, NarrowPieceGetsTheShortestLine)
{
    RectanglePiece narrow;
    narrow.corners[1]->setXY(2, 0);
    narrow.corners[2]->setXY(2, 10);
    narrow.outline->setMinMax();
    EXPECT_DOUBLE_EQ(narrow.piece->getGrainLineLength(), 2.5);
}

TEST_F(PieceGrainLineTest, UnplacedCentreIsNotMoved)
{
    for (const GeoPoint2D& at : {GeoPoint2D(0, 0), GeoPoint2D(0.000001, -0.000001)}) {
        center()->setXY(at.x(), at.y());
        rect.piece->calculateGrainLine();
        EXPECT_EQ(center()->x(), at.x());
        EXPECT_EQ(center()->y(), at.y());
    }
}

TEST_F(PieceGrainLineTest, PlacementKeepsTheLineInsideItsArea)
{
    struct Case {
        bool left, right;
        GeoPoint2D from, to;
    };
    const Case cases[] = {
        {true, true, {10, 9.8}, {10, 9.5}},   // arrows keep their margin below the top
        {false, false, {10, 9.8}, {10, 9.8}}, // no arrows, no margin
        {true, false, {10, 11}, {10, 9.5}},
        {false, false, {10, 11}, {10, 10}},
        {true, true, {10, -3}, {10, 0}},      // the bottom keeps no margin
        {false, false, {16, 5}, {15, 5}},     // crosses the right side only
        {false, false, {3, 5}, {5, 5}},       // crosses the left side
        {false, false, {10, 5}, {10, 5}},
    };
    for (const Case& c : cases) {
        rect.piece->setGrainLineFeature(c.left, c.right, 0.5);
        rect.piece->setGrainLinePos(c.from.x(), c.from.y());
        rect.piece->calculateGrainLine();
        EXPECT_NEAR(center()->x(), c.to.x(), 1e-12) << c.from.x() << "," << c.from.y();
        EXPECT_NEAR(center()->y(), c.to.y(), 1e-12) << c.from.x() << "," << c.from.y();
    }
}

TEST_F(PieceGrainLineTest, LongerLineEndsAgainstTheLeftSideOnly)
{
    rect.piece->setGrainLineFeature(false, false, 1.5); // 30 long in an area 20 wide
    rect.piece->setGrainLinePos(12, 5);
    rect.piece->calculateGrainLine();
    EXPECT_NEAR(center()->x(), 15.0, 1e-12);
    double xStart = 0, xEnd = 0, y = 0;
    rect.piece->getGrainLineEndPoint(false, nullptr, 0, &xStart, &xEnd, &y);
    EXPECT_NEAR(xStart, 0.0, 1e-12);
    EXPECT_GT(xEnd, 20.0);
}

TEST_F(PieceGrainLineTest, FeatureRoundTripsAndDrawsItsRectangle)
{
    rect.piece->setGrainLineFeature(true, false, 0.25);
    bool left = false, right = true;
    double length = 0;
    rect.piece->getGrainLineFeature(&left, &right, &length);
    EXPECT_TRUE(left);
    EXPECT_FALSE(right);
    EXPECT_EQ(length, 0.25);
    EXPECT_EQ(rect.piece->pieceInfo()->grainLineInfo().arrow(), GrainLineInfo::LeftArrow);

    rect.piece->setGrainLinePos(10, 5);
    GeoRectangle drawn = rect.piece->getGrainLineBoundingRect(false, nullptr, 0);
    EXPECT_NEAR(drawn.left(), 7.5, 1e-12);
    EXPECT_NEAR(drawn.right(), 12.5, 1e-12);
    EXPECT_NEAR(drawn.bottom(), 5.0, 1e-12);
    EXPECT_NEAR(drawn.top(), 5.5, 1e-12);

    rect.piece->setGrainLineFeature(false, false, 0.25);
    drawn = rect.piece->getGrainLineBoundingRect(false, nullptr, 0);
    EXPECT_NEAR(drawn.top(), 5.0, 1e-12);
}

TEST_F(PieceGrainLineTest, GradedEndsFollowTheCentreWithTheBaseLength)
{
    const GradationData nest = TestSupport::makeNest({1, 2, 3}, 2);
    rect.piece->setGrainLinePos(10, 5);
    TestSupport::setIncrements(*center(), {GeoPoint2D(-1, 0), GeoPoint2D(0, 0), GeoPoint2D(2, 1)});
    const short size = 3;
    GeoPoint2D graded;
    center()->transferGradationInAbsolute(size, &nest, &graded);
    ASSERT_NE(graded, center()->position());

    double xStart = 0, xEnd = 0, y = 0;
    rect.piece->getGrainLineEndPoint(true, &nest, size, &xStart, &xEnd, &y);
    EXPECT_NEAR(xStart, graded.x() - 5.0, 1e-12);
    EXPECT_NEAR(xEnd, graded.x() + 5.0, 1e-12);
    EXPECT_NEAR(y, graded.y(), 1e-12);
    EXPECT_THROW(rect.piece->getGrainLineEndPoint(true, nullptr, size, &xStart, &xEnd, &y), AssertionError);
    EXPECT_THROW(rect.piece->getGrainLineBoundingRect(true, nullptr, size), AssertionError);
}

TEST_F(PieceGrainLineTest, ShapeRefusesEveryGrainLineOperation)
{
    rect.piece->setStatus(CDbGroupObject::eShape);
    bool left = false, right = false;
    double length = 0, a = 0, b = 0, c = 0;
    EXPECT_THROW(rect.piece->calculateGrainLine(), AssertionError);
    EXPECT_THROW(rect.piece->getGrainLineFeature(&left, &right, &length), AssertionError);
    EXPECT_THROW(rect.piece->setGrainLineFeature(true, true, 0.5), AssertionError);
    EXPECT_THROW(rect.piece->getGrainLineLength(), AssertionError);
    EXPECT_THROW(rect.piece->getGrainLineRectMinMax(), AssertionError);
    EXPECT_THROW(rect.piece->getGrainLineEndPoint(false, nullptr, 0, &a, &b, &c), AssertionError);
    EXPECT_THROW(rect.piece->getGrainLineBoundingRect(false, nullptr, 0), AssertionError);
    EXPECT_THROW(rect.piece->setGrainLinePos(1, 1), AssertionError);
}

TEST_F(PieceGrainLineTest, CentringPutsLineAndTextAtTheInnerCentre)
{
    ASSERT_FALSE(rect.piece->getTexts().isEmpty());
    TextVYN* text = rect.piece->getTexts().first();
    auto* other = new TextVYN(); // owned by the piece
    rect.piece->addText(other);
    rect.piece->centerGrainLineAndTextPieceInfo();
    EXPECT_EQ(other->center()->position(), GeoPoint2D(0, 0));
    EXPECT_NEAR(center()->x(), 10.0, 1e-6);
    EXPECT_NEAR(center()->y(), 5.0, 1e-6);
    EXPECT_NEAR(text->center()->x(), 10.0, 1e-6);
    EXPECT_NEAR(text->center()->y(), 5.0, 1e-6);
    double xStart = 0, xEnd = 0, y = 0;
    rect.piece->getGrainLineEndPoint(false, nullptr, 0, &xStart, &xEnd, &y);
    EXPECT_NEAR(xStart, 5.0, 1e-6);
    EXPECT_NEAR(xEnd, 15.0, 1e-6);

    rect.piece->setGrainLinePos(16, 5);
    rect.piece->calculateGrainLine();
    EXPECT_NEAR(center()->x(), 15.0, 1e-12);
}

TEST_F(PieceGrainLineTest, CentringLeavesAShapeAlone)
{
    rect.piece->setStatus(CDbGroupObject::eShape);
    EXPECT_NO_THROW(rect.piece->centerGrainLineAndTextPieceInfo());
    EXPECT_NO_THROW(rect.piece->setTextPieceInfoPos(3, 3));
    rect.piece->setStatus(CDbGroupObject::ePiece);
    EXPECT_EQ(center()->position(), GeoPoint2D(0, 0));
    EXPECT_EQ(rect.piece->getTexts().first()->center()->position(), GeoPoint2D(0, 0));
}

TEST(PieceInnerCentreTest, LShapeKeepsTheWidestStretch)
{
    RectanglePiece shape;
    shape.corners[1]->setXY(20, 0);
    shape.corners[2]->setXY(20, 4);
    shape.corners[3]->setXY(4, 4);
    shape.outline->addCorner(4, 20);
    shape.outline->addCorner(0, 20);
    double x = 0, y = 0;
    shape.piece->calculateCenter(&x, &y);
    EXPECT_NEAR(x, 10.0, 1e-5);
    EXPECT_NEAR(y, 2.0, 1e-5);
    EXPECT_THROW(shape.piece->calculateCenter(nullptr, &y), AssertionError);
}

TEST(PieceInnerCentreTest, TouchingVertexShiftsTheScan)
{
    // A notch from the left whose tip (10,10) is the box centre: the vertical line
    // only touches it, so the scan moves left and sees the notch's two sides.
    RectanglePiece shape;
    shape.corners[2]->setXY(20, 20);
    shape.corners[3]->setXY(0, 20);
    shape.outline->addCorner(0, 14);
    shape.outline->addCorner(10, 10);
    double x = 0, y = 0;
    shape.piece->calculateCenter(&x, &y);
    EXPECT_NEAR(x, 10.0, 1e-4);
    EXPECT_NEAR(y, 15.0, 1e-4);
}

TEST(PieceInnerCentreTest, DegenerateOutlineKeepsTheBoxCentre)
{
    RectanglePiece shape;
    shape.corners[0]->setXY(5, 0);
    shape.corners[1]->setXY(5, 8);
    shape.corners[2]->setXY(5, 10);
    shape.corners[3]->setXY(5, 2);
    double x = 0, y = 0;
    shape.piece->calculateCenter(&x, &y);
    EXPECT_NEAR(x, 5.0, 1e-9);
    EXPECT_NEAR(y, 5.0, 1e-9);
}

} // namespace
} // namespace VynSystem
