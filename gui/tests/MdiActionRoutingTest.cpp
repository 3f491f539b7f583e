// Actions routed to slots of the current document window and enabled by its state.
#include "ShellTestSupport.h"

#include "gui/MdiChild.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QtGlobal>

#include <memory>
#include <stdexcept>

using namespace VynSystem;
using namespace ShellTest;

namespace {

class RoutedChild : public MdiChild {
    Q_OBJECT
public:
    QString documentId() const override { return QStringLiteral("routed"); }
    bool toolEnabled() const override { return tools; }
    bool hasSelection() override { return selection; }
    bool actionFlag(unsigned short action) const override { return action == 5; }

    bool tools = true;
    bool selection = false;
    int copies = 0;
    QList<bool> toggles;

public slots:
    void copy() { ++copies; }
    void showGrid(bool on) { toggles.append(on); }
    void fail() { throw std::runtime_error("cannot paste"); }
};

class RoutingWindow : public ShellWindow {
public:
    using MainWindow::connectMdi;
    using MainWindow::initWidgets;
    using MainWindow::updateActionsState;
};

QStringList gLogLines;

void captureLog(QtMsgType, const QMessageLogContext&, const QString& text)
{
    gLogLines.append(text);
}

struct MdiActionRoutingTest : ::testing::Test {
    void SetUp() override
    {
        window.createSubWindow(child);
        gLogLines.clear();
        previousHandler = qInstallMessageHandler(captureLog);
    }
    void TearDown() override { qInstallMessageHandler(previousHandler); }

    RecordingApplication application;
    RoutingWindow window;
    RoutedChild* child = new RoutedChild();
    QtMessageHandler previousHandler = nullptr;
};

} // namespace

TEST_F(MdiActionRoutingTest, SignalsRunTheSlotOfTheCurrentChild)
{
    QAction copy;
    QAction grid;
    grid.setCheckable(true);
    window.connectMdi(&copy, SIGNAL(triggered()), SLOT(copy( )));
    window.connectMdi(&grid, SIGNAL(toggled(bool)), SLOT(showGrid(bool)));
    copy.trigger();
    grid.toggle();
    EXPECT_EQ(child->copies, 1);
    EXPECT_EQ(child->toggles, QList<bool>{true});
}

TEST_F(MdiActionRoutingTest, BoolSlotFromArgumentlessSignalIsRefused)
{
    QAction grid;
    // triggered() carries no bool: the slot would read past the arguments.
    window.connectMdi(&grid, SIGNAL(triggered()), SLOT(showGrid(bool)));
    grid.trigger();
    EXPECT_TRUE(child->toggles.isEmpty());
    ASSERT_EQ(gLogLines.size(), 1);
    EXPECT_EQ(gLogLines.first(), QStringLiteral("No such slot MdiChild::showGrid(bool)"));
}

TEST_F(MdiActionRoutingTest, SenderRegisteredTwiceRunsTheNewSlotOnce)
{
    QAction action;
    window.connectMdi(&action, SIGNAL(triggered()), SLOT(missing()));
    window.connectMdi(&action, SIGNAL(triggered()), SLOT(copy()));
    action.trigger();
    EXPECT_EQ(child->copies, 1);
    EXPECT_TRUE(gLogLines.isEmpty());
}

TEST_F(MdiActionRoutingTest, SlotTextIsCopiedAndDestroyedSendersAreForgotten)
{
    QByteArray slotText("1copy()");
    auto action = std::make_unique<QAction>();
    window.connectMdi(action.get(), SIGNAL(triggered()), slotText.constData());
    slotText.fill('x');
    action->trigger();
    EXPECT_EQ(child->copies, 1);
    action.reset();
    // A new object at the same address is not taken for the destroyed one.
    QAction fresh;
    fresh.trigger();
    EXPECT_EQ(child->copies, 1);
}

TEST_F(MdiActionRoutingTest, FailingSlotIsReported)
{
    QAction paste;
    window.connectMdi(&paste, SIGNAL(triggered()), SLOT(fail()));
    paste.trigger();
    EXPECT_EQ(application.errors, QStringList{QStringLiteral("cannot paste")});
}

TEST_F(MdiActionRoutingTest, ActionsFollowTheChildState)
{
    QAction always, tools, selection, asked, never;
    window.initWidgets({{&always, nullptr, nullptr, MainWindow::ToolEnabledState},
                        {&tools, nullptr, nullptr, 0x10000},
                        {&selection, nullptr, nullptr, 0x30000},
                        {&asked, nullptr, nullptr, 5},
                        {&never, nullptr, nullptr, 0}});
    struct Case {
        bool child;
        bool tools;
        bool selection;
        bool toolsEnabled;
        bool selectionEnabled;
        bool askedEnabled;
    } const cases[] = {
        {true, true, false, true, false, true},
        {true, true, true, true, true, true},
        {true, false, true, false, false, true},
        {false, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        child->tools = c.tools;
        child->selection = c.selection;
        window.updateActionsState(c.child ? child : nullptr);
        EXPECT_EQ(tools.isEnabled(), c.toolsEnabled);
        EXPECT_EQ(selection.isEnabled(), c.selectionEnabled);
        EXPECT_EQ(asked.isEnabled(), c.askedEnabled);
        EXPECT_FALSE(never.isEnabled());
    }
}

#include "MdiActionRoutingTest.moc"
