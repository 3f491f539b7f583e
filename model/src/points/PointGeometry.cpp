// Plane geometry on the model's points and the piece rotators. Everything works on
// plain positions; only the transforms touch a point's notch orientation, punch
// transform and grading. Scratch positions are local values: no point is created.
#include "model/PointGeometry.h"

#include "model/CDbPointVYN.h"

#include "core/VynErrors.h"
#include "geometry/GeoNumeric.h"
#include "geometry/Rectangle.h"
#include "geometry/Trnsform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VynSystem {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kQuarterPi = kPi / 4.0;
// Below this angle from the horizontal a point snaps horizontally, above its
// complement vertically, in between onto the diagonal.
constexpr double kEighthPi = 0.39269908169872414;
constexpr double kThreeEighthsPi = 1.1780972450961724;
// The tolerance under which the kernel refuses to project onto a line.
constexpr double kImportProjectionTolerance = 1e-7;

// Foot of p on the line ab. A line whose two points coincide exactly has no
// direction: its foot is a, so no caller ever sees a NaN.
GeoPoint2D footOnLine(const GeoPoint2D& p, const GeoPoint2D& a, const GeoPoint2D& b)
{
    const GeoPoint2D ab = b - a;
    const double lengthSquared = ab.moduleSquared();
    if (lengthSquared == 0.0)
        return a;
    const double t = (p - a).dotProduct(ab) / lengthSquared;
    return GeoPoint2D(a.x() + t * ab.x(), a.y() + t * ab.y());
}

// Writes only the position, so a model point given as output keeps its identity.
void writePosition(GeoPoint2D* out, const GeoPoint2D& value)
{
    out->setXY(value.x(), value.y());
}

// The 2 by 2 matrix [[m11, m12], [m21, m22]] acting on column vectors.
struct Linear2D {
    double m11;
    double m12;
    double m21;
    double m22;

    GeoPoint2D apply(double x, double y) const { return GeoPoint2D(m11 * x + m12 * y, m21 * x + m22 * y); }
};

Linear2D rotationMatrix(double sinA, double cosA)
{
    return Linear2D{cosA, -sinA, sinA, cosA};
}

bool carriesPunch(const CDbPointVYN& point)
{
    return point.isPunchHole() && point.punchFeature() != nullptr;
}

// dst's punch transform becomes source's transform times the transpose of L. Read
// before written, so dst may share its punch with the source.
void transformPunch(const CDbPointVYN& source, const Linear2D& linear, CDbPointVYN* dst)
{
    const PunchFeature original = *source.punchFeature();
    PunchFeature& target = *dst->punchFeature();
    target.a11 = original.a11;
    target.a12 = original.a12;
    target.a21 = original.a21;
    target.a22 = original.a22;
    target.matrixMultiplyPunchHole(linear.m11, linear.m21, linear.m12, linear.m22);
}

} // namespace

double signValue(double v)
{
    return v < 0.0 ? -1.0 : 1.0;
}

// ---- Equality and position tests ----

bool PointGeometry::equalVector(const GeoPoint2D& a, const GeoPoint2D& b)
{
    return std::fabs(a.x() - b.x()) <= kTolerance && std::fabs(a.y() - b.y()) <= kTolerance;
}

bool PointGeometry::equalVectorDelta(const GeoPoint2D* a, const GeoPoint2D* b, double delta)
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    return delta > std::fabs(a->x() - b->x()) && delta > std::fabs(a->y() - b->y());
}

bool PointGeometry::isVectorAtOrignal(const GeoPoint2D* p)
{
    VYN_REQUIRE(p != nullptr);
    return equalVector(*p, GeoPoint2D::Point2D_Nul);
}

bool PointGeometry::coordinateValid(double v)
{
    return -kCoordinateLimit <= v && v <= kCoordinateLimit;
}

bool PointGeometry::IsBetween(const GeoPoint2D* a, const GeoPoint2D* p, const GeoPoint2D* b)
{
    VYN_REQUIRE(a != nullptr && p != nullptr && b != nullptr);
    return std::fabs(a->distance(*b) - a->distance(*p) - p->distance(*b)) <= kTolerance;
}

bool PointGeometry::exclusivelyBetween(const GeoPoint2D* a, const GeoPoint2D* p, const GeoPoint2D* b)
{
    VYN_REQUIRE(a != nullptr && p != nullptr && b != nullptr);
    if (equalVector(*p, *a) || equalVector(*p, *b))
        return false;
    return IsBetween(a, p, b);
}

bool PointGeometry::betweenDelta(const GeoPoint2D* a, const GeoPoint2D* p, const GeoPoint2D* b, double delta)
{
    VYN_REQUIRE(a != nullptr && p != nullptr && b != nullptr);
    if (p->x() < std::min(a->x(), b->x()) - delta || p->x() > std::max(a->x(), b->x()) + delta
        || p->y() < std::min(a->y(), b->y()) - delta || p->y() > std::max(a->y(), b->y()) + delta)
        return false;

    GeoPoint2D foot = *a;
    if (!equalVector(*a, *b)) {
        foot = a->distance(*p) == 0.0 ? *p : footOnLine(*p, *a, *b);
        if (!IsBetween(a, &foot, b))
            return false;
    }
    return equalVectorDelta(p, &foot, delta);
}

bool PointGeometry::betweenDeltaMedium(const CDbPointVYN& point, const GeoPoint2D* p, const CDbPointVYN* other,
                                       double delta)
{
    VYN_REQUIRE(p != nullptr && other != nullptr);
    const GeoPoint2D a = point.getVectorGradeMedium();
    const GeoPoint2D b = other->getVectorGradeMedium();
    return betweenDelta(&a, p, &b, delta);
}

// ---- Vectors and angles ----

void PointGeometry::unitary(const GeoPoint2D& v, GeoPoint2D* out)
{
    VYN_REQUIRE(out != nullptr);
    const double length = v.module();
    VYN_REQUIRE(length > 0.0);
    writePosition(out, GeoPoint2D(v.x() / length, v.y() / length));
}

void PointGeometry::directorUnit(const GeoPoint2D& a, const GeoPoint2D& b, GeoPoint2D* out)
{
    VYN_REQUIRE(out != nullptr);
    GeoPoint2D direction = a - b;
    const double length = direction.module();
    if (length > 0.0)
        direction = GeoPoint2D(direction.x() / length, direction.y() / length);
    writePosition(out, direction);
}

void PointGeometry::vectorManagementUnitDist(const GeoPoint2D* base, double d, const GeoPoint2D* a,
                                             const GeoPoint2D* b, GeoPoint2D* out)
{
    VYN_REQUIRE(base != nullptr && a != nullptr && b != nullptr && out != nullptr);
    GeoPoint2D unit;
    if (d >= 0.0)
        directorUnit(*a, *b, &unit);
    else
        directorUnit(*b, *a, &unit);
    const double distance = std::fabs(d);
    writePosition(out, GeoPoint2D(base->x() + distance * unit.x(), base->y() + distance * unit.y()));
}

void PointGeometry::vectorUnitDirectorDist(const GeoPoint2D* base, double d, const GeoPoint2D* unitDir,
                                           GeoPoint2D* out)
{
    VYN_REQUIRE(base != nullptr && unitDir != nullptr && out != nullptr);
    writePosition(out, GeoPoint2D(base->x() + d * unitDir->x(), base->y() + d * unitDir->y()));
}

short PointGeometry::vectorPositive(const GeoPoint2D* u, const GeoPoint2D* v)
{
    VYN_REQUIRE(u != nullptr && v != nullptr);
    const double cross = u->x() * v->y() - u->y() * v->x();
    if (std::fabs(cross) <= kTolerance)
        return 0;
    return cross > 0.0 ? 1 : -1;
}

double PointGeometry::vectorAngle(const GeoPoint2D* a, const GeoPoint2D* b, const GeoPoint2D* c,
                                  const GeoPoint2D* d)
{
    VYN_REQUIRE(a != nullptr && b != nullptr && c != nullptr && d != nullptr);
    const GeoPoint2D u = *b - *a;
    const GeoPoint2D v = *d - *c;
    if (isParallelLine(a, b, c, d))
        return u.dotProduct(v) >= 0.0 ? 0.0 : kPi;
    // Not parallel within tolerance, so neither vector is null.
    const double cosine = u.dotProduct(v) / (u.module() * v.module());
    return vectorPositive(&u, &v) * LIB_Arc_Cosinus(cosine);
}

double PointGeometry::slope(double x1, double y1, double x2, double y2)
{
    if (std::fabs(x2 - x1) < kTolerance)
        return std::numeric_limits<double>::max();
    return (y2 - y1) / (x2 - x1);
}

bool PointGeometry::isParallelLine(const GeoPoint2D* a, const GeoPoint2D* b, const GeoPoint2D* c,
                                   const GeoPoint2D* d)
{
    VYN_REQUIRE(a != nullptr && b != nullptr && c != nullptr && d != nullptr);
    const double cross = (a->x() - b->x()) * (c->y() - d->y()) - (a->y() - b->y()) * (c->x() - d->x());
    return std::fabs(cross) <= kTolerance;
}

// ---- Projections and distances ----

void PointGeometry::Projection(const GeoPoint2D* p, const GeoPoint2D* a, const GeoPoint2D* b, GeoPoint2D* out)
{
    VYN_REQUIRE(p != nullptr && a != nullptr && b != nullptr && out != nullptr);
    if (p->distance(*a) <= kTolerance)
        writePosition(out, *a);
    else
        writePosition(out, footOnLine(*p, *a, *b));
}

bool PointGeometry::projectOnSegment(const GeoPoint2D* a, const GeoPoint2D* b, const GeoPoint2D* c,
                                     const GeoPoint2D* d, GeoPoint2D* out)
{
    VYN_REQUIRE(a != nullptr && b != nullptr && c != nullptr && d != nullptr && out != nullptr);
    if (isParallelLine(a, b, c, d))
        return false;
    interLine(a, b, c, d, out);
    return true;
}

double PointGeometry::scaleProjeced(const GeoPoint2D* a, const GeoPoint2D* b, const GeoPoint2D* p)
{
    VYN_REQUIRE(a != nullptr && b != nullptr && p != nullptr);
    const GeoPoint2D ab = *b - *a;
    const double lengthSquared = ab.moduleSquared();
    VYN_REQUIRE(lengthSquared > kTolerance);
    return (*p - *a).dotProduct(ab) / lengthSquared;
}

double PointGeometry::distanceAlongAnAxis(bool across, const GeoPoint2D* p, const GeoPoint2D* q,
                                          const GeoPoint2D* a, const GeoPoint2D* b)
{
    VYN_REQUIRE(p != nullptr && q != nullptr && a != nullptr && b != nullptr);
    const GeoPoint2D alongAxis = *p + (*a - *b);
    GeoPoint2D foot;
    Projection(q, p, &alongAxis, &foot);
    return across ? q->distance(foot) : p->distance(foot);
}

double PointGeometry::vectorToSegmentDistance(const GeoPoint2D* p, const GeoPoint2D* a, const GeoPoint2D* b)
{
    VYN_REQUIRE(p != nullptr && a != nullptr && b != nullptr);
    const double toEnds = std::min(p->distance(*a), p->distance(*b));
    // The kernel refuses to project onto a segment this short; its nearest point is an end.
    if (equalVectorDelta(a, b, kImportProjectionTolerance) || (*b - *a).moduleSquared() == 0.0)
        return toEnds;
    const GeoPoint2D foot = p->projectedImportCurves(*a, *b, kImportProjectionTolerance);
    if (IsBetween(a, &foot, b))
        return p->distance(foot);
    return toEnds;
}

double PointGeometry::vectorToSegmentProjectionDistance(const GeoPoint2D* p, const GeoPoint2D* a,
                                                        const GeoPoint2D* b)
{
    VYN_REQUIRE(p != nullptr && a != nullptr && b != nullptr);
    GeoPoint2D foot;
    Projection(p, a, b, &foot);
    return p->distance(foot);
}

void PointGeometry::projectionAxisOfNearest(const GeoPoint2D* ref, GeoPoint2D* p)
{
    VYN_REQUIRE(ref != nullptr && p != nullptr);
    const double dx = p->x() - ref->x();
    const double dy = p->y() - ref->y();
    if (std::fabs(dy) <= kTolerance || std::fabs(dx) <= kTolerance)
        return;

    const double angle = LIB_Arc_Sinus(std::fabs(dy) / ref->distance(*p));
    if (std::fabs(angle - kQuarterPi) <= kTolerance)
        return;

    if (angle < kEighthPi) {
        p->setY(ref->y());
    } else if (angle < kThreeEighthsPi) {
        const bool sameSigns = (dx > 0.0) == (dy > 0.0);
        const GeoPoint2D onDiagonal = *ref + GeoPoint2D(sameSigns ? 1.0 : -1.0, 1.0);
        Projection(p, ref, &onDiagonal, p);
    } else {
        p->setX(ref->x());
    }
}

// ---- Intersections ----

void PointGeometry::interLine(const GeoPoint2D* a, const GeoPoint2D* b, const GeoPoint2D* c,
                              const GeoPoint2D* d, GeoPoint2D* out)
{
    VYN_REQUIRE(a != nullptr && b != nullptr && c != nullptr && d != nullptr && out != nullptr);
    const double denominator = (c->x() - d->x()) * (a->y() - b->y()) - (c->y() - d->y()) * (a->x() - b->x());
    // Exactly parallel lines have no crossing; refusing keeps infinities out of the model.
    VYN_REQUIRE(denominator != 0.0);
    const double t =
        ((c->y() - a->y()) * (a->x() - b->x()) - (c->x() - a->x()) * (a->y() - b->y())) / denominator;
    writePosition(out, GeoPoint2D(c->x() + t * (c->x() - d->x()), c->y() + t * (c->y() - d->y())));
}

bool PointGeometry::isInterPossible(const GeoPoint2D* a, const GeoPoint2D* b, const GeoPoint2D* c,
                                    const GeoPoint2D* d)
{
    VYN_REQUIRE(a != nullptr && b != nullptr && c != nullptr && d != nullptr);
    const auto bothBeyond = [](double c1, double d1, double a1, double b1) {
        const double low = std::min(a1, b1);
        const double high = std::max(a1, b1);
        return (c1 > high && d1 > high) || (c1 < low && d1 < low);
    };
    return !bothBeyond(c->x(), d->x(), a->x(), b->x()) && !bothBeyond(c->y(), d->y(), a->y(), b->y());
}

bool PointGeometry::interSegments(const GeoPoint2D* a, const GeoPoint2D* b, const GeoPoint2D* c,
                                  const GeoPoint2D* d, GeoPoint2D* out)
{
    VYN_REQUIRE(a != nullptr && b != nullptr && c != nullptr && d != nullptr && out != nullptr);
    if (!isInterPossible(a, b, c, d) || isParallelLine(a, b, c, d))
        return false;
    interLine(a, b, c, d, out);
    return IsBetween(a, out, b) && IsBetween(c, out, d);
}

bool PointGeometry::isInterSegmentsRect(const GeoPoint2D* a, const GeoPoint2D* b, const GeoRectangle* r)
{
    VYN_REQUIRE(a != nullptr && b != nullptr && r != nullptr);
    const GeoPoint2D leftBottom = r->leftBottom();
    const GeoPoint2D leftTop = r->leftTop();
    const GeoPoint2D rightTop = r->rightTop();
    const GeoPoint2D rightBottom = r->rightBottom();
    const GeoPoint2D* const edges[4][2] = {
        {&leftBottom, &leftTop}, {&leftTop, &rightTop}, {&rightTop, &rightBottom}, {&rightBottom, &leftBottom}};
    GeoPoint2D crossing;
    for (const auto& edge : edges) {
        if (interSegments(a, b, edge[0], edge[1], &crossing))
            return true;
    }
    return false;
}

void PointGeometry::validateTheInters(const CDbPointVYN* a, const CDbPointVYN* b, const CDbPointVYN* c,
                                      const CDbPointVYN* d, short* count, bool* touching)
{
    VYN_REQUIRE(a != nullptr && b != nullptr && c != nullptr && d != nullptr && count != nullptr
                && touching != nullptr);
    if (isParallelLine(a, b, c, d)) {
        bool dOnAb = IsBetween(a, d, b);
        bool cOnAb = IsBetween(a, c, b);
        if (!dOnAb && !cOnAb) {
            if (!IsBetween(c, a, d))
                return;
            // ab lies inside cd: both ends of cd count as met.
            dOnAb = true;
            cOnAb = true;
        }
        *touching = false;
        const bool sharesEndObject = a == c || a == d || b == c || b == d;
        if (!(dOnAb && cOnAb) && sharesEndObject) {
            *touching = true;
            ++*count;
        }
        return;
    }

    GeoPoint2D crossing;
    interLine(a, b, d, c, &crossing);
    if (IsBetween(a, &crossing, b) && IsBetween(d, &crossing, c))
        ++*count;
}

// ---- Transforms of a point ----

void PointGeometry::rotation(const CDbPointVYN& source, double sinA, double cosA, const GeoPoint2D* centre,
                             CDbPointVYN* dst)
{
    VYN_REQUIRE(centre != nullptr && dst != nullptr);
    const Linear2D turn = rotationMatrix(sinA, cosA);
    const bool rotateOrientation = source.attribute() != PointFeature::AttributeUnset
                                   && source.attribute() != PointFeature::AttributePlain
                                   && source.attribute() == dst->attribute();
    const bool rotatePunch = carriesPunch(source) && carriesPunch(*dst);

    const GeoPoint2D moved = turn.apply(source.x() - centre->x(), source.y() - centre->y());
    const GeoPoint2D orientation = turn.apply(source.orientationX(), source.orientationY());
    if (rotatePunch)
        transformPunch(source, turn, dst);
    dst->setXY(centre->x() + moved.x(), centre->y() + moved.y());
    if (rotateOrientation)
        dst->setVectorDirectionNotch(static_cast<float>(orientation.x()), static_cast<float>(orientation.y()));
}

void PointGeometry::Rotation(const CDbPointVYN& source, double sinA, double cosA, const GeoPoint2D* centre,
                             CDbPointVYN* dst)
{
    rotation(source, sinA, cosA, centre, dst);
}

void PointGeometry::rotationOrignal(const CDbPointVYN& source, double sinA, double cosA, CDbPointVYN* dst)
{
    rotation(source, sinA, cosA, &GeoPoint2D::Point2D_Nul, dst);
}

void PointGeometry::rotationFineVector(CDbPointVYN* p, const GeoPoint2D* centre, const GeoAffine& t)
{
    VYN_REQUIRE(p != nullptr && centre != nullptr);
    GeoPoint2D column1;
    GeoPoint2D column2;
    t.applyToVector(GeoPoint2D(1.0, 0.0), column1);
    t.applyToVector(GeoPoint2D(0.0, 1.0), column2);
    const Linear2D linear{column1.x(), column2.x(), column1.y(), column2.y()};
    const GeoPoint2D translation = t.translation();

    const GeoPoint2D moved = linear.apply(p->x() - centre->x(), p->y() - centre->y());
    p->setXY(centre->x() + moved.x() + translation.x(), centre->y() + moved.y() + translation.y());
    if (p->isNotchOriented()) {
        const GeoPoint2D orientation = linear.apply(p->orientationX(), p->orientationY());
        p->setVectorDirectionNotch(static_cast<float>(orientation.x()), static_cast<float>(orientation.y()));
    }
    if (carriesPunch(*p))
        transformPunch(*p, linear, p);
}

void PointGeometry::symmetryByAxis(const GeoPoint2D& p, const GeoPoint2D& a, const GeoPoint2D& b,
                                   GeoPoint2D* out)
{
    VYN_REQUIRE(out != nullptr);
    const GeoPoint2D original = p;
    GeoPoint2D foot;
    Projection(&original, &a, &b, &foot);
    if (original.distance(foot) > kTolerance)
        foot = GeoPoint2D(2.0 * foot.x() - original.x(), 2.0 * foot.y() - original.y());
    writePosition(out, foot);
}

void PointGeometry::scaleVector(CDbPointVYN& point, const GeoPoint2D& centre, double sx, double sy,
                                bool withGrading)
{
    point.setXY(centre.x() + sx * (point.x() - centre.x()), centre.y() + sy * (point.y() - centre.y()));
    if (withGrading)
        point.scaleGradation(sx, sy);
}

// ---- Rotators ----

Rotator::~Rotator() = default;

RotatorPivot::RotatorPivot(double angle, const GeoPoint2D& pivot)
    : m_sin(std::sin(angle)), m_cos(std::cos(angle)), m_pivot(pivot.x(), pivot.y())
{
}

GeoPoint2D RotatorPivot::rotationCenter() const
{
    return m_pivot;
}

void RotatorPivot::rotatePoint(CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    PointGeometry::rotation(*point, m_sin, m_cos, &m_pivot, point);
    point->rotationGradation(m_sin, m_cos);
}

RotatorOrigin::RotatorOrigin(double angle) : m_sin(std::sin(angle)), m_cos(std::cos(angle)) {}

GeoPoint2D RotatorOrigin::rotationCenter() const
{
    return GeoPoint2D(0.0, 0.0);
}

void RotatorOrigin::rotatePoint(CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    PointGeometry::rotationOrignal(*point, m_sin, m_cos, point);
    point->rotationGradation(m_sin, m_cos);
}

} // namespace VynSystem
