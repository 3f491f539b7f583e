// The on-screen console: the lines written to the core's console channel, coloured by
// level, above a "> " prompt where commands are typed, with a history of them.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "core/DefaultLogger.h"

#include <QPlainTextEdit>
#include <QSplitter>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>

namespace VynSystem {

class VYNGUI_EXPORT ConsoleWindow : public QSplitter, public Console {
    Q_OBJECT
public:
    class TextAreaWidget;

    explicit ConsoleWindow(QWidget* parent = nullptr);
    ~ConsoleWindow() override;

    void print(const QString& text, bool newline) override;
    Logger& setLevel(LogLevel level) override;
    QSize sizeHint() const override;

    TextAreaWidget* textArea() const;

signals:
    void textSubmitted(const QString& line);

private:
    TextAreaWidget* m_textArea;
};

class VYNGUI_EXPORT ConsoleWindow::TextAreaWidget : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextAreaWidget(ConsoleWindow* window);

    void print(const QString& text, bool newline);
    void setOutputColor(const QColor& color);
    const QStringList& history() const { return m_history; }
    // The text typed after the prompt.
    QString input() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void newPrompt();
    void addToHistory(const QString& line);
    void replaceInput(const QString& text);
    int inputStart() const;
    bool handleInputKey(QKeyEvent* event);

    ConsoleWindow* m_window;
    QTextCharFormat m_outputFormat;
    QTextCursor m_outputCursor;
    QTextCursor m_promptCursor;
    QStringList m_history;
    int m_historyIndex = 0;
    QString m_pendingInput;
};

} // namespace VynSystem
