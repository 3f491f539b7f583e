// Tool bars from the sample tool plug-in: names, shared actions, breaks, modes read
// with C bases, remembered visibility, the "select" tool chosen at the start, the
// first action triggered when nothing is checked, and failing tools contained.
#include "ToolboxTestSupport.h"

#include "gui/ToolBarManager.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QMainWindow>
#include <QSettings>
#include <QToolBar>

using namespace VynSystem;
using namespace ToolboxTest;

namespace {

const QString kVisibilityKey = QStringLiteral("panels/toolbars");

const QByteArray kBars = configWith(
    "<toolbar title=\"AutoShrink\"><tool id=\"select\" xlink:href=\"#tools\"/><separator/>"
    "  <tool id=\"line\" xlink:href=\"#tools\"/><tool id=\"hidden\" xlink:href=\"#tools\"/>"
    "  <tool id=\"nosuch\" xlink:href=\"#tools\"/><tool id=\"\" xlink:href=\"#tools\"/></toolbar>"
    "<toolbar title=\"Mine\" break=\"True\" mode=\"0x30\"><tool id=\"line\" xlink:href=\"#tools\"/></toolbar>"
    "<toolbar id=\"octal\" break=\"true\" mode=\"060\"><tool id=\"fail\" xlink:href=\"#tools\"/></toolbar>"
    "<toolbar break=\"1\" mode=\"48\"/>"
    "<toolbar mode=\"x1\"><separator/><tool id=\"arc\" xlink:href=\"#tools\"/></toolbar>");

class ToolBarManagerTest : public ::testing::Test {
protected:
    void SetUp() override { QSettings().remove(kVisibilityKey); }

    ShellTest::RecordingApplication application;
    QMainWindow window;
};

std::string selectedId(ToolManager& manager)
{
    const auto tool = manager.activeTool(true);
    return tool ? tool->id() : std::string();
}

} // namespace

TEST_F(ToolBarManagerTest, BarsAreNamedAndShareActionsByToolId)
{
    ToolBarManager bars(kBars, &window);
    const QListEx<QToolBar*> list = bars.toolBars();
    ASSERT_EQ(list.size(), 5);
    QStringList names;
    for (QToolBar* bar : list)
        names << bar->objectName() + QLatin1Char('/') + bar->toggleViewAction()->objectName();
    EXPECT_EQ(names, QStringList({"toolbar__1/show_toolbar__1", "toolbar__2/show_toolbar__2", "octal/show_octal",
                                  "toolbar__4/show_toolbar__4", "toolbar__5/show_toolbar__5"}));
    EXPECT_EQ(list[0]->iconSize(), QSize(28, 28));
    EXPECT_EQ(list[0]->actions().size(), 3); // select, separator, line: no image, no action
    EXPECT_TRUE(bars.toolManager().getTool("hidden"));
    QAction* line = list[0]->actions()[2];
    ASSERT_EQ(list[1]->actions().size(), 1);
    EXPECT_EQ(list[1]->actions()[0], line);
    EXPECT_EQ(line->objectName(), QStringLiteral("line"));
    EXPECT_EQ(line->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_EQ(bars.getButton("line"), list[0]->widgetForAction(line));
    EXPECT_EQ(bars.getButton("nosuch"), nullptr);
    EXPECT_FALSE(window.toolBarBreak(list[1]));
    EXPECT_TRUE(window.toolBarBreak(list[2]));
    EXPECT_FALSE(window.toolBarBreak(list[3]));
    // "select" is chosen at the start, and its action checked.
    EXPECT_EQ(selectedId(bars.toolManager()), "select");
    EXPECT_TRUE(list[0]->actions()[0]->isChecked());

    const QListEx<QAction*> toggles = bars.toggleViewActions();
    EXPECT_EQ(toggles[0]->text(), QStringLiteral("Shrinkage"));
    EXPECT_EQ(toggles[1]->text(), QStringLiteral("Mine"));
}

TEST_F(ToolBarManagerTest, ModesDecideWhichBarsShow)
{
    window.show();
    ToolBarManager bars(kBars, &window);
    const QListEx<QToolBar*> list = bars.toolBars();
    struct Case {
        int mask;
        std::vector<bool> shown;
    } const cases[] = {
        {48, {true, true, true, true, true}},
        {16, {true, true, true, true, true}},
        {64, {true, false, false, false, true}},
        {0, {true, true, true, true, true}},
    };
    for (const Case& each : cases) {
        ModeScene scene(each.mask);
        bars.updateVisibility(&scene);
        std::vector<bool> shown;
        for (QToolBar* bar : list)
            shown.push_back(!bar->isHidden());
        EXPECT_EQ(shown, each.shown) << each.mask;
        EXPECT_EQ(list[1]->toggleViewAction()->isEnabled(), each.shown[1]) << each.mask;
    }
    bars.updateVisibility(nullptr);
    for (QToolBar* bar : list) {
        EXPECT_TRUE(bar->isHidden());
        EXPECT_FALSE(bar->toggleViewAction()->isEnabled());
    }
    bars.enabledToolBar(nullptr, false);
    EXPECT_FALSE(list[0]->isEnabled());
}

TEST_F(ToolBarManagerTest, FirstActionIsTriggeredWhenNoVisibleBarHasOneChecked)
{
    window.show();
    ToolBarManager bars(configWith("<toolbar><tool id=\"line\" xlink:href=\"#tools\"/></toolbar>"
                                   "<toolbar mode=\"2\"><tool id=\"select\" xlink:href=\"#tools\"/></toolbar>"
                                   "<toolbar><separator/><tool id=\"arc\" xlink:href=\"#tools\"/></toolbar>"),
                       &window);
    ModeScene scene(2);
    bars.updateVisibility(&scene);
    EXPECT_EQ(selectedId(bars.toolManager()), "select"); // checked at the start: nothing triggered
    ModeScene other(1);
    bars.updateVisibility(&other);
    EXPECT_EQ(selectedId(bars.toolManager()), "line");
    EXPECT_TRUE(bars.toolBars()[0]->actions()[0]->isChecked());
}

TEST_F(ToolBarManagerTest, VisibilityIsRememberedAcrossRecreation)
{
    window.show();
    ModeScene scene(1);
    {
        ToolBarManager bars(kBars, &window);
        bars.updateVisibility(&scene);
        bars.toolBars()[4]->toggleViewAction()->trigger();
        EXPECT_TRUE(bars.toolBars()[4]->isHidden());
    }
    EXPECT_TRUE(window.findChildren<QToolBar*>().isEmpty());
    ToolBarManager bars(kBars, &window);
    bars.updateVisibility(&scene);
    EXPECT_FALSE(bars.toolBars()[0]->isHidden());
    EXPECT_TRUE(bars.toolBars()[4]->isHidden());
}

TEST_F(ToolBarManagerTest, ForgottenAndDestroyedBarsAreLeftAlone)
{
    {
        ToolBarManager bars(kBars, &window);
        bars.removeAllToolbars();
    }
    EXPECT_EQ(window.findChildren<QToolBar*>().size(), 5);
    EXPECT_TRUE(QSettings().contains(kVisibilityKey));
    EXPECT_TRUE(QSettings().value(kVisibilityKey).toMap().isEmpty());

    auto* owner = new QMainWindow;
    auto* bars = new ToolBarManager(kBars, owner);
    bars->setParent(nullptr);
    delete owner; // the window takes its bars first
    EXPECT_TRUE(bars->toolBars().isEmpty());
    delete bars;
}

TEST_F(ToolBarManagerTest, ManagerLogsWhatItCannotDoAndContainsFailingTools)
{
    ToolBarManager bars(kBars, &window);
    ToolManager& manager = bars.toolManager();
    {
        LogCapture log;
        manager.removeTool(manager.getTool("hidden"));
        manager.addTool(manager.getTool("arc"));
        EXPECT_EQ(LogCapture::lines(), QStringList({"Remove tool is not supported yet",
                                                    "Add new tool to tool bar is not supported yet"}));
    }
    QAction* fail = bars.toolBars()[2]->actions()[0];
    fail->trigger();
    EXPECT_EQ(application.errors, QStringList{QStringLiteral("tool start failed")});
    // Selecting through the manager checks the tool's action.
    manager.selectTool(manager.getTool("line"));
    EXPECT_TRUE(bars.toolBars()[1]->actions()[0]->isChecked());
    EXPECT_EQ(selectedId(manager), "line");
}
