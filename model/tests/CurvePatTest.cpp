// The NURBS holder of splines: the default curve, fitting through points, deep copies
// and the sampling whose count and layout the splines rely on (20 samples for each
// interval between input points, sample 20·j + 1 on input point j + 1). Also the
// ownership of the holder, the points and the trait by splines and lines.
#include "model/CurvePat.h"

#include "model/LineObject.h"
#include "model/SplineObject.h"
#include "support/TestPoint.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace VynSystem;
using VynSystem::TestSupport::ScopedTestPointFactories;
using VynSystem::TestSupport::TestPoint;

namespace {

constexpr double kOnPoint = 1e-7;
constexpr int kSamplesPerInterval = 20;

// Every input point lies on the sample that opens its interval (0-based index 20·j).
void expectSamplesThroughInputs(const QVector<GeoPoint2D>& samples, const std::vector<GeoPoint2D>& inputs)
{
    ASSERT_EQ(samples.size(), kSamplesPerInterval * static_cast<int>(inputs.size() - 1) + 1);
    for (size_t j = 0; j < inputs.size(); ++j) {
        SCOPED_TRACE(testing::Message() << "input point " << j);
        const GeoPoint2D& sample = samples[kSamplesPerInterval * static_cast<int>(j)];
        EXPECT_NEAR(sample.x(), inputs[j].x(), kOnPoint);
        EXPECT_NEAR(sample.y(), inputs[j].y(), kOnPoint);
    }
}

double largestAbsoluteY(const QVector<GeoPoint2D>& samples)
{
    double largest = 0.0;
    for (const GeoPoint2D& p : samples)
        largest = std::max(largest, std::fabs(p.y()));
    return largest;
}

} // namespace

TEST(CurvePatTest, DefaultHolderIsTheStraightCurveThroughZeroOneTwo)
{
    CurvePat holder;
    ASSERT_NE(holder.curve(), nullptr);
    const QVector<GeoPoint2D> samples = holder.calculateAllPoints(0.0);
    // Three input points, two intervals: 20·2 + 1 = 41 samples on the x axis from 0 to 2.
    expectSamplesThroughInputs(samples, {GeoPoint2D(0, 0), GeoPoint2D(1, 0), GeoPoint2D(2, 0)});
    EXPECT_LT(largestAbsoluteY(samples), kOnPoint);
}

TEST(CurvePatTest, FittedCurvePassesThroughEveryInputPoint)
{
    const std::vector<GeoPoint2D> inputs = {GeoPoint2D(0, 0), GeoPoint2D(3, 4), GeoPoint2D(7, 1),
                                            GeoPoint2D(10, 5)};
    CurvePat holder;
    ASSERT_EQ(holder.setInputPoint(inputs), 0);
    // Four input points: 20·3 + 1 = 61 samples, input j on sample 20·j.
    expectSamplesThroughInputs(holder.calculateAllPoints(0.0), inputs);
}

TEST(CurvePatTest, TwoPointsFitTheStraightCurveThroughTheirMidpoint)
{
    CurvePat holder;
    ASSERT_EQ(holder.setInputPoint({GeoPoint2D(0, 0), GeoPoint2D(2, 0)}), 0);
    // The midpoint (1, 0) is inserted, so the fit runs through three points.
    const QVector<GeoPoint2D> samples = holder.calculateAllPoints(0.0);
    expectSamplesThroughInputs(samples, {GeoPoint2D(0, 0), GeoPoint2D(1, 0), GeoPoint2D(2, 0)});
    EXPECT_LT(largestAbsoluteY(samples), kOnPoint);
}

TEST(CurvePatTest, FailedFitLeavesNoCurveAndNoSamples)
{
    struct Case {
        const char* name;
        std::vector<GeoPoint2D> points;
    };
    const Case cases[] = {
        {"no point", {}},
        {"one point", {GeoPoint2D(1, 1)}},
        // Thinning merges coincident points: one point remains, nothing to fit.
        {"three coincident points", {GeoPoint2D(1, 1), GeoPoint2D(1, 1), GeoPoint2D(1, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurvePat holder;
        ASSERT_NE(holder.curve(), nullptr);
        EXPECT_EQ(holder.setInputPoint(c.points), -1);
        // The curve held before is released, not kept.
        EXPECT_EQ(holder.curve(), nullptr);
        EXPECT_TRUE(holder.calculateAllPoints(0.0).isEmpty());
    }
}

TEST(CurvePatTest, CopiesOwnTheirCurve)
{
    const std::vector<GeoPoint2D> bent = {GeoPoint2D(0, 0), GeoPoint2D(1, 3), GeoPoint2D(2, 0)};
    CurvePat source;
    ASSERT_EQ(source.setInputPoint(bent), 0);

    CurvePat copied(source);
    CurvePat assigned;
    assigned = source;
    ASSERT_NE(copied.curve(), nullptr);
    ASSERT_NE(assigned.curve(), nullptr);
    EXPECT_NE(copied.curve(), source.curve());
    EXPECT_NE(assigned.curve(), source.curve());
    expectSamplesThroughInputs(copied.calculateAllPoints(0.0), bent);
    expectSamplesThroughInputs(assigned.calculateAllPoints(0.0), bent);

    // Refitting or emptying the copies leaves the source's curve as it was.
    ASSERT_EQ(copied.setInputPoint({GeoPoint2D(0, 0), GeoPoint2D(5, 0)}), 0);
    EXPECT_EQ(assigned.setInputPoint({}), -1);
    expectSamplesThroughInputs(source.calculateAllPoints(0.0), bent);

    // Self-assignment keeps the curve.
    CurvePat& alias = source;
    source = alias;
    expectSamplesThroughInputs(source.calculateAllPoints(0.0), bent);
}

TEST(CurvePatTest, CopyOfAnEmptyHolderIsEmpty)
{
    CurvePat empty;
    empty.setInputPoint({});
    ASSERT_EQ(empty.curve(), nullptr);

    CurvePat copied(empty);
    EXPECT_EQ(copied.curve(), nullptr);

    CurvePat assigned;
    ASSERT_NE(assigned.curve(), nullptr);
    assigned = empty;
    EXPECT_EQ(assigned.curve(), nullptr);
}

TEST(CurvePatTest, NewNurbsLeavesTheHolderUnchanged)
{
    CurvePat holder;
    const GeoNurbs* before = holder.curve();
    const std::vector<GeoPoint2D> inputs = {GeoPoint2D(0, 0), GeoPoint2D(2, 2), GeoPoint2D(4, 0)};
    GeoPoint2D start;
    GeoPoint2D end;
    std::unique_ptr<GeoNurbs> fitted = holder.newNurbs(inputs, start, end, CurvePat::kFitTolerance, false);
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(holder.curve(), before);

    // Handing the new curve to the holder makes it the one sampled.
    holder.nurbs = std::move(fitted);
    expectSamplesThroughInputs(holder.calculateAllPoints(0.0), inputs);
}

TEST(CurvePatTest, NewNurbsFailsForTooFewDistinctPoints)
{
    CurvePat holder;
    GeoPoint2D start;
    GeoPoint2D end;
    EXPECT_EQ(holder.newNurbs({}, start, end, CurvePat::kFitTolerance, false), nullptr);
    EXPECT_EQ(holder.newNurbs({GeoPoint2D(3, 3), GeoPoint2D(3, 3)}, start, end, CurvePat::kFitTolerance, false),
              nullptr);
}

TEST(CurvePatTest, NewNurbsHonoursAStartTangent)
{
    // Collinear points with free ends give the straight line; a start tangent across
    // the line bends the curve away from it near the start.
    const std::vector<GeoPoint2D> inputs = {GeoPoint2D(0, 0), GeoPoint2D(1, 0), GeoPoint2D(2, 0)};
    CurvePat holder;

    GeoPoint2D freeStart;
    GeoPoint2D freeEnd;
    holder.nurbs = holder.newNurbs(inputs, freeStart, freeEnd, CurvePat::kFitTolerance, false);
    ASSERT_NE(holder.curve(), nullptr);
    EXPECT_LT(largestAbsoluteY(holder.calculateAllPoints(0.0)), kOnPoint);

    GeoPoint2D upwards(0, 1);
    GeoPoint2D noEnd;
    holder.nurbs = holder.newNurbs(inputs, upwards, noEnd, CurvePat::kFitTolerance, false);
    ASSERT_NE(holder.curve(), nullptr);
    const QVector<GeoPoint2D> samples = holder.calculateAllPoints(0.0);
    ASSERT_GT(samples.size(), 2);
    EXPECT_GT(samples[1].y(), 1e-4);
    expectSamplesThroughInputs(samples, inputs);
}

TEST(SplineOwnershipTest, NewSplineHasNoControlPointAndItsOwnDefaultNurbs)
{
    ScopedTestPointFactories pointFactories;
    TestPoint start;
    TestPoint end;
    SplineObject spline;
    EXPECT_TRUE(spline.isSpline());
    EXPECT_TRUE(spline.controlPoints().isEmpty());
    EXPECT_EQ(spline.pointNumber(), 10);
    ASSERT_NE(spline.fittedCurve().curve(), nullptr);
    spline.setEndPoint(CDbGeoObjetVYN::begin, &start);
    spline.setEndPoint(CDbGeoObjetVYN::end, &end);

    std::unique_ptr<CurveObject> copy(spline.duplicate(false, false, kNewId));
    auto* copiedSpline = dynamic_cast<SplineObject*>(copy.get());
    ASSERT_NE(copiedSpline, nullptr);
    ASSERT_NE(copiedSpline->fittedCurve().curve(), nullptr);
    EXPECT_NE(copiedSpline->fittedCurve().curve(), spline.fittedCurve().curve());
    // Ends are not copied on request: the copy's end slots stay empty.
    EXPECT_EQ(copiedSpline->endPoint(CDbGeoObjetVYN::begin), nullptr);
    expectSamplesThroughInputs(copiedSpline->fittedCurve().calculateAllPoints(0.0),
                               {GeoPoint2D(0, 0), GeoPoint2D(1, 0), GeoPoint2D(2, 0)});
}

TEST(SplineOwnershipTest, WorkingCopyOwnsCopiesOfEveryPoint)
{
    ScopedTestPointFactories pointFactories;
    TestPoint start;
    TestPoint end;
    start = GeoPoint2D(0, 0);
    end = GeoPoint2D(9, 0);
    SplineObject spline;
    spline.setEndPoint(CDbGeoObjetVYN::begin, &start);
    spline.setEndPoint(CDbGeoObjetVYN::end, &end);
    spline.controlPoints().append(CDbPointVYN::create());
    for (short i = 2; i <= 9; ++i) {
        CDbPointVYN* p = CDbPointVYN::newVectorObject();
        *p = GeoPoint2D(i - 1, 1);
        spline.setCurvePointByIndex(p, i);
    }

    {
        SplineObjectTmp working(&spline);
        const QVector<CDbPointVYN*> points = working.points();
        ASSERT_EQ(points.size(), 10);
        for (short i = 1; i <= 10; ++i) {
            SCOPED_TRACE(testing::Message() << "stored point " << i);
            CDbPointVYN* original = spline.getCurvePointByIndex(i);
            ASSERT_NE(points[i - 1], nullptr);
            EXPECT_NE(points[i - 1], original);
            EXPECT_NE(points[i - 1]->Num_ID(), original->Num_ID());
            EXPECT_EQ(points[i - 1]->x(), original->x());
            EXPECT_EQ(points[i - 1]->y(), original->y());
        }
        ASSERT_EQ(working.controlPoints().size(), 1);
        EXPECT_NE(working.controlPoints()[0], spline.controlPoints()[0]);
        // Leaving the scope destroys all eleven copies; the sanitizer reports a leak
        // or a double free.
    }
    EXPECT_TRUE(spline.getCurvePointByIndex(1) == &start);
}

TEST(SplineOwnershipTest, WorkingCopyOfNoSplineIsRefused)
{
    EXPECT_THROW(SplineObjectTmp(nullptr), AssertionError);
}

TEST(LineOwnershipTest, NewLineIsDetachedWithTheDefaultTrait)
{
    LineObject line;
    EXPECT_EQ(line.getV1(), nullptr);
    EXPECT_EQ(line.getV2(), nullptr);
    EXPECT_FALSE(line.linkIsCurve());
    EXPECT_EQ(line.next(), nullptr);
    EXPECT_EQ(line.getLinkType(), 0);
    EXPECT_EQ(line.pointNumber(), 2);
    ASSERT_NE(line.getTraitInfo(), nullptr);
    EXPECT_EQ(line.haveTypeTrait(), continu_simple);
    EXPECT_EQ(line.getTraitInfo()->getArrowSide(), 3);
    EXPECT_EQ(line.getV1OrV2(0), nullptr);
    EXPECT_EQ(line.getV1OrV2(3), nullptr);

    // Without a trait the style reads -1.
    std::unique_ptr<TraitInfo> previous = line.setTraitInfo(nullptr);
    EXPECT_NE(previous, nullptr);
    EXPECT_EQ(line.haveTypeTrait(), static_cast<e_Type_Trait>(-1));
}

TEST(LineOwnershipTest, DestroyingAnAttachedLineIsRefused)
{
    TestPoint a;
    TestPoint b;
    LineObject* line = LineObject::newLine();
    LineObject* other = LineObject::newLine();
    line->setV1AndV2(&a, &b);
    EXPECT_THROW(LineObject::destoryLine(&line), AssertionError);
    ASSERT_NE(line, nullptr);
    line->setV1AndV2(nullptr, nullptr);
    line->setNext(other);
    EXPECT_THROW(LineObject::destoryLine(&line), AssertionError);
    line->setNext(nullptr);
    LineObject::destoryLine(&line);
    EXPECT_EQ(line, nullptr);
    LineObject::destoryLine(&other);
    LineObject* none = nullptr;
    EXPECT_THROW(LineObject::destoryLine(&none), AssertionError);
}

TEST(LineOwnershipTest, CopyTakesTypeAndStyleOnNewEnds)
{
    TestPoint a;
    TestPoint b;
    TestPoint newFirst;
    TestPoint newSecond;
    LineObject source;
    source.setV1AndV2(&a, &b);
    source.setType(5);
    source.getTraitInfo()->setPropertyChart(triangulaire, 8.0, 2.0, 1.0, 1);
    source.getTraitInfo()->Set_Etat_Feuille(true);

    struct Case {
        DbCopy mode;
        bool sameId;
    };
    const Case cases[] = {{kNewId, false}, {kKeepId, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sameId ? "kept id" : "new id");
        LineObject copy(&source, &newFirst, &newSecond, c.mode);
        EXPECT_EQ(copy.getV1(), &newFirst);
        EXPECT_EQ(copy.getV2(), &newSecond);
        EXPECT_EQ(copy.getLinkType(), 5);
        EXPECT_EQ(copy.next(), nullptr);
        EXPECT_EQ(copy.Num_ID() == source.Num_ID(), c.sameId);
        ASSERT_NE(copy.getTraitInfo(), source.getTraitInfo());
        EXPECT_EQ(copy.haveTypeTrait(), triangulaire);
        EXPECT_EQ(copy.getTraitInfo()->penDownLength(), 8.0);
        EXPECT_TRUE(copy.getTraitInfo()->Est_Feuille());
        copy.setV1AndV2(nullptr, nullptr);
    }
    source.setV1AndV2(nullptr, nullptr);
}

TEST(LineOwnershipTest, FreeStandingCopyOwnsCopiesOfItsEnds)
{
    ScopedTestPointFactories pointFactories;
    TestPoint a;
    TestPoint b;
    a = GeoPoint2D(1, 2);
    b = GeoPoint2D(3, 4);
    LineObject source;
    source.setV1AndV2(&a, &b);

    std::unique_ptr<LineObject> copy(source.copyLine());
    ASSERT_NE(copy->getV1(), nullptr);
    EXPECT_NE(copy->getV1(), &a);
    EXPECT_NE(copy->getV2(), &b);
    EXPECT_EQ(copy->getV1()->x(), 1.0);
    EXPECT_EQ(copy->getV1()->y(), 2.0);
    EXPECT_EQ(copy->getV2()->x(), 3.0);
    EXPECT_EQ(copy->getV2()->y(), 4.0);
    EXPECT_NE(copy->Num_ID(), source.Num_ID());

    CDbPointVYN* first = copy->getV1();
    CDbPointVYN* second = copy->getV2();
    copy->setV1AndV2(nullptr, nullptr);
    CDbPointVYN::destroyVectorObject(&first);
    CDbPointVYN::destroyVectorObject(&second);
    source.setV1AndV2(nullptr, nullptr);
}

TEST(LineOwnershipTest, RemovingTheCurveDestroysItsOwnPointsOnly)
{
    ScopedTestPointFactories pointFactories;
    TestPoint a;
    TestPoint b;
    LineObject line;
    line.setV1AndV2(&a, &b);
    auto* spline = new SplineObject();
    spline->setEndPoint(CDbGeoObjetVYN::begin, &a);
    spline->setEndPoint(CDbGeoObjetVYN::end, &b);
    spline->controlPoints().append(CDbPointVYN::create());
    for (short i = 2; i <= 9; ++i)
        spline->setCurvePointByIndex(CDbPointVYN::newVectorObject(), i);
    line.setCurveLine(spline);
    ASSERT_TRUE(line.linkIsCurve());
    EXPECT_EQ(line.subObjects().first(), spline);

    // A copy onto new ends gets a curve of its own on those ends.
    TestPoint c;
    TestPoint d;
    {
        LineObject copy(&line, &c, &d, kNewId);
        ASSERT_TRUE(copy.linkIsCurve());
        EXPECT_NE(copy.getCurveLine(), spline);
        EXPECT_EQ(copy.getCurveLine()->endPoint(CDbGeoObjetVYN::begin), &c);
        EXPECT_EQ(copy.getCurveLine()->endPoint(CDbGeoObjetVYN::end), &d);
        copy.removedAndDestroyCurveLine();
        copy.setV1AndV2(nullptr, nullptr);
    }

    line.removedAndDestroyCurveLine();
    EXPECT_FALSE(line.linkIsCurve());
    line.removedAndDestroyCurveLine();
    line.setV1AndV2(nullptr, nullptr);
}
