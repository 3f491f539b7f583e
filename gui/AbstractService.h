// The base of the share-service client objects: sign-in record, session token, server
// address and error check. The request transport is the share client's; a subclass
// supplies it (this build has none, so the base transport raises UnsupportedFeature).
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace VynSystem {

// The share server address stored as "server" in group "share" of the organisation
// "personal", or "<defaultHost>:<defaultPort>" when none is stored.
VYNGUI_EXPORT QString shareServerAddress(const QString& defaultHost, const QString& defaultPort);

class VYNGUI_EXPORT AbstractService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString token READ token)
public:
    struct AuthInfo {
        QString userName;
        QString password;
        QString shareName;
    };

    // `messageParent` parents the "Network Error" box; null shows none.
    explicit AbstractService(QWidget* messageParent = nullptr);
    ~AbstractService() override;

    // Connects the transport to the server address (the stored one overrides the
    // arguments); an address that is not exactly host and port raises AssertionError.
    QByteArray connect(const char* host, const char* port);
    QByteArray disconnect();

    AuthInfo authInfo() const;
    Q_INVOKABLE QString token() const;
    Q_INVOKABLE QString lastErr() const;

public slots:
    // Keeps the sign-in record; with no token yet, signs in and keeps the reply's token.
    virtual QByteArray login(const QString& userName, const QString& password, const QString& shareName);
    // Signs out and clears the sign-in record and the token, whatever the reply.
    virtual QByteArray logout();

protected:
    // The transport: an empty reply means success; a failure holds "_err://vyn/".
    virtual QByteArray openTransport(const QString& host, const QString& port);
    virtual QByteArray closeTransport();
    virtual QByteArray request(const QString& scheme, const QString& path, const QByteArray& parameters);
    // Keeps the error text of a failed reply as lastErr and shows it over the parent window.
    void checkError(const QByteArray& reply);

private:
    AuthInfo m_authInfo;
    QString m_token;
    QString m_lastError;
    QPointer<QWidget> m_messageParent;
};

} // namespace VynSystem
