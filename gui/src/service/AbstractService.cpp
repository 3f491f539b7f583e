// The share session: address, key agreement, sign-in and the piece exchange. The
// exchange is what the server speaks: pieces go tail first, reply pieces are put in
// front, and the same packed piece is sent again to fetch each further reply piece.
#include "gui/AbstractService.h"

#include "core/VynErrors.h"
#include "gui/BigIntegerAlgorithms.h"
#include "gui/CommandParameter.h"
#include "gui/ServiceHosts.h"
#include "gui/ServicePacking.h"
#include "gui/SymRequest.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringList>
#include <QThread>
#include <QWidget>

#include <algorithm>

namespace VynSystem {

namespace {

const char kErrorMark[] = "_err://vyn/";
const char kSessionMark[] = "_ssn:///";
const char kPieceMark[] = "_ssn:///xparam?";
const char kScheme[] = "vyn://";
const char kSetupHead[] = "_ssn:///setup?{X: ";
const char kServerValueHead[] = "{Y: ";
const char kServerValueTail[] = ",";
const char kNotLockedMessage[] = "Work is not locked";
const char kSendBufferSizeKey[] = "send_buffer_size";
const char kServerKey[] = "server";
const char kShareGroup[] = "share";
const char kPersonalOrganization[] = "personal";
// A login reply is "vyn:///?", a quote, the token and a closing quote.
constexpr int kTokenReplyHead = 9;
constexpr int kTokenReplyTail = 1;
constexpr unsigned kGenerator = 3;
constexpr int kSessionKeyBlock = 8;

QString translated(const char* text)
{
    return QCoreApplication::translate("VynSystem::AbstractService", text);
}

// The text between the first `head` and the first `tail` after it; false when either is missing.
bool textBetween(const QByteArray& text, const char* head, const char* tail, QByteArray& between)
{
    const int start = text.indexOf(head);
    if (start < 0)
        return false;
    const int from = start + int(qstrlen(head));
    const int end = text.indexOf(tail, from);
    if (end < 0)
        return false;
    between = text.mid(from, end - from);
    return true;
}

bool allDecimalDigits(const QByteArray& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

quint64 systemRandomExponent()
{
    return QRandomGenerator::system()->generate64();
}

} // namespace

AbstractService::AbstractService(QWidget* parent)
    : AbstractService(parent, std::make_unique<SymRequest>(SymRequest::Tcp))
{
}

AbstractService::AbstractService(QWidget* parent, std::unique_ptr<SymRequest> request)
    : m_request(std::move(request))
    , m_modulus(kShareKeyModulus)
    , m_exponentSource(systemRandomExponent)
    , m_parentWidget(parent)
{
    VYN_REQUIRE(m_request);
    QSettings settings{QLatin1String(kPersonalOrganization), QString()};
    settings.beginGroup(QLatin1String(kShareGroup));
    if (!settings.contains(QLatin1String(kSendBufferSizeKey)))
        settings.setValue(QLatin1String(kSendBufferSizeKey), kDefaultSendBufferSize);
    m_sendBufferSize = settings.value(QLatin1String(kSendBufferSizeKey), kDefaultSendBufferSize).toInt();
    // A piece must hold at least one byte.
    if (m_sendBufferSize < 1)
        m_sendBufferSize = kDefaultSendBufferSize;
}

AbstractService::~AbstractService()
{
    try {
        m_request->disconnect();
    } catch (...) {
        // Nothing may leave a destructor; the connection closes with the transport.
    }
}

QString AbstractService::shareServerAddress(const char* defaultHost, const char* defaultPort)
{
    return shareServerAddress(QString::fromLatin1(defaultHost), QString::fromLatin1(defaultPort));
}

QString AbstractService::shareServerAddress(const QString& defaultHost, const QString& defaultPort)
{
    QSettings settings{QLatin1String(kPersonalOrganization), QString()};
    settings.beginGroup(QLatin1String(kShareGroup));
    return settings.value(QLatin1String(kServerKey), QStringLiteral("%1:%2").arg(defaultHost, defaultPort)).toString();
}

QByteArray AbstractService::connect(const char* defaultHost, const char* defaultPort)
{
    const QStringList address = shareServerAddress(defaultHost, defaultPort).split(QLatin1Char(':'));
    if (address.size() != 2)
        VYN_INVALID_OPERATION();
    const QByteArray reply = m_request->connect(address.at(0).toLatin1().constData(), address.at(1).toLatin1().constData());
    if (reply.contains(kErrorMark))
        checkError(reply);
    else if (!m_domain.isEmpty() && m_sessionSetup)
        setupSession();
    return reply;
}

QByteArray AbstractService::disconnect()
{
    const QByteArray reply = m_request->disconnect();
    if (reply.contains(kErrorMark))
        checkError(reply);
    return reply;
}

AbstractService::AuthInfo AbstractService::authInfo() const
{
    return {m_user, m_pwd, m_domain};
}

const char* AbstractService::host() const
{
    return m_request->transport() ? m_request->transport()->host() : "";
}

const char* AbstractService::port() const
{
    return m_request->transport() ? m_request->transport()->port() : "";
}

QByteArray AbstractService::login(const QString& user, const QString& pwd, const QString& domain)
{
    m_user = user;
    m_pwd = pwd;
    m_domain = domain;
    const bool keyAgreed = !m_domain.isEmpty() && m_sessionSetup && setupSession();
    if (!m_token.isEmpty())
        return QByteArray();
    // The password goes out enciphered or not at all.
    if (!keyAgreed) {
        if (m_domain.isEmpty())
            reportError(translated("A share name is needed to sign in."));
        return QByteArray();
    }
    CommandParameter parameters;
    parameters.insert(QStringLiteral("username"), user);
    parameters.insert(QStringLiteral("password"), pwd);
    parameters.insert(QStringLiteral("shr_name"), domain);
    const QByteArray reply = sendCommand(QLatin1String(kScheme), QStringLiteral("login"), parameters.toString().toUtf8());
    if (reply.contains(kErrorMark)) {
        checkError(reply);
        return QByteArray();
    }
    if (reply.size() >= kTokenReplyHead + kTokenReplyTail)
        m_token = QString::fromUtf8(reply.mid(kTokenReplyHead, reply.size() - kTokenReplyHead - kTokenReplyTail));
    return reply;
}

QByteArray AbstractService::logout()
{
    const QByteArray reply = sendCommand(QLatin1String(kScheme), QStringLiteral("logout"), QByteArray());
    m_user.clear();
    m_pwd.clear();
    m_domain.clear();
    m_token.clear();
    return reply;
}

QString AbstractService::token() const
{
    return m_token;
}

QString AbstractService::lastErr() const
{
    return m_lastError;
}

void AbstractService::setKeyAgreement(quint64 modulus, std::function<quint64()> exponentSource)
{
    VYN_REQUIRE(exponentSource);
    m_modulus = modulus;
    m_exponentSource = std::move(exponentSource);
}

QByteArray AbstractService::sendCommand(const QString& scheme, const QString& path, const QByteArray& parameters)
{
    QString text = scheme;
    if (!m_token.isEmpty())
        text += m_token;
    if (!m_domain.isEmpty())
        text += QLatin1Char('@') + m_domain;
    text += QLatin1Char('/') + path;
    m_lastError.clear();
    return sendPieces(text.toUtf8() + '?' + parameters, m_sessionKey, m_sendBufferSize);
}

QByteArray AbstractService::sendPieces(const QByteArray& request, const QByteArray& key, int pieceSize)
{
    VYN_REQUIRE(pieceSize > 0);
    const bool enciphered = !key.isEmpty();
    QByteArray rest = request;
    QByteArray result;
    do {
        QByteArray piece = rest.right(pieceSize);
        rest.chop(piece.size());
        if (!rest.isEmpty())
            piece.prepend(kPieceMark);
        const QByteArray packed = packPiece(piece, key, enciphered);
        for (;;) {
            QByteArray reply = unpackReply(m_request->request({packed}, kRequestTimeoutMs), key, enciphered);
            const bool failed = reply.contains(kErrorMark);
            const bool morePieces = !failed && reply.startsWith(kPieceMark);
            reply.replace(kPieceMark, "");
            if (reply != kSessionMark)
                result.prepend(reply);
            if (failed)
                return result;
            if (!morePieces)
                break;
        }
    } while (!rest.isEmpty());
    return result;
}

bool AbstractService::setupSession()
{
    m_sessionKey.clear();
    const BigUnsigned modulus(static_cast<unsigned long>(m_modulus));
    const BigUnsigned exponent(static_cast<unsigned long>(m_exponentSource()));
    const BigUnsigned sent = modpow(BigInteger(BigUnsigned(kGenerator)), exponent, modulus);
    const QByteArray request = QByteArray(kSetupHead) + QByteArray::fromStdString(formatBigUnsigned(sent))
        + QStringLiteral(", account: \"%1\", }").arg(m_domain).toUtf8();
    const QByteArray reply = sendPieces(request, QByteArray(), m_sendBufferSize);
    if (reply.contains(kErrorMark)) {
        checkError(reply);
        return false;
    }
    // 0, 1 and modulus - 1 would give a key anyone can compute.
    QByteArray serverText;
    BigUnsigned serverValue;
    const bool readable = textBetween(reply, kServerValueHead, kServerValueTail, serverText) && allDecimalDigits(serverText);
    if (readable)
        serverValue = parseBigUnsigned(serverText.toStdString());
    if (!readable || serverValue < BigUnsigned(2u) || serverValue > modulus - BigUnsigned(2u)) {
        reportError(translated("The share server did not agree a session key."));
        return false;
    }
    QByteArray key = QByteArray::fromStdString(formatBigUnsigned(modpow(BigInteger(serverValue), exponent, modulus)));
    key.append(kSessionKeyBlock - key.size() % kSessionKeyBlock, '0');
    m_sessionKey = key;
    return true;
}

void AbstractService::checkError(const QByteArray& reply)
{
    if (reply.isEmpty())
        return;
    QString message = QString::fromLocal8Bit(reply);
    message.remove(QLatin1String(kErrorMark));
    message.remove(QLatin1String(kSessionMark));
    const int colon = message.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        message.remove(0, colon + 1);
    if (!message.isEmpty())
        reportError(message);
}

void AbstractService::reportError(const QString& message)
{
    m_lastError = message;
    // An unlocked work is routine for the share browser, not worth a box.
    if (!m_parentWidget || message.contains(QLatin1String(kNotLockedMessage)))
        return;
    const QPointer<QWidget> parent = m_parentWidget;
    auto showBox = [parent, message] {
        if (parent && parent->isWindow())
            QMessageBox::critical(parent, translated("Network Error"), message, QMessageBox::Ok);
    };
    // Widgets live on the GUI thread: from any other thread the box is posted there.
    if (QThread::currentThread() == parent->thread())
        showBox();
    else
        QMetaObject::invokeMethod(parent, showBox, Qt::QueuedConnection);
}

} // namespace VynSystem
