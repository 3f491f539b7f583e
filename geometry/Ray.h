// CRay: the half-line origin + t·direction, t from 0 to the largest double, the probe
// of every inside test (a point is inside closed boundaries when a ray cast from it
// crosses them an odd number of times). It stores its origin and direction in the two
// points of a segment; to the curve interface it stays of the segment kind.
#pragma once

#include "geometry/Point2D.h"
#include "geometry/Segment2D.h"
#include "geometry/VynGeoGlobal.h"

namespace VynSystem {

class CStorage;
class GeoAffine;
class GeoCache;
class GeoCurve;
class GeoPointArray;
class GeoRealArray;
class GeoRectangle;
class GeoTransform;

class VYNGEO_EXPORT CRay : public GeoSegment2D {
public:
    // Origin (0, 0) and direction (0, 0).
    CRay();
    // direction is a vector, not a second point.
    CRay(const GeoPoint2D& origin, const GeoPoint2D& direction);
    CRay(const CRay& other);
    CRay& operator=(const CRay& other);
    ~CRay() override;

    // Curve interface: the same half-line, [0, largest double].
    double end() const override;
    using GeoSegment2D::evaluate;
    // 2100 and the outputs untouched for |t| at or beyond the largest double.
    long evaluate(double t, int n, GeoPoint2D* derivatives) const override;
    long evaluate(double t, GeoPoint2D& point, GeoPoint2D& derivative) const override;
    long evaluate(double t, GeoPoint2D& point) const override;
    // An unbounded piece is the whole ray, walked as one half-line.
    long linearizePart(double from, double to, double tolerance, GeoAffine* affine,
                       GeoCache& cache) const override;

    // The ray's own operations. Those answering -1 or 14 have no meaning for a
    // half-line (no length, no end point, no area).
    // The copy belongs to the caller.
    virtual CRay* Clone() const;
    virtual double End() const;
    virtual GeoPoint2D Direction() const;
    virtual GeoPoint2D Velocity() const;
    virtual bool Degenerate() const;
    // As the three-argument evaluate; a straight line has curvature 0.
    virtual long evaluate(double t, GeoPoint2D& point, GeoPoint2D& derivative, double& curvature) const;
    // Hands the origin (when the cache has not started) and the half-line to the cache;
    // an affine that is not affine throws AssertionError.
    virtual long Linearize(double tolerance, GeoAffine* affine, GeoCache& cache) const;
    virtual long UpdateExtents(bool exact, bool skipOrigin, GeoRectangle& rectangle, GeoAffine* affine);
    // The box of the origin and origin + direction, the one unit of the ray that is drawn.
    virtual long Wireframe(bool skipOrigin, GeoRectangle& rectangle, GeoAffine* affine);
    // -1 and nothing changed for a transform that is not affine.
    virtual long Transform(GeoTransform& transform);
    virtual long Move(const GeoPoint2D& delta);
    virtual long GetEndPoint(GeoPoint2D& point) const;
    virtual long GetEnds(GeoPoint2D& start, GeoPoint2D& end) const;
    // Whether t >= 0; t is never changed.
    virtual bool PullIntoDomain(double& t) const;
    virtual CurveType Type() const;
    // An unbounded piece restricts this ray in place (out is this ray); a bounded one
    // cannot be made from a ray and answers -1 with out null.
    virtual long ReplaceWithRestriction(double from, double to, GeoCurve*& out);
    virtual long Length(double& length) const;
    virtual long UpdateAreaIntegral(double& area, GeoPoint2D* reference) const;
    virtual long Reverse();
    virtual long GetPolylineEdges(GeoPoint2D* points, double* parameters, int& count);
    virtual long InitiatePath(CStorage* storage) const;
    virtual long Persist(CStorage* storage) const;
    // The segment's slicing: the caller hands this ray over.
    virtual long NextSlice(int& count, GeoCurve*& slice);
    // The ray then passes through point at t = 1.
    virtual long SetEndPoint(const GeoPoint2D& point);
    virtual bool CoalescedWith(GeoCurve* curve);
    virtual long GetPointsWithEqualInterval(int count, GeoPointArray& points, GeoRealArray& parameters) const;
    virtual long GetPointsWithEqualArcLength(int count, GeoPointArray& points, GeoRealArray& parameters) const;
    virtual bool IsDegenerated() const;

    void SetDirection(const GeoPoint2D& direction);
    // Moves the origin back to the foot of point when that foot lies behind the origin.
    bool ExtendTo(const GeoPoint2D& point, bool& extended);
    // The segment from the foot of point behind the origin to the origin, mapped by
    // transform; null when the foot is not behind the origin. Owned by the caller.
    GeoSegment2D* GetExtensionCurve(const GeoPoint2D& point, GeoTransform& transform) const;

private:
    bool footBehindOrigin(const GeoPoint2D& point, GeoPoint2D& foot) const;
};

} // namespace VynSystem
