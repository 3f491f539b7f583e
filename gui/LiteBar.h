// The title-bar object of the frameless window and dialog: it watches its top-level
// widget and gives it what the system frame would (moving, edge resizing, maximize
// to the available area of the screen under it, restore by drag or double-click).
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QObject>

#include <memory>

class QAction;
class QIcon;
class QLabel;
class QToolBar;
class QToolButton;
class QWidget;

namespace QLite {

class LiteBarPrivate;

class VYNGUI_EXPORT LiteBar : public QObject {
    Q_OBJECT
public:
    // parent is required: the bar serves it and is destroyed with it.
    explicit LiteBar(QWidget* parent);
    ~LiteBar() override;

    QToolButton* iconButton() const;
    QLabel* titleLabel() const;
    QToolBar* sysToolBar() const;

    void setResizable(bool resizable);
    void setMaximizable(bool maximizable);
    // Takes the widget's present flags: they decide which system buttons show.
    void updateWindowFlags();
    // Places action before the system buttons.
    void insertAction(QAction* action);
    void setMinimizeIcon(const QIcon& icon);
    void setMaximizeIcon(const QIcon& icon);
    void setCloseIcon(const QIcon& icon);

signals:
    // false when the bar maximizes the window, true when it restores it.
    void sigWidgetResizable(bool resizable);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    friend class LiteBarPrivate;
    std::unique_ptr<LiteBarPrivate> d;
};

} // namespace QLite
