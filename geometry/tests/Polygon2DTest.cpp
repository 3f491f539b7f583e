// Tests of the polygon template and its sub-curves and iterators: area and containment
// against Boost.Geometry on random star polygons, the edge and chain views, loop
// removal, the descriptor's index arithmetic and both iterators.
#include "geometry/Polygon2D.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <boost/geometry.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace VynSystem;

namespace bg = boost::geometry;

namespace {

using Polygon = GeoPolygon2D<GeoPoint2D>;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostRing = bg::model::ring<BoostPoint, false, true>; // counterclockwise, closed
using BoostLine = bg::model::linestring<BoostPoint>;

struct XY {
    double x, y;
};

Polygon makePolygon(const std::vector<XY>& points, bool open = false)
{
    std::vector<GeoPoint2D> vertices;
    for (const XY& p : points)
        vertices.emplace_back(p.x, p.y);
    return Polygon(vertices, open);
}

// Vertex ids 0..n-1, so walks can be read back as index sequences.
Polygon makeIndexedPolygon(int n, bool open)
{
    std::vector<GeoPoint2D> vertices;
    for (int i = 0; i < n; ++i) {
        GeoPoint2D p(std::cos(i * 0.5), std::sin(i * 0.5));
        p.setID(static_cast<unsigned long>(i));
        vertices.push_back(p);
    }
    return Polygon(vertices, open);
}

void expectVertices(const Polygon& polygon, const std::vector<XY>& expected)
{
    ASSERT_EQ(polygon.size(), static_cast<int>(expected.size()));
    for (int i = 0; i < polygon.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "vertex " << i);
        EXPECT_DOUBLE_EQ(polygon[i].x(), expected[i].x);
        EXPECT_DOUBLE_EQ(polygon[i].y(), expected[i].y);
    }
}

// A star polygon around the origin: sorted random angles, random radii, the chain
// closed by repeating its first vertex. Draws with an angular gap of half a turn or
// more are redrawn, so the origin is inside and the outline simple and counterclockwise.
std::vector<XY> randomStar(std::mt19937& random)
{
    constexpr double kTwoPi = 6.283185307179586;
    std::uniform_int_distribution<int> count(4, 24);
    std::uniform_real_distribution<double> angle(0.0, kTwoPi);
    std::uniform_real_distribution<double> radius(0.2, 5.0);
    std::vector<double> angles(static_cast<std::size_t>(count(random)));
    double widestGap = kTwoPi;
    while (widestGap >= 0.5 * kTwoPi) {
        for (double& a : angles)
            a = angle(random);
        std::sort(angles.begin(), angles.end());
        widestGap = angles.front() + kTwoPi - angles.back();
        for (std::size_t k = 1; k < angles.size(); ++k)
            widestGap = std::max(widestGap, angles[k] - angles[k - 1]);
    }
    std::vector<XY> star;
    for (double a : angles) {
        const double r = radius(random);
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    star.push_back(star.front());
    return star;
}

BoostRing toBoostRing(const std::vector<XY>& closedChain)
{
    BoostRing ring;
    for (const XY& p : closedChain)
        ring.push_back(BoostPoint(p.x, p.y));
    return ring;
}

} // namespace

TEST(Polygon2DTest, AreaAndContainmentAgreeWithBoostOnRandomStars)
{
    constexpr double kBoundaryMargin = 1e-6;
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<double> coordinate(-5.5, 5.5);
    int insideCount = 0;
    int outsideCount = 0;
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(testing::Message() << "star " << trial);
        const std::vector<XY> star = randomStar(random);
        const Polygon polygon = makePolygon(star);
        const BoostRing ring = toBoostRing(star);
        ASSERT_TRUE(bg::is_valid(ring));
        EXPECT_NEAR(polygon.area(), bg::area(ring), 1e-9);
        const BoostLine boundary(ring.begin(), ring.end());
        for (int k = 0; k < 50; ++k) {
            const BoostPoint q(coordinate(random), coordinate(random));
            if (bg::distance(q, boundary) < kBoundaryMargin)
                continue;
            const bool expected = bg::within(q, ring);
            EXPECT_EQ(polygon.containsPoint(GeoPoint2D(q.x(), q.y())), expected)
                << "(" << q.x() << ", " << q.y() << ")";
            ++(expected ? insideCount : outsideCount);
        }
    }
    // Both answers must actually have been exercised.
    EXPECT_GT(insideCount, 500);
    EXPECT_GT(outsideCount, 500);
}

TEST(Polygon2DTest, ClockwiseChainHasNegativeAreaAndUnclosedChainLacksTheClosingPair)
{
    struct Case {
        const char* name;
        std::vector<XY> chain;
        double area;
    };
    // Shoelace by hand: the closed square of side 2 is 4; without the repeated vertex the
    // pairs sum to (-2 + 6 + 6) / 2 = 5.
    const Case cases[] = {
        {"closed counterclockwise square", {{1, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 1}}, 4.0},
        {"closed clockwise square", {{1, 1}, {1, 3}, {3, 3}, {3, 1}, {1, 1}}, -4.0},
        {"square without the repeated vertex", {{1, 1}, {3, 1}, {3, 3}, {1, 3}}, 5.0},
        {"one vertex", {{1, 1}}, 0.0},
        {"no vertex", {}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(makePolygon(c.chain).area(), c.area);
    }
}

TEST(Polygon2DTest, ContainmentFollowsTheHalfOpenRuleOnSquareEdges)
{
    const Polygon square = makePolygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    struct Case {
        XY q;
        bool inside;
    };
    const Case cases[] = {
        {{1, 1}, true},  {{3, 1}, false}, {{1, 0}, false}, // bottom edge is out
        {{1, 2}, true},                                    // top edge is in
        {{-1, 1}, false}, {{1, 2.5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.q.x << ", " << c.q.y << ")");
        EXPECT_EQ(square.containsPoint(GeoPoint2D(c.q.x, c.q.y)), c.inside);
    }
    EXPECT_FALSE(Polygon().containsPoint(GeoPoint2D(0, 0)));
}

TEST(Polygon2DTest, EdgeViewCountsAndWrapsAroundOnlyWhenClosed)
{
    struct Case {
        const char* name;
        int vertices;
        bool open;
        int edges;
    };
    const Case cases[] = {
        {"one vertex", 1, false, 0}, {"open triangle", 3, true, 2}, {"closed triangle", 3, false, 3},
        {"no vertex", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(makeIndexedPolygon(c.vertices, c.open).edgeCount(), c.edges);
    }
    const Polygon triangle = makeIndexedPolygon(3, false);
    const GeoSegment2D closing = triangle.edge(2);
    EXPECT_EQ(closing.p1().id(), 2u);
    EXPECT_EQ(closing.p2().id(), 0u);
    EXPECT_THROW(Polygon().edge(0), AssertionError);
}

TEST(Polygon2DTest, PositionsOutsideTheVerticesAreRefused)
{
    Polygon triangle = makeIndexedPolygon(3, false);
    const Polygon& constTriangle = triangle;
    for (int i : {-1, 3, 100}) {
        SCOPED_TRACE(i);
        EXPECT_THROW(triangle.vertice(i), AssertionError);
        EXPECT_THROW(constTriangle.vertice(i), AssertionError);
        EXPECT_THROW(triangle[i], AssertionError);
        EXPECT_THROW(triangle.setVertice(i, GeoPoint2D()), AssertionError);
    }
    EXPECT_THROW(triangle.insert(4, GeoPoint2D()), AssertionError);
    EXPECT_THROW(triangle.remove(3), AssertionError);
    EXPECT_EQ(triangle.size(), 3);
    try {
        triangle.vertice(3);
        FAIL() << "no exception";
    } catch (const AssertionError& e) {
        EXPECT_STREQ(e.what(), "Invalid Operation");
    }
}

TEST(Polygon2DTest, BoundingRectAndEndPointsOfSimpleFigures)
{
    const GeoRectangle single = makePolygon({{1, 1}}).boundingRect();
    ASSERT_TRUE(single.isValid());
    EXPECT_DOUBLE_EQ(single.left(), 1 - kPointEqualTolerance);
    EXPECT_DOUBLE_EQ(single.right(), 1 + kPointEqualTolerance);
    EXPECT_DOUBLE_EQ(single.bottom(), 1 - kPointEqualTolerance);
    EXPECT_DOUBLE_EQ(single.top(), 1 + kPointEqualTolerance);
    EXPECT_FALSE(Polygon().boundingRect().isValid());

    // Ties go to the first vertex: (0,0) is both leftmost and lowest before (0,2), (2,0).
    const PolygonEndPoints ends = makePolygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}}).endPoints();
    EXPECT_EQ(ends.leftIndex, 0);
    EXPECT_EQ(ends.rightIndex, 1);
    EXPECT_EQ(ends.topIndex, 2);
    EXPECT_EQ(ends.bottomIndex, 0);
    EXPECT_DOUBLE_EQ(ends.topPoint.y(), 2.0);
    EXPECT_THROW(Polygon().endPoints(), AssertionError);
}

TEST(Polygon2DTest, PolygonContainsPolygonOnlyWhenAllItsVerticesAreInside)
{
    const Polygon square = makePolygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    struct Case {
        const char* name;
        std::vector<XY> other;
        bool contained;
    };
    const Case cases[] = {
        {"inner triangle", {{1, 1}, {3, 1}, {2, 3}}, true},
        {"one vertex out", {{1, 1}, {5, 1}, {2, 3}}, false},
        {"all out", {{5, 5}, {6, 5}, {6, 6}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Polygon other = makePolygon(c.other);
        EXPECT_EQ(square.contains(&other), c.contained);
    }
    const Polygon inner = makePolygon({{1, 1}, {3, 1}, {2, 3}});
    EXPECT_FALSE(Polygon().contains(&inner));
    EXPECT_THROW(square.contains(static_cast<const Polygon*>(nullptr)), AssertionError);
}

TEST(Polygon2DTest, PointOnEdgeWithinToleranceAndSegmentOutside)
{
    const Polygon openL = makePolygon({{0, 0}, {2, 0}, {2, 2}}, true);
    const Polygon closedL = makePolygon({{0, 0}, {2, 0}, {2, 2}}, false);
    // (1, 1) lies only on the closing edge (2,2)-(0,0), which the open polyline lacks.
    EXPECT_FALSE(openL.contains(GeoPoint2D(1, 1), 1e-9));
    EXPECT_TRUE(closedL.contains(GeoPoint2D(1, 1), 1e-9));
    EXPECT_TRUE(openL.contains(GeoPoint2D(2, 1), 1e-9));

    // Chain view: pairs (0,0)-(2,0) and (2,0)-(2,2) only.
    EXPECT_TRUE(closedL.segmentOutsidePolygon(GeoSegment2D(GeoPoint2D(-1, 1), GeoPoint2D(1, 3))));
    EXPECT_FALSE(closedL.segmentOutsidePolygon(GeoSegment2D(GeoPoint2D(1, -1), GeoPoint2D(1, 1))));
    EXPECT_FALSE(Polygon().segmentOutsidePolygon(GeoSegment2D(GeoPoint2D(1, -1), GeoPoint2D(1, 1))));
}

TEST(Polygon2DTest, SelfIntersectionFindsCrossingPairsOnly)
{
    struct Case {
        const char* name;
        std::vector<XY> chain;
        bool crosses;
    };
    const Case cases[] = {
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 0}}, true},
        {"closed square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, false},
        {"open zigzag crossing its first pair", {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, -1}, {1, -1}}, true},
        // The first and the last pair are never compared: they meet in a closed outline.
        {"only the last pair crosses the first", {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, -1}}, false},
        {"three vertices", {{0, 0}, {2, 2}, {2, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(makePolygon(c.chain).selfIntersection(), c.crosses);
    }
}

TEST(Polygon2DTest, CleanSelfIntersectionCutsTheLoopOfAFigureEight)
{
    struct Case {
        const char* name;
        std::vector<XY> chain;
        std::vector<XY> cleaned;
    };
    const Case cases[] = {
        // The pairs (0,0)-(2,2) and (2,0)-(0,2) cross at (1,1).
        {"bow tie led by vertex 0",
         {{0, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 0}},
         {{0, 0}, {1, 1}, {0, 2}, {0, 0}}},
        // Box centre (3,0): (6,-2) is the first farthest vertex and leads after the
        // rotation, so the closing vertex must become (6,-2) too. The lines
        // y = 0.5x - 1 and y = 1 - 0.5x cross at (2,0), leaving the right lobe.
        {"figure eight led by vertex 1",
         {{0, 1}, {6, -2}, {6, 2}, {0, -1}, {0, 1}},
         {{6, -2}, {6, 2}, {2, 0}, {6, -2}}},
        // Box centre (2.5, 2.5): (5,5) is farthest. Nothing crosses, so the outline is only
        // rotated, and closed again by (5,5).
        {"convex outline led by vertex 2",
         {{1, 0}, {4, 0}, {5, 5}, {0, 3}, {1, 0}},
         {{5, 5}, {0, 3}, {1, 0}, {4, 0}, {5, 5}}},
        {"outline without crossing",
         {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}},
         {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polygon polygon = makePolygon(c.chain);
        polygon.cleanSelfIntersection();
        expectVertices(polygon, c.cleaned);
        EXPECT_FALSE(polygon.selfIntersection());
    }
}

TEST(Polygon2DTest, InvertAndMirrorMoveEveryVertex)
{
    Polygon polygon = makePolygon({{0, 1}, {2, 3}, {4, -1}}, true);
    polygon.invert();
    expectVertices(polygon, {{4, -1}, {2, 3}, {0, 1}});
    polygon.verticalSymmetry(1.0); // y -> 2 - y
    expectVertices(polygon, {{4, 3}, {2, -1}, {0, 1}});
    polygon.rotate(90.0, GeoPoint2D(0, 1)); // exact quarter turn: (x, y) -> (1 - y, x + 1) about (0, 1)
    expectVertices(polygon, {{-2, 5}, {2, 3}, {0, 1}});
}

TEST(Polygon2DTest, DescriptorCountsMembershipAndOrderAcrossTheSeam)
{
    Polygon polygon = makeIndexedPolygon(10, false);
    struct Case {
        const char* name;
        short start, end;
        e_Orientation orientation;
        short points;
        bool discontinuous;
    };
    const Case cases[] = {
        {"8 to 2 upwards wraps", 8, 2, e_IncreasingIndices, 5, true},
        {"2 to 8 upwards", 2, 8, e_IncreasingIndices, 7, false},
        {"2 to 8 downwards wraps", 2, 8, e_DecreasingIndices, 5, true},
        {"8 to 2 downwards", 8, 2, e_DecreasingIndices, 7, false},
        {"start equals end", 4, 4, e_IncreasingIndices, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Descr_SousCurve curve(&polygon, c.start, c.end, c.orientation);
        EXPECT_EQ(curve.Nb_Points(), c.points);
        EXPECT_EQ(Polygon2DSegmentsIter::IsCurveDiscontinuous(curve), c.discontinuous);
        // Independent reference: walk from start in the orientation until end.
        std::vector<bool> member(10, false);
        if (c.start != c.end) {
            const int stride = c.orientation == e_IncreasingIndices ? 1 : -1;
            for (int i = c.start;; i = (i + stride + 10) % 10) {
                member[i] = true;
                if (i == c.end)
                    break;
            }
        }
        for (short i = 0; i < 10; ++i)
            EXPECT_EQ(curve.IsElement(i), member[i]) << "vertex " << i;
        EXPECT_FALSE(curve.IsElement(-1));
        EXPECT_FALSE(curve.IsElement(11));
    }
    const Descr_SousCurve wrapping(&polygon, 8, 2, e_IncreasingIndices);
    EXPECT_TRUE(wrapping.Precede(9, 1));
    EXPECT_FALSE(wrapping.Precede(1, 9));
    EXPECT_FALSE(wrapping.Precede(-1, 1));
    EXPECT_TRUE(wrapping.Precede(1, -1));
    EXPECT_FALSE(wrapping.Precede(1, 11));
    const Descr_SousCurve downwards(&polygon, 8, 2, e_DecreasingIndices);
    EXPECT_TRUE(downwards.Precede(7, 3));
    EXPECT_FALSE(downwards.Precede(3, 7));
}

TEST(Polygon2DTest, WholeDescriptorCoversAClosedPolygonOnly)
{
    Polygon closed = makeIndexedPolygon(10, false);
    const Descr_SousCurve whole(&closed, Descr_SousCurve::kWholeCurve, 7, e_IncreasingIndices);
    EXPECT_TRUE(whole.whole);
    EXPECT_EQ(whole.start, 0);
    EXPECT_EQ(whole.end, 0);
    EXPECT_EQ(whole.Nb_Points(), 10);
    for (short i = 0; i <= 10; ++i)
        EXPECT_TRUE(whole.IsElement(i)) << i;
    EXPECT_TRUE(whole.Precede(2, 5));
    EXPECT_FALSE(whole.Precede(5, 2));

    Polygon open = makeIndexedPolygon(10, true);
    const Descr_SousCurve notWhole(&open, Descr_SousCurve::kWholeCurve, 7, e_IncreasingIndices);
    EXPECT_FALSE(notWhole.whole);
    EXPECT_EQ(notWhole.start, Descr_SousCurve::kWholeCurve);
    EXPECT_NE(whole, notWhole);
    EXPECT_EQ(whole, Descr_SousCurve(&closed, Descr_SousCurve::kWholeCurve, 3, e_IncreasingIndices));
}

TEST(Polygon2DTest, PhysicsCurveCopiesTheSubCurveInWalkingOrder)
{
    Polygon polygon = makeIndexedPolygon(10, false);
    struct Case {
        const char* name;
        Descr_SousCurve curve;
        std::vector<unsigned long> ids;
        bool open;
    };
    const Case cases[] = {
        {"upwards across the seam", Descr_SousCurve(&polygon, 8, 2, e_IncreasingIndices), {8, 9, 0, 1, 2}, true},
        {"downwards across the seam", Descr_SousCurve(&polygon, 2, 8, e_DecreasingIndices), {2, 1, 0, 9, 8}, true},
        {"whole polygon", Descr_SousCurve(&polygon, Descr_SousCurve::kWholeCurve, 0, e_IncreasingIndices),
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
        {"empty", Descr_SousCurve(&polygon, 4, 4, e_IncreasingIndices), {}, false},
        {"no polygon", Descr_SousCurve(nullptr, 1, 3, e_IncreasingIndices), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Polygon> copy = c.curve.PhysicsCurve();
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->isOpen(), c.open);
        ASSERT_EQ(copy->size(), static_cast<int>(c.ids.size()));
        for (int k = 0; k < copy->size(); ++k) {
            EXPECT_EQ((*copy)[k].id(), c.ids[k]);
            EXPECT_DOUBLE_EQ((*copy)[k].x(), polygon[static_cast<int>(c.ids[k])].x());
        }
    }
}

TEST(Polygon2DTest, PointsIteratorWalksPolygonsAndSubCurves)
{
    struct Case {
        const char* name;
        bool open;
        short start, end;
        e_Orientation orientation;
        bool useDescriptor;
        std::vector<unsigned long> ids;
    };
    const Case cases[] = {
        {"whole open polygon", true, 0, 0, e_IncreasingIndices, false, {0, 1, 2, 3, 4, 5}},
        {"whole closed polygon", false, 0, 0, e_IncreasingIndices, false, {0, 1, 2, 3, 4, 5}},
        {"upwards across the seam", false, 4, 1, e_IncreasingIndices, true, {4, 5, 0, 1}},
        {"downwards across the seam", false, 1, 4, e_DecreasingIndices, true, {1, 0, 5, 4}},
        {"downwards on an open polygon", true, 4, 1, e_DecreasingIndices, true, {4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polygon polygon = makeIndexedPolygon(6, c.open);
        Polygon2DPointsIter it(&polygon);
        if (c.useDescriptor)
            it.first(Descr_SousCurve(&polygon, c.start, c.end, c.orientation));
        else
            it.first();
        std::vector<unsigned long> walked;
        GeoPoint2D p;
        while (it.NextPoint(p))
            walked.push_back(p.id());
        EXPECT_EQ(walked, c.ids);
        EXPECT_FALSE(it.NextPoint(p));
    }
}

TEST(Polygon2DTest, PointsIteratorStepsWrapOnceAroundTheVertices)
{
    Polygon polygon = makeIndexedPolygon(5, false);
    Polygon2DPointsIter it(&polygon);
    it.first();
    it.BackIterIndex();
    EXPECT_EQ(it.Indice_Point_Courant(), 4);
    EXPECT_EQ(it.Point_Courant().id(), 4u);
    it.AdvanceIterIndex(3); // 4 -> 0 -> 1 -> 2
    EXPECT_EQ(it.Indice_Point_Courant(), 2);
    it.AdvanceIterIndex(static_cast<short>(-2));
    EXPECT_EQ(it.Indice_Point_Courant(), 2);
    it.BackIterIndex(3);
    EXPECT_EQ(it.Indice_Point_Courant(), 4);

    Polygon2DPointsIter unattached(nullptr);
    unattached.first();
    GeoPoint2D p;
    EXPECT_FALSE(unattached.NextPoint(p));
    EXPECT_THROW(unattached.Point_Courant(), AssertionError);
}

TEST(Polygon2DTest, SegmentsIteratorHandsOutTheEdgesOfSubCurves)
{
    // Each edge is reported as (id of its start vertex, id of its end vertex).
    struct Case {
        const char* name;
        bool open;
        short start, end;
        e_Orientation orientation;
        std::vector<std::pair<unsigned long, unsigned long>> edges;
    };
    const Case cases[] = {
        {"upwards across the seam", false, 8, 2, e_IncreasingIndices, {{8, 9}, {9, 0}, {0, 1}, {1, 2}}},
        {"downwards across the seam", false, 2, 8, e_DecreasingIndices, {{1, 2}, {0, 1}, {9, 0}, {8, 9}}},
        {"downwards on an open polygon", true, 5, 2, e_DecreasingIndices, {{4, 5}, {3, 4}, {2, 3}}},
        {"whole closed polygon", false, Descr_SousCurve::kWholeCurve, 0, e_IncreasingIndices,
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 0}}},
        {"whole closed polygon downwards", false, Descr_SousCurve::kWholeCurve, 0, e_DecreasingIndices,
         {{9, 0}, {8, 9}, {7, 8}, {6, 7}, {5, 6}, {4, 5}, {3, 4}, {2, 3}, {1, 2}, {0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polygon polygon = makeIndexedPolygon(10, c.open);
        Polygon2DSegmentsIter it(&polygon);
        it.first(Descr_SousCurve(&polygon, c.start, c.end, c.orientation));
        std::vector<std::pair<unsigned long, unsigned long>> walked;
        GeoSegment2D s;
        while (it.NextSegment(s))
            walked.emplace_back(s.p1().id(), s.p2().id());
        EXPECT_EQ(walked, c.edges);
    }
}
