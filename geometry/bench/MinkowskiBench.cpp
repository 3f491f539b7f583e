// Cost of the Minkowski sum of two piece-like outlines by vertex count, beside
// Clipper's sweep of one outline along the other, united with the translated copies,
// on the same integer outlines. Both include extracting the united polygons.
#include "ClipperReference.h"

#include "geometry/Minkowski.h"

#include <benchmark/benchmark.h>

#include <polyclipping/clipper.hpp>

#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::BenchSupport;

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A rounded outline with a few shallow notches, about 2 × radius across.
SimpleInPiece pieceLikeOutline(int vertexCount, double radius, double phase)
{
    SimpleInPiece piece;
    for (int i = 0; i < vertexCount; ++i) {
        const double angle = kTwoPi * i / vertexCount + phase;
        const double r = radius * (1.0 + 0.15 * std::sin(3.0 * angle) + 0.05 * std::cos(7.0 * angle));
        piece.points.append(GeoPoint2D(r * std::cos(angle), r * std::sin(angle)));
    }
    return piece;
}

ClipperLib::Path integerPath(const SimpleInPiece& piece)
{
    ClipperLib::Path path;
    for (const GeoPoint2D& p : piece.points)
        path.emplace_back(ClipperLib::cInt(std::trunc(p.x() * GeoMinkowski::kIntegerUnitsPerUnit)),
                          ClipperLib::cInt(std::trunc(p.y() * GeoMinkowski::kIntegerUnitsPerUnit)));
    return path;
}

ClipperLib::Path translated(ClipperLib::Path path, const ClipperLib::IntPoint& by)
{
    for (ClipperLib::IntPoint& p : path) {
        p.X += by.X;
        p.Y += by.Y;
    }
    return path;
}

// The sum logs its cost on every call; keep the benchmark's output readable.
void dropDebugMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

constexpr double kPieceRadius = 20.0;
constexpr double kOtherRadius = 12.0;

// Clipper's sweep of one outline along the other, united with the translated copies.
void clipperMinkowskiSum(const ClipperLib::Path& piece, const ClipperLib::Path& other, ClipperLib::Paths& united)
{
    ClipperLib::Paths sweep;
    ClipperLib::MinkowskiSum(piece, other, sweep, true);
    ClipperLib::Clipper clipper;
    clipper.AddPaths(sweep, ClipperLib::ptSubject, true);
    clipper.AddPath(translated(piece, other.front()), ClipperLib::ptSubject, true);
    clipper.AddPath(translated(other, piece.front()), ClipperLib::ptSubject, true);
    clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
}

} // namespace

static void BM_MinkowskiSum(benchmark::State& state)
{
    const QtMessageHandler previous = qInstallMessageHandler(dropDebugMessages);
    const int n = static_cast<int>(state.range(0));
    const SimpleInPiece piece = pieceLikeOutline(n, kPieceRadius, 0.0);
    const QListEx<SimpleInPiece> others{pieceLikeOutline(n, kOtherRadius, 0.4)};
    const ClipperLib::Path clipperPiece = integerPath(piece);
    const ClipperLib::Path clipperOther = integerPath(others.front());
    const double clipperSeconds = referenceSecondsPerRun([&] {
        ClipperLib::Paths united;
        clipperMinkowskiSum(clipperPiece, clipperOther, united);
        benchmark::DoNotOptimize(united.data());
    });
    GeoMinkowski minkowski;
    std::vector<boost::polygon::polygon_with_holes_data<int>> polygons;
    const BenchClock::time_point begin = BenchClock::now();
    for (auto _ : state) {
        polygons.clear();
        minkowski.minkowskiSum(piece, others, 0.0).get(polygons);
        benchmark::DoNotOptimize(polygons.data());
    }
    reportAgainstClipper(state, secondsSince(begin), clipperSeconds);
    qInstallMessageHandler(previous);
}
BENCHMARK(BM_MinkowskiSum)->RangeMultiplier(2)->Range(8, 64)->Unit(benchmark::kMillisecond);

static void BM_ClipperMinkowskiSum(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const ClipperLib::Path piece = integerPath(pieceLikeOutline(n, kPieceRadius, 0.0));
    const ClipperLib::Path other = integerPath(pieceLikeOutline(n, kOtherRadius, 0.4));
    ClipperLib::Paths united;
    for (auto _ : state) {
        clipperMinkowskiSum(piece, other, united);
        benchmark::DoNotOptimize(united.data());
    }
}
BENCHMARK(BM_ClipperMinkowskiSum)->RangeMultiplier(2)->Range(8, 64)->Unit(benchmark::kMillisecond);
