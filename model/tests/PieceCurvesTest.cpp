// Curves of an outline and internal lines of a piece: the two owned chains, the
// queries that find the curve or the lines of a point, the insertions that move a
// curve's end, and the tear-downs that free what the chains hold. Also the other
// chains filled through the outline and the piece: seams, folds, internal points, texts.
#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Fold.h"
#include "model/GabaritObject.h"
#include "model/LineObject.h"
#include "model/Sewing.h"
#include "model/TextVYN.h"
#include "model/tests/support/TestCurve.h"
#include "model/tests/support/TestPiece.h"
#include "model/tests/support/TestPoint.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

// Counts the points taken off the ring, to prove the tear-downs visit each once.
class CountingGabarit : public TestGabarit {
public:
    void fitAfterRemovalVectorContour(CDbPointVYN*) override
    {
        ++removals;
        if (outsideCount)
            ++*outsideCount;
    }
    int removals = 0;
    int* outsideCount = nullptr; // read after the outline is gone
};

class PieceCurvesTest : public ::testing::Test {
protected:
    PieceCurvesTest() : piece(std::make_unique<TestPiece>())
    {
        outline = new CountingGabarit();
        piece->addAGabarit(outline);
        // The square A(0,0) B(10,0) C(10,10) D(0,10).
        a = contourPoint(0, 0);
        b = contourPoint(10, 0);
        c = contourPoint(10, 10);
        d = contourPoint(0, 10);
    }

    CDbPointVYN* newPoint(double x, double y)
    {
        CDbPointVYN* point = CDbPointVYN::create();
        *point = GeoPoint2D(x, y);
        point->setType(PointFeature::TypeCorner);
        return point;
    }

    CDbPointVYN* contourPoint(double x, double y)
    {
        CDbPointVYN* point = newPoint(x, y);
        outline->gabaritAddContourVector(point);
        return point;
    }

    CDbPointVYN* piecePoint(double x, double y)
    {
        CDbPointVYN* point = newPoint(x, y);
        piece->groupAddVector(point);
        return point;
    }

    // A curve from `from` to its ring successor `to`, its interior points linked
    // between them in order; not yet in the outline's chain.
    CurveObject* curveOnRing(CDbPointVYN* from, CDbPointVYN* to, const GeoPoint2D& control)
    {
        CurveObject* curve = CurveObject::create(from, control, to);
        curve->calculateCurve();
        CDbPointVYN* previous = from;
        for (short i = 2; i < curve->pointNumber(); ++i) {
            CDbPointVYN* point = curve->getCurvePointByIndex(i);
            outline->gabaritAddContourVectorBetween(point, previous, to);
            previous = point;
        }
        return curve;
    }

    std::vector<CDbPointVYN*> ring() const
    {
        std::vector<CDbPointVYN*> points;
        CDbPointVYN* head = outline->gabaritContourVectors();
        CDbPointVYN* point = head;
        do {
            EXPECT_EQ(point->next()->previous(), point);
            points.push_back(point);
            point = point->next();
        } while (point != head && points.size() < 100);
        return points;
    }

    std::vector<CurveObject*> curves() const
    {
        std::vector<CurveObject*> chain;
        for (CurveObject* curve = outline->getFirstCurve(); curve && chain.size() < 100; curve = curve->next())
            chain.push_back(curve);
        return chain;
    }

    std::vector<LineObject*> lines() const
    {
        std::vector<LineObject*> chain;
        for (LineObject* line = piece->groupGetFirstLine(); line && chain.size() < 100; line = line->next())
            chain.push_back(line);
        return chain;
    }

    static LineObject* newLine(CDbPointVYN* first, CDbPointVYN* second)
    {
        LineObject* line = LineObject::newLine();
        line->setV1AndV2(first, second);
        return line;
    }

    // A line that never entered the piece's chain belongs to the test.
    static void destroyFreeLine(LineObject* line)
    {
        line->removedAndDestroyCurveLine();
        line->setV1AndV2(nullptr, nullptr);
        LineObject::destoryLine(&line);
    }

    ScopedTestPointFactories pointFactories;
    ScopedTestCurveFactories curveFactories;
    std::unique_ptr<TestPiece> piece;
    CountingGabarit* outline = nullptr; // owned by the piece
    CDbPointVYN* a = nullptr;
    CDbPointVYN* b = nullptr;
    CDbPointVYN* c = nullptr;
    CDbPointVYN* d = nullptr;
};

// ---- the chain of curves ----

TEST_F(PieceCurvesTest, CurveChainKeepsFrontAndBackInsertionOrder)
{
    CurveObject* first = CurveObject::create();
    CurveObject* second = CurveObject::create();
    CurveObject* third = CurveObject::create();
    outline->addCurve(first);
    outline->addLastCurve(second);
    EXPECT_EQ(curves(), (std::vector<CurveObject*>{first, second}));
    outline->addCurve(third);
    EXPECT_EQ(curves(), (std::vector<CurveObject*>{third, first, second}));

    EXPECT_EQ(outline->getNumberContourCurves(), 3);
    EXPECT_EQ(outline->getCurveByIndex(1), third);
    EXPECT_EQ(outline->getCurveByIndex(2), first);
    EXPECT_EQ(outline->getCurveByIndex(3), second);
    // An index past either end names no curve: refused.
    for (short outside : {4, 0, -1})
        EXPECT_THROW(outline->getCurveByIndex(outside), AssertionError) << outside;
}

TEST_F(PieceCurvesTest, CurveChainRefusesNullAndCurvesAlreadyChained)
{
    CurveObject* first = CurveObject::create();
    CurveObject* second = CurveObject::create();
    outline->addCurve(first);
    outline->addCurve(second);

    EXPECT_THROW(outline->addCurve(nullptr), AssertionError);
    EXPECT_THROW(outline->addLastCurve(nullptr), AssertionError);
    // Adding a chained curve again would close the chain into a cycle.
    EXPECT_THROW(outline->addCurve(first), AssertionError);
    EXPECT_THROW(outline->addLastCurve(first), AssertionError);
    EXPECT_THROW(outline->addLastCurve(second), AssertionError);
    EXPECT_EQ(curves(), (std::vector<CurveObject*>{second, first}));
}

TEST_F(PieceCurvesTest, RemoveCurveUnlinksWithoutDestroying)
{
    EXPECT_THROW(outline->removeCurve(nullptr), AssertionError);
    CurveObject* stranger = CurveObject::create();
    EXPECT_THROW(outline->removeCurve(stranger), AssertionError); // no curves at all

    CurveObject* first = CurveObject::create();
    CurveObject* second = CurveObject::create();
    CurveObject* third = CurveObject::create();
    outline->addLastCurve(first);
    outline->addLastCurve(second);
    outline->addLastCurve(third);

    try {
        outline->removeCurve(stranger);
        ADD_FAILURE() << "a curve of no outline was removed";
    } catch (const FatalError& error) {
        EXPECT_EQ(std::string(error.what()), "Curve not found");
    }
    EXPECT_EQ(curves(), (std::vector<CurveObject*>{first, second, third}));

    struct Case {
        CurveObject* removed;
        std::vector<CurveObject*> left;
    };
    const Case cases[] = {{second, {first, third}}, {first, {third}}, {third, {}}};
    for (const Case& step : cases) {
        SCOPED_TRACE(outline->getNumberContourCurves());
        outline->removeCurve(step.removed);
        EXPECT_EQ(curves(), step.left);
        EXPECT_EQ(step.removed->next(), nullptr);
    }
    // The caller owns the removed curves.
    for (CurveObject* curve : {first, second, third, stranger})
        CurveObject::destroyCurve(&curve);
}

// ---- queries ----

TEST_F(PieceCurvesTest, CurveQueriesFindTheFirstCurveHoldingThePoint)
{
    CurveObject* bc = curveOnRing(b, c, GeoPoint2D(15, 5));
    CurveObject* cd = curveOnRing(c, d, GeoPoint2D(5, 15));
    outline->addLastCurve(bc);
    outline->addLastCurve(cd);
    CDbPointVYN* interior = bc->getCurvePointByIndex(4);
    CurveObject* found = nullptr;

    EXPECT_TRUE(outline->isIntermediateInGabaritCurve(interior, &found));
    EXPECT_EQ(found, bc);
    EXPECT_FALSE(outline->isIntermediateInGabaritCurve(c, &found)); // an end is not interior
    EXPECT_EQ(found, nullptr);

    EXPECT_TRUE(outline->isInGabaritCurveEnd(c, b, &found)); // either order
    EXPECT_EQ(found, bc);
    EXPECT_TRUE(outline->isInGabaritCurveEnd(c, d, &found));
    EXPECT_EQ(found, cd);
    EXPECT_FALSE(outline->isInGabaritCurveEnd(a, b, &found));
    EXPECT_EQ(found, nullptr);

    // C ends both curves: the first in chain order answers.
    EXPECT_TRUE(outline->isInGabaritCurveEnd(c, &found));
    EXPECT_EQ(found, bc);
    EXPECT_FALSE(outline->isInGabaritCurveEnd(a, &found));
    EXPECT_EQ(found, nullptr);

    EXPECT_TRUE(outline->isInOtherCurve(c, bc, &found));
    EXPECT_EQ(found, cd);
    EXPECT_FALSE(outline->isInOtherCurve(b, bc, &found));
    EXPECT_EQ(found, nullptr);
    found = bc;
    EXPECT_FALSE(outline->isInOtherCurve(c, nullptr, &found)); // no curve to except: no answer
    EXPECT_EQ(found, nullptr);

    // The iterators ask with ends and controls, without interiors.
    EXPECT_TRUE(outline->isVectorInGabaritCurve(cd->controlPoint(), true, false, true, &found));
    EXPECT_EQ(found, cd);
    EXPECT_FALSE(outline->isVectorInGabaritCurve(interior, true, false, true, &found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(outline->isVectorInGabaritCurve(interior, false, true, false, &found));
    EXPECT_EQ(found, bc);
}

TEST_F(PieceCurvesTest, CurveQueriesRefuseMissingArguments)
{
    CurveObject* found = nullptr;
    EXPECT_THROW(outline->isIntermediateInGabaritCurve(nullptr, &found), AssertionError);
    EXPECT_THROW(outline->isIntermediateInGabaritCurve(a, nullptr), AssertionError);
    EXPECT_THROW(outline->isInGabaritCurveEnd(a, nullptr, &found), AssertionError);
    EXPECT_THROW(outline->isInGabaritCurveEnd(a, b, nullptr), AssertionError);
    EXPECT_THROW(outline->isInGabaritCurveEnd(nullptr, &found), AssertionError);
    EXPECT_THROW(outline->isInOtherCurve(nullptr, nullptr, &found), AssertionError);
    EXPECT_THROW(outline->isVectorInGabaritCurve(a, false, false, false, &found), AssertionError);
}

// ---- removal of a contour curve ----

TEST_F(PieceCurvesTest, RemoveAndDestroyContourCurveJoinsItsEndsDirectly)
{
    CurveObject* bc = curveOnRing(b, c, GeoPoint2D(15, 5));
    CurveObject* cd = curveOnRing(c, d, GeoPoint2D(5, 15));
    outline->addCurve(cd);
    outline->addCurve(bc);
    ASSERT_EQ(ring().size(), 4u + 8u + 8u);

    EXPECT_THROW(outline->removeAndDestroyContourCurve(piece.get(), nullptr), AssertionError);
    CurveObject* none = nullptr;
    EXPECT_THROW(outline->removeAndDestroyContourCurve(piece.get(), &none), AssertionError);

    CurveObject* doomed = bc;
    outline->removeAndDestroyContourCurve(piece.get(), &doomed);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(outline->removals, 8); // the eight interior points, each once
    EXPECT_EQ(curves(), (std::vector<CurveObject*>{cd}));
    EXPECT_EQ(b->next(), c);
    EXPECT_EQ(ring().size(), 4u + 8u);
    // The other curve is untouched: C still starts it.
    EXPECT_EQ(cd->endPoint(CDbGeoObjetVYN::begin), c);
    EXPECT_EQ(c->next(), cd->getCurvePointByIndex(2));
}

// ---- insertions next to a curve ----

TEST_F(PieceCurvesTest, InsertingNextToACurveEndMovesTheEndToTheNewPoint)
{
    CurveObject* bc = curveOnRing(b, c, GeoPoint2D(15, 5));
    outline->addCurve(bc);
    CDbPointVYN* firstInterior = bc->getCurvePointByIndex(2);
    CDbPointVYN* lastInterior = bc->getCurvePointByIndex(9);

    // After B the next point is interior: the curve now starts at the new point.
    CDbPointVYN* start = newPoint(10.5, 0);
    outline->gabaritAddContourVectorAfter(start, b);
    EXPECT_EQ(bc->endPoint(CDbGeoObjetVYN::begin), start);
    EXPECT_EQ(b->next(), start);
    EXPECT_EQ(start->next(), firstInterior);

    // Before C the previous point is interior: the curve now ends at the new point.
    CDbPointVYN* end = newPoint(10.5, 9.5);
    outline->gabaritAddContourVectorBefore(end, c);
    EXPECT_EQ(bc->endPoint(CDbGeoObjetVYN::end), end);
    EXPECT_EQ(lastInterior->next(), end);
    EXPECT_EQ(end->next(), c);

    // Away from the curve nothing moves.
    CDbPointVYN* plain = newPoint(0, 5);
    outline->gabaritAddContourVectorAfter(plain, d);
    EXPECT_EQ(bc->endPoint(CDbGeoObjetVYN::begin), start);
    EXPECT_EQ(bc->endPoint(CDbGeoObjetVYN::end), end);

    // Between two neighbours the curve is left alone: that is how curves are built.
    CDbPointVYN* between = newPoint(11, 1);
    outline->gabaritAddContourVectorBetween(between, start, firstInterior);
    EXPECT_EQ(bc->endPoint(CDbGeoObjetVYN::begin), start);
}

TEST_F(PieceCurvesTest, InsertingInsideACurveRunIsRefusedAndChangesNothing)
{
    CurveObject* bc = curveOnRing(b, c, GeoPoint2D(15, 5));
    outline->addCurve(bc);
    const std::vector<CDbPointVYN*> before = ring();

    CDbPointVYN* point = newPoint(12, 5);
    EXPECT_THROW(outline->gabaritAddContourVectorAfter(point, bc->getCurvePointByIndex(4)), AssertionError);
    EXPECT_THROW(outline->gabaritAddContourVectorBefore(point, bc->getCurvePointByIndex(4)), AssertionError);
    EXPECT_EQ(ring(), before);
    EXPECT_EQ(bc->endPoint(CDbGeoObjetVYN::begin), b);
    EXPECT_EQ(bc->endPoint(CDbGeoObjetVYN::end), c);
    CDbPointVYN::destroyVectorObject(&point);
}

// ---- enumeration and tear-down ----

TEST_F(PieceCurvesTest, OutlineSubObjectsListEachCurveAfterThePoints)
{
    CurveObject* bc = curveOnRing(b, c, GeoPoint2D(15, 5));
    outline->addCurve(bc);

    QListEx<CDbObjetVYN*> expected{a, b, c, d, bc};
    expected.append(bc->subObjects()); // its control, then its interior points
    EXPECT_EQ(outline->subObjects(), expected);
    EXPECT_EQ(bc->subObjects().size(), 1 + 8);
}

TEST_F(PieceCurvesTest, TearDownFreesCurvesAndEveryRingPointOnce)
{
    outline->addCurve(curveOnRing(b, c, GeoPoint2D(15, 5)));
    outline->addCurve(curveOnRing(d, a, GeoPoint2D(-5, 5)));
    piece->removeAGabarit(outline);
    int removals = 0;
    outline->outsideCount = &removals;

    GabaritObject* doomed = outline;
    GabaritObject::removeAGabarit(piece.get(), &doomed);
    EXPECT_EQ(doomed, nullptr);
    // 4 corners + 2 x 8 interiors, each taken off the ring once; the sanitizer
    // checks that curves, controls and points are freed exactly once.
    EXPECT_EQ(removals, 4 + 2 * 8);
}

TEST_F(PieceCurvesTest, TearDownFreesInteriorPointsThatNeverReachedTheRing)
{
    // A curve chained before its points were placed: nothing else owns them.
    outline->addCurve(CurveObject::create(b, GeoPoint2D(15, 5), c));
    int removals = 0;
    outline->outsideCount = &removals;
    piece.reset();
    EXPECT_EQ(removals, 4); // only the ring's own points were on the ring
}

TEST_F(PieceCurvesTest, OutlineDeletedDirectlyStillFreesItsCurves)
{
    piece->removeAGabarit(outline);
    outline->addCurve(curveOnRing(b, c, GeoPoint2D(15, 5)));
    delete outline;
}

// ---- internal lines ----

class PieceLinesTest : public PieceCurvesTest {
protected:
    PieceLinesTest()
    {
        q1 = piecePoint(2, 2);
        q2 = piecePoint(8, 2);
        q3 = piecePoint(8, 8);
    }

    CDbPointVYN* q1 = nullptr;
    CDbPointVYN* q2 = nullptr;
    CDbPointVYN* q3 = nullptr;
};

TEST_F(PieceLinesTest, AddLinePutsTheLineInFrontOnce)
{
    LineObject* first = newLine(q1, q2);
    LineObject* second = newLine(q2, q3);
    EXPECT_TRUE(piece->addLine(first));
    EXPECT_TRUE(piece->addLine(second));
    EXPECT_EQ(lines(), (std::vector<LineObject*>{second, first}));
    EXPECT_EQ(piece->groupLines(), second);

    EXPECT_TRUE(piece->addLine(first)); // already there: unchanged
    EXPECT_EQ(lines(), (std::vector<LineObject*>{second, first}));

    LineObject* degenerate = newLine(q1, q1);
    EXPECT_FALSE(piece->addLine(degenerate));
    EXPECT_EQ(lines(), (std::vector<LineObject*>{second, first}));
    destroyFreeLine(degenerate);

    EXPECT_THROW(piece->addLine(nullptr), AssertionError);
    EXPECT_EQ(piece->getLinesList(), (QListEx<LineObject*>{second, first}));
}

TEST_F(PieceLinesTest, AddLineEndAppendsAndRefusesWhatWouldBreakTheChain)
{
    LineObject* first = newLine(q1, q2);
    LineObject* second = newLine(q2, q3);
    piece->addLineEnd(first);
    piece->addLineEnd(second);
    EXPECT_EQ(lines(), (std::vector<LineObject*>{first, second}));

    LineObject* degenerate = newLine(q3, q3);
    EXPECT_THROW(piece->addLineEnd(degenerate), AssertionError);
    EXPECT_THROW(piece->addLineEnd(nullptr), AssertionError);
    // Appending a chained line again would make the chain a cycle.
    EXPECT_THROW(piece->addLineEnd(first), AssertionError);
    EXPECT_THROW(piece->addLineEnd(second), AssertionError);
    EXPECT_EQ(lines(), (std::vector<LineObject*>{first, second}));
    destroyFreeLine(degenerate);
}

TEST_F(PieceLinesTest, RemoveALineUnlinksAndHandsTheLineBack)
{
    LineObject* stranger = newLine(q1, q3);
    EXPECT_THROW(piece->removeALine(stranger), AssertionError); // empty chain

    LineObject* first = newLine(q1, q2);
    LineObject* second = newLine(q2, q3);
    LineObject* third = newLine(q3, q1);
    for (LineObject* line : {first, second, third})
        piece->addLineEnd(line);

    EXPECT_THROW(piece->removeALine(nullptr), AssertionError);
    EXPECT_THROW(piece->removeALine(stranger), AssertionError);

    piece->removeALine(second);
    EXPECT_EQ(lines(), (std::vector<LineObject*>{first, third}));
    EXPECT_EQ(second->next(), nullptr);
    EXPECT_EQ(second->getV1(), q2); // the line is left as it was
    piece->removeALine(first);
    EXPECT_EQ(lines(), (std::vector<LineObject*>{third}));

    destroyFreeLine(first);
    destroyFreeLine(second);
    destroyFreeLine(stranger);
}

TEST_F(PieceLinesTest, RemoveAndDestroyLineKeepsItsEndPoints)
{
    LineObject* curved = newLine(q1, q2);
    CurveObject* bend = CurveObject::create(q1, GeoPoint2D(5, 4), q2);
    bend->calculateCurve();
    curved->setCurveLine(bend);
    LineObject* straight = newLine(q2, q3);
    piece->addLineEnd(curved);
    piece->addLineEnd(straight);

    EXPECT_THROW(piece->removeAndDestroyLine(nullptr), AssertionError);
    LineObject* none = nullptr;
    EXPECT_THROW(piece->removeAndDestroyLine(&none), AssertionError);

    LineObject* doomed = curved;
    piece->removeAndDestroyLine(&doomed);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(lines(), (std::vector<LineObject*>{straight}));
    EXPECT_EQ(piece->groupVectorsList(), (QListEx<CDbPointVYN*>{q1, q2, q3}));
}

TEST_F(PieceLinesTest, RemoveAndDestroyLineRefusesALineOfNoChainBeforeTouchingIt)
{
    LineObject* outsider = newLine(q1, q2);
    CurveObject* bend = CurveObject::create(q1, GeoPoint2D(5, 4), q2);
    outsider->setCurveLine(bend);
    piece->addLineEnd(newLine(q2, q3));

    LineObject* handle = outsider;
    EXPECT_THROW(piece->removeAndDestroyLine(&handle), AssertionError);
    EXPECT_EQ(handle, outsider);
    EXPECT_EQ(outsider->getCurveLine(), bend);
    EXPECT_EQ(outsider->getV1(), q1);
    destroyFreeLine(outsider);
}

TEST_F(PieceLinesTest, LinesThroughAPointAreFoundInChainOrder)
{
    LineObject* first = newLine(q1, q2);
    LineObject* second = newLine(q2, q3);
    LineObject* third = newLine(q3, q1);
    for (LineObject* line : {first, second, third})
        piece->addLineEnd(line);
    CDbPointVYN* alone = piecePoint(5, 5);
    LineObject* sentinel = newLine(q1, alone); // not in the chain

    EXPECT_TRUE(piece->isInALine(q2));
    EXPECT_FALSE(piece->isInALine(alone));
    EXPECT_FALSE(piece->isInALine(a));

    struct Case {
        CDbPointVYN* point;
        QListEx<LineObject*> found;
    };
    const Case cases[] = {{q1, {first, third}}, {q2, {first, second}}, {q3, {second, third}}, {alone, {}}};
    for (const Case& query : cases) {
        SCOPED_TRACE(query.found.size());
        QListEx<LineObject*> found{sentinel};
        EXPECT_EQ(piece->isInAndWhichLines(query.point, found), query.found.size());
        // Appended after what the list held.
        QListEx<LineObject*> expected{sentinel};
        expected.append(query.found);
        EXPECT_EQ(found, expected);
    }

    QListEx<LineObject*> found;
    EXPECT_THROW(piece->isInALine(nullptr), AssertionError);
    EXPECT_THROW(piece->isInAndWhichLines(nullptr, found), AssertionError);
    destroyFreeLine(sentinel);
}

TEST_F(PieceLinesTest, PieceListsItsLinesAfterItsPointsAndFreesThem)
{
    LineObject* curved = newLine(q1, q2);
    CurveObject* bend = CurveObject::create(q1, GeoPoint2D(5, 4), q2);
    bend->calculateCurve();
    curved->setCurveLine(bend);
    LineObject* straight = newLine(q2, q3);
    piece->addLineEnd(curved);
    piece->addLineEnd(straight);

    const QListEx<CDbObjetVYN*> objects = piece->subObjects();
    QListEx<CDbObjetVYN*> tail{q1, q2, q3, curved, bend};
    tail.append(bend->subObjects());
    tail.append(straight);
    // The texts' centres and the grain-line centre come after the lines.
    for (TextVYN* text : piece->getTexts())
        tail.append(text->center());
    tail.append(piece->getGrainLineCenter());
    ASSERT_GE(objects.size(), tail.size());
    EXPECT_EQ(objects.mid(objects.size() - tail.size()), tail);

    // The piece frees the lines with their curve; the sanitizer checks it.
    CDbGroupObject* doomed = piece.release();
    CDbGroupObject::destroyGroup(&doomed);
    EXPECT_EQ(doomed, nullptr);
}

// ---- seams, folds, internal points and texts ----

using PieceChainsTest = PieceCurvesTest;

TEST_F(PieceChainsTest, SeamsAreAppendedInOrderAndUnlinkedWithoutDestroying)
{
    Sewing first, second, third;
    second.setNextSewing(&first); // a stale link must not survive the append
    outline->addEndSewing(&first);
    outline->addEndSewing(&second);
    outline->addEndSewing(&third);
    EXPECT_EQ(outline->getFirstSewing(), &first);
    EXPECT_EQ(first.getNextSewing(), &second);
    EXPECT_EQ(second.getNextSewing(), &third);
    EXPECT_EQ(third.getNextSewing(), nullptr);

    // Chaining a seam twice would close the chain into a loop.
    EXPECT_THROW(outline->addEndSewing(&second), AssertionError);
    EXPECT_THROW(outline->addEndSewing(&third), AssertionError);
    EXPECT_THROW(outline->addEndSewing(nullptr), AssertionError);
    EXPECT_EQ(third.getNextSewing(), nullptr);

    outline->removeSewing(&second); // middle: its predecessor takes its link
    EXPECT_EQ(first.getNextSewing(), &third);
    outline->removeSewing(&second); // not chained: nothing changes
    EXPECT_EQ(outline->getFirstSewing(), &first);
    outline->removeSewing(&first); // head
    EXPECT_EQ(outline->getFirstSewing(), &third);
    EXPECT_THROW(outline->removeSewing(nullptr), AssertionError);
    outline->removeSewing(&third);
    EXPECT_EQ(outline->getFirstSewing(), nullptr);
}

TEST_F(PieceChainsTest, FoldsGoInFrontOrAtTheEndOnceEach)
{
    Fold front, middle, back;
    outline->PLI_addGabFold(&middle);
    outline->PLI_addGabFold(&front);
    outline->PLI_addGabFoldEnd(&back);
    EXPECT_EQ(outline->PLI_havingFirstFoldGab(), &front);
    EXPECT_EQ(front.PLI_getNextFold(), &middle);
    EXPECT_EQ(middle.PLI_getNextFold(), &back);
    EXPECT_EQ(back.PLI_getNextFold(), nullptr);
    EXPECT_TRUE(outline->PLI_containsFoldGab(&back));

    for (Fold* chained : {&front, &middle, &back}) {
        EXPECT_THROW(outline->PLI_addGabFold(chained), AssertionError);
        EXPECT_THROW(outline->PLI_addGabFoldEnd(chained), AssertionError);
    }
    EXPECT_THROW(outline->PLI_addGabFold(nullptr), AssertionError);
    EXPECT_THROW(outline->PLI_addGabFoldEnd(nullptr), AssertionError);
    EXPECT_EQ(back.PLI_getNextFold(), nullptr);

    outline->PLI_removeFoldGab(&middle);
    EXPECT_EQ(front.PLI_getNextFold(), &back);
    EXPECT_FALSE(outline->PLI_containsFoldGab(&middle));
    outline->PLI_removeFoldGab(&middle); // not chained: nothing changes
    outline->PLI_removeFoldGab(&front);
    EXPECT_EQ(outline->PLI_havingFirstFoldGab(), &back);
    EXPECT_THROW(outline->PLI_removeFoldGab(nullptr), AssertionError);
    outline->PLI_removeFoldGab(&back);
    EXPECT_EQ(outline->PLI_havingFirstFoldGab(), nullptr);
}

TEST_F(PieceChainsTest, SeamPointReusesAPointAtItsPlaceOrBecomesInternal)
{
    CDbPointVYN* inside = newPoint(5, 5);
    outline->manageSewingInternalVector(&inside, false);
    EXPECT_EQ(outline->getInternalVectorIndex(inside), 1);

    struct Case {
        const char* what;
        GeoPoint2D place;
        bool internalOnly;
        CDbPointVYN* expected; // null: the fresh point is kept as a new internal point
    };
    const Case cases[] = {
        // 5 + 0.9e-5 is within the 1e-5 tolerance in x and y.
        {"internal point within tolerance", GeoPoint2D(5.000009, 4.999991), false, inside},
        {"internal point even when internal only", GeoPoint2D(5, 5), true, inside},
        {"contour point", GeoPoint2D(10, 0), false, b},
        {"contour point skipped when internal only", GeoPoint2D(10, 10), true, nullptr},
        {"just outside the tolerance", GeoPoint2D(5.00002, 5), false, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const short before = static_cast<short>(outline->internalVectors().size());
        CDbPointVYN* fresh = newPoint(test.place.x(), test.place.y());
        CDbPointVYN* settled = fresh;
        outline->manageSewingInternalVector(&settled, test.internalOnly);
        if (test.expected) {
            EXPECT_EQ(settled, test.expected); // the fresh point is freed: the sanitizer checks it
            EXPECT_EQ(outline->internalVectors().size(), before);
        } else {
            EXPECT_EQ(settled, fresh);
            EXPECT_EQ(outline->getInternalVectorIndex(fresh), before + 1);
        }
    }

    // A point the outline already holds is left as it is, never freed as its own duplicate.
    CDbPointVYN* held = inside;
    outline->manageSewingInternalVector(&held, false);
    EXPECT_EQ(held, inside);
    EXPECT_EQ(outline->getInternalVectorIndex(inside), 1);
    held = c;
    outline->manageSewingInternalVector(&held, true);
    EXPECT_EQ(held, c);
    EXPECT_EQ(outline->getInternalVectorIndex(c), 0);

    CDbPointVYN* none = nullptr;
    EXPECT_THROW(outline->manageSewingInternalVector(&none, false), AssertionError);
    EXPECT_THROW(outline->manageSewingInternalVector(nullptr, false), AssertionError);
    EXPECT_EQ(outline->getInternalPointByCoords(GeoPoint2D(5, 5)), inside);
    EXPECT_EQ(outline->getInternalPointByCoords(GeoPoint2D(0, 0)), nullptr); // a contour place
}

TEST_F(PieceChainsTest, ShapeTurnedIntoAPieceTakesItsTextFirstAndGivesItBackAsAShape)
{
    auto shape = std::make_unique<TestPiece>(nullptr, CDbGroupObject::eShape);
    auto* info = new TextVYN();
    shape->setPiece(true, info);
    EXPECT_EQ(shape->status(), CDbGroupObject::ePiece);
    ASSERT_EQ(shape->getTexts().size(), 1);
    EXPECT_EQ(shape->getTexts().first(), info);

    // Already a piece: nothing changes and the text stays the caller's.
    TextVYN kept;
    shape->setPiece(true, &kept);
    EXPECT_EQ(shape->getTexts(), QListEx<TextVYN*>{info});

    // The piece lists each text by its centre point, after its points.
    CDbPointVYN* point = newPoint(1, 1);
    shape->groupAddVector(point);
    const QListEx<CDbObjetVYN*> objects = shape->subObjects();
    ASSERT_GE(objects.size(), 2);
    EXPECT_EQ(objects.at(objects.size() - 2), info->center());
    EXPECT_EQ(objects.last(), shape->getGrainLineCenter());
    EXPECT_EQ(objects.indexOf(point), 0);

    // Back to a shape: the first text is destroyed (the sanitizer checks it), and a
    // null text asks for a fresh empty one.
    shape->setPiece(false, nullptr);
    EXPECT_EQ(shape->status(), CDbGroupObject::eShape);
    EXPECT_TRUE(shape->getTexts().isEmpty());
    shape->setPiece(true, nullptr);
    ASSERT_EQ(shape->getTexts().size(), 1);
    EXPECT_TRUE(shape->getTexts().first()->content().isEmpty());
    // The piece frees the text it holds.
    shape.reset();
}

} // namespace
