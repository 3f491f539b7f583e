// Tests of the region boolean engine: random star pairs against Clipper (and Boost.Geometry
// on part of them), degenerate unions, differences and intersections with hand-computed
// areas, the other operations of the family, the junction lookup and engines side by side.
#include "geometry/Boolean.h"

#include "core/VynErrors.h"
#include "geometry/BooleanPath.h"
#include "geometry/ControlPoints.h"
#include "geometry/GeoNumeric.h"
#include "geometry/GeoStatus.h"
#include "geometry/Knots.h"
#include "geometry/Nurbs.h"
#include "geometry/Segment2D.h"

#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace VynSystem;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTolerance = 1e-7;

using Ring = std::vector<GeoPoint2D>;
using Shape = std::vector<Ring>;

// ---------------------------------------------------------------- a storage that records

struct OutPath {
    bool flag = false;
    long id = 0;
    std::vector<std::unique_ptr<GeoCurve>> curves;
    std::vector<long> curveIds;
};

struct OutShape {
    std::vector<OutPath> paths;
    long id = 0;
    bool trimmed = false;
    bool chained = false;
    bool wrapped = false;
};

class Collector : public CStorage {
public:
    long NewShape() override
    {
        shapes.emplace_back();
        return GeoStatus::Success;
    }
    long NewPath(bool flag, long id) override
    {
        if (shapes.empty())
            return GeoStatus::InvalidArgument;
        shapes.back().paths.emplace_back();
        shapes.back().paths.back().flag = flag;
        shapes.back().paths.back().id = id;
        return GeoStatus::Success;
    }
    long AcceptCurve(GeoCurve* curve, long id) override
    {
        if (shapes.empty() || shapes.back().paths.empty())
            return GeoStatus::InvalidArgument;
        shapes.back().paths.back().curves.emplace_back(curve);
        shapes.back().paths.back().curveIds.push_back(id);
        return GeoStatus::Success;
    }
    long WrapUpPath() override { return GeoStatus::Success; }
    long WrapUpShape(long id, bool trimmed, bool chained) override
    {
        if (shapes.empty())
            return GeoStatus::InvalidArgument;
        shapes.back().id = id;
        shapes.back().trimmed = trimmed;
        shapes.back().chained = chained;
        shapes.back().wrapped = true;
        return GeoStatus::Success;
    }
    void purge() override { ++purges; }

    std::vector<OutShape> shapes;
    int purges = 0;
};

// Twice the area of a closed path by the curves' own area integrals, halved.
double signedArea(const OutPath& path)
{
    double twice = 0.0;
    for (const auto& curve : path.curves)
        EXPECT_EQ(curve->updateAreaIntegral(twice, nullptr), GeoStatus::Success);
    return twice / 2.0;
}

double totalArea(const Collector& out)
{
    double area = 0.0;
    for (const OutShape& shape : out.shapes)
        for (const OutPath& path : shape.paths)
            area += signedArea(path);
    return area;
}

Ring verticesOf(const OutPath& path)
{
    Ring ring;
    for (const auto& curve : path.curves) {
        GeoPoint2D p;
        EXPECT_EQ(curve->startPoint(p), GeoStatus::Success);
        ring.push_back(p);
    }
    return ring;
}

// Whether the path's curves follow each other and come back to the start.
bool isClosedChain(const OutPath& path, double tolerance)
{
    if (path.curves.empty())
        return false;
    for (size_t i = 0; i < path.curves.size(); ++i) {
        GeoPoint2D end;
        GeoPoint2D nextStart;
        path.curves[i]->endPoint(end);
        path.curves[(i + 1) % path.curves.size()]->startPoint(nextStart);
        if (end.distance(nextStart) > tolerance)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- feeding

Ring square(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

void feedRing(CBoolean& engine, const Ring& ring, long id)
{
    ASSERT_EQ(engine.NewPathIn(true, true, id), GeoStatus::Success);
    for (size_t i = 0; i < ring.size(); ++i)
        ASSERT_EQ(engine.AcceptCurve(new GeoSegment2D(ring[i], ring[(i + 1) % ring.size()]), id), GeoStatus::Success);
    ASSERT_EQ(engine.EndPathIn(), GeoStatus::Success);
}

void feedShape(CBoolean& engine, const Shape& shape, long id = 0)
{
    for (const Ring& ring : shape)
        feedRing(engine, ring, id);
    ASSERT_EQ(engine.Operate(id), GeoStatus::Success);
}

enum class Operation { Union, Intersection, Difference };

std::unique_ptr<CBoolean> makeEngine(Operation operation, Collector& out)
{
    switch (operation) {
    case Operation::Union:
        return std::make_unique<CBoolean>(CBoolean::kUnion, kTolerance, &out);
    case Operation::Intersection:
        return std::make_unique<CBoolean>(CBoolean::kIntersection, kTolerance, &out);
    case Operation::Difference:
        break;
    }
    return std::make_unique<CSubtract>(kTolerance, &out);
}

void run(Operation operation, const std::vector<Shape>& shapes, Collector& out)
{
    auto engine = makeEngine(operation, out);
    for (const Shape& shape : shapes) {
        feedShape(*engine, shape);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    ASSERT_EQ(engine->WrapUp(), GeoStatus::Success);
}

// ---------------------------------------------------------------- references

// Clipper works on integers: inputs on an integer grid scaled by this stay exact, and
// the crossings it rounds move by at most half a unit.
constexpr double kClipperScale = 1e5;

ClipperLib::Path toClipper(const Ring& ring)
{
    ClipperLib::Path path;
    for (const GeoPoint2D& p : ring)
        path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x() * kClipperScale)),
                          static_cast<ClipperLib::cInt>(std::llround(p.y() * kClipperScale)));
    return path;
}

ClipperLib::Paths toClipper(const Collector& out)
{
    ClipperLib::Paths paths;
    for (const OutShape& shape : out.shapes)
        for (const OutPath& path : shape.paths)
            paths.push_back(toClipper(verticesOf(path)));
    return paths;
}

double clipperArea(const ClipperLib::Paths& paths)
{
    double area = 0.0;
    for (const ClipperLib::Path& path : paths)
        area += ClipperLib::Area(path);
    return area / (kClipperScale * kClipperScale);
}

ClipperLib::Paths clipperResult(Operation operation, const Ring& a, const Ring& b)
{
    ClipperLib::Clipper clipper;
    // Outlines that touch at a vertex come out as separate rings, as ours do.
    clipper.StrictlySimple(true);
    clipper.AddPath(toClipper(a), ClipperLib::ptSubject, true);
    clipper.AddPath(toClipper(b), ClipperLib::ptClip, true);
    const ClipperLib::ClipType type = operation == Operation::Union          ? ClipperLib::ctUnion
                                      : operation == Operation::Intersection ? ClipperLib::ctIntersection
                                                                             : ClipperLib::ctDifference;
    ClipperLib::Paths result;
    clipper.Execute(type, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return result;
}

// The area of the symmetric difference; our holes run clockwise inside anticlockwise
// outlines, so the non-zero rule reads them as holes only when they are oriented so.
double xorArea(const ClipperLib::Paths& ours, const ClipperLib::Paths& theirs)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(ours, ClipperLib::ptSubject, true);
    clipper.AddPaths(theirs, ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    clipper.Execute(ClipperLib::ctXor, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return std::fabs(clipperArea(result));
}

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint, false>; // anticlockwise, closed
using BgMulti = bg::model::multi_polygon<BgPolygon>;

BgPolygon toBoost(const Ring& ring)
{
    BgPolygon polygon;
    for (const GeoPoint2D& p : ring)
        bg::append(polygon.outer(), BgPoint(p.x(), p.y()));
    bg::append(polygon.outer(), BgPoint(ring.front().x(), ring.front().y()));
    bg::correct(polygon);
    return polygon;
}

double boostArea(Operation operation, const Ring& a, const Ring& b)
{
    BgMulti result;
    const BgPolygon pa = toBoost(a);
    const BgPolygon pb = toBoost(b);
    if (operation == Operation::Union)
        bg::union_(pa, pb, result);
    else if (operation == Operation::Intersection)
        bg::intersection(pa, pb, result);
    else
        bg::difference(pa, pb, result);
    return bg::area(result);
}

// A simple star about centre: 2n vertices on an integer grid, alternating long and short
// rays at increasing angles, so it is star-shaped and anticlockwise.
Ring randomStar(std::mt19937& random, const GeoPoint2D& centre, double size)
{
    std::uniform_int_distribution<int> spikes(3, 5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int n = 2 * spikes(random);
    const double phase = unit(random) * 2.0 * kPi;
    Ring ring;
    for (int k = 0; k < n; ++k) {
        const double angle = phase + (k + 0.8 * (unit(random) - 0.5)) * 2.0 * kPi / n;
        const double radius = size * (k % 2 == 0 ? 0.6 + 0.4 * unit(random) : 0.2 + 0.3 * unit(random));
        ring.emplace_back(std::round(centre.x() + radius * std::cos(angle)),
                          std::round(centre.y() + radius * std::sin(angle)));
    }
    return ring;
}

const char* nameOf(Operation operation)
{
    if (operation == Operation::Union)
        return "union";
    return operation == Operation::Intersection ? "intersection" : "difference";
}

// ---------------------------------------------------------------- random stars

// A thousand pairs of stars of size 1000 whose centres lie up to 700 apart. For each of the
// three operations: the area agrees with Clipper's, the symmetric difference of the two
// results is negligible, the numbers of outlines (anticlockwise) and holes (clockwise) are
// Clipper's, and every path is a closed chain. Boost.Geometry checks the area of the first
// hundred pairs without rounding.
TEST(BooleanEngineTest, RandomStarPairsAgreeWithClipper)
{
    constexpr int kPairs = 1000;
    constexpr int kBoostPairs = 100;
    constexpr double kSize = 1000.0;
    std::mt19937 random(20240517);
    std::uniform_real_distribution<double> offset(-700.0, 700.0);
    for (int pair = 0; pair < kPairs; ++pair) {
        const Ring a = randomStar(random, GeoPoint2D(0, 0), kSize);
        const Ring b = randomStar(random, GeoPoint2D(std::round(offset(random)), std::round(offset(random))), kSize);
        const double inputArea = std::fabs(clipperArea({toClipper(a)})) + std::fabs(clipperArea({toClipper(b)}));
        for (Operation operation : {Operation::Union, Operation::Intersection, Operation::Difference}) {
            SCOPED_TRACE(std::string("pair ") + std::to_string(pair) + ", " + nameOf(operation));
            Collector out;
            run(operation, {{a}, {b}}, out);
            ASSERT_FALSE(HasFatalFailure());
            const ClipperLib::Paths theirs = clipperResult(operation, a, b);
            const double ours = totalArea(out);
            EXPECT_NEAR(ours, clipperArea(theirs), 1e-6 * inputArea);
            EXPECT_LE(xorArea(toClipper(out), theirs), 1e-6 * inputArea);

            int outlines = 0;
            int holes = 0;
            for (const OutShape& shape : out.shapes) {
                for (const OutPath& path : shape.paths) {
                    EXPECT_TRUE(isClosedChain(path, kTolerance));
                    (signedArea(path) > 0.0 ? outlines : holes) += 1;
                }
            }
            int clipperOutlines = 0;
            int clipperHoles = 0;
            for (const ClipperLib::Path& path : theirs)
                (ClipperLib::Orientation(path) ? clipperOutlines : clipperHoles) += 1;
            EXPECT_EQ(outlines, clipperOutlines);
            EXPECT_EQ(holes, clipperHoles);

            if (pair < kBoostPairs) {
                EXPECT_NEAR(ours, boostArea(operation, a, b), 1e-9 * inputArea);
            }
        }
    }
}

// ---------------------------------------------------------------- degenerate cases

int countOutlines(const Collector& out, bool holes)
{
    int count = 0;
    for (const OutShape& shape : out.shapes)
        for (const OutPath& path : shape.paths)
            count += (signedArea(path) < 0.0) == holes ? 1 : 0;
    return count;
}

int countCurves(const Collector& out)
{
    int count = 0;
    for (const OutShape& shape : out.shapes)
        for (const OutPath& path : shape.paths)
            count += static_cast<int>(path.curves.size());
    return count;
}

// Areas by hand: a square of side s has s², overlapping squares [0,2]² and [1,3]² share [1,2]².
TEST(BooleanEngineTest, SquareCasesGiveTheHandComputedRegions)
{
    struct Case {
        const char* name;
        Operation operation;
        std::vector<Shape> shapes;
        double area;
        int outlines;
        int holes;
        int curves; // -1: not checked
    };
    const Shape a = {square(0, 0, 2, 2)};
    const Case cases[] = {
        {"overlapping union", Operation::Union, {a, {square(1, 1, 3, 3)}}, 7.0, 1, 0, 8},
        {"overlapping intersection", Operation::Intersection, {a, {square(1, 1, 3, 3)}}, 1.0, 1, 0, 4},
        {"overlapping difference", Operation::Difference, {a, {square(1, 1, 3, 3)}}, 3.0, 1, 0, 6},
        // The shared edge runs both ways and is dropped.
        {"shared edge union", Operation::Union, {a, {square(2, 0, 4, 2)}}, 8.0, 1, 0, 6},
        // [2,4]x[1,3] meets the right edge of a on its upper half.
        {"half edge union", Operation::Union, {a, {square(2, 1, 4, 3)}}, 8.0, 1, 0, 8},
        {"half edge intersection", Operation::Intersection, {a, {square(2, 1, 4, 3)}}, 0.0, 0, 0, 0},
        {"half edge difference", Operation::Difference, {a, {square(2, 1, 4, 3)}}, 4.0, 1, 0, -1},
        // 16 - 1, the inner square reversed into a hole.
        {"hole by subtraction", Operation::Difference, {{square(0, 0, 4, 4)}, {square(1, 1, 2, 2)}}, 15.0, 1, 1, 8},
        {"identical union", Operation::Union, {a, a}, 4.0, 1, 0, 4},
        {"identical intersection", Operation::Intersection, {a, a}, 4.0, 1, 0, 4},
        {"identical difference", Operation::Difference, {a, a}, 0.0, 0, 0, 0},
        {"square inside union", Operation::Union, {{square(0, 0, 4, 4)}, {square(1, 1, 2, 2)}}, 16.0, 1, 0, 4},
        {"square inside intersection", Operation::Intersection, {{square(0, 0, 4, 4)}, {square(1, 1, 2, 2)}}, 1.0,
         1, 0, 4},
        // A clockwise input is oriented before it is used.
        {"clockwise input union", Operation::Union, {{{{0, 0}, {0, 2}, {2, 2}, {2, 0}}}, {square(1, 1, 3, 3)}}, 7.0,
         1, 0, 8},
        // The empty second shape empties the intersection for good.
        {"intersection with an empty shape", Operation::Intersection, {a, {}, {square(1, 1, 3, 3)}}, 0.0, 0, 0, 0},
        {"disjoint union", Operation::Union, {a, {square(5, 0, 6, 1)}}, 5.0, 2, 0, 8},
        {"difference from nothing", Operation::Difference, {{}, a, {square(1, 1, 3, 3)}}, 0.0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collector out;
        run(c.operation, c.shapes, out);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NEAR(totalArea(out), c.area, 1e-9);
        EXPECT_EQ(countOutlines(out, false), c.outlines);
        EXPECT_EQ(countOutlines(out, true), c.holes);
        if (c.curves >= 0) {
            EXPECT_EQ(countCurves(out), c.curves);
        }
        // All loops of a union, intersection or difference go out as one shape.
        EXPECT_EQ(out.shapes.size(), c.outlines > 0 ? 1u : 0u);
        for (const OutShape& shape : out.shapes) {
            EXPECT_TRUE(shape.wrapped);
            EXPECT_FALSE(shape.trimmed);
            EXPECT_FALSE(shape.chained);
            for (const OutPath& path : shape.paths) {
                EXPECT_TRUE(path.flag);
                EXPECT_TRUE(isClosedChain(path, 1e-9));
            }
        }
    }
}

// k x k unit squares fed one by one unite into the k x k square: one ring, area k², and no
// vertex left off its boundary (the inner edges are all gone).
TEST(BooleanEngineTest, GridOfUnitSquaresUnitesToOneRing)
{
    constexpr int k = 4;
    std::vector<Shape> shapes;
    for (int i = 0; i < k; ++i)
        for (int j = 0; j < k; ++j)
            shapes.push_back({square(i, j, i + 1, j + 1)});
    Collector out;
    run(Operation::Union, shapes, out);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(out.shapes.size(), 1u);
    ASSERT_EQ(out.shapes[0].paths.size(), 1u);
    const OutPath& ring = out.shapes[0].paths[0];
    EXPECT_NEAR(signedArea(ring), k * k, 1e-9);
    EXPECT_TRUE(isClosedChain(ring, 1e-9));
    for (const GeoPoint2D& p : verticesOf(ring)) {
        const bool onBoundary = std::fabs(p.x()) < 1e-9 || std::fabs(p.x() - k) < 1e-9 || std::fabs(p.y()) < 1e-9
                                || std::fabs(p.y() - k) < 1e-9;
        EXPECT_TRUE(onBoundary) << p.x() << ", " << p.y();
    }
}

// A rational quadratic NURBS over [0, 1] from geometric control points and weights; the
// stored knots are followed by the domain end.
std::unique_ptr<GeoNurbs> makeRational(const std::vector<double>& knots, const std::vector<GeoPoint2D>& points,
                                       const std::vector<double>& weights)
{
    long status = 0;
    GeoRealArray list;
    for (double k : knots)
        list.add(k);
    list.add(1.0);
    auto* knotVector = new GeoKnots(list, 2, status);
    auto* controlPoints = new GeoControlPoints(static_cast<int>(points.size()), status);
    auto* weightArray = new GeoRealArray(static_cast<int>(points.size()), status);
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        (*weightArray)[i] = weights[i];
        controlPoints->set(i, weights[i] * points[i]);
    }
    auto curve = std::make_unique<GeoNurbs>(knotVector, controlPoints, weightArray, status);
    EXPECT_EQ(status, GeoStatus::Success);
    return curve;
}

// The unit circle as one periodic curve: double knots put (1,0), (0,1), (-1,0), (0,-1) on
// it at t = 0, 1/4, 1/2, 3/4, the corners of the square between them weighted sqrt(1/2).
std::vector<std::unique_ptr<GeoCurve>> periodicCircle()
{
    const double h = std::sqrt(0.5);
    std::vector<std::unique_ptr<GeoCurve>> curves;
    curves.push_back(makeRational({0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75},
                                  {{1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}},
                                  {h, 1, h, 1, h, 1, h, 1}));
    return curves;
}

// The unit circle as two clamped half circles, upper then lower.
std::vector<std::unique_ptr<GeoCurve>> twoHalfCircles()
{
    const double h = std::sqrt(0.5);
    std::vector<std::unique_ptr<GeoCurve>> curves;
    for (double side : {1.0, -1.0})
        curves.push_back(makeRational({0, 0, 0, 0.5, 0.5},
                                      {{side, 0}, {side, side}, {0, side}, {-side, side}, {-side, 0}},
                                      {1, h, 1, h, 1}));
    return curves;
}

// The unit circle cut by the half-plane x >= d keeps the circular segment of area
// acos(d) - d·sqrt(1 - d²); for d = 0.5 that is pi/3 - sqrt(3)/4.
TEST(BooleanEngineTest, RationalCircleIntersectedWithSquareHasTheSegmentArea)
{
    const double d = 0.5;
    const double expected = std::acos(d) - d * std::sqrt(1.0 - d * d);
    struct Case {
        const char* name;
        std::vector<std::unique_ptr<GeoCurve>> (*circle)();
    };
    const Case cases[] = {{"two half circles", twoHalfCircles}, {"one periodic curve", periodicCircle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collector out;
        CBoolean engine(CBoolean::kIntersection, kTolerance, &out);
        ASSERT_EQ(engine.NewPathIn(true, true, 1), GeoStatus::Success);
        for (auto& curve : c.circle())
            ASSERT_EQ(engine.AcceptCurve(curve.release(), 1), GeoStatus::Success);
        ASSERT_EQ(engine.EndPathIn(), GeoStatus::Success);
        ASSERT_EQ(engine.Operate(1), GeoStatus::Success);
        feedShape(engine, {square(d, -2, 3, 2)}, 2);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(engine.WrapUp(), GeoStatus::Success);
        ASSERT_EQ(out.shapes.size(), 1u);
        ASSERT_EQ(out.shapes[0].paths.size(), 1u);
        EXPECT_TRUE(isClosedChain(out.shapes[0].paths[0], 1e-7));
        EXPECT_NEAR(totalArea(out), expected, 1e-7);
    }
}

// ---------------------------------------------------------------- the rest of the family

double areaOfShape(const OutShape& shape)
{
    double area = 0.0;
    for (const OutPath& path : shape.paths)
        area += signedArea(path);
    return area;
}

// Overlapping squares make two crescents and the overlap; a square inside another makes
// the ring (outline and hole) and the inner square. Every face is a shape of its own.
TEST(BooleanEngineTest, FragmentHandsOutEveryFaceWithItsHoles)
{
    struct Case {
        const char* name;
        std::vector<Shape> shapes;
        std::vector<double> areas; // in any order
        std::vector<int> paths;    // per area
    };
    const Case cases[] = {
        {"overlapping", {{square(0, 0, 2, 2)}, {square(1, 1, 3, 3)}}, {3.0, 3.0, 1.0}, {1, 1, 1}},
        {"nested", {{square(0, 0, 4, 4)}, {square(1, 1, 2, 2)}}, {15.0, 1.0}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collector out;
        CFragment engine(kTolerance, &out);
        for (const Shape& shape : c.shapes) {
            feedShape(engine, shape);
            ASSERT_FALSE(HasFatalFailure());
        }
        ASSERT_EQ(engine.WrapUp(), GeoStatus::Success);
        EXPECT_EQ(out.purges, 1);
        ASSERT_EQ(out.shapes.size(), c.areas.size());
        std::vector<bool> matched(c.areas.size(), false);
        for (const OutShape& shape : out.shapes) {
            EXPECT_TRUE(shape.trimmed);
            EXPECT_FALSE(shape.chained);
            EXPECT_GT(signedArea(shape.paths[0]), 0.0);
            for (size_t i = 1; i < shape.paths.size(); ++i)
                EXPECT_LT(signedArea(shape.paths[i]), 0.0);
            bool found = false;
            for (size_t i = 0; i < c.areas.size() && !found; ++i) {
                if (!matched[i] && std::fabs(areaOfShape(shape) - c.areas[i]) < 1e-9
                    && static_cast<int>(shape.paths.size()) == c.paths[i])
                    matched[i] = found = true;
            }
            EXPECT_TRUE(found) << areaOfShape(shape);
        }
    }
}

// Every shape cut by every other, each bounded piece its own shape with its shape's id:
// [0,2]² and [1,3]² cross at (2,1) and (1,2), so each outline falls into a piece of four
// edges (outside the other) and one of two (inside it).
TEST(BooleanEngineTest, TrimHandsOutEachBoundedPieceAsAShape)
{
    Collector out;
    CTrim engine(kTolerance, &out);
    feedShape(engine, {square(0, 0, 2, 2)}, 7);
    feedShape(engine, {square(1, 1, 3, 3)}, 9);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(engine.WrapUp(), GeoStatus::Success);
    ASSERT_EQ(out.shapes.size(), 4u);
    std::vector<std::pair<long, size_t>> pieces;
    for (const OutShape& shape : out.shapes) {
        EXPECT_TRUE(shape.trimmed);
        ASSERT_EQ(shape.paths.size(), 1u);
        EXPECT_FALSE(shape.paths[0].flag);
        pieces.emplace_back(shape.id, shape.paths[0].curves.size());
    }
    std::sort(pieces.begin(), pieces.end());
    const std::vector<std::pair<long, size_t>> expected = {{7, 2}, {7, 4}, {9, 2}, {9, 4}};
    EXPECT_EQ(pieces, expected);
    EXPECT_EQ(engine.pop(), nullptr);
}

// The chain (0,0)-(1,0)-(2,0)-(3,1) is found whichever way its pieces were fed; a second
// copy of the first piece is dropped as a duplicate.
TEST(BooleanEngineTest, JoinChainsSegmentsAndDropsDuplicates)
{
    const std::vector<std::pair<GeoPoint2D, GeoPoint2D>> pieces = {
        {{0, 0}, {1, 0}}, {{2, 0}, {1, 0}}, {{2, 0}, {3, 1}}, {{0, 0}, {1, 0}}};
    for (size_t count : {3u, 4u}) {
        SCOPED_TRACE(count);
        Collector out;
        CJoin engine(kTolerance, &out);
        for (size_t i = 0; i < count; ++i) {
            ASSERT_EQ(engine.NewPathIn(false, false, static_cast<long>(i)), GeoStatus::Success);
            ASSERT_EQ(engine.AcceptCurve(new GeoSegment2D(pieces[i].first, pieces[i].second), static_cast<long>(i)),
                      GeoStatus::Success);
            ASSERT_EQ(engine.EndPathIn(), GeoStatus::Success);
        }
        ASSERT_EQ(engine.Operate(0), GeoStatus::Success);
        ASSERT_EQ(engine.WrapUp(), GeoStatus::Success);
        ASSERT_EQ(out.shapes.size(), 1u);
        EXPECT_TRUE(out.shapes[0].chained);
        ASSERT_EQ(out.shapes[0].paths.size(), 1u);
        const OutPath& chain = out.shapes[0].paths[0];
        ASSERT_EQ(chain.curves.size(), 3u);
        GeoPoint2D start;
        GeoPoint2D end;
        chain.curves.front()->startPoint(start);
        chain.curves.back()->endPoint(end);
        const bool forward = start.distance(GeoPoint2D(0, 0)) < 1e-12 && end.distance(GeoPoint2D(3, 1)) < 1e-12;
        const bool backward = start.distance(GeoPoint2D(3, 1)) < 1e-12 && end.distance(GeoPoint2D(0, 0)) < 1e-12;
        EXPECT_TRUE(forward || backward);
        for (size_t i = 0; i + 1 < chain.curves.size(); ++i) {
            GeoPoint2D a;
            GeoPoint2D b;
            chain.curves[i]->endPoint(a);
            chain.curves[i + 1]->startPoint(b);
            EXPECT_LT(a.distance(b), 1e-12);
        }
    }
}

// Paths pass through as fed, open or closed, each announced with its fillable flag.
TEST(BooleanEngineTest, CombinePassesPathsThroughAsOneShape)
{
    Collector out;
    CCombine engine(&out);
    ASSERT_EQ(engine.NewPathIn(false, false, 3), GeoStatus::Success);
    ASSERT_EQ(engine.AcceptCurve(new GeoSegment2D(GeoPoint2D(0, 0), GeoPoint2D(5, 5)), 3), GeoStatus::Success);
    ASSERT_EQ(engine.EndPathIn(), GeoStatus::Success);
    feedRing(engine, square(0, 0, 2, 2), 4);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(engine.Operate(0), GeoStatus::Success);
    ASSERT_EQ(engine.WrapUp(), GeoStatus::Success);
    ASSERT_EQ(out.shapes.size(), 1u);
    ASSERT_EQ(out.shapes[0].paths.size(), 2u);
    EXPECT_FALSE(out.shapes[0].paths[0].flag);
    EXPECT_EQ(out.shapes[0].paths[0].id, 3);
    EXPECT_EQ(out.shapes[0].paths[0].curves.size(), 1u);
    EXPECT_TRUE(out.shapes[0].paths[1].flag);
    EXPECT_EQ(out.shapes[0].paths[1].curves.size(), 4u);
    EXPECT_NEAR(signedArea(out.shapes[0].paths[1]), 4.0, 1e-12);
}

TEST(BooleanEngineTest, RefusalsAndFailuresAreReported)
{
    // An open path is not taken, and the curves meant for it are refused (and freed).
    {
        Collector out;
        CBoolean engine(CBoolean::kUnion, kTolerance, &out);
        EXPECT_EQ(engine.NewPathIn(false, true, 0), GeoStatus::NoFurtherResult);
        EXPECT_EQ(engine.AcceptCurve(new GeoSegment2D(GeoPoint2D(0, 0), GeoPoint2D(1, 0)), 0),
                  GeoStatus::InvalidArgument);
        EXPECT_EQ(engine.NewPathIn(true, false, 0), GeoStatus::NoFurtherResult);
        EXPECT_EQ(engine.AcceptCurve(nullptr, 0), GeoStatus::InvalidArgument);
        EXPECT_EQ(engine.EndPathIn(), GeoStatus::Success);
    }
    // The plain storage handles nothing: the output fails at its first shape.
    {
        CStorage plain;
        CBoolean engine(CBoolean::kUnion, kTolerance, &plain);
        feedShape(engine, {square(0, 0, 1, 1)});
        EXPECT_EQ(engine.WrapUp(), GeoStatus::NotProvided);
    }
    // An engine without a storage says so instead of writing through null.
    {
        CBoolean engine(CBoolean::kUnion, kTolerance, nullptr);
        feedShape(engine, {square(0, 0, 1, 1)});
        EXPECT_EQ(engine.WrapUp(), GeoStatus::InvalidArgument);
    }
    // A fragment takes one path at a time.
    {
        Collector out;
        CFragment engine(kTolerance, &out);
        ASSERT_EQ(engine.NewPathIn(true, true, 0), GeoStatus::Success);
        EXPECT_THROW(engine.NewPathIn(true, true, 0), AssertionError);
    }
    // Trimming needs a shape being fed.
    {
        Collector out;
        CTrim engine(kTolerance, &out);
        EXPECT_EQ(engine.Operate(0), GeoStatus::InvalidArgument);
    }
}

// The intersection is empty for good once a shape without paths was operated on.
TEST(BooleanEngineTest, EmptyIntersectionClearsTheRunningResult)
{
    Collector out;
    CBoolean engine(CBoolean::kIntersection, kTolerance, &out);
    feedShape(engine, {square(0, 0, 2, 2)});
    feedRing(engine, square(1, 1, 3, 3), 0);
    EXPECT_FALSE(engine.EmptyIntersection());
    ASSERT_EQ(engine.Operate(0), GeoStatus::Success);
    feedShape(engine, {});
    EXPECT_TRUE(engine.EmptyIntersection());
    ASSERT_EQ(engine.WrapUp(), GeoStatus::Success);
    EXPECT_TRUE(out.shapes.empty());
}

// A clockwise square of side 2 is oriented before it is measured: 4.
TEST(BooleanEngineTest, GetAreaOrientsTheShapeFirst)
{
    CBoolean engine(CBoolean::kUnion, kTolerance, nullptr);
    feedRing(engine, {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 0);
    double area = -1.0;
    ASSERT_EQ(engine.GetArea(area), GeoStatus::Success);
    EXPECT_NEAR(area, 4.0, 1e-12);
}

// ---------------------------------------------------------------- junctions

// Points closer than the tolerance in both coordinates share a junction; among several
// junctions within reach the nearest is taken, whatever order they were made in.
TEST(BooleanJunctionTest, PointsWithinTheToleranceShareTheNearestJunction)
{
    constexpr double tol = 0.5;
    struct Case {
        const char* name;
        std::vector<GeoPoint2D> existing;
        GeoPoint2D query;
        int expected; // index of the existing junction, or -1 for a new one
    };
    const Case cases[] = {
        {"0.4 tol apart in x and y", {{0, 0}}, {0.4 * tol, 0.4 * tol}, 0},
        {"2 tol apart in x", {{0, 0}}, {2 * tol, 0}, -1},
        {"1.5 tol apart in y", {{0, 0}}, {0, 1.5 * tol}, -1},
        {"at the tolerance", {{0, 0}}, {tol, -tol}, 0},
        {"nearest of two", {{0, 0}, {1.5 * tol, 0}}, {0.9 * tol, 0}, 1},
        {"nearest of two made the other way", {{1.5 * tol, 0}, {0, 0}}, {0.9 * tol, 0}, 0},
        {"nearest across x order", {{-0.9 * tol, 0.1 * tol}, {0.2 * tol, 0.9 * tol}}, {0, 0.5 * tol}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBoolean engine(CBoolean::kUnion, tol, nullptr);
        std::vector<CJunction*> made;
        for (const GeoPoint2D& p : c.existing)
            made.push_back(engine.GetJunction(p));
        CJunction* found = engine.GetJunction(c.query);
        ASSERT_NE(found, nullptr);
        if (c.expected >= 0) {
            EXPECT_EQ(found, made[c.expected]);
        } else {
            EXPECT_EQ(found->Index(), static_cast<int>(c.existing.size()));
            EXPECT_EQ(engine.Junction(found->Index()), found);
        }
        // Asking again gives the same junction.
        EXPECT_EQ(engine.GetJunction(c.query), found);
    }
    // A point that is not finite has no place in the order.
    CBoolean engine(CBoolean::kUnion, tol, nullptr);
    EXPECT_EQ(engine.GetJunction(GeoPoint2D(std::nan(""), 0.0)), nullptr);
    EXPECT_EQ(engine.GetJunction(GeoPoint2D(0.0, kGeoInfinity * 2.0)), nullptr);
    EXPECT_EQ(engine.Junction(0), nullptr);
}

// Each engine keeps its own tolerance: an engine built later (with a coarse tolerance) and
// destroyed before the first one runs leaves the first one's graph as it should be. Two
// squares 0.2 apart stay two rings of area 1 and 0.8.
TEST(BooleanJunctionTest, TwoEnginesKeepTheirOwnTolerance)
{
    Collector out;
    CBoolean fine(CBoolean::kUnion, kTolerance, &out);
    {
        CBoolean coarse(CBoolean::kUnion, 0.5, nullptr);
        EXPECT_EQ(coarse.GetJunction(GeoPoint2D(1, 0)), coarse.GetJunction(GeoPoint2D(1.2, 0)));
        feedShape(fine, {square(0, 0, 1, 1)});
        feedShape(fine, {square(1.2, 0, 2, 1)});
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_EQ(fine.WrapUp(), GeoStatus::Success);
    ASSERT_EQ(out.shapes.size(), 1u);
    ASSERT_EQ(out.shapes[0].paths.size(), 2u);
    std::vector<double> areas = {signedArea(out.shapes[0].paths[0]), signedArea(out.shapes[0].paths[1])};
    std::sort(areas.begin(), areas.end());
    EXPECT_NEAR(areas[0], 0.8, 1e-12);
    EXPECT_NEAR(areas[1], 1.0, 1e-12);
    // And the other way round: the coarse engine, used after the fine one is gone.
    CBoolean coarse(CBoolean::kUnion, 0.5, nullptr);
    {
        CBoolean other(CBoolean::kUnion, kTolerance, nullptr);
        EXPECT_NE(other.GetJunction(GeoPoint2D(1, 0)), other.GetJunction(GeoPoint2D(1.2, 0)));
    }
    EXPECT_EQ(coarse.GetJunction(GeoPoint2D(1, 0)), coarse.GetJunction(GeoPoint2D(1.2, 0)));
}

// ---------------------------------------------------------------- a vertex near an edge

// Anticlockwise copy of a ring: outlines are fed anticlockwise.
Ring anticlockwise(Ring ring)
{
    double twice = 0.0;
    for (size_t i = 0; i < ring.size(); ++i)
        twice += ring[i].crossProduct(ring[(i + 1) % ring.size()]);
    if (twice < 0.0)
        std::reverse(ring.begin(), ring.end());
    return ring;
}

// The engine's status on two rings at the tolerance, the result in out; no test fails here.
long statusOfPair(Operation operation, const Ring& a, const Ring& b, double tolerance, Collector& out)
{
    std::unique_ptr<CBoolean> engine;
    if (operation == Operation::Difference)
        engine = std::make_unique<CSubtract>(tolerance, &out);
    else
        engine = std::make_unique<CBoolean>(operation == Operation::Union ? CBoolean::kUnion : CBoolean::kIntersection,
                                            tolerance, &out);
    for (const Ring* ring : {&a, &b}) {
        long status = engine->NewPathIn(true, true, 0);
        for (size_t i = 0; status == GeoStatus::Success && i < ring->size(); ++i)
            status = engine->AcceptCurve(new GeoSegment2D((*ring)[i], (*ring)[(i + 1) % ring->size()]), 0);
        if (status == GeoStatus::Success)
            status = engine->EndPathIn();
        if (status == GeoStatus::Success)
            status = engine->Operate(0);
        if (status != GeoStatus::Success)
            return status;
    }
    return engine->WrapUp();
}

struct RegionCounts {
    double area = 0.0;
    int outlines = 0;
    int holes = 0;
};

// Twice the area about the first vertex: the slivers near a vertex are far smaller than
// the rounding of products of far-off coordinates, which would decide their orientation.
double ringAreaAboutFirstVertex(const Ring& ring)
{
    double twice = 0.0;
    for (size_t i = 1; i + 1 < ring.size(); ++i)
        twice += (ring[i] - ring[0]).crossProduct(ring[i + 1] - ring[0]);
    return twice / 2.0;
}

RegionCounts countsOf(const Collector& out)
{
    RegionCounts counts;
    for (const OutShape& shape : out.shapes) {
        for (const OutPath& path : shape.paths) {
            const double area = ringAreaAboutFirstVertex(verticesOf(path));
            counts.area += area;
            (area > 0.0 ? counts.outlines : counts.holes) += 1;
        }
    }
    return counts;
}

// Clipper's answer on a grid fine enough for gaps of a millionth of a unit (Clipper's
// 128-bit products keep such coordinates exact); Boost.Geometry's floating point rounds
// too coarsely at these gaps to serve as a reference.
constexpr double kFineClipperScale = 1e9;

RegionCounts clipperCounts(Operation operation, const Ring& a, const Ring& b)
{
    auto fine = [](const Ring& ring) {
        ClipperLib::Path path;
        for (const GeoPoint2D& p : ring)
            path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x() * kFineClipperScale)),
                              static_cast<ClipperLib::cInt>(std::llround(p.y() * kFineClipperScale)));
        return path;
    };
    ClipperLib::Clipper clipper;
    clipper.AddPath(fine(a), ClipperLib::ptSubject, true);
    clipper.AddPath(fine(b), ClipperLib::ptClip, true);
    const ClipperLib::ClipType type = operation == Operation::Union          ? ClipperLib::ctUnion
                                      : operation == Operation::Intersection ? ClipperLib::ctIntersection
                                                                             : ClipperLib::ctDifference;
    ClipperLib::Paths result;
    clipper.Execute(type, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    RegionCounts counts;
    for (const ClipperLib::Path& path : result) {
        counts.area += ClipperLib::Area(path) / (kFineClipperScale * kFineClipperScale);
        (ClipperLib::Orientation(path) ? counts.outlines : counts.holes) += 1;
    }
    return counts;
}

double ringArea(const Ring& ring)
{
    double twice = 0.0;
    for (size_t i = 0; i < ring.size(); ++i)
        twice += ring[i].crossProduct(ring[(i + 1) % ring.size()]);
    return std::fabs(twice) / 2.0;
}

// Triangles whose vertex lies a hair off the other's edge: more than the tolerance, but
// far less than the intersector's snap in parameter units. The expected areas are an exact
// kernel's (the last one by hand: the triangle (0,0), (1000,0), (0,1000) of area
// 500000 and the triangle beyond x = 999.999 of base 1000 and height 500.001, area
// 250000.5, overlapping in a sliver of area 0.0000005).
TEST(BooleanNearVertexTest, VertexOffTheOtherEdgeGivesTheRightRegion)
{
    const Ring sharedB = {{413.53133739903569, -191.43208488821983},
                          {398.97583937272429, 19.598377402871847},
                          {-18.577341455966234, -33.471216447651386}};
    struct Case {
        const char* name;
        Operation operation;
        Ring a;
        Ring b;
        double expectedArea;
        double areaTolerance;
    };
    const Case cases[] = {
        {"union off a long edge", Operation::Union,
         {{411.84020228683949, -166.90698731690645},
          {-490.99812703207135, -381.48559955880046},
          {-400.00311192125082, -232.81888198107481}},
         sharedB, 101626.725, 1e-3},
        {"intersection off a long edge", Operation::Intersection,
         {{417.21060499548912, -129.80118067935109},
          {411.84020228683949, -166.90698731690645},
          {-400.00311192125082, -232.81888198107481}},
         sharedB, 3017.41, 1e-2},
        {"union with a corner a thousandth inside", Operation::Union,
         {{0, 0}, {1000, 0}, {0, 1000}},
         {{999.999, -500}, {1500, 0}, {999.999, 500}},
         750000.4999995, 1e-6},
        {"intersection with a corner a thousandth inside", Operation::Intersection,
         {{0, 0}, {1000, 0}, {0, 1000}},
         {{999.999, -500}, {1500, 0}, {999.999, 500}},
         0.0000005, 1e-9},
        {"difference with a corner a thousandth inside", Operation::Difference,
         {{0, 0}, {1000, 0}, {0, 1000}},
         {{999.999, -500}, {1500, 0}, {999.999, 500}},
         499999.9999995, 1e-6},
    };
    for (const Case& c : cases) {
        const Ring a = anticlockwise(c.a);
        const Ring b = anticlockwise(c.b);
        const RegionCounts expected = clipperCounts(c.operation, a, b);
        EXPECT_NEAR(expected.area, c.expectedArea, c.areaTolerance) << c.name;
        // The crossings near the vertex are cut at the same points on both outlines, so
        // every loop closes: the answer is the region, neither a refusal nor a wrong one.
        for (double tolerance : {1e-9, 1e-7, 1e-5}) {
            SCOPED_TRACE(std::string(c.name) + " at tolerance " + std::to_string(tolerance));
            Collector out;
            ASSERT_EQ(statusOfPair(c.operation, a, b, tolerance, out), GeoStatus::Success);
            const RegionCounts ours = countsOf(out);
            EXPECT_NEAR(ours.area, expected.area, 1e-9 * (ringArea(a) + ringArea(b)));
            EXPECT_NEAR(ours.area, c.expectedArea, c.areaTolerance);
            EXPECT_EQ(ours.outlines, expected.outlines);
            EXPECT_EQ(ours.holes, expected.holes);
        }
    }
}

// Two stars whose spikes all cross: hundreds of pieces, classified by rays against bands of
// the other star's edges. Every operation gives Clipper's region: the same area, outlines
// and holes (the difference is one spike tip per spike of the first star).
TEST(BooleanManyCrossingsTest, StarsCrossingAtEverySpikeMatchClipper)
{
    constexpr int kSpikes = 120;
    auto star = [](double outer, double inner, double phase) {
        Ring ring;
        for (int i = 0; i < 2 * kSpikes; ++i) {
            const double angle = kPi * i / kSpikes + phase;
            const double r = i % 2 == 0 ? outer : inner;
            ring.emplace_back(r * std::cos(angle), r * std::sin(angle));
        }
        return ring;
    };
    const Ring a = star(10.0, 8.0, 0.0);
    const Ring b = star(9.8, 7.8, kPi / (2 * kSpikes));
    const double inputArea = ringArea(a) + ringArea(b);
    for (Operation operation : {Operation::Union, Operation::Intersection, Operation::Difference}) {
        SCOPED_TRACE(nameOf(operation));
        Collector out;
        ASSERT_EQ(statusOfPair(operation, a, b, kTolerance, out), GeoStatus::Success);
        const RegionCounts expected = clipperCounts(operation, a, b);
        const RegionCounts ours = countsOf(out);
        EXPECT_NEAR(ours.area, expected.area, 1e-9 * inputArea);
        EXPECT_EQ(ours.outlines, expected.outlines);
        EXPECT_EQ(ours.holes, expected.holes);
        if (operation == Operation::Difference)
            EXPECT_EQ(ours.outlines, kSpikes);
    }
}

// Two 1,000-vertex stars, the second turned by a quarter spike and moved off the first one's
// centre: their spikes cross all round and leave some 1,800 holes between them, some of
// them at crossings a hair from a vertex. The union keeps every hole Clipper finds.
TEST(BooleanManyCrossingsTest, OffsetStarsKeepEveryHoleBetweenTheirSpikes)
{
    constexpr int kSpikes = 500;
    auto star = [](double phase, double shift) {
        Ring ring;
        for (int i = 0; i < 2 * kSpikes; ++i) {
            const double angle = kPi * i / kSpikes + phase;
            const double r = i % 2 == 0 ? 10.0 : 5.0;
            ring.emplace_back(shift + r * std::cos(angle), r * std::sin(angle));
        }
        return ring;
    };
    const Ring a = star(0.0, 0.0);
    const Ring b = star(0.5 * kPi / kSpikes, 1.0);
    Collector out;
    ASSERT_EQ(statusOfPair(Operation::Union, a, b, kTolerance, out), GeoStatus::Success);
    const RegionCounts expected = clipperCounts(Operation::Union, a, b);
    const RegionCounts ours = countsOf(out);
    EXPECT_GT(expected.holes, 1000);
    EXPECT_NEAR(ours.area, expected.area, 1e-9 * (ringArea(a) + ringArea(b)));
    EXPECT_EQ(ours.outlines, expected.outlines);
    EXPECT_EQ(ours.holes, expected.holes);
}

// A triangle's vertex swept across an edge of another triangle at gaps from 1e-9 to 1e-1
// of their size, on both sides: every answer is the reference region (area within 1e-9
// of the inputs' area, same outlines and holes as Clipper's) or a failure status, never a wrong region
// with success.
TEST(BooleanNearVertexTest, VertexSweptAcrossAnEdgeIsRightOrRefused)
{
    constexpr int kPairs = 300;
    constexpr double kSize = 1000.0;
    constexpr double kSmallestGapExponent = -9.0;
    constexpr double kGapExponentSpan = 8.0;
    std::mt19937 random(46);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int refused = 0;
    for (int pair = 0; pair < kPairs; ++pair) {
        Ring a;
        for (int k = 0; k < 3; ++k) {
            const double angle = (k + 0.6 * (unit(random) - 0.5)) * 2.0 * kPi / 3.0;
            const double radius = kSize * (0.5 + 0.5 * unit(random));
            a.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
        }
        a = anticlockwise(a);
        const int edge = pair % 3;
        const GeoPoint2D& from = a[edge];
        const GeoPoint2D& to = a[(edge + 1) % 3];
        const GeoPoint2D along = (to - from) / from.distance(to);
        const GeoPoint2D outward(along.y(), -along.x());
        const double gap = kSize * std::pow(10.0, kSmallestGapExponent + kGapExponentSpan * unit(random));
        const double side = pair % 2 == 0 ? 1.0 : -1.0;
        const GeoPoint2D vertex = from + (0.1 + 0.8 * unit(random)) * (to - from) + side * gap * outward;
        Ring b = {vertex};
        for (double spread : {-1.0, 1.0}) {
            const double out = kSize * (0.3 + 0.7 * unit(random));
            const double across = spread * kSize * (0.1 + 0.9 * unit(random));
            b.push_back(vertex + out * outward + across * along);
        }
        b = anticlockwise(b);
        const double inputArea = ringArea(a) + ringArea(b);
        for (Operation operation : {Operation::Union, Operation::Intersection, Operation::Difference}) {
            SCOPED_TRACE(std::string("pair ") + std::to_string(pair) + ", " + nameOf(operation) + ", gap "
                         + std::to_string(gap / kSize));
            Collector out;
            if (statusOfPair(operation, a, b, kTolerance, out) != GeoStatus::Success) {
                ++refused;
                continue;
            }
            const RegionCounts expected = clipperCounts(operation, a, b);
            const RegionCounts ours = countsOf(out);
            EXPECT_NEAR(ours.area, expected.area, 1e-9 * inputArea);
            EXPECT_EQ(ours.outlines, expected.outlines);
            EXPECT_EQ(ours.holes, expected.holes);
        }
    }
    // Refusals are sound but rare: crossings are cut at the same point on both outlines
    // (none of these pairs is refused today; a fifth were when crossings near a vertex
    // were pulled onto it in parameter units).
    EXPECT_LE(refused, kPairs * 3 / 100);
}


} // namespace
