// Minkowski sums on Boost.Polygon's 32-bit integer polygon sets: the conversion of
// piece outlines to integer units, the optional growing or shrinking of the piece,
// the edge convolution, and the range checks that keep Boost.Polygon's int
// arithmetic defined.
#include "geometry/Minkowski.h"

#include <QElapsedTimer>
#include <QMessageLogger>
#include <QString>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace VynSystem {

namespace {

namespace bp = boost::polygon;
using IntegerPoint = bp::point_data<int>;
using IntegerRing = std::vector<IntegerPoint>;
using PolygonSet = bp::polygon_set_data<int>;
using PolygonWithHoles = bp::polygon_with_holes_data<int>;

const char* const kLogFile = "src/Minkowski";

// Boost.Polygon's 32-bit scan steps coordinates by one, keeps the int limits as
// sentinels and subtracts coordinates in int. So every coordinate of a set keeps this
// margin from the limits, and no two coordinates of one set differ by more than
// kMaxIntegerExtent.
constexpr long long kIntegerMargin = 1024;
constexpr long long kMaxIntegerCoordinate = INT_MAX - kIntegerMargin;
constexpr long long kMaxIntegerExtent = INT_MAX - 2 * kIntegerMargin;

struct IntegerBox {
    long long minX = LLONG_MAX;
    long long minY = LLONG_MAX;
    long long maxX = LLONG_MIN;
    long long maxY = LLONG_MIN;

    bool isEmpty() const { return minX > maxX; }

    void include(long long x, long long y)
    {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }

    void include(const IntegerPoint& p) { include(p.x(), p.y()); }

    bool fitsPolygonSet() const
    {
        if (isEmpty())
            return true;
        return minX >= -kMaxIntegerCoordinate && maxX <= kMaxIntegerCoordinate && minY >= -kMaxIntegerCoordinate
            && maxY <= kMaxIntegerCoordinate && maxX - minX <= kMaxIntegerExtent && maxY - minY <= kMaxIntegerExtent;
    }
};

// The box of every point of a + every point of b.
IntegerBox sumOfBoxes(const IntegerBox& a, const IntegerBox& b)
{
    IntegerBox sum;
    if (a.isEmpty() || b.isEmpty())
        return sum;
    sum.include(a.minX + b.minX, a.minY + b.minY);
    sum.include(a.maxX + b.maxX, a.maxY + b.maxY);
    return sum;
}

void warnOutOfRange(int line, const char* function, const QString& what)
{
    QMessageLogger(kLogFile, line, function).warning().noquote()
        << QStringLiteral("%1 lies beyond the range of the 32-bit polygon sets (coordinates within ±%2 and "
                          "widths up to %3 input units); no Minkowski sum computed")
               .arg(what)
               .arg(kMaxIntegerCoordinate / GeoMinkowski::kIntegerUnitsPerUnit, 0, 'f', 5)
               .arg(kMaxIntegerExtent / GeoMinkowski::kIntegerUnitsPerUnit, 0, 'f', 5);
}

// Truncation towards zero, as the sums have always been scaled; false when the scaled
// value is not a number that fits a polygon set.
bool toIntegerCoordinate(double value, int& integer)
{
    const double scaled = std::trunc(value * GeoMinkowski::kIntegerUnitsPerUnit);
    if (!std::isfinite(scaled) || std::fabs(scaled) > double(kMaxIntegerCoordinate))
        return false;
    integer = int(scaled);
    return true;
}

bool toIntegerRing(const SimpleInPiece& outline, IntegerRing& ring, IntegerBox& box)
{
    ring.clear();
    ring.reserve(size_t(outline.points.size()));
    for (const GeoPoint2D& p : outline.points) {
        int x = 0;
        int y = 0;
        if (!toIntegerCoordinate(p.x(), x) || !toIntegerCoordinate(p.y(), y))
            return false;
        ring.emplace_back(x, y);
        box.include(ring.back());
    }
    return box.fitsPolygonSet();
}

void insertRing(PolygonSet& set, const IntegerRing& ring)
{
    bp::polygon_data<int> polygon;
    polygon.set(ring.begin(), ring.end());
    set.insert(polygon);
}

// The vertices of a ring as Boost hands it out, without the closing repeat of the first.
IntegerRing openRing(const bp::polygon_data<int>& polygon)
{
    IntegerRing ring(polygon.begin(), polygon.end());
    if (ring.size() > 1 && ring.front() == ring.back())
        ring.pop_back();
    return ring;
}

std::vector<IntegerRing> ringsOf(const PolygonWithHoles& polygon)
{
    std::vector<IntegerRing> rings{openRing(polygon.self_)};
    for (auto hole = polygon.begin_holes(); hole != polygon.end_holes(); ++hole)
        rings.push_back(openRing(*hole));
    return rings;
}

IntegerBox boxOf(const std::vector<PolygonWithHoles>& polygons)
{
    IntegerBox box;
    for (const PolygonWithHoles& polygon : polygons)
        for (const IntegerPoint& p : polygon)
            box.include(p);
    return box;
}

// Boost grows or shrinks a ring by moving each vertex to the meeting point of its two
// offset edges (a miter, no arc), which lies distance / cos(half the turn) away: a
// sharp spike reaches far. False when some vertex could leave the polygon-set range.
bool resizedBox(const PolygonSet& set, long long distance, IntegerBox& box)
{
    std::vector<PolygonWithHoles> polygons;
    set.get(polygons);
    for (const PolygonWithHoles& polygon : polygons) {
        for (const IntegerRing& ring : ringsOf(polygon)) {
            const size_t n = ring.size();
            for (size_t i = 0; i < n; ++i) {
                const IntegerPoint& prev = ring[(i + n - 1) % n];
                const IntegerPoint& vertex = ring[i];
                const IntegerPoint& next = ring[(i + 1) % n];
                const long double ux = (long double)vertex.x() - prev.x();
                const long double uy = (long double)vertex.y() - prev.y();
                const long double wx = (long double)next.x() - vertex.x();
                const long double wy = (long double)next.y() - vertex.y();
                const long double lu = std::hypot(ux, uy);
                const long double lw = std::hypot(wx, wy);
                if (lu == 0 || lw == 0)
                    return false;
                // Half the length of the sum of the two unit normals.
                const long double halfTurnCosine = std::hypot(uy / lu + wy / lw, ux / lu + wx / lw) / 2;
                if (halfTurnCosine * kMaxIntegerExtent <= distance)
                    return false;
                // One more unit for Boost's rounding of the meeting point.
                const long long reach = (long long)std::ceil(distance / halfTurnCosine) + 1;
                box.include(vertex.x() - reach, vertex.y() - reach);
                box.include(vertex.x() + reach, vertex.y() + reach);
            }
        }
    }
    return box.fitsPolygonSet();
}

// The parallelogram swept by edge a moved along edge b; nothing for parallel edges,
// whose sweep has no area.
void insertEdgeConvolution(PolygonSet& result, const IntegerPoint& a0, const IntegerPoint& a1, const IntegerPoint& b0,
                           const IntegerPoint& b1)
{
    // Coordinate differences stay below 2^31, so each product and their difference fit.
    const long long cross = (long long)(a1.x() - a0.x()) * (b1.y() - b0.y())
        - (long long)(a1.y() - a0.y()) * (b1.x() - b0.x());
    if (cross == 0)
        return;
    const std::array<IntegerPoint, 4> quad{{
        IntegerPoint(a0.x() + b0.x(), a0.y() + b0.y()),
        IntegerPoint(a1.x() + b0.x(), a1.y() + b0.y()),
        IntegerPoint(a1.x() + b1.x(), a1.y() + b1.y()),
        IntegerPoint(a0.x() + b1.x(), a0.y() + b1.y()),
    }};
    result.insert_vertex_sequence(quad.begin(), quad.end(), cross > 0 ? bp::COUNTERCLOCKWISE : bp::CLOCKWISE, false);
}

void convolveRings(PolygonSet& result, const IntegerRing& a, const IntegerRing& b)
{
    const size_t na = a.size();
    const size_t nb = b.size();
    for (size_t i = 0; i < na; ++i)
        for (size_t j = 0; j < nb; ++j)
            insertEdgeConvolution(result, a[i], a[(i + 1) % na], b[j], b[(j + 1) % nb]);
}

void insertTranslated(PolygonSet& result, PolygonWithHoles polygon, const IntegerPoint& by)
{
    bp::convolve(polygon, by);
    result.insert(polygon);
}

} // namespace

bool convolve_two_polygon_sets(PolygonSet& result, const PolygonSet& a, const PolygonSet& b)
{
    result.clear();
    std::vector<PolygonWithHoles> aPolygons;
    std::vector<PolygonWithHoles> bPolygons;
    a.get(aPolygons);
    b.get(bPolygons);
    if (!sumOfBoxes(boxOf(aPolygons), boxOf(bPolygons)).fitsPolygonSet()) {
        warnOutOfRange(__LINE__, Q_FUNC_INFO, QStringLiteral("The Minkowski sum"));
        return false;
    }
    std::vector<std::vector<IntegerRing>> bRings;
    for (const PolygonWithHoles& polygon : bPolygons)
        bRings.push_back(ringsOf(polygon));
    for (const PolygonWithHoles& aPolygon : aPolygons) {
        for (const IntegerRing& aRing : ringsOf(aPolygon))
            for (const std::vector<IntegerRing>& rings : bRings)
                for (const IntegerRing& bRing : rings)
                    convolveRings(result, aRing, bRing);
        for (const PolygonWithHoles& bPolygon : bPolygons) {
            insertTranslated(result, aPolygon, *bPolygon.begin());
            insertTranslated(result, bPolygon, *aPolygon.begin());
        }
    }
    return true;
}

PolygonSet GeoMinkowski::minkowskiSum(SimpleInPiece piece, QListEx<SimpleInPiece> const& others, double offset)
{
    QElapsedTimer timer;
    timer.start();

    IntegerRing pieceRing;
    IntegerBox pieceBox;
    if (!toIntegerRing(piece, pieceRing, pieceBox)) {
        warnOutOfRange(__LINE__, Q_FUNC_INFO, QStringLiteral("The piece"));
        return PolygonSet();
    }
    std::vector<IntegerRing> otherRings(size_t(others.size()));
    IntegerBox othersBox;
    for (int i = 0; i < others.size(); ++i) {
        if (!toIntegerRing(others.at(i), otherRings[size_t(i)], othersBox)) {
            warnOutOfRange(__LINE__, Q_FUNC_INFO, QStringLiteral("Outline %1 of the others").arg(i));
            return PolygonSet();
        }
    }
    const double magnitude = std::trunc(std::fabs(offset));
    if (!(magnitude <= double(kMaxIntegerExtent))) {
        warnOutOfRange(__LINE__, Q_FUNC_INFO, QStringLiteral("The offset %1").arg(offset));
        return PolygonSet();
    }
    const long long distance = (long long)magnitude;

    PolygonSet a;
    insertRing(a, pieceRing);
    // An offset below one integer unit changes nothing (truncated to zero).
    if (distance > 0) {
        IntegerBox resized;
        if (!resizedBox(a, distance, resized)) {
            warnOutOfRange(__LINE__, Q_FUNC_INFO,
                           offset < 0 ? QStringLiteral("The shrunk piece") : QStringLiteral("The grown piece"));
            return PolygonSet();
        }
        if (offset < 0)
            a.shrink((unsigned long)distance);
        else
            a.bloat((unsigned long)distance);
    }
    PolygonSet b;
    for (const IntegerRing& ring : otherRings)
        insertRing(b, ring);
    QMessageLogger(kLogFile, __LINE__, Q_FUNC_INFO).debug()
        << "call function 1:3 convertSimplePieceToPolygon cost:" << timer.elapsed() << "ms";
    timer.restart();

    PolygonSet sum;
    const bool convolved = convolve_two_polygon_sets(sum, a, b);
    QMessageLogger(kLogFile, __LINE__, Q_FUNC_INFO).debug()
        << "call function 2:3 convolve_two_polygon_sets cost:" << timer.elapsed() << "ms";
    return convolved ? sum : PolygonSet();
}

} // namespace VynSystem
