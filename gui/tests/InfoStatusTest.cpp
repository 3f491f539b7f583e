// The readouts panel: shared cells showing their highest shown item, the lock marker,
// the progress bar, number formatting, and flags that name no item.
#include "gui/InfoStatus.h"

#include "core/VynLocale.h"

#include <geometry/Point2D.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>

using namespace VynSystem;

namespace {

struct InfoStatusTest : ::testing::Test {
    void SetUp() override
    {
        savedUnit = VynLocale().lengthUnit();
        savedPrecision = VynLocale().precision();
        VynLocale().setLengthUnit(LengthUnit(LengthUnit::Millimeter));
        VynLocale().setPrecision(2);
    }
    void TearDown() override
    {
        VynLocale().setLengthUnit(savedUnit);
        VynLocale().setPrecision(savedPrecision);
    }
    InfoStatus panel;
    LengthUnit savedUnit;
    int savedPrecision = 3;
};

} // namespace

TEST_F(InfoStatusTest, MousePositionIsShownInTheUserUnit)
{
    panel.setMousePos(GeoPoint2D(1.5, -2.25));
    EXPECT_EQ(panel.cell(4)->text(), QStringLiteral("X:15"));
    EXPECT_EQ(panel.cell(5)->text(), QStringLiteral("Y:-22.5"));
    EXPECT_EQ(panel.cell(4)->width(), 70);
}

TEST_F(InfoStatusTest, SharedCellShowsTheHighestShownItem)
{
    panel.showItem(InfoBox::OffsetX, QStringLiteral("1"));
    EXPECT_EQ(panel.cell(1)->text(), QStringLiteral("dX:1"));
    panel.showItem(InfoBox::AngleX, QStringLiteral("30"));
    EXPECT_EQ(panel.cell(1)->text(), QStringLiteral("Angle X:30"));
    panel.showItem(InfoBox::OffsetX, QStringLiteral("2"));
    EXPECT_EQ(panel.cell(1)->text(), QStringLiteral("Angle X:30"));

    panel.clearItems(InfoBox::AngleX);
    EXPECT_EQ(panel.cell(1)->maximumWidth(), 1);
    EXPECT_TRUE(panel.shownItems() & InfoBox::OffsetX);
    panel.showItem(InfoBox::OffsetX, QStringLiteral("3"));
    EXPECT_EQ(panel.cell(1)->text(), QStringLiteral("dX:3"));
}

TEST_F(InfoStatusTest, LockAndProgress)
{
    panel.showItem(InfoBox::Lock, 0);
    EXPECT_TRUE(panel.cell(6)->styleSheet().isEmpty());
    EXPECT_TRUE(panel.shownItems() & InfoBox::Lock);
    panel.showItem(InfoBox::Lock, 1);
    EXPECT_TRUE(panel.cell(6)->styleSheet().contains(QStringLiteral("lock_filled.png")));
    panel.clearItems(InfoBox::Lock);
    EXPECT_TRUE(panel.cell(6)->styleSheet().isEmpty());
    EXPECT_EQ(panel.cell(6)->maximumWidth(), 1);

    panel.showItem(InfoBox::Progress, 40);
    EXPECT_FALSE(panel.progressBar()->isHidden());
    EXPECT_EQ(panel.progressBar()->value(), 40);
    panel.clearItems(InfoBox::Progress);
    EXPECT_TRUE(panel.progressBar()->isHidden());
}

TEST_F(InfoStatusTest, AnglesUseSignificantDigitsOfThePrecision)
{
    // Precision 2 gives 5 significant digits.
    panel.showItem(InfoBox::Angle, 12.345678, false);
    EXPECT_EQ(panel.cell(3)->text(), QStringLiteral("Angle:12.346"));
}

TEST_F(InfoStatusTest, FlagsNamingNoItemAreIgnored)
{
    // Flag 0 and bits 21 to 31 would index past the 21-entry tables.
    panel.showItem(InfoBox::ItemFlag(0), QStringLiteral("zero"));
    panel.showItem(InfoBox::ItemFlag(1u << 21), QStringLiteral("beyond"));
    panel.showItem(InfoBox::ItemFlag(1u << 31), 7);
    panel.showItem(InfoBox::ItemFlag(0x80000000u), 1.0, true);
    panel.clearItems(InfoBox::ItemFlags(InfoBox::ItemFlag(0xFFE00000u)));
    EXPECT_EQ(panel.shownItems(), 0u);
    for (int cell = 0; cell < InfoStatus::kCellCount; ++cell)
        EXPECT_TRUE(panel.cell(cell)->text().isEmpty()) << cell;

    // Item bits mixed with such bits keep their item.
    panel.showItem(InfoBox::ItemFlag(unsigned(InfoBox::Distance) | (1u << 25)), QStringLiteral("4"));
    EXPECT_EQ(panel.cell(0)->text(), QStringLiteral("Dist:4"));
    EXPECT_EQ(panel.shownItems(), unsigned(InfoBox::Distance));
}
