// A share service answered from tables set by each test: no network at all. It logs
// every call so that tests can tell what the dialog sent.
#pragma once

#include "gui/ConnectorImpl.h"
#include "gui/WorkService.h"

#include "core/VynErrors.h"

#include <QMap>
#include <QStringList>

#include <memory>

namespace VynTest {

class FakeWorkService : public VynSystem::WorkService {
public:
    QStringList calls;
    QMap<QString, QByteArray> workLists; // id to reply
    QMap<QString, QString> userNames;    // id to display name
    QMap<QString, QByteArray> works;     // uuid to reply
    QString failingId;                   // requests with this id raise IOError
    bool refuseLogin = false;

    VynSystem::ServiceReply workList(const QString& id) override
    {
        calls << QStringLiteral("workList ") + id;
        failIfAsked(id);
        if (!workLists.contains(id))
            return {};
        return {true, workLists.value(id)};
    }
    VynSystem::ServiceReply userName(const QString& id) override
    {
        calls << QStringLiteral("userName ") + id;
        failIfAsked(id);
        if (!userNames.contains(id))
            return {};
        return {true, QStringLiteral("vyn:///?{\"name\":\"%1\"}").arg(userNames.value(id)).toUtf8()};
    }
    VynSystem::ServiceReply get(const QString& id) override
    {
        calls << QStringLiteral("get ") + id;
        failIfAsked(id);
        if (!works.contains(id))
            return {};
        return {true, works.value(id)};
    }

protected:
    QByteArray openTransport(const QString& host, const QString& port) override
    {
        calls << QStringLiteral("connect %1:%2").arg(host, port);
        return QByteArray();
    }
    QByteArray closeTransport() override
    {
        calls << QStringLiteral("disconnect");
        return QByteArray();
    }
    QByteArray request(const QString& scheme, const QString& path, const QByteArray& parameters) override
    {
        calls << scheme + path + QLatin1Char(' ') + QString::fromUtf8(parameters);
        if (path == QLatin1String("login")) {
            if (refuseLogin)
                return "_err://vyn/login: Wrong user name or password";
            return "vyn:///?\"token-" + QByteArray::number(++logins) + "\"";
        }
        return "vyn:///?{}";
    }

private:
    void failIfAsked(const QString& id)
    {
        if (!failingId.isEmpty() && id == failingId)
            VYN_THROW(VynSystem::IOError, "Connection lost");
    }
    int logins = 0;
};

class FakeConnector : public VynSystem::ConnectorImpl {
public:
    VynSystem::SharesReply shares;
    QStringList asked;

    FakeConnector()
        : ConnectorImpl(std::make_unique<FakeWorkService>())
    {
    }
    FakeWorkService* fake() const { return static_cast<FakeWorkService*>(workService()); }
    VynSystem::SharesReply getShares(const QString& userName, const QString& password) override
    {
        asked << userName + QLatin1Char('/') + password;
        return shares;
    }
};

} // namespace VynTest
