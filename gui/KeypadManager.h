// The keypad manager of a main window: it follows the selection of the current view
// to offer the keypads that fit it. Declared here so that views can connect to it.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "core/DocumentTypes.h"

#include <QObject>

namespace VynSystem {

class VYNGUI_EXPORT KeypadManager : public QObject {
    Q_OBJECT
public:
    explicit KeypadManager(QObject* parent = nullptr);
    ~KeypadManager() override;

public slots:
    virtual void handleSelectionChanged(VynSystem::DocumentStateChange change);
};

} // namespace VynSystem
