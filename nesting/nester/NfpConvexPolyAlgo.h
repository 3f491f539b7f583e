// The four polygon operations of the local nester: the convex hull of a piece
// outline, growing by half the spacing (bevelled corners), point in convex
// polygon, and the no-fit polygon of two convex polygons as a Minkowski sum.
// Polygons are counter-clockwise with y up.
#pragma once

#include "nesting/nester/NfpPolygon.h"
#include "nesting/nester/VynNesterGlobal.h"

namespace VynSystem {
namespace VynNester {

template <typename Coord>
class NfpAbstractPolyAlgo {
public:
    // The nester owns its algorithm object through this interface.
    virtual ~NfpAbstractPolyAlgo() = default;

    virtual bool convexHull(const QList<NfpPointT<Coord>>& points, NfpPolygonT<Coord>& result) = 0;
    virtual void offsetPolygon(const Coord& distance, NfpPolygonT<Coord>& polygon) = 0;
    virtual bool containsPoint(const NfpPointT<Coord>& point, NfpPolygonT<Coord>& polygon, const bool& inclusive) = 0;
    virtual bool noFitPolygon(NfpPolygonT<Coord>& stationary, NfpPolygonT<Coord>& moving,
                              NfpPolygonT<Coord>& result) = 0;
};

struct NfpEdgeVector {
    qint64 dx = 0;
    qint64 dy = 0;
    double angle = 0;
};

class VYNNESTER_EXPORT NfpConvexPolyAlgo : public NfpAbstractPolyAlgo<qint64> {
public:
    // Walks the outline in its order from the top vertex, keeping the vertices
    // reached by edges with no point strictly on their right. False, result
    // untouched, below 3 points or when the walk finds no edge.
    bool convexHull(const QList<NfpPoint>& points, NfpPolygon& result) override;
    // Every edge moves outward by distance; corners are cut straight between the
    // shifted ends of neighbouring edges, two vertices per original edge.
    void offsetPolygon(const qint64& distance, NfpPolygon& polygon) override;
    // Inside when left of (or, inclusive, on) the first two edges whose y range
    // holds the point; the height of a horizontal edge answers inclusive.
    bool containsPoint(const NfpPoint& point, NfpPolygon& polygon, const bool& inclusive) override;
    // The locus of the moving polygon's top vertex where it touches the
    // stationary one: overlap exactly when that vertex lies strictly inside.
    bool noFitPolygon(NfpPolygon& stationary, NfpPolygon& moving, NfpPolygon& result) override;
};

} // namespace VynNester
} // namespace VynSystem
