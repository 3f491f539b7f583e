// The plan's chain of pieces and the segment records of a piece's contour.
#include "model/Plan.h"
#include "model/Segment.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/LineObject.h"
#include "model/tests/support/TestCurve.h"
#include "model/tests/support/TestPiece.h"
#include "model/tests/support/TestPlan.h"
#include "model/tests/support/TestPoint.h"

#include <gtest/gtest.h>

#include <QVector>

#include <memory>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

// A piece that counts its destructions, to see the plan free what it clears.
class CountedPiece : public TestPiece {
public:
    explicit CountedPiece(eStatus status = ePiece) : TestPiece(nullptr, status) {}
    ~CountedPiece() override { ++destroyed; }
    static inline int destroyed = 0;
};

QVector<CDbGroupObject*> chainOf(const t_Plan& plan)
{
    QVector<CDbGroupObject*> pieces;
    for (CDbGroupObject* piece = plan.firstGroup(); piece; piece = piece->nextPiece())
        pieces.append(piece);
    return pieces;
}

class PlanTest : public ::testing::Test {
protected:
    PlanTest() { CountedPiece::destroyed = 0; }
    ~PlanTest() override
    {
        t_Plan::removePlan(&plan);
        t_Plan::removePlan(&other);
    }

    // A new piece appended to the plan; the plan's chain holds it.
    CDbGroupObject* addPiece(t_Plan* to, CDbGroupObject::eStatus status = CDbGroupObject::ePiece)
    {
        auto* piece = new CountedPiece(status);
        to->addGroupToPlan(piece);
        return piece;
    }

    ScopedTestPointFactories points; // a piece makes its text and grain-line centres
    ScopedTestGroupIterator groupIterator;
    t_Plan* plan = new TestPlan();
    t_Plan* other = new TestPlan();
};

TEST_F(PlanTest, AddingAppendsAtTheEndAndTellsEachPieceItsPlan)
{
    EXPECT_EQ(plan->lastGroup(), nullptr);
    CDbGroupObject* a = addPiece(plan);
    CDbGroupObject* b = addPiece(plan);
    CDbGroupObject* c = addPiece(plan);
    EXPECT_EQ(chainOf(*plan), (QVector<CDbGroupObject*>{a, b, c}));
    EXPECT_EQ(plan->lastGroup(), c);
    for (CDbGroupObject* piece : {a, b, c})
        EXPECT_EQ(piece->Plan(), plan);
    EXPECT_EQ(plan->getGroupNumber(kEveryGroup), 3);
}

TEST_F(PlanTest, RemovingUnlinksThePieceAndLeavesItPlanless)
{
    struct Case {
        const char* name;
        int removed;
        std::vector<int> remaining;
    };
    const Case cases[] = {
        {"middle", 1, {0, 2}},
        {"first", 0, {1, 2}},
        {"last", 2, {0, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        t_Plan* local = new TestPlan();
        CDbGroupObject* pieces[] = {addPiece(local), addPiece(local), addPiece(local)};
        std::unique_ptr<CDbGroupObject> removed(pieces[test.removed]);
        local->removeGroup(removed.get());

        QVector<CDbGroupObject*> expected;
        for (int index : test.remaining)
            expected.append(pieces[index]);
        EXPECT_EQ(chainOf(*local), expected);
        EXPECT_EQ(local->lastGroup(), expected.last());
        EXPECT_EQ(removed->nextPiece(), nullptr);
        EXPECT_EQ(removed->Plan(), nullptr);

        // A piece taken out can go into another plan.
        other->addGroupToPlan(removed.release());
        t_Plan::removePlan(&local);
    }
}

TEST_F(PlanTest, RemovingTheOnlyPieceLeavesAnEmptyPlan)
{
    std::unique_ptr<CDbGroupObject> only(addPiece(plan));
    plan->removeGroup(only.get());
    EXPECT_EQ(plan->firstGroup(), nullptr);
    EXPECT_EQ(plan->lastGroup(), nullptr);
    EXPECT_EQ(plan->getGroupNumber(kEveryGroup), 0);
}

TEST_F(PlanTest, RefusedChangesLeaveBothPlansAsTheyWere)
{
    CDbGroupObject* mine = addPiece(plan);
    CDbGroupObject* theirs = addPiece(other);
    t_Plan* empty = new TestPlan();

    EXPECT_THROW(plan->addGroupToPlan(nullptr), AssertionError);
    // Added twice, the last piece would link to itself.
    EXPECT_THROW(plan->addGroupToPlan(mine), AssertionError);
    EXPECT_THROW(plan->removeGroup(nullptr), AssertionError);
    EXPECT_THROW(empty->removeGroup(mine), AssertionError);
    EXPECT_THROW(plan->removeGroup(theirs), AssertionError);

    EXPECT_EQ(chainOf(*plan), QVector<CDbGroupObject*>{mine});
    EXPECT_EQ(chainOf(*other), QVector<CDbGroupObject*>{theirs});
    EXPECT_EQ(mine->Plan(), plan);
    EXPECT_EQ(theirs->Plan(), other);
    EXPECT_EQ(chainOf(*empty), QVector<CDbGroupObject*>{});
    t_Plan::destroyPlan(&empty);
}

TEST_F(PlanTest, GroupNumberCountsWhatTheIteratorOfThatKindVisits)
{
    addPiece(plan, CDbGroupObject::eShape);
    addPiece(plan, CDbGroupObject::ePiece);
    addPiece(plan, CDbGroupObject::eShape);
    addPiece(plan, CDbGroupObject::e3DPiece);
    // Shapes first and in between: the walk of a kind starts at its first member.
    EXPECT_EQ(plan->getGroupNumber(kEveryGroup), 4);
    EXPECT_EQ(plan->getGroupNumber(kPiecesOnly), 2);
    EXPECT_EQ(plan->getGroupNumber(kGroupsNotPieces), 2);
    EXPECT_EQ(other->getGroupNumber(kPiecesOnly), 0);
}

TEST_F(PlanTest, GroupIteratorOverAPlanNeedsAFactoryAPlanAndAnIterator)
{
    EXPECT_THROW(AbstrIteratorGroup::create(static_cast<const t_Plan*>(nullptr), kEveryGroup), AssertionError);

    // Brings the working iterator back for the fixture's teardown.
    ScopedTestGroupIterator restoreAfterwards;
    AbstrIteratorGroup::registerImplementation(AbstrIteratorGroup::Factory());
    EXPECT_THROW(AbstrIteratorGroup::create(plan, kEveryGroup), FatalError);

    AbstrIteratorGroup::registerImplementation(
        [](CDbGroupObject*, eIteratorGroup) { return boost::shared_ptr<AbstrIteratorGroup>(); });
    try {
        AbstrIteratorGroup::create(plan, kEveryGroup);
        FAIL() << "no error";
    } catch (const FatalError& error) {
        EXPECT_STREQ(error.what(), "Unexpected value");
    }
}

TEST_F(PlanTest, ClearingDestroysEveryPiece)
{
    addPiece(plan);
    addPiece(plan, CDbGroupObject::eShape);
    addPiece(plan);
    plan->clearGroupsPlan();
    EXPECT_EQ(CountedPiece::destroyed, 3);
    EXPECT_EQ(plan->firstGroup(), nullptr);
    EXPECT_EQ(plan->lastGroup(), nullptr);
}

TEST_F(PlanTest, DestroyRefusesAPlanWithPiecesWhileRemoveClearsItFirst)
{
    addPiece(plan);
    addPiece(plan);
    const int plansBefore = TestPlan::destroyed;

    EXPECT_THROW(t_Plan::destroyPlan(&plan), AssertionError);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->getGroupNumber(kEveryGroup), 2);
    EXPECT_THROW(t_Plan::destroyPlan(nullptr), AssertionError);
    t_Plan* none = nullptr;
    EXPECT_THROW(t_Plan::destroyPlan(&none), AssertionError);

    t_Plan::removePlan(&plan);
    EXPECT_EQ(plan, nullptr);
    EXPECT_EQ(CountedPiece::destroyed, 2);
    EXPECT_EQ(TestPlan::destroyed, plansBefore + 1);

    EXPECT_NO_THROW(t_Plan::removePlan(&none));
    EXPECT_NO_THROW(t_Plan::removePlan(nullptr));
    EXPECT_EQ(TestPlan::destroyed, plansBefore + 1);
}

TEST_F(PlanTest, CopyRefersToTheSameChainAndView)
{
    CDbGroupObject* a = addPiece(plan);
    CDbGroupObject* b = addPiece(plan);
    plan->setActiveViewNum(3);
    TestPlan copy(*static_cast<TestPlan*>(plan));
    EXPECT_EQ(copy.getActiveViewNum(), 3);
    EXPECT_EQ(chainOf(copy), (QVector<CDbGroupObject*>{a, b}));
    EXPECT_EQ(TestPlan().getActiveViewNum(), 0);
}

TEST_F(PlanTest, PiecesWithoutMirrorsMakeAPlanWithoutMirrors)
{
    addPiece(plan);
    addPiece(plan);
    EXPECT_FALSE(plan->contianMirrorGroup());
    EXPECT_NO_THROW(plan->removeMirrorGroup());
    EXPECT_EQ(plan->getGroupNumber(kEveryGroup), 2);
}

TEST_F(PlanTest, TransferMovesEveryPieceInOrder)
{
    CDbGroupObject* a = addPiece(plan);
    CDbGroupObject* b = addPiece(plan);
    CDbGroupObject* c = addPiece(other);
    plan->transferGroupsToOtherPlan(other);
    EXPECT_EQ(chainOf(*plan), QVector<CDbGroupObject*>{});
    EXPECT_EQ(chainOf(*other), (QVector<CDbGroupObject*>{c, a, b}));
    EXPECT_EQ(a->Plan(), other);
}

// --- Segments ---------------------------------------------------------------------------

// The intermediate points of a curve, placed in the ring between its ends.
void linkIntermediates(CurveObject* curve)
{
    CDbPointVYN* previous = curve->getCurvePointByIndex(1);
    CDbPointVYN* end = curve->getCurvePointByIndex(curve->pointNumber());
    for (short i = 2; i < curve->pointNumber(); ++i) {
        CDbPointVYN* point = curve->getCurvePointByIndex(i);
        point->setType(PointFeature::TypeCurve);
        previous->setNext(point);
        point->setPrevious(previous);
        previous = point;
    }
    previous->setNext(end);
    end->setPrevious(previous);
}

class SegmentTest : public ::testing::Test {
protected:
    SegmentTest() : piece(std::make_unique<TestPiece>()), outline(new TestGabarit())
    {
        piece->addAGabarit(outline);
    }

    CDbPointVYN* contourPoint(double x, double y)
    {
        CDbPointVYN* point = CDbPointVYN::create();
        point->setXY(x, y);
        point->setType(PointFeature::TypeCorner);
        outline->gabaritAddContourVector(point);
        return point;
    }

    // The ring's points must all be placed before a curve is laid between two of them.
    CurveObject* curveBetween(CDbPointVYN* from, const GeoPoint2D& control, CDbPointVYN* to)
    {
        CurveObject* curve = CurveObject::create(from, control, to);
        curve->calculateCurve();
        linkIntermediates(curve);
        outline->addLastCurve(curve);
        return curve;
    }

    // The square A(0,0) B(10,0) C(10,10) D(0,10) with B-C bent out through (15,5).
    void buildSquare()
    {
        a = contourPoint(0, 0);
        b = contourPoint(10, 0);
        c = contourPoint(10, 10);
        d = contourPoint(0, 10);
        curve = curveBetween(b, GeoPoint2D(15, 5), c);
    }

    struct Expected {
        CDbPointVYN* first;
        CDbPointVYN* second;
        CurveObject* curve;
    };

    void expectSegments(const QListEx<VynSegment*>& segments, const std::vector<Expected>& expected)
    {
        ASSERT_EQ(segments.size(), static_cast<int>(expected.size()));
        for (int i = 0; i < segments.size(); ++i) {
            SCOPED_TRACE(i);
            const VynSegment& segment = *segments.at(i);
            EXPECT_EQ(segment.piece, piece.get());
            EXPECT_EQ(segment.outline, outline);
            EXPECT_EQ(segment.line, nullptr);
            EXPECT_EQ(segment.firstPoint, expected[i].first);
            EXPECT_EQ(segment.secondPoint, expected[i].second);
            EXPECT_EQ(segment.curve, expected[i].curve);
        }
    }

    static void destroy(QListEx<VynSegment*>& segments)
    {
        qDeleteAll(segments);
        segments.clear();
    }

    ScopedTestPointFactories pointFactories;
    ScopedTestCurveFactories curveFactories;
    std::unique_ptr<TestPiece> piece;
    TestGabarit* outline; // owned by the piece
    CDbPointVYN* a = nullptr;
    CDbPointVYN* b = nullptr;
    CDbPointVYN* c = nullptr;
    CDbPointVYN* d = nullptr;
    CurveObject* curve = nullptr;
};

TEST_F(SegmentTest, NullEndsGiveTheWholeContourFromItsFirstPoint)
{
    buildSquare();
    QListEx<VynSegment*> segments = getSegmentContourSEG(piece.get(), outline, nullptr, c);
    expectSegments(segments, {{a, b, nullptr}, {b, c, curve}, {c, d, nullptr}, {d, a, nullptr}});
    destroy(segments);
}

TEST_F(SegmentTest, EqualEndsGiveEverySegmentOnceStartingThere)
{
    buildSquare();
    QListEx<VynSegment*> segments = getSegmentContourSEG(piece.get(), outline, c, c);
    expectSegments(segments, {{c, d, nullptr}, {d, a, nullptr}, {a, b, nullptr}, {b, c, curve}});
    destroy(segments);
}

TEST_F(SegmentTest, DistinctEndsGiveTheSegmentsBetweenThemForward)
{
    buildSquare();
    QListEx<VynSegment*> segments = getSegmentContourSEG(piece.get(), outline, d, b);
    expectSegments(segments, {{d, a, nullptr}, {a, b, nullptr}});
    destroy(segments);
    segments = getSegmentContourSEG(piece.get(), outline, a, c);
    expectSegments(segments, {{a, b, nullptr}, {b, c, curve}});
    destroy(segments);
}

TEST_F(SegmentTest, TwoCurvesOnTheSamePairEachCarryTheirOwnDirection)
{
    // A contour of two points closed by two curves P->Q below and Q->P above.
    CDbPointVYN* p = contourPoint(0, 0);
    CDbPointVYN* q = contourPoint(10, 0);
    CurveObject* below = curveBetween(p, GeoPoint2D(5, -5), q);
    CurveObject* above = curveBetween(q, GeoPoint2D(5, 5), p);
    QListEx<VynSegment*> segments = getSegmentContourSEG(piece.get(), outline, p, p);
    expectSegments(segments, {{p, q, below}, {q, p, above}});
    destroy(segments);
}

TEST_F(SegmentTest, EndsOffTheContourAreRefusedAfterOneTurn)
{
    buildSquare();
    CDbPointVYN* intermediate = curve->getCurvePointByIndex(5);
    std::unique_ptr<TestPoint> loose(new TestPoint());
    struct Case {
        const char* name;
        CDbPointVYN* from;
        CDbPointVYN* to;
    };
    const Case cases[] = {
        {"from not on the contour", loose.get(), a},
        {"to not on the contour", a, loose.get()},
        // A curve's intermediate point lies on the ring, but no segment ends there.
        {"to inside a curve", a, intermediate},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_THROW(getSegmentContourSEG(piece.get(), outline, test.from, test.to), AssertionError);
    }
}

TEST_F(SegmentTest, NullPieceOutlineOrEmptyContourAreRefused)
{
    EXPECT_THROW(getSegmentContourSEG(piece.get(), outline, nullptr, nullptr), AssertionError);
    buildSquare();
    EXPECT_THROW(getSegmentContourSEG(nullptr, outline, a, a), AssertionError);
    EXPECT_THROW(getSegmentContourSEG(piece.get(), nullptr, a, a), AssertionError);
}

TEST_F(SegmentTest, SetAndGetCopyTheSixMembersInOrder)
{
    buildSquare();
    LineObject line;
    VynSegment segment;
    EXPECT_EQ(segment.piece, nullptr);
    EXPECT_EQ(segment.secondPoint, nullptr);
    setSegmentSEG(&segment, piece.get(), outline, &line, curve, b, c);

    CDbGroupObject* gotPiece = nullptr;
    GabaritObject* gotOutline = nullptr;
    LineObject* gotLine = nullptr;
    CurveObject* gotCurve = nullptr;
    CDbPointVYN* gotFirst = nullptr;
    CDbPointVYN* gotSecond = nullptr;
    getSegmentSEG(&segment, &gotPiece, &gotOutline, &gotLine, &gotCurve, &gotFirst, &gotSecond);
    EXPECT_EQ(gotPiece, piece.get());
    EXPECT_EQ(gotOutline, outline);
    EXPECT_EQ(gotLine, &line);
    EXPECT_EQ(gotCurve, curve);
    EXPECT_EQ(gotFirst, b);
    EXPECT_EQ(gotSecond, c);

    const VynSegment copy = segment;
    EXPECT_EQ(copy.line, &line);
    EXPECT_EQ(copy.firstPoint, b);

    EXPECT_THROW(setSegmentSEG(nullptr, piece.get(), outline, nullptr, nullptr, a, b), AssertionError);
    EXPECT_THROW(getSegmentSEG(nullptr, &gotPiece, &gotOutline, &gotLine, &gotCurve, &gotFirst, &gotSecond),
                 AssertionError);
    EXPECT_EQ(gotFirst, b);
}

} // namespace
