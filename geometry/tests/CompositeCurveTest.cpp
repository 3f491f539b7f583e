// Tests of the composite curve: chains of segments and rational quarter arcs, checked
// against the arcs' own rational Bezier formula, hand-computed joints and areas, and
// brute-force sampling for the inversions.
#include "geometry/CompositeCurve.h"
#include "geometry/OffsetCurve.h"

#include "geometry/Array.h"
#include "geometry/GeoStatus.h"
#include "geometry/Knots.h"
#include "geometry/Line2D.h"
#include "geometry/Nurbs.h"
#include "geometry/Path.h"
#include "geometry/Segment2D.h"
#include "geometry/Trnsform.h"

#include "support/PointChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace VynSystem;
using TestSupport::expectPointNear;

namespace {
constexpr double kPi = 3.141592653589793;
const double kHalfRoot2 = std::sqrt(2.0) / 2.0;

// A quarter circle of the given centre and radius from angle a0 (radians), counterclockwise.
struct QuarterArc {
    GeoPoint2D p0, p1, p2;

    QuarterArc(const GeoPoint2D& centre, double radius, double a0)
    {
        const double c = std::cos(a0);
        const double s = std::sin(a0);
        p0 = GeoPoint2D(centre.x() + radius * c, centre.y() + radius * s);
        p1 = GeoPoint2D(centre.x() + radius * (c - s), centre.y() + radius * (s + c));
        p2 = GeoPoint2D(centre.x() - radius * s, centre.y() + radius * c);
    }

    // The rational quadratic Bezier with weights 1, √2/2, 1, written out.
    GeoPoint2D at(double t) const
    {
        const double b0 = (1 - t) * (1 - t);
        const double b1 = 2 * t * (1 - t) * kHalfRoot2;
        const double b2 = t * t;
        const double w = b0 + b1 + b2;
        return GeoPoint2D((b0 * p0.x() + b1 * p1.x() + b2 * p2.x()) / w,
                          (b0 * p0.y() + b1 * p1.y() + b2 * p2.y()) / w);
    }

    std::unique_ptr<GeoNurbs> nurbs() const
    {
        long status = 0;
        GeoRealArray list;
        for (double k : {0.0, 0.0, 0.0, 1.0})
            list.add(k);
        auto* knots = new GeoKnots(list, 2, status);
        auto* points = new GeoControlPoints(3, status);
        auto* weights = new GeoRealArray(3, status);
        const GeoPoint2D geometric[] = {p0, p1, p2};
        const double w[] = {1.0, kHalfRoot2, 1.0};
        for (int i = 0; i < 3; ++i) {
            (*weights)[i] = w[i];
            points->set(i, GeoPoint2D(geometric[i].x() * w[i], geometric[i].y() * w[i]));
        }
        auto curve = std::make_unique<GeoNurbs>(knots, points, weights, status);
        EXPECT_EQ(status, GeoStatus::Success);
        return curve;
    }
};

// A straight curve on [0, 1] whose clone and reverse can be made to fail.
class StubCurve : public GeoCurve {
public:
    StubCurve(const GeoPoint2D& a, const GeoPoint2D& b, bool cloneFails, bool reverseFails)
        : m_a(a), m_b(b), m_cloneFails(cloneFails), m_reverseFails(reverseFails)
    {
    }
    double length() const override { return m_a.distance(m_b); }
    double start() const override { return 0.0; }
    double end() const override { return 1.0; }
    double period() const override { return 0.0; }
    GeoCurve* clone() const override { return m_cloneFails ? nullptr : new StubCurve(*this); }
    using GeoCurve::evaluate;
    long evaluate(double t, GeoPoint2D& point) const override
    {
        point = m_a + t * (m_b - m_a);
        return GeoStatus::Success;
    }
    long reverse() override
    {
        if (m_reverseFails)
            return GeoStatus::NotProvided;
        std::swap(m_a, m_b);
        return GeoStatus::Success;
    }

private:
    GeoPoint2D m_a, m_b;
    bool m_cloneFails, m_reverseFails;
};

void addWhole(GeoCompositeCurve& composite, const GeoCurve& curve)
{
    ASSERT_EQ(composite.add(&curve, curve.start(), curve.end()), GeoStatus::Success);
}

GeoPoint2D pointAt(const GeoCompositeCurve& c, double u)
{
    GeoPoint2D p;
    EXPECT_EQ(c.evaluate(u, p), GeoStatus::Success) << "u = " << u;
    return p;
}

// The quarter disc of centre c and radius R: c → c + (R, 0), the arc, c + (0, R) → c.
// Domain [0, 3], joints at 1 and 2.
const GeoPoint2D kCentre(3.0, -1.0);
constexpr double kRadius = 2.0;

GeoCompositeCurve quarterDisc()
{
    const QuarterArc arc(kCentre, kRadius, 0.0);
    GeoCompositeCurve c;
    addWhole(c, GeoSegment2D(kCentre, arc.p0));
    addWhole(c, *arc.nurbs());
    addWhole(c, GeoSegment2D(arc.p2, kCentre));
    return c;
}
} // namespace

TEST(CompositeCurveTest, TwoSegmentsMapParametersThroughTheirJoint)
{
    GeoCompositeCurve c;
    EXPECT_EQ(c.start(), 0.0);
    EXPECT_EQ(c.end(), 0.0);
    int piece = 0;
    double t = 0.0;
    EXPECT_EQ(c.curveToSegment(0.5, piece, t), GeoStatus::NotProvided);

    const GeoPoint2D a(0, 0), b(1, 0), d(1, 2);
    addWhole(c, GeoSegment2D(a, b));
    addWhole(c, GeoSegment2D(b, d));
    EXPECT_EQ(c.type(), GeoCurve::eComposite);
    EXPECT_EQ(c.numOfSegments(), 2);
    EXPECT_EQ(c.end(), 2.0);
    EXPECT_EQ(c.period(), 2.0);
    EXPECT_EQ(c.segment(2), nullptr);
    EXPECT_EQ(c.segment(-1), nullptr);
    double from = 0.0, to = 0.0;
    ASSERT_EQ(c.segmentDomain(1, from, to), GeoStatus::Success);
    EXPECT_EQ(from, 1.0);
    EXPECT_EQ(to, 2.0);
    EXPECT_EQ(c.segmentDomain(2, from, to), GeoStatus::InvalidArgument);

    // A joint belongs to the later piece for lookup and evaluation.
    EXPECT_EQ(c.findSegment(1.0), 1);
    EXPECT_EQ(c.findSegment(0.999), 0);
    expectPointNear(pointAt(c, 1.0), b, 0.0);

    struct Case {
        double u;
        int piece; // counting from 1
        double t;
        GeoPoint2D point;
    };
    const Case cases[] = {
        {0.0, 1, 0.0, a},
        {0.25, 1, 0.25, {0.25, 0}},
        // On the joint: the end of the earlier piece, which is the joint itself.
        {1.0, 1, 1.0, b},
        {1.5, 2, 0.5, {1, 1}},
        {2.0, 2, 1.0, d},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.u);
        ASSERT_EQ(c.curveToSegment(k.u, piece, t), GeoStatus::Success);
        EXPECT_EQ(piece, k.piece);
        EXPECT_DOUBLE_EQ(t, k.t);
        GeoPoint2D onPiece;
        ASSERT_EQ(c.segment(piece - 1)->evaluate(t, onPiece), GeoStatus::Success);
        expectPointNear(onPiece, k.point, 1e-15);
        double u = 0.0;
        ASSERT_EQ(c.segmentToCurve(piece, t, u), GeoStatus::Success);
        EXPECT_DOUBLE_EQ(u, k.u);
    }
    double u = 0.0;
    EXPECT_EQ(c.segmentToCurve(0, 0.5, u), GeoStatus::NotProvided);
    EXPECT_EQ(c.segmentToCurve(3, 0.5, u), GeoStatus::NotProvided);
}

TEST(CompositeCurveTest, EvaluationAcrossJointsFollowsEachPiece)
{
    const GeoCompositeCurve c = quarterDisc();
    const QuarterArc arc(kCentre, kRadius, 0.0);
    ASSERT_EQ(c.numOfSegments(), 3);
    EXPECT_EQ(c.end(), 3.0);
    struct Case {
        double u;
        GeoPoint2D point;
        GeoPoint2D derivative;
    };
    // Segment derivatives are their chords; the arc's at t = 0 is 2·w1/w0·(P1 − P0) and at
    // t = 1/2, where the weight sum is stationary, 2·(P2 − P0)/(1 + w1).
    const GeoPoint2D arcStartSpeed = 2.0 * kHalfRoot2 * (arc.p1 - arc.p0);
    const Case cases[] = {
        {0.0, kCentre, arc.p0 - kCentre},
        {0.5, GeoPoint2D(4.0, -1.0), arc.p0 - kCentre},
        {1.0, arc.p0, arcStartSpeed},
        {1.5, arc.at(0.5), GeoPoint2D(-kRadius, kRadius) * (2.0 / (1.0 + kHalfRoot2))},
        {1.0 + 0.3, arc.at(0.3), {}},
        {2.0, arc.p2, kCentre - arc.p2},
        {2.75, GeoPoint2D(3.0, -0.5), kCentre - arc.p2},
        {3.0, kCentre, kCentre - arc.p2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.u);
        GeoPoint2D point, derivative;
        ASSERT_EQ(c.evaluate(k.u, point, derivative), GeoStatus::Success);
        expectPointNear(point, k.point, 1e-14);
        expectPointNear(pointAt(c, k.u), k.point, 1e-14);
        if (k.derivative.x() != 0.0 || k.derivative.y() != 0.0)
            expectPointNear(derivative, k.derivative, 1e-13);
    }
    // Inside the arc every point is on the circle.
    for (int i = 1; i < 20; ++i) {
        const double u = 1.0 + i / 20.0;
        EXPECT_NEAR(pointAt(c, u).distance(kCentre), kRadius, 1e-13) << "u = " << u;
    }
}

TEST(CompositeCurveTest, LengthIsTheSumOfThePieces)
{
    const GeoCompositeCurve c = quarterDisc();
    double sum = 0.0;
    for (int i = 0; i < c.numOfSegments(); ++i)
        sum += c.segment(i)->length();
    EXPECT_DOUBLE_EQ(c.length(), sum);
    // Two radii and a quarter circumference; the arc's length is numerical (≈ 2e-6 per unit).
    EXPECT_NEAR(c.length(), 2.0 * kRadius + kPi * kRadius / 2.0, 1e-5);
    EXPECT_EQ(GeoCompositeCurve().length(), 0.0);
}

TEST(CompositeCurveTest, AreaIntegralOfClosedChainsMatchesTheirArea)
{
    struct Case {
        const char* name;
        GeoCompositeCurve curve;
        double area; // signed: positive anticlockwise
        double relativeTolerance;
    };
    // Straight pieces integrate exactly. A quarter arc's curl has poles 1.2i off its
    // parameter interval, so the six-point rule on it is good to about 1e-7 only.
    constexpr double kStraight = 1e-13;
    constexpr double kArcs = 2e-7;
    std::vector<Case> cases;
    {
        // Sides 4, 5 and 3: joints where one six-point rule across the chain would go wrong.
        GeoCompositeCurve triangle;
        addWhole(triangle, GeoSegment2D({1, 1}, {5, 1}));
        addWhole(triangle, GeoSegment2D({5, 1}, {1, 4}));
        addWhole(triangle, GeoSegment2D({1, 4}, {1, 1}));
        cases.push_back({"triangle", triangle, 6.0, kStraight});
    }
    cases.push_back({"quarter disc", quarterDisc(), kPi * kRadius * kRadius / 4.0, kArcs});
    {
        GeoCompositeCurve reversed = quarterDisc();
        ASSERT_EQ(reversed.reverse(), GeoStatus::Success);
        cases.push_back({"quarter disc reversed", reversed, -kPi * kRadius * kRadius / 4.0, kArcs});
    }
    {
        // Four arcs around (−2, 7) of radius 1.5 with a segment spike out and back between
        // the second and third: the spike encloses nothing.
        GeoCompositeCurve circle;
        const GeoPoint2D centre(-2.0, 7.0);
        for (int q = 0; q < 4; ++q) {
            const QuarterArc arc(centre, 1.5, q * kPi / 2.0);
            addWhole(circle, *arc.nurbs());
            if (q == 1) {
                addWhole(circle, GeoSegment2D(arc.p2, arc.p2 + GeoPoint2D(-3, 1)));
                addWhole(circle, GeoSegment2D(arc.p2 + GeoPoint2D(-3, 1), arc.p2));
            }
        }
        cases.push_back({"circle with a spike", circle, kPi * 1.5 * 1.5, kArcs});
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        double twiceArea = 0.0;
        ASSERT_EQ(k.curve.updateAreaIntegral(twiceArea, nullptr), GeoStatus::Success);
        EXPECT_NEAR(twiceArea / 2.0, k.area, k.relativeTolerance * std::fabs(k.area));
    }
}

TEST(CompositeCurveTest, ReverseRebuildsJointsAndTwiceRestoresTheCurve)
{
    // Pieces of unequal domain length: the arc restricted to [0.2, 0.8] spans 0.6.
    const QuarterArc arc({0, 0}, 1.0, 0.0);
    const auto nurbs = arc.nurbs();
    GeoCompositeCurve c;
    ASSERT_EQ(c.add(nurbs.get(), 0.2, 0.8), GeoStatus::Success);
    const GeoPoint2D arcEnd = arc.at(0.8);
    addWhole(c, GeoSegment2D(arcEnd, {-1, 2}));
    addWhole(c, GeoSegment2D({-1, 2}, {-3, 2}));
    ASSERT_EQ(c.end(), 2.6);
    const GeoCompositeCurve original(c);

    ASSERT_EQ(c.reverse(), GeoStatus::Success);
    EXPECT_DOUBLE_EQ(c.end(), 2.6);
    // Reversed order: 1, 1, then 0.6.
    const double expectedDomains[][2] = {{0.0, 1.0}, {1.0, 2.0}, {2.0, 2.6}};
    for (int i = 0; i < 3; ++i) {
        double from = 0.0, to = 0.0;
        ASSERT_EQ(c.segmentDomain(i, from, to), GeoStatus::Success);
        EXPECT_DOUBLE_EQ(from, expectedDomains[i][0]) << "piece " << i;
        EXPECT_DOUBLE_EQ(to, expectedDomains[i][1]) << "piece " << i;
    }
    for (double u : {0.0, 0.4, 1.0, 1.7, 2.0, 2.3, 2.6}) {
        SCOPED_TRACE(u);
        expectPointNear(pointAt(c, u), pointAt(original, 2.6 - u), 1e-13);
    }

    ASSERT_EQ(c.reverse(), GeoStatus::Success);
    for (int i = 0; i <= 26; ++i) {
        const double u = i / 10.0;
        SCOPED_TRACE(u);
        expectPointNear(pointAt(c, u), pointAt(original, u), 1e-13);
        EXPECT_EQ(c.findSegment(u), original.findSegment(u));
    }
}

TEST(CompositeCurveTest, ReverseThatFailsOnAPieceLeavesTheCurveAsItWas)
{
    GeoCompositeCurve c;
    addWhole(c, GeoSegment2D({0, 0}, {1, 0}));
    addWhole(c, GeoSegment2D({1, 0}, {1, 1}));
    addWhole(c, StubCurve({1, 1}, {0, 3}, false, true));
    const GeoCompositeCurve before(c);
    EXPECT_EQ(c.reverse(), GeoStatus::NotProvided);
    for (double u : {0.0, 0.5, 1.5, 2.5, 3.0})
        expectPointNear(pointAt(c, u), pointAt(before, u), 0.0);
}

TEST(CompositeCurveTest, ClosedChainWrapsByWholePeriodsAndOpenChainRefuses)
{
    GeoCompositeCurve c = quarterDisc();
    // Open: outside the domain only the derivative form answers, on the end pieces.
    GeoPoint2D point, derivative;
    EXPECT_EQ(c.evaluate(3.5, point), GeoStatus::NotProvided);
    EXPECT_EQ(c.evaluate(-0.5, point), GeoStatus::NotProvided);
    ASSERT_EQ(c.evaluate(-0.5, point, derivative), GeoStatus::Success);
    expectPointNear(point, GeoPoint2D(2.0, -1.0), 1e-15); // c − 0.5·(R, 0)
    EXPECT_FALSE(c.closed());

    c.setClosed(true);
    EXPECT_TRUE(c.closed());
    for (double u : {0.3, 1.25, 2.9}) {
        for (int k = -3; k <= 3; ++k) {
            SCOPED_TRACE(testing::Message() << "u = " << u << ", periods " << k);
            GeoPoint2D wrapped, wrappedDerivative;
            ASSERT_EQ(c.evaluate(u + 3.0 * k, wrapped), GeoStatus::Success);
            expectPointNear(wrapped, pointAt(c, u), 1e-12);
            ASSERT_EQ(c.evaluate(u + 3.0 * k, wrapped, wrappedDerivative), GeoStatus::Success);
            expectPointNear(wrapped, pointAt(c, u), 1e-12);
        }
    }
    EXPECT_EQ(c.evaluate(std::nan(""), point), GeoStatus::NotProvided);
    EXPECT_EQ(c.evaluate(INFINITY, point, derivative), GeoStatus::NotProvided);
    EXPECT_EQ(GeoCompositeCurve().evaluate(0.0, point), GeoStatus::NotProvided);
    EXPECT_EQ(GeoCompositeCurve().startPoint(point), GeoStatus::NotProvided);
    EXPECT_EQ(GeoCompositeCurve().endPoint(point), GeoStatus::NotProvided);
}

TEST(CompositeCurveTest, AddRefusesWithoutChangingTheCurve)
{
    const GeoSegment2D segment({0, 0}, {1, 0});
    const StubCurve uncloneable({1, 0}, {1, 1}, true, false);
    const GeoLine2D line(GeoPoint2D(0, 0), GeoPoint2D(1, 1));
    struct Case {
        const char* name;
        const GeoCurve* curve;
        double a, b;
        long status;
    };
    const Case cases[] = {
        {"null curve", nullptr, 0.0, 1.0, GeoStatus::InvalidArgument},
        {"range past the end", &segment, 0.5, 1.5, GeoStatus::Success},
        {"range before the start", &segment, -0.5, 0.5, GeoStatus::Success},
        {"no number", &segment, std::nan(""), 0.5, GeoStatus::Success},
        {"clone fails", &uncloneable, 0.0, 1.0, GeoStatus::NoMemory},
        {"unbounded line", &line, 0.0, 1.0, GeoStatus::InvalidArgument},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GeoCompositeCurve c;
        addWhole(c, GeoSegment2D({-1, 0}, {0, 0}));
        const GeoRectangle box = c.extents();
        EXPECT_EQ(c.add(k.curve, k.a, k.b), k.status);
        EXPECT_EQ(c.numOfSegments(), 1);
        EXPECT_EQ(c.end(), 1.0);
        EXPECT_TRUE(c.extents() == box);
        // No joint was left behind: the next piece starts at the end.
        addWhole(c, segment);
        double from = 0.0, to = 0.0;
        ASSERT_EQ(c.segmentDomain(1, from, to), GeoStatus::Success);
        EXPECT_EQ(from, 1.0);
        EXPECT_EQ(c.findSegment(1.5), 1);
        expectPointNear(pointAt(c, 1.5), GeoPoint2D(0.5, 0), 0.0);
    }
}

TEST(CompositeCurveTest, ExtentsCoverEveryPieceAndFollowChanges)
{
    GeoCompositeCurve c = quarterDisc();
    // The arc's extreme points are its ends, so the box is exact.
    const GeoRectangle box = c.extents();
    ASSERT_TRUE(box.isValid());
    EXPECT_NEAR(box.left(), 3.0, 1e-12);
    EXPECT_NEAR(box.right(), 5.0, 1e-12);
    EXPECT_NEAR(box.bottom(), -1.0, 1e-12);
    EXPECT_NEAR(box.top(), 1.0, 1e-12);

    addWhole(c, GeoSegment2D(kCentre, {-4.0, 9.0}));
    const GeoRectangle grown = c.extents();
    EXPECT_NEAR(grown.left(), -4.0, 1e-12);
    EXPECT_NEAR(grown.top(), 9.0, 1e-12);

    GeoRectangle empty;
    EXPECT_EQ(GeoCompositeCurve().updateExtents(true, false, empty, nullptr), GeoStatus::NotProvided);
}

TEST(CompositeCurveTest, TransformMovesAllPiecesOrNone)
{
    // Two arcs of the unit circle: (1, 0) → (0, 1) → (−1, 0).
    GeoCompositeCurve arcs;
    addWhole(arcs, *QuarterArc({0, 0}, 1.0, 0.0).nurbs());
    addWhole(arcs, *QuarterArc({0, 0}, 1.0, kPi / 2.0).nurbs());
    const GeoRectangle before = arcs.extents();
    GeoAffine shift(1.0, 0.0, 0.0, 1.0, 10.0, -5.0);

    GeoCurve* rawCopy = nullptr;
    ASSERT_EQ(arcs.transformCopy(shift, rawCopy), GeoStatus::Success);
    std::unique_ptr<GeoCurve> copy(rawCopy);
    ASSERT_EQ(copy->type(), GeoCurve::eComposite);
    GeoPoint2D moved;
    ASSERT_EQ(copy->evaluate(1.5, moved), GeoStatus::Success);
    expectPointNear(moved, pointAt(arcs, 1.5) + GeoPoint2D(10.0, -5.0), 1e-13);

    ASSERT_EQ(arcs.transform(shift), GeoStatus::Success);
    const GeoRectangle after = arcs.extents();
    EXPECT_NEAR(after.left(), before.left() + 10.0, 1e-12);
    EXPECT_NEAR(after.bottom(), before.bottom() - 5.0, 1e-12);
    expectPointNear(pointAt(arcs, 1.0), GeoPoint2D(10.0, -4.0), 1e-13);

    // Segments move through the curve interface too.
    GeoCompositeCurve mixed;
    addWhole(mixed, *QuarterArc({0, 0}, 1.0, 0.0).nurbs());
    addWhole(mixed, GeoSegment2D({0, 1}, {0, 0}));
    ASSERT_EQ(mixed.transformCopy(shift, rawCopy), GeoStatus::Success);
    std::unique_ptr<GeoCurve> mixedCopy(rawCopy);
    for (double u : {0.5, 1.5}) {
        GeoPoint2D p;
        ASSERT_EQ(mixedCopy->evaluate(u, p), GeoStatus::Success);
        expectPointNear(p, pointAt(mixed, u) + GeoPoint2D(10.0, -5.0), 1e-13);
    }

    // A piece that cannot take the transform (an offset curve) leaves the whole chain put.
    const GeoSegment2D base({0, 1}, {0, 0});
    const GeoOffsetCurve offset(&base, 0.5, nullptr);
    GeoCompositeCurve stuck;
    addWhole(stuck, *QuarterArc({0, 0}, 1.0, 0.0).nurbs());
    addWhole(stuck, offset);
    const GeoCompositeCurve unmoved(stuck);
    EXPECT_NE(stuck.transform(shift), GeoStatus::Success);
    rawCopy = &stuck; // must be cleared
    EXPECT_NE(stuck.transformCopy(shift, rawCopy), GeoStatus::Success);
    EXPECT_EQ(rawCopy, nullptr);
    for (double u : {0.0, 0.5, 1.0, 1.5})
        expectPointNear(pointAt(stuck, u), pointAt(unmoved, u), 0.0);
}

TEST(CompositeCurveTest, CopiesOwnTheirPieces)
{
    GeoCompositeCurve c = quarterDisc();
    c.setID(42);
    c.setClosed(true);
    std::unique_ptr<GeoCurve> clone(c.clone());
    GeoCompositeCurve assigned;
    addWhole(assigned, GeoSegment2D({7, 7}, {8, 8}));
    assigned = c;
    addWhole(c, GeoSegment2D(kCentre, {0, 0}));
    for (const GeoCurve* copy : {static_cast<const GeoCurve*>(clone.get()), static_cast<const GeoCurve*>(&assigned)}) {
        EXPECT_EQ(copy->id(), 42u);
        EXPECT_TRUE(copy->closed());
        EXPECT_EQ(copy->end(), 3.0);
        GeoPoint2D p;
        ASSERT_EQ(copy->evaluate(1.5, p), GeoStatus::Success);
        EXPECT_NEAR(p.distance(kCentre), kRadius, 1e-13);
    }
}

TEST(CompositeCurveTest, PullBackReportsCompositeParameters)
{
    // A NURBS piece over [0.2, 0.8]: domain [0, 0.6], and u = 0.1 is the arc at 0.3.
    const QuarterArc arc({0, 0}, 1.0, 0.0);
    GeoCompositeCurve trimmed;
    ASSERT_EQ(trimmed.add(arc.nurbs().get(), 0.2, 0.8), GeoStatus::Success);
    EXPECT_NEAR(trimmed.end(), 0.6, 1e-15);
    expectPointNear(pointAt(trimmed, 0.1), arc.at(0.3), 1e-14);
    GeoPoint2D foot;
    double u = 0.0, distance = 0.0;
    ASSERT_EQ(trimmed.pullBack(arc.at(0.3), foot, u, distance, 1e-9, kGeoInfinity), GeoStatus::Success);
    EXPECT_NEAR(u, 0.1, 1e-7);

    // (0, 0) → (1, 0), then the arc to (0, 1); brute force over a dense sampling.
    GeoCompositeCurve c;
    addWhole(c, GeoSegment2D({0, 0}, {1, 0}));
    addWhole(c, *arc.nurbs());
    const GeoPoint2D probes[] = {{0.3, 0.2}, {0.9, 0.6}, {0.5, 0.4}, {0.2, 1.1}};
    constexpr int kSamples = 20000;
    for (const GeoPoint2D& q : probes) {
        SCOPED_TRACE(testing::Message() << "(" << q.x() << ", " << q.y() << ")");
        double best = kGeoInfinity, bestU = 0.0;
        for (int i = 0; i <= kSamples; ++i) {
            const double s = c.end() * i / kSamples;
            const double d = pointAt(c, s).distance(q);
            if (d < best) {
                best = d;
                bestU = s;
            }
        }
        ASSERT_EQ(c.pullBack(q, foot, u, distance, 1e-9, kGeoInfinity), GeoStatus::Success);
        // Sampling can only overshoot the true distance, by about (speed·step)² / (2·distance):
        // (1.6 · 1e-4)² / 0.16 ≈ 1.6e-7 at worst here.
        EXPECT_LE(distance, best + 1e-12);
        EXPECT_NEAR(distance, best, 1e-6);
        EXPECT_NEAR(u, bestU, 1e-4);
        expectPointNear(foot, pointAt(c, u), 1e-12);
        // From a start parameter near the answer, the squared distance.
        ASSERT_EQ(c.pullBack(q, bestU, foot, u, distance), GeoStatus::Success);
        EXPECT_NEAR(distance, best * best, 1e-6);
        EXPECT_NEAR(u, bestU, 1e-4);
    }

    // The excluded parameter is on the composite: (0.9, 0.2) is 0.1 from u = 1.2 on the
    // second piece (its t = 0.2) and 0.2 from u = 0.9 on the first.
    GeoCompositeCurve corner;
    addWhole(corner, GeoSegment2D({0, 0}, {1, 0}));
    addWhole(corner, GeoSegment2D({1, 0}, {1, 1}));
    ASSERT_EQ(corner.pullBack({0.9, 0.2}, foot, u, distance, 1e-9, kGeoInfinity), GeoStatus::Success);
    EXPECT_DOUBLE_EQ(u, 1.2);
    ASSERT_EQ(corner.pullBack({0.9, 0.2}, foot, u, distance, 1e-9, 1.2), GeoStatus::Success);
    EXPECT_DOUBLE_EQ(u, 0.9);
    EXPECT_NEAR(distance, 0.2, 1e-15);

    EXPECT_EQ(GeoCompositeCurve().pullBack({0, 0}, foot, u, distance, 1e-9, kGeoInfinity),
              GeoStatus::NoFurtherResult);
    EXPECT_EQ(distance, kGeoInfinity);
    EXPECT_EQ(GeoCompositeCurve().pullBack({0, 0}, 0.0, foot, u, distance), GeoStatus::NoFurtherResult);
}

TEST(CompositeCurveTest, HitTestAsksEveryPiece)
{
    GeoCompositeCurve c = quarterDisc();
    const double tolerance = 0.01;
    struct Case {
        GeoPoint2D point;
        bool hit;
    };
    // Around the arc: the radius ± a bit at 30°.
    const double cos30 = std::sqrt(3.0) / 2.0;
    const Case cases[] = {
        {{4.0, -1.005}, true},
        {{4.0, -1.02}, false},
        {{3.0 + 1.995 * cos30, -1.0 + 1.995 * 0.5}, true},
        {{3.0 + 2.02 * cos30, -1.0 + 2.02 * 0.5}, false},
        {{2.992, 0.0}, true},
        {{4.0, 0.0}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "(" << k.point.x() << ", " << k.point.y() << ")");
        EXPECT_EQ(c.hitTest(k.point, tolerance), k.hit);
    }
    EXPECT_FALSE(GeoCompositeCurve().hitTest(GeoPoint2D(0, 0), 1.0));
}

TEST(CompositeCurveTest, SelfIntersectReportsCrossingsButNotJoints)
{
    struct Case {
        const char* name;
        std::vector<GeoPoint2D> chain; // segments between consecutive points
        std::vector<double> expected;  // composite parameters; empty means status −1
    };
    const Case cases[] = {
        // (0,0)→(2,2) and (2,0)→(0,2) cross at (1, 1), halfway along pieces 1 and 3.
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, {0.5, 2.5}},
        {"two joined segments", {{0, 0}, {1, 0}, {1, 1}}, {}},
        {"closed square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, {}},
        // The last piece, (4,2)→(2,−1), crosses y = 0 at x = 8/3 two thirds along, which is
        // also two thirds along the first piece (0,0)→(4,0).
        {"loop", {{0, 0}, {4, 0}, {4, 2}, {2, -1}}, {2.0 / 3.0, 2.0 + 2.0 / 3.0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GeoCompositeCurve c;
        for (std::size_t i = 0; i + 1 < k.chain.size(); ++i)
            addWhole(c, GeoSegment2D(k.chain[i], k.chain[i + 1]));
        GeoRealArray out;
        out.add(99.0); // emptied first
        const long status = c.selfIntersect(out, 1e-6);
        if (k.expected.empty()) {
            EXPECT_EQ(status, GeoStatus::NotProvided);
            EXPECT_EQ(out.size(), 0);
            continue;
        }
        ASSERT_EQ(status, GeoStatus::Success);
        ASSERT_EQ(out.size(), static_cast<int>(k.expected.size()));
        for (int i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], k.expected[i], 1e-12);
    }
}

TEST(CompositeCurveTest, BuiltFromARunOfAPathWithItsTrims)
{
    // Arc, segment, arc; the path starts at 0.2 on its first arc and ends at 0.5 on its last.
    const QuarterArc first({0, 0}, 1.0, 0.0);
    const QuarterArc last({0, 3}, 1.0, kPi);
    GeoPath path;
    ASSERT_EQ(path.add(first.nurbs().release(), true), GeoStatus::Success);
    ASSERT_EQ(path.add(new GeoSegment2D(first.p2, last.p0), true), GeoStatus::Success);
    ASSERT_EQ(path.add(last.nurbs().release(), true), GeoStatus::Success);
    path.setStartTrim(0.2);
    path.setEndTrim(0.5);

    struct Case {
        int first, last;
        long status;
        double end;
        GeoPoint2D startPoint, endPoint;
    };
    const Case cases[] = {
        {0, 2, GeoStatus::Success, 0.8 + 1.0 + 0.5, first.at(0.2), last.at(0.5)},
        {1, 1, GeoStatus::Success, 1.0, first.p2, last.p0},
        {1, 2, GeoStatus::Success, 1.5, first.p2, last.at(0.5)},
        {2, 1, GeoStatus::Success, 0.0, {}, {}},
        {0, 3, GeoStatus::InvalidArgument, 0.0, {}, {}},
        {-1, 0, GeoStatus::InvalidArgument, 0.0, {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.first << ".." << k.last);
        long status = -7;
        const GeoCompositeCurve c(&path, k.first, k.last, status);
        EXPECT_EQ(status, k.status);
        EXPECT_NEAR(c.end(), k.end, 1e-15);
        if (c.end() == 0.0)
            continue;
        expectPointNear(pointAt(c, 0.0), k.startPoint, 1e-14);
        expectPointNear(pointAt(c, c.end()), k.endPoint, 1e-14);
    }
    long status = 0;
    EXPECT_EQ(GeoCompositeCurve(nullptr, 0, 0, status).numOfSegments(), 0);
    EXPECT_EQ(status, GeoStatus::InvalidArgument);
    // The path's curves are copied, not taken.
    EXPECT_EQ(path.size(), 3);
}
