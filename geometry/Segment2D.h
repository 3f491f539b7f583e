// The straight segment between two points, a curve on the domain [0, 1], with its
// measures, point and segment relations and moves; also the signed axis distances
// of GeoSegmentDistanceHelper and the frame transfer relativePosition.
#pragma once

#include "core/QListEx.h"
#include "geometry/GeoCurve.h"
#include "geometry/Geom_Intersection.h"
#include "geometry/Point2D.h"
#include "geometry/VynGeoGlobal.h"

#include <QLineF>

#include <string>

namespace VynSystem {

class CRay;
class GeoAffine;
class GeoRectangle;
class GeoTransform;

class VYNGEO_EXPORT GeoSegment2D : public GeoCurve {
public:
    GeoSegment2D();
    GeoSegment2D(const GeoPoint2D& a, const GeoPoint2D& b);
    // Copies never share the cached extents of the source.
    GeoSegment2D(const GeoSegment2D& other);
    GeoSegment2D(GeoSegment2D&& other);
    GeoSegment2D& operator=(const GeoSegment2D& other);
    GeoSegment2D& operator=(GeoSegment2D&& other);
    ~GeoSegment2D() override;

    // Curve interface.
    double length() const override;
    CurveType type() const override;
    double start() const override;
    double end() const override;
    GeoCurve* clone() const override;
    double period() const override;
    long setDomain(double from, double to) override;
    long startPoint(GeoPoint2D& point) const override;
    long endPoint(GeoPoint2D& point) const override;
    using GeoCurve::evaluate;
    long evaluate(double t, int n, GeoPoint2D* derivatives) const override;
    long evaluate(double t, GeoPoint2D& point, GeoPoint2D& derivative) const override;
    long evaluate(double t, GeoPoint2D& point) const override;
    using GeoCurve::pullBack;
    // The tolerance is not used: the foot is exact.
    long pullBack(GeoPoint2D point, GeoPoint2D& foot, double& t, double& distance, double tolerance,
                  double excluded) const override;
    // Adds one to count for a crossing; 14 when the ray runs along the segment or through
    // an end point, 2100 for a null ray.
    long updateIntercepts(CRay* ray, int& count) override;
    long updateExtents(bool exact, bool skipStart, GeoRectangle& rectangle, GeoAffine* affine) override;
    // The caller hands this segment over: it is destroyed once its copy is made.
    long nextSlice(int& count, GeoCurve*& slice) override;
    bool affineInvariant() const override;
    long reverse() override;
    int complexity() const override;
    long resetStart(double t) override;
    long resetEnd(double t) override;
    virtual const GeoPoint2D& origin() const;

    // Construction and comparison.
    void setSegment(const GeoPoint2D& a, const GeoPoint2D& b);
    bool equals(const GeoSegment2D& s) const;
    bool operator==(const GeoSegment2D& s) const;
    bool operator!=(const GeoSegment2D& s) const;
    bool isNull() const;
    GeoSegment2D& operator+=(const GeoPoint2D& v);
    operator QLineF() const;

    // Accessors and measures.
    const GeoPoint2D& p1() const { return m_start; }
    const GeoPoint2D& p2() const { return m_end; }
    double lengthSquared() const;
    GeoPoint2D direction() const;
    GeoPoint2D normal() const;
    GeoPoint2D center() const;
    GeoPoint2D pointAt(double t) const;
    double slope() const;
    double intercept() const;
    double angle() const;
    double angleRad() const;
    double angle(const GeoSegment2D& s) const;
    double angleRad(const GeoSegment2D& s) const;
    GeoPoint2D& nearTo(const GeoPoint2D& q);
    std::string toString() const;

    // Point relations.
    bool contains(const GeoPoint2D& q, const double& tol) const;
    bool collinear(const GeoPoint2D& q, double tol) const;
    bool intersect(const GeoPoint2D& q, double tol) const;
    bool pointAboveSegment(const GeoPoint2D& q) const;
    GeoPoint2D projected(const GeoPoint2D& q) const;
    GeoPoint2D project(const GeoPoint2D& q, bool bounded, bool* inside = nullptr) const;
    float projection(const GeoPoint2D& q) const;
    double distance(const GeoPoint2D& q) const;
    double distance(const GeoPoint2D& q, GeoPoint2D& foot) const;

    // Segment relations.
    static bool absoluteIntersection(const GeoSegment2D& s1, const GeoSegment2D& s2);
    static TypeIntersection intersectionPoint(const GeoSegment2D& s1, const GeoSegment2D& s2, GeoPoint2D& P);
    static TypeIntersection intersectEndpoint(const GeoSegment2D& s1, const GeoSegment2D& s2, GeoPoint2D& P);
    static QListEx<GeoPoint2D> intersectionPoints(const GeoSegment2D& s1, const GeoSegment2D& s2);
    bool intersect(const GeoSegment2D& s, GeoPoint2D* P, bool bounded, bool* within) const;
    static bool paralleled(const GeoSegment2D& s1, const GeoSegment2D& s2);
    static bool paralleled(const GeoPoint2D& a, const GeoPoint2D& b, const GeoPoint2D& c, const GeoPoint2D& d);

    // Moves, in place and as copies.
    void translate(const GeoPoint2D& v);
    void translate(double dx, double dy);
    GeoSegment2D translated(const GeoPoint2D& v) const;
    GeoSegment2D translated(double dx, double dy) const;
    void rotate(double deg);
    void rotate(double deg, const GeoPoint2D& c);
    void rotate(double s, double c);
    void rotate(double s, double c, const GeoPoint2D& p);
    GeoSegment2D rotated(double deg) const;
    GeoSegment2D rotated(double deg, const GeoPoint2D& c) const;
    GeoSegment2D rotated(double s, double c) const;
    GeoSegment2D rotated(double s, double c, const GeoPoint2D& p) const;
    void flip(const GeoPoint2D& a, const GeoPoint2D& b);
    GeoSegment2D flipped(const GeoPoint2D& a, const GeoPoint2D& b) const;
    void scale(const double& f);
    // Not the curve interface's transform: this one maps the end points.
    long transform(const GeoTransform& t);
    // The curve interface's form, so chains and paths holding this curve can move it too.
    long transform(GeoTransform& t) override { return transform(static_cast<const GeoTransform&>(t)); }
    GeoSegment2D transformed(const GeoTransform& t) const;

    // Long segments along this one's line.
    GeoSegment2D halfRight() const;
    GeoSegment2D right() const;

private:
    GeoPoint2D m_start;
    GeoPoint2D m_end;
};

// Signed horizontal (X) or vertical (Y) distance from a point to a segment's
// supporting line, measured from the point to the line.
class VYNGEO_EXPORT GeoSegmentDistanceHelper {
public:
    static double pointSegmentDistance(double x, double y, double x1, double y1, double x2, double y2);
    static double pointSegmentDistanceX(const GeoPoint2D& p, const GeoPoint2D& a, const GeoPoint2D& b);
    static double pointSegmentDistanceY(const GeoPoint2D& p, const GeoPoint2D& a, const GeoPoint2D& b);
};

// Carries q from the frame of s1 into the frame of s2; the frames are unit
// length unless flag is set.
VYNGEO_EXPORT GeoPoint2D relativePosition(const GeoPoint2D& q, const GeoSegment2D& s1, const GeoSegment2D& s2,
                                          bool flag);

} // namespace VynSystem
