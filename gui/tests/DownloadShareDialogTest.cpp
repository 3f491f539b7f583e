// The share download dialog over a fake work service: listing, sign-in per share,
// search, saving, opening and the refusals of bad downloads.
#include "FakeShareService.h"
#include "GuiTestSupport.h"

#include "gui/DownloadShareDialog.h"
#include "gui/MainWindow.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace VynSystem;

namespace {

constexpr int kKeyRole = Qt::UserRole + 1;

class OpeningWindow : public MainWindow {
public:
    QStringList opened;
    bool openFile(const QString& path, const QByteArray&, const QString&, const QString&) override
    {
        opened << path;
        return true;
    }
};

QByteArray reply(const char* json)
{
    return QByteArray("vyn:///?") + json;
}

QByteArray workReply(const QByteArray& document, const char* gallery)
{
    return reply(QStringLiteral("{\"workdata\":\"%1\",\"gallery\":%2}")
                     .arg(QString::fromLatin1(document.toBase64()), QString::fromLatin1(gallery))
                     .toUtf8()
                     .constData());
}

class DownloadShareDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        application.connectorValue = &connector;
        connector.shares.ok = true;
        connector.shares.shares = {{QStringLiteral("S2"), QStringLiteral("Second")},
                                   {QStringLiteral("S1"), QStringLiteral("First")}};
        FakeWorkService()->workLists = {
            {QStringLiteral("S1"), reply("[{\"name\":\"Coats\",\"uuid\":7},{\"name\":\"Empty\",\"uuid\":8}]")},
            {QStringLiteral("S1.7"),
             reply("[{\"name\":\"coat\",\"uuid\":\"w1\",\"type\":\"P\",\"is_locked\":true,\"modified_by\":1,"
                   "\"modified\":\"2021-03-01 10:00:00\",\"owner\":2,\"created\":\"2021-01-01 09:00:00\"},"
                   "{\"name\":\"lay\",\"uuid\":\"w2\",\"type\":\"M\",\"modified_by\":2,"
                   "\"modified\":\"2021-03-05 10:00:00\",\"owner\":2,\"created\":\"2021-01-02 09:00:00\"},"
                   "{\"name\":\"../x\",\"uuid\":\"w3\",\"type\":\"Q\",\"modified_by\":1,"
                   "\"modified\":\"2021-02-01 10:00:00\",\"owner\":1,\"created\":\"2021-01-03 09:00:00\"}]")},
            {QStringLiteral("S1.8"), reply("[]")},
            {QStringLiteral("S2"), reply("[{\"name\":\"Shirts\",\"uuid\":9}]")},
            {QStringLiteral("S2.9"), reply("[]")},
        };
        FakeWorkService()->userNames = {{QStringLiteral("1"), QStringLiteral("Anna")}, {QStringLiteral("2"), QStringLiteral("Ben")}};
        FakeWorkService()->works = {
            {QStringLiteral("w1"), workReply("COAT-DOCUMENT", "[{\"image\":\"front.png\"}]")},
            {QStringLiteral("w2"), workReply("LAY-DOCUMENT", "[]")},
            {QStringLiteral("w3"), reply("{\"workdata\":\"@@not base64@@\",\"gallery\":[]}")},
        };
        // The main window's sign-in, before the dialog opens.
        FakeWorkService()->login(QStringLiteral("anna"), QStringLiteral("secret"), QStringLiteral("S1"));
        FakeWorkService()->calls.clear();
    }

    VynTest::FakeWorkService* FakeWorkService() const { return connector.fake(); }
    template <typename T>
    static T* part(QDialog& dialog, const char* name)
    {
        return dialog.findChild<T*>(QLatin1String(name));
    }
    static int rowOf(QTableWidget* table, const QString& name)
    {
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0) && table->item(row, 0)->text() == name)
                return row;
        }
        return -1;
    }
    static void click(QDialog& dialog, QDialogButtonBox::StandardButton which)
    {
        part<QDialogButtonBox>(dialog, "buttonBox")->button(which)->click();
    }
    // Closes the next message box as soon as it runs, keeping its text.
    void answerNextMessageBox()
    {
        QTimer::singleShot(0, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messageText = box->text();
                box->accept();
            }
        });
    }

    VynTest::TestApplication application;
    VynTest::FakeConnector connector;
    QTemporaryDir folder;
    QString messageText;
};

} // namespace

TEST_F(DownloadShareDialogTest, SharesInIdOrderAndTheFirstStoresWorksNewestFirst)
{
    DownloadShareDialog dialog;
    auto* shares = part<QListWidget>(dialog, "listShare");
    ASSERT_EQ(shares->count(), 2);
    EXPECT_EQ(shares->item(0)->text(), QStringLiteral("First"));
    EXPECT_EQ(shares->item(0)->data(kKeyRole).toString(), QStringLiteral("S1"));
    EXPECT_EQ(shares->item(1)->text(), QStringLiteral("Second"));
    EXPECT_EQ(connector.asked, QStringList{QStringLiteral("anna/secret")});

    auto* stores = part<QListWidget>(dialog, "listStore");
    ASSERT_EQ(stores->count(), 2);
    EXPECT_EQ(stores->item(0)->toolTip(), QStringLiteral("Total file 3"));
    EXPECT_EQ(stores->item(1)->toolTip(), QStringLiteral("Total file 0"));
    EXPECT_EQ(stores->item(0)->data(kKeyRole).toInt(), 7);

    auto* table = part<QTableWidget>(dialog, "tableWork");
    ASSERT_EQ(table->columnCount(), 6);
    ASSERT_EQ(table->rowCount(), 3);
    const QStringList titles{"Work Name", "Type", "Modified by", "Modified", "Owner", "Created"};
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(table->horizontalHeaderItem(column)->text(), titles.at(column));
    // 2021-03-05, 2021-03-01, 2021-02-01: newest "Modified" first.
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("lay"));
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("coat"));
    EXPECT_EQ(table->item(2, 0)->text(), QStringLiteral("../x"));

    const int coat = 1;
    EXPECT_EQ(table->item(coat, 1)->text(), QStringLiteral("Pattern"));
    EXPECT_EQ(table->item(coat, 2)->text(), QStringLiteral("Anna"));
    EXPECT_EQ(table->item(coat, 4)->text(), QStringLiteral("Ben"));
    EXPECT_EQ(table->item(coat, 0)->data(kKeyRole).toString(), QStringLiteral("w1"));
    EXPECT_TRUE(table->item(coat, 0)->data(kKeyRole + 1).toBool());
    EXPECT_FALSE(table->item(0, 0)->data(kKeyRole + 1).toBool()) << "absent is_locked reads false";
    QDateTime modified = QDateTime::fromString(QStringLiteral("2021-03-01 10:00:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    modified.setTimeSpec(Qt::UTC);
    EXPECT_EQ(table->item(coat, 3)->text(), modified.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("Dazeru"));
    EXPECT_EQ(table->item(2, 1)->text(), QString()) << "an unknown type has no word";

    // Each user name is asked once.
    EXPECT_EQ(FakeWorkService()->calls.filter(QStringLiteral("userName")).size(), 2);
    EXPECT_TRUE(FakeWorkService()->calls.filter(QStringLiteral("login")).isEmpty())
        << "the share of the current sign-in needs no new login";
}

TEST_F(DownloadShareDialogTest, AnotherShareSignsOutAndInAgain)
{
    DownloadShareDialog dialog;
    FakeWorkService()->calls.clear();
    part<QListWidget>(dialog, "listShare")->setCurrentRow(1);
    const QStringList calls = FakeWorkService()->calls;
    ASSERT_GE(calls.size(), 4);
    EXPECT_EQ(calls.at(0), QStringLiteral("vyn://logout "));
    EXPECT_EQ(calls.at(1), QStringLiteral("disconnect"));
    EXPECT_TRUE(calls.at(2).startsWith(QStringLiteral("connect "))) << calls.at(2).toStdString();
    EXPECT_TRUE(calls.at(2).endsWith(QStringLiteral(":9688")));
    EXPECT_TRUE(calls.at(3).contains(QStringLiteral("\"shr_name\":\"S2\""))) << calls.at(3).toStdString();
    EXPECT_TRUE(calls.at(3).contains(QStringLiteral("\"username\":\"anna\"")));
    EXPECT_EQ(dialog.authInfo().shareName, QStringLiteral("S2"));
    EXPECT_EQ(part<QListWidget>(dialog, "listStore")->item(0)->text(), QStringLiteral("Shirts"));
    EXPECT_EQ(part<QTableWidget>(dialog, "tableWork")->rowCount(), 0);
    EXPECT_EQ(part<QTableWidget>(dialog, "tableWork")->columnCount(), 6);
}

TEST_F(DownloadShareDialogTest, SearchShowsOnlyMatchingRowsIgnoringCase)
{
    DownloadShareDialog dialog;
    auto* table = part<QTableWidget>(dialog, "tableWork");
    part<QLineEdit>(dialog, "editSearch")->setText(QStringLiteral("COAT"));
    EXPECT_FALSE(table->isRowHidden(rowOf(table, QStringLiteral("coat"))));
    EXPECT_TRUE(table->isRowHidden(rowOf(table, QStringLiteral("lay"))));
    EXPECT_TRUE(table->isRowHidden(rowOf(table, QStringLiteral("../x"))));
    part<QLineEdit>(dialog, "editSearch")->setText(QStringLiteral("ben"));
    EXPECT_FALSE(table->isRowHidden(rowOf(table, QStringLiteral("lay"))));
    EXPECT_FALSE(table->isRowHidden(rowOf(table, QStringLiteral("coat"))));
    EXPECT_TRUE(table->isRowHidden(rowOf(table, QStringLiteral("../x"))));
    part<QLineEdit>(dialog, "editSearch")->clear();
    for (int row = 0; row < table->rowCount(); ++row)
        EXPECT_FALSE(table->isRowHidden(row));
}

TEST_F(DownloadShareDialogTest, SaveWritesTheWorkAndItsGalleryBeside)
{
    DownloadShareDialog dialog;
    auto* table = part<QTableWidget>(dialog, "tableWork");
    click(dialog, QDialogButtonBox::Save);
    EXPECT_EQ(application.saveCalls, 0) << "nothing selected, nothing to save";

    table->selectRow(rowOf(table, QStringLiteral("coat")));
    EXPECT_EQ(dialog.selectedFileId(), QStringLiteral("w1"));
    EXPECT_EQ(dialog.selectedFileName(), QStringLiteral("coat"));
    application.saveAnswer = folder.path() + QStringLiteral("/coat.sty");
    answerNextMessageBox();
    click(dialog, QDialogButtonBox::Save);
    EXPECT_EQ(application.saveProposedName, QStringLiteral("coat.sty"));
    EXPECT_EQ(application.saveFilterIndexIn, 0);
    EXPECT_EQ(application.saveFilters,
              (QStringList{QStringLiteral("Pattern File (*.sty)"), QStringLiteral("Dazeru File (*.mar)")}));

    QFile work(folder.path() + QStringLiteral("/coat.sty"));
    ASSERT_TRUE(work.open(QIODevice::ReadOnly));
    EXPECT_EQ(work.readAll(), QByteArray("COAT-DOCUMENT"));
    QFile gallery(folder.path() + QStringLiteral("/coat.zoz"));
    ASSERT_TRUE(gallery.open(QIODevice::ReadOnly));
    EXPECT_EQ(gallery.readAll(), QByteArray("[{\"image\":\"front.png\"}]"));
    EXPECT_EQ(messageText, QStringLiteral("File: coat.sty saved at %1").arg(QDir(folder.path()).absolutePath()));
    EXPECT_TRUE(application.errors.isEmpty());
}

TEST_F(DownloadShareDialogTest, InvalidWorkDataWritesNothingAndShowsDownloadFailed)
{
    DownloadShareDialog dialog;
    auto* table = part<QTableWidget>(dialog, "tableWork");
    table->selectRow(rowOf(table, QStringLiteral("../x")));
    application.saveAnswer = folder.path() + QStringLiteral("/x.sty");
    click(dialog, QDialogButtonBox::Save);
    EXPECT_EQ(application.saveProposedName, QStringLiteral("x.sty")) << "no folder part of the server's name is proposed";
    EXPECT_FALSE(QFile::exists(application.saveAnswer));
    EXPECT_EQ(application.errors, QStringList{QStringLiteral("Download failed.")});

    application.errors.clear();
    FakeWorkService()->failingId = QStringLiteral("w1");
    table->selectRow(rowOf(table, QStringLiteral("coat")));
    application.saveAnswer = folder.path() + QStringLiteral("/coat.sty");
    click(dialog, QDialogButtonBox::Save);
    EXPECT_FALSE(QFile::exists(application.saveAnswer));
    EXPECT_EQ(application.errors, QStringList{QStringLiteral("Download failed.")});
}

TEST_F(DownloadShareDialogTest, FailedReplyOrCancelledDialogWritesAndShowsNothing)
{
    DownloadShareDialog dialog;
    auto* table = part<QTableWidget>(dialog, "tableWork");
    table->selectRow(rowOf(table, QStringLiteral("coat")));
    application.saveAnswer.clear();
    click(dialog, QDialogButtonBox::Save);
    EXPECT_TRUE(FakeWorkService()->calls.filter(QStringLiteral("get ")).isEmpty()) << "cancelled: nothing downloaded";

    FakeWorkService()->works.remove(QStringLiteral("w1"));
    application.saveAnswer = folder.path() + QStringLiteral("/coat.sty");
    click(dialog, QDialogButtonBox::Save);
    EXPECT_EQ(FakeWorkService()->calls.filter(QStringLiteral("get ")).size(), 1);
    EXPECT_FALSE(QFile::exists(application.saveAnswer));
    EXPECT_TRUE(application.errors.isEmpty());
}

TEST_F(DownloadShareDialogTest, SaveAndOpenOpensOnlyTheApplicationsOwnKind)
{
    OpeningWindow window;
    DownloadShareDialog dialog;
    auto* table = part<QTableWidget>(dialog, "tableWork");
    table->selectRow(rowOf(table, QStringLiteral("lay")));
    application.saveAnswer = folder.path() + QStringLiteral("/lay.mar");
    click(dialog, QDialogButtonBox::Open);
    EXPECT_EQ(application.saveFilterIndexIn, 1);
    EXPECT_EQ(application.saveProposedName, QStringLiteral("lay.mar"));
    EXPECT_TRUE(QFile::exists(application.saveAnswer));
    EXPECT_EQ(application.errors, QStringList{QStringLiteral("Cannot open, file format not correct.")});
    EXPECT_TRUE(window.opened.isEmpty());

    const QString savedName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("dazeru"));
    application.errors.clear();
    emit table->itemDoubleClicked(table->item(rowOf(table, QStringLiteral("lay")), 2));
    QCoreApplication::setApplicationName(savedName);
    EXPECT_TRUE(application.errors.isEmpty());
    EXPECT_EQ(window.opened, QStringList{application.saveAnswer});
}

TEST_F(DownloadShareDialogTest, LogoutAsksThenForgetsThePasswordAndCloses)
{
    QSettings().setValue(QStringLiteral("download_share/password"), QStringLiteral("remembered"));
    DownloadShareDialog dialog;
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    application.confirmAnswer = false;
    click(dialog, QDialogButtonBox::Cancel);
    EXPECT_EQ(application.questions, QStringList{QStringLiteral("Are you sure you want to log off?")});
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(QSettings().value(QStringLiteral("download_share/password")).toString(), QStringLiteral("remembered"));

    application.confirmAnswer = true;
    click(dialog, QDialogButtonBox::Cancel);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Rejected);
    EXPECT_TRUE(QSettings().value(QStringLiteral("download_share/password")).toString().isEmpty());
    EXPECT_TRUE(FakeWorkService()->token().isEmpty());
    QSettings().remove(QStringLiteral("download_share"));
}

TEST_F(DownloadShareDialogTest, ClosingTheDialogSignsOut)
{
    {
        DownloadShareDialog dialog;
        FakeWorkService()->calls.clear();
    }
    EXPECT_EQ(FakeWorkService()->calls, (QStringList{QStringLiteral("vyn://logout "), QStringLiteral("disconnect")}));
    EXPECT_TRUE(FakeWorkService()->token().isEmpty());
}

TEST_F(DownloadShareDialogTest, FailingListsLeaveEmptyViews)
{
    connector.shares.ok = false;
    {
        DownloadShareDialog dialog;
        EXPECT_EQ(part<QListWidget>(dialog, "listShare")->count(), 0);
        EXPECT_EQ(part<QListWidget>(dialog, "listStore")->count(), 0);
    }
    connector.shares.ok = true;
    FakeWorkService()->login(QStringLiteral("anna"), QStringLiteral("secret"), QStringLiteral("S1"));
    FakeWorkService()->failingId = QStringLiteral("S1.7");
    DownloadShareDialog dialog;
    auto* stores = part<QListWidget>(dialog, "listStore");
    ASSERT_EQ(stores->count(), 2);
    EXPECT_EQ(stores->item(0)->toolTip(), QStringLiteral("Total file 0"));
    EXPECT_EQ(part<QTableWidget>(dialog, "tableWork")->rowCount(), 0);
}

TEST(DownloadShareDialogWithoutServiceTest, SendsNothingAndDownloadsNothing)
{
    VynTest::TestApplication application;
    DownloadShareDialog dialog;
    EXPECT_EQ(dialog.findChild<QListWidget*>(QStringLiteral("listShare"))->count(), 0);
    EXPECT_TRUE(dialog.authInfo().userName.isEmpty());
    EXPECT_TRUE(dialog.selectedFileId().isEmpty());
    dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save)->click();
    EXPECT_EQ(application.saveCalls, 0);
}

// A work's data is clean Base64 of at least one byte; anything else is refused.
TEST(DownloadShareWorkDataTest, DecodesCleanBase64AndRefusesTheRest)
{
    EXPECT_EQ(DownloadShareDialog::decodeWork(QStringLiteral("U1RZ")), QByteArray("STY"));
    EXPECT_EQ(DownloadShareDialog::decodeWork(QStringLiteral("U1Q=")), QByteArray("ST"));
    const struct {
        const char* name;
        QVariant workData;
    } refused[] = {
        {"empty", QStringLiteral("")},
        {"absent", QVariant()},
        {"symbol outside Base64", QStringLiteral("U1R@")},
        {"text after the padding", QStringLiteral("U1Q=U1RZ")},
    };
    for (const auto& c : refused)
        EXPECT_THROW(DownloadShareDialog::decodeWork(c.workData), IOError) << c.name;
}
