// Vectors of the kernel: GeoVector, a vector of any length on the growable array of
// doubles (checked access, arithmetic, resampling of breakpoints); Geo3Vector, always
// three components, for cross products, angles and rotations about an axis of 3-space;
// TripletReal, a plain triple used for barycentric coordinates.
#pragma once

#include "geometry/Array.h"
#include "geometry/Point2D.h"
#include "geometry/VynGeoGlobal.h"

namespace VynSystem {

class VYNGEO_EXPORT GeoVector : public GeoRealArray {
public:
    GeoVector() = default;
    // n zeros.
    explicit GeoVector(int n);
    GeoVector(int n, double v);
    GeoVector(const GeoRealArray& a);
    GeoVector(const GeoVector& w);
    GeoVector& operator=(const GeoVector& w);
    GeoVector& operator=(double v);
    ~GeoVector() override;

    // Checked: AssertionError outside 0..size-1.
    double& operator[](int i);
    double operator[](int i) const;

    bool isCompatibleTo(const GeoVector& w) const { return size() == w.size(); }
    // Dot product; the sizes must match.
    double operator*(const GeoVector& w) const;
    GeoVector& operator+=(const GeoVector& w);
    GeoVector& operator-=(const GeoVector& w);
    GeoVector& operator*=(double x);
    GeoVector& operator/=(double x);
    GeoVector operator+(const GeoVector& w) const;
    GeoVector operator-(const GeoVector& w) const;
    GeoVector operator*(double x) const;
    GeoVector operator/(double x) const;
    // Exact; different sizes are unequal.
    bool operator==(const GeoVector& w) const;
    bool operator!=(const GeoVector& w) const { return !(*this == w); }

    double magnitude() const;
    // Divides by the magnitude m when m > 1e-6; returns m either way.
    double magnitudeNormalize();
    GeoVector normalize() const;
    GeoVector& normalized();
    GeoVector projectTo(const GeoVector& w);

    // The first m values become 0, 1/(m-1), ..., 1 (a single value: 0).
    GeoVector& linearUniform(int m);
    int findSmallestComponent(int start);
    // first counts from 1.
    GeoVector& shiftLeftFrom(int first, int count);
    // Adds the values of w lying strictly between consecutive values of this one.
    GeoVector& insert(const GeoVector& w);
    using GeoRealArray::insert;
    // Merges w into these ascending breakpoints, snapping values within tol; the
    // first and last breakpoints never move.
    GeoVector& combine(const GeoVector& w, double tol);
    // Adds to each interval of w the value of this vector nearest its midpoint.
    void refineSubset(GeoVector& w);
    // m samples of the polyline through the values, at even index steps.
    void subset(int m, GeoVector& out);

protected:
    // Grow steps and sorted flags stay where they were.
    void swap(GeoVector& w);

private:
    void replaceValues(const double* values, int count);
};

VYNGEO_EXPORT GeoVector operator*(double x, const GeoVector& v);

class Geo3Vector;
VYNGEO_EXPORT GeoPoint2D operator+(const GeoPoint2D& p, const Geo3Vector& v);
VYNGEO_EXPORT GeoPoint2D operator-(const GeoPoint2D& p, const Geo3Vector& v);

class VYNGEO_EXPORT Geo3Vector : public GeoVector {
public:
    Geo3Vector();
    Geo3Vector(double x, double y, double z);
    // (p.x, p.y, 0).
    Geo3Vector(const GeoPoint2D& p);
    // v must have exactly three components.
    Geo3Vector(const GeoVector& v);
    Geo3Vector(const Geo3Vector& v);
    Geo3Vector& operator=(const Geo3Vector& v);
    Geo3Vector& operator=(const GeoPoint2D& p);
    ~Geo3Vector() override;

    void set(double x, double y, double z);
    // (x, y); z is dropped.
    GeoPoint2D asPoint() const;
    double length() const { return magnitude(); }
    Geo3Vector negate() const;
    // Negates in place.
    Geo3Vector& operator-();
    // Cross product.
    Geo3Vector operator^(const Geo3Vector& w) const;
    GeoPoint2D operator+(const GeoPoint2D& p) const;
    // (x - p.x, y - p.y).
    GeoPoint2D operator-(const GeoPoint2D& p) const;
    using GeoVector::operator+;
    using GeoVector::operator-;

    // Meaningful for unit vectors: the dot product is 1 within 1e-9.
    bool isParallelTo(const Geo3Vector& w) const;
    bool isPerpendicularTo(const Geo3Vector& w) const;
    // Unsigned angle in [0, pi].
    double angleTo(const Geo3Vector& w) const;
    // Angle in [0, 2 pi), counterclockwise seen from the side ref points to.
    double angleTo(const Geo3Vector& w, const Geo3Vector& ref) const;
    // Distance from this point to the line through the origin along the unit vector w.
    double distanceTo(const Geo3Vector& w) const;
    // Rotates (x, y) by angle (radians) about axis and drops z.
    Geo3Vector& rotatedBy(double angle, const Geo3Vector& axis);
};

// Barycentric coordinates and other plain triples.
class VYNGEO_EXPORT TripletReal {
public:
    TripletReal() = default;
    TripletReal(double first, double second, double third) : first(first), second(second), third(third) {}

    double first = 0.0;
    double second = 0.0;
    double third = 0.0;
};

} // namespace VynSystem
