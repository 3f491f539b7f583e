// Crossings of a curve with lines, segments and other curves, and cutting a curve in
// two with de Casteljau's construction. The curve (0,0)-(5,5)-(10,0) is the parabola
// y = x (10 - x) / 10 with stored point k at x = 10 (k - 1) / 9.
#include "model/CurveObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/GradationData.h"
#include "model/IrregularGradation.h"
#include "model/tests/support/TestCurve.h"
#include "model/tests/support/TestPiece.h"
#include "model/tests/support/TestPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace VynSystem;
using VynSystem::TestSupport::ScopedTestCurveFactories;
using VynSystem::TestSupport::ScopedTestPointFactories;
using VynSystem::TestSupport::TestCurve;
using VynSystem::TestSupport::TestGabarit;
using VynSystem::TestSupport::TestPoint;

namespace {

double parabola(double x) { return x * (10.0 - x) / 10.0; }

GeoPoint2D at(const CDbPointVYN* p) { return GeoPoint2D(p->x(), p->y()); }

std::vector<CDbPointVYN*> allSlots(const CurveObject& curve)
{
    std::vector<CDbPointVYN*> points;
    for (short i = 1; i <= curve.pointNumber(); ++i)
        points.push_back(curve.getCurvePointByIndex(i));
    return points;
}

// Curves made by the test: their ends belong to the test's points.
using OwnedCurve = std::unique_ptr<CurveObject>;

class CurveSplit : public ::testing::Test {
protected:
    CurveSplit() { curve = makeCurve({0.0, 0.0}, {5.0, 5.0}, {10.0, 0.0}); }

    // A computed curve between two new points kept by the fixture.
    OwnedCurve makeCurve(const GeoPoint2D& s, const GeoPoint2D& c, const GeoPoint2D& e)
    {
        ends.push_back(std::make_unique<TestPoint>());
        *ends.back() = s;
        CDbPointVYN* first = ends.back().get();
        ends.push_back(std::make_unique<TestPoint>());
        *ends.back() = e;
        OwnedCurve made(new TestCurve(first, c, ends.back().get()));
        made->calculateCurve();
        return made;
    }

    TestPoint* point(const GeoPoint2D& position)
    {
        ends.push_back(std::make_unique<TestPoint>());
        *ends.back() = position;
        return ends.back().get();
    }

    ScopedTestPointFactories pointFactories;
    ScopedTestCurveFactories curveFactories;
    std::vector<std::unique_ptr<TestPoint>> ends;
    OwnedCurve curve;
};

} // namespace

// --- Crossings -------------------------------------------------------------------------------

TEST_F(CurveSplit, InterCurveAxisStopsAtTheFirstSegmentItCrosses)
{
    // y = 1 crosses the chord P2 (10/9, 80/81) - P3 (20/9, 140/81) at the fraction
    // (1 - 80/81) / (60/81) = 1/60: x = 10/9 * 61/60 = 61/54. The second crossing, near
    // x = 10 - 61/54, is not reached.
    GeoPoint2D out;
    ASSERT_TRUE(curve->interCurveAxis({0.0, 1.0}, {1.0, 1.0}, &out));
    EXPECT_NEAR(out.x(), 61.0 / 54.0, 1e-12);
    EXPECT_NEAR(out.y(), 1.0, 1e-12);
}

TEST_F(CurveSplit, InterCurveAxisWithoutCrossingKeepsTheLastLineCrossing)
{
    // y = 3 is above the apex 2.5; the last segment computed is P9 (80/9, 80/81) - P10
    // (10, 0), whose line meets y = 3 at x = 80/9 - (163/80)(10/9) = 477/72.
    GeoPoint2D out(-1.0, -1.0);
    EXPECT_FALSE(curve->interCurveAxis({0.0, 3.0}, {1.0, 3.0}, &out));
    EXPECT_NEAR(out.x(), 477.0 / 72.0, 1e-12);
    EXPECT_NEAR(out.y(), 3.0, 1e-12);
    EXPECT_THROW(curve->interCurveAxis({0.0, 3.0}, {1.0, 3.0}, nullptr), AssertionError);
}

TEST_F(CurveSplit, SegmentsLyingOnTheLineAreParallelAndNeverReported)
{
    OwnedCurve straight = makeCurve({0.0, 0.0}, {5.0, 0.0}, {10.0, 0.0});
    GeoPoint2D out(-1.0, -1.0);
    EXPECT_FALSE(straight->interCurveAxis({-5.0, 0.0}, {15.0, 0.0}, &out));
    EXPECT_EQ(out, GeoPoint2D(-1.0, -1.0));
    EXPECT_FALSE(straight->interCurveSegment(point({-5.0, 0.0}), point({15.0, 0.0})));
}

TEST_F(CurveSplit, InterCurveSegmentNeedsTheCrossingOnBothSegments)
{
    struct Case {
        const char* name;
        GeoPoint2D a, b;
        bool crosses;
    };
    const Case cases[] = {
        {"vertical through the apex", {5.0, -1.0}, {5.0, 5.0}, true},
        {"stops under the curve", {5.0, -1.0}, {5.0, 1.0}, false},
        {"starts above the curve", {5.0, 3.0}, {5.0, 5.0}, false},
        {"beyond the end", {12.0, -1.0}, {12.0, 5.0}, false},
        {"across both arms", {0.0, 1.0}, {10.0, 1.0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(curve->interCurveSegment(point(c.a), point(c.b)), c.crosses);
    }
    EXPECT_THROW(curve->interCurveSegment(nullptr, point({0.0, 0.0})), AssertionError);
}

TEST_F(CurveSplit, IntersectionCurveSegmentAppendsEachCrossingOnce)
{
    struct Case {
        const char* name;
        GeoPoint2D a, b;
        std::vector<GeoPoint2D> expected;
    };
    const Case cases[] = {
        // Both arms of the polyline; see InterCurveAxisStopsAtTheFirstSegmentItCrosses.
        {"across both arms", {0.0, 1.0}, {10.0, 1.0}, {{61.0 / 54.0, 1.0}, {10.0 - 61.0 / 54.0, 1.0}}},
        // Through stored point 5 (40/9, 200/81): met on segments 4 and 5, listed once.
        {"through a stored point", {40.0 / 9.0, -1.0}, {40.0 / 9.0, 5.0}, {{40.0 / 9.0, 200.0 / 81.0}}},
        {"short of the curve", {5.0, -1.0}, {5.0, 1.0}, {}},
        {"line misses the bounding box", {0.0, 4.0}, {10.0, 4.0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t_Liste_Possedante<CDbPointVYN> points;
        curve->intersectionCurveSegment(point(c.a), point(c.b), points);
        ASSERT_EQ(points.size(), static_cast<int>(c.expected.size()));
        for (int i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i]->x(), c.expected[i].x(), 1e-9);
            EXPECT_NEAR(points[i]->y(), c.expected[i].y(), 1e-9);
        }
    }
    t_Liste_Possedante<CDbPointVYN> points;
    EXPECT_THROW(curve->intersectionCurveSegment(point({0.0, 0.0}), nullptr, points), AssertionError);
}

TEST_F(CurveSplit, IntersectionCurvesListsCrossingsInThisCurvesSegmentOrder)
{
    // The mirror image in y = 1 has the stored points 2 - y_k at the same x: the two
    // polylines cross where this one is at y = 1, x = 61/54 and 10 - 61/54.
    OwnedCurve mirror = makeCurve({0.0, 2.0}, {5.0, -3.0}, {10.0, 2.0});
    t_Liste_Possedante<CDbPointVYN> points;
    curve->intersectionCurves(mirror.get(), points);
    ASSERT_EQ(points.size(), 2);
    EXPECT_NEAR(points[0]->x(), 61.0 / 54.0, 1e-9);
    EXPECT_NEAR(points[0]->y(), 1.0, 1e-9);
    EXPECT_NEAR(points[1]->x(), 10.0 - 61.0 / 54.0, 1e-9);
    EXPECT_NEAR(points[1]->y(), 1.0, 1e-9);

    // A straight vertical curve through stored point 5 meets segments 4 and 5 there.
    OwnedCurve vertical = makeCurve({40.0 / 9.0, -1.0}, {40.0 / 9.0, 0.0}, {40.0 / 9.0, 3.0});
    t_Liste_Possedante<CDbPointVYN> once;
    curve->intersectionCurves(vertical.get(), once);
    ASSERT_EQ(once.size(), 1);
    EXPECT_NEAR(once[0]->x(), 40.0 / 9.0, 1e-9);
    EXPECT_NEAR(once[0]->y(), 200.0 / 81.0, 1e-9);

    OwnedCurve far = makeCurve({20.0, 0.0}, {25.0, 5.0}, {30.0, 0.0});
    t_Liste_Possedante<CDbPointVYN> none;
    curve->intersectionCurves(far.get(), none);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_THROW(curve->intersectionCurves(nullptr, none), AssertionError);
}

// --- Placing the controls of a cut -----------------------------------------------------------

TEST_F(CurveSplit, SplitsCurvePositionControlPlacesControlsAtTheCutParameter)
{
    struct Case {
        const char* name;
        short segment;
        GeoPoint2D cut;
        double u;
    };
    const GeoPoint2D p5 = at(curve->getCurvePointByIndex(5));
    const GeoPoint2D p6 = at(curve->getCurvePointByIndex(6));
    const Case cases[] = {
        {"stored point 5 at the end of segment 4", 4, p5, 4.0 / 9.0},       // (3 + 1) / 9
        {"halfway along segment 5", 5, p5.midpoint(p6), 0.5},               // (4 + 0.5) / 9
        {"start of segment 1", 1, {0.0, 0.0}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedCurve first(curve->duplicate(false, true, kNewId));
        OwnedCurve second(curve->duplicate(false, true, kNewId));
        curve->splitsCurvePositionControl(point(c.cut), c.segment, first.get(), second.get());
        // S + u (C - S) and C + u (E - C) with S (0,0), C (5,5), E (10,0).
        EXPECT_NEAR(first->controlPoint()->x(), 5.0 * c.u, 1e-12);
        EXPECT_NEAR(first->controlPoint()->y(), 5.0 * c.u, 1e-12);
        EXPECT_NEAR(second->controlPoint()->x(), 5.0 + 5.0 * c.u, 1e-12);
        EXPECT_NEAR(second->controlPoint()->y(), 5.0 - 5.0 * c.u, 1e-12);
    }
    OwnedCurve first(curve->duplicate(false, true, kNewId));
    EXPECT_THROW(curve->splitsCurvePositionControl(nullptr, 5, first.get(), first.get()), AssertionError);
}

// --- Cutting ---------------------------------------------------------------------------------

TEST_F(CurveSplit, SplittingAtTheMiddleOfSegmentFiveHalvesTheControlLegs)
{
    TestPoint* start = ends[0].get();
    TestPoint* end = ends[1].get();
    TestPoint* cut = point(at(curve->getCurvePointByIndex(5)).midpoint(at(curve->getCurvePointByIndex(6))));
    CurveObject* first = nullptr;
    CurveObject* second = nullptr;
    curve.release()->splitCurve(cut, &first, &second); // the cut curve destroys itself
    OwnedCurve head(first);
    OwnedCurve tail(second);

    EXPECT_EQ(head->endPoint(CDbGeoObjetVYN::begin), start);
    EXPECT_EQ(head->endPoint(CDbGeoObjetVYN::end), cut);
    EXPECT_EQ(tail->endPoint(CDbGeoObjetVYN::begin), cut);
    EXPECT_EQ(tail->endPoint(CDbGeoObjetVYN::end), end);
    // Midpoints of S-C and C-E.
    EXPECT_NEAR(head->controlPoint()->x(), 2.5, 1e-12);
    EXPECT_NEAR(head->controlPoint()->y(), 2.5, 1e-12);
    EXPECT_NEAR(tail->controlPoint()->x(), 7.5, 1e-12);
    EXPECT_NEAR(tail->controlPoint()->y(), 2.5, 1e-12);
    // The cut lies on the chord, 2.5 - 200/81 below the apex; the halves end there, so
    // they follow the parabola to within that sag.
    const double sag = 2.5 - 200.0 / 81.0;
    for (const CurveObject* half : {head.get(), tail.get()}) {
        for (short i = 2; i <= 9; ++i) {
            SCOPED_TRACE(i);
            const CDbPointVYN* p = half->getCurvePointByIndex(i);
            EXPECT_EQ(p->type(), PointFeature::TypeCurve);
            EXPECT_LE(std::fabs(p->y() - parabola(p->x())), sag + 1e-12);
        }
    }
}

TEST_F(CurveSplit, SplittingAtAPointOfTheCurveGivesHalvesExactlyOnIt)
{
    struct Case {
        const char* name;
        GeoPoint2D cut;
        double tolerance;
    };
    const Case cases[] = {
        // Stored point 5 itself (t = 4/9): the halves are the exact sub-curves.
        {"at the position of stored point 5", {40.0 / 9.0, 200.0 / 81.0}, 1e-9},
        // The apex is off the polyline: found by projection on segment 5, with
        // u = (4 + 0.50077) / 9, close to the apex parameter 1/2.
        {"at the apex, off the polyline", {5.0, 2.5}, 1e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedCurve whole = makeCurve({0.0, 0.0}, {5.0, 5.0}, {10.0, 0.0});
        CurveObject* first = nullptr;
        CurveObject* second = nullptr;
        whole.release()->splitCurve(point(c.cut), &first, &second);
        OwnedCurve head(first);
        OwnedCurve tail(second);
        for (const CurveObject* half : {head.get(), tail.get()}) {
            for (short i = 2; i <= 9; ++i) {
                const CDbPointVYN* p = half->getCurvePointByIndex(i);
                EXPECT_NEAR(p->y(), parabola(p->x()), c.tolerance) << "point " << i;
            }
        }
    }
}

TEST_F(CurveSplit, ARefusedCutMakesNothingAndKeepsTheCurve)
{
    TestPoint* farAway = point({20.0, 5.0});
    TestPoint* onStart = point({0.0, 0.0});
    struct Case {
        const char* name;
        CDbPointVYN* cut;
    };
    const Case cases[] = {
        {"no segment holds the point", farAway},
        {"a null point", nullptr},
        {"at the start: a half of zero length", onStart},
        {"the curve's own intermediate, destroyed by the cut", curve->getCurvePointByIndex(5)},
        {"the curve's own control", curve->controlPoint()},
    };
    const std::vector<CDbPointVYN*> before = allSlots(*curve);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurveObject* first = nullptr;
        CurveObject* second = nullptr;
        EXPECT_THROW(curve->splitCurve(c.cut, &first, &second), AssertionError);
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(allSlots(*curve), before);
    }
}

TEST_F(CurveSplit, SplitCurveGradationGivesBothHalvesTheRegularIncrements)
{
    for (short b = 1; b <= RegularGradation::kBreakCount; ++b)
        curve->controlPoint()->regularGradation().setGradation(t_1_Based(b), GeoPoint2D(b, -2.0 * b));
    CurveObject* first = nullptr;
    CurveObject* second = nullptr;
    curve.release()->splitCurveGradation(point({5.0, 2.5}), &first, &second);
    OwnedCurve head(first);
    OwnedCurve tail(second);
    for (const CurveObject* half : {head.get(), tail.get()}) {
        ASSERT_FALSE(half->controlPoint()->isIrregular());
        for (short b = 1; b <= RegularGradation::kBreakCount; ++b) {
            SCOPED_TRACE(b);
            EXPECT_EQ(half->controlPoint()->regularGradation().getGradation(t_1_Based(b)), GeoPoint2D(b, -2.0 * b));
        }
    }
}

TEST_F(CurveSplit, SplitCurveGradationGivesEachHalfItsOwnIrregularRecord)
{
    IrregularGradationData* record = newIrregularGradation(3);
    for (short k = 0; k < 3; ++k)
        record->setGradation(t_0_Based(k), GeoPoint2D(k + 1.0, k - 1.0));
    static_cast<TestPoint*>(curve->controlPoint())->adoptIrregularGradation(record);
    CurveObject* first = nullptr;
    CurveObject* second = nullptr;
    curve.release()->splitCurveGradation(point({5.0, 2.5}), &first, &second);
    OwnedCurve head(first);
    OwnedCurve tail(second);
    const IrregularGradationData* headRecord = head->controlPoint()->irregularGradation();
    const IrregularGradationData* tailRecord = tail->controlPoint()->irregularGradation();
    ASSERT_NE(headRecord, nullptr);
    ASSERT_NE(tailRecord, nullptr);
    EXPECT_NE(headRecord, tailRecord);
    for (short k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(headRecord->getGradation(t_0_Based(k)), GeoPoint2D(k + 1.0, k - 1.0));
        EXPECT_EQ(tailRecord->getGradation(t_0_Based(k)), GeoPoint2D(k + 1.0, k - 1.0));
    }
}

TEST_F(CurveSplit, SplitCurveGradationRefusesMissingOutputs)
{
    CurveObject* first = nullptr;
    EXPECT_THROW(curve->splitCurveGradation(point({5.0, 2.5}), &first, nullptr), AssertionError);
    EXPECT_THROW(curve->splitCurveGradation(nullptr, &first, &first), AssertionError);
    EXPECT_EQ(first, nullptr);
}

// A ring s (0,0), p (5,5), e (10,0), q (5,-5) owned by the outline.
class CurveSplitOutline : public CurveSplit {
protected:
    CDbPointVYN* ringPoint(double x, double y)
    {
        CDbPointVYN* made = CDbPointVYN::create();
        *made = GeoPoint2D(x, y);
        made->setType(PointFeature::TypeCorner);
        outline.gabaritAddContourVector(made);
        return made;
    }

    TestGabarit outline;
    CDbPointVYN* s = ringPoint(0, 0);
    CDbPointVYN* p = ringPoint(5, 5);
    CDbPointVYN* e = ringPoint(10, 0);
    CDbPointVYN* q = ringPoint(5, -5);
};

TEST_F(CurveSplitOutline, OutlineCutRefusesNullArgumentsAndForeignCurves)
{
    TestPoint* cut = point({5.0, 2.5});
    CurveObject* first = curve.get(); // overwritten with null before anything else
    CurveObject* second = curve.get();
    EXPECT_THROW(CurveObject::splitCurve(nullptr, nullptr, curve.get(), cut, nullptr, false, nullptr, &first,
                                         &second, nullptr),
                 AssertionError);
    EXPECT_THROW(CurveObject::splitCurve(nullptr, &outline, nullptr, cut, nullptr, false, nullptr, &first,
                                         &second, nullptr),
                 AssertionError);
    // A curve of no outline: its halves would have no chain to replace it in.
    static_cast<TestCurve*>(curve.get())->splitGraded = [](TestCurve&, CDbPointVYN*, const GradationData*,
                                                           CurveObject**, CurveObject**) -> bool {
        ADD_FAILURE() << "cut before the checks";
        return false;
    };
    EXPECT_THROW(CurveObject::splitCurve(nullptr, &outline, curve.get(), cut, nullptr, false, nullptr, &first,
                                         &second, nullptr),
                 AssertionError);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(curve->pointNumber(), 10);
}

TEST_F(CurveSplitOutline, OutlineCutRefusedByTheCurveLeavesTheOutlineAlone)
{
    CurveObject* onOutline = curve.get(); // the model; the outline gets a copy (it refuses cuts)
    CurveObject::generateCurveBetween(nullptr, &outline, s, e, {p}, &onOutline);
    const short quantity = outline.gabaritContourVectorQty();
    CurveObject* first = curve.get();
    CurveObject* second = curve.get();
    EXPECT_FALSE(CurveObject::splitCurve(nullptr, &outline, onOutline, point({5.0, 2.5}), nullptr, false, nullptr,
                                         &first, &second, nullptr));
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(outline.getFirstCurve(), onOutline);
    EXPECT_EQ(outline.getNumberContourCurves(), 1);
    EXPECT_EQ(outline.gabaritContourVectorQty(), quantity);
}

TEST_F(CurveSplitOutline, OutlineCutPutsBothHalvesInPlaceOfTheCurve)
{
    // Without a model the curve s-e is a spline through p, whose own cut the outline uses.
    CurveObject* spline = nullptr;
    CurveObject::generateCurveBetween(nullptr, &outline, s, e, {p}, &spline);
    spline->calculateCurve();
    const short n = spline->pointNumber();
    const GeoPoint2D middle =
        at(spline->getCurvePointByIndex(n / 2)).midpoint(at(spline->getCurvePointByIndex(n / 2 + 1)));

    GradationData noSizes;
    CurveObject* first = nullptr;
    CurveObject* second = nullptr;
    bool recomputed = false;
    ASSERT_TRUE(CurveObject::splitCurve(nullptr, &outline, spline, point(middle), &noSizes, false, nullptr, &first,
                                        &second, &recomputed)); // the spline is destroyed
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(recomputed);
    EXPECT_EQ(outline.getNumberContourCurves(), 2);
    EXPECT_NE(first->getCurveIndexOnGabarit(&outline), 0);
    EXPECT_NE(second->getCurveIndexOnGabarit(&outline), 0);
    EXPECT_EQ(first->endPoint(CDbGeoObjetVYN::begin), s);
    EXPECT_EQ(second->endPoint(CDbGeoObjetVYN::end), e);
    CDbPointVYN* cut = first->endPoint(CDbGeoObjetVYN::end);
    EXPECT_EQ(second->endPoint(CDbGeoObjetVYN::begin), cut);
    EXPECT_NEAR(cut->x(), middle.x(), 1e-9);
    EXPECT_NEAR(cut->y(), middle.y(), 1e-9);
    EXPECT_TRUE(outline.isVectorContour(cut));
    EXPECT_EQ(first->getCurvePointByIndex(first->pointNumber() - 1)->next(), cut);
    EXPECT_EQ(second->getCurvePointByIndex(second->pointNumber() - 1)->next(), e);
    EXPECT_EQ(e->next(), q);
}
