// End replacement, reversal and emptying of a curve's slots, the ends of a copied
// internal line, removal through a line, and the curve factory registry.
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
using VynSystem::TestSupport::TestPoint;

namespace {

std::vector<CDbPointVYN*> allSlots(const CurveObject& curve)
{
    std::vector<CDbPointVYN*> points;
    for (short i = 1; i <= curve.pointNumber(); ++i)
        points.push_back(curve.getCurvePointByIndex(i));
    return points;
}

// The curve (0,0)-(5,5)-(10,0) between two points the test owns.
class CurveEnds : public ::testing::Test {
protected:
    CurveEnds()
    {
        *start = GeoPoint2D(0.0, 0.0);
        *end = GeoPoint2D(10.0, 0.0);
        start->setType(PointFeature::TypeCorner);
        end->setType(PointFeature::TypeCorner);
        curve.reset(new TestCurve(start.get(), GeoPoint2D(5.0, 5.0), end.get()));
        curve->calculateCurve();
    }

    ScopedTestPointFactories pointFactories;
    ScopedTestCurveFactories curveFactories;
    std::unique_ptr<TestPoint> start = std::make_unique<TestPoint>();
    std::unique_ptr<TestPoint> end = std::make_unique<TestPoint>();
    std::unique_ptr<TestPoint> other = std::make_unique<TestPoint>();
    std::unique_ptr<TestCurve> curve;
};

} // namespace

TEST_F(CurveEnds, SetEndPointStoresThePointAsGivenAndRefusesOtherSides)
{
    other->setType(PointFeature::TypeCurve);
    curve->setEndPoint(CDbGeoObjetVYN::end, other.get());
    EXPECT_EQ(curve->getCurvePointByIndex(10), other.get());
    EXPECT_EQ(other->type(), PointFeature::TypeCurve); // no type change on an end
    EXPECT_EQ(curve->getCurvePointByIndex(1), start.get());

    const std::vector<CDbPointVYN*> before = allSlots(*curve);
    EXPECT_EQ(errorText<FatalError>(
                  [&] { curve->setEndPoint(static_cast<CDbGeoObjetVYN::e_Cote>(2), start.get()); }),
              "Unexpected value");
    EXPECT_EQ(allSlots(*curve), before);
    curve->setEndPoint(CDbGeoObjetVYN::end, end.get());
}

TEST_F(CurveEnds, ReplaceVectorChangesOnlyTheMatchingEnd)
{
    const std::vector<CDbPointVYN*> before = allSlots(*curve);
    EXPECT_FALSE(curve->replaceVector(curve->getCurvePointByIndex(5), other.get()));
    EXPECT_EQ(allSlots(*curve), before);

    ASSERT_TRUE(curve->replaceVector(start.get(), other.get()));
    std::vector<CDbPointVYN*> expected = before;
    expected[0] = other.get();
    EXPECT_EQ(allSlots(*curve), expected);

    ASSERT_TRUE(curve->replaceVector(end.get(), start.get()));
    expected[9] = start.get();
    EXPECT_EQ(allSlots(*curve), expected);

    EXPECT_THROW(curve->replaceVector(nullptr, other.get()), AssertionError);
    EXPECT_THROW(curve->replaceVector(start.get(), nullptr), AssertionError);
    EXPECT_EQ(allSlots(*curve), expected);

    curve->setEndPoint(CDbGeoObjetVYN::begin, start.get());
    curve->setEndPoint(CDbGeoObjetVYN::end, end.get());
}

TEST_F(CurveEnds, ReplaceVectorInCurveMatchesByPositionWithinTolerance)
{
    struct Case {
        const char* name;
        GeoPoint2D oldPosition;
        int replacedSlot; // 0: none
    };
    const Case cases[] = {
        {"at the start", {0.0, 0.0}, 1},
        {"near the end", {10.05, 0.0}, 10},
        {"away from both ends", {5.0, 0.0}, 0},
        {"outside the tolerance", {10.2, 0.0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPoint old;
        old = c.oldPosition;
        curve->replaceVectorInCurve(&old, other.get(), 0.1);
        EXPECT_EQ(curve->getCurvePointByIndex(1), c.replacedSlot == 1 ? other.get() : start.get());
        EXPECT_EQ(curve->getCurvePointByIndex(10), c.replacedSlot == 10 ? other.get() : end.get());
        curve->setEndPoint(CDbGeoObjetVYN::begin, start.get());
        curve->setEndPoint(CDbGeoObjetVYN::end, end.get());
    }

    // The same object as old and replacement: nothing to do, even at an end.
    curve->replaceVectorInCurve(start.get(), start.get(), 0.1);
    EXPECT_EQ(curve->getCurvePointByIndex(1), start.get());
    EXPECT_THROW(curve->replaceVectorInCurve(start.get(), nullptr, 0.1), AssertionError);
    EXPECT_EQ(curve->getCurvePointByIndex(1), start.get());
}

TEST_F(CurveEnds, ReplaceVectorInCurveOnAClosedCurveReplacesOnlyTheStart)
{
    *end = GeoPoint2D(0.0, 0.0);
    TestPoint old;
    old = GeoPoint2D(0.0, 0.0);
    curve->replaceVectorInCurve(&old, other.get(), 1e-3);
    EXPECT_EQ(curve->getCurvePointByIndex(1), other.get());
    EXPECT_EQ(curve->getCurvePointByIndex(10), end.get());
    curve->setEndPoint(CDbGeoObjetVYN::begin, start.get());
}

TEST_F(CurveEnds, ReverseMirrorsTheSlotsKeepsTheControlAndIsItsOwnInverse)
{
    const std::vector<CDbPointVYN*> before = allSlots(*curve);
    CDbPointVYN* control = curve->controlPoint();
    curve->reverse();
    const std::vector<CDbPointVYN*> reversed(before.rbegin(), before.rend());
    EXPECT_EQ(allSlots(*curve), reversed);
    EXPECT_EQ(curve->getCurvePointByIndex(9), before[1]); // slot 2 went to slot 9
    EXPECT_EQ(curve->controlPoint(), control);
    EXPECT_EQ(static_cast<const GeoPoint2D&>(*control), GeoPoint2D(5.0, 5.0));
    curve->reverse();
    EXPECT_EQ(allSlots(*curve), before);
}

TEST_F(CurveEnds, ReverseOrderVectorsReversesAndKeepsIntermediatesOfTypeCurve)
{
    const std::vector<CDbPointVYN*> before = allSlots(*curve);
    curve->reverseOrderVectors();
    EXPECT_EQ(allSlots(*curve), std::vector<CDbPointVYN*>(before.rbegin(), before.rend()));
    EXPECT_EQ(start->type(), PointFeature::TypeCorner);
    EXPECT_EQ(end->type(), PointFeature::TypeCorner);
    for (short i = 2; i <= 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(curve->getCurvePointByIndex(i)->type(), PointFeature::TypeCurve);
    }
}

TEST_F(CurveEnds, ReverseOrderVectorsWithAnEndOfTypeCurveFailsAndChangesNothing)
{
    // The start would land in slot n; refused before the first exchange, so the curve is
    // not left with one end written twice.
    for (TestPoint* badEnd : {start.get(), end.get()}) {
        SCOPED_TRACE(badEnd == start.get() ? "start" : "end");
        const std::vector<CDbPointVYN*> before = allSlots(*curve);
        badEnd->setType(PointFeature::TypeCurve);
        EXPECT_EQ(errorText<FatalError>([&] { curve->reverseOrderVectors(); }), "Wrong index");
        EXPECT_EQ(allSlots(*curve), before);
        badEnd->setType(PointFeature::TypeCorner);
    }
}

TEST_F(CurveEnds, SetNullCurveEmptiesEverySlotWithoutDestroying)
{
    // The intermediates are handed to the test, which frees them afterwards.
    std::vector<std::unique_ptr<CDbPointVYN>> handedOver;
    for (short i = 2; i <= 9; ++i)
        handedOver.emplace_back(curve->getCurvePointByIndex(i));
    curve->setNullCurve();
    for (short i = 1; i <= 10; ++i)
        EXPECT_EQ(curve->getCurvePointByIndex(i), nullptr);
    ASSERT_NE(curve->controlPoint(), nullptr);
    // Every handed-over point is still alive (ASan reports a use after free otherwise).
    EXPECT_EQ(handedOver.front()->type(), PointFeature::TypeCurve);
    EXPECT_EQ(start->type(), PointFeature::TypeCorner);
}

namespace {

// A source line V1-V2 carrying a curve and a target line W1-W2, both detached on exit.
struct LinePair {
    LineObject source;
    LineObject target;
    ~LinePair()
    {
        source.setCurveLine(nullptr);
        source.setV1AndV2(nullptr, nullptr);
        target.setV1AndV2(nullptr, nullptr);
    }
};

} // namespace

TEST_F(CurveEnds, InitializesAccordingLinkSourceOrientsTheEndsLikeTheSourceCurve)
{
    TestPoint w1;
    TestPoint w2;
    for (bool sourceReversed : {false, true}) {
        SCOPED_TRACE(sourceReversed ? "source curve runs V2 to V1" : "source curve runs V1 to V2");
        LinePair lines;
        lines.source.setV1AndV2(sourceReversed ? end.get() : start.get(), sourceReversed ? start.get() : end.get());
        lines.source.setCurveLine(curve.get());
        lines.target.setV1AndV2(&w1, &w2);
        curve->controlPoint()->setSelection(true);

        std::unique_ptr<TestCurve> copy(new TestCurve(other.get(), GeoPoint2D(1.0, 1.0), other.get()));
        copy->initializesAccordingLinkSource(lines.source, lines.target, kNewId);
        EXPECT_EQ(copy->getCurvePointByIndex(1), sourceReversed ? &w2 : &w1);
        EXPECT_EQ(copy->getCurvePointByIndex(10), sourceReversed ? &w1 : &w2);
        EXPECT_TRUE(copy->controlPoint()->getVectorSelection());
    }
}

TEST_F(CurveEnds, InitializesAccordingLinkSourceRefusesACurveOffTheSourceEnds)
{
    TestPoint w1;
    TestPoint w2;
    LinePair lines;
    lines.source.setV1AndV2(start.get(), other.get()); // the curve ends at `end`, not V2
    lines.source.setCurveLine(curve.get());
    lines.target.setV1AndV2(&w1, &w2);
    curve->controlPoint()->setSelection(true);

    std::unique_ptr<TestCurve> copy(new TestCurve(other.get(), GeoPoint2D(1.0, 1.0), other.get()));
    EXPECT_EQ(errorText<AssertionError>(
                  [&] { copy->initializesAccordingLinkSource(lines.source, lines.target, kNewId); }),
              "Invalid Operation");
    EXPECT_EQ(copy->getCurvePointByIndex(1), other.get());
    EXPECT_EQ(copy->getCurvePointByIndex(10), other.get());
    EXPECT_FALSE(copy->controlPoint()->getVectorSelection());
}

TEST_F(CurveEnds, RemoveControlPointActsOnTheLineOnlyWhenBothAreGiven)
{
    TestGabarit outline;
    LineObject line;
    line.setV1AndV2(start.get(), end.get());
    line.setCurveLine(curve.release()); // the line owns it now
    line.getCurveLine()->removeControlPoint(nullptr, &outline, &line);
    EXPECT_EQ(line.getCurveLine(), nullptr); // straight; the curve is destroyed (ASan checks)
    EXPECT_EQ(outline.getFirstCurve(), nullptr);
    line.setV1AndV2(nullptr, nullptr);
}

TEST_F(CurveEnds, RemoveControlPointWithNeitherLineNorOutlineDoesNothing)
{
    const std::vector<CDbPointVYN*> before = allSlots(*curve);
    curve->removeControlPoint(nullptr, nullptr, nullptr);
    EXPECT_EQ(allSlots(*curve), before);
}

TEST_F(CurveEnds, RemoveControlPointWithAnOutlineTakesTheCurveAndItsInteriorOffTheRing)
{
    // Ring s (0,0), p (5,5), e (10,0), q (5,-5); the curve s-e replaces p.
    TestGabarit outline;
    CDbPointVYN* s = outline.addCorner(0, 0);
    CDbPointVYN* p = outline.addCorner(5, 5);
    CDbPointVYN* e = outline.addCorner(10, 0);
    CDbPointVYN* q = outline.addCorner(5, -5);
    CurveObject* onOutline = curve.get();
    CurveObject::generateCurveBetween(nullptr, &outline, s, e, {p}, &onOutline);
    ASSERT_EQ(outline.getNumberContourCurves(), 1);
    ASSERT_EQ(outline.gabaritContourVectorQty(), 3 + 8);

    onOutline->removeControlPoint(nullptr, &outline, nullptr); // destroys it (ASan checks)
    EXPECT_EQ(outline.getFirstCurve(), nullptr);
    EXPECT_EQ(outline.gabaritContourVectorQty(), 3);
    EXPECT_EQ(s->next(), e);
    EXPECT_EQ(e->next(), q);
    EXPECT_EQ(q->next(), s);
}

namespace {

class SecondKindCurve : public TestCurve {
public:
    using TestCurve::TestCurve;
};

} // namespace

TEST(CurveRegistry, RegisteringAgainReplacesTheFactoryForCreate)
{
    ScopedTestPointFactories pointFactories;
    ScopedTestCurveFactories curveFactories; // puts the previous factories back

    std::unique_ptr<CurveObject> firstKind(CurveObject::create());
    EXPECT_EQ(dynamic_cast<SecondKindCurve*>(firstKind.get()), nullptr);

    CurveObject::registerImplementationP0([] { return static_cast<CurveObject*>(new SecondKindCurve()); });
    std::unique_ptr<CurveObject> secondKind(CurveObject::create());
    EXPECT_NE(dynamic_cast<SecondKindCurve*>(secondKind.get()), nullptr);

    TestPoint a;
    TestPoint b;
    b = GeoPoint2D(2.0, 0.0);
    CurveObject::registerImplementationP3A([](CDbPointVYN* s, const GeoPoint2D& c, CDbPointVYN* e) {
        return static_cast<CurveObject*>(new SecondKindCurve(s, c, e));
    });
    std::unique_ptr<CurveObject> threePoint(CurveObject::create(&a, GeoPoint2D(1.0, 1.0), &b));
    EXPECT_NE(dynamic_cast<SecondKindCurve*>(threePoint.get()), nullptr);
    EXPECT_EQ(threePoint->endPoint(CDbGeoObjetVYN::end), &b);

    CurveObject::setImplementations(CurveObject::Implementations());
    EXPECT_EQ(errorText<FatalError>([] { delete CurveObject::create(); }),
              "No implementation has been registered yet");
    EXPECT_FALSE(CurveObject::implementations().p3a);
}
