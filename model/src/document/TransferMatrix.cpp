// The piece transfer: composition order, application to points and the cached inverse.
#include "model/TransferMatrix.h"

#include "core/VynErrors.h"

#include <QCoreApplication>

#include <utility>

namespace VynSystem {

FctTransfer::FctTransfer()
{
    m_transfer.SetIdentity();
}

void FctTransfer::Acc_Rotation(double const& a) { m_transfer.Acc_Rotation(a); m_inverseValid = false; }
void FctTransfer::Acc_Rotation(double const& a, GeoPoint2D const& c) { m_transfer.Acc_Rotation(a, c); m_inverseValid = false; }
void FctTransfer::Acc_Scaling(double const& s) { m_transfer.Acc_Scaling(s); m_inverseValid = false; }
void FctTransfer::Acc_Scaling(double const& s, GeoPoint2D const& c) { m_transfer.Acc_Scaling(s, c); m_inverseValid = false; }
void FctTransfer::Acc_Scaling(double const& sx, double const& sy, GeoPoint2D const& c)
{
    m_transfer.Acc_Scaling(sx, sy, c);
    m_inverseValid = false;
}
void FctTransfer::Acc_Symmetry_X() { m_transfer.Acc_Symmetry_X(); m_inverseValid = false; }
void FctTransfer::Acc_Symmetry_Y() { m_transfer.Acc_Symmetry_Y(); m_inverseValid = false; }
void FctTransfer::Acc_Translation(GeoPoint2D const& t) { m_transfer.Acc_Translation(t); m_inverseValid = false; }
void FctTransfer::Acc_Transformation(Matrix3D const& e) { m_transfer.accumulateAfter(e); m_inverseValid = false; }

void FctTransfer::Acc_RotationInv(double const& a) { m_transfer.Acc_RotationInv(a); m_inverseValid = false; }
void FctTransfer::Acc_RotationInv(double const& a, GeoPoint2D const& c) { m_transfer.Acc_RotationInv(a, c); m_inverseValid = false; }
void FctTransfer::Acc_ScalingInv(double const& s) { m_transfer.Acc_ScalingInv(s); m_inverseValid = false; }
void FctTransfer::Acc_ScalingInv(double const& s, GeoPoint2D const& c) { m_transfer.Acc_ScalingInv(s, c); m_inverseValid = false; }
void FctTransfer::Acc_SymmetryInv_X() { m_transfer.Acc_SymmetryInv_X(); m_inverseValid = false; }
void FctTransfer::Acc_SymmetryInv_Y() { m_transfer.Acc_SymmetryInv_Y(); m_inverseValid = false; }
void FctTransfer::Acc_TranslationInv(GeoPoint2D const& t) { m_transfer.Acc_TranslationInv(t); m_inverseValid = false; }
void FctTransfer::Acc_TransformationInv(Matrix3D const& f) { m_transfer.accumulateBefore(f); m_inverseValid = false; }

void FctTransfer::Initialize()
{
    m_transfer.SetIdentity();
    m_inverseValid = false;
}

GeoPoint2D FctTransfer::operator()(GeoPoint2D const& p) const
{
    return m_transfer * p;
}

void FctTransfer::Apply(GeoPoint2D* p) const
{
    VYN_REQUIRE(p != nullptr);
    const GeoPoint2D q = m_transfer * *p;
    p->setXY(q.x(), q.y());
}

void FctTransfer::ApplyInv(GeoPoint2D* p) const
{
    VYN_REQUIRE(p != nullptr);
    if (!m_inverseValid) {
        Matrix3D inverse = m_transfer;
        inverse.Inverse();
        m_inverse = inverse;
        m_inverseValid = true;
    }
    const GeoPoint2D q = m_inverse * *p;
    p->setXY(q.x(), q.y());
}

void FctTransfer::InvertContent(FctTransfer& other)
{
    // Swapping the cache with its flag moves a lone valid cache across as well.
    std::swap(m_transfer, other.m_transfer);
    std::swap(m_inverse, other.m_inverse);
    std::swap(m_inverseValid, other.m_inverseValid);
}

double FctTransfer::ObtainScaleX() const { return m_transfer.ObtainScaleX(); }
double FctTransfer::ObtainScaleY() const { return m_transfer.ObtainScaleY(); }

FctTransfer FctTransfer::ObtainRotationSymmetry() const
{
    FctTransfer result(*this);
    const double scales[2] = {ObtainScaleX(), ObtainScaleY()};
    for (int row = 0; row < 2; ++row) {
        if (scales[row] != 0.0) {
            result.m_transfer(row, 0) /= scales[row];
            result.m_transfer(row, 1) /= scales[row];
        }
        result.m_transfer(row, 2) = 0.0;
    }
    result.m_inverseValid = false;
    return result;
}

Matrix2D FctTransfer::ObtainRotationSymmetry_2x2() const
{
    Matrix2D result;
    const double scales[2] = {ObtainScaleX(), ObtainScaleY()};
    for (int row = 0; row < 2; ++row) {
        if (scales[row] == 0.0)
            continue; // the row stays (0, 0)
        result(row, 0) = m_transfer(row, 0) / scales[row];
        result(row, 1) = m_transfer(row, 1) / scales[row];
    }
    return result;
}

bool FctTransfer::SymmetryHasPlace() const
{
    return ObtainRotationSymmetry_2x2().Determinant() < 0.0;
}

XJsonObject FctTransfer::toJson() const
{
    return m_transfer.toJson();
}

void FctTransfer::fromJson(XJsonObject const& json)
{
    Matrix3D read;
    read.fromJson(json);
    if (read.rowNumber() != 3 || read.columnNumber() != 3)
        VYN_THROW(FormatError, QCoreApplication::translate("Detail", "Invalid file format"));
    m_transfer = read;
    m_inverseValid = false;
}

} // namespace VynSystem
