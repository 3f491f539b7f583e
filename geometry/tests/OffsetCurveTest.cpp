// Tests of the offset curve: parallel segments and concentric arcs computed by hand,
// derivatives and curvature against difference quotients of the offset points, the
// domain edits, copies, and the refusals (no base curve, stationary base, base failures).
#include "geometry/OffsetCurve.h"

#include "geometry/Array.h"
#include "geometry/ControlPoints.h"
#include "geometry/GeoStatus.h"
#include "geometry/Knots.h"
#include "geometry/Nurbs.h"
#include "geometry/Segment2D.h"

#include "support/NurbsBuilders.h"
#include "support/TestCurves.h"
#include "support/PointChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace VynSystem;
using TestSupport::expectPointNear;
using TestSupport::build;
using TestSupport::ClosedFormCurve;
using TestSupport::quarterCircle;

namespace {
constexpr double kPi = 3.141592653589793;

// The polynomial a0 + a1·t + a2·t² on [-1, 1]; outside it every evaluation answers
// kOutsideStatus, so that a base failure can be told from the offset's own statuses.
class PolynomialCurve : public ClosedFormCurve {
public:
    static constexpr long kOutsideStatus = GeoStatus::Degenerate;

    PolynomialCurve(GeoPoint2D a0, GeoPoint2D a1, GeoPoint2D a2)
        : ClosedFormCurve(-1.0, 1.0, 0.0), m_a0(a0), m_a1(a1), m_a2(a2)
    {
    }

    GeoCurve* clone() const override { return new PolynomialCurve(*this); }
    long refusal(double t, int) const override
    {
        return t < start() || t > end() ? kOutsideStatus : GeoStatus::Success;
    }
    GeoPoint2D derivative(double t, int order) const override
    {
        switch (order) {
        case 0: return m_a0 + t * m_a1 + (t * t) * m_a2;
        case 1: return m_a1 + (2.0 * t) * m_a2;
        case 2: return 2.0 * m_a2;
        default: return GeoPoint2D(0.0, 0.0);
        }
    }

private:
    GeoPoint2D m_a0, m_a1, m_a2;
};

// The counter-clockwise circle r·(cos t, sin t), periodic over [0, 2π].
class CircleCurve : public ClosedFormCurve {
public:
    explicit CircleCurve(double radius) : ClosedFormCurve(0.0, 2.0 * kPi, 2.0 * kPi), m_radius(radius) {}

    double length() const override { return 2.0 * kPi * m_radius; }
    GeoCurve* clone() const override { return new CircleCurve(*this); }
    GeoPoint2D derivative(double t, int order) const override
    {
        // Each derivative turns the radius vector a quarter turn forward.
        const double c = m_radius * std::cos(t);
        const double s = m_radius * std::sin(t);
        switch (order % 4) {
        case 0: return GeoPoint2D(c, s);
        case 1: return GeoPoint2D(-s, c);
        case 2: return GeoPoint2D(-c, -s);
        default: return GeoPoint2D(s, -c);
        }
    }

private:
    double m_radius;
};

struct Frame {
    GeoPoint2D point;
    GeoPoint2D tangent;
    double curvature = 0.0;
    double speed = -1.0;
};

Frame frameAt(const GeoCurve& curve, double t)
{
    Frame f;
    EXPECT_EQ(curve.evaluate(t, f.point, f.tangent, f.curvature, &f.speed, nullptr), GeoStatus::Success);
    return f;
}
} // namespace

TEST(OffsetCurve, OffsetOfSegmentIsParallelSegment)
{
    const GeoSegment2D base(GeoPoint2D(0, 0), GeoPoint2D(10, 0));
    for (double d : {1.0, -1.0, 2.5}) {
        const GeoOffsetCurve offset(&base, d, nullptr);
        for (double t : {0.0, 0.25, 0.5, 1.0}) {
            SCOPED_TRACE("offset " + std::to_string(d) + " at t " + std::to_string(t));
            // The left normal of a segment along +x is +y: the offset is the line y = d.
            const GeoPoint2D expected(10.0 * t, d);
            GeoPoint2D point, derivative;
            ASSERT_EQ(offset.evaluate(t, point), GeoStatus::Success);
            expectPointNear(point, expected, 1e-12);
            ASSERT_EQ(offset.evaluate(t, point, derivative), GeoStatus::Success);
            expectPointNear(point, expected, 1e-12);
            expectPointNear(derivative, GeoPoint2D(10, 0), 1e-12);
            const Frame f = frameAt(offset, t);
            expectPointNear(f.point, expected, 1e-12);
            expectPointNear(f.tangent, GeoPoint2D(1, 0), 1e-12);
            EXPECT_NEAR(f.curvature, 0.0, 1e-12);
            EXPECT_NEAR(f.speed, 10.0, 1e-12);
        }
    }
}

TEST(OffsetCurve, OffsetOfCircleIsConcentricCircle)
{
    // The left normal of a counter-clockwise circle points to its centre, so the offset d
    // is the circle of signed radius 1 - d: curvature 1/(1 - d), speed |1 - d|, and the
    // tangent reversed once d passes the centre.
    const CircleCurve circle(1.0);
    for (double d : {-1.0, 0.5, 2.0}) {
        const GeoOffsetCurve offset(&circle, d, nullptr);
        const double radius = 1.0 - d;
        const double travel = radius > 0 ? 1.0 : -1.0;
        for (double t : {0.0, 0.8, 2.0, 4.5}) {
            SCOPED_TRACE("offset " + std::to_string(d) + " at t " + std::to_string(t));
            const GeoPoint2D radial(std::cos(t), std::sin(t));
            const GeoPoint2D along(-std::sin(t), std::cos(t));
            GeoPoint2D point, derivative;
            ASSERT_EQ(offset.evaluate(t, point), GeoStatus::Success);
            expectPointNear(point, radius * radial, 1e-12);
            ASSERT_EQ(offset.evaluate(t, point, derivative), GeoStatus::Success);
            expectPointNear(point, radius * radial, 1e-12);
            expectPointNear(derivative, radius * along, 1e-12);
            const Frame f = frameAt(offset, t);
            expectPointNear(f.point, radius * radial, 1e-12);
            expectPointNear(f.tangent, travel * along, 1e-12);
            EXPECT_NEAR(f.curvature, 1.0 / radius, 1e-12);
            EXPECT_NEAR(f.speed, std::fabs(radius), 1e-12);
        }
    }
}

TEST(OffsetCurve, OffsetThroughCentreOfCurvatureIsACornerOfZeroSpeed)
{
    // At t = 0 the unit circle's curvature is exactly 1: the offset 1 lands on the centre,
    // where 1 - d·k is 0 and k·(1 - d·k) is not positive.
    const CircleCurve circle(1.0);
    const GeoOffsetCurve offset(&circle, 1.0, nullptr);
    const Frame f = frameAt(offset, 0.0);
    expectPointNear(f.point, GeoPoint2D(0, 0), 1e-15);
    EXPECT_EQ(f.curvature, -kGeoInfinity);
    EXPECT_EQ(f.speed, 0.0);
}

TEST(OffsetCurve, OffsetOfRationalQuarterCircleIsConcentricArc)
{
    const double r = 2.0;
    const std::unique_ptr<GeoNurbs> base = build(quarterCircle(r));
    const double baseLength = base->length();
    for (double d : {-1.0, 0.5, 1.5, 3.0}) {
        SCOPED_TRACE("offset " + std::to_string(d));
        const GeoOffsetCurve offset(base.get(), d, nullptr);
        const double radius = r - d;
        const double travel = radius > 0 ? 1.0 : -1.0;
        for (double t : {0.0, 0.3, 0.5, 0.85, 1.0}) {
            SCOPED_TRACE("t " + std::to_string(t));
            GeoPoint2D basePoint, baseDerivative;
            ASSERT_EQ(base->evaluate(t, basePoint, baseDerivative), GeoStatus::Success);
            // The offset point lies on the same ray from the centre, at signed radius r - d.
            const GeoPoint2D radial = basePoint / r;
            const GeoPoint2D along(-radial.y(), radial.x());
            GeoPoint2D point, derivative;
            ASSERT_EQ(offset.evaluate(t, point), GeoStatus::Success);
            expectPointNear(point, radius * radial, 1e-12);
            ASSERT_EQ(offset.evaluate(t, point, derivative), GeoStatus::Success);
            expectPointNear(point, radius * radial, 1e-12);
            // Concentric circles: the velocity scales with the radius.
            expectPointNear(derivative, (radius / r) * baseDerivative, 1e-12);
            const Frame f = frameAt(offset, t);
            expectPointNear(f.point, radius * radial, 1e-12);
            expectPointNear(f.tangent, travel * along, 1e-12);
            EXPECT_NEAR(f.curvature, 1.0 / radius, 1e-9);
            EXPECT_NEAR(f.speed, derivative.module(), 1e-12);
        }

        // Arc length by Simpson's rule on |P'|: a quarter of the circle of radius |r - d|.
        const int intervals = 200;
        double sum = 0.0;
        for (int i = 0; i <= intervals; ++i) {
            GeoPoint2D point, derivative;
            ASSERT_EQ(offset.evaluate(double(i) / intervals, point, derivative), GeoStatus::Success);
            const double weight = (i == 0 || i == intervals) ? 1.0 : (i % 2 ? 4.0 : 2.0);
            sum += weight * derivative.module();
        }
        EXPECT_NEAR(sum / (3.0 * intervals), std::fabs(radius) * kPi / 2.0, 1e-8);
        // The reported length stays the base curve's.
        EXPECT_EQ(offset.length(), baseLength);
    }
}

TEST(OffsetCurve, DerivativeMatchesDifferenceQuotientOfPoints)
{
    const PolynomialCurve parabola(GeoPoint2D(0, 0), GeoPoint2D(1, 0), GeoPoint2D(0, 1));
    const PolynomialCurve skewed(GeoPoint2D(1, 2), GeoPoint2D(3, -1), GeoPoint2D(-2, 0.5));
    const std::unique_ptr<GeoNurbs> arc = build(quarterCircle(3.0));
    struct Case {
        const char* name;
        const GeoCurve* base;
        double offset;
    };
    const Case cases[] = {
        {"parabola inside", &parabola, 0.3},  {"parabola outside", &parabola, -0.8},
        {"skewed quadratic", &skewed, 0.7},   {"rational arc inside", arc.get(), 1.2},
        {"rational arc outside", arc.get(), -2.0},
    };
    const double h = 1e-5;
    for (const Case& c : cases) {
        const GeoOffsetCurve offset(c.base, c.offset, nullptr);
        for (double t : {-0.6, 0.1, 0.5, 0.9}) {
            if (t - h < c.base->start())
                continue;
            SCOPED_TRACE(std::string(c.name) + " at t " + std::to_string(t));
            GeoPoint2D point, derivative, before, after, alone;
            ASSERT_EQ(offset.evaluate(t, point, derivative), GeoStatus::Success);
            ASSERT_EQ(offset.evaluate(t, alone), GeoStatus::Success);
            ASSERT_EQ(offset.evaluate(t - h, before), GeoStatus::Success);
            ASSERT_EQ(offset.evaluate(t + h, after), GeoStatus::Success);
            expectPointNear(point, alone, 1e-12);
            expectPointNear(derivative, (after - before) / (2.0 * h), 1e-7);
        }
    }
}

TEST(OffsetCurve, CurvatureMatchesOffsetPointsOwnDerivatives)
{
    // k = (P' × P'') / |P'|³ on the offset itself, P'' from a difference of P'. The parabola's
    // smallest radius of curvature is 1/2 (at its vertex), so these offsets stay on one side.
    const PolynomialCurve parabola(GeoPoint2D(0, 0), GeoPoint2D(1, 0), GeoPoint2D(0, 1));
    const double h = 1e-5;
    for (double d : {0.3, -0.4}) {
        const GeoOffsetCurve offset(&parabola, d, nullptr);
        for (double t : {-0.7, 0.0, 0.4}) {
            SCOPED_TRACE("offset " + std::to_string(d) + " at t " + std::to_string(t));
            GeoPoint2D point, first, before, after;
            ASSERT_EQ(offset.evaluate(t, point, first), GeoStatus::Success);
            ASSERT_EQ(offset.evaluate(t - h, point, before), GeoStatus::Success);
            ASSERT_EQ(offset.evaluate(t + h, point, after), GeoStatus::Success);
            const GeoPoint2D second = (after - before) / (2.0 * h);
            const double speed = first.module();
            const Frame f = frameAt(offset, t);
            EXPECT_NEAR(f.curvature, first.crossProduct(second) / (speed * speed * speed), 1e-6);
            EXPECT_NEAR(f.speed, speed, 1e-12);
            expectPointNear(f.tangent, first / speed, 1e-12);
        }
    }
}

TEST(OffsetCurve, StationaryBaseGivesNoDirectionButAFiniteFrame)
{
    // (t², 0) stops at t = 0: its first derivative gives no normal, its second (2, 0) still
    // gives the direction +x, so the six-argument evaluation places the point at (0, d).
    const PolynomialCurve stopping(GeoPoint2D(0, 0), GeoPoint2D(0, 0), GeoPoint2D(1, 0));
    for (double d : {0.5, 2.0, -3.0}) {
        SCOPED_TRACE("offset " + std::to_string(d));
        const GeoOffsetCurve offset(&stopping, d, nullptr);
        const GeoPoint2D untouched(7, 7);
        GeoPoint2D point = untouched;
        GeoPoint2D derivative = untouched;
        EXPECT_EQ(offset.evaluate(0.0, point), GeoStatus::NoTangent);
        EXPECT_EQ(point, untouched);
        EXPECT_EQ(offset.evaluate(0.0, point, derivative), GeoStatus::NoTangent);
        EXPECT_EQ(point, untouched);
        expectPointNear(derivative, GeoPoint2D(0, 0), 0.0);

        // The base reports an infinite curvature and speed 0; a distance above 1 used to
        // overflow the factor 1 - d·k and make the speed 0·∞.
        const Frame f = frameAt(offset, 0.0);
        expectPointNear(f.point, GeoPoint2D(0, d), 1e-15);
        expectPointNear(f.tangent, GeoPoint2D(1, 0), 0.0);
        EXPECT_TRUE(std::isfinite(f.curvature)) << f.curvature;
        EXPECT_EQ(f.speed, 0.0);
    }
}

TEST(OffsetCurve, BaseFailuresAreReturnedUnchanged)
{
    const PolynomialCurve parabola(GeoPoint2D(0, 0), GeoPoint2D(1, 0), GeoPoint2D(0, 1));
    const GeoOffsetCurve offset(&parabola, 0.2, nullptr);
    GeoPoint2D point, derivative, tangent;
    double curvature = 0.0;
    EXPECT_EQ(offset.evaluate(3.0, point), PolynomialCurve::kOutsideStatus);
    EXPECT_EQ(offset.evaluate(3.0, point, derivative), PolynomialCurve::kOutsideStatus);
    EXPECT_EQ(offset.evaluate(3.0, point, tangent, curvature, nullptr, nullptr), PolynomialCurve::kOutsideStatus);
}

TEST(OffsetCurve, CurveWithoutBaseRefusesEveryEvaluation)
{
    const GeoOffsetCurve empty;
    const GeoOffsetCurve nullBase(nullptr, 1.0, nullptr);
    for (const GeoOffsetCurve* curve : {&empty, &nullBase}) {
        EXPECT_EQ(curve->start(), 0.0);
        EXPECT_EQ(curve->end(), 0.0);
        EXPECT_EQ(curve->length(), 0.0);
        EXPECT_EQ(curve->period(), 0.0);
        GeoPoint2D point, derivative, tangent;
        double curvature = 0.0;
        EXPECT_EQ(curve->evaluate(0.0, point), GeoStatus::InvalidArgument);
        EXPECT_EQ(curve->evaluate(0.0, point, derivative), GeoStatus::InvalidArgument);
        EXPECT_EQ(curve->evaluate(0.0, point, tangent, curvature, nullptr, nullptr), GeoStatus::InvalidArgument);
        GeoRealArray seeds;
        EXPECT_EQ(curve->seeds(seeds, nullptr, nullptr), GeoStatus::InvalidArgument);
        EXPECT_EQ(seeds.size(), 0);
    }
}

TEST(OffsetCurve, DomainEditsRefuseInvertedRangesAndLeaveTheDomain)
{
    const GeoSegment2D base(GeoPoint2D(0, 0), GeoPoint2D(10, 0));
    struct Case {
        const char* name;
        long (*edit)(GeoOffsetCurve&);
        long status;
        double start, end; // the domain afterwards, from [0, 1]
    };
    const Case cases[] = {
        {"inverted domain", [](GeoOffsetCurve& c) { return c.setDomain(0.7, 0.3); }, GeoStatus::InvalidArgument, 0, 1},
        {"empty domain", [](GeoOffsetCurve& c) { return c.setDomain(0.3, 0.3); }, GeoStatus::Success, 0.3, 0.3},
        {"NaN bound", [](GeoOffsetCurve& c) { return c.setDomain(NAN, 0.3); }, GeoStatus::InvalidArgument, 0, 1},
        {"narrowed", [](GeoOffsetCurve& c) { return c.setDomain(0.2, 0.6); }, GeoStatus::Success, 0.2, 0.6},
        {"start at end", [](GeoOffsetCurve& c) { return c.resetStart(c.end()); }, GeoStatus::InvalidArgument, 0, 1},
        {"start inside", [](GeoOffsetCurve& c) { return c.resetStart(0.4); }, GeoStatus::Success, 0.4, 1},
        {"end at start", [](GeoOffsetCurve& c) { return c.resetEnd(c.start()); }, GeoStatus::InvalidArgument, 0, 1},
        {"end inside", [](GeoOffsetCurve& c) { return c.resetEnd(0.4); }, GeoStatus::Success, 0, 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoOffsetCurve offset(&base, 1.0, nullptr);
        EXPECT_EQ(c.edit(offset), c.status);
        EXPECT_EQ(offset.start(), c.start);
        EXPECT_EQ(offset.end(), c.end);
    }
}

TEST(OffsetCurve, SeedsAreTheBaseCurvesOverTheOffsetDomain)
{
    // The segment keeps the five equally spaced seeds of any curve: over [0.2, 0.6] they are
    // 0.2, 0.3, 0.4, 0.5, 0.6.
    const GeoSegment2D segment(GeoPoint2D(0, 0), GeoPoint2D(10, 0));
    GeoOffsetCurve offset(&segment, 1.0, nullptr);
    ASSERT_EQ(offset.setDomain(0.2, 0.6), GeoStatus::Success);
    GeoRealArray seeds;
    ASSERT_EQ(offset.seeds(seeds, nullptr, nullptr), GeoStatus::Success);
    ASSERT_EQ(seeds.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(seeds[i], 0.2 + 0.1 * i, 1e-15);

    // A given bound wins over the domain; the NURBS seeds its own way, which is passed on.
    const std::unique_ptr<GeoNurbs> arc = build(quarterCircle(1.0));
    GeoOffsetCurve arcOffset(arc.get(), 0.5, nullptr);
    ASSERT_EQ(arcOffset.setDomain(0.25, 0.75), GeoStatus::Success);
    double from = 0.1;
    double to = 0.75;
    GeoRealArray expected, actual;
    ASSERT_EQ(arc->seeds(expected, &from, &to), GeoStatus::Success);
    ASSERT_EQ(arcOffset.seeds(actual, &from, nullptr), GeoStatus::Success);
    ASSERT_EQ(actual.size(), expected.size());
    ASSERT_GT(actual.size(), 0);
    for (int i = 0; i < actual.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]);
}

TEST(OffsetCurve, CopiesShareBaseOffsetAndDomain)
{
    const CircleCurve circle(2.0);
    GeoOffsetCurve original(&circle, 0.5, nullptr);
    original.setID(42);
    ASSERT_EQ(original.setDomain(1.0, 3.0), GeoStatus::Success);
    original.setOffset(-0.5); // radius 2.5 from here on

    const GeoOffsetCurve copy(original);
    const std::unique_ptr<GeoCurve> cloned(original.clone());
    GeoOffsetCurve assigned;
    assigned = original;

    EXPECT_EQ(copy.id(), kGeoUnsetId);
    EXPECT_EQ(cloned->id(), kGeoUnsetId);
    EXPECT_EQ(assigned.id(), 42u);
    const std::vector<const GeoCurve*> curves = {&original, &copy, cloned.get(), &assigned};
    for (const GeoCurve* curve : curves) {
        EXPECT_EQ(curve->type(), GeoCurve::eGeneric);
        EXPECT_EQ(curve->type(), 8);
        EXPECT_EQ(curve->start(), 1.0);
        EXPECT_EQ(curve->end(), 3.0);
        EXPECT_EQ(curve->period(), circle.period());
        EXPECT_EQ(curve->length(), circle.length());
        GeoPoint2D point;
        ASSERT_EQ(curve->evaluate(2.0, point), GeoStatus::Success);
        expectPointNear(point, GeoPoint2D(2.5 * std::cos(2.0), 2.5 * std::sin(2.0)), 1e-12);
    }
}

TEST(OffsetCurve, LengthAndPlanarityAreTheBaseCurves)
{
    const GeoSegment2D segment(GeoPoint2D(1, 1), GeoPoint2D(4, 5));
    const std::unique_ptr<GeoNurbs> arc = build(quarterCircle(1.0));
    for (double d : {0.0, 1.0, -3.0}) {
        SCOPED_TRACE("offset " + std::to_string(d));
        const GeoOffsetCurve segmentOffset(&segment, d, nullptr);
        EXPECT_EQ(segmentOffset.length(), 5.0); // the 3-4-5 triangle
        EXPECT_EQ(segmentOffset.isPlanar(), segment.isPlanar());
        const GeoOffsetCurve arcOffset(arc.get(), d, nullptr);
        EXPECT_EQ(arcOffset.length(), arc->length());
        EXPECT_EQ(arcOffset.isPlanar(), arc->isPlanar());
    }
}
