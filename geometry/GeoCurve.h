// The abstract parametric plane curve: the one interface through which paths, caches,
// solvers and the region engine see lines, segments, NURBS and derived curves, with
// defaults built on the curve's own evaluation. CCurl is the integrand of its area.
#pragma once

#include "geometry/GeoNumeric.h"
#include "geometry/Point2D.h"
#include "geometry/RealFunction.h"
#include "geometry/Rectangle.h"
#include "geometry/VynGeoGlobal.h"

#include <memory>

namespace VynSystem {

class CRay;
class GeoAffine;
class GeoCache;
class GeoKnots;
class GeoMappedCurve;
class GeoNurbs;
class GeoRealArray;
class GeoTransform;
class GeoTransformedCurve;

class VYNGEO_EXPORT GeoCurve : public GeoObject {
public:
    // 7 is unused by every curve class.
    enum CurveType {
        eLine = 0,
        eSegment = 1,
        eRay = 2,
        eNurbs = 3,
        eTransformed = 4,
        eMapped = 5,
        eComposite = 6,
        eGeneric = 8
    };

    GeoCurve();
    // A copy starts without cached extents: the box belongs to one curve.
    GeoCurve(const GeoCurve& other);
    GeoCurve& operator=(const GeoCurve& other);
    ~GeoCurve() override;

    virtual double length() const = 0;
    virtual CurveType type() const;
    virtual double start() const = 0;
    virtual double end() const = 0;
    virtual GeoCurve* clone() const = 0;
    virtual double period() const = 0;
    virtual long setDomain(double from, double to);
    virtual GeoPoint2D vectTangent(double& t);
    virtual double paramUnifPoint(const GeoPoint2D& point, const double& t) const;
    virtual bool isPlanar() const;
    virtual long startPoint(GeoPoint2D& point) const;
    virtual long endPoint(GeoPoint2D& point) const;
    virtual bool closed() const;
    virtual bool bounded() const;
    virtual bool degenerate() const;
    virtual long integrate(GeoRealFunction& f, double a, double b, double& result) const;
    virtual long getCurvature(double t, double& curvature, GeoPoint2D* normal) const;
    // Point, unit tangent, signed curvature (positive turning left) and speed |C'(t)|.
    virtual long evaluate(double t, GeoPoint2D& point, GeoPoint2D& tangent, double& curvature, double* speed,
                          GeoPoint2D* normal) const;
    // derivatives[0..n] receive C(t), C'(t), ..., the n-th derivative.
    virtual long evaluate(double t, int n, GeoPoint2D* derivatives) const;
    virtual long evaluate(double t, GeoPoint2D& point, GeoPoint2D& derivative) const;
    virtual long evaluate(double t, GeoPoint2D& point) const;
    virtual long evaluateHomogeneous(double t, GeoPoint2D& point, double& weight) const;
    virtual long curvature(double t, double& curvature, GeoPoint2D* normal) const;
    virtual long linearize(double tolerance, GeoAffine* affine, GeoCache& cache) const;
    virtual long linearizePart(double from, double to, double tolerance, GeoAffine* affine, GeoCache& cache) const;
    // Global inversion among the breaks, the ends and the seeds' feet; candidates within
    // 1e-6 of excluded are skipped. distance is not squared; 14 when no candidate is left.
    virtual long pullBack(GeoPoint2D point, GeoPoint2D& foot, double& t, double& distance, double tolerance,
                          double excluded) const;
    // Inversion searched from t0 only; reports the squared distance.
    virtual long pullBack(const GeoPoint2D& point, double t0, GeoPoint2D& foot, double& t, double& distance) const;
    virtual bool pullIntoDomain(double& t) const;
    virtual long nearestPoint(GeoPoint2D point, GeoPoint2D& nearest, double& t, double& distance,
                              bool skipStart) const;
    virtual long nearestPoint(GeoPoint2D point, double t0, GeoPoint2D& nearest, double& t, double& distance) const;
    virtual bool hitTest(const GeoPoint2D& point, double tolerance) const;
    // The new array belongs to the caller; null on a non-zero status.
    virtual long breaks(int continuity, GeoRealArray*& array) const;
    // Null bounds stand for the ends of the domain.
    virtual long seeds(GeoRealArray& array, double* from, double* to) const;
    virtual long updateIntercepts(CRay* ray, int& count);
    virtual long updateExtents(bool exact, bool continued, GeoRectangle& rectangle, GeoAffine* affine);
    virtual long wireframe(bool continued, GeoRectangle& rectangle, GeoAffine* affine);
    virtual long nextSlice(int& index, GeoCurve*& slice);
    virtual long nextCusp(double t, double& next);
    virtual bool affineInvariant() const;
    virtual long transform(GeoTransform& transform);
    // The copy belongs to the caller; null on a non-zero status.
    virtual long transformCopy(GeoTransform& transform, GeoCurve*& copy) const;
    virtual long reverse();
    virtual long move(const GeoPoint2D& offset);
    virtual long getApproximation(double tolerance, GeoCurve*& approximation);
    virtual long cubicKnots(double tolerance, GeoKnots*& knots);
    // points holds nine points owned by the caller; points[0] must hold C(t).
    virtual long cubicError(double t, double h, double tolerance, GeoPoint2D* points, double& error);
    virtual int complexity() const;
    virtual long resetStart(double t);
    virtual long resetEnd(double t);
    // On success result is this curve itself, restricted in place.
    virtual long replaceWithRestriction(double from, double to, GeoCurve*& result);
    // Adds this curve's share of twice the signed area of a closed path.
    virtual long updateAreaIntegral(double& area, GeoPoint2D* reference) const;

    GeoRectangle extents();
    long cubicNextKnot(double tolerance, double minStep, double& t, GeoPoint2D* points, double& h, bool& atEnd);
    double maxDeviation(GeoCurve& other);
    long randomPoint(double& t, GeoPoint2D& point, GeoPoint2D& derivative);
    bool snapParameter(double a, double tolerance, double& t) const;

private:
    std::unique_ptr<GeoRectangle> m_extents;
};

// x·y' − y·x' along a curve: its integral is twice the area swept from the origin.
class VYNGEO_EXPORT CCurl : public GeoRealFunction {
public:
    explicit CCurl(const GeoCurve* curve);
    CCurl(const CCurl& other) = default;
    CCurl& operator=(const CCurl& other) = default;
    ~CCurl() override;

    GeoRealFunction* clone() const override;
    long evaluate(double t, double& value) override;
    using GeoRealFunction::evaluate;

private:
    const GeoCurve* m_curve = nullptr; // not owned
};

} // namespace VynSystem
