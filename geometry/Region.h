// Regions given by lists of paths (outlines, holes and lines), their point queries by ray
// parity, and the comparison of two regions: how far apart they are, and whether they come
// within a tolerance and then overlap or contain one another.
#pragma once

#include "geometry/Array.h"
#include "geometry/Boolean.h"
#include "geometry/Point2D.h"
#include "geometry/Rectangle.h"
#include "geometry/VynGeoGlobal.h"

namespace VynSystem {

class GeoAffine;
class GeoCurve;
class GeoPath;
class GeoTransform;

// Owns its paths. An object added that is not a GeoPath is held but takes part in nothing.
class VYNGEO_EXPORT CRegion : public GeoObjectArray {
public:
    CRegion();
    // Copies every path of other in order; on a failure the region keeps the copies made so
    // far and status tells why (2 when a copy cannot be allocated).
    CRegion(CRegion& other, long& status);
    ~CRegion() override;

    // Null outside 0..size-1 or when the object there is not a path.
    GeoPath* Path(int i) const;
    int Complexity() const;
    long Length(double& length) const;
    long Move(const GeoPoint2D& delta);
    long Transform(GeoTransform* transform);
    long UpdateExtents(bool exact, GeoRectangle& rectangle, GeoAffine* affine) const;
    // 14 and the optional outputs untouched when no path yields a curve.
    long NearestPoint(bool onlySnappable, GeoPoint2D p, GeoPoint2D& nearest, double* distance, GeoCurve** curve,
                      double* parameter, int* pathIndex, int* curveIndex) const;
    // Ray parity over the visible fillable paths, up to attempts rays until one counts
    // cleanly; inside stays false when none does and the last failure is answered.
    long TestIfContained(const GeoPoint2D& p, int attempts, bool& inside);
    // where: 0 outside, 1 on the boundary (within max(1e-6, tolerance)), 2 inside.
    long HitTest(const GeoPoint2D& p, double tolerance, int& where);
    bool QuickHitTest(const GeoPoint2D& p, double tolerance, bool boundaryOnly);
};

// The storage of the overlap test: the first result shape stops the engine with 14.
class VYNGEO_EXPORT COverlapDetector : public CStorage {
public:
    COverlapDetector() = default;
    COverlapDetector(const COverlapDetector& other) = default;
    COverlapDetector& operator=(const COverlapDetector& other) = default;
    ~COverlapDetector() override;

    long NewShape() override;
};

// The smallest distance between the regions' paths, 0 when one lies inside the other.
VYNGEO_EXPORT long RegionsDistance(CRegion* a, CRegion* b, double& distance);

// Flag words of TestProximity.
constexpr short kProximityNear = 1;
constexpr short kProximityOverlap = 258;
constexpr short kProximityAInsideB = 16;
constexpr short kProximityBInsideA = 32;
constexpr short kProximityFillableInside = 256;
constexpr short kProximityNoCurves = 512;

// Whether the regions come within max(1e-6, tolerance); flags (when given) tells how.
VYNGEO_EXPORT long TestProximity(CRegion* a, CRegion* b, double tolerance, bool& near, short* flags);

} // namespace VynSystem
