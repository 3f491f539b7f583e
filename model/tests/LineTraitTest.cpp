// The dash pattern of plotted lines: the constructor's order, the standard patterns
// and the comparison that looks only at the lengths a style draws with.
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

TEST(LineTrait, FactoriesBuildTheStandardPatterns)
{
    struct Case {
        boost::shared_ptr<LineTrait> (*factory)();
        int style;
        double dash, gap, height;
    } cases[] = {
        {&LineTrait::createDashLine, 1, 1.0, 0.4, 0.0},
        {&LineTrait::createDashDotLine, 2, 1.0, 0.25, 0.0},
        {&LineTrait::createDoubleDashLine, 3, 1.0, 0.25, 0.5},
        {&LineTrait::createZigZagLine, 4, 1.0, 0.0, 0.5},
        {&LineTrait::createSinusLine, 5, 1.0, 0.0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const boost::shared_ptr<LineTrait> trait = c.factory();
        ASSERT_TRUE(trait);
        EXPECT_EQ(int(trait->style()), c.style);
        EXPECT_EQ(trait->dashLength(), c.dash);
        EXPECT_EQ(trait->gapLength(), c.gap);
        EXPECT_EQ(trait->height(), c.height);
        EXPECT_NE(trait, c.factory()); // a new object every call
    }
    EXPECT_TRUE(*LineTrait::createDoubleDashLine() == LineTrait(LineTrait::DoubleDashLine, 1.0, 0.25, 0.5));
}

TEST(LineTrait, EqualityComparesOnlyTheLengthsTheStyleUses)
{
    const auto style = [](int s) { return LineTrait::Style(s); };
    struct Case {
        const char* what;
        LineTrait a, b;
        bool equal;
    } cases[] = {
        {"plain ignores every length", {style(0), 1.0, 2.0, 3.0}, {style(0), 4.0, 5.0, 6.0}, true},
        {"different styles", {style(1), 1.0, 0.4, 0.0}, {style(2), 1.0, 0.4, 0.0}, false},
        {"dash ignores the height", {style(1), 1.0, 0.4, 0.0}, {style(1), 1.0, 0.4, 9.0}, true},
        {"dash-dot compares the gap", {style(2), 1.0, 0.25, 0.0}, {style(2), 1.0, 0.26, 0.0}, false},
        {"gap within 1e-12 relative", {style(1), 1.0, 0.4, 0.0}, {style(1), 1.0, 0.4 + 1e-15, 0.0}, true},
        {"gap beyond 1e-12 relative", {style(1), 1.0, 0.4, 0.0}, {style(1), 1.0, 0.4 + 1e-9, 0.0}, false},
        // 1e-7 apart at 1e6: 1e-7 <= 1e-12 * 1e6 = 1e-6.
        {"tolerance grows with the length", {style(1), 1e6, 0.4, 0.0}, {style(1), 1e6 + 1e-7, 0.4, 0.0}, true},
        {"double dash compares the height", {style(3), 1.0, 0.25, 0.5}, {style(3), 1.0, 0.25, 0.6}, false},
        {"zigzag compares the dash", {style(4), 1.0, 0.0, 0.5}, {style(4), 2.0, 0.0, 0.5}, false},
        {"sinus equal", {style(5), 1.0, 0.0, 0.5}, {style(5), 1.0, 0.0, 0.5}, true},
        {"unknown style equals nothing", {style(7), 1.0, 0.0, 0.5}, {style(7), 1.0, 0.0, 0.5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

} // namespace
