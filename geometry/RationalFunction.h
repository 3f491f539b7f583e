// Real functions built on curves: the monotone rational interpolation through values
// with given slopes (carried by a degree-1 plane NURBS of (numerator, weight) pairs) and
// the squared speed of a curve, which arc-length reparameterisation integrates.
#pragma once

#include "geometry/RealFunction.h"
#include "geometry/VynGeoGlobal.h"

#include <memory>

namespace VynSystem {

class GeoCurve;
class GeoNurbs;
class GeoRealArray;

// A C¹ function through (x_i, y_i) with slopes s_i, monotone between the samples; its
// value at x is X(x)/Y(x) for the point (X, Y) of the carrying curve at x.
class VYNGEO_EXPORT GeoRationalFunction : public GeoRealFunction {
public:
    GeoRationalFunction();
    // x strictly increasing, y strictly monotone, every slope of the same sign.
    // status 0, 2 (no memory), 2100 (bad samples) or the status of the curve's parts;
    // after a failure the object may only be destroyed.
    GeoRationalFunction(const GeoRealArray& x, const GeoRealArray& y, const GeoRealArray& slope, long& status);
    // Copies carry a curve of their own.
    GeoRationalFunction(const GeoRationalFunction& other);
    GeoRationalFunction& operator=(const GeoRationalFunction& other);
    ~GeoRationalFunction() override;

    // Null when the carrying curve cannot be copied.
    GeoRealFunction* clone() const override;
    // Extrapolates beyond the domain; 2104 where the denominator vanishes.
    long evaluate(double x, double& value, double& derivative) override;
    // Clamps x into the domain; 1 where the denominator vanishes.
    long evaluate(double x, double& value) override;

private:
    std::unique_ptr<GeoNurbs> m_nurbs;
};

// |c'(t)|² of a curve that must outlive the function.
class VYNGEO_EXPORT GeoSpeed : public GeoRealFunction {
public:
    GeoSpeed() = default;
    explicit GeoSpeed(const GeoCurve* curve);
    GeoSpeed(const GeoSpeed& other) = default;
    GeoSpeed& operator=(const GeoSpeed& other) = default;
    ~GeoSpeed() override;

    GeoRealFunction* clone() const override;
    // The curve's status; 2100 without a curve.
    long evaluate(double t, double& value) override;
    using GeoRealFunction::evaluate;
    // 1/|c'(t)|²; -1 where the squared speed is at most 1e-9.
    long evaluateInverse(double t, double& value);

private:
    const GeoCurve* m_curve = nullptr; // not owned
};

} // namespace VynSystem
