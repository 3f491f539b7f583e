// Curves that show another curve without copying its geometry: GeoMappedCurve runs the
// base curve through a real function of its parameter, GeoTransformedCurve shows it
// through a plane transform. Both refer to their base curve (and transform) without
// owning it: the caller keeps those alive as long as the derived curve exists.
#pragma once

#include "geometry/GeoCurve.h"
#include "geometry/VynGeoGlobal.h"

#include <memory>

namespace VynSystem {

class GeoRealFunction;
class GeoTransform;

// C(t) = base(f(t)); the domain is the mapping's.
class VYNGEO_EXPORT GeoMappedCurve : public GeoCurve {
public:
    GeoMappedCurve();
    // Takes over f; refers to base.
    GeoMappedCurve(GeoCurve* base, GeoRealFunction* f);
    // Same base curve, a clone of the mapping; the copy's id is unset.
    GeoMappedCurve(const GeoMappedCurve& other);
    // Copies the id and the base curve; the mapping becomes a clone of other's.
    GeoMappedCurve& operator=(const GeoMappedCurve& other);
    ~GeoMappedCurve() override;

    const GeoCurve* baseCurve() const { return m_base; }

    // The whole base curve's length, not that of the mapped stretch.
    double length() const override;
    CurveType type() const override;
    double start() const override;
    double end() const override;
    GeoCurve* clone() const override;
    double period() const override;
    bool isPlanar() const override;
    using GeoCurve::evaluate;
    // 2100 without a base curve or a mapping; a failure of the mapping comes first.
    long evaluate(double t, GeoPoint2D& point, GeoPoint2D& derivative) const override;
    long evaluate(double t, GeoPoint2D& point) const override;

private:
    GeoCurve* m_base = nullptr; // not owned
    std::unique_ptr<GeoRealFunction> m_mapping;
};

// T(base(t)) on the base curve's domain. It has no derivative evaluation: the chord walk
// needs points only.
class VYNGEO_EXPORT GeoTransformedCurve : public GeoCurve {
public:
    GeoTransformedCurve();
    // status 2100, and both pointers null, when base or transform is null.
    GeoTransformedCurve(const GeoCurve* base, GeoTransform* transform, long& status);
    GeoTransformedCurve(const GeoTransformedCurve& other);
    GeoTransformedCurve& operator=(const GeoTransformedCurve& other);
    ~GeoTransformedCurve() override;

    GeoCurve* baseCurve() const;

    // Those of the base curve: the length is not that of the transformed image.
    double length() const override;
    CurveType type() const override;
    double start() const override;
    double end() const override;
    // Built on the same base and transform; null when there is no base curve.
    GeoCurve* clone() const override;
    double period() const override;
    bool isPlanar() const override;
    using GeoCurve::evaluate;
    // 2100 without a base curve.
    long evaluate(double t, GeoPoint2D& point) const override;

private:
    const GeoCurve* m_base = nullptr; // not owned
    GeoTransform* m_transform = nullptr; // not owned
};

} // namespace VynSystem
