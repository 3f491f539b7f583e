// Numeric helpers of the geometry kernel: tolerant arc functions, rounding with a range
// check, sine and cosine in degrees, the parameter interval tolerance and the kernel's
// own thread-local pseudo-random generator.
#pragma once

#include "geometry/GeoObject.h"
#include "geometry/VynGeoGlobal.h"

#include <QPoint>
#include <QPointF>

#include <boost/tuple/tuple.hpp>

namespace VynSystem {

class GeoPoint2D;

// Arc cosine in radians, [0, pi]; arguments up to 1e-5 beyond [-1, 1] are clamped,
// anything further (or NaN) throws AssertionError "Invalid Operation".
VYNGEO_EXPORT double LIB_Arc_Cosinus(const double& a);
// Arc sine in radians, [-pi/2, pi/2], with the clamping of LIB_Arc_Cosinus.
VYNGEO_EXPORT double LIB_Arc_Sinus(const double& a);

// Nearest int, half-way cases to the even neighbour. Throws
// boost::numeric::negative_overflow / positive_overflow outside the int range and
// boost::numeric::bad_numeric_cast for NaN.
VYNGEO_EXPORT int roundToNearest(double x);
VYNGEO_EXPORT QPoint roundToNearest(const GeoPoint2D& p);
VYNGEO_EXPORT QPoint roundToNearest(const QPointF& p);

// (sine, cosine) of an angle in degrees; exact for 90, -90, 270, -270 and 180.
VYNGEO_EXPORT boost::tuples::tuple<double, double> sincos(double angle);

// The tolerance with which a parameter counts as lying in the closed interval [0, 1].
// One process-wide value, constant-initialised so it is valid before any code runs;
// read and written without synchronisation.
class VYNGEO_EXPORT CGeoIntervalTolerance {
public:
    static constexpr double kDefaultTolerance = 0.001;

    constexpr CGeoIntervalTolerance() = default;
    CGeoIntervalTolerance(const CGeoIntervalTolerance& other) = default;
    CGeoIntervalTolerance& operator=(const CGeoIntervalTolerance& other) = default;
    CGeoIntervalTolerance& operator=(CGeoIntervalTolerance&& other) = default;

    static CGeoIntervalTolerance& self();

    double geomToleranceIntervalleZeroUn() const { return m_tolerance; }
    void setGeomToleranceIntervalleZeroUn(double tolerance) { m_tolerance = tolerance; }
    // -tol <= t <= 1 + tol, both bounds inclusive.
    bool inClosedZeroInterval(double t) const;

private:
    double m_tolerance = kDefaultTolerance;

    static CGeoIntervalTolerance inst;
};

// The kernel's pseudo-random numbers: the classic portable linear congruential
// generator, one state per thread (initial seed 1), so reseeding in one thread never
// changes another thread's sequence.
constexpr int kGeoRandomMax = 32767;
VYNGEO_EXPORT int geoRandom();
VYNGEO_EXPORT void geoSeedRandom(unsigned seed);

} // namespace VynSystem
