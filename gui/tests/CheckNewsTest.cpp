// The news check against a small HTTP server on 127.0.0.1: notification of new and
// repeated announcements, the history, the fallback record, the body cap and the page
// address. No test reaches any other address.
#include "GuiTestSupport.h"

#include "gui/CheckNews.h"
#include "gui/MainWindow.h"
#include "gui/ServiceHosts.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace VynSystem;

namespace {

constexpr int kNetworkWaitMs = 10000;

// Answers every request with the body set by the test, then closes the connection.
class AnnouncementServer : public QObject {
public:
    QByteArray body;
    QList<QByteArray> requestLines;

    AnnouncementServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }
    quint16 port() const { return server.serverPort(); }
    void close() { server.close(); }

private:
    void answer(QTcpSocket* socket)
    {
        const QByteArray request = socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        requestLines.append(request.left(request.indexOf("\r\n")));
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer server;
};

class NewsWindow : public MainWindow {
public:
    int shown = 0;
    void onBrowseNews() override { ++shown; }
};

QStringList history()
{
    return QSettings().value(QStringLiteral("news/history")).toStringList();
}

QJsonObject record(const QString& entry)
{
    return QJsonDocument::fromJson(QByteArray::fromBase64(entry.toLatin1())).object();
}

class CheckNewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.port() != 0);
        QSettings().setValue(QLatin1String(kUpdateServerHostKey), server.address());
        QSettings().remove(QStringLiteral("news/history"));
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    }
    void TearDown() override
    {
        QSettings().remove(QLatin1String(kUpdateServerHostKey));
        QSettings().remove(QLatin1String(kNewsSiteHostKey));
        QSettings().remove(QStringLiteral("news/history"));
        QLocale::setDefault(QLocale::c());
    }
    void runCheck(bool interactive)
    {
        news.check(interactive);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !news.isChecking(); }, kNetworkWaitMs));
    }

    VynTest::TestApplication application;
    NewsWindow window;
    AnnouncementServer server;
    CheckNews news;
};

const QByteArray kNews("<news title=\"T\" htmlfilename=\"f\" languages=\"en de\"/>");

} // namespace

TEST_F(CheckNewsTest, NewAnnouncementNotifiesOnceAndInteractiveChecksAlways)
{
    server.body = kNews;
    runCheck(false);
    EXPECT_EQ(window.shown, 1);
    ASSERT_EQ(server.requestLines.size(), 1);
    EXPECT_TRUE(server.requestLines.first().startsWith("GET /announcement.py?lang=de&build="))
        << server.requestLines.first().constData();

    runCheck(false);
    EXPECT_EQ(window.shown, 1) << "the same announcement is not shown twice unasked";
    runCheck(true);
    EXPECT_EQ(window.shown, 2);

    ASSERT_EQ(history().size(), 1);
    const QJsonObject stored = record(history().first());
    EXPECT_EQ(stored.value("title").toString(), QStringLiteral("T"));
    EXPECT_EQ(stored.value("filename").toString(), QStringLiteral("f"));
    EXPECT_EQ(stored.value("languages").toString(), QStringLiteral("en de"));
    EXPECT_TRUE(news.latestNews().endsWith(QStringLiteral("/assets/news/de_f"))) << news.latestNews().toStdString();
}

TEST_F(CheckNewsTest, HistoryKeepsTheTenNewestAnnouncements)
{
    for (int i = 0; i < 11; ++i) {
        server.body = QStringLiteral("<news title=\"N%1\" htmlfilename=\"n%1\"/>").arg(i).toUtf8();
        runCheck(false);
    }
    EXPECT_EQ(window.shown, 11);
    const QStringList stored = history();
    ASSERT_EQ(stored.size(), 10);
    EXPECT_EQ(record(stored.first()).value("title").toString(), QStringLiteral("N10"));
    EXPECT_EQ(record(stored.last()).value("title").toString(), QStringLiteral("N1"));
    EXPECT_EQ(record(stored.first()).value("languages").toString(), QStringLiteral("en zh_cn zh_tw"));
}

TEST_F(CheckNewsTest, ClosedPortStoresTheFallbackAnnouncement)
{
    server.close();
    runCheck(false);
    EXPECT_EQ(window.shown, 1);
    ASSERT_EQ(history().size(), 1);
    const QJsonObject stored = record(history().first());
    EXPECT_EQ(stored.value("title").toString(), QStringLiteral("Announcement"));
    EXPECT_EQ(stored.value("filename").toString(), QStringLiteral("announcement"));
    EXPECT_FALSE(stored.contains("url"));
    // "en zh_cn zh_tw" has no "de": the English page.
    EXPECT_TRUE(news.latestNews().endsWith(QStringLiteral("/assets/news/en_announcement")));
}

TEST_F(CheckNewsTest, BodyBeyondTheCapIsNoAnnouncement)
{
    const auto bodyOfSize = [](int size) {
        QByteArray body("<news title=\"Big\" htmlfilename=\"big\" pad=\"\"/>");
        body.insert(body.indexOf("pad=\"") + 5, QByteArray(size - body.size(), 'x'));
        return body;
    };
    server.body = bodyOfSize(64 * 1024);
    runCheck(false);
    EXPECT_EQ(record(history().first()).value("title").toString(), QStringLiteral("Big")) << "exactly at the cap";
    server.body = bodyOfSize(64 * 1024 + 1);
    runCheck(false);
    EXPECT_EQ(record(history().first()).value("title").toString(), QStringLiteral("Announcement"));
}

TEST_F(CheckNewsTest, OnlyWebAddressesAreGivenOut)
{
    QSettings().setValue(QLatin1String(kNewsSiteHostKey), QStringLiteral("http://127.0.0.1"));
    const struct {
        const char* url;
        const char* expected;
    } cases[] = {
        {"file:///etc/passwd", "http://127.0.0.1/assets/news/de_f"},
        {"javascript:alert(1)", "http://127.0.0.1/assets/news/de_f"},
        {"https://127.0.0.1/special.html", "https://127.0.0.1/special.html"},
        {"http://127.0.0.1/plain.html", "http://127.0.0.1/plain.html"},
    };
    for (const auto& c : cases) {
        server.body = QStringLiteral("<news title=\"T\" htmlfilename=\"f\" languages=\"en de\" url=\"%1\"/>")
                          .arg(QString::fromLatin1(c.url))
                          .toUtf8();
        runCheck(true);
        EXPECT_EQ(news.latestNews(), QString::fromLatin1(c.expected)) << c.url;
    }
}

TEST_F(CheckNewsTest, LanguageOfTheDefaultPageFollowsTheRecord)
{
    QSettings().setValue(QLatin1String(kNewsSiteHostKey), QStringLiteral("http://127.0.0.1"));
    const struct {
        const char* locale;
        const char* languages;
        const char* expected;
    } cases[] = {
        {"de_DE", "en zh_cn zh_tw", "http://127.0.0.1/assets/news/en_f"},
        {"zh_CN", "en zh_cn zh_tw", "http://127.0.0.1/assets/news/zh_cn_f"},
        {"de_DE", "en de", "http://127.0.0.1/assets/news/de_f"},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        server.body = QStringLiteral("<news htmlfilename=\"f\" languages=\"%1\"/>").arg(QString::fromLatin1(c.languages)).toUtf8();
        runCheck(true);
        EXPECT_EQ(news.latestNews(), QString::fromLatin1(c.expected)) << c.locale << " " << c.languages;
    }
}

TEST(CheckNewsRecordTest, NonXmlBodyGivesTheFallbackAndBrokenHistoryGivesNothing)
{
    for (const char* body : {"", "not xml", "<unclosed"})
        EXPECT_EQ(CheckNews::announcementFrom(body).value("title").toString(), QStringLiteral("Announcement")) << body;
    QSettings().setValue(QStringLiteral("news/history"), QStringList{QStringLiteral("%%not base64 json%%")});
    CheckNews news;
    EXPECT_TRUE(news.latestNews().isEmpty());
    QSettings().remove(QStringLiteral("news/history"));
}

TEST(ServiceHostsTest, SettingsReplaceTheBuiltInHosts)
{
    const struct {
        const char* key;
        QString (*host)();
        const char* builtIn;
    } cases[] = {
        {kUpdateServerHostKey, &updateServerHost, kBuiltInUpdateServerHost},
        {kNewsSiteHostKey, &newsSiteHost, kBuiltInNewsSiteHost},
        {kShareServerHostKey, &shareServerHost, kBuiltInShareServerHost},
    };
    for (const auto& c : cases) {
        QSettings().remove(QLatin1String(c.key));
        EXPECT_EQ(c.host(), QLatin1String(c.builtIn)) << c.key;
        QSettings().setValue(QLatin1String(c.key), QStringLiteral(" 127.0.0.1 "));
        EXPECT_EQ(c.host(), QStringLiteral("127.0.0.1")) << c.key;
        QSettings().remove(QLatin1String(c.key));
    }
    EXPECT_TRUE(QString::fromLatin1(kBuiltInUpdateServerHost).startsWith(QLatin1String("https://")));
}

TEST(CheckNewsLifetimeTest, AbandonedCheckRecordsNothing)
{
    VynTest::TestApplication application;
    NewsWindow window;
    AnnouncementServer server; // no event runs before the check is abandoned
    QSettings().setValue(QLatin1String(kUpdateServerHostKey), server.address());
    QSettings().remove(QStringLiteral("news/history"));
    {
        CheckNews news;
        news.check(false);
        EXPECT_TRUE(news.isChecking());
        news.check(true); // a second check while one runs does nothing
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(window.shown, 0);
    EXPECT_TRUE(history().isEmpty());
    QSettings().remove(QLatin1String(kUpdateServerHostKey));
}

TEST_F(CheckNewsTest, MainWindowChecksOnlyWhenTheSiteAnswers)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    QSettings().setValue(QLatin1String(kNewsSiteHostKey), QStringLiteral("http://127.0.0.1:%1").arg(closedPort));
    window.checkNews(false);
    EXPECT_TRUE(application.errors.isEmpty());
    window.checkNews(true);
    EXPECT_EQ(application.errors,
              QStringList{QStringLiteral("Please connect to the internet to read the announcement.")});
    EXPECT_TRUE(server.requestLines.isEmpty());

    server.body = kNews;
    QSettings().setValue(QLatin1String(kNewsSiteHostKey), server.address());
    window.checkNews(false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.shown == 1; }, kNetworkWaitMs));
    EXPECT_EQ(server.requestLines.size(), 1);
}
