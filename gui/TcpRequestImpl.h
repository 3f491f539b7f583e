// The share client's TCP transport: every message in both directions is a 4-byte
// big-endian length and its payload; the server greets each new connection with one.
// Each call blocks its caller and runs the transport's own network engine only while it
// waits; a deadline closes the socket when an operation overruns its limit.
#pragma once

#include "gui/AbstractRequestImpl.h"

#include <memory>

namespace VynSystem {

class VYNGUI_EXPORT TcpRequestImpl : public AbstractRequestImpl {
public:
    static constexpr int kConnectLimitMs = 10000;
    static constexpr int kReadWriteLimitMs = 30000;

    // The limits cover the whole connect, and each read and each write.
    explicit TcpRequestImpl(int connectLimitMs = kConnectLimitMs, int readWriteLimitMs = kReadWriteLimitMs);
    ~TcpRequestImpl() override;

    bool isConnected() override;
    // Empty when connected and greeted; the greeting's error, or a failure text, else.
    QByteArray connectServer(const char* host, const char* port) override;
    QByteArray disconnectServer() override;
    // The pieces are already framed; `timeout` is not used (the transport's own limits hold).
    QByteArray sendRequest(const QList<QByteArray>& pieces, int timeout) override;
    // One message's payload, or an error text holding "_err://vyn/".
    virtual QByteArray receive();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace VynSystem
