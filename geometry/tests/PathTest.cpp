// Tests of GeoPath: flags and finishing, copies and ownership, walks into a cache, hit tests
// and nearest points, slicing, distances, and the ray inside tests checked against
// Boost.Geometry on random star polygons.
#include "geometry/Path.h"

#include "geometry/CompositeCurve.h"
#include "geometry/ControlPoints.h"
#include "geometry/GeoCache.h"
#include "geometry/GeoNumeric.h"
#include "geometry/GeoStatus.h"
#include "geometry/Knots.h"
#include "geometry/Nurbs.h"
#include "geometry/Ray.h"
#include "geometry/Segment2D.h"
#include "geometry/Trnsform.h"

#include "support/NurbsBuilders.h"

#include <boost/geometry.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace VynSystem;

namespace bg = boost::geometry;

namespace {

using BoostPoint = bg::model::d2::point_xy<double>;
using BoostRing = bg::model::ring<BoostPoint, false, true>; // counterclockwise, closed
using BoostLine = bg::model::linestring<BoostPoint>;

constexpr double kPi = 3.14159265358979323846;

// Consecutive vertices joined by segments; closed paths end where they start.
std::unique_ptr<GeoPath> polylinePath(const std::vector<GeoPoint2D>& vertices, bool close)
{
    auto path = std::make_unique<GeoPath>();
    const std::size_t n = vertices.size();
    const std::size_t edges = close ? n : n - 1;
    for (std::size_t i = 0; i < edges; ++i)
        EXPECT_EQ(path->add(new GeoSegment2D(vertices[i], vertices[(i + 1) % n]), true), GeoStatus::Success);
    return path;
}

std::vector<GeoPoint2D> square(double x0, double y0, double side)
{
    return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
}

// Counterclockwise and simple: one vertex per angular sector, so no gap reaches 180 degrees.
std::vector<GeoPoint2D> randomStar(std::mt19937& rng, int n, const GeoPoint2D& centre, double radius)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<GeoPoint2D> vertices;
    for (int i = 0; i < n; ++i) {
        const double angle = 2.0 * kPi * (i + 0.8 * unit(rng)) / n;
        const double r = radius * (0.2 + 0.8 * unit(rng));
        vertices.emplace_back(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
    }
    return vertices;
}

BoostRing boostRing(const std::vector<GeoPoint2D>& vertices)
{
    BoostRing ring;
    for (const GeoPoint2D& v : vertices)
        ring.emplace_back(v.x(), v.y());
    ring.emplace_back(vertices.front().x(), vertices.front().y());
    return ring;
}

BoostLine boostBoundary(const std::vector<GeoPoint2D>& vertices)
{
    BoostLine line;
    for (const GeoPoint2D& v : vertices)
        line.emplace_back(v.x(), v.y());
    line.emplace_back(vertices.front().x(), vertices.front().y());
    return line;
}

GeoPoint2D unitDirection(double angle)
{
    return GeoPoint2D(std::cos(angle), std::sin(angle));
}

// Half the sum of the curves' shares of the area integral: the signed area.
double signedArea(const GeoPath& path)
{
    double twice = 0.0;
    for (int i = 0; i < path.size(); ++i)
        EXPECT_EQ(path.curve(i)->updateAreaIntegral(twice, nullptr), GeoStatus::Success);
    return twice / 2.0;
}

GeoPoint2D mapped(const GeoTransform& transform, const GeoPoint2D& p)
{
    GeoPoint2D image;
    transform.applyToPoint(p, image);
    return image;
}

// Collects a walk as one polyline: it asks for the start point of the first piece only,
// since every later piece starts where the previous one ended.
class PolylineCache : public GeoCache {
public:
    using GeoCache::accept;
    long accept(const GeoPoint2D& point, double) override
    {
        points.push_back(point);
        return GeoStatus::Success;
    }
    bool started() const override { return !points.empty(); }

    std::vector<GeoPoint2D> points;
};

// A segment whose first evaluation with a derivative reports no direction, so that the
// first ray to cross it is undetermined.
class GrazedOnceSegment : public GeoSegment2D {
public:
    GrazedOnceSegment(const GeoPoint2D& a, const GeoPoint2D& b, int* grazes) : GeoSegment2D(a, b), m_grazes(grazes) {}
    using GeoSegment2D::evaluate;
    long evaluate(double t, GeoPoint2D& point, GeoPoint2D& derivative) const override
    {
        const long status = GeoSegment2D::evaluate(t, point, derivative);
        if (!m_grazed) {
            m_grazed = true;
            ++*m_grazes;
            derivative = GeoPoint2D(0.0, 0.0);
        }
        return status;
    }

private:
    int* m_grazes;
    mutable bool m_grazed = false;
};

// Slices into its two halves, disposing of itself with the last one as segments do.
class HalvingSegment : public GeoSegment2D {
public:
    HalvingSegment(const GeoPoint2D& a, const GeoPoint2D& b, long failure = GeoStatus::Success)
        : GeoSegment2D(a, b), m_failure(failure)
    {
    }
    long nextSlice(int& count, GeoCurve*& slice) override
    {
        if (m_failure != GeoStatus::Success)
            return m_failure;
        if (count++ == 0) {
            slice = new GeoSegment2D(p1(), center());
            return GeoStatus::Success;
        }
        slice = new GeoSegment2D(center(), p2());
        delete this;
        return GeoStatus::NoFurtherResult;
    }

private:
    long m_failure;
};

class UncloneableSegment : public GeoSegment2D {
public:
    using GeoSegment2D::GeoSegment2D;
    GeoCurve* clone() const override { return nullptr; }
};

void expectSameSegments(const GeoPath& path, const std::vector<GeoSegment2D>& expected)
{
    ASSERT_EQ(path.size(), static_cast<int>(expected.size()));
    for (int i = 0; i < path.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* segment = dynamic_cast<const GeoSegment2D*>(path.curve(i));
        ASSERT_NE(segment, nullptr);
        EXPECT_EQ(segment->p1(), expected[i].p1());
        EXPECT_EQ(segment->p2(), expected[i].p2());
    }
}

// The rational quarter circle of radius 1 about the origin, turned by quarter turns.
GeoCurve* quarterCircle(int quarterTurns)
{
    const double c = std::cos(quarterTurns * kPi / 2.0);
    const double s = std::sin(quarterTurns * kPi / 2.0);
    TestSupport::Spline arc = TestSupport::quarterCircle();
    for (GeoPoint2D& p : arc.points)
        p = GeoPoint2D(c * p.x() - s * p.y(), s * p.x() + c * p.y());
    return TestSupport::build(arc).release();
}

} // namespace

// ---------------------------------------------------------------- properties and finishing

TEST(PathPropertiesTest, SettersTurnTheirOwnPropertyOnly)
{
    GeoPath fresh;
    EXPECT_TRUE(fresh.fillable());
    EXPECT_TRUE(fresh.showBorder());
    EXPECT_FALSE(fresh.hidden());
    EXPECT_TRUE(fresh.snappable());
    EXPECT_FALSE(fresh.closed());
    EXPECT_FALSE(fresh.hasGaps());
    EXPECT_EQ(fresh.id(), 0UL);
    EXPECT_EQ(fresh.size(), 0);

    struct Case {
        const char* name;
        void (*set)(GeoPath&);
        bool fillable, showBorder, hidden, snappable, closed;
    };
    const Case cases[] = {
        {"not fillable", [](GeoPath& p) { p.setFillable(false); }, false, true, false, true, false},
        {"border hidden", [](GeoPath& p) { p.setShowBorder(false); }, true, false, false, true, false},
        {"hidden", [](GeoPath& p) { p.setHidden(true); }, true, true, true, true, false},
        {"not snappable", [](GeoPath& p) { p.setSnappable(false); }, true, true, false, false, false},
        {"closed", [](GeoPath& p) { p.setClosed(true); }, true, true, false, true, true},
        {"hidden and shown again", [](GeoPath& p) { p.setHidden(true); p.setHidden(false); }, true, true, false, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoPath path;
        c.set(path);
        EXPECT_EQ(path.fillable(), c.fillable);
        EXPECT_EQ(path.showBorder(), c.showBorder);
        EXPECT_EQ(path.hidden(), c.hidden);
        EXPECT_EQ(path.snappable(), c.snappable);
        EXPECT_EQ(path.closed(), c.closed);
        EXPECT_FALSE(path.hasGaps());
    }
}

TEST(PathPropertiesTest, OnlyAnUnconnectedCurveMarksGaps)
{
    GeoPath path;
    ASSERT_EQ(path.add(new GeoSegment2D({0, 0}, {1, 0}), true), GeoStatus::Success);
    EXPECT_FALSE(path.hasGaps());
    ASSERT_EQ(path.add(new GeoSegment2D({5, 0}, {6, 0}), false), GeoStatus::Success);
    EXPECT_TRUE(path.hasGaps());
    EXPECT_EQ(path.size(), 2);
}

TEST(PathPropertiesTest, OnlyCurvesEnterAPath)
{
    GeoPath path;
    EXPECT_EQ(path.add(nullptr, true), GeoStatus::InvalidArgument);
    EXPECT_FALSE(path.hasGaps());
    GeoObjectArray& array = path;
    GeoPoint2D notACurve(1, 2);
    EXPECT_EQ(array.add(&notACurve), GeoStatus::InvalidArgument);
    EXPECT_EQ(array.insert(&notACurve, 0), GeoStatus::InvalidArgument);
    EXPECT_EQ(path.size(), 0);
    EXPECT_EQ(path.curve(0), nullptr);
    EXPECT_EQ(path.curve(-1), nullptr);
}

TEST(PathFinishingTest, WrapUpClosesWithinAMicronAndSetsTrimsAndExtent)
{
    struct Case {
        const char* name;
        GeoPoint2D secondEnd;
        bool closed;
    };
    const Case cases[] = {
        {"returns to its start", {0, 0}, true},
        {"stops 2e-6 short", {0, 2e-6}, false},
        {"stops 0.5e-6 short", {0, 0.5e-6}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoPath path;
        path.add(new GeoSegment2D({0, 0}, {1, 0}), true);
        path.add(new GeoSegment2D({1, 0}, c.secondEnd), true);
        path.setStartTrim(0.3);
        path.setEndTrim(0.6);
        EXPECT_EQ(path.wrapUp(), GeoStatus::Success);
        EXPECT_EQ(path.closed(), c.closed);
        EXPECT_EQ(path.capacity(), 2);
        EXPECT_EQ(path.startTrim(), 0.0);
        EXPECT_EQ(path.endTrim(), 1.0);
        const GeoRectangle extent = path.extent();
        EXPECT_DOUBLE_EQ(extent.left(), 0.0);
        EXPECT_DOUBLE_EQ(extent.right(), 1.0);
        EXPECT_DOUBLE_EQ(extent.bottom(), 0.0);
        EXPECT_DOUBLE_EQ(extent.top(), c.secondEnd.y());
    }

    GeoPath empty;
    EXPECT_EQ(empty.wrapUp(), GeoStatus::NoFurtherResult);
    GeoPoint2D point;
    EXPECT_EQ(empty.startPoint(point), GeoStatus::NotProvided);
    EXPECT_EQ(empty.endPoint(point), GeoStatus::NotProvided);
}

TEST(PathFinishingTest, AppendMovesTheCurvesOverAndTakesTheLastEnd)
{
    auto a = polylinePath({{0, 0}, {1, 0}}, false);
    auto b = polylinePath({{1, 0}, {1, 1}, {0, 1}}, false);
    a->setEndTrim(0.3);
    const GeoCurve* moved = b->curve(1);
    ASSERT_EQ(a->append(*b), GeoStatus::Success);
    EXPECT_EQ(b->size(), 0);
    EXPECT_EQ(a->size(), 3);
    EXPECT_EQ(a->curve(2), moved);
    EXPECT_EQ(a->endTrim(), 1.0);
    EXPECT_EQ(a->append(*a), GeoStatus::InvalidArgument);
    EXPECT_EQ(a->size(), 3);
}

// ---------------------------------------------------------------- copies and ownership

TEST(PathCopyTest, CopyClonesEveryCurveAndKeepsFlagsTrimsAndId)
{
    auto source = polylinePath(square(0, 0, 2), true);
    source->setHidden(true);
    source->setStartTrim(0.25);
    source->setEndTrim(0.75);
    source->setID(42);
    ASSERT_EQ(source->wrapUp(), GeoStatus::Success);
    source->setStartTrim(0.25);

    long status = -99;
    GeoPath copy(*source, status);
    EXPECT_EQ(status, GeoStatus::Success);
    EXPECT_TRUE(copy.hidden());
    EXPECT_TRUE(copy.closed());
    EXPECT_EQ(copy.startTrim(), 0.25);
    EXPECT_EQ(copy.endTrim(), 1.0);
    EXPECT_EQ(copy.id(), 42UL);
    ASSERT_EQ(copy.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(copy.curve(i), source->curve(i));
    expectSameSegments(copy, {{{0, 0}, {2, 0}}, {{2, 0}, {2, 2}}, {{2, 2}, {0, 2}}, {{0, 2}, {0, 0}}});
}

TEST(PathCopyTest, CopyStopsAtACurveThatCannotBeCloned)
{
    GeoPath source;
    source.add(new GeoSegment2D({0, 0}, {1, 0}), true);
    source.add(new UncloneableSegment({1, 0}, {1, 1}), true);
    source.add(new GeoSegment2D({1, 1}, {0, 0}), true);
    long status = GeoStatus::Success;
    GeoPath copy(source, status);
    EXPECT_EQ(status, GeoStatus::NoMemory);
    expectSameSegments(copy, {{{0, 0}, {1, 0}}});

    GeoPath assigned;
    assigned.add(new GeoSegment2D({7, 7}, {8, 8}), true);
    assigned = source;
    expectSameSegments(assigned, {{{0, 0}, {1, 0}}});
}

// Run under the sanitizer: the dropped curves must be freed, the kept ones freed once.
TEST(PathCopyTest, AssignmentFreesTheCurvesItReplaces)
{
    auto source = polylinePath({{0, 0}, {3, 0}, {3, 3}}, false);
    source->setSnappable(false);
    source->setID(7);
    GeoPath target;
    for (int i = 0; i < 5; ++i)
        target.add(new GeoSegment2D({0, double(i)}, {1, double(i)}), false);
    target.wrapUp();
    const GeoRectangle extentBefore = target.extent();

    target = *source;
    expectSameSegments(target, {{{0, 0}, {3, 0}}, {{3, 0}, {3, 3}}});
    EXPECT_NE(target.curve(0), source->curve(0));
    EXPECT_FALSE(target.snappable());
    EXPECT_FALSE(target.hasGaps());
    EXPECT_EQ(target.id(), 7UL);
    EXPECT_EQ(target.extent().top(), extentBefore.top()); // the extent is not copied

    target = target;
    expectSameSegments(target, {{{0, 0}, {3, 0}}, {{3, 0}, {3, 3}}});
    source.reset();
    EXPECT_DOUBLE_EQ(target.length(), 6.0);
}

// ---------------------------------------------------------------- geometry

TEST(PathGeometryTest, AreaIntegralMatchesBoostAndReverseFlipsOrientation)
{
    std::mt19937 rng(5150);
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE(k);
        const std::vector<GeoPoint2D> star = randomStar(rng, 5 + k, GeoPoint2D(k, -k), 1.0 + k);
        const double expected = bg::area(boostRing(star));
        auto path = polylinePath(star, true);
        const double area = signedArea(*path);
        EXPECT_GT(area, 0.0);
        EXPECT_NEAR(area, expected, 1e-10 * expected);

        ASSERT_EQ(path->reverse(), GeoStatus::Success);
        EXPECT_NEAR(signedArea(*path), -expected, 1e-10 * expected);
        GeoPoint2D start;
        GeoPoint2D end;
        ASSERT_EQ(path->endPoints(start, end), GeoStatus::Success);
        EXPECT_EQ(start, star.front());
        EXPECT_EQ(end, star.front());
        GeoPoint2D second;
        path->curve(0)->endPoint(second);
        EXPECT_EQ(second, star.back());
    }
}

TEST(PathGeometryTest, EndPointGeometryGivesTheEndsOfTheChain)
{
    auto path = polylinePath({{0, 0}, {2, 0}, {2, 3}}, false);
    GeoPoint2D point;
    GeoPoint2D tangent;
    double curvature = 1.0;
    ASSERT_EQ(path->endPointGeometry(0, point, tangent, curvature), GeoStatus::Success);
    EXPECT_EQ(point, GeoPoint2D(0, 0));
    EXPECT_NEAR(tangent.x(), 1.0, 1e-12);
    EXPECT_NEAR(tangent.y(), 0.0, 1e-12);
    EXPECT_EQ(curvature, 0.0);
    ASSERT_EQ(path->endPointGeometry(1, point, tangent, curvature), GeoStatus::Success);
    EXPECT_EQ(point, GeoPoint2D(2, 3));
    EXPECT_NEAR(tangent.y(), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(path->length(), 5.0);

    GeoPath empty;
    EXPECT_EQ(empty.endPointGeometry(0, point, tangent, curvature), GeoStatus::NotProvided);
}

// ---------------------------------------------------------------- walks

// Where each walked point lies along the chain (edge index plus the fraction of that edge),
// searching forwards only: a point off the chain, or behind the previous one, fails.
std::vector<double> positionsAlong(const std::vector<GeoPoint2D>& chain, const std::vector<GeoPoint2D>& walked)
{
    std::vector<double> positions;
    std::size_t edge = 0;
    for (const GeoPoint2D& q : walked) {
        while (GeoSegment2D(chain[edge], chain[edge + 1]).distance(q) > 1e-9) {
            ++edge;
            if (edge + 1 >= chain.size()) {
                ADD_FAILURE() << "point off the chain or walked backwards: " << q.x() << ", " << q.y();
                return positions;
            }
        }
        const GeoPoint2D& a = chain[edge];
        const GeoPoint2D& b = chain[edge + 1];
        const double along = edge + (q - a).dotProduct(b - a) / (b - a).moduleSquared();
        if (!positions.empty()) {
            EXPECT_GE(along, positions.back() - 1e-9);
        }
        positions.push_back(along);
    }
    return positions;
}

// The walk runs once round the polygon from its first vertex, through every vertex.
void expectWalkAroundPolygon(const std::vector<GeoPoint2D>& walked, std::vector<GeoPoint2D> polygon)
{
    const int n = static_cast<int>(polygon.size());
    polygon.push_back(polygon.front());
    const std::vector<double> positions = positionsAlong(polygon, walked);
    ASSERT_EQ(positions.size(), walked.size());
    EXPECT_NEAR(positions.front(), 0.0, 1e-9);
    EXPECT_NEAR(positions.back(), n, 1e-9);
    for (int v = 0; v <= n; ++v)
        EXPECT_TRUE(std::any_of(positions.begin(), positions.end(), [v](double x) { return std::fabs(x - v) < 1e-9; }))
            << "vertex " << v;
}

TEST(PathWalkTest, ClosedStarWalksAlongItsBoundaryThroughEveryVertex)
{
    std::mt19937 rng(77);
    const std::vector<GeoPoint2D> star = randomStar(rng, 9, GeoPoint2D(1, 2), 5.0);
    auto path = polylinePath(star, true);
    ASSERT_EQ(path->wrapUp(), GeoStatus::Success);
    const double c = std::cos(0.5);
    const double s = std::sin(0.5);
    GeoAffine turn(c, -s, s, c, 3.0, -2.0);

    struct Case {
        const char* name;
        GeoAffine* affine;
        GeoTransform* transform;
    };
    const Case cases[] = {{"plain", nullptr, nullptr}, {"affine", &turn, nullptr}, {"transform", nullptr, &turn}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PolylineCache cache;
        ASSERT_EQ(path->linearize(0.01, k.affine, k.transform, &cache), GeoStatus::Success);
        std::vector<GeoPoint2D> expected = star;
        if (k.affine || k.transform)
            for (GeoPoint2D& v : expected)
                v = mapped(turn, v);
        expectWalkAroundPolygon(cache.points, expected);
    }
}

TEST(PathWalkTest, WalkCoversOnlyTheTrimmedStretch)
{
    struct Case {
        const char* name;
        std::vector<GeoPoint2D> vertices;
        double startTrim, endTrim;
        // Edge index plus fraction along the chain.
        double from, to;
    };
    const Case cases[] = {
        {"one curve", {{0, 0}, {4, 0}}, 0.25, 0.75, 0.25, 0.75},
        {"three curves", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 0.5, 0.25, 0.5, 2.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = polylinePath(c.vertices, false);
        path->setStartTrim(c.startTrim);
        path->setEndTrim(c.endTrim);
        PolylineCache cache;
        ASSERT_EQ(path->linearize(0.01, nullptr, nullptr, &cache), GeoStatus::Success);
        const std::vector<double> positions = positionsAlong(c.vertices, cache.points);
        ASSERT_GE(positions.size(), 2u);
        ASSERT_EQ(positions.size(), cache.points.size());
        EXPECT_NEAR(positions.front(), c.from, 1e-12);
        EXPECT_NEAR(positions.back(), c.to, 1e-12);
    }
    GeoPath path;
    EXPECT_EQ(path.linearize(0.01, nullptr, nullptr, nullptr), GeoStatus::InvalidArgument);
}

// ---------------------------------------------------------------- hits and nearest points

TEST(PathHitTest, StartIsHitAtTheToleranceOtherEndsOnlyWithin)
{
    // (0,0) -> (2,0) -> (2,2); a tolerance of 0.5 and squares exact in binary.
    auto path = polylinePath({{0, 0}, {2, 0}, {2, 2}}, false);
    struct Case {
        const char* name;
        GeoPoint2D point;
        bool hit;
    };
    const Case cases[] = {
        {"exactly the tolerance before the start", {-0.5, 0}, true},
        {"beyond the tolerance before the start", {-0.5001, 0}, false},
        {"exactly the tolerance beyond the last end", {2, 2.5}, false},
        {"inside the tolerance beyond the last end", {2, 2.4999}, true},
        {"exactly the tolerance from a joint, decided by the next curve", {2.5, 0}, true},
        {"inside the tolerance of a curve", {1, 0.3}, true},
        {"outside the tolerance of every curve", {1, 0.6}, false},
        {"inside the corner", {1.7, 0.3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(path->HitTest(c.point, 0.5), c.hit);
    }
    EXPECT_FALSE(GeoPath().HitTest({0, 0}, 1.0));
}

TEST(PathNearestTest, NearestPointCoversTheWholeChainIncludingItsStart)
{
    auto path = polylinePath({{0, 0}, {2, 0}, {2, 2}}, false);
    struct Case {
        const char* name;
        GeoPoint2D point;
        GeoPoint2D nearest;
        double distance, t;
        int index;
    };
    const Case cases[] = {
        {"before the start", {-1, 0}, {0, 0}, 1.0, 0.0, 0},
        {"below the first curve", {0.5, -3}, {0.5, 0}, 3.0, 0.25, 0},
        {"equally near two curves: the first wins", {1, 1}, {1, 0}, 1.0, 0.5, 0},
        {"beyond the joint", {2.5, -1}, {2, 0}, std::sqrt(1.25), 1.0, 0},
        {"beyond the end", {3, 3}, {2, 2}, std::sqrt(2.0), 1.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoPoint2D nearest;
        double distance = 0.0;
        GeoCurve* curve = nullptr;
        double t = -1.0;
        int index = -2;
        path->nearestPoint(c.point, &nearest, &distance, &curve, &t, &index);
        EXPECT_LT(nearest.distance(c.nearest), 1e-12);
        EXPECT_NEAR(distance, c.distance, 1e-12);
        EXPECT_NEAR(t, c.t, 1e-12);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(curve, path->curve(c.index));
    }
    path->nearestPoint({5, 5}, nullptr, nullptr, nullptr, nullptr, nullptr);

    GeoPath empty;
    double distance = 0.0;
    int index = 0;
    GeoCurve* curve = path->curve(0);
    empty.nearestPoint({0, 0}, nullptr, &distance, &curve, nullptr, &index);
    EXPECT_EQ(distance, kGeoInfinity);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(curve, nullptr);
}

TEST(PathDistanceTest, PathDistanceIsTheGapBetweenTheChains)
{
    struct Case {
        const char* name;
        std::vector<GeoPoint2D> a, b;
        double distance;
    };
    const Case cases[] = {
        {"parallel segments one apart", {{0, 0}, {4, 0}}, {{1, 1}, {3, 1}}, 1.0},
        {"crossing chains", {{0, 0}, {4, 4}}, {{0, 4}, {2, 3}, {4, 0}}, 0.0},
        // b starts at (5, 2) and heads away from a: the gap is |(5, 2) - (5, 0)|.
        {"end point against end point", {{0, 0}, {5, 0}}, {{5, 2}, {9, 6}}, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = polylinePath(c.a, false);
        auto b = polylinePath(c.b, false);
        double distance = -1.0;
        ASSERT_EQ(pathDistance(a.get(), b.get(), distance, 0.0), GeoStatus::Success);
        EXPECT_NEAR(distance, c.distance, 1e-7);
    }
    GeoPath empty;
    auto a = polylinePath({{0, 0}, {1, 0}}, false);
    double distance = 0.0;
    EXPECT_EQ(pathDistance(a.get(), &empty, distance, 0.0), GeoStatus::Success);
    EXPECT_EQ(distance, kGeoInfinity);
    EXPECT_EQ(pathDistance(nullptr, a.get(), distance, 0.0), GeoStatus::InvalidArgument);
}

// ---------------------------------------------------------------- slicing

TEST(PathSliceTest, SlicesTakeTheirCurvesPlaceInOrder)
{
    GeoPath path;
    path.add(new GeoSegment2D({0, 0}, {2, 0}), true);
    path.add(new HalvingSegment({2, 0}, {2, 4}), true);
    path.add(new HalvingSegment({2, 4}, {0, 0}), true);
    ASSERT_EQ(path.splitAtCusps(), GeoStatus::Success);
    expectSameSegments(path, {{{0, 0}, {2, 0}}, {{2, 0}, {2, 2}}, {{2, 2}, {2, 4}}, {{2, 4}, {1, 2}}, {{1, 2}, {0, 0}}});

    GeoPath failing;
    failing.add(new HalvingSegment({0, 0}, {2, 0}), true);
    failing.add(new HalvingSegment({2, 0}, {2, 2}, GeoStatus::InvalidCurve), true);
    EXPECT_EQ(failing.splitAtCusps(), GeoStatus::InvalidCurve);
    expectSameSegments(failing, {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, {{2, 0}, {2, 2}}});
}

// ---------------------------------------------------------------- ray crossings

TEST(PathRayTest, UpdateContainerDecidesOrAsksForAnotherRay)
{
    auto path = polylinePath(square(0, 0, 2), true);
    struct Case {
        const char* name;
        GeoPoint2D origin, direction;
        bool skipOrigin;
        double distanceIn;
        long status;
        bool inside;
        double distanceOut;
    };
    const Case cases[] = {
        {"inside", {1, 1}, {1, 0}, false, kGeoInfinity, GeoStatus::Success, true, 1.0},
        {"inside, slanted", {0.5, 1}, {0, -2}, false, kGeoInfinity, GeoStatus::Success, true, 0.5},
        {"inside but a nearer crossing is known", {1, 1}, {1, 0}, false, 0.5, GeoStatus::Success, false, 0.5},
        {"outside, crossing twice", {-1, 1}, {1, 0}, false, kGeoInfinity, GeoStatus::Success, false, kGeoInfinity},
        {"outside, missing", {3, 1}, {1, 0}, false, kGeoInfinity, GeoStatus::Success, false, kGeoInfinity},
        {"through a joint", {1, 1}, {1, 1}, false, kGeoInfinity, GeoStatus::NoFurtherResult, false, kGeoInfinity},
        {"along an edge", {-1, 0}, {1, 0}, false, kGeoInfinity, GeoStatus::NoFurtherResult, false, kGeoInfinity},
        {"from the path, origin skipped", {2, 1}, {1, 0}, true, kGeoInfinity, GeoStatus::Success, false, kGeoInfinity},
        {"from the path, origin counted", {2, 1}, {1, 0}, false, kGeoInfinity, GeoStatus::Success, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRay ray(c.origin, c.direction);
        double distance = c.distanceIn;
        bool inside = !c.inside;
        EXPECT_EQ(path->updateContainer(&ray, distance, inside, c.skipOrigin), c.status);
        if (c.status != GeoStatus::Success)
            continue;
        EXPECT_EQ(inside, c.inside);
        EXPECT_NEAR(distance, c.distanceOut, 1e-12);
    }
    double distance = 0.0;
    bool inside = false;
    EXPECT_EQ(path->updateContainer(nullptr, distance, inside, false), GeoStatus::InvalidArgument);
}

// A crossing is told from a touch by the angle alone, whatever the size of the drawing.
TEST(PathRayTest, CrossingsAreFoundAtEveryScale)
{
    for (const double side : {1e-4, 1.0, 1e4}) {
        SCOPED_TRACE(side);
        auto path = polylinePath(square(0, 0, side), true);
        CRay ray(GeoPoint2D(side / 2, side / 2), GeoPoint2D(side, 0.3 * side));
        double distance = kGeoInfinity;
        bool inside = false;
        ASSERT_EQ(path->updateContainer(&ray, distance, inside, false), GeoStatus::Success);
        EXPECT_TRUE(inside);
        // The ray leaves through x = side at half its direction's length.
        EXPECT_NEAR(distance, 0.5, 1e-12);
    }
}

TEST(PathRayTest, HiddenOrUnfillablePathsCountNothing)
{
    CRay ray(GeoPoint2D(1, 1), GeoPoint2D(1, 0.1));
    for (const bool hidden : {false, true}) {
        auto path = polylinePath(square(0, 0, 2), true);
        if (hidden)
            path->setHidden(true);
        else
            path->setFillable(false);
        int count = 3;
        EXPECT_EQ(path->updateIntercepts(&ray, count), GeoStatus::Success);
        EXPECT_EQ(count, 3);
    }
}

// Curves without a crossing count of their own are counted through their intersections
// with the ray: a circle of rational arcs, and a square held as one composite curve.
TEST(PathRayTest, CurvesWithoutTheirOwnCountAreCountedByIntersection)
{
    GeoPath circle;
    for (int q = 0; q < 4; ++q)
        circle.add(quarterCircle(q), true);
    ASSERT_EQ(circle.wrapUp(), GeoStatus::Success);
    EXPECT_TRUE(circle.closed());

    auto segments = polylinePath(square(-1, -1, 2), true);
    GeoCompositeCurve composite;
    for (int i = 0; i < segments->size(); ++i)
        ASSERT_EQ(composite.add(segments->curve(i), 0.0, 1.0), GeoStatus::Success);
    GeoPath compositeSquare;
    compositeSquare.add(composite.clone(), true);

    struct Shape {
        const char* name;
        const GeoPath* path;
        bool (*inside)(const GeoPoint2D&);
    };
    const Shape shapes[] = {
        {"rational circle", &circle, [](const GeoPoint2D& p) { return p.module() < 1.0; }},
        {"composite square", &compositeSquare,
         [](const GeoPoint2D& p) { return std::fabs(p.x()) < 1.0 && std::fabs(p.y()) < 1.0; }},
    };
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> coordinate(-1.6, 1.6);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * kPi);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        int decided = 0;
        for (int k = 0; k < 200; ++k) {
            const GeoPoint2D p(coordinate(rng), coordinate(rng));
            if (std::fabs(p.module() - 1.0) < 1e-3 || std::fabs(std::fabs(p.x()) - 1.0) < 1e-3
                || std::fabs(std::fabs(p.y()) - 1.0) < 1e-3)
                continue;
            CRay ray(p, unitDirection(angle(rng)));
            int count = 0;
            const long status = shape.path->updateIntercepts(&ray, count);
            ASSERT_TRUE(status == GeoStatus::Success || status == GeoStatus::NoFurtherResult) << status;
            if (status != GeoStatus::Success)
                continue;
            ++decided;
            EXPECT_EQ(count % 2 == 1, shape.inside(p)) << p.x() << ", " << p.y();
        }
        EXPECT_GT(decided, 150);
    }
}

TEST(PathRayTest, RayCountsAgreeWithBoostOnRandomStars)
{
    std::mt19937 rng(424242);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    constexpr int kAttempts = 20;
    for (int polygon = 0; polygon < 8; ++polygon) {
        SCOPED_TRACE(polygon);
        const int n = 5 + 7 * polygon;
        const std::vector<GeoPoint2D> star = randomStar(rng, n, GeoPoint2D(10.0 * polygon, -3.0), 1.0 + polygon);
        const BoostRing ring = boostRing(star);
        const BoostLine boundary = boostBoundary(star);
        auto path = polylinePath(star, true);
        ASSERT_EQ(path->wrapUp(), GeoStatus::Success);
        const GeoRectangle box = path->extent();
        int checked = 0;
        for (int k = 0; k < 300; ++k) {
            const double x = box.left() - 0.1 + (box.right() - box.left() + 0.2) * unit(rng);
            const double y = box.bottom() - 0.1 + (box.top() - box.bottom() + 0.2) * unit(rng);
            const BoostPoint q(x, y);
            if (bg::distance(q, boundary) < 1e-6)
                continue;
            const bool expected = bg::within(q, ring);
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            bool decided = false;
            for (int attempt = 0; attempt < kAttempts && !decided; ++attempt) {
                CRay ray(GeoPoint2D(x, y), unitDirection(2.0 * kPi * unit(rng)));
                double distance = kGeoInfinity;
                bool inside = false;
                const long status = path->updateContainer(&ray, distance, inside, false);
                int count = 0;
                const long countStatus = path->updateIntercepts(&ray, count);
                ASSERT_TRUE(status == GeoStatus::Success || status == GeoStatus::NoFurtherResult) << status;
                if (status != GeoStatus::Success || countStatus != GeoStatus::Success)
                    continue;
                decided = true;
                EXPECT_EQ(inside, expected);
                EXPECT_EQ(count % 2 == 1, expected);
            }
            EXPECT_TRUE(decided);
            ++checked;
        }
        EXPECT_GT(checked, 250);
    }
}

// ---------------------------------------------------------------- containment

TEST(PathContainTest, ContainAnswersWhetherAllSamplesAgree)
{
    auto big = polylinePath(square(0, 0, 10), true);
    struct Case {
        const char* name;
        std::vector<std::vector<GeoPoint2D>> pieces; // disconnected runs of the other path
        bool contained;
    };
    const Case cases[] = {
        {"nested square", {square(4, 4, 2)}, true},
        // No sample inside counts as agreement too.
        {"disjoint square", {square(20, 20, 2)}, true},
        {"one run inside, one outside", {{{2, 2}, {3, 3}}, {{12, 2}, {13, 3}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeoPath other;
        for (const auto& piece : c.pieces) {
            auto run = polylinePath(piece, piece.size() > 2);
            ASSERT_EQ(other.append(*run), GeoStatus::Success);
        }
        geoSeedRandom(1);
        EXPECT_EQ(big->contain(&other, false), c.contained);
    }
    GeoPath empty;
    EXPECT_FALSE(big->contain(&empty, false));
    EXPECT_FALSE(empty.contain(big.get(), false));
    EXPECT_FALSE(big->contain(nullptr, false));
}

// Every edge of the container makes the first ray that crosses it undetermined: contain()
// must cast again rather than stop, and must not leak the rays it gives up on.
TEST(PathContainTest, UndeterminedRaysAreCastAgain)
{
    struct Case {
        const char* name;
        std::vector<GeoPoint2D> second;
        bool contained;
    };
    const Case cases[] = {
        {"both samples inside", {{6, 6}, {7, 7}}, true},
        {"second sample outside", {{16, 6}, {17, 7}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int grazes = 0;
        GeoPath container;
        const std::vector<GeoPoint2D> corners = square(0, 0, 10);
        for (int i = 0; i < 4; ++i)
            container.add(new GrazedOnceSegment(corners[i], corners[(i + 1) % 4], &grazes), true);
        GeoPath other;
        other.add(new GeoSegment2D({2, 2}, {3, 3}), true);
        other.add(new GeoSegment2D(c.second[0], c.second[1]), false);
        geoSeedRandom(3);
        EXPECT_EQ(container.contain(&other, false), c.contained);
        EXPECT_GT(grazes, 0);
    }
}
