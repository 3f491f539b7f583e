// Style-sheet painting for the light widgets.
#include "gui/src/qlite/LiteWidget.h"

#include <QPainter>
#include <QStyleOption>

namespace QLite {

LiteWidget::LiteWidget(QWidget* parent)
    : QWidget(parent)
{
}

void LiteWidget::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace QLite
