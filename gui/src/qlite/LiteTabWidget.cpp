// The light tab widget: the bar comes first in a box layout whose direction puts
// it on the chosen side of the pages.
#include "gui/src/qlite/LiteTabWidget.h"
#include "gui/src/qlite/LiteTabBar.h"

#include <QBoxLayout>
#include <QIcon>
#include <QStackedWidget>
#include <QToolButton>

namespace QLite {

namespace {
constexpr int kBarToPagesSpacing = 1;
}

class LiteTabWidgetPrivate : public QObject {
public:
    LiteTabBar* tabBar = nullptr;
    QStackedWidget* stack = nullptr;
    QBoxLayout* layout = nullptr;
    LiteTabWidget* q = nullptr;
    int tabPosition = LiteTabWidget::North;
};

LiteTabWidget::LiteTabWidget(QWidget* parent)
    : LiteWidget(parent)
    , d(std::make_unique<LiteTabWidgetPrivate>())
{
    d->q = this;
    d->tabBar = new LiteTabBar(this);
    d->tabBar->setObjectName(QStringLiteral("qlite_tabwidget_tabbar"));
    d->stack = new QStackedWidget(this);
    d->stack->setObjectName(QStringLiteral("qlite_tabwidget_stackedwidget"));
    d->stack->setLineWidth(0);
    d->layout = new QBoxLayout(QBoxLayout::TopToBottom);
    d->layout->setContentsMargins(0, 0, 0, 0);
    d->layout->setSpacing(kBarToPagesSpacing);
    d->layout->addWidget(d->tabBar);
    d->layout->addWidget(d->stack);
    setLayout(d->layout);
    setObjectName(QStringLiteral("qlite_tabwidget"));
    connect(d->tabBar, &LiteTabBar::currentChanged, d->stack, &QStackedWidget::setCurrentIndex);
}

LiteTabWidget::~LiteTabWidget() = default;

int LiteTabWidget::addTab(QWidget* widget, const QIcon& icon, const QString& text)
{
    if (!widget)
        return -1;
    const int index = d->stack->addWidget(widget);
    d->tabBar->insertTab(index, icon, text);
    return index;
}

int LiteTabWidget::addTab(QWidget* widget, const QString& text)
{
    return addTab(widget, QIcon(), text);
}

int LiteTabWidget::insertTab(int index, QWidget* widget, const QIcon& icon, const QString& text)
{
    if (!widget)
        return -1;
    const int stackIndex = d->stack->insertWidget(index, widget);
    d->tabBar->insertTab(stackIndex, icon, text);
    return stackIndex;
}

int LiteTabWidget::insertTab(int index, QWidget* widget, const QString& text)
{
    return insertTab(index, widget, QIcon(), text);
}

void LiteTabWidget::removeTab(int index)
{
    QWidget* page = d->stack->widget(index);
    if (!page)
        return;
    d->stack->removeWidget(page);
    d->tabBar->removeTab(index);
}

int LiteTabWidget::count() const
{
    return d->tabBar->count();
}

int LiteTabWidget::currentIndex() const
{
    return d->stack->currentIndex();
}

QWidget* LiteTabWidget::currentWidget() const
{
    return d->stack->currentWidget();
}

int LiteTabWidget::indexOf(QWidget* widget) const
{
    return d->stack->indexOf(widget);
}

QWidget* LiteTabWidget::widget(int index) const
{
    return d->stack->widget(index);
}

LiteTabBar* LiteTabWidget::tabBar() const
{
    return d->tabBar;
}

LiteTabWidget::TabPosition LiteTabWidget::tabPosition() const
{
    return static_cast<TabPosition>(d->tabPosition);
}

void LiteTabWidget::setTabPosition(TabPosition position)
{
    if (position == d->tabPosition)
        return;
    d->tabPosition = position;
    switch (position) {
    case North:
        d->layout->setDirection(QBoxLayout::TopToBottom);
        d->tabBar->setVertical(false);
        break;
    case South:
        d->layout->setDirection(QBoxLayout::BottomToTop);
        d->tabBar->setVertical(false);
        break;
    case West:
        d->layout->setDirection(QBoxLayout::LeftToRight);
        d->tabBar->setVertical(true);
        break;
    case East:
        d->layout->setDirection(QBoxLayout::RightToLeft);
        d->tabBar->setVertical(true);
        break;
    }
}

void LiteTabWidget::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    for (QToolButton* button : d->tabBar->findChildren<QToolButton*>())
        button->setToolButtonStyle(style);
}

void LiteTabWidget::setTabEnabled(QWidget* widget, bool enabled)
{
    const int index = d->stack->indexOf(widget);
    if (index >= 0)
        d->tabBar->setTabEnabled(index, enabled);
}

void LiteTabWidget::setTabVisible(QWidget* widget, bool visible)
{
    const int index = d->stack->indexOf(widget);
    if (index >= 0)
        d->tabBar->setTabVisible(index, visible);
}

void LiteTabWidget::setSpacing(int spacing)
{
    d->tabBar->setSpacing(spacing);
}

} // namespace QLite
