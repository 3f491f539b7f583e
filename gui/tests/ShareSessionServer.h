// The server side of a share session for the session tests, on the scripted server: it
// answers the key agreement with cpp_int arithmetic (independent of the client's), then
// deciphers each request and enciphers the answer that the test's handler gives.
#pragma once

#include "FakeShareServer.h"

#include "gui/ServiceHosts.h"
#include "gui/ServicePacking.h"

#include "core/BlowFish.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <QRegularExpression>

#include <functional>
#include <memory>
#include <random>

namespace VynTest {

class ShareSessionServer {
public:
    using Integer = boost::multiprecision::cpp_int;
    // Plain request text to plain reply; a reply holding "_err://vyn/" goes out plain.
    using Handler = std::function<QByteArray(const QByteArray& request)>;

    explicit ShareSessionServer(Handler handler, quint64 exponentSeed = 1)
        : m_state(std::make_shared<State>())
    {
        m_state->handler = std::move(handler);
        m_state->random.seed(exponentSeed);
        auto state = m_state;
        server.setResponder([state](const QByteArray& payload) { return state->answer(payload); });
        server.setGreeting(FakeShareServer::framed("welcome"));
    }

    QByteArray key() const { return m_state->key; }
    QList<QByteArray> requests() const { return m_state->requests; }

    FakeShareServer server;

private:
    struct State {
        Handler handler;
        std::mt19937_64 random;
        QByteArray key;
        QList<QByteArray> requests;

        QByteArray answer(const QByteArray& payload)
        {
            static const QRegularExpression setup(QStringLiteral("^_ssn:///setup\\?\\{X: (\\d+), account: \"[^\"]*\", \\}$"));
            const QRegularExpressionMatch match = setup.match(QString::fromUtf8(payload));
            if (match.hasMatch()) {
                const Integer modulus(VynSystem::kShareKeyModulus);
                const Integer exponent(random() % (VynSystem::kShareKeyModulus - 3) + 2);
                const Integer shared =
                    boost::multiprecision::powm(Integer(match.captured(1).toStdString()), exponent, modulus);
                key = QByteArray::fromStdString(shared.str());
                key.append(8 - key.size() % 8, '0');
                const Integer serverValue = boost::multiprecision::powm(Integer(3), exponent, modulus);
                return FakeShareServer::framed("{Y: " + QByteArray::fromStdString(serverValue.str()) + ",");
            }
            const QByteArray request = qUncompress(VynSystem::BlowFish::decryptCTR(payload, key));
            requests << request;
            const QByteArray reply = handler(request);
            return reply.contains("_err://vyn/") ? FakeShareServer::framed(reply) : VynSystem::packPiece(reply, key, true);
        }
    };
    std::shared_ptr<State> m_state;
};

} // namespace VynTest
