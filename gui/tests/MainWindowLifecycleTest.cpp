// The main window's geometry in the settings, closing with a document window that may
// refuse, and closing the current document.
#include "ShellTestSupport.h"

#include "gui/MdiChild.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QSettings>
#include <QSignalSpy>

using namespace VynSystem;
using namespace ShellTest;

namespace {

class ClosingChild : public MdiChild {
public:
    bool refuse = false;
    DocumentPtr shown;
    QString documentId() const override { return QStringLiteral("closing"); }
    bool toolEnabled() const override { return true; }
    DocumentPtr document() override { return shown; }

protected:
    void closeEvent(QCloseEvent* event) override { refuse ? event->ignore() : event->accept(); }
};

class LifecycleWindow : public ShellWindow {
public:
    using MainWindow::closeEvent;
    using MainWindow::readSettings;
};

} // namespace

TEST(MainWindowLifecycle, MinimisedStatesRestoreAsNormal)
{
    RecordingApplication application;
    struct Case {
        QVariant stored;
        Qt::WindowStates expected;
    } const cases[] = {
        {QVariant(1), Qt::WindowNoState},
        {QVariant(3), Qt::WindowNoState},
        {QVariant(2), Qt::WindowMaximized},
        {QVariant(), Qt::WindowActive},
    };
    for (const Case& c : cases) {
        if (c.stored.isValid())
            QSettings().setValue(QStringLiteral("main_window/window_state"), c.stored);
        else
            QSettings().remove(QStringLiteral("main_window/window_state"));
        LifecycleWindow window;
        EXPECT_EQ(window.windowState(), c.expected) << c.stored.toInt();
    }
    QSettings().remove(QStringLiteral("main_window/window_state"));
}

TEST(MainWindowLifecycle, RefusingChildKeepsTheWindowOpenAndGeometryIsWritten)
{
    RecordingApplication application;
    LifecycleWindow window;
    auto* child = new ClosingChild();
    child->refuse = true;
    window.createSubWindow(child);
    window.resize(640, 480);
    QSettings().remove(QStringLiteral("main_window/size"));
    QCloseEvent event;
    window.closeEvent(&event);
    EXPECT_FALSE(event.isAccepted());
    EXPECT_EQ(QSettings().value(QStringLiteral("main_window/size")).toSize(), QSize(640, 480));

    child->refuse = false;
    QCloseEvent second;
    window.closeEvent(&second);
    EXPECT_TRUE(second.isAccepted());
}

TEST(MainWindowLifecycle, ClosingTheDocumentUnregistersItAndLeavesAnEmptyWindow)
{
    RecordingApplication application;
    LifecycleWindow window;
    auto* child = new ClosingChild();
    child->shown = DocumentPtr(reinterpret_cast<Document*>(new char[1]),
                               [](Document* d) { delete[] reinterpret_cast<char*>(d); });
    application.addDocument(child->shown);
    window.createSubWindow(child);
    QSignalSpy removed(&application, &VynApplication::documentRemoved);
    EXPECT_TRUE(window.onFileClose());
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(window.activeMdiChild(), nullptr);
    EXPECT_EQ(window.windowTitle(), QCoreApplication::applicationName());
    EXPECT_FALSE(window.onFileClose());
}
