// LU factorisation without pivoting for the dense, banded and bordered square arrays,
// and the triangular solves for real and point right-hand sides. A dense array runs
// the banded code with a half-width of n - 1, which makes the loops identical.
#include "geometry/SqArray.h"

#include "geometry/GeoStatus.h"

#include "core/VynErrors.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>

namespace VynSystem {

namespace {

inline void subtractScaled(double& x, double factor, double y)
{
    x -= factor * y;
}

inline void subtractScaled(GeoPoint2D& x, double factor, const GeoPoint2D& y)
{
    x.translate(-factor * y.x(), -factor * y.y());
}

inline void divideBy(double& x, double divisor)
{
    x /= divisor;
}

// Throws ZeroDivisionError on a vanishing divisor, which only an unfactored array gives.
inline void divideBy(GeoPoint2D& x, double divisor)
{
    x /= divisor;
}

// Doolittle elimination in place, cut to the band |i - j| <= w. The exact zero tests
// skip work for zero multipliers and zero upper entries.
long eliminateBand(double* const* rows, int n, int w)
{
    if (n == 0)
        return GeoStatus::Success;
    if (std::fabs(rows[0][0]) <= kPivotTolerance)
        return GeoStatus::NotProvided;
    for (int i = 1; i < n; ++i) {
        double* row = rows[i];
        for (int j = std::max(0, i - w); j < i; ++j) {
            if (row[j] == 0.0)
                continue;
            const double* pivotRow = rows[j];
            row[j] /= pivotRow[j];
            const double multiplier = row[j];
            const int lastCol = std::min(j + w, n - 1);
            for (int k = j + 1; k <= lastCol; ++k) {
                if (pivotRow[k] != 0.0)
                    row[k] -= multiplier * pivotRow[k];
            }
        }
        if (std::fabs(row[i]) <= kPivotTolerance)
            return GeoStatus::NotProvided;
    }
    return GeoStatus::Success;
}

// Rows is a row table or an array whose operator[] answers row starts.
template <typename Rows, typename Value>
void forwardSubstitute(const Rows& rows, int n, int w, Value* x)
{
    for (int i = 1; i < n; ++i) {
        for (int j = std::max(0, i - w); j < i; ++j)
            subtractScaled(x[i], rows[i][j], x[j]);
    }
}

template <typename Value>
void backSubstitute(double* const* rows, int n, int w, Value* x)
{
    for (int i = n - 1; i >= 0; --i) {
        const int lastCol = std::min(i + w, n - 1);
        for (int k = i + 1; k <= lastCol; ++k)
            subtractScaled(x[i], rows[i][k], x[k]);
        divideBy(x[i], rows[i][i]);
    }
}

template <typename Value>
void solveBand(double* const* rows, int n, int w, Value* x)
{
    forwardSubstitute(rows, n, w, x);
    backSubstitute(rows, n, w, x);
}

std::size_t bandValueCount(int n, int w)
{
    const auto order = static_cast<std::size_t>(n);
    const auto width = static_cast<std::size_t>(w);
    return order * (2 * width + 1) - width * (width + 1);
}

bool hasShape(const GeoReal2DArray& a, int rows, int cols)
{
    return a.rowCount() == rows && a.colCount() == cols;
}

int orderOf(const GeoBandedArray* a, int k)
{
    VYN_REQUIRE(a != nullptr && k >= 0);
    return a->size();
}

} // namespace

// ---------------------------------------------------------------------------------
// GeoRealSqArray

GeoRealSqArray::~GeoRealSqArray() = default;

int GeoRealSqArray::indexInRange(int i) const
{
    const int n = size();
    VYN_REQUIRE(n > 0);
    const int r = i % n;
    return r < 0 ? r + n : r;
}

long GeoRealSqArray::finishFactor(long status)
{
    m_factored = status == GeoStatus::Success;
    m_factorFailed = !m_factored;
    return status;
}

// ---------------------------------------------------------------------------------
// GeoFullSqArray

GeoFullSqArray::GeoFullSqArray(int n, long& status)
    : GeoReal2DArray(n, n, status)
{
}

GeoFullSqArray::~GeoFullSqArray() = default;

double& GeoFullSqArray::entry(int row, int col)
{
    return m_rowStarts[indexInRange(row)][indexInRange(col)];
}

long GeoFullSqArray::lUFactorNoPivot()
{
    if (m_factored)
        return GeoStatus::Success;
    if (m_factorFailed)
        return GeoStatus::NotProvided;
    const int n = size();
    return finishFactor(eliminateBand(m_rowStarts.get(), n, n - 1));
}

long GeoFullSqArray::lUSolveNoPivotP(GeoPointArray& b)
{
    const int n = size();
    VYN_REQUIRE(b.size() >= n);
    if (n > 0)
        solveBand(m_rowStarts.get(), n, n - 1, &b[0]);
    return GeoStatus::Success;
}

long GeoFullSqArray::lUSolveNoPivotR(GeoRealArray& b)
{
    const int n = size();
    VYN_REQUIRE(b.size() >= n);
    if (n > 0)
        solveBand(m_rowStarts.get(), n, n - 1, &b[0]);
    return GeoStatus::Success;
}

// ---------------------------------------------------------------------------------
// GeoBandedArray

GeoBandedArray::GeoBandedArray(int n, int w, long& status)
{
    VYN_REQUIRE(n >= 0 && w >= 0);
    if (w >= n)
        w = std::max(0, n - 1);
    status = allocateBand(n, w);
}

GeoBandedArray::GeoBandedArray(const GeoBandedArray& a)
    : GeoRealSqArray(a)
    , GeoReal2DArray()
{
    copyBand(a);
}

GeoBandedArray& GeoBandedArray::operator=(const GeoBandedArray& a)
{
    if (&a == this)
        return *this;
    copyBand(a);
    GeoRealSqArray::operator=(a);
    return *this;
}

GeoBandedArray::~GeoBandedArray() = default;

// Rows hold different numbers of values, so the row table points each row's start
// firstCol places before its first stored value; the offset never reaches before the
// block because every earlier row stores at least one value.
long GeoBandedArray::allocateBand(int n, int w)
{
    std::unique_ptr<double*[]> rowStarts;
    std::unique_ptr<double[]> values;
    if (n > 0) {
        const std::size_t count = bandValueCount(n, w);
        if (count > PTRDIFF_MAX / sizeof(double))
            return GeoStatus::NoMemory;
        values.reset(new (std::nothrow) double[count]());
        rowStarts.reset(new (std::nothrow) double*[static_cast<std::size_t>(n)]);
        if (!values || !rowStarts)
            return GeoStatus::NoMemory;
        std::size_t offset = 0;
        for (int i = 0; i < n; ++i) {
            const int firstCol = std::max(0, i - w);
            const int lastCol = std::min(n - 1, i + w);
            rowStarts[i] = values.get() + (offset - static_cast<std::size_t>(firstCol));
            offset += static_cast<std::size_t>(lastCol - firstCol + 1);
        }
    }
    m_rowCount = n;
    m_colCount = n;
    m_halfWidth = w;
    m_zeroCell = 0.0;
    m_rowStarts = std::move(rowStarts);
    m_values = std::move(values);
    return GeoStatus::Success;
}

void GeoBandedArray::copyBand(const GeoBandedArray& a)
{
    if (allocateBand(a.m_rowCount, a.m_halfWidth) != GeoStatus::Success)
        throw std::bad_alloc();
    if (m_values)
        std::copy_n(a.m_values.get(), bandValueCount(a.m_rowCount, a.m_halfWidth), m_values.get());
}

double& GeoBandedArray::entry(int row, int col)
{
    VYN_REQUIRE(row >= 0 && row < m_rowCount);
    const int j = indexInRange(col);
    if (j < row - m_halfWidth || j > row + m_halfWidth) {
        // Reset on every hand-out: a stray write through an earlier reference must not
        // make later reads outside the band see anything but 0.
        m_zeroCell = 0.0;
        return m_zeroCell;
    }
    return m_rowStarts[row][j];
}

long GeoBandedArray::lUFactorNoPivot()
{
    if (m_factored)
        return GeoStatus::Success;
    if (m_factorFailed)
        return GeoStatus::NotProvided;
    return finishFactor(eliminateBand(m_rowStarts.get(), size(), m_halfWidth));
}

long GeoBandedArray::lUSolveNoPivot(GeoPointArray& b, int first)
{
    const int n = size();
    VYN_REQUIRE(first >= 0 && first <= b.size() - n);
    if (n > 0)
        solveBand(m_rowStarts.get(), n, m_halfWidth, &b[first]);
    return GeoStatus::Success;
}

long GeoBandedArray::lUSolveNoPivotP(GeoPointArray& b)
{
    return lUSolveNoPivot(b, 0);
}

long GeoBandedArray::lUSolveNoPivotR(GeoRealArray& b)
{
    const int n = size();
    VYN_REQUIRE(b.size() >= n);
    if (n > 0)
        solveBand(m_rowStarts.get(), n, m_halfWidth, &b[0]);
    return GeoStatus::Success;
}

// ---------------------------------------------------------------------------------
// GeoAugmentedArray

// Each member construction overwrites status, so success is read from the shapes.
GeoAugmentedArray::GeoAugmentedArray(GeoBandedArray* a, int k, long& status)
    : m_lower(k, orderOf(a, k), status)
    , m_right(k, a->size(), status)
    , m_corner(k, status)
{
    const int s = a->size();
    if (!hasShape(m_lower, k, s) || !hasShape(m_right, k, s) || !hasShape(m_corner, k, k)) {
        status = GeoStatus::NoMemory;
        return;
    }
    m_banded = a;
    m_size = s + k;
    status = GeoStatus::Success;
}

GeoAugmentedArray::~GeoAugmentedArray() = default;

double& GeoAugmentedArray::entry(int row, int col)
{
    const int i = indexInRange(row);
    const int j = indexInRange(col);
    const int s = m_banded->size();
    if (i < s && j < s)
        return m_banded->entry(i, j);
    if (i < s)
        return m_right[j - s][i];
    if (j < s)
        return m_lower[i - s][j];
    return m_corner[i - s][j - s];
}

// [A B; C D] = [L_A 0; C U_A^-1 L_D] [U_A L_A^-1 B; 0 U_D], with L_D U_D the factors
// of the Schur complement D - (C U_A^-1)(L_A^-1 B).
long GeoAugmentedArray::lUFactorNoPivot()
{
    VYN_REQUIRE(m_banded != nullptr);
    if (m_factored)
        return GeoStatus::Success;
    if (m_factorFailed)
        return GeoStatus::NotProvided;
    const long bandStatus = m_banded->lUFactorNoPivot();
    if (bandStatus != GeoStatus::Success)
        return finishFactor(bandStatus);

    const GeoBandedArray& a = *m_banded;
    const int s = a.size();
    const int w = a.width();
    const int k = m_corner.size();
    for (int r = 0; r < k; ++r) {
        double* right = m_right[r];
        for (int j = 1; j < s; ++j) {
            for (int m = std::max(0, j - w); m < j; ++m)
                right[j] -= right[m] * a[j][m];
        }
    }
    for (int r = 0; r < k; ++r) {
        double* lower = m_lower[r];
        for (int j = 0; j < s; ++j) {
            for (int m = std::max(0, j - w); m < j; ++m)
                lower[j] -= lower[m] * a[m][j];
            lower[j] /= a[j][j];
        }
    }
    for (int r = 0; r < k; ++r) {
        for (int c = 0; c < k; ++c) {
            double sum = 0.0;
            for (int l = 0; l < s; ++l)
                sum += m_right[c][l] * m_lower[r][l];
            m_corner[r][c] -= sum;
        }
    }
    return finishFactor(m_corner.lUFactorNoPivot());
}

template <typename Value>
void GeoAugmentedArray::solveInPlace(Value* x)
{
    const GeoBandedArray& a = *m_banded;
    const int s = a.size();
    const int w = a.width();
    const int k = m_corner.size();
    Value* border = x + s;

    forwardSubstitute(a, s, w, x);
    for (int r = 0; r < k; ++r) {
        for (int m = 0; m < s; ++m)
            subtractScaled(border[r], m_lower[r][m], x[m]);
        for (int m = 0; m < r; ++m)
            subtractScaled(border[r], m_corner[r][m], border[m]);
    }
    for (int r = k - 1; r >= 0; --r) {
        for (int m = r + 1; m < k; ++m)
            subtractScaled(border[r], m_corner[r][m], border[m]);
        divideBy(border[r], m_corner[r][r]);
    }
    for (int j = s - 1; j >= 0; --j) {
        const int lastCol = std::min(j + w, s - 1);
        for (int m = j + 1; m <= lastCol; ++m)
            subtractScaled(x[j], a[j][m], x[m]);
        for (int r = 0; r < k; ++r)
            subtractScaled(x[j], m_right[r][j], border[r]);
        divideBy(x[j], a[j][j]);
    }
}

long GeoAugmentedArray::lUSolveNoPivotP(GeoPointArray& b)
{
    VYN_REQUIRE(m_banded != nullptr && b.size() >= m_size);
    if (m_size > 0)
        solveInPlace(&b[0]);
    return GeoStatus::Success;
}

long GeoAugmentedArray::lUSolveNoPivotR(GeoRealArray& b)
{
    VYN_REQUIRE(m_banded != nullptr && b.size() >= m_size);
    if (m_size > 0)
        solveInPlace(&b[0]);
    return GeoStatus::Success;
}

} // namespace VynSystem
