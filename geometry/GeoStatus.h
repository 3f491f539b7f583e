// Status codes and tolerances shared by the whole geometry kernel. Operations
// that can fail answer a long status (0 is success); these names say which.
#pragma once

namespace VynSystem {

namespace GeoStatus {
constexpr long Success = 0;
// Not provided by this class, not possible, or a numeric failure (zero pivot, singular system).
constexpr long NotProvided = -1;
// Value-only evaluation of a rational function whose denominator vanishes.
constexpr long VanishingDenominator = 1;
constexpr long NoMemory = 2;
// No further result, undetermined, or above tolerance: stepping loops stop on it.
constexpr long NoFurtherResult = 14;
// Null object or output, degree, count or parameter out of range, destination too small.
constexpr long InvalidArgument = 2100;
// More than 65535 knots or control points.
constexpr long TooManyKnots = 2101;
// Invalid knot vector or inconsistent curve.
constexpr long InvalidCurve = 2102;
// No tangent direction, or a rational evaluation whose weighted basis sum vanishes.
constexpr long NoTangent = 2103;
// Zero tolerance, empty domain, singular transform, vanishing denominator or weight.
constexpr long Degenerate = 2104;
// Offset distance beyond the radius of curvature.
constexpr long OffsetBeyondCurvature = 2105;
} // namespace GeoStatus

// The largest double stands for infinity: a vertical slope, an infinite radius,
// the end parameter of a ray.
constexpr double kGeoInfinity = 1.7976931348623157e308;

// Two points are equal when each coordinate differs by less than this (strict).
constexpr double kPointEqualTolerance = 6e-05;
// Two points are unequal when a coordinate differs by at least this.
constexpr double kPointUnequalTolerance = 1e-4;
// A magnitude at or below this is zero.
constexpr double kZeroMagnitude = 1e-12;
// Pivots, determinants, weights and parameters at domain ends.
constexpr double kPivotTolerance = 1e-9;
// A parameter this close to a domain end is snapped onto it.
constexpr double kDomainSnap = 5e-6;
// Two intersection parameters closer than this are the same.
constexpr double kSameParameter = 3e-4;

} // namespace VynSystem
