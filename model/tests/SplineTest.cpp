// Splines: sizing and fitting through the control points, the queries on the fitted
// curve, control-point reduction, conversion of a quadratic curve, and the working
// copy that owns all its points.
#include "model/SplineObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/CurveManip.h"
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

GeoPoint2D at(const CDbPointVYN* p)
{
    return GeoPoint2D(p->x(), p->y());
}

// Distance from a position to the fitted curve.
double distanceToCurve(const SplineObject& spline, const GeoPoint2D& p)
{
    GeoPoint2D foot;
    double t = 0.0;
    double d = 0.0;
    spline.fittedCurve().curve()->pullBack(p, foot, t, d, 1e-7, 1e300);
    return d;
}

class SplineTest : public GradedFixture {
protected:
    // Ends are fixture points (a spline does not own its ends); controls are new points.
    std::unique_ptr<SplineObject> spline(const GeoPoint2D& start, const std::vector<GeoPoint2D>& controls,
                                         const GeoPoint2D& end, bool fit = true)
    {
        auto result = std::make_unique<SplineObject>();
        result->setEndPoint(CDbGeoObjetVYN::begin, point(start.x(), start.y()));
        result->setEndPoint(CDbGeoObjetVYN::end, point(end.x(), end.y()));
        for (const GeoPoint2D& c : controls) {
            CDbPointVYN* control = CDbPointVYN::create();
            *control = c;
            result->controlPoints().append(control);
        }
        if (fit) {
            result->allocateInternalPoints();
            result->calculateCurve();
        }
        return result;
    }
};

TEST_F(SplineTest, NewSplineHasNoControlAndIsNeverRefittedWithoutOne)
{
    auto s = spline(GeoPoint2D(0, 0), {}, GeoPoint2D(10, 0), false);
    EXPECT_TRUE(s->isSpline());
    EXPECT_TRUE(s->controlPoints().isEmpty());
    EXPECT_EQ(s->pointNumber(), 10);
    ASSERT_NE(s->fittedCurve().curve(), nullptr); // the default straight NURBS

    s->allocateInternalPoints();
    EXPECT_EQ(s->pointNumber(), 10);
    EXPECT_EQ(s->getCurvePointByIndex(2), nullptr);
    EXPECT_FALSE(s->calculateCurve());
}

TEST_F(SplineTest, OneControlGives41PointsWithPoint21OnTheControl)
{
    auto s = spline(GeoPoint2D(0, 0), {GeoPoint2D(5, 5)}, GeoPoint2D(10, 0));
    ASSERT_EQ(s->pointNumber(), 41);
    EXPECT_NEAR(s->getCurvePointByIndex(21)->x(), 5.0, 1e-6);
    EXPECT_NEAR(s->getCurvePointByIndex(21)->y(), 5.0, 1e-6);
    // Ends untouched, intermediates are curve points on the arch above the chord.
    EXPECT_EQ(at(s->getCurvePointByIndex(1)), GeoPoint2D(0, 0));
    EXPECT_EQ(at(s->getCurvePointByIndex(41)), GeoPoint2D(10, 0));
    for (short i = 2; i <= 40; ++i) {
        EXPECT_EQ(s->getCurvePointByIndex(i)->type(), PointFeature::TypeCurve);
        EXPECT_GT(s->getCurvePointByIndex(i)->y(), 0.0);
    }
}

TEST_F(SplineTest, KControlsGive20KPlus21PointsWithControlJOnSample20JPlus1)
{
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        std::vector<GeoPoint2D> controls;
        for (int j = 1; j <= k; ++j)
            controls.emplace_back(10.0 * j, (j % 2 == 0) ? -3.0 : 4.0);
        auto s = spline(GeoPoint2D(0, 0), controls, GeoPoint2D(10.0 * (k + 1), 0));
        ASSERT_EQ(s->pointNumber(), 20 * k + 21);
        for (int j = 1; j <= k; ++j) {
            const CDbPointVYN* p = s->getCurvePointByIndex(static_cast<short>(20 * j + 1));
            EXPECT_NEAR(p->x(), controls[j - 1].x(), 1e-6);
            EXPECT_NEAR(p->y(), controls[j - 1].y(), 1e-6);
        }
    }
}

TEST_F(SplineTest, FailedFitStillSizesAndCollapsesOntoTheStart)
{
    // Three input points at one place cannot be interpolated.
    auto s = spline(GeoPoint2D(2, 3), {GeoPoint2D(2, 3), GeoPoint2D(2, 3)}, GeoPoint2D(2, 3), false);
    s->allocateInternalPoints();
    EXPECT_EQ(s->pointNumber(), 61); // 20 * 2 + 21
    EXPECT_EQ(s->fittedCurve().curve(), nullptr);
    EXPECT_TRUE(s->calculateCurve());
    for (short i = 2; i <= 60; ++i)
        EXPECT_EQ(at(s->getCurvePointByIndex(i)), GeoPoint2D(2, 3));

    // All at one place: the box is the 2.6 x 2.6 square around it.
    const GeoRectangle box = s->getCurveBoundingBySize(&nest5, 1);
    EXPECT_NEAR(box.left(), 0.7, 1e-12);
    EXPECT_NEAR(box.right(), 3.3, 1e-12);
    EXPECT_NEAR(box.bottom(), 1.7, 1e-12);
    EXPECT_NEAR(box.top(), 4.3, 1e-12);
}

TEST_F(SplineTest, RefusesMisuse)
{
    auto s = spline(GeoPoint2D(0, 0), {GeoPoint2D(5, 5)}, GeoPoint2D(10, 0));
    EXPECT_THROW(s->getCurveBoundingBySize(nullptr, 1), AssertionError);
    // Reallocating over live intermediate points would lose them.
    EXPECT_THROW(s->allocateInternalPoints(), AssertionError);
    EXPECT_EQ(s->pointNumber(), 41);

    // A control added without resizing: 61 samples for 41 slots.
    CDbPointVYN* extra = CDbPointVYN::create();
    *extra = GeoPoint2D(8, 2);
    s->controlPoints().append(extra);
    EXPECT_THROW(s->calculateCurve(), AssertionError);
}

TEST_F(SplineTest, EndTangentsAreTheNeighbouringNurbsControlPoints)
{
    auto s = spline(GeoPoint2D(0, 0), {GeoPoint2D(5, 5)}, GeoPoint2D(10, 0));
    const GeoNurbs* nurbs = s->fittedCurve().curve();
    ASSERT_NE(nurbs, nullptr);
    const GeoPoint2D begin = s->getEndTangent(CDbGeoObjetVYN::begin);
    const GeoPoint2D end = s->getEndTangent(CDbGeoObjetVYN::end);
    EXPECT_EQ(begin, nurbs->controlPoint(1));
    EXPECT_EQ(end, nurbs->controlPoint(nurbs->pointCount() - 2));
    // Positions, not directions: the arch rises from the start and falls to the end,
    // symmetric about x = 5.
    EXPECT_GT(begin.x(), 0.0);
    EXPECT_GT(begin.y(), 0.0);
    EXPECT_NEAR(begin.x() + end.x(), 10.0, 1e-6);
    EXPECT_NEAR(begin.y(), end.y(), 1e-6);
}

TEST_F(SplineTest, LengthByPositionGrowsFromTheStartAndComplementsFromTheEnd)
{
    auto s = spline(GeoPoint2D(0, 0), {GeoPoint2D(5, 5), GeoPoint2D(12, -2)}, GeoPoint2D(20, 0));
    const GeoNurbs* nurbs = s->fittedCurve().curve();
    const double span = nurbs->end() - nurbs->start();
    CDbPointVYN* first = s->endPoint(CDbGeoObjetVYN::begin);
    CDbPointVYN* last = s->endPoint(CDbGeoObjetVYN::end);
    double previous = -1.0;
    for (short i : {short(1), short(11), short(21), short(41), short(61)}) {
        SCOPED_TRACE(i);
        CDbPointVYN* p = s->getCurvePointByIndex(i);
        const double fromStart = s->getLengthByPosition(first, p);
        EXPECT_GT(fromStart, previous);
        previous = fromStart;
        EXPECT_NEAR(fromStart + s->getLengthByPosition(last, p), span, 1e-9);
    }
}

TEST_F(SplineTest, CopiesOwnTheirPointsAndTheirNurbs)
{
    auto s = spline(GeoPoint2D(0, 0), {GeoPoint2D(5, 5)}, GeoPoint2D(10, 0));
    std::unique_ptr<CurveObject> copy(s->duplicate(false, true, kNewId));
    ASSERT_TRUE(copy->isSpline());
    auto* splineCopy = static_cast<SplineObject*>(copy.get());
    ASSERT_NE(splineCopy->fittedCurve().curve(), nullptr);
    EXPECT_NE(splineCopy->fittedCurve().curve(), s->fittedCurve().curve());
    EXPECT_NE(splineCopy->controlPoints()[0], s->controlPoints()[0]);
    EXPECT_NE(splineCopy->getCurvePointByIndex(21), s->getCurvePointByIndex(21));
    EXPECT_EQ(at(splineCopy->getCurvePointByIndex(21)), at(s->getCurvePointByIndex(21)));
    // Ends not asked for: the copy's end slots are empty.
    EXPECT_EQ(splineCopy->endPoint(CDbGeoObjetVYN::begin), nullptr);
    splineCopy->setEndPoint(CDbGeoObjetVYN::begin, s->endPoint(CDbGeoObjetVYN::begin));
    splineCopy->setEndPoint(CDbGeoObjetVYN::end, s->endPoint(CDbGeoObjetVYN::end));

    // Refitting the original leaves the copy's curve alone.
    *s->controlPoints()[0] = GeoPoint2D(5, -5);
    s->calculateCurve();
    EXPECT_NEAR(splineCopy->getCurvePointByIndex(21)->y(), 5.0, 1e-6);
    EXPECT_NEAR(s->getCurvePointByIndex(21)->y(), -5.0, 1e-6);
}

TEST_F(SplineTest, ReductionOfAStraightSplineLeavesOneControlInTheMiddle)
{
    // Every knot of a straight curve is removable: no pass succeeds, no candidate
    // remains, and one control point goes to the middle of the parameter range.
    auto s = spline(GeoPoint2D(0, 0), {GeoPoint2D(25, 0), GeoPoint2D(50, 0), GeoPoint2D(75, 0)},
                    GeoPoint2D(100, 0));
    s->optimizeControlPoints(nullptr, nullptr, 0.0);
    ASSERT_EQ(s->controlPoints().size(), 1);
    const CDbPointVYN* control = s->controlPoints()[0];
    EXPECT_NEAR(control->x(), 50.0, 1e-6);
    EXPECT_NEAR(control->y(), 0.0, 1e-9);
    EXPECT_EQ(control->type(), PointFeature::TypeOrdinary);
    EXPECT_TRUE(control->isCtrlAutoGrade()); // no stored point is graded
    EXPECT_EQ(s->pointNumber(), 41);
    EXPECT_NEAR(s->getCurvePointByIndex(21)->x(), 50.0, 1e-6);
}

TEST_F(SplineTest, ReductionKeepsTheShapeAndHandsOnTheGrading)
{
    struct Case {
        double radius;
        double tolerance;
        double relative; // what the reduction must hold the old controls to
    };
    const Case cases[] = {
        {50.0, 0.0, 0.002},    // tolerance 0 means 0.002
        {3000.0, 0.0, 0.002},  // parameters in the thousands: keys must not overflow
        {0.5, 100.0, 0.003},   // a curve shorter than 2 ignores the tolerance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        // Eight samples of a quarter circle: fewer controls suffice.
        std::vector<GeoPoint2D> controls;
        for (int i = 1; i <= 8; ++i) {
            const double a = M_PI / 2 * i / 9.0;
            controls.emplace_back(c.radius * std::cos(a), c.radius * std::sin(a));
        }
        auto s = spline(GeoPoint2D(c.radius, 0), controls, GeoPoint2D(0, c.radius));
        setIncrements(*s->controlPoints()[0], {GeoPoint2D(0, 0), GeoPoint2D(1, 1)});
        const double length = s->fittedCurve().curve()->length();

        s->optimizeControlPoints(nullptr, nullptr, c.tolerance);
        const int k = s->controlPoints().size();
        ASSERT_GE(k, 1);
        ASSERT_LT(k, 8);
        EXPECT_EQ(s->pointNumber(), 20 * k + 21);
        for (const GeoPoint2D& old : controls)
            EXPECT_LT(distanceToCurve(*s, old), c.relative * length);
        // A new control inherits the grading of the old control nearest to it (on the
        // arc: nearer the first than its neighbour). No stored point is graded, so every
        // new control is graded automatically.
        for (const CDbPointVYN* control : s->controlPoints()) {
            const bool nearestIsFirst = at(control).distance(controls[0]) < at(control).distance(controls[1]);
            EXPECT_EQ(!control->gradationVectorNull(), nearestIsFirst);
            EXPECT_TRUE(control->isCtrlAutoGrade());
            EXPECT_EQ(control->type(), PointFeature::TypeOrdinary);
        }
    }
}

TEST_F(SplineTest, ReductionOnAnOutlineRelinksTheNewIntermediatesIntoTheContour)
{
    TestPiece piece;
    auto* outline = new TestGabarit();
    piece.addAGabarit(outline);
    std::vector<CDbPointVYN*> corners;
    for (const GeoPoint2D& p : {GeoPoint2D(0, 0), GeoPoint2D(100, 0), GeoPoint2D(100, 100), GeoPoint2D(0, 100)}) {
        CDbPointVYN* corner = CDbPointVYN::create();
        *corner = p;
        corner->setType(PointFeature::TypeCorner);
        outline->gabaritAddContourVector(corner);
        corners.push_back(corner);
    }
    CDbPointVYN* a = corners[0];
    CDbPointVYN* b = corners[1];
    auto s = std::make_unique<SplineObject>();
    s->setEndPoint(CDbGeoObjetVYN::begin, a);
    s->setEndPoint(CDbGeoObjetVYN::end, b);
    for (double x : {25.0, 50.0, 75.0}) {
        CDbPointVYN* control = CDbPointVYN::create();
        *control = GeoPoint2D(x, 0);
        s->controlPoints().append(control);
    }
    s->allocateInternalPoints();
    s->calculateCurve();
    CurveManip::insertPointsInterior(s.get(), outline);
    ASSERT_EQ(a->next(), s->getCurvePointByIndex(2));

    s->optimizeControlPoints(nullptr, outline, 0.0);
    ASSERT_EQ(s->pointNumber(), 41);
    // The ring runs A, the 39 new intermediates in order, B, both ways.
    CDbPointVYN* previous = a;
    for (short i = 2; i <= 41; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(previous->next(), s->getCurvePointByIndex(i));
        EXPECT_EQ(s->getCurvePointByIndex(i)->previous(), previous);
        previous = s->getCurvePointByIndex(i);
    }
    EXPECT_EQ(previous, b);

    // The spline is not the outline's: take its points out of the ring before it goes.
    a->setNext(b);
    b->setPrevious(a);
    s.reset();
}

TEST_F(SplineTest, ReductionNeedsTwoControls)
{
    auto s = spline(GeoPoint2D(0, 0), {GeoPoint2D(5, 5)}, GeoPoint2D(10, 0));
    CDbPointVYN* only = s->controlPoints()[0];
    s->optimizeControlPoints(nullptr, nullptr, 0.0);
    ASSERT_EQ(s->controlPoints().size(), 1);
    EXPECT_EQ(s->controlPoints()[0], only);
}

TEST_F(SplineTest, ConvertsAQuadraticCurveIntoASplineOfTheSameShape)
{
    ScopedTestCurveFactories curves;
    CDbPointVYN* start = point(0, 0);
    CDbPointVYN* end = point(20, 0);
    TestCurve quadratic(start, GeoPoint2D(10, 10), end);
    quadratic.calculateCurve();

    QSharedPointer<CurveObject> converted = SplineObjectTmp::convertToSpline(nullptr, &quadratic, 0.0);
    ASSERT_TRUE(converted->isSpline());
    auto* s = static_cast<SplineObject*>(converted.data());
    // Copies of the ends (fresh ids), fewer controls than the 8 intermediates.
    EXPECT_NE(s->endPoint(CDbGeoObjetVYN::begin), start);
    EXPECT_NE(s->endPoint(CDbGeoObjetVYN::begin)->Num_ID(), start->Num_ID());
    EXPECT_EQ(at(s->endPoint(CDbGeoObjetVYN::end)), GeoPoint2D(20, 0));
    EXPECT_LE(s->controlPoints().size(), 8);
    for (const CDbPointVYN* c : s->controlPoints())
        EXPECT_EQ(c->type(), PointFeature::TypeOrdinary);
    const double length = s->fittedCurve().curve()->length();
    for (short i = 1; i <= quadratic.pointNumber(); ++i)
        EXPECT_LT(distanceToCurve(*s, at(quadratic.getCurvePointByIndex(i))), 0.003 * length);

    // A spline converts into an independent copy with fresh ids.
    QSharedPointer<CurveObject> again = SplineObjectTmp::convertToSpline(nullptr, s, 0.0);
    ASSERT_TRUE(again->isSpline());
    EXPECT_EQ(again->pointNumber(), s->pointNumber());
    EXPECT_NE(again->getCurvePointByIndex(1)->Num_ID(), s->getCurvePointByIndex(1)->Num_ID());
    EXPECT_NE(again->getCurvePointByIndex(2)->Num_ID(), s->getCurvePointByIndex(2)->Num_ID());
    EXPECT_EQ(at(again->getCurvePointByIndex(2)), at(s->getCurvePointByIndex(2)));
}

TEST_F(SplineTest, WorkingCopyResamplesFourPointsPerKnotSpanWhateverTheTolerance)
{
    auto s = spline(GeoPoint2D(0, 0), {GeoPoint2D(5, 5), GeoPoint2D(12, -2)}, GeoPoint2D(20, 0));
    SplineObjectTmp a(s.get());
    SplineObjectTmp b(s.get());
    ASSERT_EQ(a.points().size(), 61);
    EXPECT_NE(a.points().first(), s->endPoint(CDbGeoObjetVYN::begin));
    EXPECT_NE(a.points().first()->Num_ID(), s->endPoint(CDbGeoObjetVYN::begin)->Num_ID());

    ASSERT_TRUE(a.calculateCurve(0.05));
    ASSERT_TRUE(b.calculateCurve(1.0));
    ASSERT_EQ(a.points().size(), b.points().size());
    for (int i = 0; i < a.points().size(); ++i)
        EXPECT_EQ(at(a.points()[i]), at(b.points()[i]));

    // m spans of the new curve: the last sample is the end, so 1 + 4m points.
    QVector<double> knots;
    a.fittedCurve().curve()->removeKnot(0.001, knots);
    const int order = a.fittedCurve().curve()->degree() + 1;
    const int spans = knots.size() - 2 * order + 1;
    ASSERT_GE(spans, 1);
    EXPECT_EQ(a.points().size(), 1 + 4 * spans);
    EXPECT_EQ(at(a.points().first()), GeoPoint2D(0, 0));
    EXPECT_EQ(at(a.points().last()), GeoPoint2D(20, 0));
    for (int i = 1; i < a.points().size() - 1; ++i)
        EXPECT_EQ(a.points()[i]->type(), PointFeature::TypeCurve);
}

TEST_F(SplineTest, WorkingCopyTakesAUniformGradingOfItsEndsAsATranslation)
{
    auto s = spline(GeoPoint2D(0, 0), {GeoPoint2D(5, 5), GeoPoint2D(12, -2)}, GeoPoint2D(20, 0));
    // Both ends move by (1, 2) in size 2 (1-based), so every point does.
    setOffsets(*s->endPoint(CDbGeoObjetVYN::begin), nest5,
               {GeoPoint2D(0, 0), GeoPoint2D(1, 2), GeoPoint2D(0, 0), GeoPoint2D(0, 0), GeoPoint2D(0, 0)});
    setOffsets(*s->endPoint(CDbGeoObjetVYN::end), nest5,
               {GeoPoint2D(0, 0), GeoPoint2D(1, 2), GeoPoint2D(0, 0), GeoPoint2D(0, 0), GeoPoint2D(0, 0)});
    SplineObjectTmp plain(s.get());
    SplineObjectTmp graded(s.get());
    ASSERT_TRUE(plain.calculateCurve(0.0));
    ASSERT_TRUE(graded.calculateCurveGradion(0.0, nest5.getNumberBreakIndex(2)));
    // The ends stay copies of the spline's own ends; the samples run from the start in
    // the size to its end in the size, which, off the copied end, is kept: 2 + 4m.
    const QVector<CDbPointVYN*> p = plain.points();
    const QVector<CDbPointVYN*> g = graded.points();
    ASSERT_EQ(g.size(), p.size() + 1);
    EXPECT_EQ(at(g.first()), GeoPoint2D(0, 0));
    EXPECT_EQ(at(g.last()), GeoPoint2D(20, 0));
    EXPECT_NEAR(g[g.size() - 2]->x(), 21.0, 1e-6);
    EXPECT_NEAR(g[g.size() - 2]->y(), 2.0, 1e-6);
    for (int i = 1; i < p.size() - 1; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(g[i]->x(), p[i]->x() + 1.0, 1e-6);
        EXPECT_NEAR(g[i]->y(), p[i]->y() + 2.0, 1e-6);
    }
}

} // namespace
