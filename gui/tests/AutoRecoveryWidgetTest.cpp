// The recovery browser on a temporary auto-save directory D (with a sibling D2 that
// shares its name's prefix): listing, locks, matching, reopening and deleting.
#include "GuiTestSupport.h"

#include "gui/AutoRecoveryWidget.h"
#include "gui/MainWindow.h"
#include "gui/PanelDockWidget.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

using namespace VynSystem;

namespace {

constexpr int kPathRole = Qt::UserRole + 1;

class RecoveringWindow : public MainWindow {
public:
    QStringList reopened;
    void recoveryFile(const QString& copy, const QString& document) override
    {
        reopened << copy << document;
    }
};

class AutoRecoveryWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        root = temp.path() + QStringLiteral("/D");
        sibling = temp.path() + QStringLiteral("/D2");
        ASSERT_TRUE(QDir().mkpath(root) && QDir().mkpath(sibling));
        application.setAutoSave(root, 60);
    }
    void TearDown() override { QSettings().remove(QStringLiteral("autosave")); }

    // A recovery folder `name` under `parent` for the document at `documentPath`.
    QString makeFolder(const QString& parent, const QString& name, const QString& documentPath, int appType = 1)
    {
        const QString folder = parent + QLatin1Char('/') + name;
        QDir().mkpath(folder);
        QFile info(folder + QLatin1Char('/') + name + QStringLiteral(".vynbkinfo"));
        info.open(QIODevice::WriteOnly);
        info.write(QStringLiteral("{\"app_type\":%1,\"doc_path\":\"%2\"}").arg(appType).arg(documentPath).toUtf8());
        return folder;
    }
    static QString makeCopy(const QString& folder, const QString& name, const QDateTime& time)
    {
        QFile copy(folder + QLatin1Char('/') + name);
        copy.open(QIODevice::WriteOnly);
        copy.write("copy");
        copy.flush(); // else closing writes and stamps the file afresh
        copy.setFileTime(time, QFileDevice::FileModificationTime);
        return QFileInfo(copy).absoluteFilePath();
    }
    static QString lockPath(const QString& folder)
    {
        return folder + QLatin1Char('/') + QFileInfo(folder).fileName() + QStringLiteral(".vynlock");
    }
    // The shirt folder F with two copies, the later one by file time.
    void makeShirtFolder()
    {
        shirtFolder = makeFolder(root, QStringLiteral("F"), temp.path() + QStringLiteral("/shirt.sty"));
        makeCopy(shirtFolder, QStringLiteral("180101120000.shirt.sty"), QDateTime::currentDateTime().addDays(-2));
        laterCopy = makeCopy(shirtFolder, QStringLiteral("180102120000.shirt.sty"), QDateTime::currentDateTime().addDays(-1));
    }

    VynTest::TestApplication application;
    QTemporaryDir temp;
    QString root;
    QString sibling;
    QString shirtFolder;
    QString laterCopy;
};

// A lock file in QLockFile's format whose holder has ended.
QByteArray deadHolderLock(const QString& scratch)
{
    QLockFile model(scratch);
    if (!model.tryLock(0))
        return QByteArray();
    QFile file(scratch);
    file.open(QIODevice::ReadOnly);
    QByteArray content = file.readAll();
    model.unlock();
    QProcess child;
    child.start(QStringLiteral("true"), QStringList());
    child.waitForStarted();
    const qint64 deadPid = child.processId();
    child.waitForFinished();
    return QByteArray::number(deadPid) + content.mid(content.indexOf('\n'));
}

} // namespace

TEST_F(AutoRecoveryWidgetTest, OneItemPerDocumentWhoseChildIsTheNewestCopy)
{
    makeShirtFolder();
    AutoRecoveryWidget widget;
    ASSERT_TRUE(widget.haveFilesToRecover());
    ASSERT_EQ(widget.entries().size(), 1);
    EXPECT_EQ(widget.entries().first().recoveryPath, laterCopy);
    EXPECT_EQ(widget.entries().first().documentName, QStringLiteral("shirt.sty"));
    EXPECT_EQ(widget.tree()->topLevelItemCount(), 0) << "the tree fills only on request";
    widget.updateContent();
    ASSERT_EQ(widget.tree()->topLevelItemCount(), 1);
    const QTreeWidgetItem* document = widget.tree()->topLevelItem(0);
    EXPECT_EQ(document->text(0), QStringLiteral("shirt"));
    EXPECT_EQ(document->flags(), Qt::ItemIsEnabled);
    ASSERT_EQ(document->childCount(), 1);
    EXPECT_EQ(document->child(0)->data(0, kPathRole).toString(), laterCopy);
    EXPECT_TRUE(document->child(0)->text(0).endsWith(QStringLiteral("(Recovery)")));
}

TEST_F(AutoRecoveryWidgetTest, LiveHoldersLockHidesTheFolderHoweverOld)
{
    makeShirtFolder();
    QLockFile live(lockPath(shirtFolder));
    ASSERT_TRUE(live.tryLock(0));
    {
        AutoRecoveryWidget widget;
        EXPECT_FALSE(widget.haveFilesToRecover());
    }
    QFile lockFile(lockPath(shirtFolder));
    ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    lockFile.close();
    AutoRecoveryWidget widget;
    EXPECT_FALSE(widget.haveFilesToRecover()) << "an open document's lock is never stale by age";
    EXPECT_TRUE(QFile::exists(lockPath(shirtFolder)));
}

TEST_F(AutoRecoveryWidgetTest, DeadHoldersLockIsRemovedAndTheFolderListed)
{
    makeShirtFolder();
    const QByteArray lock = deadHolderLock(temp.path() + QStringLiteral("/scratch.lock"));
    ASSERT_FALSE(lock.isEmpty());
    QFile lockFile(lockPath(shirtFolder));
    ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly));
    lockFile.write(lock);
    lockFile.close();
    AutoRecoveryWidget widget;
    EXPECT_EQ(widget.entries().size(), 1);
    EXPECT_FALSE(QFile::exists(lockPath(shirtFolder)));
}

TEST_F(AutoRecoveryWidgetTest, FoldersOfAnotherApplicationOrWithBrokenInfoAreSkipped)
{
    const QString marker = makeFolder(root, QStringLiteral("M"), temp.path() + QStringLiteral("/lay.mar"), 2);
    makeCopy(marker, QStringLiteral("180101120000.lay.mar"), QDateTime::currentDateTime());
    const QString broken = root + QStringLiteral("/B");
    QDir().mkpath(broken);
    QFile info(broken + QStringLiteral("/B.vynbkinfo"));
    info.open(QIODevice::WriteOnly);
    info.write("[1, 2");
    info.close();
    makeCopy(broken, QStringLiteral("180101120000.x.sty"), QDateTime::currentDateTime());
    {
        AutoRecoveryWidget widget;
        EXPECT_FALSE(widget.haveFilesToRecover());
    }
    application.setCurrentApp(2);
    AutoRecoveryWidget widget;
    ASSERT_EQ(widget.entries().size(), 1);
    EXPECT_EQ(widget.entries().first().documentName, QStringLiteral("lay.mar"));
}

TEST_F(AutoRecoveryWidgetTest, UnsavedDocumentIsNamedAfterItsCopy)
{
    const QString folder = makeFolder(root, QStringLiteral("U"), QString());
    makeCopy(folder, QStringLiteral("180101120000.Untitled.sty"), QDateTime::currentDateTime());
    AutoRecoveryWidget widget;
    ASSERT_EQ(widget.entries().size(), 1);
    EXPECT_EQ(widget.entries().first().documentName, QStringLiteral("Untitled.sty"));
    EXPECT_TRUE(widget.haseFileToRecover(QString()));
    EXPECT_FALSE(widget.haseFileToRecover(temp.path() + QStringLiteral("/shirt.sty")));
}

TEST_F(AutoRecoveryWidgetTest, DocumentMatchesByFolderAndBaseName)
{
    makeShirtFolder();
    AutoRecoveryWidget widget;
    EXPECT_TRUE(widget.haseFileToRecover(temp.path() + QStringLiteral("/shirt.sty")));
    EXPECT_FALSE(widget.haseFileToRecover(temp.path() + QStringLiteral("/other/shirt.sty")));
    EXPECT_FALSE(widget.haseFileToRecover(QString()));
    widget.updateContent(temp.path() + QStringLiteral("/other/shirt.sty"));
    EXPECT_FALSE(widget.haveFilesToRecover());
    EXPECT_EQ(widget.tree()->topLevelItemCount(), 0);
}

TEST_F(AutoRecoveryWidgetTest, RecoveryInfoOutsideTheDirectoryIsNotDropped)
{
    makeShirtFolder();
    const QString outside = makeFolder(sibling, QStringLiteral("F"), temp.path() + QStringLiteral("/shirt.sty"));
    const QString outsideCopy = makeCopy(outside, QStringLiteral("180102120000.shirt.sty"), QDateTime::currentDateTime());
    AutoRecoveryWidget widget;
    EXPECT_FALSE(widget.removeRecoveryInfo(outsideCopy)) << "D2 is not inside D";
    EXPECT_FALSE(widget.removeRecoveryInfo(QStringLiteral("relative/180102120000.shirt.sty")));
    EXPECT_EQ(widget.entries().size(), 1);
    EXPECT_TRUE(widget.removeRecoveryInfo(laterCopy));
    EXPECT_FALSE(widget.haveFilesToRecover());
    EXPECT_FALSE(widget.removeRecoveryInfo(laterCopy)) << "the list is empty";
}

TEST_F(AutoRecoveryWidgetTest, DeleteAsksThenRemovesTheFolderAndHidesTheDock)
{
    makeShirtFolder();
    const QString outside = makeFolder(sibling, QStringLiteral("F"), temp.path() + QStringLiteral("/shirt.sty"));
    const QString outsideCopy = makeCopy(outside, QStringLiteral("180102120000.shirt.sty"), QDateTime::currentDateTime());
    const QString unrelated = makeCopy(temp.path(), QStringLiteral("180102120000.shirt.sty"), QDateTime::currentDateTime());

    QDockWidget dock;
    auto* widget = new AutoRecoveryWidget;
    dock.setWidget(widget);
    dock.show();
    widget->updateContent();
    auto* button = widget->findChild<QToolButton*>(QStringLiteral("buttonDelete"));
    EXPECT_FALSE(button->isEnabled());
    QTreeWidgetItem* copy = widget->tree()->topLevelItem(0)->child(0);
    copy->setSelected(true);
    EXPECT_TRUE(button->isEnabled());

    application.confirmAnswer = false;
    button->click();
    EXPECT_EQ(application.questions,
              QStringList{QStringLiteral("1 auto save(s) will be deleted, do you want to continue?")});
    EXPECT_TRUE(QFile::exists(laterCopy));

    application.confirmAnswer = true;
    button->click();
    EXPECT_FALSE(QFileInfo::exists(shirtFolder));
    EXPECT_TRUE(QFileInfo(root).isDir());
    EXPECT_TRUE(QFile::exists(outsideCopy)) << "nothing in D2";
    EXPECT_TRUE(QFile::exists(unrelated)) << "nothing outside D";
    EXPECT_EQ(widget->tree()->topLevelItemCount(), 0);
    EXPECT_TRUE(dock.isHidden());
}

TEST_F(AutoRecoveryWidgetTest, SiblingWithTheSamePrefixIsOutsideAfterTheFolderMoved)
{
    // Listed while D2 was the auto-save directory; the user has since chosen D.
    const QString outside = makeFolder(sibling, QStringLiteral("F"), temp.path() + QStringLiteral("/shirt.sty"));
    const QString outsideCopy = makeCopy(outside, QStringLiteral("180102120000.shirt.sty"), QDateTime::currentDateTime());
    application.setAutoSave(sibling, 60);
    AutoRecoveryWidget widget;
    widget.updateContent();
    ASSERT_EQ(widget.entries().size(), 1);
    application.setAutoSave(root, 60);

    EXPECT_FALSE(widget.removeRecoveryInfo(outsideCopy));
    widget.tree()->topLevelItem(0)->child(0)->setSelected(true);
    widget.findChild<QToolButton*>(QStringLiteral("buttonDelete"))->click();
    EXPECT_TRUE(QFile::exists(outsideCopy));
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/F.vynbkinfo")));
}

TEST_F(AutoRecoveryWidgetTest, DeleteLeavesAFolderWhoseLockWasTakenSinceTheScan)
{
    makeShirtFolder();
    AutoRecoveryWidget widget;
    widget.updateContent();
    QLockFile reopened(lockPath(shirtFolder)); // another instance opened the document meanwhile
    ASSERT_TRUE(reopened.tryLock(0));
    widget.tree()->topLevelItem(0)->child(0)->setSelected(true);
    widget.findChild<QToolButton*>(QStringLiteral("buttonDelete"))->click();
    EXPECT_TRUE(QFile::exists(lockPath(shirtFolder)));
    EXPECT_TRUE(QFile::exists(shirtFolder + QStringLiteral("/F.vynbkinfo")));
    EXPECT_TRUE(QFile::exists(laterCopy));
}

TEST_F(AutoRecoveryWidgetTest, DoubleClickReopensTheCopyThroughTheMainWindow)
{
    makeShirtFolder();
    RecoveringWindow window;
    auto* dock = new PanelDockWidget<AutoRecoveryWidget>(QStringLiteral("Recovery"), &window);
    auto* widget = new AutoRecoveryWidget;
    dock->setWidget(widget);
    window.show();
    EXPECT_EQ(AutoRecoveryWidget::getAutoRecoveryWidget(), widget);
    EXPECT_EQ(dock->widget(), widget);
    widget->updateContent();
    QTreeWidgetItem* document = widget->tree()->topLevelItem(0);
    emit widget->tree()->itemDoubleClicked(document, 0); // a document's item does nothing
    EXPECT_TRUE(window.reopened.isEmpty());
    emit widget->tree()->itemDoubleClicked(document->child(0), 0);
    EXPECT_EQ(window.reopened, (QStringList{laterCopy, temp.path() + QStringLiteral("/shirt.sty")}));
    EXPECT_FALSE(widget->haveFilesToRecover());
    EXPECT_TRUE(dock->isHidden());
}

TEST_F(AutoRecoveryWidgetTest, NoPanelWithoutAMainWindow)
{
    EXPECT_EQ(AutoRecoveryWidget::getAutoRecoveryWidget(), nullptr);
}

// The information file's bytes alone: only an object of this kind of application names
// a document, and a refusal leaves the caller's path as it was.
TEST(RecoveryInfoTest, DocumentPathOnlyFromThisApplicationsObject)
{
    const int app = VynCoreApplication::instance().getCurrentApp();
    const struct {
        const char* name;
        QByteArray info;
        bool read;
        QString documentPath;
    } cases[] = {
        {"document", QStringLiteral("{\"app_type\":%1,\"doc_path\":\"/p/shirt.sty\"}").arg(app).toUtf8(), true, "/p/shirt.sty"},
        {"unsaved document", QStringLiteral("{\"app_type\":%1,\"doc_path\":\"\"}").arg(app).toUtf8(), true, ""},
        {"no path", QStringLiteral("{\"app_type\":%1}").arg(app).toUtf8(), true, ""},
        {"other application", QStringLiteral("{\"app_type\":%1,\"doc_path\":\"/p/a\"}").arg(app + 1).toUtf8(), false, "kept"},
        {"type as text", QStringLiteral("{\"app_type\":\"%1\",\"doc_path\":\"/p/a\"}").arg(app).toUtf8(), false, "kept"},
        {"no type", "{\"doc_path\":\"/p/a\"}", false, "kept"},
        {"array", "[1,2]", false, "kept"},
        {"not JSON", "{\"app_type\":", false, "kept"},
        {"empty", "", false, "kept"},
    };
    for (const auto& c : cases) {
        QString documentPath = QStringLiteral("kept");
        EXPECT_EQ(AutoRecoveryWidget::documentPathFromInfo(c.info, &documentPath), c.read) << c.name;
        EXPECT_EQ(documentPath, c.documentPath) << c.name;
    }
}
