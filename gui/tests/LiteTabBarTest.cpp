// The light tab bar: which tab is current after inserting, removing, disabling and
// hiding tabs, and which of those changes are announced.
#include "gui/src/qlite/LiteTabBar.h"

#include <QAction>
#include <QBoxLayout>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace QLite;

namespace {

class LiteTabBarTest : public testing::Test {
protected:
    // Three tabs, the first current; the spy starts empty.
    void addThreeTabs()
    {
        bar.addTab(QStringLiteral("Pattern"));
        bar.addTab(QStringLiteral("Grading"));
        bar.addTab(QStringLiteral("Marker"));
        changes.clear();
    }

    int checkedTabs() const
    {
        int checked = 0;
        for (int i = 0; i < bar.count(); ++i)
            checked += bar.tabButton(i)->isChecked() ? 1 : 0;
        return checked;
    }

    LiteTabBar bar;
    QSignalSpy changes{&bar, &LiteTabBar::currentChanged};
};

TEST_F(LiteTabBarTest, FirstTabBecomesCurrentAndIsAnnounced)
{
    EXPECT_EQ(bar.addTab(QStringLiteral("Pattern")), 0);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), 0);
    EXPECT_TRUE(bar.tabButton(0)->isChecked());
    EXPECT_EQ(bar.tabButton(0)->objectName(), "tab");
    EXPECT_EQ(bar.tabButton(0)->toolTip(), "Pattern");
}

TEST_F(LiteTabBarTest, InsertingBeforeTheCurrentTabKeepsItCurrentSilently)
{
    addThreeTabs();
    bar.setCurrentIndex(1);
    changes.clear();
    EXPECT_EQ(bar.insertTab(0, QStringLiteral("Plot")), 0);
    EXPECT_EQ(bar.currentIndex(), 2);
    EXPECT_EQ(bar.tabButton(2)->text(), "Grading");
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(bar.insertTab(9, QStringLiteral("Last")), 4); // past the end appends
}

TEST_F(LiteTabBarTest, RemovingTheCurrentLastOfThreeSelectsTheNewLast)
{
    addThreeTabs();
    bar.setCurrentIndex(2);
    changes.clear();
    bar.removeTab(2);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), 1);
    EXPECT_EQ(bar.currentIndex(), 1);
    EXPECT_EQ(checkedTabs(), 1);
}

TEST_F(LiteTabBarTest, RemovingTheCurrentMiddleTabSelectsTheOneTakingItsPlace)
{
    addThreeTabs();
    bar.setCurrentIndex(1);
    changes.clear();
    bar.removeTab(1);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(bar.currentIndex(), 1);
    EXPECT_EQ(bar.tabButton(1)->text(), "Marker");
}

TEST_F(LiteTabBarTest, RemovingATabBeforeTheCurrentOneShiftsItSilently)
{
    addThreeTabs();
    bar.setCurrentIndex(2);
    changes.clear();
    bar.removeTab(0);
    EXPECT_EQ(bar.currentIndex(), 1);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(LiteTabBarTest, RemovingTheOnlyTabLeavesNoneCurrentSilently)
{
    bar.addTab(QStringLiteral("Pattern"));
    changes.clear();
    bar.removeTab(0);
    EXPECT_EQ(bar.currentIndex(), -1);
    EXPECT_EQ(bar.count(), 0);
    EXPECT_EQ(changes.count(), 0);
    bar.removeTab(0); // nothing left to remove
    EXPECT_EQ(bar.count(), 0);
}

TEST_F(LiteTabBarTest, CurrentIndexNamingNoTabChangesNothing)
{
    addThreeTabs();
    for (int index : {-1, 3, 100}) {
        bar.setCurrentIndex(index);
        EXPECT_EQ(bar.currentIndex(), 0) << index;
    }
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(checkedTabs(), 1);
}

TEST_F(LiteTabBarTest, DisablingTheCurrentLastTabSelectsTheFirst)
{
    addThreeTabs();
    bar.setCurrentIndex(2);
    changes.clear();
    bar.setTabEnabled(2, false);
    EXPECT_EQ(bar.currentIndex(), 0);
    EXPECT_FALSE(bar.tabButton(2)->isEnabled());
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), 0);
}

TEST_F(LiteTabBarTest, HidingAnotherTabChangesNothingMore)
{
    addThreeTabs();
    bar.setTabVisible(2, false);
    EXPECT_EQ(bar.currentIndex(), 0);
    EXPECT_EQ(changes.count(), 0);
    bar.setTabVisible(0, false);
    EXPECT_EQ(bar.currentIndex(), 1);
}

TEST_F(LiteTabBarTest, ClickingTheCheckedTabKeepsItCheckedAndSilent)
{
    addThreeTabs();
    bar.show();
    QTest::mouseClick(bar.tabButton(0), Qt::LeftButton);
    EXPECT_TRUE(bar.tabButton(0)->isChecked());
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(LiteTabBarTest, PressingAnotherTabSelectsItBeforeTheRelease)
{
    addThreeTabs();
    bar.show();
    QTest::mousePress(bar.tabButton(1), Qt::LeftButton);
    EXPECT_EQ(bar.currentIndex(), 1);
    ASSERT_EQ(changes.count(), 1);
    QTest::mouseRelease(bar.tabButton(1), Qt::LeftButton);
    EXPECT_TRUE(bar.tabButton(1)->isChecked());
    EXPECT_FALSE(bar.tabButton(0)->isChecked());
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(LiteTabBarTest, ActionButtonsGoWhereTheirPositionSays)
{
    addThreeTabs();
    QAction farEnd(QStringLiteral("Help"));
    QAction nowhere(QStringLiteral("Hidden"));
    bar.addAction(&farEnd, AtFarEnd);
    bar.addAction(&nowhere, 5);
    auto* main = qobject_cast<QBoxLayout*>(bar.layout());
    ASSERT_NE(main, nullptr);
    // head, tabs, after-tabs, stretch, tail: the far end is behind the stretch.
    ASSERT_EQ(main->count(), 5);
    ASSERT_NE(main->itemAt(3)->spacerItem(), nullptr);
    QLayout* tail = main->itemAt(4)->layout();
    ASSERT_EQ(tail->count(), 1);
    auto* button = qobject_cast<QToolButton*>(tail->itemAt(0)->widget());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->defaultAction(), &farEnd);
    EXPECT_EQ(button->objectName(), "button");
    // The button of position 5 is in no layout and has no parent.
    int parentless = 0;
    for (QToolButton* b : bar.findChildren<QToolButton*>())
        parentless += b->defaultAction() == &nowhere ? 1 : 0;
    EXPECT_EQ(parentless, 0);
}

TEST_F(LiteTabBarTest, VerticalBarLaysEveryLayoutTopToBottom)
{
    bar.setVertical(true);
    auto* main = qobject_cast<QBoxLayout*>(bar.layout());
    EXPECT_EQ(main->direction(), QBoxLayout::TopToBottom);
    EXPECT_EQ(qobject_cast<QBoxLayout*>(main->itemAt(1)->layout())->direction(), QBoxLayout::TopToBottom);
    bar.setVertical(false);
    EXPECT_EQ(main->direction(), QBoxLayout::LeftToRight);
}

TEST_F(LiteTabBarTest, ALowBarShowsTextsWithoutIcons)
{
    addThreeTabs();
    bar.setVertical(true);
    bar.resize(80, 10);
    bar.show();
    EXPECT_EQ(bar.tabButton(0)->iconSize(), QSize(0, 0));
    bar.resize(80, 2000);
    EXPECT_EQ(bar.tabButton(0)->iconSize(), QSize(22, 22));
}

} // namespace
