// Test support: NURBS curves described without the kernel (a plain `Spline`), the kernel
// curve built from such a description, and a de Boor reference written independently of
// the kernel's evaluation, so that tests can compare the two.
#pragma once

#include "geometry/Array.h"
#include "geometry/GeoStatus.h"
#include "geometry/Nurbs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace VynSystem::TestSupport {

// Stored knots k[0..n-1], the knot interval L, geometric control points and (when
// rational) their weights. The full knot sequence is K(j) = k[j mod n] + floor(j / n) L.
struct Spline {
    int degree = 1;
    std::vector<double> knots;
    double interval = 1.0;
    std::vector<GeoPoint2D> points;
    std::vector<double> weights;

    int size() const { return static_cast<int>(knots.size()); }
    bool open() const { return size() > degree && knots[degree] == knots[0]; }
    double knot(int j) const
    {
        const int n = size();
        const int q = j >= 0 ? j / n : -((-j + n - 1) / n);
        return knots[j - q * n] + q * interval;
    }
};

// The kernel curve of the description. Without statusOut a failed construction fails
// the calling test; with it the status is handed back for the caller to judge. Weights
// may be fewer than the points (to provoke refusals): the missing ones count as 1.
inline std::unique_ptr<GeoNurbs> build(const Spline& s, long* statusOut = nullptr)
{
    long status = 0;
    GeoRealArray list;
    for (double k : s.knots)
        list.add(k);
    list.add(s.knots.front() + s.interval);
    auto* knots = new GeoKnots(list, s.degree, status);
    const int n = static_cast<int>(s.points.size());
    auto* points = new GeoControlPoints(n, status);
    GeoRealArray* weights = nullptr;
    if (!s.weights.empty()) {
        weights = new GeoRealArray(static_cast<int>(s.weights.size()), status);
        for (int i = 0; i < weights->size(); ++i)
            (*weights)[i] = s.weights[i];
    }
    for (int i = 0; i < n; ++i) {
        const double w = i < static_cast<int>(s.weights.size()) ? s.weights[i] : 1.0;
        points->set(i, GeoPoint2D(s.points[i].x() * w, s.points[i].y() * w));
    }
    auto curve = std::make_unique<GeoNurbs>(knots, points, weights, status);
    if (statusOut)
        *statusOut = status;
    else
        EXPECT_EQ(status, GeoStatus::Success);
    return curve;
}

// De Boor's algorithm on the homogeneous points, with its own span search, open or
// periodic. Degrees up to kMaxReferenceDegree.
inline GeoPoint2D referencePoint(const Spline& s, double t)
{
    constexpr int kMaxReferenceDegree = 11;
    const int n = s.size();
    const int p = s.degree;
    EXPECT_LE(p, kMaxReferenceDegree);
    const double k0 = s.knots[0];
    if (!s.open()) {
        t -= std::floor((t - k0) / s.interval) * s.interval;
        if (t >= k0 + s.interval)
            t -= s.interval;
    }
    int span = s.open() ? p : 0;
    for (int j = span; j < n; ++j) {
        if (s.knot(j) <= t && s.knot(j) < s.knot(j + 1))
            span = j;
    }
    const bool rational = !s.weights.empty();
    double x[kMaxReferenceDegree + 1];
    double y[kMaxReferenceDegree + 1];
    double w[kMaxReferenceDegree + 1];
    for (int j = 0; j <= p; ++j) {
        const int index = ((span - p + j) % n + n) % n;
        const double weight = rational ? s.weights[index] : 1.0;
        x[j] = s.points[index].x() * weight;
        y[j] = s.points[index].y() * weight;
        w[j] = weight;
    }
    for (int r = 1; r <= p; ++r) {
        for (int j = p; j >= r; --j) {
            const int i = span - p + j;
            const double a = (t - s.knot(i)) / (s.knot(i + p + 1 - r) - s.knot(i));
            x[j] = (1 - a) * x[j - 1] + a * x[j];
            y[j] = (1 - a) * y[j - 1] + a * y[j];
            w[j] = (1 - a) * w[j - 1] + a * w[j];
        }
    }
    // A polynomial curve needs no division: its weights sum to 1 only up to rounding.
    if (!rational)
        return GeoPoint2D(x[p], y[p]);
    return GeoPoint2D(x[p] / w[p], y[p] / w[p]);
}

// Basis function j of the non-rational spline on the same knots at t: the curve whose
// only non-zero control point is (1, 0) at j.
inline double referenceBasis(Spline s, int j, double t)
{
    s.weights.clear();
    s.points.assign(s.knots.size(), GeoPoint2D(0.0, 0.0));
    s.points[j] = GeoPoint2D(1.0, 0.0);
    return referencePoint(s, t).x();
}

// The rational quadratic quarter of the circle of the radius about the origin,
// counterclockwise from (radius, 0) to (0, radius) over [0, 1]. Scaling every weight
// alike leaves the curve unchanged and only changes how it is stored.
inline Spline quarterCircle(double radius = 1.0, double weightScale = 1.0)
{
    Spline s;
    s.degree = 2;
    s.knots = {0.0, 0.0, 0.0};
    s.interval = 1.0;
    s.points = {GeoPoint2D(radius, 0.0), GeoPoint2D(radius, radius), GeoPoint2D(0.0, radius)};
    s.weights = {weightScale, weightScale * std::sqrt(0.5), weightScale};
    return s;
}

// How randomSplineWithKnotRuns draws: degree + leastExtraPoints + (0 .. extraPointsSpread)
// control points, and on rational curves this share of the weights exactly 1.
struct RandomSplineShape {
    int leastExtraPoints = 1;
    int extraPointsSpread = 8;
    double unitWeightShare = 0.0;
};

// Random open or periodic curves: runs of repeated knots up to the degree, and positive
// weights on the rational ones.
inline Spline randomSplineWithKnotRuns(std::mt19937& rng, int degree, bool periodic, bool rational,
                                       const RandomSplineShape& shape = RandomSplineShape())
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> extra(0, shape.extraPointsSpread);
    Spline s;
    s.degree = degree;
    const int n = degree + shape.leastExtraPoints + extra(rng);
    const double k0 = -2.0 + 4.0 * unit(rng);
    s.interval = 0.5 + 2.5 * unit(rng);
    const int head = periodic ? 1 : degree + 1;
    const int free = n - head;
    // Positive gaps between distinct knots, the closing one included.
    std::vector<double> gaps(free + 1);
    double total = 0.0;
    for (double& g : gaps) {
        g = 1.0 + 2.0 * unit(rng);
        total += g;
    }
    s.knots.assign(head, k0);
    double value = k0;
    int run = periodic ? 1 : 0;
    for (int i = 0; i < free; ++i) {
        const bool repeat = i > 0 && run < degree && unit(rng) < 0.3;
        if (repeat) {
            ++run;
        } else {
            value += gaps[i] / total * s.interval;
            run = 1;
        }
        s.knots.push_back(value);
    }
    for (int i = 0; i < n; ++i)
        s.points.emplace_back(-10.0 + 20.0 * unit(rng), -10.0 + 20.0 * unit(rng));
    if (rational) {
        // The unit-weight draw is made only for shapes that ask for unit weights.
        for (int i = 0; i < n; ++i) {
            const bool unitWeight = shape.unitWeightShare > 0.0 && unit(rng) < shape.unitWeightShare;
            s.weights.push_back(unitWeight ? 1.0 : 0.3 + 2.7 * unit(rng));
        }
    }
    return s;
}

} // namespace VynSystem::TestSupport
