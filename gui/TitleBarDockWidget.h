// A dock for a main window's side panels with its own title bar: the panel's title
// and buttons to collapse the panel to the bar, expand it, float or re-dock it and
// close it. Shown through its toggle action, it asks its main window to update its
// panels.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QDockWidget>

#include <memory>

class QMainWindow;
class TitleBarDockWidgetPrivate;

class VYNGUI_EXPORT TitleBarDockWidget : public QDockWidget {
    Q_OBJECT
public:
    // inner (the panel's content) and parent are required.
    TitleBarDockWidget(QWidget* inner, QMainWindow* parent);
    ~TitleBarDockWidget() override;

    QMainWindow* parentWidget() const;
    QAction* customToggleViewAction() const;
    // The action shows and hides the dock as its own toggle action does; it
    // replaces an earlier custom action.
    void setCustomToggleViewAction(QAction* action);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    std::unique_ptr<TitleBarDockWidgetPrivate> d;
};
