// The background grid drawn into an image: lines on whole centimetres in cm and inch
// units, on whole centimetres (every 10 mm) in millimetres.
#include "ShellTestSupport.h"

#include "core/VynLocale.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace VynSystem;
using namespace ShellTest;

namespace {

constexpr int kPixelsPerCm = 20;
constexpr int kImageSide = 200; // 10 cm

// Columns of the image's middle row that carry grid ink.
std::vector<int> inkedColumns(const QImage& image)
{
    std::vector<int> columns;
    const int row = image.height() / 2 + kPixelsPerCm / 2; // between two horizontal lines
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, row) != QColor(Qt::white))
            columns.push_back(x);
    }
    return columns;
}

QImage drawGrid(const LengthUnit& unit)
{
    VynLocale().setLengthUnit(unit);
    TestScene scene(QRectF(0, 0, 10, 10));
    scene.setBackgroundBrush(Qt::white);
    QImage image(kImageSide, kImageSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(kPixelsPerCm, kPixelsPerCm);
    scene.drawGrid(&painter, QRectF(0, 0, 10, 10));
    return image;
}

} // namespace

TEST(DocumentSceneGrid, LinesLieOnWholeCentimetres)
{
    const LengthUnit saved = VynLocale().lengthUnit();
    DocumentView::setViewGrid(true);
    const std::vector<int> expected = {0, 20, 40, 60, 80, 100, 120, 140, 160, 180};
    for (LengthUnit::Index unit : {LengthUnit::Centimeter, LengthUnit::Millimeter}) {
        const std::vector<int> columns = inkedColumns(drawGrid(LengthUnit(unit)));
        EXPECT_EQ(columns, expected) << int(unit);
    }
    // An inch grid: lines every 160/63 cm, 50.79 pixels here.
    const std::vector<int> inchColumns = inkedColumns(drawGrid(LengthUnit(LengthUnit::Inch)));
    ASSERT_GE(inchColumns.size(), 3u);
    EXPECT_EQ(inchColumns[0], 0);
    EXPECT_NEAR(inchColumns[1], 50.79, 1.0);
    EXPECT_NEAR(inchColumns[2], 101.59, 1.0);

    DocumentView::setViewGrid(false);
    EXPECT_TRUE(inkedColumns(drawGrid(LengthUnit(LengthUnit::Centimeter))).empty());
    VynLocale().setLengthUnit(saved);
}
