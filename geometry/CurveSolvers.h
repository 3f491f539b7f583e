// Newton-like solvers that move parameters along one or two curves until a geometric
// condition holds. At each iterate a curve is replaced by its osculating line or circle
// (or a point where it stalls); the subclass solves the condition exactly on these
// substitutes and returns a parameter step. The solvers refer to the curves, never own them.
#pragma once

#include "geometry/GeoStatus.h"
#include "geometry/Point2D.h"
#include "geometry/VynGeoGlobal.h"

namespace VynSystem {

class GeoCurve;

// Moves one parameter. Subclasses say when the condition holds and which step to take
// on a tangent line or an osculating circle.
class VYNGEO_EXPORT GeoOneCurveSolver {
public:
    GeoOneCurveSolver() = default;
    explicit GeoOneCurveSolver(const GeoCurve* curve);
    GeoOneCurveSolver(const GeoOneCurveSolver& other) = default;
    GeoOneCurveSolver& operator=(const GeoOneCurveSolver& other) = default;
    virtual ~GeoOneCurveSolver();

    virtual long correctLine();
    virtual long correctArc();
    virtual bool isSatisfied();

    // Iterates from t0. Status 0 only says the iteration ended normally: callers check
    // the subclass's distance. 2100 without a curve.
    long solve(double t0);
    double parameter() const { return m_t; }
    GeoPoint2D point() const { return m_P; }
    long fail();
    // Forgets the curve and the state; the points are kept.
    void initialize();

protected:
    const GeoCurve* m_curve = nullptr; // not owned
    double m_t = 0.0;
    double m_dt = 0.0;
    GeoPoint2D m_P;
    GeoPoint2D m_T;
    double m_speed = 0.0;
    GeoPoint2D m_C;
    // Signed radius of curvature; kGeoInfinity on a straight point, 0 where the curve stalls.
    double m_R = 0.0;
    bool m_singular = false;
};

// The foot of a point Q on a curve. The tolerance is compared with the squared distance.
class VYNGEO_EXPORT GeoPullBack : public GeoOneCurveSolver {
public:
    GeoPullBack() = default;
    GeoPullBack(const GeoCurve* curve, GeoPoint2D Q, double tolerance);
    GeoPullBack(const GeoPullBack& other) = default;
    GeoPullBack& operator=(const GeoPullBack& other) = default;
    ~GeoPullBack() override;

    long correctLine() override;
    long correctArc() override;
    bool isSatisfied() override;

    // |P - Q|² of the last satisfaction test.
    double squaredDistance() const { return m_squaredDistance; }

protected:
    GeoPoint2D m_Q;
    double m_tolerance = 0.0;
    double m_squaredDistance = 0.0;
};

// The pull-back measured by coordinates, with a tangent that need not be a unit vector.
class VYNGEO_EXPORT GeoXYPullBack : public GeoPullBack {
public:
    using GeoPullBack::GeoPullBack;
    GeoXYPullBack(const GeoXYPullBack& other) = default;
    GeoXYPullBack(GeoXYPullBack&& other) = default;
    GeoXYPullBack& operator=(const GeoXYPullBack& other) = default;
    GeoXYPullBack& operator=(GeoXYPullBack&& other) = default;
    ~GeoXYPullBack() override;

    long correctLine() override;
    bool isSatisfied() override;
};

// Moves two parameters, one on each curve. Index 0 is the first curve given, 1 the second.
class VYNGEO_EXPORT GeoTwoCurveSolver {
public:
    GeoTwoCurveSolver() = default;
    GeoTwoCurveSolver(GeoCurve* curve0, GeoCurve* curve1);
    GeoTwoCurveSolver(const GeoTwoCurveSolver& other) = default;
    GeoTwoCurveSolver& operator=(const GeoTwoCurveSolver& other) = default;
    virtual ~GeoTwoCurveSolver();

    // The int arguments are curve indexes: which curve is the point, the line or the arc.
    virtual long correctPointLine(int point, int line);
    virtual long correctPointArc(int point, int arc);
    virtual long correctLineLine();
    virtual long correctLineArc(int line, int arc);
    virtual long correctArcArc();
    virtual bool isSatisfied();

    // Iterates from (t0, t1); 2100 when a curve is missing.
    long solve(double t0, double t1);
    // Iterates from the midpoints of [a0, b0] and [a1, b1].
    long solve(double a0, double b0, double a1, double b1);
    // An index other than 0 or 1 throws AssertionError.
    double parameter(int i) const;
    GeoPoint2D point(int i) const;
    // Whether the curves coincide locally at the current parameters; sticky until initialize().
    bool singular();
    long fail();
    void initialize();

protected:
    GeoCurve* m_curves[2] = {nullptr, nullptr}; // not owned
    double m_t[2] = {0.0, 0.0};
    double m_dt[2] = {0.0, 0.0};
    GeoPoint2D m_P[2];
    GeoPoint2D m_T[2];
    double m_speed[2] = {0.0, 0.0};
    GeoPoint2D m_C[2];
    double m_R[2] = {0.0, 0.0};
    bool m_singular = false;

private:
    long computeLocalGeometry(int i);
};

// Nearest points of two curves.
class VYNGEO_EXPORT GeoCurvesDistance : public GeoTwoCurveSolver {
public:
    GeoCurvesDistance() = default;
    // tolerance is a length; its square is kept.
    GeoCurvesDistance(GeoCurve* curve0, GeoCurve* curve1, double tolerance);
    GeoCurvesDistance(const GeoCurvesDistance& other) = default;
    GeoCurvesDistance& operator=(const GeoCurvesDistance& other) = default;
    ~GeoCurvesDistance() override;

    long correctPointLine(int point, int line) override;
    long correctPointArc(int point, int arc) override;
    long correctLineLine() override;
    long correctLineArc(int line, int arc) override;
    long correctArcArc() override;
    bool isSatisfied() override;

    // |P0 - P1|² of the last satisfaction test; kGeoInfinity before the first.
    double squaredDist() const { return m_squaredDistance; }

protected:
    double m_squaredTolerance = 0.0;
    double m_squaredDistance = kGeoInfinity;
};

// Nearest points measured by coordinates, satisfied strictly below the tolerance.
class VYNGEO_EXPORT GeoCurvesXYDistance : public GeoCurvesDistance {
public:
    using GeoCurvesDistance::GeoCurvesDistance;
    GeoCurvesXYDistance(const GeoCurvesXYDistance& other) = default;
    GeoCurvesXYDistance(GeoCurvesXYDistance&& other) = default;
    GeoCurvesXYDistance& operator=(const GeoCurvesXYDistance& other) = default;
    GeoCurvesXYDistance& operator=(GeoCurvesXYDistance&& other) = default;
    ~GeoCurvesXYDistance() override;

    bool isSatisfied() override;
};

// A line tangent to both curves; only two arcs are corrected.
class VYNGEO_EXPORT GeoCommonTangent : public GeoTwoCurveSolver {
public:
    GeoCommonTangent() = default;
    GeoCommonTangent(GeoCurve* curve0, GeoCurve* curve1);
    GeoCommonTangent(const GeoCommonTangent& other) = default;
    GeoCommonTangent& operator=(const GeoCommonTangent& other) = default;
    ~GeoCommonTangent() override;

    long correctArcArc() override;
    bool isSatisfied() override;
};

// A line tangent to c0 and c1 near (t0, t1); on status 0 u0 and u1 are its parameters.
VYNGEO_EXPORT long commonTangent(GeoCurve* c0, GeoCurve* c1, double t0, double t1, double& u0, double& u1);

// Minimum distance of two curves. dist is in and out: the best distance known so far
// (kGeoInfinity when none); t0, t1, P0 and P1 change only together with it, whenever a
// smaller distance is found. Returns as soon as dist falls below tolerance.
VYNGEO_EXPORT long distance(GeoCurve* c0, GeoCurve* c1, double& dist, double& t0, double& t1, GeoPoint2D& P0,
                            GeoPoint2D& P1, double tolerance);

} // namespace VynSystem
