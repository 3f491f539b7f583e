// One QApplication for the whole test program: widgets need it before they exist.
// Settings go to a temporary folder, so no test touches the user's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QNetworkProxy>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VynTests"));
    QCoreApplication::setApplicationName(QStringLiteral("GuiTests"));
    // Requests go straight to the test's own servers on 127.0.0.1, never to a proxy.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    QTemporaryDir settingsFolder;
    if (!settingsFolder.isValid())
        return 1;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settingsFolder.path());
    return RUN_ALL_TESTS();
}
