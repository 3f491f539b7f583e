// The kernel's root object, its numeric helpers, the interval tolerance and the
// thread-local pseudo-random generator.
#include "geometry/GeoNumeric.h"

#include "geometry/Point2D.h"
#include "core/VynErrors.h"

#include <boost/numeric/conversion/converter_policies.hpp>

#include <cmath>
#include <cstdint>

namespace VynSystem {

namespace {
// How far beyond [-1, 1] an arc cosine argument is still taken as rounding noise.
constexpr double kArcArgumentTolerance = 1e-5;
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kRadiansPerDegree = 0.017453292519943295;
// Half-way beyond the int range still rounds into it (to the even end) only on the
// negative side: -2147483648.5 -> -2147483648, while 2147483647.5 would round to 2^31.
constexpr double kLowestRoundable = -2147483648.5;
constexpr double kFirstPositiveOverflow = 2147483647.5;
} // namespace

GeoObject::~GeoObject() = default;

double LIB_Arc_Cosinus(const double& a)
{
    if (a > 1.0 && std::fabs(a - 1.0) <= kArcArgumentTolerance)
        return 0.0;
    if (a < -1.0 && std::fabs(a + 1.0) <= kArcArgumentTolerance)
        return kPi;
    // Written so that NaN fails too.
    if (!(a >= -1.0 && a <= 1.0))
        VYN_INVALID_OPERATION();
    if (a == -1.0)
        return kPi;
    return 2.0 * std::atan(std::sqrt((1.0 - a) / (1.0 + a)));
}

double LIB_Arc_Sinus(const double& a)
{
    return kHalfPi - LIB_Arc_Cosinus(a);
}

int roundToNearest(double x)
{
    if (std::isnan(x))
        throw boost::numeric::bad_numeric_cast();
    if (x < kLowestRoundable)
        throw boost::numeric::negative_overflow();
    if (x >= kFirstPositiveOverflow)
        throw boost::numeric::positive_overflow();
    const double f = std::floor(x);
    const double c = std::ceil(x);
    const double r = (x - f) - (c - x);
    if (r < 0.0)
        return static_cast<int>(f);
    if (r > 0.0)
        return static_cast<int>(c);
    return f == 2.0 * std::floor(f / 2.0) ? static_cast<int>(f) : static_cast<int>(c);
}

QPoint roundToNearest(const GeoPoint2D& p)
{
    const int y = roundToNearest(p.y());
    const int x = roundToNearest(p.x());
    return QPoint(x, y);
}

QPoint roundToNearest(const QPointF& p)
{
    const int y = roundToNearest(p.y());
    const int x = roundToNearest(p.x());
    return QPoint(x, y);
}

boost::tuples::tuple<double, double> sincos(double angle)
{
    // Quarter turns are exact so that rotated grids stay on the grid.
    if (angle == 90.0 || angle == -270.0)
        return boost::tuples::make_tuple(1.0, 0.0);
    if (angle == 270.0 || angle == -90.0)
        return boost::tuples::make_tuple(-1.0, 0.0);
    if (angle == 180.0)
        return boost::tuples::make_tuple(0.0, -1.0);
    const double radians = angle * kRadiansPerDegree;
    return boost::tuples::make_tuple(std::sin(radians), std::cos(radians));
}

CGeoIntervalTolerance CGeoIntervalTolerance::inst;

CGeoIntervalTolerance& CGeoIntervalTolerance::self()
{
    return inst;
}

bool CGeoIntervalTolerance::inClosedZeroInterval(double t) const
{
    return -m_tolerance <= t && t <= 1.0 + m_tolerance;
}

namespace {
// 32 bits are enough: the value only reads bits 16 to 30 of the state.
thread_local std::uint32_t randomState = 1;
} // namespace

int geoRandom()
{
    randomState = randomState * 1103515245u + 12345u;
    return static_cast<int>((randomState / 65536u) % 32768u);
}

void geoSeedRandom(unsigned seed)
{
    randomState = seed;
}

} // namespace VynSystem
