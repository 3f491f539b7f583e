// Cost of NURBS evaluation (de Boor and basis sums, in walking and in scattered
// order), of the walk behind point lists at several tolerances, and of the nearest
// point, on cubic and rational curves of a pattern piece's size.
#include "geometry/Array.h"
#include "geometry/Nurbs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

using namespace VynSystem;

namespace {

// An open curve of the given degree through n wavy control points, rational on request.
std::unique_ptr<GeoNurbs> wavyCurve(int degree, int n, bool rational)
{
    long status = 0;
    GeoRealArray list;
    for (int i = 0; i < degree; ++i)
        list.add(0.0);
    for (int i = 0; i <= n - degree; ++i)
        list.add(i);
    auto* knots = new GeoKnots(list, degree, status);
    auto* points = new GeoControlPoints(n, status);
    GeoRealArray* weights = rational ? new GeoRealArray(n, status) : nullptr;
    for (int i = 0; i < n; ++i) {
        const double w = rational ? 1.0 + 0.5 * (i % 3) : 1.0;
        points->set(i, GeoPoint2D(10.0 * i * w, 25.0 * ((i % 4) - 1.5) * w));
        if (weights)
            (*weights)[i] = w;
    }
    return std::make_unique<GeoNurbs>(knots, points, weights, status);
}

std::vector<double> parameters(const GeoNurbs& curve, bool scattered)
{
    std::vector<double> values;
    const int count = 1000;
    for (int i = 0; i < count; ++i)
        values.push_back(curve.start() + i * (curve.end() - curve.start()) / count);
    if (scattered)
        std::shuffle(values.begin(), values.end(), std::mt19937(1));
    return values;
}

// range(0): degree, range(1): 1 for a rational curve, range(2): 1 for scattered parameters.
void evaluatePoint(benchmark::State& state)
{
    auto curve = wavyCurve(static_cast<int>(state.range(0)), 40, state.range(1) != 0);
    const std::vector<double> ts = parameters(*curve, state.range(2) != 0);
    GeoPoint2D point;
    for (auto _ : state)
        for (double t : ts)
            benchmark::DoNotOptimize(curve->evaluate(t, point));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ts.size()));
}
BENCHMARK(evaluatePoint)->Args({3, 0, 0})->Args({3, 0, 1})->Args({3, 1, 0})->Args({5, 0, 0});

void evaluateWithDerivatives(benchmark::State& state)
{
    auto curve = wavyCurve(static_cast<int>(state.range(0)), 40, state.range(1) != 0);
    const std::vector<double> ts = parameters(*curve, false);
    GeoPoint2D derivatives[3];
    for (auto _ : state)
        for (double t : ts)
            benchmark::DoNotOptimize(curve->evaluate(t, 2, derivatives));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ts.size()));
}
BENCHMARK(evaluateWithDerivatives)->Args({3, 0})->Args({3, 1});

// range(0): x of generatePoints (0 is 20 points per span), range(1): degree.
void generatePoints(benchmark::State& state)
{
    auto curve = wavyCurve(static_cast<int>(state.range(1)), 40, false);
    int count = 0;
    for (auto _ : state) {
        GeoPoint2D* points = nullptr;
        benchmark::DoNotOptimize(curve->generatePoints(static_cast<double>(state.range(0)), &count, &points));
        delete[] points;
    }
    state.counters["points"] = count;
}
BENCHMARK(generatePoints)->Args({0, 3})->Args({10, 3})->Args({100, 3})->Args({100, 5});

void nearestPoint(benchmark::State& state)
{
    auto curve = wavyCurve(3, 40, state.range(0) != 0);
    std::mt19937 rng(2);
    std::uniform_real_distribution<double> x(0.0, 400.0);
    std::uniform_real_distribution<double> y(-60.0, 60.0);
    std::vector<GeoPoint2D> targets;
    for (int i = 0; i < 16; ++i)
        targets.emplace_back(x(rng), y(rng));
    GeoPoint2D nearest;
    double t = 0.0;
    double distance = 0.0;
    for (auto _ : state)
        for (const GeoPoint2D& q : targets)
            benchmark::DoNotOptimize(curve->nearestPoint(q, nearest, t, distance, 0.1, false));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(targets.size()));
}
BENCHMARK(nearestPoint)->Arg(0)->Arg(1);

} // namespace
