// Internal lines: construction and copies, the end and chain queries, crossings,
// comparison and style, selection, curve management and the JSON form.
#include "model/LineObject.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/tests/support/GradedFixture.h"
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
using VynSystem::TestSupport::TestPiece;

namespace {

// Detaches a line the way its owner does, then destroys it.
struct LineDisposer {
    void operator()(LineObject* line) const
    {
        line->removedAndDestroyCurveLine();
        line->setV1AndV2(nullptr, nullptr);
        line->setNext(nullptr);
        LineObject::destoryLine(&line);
    }
};
using OwnedLine = std::unique_ptr<LineObject, LineDisposer>;
using OwnedPoint = std::unique_ptr<CDbPointVYN>;

class LineTest : public ::testing::Test {
protected:
    CDbPointVYN* point(double x, double y)
    {
        points.emplace_back(CDbPointVYN::create());
        *points.back() = GeoPoint2D(x, y);
        points.back()->setType(PointFeature::TypeCorner);
        return points.back().get();
    }
    LineObject* line(CDbPointVYN* a, CDbPointVYN* b)
    {
        lines.emplace_back(LineObject::newLine());
        lines.back()->setV1AndV2(a, b);
        return lines.back().get();
    }
    // A curved line a-b through the control (the curve belongs to the line).
    LineObject* curvedLine(CDbPointVYN* a, const GeoPoint2D& control, CDbPointVYN* b)
    {
        LineObject* result = line(a, b);
        CurveObject* curve = CurveObject::create(a, control, b);
        curve->calculateCurve();
        result->setCurveLine(curve);
        return result;
    }
    void chain(const std::vector<LineObject*>& chained)
    {
        for (size_t i = 0; i + 1 < chained.size(); ++i)
            chained[i]->setNext(chained[i + 1]);
    }

    ScopedTestPointFactories pointFactories;
    ScopedTestCurveFactories curveFactories;
    // Lines go before the points they end on.
    std::vector<OwnedPoint> points;
    std::vector<OwnedLine> lines;
};

// --- Construction, accessors, destruction ---------------------------------------------------

TEST_F(LineTest, DefaultLineHasNoEndsAndTheDefaultTrait)
{
    LineObject* l = line(nullptr, nullptr);
    EXPECT_EQ(l->getV1(), nullptr);
    EXPECT_EQ(l->getV2(), nullptr);
    EXPECT_FALSE(l->linkIsCurve());
    EXPECT_EQ(l->getLinkType(), 0);
    ASSERT_NE(l->getTraitInfo(), nullptr);
    EXPECT_EQ(l->haveTypeTrait(), continu_simple);
    EXPECT_EQ(l->getTraitInfo()->getArrowSide(), 3);
    EXPECT_EQ(l->pointNumber(), 2);
    EXPECT_TRUE(l->subObjects().isEmpty());
}

TEST_F(LineTest, EndAccessorsAnswerOnlyForTheTwoEnds)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(1, 0);
    LineObject* l = line(a, b);
    EXPECT_EQ(l->getV1OrV2(1), a);
    EXPECT_EQ(l->getV1OrV2(2), b);
    EXPECT_EQ(l->getV1OrV2(0), nullptr);
    EXPECT_EQ(l->getV1OrV2(3), nullptr);
    EXPECT_EQ(l->endPoint(CDbGeoObjetVYN::begin), a);
    EXPECT_EQ(l->endPoint(CDbGeoObjetVYN::end), b);
    EXPECT_EQ(errorText<AssertionError>([&] { l->endPoint(static_cast<CDbGeoObjetVYN::e_Cote>(2)); }),
              "!(Le_Cote == begin || Le_Cote == end)");
    // Any other side changes nothing.
    l->setEndPoint(static_cast<CDbGeoObjetVYN::e_Cote>(2), a);
    EXPECT_EQ(l->getV2(), b);
    EXPECT_THROW(l->setV1(nullptr), AssertionError);
    EXPECT_THROW(l->setEndPoint(CDbGeoObjetVYN::end, nullptr), AssertionError);
    EXPECT_EQ(l->otherVectorLine(a), b);
    EXPECT_EQ(l->otherVectorLine(b), a);
    EXPECT_EQ(l->otherVectorLine(point(0, 0)), nullptr);
}

TEST_F(LineTest, DestroyingRefusesALineStillAttached)
{
    CDbPointVYN* a = point(0, 0);
    LineObject* other = line(a, a);
    LineObject* l = LineObject::newLine();
    l->setNext(other);
    EXPECT_THROW(LineObject::destoryLine(&l), AssertionError);
    l->setNext(nullptr);
    l->setPointFirst(a);
    EXPECT_THROW(LineObject::destoryLine(&l), AssertionError);
    l->setPointFirst(nullptr);
    LineObject::destoryLine(&l);
    EXPECT_EQ(l, nullptr);
    LineObject* none = nullptr;
    EXPECT_THROW(LineObject::destoryLine(&none), AssertionError);
}

TEST_F(LineTest, ReverseSwapsTheEndsAndTheCurve)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    LineObject* l = curvedLine(a, GeoPoint2D(5, 5), b);
    l->reverse();
    EXPECT_EQ(l->getV1(), b);
    EXPECT_EQ(l->getCurveLine()->endPoint(CDbGeoObjetVYN::begin), b);
    EXPECT_EQ(l->getCurveLine()->endPoint(CDbGeoObjetVYN::end), a);
    l->reverse();
    EXPECT_EQ(l->getV1(), a);
    EXPECT_EQ(l->getCurveLine()->endPoint(CDbGeoObjetVYN::begin), a);
    // The curve and its own sub-objects, not the ends.
    const QListEx<CDbObjetVYN*> subs = l->subObjects();
    ASSERT_FALSE(subs.isEmpty());
    EXPECT_EQ(subs.first(), l->getCurveLine());
    EXPECT_FALSE(subs.contains(a));
}

TEST_F(LineTest, CopyOnNewEndsCopiesTheCurveStyleAndType)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    LineObject* source = curvedLine(a, GeoPoint2D(5, 5), b);
    source->setType(7);
    source->getTraitInfo()->setPropertyChart(discontinu_simple, 2.0, 0.5, 1.0, 1);
    CDbPointVYN* c = point(0, 20);
    CDbPointVYN* d = point(10, 20);
    lines.emplace_back(new LineObject(source, c, d, kKeepId));
    LineObject* copy = lines.back().get();
    EXPECT_EQ(copy->Num_ID(), source->Num_ID());
    EXPECT_EQ(copy->getV1(), c);
    EXPECT_EQ(copy->getV2(), d);
    EXPECT_EQ(copy->getLinkType(), 7);
    EXPECT_EQ(copy->next(), nullptr);
    ASSERT_NE(copy->getCurveLine(), nullptr);
    EXPECT_NE(copy->getCurveLine(), source->getCurveLine());
    EXPECT_EQ(copy->getCurveLine()->endPoint(CDbGeoObjetVYN::begin), c);
    EXPECT_EQ(copy->getCurveLine()->endPoint(CDbGeoObjetVYN::end), d);
    EXPECT_NE(copy->getTraitInfo(), source->getTraitInfo());
    EXPECT_TRUE(copy->isSamePropertiesGraphics(*source));

    lines.emplace_back(source->copyLine());
    LineObject* free = lines.back().get();
    EXPECT_NE(free->Num_ID(), source->Num_ID());
    ASSERT_NE(free->getV1(), nullptr);
    EXPECT_NE(free->getV1(), a);
    EXPECT_EQ(GeoPoint2D(*free->getV1()), GeoPoint2D(*a));
    // The free-standing ends belong to the caller.
    points.emplace_back(free->getV1());
    points.emplace_back(free->getV2());
}

TEST_F(LineTest, LineAlongACurveOwnsAFullCopy)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    std::unique_ptr<TestCurve> curve(new TestCurve(a, GeoPoint2D(5, 5), b));
    curve->calculateCurve();
    lines.emplace_back(new LineObject(curve.get()));
    LineObject* l = lines.back().get();
    ASSERT_NE(l->getCurveLine(), nullptr);
    EXPECT_NE(l->getCurveLine(), curve.get());
    EXPECT_NE(l->getV1(), a);
    EXPECT_EQ(l->getV1(), l->getCurveLine()->endPoint(CDbGeoObjetVYN::begin));
    EXPECT_EQ(l->getV2(), l->getCurveLine()->endPoint(CDbGeoObjetVYN::end));
    EXPECT_EQ(GeoPoint2D(*l->getV2()), GeoPoint2D(10, 0));
    EXPECT_NE(l->getCurveLine()->Num_ID(), curve->Num_ID());
    // The copied ends belong to whoever takes the line; here the test.
    points.emplace_back(l->getV1());
    points.emplace_back(l->getV2());
    CurveObject::emptyAndDestroyCurve(curve.release());
    EXPECT_THROW(LineObject(static_cast<CurveObject*>(nullptr)), AssertionError);
}

TEST_F(LineTest, CopyForAnotherPieceJoinsItsChainOrAddsNothing)
{
    TestPiece source;
    TestPiece target;
    for (TestPiece* piece : {&source, &target}) {
        for (double x : {0.0, 10.0}) {
            CDbPointVYN* p = CDbPointVYN::create();
            *p = GeoPoint2D(x, 0);
            piece->groupAddVector(p);
        }
    }
    auto* original = new LineObject();
    original->setV1AndV2(source.groupVectorsList().at(0), source.groupVectorsList().at(1));
    source.addLineEnd(original);

    // New ids: the ends are found by their place in the target's internal points.
    auto* copy = new LineObject(original, &source, &target, kNewId);
    EXPECT_EQ(target.groupGetFirstLine(), copy);
    EXPECT_EQ(copy->getV1(), target.groupVectorsList().at(0));
    EXPECT_EQ(copy->getV2(), target.groupVectorsList().at(1));
    EXPECT_NE(copy->Num_ID(), original->Num_ID());

    // Kept ids: the target has no point with the source's ids.
    EXPECT_THROW(LineObject(original, &source, &target, kKeepId), AssertionError);
    EXPECT_EQ(target.getLinesList().size(), 1);
    EXPECT_THROW(LineObject(nullptr, &source, &target, kNewId), AssertionError);
}

// --- Geometry -----------------------------------------------------------------------------

TEST_F(LineTest, StraightGeometry)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(3, 4);
    LineObject* l = line(a, b);
    EXPECT_DOUBLE_EQ(l->length(), 5.0); // sqrt(3^2 + 4^2)
    const GeoPoint2D onIt(1.5, 2.0);
    const GeoPoint2D offIt(1.5, 3.0);
    EXPECT_TRUE(l->vectorisonThisLink(&onIt, 1e-3));
    EXPECT_FALSE(l->vectorisonThisLink(&offIt, 1e-3));
    EXPECT_THROW(l->vectorisonThisLink(nullptr, 1e-3), AssertionError);

    struct Case {
        double dx;
        bool null;
    } cases[] = {{0.0, true}, {1e-9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        EXPECT_EQ(line(point(2, 2), point(2 + c.dx, 2))->isNull(), c.null);
    }
}

TEST_F(LineTest, CrossingsOfStraightLines)
{
    LineObject* diagonal = line(point(0, 0), point(10, 10));
    LineObject* other = line(point(0, 10), point(10, 0));
    t_Liste_Possedante<CDbPointVYN> crossings;
    diagonal->intersectionLines(other, crossings);
    ASSERT_EQ(crossings.size(), 1);
    EXPECT_EQ(GeoPoint2D(*crossings.first()), GeoPoint2D(5, 5));
    // Met again at a position already listed: nothing is added.
    diagonal->intersectionLines(other, crossings);
    EXPECT_EQ(crossings.size(), 1);
    EXPECT_THROW(diagonal->intersectionLines(nullptr, crossings), AssertionError);
}

TEST_F(LineTest, HavingIntersectionIgnoresSharedEnds)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    LineObject* base = line(a, b);
    LineObject* fromEnd = line(b, point(10, 10));
    LineObject* touching = line(point(5, 0), point(5, 10)); // meets base inside, at its own end
    LineObject* crossing = line(point(3, -5), point(3, 5));
    EXPECT_EQ(base->havingIntersection({fromEnd}), nullptr);
    EXPECT_EQ(base->havingIntersection({fromEnd, touching, crossing}), touching);
    EXPECT_EQ(base->havingIntersection({fromEnd, crossing}), crossing);
}

// --- Ends and the chain ---------------------------------------------------------------------

TEST_F(LineTest, EndsByPosition)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    LineObject* l = line(a, b);
    CDbPointVYN* end = a;
    EXPECT_TRUE(l->vectorIsOnTheEndsOfThisLink(point(10, 0), &end));
    EXPECT_EQ(end, b);
    EXPECT_TRUE(l->vectorIsOnTheEndsOfThisLink(point(0, 0), &end));
    EXPECT_EQ(end, a);
    EXPECT_FALSE(l->vectorIsOnTheEndsOfThisLink(point(5, 0), &end));
    EXPECT_EQ(end, nullptr);

    // The polyline holds b then a, by position, as consecutive items.
    EXPECT_TRUE(l->clickLineIsInSegmentList({point(5, 5), point(10, 0), point(0, 0)}));
    EXPECT_FALSE(l->clickLineIsInSegmentList({point(10, 0), point(5, 5), point(0, 0)}));
}

TEST_F(LineTest, CommonEnds)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    LineObject* l = line(a, b);
    CDbPointVYN* first = a;
    CDbPointVYN* second = a;
    EXPECT_EQ(l->vectorCommonEnd(line(b, a), &first, &second), 2);
    EXPECT_EQ(first, a);
    EXPECT_EQ(second, b);
    // Only V2 shared: it goes to *first.
    EXPECT_EQ(l->vectorCommonEnd(line(b, point(5, 5)), &first, &second), 1);
    EXPECT_EQ(first, b);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(l->vectorCommonEnd(line(point(0, 0), point(10, 0)), &first, &second), 0);
    EXPECT_EQ(first, nullptr);
}

TEST_F(LineTest, OccurrencesCountEachLineOnce)
{
    CDbPointVYN* p = point(0, 0);
    LineObject* l1 = line(p, point(1, 0));
    LineObject* l2 = line(p, p);
    LineObject* l3 = line(point(2, 0), point(3, 0));
    LineObject* l4 = line(point(4, 0), p);
    chain({l1, l2, l3, l4});
    EXPECT_EQ(l1->numberOfOccurrencesOfVInList(p), 3);
    EXPECT_EQ(l3->numberOfOccurrencesOfVInList(p), 1); // from l3 on
}

TEST_F(LineTest, OtherSelectLineFollowsASinglePath)
{
    CDbPointVYN* p = point(0, 0);
    CDbPointVYN* q = point(10, 0);
    CDbPointVYN* r = point(0, 10);
    LineObject* from = line(point(-10, 0), p);
    LineObject* next = line(p, q);
    LineObject* unselected = line(p, point(5, 5));
    chain({from, next, unselected});
    for (CDbPointVYN* selected : {p, q, from->getV1()})
        selected->setVectorSelection(true);

    CDbPointVYN* at = p;
    EXPECT_EQ(from->otherSelectline(from, &at), next);
    EXPECT_EQ(at, q);

    // A second selected line through p: no single way on.
    LineObject* branch = line(r, p);
    r->setVectorSelection(true);
    unselected->setNext(branch);
    at = p;
    EXPECT_EQ(from->otherSelectline(from, &at), nullptr);
    EXPECT_EQ(at, p);
    EXPECT_THROW(from->otherSelectline(nullptr, &at), AssertionError);
}

TEST_F(LineTest, ReplaceVectorReachesTheCurve)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    CDbPointVYN* c = point(10, 1);
    LineObject* l = curvedLine(a, GeoPoint2D(5, 5), b);
    l->replaceVector(b, c);
    EXPECT_EQ(l->getV2(), c);
    EXPECT_EQ(l->getCurveLine()->endPoint(CDbGeoObjetVYN::end), c);
    EXPECT_THROW(l->replaceVector(nullptr, c), AssertionError);
}

TEST_F(LineTest, PruningDropsSpursAndLoosePoints)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    CDbPointVYN* c = point(5, 10);
    CDbPointVYN* d = point(20, 0);  // end of the spur b-d
    CDbPointVYN* e = point(30, 30); // on no line
    LineObject* ab = line(a, b);
    LineObject* bc = line(b, c);
    LineObject* spur = line(b, d);
    LineObject* ca = line(c, a);
    QListEx<LineObject*> network{ab, spur, bc, ca};
    QListEx<CDbPointVYN*> junctions{e, d, a, b, c};
    LineObject::removalOfLineIsolated(network, junctions);
    EXPECT_EQ(network, (QListEx<LineObject*>{ab, bc, ca}));
    EXPECT_EQ(junctions, (QListEx<CDbPointVYN*>{a, b, c}));
}

// --- Comparison and style -------------------------------------------------------------------

TEST_F(LineTest, EqualLinesNeedTheSameEndsAndCourse)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    LineObject* straight = line(a, b);
    EXPECT_TRUE(straight->egalLine(line(b, a)));
    EXPECT_FALSE(straight->egalLine(line(a, point(10, 0))));
    LineObject* curved = curvedLine(a, GeoPoint2D(5, 5), b);
    EXPECT_FALSE(straight->egalLine(curved));
    EXPECT_FALSE(curved->egalLine(straight));
    EXPECT_TRUE(curved->egalLine(curvedLine(b, GeoPoint2D(5, 5), a)));
    EXPECT_FALSE(curved->egalLine(curvedLine(a, GeoPoint2D(5, 6), b)));
}

TEST_F(LineTest, PositionQueueUsesTheModelTolerance)
{
    LineObject* l = line(point(0, 0), point(10, 0));
    struct Case {
        double offset;
        bool same;
    } cases[] = {{1e-6, true}, {1e-3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // Crosswise ends match too.
        EXPECT_EQ(l->isPositionQueue(*line(point(10, c.offset), point(0, 0))), c.same);
    }
    LineObject* curved = curvedLine(point(0, 0), GeoPoint2D(5, 5), point(10, 0));
    EXPECT_FALSE(l->isPositionQueue(*curved));
    EXPECT_FALSE(curved->isPositionQueue(*l));
    EXPECT_TRUE(curved->isPositionQueue(*curvedLine(point(0, 0), GeoPoint2D(5, 5.001), point(10, 0)), 0.01));
}

TEST_F(LineTest, StyleChartCopiesOneWay)
{
    LineObject* styled = line(nullptr, nullptr);
    styled->getTraitInfo()->setPropertyChart(sinusoidal, 4.0, 1.5, 2.0, 1);
    LineObject* target = line(nullptr, nullptr);
    EXPECT_FALSE(target->isSamePropertiesGraphics(*styled));
    styled->copyPropertyChart(target);
    EXPECT_EQ(target->haveTypeTrait(), sinusoidal);
    EXPECT_TRUE(target->isSamePropertiesGraphics(*styled));
    target->getTraitInfo()->setPropertyChart(continu_simple, 0, 0, 0, 3);
    target->copyPropertyChart(line(nullptr, nullptr));
    EXPECT_EQ(styled->haveTypeTrait(), sinusoidal);
    EXPECT_DOUBLE_EQ(styled->getTraitInfo()->amplitude(), 1.5);
    EXPECT_THROW(styled->copyPropertyChart(nullptr), AssertionError);

    std::unique_ptr<TraitInfo> old = styled->setTraitInfo(nullptr);
    EXPECT_NE(old, nullptr);
    EXPECT_EQ(styled->haveTypeTrait(), static_cast<e_Type_Trait>(-1));
}

// --- Selection and curves -------------------------------------------------------------------

TEST_F(LineTest, SelectionCoversEndsAndCurve)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    LineObject* l = curvedLine(a, GeoPoint2D(5, 5), b);
    l->setSelectionLine(true);
    EXPECT_TRUE(a->getVectorSelection());
    EXPECT_TRUE(l->getCurveLine()->getSelectionCurve());
    EXPECT_TRUE(l->getSelectionLine());
    l->getCurveLine()->setSelectionCurve(false);
    EXPECT_FALSE(l->getSelectionLine());
    l->setSelectionLine(false);
    EXPECT_FALSE(b->getVectorSelection());
}

TEST_F(LineTest, SyncWithCurveMakesTheCurveRunFromV1)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    LineObject* l = curvedLine(b, GeoPoint2D(5, 5), a);
    l->setV1AndV2(a, b);
    l->syncWithCurve();
    EXPECT_EQ(l->getCurveLine()->endPoint(CDbGeoObjetVYN::begin), a);
    EXPECT_EQ(l->getCurveLine()->endPoint(CDbGeoObjetVYN::end), b);
}

TEST_F(LineTest, GeneratedCurveIsASplineThroughACopyOfThePoint)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    CDbPointVYN* through = point(5, 5);
    LineObject* l = line(a, b);
    CurveObject* curve = nullptr;
    l->generateCurveInRightRelationship(through, &curve);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(l->getCurveLine(), curve);
    EXPECT_TRUE(curve->isSpline());
    ASSERT_EQ(curve->controlPoints().size(), 1);
    EXPECT_NE(curve->controlPoints().first(), through);
    EXPECT_EQ(GeoPoint2D(*curve->controlPoints().first()), GeoPoint2D(5, 5));
    EXPECT_EQ(curve->endPoint(CDbGeoObjetVYN::begin), a);
    EXPECT_EQ(curve->endPoint(CDbGeoObjetVYN::end), b);
    EXPECT_THROW(l->generateCurveInRightRelationship(nullptr, &curve), AssertionError);
}

TEST_F(LineTest, DesizingOfTheControlPoints)
{
    const GradationData nest = TestSupport::makeNest({1, 2, 3}, 2);
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    LineObject* cancelled = curvedLine(a, GeoPoint2D(5, 5), b);
    LineObject* kept = curvedLine(a, GeoPoint2D(5, 5), b);
    for (LineObject* l : {cancelled, kept})
        l->getCurveLine()->controlPoint()->setDesizing(1.0f, 2.0f);

    cancelled->cancelLinkDesizingCurve(&nest);
    const CDbPointVYN* control = cancelled->getCurveLine()->controlPoint();
    EXPECT_EQ(GeoPoint2D(*control), GeoPoint2D(4, 3)); // (5,5) - (1,2)
    EXPECT_EQ(control->desizingX(), 0.0f);
    EXPECT_EQ(control->desizingY(), 0.0f);

    kept->desizingPermanentLineCurve(&nest);
    control = kept->getCurveLine()->controlPoint();
    EXPECT_EQ(GeoPoint2D(*control), GeoPoint2D(5, 5));
    EXPECT_EQ(control->desizingY(), 0.0f);
}

// --- JSON and ids -----------------------------------------------------------------------------

class LineJson : public LineTest {
protected:
    LineJson()
    {
        for (double x : {0.0, 10.0}) {
            CDbPointVYN* p = CDbPointVYN::create();
            *p = GeoPoint2D(x, 0);
            p->setType(PointFeature::TypeCorner);
            piece.groupAddVector(p);
        }
        a = piece.groupVectorsList().at(0);
        b = piece.groupVectorsList().at(1);
    }

    TestPiece piece;
    CDbPointVYN* a = nullptr;
    CDbPointVYN* b = nullptr;
};

TEST_F(LineJson, RoundTripKeepsEndsTypeStyleAndId)
{
    LineObject* written = line(a, b);
    written->setType(5);
    written->getTraitInfo()->setPropertyChart(line_arrow, 3.0, 0.5, 1.0, 2);
    const XJsonObject json = written->toJson(&piece);
    EXPECT_TRUE(json.contains("base_data"));
    EXPECT_FALSE(json.contains("curve"));
    EXPECT_EQ(json.value("type").toInt(), 5);

    LineObject* read = line(nullptr, nullptr);
    read->fromJson(json, piece);
    EXPECT_EQ(read->Num_ID(), written->Num_ID());
    EXPECT_EQ(read->getV1(), a);
    EXPECT_EQ(read->getV2(), b);
    EXPECT_EQ(read->getLinkType(), 5);
    EXPECT_TRUE(read->isSamePropertiesGraphics(*written));
}

TEST_F(LineJson, EndOnTheContourIsFound)
{
    auto* outline = new TestSupport::TestGabarit();
    piece.addAGabarit(outline);
    CDbPointVYN* corner = CDbPointVYN::create();
    *corner = GeoPoint2D(0, 10);
    corner->setType(PointFeature::TypeCorner);
    outline->gabaritAddContourVector(corner);
    const XJsonObject json = line(a, corner)->toJson(&piece);
    LineObject* read = line(nullptr, nullptr);
    read->fromJson(json, piece);
    EXPECT_EQ(read->getV2(), corner);
}

TEST_F(LineJson, MissingEndIsRefusedAndChangesNothing)
{
    LineObject* written = line(a, point(3, 3)); // an end that is not in the piece
    const XJsonObject json = written->toJson(&piece);
    LineObject* read = line(nullptr, nullptr);
    const CDbID before = read->Num_ID();
    EXPECT_EQ(errorText<AssertionError>([&] { read->fromJson(json, piece); }), "Unexpected Data");
    EXPECT_EQ(read->Num_ID(), before);
    EXPECT_EQ(read->getV1(), nullptr);
    EXPECT_EQ(piece.groupVectorsList().size(), 2);
}

TEST_F(LineJson, CurvePointEndGetsItsOwnCorner)
{
    b->setType(PointFeature::TypeCurve);
    const XJsonObject json = line(a, b)->toJson(&piece);
    LineObject* read = line(nullptr, nullptr);
    read->fromJson(json, piece);
    EXPECT_EQ(read->getV1(), a);
    ASSERT_NE(read->getV2(), b);
    EXPECT_EQ(read->getV2()->type(), PointFeature::TypeCorner);
    EXPECT_NE(read->getV2()->Num_ID(), b->Num_ID());
    EXPECT_EQ(GeoPoint2D(*read->getV2()), GeoPoint2D(*b));
    EXPECT_TRUE(piece.isGroupVector(read->getV2()));
}

TEST_F(LineJson, StyleWithoutArrowSideReadsThree)
{
    XJsonObject json = line(a, b)->toJson(&piece);
    XJsonObject trait = json.value("trait_info").toObject();
    trait.insert("arrow_side", 0);
    json.insert("trait_info", trait);
    LineObject* read = line(nullptr, nullptr);
    read->fromJson(json, piece);
    EXPECT_EQ(read->getTraitInfo()->getArrowSide(), 0);
    trait.remove("arrow_side");
    json.insert("trait_info", trait);
    read->fromJson(json, piece);
    EXPECT_EQ(read->getTraitInfo()->getArrowSide(), 3);
}

TEST_F(LineTest, CopyIdRenumbersAStraightLine)
{
    LineObject* l = line(nullptr, nullptr);
    LineObject* other = line(nullptr, nullptr);
    ASSERT_NE(l->Num_ID(), other->Num_ID());
    l->copyID(other);
    EXPECT_EQ(l->Num_ID(), other->Num_ID());
    EXPECT_THROW(l->copyID(nullptr), AssertionError);
}


// Deleting a line that still holds its curve frees the curve (the sanitizer reports
// a leak otherwise); the ends stay with their owner.
TEST_F(LineTest, DeletingALineFreesTheCurveItStillOwns)
{
    CDbPointVYN* a = point(0, 0);
    CDbPointVYN* b = point(10, 0);
    auto* l = new LineObject();
    l->setV1AndV2(a, b);
    CurveObject* curve = CurveObject::create(a, GeoPoint2D(5, 5), b);
    l->setCurveLine(curve);
    delete l;
    EXPECT_EQ(GeoPoint2D(*a), GeoPoint2D(0, 0));
}


// A curved line is written with its curve and read back with a curve of its own
// running between the line's ends, its intermediate points allocated.
TEST_F(LineJson, CurvedLineRoundTripRebuildsTheCurveBetweenTheEnds)
{
    LineObject* written = curvedLine(a, GeoPoint2D(5, 5), b);
    const XJsonObject json = written->toJson(&piece);
    ASSERT_TRUE(json.contains("curve"));
    EXPECT_FALSE(json.value("curve").toObject().contains("point_number"));

    LineObject* read = line(nullptr, nullptr);
    read->fromJson(json, piece);
    CurveObject* curve = read->getCurveLine();
    ASSERT_NE(curve, nullptr);
    EXPECT_NE(curve, written->getCurveLine());
    EXPECT_FALSE(curve->isSpline());
    EXPECT_EQ(curve->Num_ID(), written->getCurveLine()->Num_ID());
    EXPECT_EQ(curve->endPoint(CDbGeoObjetVYN::begin), a);
    EXPECT_EQ(curve->endPoint(CDbGeoObjetVYN::end), b);
    ASSERT_EQ(curve->pointNumber(), 10);
    for (short k = 2; k <= 9; ++k) {
        ASSERT_NE(curve->getCurvePointByIndex(k), nullptr) << k;
        EXPECT_EQ(curve->getCurvePointByIndex(k)->type(), PointFeature::TypeCurve) << k;
    }
    EXPECT_EQ(GeoPoint2D(*curve->controlPoint()), GeoPoint2D(5, 5));
}

// A curve that reports its own destruction.
class WatchedCurve : public TestCurve {
public:
    WatchedCurve(CDbPointVYN* start, const GeoPoint2D& control, CDbPointVYN* end, bool* destroyed)
        : TestCurve(start, control, end), m_destroyed(destroyed)
    {
    }
    ~WatchedCurve() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

TEST_F(LineJson, StraightLineReadOverACurvedOneFreesTheHeldCurve)
{
    const XJsonObject straight = line(a, b)->toJson(&piece);
    ASSERT_FALSE(straight.contains("curve"));

    bool destroyed = false;
    LineObject* read = line(a, b);
    auto* held = new WatchedCurve(a, GeoPoint2D(5, 5), b, &destroyed);
    held->calculateCurve();
    read->setCurveLine(held);
    read->fromJson(straight, piece);
    EXPECT_EQ(read->getCurveLine(), nullptr);
    EXPECT_TRUE(destroyed);
}

TEST_F(LineJson, SplineLineReadsAsSplineSampledThroughItsControl)
{
    LineObject* written = line(a, b);
    CurveObject* made = nullptr;
    const OwnedPoint control(CDbPointVYN::create());
    *control = GeoPoint2D(5, 4);
    written->generateCurveInRightRelationship(control.get(), &made);
    const XJsonObject json = written->toJson(&piece);

    LineObject* read = line(nullptr, nullptr);
    read->fromJson(json, piece);
    ASSERT_NE(read->getCurveLine(), nullptr);
    EXPECT_TRUE(read->getCurveLine()->isSpline());
    // One control: 20 * 1 + 21 stored points from a to b.
    EXPECT_EQ(read->getCurveLine()->pointNumber(), 41);
    EXPECT_EQ(read->getCurveLine()->endPoint(CDbGeoObjetVYN::begin), a);
    EXPECT_EQ(read->getCurveLine()->endPoint(CDbGeoObjetVYN::end), b);
}

TEST_F(LineJson, CurvedLineOnACurvePointRunsToTheNewCorner)
{
    LineObject* written = curvedLine(a, GeoPoint2D(5, 5), b);
    const XJsonObject json = written->toJson(&piece);
    b->setType(PointFeature::TypeCurve);
    LineObject* read = line(nullptr, nullptr);
    read->fromJson(json, piece);
    ASSERT_NE(read->getV2(), b);
    EXPECT_EQ(read->getCurveLine()->endPoint(CDbGeoObjetVYN::end), read->getV2());
    EXPECT_TRUE(piece.isGroupVector(read->getV2()));
}

TEST_F(LineJson, MalformedCurveIsRefusedAndChangesNothing)
{
    struct Case {
        const char* name;
        XJsonValue curve;
    };
    XJsonObject badControls;
    badControls.insert("control_points", 7);
    const Case cases[] = {{"curve not an object", XJsonValue(3)}, {"controls not a list", badControls}};
    b->setType(PointFeature::TypeCurve); // would make a corner if reading got that far
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XJsonObject json = line(a, b)->toJson(&piece);
        json.insert("curve", c.curve);
        LineObject* read = line(nullptr, nullptr);
        const CDbID before = read->Num_ID();
        EXPECT_THROW(read->fromJson(json, piece), FormatError);
        EXPECT_EQ(read->Num_ID(), before);
        EXPECT_EQ(read->getV1(), nullptr);
        EXPECT_EQ(read->getCurveLine(), nullptr);
        EXPECT_EQ(piece.groupVectorsList().size(), 2);
    }
}

TEST_F(LineTest, CopyIdRenumbersTheCurveToo)
{
    LineObject* curved = curvedLine(point(0, 0), GeoPoint2D(5, 5), point(10, 0));
    LineObject* other = curvedLine(point(0, 0), GeoPoint2D(5, 6), point(10, 0));
    curved->copyID(other);
    EXPECT_EQ(curved->Num_ID(), other->Num_ID());
    CurveObject* mine = curved->getCurveLine();
    CurveObject* theirs = other->getCurveLine();
    EXPECT_EQ(mine->Num_ID(), theirs->Num_ID());
    EXPECT_EQ(mine->controlPoint()->Num_ID(), theirs->controlPoint()->Num_ID());
    for (short k = 2; k <= 9; ++k)
        EXPECT_EQ(mine->getCurvePointByIndex(k)->Num_ID(), theirs->getCurvePointByIndex(k)->Num_ID()) << k;

    // Only one of the two curved: the line alone is renumbered.
    LineObject* straight = line(point(0, 0), point(1, 1));
    const CDbID curveId = mine->Num_ID();
    curved->copyID(straight);
    EXPECT_EQ(curved->Num_ID(), straight->Num_ID());
    EXPECT_EQ(mine->Num_ID(), curveId);
}

TEST_F(LineTest, PositionQueueRefusesCurvesWithDifferentControlCounts)
{
    LineObject* one = curvedLine(point(0, 0), GeoPoint2D(5, 5), point(10, 0));
    LineObject* two = curvedLine(point(0, 0), GeoPoint2D(5, 5), point(10, 0));
    two->getCurveLine()->controlPoints().append(CDbPointVYN::create());
    EXPECT_THROW(one->isPositionQueue(*two), AssertionError);
}

} // namespace
