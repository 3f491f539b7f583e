// Import of the previous version's settings and the text readers of older
// preference files. Values are copied but never logged: old stores hold passwords
// and keys.
#include "model/OldPreference.h"

#include "core/StreamHelpers.h"

#include "core/VynCoreApplication.h"
#include "core/VynErrors.h"
#include "core/VynSettings.h"

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIODevice>
#include <QLoggingCategory>
#include <QSettings>
#include <QTextCodec>

#include <memory>

namespace VynSystem {

namespace {

Q_LOGGING_CATEGORY(lcOldPreference, "vyn.model.oldpreference")

const QString kPrefImportedKey = QStringLiteral("pref_imported");
const QString kIniPrefImportedKey = QStringLiteral("ini_pref_imported");
const QString kOriginVersionKey = QStringLiteral("origin/version");
const QString kPreviousOrganization = QStringLiteral("Vyn System %1");
const int kVersionMajorFactor = 1000;

// A Pascal field is one length byte and 255 bytes of room, used or not.
const int kPascalFieldBytes = 256;
const int kTextListHeaderBytes = 8;
const int kStdStringLengthBytes = 2;

// What a random-access device still holds; -1 when the device cannot tell.
qint64 bytesRemaining(const QDataStream& stream)
{
    const QIODevice* device = stream.device();
    if (device == nullptr || device->isSequential())
        return -1;
    return device->bytesAvailable();
}

// Refuses a count of items needing at least minBytesEach that the stream cannot hold.
void requireRoomFor(const QDataStream& stream, qint64 count, qint64 minBytesEach)
{
    const qint64 remaining = bytesRemaining(stream);
    if (remaining >= 0 && count > remaining / minBytesEach)
        throwInvalidFormat();
}

QString readText(QDataStream& stream, int byteCount)
{
    if (byteCount < 0)
        throwInvalidFormat();
    requireRoomFor(stream, byteCount, 1);
    QByteArray bytes(byteCount, Qt::Uninitialized);
    if (stream.readRawData(bytes.data(), byteCount) != byteCount)
        throwInvalidFormat();
    return OldPreference::codec()->toUnicode(bytes);
}

void copyValue(const QString& key, const QVariant& value, QSettings& target)
{
    if (shareProgram()) {
        // A fresh object per key, as the share store is written through on destruction.
        VynSettings share(VynSettings::VarAvozeFormat());
        share.setValue(key, value);
        return;
    }
    if (value.type() == QVariant::Color)
        target.setValue(key, value.value<QColor>().name());
    else
        target.setValue(key, value);
}

} // namespace

void OldPreference::importOldPreferences()
{
    std::unique_ptr<QSettings> target;
    if (shareProgram())
        target = std::make_unique<VynSettings>(QSettings::IniFormat);
    else
        target = std::make_unique<QSettings>();

    if (target->value(kPrefImportedKey, false).toBool()
        && target->value(kIniPrefImportedKey, false).toBool())
        return;

    const int previousMajor = VynCoreApplication::instance().version() / kVersionMajorFactor - 1;
    QSettings old(QSettings::defaultFormat(), target->scope(),
                  kPreviousOrganization.arg(previousMajor), QCoreApplication::applicationName());
    if (QFileInfo::exists(old.fileName())) {
        target->setValue(kOriginVersionKey, old.fileName());
        const QStringList keys = old.allKeys();
        for (const QString& key : keys)
            copyValue(key, old.value(key), *target);
        qCInfo(lcOldPreference) << "Imported" << keys.size() << "settings from" << old.fileName();
    }
    target->setValue(kPrefImportedKey, true);
    target->setValue(kIniPrefImportedKey, true);
}

QTextCodec* OldPreference::codec()
{
    return VynCoreApplication::instance().codecForCompat();
}

QString OldPreference::readFromPascalString(QDataStream& stream)
{
    quint8 length = 0;
    stream >> length;
    requireStreamOk(stream);
    requireRoomFor(stream, kPascalFieldBytes - 1, 1);
    const QString text = readText(stream, length);
    const int padding = kPascalFieldBytes - 1 - length;
    if (stream.skipRawData(padding) != padding)
        throwInvalidFormat();
    return text;
}

QString OldPreference::readFromStdString(QDataStream& stream)
{
    qint16 length = 0;
    stream >> length;
    requireStreamOk(stream);
    return readText(stream, length);
}

QStringList OldPreference::readStringList(QDataStream& stream)
{
    qint16 count = 0;
    stream >> count;
    requireStreamOk(stream);
    QStringList texts;
    if (count <= 0)
        return texts;
    requireRoomFor(stream, count, kStdStringLengthBytes);
    for (int i = 0; i < count; ++i)
        texts.append(readFromStdString(stream));
    return texts;
}

QStringList OldPreference::readTextList(QDataStream& stream)
{
    qint32 count = 0;
    stream >> count;
    requireStreamOk(stream);
    if (count < 0)
        throwInvalidFormat();
    QStringList texts;
    requireRoomFor(stream, count, kTextListHeaderBytes);
    for (qint32 i = 0; i < count; ++i) {
        qint32 unused = 0;
        qint32 length = 0;
        stream >> unused >> length;
        requireStreamOk(stream);
        texts.append(readText(stream, length));
    }
    return texts;
}

} // namespace VynSystem
