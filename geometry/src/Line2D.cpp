// GeoLine2D: the oriented line a·x + b·y + c = 0 with direction (-b, a). The
// coefficients keep whatever scale they were built with, so parallelism and
// equality are judged relative to their magnitudes.
#include "geometry/Line2D.h"

#include "geometry/GeoNumeric.h"
#include "geometry/GeoStatus.h"
#include "geometry/Segment2D.h"
#include "geometry/Trnsform.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>

namespace VynSystem {

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kFullTurnDegrees = 360.0;
// Raw line values this close to zero put a segment end on the line.
constexpr double kOnLineValue = 1e-6;

// |u - v| within kZeroMagnitude of the larger of the two magnitudes.
bool relativelyEqual(double u, double v)
{
    return std::abs(u - v) <= kZeroMagnitude * std::max(std::abs(u), std::abs(v));
}

// The angle brought into (-180, 180]; fmod keeps huge or infinite angles from
// looping, and is exact, so moderate angles come out as by repeated turns.
double normalizedAngle(double angle)
{
    angle = std::fmod(angle, kFullTurnDegrees);
    if (angle <= -kFullTurnDegrees / 2.0)
        angle += kFullTurnDegrees;
    else if (angle > kFullTurnDegrees / 2.0)
        angle -= kFullTurnDegrees;
    return angle;
}
} // namespace

GeoLine2D::GeoLine2D() = default;

GeoLine2D::GeoLine2D(double a, double b, double c) : a(a), b(b), c(c) {}

GeoLine2D::GeoLine2D(const boost::tuples::tuple<double, double, double>& coefficients)
    : a(coefficients.get<0>()), b(coefficients.get<1>()), c(coefficients.get<2>())
{
}

GeoLine2D::GeoLine2D(double k, double d) : a(k), b(-1.0), c(d) {}

GeoLine2D::GeoLine2D(const GeoPoint2D& p1, const GeoPoint2D& p2)
    : a(p2.y() - p1.y()), b(p1.x() - p2.x()), c(p1.y() * p2.x() - p2.y() * p1.x())
{
}

// Callers rely on the direction pointing at angle + 180 degrees.
GeoLine2D::GeoLine2D(double angle, const GeoPoint2D& p)
{
    angle = normalizedAngle(angle);
    if (std::abs(angle - 90.0) <= kZeroMagnitude) {
        setCoeff(-1.0, 0.0, p.x());
    } else if (std::abs(angle + 90.0) <= kZeroMagnitude) {
        setCoeff(1.0, 0.0, -p.x());
    } else {
        const double t = std::tan(angle * kRadiansPerDegree);
        if (-90.0 < angle && angle < 90.0)
            setCoeff(-t, 1.0, t * p.x() - p.y());
        else
            setCoeff(t, -1.0, p.y() - t * p.x());
    }
}

// A fresh base: the copy is a new object with its own id and no extents.
GeoLine2D::GeoLine2D(const GeoLine2D& other) : GeoCurve(), a(other.a), b(other.b), c(other.c) {}

GeoLine2D& GeoLine2D::operator=(const GeoLine2D& other)
{
    if (this != &other) {
        GeoCurve::operator=(other);
        setCoeff(other.a, other.b, other.c);
    }
    return *this;
}

GeoLine2D::~GeoLine2D() = default;

double GeoLine2D::length() const
{
    return kGeoInfinity;
}

GeoCurve::CurveType GeoLine2D::type() const
{
    return eLine;
}

double GeoLine2D::start() const
{
    return -kGeoInfinity;
}

double GeoLine2D::end() const
{
    return kGeoInfinity;
}

GeoCurve* GeoLine2D::clone() const
{
    return new GeoLine2D(*this);
}

double GeoLine2D::period() const
{
    return 0.0;
}

bool GeoLine2D::affineInvariant() const
{
    return true;
}

void GeoLine2D::getCoeff(double& a, double& b, double& c) const
{
    a = this->a;
    b = this->b;
    c = this->c;
}

void GeoLine2D::setCoeff(double a, double b, double c)
{
    this->a = a;
    this->b = b;
    this->c = c;
}

boost::tuples::tuple<double, double, double> GeoLine2D::coeff() const
{
    return boost::tuples::make_tuple(a, b, c);
}

GeoLine2D::operator boost::tuples::tuple<double, double, double>() const
{
    return coeff();
}

const GeoLine2D& GeoLine2D::xAxis()
{
    static const GeoLine2D axis(0.0, 1.0, 0.0);
    return axis;
}

const GeoLine2D& GeoLine2D::yAxis()
{
    static const GeoLine2D axis(1.0, 0.0, 0.0);
    return axis;
}

std::string GeoLine2D::toString() const
{
    return (boost::format("(%g, %g, %g)") % a % b % c).str();
}

bool GeoLine2D::isNull() const
{
    return isHorizontal() && isVertical();
}

bool GeoLine2D::isHorizontal() const
{
    return std::abs(a) <= kZeroMagnitude;
}

bool GeoLine2D::isVertical() const
{
    return std::abs(b) <= kZeroMagnitude;
}

GeoPoint2D GeoLine2D::direction() const
{
    return GeoPoint2D(-b, a);
}

GeoPoint2D GeoLine2D::normal() const
{
    return GeoPoint2D(a, b);
}

double GeoLine2D::slope() const
{
    return isVertical() ? kGeoInfinity : -a / b;
}

double GeoLine2D::interceptX() const
{
    return isHorizontal() ? kGeoInfinity : -c / a;
}

double GeoLine2D::interceptY() const
{
    return isVertical() ? kGeoInfinity : -c / b;
}

double GeoLine2D::substitute(const GeoPoint2D& p) const
{
    return substitute(p.x(), p.y());
}

double GeoLine2D::substitute(double x, double y) const
{
    return a * x + b * y + c;
}

double GeoLine2D::angle() const
{
    return angleRad() * kDegreesPerRadian;
}

double GeoLine2D::angleRad() const
{
    return std::atan2(a, -b);
}

double GeoLine2D::angle(const GeoLine2D& l) const
{
    return angleRad(l) * kDegreesPerRadian;
}

double GeoLine2D::angleRad(const GeoLine2D& l) const
{
    return std::atan2(a * l.b - b * l.a, a * l.a + b * l.b);
}

bool GeoLine2D::parallel(const GeoLine2D& l) const
{
    return relativelyEqual(l.a * b, l.b * a);
}

bool GeoLine2D::perpendicular(const GeoLine2D& l) const
{
    return std::abs(l.b * b + l.a * a) <= kZeroMagnitude * std::max(std::abs(l.b * b), std::abs(l.a * a));
}

bool GeoLine2D::operator==(const GeoLine2D& l) const
{
    return equals(l);
}

bool GeoLine2D::operator!=(const GeoLine2D& l) const
{
    return !equals(l);
}

// Same oriented line: proportional by a positive factor.
bool GeoLine2D::equals(const GeoLine2D& l) const
{
    if (!relativelyEqual(a * l.b, b * l.a))
        return false;
    if (isHorizontal())
        return b * l.b > 0.0 && relativelyEqual(b * l.c, l.b * c);
    return a * l.a > 0.0 && relativelyEqual(a * l.c, l.a * c);
}

double GeoLine2D::distance(const GeoPoint2D& p) const
{
    if (isNull())
        return 0.0;
    return std::abs(substitute(p)) / std::sqrt(a * a + b * b);
}

double GeoLine2D::distance(const GeoLine2D& l) const
{
    if (!parallel(l))
        return 0.0;
    // A null line is parallel to everything but has no point to measure from.
    if (l.isNull())
        return 0.0;
    const GeoPoint2D q = std::abs(l.b) > kZeroMagnitude ? GeoPoint2D(0.0, -l.c / l.b) : GeoPoint2D(-l.c / l.a, 0.0);
    return distance(q);
}

std::pair<GeoPoint2D, GeoPoint2D> GeoLine2D::anchors() const
{
    if (isNull())
        return {GeoPoint2D(0.0, 0.0), GeoPoint2D(0.0, 0.0)};
    if (isVertical()) {
        const GeoPoint2D P(-c / a, 0.0);
        return {P, P + GeoPoint2D(0.0, 1.0)};
    }
    if (isHorizontal()) {
        const GeoPoint2D P(0.0, -c / b);
        return {P, P + GeoPoint2D(1.0, 0.0)};
    }
    const GeoPoint2D P = std::abs(c / b) > std::abs(c / a) ? GeoPoint2D(-c / a, 0.0) : GeoPoint2D(0.0, -c / b);
    return {P, P + direction()};
}

bool GeoLine2D::intersect(const GeoLine2D& l, GeoPoint2D* p) const
{
    const double det = a * l.b - l.a * b;
    if (std::abs(det) <= kZeroMagnitude)
        return false;
    if (p)
        p->setXY((l.c * b - c * l.b) / det, -((l.c * a - l.a * c) / det));
    return true;
}

bool GeoLine2D::intersect(const GeoPoint2D& p, double tol) const
{
    return std::abs(substitute(p)) <= tol;
}

bool GeoLine2D::intersect(const GeoSegment2D& s, GeoPoint2D* p, bool bounded, bool* crosses) const
{
    if (isNull())
        return false;
    const GeoPoint2D s1 = s.p1();
    const GeoPoint2D s2 = s.p2();
    const double f1 = substitute(s1);
    const double f2 = substitute(s2);
    const bool strictlyOneSide = std::abs(f1) > kOnLineValue && std::abs(f2) > kOnLineValue && f1 * f2 > 0.0;
    if (bounded) {
        if (strictlyOneSide)
            return false;
        if (crosses)
            *crosses = true;
        if (!p)
            return true;
        return intersect(GeoLine2D(s1, s2), p);
    }
    const bool found = intersect(GeoLine2D(s1, s2), p);
    if (crosses)
        *crosses = !strictlyOneSide;
    return found;
}

GeoPoint2D GeoLine2D::project(const GeoPoint2D& p) const
{
    if (isNull())
        return p;
    const double e = b * p.x() - a * p.y();
    const double f = a * a + b * b;
    return GeoPoint2D((b * e - c * a) / f, -((c * b + a * e) / f));
}

GeoPoint2D GeoLine2D::reflect(const GeoPoint2D& p) const
{
    if (isNull())
        return p;
    const double f = a * a - b * b;
    const double g = a * a + b * b;
    const double x = p.x();
    const double y = p.y();
    return GeoPoint2D((-(x * f) - (b * y + c) * 2.0 * a) / g, (y * f - (a * x + c) * 2.0 * b) / g);
}

GeoSegment2D GeoLine2D::reflect(const GeoSegment2D& s) const
{
    return GeoSegment2D(reflect(s.p1()), reflect(s.p2()));
}

void GeoLine2D::translate(const GeoPoint2D& v)
{
    translate(v.x(), v.y());
}

void GeoLine2D::translate(double dx, double dy)
{
    c -= a * dx + b * dy;
}

GeoLine2D GeoLine2D::translated(const GeoPoint2D& v) const
{
    GeoLine2D copy(*this);
    copy.translate(v);
    return copy;
}

GeoLine2D GeoLine2D::translated(double dx, double dy) const
{
    GeoLine2D copy(*this);
    copy.translate(dx, dy);
    return copy;
}

void GeoLine2D::rotate(double angle, const GeoPoint2D& centre)
{
    const boost::tuples::tuple<double, double> sc = sincos(angle);
    rotate(sc.get<0>(), sc.get<1>(), centre);
}

void GeoLine2D::rotate(double angle)
{
    rotate(angle, GeoPoint2D::origin());
}

// The centre keeps its signed value on the line, so it turns about it.
void GeoLine2D::rotate(double sinA, double cosA, const GeoPoint2D& centre)
{
    const double rotatedA = a * cosA - b * sinA;
    const double rotatedB = b * cosA + a * sinA;
    c = c - (rotatedA - a) * centre.x() - (rotatedB - b) * centre.y();
    a = rotatedA;
    b = rotatedB;
}

void GeoLine2D::rotate(double sinA, double cosA)
{
    rotate(sinA, cosA, GeoPoint2D::origin());
}

GeoLine2D GeoLine2D::rotated(double angle, const GeoPoint2D& centre) const
{
    GeoLine2D copy(*this);
    copy.rotate(angle, centre);
    return copy;
}

GeoLine2D GeoLine2D::rotated(double angle) const
{
    GeoLine2D copy(*this);
    copy.rotate(angle);
    return copy;
}

GeoLine2D GeoLine2D::rotated(double sinA, double cosA, const GeoPoint2D& centre) const
{
    GeoLine2D copy(*this);
    copy.rotate(sinA, cosA, centre);
    return copy;
}

GeoLine2D GeoLine2D::rotated(double sinA, double cosA) const
{
    GeoLine2D copy(*this);
    copy.rotate(sinA, cosA);
    return copy;
}

// Maps two points in the order of the direction, so the image keeps the
// orientation; assigning a fresh line resets the id and drops the extents.
long GeoLine2D::transform(const GeoTransform& t)
{
    if (!t.affine())
        return GeoStatus::NotProvided;
    if (isNull()) {
        *this = GeoLine2D();
        return GeoStatus::Success;
    }
    const GeoPoint2D q = anchors().first;
    GeoPoint2D image1;
    GeoPoint2D image2;
    t.applyToPoint(q, image1);
    t.applyToPoint(q + direction(), image2);
    *this = GeoLine2D(image1, image2);
    return GeoStatus::Success;
}

} // namespace VynSystem
