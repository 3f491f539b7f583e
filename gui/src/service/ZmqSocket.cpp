// The libzmq binding. Wrappers raise ZmqException on any failure but the time-out
// (EAGAIN); the multipart helpers catch and log instead.
#include "gui/ZmqSocket.h"

#include <QDebug>
#include <QSocketNotifier>

#include <zmq.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace VynSystem {

namespace {

constexpr size_t kIdentityBufferBytes = 256;
const char kFrameSeparator[] = ",";

bool isTimeout(int errorNumber)
{
    return errorNumber == EAGAIN;
}

void logZmqError()
{
    qDebug() << zmq_strerror(zmq_errno());
}

} // namespace

ZmqException::ZmqException()
    : m_errorNumber(zmq_errno())
{
}

ZmqException::ZmqException(int errorNumber)
    : m_errorNumber(errorNumber)
{
}

ZmqException::~ZmqException() = default;

const char* ZmqException::what() const noexcept
{
    return zmq_strerror(m_errorNumber);
}

ZmqContext::ZmqContext(int ioThreads, int lingerMs)
    : m_handle(zmq_init(ioThreads))
    , m_lingerMs(lingerMs)
{
    // A context that cannot be made is an error for the caller, not the process's end.
    if (!m_handle)
        throw ZmqException();
}

ZmqContext::~ZmqContext()
{
    zmq_term(m_handle);
}

ZmqContext& ZmqContext::instance()
{
    // Leaked on purpose: terminating it at exit would wait on sockets still open.
    static ZmqContext* const context = new ZmqContext(kIoThreads, kLingerMs);
    return *context;
}

ZmqMessage::ZmqMessage()
    : m_message(std::make_unique<zmq_msg_t>())
{
    zmq_msg_init(m_message.get());
}

ZmqMessage::ZmqMessage(const QByteArray& bytes)
    : m_message(std::make_unique<zmq_msg_t>())
{
    if (zmq_msg_init_size(m_message.get(), size_t(bytes.size())) != 0)
        throw ZmqException();
    if (!bytes.isEmpty())
        memcpy(zmq_msg_data(m_message.get()), bytes.constData(), size_t(bytes.size()));
}

ZmqMessage::~ZmqMessage()
{
    zmq_msg_close(m_message.get());
}

QByteArray ZmqMessage::toByteArray() const
{
    return QByteArray(static_cast<const char*>(zmq_msg_data(m_message.get())), int(zmq_msg_size(m_message.get())));
}

ZmqSocket::ZmqSocket(int type, QObject* parent)
    : QObject(parent)
    , m_socket(zmq_socket(ZmqContext::instance().handle(), type))
    , m_notifier(nullptr)
{
    if (!m_socket)
        throw ZmqException();
    try {
        setLinger(ZmqContext::instance().linger());
        int descriptor = 0;
        size_t length = sizeof descriptor;
        getSocketOption(ZMQ_FD, &descriptor, &length);
        m_notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
        QObject::connect(m_notifier, &QSocketNotifier::activated, this, &ZmqSocket::activity);
    } catch (...) {
        zmq_close(m_socket);
        throw;
    }
}

ZmqSocket::~ZmqSocket()
{
    delete m_notifier;
    zmq_close(m_socket);
}

void ZmqSocket::bindEndpoint(const char* endpoint)
{
    if (zmq_bind(m_socket, endpoint) != 0)
        throw ZmqException();
}

void ZmqSocket::connectEndpoint(const char* endpoint)
{
    if (zmq_connect(m_socket, endpoint) != 0)
        throw ZmqException();
}

void ZmqSocket::disconnectEndpoint(const char* endpoint)
{
    if (zmq_disconnect(m_socket, endpoint) != 0)
        throw ZmqException();
}

bool ZmqSocket::getSocketOption(int option, void* value, size_t* length) const
{
    if (zmq_getsockopt(m_socket, option, value, length) != 0)
        throw ZmqException();
    return true;
}

bool ZmqSocket::setSocketOption(int option, const void* value, size_t length)
{
    if (zmq_setsockopt(m_socket, option, value, length) != 0)
        throw ZmqException();
    return true;
}

QByteArray ZmqSocket::identity() const
{
    char buffer[kIdentityBufferBytes];
    size_t length = sizeof buffer;
    getSocketOption(ZMQ_IDENTITY, buffer, &length);
    return QByteArray(buffer, int(length));
}

bool ZmqSocket::setIdentity(const QByteArray& identity)
{
    return setSocketOption(ZMQ_IDENTITY, identity.constData(), size_t(identity.size()));
}

int ZmqSocket::linger() const
{
    int value = 0;
    size_t length = sizeof value;
    getSocketOption(ZMQ_LINGER, &value, &length);
    return value;
}

bool ZmqSocket::setLinger(int lingerMs)
{
    return setSocketOption(ZMQ_LINGER, &lingerMs, sizeof lingerMs);
}

bool ZmqSocket::subscribe(const QByteArray& filter)
{
    return setSocketOption(ZMQ_SUBSCRIBE, filter.constData(), size_t(filter.size()));
}

bool ZmqSocket::unsubscribe(const QByteArray& filter)
{
    return setSocketOption(ZMQ_UNSUBSCRIBE, filter.constData(), size_t(filter.size()));
}

bool ZmqSocket::sendFrame(const QByteArray& frame, int flags, int timeoutMs)
{
    ZmqMessage message(frame);
    setSocketOption(ZMQ_SNDTIMEO, &timeoutMs, sizeof timeoutMs);
    if (zmq_sendmsg(m_socket, message.get(), flags) >= 0)
        return true;
    if (isTimeout(zmq_errno()))
        return false;
    throw ZmqException();
}

bool ZmqSocket::receiveFrame(ZmqMessage& message, int moreOption, int timeoutMs)
{
    setSocketOption(ZMQ_RCVTIMEO, &timeoutMs, sizeof timeoutMs);
    if (zmq_msg_recv(message.get(), m_socket, 0) < 0) {
        if (isTimeout(zmq_errno())) {
            m_receiveTimedOut = true;
            return false;
        }
        throw ZmqException();
    }
    int more = 0;
    size_t length = sizeof more;
    getSocketOption(moreOption, &more, &length);
    return more != 0;
}

bool ZmqSocket::sendFrames(const QList<QByteArray>& frames, int timeoutMs)
{
    bool sent = true;
    try {
        for (int i = 0; i < frames.size() && sent; ++i)
            sent = sendFrame(frames.at(i), i + 1 < frames.size() ? ZMQ_SNDMORE : 0, timeoutMs);
    } catch (...) {
        // A refused send is no success: the caller must not wait for a reply to it.
        logZmqError();
        return false;
    }
    return sent;
}

QByteArray ZmqSocket::receiveFrames(int timeoutMs)
{
    QByteArray reply;
    m_receiveTimedOut = false;
    try {
        bool more = true;
        while (more) {
            ZmqMessage message;
            more = receiveFrame(message, ZMQ_RCVMORE, timeoutMs);
            // A time-out leaves the message empty and reports no more frames.
            reply += message.toByteArray();
            reply += kFrameSeparator;
        }
    } catch (...) {
        logZmqError();
    }
    return reply;
}

bool ZmqSocket::waitForIncoming(int seconds)
{
    const int checks = std::max(seconds, 0) + 1;
    try {
        for (int check = 0; check < checks; ++check) {
            int events = 0;
            size_t length = sizeof events;
            getSocketOption(ZMQ_EVENTS, &events, &length);
            if (events & ZMQ_POLLIN)
                return true;
            zmq_sleep(1);
        }
    } catch (...) {
        logZmqError();
    }
    return false;
}

void ZmqSocket::activity()
{
    int events = 0;
    size_t length = sizeof events;
    if (zmq_getsockopt(m_socket, ZMQ_EVENTS, &events, &length) != 0) {
        qWarning("Error reading ZMQ_EVENTS in ZMQSocket::activity");
        return;
    }
    if (events & ZMQ_POLLIN)
        emit readyRead();
    if (events & ZMQ_POLLOUT)
        emit readyWrite();
}

int zmqMajorVersion()
{
    int major = 0, minor = 0, patch = 0;
    zmq_version(&major, &minor, &patch);
    return major;
}

int zmqMinorVersion()
{
    int major = 0, minor = 0, patch = 0;
    zmq_version(&major, &minor, &patch);
    return minor;
}

int zmqPatchVersion()
{
    int major = 0, minor = 0, patch = 0;
    zmq_version(&major, &minor, &patch);
    return patch;
}

QString zmqVersionString()
{
    return QStringLiteral("%1.%2.%3").arg(zmqMajorVersion()).arg(zmqMinorVersion()).arg(zmqPatchVersion());
}

} // namespace VynSystem
