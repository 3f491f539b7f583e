// The console window: commands typed at the prompt, the history, the read-only output
// and the level colours, all through QTest key input.
#include "gui/ConsoleWindow.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

using namespace VynSystem;

namespace {

class ConsoleWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.show();
        area = window.textArea();
    }
    void type(const QString& text) { QTest::keyClicks(area, text); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(area, key, modifiers); }
    QString lastLine() const { return area->document()->lastBlock().text(); }

    ConsoleWindow window;
    ConsoleWindow::TextAreaWidget* area = nullptr;
};

} // namespace

TEST_F(ConsoleWindowTest, ReturnSubmitsTheTypedCommandAndShowsANewPrompt)
{
    QSignalSpy submitted(&window, &ConsoleWindow::textSubmitted);
    EXPECT_EQ(area->toPlainText(), QStringLiteral("> "));
    type(QStringLiteral("zoom 2"));
    press(Qt::Key_Return);
    ASSERT_EQ(submitted.count(), 1);
    EXPECT_EQ(submitted.at(0).at(0).toString(), QStringLiteral("zoom 2"));
    EXPECT_EQ(area->history(), QStringList{QStringLiteral("zoom 2")});
    EXPECT_EQ(area->toPlainText(), QStringLiteral("> zoom 2\n> "));
    EXPECT_EQ(window.sizeHint(), QSize(600, 100));
}

TEST_F(ConsoleWindowTest, BlankInputSubmitsNothingAndRepeatsKeepOneEntry)
{
    QSignalSpy submitted(&window, &ConsoleWindow::textSubmitted);
    type(QStringLiteral("   "));
    press(Qt::Key_Enter);
    EXPECT_EQ(submitted.count(), 0);
    for (int i = 0; i < 2; ++i) {
        type(QStringLiteral("  redraw "));
        press(Qt::Key_Return);
    }
    EXPECT_EQ(submitted.count(), 2);
    EXPECT_EQ(submitted.at(1).at(0).toString(), QStringLiteral("redraw"));
    EXPECT_EQ(area->history(), QStringList{QStringLiteral("redraw")});
}

TEST_F(ConsoleWindowTest, HistoryKeepsTheFiftyNewestLines)
{
    for (int i = 0; i < 51; ++i) {
        type(QStringLiteral("c%1").arg(i));
        press(Qt::Key_Return);
    }
    ASSERT_EQ(area->history().size(), 50);
    EXPECT_EQ(area->history().first(), QStringLiteral("c1"));
    EXPECT_EQ(area->history().last(), QStringLiteral("c50"));
}

TEST_F(ConsoleWindowTest, UpUpDownDownRestoresThePendingText)
{
    for (const char* command : {"first", "second"}) {
        type(QString::fromLatin1(command));
        press(Qt::Key_Return);
    }
    type(QStringLiteral("thi"));
    press(Qt::Key_Up);
    EXPECT_EQ(area->input(), QStringLiteral("second"));
    press(Qt::Key_Up);
    EXPECT_EQ(area->input(), QStringLiteral("first"));
    press(Qt::Key_Up); // nothing older
    EXPECT_EQ(area->input(), QStringLiteral("first"));
    press(Qt::Key_Down);
    EXPECT_EQ(area->input(), QStringLiteral("second"));
    press(Qt::Key_Down);
    EXPECT_EQ(area->input(), QStringLiteral("thi"));
    press(Qt::Key_Down); // nothing newer
    EXPECT_EQ(area->input(), QStringLiteral("thi"));
}

TEST_F(ConsoleWindowTest, PromptAndOutputCannotBeEdited)
{
    type(QStringLiteral("ab"));
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace); // at the input start: dropped
    EXPECT_EQ(lastLine(), QStringLiteral("> "));

    window.print(QStringLiteral("hello"), true);
    QTextCursor cursor = area->textCursor();
    cursor.setPosition(1); // inside the printed output
    area->setTextCursor(cursor);
    type(QStringLiteral("x"));
    press(Qt::Key_Delete);
    EXPECT_EQ(area->toPlainText(), QStringLiteral("hello\n> "));
}

TEST_F(ConsoleWindowTest, PrintedTextStandsBeforeThePrompt)
{
    type(QStringLiteral("zo"));
    window.print(QStringLiteral("partial"), false);
    EXPECT_EQ(area->toPlainText(), QStringLiteral("partial> zo"));
    window.print(QStringLiteral(" line"), true);
    EXPECT_EQ(area->toPlainText(), QStringLiteral("partial line\n> zo"));
    type(QStringLiteral("om"));
    EXPECT_EQ(area->input(), QStringLiteral("zoom"));
}

TEST_F(ConsoleWindowTest, LevelSetsTheColourOfPrintedText)
{
    const struct {
        LogLevel level;
        Qt::GlobalColor color;
    } cases[] = {{1, Qt::red}, {2, Qt::red}, {3, Qt::darkRed}, {4, Qt::blue}, {5, Qt::black}, {8, Qt::black}};
    for (const auto& c : cases) {
        Logger& logger = window.setLevel(c.level);
        EXPECT_EQ(&logger, static_cast<Logger*>(&window));
        window.print(QStringLiteral("L%1").arg(c.level), true);
        const QTextBlock block = area->document()->lastBlock().previous();
        ASSERT_EQ(block.text(), QStringLiteral("L%1").arg(c.level));
        EXPECT_EQ(block.begin().fragment().charFormat().foreground().color(), QColor(c.color)) << c.level;
    }
}

TEST_F(ConsoleWindowTest, LinesWrittenThroughTheConsolePartAreShown)
{
    Logger::setGlobalLevel(8);
    Console& console = window;
    console.setLevel(2);
    console << "Unexpected" << 42 << endLine;
    EXPECT_EQ(area->toPlainText(), QStringLiteral("Unexpected 42\n> "));
    EXPECT_EQ(window.qt_metacast("Console"), static_cast<void*>(static_cast<Console*>(&window)));
}
