// A title bar for frameless windows: title, minimize, maximize and close on a
// coloured strip, dragging and double-click maximize, an optional rolling title and
// a kept geometry to restore. Its window operations act on its parent's parent, so
// the bar sits in a container inside the window.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QWidget>

#include <memory>

namespace VynSystem {

enum ButtonType {
    MinCloseButtons = 0,    // the maximize button is hidden
    MinMaxCloseButtons = 1, // all three; double-click and drag rules apply
    CloseButtonOnly = 2,
};

class VynTitleBarPrivate;

class VYNGUI_EXPORT VynTitleBar : public QWidget {
    Q_OBJECT
public:
    explicit VynTitleBar(QWidget* parent = nullptr);
    ~VynTitleBar() override;

    void setTitleContent(const QString& title, int pointSize);
    // Starts the rolling title; every call adds one more connection to the timer.
    void setTitleRoll();
    // Loads the image; the bar has no place to show it.
    void setTitleIcon(const QString& path, const QSize& size);
    void setTitleWidth(int width);
    void setWindowBorderWidth(int width);
    void setBackgroundColor(int red, int green, int blue, bool transparent = false);
    // Hides buttons for types 0 and 2; never shows a button again.
    void setButtonType(ButtonType type);
    void saveRestoreInfo(const QPoint& position, const QSize& size);
    void getRestoreInfo(QPoint& position, QSize& size) const;

signals:
    // Never emitted by the bar: for its owner to emit and connect.
    void signalButtonMinClicked();
    void signalButtonRestoreClicked();
    void signalButtonMaxClicked();
    void signalButtonCloseClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onButtonMinClicked();
    void onButtonMaxClicked();
    void onButtonCloseClicked();
    void onRollTitle();

private:
    void initControl();
    void loadStyleSheet(const QString& name);
    QWidget* controlledWindow() const;

    std::unique_ptr<VynTitleBarPrivate> d;
};

} // namespace VynSystem
