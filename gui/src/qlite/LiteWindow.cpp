// The frameless main window: its title bar is the main window's menu widget and
// holds the bar's pieces around the menu bar.
#include "gui/LiteWindow.h"
#include "gui/LiteBar.h"
#include "gui/src/qlite/LiteBarPrivate.h"
#include "gui/src/qlite/LiteWindowPrivate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace QLite {

namespace {
constexpr int kTitleBarSideMargin = 2;
constexpr int kTitleBarSpacing = 1;
} // namespace

void LiteWindowPrivate::slotResizable(bool resizable)
{
    if (statusBar)
        statusBar->setSizeGripEnabled(resizable);
}

LiteWindow::LiteWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent)
    , d(std::make_unique<LiteWindowPrivate>())
{
    // Before the bar exists, so that it shows all three system buttons.
    QWidget::setWindowFlags(flags | Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
                            | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    d->liteBar = new LiteBar(this);
    connect(d->liteBar, &LiteBar::sigWidgetResizable, d.get(), &LiteWindowPrivate::slotResizable);

    auto* titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("titlebar"));
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(kTitleBarSideMargin, 0, kTitleBarSideMargin, 0);
    titleLayout->setSpacing(kTitleBarSpacing);
    d->menuLayout = new QHBoxLayout;
    d->menuLayout->setSpacing(0);
    d->menuLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addWidget(d->liteBar->iconButton(), 0, Qt::AlignCenter);
    titleLayout->addLayout(d->menuLayout);
    titleLayout->addWidget(d->liteBar->titleLabel(), 0, Qt::AlignCenter);
    titleLayout->addStretch();
    titleLayout->addWidget(d->liteBar->sysToolBar(), 0, Qt::AlignTop);
    setMenuWidget(titleBar);

    setMouseTracking(true);
    const QRect normal = LiteBarPrivate::defaultNormalGeometry();
    if (!normal.isEmpty())
        resize(normal.size());
    raise();
    activateWindow();
}

LiteWindow::~LiteWindow() = default;

LiteBar* LiteWindow::liteBar() const
{
    return d->liteBar;
}

QMenuBar* LiteWindow::menuBar() const
{
    if (!d->menuBar) {
        d->menuBar = new QMenuBar;
        d->menuLayout->addWidget(d->menuBar, 0, Qt::AlignCenter);
        d->menuLayout->addStretch();
    }
    return d->menuBar;
}

void LiteWindow::setMenuBar(QMenuBar* menuBar)
{
    if (!menuBar || menuBar == d->menuBar)
        return;
    if (d->menuBar) {
        d->menuLayout->removeWidget(d->menuBar);
        delete d->menuBar;
        d->menuBar = menuBar;
        d->menuLayout->insertWidget(0, menuBar, 0, Qt::AlignCenter);
        return;
    }
    d->menuBar = menuBar;
    d->menuLayout->addWidget(menuBar, 0, Qt::AlignCenter);
    d->menuLayout->addStretch();
}

QStatusBar* LiteWindow::statusBar() const
{
    d->statusBar = QMainWindow::statusBar();
    return d->statusBar;
}

void LiteWindow::setStatusBar(QStatusBar* statusBar)
{
    d->statusBar = statusBar;
    QMainWindow::setStatusBar(statusBar);
}

void LiteWindow::setFixedSize(const QSize& size)
{
    d->liteBar->setResizable(false);
    QWidget::setFixedSize(size);
}

void LiteWindow::setFixedSize(int width, int height)
{
    setFixedSize(QSize(width, height));
}

void LiteWindow::setFixedWidth(int width)
{
    setFixedSize(QSize(width, height()));
}

void LiteWindow::setFixedHeight(int height)
{
    setFixedSize(QSize(width(), height));
}

void LiteWindow::setWindowFlags(Qt::WindowFlags flags)
{
    QWidget::setWindowFlags(flags);
    d->liteBar->updateWindowFlags();
}

} // namespace QLite
