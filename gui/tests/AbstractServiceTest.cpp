// The share session against a scripted server on 127.0.0.1: pieces, the key agreement
// and its refusals, sign-in and sign-out, and the error boxes.
#include "FakeShareServer.h"
#include "ServiceUnderTest.h"
#include "ShareSessionServer.h"

#include "gui/AbstractService.h"
#include "gui/ServicePacking.h"
#include "gui/SymRequest.h"
#include "gui/TcpRequestImpl.h"
#include "gui/WorkService.h"

#include "core/BlowFish.h"
#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <thread>

using namespace VynSystem;
using VynTest::FakeShareServer;
using VynTest::ServiceUnderTest;
using VynTest::ShareSessionServer;

namespace {

constexpr quint64 kSmallModulus = 4294967291ull; // the largest prime below 2^32
constexpr quint64 kFixedExponent = 5;
// 3^5 = 243; with Y = 9 the shared value is 9^5 = 59049, padded to eight digits.
const QByteArray kFixedSetup = "_ssn:///setup?{X: 243, account: \"shop\", }";
const QByteArray kFixedKey = "59049000";
constexpr int kBoxPollMs = 20;

// Closes every message box that opens and remembers its title and text.
class BoxCloser {
public:
    QStringList boxes;
    BoxCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->windowTitle() + QLatin1Char('|') + box->text();
                box->done(QMessageBox::Ok);
            }
        });
        m_timer.start(kBoxPollMs);
    }

private:
    QTimer m_timer;
};

class AbstractServiceSessionTest : public ::testing::Test {
protected:
    void SetUp() override { pointAt(server); }
    void TearDown() override
    {
        QSettings personal(QStringLiteral("personal"), QString());
        personal.remove(QStringLiteral("share"));
    }
    static void pointAt(const FakeShareServer& target)
    {
        QSettings personal(QStringLiteral("personal"), QString());
        personal.setValue(QStringLiteral("share/server"), QStringLiteral("127.0.0.1:") + QString::fromLatin1(target.portText()));
    }
    static void useFixedKeyAgreement(ServiceUnderTest& service)
    {
        service.setKeyAgreement(kSmallModulus, [] { return kFixedExponent; });
    }

    FakeShareServer server;
};

} // namespace

TEST_F(AbstractServiceSessionTest, PiecesGoTailFirstAndReplyPiecesArePutInFront)
{
    server.setGreeting(FakeShareServer::framed("welcome"));
    ServiceUnderTest service;
    ASSERT_TRUE(service.connect("share.invalid", "9688").isEmpty());
    for (const char* reply : {"_ssn:///", "_ssn:///", "_ssn:///xparam?C", "_ssn:///xparam?B", "A"})
        server.queueReply(FakeShareServer::framed(reply));
    EXPECT_EQ(service.sendPieces("ABCDEFGHIJKLMNOPQRSTUVWXY", QByteArray(), 10), QByteArray("ABC"));
    EXPECT_EQ(server.frames(), (QList<QByteArray>{"_ssn:///xparam?PQRSTUVWXY", "_ssn:///xparam?FGHIJKLMNO", "ABCDE",
                                                 "ABCDE", "ABCDE"}));

    const struct {
        const char* request;
        QList<QByteArray> frames;
    } cases[] = {
        {"", {""}},
        {"0123456789ABCDEFGHIJ", {"_ssn:///xparam?ABCDEFGHIJ", "0123456789"}},
        {"0123456789", {"0123456789"}},
    };
    for (const auto& c : cases) {
        FakeShareServer fresh;
        fresh.setGreeting(FakeShareServer::framed("welcome"));
        fresh.setResponder([](const QByteArray& payload) {
            return FakeShareServer::framed(payload.startsWith("_ssn:///xparam?") ? "_ssn:///" : "done");
        });
        pointAt(fresh);
        ServiceUnderTest pieced;
        ASSERT_TRUE(pieced.connect("share.invalid", "9688").isEmpty());
        EXPECT_EQ(pieced.sendPieces(c.request, QByteArray(), 10), QByteArray("done")) << c.request;
        EXPECT_EQ(fresh.frames(), c.frames) << c.request;
    }
}

TEST_F(AbstractServiceSessionTest, AnErrorReplyStopsTheRemainingPieces)
{
    server.setGreeting(FakeShareServer::framed("welcome"));
    ServiceUnderTest service;
    ASSERT_TRUE(service.connect("share.invalid", "9688").isEmpty());
    server.queueReply(FakeShareServer::framed("_err://vyn/put:Disk full"));
    EXPECT_EQ(service.sendPieces("ABCDEFGHIJKLMNOPQRSTUVWXY", QByteArray(), 10), QByteArray("_err://vyn/put:Disk full"));
    EXPECT_EQ(server.frames().size(), 1);
}

TEST_F(AbstractServiceSessionTest, TheKeyAgreementSendsXAndKeysWithTheServersY)
{
    server.setGreeting(FakeShareServer::framed("welcome"));
    ServiceUnderTest service;
    useFixedKeyAgreement(service);
    ASSERT_TRUE(service.connect("share.invalid", "9688").isEmpty());
    server.queueReply(FakeShareServer::framed("{Y: 9,"));
    server.queueReply(packPiece("vyn:///?\"tok123\"", kFixedKey, true));
    EXPECT_EQ(service.login(QStringLiteral("anna"), QStringLiteral("s3cret"), QStringLiteral("shop")),
              QByteArray("vyn:///?\"tok123\""));
    EXPECT_EQ(service.sessionKey(), kFixedKey);
    EXPECT_EQ(service.token(), QStringLiteral("tok123"));
    const QList<QByteArray> frames = server.frames();
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames.at(0), kFixedSetup);
    EXPECT_FALSE(frames.at(1).contains("s3cret")) << "the password travels enciphered";
    EXPECT_EQ(qUncompress(BlowFish::decryptCTR(frames.at(1), kFixedKey)),
              QByteArray("vyn://@shop/login?{\"password\":\"s3cret\",\"shr_name\":\"shop\",\"username\":\"anna\"}"));

    // A second login agrees a new key and sends no login.
    server.queueReply(FakeShareServer::framed("{Y: 9,"));
    EXPECT_TRUE(service.login(QStringLiteral("anna"), QStringLiteral("s3cret"), QStringLiteral("shop")).isEmpty());
    EXPECT_EQ(server.frames().size(), 3);
    EXPECT_EQ(server.frames().at(2), kFixedSetup);

    server.queueReply(packPiece("vyn:///?{}", kFixedKey, true));
    EXPECT_EQ(service.logout(), QByteArray("vyn:///?{}"));
    EXPECT_EQ(qUncompress(BlowFish::decryptCTR(server.frames().at(3), kFixedKey)), QByteArray("vyn://tok123@shop/logout?"));
    EXPECT_TRUE(service.token().isEmpty());
    EXPECT_TRUE(service.authInfo().password.isEmpty());
    EXPECT_TRUE(service.authInfo().shareName.isEmpty());
}

TEST_F(AbstractServiceSessionTest, WithTheBuildModulusBothSidesAgreeOnRandomRuns)
{
    for (quint64 seed = 1; seed <= 5; ++seed) {
        ShareSessionServer session([](const QByteArray& request) -> QByteArray {
            return request.startsWith("vyn://@shop/login?") ? "vyn:///?\"tok-ok\"" : "_err://vyn/login:Unexpected";
        }, seed);
        pointAt(session.server);
        ServiceUnderTest service;
        ASSERT_TRUE(service.connect("share.invalid", "9688").isEmpty());
        service.login(QStringLiteral("anna"), QStringLiteral("pw"), QStringLiteral("shop"));
        EXPECT_EQ(service.token(), QStringLiteral("tok-ok")) << seed;
        EXPECT_EQ(service.sessionKey(), session.key()) << seed;
        EXPECT_TRUE(service.sessionKey().size() % 8 == 0 && service.sessionKey().endsWith('0'));
    }
}

TEST_F(AbstractServiceSessionTest, AnUnusableSetupReplyLeavesNoKeyAndSendsNoLogin)
{
    server.setGreeting(FakeShareServer::framed("welcome"));
    const QByteArray modulusLessOne = QByteArray::number(kSmallModulus - 1);
    const struct {
        const char* name;
        QByteArray reply;
        QString lastError; // empty: the client's own message
    } cases[] = {
        {"empty Y", "{Y: ,", QString()},
        {"no Y", "{X: 9,", QString()},
        {"no comma", "{Y: 9", QString()},
        {"a non-digit", "{Y: 12x,", QString()},
        {"Y of 0", "{Y: 0,", QString()},
        {"Y of 1", "{Y: 1,", QString()},
        {"Y of modulus - 1", "{Y: " + modulusLessOne + ",", QString()},
        {"an error reply", "_err://vyn/setup:Account closed", QStringLiteral("Account closed")},
    };
    for (const auto& c : cases) {
        ServiceUnderTest service;
        useFixedKeyAgreement(service);
        ASSERT_TRUE(service.connect("share.invalid", "9688").isEmpty());
        const int before = server.frames().size();
        server.queueReply(FakeShareServer::framed(c.reply));
        QByteArray reply = "not called";
        EXPECT_NO_THROW(reply = service.login(QStringLiteral("anna"), QStringLiteral("s3cret"), QStringLiteral("shop")))
            << c.name;
        EXPECT_TRUE(reply.isEmpty()) << c.name;
        EXPECT_EQ(server.frames().size(), before + 1) << c.name << ": only the set-up went out";
        EXPECT_TRUE(service.sessionKey().isEmpty()) << c.name;
        EXPECT_TRUE(service.token().isEmpty()) << c.name;
        EXPECT_FALSE(service.lastErr().isEmpty()) << c.name;
        if (!c.lastError.isEmpty()) {
            EXPECT_EQ(service.lastErr(), c.lastError) << c.name;
        }
        EXPECT_FALSE(service.lastErr().contains(QStringLiteral("s3cret"))) << c.name;
    }
}

TEST_F(AbstractServiceSessionTest, WithoutAShareNameThePasswordIsNotSent)
{
    server.setGreeting(FakeShareServer::framed("welcome"));
    ServiceUnderTest service;
    ASSERT_TRUE(service.connect("share.invalid", "9688").isEmpty());
    EXPECT_TRUE(service.login(QStringLiteral("anna"), QStringLiteral("s3cret"), QString()).isEmpty());
    EXPECT_TRUE(server.frames().isEmpty());
    EXPECT_FALSE(service.lastErr().isEmpty());
}

TEST_F(AbstractServiceSessionTest, ARefusedLoginKeepsTheMessageAndShowsOneBox)
{
    server.setGreeting(FakeShareServer::framed("welcome"));
    QWidget window;
    window.show();
    ServiceUnderTest service(&window);
    useFixedKeyAgreement(service);
    ASSERT_TRUE(service.connect("share.invalid", "9688").isEmpty());
    server.queueReply(FakeShareServer::framed("{Y: 9,"));
    server.queueReply(FakeShareServer::framed("_err://vyn/login:Wrong password"));
    BoxCloser closer;
    EXPECT_TRUE(service.login(QStringLiteral("anna"), QStringLiteral("s3cret"), QStringLiteral("shop")).isEmpty());
    EXPECT_EQ(service.lastErr(), QStringLiteral("Wrong password"));
    EXPECT_TRUE(service.token().isEmpty());
    EXPECT_EQ(closer.boxes, QStringList{QStringLiteral("Network Error|Wrong password")});

    // A locked-work notice is kept but never shown; a bare marker keeps nothing.
    service.checkError("_err://vyn/unlock:Work is not locked");
    EXPECT_EQ(service.lastErr(), QStringLiteral("Work is not locked"));
    service.checkError("_err://vyn/");
    EXPECT_EQ(service.lastErr(), QStringLiteral("Work is not locked"));
    EXPECT_EQ(closer.boxes.size(), 1);
}

TEST_F(AbstractServiceSessionTest, AnErrorFoundOffTheGuiThreadIsShownOnIt)
{
    QWidget window;
    window.show();
    ServiceUnderTest service(&window);
    BoxCloser closer;
    std::thread worker([&service] { service.checkError("_err://vyn/list:Timed out"); });
    worker.join();
    EXPECT_EQ(service.lastErr(), QStringLiteral("Timed out"));
    for (int wait = 0; wait < 50 && closer.boxes.isEmpty(); ++wait)
        QTest::qWait(kBoxPollMs);
    EXPECT_EQ(closer.boxes, QStringList{QStringLiteral("Network Error|Timed out")});
}

TEST_F(AbstractServiceSessionTest, AnAddressThatIsNotHostAndPortIsRefusedBeforeAnyTraffic)
{
    ServiceUnderTest service;
    QSettings personal(QStringLiteral("personal"), QString());
    for (const char* address : {"127.0.0.1", "127.0.0.1:1:2"}) {
        personal.setValue(QStringLiteral("share/server"), QLatin1String(address));
        personal.sync();
        EXPECT_THROW(service.connect("share.invalid", "9688"), AssertionError) << address;
    }
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(AbstractServiceSessionTest, ThePieceSizeSettingIsWrittenWhenMissingAndNeverBelowOne)
{
    QSettings personal(QStringLiteral("personal"), QString());
    personal.remove(QStringLiteral("share/send_buffer_size"));
    { ServiceUnderTest service; }
    EXPECT_EQ(personal.value(QStringLiteral("share/send_buffer_size")).toInt(), AbstractService::kDefaultSendBufferSize);

    personal.setValue(QStringLiteral("share/send_buffer_size"), 0);
    server.setGreeting(FakeShareServer::framed("welcome"));
    server.setResponder([](const QByteArray&) { return FakeShareServer::framed("vyn:///?{}"); });
    ServiceUnderTest service;
    ASSERT_TRUE(service.connect("share.invalid", "9688").isEmpty());
    service.logout();
    EXPECT_EQ(server.frames(), QList<QByteArray>{"vyn:///logout?"}) << "one whole piece";
}

TEST_F(AbstractServiceSessionTest, AFailedConnectionKeepsTheTransportsMessage)
{
    server.setGreeting(FakeShareServer::framed("_err://vyn/connect:Server full"));
    QSettings().setValue(QStringLiteral("network/retry_cout"), 2);
    ServiceUnderTest service;
    EXPECT_EQ(service.connect("share.invalid", "9688"), QByteArray("_err://vyn/connect:Server full"));
    EXPECT_EQ(service.lastErr(), QStringLiteral("Server full"));
    EXPECT_EQ(server.connections(), 2);
    QSettings().remove(QStringLiteral("network/retry_cout"));
}

TEST(AbstractServiceLifetimeTest, TheDestructorLetsNoExceptionOut)
{
    class ThrowingTransport : public AbstractRequestImpl {
    public:
        bool isConnected() override { return true; }
        QByteArray connectServer(const char*, const char*) override { return QByteArray(); }
        QByteArray disconnectServer() override { throw std::runtime_error("socket already gone"); }
        QByteArray sendRequest(const QList<QByteArray>&, int) override { return QByteArray(); }
    };
    EXPECT_NO_THROW(ServiceUnderTest(std::make_unique<SymRequest>(std::make_unique<ThrowingTransport>())));
}
