// A field for a value a tool writes live until the user types into it: from then on
// the field is locked, the tool leaves it alone and a follow dialog stops following.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QLineEdit>

namespace VynSystem {

class VYNGUI_EXPORT LockLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LockLineEdit(QWidget* parent = nullptr);

    bool isLocked() const { return m_locked; }

signals:
    void locked(bool locked);

private slots:
    void finished();
    // A space in an unlocked field would lock it without a value: it is swallowed.
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void setLock(bool locked);
    // Toggles the lock and tells the new state.
    void lock();

private:
    bool m_locked = false;
};

} // namespace VynSystem
