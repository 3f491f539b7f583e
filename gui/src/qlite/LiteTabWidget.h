// A tab widget made of the light tab bar and a stacked widget, with the bar above,
// below, left or right of the pages.
#pragma once

#include "gui/src/qlite/LiteWidget.h"

#include <memory>

class QIcon;

namespace QLite {

class LiteTabBar;
class LiteTabWidgetPrivate;

class LiteTabWidget : public LiteWidget {
    Q_OBJECT
    Q_PROPERTY(TabPosition tabPosition READ tabPosition WRITE setTabPosition)
public:
    enum TabPosition { North = 0, South = 1, West = 2, East = 3 };
    Q_ENUM(TabPosition)

    explicit LiteTabWidget(QWidget* parent = nullptr);
    ~LiteTabWidget() override;

    // A null widget is refused with -1; otherwise the page's index.
    int addTab(QWidget* widget, const QIcon& icon, const QString& text);
    int addTab(QWidget* widget, const QString& text);
    int insertTab(int index, QWidget* widget, const QIcon& icon, const QString& text);
    int insertTab(int index, QWidget* widget, const QString& text);
    // Takes the page out without deleting it.
    void removeTab(int index);
    int count() const;
    int currentIndex() const;
    QWidget* currentWidget() const;
    int indexOf(QWidget* widget) const;
    QWidget* widget(int index) const;
    LiteTabBar* tabBar() const;

    TabPosition tabPosition() const;
    void setTabPosition(TabPosition position);
    void setToolButtonStyle(Qt::ToolButtonStyle style);
    void setTabEnabled(QWidget* widget, bool enabled);
    void setTabVisible(QWidget* widget, bool visible);
    void setSpacing(int spacing);

private:
    std::unique_ptr<LiteTabWidgetPrivate> d;
};

} // namespace QLite
