// The share client's ZeroMQ transport: each request one multipart message on a request
// socket, the reply's frames each followed by ",".
#pragma once

#include "gui/AbstractRequestImpl.h"

#include <QStringList>

#include <memory>

namespace VynSystem {

class ZmqSocket;

class VYNGUI_EXPORT ZmqRequestImpl : public AbstractRequestImpl {
public:
    ZmqRequestImpl();
    ~ZmqRequestImpl() override;

    // libzmq connects in the background and reconnects by itself.
    bool isConnected() override;
    // Adds the endpoint "tcp://host:port"; a refusal raises ZmqException.
    QByteArray connectServer(const char* host, const char* port) override;
    // Detaches the endpoint of the address stored last.
    QByteArray disconnectServer() override;
    // Empty when the send failed; after a receive time-out the socket is made anew on
    // its endpoints, so a late reply never answers the next request.
    QByteArray sendRequest(const QList<QByteArray>& frames, int timeout) override;

private:
    void reopenSocket();

    std::unique_ptr<ZmqSocket> m_socket;
    QStringList m_endpoints;
};

} // namespace VynSystem
