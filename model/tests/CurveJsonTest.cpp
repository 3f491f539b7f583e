// The curve's JSON form (written with and without an outline, read back as a plain
// curve, a spline or a curve rebuilt on the outline's own points) and the carrying
// over of a curve's ids.
#include "model/CurveObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/SplineObject.h"
#include "model/tests/support/TestCurve.h"
#include "model/tests/support/TestPiece.h"
#include "model/tests/support/TestPoint.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace VynSystem;
using VynSystem::TestSupport::ScopedTestCurveFactories;
using VynSystem::TestSupport::ScopedTestPointFactories;
using VynSystem::TestSupport::TestCurve;
using VynSystem::TestSupport::TestGabarit;

namespace {

// A curve read onto an outline has ring points in its slots: empty them so that only
// the curve and its control points go.
struct OutlineCurveDisposer {
    void operator()(CurveObject* curve) const
    {
        curve->setNullCurve();
        CurveObject::destroyCurve(&curve);
    }
};
using OutlineCurve = std::unique_ptr<CurveObject, OutlineCurveDisposer>;

// A free curve whose ends the test holds.
struct FreeCurveDisposer {
    void operator()(CurveObject* curve) const
    {
        curve->setEndPoint(CDbGeoObjetVYN::begin, nullptr);
        curve->setEndPoint(CDbGeoObjetVYN::end, nullptr);
        CurveObject::emptyAndDestroyCurve(curve);
    }
};
using FreeCurve = std::unique_ptr<CurveObject, FreeCurveDisposer>;

XJsonArray numbers(const std::vector<int>& values)
{
    XJsonArray array;
    for (int v : values)
        array.append(v);
    return array;
}

// The JSON of a fresh point at the origin.
XJsonObject pointJson()
{
    const std::unique_ptr<CDbPointVYN> point(CDbPointVYN::newVectorObject());
    return point->toJson();
}

class CurveJson : public ::testing::Test {
protected:
    // A ring of six contour points (i, 0), i = 1..6, all corners.
    CurveJson()
    {
        for (int i = 1; i <= 6; ++i) {
            CDbPointVYN* p = CDbPointVYN::create();
            *p = GeoPoint2D(i, 0);
            p->setType(PointFeature::TypeCorner);
            outline.gabaritAddContourVector(p);
        }
    }
    CDbPointVYN* ring(short n) const { return outline.gabaritGetContourVector(n); }

    // A quadratic curve between two free points (held by the test).
    FreeCurve freeCurve(const GeoPoint2D& control)
    {
        ends.emplace_back(CDbPointVYN::create());
        CDbPointVYN* a = ends.back().get();
        *a = GeoPoint2D(0, 0);
        ends.emplace_back(CDbPointVYN::create());
        CDbPointVYN* b = ends.back().get();
        *b = GeoPoint2D(10, 0);
        FreeCurve curve(CurveObject::create(a, control, b));
        curve->calculateCurve();
        return curve;
    }

    ScopedTestPointFactories pointFactories;
    ScopedTestCurveFactories curveFactories;
    std::vector<std::unique_ptr<CDbPointVYN>> ends;
    TestGabarit outline;
};

// --- Writing -------------------------------------------------------------------------------

TEST_F(CurveJson, WrittenWithoutOutlineHoldsBaseDataFlagAndControls)
{
    FreeCurve curve = freeCurve(GeoPoint2D(5, 5));
    const XJsonObject json = curve->toJson(static_cast<const GabaritObject*>(nullptr));
    // The base data sit in the curve object itself, not under "base_data".
    EXPECT_EQ(json.value("id").toObject(), curve->Num_ID().toJson());
    EXPECT_FALSE(json.contains("base_data"));
    EXPECT_FALSE(json.contains("ext_data"));
    EXPECT_EQ(json.value("is_spline").toBool(true), false);
    ASSERT_EQ(json.value("control_points").toArray().size(), 1);
    EXPECT_EQ(json.value("control_points").toArray().at(0).toObject(), curve->controlPoint()->toJson());
    EXPECT_FALSE(json.contains("point_number"));
}

TEST_F(CurveJson, WrittenWithOutlineListsContourIndicesAndZeroOffTheRing)
{
    // Stored points: slot 1 is ring point 2, slots 2..9 fresh intermediates (not on
    // the ring), slot 10 ring point 5.
    FreeCurve curve(CurveObject::create(ring(2), GeoPoint2D(3, 3), ring(5)));
    const XJsonObject json = curve->toJson(&outline);
    const XJsonArray indices = json.value("point_number").toArray();
    ASSERT_EQ(indices.size(), 10);
    EXPECT_EQ(indices.first().toInt(), 2);
    EXPECT_EQ(indices.last().toInt(), 5);
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(indices.at(k).toInt(-1), 0) << "slot " << k + 1;
}

// --- Reading -------------------------------------------------------------------------------

TEST_F(CurveJson, ReadWithoutOutlineKeepsControlsAndIdButSetsNoEnds)
{
    FreeCurve written = freeCurve(GeoPoint2D(5, 5));
    written->controlPoint()->setType(PointFeature::TypeIntermediate);
    XJsonObject json = written->toJson(static_cast<const GabaritObject*>(nullptr));
    json.insert("point_number", numbers({1, 2, 3}));

    std::unique_ptr<CurveObject> read(CurveObject::fromJson(json, nullptr));
    ASSERT_NE(read, nullptr);
    EXPECT_NE(dynamic_cast<TestCurve*>(read.get()), nullptr);
    EXPECT_EQ(read->Num_ID(), written->Num_ID());
    ASSERT_EQ(read->controlPoints().size(), 1);
    EXPECT_NE(read->controlPoint(), written->controlPoint());
    EXPECT_EQ(GeoPoint2D(*read->controlPoint()), GeoPoint2D(5, 5));
    EXPECT_EQ(read->controlPoint()->Num_ID(), written->controlPoint()->Num_ID());
    // A plain curve keeps the file's point type.
    EXPECT_EQ(read->controlPoint()->type(), PointFeature::TypeIntermediate);
    EXPECT_EQ(read->endPoint(CDbGeoObjetVYN::begin), nullptr);
    EXPECT_EQ(read->endPoint(CDbGeoObjetVYN::end), nullptr);
}

TEST_F(CurveJson, SplineReadsAsSplineWithOrdinaryControls)
{
    XJsonArray controls;
    for (double x : {3.0, 6.0}) {
        std::unique_ptr<CDbPointVYN> control(CDbPointVYN::create());
        *control = GeoPoint2D(x, 2);
        control->setType(PointFeature::TypeCorner);
        controls.append(control->toJson());
    }
    XJsonObject json;
    json.insert("is_spline", true);
    json.insert("control_points", controls);

    std::unique_ptr<CurveObject> read(CurveObject::fromJson(json, nullptr));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->isSpline());
    EXPECT_NE(dynamic_cast<SplineObject*>(read.get()), nullptr);
    ASSERT_EQ(read->controlPoints().size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(read->controlPoints().at(i)->type(), PointFeature::TypeOrdinary);
        EXPECT_EQ(GeoPoint2D(*read->controlPoints().at(i)), GeoPoint2D(3.0 * (i + 1), 2));
    }
}

TEST_F(CurveJson, ReadOnOutlineUsesTheRingPointsAndKeepsTheId)
{
    FreeCurve written = freeCurve(GeoPoint2D(5, 5));
    XJsonObject json = written->toJson(static_cast<const GabaritObject*>(nullptr));
    json.insert("point_number", numbers({3, 4, 5}));

    OutlineCurve read(CurveObject::fromJson(json, &outline));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Num_ID(), written->Num_ID());
    ASSERT_EQ(read->pointNumber(), 3);
    for (short k = 1; k <= 3; ++k)
        EXPECT_EQ(read->getCurvePointByIndex(k), ring(static_cast<short>(k + 2))) << "slot " << k;
    ASSERT_EQ(read->controlPoints().size(), 1);
    EXPECT_EQ(GeoPoint2D(*read->controlPoint()), GeoPoint2D(5, 5));
    EXPECT_EQ(read->controlPoint()->Num_ID(), written->controlPoint()->Num_ID());
}

TEST_F(CurveJson, ContourNumbersCountOnAroundTheRing)
{
    // Six ring points: 6 is the last, 7 the first again, 8 the second.
    XJsonObject json;
    json.insert("point_number", numbers({6, 7, 8}));
    OutlineCurve read(CurveObject::fromJson(json, &outline));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getCurvePointByIndex(1), ring(6));
    EXPECT_EQ(read->getCurvePointByIndex(2), ring(1));
    EXPECT_EQ(read->getCurvePointByIndex(3), ring(2));
}

TEST_F(CurveJson, NumberBelowOneGivesNoCurve)
{
    struct Case {
        const char* name;
        std::vector<int> numbers;
    };
    const Case cases[] = {{"a zero between", {3, 0, 5}}, {"a negative end", {-1, 4, 5}}, {"only zero", {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XJsonObject json;
        json.insert("control_points", XJsonArray{pointJson()});
        json.insert("point_number", numbers(c.numbers));
        // A leak of the discarded curve or its control would fail the sanitizer build.
        EXPECT_EQ(CurveObject::fromJson(json, &outline), nullptr);
        EXPECT_EQ(outline.gabaritContourVectorQty(), 6);
    }
}

TEST_F(CurveJson, EndOnACurvePointIsRefused)
{
    for (short end : {3, 5}) {
        SCOPED_TRACE(end);
        ring(end)->setType(PointFeature::TypeCurve);
        XJsonObject json;
        json.insert("point_number", numbers({3, 4, 5}));
        try {
            CurveObject::fromJson(json, &outline);
            ADD_FAILURE() << "no error";
        } catch (const AssertionError& e) {
            EXPECT_EQ(std::string(e.what()), "Invalid Operation");
        }
        ring(end)->setType(PointFeature::TypeCorner);
    }
    // An intermediate of type 3 is what a curve on the ring normally has.
    ring(4)->setType(PointFeature::TypeCurve);
    XJsonObject json;
    json.insert("point_number", numbers({3, 4, 5}));
    OutlineCurve read(CurveObject::fromJson(json, &outline));
    EXPECT_NE(read, nullptr);
}

TEST_F(CurveJson, MalformedDataIsAFormatError)
{
    struct Case {
        const char* name;
        const char* key;
        XJsonValue value;
    };
    const Case cases[] = {
        {"controls not a list", "control_points", XJsonValue(3)},
        {"a control not an object", "control_points", XJsonArray{XJsonValue(QStringLiteral("x"))}},
        {"contour numbers not a list", "point_number", XJsonValue(QStringLiteral("3,4,5"))},
        // One contour point named twice would be freed twice with the curve.
        {"a contour point twice", "point_number", numbers({3, 4, 4, 5})},
        {"a contour point twice around the ring", "point_number", numbers({1, 2, 7})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XJsonObject json;
        json.insert("control_points", XJsonArray{pointJson()});
        json.insert(QLatin1String(c.key), c.value);
        EXPECT_THROW(CurveObject::fromJson(json, &outline), FormatError);
    }
}

TEST_F(CurveJson, WrittenOnOutlineReadsBackOnTheSamePoints)
{
    // Build a curve on ring points 2..4 by reading, write it with the outline, read again.
    XJsonObject json;
    json.insert("point_number", numbers({2, 3, 4}));
    OutlineCurve first(CurveObject::fromJson(json, &outline));
    ASSERT_NE(first, nullptr);
    const XJsonObject written = first->toJson(&outline);
    EXPECT_EQ(written.value("point_number").toArray(), numbers({2, 3, 4}));
    OutlineCurve second(CurveObject::fromJson(written, &outline));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Num_ID(), first->Num_ID());
    for (short k = 1; k <= 3; ++k)
        EXPECT_EQ(second->getCurvePointByIndex(k), first->getCurvePointByIndex(k));
}

// --- Ids -----------------------------------------------------------------------------------

TEST_F(CurveJson, CopyIdTakesCurveControlAndIntermediateIds)
{
    FreeCurve target = freeCurve(GeoPoint2D(5, 5));
    FreeCurve source = freeCurve(GeoPoint2D(5, 6));
    const CDbID targetStart = target->endPoint(CDbGeoObjetVYN::begin)->Num_ID();
    target->copyID(*source);
    EXPECT_EQ(target->Num_ID(), source->Num_ID());
    EXPECT_EQ(target->controlPoint()->Num_ID(), source->controlPoint()->Num_ID());
    for (short k = 2; k <= 9; ++k)
        EXPECT_EQ(target->getCurvePointByIndex(k)->Num_ID(), source->getCurvePointByIndex(k)->Num_ID()) << k;
    // The ends are not the curve's: they keep their ids.
    EXPECT_EQ(target->endPoint(CDbGeoObjetVYN::begin)->Num_ID(), targetStart);
}

TEST_F(CurveJson, CopyIdSkipsControlsOfAnotherCountAndStopsAtTheShorterCurve)
{
    FreeCurve target = freeCurve(GeoPoint2D(5, 5));
    const CDbID control = target->controlPoint()->Num_ID();
    // A source with two controls and three stored points: one intermediate.
    XJsonObject json;
    json.insert("control_points",
                XJsonArray{pointJson(), pointJson()});
    json.insert("point_number", numbers({1, 2, 3}));
    OutlineCurve source(CurveObject::fromJson(json, &outline));
    ASSERT_NE(source, nullptr);
    const CDbID third = target->getCurvePointByIndex(3)->Num_ID();

    target->copyID(*source);
    EXPECT_EQ(target->Num_ID(), source->Num_ID());
    EXPECT_EQ(target->controlPoint()->Num_ID(), control);
    EXPECT_EQ(target->getCurvePointByIndex(2)->Num_ID(), ring(2)->Num_ID());
    EXPECT_EQ(target->getCurvePointByIndex(3)->Num_ID(), third);
}

} // namespace
