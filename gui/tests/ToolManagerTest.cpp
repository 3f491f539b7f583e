// The tool manager driven through the keyboard monitor: temporary tools from held
// keys, the larger combination winning, busy tools kept, Escape resetting, removal.
#include "ShellTestSupport.h"

#include "core/KeyboardMonitor.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace VynSystem;
using namespace ShellTest;

namespace {

struct ToolSet {
    boost::shared_ptr<RecordingTool> select = boost::make_shared<RecordingTool>("select");
    boost::shared_ptr<RecordingTool> control = boost::make_shared<RecordingTool>("zoom", std::vector<unsigned>{Qt::Key_Control});
    boost::shared_ptr<RecordingTool> space = boost::make_shared<RecordingTool>("pan", std::vector<unsigned>{Qt::Key_Space});
    boost::shared_ptr<RecordingTool> both = boost::make_shared<RecordingTool>(
        "rotate", std::vector<unsigned>{Qt::Key_Control, Qt::Key_Space});
};

class ToolManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const auto& tool : {tools.select, tools.control, tools.space, tools.both})
            manager.addTool(tool);
        target.show();
        QCoreApplication::processEvents();
        recordSignals();
    }
    void TearDown() override
    {
        for (unsigned key : KeyboardMonitor::instance().pressedKeys())
            QTest::keyRelease(&target, Qt::Key(key));
        QCoreApplication::processEvents();
    }
    // Events carry the modifiers held, as real ones do: the monitor aligns its
    // modifier keys with them after mouse presses and activations.
    void press(Qt::Key key)
    {
        modifiers |= modifierOf(key);
        QTest::keyPress(&target, key, modifiers);
        QCoreApplication::processEvents();
    }
    void release(Qt::Key key)
    {
        modifiers &= ~modifierOf(key);
        QTest::keyRelease(&target, key, modifiers);
        QCoreApplication::processEvents();
    }
    static Qt::KeyboardModifiers modifierOf(Qt::Key key)
    {
        switch (key) {
        case Qt::Key_Control:
            return Qt::ControlModifier;
        case Qt::Key_Shift:
            return Qt::ShiftModifier;
        default:
            return Qt::NoModifier;
        }
    }
    Qt::KeyboardModifiers modifiers;
    // Announcements of the manager, by the id of the tool they name.
    std::vector<std::string> changed;
    std::vector<std::string> stateChanges;
    void recordSignals()
    {
        QObject::connect(&manager, &ToolManager::toolChanged, &manager,
                         [this](const AbstractTool& tool) { changed.push_back(tool.id()); });
        QObject::connect(&manager, &ToolManager::toolStateChanged, &manager,
                         [this](const AbstractTool& tool) { stateChanges.push_back(tool.id()); });
    }
    std::string active() const
    {
        const auto tool = manager.activeTool(false);
        return tool ? tool->id() : std::string();
    }

    RecordingApplication application; // installs the keyboard monitor
    ToolSet tools;
    ToolManager manager;
    QWidget target;
};

} // namespace

TEST_F(ToolManagerTest, HeldKeysChooseTheTemporaryTool)
{
    struct Step {
        bool pressed;
        Qt::Key key;
        const char* active;
        std::size_t changedSignals;
    } const steps[] = {
        {true, Qt::Key_Control, "zoom", 1},
        {true, Qt::Key_Space, "rotate", 2}, // the larger combination wins
        {false, Qt::Key_Control, "pan", 3},
        {false, Qt::Key_Space, "select", 4},
    };
    for (const Step& step : steps) {
        step.pressed ? press(step.key) : release(step.key);
        EXPECT_EQ(active(), step.active) << step.key;
        EXPECT_EQ(changed.size(), step.changedSignals) << step.key;
    }
    EXPECT_EQ(tools.control->starts, 1);
    EXPECT_EQ(tools.control->stops, 1);
    EXPECT_EQ(tools.both->stops, 1);
    EXPECT_EQ(tools.space->stops, 1);
    // The selected tool keeps running while others borrow the input.
    EXPECT_EQ(tools.select->starts, 0);
    EXPECT_EQ(tools.select->stops, 0);
}

TEST_F(ToolManagerTest, FirstToolIsActiveWithoutStart)
{
    EXPECT_EQ(active(), "select");
    EXPECT_EQ(tools.select->starts, 0);
}

TEST_F(ToolManagerTest, BusyTemporaryToolStaysUntilIdle)
{
    press(Qt::Key_Space);
    tools.space->busy = true;
    release(Qt::Key_Space);
    EXPECT_EQ(active(), "pan");
    tools.space->busy = false;
    manager.updateActiveTool();
    EXPECT_EQ(active(), "select");
}

TEST_F(ToolManagerTest, EscapeResetsTheTemporaryToolNotTheSelected)
{
    press(Qt::Key_Space);
    press(Qt::Key_Escape);
    EXPECT_EQ(stateChanges.size(), 1u);
    EXPECT_EQ(tools.space->stops, 1);
    EXPECT_EQ(tools.space->starts, 2);
    EXPECT_EQ(tools.select->stops, 0);
    release(Qt::Key_Escape);
}

TEST_F(ToolManagerTest, ConsumedKeyAnnouncesStateOnly)
{
    tools.select->consumeKeys = true;
    press(Qt::Key_Control);
    EXPECT_EQ(stateChanges.size(), 1u);
    EXPECT_EQ(active(), "select");
}

TEST_F(ToolManagerTest, RemovingTheTemporaryToolEmptiesTheSlotWithoutStop)
{
    press(Qt::Key_Space);
    changed.clear();
    manager.removeTool(tools.space);
    EXPECT_EQ(active(), "select");
    EXPECT_EQ(tools.space->stops, 0);
    EXPECT_EQ(changed, std::vector<std::string>{"select"});
    EXPECT_EQ(manager.getTool("pan"), nullptr);
}

TEST_F(ToolManagerTest, SelectingTheSelectedToolRestartsIt)
{
    manager.selectTool(tools.select);
    EXPECT_EQ(tools.select->stops, 1);
    EXPECT_EQ(tools.select->starts, 1);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(stateChanges.size(), 1u);
}

TEST_F(ToolManagerTest, FailuresOfToolsAtKeyChangesAreContained)
{
    tools.select->throwOnKey = true;
    press(Qt::Key_Shift);
    EXPECT_EQ(application.errors, QStringList{QStringLiteral("key failed")});
    EXPECT_EQ(tools.select->stops, 1);

    tools.select->throwOnKey = false;
    tools.control->throwOnStart = true;
    press(Qt::Key_Control);
    EXPECT_EQ(application.errors.size(), 2);
    EXPECT_EQ(application.errors.last(), QStringLiteral("start failed"));
    EXPECT_EQ(tools.control->stops, 1);
}

TEST(ToolManagerList, SelectionRulesWithoutKeys)
{
    RecordingApplication application;
    ToolManager manager;
    std::vector<std::string> changed;
    QObject::connect(&manager, &ToolManager::toolChanged, &manager,
                     [&changed](const AbstractTool& tool) { changed.push_back(tool.id()); });
    EXPECT_EQ(manager.activeTool(false), nullptr);
    manager.updateActiveTool();
    manager.resetSelectedTool(); // no "select" tool: nothing happens
    EXPECT_TRUE(changed.empty());

    const auto only = boost::make_shared<RecordingTool>("only");
    manager.addTool(only);
    manager.unselectTool(only);
    EXPECT_EQ(only->stops, 1);
    EXPECT_EQ(only->starts, 1);
    EXPECT_EQ(changed, std::vector<std::string>{"only"});

    class FixedTool : public RecordingTool {
    public:
        using RecordingTool::RecordingTool;
        bool isCheckable() const override { return false; }
    };
    const auto fixed = boost::make_shared<FixedTool>("fixed");
    manager.addTool(fixed);
    manager.selectTool(fixed);
    EXPECT_EQ(manager.activeTool(true), only);
    EXPECT_EQ(fixed->starts, 0);
    EXPECT_EQ(only->stops, 1);

    // Only the key index still knows a tool removed from the list by another tool's entry.
    const auto keyed = boost::make_shared<RecordingTool>("keyed", std::vector<unsigned>{Qt::Key_Alt});
    manager.addTool(keyed);
    EXPECT_EQ(manager.getTool("keyed"), keyed);
    manager.removeTool(keyed);
    EXPECT_EQ(manager.getTool("keyed"), nullptr);
}
