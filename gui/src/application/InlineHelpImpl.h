// The GUI's inline help: finished lines go to the main window's inline-help label,
// cleared after a time that depends on the line's duration or kept with a tool tip.
#pragma once

#include "core/DefaultLogger.h"

#include <QString>

namespace VynSystem {

class InlineHelpImpl final : public InlineHelp {
public:
    // The GUI thread's composer, or the calling thread's own: a composer gathers one
    // line at a time, so threads never share one.
    static InlineHelpImpl& forCurrentThread();

    InlineHelpImpl();
    ~InlineHelpImpl() override;

    // Shows a finished line in the label; from another thread the line is posted to
    // the GUI thread.
    static void show(const QString& text, InfoDuration duration);

protected:
    void printLine(const std::u16string& line) override;
};

} // namespace VynSystem
