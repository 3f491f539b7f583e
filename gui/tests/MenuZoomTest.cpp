// The zoom menu's actions, their order and texts, and the kind and factor each one
// reports.
#include "gui/MenuZoom.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace VynSystem;

namespace {

class MenuZoomTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The library does not register the kind as a meta-type; the spy records it as int.
        qRegisterMetaType<int>("MenuZoom::ZoomType");
    }

    QAction* action(const char* name) const { return menu.findChild<QAction*>(name); }

    QMenu menu;
};

TEST_F(MenuZoomTest, MenuWithoutSelectionHoldsGlobalInOutSeparatorAndSevenLevels)
{
    MenuZoom* zoom = MenuZoom::appendTo(&menu, false);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->parent(), &menu);
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 11);
    EXPECT_EQ(actions.at(0)->objectName(), "zoomGlobal");
    EXPECT_EQ(actions.at(1)->objectName(), "zoomIn");
    EXPECT_EQ(actions.at(2)->objectName(), "zoomOut");
    EXPECT_TRUE(actions.at(3)->isSeparator());
    const QStringList levels{"10%", "20%", "25%", "33%", "50%", "100%", "200%"};
    for (int i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(actions.at(4 + i)->text(), levels.at(i));
        EXPECT_EQ(actions.at(4 + i)->statusTip(), "Set Zoom Level to " + levels.at(i));
    }
    EXPECT_EQ(action("zoomSelection"), nullptr);
    zoom->retranslateUi(); // skips the missing selection action
    EXPECT_EQ(actions.at(0)->text(), "&Global View");
}

TEST_F(MenuZoomTest, MenuWithSelectionPutsItAfterGlobalView)
{
    MenuZoom::appendTo(&menu, true);
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 12);
    EXPECT_EQ(actions.at(1)->objectName(), "zoomSelection");
    EXPECT_EQ(actions.at(1)->text(), "On &Selection");
    EXPECT_EQ(actions.at(1)->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_9));
    EXPECT_EQ(actions.at(0)->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_0));
    EXPECT_EQ(actions.at(0)->statusTip(), "Fit all visible objects inside the view.");
}

TEST_F(MenuZoomTest, EachActionReportsItsKindAndFactor)
{
    MenuZoom* zoom = MenuZoom::appendTo(&menu, true);
    QSignalSpy selected(zoom, &MenuZoom::zoomSelected);
    struct Case {
        const char* action;
        int kind;
        double value;
    } const cases[] = {
        {"zoomGlobal", MenuZoom::ZoomGlobal, 0.0}, {"zoomSelection", MenuZoom::ZoomSelection, 0.0},
        {"zoomIn", MenuZoom::ZoomIn, 0.0},         {"zoomOut", MenuZoom::ZoomOut, 0.0},
        {"zoomLevel33", MenuZoom::ZoomLevel, 0.33}, {"zoomLevel10", MenuZoom::ZoomLevel, 0.1},
        {"zoomLevel200", MenuZoom::ZoomLevel, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        ASSERT_NE(action(c.action), nullptr);
        selected.clear();
        action(c.action)->trigger();
        ASSERT_EQ(selected.count(), 1);
        EXPECT_EQ(selected.at(0).at(0).toInt(), c.kind);
        EXPECT_EQ(selected.at(0).at(1).toDouble(), c.value); // 33 / 100.0, the same division
    }
}

TEST_F(MenuZoomTest, AppendingTwiceAddsASecondIndependentSet)
{
    MenuZoom* first = MenuZoom::appendTo(&menu, false);
    MenuZoom* second = MenuZoom::appendTo(&menu, false);
    EXPECT_NE(first, second);
    EXPECT_EQ(menu.actions().size(), 22);
    QSignalSpy firstSpy(first, &MenuZoom::zoomSelected);
    QSignalSpy secondSpy(second, &MenuZoom::zoomSelected);
    menu.actions().at(11 + 2)->trigger(); // the second set's zoom out
    EXPECT_EQ(firstSpy.count(), 0);
    ASSERT_EQ(secondSpy.count(), 1);
    EXPECT_EQ(secondSpy.at(0).at(0).toInt(), MenuZoom::ZoomOut);
}

} // namespace
