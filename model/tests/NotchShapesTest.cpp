// Notch normals, orientations and the V, U, slit and T notch shapes, on small
// rings whose expected points are worked out by hand in the comments.
#include "model/NotchShapes.h"

#include "core/VynErrors.h"
#include "model/Notch.h"
#include "model/PointFeature.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VynSystem;

namespace {

constexpr double kTol = 1e-9;

void expectPoint(const GeoPoint2D& actual, const GeoPoint2D& expected, const char* what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-6) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-6) << what;
}

std::vector<GeoSegment2D> ringSegments(const std::vector<GeoPoint2D>& ring)
{
    std::vector<GeoSegment2D> segments;
    for (std::size_t i = 0; i < ring.size(); ++i)
        segments.emplace_back(ring[i], ring[(i + 1) % ring.size()]);
    return segments;
}

// The square (0,0)-(10,10) turning counter-clockwise, with a point added at (5,0).
const std::vector<GeoPoint2D> kNotchedSquare{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}};

PointFeature featureAt(double x, double y)
{
    PointFeature f;
    f.setXY(x, y);
    return f;
}

Notch notchOf(float depth, float opening, float bottom)
{
    Notch n;
    n.setDepth(depth);
    n.setPerimeterWidth(opening);
    n.setInternalWidth(bottom);
    return n;
}

} // namespace

TEST(NotchShapes, SegmentNormalPointsInsideForEitherTurningDirection)
{
    struct Case {
        bool inside;
        ClockwiseGabarit cw;
        GeoPoint2D p1, p2, expected;
    };
    // Left normal of (0,0)->(4,0) is (0,1); inside on the left keeps it.
    const Case cases[] = {
        {true, InsideOnLeft, {0, 0}, {4, 0}, {0, 1}},
        {false, InsideOnLeft, {0, 0}, {4, 0}, {0, -1}},
        {true, InsideOnRight, {0, 0}, {4, 0}, {0, -1}},
        {false, InsideOnRight, {0, 0}, {4, 0}, {0, 1}},
        // The reversed segment with the opposite turning direction: the same inside.
        {true, InsideOnRight, {4, 0}, {0, 0}, {0, 1}},
        {true, InsideOnLeft, {0, 0}, {3, 3}, {-0.70710678118, 0.70710678118}},
    };
    for (const Case& c : cases)
        expectPoint(calculateSegmentNormal(c.inside, c.cw, c.p1, c.p2), c.expected, "segment normal");
}

TEST(NotchShapes, SegmentNormalOfOnePointIsRefused)
{
    EXPECT_THROW(calculateSegmentNormal(true, InsideOnLeft, {1, 1}, {1, 1.000001}), AssertionError);
}

TEST(NotchShapes, AverageNormalCoversCornersCoincidencesAndTurnBacks)
{
    struct Case {
        const char* name;
        bool inside;
        ClockwiseGabarit cw;
        GeoPoint2D p, prev, next;
        bool result;
        GeoPoint2D expected;
    };
    const double r = 0.70710678118;
    const Case cases[] = {
        // Normals (0,1) and (-1,0) at the corner (10,0) of the square sum to (-1,1).
        {"corner", true, InsideOnLeft, {10, 0}, {0, 0}, {10, 10}, true, {-r, r}},
        {"corner outside", false, InsideOnLeft, {10, 0}, {0, 0}, {10, 10}, true, {r, -r}},
        {"straight", true, InsideOnLeft, {5, 0}, {0, 0}, {10, 0}, true, {0, 1}},
        {"on prev", true, InsideOnLeft, {5, 0}, {5, 0}, {10, 0}, true, {0, 1}},
        {"on next", true, InsideOnLeft, {5, 0}, {0, 0}, {5, 0}, true, {0, 1}},
        {"on both", true, InsideOnLeft, {5, 0}, {5, 0}, {5, 0}, false, {0, 0}},
        // prev and next on the same side: normals (0,1) and (0,-1) cancel.
        {"turn back left", true, InsideOnLeft, {5, 0}, {0, 0}, {2, 0}, true, {1, 0}},
        {"turn back right", true, InsideOnRight, {5, 0}, {0, 0}, {2, 0}, true, {-1, 0}},
    };
    for (const Case& c : cases) {
        GeoPoint2D out(7, 7);
        EXPECT_EQ(calculateAverageNormal(c.inside, c.cw, c.p, c.prev, c.next, &out), c.result) << c.name;
        expectPoint(out, c.expected, c.name);
    }
    EXPECT_THROW(calculateAverageNormal(true, InsideOnLeft, {5, 0}, {0, 0}, {10, 0}, nullptr), AssertionError);
}

TEST(NotchShapes, OrientationIsInwardNormalOrXAxisOnACollapsedPoint)
{
    PointFeature corner = featureAt(10, 10);
    calculateOrientationNotch(InsideOnLeft, &corner, {10, 0}, {0, 10});
    EXPECT_NEAR(corner.orientationX(), -0.70710678, 1e-6);
    EXPECT_NEAR(corner.orientationY(), -0.70710678, 1e-6);

    PointFeature collapsed = featureAt(3, 3);
    calculateOrientationNotch(InsideOnLeft, &collapsed, {3, 3}, {3, 3});
    EXPECT_FLOAT_EQ(collapsed.orientationX(), 1.0f);
    EXPECT_FLOAT_EQ(collapsed.orientationY(), 0.0f);

    EXPECT_THROW(calculateOrientationNotch(InsideOnLeft, nullptr, {0, 0}, {1, 0}), AssertionError);
}

TEST(NotchShapes, VNotchOnTheSquareSide)
{
    struct Case {
        const char* name;
        float depth;
        bool keep;
        float orientationX, orientationY;
        bool result;
        GeoPoint2D first, second, tip;
    };
    const GeoPoint2D untouched(99, 99);
    const Case cases[] = {
        // Opening 2 centred on (5,0); the tip 2 inside along (0,1).
        {"into the piece", 2, false, 0, 0, true, {4, 0}, {6, 0}, {5, 2}},
        {"out of the piece", -2, false, 0, 0, true, {4, 0}, {6, 0}, {5, -2}},
        // A kept orientation is reversed by a negative depth.
        {"kept orientation", -2, true, 0, 1, true, {4, 0}, {6, 0}, {5, -2}},
        // Along the contour the opening has no side: no notch, and no fallback for a V.
        {"kept along the side", 2, true, 1, 0, false, untouched, untouched, untouched},
        {"zero depth", 0, false, 0, 0, false, untouched, untouched, untouched},
        {"depth at the tolerance", 1e-5f, false, 0, 0, false, untouched, untouched, untouched},
    };
    for (const Case& c : cases) {
        PointFeature point = featureAt(5, 0);
        point.setVectorDirectionNotch(c.orientationX, c.orientationY);
        Notch notch = notchOf(c.depth, 2, 0);
        notch.setKeepOrientation(c.keep);
        GeoPoint2D out1 = untouched, out2 = untouched, out3 = untouched;
        EXPECT_EQ(calculate_V_Notch(point, {0, 0}, {10, 0}, notch, InsideOnLeft, ringSegments(kNotchedSquare),
                                    &out1, &out2, &out3, nullptr),
                  c.result)
            << c.name;
        expectPoint(out1, c.first, c.name);
        expectPoint(out2, c.second, c.name);
        expectPoint(out3, c.tip, c.name);
    }
}

TEST(NotchShapes, UNotchRunsFromOpeningToBottomWithoutCrossing)
{
    struct Case {
        const char* name;
        float depth;
        bool keep;
        float orientationX, orientationY;
        GeoPoint2D out1, out3, out4, out2;
    };
    const Case cases[] = {
        // Bottom centre (5,2); bottom half width 0.5 either side.
        {"into the piece", 2, false, 0, 0, {4, 0}, {4.5, 2}, {5.5, 2}, {6, 0}},
        // Kept along the side the opening misses: rebuilt on the average normal.
        {"kept along the side", 2, true, 1, 0, {4, 0}, {4.5, 2}, {5.5, 2}, {6, 0}},
        // Zero depth is still computed, outwards: the bottom lies on the side.
        {"zero depth", 0, false, 0, 0, {4, 0}, {5.5, 0}, {4.5, 0}, {6, 0}},
        {"out of the piece", -2, false, 0, 0, {4, 0}, {4.5, -2}, {5.5, -2}, {6, 0}},
    };
    for (const Case& c : cases) {
        PointFeature point = featureAt(5, 0);
        point.setVectorDirectionNotch(c.orientationX, c.orientationY);
        Notch notch = notchOf(c.depth, 2, 1);
        notch.setKeepOrientation(c.keep);
        GeoPoint2D out1, out2, out3, out4;
        EXPECT_TRUE(calculate_U_Notch(point, {0, 0}, {10, 0}, notch, InsideOnLeft, ringSegments(kNotchedSquare),
                                      &out1, &out2, &out3, &out4, nullptr))
            << c.name;
        expectPoint(out1, c.out1, c.name);
        expectPoint(out3, c.out3, c.name);
        expectPoint(out4, c.out4, c.name);
        expectPoint(out2, c.out2, c.name);
    }
}

TEST(NotchShapes, NullOutputsAreRefused)
{
    const PointFeature point = featureAt(5, 0);
    const Notch notch = notchOf(2, 2, 1);
    const std::vector<GeoSegment2D> segments = ringSegments(kNotchedSquare);
    GeoPoint2D a, b, c;
    EXPECT_THROW(calculate_V_Notch(point, {0, 0}, {10, 0}, notch, InsideOnLeft, segments, &a, &b, nullptr, nullptr),
                 AssertionError);
    EXPECT_THROW(calculate_U_Notch(point, {0, 0}, {10, 0}, notch, InsideOnLeft, segments, &a, &b, &c, nullptr,
                                   nullptr),
                 AssertionError);
    EXPECT_THROW(calculateVectorAdjacentNotch(point, {0, 0}, {10, 0}, {0, 1}, 2, segments, nullptr, &b, nullptr),
                 AssertionError);
    EXPECT_THROW(getVectorAccordingDistance(point, {0, 0}, {0, 1}, segments, 1, nullptr, nullptr), AssertionError);
}

TEST(NotchShapes, WideOpeningWalksAroundTheRingAcrossItsStart)
{
    // An L-shaped outline; an opening of 4 at (1,0) reaches x = -1, past the corner
    // (0,0) and up to the step (-5,5)-(0,5).
    const std::vector<GeoPoint2D> forwardRing{{0, 0}, {1, 0}, {10, 0}, {10, 10}, {-5, 10}, {-5, 5}, {0, 5}};
    const std::vector<GeoPoint2D> reversedRing{{0, 0}, {0, 5}, {-5, 5}, {-5, 10}, {10, 10}, {10, 0}, {1, 0}};
    struct Case {
        const char* name;
        const std::vector<GeoPoint2D>& ring;
        ClockwiseGabarit cw;
        GeoPoint2D prev, next, towardsPrev, towardsNext;
    };
    // Counter-clockwise the walk to (0,0) starts on segment 0 and goes back over the
    // end of the list; clockwise it starts on the last segment and goes on to segment 0.
    const Case cases[] = {
        {"backward", forwardRing, InsideOnLeft, {0, 0}, {10, 0}, {-1, 5}, {3, 0}},
        {"forward", reversedRing, InsideOnRight, {10, 0}, {0, 0}, {3, 0}, {-1, 5}},
    };
    for (const Case& c : cases) {
        GeoPoint2D direction;
        ASSERT_TRUE(calculateAverageNormal(true, c.cw, {1, 0}, c.prev, c.next, &direction)) << c.name;
        expectPoint(direction, {0, 1}, c.name);
        GeoPoint2D out1, out2;
        std::vector<GeoPoint2D> path;
        EXPECT_TRUE(calculateVectorAdjacentNotch({1, 0}, c.prev, c.next, direction, 4, ringSegments(c.ring), &out1,
                                                 &out2, &path))
            << c.name;
        expectPoint(out1, c.towardsPrev, c.name);
        expectPoint(out2, c.towardsNext, c.name);
        ASSERT_EQ(path.size(), 2u) << c.name;
        expectPoint(path[0], {0, 0}, c.name);
        expectPoint(path[1], {0, 5}, c.name);
    }
}

TEST(NotchShapes, OpeningFailsOffTheRingOrOnCoincidentNeighbours)
{
    const std::vector<GeoSegment2D> segments = ringSegments(kNotchedSquare);
    GeoPoint2D out1(7, 7), out2(7, 7);
    // (5,5) is no contour point: no segment starts or ends there.
    EXPECT_FALSE(calculateVectorAdjacentNotch({5, 5}, {0, 0}, {10, 0}, {0, 1}, 2, segments, &out1, &out2, nullptr));
    EXPECT_FALSE(calculateVectorAdjacentNotch({5, 0}, {5, 0}, {10, 0}, {0, 1}, 2, segments, &out1, &out2, nullptr));
    EXPECT_FALSE(calculateVectorAdjacentNotch({5, 0}, {0, 0}, {0, 0}, {0, 1}, 2, segments, &out1, &out2, nullptr));
    expectPoint(out1, {7, 7}, "untouched");
    expectPoint(out2, {7, 7}, "untouched");
    // Wider than the whole outline: the walk uses up its steps.
    EXPECT_FALSE(calculateVectorAdjacentNotch({5, 0}, {0, 0}, {10, 0}, {0, 1}, 40, segments, &out1, &out2, nullptr));
}

TEST(NotchShapes, SlitAndTNotchesSpanTheirLengthAlongTheOrientation)
{
    struct Case {
        const char* name;
        float length, width;
        GeoPoint2D dir;
        float orientationX, orientationY, notchLength;
    };
    const Case cases[] = {
        {"slit along the inward normal", 3, 0, {0, 0}, 0, 3, 0},
        {"T along the inward normal", 3, 1.5f, {0, 0}, 0, 3, 1.5f},
        {"bar width at the tolerance", 3, 1e-5f, {0, 0}, 0, 3, 0},
        {"given direction", 2, 1, {0.6, 0.8}, 1.2f, 1.6f, 1},
    };
    for (const Case& c : cases) {
        PointFeature point = featureAt(5, 0);
        calculate_Slit_Or_T_Notch(&point, {0, 0}, {10, 0}, InsideOnLeft, c.length, c.width, c.dir);
        EXPECT_EQ(point.attribute(), PointFeature::NotchCustom) << c.name;
        EXPECT_NEAR(point.orientationX(), c.orientationX, 1e-6) << c.name;
        EXPECT_NEAR(point.orientationY(), c.orientationY, 1e-6) << c.name;
        EXPECT_FLOAT_EQ(point.notchLength(), c.notchLength) << c.name;
        EXPECT_NEAR(point.customNotch().depth, c.length, kTol) << c.name;
        EXPECT_NEAR(point.customNotch().close_width, static_cast<double>(c.width), kTol) << c.name;
    }
    EXPECT_THROW(calculate_Slit_Or_T_Notch(nullptr, {0, 0}, {10, 0}, InsideOnLeft, 3, 0), AssertionError);
}
