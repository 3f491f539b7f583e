// Square systems (dense, banded, bordered): hand-solved systems, refusals of zero pivots,
// residuals and agreement with Eigen's pivoting LU on the same assembled matrix.
#include "geometry/SqArray.h"

#include "geometry/GeoStatus.h"

#include "core/VynErrors.h"

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace VynSystem;

namespace {

enum class Storage { Dense, Banded, Bordered };

const char* storageName(Storage storage)
{
    switch (storage) {
    case Storage::Dense:
        return "dense";
    case Storage::Banded:
        return "banded";
    case Storage::Bordered:
        return "bordered";
    }
    return "";
}

// A square array of any storage; a bordered one keeps its leading band alive here.
struct SquareSystem {
    std::unique_ptr<GeoBandedArray> band;
    std::unique_ptr<GeoRealSqArray> array;
};

// order is the whole size; a bordered system has a band of order - border.
SquareSystem makeSystem(Storage storage, int order, int halfWidth, int border)
{
    SquareSystem system;
    long status = -99;
    switch (storage) {
    case Storage::Dense:
        system.array = std::make_unique<GeoFullSqArray>(order, status);
        break;
    case Storage::Banded:
        system.array = std::make_unique<GeoBandedArray>(order, halfWidth, status);
        break;
    case Storage::Bordered:
        system.band = std::make_unique<GeoBandedArray>(order - border, halfWidth, status);
        EXPECT_EQ(status, GeoStatus::Success);
        system.array = std::make_unique<GeoAugmentedArray>(system.band.get(), border, status);
        break;
    }
    EXPECT_EQ(status, GeoStatus::Success);
    EXPECT_EQ(system.array->size(), order);
    return system;
}

// Whether (i, j) can hold a value in the storage's pattern.
bool inPattern(Storage storage, int order, int halfWidth, int border, int i, int j)
{
    const int bandOrder = storage == Storage::Bordered ? order - border : order;
    if (storage == Storage::Dense || i >= bandOrder || j >= bandOrder)
        return true;
    return std::abs(i - j) <= halfWidth;
}

// Random values in the pattern, with a diagonal that dominates its row: every leading
// minor is then nonsingular, so LU without pivoting exists and is stable.
Eigen::MatrixXd randomMatrix(Storage storage, int order, int halfWidth, int border, std::mt19937& rng)
{
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    Eigen::MatrixXd m = Eigen::MatrixXd::Zero(order, order);
    for (int i = 0; i < order; ++i) {
        double rowSum = 0.0;
        for (int j = 0; j < order; ++j) {
            if (i != j && inPattern(storage, order, halfWidth, border, i, j)) {
                m(i, j) = value(rng);
                rowSum += std::abs(m(i, j));
            }
        }
        m(i, i) = (value(rng) < 0 ? -1.0 : 1.0) * (rowSum + 1.0);
    }
    return m;
}

Eigen::MatrixXd randomColumns(int rows, int cols, double scale, std::mt19937& rng)
{
    std::uniform_real_distribution<double> value(-scale, scale);
    Eigen::MatrixXd m(rows, cols);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            m(i, j) = value(rng);
    return m;
}

void fill(GeoRealSqArray& a, const Eigen::MatrixXd& m)
{
    for (int i = 0; i < m.rows(); ++i) {
        for (int j = 0; j < m.cols(); ++j) {
            if (m(i, j) != 0.0)
                a.entry(i, j) = m(i, j);
        }
    }
}

double operatorNorm(const Eigen::MatrixXd& m)
{
    return m.cwiseAbs().rowwise().sum().maxCoeff();
}

// Column 0 solved as reals, columns 1 and 2 as the coordinates of points.
Eigen::MatrixXd solveThreeColumns(GeoRealSqArray& a, const Eigen::MatrixXd& rhs)
{
    const int n = static_cast<int>(rhs.rows());
    long status = -99;
    GeoRealArray reals(n, status);
    GeoPointArray points(n, status);
    for (int i = 0; i < n; ++i) {
        reals[i] = rhs(i, 0);
        points[i] = GeoPoint2D(rhs(i, 1), rhs(i, 2));
    }
    EXPECT_EQ(a.lUSolveNoPivotR(reals), GeoStatus::Success);
    EXPECT_EQ(a.lUSolveNoPivotP(points), GeoStatus::Success);
    Eigen::MatrixXd x(n, 3);
    for (int i = 0; i < n; ++i)
        x.row(i) << reals[i], points[i].x(), points[i].y();
    return x;
}

struct HandSystem {
    Storage storage;
    int halfWidth;
    int border;
    std::vector<std::vector<double>> matrix;
    std::vector<double> rhs;
    std::vector<double> solution;
};

TEST(SqArray, HandSolvedSystemsSolveForRealsAndPointsInEveryStorage)
{
    const std::vector<std::vector<double>> tridiagonal = {{2, 1, 0}, {1, 2, 1}, {0, 1, 2}};
    // 2x + y = 4, x + 2y + z = 8, y + 2z = 8 gives (1, 2, 3); 2x = 4 gives 2.
    const HandSystem cases[] = {
        {Storage::Dense, 0, 0, {{2}}, {4}, {2}},
        {Storage::Banded, 0, 0, {{2}}, {4}, {2}},
        {Storage::Dense, 0, 0, tridiagonal, {4, 8, 8}, {1, 2, 3}},
        {Storage::Banded, 1, 0, tridiagonal, {4, 8, 8}, {1, 2, 3}},
        {Storage::Bordered, 1, 1, tridiagonal, {4, 8, 8}, {1, 2, 3}},
        {Storage::Bordered, 0, 2, tridiagonal, {4, 8, 8}, {1, 2, 3}},
    };
    for (const HandSystem& c : cases) {
        const int n = static_cast<int>(c.rhs.size());
        SCOPED_TRACE(std::string(storageName(c.storage)) + " order " + std::to_string(n) + " border "
                     + std::to_string(c.border));
        SquareSystem system = makeSystem(c.storage, n, c.halfWidth, c.border);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (c.matrix[i][j] != 0.0)
                    system.array->entry(i, j) = c.matrix[i][j];
        ASSERT_EQ(system.array->lUFactorNoPivot(), GeoStatus::Success);
        // Points carry the right-hand side as (b, 2b), so the solution is (x, 2x).
        Eigen::MatrixXd rhs(n, 3);
        for (int i = 0; i < n; ++i)
            rhs.row(i) << c.rhs[i], c.rhs[i], 2 * c.rhs[i];
        const Eigen::MatrixXd x = solveThreeColumns(*system.array, rhs);
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(x(i, 0), c.solution[i], 1e-14);
            EXPECT_NEAR(x(i, 1), c.solution[i], 1e-14);
            EXPECT_NEAR(x(i, 2), 2 * c.solution[i], 1e-14);
        }
    }
}

struct RandomSystem {
    Storage storage;
    int order;
    int halfWidth;
    int border;
};

TEST(SqArray, RandomSystemsMatchEigenLuWithinResidualBound)
{
    const RandomSystem cases[] = {
        {Storage::Dense, 1, 0, 0},      {Storage::Dense, 60, 0, 0},      {Storage::Banded, 200, 1, 0},
        {Storage::Banded, 300, 4, 0},   {Storage::Banded, 40, 39, 0},    {Storage::Bordered, 201, 2, 1},
        {Storage::Bordered, 153, 3, 3}, {Storage::Bordered, 43, 1, 3},   {Storage::Bordered, 4, 0, 3},
        {Storage::Bordered, 3, 0, 3},
    };
    std::mt19937 rng(109);
    for (const RandomSystem& c : cases) {
        SCOPED_TRACE(std::string(storageName(c.storage)) + " order " + std::to_string(c.order) + " width "
                     + std::to_string(c.halfWidth) + " border " + std::to_string(c.border));
        const Eigen::MatrixXd m = randomMatrix(c.storage, c.order, c.halfWidth, c.border, rng);
        SquareSystem system = makeSystem(c.storage, c.order, c.halfWidth, c.border);
        fill(*system.array, m);
        ASSERT_EQ(system.array->lUFactorNoPivot(), GeoStatus::Success);

        const Eigen::MatrixXd rhs = randomColumns(c.order, 3, 100.0, rng);
        const Eigen::MatrixXd x = solveThreeColumns(*system.array, rhs);
        const Eigen::MatrixXd reference = m.partialPivLu().solve(rhs);
        const double bound = 1e-12 * c.order * operatorNorm(m);
        for (int col = 0; col < 3; ++col) {
            const double residual = (m * x.col(col) - rhs.col(col)).lpNorm<Eigen::Infinity>();
            EXPECT_LE(residual, bound * x.col(col).lpNorm<Eigen::Infinity>()) << "column " << col;
            EXPECT_LE((x.col(col) - reference.col(col)).lpNorm<Eigen::Infinity>(),
                      1e-10 * reference.col(col).lpNorm<Eigen::Infinity>())
                << "column " << col;
        }
    }
}

TEST(SqArray, HundredThousandBandedSolveStaysWithinResidualBound)
{
    const int n = 100000;
    const int w = 2;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    long status = -99;
    GeoBandedArray band(n, w, status);
    ASSERT_EQ(status, GeoStatus::Success);
    std::vector<Eigen::Triplet<double>> triplets;
    double norm = 0.0;
    for (int i = 0; i < n; ++i) {
        double rowSum = 0.0;
        for (int j = std::max(0, i - w); j <= std::min(n - 1, i + w); ++j) {
            if (j == i)
                continue;
            const double v = value(rng);
            band.entry(i, j) = v;
            triplets.emplace_back(i, j, v);
            rowSum += std::abs(v);
        }
        const double diagonal = (value(rng) < 0 ? -1.0 : 1.0) * (rowSum + 0.5);
        band.entry(i, i) = diagonal;
        triplets.emplace_back(i, i, diagonal);
        norm = std::max(norm, rowSum + std::abs(diagonal));
    }
    Eigen::SparseMatrix<double> m(n, n);
    m.setFromTriplets(triplets.begin(), triplets.end());
    ASSERT_EQ(band.lUFactorNoPivot(), GeoStatus::Success);

    // Reals through the whole array; points through a window that leaves a guard point
    // on either side untouched.
    const Eigen::VectorXd rhs = randomColumns(n, 1, 1.0, rng);
    GeoRealArray reals(n, status);
    GeoPointArray points(n + 2, status);
    const GeoPoint2D guard(-7.0, 7.0);
    points[0] = guard;
    points[n + 1] = guard;
    for (int i = 0; i < n; ++i) {
        reals[i] = rhs(i);
        points[i + 1] = GeoPoint2D(rhs(i), -3.0 * rhs(i));
    }
    band.lUSolveNoPivotR(reals);
    ASSERT_EQ(band.lUSolveNoPivot(points, 1), GeoStatus::Success);

    Eigen::VectorXd x(n), px(n), py(n);
    for (int i = 0; i < n; ++i) {
        x(i) = reals[i];
        px(i) = points[i + 1].x();
        py(i) = points[i + 1].y();
    }
    const double bound = 1e-12 * n * norm;
    EXPECT_LE((m * x - rhs).lpNorm<Eigen::Infinity>(), bound * x.lpNorm<Eigen::Infinity>());
    EXPECT_LE((m * px - rhs).lpNorm<Eigen::Infinity>(), bound * px.lpNorm<Eigen::Infinity>());
    EXPECT_LE((m * py + 3.0 * rhs).lpNorm<Eigen::Infinity>(), bound * py.lpNorm<Eigen::Infinity>());
    EXPECT_EQ(points[0], guard);
    EXPECT_EQ(points[n + 1], guard);
}

struct PivotCase {
    const char* name;
    Storage storage;
    int halfWidth;
    int border;
    std::vector<std::vector<double>> matrix;
};

// No pivoting, so a nonsingular matrix whose elimination meets a zero pivot is refused;
// a refusal stays a refusal: eliminating the partly eliminated values again would pass
// every pivot test in the near-singular cases.
TEST(SqArray, ZeroPivotIsRefusedAndStaysRefused)
{
    const std::vector<std::vector<double>> swap = {{0, 1}, {1, 0}};
    // Nonsingular (determinant -1), but u(1, 1) = 1 - 1 = 0.
    const std::vector<std::vector<double>> laterZero = {{1, 1, 0}, {1, 1, 1}, {0, 1, 1}};
    // u(1, 1) = 1e-10 the first time; a second elimination would see the multiplier 1
    // in place of a(1, 0) and find u(1, 1) = 1e-10 - 2.
    const std::vector<std::vector<double>> nearSingular = {{1, 2}, {1, 2 + 1e-10}};
    // Band and borders factor; the corner's Schur complement 1 - 1 * 1 vanishes.
    const std::vector<std::vector<double>> singularCorner = {{1, 0, 1}, {0, 1, 0}, {1, 0, 1}};
    const PivotCase cases[] = {
        {"1x1 zero", Storage::Dense, 0, 0, {{0}}},
        {"1x1 zero", Storage::Banded, 0, 0, {{0}}},
        {"swap", Storage::Dense, 0, 0, swap},
        {"swap", Storage::Banded, 1, 0, swap},
        {"swap", Storage::Bordered, 0, 1, swap},
        {"later zero", Storage::Dense, 0, 0, laterZero},
        {"later zero", Storage::Banded, 1, 0, laterZero},
        {"later zero", Storage::Bordered, 1, 1, laterZero},
        {"near singular", Storage::Dense, 0, 0, nearSingular},
        {"near singular", Storage::Banded, 1, 0, nearSingular},
        {"near singular corner", Storage::Bordered, 0, 1, nearSingular},
        {"singular corner", Storage::Bordered, 1, 1, singularCorner},
    };
    for (const PivotCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + storageName(c.storage));
        const int n = static_cast<int>(c.matrix.size());
        SquareSystem system = makeSystem(c.storage, n, c.halfWidth, c.border);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (c.matrix[i][j] != 0.0)
                    system.array->entry(i, j) = c.matrix[i][j];
        EXPECT_EQ(system.array->lUFactorNoPivot(), GeoStatus::NotProvided);
        EXPECT_EQ(system.array->lUFactorNoPivot(), GeoStatus::NotProvided);
    }
}

TEST(SqArray, PointSolveOnZeroPivotThrowsDivideByZero)
{
    long status = -99;
    GeoFullSqArray a(1, status);
    GeoPointArray b(1, status);
    b[0] = GeoPoint2D(1.0, 1.0);
    EXPECT_THROW(a.lUSolveNoPivotP(b), ZeroDivisionError);
}

TEST(SqArray, SecondFactorisationKeepsTheFactors)
{
    std::mt19937 rng(3);
    for (Storage storage : {Storage::Dense, Storage::Banded, Storage::Bordered}) {
        SCOPED_TRACE(storageName(storage));
        const int n = 9;
        const Eigen::MatrixXd m = randomMatrix(storage, n, 2, 2, rng);
        SquareSystem system = makeSystem(storage, n, 2, 2);
        fill(*system.array, m);
        ASSERT_EQ(system.array->lUFactorNoPivot(), GeoStatus::Success);
        Eigen::MatrixXd factors(n, n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                factors(i, j) = system.array->entry(i, j);
        EXPECT_EQ(system.array->lUFactorNoPivot(), GeoStatus::Success);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                EXPECT_EQ(system.array->entry(i, j), factors(i, j)) << i << ", " << j;
    }
}

TEST(SqArray, BandedWidthIsCutToTheOrder)
{
    const struct {
        int order;
        int requested;
        int width;
    } cases[] = {{5, 9, 4}, {5, 5, 4}, {5, 4, 4}, {5, 1, 1}, {1, 3, 0}, {0, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.order) + " " + std::to_string(c.requested));
        long status = -99;
        GeoBandedArray a(c.order, c.requested, status);
        EXPECT_EQ(status, GeoStatus::Success);
        EXPECT_EQ(a.size(), c.order);
        EXPECT_EQ(a.width(), c.width);
    }
}

TEST(SqArray, BandedEntryOutsideTheBandReadsZero)
{
    long status = -99;
    GeoBandedArray a(5, 1, status);
    for (int i = 0; i < 5; ++i)
        for (int j = std::max(0, i - 1); j <= std::min(4, i + 1); ++j)
            a.entry(i, j) = 10 * i + j + 1;
    EXPECT_EQ(a.entry(0, 3), 0.0);
    EXPECT_EQ(a.entry(4, 0), 0.0);
    EXPECT_EQ(a.entry(2, 3), 24.0);
    EXPECT_EQ(a.entry(3, 2), 33.0);
    EXPECT_EQ(a.entry(4, 4), 45.0);
    // The zero cell does not keep what a careless caller wrote into it.
    a.entry(0, 3) = 99.0;
    EXPECT_EQ(a.entry(3, 0), 0.0);
}

TEST(SqArray, DenseAndBorderedEntriesWrapAroundTheOrder)
{
    long status = -99;
    GeoFullSqArray dense(4, status);
    dense.entry(-1, 4) = 5.0;
    EXPECT_EQ(dense[3][0], 5.0);
    dense.entry(9, -6) = 6.0;
    EXPECT_EQ(dense[1][2], 6.0);

    GeoBandedArray band(3, 1, status);
    GeoAugmentedArray bordered(&band, 2, status);
    bordered.entry(-1, -5) = 7.0; // (4, 0): lower border
    bordered.entry(7, 8) = 8.0;   // (2, 3): right border
    EXPECT_EQ(bordered.entry(4, 0), 7.0);
    EXPECT_EQ(bordered.entry(2, 3), 8.0);
    EXPECT_EQ(bordered.entry(3, 2), 0.0);
}

TEST(SqArray, CopiesOwnTheirValues)
{
    std::mt19937 rng(11);
    const int n = 12;
    const Eigen::MatrixXd m = randomMatrix(Storage::Banded, n, 2, 0, rng);
    long status = -99;
    GeoBandedArray original(n, 2, status);
    fill(original, m);
    GeoBandedArray copied(original);
    GeoBandedArray assigned;
    assigned = original;
    ASSERT_EQ(original.lUFactorNoPivot(), GeoStatus::Success);
    ASSERT_EQ(copied.lUFactorNoPivot(), GeoStatus::Success);

    const Eigen::MatrixXd rhs = randomColumns(n, 3, 1.0, rng);
    const Eigen::MatrixXd reference = m.partialPivLu().solve(rhs);
    EXPECT_LE((solveThreeColumns(copied, rhs) - reference).lpNorm<Eigen::Infinity>(), 1e-12);
    // The assigned copy still holds the unfactored matrix.
    for (int i = 0; i < n; ++i)
        for (int j = std::max(0, i - 2); j <= std::min(n - 1, i + 2); ++j)
            EXPECT_EQ(assigned.entry(i, j), m(i, j));

    GeoFullSqArray dense(3, status);
    dense.entry(1, 1) = 4.0;
    GeoFullSqArray denseCopy(dense);
    dense.entry(1, 1) = 5.0;
    EXPECT_EQ(denseCopy.entry(1, 1), 4.0);
}

TEST(SqArray, MisuseIsRefusedWithAnAssertion)
{
    long status = -99;
    GeoBandedArray band(3, 1, status);
    GeoFullSqArray dense(3, status);
    GeoFullSqArray empty;
    GeoAugmentedArray unbuilt;
    GeoRealArray shortReals(2, status);
    GeoPointArray shortPoints(2, status);
    EXPECT_THROW(GeoBandedArray(-1, 1, status), AssertionError);
    EXPECT_THROW(GeoAugmentedArray(nullptr, 1, status), AssertionError);
    EXPECT_THROW(GeoAugmentedArray(&band, -1, status), AssertionError);
    EXPECT_THROW(empty.entry(0, 0), AssertionError);
    EXPECT_THROW(band.entry(3, 0), AssertionError);
    EXPECT_THROW(unbuilt.lUFactorNoPivot(), AssertionError);
    EXPECT_THROW(dense.lUSolveNoPivotR(shortReals), AssertionError);
    EXPECT_THROW(band.lUSolveNoPivotP(shortPoints), AssertionError);
    GeoPointArray points(3, status);
    EXPECT_THROW(band.lUSolveNoPivot(points, 1), AssertionError);
}

} // namespace
