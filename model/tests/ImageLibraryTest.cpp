// The document's image library: keys from file content, the one resolution every
// picture is brought to, and the separate image-library file of older documents.
#include "model/CDbImageLibrary.h"

#include "core/JfifExif.h"
#include "core/VynErrors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace VynSystem;

namespace {

QByteArray encode(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, format));
    return bytes;
}

QImage opaquePicture(int width, int height, QColor colour, int dotsPerMeter)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    return picture;
}

QString checksumKey(const QByteArray& bytes)
{
    return QString::number(qChecksum(bytes.constData(), static_cast<uint>(bytes.size())));
}

class ImageLibraryTest : public ::testing::Test {
protected:
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
    CDbImageLibrary library;
};

} // namespace

TEST_F(ImageLibraryTest, SameFileInsertedTwiceGivesOneKeyFromItsChecksum)
{
    const QByteArray png = encode(opaquePicture(4, 3, Qt::red, 3780), "PNG");
    const QString path = writeFile("red.png", png);

    const QString first = library.insertOneImage(path);
    const QString second = library.insertOneImage(path);

    EXPECT_EQ(first, checksumKey(png));
    EXPECT_EQ(second, first);
    EXPECT_EQ(library.getImageIds(), QListEx<QString>() << first);
    ASSERT_NE(library.getOneImage(first), nullptr);
    EXPECT_EQ(library.getOneImage(first)->pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(ImageLibraryTest, JpegResolutionDecidesTheStoredSize)
{
    struct Case {
        const char* name;
        int dotsPerMeter;
        QSize expected;
        bool keptAsLoaded;
    };
    const Case cases[] = {
        // 96 dpi is the library's own resolution: the decoded picture is kept as it is.
        {"96dpi", 3780, QSize(100, 50), true},
        // 300 dpi = 11811 dots per metre: ceil(100 * 3780 / 11811) = ceil(32.004) = 33,
        // ceil(50 * 3780 / 11811) = ceil(16.002) = 17.
        {"300dpi", 11811, QSize(33, 17), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Grey pictures decode as Grayscale8; a converted picture is RGB32.
        QImage grey(100, 50, QImage::Format_Grayscale8);
        grey.fill(Qt::gray);
        grey.setDotsPerMeterX(c.dotsPerMeter);
        grey.setDotsPerMeterY(c.dotsPerMeter);
        const QByteArray jpeg = encode(grey, "JPG");
        const QPair<int, int> recorded = JfifExif::dotsPerMeter(jpeg);
        EXPECT_EQ(recorded.first, c.dotsPerMeter);
        EXPECT_EQ(recorded.second, c.dotsPerMeter);

        const QString key = library.insertOneImage(writeFile(QString(c.name) + ".jpg", jpeg));
        const QImage* stored = library.getOneImage(key);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->size(), c.expected);
        EXPECT_EQ(stored->format() == QImage::Format_Grayscale8, c.keptAsLoaded);
        EXPECT_EQ(stored->dotsPerMeterX(), 3780);
    }
}

TEST_F(ImageLibraryTest, UnreadableOrNonPictureFiles)
{
    EXPECT_TRUE(library.insertOneImage(folder.filePath("missing.png")).isEmpty());
    EXPECT_THROW(library.insertOneImage(writeFile("empty.png", QByteArray())), AssertionError);
    EXPECT_THROW(library.insertOneImage(writeFile("text.png", "not a picture")), AssertionError);
    EXPECT_TRUE(library.getImageIds().isEmpty());
}

// Different pictures whose file checksums collide must not replace one another.
TEST_F(ImageLibraryTest, CollidingChecksumsGiveDistinctKeys)
{
    QHash<quint16, QRgb> seen;
    QRgb firstColour = 0;
    QRgb secondColour = 0;
    QByteArray firstBytes;
    QByteArray secondBytes;
    for (QRgb rgb = 0; rgb <= 0x10000u && secondBytes.isEmpty(); ++rgb) {
        const QByteArray bytes = encode(opaquePicture(1, 1, QColor::fromRgb(rgb), 3780), "PNG");
        const quint16 checksum = qChecksum(bytes.constData(), static_cast<uint>(bytes.size()));
        if (seen.contains(checksum)) {
            firstColour = seen.value(checksum);
            firstBytes = encode(opaquePicture(1, 1, QColor::fromRgb(firstColour), 3780), "PNG");
            secondColour = rgb;
            secondBytes = bytes;
        }
        seen.insert(checksum, rgb);
    }
    ASSERT_FALSE(secondBytes.isEmpty());
    ASSERT_EQ(checksumKey(firstBytes), checksumKey(secondBytes));

    const QString firstPath = writeFile("first.png", firstBytes);
    const QString secondPath = writeFile("second.png", secondBytes);
    const QString firstKey = library.insertOneImage(firstPath);
    const QString secondKey = library.insertOneImage(secondPath);

    EXPECT_EQ(firstKey, checksumKey(firstBytes));
    EXPECT_NE(secondKey, firstKey);
    EXPECT_EQ(library.getImageIds().size(), 2);
    EXPECT_EQ(library.getOneImage(firstKey)->pixel(0, 0), QColor::fromRgb(firstColour).rgb());
    EXPECT_EQ(library.getOneImage(secondKey)->pixel(0, 0), QColor::fromRgb(secondColour).rgb());
    // Each picture keeps finding its own key.
    EXPECT_EQ(library.insertOneImage(secondPath), secondKey);
    EXPECT_EQ(library.insertOneImage(firstPath), firstKey);
    EXPECT_EQ(library.getImageIds().size(), 2);
}

TEST_F(ImageLibraryTest, InsertWithKeyRefusesHeldKeysAndBadArguments)
{
    auto first = std::make_unique<QImage>(opaquePicture(2, 2, Qt::blue, 3780));
    ASSERT_TRUE(library.insertOneImage("7", first.get()));
    first.release();

    QImage second = opaquePicture(2, 2, Qt::green, 3780);
    EXPECT_FALSE(library.insertOneImage("7", &second));
    EXPECT_EQ(library.getOneImage("7")->pixelColor(0, 0), QColor(Qt::blue));

    EXPECT_THROW(library.insertOneImage("8", nullptr), AssertionError);
    EXPECT_THROW(library.insertOneImage(QString(), &second), AssertionError);
    EXPECT_EQ(library.getImageIds().size(), 1);
}

TEST_F(ImageLibraryTest, KeysAreListedInTextOrder)
{
    for (const char* key : {"9", "10"})
        ASSERT_TRUE(library.insertOneImage(key, new QImage(opaquePicture(1, 1, Qt::black, 3780))));
    EXPECT_EQ(library.getImageIds(), QListEx<QString>() << "10" << "9");
}

TEST_F(ImageLibraryTest, CopyHasSameKeysAndPicturesButNoFileNames)
{
    library.setImageLibraryBaseName("lib");
    library.setImageLibraryFilePath("/a/b/lib.vmg");
    ASSERT_TRUE(library.insertOneImage("1", new QImage(opaquePicture(3, 2, Qt::yellow, 3780))));
    ASSERT_TRUE(library.insertOneImage("2", new QImage(opaquePicture(2, 3, Qt::cyan, 3780))));

    const CDbImageLibrary copy(library);

    EXPECT_EQ(copy.getImageIds(), library.getImageIds());
    for (const QString& key : library.getImageIds())
        EXPECT_EQ(*copy.getOneImage(key), *library.getOneImage(key));
    EXPECT_TRUE(copy.imageLbraryBaseName().isEmpty());
    EXPECT_TRUE(copy.imageLibraryFilePath().isEmpty());

    library.clearContents();
    EXPECT_TRUE(library.getImageIds().isEmpty());
    EXPECT_EQ(library.imageLbraryBaseName(), "lib");
    EXPECT_EQ(copy.getImageIds().size(), 2);
}

TEST(ImageConversionTest, ResolutionNormalisation)
{
    // No resolution (only a null picture has none) or a meaningless negative one:
    // a plain copy, transparency included.
    QImage none;
    EXPECT_TRUE(CDbImageLibrary::convertImage(&none).isNull());
    QImage negative(5, 4, QImage::Format_ARGB32);
    negative.fill(Qt::transparent);
    negative.setDotsPerMeterX(-3780);
    ASSERT_EQ(negative.dotsPerMeterX(), -3780);
    EXPECT_EQ(CDbImageLibrary::convertImage(&negative), negative);

    // At the library's resolution the size stays but transparent parts turn white.
    QImage clear(5, 4, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    clear.setDotsPerMeterX(3780);
    clear.setDotsPerMeterY(3780);
    const QImage whitened = CDbImageLibrary::convertImage(&clear);
    EXPECT_EQ(whitened.size(), QSize(5, 4));
    EXPECT_EQ(whitened.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(whitened.dotsPerMeterX(), 3780);

    // Along each axis its own factor: 7560 dpm halves, 1890 dpm doubles.
    QImage uneven = opaquePicture(10, 10, Qt::red, 7560);
    uneven.setDotsPerMeterY(1890);
    EXPECT_EQ(CDbImageLibrary::convertImage(&uneven).size(), QSize(5, 20));

    EXPECT_THROW(CDbImageLibrary::convertImage(nullptr), AssertionError);
}

// A damaged header stating 1 dot per metre would ask for a 3780-fold picture.
TEST(ImageConversionTest, TinyResolutionIsCapped)
{
    QImage tiny = opaquePicture(10, 10, Qt::red, 1);
    const QImage converted = CDbImageLibrary::convertImage(&tiny);
    // Capped at 378 dots per metre: 10 * 3780 / 378 = 100.
    EXPECT_EQ(converted.size(), QSize(100, 100));

    // And no side grows past 16384 pixels: 2000 * 10 = 20000 shrinks to 16384,
    // the other side with it: ceil(10 * 10 * 16384 / 20000) = ceil(81.92) = 82.
    QImage wide = opaquePicture(2000, 10, Qt::red, 378);
    EXPECT_EQ(CDbImageLibrary::convertImage(&wide).size(), QSize(16384, 82));
}

TEST(ImageLibraryFileTest, ImagePathBesideTheDocument)
{
    struct Case {
        const char* documentPath;
        const char* baseName;
        const char* expected;
    };
    const Case cases[] = {
        {"/a/b/doc.sty", "", "/a/b/doc.vmg"},
        {"/a/b/doc.sty", "lib", "/a/b/lib.vmg"},
        {"/a/b/doc.v2.sty", "", "/a/b/doc.v2.vmg"},
        {"", "lib", ""},
        // A stored base name never leads out of the document's folder.
        {"/a/b/doc.sty", "../../etc/lib", "/a/b/lib.vmg"},
        {"/a/b/doc.sty", "..", "/a/b/doc.vmg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.documentPath) + " + " + c.baseName);
        EXPECT_EQ(CDbImageLibrary::getImagePath(c.documentPath, c.baseName, true), QString(c.expected));
    }
}

TEST_F(ImageLibraryTest, ImageFileIsReadFromWhereTheDocumentWasOpened)
{
    const QByteArray content("gallery bytes");
    writeFile("doc.vmg", content);
    const QString documentPath = folder.filePath("doc.sty");

    XJsonObject without;
    without.insert("workname", documentPath);
    EXPECT_TRUE(loadImageData(without, documentPath).isEmpty());

    // The recorded name points elsewhere: the file beside the opened document counts.
    XJsonObject with;
    with.insert("image_library", "elsewhere");
    with.insert("workname", "/nowhere/old.sty");
    EXPECT_EQ(loadImageData(with, documentPath), content.toBase64());

    EXPECT_TRUE(loadImageData(with, folder.filePath("other.sty")).isEmpty());
}

TEST_F(ImageLibraryTest, GalleryIsWrittenBesideTheDocument)
{
    const QString documentPath = folder.filePath("doc.sty");
    const QString imagePath = folder.filePath("doc.vmg");

    XJsonObject empty;
    empty.insert("gallery", "");
    saveImageData(empty, documentPath);
    EXPECT_FALSE(QFile::exists(imagePath));

    writeFile("doc.vmg", "an older and longer content");
    XJsonObject container;
    container.insert("gallery", QString::fromUtf8("pictures \xC3\xA9"));
    saveImageData(container, documentPath);
    QFile file(imagePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("pictures \xC3\xA9"));
}

// ---- persistent form ----

namespace {

QString base64Png(const QImage& picture)
{
    return QString::fromLatin1(encode(picture, "PNG").toBase64());
}

QByteArray compact(const QJsonDocument& document)
{
    return document.toJson(QJsonDocument::Compact);
}

class ImageLibraryJsonTest : public ImageLibraryTest {
protected:
    // Two pictures: a 96-dpi one kept as it is, and a 4 x 2 one at 7560 dots
    // per metre that the library brings to 2 x 1 (factor 3780 / 7560 = 0.5).
    QImage red = opaquePicture(3, 2, Qt::red, 3780);
    QImage blue = opaquePicture(4, 2, Qt::blue, 7560);

    static void expectPictures(const CDbImageLibrary& read)
    {
        ASSERT_EQ(read.getImageIds(), QListEx<QString>() << "a1" << "b2");
        const QImage* first = read.getOneImage("a1");
        EXPECT_EQ(first->size(), QSize(3, 2));
        EXPECT_EQ(first->pixel(1, 1), QColor(Qt::red).rgb());
        const QImage* second = read.getOneImage("b2");
        EXPECT_EQ(second->size(), QSize(2, 1));
        EXPECT_EQ(second->dotsPerMeterX(), 3780);
        EXPECT_EQ(second->pixel(0, 0), QColor(Qt::blue).rgb());
    }
};

} // namespace

TEST_F(ImageLibraryJsonTest, EmptyLibraryWritesNothingAndEmptyBlockAddsNothing)
{
    EXPECT_TRUE(library.toJson().isEmpty());
    ASSERT_TRUE(library.insertOneImage("k", new QImage(red)));
    library.fromJson(QByteArray());
    EXPECT_EQ(library.getImageIds(), QListEx<QString>() << "k");
}

TEST_F(ImageLibraryJsonTest, WrittenBlockReadsBackPlainAndBase64Wrapped)
{
    ASSERT_TRUE(library.insertOneImage("a1", new QImage(red)));
    ASSERT_TRUE(library.insertOneImage("b2", new QImage(blue)));
    const QByteArray block = library.toJson();

    // Compact JSON: one object whose keys are the ids, values PNG in Base64.
    EXPECT_FALSE(block.contains(' '));
    EXPECT_FALSE(block.contains('\n'));
    const QJsonObject root = QJsonDocument::fromJson(block).object();
    EXPECT_EQ(root.keys(), QStringList({"a1", "b2"}));
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(QByteArray::fromBase64(root.value("a1").toString().toLatin1()), "PNG"));
    EXPECT_EQ(decoded.size(), QSize(3, 2));

    struct Case {
        const char* name;
        QByteArray bytes;
    } const cases[] = {
        {"plain", block},
        {"base64", block.toBase64()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDbImageLibrary read;
        read.fromJson(c.bytes);
        expectPictures(read);
    }
}

TEST_F(ImageLibraryJsonTest, UrlSafeBase64WrappingIsDecoded)
{
    // Three '?' (0x3F) in a row: one of them ends a 3-byte group, whose last
    // six bits 111111 encode as '_' in the URL-safe alphabet.
    ASSERT_TRUE(library.insertOneImage("x???", new QImage(red)));
    const QByteArray urlSafe = library.toJson().toBase64(QByteArray::Base64UrlEncoding);
    ASSERT_TRUE(urlSafe.contains('_'));

    CDbImageLibrary read;
    read.fromJson(urlSafe);
    ASSERT_EQ(read.getImageIds(), QListEx<QString>() << "x???");
    EXPECT_EQ(*read.getOneImage("x???"), *library.getOneImage("x???"));
}

TEST_F(ImageLibraryJsonTest, OlderArrayLayoutsReadTheSamePictures)
{
    const QString redData = base64Png(red);
    const QString blueData = base64Png(blue);

    QJsonArray idAndData;
    idAndData.append(QJsonObject{{"imageId", "a1"}, {"imagedata", redData}});
    idAndData.append(QJsonObject{{"imageId", "b2"}, {"imagedata", blueData}});
    QJsonArray objects;
    objects.append(QJsonObject{{"a1", redData}});
    objects.append(QJsonObject{{"b2", blueData}});
    // Elements that are no object or an empty object are passed over.
    objects.append(QJsonObject());
    objects.append(5);

    struct Case {
        const char* name;
        QByteArray bytes;
    } const cases[] = {
        {"id and data", compact(QJsonDocument(idAndData))},
        {"objects", compact(QJsonDocument(objects))},
        {"objects, base64", compact(QJsonDocument(objects)).toBase64()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDbImageLibrary read;
        read.fromJson(c.bytes);
        expectPictures(read);
    }
}

TEST_F(ImageLibraryJsonTest, DamagedBlocksAreRefusedAndLeaveTheLibraryUnchanged)
{
    ASSERT_TRUE(library.insertOneImage("held", new QImage(red)));
    const QByteArray good = compact(QJsonDocument(QJsonObject{{"b2", base64Png(blue)}}));

    struct Case {
        const char* name;
        QByteArray bytes;
    } const cases[] = {
        {"broken json", "{\"b2\": \"abc\""},
        {"truncated block", good.left(good.size() / 2)},
        {"base64 of broken json", QByteArray("[{\"b2\":").toBase64()},
        {"base64 of no json", QByteArray("hello world!").toBase64()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(library.fromJson(c.bytes), IOError);
        EXPECT_EQ(library.getImageIds(), QListEx<QString>() << "held");
    }

    // An entry without id refuses the block before anything is inserted, even
    // the good entry that comes first.
    QJsonArray noId;
    noId.append(QJsonObject{{"imageId", "b2"}, {"imagedata", base64Png(blue)}});
    noId.append(QJsonObject{{"imagedata", base64Png(red)}});
    EXPECT_THROW(library.fromJson(compact(QJsonDocument(noId))), FormatError);
    EXPECT_EQ(library.getImageIds(), QListEx<QString>() << "held");
}

TEST_F(ImageLibraryJsonTest, UndecodablePictureIsEmptyAndHeldKeysKeepTheirPicture)
{
    ASSERT_TRUE(library.insertOneImage("held", new QImage(red)));
    const QJsonObject root{{"held", base64Png(blue)},
                           {"junk", QString::fromLatin1(QByteArray("no picture at all").toBase64())},
                           {"number", 42},
                           {"cut", base64Png(blue).left(20)}};
    library.fromJson(compact(QJsonDocument(root)));

    EXPECT_EQ(library.getImageIds(), QListEx<QString>() << "cut" << "held" << "junk" << "number");
    EXPECT_EQ(library.getOneImage("held")->size(), QSize(3, 2));
    for (const char* key : {"junk", "number", "cut"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(library.getOneImage(key)->isNull());
    }
}

// ---- hostile pictures ----

namespace {

// CRC-32 of PNG chunks (polynomial 0xEDB88320), bit by bit: small inputs only.
quint32 pngCrc(const char* data, int size)
{
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 0; i < size; ++i) {
        crc ^= static_cast<quint8>(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(QByteArray& bytes, int at, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * (width - 1 - i))) & 0xFF);
}

// A small PNG whose header declares width x height (its pixel data stay tiny).
QByteArray pngDeclaring(quint32 width, quint32 height)
{
    QByteArray png = encode(opaquePicture(2, 2, Qt::green, 3780), "PNG");
    // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4), ...; CRC after 13 data bytes.
    const int typeAt = 12;
    const int dataBytes = 13;
    putBigEndian(png, typeAt + 4, width, 4);
    putBigEndian(png, typeAt + 8, height, 4);
    putBigEndian(png, typeAt + 4 + dataBytes, pngCrc(png.constData() + typeAt, 4 + dataBytes), 4);
    return png;
}

// A small JPEG whose frame header declares width x height.
QByteArray jpegDeclaring(quint16 width, quint16 height)
{
    QByteArray jpeg = encode(opaquePicture(8, 8, Qt::green, 3780), "JPEG");
    const int frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    EXPECT_GT(frame, 0);
    // Marker (2), length (2), precision (1), height (2), width (2).
    putBigEndian(jpeg, frame + 5, height, 2);
    putBigEndian(jpeg, frame + 7, width, 2);
    return jpeg;
}

} // namespace

// The crafted headers really declare their sizes: the refusals below come from them.
TEST(HostilePictureTest, CraftedHeadersDeclareTheirSizes)
{
    const std::pair<QByteArray, QSize> cases[] = {
        {jpegDeclaring(44551, 16973), QSize(44551, 16973)},
        {pngDeclaring(16000, 16000), QSize(16000, 16000)},
    };
    for (const auto& c : cases) {
        QBuffer buffer;
        buffer.setData(c.first);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        EXPECT_EQ(QImageReader(&buffer).size(), c.second);
    }
    EXPECT_LT(jpegDeclaring(44551, 16973).size(), 1000);
}

TEST_F(ImageLibraryTest, DecodeBombFilesAreRefusedBeforeDecoding)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    } const cases[] = {
        // 476 bytes declaring 44551 x 16973 pixels (about 3 GB decoded).
        {"jpeg 44551 x 16973", jpegDeclaring(44551, 16973)},
        {"png 16000 x 16000", pngDeclaring(16000, 16000)},
        {"png one side past the cap", pngDeclaring(16385, 1)},
    };
    ASSERT_TRUE(library.insertOneImage("held", new QImage(opaquePicture(3, 2, Qt::red, 3780))));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(QStringLiteral("bomb"), c.bytes);
        EXPECT_THROW(library.insertOneImage(path), FormatError);
        EXPECT_EQ(library.getImageIds(), QListEx<QString>() << "held");

        const QJsonObject root{{"fine", base64Png(opaquePicture(1, 1, Qt::red, 3780))},
                               {"bomb", QString::fromLatin1(c.bytes.toBase64())}};
        EXPECT_THROW(library.fromJson(compact(QJsonDocument(root))), FormatError);
        EXPECT_EQ(library.getImageIds(), QListEx<QString>() << "held");
    }
}

TEST_F(ImageLibraryTest, PictureAtTheSideCapIsRead)
{
    // 16384 x 1 is exactly at the cap and far inside the pixel budget.
    const QString path = writeFile(QStringLiteral("strip.png"), encode(opaquePicture(16384, 1, Qt::red, 3780), "PNG"));
    const QString key = library.insertOneImage(path);
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(library.getOneImage(key)->size(), QSize(16384, 1));
}

TEST(ImageConversionTest, ConvertedPictureStaysWithinThePixelBudget)
{
    // 1000 x 1000 at 378 dots per metre asks for 10000 x 10000 = 10^8 pixels; the
    // budget is 2^25 = 33554432, so each side shrinks by sqrt(2^25 / 10^8) to 5792.
    QImage large = opaquePicture(1000, 1000, Qt::red, 378);
    const QImage converted = CDbImageLibrary::convertImage(&large);
    EXPECT_EQ(converted.size(), QSize(5792, 5792));
    EXPECT_LE(qint64(converted.width()) * converted.height(), qint64(1) << 25);
}

TEST_F(ImageLibraryJsonTest, LargeBase64WrappedLibraryIsRead)
{
    // A 256 x 256 picture of noise: its PNG hardly compresses, and the wrapped block
    // passes 300,000 characters.
    QImage noise(256, 256, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x) {
            state = state * 1103515245u + 12345u;
            noise.setPixel(x, y, 0xFF000000u | (state >> 8));
        }
    }
    noise.setDotsPerMeterX(3780);
    noise.setDotsPerMeterY(3780);
    ASSERT_TRUE(library.insertOneImage("noise", new QImage(noise)));
    const QByteArray wrapped = library.toJson().toBase64();
    ASSERT_GT(wrapped.size(), 300000);

    CDbImageLibrary read;
    read.fromJson(wrapped);
    ASSERT_EQ(read.getImageIds(), QListEx<QString>() << "noise");
    EXPECT_EQ(*read.getOneImage("noise"), *library.getOneImage("noise"));
}
