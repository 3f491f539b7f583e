// GeoPolygon2D<T>: an ordered list of vertices with an open flag, written as a template
// so that other deliverables instantiate it with their own point classes (T is
// GeoPoint2D or derives from it). Beside it: the extreme vertices (PolygonEndPoints),
// sub-curves given by two vertex indices (Descr_SousCurve) and the vertex and edge
// iterators over a GeoPolygon2D<GeoPoint2D> or one of its sub-curves.
//
// Two conventions meet here, and each operation says which one it follows:
// - edge view: edge i runs from vertex i to vertex (i + 1) mod n; closed gives n edges,
//   open n - 1;
// - chain view: only the n - 1 consecutive pairs (vertex i - 1, vertex i); an outline is
//   closed only when its last vertex repeats its first.
#pragma once

#include "core/VynErrors.h"
#include "geometry/GeoStatus.h"
#include "geometry/Point2D.h"
#include "geometry/Rectangle.h"
#include "geometry/Segment2D.h"
#include "geometry/VynGeoGlobal.h"

#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <vector>

namespace VynSystem {

struct PolygonEndPoints {
    qint32 leftIndex = 0;
    qint32 rightIndex = 0;
    qint32 topIndex = 0;
    qint32 bottomIndex = 0;
    GeoPoint2D leftPoint;
    GeoPoint2D rightPoint;
    GeoPoint2D topPoint;
    GeoPoint2D bottomPoint;
};

template <class T>
class GeoPolygon2D {
public:
    GeoPolygon2D() = default;
    explicit GeoPolygon2D(const std::vector<T>& vertices, bool open = false);
    // The open polyline from the segment's start to its end.
    explicit GeoPolygon2D(const GeoSegment2D& segment);
    GeoPolygon2D(const GeoPolygon2D& other) = default;
    GeoPolygon2D(GeoPolygon2D&& other) = default;
    GeoPolygon2D& operator=(const GeoPolygon2D& other) = default;
    GeoPolygon2D& operator=(GeoPolygon2D&& other) = default;

    // Virtual operations, in the order derived polygon classes rely on.
    virtual ~GeoPolygon2D() = default;
    virtual void invert();
    // The vertices' box grown by 6e-5 on every side; a default rectangle when empty.
    virtual GeoRectangle boundingRect() const;
    // The first of equally extreme vertices wins. Requires a vertex.
    virtual PolygonEndPoints endPoints() const;
    // Chain view; signed, positive counterclockwise.
    virtual double area() const;
    // Chain view.
    virtual double perimeter() const;
    virtual void translate(const GeoPoint2D& v);
    virtual void rotate(double sinA, double cosA, const GeoPoint2D& centre);
    virtual void rotate(double angle, const GeoPoint2D& centre);
    virtual void scale(double sx, double sy, const GeoPoint2D& centre);
    // Always closed; exact crossing count with a half-open rule on y, so points on a
    // bottom edge are out and points on a top edge are in.
    virtual bool containsPoint(const T& q) const;
    // Edge view: q on one of the edges within tol.
    virtual bool contains(const T& q, const double& tol) const;
    // The other's extreme vertices, then all its vertices, must pass containsPoint.
    virtual bool contains(const GeoPolygon2D<T>* other) const;
    // Chain view: s meets no pair.
    virtual bool segmentOutsidePolygon(const GeoSegment2D& s) const;
    // Chain view: two pairs without a shared vertex cross.
    virtual bool selfIntersection() const;
    // Chain view: cuts the loops out of a self-crossing closed outline.
    virtual void cleanSelfIntersection();
    // Mirrors about the horizontal line y = h.
    virtual void verticalSymmetry(double h);

    int size() const { return static_cast<int>(m_vertices.size()); }
    bool empty() const { return m_vertices.empty(); }
    bool isOpen() const { return m_open; }
    void setOpen(bool open) { m_open = open; }
    const std::vector<T>& vertices() const { return m_vertices; }
    std::vector<T>& vertices() { return m_vertices; }

    // Positions outside 0..n-1 throw AssertionError "Invalid Operation".
    T& vertice(int i);
    T vertice(int i) const;
    T& operator[](int i);
    const T& operator[](int i) const;
    void setVertice(int i, const T& vertex);
    void push_back(const T& vertex);
    // Before position i, 0 <= i <= n.
    void insert(short i, const T& vertex);
    void remove(short i);

    // Edge view.
    int edgeCount() const;
    GeoSegment2D edge(int i) const;

    // These two exist for GeoPolygon2D<GeoPoint2D> only.
    // The parameters on s of its crossings with edges first to last, unsorted, a
    // crossing at a shared vertex twice; first and last both 0 ask for every edge.
    std::vector<double> intersections(const GeoSegment2D& s, short first, short last) const;
    // The length of s inside or on the closed polygon, measured from crossing to
    // crossing: the parts before the first and after the last never count.
    double internalLength(const GeoSegment2D& s) const;

    // Same flag and vertices pairwise equal within 6e-5.
    bool operator==(const GeoPolygon2D& other) const;

private:
    void bringFarthestVertexFirst();
    int lastCrossingPair(int a, int b) const;
    T crossingPoint(int a, int b, int j) const;

    std::vector<T> m_vertices;
    bool m_open = false;
};

enum e_Orientation : int {
    e_IncreasingIndices = 0,
    e_DecreasingIndices = 1,
};

// A sub-curve of a polygon: the vertices from start to end, walked in the given
// orientation, wrapping across the seam between the last vertex and vertex 0.
// A plain value: the polygon is not owned and must outlive the descriptor.
struct VYNGEO_EXPORT Descr_SousCurve {
    // A start of -2 on a closed polygon asks for the whole polygon.
    static constexpr short kWholeCurve = -2;

    Descr_SousCurve() = default;
    Descr_SousCurve(GeoPolygon2D<GeoPoint2D>* polygon, short start, short end, e_Orientation orientation);

    bool operator==(const Descr_SousCurve& other) const;
    bool operator!=(const Descr_SousCurve& other) const { return !(*this == other); }

    short Nb_Points() const;
    // Index n (the vertex count) is accepted as well as 0..n-1.
    bool IsElement(short i) const;
    // Whether vertex a is met strictly before vertex b walking from start. An a of -1
    // precedes nothing; a b of -1 is preceded by every other index.
    bool Precede(short a, short b) const;
    // Copies of the sub-curve's vertices in walking order; open unless whole.
    std::unique_ptr<GeoPolygon2D<GeoPoint2D>> PhysicsCurve() const;

    GeoPolygon2D<GeoPoint2D>* polygon = nullptr;
    short start = 0;
    short end = 0;
    e_Orientation orientation = e_IncreasingIndices;
    bool whole = false;

private:
    int vertexCount() const;
    int walkPosition(short i) const;
};

// Walks the vertices of a polygon, or of a sub-curve of it. The polygon is not owned.
class VYNGEO_EXPORT Polygon2DPointsIter {
public:
    explicit Polygon2DPointsIter(GeoPolygon2D<GeoPoint2D>* polygon);

    void first();
    void first(const Descr_SousCurve& curve);
    // False once the walk is done; out untouched then.
    bool NextPoint(GeoPoint2D& out);
    GeoPoint2D Point_Courant() const;
    short Indice_Point_Courant() const { return m_current; }
    void AdvanceIterIndex();
    void AdvanceIterIndex(short steps);
    void BackIterIndex();
    void BackIterIndex(short steps);

private:
    int vertexCount() const;
    void step(bool backwards);

    GeoPolygon2D<GeoPoint2D>* m_polygon;
    bool m_reversed = false;
    short m_current = 0;
    short m_remaining = 0;
};

// Walks the edges (edge view) of a polygon's sub-curve. The polygon is not owned.
class VYNGEO_EXPORT Polygon2DSegmentsIter {
public:
    explicit Polygon2DSegmentsIter(GeoPolygon2D<GeoPoint2D>* polygon);

    void first(const Descr_SousCurve& curve);
    // False once the walk is done; out untouched then.
    bool NextSegment(GeoSegment2D& out);
    GeoSegment2D Segment_Courant() const;
    short Indice_Segment_Courant() const { return m_current; }
    void AdvanceIterIndex();
    void AdvanceIterIndex(short steps);
    void BackIterIndex();
    void BackIterIndex(short steps);
    // The sub-curve runs across the seam between the last vertex and vertex 0.
    static bool IsCurveDiscontinuous(const Descr_SousCurve& curve);

private:
    int edgeCount() const;
    void step(bool backwards);

    GeoPolygon2D<GeoPoint2D>* m_polygon;
    bool m_reversed = false;
    short m_current = 0;
    short m_remaining = 0;
};

// ---------------------------------------------------------------------------------
// Template members.

template <class T>
GeoPolygon2D<T>::GeoPolygon2D(const std::vector<T>& vertices, bool open) : m_vertices(vertices), m_open(open)
{
}

template <class T>
GeoPolygon2D<T>::GeoPolygon2D(const GeoSegment2D& segment) : m_vertices{T(segment.p1()), T(segment.p2())}, m_open(true)
{
}

template <class T>
T& GeoPolygon2D<T>::vertice(int i)
{
    VYN_REQUIRE(i >= 0 && i < size());
    return m_vertices[i];
}

template <class T>
T GeoPolygon2D<T>::vertice(int i) const
{
    VYN_REQUIRE(i >= 0 && i < size());
    return m_vertices[i];
}

template <class T>
T& GeoPolygon2D<T>::operator[](int i)
{
    VYN_REQUIRE(i >= 0 && i < size());
    return m_vertices[i];
}

template <class T>
const T& GeoPolygon2D<T>::operator[](int i) const
{
    VYN_REQUIRE(i >= 0 && i < size());
    return m_vertices[i];
}

template <class T>
void GeoPolygon2D<T>::setVertice(int i, const T& vertex)
{
    VYN_REQUIRE(i >= 0 && i < size());
    m_vertices[i] = vertex;
}

template <class T>
void GeoPolygon2D<T>::push_back(const T& vertex)
{
    m_vertices.push_back(vertex);
}

template <class T>
void GeoPolygon2D<T>::insert(short i, const T& vertex)
{
    VYN_REQUIRE(i >= 0 && i <= size());
    m_vertices.insert(m_vertices.begin() + i, vertex);
}

template <class T>
void GeoPolygon2D<T>::remove(short i)
{
    VYN_REQUIRE(i >= 0 && i < size());
    m_vertices.erase(m_vertices.begin() + i);
}

template <class T>
int GeoPolygon2D<T>::edgeCount() const
{
    const int n = size();
    if (n < 2)
        return 0;
    return m_open ? n - 1 : n;
}

template <class T>
GeoSegment2D GeoPolygon2D<T>::edge(int i) const
{
    const int n = size();
    VYN_REQUIRE(n > 0);
    const int from = ((i % n) + n) % n;
    return GeoSegment2D(m_vertices[from], m_vertices[(from + 1) % n]);
}

template <class T>
bool GeoPolygon2D<T>::operator==(const GeoPolygon2D& other) const
{
    if (m_open != other.m_open || m_vertices.size() != other.m_vertices.size())
        return false;
    for (std::size_t i = 0; i < m_vertices.size(); ++i) {
        if (!m_vertices[i].equals(other.m_vertices[i], kPointEqualTolerance))
            return false;
    }
    return true;
}

template <class T>
void GeoPolygon2D<T>::invert()
{
    std::reverse(m_vertices.begin(), m_vertices.end());
}

template <class T>
GeoRectangle GeoPolygon2D<T>::boundingRect() const
{
    GeoRectangle box;
    if (m_vertices.empty())
        return box;
    double minX = m_vertices.front().x();
    double maxX = minX;
    double minY = m_vertices.front().y();
    double maxY = minY;
    for (const T& v : m_vertices) {
        minX = std::min(minX, v.x());
        maxX = std::max(maxX, v.x());
        minY = std::min(minY, v.y());
        maxY = std::max(maxY, v.y());
    }
    box.setRect(minX - kPointEqualTolerance, maxX + kPointEqualTolerance, minY - kPointEqualTolerance,
                maxY + kPointEqualTolerance);
    return box;
}

template <class T>
PolygonEndPoints GeoPolygon2D<T>::endPoints() const
{
    VYN_REQUIRE(!m_vertices.empty());
    PolygonEndPoints ends;
    ends.leftPoint = ends.rightPoint = ends.topPoint = ends.bottomPoint = m_vertices.front();
    for (int i = 1; i < size(); ++i) {
        const T& v = m_vertices[i];
        if (v.x() < ends.leftPoint.x()) {
            ends.leftIndex = i;
            ends.leftPoint = v;
        }
        if (v.x() > ends.rightPoint.x()) {
            ends.rightIndex = i;
            ends.rightPoint = v;
        }
        if (v.y() > ends.topPoint.y()) {
            ends.topIndex = i;
            ends.topPoint = v;
        }
        if (v.y() < ends.bottomPoint.y()) {
            ends.bottomIndex = i;
            ends.bottomPoint = v;
        }
    }
    return ends;
}

template <class T>
double GeoPolygon2D<T>::area() const
{
    double twiceArea = 0.0;
    for (int i = 1; i < size(); ++i) {
        const T& p = m_vertices[i - 1];
        const T& q = m_vertices[i];
        twiceArea += p.x() * q.y() - p.y() * q.x();
    }
    return twiceArea * 0.5;
}

template <class T>
double GeoPolygon2D<T>::perimeter() const
{
    double length = 0.0;
    for (int i = 1; i < size(); ++i)
        length += m_vertices[i - 1].distance(m_vertices[i]);
    return length;
}

template <class T>
void GeoPolygon2D<T>::translate(const GeoPoint2D& v)
{
    for (T& vertex : m_vertices)
        vertex.translate(v);
}

template <class T>
void GeoPolygon2D<T>::rotate(double sinA, double cosA, const GeoPoint2D& centre)
{
    for (T& vertex : m_vertices)
        vertex.rotate(sinA, cosA, centre);
}

template <class T>
void GeoPolygon2D<T>::rotate(double angle, const GeoPoint2D& centre)
{
    for (T& vertex : m_vertices)
        vertex.rotate(angle, centre);
}

template <class T>
void GeoPolygon2D<T>::scale(double sx, double sy, const GeoPoint2D& centre)
{
    for (T& vertex : m_vertices)
        vertex.scale(sx, sy, centre);
}

template <class T>
void GeoPolygon2D<T>::verticalSymmetry(double h)
{
    for (T& vertex : m_vertices)
        vertex.setY(2.0 * h - vertex.y());
}

template <class T>
bool GeoPolygon2D<T>::containsPoint(const T& q) const
{
    const int n = size();
    int crossings = 0;
    for (int i = 1; i <= n; ++i) {
        const T& p1 = m_vertices[i - 1];
        const T& p2 = m_vertices[i % n];
        // Horizontal edges never count, and each edge owns its upper end only, so a
        // ray through a vertex counts once.
        if (p1.y() == p2.y() || q.y() <= std::min(p1.y(), p2.y()) || q.y() > std::max(p1.y(), p2.y())
            || q.x() > std::max(p1.x(), p2.x()))
            continue;
        if (p1.x() == p2.x() || q.x() <= (q.y() - p1.y()) * (p2.x() - p1.x()) / (p2.y() - p1.y()) + p1.x())
            ++crossings;
    }
    return crossings % 2 == 1;
}

template <class T>
bool GeoPolygon2D<T>::contains(const T& q, const double& tol) const
{
    for (int i = 0; i < edgeCount(); ++i) {
        if (edge(i).contains(q, tol))
            return true;
    }
    return false;
}

template <class T>
bool GeoPolygon2D<T>::contains(const GeoPolygon2D<T>* other) const
{
    VYN_REQUIRE(other != nullptr);
    if (m_vertices.empty())
        return false;
    const PolygonEndPoints ends = other->endPoints();
    for (int extreme : {ends.rightIndex, ends.leftIndex, ends.topIndex, ends.bottomIndex}) {
        if (!containsPoint(other->m_vertices[extreme]))
            return false;
    }
    for (const T& vertex : other->m_vertices) {
        if (!containsPoint(vertex))
            return false;
    }
    return true;
}

template <class T>
bool GeoPolygon2D<T>::segmentOutsidePolygon(const GeoSegment2D& s) const
{
    if (m_vertices.empty())
        return false;
    for (int i = 1; i < size(); ++i) {
        if (GeoSegment2D::absoluteIntersection(s, GeoSegment2D(m_vertices[i - 1], m_vertices[i])))
            return false;
    }
    return true;
}

template <class T>
bool GeoPolygon2D<T>::selfIntersection() const
{
    const int n = size();
    for (int j = 1; j < n - 2; ++j) {
        const GeoSegment2D pairJ(m_vertices[j - 1], m_vertices[j]);
        // The first pair meets the last one in the repeated first vertex.
        const int lastI = (j == 1) ? n - 2 : n - 1;
        for (int i = j + 2; i <= lastI; ++i) {
            if (GeoSegment2D::absoluteIntersection(pairJ, GeoSegment2D(m_vertices[i - 1], m_vertices[i])))
                return true;
        }
    }
    return false;
}

template <class T>
void GeoPolygon2D<T>::cleanSelfIntersection()
{
    const int n = size();
    if (n < 2)
        return;
    bringFarthestVertexFirst();
    // Vertices are written back at w while the walk reads at b >= w, so the outline is
    // rebuilt in place; the current pair is (a, b).
    int w = 1;
    int a = 0;
    int b = 1;
    while (b < n) {
        const int j = lastCrossingPair(a, b);
        if (j < 0) {
            m_vertices[w++] = m_vertices[b];
            a = b;
            b = b + 1;
            continue;
        }
        const T crossing = crossingPoint(a, b, j);
        const T& before = m_vertices[j - 1];
        if (crossing.x() != before.x() || crossing.y() != before.y())
            m_vertices[w++] = crossing;
        m_vertices[w++] = m_vertices[j];
        a = j;
        b = j + 1;
    }
    m_vertices.resize(w);
}

// The vertex farthest from the box centre leads the walk: it lies on the outer loop, so
// the loops cut away are the inner ones.
template <class T>
void GeoPolygon2D<T>::bringFarthestVertexFirst()
{
    const int n = size();
    const GeoPoint2D centre = boundingRect().center();
    int farthest = 0;
    double farthestDistance = m_vertices[0].distanceSquared(centre);
    for (int i = 1; i <= n - 2; ++i) {
        const double d = m_vertices[i].distanceSquared(centre);
        if (d > farthestDistance) {
            farthest = i;
            farthestDistance = d;
        }
    }
    if (farthest == 0)
        return;
    std::rotate(m_vertices.begin(), m_vertices.begin() + farthest, m_vertices.begin() + (n - 1));
    // The last vertex closes the outline: it must repeat the new first one.
    m_vertices[n - 1] = m_vertices[0];
}

// The last pair (j - 1, j), beyond the pair following (a, b), that crosses it; -1 if none.
template <class T>
int GeoPolygon2D<T>::lastCrossingPair(int a, int b) const
{
    const int n = size();
    const GeoSegment2D current(m_vertices[a], m_vertices[b]);
    // The first pair meets the last one in the repeated first vertex.
    const int lastJ = (b == 1) ? n - 2 : n - 1;
    int crossing = -1;
    for (int j = b + 2; j <= lastJ; ++j) {
        if (GeoSegment2D::absoluteIntersection(current, GeoSegment2D(m_vertices[j - 1], m_vertices[j])))
            crossing = j;
    }
    return crossing;
}

// Where the line through (a, b) meets the line through (j - 1, j), as a copy of vertex
// j - 1 moved there.
template <class T>
T GeoPolygon2D<T>::crossingPoint(int a, int b, int j) const
{
    const T& pa = m_vertices[a];
    const T& pj = m_vertices[j - 1];
    const double dx = m_vertices[b].x() - pa.x();
    const double dy = m_vertices[b].y() - pa.y();
    const double ex = m_vertices[j].x() - pj.x();
    const double ey = m_vertices[j].y() - pj.y();
    T crossing = pj;
    const double denominator = ex * dy - ey * dx;
    // Pairs accepted as crossing are not parallel; rounding must not turn that into
    // an infinite point, so the crossing then stays at vertex j - 1.
    if (denominator == 0.0)
        return crossing;
    const double s = ((pj.y() - pa.y()) * dx - (pj.x() - pa.x()) * dy) / denominator;
    crossing.translate(GeoPoint2D(s * ex, s * ey));
    return crossing;
}

extern template class GeoPolygon2D<GeoPoint2D>;

} // namespace VynSystem
