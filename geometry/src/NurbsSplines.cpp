// Interpolating splines built from point lists: the open cubic with chord-length
// parameters and end conditions, the closed cubic at given knots, and the degree-p curve
// through points handed back as plain knot and control point vectors.
#include "geometry/NurbsSplines.h"

#include "core/VynErrors.h"
#include "geometry/GeoStatus.h"
#include "geometry/Nurbs.h"
#include "geometry/SqArray.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

namespace VynSystem {

namespace {

constexpr int kCubic = 3;
constexpr int kMaxOrder = GeoKnots::kMaxDegree + 1;
// X1 - X0 = T s1 / 3 makes C'(0) = T; the constant is the one stored curves were made with.
constexpr double kTangentThird = 0.333333333333333;
// The open spline's system: four basis values per row within half-width 2.
constexpr int kSplineWidth = 2;

// The curve over the knots and points, which it takes over; both pointers are given up
// whatever happens.
long makeCurve(std::unique_ptr<GeoKnots>& knots, std::unique_ptr<GeoControlPoints>& points, GeoNurbs*& result)
{
    long status = GeoStatus::Success;
    GeoKnots* k = knots.get();
    GeoControlPoints* c = points.get();
    std::unique_ptr<GeoNurbs> curve(new (std::nothrow) GeoNurbs(k, c, status));
    if (!curve)
        return GeoStatus::NoMemory;
    // The curve owns both from here on, also when it failed (it has deleted them).
    knots.release();
    points.release();
    if (status != GeoStatus::Success)
        return status;
    result = curve.release();
    return GeoStatus::Success;
}

// The tangent at the seam of a closed list: the bisector of the directions into and out
// of Q0. false when the list is too short or turns back on itself there.
bool seamTangent(const GeoControlPoints& Q, GeoPoint2D& tangent)
{
    const int m = Q.size();
    if (m < 3)
        return false;
    const GeoPoint2D out = Q[1] - Q[0];
    const GeoPoint2D in = Q[0] - Q[m - 2];
    if (out.module() <= kPivotTolerance || in.module() <= kPivotTolerance)
        return false;
    const GeoPoint2D bisector = (out / out.module() + in / in.module()) / 2.0;
    const double length = bisector.module();
    if (length <= kPivotTolerance)
        return false;
    tangent = bisector / length;
    return true;
}

} // namespace

long fittingSpline(int n, GeoPoint2D* points, double tolerance, GeoPoint2D& startTangent, GeoPoint2D& endTangent,
                   bool closed, GeoNurbs*& result)
{
    result = nullptr;
    if (n < 1 || !points)
        return GeoStatus::InvalidArgument;
    const double minDistance = std::max(kPivotTolerance, tolerance);
    bool hasStart = startTangent.module() > kPivotTolerance;
    bool hasEnd = endTangent.module() > kPivotTolerance;

    long status = GeoStatus::Success;
    auto knots = std::make_unique<GeoKnots>(kCubic, 1, status);
    if (status != GeoStatus::Success)
        return status;
    (*knots)[0] = 0.0;
    auto Q = std::make_unique<GeoControlPoints>();

    // Keep the points farther than the minimum distance from the last one kept; each
    // kept point gets the running chord length as its parameter.
    status = Q->add(points[0]);
    double length = 0.0;
    for (int i = 1; i < n && status == GeoStatus::Success; ++i) {
        const double e = Q->last().distance(points[i]);
        if (e <= minDistance)
            continue;
        length += e;
        status = knots->add(length);
        if (status == GeoStatus::Success)
            status = Q->add(points[i]);
    }
    if (status != GeoStatus::Success)
        return status;
    const int m = Q->size();
    if (m <= 1)
        return GeoStatus::InvalidArgument;

    // Stored knots 0, s1 .. s(m-2); the total length L is the interval.
    knots->remove(knots->size() - 1, 1);
    knots->setInterval(length);

    GeoPoint2D seam;
    if (closed && !hasStart && seamTangent(*Q, seam)) {
        startTangent.setXY(seam.x(), seam.y());
        endTangent.setXY(seam.x(), seam.y());
        hasStart = true;
        hasEnd = true;
    }

    // Full vector 0, 0, 0, 0, s1 .. s(m-2), L, L, L, L: m + 2 control points.
    status = knots->insert(0.0, 0, kCubic);
    if (status != GeoStatus::Success)
        return status;
    GeoBandedArray A(m + 2, kSplineWidth, status);
    if (status != GeoStatus::Success)
        return status;
    const GeoKnots& K = *knots;

    // Row 1: the start tangent, or a zero second derivative at the start.
    GeoPoint2D startRight;
    if (hasStart) {
        startRight = startTangent * ((K.knot(4) - K.knot(3)) * kTangentThird);
        A.entry(1, 0) = -1.0;
        A.entry(1, 1) = 1.0;
    } else {
        const double g = K.knot(4) - K.knot(3);
        const double f = K.knot(5) - K.knot(3);
        A.entry(1, 0) = -f / (f + g);
        A.entry(1, 1) = 1.0;
        A.entry(1, 2) = -g / (f + g);
    }
    status = Q->insert(startRight, 1);

    // Row m: the end tangent, or a zero second derivative at the end.
    GeoPoint2D endRight;
    if (hasEnd) {
        endRight = endTangent * ((K.knot(m + 2) - K.knot(m + 1)) * -kTangentThird);
        A.entry(m, m) = 1.0;
        A.entry(m, m + 1) = -1.0;
    } else {
        const double g = K.knot(m + 2) - K.knot(m + 1);
        const double f = K.knot(m + 2) - K.knot(m);
        A.entry(m, m - 1) = -g / (f + g);
        A.entry(m, m) = 1.0;
        A.entry(m, m + 1) = -f / (f + g);
    }
    if (status == GeoStatus::Success)
        status = Q->insert(endRight, m);
    if (status != GeoStatus::Success)
        return status;

    A.entry(0, 0) = 1.0;
    A.entry(m + 1, m + 1) = 1.0;
    // Row i passes through Q(i-1) at K(i + 2) = s(i-1), the right end of span i + 1.
    double N[kMaxOrder];
    for (int i = 2; i <= m - 1; ++i) {
        K.evaluateBasis(i + 1, K.knot(i + 2), N);
        for (int k = 0; k <= kCubic; ++k)
            A.entry(i, i - 2 + k) = N[k];
    }
    status = A.lUFactorNoPivot();
    if (status == GeoStatus::Success)
        status = A.lUSolveNoPivot(*Q, 0);
    if (status != GeoStatus::Success)
        return status;
    return makeCurve(knots, Q, result);
}

long periodicSpline(GeoKnots* knots, GeoPointArray* points, GeoNurbs*& result)
{
    result = nullptr;
    if (!knots || !points)
        return GeoStatus::InvalidArgument;
    // A closed polygon of n points (the last repeating the first) and n - 1 periodic
    // cubic knots; three rows per column need at least three distinct points.
    const int n = points->size();
    if (knots->degree() != kCubic || knots->period() == 0.0 || n < kCubic + 1 || knots->size() != n - 1)
        return GeoStatus::InvalidArgument;

    long status = GeoStatus::Success;
    GeoBandedArray band(n - 2, 1, status);
    if (status != GeoStatus::Success)
        return status;
    GeoAugmentedArray A(&band, 1, status);
    if (status != GeoStatus::Success)
        return status;
    auto K = std::make_unique<GeoKnots>(*knots, status);
    if (status != GeoStatus::Success)
        return status;
    auto X = std::make_unique<GeoControlPoints>(*points, status);
    if (status != GeoStatus::Success)
        return status;

    // Row i holds the point meant for K(i + 2), the start of span i + 2.
    X->remove(n - 1, 1);
    status = X->startAt(2);
    if (status != GeoStatus::Success)
        return status;
    double N[kMaxOrder];
    for (int i = 0; i <= n - 2; ++i) {
        K->evaluateBasis(i + 2, K->knot(i + 2), N);
        A.entry(i, i - 1) = N[0];
        A.entry(i, i) = N[1];
        A.entry(i, i + 1) = N[2];
    }
    status = A.lUFactorNoPivot();
    if (status == GeoStatus::Success)
        status = A.lUSolveNoPivotP(*X);
    if (status != GeoStatus::Success)
        return status;
    return makeCurve(K, X, result);
}

// ---------------------------------------------------------------- curve of degree p through points

namespace {

// The span s with U[s] <= u < U[s + 1] among p .. n, by bisection; n for u = U[n + 1].
int findSpan(int n, int p, double u, const std::vector<double>& U)
{
    if (u >= U[n + 1])
        return n;
    int low = p;
    int high = n + 1;
    int middle = (low + high) / 2;
    while (u < U[middle] || u >= U[middle + 1]) {
        if (u < U[middle])
            high = middle;
        else
            low = middle;
        middle = (low + high) / 2;
    }
    return middle;
}

// The p + 1 basis functions of degree p that do not vanish in span s, by the triangular
// recurrence.
void basisFunctions(int s, double u, int p, const std::vector<double>& U, std::vector<double>& N)
{
    std::vector<double> left(p + 1);
    std::vector<double> right(p + 1);
    N.assign(p + 1, 0.0);
    N[0] = 1.0;
    for (int j = 1; j <= p; ++j) {
        left[j] = u - U[s + 1 - j];
        right[j] = U[s + j] - u;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            const double temp = N[r] / (right[r + 1] + left[j - r]);
            N[r] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        N[j] = saved;
    }
}

// One row of the collocation matrix: the values for the columns first .. first + p.
struct CollocationRow {
    int first = 0;
    std::vector<double> values;
};

} // namespace

void GeoNurbs::createNurbs2(int n, std::vector<GeoPoint2D> points, int p, int& m, std::vector<double>& knots,
                            std::vector<GeoPoint2D>& controlPoints)
{
    VYN_REQUIRE(n >= 0 && p >= 1 && points.size() == static_cast<std::size_t>(n) + 1);
    m = n + p + 1;
    knots.clear();
    // A curve of degree p needs p + 1 control points.
    if (n < p)
        return;

    // Chord-length parameters u(0) = 0 .. u(n) = 1.
    std::vector<double> u(n + 1, 0.0);
    double total = 0.0;
    for (int i = 0; i < n; ++i) {
        total += points[i + 1].distance(points[i]);
        u[i + 1] = total;
    }
    // All points at one place: no parameters.
    if (!(total > kZeroMagnitude))
        return;
    for (int i = 1; i < n; ++i)
        u[i] /= total;
    u[n] = 1.0;

    // Clamped ends and averaged inner knots.
    std::vector<double> U(m + 1, 0.0);
    for (int i = m - p; i <= m; ++i)
        U[i] = 1.0;
    for (int i = p + 1; i < m - p; ++i) {
        double sum = 0.0;
        for (int l = i - p; l <= i - 1; ++l)
            sum += u[l];
        U[i] = sum / p;
    }

    // Row i makes the curve pass through Q(i) at u(i): the basis values of the span of
    // u(i) belong to the columns s - p .. s.
    std::vector<CollocationRow> rows(n + 1);
    int width = 0;
    for (int i = 1; i < n; ++i) {
        const int s = findSpan(n, p, u[i], U);
        CollocationRow& row = rows[i];
        row.first = s - p;
        basisFunctions(s, u[i], p, U, row.values);
        for (double value : row.values) {
            if (!std::isfinite(value))
                return;
        }
        width = std::max({width, std::abs(s - p - i), std::abs(s - i)});
    }

    long bandStatus = GeoStatus::Success;
    long pointStatus = GeoStatus::Success;
    GeoBandedArray A(n + 1, width, bandStatus);
    GeoPointArray X(n + 1, pointStatus);
    if (bandStatus != GeoStatus::Success || pointStatus != GeoStatus::Success)
        return;
    A.entry(0, 0) = 1.0;
    A.entry(n, n) = 1.0;
    for (int i = 1; i < n; ++i) {
        for (int k = 0; k <= p; ++k)
            A.entry(i, rows[i].first + k) = rows[i].values[k];
    }
    for (int i = 0; i <= n; ++i)
        X[i] = points[i];
    if (A.lUFactorNoPivot() != GeoStatus::Success)
        return;
    A.lUSolveNoPivot(X, 0);

    knots = std::move(U);
    for (int i = 0; i <= n; ++i)
        controlPoints.push_back(X[i]);
}

} // namespace VynSystem
