// Built-in hosts, replaceable through the settings so that a site or a test can point
// the framework elsewhere. Announcements are fetched over HTTPS by default.
#include "gui/ServiceHosts.h"

#include <QSettings>

namespace VynSystem {

const char kUpdateServerHostKey[] = "hosts/update_server";
const char kNewsSiteHostKey[] = "hosts/news_site";
const char kShareServerHostKey[] = "hosts/share_server";
const char kHelpServicePortKey[] = "hosts/help_port";

namespace {

QString hostSetting(const char* key, const char* builtIn)
{
    const QString value = QSettings().value(QLatin1String(key)).toString().trimmed();
    return value.isEmpty() ? QString::fromLatin1(builtIn) : value;
}

} // namespace

QString updateServerHost()
{
    return hostSetting(kUpdateServerHostKey, kBuiltInUpdateServerHost);
}

QString newsSiteHost()
{
    return hostSetting(kNewsSiteHostKey, kBuiltInNewsSiteHost);
}

QString shareServerHost()
{
    return hostSetting(kShareServerHostKey, kBuiltInShareServerHost);
}

quint16 helpServicePort()
{
    bool ok = false;
    const uint port = QSettings().value(QLatin1String(kHelpServicePortKey)).toUInt(&ok);
    return ok && port > 0 && port <= 0xffff ? quint16(port) : kBuiltInHelpServicePort;
}

} // namespace VynSystem
