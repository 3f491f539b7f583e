// The transport interface of the share client: connect, disconnect and one request at
// a time. Replies that hold "_err://vyn/" are failures; the service checks them.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <string>

namespace VynSystem {

class VYNGUI_EXPORT AbstractRequestImpl : public QObject {
public:
    AbstractRequestImpl() = default;
    ~AbstractRequestImpl() override;

    // Whether a request can be sent now.
    virtual bool isConnected() = 0;
    // Empty on success, else an error reply.
    virtual QByteArray connectServer(const char* host, const char* port) = 0;
    virtual QByteArray disconnectServer() = 0;
    // The frames go out as one request; `timeout` in milliseconds.
    virtual QByteArray sendRequest(const QList<QByteArray>& frames, int timeout) = 0;
    // The address stored by the transport's last accepted connection; empty before.
    virtual const char* host();
    virtual const char* port();

protected:
    void setAddress(const char* host, const char* port);

private:
    std::string m_host;
    std::string m_port;
};

} // namespace VynSystem
