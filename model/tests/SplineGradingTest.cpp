// Spline grading and control-point edits: the per-size refit keeps every size's controls
// on its curve, and the edits of the control-point list keep the spline, its lines and
// its points consistent (sizes, ends, ownership).
#include "model/CDbGroupObject.h"
#include "model/CurveManip.h"
#include "model/GabaritObject.h"
#include "model/LineObject.h"
#include "model/PointGeometry.h"
#include "model/SplineObject.h"
#include "model/tests/support/GradedFixture.h"
#include "model/tests/support/TestPiece.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <memory>

namespace VynSystem {
namespace TestSupport {
namespace {

constexpr double kTight = 1e-6;

void expectNear(const GeoPoint2D& expected, const GeoPoint2D& actual, double tolerance = kTight)
{
    EXPECT_NEAR(expected.x(), actual.x(), tolerance);
    EXPECT_NEAR(expected.y(), actual.y(), tolerance);
}

GeoPoint2D at(const CDbPointVYN* point)
{
    return GeoPoint2D(point->x(), point->y());
}

// Points of control lists, stored points and piece points come from the point factory,
// so that the spline and the piece can free them as they free their own.
CDbPointVYN* newPoint(const GeoPoint2D& position)
{
    CDbPointVYN* point = CDbPointVYN::create();
    point->setXY(position.x(), position.y());
    return point;
}

// A spline fitted through its ends and the given controls, sized and computed.
std::unique_ptr<SplineObject> makeSpline(CDbPointVYN* start, CDbPointVYN* end,
                                         std::initializer_list<GeoPoint2D> controls)
{
    auto spline = std::make_unique<SplineObject>();
    spline->setEndPoint(CDbGeoObjetVYN::begin, start);
    spline->setEndPoint(CDbGeoObjetVYN::end, end);
    for (const GeoPoint2D& control : controls)
        spline->controlPoints().append(newPoint(control));
    spline->allocateInternalPoints();
    spline->calculateCurve();
    return spline;
}

short storedCount(short controls)
{
    return static_cast<short>(20 * controls + 21);
}

// Distance from p to the polyline of the spline's stored points.
double distanceToPolyline(const CurveObject& curve, const GeoPoint2D& p)
{
    double best = std::numeric_limits<double>::max();
    for (short i = 1; i < curve.pointNumber(); ++i) {
        const GeoPoint2D a = at(curve.getCurvePointByIndex(i));
        const GeoPoint2D b = at(curve.getCurvePointByIndex(static_cast<short>(i + 1)));
        best = std::min(best, PointGeometry::vectorToSegmentDistance(&p, &a, &b));
    }
    return best;
}

// Graded offset of a point in the 1-based size k.
GeoPoint2D offsetOf(const CDbPointVYN* point, const GradationData& nest, short k)
{
    return point->getVectorGradedPos(&nest, k) - at(point);
}

class SplineGradingTest : public GradedFixture {
protected:
    // Offsets of the sizes 1..5 of `nest5` for these increments: (-3,0), (-2,0), 0, (3,0), (7,0).
    void gradeAlongX(CDbPointVYN& point)
    {
        setIncrements(point, {GeoPoint2D(-1, 0), GeoPoint2D(-2, 0), GeoPoint2D(0, 0), GeoPoint2D(3, 0),
                              GeoPoint2D(4, 0)});
    }

    CDbPointVYN* start = point(0, 0);
    CDbPointVYN* end = point(100, 0);
};

// --- Grading ------------------------------------------------------------------------------

TEST_F(SplineGradingTest, GradingWithoutAUsableNestChangesNothing)
{
    gradeAlongX(*end);
    auto spline = makeSpline(start, end, {GeoPoint2D(50, 20)});
    const GradationData oneSize = makeNest({3}, 1);
    for (const GradationData* nest : {static_cast<const GradationData*>(nullptr), &oneSize}) {
        spline->calculGradationCurve(nest);
        for (short i = 1; i <= spline->pointNumber(); ++i)
            EXPECT_FALSE(spline->getCurvePointByIndex(i)->isIrregular()) << i;
    }
}

TEST_F(SplineGradingTest, PerSizeRefitKeepsEverySizesControlsOnItsCurve)
{
    // The end grows along x, the manual control c0 along y, the automatic c1 and c2 follow.
    gradeAlongX(*end);
    auto spline = makeSpline(start, end, {GeoPoint2D(25, 20), GeoPoint2D(50, 25), GeoPoint2D(75, 20)});
    CDbPointVYN* c0 = spline->controlPoints()[0];
    c0->setCtrlAutoGrade(false);
    setOffsets(*c0, nest5, {GeoPoint2D(0, -2), GeoPoint2D(0, -1), GeoPoint2D(0, 0), GeoPoint2D(0, 1),
                            GeoPoint2D(0, 2)});
    // The curve parameters of c1 and c2 between c0 and the end, before any change.
    double ratios[3] = {0, 0, 0};
    const double l0 = spline->getLengthByPosition(start, c0);
    const double lEnd = spline->getLengthByPosition(start, end);
    for (int j = 1; j <= 2; ++j) {
        ASSERT_TRUE(spline->controlPoints()[j]->isCtrlAutoGrade());
        ratios[j] = (spline->getLengthByPosition(start, spline->controlPoints()[j]) - l0) / (lEnd - l0);
    }

    spline->calculGradationCurve(&nest5);

    ASSERT_EQ(storedCount(3), spline->pointNumber());
    const double yOffsets[] = {-2, -1, 0, 1, 2};
    for (short k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        // The stored points 21, 41 and 61 lie on c0, c1 and c2 in every size.
        expectNear(GeoPoint2D(25, 20 + yOffsets[k - 1]), spline->getCurvePointByIndex(21)->getVectorGradedPos(&nest5, k));
        for (int j = 1; j <= 2; ++j) {
            const CDbPointVYN* control = spline->controlPoints()[j];
            const short onControl = static_cast<short>(20 * (j + 1) + 1);
            expectNear(control->getVectorGradedPos(&nest5, k),
                       spline->getCurvePointByIndex(onControl)->getVectorGradedPos(&nest5, k));
            // gP + (gN - gP) r with gP = (0, y) of c0 and gN = (x, 0) of the end.
            const GeoPoint2D gP(0, yOffsets[k - 1]);
            const GeoPoint2D gN = offsetOf(end, nest5, k);
            expectNear(gP + (gN - gP) * ratios[j], offsetOf(control, nest5, k));
        }
    }
    // The ends go back to their regular grading.
    EXPECT_FALSE(start->isIrregular());
    EXPECT_FALSE(end->isIrregular());
}

TEST_F(SplineGradingTest, GradingRefusesAnIntermediatePointGradedForAnotherNest)
{
    gradeAlongX(*end);
    auto spline = makeSpline(start, end, {GeoPoint2D(50, 20)});
    static_cast<TestPoint*>(spline->getCurvePointByIndex(2))->adoptIrregularGradation(newIrregularGradation(3));
    EXPECT_THROW(spline->calculGradationCurve(&nest5), AssertionError);
    // Refused before anything was graded.
    EXPECT_FALSE(end->isIrregular());
    EXPECT_FALSE(spline->getCurvePointByIndex(3)->isIrregular());
}

TEST_F(SplineGradingTest, ControlsGradedBetweenEndsBecomeManual)
{
    // Both ends grow alike: any point between them grows the same way.
    gradeAlongX(*start);
    gradeAlongX(*end);
    auto spline = makeSpline(start, end, {GeoPoint2D(30, 20), GeoPoint2D(70, -10)});
    spline->procedureGradeVectorControlCurve(0, &nest5);
    for (const CDbPointVYN* control : spline->controlPoints()) {
        EXPECT_FALSE(control->isCtrlAutoGrade());
        for (short k = 1; k <= 5; ++k)
            expectNear(offsetOf(end, nest5, k), offsetOf(control, nest5, k));
    }
}

TEST_F(SplineGradingTest, RightAngleGradingIsRefusedForSplines)
{
    auto spline = makeSpline(start, end, {GeoPoint2D(50, 20)});
    EXPECT_THROW(spline->graderVectorControlToBeRightCurve(&nest5), AssertionError);
}

// --- Inserting, removing and snapping controls ----------------------------------------------

TEST_F(SplineGradingTest, InsertedControlTakesItsPlaceAlongTheCurve)
{
    struct Case {
        short storedIndex; // a point of the curve where the control goes
        int expectedIndex;
    };
    // Controls lie on stored points 21 and 41 of 61.
    const Case cases[] = {{8, 0}, {31, 1}, {52, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedIndex);
        auto spline = makeSpline(start, end, {GeoPoint2D(30, 20), GeoPoint2D(70, 20)});
        const GeoPoint2D position = at(spline->getCurvePointByIndex(c.storedIndex));
        const CDbID oldId = spline->Num_ID();
        ASSERT_TRUE(spline->insertControlPoint(nullptr, nullptr, position, 0.01));
        ASSERT_EQ(3, spline->controlPoints().size());
        expectNear(position, at(spline->controlPoints()[c.expectedIndex]), 1e-4);
        EXPECT_EQ(storedCount(3), spline->pointNumber());
        EXPECT_NE(oldId, spline->Num_ID());
    }
}

TEST_F(SplineGradingTest, InsertionIsRefusedAtAnEndAtAControlOrAwayFromTheCurve)
{
    auto spline = makeSpline(start, end, {GeoPoint2D(30, 20), GeoPoint2D(70, 20)});
    const CDbID id = spline->Num_ID();
    for (const GeoPoint2D& position : {GeoPoint2D(0.005, 0), GeoPoint2D(70.005, 20), GeoPoint2D(50, 60)}) {
        SCOPED_TRACE(position.x());
        EXPECT_FALSE(spline->insertControlPoint(nullptr, nullptr, position, 0.01));
        EXPECT_EQ(2, spline->controlPoints().size());
        EXPECT_EQ(storedCount(2), spline->pointNumber());
        EXPECT_EQ(id, spline->Num_ID());
    }
}

TEST_F(SplineGradingTest, RemovingSelectedControlsKeepsTheOthers)
{
    auto spline = makeSpline(start, end, {GeoPoint2D(30, 20), GeoPoint2D(50, 25), GeoPoint2D(70, 20)});
    spline->controlPoints()[0]->setSelected(true);
    spline->controlPoints()[2]->setSelected(true);
    const CDbID id = spline->Num_ID();
    // The sanitizer build reports the two removed controls if they are not freed.
    spline->removeControlPoint(nullptr, nullptr, nullptr);
    ASSERT_EQ(1, spline->controlPoints().size());
    expectNear(GeoPoint2D(50, 25), at(spline->controlPoints()[0]));
    EXPECT_EQ(storedCount(1), spline->pointNumber());
    EXPECT_NE(id, spline->Num_ID());
}

TEST_F(SplineGradingTest, RemovingEveryControlOfALineCurveLeavesTheLineStraight)
{
    TestPiece piece;
    CDbPointVYN* s = newPoint(GeoPoint2D(0, 0));
    CDbPointVYN* e = newPoint(GeoPoint2D(100, 0));
    piece.groupAddVector(s);
    piece.groupAddVector(e);
    auto* line = new LineObject();
    line->setV1AndV2(s, e);
    auto spline = makeSpline(s, e, {GeoPoint2D(30, 20), GeoPoint2D(70, 20)});
    for (CDbPointVYN* control : spline->controlPoints())
        control->setSelected(true);
    SplineObject* curve = spline.release();
    line->setCurveLine(curve);
    ASSERT_TRUE(piece.addLine(line));

    curve->removeControlPoint(&piece, nullptr, line);
    EXPECT_EQ(nullptr, line->getCurveLine());
    EXPECT_EQ(s, line->getV1());
    EXPECT_EQ(e, line->getV2());
}

TEST_F(SplineGradingTest, ControlsOnTheCurveStayAndControlsOffItAreSnappedBack)
{
    auto spline = makeSpline(start, end, {GeoPoint2D(30, 20), GeoPoint2D(70, 20)});
    CDbPointVYN* c0 = spline->controlPoints()[0];
    CDbPointVYN* c1 = spline->controlPoints()[1];
    // c1 is moved off the curve without a refit: the curve stays where it was.
    c1->setXY(70, 20.5);
    spline->recalculatesControl();
    expectNear(GeoPoint2D(30, 20), at(c0), 1e-4);
    EXPECT_LT(distanceToPolyline(*spline, at(c1)), 1e-6);
    EXPECT_LT(at(c1).distance(GeoPoint2D(70, 20.5)), 0.5 + 1e-6);
}

// --- Turning a control into a point of the piece --------------------------------------------

TEST_F(SplineGradingTest, ControlOfALineCurveBecomesACornerThatSplitsTheLine)
{
    struct Case {
        int control;
        short controlsLeft;       // on the line's spline
        bool splineBeforeCorner;  // the line's spline runs start..corner (else corner..end)
        short restControls;       // on the second line's spline, 0 for a straight line
    };
    const Case cases[] = {{0, 2, false, 0}, {1, 1, true, 1}, {2, 2, true, 0}};
    const GeoPoint2D controls[] = {GeoPoint2D(25, 15), GeoPoint2D(50, 20), GeoPoint2D(75, 15)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        TestPiece piece;
        CDbPointVYN* s = newPoint(GeoPoint2D(0, 0));
        CDbPointVYN* e = newPoint(GeoPoint2D(100, 0));
        piece.groupAddVector(s);
        piece.groupAddVector(e);
        auto* line = new LineObject();
        line->setV1AndV2(s, e);
        auto spline = makeSpline(s, e, {controls[0], controls[1], controls[2]});
        SplineObject* curve = spline.release();
        line->setCurveLine(curve);
        ASSERT_TRUE(piece.addLine(line));

        CDbPointVYN* chosen = curve->controlPoints()[c.control];
        curve->contronToPointOfPlan(&piece, nullptr, line, &chosen, PointFeature::TypeCorner);

        CDbPointVYN* corner = chosen;
        expectNear(controls[c.control], at(corner));
        EXPECT_EQ(PointFeature::TypeCorner, corner->type());
        EXPECT_TRUE(piece.isGroupVector(corner));

        ASSERT_EQ(curve, line->getCurveLine());
        EXPECT_EQ(c.controlsLeft, curve->controlPoints().size());
        EXPECT_EQ(storedCount(c.controlsLeft), curve->pointNumber());
        CDbPointVYN* const splineStart = c.splineBeforeCorner ? s : corner;
        CDbPointVYN* const splineEnd = c.splineBeforeCorner ? corner : e;
        EXPECT_EQ(splineStart, curve->endPoint(CDbGeoObjetVYN::begin));
        EXPECT_EQ(splineEnd, curve->endPoint(CDbGeoObjetVYN::end));
        EXPECT_EQ(splineStart, line->getV1());
        EXPECT_EQ(splineEnd, line->getV2());

        const QListEx<LineObject*> lines = piece.getLinesList();
        ASSERT_EQ(2, lines.size());
        const LineObject* other = lines[0] == line ? lines[1] : lines[0];
        EXPECT_EQ(c.splineBeforeCorner ? corner : s, other->getV1());
        EXPECT_EQ(c.splineBeforeCorner ? e : corner, other->getV2());
        if (c.restControls == 0) {
            EXPECT_EQ(nullptr, other->getCurveLine());
        } else {
            ASSERT_NE(nullptr, other->getCurveLine());
            EXPECT_EQ(c.restControls, other->getCurveLine()->controlPoints().size());
            expectNear(controls[2], at(other->getCurveLine()->controlPoints()[0]));
            EXPECT_EQ(corner, other->getCurveLine()->endPoint(CDbGeoObjetVYN::begin));
            EXPECT_EQ(e, other->getCurveLine()->endPoint(CDbGeoObjetVYN::end));
        }
    }
}

// --- Edits on an outline ------------------------------------------------------------------

// A square outline A(0,0) B(100,0) C(100,100) D(0,100) whose side B-C is a spline
// bulging out through (120,30), (120,70), (120,50) in ring order; the piece owns it all.
class SplineOnOutline : public SplineGradingTest {
protected:
    SplineOnOutline()
    {
        piece.addAGabarit(outline);
        for (const GeoPoint2D& corner : {GeoPoint2D(0, 0), GeoPoint2D(100, 0), GeoPoint2D(100, 100),
                                         GeoPoint2D(0, 100)})
            outline->gabaritAddContourVector(newPoint(corner));
        b = outline->gabaritGetContourVector(2);
        c = outline->gabaritGetContourVector(3);
        spline = makeSpline(b, c, {GeoPoint2D(120, 30), GeoPoint2D(120, 50), GeoPoint2D(120, 70)}).release();
        outline->addCurve(spline);
        CurveManip::insertPointsInterior(spline, outline);
    }

    // The ring runs from `from` through the curve's intermediate points to `to`.
    static void expectRingThrough(const CurveObject& curve, CDbPointVYN* from, CDbPointVYN* to)
    {
        const CDbPointVYN* previous = from;
        for (short i = 2; i < curve.pointNumber(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(curve.getCurvePointByIndex(i), previous->next());
            ASSERT_EQ(previous, previous->next()->previous());
            previous = previous->next();
        }
        EXPECT_EQ(to, previous->next());
        EXPECT_EQ(previous, to->previous());
    }

    TestPiece piece;
    GabaritObject* outline = new TestGabarit();
    CDbPointVYN* b = nullptr;
    CDbPointVYN* c = nullptr;
    SplineObject* spline = nullptr;
};

TEST_F(SplineOnOutline, InsertedControlRelinksTheRing)
{
    const GeoPoint2D position = at(spline->getCurvePointByIndex(30));
    ASSERT_TRUE(spline->insertControlPoint(&piece, outline, position, 0.01));
    ASSERT_EQ(storedCount(4), spline->pointNumber());
    expectRingThrough(*spline, b, c);
}

TEST_F(SplineOnOutline, RemovedControlsRelinkTheRing)
{
    spline->controlPoints()[1]->setSelected(true);
    spline->removeControlPoint(&piece, outline, nullptr);
    ASSERT_EQ(storedCount(2), spline->pointNumber());
    expectRingThrough(*spline, b, c);
}

TEST_F(SplineOnOutline, MiddleControlBecomesACornerBetweenTwoSplines)
{
    CDbPointVYN* chosen = spline->controlPoints()[1];
    const short curvesBefore = outline->getNumberContourCurves();
    spline->contronToPointOfPlan(&piece, outline, nullptr, &chosen, PointFeature::TypeCorner);

    CDbPointVYN* corner = chosen;
    expectNear(GeoPoint2D(120, 50), at(corner));
    EXPECT_TRUE(outline->isVectorContour(corner));
    ASSERT_EQ(curvesBefore + 1, outline->getNumberContourCurves());
    const CurveObject* rest = CurveObject::getCurveWithEnd(outline, corner->Num_ID(), c->Num_ID());
    ASSERT_NE(nullptr, rest);
    EXPECT_EQ(corner, spline->endPoint(CDbGeoObjetVYN::end));
    expectNear(GeoPoint2D(120, 30), at(spline->controlPoints()[0]));
    expectNear(GeoPoint2D(120, 70), at(rest->controlPoints()[0]));
    expectRingThrough(*spline, b, corner);
    expectRingThrough(*rest, corner, c);
}

// --- Cutting --------------------------------------------------------------------------------

TEST_F(SplineGradingTest, CutIsRefusedAtAnEndOrAwayFromTheCurve)
{
    auto spline = makeSpline(start, end, {GeoPoint2D(30, 20), GeoPoint2D(70, 20)});
    const GeoPoint2D a = at(spline->getCurvePointByIndex(30));
    const GeoPoint2D b = at(spline->getCurvePointByIndex(31));
    // 0.3 off the segment 30-31 along its normal.
    const GeoPoint2D direction = (b - a) / a.distance(b);
    const GeoPoint2D off = a.midpoint(b) + GeoPoint2D(-direction.y(), direction.x()) * 0.3;
    for (const GeoPoint2D& position : {GeoPoint2D(100.00003, 0), off}) {
        SCOPED_TRACE(position.x());
        TestPoint cutAt;
        cutAt.setXY(position.x(), position.y());
        CurveObject* first = spline.get();
        CurveObject* second = spline.get();
        EXPECT_FALSE(spline->splitCurveGraded(&cutAt, &nest5, false, nullptr, &first, &second, nullptr));
        EXPECT_EQ(nullptr, first);
        EXPECT_EQ(nullptr, second);
    }
}

TEST_F(SplineGradingTest, CutMakesTwoGradedHalvesThatFollowTheCurve)
{
    gradeAlongX(*end);
    auto spline = makeSpline(start, end, {GeoPoint2D(30, 20), GeoPoint2D(70, 20)});
    spline->calculGradationCurve(&nest5);
    const CDbPointVYN* a = spline->getCurvePointByIndex(30);
    const CDbPointVYN* b = spline->getCurvePointByIndex(31);
    TestPoint cutAt;
    cutAt.setXY(a->midpoint(*b).x(), a->midpoint(*b).y());

    CurveObject* firstRaw = nullptr;
    CurveObject* secondRaw = nullptr;
    bool recomputed = false;
    ASSERT_TRUE(spline->splitCurveGraded(&cutAt, &nest5, false, nullptr, &firstRaw, &secondRaw, &recomputed));
    std::unique_ptr<CurveObject> first(firstRaw);
    std::unique_ptr<CurveObject> second(secondRaw);
    CDbPointVYN* cut = first->endPoint(CDbGeoObjetVYN::end);
    EXPECT_TRUE(recomputed);

    EXPECT_EQ(start, first->endPoint(CDbGeoObjetVYN::begin));
    EXPECT_EQ(cut, second->endPoint(CDbGeoObjetVYN::begin));
    EXPECT_EQ(end, second->endPoint(CDbGeoObjetVYN::end));
    expectNear(at(&cutAt), at(cut));
    EXPECT_EQ(PointFeature::TypeIntermediate, cut->type());
    // Graded halfway between the ends of its segment, in every size.
    for (short k = 1; k <= 5; ++k)
        expectNear(a->getVectorGradedPos(&nest5, k).midpoint(b->getVectorGradedPos(&nest5, k)),
                   cut->getVectorGradedPos(&nest5, k));
    // Both halves keep the shape of the spline.
    for (const CurveObject* half : {first.get(), second.get()}) {
        EXPECT_FALSE(half->controlPoints().isEmpty());
        for (short i = 1; i <= half->pointNumber(); ++i)
            EXPECT_LT(distanceToPolyline(*spline, at(half->getCurvePointByIndex(i))), 0.05) << i;
    }
    first.reset();
    second.reset();
    CDbPointVYN::destroyVectorObject(&cut);
}

TEST_F(SplineGradingTest, CutAlongALinePlacesTheCutWhereTheLineCrossesTheCurve)
{
    auto spline = makeSpline(start, end, {GeoPoint2D(30, 20), GeoPoint2D(70, 20)});
    const GeoPoint2D crossing = at(spline->getCurvePointByIndex(30)).midpoint(at(spline->getCurvePointByIndex(31)));
    // A vertical line through the crossing; the picked point lies 0.1 above the curve on it.
    TestPoint picked;
    picked.setXY(crossing.x(), crossing.y() + 0.1);
    const GeoPoint2D through(crossing.x(), crossing.y() + 1.0);

    CurveObject* first = nullptr;
    CurveObject* second = nullptr;
    EXPECT_THROW(spline->splitCurveGraded(&picked, nullptr, true, nullptr, &first, &second, nullptr),
                 AssertionError);
    ASSERT_TRUE(spline->splitCurveGraded(&picked, nullptr, true, &through, &first, &second, nullptr));
    std::unique_ptr<CurveObject> firstHalf(first);
    std::unique_ptr<CurveObject> secondHalf(second);
    CDbPointVYN* cut = first->endPoint(CDbGeoObjetVYN::end);
    expectNear(crossing, at(cut), 1e-6);
    firstHalf.reset();
    secondHalf.reset();
    CDbPointVYN::destroyVectorObject(&cut);
}

TEST_F(SplineGradingTest, CutInTheFirstSegmentGivesTheFirstHalfOneControlHalfwayToTheCut)
{
    auto spline = makeSpline(start, end, {GeoPoint2D(30, 20), GeoPoint2D(70, 20)});
    TestPoint cut;
    const GeoPoint2D cutPosition = at(start).midpoint(at(spline->getCurvePointByIndex(2)));
    cut.setXY(cutPosition.x(), cutPosition.y());
    SplineObject first;
    first.setEndPoint(CDbGeoObjetVYN::begin, start);
    first.setEndPoint(CDbGeoObjetVYN::end, &cut);
    SplineObject second;
    second.setEndPoint(CDbGeoObjetVYN::begin, &cut);
    second.setEndPoint(CDbGeoObjetVYN::end, end);

    spline->splitsCurvePositionControl(&cut, 1, &first, &second);
    ASSERT_EQ(1, first.controlPoints().size());
    expectNear(cutPosition / 2.0, at(first.controlPoints()[0]));
    EXPECT_EQ(storedCount(1), first.pointNumber());
    EXPECT_FALSE(second.controlPoints().isEmpty());
}

// --- Joining, reversing, copying ------------------------------------------------------------

TEST_F(SplineGradingTest, JoinCollectsBothControlListsFromThisFarEnd)
{
    CDbPointVYN* junction = point(50, 0);
    CDbPointVYN* far = point(100, 0);
    for (const bool thisStartsAtJunction : {false, true}) {
        SCOPED_TRACE(thisStartsAtJunction);
        // This spline (0,0)-(50,0) through (10,5), (40,5); the other (50,0)-(100,0)
        // through (60,5), (90,5). Expected from (0,0) to (100,0), junction left out.
        auto self = thisStartsAtJunction ? makeSpline(junction, start, {GeoPoint2D(40, 5), GeoPoint2D(10, 5)})
                                         : makeSpline(start, junction, {GeoPoint2D(10, 5), GeoPoint2D(40, 5)});
        auto other = thisStartsAtJunction ? makeSpline(far, junction, {GeoPoint2D(90, 5), GeoPoint2D(60, 5)})
                                          : makeSpline(junction, far, {GeoPoint2D(60, 5), GeoPoint2D(90, 5)});
        bool done = false;
        QVector<CDbPointVYN*> controls;
        CDbPointVYN* thisEnd = nullptr;
        CDbPointVYN* otherEnd = nullptr;
        self->combineCurves(&nest5, other.get(), junction, &done, controls, &thisEnd, &otherEnd);
        EXPECT_TRUE(done);
        EXPECT_EQ(start, thisEnd);
        EXPECT_EQ(far, otherEnd);
        const GeoPoint2D expected[] = {GeoPoint2D(10, 5), GeoPoint2D(40, 5), GeoPoint2D(60, 5), GeoPoint2D(90, 5)};
        ASSERT_EQ(4, controls.size());
        for (int i = 0; i < 4; ++i)
            expectNear(expected[i], at(controls[i]));
        // Copies that keep the ids of the originals.
        EXPECT_FALSE(self->controlPoints().contains(controls[0]));
        EXPECT_EQ(self->controlPoints()[thisStartsAtJunction ? 1 : 0]->Num_ID(), controls[0]->Num_ID());
        for (CDbPointVYN*& control : controls)
            CDbPointVYN::destroyVectorObject(&control);
    }
}

TEST_F(SplineGradingTest, JoinRefusesMissingArguments)
{
    auto self = makeSpline(start, end, {GeoPoint2D(50, 5)});
    auto other = makeSpline(end, point(150, 0), {GeoPoint2D(120, 5)});
    bool done = false;
    QVector<CDbPointVYN*> controls;
    CDbPointVYN* thisEnd = nullptr;
    CDbPointVYN* otherEnd = nullptr;
    EXPECT_THROW(self->combineCurves(nullptr, other.get(), end, &done, controls, &thisEnd, &otherEnd),
                 AssertionError);
    EXPECT_THROW(self->combineCurves(&nest5, nullptr, end, &done, controls, &thisEnd, &otherEnd), AssertionError);
    EXPECT_THROW(self->combineCurves(&nest5, other.get(), end, &done, controls, nullptr, &otherEnd),
                 AssertionError);
    EXPECT_TRUE(controls.isEmpty());
}

TEST_F(SplineGradingTest, ReverseTurnsControlsAndStoredPointsAround)
{
    auto spline = makeSpline(start, end, {GeoPoint2D(30, 20), GeoPoint2D(70, 10)});
    const CDbPointVYN* second = spline->getCurvePointByIndex(2);
    spline->reverse();
    EXPECT_EQ(end, spline->endPoint(CDbGeoObjetVYN::begin));
    EXPECT_EQ(start, spline->endPoint(CDbGeoObjetVYN::end));
    EXPECT_EQ(second, spline->getCurvePointByIndex(static_cast<short>(spline->pointNumber() - 1)));
    expectNear(GeoPoint2D(70, 10), at(spline->controlPoints()[0]));
    expectNear(GeoPoint2D(30, 20), at(spline->controlPoints()[1]));
}

TEST_F(SplineGradingTest, CopiedLineTakesOverTheControlsOfItsSource)
{
    TestPiece piece;
    CDbPointVYN* s = newPoint(GeoPoint2D(0, 0));
    CDbPointVYN* e = newPoint(GeoPoint2D(100, 0));
    piece.groupAddVector(s);
    piece.groupAddVector(e);
    auto* line = new LineObject();
    line->setV1AndV2(s, e);
    line->setCurveLine(makeSpline(s, e, {GeoPoint2D(30, 20), GeoPoint2D(70, 20)}).release());
    ASSERT_TRUE(piece.addLine(line));
    CDbPointVYN* s2 = newPoint(GeoPoint2D(0, 0));
    CDbPointVYN* e2 = newPoint(GeoPoint2D(100, 0));
    piece.groupAddVector(s2);
    piece.groupAddVector(e2);

    // The copying constructor runs initializesAccordingLinkSource on the copied spline.
    auto* copy = new LineObject(line, s2, e2, kNewId);
    ASSERT_TRUE(piece.addLine(copy));
    const CurveObject* copied = copy->getCurveLine();
    ASSERT_NE(nullptr, copied);
    ASSERT_EQ(2, copied->controlPoints().size());
    for (int i = 0; i < 2; ++i) {
        const CDbPointVYN* original = line->getCurveLine()->controlPoints()[i];
        expectNear(at(original), at(copied->controlPoints()[i]));
        EXPECT_NE(original, copied->controlPoints()[i]);
        EXPECT_NE(original->Num_ID(), copied->controlPoints()[i]->Num_ID());
    }
    EXPECT_EQ(s2, copied->endPoint(CDbGeoObjetVYN::begin));
    EXPECT_EQ(e2, copied->endPoint(CDbGeoObjetVYN::end));
    // Refitted: stored point 21 lies on the first control.
    expectNear(GeoPoint2D(30, 20), at(copied->getCurvePointByIndex(21)), 1e-6);
}

} // namespace
} // namespace TestSupport
} // namespace VynSystem
