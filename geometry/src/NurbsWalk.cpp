// The NURBS walk and what is built on it: each knot span is stepped at equal parameter
// steps whose count follows the second differences of the control points; runs of
// steps start with p + 1 de Boor points and go on by forward differencing. Point lists,
// hit test, nearest point and the bounding boxes (sampled, exact, per direction) use it.
#include "geometry/Nurbs.h"

#include "geometry/Array.h"
#include "geometry/GeoCache.h"
#include "geometry/GeoStatus.h"
#include "geometry/NurbsExtents.h"
#include "geometry/Rectangle.h"
#include "geometry/Trnsform.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace VynSystem {

namespace {
constexpr int kMaxOrder = GeoKnots::kMaxDegree + 1;
// A walk hands on about this many points in all, however fine the tolerance.
constexpr int kWalkPointBudget = 32767;
// Steps per span when no tolerance is given.
constexpr int kDefaultSpanSteps = 20;
// A homogeneous weight below this has no point to divide by.
constexpr double kWeightFloor = kPivotTolerance;
// Second differences up to this size are straight; scaled tolerances below the other
// ask for nothing.
constexpr double kFlatSecondDifference = 1e-9;
constexpr double kSmallestScaledTolerance = 1e-15;
// Keeps the step count of a vanishing tolerance inside an int; the walk caps it far lower.
constexpr double kMostRenderingSteps = 1e9;
// Equal knots, and the knot at the end of the domain for the directional box.
constexpr double kKnotRunTolerance = kZeroMagnitude;
constexpr double kDomainEndTolerance = kPivotTolerance;
// The projected control polygon turns (or is flat) where the product of two
// consecutive steps falls below this.
constexpr double kProjectionTurn = 1e-6;
// The exact box is walked at this fraction of the control points' box.
constexpr double kPartExtentsToleranceShare = 0.01;
// Forward differencing of a degree-p polynomial amplifies the rounding of the exact
// values by about 2^p k^p / p! after k steps; a run stays below this factor.
constexpr double kDifferencingGrowthLimit = 1e5;

int forwardDifferenceRun(int p)
{
    double factorial = 1.0;
    for (int i = 2; i <= p; ++i)
        factorial *= i;
    const double steps = std::pow(kDifferencingGrowthLimit * factorial / std::pow(2.0, p), 1.0 / p);
    return std::max(p + 1, static_cast<int>(steps));
}

// H[p] keeps the latest of the p + 1 values, H[p - 1] .. H[0] its backward differences
// of order 1 .. p; the p-th is constant along a polynomial span.
void toBackwardDifferences(int p, GeoPoint2D* H, double* W)
{
    for (int j = p - 1; j >= 0; --j) {
        for (int k = 0; k <= j; ++k) {
            H[k] = H[k + 1] - H[k];
            W[k] = W[k + 1] - W[k];
        }
    }
}
} // namespace

// ---------------------------------------------------------------- the walk

int GeoNurbs::renderingNumber(int i, double tolerance) const
{
    if (std::fabs(tolerance) <= kZeroMagnitude)
        return kDefaultSpanSteps;
    const GeoPoint2D& P0 = controlPoint(i);
    const GeoPoint2D& P1 = controlPoint(i + 1);
    const GeoPoint2D& P2 = controlPoint(i + 2);
    const double w0 = weight(i);
    const double w1 = weight(i + 1);
    const double w2 = weight(i + 2);
    const double vx = (P0.x() + P2.x()) / 2.0 - P1.x();
    const double vy = (P0.y() + P2.y()) / 2.0 - P1.y();
    const double dw = w1 - (w0 + w2) * 0.5;
    const double h = std::sqrt(vx * vx + vy * vy + dw * dw);
    const double s = std::max(w2, std::min(w0, w1)) * tolerance;
    if (!(h > kFlatSecondDifference) || !(s >= kSmallestScaledTolerance))
        return 1;
    const double steps = std::min(std::sqrt(h / s), kMostRenderingSteps);
    return degree() + static_cast<int>(steps);
}

long GeoNurbs::handOn(const GeoPoint2D& homogeneous, double weight, double t, GeoAffine* affine,
                      GeoCache& cache) const
{
    if (!(weight >= kWeightFloor))
        return GeoStatus::Degenerate;
    GeoPoint2D point(homogeneous.x() / weight, homogeneous.y() / weight);
    if (affine)
        affine->applyToPoint(point, point);
    return cache.accept(point, t);
}

// One piece [t, N] between knots of full multiplicity, span by span.
long GeoNurbs::walkPiece(double t, double N, double tolerance, int cap, GeoAffine* affine, GeoCache& cache) const
{
    int span = 0;
    long status = m_knots->findSpan(t, span);
    if (status != GeoStatus::Success)
        return status;
    const int p = m_knots->degree();

    // The rendering numbers of the p - 2 control point triples before the newest one.
    std::vector<int> window;
    for (int r = 0; r + 3 <= p; ++r)
        window.push_back(renderingNumber(span - p + r, tolerance));

    const int runLength = forwardDifferenceRun(p);
    GeoPoint2D H[kMaxOrder];
    double W[kMaxOrder];
    while (t < N) {
        const double e = std::min(N, knot(span + 1));
        int steps = 1;
        if (p >= 2) {
            const int newest = renderingNumber(span - 2, tolerance);
            int most = newest;
            for (int value : window)
                most = std::max(most, value);
            if (!window.empty()) {
                window.erase(window.begin());
                window.push_back(newest);
            }
            steps = std::min(most, cap);
        }
        if (std::fabs(knot(span) - knot(span + 1)) <= kKnotRunTolerance) {
            t = e;
            ++span;
            continue;
        }

        // l > p: points 0 .. l - 1; otherwise the span's end too.
        const int last = steps > p ? steps - 1 : steps;
        const double h = steps > 0 ? (e - t) / steps : 0.0;
        double s = t;
        int run = 0;
        for (int k = 0; k <= last; ++k) {
            if (k > 0)
                s += h;
            if (run <= p) {
                status = evaluateHomogeneous(s, H[run], W[run]);
                if (status != GeoStatus::Success)
                    return status;
                if (run == p)
                    toBackwardDifferences(p, H, W);
            } else {
                for (int j = 1; j <= p; ++j) {
                    H[j] += H[j - 1];
                    W[j] += W[j - 1];
                }
            }
            const int latest = std::min(run, p);
            status = handOn(H[latest], W[latest], s, affine, cache);
            if (status != GeoStatus::Success)
                return status;
            // Rounding grows with the run: a fresh block starts from exact values.
            run = run + 1 < runLength ? run + 1 : 0;
        }
        t = e;
        ++span;
    }
    return GeoStatus::Success;
}

long GeoNurbs::linearizePart(double from, double to, double tolerance, GeoAffine* affine, GeoCache& cache) const
{
    if (!ready())
        return GeoStatus::InvalidCurve;
    const int cap = kWalkPointBudget / (4 * m_points->size());

    // Pieces end at knots of full multiplicity, where the curve may break. A periodic
    // curve has no clamped ends to start from: it is one piece from 'from' to 'to'.
    GeoRealArray ends;
    if (m_knots->period() == 0.0) {
        m_knots->getKnots(m_knots->degree() + 1, ends);
    } else if (from < to) {
        ends.add(from);
        ends.add(to);
    }
    for (int i = 0; i + 1 < ends.size(); ++i) {
        double t = ends[i];
        double N = ends[i + 1];
        if (from > t) {
            if (from >= N)
                continue;
            t = from;
        }
        if (to < N) {
            if (to <= t)
                continue;
            N = to;
        }
        const long status = walkPiece(t, N, tolerance, cap, affine, cache);
        if (status != GeoStatus::Success)
            return status;
    }

    GeoPoint2D last;
    const long status = evaluate(to, last);
    if (status != GeoStatus::Success)
        return status;
    if (affine)
        affine->applyToPoint(last, last);
    return cache.accept(last, to);
}

// ---------------------------------------------------------------- point lists, hit, nearest

long GeoNurbs::generatePoints(double x, int* count, GeoPoint2D** points)
{
    double tolerance = 2.0 * x * x;
    if (tolerance != 0.0)
        tolerance = 1.0 / tolerance;
    VynCache cache;
    long status = linearize(tolerance, nullptr, cache);
    GeoPoint2D* handedOut = nullptr;
    if (status == GeoStatus::Success)
        status = cache.yieldPoints(count, points ? &handedOut : nullptr);
    if (status != GeoStatus::Success) {
        delete[] handedOut;
        if (points)
            *points = nullptr;
        if (count)
            *count = 0;
        return status;
    }
    *points = handedOut;
    return status;
}

bool GeoNurbs::hitTest(const GeoPoint2D& point, double tolerance) const
{
    // The cache refines its answer through the curve's const foot search only.
    CHitTestCache cache(const_cast<GeoNurbs*>(this), point, tolerance);
    linearize(tolerance, nullptr, cache);
    return cache.Hit();
}

long GeoNurbs::nearestPoint(GeoPoint2D point, GeoPoint2D& nearest, double& t, double& distance,
                            double tolerance, bool skipStart) const
{
    distance = kGeoInfinity;
    t = 0.0;
    CNearestTestCache cache(const_cast<GeoNurbs*>(this), point);
    long status = linearize(tolerance, nullptr, cache);
    cache.nearestPoint(nearest, t, distance);

    // No Newton foot settles on a corner, and the cache never compares the walked
    // points themselves: the knots where the curve may turn sharply are candidates.
    GeoRealArray* corners = nullptr;
    if (breaks(1, corners) == GeoStatus::Success) {
        const std::unique_ptr<GeoRealArray> owned(corners);
        for (int i = 0; i < corners->size(); ++i) {
            const double u = (*corners)[i];
            GeoPoint2D corner;
            if (u < m_start || u > m_end || evaluate(u, corner) != GeoStatus::Success)
                continue;
            if (distance > corner.distance(point)) {
                distance = corner.distance(point);
                nearest = corner;
                t = u;
                status = GeoStatus::Success;
            }
        }
    }

    GeoPoint2D end;
    if (!skipStart && startPoint(end) == GeoStatus::Success && distance > end.distance(point)) {
        distance = end.distance(point);
        nearest = end;
        t = m_start;
        status = GeoStatus::Success;
    }
    if (endPoint(end) == GeoStatus::Success && distance > end.distance(point)) {
        distance = end.distance(point);
        nearest = end;
        t = m_end;
        return GeoStatus::Success;
    }
    return status;
}

// ---------------------------------------------------------------- extents

long GeoNurbs::updateExtents(bool, bool, GeoRectangle& rectangle, GeoAffine* affine)
{
    if (!ready())
        return GeoStatus::InvalidCurve;
    const int p = m_knots->degree();
    const int perSpan = p * p;
    if (perSpan < 1)
        return GeoStatus::Success;
    const double s = m_start;
    const double e = m_end;
    const int n = m_knots->size();
    double K = knot(n);
    double first = 0.0;
    double last = 0.0;
    m_knots->getDomainInterval(first, last);
    const double L = last - first;
    const bool open = m_knots->period() == 0.0;

    auto include = [&](double t) {
        GeoPoint2D point;
        const long status = evaluate(t, point);
        if (status == GeoStatus::Success)
            rectangle.include(point, affine);
        return status;
    };

    // The start point belongs to the box of a periodic curve as much as of an open one;
    // only a start before the knots of an open curve is left to the samples past them.
    long status = GeoStatus::Success;
    if (!open || s >= knot(0))
        status = include(s);
    if (!open)
        K = m_period + s;
    double h = std::max(s, knot(0));
    for (int o = 0; status == GeoStatus::Success && h < e && h < K; ++o) {
        const double r = std::min(e, knot(o));
        if (h < r) {
            const double step = (r - h) / perSpan;
            double t = h;
            for (int j = 1; j <= perSpan && status == GeoStatus::Success; ++j) {
                t += step;
                status = include(t);
            }
            h = r;
        }
    }
    if (status == GeoStatus::Success)
        status = include((s + e) / 2.0);
    if (status == GeoStatus::Success)
        status = include(e);
    if (status == GeoStatus::Success && open && e > K) {
        status = include(K);
        if (status == GeoStatus::Success)
            status = include(K + L / 2.0);
    }
    return status;
}

long GeoNurbs::domainExtents(double a, double b, GeoRectangle& rectangle, GeoAffine* affine)
{
    const double savedStart = m_start;
    const double savedEnd = m_end;
    if ((a < b) == (m_end > m_start)) {
        m_start = a;
        m_end = b;
    } else {
        m_start = b;
        m_end = a;
    }
    GeoRectangle box;
    const long status = updateExtents(true, false, box, affine);
    m_start = savedStart;
    m_end = savedEnd;
    if (status != GeoStatus::Success)
        return GeoStatus::NotProvided;
    rectangle.clear();
    rectangle.include(box);
    return GeoStatus::Success;
}

long GeoNurbs::updatePartExtents(bool precise, bool, GeoRectangle& rectangle, int* first, int* last,
                                 GeoAffine* affine)
{
    const int n = pointCount();
    int i = first ? *first : 0;
    int j = last ? *last : n;
    if (j < i)
        std::swap(i, j);
    j = std::min(j, n - 1);
    i = std::max(i, 0);

    GeoRectangle polygonBox;
    for (int k = i; k <= j; ++k)
        polygonBox.include(controlPointGeom(k), affine);

    long status = GeoStatus::NotProvided;
    if (precise) {
        const double side = polygonBox.isValid() ? std::max(polygonBox.width(), polygonBox.height()) : 0.0;
        CNURBSExtentsCache cache(this, affine, &rectangle);
        status = linearize(side * kPartExtentsToleranceShare, affine, cache);
    }
    if (!precise || status != GeoStatus::Success) {
        for (int k = i; k <= j; ++k)
            rectangle.include(controlPointGeom(k), affine);
    }
    return GeoStatus::Success;
}

long GeoNurbs::updateDirectionExtents(const GeoPoint2D& direction, GeoRectangle& rectangle, GeoAffine* affine)
{
    if (!ready())
        return GeoStatus::InvalidCurve;
    if (!bounded())
        return GeoStatus::InvalidArgument;
    const int p = m_knots->degree();
    const int n = m_points->size();

    // Where the curve passes through a control point: the ends of an open curve and
    // every knot of multiplicity p or more.
    for (int i = 0; knot(i) <= m_end + kDomainEndTolerance;) {
        const double value = knot(i);
        int run = 1;
        while (std::fabs(knot(i + run) - value) <= kKnotRunTolerance)
            ++run;
        if (run >= p) {
            GeoPoint2D point;
            const long status = evaluate(value, point);
            if (status != GeoStatus::Success)
                return status;
            rectangle.include(point, affine);
        }
        i += run;
    }

    const bool open = m_knots->period() == 0.0;
    const int firstIndex = open ? 0 : -1;
    const int lastIndex = open ? n - 1 : n;
    std::vector<double> projection;
    for (int f = firstIndex; f <= lastIndex; ++f)
        projection.push_back(controlPointGeom(f).dotProduct(direction));

    // Newton starts at the knots of the turning point's basis function and, because a
    // knot gives the second derivative of one side only (the wrong one at the end of a
    // periodic domain), also in the middle of each span of that support.
    CNURBSExtentDerivative derivative(this, direction);
    std::vector<double> starts;
    for (int f = firstIndex + 2; f <= lastIndex; ++f) {
        const int at = f - firstIndex;
        const double before = projection[at - 1] - projection[at - 2];
        const double after = projection[at] - projection[at - 1];
        if (before * after > kProjectionTurn)
            continue;
        starts.clear();
        for (int k = f; k < f + p; ++k)
            starts.push_back(knot(k));
        for (int k = f - 1; k < f + p; ++k)
            starts.push_back((knot(k) + knot(k + 1)) / 2.0);
        for (double start : starts) {
            double t = 0.0;
            const long status = derivative.newtonRaphson(start, t);
            if (status == GeoStatus::NoFurtherResult)
                continue;
            if (status != GeoStatus::Success)
                return status;
            if (!pullIntoDomain(t))
                continue;
            GeoPoint2D point;
            const long evaluated = evaluate(t, point);
            if (evaluated != GeoStatus::Success)
                return evaluated;
            rectangle.include(point, affine);
        }
    }
    return GeoStatus::Success;
}

// Spans that share control points count as apart; others are apart when the boxes of
// their control points do not overlap (geometric points: those boxes hold the curve).
bool GeoNurbs::disjointSpans(int i, int j) const
{
    const int p = degree();
    if (std::abs(i - j) <= p - 1)
        return true;
    GeoRectangle first;
    GeoRectangle second;
    for (int k = 0; k <= p; ++k) {
        first.include(controlPointGeom(i - p + k));
        second.include(controlPointGeom(j - p + k));
    }
    return !first.intersect(second, false);
}

} // namespace VynSystem
