// The board is dragged by its whole surface and dropped lower when released at the
// top of the screen.
#include "gui/src/qlite/LiteBoard.h"

#include "MouseInput.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace QLite;

namespace {

TEST(LiteBoardTest, IsAFramelessDialogWithAMinimizeHint)
{
    LiteBoard board;
    EXPECT_EQ(int(board.windowFlags()), 0x6803);
}

TEST(LiteBoardTest, DragMovesTheBoardWithThePointer)
{
    LiteBoard board;
    board.setGeometry(100, 100, 200, 150);
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    QTest::mousePress(&board, Qt::LeftButton, {}, {50, 50});
    VynGuiTest::moveMouse(&board, {70, 40});
    EXPECT_EQ(board.pos(), QPoint(120, 90));
    QTest::mouseRelease(&board, Qt::LeftButton, {}, {50, 50});
    VynGuiTest::moveMouse(&board, {90, 90}, Qt::NoButton);
    EXPECT_EQ(board.pos(), QPoint(120, 90));
}

TEST(LiteBoardTest, ReleaseAtTheTopOfTheScreenDropsTheBoardToOneHundred)
{
    LiteBoard board;
    board.setGeometry(100, 100, 200, 150);
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    QTest::mousePress(&board, Qt::LeftButton, {}, {50, 50});
    QTest::mouseRelease(&board, Qt::LeftButton, {}, {50, -100}); // global y 0
    EXPECT_EQ(board.pos(), QPoint(100, 100));
    board.move(300, 20);
    QTest::mousePress(&board, Qt::LeftButton, {}, {50, 10});
    QTest::mouseRelease(&board, Qt::LeftButton, {}, {50, -20});
    EXPECT_EQ(board.pos(), QPoint(300, 100));
}

} // namespace
