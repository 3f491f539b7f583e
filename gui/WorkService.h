// The share store's work service: shares, stores and works of the signed-in account,
// user names, work downloads, new works and unlocking. Each call answers an ok flag with
// the reply bytes; a call without a token sends nothing.
#pragma once

#include "gui/AbstractService.h"
#include "gui/ShareStoreRequests.h"

namespace VynSystem {

struct ServiceReply {
    bool ok = false;
    QByteArray bytes;
};

class VYNGUI_EXPORT WorkService : public AbstractService {
    Q_OBJECT
public:
    explicit WorkService(QWidget* parent = nullptr);
    ~WorkService() override;

    // The shares of the signed-in account.
    virtual ServiceReply getShares();
    // The stores of share `id`, or the works of store "<share>.<store>".
    virtual ServiceReply workList(const QString& id);
    // The display name of user `id` (decimal).
    virtual ServiceReply userName(const QString& id);
    // The work with uuid `id`: its document bytes (Base64) and gallery.
    virtual ServiceReply get(const QString& id);
    // A new empty work of `type` ("P" or "M") in store "<share>.<store>".
    virtual ServiceReply createWork(const QString& location, const QString& type, const QString& name);
    virtual ServiceReply unlock(const QString& id);
    // Stores work `id`: its document bytes (sent as Base64), a Base64 JPEG preview and
    // its description fields, in the order of the store table's "put_work" keys.
    virtual ServiceReply putWork(const QString& id, const QByteArray& content, const QStringList& description);

protected:
    WorkService(QWidget* parent, std::unique_ptr<SymRequest> request);

private:
    ServiceReply storeRequest(StoreRequest request, const QStringList& values);
};

} // namespace VynSystem
