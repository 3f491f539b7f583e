// Where a segment crosses a polygon's edges and how much of it runs inside: the two
// polygon members the piece model provides to the geometry kernel.
#include "geometry/Polygon2D.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace VynSystem;

namespace {

GeoPolygon2D<GeoPoint2D> square()
{
    return GeoPolygon2D<GeoPoint2D>({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
}

std::vector<double> sorted(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

void expectParameters(const std::vector<double>& actual, const std::vector<double>& expected, const char* name)
{
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << name << " #" << i;
}

} // namespace

TEST(PolygonSegment, CrossingParametersOnTheSegment)
{
    const GeoPolygon2D<GeoPoint2D> polygon = square();
    struct Case {
        const char* name;
        GeoSegment2D segment;
        short first, last;
        std::vector<double> parameters; // sorted
    };
    const Case cases[] = {
        // Across at y = 5 from x = -5 to 15: x = 0 at a quarter, x = 10 at three quarters.
        {"through two sides", GeoSegment2D({-5, 5}, {15, 5}), 0, 0, {0.25, 0.75}},
        // The diagonal meets both corners, each shared by two edges.
        {"through two corners", GeoSegment2D({-5, -5}, {15, 15}), 0, 0, {0.25, 0.25, 0.75, 0.75}},
        {"inside, touching nothing", GeoSegment2D({2, 5}, {8, 5}), 0, 0, {}},
        // Edge 1 is the right side (10,0)-(10,10), edge 3 the left one.
        {"edges 1 to 1", GeoSegment2D({-5, 5}, {15, 5}), 1, 1, {0.75}},
        {"edges 3 to 3", GeoSegment2D({-5, 5}, {15, 5}), 3, 3, {0.25}},
        {"first after last", GeoSegment2D({-5, 5}, {15, 5}), 2, 1, {}},
    };
    for (const Case& c : cases)
        expectParameters(sorted(polygon.intersections(c.segment, c.first, c.last)), c.parameters, c.name);
}

TEST(PolygonSegment, InternalLengthRunsFromCrossingToCrossing)
{
    struct Case {
        const char* name;
        std::vector<GeoPoint2D> ring;
        GeoSegment2D segment;
        double length;
    };
    const std::vector<GeoPoint2D> squareRing = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // A U: the square (0,0)-(30,20) with the slot (10,5)-(20,20) cut from its top.
    const std::vector<GeoPoint2D> uRing = {{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 5}, {10, 5}, {10, 20}, {0, 20}};
    const Case cases[] = {
        {"across the square", squareRing, GeoSegment2D({-5, 5}, {15, 5}), 10},
        {"along the diagonal", squareRing, GeoSegment2D({-5, -5}, {15, 15}), 10 * std::sqrt(2.0)},
        {"along a side", squareRing, GeoSegment2D({-5, 0}, {15, 0}), 10},
        {"inside without crossing", squareRing, GeoSegment2D({2, 5}, {8, 5}), 0},
        // Only the part between the crossings counts: the end inside is cut off.
        {"from inside to outside", squareRing, GeoSegment2D({5, 5}, {15, 5}), 0},
        {"outside", squareRing, GeoSegment2D({-5, 20}, {15, 20}), 0},
        // Through both arms, over the slot: 10 + 10.
        {"through the U", uRing, GeoSegment2D({-5, 10}, {35, 10}), 20},
        {"under the slot", uRing, GeoSegment2D({-5, 2}, {35, 2}), 30},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GeoPolygon2D<GeoPoint2D>(c.ring).internalLength(c.segment), c.length, 1e-5) << c.name;
}

TEST(PolygonSegment, InternalLengthRefusesAnOpenPolygon)
{
    const GeoPolygon2D<GeoPoint2D> polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    EXPECT_THROW(polyline.internalLength(GeoSegment2D({-5, 5}, {15, 5})), AssertionError);
    // Crossings of a polyline are still found, on its three edges only.
    EXPECT_EQ(polyline.intersections(GeoSegment2D({-5, 5}, {15, 5}), 0, 0).size(), 1u);
}
