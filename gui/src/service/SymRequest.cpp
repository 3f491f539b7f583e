// Transport choice, connection retries and the request thread of the share client.
#include "gui/SymRequest.h"

#include "core/VynErrors.h"
#include "gui/TcpRequestImpl.h"
#include "gui/ZmqRequestImpl.h"

#include <QDialog>
#include <QSettings>

#include <algorithm>

namespace VynSystem {

namespace {

const char kRetryCountKey[] = "network/retry_cout";

std::unique_ptr<AbstractRequestImpl> makeTransport(int kind)
{
    switch (kind) {
    case SymRequest::Tcp:
        return std::make_unique<TcpRequestImpl>();
    case SymRequest::Zmq:
        return std::make_unique<ZmqRequestImpl>();
    default:
        return nullptr;
    }
}

} // namespace

SymRequest::SymRequest(int kind, int retryPauseMs)
    : SymRequest(makeTransport(kind), retryPauseMs)
{
}

SymRequest::SymRequest(std::unique_ptr<AbstractRequestImpl> transport, int retryPauseMs)
    : m_transport(std::move(transport))
    , m_retryPauseMs(retryPauseMs)
{
}

SymRequest::~SymRequest() = default;

QByteArray SymRequest::connect(const char* host, const char* port)
{
    AbstractRequestImpl& transport = requireTransport();
    // A count of 0 or below would report success without a try.
    const int tries = std::max(1, QSettings().value(QLatin1String(kRetryCountKey), kDefaultTries).toInt());
    QByteArray reply;
    for (int attempt = 0; attempt < tries; ++attempt) {
        reply = transport.connectServer(host, port);
        if (reply.isEmpty())
            break;
        QThread::msleep(static_cast<unsigned long>(m_retryPauseMs));
    }
    return reply;
}

QByteArray SymRequest::disconnect()
{
    return requireTransport().disconnectServer();
}

QByteArray SymRequest::request(const QList<QByteArray>& pieces, int timeout)
{
    return requireTransport().sendRequest(pieces, timeout);
}

bool SymRequest::isConnected()
{
    return requireTransport().isConnected();
}

AbstractRequestImpl& SymRequest::requireTransport() const
{
    VYN_REQUIRE(m_transport);
    return *m_transport;
}

SymRequestThread::SymRequestThread(SymRequest* request, QDialog* waitDialog)
    : m_waitDialog(waitDialog)
    , m_request(request)
{
}

SymRequestThread::~SymRequestThread()
{
    wait();
}

void SymRequestThread::startRequest(const QList<QByteArray>& pieces, QByteArray* reply)
{
    m_pieces = pieces;
    m_reply = reply;
    start(QThread::InheritPriority);
}

void SymRequestThread::run()
{
    if (m_request && m_request->transport() && m_request->isConnected()) {
        const QByteArray reply = m_request->request(m_pieces, kRequestTimeoutMs);
        if (m_reply)
            *m_reply = reply;
    }
    if (m_waitDialog)
        QMetaObject::invokeMethod(m_waitDialog.data(), "done", Qt::QueuedConnection, Q_ARG(int, 0));
}

} // namespace VynSystem
