// Cubic splines through point lists: the open spline with chord-length parameters and
// optional end tangents, and the closed spline at given periodic knots. Both hand the
// caller a new GeoNurbs.
#pragma once

#include "geometry/Point2D.h"
#include "geometry/VynGeoGlobal.h"

namespace VynSystem {

class GeoKnots;
class GeoNurbs;
class GeoPointArray;

// The open cubic through the n points, thinned to those farther than max(1e-9, tolerance)
// from the last kept one. A tangent of magnitude above 1e-9 fixes C' at its end; for a
// closed list without a start tangent both tangents are overwritten with the bisector
// at the seam. On 0 result is a new curve owned by the caller, otherwise null.
VYNGEO_EXPORT long fittingSpline(int n, GeoPoint2D* points, double tolerance, GeoPoint2D& startTangent,
                                 GeoPoint2D& endTangent, bool closed, GeoNurbs*& result);

// The periodic cubic through the closed polygon points (last point repeating the first)
// at the periodic knots, K(j) for point j. On 0 result is a new curve owned by the caller.
VYNGEO_EXPORT long periodicSpline(GeoKnots* knots, GeoPointArray* points, GeoNurbs*& result);

} // namespace VynSystem
