// Free helpers of the quadratic curves: splitting a quadratic Bezier at a point lying
// on it, which rebuilds a point chain as a chain of quadratic pieces through its points.
// The members of CurveObject that convert curves and chains live in CurveQuadratic.cpp.
#pragma once

#include "geometry/Point2D.h"
#include "model/VynConjoinGlobal.h"

namespace VynSystem {

// Splits the quadratic (p0, control, p2) at q, a point on it. The first half is
// (p0, *firstControl, *joint) and the second (*joint, *secondControl, *end), with
// *joint = q and *end = p2. When no parameter of the curve within [0, 1] reaches q the
// outputs are left as they were and the result is false. Every output is required.
VYNCONJOIN_EXPORT bool splitQuadraticAtPoint(const GeoPoint2D& p0, const GeoPoint2D& control, const GeoPoint2D& p2,
                                             const GeoPoint2D& q, GeoPoint2D* firstControl, GeoPoint2D* joint,
                                             GeoPoint2D* secondControl, GeoPoint2D* end);

} // namespace VynSystem
