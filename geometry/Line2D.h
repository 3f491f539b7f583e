// The oriented infinite line a·x + b·y + c = 0, a curve without parametrisation.
// Coefficients are never normalised, so every tolerance here is relative to
// their magnitude or explicitly raw.
#pragma once

#include "geometry/GeoCurve.h"
#include "geometry/Point2D.h"
#include "geometry/VynGeoGlobal.h"

#include <boost/tuple/tuple.hpp>

#include <string>
#include <utility>

namespace VynSystem {

class GeoSegment2D;
class GeoTransform;

class VYNGEO_EXPORT GeoLine2D : public GeoCurve {
public:
    GeoLine2D();
    GeoLine2D(double a, double b, double c);
    GeoLine2D(const boost::tuples::tuple<double, double, double>& coefficients);
    // y = k·x + d.
    GeoLine2D(double k, double d);
    // Oriented from p1 to p2.
    GeoLine2D(const GeoPoint2D& p1, const GeoPoint2D& p2);
    // Through p; the direction points opposite to the angle (degrees).
    GeoLine2D(double angle, const GeoPoint2D& p);
    // The copy gets a fresh id (-1); assignment copies the id.
    GeoLine2D(const GeoLine2D& other);
    GeoLine2D& operator=(const GeoLine2D& other);
    ~GeoLine2D() override;

    // Curve interface: an unbounded line answers its domain and nothing to evaluate.
    double length() const override;
    CurveType type() const override;
    double start() const override;
    double end() const override;
    GeoCurve* clone() const override;
    double period() const override;
    bool affineInvariant() const override;

    void getCoeff(double& a, double& b, double& c) const;
    void setCoeff(double a, double b, double c);
    boost::tuples::tuple<double, double, double> coeff() const;
    operator boost::tuples::tuple<double, double, double>() const;
    static const GeoLine2D& xAxis();
    static const GeoLine2D& yAxis();
    std::string toString() const;

    bool isNull() const;
    bool isHorizontal() const;
    bool isVertical() const;
    GeoPoint2D direction() const;
    GeoPoint2D normal() const;
    double slope() const;
    double interceptX() const;
    double interceptY() const;
    double substitute(const GeoPoint2D& p) const;
    double substitute(double x, double y) const;
    double angle() const;
    double angleRad() const;
    double angle(const GeoLine2D& l) const;
    double angleRad(const GeoLine2D& l) const;
    bool parallel(const GeoLine2D& l) const;
    bool perpendicular(const GeoLine2D& l) const;
    bool operator==(const GeoLine2D& l) const;
    bool operator!=(const GeoLine2D& l) const;
    bool equals(const GeoLine2D& l) const;
    double distance(const GeoPoint2D& p) const;
    double distance(const GeoLine2D& l) const;
    std::pair<GeoPoint2D, GeoPoint2D> anchors() const;

    bool intersect(const GeoLine2D& l, GeoPoint2D* p) const;
    // On the raw value a·x + b·y + c.
    bool intersect(const GeoPoint2D& p, double tol) const;
    bool intersect(const GeoSegment2D& s, GeoPoint2D* p, bool bounded, bool* crosses) const;
    GeoPoint2D project(const GeoPoint2D& p) const;
    GeoPoint2D reflect(const GeoPoint2D& p) const;
    GeoSegment2D reflect(const GeoSegment2D& s) const;

    void translate(const GeoPoint2D& v);
    void translate(double dx, double dy);
    GeoLine2D translated(const GeoPoint2D& v) const;
    GeoLine2D translated(double dx, double dy) const;
    void rotate(double angle, const GeoPoint2D& centre);
    void rotate(double angle);
    void rotate(double sinA, double cosA, const GeoPoint2D& centre);
    void rotate(double sinA, double cosA);
    GeoLine2D rotated(double angle, const GeoPoint2D& centre) const;
    GeoLine2D rotated(double angle) const;
    GeoLine2D rotated(double sinA, double cosA, const GeoPoint2D& centre) const;
    GeoLine2D rotated(double sinA, double cosA) const;
    // Not the curve interface's transform: this one maps the line itself.
    long transform(const GeoTransform& t);
    // The curve interface's form, so chains and paths holding this curve can move it too.
    long transform(GeoTransform& t) override { return transform(static_cast<const GeoTransform&>(t)); }

private:
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};

} // namespace VynSystem
