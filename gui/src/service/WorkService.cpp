// The work requests belong to the share client's protocol, which this build lacks.
#include "gui/WorkService.h"

#include "core/VynErrors.h"

namespace VynSystem {

WorkService::WorkService(QWidget* messageParent)
    : AbstractService(messageParent)
{
}

WorkService::~WorkService() = default;

ServiceReply WorkService::workList(const QString&)
{
    VYN_THROW(UnsupportedFeature, "Share work lists are not part of this build");
}

ServiceReply WorkService::userName(const QString&)
{
    VYN_THROW(UnsupportedFeature, "Share user names are not part of this build");
}

ServiceReply WorkService::get(const QString&)
{
    VYN_THROW(UnsupportedFeature, "Share work downloads are not part of this build");
}

} // namespace VynSystem
