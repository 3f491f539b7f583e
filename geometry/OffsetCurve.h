// GeoOffsetCurve: the curve at a constant signed distance to the left of a base curve,
// computed on demand from the base curve's points and derivatives. The base curve is
// referred to, never owned: the caller keeps it alive as long as the offset curve.
#pragma once

#include "geometry/GeoCurve.h"
#include "geometry/Point2D.h"
#include "geometry/VynGeoGlobal.h"

namespace VynSystem {

class GeoRealArray;

class VYNGEO_EXPORT GeoOffsetCurve : public GeoCurve {
public:
    // No base curve, offset 0, domain [0, 0]; every evaluation answers 2100.
    GeoOffsetCurve();
    // The domain is the base curve's; the point is not used. A null base gives the
    // curve of the default constructor.
    GeoOffsetCurve(const GeoCurve* base, double offset, GeoPoint2D* point);
    // Same base curve, offset and domain; the copy's id is unset.
    GeoOffsetCurve(const GeoOffsetCurve& other);
    // Copies the id too.
    GeoOffsetCurve& operator=(const GeoOffsetCurve& other);
    ~GeoOffsetCurve() override;

    // The base curve's length, whatever the offset.
    double length() const override;
    double start() const override;
    double end() const override;
    GeoCurve* clone() const override;
    double period() const override;
    // 2100 when from > to; an empty domain is accepted.
    long setDomain(double from, double to) override;
    bool isPlanar() const override;
    // Point, unit tangent, curvature and speed of the offset; the tangent turns back
    // where the offset passes the centre of curvature.
    long evaluate(double t, GeoPoint2D& point, GeoPoint2D& tangent, double& curvature, double* speed,
                  GeoPoint2D* normal) const override;
    long evaluate(double t, GeoPoint2D& point, GeoPoint2D& derivative) const override;
    long evaluate(double t, GeoPoint2D& point) const override;
    using GeoCurve::evaluate;
    // The base curve's seeds over [*from, *to], this curve's domain for null bounds.
    long seeds(GeoRealArray& array, double* from, double* to) const override;
    // 2100 unless t < end().
    long resetStart(double t) override;
    // 2100 unless t > start().
    long resetEnd(double t) override;

    // Positive moves to the left of the base curve's direction of travel.
    void setOffset(double offset);

private:
    const GeoCurve* m_base = nullptr; // not owned
    double m_offset = 0.0;
    double m_start = 0.0;
    double m_end = 0.0;
};

} // namespace VynSystem
