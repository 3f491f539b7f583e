// The ZeroMQ binding and transport against a scripted REP server on 127.0.0.1, bound to
// a port the system chooses. Time-outs are short.
#include "gui/ZmqRequestImpl.h"
#include "gui/ZmqSocket.h"

#include <gtest/gtest.h>

#include <zmq.h>

#include <QList>
#include <QMutex>

#include <atomic>
#include <chrono>
#include <thread>

using namespace VynSystem;

namespace {

constexpr int kShortTimeoutMs = 300;
constexpr int kPollMs = 20;
constexpr int kEndpointBytes = 256;

// Answers each request with the next scripted reply, after its delay.
class FakeZmqServer {
public:
    struct Reply {
        QList<QByteArray> frames;
        int delayMs = 0;
    };

    FakeZmqServer()
        : m_context(zmq_ctx_new())
        , m_socket(zmq_socket(m_context, ZMQ_REP))
    {
        const int linger = 0;
        zmq_setsockopt(m_socket, ZMQ_LINGER, &linger, sizeof linger);
        zmq_bind(m_socket, "tcp://127.0.0.1:*");
        char endpoint[kEndpointBytes] = {};
        size_t length = sizeof endpoint;
        zmq_getsockopt(m_socket, ZMQ_LAST_ENDPOINT, endpoint, &length);
        m_port = QByteArray(endpoint).mid(QByteArray(endpoint).lastIndexOf(':') + 1);
        m_thread = std::thread([this] { serve(); });
    }
    ~FakeZmqServer()
    {
        m_stop = true;
        m_thread.join();
        zmq_close(m_socket);
        zmq_ctx_term(m_context);
    }

    QByteArray port() const { return m_port; }
    void queueReply(const Reply& reply)
    {
        QMutexLocker lock(&m_mutex);
        m_replies << reply;
    }
    QList<QList<QByteArray>> requests() const
    {
        QMutexLocker lock(&m_mutex);
        return m_requests;
    }

private:
    void serve()
    {
        while (!m_stop) {
            zmq_pollitem_t item{m_socket, 0, ZMQ_POLLIN, 0};
            if (zmq_poll(&item, 1, kPollMs) <= 0)
                continue;
            QList<QByteArray> request;
            int more = 1;
            while (more) {
                zmq_msg_t message;
                zmq_msg_init(&message);
                zmq_msg_recv(&message, m_socket, 0);
                request << QByteArray(static_cast<const char*>(zmq_msg_data(&message)), int(zmq_msg_size(&message)));
                more = zmq_msg_more(&message);
                zmq_msg_close(&message);
            }
            Reply reply;
            {
                QMutexLocker lock(&m_mutex);
                m_requests << request;
                reply = m_replies.isEmpty() ? Reply{{"unscripted"}, 0} : m_replies.takeFirst();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
            for (int i = 0; i < reply.frames.size(); ++i)
                zmq_send(m_socket, reply.frames.at(i).constData(), size_t(reply.frames.at(i).size()),
                         i + 1 < reply.frames.size() ? ZMQ_SNDMORE : 0);
        }
    }

    void* m_context;
    void* m_socket;
    QByteArray m_port;
    std::atomic<bool> m_stop{false};
    mutable QMutex m_mutex;
    QList<Reply> m_replies;
    QList<QList<QByteArray>> m_requests;
    std::thread m_thread;
};

} // namespace

TEST(ZmqRequestImplTest, ReplyFramesComeBackEachFollowedByAComma)
{
    FakeZmqServer server;
    server.queueReply({{"R"}, 0});
    server.queueReply({{"A", "B"}, 0});
    ZmqRequestImpl transport;
    EXPECT_TRUE(transport.isConnected());
    EXPECT_TRUE(transport.connectServer("127.0.0.1", server.port().constData()).isEmpty());
    EXPECT_STREQ(transport.host(), "127.0.0.1");
    EXPECT_EQ(transport.sendRequest({"Q"}, kShortTimeoutMs), QByteArray("R,"));
    EXPECT_EQ(transport.sendRequest({"one", "two", "three"}, kShortTimeoutMs), QByteArray("A,B,"));
    EXPECT_EQ(server.requests(), (QList<QList<QByteArray>>{{"Q"}, {"one", "two", "three"}}));
}

TEST(ZmqRequestImplTest, AfterATimeOutTheNextRequestGetsItsOwnReply)
{
    FakeZmqServer server;
    server.queueReply({{"late"}, 3 * kShortTimeoutMs});
    server.queueReply({{"own"}, 0});
    ZmqRequestImpl transport;
    transport.connectServer("127.0.0.1", server.port().constData());
    EXPECT_EQ(transport.sendRequest({"first"}, kShortTimeoutMs), QByteArray(","));
    EXPECT_EQ(transport.sendRequest({"second"}, 5 * kShortTimeoutMs), QByteArray("own,"));
}

TEST(ZmqRequestImplTest, NoServerGivesTheTimeOutsComma)
{
    QByteArray closedPort;
    {
        FakeZmqServer gone;
        closedPort = gone.port();
    }
    ZmqRequestImpl transport;
    EXPECT_TRUE(transport.disconnectServer().isEmpty()) << "never connected";
    EXPECT_TRUE(transport.connectServer("127.0.0.1", closedPort.constData()).isEmpty());
    EXPECT_EQ(transport.sendRequest({"anyone?"}, kShortTimeoutMs), QByteArray(","));
}

TEST(ZmqRequestImplTest, RefusedEndpointsRaiseLibzmqsError)
{
    ZmqRequestImpl transport;
    try {
        transport.connectServer("127.0.0.1", "not-a-port");
        ADD_FAILURE() << "no exception";
    } catch (const ZmqException& e) {
        EXPECT_STREQ(e.what(), zmq_strerror(EINVAL));
    }
    FakeZmqServer server;
    transport.connectServer("127.0.0.1", server.port().constData());
    EXPECT_TRUE(transport.disconnectServer().isEmpty());
    EXPECT_THROW(transport.disconnectServer(), ZmqException) << "the endpoint is no longer attached";
}

TEST(ZmqSocketTest, SendsAndReceivesReportTimeOutsAndErrors)
{
    ZmqSocket socket(ZMQ_REQ);
    EXPECT_TRUE(socket.sendFrames({}, kShortTimeoutMs)) << "an empty list sends nothing";
    EXPECT_EQ(socket.linger(), 0);
    FakeZmqServer server;
    socket.connectEndpoint(("tcp://127.0.0.1:" + server.port()).constData());
    server.queueReply({{"x"}, 3 * kShortTimeoutMs});
    EXPECT_TRUE(socket.sendFrames({"a"}, kShortTimeoutMs));
    // A request socket refuses a second request before the reply: that is no success.
    EXPECT_FALSE(socket.sendFrames({"b"}, kShortTimeoutMs));
    EXPECT_EQ(socket.receiveFrames(kShortTimeoutMs), QByteArray(","));
    EXPECT_TRUE(socket.receiveTimedOut());
}

TEST(ZmqSocketTest, AContextLibzmqRefusesIsAnErrorNotTheProcesssEnd)
{
    EXPECT_THROW(ZmqContext(-1, 0), ZmqException);
}

TEST(ZmqSocketTest, VersionTextIsLibzmqsVersion)
{
    int major = 0, minor = 0, patch = 0;
    zmq_version(&major, &minor, &patch);
    EXPECT_EQ(zmqVersionString(), QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch));
    EXPECT_EQ(zmqMajorVersion(), major);
}
