// The request object's retries (counted on the server, not timed), its refusal without a
// transport, and the request thread behind a wait dialog.
#include "FakeShareServer.h"

#include "gui/SymRequest.h"
#include "gui/TcpRequestImpl.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QSettings>
#include <QTimer>

using namespace VynSystem;
using VynTest::FakeShareServer;

namespace {

constexpr int kNoPauseMs = 0;
constexpr int kDialogSafetyMs = 10000;
constexpr int kSafetyResult = 99;
const char kRetryKey[] = "network/retry_cout";

std::unique_ptr<SymRequest> tcpRequest()
{
    return std::make_unique<SymRequest>(std::make_unique<TcpRequestImpl>(2000, 2000), kNoPauseMs);
}

} // namespace

TEST(SymRequestTest, TheConnectionIsTriedAsOftenAsTheSettingSays)
{
    const struct {
        QVariant setting; // invalid: key missing
        int tries;
    } cases[] = {{QVariant(), 3}, {3, 3}, {2, 2}, {1, 1}, {0, 1}, {-4, 1}};
    for (const auto& c : cases) {
        if (c.setting.isValid())
            QSettings().setValue(kRetryKey, c.setting);
        else
            QSettings().remove(kRetryKey);
        FakeShareServer refusing;
        refusing.setGreeting(FakeShareServer::framed("_err://vyn/connect:Busy"));
        const auto request = tcpRequest();
        EXPECT_EQ(request->connect("127.0.0.1", refusing.portText().constData()), QByteArray("_err://vyn/connect:Busy"));
        EXPECT_EQ(refusing.connections(), c.tries) << c.setting.toString().toStdString();
    }
    QSettings().remove(kRetryKey);
}

TEST(SymRequestTest, AFirstTryThatSucceedsIsTheOnlyOne)
{
    FakeShareServer server;
    server.setGreeting(FakeShareServer::framed("welcome"));
    const auto request = tcpRequest();
    EXPECT_TRUE(request->connect("127.0.0.1", server.portText().constData()).isEmpty());
    EXPECT_EQ(server.connections(), 1);
    EXPECT_TRUE(request->isConnected());
    EXPECT_STREQ(request->transport()->host(), "127.0.0.1");
}

TEST(SymRequestTest, ARequestOfAnotherKindRefusesUse)
{
    SymRequest request(7);
    EXPECT_EQ(request.transport(), nullptr);
    EXPECT_THROW(request.connect("127.0.0.1", "9688"), AssertionError);
    EXPECT_THROW(request.request({}, 30000), AssertionError);
    EXPECT_THROW(request.isConnected(), AssertionError);
}

TEST(SymRequestThreadTest, TheReplyIsInTheBufferWhenTheDialogEnds)
{
    FakeShareServer server;
    server.setGreeting(FakeShareServer::framed("welcome"));
    server.queueReply(FakeShareServer::framed("answer"));
    const auto request = tcpRequest();
    ASSERT_TRUE(request->connect("127.0.0.1", server.portText().constData()).isEmpty());
    QDialog dialog;
    QTimer::singleShot(kDialogSafetyMs, &dialog, [&dialog] { dialog.done(kSafetyResult); });
    QByteArray reply = "untouched";
    SymRequestThread thread(request.get(), &dialog);
    thread.startRequest({FakeShareServer::framed("question")}, &reply);
    EXPECT_EQ(dialog.exec(), 0);
    thread.wait();
    EXPECT_EQ(reply, QByteArray("answer"));
    EXPECT_EQ(server.frames(), QList<QByteArray>{"question"});
}

TEST(SymRequestThreadTest, AnUnconnectedRequestSendsNothingAndLeavesTheBuffer)
{
    const auto request = tcpRequest();
    QDialog dialog;
    QTimer::singleShot(kDialogSafetyMs, &dialog, [&dialog] { dialog.done(kSafetyResult); });
    QByteArray reply = "untouched";
    SymRequestThread thread(request.get(), &dialog);
    thread.startRequest({FakeShareServer::framed("question")}, &reply);
    EXPECT_EQ(dialog.exec(), 0);
    thread.wait();
    EXPECT_EQ(reply, QByteArray("untouched"));
}
