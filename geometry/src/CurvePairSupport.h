// Helpers shared by the curve pair sources (not part of the kernel's interface): how a
// found intersection enters the caller's two arrays, kept index-aligned, and how far a
// search along a ray, which reaches to infinity, needs to look.
#pragma once

#include "geometry/Array.h"
#include "geometry/Rectangle.h"

namespace VynSystem {

class CRay;
class GeoCurve;

namespace CurvePairSupport {

// Exchanges t1 and t2 when swapped; adds nothing when either value is already within
// the same-parameter tolerance of a stored one. A failing append is answered and leaves
// both arrays as they were.
long addIntersection(double t1, double t2, bool swapped, GeoRealArray& params1, GeoRealArray& params2);

// Adds the end points of c lying within tolerance of d (c's parameter to params1).
long addEndPointIntersections(GeoCurve* c, GeoCurve* d, GeoRealArray& params1, GeoRealArray& params2,
                              double tolerance);

// Null unless the curve is a ray.
const CRay* asRay(const GeoCurve* curve);

// The box holding every point of the curve that another curve could meet: the control
// box of a NURBS, the extents otherwise, with a margin for sampled extents.
GeoRectangle reachOf(GeoCurve* curve);

// A ray is searched only up to where it leaves reach; other curves over their domain.
long seedsWithin(GeoCurve* curve, const GeoRectangle& reach, GeoRealArray& seeds);
GeoRectangle extentsWithin(GeoCurve* curve, const GeoRectangle& reach);

// Boxes prune searches; a curve that cannot box itself (empty extents) prunes nothing.
bool boxesMeet(const GeoRectangle& a, const GeoRectangle& b);

// Searches may not run below this: a zero tolerance would accept no solver result.
double searchTolerance(double tolerance);

} // namespace CurvePairSupport
} // namespace VynSystem
