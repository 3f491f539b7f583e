// The title bar of TitleBarDockWidget and its small buttons.
#pragma once

#include <QSize>
#include <QToolButton>
#include <QWidget>

class QLabel;
class TitleBarDockWidget;

// Half the default screen's available width: the widest a panel dock may get.
int halfDesktopWidth(int availableWidth);

class DockWidgetTitleButton : public QToolButton {
public:
    explicit DockWidgetTitleButton(QWidget* parent);
    // Square: the style's title-bar button margins around the small icon.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

class TitleBarWidget : public QWidget {
public:
    explicit TitleBarWidget(TitleBarDockWidget* dock);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Shows the buttons that fit the dock's floating and collapsed state.
    void updateButtons();

    QLabel* label;
    QSize collapsedSize;
    QSize hintSize;
    DockWidgetTitleButton* restoreButton;
    DockWidgetTitleButton* closeButton;
    DockWidgetTitleButton* maximizeButton;
    DockWidgetTitleButton* minimizeButton;
    TitleBarDockWidget* dock;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
