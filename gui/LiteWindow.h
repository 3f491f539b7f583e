// A frameless main window that draws its own title bar (icon, menu bar, title and
// system buttons) through a LiteBar.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QMainWindow>

#include <memory>

class QMenuBar;
class QStatusBar;

namespace QLite {

class LiteBar;
class LiteWindowPrivate;

class VYNGUI_EXPORT LiteWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit LiteWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~LiteWindow() override;

    LiteBar* liteBar() const;

    // The menu bar lives in the title bar, made on first use.
    QMenuBar* menuBar() const;
    void setMenuBar(QMenuBar* menuBar);
    QStatusBar* statusBar() const;
    void setStatusBar(QStatusBar* statusBar);

    // A fixed size turns edge resizing off for good.
    void setFixedSize(const QSize& size);
    void setFixedSize(int width, int height);
    void setFixedWidth(int width);
    void setFixedHeight(int height);
    void setWindowFlags(Qt::WindowFlags flags);

private:
    std::unique_ptr<LiteWindowPrivate> d;
};

} // namespace QLite
