// The TCP transport over boost.asio. One operation waits at a time: it starts, the
// engine runs one handler at a time until it completes, and a deadline timer closes the
// socket if it overruns, which completes it with "operation aborted".
#include "gui/TcpRequestImpl.h"

#include <QCoreApplication>
#include <QDebug>

#include <boost/asio/connect.hpp>
#include <boost/asio/deadline_timer.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <array>
#include <exception>
#include <limits>

namespace VynSystem {

namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using ErrorCode = boost::system::error_code;

const char kErrorMark[] = "_err://vyn/";
constexpr int kLengthFieldBytes = 4;
// The most one reply may hold: what a QByteArray can take, with room for the marker.
constexpr quint32 kMaxReplyBytes = quint32(std::numeric_limits<int>::max()) - 64;
// The buffer grows with the bytes that arrive, never by what a length field claims.
constexpr quint32 kReadChunkBytes = 1u << 20;

QByteArray connectionFailedText()
{
    return QCoreApplication::translate("VynSystem::TcpRequestImpl",
                                       "Connection failed. Please check your network connection!")
        .toLocal8Bit();
}

QByteArray replyTooLongText()
{
    return QCoreApplication::translate("VynSystem::TcpRequestImpl", "The server's reply is too long.").toLocal8Bit();
}

// One debug line per caught exception: build stamp, the exception's text, where.
void logCaught(const char* what, int line)
{
    QDebug log = qDebug();
    log << __DATE__ << " " << __TIME__ << " " << "Error:";
    if (what)
        log << what;
    log << "src\\service\\TcpRequestImpl.cpp" << "\t" << line;
}

struct LengthRead {
    quint32 length = 0;
    ErrorCode error;
};

} // namespace

struct TcpRequestImpl::Private {
    asio::io_context engine;
    tcp::socket socket{engine};
    asio::deadline_timer deadline{engine};
    boost::posix_time::time_duration connectLimit;
    boost::posix_time::time_duration readWriteLimit;

    // Runs one asynchronous operation to its end under `limit`.
    template <typename Start>
    ErrorCode wait(const boost::posix_time::time_duration& limit, Start start)
    {
        ErrorCode result = asio::error::would_block;
        bool deadlineDone = false;
        deadline.expires_from_now(limit);
        deadline.async_wait([this, &deadlineDone](const ErrorCode& error) {
            deadlineDone = true;
            if (!error) {
                ErrorCode ignored;
                socket.close(ignored);
            }
        });
        start([&result](const ErrorCode& error, auto&&) { result = error; });
        engine.restart();
        while (result == asio::error::would_block)
            engine.run_one();
        deadline.cancel();
        while (!deadlineDone)
            engine.run_one();
        return result;
    }

    // Only the address families configured here; a machine whose one configured
    // address is loopback still reaches an address written as digits.
    tcp::resolver::results_type resolve(const char* host, const char* port)
    {
        tcp::resolver resolver(engine);
        try {
            return resolver.resolve(tcp::v4(), host, port, tcp::resolver::address_configured);
        } catch (const boost::system::system_error&) {
            ErrorCode notAnAddress;
            asio::ip::make_address_v4(host, notAnAddress);
            if (notAnAddress)
                throw;
            return resolver.resolve(tcp::v4(), host, port, tcp::resolver::numeric_host);
        }
    }

    ErrorCode readExactly(char* buffer, std::size_t size)
    {
        return wait(readWriteLimit, [&](auto handler) { asio::async_read(socket, asio::buffer(buffer, size), handler); });
    }

    LengthRead readLength()
    {
        LengthRead read;
        std::array<unsigned char, kLengthFieldBytes> field{};
        read.error = readExactly(reinterpret_cast<char*>(field.data()), field.size());
        if (read.error)
            return read;
        read.length = (quint32(field[0]) << 24) | (quint32(field[1]) << 16) | (quint32(field[2]) << 8) | field[3];
        // The server sends 0 for a one-byte message.
        if (read.length == 0)
            read.length = 1;
        return read;
    }

    // Reads one block of `length` bytes onto `reply`; false with `reply` the error text.
    bool readBlock(quint32 length, QByteArray& reply)
    {
        if (length > kMaxReplyBytes - quint32(reply.size())) {
            ErrorCode ignored;
            socket.close(ignored);
            reply = QByteArray(kErrorMark) + replyTooLongText();
            return false;
        }
        const int start = reply.size();
        for (quint32 done = 0; done < length;) {
            const quint32 chunk = std::min(kReadChunkBytes, length - done);
            reply.resize(start + int(done + chunk));
            const ErrorCode error = readExactly(reply.data() + start + done, chunk);
            if (error) {
                reply = QByteArray(kErrorMark) + QByteArray::fromStdString(error.message());
                return false;
            }
            done += chunk;
        }
        return true;
    }
};

TcpRequestImpl::TcpRequestImpl(int connectLimitMs, int readWriteLimitMs)
    : d(std::make_unique<Private>())
{
    d->connectLimit = boost::posix_time::milliseconds(connectLimitMs);
    d->readWriteLimit = boost::posix_time::milliseconds(readWriteLimitMs);
}

TcpRequestImpl::~TcpRequestImpl()
{
    ErrorCode ignored;
    d->deadline.cancel(ignored);
    d->socket.close(ignored);
}

bool TcpRequestImpl::isConnected()
{
    return d->socket.is_open();
}

QByteArray TcpRequestImpl::connectServer(const char* host, const char* port)
{
    QByteArray result(kErrorMark);
    try {
        if (d->socket.is_open()) {
            ErrorCode ignored;
            d->socket.close(ignored);
        }
        const tcp::resolver::results_type endpoints = d->resolve(host, port);
        const ErrorCode error = d->wait(d->connectLimit, [&](auto handler) {
            asio::async_connect(d->socket, endpoints, handler);
        });
        if (error || !d->socket.is_open())
            return result + connectionFailedText();
        const QByteArray greeting = receive();
        if (greeting.contains(kErrorMark))
            return greeting;
        setAddress(host, port);
        return QByteArray();
    } catch (const std::exception& e) {
        logCaught(e.what(), __LINE__);
        return result + connectionFailedText();
    } catch (...) {
        logCaught(nullptr, __LINE__);
        return result;
    }
}

QByteArray TcpRequestImpl::disconnectServer()
{
    try {
        if (isConnected())
            d->socket.close();
    } catch (const std::exception& e) {
        logCaught(e.what(), __LINE__);
    } catch (...) {
        logCaught(nullptr, __LINE__);
    }
    return QByteArray();
}

QByteArray TcpRequestImpl::sendRequest(const QList<QByteArray>& pieces, int)
{
    QByteArray result(kErrorMark);
    try {
        bool lastWritten = false;
        for (const QByteArray& piece : pieces) {
            const ErrorCode error = d->wait(d->readWriteLimit, [&](auto handler) {
                asio::async_write(d->socket, asio::buffer(piece.constData(), std::size_t(piece.size())), handler);
            });
            lastWritten = !error;
            if (error)
                result += QByteArray::fromStdString(error.message());
        }
        return lastWritten ? receive() : result;
    } catch (const std::exception& e) {
        logCaught(e.what(), __LINE__);
        return result + e.what();
    } catch (...) {
        logCaught(nullptr, __LINE__);
        return result;
    }
}

QByteArray TcpRequestImpl::receive()
{
    QByteArray result;
    try {
        const LengthRead read = d->readLength();
        if (read.error)
            return QByteArray(kErrorMark) + QByteArray::fromStdString(read.error.message());
        // Bytes still waiting behind the block are read as further blocks of that length.
        do {
            if (!d->readBlock(read.length, result))
                return result;
            ErrorCode error;
            const std::size_t waiting = d->socket.available(error);
            if (error || waiting == 0)
                break;
        } while (true);
        return result;
    } catch (const std::exception& e) {
        // A failed read is never a greeting or a reply: the marker goes in front.
        logCaught(e.what(), __LINE__);
        return QByteArray(kErrorMark) + result + e.what();
    } catch (...) {
        logCaught(nullptr, __LINE__);
        return QByteArray(kErrorMark) + result;
    }
}

} // namespace VynSystem
