// The client side of one session with the share service: the server address from the
// user's settings, a TCP request object tried again on failure, a session key agreed by
// Diffie-Hellman, sign-in and sign-out, and requests cut into pieces, compressed and
// enciphered with the session key. Every call blocks until the server has answered.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace VynSystem {

class SymRequest;

class VYNGUI_EXPORT AbstractService : public QObject {
    Q_OBJECT
public:
    struct AuthInfo {
        QString userName;
        QString password;
        QString shareName;
    };
    static constexpr int kRequestTimeoutMs = 30000;
    static constexpr int kDefaultSendBufferSize = 2097152;

    // `parent` parents the "Network Error" box only; null shows none.
    explicit AbstractService(QWidget* parent = nullptr);
    ~AbstractService() override;

    // The "server" of group "share" in the user's "personal" settings, or "host:port".
    static QString shareServerAddress(const char* defaultHost, const char* defaultPort);
    static QString shareServerAddress(const QString& defaultHost, const QString& defaultPort);

    // Connects to the server address; with a share name held, agrees a new session key.
    // An address that is not exactly host and port raises AssertionError, sending nothing.
    QByteArray connect(const char* defaultHost, const char* defaultPort);
    QByteArray disconnect();

    AuthInfo authInfo() const;
    // The transport's address of its last accepted connection.
    const char* host() const;
    const char* port() const;

public slots:
    // Keeps the record and agrees a session key; without a token yet, signs in. The
    // password never leaves without a session key.
    virtual QByteArray login(const QString& user, const QString& pwd, const QString& domain);
    // Signs out; the record and the token are cleared whatever the reply.
    virtual QByteArray logout();
    QString token() const;
    QString lastErr() const;

protected:
    // For a stand-in transport; `request` must not be null.
    AbstractService(QWidget* parent, std::unique_ptr<SymRequest> request);

    // The key agreement's modulus and the source of its private exponents.
    void setKeyAgreement(quint64 modulus, std::function<quint64()> exponentSource);
    QByteArray sessionKey() const { return m_sessionKey; }

    // Sends "scheme[token][@domain]/path?parameters"; the reply, or an error text.
    QByteArray sendCommand(const QString& scheme, const QString& path, const QByteArray& parameters);
    // Sends the request in pieces of `pieceSize`, tail first; enciphered when `key` is set.
    QByteArray sendPieces(const QByteArray& request, const QByteArray& key, int pieceSize);
    // Keeps the message of an error reply and shows it over the parent window.
    void checkError(const QByteArray& reply);

private:
    bool setupSession();
    void reportError(const QString& message);

    std::unique_ptr<SymRequest> m_request;
    QString m_token;
    bool m_sessionSetup = true;
    quint64 m_modulus;
    std::function<quint64()> m_exponentSource;
    QByteArray m_sessionKey;
    QString m_user;
    QString m_pwd;
    QString m_domain;
    QPointer<QWidget> m_parentWidget;
    int m_sendBufferSize = kDefaultSendBufferSize;
    QString m_lastError;
};

} // namespace VynSystem
