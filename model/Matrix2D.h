// The 2 x 2 matrix: the linear part of a plane transform.
#pragma once

#include "model/MatrixR.h"

namespace VynSystem {

class VYNCONJOIN_EXPORT Matrix2D : public MatrixR {
public:
    // All four elements 0.
    Matrix2D() : MatrixR(2, 2) {}
    Matrix2D(const Matrix2D& other) = default;
    Matrix2D& operator=(const Matrix2D& other) = default;
};

} // namespace VynSystem
