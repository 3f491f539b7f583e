// A frameless dialog dragged by its whole surface.
#pragma once

#include <QDialog>

namespace QLite {

class LiteBoard : public QDialog {
    Q_OBJECT
public:
    explicit LiteBoard(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Drag {
        QPoint offset;
        bool active = false;
    };
    Drag m_drag;
};

} // namespace QLite
