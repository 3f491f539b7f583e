// Real functions: the base with its domain clipping and Newton-Raphson iteration, and
// the linear interpolation between two values.
#include "geometry/RealFunction.h"

#include "geometry/GeoStatus.h"

#include <cmath>

namespace VynSystem {

namespace {
// Below this slope a Newton step would shoot off: the iteration stops instead.
constexpr double kFlatDerivative = 1e-9;
// Beyond this many periods an iterate is moved in one step, so a far or infinite
// iterate cannot keep the period loop spinning.
constexpr double kMaxPeriodSteps = 1e6;

// x moved by whole periods until it is no longer below lo (direction +1) or above hi
// (direction -1).
double shiftByPeriods(double x, double bound, double period, int direction)
{
    const double p = std::fabs(period);
    const double count = direction * (bound - x) / p;
    if (!(count <= kMaxPeriodSteps))
        return x + direction * std::ceil(count) * p;
    if (direction > 0)
        while (bound > x)
            x += p;
    else
        while (x > bound)
            x -= p;
    return x;
}
} // namespace

GeoRealFunction::~GeoRealFunction() = default;

GeoRealFunction* GeoRealFunction::clone() const
{
    return nullptr;
}

double GeoRealFunction::period()
{
    return 0.0;
}

long GeoRealFunction::evaluate(double, double&, double&)
{
    return GeoStatus::NotProvided;
}

long GeoRealFunction::evaluate(double, double&)
{
    return GeoStatus::NotProvided;
}

int GeoRealFunction::clip(double& x, int& lowHit, int& highHit)
{
    const double p = period();
    if (x < m_start - kPivotTolerance) {
        if (p != 0.0) {
            x = shiftByPeriods(x, m_start, p, +1);
            return 0;
        }
        if (lowHit)
            return 1;
        lowHit = 1;
        x = m_start;
    } else {
        lowHit = 0;
    }

    if (x > m_end + kPivotTolerance) {
        if (p != 0.0) {
            x = shiftByPeriods(x, m_end, p, -1);
            return 0;
        }
        if (highHit)
            return 1;
        highHit = 1;
        x = m_end;
        return 0;
    }
    highHit = 0;
    return 0;
}

long GeoRealFunction::newtonRaphson(double x0, double& x)
{
    x = x0;
    double value = kGeoInfinity;
    double derivative = 1.0;
    int lowHit = 0;
    int highHit = 0;

    for (int i = 1; i <= m_iterationLimit; ++i) {
        const long status = evaluate(x, value, derivative);
        if (status != GeoStatus::Success)
            return status;
        if (std::fabs(value) <= m_stepTolerance || std::fabs(derivative) <= kFlatDerivative
            || std::fabs(value / derivative) <= m_stepTolerance)
            break;
        x += -value / derivative;
        if (clip(x, lowHit, highHit) == 1)
            break;
    }
    return std::fabs(value) <= m_valueTolerance ? GeoStatus::Success : GeoStatus::NoFurtherResult;
}

GeoLinearFunction::GeoLinearFunction() : GeoRealFunction(0.0, 1.0) {}

GeoLinearFunction::GeoLinearFunction(double start, double end, double A, double B)
    : GeoRealFunction(start, end), m_A(A), m_B(B)
{
}

GeoLinearFunction::~GeoLinearFunction() = default;

GeoRealFunction* GeoLinearFunction::clone() const
{
    return new GeoLinearFunction(*this);
}

long GeoLinearFunction::evaluate(double x, double& value, double& derivative)
{
    const double span = m_end - m_start;
    if (std::fabs(span) <= kPivotTolerance) {
        value = m_A;
        derivative = 0.0;
        return GeoStatus::NotProvided;
    }
    value = ((x - m_start) * m_B + (m_end - x) * m_A) / span;
    derivative = (m_B - m_A) / span;
    return GeoStatus::Success;
}

long GeoLinearFunction::evaluate(double x, double& value)
{
    double derivative = 0.0;
    return evaluate(x, value, derivative);
}

} // namespace VynSystem
