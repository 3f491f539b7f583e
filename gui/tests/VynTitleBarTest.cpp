// The custom title bar inside a container inside its window: button types, drag,
// double-click, the rolling title fired tick by tick, the width that follows the
// parent and the painted background.
#include "gui/VynTitleBar.h"

#include "MouseInput.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace VynSystem;

namespace {

// window > container > bar, as the bar's window operations expect.
class VynTitleBarTest : public testing::Test {
protected:
    VynTitleBarTest()
        : container(new QWidget(&window))
        , bar(new VynTitleBar(container))
    {
        window.setGeometry(100, 100, 700, 200);
        container->setGeometry(0, 0, 700, 100);
    }

    void showWindow()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QToolButton* button(const char* name) const { return bar->findChild<QToolButton*>(name); }
    QString label() const { return bar->findChild<QLabel*>("labelTitle")->text(); }
    void tick() const { QMetaObject::invokeMethod(bar->findChild<QTimer*>(), "timeout"); }

    // The roll position is shared by every bar and outlives each test: tick until
    // the bar shows its full title, which leaves the shared position at 1.
    bool rollToFullTitle(const QString& title) const
    {
        for (int i = 0; i <= title.size() + 1; ++i) {
            tick();
            if (label() == title)
                return true;
        }
        return false;
    }

    QWidget window;
    QWidget* container;
    VynTitleBar* bar;
};

TEST_F(VynTitleBarTest, FormHasItsNamesTextAndButtons)
{
    EXPECT_EQ(bar->objectName(), "TitleBar");
    EXPECT_EQ(label(), "Vynsystem");
    for (const char* name : {"buttonMin", "buttonMax", "buttonClose"}) {
        ASSERT_NE(button(name), nullptr) << name;
        EXPECT_EQ(button(name)->minimumSize(), QSize(50, 50)) << name;
        EXPECT_FALSE(button(name)->isHidden()) << name;
    }
}

TEST_F(VynTitleBarTest, ButtonTypesHideButtonsAndNeverShowThemAgain)
{
    bar->setButtonType(MinCloseButtons);
    EXPECT_FALSE(button("buttonMin")->isHidden());
    EXPECT_TRUE(button("buttonMax")->isHidden());
    bar->setButtonType(CloseButtonOnly);
    EXPECT_TRUE(button("buttonMin")->isHidden());
    EXPECT_TRUE(button("buttonMax")->isHidden());
    EXPECT_FALSE(button("buttonClose")->isHidden());
    bar->setButtonType(MinMaxCloseButtons);
    EXPECT_TRUE(button("buttonMin")->isHidden());
    EXPECT_TRUE(button("buttonMax")->isHidden());
}

TEST_F(VynTitleBarTest, DoubleClickTogglesMaximizeOnlyForTheFullBar)
{
    showWindow();
    for (ButtonType type : {MinCloseButtons, CloseButtonOnly}) {
        VynTitleBar other(container);
        other.setButtonType(type);
        QTest::mouseDClick(&other, Qt::LeftButton, {}, {10, 10});
        EXPECT_FALSE(window.isMaximized()) << type;
    }
    QTest::mouseDClick(bar, Qt::LeftButton, {}, {10, 10});
    EXPECT_TRUE(window.isMaximized());
    QTest::mouseDClick(bar, Qt::LeftButton, {}, {10, 10});
    EXPECT_FALSE(window.isMaximized());
}

TEST_F(VynTitleBarTest, DragMovesTheWindowStepByStep)
{
    showWindow();
    const QPoint start = window.pos();
    QTest::mousePress(bar, Qt::LeftButton, {}, {20, 20});
    VynGuiTest::moveMouse(bar, {30, 22});
    EXPECT_EQ(window.pos(), start + QPoint(10, 2));
    // The window moved under the pointer: (25, 23) in the bar is 15, 5 from the press.
    VynGuiTest::moveMouse(bar, {25, 23});
    EXPECT_EQ(window.pos(), start + QPoint(15, 5));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, {25, 23});
    VynGuiTest::moveMouse(bar, {60, 60}, Qt::NoButton);
    EXPECT_EQ(window.pos(), start + QPoint(15, 5));
}

TEST_F(VynTitleBarTest, FullBarWithMaximizeHiddenByTheOwnerDoesNotDrag)
{
    showWindow();
    const QPoint start = window.pos();
    button("buttonMax")->hide();
    QTest::mousePress(bar, Qt::LeftButton, {}, {20, 20});
    VynGuiTest::moveMouse(bar, {35, 25});
    EXPECT_EQ(window.pos(), start);
}

TEST_F(VynTitleBarTest, ButtonsActOnTheWindow)
{
    showWindow();
    button("buttonMax")->click();
    EXPECT_TRUE(window.isMaximized());
    button("buttonMax")->click();
    EXPECT_FALSE(window.isMaximized());
    button("buttonMin")->click();
    EXPECT_TRUE(window.isMinimized());
    window.showNormal();
    button("buttonClose")->click();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(VynTitleBarTest, RollingTitleLosesALeadingCharacterPerTick)
{
    bar->setTitleContent(QStringLiteral("abc"), 12);
    EXPECT_EQ(label(), "abc");
    bar->setTitleRoll();
    ASSERT_TRUE(rollToFullTitle(QStringLiteral("abc")));
    const QStringList expected{"bc", "c", "", "abc", "bc"};
    for (const QString& text : expected) {
        tick();
        EXPECT_EQ(label(), text);
    }
}

TEST_F(VynTitleBarTest, RollPositionIsSharedByAllBars)
{
    VynTitleBar second(container);
    bar->setTitleContent(QStringLiteral("abcdef"), 12);
    second.setTitleContent(QStringLiteral("uvwxyz"), 12);
    bar->setTitleRoll();
    second.setTitleRoll();
    QTimer* secondTimer = second.findChild<QTimer*>();
    ASSERT_TRUE(rollToFullTitle(QStringLiteral("abcdef")));
    QMetaObject::invokeMethod(secondTimer, "timeout");
    EXPECT_EQ(second.findChild<QLabel*>("labelTitle")->text(), "vwxyz");
    tick();
    EXPECT_EQ(label(), "cdef");
}

TEST_F(VynTitleBarTest, EachRollStartAddsAConnection)
{
    bar->setTitleContent(QStringLiteral("abcdef"), 12);
    bar->setTitleRoll();
    ASSERT_TRUE(rollToFullTitle(QStringLiteral("abcdef")));
    bar->setTitleRoll();
    EXPECT_EQ(bar->findChild<QTimer*>()->interval(), 200);
    tick(); // two connections: positions 1 and 2 in one tick
    EXPECT_EQ(label(), "cdef");
}

TEST_F(VynTitleBarTest, TitleContentSetsThePointSizeAndKeepsBold)
{
    bar->setTitleContent(QStringLiteral("Shirt"), 20);
    const QFont font = bar->findChild<QLabel*>("labelTitle")->font();
    EXPECT_EQ(font.pointSize(), 20);
    EXPECT_TRUE(font.bold());
}

TEST_F(VynTitleBarTest, BarFollowsItsParentsWidthLessTheBorderAtTheNextPaint)
{
    container->resize(800, 100);
    bar->setWindowBorderWidth(10);
    bar->grab();
    EXPECT_EQ(bar->width(), 790);
    bar->setBackgroundColor(1, 2, 3, true);
    container->resize(600, 100);
    bar->grab();
    EXPECT_EQ(bar->width(), 590);
}

// A pixel of the bar that none of its children covers, away from the rounded corners.
QPoint uncoveredPixel(const QWidget* bar)
{
    for (int y = 4; y < bar->height() - 4; ++y) {
        for (int x = 4; x < bar->width() - 4; ++x) {
            if (!bar->childAt(x, y))
                return QPoint(x, y);
        }
    }
    return QPoint(-1, -1);
}

TEST_F(VynTitleBarTest, PaintsItsGreyBackgroundUnlessTransparent)
{
    container->resize(610, 90); // taller than the buttons: room above and below them
    bar->resize(610, 90);
    showWindow();
    const QPoint pixel = uncoveredPixel(bar);
    ASSERT_NE(pixel, QPoint(-1, -1));
    EXPECT_EQ(bar->grab().toImage().pixelColor(pixel), QColor(153, 153, 153));
    bar->setBackgroundColor(10, 20, 30);
    EXPECT_EQ(bar->grab().toImage().pixelColor(pixel), QColor(10, 20, 30));
    bar->setBackgroundColor(153, 153, 153, true);
    EXPECT_NE(bar->grab().toImage().pixelColor(pixel), QColor(153, 153, 153));
}

TEST_F(VynTitleBarTest, RestoreInfoGivesBackWhatWasKept)
{
    QPoint position(1, 1);
    QSize size(1, 1);
    bar->getRestoreInfo(position, size);
    EXPECT_EQ(position, QPoint(0, 0));
    EXPECT_FALSE(size.isValid());
    bar->saveRestoreInfo({40, 50}, {640, 480});
    bar->getRestoreInfo(position, size);
    EXPECT_EQ(position, QPoint(40, 50));
    EXPECT_EQ(size, QSize(640, 480));
}

TEST_F(VynTitleBarTest, NeverEmitsItsOwnSignals)
{
    showWindow();
    QSignalSpy max(bar, &VynTitleBar::signalButtonMaxClicked);
    QSignalSpy close(bar, &VynTitleBar::signalButtonCloseClicked);
    button("buttonMax")->click();
    QTest::mouseDClick(bar, Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(max.count(), 0);
    EXPECT_EQ(close.count(), 0);
}

} // namespace
