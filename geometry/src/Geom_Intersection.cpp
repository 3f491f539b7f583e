// Intersection of two segments AB and CD from their end points. One core serves a
// strict yes/no test with the meeting point and a non-strict test that also gives
// the parameters s on AB and t on CD; collinear segments are decided on their
// lexicographic order along the common line.
//
// A point X of AB has X = A + s·(B - A), a point of CD X = C + t·(D - C). Points
// are ordered x first, then y, exactly; on one line this order is the order
// along the line, so comparing the ends of both segments finds their overlap.
#include "geometry/Geom_Intersection.h"

#include "core/VynErrors.h"
#include "geometry/GeoStatus.h"

#include <algorithm>
#include <cmath>

namespace VynSystem {

namespace {
// Cross products this small make the lines parallel, or a point lie on a line.
constexpr double kParallelCross = 1e-10;
// How far outside [0, 1] a non-strict parameter may lie and still count.
constexpr double kParameterSlack = 1e-10;

// The two ends of a segment in lexicographic order.
struct Ends {
    GeoPoint2D lo;
    GeoPoint2D hi;
    bool loIsFirst; // lo is the segment's first point (A or C)
};

// Equal points leave the second end as lo.
Ends lexicographicEnds(const GeoPoint2D& first, const GeoPoint2D& second)
{
    if (first < second)
        return {first, second, true};
    return {second, first, false};
}

bool outsideUnitInterval(double value)
{
    return value < -kParameterSlack || value > 1.0 + kParameterSlack;
}

// Parameter of the foot of p on the segment from origin along direction, whose
// squared length is directionSq > 0.
double footParameter(const GeoPoint2D& p, const GeoPoint2D& origin, const GeoPoint2D& direction, double directionSq)
{
    return direction.dotProduct(p - origin) / directionSq;
}

// AB and CD on one line; defined below the core.
TypeIntersection collinearIntersection(const GeoPoint2D& A, const GeoPoint2D& B, const GeoPoint2D& C,
                                       const GeoPoint2D& D, bool strict, GeoPoint2D* point, double* s, double* t);
} // namespace

TypeIntersection intersectionSegment(const GeoPoint2D& A, const GeoPoint2D& B, const GeoPoint2D& C,
                                     const GeoPoint2D& D, GeoPoint2D* point)
{
    // Cheap rejection by the axis ranges; touching ranges overlap.
    if (std::max(A.x(), B.x()) < std::min(C.x(), D.x()) || std::max(C.x(), D.x()) < std::min(A.x(), B.x())
        || std::max(A.y(), B.y()) < std::min(C.y(), D.y()) || std::max(C.y(), D.y()) < std::min(A.y(), B.y()))
        return eNoIntersection;
    return Intersection_Segment_Help(A, B, C, D, true, point, nullptr, nullptr);
}

// The core. Parallel lines (|g| within kParallelCross) go to the collinear test
// when all four points share one line. Otherwise s = c/g and t = 1 - l/g: the
// strict test compares c and l with g exactly, ends included, and writes only
// the point; the non-strict test writes s, t and the point of the supporting
// lines' crossing whatever its answer. A null point, or a null s or t in the
// non-strict test, breaks the caller's contract and throws; intersectionSegment
// does not reach the core, nor its checks, when the axis ranges part the
// segments.
TypeIntersection Intersection_Segment_Help(const GeoPoint2D& A, const GeoPoint2D& B, const GeoPoint2D& C,
                                           const GeoPoint2D& D, bool strict, GeoPoint2D* point, double* s, double* t)
{
    VYN_REQUIRE(point != nullptr);
    if (!strict) {
        // The non-strict answer always writes both parameters.
        VYN_REQUIRE(s != nullptr);
        VYN_REQUIRE(t != nullptr);
    }
    const GeoPoint2D u = B - A;
    const GeoPoint2D v = D - C;
    const GeoPoint2D w = A - D;
    const double g = v.x() * u.y() - v.y() * u.x();
    if (std::abs(g) <= kParallelCross) {
        // A zero-length AB has no line for D to lie on: A must lie on CD's instead.
        const bool collinear = u.dotProduct(u) == 0.0 ? std::abs((A - C).crossProduct(v)) <= kParallelCross
                                                      : std::abs(w.x() * u.y() - w.y() * u.x()) <= kParallelCross;
        if (collinear)
            return collinearIntersection(A, B, C, D, strict, point, s, t);
        return strict ? eNoIntersection : eParallel;
    }
    const double c = w.x() * v.y() - w.y() * v.x();
    const double l = w.y() * u.x() - w.x() * u.y();
    if (strict) {
        const double lowest = std::min(0.0, g);
        const double highest = std::max(0.0, g);
        if (c < lowest || c > highest || l < lowest || l > highest)
            return eNoIntersection;
        *point = A + u * (c / g);
        return eOnePoint;
    }
    *s = c / g;
    *t = 1.0 - l / g;
    *point = A + u * *s;
    return outsideUnitInterval(*s) || outsideUnitInterval(*t) ? eNoIntersection : eOnePoint;
}

namespace {
// AB and CD on one line. A segment of zero length shares at most its one point
// with the other, so it is never reported as an overlap.
TypeIntersection collinearIntersection(const GeoPoint2D& A, const GeoPoint2D& B, const GeoPoint2D& C,
                                       const GeoPoint2D& D, bool strict, GeoPoint2D* point, double* s, double* t)
{
    const Ends first = lexicographicEnds(A, B);
    const Ends second = lexicographicEnds(C, D);
    if (second.hi.equals(first.lo, kPointEqualTolerance)) {
        *point = first.lo;
        if (!strict) {
            *s = first.loIsFirst ? 0.0 : 1.0;
            *t = second.loIsFirst ? 1.0 : 0.0;
        }
        return eOnePoint;
    }
    if (first.hi.equals(second.lo, kPointEqualTolerance)) {
        *point = second.lo;
        if (!strict) {
            *s = first.loIsFirst ? 1.0 : 0.0;
            *t = second.loIsFirst ? 0.0 : 1.0;
        }
        return eOnePoint;
    }
    if (second.hi < first.lo || first.hi < second.lo)
        return eNoIntersection;
    const GeoPoint2D u = B - A;
    const GeoPoint2D v = D - C;
    const double L = u.dotProduct(u);
    const double M = v.dotProduct(v);
    if (L != 0.0 && M != 0.0)
        return eCoincident;
    if (L == 0.0) {
        *point = A;
        if (!strict) {
            *s = 0.0;
            *t = M == 0.0 ? 0.0 : footParameter(A, C, v, M);
        }
    } else {
        *point = C;
        if (!strict) {
            *s = footParameter(C, A, u, L);
            *t = 0.0;
        }
    }
    return eOnePoint;
}
} // namespace

TypeIntersection intersectionsSegment(const GeoPoint2D& A, const GeoPoint2D& B, const GeoPoint2D& C,
                                      const GeoPoint2D& D, GeoPoint2D* P, GeoPoint2D* Q, double* sP, double* sQ,
                                      double* tP, double* tQ)
{
    const TypeIntersection kind = Intersection_Segment_Help(A, B, C, D, false, P, sP, tP);
    if (kind == eParallel)
        return eNoIntersection;
    if (kind != eCoincident)
        return kind;
    VYN_REQUIRE(Q != nullptr && sQ != nullptr && tQ != nullptr);
    // The overlap's ends are C and D clamped onto AB; both segments have a length here.
    const GeoPoint2D u = B - A;
    const GeoPoint2D v = D - C;
    const double L = u.dotProduct(u);
    const double M = v.dotProduct(v);
    auto ontoAB = [&](const GeoPoint2D& p) {
        const double sigma = u.dotProduct(p - A);
        if (sigma < 0.0)
            return A;
        return sigma <= L ? p : B;
    };
    *P = ontoAB(C);
    *Q = ontoAB(D);
    *sP = footParameter(*P, A, u, L);
    *tP = footParameter(*P, C, v, M);
    *sQ = footParameter(*Q, A, u, L);
    *tQ = footParameter(*Q, C, v, M);
    return eCoincident;
}

} // namespace VynSystem
