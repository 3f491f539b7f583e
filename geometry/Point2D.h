// GeoPoint2D: the point and plane vector of the whole system. A polymorphic value:
// moves, rotations, scalings and tolerant comparison are virtual so that derived
// point classes can override them, and the operators reach them through those calls.
#pragma once

#include "geometry/GeoObject.h"
#include "geometry/GeoStatus.h"
#include "geometry/Size2D.h"
#include "geometry/VynGeoGlobal.h"
#include "core/XJson.h"

#include <QPoint>
#include <QPointF>

#include <boost/tuple/tuple.hpp>

#include <string>

namespace VynSystem {

class VYNGEO_EXPORT GeoPoint2D : public GeoObject {
public:
    constexpr GeoPoint2D() = default;
    constexpr GeoPoint2D(double x, double y) : m_x(x), m_y(y) {}
    GeoPoint2D(const QPointF& p);
    GeoPoint2D(const boost::tuples::tuple<double, double>& xy);
    constexpr GeoPoint2D(const GeoPoint2D& other) = default;
    constexpr GeoPoint2D(GeoPoint2D&& other) = default;
    GeoPoint2D& operator=(const GeoPoint2D& other) = default;
    GeoPoint2D& operator=(GeoPoint2D&& other) = default;

    // Virtual operations; the order is part of the interface for derived point classes.
    ~GeoPoint2D() override;
    // {"x": x, "y": y}; the id is neither written nor read, missing keys read as 0.
    virtual XJsonObject toJson() const;
    virtual void fromJson(const XJsonObject& json);
    // Strict: |dx| < tol and |dy| < tol.
    virtual bool equals(double x, double y, double tol) const;
    virtual bool equals(const GeoPoint2D& p, double tol) const;
    virtual void translate(const GeoSize2D& s);
    virtual void translate(const GeoPoint2D& v);
    virtual void translate(double dx, double dy);
    virtual GeoPoint2D translated(const GeoSize2D& s) const;
    virtual GeoPoint2D translated(const GeoPoint2D& v) const;
    virtual GeoPoint2D translated(double dx, double dy) const;
    virtual void rotate(double sinA, double cosA, const GeoPoint2D& centre);
    virtual void rotate(double sinA, double cosA);
    // Angles in degrees, counterclockwise.
    virtual void rotate(double angle, const GeoPoint2D& centre);
    virtual void rotate(double angle);
    virtual GeoPoint2D rotated(double sinA, double cosA, const GeoPoint2D& centre) const;
    virtual GeoPoint2D rotated(double sinA, double cosA) const;
    virtual GeoPoint2D rotated(double angle, const GeoPoint2D& centre) const;
    virtual GeoPoint2D rotated(double angle) const;
    virtual void scale(double sx, double sy, const GeoPoint2D& centre);
    virtual void scale(double sx, double sy);
    virtual GeoPoint2D scaled(double sx, double sy, const GeoPoint2D& centre) const;
    virtual GeoPoint2D scaled(double sx, double sy) const;
    // Hooks for the model's point classes; the kernel's point has no such data.
    virtual void resetAllType();
    virtual void resetVectorAndTypeAndPunch();
    virtual void initVector();
    virtual void initializesSymmetry();

    double x() const { return m_x; }
    double y() const { return m_y; }
    double& rx() { return m_x; }
    double& ry() { return m_y; }
    const double& rx() const { return m_x; }
    const double& ry() const { return m_y; }
    void setX(double x) { m_x = x; }
    void setY(double y) { m_y = y; }
    void setXY(double x, double y)
    {
        m_x = x;
        m_y = y;
    }

    operator QPointF() const { return QPointF(m_x, m_y); }
    operator boost::tuples::tuple<double, double>() const { return boost::tuples::make_tuple(m_x, m_y); }
    // Half-way cases to even; lets the overflow errors of roundToNearest through.
    QPoint rounded() const;
    // "(%g, %g)".
    std::string toString() const;

    static const GeoPoint2D& origin();
    static const GeoPoint2D& xAxis();
    static const GeoPoint2D& yAxis();
    static const GeoPoint2D Point2D_Nul;

    // == (strict at 6e-5) and != (at 1e-4) are deliberately not complements: in between
    // both are false. Callers rely on both thresholds.
    bool operator==(const GeoPoint2D& p) const;
    bool operator!=(const GeoPoint2D& p) const;
    // Exact lexicographic order, x first.
    bool operator<(const GeoPoint2D& p) const;
    static bool smallestCoordAccordingX(const GeoPoint2D& a, const GeoPoint2D& b);
    static bool smallestCoordAccordingY(const GeoPoint2D& a, const GeoPoint2D& b);
    // Both coordinates finite and strictly inside (-DBL_MAX, DBL_MAX).
    bool isValid() const;
    // |cross(a - c, b - c)| <= 1e-5.
    static bool Collinear(const GeoPoint2D& a, const GeoPoint2D& b, const GeoPoint2D& c);
    bool collinear(const GeoPoint2D& p, const GeoPoint2D& q, double tol) const;
    // Side of v seen from this vector: 1 counterclockwise, -1 clockwise, 0 within 6e-5.
    short vectorPositive(const GeoPoint2D& v) const;
    // Whether p lies on the segment from this point to b within delta; null throws.
    bool betweenDelta(const GeoPoint2D* p, const GeoPoint2D* b, double delta) const;

    GeoPoint2D operator+(const GeoPoint2D& v) const;
    GeoPoint2D operator-(const GeoPoint2D& v) const;
    GeoPoint2D operator-() const;
    GeoPoint2D operator+(const GeoSize2D& s) const;
    GeoPoint2D operator-(const GeoSize2D& s) const;
    GeoPoint2D& operator+=(const GeoPoint2D& v);
    GeoPoint2D& operator-=(const GeoPoint2D& v);
    GeoPoint2D& operator+=(const GeoSize2D& s);
    GeoPoint2D& operator-=(const GeoSize2D& s);
    GeoPoint2D& operator*=(double k);
    // ZeroDivisionError "Divide by zero" when |k| <= 1e-12; the point is unchanged.
    GeoPoint2D operator/(double k) const;
    GeoPoint2D& operator/=(double k);
    GeoPoint2D midpoint(const GeoPoint2D& p) const;

    double distance(const GeoPoint2D& p) const;
    double distanceSquared(const GeoPoint2D& p) const;
    double module() const;
    double moduleSquared() const;
    double dotProduct(const GeoPoint2D& v) const;
    double crossProduct(const GeoPoint2D& v) const;
    // Direction in (-180, 180] degrees / (-pi, pi] radians.
    double angle() const;
    double angleRad() const;
    // Signed angle from this vector to v.
    double angle(const GeoPoint2D& v) const;
    double angleRad(const GeoPoint2D& v) const;
    // Signed angle in radians at p0 from p1 to p2; 0 when p1 or p2 coincides with p0.
    static double segAngle(const GeoPoint2D& p0, const GeoPoint2D& p1, const GeoPoint2D& p2);
    // Distance from this vector to the vector of the same length along the x axis.
    double opening() const;

    // A (nearly) zero vector becomes (x, 1) instead of failing.
    void normalize();
    GeoPoint2D normalized() const;
    // (y, -x) normalised: a clockwise quarter turn.
    GeoPoint2D getPerpendicularVector() const;
    // Counterclockwise quarter turn.
    void turnLeft();
    // Counterclockwise turn by a random angle from 60 to 120 degrees (kernel generator).
    void randomTurnLeft();

    // Foot on the infinite line ab; ArithmeticError when a equals b within 6e-5.
    GeoPoint2D projected(const GeoPoint2D& a, const GeoPoint2D& b) const;
    void project(const GeoPoint2D& a, const GeoPoint2D& b);
    // Same foot; FatalError "Import curve projection fail." when a and b coincide within tol.
    GeoPoint2D projectedImportCurves(const GeoPoint2D& a, const GeoPoint2D& b, double tol) const;
    // Mirror in the line ab; ArithmeticError when a equals b within 6e-5.
    void flip(const GeoPoint2D& a, const GeoPoint2D& b);
    GeoPoint2D flipped(const GeoPoint2D& a, const GeoPoint2D& b) const;
    // (s, t) with this = s*u + t*v; ArithmeticError when u and v are parallel.
    boost::tuples::tuple<double, double> coordinate(const GeoPoint2D& u, const GeoPoint2D& v) const;
    // Barycentric (w0, w1, w2) in the triangle p0, p1, p2.
    boost::tuples::tuple<double, double, double> coordinateBary(const GeoPoint2D& p0, const GeoPoint2D& p1,
                                                                const GeoPoint2D& p2) const;
    // Apex of the parabola y = A x^2 + B x + C through the three points.
    static GeoPoint2D maximumFctQuadratic(const GeoPoint2D& p1, const GeoPoint2D& p2, const GeoPoint2D& p3);

protected:
    double m_x = 0.0;
    double m_y = 0.0;
};

inline GeoPoint2D operator*(double k, const GeoPoint2D& p)
{
    return GeoPoint2D(k * p.x(), k * p.y());
}

inline GeoPoint2D operator*(const GeoPoint2D& p, double k)
{
    return GeoPoint2D(k * p.x(), k * p.y());
}

// |a - b| < delta per coordinate, without virtual dispatch; a null pointer throws.
VYNGEO_EXPORT bool equalVectorDelta(const GeoPoint2D* a, const GeoPoint2D* b, double delta);

} // namespace VynSystem
