// The light tab bar: one checkable tool button per tab, exactly one checked while a
// tab is current. Buttons are made without parent and become the bar's children
// when placed in one of its layouts.
#include "gui/src/qlite/LiteTabBar.h"
#include "gui/src/qlite/LiteTabBarPrivate.h"

#include <QAction>
#include <QBoxLayout>
#include <QIcon>
#include <QResizeEvent>
#include <QToolButton>

namespace QLite {

namespace {
constexpr int kMainLayoutSpacing = 1;

QBoxLayout* newButtonLayout(int spacing)
{
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

void setIconSizeBelow(QWidget* widget, const QSize& size)
{
    for (QToolButton* button : widget->findChildren<QToolButton*>())
        button->setIconSize(size);
}
} // namespace

// ---- LiteTabBarPrivate ----------------------------------------------------------

LiteTabBarPrivate::LiteTabBarPrivate(LiteTabBar* bar)
    : q(bar)
{
    headLayout = newButtonLayout(spacing);
    tabLayout = newButtonLayout(spacing);
    afterTabsLayout = newButtonLayout(spacing);
    tailLayout = newButtonLayout(spacing);
    mainLayout = new QBoxLayout(QBoxLayout::LeftToRight);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(kMainLayoutSpacing);
    mainLayout->addLayout(headLayout);
    mainLayout->addLayout(tabLayout);
    mainLayout->addLayout(afterTabsLayout);
    mainLayout->addStretch();
    mainLayout->addLayout(tailLayout);
}

QBoxLayout* LiteTabBarPrivate::layoutOfPosition(int position) const
{
    switch (position) {
    case BeforeTabs:
        return headLayout;
    case AfterTabs:
        return afterTabsLayout;
    case AtFarEnd:
        return tailLayout;
    default:
        return nullptr;
    }
}

void LiteTabBarPrivate::moveOffTab(int index)
{
    if (index == currentIndex)
        q->setCurrentIndex((index + 1) % tabs.size());
}

void LiteTabBarPrivate::switchTab(bool checked)
{
    auto* button = qobject_cast<QToolButton*>(sender());
    const int index = tabs.indexOf(button);
    if (index < 0)
        return;
    // A click on the checked tab toggles it off; a tab is left only for another.
    if (!checked)
        button->setChecked(true);
    else
        q->setCurrentIndex(index);
}

void LiteTabBarPrivate::pressTab()
{
    const int index = tabs.indexOf(qobject_cast<QToolButton*>(sender()));
    if (index >= 0)
        q->setCurrentIndex(index);
}

// ---- LiteTabBar -----------------------------------------------------------------

LiteTabBar::LiteTabBar(QWidget* parent)
    : LiteWidget(parent)
    , d(std::make_unique<LiteTabBarPrivate>(this))
{
    setLayout(d->mainLayout);
}

LiteTabBar::~LiteTabBar()
{
    // Buttons of actions placed in no layout have no parent to delete them.
    for (QToolButton* button : qAsConst(d->actionButtons)) {
        if (!button->parent())
            delete button;
    }
}

int LiteTabBar::addTab(const QString& text)
{
    return insertTab(-1, QIcon(), text);
}

int LiteTabBar::addTab(const QIcon& icon, const QString& text)
{
    return insertTab(-1, icon, text);
}

int LiteTabBar::insertTab(int index, const QString& text)
{
    return insertTab(index, QIcon(), text);
}

int LiteTabBar::insertTab(int index, const QIcon& icon, const QString& text)
{
    auto* button = new QToolButton;
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    button->setObjectName(QStringLiteral("tab"));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setText(text);
    button->setToolTip(text);
    button->setIcon(icon);
    button->setIconSize(d->iconSize);
    button->setCheckable(true);
    connect(button, &QToolButton::clicked, d.get(), &LiteTabBarPrivate::switchTab);
    connect(button, &QToolButton::pressed, d.get(), &LiteTabBarPrivate::pressTab);

    if (!d->isTab(index)) {
        index = d->tabs.size();
        d->tabs.append(button);
        d->tabLayout->addWidget(button);
    } else {
        d->tabs.insert(index, button);
        d->tabLayout->insertWidget(index, button);
    }

    if (d->tabs.size() == 1)
        setCurrentIndex(index);
    else if (d->currentIndex >= index)
        ++d->currentIndex; // the same tab stays current, one place further
    d->buttonsHeight += button->sizeHint().height();
    return index;
}

void LiteTabBar::removeTab(int index)
{
    if (!d->isTab(index))
        return;
    QToolButton* button = d->tabs.takeAt(index);
    d->tabLayout->removeWidget(button);
    d->buttonsHeight -= button->sizeHint().height();
    delete button;

    if (d->tabs.isEmpty()) {
        d->currentIndex = -1;
    } else if (index < d->currentIndex) {
        --d->currentIndex;
    } else if (index == d->currentIndex) {
        d->currentIndex = -1;
        setCurrentIndex(qMin(index, d->tabs.size() - 1));
    }
}

int LiteTabBar::count() const
{
    return d->tabs.size();
}

int LiteTabBar::currentIndex() const
{
    return d->isTab(d->currentIndex) ? d->currentIndex : -1;
}

QToolButton* LiteTabBar::tabButton(int index) const
{
    return d->isTab(index) ? d->tabs.at(index) : nullptr;
}

void LiteTabBar::setCurrentIndex(int index)
{
    if (index == d->currentIndex || !d->isTab(index))
        return;
    if (d->isTab(d->currentIndex))
        d->tabs.at(d->currentIndex)->setChecked(false);
    d->currentIndex = index;
    d->tabs.at(index)->setChecked(true);
    emit currentChanged(index);
}

void LiteTabBar::setTabEnabled(int index, bool enabled)
{
    if (!d->isTab(index))
        return;
    d->tabs.at(index)->setEnabled(enabled);
    if (enabled) {
        if (currentIndex() < 0)
            setCurrentIndex(index);
    } else {
        d->moveOffTab(index);
    }
}

void LiteTabBar::setTabVisible(int index, bool visible)
{
    if (!d->isTab(index))
        return;
    d->tabs.at(index)->setVisible(visible);
    if (visible) {
        if (currentIndex() < 0)
            setCurrentIndex(index);
    } else {
        d->moveOffTab(index);
    }
}

void LiteTabBar::addAction(QAction* action, int position)
{
    auto* button = new QToolButton;
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    button->setObjectName(QStringLiteral("button"));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setText(action->text());
    button->setToolTip(action->toolTip());
    button->setIconSize(d->iconSize);
    button->setDefaultAction(action);
    d->actionButtons.append(button);
    d->actionButtonMap.insert(action, button);
    if (QBoxLayout* layout = d->layoutOfPosition(position))
        layout->addWidget(button);
    d->buttonsHeight += button->sizeHint().height();
}

void LiteTabBar::setActionToolButtonStyle(QAction* action, Qt::ToolButtonStyle style)
{
    if (QToolButton* button = d->actionButtonMap.value(action))
        button->setToolButtonStyle(style);
}

void LiteTabBar::setIconSize(const QSize& size)
{
    setIconSizeBelow(this, size);
    d->iconSize = size;
}

void LiteTabBar::setSpacing(int spacing)
{
    if (spacing == d->spacing)
        return;
    d->spacing = spacing;
    for (QBoxLayout* layout : {d->headLayout, d->tabLayout, d->afterTabsLayout, d->tailLayout})
        layout->setSpacing(spacing);
}

void LiteTabBar::setVertical(bool vertical)
{
    const QBoxLayout::Direction direction = vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    for (QBoxLayout* layout : {d->headLayout, d->tabLayout, d->afterTabsLayout, d->tailLayout, d->mainLayout})
        layout->setDirection(direction);
}

void LiteTabBar::resizeEvent(QResizeEvent* event)
{
    // Too low for icons and texts of every button: texts alone.
    if (event->size().height() > d->iconSize.height() + d->buttonsHeight)
        setIconSizeBelow(this, d->iconSize);
    else
        setIconSizeBelow(this, QSize(0, 0));
    LiteWidget::resizeEvent(event);
}

} // namespace QLite
