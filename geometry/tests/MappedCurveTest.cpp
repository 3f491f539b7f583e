// Mapped and transformed curves: views of a base curve through a parameter mapping or
// a plane transform, and the transformed copies that curves hand out through them.
#include "geometry/GeoCache.h"
#include "geometry/GeoStatus.h"
#include "geometry/MappedCurve.h"
#include "geometry/RealFunction.h"
#include "geometry/Segment2D.h"
#include "geometry/Trnsform.h"

#include "support/RecordingCache.h"
#include "support/TestCurves.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using namespace VynSystem;
using TestSupport::BendTransform;
using TestSupport::RecordingCache;

namespace {

// (t, t² - t) on [-1, 2], derivative evaluation included; counts its point evaluations.
class ParabolaCurve : public GeoCurve {
public:
    double length() const override { return 42.0; } // a marker, passed through by the views
    double start() const override { return -1.0; }
    double end() const override { return 2.0; }
    GeoCurve* clone() const override { return new ParabolaCurve(*this); }
    double period() const override { return 0.0; }
    bool isPlanar() const override { return true; }
    using GeoCurve::evaluate;
    long evaluate(double t, GeoPoint2D& point, GeoPoint2D& derivative) const override
    {
        if (t > failAbove)
            return GeoStatus::NoTangent;
        point = GeoPoint2D(t, t * t - t);
        derivative = GeoPoint2D(1.0, 2.0 * t - 1.0);
        return GeoStatus::Success;
    }
    long evaluate(double t, GeoPoint2D& point) const override
    {
        ++evaluations;
        if (t > failAbove)
            return GeoStatus::NoTangent;
        point = GeoPoint2D(t, t * t - t);
        return GeoStatus::Success;
    }

    double failAbove = DBL_MAX;
    mutable int evaluations = 0;
};

// s = t³ on [-1, 1.1], failing beyond its domain.
class CubeFunction : public GeoRealFunction {
public:
    CubeFunction() : GeoRealFunction(-1.0, 1.1) {}
    GeoRealFunction* clone() const override { return new CubeFunction(*this); }
    long evaluate(double x, double& value, double& derivative) override
    {
        if (x > 1.1)
            return GeoStatus::Degenerate;
        value = x * x * x;
        derivative = 3.0 * x * x;
        return GeoStatus::Success;
    }
    long evaluate(double x, double& value) override
    {
        double derivative = 0.0;
        return evaluate(x, value, derivative);
    }
};

} // namespace

// ---- mapped curve ------------------------------------------------------------------

TEST(MappedCurve, PointIsTheBaseAtTheMappedParameterAndDerivativeFollowsTheChainRule)
{
    ParabolaCurve base;
    const struct {
        const char* name;
        GeoRealFunction* mapping;
    } cases[] = {
        // s = 2t on [0, 0.5]: the whole of [0, 1] at twice the speed.
        {"linear", new GeoLinearFunction(0.0, 0.5, 0.0, 1.0)},
        {"cube", new CubeFunction},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GeoMappedCurve mapped(&base, c.mapping);
        std::unique_ptr<GeoRealFunction> reference(c.mapping->clone());
        EXPECT_EQ(mapped.start(), reference->start());
        EXPECT_EQ(mapped.end(), reference->end());
        for (int i = 0; i <= 10; ++i) {
            const double t = mapped.start() + (mapped.end() - mapped.start()) * i / 10.0;
            double s = 0.0;
            double ds = 0.0;
            ASSERT_EQ(reference->evaluate(t, s, ds), GeoStatus::Success);
            GeoPoint2D point;
            GeoPoint2D derivative;
            ASSERT_EQ(mapped.evaluate(t, point), GeoStatus::Success);
            EXPECT_EQ(point, GeoPoint2D(s, s * s - s)) << t;
            ASSERT_EQ(mapped.evaluate(t, point, derivative), GeoStatus::Success);
            EXPECT_EQ(point, GeoPoint2D(s, s * s - s)) << t;
            EXPECT_NEAR(derivative.x(), ds, 1e-15) << t;
            EXPECT_NEAR(derivative.y(), (2 * s - 1) * ds, 1e-14) << t;
        }
    }
}

TEST(MappedCurve, ReportsItsOwnTypeAndDomainAndTheBaseLength)
{
    ParabolaCurve base;
    const GeoMappedCurve mapped(&base, new GeoLinearFunction(3.0, 5.0, -1.0, 2.0));
    EXPECT_EQ(mapped.type(), GeoCurve::eMapped);
    EXPECT_EQ(mapped.start(), 3.0);
    EXPECT_EQ(mapped.end(), 5.0);
    EXPECT_EQ(mapped.period(), 0.0);
    EXPECT_EQ(mapped.length(), 42.0);
    EXPECT_TRUE(mapped.isPlanar());
    EXPECT_EQ(mapped.baseCurve(), &base);

    const GeoMappedCurve empty;
    GeoPoint2D point(7, 7);
    GeoPoint2D derivative(8, 8);
    EXPECT_EQ(empty.evaluate(0.0, point), GeoStatus::InvalidArgument);
    EXPECT_EQ(empty.evaluate(0.0, point, derivative), GeoStatus::InvalidArgument);
    EXPECT_EQ(point, GeoPoint2D(7, 7));
    EXPECT_EQ(empty.length(), 0.0);
    EXPECT_EQ(empty.baseCurve(), nullptr);
}

TEST(MappedCurve, MappingFailureComesBeforeTheBaseIsAsked)
{
    ParabolaCurve base;
    const GeoMappedCurve mapped(&base, new CubeFunction);
    GeoPoint2D point(7, 7);
    GeoPoint2D derivative(8, 8);
    EXPECT_EQ(mapped.evaluate(1.15, point), GeoStatus::Degenerate);
    EXPECT_EQ(mapped.evaluate(1.15, point, derivative), GeoStatus::Degenerate);
    EXPECT_EQ(base.evaluations, 0);
    EXPECT_EQ(point, GeoPoint2D(7, 7));
    EXPECT_EQ(derivative, GeoPoint2D(8, 8));

    // The base curve's failure is passed on; the derivative is scaled all the same.
    base.failAbove = 0.5;
    EXPECT_EQ(mapped.evaluate(1.0, point), GeoStatus::NoTangent);
    EXPECT_EQ(mapped.evaluate(1.0, point, derivative), GeoStatus::NoTangent);
    EXPECT_EQ(derivative, GeoPoint2D(24, 24)); // s' = 3 at t = 1
}

TEST(MappedCurve, CopiesShareTheBaseButOwnTheirMapping)
{
    ParabolaCurve base;
    ParabolaCurve otherBase;
    auto source = std::make_unique<GeoMappedCurve>(&base, new GeoLinearFunction(0.0, 1.0, 0.0, 2.0));
    source->setID(17);

    GeoMappedCurve copy(*source);
    std::unique_ptr<GeoCurve> clone(source->clone());
    GeoMappedCurve assigned(&otherBase, new GeoLinearFunction(5.0, 6.0, 0.0, 1.0));
    assigned = *source;
    EXPECT_EQ(copy.id(), kGeoUnsetId);
    EXPECT_EQ(clone->id(), kGeoUnsetId);
    EXPECT_EQ(assigned.id(), 17UL);
    EXPECT_EQ(copy.baseCurve(), &base);
    EXPECT_EQ(assigned.baseCurve(), &base);

    // The source and its mapping go; every copy still evaluates through its own.
    source.reset();
    const GeoCurve* copies[] = {&copy, clone.get(), &assigned};
    for (const GeoCurve* curve : copies) {
        GeoPoint2D point;
        ASSERT_EQ(curve->evaluate(0.75, point), GeoStatus::Success);
        EXPECT_EQ(point, GeoPoint2D(1.5, 0.75)); // s = 1.5
        EXPECT_EQ(curve->end(), 1.0);
    }
}

TEST(MappedCurve, WalksAlongTheBaseCurve)
{
    ParabolaCurve base;
    const GeoMappedCurve mapped(&base, new CubeFunction);
    RecordingCache cache;
    ASSERT_EQ(mapped.linearizePart(-1.0, 1.0, 1e-3, nullptr, cache), GeoStatus::Success);
    ASSERT_GE(cache.vertices.size(), 3u);
    EXPECT_EQ(cache.vertices.front().first, GeoPoint2D(-1, 2));
    EXPECT_EQ(cache.vertices.back().first, GeoPoint2D(1, 0));
    for (const auto& [point, t] : cache.vertices)
        EXPECT_NEAR(point.y(), point.x() * point.x() - point.x(), 1e-12) << t;
}

// ---- transformed curve --------------------------------------------------------------

TEST(TransformedCurve, TranslatedSegmentMovesAndKeepsTheBaseMeasures)
{
    GeoSegment2D segment(GeoPoint2D(0, 0), GeoPoint2D(1, 0));
    GeoAffine move(1, 0, 0, 1, 1, 0);
    long status = -7;
    const GeoTransformedCurve moved(&segment, &move, status);
    ASSERT_EQ(status, GeoStatus::Success);
    GeoPoint2D point;
    ASSERT_EQ(moved.evaluate(0.5, point), GeoStatus::Success);
    EXPECT_EQ(point, GeoPoint2D(1.5, 0));
    EXPECT_EQ(moved.length(), 1.0);
    EXPECT_EQ(moved.start(), 0.0);
    EXPECT_EQ(moved.end(), 1.0);
    EXPECT_EQ(moved.period(), 0.0);
    EXPECT_EQ(moved.type(), GeoCurve::eTransformed);
    EXPECT_EQ(moved.baseCurve(), &segment);
    GeoPoint2D derivative;
    EXPECT_EQ(moved.evaluate(0.5, point, derivative), GeoStatus::NotProvided);
}

TEST(TransformedCurve, PointsAreTheTransformOfTheBasePoints)
{
    ParabolaCurve base;
    BendTransform bend;
    GeoAffine affine(0.5, -2.0, 1.0, 3.0, -4.0, 0.25);
    for (GeoTransform* transform : {static_cast<GeoTransform*>(&bend), static_cast<GeoTransform*>(&affine)}) {
        long status = -7;
        const GeoTransformedCurve shown(&base, transform, status);
        ASSERT_EQ(status, GeoStatus::Success);
        for (double t : {-1.0, -0.3, 0.0, 0.8, 2.0}) {
            SCOPED_TRACE(t);
            GeoPoint2D point;
            ASSERT_EQ(shown.evaluate(t, point), GeoStatus::Success);
            const double x = t;
            const double y = t * t - t;
            const GeoPoint2D expected = transform == &bend
                ? GeoPoint2D(x, y + x * x)
                : GeoPoint2D(0.5 * x - 2.0 * y - 4.0, x + 3.0 * y + 0.25);
            EXPECT_NEAR(point.x(), expected.x(), 1e-14);
            EXPECT_NEAR(point.y(), expected.y(), 1e-14);
        }
    }
    base.failAbove = 0.0;
    long status = -7;
    const GeoTransformedCurve failing(&base, &bend, status);
    GeoPoint2D point(7, 7);
    EXPECT_EQ(failing.evaluate(0.5, point), GeoStatus::NoTangent);
    EXPECT_EQ(point, GeoPoint2D(7, 7));
}

TEST(TransformedCurve, NullBaseOrTransformIsRefused)
{
    ParabolaCurve base;
    BendTransform bend;
    const struct {
        const GeoCurve* base;
        GeoTransform* transform;
    } cases[] = {{nullptr, &bend}, {&base, nullptr}, {nullptr, nullptr}};
    for (const auto& c : cases) {
        long status = -7;
        const GeoTransformedCurve shown(c.base, c.transform, status);
        EXPECT_EQ(status, GeoStatus::InvalidArgument);
        EXPECT_EQ(shown.baseCurve(), nullptr);
        GeoPoint2D point;
        EXPECT_EQ(shown.evaluate(0.5, point), GeoStatus::InvalidArgument);
        EXPECT_EQ(shown.clone(), nullptr);
    }
    const GeoTransformedCurve empty;
    EXPECT_EQ(empty.clone(), nullptr);
    EXPECT_EQ(empty.length(), 0.0);
}

TEST(TransformedCurve, CopiesReferToTheSameBaseAndTransform)
{
    ParabolaCurve base;
    BendTransform bend;
    long status = -7;
    GeoTransformedCurve shown(&base, &bend, status);
    shown.setID(9);
    const GeoTransformedCurve copy(shown);
    GeoTransformedCurve assigned;
    assigned = shown;
    std::unique_ptr<GeoCurve> clone(shown.clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(copy.id(), 9UL);
    EXPECT_EQ(assigned.id(), 9UL);
    EXPECT_EQ(copy.baseCurve(), &base);
    EXPECT_EQ(assigned.baseCurve(), &base);
    const GeoCurve* copies[] = {&copy, &assigned, clone.get()};
    for (const GeoCurve* curve : copies) {
        GeoPoint2D point;
        ASSERT_EQ(curve->evaluate(1.0, point), GeoStatus::Success);
        EXPECT_EQ(point, GeoPoint2D(1, 1)); // (1, 0) bent
    }
}

TEST(TransformedCurve, ChordWalkFollowsTheImage)
{
    // The bend maps (t, t² - t) to (t, 2t² - t): chords must keep to that parabola.
    ParabolaCurve base;
    BendTransform bend;
    long status = -7;
    const GeoTransformedCurve shown(&base, &bend, status);
    RecordingCache cache;
    const double tolerance = 1e-3;
    ASSERT_EQ(shown.linearize(tolerance, nullptr, cache), GeoStatus::Success);
    ASSERT_GE(cache.vertices.size(), 3u);
    EXPECT_EQ(cache.vertices.front().second, -1.0);
    EXPECT_EQ(cache.vertices.back().second, 2.0);
    for (size_t i = 1; i < cache.vertices.size(); ++i) {
        const GeoPoint2D m = (cache.vertices[i - 1].first + cache.vertices[i].first) / 2.0;
        // Brute force over the chord's stretch of the image, x from one vertex to the next.
        const double x0 = cache.vertices[i - 1].first.x();
        const double x1 = cache.vertices[i].first.x();
        double gap = DBL_MAX;
        for (int k = 0; k <= 2000; ++k) {
            const double x = x0 + (x1 - x0) * k / 2000.0;
            gap = std::min(gap, m.distance(GeoPoint2D(x, 2 * x * x - x)));
        }
        EXPECT_LE(gap, tolerance) << i;
    }
}

// ---- transformed copies ---------------------------------------------------------------

TEST(TransformedCopy, CurvesThatCannotTakeTheTransformAreShownThroughIt)
{
    ParabolaCurve notInvariant; // affineInvariant() is false
    GeoSegment2D segment(GeoPoint2D(0, 0), GeoPoint2D(2, 2)); // invariant, but the bend is not affine
    BendTransform bend;
    GeoAffine turn(0, -1, 1, 0, 0, 0);
    const struct {
        const char* name;
        const GeoCurve* curve;
        GeoTransform* transform;
        GeoPoint2D expectedAtEnd;
    } cases[] = {
        {"bent segment", &segment, &bend, GeoPoint2D(2, 6)},
        {"turned parabola", &notInvariant, &turn, GeoPoint2D(-2, 2)}, // (2, 2) turned
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeoCurve* raw = nullptr;
        ASSERT_EQ(c.curve->transformCopy(*c.transform, raw), GeoStatus::Success);
        std::unique_ptr<GeoCurve> copy(raw);
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->type(), GeoCurve::eTransformed);
        EXPECT_EQ(static_cast<GeoTransformedCurve*>(copy.get())->baseCurve(), c.curve);
        GeoPoint2D point;
        ASSERT_EQ(copy->evaluate(copy->end(), point), GeoStatus::Success);
        EXPECT_NEAR(point.x(), c.expectedAtEnd.x(), 1e-15);
        EXPECT_NEAR(point.y(), c.expectedAtEnd.y(), 1e-15);
    }
}
