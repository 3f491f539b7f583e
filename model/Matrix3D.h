// The 3 x 3 homogeneous matrix of a plane affine transform. The Acc_ forms compose
// an elementary transform after the current one (M <- E x M); the Inv forms put the
// inverse elementary transform before it (M <- M x F). Angles are in radians.
#pragma once

#include "model/MatrixR.h"

#include "geometry/Point2D.h"

namespace VynSystem {

class VYNCONJOIN_EXPORT Matrix3D : public MatrixR {
public:
    // All nine elements 0.
    Matrix3D() : MatrixR(3, 3) {}
    Matrix3D(const Matrix3D& other) = default;
    Matrix3D& operator=(const Matrix3D& other) = default;

    void Acc_Rotation(double const& a);
    void Acc_Rotation(double const& a, GeoPoint2D const& c);
    void Acc_Scaling(double const& s);
    void Acc_Scaling(double const& s, GeoPoint2D const& c);
    void Acc_Scaling(double const& sx, double const& sy, GeoPoint2D const& c);
    void Acc_Symmetry_X();
    void Acc_Symmetry_Y();
    void Acc_Translation(GeoPoint2D const& t);

    void Acc_RotationInv(double const& a);
    void Acc_RotationInv(double const& a, GeoPoint2D const& c);
    // A zero factor has no inverse and is refused (ZeroDivisionError).
    void Acc_ScalingInv(double const& s);
    void Acc_ScalingInv(double const& s, GeoPoint2D const& c);
    void Acc_SymmetryInv_X();
    void Acc_SymmetryInv_Y();
    void Acc_TranslationInv(GeoPoint2D const& t);

    double ObtainScaleX() const;
    double ObtainScaleY() const;
    bool IsMirrorImage() const;

    static Matrix3D identityMatrix();
    static Matrix3D rotation(double a, GeoPoint2D const& c);
    static Matrix3D scaling(double sx, double sy, GeoPoint2D const& c);
    static Matrix3D translation(double tx, double ty);
    static Matrix3D diagonal(double d0, double d1);

    // M <- E x M and M <- M x F.
    void accumulateAfter(const Matrix3D& e);
    void accumulateBefore(const Matrix3D& f);
};

// (m00 x + m01 y + m02, m10 x + m11 y + m12); the bottom row is not used.
VYNCONJOIN_EXPORT GeoPoint2D operator*(Matrix3D const& m, GeoPoint2D const& p);

} // namespace VynSystem
