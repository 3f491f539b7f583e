// Real functions of one real variable: a domain, evaluation with or without the
// derivative, and a guarded Newton-Raphson root finder. Curves integrate them and
// reparameterise through them; subclasses supply the evaluation.
#pragma once

#include "geometry/GeoNumeric.h"
#include "geometry/VynGeoGlobal.h"

namespace VynSystem {

class VYNGEO_EXPORT GeoRealFunction : public GeoObject {
public:
    GeoRealFunction() = default;
    GeoRealFunction(const GeoRealFunction& other) = default;
    GeoRealFunction& operator=(const GeoRealFunction& other) = default;
    ~GeoRealFunction() override;

    // A new copy owned by the caller; the base has nothing to copy and answers null.
    virtual GeoRealFunction* clone() const;
    // 0 for a function that does not repeat.
    virtual double period();
    virtual long evaluate(double x, double& value, double& derivative);
    virtual long evaluate(double x, double& value);

    double start() const { return m_start; }
    double end() const { return m_end; }

    // Keeps a Newton iterate inside the domain; 1 when it left at the same end twice in a row.
    int clip(double& x, int& lowHit, int& highHit);
    long newtonRaphson(double x0, double& x);

protected:
    GeoRealFunction(double start, double end) : m_start(start), m_end(end) {}

    double m_start = 0.0;
    double m_end = 0.0;
    // A root is accepted when the last value is at most this in magnitude.
    double m_valueTolerance = 1e-9;
    // The iteration stops when the value or the step is at most this in magnitude.
    double m_stepTolerance = 1e-15;
    int m_iterationLimit = 20;
};

// The straight interpolation from A at start to B at end, extended beyond the domain.
class VYNGEO_EXPORT GeoLinearFunction : public GeoRealFunction {
public:
    // The identity on [0, 1].
    GeoLinearFunction();
    GeoLinearFunction(double start, double end, double A, double B);
    GeoLinearFunction(const GeoLinearFunction& other) = default;
    GeoLinearFunction& operator=(const GeoLinearFunction& other) = default;
    ~GeoLinearFunction() override;

    GeoRealFunction* clone() const override;
    long evaluate(double x, double& value, double& derivative) override;
    long evaluate(double x, double& value) override;

private:
    double m_A = 0.0;
    double m_B = 1.0;
};

} // namespace VynSystem
