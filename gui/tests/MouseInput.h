// Mouse input for widget tests. QTest gives presses, releases and double-clicks;
// moves with a button held go through here, since QTest only sets the cursor.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace VynGuiTest {

inline void moveMouse(QWidget* widget, const QPoint& localPos, Qt::MouseButtons held = Qt::LeftButton)
{
    QMouseEvent move(QEvent::MouseMove, localPos, widget->mapToGlobal(localPos), Qt::NoButton, held,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace VynGuiTest
