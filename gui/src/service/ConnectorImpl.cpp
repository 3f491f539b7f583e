// The connector keeps the account record and asks the share list through its work
// service. A share list reply is one JSON object from share id to display name.
#include "gui/ConnectorImpl.h"

#include "gui/ServiceHosts.h"
#include "gui/SymResponse.h"

#include <QStringList>

#include <exception>

namespace VynSystem {

namespace {

const char kSharePort[] = "9688";

} // namespace

ConnectorImpl::ConnectorImpl(std::unique_ptr<WorkService> workService)
    : m_workService(std::move(workService))
{
}

ConnectorImpl::~ConnectorImpl() = default;

bool ConnectorImpl::connectServer(const QString& address)
{
    std::lock_guard<std::mutex> lock(m_requestMutex);
    if (!m_workService)
        return false;
    QString host = shareServerHost();
    QString port = QLatin1String(kSharePort);
    if (!address.isEmpty()) {
        const QStringList parts = address.split(QLatin1Char(':'));
        if (parts.size() != 2)
            return false;
        host = parts.at(0);
        port = parts.at(1);
    }
    try {
        return m_workService->connect(host.toLatin1().constData(), port.toLatin1().constData()).isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

void ConnectorImpl::setAuthInfo(const AbstractService::AuthInfo& authInfo)
{
    std::lock_guard<std::mutex> lock(m_requestMutex);
    m_authInfo = authInfo;
}

AbstractService::AuthInfo ConnectorImpl::authInfo() const
{
    std::lock_guard<std::mutex> lock(m_requestMutex);
    return m_authInfo;
}

SharesReply ConnectorImpl::getShares(const QString& userName, const QString&)
{
    std::lock_guard<std::mutex> lock(m_requestMutex);
    if (!m_workService || m_workService->token().isEmpty() || m_workService->authInfo().userName != userName)
        return {};
    const ServiceReply reply = m_workService->getShares();
    if (!reply.ok)
        return {};
    SharesReply shares;
    const XJsonObject list = SymResponse(reply.bytes).toJson();
    for (auto share = list.constBegin(); share != list.constEnd(); ++share)
        shares.shares.insert(share.key(), share.value().toString());
    shares.ok = true;
    return shares;
}

bool ConnectorImpl::put(const QString& id, const QByteArray& content, const QByteArray& preview, const QString& title,
                        const QString& author, const QString& company, const QString& keywords,
                        const QString& comments, const QString& gallery, const QString& version)
{
    std::lock_guard<std::mutex> lock(m_requestMutex);
    if (!m_workService || m_workService->token().isEmpty())
        return false;
    const QStringList description{QString::fromLatin1(preview), title, author, company, keywords,
                                  comments, gallery, version};
    return m_workService->putWork(id, content, description).ok;
}

WorkService* ConnectorImpl::workService() const
{
    return m_workService.get();
}

} // namespace VynSystem
