// A tab bar of checkable tool buttons, horizontal or vertical, that can also carry
// buttons for actions before the tabs, right after them or at the far end.
#pragma once

#include "gui/src/qlite/LiteWidget.h"

#include <memory>

class QAction;
class QIcon;
class QToolButton;

namespace QLite {

class LiteTabBarPrivate;

// Where an action's button goes; any other value places it in no layout.
enum ActionPosition { BeforeTabs = 0, AfterTabs = 1, AtFarEnd = 2 };

class LiteTabBar : public LiteWidget {
    Q_OBJECT
public:
    explicit LiteTabBar(QWidget* parent = nullptr);
    ~LiteTabBar() override;

    int addTab(const QString& text);
    int addTab(const QIcon& icon, const QString& text);
    // An index outside the tabs appends; returns the index the tab got.
    int insertTab(int index, const QString& text);
    int insertTab(int index, const QIcon& icon, const QString& text);
    void removeTab(int index);
    int count() const;
    int currentIndex() const;
    QToolButton* tabButton(int index) const;

    void setTabEnabled(int index, bool enabled);
    void setTabVisible(int index, bool visible);
    void addAction(QAction* action, int position);
    void setActionToolButtonStyle(QAction* action, Qt::ToolButtonStyle style);
    void setIconSize(const QSize& size);
    void setSpacing(int spacing);
    void setVertical(bool vertical);

public slots:
    // An index that names no tab changes nothing.
    void setCurrentIndex(int index);

signals:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class LiteTabBarPrivate;
    std::unique_ptr<LiteTabBarPrivate> d;
};

} // namespace QLite
