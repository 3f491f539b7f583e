// The core's settings store: a QSettings on the store shared by the family's
// programs, in INI or in the family's own binary share format.
#pragma once

#include "core/VynCoreGlobal.h"

#include <QSettings>

namespace VynSystem {

class VYNCORE_EXPORT VynSettings : public QSettings {
public:
    // Every program of the family reads and writes the same store, whatever its own name.
    explicit VynSettings(QSettings::Format format);

    // The share format, registered with QSettings on first use.
    static QSettings::Format VarAvozeFormat();
};

// Whether the running program keeps its settings in the share format.
VYNCORE_EXPORT bool shareProgram();

// Whether the tools' parameter dialogs follow the cursor: the user's choice, on by default.
VYNCORE_EXPORT bool useFollowDialog();
VYNCORE_EXPORT void setUseFollowDialog(bool follow);

} // namespace VynSystem
