// Knot vectors: the basis functions against a textbook Cox-de Boor recursion in long
// double, the knot search (also from two threads at once), and the knot edits.
#include "geometry/Knots.h"

#include "core/VynErrors.h"
#include "geometry/GeoStatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <thread>
#include <vector>

using namespace VynSystem;

namespace {

// The stored knots followed by the domain end, as the list constructor takes them.
GeoKnots knotsFromList(const std::vector<double>& list, int degree)
{
    GeoRealArray values;
    for (double v : list)
        values.add(v);
    long status = -99;
    GeoKnots knots(values, degree, status);
    EXPECT_EQ(status, GeoStatus::Success);
    return knots;
}

std::vector<double> storedKnots(const GeoRealArray& knots)
{
    std::vector<double> values;
    for (int i = 0; i < knots.size(); ++i)
        values.push_back(knots[i]);
    return values;
}

double domainEnd(const GeoKnots& knots)
{
    double a = 0;
    double b = 0;
    knots.getDomainInterval(a, b);
    return b;
}

// The textbook definition, written apart from the code under test: the full knot
// sequence by periodic extension, and N(i, j) by the recursion with 0/0 taken as 0.
// Degree 0 is 1 on the one span that the caller names, which fixes the side from which
// a knot is approached.
struct ReferenceKnots {
    std::vector<long double> stored;
    long double interval;
    int degree;

    long double K(int i) const
    {
        const int n = static_cast<int>(stored.size());
        int q = i / n;
        if (i % n < 0)
            --q;
        return stored[i - q * n] + q * interval;
    }

    bool open() const
    {
        return static_cast<int>(stored.size()) > degree && stored[degree] == stored[0];
    }

    // The span whose half-open interval holds t; the last span for an open vector's end.
    int span(long double t) const
    {
        const int n = static_cast<int>(stored.size());
        if (open() && t >= stored[0] + interval)
            return n - 1;
        if (open() && t < stored[0])
            return degree;
        for (int j = -12 * n; j < 12 * n; ++j) {
            if (K(j) <= t && t < K(j + 1))
                return j;
        }
        return 0;
    }

    long double basis(int i, int j, long double t, int span) const
    {
        if (j == 0)
            return i == span ? 1.0L : 0.0L;
        long double value = 0;
        const long double left = K(i + j) - K(i);
        if (left != 0)
            value += (t - K(i)) / left * basis(i, j - 1, t, span);
        const long double right = K(i + j + 1) - K(i + 1);
        if (right != 0)
            value += (K(i + j + 1) - t) / right * basis(i + 1, j - 1, t, span);
        return value;
    }
};

ReferenceKnots referenceOf(const GeoKnots& knots)
{
    ReferenceKnots reference;
    for (int i = 0; i < knots.size(); ++i)
        reference.stored.push_back(knots[i]);
    double a = 0;
    double b = 0;
    knots.getDomainInterval(a, b);
    reference.interval = static_cast<long double>(b) - a;
    reference.degree = knots.degree();
    return reference;
}

struct BasisCase {
    const char* name;
    std::vector<double> list; // stored knots, then the domain end
    int degree;
};

// Random open vectors of every degree with repeated interior knots, and periodic ones.
std::vector<BasisCase> basisCases()
{
    std::vector<BasisCase> cases = {
        {"cubic Bezier", {0, 0, 0, 0, 1}, 3},
        {"open cubic", {0, 0, 0, 0, 0.5, 1}, 3},
        {"periodic cubic", {0, 0.25, 0.5, 0.75, 1}, 3},
        {"periodic quadratic with a double knot", {1, 1.5, 1.5, 2.25, 3}, 2},
        {"periodic degree 5 on few knots", {0, 0.3, 0.7, 1}, 5},
        {"open degree 9", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.2, 0.5, 0.5, 0.9, 1}, 9},
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int degree = 1; degree <= 5; ++degree) {
        std::vector<double> list(degree + 1, -2.0);
        double x = -2.0;
        const int interior = 3 + degree;
        for (int k = 0; k < interior; ++k) {
            x += 0.05 + unit(random);
            const int multiplicity = 1 + static_cast<int>(unit(random) * (degree + 1)) % (degree + 1);
            list.insert(list.end(), multiplicity, x);
        }
        list.push_back(x + 0.3 + unit(random));
        cases.push_back({"random open", list, degree});
    }
    return cases;
}

std::vector<double> sampleParameters(const GeoKnots& knots, bool periodic)
{
    double a = 0;
    double b = 0;
    knots.getDomainInterval(a, b);
    std::vector<double> ts;
    for (int i = 0; i <= 200; ++i)
        ts.push_back(a + (b - a) * i / 200.0);
    for (int i = 0; i < knots.size(); ++i)
        ts.push_back(knots[i]);
    if (periodic) {
        for (int i = 0; i <= 40; ++i)
            ts.push_back(a - 2 * (b - a) + 5 * (b - a) * (i + 0.37) / 40.0);
    }
    return ts;
}

} // namespace

TEST(GeoKnotsBasis, MatchesTextbookRecursionAndSumsToOne)
{
    for (const BasisCase& c : basisCases()) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(c.degree);
        const GeoKnots knots = knotsFromList(c.list, c.degree);
        const ReferenceKnots reference = referenceOf(knots);
        const int p = c.degree;
        for (double t : sampleParameters(knots, knots.period() != 0.0)) {
            SCOPED_TRACE(t);
            int span = 0;
            ASSERT_EQ(knots.findSpan(t, span), GeoStatus::Success);
            double N[GeoKnots::kMaxDegree + 1];
            ASSERT_EQ(knots.evaluateBasis(t, N), GeoStatus::Success);
            double sum = 0;
            for (int m = 0; m <= p; ++m) {
                EXPECT_GE(N[m], -1e-14);
                sum += N[m];
            }
            EXPECT_NEAR(sum, 1.0, 1e-13);

            // Compare by basis index: at a knot where both sides agree the two codes may
            // pick neighbouring spans, and a function outside a span is zero there.
            const int referenceSpan = reference.span(t);
            const int low = std::min(span, referenceSpan) - p;
            const int high = std::max(span, referenceSpan);
            for (int i = low; i <= high; ++i) {
                const double computed = (i >= span - p && i <= span) ? N[i - (span - p)] : 0.0;
                const long double expected = reference.basis(i, p, t, referenceSpan);
                EXPECT_NEAR(computed, static_cast<double>(expected), 1e-12) << "basis " << i;
            }
        }
    }
}

TEST(GeoKnotsBasis, DerivativesMatchFiniteDifferencesOfTheReference)
{
    for (const BasisCase& c : basisCases()) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(c.degree);
        const GeoKnots knots = knotsFromList(c.list, c.degree);
        const ReferenceKnots reference = referenceOf(knots);
        const int p = c.degree;
        for (int span = 0; span < knots.size(); ++span) {
            const long double left = reference.K(span);
            const long double right = reference.K(span + 1);
            if (!(left < right))
                continue;
            for (double fraction : {0.13, 0.5, 0.91}) {
                const double t = static_cast<double>(left + (right - left) * fraction);
                SCOPED_TRACE(t);
                double N[10], dN[10], d2N[10];
                ASSERT_EQ(knots.evaluateBasis(span, t, N, dN, d2N), GeoStatus::Success);
                const long double h = (right - left) * 1e-4L;
                double sum1 = 0;
                double sum2 = 0;
                for (int m = 0; m <= p; ++m) {
                    const int i = span - p + m;
                    const long double before = reference.basis(i, p, t - h, span);
                    const long double here = reference.basis(i, p, t, span);
                    const long double after = reference.basis(i, p, t + h, span);
                    const double first = static_cast<double>((after - before) / (2 * h));
                    const double second = static_cast<double>((after - 2 * here + before) / (h * h));
                    EXPECT_NEAR(dN[m], first, 1e-6 * (1 + std::abs(first))) << "basis " << i;
                    EXPECT_NEAR(d2N[m], second, 1e-4 * (1 + std::abs(second))) << "basis " << i;
                    sum1 += dN[m];
                    sum2 += d2N[m];
                }
                EXPECT_NEAR(sum1, 0.0, 1e-9 * (1 + std::abs(dN[0])));
                EXPECT_NEAR(sum2, 0.0, 1e-8 * (1 + std::abs(d2N[0])));
            }
        }
    }
}

TEST(GeoKnotsBasis, ADegreeBeyondTheRowsIsRefusedNotOverrun)
{
    GeoKnots knots = knotsFromList({0, 0, 0, 0, 1}, 3);
    knots.setDegree(10);
    double N[16] = {};
    EXPECT_EQ(knots.evaluateBasis(3, 0.5, N, nullptr, nullptr), GeoStatus::InvalidCurve);
    GeoKnots empty;
    empty.setDegree(3);
    EXPECT_EQ(empty.evaluateBasis(0.5, N), GeoStatus::InvalidCurve);
}

TEST(GeoKnotsSearch, OpenVectorFromListHasClampedEnds)
{
    const GeoKnots knots = knotsFromList({0, 0, 0, 0, 0.5, 1}, 3);
    EXPECT_EQ(knots.size(), 5);
    EXPECT_EQ(knots.knotCount(), 9);
    EXPECT_EQ(knots.period(), 0.0);
    for (int i = 5; i <= 8; ++i)
        EXPECT_EQ(knots.knot(i), 1.0) << i;
    GeoRealArray all;
    knots.getAllKnots(all);
    EXPECT_EQ(storedKnots(all), (std::vector<double>{0, 0, 0, 0, 0.5, 1, 1, 1, 1}));
    EXPECT_EQ(knots.packingSize(), 8 * 5 + 16);

    const struct {
        double t;
        int span;
    } spans[] = {{1.0, 4}, {0.0, 3}, {0.49, 3}, {0.5, 4}, {-3.0, 3}, {7.0, 4}};
    for (const auto& s : spans) {
        SCOPED_TRACE(s.t);
        int span = -1;
        EXPECT_EQ(knots.findSpan(s.t, span), GeoStatus::Success);
        EXPECT_EQ(span, s.span);
    }
}

TEST(GeoKnotsSearch, PeriodicVectorShiftsSpansByWholePeriods)
{
    const GeoKnots knots = knotsFromList({0, 0.25, 0.5, 0.75, 1}, 3);
    EXPECT_EQ(knots.knot(4), 1.0);
    EXPECT_EQ(knots.knot(-1), -0.25);
    EXPECT_EQ(knots.period(), 1.0);
    EXPECT_EQ(knots.knotCount(), 4);

    const struct {
        double t;
        long status;
        int span;
    } cases[] = {
        {1.3, GeoStatus::Success, 5},   // span 1, one period of 4 knots later
        {-0.2, GeoStatus::Success, -1}, // span 3, one period earlier
        {1.0, GeoStatus::Success, 3},   // the domain end stays in the last span
        {8.6, GeoStatus::Success, 34},  // 8 periods away: span 2 + 32
        {9.5, GeoStatus::NotProvided, 0},
        {-8.6, GeoStatus::NotProvided, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        int span = 0;
        EXPECT_EQ(knots.findSpan(c.t, span), c.status);
        if (c.status == GeoStatus::Success) {
            EXPECT_EQ(span, c.span);
        }
    }
}

TEST(GeoKnotsSearch, FarParametersAreRefusedWithoutLoopingAndLeftAlone)
{
    const GeoKnots knots = knotsFromList({0, 0.25, 0.5, 0.75, 1}, 3);
    const double refused[] = {1e15, -1e15, 1e17, -1e300, std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()};
    for (double t : refused) {
        SCOPED_TRACE(t);
        double moved = t;
        int shift = 12345;
        EXPECT_EQ(knots.pullToInterval(moved, shift), GeoStatus::NotProvided);
        EXPECT_TRUE(moved == t || std::isnan(t));
        EXPECT_EQ(shift, 12345);
        int span = 0;
        EXPECT_NE(knots.findSpan(t, span), GeoStatus::Success);
    }
    // Within reach the result is the one of stepping period by period.
    double t = 8.5;
    int shift = 0;
    EXPECT_EQ(knots.pullToInterval(t, shift), GeoStatus::Success);
    EXPECT_EQ(t, 0.5);
    EXPECT_EQ(shift, 32);
    t = -7.5;
    EXPECT_EQ(knots.pullToInterval(t, shift), GeoStatus::Success);
    EXPECT_EQ(t, 0.5);
    EXPECT_EQ(shift, -32);
}

TEST(GeoKnotsSearch, ZeroIntervalAndEmptyVectorsAreRefused)
{
    GeoKnots knots = knotsFromList({0, 0.25, 0.5, 0.75, 1}, 3);
    knots.setInterval(0.0);
    double t = 3.0;
    int shift = 0;
    EXPECT_EQ(knots.pullToInterval(t, shift), GeoStatus::NotProvided);
    const GeoKnots empty;
    int span = 0;
    EXPECT_EQ(empty.findSpan(0.5, span), GeoStatus::InvalidCurve);
    EXPECT_THROW(empty.knot(0), AssertionError);
}

TEST(GeoKnotsSearch, OrderOfQueriesDoesNotChangeResults)
{
    std::vector<double> list = {0, 0, 0};
    for (int i = 1; i < 300; ++i)
        list.insert(list.end(), i % 7 == 0 ? 2 : 1, i * 0.01);
    list.push_back(3.0);
    const GeoKnots knots = knotsFromList(list, 2);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> parameter(-0.1, 3.1);
    std::vector<double> ts(5000);
    for (double& t : ts)
        t = parameter(random);
    std::vector<double> sorted = ts;
    std::sort(sorted.begin(), sorted.end());

    std::map<double, int> spanOf;
    for (double t : sorted) {
        int span = 0;
        ASSERT_EQ(knots.findSpan(t, span), GeoStatus::Success);
        spanOf[t] = span;
        // The span holds t, or t lies outside the domain.
        if (t >= 0.0 && t < 3.0) {
            EXPECT_LE(knots.knot(span), t);
            EXPECT_LT(t, knots.knot(span + 1));
        }
    }
    for (double t : ts) {
        int span = 0;
        ASSERT_EQ(knots.findSpan(t, span), GeoStatus::Success);
        EXPECT_EQ(span, spanOf[t]) << t;
    }
}

TEST(GeoKnotsSearch, TwoThreadsEvaluatingOneVectorGetTheSingleThreadResults)
{
    std::vector<double> list;
    for (int i = 0; i < 400; ++i)
        list.push_back(i * 0.0025 + (i % 3) * 0.0004);
    list.push_back(1.0);
    const GeoKnots knots = knotsFromList(list, 3);
    std::mt19937 random(3);
    std::uniform_real_distribution<double> parameter(-2.0, 3.0);
    std::vector<double> ts(20000);
    for (double& t : ts)
        t = parameter(random);

    struct Result {
        int span;
        double N[4];
    };
    auto evaluateAll = [&knots](const std::vector<double>& parameters, std::vector<Result>& out) {
        out.resize(parameters.size());
        for (size_t i = 0; i < parameters.size(); ++i) {
            knots.findSpan(parameters[i], out[i].span);
            knots.evaluateBasis(parameters[i], out[i].N);
        }
    };
    std::vector<Result> expected;
    evaluateAll(ts, expected);

    // The second thread walks the parameters backwards, so the two searches would pull
    // a shared hint in opposite directions all the time.
    std::vector<double> backwards(ts.rbegin(), ts.rend());
    std::vector<Result> forwardResults, backwardResults;
    std::thread forward([&] {
        for (int round = 0; round < 3; ++round)
            evaluateAll(ts, forwardResults);
    });
    std::thread backward([&] {
        for (int round = 0; round < 3; ++round)
            evaluateAll(backwards, backwardResults);
    });
    forward.join();
    backward.join();

    for (size_t i = 0; i < ts.size(); ++i) {
        const Result& b = backwardResults[ts.size() - 1 - i];
        ASSERT_EQ(forwardResults[i].span, expected[i].span) << ts[i];
        ASSERT_EQ(b.span, expected[i].span) << ts[i];
        for (int m = 0; m < 4; ++m) {
            ASSERT_EQ(forwardResults[i].N[m], expected[i].N[m]) << ts[i];
            ASSERT_EQ(b.N[m], expected[i].N[m]) << ts[i];
        }
    }
}

TEST(GeoKnotsSearch, GetKnotSnapsOntoRunsAndReportsTheirExtent)
{
    const GeoKnots knots = knotsFromList({0, 0, 0, 0, 0.25, 0.25, 0.5, 1}, 3);
    const struct {
        double t;
        double snapped;
        int first, last, multiplicity;
    } cases[] = {
        {0.25 + 4e-10, 0.25, 4, 5, 2},
        {0.25 - 4e-10, 0.25, 4, 5, 2},
        {0.4, 0.4, 5, 6, 0},
        {0.0, 0.0, 0, 3, 4},
        {1.0, 1.0, 7, 10, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        double t = c.t;
        int first = -1, last = -1, multiplicity = -1;
        EXPECT_EQ(knots.getKnot(t, first, last, multiplicity), GeoStatus::Success);
        EXPECT_EQ(t, c.snapped);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(multiplicity, c.multiplicity);
    }
}

TEST(GeoKnotsConstruction, StatusesOfTheConstructors)
{
    auto sizedStatus = [](int degree, int count) {
        long status = -99;
        const GeoKnots knots(degree, count, status);
        return status;
    };
    EXPECT_EQ(sizedStatus(3, 70000), GeoStatus::InvalidCurve);
    EXPECT_EQ(sizedStatus(0, 5), GeoStatus::InvalidCurve);
    EXPECT_EQ(sizedStatus(10, 5), GeoStatus::InvalidCurve);
    long status = -99;
    GeoKnots zeros(3, 5, status);
    EXPECT_EQ(status, GeoStatus::Success);
    EXPECT_EQ(storedKnots(zeros), (std::vector<double>{0, 0, 0, 0, 0}));

    auto listStatus = [](const GeoRealArray& list, int degree) {
        long status = -99;
        const GeoKnots knots(list, degree, status);
        return status;
    };
    GeoRealArray list;
    list.add(0.0);
    EXPECT_EQ(listStatus(list, 3), GeoStatus::InvalidCurve);
    list.add(1.0);
    EXPECT_EQ(listStatus(list, 0), GeoStatus::InvalidCurve);
    EXPECT_EQ(listStatus(list, 1), GeoStatus::Success);

    const GeoKnots original = knotsFromList({0, 0, 0, 0, 0.5, 1}, 3);
    GeoKnots copy(original, status);
    EXPECT_EQ(status, GeoStatus::Success);
    GeoKnots assigned;
    assigned = original;
    for (const GeoKnots* k : {&copy, &assigned}) {
        EXPECT_EQ(storedKnots(*k), storedKnots(original));
        EXPECT_EQ(k->degree(), 3);
        EXPECT_EQ(domainEnd(*k), 1.0);
    }
}

TEST(GeoKnotsConstruction, DegreeChangeRaisesEveryRun)
{
    const struct {
        const char* name;
        std::vector<double> list;
        int from, to;
        long status;
        std::vector<double> stored;
    } cases[] = {
        {"raise open cubic", {0, 0, 0, 0, 0.5, 0.5, 1}, 3, 4, GeoStatus::Success, {0, 0, 0, 0, 0, 0.5, 0.5, 0.5}},
        {"lower open cubic", {0, 0, 0, 0, 0.5, 1}, 3, 2, GeoStatus::Success, {0, 0, 0, 0.5}},
        {"runs within 1e-9 merge", {0, 0, 0, 0, 0.5, 0.5 + 1e-10, 1}, 3, 3, GeoStatus::Success, {0, 0, 0, 0, 0.5, 0.5}},
        {"interior run too long", {0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5, 1}, 3, 4, GeoStatus::NotProvided, {}},
        {"degree out of range", {0, 0, 0, 0, 1}, 3, 10, GeoStatus::InvalidArgument, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GeoKnots other = knotsFromList(c.list, c.from);
        long status = -99;
        const GeoKnots changed(other, c.to, status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(storedKnots(changed), c.stored);
        if (status == GeoStatus::Success) {
            EXPECT_EQ(changed.degree(), c.to);
            EXPECT_EQ(domainEnd(changed), 1.0);
        }
    }
}

TEST(GeoKnotsConstruction, RestrictionClampsTheSubRange)
{
    const GeoKnots open = knotsFromList({0, 0, 0, 0, 0.5, 1}, 3);
    const GeoKnots periodic = knotsFromList({0, 0.25, 0.5, 0.75, 1}, 3);
    const double justBelowHalf = 0.5 - 1e-12;
    const struct {
        const char* name;
        const GeoKnots* other;
        double a, b;
        int degree;
        long status;
        std::vector<double> stored;
    } cases[] = {
        {"inner range", &open, 0.25, 0.75, 3, GeoStatus::Success, {0.25, 0.25, 0.25, 0.25, 0.5}},
        {"whole domain", &open, 0.0, 1.0, 3, GeoStatus::Success, {0, 0, 0, 0, 0.5}},
        {"end on a knot", &open, 0.0, 0.5 + 1e-12, 3, GeoStatus::Success, {0, 0, 0, 0}},
        // A start just before a knot must not make the clamped start one knot too long.
        {"start just before a knot", &open, justBelowHalf, 1.0, 3, GeoStatus::Success,
            {justBelowHalf, justBelowHalf, justBelowHalf, justBelowHalf}},
        {"across the periodic seam", &periodic, 0.6, 1.4, 3, GeoStatus::Success,
            {0.6, 0.6, 0.6, 0.6, 0.75, 1.0, 1.25}},
        {"degree out of range", &open, 0.2, 0.4, 0, GeoStatus::InvalidArgument, {}},
        {"no vector", nullptr, 0.2, 0.4, 3, GeoStatus::InvalidArgument, {}},
        {"reversed range", &open, 0.4, 0.2, 3, GeoStatus::InvalidArgument, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        long status = -99;
        const GeoKnots restricted(c.other, c.a, c.b, c.degree, status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(storedKnots(restricted), c.stored);
        if (status == GeoStatus::Success) {
            EXPECT_EQ(restricted.period(), 0.0);
            EXPECT_DOUBLE_EQ(domainEnd(restricted), c.b);
        }
    }
}

TEST(GeoKnotsEdits, KnotInsertionRaisesMultiplicityToDegreeMinusR)
{
    const struct {
        const char* name;
        std::vector<double> list;
        double t;
        int r;
        int count, index;
        std::vector<double> stored;
    } cases[] = {
        {"new knot", {0, 0, 0, 0, 0.5, 1}, 0.25, 0, 3, 4, {0, 0, 0, 0, 0.25, 0.25, 0.25, 0.5}},
        {"double knot", {0, 0, 0, 0, 0.25, 0.25, 0.5, 1}, 0.25, 0, 1, 5, {0, 0, 0, 0, 0.25, 0.25, 0.25, 0.5}},
        {"snapped onto a knot", {0, 0, 0, 0, 0.25, 0.5, 1}, 0.25 + 3e-10, 1, 1, 4, {0, 0, 0, 0, 0.25, 0.25, 0.5}},
        {"already full", {0, 0, 0, 0, 0.25, 0.25, 0.25, 1}, 0.25, 0, 0, -1, {0, 0, 0, 0, 0.25, 0.25, 0.25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeoKnots knots = knotsFromList(c.list, 3);
        double t = c.t;
        int index = -1;
        int count = -1;
        EXPECT_EQ(knots.insertKnot(t, c.r, index, count), GeoStatus::Success);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(storedKnots(knots), c.stored);
    }
}

TEST(GeoKnotsEdits, InsertChecksCountsAndLimits)
{
    GeoKnots knots = knotsFromList({0, 0, 0, 0, 1}, 3);
    EXPECT_EQ(knots.insert(0.5, 4, -1), GeoStatus::InvalidCurve);
    EXPECT_EQ(knots.insert(0.5, 4, GeoKnots::kMaxStoredKnots), GeoStatus::TooManyKnots);
    EXPECT_EQ(knots.insert(0.5, 4, 2), GeoStatus::Success);
    EXPECT_EQ(storedKnots(knots), (std::vector<double>{0, 0, 0, 0, 0.5, 0.5}));
}

TEST(GeoKnotsEdits, MultiplicityQueryListsRunsOfThatLength)
{
    const GeoKnots knots = knotsFromList({0, 0, 0, 0, 0.3, 0.6, 1}, 3);
    const struct {
        int multiplicity;
        std::vector<double> knots;
    } cases[] = {{1, {0.3, 0.6}}, {4, {0.0, 1.0}}, {2, {}}, {5, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplicity);
        GeoRealArray out;
        EXPECT_EQ(knots.getKnots(c.multiplicity, out), static_cast<int>(c.knots.size()));
        EXPECT_EQ(storedKnots(out), c.knots);
    }
}

TEST(GeoKnotsEdits, DomainEndEdits)
{
    GeoKnots knots = knotsFromList({0, 0, 0, 0, 1}, 3);
    EXPECT_EQ(knots.addAsLast(0.5), GeoStatus::InvalidCurve);
    EXPECT_EQ(knots.addAsLast(1.5), GeoStatus::Success);
    EXPECT_EQ(storedKnots(knots), (std::vector<double>{0, 0, 0, 0, 1}));
    EXPECT_EQ(domainEnd(knots), 1.5);

    knots.set(5, 2.0); // one past the last: the domain end only
    EXPECT_EQ(domainEnd(knots), 2.0);
    knots.set(4, 1.2); // the last stored knot moves the domain end with it
    EXPECT_EQ(storedKnots(knots), (std::vector<double>{0, 0, 0, 0, 1.2}));
    EXPECT_EQ(domainEnd(knots), 1.2);
    EXPECT_THROW(knots.set(6, 3.0), AssertionError);

    GeoKnots empty;
    EXPECT_EQ(empty.addAsLast(2.0), GeoStatus::Success);
    EXPECT_EQ(storedKnots(empty), (std::vector<double>{2.0}));
}

TEST(GeoKnotsEdits, StretchNormaliseAndShift)
{
    GeoKnots knots = knotsFromList({0, 0, 0, 0, 0.5, 1}, 3);
    EXPECT_EQ(knots.stretch(2, 4), GeoStatus::Success);
    EXPECT_EQ(storedKnots(knots), (std::vector<double>{2, 2, 2, 2, 3}));
    EXPECT_EQ(domainEnd(knots), 4.0);
    EXPECT_EQ(knots.stretch(5, 5), GeoStatus::NotProvided);

    knots.normalized();
    EXPECT_EQ(storedKnots(knots), (std::vector<double>{0, 0, 0, 0, 0.5}));
    EXPECT_EQ(domainEnd(knots), 1.0);

    EXPECT_EQ(knots.startAt(10.0), GeoStatus::Success);
    EXPECT_EQ(storedKnots(knots), (std::vector<double>{10, 10, 10, 10, 10.5}));

    // A zero interval has no image on [0, 1]: the knots stay finite and unchanged.
    knots.setInterval(0.0);
    knots.normalized();
    EXPECT_EQ(storedKnots(knots), (std::vector<double>{10, 10, 10, 10, 10.5}));
    EXPECT_EQ(knots.stretch(0, 1), GeoStatus::NotProvided);
}

TEST(GeoKnotsEdits, SortKeepsTheStoredOrder)
{
    long status = 0;
    GeoKnots knots(3, 3, status);
    knots[0] = 3;
    knots[1] = 1;
    knots[2] = 2;
    knots.sort();
    EXPECT_EQ(storedKnots(knots), (std::vector<double>{3, 1, 2}));
}

TEST(GeoKnotsEdits, SanitizeSnapsRunsAndRejectsInvalidVectors)
{
    GeoKnots good = knotsFromList({0, 0, 0, 0, 0.5, 0.5 + 5e-10, 1}, 3);
    EXPECT_EQ(good.sanitize(), GeoStatus::Success);
    EXPECT_EQ(storedKnots(good), (std::vector<double>{0, 0, 0, 0, 0.5, 0.5}));

    const struct {
        const char* name;
        std::vector<double> list;
        int degree;
    } bad[] = {
        {"run longer than p + 1", {0, 0, 0, 0, 0, 1}, 3},
        {"decreasing knots", {0, 0, 0, 0, 0.7, 0.5, 1}, 3},
        {"too few knots", {0, 0.5, 1}, 3},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        GeoKnots knots = knotsFromList(c.list, c.degree);
        EXPECT_EQ(knots.sanitize(), GeoStatus::InvalidCurve);
    }
    GeoKnots degreeZero = knotsFromList({0, 0, 0, 0, 1}, 3);
    degreeZero.setDegree(0);
    EXPECT_EQ(degreeZero.sanitize(), GeoStatus::InvalidCurve);
}

TEST(GeoKnotsEdits, ElevationAddsOneToEveryRun)
{
    GeoKnots knots = knotsFromList({0, 0, 0, 0, 0.5, 0.5, 0.7, 1}, 3);
    EXPECT_EQ(knots.elevate(), GeoStatus::Success);
    EXPECT_EQ(knots.degree(), 4);
    EXPECT_EQ(storedKnots(knots), (std::vector<double>{0, 0, 0, 0, 0, 0.5, 0.5, 0.5, 0.7, 0.7}));
    EXPECT_EQ(domainEnd(knots), 1.0);
    EXPECT_EQ(knots.knotCount(), 10 + 4 + 1);

    GeoKnots empty;
    EXPECT_EQ(empty.elevate(), GeoStatus::NotProvided);
    // Degree 9 is the largest the basis evaluation holds.
    GeoKnots top = knotsFromList({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 9);
    EXPECT_EQ(top.elevate(), GeoStatus::NotProvided);
    EXPECT_EQ(top.degree(), 9);
}

TEST(GeoKnotsEdits, ReversalMirrorsKnotsOntoADomainFromZero)
{
    const struct {
        const char* name;
        std::vector<double> list;
        int degree;
        std::vector<double> stored;
    } cases[] = {
        // t -> 3 - t maps the interior knot 2.3 to 0.7.
        {"open", {2, 2, 2, 2, 2.3, 3}, 3, {0, 0, 0, 0, 0.7}},
        // E = K(5) = 1.5 and the knots 0, 0.1, 0.5 map to 1.5 - t, read upwards.
        {"periodic", {0, 0.1, 0.5, 1}, 2, {0, 0.4, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeoKnots knots = knotsFromList(c.list, c.degree);
        EXPECT_EQ(knots.reverse(), GeoStatus::Success);
        const std::vector<double> stored = storedKnots(knots);
        ASSERT_EQ(stored.size(), c.stored.size());
        for (size_t i = 0; i < stored.size(); ++i)
            EXPECT_NEAR(stored[i], c.stored[i], 1e-15);
        EXPECT_DOUBLE_EQ(domainEnd(knots), 1.0);
    }
}

TEST(GeoKnotsEdits, RotationJoinAndWrappingRemoval)
{
    GeoKnots periodic = knotsFromList({0, 0.25, 0.5, 0.75, 1}, 3);
    EXPECT_EQ(periodic.startAt(0), GeoStatus::Success);
    EXPECT_EQ(storedKnots(periodic), (std::vector<double>{0, 0.25, 0.5, 0.75}));
    EXPECT_EQ(periodic.startAt(2), GeoStatus::Success);
    EXPECT_EQ(storedKnots(periodic), (std::vector<double>{0.5, 0.75, 1.0, 1.25}));
    EXPECT_EQ(periodic.startAt(-1), GeoStatus::Success);
    EXPECT_EQ(storedKnots(periodic), (std::vector<double>{0.25, 0.5, 0.75, 1.0}));

    GeoKnots left = knotsFromList({0, 0, 0, 0, 0.5, 1}, 3);
    const GeoKnots right = knotsFromList({1, 1, 1, 1, 1.5, 2}, 3);
    GeoKnots unshared = left;
    EXPECT_EQ(left.joinWith(right, true), GeoStatus::Success);
    EXPECT_EQ(storedKnots(left), (std::vector<double>{0, 0, 0, 0, 0.5, 1, 1, 1, 1.5}));
    EXPECT_EQ(domainEnd(left), 2.0);
    EXPECT_EQ(unshared.joinWith(unshared, false), GeoStatus::Success);
    EXPECT_EQ(storedKnots(unshared), (std::vector<double>{0, 0, 0, 0, 0.5, 0, 0, 0, 0, 0.5}));

    const struct {
        int first, count;
        std::vector<double> left;
    } removals[] = {
        {3, 4, {2}},          // 3 and 4, then 0 and 1 from the front
        {-2, 1, {0, 1, 2, 4}}, // index -2 folds to 3
        {1, 9, {}},           // never more than there is
        {2, 0, {0, 1, 2, 3, 4}},
    };
    for (const auto& r : removals) {
        SCOPED_TRACE(r.first);
        GeoKnots knots = knotsFromList({0, 1, 2, 3, 4, 5}, 1);
        knots.remove(r.first, r.count);
        EXPECT_EQ(storedKnots(knots), r.left);
    }
}

TEST(GeoKnotsEdits, BreaksReportWhereContinuityDrops)
{
    // Cubic: 0 clamped, 0.3 simple (C2), 0.6 double (C1), 0.8 triple (C0), end 1.
    const GeoKnots knots = knotsFromList({0, 0, 0, 0, 0.3, 0.6, 0.6, 0.8, 0.8, 0.8, 1}, 3);
    const struct {
        double a, b;
        int continuity;
        std::vector<double> breaks;
    } cases[] = {
        {0, 1, 2, {0, 0.6, 0.8}},
        {0, 1, 1, {0, 0.8}},
        {0, 1, 3, {0, 0.3, 0.6, 0.8}},
        {0.1, 1, 2, {0.1, 0.6, 0.8}},
        // The double knot at 0.6 lies in [0, 0.7] though the next knot is beyond it.
        {0, 0.7, 2, {0, 0.6}},
        {0, 2, 1, {0, 0.8, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.a << ", " << c.b << "] C" << c.continuity);
        GeoRealArray* out = nullptr;
        ASSERT_EQ(knots.breaks(c.a, c.b, c.continuity, out), GeoStatus::Success);
        std::unique_ptr<GeoRealArray> owned(out);
        ASSERT_NE(owned, nullptr);
        EXPECT_EQ(storedKnots(*owned), c.breaks);
    }
    GeoRealArray stale;
    GeoRealArray* out = &stale;
    EXPECT_EQ(GeoKnots().breaks(0, 1, 1, out), GeoStatus::InvalidCurve);
    EXPECT_EQ(out, nullptr);
}
