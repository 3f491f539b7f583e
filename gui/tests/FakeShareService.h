// A share service answered in-process from tables set by each test: the stand-in server
// agrees a session key, deciphers and joins the pieces, and logs every request so that
// tests can tell what was sent. No network at all.
#pragma once

#include "gui/AbstractRequestImpl.h"
#include "gui/ConnectorImpl.h"
#include "gui/ServiceHosts.h"
#include "gui/ServicePacking.h"
#include "gui/SymRequest.h"
#include "gui/WorkService.h"

#include "core/BlowFish.h"
#include "core/VynErrors.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <memory>

namespace VynTest {

// The server's half of the key agreement, computed independently of the client's code.
struct ServerKeyAgreement {
    using Integer = boost::multiprecision::cpp_int;
    Integer modulus{VynSystem::kShareKeyModulus};
    Integer exponent{987654321};

    Integer serverValue() const { return boost::multiprecision::powm(Integer(3), exponent, modulus); }
    // The session key for the client's value X, padded as the client pads it.
    QByteArray keyFor(const QByteArray& clientValue) const
    {
        const Integer shared = boost::multiprecision::powm(Integer(clientValue.toStdString()), exponent, modulus);
        QByteArray key = QByteArray::fromStdString(shared.str());
        return key.append(8 - key.size() % 8, '0');
    }
};

class FakeWorkService;

// Plays the share server inside the test: one request object's transport.
class FakeShareTransport : public VynSystem::AbstractRequestImpl {
public:
    // Set by the service while it lives; the service's own destructor still disconnects.
    FakeWorkService* owner = nullptr;

    bool isConnected() override { return true; }
    QByteArray connectServer(const char* host, const char* port) override;
    QByteArray disconnectServer() override;
    QByteArray sendRequest(const QList<QByteArray>& frames, int) override;

private:
    QByteArray answer(const QByteArray& request);

    void log(const QString& call);

    ServerKeyAgreement m_agreement;
    QByteArray m_key;
    QByteArray m_pieces; // tail pieces received so far, joined in request order
};

class FakeWorkService : public VynSystem::WorkService {
public:
    QStringList calls;
    QMap<QString, QByteArray> workLists; // id to reply
    QMap<QString, QString> userNames;    // id to display name
    QMap<QString, QByteArray> works;     // uuid to reply
    QString failingId;                   // requests with this id raise IOError
    bool refuseLogin = false;
    int logins = 0;

    FakeWorkService() : FakeWorkService(new FakeShareTransport) {}
    ~FakeWorkService() override { m_transport->owner = nullptr; }

    VynSystem::ServiceReply workList(const QString& id) override
    {
        calls << QStringLiteral("workList ") + id;
        failIfAsked(id);
        if (!workLists.contains(id))
            return {};
        return {true, workLists.value(id)};
    }
    VynSystem::ServiceReply userName(const QString& id) override
    {
        calls << QStringLiteral("userName ") + id;
        failIfAsked(id);
        if (!userNames.contains(id))
            return {};
        return {true, QStringLiteral("vyn:///?{\"name\":\"%1\"}").arg(userNames.value(id)).toUtf8()};
    }
    VynSystem::ServiceReply get(const QString& id) override
    {
        calls << QStringLiteral("get ") + id;
        failIfAsked(id);
        if (!works.contains(id))
            return {};
        return {true, works.value(id)};
    }

private:
    explicit FakeWorkService(FakeShareTransport* transport)
        : WorkService(nullptr, std::make_unique<VynSystem::SymRequest>(std::unique_ptr<VynSystem::AbstractRequestImpl>(transport)))
        , m_transport(transport)
    {
        transport->owner = this;
    }
    void failIfAsked(const QString& id)
    {
        if (!failingId.isEmpty() && id == failingId)
            VYN_THROW(VynSystem::IOError, "Connection lost");
    }
    FakeShareTransport* m_transport; // owned by the service's request
};

inline void FakeShareTransport::log(const QString& call)
{
    if (owner)
        owner->calls << call;
}

inline QByteArray FakeShareTransport::connectServer(const char* host, const char* port)
{
    log(QStringLiteral("connect %1:%2").arg(QString::fromLatin1(host), QString::fromLatin1(port)));
    return QByteArray();
}

inline QByteArray FakeShareTransport::disconnectServer()
{
    log(QStringLiteral("disconnect"));
    return QByteArray();
}

inline QByteArray FakeShareTransport::sendRequest(const QList<QByteArray>& frames, int)
{
    const QByteArray payload = frames.value(0).mid(4);
    static const QRegularExpression setup(QStringLiteral("^_ssn:///setup\\?\\{X: (\\d+), account: \"[^\"]*\", \\}$"));
    const QRegularExpressionMatch match = setup.match(QString::fromUtf8(payload));
    if (match.hasMatch()) {
        m_key = m_agreement.keyFor(match.captured(1).toLatin1());
        m_pieces.clear();
        return "{Y: " + QByteArray::fromStdString(m_agreement.serverValue().str()) + ",";
    }
    const QByteArray piece = m_key.isEmpty() ? payload : qUncompress(VynSystem::BlowFish::decryptCTR(payload, m_key));
    if (piece.startsWith("_ssn:///xparam?")) {
        m_pieces.prepend(piece.mid(15));
        return VynSystem::packPiece("_ssn:///", m_key, true).mid(4);
    }
    const QByteArray request = piece + m_pieces;
    m_pieces.clear();
    const QByteArray reply = answer(request);
    // Errors come back plain, as the server sends them.
    return reply.startsWith("_err://vyn/") ? reply : VynSystem::packPiece(reply, m_key, true).mid(4);
}

// "vyn://[token][@share]/path?parameters" is logged as "vyn://path parameters".
inline QByteArray FakeShareTransport::answer(const QByteArray& request)
{
    const int slash = request.indexOf('/', 6);
    const int question = request.indexOf('?');
    const QString path = QString::fromUtf8(request.mid(slash + 1, question - slash - 1));
    log(QStringLiteral("vyn://") + path + QLatin1Char(' ') + QString::fromUtf8(request.mid(question + 1)));
    if (path == QLatin1String("login") && owner) {
        if (owner->refuseLogin)
            return "_err://vyn/login: Wrong user name or password";
        return "vyn:///?\"token-" + QByteArray::number(++owner->logins) + "\"";
    }
    return "vyn:///?{}";
}

class FakeConnector : public VynSystem::ConnectorImpl {
public:
    VynSystem::SharesReply shares;
    QStringList asked;

    FakeConnector()
        : ConnectorImpl(std::make_unique<FakeWorkService>())
    {
    }
    FakeWorkService* fake() const { return static_cast<FakeWorkService*>(workService()); }
    VynSystem::SharesReply getShares(const QString& userName, const QString& password) override
    {
        asked << userName + QLatin1Char('/') + password;
        return shares;
    }
};

} // namespace VynTest
