// The connector owns its work service; the share list request is the share client's.
#include "gui/ConnectorImpl.h"

#include "core/VynErrors.h"

namespace VynSystem {

ConnectorImpl::ConnectorImpl(std::unique_ptr<WorkService> workService)
    : m_workService(std::move(workService))
{
}

ConnectorImpl::~ConnectorImpl() = default;

SharesReply ConnectorImpl::getShares(const QString&, const QString&)
{
    VYN_THROW(UnsupportedFeature, "Share lists are not part of this build");
}

bool ConnectorImpl::put(const QString&, const QByteArray&, const QByteArray&, const QString&, const QString&,
                        const QString&, const QString&, const QString&, const QString&, const QString&)
{
    VYN_THROW(UnsupportedFeature, "Uploads to the share service are not part of this build");
}

WorkService* ConnectorImpl::workService() const
{
    return m_workService.get();
}

} // namespace VynSystem
