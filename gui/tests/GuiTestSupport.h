// The test program's application object: it records the reports and answers the
// questions and file dialogs the way each test sets up, and keeps the inline help lines.
#pragma once

#include "core/DefaultLogger.h"
#include "core/VynCoreApplication.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{';
    for (const QString& text : texts)
        *out << ' ' << '"' << text.toStdString() << '"';
    *out << " }";
}

namespace VynTest {

class RecordingHelp : public VynSystem::InlineHelp {
public:
    explicit RecordingHelp(VynSystem::InfoLevel level)
        : InlineHelp(level, 0)
    {
    }
    struct Line {
        QString text;
        VynSystem::InfoLevel level;
        VynSystem::InfoDuration duration;
    };
    std::vector<Line> lines;

protected:
    void printLine(const std::u16string& line) override
    {
        lines.push_back({QString::fromStdU16String(line), level(), duration()});
    }
};

class TestApplication : public VynSystem::VynCoreApplication {
public:
    QStringList errors;
    QStringList warnings;
    QStringList questions;
    bool confirmAnswer = true;

    QString saveAnswer;
    QStringList saveFilters;
    QString saveProposedName;
    int saveFilterIndexIn = -2;
    int saveCalls = 0;

    VynSystem::ConnectorImpl* connectorValue = nullptr;
    std::map<VynSystem::InfoLevel, std::unique_ptr<RecordingHelp>> help;

    void displayError(const QString& message, const QString& title, QWidget*) override
    {
        errors.append(title.isEmpty() ? message : title + QStringLiteral(": ") + message);
    }
    void displayWarning(const QString& message, const QString&, QWidget*) override { warnings.append(message); }
    bool confirmContinue(const QString& text, const QString&, QWidget*) override
    {
        questions.append(text);
        return confirmAnswer;
    }
    QString getSaveFileName(const QStringList& filters, const QString&, const QString& dir, int* filterIndex,
                            QWidget*) override
    {
        ++saveCalls;
        saveFilters = filters;
        saveProposedName = dir;
        saveFilterIndexIn = filterIndex ? *filterIndex : -2;
        return saveAnswer;
    }
    VynSystem::ConnectorImpl* connector() override { return connectorValue; }
    VynSystem::InlineHelp& inlineHelp(VynSystem::InfoLevel level) override
    {
        std::unique_ptr<RecordingHelp>& channel = help[level];
        if (!channel)
            channel = std::make_unique<RecordingHelp>(level);
        return *channel;
    }
};

} // namespace VynTest
