// Costs of the small linear algebra: the cofactor inverse by order (it grows
// factorially) and the mapping of a point through an affine transform.
#include "geometry/GeoNumeric.h"
#include "geometry/Matrix.h"
#include "geometry/Trnsform.h"

#include <benchmark/benchmark.h>

using namespace VynSystem;

static void BM_MatrixInverse(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    geoSeedRandom(1);
    GeoMatrix m(n, n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            m(i, j) = static_cast<double>(geoRandom()) / kGeoRandomMax - 0.5;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(m.inverse());
}
BENCHMARK(BM_MatrixInverse)->DenseRange(2, 7);

static void BM_AffineApplyToPoint(benchmark::State& state)
{
    GeoAffine t;
    t.rotate(0.3);
    t.scale(2.0, 3.0);
    GeoPoint2D p(1.0, 2.0);
    GeoPoint2D out;
    for (auto _ : state) {
        t.applyToPoint(p, out);
        benchmark::DoNotOptimize(out);
        p.setX(out.y() * 1e-3);
    }
}
BENCHMARK(BM_AffineApplyToPoint);

static void BM_AffineApplyToPointTransposed(benchmark::State& state)
{
    GeoAffine t;
    t.rotate(0.3);
    GeoPoint2D p(1.0, 2.0);
    for (auto _ : state) {
        const GeoPoint2D out = t.applyToPoint(p);
        benchmark::DoNotOptimize(out);
        p.setX(out.y() * 1e-3);
    }
}
BENCHMARK(BM_AffineApplyToPointTransposed);
