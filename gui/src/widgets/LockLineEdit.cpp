// The lock follows user edits only: textEdited is not emitted for a tool's setText.
#include "gui/LockLineEdit.h"

#include <QKeyEvent>

namespace VynSystem {

namespace {

constexpr int kMinimumWidthPixels = 120;

} // namespace

LockLineEdit::LockLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &LockLineEdit::finished);
    installEventFilter(this);
    setMinimumWidth(kMinimumWidthPixels);
}

void LockLineEdit::finished()
{
    m_locked = true;
    emit locked(true);
}

bool LockLineEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::KeyPress && !m_locked
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
        return true;
    return QLineEdit::eventFilter(watched, event);
}

void LockLineEdit::setLock(bool locked)
{
    m_locked = locked;
}

void LockLineEdit::lock()
{
    m_locked = !m_locked;
    emit locked(m_locked);
}

} // namespace VynSystem
