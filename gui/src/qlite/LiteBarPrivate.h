// State and event handling behind QLite::LiteBar. The bar keeps its own maximized
// state: a natively maximized window is taken over at its next resize, so that it
// fills the available area (not the full screen) of the screen it is on.
#pragma once

#include "gui/src/qlite/LiteGeometry.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <optional>

class QAction;
class QHoverEvent;
class QLabel;
class QMouseEvent;
class QToolBar;
class QToolButton;
class QWidget;

namespace QLite {

class LiteBar;

class LiteBarPrivate : public QObject {
    Q_OBJECT
public:
    LiteBarPrivate(LiteBar* bar, QWidget* watched);

    // The rectangle a frameless window opens with and restores to by default.
    static QRect defaultNormalGeometry();

    void mousePress(QMouseEvent* event);
    void mouseMove(QMouseEvent* event);
    void mouseRelease(QMouseEvent* event);
    void mouseDoubleClick(QMouseEvent* event);
    void hoverMove(QHoverEvent* event);
    void widgetResized();
    void updateMaximizeButton();
    void showTitle();
    void showIcon();
    void takeWindowFlags();

    LiteBar* q;
    QToolButton* iconButton;
    QLabel* titleLabel;
    QToolBar* sysToolBar;
    QAction* closeAction;
    QAction* maximizeAction;
    QAction* minimizeAction;
    QPointer<QWidget> widget;
    EdgeHit pressEdges;
    EdgeHit hoverEdges;
    bool resizing = false;
    bool cursorChanged = false;
    Qt::WindowFlags windowFlags;
    bool resizable = true;
    bool maximizable = true;
    bool maximized = false;
    int screenIndex = 0;
    QRect normalGeometry;
    QPoint dragOffset;
    QPoint restoreTopLeft;
    bool leftPressed = false;
    bool doubleClicked = false;

private slots:
    void slotSysButtonClicked();

private:
    void updateCursor(const QPoint& globalPos);
    void resizeTo(const QPoint& globalPos);
    // Sets restoreTopLeft and dragOffset for a drag that restores the window.
    void prepareRestoreUnder(const QPoint& globalPos);
    void maximize();
    void restore();
};

} // namespace QLite
