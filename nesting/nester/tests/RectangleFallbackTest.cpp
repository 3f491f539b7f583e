#include "nesting/nester/RectangleFallback.h"

#include <gtest/gtest.h>

using namespace VynSystem::VynNester;

namespace {

LooseRect loose(double width, double height, int index)
{
    LooseRect rect;
    rect.size = QPointF(width, height);
    rect.index = index;
    return rect;
}

TEST(RectangleFallback, FramesBelowOneUnitTakeNothing)
{
    struct Case {
        double length;
        double width;
        int sheets;
    };
    const Case cases[] = {{0, 0.5, 0}, {0.5, 10, 0}, {2, 10, 1}, {0, 1, 1}, {0, 10, 1}, {-3, 10, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(packLoosePieces({loose(1, 1, 0)}, QPointF(c.length, c.width)).size(), c.sheets)
            << c.length << " x " << c.width;
    EXPECT_TRUE(packLoosePieces({}, QPointF(100, 100)).isEmpty());
}

TEST(RectangleFallback, BandCount)
{
    struct Case {
        double slot;
        double height;
        int bands;
    };
    // W = 10.
    const Case cases[] = {{0, 25, 3}, {-1, 10, 1}, {30, 25, 1}, {25, 25, 1}, {5, 13, 2}, {5, 16, 3}, {5, 15, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(bandCount(c.slot, 10, c.height), c.bands) << c.slot << ", " << c.height;
}

TEST(RectangleFallback, TallPieceIsCutIntoBands)
{
    const double w = 10, width = 40;
    const QList<RectSheet> sheets = packLoosePieces({loose(w, 2.5 * width, 7)}, QPointF(0, width));
    ASSERT_EQ(sheets.size(), 1);
    const RectSheet& sheet = sheets.first();
    ASSERT_EQ(sheet.items.size(), 3);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(sheet.items[j].part, j);
        EXPECT_EQ(sheet.items[j].partCount, 3);
        EXPECT_EQ(sheet.items[j].index, 7);
        EXPECT_EQ(sheet.items[j].pos, QPointF(j * w, -j * width));
    }
    // The slot above the last band: W - 0.5 W high.
    ASSERT_EQ(sheet.freeAreas.size(), 1);
    EXPECT_EQ(sheet.freeAreas.first().origin, QPointF(2 * w, 0.5 * width));
    EXPECT_EQ(sheet.freeAreas.first().size, QPointF(w, 0.5 * width));
    EXPECT_EQ(sheet.size.x(), 3 * w); // the unlimited sheet's length is its used length
}

TEST(RectangleFallback, NextTallPieceStartsInTheSlot)
{
    const double w = 10, w2 = 6, width = 40;
    const QList<RectSheet> sheets =
        packLoosePieces({loose(w, 2.5 * width, 0), loose(w2, 1.3 * width, 1)}, QPointF(0, width));
    ASSERT_EQ(sheets.size(), 1);
    const RectSheet& sheet = sheets.first();
    ASSERT_EQ(sheet.items.size(), 5);
    EXPECT_EQ(sheet.items[3].pos, QPointF(2 * w, 0.5 * width));
    EXPECT_EQ(sheet.items[3].partCount, 2);
    EXPECT_EQ(sheet.items[4].pos, QPointF(3 * w, -0.5 * width));
    // Beside band 0 in the slot: w - w2 wide, 0.5 W high.
    bool besideRecorded = false;
    for (const FreeArea& area : sheet.freeAreas)
        besideRecorded = besideRecorded
                         || (area.origin == QPointF(2 * w + w2, 0.5 * width) && area.size == QPointF(w - w2, 0.5 * width));
    EXPECT_TRUE(besideRecorded);
}

TEST(RectangleFallback, BandBeyondTheLengthStartsNewSheet)
{
    // L = 25: bands at 0 and 10 fit, the third would end at 30.
    const QList<RectSheet> sheets = packLoosePieces({loose(10, 25, 0)}, QPointF(25, 10));
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].items.size(), 2);
    EXPECT_EQ(sheets[1].items.size(), 1);
    EXPECT_EQ(sheets[1].items.first().part, 2);
    EXPECT_EQ(sheets[1].items.first().pos, QPointF(0, -20));
    // The closed sheet records its remaining length: 25 - 20 = 5 > 1.
    bool restRecorded = false;
    for (const FreeArea& area : sheets[0].freeAreas)
        restRecorded = restRecorded || (area.origin == QPointF(20, 0) && area.size == QPointF(5, 10));
    EXPECT_TRUE(restRecorded);
    EXPECT_EQ(sheets[1].sheetNumber, 1);
}

TEST(RectangleFallback, SmallRectangleGoesIntoAFreeAreaFirst)
{
    const QList<RectSheet> sheets = packLoosePieces({loose(10, 25, 0), loose(4, 4, 1)}, QPointF(100, 10));
    ASSERT_EQ(sheets.size(), 1);
    const RectItem& small = sheets.first().items.last();
    EXPECT_EQ(small.index, 1);
    // The slot above the last band starts at (20, 5) and is 10 x 5.
    EXPECT_EQ(small.pos, QPointF(20, 5));
}

TEST(RectangleFallback, FittingRectanglesOnLimitedSheets)
{
    // Frame 10 x 10: two 6 x 6 squares cannot share a sheet; a 12-long one is dropped.
    const QList<RectSheet> sheets =
        packLoosePieces({loose(6, 6, 0), loose(6, 6, 1), loose(12, 2, 2)}, QPointF(10, 10));
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].items.size(), 1);
    EXPECT_EQ(sheets[1].items.size(), 1);
    EXPECT_EQ(sheets[0].sheetNumber, 0);
    EXPECT_EQ(sheets[1].sheetNumber, 1);
}

TEST(RectangleFallback, UnlimitedSheetPlacesToTheRight)
{
    // After a tall piece's bands (30 long), fitting rectangles that the slot
    // cannot take go to the right of everything; the sheet grows to the last edge.
    const QList<RectSheet> sheets =
        packLoosePieces({loose(10, 25, 0), loose(7, 8, 1), loose(7, 8, 2)}, QPointF(0, 10));
    ASSERT_EQ(sheets.size(), 1);
    const RectSheet& sheet = sheets.first();
    ASSERT_EQ(sheet.items.size(), 5);
    EXPECT_EQ(sheet.items[3].pos, QPointF(30, 0));
    EXPECT_EQ(sheet.items[4].pos, QPointF(37, 0));
    EXPECT_EQ(sheet.size.x(), 44);
    EXPECT_EQ(usedLength(sheet), 44);
}

TEST(RectangleFallback, TransposedPackerFillsTheWidthFirst)
{
    TransposedPacker packer;
    packer.init(100, 11);
    QPointF pos;
    ASSERT_TRUE(packer.tryPack(4, 5, pos));
    EXPECT_EQ(pos, QPointF(0, 0));
    ASSERT_TRUE(packer.tryPack(4, 5, pos));
    EXPECT_EQ(pos, QPointF(0, 5));
    ASSERT_TRUE(packer.tryPack(4, 5, pos));
    EXPECT_EQ(pos, QPointF(4, 0));
}

} // namespace
