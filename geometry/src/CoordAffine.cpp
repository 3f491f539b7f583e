// Local frames (CoordAffine) and triangle coordinates (TrianglePoint, Param2DSegment).
#include "geometry/CoordAffine.h"

#include "core/VynErrors.h"
#include "geometry/GeoNumeric.h"
#include "geometry/GeoStatus.h"
#include "geometry/Segment2D.h"

#include <QCoreApplication>

#include <cmath>

namespace VynSystem {

namespace {

// Not an exact third: centres computed by callers are compared with this rounding.
constexpr double kTruncatedThird = 0.3333333333333;

bool isNullVector(const GeoPoint2D& v)
{
    return v.equals(GeoPoint2D::Point2D_Nul, kPointEqualTolerance);
}

// A quarter turn clockwise: (x, y) -> (y, -x).
GeoPoint2D turnedClockwise(const GeoPoint2D& v)
{
    return GeoPoint2D(v.y(), -v.x());
}

// Heron's product s(s - a)(s - b)(s - c) is 16 times the squared area; rounding can
// make it slightly negative for a flat triangle.
struct TriangleSides {
    double a;
    double b;
    double c;
    double halfPerimeter;
    double heronProduct;
};

TriangleSides sidesOf(const GeoPoint2D& p0, const GeoPoint2D& p1, const GeoPoint2D& p2)
{
    TriangleSides t;
    t.a = p1.distance(p2);
    t.b = p0.distance(p2);
    t.c = p0.distance(p1);
    t.halfPerimeter = (t.a + t.b + t.c) * 0.5;
    const double s = t.halfPerimeter;
    t.heronProduct = (s - t.a) * s * (s - t.b) * (s - t.c);
    return t;
}

} // namespace

CoordAffine::CoordAffine()
    : m_origin(0.0, 0.0), m_firstAxis(1.0, 0.0), m_secondAxis(0.0, 1.0), m_dualAxis(0.0, 0.0), m_orthogonal(true)
{
}

CoordAffine::CoordAffine(const GeoPoint2D& origin, const GeoPoint2D& firstAxis, const GeoPoint2D& secondAxis)
    : m_origin(origin), m_firstAxis(firstAxis), m_secondAxis(secondAxis), m_dualAxis(0.0, 0.0), m_orthogonal(false)
{
    if (isNullVector(firstAxis) && isNullVector(secondAxis))
        VYN_THROW(FatalError, QCoreApplication::translate("Vynsystem::CoordAffine", "Invalid point."));
    // Both fallbacks turn clockwise, so a frame completed from V is direct and one
    // completed from U is indirect.
    if (isNullVector(m_firstAxis))
        m_firstAxis = turnedClockwise(m_secondAxis);
    if (isNullVector(m_secondAxis) || m_firstAxis.crossProduct(m_secondAxis) == 0.0)
        m_secondAxis = turnedClockwise(m_firstAxis);
    m_dualAxis = turnedClockwise(m_secondAxis) * (1.0 / m_firstAxis.crossProduct(m_secondAxis));
    m_orthogonal = m_firstAxis.dotProduct(m_secondAxis) == 0.0;
}

CoordAffine::CoordAffine(const GeoSegment2D& segment, bool normalize)
    : m_origin(segment.p1()), m_firstAxis(segment.direction()), m_dualAxis(0.0, 0.0), m_orthogonal(true)
{
    if (segment.length() == 0.0)
        VYN_THROW(FatalError, QCoreApplication::translate("Vynsystem::CoordAffine", "Initialization failed."));
    if (normalize)
        m_firstAxis = m_firstAxis.normalized();
    m_secondAxis = GeoPoint2D(-m_firstAxis.y(), m_firstAxis.x());
}

GeoPoint2D CoordAffine::Relative(const GeoPoint2D& p) const
{
    const GeoSegment2D secondAxis(m_origin, m_origin + m_secondAxis);
    if (m_orthogonal) {
        const GeoSegment2D firstAxis(m_origin, m_origin + m_firstAxis);
        return GeoPoint2D(firstAxis.projection(p), secondAxis.projection(p));
    }
    const double x = m_dualAxis.dotProduct(p - m_origin);
    return GeoPoint2D(x, secondAxis.projection(p - x * m_firstAxis));
}

GeoPoint2D CoordAffine::Universelle(const GeoPoint2D& q) const
{
    return m_origin + q.x() * m_firstAxis + q.y() * m_secondAxis;
}

Param2DSegment::Param2DSegment(short tag, const TripletReal& first, const TripletReal& second)
    : tag(tag), first(first), second(second)
{
}

Param2DSegment::~Param2DSegment() = default;

TrianglePoint::TrianglePoint(const GeoPoint2D& p0, const GeoPoint2D& p1, const GeoPoint2D& p2)
    : m_p0(p0), m_p1(p1), m_p2(p2)
{
}

TrianglePoint::~TrianglePoint() = default;

GeoPoint2D TrianglePoint::Calc_Point2D(const TripletReal& w) const
{
    return (w.first * m_p0 + w.second * m_p1) + w.third * m_p2;
}

TripletReal TrianglePoint::Coords_Bary(const GeoPoint2D& p) const
{
    const boost::tuples::tuple<double, double, double> w = p.coordinateBary(m_p0, m_p1, m_p2);
    return TripletReal(w.get<0>(), w.get<1>(), w.get<2>());
}

bool TrianglePoint::Contient_Coords_Bary_Point(const TripletReal& w) const
{
    const CGeoIntervalTolerance& interval = CGeoIntervalTolerance::self();
    return interval.inClosedZeroInterval(w.first) && interval.inClosedZeroInterval(w.second)
           && interval.inClosedZeroInterval(w.third);
}

bool TrianglePoint::contains(const GeoPoint2D& p, TripletReal& w) const
{
    try {
        w = Coords_Bary(p);
    } catch (const ArithmeticError&) {
        return false;
    }
    return Contient_Coords_Bary_Point(w);
}

bool TrianglePoint::Contient_Segment(const GeoSegment2D& s, Param2DSegment& out) const
{
    if (!contains(s.p1(), out.first))
        return false;
    return contains(s.p2(), out.second);
}

GeoPoint2D TrianglePoint::Center() const
{
    return (m_p0 + m_p1 + m_p2) * kTruncatedThird;
}

double TrianglePoint::CircumscribedRadius() const
{
    const TriangleSides t = sidesOf(m_p0, m_p1, m_p2);
    if (t.heronProduct <= 0.0)
        return kGeoInfinity;
    return t.a * t.b * t.c * 0.25 / std::sqrt(t.heronProduct);
}

double TrianglePoint::InscribedRadius() const
{
    const TriangleSides t = sidesOf(m_p0, m_p1, m_p2);
    if (t.heronProduct <= 0.0)
        return 0.0;
    const double s = t.halfPerimeter;
    return std::sqrt((s - t.b) * (s - t.a) * (s - t.c) / s);
}

} // namespace VynSystem
