// Asks the update server for the current announcement, keeps the last ten in the user
// settings and tells the main window when one is new or the user asked for it.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QByteArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkReply;

namespace VynSystem {

class VYNGUI_EXPORT CheckNews : public QObject {
    Q_OBJECT
public:
    CheckNews();
    ~CheckNews() override;

    // Starts a check unless one is running; `interactive` when the user asked for it.
    void check(bool interactive);
    // Address of the newest announcement page, or empty.
    QString latestNews();
    // A check's request is under way.
    bool isChecking() const;

    // The announcement record of a reply body; the fallback record when it is not XML.
    static QJsonObject announcementFrom(const QByteArray& body);

private slots:
    void onNetworkFinished();
    void onReadyRead();

private:
    QNetworkAccessManager network;
    QPointer<QNetworkReply> reply;
    QByteArray buffer;
    bool interactive = false;
    // The body went past the cap: it is not an announcement.
    bool overflowed = false;
};

} // namespace VynSystem
