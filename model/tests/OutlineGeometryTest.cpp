// The outline as a polygon: its turning direction and whether a point lies inside
// it or on its border, on squares, an L shape and a ring with a curve.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/NotchShapes.h"
#include "model/tests/support/RectanglePiece.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

QListEx<GeoPoint2D> polygonOf(const std::vector<GeoPoint2D>& points)
{
    QListEx<GeoPoint2D> polygon;
    for (const GeoPoint2D& p : points)
        polygon.append(p);
    return polygon;
}

std::unique_ptr<TestGabarit> outlineOf(const std::vector<GeoPoint2D>& points)
{
    auto outline = std::make_unique<TestGabarit>();
    for (const GeoPoint2D& p : points)
        outline->addCorner(p.x(), p.y());
    return outline;
}

struct ContainmentCase {
    const char* name;
    GeoPoint2D point;
    bool inside;
    bool onBorder;
};

} // namespace

TEST(OutlineGeometry, PointInSquareTellsInsideFromBorder)
{
    const QListEx<GeoPoint2D> square = polygonOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const ContainmentCase cases[] = {
        {"centre", {5, 5}, true, false},
        {"bottom side", {5, 0}, false, true},
        {"right side", {10, 5}, false, true},
        {"top side", {5, 10}, false, true},
        {"left side", {0, 5}, false, true},
        {"within the tolerance of the top", {5, 10.000005}, false, true},
        {"just above the top", {5, 10.001}, false, false},
        {"right of the square", {15, 5}, false, false},
        {"just inside the right side", {9.999, 5}, true, false},
    };
    for (const ContainmentCase& c : cases) {
        bool onBorder = !c.onBorder;
        EXPECT_EQ(GabaritObject::isInPolygon(square, c.point, &onBorder), c.inside) << c.name;
        EXPECT_EQ(onBorder, c.onBorder) << c.name;
    }
}

TEST(OutlineGeometry, PointInConcavePolygonFollowsTheOddEvenRule)
{
    // An L: the square (0,0)-(10,10) without its top right quarter.
    const QListEx<GeoPoint2D> shape = polygonOf({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}});
    const ContainmentCase cases[] = {
        {"lower arm", {7, 2}, true, false},
        {"upper arm", {2, 7}, true, false},
        {"missing quarter", {7, 7}, false, false},
        {"inner corner edge", {7, 5}, false, true},
    };
    for (const ContainmentCase& c : cases) {
        bool onBorder = false;
        EXPECT_EQ(GabaritObject::isInPolygon(shape, c.point, &onBorder), c.inside) << c.name;
        EXPECT_EQ(onBorder, c.onBorder) << c.name;
    }
}

TEST(OutlineGeometry, PolygonContainmentRefusesMissingOutputAndTooFewPoints)
{
    bool onBorder = false;
    EXPECT_THROW(GabaritObject::isInPolygon(polygonOf({{0, 0}, {10, 0}, {10, 10}}), {1, 1}, nullptr),
                 AssertionError);
    EXPECT_THROW(GabaritObject::isInPolygon(polygonOf({{0, 0}, {10, 0}}), {1, 0}, &onBorder), AssertionError);
}

TEST(OutlineGeometry, OutlineContainmentCountsCurveInteriors)
{
    RectanglePiece fixture; // ring (0,0) (20,0) (20,10) (0,10)
    struct Case {
        const char* name;
        bool withCurve;
        GeoPoint2D point;
        bool inside;
        bool onBorder;
    };
    const Case cases[] = {
        {"middle", false, {10, 5}, true, false},
        {"bottom side", false, {10, 0}, false, true},
        {"above the top side", false, {10, 12}, false, false},
        // The top side bends up through (10,16).
        {"under the curve", true, {10, 12}, true, false},
        {"above the curve", true, {10, 17}, false, false},
    };
    bool curveAdded = false;
    for (const Case& c : cases) {
        if (c.withCurve && !curveAdded) {
            fixture.addTopCurve();
            curveAdded = true;
        }
        GeoPoint2D point = c.point;
        bool onBorder = !c.onBorder;
        EXPECT_EQ(fixture.outline->isInPolygon(&point, &onBorder), c.inside) << c.name;
        EXPECT_EQ(onBorder, c.onBorder) << c.name;
    }
    GeoPoint2D point(1, 1);
    bool onBorder = false;
    EXPECT_THROW(fixture.outline->isInPolygon(nullptr, &onBorder), AssertionError);
    EXPECT_THROW(fixture.outline->isInPolygon(&point, nullptr), AssertionError);
}

TEST(OutlineGeometry, OutlineOfFewerThanThreePointsContainsNothing)
{
    RectanglePiece fixture;
    for (const std::vector<GeoPoint2D>& points : {std::vector<GeoPoint2D>{}, std::vector<GeoPoint2D>{{0, 0}, {10, 10}}}) {
        const std::unique_ptr<TestGabarit> outline = outlineOf(points);
        GeoPoint2D point(5, 5);
        bool onBorder = true;
        EXPECT_FALSE(outline->isInPolygon(&point, &onBorder)) << points.size();
        EXPECT_TRUE(onBorder) << "left unchanged, " << points.size();
    }
}

TEST(OutlineGeometry, TurningDirectionFollowsTheSignedArea)
{
    RectanglePiece fixture;
    struct Case {
        const char* name;
        std::vector<GeoPoint2D> ring;
        bool clockwise;
        ClockwiseGabarit turning;
    };
    const Case cases[] = {
        {"counter-clockwise square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false, InsideOnLeft},
        {"clockwise square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true, InsideOnRight},
        {"no points", {}, false, InsideOnLeft},
        // A flat ring has zero area: counted counter-clockwise.
        {"flat ring", {{0, 0}, {5, 0}, {10, 0}}, false, InsideOnLeft},
        // Away from the origin, with a concave corner.
        {"clockwise L", {{100, 100}, {100, 110}, {105, 110}, {105, 105}, {110, 105}, {110, 100}}, true,
         InsideOnRight},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TestGabarit> outline = outlineOf(c.ring);
        EXPECT_EQ(outline->isClockwiseRotation(), c.clockwise) << c.name;
        EXPECT_EQ(outline->clockwiseGabarit(), c.turning) << c.name;
    }
}

TEST(OutlineGeometry, RingSegmentNormalFollowsRingOrderAndTurning)
{
    RectanglePiece fixture;
    struct Case {
        const char* name;
        std::vector<GeoPoint2D> ring;
        bool inside;
        bool reversedArguments;
        GeoPoint2D expected;
    };
    // The bottom side of a square, from (0,0) to (10,0) or back, whichever the ring walks.
    const Case cases[] = {
        {"counter-clockwise inside", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, false, {0, 1}},
        {"counter-clockwise outside", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false, false, {0, -1}},
        {"given against the ring", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, true, {0, 1}},
        {"clockwise inside", {{10, 0}, {0, 0}, {0, 10}, {10, 10}}, true, false, {0, 1}},
        {"clockwise outside", {{10, 0}, {0, 0}, {0, 10}, {10, 10}}, false, true, {0, -1}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TestGabarit> outline = outlineOf(c.ring);
        CDbPointVYN* first = outline->gabaritContourVectors();
        CDbPointVYN* second = first->next();
        if (c.reversedArguments)
            std::swap(first, second);
        TestPoint out;
        normal2InternalExternal(c.inside, outline->clockwiseGabarit(), first, second, &out);
        EXPECT_NEAR(out.x(), c.expected.x(), 1e-9) << c.name;
        EXPECT_NEAR(out.y(), c.expected.y(), 1e-9) << c.name;
        const GeoPoint2D direct = normalInsideOutside(c.inside, outline.get(), *outline->gabaritContourVectors(),
                                                      *outline->gabaritContourVectors()->next());
        EXPECT_NEAR(direct.x(), c.expected.x(), 1e-9) << c.name;
        EXPECT_NEAR(direct.y(), c.expected.y(), 1e-9) << c.name;
    }
}

TEST(OutlineGeometry, RingSegmentNormalRefusesPointsThatAreNotNeighbours)
{
    RectanglePiece fixture;
    const std::unique_ptr<TestGabarit> outline = outlineOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    CDbPointVYN* head = outline->gabaritContourVectors();
    TestPoint out;
    out.setXY(3, 3);
    EXPECT_THROW(normal2InternalExternal(true, InsideOnLeft, head, head->next()->next(), &out), AssertionError);
    EXPECT_THROW(normal2InternalExternal(true, InsideOnLeft, head, head->next(), nullptr), AssertionError);
    EXPECT_THROW(normalInsideOutside(true, nullptr, {0, 0}, {1, 0}), AssertionError);
    EXPECT_EQ(out.x(), 3.0);
    EXPECT_EQ(out.y(), 3.0);
}

TEST(OutlineGeometry, NotchOrientationOfAContourPointPointsInside)
{
    RectanglePiece fixture;
    // Counter-clockwise and clockwise walks of the same square: (10,0) is a corner either way.
    for (const std::vector<GeoPoint2D>& ring :
         {std::vector<GeoPoint2D>{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
          std::vector<GeoPoint2D>{{0, 10}, {10, 10}, {10, 0}, {0, 0}}}) {
        const std::unique_ptr<TestGabarit> outline = outlineOf(ring);
        CDbPointVYN* corner = outline->gabaritContourVectors();
        while (!(corner->x() == 10 && corner->y() == 0))
            corner = corner->next();
        giveOrientationNotch(outline.get(), corner);
        EXPECT_NEAR(corner->orientationX(), -0.70710678, 1e-6);
        EXPECT_NEAR(corner->orientationY(), 0.70710678, 1e-6);
    }
    EXPECT_THROW(giveOrientationNotch(nullptr, fixture.corners[0]), AssertionError);
    EXPECT_THROW(giveOrientationNotch(fixture.outline, nullptr), AssertionError);
}

TEST(OutlineGeometry, SimplePolygonTestGivesItsReason)
{
    RectanglePiece fixture;
    struct Case {
        const char* name;
        std::vector<GeoPoint2D> ring;
        bool simple;
        short code;
    };
    const Case cases[] = {
        {"triangle", {{0, 0}, {10, 0}, {5, 8}}, true, 0},
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 0},
        {"crossed quadrilateral", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false, 13},
        {"two points", {{0, 0}, {10, 0}}, false, 10},
        {"one point", {{0, 0}}, false, 10},
        {"no points", {}, false, 10},
        {"coincident consecutive points", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 11},
        // Runs out to (10,0), back to (5,0) along the same line, then up.
        {"running back over itself", {{0, 0}, {10, 0}, {5, 0}, {5, 10}}, false, 12},
        // A vertex of one side lands inside another side: a touching figure eight.
        {"vertex on a side", {{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}, false, 13},
        {"concave L", {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}, true, 0},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TestGabarit> outline = outlineOf(c.ring);
        short code = -1;
        EXPECT_EQ(outline->isPolygon(&code), c.simple) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }
    EXPECT_THROW(fixture.outline->isPolygon(nullptr), AssertionError);
}

TEST(OutlineGeometry, AreaAndPerimetersOfSquaresAndACurvedOutline)
{
    RectanglePiece fixture;
    struct Case {
        const char* name;
        std::vector<GeoPoint2D> ring;
        double area, total;
    };
    const Case cases[] = {
        {"square of side 10", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100, 40},
        {"clockwise square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100, 40},
        // Legs 3 and 4, hypotenuse 5.
        {"right triangle", {{0, 0}, {3, 0}, {0, 4}}, 6, 12},
        // 100 less the 25 of the missing quarter; the sides add up to 40.
        {"L shape", {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}, 75, 40},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TestGabarit> outline = outlineOf(c.ring);
        double area = -1, straight = -1, curves = -1, total = -1;
        outline->areaAndPerimeterOfGabarit(&area, &straight, &curves, &total);
        EXPECT_NEAR(area, c.area, 1e-9) << c.name;
        EXPECT_NEAR(total, c.total, 1e-9) << c.name;
        EXPECT_EQ(curves, 0.0) << c.name;
        EXPECT_NEAR(straight, c.total, 1e-9) << c.name;
    }

    // Straight is written only when total and curves are asked for too.
    double total = -1, straight = -1;
    fixture.outline->areaAndPerimeterOfGabarit(nullptr, &straight, nullptr, &total);
    EXPECT_NEAR(total, 60, 1e-9);
    EXPECT_EQ(straight, -1);

    // The top side becomes a curve: its length moves from straight to curves.
    const CurveObject* curve = fixture.addTopCurve();
    double area = 0, curves = 0;
    fixture.outline->areaAndPerimeterOfGabarit(&area, &straight, &curves, &total);
    EXPECT_GT(area, 200.0);
    EXPECT_NEAR(curves, curve->length(), 1e-9);
    EXPECT_GT(curves, 20.0);
    EXPECT_NEAR(straight, 40.0, 1e-9); // the three straight sides 20 + 10 + 10
    EXPECT_NEAR(total, straight + curves, 1e-9);
}

TEST(OutlineGeometry, StoredExtentHasAMarginAndTheShapesOfNotchesCutOutwards)
{
    RectanglePiece fixture;
    struct Case {
        const char* name;
        double depth, openWidth, closeWidth;
        float orientationX, orientationY;
        double left, bottom, right, top;
    };
    // A computed notch at (5,10) along (0,1) on the square (0,0)-(10,10); the margin is 1.3.
    const Case cases[] = {
        {"no notch", 0, 0, 0, 0, 0, -1.3, -1.3, 11.3, 11.3},
        // Depth -5: tip (5,5), bottom (4,5)-(6,5), opening (3,10)-(7,10): all inside already.
        {"cut outwards", -5, 4, 2, 0, 1, -1.3, -1.3, 11.3, 11.3},
        {"cut into the piece", 5, 4, 2, 0, 1, -1.3, -1.3, 11.3, 11.3},
        // Along (0,-1) the tip (5,15) and bottom (4,15)-(6,15) reach above the square.
        {"reaching out", -5, 4, 2, 0, -1, -1.3, -1.3, 11.3, 16.3},
        // Opening 30 across: (-10,10) and (20,10).
        {"wide opening", -1, 30, 0, 0, -1, -11.3, -1.3, 21.3, 12.3},
        {"tip alone", -8, 0, 0, 0, -1, -1.3, -1.3, 11.3, 19.3},
        // No opening but a bottom of 40: (-15,13) and (25,13).
        {"bottom without opening", -3, 0, 40, 0, -1, -16.3, -1.3, 26.3, 14.3},
        {"no orientation", -8, 0, 0, 0, 0, -1.3, -1.3, 11.3, 11.3},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TestGabarit> outline = outlineOf({{0, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}});
        CDbPointVYN* notched = outline->gabaritContourVectors()->next()->next()->next();
        if (c.depth != 0) {
            notched->setAttribute(PointFeature::NotchCustom);
            notched->setVectorDirectionNotch(c.orientationX, c.orientationY);
            NotchInside shape;
            shape.depth = c.depth;
            shape.open_width = c.openWidth;
            shape.close_width = c.closeWidth;
            notched->setCustomNotch(shape);
        }
        outline->setMinMax();
        const GeoRectangle rect = outline->getRectBounding();
        EXPECT_NEAR(rect.left(), c.left, 1e-9) << c.name;
        EXPECT_NEAR(rect.bottom(), c.bottom, 1e-9) << c.name;
        EXPECT_NEAR(rect.right(), c.right, 1e-9) << c.name;
        EXPECT_NEAR(rect.top(), c.top, 1e-9) << c.name;
    }
}

TEST(OutlineGeometry, ContourNormalPointsOutwardsForEitherTurning)
{
    RectanglePiece fixture;
    const double r = 0.70710678118;
    struct Case {
        const char* name;
        std::vector<GeoPoint2D> ring;
        GeoPoint2D at, expected;
    };
    const Case cases[] = {
        {"corner, counter-clockwise", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {10, 0}, {r, -r}},
        {"corner, clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {10, 0}, {r, -r}},
        {"middle of a side", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, {5, 0}, {0, -1}},
        // The inner corner of an L points into the missing quarter.
        {"inner corner", {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}, {5, 5}, {r, r}},
        // The spike (10,5) turns straight back: the normals cancel.
        {"turn back", {{0, 0}, {10, 0}, {10, 5}, {10, 3}, {0, 10}}, {10, 5}, {0, 1}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TestGabarit> outline = outlineOf(c.ring);
        CDbPointVYN* point = outline->gabaritContourVectors();
        while (!(point->x() == c.at.x() && point->y() == c.at.y()))
            point = point->next();
        TestPoint out;
        outline->getNormalVectorContour(point, &out);
        EXPECT_NEAR(out.x(), c.expected.x(), 1e-9) << c.name;
        EXPECT_NEAR(out.y(), c.expected.y(), 1e-9) << c.name;
    }
    TestPoint out;
    EXPECT_THROW(fixture.outline->getNormalVectorContour(nullptr, &out), AssertionError);
    EXPECT_THROW(fixture.outline->getNormalVectorContour(fixture.corners[0], nullptr), AssertionError);
}
