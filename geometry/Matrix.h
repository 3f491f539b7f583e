// GeoMatrix: a dense rows x columns matrix of doubles stored row after row, with
// products, transposition, cofactors, determinant and inverse for small orders;
// Geo3Matrix is its 3 x 3 form. Broken preconditions throw AssertionError.
#pragma once

#include "geometry/GeoObject.h"
#include "geometry/VynGeoGlobal.h"

#include <memory>

namespace VynSystem {

class GeoVector;

class VYNGEO_EXPORT GeoMatrix : public GeoObject {
public:
    GeoMatrix() = default;
    // Values 0.
    GeoMatrix(int rows, int cols);
    GeoMatrix(int rows, int cols, double v);
    GeoMatrix(const GeoMatrix& m);
    GeoMatrix& operator=(const GeoMatrix& m);
    GeoMatrix& operator=(double v);
    ~GeoMatrix() override;

    // Unchecked.
    double& operator()(int row, int col) { return m_values[row * m_colCount + col]; }
    double operator()(int row, int col) const { return m_values[row * m_colCount + col]; }

    int rowNumber() const { return m_rowCount; }
    int columnNumber() const { return m_colCount; }
    bool isSquare() const { return m_rowCount == m_colCount; }
    // rows x cols zeros.
    void setMatrix(int rows, int cols);
    // A heap copy owned by the caller.
    GeoMatrix* clone() const;
    GeoVector row(int i) const;
    GeoVector column(int j) const;

    // Shapes must match; exact comparison.
    bool operator==(const GeoMatrix& m) const;
    GeoMatrix& operator+=(const GeoMatrix& m);
    GeoMatrix& operator-=(const GeoMatrix& m);
    GeoMatrix& operator*=(double x);
    GeoMatrix& operator*=(const GeoMatrix& m);

    // The operations below require a square matrix.
    GeoMatrix& identity();
    GeoMatrix& transpose();
    // The minor left after deleting one row and one column.
    GeoMatrix cofactor(int row, int col) const;
    double determinant() const;
    // Zeros when the matrix is singular relative to the size of its entries.
    GeoMatrix inverse() const;

private:
    void reshape(int rows, int cols);

    int m_colCount = 0;
    int m_rowCount = 0;
    std::unique_ptr<double[]> m_values;
};

VYNGEO_EXPORT GeoMatrix operator+(const GeoMatrix& a, const GeoMatrix& b);
VYNGEO_EXPORT GeoMatrix operator-(const GeoMatrix& a, const GeoMatrix& b);
VYNGEO_EXPORT GeoMatrix operator*(const GeoMatrix& a, const GeoMatrix& b);
VYNGEO_EXPORT GeoMatrix operator*(GeoMatrix m, double x);
VYNGEO_EXPORT GeoVector operator*(const GeoMatrix& m, const GeoVector& v);
VYNGEO_EXPORT GeoVector operator*(const GeoVector& v, const GeoMatrix& m);

class VYNGEO_EXPORT Geo3Matrix : public GeoMatrix {
public:
    Geo3Matrix();
    Geo3Matrix(const Geo3Matrix& m) = default;
    Geo3Matrix& operator=(const Geo3Matrix& m) = default;
    ~Geo3Matrix() override;
};

} // namespace VynSystem
