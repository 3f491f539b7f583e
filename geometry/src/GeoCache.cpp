// The walk consumers: the bare cache, the point collector and the hit and nearest-point
// tests. The two tests look at each chord of the walk first and run the exact foot search
// from the chord only where the chord could hold a hit or a nearer point.
#include "geometry/GeoCache.h"

#include "geometry/GeoCurve.h"
#include "geometry/GeoStatus.h"
#include "geometry/Nurbs.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

namespace VynSystem {

namespace {

// A ray is reported by its point on the border of the 16-bit coordinate range.
constexpr double kRayFarLow = -32768.0;
constexpr double kRayFarHigh = 32767.0;

// The ray parameter where one coordinate reaches the border it runs towards.
double rayParameterToBorder(double origin, double direction)
{
    if (std::fabs(direction) <= kPivotTolerance)
        return kRayFarHigh;
    const double border = direction < 0.0 ? kRayFarLow : kRayFarHigh;
    return (border - origin) / direction;
}

// Projection of a test point on the chord from previous to point: the fraction c along
// the chord and the squared distance from the foot. False for a chord too short to project on.
bool projectOnChord(const GeoPoint2D& previous, const GeoPoint2D& point, const GeoPoint2D& testPoint, double& c,
                    double& squaredDistance)
{
    const GeoPoint2D v = point - previous;
    const GeoPoint2D w = testPoint - previous;
    const double squaredLength = v.dotProduct(v);
    if (std::fabs(squaredLength) <= kPivotTolerance)
        return false;
    c = v.dotProduct(w) / squaredLength;
    const GeoPoint2D e = w - c * v;
    squaredDistance = e.dotProduct(e);
    return true;
}

const GeoCurve& asCurve(const GeoNurbs& curve)
{
    return curve;
}

} // namespace

// ---------------------------------------------------------------------------------------
// GeoCache

GeoCache::~GeoCache() = default;

long GeoCache::accept(const GeoCurve*)
{
    return GeoStatus::NotProvided;
}

long GeoCache::accept(const GeoPoint2D& origin, const GeoPoint2D& direction)
{
    const double t = std::min(rayParameterToBorder(origin.x(), direction.x()),
                              rayParameterToBorder(origin.y(), direction.y()));
    return accept(origin + t * direction, 0.0);
}

long GeoCache::accept(const GeoPoint2D&, double)
{
    return GeoStatus::NotProvided;
}

long GeoCache::skipTo(const GeoPoint2D& point)
{
    return accept(point, 0.0);
}

long GeoCache::wrapUp()
{
    return GeoStatus::NotProvided;
}

long GeoCache::reset()
{
    return GeoStatus::NotProvided;
}

bool GeoCache::started() const
{
    return true;
}

// ---------------------------------------------------------------------------------------
// VynCache

VynCache::VynCache() : m_points(new (std::nothrow) GeoPoint2D[kInitialCapacity])
{
    m_capacity = m_points ? kInitialCapacity : 0;
}

VynCache::VynCache(const VynCache& other) : GeoCache(other)
{
    *this = other;
}

VynCache& VynCache::operator=(const VynCache& other)
{
    if (this == &other)
        return *this;
    GeoCache::operator=(other);
    std::unique_ptr<GeoPoint2D[]> points(new (std::nothrow) GeoPoint2D[other.m_capacity]);
    if (!points) {
        // Nothing half-copied: without room for the source's points the copy holds none.
        m_points.reset();
        m_count = 0;
        m_capacity = 0;
        return *this;
    }
    std::copy(other.m_points.get(), other.m_points.get() + other.m_count, points.get());
    m_points = std::move(points);
    m_count = other.m_count;
    m_capacity = other.m_capacity;
    return *this;
}

VynCache::~VynCache() = default;

// One slot always stays free: the array grows fourfold once it is full but one.
long VynCache::append(const GeoPoint2D& point)
{
    if (m_count >= m_capacity - 1) {
        if (m_capacity > INT_MAX / kGrowthFactor)
            return GeoStatus::NoMemory;
        const int capacity = m_capacity > 0 ? m_capacity * kGrowthFactor : kInitialCapacity;
        std::unique_ptr<GeoPoint2D[]> grown(new (std::nothrow) GeoPoint2D[capacity]);
        if (!grown)
            return GeoStatus::NoMemory;
        std::copy(m_points.get(), m_points.get() + m_count, grown.get());
        m_points = std::move(grown);
        m_capacity = capacity;
    }
    m_points[m_count++] = point;
    return GeoStatus::Success;
}

long VynCache::accept(const GeoPoint2D& point, double)
{
    return append(point);
}

long VynCache::add(GeoPoint2D point)
{
    return append(point);
}

long VynCache::yieldPoints(int* count, GeoPoint2D** points)
{
    long status = GeoStatus::Success;
    if (count)
        *count = m_count;
    else
        status = GeoStatus::InvalidArgument;
    if (!points)
        return GeoStatus::InvalidArgument;
    auto* copy = new (std::nothrow) GeoPoint2D[m_count];
    if (!copy)
        return GeoStatus::NoMemory;
    std::copy(m_points.get(), m_points.get() + m_count, copy);
    *points = copy;
    return status;
}

// ---------------------------------------------------------------------------------------
// CHitTestCache

CHitTestCache::CHitTestCache(GeoNurbs* curve, const GeoPoint2D& point, double tolerance)
    : m_testPoint(point), m_tolerance(tolerance), m_squaredTolerance(tolerance * tolerance), m_curve(curve)
{
}

CHitTestCache::~CHitTestCache() = default;

long CHitTestCache::accept(const GeoPoint2D& point, double parameter)
{
    if (!m_curve)
        return GeoStatus::InvalidArgument;
    if (point.distanceSquared(m_testPoint) < m_squaredTolerance) {
        m_hit = true;
    } else if (!m_noPreviousPoint) {
        double s = 0.0;
        if (NearSegment(point, parameter, s)) {
            GeoPoint2D foot;
            double squaredDistance = 0.0;
            if (asCurve(*m_curve).pullBack(m_testPoint, s, foot, s, squaredDistance) == GeoStatus::Success
                && m_squaredTolerance > squaredDistance)
                m_hit = true;
        }
    }
    m_previousPoint = point;
    m_previousParameter = parameter;
    m_noPreviousPoint = false;
    return m_hit ? GeoStatus::NoFurtherResult : GeoStatus::Success;
}

bool CHitTestCache::NearSegment(const GeoPoint2D& point, double parameter, double& start)
{
    double c = 0.0;
    double squaredDistance = 0.0;
    if (!projectOnChord(m_previousPoint, point, m_testPoint, c, squaredDistance) || !(c > 0.0 && c < 1.0))
        return false;
    start = (1.0 - c) * m_previousParameter + c * parameter;
    return m_squaredTolerance > squaredDistance;
}

// ---------------------------------------------------------------------------------------
// CNearestTestCache

CNearestTestCache::CNearestTestCache(GeoNurbs* curve, const GeoPoint2D& point) : m_testPoint(point), m_curve(curve)
{
}

CNearestTestCache::~CNearestTestCache() = default;

long CNearestTestCache::accept(const GeoPoint2D& point, double parameter)
{
    if (!m_curve)
        return GeoStatus::InvalidArgument;
    double s = 0.0;
    if (!m_noPreviousPoint && NearSegment(point, parameter, s)) {
        GeoPoint2D foot;
        double squaredDistance = 0.0;
        if (asCurve(*m_curve).pullBack(m_testPoint, s, foot, s, squaredDistance) == GeoStatus::Success
            && m_bestSquaredDistance > squaredDistance) {
            m_bestPoint = foot;
            m_bestParameter = s;
            m_bestSquaredDistance = squaredDistance;
        }
    }
    m_previousPoint = point;
    m_previousParameter = parameter;
    m_noPreviousPoint = false;
    return GeoStatus::Success;
}

// The foot may lie beyond the chord's ends: it only starts the exact search.
bool CNearestTestCache::NearSegment(const GeoPoint2D& point, double parameter, double& start)
{
    double c = 0.0;
    double squaredDistance = 0.0;
    if (!projectOnChord(m_previousPoint, point, m_testPoint, c, squaredDistance))
        return false;
    start = (1.0 - c) * m_previousParameter + c * parameter;
    return m_bestSquaredDistance > squaredDistance;
}

void CNearestTestCache::nearestPoint(GeoPoint2D& point, double& parameter, double& distance) const
{
    point = m_bestPoint;
    parameter = m_bestParameter;
    distance = std::sqrt(m_bestSquaredDistance);
}

void CNearestTestCache::initialize()
{
    m_testPoint = GeoPoint2D();
    m_previousPoint = GeoPoint2D();
    m_previousParameter = 0.0;
    m_noPreviousPoint = true;
    m_curve = nullptr;
    m_bestParameter = 0.0;
    m_bestSquaredDistance = kGeoInfinity;
    m_bestPoint = GeoPoint2D();
}

} // namespace VynSystem
