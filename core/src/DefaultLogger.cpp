// Loggers over the line composer and the per-thread default logger.
#include "core/DefaultLogger.h"

#include <QtGlobal>

#include <atomic>

namespace VynSystem {

namespace {

constexpr LogLevel kInitialGlobalLevel = 8;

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

Logger& DefaultLogger(LogLevel level)
{
    // One per thread: lines being composed on different threads never interleave.
    thread_local ThreadLogger logger;
    return logger.setLevel(level);
}

} // namespace VynSystem
