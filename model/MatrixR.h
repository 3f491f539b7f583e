// Small dense matrices of doubles with 16-bit sizes, stored by rows, as the piece
// model keeps its transforms. Determinant and inverse exist for 2 x 2 and 3 x 3 only.
#pragma once

#include "model/VynConjoinGlobal.h"

#include "core/XJson.h"
#include "geometry/Matrix.h"

namespace VynSystem {

class VYNCONJOIN_EXPORT MatrixR : public GeoMatrix {
public:
    MatrixR() = default;
    // All elements 0. Negative sizes are refused.
    MatrixR(short rows, short columns);
    MatrixR(const MatrixR& other) = default;
    MatrixR& operator=(const MatrixR& other) = default;

    short rows() const { return static_cast<short>(rowNumber()); }
    short columns() const { return static_cast<short>(columnNumber()); }

    // Square matrices only.
    void SetIdentity();
    void SetNull();

    // 2 x 2 and 3 x 3 only; any other size is refused.
    double Determinant() const;
    // Replaces the matrix by adjugate / determinant; a zero determinant is refused
    // and leaves the matrix unchanged.
    void Inverse();

    // {"rows": r, "columns": c, "values": [row-major doubles]}.
    XJsonObject toJson() const;
    // Refuses (FormatError) a value count that does not match the sizes.
    void fromJson(const XJsonObject& json);
};

// The ordinary matrix product; the inner sizes must agree.
VYNCONJOIN_EXPORT MatrixR operator*(const MatrixR& left, const MatrixR& right);

} // namespace VynSystem
