// The control polygon with wrapping indices, and the vertices with weights that knot
// refinement and joining compute with.
#include "geometry/ControlPoints.h"

#include "core/VynErrors.h"
#include "geometry/Array.h"
#include "geometry/GeoStatus.h"
#include "geometry/Matrix.h"

#include <algorithm>
#include <cmath>

namespace VynSystem {

namespace {

// Control points are added a few at a time; the array default of 10 over-allocates.
constexpr int kControlPointsGrowBy = 4;

int wrapIndex(int i, int size)
{
    const int r = i % size;
    return r < 0 ? r + size : r;
}

} // namespace

// ---------------------------------------------------------------- GeoControlPoints

GeoControlPoints::GeoControlPoints()
{
    setGrowBy(kControlPointsGrowBy);
}

GeoControlPoints::GeoControlPoints(int n, long& status)
    : GeoPointArray(n, status)
{
    setGrowBy(kControlPointsGrowBy);
}

GeoControlPoints::GeoControlPoints(const GeoPointArray& a, long& status)
    : GeoPointArray(a, status)
{
    setGrowBy(kControlPointsGrowBy);
}

GeoControlPoints::GeoControlPoints(const GeoControlPoints& a, long& status)
    : GeoPointArray(a, status)
{
    setGrowBy(kControlPointsGrowBy);
}

GeoControlPoints::GeoControlPoints(const GeoControlPoints& a)
    : GeoPointArray(a)
{
    setGrowBy(kControlPointsGrowBy);
}

GeoControlPoints::~GeoControlPoints() = default;

GeoControlPoints& GeoControlPoints::operator=(const GeoControlPoints& a)
{
    GeoPointArray::operator=(a);
    return *this;
}

GeoControlPoints& GeoControlPoints::operator=(double v)
{
    for (int i = 0; i < m_size; ++i)
        m_points[i].setXY(v, v);
    return *this;
}

int GeoControlPoints::indexInRange(int i) const
{
    VYN_REQUIRE(m_size > 0);
    return wrapIndex(i, m_size);
}

GeoPoint2D& GeoControlPoints::operator[](int i) const
{
    return GeoPointArray::operator[](indexInRange(i));
}

void GeoControlPoints::set(int i, const GeoPoint2D& p)
{
    GeoPointArray::set(indexInRange(i), p);
}

// An empty array has one place to insert at, whatever the index.
int GeoControlPoints::wrappedInsertIndex(int i) const
{
    return m_size == 0 ? 0 : indexInRange(i);
}

long GeoControlPoints::insert(GeoPoint2D& p, int i)
{
    // p may be a point of this array, which makeRoom can move.
    const GeoPoint2D point = p;
    const int at = wrappedInsertIndex(i);
    const long status = GeoPointArray::makeRoom(at, 1);
    if (status != GeoStatus::Success)
        return status;
    GeoPointArray::set(at, point);
    return GeoStatus::Success;
}

long GeoControlPoints::makeRoom(int i, int n)
{
    return GeoPointArray::makeRoom(wrappedInsertIndex(i), n);
}

void GeoControlPoints::remove(int i, int n)
{
    if (m_size == 0 || n <= 0)
        return;
    const int at = indexInRange(i);
    const int atIndex = std::min(n, m_size - at);
    GeoPointArray::remove(at, atIndex);
    // What runs past the end continues at the front; never more than is left.
    const int atFront = std::min(n - atIndex, m_size);
    if (atFront > 0)
        GeoPointArray::remove(0, atFront);
}

long GeoControlPoints::startAt(int k)
{
    if (m_size == 0)
        return GeoStatus::Success;
    const int first = indexInRange(k);
    long status = GeoStatus::Success;
    for (int step = 0; step < first; ++step) {
        // A copy: growing the block for the append would move the point it came from.
        const GeoPoint2D front = GeoPointArray::operator[](0);
        status = add(front);
        if (status != GeoStatus::Success)
            return status;
        GeoPointArray::remove(0, 1);
    }
    return status;
}

double GeoControlPoints::distanceSum() const
{
    double sum = 0.0;
    for (int i = 1; i < m_size; ++i)
        sum += m_points[i - 1].distance(m_points[i]);
    return sum;
}

bool GeoControlPoints::isPlanar() const
{
    // Plane points lifted to space all lie in z = 0, so no edge leaves the plane of
    // the first three: the answer is always true.
    return true;
}

// ---------------------------------------------------------------- CVertex

CVertex::CVertex(int n)
    : m_components(n > 0 ? new double[n]() : nullptr)
    , m_dimension(std::max(n, 0))
{
}

CVertex::CVertex(const CVertex& v)
{
    VYN_REQUIRE(v.m_components != nullptr);
    m_components.reset(new double[v.m_dimension]);
    std::copy(v.m_components.get(), v.m_components.get() + v.m_dimension, m_components.get());
    m_dimension = v.m_dimension;
}

CVertex::CVertex(CVertex&& v) noexcept
    : m_components(std::move(v.m_components))
    , m_dimension(v.m_dimension)
{
    v.m_dimension = 0;
}

CVertex::~CVertex() = default;

CVertex& CVertex::operator=(const CVertex& v)
{
    if (this == &v)
        return *this;
    if (m_dimension != v.m_dimension || !m_components) {
        m_components.reset(v.m_dimension > 0 ? new double[v.m_dimension] : nullptr);
        m_dimension = v.m_dimension;
    }
    if (v.m_components)
        std::copy(v.m_components.get(), v.m_components.get() + v.m_dimension, m_components.get());
    return *this;
}

CVertex CVertex::operator*(double s) const
{
    VYN_REQUIRE(m_components != nullptr);
    CVertex result(m_dimension);
    for (int i = 0; i < m_dimension; ++i)
        result.m_components[i] = m_components[i] * s;
    return result;
}

CVertex CVertex::operator+(const CVertex& v) const
{
    VYN_REQUIRE(m_dimension == v.m_dimension);
    CVertex result(*this);
    result += v;
    return result;
}

CVertex CVertex::operator-(const CVertex& v) const
{
    VYN_REQUIRE(m_dimension == v.m_dimension);
    CVertex result(*this);
    result -= v;
    return result;
}

CVertex& CVertex::operator+=(const CVertex& v)
{
    VYN_REQUIRE(m_dimension == v.m_dimension);
    for (int i = 0; i < m_dimension; ++i)
        m_components[i] += v.m_components[i];
    return *this;
}

CVertex& CVertex::operator-=(const CVertex& v)
{
    VYN_REQUIRE(m_dimension == v.m_dimension);
    for (int i = 0; i < m_dimension; ++i)
        m_components[i] -= v.m_components[i];
    return *this;
}

double CVertex::GetComponent(int i) const
{
    VYN_REQUIRE(i >= 0 && i < m_dimension);
    return m_components[i];
}

GeoPoint2D CVertex::GetPoint() const
{
    return GeoPoint2D(GetComponent(0), GetComponent(1));
}

double CVertex::GetWeight() const
{
    return m_dimension == 4 ? m_components[3] : 1.0;
}

C3Vertex::C3Vertex()
    : CVertex(3)
{
}

C3Vertex::C3Vertex(double x, double y, double z)
    : CVertex(3)
{
    component(0) = x;
    component(1) = y;
    component(2) = z;
}

C3Vertex::C3Vertex(const GeoPoint2D& p)
    : C3Vertex(p.x(), p.y(), 0.0)
{
}

C4Vertex::C4Vertex()
    : CVertex(4)
{
}

C4Vertex::C4Vertex(double x, double y, double z, double w)
    : CVertex(4)
{
    component(0) = x;
    component(1) = y;
    component(2) = z;
    component(3) = w;
}

C4Vertex::C4Vertex(const GeoPoint2D& p, double w)
    : C4Vertex(p.x(), p.y(), 0.0, w)
{
}

// ---------------------------------------------------------------- CControlVertices

CControlVertices::CControlVertices(int n, int dimension)
{
    MakeRoom(n, dimension);
}

CControlVertices::CControlVertices(const CControlVertices& v)
{
    if (v.Length() == 0)
        return;
    MakeRoom(v.Length(), v.Dimension());
    for (int i = 0; i < v.Length(); ++i)
        m_vertices[i] = v.m_vertices[i];
}

CControlVertices::CControlVertices(CControlVertices& v, bool take)
{
    if (take)
        m_vertices.swap(v.m_vertices);
    else
        *this = v;
}

CControlVertices::CControlVertices(const GeoControlPoints& points, const GeoRealArray& weights)
{
    const int n = points.size();
    VYN_REQUIRE(n > 0);
    const bool rational = weights.size() > 0;
    VYN_REQUIRE(!rational || weights.size() == n);
    m_vertices.reserve(n);
    for (int i = 0; i < n; ++i) {
        if (rational)
            m_vertices.push_back(C4Vertex(points[i], weights[i]));
        else
            m_vertices.push_back(C3Vertex(points[i]));
    }
}

CControlVertices::CControlVertices(const GeoControlPoints& points)
    : CControlVertices(points, GeoRealArray())
{
}

CControlVertices::~CControlVertices() = default;

CControlVertices& CControlVertices::operator=(const CControlVertices& v)
{
    if (this == &v)
        return *this;
    CControlVertices copy(v);
    m_vertices.swap(copy.m_vertices);
    return *this;
}

CControlVertices CControlVertices::operator*(const GeoMatrix& m) const
{
    const int rows = m.rowNumber();
    const int columns = m.columnNumber();
    CControlVertices result(0);
    if (rows <= 0)
        return result;
    // Check every row before computing: a row may only name existing source vertices.
    for (int i = 0; i < rows; ++i) {
        const double first = m(i, 0);
        VYN_REQUIRE(first >= 0.0 && first < Length());
        VYN_REQUIRE(static_cast<int>(first) + columns - 2 < Length());
    }
    result.MakeRoom(rows, Dimension());
    for (int i = 0; i < rows; ++i) {
        const int first = static_cast<int>(m(i, 0));
        // New vertices start at zero.
        CVertex& target = result.m_vertices[i];
        for (int j = 1; j < columns; ++j)
            target += m_vertices[first + j - 1] * m(i, j);
    }
    return result;
}

CVertex& CControlVertices::operator[](int i)
{
    VYN_REQUIRE(i >= 0 && i < Length());
    return m_vertices[i];
}

CVertex CControlVertices::Get(int i) const
{
    VYN_REQUIRE(i >= 0 && i < Length());
    return m_vertices[i];
}

int CControlVertices::Dimension() const
{
    return m_vertices.empty() ? 0 : m_vertices.front().Dimension();
}

GeoControlPoints* CControlVertices::GetPoints() const
{
    if (m_vertices.empty())
        return nullptr;
    long status = GeoStatus::Success;
    auto points = std::make_unique<GeoControlPoints>(Length(), status);
    if (status != GeoStatus::Success)
        return nullptr;
    for (int i = 0; i < Length(); ++i)
        points->set(i, m_vertices[i].GetPoint());
    return points.release();
}

GeoRealArray* CControlVertices::GetWeights() const
{
    if (m_vertices.empty())
        return nullptr;
    long status = GeoStatus::Success;
    auto weights = std::make_unique<GeoRealArray>(Length(), status);
    if (status != GeoStatus::Success)
        return nullptr;
    for (int i = 0; i < Length(); ++i)
        (*weights)[i] = m_vertices[i].GetWeight();
    return weights.release();
}

CControlVertices& CControlVertices::JoinWith(const CControlVertices& other, bool shared)
{
    // Sharing merges a last vertex with a first one: both must exist.
    VYN_REQUIRE(!shared || (Length() > 0 && other.Length() > 0));
    const int skipped = shared ? 1 : 0;
    CControlVertices joined(0);
    joined.MakeRoom(Length() - skipped + other.Length(), Dimension() == 3 ? 3 : 4);
    for (int i = 0; i < Length(); ++i)
        joined.m_vertices[i] = m_vertices[i];
    if (shared)
        joined.m_vertices[Length() - 1] = (m_vertices.back() + other.m_vertices.front()) * 0.5;
    for (int i = skipped; i < other.Length(); ++i)
        joined.m_vertices[Length() - skipped + i] = other.m_vertices[i];
    m_vertices.swap(joined.m_vertices);
    return *this;
}

void CControlVertices::MakeRoom(int n, int dimension)
{
    m_vertices.clear();
    if (n <= 0)
        return;
    m_vertices.reserve(n);
    for (int i = 0; i < n; ++i)
        m_vertices.push_back(dimension == 3 ? CVertex(C3Vertex()) : CVertex(C4Vertex()));
}

} // namespace VynSystem
