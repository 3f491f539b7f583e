// Test support: point lists for the fitting tests (wavy open lines and wavy loops) and
// their chord-length parameters.
#pragma once

#include "geometry/Point2D.h"

#include <cmath>
#include <vector>

namespace VynSystem::TestSupport {

// The shape of a wavy list. Open: point i is (step i + jitter (i mod 3), sin(0.9 i) +
// bend i²). Closed: around the loop at angle a the radius is 3 + ripple sin(3a) and the
// height is squeezed by squash.
struct Wave {
    double step = 1.3;
    double jitter = 0.0;
    double bend = 0.1;
    double ripple = 0.4;
    double squash = 1.0;
};

// m points along a wavy line, or around a wavy loop whose last point repeats the first.
inline std::vector<GeoPoint2D> wavyPoints(int m, bool closed, const Wave& wave = Wave())
{
    std::vector<GeoPoint2D> points;
    for (int i = 0; i < m; ++i) {
        if (closed) {
            const double a = 2.0 * M_PI * i / (m - 1);
            const double r = 3.0 + wave.ripple * std::sin(3.0 * a);
            points.emplace_back(r * std::cos(a), wave.squash * r * std::sin(a));
        } else {
            points.emplace_back(wave.step * i + wave.jitter * (i % 3), std::sin(0.9 * i) + wave.bend * i * i);
        }
    }
    if (closed)
        points.back() = points.front();
    return points;
}

// Cumulative distances along the list, starting at 0.
inline std::vector<double> chordLengths(const std::vector<GeoPoint2D>& points)
{
    std::vector<double> lengths{0.0};
    for (std::size_t i = 1; i < points.size(); ++i)
        lengths.push_back(lengths.back() + points[i].distance(points[i - 1]));
    return lengths;
}

} // namespace VynSystem::TestSupport
