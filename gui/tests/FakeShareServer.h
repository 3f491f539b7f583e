// A scripted share server on 127.0.0.1 for the transport and session tests: its own
// thread, a port chosen by the system, one connection at a time. It writes a greeting on
// every connection, records every framed message it receives, and answers each with the
// next queued reply (raw bytes, written as they stand) or, with none queued, with what
// the responder makes of it; with neither it stays silent.
#pragma once

#include <QByteArray>
#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace VynTest {

class FakeShareServer {
public:
    using Responder = std::function<QByteArray(const QByteArray& payload)>;
    static constexpr int kPollMs = 20;

    FakeShareServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 8);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~FakeShareServer()
    {
        m_stop = true;
        m_thread.join();
        closeClient();
        ::close(m_listener);
    }

    static QByteArray framed(const QByteArray& payload)
    {
        const quint32 size = quint32(payload.size());
        QByteArray bytes;
        bytes.append(char(size >> 24)).append(char(size >> 16)).append(char(size >> 8)).append(char(size));
        return bytes + payload;
    }

    QByteArray portText() const { return QByteArray::number(m_port); }
    // Raw bytes written on every new connection; empty writes nothing.
    void setGreeting(const QByteArray& raw)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_greeting = raw;
    }
    void queueReply(const QByteArray& raw)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_replies << raw;
    }
    void setResponder(Responder responder)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_responder = std::move(responder);
    }
    // Payloads received, their length fields removed.
    QList<QByteArray> frames() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames;
    }
    int connections() const { return m_connections; }

private:
    void serve()
    {
        while (!m_stop) {
            pollfd watched[2] = {{m_listener, POLLIN, 0}, {m_client, POLLIN, 0}};
            if (::poll(watched, m_client >= 0 ? 2 : 1, kPollMs) <= 0)
                continue;
            if (watched[0].revents & POLLIN)
                accept();
            if (m_client >= 0 && (watched[1].revents & (POLLIN | POLLHUP)))
                readClient();
        }
    }
    void accept()
    {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        closeClient();
        m_client = client;
        m_pending.clear();
        ++m_connections;
        QByteArray greeting;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            greeting = m_greeting;
        }
        write(greeting);
    }
    void readClient()
    {
        char buffer[4096];
        const ssize_t got = ::recv(m_client, buffer, sizeof buffer, 0);
        if (got <= 0) {
            closeClient();
            return;
        }
        m_pending.append(buffer, int(got));
        while (m_pending.size() >= 4) {
            const auto* field = reinterpret_cast<const unsigned char*>(m_pending.constData());
            const int length = int((quint32(field[0]) << 24) | (quint32(field[1]) << 16) | (quint32(field[2]) << 8) | field[3]);
            if (m_pending.size() < 4 + length)
                break;
            const QByteArray payload = m_pending.mid(4, length);
            m_pending.remove(0, 4 + length);
            write(replyTo(payload));
        }
    }
    QByteArray replyTo(const QByteArray& payload)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames << payload;
        if (!m_replies.isEmpty())
            return m_replies.takeFirst();
        return m_responder ? m_responder(payload) : QByteArray();
    }
    void write(const QByteArray& raw)
    {
        for (int sent = 0; sent < raw.size() && m_client >= 0;) {
            const ssize_t done = ::send(m_client, raw.constData() + sent, size_t(raw.size() - sent), MSG_NOSIGNAL);
            if (done <= 0)
                return;
            sent += int(done);
        }
    }
    void closeClient()
    {
        if (m_client >= 0)
            ::close(m_client);
        m_client = -1;
    }

    int m_listener = -1;
    int m_client = -1;
    quint16 m_port = 0;
    QByteArray m_pending;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    QByteArray m_greeting;
    QList<QByteArray> m_replies;
    Responder m_responder;
    QList<QByteArray> m_frames;
    std::thread m_thread;
};

} // namespace VynTest
