// The frameless title bar: builds the icon, title and system buttons on its widget
// and turns the widget's mouse, hover, resize and state events into moving, edge
// resizing, maximizing and restoring. Geometry decisions live in LiteGeometry.
#include "gui/LiteBar.h"
#include "gui/src/qlite/LiteBarPrivate.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHoverEvent>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace QLite {

namespace {

constexpr int kSysIconPixels = 18;
constexpr int kWindowIconPixels = 20;
constexpr int kTitlePointSize = 11;
// Where a window released at the very top of the screen is put before maximizing.
constexpr int kTopReleaseY = 10;

QVector<QRect> availableAreas()
{
    QVector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

Qt::CursorShape resizeCursor(const EdgeHit& edges)
{
    if (edges.topLeft || edges.bottomRight)
        return Qt::SizeFDiagCursor;
    if (edges.topRight || edges.bottomLeft)
        return Qt::SizeBDiagCursor;
    if (edges.left || edges.right)
        return Qt::SizeHorCursor;
    return Qt::SizeVerCursor;
}

} // namespace

// ---- LiteBarPrivate -------------------------------------------------------------

LiteBarPrivate::LiteBarPrivate(LiteBar* bar, QWidget* watched)
    : q(bar)
    , widget(watched)
    , windowFlags(watched->windowFlags())
    , normalGeometry(defaultNormalGeometry())
{
    watched->setMouseTracking(true);
    watched->setAttribute(Qt::WA_Hover, true);

    iconButton = new QToolButton(watched);
    titleLabel = new QLabel(watched);
    titleLabel->setObjectName(QStringLiteral("qlite_sys_titleLabel"));
    sysToolBar = new QToolBar(watched);
    sysToolBar->setObjectName(QStringLiteral("qlite_sys_toolbar"));
    sysToolBar->setStyleSheet(QStringLiteral("QToolBar{border:none; background: transparent;}"));
    sysToolBar->setIconSize(QSize(kSysIconPixels, kSysIconPixels));

    minimizeAction = new QAction(QIcon(QStringLiteral(":/images/min.svg")), tr("minimize"), watched);
    minimizeAction->setToolTip(tr("minimize"));
    maximizeAction = new QAction(QIcon(QStringLiteral(":/images/max.svg")), tr("maximize"), watched);
    maximizeAction->setToolTip(tr("maximize"));
    closeAction = new QAction(QIcon(QStringLiteral(":/images/close.svg")), tr("close"), watched);
    closeAction->setToolTip(tr("close"));

    auto* leadingGap = new QWidget;
    leadingGap->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    sysToolBar->addWidget(leadingGap);
    sysToolBar->addAction(minimizeAction);
    sysToolBar->addAction(maximizeAction);
    sysToolBar->addAction(closeAction);
    sysToolBar->widgetForAction(minimizeAction)->setObjectName(QStringLiteral("minimize"));
    sysToolBar->widgetForAction(maximizeAction)->setObjectName(QStringLiteral("maximize"));
    sysToolBar->widgetForAction(closeAction)->setObjectName(QStringLiteral("close"));

    for (QAction* action : {minimizeAction, maximizeAction, closeAction})
        connect(action, &QAction::triggered, this, &LiteBarPrivate::slotSysButtonClicked);
    takeWindowFlags();
}

QRect LiteBarPrivate::defaultNormalGeometry()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? QLite::defaultNormalGeometry(primary->availableGeometry()) : QRect();
}

void LiteBarPrivate::takeWindowFlags()
{
    maximizeAction->setVisible(windowFlags.testFlag(Qt::WindowMaximizeButtonHint));
    minimizeAction->setVisible(windowFlags.testFlag(Qt::WindowMinimizeButtonHint));
    maximizable = windowFlags.testFlag(Qt::WindowMaximizeButtonHint);
}

void LiteBarPrivate::updateCursor(const QPoint& globalPos)
{
    if (widget->isFullScreen() || widget->isMaximized() || maximized) {
        if (cursorChanged)
            widget->unsetCursor();
        return;
    }
    hoverEdges = edgesAt(widget->frameGeometry(), globalPos);
    if (hoverEdges.onEdge) {
        widget->setCursor(resizeCursor(hoverEdges));
        cursorChanged = true;
    } else if (cursorChanged) {
        widget->unsetCursor();
        cursorChanged = false;
    }
}

void LiteBarPrivate::resizeTo(const QPoint& globalPos)
{
    const std::optional<QRect> frame =
        resizedFrame(widget->frameGeometry(), pressEdges, globalPos, widget->minimumSize());
    if (frame)
        widget->setGeometry(*frame);
}

void LiteBarPrivate::prepareRestoreUnder(const QPoint& globalPos)
{
    const std::optional<QRect> area = availableAreaAt(availableAreas(), screenIndex);
    if (!area)
        return;
    QSize normalSize = normalGeometry.size();
    if (normalSize.width() == 0)
        normalSize.setWidth(widget->minimumWidth());
    if (normalSize.height() == 0)
        normalSize.setHeight(widget->minimumHeight());
    restoreTopLeft = restoredTopLeft(globalPos, *area, normalSize);
    dragOffset = globalPos - restoreTopLeft;
}

void LiteBarPrivate::mousePress(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    if (left && !maximized && resizable) {
        resizing = true;
        pressEdges = edgesAt(widget->frameGeometry(), event->globalPos());
    }
    if (left) {
        leftPressed = true;
        if (widget->isWindow()) {
            if (maximized)
                prepareRestoreUnder(event->globalPos());
            else
                dragOffset = event->globalPos() - widget->pos();
        }
    }
    event->ignore();
}

void LiteBarPrivate::mouseMove(QMouseEvent* event)
{
    if (resizing) {
        if (resizable && pressEdges.onEdge)
            resizeTo(event->globalPos());
    } else if (resizable) {
        updateCursor(event->globalPos());
    }
    if (!leftPressed || !widget->isWindow())
        return;

    if (maximizable && maximized) {
        const std::optional<QRect> area = availableAreaAt(availableAreas(), screenIndex);
        if (area && startsRestoringDrag(event->pos(), area->size())) {
            prepareRestoreUnder(event->globalPos());
            restore();
        }
        return;
    }
    if (resizable && pressEdges.onEdge) {
        event->ignore();
        return;
    }
    widget->move(event->globalPos() - dragOffset);
}

void LiteBarPrivate::mouseRelease(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        resizing = false;
        if (resizable)
            updateCursor(event->globalPos());
        pressEdges.clear();
    }
    leftPressed = false;
    if (!maximized && !doubleClicked) {
        const QRect frame = widget->frameGeometry();
        if (event->globalPos().y() == 0) {
            widget->move(frame.x(), kTopReleaseY);
            if (maximizable)
                maximizeAction->trigger();
        } else if (frame.y() < 0) {
            // The title bar must never stay above the screen.
            widget->move(frame.x(), 0);
        }
    }
    doubleClicked = false;
    event->ignore();
}

void LiteBarPrivate::mouseDoubleClick(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    doubleClicked = true;
    if (!maximizable)
        return;
    if (maximized)
        prepareRestoreUnder(event->globalPos());
    maximizeAction->trigger();
}

void LiteBarPrivate::hoverMove(QHoverEvent* event)
{
    if (!resizing && resizable)
        updateCursor(widget->mapToGlobal(event->pos()));
}

void LiteBarPrivate::widgetResized()
{
    if (widget->windowState().testFlag(Qt::WindowMaximized)) {
        widget->setWindowState(widget->windowState() & ~Qt::WindowMaximized);
        maximize();
    }
    updateMaximizeButton();
}

void LiteBarPrivate::updateMaximizeButton()
{
    if (maximized) {
        maximizeAction->setToolTip(tr("restore"));
        maximizeAction->setIcon(QIcon(QStringLiteral(":/images/normal.svg")));
    } else {
        maximizeAction->setToolTip(tr("maximize"));
        maximizeAction->setIcon(QIcon(QStringLiteral(":/images/max.svg")));
    }
}

void LiteBarPrivate::showTitle()
{
    QFont font = QApplication::font();
    font.setPointSize(kTitlePointSize);
    titleLabel->setFont(font);
    titleLabel->setText(widget->windowTitle());
}

void LiteBarPrivate::showIcon()
{
    const QIcon icon = widget->windowIcon();
    if (icon.isNull())
        return;
    iconButton->setIcon(icon);
    iconButton->setIconSize(QSize(kWindowIconPixels, kWindowIconPixels));
}

void LiteBarPrivate::maximize()
{
    const QVector<QRect> areas = availableAreas();
    // Without any screen there is nothing to fill: the window stays as it is.
    const std::optional<int> index = maximizeScreenIndex(areas, widget->frameGeometry());
    if (!index)
        return;
    maximized = true;
    screenIndex = *index;
    widget->setGeometry(*availableAreaAt(areas, screenIndex));
    emit q->sigWidgetResizable(false);
}

void LiteBarPrivate::restore()
{
    maximized = false;
    widget->setGeometry(normalGeometry);
    emit q->sigWidgetResizable(true);
}

void LiteBarPrivate::slotSysButtonClicked()
{
    if (!widget)
        return;
    QObject* action = sender();
    if (action == minimizeAction) {
        widget->showMinimized();
    } else if (action == maximizeAction) {
        if (maximized) {
            restore();
        } else {
            normalGeometry = widget->frameGeometry();
            maximize();
        }
    } else if (action == closeAction) {
        widget->close();
    }
}

// ---- LiteBar --------------------------------------------------------------------

LiteBar::LiteBar(QWidget* parent)
    : QObject(parent)
{
    Q_ASSERT_X(parent, "LiteBar::LiteBar", "parent");
    d = std::make_unique<LiteBarPrivate>(this, parent);
    parent->installEventFilter(this);
}

LiteBar::~LiteBar() = default;

QToolButton* LiteBar::iconButton() const
{
    return d->iconButton;
}

QLabel* LiteBar::titleLabel() const
{
    return d->titleLabel;
}

QToolBar* LiteBar::sysToolBar() const
{
    return d->sysToolBar;
}

void LiteBar::setResizable(bool resizable)
{
    d->resizable = resizable;
}

void LiteBar::setMaximizable(bool maximizable)
{
    d->maximizable = maximizable;
}

void LiteBar::updateWindowFlags()
{
    d->windowFlags = d->widget->windowFlags();
    d->takeWindowFlags();
}

void LiteBar::insertAction(QAction* action)
{
    d->sysToolBar->insertAction(d->minimizeAction, action);
}

void LiteBar::setMinimizeIcon(const QIcon& icon)
{
    d->minimizeAction->setIcon(icon);
}

void LiteBar::setMaximizeIcon(const QIcon& icon)
{
    d->maximizeAction->setIcon(icon);
}

void LiteBar::setCloseIcon(const QIcon& icon)
{
    d->closeAction->setIcon(icon);
}

bool LiteBar::eventFilter(QObject* object, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        d->mousePress(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        d->mouseRelease(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonDblClick:
        d->mouseDoubleClick(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        d->mouseMove(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::HoverMove:
        d->hoverMove(static_cast<QHoverEvent*>(event));
        return true;
    case QEvent::Resize:
        d->widgetResized();
        return true;
    case QEvent::WindowTitleChange:
        if (!object->isWidgetType())
            break;
        d->showTitle();
        return true;
    case QEvent::WindowIconChange:
        if (!object->isWidgetType())
            break;
        d->showIcon();
        return true;
    case QEvent::WindowStateChange:
        d->updateMaximizeButton();
        return true;
    default:
        break;
    }
    return QObject::eventFilter(object, event);
}

} // namespace QLite
