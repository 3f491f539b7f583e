// The monitor of the keys that drive keypads: an application-wide event filter that
// records presses of numeric-keypad keys and reports changes of the codes keypads
// listen to. The host installs it as the application's event filter.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QList>
#include <QObject>
#include <QPair>

#include <set>

namespace VynSystem {

class VYNGUI_EXPORT KeyBoardFill : public QObject {
    Q_OBJECT
public:
    ~KeyBoardFill() override;

    // Made on first use; destroyed when the application reaches its exit stage.
    static KeyBoardFill* instance();

    bool keyPressed(unsigned int code) const;
    std::set<unsigned int> pressedKeys() const;
    std::set<unsigned int> mask() const;
    void setMask(const std::set<unsigned int>& codes);

    // The table slot of a key code, 0 to kSlotCount - 1, and the code a slot lists as.
    static int keySlot(unsigned int code);
    static unsigned int codeOfSlot(int slot);
    static constexpr int kSlotCount = 689;

signals:
    void keyChanged(bool pressed, unsigned code);

public slots:
    void synchronizeModifiers();

protected:
    // Never consumes an event.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void emitKeyChange();

private:
    KeyBoardFill();
    void setKeyState(unsigned int code, bool pressed);
    void synchronizeModifiers(Qt::KeyboardModifiers modifiers);

    QList<QPair<bool, unsigned int>> m_pendingChanges;
};

} // namespace VynSystem
