// The extents cache of NURBS walks and the derivative along a direction whose zeros are
// the curve's extreme points. The walk alone bounds the curve only to its chord
// tolerance; where a walked coordinate turns, the exact extreme point is added.
#include "geometry/NurbsExtents.h"

#include "geometry/GeoStatus.h"
#include "geometry/Nurbs.h"
#include "geometry/Rectangle.h"
#include "geometry/Trnsform.h"

#include <new>

namespace VynSystem {

// ---------------------------------------------------------------------------------------
// CNURBSExtentsCache

// The walk hands over points already mapped by the affine A. A mapped coordinate e·(A p)
// changes along the curve as (Aᵀe)·C'(t), so its extremes are sought along the rows of
// A's linear part. (The inverse applied to e gives the same direction only for rotations
// and axis scalings; under a shear it would miss the mapped extremes.)
CNURBSExtentsCache::CNURBSExtentsCache(GeoNurbs* curve, GeoAffine* affine, GeoRectangle* rectangle)
    : m_curve(curve), m_affine(affine), m_rectangle(rectangle)
{
    if (!affine)
        return;
    GeoAffine inverse;
    if (inverse.setInverse(*affine) != GeoStatus::Success) {
        m_directionsMapped = false;
        return;
    }
    GeoPoint2D imageOfX;
    GeoPoint2D imageOfY;
    affine->applyToVector(GeoPoint2D(1.0, 0.0), imageOfX);
    affine->applyToVector(GeoPoint2D(0.0, 1.0), imageOfY);
    m_xDirection = GeoPoint2D(imageOfX.x(), imageOfY.x());
    m_yDirection = GeoPoint2D(imageOfX.y(), imageOfY.y());
}

CNURBSExtentsCache::~CNURBSExtentsCache() = default;

long CNURBSExtentsCache::accept(const GeoPoint2D& point, double parameter)
{
    if (!m_curve || !m_rectangle)
        return GeoStatus::InvalidArgument;
    m_rectangle->include(point);

    // Both steps start at 0, so the first point never tightens.
    const double dx = point.x() - m_previousX;
    if (m_previousXStep * dx < 0.0)
        Tighten(m_xDirection, parameter);
    m_previousX = point.x();
    m_previousXStep = dx;

    const double dy = point.y() - m_previousY;
    if (m_previousYStep * dy < 0.0)
        Tighten(m_yDirection, parameter);
    m_previousY = point.y();
    m_previousYStep = dy;
    return GeoStatus::Success;
}

// A failed iteration or a root outside the domain leaves the rectangle as the walk made it.
void CNURBSExtentsCache::Tighten(GeoPoint2D& direction, double parameter)
{
    if (!m_curve || !m_rectangle)
        return;
    CNURBSExtentDerivative derivative(m_curve, direction);
    double t = parameter;
    if (derivative.newtonRaphson(parameter, t) != GeoStatus::Success)
        return;
    GeoPoint2D extreme;
    if (m_curve->pullIntoDomain(t) && m_curve->evaluate(t, extreme) == GeoStatus::Success)
        m_rectangle->include(extreme, m_affine);
}

bool CNURBSExtentsCache::started() const
{
    return false;
}

// ---------------------------------------------------------------------------------------
// CNURBSExtentDerivative

CNURBSExtentDerivative::CNURBSExtentDerivative(GeoNurbs* curve, const GeoPoint2D& direction)
    : m_curve(curve), m_direction(direction)
{
    m_stepTolerance = kExtentStepTolerance;
    if (!curve)
        return;
    // A closed curve's extreme may be reached by Newton steps that leave the domain.
    const double margin = kPeriodsAround * curve->period();
    m_start = curve->start() - margin;
    m_end = curve->end() + margin;
}

CNURBSExtentDerivative::~CNURBSExtentDerivative() = default;

GeoRealFunction* CNURBSExtentDerivative::clone() const
{
    return new (std::nothrow) CNURBSExtentDerivative(*this);
}

double CNURBSExtentDerivative::period()
{
    return m_curve ? m_curve->period() : 0.0;
}

long CNURBSExtentDerivative::evaluate(double t, double& f, double& derivative)
{
    if (!m_curve)
        return GeoStatus::InvalidArgument;
    GeoPoint2D derivatives[3];
    const long status = m_curve->evaluate(t, 2, derivatives);
    if (status != GeoStatus::Success)
        return status;
    f = derivatives[1].dotProduct(m_direction);
    derivative = derivatives[2].dotProduct(m_direction);
    return GeoStatus::Success;
}

} // namespace VynSystem
