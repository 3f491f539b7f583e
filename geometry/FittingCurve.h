// CFittingCurve: turns an ordered list of sampled points into a chain of quadratic
// Bezier pieces by recursive least squares, splitting a run at its worst point until
// every piece keeps its points within the tolerance (a bound on squared distances).
#pragma once

#include "geometry/Point2D.h"
#include "geometry/VynGeoGlobal.h"

#include <vector>

namespace VynSystem {

class VYNGEO_EXPORT CFittingCurve {
public:
    CFittingCurve() = default;
    CFittingCurve(const CFittingCurve& other) = default;
    CFittingCurve(CFittingCurve&& other) = default;
    CFittingCurve& operator=(const CFittingCurve& other) = default;
    CFittingCurve& operator=(CFittingCurve&& other) = default;
    ~CFittingCurve() = default;

    // Appends the pieces fitting points to those of earlier calls and hands all of them
    // to curves. Each piece is start, inner control point, end. The points are read
    // only during the call.
    void fitting(const std::vector<GeoPoint2D*>& points, double tolerance,
                 std::vector<std::vector<GeoPoint2D>>& curves);

protected:
    // Fits the points first .. last of the point list; startTangent leaves the first
    // point into the run, endTangent leaves the last point back into the run.
    void FitQuadratic(int first, int last, GeoPoint2D startTangent, GeoPoint2D endTangent,
                      double tolerance);
    // Appends curve when it has more than two points.
    void generateVynCurve(int first, int last, std::vector<GeoPoint2D> curve);

private:
    std::vector<std::vector<GeoPoint2D>> m_curves;
    std::vector<GeoPoint2D*> m_points; // not owned
    double m_tolerance = 0.0;
};

} // namespace VynSystem
