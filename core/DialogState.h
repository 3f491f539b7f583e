// What the user last entered in a dialog's input widgets, kept in memory until the
// program ends or in the settings across runs, and put back when the dialog opens again.
#pragma once

#include "core/VynCoreGlobal.h"

#include <QMap>
#include <QString>
#include <QVariant>

class QDialog;

namespace VynSystem {

class VYNCORE_EXPORT DialogState {
public:
    static DialogState& instance();

    // Values go under "panels/<dialog name>/<widget name>"; persistent ones into the settings.
    void saveState(const QDialog& dialog, bool persistent);
    // The memory store wins over the settings; widgets without a stored value stay as they are.
    void restorePreviousState(QDialog& dialog) const;

private:
    DialogState() = default;

    QMap<QString, QVariant> m_memory;
};

} // namespace VynSystem
