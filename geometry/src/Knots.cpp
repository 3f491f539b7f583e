// Knot vectors: periodic extension of the stored knots, the knot search with its
// per-thread starting hint, the Cox-de Boor basis functions with their derivatives,
// and the knot edits that the NURBS operations build on.
#include "geometry/Knots.h"

#include "core/VynErrors.h"
#include "geometry/GeoStatus.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

namespace VynSystem {

namespace {

// Knots this close to the first knot of their run belong to the run.
constexpr double kKnotRunTolerance = 1e-9;
// A Cox-de Boor quotient over a knot difference this small counts as 1 when its
// numerator is as small, else as 0.
constexpr double kBasisQuotientGuard = 1e-11;
// A parameter farther than this many periods from the domain is refused.
constexpr int kMaxPeriodsAway = 8;
// Intervals and target ranges this short cannot be stretched or normalised.
constexpr double kMinStretchLength = 1e-15;
// Relative tolerance of equal knots in the continuity breaks.
constexpr double kBreakRelativeTolerance = 1e-12;

// Each thread remembers, for a few knot vectors, the span it found last: evaluations
// along a curve then cost a few comparisons, while a const search writes nothing that
// another thread reads. The hint decides only where a search starts, never its
// result, so a stale entry (an edited or destroyed vector) is harmless once clamped.
struct SpanHint {
    const GeoKnots* owner = nullptr;
    int span = 0;
};
constexpr int kSpanHintSlots = 16;
thread_local SpanHint t_spanHints[kSpanHintSlots];

SpanHint& spanHintFor(const GeoKnots* knots)
{
    const auto address = reinterpret_cast<std::uintptr_t>(knots);
    return t_spanHints[(address / alignof(GeoKnots)) % kSpanHintSlots];
}

bool isValidDegree(int degree)
{
    return degree >= 1 && degree <= GeoKnots::kMaxDegree;
}

// Integer division rounding towards minus infinity, with the remainder in 0..n-1.
int floorDivide(int i, int n, int& remainder)
{
    int quotient = i / n;
    remainder = i % n;
    if (remainder < 0) {
        remainder += n;
        --quotient;
    }
    return quotient;
}

// The last position in lo..hi-1 whose value is not above t (lo when there is none),
// by the same bisection as the array's search, which may write the sorted flag.
int bisect(const double* values, double t, int lo, int hi)
{
    int middle = (lo + hi) / 2;
    while (middle != lo) {
        if (t >= values[middle])
            lo = middle;
        else
            hi = middle;
        middle = (lo + hi) / 2;
    }
    return lo;
}

double basisQuotient(double numerator, double difference)
{
    if (std::abs(difference) <= kBasisQuotientGuard)
        return std::abs(numerator) <= kBasisQuotientGuard ? 1.0 : 0.0;
    return numerator / difference;
}

// The derivative quotients meet a zero difference only in an empty span, where the
// basis value beside it is zero as well.
double derivativeQuotient(double value, double difference)
{
    return difference == 0.0 ? 0.0 : value / difference;
}

} // namespace

GeoKnots::GeoKnots(const GeoKnots& other)
    : GeoRealArray(other)
    , m_degree(other.m_degree)
    , m_currentSpan(other.m_currentSpan)
    , m_interval(other.m_interval)
{
}

GeoKnots::GeoKnots(const GeoKnots& other, long& status)
    : GeoRealArray(other, status)
    , m_degree(other.m_degree)
    , m_currentSpan(other.m_currentSpan)
    , m_interval(other.m_interval)
{
}

GeoKnots::GeoKnots(int degree, int count, long& status)
    : GeoRealArray(count, status)
    , m_degree(degree)
{
    if (status != GeoStatus::Success)
        return;
    if (count > kMaxStoredKnots || !isValidDegree(degree))
        status = GeoStatus::InvalidCurve;
}

GeoKnots::GeoKnots(const GeoRealArray& knots, int degree, long& status)
    : GeoRealArray(knots, status)
{
    if (status != GeoStatus::Success)
        return;
    const int listed = knots.size();
    if (listed < 2 || listed > kMaxStoredKnots || !isValidDegree(degree)) {
        status = GeoStatus::InvalidCurve;
        return;
    }
    m_degree = degree;
    // The last listed value is the domain end, implied by the interval.
    m_interval = knots[listed - 1] - knots[0];
    m_size = listed - 1;
    m_currentSpan = listed - 2;
}

GeoKnots::GeoKnots(const GeoKnots& other, int degree, long& status)
    : m_degree(degree)
    , m_interval(other.m_interval)
{
    status = GeoStatus::Success;
    if (!isValidDegree(degree)) {
        status = GeoStatus::InvalidArgument;
        return;
    }
    const int otherDegree = other.m_degree;
    const int n = other.m_size;
    int i = 0;
    while (i < n) {
        const int runStart = i;
        const double value = other[i];
        for (++i; i < n && std::abs(other[i] - value) <= kKnotRunTolerance; ++i) {
        }
        const int runLength = i - runStart;
        // Only the clamped start may be longer than the old degree allows.
        if (runLength > otherDegree && i > otherDegree + 1) {
            status = GeoStatus::NotProvided;
            break;
        }
        const int copies = std::max(1, degree + runLength - otherDegree);
        for (int c = 0; c < copies && status == GeoStatus::Success; ++c)
            status = add(value);
        if (status != GeoStatus::Success)
            break;
    }
    if (status == GeoStatus::Success && m_size > kMaxStoredKnots)
        status = GeoStatus::TooManyKnots;
    if (status != GeoStatus::Success) {
        removeAll();
        return;
    }
    m_currentSpan = m_size - 1;
}

GeoKnots::GeoKnots(const GeoKnots* other, double a, double b, int degree, long& status)
    : m_degree(degree)
    , m_currentSpan(degree)
    , m_interval(b - a)
{
    status = GeoStatus::Success;
    if (!isValidDegree(degree) || other == nullptr || !(b >= a)) {
        status = GeoStatus::InvalidArgument;
        return;
    }
    for (int c = 0; c <= degree && status == GeoStatus::Success; ++c)
        status = add(a);
    if (status != GeoStatus::Success)
        return;

    int startSpan = 0;
    int endSpan = 0;
    status = other->findSpan(a, startSpan);
    if (status == GeoStatus::Success)
        status = other->findSpan(b, endSpan);
    if (status != GeoStatus::Success)
        return;
    // Knots within the run tolerance of either end would lengthen the clamped runs
    // beyond p + 1; the ends themselves are a (stored) and b (implied).
    while (endSpan > startSpan && std::abs(other->knot(endSpan) - b) <= kKnotRunTolerance)
        --endSpan;
    int first = startSpan + 1;
    while (first <= endSpan && std::abs(other->knot(first) - a) <= kKnotRunTolerance)
        ++first;
    for (int j = first; j <= endSpan && status == GeoStatus::Success; ++j)
        status = add(other->knot(j));
    if (status != GeoStatus::Success)
        return;
    status = sanitize();
}

GeoKnots& GeoKnots::operator=(const GeoKnots& other)
{
    if (this == &other)
        return *this;
    GeoRealArray::operator=(other);
    m_degree = other.m_degree;
    m_currentSpan = other.m_currentSpan;
    m_interval = other.m_interval;
    return *this;
}

GeoKnots::~GeoKnots() = default;

int GeoKnots::remove(int first, int count)
{
    if (m_size > 0 && count > 0) {
        int folded = 0;
        floorDivide(first, m_size, folded);
        const int atFirst = std::min(count, m_size - folded);
        GeoRealArray::remove(folded, atFirst);
        // The rest of a removal that runs past the end continues at the front.
        const int atFront = std::min(count - atFirst, m_size);
        if (atFront > 0)
            GeoRealArray::remove(0, atFront);
    }
    m_currentSpan = m_size - 1;
    return m_size - count;
}

void GeoKnots::sort()
{
}

bool GeoKnots::isOpen() const
{
    return m_degree >= 0 && m_size > m_degree && m_values[m_degree] == m_values[0];
}

double GeoKnots::knot(int i) const
{
    VYN_REQUIRE(m_size > 0);
    int index = 0;
    const int periods = floorDivide(i, m_size, index);
    return m_values[index] + periods * m_interval;
}

int GeoKnots::knotCount() const
{
    return period() != 0.0 ? m_size : m_size + m_degree + 1;
}

double GeoKnots::period() const
{
    return isOpen() ? 0.0 : m_interval;
}

void GeoKnots::getDomainInterval(double& a, double& b) const
{
    a = m_size > 0 ? m_values[0] : 0.0;
    b = a + m_interval;
}

void GeoKnots::setInterval(double& first, double& last, double& period) const
{
    getDomainInterval(first, last);
    period = this->period();
}

int GeoKnots::packingSize() const
{
    return 8 * m_size + 16;
}

void GeoKnots::getAllKnots(GeoRealArray& out) const
{
    out = *this;
    if (m_size == 0 || std::abs(period()) > kZeroMagnitude)
        return;
    const double end = m_values[0] + m_interval;
    for (int c = 0; c <= m_degree; ++c)
        out.add(end);
}

int GeoKnots::getKnots(int multiplicity, GeoRealArray& out) const
{
    if (multiplicity > m_degree + 1)
        return 0;
    int i = 0;
    while (i < m_size) {
        const int runStart = i;
        const double value = m_values[i];
        for (++i; i < m_size && std::abs(m_values[i] - value) <= kKnotRunTolerance; ++i) {
        }
        if (i - runStart == multiplicity)
            out.add(value);
    }
    if (m_size > 0 && std::abs(period()) <= kZeroMagnitude && multiplicity == m_degree + 1)
        out.add(m_values[0] + m_interval);
    return out.size();
}

long GeoKnots::getKnot(double& t, int& first, int& last, int& multiplicity) const
{
    int span = 0;
    const long status = findSpan(t, span);
    if (status != GeoStatus::Success)
        return status;
    multiplicity = 0;
    int i = span;
    if (std::abs(t - knot(span)) <= kKnotRunTolerance) {
        t = knot(span);
        multiplicity = 1;
    }
    if (std::abs(t - knot(span + 1)) <= kKnotRunTolerance) {
        i = span + 1;
        t = knot(span + 1);
        multiplicity = 1;
    } else if (multiplicity == 0) {
        first = span;
        last = span + 1;
        return GeoStatus::Success;
    }
    // A run is never longer than the whole sequence; the bound keeps a vector whose
    // interval is below the tolerance from walking for ever.
    const int maxRun = m_size + m_degree + 1;
    for (int steps = 0; steps < maxRun && std::abs(knot(i - 1) - t) <= kKnotRunTolerance; ++steps)
        --i;
    last = i;
    multiplicity = 1;
    while (multiplicity < maxRun && std::abs(knot(last + 1) - t) <= kKnotRunTolerance) {
        ++last;
        ++multiplicity;
    }
    first = i;
    return GeoStatus::Success;
}

long GeoKnots::findSpan(double t, int& span) const
{
    if (m_size == 0) {
        span = m_currentSpan;
        return GeoStatus::InvalidCurve;
    }
    if (std::isnan(t)) {
        span = m_currentSpan;
        return GeoStatus::NotProvided;
    }
    int shift = 0;
    if (period() != 0.0) {
        const long status = pullToInterval(t, shift);
        if (status != GeoStatus::Success)
            return status;
    }
    SpanHint& hint = spanHintFor(this);
    const int start = std::clamp(hint.owner == this ? hint.span : m_currentSpan, 0, m_size - 1);
    const int found = searchSpan(t, start);
    hint.owner = this;
    hint.span = found;
    span = found + shift;
    return GeoStatus::Success;
}

// The search from the hint: one or two steps for a neighbouring span, a bisection for
// a jump. Its result does not depend on the hint.
int GeoKnots::searchSpan(double t, int start) const
{
    int span = 0;
    const double* k = m_values.get();
    const int lastIndex = m_size - 1;
    const int c = start;
    if (t >= k[c]) {
        if (c == lastIndex || t < k[c + 1])
            span = c;
        else if (c + 1 == lastIndex || t < k[c + 2])
            span = c + 1;
        else
            span = t >= k[lastIndex] ? lastIndex : bisect(k, t, c + 2, lastIndex);
    } else if (c <= 0) {
        span = c;
    } else if (c - 1 <= 0 || t >= k[c - 1]) {
        span = c - 1;
    } else {
        span = bisect(k, t, 0, c - 1);
    }
    // Move to the last knot of a run, so that K(span) < K(span + 1).
    while (span < lastIndex && k[span] >= k[span + 1])
        ++span;
    return span;
}

long GeoKnots::pullToInterval(double& t, int& shift) const
{
    if (m_size == 0)
        return GeoStatus::InvalidCurve;
    if (!(m_interval > 0.0) || !std::isfinite(t))
        return GeoStatus::NotProvided;
    const double start = m_values[0];
    const double end = start + m_interval;
    // Stepping period by period gives the exact values callers rely on; the step
    // count is capped because beyond 8 periods the answer is a refusal anyway, and an
    // uncapped walk would take |t|/L steps, or for ever once t - L rounds back to t.
    double moved = t;
    int periods = 0;
    while (moved > end && periods <= kMaxPeriodsAway) {
        moved -= m_interval;
        ++periods;
    }
    while (moved < start && periods >= -kMaxPeriodsAway) {
        moved += m_interval;
        --periods;
    }
    if (std::abs(periods) > kMaxPeriodsAway || moved > end || moved < start)
        return GeoStatus::NotProvided;
    t = moved;
    shift = m_size * periods;
    return GeoStatus::Success;
}

long GeoKnots::evaluateBasis(int span, double t, double* N, double* dN, double* d2N) const
{
    const int p = m_degree;
    // The rows below are sized for the largest degree.
    if (!isValidDegree(p) || m_size == 0)
        return GeoStatus::InvalidCurve;

    // U[p - 1] = K(span), U[p] = K(span + 1).
    double U[2 * kMaxDegree];
    for (int m = 0; m < 2 * p; ++m)
        U[m] = knot(span - p + 1 + m);

    double rows[3][kMaxDegree + 1];
    double* current = rows[0];
    double* previous = rows[1];
    double* beforePrevious = rows[2];
    current[0] = 1.0;
    for (int j = 1; j <= p; ++j) {
        std::swap(beforePrevious, previous);
        std::swap(previous, current);
        const double* R = previous;
        current[0] = R[0] * basisQuotient(U[p] - t, U[p] - U[p - j]);
        for (int m = 1; m < j; ++m) {
            current[m] = R[m - 1] * basisQuotient(t - U[p - j + m - 1], U[p + m - 1] - U[p - j + m - 1])
                + R[m] * basisQuotient(U[p + m] - t, U[p + m] - U[p - j + m]);
        }
        current[j] = R[j - 1] * basisQuotient(t - U[p - 1], U[p + j - 1] - U[p - 1]);
    }

    if (N)
        std::copy(current, current + p + 1, N);
    if (dN) {
        const double* R = previous; // degree p - 1
        for (int m = 0; m <= p; ++m) {
            double d = 0.0;
            if (m >= 1)
                d += derivativeQuotient(R[m - 1], U[p + m - 1] - U[m - 1]);
            if (m <= p - 1)
                d -= derivativeQuotient(R[m], U[p + m] - U[m]);
            dN[m] = p * d;
        }
    }
    if (d2N) {
        // For the basis function i = span - p + m: a = K(i+p) - K(i), b = K(i+p+1) - K(i+1),
        // and Q holds the functions of degree p - 2 from i + 2 - m on.
        const double* Q = beforePrevious;
        for (int m = 0; m <= p; ++m) {
            double d = 0.0;
            if (p >= 2) {
                const double a = m >= 1 ? U[p - 1 + m] - U[m - 1] : 0.0;
                const double b = m <= p - 1 ? U[p + m] - U[m] : 0.0;
                if (m >= 2)
                    d += derivativeQuotient(Q[m - 2], a * (U[p - 2 + m] - U[m - 1]));
                if (m >= 1 && m <= p - 1) {
                    const double inner = U[p - 1 + m] - U[m];
                    d -= derivativeQuotient(Q[m - 1], a * inner) + derivativeQuotient(Q[m - 1], b * inner);
                }
                if (m <= p - 2)
                    d += derivativeQuotient(Q[m], b * (U[p + m] - U[m + 1]));
            }
            d2N[m] = p * (p - 1) * d;
        }
    }
    return GeoStatus::Success;
}

long GeoKnots::evaluateBasis(int span, double t, double* N) const
{
    return evaluateBasis(span, t, N, nullptr, nullptr);
}

long GeoKnots::evaluateBasis(double t, double* N) const
{
    int span = 0;
    const long status = findSpan(t, span);
    if (status != GeoStatus::Success)
        return status;
    return evaluateBasis(span, t, N, nullptr, nullptr);
}

long GeoKnots::breaks(double a, double b, int continuity, GeoRealArray*& out) const
{
    out = nullptr;
    if (m_size == 0)
        return GeoStatus::InvalidCurve;
    std::unique_ptr<GeoRealArray> result(new (std::nothrow) GeoRealArray);
    if (!result)
        return GeoStatus::NoMemory;

    const int p = m_degree;
    long status = GeoStatus::Success;
    if (a > knot(p))
        status = result->add(a);
    int run = 1;
    bool runInRange = false;
    for (int j = 1; j <= m_size && status == GeoStatus::Success; ++j) {
        const double here = knot(j);
        if (here < a)
            continue;
        const double before = knot(j - 1);
        if (here > b) {
            // The run just walked lies in [a, b] though no further knot closes it.
            if (runInRange && run > p - continuity)
                status = result->add(before);
            break;
        }
        if (std::abs(here - before) <= kBreakRelativeTolerance * std::max(std::abs(here), std::abs(before))) {
            ++run;
        } else {
            if (run > p - continuity)
                status = result->add(before);
            run = 1;
        }
        runInRange = true;
    }
    if (status == GeoStatus::Success && b > knot(p) + m_interval)
        status = result->add(b);
    if (status != GeoStatus::Success)
        return status;
    out = result.release();
    return GeoStatus::Success;
}

void GeoKnots::set(int i, double x)
{
    if (m_size == 0)
        return;
    VYN_REQUIRE(i >= 0 && i <= m_size);
    if (i >= m_size - 1)
        m_interval = x - m_values[0];
    if (i < m_size)
        m_values[i] = x;
}

long GeoKnots::addAsLast(double x)
{
    if (m_size == 0)
        return add(x);
    const double start = m_values[0];
    if (x - start < m_interval)
        return GeoStatus::InvalidCurve;
    const long status = add(start + m_interval);
    if (status != GeoStatus::Success)
        return status;
    m_interval = x - start;
    return GeoStatus::Success;
}

long GeoKnots::insert(double x, int at, int count)
{
    if (count < 0)
        return GeoStatus::InvalidCurve;
    if (m_size + count > kMaxStoredKnots)
        return GeoStatus::TooManyKnots;
    const long status = makeRoom(at, count);
    if (status != GeoStatus::Success)
        return status;
    std::fill(m_values.get() + at, m_values.get() + at + count, x);
    return GeoStatus::Success;
}

long GeoKnots::insertKnot(double& t, int r, int& index, int& count)
{
    int first = 0;
    int last = 0;
    int multiplicity = 0;
    getKnot(t, first, last, multiplicity);
    count = m_degree - multiplicity - r;
    if (count <= 0) {
        count = 0;
        return GeoStatus::Success;
    }
    index = last;
    return insert(t, last, count);
}

long GeoKnots::sanitize()
{
    const int p = m_degree;
    const int n = m_size;
    if (!isValidDegree(p) || n < std::min(p, 3) || n > kMaxStoredKnots)
        return GeoStatus::InvalidCurve;
    int i = 0;
    while (i < n) {
        const int runStart = i;
        const double value = m_values[i];
        for (++i; i < n && std::abs(m_values[i] - value) <= kKnotRunTolerance; ++i)
            m_values[i] = value;
        if (i - runStart > p + 1 || (i < n && m_values[i] < value))
            return GeoStatus::InvalidCurve;
    }
    m_currentSpan = n - 1;
    return GeoStatus::Success;
}

long GeoKnots::elevate()
{
    if (m_size == 0 || !m_values)
        return GeoStatus::NotProvided;
    // Degree 9 is the largest the basis evaluation holds.
    if (m_degree >= kMaxDegree)
        return GeoStatus::NotProvided;
    const int n = m_size;
    auto isRunEnd = [this, n](int i) { return i == n - 1 || m_values[i] != m_values[i + 1]; };
    int count = n;
    for (int i = 0; i < n; ++i)
        count += isRunEnd(i) ? 1 : 0;
    std::unique_ptr<double[]> block(new double[count]);
    int written = 0;
    for (int i = 0; i < n; ++i) {
        block[written++] = m_values[i];
        if (isRunEnd(i))
            block[written++] = m_values[i];
    }
    m_values = std::move(block);
    m_size = m_capacity = count;
    ++m_degree;
    return GeoStatus::Success;
}

long GeoKnots::joinWith(const GeoKnots& other, bool shared)
{
    // Read the other vector's extent first: it may be this one.
    const int otherCount = other.m_size;
    const double otherInterval = other.m_interval;
    for (int i = shared ? 1 : 0; i < otherCount; ++i) {
        const long status = add(other.m_values[i]);
        if (status != GeoStatus::Success)
            return status;
    }
    m_interval += otherInterval;
    return GeoStatus::Success;
}

long GeoKnots::reverse()
{
    const int n = m_size;
    if (n == 0)
        return GeoStatus::Success;
    const int p = m_degree;
    const double end = knot(p + n);
    std::unique_ptr<double[]> block(new double[n]);
    for (int j = 0; j < n; ++j)
        block[j] = end - knot(p + n - j);
    m_values = std::move(block);
    m_capacity = n;
    return GeoStatus::Success;
}

long GeoKnots::startAt(int i)
{
    const int n = m_size;
    if (i == 0 || n == 0)
        return GeoStatus::Success;
    std::unique_ptr<double[]> block(new (std::nothrow) double[n]);
    if (!block)
        return GeoStatus::NoMemory;
    for (int j = 0; j < n; ++j)
        block[j] = knot(i + j);
    m_values = std::move(block);
    m_capacity = n;
    return GeoStatus::Success;
}

long GeoKnots::startAt(double x)
{
    if (m_size == 0)
        return GeoStatus::Success;
    const double offset = x - m_values[0];
    for (int j = 0; j < m_size; ++j)
        m_values[j] += offset;
    return GeoStatus::Success;
}

long GeoKnots::stretch(double a, double b)
{
    if (std::abs(m_interval) <= kMinStretchLength || std::abs(b - a) <= kMinStretchLength)
        return GeoStatus::NotProvided;
    if (m_size > 0) {
        const double start = m_values[0];
        const double scale = (b - a) / m_interval;
        for (int j = 0; j < m_size; ++j)
            m_values[j] = a + (m_values[j] - start) * scale;
    }
    m_interval = b - a;
    return GeoStatus::Success;
}

GeoKnots& GeoKnots::normalized()
{
    // A zero interval has no [0, 1] image; dividing by it would fill the knots with NaN.
    if (m_size == 0 || std::abs(m_interval) <= kMinStretchLength)
        return *this;
    const double start = m_values[0];
    for (int j = 0; j < m_size; ++j)
        m_values[j] = (m_values[j] - start) / m_interval;
    m_interval = 1.0;
    return *this;
}

} // namespace VynSystem
