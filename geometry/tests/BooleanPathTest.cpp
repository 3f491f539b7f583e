// Tests of the boolean engine's working objects: recording crossings and cutting paths at
// them, twins, the junction walks that reassemble loops and chains, and the ray
// classification of pieces (inside, outside, along), orientation and point tests.
#include "geometry/BooleanPath.h"

#include "core/VynErrors.h"
#include "geometry/Boolean.h"
#include "geometry/GeoNumeric.h"
#include "geometry/GeoStatus.h"
#include "geometry/Ray.h"
#include "geometry/Segment2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace VynSystem;

namespace {

constexpr double kTolerance = 1e-6;
constexpr double kPi = 3.14159265358979323846;

using Points = std::vector<GeoPoint2D>;

// C(t) = centre + radius (cos a, sin a), a = startAngle + sweep t: a circle arc whose
// domain can be moved (a full circle is periodic), with the curvature of a circle.
class TestArc : public GeoCurve {
public:
    TestArc(const GeoPoint2D& centre, double radius, double startAngle, double sweep)
        : m_centre(centre), m_radius(radius), m_startAngle(startAngle), m_sweep(sweep)
    {
    }
    double length() const override { return std::fabs(m_sweep) * m_radius * (m_end - m_start); }
    double start() const override { return m_start; }
    double end() const override { return m_end; }
    GeoCurve* clone() const override { return new TestArc(*this); }
    double period() const override { return 0.0; }
    long setDomain(double from, double to) override
    {
        m_start = from;
        m_end = to;
        return GeoStatus::Success;
    }
    long resetStart(double t) override { return setDomain(t, m_end); }
    long resetEnd(double t) override { return setDomain(m_start, t); }
    long evaluate(double t, int n, GeoPoint2D* d) const override
    {
        const double a = m_startAngle + m_sweep * t;
        const GeoPoint2D radial(std::cos(a), std::sin(a));
        const GeoPoint2D normal(-std::sin(a), std::cos(a));
        d[0] = m_centre + m_radius * radial;
        if (n >= 1)
            d[1] = (m_radius * m_sweep) * normal;
        if (n >= 2)
            d[2] = (-m_radius * m_sweep * m_sweep) * radial;
        return GeoStatus::Success;
    }
    long evaluate(double t, GeoPoint2D& point, GeoPoint2D& derivative) const override
    {
        GeoPoint2D d[2];
        evaluate(t, 1, d);
        point = d[0];
        derivative = d[1];
        return GeoStatus::Success;
    }
    long evaluate(double t, GeoPoint2D& point) const override { return evaluate(t, 0, &point); }

private:
    GeoPoint2D m_centre;
    double m_radius;
    double m_startAngle;
    double m_sweep;
    double m_start = 0.0;
    double m_end = 1.0;
};

std::unique_ptr<CBooleanPath> polylinePath(const Points& points, bool closed, bool fillable = true, long id = 1)
{
    auto path = std::make_unique<CBooleanPath>(closed, fillable, id);
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        EXPECT_EQ(path->AcceptCurve(new GeoSegment2D(points[i], points[i + 1]), kTolerance, id), GeoStatus::Success);
    if (closed) {
        EXPECT_EQ(path->AcceptCurve(new GeoSegment2D(points.back(), points.front()), kTolerance, id),
                  GeoStatus::Success);
    }
    return path;
}

// The corners of an axis-aligned square, anticlockwise unless reversed.
Points square(double left, double bottom, double side, bool clockwise = false)
{
    Points corners = {{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}};
    if (clockwise)
        std::reverse(corners.begin() + 1, corners.end());
    return corners;
}

GeoPoint2D pointAt(const GeoCurve& curve, double t)
{
    GeoPoint2D p;
    EXPECT_EQ(curve.evaluate(t, p), GeoStatus::Success);
    return p;
}

// The vertices of a path in order of travel: every curve's start, then the last end.
Points verticesOf(const CBooleanPath& path)
{
    Points points;
    for (int i = 0; i < path.size(); ++i)
        points.push_back(pointAt(*path.Curve(i)->Curve(), path.Curve(i)->start()));
    if (path.size() > 0)
        points.push_back(pointAt(*path.LastCurve(), path.LastCurve()->end()));
    return points;
}

void expectPoints(const Points& actual, const Points& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-9);
        EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-9);
    }
}

// Twice the signed area of the closed polygon through the points (shoelace).
double shoelace(const Points& points)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const GeoPoint2D& a = points[i];
        const GeoPoint2D& b = points[(i + 1) % points.size()];
        sum += a.x() * b.y() - a.y() * b.x();
    }
    return sum;
}

// The pieces of a list, each as its vertices, in list order.
std::vector<Points> piecesOf(const CPathList& list)
{
    std::vector<Points> pieces;
    for (int i = 0; i < list.size(); ++i)
        pieces.push_back(verticesOf(*list.Path(i)));
    return pieces;
}

// Junctions at exact points, owned by the graph; paths become edges between them.
class Graph {
public:
    CJunction* at(const GeoPoint2D& p)
    {
        auto [it, added] = m_index.try_emplace({p.x(), p.y()}, nullptr);
        if (added) {
            m_junctions.push_back(std::make_unique<CJunction>(p));
            it->second = m_junctions.back().get();
        }
        return it->second;
    }
    CBooleanPath* addEdge(const Points& points)
    {
        std::unique_ptr<CBooleanPath> path = polylinePath(points, false);
        CBooleanPath* edge = path.get();
        edge->SetEndJunction(at(points.back()));
        EXPECT_EQ(at(points.front())->add(path.release()), GeoStatus::Success);
        return edge;
    }
    std::vector<std::unique_ptr<CJunction>>& junctions() { return m_junctions; }

private:
    std::map<std::pair<double, double>, CJunction*> m_index;
    std::vector<std::unique_ptr<CJunction>> m_junctions;
};

// The outline walk: leftmost turns from every junction, closed loops collected in loops.
void walkLoops(Graph& graph, CPathList& loops)
{
    for (auto& start : graph.junctions()) {
        CJunction* junction = start.get();
        CBooleanPath* arrivedBy = nullptr;
        for (int step = 0; junction && step < 1000; ++step) {
            CBooleanPath* next = nullptr;
            const bool loopClosed = junction->Forward(arrivedBy, next);
            if (next && loopClosed) {
                next->AddClosedPath(loops, arrivedBy);
            } else if (next) {
                junction = next->EndJunction();
                arrivedBy = next;
            } else if (arrivedBy) {
                junction = junction->BackTrack(arrivedBy);
            } else {
                junction = nullptr;
            }
        }
    }
}

// The chain joining: every free path heads a chain extended by straightest continuation.
void joinChains(Graph& graph, CPathList& chains)
{
    for (auto& junction : graph.junctions())
        for (int i = 0; i < junction->size(); ++i) {
            CBooleanPath* head = junction->Path(i);
            if (!head->PathHead())
                continue;
            while (head->EndJunction()->Extend(head) == GeoStatus::Success) {
            }
        }
    for (auto& junction : graph.junctions())
        EXPECT_EQ(junction->YieldPaths(chains), GeoStatus::Success);
}

// Keeps what the engine hands out; AcceptCurve fails from the given curve on.
class CollectingStorage : public CStorage {
public:
    explicit CollectingStorage(int refuseFrom = -1) : m_refuseFrom(refuseFrom) {}
    long AcceptCurve(GeoCurve* curve, long id) override
    {
        if (static_cast<int>(curves.size()) == m_refuseFrom)
            return GeoStatus::NotProvided;
        curves.emplace_back(curve);
        ids.push_back(id);
        return GeoStatus::Success;
    }
    long WrapUpPath() override
    {
        ++pathsWrapped;
        return GeoStatus::Success;
    }
    std::vector<std::unique_ptr<GeoCurve>> curves;
    std::vector<long> ids;
    int pathsWrapped = 0;

private:
    int m_refuseFrom;
};

// The first seed after which the generator answers 0: the hit test's first ray then points
// straight up.
unsigned seedGivingZero()
{
    for (unsigned seed = 0;; ++seed) {
        geoSeedRandom(seed);
        if (geoRandom() == 0)
            return seed;
    }
}

} // namespace

// ---------------------------------------------------------------- crossings and cuts

TEST(BooleanPathTest, OverlappingSquaresAreCutIntoTwoPiecesEachAtTheirCrossings)
{
    // Squares [0,2]^2 and [1,3]^2 cross at (2,1) (A's right edge, B's bottom edge) and at
    // (1,2) (A's top edge, B's left edge).
    CPathList a;
    CPathList b;
    a.add(polylinePath(square(0, 0, 2), true).release());
    b.add(polylinePath(square(1, 1, 2), true).release());
    ASSERT_EQ(a.GetIntersections(&b, kTolerance), GeoStatus::Success);
    ASSERT_EQ(a.SplitAtIntersections(kTolerance), GeoStatus::Success);
    ASSERT_EQ(b.SplitAtIntersections(kTolerance), GeoStatus::Success);

    const std::vector<Points> piecesA = piecesOf(a);
    ASSERT_EQ(piecesA.size(), 2u);
    expectPoints(piecesA[0], {{1, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 1}});
    expectPoints(piecesA[1], {{2, 1}, {2, 2}, {1, 2}});
    const std::vector<Points> piecesB = piecesOf(b);
    ASSERT_EQ(piecesB.size(), 2u);
    expectPoints(piecesB[0], {{1, 2}, {1, 1}, {2, 1}});
    expectPoints(piecesB[1], {{2, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 2}});
    for (const CPathList* list : {&a, &b})
        for (int i = 0; i < list->size(); ++i) {
            EXPECT_FALSE(list->Path(i)->Closed());
            EXPECT_EQ(list->Path(i)->Curve(0)->Parameters().size(), 0);
        }
}

TEST(BooleanPathTest, CrossingNearAVertexSnapsOntoItAndCutsNoSliver)
{
    // B's left edge x = 1.5 crosses A's top edge y = 2, and B's bottom edge passes 3e-5 below
    // A's corner (2, 2): within the tolerance 1e-4 of that vertex, yet 1.5e-5 from the end in
    // parameter, beyond what the intersection itself snaps.
    const double tolerance = 1e-4;
    CPathList a;
    CPathList b;
    a.add(polylinePath(square(0, 0, 2), true).release());
    b.add(polylinePath({{1.5, 2 - 3e-5}, {3, 2 - 3e-5}, {3, 3}, {1.5, 3}}, true).release());
    ASSERT_EQ(a.GetIntersections(&b, tolerance), GeoStatus::Success);
    ASSERT_EQ(a.SplitAtIntersections(tolerance), GeoStatus::Success);

    const std::vector<Points> pieces = piecesOf(a);
    ASSERT_EQ(pieces.size(), 2u);
    expectPoints(pieces[0], {{1.5, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 2}});
    expectPoints(pieces[1], {{2, 2}, {1.5, 2}});
}

TEST(BooleanPathTest, RecordedCutsStayApartByTheTolerance)
{
    // A unit segment: parameters are lengths. A new cut within the tolerance of a recorded
    // one on either side is the same cut.
    struct Case {
        const char* name;
        std::vector<double> recorded;
        double added;
        int expectedCount;
    };
    const Case cases[] = {
        {"close above the only one", {0.5}, 0.5 - 1e-9, 1},
        {"close below a later one", {0.2, 0.5}, 0.5 - 1e-9, 2},
        {"close above an earlier one", {0.2, 0.5}, 0.2 + 1e-9, 2},
        {"between two, apart from both", {0.2, 0.5}, 0.3, 3},
        {"first ever", {}, 0.7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBooleanCurve curve(new GeoSegment2D({0, 0}, {1, 0}), kTolerance, 0);
        for (double t : c.recorded)
            ASSERT_EQ(curve.AddParameter(t, kTolerance), GeoStatus::Success);
        ASSERT_EQ(curve.AddParameter(c.added, kTolerance), GeoStatus::Success);
        const GeoRealArray& recorded = curve.Parameters();
        ASSERT_EQ(recorded.size(), c.expectedCount);
        for (int i = 1; i < recorded.size(); ++i)
            EXPECT_GT(recorded[i] - recorded[i - 1], kTolerance);
    }
}

TEST(BooleanPathTest, PathsAreCutAtTheirRecordedParameters)
{
    struct Cut {
        int curve;
        double t;
    };
    struct Case {
        const char* name;
        Points points;
        bool closed;
        std::vector<Cut> cuts;
        std::vector<Points> expectedPieces;
        std::vector<bool> expectedFillable;
        bool ownCrossingsFirst = false; // the path's crossings with itself recorded first
    };
    const Case cases[] = {
        // Each cut leaves the segment's [0, t] as its whole domain: the cut at x = 2 must still
        // land at x = 2 after the one at x = 6.
        {"open segment cut twice",
         {{0, 0}, {10, 0}},
         false,
         {{0, 0.2}, {0, 0.6}},
         {{{0, 0}, {2, 0}}, {{6, 0}, {10, 0}}, {{2, 0}, {6, 0}}},
         {false, true, false}},
        {"closed square cut once reopens at the cut",
         square(0, 0, 4),
         true,
         {{1, 0.25}},
         {{{4, 1}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 1}}},
         {true}},
        {"closed square cut twice: reopened, then cut",
         square(0, 0, 4),
         true,
         {{1, 0.25}, {3, 0.5}},
         {{{0, 2}, {0, 0}, {4, 0}, {4, 1}}, {{4, 1}, {4, 4}, {0, 4}, {0, 2}}},
         {false, true}},
        {"cuts within 1e-7 of the path's ends are no cuts",
         {{0, 0}, {1, 0}, {2, 0}},
         false,
         {{0, 5e-8}, {1, 1 - 5e-8}},
         {{{0, 0}, {1, 0}, {2, 0}}},
         {true}},
        // The joint closing the loop at (0, 0) is no crossing: the cut alone reopens it.
        {"closed square with its own crossings recorded",
         square(0, 0, 4),
         true,
         {{2, 0.25}},
         {{{3, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {3, 4}}},
         {true},
         true},
        {"a cut within 1e-7 of a joint cuts at the joint",
         {{0, 0}, {1, 0}, {2, 0}},
         false,
         {{0, 1 - 5e-8}},
         {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}},
         {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPathList list;
        list.add(polylinePath(c.points, c.closed).release());
        if (c.ownCrossingsFirst) {
            ASSERT_EQ(list.GetIntersections(&list, kTolerance), GeoStatus::Success);
        }
        for (const Cut& cut : c.cuts)
            ASSERT_EQ(list.Path(0)->Curve(cut.curve)->AddParameter(cut.t, kTolerance), GeoStatus::Success);
        ASSERT_EQ(list.SplitAtIntersections(kTolerance), GeoStatus::Success);
        const std::vector<Points> pieces = piecesOf(list);
        ASSERT_EQ(pieces.size(), c.expectedPieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            SCOPED_TRACE(i);
            expectPoints(pieces[i], c.expectedPieces[i]);
            EXPECT_EQ(list.Path(i)->Fillable(), c.expectedFillable[i]);
            EXPECT_FALSE(list.Path(i)->Closed());
        }
    }
}

TEST(BooleanPathTest, ClosedCircleIsRotatedToTheLargerCutThenDividedAtTheOther)
{
    // Cuts at a quarter (0, 1) and three quarters (0, -1) of the unit circle.
    CPathList list;
    auto path = std::make_unique<CBooleanPath>(true, true, 1);
    ASSERT_EQ(path->AcceptCurve(new TestArc({0, 0}, 1, 0, 2 * kPi), kTolerance, 1), GeoStatus::Success);
    ASSERT_EQ(path->Curve(0)->AddParameter(0.25, kTolerance), GeoStatus::Success);
    ASSERT_EQ(path->Curve(0)->AddParameter(0.75, kTolerance), GeoStatus::Success);
    list.add(path.release());
    ASSERT_EQ(list.SplitAtIntersections(kTolerance), GeoStatus::Success);

    ASSERT_EQ(list.size(), 2);
    // The right half, from (0, -1) through (1, 0), then the left half.
    const CBooleanCurve& right = *list.Path(0)->Curve(0);
    const CBooleanCurve& left = *list.Path(1)->Curve(0);
    expectPoints({pointAt(*right.Curve(), right.start()), pointAt(*right.Curve(), right.end())}, {{0, -1}, {0, 1}});
    expectPoints({pointAt(*left.Curve(), left.start()), pointAt(*left.Curve(), left.end())}, {{0, 1}, {0, -1}});
    EXPECT_GT(pointAt(*right.Curve(), (right.start() + right.end()) / 2).x(), 0.9);
    EXPECT_LT(pointAt(*left.Curve(), (left.start() + left.end()) / 2).x(), -0.9);
}

TEST(BooleanPathTest, PruningFindsEveryCrossingOfTwoStarsThatAllPairsFind)
{
    // Two random star polygons of 150 vertices; the reference intersects every pair of edges
    // with the parametric line formula.
    std::mt19937 random(7);
    auto star = [&](double cx, double cy) {
        std::uniform_real_distribution<double> radius(0.5, 1.5);
        Points points;
        for (int i = 0; i < 150; ++i) {
            const double a = 2 * kPi * i / 150;
            const double r = radius(random);
            points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        return points;
    };
    const Points first = star(0, 0);
    const Points second = star(0.7, 0.3);
    std::vector<std::vector<double>> expected(first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        for (std::size_t k = 0; k < second.size(); ++k) {
            const GeoPoint2D p = first[i], r = first[(i + 1) % first.size()] - p;
            const GeoPoint2D q = second[k], s = second[(k + 1) % second.size()] - q;
            const double denominator = r.crossProduct(s);
            const double t = (q - p).crossProduct(s) / denominator;
            const double u = (q - p).crossProduct(r) / denominator;
            if (t > 0 && t < 1 && u > 0 && u < 1)
                expected[i].push_back(t);
        }

    CPathList a;
    CPathList b;
    a.add(polylinePath(first, true).release());
    b.add(polylinePath(second, true).release());
    ASSERT_EQ(a.GetIntersections(&b, kTolerance), GeoStatus::Success);
    int total = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        std::sort(expected[i].begin(), expected[i].end());
        const GeoRealArray& recorded = a.Path(0)->Curve(static_cast<int>(i))->Parameters();
        ASSERT_EQ(recorded.size(), static_cast<int>(expected[i].size()));
        for (int h = 0; h < recorded.size(); ++h)
            EXPECT_NEAR(recorded[h], expected[i][h], 1e-9);
        total += recorded.size();
    }
    EXPECT_GT(total, 10);
}

// ---------------------------------------------------------------- twins and walks

TEST(BooleanPathTest, TwinRunsTheOtherWayBetweenTheSameJunctions)
{
    Graph graph;
    CBooleanPath* path = graph.addEdge({{0, 0}, {1, 0}, {1, 1}});
    ASSERT_EQ(path->CreateTwin(kTolerance), GeoStatus::Success);

    CBooleanPath* twin = path->Twin();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->Twin(), path);
    EXPECT_EQ(twin->StartJunction(), path->EndJunction());
    EXPECT_EQ(twin->EndJunction(), path->StartJunction());
    EXPECT_EQ(path->EndJunction()->Path(0), twin);
    expectPoints(verticesOf(*twin), {{1, 1}, {1, 0}, {0, 0}});
    expectPoints(verticesOf(*path), {{0, 0}, {1, 0}, {1, 1}});
    // Once made, a twin is not made again.
    ASSERT_EQ(path->CreateTwin(kTolerance), GeoStatus::Success);
    EXPECT_EQ(path->EndJunction()->size(), 1);

    path->StartJunction()->remove(path);
    EXPECT_EQ(twin->Twin(), nullptr);
    delete path;
}

TEST(BooleanPathTest, WalkingTheJunctionGraphReassemblesTheLoops)
{
    // Two unit squares touching at (1, 1), one edge per path, and a dead-end spur at (1, 0)
    // offered first, so that the walk must back out of it.
    Graph graph;
    graph.addEdge({{1, 0}, {1, -1}});
    const Points a = square(0, 0, 1);
    const Points b = square(1, 1, 1);
    for (const Points* corners : {&a, &b})
        for (std::size_t i = 0; i < 4; ++i)
            graph.addEdge({(*corners)[i], (*corners)[(i + 1) % 4]});

    CPathList loops;
    walkLoops(graph, loops);

    ASSERT_EQ(loops.size(), 2);
    for (int i = 0; i < loops.size(); ++i) {
        SCOPED_TRACE(i);
        Points vertices = verticesOf(*loops.Path(i));
        ASSERT_EQ(vertices.size(), 5u);
        EXPECT_TRUE(vertices.front().equals(vertices.back(), 1e-12));
        vertices.pop_back();
        EXPECT_DOUBLE_EQ(shoelace(vertices), 2.0); // anticlockwise unit square
        EXPECT_TRUE(loops.Path(i)->Fillable());
    }
    double area = 0.0;
    ASSERT_EQ(loops.GetArea(area), GeoStatus::Success);
    EXPECT_NEAR(area, 2.0, 1e-12);
    for (auto& junction : graph.junctions())
        EXPECT_EQ(junction->size(), 0);
}

TEST(BooleanPathTest, ForwardTakesTheLeftmostTurnAndBreaksTiesByCurvature)
{
    // Arriving at (0, 0) heading +x. Straight pieces have curvature 0, the arcs of radius 1
    // leave along +x bending left (+1) or right (-1).
    const std::map<std::string, std::function<GeoCurve*()>> kinds = {
        {"straight", [] { return new GeoSegment2D({0, 0}, {1, 0}); }},
        {"left", [] { return new GeoSegment2D({0, 0}, {0, 1}); }},
        {"right", [] { return new GeoSegment2D({0, 0}, {0, -1}); }},
        {"back", [] { return new GeoSegment2D({0, 0}, {-1, 0}); }},
        {"slightly left", [] { return new GeoSegment2D({0, 0}, {1, 0.1}); }},
        {"arc bending left", [] { return new TestArc({0, 1}, 1, -kPi / 2, kPi / 2); }},
        {"arc bending right", [] { return new TestArc({0, -1}, 1, kPi / 2, -kPi / 2); }},
    };
    struct Case {
        std::vector<std::string> offered;
        std::string expected;
    };
    const Case cases[] = {
        {{"straight", "right"}, "straight"},
        {{"right", "straight", "left"}, "left"},
        {{"straight", "slightly left", "right"}, "slightly left"},
        {{"straight", "back"}, "straight"},
        {{"back"}, "back"},
        {{"straight", "arc bending left"}, "arc bending left"},
        {{"arc bending right", "straight"}, "straight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        CJunction junction({0, 0});
        std::map<CBooleanPath*, std::string> names;
        for (const std::string& name : c.offered) {
            auto path = std::make_unique<CBooleanPath>(false, true, 0);
            ASSERT_EQ(path->AcceptCurve(kinds.at(name)(), kTolerance, 0), GeoStatus::Success);
            names[path.get()] = name;
            ASSERT_EQ(junction.add(path.release()), GeoStatus::Success);
        }
        std::unique_ptr<CBooleanPath> incoming = polylinePath({{-1, 0}, {0, 0}}, false);
        CBooleanPath* arrivedBy = incoming.get();
        CBooleanPath* next = nullptr;
        EXPECT_FALSE(junction.Forward(arrivedBy, next));
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(names[next], c.expected);
        EXPECT_EQ(next->Previous(), incoming.get());
        EXPECT_EQ(incoming->Next(), next);
    }
}

TEST(BooleanPathTest, ChainsJoinStraightestContinuationsAndAreYieldedOnce)
{
    struct Case {
        const char* name;
        std::vector<Points> segments;
        std::vector<Points> expectedChains;
    };
    const Case cases[] = {
        {"the straight way wins at a fork",
         {{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, {{1, 0}, {1, 1}}},
         {{{1, 0}, {1, 1}}, {{0, 0}, {1, 0}, {2, 0}}}},
        {"a triangle closes on itself",
         {{{0, 0}, {1, 0}}, {{1, 0}, {0, 1}}, {{0, 1}, {0, 0}}},
         {{{1, 0}, {0, 1}, {0, 0}, {1, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph graph;
        std::vector<CBooleanPath*> edges;
        for (const Points& segment : c.segments)
            edges.push_back(graph.addEdge(segment));
        for (CBooleanPath* edge : edges)
            ASSERT_EQ(edge->CreateTwin(kTolerance), GeoStatus::Success);
        CPathList chains;
        joinChains(graph, chains);

        // Each chain once, travelled either way.
        ASSERT_EQ(chains.size(), static_cast<int>(c.expectedChains.size()));
        std::vector<bool> matched(c.expectedChains.size(), false);
        for (int i = 0; i < chains.size(); ++i) {
            Points vertices = verticesOf(*chains.Path(i));
            Points reversed(vertices.rbegin(), vertices.rend());
            for (std::size_t k = 0; k < c.expectedChains.size(); ++k) {
                const Points& expected = c.expectedChains[k];
                auto same = [&](const Points& p) {
                    if (p.size() != expected.size())
                        return false;
                    for (std::size_t j = 0; j < p.size(); ++j)
                        if (!p[j].equals(expected[j], 1e-12))
                            return false;
                    return true;
                };
                if (!matched[k] && (same(vertices) || same(reversed)))
                    matched[k] = true;
            }
        }
        for (std::size_t k = 0; k < matched.size(); ++k)
            EXPECT_TRUE(matched[k]) << "chain " << k;
    }
}

// ---------------------------------------------------------------- classification

TEST(BooleanPathTest, PiecesAreClassifiedInsideOutsideOrAlongTheOtherOperand)
{
    constexpr int kAlong = 5; // +1 or -1 for one of a coincident pair, 4 for the other
    struct Case {
        const char* name;
        Points first;
        Points second;
    };
    // Expected statuses come from each piece's midpoint against the other square, tested
    // with the box inequalities.
    const Case cases[] = {
        {"overlapping squares", square(0, 0, 2), square(1, 1, 2)},
        {"square inside a square", square(1, 1, 1), square(0, 0, 4)},
        {"squares sharing an edge", square(0, 0, 1), square(1, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        geoSeedRandom(0);
        CPathList a;
        CPathList b;
        a.add(polylinePath(c.first, true).release());
        b.add(polylinePath(c.second, true).release());
        ASSERT_EQ(a.GetIntersections(&b, kTolerance), GeoStatus::Success);
        ASSERT_EQ(a.SplitAtIntersections(kTolerance), GeoStatus::Success);
        ASSERT_EQ(b.SplitAtIntersections(kTolerance), GeoStatus::Success);
        ASSERT_EQ(a.Classify(b), GeoStatus::Success);
        ASSERT_EQ(b.Classify(a), GeoStatus::Success);

        auto expectedStatus = [](const CBooleanPath& piece, const Points& other) {
            const GeoCurve& curve = *piece.Curve(0)->Curve();
            const GeoPoint2D mid = pointAt(curve, (curve.start() + curve.end()) / 2);
            const double left = other[0].x(), bottom = other[0].y(), right = other[2].x(), top = other[2].y();
            const bool inside = mid.x() > left && mid.x() < right && mid.y() > bottom && mid.y() < top;
            const bool outside = mid.x() < left || mid.x() > right || mid.y() < bottom || mid.y() > top;
            return inside ? int(CBooleanPath::eInside) : outside ? int(CBooleanPath::eOutside) : kAlong;
        };
        int along = 0;
        int oppositeWay = 0;
        for (const auto& [list, other] : {std::make_pair(&a, &c.second), std::make_pair(&b, &c.first)})
            for (int i = 0; i < list->size(); ++i) {
                const CBooleanPath& piece = *list->Path(i);
                const int expected = expectedStatus(piece, *other);
                if (expected == kAlong) {
                    ++along;
                    oppositeWay += piece.Status() == CBooleanPath::eOppositeWay;
                    EXPECT_TRUE(piece.Status() == CBooleanPath::eOppositeWay
                                || piece.Status() == CBooleanPath::eStruckOut)
                        << piece.Status();
                } else {
                    EXPECT_EQ(piece.Status(), expected) << "piece " << i;
                }
            }
        // Two anticlockwise squares run their shared edge in opposite directions: one piece
        // is kept as running the opposite way, its copy struck out.
        if (along > 0) {
            EXPECT_EQ(along, 2);
            EXPECT_EQ(oppositeWay, 1);
        }
    }
}

// A saw of twenty teeth across a strip: each loop is cut into eighty pieces, linked around
// it in their order, and the pieces classified from their neighbours (many pieces) take the
// statuses a ray from each piece gives.
TEST(BooleanPathTest, ManyPiecesTakeTheStatusesTheirOwnRaysGive)
{
    constexpr int kTeeth = 20;
    Points saw;
    for (int i = 0; i < kTeeth; ++i) {
        saw.emplace_back(i, 0.0);
        saw.emplace_back(i + 0.5, 3.0);
    }
    saw.emplace_back(kTeeth, 0.0);
    saw.emplace_back(kTeeth, -1.0);
    saw.emplace_back(0.0, -1.0);
    const Points strip = {{-1.0, 1.0}, {kTeeth + 1.0, 1.0}, {kTeeth + 1.0, 2.0}, {-1.0, 2.0}};
    geoSeedRandom(0);
    CPathList a;
    CPathList b;
    a.add(polylinePath(saw, true).release());
    b.add(polylinePath(strip, true).release());
    ASSERT_EQ(a.GetIntersections(&b, kTolerance), GeoStatus::Success);
    ASSERT_EQ(a.SplitAtIntersections(kTolerance), GeoStatus::Success);
    ASSERT_EQ(b.SplitAtIntersections(kTolerance), GeoStatus::Success);
    for (CPathList* list : {&a, &b}) {
        ASSERT_EQ(list->size(), 4 * kTeeth);
        // Following the links from any piece goes once around the loop, end to start.
        std::vector<const CBooleanPath*> seen;
        const CBooleanPath* piece = list->Path(0);
        do {
            ASSERT_NE(piece->PieceAfter(), nullptr);
            EXPECT_EQ(piece->PieceAfter()->PieceBefore(), piece);
            GeoPoint2D start, end, nextStart, nextEnd;
            ASSERT_EQ(piece->GetEndPoints(start, end), GeoStatus::Success);
            ASSERT_EQ(piece->PieceAfter()->GetEndPoints(nextStart, nextEnd), GeoStatus::Success);
            EXPECT_LT(end.distance(nextStart), kTolerance);
            seen.push_back(piece);
            piece = piece->PieceAfter();
        } while (piece != list->Path(0) && seen.size() <= static_cast<size_t>(list->size()));
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::unique(seen.begin(), seen.end()) - seen.begin(), list->size());
    }
    ASSERT_EQ(a.Classify(b), GeoStatus::Success);
    ASSERT_EQ(b.Classify(a), GeoStatus::Success);
    int inside = 0;
    for (const auto& [list, other] : {std::make_pair(&a, &b), std::make_pair(&b, &a)})
        for (int i = 0; i < list->size(); ++i) {
            CBooleanPath& piece = *list->Path(i);
            const int carried = piece.Status();
            inside += carried == CBooleanPath::eInside;
            piece.SetStatus(CBooleanPath::eFree);
            ASSERT_EQ(piece.Classify(*other), GeoStatus::Success);
            EXPECT_EQ(carried, piece.Status()) << "piece " << i;
        }
    // Two pieces of each tooth within the strip, two of the strip's edges within each tooth.
    EXPECT_EQ(inside, 4 * kTeeth);
}

TEST(BooleanPathTest, DoubtfulRaysAnswer14)
{
    // The diamond (1,0) (2,1) (1,2) (0,1), anticlockwise.
    std::unique_ptr<CBooleanPath> diamond = polylinePath({{1, 0}, {2, 1}, {1, 2}, {0, 1}}, true);
    struct Case {
        const char* name;
        GeoPoint2D origin;
        GeoPoint2D direction;
        bool countOrigin;
        long expectedStatus;
        int expectedCrossings;
        int expectedTouches;
    };
    const Case cases[] = {
        {"through a vertex", {1, 1}, {0, 1}, true, GeoStatus::NoFurtherResult, 0, 0},
        {"clean crossing from inside", {1, 1}, {1, 0.3}, true, GeoStatus::Success, 1, 0},
        {"clean crossings from outside", {-1, 1.2}, {1, 0}, true, GeoStatus::Success, 2, 0},
        {"origin on an edge, counted", {1.5, 0.5}, {1, 0.2}, true, GeoStatus::Success, 0, 1},
        {"origin on an edge, leaving left", {1.5, 0.5}, {-1, 0.2}, false, GeoStatus::Success, 1, 1},
        {"origin on an edge, leaving right", {1.5, 0.5}, {1, 0.2}, false, GeoStatus::Success, 0, -1},
        {"origin on an edge, leaving along it", {1.5, 0.5}, {1, 1}, false, GeoStatus::NoFurtherResult, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRay ray(c.origin, c.direction);
        int crossings = 0;
        int touches = 0;
        const long status = diamond->Intercept(&ray, c.countOrigin, crossings, touches);
        EXPECT_EQ(status, c.expectedStatus);
        if (status == GeoStatus::Success) {
            EXPECT_EQ(crossings, c.expectedCrossings);
            EXPECT_EQ(touches, c.expectedTouches);
        }
    }
}

TEST(BooleanPathTest, HitTestCastsAgainAfterARayThroughAVertex)
{
    CPathList diamond;
    diamond.add(polylinePath({{1, 0}, {2, 1}, {1, 2}, {0, 1}}, true).release());
    // With this seed the first ray from the centre points straight up, through (1, 2): only a
    // second ray can decide.
    const unsigned seed = seedGivingZero();
    CRay first({1, 1}, {0, 1});
    int crossings = 0;
    int touches = 0;
    ASSERT_EQ(diamond.Path(0)->Intercept(&first, true, crossings, touches), GeoStatus::NoFurtherResult);
    geoSeedRandom(seed);
    EXPECT_TRUE(diamond.HitTest({1, 1}));
}

TEST(BooleanPathTest, HitTestAgreesWithTheSquaresOfARegionWithAHole)
{
    // Outline [0,4]^2 anticlockwise with the hole [1,2]^2 clockwise.
    CPathList region;
    region.add(polylinePath(square(0, 0, 4), true).release());
    region.add(polylinePath(square(1, 1, 1, true), true).release());
    struct Case {
        GeoPoint2D p;
        bool expected;
    };
    const Case cases[] = {
        {{3, 3}, true},    {{0.5, 3.5}, true}, {{1.5, 1.5}, false}, {{5, 1}, false},
        {{4, 2}, false},   {{1, 1.5}, false},  {{2.5, 0.1}, true},  {{-0.1, 2}, false},
    };
    geoSeedRandom(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p.x());
        SCOPED_TRACE(c.p.y());
        EXPECT_EQ(region.HitTest(c.p), c.expected);
    }
    EXPECT_FALSE(CPathList().HitTest({0, 0}));
}

TEST(BooleanPathTest, OrientMakesOutlinesAnticlockwiseAndRemovesCoincidentCopies)
{
    struct Case {
        const char* name;
        std::vector<Points> outlines;
        int expectedKept;
    };
    const Case cases[] = {
        {"anticlockwise square", {square(0, 0, 2)}, 1},
        {"clockwise square", {square(0, 0, 2, true)}, 1},
        {"clockwise square with a hole", {square(0, 0, 4, true), square(1, 1, 1)}, 2},
        {"two coincident copies", {square(0, 0, 2), square(0, 0, 2)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        geoSeedRandom(0);
        CPathList list;
        for (const Points& outline : c.outlines)
            list.add(polylinePath(outline, true).release());
        ASSERT_EQ(list.Orient(), GeoStatus::Success);
        ASSERT_EQ(list.size(), c.expectedKept);
        for (int i = 0; i < list.size(); ++i) {
            Points vertices = verticesOf(*list.Path(i));
            EXPECT_TRUE(vertices.front().equals(vertices.back(), 1e-12));
            vertices.pop_back();
            // An outline holding another turns anticlockwise; the one inside it clockwise.
            const bool isHole = c.outlines.size() == 2 && i == 1;
            EXPECT_EQ(shoelace(vertices) > 0, !isHole);
            int sign = 0;
            ASSERT_EQ(list.Path(i)->Orientation(sign), GeoStatus::Success);
            EXPECT_EQ(sign, isHole ? -1 : 1);
        }
    }
}

TEST(BooleanPathTest, AreaCountsAnticlockwiseOutlinesOnly)
{
    struct Case {
        const char* name;
        Points outline;
        double expected;
    };
    const Case cases[] = {
        {"anticlockwise square of side 2", square(0, 0, 2), 4.0},
        {"clockwise square", square(0, 0, 2, true), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPathList list;
        list.add(polylinePath(c.outline, true).release());
        double area = -1.0;
        ASSERT_EQ(list.GetArea(area), GeoStatus::Success);
        EXPECT_NEAR(area, c.expected, 1e-12);
    }
}

TEST(BooleanPathTest, RaysCastFromASegmentLeaveItsInnerPartToTheLeft)
{
    CBooleanCurve segment(new GeoSegment2D({0, 0}, {10, 0}), kTolerance, 0);
    geoSeedRandom(0);
    for (int i = 0; i < 200; ++i) {
        CRay* cast = nullptr;
        ASSERT_EQ(segment.CastRay(cast), GeoStatus::Success);
        const std::unique_ptr<CRay> ray(cast);
        EXPECT_GE(ray->origin().x(), 0.8 - 1e-12);
        EXPECT_LE(ray->origin().x(), 8.8 + 1e-12);
        EXPECT_EQ(ray->origin().y(), 0.0);
        // Turned 60 to 120 degrees from +x.
        const GeoPoint2D d = ray->Direction();
        EXPECT_GT(d.y(), 0.0);
        EXPECT_LE(std::fabs(d.x()), 0.5 * d.module() + 1e-12);
    }
}

TEST(BooleanPathTest, LocateFindsTheInnermostEnclosingOutline)
{
    // Nested squares [0,8]^2 and [2,6]^2; the ray from (3, 3.1) runs along +x.
    std::unique_ptr<CBooleanPath> outer = polylinePath(square(0, 0, 8), true);
    std::unique_ptr<CBooleanPath> inner = polylinePath(square(2, 2, 4), true);
    std::unique_ptr<CBooleanPath> apart = polylinePath(square(10, 0, 1), true);
    CRay ray({3, 3.1}, {1, 0});
    double nearest = kGeoInfinity;
    bool found = false;
    ASSERT_EQ(outer->Locate(&ray, nearest, found), GeoStatus::Success);
    EXPECT_TRUE(found);
    EXPECT_NEAR(nearest, 5.0, 1e-12);
    ASSERT_EQ(apart->Locate(&ray, nearest, found), GeoStatus::Success);
    EXPECT_FALSE(found); // never crossed: the origin is outside it
    ASSERT_EQ(inner->Locate(&ray, nearest, found), GeoStatus::Success);
    EXPECT_TRUE(found);
    EXPECT_NEAR(nearest, 3.0, 1e-12);
}

// ---------------------------------------------------------------- output and bad input

TEST(BooleanPathTest, OutputHandsEveryCurveToTheStorageWhichKeepsThem)
{
    struct Case {
        const char* name;
        int refuseFrom;
        long expectedStatus;
        int expectedHandedOut;
    };
    const Case cases[] = {
        {"all accepted", -1, GeoStatus::Success, 4},
        {"third refused", 2, GeoStatus::NotProvided, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CBooleanPath> path = polylinePath(square(0, 0, 1), true, true, 7);
        CollectingStorage storage(c.refuseFrom);
        EXPECT_EQ(path->AddCurvesToPath(true, &storage), c.expectedStatus);
        ASSERT_EQ(static_cast<int>(storage.curves.size()), c.expectedHandedOut);
        for (int i = 0; i < path->size(); ++i)
            EXPECT_EQ(path->Curve(i)->Curve() == nullptr, i < c.expectedHandedOut);
        for (long id : storage.ids)
            EXPECT_EQ(id, 7);
        EXPECT_EQ(storage.pathsWrapped, c.expectedStatus == GeoStatus::Success ? 1 : 0);
    }
}

TEST(BooleanPathTest, BadInputIsRefusedClearly)
{
    CBooleanPath path(false, true, 0);
    EXPECT_EQ(path.AcceptCurve(nullptr, kTolerance, 0), GeoStatus::InvalidArgument);
    // A degenerate curve (an empty domain) is taken over and dropped.
    auto* point = new TestArc({0, 0}, 1, 0, kPi);
    point->setDomain(0.5, 0.5);
    EXPECT_EQ(path.AcceptCurve(point, kTolerance, 0), GeoStatus::Success);
    EXPECT_EQ(path.size(), 0);
    CBooleanPath* piece = nullptr;
    EXPECT_EQ(path.Split(kTolerance, piece), GeoStatus::NoFurtherResult);
    EXPECT_EQ(piece, nullptr);
    int sign = 5;
    EXPECT_EQ(path.Orientation(sign), GeoStatus::NotProvided);
    EXPECT_EQ(sign, 0);

    // Broken graph invariants throw.
    std::unique_ptr<CBooleanPath> first = polylinePath({{0, 0}, {1, 0}}, false);
    std::unique_ptr<CBooleanPath> second = polylinePath({{1, 0}, {2, 0}}, false);
    std::unique_ptr<CBooleanPath> third = polylinePath({{2, 0}, {3, 0}}, false);
    second->LinkTo(first.get());
    EXPECT_THROW(first->Append(third.get()), AssertionError);
    EXPECT_EQ(first->size(), 1);
    CJunction junction({0, 0});
    EXPECT_THROW(junction.remove(third.get()), AssertionError);
    CBooleanPath empty;
    CBooleanPath* arrivedBy = &empty;
    CBooleanPath* next = nullptr;
    EXPECT_THROW(junction.Forward(arrivedBy, next), AssertionError);
    EXPECT_EQ(CPathList().pop(), nullptr);
}
