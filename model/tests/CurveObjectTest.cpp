// The curve's data model: construction, creation through the registered factories,
// slot rules, ownership of the intermediate and control points, the working curve
// and the stored-point iterator.
#include "model/CurveObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/LineObject.h"
#include "model/tests/support/ErrorText.h"
#include "model/tests/support/TestCurve.h"
#include "model/tests/support/TestPiece.h"
#include "model/tests/support/TestPoint.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace VynSystem;
using VynSystem::TestSupport::ScopedTestCurveFactories;
using VynSystem::TestSupport::errorText;
using VynSystem::TestSupport::ScopedTestPointFactories;
using VynSystem::TestSupport::TestCurve;
using VynSystem::TestSupport::TestGabarit;
using VynSystem::TestSupport::TestPiece;
using VynSystem::TestSupport::TestPoint;

namespace {

// Ends owned by the test, a curve (0,0)-(5,5)-(10,0) between them; the curve owns its
// control and intermediates and is destroyed before the ends.
class CurveObjectFixture : public ::testing::Test {
protected:
    CurveObjectFixture()
    {
        start = std::make_unique<TestPoint>();
        end = std::make_unique<TestPoint>();
        *start = GeoPoint2D(0.0, 0.0);
        *end = GeoPoint2D(10.0, 0.0);
        curve.reset(new TestCurve(start.get(), GeoPoint2D(5.0, 5.0), end.get()));
    }

    ScopedTestPointFactories pointFactories;
    ScopedTestCurveFactories curveFactories;
    std::unique_ptr<TestPoint> start;
    std::unique_ptr<TestPoint> end;
    std::unique_ptr<TestCurve> curve;
};

// All stored points in slot order.
std::vector<CDbPointVYN*> allSlots(const CurveObject& curve)
{
    std::vector<CDbPointVYN*> points;
    for (short i = 1; i <= curve.pointNumber(); ++i)
        points.push_back(curve.getCurvePointByIndex(i));
    return points;
}

} // namespace

TEST_F(CurveObjectFixture, ThreePointConstructionGivesTenSlotsOneControlAndEightCurvePoints)
{
    ASSERT_EQ(curve->pointNumber(), 10);
    EXPECT_EQ(curve->getCurvePointByIndex(1), start.get());
    EXPECT_EQ(curve->getCurvePointByIndex(10), end.get());
    EXPECT_EQ(curve->endPoint(CDbGeoObjetVYN::begin), start.get());
    EXPECT_EQ(curve->endPoint(CDbGeoObjetVYN::end), end.get());
    ASSERT_EQ(curve->controlPoints().size(), 1);
    ASSERT_NE(curve->controlPoint(), nullptr);
    EXPECT_EQ(curve->controlPoint()->type(), PointFeature::TypeOrdinary);
    EXPECT_EQ(static_cast<const GeoPoint2D&>(*curve->controlPoint()), GeoPoint2D(5.0, 5.0));
    for (short i = 2; i <= 9; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(curve->getCurvePointByIndex(i), nullptr);
        EXPECT_EQ(curve->getCurvePointByIndex(i)->type(), PointFeature::TypeCurve);
    }
    EXPECT_EQ(curve->next(), nullptr);
    EXPECT_FALSE(curve->isSpline());
}

TEST_F(CurveObjectFixture, CalculateCurvePlacesIntermediatesAtNinthsOfTheParameter)
{
    ASSERT_TRUE(curve->calculateCurve());
    // B(t) = (1-t)^2 (0,0) + 2t(1-t) (5,5) + t^2 (10,0) = (10t, 10t(1-t)), t = (i-1)/9.
    for (short i = 2; i <= 9; ++i) {
        SCOPED_TRACE(i);
        const double t = (i - 1) / 9.0;
        const CDbPointVYN* p = curve->getCurvePointByIndex(i);
        EXPECT_NEAR(p->x(), 10.0 * t, 1e-12);
        EXPECT_NEAR(p->y(), 10.0 * t * (1.0 - t), 1e-12);
    }
}

TEST(CurveObjectSampling, TableRowsAreBernsteinWeightsAtNinths)
{
    for (short k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        const double t = k / 9.0;
        const CurveObject::BezierRow& row = CurveObject::bezierRow(k);
        EXPECT_NEAR(row.b0, (1 - t) * (1 - t), 1e-15);
        EXPECT_NEAR(row.b1, 2 * t * (1 - t), 1e-15);
        EXPECT_NEAR(row.b2, t * t, 1e-15);
        EXPECT_NEAR(row.b0 + row.b1 + row.b2, 1.0, 1e-15);
    }
    EXPECT_THROW(CurveObject::bezierRow(0), FatalError);
    EXPECT_THROW(CurveObject::bezierRow(9), FatalError);
}

TEST_F(CurveObjectFixture, CalculateCurveWithCoincidentEndsReturnsFalseAndMovesNothing)
{
    ASSERT_TRUE(curve->calculateCurve());
    const GeoPoint2D before = *curve->getCurvePointByIndex(5);
    *end = GeoPoint2D(0.0, 0.0);
    EXPECT_FALSE(curve->calculateCurve());
    EXPECT_EQ(static_cast<const GeoPoint2D&>(*curve->getCurvePointByIndex(5)), before);
}

TEST_F(CurveObjectFixture, CalculateCurveRefusesAnEmptySlot)
{
    curve->storedPoints()[0] = nullptr; // the start slot; the test still owns the start
    EXPECT_THROW(curve->calculateCurve(), AssertionError);
    curve->storedPoints()[0] = start.get();
}

TEST(CurveObjectConstruction, AnEndOfTypeCurveBecomesIntermediate)
{
    ScopedTestPointFactories pointFactories;
    TestPoint start;
    TestPoint end;
    start.setType(PointFeature::TypeCurve);
    end = GeoPoint2D(4.0, 0.0);
    {
        TestCurve curve(&start, GeoPoint2D(2.0, 2.0), &end);
        EXPECT_EQ(start.type(), PointFeature::TypeIntermediate);
        EXPECT_EQ(end.type(), PointFeature::TypeOrdinary);
    }
    EXPECT_THROW(TestCurve(nullptr, GeoPoint2D(), &end), AssertionError);
    EXPECT_THROW(TestCurve(&start, GeoPoint2D(), nullptr), AssertionError);
    EXPECT_THROW(TestCurve(static_cast<const CurveObject*>(nullptr), true, true, kNewId), AssertionError);
}

TEST(CurveObjectCreation, CreateWithoutRegisteredFactoryIsFatal)
{
    ScopedTestPointFactories pointFactories;
    ScopedTestCurveFactories restoreAfterwards;
    CurveObject::setImplementations(CurveObject::Implementations());
    TestPoint a;
    TestPoint b;
    EXPECT_EQ(errorText<FatalError>([] { CurveObject::create(); }), "No implementation has been registered yet");
    EXPECT_EQ(errorText<FatalError>([&] { CurveObject::create(&a, GeoPoint2D(), &b); }),
              "No implementation has been registered yet");
}

TEST(CurveObjectCreation, RegisteredFactoriesBuildTheSidesCurveAndTheGuardRestoresThem)
{
    ScopedTestPointFactories pointFactories;
    const CurveObject::Implementations before = CurveObject::implementations();
    {
        ScopedTestCurveFactories curveFactories;
        TestPoint a;
        TestPoint b;
        b = GeoPoint2D(3.0, 0.0);
        std::unique_ptr<CurveObject> empty(CurveObject::create());
        EXPECT_NE(dynamic_cast<TestCurve*>(empty.get()), nullptr);
        EXPECT_NE(empty->controlPoint(), nullptr);
        EXPECT_EQ(empty->getCurvePointByIndex(1), nullptr);
        std::unique_ptr<CurveObject> full(CurveObject::create(&a, GeoPoint2D(1.0, 1.0), &b));
        EXPECT_EQ(full->endPoint(CDbGeoObjetVYN::end), &b);
    }
    EXPECT_EQ(static_cast<bool>(CurveObject::implementations().p0), static_cast<bool>(before.p0));
    EXPECT_EQ(static_cast<bool>(CurveObject::implementations().p3a), static_cast<bool>(before.p3a));
}

TEST_F(CurveObjectFixture, CreateFromSourceCopiesControlsAndOnlyTheAskedSlots)
{
    ASSERT_TRUE(curve->calculateCurve());
    struct Case {
        const char* name;
        bool copyEnds;
        bool copyIntermediates;
    };
    const Case cases[] = {{"nothing", false, false}, {"ends", true, false}, {"intermediates", false, true},
                          {"all", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CurveObject> copy(CurveObject::create(curve.get(), c.copyEnds, c.copyIntermediates, kKeepId));
        ASSERT_EQ(copy->pointNumber(), 10);
        ASSERT_NE(copy->controlPoint(), nullptr);
        EXPECT_NE(copy->controlPoint(), curve->controlPoint());
        EXPECT_EQ(static_cast<const GeoPoint2D&>(*copy->controlPoint()), GeoPoint2D(5.0, 5.0));
        for (short i = 1; i <= 10; ++i) {
            SCOPED_TRACE(i);
            const bool isEnd = i == 1 || i == 10;
            const bool copied = isEnd ? c.copyEnds : c.copyIntermediates;
            CDbPointVYN* p = copy->getCurvePointByIndex(i);
            if (!copied) {
                EXPECT_EQ(p, nullptr);
                continue;
            }
            ASSERT_NE(p, nullptr);
            EXPECT_NE(p, curve->getCurvePointByIndex(i)); // a copy, not the point itself
            EXPECT_EQ(static_cast<const GeoPoint2D&>(*p), static_cast<const GeoPoint2D&>(*curve->getCurvePointByIndex(i)));
            EXPECT_EQ(p->Num_ID(), curve->getCurvePointByIndex(i)->Num_ID());
        }
        // Copied ends belong to nobody else here: free them with the copy.
        for (short i : {short(1), short(10)}) {
            CDbPointVYN* p = copy->getCurvePointByIndex(i);
            if (p != nullptr)
                CDbPointVYN::destroyVectorObject(&p);
        }
    }
    // The two-argument form is the "copy nothing" case.
    std::unique_ptr<CurveObject> plain(CurveObject::create(curve.get(), kNewId));
    EXPECT_EQ(plain->getCurvePointByIndex(1), nullptr);
    EXPECT_EQ(plain->getCurvePointByIndex(5), nullptr);
    EXPECT_NE(plain->Num_ID(), curve->Num_ID());
}

TEST_F(CurveObjectFixture, CreateFromListTakesTheListedPointsThemselves)
{
    TestPoint a;
    TestPoint b;
    TestPoint c;
    a = GeoPoint2D(0.0, 0.0);
    b = GeoPoint2D(1.0, 1.0);
    c = GeoPoint2D(2.0, 0.0);
    std::unique_ptr<CurveObject> fromList(CurveObject::create(curve.get(), kNewId, {&a, &b, &c}));
    ASSERT_EQ(fromList->pointNumber(), 3);
    EXPECT_EQ(allSlots(*fromList), (std::vector<CDbPointVYN*>{&a, &b, &c}));
    ASSERT_NE(fromList->controlPoint(), nullptr);
    EXPECT_NE(fromList->controlPoint(), curve->controlPoint());
    // The listed points stay the caller's: hand them back before the curve goes.
    fromList->setNullCurve();
}

TEST_F(CurveObjectFixture, SlotAccessRefusesBadIndicesAndTypes)
{
    EXPECT_EQ(errorText<AssertionError>([&] { curve->getCurvePointByIndex(0); }), "i < 1 || i > pointNumber()");
    EXPECT_EQ(errorText<AssertionError>([&] { curve->getCurvePointByIndex(11); }), "i < 1 || i > pointNumber()");
    EXPECT_EQ(errorText<AssertionError>([&] { curve->setCurvePointByIndex(nullptr, 2); }),
              "v == 0 || i < 1 || i > pointNumber()");
    TestPoint loose;
    EXPECT_EQ(errorText<AssertionError>([&] { curve->setCurvePointByIndex(&loose, 11); }),
              "v == 0 || i < 1 || i > pointNumber()");
    loose.setType(PointFeature::TypeCurve);
    EXPECT_EQ(errorText<FatalError>([&] { curve->setCurvePointByIndex(&loose, 1); }), "Wrong index");
    EXPECT_EQ(errorText<FatalError>([&] { curve->setCurvePointByIndex(&loose, 10); }), "Wrong index");
    EXPECT_EQ(curve->getCurvePointByIndex(1), start.get());
    EXPECT_EQ(errorText<AssertionError>([&] { curve->endPoint(static_cast<CDbGeoObjetVYN::e_Cote>(2)); }),
              "!(Le_Cote == begin || Le_Cote == end)");
}

TEST_F(CurveObjectFixture, PointPutInAnIntermediateSlotBecomesACurvePoint)
{
    CDbPointVYN* old = curve->getCurvePointByIndex(4);
    TestPoint* replacement = new TestPoint();
    replacement->setType(PointFeature::TypeIntermediate);
    curve->setCurvePointByIndex(replacement, 4);
    EXPECT_EQ(replacement->type(), PointFeature::TypeCurve);
    CDbPointVYN::destroyVectorObject(&old); // the curve now owns the replacement
}

TEST_F(CurveObjectFixture, AllocateInternalPointsRefusesOccupiedSlots)
{
    EXPECT_EQ(errorText<AssertionError>([&] { curve->allocateInternalPoints(); }), "Invalid Operation");
    curve->destroyInternalPoints();
    for (short i = 2; i <= 9; ++i)
        EXPECT_EQ(curve->getCurvePointByIndex(i), nullptr);
    curve->allocateInternalPoints();
    for (short i = 2; i <= 9; ++i)
        EXPECT_NE(curve->getCurvePointByIndex(i), nullptr);
}

TEST_F(CurveObjectFixture, CurveSameEndIDsAcceptsBothOrders)
{
    TestPoint other;
    {
        TestCurve same(start.get(), GeoPoint2D(1.0, 1.0), end.get());
        TestCurve reversed(end.get(), GeoPoint2D(1.0, 1.0), start.get());
        TestCurve different(start.get(), GeoPoint2D(1.0, 1.0), &other);
        EXPECT_TRUE(curve->curveSameEndIDs(&same));
        EXPECT_TRUE(curve->curveSameEndIDs(&reversed));
        EXPECT_FALSE(curve->curveSameEndIDs(&different));
    }
    EXPECT_THROW(curve->curveSameEndIDs(nullptr), AssertionError);
}

TEST_F(CurveObjectFixture, DestroyingAChainedCurveIsRefusedUntilEmptyAndDestroyUnchainsIt)
{
    CurveObject* chained = CurveObject::create(start.get(), GeoPoint2D(5.0, 5.0), end.get());
    chained->setNext(curve.get());
    CurveObject* handle = chained;
    // Intermediate slots are still full and the link is set: refused, nothing freed.
    EXPECT_THROW(CurveObject::destroyCurve(&handle), AssertionError);
    EXPECT_EQ(handle, chained);
    CurveObject::emptyAndDestroyCurve(chained);
    // The ends survive: they belong to the outline (here to the test).
    EXPECT_EQ(start->x(), 0.0);
    EXPECT_EQ(end->x(), 10.0);
    EXPECT_THROW(CurveObject::emptyAndDestroyCurve(nullptr), AssertionError);
    CurveObject* none = nullptr;
    EXPECT_THROW(CurveObject::destroyCurve(&none), AssertionError);
}

TEST_F(CurveObjectFixture, CloneElementDestructionNeverReachesACurve)
{
    EXPECT_EQ(errorText<FatalError>([&] { curve->destroyCloneElementParamsInstant(); }), "Wrong context");
}

TEST_F(CurveObjectFixture, QuadraticCurveTakesNoFurtherControlPoint)
{
    EXPECT_FALSE(curve->insertControlPoint(nullptr, nullptr, GeoPoint2D(1.0, 1.0), 0.1));
    EXPECT_EQ(curve->controlPoints().size(), 1);
}

TEST(CurveObjectTmpTest, WorkingCurveOwnsAllItsPointsAndItsDuplicateIsDeep)
{
    ScopedTestPointFactories pointFactories;
    std::unique_ptr<CurveObjectTmp> working(new CurveObjectTmp());
    ASSERT_EQ(working->pointNumber(), 10);
    *working->getCurvePointByIndex(10) = GeoPoint2D(9.0, 0.0);
    *working->controlPoint() = GeoPoint2D(4.5, 3.0);
    ASSERT_TRUE(working->calculateCurve());
    EXPECT_NE(working->getCurvePointByIndex(1)->type(), PointFeature::TypeCurve);
    EXPECT_EQ(working->getCurvePointByIndex(2)->type(), PointFeature::TypeCurve);

    std::unique_ptr<CurveObject> copy(working->duplicate(false, false, kKeepId));
    ASSERT_NE(dynamic_cast<CurveObjectTmp*>(copy.get()), nullptr);
    const std::vector<CDbPointVYN*> original = allSlots(*working);
    const std::vector<CDbPointVYN*> copied = allSlots(*copy);
    for (size_t i = 0; i < original.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(copied[i], nullptr);
        EXPECT_NE(copied[i], original[i]);
        EXPECT_EQ(static_cast<const GeoPoint2D&>(*copied[i]), static_cast<const GeoPoint2D&>(*original[i]));
    }
    EXPECT_NE(copy->controlPoint(), working->controlPoint());
    // Both are destroyed with their points: a shared point would be freed twice.
    copy.reset();
    working.reset();
}

TEST(CurveObjectTmpTest, WorkingCurveRefusesGradedSplit)
{
    ScopedTestPointFactories pointFactories;
    CurveObjectTmp working;
    CurveObject* first = nullptr;
    CurveObject* second = nullptr;
    EXPECT_EQ(errorText<AssertionError>([&] {
                  working.splitCurveGraded(working.getCurvePointByIndex(5), nullptr, false, nullptr, &first, &second,
                                           nullptr);
              }),
              "Invalid Operation");
}

TEST(CurveObjectTmpTest, EmptiedWorkingCurveIsDestroyedWithoutTouchingItsFormerEnds)
{
    ScopedTestPointFactories pointFactories;
    auto working = std::make_unique<CurveObjectTmp>();
    std::unique_ptr<CDbPointVYN> start(working->getCurvePointByIndex(1));
    std::unique_ptr<CDbPointVYN> end(working->getCurvePointByIndex(10));
    QVector<CDbPointVYN*> intermediates;
    for (short i = 2; i <= 9; ++i)
        intermediates.append(working->getCurvePointByIndex(i));
    working->setNullCurve(); // every point now belongs to the test
    working.reset();
    qDeleteAll(intermediates);
}

TEST_F(CurveObjectFixture, IteratorWalksTheAskedPointsInTheAskedWay)
{
    using It = IteratorCurvePoints;
    struct Case {
        It::eWhatPointsOfCurve what;
        It::eWayOfCurve way;
        std::vector<short> indices;
    };
    const Case cases[] = {
        {It::AllPoints, It::StartToEnd, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {It::AllPoints, It::EndToStart, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {It::IntermediatePoints, It::StartToEnd, {2, 3, 4, 5, 6, 7, 8, 9}},
        {It::IntermediatePoints, It::EndToStart, {9, 8, 7, 6, 5, 4, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "what " << c.what << " way " << c.way);
        It it(*curve, c.what, c.way);
        std::vector<CDbPointVYN*> expected;
        for (short i : c.indices)
            expected.push_back(curve->getCurvePointByIndex(i));
        std::vector<CDbPointVYN*> visited;
        CDbPointVYN* p = nullptr;
        while (it.next(p))
            visited.push_back(p);
        EXPECT_EQ(visited, expected);
        // first() starts the same walk again.
        it.first();
        ASSERT_TRUE(it.next(p));
        EXPECT_EQ(p, expected.front());
    }
}

TEST_F(CurveObjectFixture, IteratorFromAnEndWalksTowardsTheOtherEnd)
{
    CDbPointVYN* p = nullptr;
    IteratorCurvePoints fromEnd(*curve, end.get());
    ASSERT_TRUE(fromEnd.next(p));
    EXPECT_EQ(p, end.get());
    short count = 1;
    while (fromEnd.next(p))
        ++count;
    EXPECT_EQ(count, 10);
    EXPECT_EQ(p, start.get());

    TestPoint stranger;
    EXPECT_EQ(errorText<FatalError>([&] { IteratorCurvePoints(*curve, &stranger); }),
              "Wrong usage of curve iterator");
    EXPECT_THROW(IteratorCurvePoints(*curve, static_cast<const CDbPointVYN*>(nullptr)), AssertionError);
    EXPECT_THROW(IteratorCurvePoints(*curve, static_cast<IteratorCurvePoints::eWhatPointsOfCurve>(2),
                                     IteratorCurvePoints::StartToEnd),
                 AssertionError);
}

TEST_F(CurveObjectFixture, IteratorFromAPositionStartsThereOrIsEmptyWhenNothingIsThere)
{
    ASSERT_TRUE(curve->calculateCurve());
    TestPoint at;
    at = static_cast<const GeoPoint2D&>(*curve->getCurvePointByIndex(4)); // another object at point 4
    CDbPointVYN* p = nullptr;
    IteratorCurvePoints fromFour(*curve, IteratorCurvePoints::AllPoints, IteratorCurvePoints::StartToEnd, &at);
    ASSERT_TRUE(fromFour.next(p));
    EXPECT_EQ(p, curve->getCurvePointByIndex(4));

    at = GeoPoint2D(50.0, 50.0);
    for (auto way : {IteratorCurvePoints::StartToEnd, IteratorCurvePoints::EndToStart}) {
        SCOPED_TRACE(way);
        IteratorCurvePoints nowhere(*curve, IteratorCurvePoints::AllPoints, way, &at);
        EXPECT_FALSE(nowhere.next(p));
    }
}

TEST_F(CurveObjectFixture, FindingACurveFromAPointThatIsNoCurvePointIsRefused)
{
    TestGabarit outline;
    CDbPointVYN* first = start.get();
    CDbPointVYN* last = end.get();
    CurveObject* found = curve.get();
    EXPECT_THROW(CurveObject::findFirstAndEndPointsOfCurve(&outline, start.get(), &first, &last, &found),
                 AssertionError);
    // The outputs are cleared before the refusal.
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(last, nullptr);
    EXPECT_EQ(found, nullptr);
}

TEST_F(CurveObjectFixture, FindingACurveMissingFromTheOutlineIsRefused)
{
    // Contour ring start -> 2..9 -> end -> start, but the outline chains no curve.
    std::vector<CDbPointVYN*> ring = allSlots(*curve);
    for (size_t i = 0; i < ring.size(); ++i) {
        ring[i]->setNext(ring[(i + 1) % ring.size()]);
        ring[(i + 1) % ring.size()]->setPrevious(ring[i]);
    }
    TestGabarit outline;
    CDbPointVYN* first = nullptr;
    CDbPointVYN* last = nullptr;
    CurveObject* found = nullptr;
    EXPECT_THROW(CurveObject::findFirstAndEndPointsOfCurve(&outline, ring[4], &first, &last, &found),
                 AssertionError);
    // The walk found the ends before looking for the curve.
    EXPECT_EQ(first, start.get());
    EXPECT_EQ(last, end.get());
    EXPECT_EQ(found, nullptr);
    start->setNext(nullptr);
    start->setPrevious(nullptr);
    end->setNext(nullptr);
    end->setPrevious(nullptr);
}

namespace {

// Stored point 5 of (0,0)-(5,5)-(10,0) lies at t = 4/9: x = 10 t = 40/9,
// y = 2 t (1 - t) 5 = 200/81.
const GeoPoint2D kFifthStoredPoint(40.0 / 9.0, 200.0 / 81.0);

} // namespace

TEST_F(CurveObjectFixture, CornerInPlaceOfAContourCurveTakesItsPlaceOnTheRing)
{
    TestPiece piece;
    TestGabarit outline;
    CDbPointVYN* s = outline.addCorner(0, 0);
    CDbPointVYN* p = outline.addCorner(5, 5);
    CDbPointVYN* e = outline.addCorner(10, 0);
    CDbPointVYN* q = outline.addCorner(5, -5);
    CurveObject* onOutline = curve.get();
    CurveObject::generateCurveBetween(nullptr, &outline, s, e, {p}, &onOutline);
    onOutline->calculateCurve();

    CDbPointVYN* picked = onOutline->getCurvePointByIndex(5);
    onOutline->contronToPointOfPlan(&piece, &outline, nullptr, &picked, PointFeature::TypeIntermediate);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->type(), PointFeature::TypeIntermediate);
    EXPECT_NEAR(picked->x(), kFifthStoredPoint.x(), 1e-9);
    EXPECT_NEAR(picked->y(), kFifthStoredPoint.y(), 1e-9);
    EXPECT_EQ(outline.getFirstCurve(), nullptr);
    EXPECT_EQ(outline.gabaritContourVectorQty(), 4);
    EXPECT_EQ(s->next(), picked);
    EXPECT_EQ(picked->next(), e);
    EXPECT_EQ(e->next(), q);
}

TEST_F(CurveObjectFixture, CornerInPlaceOfALineCurveSplitsTheLineInTwoStraightOnes)
{
    TestPiece piece;
    CDbPointVYN* v1 = CDbPointVYN::create();
    *v1 = GeoPoint2D(0, 0);
    piece.groupAddVector(v1);
    CDbPointVYN* v2 = CDbPointVYN::create();
    *v2 = GeoPoint2D(10, 0);
    piece.groupAddVector(v2);
    auto* line = new LineObject();
    line->setV1AndV2(v1, v2);
    ASSERT_TRUE(piece.addLine(line)); // the piece owns it
    CurveObject* onLine = CurveObject::create(v1, GeoPoint2D(5, 5), v2);
    onLine->calculateCurve();
    line->setCurveLine(onLine);
    const CDbID idBefore = line->Num_ID();

    CDbPointVYN* picked = onLine->getCurvePointByIndex(5);
    onLine->contronToPointOfPlan(&piece, nullptr, line, &picked, PointFeature::TypeCorner);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->type(), PointFeature::TypeCorner);
    EXPECT_NEAR(picked->x(), kFifthStoredPoint.x(), 1e-9);
    EXPECT_NEAR(picked->y(), kFifthStoredPoint.y(), 1e-9);
    EXPECT_TRUE(piece.isGroupVector(picked));

    EXPECT_EQ(line->getV1(), v1);
    EXPECT_EQ(line->getV2(), picked);
    EXPECT_EQ(line->getCurveLine(), nullptr);
    EXPECT_FALSE(line->Num_ID() == idBefore);
    const QListEx<LineObject*> lines = piece.getLinesList();
    ASSERT_EQ(lines.size(), 2);
    const LineObject* rest = lines.at(0) == line ? lines.at(1) : lines.at(0);
    EXPECT_EQ(rest->getV1(), picked);
    EXPECT_EQ(rest->getV2(), v2);
    EXPECT_EQ(rest->getCurveLine(), nullptr);
    EXPECT_FALSE(rest->Num_ID() == line->Num_ID());
}

TEST_F(CurveObjectFixture, CornerInPlaceOfACurveRefusesBadArgumentsBeforeMakingAPoint)
{
    TestPiece piece;
    LineObject otherLine; // holds no curve: this curve is not its curve
    CDbPointVYN* picked = curve->getCurvePointByIndex(5);
    CDbPointVYN* none = nullptr;
    EXPECT_THROW(curve->contronToPointOfPlan(&piece, nullptr, nullptr, &picked, PointFeature::TypeCorner),
                 AssertionError);
    EXPECT_THROW(curve->contronToPointOfPlan(&piece, nullptr, &otherLine, &picked, PointFeature::TypeCorner),
                 AssertionError);
    EXPECT_THROW(curve->contronToPointOfPlan(nullptr, nullptr, &otherLine, &picked, PointFeature::TypeCorner),
                 AssertionError);
    EXPECT_THROW(curve->contronToPointOfPlan(&piece, nullptr, &otherLine, &none, PointFeature::TypeCorner),
                 AssertionError);
    // A curve that is not on the outline is refused by the outline (ASan checks no point leaks).
    TestGabarit outline;
    EXPECT_THROW(curve->contronToPointOfPlan(&piece, &outline, nullptr, &picked, PointFeature::TypeCorner),
                 AssertionError);
    EXPECT_EQ(picked, curve->getCurvePointByIndex(5));
    EXPECT_EQ(curve->pointNumber(), 10);
}
