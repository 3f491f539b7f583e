// The light tab widget and mode bar: pages and tabs at the same indexes, the bar's
// side of the pages, and null pages refused.
#include "gui/src/qlite/LiteModeBar.h"
#include "gui/src/qlite/LiteTabBar.h"
#include "gui/src/qlite/LiteTabWidget.h"

#include <QBoxLayout>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace QLite;

namespace {

TEST(LiteTabWidgetTest, WestPutsAVerticalBarLeftOfThePages)
{
    LiteTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("Pieces"));
    tabs.addTab(new QWidget, QStringLiteral("Sizes"));
    tabs.setTabPosition(LiteTabWidget::West);
    tabs.resize(400, 300);
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    EXPECT_LT(tabs.tabBar()->geometry().right(), tabs.currentWidget()->mapTo(&tabs, QPoint(0, 0)).x());
    auto* barLayout = qobject_cast<QBoxLayout*>(tabs.tabBar()->layout());
    EXPECT_EQ(barLayout->direction(), QBoxLayout::TopToBottom);
    tabs.setTabPosition(LiteTabWidget::West);
    EXPECT_EQ(tabs.tabPosition(), LiteTabWidget::West);
    EXPECT_EQ(barLayout->direction(), QBoxLayout::TopToBottom);
}

TEST(LiteTabWidgetTest, SouthPutsTheBarBelowThePages)
{
    LiteTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("Pieces"));
    tabs.setTabPosition(LiteTabWidget::South);
    tabs.resize(400, 300);
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    EXPECT_GT(tabs.tabBar()->geometry().top(), tabs.currentWidget()->mapTo(&tabs, QPoint(0, 0)).y());
}

TEST(LiteTabWidgetTest, ChoosingATabShowsItsPage)
{
    LiteTabWidget tabs;
    auto* first = new QWidget;
    auto* second = new QWidget;
    EXPECT_EQ(tabs.addTab(first, QStringLiteral("Pieces")), 0);
    EXPECT_EQ(tabs.addTab(second, QStringLiteral("Sizes")), 1);
    EXPECT_EQ(tabs.addTab(nullptr, QStringLiteral("None")), -1);
    EXPECT_EQ(tabs.count(), 2);
    tabs.tabBar()->setCurrentIndex(1);
    EXPECT_EQ(tabs.currentWidget(), second);
    tabs.removeTab(1);
    EXPECT_EQ(tabs.count(), 1);
    EXPECT_EQ(tabs.indexOf(second), -1);
    EXPECT_EQ(tabs.currentWidget(), first);
    delete second; // removed pages are the caller's
}

TEST(LiteTabWidgetTest, ToolButtonStyleReachesEveryTab)
{
    LiteTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("Pieces"));
    tabs.addTab(new QWidget, QStringLiteral("Sizes"));
    tabs.setToolButtonStyle(Qt::ToolButtonTextOnly);
    EXPECT_EQ(tabs.tabBar()->tabButton(0)->toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_EQ(tabs.tabBar()->tabButton(1)->toolButtonStyle(), Qt::ToolButtonTextOnly);
}

TEST(LiteModeBarTest, ModesAndTabsShareIndexes)
{
    QStackedWidget stack;
    LiteModeBar modes(&stack);
    auto* drafting = new QWidget;
    auto* grading = new QWidget;
    EXPECT_EQ(modes.objectName(), "qlite_modebar");
    EXPECT_EQ(modes.addMode(drafting, QStringLiteral("Drafting")), 0);
    EXPECT_EQ(modes.insertMode(0, grading, QStringLiteral("Grading")), 0);
    EXPECT_EQ(modes.addMode(nullptr, QStringLiteral("None")), -1);
    EXPECT_EQ(modes.tabButton(0)->text(), "Grading");
    EXPECT_EQ(modes.indexOfMode(drafting), 1);
    modes.setCurrentIndex(0);
    EXPECT_EQ(modes.currentModeWidget(), grading);
    modes.setModeEnabled(grading, false);
    EXPECT_EQ(modes.currentModeWidget(), drafting);
    modes.removeMode(0);
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(modes.count(), 1);
    EXPECT_EQ(modes.modeWidget(0), drafting);
    delete grading;
}

} // namespace
