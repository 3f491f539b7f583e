// The monitor's two tables, pressed and watched, are indexed by key slot: character
// keys by their code, special keys folded into ranges by their code's high bits.
#include "core/KeyboardMonitor.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>

#include <array>

namespace VynSystem {

namespace {

constexpr unsigned kSpecialKeyBit = 0x01000000u;
constexpr unsigned kKeyCodeMask = 0xFFFFFFu;
constexpr int kOverflowSlot = KeyboardMonitor::kSlotCount - 1;
constexpr int kSpecialFirstSlot = 256;
constexpr int kMiscFirstSlot = 512;
constexpr int kLaunchFirstSlot = 640;
constexpr int kCallFirstSlot = 656;
constexpr int kMediaFirstSlot = 672;
constexpr int kUnknownKeySlot = 687;

using KeyTable = std::array<bool, KeyboardMonitor::kSlotCount>;

KeyTable& pressedTable()
{
    static KeyTable table{};
    return table;
}

KeyTable& watchTable()
{
    static KeyTable table{};
    return table;
}

std::set<unsigned> keysOf(const KeyTable& table)
{
    std::set<unsigned> keys;
    for (int slot = 0; slot < KeyboardMonitor::kSlotCount; ++slot) {
        if (table[std::size_t(slot)])
            keys.insert(KeyboardMonitor::keyOfSlot(slot));
    }
    return keys;
}

unsigned miscKeyOfSlot(int j)
{
    if (j == 3 || (j >= 0x20 && j <= 0x3F) || (j >= 0x70 && j <= 0x7E))
        return 0x01001100u + unsigned(j);
    if (j >= 0x50 && j <= 0x6F)
        return 0x01001200u + unsigned(j);
    if (j == 0x7F)
        return 0x0100FFFFu;
    return kSpecialKeyBit + unsigned(j);
}

} // namespace

KeyboardMonitor::KeyboardMonitor()
    : QObject(nullptr)
{
}

KeyboardMonitor::~KeyboardMonitor() = default;

KeyboardMonitor& KeyboardMonitor::instance()
{
    static KeyboardMonitor* monitor = new KeyboardMonitor();
    return *monitor;
}

int KeyboardMonitor::slotOf(unsigned key)
{
    const unsigned k = key & kKeyCodeMask;
    if (!(key & kSpecialKeyBit))
        return key <= unsigned(kOverflowSlot) ? int(key) : kOverflowSlot;
    if ((k & 0xFFFF00u) == 0)
        return kSpecialFirstSlot + int(k);
    if ((k & 0xFF0000u) == 0)
        return kMiscFirstSlot + int(k & 0x7Fu);
    if (k & 0x100000u)
        return kMediaFirstSlot + int(k & 0xFu);
    if (k & 0x20000u)
        return kCallFirstSlot + int(k & 0xFu);
    return kLaunchFirstSlot + int(k & 0xFu);
}

unsigned KeyboardMonitor::keyOfSlot(int slot)
{
    if (slot < kSpecialFirstSlot)
        return unsigned(slot);
    if (slot < kMiscFirstSlot)
        return kSpecialKeyBit + unsigned(slot - kSpecialFirstSlot);
    if (slot < kLaunchFirstSlot)
        return miscKeyOfSlot(slot - kMiscFirstSlot);
    if (slot < kCallFirstSlot)
        return 0x01010000u + unsigned(slot - kLaunchFirstSlot);
    if (slot < kMediaFirstSlot)
        return 0x01020000u + unsigned(slot - kCallFirstSlot);
    if (slot < kUnknownKeySlot)
        return 0x01100000u + unsigned(slot - kMediaFirstSlot);
    if (slot == kUnknownKeySlot)
        return 0x01FFFFFFu;
    return unsigned(kOverflowSlot);
}

std::set<unsigned> KeyboardMonitor::mask() const
{
    return keysOf(watchTable());
}

void KeyboardMonitor::setMask(const std::set<unsigned>& keys)
{
    KeyTable& watched = watchTable();
    watched.fill(false);
    for (unsigned key : keys)
        watched[std::size_t(slotOf(key))] = true;
    // The overflow slot stands for many unrelated characters: never watched.
    watched[std::size_t(kOverflowSlot)] = false;
}

std::set<unsigned> KeyboardMonitor::pressedKeys() const
{
    return keysOf(pressedTable());
}

bool KeyboardMonitor::keyPressed(unsigned key) const
{
    return pressedTable()[std::size_t(slotOf(key))];
}

void KeyboardMonitor::synchronizeModifiers()
{
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    setKeyState(Qt::Key_Control, modifiers.testFlag(Qt::ControlModifier));
    setKeyState(Qt::Key_Shift, modifiers.testFlag(Qt::ShiftModifier));
    setKeyState(Qt::Key_Alt, modifiers.testFlag(Qt::AltModifier));
}

bool KeyboardMonitor::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (!keyEvent->isAutoRepeat())
            setKeyState(unsigned(keyEvent->key()), event->type() == QEvent::KeyPress);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::ApplicationActivate:
        // The user may have changed modifiers while another program had the keyboard.
        QTimer::singleShot(0, this, &KeyboardMonitor::synchronizeModifiers);
        break;
    default:
        break;
    }
    return false;
}

void KeyboardMonitor::setKeyState(unsigned key, bool pressed)
{
    const std::size_t slot = std::size_t(slotOf(key));
    if (pressedTable()[slot] == pressed)
        return;
    pressedTable()[slot] = pressed;
    if (!watchTable()[slot])
        return;
    m_pendingChanges.append(qMakePair(pressed, key));
    QTimer::singleShot(0, this, &KeyboardMonitor::emitKeyChange);
}

void KeyboardMonitor::emitKeyChange()
{
    while (!m_pendingChanges.isEmpty()) {
        const QPair<bool, unsigned> change = m_pendingChanges.takeFirst();
        emit keyChanged(change.first, change.second);
    }
}

} // namespace VynSystem
