#include "nesting/nester/SliceRectanglePacker.h"

#include <gtest/gtest.h>

using namespace VynSystem::VynNester;

namespace {

struct Placement {
    double width;
    double height;
    bool fits;
    QPointF position;
};

struct PackerCase {
    const char* name;
    double areaWidth;
    double areaHeight;
    std::vector<Placement> placements;
    QList<QPointF> slicesAfter;
};

const PackerCase kPackerCases[] = {
    // Equal neighbouring heights are not merged; a tie at height 10 goes left,
    // and from x = 60 the rectangle would pass the right edge.
    {"LowestThenLeftmost",
     100,
     50,
     {{30, 10, true, {0, 0}}, {30, 10, true, {30, 0}}, {50, 20, true, {0, 10}}},
     {{0, 30}, {50, 10}, {60, 0}}},
    {"FullWidthLeavesOneSlice", 100, 50, {{100, 10, true, {0, 0}}}, {{0, 10}}},
    // Passes the size test, but its top would touch the area's top edge.
    {"ExactlyAsTallIsRefused", 100, 50, {{10, 50, false, {0, 0}}}, {{0, 0}}},
    {"WiderThanAreaIsRefused", 100, 50, {{100.5, 1, false, {0, 0}}}, {{0, 0}}},
    // From x = 21 the right end would lie exactly on the area's edge, never tried.
    {"EndOnRightEdgeIsNotTriedFromLaterSlice", 100, 50, {{21, 1, true, {0, 0}}, {79, 30, true, {0, 1}}},
     {{0, 31}, {79, 0}}},
    // The slice at 21.5 is compared as 21 with the end 21.2, so x = 1 is refused.
    {"SliceStartsAreTruncated",
     100,
     50,
     {{21.5, 2, true, {0, 0}}, {78, 30, true, {21.5, 0}}, {1, 3, true, {0, 2}}, {20.2, 5, true, {0, 5}}},
     {{0, 10}, {20.2, 2}, {21.5, 30}, {99.5, 0}}},
    // The end 39.99995 reuses the slice at 40 instead of inserting a sliver.
    {"NearbySliceStartIsReused",
     101,
     50,
     {{40, 10, true, {0, 0}}, {60, 20, true, {40, 0}}, {39.99995, 5, true, {0, 10}}},
     {{0, 15}, {40, 20}, {100, 0}}},
    // Nothing is recorded by a refusal.
    {"FailureKeepsSlices", 100, 50, {{30, 10, true, {0, 0}}, {80, 45, false, {0, 0}}}, {{0, 10}, {30, 0}}},
};

class SliceRectanglePackerTest : public ::testing::TestWithParam<PackerCase> {};

TEST_P(SliceRectanglePackerTest, PlacesAndKeepsSlices)
{
    const PackerCase& c = GetParam();
    SliceRectanglePacker packer(c.areaWidth, c.areaHeight);
    for (size_t i = 0; i < c.placements.size(); ++i) {
        const Placement& p = c.placements[i];
        QPointF position(-7, -7);
        EXPECT_EQ(packer.placeRectangle(p.width, p.height, position), p.fits) << "placement " << i;
        EXPECT_EQ(position, p.position) << "placement " << i;
    }
    EXPECT_EQ(packer.slices(), c.slicesAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliceRectanglePackerTest, ::testing::ValuesIn(kPackerCases),
                         [](const ::testing::TestParamInfo<PackerCase>& info) { return std::string(info.param.name); });

TEST(SliceRectanglePacker, NewPackerHoldsOneEmptySlice)
{
    SliceRectanglePacker packer(100, 50);
    EXPECT_EQ(packer.slices(), QList<QPointF>{QPointF(0, 0)});
}

} // namespace
