// The TCP transport against a scripted server on 127.0.0.1: framing, greetings, failed
// connections, stalls, extra blocks and oversized lengths. Limits are shortened.
#include "FakeShareServer.h"

#include "gui/TcpRequestImpl.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

using namespace VynSystem;
using VynTest::FakeShareServer;

namespace {

constexpr int kShortConnectMs = 2000;
constexpr int kShortReadWriteMs = 300;
const char kLoopback[] = "127.0.0.1";
const QByteArray kAbortedText = "_err://vyn/Operation canceled";

QByteArray connectionFailedText()
{
    return "_err://vyn/"
        + QCoreApplication::translate("VynSystem::TcpRequestImpl", "Connection failed. Please check your network connection!")
              .toLocal8Bit();
}

struct Connected {
    FakeShareServer server;
    std::unique_ptr<TcpRequestImpl> transport = std::make_unique<TcpRequestImpl>(kShortConnectMs, kShortReadWriteMs);

    Connected()
    {
        server.setGreeting(FakeShareServer::framed("welcome"));
        EXPECT_TRUE(transport->connectServer(kLoopback, server.portText().constData()).isEmpty());
    }
};

} // namespace

TEST(TcpRequestImplTest, ReplyPayloadComesBackWithoutItsLength)
{
    Connected connection;
    EXPECT_STREQ(connection.transport->host(), kLoopback);
    EXPECT_EQ(QByteArray(connection.transport->port()), connection.server.portText());
    connection.server.queueReply(QByteArray::fromHex("00000005") + "hello");
    EXPECT_EQ(connection.transport->sendRequest({FakeShareServer::framed("ask")}, 30000), QByteArray("hello"));
    EXPECT_EQ(connection.server.frames(), QList<QByteArray>{"ask"});
    EXPECT_TRUE(connection.transport->isConnected());
}

TEST(TcpRequestImplTest, RepliesAreReadAsTheServerFramesThem)
{
    const struct {
        const char* name;
        QByteArray raw;
        QByteArray reply;
    } cases[] = {
        {"length 0 reads one byte", QByteArray::fromHex("00000000") + "x", "x"},
        {"extra bytes are further blocks of that length", QByteArray::fromHex("00000002") + "abcd", "abcd"},
        {"two pieces, one reply", QByteArray::fromHex("00000003") + "end", "end"},
    };
    for (const auto& c : cases) {
        Connected connection;
        connection.server.queueReply(c.raw);
        const QList<QByteArray> pieces = {FakeShareServer::framed("tail"), FakeShareServer::framed("head")};
        EXPECT_EQ(connection.transport->sendRequest(pieces, 30000), c.reply) << c.name;
    }
}

TEST(TcpRequestImplTest, AStalledOrOversizedReplyFailsAndClosesTheConnection)
{
    const struct {
        const char* name;
        QByteArray raw;
        QByteArray reply;
    } cases[] = {
        {"stall inside the payload", QByteArray::fromHex("0000000A") + "abc", kAbortedText},
        {"stall inside the length", QByteArray::fromHex("0000"), kAbortedText},
        {"no reply at all", QByteArray(), kAbortedText},
        {"length beyond what a byte array holds", QByteArray::fromHex("FFFFFFFF") + "abc",
         "_err://vyn/" + QCoreApplication::translate("VynSystem::TcpRequestImpl", "The server's reply is too long.").toLocal8Bit()},
    };
    for (const auto& c : cases) {
        Connected connection;
        connection.server.queueReply(c.raw);
        EXPECT_EQ(connection.transport->sendRequest({FakeShareServer::framed("q")}, 30000), c.reply) << c.name;
        EXPECT_FALSE(connection.transport->isConnected()) << c.name;
        // A closed transport fails at once.
        EXPECT_TRUE(connection.transport->sendRequest({FakeShareServer::framed("q")}, 30000).startsWith("_err://vyn/"));
    }
}

TEST(TcpRequestImplTest, AnErrorGreetingComesBackUnchangedAndKeepsTheAddress)
{
    Connected connection;
    FakeShareServer refusing;
    refusing.setGreeting(FakeShareServer::framed("_err://vyn/connect:Server busy"));
    EXPECT_EQ(connection.transport->connectServer(kLoopback, refusing.portText().constData()),
              QByteArray("_err://vyn/connect:Server busy"));
    EXPECT_EQ(QByteArray(connection.transport->port()), connection.server.portText());
}

TEST(TcpRequestImplTest, FailedConnectionsReportWithoutThrowing)
{
    quint16 closedPort = 0;
    {
        FakeShareServer gone;
        closedPort = gone.portText().toUShort();
    }
    TcpRequestImpl transport(kShortConnectMs, kShortReadWriteMs);
    EXPECT_STREQ(transport.host(), "");
    EXPECT_TRUE(transport.disconnectServer().isEmpty()) << "never connected";
    EXPECT_EQ(transport.connectServer(kLoopback, QByteArray::number(closedPort).constData()), connectionFailedText());
    // The resolver refuses an unknown service name.
    EXPECT_EQ(transport.connectServer(kLoopback, "no-such-vyn-service"), connectionFailedText());
    EXPECT_STREQ(transport.port(), "");

    FakeShareServer silent; // accepts, never greets
    EXPECT_EQ(transport.connectServer(kLoopback, silent.portText().constData()), kAbortedText);
    EXPECT_FALSE(transport.isConnected());
    EXPECT_EQ(transport.sendRequest({}, 30000), QByteArray("_err://vyn/"));
}

TEST(TcpRequestImplTest, DisconnectClosesAndKeepsTheAddress)
{
    Connected connection;
    EXPECT_TRUE(connection.transport->disconnectServer().isEmpty());
    EXPECT_FALSE(connection.transport->isConnected());
    EXPECT_EQ(QByteArray(connection.transport->port()), connection.server.portText());
}

TEST(TcpRequestImplTest, AGreetingReadThatThrowsIsNoConnection)
{
    class ThrowingGreeting : public TcpRequestImpl {
    public:
        ThrowingGreeting() : TcpRequestImpl(kShortConnectMs, kShortReadWriteMs) {}
        QByteArray receive() override { throw std::runtime_error("greeting lost"); }
    };
    FakeShareServer server;
    server.setGreeting(FakeShareServer::framed("welcome"));
    ThrowingGreeting transport;
    EXPECT_EQ(transport.connectServer(kLoopback, server.portText().constData()), connectionFailedText());
    EXPECT_STREQ(transport.host(), "");
}
