// Local frames and triangle coordinates: CoordAffine converts points between world
// coordinates and an origin with two (possibly skew, non-unit) axes; TrianglePoint
// converts between points and barycentric coordinates in a triangle.
#pragma once

#include "geometry/Point2D.h"
#include "geometry/Vector.h"
#include "geometry/VynGeoGlobal.h"

namespace VynSystem {

class GeoSegment2D;

// A frame maps frame coordinates (x, y) to the world point O + x*U + y*V.
class VYNGEO_EXPORT CoordAffine {
public:
    // A null axis (within 6e-5) is completed by turning the other a quarter turn
    // clockwise, as are parallel axes; both null throws FatalError "Invalid point.".
    CoordAffine(const GeoPoint2D& origin, const GeoPoint2D& firstAxis, const GeoPoint2D& secondAxis);
    // O at the segment's start, U along it (unit when normalize), V = U turned +90
    // degrees. A segment of length exactly 0 throws FatalError "Initialization failed.".
    CoordAffine(const GeoSegment2D& segment, bool normalize);
    CoordAffine(const CoordAffine& other) = default;
    CoordAffine(CoordAffine&& other) = default;
    CoordAffine& operator=(const CoordAffine& other) = default;
    CoordAffine& operator=(CoordAffine&& other) = default;
    ~CoordAffine() = default;

    // Frame coordinates of a world point (id -1). Orthogonal frames go through the
    // single-precision segment projection, so expect about seven significant digits.
    GeoPoint2D Relative(const GeoPoint2D& p) const;
    // World point of frame coordinates: O + q.x*U + q.y*V.
    GeoPoint2D Universelle(const GeoPoint2D& q) const;

private:
    CoordAffine();

    GeoPoint2D m_origin;
    GeoPoint2D m_firstAxis;
    GeoPoint2D m_secondAxis;
    // (V.y, -V.x) / (U x V): its dot product with P - O is P's x. (0, 0) on segments.
    GeoPoint2D m_dualAxis;
    bool m_orthogonal;
};

// Barycentric coordinates of both ends of a segment in a triangle. The tag belongs to
// the caller; the kernel never reads it.
struct VYNGEO_EXPORT Param2DSegment {
    Param2DSegment(short tag = -1, const TripletReal& first = TripletReal(), const TripletReal& second = TripletReal());
    Param2DSegment(const Param2DSegment& other) = default;
    Param2DSegment& operator=(const Param2DSegment& other) = default;
    virtual ~Param2DSegment();

    short tag;
    TripletReal first;
    TripletReal second;
};

// A triangle P0, P1, P2. Barycentric (w0, w1, w2) give w0*P0 + w1*P1 + w2*P2 with
// w0 + w1 + w2 = 1.
class VYNGEO_EXPORT TrianglePoint {
public:
    TrianglePoint() = default;
    TrianglePoint(const GeoPoint2D& p0, const GeoPoint2D& p1, const GeoPoint2D& p2);
    TrianglePoint(const TrianglePoint& other) = default;
    TrianglePoint& operator=(const TrianglePoint& other) = default;
    virtual ~TrianglePoint();

    const GeoPoint2D& Get_P0() const { return m_p0; }
    const GeoPoint2D& Get_P1() const { return m_p1; }
    const GeoPoint2D& Get_P2() const { return m_p2; }

    GeoPoint2D Calc_Point2D(const TripletReal& w) const;
    // ArithmeticError "U and V is co-linear" for a flat triangle.
    TripletReal Coords_Bary(const GeoPoint2D& p) const;
    // Each coordinate within the interval tolerance of [0, 1], bounds included.
    bool Contient_Coords_Bary_Point(const TripletReal& w) const;
    // False, with w untouched, when the triangle is flat.
    bool contains(const GeoPoint2D& p, TripletReal& w) const;
    // Tests the second end only when the first is inside; out's tag is not touched.
    bool Contient_Segment(const GeoSegment2D& s, Param2DSegment& out) const;
    GeoPoint2D Center() const;
    // A flat triangle has no circle through its vertices: kGeoInfinity.
    double CircumscribedRadius() const;
    // A flat triangle holds no circle: 0.
    double InscribedRadius() const;

private:
    GeoPoint2D m_p0;
    GeoPoint2D m_p1;
    GeoPoint2D m_p2;
};

} // namespace VynSystem
