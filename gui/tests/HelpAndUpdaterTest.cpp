// The updater's command line and the request to the local help program, answered by a
// server on 127.0.0.1 that stands for it.
#include "GuiTestSupport.h"

#include "gui/ConnectorImpl.h"
#include "gui/MainWindow.h"
#include "gui/ServiceHosts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <boost/make_shared.hpp>

using namespace VynSystem;

namespace {

constexpr int kNetworkWaitMs = 10000;

class HelpWindow : public MainWindow {};

// Keeps the application's name and version for one test.
struct ApplicationIdentity {
    ApplicationIdentity(const QString& name, const QString& version)
        : oldName(QCoreApplication::applicationName())
        , oldVersion(QCoreApplication::applicationVersion())
    {
        QCoreApplication::setApplicationName(name);
        QCoreApplication::setApplicationVersion(version);
    }
    ~ApplicationIdentity()
    {
        QCoreApplication::setApplicationName(oldName);
        QCoreApplication::setApplicationVersion(oldVersion);
    }
    QString oldName;
    QString oldVersion;
};

// Answers the first request with `status`, keeping its request line.
class HelpProgram : public QObject {
public:
    QByteArray requestLine;
    QByteArray status = "200 OK";

    HelpProgram()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }
    quint16 port() const { return server.serverPort(); }

private:
    void answer(QTcpSocket* socket)
    {
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        requestLine = buffer.left(buffer.indexOf("\r\n"));
        socket->write("HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok");
        socket->disconnectFromHost();
    }

    QTcpServer server;
    QByteArray buffer;
};

QList<QPair<QString, QString>> queryOf(const QByteArray& requestLine)
{
    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() < 2)
        return {};
    return QUrlQuery(QUrl(QString::fromLatin1(parts.at(1))).query(QUrl::FullyEncoded)).queryItems(QUrl::FullyDecoded);
}

} // namespace

TEST(UpdaterArgumentsTest, ProductVersionBuildAndLanguageInOrder)
{
    const struct {
        const char* name;
        const char* version;
        bool check;
        const char* product;
        const char* versionText;
    } cases[] = {
        {"VYN Pattern", "3.5", true, "Pattern", "35"},
        {"VYN Pattern", "3.5", false, "Pattern", "35"},
        {"Plotter Pro", "2", true, "Plot", "20"},
        {"vyn", "3.59", true, "vyn", "35"},
        {"Marker Studio", "beta", false, "Marker", "0"},
    };
    for (const auto& c : cases) {
        ApplicationIdentity identity{QLatin1String(c.name), QLatin1String(c.version)};
        QStringList expected{QCoreApplication::applicationFilePath(), QLatin1String(c.product),
                             QLatin1String(c.versionText), QStringLiteral("1234")};
        if (c.check)
            expected << QStringLiteral("checkupdates");
        expected << QStringLiteral("de_DE");
        EXPECT_EQ(MainWindow::updaterArguments(QStringLiteral("1234"), QStringLiteral("de_DE"), c.check), expected)
            << c.name;
    }
}

class OnlineHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(help.port(), 0);
        QSettings().setValue(QLatin1String(kHelpServicePortKey), help.port());
    }
    void TearDown() override { QSettings().remove(QLatin1String(kHelpServicePortKey)); }

    QList<QPair<QString, QString>> expectedQuery(const QString& email, const QString& share) const
    {
        const QString product = QStringLiteral("%1-%2(%3)")
                                    .arg(application.applicationShortName(), QCoreApplication::applicationVersion(),
                                         application.buildNumberStr());
        return {{"callback", "sharestatus"}, {"tool", "HelpCaller"}, {"--email", email}, {"--share", share},
                {"--lang", application.language()}, {"--product", product}};
    }

    VynTest::TestApplication application;
    HelpProgram help;
    HelpWindow window;
};

TEST_F(OnlineHelpTest, QueryCarriesTheAccountOfTheConnectorInOrder)
{
    auto connector = boost::make_shared<ConnectorImpl>(nullptr);
    connector->setAuthInfo({QStringLiteral("anna@example.com"), QStringLiteral("never sent"), QStringLiteral("S 1")});
    window.setConnector(connector);
    window.onlineHelp();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !help.requestLine.isEmpty(); }, kNetworkWaitMs));
    EXPECT_TRUE(help.requestLine.startsWith("GET /?"));
    EXPECT_FALSE(help.requestLine.contains("never"));
    EXPECT_EQ(queryOf(help.requestLine), expectedQuery(QStringLiteral("anna@example.com"), QStringLiteral("S 1")));
}

TEST_F(OnlineHelpTest, WithoutAConnectorTheQueryGoesOutWithoutAccount)
{
    window.onlineHelp();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !help.requestLine.isEmpty(); }, kNetworkWaitMs));
    EXPECT_EQ(queryOf(help.requestLine), expectedQuery(QString(), QString()));
    QTest::qWait(50);
    EXPECT_TRUE(application.errors.isEmpty());
}

TEST_F(OnlineHelpTest, FailedRequestIsReportedAsAnOnlineHelpError)
{
    help.status = "500 Internal Server Error";
    window.onlineHelp();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !application.errors.isEmpty(); }, kNetworkWaitMs));
    EXPECT_TRUE(application.errors.first().startsWith(QStringLiteral("Online Help Error: ")));
}
