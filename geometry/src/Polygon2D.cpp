// The kernel's own instance of the polygon template, the sub-curve descriptor and the
// vertex and edge iterators. Sub-curve indices wrap modulo the vertex count.
#include "geometry/Polygon2D.h"

namespace VynSystem {

template class GeoPolygon2D<GeoPoint2D>;

namespace {

// Brings an index that is at most one lap out back into 0..count-1.
short wrapOnce(int index, int count)
{
    if (index < 0)
        index += count;
    else if (index >= count)
        index -= count;
    return static_cast<short>(index);
}

int wrapFully(int index, int count)
{
    return ((index % count) + count) % count;
}

} // namespace

// ---------------------------------------------------------------------------------
// Descr_SousCurve

Descr_SousCurve::Descr_SousCurve(GeoPolygon2D<GeoPoint2D>* polygon, short start, short end,
                                 e_Orientation orientation)
    : polygon(polygon), start(start), end(end), orientation(orientation)
{
    if (start == kWholeCurve && polygon != nullptr && !polygon->isOpen()) {
        whole = true;
        this->start = 0;
        this->end = 0;
    }
}

bool Descr_SousCurve::operator==(const Descr_SousCurve& other) const
{
    return polygon == other.polygon && start == other.start && end == other.end && orientation == other.orientation
           && whole == other.whole;
}

int Descr_SousCurve::vertexCount() const
{
    return polygon ? polygon->size() : 0;
}

short Descr_SousCurve::Nb_Points() const
{
    const int n = vertexCount();
    if (whole)
        return static_cast<short>(n);
    if (start == end)
        return 0;
    if (orientation == e_IncreasingIndices)
        return static_cast<short>(start < end ? end - start + 1 : end + n - start + 1);
    if (orientation == e_DecreasingIndices)
        return static_cast<short>(end < start ? start - end + 1 : start + n - end + 1);
    return 0;
}

bool Descr_SousCurve::IsElement(short i) const
{
    const int n = vertexCount();
    const auto inRange = [n](int k) { return k >= 0 && k <= n; };
    if (!inRange(start) || !inRange(end) || !inRange(i))
        return false;
    if (start == end)
        return whole;
    if (orientation == e_IncreasingIndices)
        return start < end ? (start <= i && i <= end) : (i >= start || i <= end);
    return end < start ? (end <= i && i <= start) : (i <= start || i >= end);
}

// Steps from start to vertex i along the walk.
int Descr_SousCurve::walkPosition(short i) const
{
    const int n = vertexCount();
    const int steps = orientation == e_IncreasingIndices ? i - start : start - i;
    return wrapFully(steps, n);
}

bool Descr_SousCurve::Precede(short a, short b) const
{
    if (a == -1)
        return false;
    if (b == -1)
        return true;
    const int n = vertexCount();
    const auto inRange = [n](int k) { return k >= 0 && k <= n; };
    if (!inRange(a) || !inRange(b))
        return false;
    if (start == end)
        return whole && a < b;
    const bool increasing = orientation == e_IncreasingIndices;
    const bool wraps = increasing ? end < start : start < end;
    if (!wraps)
        return increasing ? a < b : a > b;
    if (n == 0)
        return false;
    return walkPosition(a) < walkPosition(b);
}

std::unique_ptr<GeoPolygon2D<GeoPoint2D>> Descr_SousCurve::PhysicsCurve() const
{
    auto curve = std::make_unique<GeoPolygon2D<GeoPoint2D>>();
    const int n = vertexCount();
    const int count = n > 0 ? Nb_Points() : 0;
    if (count <= 0)
        return curve;
    const int stride = orientation == e_IncreasingIndices ? 1 : -1;
    std::vector<GeoPoint2D>& vertices = curve->vertices();
    vertices.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        vertices.push_back(polygon->vertice(wrapFully(start + k * stride, n)));
    curve->setOpen(!whole);
    return curve;
}

// ---------------------------------------------------------------------------------
// Polygon2DPointsIter

Polygon2DPointsIter::Polygon2DPointsIter(GeoPolygon2D<GeoPoint2D>* polygon) : m_polygon(polygon)
{
}

int Polygon2DPointsIter::vertexCount() const
{
    return m_polygon ? m_polygon->size() : 0;
}

void Polygon2DPointsIter::first()
{
    m_current = 0;
    m_remaining = static_cast<short>(vertexCount());
    m_reversed = false;
}

void Polygon2DPointsIter::first(const Descr_SousCurve& curve)
{
    m_current = curve.start;
    m_remaining = curve.Nb_Points();
    m_reversed = curve.orientation != e_IncreasingIndices;
}

bool Polygon2DPointsIter::NextPoint(GeoPoint2D& out)
{
    if (m_remaining <= 0)
        return false;
    VYN_REQUIRE(m_polygon != nullptr);
    out = m_polygon->vertice(m_current);
    --m_remaining;
    AdvanceIterIndex();
    return true;
}

GeoPoint2D Polygon2DPointsIter::Point_Courant() const
{
    VYN_REQUIRE(m_polygon != nullptr);
    return m_polygon->vertice(m_current);
}

void Polygon2DPointsIter::step(bool backwards)
{
    const bool down = m_reversed != backwards;
    m_current = wrapOnce(m_current + (down ? -1 : 1), vertexCount());
}

void Polygon2DPointsIter::AdvanceIterIndex()
{
    step(false);
}

void Polygon2DPointsIter::AdvanceIterIndex(short steps)
{
    for (short k = 0; k < steps; ++k)
        step(false);
}

void Polygon2DPointsIter::BackIterIndex()
{
    step(true);
}

void Polygon2DPointsIter::BackIterIndex(short steps)
{
    for (short k = 0; k < steps; ++k)
        step(true);
}

// ---------------------------------------------------------------------------------
// Polygon2DSegmentsIter

Polygon2DSegmentsIter::Polygon2DSegmentsIter(GeoPolygon2D<GeoPoint2D>* polygon) : m_polygon(polygon)
{
}

int Polygon2DSegmentsIter::edgeCount() const
{
    return m_polygon ? m_polygon->edgeCount() : 0;
}

void Polygon2DSegmentsIter::first(const Descr_SousCurve& curve)
{
    m_current = curve.start;
    // Walking down, the first edge is the one that ends at the start vertex.
    if (curve.orientation == e_DecreasingIndices)
        m_current = wrapOnce(curve.start - 1, edgeCount());
    m_remaining = static_cast<short>(curve.whole ? curve.Nb_Points() : curve.Nb_Points() - 1);
    m_reversed = curve.orientation != e_IncreasingIndices;
}

bool Polygon2DSegmentsIter::NextSegment(GeoSegment2D& out)
{
    if (m_remaining <= 0)
        return false;
    VYN_REQUIRE(m_polygon != nullptr);
    out = m_polygon->edge(m_current);
    --m_remaining;
    AdvanceIterIndex();
    return true;
}

GeoSegment2D Polygon2DSegmentsIter::Segment_Courant() const
{
    VYN_REQUIRE(m_polygon != nullptr);
    return m_polygon->edge(m_current);
}

void Polygon2DSegmentsIter::step(bool backwards)
{
    const bool down = m_reversed != backwards;
    m_current = wrapOnce(m_current + (down ? -1 : 1), edgeCount());
}

void Polygon2DSegmentsIter::AdvanceIterIndex()
{
    step(false);
}

void Polygon2DSegmentsIter::AdvanceIterIndex(short steps)
{
    for (short k = 0; k < steps; ++k)
        step(false);
}

void Polygon2DSegmentsIter::BackIterIndex()
{
    step(true);
}

void Polygon2DSegmentsIter::BackIterIndex(short steps)
{
    for (short k = 0; k < steps; ++k)
        step(true);
}

bool Polygon2DSegmentsIter::IsCurveDiscontinuous(const Descr_SousCurve& curve)
{
    return (curve.start < curve.end && curve.orientation == e_DecreasingIndices)
           || (curve.end < curve.start && curve.orientation == e_IncreasingIndices);
}

} // namespace VynSystem
