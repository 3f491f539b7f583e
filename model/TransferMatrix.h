// FctTransfer: the transform a piece has accumulated through its rotations,
// scalings, mirrorings and moves, with a lazily filled inverse for carrying
// positions back into the piece's own frame.
#pragma once

#include "model/Matrix2D.h"
#include "model/Matrix3D.h"

namespace VynSystem {

class VYNCONJOIN_EXPORT FctTransfer {
public:
    FctTransfer();
    FctTransfer(const FctTransfer& other) = default;
    FctTransfer(FctTransfer&& other) = default;
    FctTransfer& operator=(const FctTransfer& other) = default;
    FctTransfer& operator=(FctTransfer&& other) = default;

    // After the current transform: M <- E x M.
    void Acc_Rotation(double const& a);
    void Acc_Rotation(double const& a, GeoPoint2D const& c);
    void Acc_Scaling(double const& s);
    void Acc_Scaling(double const& s, GeoPoint2D const& c);
    void Acc_Scaling(double const& sx, double const& sy, GeoPoint2D const& c);
    void Acc_Symmetry_X();
    void Acc_Symmetry_Y();
    void Acc_Translation(GeoPoint2D const& t);
    void Acc_Transformation(Matrix3D const& e);

    // Before the current transform: M <- M x F, F the inverse elementary transform.
    void Acc_RotationInv(double const& a);
    void Acc_RotationInv(double const& a, GeoPoint2D const& c);
    // A zero factor is refused (ZeroDivisionError) and M is left unchanged.
    void Acc_ScalingInv(double const& s);
    void Acc_ScalingInv(double const& s, GeoPoint2D const& c);
    void Acc_SymmetryInv_X();
    void Acc_SymmetryInv_Y();
    void Acc_TranslationInv(GeoPoint2D const& t);
    // F itself, not inverted.
    void Acc_TransformationInv(Matrix3D const& f);

    void Initialize();
    Matrix3D const& Get_M() const { return m_transfer; }

    GeoPoint2D operator()(GeoPoint2D const& p) const;
    // Only x and y of p change, so derived points keep their identity.
    void Apply(GeoPoint2D* p) const;
    // Fills the inverse cache on first use; a singular M is refused (AssertionError).
    void ApplyInv(GeoPoint2D* p) const;

    void InvertContent(FctTransfer& other);

    double ObtainScaleX() const;
    double ObtainScaleY() const;
    FctTransfer ObtainRotationSymmetry() const;
    Matrix2D ObtainRotationSymmetry_2x2() const;
    bool SymmetryHasPlace() const;

    XJsonObject toJson() const;
    void fromJson(XJsonObject const& json);

private:
    Matrix3D m_transfer;
    // The cache is logically part of the value, so const reads may fill it.
    mutable Matrix3D m_inverse;
    mutable bool m_inverseValid = false;
};

} // namespace VynSystem
