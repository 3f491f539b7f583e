// Resolution from hand-made JPEG headers, and (0, 0) for anything else.
#include "core/JfifExif.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VynSystem;

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// SOI + APP0 "JFIF" with the given unit and densities.
QByteArray jfif(int unit, int x, int y)
{
    return bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, unit,
                  x >> 8, x & 0xFF, y >> 8, y & 0xFF, 0, 0, 0xFF, 0xDA});
}

// SOI + APP1 "Exif", little-endian TIFF, IFD0 with XResolution, YResolution and unit.
QByteArray exif(int unit, int xNum, int yNum)
{
    QByteArray tiff = bytes({'I', 'I', 42, 0, 8, 0, 0, 0, 3, 0,
                             0x1A, 0x01, 5, 0, 1, 0, 0, 0, 50, 0, 0, 0,
                             0x1B, 0x01, 5, 0, 1, 0, 0, 0, 58, 0, 0, 0,
                             0x28, 0x01, 3, 0, 1, 0, 0, 0, unit, 0, 0, 0,
                             0, 0, 0, 0,
                             xNum, 0, 0, 0, 1, 0, 0, 0,
                             yNum, 0, 0, 0, 1, 0, 0, 0});
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const int length = payload.size() + 2;
    return bytes({0xFF, 0xD8, 0xFF, 0xE1, length >> 8, length & 0xFF}) + payload + bytes({0xFF, 0xDA});
}

TEST(JfifExifTest, ResolutionFromHeaders)
{
    struct Case { const char* name; QByteArray data; int x; int y; };
    const Case cases[] = {
        // 96 dpi: 96 / 0.0254 = 3779.5 -> 3780
        {"jfif inch", jfif(1, 96, 96), 3780, 3780},
        // 40 and 20 dots per cm -> 4000 and 2000 per metre
        {"jfif cm", jfif(2, 40, 20), 4000, 2000},
        {"jfif aspect only", jfif(0, 1, 1), 0, 0},
        // 72 dpi: 72 / 0.0254 = 2834.6 -> 2835
        {"exif inch", exif(2, 72, 72), 2835, 2835},
        {"exif cm", exif(3, 100, 50), 10000, 5000},
        {"exif no unit", exif(1, 72, 72), 0, 0},
        {"png", bytes({0x89, 'P', 'N', 'G', 13, 10, 26, 10}), 0, 0},
        {"empty", QByteArray(), 0, 0},
        {"soi only", bytes({0xFF, 0xD8}), 0, 0},
        {"jfif cut in densities", jfif(1, 96, 96).left(15), 0, 0},
        {"exif cut before rationals", exif(2, 72, 72).left(60), 0, 0},
        {"segment longer than file", bytes({0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 'E', 'x'}), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPair<int, int> dpm = JfifExif::dotsPerMeter(c.data);
        EXPECT_EQ(dpm.first, c.x);
        EXPECT_EQ(dpm.second, c.y);
    }
}

TEST(JfifExifTest, ReadsFilesAndAnswersZeroForMissingOnes)
{
    QTemporaryDir temp;
    const QString path = temp.path() + "/picture.jpg";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jfif(2, 40, 40));
    file.close();
    EXPECT_EQ(JfifExif::dotsPerMeter(path), qMakePair(4000, 4000));
    EXPECT_EQ(JfifExif::dotsPerMeter(temp.path() + "/none.jpg"), qMakePair(0, 0));
    EXPECT_EQ(JfifExif::dotsPerMeter(temp.path()), qMakePair(0, 0));
}

} // namespace
