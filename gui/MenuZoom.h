// The zoom commands of a document view in a menu: global view, on selection, zoom
// in and out, and fixed zoom levels, all reported through one signal.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QList>
#include <QObject>
#include <QPair>

class QAction;
class QMenu;

namespace VynSystem {

class VYNGUI_EXPORT MenuZoom : public QObject {
    Q_OBJECT
public:
    enum ZoomType { ZoomGlobal = 0, ZoomSelection = 1, ZoomIn = 2, ZoomOut = 3, ZoomLevel = 4 };

    // A zoom object without actions, destroyed with menu; appendTo makes the useful ones.
    explicit MenuZoom(QMenu* menu);
    ~MenuZoom() override;

    // Builds a new zoom object for menu and adds its actions to it.
    static MenuZoom* appendTo(QMenu* menu, bool withSelection);
    void retranslateUi();

signals:
    // value is the zoom factor for ZoomLevel (0.33 for 33 %), 0 for the other kinds.
    void zoomSelected(MenuZoom::ZoomType z, double value);

private slots:
    void itemSelected(int id);

private:
    QAction* m_globalAction = nullptr;
    QAction* m_selectionAction = nullptr; // null when built without it
    QAction* m_zoomInAction = nullptr;
    QAction* m_zoomOutAction = nullptr;
    QList<QPair<int, QAction*>> m_levelActions; // (percent, action) in menu order
};

} // namespace VynSystem
