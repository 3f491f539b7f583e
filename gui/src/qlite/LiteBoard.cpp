// The board's drag: the pointer keeps its place on the board while the left button
// is held; a release at the very top of the screen drops the board lower down.
#include "gui/src/qlite/LiteBoard.h"

#include <QMouseEvent>

namespace QLite {

namespace {
constexpr int kTopReleaseY = 100;
}

LiteBoard::LiteBoard(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint);
}

void LiteBoard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_drag.active = true;
    m_drag.offset = event->globalPos() - pos();
}

void LiteBoard::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag.active)
        move(event->globalPos() - m_drag.offset);
}

void LiteBoard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->globalPos().y() == 0)
        move(frameGeometry().x(), kTopReleaseY);
    m_drag.active = false;
}

} // namespace QLite
