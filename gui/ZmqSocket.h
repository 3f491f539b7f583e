// A small binding of libzmq for the Qt event loop: the process-wide context, a socket
// whose readiness becomes signals, one message, and libzmq's errors as exceptions.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <exception>
#include <memory>

class QSocketNotifier;
struct zmq_msg_t;

namespace VynSystem {

// A libzmq error; `what` is libzmq's own text for it.
class VYNGUI_EXPORT ZmqException : public std::exception {
public:
    ZmqException();
    explicit ZmqException(int errorNumber);
    ~ZmqException() override;
    const char* what() const noexcept override;
    int errorNumber() const { return m_errorNumber; }

private:
    int m_errorNumber;
};

// The one libzmq context of the process; made by the first socket, never destroyed.
class VYNGUI_EXPORT ZmqContext {
public:
    static constexpr int kIoThreads = 1;
    static constexpr int kLingerMs = 0;

    // Raises ZmqException when libzmq cannot make it.
    ZmqContext(int ioThreads, int lingerMs);
    ~ZmqContext();
    ZmqContext(const ZmqContext&) = delete;
    ZmqContext& operator=(const ZmqContext&) = delete;

    static ZmqContext& instance();
    void* handle() const { return m_handle; }
    int linger() const { return m_lingerMs; }

private:
    void* m_handle;
    int m_lingerMs;
};

class VYNGUI_EXPORT ZmqMessage {
public:
    ZmqMessage();
    explicit ZmqMessage(const QByteArray& bytes);
    ~ZmqMessage();
    ZmqMessage(const ZmqMessage&) = delete;
    ZmqMessage& operator=(const ZmqMessage&) = delete;

    QByteArray toByteArray() const;
    zmq_msg_t* get() const { return m_message.get(); }

private:
    std::unique_ptr<zmq_msg_t> m_message;
};

class VYNGUI_EXPORT ZmqSocket : public QObject {
    Q_OBJECT
public:
    // `type` is a libzmq socket type (ZMQ_REQ, ...).
    explicit ZmqSocket(int type, QObject* parent = nullptr);
    ~ZmqSocket() override;

    void bindEndpoint(const char* endpoint);
    void connectEndpoint(const char* endpoint);
    void disconnectEndpoint(const char* endpoint);
    bool getSocketOption(int option, void* value, size_t* length) const;
    bool setSocketOption(int option, const void* value, size_t length);
    QByteArray identity() const;
    bool setIdentity(const QByteArray& identity);
    int linger() const;
    bool setLinger(int lingerMs);
    bool subscribe(const QByteArray& filter);
    bool unsubscribe(const QByteArray& filter);

    // False on the send time-out (EAGAIN); other failures raise ZmqException.
    bool sendFrame(const QByteArray& frame, int flags, int timeoutMs);
    // The more flag; false on the receive time-out.
    bool receiveFrame(ZmqMessage& message, int moreOption, int timeoutMs);
    // One multipart message; false when a frame timed out or libzmq failed.
    bool sendFrames(const QList<QByteArray>& frames, int timeoutMs);
    // Each frame followed by ","; a time-out adds its empty frame and ends the message.
    QByteArray receiveFrames(int timeoutMs);
    // Whether a message waits, checking once a second for `seconds` + 1 checks.
    bool waitForIncoming(int seconds);
    // Whether the last receiveFrames ended by its time-out.
    bool receiveTimedOut() const { return m_receiveTimedOut; }

signals:
    void readyRead();
    void readyWrite();

private slots:
    void activity();

private:
    void* m_socket;
    QSocketNotifier* m_notifier; // a child of the socket
    bool m_receiveTimedOut = false;
};

VYNGUI_EXPORT int zmqMajorVersion();
VYNGUI_EXPORT int zmqMinorVersion();
VYNGUI_EXPORT int zmqPatchVersion();
VYNGUI_EXPORT QString zmqVersionString();

} // namespace VynSystem
