// Minkowski sums of piece outlines, the raw material of no-fit polygons in nesting.
// The outlines are scaled to Boost.Polygon's integer coordinates (one integer unit is
// 1/100000 of an input unit) and summed by convolving their edges.
#pragma once

#include "geometry/Point2D.h"
#include "geometry/VynGeoGlobal.h"
#include "core/QListEx.h"

#include <boost/polygon/polygon.hpp>

namespace VynSystem {

// One piece outline in outline order; the last point is joined to the first.
struct SimpleInPiece {
    QListEx<GeoPoint2D> points;
};

class VYNGEO_EXPORT GeoMinkowski {
public:
    // Integer units per input unit.
    static constexpr double kIntegerUnitsPerUnit = 100000.0;

    // The sum of piece, grown (offset > 0) or shrunk (offset < 0) by the truncated
    // |offset| in integer units, with every outline of others. Empty when the
    // convolution fails, or, with a warning, when a coordinate, the offset or the
    // sum does not fit Boost.Polygon's 32-bit integer coordinates.
    boost::polygon::polygon_set_data<int> minkowskiSum(SimpleInPiece piece, QListEx<SimpleInPiece> const& others,
                                                       double offset);
};

// The union of the convolutions of every edge of every ring of a with every edge of
// every ring of b, of each polygon of a translated by the first vertex of each polygon
// of b, and of each polygon of b translated by the first vertex of each polygon of a.
// False, with a warning and an empty result, when the sum would leave the 32-bit range.
VYNGEO_EXPORT bool convolve_two_polygon_sets(boost::polygon::polygon_set_data<int>& result,
                                             const boost::polygon::polygon_set_data<int>& a,
                                             const boost::polygon::polygon_set_data<int>& b);

} // namespace VynSystem
