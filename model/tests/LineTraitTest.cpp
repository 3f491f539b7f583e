// The dash pattern of plotted lines: defaults and the order of the constructor.
#include "model/LineTrait.h"

#include <gtest/gtest.h>

using namespace VynSystem;

namespace {

TEST(LineTrait, DefaultIsPlainWithZeroLengths)
{
    const LineTrait trait;
    EXPECT_EQ(trait.style(), LineTrait::PlainLine);
    EXPECT_EQ(trait.dashLength(), 0.0);
    EXPECT_EQ(trait.gapLength(), 0.0);
    EXPECT_EQ(trait.height(), 0.0);
}

TEST(LineTrait, ConstructorTakesDashThenGapThenHeight)
{
    const LineTrait trait(LineTrait::DoubleDashLine, 1.0, 0.25, 0.5);
    EXPECT_EQ(int(trait.style()), 3);
    EXPECT_EQ(trait.dashLength(), 1.0);
    EXPECT_EQ(trait.gapLength(), 0.25);
    EXPECT_EQ(trait.height(), 0.5);

    LineTrait edited = trait;
    edited.setStyle(LineTrait::SinusLine);
    edited.setDashLength(2.0);
    edited.setGapLength(0.0);
    edited.setHeight(0.75);
    EXPECT_EQ(int(edited.style()), 5);
    EXPECT_EQ(edited.dashLength(), 2.0);
    EXPECT_EQ(edited.gapLength(), 0.0);
    EXPECT_EQ(edited.height(), 0.75);
    EXPECT_EQ(trait.dashLength(), 1.0); // a value: the copy is independent
}

} // namespace
