// Tests of the kernel's floor: object ids, tolerant arc functions, rounding with its
// range check, sine and cosine in degrees, the interval tolerance and the generator.
#include "geometry/GeoNumeric.h"
#include "geometry/Point2D.h"
#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <boost/numeric/conversion/converter_policies.hpp>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <future>
#include <limits>
#include <memory>
#include <thread>
#include <type_traits>
#include <vector>

using namespace VynSystem;

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<int> draw(int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(geoRandom());
    return values;
}
} // namespace

TEST(GeoObjectTest, IdIsAllBitsUntilSetAndTravelsWithCopies)
{
    GeoObject fresh;
    EXPECT_EQ(fresh.id(), std::numeric_limits<unsigned long>::max());
    EXPECT_EQ(static_cast<long>(fresh.id()), -1);

    GeoObject source;
    source.setID(7);
    EXPECT_EQ(source.id(), 7u);
    GeoObject copy(source);
    EXPECT_EQ(copy.id(), 7u);
    fresh = source;
    EXPECT_EQ(fresh.id(), 7u);
}

TEST(GeoObjectTest, DerivedObjectIsDeletedThroughTheRoot)
{
    static_assert(std::has_virtual_destructor<GeoObject>::value, "kernel objects are deleted through GeoObject*");
    std::unique_ptr<GeoObject> owned = std::make_unique<GeoPoint2D>(1.0, 2.0);
    owned->setID(3);
    EXPECT_EQ(owned->id(), 3u);
}

TEST(ArcFunctionTest, ArcCosinusClampsOnlyWithinTheTolerance)
{
    // The largest double whose distance above 1 is still <= 1e-5, and the next one.
    double lastClamped = 1.0 + 1e-5;
    while (lastClamped - 1.0 > 1e-5)
        lastClamped = std::nextafter(lastClamped, 0.0);
    const double firstRefused = std::nextafter(lastClamped, 2.0);
    double lastClampedBelow = -1.0 - 1e-5;
    while (std::fabs(lastClampedBelow + 1.0) > 1e-5)
        lastClampedBelow = std::nextafter(lastClampedBelow, 0.0);
    const double firstRefusedBelow = std::nextafter(lastClampedBelow, -2.0);

    struct Case {
        double a;
        double expected;
    };
    const Case accepted[] = {
        {1.000001, 0.0}, {lastClamped, 0.0}, {-1.000001, kPi}, {lastClampedBelow, kPi}, {-1.0, kPi},
        {1.0, 0.0},      {0.0, kPi / 2},     {0.5, kPi / 3},   {-0.5, 2 * kPi / 3},    {0.3, std::acos(0.3)},
    };
    for (const Case& c : accepted) {
        SCOPED_TRACE(c.a);
        EXPECT_NEAR(LIB_Arc_Cosinus(c.a), c.expected, 1e-15);
    }

    for (double a : {firstRefused, firstRefusedBelow, 1.0001, -1.0001, kInf, kNaN}) {
        SCOPED_TRACE(a);
        try {
            LIB_Arc_Cosinus(a);
            ADD_FAILURE() << "no error";
        } catch (const AssertionError& e) {
            EXPECT_STREQ(e.what(), "Invalid Operation");
            EXPECT_NE(throwLine(e), -1);
        }
    }
}

TEST(ArcFunctionTest, ArcSinusIsTheComplementOfTheArcCosinus)
{
    struct Case {
        double a;
        double expected;
    };
    const Case cases[] = {{1.000001, kPi / 2}, {-1.0, -kPi / 2}, {0.5, kPi / 6}, {0.0, 0.0}, {-0.3, std::asin(-0.3)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_NEAR(LIB_Arc_Sinus(c.a), c.expected, 1e-15);
    }
    EXPECT_THROW(LIB_Arc_Sinus(1.0001), AssertionError);
}

TEST(RoundToNearestTest, HalfWayCasesGoToTheEvenNeighbour)
{
    struct Case {
        double x;
        int expected;
    };
    const Case cases[] = {
        {0.5, 0},         {1.5, 2},
        {2.5, 2},         {-2.5, -2},
        {2.4999, 2},      {-0.6, -1},
        {-0.0, 0},        {2147483647.4, 2147483647},
        {std::nextafter(2147483647.5, 0.0), 2147483647},
        {-2147483648.5, -2147483648},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(roundToNearest(c.x), c.expected);
    }

    // Independent reference: the C library rounds half-way cases to even by default.
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    for (int quarter = -4000; quarter <= 4000; ++quarter) {
        const double x = quarter / 4.0 + (quarter % 3) * 1e-9;
        ASSERT_EQ(roundToNearest(x), static_cast<int>(std::nearbyint(x))) << x;
    }
}

TEST(RoundToNearestTest, OutOfRangeThrowsTheNamedOverflow)
{
    for (double x : {2147483647.5, 3e9, kInf}) {
        SCOPED_TRACE(x);
        try {
            roundToNearest(x);
            ADD_FAILURE() << "no error";
        } catch (const boost::numeric::positive_overflow& e) {
            EXPECT_STREQ(e.what(), "bad numeric conversion: positive overflow");
        }
    }
    for (double x : {std::nextafter(-2147483648.5, -3e9), -3e9, -kInf}) {
        SCOPED_TRACE(x);
        try {
            roundToNearest(x);
            ADD_FAILURE() << "no error";
        } catch (const boost::numeric::negative_overflow& e) {
            EXPECT_STREQ(e.what(), "bad numeric conversion: negative overflow");
        }
    }
    // NaN has no nearest integer: a conversion error, not a garbage int.
    EXPECT_THROW(roundToNearest(kNaN), boost::numeric::bad_numeric_cast);
}

TEST(RoundToNearestTest, PointsRoundEachCoordinateAndCheckYFirst)
{
    EXPECT_EQ(roundToNearest(GeoPoint2D(2.5, 3.5)), QPoint(2, 4));
    EXPECT_EQ(roundToNearest(QPointF(-1.5, 0.49)), QPoint(-2, 0));
    EXPECT_THROW(roundToNearest(GeoPoint2D(3e9, -3e9)), boost::numeric::negative_overflow);
    EXPECT_THROW(roundToNearest(QPointF(-3e9, 3e9)), boost::numeric::positive_overflow);
}

TEST(SinCosTest, QuarterTurnsAreExactAndOtherAnglesUseTheLibrary)
{
    struct Case {
        double angle;
        double sine;
        double cosine;
    };
    const Case exact[] = {{90, 1, 0}, {-270, 1, 0}, {270, -1, 0}, {-90, -1, 0}, {180, 0, -1}, {0, 0, 1}};
    for (const Case& c : exact) {
        SCOPED_TRACE(c.angle);
        const auto sc = sincos(c.angle);
        EXPECT_EQ(boost::tuples::get<0>(sc), c.sine);
        EXPECT_EQ(boost::tuples::get<1>(sc), c.cosine);
    }

    for (double angle : {-180.0, 360.0, 30.0, 45.0, -123.4}) {
        SCOPED_TRACE(angle);
        const auto sc = sincos(angle);
        EXPECT_DOUBLE_EQ(boost::tuples::get<0>(sc), std::sin(angle * kPi / 180));
        EXPECT_DOUBLE_EQ(boost::tuples::get<1>(sc), std::cos(angle * kPi / 180));
    }
    // -180 is not special: the sine keeps the rounding noise of pi.
    EXPECT_NE(boost::tuples::get<0>(sincos(-180.0)), 0.0);
    EXPECT_NEAR(boost::tuples::get<0>(sincos(-180.0)), 0.0, 1e-15);
}

class IntervalToleranceTest : public ::testing::Test {
protected:
    // The tolerance is process-wide: every test leaves it as it found it.
    void SetUp() override { m_saved = CGeoIntervalTolerance::self(); }
    void TearDown() override { CGeoIntervalTolerance::self() = m_saved; }

private:
    CGeoIntervalTolerance m_saved;
};

TEST_F(IntervalToleranceTest, DefaultAcceptsAThousandthBeyondEachEnd)
{
    const CGeoIntervalTolerance& tolerance = CGeoIntervalTolerance::self();
    ASSERT_EQ(tolerance.geomToleranceIntervalleZeroUn(), 0.001);
    EXPECT_EQ(CGeoIntervalTolerance().geomToleranceIntervalleZeroUn(), 0.001);
    EXPECT_EQ(&CGeoIntervalTolerance::self(), &tolerance);

    const double upperEnd = 1.0 + 0.001;
    struct Case {
        double t;
        bool inside;
    };
    const Case cases[] = {
        {-0.0005, true}, {1.0005, true}, {-0.002, false}, {1.002, false}, {0.5, true},
        {-0.001, true},  {upperEnd, true},
        {std::nextafter(-0.001, -1.0), false}, {std::nextafter(upperEnd, 2.0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(tolerance.inClosedZeroInterval(c.t), c.inside);
    }
}

TEST_F(IntervalToleranceTest, ZeroToleranceAcceptsExactlyTheUnitInterval)
{
    CGeoIntervalTolerance::self().setGeomToleranceIntervalleZeroUn(0.0);
    struct Case {
        double t;
        bool inside;
    };
    const Case cases[] = {{0.0, true}, {1.0, true}, {-1e-300, false}, {std::nextafter(1.0, 2.0), false},
                          {-0.0005, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(CGeoIntervalTolerance::self().inClosedZeroInterval(c.t), c.inside);
    }

    CGeoIntervalTolerance copy;
    copy = CGeoIntervalTolerance::self();
    EXPECT_EQ(copy.geomToleranceIntervalleZeroUn(), 0.0);
}

TEST(GeoRandomTest, FreshThreadStartsFromSeedOneWithTheClassicSequence)
{
    // The portable generator of the C standard's example, seed 1.
    const std::vector<int> expected = {16838, 5758, 10113, 17515, 31051};
    std::vector<int> values;
    std::thread([&values] { values = draw(5); }).join();
    EXPECT_EQ(values, expected);
    geoSeedRandom(1);
    EXPECT_EQ(draw(5), expected);
}

TEST(GeoRandomTest, SameSeedGivesSameSequenceWithinRange)
{
    geoSeedRandom(0);
    const std::vector<int> first = draw(5000);
    geoSeedRandom(0);
    const std::vector<int> second = draw(5000);
    EXPECT_EQ(first, second);
    EXPECT_EQ((std::vector<int>(first.begin(), first.begin() + 3)), (std::vector<int>{0, 21468, 9988}));

    int lowest = kGeoRandomMax;
    int highest = 0;
    for (int value : draw(200000)) {
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, kGeoRandomMax);
}

TEST(GeoRandomTest, ThreadsDoNotDisturbEachOthersSequence)
{
    geoSeedRandom(0);
    const std::vector<int> reference = draw(100);

    // The other thread seeds and draws while this one is half-way through its sequence.
    geoSeedRandom(0);
    std::vector<int> mine = draw(50);
    std::promise<void> otherDone;
    std::thread other([&otherDone] {
        geoSeedRandom(0);
        draw(1000);
        geoSeedRandom(4321);
        draw(10);
        otherDone.set_value();
    });
    otherDone.get_future().wait();
    const std::vector<int> rest = draw(50);
    other.join();
    mine.insert(mine.end(), rest.begin(), rest.end());
    EXPECT_EQ(mine, reference);
}
