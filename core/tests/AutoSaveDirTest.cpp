// Recovery folders: layout on disk, locking, recognition of copies and enciphered JSON.
#include "core/AutoSaveDir.h"
#include "core/BlowFish.h"
#include "core/JsonFormat.h"
#include "core/VynCoreApplication.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <QSettings>
#include <gtest/gtest.h>

#include <memory>

using namespace VynSystem;

namespace {

class AutoSaveDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = VynCoreApplication::instance().autoSave();
        root = temp.path() + QStringLiteral("/autosave");
        VynCoreApplication::instance().setAutoSave(root, 60);
    }
    void TearDown() override { VynCoreApplication::instance().setAutoSave(saved.first, saved.second); }

    static void touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("copy");
    }

    QTemporaryDir temp;
    QString root;
    QPair<QString, int> saved;
};

TEST_F(AutoSaveDirTest, NewFolderWritesInfoAndLockInPrivateFolder)
{
    AutoSaveDir dir(QStringLiteral("/work/shirt.sty"), AutoSaveDir::NewFolder);
    ASSERT_TRUE(dir.isValid());
    const QFileInfo folder(dir.path());
    EXPECT_EQ(folder.absolutePath(), QFileInfo(root).canonicalFilePath());
    const QString name = folder.fileName();
    EXPECT_TRUE(QFile::exists(dir.path() + "/" + name + ".vynlock"));

    QFile info(dir.path() + "/" + name + ".vynbkinfo");
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    const QJsonObject object = QJsonDocument::fromJson(info.readAll()).object();
    EXPECT_EQ(object.value("doc_path").toString(), QStringLiteral("/work/shirt.sty"));
    EXPECT_TRUE(object.value("app_type").isDouble());

    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    for (const QString& path : {root, dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        const auto perms = QFile::permissions(path);
        EXPECT_EQ(perms & owner, owner);
        EXPECT_EQ(perms & ~(owner | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser), 0);
    }
    EXPECT_FALSE(dir.isDocPathChanged(QStringLiteral("/work/shirt.sty")));
    EXPECT_TRUE(dir.isDocPathChanged(QStringLiteral("/work/other.sty")));
}

TEST_F(AutoSaveDirTest, NoFolderWhenAutoSavingIsOff)
{
    VynCoreApplication::instance().setAutoSave(QString(), 60);
    EXPECT_TRUE(AutoSaveDir::autoSavePath().isEmpty());
    AutoSaveDir dir(QStringLiteral("/work/shirt.sty"), AutoSaveDir::NewFolder);
    EXPECT_FALSE(dir.isValid());
    EXPECT_TRUE(dir.path().isEmpty());
}

TEST_F(AutoSaveDirTest, LockedFolderCannotBeAttachedUntilUnlocked)
{
    auto first = std::make_unique<AutoSaveDir>(QStringLiteral("/work/shirt.sty"), AutoSaveDir::NewFolder);
    ASSERT_TRUE(first->isValid());
    const QString folder = first->path();

    EXPECT_FALSE(AutoSaveDir(QStringLiteral("/work/shirt.sty"), AutoSaveDir::AttachExisting).isValid());
    first->unlock();
    EXPECT_FALSE(first->isValid());

    AutoSaveDir second(QStringLiteral("/work/shirt.sty"), AutoSaveDir::AttachExisting);
    ASSERT_TRUE(second.isValid());
    EXPECT_EQ(second.path(), folder);
    EXPECT_FALSE(AutoSaveDir(QStringLiteral("/work/pants.sty"), AutoSaveDir::AttachExisting).isValid());
}

TEST_F(AutoSaveDirTest, CopiesAreRecognisedAndLeadBackToTheDocument)
{
    AutoSaveDir dir(QStringLiteral("/work/shirt.sty"), AutoSaveDir::NewFolder);
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.path() + "/240131235959.shirt.sty";
    touch(copy);
    const QString name = QFileInfo(dir.path()).fileName();
    touch(temp.path() + "/240131235959.shirt.sty");

    struct Case { QString path; bool recovery; QString original; };
    const Case cases[] = {
        {copy, true, QStringLiteral("/work/shirt.sty")},
        {dir.path() + "/../" + name + "/240131235959.shirt.sty", true, QStringLiteral("/work/shirt.sty")},
        {dir.path() + "/" + name + ".vynbkinfo", false, {}},
        {dir.path() + "/" + name + ".vynlock", false, {}},
        {temp.path() + "/240131235959.shirt.sty", false, {}},
        {QStringLiteral("/work/shirt.sty"), false, {}},
        {QString(), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(AutoSaveDir::isRecoveryFile(c.path), c.recovery);
        EXPECT_EQ(AutoSaveDir::getOriginalFilePath(c.path), c.original);
    }

    dir.unlock();
    AutoSaveDir reopened(copy, AutoSaveDir::FromRecovery);
    ASSERT_TRUE(reopened.isValid());
    EXPECT_FALSE(reopened.isDocPathChanged(QStringLiteral("/work/shirt.sty")));
    EXPECT_FALSE(AutoSaveDir(temp.path() + "/240131235959.shirt.sty", AutoSaveDir::FromRecovery).isValid());
}

TEST_F(AutoSaveDirTest, CheckBackupSizeKeepsNewestCopiesOfThatDocumentOnly)
{
    AutoSaveDir dir(QStringLiteral("/work/shirt.sty"), AutoSaveDir::NewFolder);
    ASSERT_TRUE(dir.isValid());
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    const int total = AutoSaveDir::kMaxBackups + 2;
    for (int i = 0; i < total; ++i) {
        const QString path = dir.path() + QStringLiteral("/%1.shirt.sty").arg(i);
        touch(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(base.addSecs(60 * i), QFileDevice::FileModificationTime));
    }
    touch(dir.path() + "/0.pants.sty");
    touch(temp.path() + "/outside.sty");

    dir.checkBackupSize(QStringLiteral("../outside.sty"));
    EXPECT_TRUE(QFile::exists(temp.path() + "/outside.sty"));

    dir.checkBackupSize(QStringLiteral("shirt.sty"));
    for (int i = 0; i < total; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(QFile::exists(dir.path() + QStringLiteral("/%1.shirt.sty").arg(i)),
                  i >= total - AutoSaveDir::kMaxBackups);
    }
    EXPECT_TRUE(QFile::exists(dir.path() + "/0.pants.sty"));
}

TEST_F(AutoSaveDirTest, RemoveDeletesTheWholeFolder)
{
    AutoSaveDir dir(QStringLiteral("/work/shirt.sty"), AutoSaveDir::NewFolder);
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    touch(folder + "/240131235959.shirt.sty");
    dir.remove();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(dir.isValid());
    EXPECT_TRUE(QFileInfo(root).isDir());
}

TEST(JsonEncryptedTest, MarkerThenObjectEncipheredWithDefaultKey)
{
    QJsonObject object;
    object.insert("doc_type", "VYN2");
    object.insert("size", 3);
    const QByteArray bytes = jsonEncrypted(object);
    const QByteArray marker("vynsystem_file_header");
    ASSERT_TRUE(bytes.startsWith(marker));
    EXPECT_EQ(bytes.indexOf("VYN2"), -1);

    const QByteArray plain = BlowFish::decryptCTR(
        bytes.mid(marker.size()), QByteArray("Qm7rTnvoLapeW2sKdhuXiyBc9gEjfzoRkw4NmqtsVlyaZbe5uHgr/FcnoxPdi8JS"));
    QJsonObject back;
    ASSERT_TRUE(isJsonFormat(plain, back, QString()));
    EXPECT_EQ(back, object);
}

TEST(JsonEncryptedTest, DocumentKeyIsASettingWithTheBuiltInDefault)
{
    QTemporaryDir store;
    ASSERT_TRUE(store.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, store.path());
    QSettings().remove("document/file_key");
    const QByteArray builtIn("Qm7rTnvoLapeW2sKdhuXiyBc9gEjfzoRkw4NmqtsVlyaZbe5uHgr/FcnoxPdi8JS");
    EXPECT_EQ(documentFileKey(), builtIn);

    QSettings().setValue("document/file_key", QByteArray("site key"));
    EXPECT_EQ(documentFileKey(), QByteArray("site key"));
    QJsonObject object;
    object.insert("doc_type", "VYN2");
    const QByteArray bytes = jsonEncrypted(object);
    const QByteArray plain = BlowFish::decryptCTR(bytes.mid(int(qstrlen("vynsystem_file_header"))), "site key");
    QJsonObject back;
    ASSERT_TRUE(isJsonFormat(plain, back, QString()));
    EXPECT_EQ(back, object);
    QSettings().remove("document/file_key");
}

} // namespace

TEST_F(AutoSaveDirTest, FoldersAreWrittenAndAttachedForTheCurrentAppOnly)
{
    VynCoreApplication app;
    app.setAutoSave(root, 60);
    app.setCurrentApp(VynCoreApplication::MarkerApp);
    QString folder;
    {
        AutoSaveDir dir(QStringLiteral("/work/lay.mar"), AutoSaveDir::NewFolder);
        ASSERT_TRUE(dir.isValid());
        folder = dir.path();
        QFile info(folder + "/" + QFileInfo(folder).fileName() + ".vynbkinfo");
        ASSERT_TRUE(info.open(QIODevice::ReadOnly));
        EXPECT_EQ(QJsonDocument::fromJson(info.readAll()).object().value("app_type").toInt(), 2);
    }
    app.setCurrentApp(VynCoreApplication::PatternApp);
    EXPECT_FALSE(AutoSaveDir(QStringLiteral("/work/lay.mar"), AutoSaveDir::AttachExisting).isValid())
        << "the pattern application must not take over a marker's copies";
    app.setCurrentApp(VynCoreApplication::MarkerApp);
    AutoSaveDir again(QStringLiteral("/work/lay.mar"), AutoSaveDir::AttachExisting);
    EXPECT_TRUE(again.isValid());
    EXPECT_EQ(again.path(), folder);
}
