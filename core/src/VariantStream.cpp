// Checked QVariant readers. The stored form is QDataStream's own: a type id (Qt 4
// numbering for streams older than Qt_5_0), a null flag from Qt_4_2 on, the type name
// for user types, then the value. Containers are read element by element without
// reserving, so memory follows the bytes actually present; their counts are also
// checked against the bytes left when the device knows its size.
#include "core/VariantStream.h"

#include "core/StreamHelpers.h"

#include "core/VynErrors.h"

#include <QHash>
#include <QIODevice>
#include <QMetaType>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace VynSystem {

namespace {

const quint32 kNullMarker = 0xFFFFFFFFu;
// Qt 4 streams numbered user types 127 and its later core types from 128 on.
const quint32 kQt4UserType = 127;
const quint32 kQt4FirstExtendedCoreType = 128;
const quint32 kQt4ExtendedCoreShift = 97;
const quint32 kQt4SizePolicy = 75;
const quint32 kQt4LastShiftedGuiType = 86;
// Colour record: qint8 spec, then alpha, red, green, blue and padding as quint16.
const int kColourRecordBytes = 11;
const int kOldColourRecordBytes = 4;
const int kFirstSpecColourVersion = QDataStream::Qt_4_0;
const qint8 kLastColourSpec = 5; // QColor::ExtendedRgb; core does not link QtGui
const int kTypeIdBytes = 4;
const int kNullFlagBytes = 1;
const int kLengthBytes = 4;

// Bytes the device still holds; the largest value when a sequential device cannot say.
qint64 bytesLeft(const QDataStream& stream)
{
    const QIODevice* device = stream.device();
    if (!device || device->isSequential())
        return std::numeric_limits<qint64>::max();
    return device->bytesAvailable();
}

void requireRoomFor(const QDataStream& stream, quint32 count, qint64 minBytesEach)
{
    if (qint64(count) > bytesLeft(stream) / minBytesEach)
        throwInvalidFormat();
}

quint32 readLength(QDataStream& stream)
{
    quint32 length = 0;
    stream >> length;
    requireStreamOk(stream);
    return length;
}

QByteArray readBytes(QDataStream& stream)
{
    const quint32 length = readLength(stream);
    if (length == kNullMarker)
        return QByteArray();
    if (length > quint32(std::numeric_limits<int>::max()))
        throwInvalidFormat();
    requireRoomFor(stream, length, 1);
    if (length == 0)
        return QByteArray("");
    return readExactly(stream, length);
}

QString readText(QDataStream& stream)
{
    const quint32 byteCount = readLength(stream);
    if (byteCount == kNullMarker)
        return QString();
    if (byteCount % 2 != 0 || byteCount > quint32(std::numeric_limits<int>::max()))
        throwInvalidFormat();
    requireRoomFor(stream, byteCount, 1);
    if (byteCount == 0)
        return QLatin1String("");
    const QByteArray raw = readExactly(stream, byteCount);
    QString text(static_cast<int>(byteCount / 2), Qt::Uninitialized);
    std::memcpy(text.data(), raw.constData(), byteCount);
    const bool streamBigEndian = stream.byteOrder() == QDataStream::BigEndian;
    if (streamBigEndian != (QSysInfo::ByteOrder == QSysInfo::BigEndian)) {
        for (QChar& unit : text)
            unit = QChar(qbswap(unit.unicode()));
    }
    return text;
}

QStringList readTextList(QDataStream& stream)
{
    const quint32 count = readLength(stream);
    requireRoomFor(stream, count, kLengthBytes);
    QStringList texts;
    for (quint32 i = 0; i < count; ++i)
        texts.append(readText(stream));
    return texts;
}

template <typename T>
QVariant readPlain(QDataStream& stream)
{
    T value{};
    stream >> value;
    requireStreamOk(stream);
    return QVariant::fromValue(value);
}

// Qt 4 numbered the types differently; the ids are brought to Qt 5's as Qt does.
quint32 currentTypeId(quint32 storedId, int version)
{
    if (version >= QDataStream::Qt_5_0)
        return storedId;
    if (storedId == kQt4UserType)
        return QMetaType::User;
    if (storedId >= kQt4FirstExtendedCoreType && storedId != QMetaType::User)
        return storedId - kQt4ExtendedCoreShift;
    if (storedId == kQt4SizePolicy)
        return QMetaType::QSizePolicy;
    if (storedId > kQt4SizePolicy && storedId <= kQt4LastShiftedGuiType)
        return storedId - 1;
    return storedId;
}

qint64 minVariantBytes(const QDataStream& stream)
{
    return kTypeIdBytes + (stream.version() >= QDataStream::Qt_4_2 ? kNullFlagBytes : 0);
}

QVariant readValue(QDataStream& stream, const VariantReadRules& rules, int nesting);

QVariantList readList(QDataStream& stream, const VariantReadRules& rules, int nesting)
{
    const quint32 count = readLength(stream);
    requireRoomFor(stream, count, minVariantBytes(stream));
    QVariantList list;
    for (quint32 i = 0; i < count; ++i)
        list.append(readValue(stream, rules, nesting + 1));
    return list;
}

template <typename Map>
Map readKeyedValues(QDataStream& stream, const VariantReadRules& rules, int nesting)
{
    const quint32 count = readLength(stream);
    requireRoomFor(stream, count, kLengthBytes + minVariantBytes(stream));
    Map map;
    for (quint32 i = 0; i < count; ++i) {
        const QString key = readText(stream);
        map.insert(key, readValue(stream, rules, nesting + 1));
    }
    return map;
}

QVariant readColour(QDataStream& stream)
{
    const QByteArray record = readCheckedColourRecord(stream);
    QVariant colour(QMetaType::QColor, nullptr);
    // Without QtGui in the process Qt cannot make a colour value.
    if (!colour.isValid())
        throwInvalidFormat();
    QDataStream recordStream(record);
    recordStream.setVersion(stream.version());
    recordStream.setByteOrder(stream.byteOrder());
    if (!QMetaType::load(recordStream, QMetaType::QColor, colour.data()))
        throwInvalidFormat();
    return colour;
}

QVariant readUserValue(QDataStream& stream, int typeId)
{
    QVariant value(typeId, nullptr);
    if (!value.isValid() || !QMetaType::load(stream, typeId, value.data()))
        throwInvalidFormat();
    requireStreamOk(stream);
    return value;
}

bool isContainer(int typeId)
{
    return typeId == QMetaType::QVariantList || typeId == QMetaType::QVariantMap
        || typeId == QMetaType::QVariantHash;
}

QVariant readValue(QDataStream& stream, const VariantReadRules& rules, int nesting)
{
    quint32 storedId = 0;
    stream >> storedId;
    requireStreamOk(stream);
    quint32 typeId = currentTypeId(storedId, stream.version());
    if (stream.version() >= QDataStream::Qt_4_2) {
        qint8 nullFlag = 0;
        stream >> nullFlag;
        requireStreamOk(stream);
    }
    // Qt writes every user type as the one id User followed by the type's name; a
    // bare id beyond it names nothing (and Qt's loader would index past its table).
    const bool namedUserType = typeId == QMetaType::User;
    if (namedUserType) {
        const QByteArray name = readBytes(stream);
        if (!rules.acceptUserTypes || name.isEmpty())
            throwInvalidFormat();
        typeId = static_cast<quint32>(QMetaType::type(name.constData()));
        if (typeId < QMetaType::User)
            throwInvalidFormat();
    }
    if (isContainer(static_cast<int>(typeId)) && nesting > rules.maxNesting)
        throwInvalidFormat();

    switch (typeId) {
    case QMetaType::UnknownType:
        // Qt 4 streams wrote an empty text after an invalid value.
        if (stream.version() < QDataStream::Qt_5_0)
            readText(stream);
        return QVariant();
    case QMetaType::Bool:
        return readPlain<bool>(stream);
    case QMetaType::Int:
        return readPlain<qint32>(stream);
    case QMetaType::UInt:
        return readPlain<quint32>(stream);
    case QMetaType::LongLong:
        return readPlain<qint64>(stream);
    case QMetaType::ULongLong:
        return readPlain<quint64>(stream);
    case QMetaType::Double:
        return readPlain<double>(stream);
    case QMetaType::Float:
        return readPlain<float>(stream);
    case QMetaType::QChar:
        return readPlain<QChar>(stream);
    case QMetaType::QString:
        return readText(stream);
    case QMetaType::QByteArray:
        return readBytes(stream);
    case QMetaType::QStringList:
        return readTextList(stream);
    case QMetaType::QVariantList:
        return readList(stream, rules, nesting);
    case QMetaType::QVariantMap:
        return readKeyedValues<QVariantMap>(stream, rules, nesting);
    case QMetaType::QVariantHash:
        return readKeyedValues<QVariantHash>(stream, rules, nesting);
    case QMetaType::QPoint:
        return readPlain<QPoint>(stream);
    case QMetaType::QPointF:
        return readPlain<QPointF>(stream);
    case QMetaType::QSize:
        return readPlain<QSize>(stream);
    case QMetaType::QSizeF:
        return readPlain<QSizeF>(stream);
    case QMetaType::QRect:
        return readPlain<QRect>(stream);
    case QMetaType::QRectF:
        return readPlain<QRectF>(stream);
    case QMetaType::QColor:
        return readColour(stream);
    default:
        break;
    }
    if (namedUserType)
        return readUserValue(stream, static_cast<int>(typeId));
    throwInvalidFormat();
}

} // namespace

QVariant readCheckedVariant(QDataStream& stream, const VariantReadRules& rules)
{
    return readValue(stream, rules, 1);
}

QVariantMap readCheckedVariantMap(QDataStream& stream, const VariantReadRules& rules)
{
    return readKeyedValues<QVariantMap>(stream, rules, 0);
}

QByteArray readCheckedColourRecord(QDataStream& stream)
{
    const int recordBytes = stream.version() >= kFirstSpecColourVersion ? kColourRecordBytes : kOldColourRecordBytes;
    QByteArray record(recordBytes, Qt::Uninitialized);
    if (stream.readRawData(record.data(), recordBytes) != recordBytes)
        throwInvalidFormat();
    if (recordBytes == kColourRecordBytes) {
        const qint8 spec = static_cast<qint8>(record.at(0));
        if (spec < 0 || spec > kLastColourSpec)
            throwInvalidFormat();
    }
    return record;
}

} // namespace VynSystem
