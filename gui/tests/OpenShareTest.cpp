// The main window's download from the share: the remembered sign-in, the sign-in
// dialog and what is remembered after it, over a fake connector and work service.
#include "FakeShareService.h"
#include "GuiTestSupport.h"

#include "gui/DownloadShareDialog.h"
#include "gui/MainWindow.h"
#include "gui/SharePasswords.h"
#include "gui/SignInDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QSettings>
#include <QTimer>

#include <boost/make_shared.hpp>

using namespace VynSystem;

namespace {

constexpr int kPollMs = 5;

class ShareWindow : public MainWindow {};

// Answers the modal dialogs as they open: the sign-in dialog with the test's values
// (or a cancel), the download dialog by closing it after noting its title.
class DialogAnswers : public QObject {
public:
    QString user;
    QString password;
    bool remember = true;
    bool acceptSignIn = true;
    int signIns = 0;
    QString signInUsers; // the user-name field as filled
    bool signInRemember = false;
    QStringList downloads;

    DialogAnswers()
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogAnswers::answer);
        m_timer.start(kPollMs);
    }

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* signIn = qobject_cast<SignInDlg*>(modal)) {
            ++signIns;
            signInUsers = signIn->username();
            signInRemember = signIn->rememberMe();
            if (!acceptSignIn) {
                signIn->reject();
                return;
            }
            signIn->setUsername(user);
            signIn->setPassword(password);
            signIn->setRememberMe(remember);
            signIn->accept();
        } else if (auto* download = qobject_cast<DownloadShareDialog*>(modal)) {
            downloads << download->windowTitle();
            download->reject();
        }
    }
    QTimer m_timer;
};

class OpenShareTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connector = boost::make_shared<VynTest::FakeConnector>();
        connector->shares.ok = true;
        application.connectorValue = connector.get();
        window.setConnector(connector);
        QSettings settings;
        settings.remove(QStringLiteral("shareuser"));
        settings.remove(QStringLiteral("download_share"));
    }
    void TearDown() override
    {
        QSettings settings;
        settings.remove(QStringLiteral("shareuser"));
        settings.remove(QStringLiteral("download_share"));
    }
    static void remember(const QStringList& users, const QString& password)
    {
        QSettings settings;
        settings.setValue(QStringLiteral("shareuser"), users);
        settings.setValue(QStringLiteral("download_share/password"), encipherSharePassword(password));
    }
    static QString storedPassword()
    {
        return decipherSharePassword(QSettings().value(QStringLiteral("download_share/password")).toByteArray());
    }
    static QStringList storedUsers() { return QSettings().value(QStringLiteral("shareuser")).toStringList(); }

    VynTest::TestApplication application;
    boost::shared_ptr<VynTest::FakeConnector> connector;
    ShareWindow window;
    DialogAnswers answers;
};

} // namespace

TEST(SharePasswordsTest, LatinOnePasswordsRoundTripOthersAreNotStored)
{
    const QString cafe = QStringLiteral("caf\u00e9");
    const QByteArray stored = encipherSharePassword(cafe);
    EXPECT_EQ(stored.size(), 4);
    EXPECT_NE(stored, cafe.toLatin1());
    EXPECT_EQ(decipherSharePassword(stored), cafe);
    EXPECT_TRUE(encipherSharePassword(QStringLiteral("5\u20ac")).isEmpty());
    EXPECT_TRUE(encipherSharePassword(QString()).isEmpty());
}

TEST_F(OpenShareTest, RememberedSignInOpensTheDownloadDirectly)
{
    remember({QStringLiteral("anna"), QStringLiteral("bert")}, QStringLiteral("secret"));
    window.onOpenShare();
    EXPECT_EQ(answers.signIns, 0);
    EXPECT_EQ(connector->asked.value(0), QStringLiteral("anna/secret")) << "the download dialog asks after it";
    EXPECT_EQ(answers.downloads, QStringList{QStringLiteral("Download from: anna")});
    EXPECT_TRUE(connector->fake()->calls.contains(QStringLiteral("connect share.vyn.example:9688")));
}

TEST_F(OpenShareTest, RememberBoxOnStoresPasswordAndPutsTheUserFirst)
{
    QSettings().setValue(QStringLiteral("shareuser"),
                         QStringList{"u1", "bert", "u3", "u4", "u5"});
    answers.user = QStringLiteral("bert");
    answers.password = QStringLiteral("caf\u00e9");
    window.onOpenShare();
    EXPECT_EQ(answers.signIns, 1);
    EXPECT_EQ(answers.signInUsers, QStringLiteral("u1"));
    EXPECT_TRUE(answers.signInRemember) << "the remember box defaults to on";
    EXPECT_EQ(answers.downloads, QStringList{QStringLiteral("Download from: bert")});
    EXPECT_EQ(storedUsers(), (QStringList{"bert", "u1", "u3", "u4", "u5"}));
    EXPECT_EQ(storedPassword(), QStringLiteral("caf\u00e9"));

    // The remembered non-ASCII password is used next time without a dialog.
    connector->asked.clear();
    window.onOpenShare();
    EXPECT_EQ(answers.signIns, 1);
    EXPECT_EQ(connector->asked.value(0), QStringLiteral("bert/caf\u00e9"));
}

TEST_F(OpenShareTest, SixthUserDropsTheOldestAndAPasswordLatinOneCannotHoldIsNotRemembered)
{
    remember({"u1", "u2", "u3", "u4", "u5"}, QString());
    answers.user = QStringLiteral("u6");
    answers.password = QStringLiteral("5\u20ac");
    window.onOpenShare();
    EXPECT_EQ(storedUsers(), (QStringList{"u6", "u1", "u2", "u3", "u4"}));
    EXPECT_TRUE(QSettings().value(QStringLiteral("download_share/password")).toByteArray().isEmpty());
}

TEST_F(OpenShareTest, RememberBoxOffLeavesOlderRememberedValues)
{
    remember({QStringLiteral("anna")}, QStringLiteral("old"));
    connector->shares.ok = false; // the remembered password is refused
    answers.user = QStringLiteral("bert");
    answers.password = QStringLiteral("new");
    answers.remember = false;
    // Refused with the typed password as well: the account message, no download.
    window.onOpenShare();
    EXPECT_EQ(answers.signIns, 1);
    EXPECT_EQ(application.questions,
              QStringList{QStringLiteral("No variable share found. Please check whether the account has expired.")});
    EXPECT_TRUE(answers.downloads.isEmpty());

    application.questions.clear();
    application.confirmAnswer = false;
    connector->shares.ok = true;
    QSettings().remove(QStringLiteral("download_share/password")); // no remembered sign-in
    QSettings().setValue(QStringLiteral("download_share/password"), encipherSharePassword(QStringLiteral("old")));
    QSettings().setValue(QStringLiteral("shareuser"), QStringList());
    window.onOpenShare();
    EXPECT_EQ(answers.signIns, 2) << "a password without a user list is not used";
    EXPECT_EQ(answers.downloads, QStringList{QStringLiteral("Download from: bert")});
    EXPECT_EQ(storedPassword(), QStringLiteral("old"));
    EXPECT_TRUE(storedUsers().isEmpty());
}

TEST_F(OpenShareTest, CancelledSignInOrNoServerOpensNothing)
{
    answers.acceptSignIn = false;
    window.onOpenShare();
    EXPECT_EQ(answers.signIns, 1);
    EXPECT_TRUE(answers.downloads.isEmpty());
    EXPECT_TRUE(connector->asked.isEmpty());

    ShareWindow unconnected;
    unconnected.onOpenShare();
    EXPECT_EQ(answers.signIns, 1);
}

TEST(ConnectorServerTest, EmptyAddressIsTheDefaultServerAndOthersMustBeHostAndPort)
{
    VynTest::FakeConnector connector;
    EXPECT_TRUE(connector.connectServer(QString()));
    EXPECT_TRUE(connector.connectServer(QStringLiteral("127.0.0.1:9700")));
    EXPECT_FALSE(connector.connectServer(QStringLiteral("127.0.0.1")));
    EXPECT_FALSE(connector.connectServer(QStringLiteral("a:1:2")));
    EXPECT_EQ(connector.fake()->calls, (QStringList{QStringLiteral("connect share.vyn.example:9688"),
                                                    QStringLiteral("connect 127.0.0.1:9700")}));
    EXPECT_FALSE(ConnectorImpl(nullptr).connectServer(QString()));
}

namespace {

class SignInTest : public OpenShareTest {
protected:
    void SetUp() override
    {
        OpenShareTest::SetUp();
        license().remove(QString());
    }
    void TearDown() override
    {
        license().remove(QString());
        OpenShareTest::TearDown();
    }
    static QSettings& license()
    {
        static QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("personal"),
                                  QStringLiteral("license"));
        return settings;
    }
    bool signIn()
    {
        QString workId = QStringLiteral("stale");
        const bool ok = window.signIn(QStringList(), workId);
        EXPECT_TRUE(workId.isEmpty());
        return ok;
    }
};

} // namespace

TEST_F(SignInTest, DialogSignInRemembersAndTheNextOneIsSilent)
{
    answers.user = QStringLiteral("anna");
    answers.password = QStringLiteral("caf\u00e9");
    EXPECT_TRUE(signIn());
    EXPECT_EQ(answers.signIns, 1);
    EXPECT_EQ(connector->authInfo().userName, QStringLiteral("anna"));
    EXPECT_EQ(license().value("shareuser").toStringList(), QStringList{QStringLiteral("anna")});
    EXPECT_EQ(decipherSharePassword(license().value("password").toByteArray()), QStringLiteral("caf\u00e9"));
    EXPECT_TRUE(license().value("remember").toBool());

    connector->setAuthInfo({});
    connector->asked.clear();
    EXPECT_TRUE(signIn());
    EXPECT_EQ(answers.signIns, 1) << "the remembered password signs in without the dialog";
    EXPECT_EQ(connector->asked, QStringList{QStringLiteral("anna/caf\u00e9")});
}

TEST_F(SignInTest, SixthUserDropsTheOldestAndRememberOffForgetsThePassword)
{
    license().setValue("shareuser", QStringList{"u1", "u2", "u3", "u4", "u5"});
    license().setValue("password", encipherSharePassword(QStringLiteral("old")));
    connector->setAuthInfo({QStringLiteral("u6"), QStringLiteral("pw"), QString()});
    EXPECT_TRUE(signIn());
    EXPECT_EQ(answers.signIns, 0);
    EXPECT_EQ(license().value("shareuser").toStringList(), (QStringList{"u6", "u1", "u2", "u3", "u4"}));
    EXPECT_FALSE(license().contains("password")) << "an account already held is not remembered";
    EXPECT_FALSE(license().value("remember").toBool());
}

TEST_F(SignInTest, WrongRememberedPasswordShowsTheAccountMessageAndIsRemoved)
{
    license().setValue("shareuser", QStringList{QStringLiteral("anna")});
    license().setValue("password", encipherSharePassword(QStringLiteral("wrong")));
    connector->shares.ok = false;
    application.confirmAnswer = false;
    EXPECT_FALSE(signIn());
    EXPECT_EQ(answers.signIns, 0);
    EXPECT_EQ(application.questions,
              QStringList{QStringLiteral("No variable share found. Please check whether the account has expired.")});
    EXPECT_FALSE(license().contains("password"));
    EXPECT_TRUE(connector->authInfo().userName.isEmpty());

    answers.acceptSignIn = false;
    EXPECT_FALSE(signIn());
    EXPECT_EQ(answers.signIns, 1) << "without the remembered password the dialog is shown";
}

TEST_F(SignInTest, WithoutAConnectorTheAnswerIsFalse)
{
    ShareWindow unconnected;
    QString workId;
    EXPECT_FALSE(unconnected.signIn(QStringList(), workId));
    EXPECT_EQ(answers.signIns, 0);
}

namespace {

class WorkSignInTest : public OpenShareTest {
protected:
    void SetUp() override
    {
        OpenShareTest::SetUp();
        authority().remove(QString());
        connector->fake()->calls.clear();
    }
    void TearDown() override
    {
        authority().remove(QString());
        OpenShareTest::TearDown();
    }
    static QSettings& authority()
    {
        static QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                                  QString());
        return settings;
    }
    static void store(const QString& user, const QString& password, const QDateTime& time)
    {
        authority().setValue("authority/user_name", user);
        authority().setValue("authority/password", encipherSharePassword(password));
        authority().setValue("authority/datetime", time);
    }
    QStringList logins() const
    {
        return connector->fake()->calls.filter(QStringLiteral("vyn://login"));
    }
};

} // namespace

TEST_F(WorkSignInTest, StoredPasswordWithinADaySignsInSilentlyOlderShowsTheDialog)
{
    const QStringList arguments{"user=anna", "work=w1", "sharename=S1", "url=127.0.0.1"};
    store(QStringLiteral("anna"), QStringLiteral("secret"), QDateTime::currentDateTime().addSecs(-86399));
    QString workId;
    EXPECT_TRUE(window.signIn(arguments, workId));
    EXPECT_EQ(workId, QStringLiteral("w1"));
    EXPECT_EQ(answers.signIns, 0);
    EXPECT_TRUE(connector->fake()->calls.contains(QStringLiteral("connect 127.0.0.1:9688")));
    ASSERT_EQ(logins().size(), 1);
    EXPECT_TRUE(logins().first().contains(QStringLiteral("\"password\":\"secret\"")));
    EXPECT_TRUE(connector->fake()->calls.contains(QStringLiteral("disconnect")));
    const QDateTime renewed = authority().value("authority/datetime").toDateTime();
    EXPECT_LE(qAbs(renewed.secsTo(QDateTime::currentDateTime())), 5) << "the day starts again";

    connector->fake()->logout();
    store(QStringLiteral("anna"), QStringLiteral("secret"), QDateTime::currentDateTime().addSecs(-86401));
    answers.acceptSignIn = false;
    EXPECT_FALSE(window.signIn(arguments, workId));
    EXPECT_TRUE(workId.isEmpty());
    EXPECT_EQ(answers.signIns, 1);
    EXPECT_EQ(connector->fake()->calls.last(), QStringLiteral("disconnect")) << "cancelling still closes the session";
}

TEST_F(WorkSignInTest, QueryPasswordIsUsedAndNeverStored)
{
    store(QStringLiteral("bert"), QStringLiteral("kept"), QDateTime::currentDateTime().addDays(-3));
    QString workId;
    EXPECT_TRUE(window.signIn({"user=anna", "work=w2", "sharename=S1", "password=given", "url=127.0.0.1:9700"}, workId));
    EXPECT_EQ(answers.signIns, 0);
    EXPECT_TRUE(connector->fake()->calls.contains(QStringLiteral("connect 127.0.0.1:9700")));
    ASSERT_EQ(logins().size(), 1);
    EXPECT_TRUE(logins().first().contains(QStringLiteral("\"password\":\"given\"")));
    EXPECT_EQ(authority().value("authority/user_name").toString(), QStringLiteral("bert"));
    EXPECT_EQ(decipherSharePassword(authority().value("authority/password").toByteArray()), QStringLiteral("kept"));
}

TEST_F(WorkSignInTest, RefusedDialogSignInBlanksTheStoredPassword)
{
    store(QStringLiteral("anna"), QStringLiteral("old"), QDateTime::currentDateTime().addDays(-2));
    connector->fake()->refuseLogin = true;
    answers.user = QStringLiteral("anna");
    answers.password = QStringLiteral("wrong");
    QString workId;
    EXPECT_FALSE(window.signIn({"user=anna", "work=w1", "sharename=S1", "url=127.0.0.1:9700"}, workId));
    EXPECT_EQ(answers.signIns, 1);
    EXPECT_TRUE(authority().value("authority/password").toByteArray().isEmpty());
    EXPECT_FALSE(authority().value("authority/datetime").toDateTime().isValid());
    EXPECT_EQ(authority().value("authority/server").toString(), QStringLiteral("127.0.0.1:9700"));
    EXPECT_FALSE(window.signIn({QString()}, workId)) << "an empty query";
}
