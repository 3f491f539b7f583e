// The follow dialog. It never unlocks itself: the user's first edit or Tab decides
// where it stays, and only the tool that owns it may reset that.
#include "gui/FollowDialog.h"

#include "gui/LockLineEdit.h"
#include "gui/MainWindow.h"

#include "core/VynColor.h"
#include "core/VynCoreApplication.h"
#include "core/VynSettings.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace VynSystem {

namespace {

// Where a following dialog stands from the cursor, so the cursor stays free.
const QPoint kCursorDistance(15, 15);
constexpr double kFrameOpacity = 0.3;

QColor followBackground(const QWidget& dialog)
{
    if (auto* window = qobject_cast<MainWindow*>(VynCoreApplication::instance().mainWindow()))
        return window->sceneBgColor();
    return dialog.palette().color(QPalette::Window);
}

} // namespace

FollowDialog::FollowDialog(QWidget* parent)
    : VynDialog(parent)
{
    m_followMode = useFollowDialog();
    if (!m_followMode)
        return;
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setContentsMargins(0, 0, 0, 0);
    const QColor background = followBackground(*this);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    colours.setColor(QPalette::WindowText, VynColor::chooseForegroundColor(background));
    setPalette(colours);
    for (QWidget* widget : findChildren<QWidget*>())
        widget->setPalette(colours);
}

FollowDialog::~FollowDialog() = default;

bool FollowDialog::canMove()
{
    if (m_locked)
        return false;
    for (const LockLineEdit* edit : findChildren<LockLineEdit*>()) {
        if (edit->isLocked())
            return false;
    }
    return true;
}

void FollowDialog::removeUselessChildren()
{
    // Nested boxes go with their parents: deleting through guards skips those already gone.
    QList<QPointer<QDialogButtonBox>> boxes;
    for (QDialogButtonBox* box : findChildren<QDialogButtonBox*>())
        boxes.append(box);
    for (const QPointer<QDialogButtonBox>& box : boxes)
        delete box.data();
}

bool FollowDialog::isClickInsideFollowDialog(const QPoint& globalPos) const
{
    return QRect(mapToGlobal(QPoint(0, 0)), size()).contains(globalPos);
}

void FollowDialog::hideDetailWigets() {}

void FollowDialog::showDetailWigets() {}

void FollowDialog::lockDialog(bool lock)
{
    m_locked = lock;
    for (LockLineEdit* edit : findChildren<LockLineEdit*>()) {
        if (!edit->isLocked())
            edit->lock();
    }
}

void FollowDialog::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Tab)
        lockDialog(true);
    VynDialog::keyReleaseEvent(event);
}

void FollowDialog::mousePressEvent(QMouseEvent* event)
{
    VynDialog::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
}

void FollowDialog::mouseMoveEvent(QMouseEvent* event)
{
    VynDialog::mouseMoveEvent(event);
    if (canMove()) {
        if (event->buttons() != Qt::NoButton)
            return;
        move(event->globalPos() + kCursorDistance);
        show();
        activateWindow();
    } else if (event->buttons() & Qt::LeftButton) {
        move(event->globalPos() - m_dragOffset);
    }
}

void FollowDialog::paintEvent(QPaintEvent* event)
{
    if (canMove()) {
        for (QLineEdit* edit : findChildren<QLineEdit*>()) {
            if (edit->isVisible() && edit->isEnabled() && edit->hasFocus()) {
                edit->selectAll();
                break;
            }
        }
    } else {
        showDetailWigets();
    }
    if (m_followMode) {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setOpacity(kFrameOpacity);
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
    VynDialog::paintEvent(event);
}

} // namespace VynSystem
