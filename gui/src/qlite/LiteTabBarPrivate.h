// State behind QLite::LiteTabBar: the buttons, the current tab and the layouts.
#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QSize>

class QAction;
class QBoxLayout;
class QToolButton;

namespace QLite {

class LiteTabBar;

class LiteTabBarPrivate : public QObject {
    Q_OBJECT
public:
    explicit LiteTabBarPrivate(LiteTabBar* bar);

    bool isTab(int index) const { return index >= 0 && index < tabs.size(); }
    QBoxLayout* layoutOfPosition(int position) const;
    // After the current tab was disabled or hidden: the next one, wrapping round.
    void moveOffTab(int index);

    QList<QToolButton*> tabs;
    QList<QToolButton*> actionButtons;
    QMap<QAction*, QToolButton*> actionButtonMap;
    int currentIndex = -1;
    int spacing = 2;
    int buttonsHeight = 0;
    QSize iconSize{22, 22};
    QBoxLayout* headLayout;
    QBoxLayout* afterTabsLayout;
    QBoxLayout* tailLayout;
    QBoxLayout* tabLayout;
    QBoxLayout* mainLayout;
    LiteTabBar* q;

private:
    // The bar connects its buttons to the slots below.
    friend class LiteTabBar;

private slots:
    void switchTab(bool checked);
    void pressTab();
};

} // namespace QLite
