// Convex polygon operations on integer coordinates. The hull walk and the
// point test are exact; the offset and the edge angles go through double and
// are truncated back.
#include "nesting/nester/NfpConvexPolyAlgo.h"

#include <algorithm>
#include <cmath>

namespace VynSystem {
namespace VynNester {

namespace {

// Truncated decimals, as the sort order of collinear edge vectors depends on them.
constexpr double kHalfTurn = 3.14159265;
constexpr double kFullTurn = 6.2831853;
constexpr double kZeroEdgeLength = 1e-12;

bool isHullEdge(const QList<NfpPoint>& points, int a, int b)
{
    const NfpPoint& pa = points[a];
    const NfpPoint& pb = points[b];
    if (std::llabs(pa.x - pb.x) + std::llabs(pa.y - pb.y) == 0)
        return false;
    for (int i = 0; i < points.size(); ++i) {
        if (i != a && i != b && orientation(pa, pb, points[i]) == -1)
            return false;
    }
    return true;
}

NfpEdgeVector edgeVector(qint64 dx, qint64 dy)
{
    NfpEdgeVector v;
    v.dx = dx;
    v.dy = dy;
    if (dy != 0) {
        v.angle = std::atan2(double(dy), double(dx));
        if (v.angle < 0)
            v.angle += kFullTurn;
    } else {
        v.angle = dx < 0 ? kHalfTurn : 0;
    }
    return v;
}

} // namespace

bool NfpConvexPolyAlgo::convexHull(const QList<NfpPoint>& points, NfpPolygon& result)
{
    const int n = points.size();
    if (n < 3)
        return false;
    NfpPolygon outline(points);
    const int start = outline.referenceVertexIndex();
    int current = start;
    std::vector<NfpPoint> hull;
    for (;;) {
        hull.push_back(points[current]);
        bool advanced = false;
        for (int k = 1; k < n; ++k) {
            const int candidate = (current + k) % n;
            if (candidate == start) {
                result.setVertices(std::move(hull));
                return true;
            }
            if (isHullEdge(points, current, candidate)) {
                current = candidate;
                advanced = true;
                break;
            }
        }
        if (!advanced)
            return false;
    }
}

void NfpConvexPolyAlgo::offsetPolygon(const qint64& distance, NfpPolygon& polygon)
{
    if (distance == 0)
        return;
    std::vector<NfpPoint> grown;
    grown.reserve(polygon.edges().size() * 2);
    for (const NfpSegment& e : polygon.edges()) {
        const double vx = double(e.p2.x - e.p1.x), vy = double(e.p2.y - e.p1.y);
        double nx = vy, ny = -vx;
        const double length = std::sqrt(nx * nx + ny * ny);
        if (length <= kZeroEdgeLength) {
            nx = 0;
            ny = 1;
        } else {
            nx /= length;
            ny /= length;
        }
        nx *= double(distance);
        ny *= double(distance);
        grown.emplace_back(qint64(std::trunc(double(e.p1.x) + nx)), qint64(std::trunc(double(e.p1.y) + ny)));
        grown.emplace_back(qint64(std::trunc(double(e.p2.x) + nx)), qint64(std::trunc(double(e.p2.y) + ny)));
    }
    polygon.setVertices(std::move(grown));
}

bool NfpConvexPolyAlgo::containsPoint(const NfpPoint& point, NfpPolygon& polygon, const bool& inclusive)
{
    if (!pointInBox(point, polygon.boundingBox(), inclusive, qint64(0)))
        return false;
    if (polygon.vertices().empty())
        return false;
    const std::vector<NfpSegment>& boxes = polygon.edgeBoxes();
    const std::vector<NfpSegment>& edges = polygon.edges();
    int count = 0;
    for (size_t i = 0; i < edges.size(); ++i) {
        const NfpSegment& box = boxes[i];
        if (point.y < box.p1.y || point.y > box.p2.y)
            continue;
        if (box.p1.y == box.p2.y)
            return inclusive;
        const int side = orientation(edges[i].p1, edges[i].p2, point);
        if (inclusive ? side == -1 : side != 1)
            return false;
        if (count >= 1)
            return true;
        count = 1;
    }
    return false;
}

bool NfpConvexPolyAlgo::noFitPolygon(NfpPolygon& stationary, NfpPolygon& moving, NfpPolygon& result)
{
    if (stationary.vertices().size() < 3 || moving.vertices().size() < 3)
        return false;
    std::vector<NfpEdgeVector> vectors;
    vectors.reserve(stationary.edges().size() + moving.edges().size());
    for (const NfpSegment& e : stationary.edges())
        vectors.push_back(edgeVector(e.p2.x - e.p1.x, e.p2.y - e.p1.y));
    // The moving polygon's edges reversed: its reflection through the origin.
    for (const NfpSegment& e : moving.edges()) {
        if (e.p1 != e.p2)
            vectors.push_back(edgeVector(e.p1.x - e.p2.x, e.p1.y - e.p2.y));
    }
    std::sort(vectors.begin(), vectors.end(),
              [](const NfpEdgeVector& a, const NfpEdgeVector& b) { return a.angle < b.angle; });
    std::vector<NfpPoint> sum;
    sum.reserve(vectors.size());
    NfpPoint running;
    for (const NfpEdgeVector& v : vectors) {
        running.translate(v.dx, v.dy);
        sum.push_back(running);
    }
    result.setVertices(std::move(sum));
    const NfpPoint shift = stationary.bottomVertex() - result.bottomVertex();
    result.translate(shift.x, shift.y);
    return true;
}

} // namespace VynNester
} // namespace VynSystem
