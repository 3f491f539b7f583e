// CurvePat: the holder of one cubic NURBS fitted through a list of points, which the
// splines of a piece keep their shape in and sample back into points.
#pragma once

#include "geometry/Nurbs.h"
#include "geometry/Point2D.h"
#include "model/VynConjoinGlobal.h"

#include <QVector>

#include <memory>
#include <vector>

namespace VynSystem {

class VYNCONJOIN_EXPORT CurvePat {
public:
    // Tolerance under which fitted input points count as one, and under which a tangent
    // counts as absent (the end is left free).
    static constexpr double kFitTolerance = 1e-9;

    // Starts with the straight NURBS fitted through (0, 0), (1, 0), (2, 0).
    CurvePat();
    // Deep copies: each holder owns its own NURBS; an empty holder copies as empty.
    CurvePat(const CurvePat& other);
    CurvePat& operator=(const CurvePat& other);
    ~CurvePat();

    GeoNurbs* curve() const { return nurbs.get(); }

    // Fits a new NURBS through the points (two points get their midpoint inserted);
    // 0 on success, -1 when fewer than two points are given or the fit fails, and the
    // holder then keeps no NURBS.
    int setInputPoint(const std::vector<GeoPoint2D>& points);

    // The samples of the held NURBS in curve order; empty without a NURBS or on failure.
    QVector<GeoPoint2D> calculateAllPoints(double density) const;

    // A new NURBS through the points with the given end tangents (which the fit may
    // update), or null when the fit fails. The holder is not changed.
    std::unique_ptr<GeoNurbs> newNurbs(const std::vector<GeoPoint2D>& points, GeoPoint2D& startTangent,
                                       GeoPoint2D& endTangent, double tolerance, bool closed) const;

    // The held NURBS; null when no fit succeeded.
    std::unique_ptr<GeoNurbs> nurbs;
};

} // namespace VynSystem
