// Exact bounding boxes of NURBS curves: a walk cache that grows a rectangle over the
// walked points and, where a coordinate turns, adds the true extreme point found by
// Newton iteration on the derivative along the axis.
#pragma once

#include "geometry/GeoCache.h"
#include "geometry/Point2D.h"
#include "geometry/RealFunction.h"
#include "geometry/VynGeoGlobal.h"

namespace VynSystem {

class GeoAffine;
class GeoNurbs;
class GeoRectangle;

class VYNGEO_EXPORT CNURBSExtentsCache : public GeoCache {
public:
    CNURBSExtentsCache() = default;
    // When an affine is given, the directions are the axes pulled back through its
    // inverse, so that extremes are sought along the axes of the mapped curve.
    CNURBSExtentsCache(GeoNurbs* curve, GeoAffine* affine, GeoRectangle* rectangle);
    CNURBSExtentsCache(const CNURBSExtentsCache& other) = default;
    CNURBSExtentsCache& operator=(const CNURBSExtentsCache& other) = default;
    ~CNURBSExtentsCache() override;

    using GeoCache::accept;
    // 0, or 2100 when the cache has no curve or no rectangle.
    long accept(const GeoPoint2D& point, double parameter) override;
    // Adds the exact extreme point along direction near parameter, when the iteration finds it.
    void Tighten(GeoPoint2D& direction, double parameter);
    // Every walked piece must send its start point.
    bool started() const override;

private:
    GeoNurbs* m_curve = nullptr; // not owned
    GeoPoint2D m_xDirection{1.0, 0.0};
    GeoPoint2D m_yDirection{0.0, 1.0};
    GeoAffine* m_affine = nullptr;       // not owned
    GeoRectangle* m_rectangle = nullptr; // not owned
    bool m_directionsMapped = true;
    double m_previousX = 0.0;
    double m_previousXStep = 0.0;
    double m_previousY = 0.0;
    double m_previousYStep = 0.0;
};

// f(t) = direction · C'(t): its zeros are where the curve is extreme along direction.
class VYNGEO_EXPORT CNURBSExtentDerivative : public GeoRealFunction {
public:
    // Extremes are sought well beyond a closed curve's domain; the step stops finer
    // than the default so the extreme point is exact to rounding.
    static constexpr double kExtentStepTolerance = 1e-12;
    static constexpr double kPeriodsAround = 3.0;

    CNURBSExtentDerivative() = default;
    CNURBSExtentDerivative(GeoNurbs* curve, const GeoPoint2D& direction);
    CNURBSExtentDerivative(const CNURBSExtentDerivative& other) = default;
    CNURBSExtentDerivative& operator=(const CNURBSExtentDerivative& other) = default;
    ~CNURBSExtentDerivative() override;

    GeoRealFunction* clone() const override;
    // The curve's period.
    double period() override;
    // f = direction · C'(t), derivative = direction · C''(t); the curve's status
    // (2100 without a curve).
    long evaluate(double t, double& f, double& derivative) override;
    using GeoRealFunction::evaluate;

private:
    GeoNurbs* m_curve = nullptr; // not owned
    GeoPoint2D m_direction;
};

} // namespace VynSystem
