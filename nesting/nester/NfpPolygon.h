// The nester's integer geometry: points, segments and the polygon with its
// lazily cached edges, edge boxes, area, bounding box and extreme vertices.
// y grows upward; convex polygons run counter-clockwise. Arithmetic is exact in
// 64-bit integers except the line crossing, computed in double and truncated.
#pragma once

#include "nesting/nester/VynNesterGlobal.h"

#include <QList>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace VynSystem {
namespace VynNester {

template <typename Coord>
struct NfpPointT {
    Coord x = 0;
    Coord y = 0;

    NfpPointT() = default;
    NfpPointT(Coord px, Coord py) : x(px), y(py) {}

    void translate(const Coord& dx, const Coord& dy)
    {
        x += dx;
        y += dy;
    }
    NfpPointT operator+(const NfpPointT& other) const { return NfpPointT(x + other.x, y + other.y); }
    NfpPointT operator-(const NfpPointT& other) const { return NfpPointT(x - other.x, y - other.y); }
    bool operator==(const NfpPointT& other) const { return x == other.x && y == other.y; }
    bool operator!=(const NfpPointT& other) const { return !(*this == other); }
};

// An edge from p1 to p2, or an axis-aligned box from its minimum to its maximum corner.
template <typename Coord>
struct NfpSegmentT {
    NfpPointT<Coord> p1;
    NfpPointT<Coord> p2;

    NfpSegmentT() = default;
    NfpSegmentT(const NfpPointT<Coord>& a, const NfpPointT<Coord>& b) : p1(a), p2(b) {}

    void translate(const Coord& dx, const Coord& dy)
    {
        p1.translate(dx, dy);
        p2.translate(dx, dy);
    }
    bool operator==(const NfpSegmentT& other) const { return p1 == other.p1 && p2 == other.p2; }
};

using NfpPoint = NfpPointT<qint64>;
using NfpSegment = NfpSegmentT<qint64>;

// Every new object takes the next serial; copies keep their source's, which is
// how the placement search recognises a polygon among its copies.
class VYNNESTER_EXPORT NfpObject {
public:
    NfpObject();
    int id() const { return m_id; }

private:
    int m_id;
};

// Sign of the turn p -> q -> r: 1 when r lies left of the line p->q, -1 right, 0 on it.
template <typename Coord>
int orientation(const NfpPointT<Coord>& p, const NfpPointT<Coord>& q, const NfpPointT<Coord>& r)
{
    const Coord cross = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

// The bottom-left order of the placement search: smaller x, then smaller y.
template <typename Coord>
bool isBefore(const NfpPointT<Coord>& a, const NfpPointT<Coord>& b)
{
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

template <typename Points>
auto boundingBoxOf(const Points& points) -> NfpSegmentT<decltype(points.front().x)>
{
    using Coord = decltype(points.front().x);
    NfpSegmentT<Coord> box;
    if (points.size() < 3)
        return box;
    box.p1 = box.p2 = points.front();
    for (const auto& p : points) {
        box.p1.x = qMin(box.p1.x, p.x);
        box.p1.y = qMin(box.p1.y, p.y);
        box.p2.x = qMax(box.p2.x, p.x);
        box.p2.y = qMax(box.p2.y, p.y);
    }
    return box;
}

// Unsigned area, truncated toward zero.
template <typename Points>
auto areaOf(const Points& points) -> decltype(points.front().x)
{
    using Coord = decltype(points.front().x);
    const int n = int(points.size());
    if (n < 3)
        return 0;
    Coord twice = 0;
    for (int i = 0; i < n; ++i) {
        const auto& previous = points[(i + n - 1) % n];
        const auto& current = points[i];
        twice += previous.x * current.y - current.x * previous.y;
    }
    const Coord area = Coord(std::trunc(double(twice) * 0.5));
    return area < 0 ? -area : area;
}

template <typename Coord>
NfpSegmentT<Coord> edgeBox(const NfpSegmentT<Coord>& segment)
{
    return NfpSegmentT<Coord>(NfpPointT<Coord>(qMin(segment.p1.x, segment.p2.x), qMin(segment.p1.y, segment.p2.y)),
                              NfpPointT<Coord>(qMax(segment.p1.x, segment.p2.x), qMax(segment.p1.y, segment.p2.y)));
}

template <typename Coord>
bool pointInBox(const NfpPointT<Coord>& point, const NfpSegmentT<Coord>& box, bool inclusive, Coord tolerance)
{
    const Coord minX = box.p1.x - tolerance, minY = box.p1.y - tolerance;
    const Coord maxX = box.p2.x + tolerance, maxY = box.p2.y + tolerance;
    if (inclusive)
        return point.x >= minX && point.x <= maxX && point.y >= minY && point.y <= maxY;
    return point.x > minX && point.x < maxX && point.y > minY && point.y < maxY;
}

// Closed boxes: touching counts.
template <typename Coord>
bool boxesIntersect(const NfpSegmentT<Coord>& a, const NfpSegmentT<Coord>& b)
{
    return a.p1.x <= b.p2.x && b.p1.x <= a.p2.x && a.p1.y <= b.p2.y && b.p1.y <= a.p2.y;
}

// Crossing of the two infinite lines, in double as a line-intersection of Qt
// computes it, truncated back to integers. False for parallel lines.
template <typename Coord>
bool lineIntersection(const NfpSegmentT<Coord>& s1, const NfpSegmentT<Coord>& s2, NfpPointT<Coord>& out)
{
    const double ax = double(s1.p2.x - s1.p1.x), ay = double(s1.p2.y - s1.p1.y);
    const double bx = double(s2.p1.x - s2.p2.x), by = double(s2.p1.y - s2.p2.y);
    const double cx = double(s1.p1.x - s2.p1.x), cy = double(s1.p1.y - s2.p1.y);
    const double denominator = ay * bx - ax * by;
    if (denominator == 0)
        return false;
    const double na = (by * cx - bx * cy) * (1 / denominator);
    out = NfpPointT<Coord>(Coord(std::trunc(double(s1.p1.x) + ax * na)), Coord(std::trunc(double(s1.p1.y) + ay * na)));
    return true;
}

template <typename Coord>
bool edgeLineIntersection(const NfpSegmentT<Coord>& edge, const NfpSegmentT<Coord>& line, NfpPointT<Coord>& out,
                          bool inclusive, Coord tolerance)
{
    return lineIntersection(edge, line, out) && pointInBox(out, edgeBox(edge), inclusive, tolerance);
}

template <typename Coord>
bool edgeIntersection(const NfpSegmentT<Coord>& e1, const NfpSegmentT<Coord>& e2, NfpPointT<Coord>& out,
                      bool inclusive, Coord tolerance)
{
    return edgeLineIntersection(e1, e2, out, true, Coord(0)) && pointInBox(out, edgeBox(e2), inclusive, tolerance);
}

// Derived data is computed on first read and cached, because the placement
// search asks every polygon for its box, edges and edge boxes many times.
// setVertices invalidates everything; translate keeps the area and the extreme
// vertex indices and shifts a valid bounding box.
template <typename Coord>
class NfpPolygonT : public NfpObject {
public:
    using Point = NfpPointT<Coord>;
    using Segment = NfpSegmentT<Coord>;

    NfpPolygonT() = default;
    explicit NfpPolygonT(const QList<Point>& points) : m_vertices(points.cbegin(), points.cend()) {}

    // Hooks for derived classes, after the vertices were replaced or moved.
    virtual void pointsChanged() {}
    virtual void translated(const Coord& dx, const Coord& dy) {}

    void setVertices(const QList<Point>& points) { setVertices(std::vector<Point>(points.cbegin(), points.cend())); }
    void setVertices(std::vector<Point> points)
    {
        m_vertices = std::move(points);
        m_edgesDirty = m_edgeBoxesDirty = m_areaDirty = m_boundingBoxDirty = true;
        m_referenceIndex = m_bottomIndex = -1;
        pointsChanged();
    }

    void translate(const Coord& dx, const Coord& dy)
    {
        if (dx == 0 && dy == 0)
            return;
        for (Point& p : m_vertices)
            p.translate(dx, dy);
        m_edgesDirty = m_edgeBoxesDirty = true;
        if (!m_boundingBoxDirty)
            m_boundingBox.translate(dx, dy);
        translated(dx, dy);
    }

    const std::vector<Point>& vertices() const { return m_vertices; }

    const std::vector<Segment>& edges()
    {
        if (m_edgesDirty) {
            const size_t n = m_vertices.size();
            m_edges.clear();
            m_edges.reserve(n);
            for (size_t i = 0; i < n; ++i)
                m_edges.emplace_back(m_vertices[i], m_vertices[(i + 1) % n]);
            m_edgesDirty = false;
        }
        return m_edges;
    }
    const Segment& edge(int i) { return edges()[size_t(i)]; }

    const std::vector<Segment>& edgeBoxes()
    {
        if (m_edgeBoxesDirty) {
            const std::vector<Segment>& all = edges();
            m_edgeBoxes.clear();
            m_edgeBoxes.reserve(all.size());
            for (const Segment& e : all)
                m_edgeBoxes.push_back(edgeBox(e));
            m_edgeBoxesDirty = false;
        }
        return m_edgeBoxes;
    }

    Coord area()
    {
        if (m_areaDirty) {
            m_area = areaOf(m_vertices);
            m_areaDirty = false;
        }
        return m_area;
    }

    const Segment& boundingBox()
    {
        if (m_boundingBoxDirty) {
            m_boundingBox = boundingBoxOf(m_vertices);
            m_boundingBoxDirty = false;
        }
        return m_boundingBox;
    }

    // Greatest y, ties to the greatest x, earliest index on a full tie.
    int referenceVertexIndex()
    {
        if (m_vertices.empty())
            return -1;
        if (m_referenceIndex == -1)
            m_referenceIndex = extremeIndex([](const Point& a, const Point& best) {
                return a.y > best.y || (a.y == best.y && a.x > best.x);
            });
        return m_referenceIndex;
    }
    Point referenceVertex()
    {
        const int i = referenceVertexIndex();
        return i < 0 ? Point() : m_vertices[size_t(i)];
    }

    // Least y, ties to the least x.
    int bottomVertexIndex()
    {
        if (m_vertices.empty())
            return -1;
        if (m_bottomIndex == -1)
            m_bottomIndex = extremeIndex([](const Point& a, const Point& best) {
                return a.y < best.y || (a.y == best.y && a.x < best.x);
            });
        return m_bottomIndex;
    }
    Point bottomVertex()
    {
        const int i = bottomVertexIndex();
        return i < 0 ? Point() : m_vertices[size_t(i)];
    }

    // The top vertex relative to the bounding box's minimum corner: the point by
    // which a moving piece is positioned.
    Point referencePoint() { return relativeToCorner(referenceVertex()); }
    Point relativeToCorner(const Point& point) { return point - boundingBox().p1; }

private:
    template <typename Better>
    int extremeIndex(Better better) const
    {
        int best = 0;
        for (size_t i = 1; i < m_vertices.size(); ++i)
            if (better(m_vertices[i], m_vertices[size_t(best)]))
                best = int(i);
        return best;
    }

    std::vector<Point> m_vertices;
    std::vector<Segment> m_edges;
    std::vector<Segment> m_edgeBoxes;
    Coord m_area = 0;
    Segment m_boundingBox;
    int m_referenceIndex = -1;
    int m_bottomIndex = -1;
    bool m_edgesDirty = true;
    bool m_edgeBoxesDirty = true;
    bool m_areaDirty = true;
    bool m_boundingBoxDirty = true;
};

using NfpPolygon = NfpPolygonT<qint64>;

} // namespace VynNester
} // namespace VynSystem
