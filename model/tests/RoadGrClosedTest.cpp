// Tests of the closed cut path: the left-turn search over a piece's internal lines,
// the simplicity test of its polygon, and turning the path into the piece's outline.
#include "model/RoadGrClosed.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/GabaritObject.h"
#include "model/LineObject.h"
#include "model/PointGeometry.h"
#include "model/SplineObject.h"
#include "model/tests/support/TestCurve.h"
#include "model/tests/support/TestPiece.h"
#include "model/tests/support/TestPoint.h"

#include <gtest/gtest.h>

#include <memory>

using namespace VynSystem;
using VynSystem::TestSupport::ScopedTestCurveFactories;
using VynSystem::TestSupport::ScopedTestPointFactories;
using VynSystem::TestSupport::TestGabarit;
using VynSystem::TestSupport::TestPiece;

namespace {

class RoadGrClosedTest : public ::testing::Test {
protected:
    // An internal point of the piece.
    CDbPointVYN* point(double x, double y)
    {
        CDbPointVYN* p = CDbPointVYN::create();
        *p = GeoPoint2D(x, y);
        p->setType(PointFeature::TypeCorner);
        piece->groupAddVector(p);
        return p;
    }
    // An internal line of the piece.
    LineObject* line(CDbPointVYN* a, CDbPointVYN* b)
    {
        LineObject* l = LineObject::newLine();
        l->setV1AndV2(a, b);
        piece->addLineEnd(l);
        return l;
    }
    // The positions of the path, as pairs, for readable failures.
    static QList<QPair<double, double>> positionsOf(const RoadGrClosed& path)
    {
        QList<QPair<double, double>> result;
        for (const GeoPoint2D& p : RoadGrClosed::createListFromThePath(path))
            result.append({p.x(), p.y()});
        return result;
    }

    ScopedTestPointFactories pointFactories;
    ScopedTestCurveFactories curveFactories;
    std::unique_ptr<TestPiece> piece = std::make_unique<TestPiece>();
};

// The square (0,0) (10,0) (10,10) (0,10) as internal points and lines.
struct Square {
    CDbPointVYN* bottomLeft;
    CDbPointVYN* bottomRight;
    CDbPointVYN* topRight;
    CDbPointVYN* topLeft;
    LineObject* bottom;
    LineObject* right;
    LineObject* top;
    LineObject* left;
};

class RoadGrClosedSquareTest : public RoadGrClosedTest {
protected:
    Square square()
    {
        Square s{};
        s.bottomLeft = point(0, 0);
        s.bottomRight = point(10, 0);
        s.topRight = point(10, 10);
        s.topLeft = point(0, 10);
        s.bottom = line(s.bottomLeft, s.bottomRight);
        s.right = line(s.bottomRight, s.topRight);
        s.top = line(s.topRight, s.topLeft);
        s.left = line(s.topLeft, s.bottomLeft);
        return s;
    }
};

TEST_F(RoadGrClosedSquareTest, SquareGivesItsFourLinesFromATopPoint)
{
    const Square s = square();
    RoadGrClosed path;
    ASSERT_TRUE(path.findClosePathMaximal(piece.get()));

    ASSERT_EQ(path.getLines().size(), 4);
    for (LineObject* side : {s.bottom, s.right, s.top, s.left})
        EXPECT_TRUE(path.getLines().contains(side));
    EXPECT_TRUE(path.getStart() == s.topLeft || path.getStart() == s.topRight);

    // From a top point, coming up from below, the straight way back down is tried
    // before the right turn: the walk goes round counter-clockwise.
    //   from (0,10): down to (0,0), east, north, west back;  from (10,10): west first.
    const auto positions = positionsOf(path);
    const QList<QPair<double, double>> fromTopLeft{{0, 10}, {0, 0}, {10, 0}, {10, 10}};
    const QList<QPair<double, double>> fromTopRight{{10, 10}, {0, 10}, {0, 0}, {10, 0}};
    EXPECT_EQ(positions, path.getStart() == s.topLeft ? fromTopLeft : fromTopRight);
}

TEST_F(RoadGrClosedSquareTest, DiagonalMakesTheSharpestLeftTurnGiveATriangle)
{
    const Square s = square();
    LineObject* diagonal = line(s.topLeft, s.bottomRight);
    RoadGrClosed path;
    ASSERT_TRUE(path.findClosePathMaximal(piece.get()));

    // From (0,10): down (key pi, before the diagonal's right turn of 135 degrees),
    // east at (0,0), then at (10,0) the diagonal (left 135) beats north (left 90).
    // From (10,10): west, then the diagonal (left 135) beats south (left 90), then north.
    ASSERT_EQ(path.getLines().size(), 3);
    EXPECT_TRUE(path.getLines().contains(diagonal));
    if (path.getStart() == s.topLeft)
        EXPECT_EQ(positionsOf(path), (QList<QPair<double, double>>{{0, 10}, {0, 0}, {10, 0}}));
    else
        EXPECT_EQ(positionsOf(path), (QList<QPair<double, double>>{{10, 10}, {0, 10}, {10, 0}}));
}

TEST_F(RoadGrClosedSquareTest, SpurAboveTheSquareIsLeftOut)
{
    const Square s = square();
    // The spur's loose end is the highest point: unpruned, the search would start there.
    CDbPointVYN* spurEnd = point(5, 20);
    LineObject* spur = line(s.topLeft, spurEnd);
    RoadGrClosed path;
    ASSERT_TRUE(path.findClosePathMaximal(piece.get()));

    EXPECT_EQ(path.getLines().size(), 4);
    EXPECT_FALSE(path.getLines().contains(spur));
    EXPECT_NE(path.getStart(), spurEnd);
    // The spur belongs to the piece still: pruning only concerns the search.
    EXPECT_TRUE(piece->getLinesList().contains(spur));
}

TEST_F(RoadGrClosedSquareTest, LinesLeavingTheInternalPointsAreDestroyedBeforeTheSearch)
{
    square();
    CDbPointVYN* stranger = CDbPointVYN::create();
    *stranger = GeoPoint2D(5, 5);
    LineObject* dangling = line(piece->groupVectorsList().first(), stranger);
    ASSERT_TRUE(piece->getLinesList().contains(dangling));

    RoadGrClosed path;
    EXPECT_TRUE(path.findClosePathMaximal(piece.get()));
    EXPECT_EQ(piece->getLinesList().size(), 4);
    delete stranger;
}

TEST_F(RoadGrClosedTest, TwoLinesBetweenTheSamePointsMakeNoPath)
{
    CDbPointVYN* a = point(0, 10);
    CDbPointVYN* b = point(0, 0);
    line(a, b);
    line(a, b);
    RoadGrClosed path;
    EXPECT_FALSE(path.findClosePathMaximal(piece.get()));
    EXPECT_TRUE(path.getLines().isEmpty());
}

TEST_F(RoadGrClosedTest, CrossingLinesAreNeverTakenIntoThePath)
{
    // A bow tie: its only cycle A-B-C-D has crossing diagonals A-B and C-D.
    CDbPointVYN* a = point(0, 10);
    CDbPointVYN* b = point(10, 0);
    CDbPointVYN* c = point(0, 0);
    CDbPointVYN* d = point(10, 10);
    line(a, b);
    line(b, c);
    line(c, d);
    line(d, a);
    RoadGrClosed path;
    EXPECT_FALSE(path.findClosePathMaximal(piece.get()));
    EXPECT_TRUE(path.getLines().isEmpty());
}

TEST_F(RoadGrClosedTest, RejectedClosingLineLeavesThePathBeforeTheNextCandidate)
{
    // Path starts with first A(0,10)->B(0,0). At B the second A-B line (turning back,
    // key pi) is tried before B-C (a right turn to the west, key 3pi/2): it closes a
    // two-point polygon, is rejected, and must not stay on the path.
    CDbPointVYN* a = point(0, 10);
    CDbPointVYN* b = point(0, 0);
    CDbPointVYN* c = point(-10, 0);
    LineObject* first = line(a, b);
    LineObject* second = line(a, b);
    LineObject* bc = line(b, c);
    LineObject* ca = line(c, a);

    RoadGrClosed path;
    ASSERT_TRUE(path.findCycle({a, b}, {first, second, bc, ca}, 0, true));
    EXPECT_EQ(path.getLines(), (QListEx<LineObject*>{first, bc, ca}));
    EXPECT_EQ(path.getStart(), a);
    EXPECT_EQ(positionsOf(path), (QList<QPair<double, double>>{{0, 10}, {0, 0}, {-10, 0}}));
}

TEST_F(RoadGrClosedTest, FailedSearchKeepsTheStartAndEmptiesTheLines)
{
    CDbPointVYN* a = point(0, 10);
    CDbPointVYN* b = point(0, 0);
    CDbPointVYN* c = point(10, 0);
    LineObject* ab = line(a, b);
    LineObject* bc = line(b, c);
    LineObject* ca = line(c, a);
    RoadGrClosed path;
    ASSERT_TRUE(path.findCycle({a, b, c}, {ab, bc, ca}, 0, false));
    ASSERT_EQ(path.getStart(), a);

    EXPECT_FALSE(path.findCycle({a, b, c}, {ab, bc}, 1, false));
    EXPECT_TRUE(path.getLines().isEmpty());
    EXPECT_EQ(path.getStart(), a);
}

TEST_F(RoadGrClosedTest, CandidatesAreOrderedSharpestLeftTurnFirstWithTiesReversed)
{
    // No reference: the walk comes up from straight below L, heading north.
    CDbPointVYN* l = point(0, 0);
    LineObject* straight = line(l, point(0, 1)); // key pi
    LineObject* back = line(l, point(0, -1));    // key pi, listed after straight
    LineObject* right = line(l, point(1, 0));    // right 90: key 3pi/2
    LineObject* left = line(l, point(-1, 0));    // left 90: key pi/2
    LineObject* leftAhead = line(l, point(-1, 1)); // left 45: key 3pi/4

    const QListEx<LineObject*> sorted =
        RoadGrClosed::sortLineExtending(l, nullptr, {straight, back, right, left, leftAhead});
    EXPECT_EQ(sorted, (QListEx<LineObject*>{left, leftAhead, back, straight, right}));

    // Coming from the west (reference (-1,0)), heading east: north is a left turn.
    CDbPointVYN* west = point(-1, 0);
    const QListEx<LineObject*> eastbound = RoadGrClosed::sortLineExtending(l, west, {right, straight, back});
    EXPECT_EQ(eastbound, (QListEx<LineObject*>{straight, right, back}));

    EXPECT_THROW(RoadGrClosed::sortLineExtending(nullptr, nullptr, {straight}), AssertionError);
}

TEST(RoadGrClosedPolygonTest, SimplicityOfPolygons)
{
    struct Case {
        const char* name;
        QListEx<GeoPoint2D> positions;
        bool simple;
    };
    const Case cases[] = {
        {"two points", {GeoPoint2D(0, 0), GeoPoint2D(1, 0)}, false},
        {"triangle", {GeoPoint2D(0, 0), GeoPoint2D(1, 0), GeoPoint2D(0, 1)}, true},
        {"square", {GeoPoint2D(0, 0), GeoPoint2D(10, 0), GeoPoint2D(10, 10), GeoPoint2D(0, 10)}, true},
        // Edges (0,0)-(10,10) and (10,0)-(0,10) cross at (5,5), inside both.
        {"bow tie", {GeoPoint2D(0, 0), GeoPoint2D(10, 10), GeoPoint2D(10, 0), GeoPoint2D(0, 10)}, false},
        // (10,0) -> (5,0) runs back over the first edge.
        {"doubling back", {GeoPoint2D(0, 0), GeoPoint2D(10, 0), GeoPoint2D(5, 0), GeoPoint2D(5, 5)}, false},
        // A non-convex but simple arrow head.
        {"concave", {GeoPoint2D(0, 0), GeoPoint2D(10, 0), GeoPoint2D(5, 3), GeoPoint2D(5, 10)}, true},
        // Edge (10,10)-(5,0) ends on the first edge at (5,0), strictly inside it.
        {"vertex on an edge", {GeoPoint2D(0, 0), GeoPoint2D(10, 0), GeoPoint2D(10, 10), GeoPoint2D(5, 0)},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoadGrClosed::isSimplePolygon(c.positions), c.simple);
    }
}

TEST_F(RoadGrClosedTest, CurvedLineWalkedFromItsEndListsInnerPointsBackwards)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    CDbPointVYN* c = point(5, -10);
    LineObject* curved = line(a, b);
    CurveObject* curve = CurveObject::create(a, GeoPoint2D(5, 8), b);
    curve->calculateCurve();
    curved->setCurveLine(curve);
    LineObject* bc = line(b, c);
    LineObject* ca = line(c, a);

    const short n = curve->pointNumber();
    ASSERT_GT(n, 2);
    RoadGrClosed path;
    ASSERT_TRUE(path.findCycle({b, c}, {bc, ca, curved}, 0, true));
    ASSERT_EQ(path.getLines(), (QListEx<LineObject*>{bc, ca, curved}));

    // b, c, a, then the curve walked from a, its start: inner points 2 .. n-1.
    const QListEx<GeoPoint2D> forward = RoadGrClosed::createListFromThePath(path);
    ASSERT_EQ(forward.size(), 3 + (n - 2));
    for (short k = 2; k <= n - 1; ++k)
        EXPECT_TRUE(PointGeometry::equalVector(forward.at(3 + k - 2), *curve->getCurvePointByIndex(k)));

    // The other way round: b first, then the curve from b, its end: n-1 .. 2.
    ASSERT_TRUE(path.findCycle({b, a}, {curved, ca, bc}, 0, true));
    const QListEx<GeoPoint2D> backward = RoadGrClosed::createListFromThePath(path);
    ASSERT_EQ(backward.size(), 3 + (n - 2));
    EXPECT_TRUE(PointGeometry::equalVector(backward.first(), *b));
    for (short k = 2; k <= n - 1; ++k)
        EXPECT_TRUE(PointGeometry::equalVector(backward.at(1 + k - 2), *curve->getCurvePointByIndex(n + 1 - k)));
}

TEST_F(RoadGrClosedTest, SplineNeighboursAreItsEndControls)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    SplineObject spline;
    spline.setEndPoint(CDbGeoObjetVYN::begin, a);
    spline.setEndPoint(CDbGeoObjetVYN::end, b);
    CDbPointVYN* firstControl = CDbPointVYN::create();
    CDbPointVYN* lastControl = CDbPointVYN::create();
    spline.controlPoints().append(firstControl);
    spline.controlPoints().append(lastControl);

    EXPECT_EQ(RoadGrClosed::getCurvatureNext(&spline, a), firstControl);
    EXPECT_EQ(RoadGrClosed::getCurvatureNext(&spline, b), lastControl);
    try {
        RoadGrClosed::getCurvatureNext(&spline, firstControl);
        ADD_FAILURE() << "a point inside the spline was accepted";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "Unexpected value");
    }
    EXPECT_THROW(RoadGrClosed::getCurvatureNext(nullptr, a), AssertionError);
    EXPECT_THROW(RoadGrClosed::getCurvatureNext(&spline, nullptr), AssertionError);
}

TEST_F(RoadGrClosedSquareTest, ContourFromThePathMovesItsPointsOutOfTheInternalOnes)
{
    square();
    CDbPointVYN* inside = point(5, 5);
    piece->addAGabarit(new TestGabarit());
    RoadGrClosed path;
    ASSERT_TRUE(path.findClosePathMaximal(piece.get()));
    const QListEx<GeoPoint2D> polygon = RoadGrClosed::createListFromThePath(path);

    path.createContourFromThePath(piece.get());

    EXPECT_TRUE(piece->getLinesList().isEmpty());
    EXPECT_EQ(piece->groupVectorsList(), (QListEx<CDbPointVYN*>{inside}));
    ASSERT_EQ(piece->getGabaritsNumber(), 1);
    GabaritObject* outline = piece->getGabarits();
    ASSERT_EQ(outline->gabaritContourVectorQty(), 4);
    // Each corner once, in walking order.
    CDbPointVYN* p = outline->gabaritContourVectors();
    for (const GeoPoint2D& expected : polygon) {
        EXPECT_TRUE(PointGeometry::equalVector(*p, expected));
        p = p->next();
    }
}

TEST_F(RoadGrClosedTest, CurvedLineBecomesAnOutlineCurveWithItsInnerPointsOnTheContour)
{
    // Triangle a(0,10) b(0,0) c(10,0) whose side b-c bends down through (5,-8).
    CDbPointVYN* a = point(0, 10);
    CDbPointVYN* b = point(0, 0);
    CDbPointVYN* c = point(10, 0);
    line(a, b);
    LineObject* curved = line(c, b);
    CurveObject* curve = CurveObject::create(c, GeoPoint2D(5, -8), b);
    curve->calculateCurve();
    curved->setCurveLine(curve);
    line(c, a);
    const short n = curve->pointNumber();

    RoadGrClosed path;
    ASSERT_TRUE(path.findClosePathMaximal(piece.get()));
    ASSERT_EQ(path.getStart(), a);
    // The piece has no outline yet: a new one comes from the registered factory.
    struct ScopedOutlineFactory {
        GabaritObject::Factory previous = GabaritObject::implementationP0();
        ScopedOutlineFactory()
        {
            GabaritObject::registerImplementationP0([] { return static_cast<GabaritObject*>(new TestGabarit()); });
        }
        ~ScopedOutlineFactory() { GabaritObject::registerImplementationP0(previous); }
    } outlineFactory;
    path.createContourFromThePath(piece.get());

    // a, b, the curve from b (its end): n-1 .. 2, then c; each shared end once.
    ASSERT_EQ(piece->getGabaritsNumber(), 1);
    GabaritObject* outline = piece->getGabarits();
    ASSERT_EQ(outline->gabaritContourVectorQty(), 3 + (n - 2));
    QListEx<CDbPointVYN*> expected{a, b};
    for (short k = n - 1; k >= 2; --k)
        expected.append(curve->getCurvePointByIndex(k));
    expected.append(c);
    CDbPointVYN* p = outline->gabaritContourVectors();
    for (CDbPointVYN* e : expected) {
        EXPECT_EQ(p, e);
        p = p->next();
    }
    EXPECT_EQ(outline->getFirstCurve(), curve);
    EXPECT_TRUE(piece->groupVectorsList().isEmpty());
    EXPECT_TRUE(path.getLines().isEmpty());
}

TEST_F(RoadGrClosedSquareTest, ContourFromThePathRefusesTwoOutlinesAndChangesNothing)
{
    square();
    RoadGrClosed path;
    ASSERT_TRUE(path.findClosePathMaximal(piece.get()));
    piece->addAGabarit(new TestGabarit());
    piece->addAGabarit(new TestGabarit());

    EXPECT_THROW(path.createContourFromThePath(piece.get()), AssertionError);
    EXPECT_THROW(path.createContourFromThePath(nullptr), AssertionError);
    EXPECT_EQ(piece->getLinesList().size(), 4);
    EXPECT_EQ(piece->groupVectorsList().size(), 4);
    EXPECT_EQ(path.getLines().size(), 4);
}

TEST_F(RoadGrClosedTest, NullArgumentsAreRefused)
{
    RoadGrClosed path;
    QListEx<CDbPointVYN*> result;
    TestGabarit outline;
    CDbPointVYN* p = point(0, 0);
    EXPECT_THROW(path.findClosePathMaximal(nullptr), AssertionError);
    EXPECT_THROW(RoadGrClosed::findPathOfExternalLines(piece.get(), nullptr, p, &outline, &outline, result),
                 AssertionError);
    EXPECT_THROW(RoadGrClosed::findPathOfInternalLines(piece.get(), p, nullptr, &outline, result), AssertionError);
    EXPECT_THROW(RoadGrClosed::invertSelectionVectors(piece.get(), &outline, p, nullptr), AssertionError);
    EXPECT_THROW(RoadGrClosed::removeVectorContourNonSelectNextLiens(nullptr, &outline), AssertionError);
    EXPECT_THROW(RoadGrClosed::removeVectorContourNonSelectNextLiens(piece.get(), nullptr), AssertionError);
}

// Outlines built from positions, for the cutting helpers.
class RoadGrClosedContourTest : public RoadGrClosedTest {
protected:
    static CDbPointVYN* contourPoint(GabaritObject& outline, double x, double y,
                                     PointFeature::PointType type = PointFeature::TypeCorner)
    {
        CDbPointVYN* p = CDbPointVYN::create();
        *p = GeoPoint2D(x, y);
        p->setType(type);
        outline.gabaritAddContourVector(p);
        return p;
    }
    static QList<QPair<double, double>> positionsOf(const QListEx<CDbPointVYN*>& points)
    {
        QList<QPair<double, double>> result;
        for (const CDbPointVYN* p : points)
            result.append({p->x(), p->y()});
        return result;
    }
};

TEST_F(RoadGrClosedContourTest, ExternalPathKeepsThePointsSharedWithTheOtherOutline)
{
    TestGabarit walked;
    CDbPointVYN* first = contourPoint(walked, 0, 0);
    contourPoint(walked, 10, 0);
    contourPoint(walked, 10, 10);
    CDbPointVYN* second = contourPoint(walked, 0, 10);
    TestGabarit other;
    contourPoint(other, 0, 0);
    contourPoint(other, 10, 0);
    contourPoint(other, 10, 10);
    contourPoint(other, 0, 10);
    walked.gabaritFirstContourVector();

    // first and second are shared too, but never listed.
    QListEx<CDbPointVYN*> result;
    RoadGrClosed::findPathOfExternalLines(piece.get(), first, second, &walked, &other, result);
    EXPECT_EQ(positionsOf(result), (QList<QPair<double, double>>{{10, 0}, {10, 10}}));

    // A shared point also on the piece's own outline means no external path at all.
    auto* pieceOutline = new TestGabarit();
    piece->addAGabarit(pieceOutline);
    contourPoint(*pieceOutline, 10, 10);
    result.clear();
    RoadGrClosed::findPathOfExternalLines(piece.get(), first, second, &walked, &other, result);
    EXPECT_TRUE(result.isEmpty());
}

TEST_F(RoadGrClosedContourTest, InternalPathKeepsThePointsFoundNowhereElse)
{
    TestGabarit walked;
    contourPoint(walked, 0, 0);
    contourPoint(walked, 10, 0);
    CDbPointVYN* start = contourPoint(walked, 10, 10);
    contourPoint(walked, 5, 10, PointFeature::TypeCurve);
    contourPoint(walked, 0, 10);
    TestGabarit other;
    contourPoint(other, 0, 0);
    contourPoint(other, 10, 0);
    contourPoint(other, 5, -5);
    auto* pieceOutline = new TestGabarit();
    piece->addAGabarit(pieceOutline);
    contourPoint(*pieceOutline, 0, 10);

    // (10,10) is new; (5,10) is a curve point; (0,10) is on the piece's outline;
    // (0,0) and (10,0) are on the other outline.
    QListEx<CDbPointVYN*> result;
    RoadGrClosed::findPathOfInternalLines(piece.get(), start, &walked, &other, result);
    EXPECT_EQ(result, (QListEx<CDbPointVYN*>{start}));
    EXPECT_EQ(walked.gabaritContourVectors(), start);
}

TEST_F(RoadGrClosedContourTest, InvertSelectionSparesTheCutEndsAndCurvePoints)
{
    auto* outline = new TestGabarit();
    piece->addAGabarit(outline);
    CDbPointVYN* first = contourPoint(*outline, 0, 0);
    CDbPointVYN* selected = contourPoint(*outline, 10, 0);
    CDbPointVYN* curvePoint = contourPoint(*outline, 10, 5, PointFeature::TypeCurve);
    CDbPointVYN* plain = contourPoint(*outline, 10, 10);
    CDbPointVYN* second = contourPoint(*outline, 0, 10);
    CDbPointVYN* inside = point(5, 5);
    selected->setVectorSelection(true);

    RoadGrClosed::invertSelectionVectors(piece.get(), outline, first, second);

    EXPECT_FALSE(first->getVectorSelection());
    EXPECT_FALSE(second->getVectorSelection());
    EXPECT_FALSE(curvePoint->getVectorSelection());
    EXPECT_FALSE(selected->getVectorSelection());
    EXPECT_TRUE(plain->getVectorSelection());
    EXPECT_TRUE(inside->getVectorSelection());
}

TEST_F(RoadGrClosedContourTest, UnselectedContourPointsLeaveOrBecomeInternalOnALine)
{
    auto* outline = new TestGabarit();
    piece->addAGabarit(outline);
    CDbPointVYN* kept[] = {contourPoint(*outline, 0, 0), contourPoint(*outline, 10, 0),
                           contourPoint(*outline, 10, 10)};
    CDbPointVYN* onLine = contourPoint(*outline, 5, 10, PointFeature::TypeIntermediate);
    contourPoint(*outline, 0, 10); // unselected, on no line: destroyed
    for (CDbPointVYN* p : kept)
        p->setVectorSelection(true);
    CDbPointVYN* inside = point(5, 5);
    line(onLine, inside);

    RoadGrClosed::removeVectorContourNonSelectNextLiens(piece.get(), outline);

    ASSERT_EQ(outline->gabaritContourVectorQty(), 3);
    CDbPointVYN* p = outline->gabaritContourVectors();
    for (CDbPointVYN* expected : kept) {
        EXPECT_EQ(p, expected);
        p = p->next();
    }
    EXPECT_TRUE(piece->isGroupVector(onLine));
    EXPECT_EQ(onLine->getVectorType(), PointFeature::TypeCorner);
    EXPECT_EQ(piece->groupVectorsList().size(), 2);
}

} // namespace
