// The frameless window and dialog driven by the mouse: edge resizing with its
// cursors, the top-edge release, the bar's own maximize and the restoring drag.
#include "gui/LiteBar.h"
#include "gui/LiteDialog.h"
#include "gui/LiteWindow.h"

#include "MouseInput.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace QLite;
using VynGuiTest::moveMouse;

namespace {

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A shown window of 400 x 300 at (100, 100).
class LiteBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        window.setGeometry(100, 100, 400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Local point of a global one, as the window stands now.
    QPoint local(const QPoint& global) const { return window.mapFromGlobal(global); }

    void hover(const QPoint& global)
    {
        QHoverEvent event(QEvent::HoverMove, local(global), local(global));
        QApplication::sendEvent(&window, &event);
    }

    void triggerMaximize() { actionNamed(QStringLiteral("maximize"))->trigger(); }

    QAction* actionNamed(const QString& buttonName)
    {
        return window.liteBar()->sysToolBar()->findChild<QToolButton*>(buttonName)->defaultAction();
    }

    LiteWindow window;
};

TEST_F(LiteBarTest, SystemButtonsAreNamedAndAllShownOnAWindow)
{
    for (const char* name : {"minimize", "maximize", "close"}) {
        QToolButton* button = window.liteBar()->sysToolBar()->findChild<QToolButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->defaultAction()->isVisible()) << name;
    }
    EXPECT_EQ(window.liteBar()->titleLabel()->objectName(), "qlite_sys_titleLabel");
}

TEST_F(LiteBarTest, HoverOnTheBorderShowsTheMatchingResizeCursor)
{
    hover({105, 250}); // frame x + 5
    EXPECT_EQ(window.cursor().shape(), Qt::SizeHorCursor);
    hover({106, 250}); // frame x + 6: inside
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    hover({497, 398});
    EXPECT_EQ(window.cursor().shape(), Qt::SizeFDiagCursor);
    hover({102, 398});
    EXPECT_EQ(window.cursor().shape(), Qt::SizeBDiagCursor);
    hover({300, 102});
    EXPECT_EQ(window.cursor().shape(), Qt::SizeVerCursor);
}

TEST_F(LiteBarTest, PressNearTheBottomRightCornerResizesFromThatCorner)
{
    QTest::mousePress(&window, Qt::LeftButton, {}, local({497, 397}));
    moveMouse(&window, local({547, 427}));
    EXPECT_EQ(window.frameGeometry(), QRect(QPoint(100, 100), QPoint(547, 427)));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, local({547, 427}));
    EXPECT_EQ(window.cursor().shape(), Qt::SizeFDiagCursor);
}

TEST_F(LiteBarTest, DraggingAnEdgePastTheMinimumKeepsBothEdges)
{
    window.setMinimumSize(200, 100);
    QTest::mousePress(&window, Qt::LeftButton, {}, local({100, 250}));
    moveMouse(&window, local({450, 250}));
    EXPECT_EQ(window.frameGeometry(), QRect(100, 100, 400, 300));
}

TEST_F(LiteBarTest, DraggingTheInsideMovesTheWindow)
{
    QTest::mousePress(&window, Qt::LeftButton, {}, local({300, 200}));
    moveMouse(&window, local({315, 205}));
    EXPECT_EQ(window.pos(), QPoint(115, 105));
    moveMouse(&window, local({330, 210}));
    EXPECT_EQ(window.pos(), QPoint(130, 110));
}

TEST_F(LiteBarTest, ReleaseAtTheTopOfTheScreenMaximizesTheWindow)
{
    QSignalSpy resizable(window.liteBar(), &LiteBar::sigWidgetResizable);
    QTest::mousePress(&window, Qt::LeftButton, {}, local({300, 200}));
    moveMouse(&window, local({300, 0}));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, local({300, 0}));
    EXPECT_EQ(window.geometry(), availableArea());
    ASSERT_EQ(resizable.count(), 1);
    EXPECT_FALSE(resizable.at(0).at(0).toBool());
    // Restore gives back the frame the window had at y = 10, where the release put it.
    triggerMaximize();
    EXPECT_EQ(window.geometry(), QRect(100, 10, 400, 300));
    EXPECT_TRUE(resizable.at(1).at(0).toBool());
}

TEST_F(LiteBarTest, ReleaseAboveTheScreenBringsTheTitleBarBack)
{
    window.move(100, -40);
    QTest::mousePress(&window, Qt::LeftButton, {}, local({300, 20}));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, local({300, 20}));
    EXPECT_EQ(window.pos(), QPoint(100, 0));
}

TEST_F(LiteBarTest, ReleaseRightAfterADoubleClickNeitherMovesNorMaximizesAgain)
{
    window.move(100, -40);
    QTest::mouseDClick(&window, Qt::LeftButton, {}, local({300, 20}));
    const QRect maximizedFrame = window.geometry();
    EXPECT_EQ(maximizedFrame, availableArea());
    // Restoring by the second double-click; the release after it leaves y negative.
    QTest::mouseDClick(&window, Qt::LeftButton, {}, local({300, 20}));
    EXPECT_EQ(window.pos(), QPoint(100, -40));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, local({300, 0}));
    EXPECT_EQ(window.pos(), QPoint(100, -40));
}

TEST_F(LiteBarTest, RestoringDragPutsTheWindowUnderThePointer)
{
    triggerMaximize();
    const QRect area = availableArea();
    ASSERT_EQ(window.geometry(), area);
    const QPoint grab = area.center();
    QTest::mousePress(&window, Qt::LeftButton, {}, local(grab));
    moveMouse(&window, local(grab));
    // Normal width 400: the pointer keeps the middle of the restored window.
    EXPECT_EQ(window.size(), QSize(400, 300));
    moveMouse(&window, local(grab + QPoint(10, 0)));
    EXPECT_EQ(window.pos(), QPoint(grab.x() + 10 - 200, grab.y() - 150));
}

TEST_F(LiteBarTest, DragNearTheScreenBorderDoesNotRestore)
{
    triggerMaximize();
    const QRect area = availableArea();
    QTest::mousePress(&window, Qt::LeftButton, {}, {5, 200});
    moveMouse(&window, {9, 200});
    EXPECT_EQ(window.geometry(), area);
}

TEST_F(LiteBarTest, NativeMaximizeBecomesTheBarsOwn)
{
    window.showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(window.geometry(), availableArea());
    EXPECT_FALSE(window.windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(actionNamed(QStringLiteral("maximize"))->toolTip(), "restore");
}

TEST_F(LiteBarTest, FixedSizeStopsEdgeResizingButNotMoving)
{
    window.setFixedSize(400, 300);
    hover({105, 250});
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    QTest::mousePress(&window, Qt::LeftButton, {}, local({100, 250}));
    moveMouse(&window, local({80, 260}));
    EXPECT_EQ(window.geometry(), QRect(80, 110, 400, 300));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, local({80, 260}));
    triggerMaximize();
    EXPECT_EQ(window.pos(), availableArea().topLeft());
}

TEST_F(LiteBarTest, StatusBarGripFollowsMaximizeAndRestore)
{
    QStatusBar* status = window.statusBar();
    triggerMaximize();
    EXPECT_FALSE(status->isSizeGripEnabled());
    triggerMaximize();
    EXPECT_TRUE(status->isSizeGripEnabled());
}

TEST_F(LiteBarTest, WindowTitleShowsInTheBarAtElevenPoints)
{
    window.setWindowTitle(QStringLiteral("Marker"));
    EXPECT_EQ(window.liteBar()->titleLabel()->text(), "Marker");
    EXPECT_EQ(window.liteBar()->titleLabel()->font().pointSize(), 11);
}

TEST_F(LiteBarTest, WindowIconShowsOnTheIconButton)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::red);
    window.setWindowIcon(QIcon(pixmap));
    EXPECT_FALSE(window.liteBar()->iconButton()->icon().isNull());
    EXPECT_EQ(window.liteBar()->iconButton()->iconSize(), QSize(20, 20));
}

TEST_F(LiteBarTest, InsertedActionsComeBeforeTheSystemButtons)
{
    QAction help(QStringLiteral("help"));
    window.liteBar()->insertAction(&help);
    const QList<QAction*> actions = window.liteBar()->sysToolBar()->actions();
    const int helpIndex = actions.indexOf(&help);
    ASSERT_GE(helpIndex, 0);
    EXPECT_EQ(actions.at(helpIndex + 1), actionNamed(QStringLiteral("minimize")));
}

TEST_F(LiteBarTest, FlagsWithoutMaximizeHideItAndStopDoubleClickMaximize)
{
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(actionNamed(QStringLiteral("maximize"))->isVisible());
    EXPECT_FALSE(actionNamed(QStringLiteral("minimize"))->isVisible());
    const QRect before = window.geometry();
    QTest::mouseDClick(&window, Qt::LeftButton, {}, {200, 10});
    EXPECT_EQ(window.geometry(), before);
}

TEST(LiteWindowTest, MenuBarIsMadeOnceAndReplacedInPlace)
{
    LiteWindow window;
    QMenuBar* first = window.menuBar();
    EXPECT_EQ(window.menuBar(), first);
    EXPECT_TRUE(window.findChild<QWidget*>("titlebar")->isAncestorOf(first));
    QPointer<QMenuBar> old(first);
    auto* replacement = new QMenuBar;
    window.setMenuBar(replacement);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(window.menuBar(), replacement);
    window.setMenuBar(nullptr);
    EXPECT_EQ(window.menuBar(), replacement);
}

TEST(LiteWindowTest, OpensAtTwoThirdsOfThePrimaryScreen)
{
    LiteWindow window;
    const QRect area = availableArea();
    EXPECT_EQ(window.size(), QSize(2 * area.width() / 3, 2 * area.height() / 3));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
}

class LiteDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        dialog.move(100, 100);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    LiteDialog dialog;
};

TEST_F(LiteDialogTest, DefaultDialogShowsOnlyClose)
{
    QToolBar* bar = dialog.liteBar()->sysToolBar();
    EXPECT_FALSE(bar->findChild<QToolButton*>("minimize")->defaultAction()->isVisible());
    EXPECT_FALSE(bar->findChild<QToolButton*>("maximize")->defaultAction()->isVisible());
    EXPECT_TRUE(bar->findChild<QToolButton*>("close")->defaultAction()->isVisible());
    EXPECT_EQ(dialog.size(), QSize(400, 200));
    EXPECT_EQ(dialog.objectName(), "qlite_dialog");
}

TEST_F(LiteDialogTest, DoubleClickOnTheTitleDoesNothing)
{
    const QRect before = dialog.geometry();
    QTest::mouseDClick(&dialog, Qt::LeftButton, {}, {200, 10});
    EXPECT_EQ(dialog.geometry(), before);
}

TEST_F(LiteDialogTest, ReleaseAtTheTopOnlyMovesTheDialogDown)
{
    QTest::mousePress(&dialog, Qt::LeftButton, {}, {200, 10});
    moveMouse(&dialog, {200, -100});
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, dialog.mapFromGlobal(QPoint(300, 0)));
    EXPECT_EQ(dialog.geometry(), QRect(100, 10, 400, 200));
}

TEST_F(LiteDialogTest, ContentLayoutLivesOnTheCentreWidget)
{
    auto* content = new QVBoxLayout;
    dialog.setLayout(content);
    EXPECT_EQ(dialog.layout(), content);
    EXPECT_EQ(dialog.findChild<QWidget*>("centerwidget")->layout(), content);
}

TEST_F(LiteDialogTest, FixedSizeStopsResizeCursors)
{
    dialog.setFixedSize(300, 150);
    QHoverEvent hover(QEvent::HoverMove, QPoint(2, 50), QPoint(2, 50));
    QApplication::sendEvent(&dialog, &hover);
    EXPECT_EQ(dialog.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(dialog.size(), QSize(300, 150));
}

} // namespace
