// Shared by the tool-box, tool-bar and keypad tests: one inline run-time configuration
// naming the sample plug-ins, a scene whose view mode a test sets, and a capture of
// the log lines written meanwhile.
#pragma once

#include "ShellTestSupport.h"

#include "gui/KeyBoardFill.h"

#include "core/DefaultLogger.h"
#include "core/ViewFilter.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

namespace ToolboxTest {

inline QByteArray configWith(const QByteArray& body)
{
    return QByteArray("<vynconfig>"
                      "<module id=\"tools\" path=\"" VYN_SAMPLE_TOOL_PLUGIN "\"/>"
                      "<module id=\"keys\" path=\"" VYN_SAMPLE_KEY_PLUGIN "\"/>")
           + body + QByteArray("</vynconfig>");
}

// Two tool-box pages, modes 1 and 2, with two tools of one group on the first; a
// tool bar; a keypad whose "Rotate" key answers '5' and Clear.
inline QByteArray sampleConfig()
{
    return configWith(
        "<toolbox mode=\"0x1\" columns=\"2\">"
        "  <tool id=\"select\" xlink:href=\"#tools\"/>"
        "  <tool id=\"line\" group=\"lines\" xlink:href=\"#tools\"/>"
        "  <tool id=\"arc\" group=\"lines\" xlink:href=\"#tools\"/>"
        "  <tool id=\"nosuch\" xlink:href=\"#tools\"/>"
        "</toolbox>"
        "<toolbox mode=\"0x2\">"
        "  <tool id=\"circle\" xlink:href=\"#tools\"/>"
        "  <tool id=\"select\" xlink:href=\"#tools\"/>"
        "</toolbox>"
        "<toolbar title=\"Drawing\">"
        "  <tool id=\"select\" xlink:href=\"#tools\"/>"
        "  <separator/>"
        "  <tool id=\"line\" xlink:href=\"#tools\"/>"
        "</toolbar>"
        "<keypad>"
        "  <key id=\"Rotate\" row=\"0\" column=\"0\" columnSpan=\"2\" xlink:href=\"#keys\"/>"
        "  <key id=\"Gap\" row=\"1\" column=\"0\" xlink:href=\"#keys\"/>"
        "  <key id=\"Flip\" row=\"1\" column=\"1\" xlink:href=\"#keys\"/>"
        "</keypad>");
}

class ModeFilter : public VynSystem::ViewFilter {
public:
    int mode = 0;
    int getViewMode(bool) const override { return mode; }
};

class ModeScene : public ShellTest::TestScene {
public:
    explicit ModeScene(int mode)
        : TestScene(QRectF(0, 0, 100, 100))
    {
        viewFilter.mode = mode;
    }
    const VynSystem::ViewFilter* filter() const override { return &viewFilter; }
    ModeFilter viewFilter;
};

// The log lines written while it lives.
class LogCapture {
public:
    LogCapture()
        : m_previousLevel(VynSystem::Logger::globalLevel())
    {
        VynSystem::Logger::setGlobalLevel(kAllLevels);
        lines().clear();
        m_previous = qInstallMessageHandler(&LogCapture::record);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        VynSystem::Logger::setGlobalLevel(m_previousLevel);
    }
    static QStringList& lines()
    {
        static QStringList captured;
        return captured;
    }

private:
    static constexpr VynSystem::LogLevel kAllLevels = 10;
    static void record(QtMsgType, const QMessageLogContext&, const QString& message) { lines().append(message); }

    QtMessageHandler m_previous;
    VynSystem::LogLevel m_previousLevel;
};

// Installs the keypad-key monitor as the host does, for the test's lifetime.
class InstalledKeyMonitor {
public:
    InstalledKeyMonitor() { QCoreApplication::instance()->installEventFilter(VynSystem::KeyBoardFill::instance()); }
    ~InstalledKeyMonitor() { QCoreApplication::instance()->removeEventFilter(VynSystem::KeyBoardFill::instance()); }
};

} // namespace ToolboxTest
