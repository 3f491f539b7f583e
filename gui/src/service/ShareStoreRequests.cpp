// The share store's request table.
#include "gui/ShareStoreRequests.h"

#include "core/VynErrors.h"
#include "gui/CommandParameter.h"

namespace VynSystem {

namespace {

const StoreRequestForm kStoreRequests[] = {
    {StoreRequest::Shares, "shares", 1, {"username", nullptr, nullptr}},
    {StoreRequest::WorkList, "work_list", 1, {"id", nullptr, nullptr}},
    {StoreRequest::UserName, "user_name", 1, {"id", nullptr, nullptr}},
    {StoreRequest::Work, "work", 1, {"id", nullptr, nullptr}},
    {StoreRequest::CreateWork, "create_work", 3, {"location", "type", "name"}},
    {StoreRequest::Unlock, "unlock", 1, {"id", nullptr, nullptr}},
    {StoreRequest::PutWork, "put_work", 10,
     {"id", "workdata", "preview", "title", "author", "company", "keywords", "comments", "gallery", "version"}},
};

} // namespace

const StoreRequestForm& storeRequestForm(StoreRequest request)
{
    for (const StoreRequestForm& form : kStoreRequests) {
        if (form.request == request)
            return form;
    }
    VYN_INVALID_OPERATION();
}

const StoreRequestForm* storeRequestFormOfPath(const QString& path)
{
    for (const StoreRequestForm& form : kStoreRequests) {
        if (path == QLatin1String(form.path))
            return &form;
    }
    return nullptr;
}

QByteArray storeRequestParameters(StoreRequest request, const QStringList& values)
{
    const StoreRequestForm& form = storeRequestForm(request);
    VYN_REQUIRE(values.size() == form.parameterCount);
    CommandParameter parameters;
    for (int i = 0; i < form.parameterCount; ++i)
        parameters.insert(QLatin1String(form.parameterKeys[std::size_t(i)]), values.at(i));
    return parameters.toString().toUtf8();
}

} // namespace VynSystem
