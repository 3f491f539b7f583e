// GeoPointArray: a growable array of GeoPoint2D values (id and coordinates), the
// store behind polylines and control points. Growth goes through makeRoom.
#pragma once

#include "geometry/Array.h"
#include "geometry/Point2D.h"
#include "geometry/VynGeoGlobal.h"

#include <memory>

namespace VynSystem {

class VYNGEO_EXPORT GeoPointArray : public GeoArray {
public:
    GeoPointArray() = default;
    // n default points.
    GeoPointArray(int n, long& status);
    GeoPointArray(const GeoPointArray& a, long& status);
    GeoPointArray(const GeoPointArray& a);
    // Copies size and points; the grow step and id stay.
    GeoPointArray& operator=(const GeoPointArray& a);

    ~GeoPointArray() override;
    virtual long reallocateToSize();

    // Unchecked and writable even through a const array: transforms map the points
    // of an array they receive as const in place.
    GeoPoint2D& operator[](int i) const { return m_points[i]; }
    GeoPoint2D& first() const { return m_points[0]; }
    GeoPoint2D& last() const { return m_points[m_size - 1]; }

    void set(int i, const GeoPoint2D& p) { m_points[i] = p; }
    void setX(int i, double x) { m_points[i].setX(x); }
    void setY(int i, double y) { m_points[i].setY(y); }
    GeoPoint2D pop();

    long add(const GeoPoint2D& p);
    long insert(GeoPoint2D& p, int i);
    long copy(const GeoPointArray& a, int from, int count);
    void remove(int i, int count);
    void removeAll();
    long reverseOrder();
    // Growing keeps the existing points; new ones are default points.
    long setSize(int n);
    long makeRoom(int i, int count);

protected:
    std::unique_ptr<GeoPoint2D[]> m_points;

private:
    long copyFrom(const GeoPointArray& a);
};

} // namespace VynSystem
