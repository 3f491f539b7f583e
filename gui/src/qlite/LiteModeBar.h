// A light tab bar bound to a stacked widget of modes: each mode's tab has the
// mode's index in the stack, and choosing a tab shows its mode.
#pragma once

#include "gui/src/qlite/LiteTabBar.h"

#include <memory>

class QStackedWidget;

namespace QLite {

class LiteModeBarPrivate;

class LiteModeBar : public LiteTabBar {
    Q_OBJECT
public:
    // modeStack is required and not owned.
    LiteModeBar(QStackedWidget* modeStack, QWidget* parent = nullptr);
    ~LiteModeBar() override;

    // A null widget is refused with -1; otherwise the mode's index.
    int addMode(QWidget* widget, const QIcon& icon, const QString& text);
    int addMode(QWidget* widget, const QString& text);
    int insertMode(int index, QWidget* widget, const QIcon& icon, const QString& text);
    int insertMode(int index, QWidget* widget, const QString& text);
    // Takes the widget out of the stack without deleting it.
    void removeMode(int index);

    QWidget* modeWidget(int index) const;
    QWidget* currentModeWidget() const;
    int indexOfMode(QWidget* widget) const;
    void setModeEnabled(QWidget* widget, bool enabled);
    void setModeVisible(QWidget* widget, bool visible);

private:
    std::unique_ptr<LiteModeBarPrivate> d;
};

} // namespace QLite
