// Test support: a base for analytic test curves (a derived curve gives its closed-form
// derivatives and, when it refuses some parameters, the status to answer; every
// evaluation form of the curve interface is built on those two), and a bending transform.
#pragma once

#include "geometry/GeoCurve.h"
#include "geometry/GeoStatus.h"
#include "geometry/Trnsform.h"

namespace VynSystem::TestSupport {

class ClosedFormCurve : public GeoCurve {
public:
    ClosedFormCurve(double start, double end, double period) : m_start(start), m_end(end), m_period(period) {}

    // The derivative of the given order at t; order 0 is the point.
    virtual GeoPoint2D derivative(double t, int order) const = 0;
    // The status refusing the evaluation of n derivatives at t, or Success.
    virtual long refusal(double /*t*/, int /*n*/) const { return GeoStatus::Success; }

    double length() const override { return 0.0; } // not measured by the tests using this base
    double start() const override { return m_start; }
    double end() const override { return m_end; }
    double period() const override { return m_period; }

    using GeoCurve::evaluate;
    long evaluate(double t, int n, GeoPoint2D* derivatives) const override
    {
        if (const long status = refusal(t, n))
            return status;
        for (int order = 0; order <= n; ++order)
            derivatives[order] = derivative(t, order);
        return GeoStatus::Success;
    }
    // A refused evaluation leaves the outputs as they were.
    long evaluate(double t, GeoPoint2D& point, GeoPoint2D& first) const override
    {
        GeoPoint2D d[2];
        const long status = evaluate(t, 1, d);
        if (status == GeoStatus::Success) {
            point = d[0];
            first = d[1];
        }
        return status;
    }
    long evaluate(double t, GeoPoint2D& point) const override { return evaluate(t, 0, &point); }

private:
    double m_start;
    double m_end;
    double m_period;
};

// Not affine: (x, y) -> (x, y + x²). A curve cannot take it without a wrapper.
class BendTransform : public GeoTransform {
public:
    long applyToPoint(GeoPoint2D p, GeoPoint2D& out) const override
    {
        out = GeoPoint2D(p.x(), p.y() + p.x() * p.x());
        return GeoStatus::Success;
    }
};

} // namespace VynSystem::TestSupport
