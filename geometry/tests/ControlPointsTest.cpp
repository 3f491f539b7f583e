// Control polygons with wrapping indices, and the weighted vertices with their
// arithmetic, matrix product and joining.
#include "geometry/ControlPoints.h"

#include "core/VynErrors.h"
#include "geometry/Array.h"
#include "geometry/GeoStatus.h"
#include "geometry/Matrix.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace VynSystem;

namespace {

// Points a, b, c, d, e are told apart by their x: 1 to 5.
GeoControlPoints fivePoints()
{
    long status = -99;
    GeoControlPoints points(5, status);
    EXPECT_EQ(status, GeoStatus::Success);
    for (int i = 0; i < 5; ++i)
        points.set(i, GeoPoint2D(i + 1, 10 * (i + 1)));
    return points;
}

std::vector<double> xs(const GeoControlPoints& points)
{
    std::vector<double> values;
    for (int i = 0; i < points.size(); ++i)
        values.push_back(points.GeoPointArray::operator[](i).x());
    return values;
}

std::vector<double> componentsOf(const CVertex& v)
{
    std::vector<double> values;
    for (int i = 0; i < v.Dimension(); ++i)
        values.push_back(v.GetComponent(i));
    return values;
}

} // namespace

TEST(GeoControlPoints, IndicesWrapAroundTheEnd)
{
    GeoControlPoints points = fivePoints();
    const struct {
        int index, wrapped;
    } cases[] = {{7, 2}, {-1, 4}, {5, 0}, {-6, 4}, {12, 2}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(points.indexInRange(c.index), c.wrapped);
        EXPECT_EQ(points[c.index].x(), c.wrapped + 1.0);
    }
    points.set(-1, GeoPoint2D(9, 9));
    EXPECT_EQ(xs(points), (std::vector<double>{1, 2, 3, 4, 9}));

    const GeoControlPoints empty;
    EXPECT_THROW(empty[0], AssertionError);
    EXPECT_THROW(empty.indexInRange(3), AssertionError);
}

TEST(GeoControlPoints, RemovalAndRotationWrap)
{
    const struct {
        const char* name;
        int first, count;
        std::vector<double> left;
    } removals[] = {
        {"d, e then a, b", 3, 4, {3}},
        {"wrapped start", -1, 2, {2, 3, 4}},
        {"more than there is", 2, 9, {}},
        {"nothing", 1, 0, {1, 2, 3, 4, 5}},
    };
    for (const auto& r : removals) {
        SCOPED_TRACE(r.name);
        GeoControlPoints points = fivePoints();
        points.remove(r.first, r.count);
        EXPECT_EQ(xs(points), r.left);
    }

    const struct {
        int k;
        std::vector<double> order;
    } rotations[] = {{2, {3, 4, 5, 1, 2}}, {5, {1, 2, 3, 4, 5}}, {0, {1, 2, 3, 4, 5}}, {-1, {5, 1, 2, 3, 4}}};
    for (const auto& r : rotations) {
        SCOPED_TRACE(r.k);
        GeoControlPoints points = fivePoints();
        EXPECT_EQ(points.startAt(r.k), GeoStatus::Success);
        EXPECT_EQ(xs(points), r.order);
        EXPECT_EQ(points[0].y(), 10 * r.order[0]); // whole points moved, not coordinates
    }
}

TEST(GeoControlPoints, InsertionAtWrappedIndices)
{
    GeoControlPoints points = fivePoints();
    GeoPoint2D p(7, 70);
    EXPECT_EQ(points.insert(p, -1), GeoStatus::Success); // before the last point
    EXPECT_EQ(xs(points), (std::vector<double>{1, 2, 3, 4, 7, 5}));
    EXPECT_EQ(points.makeRoom(8, 1), GeoStatus::Success); // 8 wraps to 2
    EXPECT_EQ(points.size(), 7);

    // A point of the array itself, while the block grows under it.
    GeoControlPoints full = fivePoints();
    EXPECT_EQ(full.insert(full[4], 1), GeoStatus::Success);
    EXPECT_EQ(xs(full), (std::vector<double>{1, 5, 2, 3, 4, 5}));

    GeoControlPoints empty;
    EXPECT_EQ(empty.insert(p, 3), GeoStatus::Success);
    EXPECT_EQ(xs(empty), (std::vector<double>{7}));
}

TEST(GeoControlPoints, PolygonLengthAndPlanarity)
{
    long status = -99;
    GeoControlPoints points(3, status);
    points.set(1, GeoPoint2D(3, 4));
    points.set(2, GeoPoint2D(3, 0));
    EXPECT_EQ(points.distanceSum(), 9.0); // 5 + 4, the closing edge not counted
    EXPECT_TRUE(points.isPlanar());

    GeoControlPoints single(1, status);
    EXPECT_EQ(single.distanceSum(), 0.0);
    EXPECT_TRUE(single.isPlanar());

    points = 2.5;
    EXPECT_EQ(points[1].x(), 2.5);
    EXPECT_EQ(points[1].y(), 2.5);

    const GeoControlPoints copy(points);
    EXPECT_EQ(xs(copy), xs(points));
}

TEST(CVertex, KindsHoldTheirComponents)
{
    const C4Vertex weighted(GeoPoint2D(1, 2), 0.5);
    EXPECT_EQ(componentsOf(weighted), (std::vector<double>{1, 2, 0, 0.5}));
    EXPECT_EQ(weighted.GetPoint().x(), 1.0);
    EXPECT_EQ(weighted.GetPoint().y(), 2.0);
    EXPECT_EQ(weighted.GetWeight(), 0.5);

    const C3Vertex plain(GeoPoint2D(3, 4));
    EXPECT_EQ(componentsOf(plain), (std::vector<double>{3, 4, 0}));
    EXPECT_EQ(plain.GetWeight(), 1.0);
    EXPECT_THROW(plain.GetComponent(3), AssertionError);
    EXPECT_THROW(plain.GetComponent(-1), AssertionError);
}

TEST(CVertex, ArithmeticChecksDimensions)
{
    const C4Vertex a(1, 2, 3, 4);
    const C4Vertex b(0.5, 0.5, 0.5, 0.5);
    EXPECT_EQ(componentsOf(a + b), (std::vector<double>{1.5, 2.5, 3.5, 4.5}));
    EXPECT_EQ(componentsOf(a - b), (std::vector<double>{0.5, 1.5, 2.5, 3.5}));
    EXPECT_EQ(componentsOf(a * 2.0), (std::vector<double>{2, 4, 6, 8}));
    CVertex sum = a;
    sum += b;
    sum -= a;
    EXPECT_EQ(componentsOf(sum), componentsOf(b));

    C3Vertex three(1, 2, 3);
    const C3Vertex unchanged = three;
    EXPECT_THROW(three + a, AssertionError);
    EXPECT_THROW(three - a, AssertionError);
    EXPECT_THROW(three += a, AssertionError);
    EXPECT_THROW(three -= a, AssertionError);
    EXPECT_EQ(componentsOf(three), componentsOf(unchanged));

    // Assignment takes the other kind's dimension.
    three = a;
    EXPECT_EQ(componentsOf(three), (std::vector<double>{1, 2, 3, 4}));
}

TEST(CControlVertices, BuiltFromPointsAndWeights)
{
    const GeoControlPoints points = fivePoints();
    const CControlVertices plain(points);
    EXPECT_EQ(plain.Length(), 5);
    EXPECT_EQ(plain.Dimension(), 3);
    std::unique_ptr<GeoRealArray> ones(plain.GetWeights());
    ASSERT_NE(ones, nullptr);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ((*ones)[i], 1.0);

    GeoRealArray weights;
    for (int i = 0; i < 5; ++i)
        weights.add(0.1 * (i + 1));
    const CControlVertices rational(points, weights);
    EXPECT_EQ(rational.Dimension(), 4);
    std::unique_ptr<GeoControlPoints> back(rational.GetPoints());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(xs(*back), xs(points));
    EXPECT_EQ((*back)[3].y(), 40.0);
    std::unique_ptr<GeoRealArray> w(rational.GetWeights());
    EXPECT_EQ((*w)[2], 0.1 * 3);

    weights.add(1.0);
    EXPECT_THROW((CControlVertices{points, weights}), AssertionError);
    EXPECT_THROW(CControlVertices{GeoControlPoints()}, AssertionError);

    const CControlVertices empty(0);
    EXPECT_EQ(empty.GetPoints(), nullptr);
    EXPECT_EQ(empty.GetWeights(), nullptr);
    EXPECT_EQ(empty.Dimension(), 0);
}

TEST(CControlVertices, CopyAssignAndTakeOver)
{
    CControlVertices source(fivePoints());
    const CControlVertices copy(source);
    EXPECT_EQ(copy.Length(), 5);
    EXPECT_EQ(componentsOf(copy.Get(4)), (std::vector<double>{5, 50, 0}));

    CControlVertices assigned(1, 4);
    assigned = copy;
    EXPECT_EQ(assigned.Length(), 5);
    EXPECT_EQ(assigned.Dimension(), 3);
    assigned = assigned;
    EXPECT_EQ(assigned.Length(), 5);

    const CControlVertices taken(source, true);
    EXPECT_EQ(taken.Length(), 5);
    EXPECT_EQ(source.Length(), 0);
    EXPECT_EQ(source.Dimension(), 0);

    EXPECT_THROW(taken.Get(5), AssertionError);
    EXPECT_THROW(assigned[-1], AssertionError);
}

TEST(CControlVertices, MatrixRowsCombineNeighbouringVertices)
{
    const CControlVertices vertices(fivePoints());
    GeoMatrix m(2, 3, 0.0);
    m(0, 0) = 2; // 0.25 * vertex 2 + 0.75 * vertex 3
    m(0, 1) = 0.25;
    m(0, 2) = 0.75;
    m(1, 0) = 0; // vertex 0 alone
    m(1, 1) = 1;
    m(1, 2) = 0;
    const CControlVertices result = vertices * m;
    ASSERT_EQ(result.Length(), 2);
    // x: 0.25 * 3 + 0.75 * 4 = 3.75; y: 0.25 * 30 + 0.75 * 40 = 37.5
    EXPECT_EQ(componentsOf(result.Get(0)), (std::vector<double>{3.75, 37.5, 0}));
    EXPECT_EQ(componentsOf(result.Get(1)), (std::vector<double>{1, 10, 0}));

    EXPECT_EQ((vertices * GeoMatrix()).Length(), 0);
    GeoMatrix outside(1, 3, 0.0);
    outside(0, 0) = 4; // would read vertex 5 of 5
    EXPECT_THROW(vertices * outside, AssertionError);
}

TEST(CControlVertices, JoiningSharedAndUnshared)
{
    long status = 0;
    GeoControlPoints p(3, status);
    GeoControlPoints q(2, status);
    for (int i = 0; i < 3; ++i)
        p.set(i, GeoPoint2D(i, 0));
    q.set(0, GeoPoint2D(4, 2));
    q.set(1, GeoPoint2D(5, 0));

    CControlVertices shared(p);
    shared.JoinWith(CControlVertices(q), true);
    ASSERT_EQ(shared.Length(), 4);
    // (p2 + q0) / 2 = ((2, 0) + (4, 2)) / 2
    EXPECT_EQ(componentsOf(shared.Get(2)), (std::vector<double>{3, 1, 0}));
    EXPECT_EQ(componentsOf(shared.Get(3)), (std::vector<double>{5, 0, 0}));

    CControlVertices unshared(p);
    unshared.JoinWith(CControlVertices(q), false);
    ASSERT_EQ(unshared.Length(), 5);
    EXPECT_EQ(componentsOf(unshared.Get(2)), (std::vector<double>{2, 0, 0}));
    EXPECT_EQ(componentsOf(unshared.Get(3)), (std::vector<double>{4, 2, 0}));

    // Sharing needs a vertex on both sides; a failed join leaves the array alone.
    CControlVertices lonely(p);
    EXPECT_THROW(lonely.JoinWith(CControlVertices(0), true), AssertionError);
    EXPECT_EQ(lonely.Length(), 3);
    GeoRealArray weights;
    for (int i = 0; i < 2; ++i)
        weights.add(1.0);
    EXPECT_THROW(lonely.JoinWith(CControlVertices(q, weights), true), AssertionError);
    EXPECT_EQ(lonely.Length(), 3);
}
