// Two tables of flags, pressed and listened to, indexed by key slot. A change is
// reported before it is stored, so listeners still read the old state: during the
// click a release causes, the released code reads as pressed.
#include "gui/KeyBoardFill.h"

#include "gui/AbstractTool.h"
#include "gui/ToolManager.h"
#include "gui/VynApplication.h"

#include "core/KeyboardMonitor.h"
#include "core/VynInit.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <array>
#include <memory>

namespace VynSystem {

namespace {

constexpr unsigned int kSpecialKeyBit = 0x01000000u;
constexpr int kOverflowSlot = KeyBoardFill::kSlotCount - 1;
constexpr int kSpecialFirstSlot = 256;
constexpr int kMiscFirstSlot = 512;
// Slots 512 to 688 list as a table of this many codes, read modulo its length.
constexpr int kMiscCodeCount = 176;
// The monitor goes when the application reaches its exit stage.
constexpr VynInit::RunStage kMonitorEndStage = VynInit::StageApplicationExit;
constexpr int kMonitorEndPriority = 0;

struct KeyTables {
    std::array<bool, KeyBoardFill::kSlotCount> pressed{};
    std::array<bool, KeyBoardFill::kSlotCount> listened{};
};

// Shared by every monitor the program makes; never cleared.
KeyTables& keyTables()
{
    static KeyTables tables;
    return tables;
}

unsigned int miscCode(int n)
{
    if (n == 3)
        return 0x01001103u; // AltGr
    if (n < 32)
        return kSpecialKeyBit + unsigned(n);
    if (n < 64)
        return 0x01001100u + unsigned(n);
    if (n < 80)
        return kSpecialKeyBit + unsigned(n);
    if (n < 112)
        return 0x01001200u + unsigned(n);
    if (n < 127)
        return 0x01001100u + unsigned(n);
    if (n == 127)
        return 0x0100FFFFu;
    if (n < 144)
        return 0x01010000u + unsigned(n - 128);
    if (n < 160)
        return 0x01020000u + unsigned(n - 144);
    if (n < 175)
        return 0x01100000u + unsigned(n - 160);
    return 0x01FFFFFFu; // Qt::Key_unknown
}

std::set<unsigned int> codesOf(const std::array<bool, KeyBoardFill::kSlotCount>& flags)
{
    std::set<unsigned int> codes;
    for (int slot = 0; slot < KeyBoardFill::kSlotCount; ++slot) {
        if (flags[std::size_t(slot)])
            codes.insert(KeyBoardFill::codeOfSlot(slot));
    }
    return codes;
}

std::unique_ptr<KeyBoardFill>& monitorHolder()
{
    static std::unique_ptr<KeyBoardFill> holder;
    return holder;
}

bool activeToolIsBusy()
{
    auto* application = qobject_cast<VynApplication*>(&VynCoreApplication::instance());
    if (!application)
        return false;
    try {
        const boost::shared_ptr<AbstractTool> tool = application->toolManager().activeTool(false);
        return tool && tool->isBusy();
    } catch (...) {
        // No tool manager yet: a press without an active tool.
        return false;
    }
}

} // namespace

KeyBoardFill::KeyBoardFill()
    : QObject(nullptr)
{
}

KeyBoardFill::~KeyBoardFill() = default;

KeyBoardFill* KeyBoardFill::instance()
{
    std::unique_ptr<KeyBoardFill>& holder = monitorHolder();
    if (!holder) {
        holder.reset(new KeyBoardFill());
        // Once the exit stage is over, a late monitor lives to the end of the program
        // rather than being reset under its caller.
        VynInit& init = VynInit::instance();
        if (init.currentStage() <= kMonitorEndStage)
            init.registerRunOnce([] { monitorHolder().reset(); }, kMonitorEndStage, kMonitorEndPriority);
    }
    return holder.get();
}

int KeyBoardFill::keySlot(unsigned int code)
{
    // The same folding as the core's keyboard monitor.
    return KeyboardMonitor::slotOf(code);
}

unsigned int KeyBoardFill::codeOfSlot(int slot)
{
    if (slot < kSpecialFirstSlot)
        return unsigned(slot);
    if (slot < kMiscFirstSlot)
        return kSpecialKeyBit + unsigned(slot - kSpecialFirstSlot);
    return miscCode((slot - kMiscFirstSlot) % kMiscCodeCount);
}

bool KeyBoardFill::keyPressed(unsigned int code) const
{
    return keyTables().pressed[std::size_t(keySlot(code))];
}

std::set<unsigned int> KeyBoardFill::pressedKeys() const
{
    return codesOf(keyTables().pressed);
}

std::set<unsigned int> KeyBoardFill::mask() const
{
    return codesOf(keyTables().listened);
}

void KeyBoardFill::setMask(const std::set<unsigned int>& codes)
{
    auto& listened = keyTables().listened;
    listened.fill(false);
    for (unsigned int code : codes)
        listened[std::size_t(keySlot(code))] = true;
    // The overflow slot stands for many unrelated characters: never listened to.
    listened[std::size_t(kOverflowSlot)] = false;
}

void KeyBoardFill::setKeyState(unsigned int code, bool pressed)
{
    const std::size_t slot = std::size_t(keySlot(code));
    KeyTables& tables = keyTables();
    if (tables.pressed[slot] == pressed)
        return;
    if (tables.listened[slot]) {
        m_pendingChanges.append(qMakePair(pressed, code));
        emitKeyChange();
    }
    tables.pressed[slot] = pressed;
}

void KeyBoardFill::emitKeyChange()
{
    while (!m_pendingChanges.isEmpty()) {
        const QPair<bool, unsigned int> change = m_pendingChanges.takeFirst();
        emit keyChanged(change.first, change.second);
    }
}

void KeyBoardFill::synchronizeModifiers()
{
    synchronizeModifiers(QGuiApplication::keyboardModifiers());
}

void KeyBoardFill::synchronizeModifiers(Qt::KeyboardModifiers modifiers)
{
    const std::pair<Qt::Key, Qt::KeyboardModifier> pairs[] = {
        {Qt::Key_Control, Qt::ControlModifier}, {Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_Alt, Qt::AltModifier}};
    for (const auto& pair : pairs)
        setKeyState(unsigned(pair.first), modifiers.testFlag(pair.second));
}

bool KeyBoardFill::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->modifiers().testFlag(Qt::KeypadModifier) && !activeToolIsBusy())
            setKeyState(unsigned(keyEvent->key()), true);
    } else if (event->type() == QEvent::KeyRelease) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (!keyEvent->isAutoRepeat())
            setKeyState(unsigned(keyEvent->key()), false);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace VynSystem
