// The tool base: the operations with a body; everything else is the tools' own.
#include "gui/AbstractTool.h"

#include "core/DefaultLogger.h"

namespace VynSystem {

namespace {

// Instructions are shown at this inline help level, for this long.
constexpr InfoLevel kInstructionLevel = 3;
constexpr InfoDuration kInstructionDuration = 3;

} // namespace

AbstractTool::AbstractTool()
    : QObject(nullptr)
{
}

AbstractTool::~AbstractTool() = default;

void AbstractTool::showInstructions(DocumentView* /*view*/)
{
    const QStringList lines = instructions();
    if (instructionStep < 0 || instructionStep >= lines.size())
        return;
    InlineHelp& help = GetInlineHelp(kInstructionLevel);
    help.setDuration(kInstructionDuration);
    help << lines.at(instructionStep) << endLine;
}

bool AbstractTool::mousePressEvent(short /*x*/, short /*y*/, QMouseEvent* /*event*/)
{
    return false;
}

void AbstractTool::onDialogFinished(int /*result*/) {}

void AbstractTool::onDialogValueChanged() {}

void AbstractTool::httpReadyRead() {}

void AbstractTool::httpFinished() {}

QKeySequence AbstractTool::shortcut() const
{
    int combined = 0;
    for (int key : shortcutKeys())
        combined |= key;
    return combined ? QKeySequence(combined) : QKeySequence();
}

QStringList AbstractTool::instructions() const
{
    return {};
}

} // namespace VynSystem
