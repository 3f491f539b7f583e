// The application's connector to the share service: the account record, the share list
// of the account and the work service it owns. Requests are serialised: the thread pool
// may call the connector while the GUI thread does.
#pragma once

#include "gui/VynGuiGlobal.h"
#include "gui/WorkService.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <memory>
#include <mutex>

namespace VynSystem {

struct SharesReply {
    bool ok = false;
    // Share id to display name; the map's order is the order of the ids.
    QMap<QString, QString> shares;
};

class VYNGUI_EXPORT ConnectorImpl {
public:
    explicit ConnectorImpl(std::unique_ptr<WorkService> workService);
    virtual ~ConnectorImpl();
    ConnectorImpl(const ConnectorImpl&) = delete;
    ConnectorImpl& operator=(const ConnectorImpl&) = delete;

    // Connects the work service to `address` ("host:port"), or to the default share
    // server when it is empty; true when connected.
    virtual bool connectServer(const QString& address);
    void setAuthInfo(const AbstractService::AuthInfo& authInfo);
    AbstractService::AuthInfo authInfo() const;
    // The shares of `userName`, asked through the work service's session: it must be signed
    // in as that user. The password is not sent again: the session's token stands for it.
    virtual SharesReply getShares(const QString& userName, const QString& password);
    // Stores a work on the share service: its data, a Base64 JPEG preview and its
    // description; true when the service took it.
    virtual bool put(const QString& id, const QByteArray& content, const QByteArray& preview, const QString& title,
                     const QString& author, const QString& company, const QString& keywords,
                     const QString& comments, const QString& gallery, const QString& version);
    // Owned by the connector; null when it has none.
    WorkService* workService() const;

private:
    std::unique_ptr<WorkService> m_workService;
    AbstractService::AuthInfo m_authInfo;
    mutable std::mutex m_requestMutex;
};

} // namespace VynSystem
