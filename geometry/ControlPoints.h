// Containers for the control points of a NURBS curve. GeoControlPoints is the
// control polygon, whose indices wrap around its end so that a periodic curve can
// address points past the last one. CVertex and its fixed-size kinds carry a point
// with its weight as a small vector; CControlVertices is the array of them that
// knot refinement (a banded matrix product) and joining work on.
#pragma once

#include "geometry/PtArray.h"
#include "geometry/VynGeoGlobal.h"

#include <memory>
#include <vector>

namespace VynSystem {

class GeoMatrix;
class GeoRealArray;

class VYNGEO_EXPORT GeoControlPoints : public GeoPointArray {
public:
    GeoControlPoints();
    GeoControlPoints(int n, long& status);
    GeoControlPoints(const GeoPointArray& a, long& status);
    GeoControlPoints(const GeoControlPoints& a, long& status);
    GeoControlPoints(const GeoControlPoints& a);
    ~GeoControlPoints() override;
    GeoControlPoints& operator=(const GeoControlPoints& a);
    // Both coordinates of every point become v.
    GeoControlPoints& operator=(double v);

    // Every index below wraps into 0..size-1 (-1 is the last point); indexing an
    // empty array raises AssertionError.
    GeoPoint2D& operator[](int i) const;
    int indexInRange(int i) const;
    void set(int i, const GeoPoint2D& p);
    long insert(GeoPoint2D& p, int i);
    long makeRoom(int i, int n);
    // n points from i on, continuing at the front of the array.
    void remove(int i, int n);
    // The point at k becomes the first.
    long startAt(int k);
    // Length of the open polygon, the closing edge not counted.
    double distanceSum() const;
    bool isPlanar() const;

private:
    int wrappedInsertIndex(int i) const;
};

class VYNGEO_EXPORT CVertex {
public:
    CVertex(const CVertex& v);
    CVertex(CVertex&& v) noexcept;
    virtual ~CVertex();
    // Takes v's dimension when it differs.
    CVertex& operator=(const CVertex& v);

    CVertex operator*(double s) const;
    CVertex operator+(const CVertex& v) const;
    CVertex operator-(const CVertex& v) const;
    CVertex& operator+=(const CVertex& v);
    CVertex& operator-=(const CVertex& v);

    int Dimension() const { return m_dimension; }
    double GetComponent(int i) const;
    // (component 0, component 1), id -1.
    GeoPoint2D GetPoint() const;
    // Component 3 of a four-component vertex, else 1.
    double GetWeight() const;

protected:
    explicit CVertex(int n = 3);
    double& component(int i) { return m_components[i]; }

private:
    friend class CControlVertices;
    std::unique_ptr<double[]> m_components;
    int m_dimension = 0;
};

class VYNGEO_EXPORT C3Vertex : public CVertex {
public:
    C3Vertex();
    C3Vertex(double x, double y, double z);
    C3Vertex(const GeoPoint2D& p);
    C3Vertex(const C3Vertex& v) = default;
    C3Vertex& operator=(const C3Vertex& v) = default;
    // Assigning another kind of vertex gives this one its dimension.
    using CVertex::operator=;
};

class VYNGEO_EXPORT C4Vertex : public CVertex {
public:
    C4Vertex();
    C4Vertex(double x, double y, double z, double w);
    // (p.x, p.y, 0, w): x and y are kept as passed, not multiplied by w.
    C4Vertex(const GeoPoint2D& p, double w);
    C4Vertex(const C4Vertex& v) = default;
    C4Vertex& operator=(const C4Vertex& v) = default;
    using CVertex::operator=;
};

class VYNGEO_EXPORT CControlVertices {
public:
    CControlVertices(int n = 2, int dimension = 3);
    CControlVertices(const CControlVertices& v);
    // With take, v's array is taken over and v left empty; otherwise a copy.
    CControlVertices(CControlVertices& v, bool take);
    // One vertex per point: (x, y, 0, w) with weights; an empty weight array, like the
    // one-argument form, stands for a non-rational curve and gives (x, y, 0).
    CControlVertices(const GeoControlPoints& points, const GeoRealArray& weights);
    explicit CControlVertices(const GeoControlPoints& points);
    virtual ~CControlVertices();
    CControlVertices& operator=(const CControlVertices& v);

    // Row i of m gives result vertex i: column 0 the first source index k, columns
    // 1..c-1 the coefficients of the source vertices k, k + 1, ...
    CControlVertices operator*(const GeoMatrix& m) const;
    CVertex& operator[](int i);
    CVertex Get(int i) const;
    int Length() const { return static_cast<int>(m_vertices.size()); }
    int Dimension() const;
    // New objects owned by the caller; null when empty.
    GeoControlPoints* GetPoints() const;
    GeoRealArray* GetWeights() const;
    // Appends other; when shared the last vertex and other's first become their mean.
    CControlVertices& JoinWith(const CControlVertices& other, bool shared);

private:
    void MakeRoom(int n, int dimension);

    // Owns the vertices: the count is the vector's size.
    std::vector<CVertex> m_vertices;
};

} // namespace VynSystem
