// Tests of GeoMinkowski: areas against exact integer hulls of vertex sums and against
// Clipper's Minkowski sum, the integer conversion and offsets on hand-made squares,
// and the refusal of coordinates that do not fit the 32-bit polygon sets.
#include "geometry/Minkowski.h"

#include <gtest/gtest.h>

#include <polyclipping/clipper.hpp>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace VynSystem;

namespace {

namespace bp = boost::polygon;
using PolygonSet = bp::polygon_set_data<int>;

struct IntPoint {
    long long x;
    long long y;
};
using IntRing = std::vector<IntPoint>;

// Inputs on a 1/32 grid scale to exact integers (100000 / 32 = 3125), so the
// expected integer outlines do not lean on the code's own truncation.
constexpr long long kUnitsPerGridStep = 3125;
constexpr double kGridStepsPerUnit = 32.0;
constexpr double kTwoPi = 6.283185307179586;

SimpleInPiece pieceOf(std::initializer_list<std::pair<double, double>> points)
{
    SimpleInPiece piece;
    for (const auto& p : points)
        piece.points.append(GeoPoint2D(p.first, p.second));
    return piece;
}

// A ring given in grid steps, as the piece in input units and as integer units.
SimpleInPiece pieceOfGrid(const IntRing& gridRing)
{
    SimpleInPiece piece;
    for (const IntPoint& p : gridRing)
        piece.points.append(GeoPoint2D(p.x / kGridStepsPerUnit, p.y / kGridStepsPerUnit));
    return piece;
}

IntRing unitsOfGrid(const IntRing& gridRing)
{
    IntRing units;
    for (const IntPoint& p : gridRing)
        units.push_back({p.x * kUnitsPerGridStep, p.y * kUnitsPerGridStep});
    return units;
}

__int128 cross(const IntPoint& o, const IntPoint& a, const IntPoint& b)
{
    return (__int128)(a.x - o.x) * (b.y - o.y) - (__int128)(a.y - o.y) * (b.x - o.x);
}

__int128 twiceSignedArea(const IntRing& ring)
{
    __int128 sum = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const IntPoint& p = ring[i];
        const IntPoint& q = ring[(i + 1) % ring.size()];
        sum += (__int128)p.x * q.y - (__int128)q.x * p.y;
    }
    return sum;
}

__int128 absolute(__int128 v) { return v < 0 ? -v : v; }

template <typename Points>
IntRing ringOf(const Points& points)
{
    IntRing ring;
    for (const auto& p : points)
        ring.push_back({p.x(), p.y()});
    return ring;
}

// Twice the area of a polygon set: outlines minus holes, whatever their orientation.
__int128 twiceArea(const PolygonSet& set)
{
    std::vector<bp::polygon_with_holes_data<int>> polygons;
    set.get(polygons);
    __int128 sum = 0;
    for (const auto& polygon : polygons) {
        sum += absolute(twiceSignedArea(ringOf(polygon)));
        for (auto hole = polygon.begin_holes(); hole != polygon.end_holes(); ++hole)
            sum -= absolute(twiceSignedArea(ringOf(*hole)));
    }
    return sum;
}

struct Box {
    long long minX, minY, maxX, maxY;
};

Box boxOf(const PolygonSet& set)
{
    Box box{std::numeric_limits<long long>::max(), std::numeric_limits<long long>::max(),
            std::numeric_limits<long long>::min(), std::numeric_limits<long long>::min()};
    std::vector<bp::polygon_with_holes_data<int>> polygons;
    set.get(polygons);
    for (const auto& polygon : polygons) {
        for (const auto& p : polygon) {
            box.minX = std::min<long long>(box.minX, p.x());
            box.minY = std::min<long long>(box.minY, p.y());
            box.maxX = std::max<long long>(box.maxX, p.x());
            box.maxY = std::max<long long>(box.maxY, p.y());
        }
    }
    return box;
}

// Andrew's monotone chain, counterclockwise, collinear points dropped.
IntRing convexHull(IntRing points)
{
    std::sort(points.begin(), points.end(),
              [](const IntPoint& a, const IntPoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3)
        return points;
    IntRing hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

IntRing randomConvexGridRing(std::mt19937& random, int pointCount, long long centreX, long long centreY,
                             long long radius)
{
    std::uniform_int_distribution<long long> offset(-radius, radius);
    IntRing points;
    for (int i = 0; i < pointCount; ++i)
        points.push_back({centreX + offset(random), centreY + offset(random)});
    return convexHull(points);
}

// Vertices at sorted random angles and random radii about a centre: star-shaped and,
// with a wide radius range, far from convex, like a piece outline with notches.
IntRing randomStarGridRing(std::mt19937& random, int pointCount, long long centreX, long long centreY,
                           double minRadius, double maxRadius)
{
    std::uniform_real_distribution<double> angle(0.0, kTwoPi);
    std::uniform_real_distribution<double> radius(minRadius, maxRadius);
    std::vector<double> angles;
    for (int i = 0; i < pointCount; ++i)
        angles.push_back(angle(random));
    std::sort(angles.begin(), angles.end());
    IntRing ring;
    for (double a : angles) {
        const double r = radius(random);
        ring.push_back({centreX + std::llround(r * std::cos(a)), centreY + std::llround(r * std::sin(a))});
    }
    return ring;
}

ClipperLib::Path clipperPath(const IntRing& ring)
{
    ClipperLib::Path path;
    for (const IntPoint& p : ring)
        path.emplace_back(p.x, p.y);
    return path;
}

ClipperLib::Path translated(const IntRing& ring, const IntPoint& by)
{
    ClipperLib::Path path;
    for (const IntPoint& p : ring)
        path.emplace_back(p.x + by.x, p.y + by.y);
    return path;
}

// Clipper's sweep of the piece's outline along each other outline, united with the
// piece moved to each other's first vertex and each other moved to the piece's first.
ClipperLib::Paths clipperMinkowskiSum(const IntRing& piece, const std::vector<IntRing>& others)
{
    ClipperLib::Clipper clipper;
    for (const IntRing& other : others) {
        ClipperLib::Paths sweep;
        ClipperLib::MinkowskiSum(clipperPath(piece), clipperPath(other), sweep, true);
        clipper.AddPaths(sweep, ClipperLib::ptSubject, true);
        clipper.AddPath(translated(piece, other.front()), ClipperLib::ptSubject, true);
        clipper.AddPath(translated(other, piece.front()), ClipperLib::ptSubject, true);
    }
    ClipperLib::Paths united;
    clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return united;
}

// Clipper gives outlines and holes with opposite orientations, so the net area is the
// plain sum of signed areas.
__int128 twiceArea(const ClipperLib::Paths& paths, size_t& vertexCount)
{
    __int128 sum = 0;
    for (const ClipperLib::Path& path : paths) {
        IntRing ring;
        for (const ClipperLib::IntPoint& p : path)
            ring.push_back({p.X, p.Y});
        sum += twiceSignedArea(ring);
        vertexCount += ring.size();
    }
    return sum;
}

size_t vertexCountOf(const PolygonSet& set)
{
    std::vector<bp::polygon_with_holes_data<int>> polygons;
    set.get(polygons);
    size_t count = 0;
    for (const auto& polygon : polygons) {
        count += polygon.size();
        for (auto hole = polygon.begin_holes(); hole != polygon.end_holes(); ++hole)
            count += hole->size();
    }
    return count;
}

double toDouble(__int128 v) { return double(v); }

// Collects the kernel's log so that refusals and the cost messages can be checked.
class MinkowskiTest : public ::testing::Test {
protected:
    static QStringList& warnings()
    {
        static QStringList list;
        return list;
    }
    static QStringList& debugMessages()
    {
        static QStringList list;
        return list;
    }
    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtWarningMsg)
            warnings().append(message);
        else if (type == QtDebugMsg && QString(context.file) == QLatin1String("src/Minkowski"))
            debugMessages().append(message);
    }
    void SetUp() override
    {
        warnings().clear();
        debugMessages().clear();
        m_previousHandler = qInstallMessageHandler(collect);
    }
    void TearDown() override { qInstallMessageHandler(m_previousHandler); }

    QtMessageHandler m_previousHandler = nullptr;
    GeoMinkowski m_minkowski;
};

TEST_F(MinkowskiTest, ConvexSumHasTheAreaOfTheHullOfPairwiseVertexSums)
{
    // Centres and radii in grid steps (32 per input unit); the last case's sum lies
    // about 12000 units from the origin, in the upper half of the integer range.
    struct Case {
        unsigned seed;
        int piecePoints;
        int otherPoints;
        long long centre;
        long long radius;
    };
    const Case cases[] = {
        {1, 3, 4, 0, 32},
        {2, 12, 9, 100, 320},
        {3, 40, 40, -3200, 3200},
        {4, 25, 6, 160000, 32000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        std::mt19937 random(c.seed);
        const IntRing piece = randomConvexGridRing(random, c.piecePoints, c.centre, c.centre, c.radius);
        const IntRing other = randomConvexGridRing(random, c.otherPoints, c.centre, -c.centre / 2, c.radius);

        IntRing vertexSums;
        for (const IntPoint& p : unitsOfGrid(piece))
            for (const IntPoint& q : unitsOfGrid(other))
                vertexSums.push_back({p.x + q.x, p.y + q.y});
        const __int128 expected = twiceSignedArea(convexHull(vertexSums));

        const PolygonSet sum = m_minkowski.minkowskiSum(pieceOfGrid(piece), {pieceOfGrid(other)}, 0.0);
        EXPECT_GT(toDouble(expected), 0.0);
        EXPECT_TRUE(twiceArea(sum) == expected) << toDouble(twiceArea(sum)) << " vs " << toDouble(expected);
        EXPECT_TRUE(warnings().isEmpty());
    }
}

TEST_F(MinkowskiTest, StarShapedSumMatchesClipperUnitedWithTranslatedCopies)
{
    // Radii in grid steps; wide radius ranges give deep notches and holes in the sum.
    struct Case {
        unsigned seed;
        int piecePoints;
        int otherPoints;
        int otherCount;
        double minRadius;
        double maxRadius;
    };
    const Case cases[] = {
        {11, 8, 8, 1, 100.0, 400.0},
        {12, 16, 10, 1, 50.0, 800.0},
        {13, 12, 8, 2, 200.0, 2000.0},
        {14, 6, 14, 2, 10.0, 3000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        std::mt19937 random(c.seed);
        const IntRing piece = randomStarGridRing(random, c.piecePoints, 500, -200, c.minRadius, c.maxRadius);
        QListEx<SimpleInPiece> others;
        std::vector<IntRing> otherUnits;
        for (int i = 0; i < c.otherCount; ++i) {
            const IntRing other = randomStarGridRing(random, c.otherPoints, 3000 * i, 700 * i, c.minRadius, c.maxRadius);
            others.append(pieceOfGrid(other));
            otherUnits.push_back(unitsOfGrid(other));
        }

        const PolygonSet sum = m_minkowski.minkowskiSum(pieceOfGrid(piece), others, 0.0);
        size_t clipperVertices = 0;
        const __int128 expected = twiceArea(clipperMinkowskiSum(unitsOfGrid(piece), otherUnits), clipperVertices);

        // Both libraries snap crossing points to the integer grid: each snapped vertex
        // moves by under one unit, changing twice the area by at most twice the sum of
        // its two edges, each shorter than the diameter of the sum.
        const Box box = boxOf(sum);
        const double diameter = std::hypot(double(box.maxX - box.minX), double(box.maxY - box.minY));
        const double tolerance = 4.0 * diameter * double(clipperVertices + vertexCountOf(sum));
        EXPECT_GT(toDouble(expected), 0.0);
        EXPECT_NEAR(toDouble(twiceArea(sum)), toDouble(expected), tolerance);
        EXPECT_TRUE(warnings().isEmpty());
    }
}

TEST_F(MinkowskiTest, SquaresGiveExactIntegerRectangles)
{
    // Expected boxes in integer units (100000 per input unit); each sum here is a
    // rectangle, so its twice area is twice the box's area.
    const SimpleInPiece unitSquare = pieceOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    const SimpleInPiece clockwiseSquare = pieceOf({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // 0.000019 × 100000 = 1.9: truncated to 1, where rounding would give 2.
    const SimpleInPiece tinySquare = pieceOf({{-0.000019, -0.000019}, {0.000019, -0.000019}, {0.000019, 0.000019},
                                              {-0.000019, 0.000019}});
    struct Case {
        const char* name;
        SimpleInPiece piece;
        double offset;
        Box expected;
    };
    const Case cases[] = {
        {"unit squares", unitSquare, 0.0, {0, 0, 200000, 200000}},
        {"clockwise piece", clockwiseSquare, 0.0, {0, 0, 200000, 200000}},
        {"truncated towards zero", tinySquare, 0.0, {-1, -1, 100001, 100001}},
        {"offset below one unit", unitSquare, 0.9, {0, 0, 200000, 200000}},
        {"negative offset below one unit", unitSquare, -0.9, {0, 0, 200000, 200000}},
        // Square corners are mitered, so the grown square stays a square.
        {"grown by ten units", unitSquare, 10.0, {-10, -10, 200010, 200010}},
        {"grown by the truncated 10.7", unitSquare, 10.7, {-10, -10, 200010, 200010}},
        {"shrunk by ten units", unitSquare, -10.0, {10, 10, 199990, 199990}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PolygonSet sum = m_minkowski.minkowskiSum(c.piece, {unitSquare}, c.offset);
        const Box box = boxOf(sum);
        EXPECT_EQ(box.minX, c.expected.minX);
        EXPECT_EQ(box.minY, c.expected.minY);
        EXPECT_EQ(box.maxX, c.expected.maxX);
        EXPECT_EQ(box.maxY, c.expected.maxY);
        const __int128 boxArea = (__int128)(c.expected.maxX - c.expected.minX) * (c.expected.maxY - c.expected.minY);
        EXPECT_TRUE(twiceArea(sum) == 2 * boxArea);
    }
}

TEST_F(MinkowskiTest, EmptyInputsGiveAnEmptySum)
{
    const SimpleInPiece unitSquare = pieceOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_TRUE(m_minkowski.minkowskiSum(unitSquare, {}, 0.0).empty());
    EXPECT_TRUE(m_minkowski.minkowskiSum(SimpleInPiece(), {unitSquare}, 0.0).empty());
    // Shrinking a unit square by half its width or more leaves nothing to sum.
    EXPECT_TRUE(m_minkowski.minkowskiSum(unitSquare, {unitSquare}, -50000.0).empty());
    EXPECT_TRUE(warnings().isEmpty());
}

TEST_F(MinkowskiTest, EveryCallReportsBothCostsFromTheMinkowskiFile)
{
    const SimpleInPiece unitSquare = pieceOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m_minkowski.minkowskiSum(unitSquare, {unitSquare}, 0.0);
    ASSERT_EQ(debugMessages().size(), 2);
    EXPECT_TRUE(debugMessages()[0].startsWith("call function 1:3 convertSimplePieceToPolygon cost:"));
    EXPECT_TRUE(debugMessages()[1].startsWith("call function 2:3 convolve_two_polygon_sets cost:"));
    EXPECT_TRUE(debugMessages()[0].endsWith("ms"));
    EXPECT_TRUE(debugMessages()[1].endsWith("ms"));
}

TEST_F(MinkowskiTest, InputsBeyondTheIntegerRangeAreRefusedWithAWarning)
{
    // The polygon sets keep coordinates within about ±21474.8 units and widths up to
    // about 21474.8 units.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const SimpleInPiece unitSquare = pieceOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    const auto squareAt = [](double x, double y, double side) {
        return pieceOf({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
    };
    // A needle whose tip turns by 2e-8 radians: a mitered offset of 100 units moves
    // the tip about 10^10 units away.
    const SimpleInPiece needle = pieceOf({{0, 0}, {10000, 0.0001}, {0, 0.0002}});
    struct Case {
        const char* name;
        SimpleInPiece piece;
        QListEx<SimpleInPiece> others;
        double offset;
    };
    const Case cases[] = {
        {"piece beyond +21475", squareAt(21475, 0, 1), {unitSquare}, 0.0},
        {"piece far beyond", squareAt(0, -1e300, 1), {unitSquare}, 0.0},
        {"piece with NaN", pieceOf({{0, 0}, {nan, 0}, {1, 1}}), {unitSquare}, 0.0},
        {"piece with infinity", pieceOf({{0, 0}, {infinity, 0}, {1, 1}}), {unitSquare}, 0.0},
        {"other beyond -21475", unitSquare, {unitSquare, squareAt(-21476, 0, 1)}, 0.0},
        {"piece wider than the range", squareAt(-11000, 0, 22000), {unitSquare}, 0.0},
        {"others spread wider than the range", unitSquare, {squareAt(-11000, 0, 1), squareAt(11000, 0, 1)}, 0.0},
        {"sum beyond the range", squareAt(15000, 15000, 1), {squareAt(15000, 15000, 1)}, 0.0},
        {"sum just beyond the range", squareAt(21474, 0, 0.5), {squareAt(0.5, 0, 0.5)}, 0.0},
        {"NaN offset", unitSquare, {unitSquare}, nan},
        {"infinite offset", unitSquare, {unitSquare}, -infinity},
        {"offset beyond the range", unitSquare, {unitSquare}, 1e30},
        {"needle grown", needle, {unitSquare}, 100.0},
        {"needle shrunk", needle, {unitSquare}, -100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings().clear();
        EXPECT_TRUE(m_minkowski.minkowskiSum(c.piece, c.others, c.offset).empty());
        ASSERT_EQ(warnings().size(), 1);
        EXPECT_TRUE(warnings().front().contains("no Minkowski sum computed"));
    }
}

TEST_F(MinkowskiTest, LargeCoordinatesWithinTheRangeAreSummed)
{
    struct Case {
        const char* name;
        double pieceX;
        double otherX;
    };
    // Each case sums two unit squares; the expected box is computed from the corners,
    // which lie on whole input units and scale exactly.
    const Case cases[] = {
        {"far apart, sum near the origin", 15000, -15000},
        {"sum near the upper limit", 21000, 400},
        {"sum near the lower limit", -21000, -400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SimpleInPiece piece = pieceOf({{c.pieceX, 0}, {c.pieceX + 1, 0}, {c.pieceX + 1, 1}, {c.pieceX, 1}});
        const SimpleInPiece other = pieceOf({{c.otherX, 0}, {c.otherX + 1, 0}, {c.otherX + 1, 1}, {c.otherX, 1}});
        const PolygonSet sum = m_minkowski.minkowskiSum(piece, {other}, 0.0);
        const Box box = boxOf(sum);
        const long long minX = (long long)(c.pieceX + c.otherX) * 100000;
        EXPECT_EQ(box.minX, minX);
        EXPECT_EQ(box.maxX, minX + 200000);
        EXPECT_EQ(box.minY, 0);
        EXPECT_EQ(box.maxY, 200000);
        EXPECT_TRUE(twiceArea(sum) == 2 * (__int128)200000 * 200000);
        EXPECT_TRUE(warnings().isEmpty());
    }
}

TEST_F(MinkowskiTest, ConvolutionSumsHolesToo)
{
    // A frame [0,100]² around the hole [40,60]², summed with the square [0,10]²: the
    // hole keeps only the points whose moved square stays inside it, [50,60]².
    PolygonSet frame;
    const std::vector<bp::point_data<int>> outer{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const std::vector<bp::point_data<int>> hole{{40, 40}, {60, 40}, {60, 60}, {40, 60}};
    bp::polygon_with_holes_data<int> framePolygon;
    framePolygon.set(outer.begin(), outer.end());
    bp::polygon_data<int> holePolygon;
    holePolygon.set(hole.begin(), hole.end());
    framePolygon.set_holes(&holePolygon, &holePolygon + 1);
    frame.insert(framePolygon);
    PolygonSet square;
    const std::vector<bp::point_data<int>> squarePoints{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    bp::polygon_data<int> squarePolygon;
    squarePolygon.set(squarePoints.begin(), squarePoints.end());
    square.insert(squarePolygon);

    PolygonSet sum;
    ASSERT_TRUE(convolve_two_polygon_sets(sum, frame, square));
    EXPECT_TRUE(twiceArea(sum) == 2 * (110 * 110 - 10 * 10));
    std::vector<bp::polygon_with_holes_data<int>> polygons;
    sum.get(polygons);
    ASSERT_EQ(polygons.size(), 1u);
    ASSERT_EQ(polygons[0].size_holes(), 1u);
    const IntRing holeRing = ringOf(*polygons[0].begin_holes());
    for (const IntPoint& p : holeRing) {
        EXPECT_TRUE(p.x == 50 || p.x == 60);
        EXPECT_TRUE(p.y == 50 || p.y == 60);
    }
}

} // namespace
