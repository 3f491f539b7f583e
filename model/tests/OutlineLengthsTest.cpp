// Lengths along an outline's contour: dead zones of darts and folds, shirred
// sides, lengths along an axis, the place at a length, the point at a distance and
// the proportional move of a stretch; and the walks' refusals of points off the ring.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/GradationData.h"
#include "model/VynShirring.h"
#include "model/tests/support/RectanglePiece.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

// The rectangle (0,0) (20,0) (20,10) (0,10) with a fold laid over part of its bottom side.
class OutlineLengths : public ::testing::Test {
protected:
    GabaritObject& outline() { return *fixture.outline; }
    CDbPointVYN* corner(int i) { return fixture.corners[i]; }

    // A ring point at (x, y) right after `after`.
    CDbPointVYN* insertAfter(CDbPointVYN* after, double x, double y)
    {
        CDbPointVYN* point = CDbPointVYN::create();
        point->setXY(x, y);
        point->setType(PointFeature::TypeCorner);
        outline().gabaritAddContourVectorAfter(point, after);
        return point;
    }

    // A fold whose side 1 runs from (5,0) to (8,0) on the bottom side.
    Fold* addFoldOnBottom()
    {
        CDbPointVYN* close = insertAfter(corner(0), 5, 0);
        CDbPointVYN* other = insertAfter(close, 8, 0);
        auto* fold = new Fold();
        fold->PLI_setVector(1, 1, close);
        fold->PLI_setVector(1, 2, other);
        outline().PLI_addGabFoldEnd(fold);
        return fold;
    }

    // A shirring gathering 2 on the right side (20,0)-(20,10) into its segment B, the
    // left side (0,10)-(0,0).
    VynShirring* addShirringOnTheSides(double added)
    {
        auto* shirring = new VynShirring();
        shirring->setVecotr(VynShirring::kSegmentA, VynShirring::kFixe, corner(1));
        shirring->setVecotr(VynShirring::kSegmentA, VynShirring::kMove, corner(2));
        shirring->setVecotr(VynShirring::kSegmentB, VynShirring::kFixe, corner(3));
        shirring->setVecotr(VynShirring::kSegmentB, VynShirring::kMove, corner(0));
        shirring->setLongAddition(VynShirring::kSegmentA, added);
        outline().SHR_gabAddShirringEnd(shirring);
        return shirring;
    }

    RectanglePiece fixture;
};

std::unique_ptr<CDbPointVYN> scratch()
{
    return std::unique_ptr<CDbPointVYN>(CDbPointVYN::newTemporaryVector());
}

} // namespace

TEST_F(OutlineLengths, ContourLengthWalksEitherWayUpToTheEndOrTheStop)
{
    struct Case {
        const char* name;
        int from, to, stop;
        bool forward;
        double length;
    };
    const Case cases[] = {
        {"start is the end", 0, 0, 1, true, 0},
        {"start is the stop", 1, 3, 1, true, 0},
        {"two sides forward", 0, 2, 2, true, 30},
        {"two sides backward", 0, 2, 2, false, 30},
        {"stop met first", 0, 3, 1, true, 20},
        {"end met first", 0, 1, 3, true, 20},
        {"backward round the head", 1, 3, 3, false, 30},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(outline().getContourLength(corner(c.from), corner(c.to), corner(c.stop), c.forward), c.length,
                    1e-9)
            << c.name;
    }
    EXPECT_NEAR(outline().contourLengthWithoutDeadZones(corner(1), corner(0)), 40, 1e-9);
}

TEST_F(OutlineLengths, FoldSpanCountsNothing)
{
    addFoldOnBottom();
    // 20 along the bottom less the fold's 3.
    EXPECT_NEAR(outline().getContourLength(corner(0), corner(1), corner(1), true), 17, 1e-9);
    EXPECT_NEAR(outline().contourLengthWithoutDeadZones(corner(0), corner(2)), 27, 1e-9);
    // Along the x axis the fold's 3 are left out too; across it the bottom adds nothing.
    EXPECT_NEAR(outline().totalDistanceAlongAnAxis(false, corner(0), corner(2), corner(1), corner(0)), 17, 1e-9);
    EXPECT_NEAR(outline().totalDistanceAlongAnAxis(true, corner(0), corner(2), corner(1), corner(0)), 10, 1e-9);
}

TEST_F(OutlineLengths, ShirredSideCountsInTheShirringsProportion)
{
    addShirringOnTheSides(2);
    // The right side is 10 long and gathers 2: it counts 8.
    EXPECT_NEAR(outline().getContourLength(corner(1), corner(2), corner(2), true), 8, 1e-9);
    EXPECT_NEAR(outline().contourLengthWithoutDeadZones(corner(0), corner(3)), 20 + 8 + 20, 1e-9);
    // Segment B gathers nothing: its side counts whole.
    EXPECT_NEAR(outline().getContourLength(corner(3), corner(0), corner(0), true), 10, 1e-9);
}

TEST_F(OutlineLengths, PlaceAtALengthOnAShirredSideStepsBackInItsOwnUnits)
{
    addShirringOnTheSides(2);
    // From (20,0) up the shirred side, counted 0.8 a unit: a length of 4 lies 5 up.
    // The whole side counts 8, so the walk overshoots by 4, which is 5 in the side's
    // own units: both the place and the displacement step back by 5.
    const std::unique_ptr<CDbPointVYN> out = scratch();
    bool onPoint = true;
    const GeoPoint2D moved =
        outline().vectorByContourLength(corner(1), 4, true, out.get(), nullptr, nullptr, &onPoint);
    EXPECT_FALSE(onPoint);
    EXPECT_NEAR(out->x(), 20, 1e-9);
    EXPECT_NEAR(out->y(), 5, 1e-9);
    EXPECT_NEAR(moved.x(), 0, 1e-9);
    EXPECT_NEAR(moved.y(), 5, 1e-9);
    // The whole side exactly: its far end.
    outline().vectorByContourLength(corner(1), 8, true, out.get(), nullptr, nullptr, &onPoint);
    EXPECT_TRUE(onPoint);
    EXPECT_NEAR(out->y(), 10, 1e-9);
}

TEST_F(OutlineLengths, DistanceAlongAndAcrossAnAxis)
{
    struct Case {
        const char* name;
        bool across;
        int from, to;
        double distance;
    };
    // The axis runs along x, from corner 0 to corner 1.
    const Case cases[] = {
        {"same point", false, 2, 2, 0},
        {"along, bottom and right", false, 0, 2, 20},
        {"across, bottom and right", true, 0, 2, 10},
        {"along, round the ring", false, 1, 0, 20},
        {"across, round the ring", true, 1, 0, 20},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(outline().totalDistanceAlongAnAxis(c.across, corner(c.from), corner(c.to), corner(1), corner(0)),
                    c.distance, 1e-9)
            << c.name;
    }
}

TEST_F(OutlineLengths, LengthWithDartsClosedJumpsTheDartSpan)
{
    // A dart on the top side: close end (12,10), capuchin (10,8), other end (8,10).
    CDbPointVYN* close = insertAfter(corner(2), 12, 10);
    CDbPointVYN* capuchin = insertAfter(close, 10, 8);
    CDbPointVYN* other = insertAfter(capuchin, 8, 10);
    auto* dart = new DartContour();
    dart->pICSetVector(DartContour::kCloseEnd, close);
    dart->pICSetVector(DartContour::kCapuchinVector, capuchin);
    dart->pICSetVector(DartContour::kOtherEnd, other);
    outline().pICGabAddDartEnd(dart);
    outline().gabaritAddCurrentContourVector(corner(1));

    // 20 + 10 + 8, the dart closed, then 8 from the other end to (0,10).
    EXPECT_NEAR(outline().getSegmentLengthControlContour(corner(0), corner(3)), 46, 1e-9);
    // Ending inside the dart: the walk stops at its first point.
    EXPECT_NEAR(outline().getSegmentLengthControlContour(corner(0), capuchin), 38, 1e-9);
    // From the other end the dart is behind: the walk goes round to the start.
    EXPECT_NEAR(outline().getSegmentLengthControlContour(other, other), 0, 1e-9);
    EXPECT_NEAR(outline().getSegmentLengthControlContour(corner(3), corner(2)), 40, 1e-9);
    EXPECT_EQ(outline().gabaritCurrentContourVector(), corner(1)) << "the cursor is left where it was";
}

TEST_F(OutlineLengths, LengthWithDartsClosedLeavesFoldsOut)
{
    addFoldOnBottom();
    EXPECT_NEAR(outline().getSegmentLengthControlContour(corner(0), corner(2)), 27, 1e-9);
}

TEST_F(OutlineLengths, PlaceAtALengthOnAPointOrInsideASegment)
{
    struct Case {
        const char* name;
        double length;
        bool forward;
        GeoPoint2D place;
        bool onPoint;
        int before, after; // corners; -1: the start itself
    };
    const Case cases[] = {
        {"nothing", 0, true, {0, 0}, true, 0, 0},
        {"first side exactly", 20, true, {20, 0}, true, 0, 1},
        {"half the first side", 10, true, {10, 0}, false, 0, 1},
        {"past the corner", 25, true, {20, 5}, false, 1, 2},
        {"backward", 5, false, {0, 5}, false, 0, 3},
        {"round the ring", 65, true, {5, 0}, false, 0, 1},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<CDbPointVYN> out = scratch();
        CDbPointVYN* before = nullptr;
        CDbPointVYN* after = nullptr;
        bool onPoint = !c.onPoint;
        const GeoPoint2D moved =
            outline().vectorByContourLength(corner(0), c.length, c.forward, out.get(), &before, &after, &onPoint);
        EXPECT_NEAR(out->x(), c.place.x(), 1e-9) << c.name;
        EXPECT_NEAR(out->y(), c.place.y(), 1e-9) << c.name;
        EXPECT_EQ(onPoint, c.onPoint) << c.name;
        EXPECT_EQ(before, corner(c.before)) << c.name;
        EXPECT_EQ(after, corner(c.after)) << c.name;
        if (c.length < 60) {
            // Short of a whole turn the displacement leads from the start to the place.
            EXPECT_NEAR(moved.x(), c.place.x(), 1e-9) << c.name;
            EXPECT_NEAR(moved.y(), c.place.y(), 1e-9) << c.name;
        }
    }
}

TEST_F(OutlineLengths, PlaceAtALengthStepsOverAFold)
{
    addFoldOnBottom();
    const std::unique_ptr<CDbPointVYN> out = scratch();
    bool onPoint = true;
    // 5 to the fold, nothing across it, 2 more: (10,0). The displacement leaves the
    // fold's span out as if the fold were closed: 7.
    const GeoPoint2D moved =
        outline().vectorByContourLength(corner(0), 7, true, out.get(), nullptr, nullptr, &onPoint);
    EXPECT_FALSE(onPoint);
    EXPECT_NEAR(out->x(), 10, 1e-9);
    EXPECT_NEAR(moved.x(), 7, 1e-9);
}

TEST_F(OutlineLengths, PlaceAtALengthRefusesAContourThatCountsNothing)
{
    // Three points at one place: a whole turn counts nothing.
    auto still = std::make_unique<TestGabarit>();
    CDbPointVYN* start = still->addCorner(1, 1);
    still->addCorner(1, 1);
    still->addCorner(1, 1);
    const std::unique_ptr<CDbPointVYN> out = scratch();
    out->setXY(-1, -1);
    CDbPointVYN* before = nullptr;
    bool onPoint = false;
    EXPECT_THROW(still->vectorByContourLength(start, 5, true, out.get(), &before, nullptr, &onPoint),
                 AssertionError);
    EXPECT_EQ(out->x(), -1) << "nothing written";
    EXPECT_EQ(before, nullptr) << "nothing written";
    // A length of nothing asks for no walk.
    EXPECT_NO_THROW(still->vectorByContourLength(start, 0, true, out.get(), &before, nullptr, &onPoint));
    EXPECT_TRUE(onPoint);
    EXPECT_THROW(still->vectorByContourLength(nullptr, 5, true, out.get(), nullptr, nullptr, &onPoint),
                 AssertionError);
}

TEST_F(OutlineLengths, PointAtADistanceIsFoundOrInserted)
{
    struct Case {
        const char* name;
        bool fromA;
        double distance;
        short code;
        GeoPoint2D place;
        bool inserted;
    };
    // a is corner 0, b corner 1: from a the walk runs along next, from b along prev.
    const Case cases[] = {
        {"first side exactly", true, 20, 5, {20, 0}, false},
        {"half the first side", true, 10, 6, {10, 0}, true},
        {"from b, past a", false, 25, 6, {0, 5}, true},
        {"round the ring", true, 70, 6, {10, 0}, true},
        {"a corner from b", false, 20, 5, {0, 0}, false},
    };
    for (const Case& c : cases) {
        RectanglePiece rectangle;
        CDbPointVYN* a = rectangle.corners[0];
        CDbPointVYN* b = rectangle.corners[1];
        const short before = rectangle.outline->gabaritContourVectorQty();
        CDbPointVYN* point = nullptr;
        TestCurve unused;
        CurveObject* first = &unused; // cleared by the call
        CurveObject* second = &unused;
        short code = -1;
        EXPECT_TRUE(rectangle.outline->addPointPerimeter(rectangle.piece.get(), c.fromA ? a : b, a, b, c.distance,
                                                         nullptr, &point, &first, &second, &code))
            << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        ASSERT_NE(point, nullptr) << c.name;
        EXPECT_NEAR(point->x(), c.place.x(), 1e-9) << c.name;
        EXPECT_NEAR(point->y(), c.place.y(), 1e-9) << c.name;
        EXPECT_EQ(first, nullptr) << c.name;
        EXPECT_EQ(second, nullptr) << c.name;
        EXPECT_EQ(rectangle.outline->gabaritContourVectorQty(), before + (c.inserted ? 1 : 0)) << c.name;
        if (c.inserted) {
            EXPECT_EQ(point->type(), PointFeature::TypeIntermediate) << c.name;
            EXPECT_TRUE(point->getVectorSelection()) << c.name;
            EXPECT_TRUE(rectangle.outline->isVectorContour(point)) << c.name;
        }
        EXPECT_EQ(rectangle.outline->gabaritCurrentContourVector(), point) << c.name;
    }
}

TEST_F(OutlineLengths, PointAtADistanceInsideAFoldIsTheFoldsPoint)
{
    Fold* fold = addFoldOnBottom(); // side 1 from (5,0) to (8,0)
    CDbPointVYN* point = nullptr;
    short code = -1;
    const short before = outline().gabaritContourVectorQty();
    EXPECT_TRUE(outline().addPointPerimeter(fixture.piece.get(), corner(0), corner(0), corner(1), 6, nullptr, &point,
                                            nullptr, nullptr, &code));
    EXPECT_EQ(code, 14);
    EXPECT_EQ(point, fold->PLI_getVector(1, 2));
    EXPECT_EQ(outline().gabaritContourVectorQty(), before);
}

TEST_F(OutlineLengths, PointAtADistanceInsideACurveSplitsIt)
{
    // The ring s (0,0), p (5,5), e (10,0), q (5,-5), with a spline from s to e through p.
    auto ring = std::make_unique<TestGabarit>();
    CDbPointVYN* s = ring->addCorner(0, 0);
    CDbPointVYN* p = ring->addCorner(5, 5);
    CDbPointVYN* e = ring->addCorner(10, 0);
    ring->addCorner(5, -5);
    CurveObject* spline = nullptr;
    CurveObject::generateCurveBetween(nullptr, ring.get(), s, e, {p}, &spline);
    spline->calculateCurve();
    GradationData noSizes;
    CDbPointVYN* point = nullptr;
    CurveObject* first = nullptr;
    CurveObject* second = nullptr;
    short code = -1;
    EXPECT_TRUE(ring->addPointPerimeter(nullptr, s, s, e, 0.1, &noSizes, &point, &first, &second, &code));
    EXPECT_EQ(code, 7);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(point, second->endPoint(CDbGeoObjetVYN::begin));
    EXPECT_EQ(first->endPoint(CDbGeoObjetVYN::end), point);
    EXPECT_NEAR(point->distance(*s), 0.1, 1e-6);
    EXPECT_TRUE(ring->isVectorContour(point));
    EXPECT_EQ(ring->getNumberContourCurves(), 2);
}

TEST_F(OutlineLengths, PointAtADistanceRefusesBeforeAnyChange)
{
    RectanglePiece rectangle;
    CDbPointVYN* a = rectangle.corners[0];
    CDbPointVYN* b = rectangle.corners[1];
    std::unique_ptr<CDbPointVYN> offRing(CDbPointVYN::create());
    CDbPointVYN* point = nullptr;
    short code = -1;
    rectangle.outline->gabaritAddCurrentContourVector(rectangle.corners[2]);
    EXPECT_THROW(rectangle.outline->addPointPerimeter(rectangle.piece.get(), a, a, offRing.get(), 5, nullptr,
                                                      &point, nullptr, nullptr, &code),
                 AssertionError);
    EXPECT_THROW(rectangle.outline->addPointPerimeter(rectangle.piece.get(), nullptr, a, b, 5, nullptr, &point,
                                                      nullptr, nullptr, &code),
                 AssertionError);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(rectangle.outline->gabaritCurrentContourVector(), rectangle.corners[2]);
    EXPECT_EQ(rectangle.outline->gabaritContourVectorQty(), 4);

    // A ring of no length would be walked round for ever.
    auto still = std::make_unique<TestGabarit>();
    CDbPointVYN* start = still->addCorner(1, 1);
    CDbPointVYN* second = still->addCorner(1, 1);
    still->addCorner(1, 1);
    EXPECT_THROW(still->addPointPerimeter(nullptr, start, start, second, 5, nullptr, &point, nullptr, nullptr, &code),
                 AssertionError);
    EXPECT_EQ(still->gabaritContourVectorQty(), 3);
}

TEST_F(OutlineLengths, WalksRefuseAPointOffTheRing)
{
    std::unique_ptr<CDbPointVYN> offRing(CDbPointVYN::create());
    offRing->setXY(5, 5);
    CDbPointVYN* off = offRing.get();
    EXPECT_THROW(outline().getContourLength(corner(0), off, corner(1), true), AssertionError);
    EXPECT_THROW(outline().getContourLength(corner(0), corner(1), off, true), AssertionError);
    EXPECT_THROW(outline().contourLengthWithoutDeadZones(off, corner(1)), AssertionError);
    EXPECT_THROW(outline().getSegmentLengthControlContour(corner(0), off), AssertionError);
    EXPECT_THROW(outline().totalDistanceAlongAnAxis(false, corner(0), off, corner(1), corner(0)), AssertionError);
    const GeoPoint2D before = *corner(0);
    EXPECT_THROW(outline().moveVectorContourBetween(corner(0), off, corner(0), 1, 1, false), AssertionError);
    EXPECT_EQ(GeoPoint2D(*corner(0)), before) << "nothing moved";
    EXPECT_THROW(outline().getContourLength(nullptr, corner(1), corner(1), true), AssertionError);
    bool onPoint = false;
    EXPECT_THROW(outline().vectorByContourLength(off, 5, true, nullptr, nullptr, nullptr, &onPoint), AssertionError);
    EXPECT_THROW(outline().vectorByContourLength(nullptr, 5, true, nullptr, nullptr, nullptr, &onPoint),
                 AssertionError);
}

TEST_F(OutlineLengths, StretchMovesWholeOrInProportion)
{
    struct Case {
        const char* name;
        bool proportional;
        int ref;
        GeoPoint2D start, middle, end; // corners 0, 1 and 2 after the move
    };
    // The stretch runs from corner 0 over corner 1 (20 along) to corner 2 (30 along).
    const Case cases[] = {
        {"whole", false, 0, {3, 6}, {23, 6}, {23, 16}},
        // The start moves fully, corner 1 by the 10 of 30 still to go, the end not at all.
        {"fixed end", true, 0, {3, 6}, {21, 2}, {20, 10}},
        // The end moves fully, corner 1 by the 20 of 30 from the start.
        {"fixed start", true, 2, {0, 0}, {22, 4}, {23, 16}},
    };
    for (const Case& c : cases) {
        RectanglePiece rectangle;
        const std::array<CDbPointVYN*, 4>& corners = rectangle.corners;
        rectangle.outline->moveVectorContourBetween(corners[0], corners[2], corners[c.ref], 3, 6, c.proportional);
        EXPECT_EQ(GeoPoint2D(*corners[0]), c.start) << c.name;
        EXPECT_NEAR(corners[1]->x(), c.middle.x(), 1e-9) << c.name;
        EXPECT_NEAR(corners[1]->y(), c.middle.y(), 1e-9) << c.name;
        EXPECT_EQ(GeoPoint2D(*corners[2]), c.end) << c.name;
        EXPECT_EQ(GeoPoint2D(*corners[3]), GeoPoint2D(0, 10)) << c.name;
        EXPECT_EQ(rectangle.outline->gabaritCurrentContourVector(), corners[3]) << c.name;
    }
}

TEST_F(OutlineLengths, PointAtADistanceInACurveThatRefusesTheCutRaises)
{
    CurveObject* curve = fixture.addTopCurve(); // a test curve: it refuses every cut
    const short before = outline().gabaritContourVectorQty();
    CDbPointVYN* point = nullptr;
    short code = -1;
    EXPECT_THROW(outline().addPointPerimeter(fixture.piece.get(), corner(2), corner(2), corner(3), 0.1, nullptr,
                                             &point, nullptr, nullptr, &code),
                 AssertionError);
    EXPECT_EQ(outline().gabaritContourVectorQty(), before);
    EXPECT_EQ(outline().getFirstCurve(), curve);
    EXPECT_EQ(outline().getNumberContourCurves(), 1);
}
