// Stream readers for older document bodies. Lengths come from the file, so each one
// is checked before anything is allocated, and data are read in bounded chunks: a
// hostile length costs at most what the stream really holds.
#include "core/StreamHelpers.h"

#include "core/VynCoreApplication.h"

#include "core/VynErrors.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QTextCodec>

#include <algorithm>

namespace VynSystem {

namespace {

// A stored byte-string length counts its own one-byte length field too.
const qint16 kMaxPascalTotalLength = 256;
const quint32 kNullStringMarker = 0xFFFFFFFFu;
// QString holds at most this many bytes of UTF-16.
const quint32 kMaxUnicodeBytes = 1u << 30;
const int kReadChunkBytes = 64 * 1024;
const int kStoredBoolBytes = 2;

// The encoding of texts in files of older versions.
// Files of older versions hold text in the codec the user chose for them.
QTextCodec* compatibilityCodec()
{
    return VynCoreApplication::instance().codecForCompat();
}

// int16 total length (data + 1), uint8 data length (not trusted), data bytes.
QByteArray readPascalString(QDataStream& stream)
{
    qint16 totalLength = 0;
    stream >> totalLength;
    requireStreamOk(stream);
    if (totalLength > kMaxPascalTotalLength)
        throwInvalidFormat();
    if (totalLength <= 0)
        return QByteArray();
    if (stream.skipRawData(1) != 1)
        throwInvalidFormat();
    return readExactly(stream, static_cast<quint32>(totalLength - 1));
}

// Mirrors QDataStream's QString form: uint32 byte count (all ones: null string),
// then UTF-16 code units in the stream's byte order.
QString readUnicodeString(QDataStream& stream)
{
    quint32 byteCount = 0;
    stream >> byteCount;
    requireStreamOk(stream);
    if (byteCount == kNullStringMarker)
        return QString();
    if (byteCount % 2 != 0 || byteCount > kMaxUnicodeBytes)
        throwInvalidFormat();
    const QByteArray bytes = readExactly(stream, byteCount);
    const int unitCount = static_cast<int>(byteCount / 2);
    const bool bigEndian = stream.byteOrder() == QDataStream::BigEndian;
    QString text(unitCount, Qt::Uninitialized);
    const auto* raw = reinterpret_cast<const uchar*>(bytes.constData());
    for (int i = 0; i < unitCount; ++i) {
        const ushort high = raw[2 * i + (bigEndian ? 0 : 1)];
        const ushort low = raw[2 * i + (bigEndian ? 1 : 0)];
        text[i] = QChar(static_cast<ushort>((high << 8) | low));
    }
    return text;
}

} // namespace

[[noreturn]] void throwInvalidFormat()
{
    VYN_THROW(FormatError, QCoreApplication::translate("Detail", "Invalid file format"));
}

void requireStreamOk(const QDataStream& stream)
{
    if (stream.status() != QDataStream::Ok)
        throwInvalidFormat();
}

QByteArray readExactly(QDataStream& stream, quint32 byteCount)
{
    QByteArray bytes;
    quint32 done = 0;
    while (done < byteCount) {
        const int chunk = static_cast<int>(std::min<quint32>(byteCount - done, kReadChunkBytes));
        bytes.resize(static_cast<int>(done) + chunk);
        if (stream.readRawData(bytes.data() + done, chunk) != chunk)
            throwInvalidFormat();
        done += static_cast<quint32>(chunk);
    }
    return bytes;
}

QString readString(QDataStream& stream, int version)
{
    if (version >= kUnicodeStringVersion)
        return readUnicodeString(stream);
    return compatibilityCodec()->toUnicode(readPascalString(stream));
}

void ValueSkipper<bool>::operator()(QDataStream& stream) const
{
    if (stream.skipRawData(kStoredBoolBytes) != kStoredBoolBytes)
        throwInvalidFormat();
}

} // namespace VynSystem
