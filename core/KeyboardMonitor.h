// Which keys are held down, for the whole application, wherever the focus is. The
// application object installs the monitor as its event filter; tools watch the keys
// of its mask through keyChanged, which arrives after control returned to the loop.
#pragma once

#include "core/VynCoreGlobal.h"

#include <QList>
#include <QObject>
#include <QPair>

#include <set>

namespace VynSystem {

class VYNCORE_EXPORT KeyboardMonitor : public QObject {
    Q_OBJECT
public:
    ~KeyboardMonitor() override;

    // Made on first use; the Qt application object must exist by then.
    static KeyboardMonitor& instance();

    // Keys come back as the key standing for their slot: codes that share a slot share
    // their state.
    std::set<unsigned> mask() const;
    void setMask(const std::set<unsigned>& keys);
    std::set<unsigned> pressedKeys() const;
    bool keyPressed(unsigned key) const;

    // The slot of a key code, 0 to kSlotCount - 1, and the key standing for a slot.
    static int slotOf(unsigned key);
    static unsigned keyOfSlot(int slot);
    static constexpr int kSlotCount = 689;

public slots:
    // Aligns Control, Shift and Alt with the system's modifier state.
    void synchronizeModifiers();

signals:
    void keyChanged(bool pressed, unsigned key);

protected:
    // Feeds the tables; never consumes an event.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void emitKeyChange();

private:
    KeyboardMonitor();
    void setKeyState(unsigned key, bool pressed);

    QList<QPair<bool, unsigned>> m_pendingChanges;
};

} // namespace VynSystem
