// Square linear systems for spline interpolation: one abstract square matrix and three
// storages (dense, banded, banded with a border). Each factors itself in place by LU
// without pivoting, then solves for any number of real or point right-hand sides.
#pragma once

#include "geometry/Array.h"
#include "geometry/Array2d.h"
#include "geometry/GeoObject.h"
#include "geometry/PtArray.h"
#include "geometry/VynGeoGlobal.h"

namespace VynSystem {

class VYNGEO_EXPORT GeoRealSqArray : public GeoObject {
public:
    GeoRealSqArray() = default;
    GeoRealSqArray(const GeoRealSqArray& a) = default;
    GeoRealSqArray& operator=(const GeoRealSqArray& a) = default;
    ~GeoRealSqArray() override;

    virtual int size() const = 0;
    virtual double& entry(int row, int col) = 0;
    // 0, or -1 when a pivot of magnitude kPivotTolerance or less stops the elimination.
    // After a failure the values are partly eliminated and every later call answers -1.
    virtual long lUFactorNoPivot() = 0;
    // Overwrite the first size() values of b with the solution; they trust the factors
    // to be in place and always answer 0.
    virtual long lUSolveNoPivotP(GeoPointArray& b) = 0;
    virtual long lUSolveNoPivotR(GeoRealArray& b) = 0;

    // i brought into 0..size()-1 modulo size(); size() must be positive.
    int indexInRange(int i) const;

protected:
    // Records the outcome of an elimination and answers it.
    long finishFactor(long status);

    bool m_factored = false;
    // A failed elimination leaves partly eliminated values behind: eliminating them
    // again could pass every pivot test and report garbage factors as a success.
    bool m_factorFailed = false;
};

class VYNGEO_EXPORT GeoFullSqArray : public GeoRealSqArray, public GeoReal2DArray {
public:
    GeoFullSqArray() = default;
    // n x n zeros; status 0, or 2 when a block is missing.
    GeoFullSqArray(int n, long& status);
    GeoFullSqArray(const GeoFullSqArray& a) = default;
    GeoFullSqArray& operator=(const GeoFullSqArray& a) = default;
    ~GeoFullSqArray() override;

    int size() const override { return m_rowCount; }
    // Both indices wrap around modulo the order.
    double& entry(int row, int col) override;
    long lUFactorNoPivot() override;
    long lUSolveNoPivotP(GeoPointArray& b) override;
    long lUSolveNoPivotR(GeoRealArray& b) override;
};

// Element (i, j) is stored when |i - j| <= width(); the row table is offset so that
// (*this)[i][j] addresses it, and no elimination ever leaves the band.
class VYNGEO_EXPORT GeoBandedArray : public GeoRealSqArray, public GeoReal2DArray {
public:
    GeoBandedArray() = default;
    // A width of n or more is cut to n - 1. Status 2 (and an empty array) when the band
    // storage is missing.
    GeoBandedArray(int n, int w, long& status);
    GeoBandedArray(const GeoBandedArray& a);
    GeoBandedArray& operator=(const GeoBandedArray& a);
    ~GeoBandedArray() override;

    int size() const override { return m_rowCount; }
    int width() const { return m_halfWidth; }
    // Outside the band: a cell reading 0. Writes belong inside the band.
    double& entry(int row, int col) override;
    long lUFactorNoPivot() override;
    // Solves in place for the points b[first] .. b[first + size() - 1].
    long lUSolveNoPivot(GeoPointArray& b, int first);
    long lUSolveNoPivotP(GeoPointArray& b) override;
    long lUSolveNoPivotR(GeoRealArray& b) override;

private:
    long allocateBand(int n, int w);
    void copyBand(const GeoBandedArray& a);

    int m_halfWidth = 0;
    double m_zeroCell = 0.0;
};

// The bordered matrix [A B; C D]: a banded block A that the caller owns and keeps alive,
// k extra rows C, k extra columns B (held transposed) and a k x k corner D.
class VYNGEO_EXPORT GeoAugmentedArray : public GeoRealSqArray {
public:
    GeoAugmentedArray() = default;
    // a must outlive this array. Status 2 (size 0, no banded part) when a border or the
    // corner is missing.
    GeoAugmentedArray(GeoBandedArray* a, int k, long& status);
    // The banded part stays shared; borders and corner are copied.
    GeoAugmentedArray(const GeoAugmentedArray& a) = default;
    GeoAugmentedArray& operator=(const GeoAugmentedArray& a) = default;
    ~GeoAugmentedArray() override;

    int size() const override { return m_size; }
    // Both indices wrap around modulo size().
    double& entry(int row, int col) override;
    long lUFactorNoPivot() override;
    long lUSolveNoPivotP(GeoPointArray& b) override;
    long lUSolveNoPivotR(GeoRealArray& b) override;

private:
    template <typename Value>
    void solveInPlace(Value* x);

    GeoBandedArray* m_banded = nullptr; // not owned
    GeoReal2DArray m_lower;             // C, k x s
    GeoReal2DArray m_right;             // B transposed, k x s
    GeoFullSqArray m_corner;            // D
    int m_size = 0;
};

} // namespace VynSystem
