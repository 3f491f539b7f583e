// The offset curve C + d·N, where N is the unit left normal of the base curve C. Points,
// derivatives and curvature come from the base curve at the same parameter; everything
// else (walks, inversions, hit tests) is the generic curve code run on these points.
#include "geometry/OffsetCurve.h"

#include "geometry/GeoStatus.h"

#include <algorithm>
#include <cmath>

namespace VynSystem {

namespace {
// Below this speed the base curve gives no normal direction.
constexpr double kStationarySpeed = 1e-9;

// Quarter turn counter-clockwise: the left normal of a direction.
GeoPoint2D turnedLeft(const GeoPoint2D& v)
{
    return GeoPoint2D(-v.y(), v.x());
}
} // namespace

GeoOffsetCurve::GeoOffsetCurve() = default;

GeoOffsetCurve::GeoOffsetCurve(const GeoCurve* base, double offset, GeoPoint2D*)
    : m_base(base), m_offset(offset)
{
    if (m_base) {
        m_start = m_base->start();
        m_end = m_base->end();
    }
}

GeoOffsetCurve::GeoOffsetCurve(const GeoOffsetCurve& other)
    : GeoCurve(other), m_base(other.m_base), m_offset(other.m_offset), m_start(other.m_start), m_end(other.m_end)
{
    setID(kGeoUnsetId);
}

GeoOffsetCurve& GeoOffsetCurve::operator=(const GeoOffsetCurve& other)
{
    GeoCurve::operator=(other);
    m_base = other.m_base;
    m_offset = other.m_offset;
    m_start = other.m_start;
    m_end = other.m_end;
    return *this;
}

GeoOffsetCurve::~GeoOffsetCurve() = default;

double GeoOffsetCurve::length() const
{
    return m_base ? m_base->length() : 0.0;
}

double GeoOffsetCurve::start() const
{
    return m_start;
}

double GeoOffsetCurve::end() const
{
    return m_end;
}

GeoCurve* GeoOffsetCurve::clone() const
{
    return new GeoOffsetCurve(*this);
}

double GeoOffsetCurve::period() const
{
    return m_base ? m_base->period() : 0.0;
}

long GeoOffsetCurve::setDomain(double from, double to)
{
    // Written so that a NaN bound is refused too.
    if (!(from <= to))
        return GeoStatus::InvalidArgument;
    m_start = from;
    m_end = to;
    return GeoStatus::Success;
}

bool GeoOffsetCurve::isPlanar() const
{
    return m_base ? m_base->isPlanar() : GeoCurve::isPlanar();
}

long GeoOffsetCurve::evaluate(double t, GeoPoint2D& point, GeoPoint2D& tangent, double& curvature, double* speed,
                              GeoPoint2D* normal) const
{
    if (!m_base)
        return GeoStatus::InvalidArgument;
    double baseSpeed = 0.0;
    const long status = m_base->evaluate(t, point, tangent, curvature, &baseSpeed, normal);
    if (status != GeoStatus::Success)
        return status;

    point += m_offset * turnedLeft(tangent);
    // The base's infinite curvature at a stationary point times a distance above 1
    // overflows; an infinite factor would then turn a zero speed into NaN.
    const double factor = std::clamp(1.0 - m_offset * curvature, -kGeoInfinity, kGeoInfinity);
    double offsetSpeed;
    if (std::fabs(curvature) > std::fabs(factor) * kGeoInfinity) {
        // The offset passes through the centre of curvature: a corner of zero speed.
        curvature = curvature * factor > 0.0 ? kGeoInfinity : -kGeoInfinity;
        offsetSpeed = 0.0;
    } else {
        curvature /= factor;
        offsetSpeed = factor * baseSpeed;
        if (offsetSpeed < 0.0) {
            // Past the centre of curvature the offset runs backwards.
            tangent = -tangent;
            offsetSpeed = -offsetSpeed;
        }
    }
    if (speed)
        *speed = offsetSpeed;
    return status;
}

long GeoOffsetCurve::evaluate(double t, GeoPoint2D& point, GeoPoint2D& derivative) const
{
    if (!m_base)
        return GeoStatus::InvalidArgument;
    GeoPoint2D c[3];
    const long status = m_base->evaluate(t, 2, c);
    if (status != GeoStatus::Success)
        return status;
    derivative = c[1];
    const double s = c[1].module();
    if (s < kStationarySpeed)
        return GeoStatus::NoTangent;

    const GeoPoint2D unitTangent(c[1].x() / s, c[1].y() / s);
    const GeoPoint2D unitNormal = turnedLeft(unitTangent);
    // dN/dt = R(C'' - (C''·T)T) / |C'|: the normal turns with the tangent.
    const double along = c[2].dotProduct(unitTangent);
    point = c[0] + m_offset * unitNormal;
    derivative = c[1] + (m_offset / s) * (turnedLeft(c[2]) - along * unitNormal);
    return GeoStatus::Success;
}

long GeoOffsetCurve::evaluate(double t, GeoPoint2D& point) const
{
    if (!m_base)
        return GeoStatus::InvalidArgument;
    GeoPoint2D basePoint;
    GeoPoint2D derivative;
    const long status = m_base->evaluate(t, basePoint, derivative);
    if (status != GeoStatus::Success)
        return status;
    const GeoPoint2D normal = turnedLeft(derivative);
    const double s = normal.module();
    if (s < kStationarySpeed)
        return GeoStatus::NoTangent;
    point = basePoint + (m_offset / s) * normal;
    return GeoStatus::Success;
}

long GeoOffsetCurve::seeds(GeoRealArray& array, double* from, double* to) const
{
    if (!m_base)
        return GeoStatus::InvalidArgument;
    double a = m_start;
    double b = m_end;
    return m_base->seeds(array, from ? from : &a, to ? to : &b);
}

long GeoOffsetCurve::resetStart(double t)
{
    if (!(t < m_end))
        return GeoStatus::InvalidArgument;
    m_start = t;
    return GeoStatus::Success;
}

long GeoOffsetCurve::resetEnd(double t)
{
    if (!(t > m_start))
        return GeoStatus::InvalidArgument;
    m_end = t;
    return GeoStatus::Success;
}

void GeoOffsetCurve::setOffset(double offset)
{
    m_offset = offset;
}

} // namespace VynSystem
