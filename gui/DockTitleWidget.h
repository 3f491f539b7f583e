// A compact title bar for a dock panel: the panel's title and buttons to collapse
// it to the bar, expand it again, float it and close it. The collapsed state is
// kept per panel in the user settings.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QWidget>

#include <memory>

namespace VynSystem {

class DockTitleWidgetPrivate;

class VYNGUI_EXPORT DockTitleWidget : public QWidget {
    Q_OBJECT
public:
    // content is the panel's content widget; dock becomes the parent.
    DockTitleWidget(QWidget* content, QWidget* dock);
    ~DockTitleWidget() override;

    // Writes "dock_state/<content's object name>/is_min".
    void saveState() const;
    // Starts collapsed when the panel was collapsed at the last save.
    void restoreState();

private slots:
    void on_buttonMin_clicked();
    void on_buttonMax_clicked();
    void on_buttonFloat_clicked();

public slots:
    // Takes the dock's floating state (QDockWidget::topLevelChanged).
    void onTopLevelChanged(bool floating);

private:
    std::unique_ptr<DockTitleWidgetPrivate> d;
};

} // namespace VynSystem
