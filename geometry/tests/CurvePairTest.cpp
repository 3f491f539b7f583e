// Tests of curve pairs and intersections: straight pieces against exact integer
// arithmetic, NURBS and composite pairs against a dense polyline refined by Newton's
// method, the rational circle against the analytic answer, and the pair services
// (duplicates, turn direction, fillets, choice of the pair class).
#include "geometry/CurvePair.h"

#include "geometry/Array.h"
#include "geometry/CompositeCurve.h"
#include "geometry/GeoStatus.h"
#include "geometry/Line2D.h"
#include "geometry/Nurbs.h"
#include "geometry/OffsetCurve.h"
#include "geometry/Ray.h"
#include "geometry/Segment2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <random>
#include <typeinfo>
#include <vector>

using namespace VynSystem;

namespace {
const double kHalfRoot2 = std::sqrt(2.0) / 2.0;

struct Hit {
    double t1 = 0.0;
    double t2 = 0.0;
};

std::vector<Hit> hitsOf(const GeoRealArray& params1, const GeoRealArray& params2)
{
    std::vector<Hit> hits;
    for (int k = 0; k < std::min(params1.size(), params2.size()); ++k)
        hits.push_back({params1[k], params2[k]});
    return hits;
}

std::vector<double> sortedValues(const GeoRealArray& array)
{
    std::vector<double> values;
    for (int k = 0; k < array.size(); ++k)
        values.push_back(array[k]);
    std::sort(values.begin(), values.end());
    return values;
}

GeoPoint2D pointOf(const GeoCurve& curve, double t)
{
    GeoPoint2D point;
    EXPECT_EQ(curve.evaluate(t, point), GeoStatus::Success);
    return point;
}

// Every entry k of the two arrays names one point of both curves.
void expectAlignedOnBothCurves(const GeoCurve& c1, const GeoCurve& c2, const GeoRealArray& params1,
                               const GeoRealArray& params2, double tolerance)
{
    ASSERT_EQ(params1.size(), params2.size());
    for (int k = 0; k < params1.size(); ++k)
        EXPECT_LE(pointOf(c1, params1[k]).distance(pointOf(c2, params2[k])), tolerance) << "entry " << k;
}

// Hits compared as sets: each expected one found once, nothing else.
void expectSameHits(std::vector<Hit> expected, const std::vector<Hit>& found, double tolerance)
{
    EXPECT_EQ(found.size(), expected.size());
    for (const Hit& hit : found) {
        const auto match = std::find_if(expected.begin(), expected.end(), [&](const Hit& e) {
            return std::fabs(e.t1 - hit.t1) <= tolerance && std::fabs(e.t2 - hit.t2) <= tolerance;
        });
        if (match == expected.end()) {
            ADD_FAILURE() << "unexpected hit (" << hit.t1 << ", " << hit.t2 << ")";
            continue;
        }
        expected.erase(match);
    }
    for (const Hit& e : expected)
        ADD_FAILURE() << "missed hit (" << e.t1 << ", " << e.t2 << ")";
}

// ---------------------------------------------------------------- curve builders

// A NURBS from geometric control points, stored knots (the domain end appended) and
// optional weights.
std::unique_ptr<GeoNurbs> makeNurbs(int degree, const std::vector<double>& knots, double end,
                                    const std::vector<GeoPoint2D>& points, const std::vector<double>& weights = {})
{
    long status = 0;
    GeoRealArray list;
    for (const double k : knots)
        list.add(k);
    list.add(end);
    auto* knotVector = new GeoKnots(list, degree, status);
    auto* controlPoints = new GeoControlPoints(static_cast<int>(points.size()), status);
    GeoRealArray* weightArray = nullptr;
    if (!weights.empty()) {
        weightArray = new GeoRealArray(static_cast<int>(weights.size()), status);
        for (int i = 0; i < weightArray->size(); ++i)
            (*weightArray)[i] = weights[i];
    }
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        const double w = weights.empty() ? 1.0 : weights[i];
        controlPoints->set(i, w * points[i]);
    }
    auto curve = std::make_unique<GeoNurbs>(knotVector, controlPoints, weightArray, status);
    EXPECT_EQ(status, GeoStatus::Success);
    return curve;
}

// A clamped uniform cubic through the given control points, domain [0, 1].
std::unique_ptr<GeoNurbs> makeCubic(const std::vector<GeoPoint2D>& points)
{
    const int n = static_cast<int>(points.size());
    std::vector<double> knots(4, 0.0);
    for (int i = 1; i <= n - 4; ++i)
        knots.push_back(static_cast<double>(i) / (n - 3));
    return makeNurbs(3, knots, 1.0, points);
}

// The exact rational quadratic circle of nine control points, domain [0, 1].
std::unique_ptr<GeoNurbs> makeCircle(const GeoPoint2D& centre, double radius)
{
    const std::vector<GeoPoint2D> unit = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
    std::vector<GeoPoint2D> points;
    for (const GeoPoint2D& p : unit)
        points.push_back(centre + radius * p);
    const double h = kHalfRoot2;
    return makeNurbs(2, {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75}, 1.0, points, {1, h, 1, h, 1, h, 1, h, 1});
}

std::unique_ptr<GeoCompositeCurve> makePolylineComposite(const std::vector<GeoPoint2D>& points)
{
    auto composite = std::make_unique<GeoCompositeCurve>();
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        GeoSegment2D piece(points[i], points[i + 1]);
        EXPECT_EQ(composite->add(&piece, 0.0, 1.0), GeoStatus::Success);
    }
    return composite;
}

// ---------------------------------------------------------------- polyline reference

// Roots of C1(u) = C2(v) found where dense polylines of the two curves cross, then
// refined by Newton's method on the curves themselves.
struct Root {
    double u = 0.0;
    double v = 0.0;
    double sine = 0.0; // of the angle between the two tangents
};

struct Polyline {
    std::vector<GeoPoint2D> points;
    std::vector<double> params;
};

Polyline sample(const GeoCurve& curve, int count)
{
    Polyline line;
    for (int i = 0; i <= count; ++i) {
        const double t = curve.start() + (curve.end() - curve.start()) * i / count;
        line.points.push_back(pointOf(curve, t));
        line.params.push_back(t);
    }
    return line;
}

double side(const GeoPoint2D& p, const GeoPoint2D& q, const GeoPoint2D& r)
{
    return (q - p).crossProduct(r - p);
}

bool crossesProperly(const GeoPoint2D& P, const GeoPoint2D& Q, const GeoPoint2D& R, const GeoPoint2D& S)
{
    return (side(P, Q, R) > 0) != (side(P, Q, S) > 0) && (side(R, S, P) > 0) != (side(R, S, Q) > 0);
}

bool newton(const GeoCurve& c1, const GeoCurve& c2, double& u, double& v)
{
    for (int iteration = 0; iteration < 50; ++iteration) {
        GeoPoint2D p1;
        GeoPoint2D d1;
        GeoPoint2D p2;
        GeoPoint2D d2;
        if (c1.evaluate(u, p1, d1) != GeoStatus::Success || c2.evaluate(v, p2, d2) != GeoStatus::Success)
            return false;
        const GeoPoint2D f = p1 - p2;
        if (f.module() < 1e-13)
            return true;
        // [d1, -d2] (du, dv) = -f by Cramer's rule.
        const double det = -d1.crossProduct(d2);
        if (std::fabs(det) < 1e-300)
            return false;
        const double du = (-f).crossProduct(-d2) / det;
        const double dv = d1.crossProduct(-f) / det;
        u += du;
        v += dv;
    }
    return false;
}

std::vector<Root> referenceRoots(const GeoCurve& c1, const GeoCurve& c2, int samples = 1000)
{
    const Polyline a = sample(c1, samples);
    const Polyline b = sample(c2, samples);
    constexpr int kBlock = 40;
    const auto blockBox = [](const Polyline& line, int first) {
        GeoRectangle box;
        const int last = std::min<int>(first + kBlock, static_cast<int>(line.points.size()) - 1);
        for (int i = first; i <= last; ++i)
            box.include(line.points[i]);
        return box;
    };

    std::vector<Root> roots;
    for (int i0 = 0; i0 < samples; i0 += kBlock) {
        const GeoRectangle boxA = blockBox(a, i0);
        for (int j0 = 0; j0 < samples; j0 += kBlock) {
            if (!boxA.intersect(blockBox(b, j0), true))
                continue;
            for (int i = i0; i < std::min(i0 + kBlock, samples); ++i) {
                for (int j = j0; j < std::min(j0 + kBlock, samples); ++j) {
                    const GeoPoint2D &P = a.points[i], &Q = a.points[i + 1];
                    const GeoPoint2D &R = b.points[j], &S = b.points[j + 1];
                    if (!crossesProperly(P, Q, R, S))
                        continue;
                    const double s1 = side(P, Q, R), s2 = side(P, Q, S);
                    const double s3 = side(R, S, P), s4 = side(R, S, Q);
                    double u = a.params[i] + (a.params[i + 1] - a.params[i]) * s3 / (s3 - s4);
                    double v = b.params[j] + (b.params[j + 1] - b.params[j]) * s1 / (s1 - s2);
                    if (!newton(c1, c2, u, v))
                        continue;
                    const bool known = std::any_of(roots.begin(), roots.end(), [&](const Root& r) {
                        return std::fabs(r.u - u) < 1e-7 && std::fabs(r.v - v) < 1e-7;
                    });
                    if (known)
                        continue;
                    GeoPoint2D point;
                    GeoPoint2D d1;
                    GeoPoint2D d2;
                    c1.evaluate(u, point, d1);
                    c2.evaluate(v, point, d2);
                    roots.push_back({u, v, std::fabs(d1.crossProduct(d2)) / (d1.module() * d2.module())});
                }
            }
        }
    }
    return roots;
}

// A case is clean when every root crosses at a clear angle away from the curve ends,
// so the set of hits is the same for any sound method.
bool clean(const std::vector<Root>& roots, const GeoCurve& c1, const GeoCurve& c2)
{
    constexpr double kClearSine = 0.05;
    constexpr double kClearOfEnds = 1e-3;
    // Hits this close in either parameter count as one by the kernel's convention.
    constexpr double kClearOfEachOther = 1e-3;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (std::fabs(roots[i].u - roots[j].u) <= kClearOfEachOther
                || std::fabs(roots[i].v - roots[j].v) <= kClearOfEachOther)
                return false;
        }
    }
    return std::all_of(roots.begin(), roots.end(), [&](const Root& r) {
        return r.sine > kClearSine && r.u > c1.start() + kClearOfEnds && r.u < c1.end() - kClearOfEnds
            && r.v > c2.start() + kClearOfEnds && r.v < c2.end() - kClearOfEnds;
    });
}

void expectMatchesReference(GeoCurve& c1, GeoCurve& c2, const std::vector<Root>& roots)
{
    GeoRealArray params1;
    GeoRealArray params2;
    const long status = intersect(&c1, &c2, params1, params2, 1e-9);
    // A curve-composite pair answers -1 when it finds nothing.
    if (!(roots.empty() && status == GeoStatus::NotProvided)) {
        ASSERT_EQ(status, GeoStatus::Success);
    }
    expectAlignedOnBothCurves(c1, c2, params1, params2, 1e-7);
    std::vector<Hit> expected;
    for (const Root& r : roots)
        expected.push_back({r.u, r.v});
    expectSameHits(expected, hitsOf(params1, params2), 1e-6);
}

GeoPoint2D randomPoint(std::mt19937& random, double size)
{
    std::uniform_real_distribution<double> coordinate(0.0, size);
    const double x = coordinate(random);
    return GeoPoint2D(x, coordinate(random));
}

std::unique_ptr<GeoNurbs> randomCubic(std::mt19937& random, int points)
{
    std::vector<GeoPoint2D> control;
    for (int i = 0; i < points; ++i)
        control.push_back(randomPoint(random, 10.0));
    return makeCubic(control);
}

// Across the whole field of the random curves, so that most segments meet them.
GeoSegment2D randomCrossingSegment(std::mt19937& random)
{
    std::uniform_real_distribution<double> height(0.0, 10.0);
    const double y0 = height(random);
    return GeoSegment2D(GeoPoint2D(-1.0, y0), GeoPoint2D(11.0, height(random)));
}

// ---------------------------------------------------------------- probes of protected members

class SegmentPairProbe : public GeoSegmentSegment {
public:
    SegmentPairProbe(GeoCurve* first, GeoCurve* second)
        : GeoSegmentSegment(first, second, false)
    {
    }
    using GeoSegmentSegment::roundCorner;
};

class GenericPairProbe : public GeoCurvePair {
public:
    GenericPairProbe(GeoCurve* first, GeoCurve* second)
        : GeoCurvePair(first, second, false)
    {
    }
    using GeoCurvePair::roundCorner;
};
} // namespace

// ---------------------------------------------------------------- straight pieces

TEST(SegmentPairTest, SegmentTableGivesTheExpectedHitsInOrder)
{
    struct Case {
        const char* name;
        GeoPoint2D a, b, c, d;
        std::vector<Hit> hits; // in the order reported
    };
    const Case cases[] = {
        {"crossing diagonals", {0, 0}, {2, 2}, {0, 2}, {2, 0}, {{0.5, 0.5}}},
        // Overlap [1, 2]: the end of the first on the second, then the start of the second.
        {"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, {{1.0, 0.5}, {0.5, 0.0}}},
        {"second inside first", {0, 0}, {4, 0}, {1, 0}, {2, 0}, {{0.25, 0.0}, {0.5, 1.0}}},
        {"opposite overlap", {0, 0}, {2, 0}, {3, 0}, {1, 0}, {{1.0, 0.5}, {0.5, 1.0}}},
        {"collinear end to start", {0, 0}, {1, 0}, {1, 0}, {2, 0}, {{1.0, 0.0}}},
        {"collinear apart", {0, 0}, {1, 0}, {2, 0}, {3, 0}, {}},
        {"parallel distinct", {0, 0}, {1, 0}, {0, 1}, {1, 1}, {}},
        {"perpendicular apart", {0, 0}, {1, 0}, {2, -1}, {2, 1}, {}},
        {"perpendicular crossing", {0, 0}, {2, 0}, {1, -1}, {1, 1}, {{0.5, 0.5}}},
        {"corner", {0, 0}, {1, 0}, {1, 0}, {1, 1}, {{1.0, 0.0}}},
        {"tee", {0, 0}, {2, 0}, {1, 1}, {1, 0}, {{0.5, 1.0}}},
        // A point lies on a segment: its only parameter is 0.
        {"point on segment", {1, 0}, {1, 0}, {0, 0}, {2, 0}, {{0.0, 0.5}}},
        // The parallel test takes these as parallel; they still cross at (1, 0).
        {"nearly parallel crossing", {0, 0}, {2, 0}, {0, -1e-5}, {2, 1e-5}, {{0.5, 0.5}}},
        {"nearly parallel apart", {0, 0}, {1, 0}, {0, 1e-7}, {1, 1e-7}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoSegment2D s1(c.a, c.b);
        GeoSegment2D s2(c.c, c.d);
        GeoRealArray params1;
        GeoRealArray params2;
        ASSERT_EQ(intersect(&s1, &s2, params1, params2, 1e-6), GeoStatus::Success);
        const std::vector<Hit> found = hitsOf(params1, params2);
        ASSERT_EQ(found.size(), c.hits.size());
        for (std::size_t k = 0; k < found.size(); ++k) {
            EXPECT_NEAR(found[k].t1, c.hits[k].t1, 1e-12);
            EXPECT_NEAR(found[k].t2, c.hits[k].t2, 1e-12);
        }
    }
}

// Lattice segments decided exactly in integers, then shown to the kernel rotated, scaled
// and moved: parameters do not change, but every collinear end point now carries
// rounding, which an exact on-segment test would miss.
TEST(SegmentPairTest, RandomLatticePairsMatchExactArithmeticAfterASimilarity)
{
    struct Lattice {
        std::int64_t x, y;
    };
    const auto cross = [](Lattice p, Lattice q) { return p.x * q.y - p.y * q.x; };
    const auto dot = [](Lattice p, Lattice q) { return p.x * q.x + p.y * q.y; };
    const auto minus = [](Lattice p, Lattice q) { return Lattice{p.x - q.x, p.y - q.y}; };

    std::mt19937 random(20240501);
    std::uniform_int_distribution<int> coordinate(0, 6);
    std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
    std::uniform_real_distribution<double> scale(0.01, 300.0);
    int overlaps = 0;
    int crossings = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        Lattice P0{coordinate(random), coordinate(random)}, P1{coordinate(random), coordinate(random)};
        Lattice Q0{coordinate(random), coordinate(random)}, Q1{coordinate(random), coordinate(random)};
        if (trial % 2 == 0) {
            // On the first segment's line, at lattice steps along it: overlaps, touches
            // and collinear gaps.
            const Lattice d = minus(P1, P0);
            const std::int64_t g = std::max<std::int64_t>(1, std::gcd(std::abs(d.x), std::abs(d.y)));
            const std::int64_t a = coordinate(random) - 2, b = coordinate(random) - 2;
            Q0 = {P0.x + a * d.x / g, P0.y + a * d.y / g};
            Q1 = {P0.x + b * d.x / g, P0.y + b * d.y / g};
        }
        const Lattice d1 = minus(P1, P0), d2 = minus(Q1, Q0), w = minus(Q0, P0);
        if (dot(d1, d1) == 0 || dot(d2, d2) == 0)
            continue;

        std::vector<Hit> expected;
        const std::int64_t den = cross(d1, d2);
        if (den != 0) {
            // t1 = cross(w, d2)/den, t2 = cross(w, d1)/den, both within [0, 1].
            const std::int64_t n1 = cross(w, d2) * (den > 0 ? 1 : -1);
            const std::int64_t n2 = cross(w, d1) * (den > 0 ? 1 : -1);
            const std::int64_t dd = std::abs(den);
            if (n1 >= 0 && n1 <= dd && n2 >= 0 && n2 <= dd) {
                expected.push_back({double(n1) / dd, double(n2) / dd});
                ++crossings;
            }
        } else if (cross(w, d1) == 0) {
            // Collinear: the overlap of [0, 1] with the second segment's shadow on the first.
            const double len1 = double(dot(d1, d1));
            const double a = dot(minus(Q0, P0), d1) / len1, b = dot(minus(Q1, P0), d1) / len1;
            const double from = std::max(0.0, std::min(a, b)), to = std::min(1.0, std::max(a, b));
            const auto onSecond = [&](double t1) {
                // The point P0 + t1·d1 measured along the second segment.
                const double x = P0.x + t1 * d1.x - Q0.x, y = P0.y + t1 * d1.y - Q0.y;
                return (x * d2.x + y * d2.y) / double(dot(d2, d2));
            };
            if (from <= to) {
                expected.push_back({from, onSecond(from)});
                if (to > from)
                    expected.push_back({to, onSecond(to)});
                ++overlaps;
            }
        }

        const double turn = angle(random), factor = scale(random);
        const GeoPoint2D shift(-1234.5, 987.25);
        const auto place = [&](Lattice p) {
            const double x = factor * p.x, y = factor * p.y;
            return GeoPoint2D(x * std::cos(turn) - y * std::sin(turn), x * std::sin(turn) + y * std::cos(turn)) + shift;
        };
        GeoSegment2D s1(place(P0), place(P1));
        GeoSegment2D s2(place(Q0), place(Q1));
        GeoRealArray params1;
        GeoRealArray params2;
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        ASSERT_EQ(intersect(&s1, &s2, params1, params2, 0.0), GeoStatus::Success);
        expectSameHits(expected, hitsOf(params1, params2), 1e-9);
    }
    // The lattice must have produced both kinds in numbers.
    EXPECT_GT(overlaps, 400);
    EXPECT_GT(crossings, 300);
}

TEST(SegmentPairTest, RayTableReportsParametersAlongTheHalfLine)
{
    struct Case {
        const char* name;
        GeoPoint2D origin, direction, a, b;
        std::vector<Hit> hits; // (ray, segment) in the order reported
    };
    const Case cases[] = {
        {"crossing ahead", {0, 0}, {1, 0}, {2, -1}, {2, 1}, {{2.0, 0.5}}},
        {"segment behind", {0, 0}, {-1, 0}, {2, -1}, {2, 1}, {}},
        {"scaled direction", {0, 0}, {0, 2}, {-1, 4}, {1, 4}, {{2.0, 0.5}}},
        {"origin on segment", {0, 0}, {0, 1}, {-1, 0}, {1, 0}, {{0.0, 0.5}}},
        {"segment along ray", {0, 0}, {1, 0}, {2, 0}, {3, 0}, {{2.0, 0.0}, {3.0, 1.0}}},
        {"origin inside overlap", {1, 0}, {1, 0}, {0, 0}, {3, 0}, {{0.0, 1.0 / 3.0}, {2.0, 1.0}}},
        {"far crossing", {0, 0}, {1, 1}, {1e6, 0}, {0, 1e6}, {{5e5, 0.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRay ray(c.origin, c.direction);
        GeoSegment2D segment(c.a, c.b);
        GeoRealArray onRay;
        GeoRealArray onSegment;
        ASSERT_EQ(intersect(&ray, &segment, onRay, onSegment, 1e-6), GeoStatus::Success);
        std::vector<Hit> found = hitsOf(onRay, onSegment);
        ASSERT_EQ(found.size(), c.hits.size());
        for (std::size_t k = 0; k < found.size(); ++k) {
            EXPECT_NEAR(found[k].t1, c.hits[k].t1, 1e-9 * std::max(1.0, c.hits[k].t1));
            EXPECT_NEAR(found[k].t2, c.hits[k].t2, 1e-12);
        }
        // The caller's order is kept when the segment comes first.
        ASSERT_EQ(intersect(&segment, &ray, onSegment, onRay, 1e-6), GeoStatus::Success);
        expectAlignedOnBothCurves(segment, ray, onSegment, onRay, 1e-9 * 1e6);
        EXPECT_EQ(onSegment.size(), static_cast<int>(c.hits.size()));
    }
}

TEST(SegmentPairTest, AnInfiniteLineHasNoParametersToReport)
{
    GeoLine2D line(GeoPoint2D(0, 0), GeoPoint2D(1, 1));
    GeoSegment2D segment(GeoPoint2D(0, 1), GeoPoint2D(1, 0));
    GeoRealArray params1;
    GeoRealArray params2;
    EXPECT_EQ(intersect(&line, &segment, params1, params2, 1e-6), GeoStatus::NotProvided);
    EXPECT_EQ(params1.size(), 0);
}

// ---------------------------------------------------------------- NURBS pairs

TEST(NurbsPairTest, RandomCubicsMatchTheRefinedPolylineReference)
{
    std::mt19937 random(7);
    int tested = 0;
    int hits = 0;
    while (tested < 30) {
        auto c1 = randomCubic(random, 7);
        auto c2 = randomCubic(random, 6);
        const std::vector<Root> roots = referenceRoots(*c1, *c2);
        if (!clean(roots, *c1, *c2))
            continue;
        SCOPED_TRACE(testing::Message() << "case " << tested);
        expectMatchesReference(*c1, *c2, roots);
        hits += static_cast<int>(roots.size());
        ++tested;
    }
    EXPECT_GT(hits, 50);
}

TEST(NurbsPairTest, RandomCubicAndSegmentMatchTheReferenceInBothOrders)
{
    std::mt19937 random(11);
    int tested = 0;
    int hits = 0;
    while (tested < 40) {
        auto curve = randomCubic(random, 6);
        GeoSegment2D segment = randomCrossingSegment(random);
        const std::vector<Root> roots = referenceRoots(*curve, segment);
        if (!clean(roots, *curve, segment))
            continue;
        SCOPED_TRACE(testing::Message() << "case " << tested);
        expectMatchesReference(*curve, segment, roots);
        std::vector<Root> mirrored;
        for (const Root& r : roots)
            mirrored.push_back({r.v, r.u, r.sine});
        expectMatchesReference(segment, *curve, mirrored);
        hits += static_cast<int>(roots.size());
        ++tested;
    }
    EXPECT_GT(hits, 40);
}

// Far from the origin the weighted control points of a rational curve lie nowhere near
// it; the search must still find every chord of the circle.
TEST(NurbsPairTest, SegmentsCutARationalCircleWhereTheAnalyticChordEnds)
{
    const GeoPoint2D centre(50.0, 30.0);
    const double radius = 5.0;
    auto circle = makeCircle(centre, radius);
    struct Case {
        GeoPoint2D a, b;
    };
    const Case cases[] = {
        {{40, 30}, {60, 31}}, {{50, 20}, {50.5, 40}}, {{44, 24}, {56, 37}}, {{50, 30}, {58, 33}}, {{40, 40}, {60, 41}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.toString() << " " << c.b.toString());
        GeoSegment2D segment(c.a, c.b);
        // |a + t(b - a) - centre|² = r²: a quadratic in t.
        const GeoPoint2D d = c.b - c.a, f = c.a - centre;
        const double A = d.dotProduct(d), B = 2 * f.dotProduct(d), C = f.dotProduct(f) - radius * radius;
        const double discriminant = B * B - 4 * A * C;
        std::vector<double> expected;
        for (const double sign : {-1.0, 1.0}) {
            const double t = discriminant > 0 ? (-B + sign * std::sqrt(discriminant)) / (2 * A) : -1.0;
            if (t >= 0.0 && t <= 1.0)
                expected.push_back(t);
        }
        GeoRealArray onSegment;
        GeoRealArray onCircle;
        const long status = intersect(&segment, circle.get(), onSegment, onCircle, 1e-9);
        ASSERT_EQ(status, GeoStatus::Success);
        expectAlignedOnBothCurves(segment, *circle, onSegment, onCircle, 1e-7);
        ASSERT_EQ(onSegment.size(), static_cast<int>(expected.size()));
        const std::vector<double> found = sortedValues(onSegment);
        for (std::size_t k = 0; k < found.size(); ++k)
            EXPECT_NEAR(found[k], expected[k], 1e-9);
    }
}

// Inside tests cast rays with a zero tolerance against the curves of a region.
TEST(NurbsPairTest, RaysFindTheirCircleCrossingsWithAZeroTolerance)
{
    const GeoPoint2D centre(50.0, 30.0);
    auto circle = makeCircle(centre, 5.0);
    struct Case {
        GeoPoint2D origin, direction;
        std::vector<double> expected; // ray parameters, analytic
    };
    const Case cases[] = {
        {centre, {0.6, 0.8}, {5.0}},
        {{40, 30}, {1, 0}, {5.0, 15.0}},
        {{40, 30}, {-1, 0}, {}},
        {{50, 20}, {0, 0.5}, {10.0, 30.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin.toString() + " " + c.direction.toString());
        CRay ray(c.origin, c.direction);
        GeoRealArray onRay;
        GeoRealArray onCircle;
        ASSERT_EQ(intersect(&ray, circle.get(), onRay, onCircle, 0.0), GeoStatus::Success);
        expectAlignedOnBothCurves(ray, *circle, onRay, onCircle, 1e-7);
        ASSERT_EQ(onRay.size(), static_cast<int>(c.expected.size()));
        const std::vector<double> found = sortedValues(onRay);
        for (std::size_t k = 0; k < found.size(); ++k)
            EXPECT_NEAR(found[k], c.expected[k], 1e-9);
    }
}

TEST(NurbsPairTest, SelfIntersectionFillsOnlyTheFirstArray)
{
    // A cubic Bezier whose middle control points cross over: one loop.
    auto loop = makeNurbs(3, {0, 0, 0, 0}, 1.0, {{0, 0}, {6, 4}, {-2, 4}, {4, 0}});
    // Reference: the crossing of non-adjacent chords of a dense polyline.
    const Polyline line = sample(*loop, 1500);
    std::vector<double> expected;
    for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
        for (std::size_t j = i + 2; j + 1 < line.points.size(); ++j) {
            if (crossesProperly(line.points[i], line.points[i + 1], line.points[j], line.points[j + 1])) {
                expected.push_back(line.params[i]);
                expected.push_back(line.params[j]);
            }
        }
    }
    ASSERT_EQ(expected.size(), 2u);

    GeoNurbsPair pair(loop.get(), loop.get(), false);
    GeoRealArray params1;
    GeoRealArray params2;
    ASSERT_EQ(pair.intersect(params1, params2, 1e-9), GeoStatus::Success);
    EXPECT_EQ(params2.size(), 0);
    ASSERT_GE(params1.size(), 1);
    for (int k = 0; k < params1.size(); ++k) {
        const bool known = std::any_of(expected.begin(), expected.end(),
                                       [&](double t) { return std::fabs(t - params1[k]) < 1e-3; });
        EXPECT_TRUE(known) << params1[k];
    }
}

TEST(NurbsPairTest, TwoCurvesWithTheSameControlPointsAreOneCurve)
{
    const std::vector<GeoPoint2D> points = {{0, 0}, {1, 2}, {3, -1}, {4, 1}, {5, 0}};
    auto a = makeCubic(points);
    auto b = makeCubic(points);
    GeoNurbsPair pair(a.get(), b.get(), false);
    GeoRealArray params1;
    GeoRealArray params2;
    EXPECT_EQ(pair.intersect(params1, params2, 1e-9), GeoStatus::Success);
    EXPECT_EQ(params1.size(), 0);
    EXPECT_EQ(params2.size(), 0);
}

// ---------------------------------------------------------------- composite pairs

TEST(CompositePairTest, RandomCompositeAndSegmentMatchTheReference)
{
    std::mt19937 random(3);
    int tested = 0;
    int hits = 0;
    while (tested < 20) {
        // A NURBS piece, a segment piece and another NURBS piece, end to end.
        auto head = randomCubic(random, 5);
        auto tail = randomCubic(random, 5);
        GeoPoint2D headEnd;
        GeoPoint2D tailStart;
        head->endPoint(headEnd);
        tail->startPoint(tailStart);
        GeoSegment2D bridge(headEnd, tailStart);
        GeoCompositeCurve composite;
        composite.add(head.get(), 0.0, 1.0);
        composite.add(&bridge, 0.0, 1.0);
        composite.add(tail.get(), 0.0, 1.0);
        GeoSegment2D segment = randomCrossingSegment(random);

        const std::vector<Root> roots = referenceRoots(composite, segment);
        // Crossings at the joints are tested on their own.
        const bool nearJoint = std::any_of(roots.begin(), roots.end(), [](const Root& r) {
            return std::fabs(r.u - 1.0) < 1e-3 || std::fabs(r.u - 2.0) < 1e-3;
        });
        if (nearJoint || !clean(roots, composite, segment))
            continue;
        SCOPED_TRACE(testing::Message() << "case " << tested);
        expectMatchesReference(composite, segment, roots);
        std::vector<Root> mirrored;
        for (const Root& r : roots)
            mirrored.push_back({r.v, r.u, r.sine});
        expectMatchesReference(segment, composite, mirrored);
        hits += static_cast<int>(roots.size());
        ++tested;
    }
    EXPECT_GT(hits, 20);
}

// The zigzag meets the line at x = 3, 1, 2 in its own order: sorting each array on its
// own would pair the first crossing on one curve with another crossing on the other.
TEST(CompositePairTest, PairsStaySortedAlongTheFirstCurveAndAligned)
{
    auto zigzag = makePolylineComposite({{3, -1}, {3, 1}, {1, 1}, {1, -1}, {2, -1}, {2, 1}});
    GeoSegment2D line(GeoPoint2D(0, 0), GeoPoint2D(4, 0));
    struct Case {
        const char* name;
        GeoCurve* first;
        GeoCurve* second;
        std::vector<Hit> hits;
    };
    // Crossings: x = 3 at composite 0.5, x = 1 at 2.5, x = 2 at 4.5; on the line x/4.
    const Case cases[] = {
        {"line first", &line, zigzag.get(), {{0.25, 2.5}, {0.5, 4.5}, {0.75, 0.5}}},
        {"composite first", zigzag.get(), &line, {{0.5, 0.75}, {2.5, 0.25}, {4.5, 0.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoRealArray params1;
        GeoRealArray params2;
        ASSERT_EQ(intersect(c.first, c.second, params1, params2, 1e-9), GeoStatus::Success);
        const std::vector<Hit> found = hitsOf(params1, params2);
        ASSERT_EQ(found.size(), c.hits.size());
        for (std::size_t k = 0; k < found.size(); ++k) {
            EXPECT_NEAR(found[k].t1, c.hits[k].t1, 1e-12);
            EXPECT_NEAR(found[k].t2, c.hits[k].t2, 1e-12);
        }
        expectAlignedOnBothCurves(*c.first, *c.second, params1, params2, 1e-12);
    }
}

TEST(CompositePairTest, ACrossingAtAJointIsReportedOnce)
{
    auto composite = makePolylineComposite({{-1, -1}, {0, 0}, {1, 1}});
    GeoSegment2D segment(GeoPoint2D(-1, 1), GeoPoint2D(1, -1));
    GeoRealArray params1;
    GeoRealArray params2;
    ASSERT_EQ(intersect(&segment, composite.get(), params1, params2, 1e-9), GeoStatus::Success);
    ASSERT_EQ(params1.size(), 1);
    EXPECT_NEAR(params1[0], 0.5, 1e-12);
    EXPECT_NEAR(params2[0], 1.0, 1e-12);
}

TEST(CompositePairTest, ACurveMissingTheCompositeAnswersMinusOne)
{
    auto composite = makePolylineComposite({{0, 0}, {1, 0}, {1, 1}});
    GeoSegment2D segment(GeoPoint2D(5, 5), GeoPoint2D(6, 6));
    GeoRealArray params1;
    GeoRealArray params2;
    EXPECT_EQ(intersect(&segment, composite.get(), params1, params2, 1e-9), GeoStatus::NotProvided);
    EXPECT_EQ(params1.size(), 0);
    EXPECT_EQ(params2.size(), 0);
}

// The last piece of the first composite misses the second: what the others found stands.
TEST(CompositePairTest, TwoCompositesKeepHitsWhenTheLastPieceMisses)
{
    auto first = makePolylineComposite({{0, -1}, {0, 1}, {5, 1}, {5, 2}});
    auto second = makePolylineComposite({{-1, 0}, {1, 0}, {1, 5}});
    GeoRealArray params1;
    GeoRealArray params2;
    ASSERT_EQ(intersect(first.get(), second.get(), params1, params2, 1e-9), GeoStatus::Success);
    // (0, 0): first at 0.5, second at 0.5; (1, 1): first at 1 + 0.2, second at 1 + 0.2.
    const std::vector<Hit> expected = {{0.5, 0.5}, {1.2, 1.2}};
    expectSameHits(expected, hitsOf(params1, params2), 1e-12);
    expectAlignedOnBothCurves(*first, *second, params1, params2, 1e-12);
}

// ---------------------------------------------------------------- generic pair

// An offset curve cannot box itself: its empty extents must not prune the search.
TEST(CurvePairTest, CurvesWithoutExtentsAreStillSearched)
{
    GeoSegment2D base(GeoPoint2D(0, 0), GeoPoint2D(4, 0));
    GeoOffsetCurve offset(&base, 1.0, nullptr); // y = 1, x from 0 to 4
    GeoSegment2D segment(GeoPoint2D(2, -1), GeoPoint2D(2, 3));
    CRay ray(GeoPoint2D(3, 5), GeoPoint2D(0, -2));
    struct Case {
        const char* name;
        GeoCurve* other;
        Hit hit; // (offset, other)
    };
    const Case cases[] = {{"segment", &segment, {0.5, 0.5}}, {"ray", &ray, {0.75, 2.0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoRealArray onOffset;
        GeoRealArray onOther;
        ASSERT_EQ(intersect(&offset, c.other, onOffset, onOther, 1e-9), GeoStatus::Success);
        ASSERT_EQ(onOffset.size(), 1);
        EXPECT_NEAR(onOffset[0], c.hit.t1, 1e-9);
        EXPECT_NEAR(onOther[0], c.hit.t2, 1e-9);
    }
}

// ---------------------------------------------------------------- near-point search

TEST(CurvePairTest, NearPointSearchStaysWithinTheSpansAroundThePoint)
{
    auto circle = makeCircle(GeoPoint2D(0, 0), 1.0);
    GeoSegment2D segment(GeoPoint2D(-3, 0.5), GeoPoint2D(2, 0.5));
    const double x = std::sqrt(0.75);
    struct Case {
        int spans;
        std::vector<double> expected; // on the segment: (±x + 3)/5
    };
    const Case cases[] = {{1, {(x + 3) / 5}}, {20, {(-x + 3) / 5, (x + 3) / 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spans);
        GeoRealArray onSegment;
        GeoRealArray onCircle;
        ASSERT_EQ(intersect(&segment, circle.get(), GeoPoint2D(x, 0.5), c.spans, onSegment, onCircle, 1e-9),
                  GeoStatus::Success);
        expectAlignedOnBothCurves(segment, *circle, onSegment, onCircle, 1e-7);
        ASSERT_EQ(onSegment.size(), static_cast<int>(c.expected.size()));
        const std::vector<double> found = sortedValues(onSegment);
        for (std::size_t k = 0; k < found.size(); ++k)
            EXPECT_NEAR(found[k], c.expected[k], 1e-9);
    }
}

TEST(CurvePairTest, OneRefinedIntersectionConvergesFromNearbyParameters)
{
    auto circle = makeCircle(GeoPoint2D(0, 0), 1.0);
    GeoSegment2D segment(GeoPoint2D(-2, 0), GeoPoint2D(2, 0));
    double u = 0.0;
    double v = 0.0;
    ASSERT_EQ(intersect(&segment, circle.get(), 0.7, 0.05, u, v, 0.0), GeoStatus::Success);
    EXPECT_NEAR(u, 0.75, 1e-9);
    EXPECT_LE(pointOf(*circle, v).distance(GeoPoint2D(1, 0)), 1e-9);
}

TEST(CurvePairTest, EndPointsOfTheFirstCurveOnTheSecondAreAdded)
{
    // An arc ending 5e-4 above a segment: no crossing, but within the tolerance of 1e-3.
    auto arc = makeNurbs(2, {0, 0, 0}, 1.0, {{0, 1}, {1, 1}, {1, 5e-4}});
    GeoSegment2D segment(GeoPoint2D(0, 0), GeoPoint2D(2, 0));
    GeoRealArray onArc;
    GeoRealArray onSegment;
    // The pair alone sees no crossing.
    GeoNurbsPair pair(arc.get(), &segment, false);
    ASSERT_EQ(pair.intersect(onArc, onSegment, 1e-3), GeoStatus::Success);
    EXPECT_EQ(onArc.size(), 0);

    ASSERT_EQ(intersect(arc.get(), &segment, onArc, onSegment, 1e-3), GeoStatus::Success);
    ASSERT_EQ(onArc.size(), 1);
    EXPECT_DOUBLE_EQ(onArc[0], 1.0);
    EXPECT_NEAR(onSegment[0], 0.5, 1e-9);
}

// ---------------------------------------------------------------- pair services

TEST(CurvePairTest, GetCurvePairChoosesTheClassForTheTwoKinds)
{
    GeoSegment2D segment(GeoPoint2D(0, 0), GeoPoint2D(1, 0));
    CRay ray(GeoPoint2D(0, 0), GeoPoint2D(1, 0));
    GeoLine2D line(GeoPoint2D(0, 0), GeoPoint2D(0, 1));
    auto nurbs = makeCubic({{0, 0}, {1, 1}, {2, 0}, {3, 1}});
    auto composite = makePolylineComposite({{0, 0}, {1, 1}});
    auto other = makePolylineComposite({{0, 1}, {1, 0}});
    struct Case {
        const char* name;
        GeoCurve* c1;
        GeoCurve* c2;
        bool canSwap;
        const std::type_info& kind;
    };
    const Case cases[] = {
        {"segments", &segment, &segment, true, typeid(GeoSegmentSegment)},
        {"ray and segment", &ray, &segment, true, typeid(GeoSegmentSegment)},
        {"line and segment", &line, &segment, false, typeid(GeoSegmentSegment)},
        {"segment and composite", &segment, composite.get(), true, typeid(GeoCurveCompositeCurve)},
        {"composite and segment", composite.get(), &segment, true, typeid(GeoCurveCompositeCurve)},
        {"composite and segment unswappable", composite.get(), &segment, false, typeid(GeoCurvePair)},
        {"nurbs and composite", nurbs.get(), composite.get(), true, typeid(GeoCurveCompositeCurve)},
        {"two composites", composite.get(), other.get(), true, typeid(GeoCurveCompositeCompositeCurve)},
        {"nurbs and segment", nurbs.get(), &segment, true, typeid(GeoCurvePair)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoCurvePair* raw = nullptr;
        ASSERT_EQ(getCurvePair(c.c1, c.c2, c.canSwap, raw), GeoStatus::Success);
        const std::unique_ptr<GeoCurvePair> pair(raw);
        ASSERT_NE(pair, nullptr);
        EXPECT_EQ(typeid(*pair), c.kind);
    }
}

TEST(CurvePairTest, NullCurvesAreRefused)
{
    GeoSegment2D segment(GeoPoint2D(0, 0), GeoPoint2D(1, 0));
    GeoRealArray params1;
    GeoRealArray params2;
    GeoCurvePair* pair = nullptr;
    ASSERT_EQ(getCurvePair(&segment, &segment, true, pair), GeoStatus::Success);
    const std::unique_ptr<GeoCurvePair> earlier(pair);
    bool duplicates = true;
    double u = 0.0;
    double v = 0.0;
    EXPECT_EQ(getCurvePair(nullptr, &segment, true, pair), GeoStatus::InvalidArgument);
    EXPECT_EQ(pair, nullptr);
    EXPECT_EQ(intersect(&segment, nullptr, params1, params2, 1e-6), GeoStatus::InvalidArgument);
    EXPECT_EQ(intersect(nullptr, &segment, 0.0, 0.0, u, v, 1e-6), GeoStatus::InvalidArgument);
    EXPECT_EQ(intersect(nullptr, &segment, GeoPoint2D(), 1, params1, params2, 1e-6), GeoStatus::InvalidArgument);
    EXPECT_EQ(areDuplicates(&segment, nullptr, 1e-6, duplicates), GeoStatus::InvalidArgument);
    EXPECT_FALSE(duplicates);
}

TEST(CurvePairTest, DuplicatesAreCurvesRunningAlongEachOther)
{
    GeoSegment2D segment(GeoPoint2D(0, 0), GeoPoint2D(4, 2));
    GeoSegment2D same(GeoPoint2D(0, 0), GeoPoint2D(4, 2));
    GeoSegment2D shifted(GeoPoint2D(0, 0.01), GeoPoint2D(4, 2.01));
    auto curved = makeNurbs(2, {0, 0, 0}, 1.0, {{0, 0}, {2, 3}, {4, 2}});
    struct Case {
        const char* name;
        GeoCurve* c1;
        GeoCurve* c2;
        bool duplicates;
    };
    const Case cases[] = {
        {"itself", &segment, &segment, true},
        {"equal copy", &segment, &same, true},
        {"shifted copy", &segment, &shifted, false},
        {"curve on the same ends", &segment, curved.get(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool duplicates = !c.duplicates;
        ASSERT_EQ(areDuplicates(c.c1, c.c2, 1e-6, duplicates), GeoStatus::Success);
        EXPECT_EQ(duplicates, c.duplicates);
    }
}

TEST(CurvePairTest, RelativeDirectionTellsWhichWayTheSecondCurveTurns)
{
    GeoSegment2D base(GeoPoint2D(0, 0), GeoPoint2D(1, 0));
    GeoSegment2D up(GeoPoint2D(1, 0), GeoPoint2D(1, 1));
    GeoSegment2D down(GeoPoint2D(1, 0), GeoPoint2D(1, -1));
    GeoSegment2D straightOn(GeoPoint2D(1, 0), GeoPoint2D(2, 0));
    // Tangent to the base at (1, 0), bending left; and its mirror bending right.
    auto left = makeNurbs(2, {0, 0, 0}, 1.0, {{1, 0}, {2, 0}, {3, 1}});
    auto right = makeNurbs(2, {0, 0, 0}, 1.0, {{1, 0}, {2, 0}, {3, -1}});
    struct Case {
        const char* name;
        GeoCurve* second;
        int direction;
    };
    const Case cases[] = {
        {"turning up", &up, 1},
        {"turning down", &down, -1},
        // Parallel, and a segment's curvature is exactly 0: not to the left.
        {"straight on", &straightOn, -1},
        {"tangent bending left", left.get(), 1},
        {"tangent bending right", right.get(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int direction = 7;
        ASSERT_EQ(relativeDirection(base, *c.second, 1.0, c.second->start(), direction), GeoStatus::Success);
        EXPECT_EQ(direction, c.direction);
    }

    GeoLine2D line(GeoPoint2D(0, 0), GeoPoint2D(1, 0));
    int direction = 7;
    EXPECT_EQ(relativeDirection(line, up, 0.0, 0.0, direction), GeoStatus::NotProvided);
    EXPECT_EQ(direction, 0);
}

TEST(CurvePairTest, SegmentFilletTouchesBothSidesAndShrinksToTheRoomLeft)
{
    GeoSegment2D first(GeoPoint2D(0, 0), GeoPoint2D(1, 0));
    GeoSegment2D second(GeoPoint2D(1, 0), GeoPoint2D(1, 1));
    GeoSegment2D back(GeoPoint2D(1, 0), GeoPoint2D(0, 0));
    GeoSegment2D tiny(GeoPoint2D(1, 0), GeoPoint2D(1, 5e-7));
    struct Case {
        const char* name;
        GeoSegment2D* next;
        double radius;
        long status;
        double u, v, radiusAfter;
    };
    const Case cases[] = {
        // A right angle: the touching points lie one radius from the corner.
        {"quarter radius", &second, 0.25, GeoStatus::Success, 0.75, 0.25, 0.25},
        {"radius beyond the room", &second, 2.0, GeoStatus::Success, 0.0, 1.0, 1.0},
        {"running back", &back, 0.25, GeoStatus::NoFurtherResult, 0.0, 0.0, 0.25},
        {"piece too short", &tiny, 0.25, GeoStatus::NoFurtherResult, 0.0, 0.0, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentPairProbe pair(&first, c.next);
        double radius = c.radius;
        double u = -1.0;
        double v = -1.0;
        EXPECT_EQ(pair.roundCorner(1.0, 1.0, radius, u, v), c.status);
        EXPECT_NEAR(u, c.u, 1e-12);
        EXPECT_NEAR(v, c.v, 1e-12);
        EXPECT_NEAR(radius, c.radiusAfter, 1e-12);
    }
}

TEST(CurvePairTest, GenericFilletFindsTheCircleThroughOffsetCurves)
{
    GeoSegment2D first(GeoPoint2D(0, 0), GeoPoint2D(1, 0));
    GeoSegment2D second(GeoPoint2D(1, 0), GeoPoint2D(1, 1));
    GenericPairProbe pair(&first, &second);
    double radius = 0.25;
    double u = -1.0;
    double v = -1.0;
    // Same corner as the closed form: centre (0.75, 0.25).
    ASSERT_EQ(pair.roundCorner(1.0, 1.0, radius, u, v), GeoStatus::Success);
    EXPECT_NEAR(u, 0.75, 1e-9);
    EXPECT_NEAR(v, 0.25, 1e-9);
    EXPECT_DOUBLE_EQ(radius, 0.25);

    radius = 0.25;
    EXPECT_EQ(pair.roundCorner(0.0, 1.0, radius, u, v), GeoStatus::NotProvided);
    EXPECT_EQ(u, 0.0);
    EXPECT_EQ(v, 0.0);
}
