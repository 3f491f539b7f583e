// The actions of tool bars and keypad bars carry the id of their tool or key as data.
#pragma once

#include "core/QListEx.h"

#include <QAbstractButton>
#include <QAction>
#include <QByteArray>
#include <QToolBar>

namespace VynSystem {
namespace BarActions {

inline QByteArray actionId(const QAction* action)
{
    return action->data().toByteArray();
}

// The button showing the action of `id` on the first of `bars` that has one.
inline QAbstractButton* buttonFor(const QListEx<QToolBar*>& bars, const QByteArray& id)
{
    for (QToolBar* bar : bars) {
        for (QAction* action : bar->actions()) {
            if (actionId(action) == id)
                return qobject_cast<QAbstractButton*>(bar->widgetForAction(action));
        }
    }
    return nullptr;
}

} // namespace BarActions
} // namespace VynSystem
