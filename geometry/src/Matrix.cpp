// GeoMatrix: dense row-major matrices. The determinant is the cofactor expansion
// along column 0 (exact on small integer matrices, meant for small orders); the
// inverse is the transposed cofactor matrix over the determinant.
#include "geometry/Matrix.h"

#include "geometry/GeoStatus.h"
#include "geometry/Vector.h"

#include "core/VynErrors.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <vector>

namespace VynSystem {

namespace {

// A matrix is singular when |det| <= this * (largest |entry|)^order: the test must not
// depend on the unit its entries are written in.
constexpr double kSingularDeterminantRatio = 1e-12;

// The order-(n-1) matrix left after deleting one row and one column of the n x n
// row-major matrix a.
std::vector<double> minorOf(const double* a, int n, int row, int col)
{
    std::vector<double> minor;
    minor.reserve(static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(n - 1));
    for (int r = 0; r < n; ++r) {
        if (r == row)
            continue;
        for (int c = 0; c < n; ++c) {
            if (c != col)
                minor.push_back(a[r * n + c]);
        }
    }
    return minor;
}

// Orders 0 and 1 have their own rule so that no element outside the matrix is read:
// the empty product is 1, a single element is its own determinant.
double expandDeterminant(const double* a, int n)
{
    if (n == 0)
        return 1.0;
    if (n == 1)
        return a[0];
    if (n == 2)
        return a[0] * a[3] - a[1] * a[2];
    double det = 0.0;
    for (int i = 0; i < n; ++i) {
        const std::vector<double> minor = minorOf(a, n, i, 0);
        const double term = a[i * n] * expandDeterminant(minor.data(), n - 1);
        det += i % 2 == 0 ? term : -term;
    }
    return det;
}

} // namespace

GeoMatrix::GeoMatrix(int rows, int cols) : GeoMatrix(rows, cols, 0.0) {}

GeoMatrix::GeoMatrix(int rows, int cols, double v)
{
    reshape(rows, cols);
    std::fill_n(m_values.get(), m_rowCount * m_colCount, v);
}

GeoMatrix::GeoMatrix(const GeoMatrix& m) : GeoObject(m)
{
    reshape(m.m_rowCount, m.m_colCount);
    std::copy_n(m.m_values.get(), m_rowCount * m_colCount, m_values.get());
}

GeoMatrix& GeoMatrix::operator=(const GeoMatrix& m)
{
    if (&m == this)
        return *this;
    GeoObject::operator=(m);
    if (m.m_rowCount * m.m_colCount == 0) {
        setMatrix(0, 0);
        return *this;
    }
    reshape(m.m_rowCount, m.m_colCount);
    std::copy_n(m.m_values.get(), m_rowCount * m_colCount, m_values.get());
    return *this;
}

GeoMatrix& GeoMatrix::operator=(double v)
{
    std::fill_n(m_values.get(), m_rowCount * m_colCount, v);
    return *this;
}

GeoMatrix::~GeoMatrix() = default;

void GeoMatrix::reshape(int rows, int cols)
{
    VYN_REQUIRE(rows >= 0 && cols >= 0);
    // Elements are addressed with int arithmetic.
    VYN_REQUIRE(cols == 0 || rows <= INT_MAX / cols);
    const int count = rows * cols;
    // The value array is replaced only when the element count changes.
    if (count == 0)
        m_values.reset();
    else if (count != m_rowCount * m_colCount || !m_values)
        m_values = std::make_unique<double[]>(static_cast<std::size_t>(count));
    m_rowCount = rows;
    m_colCount = cols;
}

void GeoMatrix::setMatrix(int rows, int cols)
{
    m_values.reset();
    m_rowCount = m_colCount = 0;
    reshape(rows, cols);
}

GeoMatrix* GeoMatrix::clone() const
{
    return new GeoMatrix(*this);
}

GeoVector GeoMatrix::row(int i) const
{
    VYN_REQUIRE(i >= 0 && i < m_rowCount);
    GeoVector v(m_colCount);
    for (int j = 0; j < m_colCount; ++j)
        v[j] = (*this)(i, j);
    return v;
}

GeoVector GeoMatrix::column(int j) const
{
    VYN_REQUIRE(j >= 0 && j < m_colCount);
    GeoVector v(m_rowCount);
    for (int i = 0; i < m_rowCount; ++i)
        v[i] = (*this)(i, j);
    return v;
}

bool GeoMatrix::operator==(const GeoMatrix& m) const
{
    VYN_REQUIRE(m_rowCount == m.m_rowCount && m_colCount == m.m_colCount);
    const int count = m_rowCount * m_colCount;
    for (int i = 0; i < count; ++i) {
        if (!(m_values[i] == m.m_values[i]))
            return false;
    }
    return true;
}

GeoMatrix& GeoMatrix::operator+=(const GeoMatrix& m)
{
    VYN_REQUIRE(m_rowCount == m.m_rowCount && m_colCount == m.m_colCount);
    const int count = m_rowCount * m_colCount;
    for (int i = 0; i < count; ++i)
        m_values[i] += m.m_values[i];
    return *this;
}

GeoMatrix& GeoMatrix::operator-=(const GeoMatrix& m)
{
    VYN_REQUIRE(m_rowCount == m.m_rowCount && m_colCount == m.m_colCount);
    const int count = m_rowCount * m_colCount;
    for (int i = 0; i < count; ++i)
        m_values[i] -= m.m_values[i];
    return *this;
}

GeoMatrix& GeoMatrix::operator*=(double x)
{
    const int count = m_rowCount * m_colCount;
    for (int i = 0; i < count; ++i)
        m_values[i] *= x;
    return *this;
}

GeoMatrix& GeoMatrix::operator*=(const GeoMatrix& m)
{
    VYN_REQUIRE(m_colCount == m.m_rowCount && m_rowCount != 0 && m_colCount != 0);
    // m may be this matrix: build the product apart.
    GeoMatrix product(m_rowCount, m.m_colCount);
    for (int i = 0; i < m_rowCount; ++i) {
        for (int j = 0; j < m.m_colCount; ++j) {
            double sum = 0.0;
            for (int k = 0; k < m_colCount; ++k)
                sum += (*this)(i, k) * m(k, j);
            product(i, j) = sum;
        }
    }
    m_rowCount = product.m_rowCount;
    m_colCount = product.m_colCount;
    m_values = std::move(product.m_values);
    return *this;
}

GeoMatrix operator+(const GeoMatrix& a, const GeoMatrix& b)
{
    GeoMatrix result(a);
    return result += b;
}

GeoMatrix operator-(const GeoMatrix& a, const GeoMatrix& b)
{
    GeoMatrix result(a);
    return result -= b;
}

GeoMatrix operator*(const GeoMatrix& a, const GeoMatrix& b)
{
    GeoMatrix result(a);
    return result *= b;
}

GeoMatrix operator*(GeoMatrix m, double x)
{
    return m *= x;
}

GeoVector operator*(const GeoMatrix& m, const GeoVector& v)
{
    VYN_REQUIRE(v.size() == m.columnNumber());
    GeoVector result(m.rowNumber());
    for (int i = 0; i < m.rowNumber(); ++i) {
        double sum = 0.0;
        for (int j = 0; j < m.columnNumber(); ++j)
            sum += m(i, j) * v[j];
        result[i] = sum;
    }
    return result;
}

GeoVector operator*(const GeoVector& v, const GeoMatrix& m)
{
    VYN_REQUIRE(v.size() == m.rowNumber());
    GeoVector result(m.columnNumber());
    for (int j = 0; j < m.columnNumber(); ++j) {
        double sum = 0.0;
        for (int i = 0; i < m.rowNumber(); ++i)
            sum += v[i] * m(i, j);
        result[j] = sum;
    }
    return result;
}

GeoMatrix& GeoMatrix::identity()
{
    VYN_REQUIRE(isSquare());
    for (int i = 0; i < m_rowCount; ++i) {
        for (int j = 0; j < m_colCount; ++j)
            (*this)(i, j) = i == j ? 1.0 : 0.0;
    }
    return *this;
}

GeoMatrix& GeoMatrix::transpose()
{
    VYN_REQUIRE(isSquare());
    for (int i = 0; i < m_rowCount; ++i) {
        for (int j = i + 1; j < m_colCount; ++j)
            std::swap((*this)(i, j), (*this)(j, i));
    }
    return *this;
}

GeoMatrix GeoMatrix::cofactor(int row, int col) const
{
    VYN_REQUIRE(isSquare());
    VYN_REQUIRE(row >= 0 && row < m_rowCount && col >= 0 && col < m_colCount);
    const int n = m_rowCount;
    const std::vector<double> minor = minorOf(m_values.get(), n, row, col);
    GeoMatrix result(n - 1, n - 1);
    std::copy(minor.begin(), minor.end(), result.m_values.get());
    return result;
}

double GeoMatrix::determinant() const
{
    VYN_REQUIRE(isSquare());
    return expandDeterminant(m_values.get(), m_rowCount);
}

GeoMatrix GeoMatrix::inverse() const
{
    VYN_REQUIRE(isSquare());
    const int n = m_rowCount;
    const int count = n * n;
    double largest = 0.0;
    for (int i = 0; i < count; ++i)
        largest = std::max(largest, std::abs(m_values[i]));
    GeoMatrix result(n, n);
    if (largest == 0.0)
        return result;

    // Work on the matrix scaled by a power of two that brings its largest entry into
    // [0.5, 1): exact, so the result is that of the plain formula, but the determinant
    // can neither overflow nor underflow on the way.
    int exponent = 0;
    if (std::isfinite(largest))
        std::frexp(largest, &exponent);
    std::vector<double> scaled(m_values.get(), m_values.get() + count);
    for (double& v : scaled)
        v = std::ldexp(v, -exponent);
    const double det = expandDeterminant(scaled.data(), n);
    const double largestScaled = std::ldexp(largest, -exponent);
    if (std::abs(det) <= kSingularDeterminantRatio * std::pow(largestScaled, n))
        return result;

    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const std::vector<double> minor = minorOf(scaled.data(), n, i, j);
            const double cofactorValue = expandDeterminant(minor.data(), n - 1);
            result(i, j) = ((i + j) % 2 == 0 ? cofactorValue : -cofactorValue) / det;
        }
    }
    result.transpose();
    // (A / s)^-1 = s A^-1.
    for (int i = 0; i < count; ++i)
        result.m_values[i] = std::ldexp(result.m_values[i], -exponent);
    return result;
}

Geo3Matrix::Geo3Matrix() : GeoMatrix(3, 3) {}

Geo3Matrix::~Geo3Matrix() = default;

} // namespace VynSystem
