// Cost of the union of two outlines and of the point-in-region test by vertex count, beside
// Clipper and Boost.Geometry on the same outlines in the same run. The two outlines are
// rounded, notched shapes offset from each other, so their boundaries cross a few times
// whatever the vertex count; the union includes handing the result out. Two stars whose
// spikes all cross show the cost of many crossings. Every kernel case also reports its
// ratio to Clipper measured in the same run.
#include "ClipperReference.h"

#include "geometry/Boolean.h"
#include "geometry/Path.h"
#include "geometry/Region.h"
#include "geometry/Segment2D.h"

#include <benchmark/benchmark.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::BenchSupport;

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kTolerance = 1e-7;
constexpr double kClipperScale = 1e6;
constexpr int kQueryPoints = 1024;

using Ring = std::vector<GeoPoint2D>;

// About 2 x radius across, anticlockwise.
Ring outline(int vertexCount, double radius, const GeoPoint2D& centre, double phase)
{
    Ring ring;
    for (int i = 0; i < vertexCount; ++i) {
        const double angle = kTwoPi * i / vertexCount + phase;
        const double r = radius * (1.0 + 0.15 * std::sin(3.0 * angle) + 0.05 * std::cos(7.0 * angle));
        ring.emplace_back(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
    }
    return ring;
}

Ring first(int n)
{
    return outline(n, 10.0, GeoPoint2D(0, 0), 0.0);
}

Ring second(int n)
{
    return outline(n, 9.0, GeoPoint2D(6, 3), 0.4);
}

// Swallows the result; a real client would keep the curves.
class Sink : public CStorage {
public:
    long NewShape() override { return 0; }
    long NewPath(bool, long) override { return 0; }
    long AcceptCurve(GeoCurve* curve, long) override
    {
        delete curve;
        ++curves;
        return 0;
    }
    long WrapUpPath() override { return 0; }
    long WrapUpShape(long, bool, bool) override { return 0; }
    int curves = 0;
};

void feed(CBoolean& engine, const Ring& ring)
{
    engine.NewPathIn(true, true, 0);
    for (size_t i = 0; i < ring.size(); ++i)
        engine.AcceptCurve(new GeoSegment2D(ring[i], ring[(i + 1) % ring.size()]), 0);
    engine.EndPathIn();
    engine.Operate(0);
}

ClipperLib::Path clipperPath(const Ring& ring)
{
    ClipperLib::Path path;
    for (const GeoPoint2D& p : ring)
        path.emplace_back(ClipperLib::cInt(std::llround(p.x() * kClipperScale)),
                          ClipperLib::cInt(std::llround(p.y() * kClipperScale)));
    return path;
}

ClipperLib::Paths clipperUnion(const ClipperLib::Path& a, const ClipperLib::Path& b)
{
    ClipperLib::Clipper clipper;
    clipper.AddPath(a, ClipperLib::ptSubject, true);
    clipper.AddPath(b, ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    clipper.Execute(ClipperLib::ctUnion, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return result;
}

// The kernel's union of the two rings, timed, with Clipper's on the same rings run after
// it in every iteration: a load that comes and goes meets both sides alike. The time
// reported is the kernel's alone.
void timeUnionAgainstClipper(benchmark::State& state, const Ring& a, const Ring& b)
{
    const ClipperLib::Path clipperA = clipperPath(a);
    const ClipperLib::Path clipperB = clipperPath(b);
    double kernelSeconds = 0.0;
    double clipperSeconds = 0.0;
    for (auto _ : state) {
        BenchClock::time_point begin = BenchClock::now();
        {
            Sink sink;
            CBoolean engine(CBoolean::kUnion, kTolerance, &sink);
            feed(engine, a);
            feed(engine, b);
            if (engine.WrapUp() != 0 || sink.curves == 0)
                state.SkipWithError("union failed");
            benchmark::DoNotOptimize(sink.curves);
        }
        const double kernel = secondsSince(begin);
        kernelSeconds += kernel;
        state.SetIterationTime(kernel);
        begin = BenchClock::now();
        ClipperLib::Paths result = clipperUnion(clipperA, clipperB);
        benchmark::DoNotOptimize(result.data());
        clipperSeconds += secondsSince(begin);
    }
    if (state.iterations() > 0)
        reportAgainstClipper(state, kernelSeconds, clipperSeconds / static_cast<double>(state.iterations()));
}

void BM_UnionEngine(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    timeUnionAgainstClipper(state, first(n), second(n));
}

// A star of spikeCount spikes between the two radii, anticlockwise.
Ring star(int spikeCount, double outer, double inner, double phase)
{
    Ring ring;
    for (int i = 0; i < 2 * spikeCount; ++i) {
        const double angle = kTwoPi * i / (2 * spikeCount) + phase;
        const double r = i % 2 == 0 ? outer : inner;
        ring.emplace_back(r * std::cos(angle), r * std::sin(angle));
    }
    return ring;
}

// Two stars of range(0) vertices, the second turned by a quarter spike and a little
// smaller: every spike of one crosses two spikes of the other.
void BM_UnionStarsEngine(benchmark::State& state)
{
    const int spikes = static_cast<int>(state.range(0)) / 2;
    const double quarterSpike = kTwoPi / (4 * spikes);
    timeUnionAgainstClipper(state, star(spikes, 10.0, 8.0, 0.0), star(spikes, 9.8, 7.8, quarterSpike));
}

// The same stars, ten and five units out, the second turned by a quarter spike and moved one
// unit off the first one's centre: the union has about 1,800 holes at 1,000 vertices.
void BM_UnionOffsetStarsEngine(benchmark::State& state)
{
    const int spikes = static_cast<int>(state.range(0)) / 2;
    Ring a = star(spikes, 10.0, 5.0, 0.0);
    Ring b = star(spikes, 10.0, 5.0, kTwoPi / (4 * spikes));
    for (GeoPoint2D& p : b)
        p.setX(p.x() + 1.0);
    timeUnionAgainstClipper(state, a, b);
}

void BM_UnionClipper(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const ClipperLib::Path a = clipperPath(first(n));
    const ClipperLib::Path b = clipperPath(second(n));
    for (auto _ : state) {
        ClipperLib::Paths result = clipperUnion(a, b);
        benchmark::DoNotOptimize(result.data());
    }
}

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint, false>;
using BgMulti = bg::model::multi_polygon<BgPolygon>;

BgPolygon boostPolygon(const Ring& ring)
{
    BgPolygon polygon;
    for (const GeoPoint2D& p : ring)
        bg::append(polygon.outer(), BgPoint(p.x(), p.y()));
    bg::append(polygon.outer(), BgPoint(ring.front().x(), ring.front().y()));
    return polygon;
}

void BM_UnionBoost(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const BgPolygon a = boostPolygon(first(n));
    const BgPolygon b = boostPolygon(second(n));
    for (auto _ : state) {
        BgMulti result;
        bg::union_(a, b, result);
        benchmark::DoNotOptimize(result.data());
    }
}

std::vector<GeoPoint2D> queryPoints()
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> coordinate(-12.0, 12.0);
    std::vector<GeoPoint2D> points;
    for (int i = 0; i < kQueryPoints; ++i)
        points.emplace_back(coordinate(random), coordinate(random));
    return points;
}

void BM_InsideRegion(benchmark::State& state)
{
    const Ring ring = first(static_cast<int>(state.range(0)));
    CRegion region;
    auto path = std::make_unique<GeoPath>();
    for (size_t i = 0; i < ring.size(); ++i)
        path->add(new GeoSegment2D(ring[i], ring[(i + 1) % ring.size()]), true);
    path->wrapUp();
    region.add(path.release());
    const std::vector<GeoPoint2D> points = queryPoints();
    const ClipperLib::Path clipperRing = clipperPath(ring);
    std::vector<ClipperLib::IntPoint> clipperPoints;
    for (const GeoPoint2D& p : points)
        clipperPoints.emplace_back(ClipperLib::cInt(std::llround(p.x() * kClipperScale)),
                                   ClipperLib::cInt(std::llround(p.y() * kClipperScale)));
    // Per query: the reference runs over all the points once.
    const double clipperSeconds = referenceSecondsPerRun([&] {
        for (const ClipperLib::IntPoint& p : clipperPoints)
            benchmark::DoNotOptimize(ClipperLib::PointInPolygon(p, clipperRing));
    }) / static_cast<double>(clipperPoints.size());
    size_t i = 0;
    const BenchClock::time_point begin = BenchClock::now();
    for (auto _ : state) {
        bool inside = false;
        region.TestIfContained(points[i++ % points.size()], 5, inside);
        benchmark::DoNotOptimize(inside);
    }
    reportAgainstClipper(state, secondsSince(begin), clipperSeconds);
}

void BM_InsideClipper(benchmark::State& state)
{
    const ClipperLib::Path path = clipperPath(first(static_cast<int>(state.range(0))));
    std::vector<ClipperLib::IntPoint> points;
    for (const GeoPoint2D& p : queryPoints())
        points.emplace_back(ClipperLib::cInt(std::llround(p.x() * kClipperScale)),
                            ClipperLib::cInt(std::llround(p.y() * kClipperScale)));
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ClipperLib::PointInPolygon(points[i++ % points.size()], path));
}

void BM_InsideBoost(benchmark::State& state)
{
    const BgPolygon polygon = boostPolygon(first(static_cast<int>(state.range(0))));
    std::vector<BgPoint> points;
    for (const GeoPoint2D& p : queryPoints())
        points.emplace_back(p.x(), p.y());
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bg::within(points[i++ % points.size()], polygon));
}

} // namespace

BENCHMARK(BM_UnionEngine)->RangeMultiplier(10)->Range(10, 10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnionStarsEngine)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnionOffsetStarsEngine)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnionClipper)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnionBoost)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsideRegion)->RangeMultiplier(10)->Range(10, 10000);
BENCHMARK(BM_InsideClipper)->RangeMultiplier(10)->Range(10, 10000);
BENCHMARK(BM_InsideBoost)->RangeMultiplier(10)->Range(10, 10000);
