// Reading, deciphering and typing native files: the first steps of every road that
// opens a document. Bodies are system-protected (marker + document-file key),
// password-protected (a header line proving the password) or plain.
#include "model/Document.h"

#include "core/BlowFish.h"
#include "core/JsonFormat.h"
#include "core/StreamHelpers.h"
#include "core/VynErrors.h"
#include "core/XJson.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>

namespace VynSystem {

namespace {

constexpr int kFileHeaderMarkerBytes = int(sizeof kFileHeaderMarker) - 1;
// The header line is read with a line buffer of this size (terminator included).
constexpr int kHeaderLineBufferBytes = 1024;
constexpr int kHeaderLineFieldCount = 3;
// Older binary bodies and libraries are Qt 4.5 streams.
constexpr int kLegacyStreamVersion = QDataStream::Qt_4_5;

constexpr qint16 kGradingLibraryOldVersion = 310;
constexpr qint16 kGradingLibraryNewVersions = 5000;
constexpr qint16 kFrameLibraryFirstVersion = 100;
constexpr qint16 kFrameLibraryLastVersion = 105;
constexpr qint16 kFrameLibraryNamedVersions = 104;
constexpr int kTagBytes = 4;

enum FileKind {
    kUnknownFile = 0,
    kJsonVyn1 = 1,
    kJsonVyn2 = 2,
    kGradingLibrary = 3,
    kFrameLibrary = 4,
    kJsonOther = 6
};

bool isBase64Character(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '+'
        || c == '/' || c == '-';
}

// Whole-content Base64 in groups of four, the last one padded with at most two
// '='; checked by hand so a huge file costs one pass and no regular-expression stack.
bool isBase64Text(const QByteArray& content)
{
    const int size = content.size();
    if (size == 0 || size % 4 != 0)
        return false;
    int padding = 0;
    if (content.endsWith("=="))
        padding = 2;
    else if (content.endsWith('='))
        padding = 1;
    for (int i = 0; i < size - padding; ++i) {
        if (!isBase64Character(content.at(i)))
            return false;
    }
    return true;
}

// Two characters per byte; a pair that is not hexadecimal gives 0, a lone last
// character is read alone.
QByteArray bytesFromHex(const QString& hex)
{
    QByteArray bytes;
    bytes.reserve((hex.size() + 1) / 2);
    for (int i = 0; i < hex.size(); i += 2) {
        bool ok = false;
        const uint value = hex.mid(i, 2).toUInt(&ok, 16);
        bytes.append(static_cast<char>(ok ? value : 0));
    }
    return bytes;
}

QByteArray firstLine(const QByteArray& data)
{
    const int limit = kHeaderLineBufferBytes - 1;
    const int lineFeed = data.indexOf('\n');
    const int length = (lineFeed >= 0 && lineFeed < limit) ? lineFeed + 1 : qMin(limit, data.size());
    return data.left(length);
}

// Removes a password header and the protection behind it; false leaves `data` as it was.
bool decipherPasswordBody(QByteArray& data, const QByteArray& headerLine, const QString& password)
{
    const QStringList fields = QString::fromUtf8(headerLine).split(QLatin1Char(' '));
    if (fields.size() < kHeaderLineFieldCount)
        return false;
    // The writer never protects with an empty password, and deciphering with none
    // would hand back the still-enciphered body as if it were plain.
    if (password.isEmpty())
        return false;
    const QByteArray key = password.toLatin1();
    const QByteArray tag = BlowFish::decryptCTR(bytesFromHex(fields.at(1)), key);
    if (QString::fromUtf8(tag) != QLatin1String(kFileHeaderMarker))
        return false;
    data = BlowFish::decryptCTR(data.mid(headerLine.size()), key);
    return true;
}

QByteArray readTag(QDataStream& stream)
{
    QByteArray tag(kTagBytes, '\0');
    stream.readRawData(tag.data(), kTagBytes);
    return tag;
}

// Reads a library's leading version (and name) up to its tag; a body that merely
// starts with plausible bytes throws FormatError on the name, meaning "not this kind".
bool isGradingLibrary(QDataStream& stream)
{
    Document::initStream(stream);
    qint16 version = 0;
    stream >> version;
    if (version != kGradingLibraryOldVersion && version < kGradingLibraryNewVersions)
        return false;
    if (version >= kGradingLibraryNewVersions)
        readString(stream, version);
    return readTag(stream) == "VYNL";
}

bool isFrameLibrary(QDataStream& stream)
{
    Document::initStream(stream);
    qint16 version = 0;
    stream >> version;
    if (version < kFrameLibraryFirstVersion || version > kFrameLibraryLastVersion)
        return false;
    if (version >= kFrameLibraryNamedVersions)
        readString(stream, kUnicodeStringVersion);
    return readTag(stream) == "VYNF";
}

template <typename Check>
bool matchesKind(Check check, QDataStream& stream)
{
    try {
        return check(stream);
    } catch (const FormatError&) {
        return false;
    }
}

// Stops one chunk beyond the cap at most: size() says nothing for pipes and devices,
// and one read of the whole cap would reserve all of it at once. A read error gives
// nothing rather than a truncated body.
QByteArray readBounded(QFile& file)
{
    constexpr qint64 kChunkBytes = 1 << 20;
    QByteArray content;
    while (content.size() <= Document::kMaxFileContentBytes) {
        const QByteArray chunk = file.read(kChunkBytes);
        if (chunk.isEmpty())
            break;
        content.append(chunk);
    }
    return file.error() == QFileDevice::NoError ? content : QByteArray();
}

int jsonKind(const QByteArray& body)
{
    XJsonObject revision;
    if (!isJsonFormat(body, revision, QStringLiteral("changeset_1")))
        return kUnknownFile;
    const QString type = revision.value(QStringLiteral("doc_type")).toString();
    if (type == QLatin1String("VYN1"))
        return kJsonVyn1;
    if (type == QLatin1String("VYN2"))
        return kJsonVyn2;
    return kJsonOther;
}

} // namespace

QByteArray Document::getFileContent(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (file.size() > kMaxFileContentBytes)
        VYN_THROW(IOError, tr("The file %1 is too large to be a document.").arg(path));
    QByteArray content = readBounded(file);
    if (content.size() > kMaxFileContentBytes)
        VYN_THROW(IOError, tr("The file %1 is too large to be a document.").arg(path));
    if (isBase64Text(content))
        content = QByteArray::fromBase64(content);
    return content;
}

bool Document::getDecryptedFileData(QByteArray& data, const QString& password)
{
    if (data.isEmpty())
        return false;
    if (data.startsWith(kFileHeaderMarker)) {
        data = BlowFish::decryptCTR(data.mid(kFileHeaderMarkerBytes), documentFileKey());
    } else {
        const QByteArray headerLine = firstLine(data);
        if (headerLine.startsWith('1') && !decipherPasswordBody(data, headerLine, password))
            return false;
    }
    return !data.isEmpty();
}

int Document::getFileType(QByteArray& data, const QString& password)
{
    QByteArray body = data;
    if (!getDecryptedFileData(body, password))
        return kUnknownFile;
    data = body;

    QBuffer buffer(&body);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    initStream(stream);
    try {
        if (const int legacyKind = vynFileType(stream))
            return legacyKind;
    } catch (const FormatError&) {
        // Damaged older bodies are no legacy document; the later rules may still match.
    }
    if (matchesKind(isGradingLibrary, stream))
        return kGradingLibrary;
    if (matchesKind(isFrameLibrary, stream))
        return kFrameLibrary;
    return jsonKind(body);
}

void Document::initStream(QDataStream& stream)
{
    VYN_REQUIRE(stream.device() != nullptr);
    stream.device()->seek(0);
    stream.resetStatus();
    stream.setVersion(kLegacyStreamVersion);
    stream.setByteOrder(QDataStream::BigEndian);
}

} // namespace VynSystem
