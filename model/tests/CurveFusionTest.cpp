// Fusion of two curves meeting at a joint: the fusion test, the control from the end
// tangents, the negligible-curve check, and the outline operations' refusals. Curve
// positions are worked out by hand in the comments.
#include "model/CurveObject.h"

#include "model/CDbPointVYN.h"
#include "model/CurveManip.h"
#include "model/PointGeometry.h"
#include "model/GabaritObject.h"
#include "model/GradationData.h"
#include "model/SizeParam.h"
#include "geometry/tests/support/PointChecks.h"
#include "support/GradedFixture.h"
#include "support/TestCurve.h"
#include "support/TestPiece.h"
#include "support/TestPoint.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace VynSystem;
using TestSupport::GradedFixture;
using TestSupport::ScopedTestCurveFactories;
using TestSupport::TestGabarit;
using TestSupport::TestPiece;
using TestSupport::CurvePtr;
using TestSupport::TestPoint;
using TestSupport::expectPointNear;

namespace {

class CurveFusionTest : public GradedFixture {
protected:
    CurvePtr curve(CDbPointVYN* start, const GeoPoint2D& control, CDbPointVYN* end)
    {
        CurvePtr made(CurveObject::create(start, control, end));
        made->calculateCurve();
        return made;
    }

    // The halves at t = 1/2 of (0,0)-(5,5)-(10,0): controls (2.5,2.5) and (7.5,2.5),
    // joint (5,2.5).
    void makeHalves()
    {
        farA = point(0, 0);
        joint = point(5, 2.5);
        farB = point(10, 0);
        a = curve(farA, GeoPoint2D(2.5, 2.5), joint);
        b = curve(joint, GeoPoint2D(7.5, 2.5), farB);
    }

    ScopedTestCurveFactories curveFactories;
    const GradationData noSizes;
    TestPoint* farA = nullptr;
    TestPoint* joint = nullptr;
    TestPoint* farB = nullptr;
    CurvePtr a;
    CurvePtr b;
};

// ---- fusion test

TEST_F(CurveFusionTest, HalvesOfOneQuadraticFuseBackIntoIt)
{
    makeHalves();
    TestPoint* fused = point(0, 0);
    double deviation = -1.0;
    EXPECT_TRUE(a->testFusionCurves(&noSizes, b.get(), joint, 0.1, fused, &deviation));
    expectPointNear(*fused, 5, 5, 0.05);
    EXPECT_GE(deviation, 0.0);
    EXPECT_LT(deviation, 0.05);

    // The same fusion against a negative tolerance: measured, but refused.
    double measured = -1.0;
    EXPECT_FALSE(a->testFusionCurves(&noSizes, b.get(), joint, -1.0, point(0, 0), &measured));
    EXPECT_GE(measured, 0.0);
}

TEST_F(CurveFusionTest, CurvesClosingALoopNeverFuse)
{
    // P-(5,5)-Q and Q-(5,-5)-P share both ends.
    TestPoint* p = point(0, 0);
    TestPoint* q = point(10, 0);
    CurvePtr upper = curve(p, GeoPoint2D(5, 5), q);
    CurvePtr lower = curve(q, GeoPoint2D(5, -5), p);
    TestPoint* fused = point(1, 2);
    double deviation = 0.0;
    EXPECT_FALSE(upper->testFusionCurves(&noSizes, lower.get(), q, 1e9, fused, &deviation));
    EXPECT_EQ(deviation, std::numeric_limits<double>::max());
    expectPointNear(*fused, 1, 2, 0);
}

TEST_F(CurveFusionTest, FusionTestRefusesMissingArguments)
{
    makeHalves();
    TestPoint* fused = point(0, 0);
    double deviation = 0.0;
    EXPECT_THROW(a->testFusionCurves(&noSizes, nullptr, joint, 1, fused, &deviation), AssertionError);
    EXPECT_THROW(a->testFusionCurves(&noSizes, b.get(), nullptr, 1, fused, &deviation), AssertionError);
    EXPECT_THROW(a->testFusionCurves(&noSizes, b.get(), joint, 1, nullptr, &deviation), AssertionError);
    EXPECT_THROW(a->testFusionCurves(&noSizes, b.get(), joint, 1, fused, nullptr), AssertionError);
}

// ---- control from the end tangents

TEST_F(CurveFusionTest, TangentControlOfTwoHalvesIsTheCrossingOfTheFarTangents)
{
    // The controls' line y = 2.5 already passes through the joint. Far tangents y = x
    // and y = 10 - x cross at (5,5), ahead of both ends: (2.5,2.5).(5,5) = 25 > 0 and
    // (-2.5,2.5).(-5,5) = 25 > 0.
    makeHalves();
    joint->setType(PointFeature::TypeIntermediate);
    TestPoint* control = point(0, 0);
    double deviation = -1.0;
    EXPECT_TRUE(newControlMethod(a.get(), b.get(), joint, farA, farB, control, &deviation));
    expectPointNear(*control, 5, 5, 1e-9);
    EXPECT_EQ(control->type(), PointFeature::TypeIntermediate); // the joint's data
    // The fused curve is the original one: only the sampling of the stored points differs.
    EXPECT_GE(deviation, 0.0);
    EXPECT_LT(deviation, 0.05);
}

TEST_F(CurveFusionTest, TangentControlRefusesAnSShapeAndParallelTangents)
{
    struct Case {
        const char* name;
        GeoPoint2D controlA, jointAt, controlB;
    };
    const Case cases[] = {
        // Bends up then down: the turn at a is positive, the one at b negative.
        {"S shape", {2.5, 2.5}, {5, 0}, {7.5, -2.5}},
        // Straight and collinear: the far tangents are the same line.
        {"collinear", {2.5, 0}, {5, 0}, {7.5, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TestPoint* start = point(0, 0);
        TestPoint* middle = point(test.jointAt.x(), test.jointAt.y());
        TestPoint* end = point(10, 0);
        CurvePtr first = curve(start, test.controlA, middle);
        CurvePtr second = curve(middle, test.controlB, end);
        TestPoint* control = point(-1, -1);
        double deviation = -7.0;
        EXPECT_FALSE(newControlMethod(first.get(), second.get(), middle, start, end, control, &deviation));
        expectPointNear(*control, -1, -1, 0);
        EXPECT_EQ(deviation, -7.0);
    }
}

TEST_F(CurveFusionTest, TangentControlBehindAnEndIsRefusedButKeepsTheCrossing)
{
    // a: (0,0)-(0,1)-(1,2), b: (1,2)-(2,1)-(1,0). The controls' line y = 1 moved through
    // the joint becomes y = 2: Ca' = (0,2), Cb' = (2,2). Both turns are positive (cross
    // products 2 and 2). Tangent lines x = 0 and (1,0)+(1,2)t cross at t = -1: (0,-2),
    // behind a's start: (0,1).(0,-2) = -2.
    TestPoint* start = point(0, 0);
    TestPoint* middle = point(1, 2);
    TestPoint* end = point(1, 0);
    middle->setType(PointFeature::TypeIntermediate);
    CurvePtr first = curve(start, GeoPoint2D(0, 1), middle);
    CurvePtr second = curve(middle, GeoPoint2D(2, 1), end);
    TestPoint* control = point(9, 9);
    double deviation = -7.0;
    EXPECT_FALSE(newControlMethod(first.get(), second.get(), middle, start, end, control, &deviation));
    expectPointNear(*control, 0, -2, 1e-9);
    EXPECT_EQ(control->type(), PointFeature::TypeIntermediate);
    EXPECT_EQ(deviation, -7.0);
}

TEST_F(CurveFusionTest, TangentControlRefusesMissingArguments)
{
    makeHalves();
    TestPoint* control = point(0, 0);
    double deviation = 0.0;
    EXPECT_THROW(newControlMethod(nullptr, b.get(), joint, farA, farB, control, &deviation), AssertionError);
    EXPECT_THROW(newControlMethod(a.get(), b.get(), joint, nullptr, farB, control, &deviation), AssertionError);
    EXPECT_THROW(newControlMethod(a.get(), b.get(), joint, farA, farB, nullptr, &deviation), AssertionError);
    EXPECT_THROW(newControlMethod(a.get(), b.get(), joint, farA, farB, control, nullptr), AssertionError);
}

// ---- negligible curve

TEST_F(CurveFusionTest, AShortCurveAtEitherSideIsDisregardedForTheOtherOnesControl)
{
    // A straight stub of length 1 beside a straight curve of length 8: the chain lies on
    // the x axis, so the curve through the far ends and the long curve's control deviates 0.
    struct Case {
        const char* name;
        double firstControl, jointX, secondControl;
        double keptControl;
    };
    const Case cases[] = {
        {"short first", 0.5, 1, 5, 5},
        {"short second", 4, 8, 8.5, 4},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TestPoint* start = point(0, 0);
        TestPoint* middle = point(test.jointX, 0);
        TestPoint* end = point(9, 0);
        CurvePtr first = curve(start, GeoPoint2D(test.firstControl, 0), middle);
        CurvePtr second = curve(middle, GeoPoint2D(test.secondControl, 0), end);
        TestPoint* control = point(-1, -1);
        EXPECT_TRUE(methodDisregardsOneOfTheCurves(&noSizes, first.get(), second.get(), middle, control));
        expectPointNear(*control, test.keptControl, 0, 1e-9);
    }
}

TEST_F(CurveFusionTest, TwoLongCurvesAreBothKept)
{
    // Both halves are longer than 2.
    makeHalves();
    TestPoint* control = point(-1, -1);
    EXPECT_FALSE(methodDisregardsOneOfTheCurves(&noSizes, a.get(), b.get(), joint, control));
    expectPointNear(*control, -1, -1, 0);
    EXPECT_THROW(methodDisregardsOneOfTheCurves(nullptr, a.get(), b.get(), joint, control), AssertionError);
    EXPECT_THROW(methodDisregardsOneOfTheCurves(&noSizes, a.get(), b.get(), joint, nullptr), AssertionError);
}

// ---- operations on an outline

// The halves of (0,0)-(5,5)-(10,0) as contour curves of a ring farA, joint, farB, D(5,-5);
// the outline owns the ring and the curves.
class CurveFusionOutlineTest : public CurveFusionTest {
protected:
    CurveFusionOutlineTest()
    {
        ringA = addToRing(0, 0);
        ringJoint = addToRing(5, 2.5);
        ringB = addToRing(10, 0);
        addToRing(5, -5);
        first = addCurve(ringA, GeoPoint2D(2.5, 2.5), ringJoint);
        second = addCurve(ringJoint, GeoPoint2D(7.5, 2.5), ringB);
    }

    CDbPointVYN* addToRing(double x, double y)
    {
        CDbPointVYN* p = CDbPointVYN::newVectorObject();
        p->setXY(x, y);
        p->setType(PointFeature::TypeCorner);
        outline.gabaritAddContourVector(p);
        return p;
    }

    CurveObject* addCurve(CDbPointVYN* start, const GeoPoint2D& control, CDbPointVYN* end)
    {
        CurveObject* made = CurveObject::create(start, control, end);
        made->calculateCurve();
        outline.addCurve(made);
        CurveManip::insertPointsInterior(made, &outline);
        return made;
    }

    GradationData undefinedNest;
    TestGabarit outline;
    TestPiece piece{&undefinedNest};
    CDbPointVYN* ringA = nullptr;
    CDbPointVYN* ringJoint = nullptr;
    CDbPointVYN* ringB = nullptr;
    CurveObject* first = nullptr;
    CurveObject* second = nullptr;
};

TEST_F(CurveFusionOutlineTest, FusedCurveReplacesBothCurvesAndTheJoint)
{
    // Ring before: 4 corners + 2 x 8 intermediates = 20; after: 3 corners + 8 = 11.
    ASSERT_EQ(outline.gabaritContourVectorQty(), 20);
    CDbPointVYN* jointPoint = ringJoint;
    bool combined = false;
    CurveObject::tryCombineCurves(&piece, &outline, first, second, &jointPoint, &combined, {});

    EXPECT_TRUE(combined);
    EXPECT_EQ(jointPoint, nullptr);
    EXPECT_EQ(outline.gabaritContourVectorQty(), 11);
    ASSERT_EQ(outline.getNumberContourCurves(), 1);
    CurveObject* fused = outline.getFirstCurve();
    EXPECT_EQ(fused->endPoint(CDbGeoObjetVYN::begin), ringA);
    EXPECT_EQ(fused->endPoint(CDbGeoObjetVYN::end), ringB);
    expectPointNear(*fused->controlPoint(), 5, 5, 0.05);
    // Computed: the middle stored points at t = 4/9 and 5/9 of the whole curve, y = 10 t (1 - t).
    EXPECT_NEAR(fused->getCurvePointByIndex(5)->y(), 10.0 * 4 / 9 * 5 / 9, 0.05);
    EXPECT_NEAR(fused->getCurvePointByIndex(6)->y(), 10.0 * 5 / 9 * 4 / 9, 0.05);
    // The ring runs A, the 8 intermediates, B.
    EXPECT_EQ(ringA->gabaritContourVectorNeighborPoint(true), ringB);
}

TEST_F(CurveFusionOutlineTest, RefusedCombinationLeavesTheOutlineAndTheJoint)
{
    TestPiece withoutNest;
    CDbPointVYN* jointPoint = ringJoint;
    bool combined = true;
    // No nest to combine in: the combination refuses, the fused control made for it is freed.
    EXPECT_THROW(CurveObject::tryCombineCurves(&withoutNest, &outline, first, second, &jointPoint, &combined, {}),
                 AssertionError);
    EXPECT_FALSE(combined);
    EXPECT_EQ(jointPoint, ringJoint);
    EXPECT_EQ(outline.gabaritContourVectorQty(), 20);
    EXPECT_EQ(outline.getNumberContourCurves(), 2);

    // Curves that are not this outline's are refused before anything changes.
    makeHalves();
    CDbPointVYN* looseJoint = joint;
    EXPECT_THROW(CurveObject::tryCombineCurves(&piece, &outline, a.get(), b.get(), &looseJoint, &combined, {}),
                 AssertionError);
    EXPECT_FALSE(combined);
    EXPECT_EQ(outline.gabaritContourVectorQty(), 20);

    CDbPointVYN* noJoint = nullptr;
    EXPECT_THROW(CurveObject::tryCombineCurves(&piece, nullptr, first, second, &jointPoint, &combined, {}),
                 AssertionError);
    EXPECT_THROW(CurveObject::tryCombineCurves(&piece, &outline, first, nullptr, &jointPoint, &combined, {}),
                 AssertionError);
    EXPECT_THROW(CurveObject::tryCombineCurves(&piece, &outline, first, second, &noJoint, &combined, {}),
                 AssertionError);
    EXPECT_THROW(CurveObject::tryCombineCurves(&piece, &outline, first, second, &jointPoint, nullptr, {}),
                 AssertionError);
    EXPECT_EQ(outline.getNumberContourCurves(), 2);
}

TEST_F(CurveFusionOutlineTest, QuadraticAndSplineFuseIntoOneSplineThroughTheListedControls)
{
    // Replace the second half by a spline J -> B through the ring point P (7.5,2.5): its
    // control is (J + 2P + B) / 4 = ((5,2.5) + (15,5) + (10,0)) / 4 = (7.5,1.875).
    // The first half contributes its edit control (A + 2 (2.5,2.5) + J) / 4 = (2.5,1.875).
    struct Case {
        const char* name;
        bool excludeSplineControl;
        int controls;
    };
    const Case cases[] = {{"all controls", false, 2}, {"spline control excluded", true, 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TestGabarit ring;
        CDbPointVYN* A = ring.addCorner(0, 0);
        CDbPointVYN* J = ring.addCorner(5, 2.5);
        CDbPointVYN* P = ring.addCorner(7.5, 2.5);
        CDbPointVYN* B = ring.addCorner(10, 0);
        CDbPointVYN* D = ring.addCorner(5, -5);
        CurveObject* quadratic = CurveObject::create(A, GeoPoint2D(2.5, 2.5), J);
        quadratic->calculateCurve();
        ring.addCurve(quadratic);
        CurveManip::insertPointsInterior(quadratic, &ring);
        CurveObject* spline = nullptr;
        CurveObject::generateCurveBetween(&piece, &ring, J, B, {P}, &spline);
        spline->calculateCurve();
        ASSERT_TRUE(spline->isSpline());
        expectPointNear(*spline->controlPoint(), 7.5, 1.875, 1e-12);

        QVector<CDbID> excluded;
        if (test.excludeSplineControl)
            excluded.append(spline->controlPoint()->Num_ID());
        CDbPointVYN* joint = J;
        bool combined = false;
        CurveObject::tryCombineCurves(&piece, &ring, quadratic, spline, &joint, &combined, excluded);

        EXPECT_TRUE(combined);
        EXPECT_EQ(joint, nullptr);
        ASSERT_EQ(ring.getNumberContourCurves(), 1);
        CurveObject* fused = ring.getFirstCurve();
        EXPECT_TRUE(fused->isSpline());
        EXPECT_EQ(fused->endPoint(CDbGeoObjetVYN::begin), A);
        EXPECT_EQ(fused->endPoint(CDbGeoObjetVYN::end), B);
        ASSERT_EQ(fused->controlPoints().size(), test.controls);
        expectPointNear(*fused->controlPoints().at(0), 2.5, 1.875, 1e-9);
        if (test.controls == 2)
            expectPointNear(*fused->controlPoints().at(1), 7.5, 1.875, 1e-9);
        // The ring runs A, the fused spline's intermediates, B, D.
        const short n = fused->pointNumber();
        EXPECT_EQ(ring.gabaritContourVectorQty(), 3 + n - 2);
        EXPECT_EQ(A->next(), fused->getCurvePointByIndex(2));
        EXPECT_EQ(fused->getCurvePointByIndex(n - 1)->next(), B);
        EXPECT_EQ(B->next(), D);
        // Computed: the intermediates run from A towards B above the chord.
        EXPECT_GT(fused->getCurvePointByIndex(n / 2)->y(), 1.0);
    }
}

class CurveFusionSegmentTest : public CurveFusionTest {
protected:
    // The unit square A B C D along next; the outline owns the ring.
    CurveFusionSegmentTest()
    {
        for (const GeoPoint2D& at : {GeoPoint2D(0, 0), GeoPoint2D(1, 0), GeoPoint2D(1, 1), GeoPoint2D(0, 1)}) {
            CDbPointVYN* p = CDbPointVYN::newVectorObject();
            p->setXY(at.x(), at.y());
            p->setType(PointFeature::TypeCorner);
            outline.gabaritAddContourVector(p);
            corners.append(p);
        }
    }

    void expectRingUnchanged()
    {
        EXPECT_EQ(outline.gabaritContourVectorQty(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(corners.at(i)->next(), corners.at((i + 1) % 4));
    }

    TestGabarit outline;
    TestPiece piece{&nest5};
    QListEx<CDbPointVYN*> corners;
};

TEST_F(CurveFusionSegmentTest, SegmentOfPointsThatAreNotNeighboursIsRefusedWithoutAPoint)
{
    CurveObject* model = nullptr;
    // A and C are opposite corners; a refusal must leak no new point (the sanitizer checks).
    EXPECT_THROW(CurveObject::transformSegmentContourByCurveRight(&piece, &outline, corners[0], corners[2], &model),
                 AssertionError);
    EXPECT_THROW(CurveObject::transformSegmentContourByCurveRight(nullptr, &outline, corners[0], corners[1], &model),
                 AssertionError);
    EXPECT_THROW(CurveObject::transformSegmentContourByCurveRight(&piece, nullptr, corners[0], corners[1], &model),
                 AssertionError);
    EXPECT_THROW(CurveObject::transformSegmentContourByCurveRight(&piece, &outline, nullptr, corners[1], &model),
                 AssertionError);
    expectRingUnchanged();
}

TEST_F(CurveFusionSegmentTest, QuadraticModelWithoutANestIsRefusedBeforeActing)
{
    TestPiece noNest;
    CurvePtr shape = curve(point(0, 0), GeoPoint2D(1, 1), point(2, 0));
    CurveObject* model = shape.get();
    EXPECT_THROW(CurveObject::transformSegmentContourByCurveRight(&noNest, &outline, corners[1], corners[0], &model),
                 AssertionError);
    EXPECT_EQ(model, shape.get());
    expectRingUnchanged();
}

TEST_F(CurveFusionSegmentTest, WithoutAModelTheSegmentBecomesAStraightSpline)
{
    // Segment B-A runs A (0,0) -> B (1,0) along the ring. The chord point (0.5,0) gives
    // the spline's one control at (A + 2 (0.5,0) + B) / 4 = (0.5,0): the spline is straight.
    CurveObject* model = nullptr;
    CurveObject::transformSegmentContourByCurveRight(&piece, &outline, corners[1], corners[0], &model);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->isSpline());
    EXPECT_EQ(outline.getFirstCurve(), model);
    EXPECT_EQ(model->endPoint(CDbGeoObjetVYN::begin), corners[0]);
    EXPECT_EQ(model->endPoint(CDbGeoObjetVYN::end), corners[1]);
    ASSERT_EQ(model->controlPoints().size(), 1);
    expectPointNear(*model->controlPoint(), 0.5, 0, 1e-12);
    // The chord point left the ring; the spline's intermediates lie between A and B on it.
    const short n = model->pointNumber();
    ASSERT_GT(n, 2);
    EXPECT_EQ(outline.gabaritContourVectorQty(), 4 + n - 2);
    EXPECT_EQ(corners[0]->next(), model->getCurvePointByIndex(2));
    EXPECT_EQ(model->getCurvePointByIndex(n - 1)->next(), corners[1]);
    for (short i = 2; i < n; ++i) {
        SCOPED_TRACE(i);
        const CDbPointVYN& p = *model->getCurvePointByIndex(i);
        EXPECT_NEAR(p.y(), 0, 1e-6);
        EXPECT_GT(p.x(), -1e-9);
        EXPECT_LT(p.x(), 1 + 1e-9);
    }
}

TEST_F(CurveFusionSegmentTest, SegmentBecomesACurveLyingOnItInEverySize)
{
    // A and B grade apart, so the segment moves and turns from size to size.
    TestSupport::setIncrements(*corners[0], {GeoPoint2D(-1, 0), GeoPoint2D(-1, -1), GeoPoint2D(0, 0),
                                             GeoPoint2D(1, 1), GeoPoint2D(2, 1)});
    TestSupport::setIncrements(*corners[1], {GeoPoint2D(1, 2), GeoPoint2D(0, 1), GeoPoint2D(0, 0),
                                             GeoPoint2D(-1, 0), GeoPoint2D(3, -2)});
    CurvePtr shape = curve(point(0, 0), GeoPoint2D(1, 1), point(2, 0));
    CurveObject* made = shape.get();
    // B then A: the contour order is A (first end) to B.
    CurveObject::transformSegmentContourByCurveRight(&piece, &outline, corners[1], corners[0], &made);

    ASSERT_NE(made, shape.get());
    EXPECT_EQ(outline.getFirstCurve(), made);
    EXPECT_EQ(made->endPoint(CDbGeoObjetVYN::begin), corners[0]);
    EXPECT_EQ(made->endPoint(CDbGeoObjetVYN::end), corners[1]);
    EXPECT_EQ(outline.gabaritContourVectorQty(), 4 + 8);
    expectPointNear(*made->controlPoint(), 0.5, 0, 1e-9);
    for (short size = 1; size <= nest5.gradationNum(); ++size) {
        SCOPED_TRACE(size);
        const GeoPoint2D start = corners[0]->getVectorGradedPos(&nest5, size);
        const GeoPoint2D end = corners[1]->getVectorGradedPos(&nest5, size);
        for (short k = 2; k < made->pointNumber(); ++k) {
            const GeoPoint2D at = made->getCurvePointByIndex(k)->getVectorGradedPos(&nest5, size);
            EXPECT_NEAR(PointGeometry::vectorToSegmentDistance(&at, &start, &end), 0.0, 1e-6);
        }
    }
}

} // namespace
