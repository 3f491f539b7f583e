// The ZeroMQ transport over the binding. The request socket allows one request and then
// its reply; a reply that never came would otherwise block every later request.
#include "gui/ZmqRequestImpl.h"

#include "gui/ZmqSocket.h"

#include <zmq.h>

namespace VynSystem {

namespace {

QString endpointOf(const char* host, const char* port)
{
    return QStringLiteral("tcp://%1:%2").arg(QString::fromUtf8(host), QString::fromUtf8(port));
}

} // namespace

ZmqRequestImpl::ZmqRequestImpl()
    : m_socket(std::make_unique<ZmqSocket>(ZMQ_REQ))
{
}

ZmqRequestImpl::~ZmqRequestImpl() = default;

bool ZmqRequestImpl::isConnected()
{
    return true;
}

QByteArray ZmqRequestImpl::connectServer(const char* host, const char* port)
{
    setAddress(host, port);
    const QString endpoint = endpointOf(host, port);
    m_socket->connectEndpoint(endpoint.toLatin1().constData());
    m_endpoints << endpoint;
    return QByteArray();
}

QByteArray ZmqRequestImpl::disconnectServer()
{
    if (*this->host() == '\0')
        return QByteArray();
    const QString endpoint = endpointOf(this->host(), this->port());
    m_socket->disconnectEndpoint(endpoint.toLatin1().constData());
    m_endpoints.removeOne(endpoint);
    return QByteArray();
}

QByteArray ZmqRequestImpl::sendRequest(const QList<QByteArray>& frames, int timeout)
{
    if (!m_socket->sendFrames(frames, timeout))
        return QByteArray();
    const QByteArray reply = m_socket->receiveFrames(timeout);
    if (m_socket->receiveTimedOut())
        reopenSocket();
    return reply;
}

void ZmqRequestImpl::reopenSocket()
{
    auto socket = std::make_unique<ZmqSocket>(ZMQ_REQ);
    for (const QString& endpoint : qAsConst(m_endpoints))
        socket->connectEndpoint(endpoint.toLatin1().constData());
    m_socket = std::move(socket);
}

} // namespace VynSystem
