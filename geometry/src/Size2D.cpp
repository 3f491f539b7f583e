// GeoSize2D: tolerant comparison, arithmetic and rounding of a pair of extents.
#include "geometry/Size2D.h"

#include "geometry/GeoNumeric.h"
#include "geometry/GeoStatus.h"
#include "core/VynErrors.h"

#include <cmath>

namespace VynSystem {

bool GeoSize2D::operator==(const GeoSize2D& s) const
{
    return equals(s, kZeroMagnitude);
}

bool GeoSize2D::operator!=(const GeoSize2D& s) const
{
    return !(*this == s);
}

bool GeoSize2D::equals(const GeoSize2D& s, double tol) const
{
    return std::fabs(m_width - s.m_width) <= tol && std::fabs(m_height - s.m_height) <= tol;
}

bool GeoSize2D::isNull(double tol) const
{
    return std::fabs(m_width) <= tol && std::fabs(m_height) <= tol;
}

bool GeoSize2D::operator<(const GeoSize2D& s) const
{
    if (m_width != s.m_width)
        return m_width < s.m_width;
    return m_height < s.m_height;
}

GeoSize2D GeoSize2D::operator+(const GeoSize2D& s) const
{
    return GeoSize2D(m_width + s.m_width, m_height + s.m_height);
}

GeoSize2D GeoSize2D::operator-(const GeoSize2D& s) const
{
    return GeoSize2D(m_width - s.m_width, m_height - s.m_height);
}

GeoSize2D GeoSize2D::operator-() const
{
    return GeoSize2D(-m_width, -m_height);
}

GeoSize2D& GeoSize2D::operator+=(const GeoSize2D& s)
{
    m_width += s.m_width;
    m_height += s.m_height;
    return *this;
}

GeoSize2D& GeoSize2D::operator-=(const GeoSize2D& s)
{
    m_width -= s.m_width;
    m_height -= s.m_height;
    return *this;
}

GeoSize2D& GeoSize2D::operator*=(double k)
{
    m_width *= k;
    m_height *= k;
    return *this;
}

GeoSize2D GeoSize2D::operator/(double k) const
{
    GeoSize2D result(*this);
    result /= k;
    return result;
}

GeoSize2D& GeoSize2D::operator/=(double k)
{
    if (std::fabs(k) <= kZeroMagnitude)
        VYN_THROW(ZeroDivisionError, "Divide by zero");
    m_width /= k;
    m_height /= k;
    return *this;
}

const GeoSize2D& GeoSize2D::null()
{
    static const GeoSize2D nullSize(0.0, 0.0);
    return nullSize;
}

QSize GeoSize2D::rounded() const
{
    const int width = roundToNearest(m_width);
    const int height = roundToNearest(m_height);
    return QSize(width, height);
}

} // namespace VynSystem
