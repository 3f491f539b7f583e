// Fitting operations of GeoNurbs: the interpolation, least-squares and Greville
// approximation solvers with the constructors built on them, the knot placement of a
// cubic approximation of a NURBS source, and the offset admission test. Every system is
// square and solved by LU without pivoting, banded where the basis allows it and with a
// border of rows and columns where a periodic curve wraps around.
#include "geometry/Nurbs.h"

#include "CubicKnotPlacement.h"

#include "core/VynErrors.h"
#include "geometry/GeoStatus.h"
#include "geometry/SqArray.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace VynSystem {

namespace {

constexpr int kMaxOrder = GeoKnots::kMaxDegree + 1;
constexpr int kCubic = 3;
// The end tangent of a cubic approximation: C'(start) = 3 (X1 - X0) / (K(4) - start).
constexpr double kThird = 0.3333333333333333;
// Interpolation with half-width 2, least squares with 3 from this many unknowns on.
constexpr int kInterpolationWidth = 2;
constexpr int kLeastSquaresWidth = 3;
constexpr int kBandedFromUnknowns = 7;

// Knot placement for a NURBS source: a share of the caller's tolerance, and a minimum
// step relative to the domain instead of one parameter unit.
constexpr double kNurbsToleranceShare = 0.03;
constexpr double kMinStepShare = 1e-4;

// Offset admission samples this many points per degree in every knot span.
constexpr int kOffsetSamplesPerDegree = 10;

// The square system of one fit: dense, banded, or banded with a border for the rows and
// columns that wrap around a periodic curve. It owns all its parts.
class FitSystem {
public:
    long createDense(int order)
    {
        long status = GeoStatus::Success;
        m_dense = std::make_unique<GeoFullSqArray>(order, status);
        m_matrix = m_dense.get();
        return status;
    }

    long createBanded(int order, int halfWidth, int border)
    {
        long status = GeoStatus::Success;
        m_banded = std::make_unique<GeoBandedArray>(order - border, halfWidth, status);
        m_matrix = m_banded.get();
        if (status != GeoStatus::Success || border == 0)
            return status;
        m_augmented = std::make_unique<GeoAugmentedArray>(m_banded.get(), border, status);
        m_matrix = m_augmented.get();
        return status;
    }

    GeoRealSqArray& matrix() { return *m_matrix; }
    GeoBandedArray& banded() { return *m_banded; }

private:
    std::unique_ptr<GeoFullSqArray> m_dense;
    std::unique_ptr<GeoBandedArray> m_banded;
    std::unique_ptr<GeoAugmentedArray> m_augmented;
    GeoRealSqArray* m_matrix = nullptr;
};

// Four basis values into columns first .. first + 3 of one row.
void writeCubicRow(GeoRealSqArray& matrix, int row, int first, const double* N)
{
    for (int k = 0; k <= kCubic; ++k)
        matrix.entry(row, first + k) = N[k];
}

bool neverDecreasing(const GeoRealArray& u)
{
    for (int i = 1; i < u.size(); ++i) {
        if (u[i] < u[i - 1])
            return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- fitting constructors

GeoNurbs::GeoNurbs(const GeoNurbs& c, int degree, long& status)
    : m_start(c.m_start)
    , m_end(c.m_end)
{
    if (degree <= 0) {
        status = GeoStatus::InvalidArgument;
        return;
    }
    if (!c.ready()) {
        status = GeoStatus::InvalidCurve;
        return;
    }
    status = GeoStatus::Success;
    m_knots = std::make_unique<GeoKnots>(*c.m_knots, degree, status);
    if (status == GeoStatus::Success && degree == c.degree()) {
        m_points = std::make_unique<GeoControlPoints>(*c.m_points, status);
        if (status == GeoStatus::Success && c.m_weights)
            m_weights = std::make_unique<GeoRealArray>(*c.m_weights, status);
        m_planar = c.m_planar;
    } else if (status == GeoStatus::Success) {
        const int n = m_knots->size();
        m_points = std::make_unique<GeoControlPoints>(n, status);
        if (status == GeoStatus::Success && c.m_weights)
            m_weights = std::make_unique<GeoRealArray>(n, status);
        if (status == GeoStatus::Success)
            status = approximate(c, 0, n);
        if (status == GeoStatus::Success)
            m_planar = m_points->isPlanar();
    }
    if (status == GeoStatus::Success)
        status = sanitize();
    if (status != GeoStatus::Success)
        purge();
}

GeoNurbs::GeoNurbs(GeoCurve& c, double tolerance, long& status)
{
    if (!c.bounded()) {
        status = GeoStatus::InvalidArgument;
        return;
    }
    m_planar = c.isPlanar();
    GeoKnots* knots = nullptr;
    status = c.cubicKnots(tolerance, knots);
    m_knots.reset(knots);
    if (status != GeoStatus::Success) {
        purge();
        return;
    }
    VYN_REQUIRE(m_knots && m_knots->degree() == kCubic);
    VYN_REQUIRE(m_knots->size() >= kCubic + 1);

    const int n = m_knots->size();
    m_points = std::make_unique<GeoControlPoints>(n, status);
    if (status == GeoStatus::Success && m_knots->period() == 0.0) {
        // Both end points and end tangents are those of c; the inner points are fitted.
        GeoPoint2D P;
        GeoPoint2D D;
        double t = c.start();
        status = c.evaluate(t, P, D);
        if (status == GeoStatus::Success) {
            (*m_points)[0] = P;
            (*m_points)[1] = P + D * ((knot(4) - t) * kThird);
            t = c.end();
            status = c.evaluate(t, P, D);
        }
        if (status == GeoStatus::Success) {
            (*m_points)[n - 1] = P;
            (*m_points)[n - 2] = P + D * ((knot(n - 1) - t) * kThird);
            if (n >= 5)
                status = approximate(c, 2, n - 4);
        }
    } else if (status == GeoStatus::Success) {
        status = approximate(c, 0, n);
    }
    if (status == GeoStatus::Success)
        setInterval();
    else
        purge();
}

GeoNurbs::GeoNurbs(GeoPointArray& points, GeoRealArray& parameters, bool periodic, long& status)
{
    const int m = points.size();
    VYN_REQUIRE(m == parameters.size());
    VYN_REQUIRE(!periodic || m >= 5);
    const int p = std::min(kCubic, m - 1);

    m_points = std::make_unique<GeoControlPoints>(points, status);
    if (status == GeoStatus::Success) {
        m_planar = m_points->isPlanar();
        m_knots = std::make_unique<GeoKnots>(parameters, p, status);
    }
    // Parameters that go back would make a knot vector that no curve can use.
    if (status == GeoStatus::Success && !neverDecreasing(parameters))
        status = GeoStatus::InvalidCurve;
    if (status == GeoStatus::Success && !periodic)
        status = m_knots->insert(parameters[0], 0, p);

    if (status == GeoStatus::Success && p == 2) {
        // The quadratic Bezier through Q0, through Q1 at u1 and through Q2.
        const double e = (parameters[1] - parameters[0]) / (parameters[2] - parameters[0]);
        const double r = 1.0 - e;
        // u1 on an end of the range leaves the middle control point undetermined.
        if (std::fabs(2.0 * r * e) <= kPivotTolerance) {
            status = GeoStatus::NotProvided;
        } else {
            const GeoPoint2D& Q0 = points[0];
            const GeoPoint2D& Q1 = points[1];
            const GeoPoint2D& Q2 = points[2];
            (*m_points)[1] = (Q1 - e * e * Q2 - r * r * Q0) / (2.0 * r * e);
            m_knots->remove(3, 1);
        }
    } else if (status == GeoStatus::Success && p == kCubic) {
        if (periodic) {
            m_points->remove(m - 1, 1);
            status = invertPeriodic();
        } else {
            // Not-a-knot ends: u1 and u(m-2) are no knots.
            m_knots->remove(m + 1, 1);
            m_knots->remove(4, 1);
            status = invertNotAKnot(parameters);
        }
    }
    if (status == GeoStatus::Success)
        setInterval();
    else
        purge();
}

GeoNurbs::GeoNurbs(GeoPointArray& points, GeoRealArray& parameters, GeoRealArray& knots, bool periodic,
                   long& status)
{
    VYN_REQUIRE(points.size() < parameters.size() + 2);
    m_knots = std::make_unique<GeoKnots>(knots, kCubic, status);
    if (status == GeoStatus::Success)
        status = periodic ? periodicLeastSquares(points, parameters) : leastSquares(points, parameters);
    if (status == GeoStatus::Success)
        setInterval();
    else
        purge();
}

// ---------------------------------------------------------------- interpolation

long GeoNurbs::invertNotAKnot(GeoRealArray& u)
{
    const int m = pointCount();
    if (!ready() || m_knots->size() != m || degree() != kCubic)
        return GeoStatus::InvalidCurve;
    if (m < kCubic + 1 || u.size() < m)
        return GeoStatus::InvalidArgument;

    FitSystem system;
    long status = system.createBanded(m, kInterpolationWidth, 0);
    if (status != GeoStatus::Success)
        return status;
    GeoRealSqArray& A = system.matrix();
    double N[kMaxOrder];
    A.entry(0, 0) = 1.0;
    A.entry(m - 1, m - 1) = 1.0;
    m_knots->evaluateBasis(3, u[1], N);
    writeCubicRow(A, 1, 0, N);
    m_knots->evaluateBasis(m - 1, u[m - 2], N);
    writeCubicRow(A, m - 2, m - 4, N);
    // K(i + 2) is u(i), the right end of span i + 1.
    for (int i = 2; i <= m - 3; ++i) {
        m_knots->evaluateBasis(i + 1, knot(i + 2), N);
        writeCubicRow(A, i, i - 2, N);
    }
    status = A.lUFactorNoPivot();
    if (status == GeoStatus::Success)
        status = system.banded().lUSolveNoPivot(*m_points, 0);
    return status;
}

long GeoNurbs::invertPeriodic()
{
    const int m = pointCount();
    if (!ready() || m_knots->size() != m || degree() != kCubic)
        return GeoStatus::InvalidCurve;
    // Three distinct neighbours per row need at least three points.
    if (m < kCubic)
        return GeoStatus::InvalidArgument;

    FitSystem system;
    long status = system.createBanded(m, 1, 1);
    if (status != GeoStatus::Success)
        return status;
    // Row i holds the point meant for K(i + 2), the start of span i + 2.
    status = m_points->startAt(2);
    if (status != GeoStatus::Success)
        return status;
    GeoRealSqArray& A = system.matrix();
    double N[kMaxOrder];
    for (int i = 0; i < m; ++i) {
        m_knots->evaluateBasis(i + 2, knot(i + 2), N);
        A.entry(i, i - 1) = N[0];
        A.entry(i, i) = N[1];
        A.entry(i, i + 1) = N[2];
    }
    status = A.lUFactorNoPivot();
    if (status == GeoStatus::Success)
        status = A.lUSolveNoPivotP(*m_points);
    return status;
}

long GeoNurbs::reDoEnd(GeoRealArray& u, GeoPointArray& Q)
{
    const int n = pointCount();
    const int k = Q.size();
    VYN_REQUIRE(ready() && m_knots->size() == n && degree() == kCubic && m_knots->period() == 0.0);
    VYN_REQUIRE(!(n < u.size()) && !(u.size() <= 3) && u.size() == k);
    VYN_REQUIRE(!rational());

    const int r = n - k;
    const double end = u[k - 1];
    long status = resetEnd(end);
    if (status != GeoStatus::Success)
        return status;
    m_knots->set(n, end);
    // The tail of the vector becomes the new parameters without u(k-2): not-a-knot end.
    for (int index = n - 1, j = k - 3; index >= 4 && j >= 0; --index, --j)
        (*m_knots)[index] = u[j];

    if (r == 0) {
        m_points->GeoPointArray::operator=(Q);
        return invertNotAKnot(u);
    }

    // Q' = [X(r-1), Q0 .. Q(k-1)]; column c stands for control point r - 1 + c.
    GeoPointArray rhs(Q, status);
    if (status != GeoStatus::Success)
        return status;
    GeoPoint2D kept = controlPoint(r - 1);
    status = rhs.insert(kept, 0);
    if (status != GeoStatus::Success)
        return status;
    FitSystem system;
    status = system.createBanded(k + 1, kInterpolationWidth, 0);
    if (status != GeoStatus::Success)
        return status;
    GeoRealSqArray& A = system.matrix();
    double N[kMaxOrder];
    A.entry(0, 0) = 1.0;
    A.entry(k, k) = 1.0;
    m_knots->evaluateBasis(r + 2, u[0], N);
    writeCubicRow(A, 1, 0, N);
    for (int g = 2; g <= k - 1; ++g) {
        m_knots->evaluateBasis(r + g, u[g - 1], N);
        writeCubicRow(A, g, g - 2, N);
    }
    status = A.lUFactorNoPivot();
    if (status == GeoStatus::Success)
        status = system.banded().lUSolveNoPivot(rhs, 0);
    if (status != GeoStatus::Success)
        return status;
    for (int c = 1; c <= k; ++c)
        (*m_points)[r - 1 + c] = rhs[c];
    return GeoStatus::Success;
}

// ---------------------------------------------------------------- least squares

// The normal equations of the inner control points of an open cubic, both end control
// points pinned to the end data points.
long GeoNurbs::leastSquares(GeoPointArray& Q, GeoRealArray& u)
{
    const int N = Q.size();
    long status = GeoStatus::Success;
    if (!m_knots || m_knots->size() == 0)
        status = GeoStatus::InvalidCurve;
    else if (N < 3 || u.size() < N - 1)
        status = GeoStatus::InvalidArgument;
    else
        status = m_knots->insert(m_knots->knot(0), 0, kCubic);

    // s stored knots, s control points, c = s - 2 of them unknown.
    const int c = status == GeoStatus::Success ? m_knots->size() - 2 : 0;
    std::unique_ptr<GeoControlPoints> rhs;
    if (status == GeoStatus::Success)
        rhs = std::make_unique<GeoControlPoints>(c, status);
    FitSystem system;
    if (status == GeoStatus::Success) {
        status = c >= kBandedFromUnknowns ? system.createBanded(c, kLeastSquaresWidth, 0)
                                          : system.createDense(c);
    }
    const GeoPoint2D first = N > 0 ? Q[0] : GeoPoint2D();
    const GeoPoint2D last = N > 0 ? Q[N - 1] : GeoPoint2D();
    for (int d = 1; d <= N - 2 && status == GeoStatus::Success; ++d) {
        int span = 0;
        status = m_knots->findSpan(u[d], span);
        if (status != GeoStatus::Success)
            break;
        double B[kMaxOrder];
        m_knots->evaluateBasis(span, u[d], B);
        GeoRealSqArray& A = system.matrix();
        for (int k = 0; k <= kCubic; ++k) {
            const int row = span - 4 + k;
            if (row < 0 || row >= c)
                continue;
            GeoPoint2D& right = (*rhs)[row];
            right += B[k] * Q[d];
            for (int t = 0; t <= kCubic; ++t) {
                const int col = span - 4 + t;
                if (col < 0)
                    right -= (B[t] * B[k]) * first;
                else if (col >= c)
                    right -= (B[t] * B[k]) * last;
                else
                    A.entry(row, col) += B[t] * B[k];
            }
        }
    }
    if (status == GeoStatus::Success)
        status = system.matrix().lUFactorNoPivot();
    if (status == GeoStatus::Success)
        status = system.matrix().lUSolveNoPivotP(*rhs);
    // The control points: Q0, the solved inner points, Q(N-1).
    if (status == GeoStatus::Success) {
        GeoPoint2D start = first;
        status = rhs->insert(start, 0);
    }
    if (status == GeoStatus::Success)
        status = rhs->add(last);
    if (status == GeoStatus::Success) {
        m_points = std::move(rhs);
        m_weights.reset();
        setInterval();
    } else {
        purge();
    }
    return status;
}

// Every control point of a periodic cubic is unknown; the normal equations wrap around.
long GeoNurbs::periodicLeastSquares(GeoPointArray& Q, GeoRealArray& u)
{
    const int N = u.size();
    VYN_REQUIRE(N >= 4 && Q.size() >= N);
    VYN_REQUIRE(m_knots && m_knots->size() > 0);

    // A periodic cubic needs three stored knots: the missing ones come from the data.
    const int s = m_knots->size();
    double added[kCubic] = {};
    int addedCount = 0;
    if (s == 1) {
        added[0] = u[N / 4];
        added[1] = u[N / 2];
        added[2] = u[3 * N / 4];
        addedCount = 3;
    } else if (s == 2) {
        if (knot(1) >= u[3 * N / 4]) {
            added[0] = u[N / 4];
            added[1] = u[N / 2];
        } else {
            added[0] = knot(1) <= u[N / 4] ? u[N / 2] : u[0];
            added[1] = u[3 * N / 4];
        }
        addedCount = 2;
    }
    long status = GeoStatus::Success;
    for (int i = 0; i < addedCount && status == GeoStatus::Success; ++i) {
        int index = 0;
        int count = 0;
        status = m_knots->insertKnot(added[i], 2, index, count);
    }

    const int e = m_knots->size();
    if (status == GeoStatus::Success) {
        m_points = std::make_unique<GeoControlPoints>(e, status);
        m_weights.reset();
    }
    FitSystem system;
    if (status == GeoStatus::Success) {
        status = e >= kBandedFromUnknowns ? system.createBanded(e, kLeastSquaresWidth, kCubic)
                                          : system.createDense(e);
    }
    for (int d = 0; d < N && status == GeoStatus::Success; ++d) {
        int span = 0;
        status = m_knots->findSpan(u[d], span);
        if (status != GeoStatus::Success)
            break;
        double B[kMaxOrder];
        m_knots->evaluateBasis(span, u[d], B);
        GeoRealSqArray& A = system.matrix();
        for (int k = 0; k <= kCubic; ++k) {
            const int row = span + k - kCubic;
            (*m_points)[row].translate(B[k] * Q[d]);
            for (int t = 0; t <= kCubic; ++t)
                A.entry(row, span + t - kCubic) += B[t] * B[k];
        }
    }
    if (status == GeoStatus::Success)
        status = system.matrix().lUFactorNoPivot();
    if (status == GeoStatus::Success)
        status = system.matrix().lUSolveNoPivotP(*m_points);
    if (status == GeoStatus::Success)
        setInterval();
    else
        purge();
    return status;
}

// ---------------------------------------------------------------- approximation

long GeoNurbs::approximate(const GeoCurve& c, int first, int count)
{
    if (!ready())
        return GeoStatus::InvalidCurve;
    if (count < 0)
        return GeoStatus::InvalidArgument;
    const int n = pointCount();
    const int p = degree();
    count = std::min(count, n);
    if (count == 0)
        return GeoStatus::Success;
    const bool isRational = rational();
    // The knots, not the domain fields, tell whether the columns wrap: the degree change
    // fits a periodic vector before its domain is set.
    const int border = m_knots->period() != 0.0 ? p : 0;

    long status = GeoStatus::Success;
    GeoPointArray points(count, status);
    GeoRealArray weights;
    if (status == GeoStatus::Success && isRational)
        weights = GeoRealArray(count, status);
    FitSystem system;
    if (status == GeoStatus::Success)
        status = count < 2 * p + 1 ? system.createDense(count) : system.createBanded(count, p, border);
    if (status != GeoStatus::Success)
        return status;

    GeoRealSqArray& A = system.matrix();
    for (int e = 0; e < count; ++e) {
        const int j = first + e;
        double g = 0.0;
        for (int l = 1; l <= p; ++l)
            g += knot(j + l);
        g /= p;

        GeoPoint2D point;
        double weight = 1.0;
        // A failed evaluation leaves nothing to fit to: stop rather than fit garbage.
        status = isRational ? c.evaluateHomogeneous(g, point, weight) : c.evaluate(g, point);
        int span = 0;
        if (status == GeoStatus::Success)
            status = m_knots->findSpan(g, span);
        if (status != GeoStatus::Success)
            return status;
        double B[kMaxOrder];
        m_knots->evaluateBasis(span, g, B);
        for (int i = 0; i <= p; ++i) {
            const int w = span - p + i;
            const int column = m_points->indexInRange(w - first);
            if (column < count) {
                A.entry(e, column) += B[i];
            } else {
                point -= B[i] * controlPoint(w);
                weight -= B[i] * this->weight(w);
            }
        }
        points[e] = point;
        if (isRational)
            weights[e] = weight;
    }
    status = A.lUFactorNoPivot();
    if (status == GeoStatus::Success)
        status = A.lUSolveNoPivotP(points);
    if (status == GeoStatus::Success && isRational)
        status = A.lUSolveNoPivotR(weights);
    if (status != GeoStatus::Success)
        return status;
    for (int e = 0; e < count; ++e) {
        controlPoint(first + e) = points[e];
        if (isRational)
            (*m_weights)[m_points->indexInRange(first + e)] = weights[e];
    }
    return GeoStatus::Success;
}

long GeoNurbs::approximation(double, GeoCurve*& result)
{
    result = clone();
    return result ? GeoStatus::Success : GeoStatus::NoMemory;
}

// ---------------------------------------------------------------- cubic knot placement

long GeoNurbs::cubicKnots(double tolerance, GeoKnots*& knots)
{
    knots = nullptr;
    tolerance *= kNurbsToleranceShare;
    // A negative or NaN tolerance could never be met: the search would not end.
    if (!(tolerance > kPivotTolerance) || !(end() - start() >= kPivotTolerance))
        return GeoStatus::Degenerate;
    if (!ready())
        return GeoStatus::InvalidCurve;
    if (!std::isfinite(end() - start()))
        return GeoStatus::InvalidArgument;
    return placeCubicKnots(*this, tolerance, (end() - start()) * kMinStepShare, knots);
}

long GeoNurbs::cubicError(double t, double h, double tolerance, GeoPoint2D* points, double& error)
{
    return GeoCurve::cubicError(t, h, tolerance, points, error);
}

long GeoNurbs::cubicNextKnot(double tolerance, double minStep, double& t, GeoPoint2D* points, double& h,
                             bool& atEnd)
{
    return GeoCurve::cubicNextKnot(tolerance, minStep, t, points, h, atEnd);
}

// ---------------------------------------------------------------- offset admission

long GeoNurbs::admitOffset(double d, double, GeoPoint2D*)
{
    if (!ready())
        return GeoStatus::InvalidCurve;
    const int samples = kOffsetSamplesPerDegree * degree();
    if (samples <= 0)
        return GeoStatus::InvalidArgument;
    if (std::fabs(d) <= kPivotTolerance)
        return GeoStatus::Success;

    const double c = 1.0 / d;
    // Fails where the radius of curvature is below |d| on the side of the centre.
    auto test = [this, c](double t) -> long {
        if (t < m_start || t > m_end)
            return GeoStatus::Success;
        double k = 0.0;
        const long status = curvature(t, k, nullptr);
        if (status != GeoStatus::Success)
            return status;
        return k * c >= 0.0 && std::fabs(k) > std::fabs(c) ? GeoStatus::OffsetBeyondCurvature
                                                            : GeoStatus::Success;
    };
    long status = test(knot(0));
    const int n = pointCount();
    for (int j = 0; j < n && status == GeoStatus::Success; ++j) {
        const double h = (knot(j + 1) - knot(j)) / samples;
        if (std::fabs(h) <= kPivotTolerance)
            continue;
        for (int i = 0; i < samples && status == GeoStatus::Success; ++i)
            status = test(knot(j) + i * h);
    }
    return status;
}

} // namespace VynSystem
