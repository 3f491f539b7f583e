// GeoRectangle: growth and combination with empty and degenerate boxes, box tests
// checked against Boost.Geometry on random integer boxes, line crossings, moves, and
// the JSON and single-precision stream forms.
#include "geometry/Rectangle.h"

#include "geometry/Line2D.h"
#include "geometry/Trnsform.h"

#include "core/VynErrors.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point_xy.hpp>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

using namespace VynSystem;

namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostBox = bg::model::box<BoostPoint>;

double minX(const BoostBox& b) { return bg::get<bg::min_corner, 0>(b); }
double maxX(const BoostBox& b) { return bg::get<bg::max_corner, 0>(b); }
double minY(const BoostBox& b) { return bg::get<bg::min_corner, 1>(b); }
double maxY(const BoostBox& b) { return bg::get<bg::max_corner, 1>(b); }

BoostBox toBoost(const GeoRectangle& r)
{
    return BoostBox(BoostPoint(r.left(), r.bottom()), BoostPoint(r.right(), r.top()));
}

// Exact comparison of the flag and the four coordinates (operator== refuses empty boxes).
void expectSame(const GeoRectangle& actual, bool valid, double left, double right, double bottom, double top)
{
    EXPECT_EQ(actual.isValid(), valid);
    EXPECT_EQ(actual.left(), left);
    EXPECT_EQ(actual.right(), right);
    EXPECT_EQ(actual.bottom(), bottom);
    EXPECT_EQ(actual.top(), top);
}

GeoRectangle cleared()
{
    GeoRectangle r(1, 2, 3, 4);
    r.clear();
    return r;
}

// The stream's own settings decide the bytes; Qt's default precision widens floats.
QByteArray streamed(const GeoRectangle& r, QDataStream::ByteOrder order = QDataStream::BigEndian,
                    QDataStream::FloatingPointPrecision precision = QDataStream::DoublePrecision)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(order);
    out.setFloatingPointPrecision(precision);
    writeRectangle(out, r);
    return bytes;
}

} // namespace

TEST(Rectangle, EmptyStatesAndConstruction)
{
    expectSame(GeoRectangle(), false, 0, 0, 0, 0);
    expectSame(cleared(), false, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX);
    expectSame(GeoRectangle(GeoPoint2D(3, -1), GeoPoint2D(1, 2)), true, 1, 3, -1, 2);
    expectSame(GeoRectangle(GeoPoint2D(3, -1)), true, 3, 3, -1, -1);
    expectSame(GeoRectangle(5, 1, 4, 2), true, 5, 1, 4, 2); // four numbers are not sorted
    GeoRectangle sorted(5, 1, 4, 2);
    sorted.resetRect();
    expectSame(sorted, true, 1, 5, 2, 4);

    // Qt's y grows downwards: its top edge is our bottom.
    const GeoRectangle fromQt(QRectF(0, 0, 10, 5));
    expectSame(fromQt, true, 0, 10, 0, 5);
    EXPECT_EQ(QRectF(fromQt), QRectF(0, 0, 10, 5));
    EXPECT_EQ(QRectF(GeoRectangle(10, 0, 5, 0)), QRectF(0, 0, 10, 5));
    EXPECT_TRUE(QRectF(GeoRectangle()).isNull());

    EXPECT_EQ(GeoRectangle(1, 2, 3, 4).toString(), "(1, 2, 3, 4)");
    EXPECT_EQ(GeoRectangle(0.5, 1e20, -3, 4).toString(), "(0.5, 1e+20, -3, 4)");
    EXPECT_EQ(GeoRectangle().toString(), "()");

    const GeoRectangle r(1, 3, 2, 6);
    EXPECT_EQ(r.width(), 2.0);
    EXPECT_EQ(r.height(), 4.0);
    EXPECT_EQ(r.surface(), 8.0);
    EXPECT_EQ(GeoRectangle(3, 1, 2, 6).surface(), 0.0);
    EXPECT_EQ(r.center(), GeoPoint2D(2, 4));
    EXPECT_EQ(r.topLeft(), GeoPoint2D(1, 6));
    EXPECT_EQ(r.bottomRight(), GeoPoint2D(3, 2));
}

TEST(Rectangle, IncludePointGrowsOrStartsTheBox)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        GeoRectangle start;
        GeoPoint2D p;
        bool valid;
        double left, right, bottom, top;
    } cases[] = {
        {"default takes the point", GeoRectangle(), {2, 3}, true, 2, 2, 3, 3},
        {"cleared takes the point", cleared(), {2, 3}, true, 2, 2, 3, 3},
        {"valid grows", GeoRectangle(2, 2, 3, 3), {0, 5}, true, 0, 2, 3, 5},
        {"inside changes nothing", GeoRectangle(0, 4, 0, 4), {1, 1}, true, 0, 4, 0, 4},
        {"DBL_MAX is ignored", GeoRectangle(0, 1, 0, 1), {DBL_MAX, 0}, true, 0, 1, 0, 1},
        {"NaN is ignored", GeoRectangle(0, 1, 0, 1), {0, nan}, true, 0, 1, 0, 1},
        {"NaN leaves empty", GeoRectangle(), {nan, 0}, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeoRectangle r = c.start;
        r.include(c.p);
        expectSame(r, c.valid, c.left, c.right, c.bottom, c.top);
    }

    // Through a transform the image is included: (x, y) -> (2x + 1, y - 3).
    GeoAffine shift(2, 0, 0, 1, 1, -3);
    GeoRectangle r;
    r.include(GeoPoint2D(1, 1), &shift).include(GeoPoint2D(2, 5), nullptr);
    expectSame(r, true, 2, 3, -2, 5);
}

TEST(Rectangle, IncludeUniteAndOrWithEmptyBoxes)
{
    const struct {
        const char* name;
        GeoRectangle a, b;
        bool valid;
        double left, right, bottom, top;
    } cases[] = {
        {"valid with valid", GeoRectangle(0, 1, 0, 1), GeoRectangle(2, 3, -1, 0.5), true, 0, 3, -1, 1},
        {"valid with degenerate", GeoRectangle(0, 1, 0, 1), GeoRectangle(5, 5, 0, 0), true, 0, 5, 0, 1},
        // An empty box holds no extent: its zeros or inverted sides must not count.
        {"valid with default", GeoRectangle(2, 3, 2, 3), GeoRectangle(), true, 2, 3, 2, 3},
        {"valid with cleared", GeoRectangle(2, 3, 2, 3), cleared(), true, 2, 3, 2, 3},
        {"default with valid", GeoRectangle(), GeoRectangle(2, 3, 2, 3), true, 2, 3, 2, 3},
        {"cleared with valid", cleared(), GeoRectangle(-2, 3, 2, 3), true, -2, 3, 2, 3},
        {"default with cleared", GeoRectangle(), cleared(), false, 0, 0, 0, 0},
        {"cleared with default", cleared(), GeoRectangle(), false, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeoRectangle included = c.a;
        included.include(c.b);
        expectSame(included, c.valid, c.left, c.right, c.bottom, c.top);

        GeoRectangle ored = c.a;
        ored |= c.b;
        expectSame(ored, c.valid, c.left, c.right, c.bottom, c.top);

        expectSame(c.a.unite(c.b), c.valid, c.left, c.right, c.bottom, c.top);
    }
}

TEST(Rectangle, ContainsMeansThisLiesInsideTheArgument)
{
    const struct {
        const char* name;
        GeoRectangle self, other;
        bool contains;
    } cases[] = {
        {"inside the larger", GeoRectangle(0, 10, 0, 10), GeoRectangle(-1, 11, -1, 11), true},
        {"not around the smaller", GeoRectangle(-1, 11, -1, 11), GeoRectangle(0, 10, 0, 10), false},
        {"same box", GeoRectangle(0, 10, 0, 10), GeoRectangle(0, 10, 0, 10), true},
        {"degenerate on an edge", GeoRectangle(10, 10, 2, 3), GeoRectangle(0, 10, 0, 10), true},
        {"empty self", GeoRectangle(), GeoRectangle(-1, 1, -1, 1), false},
        {"other's flag not read", GeoRectangle(0, 0, 0, 0), GeoRectangle(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.self.contains(c.other), c.contains);
    }

    const struct {
        GeoRectangle r;
        GeoPoint2D p;
        bool contains;
    } points[] = {
        {GeoRectangle(0, 10, 0, 10), {10, 10}, true},  {GeoRectangle(0, 10, 0, 10), {10, 10.001}, false},
        {GeoRectangle(0, 10, 0, 10), {0, 0}, true},    {GeoRectangle(), {0, 0}, false},
        {GeoRectangle(10, 0, 0, 10), {5, 5}, false}, // inverted box holds nothing
    };
    for (const auto& c : points) {
        SCOPED_TRACE(c.p.toString());
        EXPECT_EQ(c.r.contains(c.p), c.contains);
    }
}

TEST(Rectangle, BoxTestsAgreeWithBoostGeometryOnRandomIntegerBoxes)
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> coordinate(0, 6);
    const auto randomBox = [&] {
        // Sorted, often of zero width or height.
        const int x1 = coordinate(random), x2 = coordinate(random);
        const int y1 = coordinate(random), y2 = coordinate(random);
        return GeoRectangle(std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2));
    };
    for (int i = 0; i < 3000; ++i) {
        const GeoRectangle a = randomBox();
        const GeoRectangle b = randomBox();
        SCOPED_TRACE(testing::Message() << a.toString() << " " << b.toString());
        const BoostBox ba = toBoost(a);
        const BoostBox bb = toBoost(b);

        EXPECT_EQ(a.intersect(b, true), bg::intersects(ba, bb));
        EXPECT_EQ(a.contains(b), bg::covered_by(ba, bb));

        BoostBox expanded = ba;
        bg::expand(expanded, bb);
        const GeoRectangle united = a.unite(b);
        EXPECT_EQ(united.left(), minX(expanded));
        EXPECT_EQ(united.right(), maxX(expanded));
        EXPECT_EQ(united.bottom(), minY(expanded));
        EXPECT_EQ(united.top(), maxY(expanded));

        // Without touching, boxes of positive size must share area; a flat box counts
        // when its line runs strictly inside the other's range.
        const GeoRectangle common = a.intersected(b);
        EXPECT_EQ(common.isValid(), a.intersect(b, false));
        if (a.surface() > 0 && b.surface() > 0) {
            BoostBox overlap;
            bg::assign_zero(overlap);
            const bool shareArea = bg::intersection(ba, bb, overlap) && bg::area(overlap) > 0;
            EXPECT_EQ(a.intersect(b, false), shareArea);
            if (shareArea) {
                EXPECT_EQ(common.left(), minX(overlap));
                EXPECT_EQ(common.right(), maxX(overlap));
                EXPECT_EQ(common.bottom(), minY(overlap));
                EXPECT_EQ(common.top(), maxY(overlap));
            }
        }
    }
}

TEST(Rectangle, IntersectTouchingAndDegenerateBoxes)
{
    const struct {
        const char* name;
        GeoRectangle a, b;
        bool touching, strict;
    } cases[] = {
        {"shared edge", GeoRectangle(0, 1, 0, 1), GeoRectangle(1, 2, 0, 1), true, false},
        {"shared corner", GeoRectangle(0, 1, 0, 1), GeoRectangle(1, 2, 1, 2), true, false},
        {"flat box across the inside", GeoRectangle(0, 4, 0, 4), GeoRectangle(1, 3, 2, 2), true, true},
        {"flat box on the edge", GeoRectangle(0, 4, 0, 4), GeoRectangle(1, 3, 4, 4), true, false},
        {"apart", GeoRectangle(0, 1, 0, 1), GeoRectangle(1.5, 2, 0, 1), false, false},
        {"unsorted boxes are normalised", GeoRectangle(1, 0, 1, 0), GeoRectangle(0.5, 2, 0.5, 2), true, true},
        {"flags are not read", GeoRectangle(), GeoRectangle(-1, 1, -1, 1), true, true}, // a point at the origin
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.intersect(c.b, true), c.touching);
        EXPECT_EQ(c.a.intersect(c.b, false), c.strict);
        EXPECT_EQ(c.b.intersect(c.a, false), c.strict);
    }
    expectSame(GeoRectangle(0, 1, 0, 1).intersected(GeoRectangle(1, 2, 0, 1)), false, 0, 0, 0, 0);
    expectSame(GeoRectangle(2, 0, 2, 0).intersected(GeoRectangle(1, 3, -1, 1)), true, 1, 2, 0, 1);
}

TEST(Rectangle, EqualityAndRelativeEmptiness)
{
    EXPECT_TRUE(GeoRectangle(0, 1, 0, 1) == GeoRectangle(1e-12, 1, 0, 1));
    EXPECT_FALSE(GeoRectangle(0, 1, 0, 1) == GeoRectangle(2e-12, 1, 0, 1));
    EXPECT_TRUE(GeoRectangle() != GeoRectangle());
    EXPECT_TRUE(GeoRectangle(0, 1, 0, 1).equals(GeoRectangle(0.1, 1, 0, 1), 0.1));
    EXPECT_FALSE(GeoRectangle(0, 1, 0, 1).equals(GeoRectangle(0.1, 1, 0, 1), 0.09));

    const struct {
        GeoRectangle r;
        bool empty;
    } cases[] = {
        {GeoRectangle(0, 0, 0, 5), true},
        {GeoRectangle(0, 5, 3, 3), true},
        {GeoRectangle(1e6, 1e6 + 0.5, 0, 1), false},
        {GeoRectangle(1e15, 1e15 + 0.5, 0, 1), true}, // relative to the magnitude
        {GeoRectangle(0, 1e-300, 0, 1), false},
        {GeoRectangle(), true}, // the flag is not consulted: all zeros
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r.toString() + " " + std::to_string(c.r.left()));
        EXPECT_EQ(c.r.empty(), c.empty);
    }
}

TEST(Rectangle, LineMeetsTheBoxUnlessAllCornersLieStrictlyOnOneSide)
{
    const GeoRectangle box(0, 2, 0, 1);
    const struct {
        double a, b, c;
    } lines[] = {{0, 1, -0.5}, {0, 1, -2}, {1, 0, -2}, {1, 0, -2.001}, {1, 1, -3}, {1, 1, -3.1},
                 {1, -2, 0},   {1, -1, 0}, {1, 0, 1},  {0, 1, 1e-7},   {0, 0, 1}};
    for (const auto& l : lines) {
        SCOPED_TRACE(testing::Message() << l.a << " x + " << l.b << " y + " << l.c);
        // Reference: the signs of the line's raw values at the four corners.
        int above = 0;
        int below = 0;
        for (const GeoPoint2D& corner : {box.leftBottom(), box.leftTop(), box.rightBottom(), box.rightTop()}) {
            const double f = l.a * corner.x() + l.b * corner.y() + l.c;
            above += f > 1e-6;
            below += f < -1e-6;
        }
        const bool isNull = l.a == 0 && l.b == 0;
        const bool meets = !isNull && above < 4 && below < 4;
        EXPECT_EQ(box.intersect(GeoLine2D(l.a, l.b, l.c)), meets);
        GeoPoint2D p1(9, 9);
        GeoPoint2D p2(9, 9);
        EXPECT_EQ(box.intersect(GeoLine2D(l.a, l.b, l.c), p1, p2), meets);
    }
}

TEST(Rectangle, LineCrossingPointsSpanTheChord)
{
    const GeoRectangle box(0, 2, 0, 1);
    const struct {
        const char* name;
        GeoLine2D line;
        GeoPoint2D p1, p2;
    } cases[] = {
        {"left and right", GeoLine2D(0, 1, -0.5), {0, 0.5}, {2, 0.5}},
        {"top and bottom", GeoLine2D(1, 0, -1), {1, 1}, {1, 0}},
        {"left and top", GeoLine2D(GeoPoint2D(0, 0.5), GeoPoint2D(1, 1)), {0, 0.5}, {1, 1}},
        {"right and bottom", GeoLine2D(GeoPoint2D(1, 0), GeoPoint2D(2, 0.5)), {2, 0.5}, {1, 0}},
        // Through a corner the two sides there give one point: the pair must still span.
        {"diagonal through two corners", GeoLine2D(GeoPoint2D(0, 0), GeoPoint2D(2, 1)), {0, 0}, {2, 1}},
        {"corner and top", GeoLine2D(GeoPoint2D(0, 0), GeoPoint2D(1, 1)), {0, 0}, {1, 1}},
        {"corner and top from the right", GeoLine2D(GeoPoint2D(2, 0), GeoPoint2D(1, 1)), {2, 0}, {1, 1}},
        {"only a corner", GeoLine2D(GeoPoint2D(2, 1), GeoPoint2D(3, 0)), {2, 1}, {2, 1}},
        {"along the bottom", GeoLine2D(0, 1, 0), {0, 0}, {2, 0}},
        {"miss", GeoLine2D(0, 1, -5), {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeoPoint2D p1(9, 9);
        GeoPoint2D p2(9, 9);
        box.intersect(c.line, p1, p2);
        EXPECT_NEAR(p1.x(), c.p1.x(), 1e-12);
        EXPECT_NEAR(p1.y(), c.p1.y(), 1e-12);
        EXPECT_NEAR(p2.x(), c.p2.x(), 1e-12);
        EXPECT_NEAR(p2.y(), c.p2.y(), 1e-12);
    }
}

TEST(Rectangle, EdgeAndBaseOverlapShares)
{
    const struct {
        double lo1, hi1, lo2, hi2;
        bool onEdge, seen;
    } cases[] = {
        {0, 10, 4, 14, true, true},   // overlap 6 = 60 % of 10
        {0, 10, 5, 15, false, true},  // 5 < 6, but half of the shorter
        {0, 10, 5, 25, false, true},  // overlap 5 = half of 10
        {0, 10, 6, 26, false, false}, // 4 < 5
        {0, 10, 2, 8, true, true},    // r2 inside r1
        {2, 8, 0, 10, true, true},    // r1 inside r2
        {0, 10, 11, 12, false, false},
        {4, 14, 0, 10, true, true}, // r2 starts before r1: 6 of 10
        {5, 15, 0, 10, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo1 << ".." << c.hi1 << " / " << c.lo2 << ".." << c.hi2);
        const GeoRectangle xr1(c.lo1, c.hi1, 100, 200);
        const GeoRectangle xr2(c.lo2, c.hi2, -7, -3);
        EXPECT_EQ(GeoRectangle::rectangleMayBeIncludedInEdge(xr1, xr2, true), c.onEdge);
        EXPECT_EQ(GeoRectangle::rectangleSeenByRectangleBase(xr1, xr2, true), c.seen);
        // The same intervals along y.
        const GeoRectangle yr1(100, 200, c.lo1, c.hi1);
        const GeoRectangle yr2(-7, -3, c.lo2, c.hi2);
        EXPECT_EQ(GeoRectangle::rectangleMayBeIncludedInEdge(yr1, yr2, false), c.onEdge);
        EXPECT_EQ(GeoRectangle::rectangleSeenByRectangleBase(yr1, yr2, false), c.seen);
    }
}

TEST(Rectangle, QuarterAndHalfTurnsMatchTurnedCorners)
{
    const GeoRectangle boxes[] = {GeoRectangle(0, 2, 0, 1), GeoRectangle(-3, 1.5, 2, 7)};
    const GeoPoint2D centres[] = {GeoPoint2D(0, 0), GeoPoint2D(1, -2), GeoPoint2D(-4.5, 3)};
    for (const GeoRectangle& box : boxes) {
        for (const GeoPoint2D& c : centres) {
            SCOPED_TRACE(box.toString() + " about " + c.toString());
            for (const double angle : {90.0, 180.0}) {
                // Reference: the bounding box of the four corners turned by GeoPoint2D.
                GeoRectangle expected;
                for (const GeoPoint2D& corner : {box.leftBottom(), box.leftTop(), box.rightBottom(), box.rightTop()})
                    expected.include(corner.rotated(angle, c));
                GeoRectangle turned = box;
                angle == 90.0 ? turned.rotate90(c) : turned.rotate180(c);
                EXPECT_TRUE(turned.equals(expected, 1e-12)) << angle << " gave " << turned.toString();
            }
        }
    }
    GeoRectangle r(0, 2, 0, 1);
    r.rotate90(GeoPoint2D(0, 0));
    expectSame(r, true, -1, 0, 0, 2);
}

TEST(Rectangle, MovesKeepTheFlagAndCopiesAreValid)
{
    const struct {
        const char* name;
        GeoRectangle (*move)(GeoRectangle);
        double left, right, bottom, top;
    } cases[] = {
        {"scale about the centre", [](GeoRectangle r) { r.scale(2, 0.5); return r; }, -1, 3, 1, 3},
        {"expand", [](GeoRectangle r) { r.expand(1); return r; }, -1, 3, -1, 5},
        {"expand per axis", [](GeoRectangle r) { r.expand(1, 2); return r; }, -1, 3, -2, 6},
        {"unequal expand", [](GeoRectangle r) { r.unequalExpand(1, 2, 3, 4); return r; }, -1, 5, -4, 6},
        {"translate", [](GeoRectangle r) { r.translate(1, -1); return r; }, 1, 3, -1, 3},
        {"plus equals", [](GeoRectangle r) { return r += GeoPoint2D(1, -1); }, 1, 3, -1, 3},
        {"minus equals", [](GeoRectangle r) { return r -= GeoPoint2D(1, -1); }, -1, 1, 1, 5},
        {"half turn", [](GeoRectangle r) { r.rotate180(GeoPoint2D(1, 1)); return r; }, 0, 2, -2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSame(c.move(GeoRectangle(0, 2, 0, 4)), true, c.left, c.right, c.bottom, c.top);
        GeoRectangle empty(0, 2, 0, 4);
        empty.invalidate();
        EXPECT_FALSE(c.move(empty).isValid());
    }
    GeoRectangle empty(0, 2, 0, 4);
    empty.invalidate();
    expectSame(empty.scaled(2, 0.5), true, -1, 3, 1, 3);
    expectSame(empty.expanded(1), true, -1, 3, -1, 5);
    expectSame(empty.expanded(1, 2), true, -1, 3, -2, 6);
    expectSame(empty.translated(1, -1), true, 1, 3, -1, 3);
    expectSame(empty.translated(GeoPoint2D(1, -1)), true, 1, 3, -1, 3);
    expectSame(empty + GeoPoint2D(1, -1), true, 1, 3, -1, 3);
    expectSame(empty - GeoPoint2D(1, -1), true, -1, 1, 1, 5);

    const GeoPoint2D n = GeoRectangle(0, 2, 0, 4).normalized(GeoPoint2D(1, 1));
    EXPECT_EQ(n.x(), 0.5);
    EXPECT_EQ(n.y(), 0.25);
    EXPECT_EQ(GeoRectangle().normalized(GeoPoint2D(1, 1)), GeoPoint2D(-1, -1));
}

TEST(Rectangle, JsonRoundTripAndTheFlag)
{
    const XJsonObject json = GeoRectangle(1, 2, 3, 4).toJson();
    EXPECT_EQ(json.keys().size(), 4);
    EXPECT_EQ(json.value("left").toDouble(), 1.0);
    EXPECT_EQ(json.value("right").toDouble(), 2.0);
    EXPECT_EQ(json.value("bottom").toDouble(), 3.0);
    EXPECT_EQ(json.value("top").toDouble(), 4.0);

    GeoRectangle valid(0, 1, 0, 1);
    EXPECT_TRUE(valid.fromJson(json));
    expectSame(valid, true, 1, 2, 3, 4);

    // Reading never sets the flag.
    GeoRectangle fresh;
    EXPECT_TRUE(fresh.fromJson(json));
    expectSame(fresh, false, 1, 2, 3, 4);

    // The cleared form empties a valid rectangle.
    GeoRectangle emptied(0, 1, 0, 1);
    EXPECT_TRUE(emptied.fromJson(cleared().toJson()));
    expectSame(emptied, false, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX);

    // A degenerate box is sound.
    GeoRectangle flat(0, 1, 0, 1);
    EXPECT_TRUE(flat.fromJson(GeoRectangle(5, 5, 2, 2).toJson()));
    expectSame(flat, true, 5, 5, 2, 2);
}

TEST(Rectangle, MalformedJsonLeavesTheRectangleUnchanged)
{
    const XJsonObject sound = GeoRectangle(1, 2, 3, 4).toJson();
    XJsonObject missing = sound;
    missing.remove("top");
    XJsonObject text = sound;
    text.insert("left", "1");
    XJsonObject null = sound;
    null.insert("right", XJsonValue());
    const struct {
        const char* name;
        XJsonObject json;
    } cases[] = {
        {"missing key", missing},
        {"text value", text},
        {"null value", null},
        {"empty object", XJsonObject()},
        {"inverted along x only", GeoRectangle(2, 1, 3, 4).toJson()},
        {"inverted along y only", GeoRectangle(1, 2, 4, 3).toJson()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeoRectangle r(10, 20, 30, 40);
        EXPECT_FALSE(r.fromJson(c.json));
        expectSame(r, true, 10, 20, 30, 40);
    }
}

TEST(Rectangle, StreamRoundTripInSinglePrecision)
{
    const struct {
        QDataStream::ByteOrder order;
        QDataStream::FloatingPointPrecision precision;
        int size;
    } settings[] = {{QDataStream::BigEndian, QDataStream::SinglePrecision, 16},
                    {QDataStream::LittleEndian, QDataStream::SinglePrecision, 16},
                    {QDataStream::BigEndian, QDataStream::DoublePrecision, 32}};
    for (const auto& setting : settings) {
        SCOPED_TRACE(testing::Message() << setting.order << " " << setting.precision);
        const QByteArray bytes = streamed(GeoRectangle(1.1, 2, 3, 4), setting.order, setting.precision);
        EXPECT_EQ(bytes.size(), setting.size);
        QDataStream in(bytes);
        in.setByteOrder(setting.order);
        in.setFloatingPointPrecision(setting.precision);
        GeoRectangle r(0, 1, 0, 1);
        readRectangle(in, &r);
        EXPECT_EQ(in.status(), QDataStream::Ok);
        // Narrowed to single precision whatever the stream's precision.
        expectSame(r, true, 1.100000023841858, 2, 3, 4);
    }

    // The order is bottom, left, top, right.
    QDataStream check(streamed(GeoRectangle(1, 2, 3, 4)));
    float values[4];
    for (float& v : values)
        check >> v;
    EXPECT_EQ(values[0], 3.0f);
    EXPECT_EQ(values[1], 1.0f);
    EXPECT_EQ(values[2], 4.0f);
    EXPECT_EQ(values[3], 2.0f);

    // Reading keeps an empty rectangle empty; the cleared form empties a valid one.
    QDataStream intoEmpty(streamed(GeoRectangle(1, 2, 3, 4)));
    GeoRectangle fresh;
    readRectangle(intoEmpty, &fresh);
    expectSame(fresh, false, 1, 2, 3, 4);

    QDataStream clearedForm(streamed(cleared()));
    GeoRectangle emptied(0, 1, 0, 1);
    readRectangle(clearedForm, &emptied);
    EXPECT_EQ(clearedForm.status(), QDataStream::Ok);
    EXPECT_FALSE(emptied.isValid());
    EXPECT_GT(emptied.left(), emptied.right());
    EXPECT_GT(emptied.bottom(), emptied.top());

    // Beyond the float range values saturate instead of overflowing.
    QDataStream huge(streamed(GeoRectangle(-1e300, 1e300, 0, 1)));
    GeoRectangle wide(0, 1, 0, 1);
    readRectangle(huge, &wide);
    expectSame(wide, true, -FLT_MAX, FLT_MAX, 0, 1);
}

TEST(Rectangle, FailedStreamReadsLeaveTheRectangleUnchanged)
{
    const QByteArray whole = streamed(GeoRectangle(1, 2, 3, 4));
    QByteArray nanBytes;
    {
        QDataStream out(&nanBytes, QIODevice::WriteOnly);
        out << 0.0f << std::numeric_limits<float>::quiet_NaN() << 1.0f << 1.0f;
    }
    const struct {
        const char* name;
        QByteArray bytes;
        QDataStream::Status status;
    } cases[] = {
        {"empty stream", QByteArray(), QDataStream::ReadPastEnd},
        {"three values", whole.left(12), QDataStream::ReadPastEnd},
        {"inverted along x only", streamed(GeoRectangle(2, 1, 3, 4)), QDataStream::ReadCorruptData},
        {"NaN", nanBytes, QDataStream::ReadCorruptData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDataStream in(c.bytes);
        GeoRectangle r(10, 20, 30, 40);
        readRectangle(in, &r);
        EXPECT_EQ(in.status(), c.status);
        expectSame(r, true, 10, 20, 30, 40);
    }

    QDataStream in(whole);
    EXPECT_THROW(readRectangle(in, nullptr), AssertionError);
}
