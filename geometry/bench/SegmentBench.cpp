// Cost of intersecting two segments by their end points: a crossing pair, a pair
// parted by the axis pre-test, and a collinear overlap with its parameters.
#include "geometry/Geom_Intersection.h"
#include "geometry/Segment2D.h"

#include <benchmark/benchmark.h>

using namespace VynSystem;

namespace {

void crossingStrict(benchmark::State& state)
{
    const GeoPoint2D A(0, 0), B(2, 2), C(0, 2), D(2, 0);
    GeoPoint2D point;
    for (auto _ : state)
        benchmark::DoNotOptimize(intersectionSegment(A, B, C, D, &point));
}
BENCHMARK(crossingStrict);

void partedByAxisRanges(benchmark::State& state)
{
    const GeoPoint2D A(0, 0), B(1, 0), C(2, -1), D(2, 1);
    GeoPoint2D point;
    for (auto _ : state)
        benchmark::DoNotOptimize(intersectionSegment(A, B, C, D, &point));
}
BENCHMARK(partedByAxisRanges);

void collinearOverlapWithParameters(benchmark::State& state)
{
    const GeoPoint2D A(0, 0), B(2, 2), C(1, 1), D(3, 3);
    GeoPoint2D P, Q;
    double sP, sQ, tP, tQ;
    for (auto _ : state)
        benchmark::DoNotOptimize(intersectionsSegment(A, B, C, D, &P, &Q, &sP, &sQ, &tP, &tQ));
}
BENCHMARK(collinearOverlapWithParameters);

void segmentMeetingPoint(benchmark::State& state)
{
    const GeoSegment2D s1(GeoPoint2D(0, 0), GeoPoint2D(2, 2));
    const GeoSegment2D s2(GeoPoint2D(0, 2), GeoPoint2D(2, 0));
    GeoPoint2D P;
    for (auto _ : state)
        benchmark::DoNotOptimize(GeoSegment2D::intersectEndpoint(s1, s2, P));
}
BENCHMARK(segmentMeetingPoint);

} // namespace
