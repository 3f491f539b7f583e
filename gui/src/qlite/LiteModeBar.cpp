// The mode bar: tabs and stack pages kept at the same indexes.
#include "gui/src/qlite/LiteModeBar.h"

#include <QIcon>
#include <QStackedWidget>

namespace QLite {

class LiteModeBarPrivate : public QObject {
public:
    LiteModeBar* q = nullptr;
    QStackedWidget* modeStack = nullptr;
};

LiteModeBar::LiteModeBar(QStackedWidget* modeStack, QWidget* parent)
    : LiteTabBar(parent)
    , d(std::make_unique<LiteModeBarPrivate>())
{
    Q_ASSERT_X(modeStack, "LiteModeBar::LiteModeBar", "modeStack");
    d->q = this;
    d->modeStack = modeStack;
    connect(this, &LiteTabBar::currentChanged, modeStack, &QStackedWidget::setCurrentIndex);
    setObjectName(QStringLiteral("qlite_modebar"));
}

LiteModeBar::~LiteModeBar() = default;

int LiteModeBar::addMode(QWidget* widget, const QIcon& icon, const QString& text)
{
    if (!widget)
        return -1;
    const int index = d->modeStack->addWidget(widget);
    insertTab(index, icon, text);
    return index;
}

int LiteModeBar::addMode(QWidget* widget, const QString& text)
{
    return addMode(widget, QIcon(), text);
}

int LiteModeBar::insertMode(int index, QWidget* widget, const QIcon& icon, const QString& text)
{
    if (!widget)
        return -1;
    const int stackIndex = d->modeStack->insertWidget(index, widget);
    insertTab(stackIndex, icon, text);
    return stackIndex;
}

int LiteModeBar::insertMode(int index, QWidget* widget, const QString& text)
{
    return insertMode(index, widget, QIcon(), text);
}

void LiteModeBar::removeMode(int index)
{
    QWidget* widget = d->modeStack->widget(index);
    if (!widget)
        return;
    d->modeStack->removeWidget(widget);
    removeTab(index);
}

QWidget* LiteModeBar::modeWidget(int index) const
{
    return d->modeStack->widget(index);
}

QWidget* LiteModeBar::currentModeWidget() const
{
    return d->modeStack->currentWidget();
}

int LiteModeBar::indexOfMode(QWidget* widget) const
{
    return d->modeStack->indexOf(widget);
}

void LiteModeBar::setModeEnabled(QWidget* widget, bool enabled)
{
    const int index = d->modeStack->indexOf(widget);
    if (index >= 0)
        setTabEnabled(index, enabled);
}

void LiteModeBar::setModeVisible(QWidget* widget, bool visible)
{
    const int index = d->modeStack->indexOf(widget);
    if (index >= 0)
        setTabVisible(index, visible);
}

} // namespace QLite
