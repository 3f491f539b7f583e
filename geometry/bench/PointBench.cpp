// Cost of the point arithmetic that every walk and inside test leans on: operators
// reached through the virtual moves, and rotation by an angle in degrees.
#include "geometry/Point2D.h"

#include <benchmark/benchmark.h>

using namespace VynSystem;

static void BM_PointArithmetic(benchmark::State& state)
{
    GeoPoint2D a(1.5, -2.0);
    const GeoPoint2D b(0.25, 4.0);
    for (auto _ : state) {
        a = (a + b) * 0.5 - b;
        benchmark::DoNotOptimize(a.distance(b));
    }
}
BENCHMARK(BM_PointArithmetic);

static void BM_PointRotate(benchmark::State& state)
{
    GeoPoint2D p(3.0, 4.0);
    const GeoPoint2D centre(1.0, 1.0);
    for (auto _ : state) {
        p.rotate(30.0, centre);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_PointRotate);
