// Built-in hosts, replaceable through the settings so that a site or a test can point
// the framework elsewhere. Announcements are fetched over HTTPS by default.
#include "gui/ServiceHosts.h"

#include <QSettings>

#ifndef VYN_UPDATE_SERVER_HOST
#define VYN_UPDATE_SERVER_HOST "https://update.vyn.example"
#endif
#ifndef VYN_NEWS_SITE_HOST
#define VYN_NEWS_SITE_HOST "https://www.vyn.example"
#endif
#ifndef VYN_SHARE_SERVER_HOST
#define VYN_SHARE_SERVER_HOST "share.vyn.example"
#endif

namespace VynSystem {

const char kUpdateServerHostKey[] = "hosts/update_server";
const char kNewsSiteHostKey[] = "hosts/news_site";
const char kShareServerHostKey[] = "hosts/share_server";

namespace {

QString hostSetting(const char* key, const char* builtIn)
{
    const QString value = QSettings().value(QLatin1String(key)).toString().trimmed();
    return value.isEmpty() ? QString::fromLatin1(builtIn) : value;
}

} // namespace

QString updateServerHost()
{
    return hostSetting(kUpdateServerHostKey, VYN_UPDATE_SERVER_HOST);
}

QString newsSiteHost()
{
    return hostSetting(kNewsSiteHostKey, VYN_NEWS_SITE_HOST);
}

QString shareServerHost()
{
    return hostSetting(kShareServerHostKey, VYN_SHARE_SERVER_HOST);
}

} // namespace VynSystem
