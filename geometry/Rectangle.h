// The axis-aligned rectangle of the kernel (y up: bottom is the smaller y): curve and
// piece extents, boxes tested against each other, and a value stored as JSON and in
// the older stream form of four single-precision numbers.
#pragma once

#include "core/XJson.h"
#include "geometry/Point2D.h"
#include "geometry/VynGeoGlobal.h"

#include <QRectF>

#include <string>

class QDataStream;

namespace VynSystem {

class GeoLine2D;
class GeoTransform;

// Either valid (it holds an extent) or empty. left <= right and bottom <= top are
// not enforced: four-number setters store what they get; resetRect() sorts.
class VYNGEO_EXPORT GeoRectangle {
public:
    GeoRectangle() = default;
    GeoRectangle(const GeoPoint2D& a, const GeoPoint2D& b);
    explicit GeoRectangle(const GeoPoint2D& p);
    GeoRectangle(double left, double right, double bottom, double top);
    // Qt's y grows downwards, so its top edge becomes our bottom.
    explicit GeoRectangle(const QRectF& r);
    GeoRectangle(const GeoRectangle& other) = default;
    GeoRectangle(GeoRectangle&& other) = default;
    GeoRectangle& operator=(const GeoRectangle& other) = default;
    GeoRectangle& operator=(GeoRectangle&& other) = default;

    // The flag is not stored: reading never sets it, and the cleared (inverted) form
    // clears it. False, with the rectangle unchanged, when a key is missing or not a
    // number, or the box is NaN or inverted along one axis only.
    virtual XJsonObject toJson() const;
    virtual bool fromJson(const XJsonObject& json);

    operator QRectF() const;

    void setRect(double left, double right, double bottom, double top);
    void setRect(const GeoPoint2D& a, const GeoPoint2D& b);
    void setLeft(double v) { m_left = v; }
    void setRight(double v) { m_right = v; }
    void setBottom(double v) { m_bottom = v; }
    void setTop(double v) { m_top = v; }

    double left() const { return m_left; }
    double right() const { return m_right; }
    double bottom() const { return m_bottom; }
    double top() const { return m_top; }
    double& rLeft() { return m_left; }
    double& rRight() { return m_right; }
    double& rBottom() { return m_bottom; }
    double& rTop() { return m_top; }

    double width() const;
    double height() const;
    double surface() const;

    bool isValid() const { return m_valid; }
    bool isNULL() const { return !m_valid; }
    void invalidate() { m_valid = false; }
    // Empty with the inverted extent, neutral for min and max.
    void clear();
    void resetRect();
    // "(left, right, bottom, top)" in %g, or "()" when empty.
    std::string toString() const;

    GeoPoint2D leftBottom() const;
    GeoPoint2D bottomLeft() const { return leftBottom(); }
    GeoPoint2D leftTop() const;
    GeoPoint2D topLeft() const { return leftTop(); }
    GeoPoint2D rightBottom() const;
    GeoPoint2D bottomRight() const { return rightBottom(); }
    GeoPoint2D rightTop() const;
    GeoPoint2D topRight() const { return rightTop(); }
    GeoPoint2D center() const;

    bool operator==(const GeoRectangle& r) const;
    bool operator!=(const GeoRectangle& r) const;
    bool equals(const GeoRectangle& r, double tol) const;
    // Zero extent along one axis, relative to the coordinates' magnitude.
    bool empty() const;
    bool contains(const GeoPoint2D& p) const;
    // True when THIS rectangle lies inside r (callers rely on this direction).
    bool contains(const GeoRectangle& r) const;
    bool intersect(const GeoRectangle& r, bool touching) const;
    bool intersect(const GeoLine2D& l) const;
    bool intersect(const GeoLine2D& l, GeoPoint2D& p1, GeoPoint2D& p2) const;
    // r2 overlaps r1 by at least 60 % of r2's own length along the axis.
    static bool rectangleMayBeIncludedInEdge(GeoRectangle r1, GeoRectangle r2, bool alongX);
    // The overlap is at least half the shorter interval along the axis.
    static bool rectangleSeenByRectangleBase(GeoRectangle r1, GeoRectangle r2, bool alongX);

    GeoRectangle& include(const GeoPoint2D& p);
    GeoRectangle& include(const GeoPoint2D& p, GeoTransform* t);
    GeoRectangle& include(const GeoRectangle& r);
    GeoRectangle& operator|=(const GeoRectangle& r) { return include(r); }
    GeoRectangle unite(const GeoRectangle& r) const;
    GeoRectangle intersected(const GeoRectangle& r) const;

    void expand(double d);
    void expand(double dx, double dy);
    void unequalExpand(double dLeft, double dTop, double dRight, double dBottom);
    GeoRectangle expanded(double d) const;
    GeoRectangle expanded(double dx, double dy) const;
    void translate(const GeoPoint2D& v);
    void translate(double dx, double dy);
    GeoRectangle& operator+=(const GeoPoint2D& v);
    GeoRectangle& operator-=(const GeoPoint2D& v);
    GeoRectangle translated(const GeoPoint2D& v) const;
    GeoRectangle translated(double dx, double dy) const;
    GeoRectangle operator+(const GeoPoint2D& v) const;
    GeoRectangle operator-(const GeoPoint2D& v) const;
    void scale(double sx, double sy);
    GeoRectangle scaled(double sx, double sy) const;
    void rotate90(const GeoPoint2D& c);
    void rotate180(const GeoPoint2D& c);
    GeoPoint2D normalized(const GeoPoint2D& p) const;

private:
    bool m_valid = false;
    double m_left = 0.0;
    double m_right = 0.0;
    double m_bottom = 0.0;
    double m_top = 0.0;
};

// bottom, left, top, right as single-precision values; the flag is not written.
VYNGEO_EXPORT void writeRectangle(QDataStream& s, const GeoRectangle& r);
// r must not be null (AssertionError). A failed read leaves *r unchanged with the
// stream's status set; a NaN or half-inverted box sets ReadCorruptData.
VYNGEO_EXPORT void readRectangle(QDataStream& s, GeoRectangle* r);

} // namespace VynSystem
