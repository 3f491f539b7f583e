// GeoPoint2D: tolerant comparison, arithmetic, measures, projections and mirrors of
// the system's point. Operators go through the virtual translate/translated so that
// derived point classes keep control of how they move.
#include "geometry/Point2D.h"

#include "geometry/GeoNumeric.h"
#include "geometry/GeoStatus.h"
#include "core/VynErrors.h"

#include <QCoreApplication>

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>

namespace VynSystem {

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;
// Cross product below which three points count as collinear.
constexpr double kCollinearTolerance = 1e-5;
// Cross product below which a vector counts as neither left nor right of another.
constexpr double kSideTolerance = 6e-5;
// Deliberately the truncated constant, not pi: callers compare against it.
constexpr double kOppositeAngleRad = -3.1415926;

QString pointErrorText(const char* text)
{
    return QCoreApplication::translate("Vynsystem::GeoPoint2D", text);
}
} // namespace

const GeoPoint2D GeoPoint2D::Point2D_Nul(0.0, 0.0);

GeoPoint2D::GeoPoint2D(const QPointF& p) : m_x(p.x()), m_y(p.y()) {}

GeoPoint2D::GeoPoint2D(const boost::tuples::tuple<double, double>& xy)
    : m_x(boost::tuples::get<0>(xy)), m_y(boost::tuples::get<1>(xy))
{
}

GeoPoint2D::~GeoPoint2D() = default;

XJsonObject GeoPoint2D::toJson() const
{
    XJsonObject json;
    json.insert(QStringLiteral("x"), m_x);
    json.insert(QStringLiteral("y"), m_y);
    return json;
}

void GeoPoint2D::fromJson(const XJsonObject& json)
{
    m_x = json.value(QStringLiteral("x")).toDouble(0.0);
    m_y = json.value(QStringLiteral("y")).toDouble(0.0);
}

bool GeoPoint2D::equals(double x, double y, double tol) const
{
    return tol > std::fabs(m_x - x) && tol > std::fabs(m_y - y);
}

bool GeoPoint2D::equals(const GeoPoint2D& p, double tol) const
{
    return equals(p.m_x, p.m_y, tol);
}

void GeoPoint2D::translate(const GeoSize2D& s)
{
    m_x += s.width();
    m_y += s.height();
}

void GeoPoint2D::translate(const GeoPoint2D& v)
{
    m_x += v.m_x;
    m_y += v.m_y;
}

void GeoPoint2D::translate(double dx, double dy)
{
    m_x += dx;
    m_y += dy;
}

GeoPoint2D GeoPoint2D::translated(const GeoSize2D& s) const
{
    return GeoPoint2D(m_x + s.width(), m_y + s.height());
}

GeoPoint2D GeoPoint2D::translated(const GeoPoint2D& v) const
{
    return GeoPoint2D(m_x + v.m_x, m_y + v.m_y);
}

GeoPoint2D GeoPoint2D::translated(double dx, double dy) const
{
    return GeoPoint2D(m_x + dx, m_y + dy);
}

void GeoPoint2D::rotate(double sinA, double cosA, const GeoPoint2D& centre)
{
    const double cx = centre.m_x;
    const double cy = centre.m_y;
    const double x = m_x * cosA - m_y * sinA + cx * (1.0 - cosA) + cy * sinA;
    const double y = m_y * cosA + m_x * sinA + cy * (1.0 - cosA) - cx * sinA;
    m_x = x;
    m_y = y;
}

void GeoPoint2D::rotate(double sinA, double cosA)
{
    rotate(sinA, cosA, origin());
}

void GeoPoint2D::rotate(double angle, const GeoPoint2D& centre)
{
    const boost::tuples::tuple<double, double> sc = sincos(angle);
    rotate(boost::tuples::get<0>(sc), boost::tuples::get<1>(sc), centre);
}

void GeoPoint2D::rotate(double angle)
{
    rotate(angle, origin());
}

GeoPoint2D GeoPoint2D::rotated(double sinA, double cosA, const GeoPoint2D& centre) const
{
    GeoPoint2D copy(*this);
    copy.GeoPoint2D::rotate(sinA, cosA, centre);
    return copy;
}

GeoPoint2D GeoPoint2D::rotated(double sinA, double cosA) const
{
    return rotated(sinA, cosA, origin());
}

GeoPoint2D GeoPoint2D::rotated(double angle, const GeoPoint2D& centre) const
{
    const boost::tuples::tuple<double, double> sc = sincos(angle);
    GeoPoint2D copy(*this);
    copy.GeoPoint2D::rotate(boost::tuples::get<0>(sc), boost::tuples::get<1>(sc), centre);
    return copy;
}

GeoPoint2D GeoPoint2D::rotated(double angle) const
{
    return rotated(angle, origin());
}

void GeoPoint2D::scale(double sx, double sy, const GeoPoint2D& centre)
{
    m_x = centre.m_x + sx * (m_x - centre.m_x);
    m_y = centre.m_y + sy * (m_y - centre.m_y);
}

void GeoPoint2D::scale(double sx, double sy)
{
    scale(sx, sy, origin());
}

GeoPoint2D GeoPoint2D::scaled(double sx, double sy, const GeoPoint2D& centre) const
{
    GeoPoint2D copy(*this);
    copy.GeoPoint2D::scale(sx, sy, centre);
    return copy;
}

GeoPoint2D GeoPoint2D::scaled(double sx, double sy) const
{
    return scaled(sx, sy, origin());
}

void GeoPoint2D::resetAllType() {}

void GeoPoint2D::resetVectorAndTypeAndPunch() {}

void GeoPoint2D::initVector()
{
    m_x = 0.0;
    m_y = 0.0;
}

void GeoPoint2D::initializesSymmetry() {}

QPoint GeoPoint2D::rounded() const
{
    return roundToNearest(*this);
}

std::string GeoPoint2D::toString() const
{
    return (boost::format("(%g, %g)") % m_x % m_y).str();
}

const GeoPoint2D& GeoPoint2D::origin()
{
    static const GeoPoint2D point(0.0, 0.0);
    return point;
}

const GeoPoint2D& GeoPoint2D::xAxis()
{
    static const GeoPoint2D point(1.0, 0.0);
    return point;
}

const GeoPoint2D& GeoPoint2D::yAxis()
{
    static const GeoPoint2D point(0.0, 1.0);
    return point;
}

bool GeoPoint2D::operator==(const GeoPoint2D& p) const
{
    return equals(p, kPointEqualTolerance);
}

bool GeoPoint2D::operator!=(const GeoPoint2D& p) const
{
    return std::fabs(m_x - p.m_x) >= kPointUnequalTolerance || std::fabs(m_y - p.m_y) >= kPointUnequalTolerance;
}

bool GeoPoint2D::operator<(const GeoPoint2D& p) const
{
    return m_x < p.m_x || (m_x == p.m_x && m_y < p.m_y);
}

bool GeoPoint2D::smallestCoordAccordingX(const GeoPoint2D& a, const GeoPoint2D& b)
{
    return a.m_x < b.m_x;
}

bool GeoPoint2D::smallestCoordAccordingY(const GeoPoint2D& a, const GeoPoint2D& b)
{
    return a.m_y < b.m_y;
}

bool GeoPoint2D::isValid() const
{
    return -kGeoInfinity < m_x && m_x < kGeoInfinity && -kGeoInfinity < m_y && m_y < kGeoInfinity;
}

bool GeoPoint2D::Collinear(const GeoPoint2D& a, const GeoPoint2D& b, const GeoPoint2D& c)
{
    const GeoPoint2D ac = a - c;
    const GeoPoint2D bc = b - c;
    return std::fabs(ac.m_x * bc.m_y - ac.m_y * bc.m_x) <= kCollinearTolerance;
}

bool GeoPoint2D::collinear(const GeoPoint2D& p, const GeoPoint2D& q, double tol) const
{
    const GeoPoint2D u = p - *this;
    const GeoPoint2D v = q - *this;
    return std::fabs(u.m_x * v.m_y - u.m_y * v.m_x) <= tol;
}

short GeoPoint2D::vectorPositive(const GeoPoint2D& v) const
{
    const double c = v.m_y * m_x - v.m_x * m_y;
    if (std::fabs(c) <= kSideTolerance)
        return 0;
    return c > 0.0 ? 1 : -1;
}

bool GeoPoint2D::betweenDelta(const GeoPoint2D* p, const GeoPoint2D* b, double delta) const
{
    VYN_REQUIRE(p && b);
    const GeoPoint2D& a = *this;
    if (p->m_x < std::min(a.m_x, b->m_x) - delta || p->m_x > std::max(a.m_x, b->m_x) + delta
        || p->m_y < std::min(a.m_y, b->m_y) - delta || p->m_y > std::max(a.m_y, b->m_y) + delta)
        return false;

    if (a.equals(*b, kZeroMagnitude))
        return p->equals(a, delta);

    GeoPoint2D foot = *p;
    const double l = p->distance(a);
    if (l != 0.0) {
        const GeoPoint2D u = (*b - a).normalized();
        const GeoPoint2D v = (*p - a).normalized();
        foot = a + u * (u.dotProduct(v) * l);
    }
    if (!a.collinear(foot, *b, kCollinearTolerance))
        return false;
    return p->equals(foot, delta);
}

GeoPoint2D GeoPoint2D::operator+(const GeoPoint2D& v) const
{
    return translated(v);
}

GeoPoint2D GeoPoint2D::operator-(const GeoPoint2D& v) const
{
    return translated(-v);
}

GeoPoint2D GeoPoint2D::operator-() const
{
    return GeoPoint2D(-m_x, -m_y);
}

GeoPoint2D GeoPoint2D::operator+(const GeoSize2D& s) const
{
    return translated(s);
}

GeoPoint2D GeoPoint2D::operator-(const GeoSize2D& s) const
{
    return translated(-s);
}

GeoPoint2D& GeoPoint2D::operator+=(const GeoPoint2D& v)
{
    translate(v);
    return *this;
}

GeoPoint2D& GeoPoint2D::operator-=(const GeoPoint2D& v)
{
    translate(-v);
    return *this;
}

GeoPoint2D& GeoPoint2D::operator+=(const GeoSize2D& s)
{
    translate(s);
    return *this;
}

GeoPoint2D& GeoPoint2D::operator-=(const GeoSize2D& s)
{
    translate(-s);
    return *this;
}

GeoPoint2D& GeoPoint2D::operator*=(double k)
{
    m_x *= k;
    m_y *= k;
    return *this;
}

GeoPoint2D GeoPoint2D::operator/(double k) const
{
    if (std::fabs(k) <= kZeroMagnitude)
        VYN_THROW(ZeroDivisionError, pointErrorText("Divide by zero"));
    return GeoPoint2D(m_x / k, m_y / k);
}

GeoPoint2D& GeoPoint2D::operator/=(double k)
{
    if (std::fabs(k) <= kZeroMagnitude)
        VYN_THROW(ZeroDivisionError, pointErrorText("Divide by zero"));
    m_x /= k;
    m_y /= k;
    return *this;
}

GeoPoint2D GeoPoint2D::midpoint(const GeoPoint2D& p) const
{
    return (*this + p) * 0.5;
}

double GeoPoint2D::distance(const GeoPoint2D& p) const
{
    return std::sqrt(distanceSquared(p));
}

double GeoPoint2D::distanceSquared(const GeoPoint2D& p) const
{
    const GeoPoint2D d = p - *this;
    return d.m_x * d.m_x + d.m_y * d.m_y;
}

double GeoPoint2D::module() const
{
    return std::sqrt(moduleSquared());
}

double GeoPoint2D::moduleSquared() const
{
    return m_x * m_x + m_y * m_y;
}

double GeoPoint2D::dotProduct(const GeoPoint2D& v) const
{
    return m_x * v.m_x + m_y * v.m_y;
}

double GeoPoint2D::crossProduct(const GeoPoint2D& v) const
{
    return m_x * v.m_y - m_y * v.m_x;
}

double GeoPoint2D::angle() const
{
    return angleRad() * kDegreesPerRadian;
}

double GeoPoint2D::angleRad() const
{
    // A negative zero y (from negation) would give -pi; the range ends at +pi.
    return std::atan2(m_y == 0.0 ? 0.0 : m_y, m_x);
}

double GeoPoint2D::angle(const GeoPoint2D& v) const
{
    return angleRad(v) * kDegreesPerRadian;
}

double GeoPoint2D::angleRad(const GeoPoint2D& v) const
{
    const double cross = m_x * v.m_y - v.m_x * m_y;
    const double dot = m_x * v.m_x + m_y * v.m_y;
    // Signed zeros would make atan2 answer +-pi for a zero vector.
    if (cross == 0.0 && dot == 0.0)
        return 0.0;
    return std::atan2(cross, dot);
}

double GeoPoint2D::segAngle(const GeoPoint2D& p0, const GeoPoint2D& p1, const GeoPoint2D& p2)
{
    const GeoPoint2D u = p1 - p0;
    const GeoPoint2D v = p2 - p0;
    const double lengths = std::sqrt((v.m_y * v.m_y + v.m_x * v.m_x) * (u.m_y * u.m_y + u.m_x * u.m_x));
    // An arm of zero length has no direction: no angle to open.
    if (lengths == 0.0)
        return 0.0;
    const double c = (v.m_y * u.m_y + v.m_x * u.m_x) / lengths;
    if (c >= 1.0)
        return 0.0;
    if (c <= -1.0)
        return kOppositeAngleRad;
    const double a = std::acos(c);
    return v.m_y * u.m_x - v.m_x * u.m_y > 0.0 ? a : -a;
}

double GeoPoint2D::opening() const
{
    return std::sqrt(2.0 * (m_x * m_x + m_y * m_y) * (1.0 - std::cos(std::atan2(m_y, m_x))));
}

void GeoPoint2D::normalize()
{
    const double length = std::sqrt(m_x * m_x + m_y * m_y);
    if (length <= kZeroMagnitude) {
        m_y = 1.0;
        return;
    }
    m_x /= length;
    m_y /= length;
}

GeoPoint2D GeoPoint2D::normalized() const
{
    GeoPoint2D copy(*this);
    copy.normalize();
    return copy;
}

GeoPoint2D GeoPoint2D::getPerpendicularVector() const
{
    return GeoPoint2D(m_y, -m_x).normalized();
}

void GeoPoint2D::turnLeft()
{
    const double x = m_x;
    m_x = -m_y;
    m_y = x;
}

void GeoPoint2D::randomTurnLeft()
{
    // c in [-0.5, 0.5]: a turn of acos(c), between 60 and 120 degrees.
    const double c = static_cast<double>(geoRandom()) / kGeoRandomMax - 0.5;
    const double s = std::sqrt(1.0 - c * c);
    const double x = m_x * c - m_y * s;
    const double y = m_y * c + m_x * s;
    m_x = x;
    m_y = y;
}

namespace {
// Foot of the perpendicular on the infinite line ab; the caller has refused a == b.
GeoPoint2D footOnLine(const GeoPoint2D& p, const GeoPoint2D& a, const GeoPoint2D& b)
{
    const GeoPoint2D direction = b - a;
    const double t = (p - a).dotProduct(direction) / direction.moduleSquared();
    return a + direction * t;
}
} // namespace

GeoPoint2D GeoPoint2D::projected(const GeoPoint2D& a, const GeoPoint2D& b) const
{
    if (a.equals(b, kPointEqualTolerance))
        VYN_THROW(ArithmeticError, pointErrorText("Project on a zero-length segment"));
    return footOnLine(*this, a, b);
}

void GeoPoint2D::project(const GeoPoint2D& a, const GeoPoint2D& b)
{
    *this = projected(a, b);
}

GeoPoint2D GeoPoint2D::projectedImportCurves(const GeoPoint2D& a, const GeoPoint2D& b, double tol) const
{
    // The exact test also guards a tolerance of 0 or less, which alone would let
    // identical points through to a 0/0.
    if (equalVectorDelta(&a, &b, tol) || (b - a).moduleSquared() == 0.0)
        VYN_THROW(FatalError, pointErrorText("Import curve projection fail."));
    return footOnLine(*this, a, b);
}

void GeoPoint2D::flip(const GeoPoint2D& a, const GeoPoint2D& b)
{
    *this = flipped(a, b);
}

GeoPoint2D GeoPoint2D::flipped(const GeoPoint2D& a, const GeoPoint2D& b) const
{
    if (a.equals(b, kPointEqualTolerance))
        VYN_THROW(ArithmeticError, pointErrorText("Mirror with zero-length segment"));
    return footOnLine(*this, a, b) * 2.0 - *this;
}

boost::tuples::tuple<double, double> GeoPoint2D::coordinate(const GeoPoint2D& u, const GeoPoint2D& v) const
{
    const double d = u.m_x * v.m_y - u.m_y * v.m_x;
    if (std::fabs(d) <= kZeroMagnitude)
        VYN_THROW(ArithmeticError, pointErrorText("U and V is co-linear"));
    const double s = (m_x * v.m_y - m_y * v.m_x) / d;
    const double t = (m_y * u.m_x - m_x * u.m_y) / d;
    return boost::tuples::make_tuple(s, t);
}

boost::tuples::tuple<double, double, double> GeoPoint2D::coordinateBary(const GeoPoint2D& p0, const GeoPoint2D& p1,
                                                                        const GeoPoint2D& p2) const
{
    const boost::tuples::tuple<double, double> st = (*this - p0).coordinate(p1 - p0, p2 - p0);
    const double s = boost::tuples::get<0>(st);
    const double t = boost::tuples::get<1>(st);
    return boost::tuples::make_tuple(1.0 - (s + t), s, t);
}

GeoPoint2D GeoPoint2D::maximumFctQuadratic(const GeoPoint2D& p1, const GeoPoint2D& p2, const GeoPoint2D& p3)
{
    const double x1 = p1.m_x, y1 = p1.m_y;
    const double x2 = p2.m_x, y2 = p2.m_y;
    const double x3 = p3.m_x, y3 = p3.m_y;
    if (x1 == x2 || x1 == x3 || x2 == x3)
        return (p2 + p3) / 2.0;
    if (Collinear(p1, p2, p3))
        return (p1 + p3) / 2.0;

    // Divided differences: only differences of distinct abscissas are divided by, so
    // symmetric abscissas (x1 = -x2) are no singularity.
    const double slope12 = (y2 - y1) / (x2 - x1);
    const double slope23 = (y3 - y2) / (x3 - x2);
    const double a = (slope23 - slope12) / (x3 - x1);
    const double b = slope12 - a * (x1 + x2);
    const double c = y1 - a * x1 * x1 - b * x1;
    return GeoPoint2D(-b / (2.0 * a), (4.0 * a * c - b * b) / (4.0 * a));
}

bool equalVectorDelta(const GeoPoint2D* a, const GeoPoint2D* b, double delta)
{
    VYN_REQUIRE(a && b);
    return std::fabs(a->x() - b->x()) < delta && std::fabs(a->y() - b->y()) < delta;
}

} // namespace VynSystem
