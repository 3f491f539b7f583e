// Mapped and transformed curves: thin views of a base curve. Everything they cannot
// answer themselves (walks, inversion, extents) comes from the curve defaults, which
// are built on the evaluations below.
#include "geometry/MappedCurve.h"

#include "geometry/GeoStatus.h"
#include "geometry/RealFunction.h"
#include "geometry/Trnsform.h"

#include <new>

namespace VynSystem {

// ---------------------------------------------------------------------------------------
// GeoMappedCurve

GeoMappedCurve::GeoMappedCurve() = default;

GeoMappedCurve::GeoMappedCurve(GeoCurve* base, GeoRealFunction* f) : m_base(base), m_mapping(f) {}

GeoMappedCurve::GeoMappedCurve(const GeoMappedCurve& other)
    : GeoCurve(other)
    , m_base(other.m_base)
    , m_mapping(other.m_mapping ? other.m_mapping->clone() : nullptr)
{
    setID(kGeoUnsetId);
}

GeoMappedCurve& GeoMappedCurve::operator=(const GeoMappedCurve& other)
{
    if (this == &other)
        return *this;
    GeoCurve::operator=(other);
    m_base = other.m_base;
    m_mapping.reset(other.m_mapping ? other.m_mapping->clone() : nullptr);
    return *this;
}

GeoMappedCurve::~GeoMappedCurve() = default;

double GeoMappedCurve::length() const
{
    return m_base ? m_base->length() : 0.0;
}

GeoCurve::CurveType GeoMappedCurve::type() const
{
    return eMapped;
}

double GeoMappedCurve::start() const
{
    return m_mapping ? m_mapping->start() : 0.0;
}

double GeoMappedCurve::end() const
{
    return m_mapping ? m_mapping->end() : 0.0;
}

GeoCurve* GeoMappedCurve::clone() const
{
    return new (std::nothrow) GeoMappedCurve(*this);
}

double GeoMappedCurve::period() const
{
    return 0.0;
}

bool GeoMappedCurve::isPlanar() const
{
    return m_base && m_base->isPlanar();
}

long GeoMappedCurve::evaluate(double t, GeoPoint2D& point, GeoPoint2D& derivative) const
{
    if (!m_base || !m_mapping)
        return GeoStatus::InvalidArgument;
    double s = 0.0;
    double speed = 0.0;
    long status = m_mapping->evaluate(t, s, speed);
    if (status != GeoStatus::Success)
        return status;
    // Chain rule; the scaling is applied whatever the base curve answered.
    status = m_base->evaluate(s, point, derivative);
    derivative *= speed;
    return status;
}

long GeoMappedCurve::evaluate(double t, GeoPoint2D& point) const
{
    if (!m_base || !m_mapping)
        return GeoStatus::InvalidArgument;
    double s = 0.0;
    const long status = m_mapping->evaluate(t, s);
    if (status != GeoStatus::Success)
        return status;
    return m_base->evaluate(s, point);
}

// ---------------------------------------------------------------------------------------
// GeoTransformedCurve

GeoTransformedCurve::GeoTransformedCurve() = default;

GeoTransformedCurve::GeoTransformedCurve(const GeoCurve* base, GeoTransform* transform, long& status)
{
    // Without both there is nothing to show: keep neither, so the curve is plainly empty.
    if (!base || !transform) {
        status = GeoStatus::InvalidArgument;
        return;
    }
    m_base = base;
    m_transform = transform;
    status = GeoStatus::Success;
}

GeoTransformedCurve::GeoTransformedCurve(const GeoTransformedCurve& other) = default;

GeoTransformedCurve& GeoTransformedCurve::operator=(const GeoTransformedCurve& other) = default;

GeoTransformedCurve::~GeoTransformedCurve() = default;

GeoCurve* GeoTransformedCurve::baseCurve() const
{
    // The interface hands the base out for change although this view only reads it.
    return const_cast<GeoCurve*>(m_base);
}

double GeoTransformedCurve::length() const
{
    return m_base ? m_base->length() : 0.0;
}

GeoCurve::CurveType GeoTransformedCurve::type() const
{
    return eTransformed;
}

double GeoTransformedCurve::start() const
{
    return m_base ? m_base->start() : 0.0;
}

double GeoTransformedCurve::end() const
{
    return m_base ? m_base->end() : 0.0;
}

GeoCurve* GeoTransformedCurve::clone() const
{
    long status = GeoStatus::Success;
    std::unique_ptr<GeoTransformedCurve> copy(new (std::nothrow) GeoTransformedCurve(m_base, m_transform, status));
    if (!copy || status != GeoStatus::Success)
        return nullptr;
    return copy.release();
}

double GeoTransformedCurve::period() const
{
    return m_base ? m_base->period() : 0.0;
}

bool GeoTransformedCurve::isPlanar() const
{
    return m_base && m_base->isPlanar();
}

long GeoTransformedCurve::evaluate(double t, GeoPoint2D& point) const
{
    if (!m_base || !m_transform)
        return GeoStatus::InvalidArgument;
    const long status = m_base->evaluate(t, point);
    if (status != GeoStatus::Success)
        return status;
    m_transform->applyToPoint(point, point);
    return GeoStatus::Success;
}

} // namespace VynSystem
