// The store requests and the connector over a real session with the scripted server:
// the server reads each request's path and parameters from the shared table.
#include "ServiceUnderTest.h"
#include "ShareSessionServer.h"

#include "gui/ConnectorImpl.h"
#include "gui/ShareStoreRequests.h"

#include "core/XJson.h"

#include <gtest/gtest.h>

#include <QSettings>

using namespace VynSystem;
using VynTest::ServiceUnderTest;
using VynTest::ShareSessionServer;

namespace {

// "vyn://token@share/path?json" split into its path and parameters.
struct ParsedRequest {
    QString path;
    XJsonObject parameters;
};

ParsedRequest parse(const QByteArray& request)
{
    const int slash = request.indexOf('/', int(qstrlen("vyn://")));
    const int question = request.indexOf('?');
    return {QString::fromUtf8(request.mid(slash + 1, question - slash - 1)),
            XJsonDocument::fromJson(request.mid(question + 1)).object()};
}

// Answers the login, and every store request whose parameters match its table entry.
QByteArray storeServer(const QByteArray& request)
{
    const ParsedRequest parsed = parse(request);
    if (parsed.path == QLatin1String("login"))
        return "vyn:///?\"tok-7\"";
    const StoreRequestForm* form = storeRequestFormOfPath(parsed.path);
    if (!form || parsed.parameters.size() != form->parameterCount)
        return "_err://vyn/store:Unknown request";
    for (int i = 0; i < form->parameterCount; ++i) {
        if (!parsed.parameters.contains(QLatin1String(form->parameterKeys[std::size_t(i)])))
            return "_err://vyn/store:Missing parameter";
    }
    if (parsed.parameters.value(QStringLiteral("id")).toString() == QLatin1String("locked"))
        return "_err://vyn/unlock:Work is not locked";
    if (form->request == StoreRequest::Shares)
        return "vyn:///?{\"S1\":\"First\",\"S2\":\"Second\"}";
    return "vyn:///?[{\"path\":\"" + parsed.path.toUtf8() + "\"}]";
}

class WorkServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings personal(QStringLiteral("personal"), QString());
        personal.setValue(QStringLiteral("share/server"),
                          QStringLiteral("127.0.0.1:") + QString::fromLatin1(session.server.portText()));
    }
    void TearDown() override { QSettings(QStringLiteral("personal"), QString()).remove(QStringLiteral("share")); }
    void signIn(WorkService& service)
    {
        ASSERT_TRUE(service.connect("share.invalid", "9688").isEmpty());
        service.login(QStringLiteral("anna"), QStringLiteral("pw"), QStringLiteral("S1"));
        ASSERT_EQ(service.token(), QStringLiteral("tok-7"));
    }

    ShareSessionServer session{storeServer};
};

} // namespace

TEST_F(WorkServiceTest, StoreRequestsCarryTheTokenAndTheTablesParameters)
{
    const QStringList kDescription{QStringLiteral("JPEG"), QStringLiteral("Coat"), QStringLiteral("anna"),
                                   QStringLiteral("Shop"), QStringLiteral("winter"), QString(),
                                   QStringLiteral("[]"), QStringLiteral("1.0")};
    ServiceUnderTest service;
    signIn(service);
    const struct {
        const char* path;
        std::function<ServiceReply()> call;
    } cases[] = {
        {"work_list", [&] { return service.workList(QStringLiteral("S1.7")); }},
        {"user_name", [&] { return service.userName(QStringLiteral("3")); }},
        {"work", [&] { return service.get(QStringLiteral("w1")); }},
        {"create_work", [&] { return service.createWork(QStringLiteral("S1.7"), QStringLiteral("P"), QStringLiteral("coat")); }},
        {"put_work", [&] { return service.putWork(QStringLiteral("w1"), "body", kDescription); }},
        {"unlock", [&] { return service.unlock(QStringLiteral("w1")); }},
    };
    for (const auto& c : cases) {
        const ServiceReply reply = c.call();
        EXPECT_TRUE(reply.ok) << c.path << ": " << reply.bytes.toStdString();
        EXPECT_EQ(reply.bytes, "vyn:///?[{\"path\":\"" + QByteArray(c.path) + "\"}]");
        EXPECT_TRUE(session.requests().last().startsWith("vyn://tok-7@S1/" + QByteArray(c.path) + "?")) << c.path;
    }
    EXPECT_EQ(session.requests().last(), QByteArray("vyn://tok-7@S1/unlock?{\"id\":\"w1\"}"));
}

TEST_F(WorkServiceTest, AnErrorReplyIsNoSuccessAndWithoutATokenNothingIsSent)
{
    ServiceUnderTest service;
    ASSERT_TRUE(service.connect("share.invalid", "9688").isEmpty());
    EXPECT_FALSE(service.workList(QStringLiteral("S1")).ok);
    EXPECT_TRUE(session.requests().isEmpty());

    signIn(service);
    const ServiceReply refused = service.unlock(QStringLiteral("locked"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(service.lastErr(), QStringLiteral("Work is not locked"));
}

TEST_F(WorkServiceTest, TheConnectorListsTheSharesOfTheSignedInAccountOnly)
{
    auto owned = std::make_unique<ServiceUnderTest>();
    ServiceUnderTest* service = owned.get();
    ConnectorImpl connector(std::move(owned));
    EXPECT_FALSE(connector.getShares(QStringLiteral("anna"), QStringLiteral("pw")).ok) << "not signed in";

    signIn(*service);
    const int before = session.requests().size();
    EXPECT_FALSE(connector.getShares(QStringLiteral("ben"), QStringLiteral("pw")).ok) << "another account";
    EXPECT_EQ(session.requests().size(), before);

    const SharesReply shares = connector.getShares(QStringLiteral("anna"), QStringLiteral("pw"));
    ASSERT_TRUE(shares.ok);
    EXPECT_EQ(shares.shares, (QMap<QString, QString>{{QStringLiteral("S1"), QStringLiteral("First")},
                                                     {QStringLiteral("S2"), QStringLiteral("Second")}}));
    EXPECT_EQ(session.requests().last(), QByteArray("vyn://tok-7@S1/shares?{\"username\":\"anna\"}"));
    EXPECT_FALSE(session.requests().last().contains("pw")) << "the token stands for the password";

    connector.setAuthInfo({QStringLiteral("anna"), QStringLiteral("pw"), QStringLiteral("S1")});
    EXPECT_EQ(connector.authInfo().shareName, QStringLiteral("S1"));
}

TEST_F(WorkServiceTest, TheConnectorStoresAWorkOnlyWhenSignedIn)
{
    auto owned = std::make_unique<ServiceUnderTest>();
    ServiceUnderTest* service = owned.get();
    ConnectorImpl connector(std::move(owned));
    const auto put = [&connector] {
        return connector.put(QStringLiteral("w9"), "coat body", "JPEG", QStringLiteral("Coat"), QStringLiteral("anna"),
                             QStringLiteral("Shop"), QStringLiteral("winter"), QString(), QStringLiteral("[]"),
                             QStringLiteral("1.0"));
    };
    EXPECT_FALSE(put()) << "not signed in";
    EXPECT_TRUE(session.requests().isEmpty());

    signIn(*service);
    EXPECT_TRUE(put());
    const ParsedRequest stored = parse(session.requests().last());
    EXPECT_EQ(stored.path, QStringLiteral("put_work"));
    EXPECT_EQ(QByteArray::fromBase64(stored.parameters.value(QStringLiteral("workdata")).toString().toLatin1()),
              QByteArray("coat body"));
    EXPECT_EQ(stored.parameters.value(QStringLiteral("title")).toString(), QStringLiteral("Coat"));
    EXPECT_EQ(stored.parameters.value(QStringLiteral("version")).toString(), QStringLiteral("1.0"));
}
