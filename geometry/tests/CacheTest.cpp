// Tests of the walk caches: the bare cache and its ray form, the point collector, the hit
// and nearest-point tests and the extents cache, fed with points of small NURBS curves and
// checked against dense sampling of the same curves.
#include "geometry/Array.h"
#include "geometry/ControlPoints.h"
#include "geometry/CurveSolvers.h"
#include "geometry/GeoCache.h"
#include "geometry/GeoStatus.h"
#include "geometry/Knots.h"
#include "geometry/Nurbs.h"
#include "geometry/NurbsExtents.h"
#include "geometry/Rectangle.h"
#include "geometry/Trnsform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace VynSystem;

namespace {

struct Received {
    GeoPoint2D point;
    double parameter;
};

class RecordingCache : public GeoCache {
public:
    using GeoCache::accept;
    long accept(const GeoPoint2D& point, double parameter) override
    {
        received.push_back({point, parameter});
        return GeoStatus::Success;
    }
    std::vector<Received> received;
};

// The hit and nearest caches refine chords with the curve's foot search from a start
// parameter; this curve runs the pull-back solver for it.
class FootNurbs : public GeoNurbs {
public:
    using GeoNurbs::GeoNurbs;
    using GeoNurbs::pullBack;
    long pullBack(const GeoPoint2D& point, double t0, GeoPoint2D& foot, double& t, double& distance) const override
    {
        GeoPullBack solver(this, point, 0.0);
        const long status = solver.solve(t0);
        if (status == GeoStatus::Success) {
            foot = solver.point();
            t = solver.parameter();
            distance = solver.squaredDistance();
        }
        return status;
    }
};

// A clamped non-rational B-spline on [0, 1] through the given control points.
std::unique_ptr<FootNurbs> makeCurve(int degree, const std::vector<GeoPoint2D>& controlPoints)
{
    const int n = static_cast<int>(controlPoints.size());
    GeoRealArray list;
    for (int i = 0; i <= degree; ++i)
        list.add(0.0);
    for (int i = 1; i < n - degree; ++i)
        list.add(static_cast<double>(i) / (n - degree));
    list.add(1.0); // the domain end
    long status = 0;
    auto* knots = new GeoKnots(list, degree, status);
    EXPECT_EQ(status, GeoStatus::Success);
    auto* points = new GeoControlPoints(n, status);
    EXPECT_EQ(status, GeoStatus::Success);
    for (int i = 0; i < n; ++i)
        points->set(i, controlPoints[i]);
    auto curve = std::make_unique<FootNurbs>(knots, points, status);
    EXPECT_EQ(status, GeoStatus::Success);
    return curve;
}

// (2t, 4t(1 - t)): an arch from (0, 0) over (1, 1) to (2, 0).
std::unique_ptr<FootNurbs> makeArch()
{
    return makeCurve(2, {{0, 0}, {1, 2}, {2, 0}});
}

GeoPoint2D pointAt(const GeoCurve& curve, double t)
{
    GeoPoint2D P;
    EXPECT_EQ(curve.evaluate(t, P), GeoStatus::Success);
    return P;
}

double denseDistance(const GeoCurve& curve, const GeoPoint2D& Q, double* parameter = nullptr)
{
    constexpr int kSamples = 20000;
    double best = kGeoInfinity;
    for (int i = 0; i <= kSamples; ++i) {
        const double t = curve.start() + (curve.end() - curve.start()) * i / kSamples;
        const double d = pointAt(curve, t).distance(Q);
        if (d < best) {
            best = d;
            if (parameter)
                *parameter = t;
        }
    }
    return best;
}

// Feeds the curve's points at count + 1 equally spaced parameters until the cache stops.
long feed(const GeoCurve& curve, GeoCache& cache, int count, const GeoAffine* affine = nullptr)
{
    for (int i = 0; i <= count; ++i) {
        const double t = curve.start() + (curve.end() - curve.start()) * i / count;
        GeoPoint2D P = pointAt(curve, t);
        if (affine)
            affine->applyToPoint(P, P);
        const long status = cache.accept(P, t);
        if (status != GeoStatus::Success)
            return status;
    }
    return GeoStatus::Success;
}

} // namespace

// ---------------------------------------------------------------------------------------
// GeoCache

TEST(CacheBase, BareCacheTakesNothing)
{
    GeoCache cache;
    EXPECT_EQ(cache.accept(GeoPoint2D(1, 2), 0.5), GeoStatus::NotProvided);
    EXPECT_EQ(cache.accept(static_cast<const GeoCurve*>(nullptr)), GeoStatus::NotProvided);
    EXPECT_EQ(cache.wrapUp(), GeoStatus::NotProvided);
    EXPECT_EQ(cache.reset(), GeoStatus::NotProvided);
    EXPECT_EQ(cache.skipTo(GeoPoint2D(1, 2)), GeoStatus::NotProvided);
    EXPECT_TRUE(cache.started());
}

TEST(CacheBase, RayIsReportedByItsFarPoint)
{
    struct Case {
        const char* name;
        GeoPoint2D origin;
        GeoPoint2D direction;
        GeoPoint2D far;
    };
    const Case cases[] = {
        {"along +x", {0, 0}, {1, 0}, {32767, 0}},
        // tx = 32767/2 < ty = 32767.
        {"steep in x", {0, 0}, {2, 1}, {32767, 16383.5}},
        // tx = (-32768 - 100)/-1 = 32868, ty = (-32768 - 50)/-1 = 32818.
        {"towards the low corner", {100, 50}, {-1, -1}, {100 - 32818, -32768}},
        // Both components at most 1e-9: origin + 32767·direction.
        {"no direction", {3, 4}, {1e-10, -1e-12}, {3 + 32767e-10, 4 - 32767e-12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCache cache;
        EXPECT_EQ(cache.accept(c.origin, c.direction), GeoStatus::Success);
        ASSERT_EQ(cache.received.size(), 1u);
        EXPECT_DOUBLE_EQ(cache.received[0].point.x(), c.far.x());
        EXPECT_DOUBLE_EQ(cache.received[0].point.y(), c.far.y());
        EXPECT_EQ(cache.received[0].parameter, 0.0);
    }
}

// ---------------------------------------------------------------------------------------
// VynCache

TEST(CacheCollector, HandsBackEveryPointInOrderAcrossGrowth)
{
    VynCache cache;
    constexpr int kPoints = 5000; // grows twice: at the 1024th and the 4096th point
    for (int i = 0; i < kPoints; ++i) {
        const GeoPoint2D p(i, -0.5 * i);
        ASSERT_EQ(i % 2 ? cache.add(p) : cache.accept(p, 0.25 * i), GeoStatus::Success);
    }
    int count = 0;
    GeoPoint2D* points = nullptr;
    ASSERT_EQ(cache.yieldPoints(&count, &points), GeoStatus::Success);
    std::unique_ptr<GeoPoint2D[]> owned(points);
    ASSERT_EQ(count, kPoints);
    for (int i = 0; i < kPoints; ++i) {
        ASSERT_EQ(owned[i].x(), i);
        ASSERT_EQ(owned[i].y(), -0.5 * i);
    }
}

TEST(CacheCollector, YieldChecksItsOutputs)
{
    struct Case {
        const char* name;
        int held;
        bool withCount;
        bool withPoints;
        long status;
    };
    const Case cases[] = {
        {"empty", 0, true, true, GeoStatus::Success},
        {"no count", 3, false, true, GeoStatus::InvalidArgument},
        {"no points", 3, true, false, GeoStatus::InvalidArgument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VynCache cache;
        for (int i = 0; i < c.held; ++i)
            cache.add(GeoPoint2D(i, i));
        int count = -1;
        GeoPoint2D* points = nullptr;
        EXPECT_EQ(cache.yieldPoints(c.withCount ? &count : nullptr, c.withPoints ? &points : nullptr), c.status);
        std::unique_ptr<GeoPoint2D[]> owned(points);
        EXPECT_EQ(count, c.withCount ? c.held : -1);
        // The points are handed out even without the count.
        EXPECT_EQ(points != nullptr, c.withPoints);
        for (int i = 0; c.withPoints && i < c.held; ++i)
            EXPECT_EQ(owned[i].x(), i);
    }
}

TEST(CacheCollector, CopiesHoldTheirOwnPoints)
{
    auto original = std::make_unique<VynCache>();
    for (int i = 0; i < 1500; ++i)
        original->add(GeoPoint2D(i, 0));
    VynCache copy(*original);
    VynCache assigned;
    assigned.add(GeoPoint2D(-1, -1));
    assigned = *original;
    original->add(GeoPoint2D(99, 99));
    original.reset(); // the copies must not share its array

    for (VynCache* cache : {&copy, &assigned}) {
        cache->add(GeoPoint2D(1500, 0));
        int count = 0;
        GeoPoint2D* points = nullptr;
        ASSERT_EQ(cache->yieldPoints(&count, &points), GeoStatus::Success);
        std::unique_ptr<GeoPoint2D[]> owned(points);
        ASSERT_EQ(count, 1501);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(owned[i].x(), i);
    }
}

// ---------------------------------------------------------------------------------------
// Hit test

TEST(CacheHitTest, HitsAgreeWithDenseSampling)
{
    auto arch = makeArch();
    struct Case {
        const char* name;
        GeoPoint2D point;
        double tolerance;
    };
    // Each test point lies clearly inside or clearly outside its tolerance.
    const Case cases[] = {
        {"on the apex", {1.0, 1.0}, 0.01},
        {"just above the curve between walked points", {0.6, 0.84 + 0.05}, 0.1},
        {"below the chord, far from the curve", {1.0, 0.6}, 0.1},
        // 0.095 inside the chord from t = 0.375 to 0.5, whose sagitta puts the curve farther.
        {"beside a chord, outside the tolerance", {0.898, 0.8766}, 0.1},
        {"near the end", {2.05, -0.05}, 0.1},
        {"far away", {5.0, 5.0}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool expected = denseDistance(*arch, c.point) < c.tolerance;
        CHitTestCache cache(arch.get(), c.point, c.tolerance);
        const long status = feed(*arch, cache, 8);
        EXPECT_EQ(cache.Hit(), expected);
        EXPECT_EQ(status, expected ? GeoStatus::NoFurtherResult : GeoStatus::Success);
    }
}

TEST(CacheHitTest, TestPointAtTheFirstPointIsHitAtOnce)
{
    auto arch = makeArch();
    CHitTestCache cache(arch.get(), GeoPoint2D(0.001, 0.0), 0.01);
    EXPECT_EQ(cache.accept(GeoPoint2D(0, 0), 0.0), GeoStatus::NoFurtherResult);
    EXPECT_TRUE(cache.Hit());
}

TEST(CacheHitTest, ChordTestsOfBothCaches)
{
    auto arch = makeArch();
    struct Case {
        const char* name;
        GeoPoint2D previous;
        GeoPoint2D point;
        GeoPoint2D test;
        bool hitChord;     // within the 0.1 tolerance, strictly between the ends
        bool nearestChord; // nearer to the line than the best so far (infinite)
        double start;      // parameter of the foot, between 0 and 1 at the chord's ends
    };
    const Case cases[] = {
        {"beside the middle", {0, 0}, {2, 0}, {1, 0.05}, true, true, 0.5},
        {"too far from the chord", {0, 0}, {2, 0}, {1, 0.5}, false, true, 0.5},
        {"beyond the end", {0, 0}, {2, 0}, {3, 0.0}, false, true, 1.5},
        {"before the start", {0, 0}, {2, 0}, {-1, 0.0}, false, true, -0.5},
        {"chord too short", {0, 0}, {1e-5, 0}, {0.5e-5, 0}, false, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHitTestCache hit(arch.get(), c.test, 0.1);
        CNearestTestCache nearest(arch.get(), c.test);
        hit.accept(c.previous, 0.0);
        nearest.accept(c.previous, 0.0);
        double start = -9.0;
        EXPECT_EQ(hit.NearSegment(c.point, 1.0, start), c.hitChord);
        if (c.hitChord) {
            EXPECT_NEAR(start, c.start, 1e-12);
        }
        start = -9.0;
        EXPECT_EQ(nearest.NearSegment(c.point, 1.0, start), c.nearestChord);
        if (c.nearestChord) {
            EXPECT_NEAR(start, c.start, 1e-12);
        }
    }
}

TEST(CacheHitTest, CacheWithoutCurveRefusesPoints)
{
    CHitTestCache hit;
    CNearestTestCache nearest;
    EXPECT_EQ(hit.accept(GeoPoint2D(0, 0), 0.0), GeoStatus::InvalidArgument);
    EXPECT_EQ(nearest.accept(GeoPoint2D(0, 0), 0.0), GeoStatus::InvalidArgument);
    EXPECT_FALSE(hit.Hit());
}

// ---------------------------------------------------------------------------------------
// Nearest point

TEST(CacheNearest, FeetAgreeWithDenseSampling)
{
    auto arch = makeArch();
    auto wave = makeCurve(3, {{0, 0}, {1, 3}, {2, -3}, {3, 2}, {4, 0}});
    struct Case {
        const char* name;
        const FootNurbs* curve;
        GeoPoint2D point;
    };
    const Case cases[] = {
        {"above the apex", arch.get(), {1.0, 3.0}},
        {"inside the arch", arch.get(), {0.7, 0.3}},
        {"beside the rising side", arch.get(), {-0.5, 0.8}},
        {"over a crest", wave.get(), {1.3, 2.0}},
        {"between the crests", wave.get(), {2.0, 0.1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double referenceParameter = 0.0;
        const double reference = denseDistance(*c.curve, c.point, &referenceParameter);
        CNearestTestCache cache(const_cast<FootNurbs*>(c.curve), c.point);
        EXPECT_EQ(feed(*c.curve, cache, 16), GeoStatus::Success);
        GeoPoint2D nearest;
        double parameter = 0.0;
        double distance = 0.0;
        cache.nearestPoint(nearest, parameter, distance);
        EXPECT_NEAR(distance, reference, 1e-6);
        EXPECT_NEAR(parameter, referenceParameter, 1e-4);
        EXPECT_NEAR(nearest.distance(pointAt(*c.curve, parameter)), 0.0, 1e-9);
    }
}

TEST(CacheNearest, InitializeForgetsEverything)
{
    auto arch = makeArch();
    CNearestTestCache cache(arch.get(), GeoPoint2D(1, 3));
    feed(*arch, cache, 8);
    cache.initialize();
    GeoPoint2D nearest(7, 7);
    double parameter = 7.0;
    double distance = 7.0;
    cache.nearestPoint(nearest, parameter, distance);
    EXPECT_EQ(nearest.x(), 0.0);
    EXPECT_EQ(nearest.y(), 0.0);
    EXPECT_EQ(parameter, 0.0);
    EXPECT_EQ(distance, std::sqrt(kGeoInfinity));
    EXPECT_EQ(cache.accept(GeoPoint2D(0, 0), 0.0), GeoStatus::InvalidArgument); // no curve any more
}

// ---------------------------------------------------------------------------------------
// Extents

TEST(CacheExtents, CoarseWalkGivesTheExactBoxOfTheMappedCurve)
{
    auto wave = makeCurve(3, {{0, 0}, {1, 3}, {2, -3}, {3, 2}, {4, 0}});
    const double c = std::cos(0.4);
    const double s = std::sin(0.4);
    GeoAffine shear(1.0, 0.7, 0.0, 1.0, 2.0, -1.0); // (x + 0.7y + 2, y - 1)
    GeoAffine rotation(c, -s, s, c, 0.0, 0.0);
    GeoAffine stretch(3.0, 0.0, 0.0, 0.5, 1.0, 1.0);
    struct Case {
        const char* name;
        GeoAffine* affine;
    };
    const Case cases[] = {
        {"no transform", nullptr},
        {"shear", &shear},
        {"rotation", &rotation},
        {"stretch", &stretch},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GeoRectangle reference;
        constexpr int kSamples = 50000;
        for (int i = 0; i <= kSamples; ++i) {
            GeoPoint2D P = pointAt(*wave, static_cast<double>(i) / kSamples);
            if (k.affine)
                k.affine->applyToPoint(P, P);
            reference.include(P);
        }
        GeoRectangle box;
        CNURBSExtentsCache cache(wave.get(), k.affine, &box);
        EXPECT_FALSE(cache.started());
        ASSERT_EQ(feed(*wave, cache, 48, k.affine), GeoStatus::Success);
        // The dense samples lie inside the exact box and come within rounding of its sides.
        EXPECT_NEAR(box.left(), reference.left(), 1e-6);
        EXPECT_NEAR(box.right(), reference.right(), 1e-6);
        EXPECT_NEAR(box.bottom(), reference.bottom(), 1e-6);
        EXPECT_NEAR(box.top(), reference.top(), 1e-6);
    }
}

TEST(CacheExtents, DerivativeAlongADirectionFindsTheExtreme)
{
    auto arch = makeArch();
    CNURBSExtentDerivative f(arch.get(), GeoPoint2D(0, 1));
    EXPECT_DOUBLE_EQ(f.start(), 0.0);
    EXPECT_DOUBLE_EQ(f.end(), 1.0);
    EXPECT_EQ(f.period(), 0.0);
    // y(t) = 4t(1 - t): y' = 4 - 8t, y'' = -8.
    for (double t : {0.0, 0.3, 0.9}) {
        double value = 0.0;
        double derivative = 0.0;
        ASSERT_EQ(f.evaluate(t, value, derivative), GeoStatus::Success);
        EXPECT_NEAR(value, 4.0 - 8.0 * t, 1e-12);
        EXPECT_NEAR(derivative, -8.0, 1e-12);
    }
    double apex = 0.0;
    EXPECT_EQ(f.newtonRaphson(0.1, apex), GeoStatus::Success);
    EXPECT_NEAR(apex, 0.5, 1e-12);

    std::unique_ptr<GeoRealFunction> clone(f.clone());
    ASSERT_NE(clone, nullptr);
    double value = 0.0;
    double derivative = 0.0;
    ASSERT_EQ(clone->evaluate(0.3, value, derivative), GeoStatus::Success);
    EXPECT_NEAR(value, 4.0 - 2.4, 1e-12);

    CNURBSExtentDerivative none;
    EXPECT_EQ(none.evaluate(0.3, value, derivative), GeoStatus::InvalidArgument);
}
