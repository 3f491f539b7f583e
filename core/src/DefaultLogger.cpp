// Loggers over the line composer, the per-thread default logger, the console's
// thread binding and the inline help channel.
#include "core/DefaultLogger.h"

#include "core/VynCoreApplication.h"

#include <QThread>
#include <QtGlobal>

#include <atomic>

namespace VynSystem {

namespace {

constexpr LogLevel kInitialGlobalLevel = 8;
constexpr LogLevel kConsoleLevel = 2;

// The thread of the first console line; set once, never changed.
std::atomic<Qt::HANDLE> gConsoleThread{nullptr};

// Read by loggers on every thread.
std::atomic<LogLevel> gGlobalLevel{kInitialGlobalLevel};

class ThreadLogger final : public Logger {
public:
    ThreadLogger()
        : Logger(kInitialGlobalLevel)
    {
    }

protected:
    void printLine(const std::string& line) override
    {
        if (isActive())
            qInfo("%s", line.c_str());
    }
};

} // namespace

Logger::Logger(LogLevel level)
    : TextLineComposer<char>(level <= gGlobalLevel.load())
{
}

Logger::~Logger() = default;

LogLevel Logger::globalLevel()
{
    return gGlobalLevel.load();
}

void Logger::setGlobalLevel(LogLevel level)
{
    gGlobalLevel.store(level);
}

Logger& Logger::setLevel(LogLevel level)
{
    setActive(level <= gGlobalLevel.load());
    return *this;
}

Console::Console()
    : Logger(kConsoleLevel)
{
}

Console::~Console() = default;

void Console::printLine(const std::string& line)
{
    Qt::HANDLE expected = nullptr;
    const Qt::HANDLE current = QThread::currentThreadId();
    if (!gConsoleThread.compare_exchange_strong(expected, current) && expected != current)
        return;
    print(QString::fromStdString(line), true);
}

InlineHelp::InlineHelp(InfoLevel level, InfoDuration duration)
    : TextLineComposer<char16_t>(true)
    , m_level(level)
    , m_duration(duration)
{
}

InlineHelp::~InlineHelp() = default;

InlineHelp& GetInlineHelp(InfoLevel level)
{
    return VynCoreApplication::instance().inlineHelp(level);
}

Logger& DefaultLogger(LogLevel level)
{
    // One per thread: lines being composed on different threads never interleave.
    thread_local ThreadLogger logger;
    return logger.setLevel(level);
}

} // namespace VynSystem
