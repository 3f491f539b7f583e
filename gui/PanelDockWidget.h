// A dock panel of the main window whose widget is of one known kind.
#pragma once

#include "core/VynErrors.h"

#include <QDockWidget>

namespace VynSystem {

template <typename T>
class PanelDockWidget : public QDockWidget {
public:
    explicit PanelDockWidget(const QString& title, QWidget* parent = nullptr)
        : QDockWidget(title, parent)
    {
    }

    // The dock's widget; a dock that holds another kind of widget is a broken set-up.
    T* widget() const
    {
        QWidget* content = QDockWidget::widget();
        T* panel = qobject_cast<T*>(content);
        if (content && !panel)
            VYN_THROW(FatalError, "Unexpected Widget Type");
        return panel;
    }
};

} // namespace VynSystem
