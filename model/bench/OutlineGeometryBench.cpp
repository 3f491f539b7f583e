// Cost of the outline's containment test and of its simple-polygon test by vertex
// count, from 10 to 10,000 points, beside Boost.Geometry's within and is_simple on
// the same star-shaped rings in the same run.
#include "model/GabaritObject.h"

#include "model/tests/support/TestPiece.h"
#include "model/tests/support/TestPoint.h"

#include <benchmark/benchmark.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint, false>;

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kQueryPoints = 64;
constexpr int kFewestVertices = 10;
constexpr int kMostVertices = 10000;

// Vertices at increasing angles round the origin, at radii between 50 and 100.
std::vector<GeoPoint2D> star(int vertexCount)
{
    std::mt19937 random(static_cast<unsigned>(vertexCount));
    std::uniform_real_distribution<double> radius(50.0, 100.0);
    std::vector<GeoPoint2D> ring;
    for (int i = 0; i < vertexCount; ++i) {
        const double angle = kTwoPi * i / vertexCount;
        const double r = radius(random);
        ring.emplace_back(r * std::cos(angle), r * std::sin(angle));
    }
    return ring;
}

std::vector<GeoPoint2D> queries()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-110.0, 110.0);
    std::vector<GeoPoint2D> points;
    for (int i = 0; i < kQueryPoints; ++i)
        points.emplace_back(coordinate(random), coordinate(random));
    return points;
}

BgPolygon toBoost(const std::vector<GeoPoint2D>& ring)
{
    BgPolygon polygon;
    for (const GeoPoint2D& p : ring)
        bg::append(polygon.outer(), BgPoint(p.x(), p.y()));
    bg::append(polygon.outer(), BgPoint(ring.front().x(), ring.front().y()));
    return polygon;
}

void BM_IsInPolygon(benchmark::State& state)
{
    QListEx<GeoPoint2D> polygon;
    for (const GeoPoint2D& p : star(static_cast<int>(state.range(0))))
        polygon.append(p);
    const std::vector<GeoPoint2D> points = queries();
    for (auto _ : state) {
        for (const GeoPoint2D& p : points) {
            bool onBorder = false;
            benchmark::DoNotOptimize(GabaritObject::isInPolygon(polygon, p, &onBorder));
        }
    }
    state.SetItemsProcessed(state.iterations() * kQueryPoints);
}

void BM_BoostWithin(benchmark::State& state)
{
    const BgPolygon polygon = toBoost(star(static_cast<int>(state.range(0))));
    std::vector<BgPoint> points;
    for (const GeoPoint2D& p : queries())
        points.emplace_back(p.x(), p.y());
    for (auto _ : state) {
        for (const BgPoint& p : points)
            benchmark::DoNotOptimize(bg::within(p, polygon));
    }
    state.SetItemsProcessed(state.iterations() * kQueryPoints);
}

void BM_IsPolygon(benchmark::State& state)
{
    ScopedTestPointFactories factories;
    TestGabarit outline;
    for (const GeoPoint2D& p : star(static_cast<int>(state.range(0))))
        outline.addCorner(p.x(), p.y());
    for (auto _ : state) {
        short code = 0;
        benchmark::DoNotOptimize(outline.isPolygon(&code));
    }
}

void BM_BoostIsSimple(benchmark::State& state)
{
    const BgPolygon polygon = toBoost(star(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(bg::is_simple(polygon));
}

} // namespace

BENCHMARK(BM_IsInPolygon)->RangeMultiplier(10)->Range(kFewestVertices, kMostVertices);
BENCHMARK(BM_BoostWithin)->RangeMultiplier(10)->Range(kFewestVertices, kMostVertices);
BENCHMARK(BM_IsPolygon)->RangeMultiplier(10)->Range(kFewestVertices, kMostVertices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoostIsSimple)->RangeMultiplier(10)->Range(kFewestVertices, kMostVertices)->Unit(benchmark::kMillisecond);
