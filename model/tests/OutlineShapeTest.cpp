// The outline's extent in one size and over all sizes, the corners of its border,
// the selected run of contour points, its area and perimeters in one size and the
// bulge of its curves.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/GradationData.h"
#include "model/tests/support/GradedFixture.h"
#include "model/tests/support/RectanglePiece.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

std::unique_ptr<TestGabarit> outlineOf(const std::vector<GeoPoint2D>& points)
{
    auto outline = std::make_unique<TestGabarit>();
    for (const GeoPoint2D& p : points)
        outline->addCorner(p.x(), p.y());
    return outline;
}

std::vector<CDbPointVYN*> ringOf(const GabaritObject& outline)
{
    std::vector<CDbPointVYN*> points;
    CDbPointVYN* head = outline.gabaritContourVectors();
    CDbPointVYN* point = head;
    do {
        points.push_back(point);
        point = point->next();
    } while (point != head);
    return points;
}

void expectRect(const GeoRectangle& rect, double left, double bottom, double right, double top, const char* name)
{
    EXPECT_NEAR(rect.left(), left, 1e-9) << name;
    EXPECT_NEAR(rect.bottom(), bottom, 1e-9) << name;
    EXPECT_NEAR(rect.right(), right, 1e-9) << name;
    EXPECT_NEAR(rect.top(), top, 1e-9) << name;
}

class OutlineShape : public ::testing::Test {
protected:
    // Five sizes, one per break, medium the third.
    OutlineShape() : nest(makeNest({1, 2, 3, 4, 5}, 3)) {}

    ScopedTestPointFactories factories;
    GradationData nest;
};

} // namespace

TEST_F(OutlineShape, EverySquareCornerIsOnTheBorder)
{
    // A corner whose outgoing side is horizontal is on the border like the others,
    // whichever way the ring runs.
    const QListEx<GeoPoint2D> counterClockwise = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const QListEx<GeoPoint2D> clockwise = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    for (const QListEx<GeoPoint2D>* square : {&counterClockwise, &clockwise}) {
        for (const GeoPoint2D& corner :
             {GeoPoint2D(0, 0), GeoPoint2D(10, 0), GeoPoint2D(10, 10), GeoPoint2D(0, 10), GeoPoint2D(0.000005, 0)}) {
            bool onBorder = false;
            EXPECT_FALSE(GabaritObject::isInPolygon(*square, corner, &onBorder)) << corner.x() << "," << corner.y();
            EXPECT_TRUE(onBorder) << corner.x() << "," << corner.y();
        }
    }
}

TEST_F(OutlineShape, ExtentInOneSizeFollowsGradingSelectionAndNotches)
{
    const std::unique_ptr<TestGabarit> outline = outlineOf({{0, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}});
    const std::vector<CDbPointVYN*> ring = ringOf(*outline);
    // (10,10) grows by 1 in x per break above the medium: size 5 puts it at (12, 10).
    setIncrements(*ring[2], {GeoPoint2D(-1, 0), GeoPoint2D(-1, 0), GeoPoint2D(0, 0), GeoPoint2D(1, 0),
                             GeoPoint2D(1, 0)});
    expectRect(outline->getRectangleBounding(&nest, 0, false), 0, 0, 10, 10, "base size, no margin");
    expectRect(outline->getRectangleBounding(&nest, 5, false), 0, 0, 12, 10, "largest size");

    ring[1]->setVectorSelection(true);
    ring[2]->setVectorSelection(true);
    expectRect(outline->getRectangleBounding(&nest, 5, true), 10, 0, 12, 10, "selected points");

    // A computed notch at (5,10) cut outwards along (0,-1): tip (5,15), bottom (4,15)-(6,15).
    ring[3]->setAttribute(PointFeature::NotchCustom);
    ring[3]->setVectorDirectionNotch(0, -1);
    NotchInside shape;
    shape.depth = -5;
    shape.open_width = 4;
    shape.close_width = 2;
    ring[3]->setCustomNotch(shape);
    expectRect(outline->getRectangleBounding(&nest, 0, false), 0, 0, 10, 15, "notch");
    shape.depth = 5;
    ring[3]->setCustomNotch(shape);
    expectRect(outline->getRectangleBounding(&nest, 0, false), 0, 0, 10, 10, "notch cut into the piece");
}

TEST_F(OutlineShape, ExtentInOneSizeNeedsTheNest)
{
    const std::unique_ptr<TestGabarit> outline = outlineOf({{0, 0}, {10, 0}, {10, 10}});
    EXPECT_THROW(outline->getRectangleBounding(nullptr, 2, false), AssertionError);
    EXPECT_THROW(outline->getRectangleBounding(nullptr, 0, false), AssertionError);
    // Nothing selected: no point is asked for its place, and the rectangle stays empty.
    EXPECT_FALSE(outline->getRectangleBounding(&nest, 0, true).isValid());
    EXPECT_THROW(outline->getRectBoundingBySize(nullptr, 1), AssertionError);
    EXPECT_THROW(outline->getRectBoundingInGradation(nullptr), AssertionError);
}

TEST_F(OutlineShape, ExtentBySizeTakesEveryListedPointWithTheMargin)
{
    const std::unique_ptr<TestGabarit> outline = outlineOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const std::vector<CDbPointVYN*> ring = ringOf(*outline);
    setIncrements(*ring[2], {GeoPoint2D(0, -1), GeoPoint2D(0, -1), GeoPoint2D(0, 0), GeoPoint2D(0, 2),
                             GeoPoint2D(0, 2)});
    CDbPointVYN* inner = CDbPointVYN::create();
    inner->setXY(-4, 5);
    outline->manageSewingInternalVector(&inner, true);
    // The internal point (-4,5) is listed too. (10,10) stands at (10,14) in size 5 and
    // at (10,8) in size 1; the margin is 1.3.
    expectRect(outline->getRectBoundingBySize(&nest, 5), -5.3, -1.3, 11.3, 15.3, "largest size");
    expectRect(outline->getRectBoundingBySize(&nest, 1), -5.3, -1.3, 11.3, 11.3, "smallest size");
}

TEST_F(OutlineShape, ExtentInGradationCoversEverySizeAndTheCurveControls)
{
    RectanglePiece fixture; // (0,0) (20,0) (20,10) (0,10)
    GradationData* const nest5 = &nest;
    setIncrements(*fixture.corners[1], {GeoPoint2D(0, -3), GeoPoint2D(0, 0), GeoPoint2D(0, 0), GeoPoint2D(0, 0),
                                        GeoPoint2D(4, 0)});
    // Each point's all-size rectangle carries its own small margin: compare with the
    // union of those, which must reach (20,-3) and (24,0).
    GeoRectangle expected;
    for (CDbPointVYN* corner : fixture.corners)
        expected.include(corner->getVectorBoundRectInGradation(nest5));
    expectRect(fixture.outline->getRectBoundingInGradation(nest5), expected.left(), expected.bottom(),
               expected.right(), expected.top(), "ring");
    EXPECT_LT(expected.bottom(), -3.0);
    EXPECT_GT(expected.right(), 24.0);

    // The top side bends up through its control (10,16), which the extent takes in.
    fixture.addTopCurve();
    EXPECT_GT(fixture.outline->getRectBoundingInGradation(nest5).top(), 16.0);
}

TEST_F(OutlineShape, AreaAndPerimetersInOneSize)
{
    const std::unique_ptr<TestGabarit> outline = outlineOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const std::vector<CDbPointVYN*> ring = ringOf(*outline);
    setIncrements(*ring[2], {GeoPoint2D(0, 0), GeoPoint2D(0, 0), GeoPoint2D(0, 0), GeoPoint2D(2, 0),
                             GeoPoint2D(0, 0)});
    double area = -1, straight = -1, curves = -1, total = -1;
    outline->areaAndPerimeterOfGabaritGrade(nest.getNumberBreakIndex(3), &area, &straight, &curves, &total);
    EXPECT_NEAR(area, 100, 1e-9);
    EXPECT_NEAR(total, 40, 1e-9);
    // Size 4 moves (10,10) to (12,10): a trapezium of area (10 + 12) / 2 * 10 = 110,
    // sides 10 + sqrt(2^2 + 10^2) + 12 + 10.
    outline->areaAndPerimeterOfGabaritGrade(nest.getNumberBreakIndex(4), &area, &straight, &curves, &total);
    EXPECT_NEAR(area, 110, 1e-9);
    EXPECT_NEAR(total, 32 + std::sqrt(104.0), 1e-9);
    EXPECT_EQ(curves, 0.0);
    EXPECT_NEAR(straight, total, 1e-9);
    EXPECT_THROW(outline->areaAndPerimeterOfGabaritGrade(nest.getNumberBreakIndex(4), &area, nullptr, &curves,
                                                         &total),
                 AssertionError);
}

TEST_F(OutlineShape, CurveLengthInOneSizeRunsThroughTheCurvePoints)
{
    RectanglePiece fixture;
    const CurveObject* curve = fixture.addTopCurve();
    double area = 0, straight = 0, curves = 0, total = 0;
    fixture.outline->areaAndPerimeterOfGabaritGrade(nest.getNumberBreakIndex(3), &area, &straight, &curves,
                                                    &total);
    EXPECT_NEAR(curves, curve->length(), 1e-9);
    EXPECT_NEAR(straight, 40, 1e-9);
}

TEST_F(OutlineShape, SelectedRunIsOneRunOfContourPoints)
{
    // Ring of six points, head index 0.
    struct Case {
        const char* name;
        std::vector<int> selected;
        bool oneRun;
        short code;
        int first, last; // -1: null
    };
    const Case cases[] = {
        {"nothing selected", {}, false, 2, -1, -1},
        {"one point", {3}, false, 1, -1, -1},
        {"every point", {0, 1, 2, 3, 4, 5}, false, 4, 0, 0},
        {"two runs", {1, 2, 4}, false, 0, -1, -1},
        {"one run", {2, 3, 4}, true, 0, 2, 4},
        {"run over the head", {5, 0, 1}, true, 0, 5, 1},
        {"run ending on the head", {4, 5, 0}, true, 0, 4, 0},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TestGabarit> outline = outlineOf({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}});
        const std::vector<CDbPointVYN*> ring = ringOf(*outline);
        for (int index : c.selected)
            ring[index]->setVectorSelection(true);
        CDbPointVYN* first = ring[1];
        CDbPointVYN* last = ring[1];
        short code = -1;
        EXPECT_EQ(outline->isContourSegment(&first, &last, &code), c.oneRun) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(first, c.first < 0 ? nullptr : ring[c.first]) << c.name;
        EXPECT_EQ(last, c.last < 0 ? nullptr : ring[c.last]) << c.name;
        EXPECT_EQ(outline->gabaritCurrentContourVector(), ring[0]) << c.name;
    }
}

TEST_F(OutlineShape, SelectedRunTakesACurveWhole)
{
    RectanglePiece fixture; // (0,0) (20,0) (20,10) (0,10), the top side a curve
    CurveObject* curve = fixture.addTopCurve();
    fixture.corners[2]->setVectorSelection(true);
    fixture.corners[3]->setVectorSelection(true);
    CDbPointVYN* first = nullptr;
    CDbPointVYN* last = nullptr;
    short code = -1;
    // Without its control the curve's interiors break the run of its two ends.
    curve->getCurvePointByIndex(2)->setVectorSelection(true);
    EXPECT_FALSE(fixture.outline->isContourSegment(&first, &last, &code));
    EXPECT_FALSE(curve->getCurvePointByIndex(2)->getVectorSelection());

    // With its control the curve runs from one end to the other.
    curve->controlPoints().first()->setVectorSelection(true);
    EXPECT_TRUE(fixture.outline->isContourSegment(&first, &last, &code));
    EXPECT_EQ(first, fixture.corners[2]);
    EXPECT_EQ(last, fixture.corners[3]);
    for (short i = 2; i < curve->pointNumber(); ++i)
        EXPECT_FALSE(curve->getCurvePointByIndex(i)->getVectorSelection()) << i;

    // A selected control with an end left out is no run at all.
    fixture.corners[3]->setVectorSelection(false);
    first = fixture.corners[0];
    EXPECT_FALSE(fixture.outline->isContourSegment(&first, &last, &code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(first, nullptr);
}

TEST_F(OutlineShape, CurveBulgesAwayFromItsChord)
{
    RectanglePiece fixture; // the top side bends up through (10,16)
    CurveObject* curve = fixture.addTopCurve();
    std::unique_ptr<CDbPointVYN> out(CDbPointVYN::newTemporaryVector());
    fixture.outline->getNormalCurveContour(curve, out.get());
    EXPECT_NEAR(out->x(), 0, 1e-9);
    EXPECT_NEAR(out->y(), 1, 1e-9);

    // A control pulled into the piece still gives the outward side of the chord.
    CDbPointVYN* control = curve->controlPoints().first();
    control->setXY(14, 4);
    fixture.outline->getNormalCurveContour(curve, out.get());
    EXPECT_NEAR(out->x(), 0, 1e-9);
    EXPECT_NEAR(out->y(), 1, 1e-9);

    // A control on the chord itself gives no direction: (0, 1).
    control->setXY(30, 10);
    fixture.outline->getNormalCurveContour(curve, out.get());
    EXPECT_NEAR(out->y(), 1, 1e-9);

    EXPECT_THROW(fixture.outline->getNormalCurveContour(nullptr, out.get()), AssertionError);
    EXPECT_THROW(fixture.outline->getNormalCurveContour(curve, nullptr), AssertionError);
}
