// Line-oriented logging: a composer collects the items of one line, separated by
// blanks, and hands the finished line to its output; DefaultLogger gives each thread its own.
// The console and the inline help are composers whose output the GUI program supplies.
#pragma once

#include "core/VynCoreGlobal.h"

#include <QByteArray>
#include <QString>

#include <sstream>
#include <string>

namespace VynSystem {

// Smaller levels are the more important ones; a logger made for level L is active
// when L is not greater than the global level.
using LogLevel = int;

// Written to a composer, ends the current line.
struct LineEnd {};
constexpr LineEnd endLine{};

template <typename C>
class TextLineComposer {
public:
    virtual ~TextLineComposer() = default;
    TextLineComposer(const TextLineComposer&) = delete;
    TextLineComposer& operator=(const TextLineComposer&) = delete;

    bool isActive() const { return m_active; }

    // An inactive composer drops its items.
    template <typename T>
    TextLineComposer& operator<<(const T& item)
    {
        if (!m_active)
            return *this;
        if (!m_lineStart)
            m_line << C(' ');
        m_line << item;
        m_lineStart = false;
        return *this;
    }

    TextLineComposer& operator<<(LineEnd)
    {
        flush();
        return *this;
    }

protected:
    explicit TextLineComposer(bool active)
        : m_active(active)
    {
    }
    void setActive(bool active) { m_active = active; }
    virtual void printLine(const std::basic_string<C>& line) = 0;

private:
    void flush()
    {
        const std::basic_string<C> line = m_line.str();
        m_line.str(std::basic_string<C>());
        m_lineStart = true;
        printLine(line);
    }

    bool m_active;
    bool m_lineStart = true;
    std::basic_ostringstream<C> m_line;
};

// Qt texts go into 8-bit lines as UTF-8.
inline TextLineComposer<char>& operator<<(TextLineComposer<char>& composer, const QString& text)
{
    return composer << text.toUtf8().toStdString();
}

// Help lines are 16-bit text: Qt texts go in unchanged.
inline TextLineComposer<char16_t>& operator<<(TextLineComposer<char16_t>& composer, const QString& text)
{
    return composer << text.toStdU16String();
}

class VYNCORE_EXPORT Logger : public TextLineComposer<char> {
public:
    ~Logger() override;

    static LogLevel globalLevel();
    // Affects loggers made or re-levelled afterwards only.
    static void setGlobalLevel(LogLevel level);

    virtual Logger& setLevel(LogLevel level);

protected:
    explicit Logger(LogLevel level);
};

// The on-screen console: lines from the first thread that prints through any console
// are shown; lines from every other thread are dropped (the window lives on that thread).
class VYNCORE_EXPORT Console : public Logger {
public:
    ~Console() override;

    // The window's output of `text`, followed by a line break when `endLine` is true.
    virtual void print(const QString& text, bool endLine) = 0;

protected:
    Console();
    void printLine(const std::string& line) override;
};

// How prominent a help line is, and how long the display keeps it; the display chooses.
using InfoLevel = int;
using InfoDuration = int;

// A line of inline help for the program's help display (the tools' instructions).
class VYNCORE_EXPORT InlineHelp : public TextLineComposer<char16_t> {
public:
    InlineHelp(InfoLevel level, InfoDuration duration);
    ~InlineHelp() override;

    InfoLevel level() const { return m_level; }
    void setLevel(InfoLevel level) { m_level = level; }
    InfoDuration duration() const { return m_duration; }
    void setDuration(InfoDuration duration) { m_duration = duration; }

private:
    InfoLevel m_level;
    InfoDuration m_duration;
};

// The application object's inline help channel for `level` (its inlineHelp virtual).
VYNCORE_EXPORT InlineHelp& GetInlineHelp(InfoLevel level);

// The calling thread's logger, re-levelled to `level`. Its lines go to Qt's message
// output at info severity; lines ended while it is inactive are dropped.
VYNCORE_EXPORT Logger& DefaultLogger(LogLevel level);

} // namespace VynSystem
