// The tool factory of the sample plug-in, the tool box built from it (pages by view
// mode, grid placement, groups in alternate buttons, popups, failing tools) and the
// buttons' shortcuts.
#include "ToolboxTestSupport.h"

#include "gui/AlternateToolButton.h"
#include "gui/ToolBox.h"
#include "gui/ToolFactory.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDomDocument>
#include <QGridLayout>
#include <QSettings>
#include <QShortcut>
#include <QTest>

using namespace VynSystem;
using namespace ToolboxTest;

namespace {

ToolFactory* sampleToolFactory()
{
    QDomDocument document;
    document.setContent(configWith("<tool xlink:href=\"#tools\"/>"));
    return loadToolFactory(document.documentElement().firstChildElement(QStringLiteral("tool")));
}

std::string selectedId(ToolManager& manager)
{
    const auto tool = manager.activeTool(true);
    return tool ? tool->id() : std::string();
}

QGridLayout* gridOf(QAbstractButton* button)
{
    return button ? qobject_cast<QGridLayout*>(button->parentWidget()->layout()) : nullptr;
}

std::vector<int> cellOf(QAbstractButton* button)
{
    QGridLayout* grid = gridOf(button);
    int row = -1, column = -1, rowSpan = -1, columnSpan = -1;
    if (grid)
        grid->getItemPosition(grid->indexOf(button), &row, &column, &rowSpan, &columnSpan);
    return {row, column};
}

class ToolBoxTest : public ::testing::Test {
protected:
    ShellTest::RecordingApplication application;
};

} // namespace

TEST(ToolFactoryTest, SamplePluginCreatesToolsAndKeepsInstructions)
{
    ToolFactory* factory = sampleToolFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->metaObject()->className(), QByteArray("VynSystem::ToolFactory"));
    EXPECT_EQ(factory->instructions("line").size(), 2);
    EXPECT_TRUE(factory->instructions("arc").isEmpty()); // an entry without a callable
    EXPECT_TRUE(factory->instructions("never").isEmpty());

    const auto first = factory->createTool("line");
    const auto second = factory->createTool("line");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->id(), "line");
    // One class registered under two ids with different fixed arguments.
    EXPECT_EQ(factory->createTool("fail")->id(), "fail");
    EXPECT_EQ(factory->createTool("steady")->id(), "steady");
    const std::vector<std::string> ids = factory->toolIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "select"), 1);

    LogCapture log;
    EXPECT_FALSE(factory->createTool("nosuch"));
    EXPECT_EQ(LogCapture::lines(), QStringList{QStringLiteral("No such tool id nosuch")});
}

TEST_F(ToolBoxTest, PagesFollowTheViewModeAndGroupsShareOneCell)
{
    LogCapture log;
    ToolBox box(sampleConfig(), nullptr);
    EXPECT_TRUE(LogCapture::lines().contains(QStringLiteral("No such tool id nosuch")));
    ToolManager& manager = box.toolManager();
    EXPECT_EQ(selectedId(manager), "select"); // the first button of the first page was clicked
    EXPECT_FALSE(manager.getTool("nosuch"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Tool Box"));

    auto* group = qobject_cast<AlternateToolButton*>(box.getButton("line"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(box.getButton("arc"), group);
    EXPECT_EQ(gridOf(group)->count(), 2);
    EXPECT_EQ(cellOf(group), std::vector<int>({0, 1}));
    EXPECT_EQ(box.getButton("circle"), nullptr); // on the second page

    ModeScene second(2);
    box.setViewMode(second);
    ASSERT_NE(box.getButton("circle"), nullptr);
    EXPECT_EQ(box.getButton("line"), nullptr);
    // The selected tool is on this page too: it stays selected and checked.
    EXPECT_EQ(selectedId(manager), "select");
    EXPECT_TRUE(box.getButton("select")->isChecked());

    ModeScene none(4);
    box.setViewMode(none);
    EXPECT_EQ(box.getButton("select"), nullptr);
    ModeScene first(1);
    box.setViewMode(first);
    EXPECT_EQ(box.getButton("line"), group);
    // One button per tool id in the list, the first made.
    EXPECT_EQ(box.getToolBoxButton(QStringLiteral("circle"))->objectName(), QStringLiteral("tool_circle"));
    EXPECT_EQ(box.getToolBoxButton(QStringLiteral("nosuch")), nullptr);
}

TEST_F(ToolBoxTest, PagesReadTheirModesWithCBases)
{
    ToolBox box(configWith("<toolbox mode=\"0x3\"><tool id=\"select\" xlink:href=\"#tools\"/></toolbox>"
                           "<toolbox mode=\"010\"><tool id=\"line\" xlink:href=\"#tools\"/></toolbox>"
                           "<toolbox mode=\"abc\"><tool id=\"arc\" xlink:href=\"#tools\"/></toolbox>"),
                nullptr);
    struct Case {
        int mask;
        const char* shown;
    } const cases[] = {{3, "select"}, {1, "select"}, {8, "line"}, {4, "arc"}, {0, "select"}};
    for (const Case& each : cases) {
        ModeScene scene(each.mask);
        box.setViewMode(scene);
        EXPECT_NE(box.getButton(each.shown), nullptr) << each.mask;
    }
}

TEST_F(ToolBoxTest, ButtonsFillRowsAndLinesStartNewOnes)
{
    ToolBox box(configWith("<toolbox columns=\"2\" spacing=\"4\">"
                           "<tool id=\"select\" xlink:href=\"#tools\"/><tool id=\"line\" xlink:href=\"#tools\"/>"
                           "<tool id=\"arc\" xlink:href=\"#tools\"/><separator type=\"hline\"/>"
                           "<separator type=\"vline\"/><tool id=\"circle\" xlink:href=\"#tools\"/>"
                           "<tool id=\"steady\" xlink:href=\"#tools\"/><tool id=\"select\" xlink:href=\"#tools\"/>"
                           "<tool id=\"hidden\" xlink:href=\"#tools\"/><tool id=\"\" xlink:href=\"#tools\"/>"
                           "</toolbox>"),
                nullptr);
    EXPECT_EQ(cellOf(box.getButton("select")), std::vector<int>({0, 0}));
    EXPECT_EQ(cellOf(box.getButton("line")), std::vector<int>({0, 1}));
    EXPECT_EQ(cellOf(box.getButton("arc")), std::vector<int>({1, 0}));
    EXPECT_EQ(cellOf(box.getButton("circle")), std::vector<int>({3, 0})); // below the line in row 2
    EXPECT_EQ(cellOf(box.getButton("steady")), std::vector<int>({3, 1}));
    EXPECT_EQ(gridOf(box.getButton("select"))->spacing(), 4);
    // Listed twice on one page: one button. Without an image: no button, still registered.
    EXPECT_EQ(gridOf(box.getButton("select"))->count(), 6);
    EXPECT_EQ(box.getButton("hidden"), nullptr);
    EXPECT_TRUE(box.toolManager().getTool("hidden"));
}

TEST_F(ToolBoxTest, HoldOrRightReleaseOpensThePopupAndPickingSwitchesTheTool)
{
    ToolBox box(sampleConfig(), nullptr);
    box.show();
    auto* group = qobject_cast<AlternateToolButton*>(box.getButton("line"));
    ASSERT_NE(group, nullptr);
    QWidget* popup = group->popupWidget();
    const QIcon lineIcon = group->icon();

    // A short press selects at once but opens nothing.
    QTest::mousePress(group, Qt::LeftButton);
    EXPECT_EQ(selectedId(box.toolManager()), "line");
    QTest::mouseRelease(group, Qt::LeftButton);
    EXPECT_FALSE(popup->isVisible());

    QTest::mousePress(group, Qt::LeftButton);
    QTest::qWait(AlternateToolButton::kHoldMilliseconds + 100);
    EXPECT_TRUE(popup->isVisible());
    popup->hide();
    EXPECT_FALSE(group->isDown());
    QTest::mouseRelease(group, Qt::LeftButton);

    QTest::mousePress(group, Qt::RightButton);
    EXPECT_FALSE(popup->isVisible());
    QTest::mouseRelease(group, Qt::RightButton);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(group->tool()->id(), "line");

    QList<ToolBoxButton*> offered;
    for (ToolBoxButton* button : popup->findChildren<ToolBoxButton*>()) {
        if (!button->isHidden())
            offered << button;
    }
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0]->tool()->id(), "arc");
    QTest::mousePress(offered[0], Qt::LeftButton);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(group->tool()->id(), "arc");
    EXPECT_EQ(selectedId(box.toolManager()), "arc");
    EXPECT_NE(group->icon().cacheKey(), lineIcon.cacheKey());
    EXPECT_EQ(group->toolTip(), QStringLiteral("Tool arc"));
    EXPECT_EQ(group->maximumSize(), group->size());
    // Next time the popup offers the line tool.
    for (ToolBoxButton* button : popup->findChildren<ToolBoxButton*>())
        EXPECT_EQ(button->isHidden(), button->tool()->id() == "arc");

    // Selecting through the manager shows the tool on the button without a click.
    box.toolManager().selectTool(box.toolManager().getTool("line"));
    EXPECT_EQ(group->tool()->id(), "line");
    EXPECT_TRUE(group->isChecked());
}

TEST_F(ToolBoxTest, FailingToolIsStoppedAndReportedOnce)
{
    ToolBox box(configWith("<toolbox><tool id=\"select\" xlink:href=\"#tools\"/>"
                           "<tool id=\"fail\" xlink:href=\"#tools\"/></toolbox>"),
                nullptr);
    QAbstractButton* button = box.getButton("fail");
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(application.errors, QStringList{QStringLiteral("tool start failed")});
    const auto tool = box.toolManager().getTool("fail");
    EXPECT_GE(tool->property("stops").toInt(), 1);
    box.getButton("select")->click();
    EXPECT_EQ(selectedId(box.toolManager()), "select");
}

TEST_F(ToolBoxTest, RemovedToolLosesItsButton)
{
    ToolBox box(sampleConfig(), nullptr);
    ToolManager& manager = box.toolManager();
    manager.removeTool(manager.getTool("arc"));
    EXPECT_EQ(box.getButton("line"), nullptr); // the group's button went with it
    EXPECT_EQ(box.getToolBoxButton(QStringLiteral("arc")), nullptr);
    EXPECT_FALSE(manager.getTool("arc"));
    // A tool added later gets a button on the current page.
    ToolFactory* factory = sampleToolFactory();
    manager.addTool(factory->createTool("steady"));
    EXPECT_NE(box.getButton("steady"), nullptr);
}

TEST_F(ToolBoxTest, ToggleActionPositionAndEmptyBox)
{
    QAction action(QStringLiteral("Tools"), nullptr);
    action.setCheckable(true);
    action.setChecked(true);
    {
        ToolBox box(configWith(""), nullptr);
        EXPECT_FALSE(box.toolManager().activeTool(true));
        box.setToggleViewAction(&action);
        EXPECT_EQ(box.toggleViewAction(), &action);
        action.trigger();
        action.trigger();
        EXPECT_TRUE(box.isVisible());
        box.close();
        EXPECT_FALSE(action.isChecked());
        box.setWindowTitle(QStringLiteral("Changed"));
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Tool Box")); // every change sets it again
        box.move(12, 34);
    }
    EXPECT_EQ(QSettings().value(QStringLiteral("panels/toolbars/pos")).toPoint(), QPoint(12, 34));
}

TEST_F(ToolBoxTest, ShortcutSelectsTheToolOnceAndChangesItsKey)
{
    ShellTest::ShellWindow window;
    auto tool = sampleToolFactory()->createTool("circle");
    window.manager->addTool(boost::make_shared<ShellTest::RecordingTool>("first"));
    window.manager->addTool(tool);
    QWidget inWindow(&window);
    ToolBoxButton button(&inWindow, tool);
    button.shortcutText = QStringLiteral("Ctrl+K");
    button.initializeToolBoxButtonShortCut(&inWindow);
    button.shortcutText = QStringLiteral("Ctrl+J");
    button.initializeToolBoxButtonShortCut(&inWindow);
    const QList<QShortcut*> shortcuts = window.findChildren<QShortcut*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(shortcuts.size(), 1);
    EXPECT_EQ(shortcuts[0]->key(), QKeySequence(QStringLiteral("Ctrl+J")));
    EXPECT_EQ(shortcuts[0]->context(), Qt::WindowShortcut);
    QMetaObject::invokeMethod(shortcuts[0], "activated");
    EXPECT_EQ(tool->property("starts").toInt(), 1);
    EXPECT_EQ(window.manager->activeTool(true), tool);

    // A tool failing to start from its shortcut is stopped and reported once.
    auto failing = sampleToolFactory()->createTool("fail");
    window.manager->addTool(failing);
    QWidget other(&inWindow);
    ToolBoxButton failingButton(&other, failing);
    failingButton.shortcutText = QStringLiteral("Ctrl+F");
    failingButton.initializeToolBoxButtonShortCut(&other);
    QShortcut* failingShortcut = inWindow.findChild<QShortcut*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(failingShortcut, nullptr);
    QMetaObject::invokeMethod(failingShortcut, "activated");
    EXPECT_EQ(application.errors, QStringList{QStringLiteral("tool start failed")});
    EXPECT_GE(failing->property("stops").toInt(), 1);
}

TEST_F(ToolBoxTest, PopupOpensAwayFromTheLeftEdge)
{
    ToolFactory* factory = sampleToolFactory();
    const std::vector<boost::shared_ptr<AbstractTool>> tools = {factory->createTool("line"),
                                                                factory->createTool("arc")};
    struct Case {
        int x;
        bool toTheRight;
    } const cases[] = {{9, false}, {10, true}, {40, true}};
    for (const Case& each : cases) {
        QWidget parent;
        parent.resize(200, 100);
        AlternateToolButton button(&parent, tools, nullptr, true);
        button.setGeometry(each.x, 5, 40, 40);
        parent.show();
        QMetaObject::invokeMethod(&button, "pressedAndHold");
        QWidget* popup = button.popupWidget();
        EXPECT_TRUE(popup->isVisible()) << each.x;
        const QPoint expected = each.toTheRight ? button.mapToGlobal(QPoint(button.width(), 0))
                                                : button.mapToGlobal(QPoint(0, 0)) - QPoint(popup->width(), 0);
        EXPECT_EQ(popup->pos(), expected) << each.x;
        popup->hide();
        // Without a list the popup buttons get no shortcut text; checkable ones start on the first tool.
        for (ToolBoxButton* popupButton : popup->findChildren<ToolBoxButton*>()) {
            EXPECT_TRUE(popupButton->shortcutText.isEmpty());
            EXPECT_EQ(popupButton->isChecked(), popupButton->tool() == tools.front());
        }
    }
}
