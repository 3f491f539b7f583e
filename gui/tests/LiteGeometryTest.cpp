// The frameless chrome's arithmetic in tables: border hits, edge resizing, the
// restored window's place under the pointer and the screen a maximize fills.
#include "gui/src/qlite/LiteGeometry.h"

#include <gtest/gtest.h>

using namespace QLite;

namespace {

const QRect kFrame(100, 200, 400, 300); // right() 499, bottom() 499; far edges 500, 500

struct EdgeCase {
    QPoint point;
    bool left, right, top, bottom, onEdge;
};

TEST(LiteGeometryTest, EdgesAreFivePixelsWideAndReachOnePastTheFrame)
{
    const EdgeCase cases[] = {
        {{105, 300}, true, false, false, false, true},   // x + 5: still the left border
        {{106, 300}, false, false, false, false, false}, // x + 6: inside
        {{100, 300}, true, false, false, false, true},
        {{99, 300}, false, false, false, false, false},  // outside the frame
        {{495, 300}, false, true, false, false, true},   // x + width - 5
        {{494, 300}, false, false, false, false, false},
        {{500, 300}, false, true, false, false, true},   // x + width
        {{501, 300}, false, false, false, false, false},
        {{300, 205}, false, false, true, false, true},
        {{300, 206}, false, false, false, false, false},
        {{300, 495}, false, false, false, true, true},
        {{300, 500}, false, false, false, true, true},
    };
    for (const EdgeCase& c : cases) {
        const EdgeHit hit = edgesAt(kFrame, c.point);
        SCOPED_TRACE(testing::Message() << "point " << c.point.x() << "," << c.point.y());
        EXPECT_EQ(hit.left, c.left);
        EXPECT_EQ(hit.right, c.right);
        EXPECT_EQ(hit.top, c.top);
        EXPECT_EQ(hit.bottom, c.bottom);
        EXPECT_EQ(hit.onEdge, c.onEdge);
    }
}

TEST(LiteGeometryTest, CornersSetTheirDiagonalFlagOnly)
{
    const EdgeHit bottomRight = edgesAt(kFrame, {497, 497});
    EXPECT_TRUE(bottomRight.bottomRight);
    EXPECT_FALSE(bottomRight.topLeft || bottomRight.topRight || bottomRight.bottomLeft);
    const EdgeHit topLeft = edgesAt(kFrame, {101, 204});
    EXPECT_TRUE(topLeft.topLeft);
    EXPECT_FALSE(topLeft.bottomRight || topLeft.topRight || topLeft.bottomLeft);
    EXPECT_EQ(topLeft.borderWidth, kResizeBorderPixels);
}

struct ResizeCase {
    const char* name;
    QPoint pressAt;
    QPoint dragTo;
    QSize minimum;
    std::optional<QRect> expected;
};

TEST(LiteGeometryTest, EdgeDragMovesOnlyThePressedEdges)
{
    // Frame 100..499 x 200..499 (inclusive).
    const ResizeCase cases[] = {
        {"right edge out", {500, 300}, {599, 320}, {0, 0}, QRect(QPoint(100, 200), QPoint(599, 499))},
        {"left edge in", {100, 300}, {150, 320}, {0, 0}, QRect(QPoint(150, 200), QPoint(499, 499))},
        {"top edge up", {300, 200}, {320, 150}, {0, 0}, QRect(QPoint(100, 150), QPoint(499, 499))},
        {"bottom-right corner", {499, 499}, {449, 599}, {0, 0}, QRect(QPoint(100, 200), QPoint(449, 599))},
        {"top-left corner", {101, 201}, {90, 190}, {0, 0}, QRect(QPoint(90, 190), QPoint(499, 499))},
        {"bottom-left corner", {101, 499}, {120, 480}, {0, 0}, QRect(QPoint(120, 200), QPoint(499, 480))},
        {"top-right corner", {499, 201}, {479, 220}, {0, 0}, QRect(QPoint(100, 220), QPoint(479, 499))},
        // Past the minimum width the dragged edge keeps its old place, the other stays.
        {"left edge past minimum", {100, 300}, {450, 300}, {200, 0}, kFrame},
        {"right edge past minimum", {500, 300}, {200, 300}, {200, 0}, kFrame},
        {"bottom edge past minimum", {300, 500}, {300, 250}, {0, 100}, kFrame},
        // Exactly the minimum is allowed.
        {"right edge to minimum", {500, 300}, {299, 300}, {200, 0}, QRect(QPoint(100, 200), QPoint(299, 499))},
        // Inside out: nothing changes.
        {"left edge past right", {100, 300}, {600, 300}, {0, 0}, std::nullopt},
        {"top edge past bottom", {300, 200}, {300, 600}, {0, 0}, std::nullopt},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QRect> result = resizedFrame(kFrame, edgesAt(kFrame, c.pressAt), c.dragTo, c.minimum);
        ASSERT_EQ(result.has_value(), c.expected.has_value());
        if (result) {
            EXPECT_EQ(*result, *c.expected);
        }
    }
}

TEST(LiteGeometryTest, RestoredWindowKeepsThePointerInsideAndStaysOnScreen)
{
    const QRect screen(0, 0, 1920, 1040);
    const QSize normal(800, 600);
    struct Case {
        int pointerX;
        int expectedX;
    } const cases[] = {
        {100, 0},    // 100 - 0 < 400: flush left
        {1850, 1120}, // 1920 - 1850 < 400: flush right, 1920 - 800
        {1000, 600},  // 1000 - 400
        {400, 0},     // exactly half: centred on the pointer, 400 - 400
        {1520, 1120}, // 1920 - 1520 = 400: centred, 1520 - 400
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointerX);
        EXPECT_EQ(restoredTopLeft({c.pointerX, 500}, screen, normal).x(), c.expectedX);
    }
    // Vertically the same rule with half the height (300).
    EXPECT_EQ(restoredTopLeft({500, 10}, screen, normal).y(), 0);
    EXPECT_EQ(restoredTopLeft({500, 1030}, screen, normal).y(), 440);
    EXPECT_EQ(restoredTopLeft({500, 500}, screen, normal).y(), 200);
}

TEST(LiteGeometryTest, RestoreOnAScreenRightOfTheFirstUsesItsOrigin)
{
    const QRect second(1920, 0, 1280, 1000);
    EXPECT_EQ(restoredTopLeft({1950, 20}, second, {800, 600}), QPoint(1920, 0));
    EXPECT_EQ(restoredTopLeft({3190, 990}, second, {800, 600}), QPoint(2400, 400));
}

TEST(LiteGeometryTest, MaximizeTakesTheFirstScreenReachingTheFrameCentre)
{
    const QVector<QRect> screens{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1000)};
    EXPECT_EQ(maximizeScreenIndex(screens, QRect(100, 100, 800, 600)), 0);
    EXPECT_EQ(maximizeScreenIndex(screens, QRect(1600, 100, 800, 600)), 1); // centre 2000
    EXPECT_EQ(maximizeScreenIndex(screens, QRect(1520, 100, 800, 600)), 0); // centre 1920: reached
    EXPECT_EQ(maximizeScreenIndex(screens, QRect(5000, 100, 800, 600)), 0); // beyond every screen
}

TEST(LiteGeometryTest, NoScreenGivesNoMaximizeAndNoArea)
{
    EXPECT_FALSE(maximizeScreenIndex({}, QRect(0, 0, 100, 100)).has_value());
    EXPECT_FALSE(availableAreaAt({}, 0).has_value());
}

TEST(LiteGeometryTest, AScreenIndexPastTheListFallsBackToTheFirstScreen)
{
    const QVector<QRect> screens{QRect(0, 0, 1920, 1040)};
    EXPECT_EQ(availableAreaAt(screens, 1), screens.first());
    EXPECT_EQ(availableAreaAt(screens, -1), screens.first());
}

TEST(LiteGeometryTest, RestoringDragStartsOnlyTenPixelsInsideTheScreen)
{
    const QSize screen(1920, 1040);
    EXPECT_TRUE(startsRestoringDrag({10, 10}, screen));
    EXPECT_TRUE(startsRestoringDrag({1909, 1029}, screen));
    EXPECT_FALSE(startsRestoringDrag({9, 500}, screen));
    EXPECT_FALSE(startsRestoringDrag({1910, 500}, screen));
    EXPECT_FALSE(startsRestoringDrag({500, 1030}, screen));
}

TEST(LiteGeometryTest, DefaultGeometryIsTwoThirdsOfTheAreaInsetByOneHundred)
{
    EXPECT_EQ(defaultNormalGeometry(QRect(0, 0, 1920, 1040)), QRect(100, 100, 1280, 693));
    EXPECT_EQ(defaultNormalGeometry(QRect(10, 20, 800, 600)), QRect(110, 120, 533, 400));
}

} // namespace
