// Line-oriented logging: a composer collects the items of one line, separated by
// blanks, and hands the finished line to its output; DefaultLogger gives each thread its own.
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

// The calling thread's logger, re-levelled to `level`. Its lines go to Qt's message
// output at info severity; lines ended while it is inactive are dropped.
VYNCORE_EXPORT Logger& DefaultLogger(LogLevel level);

} // namespace VynSystem
