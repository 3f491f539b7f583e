// The outline's containment and area, and the length of a segment inside a polygon,
// against Boost.Geometry on random star-shaped polygons: an independent reference
// for shapes nobody worked out by hand.
#include "model/GabaritObject.h"

#include "geometry/Polygon2D.h"
#include "model/tests/support/RectanglePiece.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/multi_linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint, false>; // counter-clockwise rings
using BgLine = bg::model::linestring<BgPoint>;
using BgLines = bg::model::multi_linestring<BgLine>;

namespace {

constexpr double kBoundarySkip = 1e-6;
constexpr int kPolygonCount = 40;
constexpr int kPointsPerPolygon = 200;
constexpr int kSegmentsPerPolygon = 50;
// The crossings are placed through single-precision segment parameters.
constexpr double kInternalLengthTolerance = 1e-3;

// Vertices at increasing angles round the origin, at random radii: a simple ring.
std::vector<GeoPoint2D> randomStar(std::mt19937& random)
{
    std::uniform_int_distribution<int> count(3, 24);
    std::uniform_real_distribution<double> radius(1.0, 50.0);
    const int n = count(random);
    std::vector<GeoPoint2D> ring;
    for (int i = 0; i < n; ++i) {
        const double angle = 2.0 * M_PI * i / n;
        const double r = radius(random);
        ring.emplace_back(r * std::cos(angle), r * std::sin(angle));
    }
    return ring;
}

BgPolygon toBoost(const std::vector<GeoPoint2D>& ring)
{
    BgPolygon polygon;
    for (const GeoPoint2D& p : ring)
        bg::append(polygon.outer(), BgPoint(p.x(), p.y()));
    bg::append(polygon.outer(), BgPoint(ring.front().x(), ring.front().y()));
    return polygon;
}

} // namespace

TEST(OutlineGeometryReference, ContainmentAndAreaAgreeWithBoostGeometry)
{
    RectanglePiece fixture;
    std::mt19937 random(20261218);
    std::uniform_real_distribution<double> coordinate(-60.0, 60.0);
    for (int k = 0; k < kPolygonCount; ++k) {
        const std::vector<GeoPoint2D> ring = randomStar(random);
        const BgPolygon reference = toBoost(ring);
        auto outline = std::make_unique<TestGabarit>();
        QListEx<GeoPoint2D> polygon;
        for (const GeoPoint2D& p : ring) {
            outline->addCorner(p.x(), p.y());
            polygon.append(p);
        }
        for (int i = 0; i < kPointsPerPolygon; ++i) {
            GeoPoint2D p(coordinate(random), coordinate(random));
            const BgPoint q(p.x(), p.y());
            if (bg::distance(q, bg::exterior_ring(reference)) < kBoundarySkip)
                continue;
            bool onBorder = true;
            EXPECT_EQ(outline->isInPolygon(&p, &onBorder), bg::within(q, reference))
                << "polygon " << k << " point " << p.x() << ", " << p.y();
            EXPECT_FALSE(onBorder);
        }
        double area = 0;
        outline->areaAndPerimeterOfGabarit(&area, nullptr, nullptr, nullptr);
        EXPECT_NEAR(area, bg::area(reference), 1e-7) << "polygon " << k;
        EXPECT_FALSE(outline->isClockwiseRotation()) << "polygon " << k;
        short code = -1;
        EXPECT_TRUE(outline->isPolygon(&code)) << "polygon " << k;
    }
}

TEST(OutlineGeometryReference, InternalLengthOfCrossingSegmentsAgreesWithBoostGeometry)
{
    std::mt19937 random(20261219);
    std::uniform_real_distribution<double> coordinate(-70.0, 70.0);
    int measured = 0;
    for (int k = 0; k < kPolygonCount; ++k) {
        const std::vector<GeoPoint2D> ring = randomStar(random);
        const BgPolygon reference = toBoost(ring);
        const GeoPolygon2D<GeoPoint2D> polygon(ring);
        for (int i = 0; i < kSegmentsPerPolygon; ++i) {
            const GeoPoint2D a(coordinate(random), coordinate(random));
            const GeoPoint2D b(coordinate(random), coordinate(random));
            const BgPoint ba(a.x(), a.y());
            const BgPoint bb(b.x(), b.y());
            // Both ends outside, away from the border: the crossings bound every inside part.
            if (bg::within(ba, reference) || bg::within(bb, reference)
                || bg::distance(ba, bg::exterior_ring(reference)) < kBoundarySkip
                || bg::distance(bb, bg::exterior_ring(reference)) < kBoundarySkip)
                continue;
            BgLine line;
            bg::append(line, ba);
            bg::append(line, bb);
            BgLines inside;
            bg::intersection(line, reference, inside);
            EXPECT_NEAR(polygon.internalLength(GeoSegment2D(a, b)), bg::length(inside), kInternalLengthTolerance)
                << "polygon " << k << " segment " << a.x() << ", " << a.y() << " to " << b.x() << ", " << b.y();
            ++measured;
        }
    }
    EXPECT_GT(measured, kPolygonCount * kSegmentsPerPolygon / 4);
}
