// Elementary plane transforms in homogeneous form and their composition.
#include "model/Matrix3D.h"

#include "core/VynErrors.h"

#include <QCoreApplication>

#include <cmath>

namespace VynSystem {

Matrix3D Matrix3D::identityMatrix()
{
    Matrix3D m;
    m.SetIdentity();
    return m;
}

Matrix3D Matrix3D::rotation(double a, GeoPoint2D const& c)
{
    const double cs = std::cos(a), sn = std::sin(a);
    Matrix3D m = identityMatrix();
    m(0, 0) = cs;
    m(0, 1) = -sn;
    m(0, 2) = (1.0 - cs) * c.x() + sn * c.y();
    m(1, 0) = sn;
    m(1, 1) = cs;
    m(1, 2) = (1.0 - cs) * c.y() - sn * c.x();
    return m;
}

Matrix3D Matrix3D::scaling(double sx, double sy, GeoPoint2D const& c)
{
    Matrix3D m = identityMatrix();
    m(0, 0) = sx;
    m(0, 2) = (1.0 - sx) * c.x();
    m(1, 1) = sy;
    m(1, 2) = (1.0 - sy) * c.y();
    return m;
}

Matrix3D Matrix3D::translation(double tx, double ty)
{
    Matrix3D m = identityMatrix();
    m(0, 2) = tx;
    m(1, 2) = ty;
    return m;
}

Matrix3D Matrix3D::diagonal(double d0, double d1)
{
    Matrix3D m = identityMatrix();
    m(0, 0) = d0;
    m(1, 1) = d1;
    return m;
}

void Matrix3D::accumulateAfter(const Matrix3D& e)
{
    const MatrixR product = e * static_cast<const MatrixR&>(*this);
    MatrixR::operator=(product);
}

void Matrix3D::accumulateBefore(const Matrix3D& f)
{
    const MatrixR product = static_cast<const MatrixR&>(*this) * f;
    MatrixR::operator=(product);
}

void Matrix3D::Acc_Rotation(double const& a) { accumulateAfter(rotation(a, GeoPoint2D())); }
void Matrix3D::Acc_Rotation(double const& a, GeoPoint2D const& c) { accumulateAfter(rotation(a, c)); }
void Matrix3D::Acc_Scaling(double const& s) { accumulateAfter(scaling(s, s, GeoPoint2D())); }
void Matrix3D::Acc_Scaling(double const& s, GeoPoint2D const& c) { accumulateAfter(scaling(s, s, c)); }
void Matrix3D::Acc_Scaling(double const& sx, double const& sy, GeoPoint2D const& c)
{
    accumulateAfter(scaling(sx, sy, c));
}
void Matrix3D::Acc_Symmetry_X() { accumulateAfter(diagonal(1.0, -1.0)); }
void Matrix3D::Acc_Symmetry_Y() { accumulateAfter(diagonal(-1.0, 1.0)); }
void Matrix3D::Acc_Translation(GeoPoint2D const& t) { accumulateAfter(translation(t.x(), t.y())); }

void Matrix3D::Acc_RotationInv(double const& a) { accumulateBefore(rotation(-a, GeoPoint2D())); }
void Matrix3D::Acc_RotationInv(double const& a, GeoPoint2D const& c) { accumulateBefore(rotation(-a, c)); }
void Matrix3D::Acc_ScalingInv(double const& s) { Acc_ScalingInv(s, GeoPoint2D()); }
void Matrix3D::Acc_ScalingInv(double const& s, GeoPoint2D const& c)
{
    // A zero factor would fill the matrix with infinities.
    if (s == 0.0)
        VYN_THROW(ZeroDivisionError, QCoreApplication::translate("VynSystem::Matrix3D", "Inverse of a zero scale"));
    accumulateBefore(scaling(1.0 / s, 1.0 / s, c));
}
void Matrix3D::Acc_SymmetryInv_X() { accumulateBefore(diagonal(1.0, -1.0)); }
void Matrix3D::Acc_SymmetryInv_Y() { accumulateBefore(diagonal(-1.0, 1.0)); }
void Matrix3D::Acc_TranslationInv(GeoPoint2D const& t) { accumulateBefore(translation(-t.x(), -t.y())); }

double Matrix3D::ObtainScaleX() const { return std::hypot((*this)(0, 0), (*this)(0, 1)); }
double Matrix3D::ObtainScaleY() const { return std::hypot((*this)(1, 0), (*this)(1, 1)); }
bool Matrix3D::IsMirrorImage() const { return (*this)(0, 0) * (*this)(1, 1) < 0.0; }

GeoPoint2D operator*(Matrix3D const& m, GeoPoint2D const& p)
{
    return GeoPoint2D(m(0, 0) * p.x() + m(0, 1) * p.y() + m(0, 2), m(1, 0) * p.x() + m(1, 1) * p.y() + m(1, 2));
}

} // namespace VynSystem
