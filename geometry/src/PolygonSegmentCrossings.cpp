// Segment questions of a polygon: where a segment crosses its edges, and how much of
// it runs inside. The contour darts measure with the second how far a segment runs
// inside a dart.
#include "geometry/Polygon2D.h"

#include "core/VynErrors.h"

#include <algorithm>

namespace VynSystem {

namespace {

// A midpoint this close to an edge lies on the polygon.
constexpr double kBoundaryTolerance = 1e-6;

} // namespace

template <class T>
std::vector<double> GeoPolygon2D<T>::intersections(const GeoSegment2D& s, short first, short last) const
{
    // Edge 0 alone cannot be asked for: 0 and 0 mean every edge.
    if (first == 0 && last == 0)
        last = static_cast<short>(edgeCount() - 1);
    std::vector<double> parameters;
    for (int i = first; i <= last; ++i) {
        for (const GeoPoint2D& crossing : GeoSegment2D::intersectionPoints(s, edge(i)))
            parameters.push_back(static_cast<double>(s.projection(crossing)));
    }
    return parameters;
}

template <class T>
double GeoPolygon2D<T>::internalLength(const GeoSegment2D& s) const
{
    VYN_REQUIRE(!isOpen());
    std::vector<double> parameters = intersections(s, 0, 0);
    std::sort(parameters.begin(), parameters.end());
    double length = 0.0;
    for (std::size_t k = 1; k < parameters.size(); ++k) {
        const GeoPoint2D p = s.pointAt(parameters[k - 1]);
        const GeoPoint2D q = s.pointAt(parameters[k]);
        if (p == q)
            continue;
        const T middle((p + q) * 0.5);
        if (contains(middle, kBoundaryTolerance) || containsPoint(middle))
            length += p.distance(q);
    }
    return length;
}

template std::vector<double> GeoPolygon2D<GeoPoint2D>::intersections(const GeoSegment2D&, short, short) const;
template double GeoPolygon2D<GeoPoint2D>::internalLength(const GeoSegment2D&) const;

} // namespace VynSystem
