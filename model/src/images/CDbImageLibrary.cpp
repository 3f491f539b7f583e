// The document's image library: pictures under opaque keys derived from the file
// content, normalised to one resolution on the way in, and the separate image
// file that older documents keep beside the document file.
#include "model/CDbImageLibrary.h"

#include "core/JfifExif.h"
#include "core/VynCoreApplication.h"
#include "core/VynErrors.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonParseError>
#include <QList>
#include <QMap>
#include <QPainter>
#include <QPair>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace VynSystem {

namespace {

// A resolution below this is taken as this: a damaged header stating a few dots
// per metre would otherwise ask for a picture thousands of times larger.
constexpr int kMinDotsPerMeter = 378;
// No side of a picture, decoded or converted, goes beyond this, whatever the resolution.
constexpr int kMaxPictureSidePixels = 16384;
constexpr double kMaxConvertedSidePixels = kMaxPictureSidePixels;
// Nor its area beyond this (128 MB at 32 bits a pixel): a few hundred bytes of a
// compressed file can declare gigabytes of pixels.
constexpr qint64 kMaxPicturePixels = qint64(32) * 1024 * 1024;
const char* const kImageFileExtension = "vmg";

QString trLibrary(const char* text)
{
    return QCoreApplication::translate("VynSystem::CDbImageLibrary", text);
}

quint16 contentChecksum(const QByteArray& bytes)
{
    return qChecksum(bytes.constData(), static_cast<uint>(bytes.size()));
}

// The n-th key tried for a checksum: the checksum itself, then variants that no
// plain checksum can take, for different pictures whose checksums collide.
QString candidateKey(quint16 checksum, int n)
{
    const QString base = QString::number(checksum);
    return n == 0 ? base : base + QLatin1Char('_') + QString::number(n);
}

// Only the last name of a recorded base name counts: stored data must not lead
// the image file out of the document's folder.
QString safeBaseName(const QString& baseName)
{
    const QString name = QFileInfo(baseName).fileName();
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

const char* const kImageIdKey = "imageId";
const char* const kImageDataKey = "imagedata";

bool isBase64Character(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/'
        || c == '-' || c == '_';
}

// A whole block wrapped in Base64, in either alphabet, of any length. Plain JSON
// never matches: its braces and quotes lie outside the Base64 characters.
bool isBase64Wrapping(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() % 4 != 0)
        return false;
    const int padding = bytes.endsWith("==") ? 2 : bytes.endsWith('=') ? 1 : 0;
    const char* const end = bytes.constData() + bytes.size() - padding;
    return std::all_of(bytes.constData(), end, isBase64Character);
}

bool fitsPictureBudget(const QSize& size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSidePixels
        && size.height() <= kMaxPictureSidePixels && qint64(size.width()) * size.height() <= kMaxPicturePixels;
}

enum class Decoding { Picture, NoPicture, TooLarge };

// The size the header declares is checked before any pixel is decoded; a picture
// whose size cannot be known beforehand is not decoded at all.
Decoding decodePicture(const QByteArray& bytes, QImage& picture)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return Decoding::NoPicture;
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return Decoding::NoPicture;
    const QSize declared = reader.size();
    if (!declared.isValid())
        return Decoding::NoPicture;
    if (!fitsPictureBudget(declared))
        return Decoding::TooLarge;
    QImage decoded;
    if (!reader.read(&decoded))
        return Decoding::NoPicture;
    if (!fitsPictureBudget(decoded.size()))
        return Decoding::TooLarge;
    picture = std::move(decoded);
    return Decoding::Picture;
}

[[noreturn]] void throwTooLarge(const QString& where)
{
    VYN_THROW(FormatError, QStringLiteral("%1: the picture is larger than %2 x %2 pixels or %3 pixels in all")
                               .arg(where)
                               .arg(kMaxPictureSidePixels)
                               .arg(kMaxPicturePixels));
}

// Both alphabets are accepted on reading: the URL-safe characters are mapped to
// the standard ones, which the standard decoder would otherwise silently drop,
// shifting every following byte.
QByteArray decodeBase64(QByteArray bytes)
{
    bytes.replace('-', '+');
    bytes.replace('_', '/');
    return QByteArray::fromBase64(bytes);
}

// Each key of the object is an image id, its value the picture's Base64 text.
void appendEntries(const XJsonObject& object, QList<QPair<QString, QString>>& entries)
{
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        entries.append(qMakePair(it.key(), it.value().toString()));
}

} // namespace

class CDbImageLibraryPrivate {
public:
    explicit CDbImageLibraryPrivate(CDbImageLibrary* library) : owner(library) {}

    QMap<QString, QImage*> images;
    QString baseName;
    QString filePath;
    CDbImageLibrary* owner;
};

CDbImageLibrary::CDbImageLibrary() : QObject(nullptr), d(new CDbImageLibraryPrivate(this)) {}

CDbImageLibrary::CDbImageLibrary(const CDbImageLibrary& other) : CDbImageLibrary()
{
    for (auto it = other.d->images.cbegin(); it != other.d->images.cend(); ++it) {
        if (!it.value())
            continue;
        auto copy = std::make_unique<QImage>(*it.value());
        if (insertOneImage(it.key(), copy.get()))
            copy.release();
    }
}

CDbImageLibrary::~CDbImageLibrary()
{
    clearContents();
}

void CDbImageLibrary::clearContents()
{
    qDeleteAll(d->images);
    d->images.clear();
}

QString CDbImageLibrary::insertOneImage(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    file.close();

    // The picture is decoded from the bytes already read, so the key and the
    // picture come from the same content even if the file changes meanwhile.
    auto picture = std::make_unique<QImage>();
    const Decoding decoding = decodePicture(bytes, *picture);
    if (decoding == Decoding::TooLarge)
        throwTooLarge(filePath);
    if (decoding != Decoding::Picture)
        VYN_INVALID_OPERATION();
    const QPair<int, int> resolution = JfifExif::dotsPerMeter(bytes);
    if (resolution.first != kDotsPerMeter || resolution.second != kDotsPerMeter) {
        *picture = convertImage(picture.get());
    } else {
        // Qt's reader may round 96 dpi down to 3779: the pixels are right, the
        // recorded resolution is made the library's.
        picture->setDotsPerMeterX(kDotsPerMeter);
        picture->setDotsPerMeterY(kDotsPerMeter);
    }

    const quint16 checksum = contentChecksum(bytes);
    for (int n = 0;; ++n) {
        const QString key = candidateKey(checksum, n);
        QImage* held = d->images.value(key, nullptr);
        if (!held) {
            d->images.insert(key, picture.release());
            return key;
        }
        // The same content always converts to the same picture: keep the one held.
        if (*held == *picture)
            return key;
    }
}

bool CDbImageLibrary::insertOneImage(const QString& key, QImage* picture)
{
    VYN_REQUIRE(picture != nullptr);
    VYN_REQUIRE(!key.isEmpty());
    if (d->images.value(key, nullptr))
        return false;
    *picture = convertImage(picture);
    d->images.insert(key, picture);
    return true;
}

const QImage* CDbImageLibrary::getOneImage(const QString& key) const
{
    return d->images.value(key, nullptr);
}

QListEx<QString> CDbImageLibrary::getImageIds() const
{
    QListEx<QString> ids;
    for (auto it = d->images.cbegin(); it != d->images.cend(); ++it)
        ids.append(it.key());
    return ids;
}

QImage CDbImageLibrary::convertImage(QImage* picture)
{
    VYN_REQUIRE(picture != nullptr);
    const int dx = picture->dotsPerMeterX();
    const int dy = picture->dotsPerMeterY();
    // No (or a meaningless negative) resolution recorded: nothing to scale by.
    if (dx <= 0 || dy <= 0)
        return *picture;

    double factorX = double(kDotsPerMeter) / std::max(dx, kMinDotsPerMeter);
    double factorY = double(kDotsPerMeter) / std::max(dy, kMinDotsPerMeter);
    const double largestSide = std::max(picture->width() * factorX, picture->height() * factorY);
    if (largestSide > kMaxConvertedSidePixels) {
        const double shrink = kMaxConvertedSidePixels / largestSide;
        factorX *= shrink;
        factorY *= shrink;
    }
    const double area = picture->width() * factorX * picture->height() * factorY;
    const bool overBudget = area > kMaxPicturePixels;
    if (overBudget) {
        const double shrink = std::sqrt(kMaxPicturePixels / area);
        factorX *= shrink;
        factorY *= shrink;
    }
    // Rounded up, except where rounding up could pass the pixel budget.
    const auto side = [overBudget](double exact) {
        return static_cast<int>(overBudget ? std::max(1.0, std::floor(exact)) : std::ceil(exact));
    };
    const int width = side(picture->width() * factorX);
    const int height = side(picture->height() * factorY);

    // QImage rather than a pixmap: pictures are read on worker threads too.
    QImage result(width, height, QImage::Format_RGB32);
    result.fill(Qt::white);
    result.setDotsPerMeterX(kDotsPerMeter);
    result.setDotsPerMeterY(kDotsPerMeter);
    if (width > 0 && height > 0) {
        QPainter painter(&result);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, width, height), *picture);
    }
    return result;
}

const QString& CDbImageLibrary::imageLbraryBaseName() const
{
    return d->baseName;
}

void CDbImageLibrary::setImageLibraryBaseName(const QString& baseName)
{
    d->baseName = baseName;
}

const QString& CDbImageLibrary::imageLibraryFilePath() const
{
    return d->filePath;
}

void CDbImageLibrary::setImageLibraryFilePath(const QString& path)
{
    d->filePath = path;
}

QString CDbImageLibrary::getImagePath(const QString& documentPath, const QString& baseName, bool askUser)
{
    if (documentPath.isEmpty())
        return QString();
    const QFileInfo document(documentPath);
    QString name = safeBaseName(baseName);
    if (name.isEmpty())
        name = document.completeBaseName();
    const QString path =
        document.absolutePath() + QLatin1Char('/') + name + QLatin1Char('.') + QLatin1String(kImageFileExtension);

    VynCoreApplication& application = VynCoreApplication::instance();
    if (!QFileInfo::exists(path) && askUser && application.mainWindow()) {
        if (application.confirmContinue(trLibrary("No image file found.Please select the file."), QString(),
                                        nullptr)) {
            const QString filter = trLibrary("VYN Image File (*.%1)").arg(QLatin1String(kImageFileExtension));
            return application.getOpenFileName(QStringList{filter}, QString(), QString(), nullptr, nullptr);
        }
    }
    return path;
}

QByteArray CDbImageLibrary::toJson() const
{
    const QListEx<QString> ids = getImageIds();
    if (ids.isEmpty())
        return QByteArray();

    XJsonObject root;
    for (const QString& id : ids) {
        const QImage* picture = getOneImage(id);
        if (!picture)
            continue;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture->save(&buffer, "PNG");
        root.insert(id, QString::fromLatin1(bytes.toBase64()));
    }
    return XJsonDocument(root).toJson(XJsonDocument::Compact);
}

void CDbImageLibrary::fromJson(const QByteArray& data)
{
    if (data.isEmpty())
        return;

    QByteArray text = data;
    if (isBase64Wrapping(text))
        text = decodeBase64(text);

    QJsonParseError error;
    const XJsonDocument document = XJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        VYN_THROW(IOError, error.errorString());

    QList<QPair<QString, QString>> entries;
    const XJsonObject root = document.object();
    if (!root.isEmpty()) {
        appendEntries(root, entries);
    } else {
        const XJsonArray elements = document.array();
        for (const XJsonValue& value : elements) {
            const XJsonObject element = value.toObject();
            if (element.isEmpty())
                continue;
            if (element.contains(QLatin1String(kImageDataKey))) {
                entries.append(qMakePair(element.value(QLatin1String(kImageIdKey)).toString(),
                                         element.value(QLatin1String(kImageDataKey)).toString()));
            } else {
                appendEntries(element, entries);
            }
        }
    }

    // Every entry is checked and decoded before the first insertion, so a block
    // refused halfway leaves the library as it was.
    std::vector<std::pair<QString, std::unique_ptr<QImage>>> pictures;
    pictures.reserve(static_cast<size_t>(entries.size()));
    for (const auto& entry : entries) {
        if (entry.first.isEmpty())
            VYN_THROW(FormatError, QStringLiteral("Image library entry without image id"));
        auto picture = std::make_unique<QImage>();
        // Data that are no picture leave the picture empty, as stored files expect;
        // a picture beyond the budget refuses the block.
        if (decodePicture(decodeBase64(entry.second.toLatin1()), *picture) == Decoding::TooLarge)
            throwTooLarge(QStringLiteral("Image library entry %1").arg(entry.first));
        pictures.emplace_back(entry.first, std::move(picture));
    }
    for (auto& entry : pictures) {
        // A key already held keeps its picture; the duplicate is freed here.
        if (insertOneImage(entry.first, entry.second.get()))
            entry.second.release();
    }
}

QByteArray loadImageData(const XJsonObject& container, const QString& documentPath)
{
    if (!container.contains(QLatin1String("image_library")))
        return QByteArray();
    QFile file(CDbImageLibrary::getImagePath(documentPath, QString(), true));
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    return bytes.toBase64();
}

void saveImageData(const XJsonObject& container, const QString& documentPath)
{
    if (!container.contains(QLatin1String("gallery")))
        return;
    const QByteArray bytes = container.value(QLatin1String("gallery")).toString().toUtf8();
    if (bytes.isEmpty())
        return;
    const QString path = CDbImageLibrary::getImagePath(documentPath, QString(), false);
    if (path.isEmpty())
        return;
    // Written under a temporary name and renamed: a failed write keeps the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return;
    }
    file.commit();
}

} // namespace VynSystem
