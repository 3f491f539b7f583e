// The core's settings store and its share format: the whole key map as one
// QDataStream record, checked for truncation and trailing bytes when read. Values
// go through the checked variant reader: the store may come from anywhere.
#include "core/VynSettings.h"

#include "core/VariantStream.h"
#include "core/VynErrors.h"

#include <QDataStream>
#include <QIODevice>

namespace VynSystem {

namespace {

const char kShareOrganization[] = "VarAvoze";
const char kShareApplication[] = "VynCore";
const char kShareExtension[] = "vynshare";
// Fixed so that every program of the family reads what another one wrote.
constexpr QDataStream::Version kShareStreamVersion = QDataStream::Qt_5_15;
const quint32 kShareMagic = 0x56594E53; // "VYNS"

bool readShareFormat(QIODevice& device, QSettings::SettingsMap& map)
{
    QDataStream stream(&device);
    stream.setVersion(kShareStreamVersion);
    quint32 magic = 0;
    stream >> magic;
    if (stream.status() != QDataStream::Ok || magic != kShareMagic)
        return false;
    QSettings::SettingsMap read;
    try {
        read = readCheckedVariantMap(stream);
    } catch (const FormatError&) {
        return false;
    }
    // A damaged store is refused whole rather than half taken.
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return false;
    map = read;
    return true;
}

bool writeShareFormat(QIODevice& device, const QSettings::SettingsMap& map)
{
    QDataStream stream(&device);
    stream.setVersion(kShareStreamVersion);
    stream << kShareMagic << map;
    return stream.status() == QDataStream::Ok;
}

} // namespace

VynSettings::VynSettings(QSettings::Format format)
    : QSettings(format, QSettings::UserScope, kShareOrganization, kShareApplication)
{
}

QSettings::Format VynSettings::VarAvozeFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat(kShareExtension, readShareFormat, writeShareFormat);
    return format;
}

bool shareProgram()
{
    return QSettings::defaultFormat() == VynSettings::VarAvozeFormat();
}

namespace {

const char kFollowDialogKey[] = "view/follow_dialog";

} // namespace

bool useFollowDialog()
{
    return QSettings().value(QLatin1String(kFollowDialogKey), true).toBool();
}

void setUseFollowDialog(bool follow)
{
    QSettings().setValue(QLatin1String(kFollowDialogKey), follow);
}

} // namespace VynSystem
