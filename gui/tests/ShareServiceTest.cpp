// The reply reader, and the sign-in record, token, server address setting and error
// check of the share client over the in-process stand-in server.
#include "FakeShareService.h"

#include "gui/AbstractService.h"
#include "gui/SymResponse.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QSettings>

using namespace VynSystem;

TEST(SymResponseTest, PrefixIsDroppedAndQuotedJsonUnquoted)
{
    const struct {
        const char* reply;
        const char* payload;
    } cases[] = {
        {"vyn:///?{\"name\":\"Anna\"}", "{\"name\":\"Anna\"}"},
        {"{\"name\":\"Anna\"}", "{\"name\":\"Anna\"}"},
        {"vyn:///?{\"list\":\"[{\\\"a\\\":1}]\"}", "{\"list\":[{\"a\":1}]}"},
        {"vyn:///?{\"ids\":\"[[1, 2], ]\"}", "{\"ids\":[1, 2]}"},
    };
    for (const auto& c : cases) {
        const SymResponse response{QByteArray(c.reply)};
        EXPECT_EQ(response.data(), QByteArray(c.payload)) << c.reply;
        EXPECT_TRUE(response.isValid()) << c.reply;
    }
}

TEST(SymResponseTest, ValueComesFromTheObjectOrTheFirstElementHoldingIt)
{
    const SymResponse object(QByteArray("vyn:///?{\"name\":\"Anna\",\"id\":3}"));
    EXPECT_EQ(object.value("name").toString(), QStringLiteral("Anna"));
    EXPECT_EQ(object.value("id").toInt(), 3);
    EXPECT_FALSE(object.value("missing").isValid());
    const SymResponse array(QByteArray("vyn:///?[{\"a\":1},{\"name\":\"Ben\"},{\"name\":\"Cy\"}]"));
    EXPECT_EQ(array.value("name").toString(), QStringLiteral("Ben"));
    EXPECT_FALSE(array.value("missing").isValid());
    EXPECT_EQ(array.document().array().size(), 3);
    const SymResponse copy = array;
    EXPECT_EQ(copy.data(), array.data());
    EXPECT_FALSE(SymResponse().isValid());
}

TEST(SymResponseTest, MalformedPayloadRaisesIOError)
{
    for (const char* reply : {"vyn:///?{\"name\":", "vyn:///?not json", "\xff\xfe", "vyn:///?", ""})
        EXPECT_THROW(SymResponse{QByteArray(reply)}, IOError) << reply;
}

TEST(SymResponseTest, CopiesShareSetDataAndTheWrongShapeIsRefused)
{
    SymResponse object(QByteArray("vyn:///?{\"a\":1}"));
    EXPECT_EQ(object.toJson().value(QStringLiteral("a")).toInt(), 1);
    EXPECT_THROW(object.toArray(), AssertionError);
    SymResponse copy = object;
    copy.setData("vyn:///?\"[[1,2], ]\"");
    EXPECT_EQ(object.toArray(), QJsonArray({1, 2})) << "copies share one reply";
    EXPECT_THROW(object.toJson(), AssertionError);
    EXPECT_FALSE(object.value(QStringLiteral("a")).isValid());
    EXPECT_THROW(copy.setData("vyn:///?"), IOError);
    EXPECT_TRUE(object.document().isNull());
    EXPECT_FALSE(object.isValid());
}

TEST(AbstractServiceTest, LoginKeepsTheRecordAndTheTokenAndLogoutClearsThem)
{
    VynTest::FakeWorkService service;
    EXPECT_TRUE(service.token().isEmpty());
    const QByteArray reply = service.login(QStringLiteral("anna"), QStringLiteral("secret"), QStringLiteral("S1"));
    EXPECT_EQ(reply, QByteArray("vyn:///?\"token-1\""));
    EXPECT_EQ(service.token(), QStringLiteral("token-1"));
    QString slotToken;
    ASSERT_TRUE(QMetaObject::invokeMethod(&service, "token", Q_RETURN_ARG(QString, slotToken)));
    EXPECT_EQ(slotToken, QStringLiteral("token-1"));
    EXPECT_EQ(service.authInfo().userName, QStringLiteral("anna"));
    EXPECT_EQ(service.authInfo().password, QStringLiteral("secret"));
    EXPECT_EQ(service.authInfo().shareName, QStringLiteral("S1"));
    EXPECT_EQ(service.calls,
              QStringList{QStringLiteral("vyn://login {\"password\":\"secret\",\"shr_name\":\"S1\",\"username\":\"anna\"}")});

    EXPECT_TRUE(service.login(QStringLiteral("anna"), QStringLiteral("secret"), QStringLiteral("S2")).isEmpty());
    EXPECT_EQ(service.calls.size(), 1) << "a held token sends no second login";
    EXPECT_EQ(service.authInfo().shareName, QStringLiteral("S2"));

    service.logout();
    EXPECT_TRUE(service.token().isEmpty());
    EXPECT_TRUE(service.authInfo().userName.isEmpty());
    EXPECT_TRUE(service.authInfo().shareName.isEmpty());
}

TEST(AbstractServiceTest, RefusedLoginKeepsNoTokenAndRemembersTheError)
{
    VynTest::FakeWorkService service;
    service.refuseLogin = true;
    EXPECT_TRUE(service.login(QStringLiteral("anna"), QStringLiteral("wrong"), QStringLiteral("S1")).isEmpty());
    EXPECT_TRUE(service.token().isEmpty());
    EXPECT_EQ(service.lastErr(), QStringLiteral(" Wrong user name or password"));
}

TEST(AbstractServiceTest, StoredServerAddressReplacesTheArgumentsAndMustBeHostAndPort)
{
    QSettings personal(QStringLiteral("personal"), QString());
    personal.remove(QStringLiteral("share/server"));
    EXPECT_EQ(AbstractService::shareServerAddress("share.host", "9688"), QStringLiteral("share.host:9688"));
    VynTest::FakeWorkService service;
    service.connect("share.host", "9688");
    personal.setValue(QStringLiteral("share/server"), QStringLiteral("127.0.0.1:9700"));
    personal.sync();
    service.connect("share.host", "9688");
    EXPECT_EQ(service.calls, (QStringList{QStringLiteral("connect share.host:9688"), QStringLiteral("connect 127.0.0.1:9700")}));
    personal.setValue(QStringLiteral("share/server"), QStringLiteral("127.0.0.1:9700:1"));
    personal.sync();
    EXPECT_THROW(service.connect("share.host", "9688"), AssertionError);
    EXPECT_EQ(service.calls.size(), 2) << "a refused address connects nothing";
    personal.remove(QStringLiteral("share/server"));
}
