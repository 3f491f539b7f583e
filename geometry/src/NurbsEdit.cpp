// GeoNurbs editing: control points, weights and domain ends; knot insertion, degree
// elevation and knot removal; pieces (split, subset), joins, the arc-length copy and the
// perpendicular foot. Every new control polygon is made of blossom values of the curve
// (the dual functionals of the refined basis), so refinement, elevation and cutting
// reproduce the curve up to rounding, for rational and periodic curves alike.
#include "geometry/Nurbs.h"

#include "core/VynErrors.h"
#include "geometry/Array.h"
#include "geometry/ControlPoints.h"
#include "geometry/GeoStatus.h"
#include "geometry/MappedCurve.h"
#include "geometry/RationalFunction.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace VynSystem {

namespace {
// Degree elevation reads p + 1 blossom arguments of the degree p + 1 vector.
constexpr int kMaxBlossomArguments = GeoKnots::kMaxDegree + 1;
// A parameter this close to a knot or to a domain end is that knot or end.
constexpr double kKnotSnap = kPivotTolerance;
// split: a parameter within this fraction of the knot domain of an end is that end.
constexpr double kSplitEndFraction = 3e-4;
// joinWith: end control points this close are one shared vertex; curves shorter than
// this are not joined.
constexpr double kSharedEndDistance = 1e-6;
constexpr double kShortestJoinedLength = 1e-6;
// Weights below this break the curve's invariant.
constexpr double kSmallestWeight = kPivotTolerance;
// arcLengthCopy: knot stretches shorter than this add no sample.
constexpr double kShortestStretch = 1e-9;
// perpendicularThru: Newton's method from the nearest point.
constexpr double kNearestPointTolerance = 1e-5;
constexpr int kMaxNewtonSteps = 60;
constexpr double kLargestNewtonStep = 0.1;
constexpr double kFlatDerivative = 1e-6;
constexpr double kNewtonConvergence = 1e-6;
// Knot removal: a ratio this close to 0 or 1 cannot be divided by.
constexpr double kRemovalRatioFloor = kZeroMagnitude;

// A stored control point with its weight: (w·X, w) for a rational curve, (X, 1) else.
struct Homogeneous {
    double x = 0.0;
    double y = 0.0;
    double w = 1.0;
};

Homogeneous interpolate(const Homogeneous& a, const Homogeneous& b, double alpha)
{
    return {(1.0 - alpha) * a.x + alpha * b.x, (1.0 - alpha) * a.y + alpha * b.y,
            (1.0 - alpha) * a.w + alpha * b.w};
}

Homogeneous storedVertex(const GeoNurbs& c, int i)
{
    const GeoPoint2D& P = c.controlPoint(i);
    return {P.x(), P.y(), c.weight(i)};
}

bool isOpen(const GeoNurbs& c)
{
    return c.knotCount() != c.lastKnot();
}

// The span s of c with K(s) <= x < K(s + 1) for x at or after the first knot; an open
// curve's spans are clamped to p .. n - 1. Searched on the full sequence, so that knots
// beyond one period keep their exact values.
int spanOf(const GeoNurbs& c, double x)
{
    const int p = c.degree();
    const int n = c.lastKnot();
    int low = isOpen(c) ? p : 0;
    int high = isOpen(c) ? n - 1 : 2 * n + p + 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (c.knot(middle) <= x)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// The blossom of the polynomial piece of span s at args[0 .. p - 1]: de Boor's steps
// with one argument per level. For K(s) < K(s + 1) no denominator vanishes.
Homogeneous blossom(const GeoNurbs& c, int span, const double* args)
{
    const int p = c.degree();
    Homogeneous d[GeoKnots::kMaxDegree + 1];
    for (int j = 0; j <= p; ++j)
        d[j] = storedVertex(c, span - p + j);
    for (int r = 1; r <= p; ++r) {
        for (int j = p; j >= r; --j) {
            const int l = span - p + j;
            const double low = c.knot(l);
            const double alpha = (args[r - 1] - low) / (c.knot(l + p + 1 - r) - low);
            d[j] = interpolate(d[j - 1], d[j], alpha);
        }
    }
    return d[p];
}

// A non-empty span of the support of basis function i of target, inside the range of
// its blossom arguments when there is one (interpolation rather than extrapolation).
int supportSpan(const GeoKnots& target, int i)
{
    const int q = target.degree();
    for (int m = i + 1; m <= i + q; ++m)
        if (target.knot(m) < target.knot(m + 1))
            return m;
    return i;
}

// The control points (stored form) and weights of c over target, a vector that refines
// c's knots on its domain, of c's degree or one more. Control point i of degree q is the
// degree-q blossom at target knots i + 1 .. i + q; for q = p + 1 that blossom is the mean
// of the p + 1 degree-p blossoms with one argument left out.
long refit(const GeoNurbs& c, const GeoKnots& target, std::unique_ptr<GeoControlPoints>& points,
           std::unique_ptr<GeoRealArray>& weights)
{
    const int p = c.degree();
    const int q = target.degree();
    VYN_REQUIRE(q == p || q == p + 1);
    const int count = target.size();
    long status = GeoStatus::Success;
    auto newPoints = std::make_unique<GeoControlPoints>(count, status);
    if (status != GeoStatus::Success)
        return status;
    std::unique_ptr<GeoRealArray> newWeights;
    if (c.rational()) {
        newWeights = std::make_unique<GeoRealArray>(count, status);
        if (status != GeoStatus::Success)
            return status;
    }
    double args[kMaxBlossomArguments];
    double reduced[kMaxBlossomArguments];
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < q; ++k)
            args[k] = target.knot(i + 1 + k);
        const int span = spanOf(c, target.knot(supportSpan(target, i)));
        Homogeneous h;
        if (q == p) {
            h = blossom(c, span, args);
        } else {
            h = {0.0, 0.0, 0.0};
            for (int left = 0; left < q; ++left) {
                std::copy(args, args + left, reduced);
                std::copy(args + left + 1, args + q, reduced + left);
                const Homogeneous b = blossom(c, span, reduced);
                h = {h.x + b.x, h.y + b.y, h.w + b.w};
            }
            h = {h.x / q, h.y / q, h.w / q};
        }
        (*newPoints)[i].setXY(h.x, h.y);
        if (newWeights)
            (*newWeights)[i] = h.w;
    }
    points = std::move(newPoints);
    weights = std::move(newWeights);
    return GeoStatus::Success;
}

// The clamped piece of c over [from, to], a stretch of c's knot domain.
long cutPiece(const GeoNurbs& c, const GeoKnots& knots, double from, double to, std::unique_ptr<GeoNurbs>& piece)
{
    long status = GeoStatus::Success;
    auto pieceKnots = std::make_unique<GeoKnots>(&knots, from, to, knots.degree(), status);
    if (status != GeoStatus::Success)
        return status;
    std::unique_ptr<GeoControlPoints> points;
    std::unique_ptr<GeoRealArray> weights;
    status = refit(c, *pieceKnots, points, weights);
    if (status != GeoStatus::Success)
        return status;
    auto curve = std::make_unique<GeoNurbs>(pieceKnots.release(), points.release(), weights.release(), status);
    if (status != GeoStatus::Success)
        return status;
    piece = std::move(curve);
    return GeoStatus::Success;
}

long copyOf(const GeoNurbs& c, GeoCurve*& copy)
{
    copy = c.clone();
    return copy ? GeoStatus::Success : GeoStatus::NoMemory;
}

// Removing one copy of the knot U[r] (degree p, control points Q): the copy taken out
// is the last of its run, whose multiplicity s enters the ratios. With the ratios of a
// simple knot, every copy of a run but one would divide by zero from degree 4 on.
struct KnotRemoval {
    int first = 0;
    int last = 0;
    int runEnd = 0;
    int multiplicity = 1;
    // The points that replace Q[first .. last], offset by first - 1.
    std::vector<GeoPoint2D> T;

    int offset() const { return first - 1; }
    // The control point that the removal drops.
    int dropped(int p) const { return (2 * runEnd - multiplicity - p) / 2; }
};

// The distance by which removing U[r] once would move the control polygon, infinite
// where a ratio cannot be divided by.
double removalBound(const std::vector<double>& U, const std::vector<GeoPoint2D>& Q, int p, int r, KnotRemoval& k)
{
    const double u = U[r];
    const int size = static_cast<int>(U.size());
    int runStart = r;
    while (runStart > 0 && U[runStart - 1] == u)
        --runStart;
    k.runEnd = r;
    while (k.runEnd + 1 < size && U[k.runEnd + 1] == u)
        ++k.runEnd;
    k.multiplicity = k.runEnd - runStart + 1;
    k.first = k.runEnd - p;
    k.last = k.runEnd - k.multiplicity;
    const int off = k.offset();
    if (off < 0 || k.last + 1 >= static_cast<int>(Q.size()) || k.last + 1 < off)
        return kGeoInfinity;
    std::vector<GeoPoint2D>& T = k.T;
    T.assign(k.last + 2 - off, GeoPoint2D());
    T[0] = Q[off];
    T[k.last + 1 - off] = Q[k.last + 1];
    auto ratio = [&U, p, u](int i) { return (u - U[i]) / (U[i + p + 1] - U[i]); };
    int i = k.first;
    int j = k.last;
    int ii = 1;
    int jj = k.last - off;
    while (j > i) {
        const double ai = ratio(i);
        const double aj = ratio(j);
        if (!(std::fabs(ai) > kRemovalRatioFloor) || !(std::fabs(1.0 - aj) > kRemovalRatioFloor))
            return kGeoInfinity;
        T[ii] = (1.0 / ai) * (Q[i] - (1.0 - ai) * T[ii - 1]);
        T[jj] = (1.0 / (1.0 - aj)) * (Q[j] - aj * T[jj + 1]);
        ++i;
        ++ii;
        --j;
        --jj;
    }
    double bound = 0.0;
    if (j < i) {
        bound = T[ii - 1].distance(T[jj + 1]);
    } else {
        const double ai = ratio(i);
        bound = Q[i].distance(ai * T[ii + 1] + (1.0 - ai) * T[ii - 1]);
    }
    return std::isnan(bound) ? kGeoInfinity : bound;
}

void removalInput(const GeoNurbs& c, std::vector<double>& U, std::vector<GeoPoint2D>& Q)
{
    U.clear();
    Q.clear();
    for (int i = 0; i < c.knotCount(); ++i)
        U.push_back(c.knot(i));
    for (int i = 0; i < c.pointCount(); ++i)
        Q.push_back(GeoPoint2D(c.controlPoint(i).x(), c.controlPoint(i).y()));
}
} // namespace

// ---------------------------------------------------------------- points, weights, domain

void GeoNurbs::setControlPoint(int i, GeoPoint2D X, double* w)
{
    const double factor = w ? *w : weight(i);
    controlPoint(i).setXY(X.x() * factor, X.y() * factor);
}

long GeoNurbs::setWeight(int i, double w)
{
    // A weight below the floor would break the invariant that sanitize establishes.
    if (!m_weights || !(w >= kSmallestWeight))
        return GeoStatus::InvalidArgument;
    (*m_weights)[wrappedIndex(i)] = w;
    return GeoStatus::Success;
}

long GeoNurbs::rationalize()
{
    if (m_weights || !m_points || m_points->size() == 0)
        return GeoStatus::Success;
    const int n = m_points->size();
    long status = GeoStatus::Success;
    auto weights = std::make_unique<GeoRealArray>(n, status);
    if (status != GeoStatus::Success)
        return status;
    for (int i = 0; i < n; ++i)
        (*weights)[i] = 1.0;
    m_weights = std::move(weights);
    return GeoStatus::Success;
}

long GeoNurbs::normalized()
{
    if (!m_knots || m_knots->size() == 0)
        return GeoStatus::NotProvided;
    m_start = 0.0;
    m_end = 1.0;
    if (m_period != 0.0)
        m_period = 1.0;
    m_knots->normalized();
    return GeoStatus::Success;
}

long GeoNurbs::reparameterized(double x)
{
    if (!m_knots || m_knots->size() == 0)
        return GeoStatus::NotProvided;
    double first = 0.0;
    double last = 0.0;
    m_knots->getDomainInterval(first, last);
    m_start = x;
    m_end = x + (last - first);
    return m_knots->startAt(x);
}

long GeoNurbs::reparameterized(double a, double b)
{
    // A reversed range would leave the knots decreasing.
    if (!m_knots || m_knots->size() == 0 || !(a < b))
        return GeoStatus::NotProvided;
    const long status = m_knots->stretch(a, b);
    if (status != GeoStatus::Success)
        return status;
    m_start = a;
    m_end = b;
    if (m_period != 0.0)
        m_period = b - a;
    return GeoStatus::Success;
}

long GeoNurbs::addSpan(double t, GeoPoint2D& p)
{
    if (m_weights)
        VYN_INVALID_OPERATION();
    if (!m_knots || !m_points)
        return GeoStatus::InvalidCurve;
    if (m_points->size() >= GeoKnots::kMaxStoredKnots)
        return GeoStatus::TooManyKnots;
    const long status = m_knots->addAsLast(t);
    if (status != GeoStatus::Success)
        return status;
    resetEnd(t);
    return m_points->add(p);
}

long GeoNurbs::snapClosed(double tolerance)
{
    if (m_period != 0.0 || pointCount() < 2)
        return GeoStatus::Success;
    const int last = pointCount() - 1;
    const GeoPoint2D first = controlPointGeom(0);
    if (first.distance(controlPointGeom(last)) < tolerance)
        setControlPoint(last, first, nullptr);
    return GeoStatus::Success;
}

long GeoNurbs::snapEnd(SIDE side, const GeoPoint2D& p)
{
    if (!m_knots || m_knots->size() == 0 || m_start != knot(0) || m_end != knot(m_knots->size()))
        VYN_INVALID_OPERATION();
    setControlPoint(side == eLeft ? 0 : pointCount() - 1, p, nullptr);
    return GeoStatus::Success;
}

// ---------------------------------------------------------------- knots and degree

// Moves the curve onto new knots (a refinement, or the same knots one degree higher):
// the control points are refitted with their weights first, so a failure changes nothing.
long GeoNurbs::refitOnto(std::unique_ptr<GeoKnots> knots)
{
    std::unique_ptr<GeoControlPoints> points;
    std::unique_ptr<GeoRealArray> weights;
    const long status = refit(*this, *knots, points, weights);
    if (status != GeoStatus::Success)
        return status;
    m_knots = std::move(knots);
    m_points = std::move(points);
    m_weights = std::move(weights);
    return GeoStatus::Success;
}

long GeoNurbs::insertKnot(double& t, int r, int& index, int& count)
{
    index = 0;
    count = 0;
    if (!ready())
        return GeoStatus::InvalidCurve;
    if (r < 0 || !std::isfinite(t))
        return GeoStatus::InvalidArgument;
    double first = 0.0;
    double last = 0.0;
    m_knots->getDomainInterval(first, last);
    if (m_knots->period() == 0.0) {
        if (t < first - kKnotSnap || t > last + kKnotSnap)
            return GeoStatus::InvalidArgument;
    } else {
        // The stored knots cover one period: the seam is the first knot.
        int shift = 0;
        const long status = m_knots->pullToInterval(t, shift);
        if (status != GeoStatus::Success)
            return status;
        if (t > last - kKnotSnap)
            t = first;
    }
    long status = GeoStatus::Success;
    auto knots = std::make_unique<GeoKnots>(*m_knots, status);
    if (status != GeoStatus::Success)
        return status;
    status = knots->insertKnot(t, r, index, count);
    if (status != GeoStatus::Success || count < 1)
        return status;
    return refitOnto(std::move(knots));
}

long GeoNurbs::insertKnot(double& t, int r)
{
    int index = 0;
    int count = 0;
    return insertKnot(t, r, index, count);
}

long GeoNurbs::elevate()
{
    if (!m_points || m_points->size() == 0)
        VYN_INVALID_OPERATION();
    if (!m_knots || m_knots->size() == 0)
        VYN_INVALID_OPERATION();
    if (!ready())
        return GeoStatus::InvalidCurve;
    long status = GeoStatus::Success;
    auto knots = std::make_unique<GeoKnots>(*m_knots, status);
    if (status != GeoStatus::Success)
        return status;
    status = knots->elevate();
    if (status != GeoStatus::Success)
        return status;
    if (knots->size() > GeoKnots::kMaxStoredKnots)
        return GeoStatus::TooManyKnots;
    // The homogeneous points are elevated with their weights: elevating the stored
    // points alone would bend a rational curve.
    return refitOnto(std::move(knots));
}

void GeoNurbs::removalBounds(QVector<double>& bounds) const
{
    bounds.clear();
    if (!ready())
        return;
    const int p = degree();
    std::vector<double> U;
    std::vector<GeoPoint2D> Q;
    KnotRemoval removal;
    removalInput(*this, U, Q);
    const int size = static_cast<int>(U.size());
    for (int r = p + 1; r <= size - p - 2; ++r)
        bounds.append(removalBound(U, Q, p, r, removal));
}

void GeoNurbs::removeKnot(double tolerance, QVector<double>& knots) const
{
    knots.clear();
    if (!ready())
        return;
    const int p = degree();
    std::vector<double> U;
    std::vector<GeoPoint2D> Q;
    KnotRemoval removal;
    removalInput(*this, U, Q);
    bool lastRemoved = true;
    while (lastRemoved) {
        lastRemoved = false;
        int r = p + 1;
        while (r < static_cast<int>(U.size()) - p - 1) {
            if (!(removalBound(U, Q, p, r, removal) <= tolerance)) {
                lastRemoved = false;
                ++r;
                continue;
            }
            const int off = removal.offset();
            for (int i = removal.first, j = removal.last; j > i; ++i, --j) {
                Q[i] = removal.T[i - off];
                Q[j] = removal.T[j - off];
            }
            Q.erase(Q.begin() + removal.dropped(p));
            U.erase(U.begin() + removal.runEnd);
            // r stays: the knot that moved into place r is tried next.
            lastRemoved = true;
        }
    }
    for (double u : U)
        knots.append(u);
}

// ---------------------------------------------------------------- pieces

long GeoNurbs::split(double t, SIDE side, GeoCurve*& left, GeoCurve*& right) const
{
    left = nullptr;
    right = nullptr;
    if (!ready())
        return GeoStatus::InvalidCurve;
    if (!std::isfinite(t))
        return GeoStatus::InvalidArgument;
    const bool wantLeft = side != eRight;
    const bool wantRight = side != eLeft;
    double a = 0.0;
    double b = 0.0;
    m_knots->getDomainInterval(a, b);
    if (std::fabs((t - a) / (b - a)) < kSplitEndFraction)
        return wantRight ? copyOf(*this, right) : GeoStatus::Success;
    if (std::fabs((t - b) / (b - a)) < kSplitEndFraction)
        return wantLeft ? copyOf(*this, left) : GeoStatus::Success;
    if (t < a || t > b)
        return GeoStatus::InvalidArgument;

    // Onto a knot within 1e-9, so that no knot is left a hair inside a piece.
    int first = 0;
    int last = 0;
    int multiplicity = 0;
    m_knots->getKnot(t, first, last, multiplicity);

    long status = GeoStatus::Success;
    std::unique_ptr<GeoNurbs> leftPiece;
    std::unique_ptr<GeoNurbs> rightPiece;
    if (wantLeft)
        status = cutPiece(*this, *m_knots, a, t, leftPiece);
    if (wantRight) {
        const long rightStatus = cutPiece(*this, *m_knots, t, b, rightPiece);
        if (status == GeoStatus::Success)
            status = rightStatus;
    }
    left = leftPiece.release();
    right = rightPiece.release();
    return status;
}

long GeoNurbs::subset(double a, double b, GeoCurve*& piece) const
{
    piece = nullptr;
    if (!ready())
        return GeoStatus::InvalidCurve;
    if (a < m_start - kKnotSnap || b > m_end + kKnotSnap)
        return GeoStatus::NotProvided;
    if (!(a < b))
        return GeoStatus::InvalidArgument;
    double first = 0.0;
    double last = 0.0;
    m_knots->getDomainInterval(first, last);
    if (std::fabs(a - first) <= kKnotSnap && std::fabs(b - last) <= kKnotSnap)
        return copyOf(*this, piece);
    // A periodic curve whose domain was turned (a closed outline cut at any point) asks
    // for stretches past its first period or across its seam: cut them directly from
    // the periodic knots, which extend to every period.
    const double period = m_knots->period();
    if (period != 0.0 && (a < first - kKnotSnap || b > last + kKnotSnap)) {
        if (b - a > period + kKnotSnap)
            return GeoStatus::InvalidArgument;
        // The knots are cut within the period that holds a, then moved back onto [a, b].
        const double turns = std::floor((a - first) / period);
        std::unique_ptr<GeoNurbs> cut;
        long status = cutPiece(*this, *m_knots, a - turns * period, b - turns * period, cut);
        if (status == GeoStatus::Success)
            status = cut->reparameterized(a);
        if (status == GeoStatus::Success)
            piece = cut.release();
        return status;
    }

    GeoCurve* head = nullptr;
    GeoCurve* unused = nullptr;
    long status = split(b, eLeft, head, unused);
    std::unique_ptr<GeoCurve> headOwner(head);
    if (status != GeoStatus::Success || !head)
        return status;
    // split hands out curves of this class only.
    return static_cast<GeoNurbs*>(head)->split(a, eRight, unused, piece);
}

long GeoNurbs::replaceWithRestriction(double from, double to, GeoCurve*& result)
{
    result = nullptr;
    GeoCurve* piece = nullptr;
    const long status = subset(from, to, piece);
    if (status != GeoStatus::Success) {
        delete piece;
        return status;
    }
    // Nothing to hand back: the curve must stay, or the caller would lose it.
    if (!piece)
        return GeoStatus::Degenerate;
    result = piece;
    delete this;
    return GeoStatus::Success;
}

// ---------------------------------------------------------------- joining

long GeoNurbs::joinWith(GeoNurbs*& other)
{
    if (!other)
        VYN_INVALID_OPERATION();
    if (other == this)
        return GeoStatus::InvalidArgument;
    if (!ready() || !other->ready())
        return GeoStatus::InvalidCurve;
    // A periodic curve has no ends to join at.
    if (m_knots->period() != 0.0 || other->m_knots->period() != 0.0)
        return GeoStatus::InvalidArgument;

    long status = GeoStatus::Success;
    auto c = std::make_unique<GeoNurbs>(*this, status);
    if (status != GeoStatus::Success)
        return status;

    // A restricted end is cut off exactly (a split would snap an end lying within 3e-4
    // of the knot end and leave knots beyond the joint); the start stays a restriction.
    double first = 0.0;
    double last = 0.0;
    c->m_knots->getDomainInterval(first, last);
    if (std::fabs(c->m_end - last) > kKnotSnap) {
        if (!(c->m_end > first && c->m_end < last))
            return GeoStatus::InvalidArgument;
        const double start = c->m_start;
        std::unique_ptr<GeoNurbs> piece;
        status = cutPiece(*c, *c->m_knots, first, c->m_end, piece);
        if (status != GeoStatus::Success)
            return status;
        piece->m_start = start;
        c = std::move(piece);
    }
    // other keeps only its own domain, at both ends.
    other->m_knots->getDomainInterval(first, last);
    if (std::fabs(other->m_start - first) > kKnotSnap || std::fabs(other->m_end - last) > kKnotSnap) {
        const double from = std::max(other->m_start, first);
        const double to = std::min(other->m_end, last);
        if (!(from < to))
            return GeoStatus::InvalidArgument;
        std::unique_ptr<GeoNurbs> piece;
        status = cutPiece(*other, *other->m_knots, from, to, piece);
        if (status != GeoStatus::Success)
            return status;
        delete other;
        other = piece.release();
    }

    const bool shared =
        c->controlPointGeom(c->pointCount() - 1).distance(other->controlPointGeom(0)) <= kSharedEndDistance;

    if (c->rational() != other->rational()) {
        status = c->rational() ? other->rationalize() : c->rationalize();
        if (status != GeoStatus::Success)
            return status;
    }
    while (status == GeoStatus::Success && c->degree() != other->degree())
        status = c->degree() < other->degree() ? c->elevate() : other->elevate();
    if (status != GeoStatus::Success)
        return status;

    if (c->getLength() < kShortestJoinedLength || other->getLength() < kShortestJoinedLength)
        return GeoStatus::Success;

    // other's knots continue from c's end.
    GeoKnots otherKnots(*other->m_knots, status);
    if (status != GeoStatus::Success)
        return status;
    double end = 0.0;
    c->m_knots->getDomainInterval(first, end);
    otherKnots.startAt(end);
    other->m_knots->getDomainInterval(first, last);
    const double otherInterval = last - first;
    status = c->m_knots->joinWith(otherKnots, shared);
    if (status != GeoStatus::Success)
        return status;
    c->m_end += otherInterval;

    const GeoRealArray noWeights;
    CControlVertices vertices(*c->m_points, c->m_weights ? *c->m_weights : noWeights);
    CControlVertices following(*other->m_points, other->m_weights ? *other->m_weights : noWeights);
    // The shared vertex is the mean of two homogeneous vertices: other's weights are
    // scaled (which leaves a rational curve as it is) so that both carry the same
    // weight, else the mean weight would bend the pieces on both sides of the joint.
    if (shared && c->rational()) {
        const double scale = c->weight(c->pointCount() - 1) / other->weight(0);
        for (int i = 0; i < following.Length(); ++i)
            following[i] = following[i] * scale;
    }
    vertices.JoinWith(following, shared);
    std::unique_ptr<GeoControlPoints> points(vertices.GetPoints());
    std::unique_ptr<GeoRealArray> weights(vertices.GetWeights());
    if (!points || !weights)
        return GeoStatus::NoMemory;
    c->m_points = std::move(points);
    c->m_weights = std::move(weights);

    swapDataWith(*c);
    delete other;
    other = nullptr;
    return GeoStatus::Success;
}

// ---------------------------------------------------------------- derived curves

long GeoNurbs::arcLengthCopy(double a, double b, GeoCurve*& copy)
{
    copy = nullptr;
    if (!ready())
        return GeoStatus::InvalidCurve;
    if (!std::isfinite(a) || !std::isfinite(b))
        return GeoStatus::InvalidArgument;
    double first = 0.0;
    double last = 0.0;
    m_knots->getDomainInterval(first, last);
    if (m_knots->period() == 0.0) {
        // Past the knot domain the spans of an open curve do not advance.
        if (a < first - kKnotSnap || b > last + kKnotSnap)
            return GeoStatus::InvalidArgument;
        a = std::max(a, first);
        b = std::min(b, last);
    }

    GeoSpeed speed(this);
    GeoRealArray parameters;
    GeoRealArray integrals;
    GeoRealArray slopes;
    auto append = [&](double t, double integral) {
        double slope = 0.0;
        long status = speed.evaluateInverse(t, slope);
        if (status == GeoStatus::Success)
            status = parameters.add(t);
        if (status == GeoStatus::Success)
            status = integrals.add(integral);
        if (status == GeoStatus::Success)
            status = slopes.add(slope);
        return status;
    };
    long status = append(a, 0.0);
    if (status != GeoStatus::Success)
        return status;
    if (b > a) {
        int span = 0;
        status = m_knots->findSpan(a, span);
        if (status != GeoStatus::Success)
            return status;
        const int p = degree();
        double running = a;
        for (int i = span + 1; running < b; ++i) {
            const double next = std::min(b, knot(i));
            if (next - running < kShortestStretch) {
                running = std::max(running, next);
                continue;
            }
            const double step = (next - running) / p;
            for (int k = 1; k <= p; ++k) {
                const double from = parameters.last();
                const double to = k == p ? next : running + k * step;
                double part = 0.0;
                status = GeoCurve::integrate(speed, from, to, part);
                if (status == GeoStatus::Success)
                    status = append(to, integrals.last() + part);
                if (status != GeoStatus::Success)
                    return status;
            }
            running = next;
        }
    }
    auto mapping = std::make_unique<GeoRationalFunction>(integrals, parameters, slopes, status);
    if (status != GeoStatus::Success)
        return status;
    copy = new GeoMappedCurve(this, mapping.release());
    return GeoStatus::Success;
}

long GeoNurbs::perpendicularThru(const GeoPoint2D& p, const GeoPoint2D& q, GeoPoint2D& foot, double& t)
{
    if (!ready() || !(m_end > m_start))
        return GeoStatus::NotProvided;
    const double scale = std::sqrt(m_end - m_start) / 10.0;
    GeoPoint2D nearest;
    double x = 0.0;
    double distance = 0.0;
    if (nearestPoint(q, nearest, x, distance, kNearestPointTolerance, false) != GeoStatus::Success)
        return GeoStatus::NotProvided;
    double cap = (m_end - m_start) * 0.125;
    bool lastPositive = true;
    for (int iteration = 0; iteration < kMaxNewtonSteps; ++iteration) {
        GeoPoint2D d[3];
        if (evaluate(x, 2, d) != GeoStatus::Success)
            return GeoStatus::NotProvided;
        const GeoPoint2D v = p - d[0];
        const double D = d[2].dotProduct(v) - d[1].dotProduct(d[1]);
        if (!(std::fabs(D) > kFlatDerivative))
            return GeoStatus::NotProvided;
        double step = -d[1].dotProduct(v) / D;
        if (std::fabs(step) > kLargestNewtonStep)
            step = std::copysign(cap / 10.0, step);
        const bool positive = step >= 0.0;
        if (positive != lastPositive)
            cap /= 2.0;
        lastPositive = positive;
        x += step;
        // A periodic curve keeps its parameter within one period from its start.
        if (m_period > 0.0) {
            x = m_start + std::fmod(x - m_start, m_period);
            if (x < m_start)
                x += m_period;
        }
        if (std::fabs(step) / scale <= kNewtonConvergence) {
            GeoPoint2D tangent;
            if (evaluate(x, foot, tangent) != GeoStatus::Success)
                return GeoStatus::NotProvided;
            t = x;
            return m_start <= x && x <= m_end ? GeoStatus::Success : GeoStatus::NotProvided;
        }
    }
    return GeoStatus::NotProvided;
}

} // namespace VynSystem
