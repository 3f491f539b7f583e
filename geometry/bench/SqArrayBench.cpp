// Cost of the banded systems behind open spline interpolation: factoring a band of
// half-width 2 and solving it for reals and for points, from a thousand to 10^5 unknowns.
#include "geometry/SqArray.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

using namespace VynSystem;

namespace {

constexpr int kHalfWidth = 2;

// A diagonally dominant band, so that elimination without pivoting is stable.
GeoBandedArray dominantBand(int n)
{
    long status = 0;
    GeoBandedArray band(n, kHalfWidth, status);
    for (int i = 0; i < n; ++i) {
        for (int j = std::max(0, i - kHalfWidth); j <= std::min(n - 1, i + kHalfWidth); ++j)
            band.entry(i, j) = i == j ? 6.0 : std::sin(i + 3.0 * j);
    }
    return band;
}

} // namespace

// Each round factors a fresh copy of the band (the copy's allocation is counted too),
// then solves one real right-hand side.
static void BM_BandedFactorAndSolve(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const GeoBandedArray filled = dominantBand(n);
    long status = 0;
    GeoRealArray rhs(n, status);
    for (int i = 0; i < n; ++i)
        rhs[i] = std::cos(i);
    for (auto _ : state) {
        GeoBandedArray band(filled);
        GeoRealArray x(rhs);
        band.lUFactorNoPivot();
        band.lUSolveNoPivotR(x);
        benchmark::DoNotOptimize(x[n - 1]);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BandedFactorAndSolve)->Arg(1000)->Arg(10000)->Arg(100000);

// Solves only, on factors made once; the right-hand side is copied back every round so
// that repeated solves do not drive the values towards denormals.
static void BM_BandedSolvePoints(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    GeoBandedArray band = dominantBand(n);
    band.lUFactorNoPivot();
    long status = 0;
    GeoPointArray rhs(n, status);
    for (int i = 0; i < n; ++i)
        rhs[i] = GeoPoint2D(std::cos(i), std::sin(i));
    GeoPointArray x(rhs);
    for (auto _ : state) {
        x = rhs;
        band.lUSolveNoPivotP(x);
        benchmark::DoNotOptimize(x[n - 1]);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BandedSolvePoints)->Arg(1000)->Arg(10000)->Arg(100000);
