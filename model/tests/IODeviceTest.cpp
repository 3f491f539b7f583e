// The file-store registry against copies of the test store plug-in placed in the
// "io" folder of a plug-ins folder made for each test.
#include "model/IODevice.h"

#include "core/VynCoreApplication.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <QTemporaryDir>

using namespace VynSystem;

namespace {

const QString kTestDevice = QStringLiteral("TestStoreDevice");
const QStringList kTestDevices{QStringLiteral("TestStoreDevice"), QStringLiteral("TestStoreOther")};

QStringList s_logLines;

void collectMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    s_logLines.append(message);
}

// Makes "plugins/io" where the core application looks for it: without a Qt
// application object the plug-ins folder is taken from the working folder,
// which is moved into a temporary folder for the test.
class IODeviceRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temporary.isValid());
        QString base;
        if (QCoreApplication::instance()) {
            base = QCoreApplication::applicationDirPath();
        } else {
            m_previousWorkingFolder = QDir::currentPath();
            ASSERT_TRUE(QDir::setCurrent(m_temporary.path()));
            base = m_temporary.path();
        }
        m_pluginsFolder = QDir(base).absoluteFilePath(QStringLiteral("plugins"));
        m_createdPluginsFolder = !QFileInfo::exists(m_pluginsFolder);
        m_ioFolder = QDir(m_pluginsFolder).absoluteFilePath(QStringLiteral("io"));
        ASSERT_FALSE(QFileInfo::exists(m_ioFolder)) << "a foreign io folder is in the way";
        ASSERT_TRUE(QDir().mkpath(m_ioFolder));
        ASSERT_EQ(VynCoreApplication::instance().pluginsDir().absolutePath(), m_pluginsFolder);
        s_logLines.clear();
        m_previousHandler = qInstallMessageHandler(collectMessage);
    }

    void TearDown() override
    {
        qInstallMessageHandler(m_previousHandler);
        QDir(m_ioFolder).removeRecursively();
        if (m_createdPluginsFolder)
            QDir().rmdir(m_pluginsFolder);
        if (!m_previousWorkingFolder.isEmpty())
            QDir::setCurrent(m_previousWorkingFolder);
    }

    // The test plug-in copied into "io" under `fileName`; its absolute path.
    QString installPlugin(const QString& fileName)
    {
        const QString target = QDir(m_ioFolder).absoluteFilePath(fileName);
        EXPECT_TRUE(QFile::copy(QStringLiteral(VYN_TEST_IO_PLUGIN_PATH), target));
        return target;
    }

    QString installPluginUnderItsBuildName()
    {
        return installPlugin(QFileInfo(QStringLiteral(VYN_TEST_IO_PLUGIN_PATH)).fileName());
    }

    // The library file that made a device of the test plug-in.
    static QString originOf(const boost::shared_ptr<AbstractIODevice>& device)
    {
        return device ? QFileInfo(device->objectName()).fileName() : QStringLiteral("no device");
    }

    QString m_ioFolder;

private:
    QTemporaryDir m_temporary;
    QString m_previousWorkingFolder;
    QString m_pluginsFolder;
    bool m_createdPluginsFolder = false;
    QtMessageHandler m_previousHandler = nullptr;
};

} // namespace

TEST_F(IODeviceRegistry, ListsThePluginsDevicesByNameAndCreatesThem)
{
    installPluginUnderItsBuildName();
    QFile notALibrary(QDir(m_ioFolder).absoluteFilePath(QStringLiteral("readme.txt")));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not a plug-in");
    notALibrary.close();

    IODeviceLoader loader;
    EXPECT_EQ(loader.availableIODevices(QString()), kTestDevices);

    // The build names the library "lib" + its base name: the prefix is accepted.
    const boost::shared_ptr<AbstractIODevice> device = loader.createIODevice(kTestDevice, QStringLiteral("VynTestIoPlugin"));
    ASSERT_TRUE(device);
    EXPECT_EQ(device->description(), kTestDevice);
    EXPECT_EQ(device->filter(), QStringLiteral("Test store files (*.tst)"));
}

TEST_F(IODeviceRegistry, UnknownDeviceGivesAnEmptyPointerAndALogLine)
{
    installPluginUnderItsBuildName();
    IODeviceLoader loader;
    EXPECT_FALSE(loader.createIODevice(QStringLiteral("NoSuchDevice"), QString()));
    EXPECT_TRUE(s_logLines.contains(QStringLiteral("No io device for NoSuchDevice"))) << s_logLines.join('\n').toStdString();
}

TEST_F(IODeviceRegistry, LibraryOfAnotherNameIsNotScanned)
{
    const QString path = installPluginUnderItsBuildName();
    IODeviceLoader loader;
    EXPECT_TRUE(loader.availableIODevices(QStringLiteral("LayStore")).isEmpty());
    EXPECT_FALSE(loader.createIODevice(kTestDevice, QStringLiteral("LayStore")));
    EXPECT_FALSE(QLibrary(path).isLoaded());
}

TEST_F(IODeviceRegistry, MissingIoFolderListsNothing)
{
    ASSERT_TRUE(QDir(m_ioFolder).removeRecursively());
    IODeviceLoader loader;
    EXPECT_TRUE(loader.availableIODevices(QString()).isEmpty());
    EXPECT_FALSE(loader.createIODevice(kTestDevice, QString()));
}

TEST_F(IODeviceRegistry, ScannedLibrariesStayLoaded)
{
    const QString path = installPlugin(QStringLiteral("libStayLoadedStore.so"));
    IODeviceLoader loader;
    ASSERT_EQ(loader.availableIODevices(QString()), kTestDevices);
    // What a library registered while loading must not dangle after the scan.
    EXPECT_TRUE(QLibrary(path).isLoaded());
}

TEST_F(IODeviceRegistry, LibraryLaterInNameOrderWins)
{
    installPlugin(QStringLiteral("libWinnerStoreB.so"));
    installPlugin(QStringLiteral("libWinnerStoreA.so"));
    IODeviceLoader loader;
    EXPECT_EQ(originOf(loader.createIODevice(kTestDevice, QString())), QStringLiteral("libWinnerStoreB.so"));
}

TEST_F(IODeviceRegistry, FullScanIsAnsweredFromTheMapUntilANamedRequest)
{
    installPlugin(QStringLiteral("libRescanStoreA.so"));
    IODeviceLoader loader;
    ASSERT_EQ(loader.availableIODevices(QString()), kTestDevices);

    installPlugin(QStringLiteral("libRescanStoreB.so"));
    EXPECT_EQ(loader.availableIODevices(QString()), kTestDevices);
    EXPECT_EQ(originOf(loader.createIODevice(kTestDevice, QString())), QStringLiteral("libRescanStoreA.so"))
        << "a second unnamed request must not scan again";

    // A named request scans that library again; the next unnamed one scans everything.
    EXPECT_EQ(originOf(loader.createIODevice(kTestDevice, QStringLiteral("RescanStoreB"))),
              QStringLiteral("libRescanStoreB.so"));
    EXPECT_EQ(originOf(loader.createIODevice(kTestDevice, QStringLiteral("RescanStoreA"))),
              QStringLiteral("libRescanStoreA.so"));
    EXPECT_EQ(originOf(loader.createIODevice(kTestDevice, QString())), QStringLiteral("libRescanStoreB.so"));
}

TEST(IODeviceLoaderInstance, IsOneRegistryForTheProcess)
{
    EXPECT_EQ(&IODeviceLoader::instance(), &IODeviceLoader::instance());
}
