// GeoNurbs: construction, accessors, evaluation (basis sums and de Boor), integration,
// length, seeds, cusps and slices, and the edits that keep a curve consistent
// (sanitize, domain ends, reversal, transforms). The walk lives in NurbsWalk.cpp.
#include "geometry/Nurbs.h"

#include "core/VynErrors.h"
#include "geometry/Array.h"
#include "geometry/GeoStatus.h"
#include "geometry/Trnsform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace VynSystem {

namespace {
// Working arrays of evaluation hold one value per basis function of the highest degree.
constexpr int kMaxOrder = GeoKnots::kMaxDegree + 1;
// A weight sum below this has no point to divide by.
constexpr double kWeightFloor = kPivotTolerance;
// Knots closer than this are one knot.
constexpr double kKnotRunTolerance = kZeroMagnitude;
// Control polygon corners: cross product of the two edges above this.
constexpr double kCornerTolerance = 1e-6;
// Integration: stretches shorter than this add nothing.
constexpr double kShortestIntegral = 1e-6;
// Lengths: five-point Gauss-Legendre panels per knot span, from this many, doubled up
// to the maximum until two estimates agree to the relative tolerance.
constexpr int kLengthPanels = 2;
constexpr int kMaxLengthPanels = 2 * 1024;
constexpr double kLengthRelativeTolerance = 1e-12;
// The five-point rule on [-1, 1]: the centre and the symmetric pairs.
constexpr double kGaussCentreWeight = 0.56888888888888888889;
constexpr int kGaussPairs = 2;
constexpr double kGaussNodes[kGaussPairs] = {0.53846931010568309104, 0.90617984593866399280};
constexpr double kGaussWeights[kGaussPairs] = {0.47862867049936646804, 0.23692688505618908751};
// setDomain keeps at least this much parameter between the ends.
constexpr double kShortestDomain = 1e-6;

GeoPoint2D divided(const GeoPoint2D& p, double w)
{
    return GeoPoint2D(p.x() / w, p.y() / w);
}
} // namespace

// ---------------------------------------------------------------- construction

GeoNurbs::GeoNurbs() = default;

GeoNurbs::GeoNurbs(const GeoNurbs& c, long& status)
    : GeoCurve(c), m_start(c.m_start), m_end(c.m_end), m_period(c.m_period), m_planar(c.m_planar)
{
    status = GeoStatus::Success;
    if (c.m_points) {
        m_points = std::make_unique<GeoControlPoints>(*c.m_points, status);
        if (status != GeoStatus::Success) {
            purge();
            return;
        }
    }
    if (c.m_knots) {
        m_knots = std::make_unique<GeoKnots>(*c.m_knots, status);
        if (status != GeoStatus::Success) {
            purge();
            return;
        }
    }
    if (c.m_weights) {
        m_weights = std::make_unique<GeoRealArray>(*c.m_weights, status);
        if (status != GeoStatus::Success)
            purge();
    }
}

GeoNurbs::GeoNurbs(GeoKnots*& knots, GeoControlPoints*& points, long& status)
{
    status = takeOver(knots, points, nullptr);
}

GeoNurbs::GeoNurbs(GeoKnots* knots, GeoControlPoints* points, GeoRealArray* weights, long& status)
{
    if (!knots || !points) {
        status = GeoStatus::InvalidArgument;
        return;
    }
    status = takeOver(knots, points, weights);
}

GeoNurbs::GeoNurbs(GeoKnots* knots, GeoControlPoints* points, GeoRealArray* weights, double start, double end,
                   double period, long& status)
{
    if (!knots || !points) {
        status = GeoStatus::InvalidArgument;
        return;
    }
    m_start = start;
    m_end = end;
    m_period = period;
    status = takeOver(knots, points, weights);
}

GeoNurbs::GeoNurbs(int degree, int n, long& status)
{
    if (n < 0) {
        status = GeoStatus::InvalidArgument;
        return;
    }
    m_knots = std::make_unique<GeoKnots>(degree, n, status);
    if (status == GeoStatus::Success)
        m_points = std::make_unique<GeoControlPoints>(n, status);
    if (status != GeoStatus::Success) {
        purge();
        return;
    }
    m_planar = m_points->isPlanar();
}

GeoNurbs::~GeoNurbs() = default;

// Knots, points, a degree the working arrays hold and a knot interval that the span
// loops can advance through: what every operation past the accessors needs.
bool GeoNurbs::ready() const
{
    if (!m_knots || !m_points || m_knots->size() == 0 || m_points->size() == 0)
        return false;
    const int p = m_knots->degree();
    if (p < 1 || p > GeoKnots::kMaxDegree)
        return false;
    double first = 0.0;
    double last = 0.0;
    m_knots->getDomainInterval(first, last);
    return last - first > 0.0;
}

long GeoNurbs::takeOver(GeoKnots* knots, GeoControlPoints* points, GeoRealArray* weights)
{
    m_knots.reset(knots);
    m_points.reset(points);
    m_weights.reset(weights);
    if (!m_knots || !m_points) {
        purge();
        return GeoStatus::InvalidArgument;
    }
    m_planar = m_points->isPlanar();
    const long status = sanitize();
    if (status != GeoStatus::Success)
        purge();
    return status;
}

GeoCurve* GeoNurbs::clone() const
{
    long status = GeoStatus::Success;
    auto copy = std::make_unique<GeoNurbs>(*this, status);
    if (status != GeoStatus::Success)
        return nullptr;
    return copy.release();
}

// ---------------------------------------------------------------- accessors

int GeoNurbs::degree() const
{
    return m_knots ? m_knots->degree() : 0;
}

void GeoNurbs::setDegree(int degree)
{
    if (m_knots)
        m_knots->setDegree(degree);
}

int GeoNurbs::knotCount() const
{
    return m_knots ? m_knots->knotCount() : 0;
}

int GeoNurbs::lastKnot() const
{
    return m_knots ? m_knots->size() : 0;
}

double GeoNurbs::knot(int i) const
{
    VYN_REQUIRE(m_knots && m_knots->size() > 0);
    return m_knots->knot(i);
}

void GeoNurbs::setKnot(int i, double x)
{
    if (m_knots)
        m_knots->set(i, x);
}

int GeoNurbs::pointCount() const
{
    return m_points ? m_points->size() : 0;
}

GeoPoint2D& GeoNurbs::controlPoint(int i) const
{
    VYN_REQUIRE(m_points);
    return (*m_points)[i];
}

GeoPoint2D GeoNurbs::controlPointGeom(int i) const
{
    if (m_weights)
        return controlPoint(i) / weight(i);
    return controlPoint(i);
}

double GeoNurbs::weight(int i) const
{
    if (!m_weights)
        return 1.0;
    return (*m_weights)[wrappedIndex(i)];
}

int GeoNurbs::wrappedIndex(int i) const
{
    const int n = m_weights->size();
    VYN_REQUIRE(n > 0);
    i %= n;
    return i < 0 ? i + n : i;
}

void GeoNurbs::setInterval()
{
    if (m_knots && m_knots->size() > 0)
        m_knots->setInterval(m_start, m_end, m_period);
}

bool GeoNurbs::bounded() const
{
    return m_start > -kGeoInfinity && m_end < kGeoInfinity;
}

bool GeoNurbs::closed() const
{
    if (m_period != 0.0)
        return true;
    if (!m_points || m_points->size() < 2)
        return false;
    // The ends of an open curve are the geometric end points: stored points of a
    // rational curve carry their weights.
    return controlPointGeom(0).equals(controlPointGeom(m_points->size() - 1), kPointEqualTolerance);
}

int GeoNurbs::complexity() const
{
    const int p = degree();
    return 12 * p * p * pointCount();
}

// ---------------------------------------------------------------- evaluation

// A0..A2 = Σ N·P (and its derivatives) and W0..W2 = Σ N·w over the span of t.
long GeoNurbs::evaluateBasisSums(double t, int order, GeoPoint2D* sums, double* weightSums) const
{
    if (!ready())
        return GeoStatus::InvalidCurve;
    int span = 0;
    const long status = m_knots->findSpan(t, span);
    if (status != GeoStatus::Success)
        return status;
    return evaluateSpanSums(span, t, order, sums, weightSums);
}

// The sums of one span's polynomial piece, also at (or past) the span's ends: there it
// gives the one-sided derivatives a sharp knot has.
long GeoNurbs::evaluateSpanSums(int span, double t, int order, GeoPoint2D* sums, double* weightSums) const
{
    const int p = m_knots->degree();
    double N[3][kMaxOrder] = {};
    // Degree 1 has no second derivative: its row stays 0.
    m_knots->evaluateBasis(span, t, N[0], order >= 1 ? N[1] : nullptr, order >= 2 && p >= 2 ? N[2] : nullptr);

    for (int d = 0; d <= order; ++d) {
        double x = 0.0;
        double y = 0.0;
        double w = 0.0;
        for (int i = 0; i <= p; ++i) {
            const int j = span - p + i;
            const GeoPoint2D& P = (*m_points)[j];
            x += N[d][i] * P.x();
            y += N[d][i] * P.y();
            w += N[d][i] * weight(j);
        }
        sums[d] = GeoPoint2D(x, y);
        weightSums[d] = w;
    }
    return GeoStatus::Success;
}

long GeoNurbs::evaluate(double t, int n, GeoPoint2D* derivatives) const
{
    if (n > 2)
        return GeoStatus::NotProvided;
    if (n < 0 || !derivatives)
        return GeoStatus::InvalidArgument;
    GeoPoint2D A[3];
    double W[3] = {};
    const long status = evaluateBasisSums(t, 2, A, W);
    if (status != GeoStatus::Success)
        return status;
    if (!m_weights || W[0] < kWeightFloor) {
        std::copy(A, A + 3, derivatives);
        return m_weights ? GeoStatus::NoTangent : GeoStatus::Success;
    }
    // Quotient rule on the homogeneous form.
    const GeoPoint2D C = divided(A[0], W[0]);
    const GeoPoint2D C1 = divided(A[1] - W[1] * C, W[0]);
    const GeoPoint2D C2 = divided(A[2] - 2.0 * W[1] * C1 - W[2] * C, W[0]);
    derivatives[0] = C;
    derivatives[1] = C1;
    derivatives[2] = C2;
    return GeoStatus::Success;
}

long GeoNurbs::evaluate(double t, GeoPoint2D& point, GeoPoint2D& derivative) const
{
    GeoPoint2D A[2];
    double W[2] = {};
    const long status = evaluateBasisSums(t, 1, A, W);
    if (status != GeoStatus::Success)
        return status;
    if (!m_weights || W[0] < kWeightFloor) {
        point = A[0];
        derivative = A[1];
        return m_weights ? GeoStatus::NoTangent : GeoStatus::Success;
    }
    const GeoPoint2D C = divided(A[0], W[0]);
    point = C;
    derivative = divided(A[1] - W[1] * C, W[0]);
    return GeoStatus::Success;
}

long GeoNurbs::evaluate(double t, GeoPoint2D& point) const
{
    GeoPoint2D H;
    double w = 1.0;
    const long status = evaluateHomogeneous(t, H, w);
    if (status != GeoStatus::Success)
        return status;
    if (!m_weights) {
        point = H;
        return GeoStatus::Success;
    }
    // Like the other evaluations: a vanishing weight sum is a status, not an exception.
    if (!(w >= kWeightFloor))
        return GeoStatus::NoTangent;
    point = divided(H, w);
    return GeoStatus::Success;
}

long GeoNurbs::evaluateHomogeneous(double t, GeoPoint2D& point, double& weight) const
{
    if (!ready())
        return GeoStatus::InvalidCurve;
    int span = 0;
    const long status = m_knots->findSpan(t, span);
    if (status != GeoStatus::Success)
        return status;

    const int p = m_knots->degree();
    // U[m] = K(span - p + 1 + m): the 2p knots around the span.
    double U[2 * kMaxOrder];
    for (int m = 0; m < 2 * p; ++m)
        U[m] = m_knots->knot(span - p + 1 + m);

    double x[kMaxOrder];
    double y[kMaxOrder];
    double w[kMaxOrder];
    for (int j = 0; j <= p; ++j) {
        const GeoPoint2D& P = (*m_points)[span - p + j];
        x[j] = P.x();
        y[j] = P.y();
        w[j] = this->weight(span - p + j);
    }
    for (int r = 1; r <= p; ++r) {
        for (int j = p; j >= r; --j) {
            const double low = U[j - 1];
            const double high = U[j + p - r];
            const double gap = high - low;
            const double alpha = gap > kKnotRunTolerance ? (t - low) / gap : 0.0;
            x[j] = (1.0 - alpha) * x[j - 1] + alpha * x[j];
            y[j] = (1.0 - alpha) * y[j - 1] + alpha * y[j];
            w[j] = (1.0 - alpha) * w[j - 1] + alpha * w[j];
        }
    }
    point = GeoPoint2D(x[p], y[p]);
    weight = m_weights ? w[p] : 1.0;
    return GeoStatus::Success;
}

// ---------------------------------------------------------------- measures

long GeoNurbs::integrate(GeoRealFunction& f, double a, double b, double& result) const
{
    result = 0.0;
    if (!ready())
        return GeoStatus::InvalidCurve;
    const int n = m_knots->size();
    double highest = 0.0;
    if (m_knots->period() == 0.0) {
        if (a < knot(0) - kPivotTolerance)
            return GeoStatus::InvalidArgument;
        highest = knot(n) + kPivotTolerance;
    } else {
        highest = m_period + a + kPivotTolerance;
    }
    if (b > highest)
        return GeoStatus::InvalidArgument;
    int span = 0;
    const long status = m_knots->findSpan(a, span);
    if (status != GeoStatus::Success)
        return status;
    if (b - a <= kShortestIntegral)
        return GeoStatus::Success;

    double e = a;
    while (b - e > kShortestIntegral) {
        const double h = std::min(knot(span + 1), b);
        ++span;
        if (std::fabs(h - e) <= kZeroMagnitude)
            continue;
        double part = 0.0;
        const long partStatus = GeoCurve::integrate(f, e, h, part);
        if (partStatus != GeoStatus::Success)
            return partStatus;
        result += part;
        e = h;
    }
    return GeoStatus::Success;
}

double GeoNurbs::getLength(double a, double b) const
{
    // A degree-1 curve is straight between its knots: its chords are exact. Otherwise
    // the speed is smooth only inside a knot span, so each span is integrated alone and
    // a long spline is measured as exactly as a single arc.
    if (degree() == 1)
        return sumOverSpans(a, b, [this](double from, double to) { return chordLength(from, to); });
    return sumOverSpans(a, b, [this](double from, double to) { return spanLength(from, to); });
}

// The sum of measure(from, to) over the pieces of [a, b] between consecutive knots
// (past the last knot of an open curve, one piece to the end), negative for b < a.
double GeoNurbs::sumOverSpans(double a, double b, const std::function<double(double, double)>& measure) const
{
    if (!ready() || !(a != b))
        return 0.0;
    const double low = std::min(a, b);
    const double high = std::max(a, b);
    int span = 0;
    if (m_knots->findSpan(low, span) != GeoStatus::Success)
        return 0.0;
    const bool open = m_knots->period() == 0.0;
    const int lastBreak = m_knots->size();
    double sum = 0.0;
    double t = low;
    for (int i = span + 1; t < high; ++i) {
        const double e = (open && i > lastBreak) ? high : std::min(high, knot(i));
        if (e <= t)
            continue;
        sum += measure(t, e);
        t = e;
    }
    return b < a ? -sum : sum;
}

double GeoNurbs::chordLength(double a, double b) const
{
    GeoPoint2D from;
    GeoPoint2D to;
    if (evaluate(a, from) != GeoStatus::Success || evaluate(b, to) != GeoStatus::Success)
        return 0.0;
    return from.distance(to);
}

// The speed of the span's own piece at t (one-sided at the span's ends).
double GeoNurbs::spanSpeed(int span, double t) const
{
    GeoPoint2D A[2];
    double W[2] = {};
    if (evaluateSpanSums(span, t, 1, A, W) != GeoStatus::Success)
        return 0.0;
    if (!m_weights || W[0] < kWeightFloor)
        return A[1].module();
    const GeoPoint2D C = divided(A[0], W[0]);
    return divided(A[1] - W[1] * C, W[0]).module();
}

// Composite Gauss-Legendre on the speed of the one piece that covers [a, b], the panels
// doubled until two estimates agree: the piece is smooth up to its ends, so the rule
// converges fast, and a sharp knot at an end never lends the next piece's tangent.
double GeoNurbs::spanLength(double a, double b) const
{
    int span = 0;
    if (m_knots->findSpan(0.5 * (a + b), span) != GeoStatus::Success)
        return 0.0;
    auto gauss = [this, span, a, b](int panels) {
        const double h = (b - a) / panels;
        double sum = 0.0;
        for (int panel = 0; panel < panels; ++panel) {
            const double middle = a + (panel + 0.5) * h;
            double panelSum = kGaussCentreWeight * spanSpeed(span, middle);
            for (int i = 0; i < kGaussPairs; ++i) {
                const double offset = 0.5 * h * kGaussNodes[i];
                panelSum += kGaussWeights[i] * (spanSpeed(span, middle - offset) + spanSpeed(span, middle + offset));
            }
            sum += 0.5 * h * panelSum;
        }
        return sum;
    };
    double estimate = gauss(kLengthPanels);
    for (int panels = 2 * kLengthPanels; panels <= kMaxLengthPanels; panels *= 2) {
        const double refined = gauss(panels);
        const bool converged = std::abs(refined - estimate) <= kLengthRelativeTolerance * std::abs(refined);
        estimate = refined;
        if (converged)
            break;
    }
    return estimate;
}

double GeoNurbs::getLength() const
{
    return getLength(m_start, m_end);
}

double GeoNurbs::length() const
{
    return getLength();
}

long GeoNurbs::length(double& length) const
{
    length = getLength();
    return GeoStatus::Success;
}

long GeoNurbs::getLength(double a, double b, double& length) const
{
    length = getLength(a, b);
    return GeoStatus::Success;
}

// ---------------------------------------------------------------- breaks, seeds, cusps

long GeoNurbs::breaks(int continuity, GeoRealArray*& array) const
{
    if (!ready()) {
        array = nullptr;
        return GeoStatus::InvalidCurve;
    }
    return m_knots->breaks(m_start, m_end, continuity, array);
}

long GeoNurbs::seeds(GeoRealArray& array, double* from, double* to) const
{
    if (!ready())
        return GeoStatus::InvalidCurve;
    const int p = m_knots->degree();
    const int perSpan = p * p;
    if (perSpan < 1)
        return GeoStatus::Success;
    const double a = from ? *from : m_start;
    const double b = to ? *to : m_end;
    const int n = m_knots->size();
    double first = 0.0;
    double last = 0.0;
    m_knots->getDomainInterval(first, last);
    const double L = last - first;
    const bool open = m_knots->period() == 0.0;

    long status = GeoStatus::Success;
    double E = knot(n);
    if (open) {
        if (a < knot(0)) {
            status = array.add(knot(0) - L / 2.0);
            if (status == GeoStatus::Success)
                status = array.add(knot(0));
            if (status != GeoStatus::Success)
                return status;
        }
    } else {
        E = m_period + a;
    }

    double m = std::max(a, knot(0));
    for (int o = 0; b > m && E > m; ++o) {
        const double t = std::min(b, knot(o));
        if (m < t) {
            const double s = (t - m) / perSpan;
            double value = m;
            for (int k = 0; k < perSpan; ++k) {
                value += s;
                status = array.add(value);
                if (status != GeoStatus::Success)
                    return status;
            }
            m = t;
        }
    }
    if (open && b > E) {
        status = array.add(E);
        if (status == GeoStatus::Success)
            status = array.add(E + L / 2.0);
        if (status != GeoStatus::Success)
            return status;
    }
    array.addSort(m_start);
    array.addSort(E);
    return status;
}

// The end of the domain is never a cusp: the last slice reaches it anyway, and on an
// open curve the control point after the last one would wrap to the first.
long GeoNurbs::nextCusp(double t, double& next)
{
    next = t;
    int span = 0;
    if (!ready() || !bounded() || m_knots->findSpan(t, span) != GeoStatus::Success)
        return GeoStatus::NoFurtherResult;
    // Past the last stored knot an open curve has only its clamped end.
    const int lastCandidate = m_knots->period() == 0.0 ? m_knots->size() : std::numeric_limits<int>::max();
    int d = span + 1;
    while (m_end > next) {
        while (std::fabs(knot(d) - next) <= kKnotRunTolerance && d < lastCandidate)
            ++d;
        next = knot(d);
        if (next >= m_end || d >= lastCandidate) {
            next = m_end;
            return GeoStatus::NoFurtherResult;
        }
        if (!controlPointGeom(d - 1).collinear(controlPointGeom(d), controlPointGeom(d - 2), kCornerTolerance))
            return GeoStatus::Success;
    }
    return GeoStatus::NoFurtherResult;
}

long GeoNurbs::nextSlice(double& t, GeoCurve*& slice)
{
    slice = nullptr;
    double next = m_end;
    const long status = nextCusp(t, next);
    if (status == GeoStatus::Success) {
        GeoCurve* copy = clone();
        if (!copy)
            return GeoStatus::NoMemory;
        copy->resetStart(t);
        copy->resetEnd(next);
        slice = copy;
        t = next;
        return status;
    }
    if (next != m_end)
        VYN_INVALID_OPERATION();
    // The last slice is the curve itself; narrowed to start at t, it does not cover
    // again what the earlier slices handed out.
    resetStart(t);
    slice = this;
    t = next;
    return status;
}

// ---------------------------------------------------------------- editing

long GeoNurbs::sanitize()
{
    if (!m_knots || !m_points || m_knots->size() != m_points->size())
        return GeoStatus::InvalidCurve;
    if (m_knots->sanitize() != GeoStatus::Success)
        return GeoStatus::InvalidCurve;
    const int n = m_points->size();
    if (m_weights) {
        if (m_weights->size() != n)
            return GeoStatus::InvalidCurve;
        bool unit = true;
        for (int i = 0; i < n; ++i) {
            const double w = (*m_weights)[i];
            if (!(w >= kWeightFloor))
                return GeoStatus::InvalidCurve;
            unit = unit && w == 1.0;
        }
        // Only unit weights can go without touching the stored points: any other common
        // weight is kept, since dropping it would scale the curve about the origin.
        if (unit)
            m_weights.reset();
    }
    setInterval();
    long status = GeoStatus::Success;
    if (m_weights)
        status = m_weights->reallocateToSize();
    if (status == GeoStatus::Success)
        status = m_points->reallocateToSize();
    if (status == GeoStatus::Success)
        status = m_knots->reallocateToSize();
    return status;
}

void GeoNurbs::purge()
{
    m_points.reset();
    m_knots.reset();
    m_weights.reset();
    m_start = 0.0;
    m_end = 0.0;
    m_period = 0.0;
}

void GeoNurbs::initialize()
{
    // The owning pointers leave nothing that another owner could still hold: what the
    // curve has is released rather than dropped.
    purge();
    m_planar = true;
}

void GeoNurbs::swapDataWith(GeoNurbs& other)
{
    std::swap(m_start, other.m_start);
    std::swap(m_end, other.m_end);
    std::swap(m_period, other.m_period);
    std::swap(m_planar, other.m_planar);
    std::swap(m_knots, other.m_knots);
    std::swap(m_points, other.m_points);
    std::swap(m_weights, other.m_weights);
}

long GeoNurbs::setDomain(double from, double to)
{
    if (!(from < to - kShortestDomain))
        return GeoStatus::NotProvided;
    m_start = from;
    m_end = to;
    return GeoStatus::Success;
}

long GeoNurbs::resetStart(double x)
{
    if (!(x <= m_end))
        return GeoStatus::NotProvided;
    m_start = x;
    return GeoStatus::Success;
}

long GeoNurbs::resetEnd(double x)
{
    if (!(x >= m_start))
        return GeoStatus::NotProvided;
    m_end = x;
    return GeoStatus::Success;
}

bool GeoNurbs::pullIntoDomain(double& t) const
{
    return GeoCurve::pullIntoDomain(t);
}

long GeoNurbs::reverse()
{
    if (!ready())
        return GeoStatus::InvalidCurve;
    const double E = knot(m_knots->size() + m_knots->degree());
    const double oldStart = m_start;
    const double oldEnd = m_end;
    long status = m_knots->reverse();
    if (status != GeoStatus::Success)
        return status;
    status = m_points->reverseOrder();
    if (status != GeoStatus::Success)
        return status;
    if (m_weights)
        m_weights->reverse();
    setInterval();
    // A restricted domain stays restricted to the mirrored stretch.
    m_start = knot(0) + (E - oldEnd);
    m_end = m_start + (oldEnd - oldStart);
    return GeoStatus::Success;
}

long GeoNurbs::transform(GeoTransform& transform)
{
    if (!transform.affine())
        VYN_INVALID_OPERATION();
    for (int i = 0; i < pointCount(); ++i) {
        GeoPoint2D X = controlPointGeom(i);
        transform.applyToPoint(X, X);
        const double w = weight(i);
        (*m_points)[i].setXY(X.x() * w, X.y() * w);
    }
    return GeoStatus::Success;
}

long GeoNurbs::move(const GeoPoint2D& offset)
{
    for (int i = 0; i < pointCount(); ++i) {
        GeoPoint2D& P = (*m_points)[i];
        const double w = weight(i);
        P.setXY(P.x() + w * offset.x(), P.y() + w * offset.y());
    }
    return GeoStatus::Success;
}

} // namespace VynSystem
