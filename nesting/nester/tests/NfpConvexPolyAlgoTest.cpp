#include "nesting/nester/NfpConvexPolyAlgo.h"

#include "NesterTestSupport.h"

using namespace VynSystem::VynNester;

namespace {

QList<NfpPoint> hullOf(const QList<NfpPoint>& points, bool* ok = nullptr)
{
    NfpConvexPolyAlgo algorithm;
    NfpPolygon result;
    const bool found = algorithm.convexHull(points, result);
    if (ok)
        *ok = found;
    return toList(result.vertices());
}

struct HullCase {
    const char* name;
    QList<NfpPoint> outline;
    bool found;
    QList<NfpPoint> hull;
};

const HullCase kHullCases[] = {
    {"CounterClockwiseSquareFromTopVertex", rectangleOutline(10, 10), true, {{10, 10}, {0, 10}, {0, 0}, {10, 0}}},
    // The inner corner (5, 5) is dropped.
    {"LShapeKeepsFiveCorners",
     {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}},
     true,
     {{5, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 5}}},
    // Points on a hull edge stay.
    {"CollinearOutlinePointsStay",
     {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}},
     true,
     {{10, 10}, {0, 10}, {0, 0}, {5, 0}, {10, 0}}},
    {"TwoPointsFail", {{0, 0}, {10, 10}}, false, {}},
    {"CoincidentPointsFail", {{3, 3}, {3, 3}, {3, 3}, {3, 3}}, false, {}},
    // The walk closes at once on a clockwise outline: not a hull.
    {"ClockwiseSquareGivesTwoVertices", {{0, 10}, {10, 10}, {10, 0}, {0, 0}}, true, {{10, 10}, {0, 10}}},
};

class ConvexHullTest : public ::testing::TestWithParam<HullCase> {};

TEST_P(ConvexHullTest, WalksTheOutline)
{
    const HullCase& c = GetParam();
    bool found = false;
    const QList<NfpPoint> hull = hullOf(c.outline, &found);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(hull, c.hull);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvexHullTest, ::testing::ValuesIn(kHullCases),
                         [](const ::testing::TestParamInfo<HullCase>& info) { return std::string(info.param.name); });

TEST(NfpConvexPolyAlgo, FailedHullLeavesResultUntouched)
{
    NfpConvexPolyAlgo algorithm;
    NfpPolygon result(rectangleOutline(4, 4));
    EXPECT_FALSE(algorithm.convexHull({{0, 0}, {1, 1}}, result));
    EXPECT_EQ(toList(result.vertices()), rectangleOutline(4, 4));
}

TEST(NfpConvexPolyAlgo, OffsetIsBevelled)
{
    NfpConvexPolyAlgo algorithm;
    NfpPolygon square(rectangleOutline(10, 10));
    algorithm.offsetPolygon(2, square);
    // Two vertices per edge: bottom, right, top, left, each moved out by 2.
    const QList<NfpPoint> expected{{0, -2}, {10, -2}, {12, 0}, {12, 10}, {10, 12}, {0, 12}, {-2, 10}, {-2, 0}};
    EXPECT_EQ(toList(square.vertices()), expected);
    EXPECT_EQ(square.boundingBox(), NfpSegment(NfpPoint(-2, -2), NfpPoint(12, 12)));

    NfpPolygon shrunk(rectangleOutline(10, 10));
    algorithm.offsetPolygon(-2, shrunk);
    // Edges move inward; their ends keep the old extent, so the box does not shrink.
    ASSERT_EQ(shrunk.vertices().size(), 8u);
    EXPECT_EQ(shrunk.vertices()[0], NfpPoint(0, 2));
    EXPECT_EQ(shrunk.vertices()[1], NfpPoint(10, 2));
    EXPECT_EQ(shrunk.vertices()[2], NfpPoint(8, 0));
    EXPECT_EQ(shrunk.vertices()[3], NfpPoint(8, 10));

    NfpPolygon untouched(rectangleOutline(10, 10));
    const int id = untouched.id();
    algorithm.offsetPolygon(0, untouched);
    EXPECT_EQ(toList(untouched.vertices()), rectangleOutline(10, 10));
    EXPECT_EQ(untouched.id(), id);
}

TEST(NfpConvexPolyAlgo, OffsetOfCollinearEdgesGivesZeroLengthEdge)
{
    NfpConvexPolyAlgo algorithm;
    NfpPolygon polygon(QList<NfpPoint>{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}});
    algorithm.offsetPolygon(1, polygon);
    ASSERT_EQ(polygon.vertices().size(), 10u);
    EXPECT_EQ(polygon.vertices()[1], polygon.vertices()[2]); // (5, -1) twice
}

TEST(NfpConvexPolyAlgo, ContainsPointOfSquare)
{
    struct Case {
        NfpPoint point;
        bool inclusive;
        bool expected;
    };
    const Case cases[] = {
        {{5, 5}, true, true},    {{5, 5}, false, true},   {{10, 5}, true, true}, {{10, 5}, false, false},
        {{5, 10}, true, true},   {{5, 10}, false, false}, // on the horizontal top edge
        {{11, 5}, true, false},  {{0, 0}, false, false},  {{-1, 5}, true, false},
    };
    NfpConvexPolyAlgo algorithm;
    NfpPolygon square(hullOf(rectangleOutline(10, 10)));
    for (const Case& c : cases)
        EXPECT_EQ(algorithm.containsPoint(c.point, square, c.inclusive), c.expected)
            << c.point << " inclusive " << c.inclusive;
}

TEST(NfpConvexPolyAlgo, ContainsPointOfTriangleAgreesWithCrossProducts)
{
    NfpConvexPolyAlgo algorithm;
    NfpPolygon triangle(hullOf({{0, 0}, {20, 0}, {5, 15}}));
    for (qint64 x = -2; x <= 22; ++x) {
        for (qint64 y = -2; y <= 17; ++y) {
            const NfpPoint p(x, y);
            // Strictly inside: strictly left of all three edges.
            const bool inside = orientation(NfpPoint(0, 0), NfpPoint(20, 0), p) == 1
                                && orientation(NfpPoint(20, 0), NfpPoint(5, 15), p) == 1
                                && orientation(NfpPoint(5, 15), NfpPoint(0, 0), p) == 1;
            EXPECT_EQ(algorithm.containsPoint(p, triangle, false), inside) << p;
        }
    }
}

TEST(NfpConvexPolyAlgo, NoFitPolygonOfTwoSquares)
{
    NfpConvexPolyAlgo algorithm;
    NfpPolygon a(hullOf(rectangleOutline(10, 10)));
    NfpPolygon b(hullOf(rectangleOutline(10, 10)));
    NfpPolygon r;
    ASSERT_TRUE(algorithm.noFitPolygon(a, b, r));
    EXPECT_EQ(r.boundingBox(), NfpSegment(NfpPoint(0, 0), NfpPoint(20, 20)));
    EXPECT_EQ(r.area(), 400);
    // B's top-right corner at (10, 10): B on A; at (20, 10): touching; at (21, 10): clear.
    EXPECT_TRUE(algorithm.containsPoint(NfpPoint(10, 10), r, false));
    EXPECT_FALSE(algorithm.containsPoint(NfpPoint(20, 10), r, false));
    EXPECT_TRUE(algorithm.containsPoint(NfpPoint(20, 10), r, true));
    EXPECT_FALSE(algorithm.containsPoint(NfpPoint(21, 10), r, true));
}

TEST(NfpConvexPolyAlgo, NoFitPolygonIsMinkowskiSumWithReflection)
{
    // A triangle against a rectangle: the sum's area is area(A) + area(B) plus
    // the mixed area, and it sits on A's lowest vertex.
    NfpConvexPolyAlgo algorithm;
    NfpPolygon a(hullOf({{100, 100}, {140, 100}, {120, 130}}));
    NfpPolygon b(hullOf(rectangleOutline(10, 20)));
    NfpPolygon r;
    ASSERT_TRUE(algorithm.noFitPolygon(a, b, r));
    // Box: width 40 + 10, height 30 + 20; lowest-left vertex on A's (100, 100).
    EXPECT_EQ(r.boundingBox(), NfpSegment(NfpPoint(100, 100), NfpPoint(150, 150)));
    // Area of the sum: 600 + 200 + 2 * mixed area (perimeter support): 10*30 + 20*40 = 1100.
    EXPECT_EQ(r.area(), 600 + 200 + 1100);
}

TEST(NfpConvexPolyAlgo, NoFitPolygonRefusesDegenerateInput)
{
    NfpConvexPolyAlgo algorithm;
    NfpPolygon a(rectangleOutline(10, 10));
    NfpPolygon twoVertices(QList<NfpPoint>{{0, 0}, {5, 5}});
    NfpPolygon r(rectangleOutline(3, 3));
    EXPECT_FALSE(algorithm.noFitPolygon(a, twoVertices, r));
    EXPECT_FALSE(algorithm.noFitPolygon(twoVertices, a, r));
    EXPECT_EQ(toList(r.vertices()), rectangleOutline(3, 3));
}

} // namespace
