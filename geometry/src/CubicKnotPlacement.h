// Knot placement for cubic approximations, shared by the generic curve and the NURBS
// curve: they differ only in the tolerance they aim for and the smallest step allowed.
// Internal to the kernel.
#pragma once

namespace VynSystem {

class GeoCurve;
class GeoKnots;

// Places the knots of a cubic approximation of the curve: the tolerance grows up to
// ten times fourfold until one pass of pieces reaches the end. The caller has checked
// the tolerance and the domain. knots is the caller's on status 0, else null.
long placeCubicKnots(GeoCurve& curve, double tolerance, double minStep, GeoKnots*& knots);

} // namespace VynSystem
