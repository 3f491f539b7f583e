// The point's walks over its contour ring, stretch measures, removal from a piece,
// notch strokes, bounding rectangles and picking. Expected values are worked out by
// hand in the comments.
#include "model/CDbPointVYN.h"

#include "model/CurveManip.h"
#include "model/CurveObject.h"
#include "model/GabaritObject.h"
#include "model/PointGeometry.h"
#include "support/GradedFixture.h"
#include "support/TestCurve.h"
#include "support/TestPiece.h"
#include "support/TestPoint.h"

#include "core/VynErrors.h"
#include "geometry/Rectangle.h"

#include <gtest/gtest.h>

#include <memory>

using namespace VynSystem;
using TestSupport::ScopedTestPointFactories;
using TestSupport::TestGabarit;
using TestSupport::TestPiece;
using TestSupport::TestPoint;

namespace {

constexpr double kNear = 1e-9;

CDbPointVYN* newPoint(double x, double y, PointFeature::PointType type = PointFeature::TypeCorner)
{
    CDbPointVYN* p = CDbPointVYN::newVectorObject();
    p->setXY(x, y);
    p->setType(type);
    return p;
}

void expectPoint(const GeoPoint2D& actual, double x, double y)
{
    EXPECT_NEAR(actual.x(), x, kNear);
    EXPECT_NEAR(actual.y(), y, kNear);
}

// The unit square A(0,0) B(1,0) C(1,1) D(0,1), counterclockwise along next, with the
// curve point E(1,0.5) between B and C. The outline owns the ring.
class PointContourSquare : public ::testing::Test {
protected:
    PointContourSquare()
    {
        a = add(0, 0);
        b = add(1, 0);
        e = add(1, 0.5, PointFeature::TypeCurve);
        c = add(1, 1);
        d = add(0, 1);
    }

    CDbPointVYN* add(double x, double y, PointFeature::PointType type = PointFeature::TypeCorner)
    {
        CDbPointVYN* p = newPoint(x, y, type);
        outline.gabaritAddContourVector(p);
        return p;
    }

    ScopedTestPointFactories factories;
    TestGabarit outline;
    CDbPointVYN* a = nullptr;
    CDbPointVYN* b = nullptr;
    CDbPointVYN* e = nullptr;
    CDbPointVYN* c = nullptr;
    CDbPointVYN* d = nullptr;
};

TEST_F(PointContourSquare, NeighbourPointSkipsCurvePointsWhileAdjacentPointDoesNot)
{
    EXPECT_EQ(b->gabaritNeighborContourVector(true), e);
    EXPECT_EQ(b->gabaritContourVectorNeighborPoint(true), c);
    EXPECT_EQ(c->gabaritNeighborContourVector(false), e);
    EXPECT_EQ(c->gabaritContourVectorNeighborPoint(false), b);
    EXPECT_EQ(a->gabaritNeighborContourVector(false), d);

    EXPECT_TRUE(b->isConsecutiveWithoutCurvePoint(c));
    EXPECT_TRUE(c->isConsecutiveWithoutCurvePoint(b));
    EXPECT_FALSE(b->isConsecutive(c));
    EXPECT_TRUE(a->isConsecutive(b));
    EXPECT_TRUE(b->isConsecutive(a));
    EXPECT_FALSE(a->isConsecutiveWithoutCurvePoint(c));
}

TEST_F(PointContourSquare, WalksRefuseNullLinksAndNullArguments)
{
    std::unique_ptr<CDbPointVYN> loose(newPoint(5, 5));
    EXPECT_THROW(loose->gabaritNeighborContourVector(true), AssertionError);
    EXPECT_THROW(loose->gabaritContourVectorNeighborPoint(false), AssertionError);
    EXPECT_THROW(a->isConsecutive(nullptr), AssertionError);
    EXPECT_THROW(a->isConsecutiveWithoutCurvePoint(nullptr), AssertionError);
    EXPECT_THROW(a->contourlength(nullptr, true), AssertionError);
    EXPECT_THROW(a->calculateArea(nullptr), AssertionError);
    EXPECT_THROW(a->getVectorsBoundRect(nullptr), AssertionError);
}

TEST(PointContourRing, NeighbourPointOnARingOfCurvePointsOnlyIsRefusedAfterOneTurn)
{
    ScopedTestPointFactories factories;
    TestGabarit outline;
    CDbPointVYN* first = newPoint(0, 0, PointFeature::TypeCurve);
    outline.gabaritAddContourVector(first);
    outline.gabaritAddContourVector(newPoint(1, 0, PointFeature::TypeCurve));
    outline.gabaritAddContourVector(newPoint(1, 1, PointFeature::TypeCurve));
    EXPECT_THROW(first->gabaritContourVectorNeighborPoint(true), AssertionError);
    EXPECT_THROW(first->gabaritContourVectorNeighborPoint(false), AssertionError);
}

TEST_F(PointContourSquare, ContourLengthSumsTheStepsInEitherDirection)
{
    EXPECT_DOUBLE_EQ(a->contourlength(a, true), 0.0);
    // Forward A-B 1, B-E 0.5, E-C 0.5; backward A-D 1, D-C 1.
    EXPECT_NEAR(a->contourlength(c, true), 2.0, kNear);
    EXPECT_NEAR(a->contourlength(c, false), 2.0, kNear);
    // Forward A-B-E-C-D: 3; backward A-D: 1.
    EXPECT_NEAR(a->contourlength(d, true), 3.0, kNear);
    EXPECT_NEAR(a->contourlength(d, false), 1.0, kNear);
}

TEST_F(PointContourSquare, MeasuresOfAnEndOffTheRingAreRefusedInsteadOfLooping)
{
    std::unique_ptr<CDbPointVYN> loose(newPoint(0.5, 0.5));
    EXPECT_THROW(a->contourlength(loose.get(), true), AssertionError);
    EXPECT_THROW(a->calculateArea(loose.get()), AssertionError);
}

TEST_F(PointContourSquare, AreaOfTheWholeRingAndOfAStretch)
{
    EXPECT_NEAR(a->calculateArea(a), 1.0, kNear);
    EXPECT_NEAR(c->calculateArea(c), 1.0, kNear);
    // Edges A-B, B-E, E-C: shoelace terms 0, 1*0.5 - 1*0 = 0.5, 1*1 - 1*0.5 = 0.5;
    // halved: 0.5, the triangle A B C closed by the chord C-A.
    EXPECT_NEAR(a->calculateArea(c), 0.5, kNear);
}

TEST(PointContourRing, AreaOfTheUnitSquareIsOneInTheClockwiseWindingToo)
{
    ScopedTestPointFactories factories;
    TestGabarit outline;
    CDbPointVYN* first = newPoint(0, 0);
    outline.gabaritAddContourVector(first);
    outline.gabaritAddContourVector(newPoint(0, 1));
    outline.gabaritAddContourVector(newPoint(1, 1));
    outline.gabaritAddContourVector(newPoint(1, 0));
    EXPECT_NEAR(first->calculateArea(first), 1.0, kNear);
}

TEST_F(PointContourSquare, RemovingAContourPointJoinsItsNeighboursAndKeepsThePoint)
{
    TestPiece piece;
    CDbPointVYN::gabaritRemoveContourVector(&piece, &outline, e, true);
    EXPECT_EQ(b->next(), c);
    EXPECT_EQ(c->previous(), b);
    EXPECT_EQ(outline.gabaritContourVectorQty(), 4);
    EXPECT_EQ(e->next(), nullptr);
    EXPECT_EQ(e->previous(), nullptr);
    CDbPointVYN::destroyVectorObject(&e);

    EXPECT_THROW(CDbPointVYN::gabaritRemoveContourVector(&piece, nullptr, b, true), AssertionError);
    EXPECT_THROW(CDbPointVYN::gabaritRemoveContourVector(&piece, &outline, nullptr, true), AssertionError);
}

TEST_F(PointContourSquare, RemoveAndDestroyTakesTheContourOrInternalPointOutAndNullsIt)
{
    TestPiece piece;
    CDbPointVYN* internal = newPoint(0.5, 0.5);
    piece.groupAddVector(internal);

    CDbPointVYN::groupRemoveAndDestroyVector(&e, &piece, &outline);
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(b->next(), c);
    EXPECT_EQ(outline.gabaritContourVectorQty(), 4);

    CDbPointVYN::groupRemoveAndDestroyVector(&internal, &piece, &outline);
    EXPECT_EQ(internal, nullptr);
    EXPECT_EQ(piece.groupVectors(), nullptr);

    CDbPointVYN* none = nullptr;
    EXPECT_NO_THROW(CDbPointVYN::groupRemoveAndDestroyVector(&none, &piece, &outline));
    EXPECT_THROW(CDbPointVYN::groupRemoveAndDestroyVector(nullptr, &piece, &outline), AssertionError);
}

TEST(PointContourLists, SortOrdersByTheChosenCoordinateAndDirection)
{
    ScopedTestPointFactories factories;
    std::unique_ptr<CDbPointVYN> p(newPoint(3, 1)), q(newPoint(1, 2)), r(newPoint(2, 3));
    struct Case {
        bool byX;
        bool descending;
        CDbPointVYN* expected[3];
    };
    const Case cases[] = {
        {true, false, {q.get(), r.get(), p.get()}},
        {true, true, {p.get(), r.get(), q.get()}},
        {false, false, {p.get(), q.get(), r.get()}},
        {false, true, {r.get(), q.get(), p.get()}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "byX " << test.byX << " descending " << test.descending);
        QListEx<CDbPointVYN*> list;
        list << p.get() << q.get() << r.get();
        CDbPointVYN::sortListVectors(list, test.byX, test.descending);
        ASSERT_EQ(list.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(list.at(i), test.expected[i]);
    }
}

TEST(PointContourNotch, UserNotchStrokesForSlitsVsAndTrapezoids)
{
    // Base (0,0), direction (0,2): d = (0,1), n+ = (-1,0), n- = (1,0).
    struct Case {
        const char* name;
        double depth, open, close;
        QVector<GeoPoint2D> ends; // start, end of each stroke in order
    };
    const Case cases[] = {
        // Tip (0,3), then back to the base.
        {"slit", 3, 0, 0, {{0, 3}, {0, 0}}},
        // Bar (0,3) + 1 n- to (0,3) + 1 n+, then the slit.
        {"slit with bar", 3, 0, 2, {{1, 3}, {-1, 3}, {0, 3}, {0, 0}}},
        // p0 = (2,0), p1 = p2 = (0,3), p3 = (-2,0): two strokes meeting at the bottom.
        {"V", 3, 4, 0, {{2, 0}, {0, 3}, {0, 3}, {-2, 0}}},
        // p0 = (2,0), p1 = (1,3), p2 = (-1,3), p3 = (-2,0).
        {"trapezoid", 3, 4, 2, {{2, 0}, {1, 3}, {1, 3}, {-1, 3}, {-1, 3}, {-2, 0}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        NotchInside shape;
        shape.depth = test.depth;
        shape.open_width = test.open;
        shape.close_width = test.close;
        const auto segments = CDbPointVYN::getNotchSegments(GeoPoint2D(0, 0), GeoPoint2D(0, 2), shape);
        ASSERT_EQ(segments.size() * 2, test.ends.size());
        for (int i = 0; i < segments.size(); ++i) {
            expectPoint(segments.at(i).first, test.ends.at(2 * i).x(), test.ends.at(2 * i).y());
            expectPoint(segments.at(i).second, test.ends.at(2 * i + 1).x(), test.ends.at(2 * i + 1).y());
        }
    }
}

TEST(PointContourBounds, RectangleGrowsByTheMarginOrByTheLargerPunchExtent)
{
    ScopedTestPointFactories factories;
    struct Case {
        const char* name;
        bool punch;
        float halfWidth; // width_left = width_right, extent along X = twice this
        double margin;
    };
    const Case cases[] = {
        {"plain point", false, 0.0f, 1.3},
        {"punch of extent 1", true, 0.5f, 1.3},
        {"punch of extent 2", true, 1.0f, 2.3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::unique_ptr<CDbPointVYN> p(newPoint(10, 20));
        if (test.punch) {
            p->setFeaturePunch(PointFeature::PunchSymbol);
            p->punchFeature()->width_left = test.halfWidth;
            p->punchFeature()->width_right = test.halfWidth;
        }
        const GeoRectangle rect = p->getVectorBoundRect();
        EXPECT_NEAR(rect.left(), 10 - test.margin, 1e-6);
        EXPECT_NEAR(rect.right(), 10 + test.margin, 1e-6);
        EXPECT_NEAR(rect.bottom(), 20 - test.margin, 1e-6);
        EXPECT_NEAR(rect.top(), 20 + test.margin, 1e-6);
    }
    std::unique_ptr<CDbPointVYN> p(newPoint(0, 0)), q(newPoint(5, 1));
    const GeoRectangle both = p->getVectorsBoundRect(q.get());
    EXPECT_NEAR(both.left(), -1.3, 1e-9);
    EXPECT_NEAR(both.right(), 6.3, 1e-9);
    EXPECT_NEAR(both.bottom(), -1.3, 1e-9);
    EXPECT_NEAR(both.top(), 2.3, 1e-9);
}

class PointContourPicking : public TestSupport::GradedFixture {
protected:
    // Picks with withCurve off, a fresh scratch pair and cleared hit outputs.
    bool pick(CDbPointVYN* p, double x, double y, bool medium = false, bool withCurve = false)
    {
        click->setXY(x, y);
        hitKind = 0;
        hitPoint = nullptr;
        return CDbPointVYN::equalVectorOrNotch(medium, withCurve, &outline, p, click, segStart, segEnd, kDelta,
                                               &hitKind, &hitPoint, &curvePoint, &curve);
    }

    static constexpr double kDelta = 0.1;
    TestGabarit outline;
    TestPoint* click = point(0, 0);
    TestPoint* segStart = point(0, 0);
    TestPoint* segEnd = point(0, 0);
    short hitKind = 0;
    CDbPointVYN* hitPoint = nullptr;
    CDbPointVYN* curvePoint = nullptr;
    CurveObject* curve = nullptr;
};

TEST_F(PointContourPicking, ClickOnThePointReportsThePoint)
{
    TestPoint* p = point(10, 10);
    p->setType(PointFeature::TypeCorner);
    EXPECT_TRUE(pick(p, 10.05, 9.95));
    EXPECT_EQ(hitKind, CDbPointVYN::HitPoint);
    EXPECT_EQ(hitPoint, p);
    EXPECT_FALSE(pick(p, 10.2, 10));
    EXPECT_EQ(hitKind, 0);
    EXPECT_EQ(hitPoint, nullptr);
}

TEST_F(PointContourPicking, VNotchIsHitAtItsTipOnTheFirstStrokeAndAlongItsSecondStroke)
{
    // pos (0,0), o = (0,4): h = (2,0); strokes (2,0)-(0,4) then (-2,0)-(0,4).
    TestPoint* p = point(0, 0);
    p->setAttribute(PointFeature::NotchV);
    p->setVectorDirectionNotch(0.0f, 4.0f);

    EXPECT_TRUE(pick(p, 0, 4));
    EXPECT_EQ(hitKind, CDbPointVYN::HitNotch);
    EXPECT_EQ(hitPoint, p);
    expectPoint(*segStart, 2, 0); // the first stroke was the last tested

    EXPECT_TRUE(pick(p, -1, 2)); // middle of the second stroke
    EXPECT_EQ(hitKind, CDbPointVYN::HitNotch);
    expectPoint(*segStart, -2, 0);

    EXPECT_FALSE(pick(p, 0, 2)); // inside the V, on neither stroke
}

TEST_F(PointContourPicking, NotchStrokesOfEachKind)
{
    // pos (0,0), o = (4,0): h = (0,-2).
    struct Case {
        const char* name;
        PointFeature::PointAttribute attribute;
        GeoPoint2D onStroke;
        GeoPoint2D offStroke;
    };
    const Case cases[] = {
        {"simple: (0,0)-(4,0)", PointFeature::NotchSimple, {3, 0.05}, {3, 0.5}},
        {"double: (0,-2)-(4,-2) and (0,2)-(4,2)", PointFeature::NotchDouble, {2, 2}, {2, 0}},
        {"plain point: no notch", PointFeature::AttributePlain, {9, 9}, {2, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TestPoint* p = point(0, 0);
        p->setAttribute(test.attribute);
        p->setVectorDirectionNotch(4.0f, 0.0f);
        EXPECT_EQ(pick(p, test.onStroke.x(), test.onStroke.y()), test.attribute != PointFeature::AttributePlain);
        EXPECT_FALSE(pick(p, test.offStroke.x(), test.offStroke.y()));
    }
}

TEST_F(PointContourPicking, UserNotchIsHitAtAStrokeStart)
{
    // Slit with bar from (1,3) to (-1,3): the click at the bar's start hits.
    TestPoint* p = point(0, 0);
    p->setAttribute(PointFeature::NotchCustom);
    p->setVectorDirectionNotch(0.0f, 2.0f);
    NotchInside shape;
    shape.depth = 3;
    shape.close_width = 2;
    p->setCustomNotch(shape);
    EXPECT_TRUE(pick(p, 1.05, 3));
    EXPECT_EQ(hitKind, CDbPointVYN::HitNotch);
    EXPECT_FALSE(pick(p, 0.5, 1.5));
}

TEST_F(PointContourPicking, CurvePointFallsThroughToTheNotchWithoutCurvePicking)
{
    TestPoint* p = point(0, 0);
    p->setType(PointFeature::TypeCurve);
    p->setAttribute(PointFeature::NotchSimple);
    p->setVectorDirectionNotch(0.0f, 1.0f);
    // On the point itself: the stroke (0,0)-(0,1) is what is hit.
    EXPECT_TRUE(pick(p, 0, 0));
    EXPECT_EQ(hitKind, CDbPointVYN::HitNotch);
    // With curve picking the notch is not tested.
    EXPECT_FALSE(pick(p, 0, 0.5, false, true));
}

TEST(PointContourCurvePicking, ClickOnACurvePointReportsItsCurveOnlyWhenCurvesArePicked)
{
    ScopedTestPointFactories points;
    TestSupport::ScopedTestCurveFactories curves;
    TestGabarit outline;
    CDbPointVYN* start = newPoint(0, 0);
    CDbPointVYN* end = newPoint(10, 0);
    outline.gabaritAddContourVector(start);
    outline.gabaritAddContourVector(end);
    outline.gabaritAddContourVector(newPoint(5, -5));
    CurveObject* arc = CurveObject::create(start, GeoPoint2D(5, 5), end);
    arc->calculateCurve();
    outline.addCurve(arc);
    CurveManip::insertPointsInterior(arc, &outline);

    CDbPointVYN* onCurve = arc->getCurvePointByIndex(5);
    std::unique_ptr<CDbPointVYN> click(newPoint(onCurve->x(), onCurve->y()));
    std::unique_ptr<CDbPointVYN> segStart(newPoint(0, 0)), segEnd(newPoint(0, 0));
    short kind = 0;
    CDbPointVYN* hit = nullptr;
    CDbPointVYN* other = nullptr;
    CurveObject* found = nullptr;
    EXPECT_TRUE(CDbPointVYN::equalVectorOrNotch(false, true, &outline, onCurve, click.get(), segStart.get(),
                                                segEnd.get(), 0.1, &kind, &hit, &other, &found));
    EXPECT_EQ(kind, CDbPointVYN::HitCurve);
    EXPECT_EQ(found, arc);
    EXPECT_EQ(hit, start);
    EXPECT_EQ(other, end);

    // A plain curve point without curve picking has no notch to hit.
    kind = 0;
    EXPECT_FALSE(CDbPointVYN::equalVectorOrNotch(false, false, &outline, onCurve, click.get(), segStart.get(),
                                                 segEnd.get(), 0.1, &kind, &hit, &other, &found));
    EXPECT_EQ(kind, 0);
}

TEST_F(PointContourPicking, MediumPickingUsesTheMediumSizePosition)
{
    // The regular point stands at (10,20); its medium size at (10,21).
    TestPoint* p = regularPoint();
    expectPoint(realPos(p, true), 10, 21);
    expectPoint(realPos(p, false), 10, 20);
    EXPECT_TRUE(pick(p, 10, 21, true));
    EXPECT_FALSE(pick(p, 10, 21, false));
    EXPECT_THROW(realPos(nullptr, false), AssertionError);
    EXPECT_THROW(CDbPointVYN::equalVectorOrNotch(false, false, nullptr, nullptr, click, segStart, segEnd, kDelta,
                                                 &hitKind, &hitPoint, &curvePoint, &curve),
                 AssertionError);
}

} // namespace
