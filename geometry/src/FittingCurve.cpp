// Recursive least-squares fitting of quadratic Bezier pieces through a run of points:
// one piece per run, its inner control point placed along the end tangents; a run too
// far from its piece, even after Newton refinement of the parameters, is split at its
// worst point. Deviations and the tolerance are squared lengths.
#include "geometry/FittingCurve.h"

#include "geometry/GeoStatus.h"

#include "core/VynErrors.h"

#include <cmath>
#include <cstddef>

namespace VynSystem {

namespace {

// A middle point this close to the chord of a three-point run is dropped (point units).
constexpr double kDroppedMiddleDistance = 0.1;
// Rescue factor for a singular least-squares system.
constexpr double kSingularSystemRescue = 1e-11;
// A tangent coefficient below this gives the straight piece (absolute, point units).
constexpr double kSmallestTangentLength = 1e-6;
constexpr int kRefinementRounds = 4;

struct Vec {
    double x;
    double y;
};

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator-(Vec a) { return {-a.x, -a.y}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double length(Vec a) { return std::sqrt(dot(a, a)); }

Vec toVec(const GeoPoint2D& p) { return {p.x(), p.y()}; }

Vec unit(Vec v)
{
    const double len = length(v);
    return len == 0.0 ? Vec{0.0, 0.0} : (1.0 / len) * v;
}

Vec scaledToLength(Vec v, double target)
{
    const double len = length(v);
    return len == 0.0 ? v : (target / len) * v;
}

struct QuadraticPiece {
    Vec start;
    Vec control;
    Vec end;
};

Vec pointAt(const QuadraticPiece& q, double u)
{
    const Vec a = (1.0 - u) * q.start + u * q.control;
    const Vec b = (1.0 - u) * q.control + u * q.end;
    return (1.0 - u) * a + u * b;
}

QuadraticPiece straightPiece(Vec start, Vec end)
{
    return {start, 0.5 * (start + end), end};
}

// One run of the point list with the tangents at its ends.
struct Run {
    int first;
    int last;
    Vec startTangent;
    Vec endTangent;
};

// The reading of the point list that one run needs.
class RunPoints {
public:
    RunPoints(const std::vector<GeoPoint2D*>& points, int first) : m_points(points), m_first(first) {}
    Vec operator[](int k) const { return toVec(*m_points[static_cast<std::size_t>(m_first + k)]); }

private:
    const std::vector<GeoPoint2D*>& m_points;
    int m_first;
};

// Cubic with the run's end points and control points along the end tangents, fitted by
// least squares at parameters u, then reduced to one quadratic.
QuadraticPiece leastSquaresPiece(const RunPoints& p, const std::vector<double>& u, Vec t1, Vec t2)
{
    const int m = static_cast<int>(u.size());
    const Vec first = p[0];
    const Vec last = p[m - 1];
    double c11 = 0.0, c12 = 0.0, c22 = 0.0, x1 = 0.0, x2 = 0.0;
    for (int k = 0; k < m; ++k) {
        const double v = u[static_cast<std::size_t>(k)];
        const double w = 1.0 - v;
        const double b0 = w * w * w;
        const double b1 = 3.0 * v * w * w;
        const double b2 = 3.0 * v * v * w;
        const double b3 = v * v * v;
        const Vec a = scaledToLength(t1, b1);
        const Vec g = scaledToLength(t2, b2);
        const Vec r = p[k] - ((b0 + b1) * first + (b2 + b3) * last);
        c11 += dot(a, a);
        c12 += dot(a, g);
        c22 += dot(g, g);
        x1 += dot(a, r);
        x2 += dot(g, r);
    }
    double det = c11 * c22 - c12 * c12;
    if (det == 0.0)
        det = c11 * c22 * kSingularSystemRescue;
    if (det == 0.0)
        return straightPiece(first, last);
    const double alpha1 = (x1 * c22 - x2 * c12) / det;
    const double alpha2 = (c11 * x2 - c12 * x1) / det;
    if (alpha1 < kSmallestTangentLength || alpha2 < kSmallestTangentLength)
        return straightPiece(first, last);
    const Vec cubic1 = first + scaledToLength(t1, alpha1);
    const Vec cubic2 = last + scaledToLength(t2, alpha2);
    const Vec control = 0.5 * (0.5 * (3.0 * cubic2 - last) + 0.5 * (3.0 * cubic1 - first));
    return {first, control, last};
}

struct Deviation {
    double squared = 0.0;
    int worst = 1; // run index of the worst inner point
};

// A later point wins a tie. worst starts on an inner point so that a split always
// shortens the run, even when every deviation is NaN.
Deviation largestDeviation(const RunPoints& p, const std::vector<double>& u, const QuadraticPiece& q)
{
    Deviation deviation;
    const int m = static_cast<int>(u.size());
    for (int k = 1; k < m - 1; ++k) {
        const Vec d = pointAt(q, u[static_cast<std::size_t>(k)]) - p[k];
        const double squared = dot(d, d);
        if (squared >= deviation.squared) {
            deviation.squared = squared;
            deviation.worst = k;
        }
    }
    return deviation;
}

// One Newton-Raphson step on (Q(u) - P).Q'(u) = 0. A zero denominator leaves u alone:
// the nearest-point condition gives no direction there.
double newtonStep(const QuadraticPiece& q, double u, Vec target)
{
    const Vec diff = pointAt(q, u) - target;
    const Vec d1 = 2.0 * ((1.0 - u) * (q.control - q.start) + u * (q.end - q.control));
    const Vec d2 = 2.0 * (q.end - 2.0 * q.control + q.start);
    const double denominator = dot(d1, d1) + dot(diff, d2);
    if (denominator == 0.0)
        return u;
    return u - dot(diff, d1) / denominator;
}

// Chord-length parameters, normalised to end at 1; false when every point of the run
// coincides and there is no length to normalise by.
bool chordLengthParameters(const RunPoints& p, int m, std::vector<double>& u)
{
    u.assign(static_cast<std::size_t>(m), 0.0);
    for (int k = 1; k < m; ++k)
        u[static_cast<std::size_t>(k)] = u[static_cast<std::size_t>(k - 1)] + length(p[k] - p[k - 1]);
    const double total = u.back();
    if (total == 0.0)
        return false;
    for (int k = 1; k < m; ++k)
        u[static_cast<std::size_t>(k)] /= total;
    return true;
}

// The three-point rule: the middle point's distance to the line through the ends. Ends
// that coincide give no line; the distance to the common end point stands in for it.
double middleDistance(const GeoPoint2D& start, const GeoPoint2D& middle, const GeoPoint2D& end)
{
    if (start.equals(end, kPointEqualTolerance))
        return middle.distance(start);
    return middle.distance(middle.projected(start, end));
}

// What became of a run: its piece, or the inner point to split it at.
struct RunFit {
    bool accepted;
    QuadraticPiece piece;
    int split;
};

RunFit fitRun(const std::vector<GeoPoint2D*>& points, const Run& run, double tolerance)
{
    const RunPoints p(points, run.first);
    int m = run.last - run.first + 1;
    if (m == 3 && middleDistance(*points[run.first], *points[run.first + 1], *points[run.last]) <= kDroppedMiddleDistance)
        m = 2;
    if (m == 2)
        return {true, straightPiece(p[0], p[run.last - run.first]), 0};

    std::vector<double> u;
    if (!chordLengthParameters(p, m, u))
        return {true, straightPiece(p[0], p[m - 1]), 0};
    QuadraticPiece piece = leastSquaresPiece(p, u, run.startTangent, run.endTangent);
    Deviation deviation = largestDeviation(p, u, piece);
    if (deviation.squared < tolerance)
        return {true, piece, 0};
    if (deviation.squared < tolerance * tolerance) {
        for (int round = 0; round < kRefinementRounds; ++round) {
            for (int k = 0; k < m; ++k)
                u[static_cast<std::size_t>(k)] = newtonStep(piece, u[static_cast<std::size_t>(k)], p[k]);
            piece = leastSquaresPiece(p, u, run.startTangent, run.endTangent);
            deviation = largestDeviation(p, u, piece);
            if (deviation.squared < tolerance)
                return {true, piece, 0};
        }
    }
    return {false, piece, run.first + deviation.worst};
}

} // namespace

void CFittingCurve::fitting(const std::vector<GeoPoint2D*>& points, double tolerance,
                            std::vector<std::vector<GeoPoint2D>>& curves)
{
    for (const GeoPoint2D* p : points)
        VYN_REQUIRE(p != nullptr);
    const int n = static_cast<int>(points.size());
    if (n >= 2) {
        m_points = points;
        m_tolerance = tolerance;
        const RunPoints p(points, 0);
        const Vec t1 = unit(p[1] - p[0]);
        const Vec t2 = unit(p[n - 2] - p[n - 1]);
        FitQuadratic(0, n - 1, GeoPoint2D(t1.x, t1.y), GeoPoint2D(t2.x, t2.y), tolerance);
    }
    curves = m_curves;
}

// Runs wait on an explicit stack rather than in recursion: a tolerance that is never
// met splits a long outline point by point, deeper than the call stack allows.
void CFittingCurve::FitQuadratic(int first, int last, GeoPoint2D startTangent, GeoPoint2D endTangent,
                                 double tolerance)
{
    VYN_REQUIRE(first >= 0 && first < last && last < static_cast<int>(m_points.size()));
    std::vector<Run> pending{{first, last, toVec(startTangent), toVec(endTangent)}};
    while (!pending.empty()) {
        const Run run = pending.back();
        pending.pop_back();
        const RunFit fit = fitRun(m_points, run, tolerance);
        if (fit.accepted) {
            const GeoPoint2D control(fit.piece.control.x, fit.piece.control.y);
            generateVynCurve(run.first, run.last, {*m_points[static_cast<std::size_t>(run.first)], control,
                                                   *m_points[static_cast<std::size_t>(run.last)]});
            continue;
        }
        const RunPoints p(m_points, 0);
        const int s = fit.split;
        const Vec centreTangent = unit(0.5 * ((p[s - 1] - p[s]) + (p[s] - p[s + 1])));
        // Last pushed, first fitted: the first half's pieces come first in the list.
        pending.push_back({s, run.last, -centreTangent, run.endTangent});
        pending.push_back({run.first, s, run.startTangent, centreTangent});
    }
}

void CFittingCurve::generateVynCurve(int /*first*/, int /*last*/, std::vector<GeoPoint2D> curve)
{
    if (curve.size() > 2)
        m_curves.push_back(std::move(curve));
}

} // namespace VynSystem
