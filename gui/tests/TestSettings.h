// User settings of the test program live in a temporary folder for its whole run,
// never in the user's own configuration.
#pragma once

#include <QSettings>
#include <QTemporaryDir>

namespace VynGuiTest {

inline void useTemporaryUserSettings()
{
    static QTemporaryDir folder;
    static const bool pathSet = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        return true;
    }();
    Q_UNUSED(pathSet)
}

} // namespace VynGuiTest
