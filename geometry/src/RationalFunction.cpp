// The monotone rational interpolation and the squared speed of a curve. The interpolation
// is a degree-1 plane B-spline whose control points are (numerator, weight) pairs, so its
// quotient X/Y is linear-fractional on each half of every sample interval.
#include "geometry/RationalFunction.h"

#include "geometry/Array.h"
#include "geometry/ControlPoints.h"
#include "geometry/GeoCurve.h"
#include "geometry/GeoStatus.h"
#include "geometry/Knots.h"
#include "geometry/Nurbs.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace VynSystem {

namespace {

// A NURBS copy of the carrying curve, or null.
std::unique_ptr<GeoNurbs> cloneNurbs(const std::unique_ptr<GeoNurbs>& nurbs)
{
    if (!nurbs)
        return nullptr;
    std::unique_ptr<GeoCurve> copy(nurbs->clone());
    if (!copy)
        return nullptr;
    auto* asNurbs = dynamic_cast<GeoNurbs*>(copy.get());
    if (!asNurbs)
        return nullptr;
    copy.release();
    return std::unique_ptr<GeoNurbs>(asNurbs);
}

} // namespace

// ---------------------------------------------------------------------------------------
// GeoRationalFunction

GeoRationalFunction::GeoRationalFunction() = default;

GeoRationalFunction::GeoRationalFunction(const GeoRationalFunction& other)
    : GeoRealFunction(other), m_nurbs(cloneNurbs(other.m_nurbs))
{
}

GeoRationalFunction& GeoRationalFunction::operator=(const GeoRationalFunction& other)
{
    if (this == &other)
        return *this;
    GeoRealFunction::operator=(other);
    m_nurbs = cloneNurbs(other.m_nurbs);
    return *this;
}

GeoRationalFunction::~GeoRationalFunction() = default;

GeoRationalFunction::GeoRationalFunction(const GeoRealArray& x, const GeoRealArray& y, const GeoRealArray& slope,
                                         long& status)
{
    const int n = x.size();
    if (n < 2 || y.size() < n || slope.size() < n) {
        status = GeoStatus::InvalidArgument;
        return;
    }
    const int pointCount = 2 * n - 1;
    status = GeoStatus::Success;
    std::unique_ptr<GeoKnots> knots(new (std::nothrow) GeoKnots(1, pointCount, status));
    if (!knots) {
        status = GeoStatus::NoMemory;
        return;
    }
    if (status != GeoStatus::Success)
        return;
    std::unique_ptr<GeoControlPoints> points(new (std::nothrow) GeoControlPoints(pointCount, status));
    if (!points) {
        status = GeoStatus::NoMemory;
        return;
    }
    if (status != GeoStatus::Success)
        return;

    if (std::fabs(slope[0]) <= kPivotTolerance) {
        status = GeoStatus::InvalidArgument;
        return;
    }
    const double sign = slope[0] > 0.0 ? 1.0 : -1.0;

    // The interior knots are written directly and the domain end last: setting the last
    // stored knot through GeoKnots::set would also move the end of the domain.
    GeoKnots& k = *knots;
    k[0] = x[0];
    k[1] = x[0];
    points->set(0, GeoPoint2D(y[0], 1.0));
    double weight = 1.0;
    for (int i = 1; i < n; ++i) {
        const double dx = x[i] - x[i - 1];
        const double dy = y[i] - y[i - 1];
        if (sign * slope[i] < kPivotTolerance || sign * dy < kPivotTolerance || dx < kPivotTolerance) {
            status = GeoStatus::InvalidArgument;
            return;
        }
        const double previousWeight = weight;
        weight = previousWeight * std::sqrt(slope[i - 1] / slope[i]);
        points->set(2 * i, GeoPoint2D(y[i] * weight, weight));
        const double middleWeight = (slope[i - 1] * previousWeight + slope[i] * weight) * dx / (2.0 * dy);
        const double middleValue = (y[i - 1] * previousWeight + y[i] * weight) / (previousWeight + weight);
        points->set(2 * i - 1, GeoPoint2D(middleWeight * middleValue, middleWeight));
        if (i < n - 1)
            k[2 * i + 1] = x[i];
        k[2 * i] = (x[i - 1] + x[i]) / 2.0;
    }
    k.set(pointCount, x[n - 1]);

    // The curve takes both parts over, also when it fails.
    GeoKnots* knotsTaken = knots.release();
    GeoControlPoints* pointsTaken = points.release();
    std::unique_ptr<GeoNurbs> nurbs(new (std::nothrow) GeoNurbs(knotsTaken, pointsTaken, status));
    if (!nurbs) {
        delete knotsTaken;
        delete pointsTaken;
        status = GeoStatus::NoMemory;
        return;
    }
    if (status != GeoStatus::Success)
        return;
    m_nurbs = std::move(nurbs);
    m_start = m_nurbs->start();
    m_end = m_nurbs->end();
}

GeoRealFunction* GeoRationalFunction::clone() const
{
    std::unique_ptr<GeoRationalFunction> copy(new (std::nothrow) GeoRationalFunction(*this));
    if (!copy || (m_nurbs && !copy->m_nurbs))
        return nullptr;
    return copy.release();
}

long GeoRationalFunction::evaluate(double x, double& value, double& derivative)
{
    if (!m_nurbs)
        return GeoStatus::NotProvided;
    GeoPoint2D point;
    GeoPoint2D tangent;
    const long status = m_nurbs->evaluate(x, point, tangent);
    if (status != GeoStatus::Success)
        return status;
    if (std::fabs(point.y()) <= kPivotTolerance)
        return GeoStatus::Degenerate;
    value = point.x() / point.y();
    derivative = (tangent.x() - value * tangent.y()) / point.y();
    return GeoStatus::Success;
}

long GeoRationalFunction::evaluate(double x, double& value)
{
    if (!m_nurbs)
        return GeoStatus::NotProvided;
    GeoPoint2D point;
    const long status = m_nurbs->evaluate(std::clamp(x, m_start, m_end), point);
    if (status != GeoStatus::Success)
        return status;
    if (std::fabs(point.y()) <= kPivotTolerance)
        return GeoStatus::VanishingDenominator;
    value = point.x() / point.y();
    return GeoStatus::Success;
}

// ---------------------------------------------------------------------------------------
// GeoSpeed

GeoSpeed::GeoSpeed(const GeoCurve* curve) : m_curve(curve)
{
    if (curve) {
        m_start = curve->start();
        m_end = curve->end();
    }
}

GeoSpeed::~GeoSpeed() = default;

GeoRealFunction* GeoSpeed::clone() const
{
    return new (std::nothrow) GeoSpeed(*this);
}

long GeoSpeed::evaluate(double t, double& value)
{
    if (!m_curve)
        return GeoStatus::InvalidArgument;
    GeoPoint2D point;
    GeoPoint2D derivative;
    const long status = m_curve->evaluate(t, point, derivative);
    if (status == GeoStatus::Success)
        value = derivative.moduleSquared();
    return status;
}

long GeoSpeed::evaluateInverse(double t, double& value)
{
    const long status = evaluate(t, value);
    if (status != GeoStatus::Success)
        return status;
    if (std::fabs(value) <= kPivotTolerance)
        return GeoStatus::NotProvided;
    value = 1.0 / value;
    return GeoStatus::Success;
}

} // namespace VynSystem
