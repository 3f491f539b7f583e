// The chains of a piece: the contour ring of an outline with its cursor, the
// piece's outline chain and internal points, and the lookups between pieces.
#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbImage.h"
#include "model/CDbPointVYN.h"
#include "model/GabaritManip.h"
#include "model/GabaritObject.h"
#include "model/tests/support/TestPiece.h"
#include "model/tests/support/TestPoint.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

// Counts the side's adjustments, to prove the tear-down asks for each one.
class CountingGabarit : public TestGabarit {
public:
    explicit CountingGabarit(int* removals) : m_removals(removals) {}
    void fitAfterRemovalVectorContour(CDbPointVYN*) override { ++*m_removals; }

private:
    int* m_removals;
};

class PieceChainTest : public ::testing::Test {
protected:
    CDbPointVYN* makePoint(double x, double y, PointFeature::PointType type = PointFeature::TypeCorner)
    {
        CDbPointVYN* point = CDbPointVYN::create();
        *point = GeoPoint2D(x, y);
        point->setType(type);
        return point;
    }

    // A ring of `count` corner points at (i, 0), appended in order.
    std::vector<CDbPointVYN*> fillRing(GabaritObject& outline, int count)
    {
        std::vector<CDbPointVYN*> points;
        for (int i = 0; i < count; ++i) {
            points.push_back(makePoint(i, 0));
            outline.gabaritAddContourVector(points.back());
        }
        return points;
    }

    // The ring read from the head along next, checking every back link.
    std::vector<CDbPointVYN*> ringOf(const GabaritObject& outline)
    {
        std::vector<CDbPointVYN*> points;
        CDbPointVYN* head = outline.gabaritContourVectors();
        if (!head)
            return points;
        CDbPointVYN* point = head;
        do {
            EXPECT_EQ(point->next()->previous(), point);
            points.push_back(point);
            point = point->next();
        } while (point != head && points.size() < 100);
        return points;
    }

    ScopedTestPointFactories factories;
};

TEST_F(PieceChainTest, CursorWalkWrapsFromLastPointToHead)
{
    TestGabarit outline;
    EXPECT_EQ(outline.gabaritFirstContourVector(), nullptr);
    EXPECT_EQ(outline.gabaritNextContourVector(), nullptr);
    EXPECT_EQ(outline.gabaritContourVectorQty(), 0);

    const auto p = fillRing(outline, 3);
    EXPECT_EQ(outline.gabaritContourVectorQty(), 3);
    EXPECT_EQ(outline.gabaritFirstContourVector(), p[0]);
    const std::vector<CDbPointVYN*> expected = {p[1], p[2], p[0], p[1]};
    for (CDbPointVYN* point : expected)
        EXPECT_EQ(outline.gabaritNextContourVector(), point);
    EXPECT_EQ(outline.gabaritLastContourVector(), p[2]);
    EXPECT_EQ(outline.gabaritPreviousContourVector(), p[1]);
    EXPECT_EQ(ringOf(outline), p);
}

TEST_F(PieceChainTest, SinglePointRingLinksThePointToItself)
{
    TestGabarit outline;
    const auto p = fillRing(outline, 1);
    EXPECT_EQ(p[0]->next(), p[0]);
    EXPECT_EQ(p[0]->previous(), p[0]);
    EXPECT_EQ(outline.gabaritCurrentContourVector(), p[0]);
}

TEST_F(PieceChainTest, ContourIndexAndPointByIndex)
{
    TestGabarit outline;
    TestGabarit other;
    const auto p = fillRing(outline, 3);
    const auto q = fillRing(other, 1);

    EXPECT_EQ(outline.gabaritGetContourVector(0), p[0]);
    EXPECT_EQ(outline.gabaritGetContourVector(1), p[0]);
    EXPECT_EQ(outline.gabaritGetContourVector(3), p[2]);
    EXPECT_THROW(outline.gabaritGetContourVector(4), AssertionError);
    EXPECT_EQ(outline.gabaritGetContourIndex(p[2]), 3);
    EXPECT_EQ(outline.gabaritGetContourIndex(q[0]), 0);
    EXPECT_FALSE(outline.isVectorContour(q[0]));
    EXPECT_THROW(outline.isVectorContour(nullptr), AssertionError);
}

TEST_F(PieceChainTest, InsertionsLinkThePointAndPutTheCursorOnIt)
{
    struct Case {
        const char* name;
        int refIndex;
        bool after;
        std::vector<int> order; // the ring afterwards, 3 being the new point
    };
    const Case cases[] = {
        {"after the head", 0, true, {0, 3, 1, 2}},
        {"after the last", 2, true, {0, 1, 2, 3}},
        {"before the head", 0, false, {0, 1, 2, 3}},
        {"before the second", 1, false, {0, 3, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGabarit outline;
        auto p = fillRing(outline, 3);
        CDbPointVYN* added = makePoint(9, 9);
        if (c.after)
            outline.gabaritAddContourVectorAfter(added, p[c.refIndex]);
        else
            outline.gabaritAddContourVectorBefore(added, p[c.refIndex]);
        p.push_back(added);
        std::vector<CDbPointVYN*> expected;
        for (int i : c.order)
            expected.push_back(p[i]);
        EXPECT_EQ(ringOf(outline), expected);
        EXPECT_EQ(outline.gabaritCurrentContourVector(), added);
    }
}

TEST_F(PieceChainTest, InsertionBetweenAcceptsEitherOrderOfNeighbours)
{
    TestGabarit outline;
    const auto p = fillRing(outline, 3);
    CDbPointVYN* x = makePoint(5, 5);
    // b before a: the point goes between b and a.
    outline.gabaritAddContourVectorBetween(x, p[2], p[1]);
    EXPECT_EQ(ringOf(outline), (std::vector<CDbPointVYN*>{p[0], p[1], x, p[2]}));
    EXPECT_EQ(outline.gabaritCurrentContourVector(), x);

    CDbPointVYN* y = makePoint(6, 6);
    outline.gabaritAddContourVectorBetween(y, p[2], p[0]);
    EXPECT_EQ(ringOf(outline), (std::vector<CDbPointVYN*>{p[0], p[1], x, p[2], y}));
}

TEST_F(PieceChainTest, RefusedInsertionsLeaveTheRingAsItWas)
{
    TestGabarit outline;
    TestGabarit other;
    const auto p = fillRing(outline, 4);
    const auto q = fillRing(other, 2);
    std::unique_ptr<CDbPointVYN> loose(makePoint(7, 7));

    // Not neighbours: refused after the cursor went to a.
    EXPECT_THROW(outline.gabaritAddContourVectorBetween(loose.get(), p[0], p[2]), AssertionError);
    EXPECT_EQ(outline.gabaritCurrentContourVector(), p[0]);
    // A reference off the ring, null points, a point already on a ring.
    EXPECT_THROW(outline.gabaritAddContourVectorAfter(loose.get(), q[0]), AssertionError);
    EXPECT_THROW(outline.gabaritAddContourVectorAfter(nullptr, p[0]), AssertionError);
    EXPECT_THROW(outline.gabaritAddContourVectorBefore(loose.get(), nullptr), AssertionError);
    EXPECT_THROW(outline.gabaritAddContourVector(q[1]), AssertionError);
    EXPECT_THROW(outline.gabaritAddContourVectorAfter(p[3], p[0]), AssertionError);

    EXPECT_EQ(ringOf(outline), p);
    EXPECT_EQ(ringOf(other), q);
    EXPECT_EQ(loose->next(), nullptr);
}

TEST_F(PieceChainTest, SetFirstContourVectorMovesTheHeadOnly)
{
    TestGabarit outline;
    const auto p = fillRing(outline, 3);
    outline.gabaritFirstContourVector();
    outline.gabaritSetFirstContourVector(p[2]);
    EXPECT_EQ(outline.gabaritContourVectors(), p[2]);
    EXPECT_EQ(outline.gabaritCurrentContourVector(), p[0]);
    EXPECT_EQ(outline.gabaritGetContourIndex(p[0]), 2);

    std::unique_ptr<CDbPointVYN> loose(makePoint(7, 7));
    EXPECT_THROW(outline.gabaritSetFirstContourVector(loose.get()), AssertionError);
    EXPECT_THROW(outline.gabaritSetFirstContourVector(nullptr), AssertionError);

    // Putting the cursor: a ring point stays, any other point gives the head.
    outline.gabaritAddCurrentContourVector(p[1]);
    EXPECT_EQ(outline.gabaritCurrentContourVector(), p[1]);
    outline.gabaritAddCurrentContourVector(loose.get());
    EXPECT_EQ(outline.gabaritCurrentContourVector(), p[2]);
    outline.gabaritAddCurrentContourVector(nullptr);
    EXPECT_EQ(outline.gabaritCurrentContourVector(), nullptr);
}

TEST_F(PieceChainTest, InsertionWithAPieceNeedsNoCornersOnAnOutlineWithoutSeams)
{
    TestPiece piece;
    GabaritObject* outline = new TestGabarit();
    piece.addAGabarit(outline);
    CDbPointVYN* a = makePoint(0, 0);
    CDbPointVYN* b = makePoint(1, 0);
    CDbPointVYN* c = makePoint(2, 0);
    outline->gabaritAddContourVector(a, &piece);
    outline->gabaritAddContourVectorAfter(b, a, &piece);
    outline->gabaritAddContourVectorBetween(c, b, a, &piece);
    EXPECT_EQ(ringOf(*outline), (std::vector<CDbPointVYN*>{a, b, c}));
}

TEST_F(PieceChainTest, SamePositionFindsTheNearestContourPoint)
{
    TestGabarit outline;
    // Ring order: far (0.4 away), curve point exactly on the spot, near (0.1 away).
    CDbPointVYN* far = makePoint(10.4, 10.0);
    CDbPointVYN* onCurve = makePoint(10.0, 10.0, PointFeature::TypeCurve);
    CDbPointVYN* near = makePoint(10.0, 10.1, PointFeature::TypeIntermediate);
    CDbPointVYN* away = makePoint(50.0, 50.0);
    for (CDbPointVYN* point : {far, onCurve, near, away})
        outline.gabaritAddContourVector(point);

    GeoPoint2D spot(10.0, 10.0);
    CDbPointVYN* found = nullptr;
    EXPECT_TRUE(outline.gabaritVectorSamePosition(&spot, 0.5, &found));
    EXPECT_EQ(found, near);
    EXPECT_EQ(outline.gabaritCurrentContourVector(), near);

    // A window of 0.05 holds no contour point proper.
    EXPECT_FALSE(outline.gabaritVectorSamePosition(&spot, 0.05, &found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(outline.gabaritCurrentContourVector(), far);

    EXPECT_THROW(outline.gabaritVectorSamePosition(nullptr, 1.0, &found), AssertionError);
}

TEST_F(PieceChainTest, DetachingJoinsTheNeighboursAndClearsTheCursor)
{
    TestGabarit outline;
    const auto p = fillRing(outline, 3);
    GabaritManip::detachVectorFromContour(&outline, p[1]);
    EXPECT_EQ(ringOf(outline), (std::vector<CDbPointVYN*>{p[0], p[2]}));
    EXPECT_EQ(outline.gabaritCurrentContourVector(), nullptr);
    EXPECT_EQ(p[1]->next(), nullptr);
    EXPECT_EQ(p[1]->previous(), nullptr);
    EXPECT_THROW(GabaritManip::detachVectorFromContour(&outline, p[1]), AssertionError);
    EXPECT_THROW(GabaritManip::detachVectorFromContour(nullptr, p[0]), AssertionError);
    CDbPointVYN* detached = p[1];
    CDbPointVYN::destroyVectorObject(&detached);
}

TEST_F(PieceChainTest, DetachingTheHeadChoosesTheNextContourPointProper)
{
    struct Case {
        const char* name;
        std::vector<PointFeature::PointType> types; // of the points after the head
        int newHead;                                // index into the ring, -1 for none
    };
    const Case cases[] = {
        {"first proper point after curve points", {PointFeature::TypeCurve, PointFeature::TypeIntermediate}, 2},
        {"no proper point: the head's next", {PointFeature::TypeCurve, PointFeature::TypeOrdinary}, 1},
        {"only point: empty ring", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGabarit outline;
        std::vector<CDbPointVYN*> p = {makePoint(0, 0)};
        outline.gabaritAddContourVector(p[0]);
        for (PointFeature::PointType type : c.types) {
            p.push_back(makePoint(p.size(), 1, type));
            outline.gabaritAddContourVector(p.back());
        }
        GabaritManip::detachVectorFromContour(&outline, p[0]);
        EXPECT_EQ(outline.gabaritContourVectors(), c.newHead < 0 ? nullptr : p[c.newHead]);
        EXPECT_EQ(outline.gabaritContourVectorQty(), static_cast<short>(c.types.size()));
        CDbPointVYN::destroyVectorObject(&p[0]);
    }
}

TEST_F(PieceChainTest, EquivalentPointsBetweenOutlinesByIndexAndById)
{
    TestGabarit source;
    TestGabarit byIndexTarget;
    TestGabarit byIdTarget;
    const auto p = fillRing(source, 3);
    const auto q = fillRing(byIndexTarget, 3);
    // Same ids in another order: (p2, p0).
    for (CDbPointVYN* point : {p[2], p[0]})
        byIdTarget.gabaritAddContourVector(CDbPointVYN::create(point, kKeepId));

    EXPECT_EQ(source.vectorEquivalent(&byIndexTarget, p[1], true), q[1]);
    EXPECT_EQ(byIndexTarget.vectorEquivalentOf(&source, p[2]), q[2]);
    EXPECT_EQ(source.vectorEquivalent(&byIdTarget, p[0], false), byIdTarget.gabaritGetContourVector(2));
    EXPECT_EQ(source.vectorEquivalent(&byIdTarget, p[1], false), nullptr);
    // Index 3 does not exist in a two-point ring.
    EXPECT_THROW(source.vectorEquivalent(&byIdTarget, p[2], true), IndexError);
    EXPECT_EQ(byIdTarget.vectorEquivalentOf(&source, p[2]), nullptr);
    EXPECT_EQ(source.vectorEquivalent(&byIndexTarget, q[0], true), nullptr);
    EXPECT_THROW(source.vectorEquivalent(nullptr, p[0], true), AssertionError);
}

TEST_F(PieceChainTest, OutlineSubObjectsLeaveCurvePointsToTheirCurve)
{
    TestGabarit outline;
    CDbPointVYN* a = makePoint(0, 0);
    CDbPointVYN* inside = makePoint(1, 1, PointFeature::TypeCurve);
    CDbPointVYN* b = makePoint(2, 0);
    for (CDbPointVYN* point : {a, inside, b})
        outline.gabaritAddContourVector(point);
    EXPECT_EQ(outline.subObjects(), (QListEx<CDbObjetVYN*>{a, b}));
}

TEST_F(PieceChainTest, TearDownDetachesEveryPointAndNullsThePointer)
{
    int removals = 0;
    GabaritObject* outline = new CountingGabarit(&removals);
    fillRing(*outline, 4);
    GabaritObject::removeAGabarit(nullptr, &outline);
    EXPECT_EQ(outline, nullptr);
    EXPECT_EQ(removals, 4);
    EXPECT_THROW(GabaritObject::removeAGabarit(nullptr, nullptr), AssertionError);
}

TEST_F(PieceChainTest, OutlineFactoryMustBeRegistered)
{
    const GabaritObject::Factory previous = GabaritObject::implementationP0();
    GabaritObject::registerImplementationP0(GabaritObject::Factory());
    try {
        GabaritObject::create();
        ADD_FAILURE() << "create without a factory";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "No implementation has been registered yet");
    }
    GabaritObject::registerImplementationP0([] { return static_cast<GabaritObject*>(new TestGabarit()); });
    std::unique_ptr<GabaritObject> made(GabaritObject::create());
    EXPECT_NE(dynamic_cast<TestGabarit*>(made.get()), nullptr);
    GabaritObject::registerImplementationP0(previous);
}

// ---- the piece ----

TEST_F(PieceChainTest, OutlineChainWalkVisitsEachOutlineOnce)
{
    TestPiece piece;
    GabaritObject* g[3];
    for (auto& outline : g) {
        outline = new TestGabarit();
        piece.addAGabarit(outline);
    }
    EXPECT_EQ(piece.getGabaritsNumber(), 3);
    EXPECT_EQ(piece.getGabarits(), g[0]);
    EXPECT_EQ(piece.getFirstGabarit(), g[0]);
    EXPECT_EQ(piece.getNextGabarit(), g[1]);
    EXPECT_EQ(piece.getNextGabarit(), g[2]);
    EXPECT_EQ(piece.getNextGabarit(), nullptr);
    EXPECT_EQ(piece.getNextGabarit(), nullptr);

    // An outline already in a chain would make a cycle.
    EXPECT_THROW(piece.addAGabarit(g[1]), AssertionError);
    EXPECT_THROW(piece.addAGabarit(g[2]), AssertionError);
    EXPECT_THROW(piece.addAGabarit(nullptr), AssertionError);
    EXPECT_EQ(piece.getGabaritsNumber(), 3);
}

TEST_F(PieceChainTest, RemovingTheHeadOutlineMakesTheSecondTheHead)
{
    TestPiece piece;
    GabaritObject* first = new TestGabarit();
    GabaritObject* second = new TestGabarit();
    GabaritObject* third = new TestGabarit();
    for (GabaritObject* outline : {first, second, third})
        piece.addAGabarit(outline);
    fillRing(*first, 2);
    piece.getFirstGabarit();
    piece.getNextGabarit(); // the cursor on the second

    piece.removeAGabarit(first);
    EXPECT_EQ(piece.getGabarits(), second);
    EXPECT_EQ(piece.getGabaritsNumber(), 2);
    EXPECT_EQ(piece.getNextGabarit(), nullptr); // the cursor was cleared, not left on the second
    EXPECT_EQ(first->nextGabarit(), nullptr);
    EXPECT_THROW(piece.removeAGabarit(first), AssertionError);
    GabaritObject::removeAGabarit(&piece, &first);

    TestPiece empty;
    EXPECT_THROW(empty.removeAGabarit(second), AssertionError);
}

TEST_F(PieceChainTest, InternalPointsFormAnOpenChain)
{
    TestPiece piece;
    CDbPointVYN* a = makePoint(0, 0);
    CDbPointVYN* b = makePoint(1, 0);
    CDbPointVYN* c = makePoint(2, 0);
    for (CDbPointVYN* point : {a, b, c})
        piece.groupAddVector(point);
    piece.groupAddVector(b); // already listed: nothing changes
    EXPECT_EQ(piece.groupVectorsList(), (QListEx<CDbPointVYN*>{a, b, c}));
    EXPECT_EQ(a->previous(), nullptr);
    EXPECT_EQ(c->next(), nullptr);
    EXPECT_EQ(piece.groupFirstVector(), a);
    EXPECT_EQ(piece.groupNextVector(), b);
    EXPECT_EQ(piece.groupGetVectorIndex(c), 3);

    piece.groupRemoveVector(a);
    EXPECT_EQ(piece.groupVectors(), b);
    EXPECT_EQ(b->previous(), nullptr);
    EXPECT_FALSE(piece.isGroupVector(a));
    EXPECT_EQ(piece.groupNextVector(), nullptr); // the cursor was cleared
    EXPECT_THROW(piece.groupRemoveVector(a), AssertionError);
    EXPECT_THROW(piece.isGroupVector(nullptr), AssertionError);
    CDbPointVYN::destroyVectorObject(&a);
}

TEST_F(PieceChainTest, ContourPointCannotJoinTheInternalPoints)
{
    TestPiece piece;
    GabaritObject* outline = new TestGabarit();
    piece.addAGabarit(outline);
    const auto p = fillRing(*outline, 2);
    EXPECT_THROW(piece.groupAddVector(p[0]), AssertionError);
    EXPECT_EQ(piece.groupVectors(), nullptr);
    EXPECT_EQ(ringOf(*outline), p);
}

TEST_F(PieceChainTest, PieceSubObjectsListOutlinesThenTheirPointsThenInternalPoints)
{
    TestPiece piece;
    GabaritObject* outline = new TestGabarit();
    piece.addAGabarit(outline);
    const auto p = fillRing(*outline, 2);
    CDbPointVYN* inner = makePoint(5, 5);
    piece.groupAddVector(inner);
    // Then the piece-information text's centre and the grain-line centre.
    EXPECT_EQ(piece.subObjects(), (QListEx<CDbObjetVYN*>{outline, p[0], p[1], inner, piece.getTexts().first()->center(),
                                                        piece.getGrainLineCenter()}));
}

TEST_F(PieceChainTest, EquivalentPointInAnotherPieceByIdOrByStructure)
{
    TestPiece source;
    TestPiece target;
    CDbPointVYN* a = makePoint(0, 0);
    CDbPointVYN* b = makePoint(1, 0);
    source.groupAddVector(a);
    source.groupAddVector(b);
    // The target holds a copy of b with b's id in a contour, and a fresh point.
    GabaritObject* outline = new TestGabarit();
    target.addAGabarit(outline);
    CDbPointVYN* bCopy = CDbPointVYN::create(b, kKeepId);
    outline->gabaritAddContourVector(bCopy);
    CDbPointVYN* other = makePoint(3, 3);
    target.groupAddVector(other);

    EXPECT_EQ(source.vectorEquivalent(&target, b, false), bCopy);
    EXPECT_EQ(source.vectorEquivalent(&target, a, false), nullptr);
    // By structure: the test side pairs internal points by position in the chain.
    EXPECT_EQ(source.vectorEquivalent(&target, a, true), other);
    EXPECT_THROW(source.vectorEquivalent(nullptr, a, false), AssertionError);
    EXPECT_THROW(source.vectorEquivalent(&target, nullptr, true), AssertionError);
}

TEST_F(PieceChainTest, GradationComesFromTheSideAndTheBaseRefuses)
{
    GradationData* nest = reinterpret_cast<GradationData*>(0x1000);
    TestPiece piece(nest);
    EXPECT_EQ(piece.getGradation(), nest);
    EXPECT_THROW(piece.CDbGroupObject::getGradation(), AssertionError);
}

TEST_F(PieceChainTest, FreshPieceStateFollowsItsStatus)
{
    struct Case {
        CDbGroupObject::eStatus status;
        bool piece;
        bool piece3D;
    };
    const Case cases[] = {
        {CDbGroupObject::eShape, false, false},
        {CDbGroupObject::ePiece, true, false},
        {CDbGroupObject::e3DPiece, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        TestPiece piece(nullptr, c.status);
        EXPECT_EQ(piece.isPiece(), c.piece);
        EXPECT_EQ(piece.is3DPiece(), c.piece3D);
        EXPECT_EQ(piece.getGrainLine(), c.piece);
        EXPECT_EQ(piece.Lock(), CDbGroupObject::eLockNone);
        EXPECT_FALSE(piece.isMirror());
        EXPECT_FALSE(piece.hasTemplate());
        EXPECT_EQ(piece.Plan(), nullptr);
        EXPECT_TRUE(piece.isDisplay());
        EXPECT_NE(piece.fCTTransfer(), nullptr);
    }
}

TEST_F(PieceChainTest, PlanIsStoredAndNotOwned)
{
    int planStandIn = 0;
    t_Plan* plan = reinterpret_cast<t_Plan*>(&planStandIn);
    TestPiece piece;
    piece.setPlan(plan);
    EXPECT_EQ(piece.Plan(), plan);
    piece.setPlan(nullptr);
    EXPECT_EQ(piece.Plan(), nullptr);
}

TEST_F(PieceChainTest, DestroyGroupDeletesWhatThePieceHoldsAndNullsThePointer)
{
    CDbGroupObject* piece = new TestPiece();
    GabaritObject* outline = new TestGabarit();
    piece->addAGabarit(outline);
    fillRing(*outline, 3);
    piece->groupAddVector(makePoint(1, 1));
    piece->addImageEnd(new CDbImage());
    // AddressSanitizer reports whatever the piece fails to free.
    CDbGroupObject::destroyGroup(&piece);
    EXPECT_EQ(piece, nullptr);
    CDbGroupObject::destroyGroup(&piece); // a null piece is left alone
    EXPECT_THROW(CDbGroupObject::destroyGroup(nullptr), AssertionError);
}

TEST_F(PieceChainTest, ImagesAreKeptOnceEachInOrder)
{
    TestPiece piece;
    CDbImage* first = new CDbImage();
    CDbImage* second = new CDbImage();
    piece.addImageEnd(first);
    piece.addImageEnd(second);
    EXPECT_EQ(piece.getImages(), (QListEx<CDbImage*>{first, second}));
    EXPECT_THROW(piece.addImageEnd(first), AssertionError);
    EXPECT_THROW(piece.addImageEnd(nullptr), AssertionError);
    EXPECT_EQ(piece.getImages().size(), 2);

    std::unique_ptr<CDbPointVYN> a(makePoint(0, 0));
    std::unique_ptr<CDbPointVYN> b(makePoint(1, 0));
    CDbImage* found = first;
    short corner = 7;
    EXPECT_FALSE(piece.grInImage(a.get(), &found, &corner));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(corner, 7);
    EXPECT_THROW(piece.grInImage(nullptr, &found, &corner), AssertionError);
    EXPECT_THROW(piece.grLgHavingSegmentWithImage(a.get(), nullptr), AssertionError);
    TestPiece bare;
    EXPECT_EQ(bare.grLgHavingSegmentWithImage(a.get(), b.get()), 0.0);
}

} // namespace
