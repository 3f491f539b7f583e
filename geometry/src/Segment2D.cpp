// GeoSegment2D: a segment is the curve start + t·(end - start) on [0, 1]. Most
// relations compare lengths or cross products against absolute tolerances in
// drawing units, so they scale with the segment's size where noted.
#include "geometry/Segment2D.h"

#include "core/VynErrors.h"
#include "geometry/CoordAffine.h"
#include "geometry/GeoNumeric.h"
#include "geometry/GeoStatus.h"
#include "geometry/Line2D.h"
#include "geometry/Ray.h"
#include "geometry/Rectangle.h"
#include "geometry/Trnsform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <utility>

namespace VynSystem {

namespace {
// Below this squared length the direction gives no foot parameter.
constexpr double kNullDirectionSquared = 1e-18;
// A foot this close to the excluded parameter is skipped.
constexpr double kExcludedParameterTolerance = 1e-6;
// Point-on-segment by the length sum, as the end-point tests use it.
constexpr double kOnSegmentTolerance = 1e-6;
// Cross products this small count as zero in the crossing test.
constexpr double kCrossingZero = 1e-8;
// Supporting lines with slopes this close are parallel ...
constexpr double kParallelSlopeTolerance = 1e-5;
// ... and the same line when their intercepts are this close too.
constexpr double kSameInterceptTolerance = 0.006;
// Two vertical lines with start x this close are the same line.
constexpr double kSameVerticalTolerance = 1e-5;
// The cross product of two directions at most this large makes them parallel;
// it is not divided by the lengths.
constexpr double kParallelCrossTolerance = 6e-5;
// Per coordinate: a segment this short is not projected onto.
constexpr double kProjectionNullExtent = 1e-4;
// projection() answers 0 below this length.
constexpr double kProjectionMinLength = 1e-5;
// Length of the long segments that stand for a half-line or a line.
constexpr double kLongSegmentLength = 1000000.0;
// relativePosition needs a target segment longer than this.
constexpr double kMinFrameLength = 1e-6;

bool isVertical(const GeoSegment2D& s)
{
    return std::abs(s.p2().x() - s.p1().x()) < kZeroMagnitude;
}

bool nonZeroSameSign(double u, double v)
{
    return u != 0.0 && v != 0.0 && (u > 0.0) == (v > 0.0);
}

// Whether the length sum puts q on s, the test of the end-point functions.
bool liesOn(const GeoSegment2D& s, const GeoPoint2D& q)
{
    return s.contains(q, kOnSegmentTolerance);
}

// Pairings of an end of s1 with an end of s2, in the order the end-point tests
// try them: start-start, start-end, end-start, end-end.
struct EndPairing {
    bool firstIsStart;
    bool secondIsStart;
};
constexpr EndPairing kEndPairings[] = {{true, true}, {true, false}, {false, true}, {false, false}};

GeoPoint2D endOf(const GeoSegment2D& s, bool start)
{
    return start ? s.p1() : s.p2();
}

bool pairingCoincides(const GeoSegment2D& s1, const GeoSegment2D& s2, const EndPairing& pairing)
{
    return endOf(s1, pairing.firstIsStart).equals(endOf(s2, pairing.secondIsStart), kPointEqualTolerance);
}

// The meeting point of two segments of which at least one is null.
TypeIntersection nullSegmentMeeting(const GeoSegment2D& s1, const GeoSegment2D& s2, GeoPoint2D& P)
{
    if (s1.isNull() && s2.isNull()) {
        if (!s1.p1().equals(s2.p1(), kPointEqualTolerance))
            return eNoIntersection;
        P = s1.p1();
        return eOnePoint;
    }
    const GeoSegment2D& point = s1.isNull() ? s1 : s2;
    const GeoSegment2D& other = s1.isNull() ? s2 : s1;
    if (!liesOn(other, point.p1()))
        return eNoIntersection;
    P = point.p1();
    return eOnePoint;
}
} // namespace

GeoSegment2D::GeoSegment2D() = default;

GeoSegment2D::GeoSegment2D(const GeoPoint2D& a, const GeoPoint2D& b) : m_start(a), m_end(b) {}

GeoSegment2D::GeoSegment2D(const GeoSegment2D& other) : GeoCurve(other), m_start(other.m_start), m_end(other.m_end) {}

// Moves copy: the base must not take the source's cached extents.
GeoSegment2D::GeoSegment2D(GeoSegment2D&& other) : GeoCurve(other), m_start(other.m_start), m_end(other.m_end) {}

GeoSegment2D& GeoSegment2D::operator=(const GeoSegment2D& other)
{
    if (this != &other) {
        GeoCurve::operator=(other);
        m_start = other.m_start;
        m_end = other.m_end;
    }
    return *this;
}

GeoSegment2D& GeoSegment2D::operator=(GeoSegment2D&& other)
{
    return *this = static_cast<const GeoSegment2D&>(other);
}

GeoSegment2D::~GeoSegment2D() = default;

double GeoSegment2D::length() const
{
    return m_start.distance(m_end);
}

GeoCurve::CurveType GeoSegment2D::type() const
{
    return eSegment;
}

double GeoSegment2D::start() const
{
    return 0.0;
}

double GeoSegment2D::end() const
{
    return 1.0;
}

GeoCurve* GeoSegment2D::clone() const
{
    return new GeoSegment2D(*this);
}

double GeoSegment2D::period() const
{
    return 0.0;
}

long GeoSegment2D::setDomain(double, double)
{
    return GeoStatus::NotProvided;
}

long GeoSegment2D::startPoint(GeoPoint2D& point) const
{
    point = m_start;
    return GeoStatus::Success;
}

long GeoSegment2D::endPoint(GeoPoint2D& point) const
{
    point = m_end;
    return GeoStatus::Success;
}

// A straight line has zero second and higher derivatives; solvers that ask for
// them work on segments like on any other curve.
long GeoSegment2D::evaluate(double t, int n, GeoPoint2D* derivatives) const
{
    if (n < 0 || derivatives == nullptr)
        return GeoStatus::InvalidArgument;
    GeoPoint2D derivative;
    evaluate(t, derivatives[0], derivative);
    if (n >= 1)
        derivatives[1] = derivative;
    for (int k = 2; k <= n; ++k)
        derivatives[k] = GeoPoint2D(0.0, 0.0);
    return GeoStatus::Success;
}

long GeoSegment2D::evaluate(double t, GeoPoint2D& point, GeoPoint2D& derivative) const
{
    derivative = m_end - m_start;
    point = m_start + t * derivative;
    return GeoStatus::Success;
}

long GeoSegment2D::evaluate(double t, GeoPoint2D& point) const
{
    point = m_start;
    point.translate(t * (m_end - m_start));
    return GeoStatus::Success;
}

long GeoSegment2D::pullBack(GeoPoint2D point, GeoPoint2D& foot, double& t, double& distance, double,
                            double excluded) const
{
    const GeoPoint2D d = m_end - m_start;
    const double dd = d.dotProduct(d);
    if (dd <= kNullDirectionSquared) {
        t = 0.0;
        foot = m_start;
    } else {
        t = d.dotProduct(point - m_start) / dd;
        if (!pullIntoDomain(t))
            return GeoStatus::NoFurtherResult;
        foot = m_start + t * d;
    }
    if (std::abs(t - excluded) <= kExcludedParameterTolerance)
        return GeoStatus::NoFurtherResult;
    distance = point.distance(foot);
    return GeoStatus::Success;
}

// Solves origin + t·v = start + s·e. A hit through an end point is left undetermined:
// the neighbouring curve sees it too, and the caller casts another ray. A hit behind
// the origin is not on the ray, however close: snapping t onto 0 would count edges up
// to 5e-6·|v| behind the probe point, and flip its inside answer.
long GeoSegment2D::updateIntercepts(CRay* ray, int& count)
{
    if (ray == nullptr)
        return GeoStatus::InvalidArgument;
    const GeoPoint2D e = m_end - m_start;
    const GeoPoint2D w = ray->origin() - m_start;
    const GeoPoint2D v = ray->Velocity();
    const double a = e.crossProduct(v);
    if (std::abs(a) <= kPivotTolerance)
        return GeoStatus::NoFurtherResult;
    double t = w.crossProduct(e) / a;
    double s = w.crossProduct(v) / a;
    if (!ray->PullIntoDomain(t) || !pullIntoDomain(s))
        return GeoStatus::Success;
    if (std::abs(s) <= kPivotTolerance || std::abs(s - 1.0) <= kPivotTolerance)
        return GeoStatus::NoFurtherResult;
    ++count;
    return GeoStatus::Success;
}

long GeoSegment2D::updateExtents(bool, bool skipStart, GeoRectangle& rectangle, GeoAffine* affine)
{
    if (!skipStart)
        rectangle.include(m_start, affine);
    rectangle.include(m_end, affine);
    return GeoStatus::Success;
}

long GeoSegment2D::nextSlice(int& count, GeoCurve*& slice)
{
    std::unique_ptr<GeoSegment2D> copy(new (std::nothrow) GeoSegment2D(*this));
    if (!copy)
        return GeoStatus::NoMemory;
    slice = copy.release();
    ++count;
    delete this;
    return GeoStatus::NoFurtherResult;
}

bool GeoSegment2D::affineInvariant() const
{
    return true;
}

long GeoSegment2D::reverse()
{
    std::swap(m_start, m_end);
    return GeoStatus::Success;
}

int GeoSegment2D::complexity() const
{
    return 1;
}

long GeoSegment2D::resetStart(double t)
{
    GeoPoint2D point;
    evaluate(t, point);
    m_start = point;
    return GeoStatus::Success;
}

long GeoSegment2D::resetEnd(double t)
{
    GeoPoint2D point;
    evaluate(t, point);
    m_end = point;
    return GeoStatus::Success;
}

const GeoPoint2D& GeoSegment2D::origin() const
{
    return m_start;
}

void GeoSegment2D::setSegment(const GeoPoint2D& a, const GeoPoint2D& b)
{
    m_start = a;
    m_end = b;
}

bool GeoSegment2D::equals(const GeoSegment2D& s) const
{
    return m_start.equals(s.m_start, kPointEqualTolerance) && m_end.equals(s.m_end, kPointEqualTolerance);
}

bool GeoSegment2D::operator==(const GeoSegment2D& s) const
{
    return equals(s);
}

bool GeoSegment2D::operator!=(const GeoSegment2D& s) const
{
    return !equals(s);
}

bool GeoSegment2D::isNull() const
{
    return m_start.equals(m_end, kPointEqualTolerance);
}

GeoSegment2D& GeoSegment2D::operator+=(const GeoPoint2D& v)
{
    translate(v);
    return *this;
}

GeoSegment2D::operator QLineF() const
{
    return QLineF(m_start.x(), m_start.y(), m_end.x(), m_end.y());
}

double GeoSegment2D::lengthSquared() const
{
    return m_start.distanceSquared(m_end);
}

GeoPoint2D GeoSegment2D::direction() const
{
    return m_end - m_start;
}

GeoPoint2D GeoSegment2D::normal() const
{
    const GeoPoint2D d = direction();
    return GeoPoint2D(d.y(), -d.x());
}

GeoPoint2D GeoSegment2D::center() const
{
    return pointAt(0.5);
}

GeoPoint2D GeoSegment2D::pointAt(double t) const
{
    return m_start + t * (m_end - m_start);
}

double GeoSegment2D::slope() const
{
    if (isVertical(*this))
        return kGeoInfinity;
    return (m_end.y() - m_start.y()) / (m_end.x() - m_start.x());
}

double GeoSegment2D::intercept() const
{
    if (isVertical(*this))
        return kGeoInfinity;
    return (m_start.y() * m_end.x() - m_end.y() * m_start.x()) / (m_end.x() - m_start.x());
}

double GeoSegment2D::angle() const
{
    return direction().angle();
}

double GeoSegment2D::angleRad() const
{
    return direction().angleRad();
}

double GeoSegment2D::angle(const GeoSegment2D& s) const
{
    return direction().angle(s.direction());
}

double GeoSegment2D::angleRad(const GeoSegment2D& s) const
{
    return direction().angleRad(s.direction());
}

GeoPoint2D& GeoSegment2D::nearTo(const GeoPoint2D& q)
{
    return q.distanceSquared(m_end) < q.distanceSquared(m_start) ? m_end : m_start;
}

std::string GeoSegment2D::toString() const
{
    return "(" + m_start.toString() + ", " + m_end.toString() + ")";
}

bool GeoSegment2D::contains(const GeoPoint2D& q, const double& tol) const
{
    return tol > std::abs(length() - m_start.distance(q) - m_end.distance(q));
}

bool GeoSegment2D::collinear(const GeoPoint2D& q, double tol) const
{
    return q.collinear(m_start, m_end, tol);
}

bool GeoSegment2D::intersect(const GeoPoint2D& q, double tol) const
{
    const double lengthSq = lengthSquared();
    return collinear(q, tol) && lengthSq >= q.distanceSquared(m_start) && lengthSq >= q.distanceSquared(m_end);
}

bool GeoSegment2D::pointAboveSegment(const GeoPoint2D& q) const
{
    if (q.y() < std::min(m_start.y(), m_end.y()) || q.y() > std::max(m_start.y(), m_end.y()))
        return false;
    if (slope() == kGeoInfinity)
        return q.x() > m_start.x();
    const double dy = m_end.y() - m_start.y();
    if (dy == 0.0)
        return false;
    // q.x beyond the line's x at q's height, by the sign of a cross product rather
    // than through slope and intercept, whose rounding decides points on the line.
    const double cross = (m_end.x() - m_start.x()) * (q.y() - m_start.y()) - dy * (q.x() - m_start.x());
    return cross * dy < 0.0;
}

GeoPoint2D GeoSegment2D::projected(const GeoPoint2D& q) const
{
    if (isNull())
        return m_start;
    return q.projected(m_start, m_end);
}

GeoPoint2D GeoSegment2D::project(const GeoPoint2D& q, bool bounded, bool* inside) const
{
    if (std::abs(m_start.x() - m_end.x()) < kProjectionNullExtent
        && std::abs(m_start.y() - m_end.y()) < kProjectionNullExtent) {
        if (!bounded)
            VYN_THROW(ArithmeticError, "Un-bounded projection on a null segment!");
        // The start is the whole segment, so the answer lies on it.
        if (inside)
            *inside = true;
        return m_start;
    }
    const GeoPoint2D foot = q.projected(m_start, m_end);
    if (!bounded && inside == nullptr)
        return foot;
    const double lengthSq = lengthSquared();
    if (lengthSq >= foot.distanceSquared(m_start) && lengthSq >= foot.distanceSquared(m_end)) {
        if (inside)
            *inside = true;
        return foot;
    }
    if (inside)
        *inside = bounded;
    if (!bounded)
        return foot;
    return foot.distanceSquared(m_start) < foot.distanceSquared(m_end) ? m_start : m_end;
}

float GeoSegment2D::projection(const GeoPoint2D& q) const
{
    const GeoPoint2D v = m_end - m_start;
    const float l = static_cast<float>(v.module());
    if (l > kProjectionMinLength)
        return static_cast<float>(v.dotProduct(q - m_start) / static_cast<double>(l * l));
    return 0.0f;
}

double GeoSegment2D::distance(const GeoPoint2D& q) const
{
    GeoPoint2D foot;
    return distance(q, foot);
}

double GeoSegment2D::distance(const GeoPoint2D& q, GeoPoint2D& foot) const
{
    foot = projected(q);
    const double l = length();
    if (l >= foot.distance(m_start) && l >= foot.distance(m_end))
        return q.distance(foot);
    foot = foot.distance(m_start) < foot.distance(m_end) ? m_start : m_end;
    return q.distance(foot);
}

bool GeoSegment2D::absoluteIntersection(const GeoSegment2D& s1, const GeoSegment2D& s2)
{
    const GeoPoint2D& A = s1.m_start;
    const GeoPoint2D& B = s1.m_end;
    const GeoPoint2D& C = s2.m_start;
    const GeoPoint2D& D = s2.m_end;
    if (std::min(A.x(), B.x()) > std::max(C.x(), D.x()) || std::min(C.x(), D.x()) > std::max(A.x(), B.x())
        || std::min(A.y(), B.y()) > std::max(C.y(), D.y()) || std::min(C.y(), D.y()) > std::max(A.y(), B.y()))
        return false;

    auto snapped = [](double cross) { return std::abs(cross) <= kCrossingZero ? 0.0 : cross; };
    const GeoPoint2D ab = A - B;
    const double d1 = snapped(ab.crossProduct(A - C));
    const double d2 = snapped(ab.crossProduct(A - D));
    if (d1 == 0.0 && d2 == 0.0)
        return false;
    if (nonZeroSameSign(d1, d2))
        return false;
    const GeoPoint2D cd = C - D;
    const double e1 = snapped(cd.crossProduct(C - A));
    const double e2 = snapped(cd.crossProduct(C - B));
    return !nonZeroSameSign(e1, e2);
}

TypeIntersection GeoSegment2D::intersectionPoint(const GeoSegment2D& s1, const GeoSegment2D& s2, GeoPoint2D& P)
{
    const bool vertical1 = isVertical(s1);
    const bool vertical2 = isVertical(s2);
    if (vertical1 && vertical2)
        return std::abs(s1.m_start.x() - s2.m_start.x()) < kSameVerticalTolerance ? eCoincident : eNoIntersection;
    if (vertical1) {
        const double x = (s1.m_start.x() + s1.m_end.x()) / 2.0;
        P = GeoPoint2D(x, s2.slope() * x + s2.intercept());
        return eOnePoint;
    }
    if (vertical2) {
        const double x = (s2.m_start.x() + s2.m_end.x()) / 2.0;
        P = GeoPoint2D(x, s1.slope() * x + s1.intercept());
        return eOnePoint;
    }
    const double m1 = s1.slope();
    const double m2 = s2.slope();
    const double b1 = s1.intercept();
    const double b2 = s2.intercept();
    if (std::abs(m1 - m2) < kParallelSlopeTolerance)
        return std::abs(b1 - b2) < kSameInterceptTolerance ? eCoincident : eNoIntersection;
    P = GeoPoint2D((b2 - b1) / (m1 - m2), (m1 * b2 - m2 * b1) / (m1 - m2));
    return eOnePoint;
}

TypeIntersection GeoSegment2D::intersectEndpoint(const GeoSegment2D& s1, const GeoSegment2D& s2, GeoPoint2D& P)
{
    // A null segment has no line of its own: it meets the other where its point lies on it.
    if (s1.isNull() || s2.isNull())
        return nullSegmentMeeting(s1, s2, P);
    const TypeIntersection lines = intersectionPoint(s1, s2, P);
    if (lines == eCoincident) {
        // On one line, a shared end is the meeting point only when the segments
        // do not overlap beyond it.
        for (const EndPairing& pairing : kEndPairings) {
            if (!pairingCoincides(s1, s2, pairing))
                continue;
            const GeoPoint2D farEnd1 = endOf(s1, !pairing.firstIsStart);
            const GeoPoint2D farEnd2 = endOf(s2, !pairing.secondIsStart);
            if (!liesOn(s1, farEnd2) && !liesOn(s2, farEnd1)) {
                P = endOf(s1, pairing.firstIsStart);
                return eOnePoint;
            }
        }
        return eNoIntersection;
    }
    if (lines == eOnePoint) {
        if (liesOn(s1, P) && liesOn(s2, P))
            return eOnePoint;
        for (const EndPairing& pairing : kEndPairings) {
            if (pairingCoincides(s1, s2, pairing)) {
                P = endOf(s1, pairing.firstIsStart);
                return eOnePoint;
            }
        }
    }
    return eNoIntersection;
}

QListEx<GeoPoint2D> GeoSegment2D::intersectionPoints(const GeoSegment2D& s1, const GeoSegment2D& s2)
{
    QListEx<GeoPoint2D> points;
    GeoPoint2D P;
    if (intersectEndpoint(s1, s2, P) == eOnePoint) {
        points.append(P);
        return points;
    }
    const bool s2StartOnS1 = liesOn(s1, s2.m_start);
    if (s2StartOnS1 && liesOn(s1, s2.m_end)) {
        points.append(s2.m_start);
        points.append(s2.m_end);
    } else if (liesOn(s2, s1.m_start)) {
        points.append(s1.m_start);
        if (liesOn(s2, s1.m_end))
            points.append(s1.m_end);
        else
            points.append(s2StartOnS1 ? s2.m_start : s2.m_end);
    } else if (liesOn(s2, s1.m_end)) {
        points.append(s1.m_end);
        points.append(s2StartOnS1 ? s2.m_start : s2.m_end);
    }
    return points;
}

bool GeoSegment2D::intersect(const GeoSegment2D& s, GeoPoint2D* P, bool bounded, bool* within) const
{
    if (isNull() || s.isNull())
        return false;
    const GeoLine2D L(m_start, m_end);
    const GeoLine2D M(s.m_start, s.m_end);
    if (bounded) {
        if (nonZeroSameSign(L.substitute(s.m_start), L.substitute(s.m_end))
            || nonZeroSameSign(M.substitute(m_start), M.substitute(m_end)))
            return false;
        if (within)
            *within = true;
        return L.intersect(M, P);
    }
    GeoPoint2D crossing;
    const bool found = L.intersect(M, &crossing);
    if (found && P)
        P->setXY(crossing.x(), crossing.y());
    // Parallel lines have no point whose position could be judged.
    if (within) {
        const double lengthSq = lengthSquared();
        *within = found && lengthSq >= crossing.distanceSquared(m_start)
            && lengthSq >= crossing.distanceSquared(m_end);
    }
    return found;
}

bool GeoSegment2D::paralleled(const GeoSegment2D& s1, const GeoSegment2D& s2)
{
    return paralleled(s1.m_start, s1.m_end, s2.m_start, s2.m_end);
}

bool GeoSegment2D::paralleled(const GeoPoint2D& a, const GeoPoint2D& b, const GeoPoint2D& c, const GeoPoint2D& d)
{
    return std::abs((a - b).crossProduct(c - d)) <= kParallelCrossTolerance;
}

void GeoSegment2D::translate(const GeoPoint2D& v)
{
    m_start.translate(v);
    m_end.translate(v);
}

void GeoSegment2D::translate(double dx, double dy)
{
    m_start.translate(dx, dy);
    m_end.translate(dx, dy);
}

GeoSegment2D GeoSegment2D::translated(const GeoPoint2D& v) const
{
    GeoSegment2D copy(*this);
    copy.translate(v);
    return copy;
}

GeoSegment2D GeoSegment2D::translated(double dx, double dy) const
{
    GeoSegment2D copy(*this);
    copy.translate(dx, dy);
    return copy;
}

void GeoSegment2D::rotate(double deg)
{
    rotate(deg, GeoPoint2D::origin());
}

void GeoSegment2D::rotate(double deg, const GeoPoint2D& c)
{
    const boost::tuples::tuple<double, double> sc = sincos(deg);
    rotate(sc.get<0>(), sc.get<1>(), c);
}

void GeoSegment2D::rotate(double s, double c)
{
    rotate(s, c, GeoPoint2D::origin());
}

void GeoSegment2D::rotate(double s, double c, const GeoPoint2D& p)
{
    // The centre may be one of the end points: rotate about a copy.
    const GeoPoint2D centre(p.x(), p.y());
    m_start.rotate(s, c, centre);
    m_end.rotate(s, c, centre);
}

GeoSegment2D GeoSegment2D::rotated(double deg) const
{
    GeoSegment2D copy(*this);
    copy.rotate(deg);
    return copy;
}

GeoSegment2D GeoSegment2D::rotated(double deg, const GeoPoint2D& c) const
{
    GeoSegment2D copy(*this);
    copy.rotate(deg, c);
    return copy;
}

GeoSegment2D GeoSegment2D::rotated(double s, double c) const
{
    GeoSegment2D copy(*this);
    copy.rotate(s, c);
    return copy;
}

GeoSegment2D GeoSegment2D::rotated(double s, double c, const GeoPoint2D& p) const
{
    GeoSegment2D copy(*this);
    copy.rotate(s, c, p);
    return copy;
}

void GeoSegment2D::flip(const GeoPoint2D& a, const GeoPoint2D& b)
{
    // Mirror copies first: a or b may be one of the end points.
    GeoPoint2D start = m_start;
    GeoPoint2D end = m_end;
    start.flip(a, b);
    end.flip(a, b);
    m_start = start;
    m_end = end;
}

GeoSegment2D GeoSegment2D::flipped(const GeoPoint2D& a, const GeoPoint2D& b) const
{
    GeoSegment2D copy(*this);
    copy.flip(a, b);
    return copy;
}

void GeoSegment2D::scale(const double& f)
{
    const double factor = f; // f may alias a coordinate of this segment
    const GeoPoint2D c = center();
    m_start.scale(factor, factor, c);
    m_end.scale(factor, factor, c);
}

long GeoSegment2D::transform(const GeoTransform& t)
{
    if (!t.affine())
        return GeoStatus::NotProvided;
    GeoPoint2D start;
    GeoPoint2D end;
    t.applyToPoint(m_start, start);
    t.applyToPoint(m_end, end);
    m_start = start;
    m_end = end;
    return GeoStatus::Success;
}

GeoSegment2D GeoSegment2D::transformed(const GeoTransform& t) const
{
    GeoSegment2D copy(*this);
    copy.transform(t);
    return copy;
}

GeoSegment2D GeoSegment2D::halfRight() const
{
    const GeoPoint2D u = direction().normalized();
    return GeoSegment2D(m_start, m_start + kLongSegmentLength * u);
}

GeoSegment2D GeoSegment2D::right() const
{
    const GeoPoint2D u = direction().normalized();
    return GeoSegment2D(m_end - kLongSegmentLength * u, m_start + kLongSegmentLength * u);
}

double GeoSegmentDistanceHelper::pointSegmentDistance(double x, double y, double x1, double y1, double x2,
                                                      double y2)
{
    double X;
    if (std::abs(x1 - x2) <= kZeroMagnitude)
        X = x1;
    else if (std::abs(y1 - y2) <= kZeroMagnitude)
        X = std::abs(x2 - x) > std::abs(x1 - x) ? x1 : x2;
    else
        X = (y - y1) * (x2 - x1) / (y2 - y1) + x1;
    return X - x;
}

double GeoSegmentDistanceHelper::pointSegmentDistanceX(const GeoPoint2D& p, const GeoPoint2D& a, const GeoPoint2D& b)
{
    return pointSegmentDistance(p.x(), p.y(), a.x(), a.y(), b.x(), b.y());
}

double GeoSegmentDistanceHelper::pointSegmentDistanceY(const GeoPoint2D& p, const GeoPoint2D& a, const GeoPoint2D& b)
{
    return pointSegmentDistance(p.y(), p.x(), a.y(), a.x(), b.y(), b.x());
}

GeoPoint2D relativePosition(const GeoPoint2D& q, const GeoSegment2D& s1, const GeoSegment2D& s2, bool flag)
{
    const double targetLength = s2.length();
    VYN_REQUIRE(targetLength > kMinFrameLength);
    const CoordAffine source(s1, !flag);
    const CoordAffine target(s2, !flag);
    const GeoPoint2D r = source.Relative(q) / (s1.length() / targetLength);
    return target.Universelle(r);
}

} // namespace VynSystem
