// Measures and queries of a curve on an L-shaped polyline of stored points, whose
// lengths and positions are easy to compute by hand, and the contour-direction
// questions on a small ring.
#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/CurveManip.h"
#include "model/CurveObject.h"
#include "model/GradationData.h"
#include "model/tests/support/GradedFixture.h"
#include "model/tests/support/TestCurve.h"
#include "model/tests/support/TestPiece.h"
#include "model/tests/support/TestPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

constexpr double kEps = 1e-9;

// Stored point k (1..10) of the L curve: along x from (0, 0) to the corner (4, 0)
// (point 5), then up to (4, 5). Length 4 + 5 = 9.
GeoPoint2D lPosition(short k)
{
    return k <= 5 ? GeoPoint2D(k - 1, 0) : GeoPoint2D(4, k - 5);
}

class CurveMeasureTest : public ::testing::Test {
protected:
    CurveMeasureTest()
    {
        start = std::make_unique<TestPoint>();
        end = std::make_unique<TestPoint>();
        start->setXY(0, 0);
        end->setXY(4, 5);
        curve = std::make_unique<TestCurve>(start.get(), GeoPoint2D(10, 10), end.get());
        for (short k = 2; k <= 9; ++k)
            curve->getCurvePointByIndex(k)->setXY(lPosition(k).x(), lPosition(k).y());
    }

    CDbPointVYN* at(short k) const { return curve->getCurvePointByIndex(k); }

    std::unique_ptr<TestPoint> loosePoint(double x, double y)
    {
        auto point = std::make_unique<TestPoint>();
        point->setXY(x, y);
        return point;
    }

    // Medium positions at twice the current ones: the medium increment equals the position.
    void doubleInMedium()
    {
        for (short k = 1; k <= 10; ++k)
            setIncrements(*at(k), {GeoPoint2D(), GeoPoint2D(), GeoPoint2D(at(k)->x(), at(k)->y())});
    }

    ScopedTestPointFactories pointFactories;
    std::unique_ptr<TestPoint> start;
    std::unique_ptr<TestPoint> end;
    std::unique_ptr<TestCurve> curve;
};

TEST_F(CurveMeasureTest, LengthsSumTheSegmentsOfStoredPoints)
{
    EXPECT_NEAR(curve->length(), 9.0, kEps);
    EXPECT_NEAR(curve->getMediumCurveLength(), 9.0, kEps); // no grading: medium is current
    doubleInMedium();
    EXPECT_NEAR(curve->length(), 9.0, kEps);
    EXPECT_NEAR(curve->getMediumCurveLength(), 18.0, kEps);
}

TEST_F(CurveMeasureTest, PositionByLengthWalksFromEitherEnd)
{
    struct Case {
        double length;
        bool fromStart;
        bool found;
        GeoPoint2D expected;
    };
    const Case cases[] = {
        {2.5, true, true, GeoPoint2D(2.5, 0)},
        {6.0, true, true, GeoPoint2D(4, 2)},          // 4 along x, 2 up
        {9.0, true, true, GeoPoint2D(4, 5)},          // the whole length gives the far end
        {9.000005, true, true, GeoPoint2D(4, 5.000005)}, // within 1e-5: just beyond the end
        {9.001, true, false, GeoPoint2D()},
        {1.0, false, true, GeoPoint2D(4, 4)},
        {7.0, false, true, GeoPoint2D(2, 0)},         // 5 down, 2 back along x
        {9.0, false, true, GeoPoint2D(0, 0)},
        {0.0, true, false, GeoPoint2D()},
        {-0.000005, true, false, GeoPoint2D()},       // no point before the walk begins
        {-0.000005, false, false, GeoPoint2D()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << (c.fromStart ? " from start" : " from end"));
        GeoPoint2D out(-7, -7);
        EXPECT_EQ(curve->getPositionByCurveLength(c.length, c.fromStart ? start.get() : end.get(), &out), c.found);
        const GeoPoint2D expected = c.found ? c.expected : GeoPoint2D(-7, -7); // untouched on failure
        EXPECT_NEAR(out.x(), expected.x(), 1e-9);
        EXPECT_NEAR(out.y(), expected.y(), 1e-9);
    }
}

TEST_F(CurveMeasureTest, TwoPointCurveIsItsChord)
{
    QListEx<CDbPointVYN*> ends;
    ends.append(start.get());
    ends.append(end.get());
    std::unique_ptr<CurveObject> chord(CurveObject::create(curve.get(), kNewId, ends));
    ASSERT_EQ(chord->pointNumber(), 2);
    EXPECT_NEAR(chord->length(), std::sqrt(41.0), kEps); // |(4, 5)|
    EXPECT_DOUBLE_EQ(chord->getCurveDepth(), 0.0);
    EXPECT_FALSE(chord->isIntermediateInCurve(start.get()));
    EXPECT_EQ(chord->subObjects().size(), 1); // the control only
    chord->setSelectionInternalPointCurve(true);
    EXPECT_FALSE(start->isSelected());
    EXPECT_FALSE(end->isSelected());
}

TEST_F(CurveMeasureTest, PositionByMediumLengthAnswersAMediumPosition)
{
    doubleInMedium();
    // Medium polyline: (0, 0) -> (8, 0) -> (8, 10).
    GeoPoint2D out;
    ASSERT_TRUE(curve->getPositionByMediumCurveLength(12.0, start.get(), &out));
    EXPECT_NEAR(out.x(), 8.0, kEps);
    EXPECT_NEAR(out.y(), 4.0, kEps);
    ASSERT_TRUE(curve->getPositionByMediumCurveLength(3.0, end.get(), &out));
    EXPECT_NEAR(out.x(), 8.0, kEps);
    EXPECT_NEAR(out.y(), 7.0, kEps);
    EXPECT_FALSE(curve->getPositionByMediumCurveLength(18.1, start.get(), &out));
}

TEST_F(CurveMeasureTest, PositionAndLengthRefuseAStartThatIsNotAnEndObject)
{
    GeoPoint2D out;
    auto twin = loosePoint(0, 0); // at the start's place, but another object
    EXPECT_THROW(curve->getPositionByCurveLength(1.0, twin.get(), &out), AssertionError);
    EXPECT_THROW(curve->getPositionByMediumCurveLength(1.0, at(5), &out), AssertionError);
    EXPECT_THROW(curve->getPositionByCurveLength(1.0, start.get(), nullptr), AssertionError);
    EXPECT_THROW(curve->getPositionByCurveLength(1.0, nullptr, &out), AssertionError);
    EXPECT_THROW(curve->getLengthByPosition(twin.get(), start.get()), AssertionError);
    EXPECT_THROW(curve->getLengthByPosition(start.get(), nullptr), AssertionError);
}

TEST_F(CurveMeasureTest, LengthByPositionMeasuresAlongTheWalk)
{
    struct Case {
        GeoPoint2D position;
        bool fromStart;
        double expected;
    };
    const Case cases[] = {
        {GeoPoint2D(2.5, 0), true, 2.5},
        // On the second leg; its foot on the first leg's line is that leg's far end,
        // yet the point lies on the curve: 4 + 2.
        {GeoPoint2D(4, 2), true, 6.0},
        {GeoPoint2D(0, 0), false, 9.0},
        {GeoPoint2D(0.001, 0), false, 8.999},
        // Off the line but projecting inside segment (2,0)-(3,0): its own distance
        // from (2, 0) counts: 2 + sqrt(0.5).
        {GeoPoint2D(2.5, 0.5), true, 2.0 + std::sqrt(0.5)},
        // Projects inside no segment.
        {GeoPoint2D(10, 10), true, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x() << ", " << c.position.y());
        auto position = loosePoint(c.position.x(), c.position.y());
        EXPECT_NEAR(curve->getLengthByPosition(c.fromStart ? start.get() : end.get(), position.get()), c.expected,
                    1e-9);
    }
}

TEST_F(CurveMeasureTest, BoundingBoxesLeaveOutOrTakeInTheControl)
{
    const GeoRectangle box = curve->getCurveBounding();
    ASSERT_TRUE(box.isValid());
    EXPECT_DOUBLE_EQ(box.left(), 0.0);
    EXPECT_DOUBLE_EQ(box.right(), 4.0);
    EXPECT_DOUBLE_EQ(box.bottom(), 0.0);
    EXPECT_DOUBLE_EQ(box.top(), 5.0);

    // Five sizes, one per break, medium the third.
    const GradationData nest = makeNest({1, 2, 3, 4, 5}, 3);
    // Each point's box over the sizes carries the point boxes' own margin.
    auto probe = loosePoint(0, 0);
    const double margin = probe->getVectorBoundRectInGradation(&nest).right();
    // The control, graded: at (10, 20) with these increments its sizes stand at
    // (7, 21), (8, 21), (10, 21), (13, 21), (17, 21.5). The stored points are ungraded.
    curve->setControl(10, 20);
    setIncrements(*curve->controlPoint(),
                  {GeoPoint2D(-1, 0), GeoPoint2D(-2, 0), GeoPoint2D(0, 1), GeoPoint2D(3, 0), GeoPoint2D(4, 0.5)});
    const GeoRectangle graded = curve->getCurveBoundingByGradation(&nest);
    ASSERT_TRUE(graded.isValid());
    EXPECT_NEAR(graded.left(), 0.0 - margin, kEps);
    EXPECT_NEAR(graded.right(), 17.0 + margin, kEps);
    EXPECT_NEAR(graded.bottom(), 0.0 - margin, kEps);
    EXPECT_NEAR(graded.top(), 21.5 + margin, kEps);
    EXPECT_THROW(curve->getCurveBoundingByGradation(nullptr), AssertionError);

    TestCurve empty;
    EXPECT_FALSE(empty.getCurveBounding().isValid());
}

TEST_F(CurveMeasureTest, DepthIsTheFarthestIntermediateFromTheChord)
{
    // Distance of (x, y) from the chord (0,0)-(4,5) is |5x - 4y| / sqrt(41); the
    // corner (4, 0) is farthest: 20 / sqrt(41).
    EXPECT_NEAR(curve->getCurveDepth(), 20.0 / std::sqrt(41.0), 1e-9);
}

TEST_F(CurveMeasureTest, EndTangentAndControlReadTheControlPoint)
{
    const GeoPoint2D tangent = curve->getEndTangent(CDbGeoObjetVYN::end);
    EXPECT_DOUBLE_EQ(tangent.x(), 10.0);
    EXPECT_DOUBLE_EQ(tangent.y(), 10.0);
    curve->setControl(1.5, -2.0);
    double x = 0;
    double y = 0;
    curve->getControl(&x, &y);
    EXPECT_DOUBLE_EQ(x, 1.5);
    EXPECT_DOUBLE_EQ(y, -2.0);
    EXPECT_DOUBLE_EQ(curve->getEndTangent(CDbGeoObjetVYN::begin).x(), 1.5);

    curve->destroyControlPoints();
    EXPECT_THROW(curve->getEndTangent(CDbGeoObjetVYN::begin), AssertionError);
}

TEST_F(CurveMeasureTest, EndsAreFoundByPositionButOtherEndNeedsTheObject)
{
    auto twin = loosePoint(4, 5);
    EXPECT_EQ(curve->getEndPoint(twin.get()), end.get());
    auto elsewhere = loosePoint(2, 0);
    EXPECT_EQ(curve->getEndPoint(elsewhere.get()), nullptr);

    EXPECT_EQ(curve->getOtherEndPoint(start.get()), end.get());
    EXPECT_EQ(curve->getOtherEndPoint(end.get()), start.get());
    EXPECT_THROW(curve->getOtherEndPoint(twin.get()), FatalError);

    EXPECT_EQ(curve->getCurvatureNext(start.get()), at(2));
    EXPECT_EQ(curve->getCurvatureNext(end.get()), at(9));
    EXPECT_THROW(curve->getCurvatureNext(at(5)), FatalError);
    EXPECT_THROW(curve->getCurvatureNext(nullptr), AssertionError);
    EXPECT_THROW(curve->getEndPoint(nullptr), AssertionError);
}

TEST_F(CurveMeasureTest, MembershipByKind)
{
    struct Case {
        const CDbPointVYN* point;
        bool ends;
        bool intermediates;
        bool controls;
        bool expected;
    };
    const Case cases[] = {
        {start.get(), true, false, false, true},
        {start.get(), false, true, true, false},
        {at(5), false, true, false, true},
        {at(5), true, false, true, false},
        {curve->controlPoint(), false, false, true, true},
        {curve->controlPoint(), true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ends << c.intermediates << c.controls);
        EXPECT_EQ(curve->isVectorInCurve(c.point, c.ends, c.intermediates, c.controls), c.expected);
    }
    EXPECT_THROW(curve->isVectorInCurve(at(5), false, false, false), AssertionError);
    EXPECT_THROW(curve->isVectorInCurve(nullptr, true, true, true), AssertionError);

    EXPECT_TRUE(curve->isIntermediateInCurve(at(2)));
    EXPECT_TRUE(curve->isIntermediateInCurve(at(9)));
    EXPECT_FALSE(curve->isIntermediateInCurve(end.get()));
    EXPECT_THROW(curve->isIntermediateInCurve(nullptr), AssertionError);
}

TEST_F(CurveMeasureTest, IncludedInCurvePrefersAnIntermediatePointOverItsSegment)
{
    CDbPointVYN* first = start.get();
    CDbPointVYN* second = start.get();
    // On the corner, point 5: pass 1 answers (5, 6), not the segment (4, 5).
    GeoPoint2D corner(4.01, 0.01);
    ASSERT_TRUE(curve->includedInCurve(&corner, 0.1, &first, &second));
    EXPECT_EQ(first, at(5));
    EXPECT_EQ(second, at(6));

    GeoPoint2D onSegment(2.5, 0.05);
    ASSERT_TRUE(curve->includedInCurve(&onSegment, 0.1, &first, &second));
    EXPECT_EQ(first, at(3));
    EXPECT_EQ(second, at(4));

    GeoPoint2D off(2.5, 1.0);
    EXPECT_FALSE(curve->includedInCurve(&off, 0.1, &first, &second));
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_THROW(curve->includedInCurve(nullptr, 0.1, &first, &second), AssertionError);
}

TEST_F(CurveMeasureTest, IncludedInCurveMediumSearchesTheMediumPolyline)
{
    doubleInMedium();
    CDbPointVYN* first = nullptr;
    CDbPointVYN* second = nullptr;
    // (2.5, 0) is between medium (2, 0) and (4, 0): points 2 and 3.
    GeoPoint2D position(2.5, 0.0);
    ASSERT_TRUE(curve->includedInCurveMedium(&position, 0.1, &first, &second));
    EXPECT_EQ(first, at(2));
    EXPECT_EQ(second, at(3));
    // Medium point 4 is at (6, 0).
    GeoPoint2D onPoint(6.0, 0.05);
    ASSERT_TRUE(curve->includedInCurveMedium(&onPoint, 0.1, &first, &second));
    EXPECT_EQ(first, at(4));
    EXPECT_EQ(second, at(5));
    GeoPoint2D off(4.0, 5.0);
    EXPECT_FALSE(curve->includedInCurveMedium(&off, 0.1, &first, &second));
    EXPECT_THROW(curve->includedInCurveMedium(nullptr, 0.1, &first, &second), AssertionError);
}

TEST_F(CurveMeasureTest, SelectionNeedsAControlAndBothEnds)
{
    start->setVectorSelection(true);
    end->setVectorSelection(true);
    EXPECT_FALSE(curve->getSelectionCurve());
    EXPECT_FALSE(curve->getSelectionCurveControl());

    curve->setSelectionCurveControl(true);
    EXPECT_TRUE(curve->getSelectionCurveControl());
    EXPECT_TRUE(curve->getSelectionCurve());

    curve->setSelectionInternalPointCurve(true);
    for (short k = 2; k <= 9; ++k)
        EXPECT_TRUE(at(k)->isSelected()) << k;
    curve->setSelectionCurve(false);
    EXPECT_FALSE(start->getVectorSelection());
    EXPECT_FALSE(end->getVectorSelection());
    EXPECT_FALSE(curve->controlPoint()->getVectorSelection());
    for (short k = 2; k <= 9; ++k)
        EXPECT_FALSE(at(k)->isSelected()) << k;

    curve->setSelectionCurve(true);
    EXPECT_TRUE(curve->getSelectionCurve());
}

TEST_F(CurveMeasureTest, SubObjectsAreTheControlThenTheIntermediates)
{
    const QListEx<CDbObjetVYN*> owned = curve->subObjects();
    ASSERT_EQ(owned.size(), 9);
    EXPECT_EQ(owned.at(0), static_cast<CDbObjetVYN*>(curve->controlPoint()));
    for (short k = 2; k <= 9; ++k)
        EXPECT_EQ(owned.at(k - 1), static_cast<CDbObjetVYN*>(at(k))) << k;
}

TEST_F(CurveMeasureTest, PointWalksVisitTheIndicesInOrder)
{
    struct Case {
        IteratorCurvePoints::eWhatPointsOfCurve what;
        IteratorCurvePoints::eWayOfCurve way;
        std::vector<short> expected;
    };
    const Case cases[] = {
        {IteratorCurvePoints::AllPoints, IteratorCurvePoints::StartToEnd, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {IteratorCurvePoints::IntermediatePoints, IteratorCurvePoints::StartToEnd, {2, 3, 4, 5, 6, 7, 8, 9}},
        {IteratorCurvePoints::IntermediatePoints, IteratorCurvePoints::EndToStart, {9, 8, 7, 6, 5, 4, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << c.way);
        IteratorCurvePoints walk(*curve, c.what, c.way, nullptr);
        std::vector<CDbPointVYN*> expected;
        for (short k : c.expected)
            expected.push_back(at(k));
        std::vector<CDbPointVYN*> visited;
        CDbPointVYN* point = nullptr;
        while (walk.next(point))
            visited.push_back(point);
        EXPECT_EQ(visited, expected);
        EXPECT_FALSE(walk.next(point)); // stays exhausted
    }
    IteratorCurvePoints fromEnd(*curve, end.get());
    std::vector<CDbPointVYN*> visited;
    CDbPointVYN* point = nullptr;
    while (fromEnd.next(point))
        visited.push_back(point);
    ASSERT_EQ(visited.size(), 10u);
    EXPECT_EQ(visited.front(), end.get());
    EXPECT_EQ(visited.back(), start.get());
}

TEST_F(CurveMeasureTest, OutlineQueriesAnswerNothingForACurveOutsideTheOutline)
{
    TestGabarit outline;
    TestGabarit other;
    EXPECT_EQ(curve->getCurveIndexOnGabarit(&outline), 0);
    EXPECT_EQ(curve->getEquivalentCurve(&outline, &other), nullptr);
    EXPECT_EQ(CurveObject::getCurveWithEnd(&outline, start->Num_ID(), end->Num_ID()), nullptr);
    CurveObject* found = curve.get();
    EXPECT_FALSE(curve->isInOtherCurveEnd(&outline, start.get(), end.get(), &found));
    EXPECT_EQ(found, curve.get()); // untouched
    TestPiece piece;
    TestPiece clone;
    EXPECT_EQ(curve->getCurveEquivalent(&piece, &clone), nullptr);

    EXPECT_THROW(curve->getCurveIndexOnGabarit(nullptr), AssertionError);
    EXPECT_THROW(curve->getEquivalentCurve(&outline, nullptr), AssertionError);
    EXPECT_THROW(curve->getCurveEquivalent(nullptr, &clone), AssertionError);
    EXPECT_THROW(curve->isInOtherCurveEnd(&outline, start.get(), nullptr, &found), AssertionError);
}

// A ring start, end, far with the curve's intermediates linked in between its ends.
class CurveDirectionTest : public ::testing::Test {
protected:
    CDbPointVYN* ringPoint(double x, double y)
    {
        CDbPointVYN* point = CDbPointVYN::create();
        point->setXY(x, y);
        point->setType(PointFeature::TypeCorner);
        outline.gabaritAddContourVector(point);
        return point;
    }

    void TearDown() override
    {
        if (curve && curve->getCurvePointByIndex(2)->next() != nullptr)
            CurveManip::detachPointsInterior(curve.get(), &outline);
        curve.reset();
    }

    ScopedTestPointFactories pointFactories;
    TestGabarit outline;
    CDbPointVYN* a = ringPoint(0, 0);
    CDbPointVYN* b = ringPoint(10, 0);
    CDbPointVYN* c = ringPoint(5, 10);
    std::unique_ptr<TestCurve> curve;
};

TEST_F(CurveDirectionTest, CurveStoredWithTheContourIsEnteredAtItsStart)
{
    curve = std::make_unique<TestCurve>(a, GeoPoint2D(5, -5), b);
    CurveManip::insertPointsInterior(curve.get(), &outline);
    EXPECT_TRUE(curve->getCurveDirection());
    EXPECT_EQ(curve->getFirstVectorByContourDirection(true), a);
    EXPECT_EQ(curve->getFirstVectorByContourDirection(false), b);
    EXPECT_EQ(curve->getLastVectorByContourDirection(true), b);
}

TEST_F(CurveDirectionTest, CurveStoredAgainstTheContourIsEnteredAtItsEnd)
{
    // Stored from b to a while the ring runs a -> b.
    curve = std::make_unique<TestCurve>(b, GeoPoint2D(5, -5), a);
    CurveManip::insertPointsInterior(curve.get(), &outline);
    EXPECT_FALSE(curve->getCurveDirection());
    EXPECT_EQ(curve->getFirstVectorByContourDirection(true), a);
    EXPECT_EQ(curve->getFirstVectorByContourDirection(false), b);
}

TEST_F(CurveDirectionTest, EntryIsRefusedWhenTheIntermediatesAreNotInTheRing)
{
    curve = std::make_unique<TestCurve>(a, GeoPoint2D(5, -5), b);
    EXPECT_THROW(curve->getFirstVectorByContourDirection(true), AssertionError);
}

// Two pieces of one outline each, a square ring A, B, C, D with the curves A-B
// and C-D in that chain order; the second piece is a copy of the first.
class CurveOutlineTest : public ::testing::Test {
protected:
    struct Outline {
        TestGabarit* outline = nullptr;
        std::vector<CDbPointVYN*> ring;
        std::vector<CurveObject*> curves;
    };

    static Outline squareWithCurves(TestPiece& piece)
    {
        Outline made;
        made.outline = new TestGabarit();
        piece.addAGabarit(made.outline);
        const GeoPoint2D corners[] = {GeoPoint2D(0, 0), GeoPoint2D(10, 0), GeoPoint2D(10, 10), GeoPoint2D(0, 10)};
        for (const GeoPoint2D& corner : corners) {
            CDbPointVYN* point = CDbPointVYN::create();
            point->setXY(corner.x(), corner.y());
            point->setType(PointFeature::TypeCorner);
            made.outline->gabaritAddContourVector(point);
            made.ring.push_back(point);
        }
        for (int k : {0, 2}) {
            CurveObject* curve = new TestCurve(made.ring[k], GeoPoint2D(5, 5), made.ring[k + 1]);
            CurveManip::insertPointsInterior(curve, made.outline);
            made.outline->addLastCurve(curve);
            made.curves.push_back(curve);
        }
        return made;
    }

    ScopedTestPointFactories pointFactories;
    TestPiece piece;
    TestPiece copy;
    Outline original = squareWithCurves(piece);
    Outline copied = squareWithCurves(copy);
};

TEST_F(CurveOutlineTest, CurvesAreFoundByTheirPlaceInTheChain)
{
    CurveObject* second = original.curves[1];
    EXPECT_EQ(original.curves[0]->getCurveIndexOnGabarit(original.outline), 1);
    EXPECT_EQ(second->getCurveIndexOnGabarit(original.outline), 2);
    EXPECT_EQ(second->getCurveIndexOnGabarit(copied.outline), 0);

    EXPECT_EQ(second->getEquivalentCurve(original.outline, copied.outline), copied.curves[1]);
    EXPECT_EQ(second->getEquivalentCurve(copied.outline, original.outline), nullptr);
    EXPECT_EQ(second->getCurveEquivalent(&piece, &copy), copied.curves[1]);
    EXPECT_EQ(copied.curves[0]->getCurveEquivalent(&copy, &piece), original.curves[0]);
}

TEST_F(CurveOutlineTest, CurvesAreFoundByTheirEnds)
{
    const std::vector<CDbPointVYN*>& p = original.ring;
    EXPECT_EQ(CurveObject::getCurveWithEnd(original.outline, p[3]->Num_ID(), p[2]->Num_ID()), original.curves[1]);
    EXPECT_EQ(CurveObject::getCurveWithEnd(original.outline, p[0]->Num_ID(), p[1]->Num_ID()), original.curves[0]);
    EXPECT_EQ(CurveObject::getCurveWithEnd(original.outline, p[1]->Num_ID(), p[2]->Num_ID()), nullptr);

    CurveObject* other = nullptr;
    // The curve itself is skipped: only another curve with these ends counts.
    EXPECT_FALSE(original.curves[0]->isInOtherCurveEnd(original.outline, p[1], p[0], &other));
    EXPECT_EQ(other, nullptr);
    EXPECT_TRUE(original.curves[0]->isInOtherCurveEnd(original.outline, p[3], p[2], &other));
    EXPECT_EQ(other, original.curves[1]);
}

} // namespace
