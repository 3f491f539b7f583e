// Tests of GeoPoint2D and GeoSize2D: the tolerance thresholds of their comparisons,
// arithmetic through the virtual moves, measures, projections, mirrors and formats.
#include "geometry/GeoNumeric.h"
#include "geometry/Point2D.h"
#include "geometry/Size2D.h"
#include "core/VynErrors.h"

#include "support/PointChecks.h"

#include <gtest/gtest.h>

#include <boost/numeric/conversion/converter_policies.hpp>

#include <cfloat>
#include <cmath>
#include <complex>
#include <cstdio>
#include <limits>
#include <memory>

using namespace VynSystem;
using TestSupport::expectPointNear;

namespace {
constexpr double kPi = 3.141592653589793;
constexpr long kUnsetIdAsSigned = -1;

GeoPoint2D pointWithId(double x, double y, unsigned long id)
{
    GeoPoint2D p(x, y);
    p.setID(id);
    return p;
}

// Counts the virtual calls that the shorter forms and the operators must reach.
class TracingPoint : public GeoPoint2D {
public:
    using GeoPoint2D::GeoPoint2D;
    using GeoPoint2D::rotate;
    using GeoPoint2D::translated;
    using GeoPoint2D::translate;

    void rotate(double sinA, double cosA, const GeoPoint2D& centre) override
    {
        ++rotations;
        GeoPoint2D::rotate(sinA, cosA, centre);
    }
    GeoPoint2D translated(const GeoPoint2D& v) const override
    {
        ++translations;
        return GeoPoint2D::translated(v);
    }
    void translate(const GeoSize2D& s) override
    {
        ++translations;
        GeoPoint2D::translate(s);
    }

    int rotations = 0;
    mutable int translations = 0;
};
} // namespace

TEST(PointCompareTest, EqualityAndInequalityThresholdsAreNotComplements)
{
    // Differences from (0, 0) are exact, so each row sits where its name says.
    struct Case {
        double dx;
        double dy;
        bool equal;
        bool unequal;
    };
    const Case cases[] = {
        {0.00005, 0, true, false},       {std::nextafter(6e-5, 0.0), 0, true, false},
        {6e-5, 0, false, false},         {0.00007, 0, false, false},
        {0, -0.00007, false, false},     {std::nextafter(1e-4, 0.0), 0, false, false},
        {1e-4, 0, false, true},          {0, 1e-4, false, true},
        {0.0001, 0.00002, false, true},  {-0.5, 0.5, false, true},
    };
    const GeoPoint2D origin(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        const GeoPoint2D p(c.dx, c.dy);
        EXPECT_EQ(origin == p, c.equal);
        EXPECT_EQ(origin != p, c.unequal);
    }
}

TEST(PointCompareTest, EqualsIsStrictAndSizeEqualsInclusive)
{
    EXPECT_FALSE(GeoPoint2D(0, 0).equals(0.5, 0, 0.5));
    EXPECT_TRUE(GeoPoint2D(0, 0).equals(0.25, -0.25, 0.5));
    EXPECT_TRUE(GeoSize2D(1, 1).equals(GeoSize2D(1.5, 1), 0.5));
    EXPECT_FALSE(GeoSize2D(1, 1).equals(GeoSize2D(1.5000001, 1), 0.5));

    struct Case {
        double dw;
        double dh;
        bool equal;
    };
    const Case sizes[] = {{1e-12, 0, true}, {0, -1e-12, true}, {1.1e-12, 0, false}, {0, 2e-12, false}};
    for (const Case& c : sizes) {
        SCOPED_TRACE(testing::Message() << c.dw << ", " << c.dh);
        EXPECT_EQ(GeoSize2D(0, 0) == GeoSize2D(c.dw, c.dh), c.equal);
        EXPECT_EQ(GeoSize2D(0, 0) != GeoSize2D(c.dw, c.dh), !c.equal);
        EXPECT_EQ(GeoSize2D(c.dw, c.dh).isNull(1e-12), c.equal);
    }
}

TEST(PointCompareTest, OrderIsExactAndLexicographic)
{
    struct Case {
        GeoPoint2D a;
        GeoPoint2D b;
        bool less;
    };
    const Case cases[] = {
        {{1, 2}, {1, 3}, true}, {{0, 9}, {1, 0}, true}, {{1, 2}, {1, 2}, false},
        {{1, 3}, {1, 2}, false}, {{1, 2}, {1, 2 + 1e-15}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.toString() + " < " + c.b.toString());
        EXPECT_EQ(c.a < c.b, c.less);
    }
    EXPECT_EQ(GeoSize2D(1, 2) < GeoSize2D(1, 3), true);
    EXPECT_EQ(GeoSize2D(0, 9) < GeoSize2D(1, 0), true);
    EXPECT_EQ(GeoSize2D(1, 2) < GeoSize2D(1, 2), false);
    EXPECT_TRUE(GeoPoint2D::smallestCoordAccordingX({0, 9}, {1, 0}));
    EXPECT_FALSE(GeoPoint2D::smallestCoordAccordingY({0, 9}, {1, 0}));
}

TEST(PointCompareTest, ValidityExcludesTheInfinityMarker)
{
    struct Case {
        double x;
        double y;
        bool valid;
    };
    const Case cases[] = {
        {1e300, 0, true},    {std::nextafter(DBL_MAX, 0.0), -1, true}, {DBL_MAX, 0, false}, {0, -DBL_MAX, false},
        {HUGE_VAL, 0, false}, {0, std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(GeoPoint2D(c.x, c.y).isValid(), c.valid);
    }
}

TEST(PointCompareTest, CollinearityAndSideThresholdsAreInclusive)
{
    // Cross products of (a - c) and (b - c) with c at the origin: 1 * k.
    struct Case {
        double k;
        bool collinear;
    };
    const Case cases[] = {{0, true}, {1e-5, true}, {-1e-5, true}, {1.1e-5, false}, {-2e-5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(GeoPoint2D::Collinear({1, 0}, {0, c.k}, {0, 0}), c.collinear);
        EXPECT_EQ(GeoPoint2D(5, 5).collinear({6, 5}, {5, 5 + c.k}, 1e-5), c.collinear);
    }

    struct Side {
        GeoPoint2D v;
        short side;
    };
    const Side sides[] = {
        {{0, 1}, 1}, {{0, -1}, -1}, {{1, 0.00005}, 0}, {{1, 6e-5}, 0}, {{1, 6.1e-5}, 1}, {{1, -6.1e-5}, -1},
    };
    for (const Side& s : sides) {
        SCOPED_TRACE(s.v.toString());
        EXPECT_EQ(GeoPoint2D(1, 0).vectorPositive(s.v), s.side);
    }
}

TEST(PointCompareTest, BetweenDeltaChecksBoxLineAndTolerance)
{
    const GeoPoint2D a(0, 0);
    const GeoPoint2D b(10, 0);
    struct Case {
        GeoPoint2D p;
        bool between;
    };
    const Case cases[] = {
        {{5, 0.05}, true},  {{5, 0.2}, false}, {{10.05, 0}, true}, {{10.2, 0}, false},
        {{0, 0}, true},     {{-0.1, 0}, true}, {{5, -0.1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p.toString());
        EXPECT_EQ(a.betweenDelta(&c.p, &b, 0.1), c.between);
    }

    // Oblique segment: the foot of (1, 2) on y = x is (1.5, 1.5), 0.5 away per coordinate.
    const GeoPoint2D far(4, 4);
    const GeoPoint2D near(1, 2);
    EXPECT_TRUE(a.betweenDelta(&near, &far, 0.51));
    EXPECT_FALSE(a.betweenDelta(&near, &far, 0.5));

    // A segment of no length: p must equal its end within delta.
    const GeoPoint2D close(0.05, 0.05);
    EXPECT_TRUE(a.betweenDelta(&close, &a, 0.1));
    EXPECT_FALSE(a.betweenDelta(&close, &a, 0.05));

    try {
        a.betweenDelta(nullptr, &b, 0.1);
        ADD_FAILURE() << "no error";
    } catch (const AssertionError& e) {
        EXPECT_STREQ(e.what(), "Invalid Operation");
    }
    EXPECT_THROW(a.betweenDelta(&b, nullptr, 0.1), AssertionError);
    EXPECT_THROW(equalVectorDelta(nullptr, &b, 0.1), AssertionError);
    EXPECT_TRUE(equalVectorDelta(&a, &close, 0.06));
    EXPECT_FALSE(equalVectorDelta(&a, &close, 0.05));
}

TEST(PointArithmeticTest, ResultsCarryTheIdTheirKindPromises)
{
    const GeoPoint2D p = pointWithId(3, 4, 5);
    struct Case {
        const char* operation;
        GeoPoint2D result;
        long id;
    };
    const Case cases[] = {
        {"rotated", p.rotated(30.0), 5},
        {"rotated about", p.rotated(0.5, std::sqrt(0.75), GeoPoint2D(1, 1)), 5},
        {"scaled", p.scaled(2, 3), 5},
        {"normalized", p.normalized(), 5},
        {"sum", p + p, kUnsetIdAsSigned},
        {"difference", p - GeoPoint2D(1, 1), kUnsetIdAsSigned},
        {"negation", -p, kUnsetIdAsSigned},
        {"quotient", p / 2, kUnsetIdAsSigned},
        {"translated", p.translated(1, 1), kUnsetIdAsSigned},
        {"midpoint", p.midpoint(GeoPoint2D()), kUnsetIdAsSigned},
        {"projected", p.projected({0, 0}, {1, 0}), kUnsetIdAsSigned},
        {"perpendicular", p.getPerpendicularVector(), kUnsetIdAsSigned},
        {"copy", GeoPoint2D(p), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(static_cast<long>(c.result.id()), c.id);
    }

    GeoPoint2D moved = p;
    moved.rotate(90.0);
    EXPECT_EQ(moved.id(), 5u);
    moved.project({0, 0}, {1, 0});
    EXPECT_EQ(static_cast<long>(moved.id()), kUnsetIdAsSigned);
    moved = p;
    moved.flip({0, 0}, {1, 0});
    EXPECT_EQ(static_cast<long>(moved.id()), kUnsetIdAsSigned);
}

TEST(PointArithmeticTest, OperatorsMatchComponentwiseArithmetic)
{
    const GeoPoint2D p(1.5, -2);
    const GeoSize2D s(0.25, 4);
    expectPointNear(p + GeoPoint2D(1, 1), 2.5, -1, 1e-12);
    expectPointNear(p - GeoPoint2D(1, 1), 0.5, -3, 1e-12);
    expectPointNear(p + s, 1.75, 2, 1e-12);
    expectPointNear(p - s, 1.25, -6, 1e-12);
    expectPointNear(2.0 * p, 3, -4, 1e-12);
    expectPointNear(p * -2.0, -3, 4, 1e-12);
    expectPointNear(p.midpoint({2.5, 0}), 2, -1, 1e-12);

    GeoPoint2D q = p;
    q += GeoPoint2D(1, 2);
    q -= s;
    q *= 2;
    expectPointNear(q, 4.5, -8, 1e-12);

    const GeoPoint2D negated = -GeoPoint2D(0, 3);
    EXPECT_TRUE(std::signbit(negated.x()));

    GeoSize2D t(4, 2);
    EXPECT_TRUE((t + s).equals({4.25, 6}, 0));
    EXPECT_TRUE((t - s).equals({3.75, -2}, 0));
    EXPECT_TRUE((-t).equals({-4, -2}, 0));
    t += s;
    t -= GeoSize2D(0.25, 0);
    t *= 0.5;
    EXPECT_TRUE(t.equals({2, 3}, 0));
    EXPECT_TRUE(GeoSize2D::null().equals({0, 0}, 0));
}

TEST(PointArithmeticTest, DivisionRefusesNearZeroDivisorsAndKeepsTheOperand)
{
    struct Case {
        double k;
        bool refused;
    };
    const Case cases[] = {{1e-13, true}, {1e-12, true}, {-1e-12, true}, {0, true}, {1.1e-12, false}, {-2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        GeoPoint2D p(1, 1);
        GeoSize2D s(4, 2);
        if (!c.refused) {
            expectPointNear(p / c.k, 1 / c.k, 1 / c.k, 1e-12);
            EXPECT_TRUE((s / c.k).equals({4 / c.k, 2 / c.k}, 0));
            continue;
        }
        try {
            p /= c.k;
            ADD_FAILURE() << "no error";
        } catch (const ZeroDivisionError& e) {
            EXPECT_STREQ(e.what(), "Divide by zero");
        }
        EXPECT_THROW(p / c.k, ZeroDivisionError);
        expectPointNear(p, 1, 1, 0);
        try {
            s /= c.k;
            ADD_FAILURE() << "no error";
        } catch (const ZeroDivisionError& e) {
            EXPECT_STREQ(e.what(), "Divide by zero");
        }
        EXPECT_TRUE(s.equals({4, 2}, 0));
    }
    EXPECT_TRUE((GeoSize2D(4, 2) / 2).equals({2, 1}, 0));
}

TEST(PointArithmeticTest, ShortFormsAndOperatorsReachTheVirtualOperations)
{
    TracingPoint p(1, 0);
    p.rotate(90.0);
    p.rotate(0.0, 1.0);
    EXPECT_EQ(p.rotations, 2);
    expectPointNear(p, 0, 1, 0);

    const GeoPoint2D sum = p + GeoPoint2D(1, 1);
    const GeoPoint2D difference = p - GeoPoint2D(1, 1);
    p += GeoSize2D(1, 1);
    EXPECT_EQ(p.translations, 3);
    expectPointNear(sum, 1, 2, 1e-12);
    expectPointNear(difference, -1, 0, 1e-12);
}

TEST(PointMeasureTest, RotationMatchesComplexMultiplication)
{
    // Quarter turns are exact.
    EXPECT_EQ(GeoPoint2D(1, 0).rotated(90.0).x(), 0.0);
    EXPECT_EQ(GeoPoint2D(1, 0).rotated(90.0).y(), 1.0);
    expectPointNear(GeoPoint2D(2, 1).rotated(180.0, GeoPoint2D(1, 1)), 0, 1, 1e-12);

    struct Case {
        GeoPoint2D p;
        GeoPoint2D centre;
        double degrees;
    };
    const Case cases[] = {
        {{2, 1}, {1, 1}, 30}, {{-3, 4}, {0, 0}, -75}, {{5, 5}, {2, -1}, 210}, {{0.5, 0}, {0.5, 0}, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const std::complex<double> turn = std::polar(1.0, c.degrees * kPi / 180);
        const std::complex<double> centre(c.centre.x(), c.centre.y());
        const std::complex<double> expected = (std::complex<double>(c.p.x(), c.p.y()) - centre) * turn + centre;
        expectPointNear(c.p.rotated(c.degrees, c.centre), expected.real(), expected.imag(), 1e-12);
        GeoPoint2D moved = c.p;
        moved.rotate(c.degrees, c.centre);
        expectPointNear(moved, expected.real(), expected.imag(), 1e-12);
    }

    GeoPoint2D scaledPoint(3, 4);
    scaledPoint.scale(2, -1, GeoPoint2D(1, 1));
    expectPointNear(scaledPoint, 5, -2, 1e-12);
    expectPointNear(GeoPoint2D(3, 4).scaled(2, 0.5), 6, 2, 1e-12);
}

TEST(PointMeasureTest, AnglesInDegreesAndRadians)
{
    struct Case {
        GeoPoint2D p;
        double degrees;
    };
    const Case directions[] = {
        {{1, 0}, 0}, {{-1, 0}, 180}, {{0, -1}, -90}, {{1, 1}, 45},
        // A negated (-1, 0) carries y = -0 and still points at +180.
        {-GeoPoint2D(1, 0), 180},
    };
    for (const Case& c : directions) {
        SCOPED_TRACE(c.p.toString());
        EXPECT_NEAR(c.p.angle(), c.degrees, 1e-12);
        EXPECT_NEAR(c.p.angleRad(), c.degrees * kPi / 180, 1e-15);
    }

    struct Between {
        GeoPoint2D from;
        GeoPoint2D to;
        double degrees;
    };
    const Between between[] = {
        {{0, 0}, {1, 1}, 0}, {{0, 0}, {-1, -1}, 0}, {{1, 0}, {0, 1}, 90}, {{1, 0}, {0, -1}, -90},
        {{1, 1}, {-1, 1}, 90}, {{2, 0}, {-3, 0}, 180},
    };
    for (const Between& c : between) {
        SCOPED_TRACE(c.from.toString() + " to " + c.to.toString());
        EXPECT_NEAR(c.from.angle(c.to), c.degrees, 1e-12);
        EXPECT_NEAR(c.from.angleRad(c.to), c.degrees * kPi / 180, 1e-15);
    }
}

TEST(PointMeasureTest, SegAngleIsSignedAndZeroForADegenerateArm)
{
    struct Case {
        GeoPoint2D p0;
        GeoPoint2D p1;
        GeoPoint2D p2;
        double radians;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, {0, 1}, kPi / 2},
        {{0, 0}, {0, 1}, {1, 0}, -kPi / 2},
        {{0, 0}, {1, 0}, {-1, 0}, -3.1415926},
        {{1, 1}, {2, 1}, {2, 2}, kPi / 4},
        {{0, 0}, {1, 0}, {2, 0}, 0},
        // An arm of zero length has no direction.
        {{1, 1}, {1, 1}, {0, 1}, 0},
        {{1, 1}, {2, 1}, {1, 1}, 0},
        {{1, 1}, {1, 1}, {1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p0.toString() + c.p1.toString() + c.p2.toString());
        EXPECT_NEAR(GeoPoint2D::segAngle(c.p0, c.p1, c.p2), c.radians, 1e-12);
    }
}

TEST(PointMeasureTest, LengthsAndOpeningMatchHypot)
{
    struct Case {
        GeoPoint2D v;
    };
    const Case cases[] = {{{3, 4}}, {{0, 1}}, {{-2, 0}}, {{-1, -7}}, {{1e-3, 2e-3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.toString());
        const double length = std::hypot(c.v.x(), c.v.y());
        EXPECT_NEAR(c.v.module(), length, 1e-12);
        EXPECT_NEAR(c.v.moduleSquared(), length * length, 1e-12);
        EXPECT_NEAR(GeoPoint2D(1, 1).distance(GeoPoint2D(1, 1) + c.v), length, 1e-12);
        EXPECT_NEAR(GeoPoint2D(1, 1).distanceSquared(GeoPoint2D(1, 1) + c.v), length * length, 1e-12);
        // The opening is the chord from the vector to its length laid on the x axis.
        EXPECT_NEAR(c.v.opening(), std::hypot(c.v.x() - length, c.v.y()), 1e-9);
    }
    EXPECT_EQ(GeoPoint2D(1, 2).dotProduct({3, 4}), 11);
    EXPECT_EQ(GeoPoint2D(1, 2).crossProduct({3, 4}), -2);
}

TEST(PointVectorTest, NormalizeTurnsANearZeroVectorUpwards)
{
    struct Case {
        GeoPoint2D v;
        double x;
        double y;
    };
    const Case cases[] = {
        {{0, 0}, 0, 1}, {{1e-13, 0}, 1e-13, 1}, {{1e-12, 0}, 1e-12, 1}, {{1.1e-12, 0}, 1, 0},
        {{3, 4}, 0.6, 0.8}, {{-5, 0}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.toString());
        expectPointNear(c.v.normalized(), c.x, c.y, 1e-15);
        GeoPoint2D v = c.v;
        v.normalize();
        expectPointNear(v, c.x, c.y, 1e-15);
    }

    expectPointNear(GeoPoint2D(1, 0).getPerpendicularVector(), 0, -1, 0);
    expectPointNear(GeoPoint2D(0, 3).getPerpendicularVector(), 1, 0, 0);
    GeoPoint2D turned(1, 0);
    turned.turnLeft();
    expectPointNear(turned, 0, 1, 0);
    turned.turnLeft();
    expectPointNear(turned, -1, 0, 0);
}

TEST(PointVectorTest, RandomTurnLeftTurnsBetweenSixtyAndHundredTwentyDegrees)
{
    // Seed 1 draws 16838 first: cos = 16838 / 32767 - 0.5.
    geoSeedRandom(1);
    GeoPoint2D v(2, 0);
    v.randomTurnLeft();
    const double expected = std::acos(16838.0 / 32767 - 0.5);
    EXPECT_NEAR(v.angleRad(), expected, 1e-12);
    EXPECT_NEAR(v.module(), 2, 1e-12);

    geoSeedRandom(0);
    for (int i = 0; i < 2000; ++i) {
        GeoPoint2D w(-1, 1);
        w.randomTurnLeft();
        const double turn = GeoPoint2D(-1, 1).angle(w);
        ASSERT_GE(turn, 60 - 1e-9);
        ASSERT_LE(turn, 120 + 1e-9);
        ASSERT_NEAR(w.module(), std::sqrt(2.0), 1e-12);
    }
}

TEST(PointProjectionTest, ProjectionRefusesPointsEqualWithinSixtyMillionths)
{
    expectPointNear(GeoPoint2D(2, 3).projected({0, 0}, {4, 0}), 2, 0, 1e-12);
    expectPointNear(GeoPoint2D(2, 0).projected({0, 0}, {1, 1}), 1, 1, 1e-12);
    expectPointNear(GeoPoint2D(7, 1).projected({0, 0}, {1, 0}), 7, 0, 1e-12);

    struct Case {
        double bx;
        bool refused;
    };
    const Case cases[] = {{0.00001, true}, {std::nextafter(6e-5, 0.0), true}, {6e-5, false}, {1e-4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bx);
        GeoPoint2D p(2, 3);
        if (!c.refused) {
            expectPointNear(p.projected({0, 0}, {c.bx, 0}), 2, 0, 1e-9);
            expectPointNear(p.flipped({0, 0}, {c.bx, 0}), 2, -3, 1e-9);
            continue;
        }
        try {
            p.project({0, 0}, {c.bx, 0});
            ADD_FAILURE() << "no error";
        } catch (const ArithmeticError& e) {
            EXPECT_STREQ(e.what(), "Project on a zero-length segment");
        }
        try {
            p.flip({0, 0}, {c.bx, 0});
            ADD_FAILURE() << "no error";
        } catch (const ArithmeticError& e) {
            EXPECT_STREQ(e.what(), "Mirror with zero-length segment");
        }
        EXPECT_THROW(p.flipped({0, 0}, {c.bx, 0}), ArithmeticError);
        expectPointNear(p, 2, 3, 0);
    }
}

TEST(PointProjectionTest, MirrorsMatchTheReflectionFormula)
{
    expectPointNear(GeoPoint2D(2, 3).flipped({0, 0}, {1, 0}), 2, -3, 1e-12);
    expectPointNear(GeoPoint2D(2, 0).flipped({0, 0}, {1, 1}), 0, 2, 1e-12);
    // Mirror in x = 1 (a vertical line given bottom to top).
    GeoPoint2D p(3, 5);
    p.flip({1, 0}, {1, 2});
    expectPointNear(p, -1, 5, 1e-12);
}

TEST(PointProjectionTest, ImportProjectionRefusesCoincidentEndsWithItsOwnTolerance)
{
    expectPointNear(GeoPoint2D(2, 3).projectedImportCurves({0, 0}, {0.01, 0}, 0.01), 2, 0, 1e-9);
    struct Case {
        GeoPoint2D b;
        double tol;
    };
    const Case refused[] = {
        {{0.01, 0}, 0.0100001},
        // Identical ends with no tolerance: refused rather than a 0/0 foot.
        {{0, 0}, 0},
        {{0, 0}, -1},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.tol);
        try {
            GeoPoint2D(2, 3).projectedImportCurves({0, 0}, c.b, c.tol);
            ADD_FAILURE() << "no error";
        } catch (const FatalError& e) {
            EXPECT_STREQ(e.what(), "Import curve projection fail.");
        }
    }
}

TEST(PointProjectionTest, CoordinatesRebuildThePoint)
{
    const auto st = GeoPoint2D(3, 5).coordinate({1, 0}, {0, 1});
    EXPECT_EQ(boost::tuples::get<0>(st), 3);
    EXPECT_EQ(boost::tuples::get<1>(st), 5);

    struct Case {
        GeoPoint2D p;
        GeoPoint2D u;
        GeoPoint2D v;
    };
    const Case cases[] = {{{3, -2}, {2, 1}, {-1, 3}}, {{0.5, 0.25}, {1, 1}, {1, -1}}, {{-4, 7}, {0, 2}, {1e-6, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p.toString());
        const auto coords = c.p.coordinate(c.u, c.v);
        const GeoPoint2D rebuilt = boost::tuples::get<0>(coords) * c.u + boost::tuples::get<1>(coords) * c.v;
        expectPointNear(rebuilt, c.p.x(), c.p.y(), 1e-9);
    }

    const auto bary = GeoPoint2D(0.25, 0.25).coordinateBary({0, 0}, {1, 0}, {0, 1});
    EXPECT_DOUBLE_EQ(boost::tuples::get<0>(bary), 0.5);
    EXPECT_DOUBLE_EQ(boost::tuples::get<1>(bary), 0.25);
    EXPECT_DOUBLE_EQ(boost::tuples::get<2>(bary), 0.25);

    // Cross products of u = (1, 0) and v = (0, k): k.
    for (double k : {0.0, 1e-12, -1e-12}) {
        SCOPED_TRACE(k);
        try {
            GeoPoint2D(1, 1).coordinate({1, 0}, {2, k});
            ADD_FAILURE() << "no error";
        } catch (const ArithmeticError& e) {
            EXPECT_STREQ(e.what(), "U and V is co-linear");
        }
    }
    EXPECT_NO_THROW(GeoPoint2D(1, 1).coordinate({1, 0}, {0, 2e-12}));
    EXPECT_THROW(GeoPoint2D(1, 1).coordinateBary({0, 0}, {1, 1}, {2, 2}), ArithmeticError);
}

TEST(PointProjectionTest, QuadraticApexHandlesSymmetricAbscissas)
{
    // The textbook closed form, whose denominators hold o = x1^2 - x2^2.
    const auto closedForm = [](const GeoPoint2D& p1, const GeoPoint2D& p2, const GeoPoint2D& p3) {
        const double x1 = p1.x(), y1 = p1.y(), x2 = p2.x(), y2 = p2.y(), x3 = p3.x(), y3 = p3.y();
        const double o = x1 * x1 - x2 * x2;
        const double b = ((x3 * x3 - x2 * x2) * (y1 - y2) + (y2 - y3) * o)
                         / ((x2 - x3) * o + (x2 * x2 - x3 * x3) * (x2 - x1));
        const double a = ((x2 - x1) * b + y1 - y2) / o;
        const double c = y1 - a * x1 * x1 - b * x1;
        return GeoPoint2D(-b / (2 * a), (4 * a * c - b * b) / (4 * a));
    };

    struct Case {
        GeoPoint2D p1;
        GeoPoint2D p2;
        GeoPoint2D p3;
        GeoPoint2D apex;
    };
    const Case regular[] = {
        {{-1, 0}, {0, 1}, {1, 0}, {0, 1}},
        // y = -(x - 1)^2 + 3 at x = -1, 0.5, 4.
        {{-1, -1}, {0.5, 2.75}, {4, -6}, {1, 3}},
        // y = 2 (x + 2)^2 - 5 at x = 0, -3, -1.
        {{0, 3}, {-3, -3}, {-1, -3}, {-2, -5}},
    };
    for (const Case& c : regular) {
        SCOPED_TRACE(c.apex.toString());
        const GeoPoint2D apex = GeoPoint2D::maximumFctQuadratic(c.p1, c.p2, c.p3);
        expectPointNear(apex, c.apex.x(), c.apex.y(), 1e-12);
        const GeoPoint2D reference = closedForm(c.p1, c.p2, c.p3);
        expectPointNear(apex, reference.x(), reference.y(), 1e-12);
    }

    // x1 = -x2: the closed form divides by zero there.
    const Case symmetric[] = {
        {{-1, 0}, {1, 0}, {0, 1}, {0, 1}},
        // y = -(x - 1)^2 + 3 at x = -2, 2, 0.
        {{-2, -6}, {2, 2}, {0, 2}, {1, 3}},
    };
    for (const Case& c : symmetric) {
        SCOPED_TRACE(c.apex.toString());
        expectPointNear(GeoPoint2D::maximumFctQuadratic(c.p1, c.p2, c.p3), c.apex.x(), c.apex.y(), 1e-12);
    }

    // Shared abscissas and collinear points fall back on midpoints.
    expectPointNear(GeoPoint2D::maximumFctQuadratic({0, 0}, {0, 5}, {2, 2}), 1, 3.5, 1e-12);
    expectPointNear(GeoPoint2D::maximumFctQuadratic({0, 0}, {1, 1}, {2, 2}), 1, 1, 1e-12);
}

TEST(PointFormatTest, JsonHoldsExactlyXAndY)
{
    const GeoPoint2D p = pointWithId(1.5, -2, 9);
    const XJsonObject json = p.toJson();
    EXPECT_EQ(json.keys(), (QStringList{"x", "y"}));
    EXPECT_EQ(json.value("x").toDouble(), 1.5);
    EXPECT_EQ(json.value("y").toDouble(), -2);

    struct Case {
        const char* text;
        double x;
        double y;
    };
    const Case cases[] = {
        {"{}", 0, 0}, {R"({"x": 1.5, "y": -2})", 1.5, -2}, {R"({"x": "7", "y": 3})", 0, 3}, {R"({"y": null})", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GeoPoint2D read(8, 8);
        read.fromJson(XJsonDocument::fromJson(c.text).object());
        EXPECT_EQ(read.x(), c.x);
        EXPECT_EQ(read.y(), c.y);
    }
}

TEST(PointFormatTest, TextMatchesTheCLibraryFormat)
{
    EXPECT_EQ(GeoPoint2D(1.5, 2).toString(), "(1.5, 2)");
    for (const GeoPoint2D& p : {GeoPoint2D(-0.000012345, 1e20), GeoPoint2D(123456789, 1.0 / 3)}) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "(%g, %g)", p.x(), p.y());
        EXPECT_EQ(p.toString(), expected);
    }
}

TEST(PointFormatTest, ConversionsAndRounding)
{
    EXPECT_EQ(GeoPoint2D(2.5, 3.5).rounded(), QPoint(2, 4));
    EXPECT_EQ(GeoSize2D(2.5, 3.5).rounded(), QSize(2, 4));
    EXPECT_THROW(GeoSize2D(1, 3e9).rounded(), boost::numeric::positive_overflow);

    const GeoPoint2D fromQt(QPointF(1.25, -3));
    expectPointNear(fromQt, 1.25, -3, 0);
    EXPECT_EQ(static_cast<QPointF>(GeoPoint2D(4, 5)), QPointF(4, 5));
    const GeoPoint2D fromTuple(boost::tuples::make_tuple(6.0, 7.0));
    expectPointNear(fromTuple, 6, 7, 0);
    const boost::tuples::tuple<double, double> tuple = GeoPoint2D(8, 9);
    EXPECT_EQ(boost::tuples::get<0>(tuple), 8);
    EXPECT_EQ(boost::tuples::get<1>(tuple), 9);
    EXPECT_EQ(static_cast<QSizeF>(GeoSize2D(QSizeF(2, 3))), QSizeF(2, 3));
}

TEST(PointFormatTest, ConstantPointsAreBuiltOnceWithUnsetIds)
{
    struct Case {
        const GeoPoint2D& constant;
        double x;
        double y;
    };
    const Case cases[] = {{GeoPoint2D::origin(), 0, 0}, {GeoPoint2D::xAxis(), 1, 0}, {GeoPoint2D::yAxis(), 0, 1},
                          {GeoPoint2D::Point2D_Nul, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.constant.toString());
        expectPointNear(c.constant, c.x, c.y, 0);
        EXPECT_EQ(static_cast<long>(c.constant.id()), kUnsetIdAsSigned);
    }
    EXPECT_EQ(&GeoPoint2D::origin(), &GeoPoint2D::origin());
    EXPECT_EQ(&GeoSize2D::null(), &GeoSize2D::null());

    GeoPoint2D hooks(3, 4);
    hooks.resetAllType();
    hooks.initVector();
    expectPointNear(hooks, 0, 0, 0);
}
