// The store requests go through the share session like any other: token, share name,
// pieces and the session key.
#include "gui/WorkService.h"

#include "gui/SymRequest.h"

namespace VynSystem {

namespace {

const char kErrorMark[] = "_err://vyn/";
const char kScheme[] = "vyn://";

} // namespace

WorkService::WorkService(QWidget* parent)
    : AbstractService(parent)
{
}

WorkService::WorkService(QWidget* parent, std::unique_ptr<SymRequest> request)
    : AbstractService(parent, std::move(request))
{
}

WorkService::~WorkService() = default;

ServiceReply WorkService::getShares()
{
    return storeRequest(StoreRequest::Shares, {authInfo().userName});
}

ServiceReply WorkService::workList(const QString& id)
{
    return storeRequest(StoreRequest::WorkList, {id});
}

ServiceReply WorkService::userName(const QString& id)
{
    return storeRequest(StoreRequest::UserName, {id});
}

ServiceReply WorkService::get(const QString& id)
{
    return storeRequest(StoreRequest::Work, {id});
}

ServiceReply WorkService::createWork(const QString& location, const QString& type, const QString& name)
{
    return storeRequest(StoreRequest::CreateWork, {location, type, name});
}

ServiceReply WorkService::unlock(const QString& id)
{
    return storeRequest(StoreRequest::Unlock, {id});
}

ServiceReply WorkService::putWork(const QString& id, const QByteArray& content, const QStringList& description)
{
    QStringList values{id, QString::fromLatin1(content.toBase64())};
    values += description;
    return storeRequest(StoreRequest::PutWork, values);
}

ServiceReply WorkService::storeRequest(StoreRequest request, const QStringList& values)
{
    const QByteArray parameters = storeRequestParameters(request, values);
    if (token().isEmpty())
        return {};
    const QByteArray reply =
        sendCommand(QLatin1String(kScheme), QLatin1String(storeRequestForm(request).path), parameters);
    if (reply.contains(kErrorMark)) {
        checkError(reply);
        return {false, reply};
    }
    return {true, reply};
}

} // namespace VynSystem
