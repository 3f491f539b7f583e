// The title-bar dock. The bar drives the dock's own (hidden) float and close
// buttons, so that floating and closing stay the dock's standard behaviour.
#include "gui/TitleBarDockWidget.h"
#include "gui/src/chrome/TitleBarWidget.h"

#include <QAbstractButton>
#include <QAction>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>

namespace {
constexpr int kInitialCollapsedWidthPixels = 10;
constexpr int kBarExtraHeightPixels = 2;
constexpr int kBarLeftMarginPixels = 4;
} // namespace

int halfDesktopWidth(int availableWidth)
{
    return static_cast<int>(availableWidth * 0.5);
}

// ---- DockWidgetTitleButton ------------------------------------------------------

DockWidgetTitleButton::DockWidgetTitleButton(QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
}

QSize DockWidgetTitleButton::sizeHint() const
{
    ensurePolished();
    int size = 2 * style()->pixelMetric(QStyle::PM_DockWidgetTitleBarButtonMargin, nullptr, this);
    if (!icon().isNull()) {
        const int iconExtent = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        const QSize iconSize = icon().actualSize(QSize(iconExtent, iconExtent), QIcon::Normal, QIcon::Off);
        size += qMax(iconSize.width(), iconSize.height());
    }
    return QSize(size, size);
}

QSize DockWidgetTitleButton::minimumSizeHint() const
{
    return sizeHint();
}

// ---- TitleBarWidget -------------------------------------------------------------

namespace {
DockWidgetTitleButton* newTitleButton(QWidget* bar, const char* iconPath)
{
    auto* button = new DockWidgetTitleButton(bar);
    button->setIcon(QIcon(QLatin1String(iconPath)));
    return button;
}
} // namespace

TitleBarWidget::TitleBarWidget(TitleBarDockWidget* owner)
    : QWidget(owner)
    , dock(owner)
{
    label = new QLabel(this);
    restoreButton = newTitleButton(this, ":/images/app_window_restore.png");
    closeButton = newTitleButton(this, ":/images/close_2_pressed.png");
    maximizeButton = newTitleButton(this, ":/images/app_window_maximize.png");
    minimizeButton = newTitleButton(this, ":/images/app_window_minimize.png");

    const int barHeight = closeButton->sizeHint().height() + kBarExtraHeightPixels;
    collapsedSize = QSize(kInitialCollapsedWidthPixels, barHeight);
    const QScreen* screen = QGuiApplication::primaryScreen();
    hintSize = QSize(screen ? halfDesktopWidth(screen->availableGeometry().width()) : 0, barHeight);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(kBarLeftMarginPixels, 0, 0, 0);
    layout->addWidget(label);
    layout->addStretch();
    layout->addWidget(minimizeButton);
    layout->addWidget(maximizeButton);
    layout->addWidget(restoreButton);
    layout->addWidget(closeButton);

    connect(dock, &QDockWidget::topLevelChanged, this, [this] { updateButtons(); });
}

QSize TitleBarWidget::sizeHint() const
{
    ensurePolished();
    return hintSize;
}

QSize TitleBarWidget::minimumSizeHint() const
{
    ensurePolished();
    const QWidget* content = dock->widget();
    if (content && content->isHidden())
        return collapsedSize;
    QSize size = closeButton->sizeHint();
    for (const QToolButton* button : {static_cast<QToolButton*>(restoreButton),
                                      static_cast<QToolButton*>(maximizeButton),
                                      static_cast<QToolButton*>(minimizeButton)}) {
        if (!button->isHidden())
            size.rwidth() += button->sizeHint().width();
    }
    return size;
}

void TitleBarWidget::updateButtons()
{
    const QWidget* content = dock->widget();
    const bool collapsed = content && content->isHidden();
    restoreButton->setVisible(!dock->isFloating());
    minimizeButton->setVisible(!collapsed);
    maximizeButton->setVisible(collapsed);
    closeButton->setVisible(true);
}

void TitleBarWidget::resizeEvent(QResizeEvent* event)
{
    qDebug() << "TitleBarWidget::resizeEvent()";
    collapsedSize.setWidth(event->size().width());
    QWidget::resizeEvent(event);
}

// ---- TitleBarDockWidget ---------------------------------------------------------

class TitleBarDockWidgetPrivate {
public:
    QSize savedSize;
    QAction* customToggleViewAction = nullptr;
    TitleBarWidget* titleBar = nullptr;
};

TitleBarDockWidget::TitleBarDockWidget(QWidget* inner, QMainWindow* parent)
    : QDockWidget(parent)
    , d(std::make_unique<TitleBarDockWidgetPrivate>())
{
    setWidget(inner);
    if (!inner->parentWidget())
        inner->setParent(this);
    Q_ASSERT_X(inner->parentWidget() == this, "TitleBarDockWidget", "inner->parentWidget() == this");
    inner->installEventFilter(this);

    setObjectName(inner->objectName() + QStringLiteral("TitleBarDockWidget"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(inner->windowTitle());

    d->titleBar = new TitleBarWidget(this);
    d->titleBar->label->setText(windowTitle());
    connect(inner, &QWidget::windowTitleChanged, d->titleBar->label, &QLabel::setText);
    setTitleBarWidget(d->titleBar);
    setMaximumWidth(d->titleBar->hintSize.width());

    connect(toggleViewAction(), &QAction::triggered, this, [this, parent] {
        if (!isVisible())
            return;
        raise();
        if (!QMetaObject::invokeMethod(parent, "updatePanels", Qt::AutoConnection))
            qDebug().noquote() << QStringLiteral("No such method for object: %1::updatePanels")
                                      .arg(QLatin1String(parent->metaObject()->className()));
    });

    auto* floatButton = findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_floatbutton"));
    auto* closeButton = findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
    if (floatButton)
        connect(d->titleBar->restoreButton, &QToolButton::clicked, floatButton, [floatButton] {
            emit floatButton->clicked();
        });
    if (closeButton)
        connect(d->titleBar->closeButton, &QToolButton::clicked, closeButton, [closeButton] {
            emit closeButton->clicked();
        });

    connect(d->titleBar->minimizeButton, &QToolButton::clicked, this, [this] {
        d->savedSize = size();
        widget()->hide();
    });
    connect(d->titleBar->maximizeButton, &QToolButton::clicked, this, [this] {
        widget()->showNormal();
        resize(d->savedSize);
    });
    d->titleBar->updateButtons();
}

TitleBarDockWidget::~TitleBarDockWidget() = default;

QMainWindow* TitleBarDockWidget::parentWidget() const
{
    return qobject_cast<QMainWindow*>(QDockWidget::parentWidget());
}

QAction* TitleBarDockWidget::customToggleViewAction() const
{
    return d->customToggleViewAction;
}

void TitleBarDockWidget::setCustomToggleViewAction(QAction* action)
{
    if (action == d->customToggleViewAction)
        return;
    if (d->customToggleViewAction)
        disconnect(d->customToggleViewAction, &QAction::triggered, toggleViewAction(), &QAction::triggered);
    d->customToggleViewAction = action;
    if (!action)
        return;
    action->setCheckable(true);
    connect(action, &QAction::triggered, toggleViewAction(), &QAction::triggered);
}

bool TitleBarDockWidget::eventFilter(QObject* object, QEvent* event)
{
    if (object == widget() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        d->titleBar->updateButtons();
    return QDockWidget::eventFilter(object, event);
}
