// GeoSize2D: a plain pair of extents (width, height) that can also move a point.
// A value without base class or virtual operations.
#pragma once

#include "geometry/VynGeoGlobal.h"

#include <QSize>
#include <QSizeF>

namespace VynSystem {

class VYNGEO_EXPORT GeoSize2D {
public:
    constexpr GeoSize2D() = default;
    constexpr GeoSize2D(double width, double height) : m_width(width), m_height(height) {}
    GeoSize2D(const QSizeF& size) : m_width(size.width()), m_height(size.height()) {}

    operator QSizeF() const { return QSizeF(m_width, m_height); }

    double width() const { return m_width; }
    double height() const { return m_height; }
    double& rwidth() { return m_width; }
    double& rheight() { return m_height; }
    void setWidth(double width) { m_width = width; }
    void setHeight(double height) { m_height = height; }

    // Equal within 1e-12 per extent; != is the exact complement.
    bool operator==(const GeoSize2D& s) const;
    bool operator!=(const GeoSize2D& s) const;
    // Inclusive: |difference| <= tol per extent.
    bool equals(const GeoSize2D& s, double tol) const;
    bool isNull(double tol) const;
    // Exact lexicographic order, width first.
    bool operator<(const GeoSize2D& s) const;

    GeoSize2D operator+(const GeoSize2D& s) const;
    GeoSize2D operator-(const GeoSize2D& s) const;
    GeoSize2D operator-() const;
    GeoSize2D& operator+=(const GeoSize2D& s);
    GeoSize2D& operator-=(const GeoSize2D& s);
    GeoSize2D& operator*=(double k);
    // Throw ZeroDivisionError "Divide by zero" (untranslated) when |k| <= 1e-12.
    GeoSize2D operator/(double k) const;
    GeoSize2D& operator/=(double k);

    static const GeoSize2D& null();

    // Each extent through roundToNearest; lets its overflow errors through.
    QSize rounded() const;

private:
    double m_width = 0.0;
    double m_height = 0.0;
};

} // namespace VynSystem
