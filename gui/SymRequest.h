// A share request object: one transport chosen by kind, the connection tried again as
// often as the settings say, requests handed through; and a thread that runs one request
// behind a modal wait dialog.
#pragma once

#include "gui/AbstractRequestImpl.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <memory>

class QDialog;

namespace VynSystem {

class VYNGUI_EXPORT SymRequest : public QObject {
    Q_OBJECT
public:
    enum TransportKind { Tcp = 1, Zmq = 2 };
    static constexpr int kRetryPauseMs = 200;
    static constexpr int kDefaultTries = 3;

    // Another kind makes no transport; using the request then raises AssertionError.
    explicit SymRequest(int kind, int retryPauseMs = kRetryPauseMs);
    // Takes a transport made elsewhere (a stand-in server, say).
    explicit SymRequest(std::unique_ptr<AbstractRequestImpl> transport, int retryPauseMs = kRetryPauseMs);
    ~SymRequest() override;

    // Tries "network/retry_cout" times (at least once), pausing after each failed try;
    // empty when connected, else the last try's error.
    QByteArray connect(const char* host, const char* port);
    QByteArray disconnect();
    // `timeout` in milliseconds.
    QByteArray request(const QList<QByteArray>& pieces, int timeout);
    bool isConnected();
    AbstractRequestImpl* transport() const { return m_transport.get(); }

private:
    AbstractRequestImpl& requireTransport() const;

    std::unique_ptr<AbstractRequestImpl> m_transport;
    int m_retryPauseMs;
};

class VYNGUI_EXPORT SymRequestThread : public QThread {
public:
    static constexpr int kRequestTimeoutMs = 30000;

    // Neither the request nor the dialog is owned.
    SymRequestThread(SymRequest* request, QDialog* waitDialog);
    ~SymRequestThread() override;

    // Sends the pieces on this thread; the reply goes to `reply` (may be null), written
    // before the dialog is asked to finish.
    void startRequest(const QList<QByteArray>& pieces, QByteArray* reply);

protected:
    void run() override;

private:
    QPointer<QDialog> m_waitDialog;
    SymRequest* m_request;
    QList<QByteArray> m_pieces;
    QByteArray* m_reply = nullptr;
};

} // namespace VynSystem
