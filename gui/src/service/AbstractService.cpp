// Sign-in, sign-out and the error check of the share client over a transport that a
// subclass supplies.
#include "gui/AbstractService.h"

#include "core/VynErrors.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QSettings>
#include <QStringList>
#include <QWidget>

namespace VynSystem {

namespace {

const char kErrorMark[] = "_err://vyn/";
const char kSessionMark[] = "_ssn:///";
const char kScheme[] = "vyn://";
// A login reply is the prefix "vyn:///?", a quote, the token and a closing quote.
constexpr int kTokenReplyHead = 9;
constexpr int kTokenReplyTail = 1;

} // namespace

QString shareServerAddress(const QString& defaultHost, const QString& defaultPort)
{
    QSettings settings(QStringLiteral("personal"), QString());
    settings.beginGroup(QStringLiteral("share"));
    return settings.value(QStringLiteral("server"), QStringLiteral("%1:%2").arg(defaultHost, defaultPort)).toString();
}

AbstractService::AbstractService(QWidget* messageParent)
    : m_messageParent(messageParent)
{
}

AbstractService::~AbstractService() = default;

QByteArray AbstractService::connect(const char* host, const char* port)
{
    const QStringList address =
        shareServerAddress(QString::fromLatin1(host), QString::fromLatin1(port)).split(QLatin1Char(':'));
    if (address.size() != 2)
        VYN_INVALID_OPERATION();
    const QByteArray reply = openTransport(address.at(0), address.at(1));
    if (reply.contains(kErrorMark))
        checkError(reply);
    return reply;
}

QByteArray AbstractService::disconnect()
{
    const QByteArray reply = closeTransport();
    checkError(reply);
    return reply;
}

AbstractService::AuthInfo AbstractService::authInfo() const
{
    return m_authInfo;
}

QString AbstractService::token() const
{
    return m_token;
}

QString AbstractService::lastErr() const
{
    return m_lastError;
}

QByteArray AbstractService::login(const QString& userName, const QString& password, const QString& shareName)
{
    m_authInfo = {userName, password, shareName};
    if (!m_token.isEmpty())
        return QByteArray();
    QJsonObject parameters;
    parameters.insert(QStringLiteral("username"), userName);
    parameters.insert(QStringLiteral("password"), password);
    parameters.insert(QStringLiteral("shr_name"), shareName);
    const QByteArray reply = request(QString::fromLatin1(kScheme), QStringLiteral("login"),
                                     QJsonDocument(parameters).toJson(QJsonDocument::Compact));
    if (reply.contains(kErrorMark)) {
        checkError(reply);
        return QByteArray();
    }
    if (reply.size() > kTokenReplyHead + kTokenReplyTail)
        m_token = QString::fromUtf8(reply.mid(kTokenReplyHead, reply.size() - kTokenReplyHead - kTokenReplyTail));
    return reply;
}

QByteArray AbstractService::logout()
{
    const QByteArray reply = request(QString::fromLatin1(kScheme), QStringLiteral("logout"), QByteArray());
    m_authInfo = AuthInfo();
    m_token.clear();
    return reply;
}

QByteArray AbstractService::openTransport(const QString&, const QString&)
{
    VYN_THROW(UnsupportedFeature, "The share service transport is not part of this build");
}

QByteArray AbstractService::closeTransport()
{
    return QByteArray();
}

QByteArray AbstractService::request(const QString&, const QString&, const QByteArray&)
{
    VYN_THROW(UnsupportedFeature, "The share service transport is not part of this build");
}

void AbstractService::checkError(const QByteArray& reply)
{
    if (reply.isEmpty())
        return;
    QString text = QString::fromLocal8Bit(reply);
    text.remove(QLatin1String(kErrorMark));
    text.remove(QLatin1String(kSessionMark));
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        text.remove(0, colon + 1);
    if (text.isEmpty())
        return;
    m_lastError = text;
    // An unlocked work is routine for the share browser, not worth a box.
    if (m_messageParent && m_messageParent->isWindow()
        && !text.contains(QLatin1String("Work is not locked"), Qt::CaseInsensitive))
        QMessageBox::critical(m_messageParent, QCoreApplication::translate("VynSystem::AbstractService", "Network Error"),
                              text, QMessageBox::Ok);
}

} // namespace VynSystem
