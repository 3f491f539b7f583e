// Mappings of the plane. GeoTransform is the interface curves are transformed
// through; GeoAffine, its one concrete kind, maps p to (a x + b y + tx, c x + d y + ty)
// in every virtual operation, composition, rotation, scaling and inverse.
#pragma once

#include "geometry/GeoObject.h"
#include "geometry/Matrix.h"
#include "geometry/Point2D.h"
#include "geometry/Vector.h"
#include "geometry/VynGeoGlobal.h"

namespace VynSystem {

class GeoPointArray;

// How rotation() found the transform: not mirrored, or mirrored with the
// returned angle within / beyond a quarter turn.
enum FLIP_TYPE { eNoMirror = 0, eMirrored = 1, eMirroredBeyondQuarterTurn = 2 };

class VYNGEO_EXPORT GeoTransform : public GeoObject {
public:
    GeoTransform() = default;
    GeoTransform(const GeoTransform& other) = default;
    GeoTransform& operator=(const GeoTransform& other) = default;

    ~GeoTransform() override;
    virtual bool affine() const { return false; }
    virtual long applyToPoint(GeoPoint2D p, GeoPoint2D& out) const = 0;
    // -1 and out untouched: a transform that cannot map vectors.
    virtual long applyToVector(GeoPoint2D v, GeoPoint2D& out) const;
    // Maps the points in place although the array comes as const; returns 0.
    virtual long applyToPointArray(const GeoPointArray& points) const;
    // dst[i] = T(src[i]); 2100 and nothing written when dst is smaller than src.
    virtual long applyToPointArray(const GeoPointArray& src, GeoPointArray& dst) const;
};

class VYNGEO_EXPORT GeoAffine : public GeoTransform {
public:
    // Identity.
    GeoAffine() = default;
    GeoAffine(double a, double b, double c, double d, double tx, double ty);
    // Scaling about the origin.
    GeoAffine(double sx, double sy);
    GeoAffine(const GeoAffine& other) = default;
    // A after B: T(p) = A(B(p)).
    GeoAffine(const GeoAffine& A, const GeoAffine& B);
    // set(*origin, *u, *v, w); w may be null.
    GeoAffine(GeoPoint2D* origin, GeoPoint2D* u, GeoPoint2D* v, GeoPoint2D* w);
    // The plane frame seen along the normal n.
    explicit GeoAffine(const Geo3Vector& n);
    // Normalises *axis in place; the plane block of the rotation of 3-space by angle
    // (radians) about (axis.x, axis.y, 0), no translation.
    GeoAffine(GeoPoint2D* axis, double angle);
    GeoAffine& operator=(const GeoAffine& other) = default;

    ~GeoAffine() override;
    bool affine() const override { return true; }
    long applyToPoint(GeoPoint2D p, GeoPoint2D& out) const override;
    long applyToVector(GeoPoint2D v, GeoPoint2D& out) const override;

    // Transposed linear part: (a x + c y + tx, b x + d y + ty). Other deliverables
    // call this form and rely on it; it is not the mapping of the virtual operations.
    GeoPoint2D applyToPoint(const GeoPoint2D& p) const;

    // Linear parts exactly equal, translations equal within 6e-5.
    bool operator==(const GeoAffine& other) const;
    bool operator!=(const GeoAffine& other) const { return !(*this == other); }

    // AssertionError when the transform is not invertible.
    void applyInverseToPoint(GeoPoint2D p, GeoPoint2D& out) const;
    void applyInverseToVector(GeoPoint2D v, GeoPoint2D& out) const;
    // 2104 and this unchanged when s is not invertible.
    long setInverse(const GeoAffine& s);

    // The operations that append a mapping make it act after the current one.
    void combine(const GeoAffine& T);
    void initializeMatrix();
    void setFromScratch(double a, double b, double c, double d, double tx, double ty);
    void setMove(const GeoPoint2D& p);
    void move(const GeoPoint2D& p);
    void setScale(double s);
    void scale(double sx, double sy);
    // Angles in radians, counterclockwise.
    void setRotation(double angle);
    void rotate(double angle);
    void rotateAbout(double angle, const GeoPoint2D& centre);
    // Replaces the linear part by the plane block of the rotation of 3-space about
    // axis (not normalised); the translation stays.
    void rotateAbout(double angle, const Geo3Vector& axis);
    void set(bool flipX, bool flipY);
    // Maps (1, 0) to o + x and (0, 1) to o + x turned by a quarter turn.
    void setOriginAndX(const GeoPoint2D& o, const GeoPoint2D& x);
    // Takes p to the origin and the ray from p along the unit vector dir onto the
    // positive x axis.
    long rayToXAxis(const GeoPoint2D& p, const GeoPoint2D& dir);
    // Maps (x, y) to origin + x u' + y v' with u', v' the unit vectors of u, v;
    // ZeroDivisionError when u or v is of zero length. w has no effect in the plane.
    void set(const GeoPoint2D& origin, const GeoPoint2D& u, const GeoPoint2D& v, const GeoPoint2D& w);

    GeoPoint2D translation() const { return m_translation; }
    void translation(GeoPoint2D& out) const;
    // Angle of the transform in radians; flip tells whether it mirrors. Without flip
    // a mirroring transform throws AssertionError.
    double rotation(FLIP_TYPE* flip) const;
    bool isRotated() const;
    double scaleX() const;
    double scaleY() const;
    // Homogeneous form: rows (a, b, tx), (c, d, ty), (0, 0, 1).
    Geo3Matrix matrix() const;
    // A plane transform always keeps the xy plane.
    bool isXY() const { return true; }
    // Scales the linear part so that L((1, 0)) has length s.
    void resetScale(double s);

private:
    double determinant() const;
    void invertedLinear(double inverse[2][2]) const;
    void setFrame(const GeoPoint2D& origin, const GeoPoint2D& u, const GeoPoint2D& v);

    double m_linear[2][2] = {{1.0, 0.0}, {0.0, 1.0}};
    GeoPoint2D m_translation;
};

} // namespace VynSystem
