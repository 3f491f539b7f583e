// The console window. Printed text goes in front of the prompt line through a cursor
// kept at the line's start, so output never lands inside what the user is typing.
#include "gui/ConsoleWindow.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

namespace VynSystem {

namespace {

const char kPrompt[] = "> ";
constexpr int kFontPointSize = 9;
constexpr int kMaxBlocks = 100;
constexpr int kMaxHistory = 50;
constexpr int kPreferredWidth = 600;
constexpr int kPreferredHeight = 100;

// Levels 2 and below are errors, 3 warnings, 4 notices, anything higher plain output.
QColor levelColor(LogLevel level)
{
    if (level <= 2)
        return QColor(Qt::red);
    if (level == 3)
        return QColor(Qt::darkRed);
    if (level == 4)
        return QColor(Qt::blue);
    return QColor(Qt::black);
}

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Home: case Qt::Key_End:
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_PageUp: case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

ConsoleWindow::ConsoleWindow(QWidget* parent)
    : QSplitter(parent)
    , m_textArea(new TextAreaWidget(this))
{
    addWidget(m_textArea);
}

ConsoleWindow::~ConsoleWindow() = default;

void ConsoleWindow::print(const QString& text, bool newline)
{
    m_textArea->print(text, newline);
}

Logger& ConsoleWindow::setLevel(LogLevel level)
{
    Logger::setLevel(level);
    m_textArea->setOutputColor(levelColor(level));
    return *this;
}

QSize ConsoleWindow::sizeHint() const
{
    return QSize(kPreferredWidth, kPreferredHeight);
}

ConsoleWindow::TextAreaWidget* ConsoleWindow::textArea() const
{
    return m_textArea;
}

ConsoleWindow::TextAreaWidget::TextAreaWidget(ConsoleWindow* window)
    : QPlainTextEdit(window)
    , m_window(window)
{
    setFrameShape(QFrame::Panel);
    QFont font(QStringLiteral("Courier"));
    font.setPointSize(kFontPointSize);
    setFont(font);
    setUndoRedoEnabled(false);
    setMaximumBlockCount(kMaxBlocks);
    setAttribute(Qt::WA_KeyCompression, false);
    newPrompt();
}

void ConsoleWindow::TextAreaWidget::print(const QString& text, bool newline)
{
    m_outputCursor.setCharFormat(m_outputFormat);
    m_outputCursor.insertText(newline ? text + QLatin1Char('\n') : text);
    ensureCursorVisible();
}

void ConsoleWindow::TextAreaWidget::setOutputColor(const QColor& color)
{
    m_outputFormat.setForeground(color);
}

QString ConsoleWindow::TextAreaWidget::input() const
{
    QTextCursor cursor(document());
    cursor.setPosition(inputStart());
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

int ConsoleWindow::TextAreaWidget::inputStart() const
{
    return m_promptCursor.position() + 1;
}

void ConsoleWindow::TextAreaWidget::newPrompt()
{
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    if (!document()->isEmpty())
        cursor.insertBlock();
    const int promptStart = cursor.position();
    cursor.insertText(QString::fromLatin1(kPrompt));
    setTextCursor(cursor);
    ensureCursorVisible();
    m_outputCursor = QTextCursor(document());
    m_outputCursor.setPosition(promptStart);
    m_promptCursor = QTextCursor(document());
    m_promptCursor.setPosition(cursor.position() - 1);
    m_outputFormat = currentCharFormat();
}

void ConsoleWindow::TextAreaWidget::addToHistory(const QString& line)
{
    if (m_history.isEmpty() || m_history.last() != line) {
        m_history.append(line);
        if (m_history.size() > kMaxHistory)
            m_history.removeFirst();
    }
    m_historyIndex = m_history.size();
}

void ConsoleWindow::TextAreaWidget::replaceInput(const QString& text)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(inputStart());
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    setTextCursor(cursor);
}

void ConsoleWindow::TextAreaWidget::keyPressEvent(QKeyEvent* event)
{
    const QTextCursor cursor = textCursor();
    const int selectionStart = qMin(cursor.position(), cursor.anchor());
    if (selectionStart < inputStart()) {
        // The output is read-only: only moving, selecting and copying reach it.
        const bool copy = event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier);
        if (isNavigationKey(event->key()) || copy)
            QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (!handleInputKey(event))
        QPlainTextEdit::keyPressEvent(event);
}

// Keys with a meaning of their own at the prompt; false leaves the key to the editor.
bool ConsoleWindow::TextAreaWidget::handleInputKey(QKeyEvent* event)
{
    QTextCursor cursor = textCursor();
    const int position = cursor.position();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const QTextCursor::MoveMode mode = shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    switch (event->key()) {
    case Qt::Key_Backspace:
        return position == inputStart();
    case Qt::Key_Home:
        if (position <= inputStart())
            return false;
        cursor.movePosition(QTextCursor::PreviousCharacter, mode, position - inputStart());
        setTextCursor(cursor);
        return true;
    case Qt::Key_End:
        cursor.movePosition(QTextCursor::End, mode);
        setTextCursor(cursor);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QString line = input().trimmed();
        if (!line.isEmpty()) {
            addToHistory(line);
            newPrompt();
            emit m_window->textSubmitted(line);
        }
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        if (shift)
            return false;
        if (m_historyIndex > 0) {
            if (m_historyIndex == m_history.size())
                m_pendingInput = input().trimmed();
            --m_historyIndex;
            replaceInput(m_history.at(m_historyIndex));
        }
        return true;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        if (shift)
            return false;
        if (m_historyIndex < m_history.size()) {
            ++m_historyIndex;
            replaceInput(m_historyIndex == m_history.size() ? m_pendingInput : m_history.at(m_historyIndex));
        }
        return true;
    default:
        return false;
    }
}

} // namespace VynSystem
