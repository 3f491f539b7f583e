// The news check. The announcement is an XML element whose attributes make the record;
// the history keeps each record as Base64 of its JSON text, newest first.
#include "gui/CheckNews.h"

#include "gui/MainWindow.h"
#include "gui/ServiceHosts.h"

#include "core/VynCoreApplication.h"

#include <QDomDocument>
#include <QDomElement>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace VynSystem {

namespace {

const char kAnnouncementPath[] = "/announcement.py";
const char kNewsPagePath[] = "/assets/news/%1_%2";
const char kHistoryKey[] = "news/history";
const char kDefaultLanguages[] = "en zh_cn zh_tw";
const char kFallbackLanguage[] = "en";
constexpr int kMaxHistory = 10;
// An announcement is one short element; anything longer is not one.
constexpr qint64 kMaxBodyBytes = 64 * 1024;

QJsonObject fallbackAnnouncement()
{
    QJsonObject record;
    record.insert(QStringLiteral("title"), QStringLiteral("Announcement"));
    record.insert(QStringLiteral("filename"), QStringLiteral("announcement"));
    record.insert(QStringLiteral("date"), QString());
    record.insert(QStringLiteral("languages"), QString::fromLatin1(kDefaultLanguages));
    return record;
}

// Only web pages are handed on; any other scheme could open a local file or program.
bool isWebAddress(const QString& address)
{
    const QString scheme = QUrl::fromUserInput(address).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

CheckNews::CheckNews()
    : QObject(nullptr)
{
}

CheckNews::~CheckNews()
{
    // An abandoned check records nothing and tells nobody.
    if (reply) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
    }
}

void CheckNews::check(bool isInteractive)
{
    if (isChecking())
        return;
    buffer.clear();
    overflowed = false;
    interactive = isInteractive;
    QUrl url = QUrl::fromUserInput(updateServerHost() + QLatin1String(kAnnouncementPath));
    const VynCoreApplication& application = VynCoreApplication::instance();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lang"), application.language().toLower());
    query.addQueryItem(QStringLiteral("build"), application.buildNumberStr());
    url.setQuery(query);
    reply = network.get(QNetworkRequest(url));
    reply->setReadBufferSize(kMaxBodyBytes + 1);
    connect(reply, &QNetworkReply::finished, this, &CheckNews::onNetworkFinished);
    connect(reply, &QNetworkReply::readyRead, this, &CheckNews::onReadyRead);
}

bool CheckNews::isChecking() const
{
    return reply && reply->isRunning();
}

void CheckNews::onReadyRead()
{
    if (!reply)
        return;
    const QByteArray chunk = reply->readAll();
    if (overflowed || buffer.size() + chunk.size() > kMaxBodyBytes) {
        overflowed = true;
        buffer.clear();
        reply->abort();
        return;
    }
    buffer.append(chunk);
}

void CheckNews::onNetworkFinished()
{
    if (!reply)
        return;
    if (!overflowed)
        onReadyRead();
    reply->deleteLater();
    reply = nullptr;

    const QJsonObject record = announcementFrom(overflowed ? QByteArray() : buffer);
    const QString entry =
        QString::fromLatin1(QJsonDocument(record).toJson().toBase64());
    QSettings settings;
    QStringList history = settings.value(QLatin1String(kHistoryKey)).toStringList();
    if (history.contains(entry) && !interactive)
        return;
    history.removeAll(entry);
    history.prepend(entry);
    while (history.size() > kMaxHistory)
        history.removeLast();
    settings.setValue(QLatin1String(kHistoryKey), history);
    if (auto* window = qobject_cast<MainWindow*>(VynCoreApplication::instance().mainWindow()))
        window->onBrowseNews();
}

QJsonObject CheckNews::announcementFrom(const QByteArray& body)
{
    QDomDocument document;
    if (body.isEmpty() || !document.setContent(body, true) || document.documentElement().isNull())
        return fallbackAnnouncement();
    const QDomElement root = document.documentElement();
    QString languages = root.attribute(QStringLiteral("languages"));
    if (languages.isEmpty())
        languages = QString::fromLatin1(kDefaultLanguages);
    QJsonObject record;
    record.insert(QStringLiteral("title"), root.attribute(QStringLiteral("title")));
    record.insert(QStringLiteral("filename"), root.attribute(QStringLiteral("htmlfilename")));
    record.insert(QStringLiteral("date"), root.attribute(QStringLiteral("date")));
    record.insert(QStringLiteral("url"), root.attribute(QStringLiteral("url")));
    record.insert(QStringLiteral("languages"), languages);
    return record;
}

QString CheckNews::latestNews()
{
    const QStringList history = QSettings().value(QLatin1String(kHistoryKey)).toStringList();
    if (history.isEmpty())
        return QString();
    const QJsonObject record =
        QJsonDocument::fromJson(QByteArray::fromBase64(history.first().toLatin1())).object();
    if (record.isEmpty())
        return QString();
    const QString file = record.value(QStringLiteral("filename")).toString();
    if (file.isEmpty())
        return QString();
    QString language = VynCoreApplication::instance().language().toLower();
    if (!record.value(QStringLiteral("languages")).toString().contains(language))
        language = QString::fromLatin1(kFallbackLanguage);
    QString address = record.value(QStringLiteral("url")).toString();
    if (address.isEmpty() || !isWebAddress(address))
        address = newsSiteHost() + QString::fromLatin1(kNewsPagePath).arg(language, file);
    return QUrl::fromUserInput(address).toString();
}

} // namespace VynSystem
