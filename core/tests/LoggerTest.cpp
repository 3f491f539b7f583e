// The default logger: blank-separated items, one line per end, one logger per thread,
// activity by the global level.
#include "core/DefaultLogger.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QStringList>

#include <thread>

using namespace VynSystem;

namespace {

QMutex gCaptureMutex;
QStringList gCaptured;

void capture(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtInfoMsg)
        return;
    QMutexLocker lock(&gCaptureMutex);
    gCaptured.append(message);
}

class DefaultLoggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCaptured.clear();
        m_previous = qInstallMessageHandler(capture);
        m_level = Logger::globalLevel();
    }
    void TearDown() override
    {
        qInstallMessageHandler(m_previous);
        Logger::setGlobalLevel(m_level);
    }
    QtMessageHandler m_previous = nullptr;
    LogLevel m_level = 0;
};

} // namespace

TEST_F(DefaultLoggerTest, ItemsAreSeparatedByBlanksAndEndLineFlushes)
{
    DefaultLogger(2) << "No size:" << 42 << QStringLiteral("M\u00e9dium") << 1.5;
    EXPECT_TRUE(gCaptured.isEmpty()); // nothing leaves before the line ends
    DefaultLogger(2) << endLine;
    DefaultLogger(2) << "second" << endLine;
    EXPECT_EQ(gCaptured, (QStringList{QStringLiteral("No size: 42 M\u00e9dium 1.5"), QStringLiteral("second")}));
}

TEST_F(DefaultLoggerTest, LevelAboveTheGlobalLevelIsSilent)
{
    struct Case {
        LogLevel global;
        LogLevel level;
        bool printed;
    };
    const Case cases[] = {{8, 2, true}, {8, 8, true}, {8, 9, false}, {1, 2, false}, {1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "global " << c.global << " level " << c.level);
        gCaptured.clear();
        Logger::setGlobalLevel(c.global);
        DefaultLogger(c.level) << "item" << endLine;
        EXPECT_EQ(gCaptured.size(), c.printed ? 1 : 0);
    }
}

TEST_F(DefaultLoggerTest, EachThreadComposesItsOwnLine)
{
    Logger& mine = DefaultLogger(2);
    mine << "main";
    Logger* theirs = nullptr;
    std::thread other([&theirs] {
        theirs = &DefaultLogger(2);
        *theirs << "other" << endLine;
    });
    other.join();
    mine << "end" << endLine;
    EXPECT_NE(theirs, &mine);
    EXPECT_EQ(gCaptured, (QStringList{QStringLiteral("other"), QStringLiteral("main end")}));
}

namespace {

class RecordingConsole : public Console {
public:
    void print(const QString& text, bool endLine) override { lines.append(text + (endLine ? "|" : "")); }
    QStringList lines;
};

class RecordingHelp : public InlineHelp {
public:
    RecordingHelp()
        : InlineHelp(3, 1)
    {
    }
    QStringList lines;

protected:
    void printLine(const std::u16string& line) override { lines.append(QString::fromStdU16String(line)); }
};

} // namespace

TEST_F(DefaultLoggerTest, ConsoleIsALevelTwoLoggerBoundToTheFirstPrintingThread)
{
    Logger::setGlobalLevel(2);
    RecordingConsole console;
    EXPECT_TRUE(console.isActive());
    console << QStringLiteral("zoom") << 2 << endLine;
    console << endLine; // an empty line is still a line
    std::thread other([&console] { console << "from elsewhere" << endLine; });
    other.join();
    EXPECT_EQ(console.lines, (QStringList{QStringLiteral("zoom 2|"), QStringLiteral("|")}));

    Logger::setGlobalLevel(1);
    RecordingConsole quiet;
    EXPECT_FALSE(quiet.isActive());
}

TEST_F(DefaultLoggerTest, InlineHelpComposesSixteenBitLinesWithLevelAndDuration)
{
    RecordingHelp help;
    EXPECT_EQ(help.level(), 3);
    EXPECT_EQ(help.duration(), 1);
    help.setDuration(3);
    help.setLevel(4);
    help << QStringLiteral("Click the \u7b2c point") << endLine;
    EXPECT_EQ(help.duration(), 3);
    EXPECT_EQ(help.level(), 4);
    EXPECT_EQ(help.lines, QStringList{QStringLiteral("Click the \u7b2c point")});
}
