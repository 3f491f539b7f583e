// Ray classification of boolean paths: whether a piece runs inside, outside or along the other
// operand, which way a closed outline turns, and point-in-region tests. A ray through a vertex,
// along a curve or tangent to it makes its count doubtful (14); callers cast a fresh random ray.
#include "geometry/BooleanPath.h"

#include "geometry/CurvePair.h"
#include "geometry/GeoCurve.h"
#include "geometry/GeoNumeric.h"
#include "geometry/GeoStatus.h"
#include "geometry/Ray.h"
#include "geometry/Segment2D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace VynSystem {

namespace {

// Curve parameters this close to a curve's end put the hit on a vertex.
constexpr double kVertexParameter = 1e-9;
// Ray parameters this close to 0 put the hit on the ray's origin.
constexpr double kOriginParameter = 1e-9;
// A cross product of tangent and ray direction at or below this: the ray runs along the path.
constexpr double kAlongPath = 1e-9;
// The same for Locate, on raw (not unit) tangents.
constexpr double kTouching = 1e-12;
constexpr int kClassifyAttempts = 50;
// From this many pieces to classify on, the other boundary's curves are filed in bands.
constexpr int kPiecesForBands = 16;
// From this many, pieces are classified from their neighbours through a grid of the other
// boundary's curves: filing them costs about two rays along the whole boundary.
constexpr int kPiecesForGrid = 4;
// Pieces classified by a ray before the bands are filed: the first piece of each outline
// needs one, and a few rays cost less than the bands.
constexpr int kRaysBeforeBands = 16;
constexpr int kOrientAttempts = 50;
constexpr int kHitTestAttempts = 4;
constexpr double kTwoPi = 6.28318530717958647692;
// The least bend, relative to the distance between the points, of the path a piece's status
// is carried along from its neighbour.
constexpr double kMinBend = 0.1;
// The points it runs between lie within this fraction of their curves from the cut, and
// no nearer than the second fraction of that.
constexpr double kNearCut = 0.125;
constexpr double kNearestToCut = 0.1;

// Whether the curve's extent certainly holds the curve: true for the curve kinds whose
// quick extent is a hull (segments, NURBS control polygons). Others are always intersected.
bool extentHoldsCurve(const GeoCurve& curve)
{
    return curve.type() == GeoCurve::eSegment || curve.type() == GeoCurve::eNurbs;
}

// Whether the half-line certainly misses the box. Only a shortcut: a curve in a box the ray
// misses has no hit, so skipping it leaves every count as it was.
bool rayMissesBox(const CRay& ray, const GeoRectangle& box)
{
    if (!box.isValid())
        return false;
    const GeoPoint2D origin = ray.origin();
    const GeoPoint2D direction = ray.Direction();
    const double low[2] = {std::min(box.left(), box.right()), std::min(box.bottom(), box.top())};
    const double high[2] = {std::max(box.left(), box.right()), std::max(box.bottom(), box.top())};
    const double o[2] = {origin.x(), origin.y()};
    const double d[2] = {direction.x(), direction.y()};
    double enter = 0.0;
    double leave = kGeoInfinity;
    for (int axis = 0; axis < 2; ++axis) {
        if (!std::isfinite(low[axis]) || !std::isfinite(high[axis]) || !std::isfinite(o[axis])
            || !std::isfinite(d[axis]))
            return false;
        // A margin against the rounding of the slab entry and exit parameters.
        const double margin = kPivotTolerance * (1.0 + std::fabs(low[axis]) + std::fabs(high[axis]));
        const double a = low[axis] - margin;
        const double b = high[axis] + margin;
        if (d[axis] == 0.0) {
            if (o[axis] < a || o[axis] > b)
                return true;
            continue;
        }
        double t1 = (a - o[axis]) / d[axis];
        double t2 = (b - o[axis]) / d[axis];
        if (t1 > t2)
            std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave)
            return true;
    }
    return false;
}

bool rayMissesCurve(const CRay& ray, const CBooleanCurve& curve)
{
    return extentHoldsCurve(*curve.Curve()) && rayMissesBox(ray, curve.GetExtent());
}

bool nearDomainEnd(const GeoCurve& curve, double s)
{
    return std::fabs(s - curve.start()) <= kVertexParameter || std::fabs(s - curve.end()) <= kVertexParameter;
}

// The hits of the ray with the curve, with the checks every count shares; 14 for hits whose
// parameter arrays disagree in length, which name no points.
long rayHits(CRay* ray, GeoCurve* curve, GeoRealArray& rayParams, GeoRealArray& curveParams)
{
    const long status = intersect(ray, curve, rayParams, curveParams, 0.0);
    if (status != GeoStatus::Success)
        return status;
    return rayParams.size() == curveParams.size() ? GeoStatus::Success : GeoStatus::NoFurtherResult;
}

// A hit this close to the ray's origin in model units is on the origin, however long the
// piece the ray was cast from (its direction is that piece's tangent).
constexpr double kOriginDistance = 1e-9;
// Below this sine between ray and segment they are taken as parallel.
constexpr double kParallelSine = 1e-12;

// What a ray meets on a segment: nothing, one hit, or a doubt (through an end point or
// along the segment), computed directly, with no pulling of parameters onto the ends.
enum class SegmentHit { None, Hit, Doubtful };

SegmentHit raySegmentHit(const CRay& ray, const GeoSegment2D& segment, double& rayParameter, double& segmentParameter)
{
    const GeoPoint2D origin = ray.origin();
    const GeoPoint2D v = ray.Direction();
    const GeoPoint2D p = segment.p1();
    const GeoPoint2D q = segment.p2();
    const double ex = q.x() - p.x();
    const double ey = q.y() - p.y();
    const double wx = p.x() - origin.x();
    const double wy = p.y() - origin.y();
    const double vv = v.x() * v.x() + v.y() * v.y();
    const double a = v.x() * ey - v.y() * ex; // v x e
    const double wv = wx * v.y() - wy * v.x(); // w x v
    if (a * a <= kParallelSine * kParallelSine * vv * (ex * ex + ey * ey)) {
        // Along the ray's line: the count cannot tell which side the segment is on.
        const double w = std::sqrt(wx * wx + wy * wy);
        const double offLine = vv > 0.0 ? std::fabs(wv) / std::sqrt(vv) : w;
        return offLine <= kOriginDistance * (1.0 + w) ? SegmentHit::Doubtful : SegmentHit::None;
    }
    const double t = (wx * ey - wy * ex) / a; // (w x e) / (v x e)
    const double s = wv / a;
    if (s < -kVertexParameter || s > 1.0 + kVertexParameter)
        return SegmentHit::None;
    const bool atOrigin = std::fabs(t) <= kOriginParameter || t * t * vv <= kOriginDistance * kOriginDistance;
    if (t < 0.0 && !atOrigin)
        return SegmentHit::None;
    rayParameter = atOrigin ? 0.0 : t;
    segmentParameter = s;
    if (std::fabs(s) <= kVertexParameter || std::fabs(s - 1.0) <= kVertexParameter)
        return SegmentHit::Doubtful;
    return SegmentHit::Hit;
}

} // namespace

long CBooleanCurve::CastRay(CRay*& ray)
{
    ray = nullptr;
    if (!m_curve)
        return GeoStatus::InvalidArgument;
    double t = 0.0;
    GeoPoint2D point;
    GeoPoint2D derivative;
    const long status = m_curve->randomPoint(t, point, derivative);
    if (status != GeoStatus::Success)
        return status;
    // A ray with no direction would cross nothing and pass for a clean count.
    if (derivative.module() <= kZeroMagnitude)
        return GeoStatus::NoTangent;
    // Turned left by 60 to 120 degrees: the ray leaves the curve towards its left side.
    const double cosine = geoRandom() / static_cast<double>(kGeoRandomMax) - 0.5;
    const double sine = std::sqrt(1.0 - cosine * cosine);
    const GeoPoint2D direction(derivative.x() * cosine - derivative.y() * sine,
                               derivative.x() * sine + derivative.y() * cosine);
    ray = new (std::nothrow) CRay(point, direction);
    return ray ? GeoStatus::Success : GeoStatus::NoMemory;
}

namespace {

// The ray's hits on one curve of a path, counted as Intercept counts them.
long interceptCurve(CRay* ray, const CBooleanCurve* booleanCurve, bool countOrigin, int& crossings, int& touches)
{
    {
        GeoCurve* curve = booleanCurve ? booleanCurve->Curve() : nullptr;
        if (!curve || rayMissesCurve(*ray, *booleanCurve))
            return GeoStatus::Success;
        if (curve->type() == GeoCurve::eSegment) {
            // One hit at most, away from the ends (raySegmentHit doubts those).
            double t = 0.0;
            double s = 0.0;
            const GeoSegment2D& segment = static_cast<const GeoSegment2D&>(*curve);
            const SegmentHit hit = raySegmentHit(*ray, segment, t, s);
            if (hit == SegmentHit::Doubtful)
                return GeoStatus::NoFurtherResult;
            if (hit == SegmentHit::None)
                return GeoStatus::Success;
            if (std::fabs(t) > kOriginParameter) {
                ++crossings;
                return GeoStatus::Success;
            }
            if (countOrigin) {
                ++touches;
                return GeoStatus::Success;
            }
            const GeoPoint2D tangent(segment.p2().x() - segment.p1().x(), segment.p2().y() - segment.p1().y());
            const double side = tangent.crossProduct(ray->Direction());
            if (std::fabs(side) <= kAlongPath)
                return GeoStatus::NoFurtherResult;
            touches = side > 0.0 ? 1 : -1;
            return GeoStatus::Success;
        }
        GeoRealArray rayParams;
        GeoRealArray curveParams;
        long status = rayHits(ray, curve, rayParams, curveParams);
        if (status != GeoStatus::Success)
            return status;
        for (int h = 0; h < curveParams.size(); ++h)
            if (nearDomainEnd(*curve, curveParams[h]))
                return GeoStatus::NoFurtherResult;
        for (int h = 0; h < rayParams.size(); ++h) {
            if (std::fabs(rayParams[h]) > kOriginParameter) {
                ++crossings;
                continue;
            }
            if (countOrigin) {
                ++touches;
                continue;
            }
            // The side of the path at the origin: the ray leaves to its left or its right.
            GeoPoint2D point;
            GeoPoint2D tangent;
            status = curve->evaluate(curveParams[h], point, tangent);
            if (status != GeoStatus::Success)
                return status;
            const double side = tangent.crossProduct(ray->Direction());
            if (std::fabs(side) <= kAlongPath)
                return GeoStatus::NoFurtherResult;
            touches = side > 0.0 ? 1 : -1;
            break;
        }
    }
    return GeoStatus::Success;
}

} // namespace

long CBooleanPath::Intercept(CRay* ray, bool countOrigin, int& crossings, int& touches)
{
    touches = 0;
    if (!ray)
        return GeoStatus::InvalidArgument;
    for (int i = 0; i < size(); ++i) {
        const long status = interceptCurve(ray, Curve(i), countOrigin, crossings, touches);
        if (status != GeoStatus::Success)
            return status;
    }
    return GeoStatus::Success;
}

// ---------------------------------------------------------------- CCurveBands

namespace {

// A curve's box widened by the margin the ray tests allow, and the curve it holds.
struct CurveBox {
    double low[2];
    double high[2];
    int path = 0;
    int curve = 0;
};

// Every curve's widened box and the bounds of them all; false when some curve may lie
// outside its box, a box is not finite or there is no curve.
bool collectCurveBoxes(const CPathList& list, std::vector<CurveBox>& boxes, double low[2], double high[2])
{
    low[0] = low[1] = kGeoInfinity;
    high[0] = high[1] = -kGeoInfinity;
    for (int i = 0; i < list.size(); ++i) {
        const CBooleanPath* path = list.Path(i);
        for (int k = 0; path && k < path->size(); ++k) {
            const CBooleanCurve* curve = path->Curve(k);
            if (!curve || !curve->Curve())
                continue;
            const GeoRectangle& r = curve->GetExtent();
            // A curve outside its box could be met from a band or cell that does not file it.
            if (!extentHoldsCurve(*curve->Curve()) || !r.isValid())
                return false;
            CurveBox box;
            const double sides[2][2] = {{r.left(), r.right()}, {r.bottom(), r.top()}};
            for (int axis = 0; axis < 2; ++axis) {
                const double a = std::min(sides[axis][0], sides[axis][1]);
                const double b = std::max(sides[axis][0], sides[axis][1]);
                if (!std::isfinite(a) || !std::isfinite(b))
                    return false;
                // The margin rayMissesBox allows, and some more.
                const double margin = 2.0 * kPivotTolerance * (1.0 + std::fabs(a) + std::fabs(b));
                box.low[axis] = a - margin;
                box.high[axis] = b + margin;
                low[axis] = std::min(low[axis], box.low[axis]);
                high[axis] = std::max(high[axis], box.high[axis]);
            }
            box.path = i;
            box.curve = k;
            boxes.push_back(box);
        }
    }
    return !boxes.empty();
}

} // namespace

// The curves of a path list filed by the horizontal bands (for rays along x) and the
// vertical bands (for rays along y) their boxes span, each band in the list's order of
// paths and curves. A ray along an axis can only meet the curves of its origin's band.
class CCurveBands {
public:
    struct Entry {
        int path = 0;
        int curve = 0;
        int firstBand = 0; // the lowest band filing the curve in its list of bands
    };

    // False when some curve's box may not hold it, or a box is not finite: no bands then.
    bool build(const CPathList& list)
    {
        std::vector<CurveBox> boxes;
        double low[2];
        double high[2];
        if (!collectCurveBoxes(list, boxes, low, high))
            return false;
        if (boxes.empty())
            return false;
        const int count = std::max(1, std::min(kMaxBands, static_cast<int>(boxes.size()) / 2));
        for (int axis = 0; axis < 2; ++axis) {
            Bands& bands = m_bands[axis];
            bands.low = low[axis];
            bands.step = (high[axis] - low[axis]) / count;
            if (!(bands.step > 0.0) || !std::isfinite(bands.step))
                bands.step = 1.0;
            bands.lists.assign(count, {});
            for (std::vector<Entry>& list : bands.lists)
                list.reserve(2 * boxes.size() / count + 1);
            for (const CurveBox& box : boxes) {
                const int from = bands.index(box.low[axis]);
                const int to = bands.index(box.high[axis]);
                Entry entry{box.path, box.curve, from};
                for (int b = from; b <= to; ++b)
                    bands.lists[b].push_back(entry);
            }
        }
        return true;
    }

    // The curves a ray along x (horizontal) or y from origin may meet; null when the origin
    // is not finite.
    const std::vector<Entry>* candidates(bool horizontal, const GeoPoint2D& origin) const
    {
        const Bands& bands = m_bands[horizontal ? 1 : 0];
        const double coordinate = horizontal ? origin.y() : origin.x();
        if (!std::isfinite(coordinate))
            return nullptr;
        if (coordinate < bands.low || coordinate > bands.low + bands.step * bands.lists.size())
            return &m_none;
        return &bands.lists[bands.index(coordinate)];
    }

private:
    static constexpr int kMaxBands = 4096;

    struct Bands {
        double low = 0.0;
        double step = 1.0;
        std::vector<std::vector<Entry>> lists;

        int index(double coordinate) const
        {
            const double at = std::floor((coordinate - low) / step);
            const int last = static_cast<int>(lists.size()) - 1;
            if (!(at > 0.0))
                return 0;
            return at >= last ? last : static_cast<int>(at);
        }
    };

    Bands m_bands[2]; // [0] by x, for rays along y; [1] by y, for rays along x
    std::vector<Entry> m_none;
};


// The curves of a path list filed in a uniform grid of cells by their boxes, each cell's
// entries in one shared array: a short path meets only the curves of the cells it spans.
class CCurveGrid {
public:
    struct Entry {
        int path = 0;
        int curve = 0;
        int firstColumn = 0; // the cell filing the curve first, in each direction
        int firstRow = 0;
    };

    // False when some box is not finite or not valid: no grid then.
    bool build(const CPathList& list)
    {
        struct Box {
            CurveBox extent;
            Entry entry;
        };
        std::vector<CurveBox> curveBoxes;
        double low[2];
        double high[2];
        if (!collectCurveBoxes(list, curveBoxes, low, high))
            return false;
        std::vector<Box> boxes;
        boxes.reserve(curveBoxes.size());
        for (const CurveBox& curveBox : curveBoxes)
            boxes.push_back({curveBox, {curveBox.path, curveBox.curve}});
        if (boxes.empty())
            return false;
        const int cells = std::max(1, std::min(kMaxCells, static_cast<int>(kCellsPerRoot * std::sqrt(static_cast<double>(boxes.size())))));
        for (int axis = 0; axis < 2; ++axis) {
            m_low[axis] = low[axis];
            m_step[axis] = (high[axis] - low[axis]) / cells;
            if (!(m_step[axis] > 0.0) || !std::isfinite(m_step[axis]))
                m_step[axis] = 1.0;
        }
        m_cells = cells;
        m_start.assign(static_cast<size_t>(cells) * cells + 1, 0);
        for (Box& box : boxes) {
            box.entry.firstColumn = index(0, box.extent.low[0]);
            box.entry.firstRow = index(1, box.extent.low[1]);
            for (int row = box.entry.firstRow; row <= index(1, box.extent.high[1]); ++row)
                for (int column = box.entry.firstColumn; column <= index(0, box.extent.high[0]); ++column)
                    ++m_start[row * cells + column + 1];
        }
        for (size_t c = 1; c < m_start.size(); ++c)
            m_start[c] += m_start[c - 1];
        m_entries.resize(m_start.back());
        std::vector<int> filled(m_start.begin(), m_start.end() - 1);
        for (const Box& box : boxes)
            for (int row = box.entry.firstRow; row <= index(1, box.extent.high[1]); ++row)
                for (int column = box.entry.firstColumn; column <= index(0, box.extent.high[0]); ++column)
                    m_entries[filled[row * cells + column]++] = box.entry;
        return true;
    }

    // Calls visit once for every curve whose cells meet the box from a to b, until visit
    // answers false; false when the box is not finite.
    template <typename Visit>
    bool visit(const GeoPoint2D& a, const GeoPoint2D& b, Visit&& visitEntry) const
    {
        if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()))
            return false;
        const int column0 = index(0, std::min(a.x(), b.x()));
        const int column1 = index(0, std::max(a.x(), b.x()));
        const int row0 = index(1, std::min(a.y(), b.y()));
        const int row1 = index(1, std::max(a.y(), b.y()));
        for (int row = row0; row <= row1; ++row)
            for (int column = column0; column <= column1; ++column) {
                const int cell = row * m_cells + column;
                for (int e = m_start[cell]; e < m_start[cell + 1]; ++e) {
                    const Entry& entry = m_entries[e];
                    if (std::max(entry.firstColumn, column0) == column && std::max(entry.firstRow, row0) == row
                        && !visitEntry(entry))
                        return true;
                }
            }
        return true;
    }

private:
    static constexpr int kMaxCells = 1024;
    // Cells along each side per square root of the number of curves.
    static constexpr double kCellsPerRoot = 2.0;

    // Points outside the grid fall in its border cells, which hold every curve out there.
    int index(int axis, double coordinate) const
    {
        const double at = std::floor((coordinate - m_low[axis]) / m_step[axis]);
        const int last = m_cells - 1;
        if (!(at > 0.0))
            return 0;
        return at >= last ? last : static_cast<int>(at);
    }

    double m_low[2] = {0.0, 0.0};
    double m_step[2] = {1.0, 1.0};
    int m_cells = 1;
    std::vector<int> m_start;
    std::vector<Entry> m_entries;
};

namespace {

// A ray along the axis nearest to the curve's left normal, from a random point of the
// curve, of the curve's speed there (as CastRay's); horizontal tells which axis.
long castAxisRay(const CBooleanCurve& booleanCurve, std::unique_ptr<CRay>& ray, bool& horizontal)
{
    GeoCurve* curve = booleanCurve.Curve();
    if (!curve)
        return GeoStatus::InvalidArgument;
    double t = 0.0;
    GeoPoint2D point;
    GeoPoint2D derivative;
    const long status = curve->randomPoint(t, point, derivative);
    if (status != GeoStatus::Success)
        return status;
    const double speed = derivative.module();
    if (speed <= kZeroMagnitude)
        return GeoStatus::NoTangent;
    // The turn CastRay would draw, drawn all the same so that later draws repeat.
    geoRandom();
    const double normalX = -derivative.y();
    const double normalY = derivative.x();
    horizontal = std::fabs(normalX) >= std::fabs(normalY);
    const GeoPoint2D direction = horizontal ? GeoPoint2D(normalX > 0.0 ? speed : -speed, 0.0)
                                            : GeoPoint2D(0.0, normalY > 0.0 ? speed : -speed);
    ray.reset(new (std::nothrow) CRay(point, direction));
    return ray ? GeoStatus::Success : GeoStatus::NoMemory;
}

} // namespace

long CBooleanPath::Locate(CRay* ray, double& nearest, bool& found)
{
    found = false;
    if (!ray)
        return GeoStatus::InvalidArgument;
    int count = 0;
    double distance = kGeoInfinity;
    for (int i = 0; i < size(); ++i) {
        const CBooleanCurve* booleanCurve = Curve(i);
        GeoCurve* curve = booleanCurve ? booleanCurve->Curve() : nullptr;
        if (!curve || rayMissesCurve(*ray, *booleanCurve))
            continue;
        GeoRealArray rayParams;
        GeoRealArray curveParams;
        long status = rayHits(ray, curve, rayParams, curveParams);
        if (status != GeoStatus::Success)
            return status;
        for (int h = 0; h < curveParams.size(); ++h) {
            if (nearDomainEnd(*curve, curveParams[h]))
                return GeoStatus::NoFurtherResult;
            GeoPoint2D point;
            GeoPoint2D tangent;
            status = curve->evaluate(curveParams[h], point, tangent);
            if (status != GeoStatus::Success)
                return status;
            if (std::fabs(tangent.crossProduct(ray->Direction())) <= kTouching)
                return GeoStatus::NoFurtherResult;
        }
        if (rayParams.size() == 0)
            continue;
        // The nearest hit of this curve, whatever order the pair reports them in.
        const double first = *std::min_element(&rayParams[0], &rayParams[0] + rayParams.size(),
                                               [](double a, double b) { return std::fabs(a) < std::fabs(b); });
        if (std::fabs(first) <= kOriginParameter)
            return GeoStatus::Success; // the origin lies on this path: not inside it
        count += rayParams.size();
        distance = std::min(distance, first);
    }
    if (count % 2 == 1 && distance < nearest) {
        nearest = distance;
        found = true;
    }
    return GeoStatus::Success;
}

long CPathList::UpdateInOrOut(CRay* ray, int& side, int& crossings)
{
    crossings = 0;
    for (int i = 0; i < size(); ++i) {
        CBooleanPath* path = Path(i);
        if (!path)
            continue;
        const long status = path->Intercept(ray, false, crossings, side);
        if (status != GeoStatus::Success)
            return status;
        if (side != 0) {
            // The ray starts on this path: the piece classified runs along it, and one of
            // the two coincident pieces must go.
            path->SetStatus(CBooleanPath::eStruckOut);
            return GeoStatus::Success;
        }
    }
    return GeoStatus::Success;
}

long CPathList::UpdateInOrOut(CRay* ray, int& side, int& crossings, const CCurveBands& bands, bool horizontal)
{
    crossings = 0;
    side = 0;
    const std::vector<CCurveBands::Entry>* entries = ray ? bands.candidates(horizontal, ray->origin()) : nullptr;
    if (!entries)
        return UpdateInOrOut(ray, side, crossings);
    // Path by path as the general count goes, each path's curves in their order.
    int current = -1;
    for (const CCurveBands::Entry& entry : *entries) {
        if (entry.path != current) {
            if (side != 0)
                break;
            current = entry.path;
        }
        CBooleanPath* path = Path(entry.path);
        const long status = path ? interceptCurve(ray, path->Curve(entry.curve), false, crossings, side)
                                 : GeoStatus::Success;
        if (status != GeoStatus::Success)
            return status;
    }
    if (side != 0)
        Path(current)->SetStatus(CBooleanPath::eStruckOut);
    return GeoStatus::Success;
}

namespace {

// What a segment from p to q meets on a segment of the other boundary, as raySegmentHit
// tells it for a ray: a hit at either end of either segment, or along it, is a doubt.
SegmentHit segmentSegmentHit(const GeoPoint2D& p, const GeoPoint2D& q, const GeoSegment2D& segment)
{
    const GeoPoint2D a = segment.p1();
    const GeoPoint2D b = segment.p2();
    const double vx = q.x() - p.x();
    const double vy = q.y() - p.y();
    const double ex = b.x() - a.x();
    const double ey = b.y() - a.y();
    const double wx = a.x() - p.x();
    const double wy = a.y() - p.y();
    const double vv = vx * vx + vy * vy;
    const double cross = vx * ey - vy * ex; // v x e
    const double wv = wx * vy - wy * vx;   // w x v
    if (cross * cross <= kParallelSine * kParallelSine * vv * (ex * ex + ey * ey)) {
        const double w = std::sqrt(wx * wx + wy * wy);
        const double offLine = vv > 0.0 ? std::fabs(wv) / std::sqrt(vv) : w;
        return offLine <= kOriginDistance * (1.0 + w) ? SegmentHit::Doubtful : SegmentHit::None;
    }
    const double t = (wx * ey - wy * ex) / cross;
    const double s = wv / cross;
    if (s < -kVertexParameter || s > 1.0 + kVertexParameter)
        return SegmentHit::None;
    const bool atStart = std::fabs(t) <= kOriginParameter || t * t * vv <= kOriginDistance * kOriginDistance;
    const bool atEnd = std::fabs(1.0 - t) <= kOriginParameter
        || (1.0 - t) * (1.0 - t) * vv <= kOriginDistance * kOriginDistance;
    if ((t < 0.0 && !atStart) || (t > 1.0 && !atEnd))
        return SegmentHit::None;
    if (atStart || atEnd || std::fabs(s) <= kVertexParameter || std::fabs(s - 1.0) <= kVertexParameter)
        return SegmentHit::Doubtful;
    return SegmentHit::Hit;
}

// Whether the segment's box and the curve's box are apart, with rayMissesBox's margin.
bool boxesApart(const GeoPoint2D& p, const GeoPoint2D& q, const GeoRectangle& box)
{
    if (!box.isValid())
        return false;
    const double low[2] = {std::min(box.left(), box.right()), std::min(box.bottom(), box.top())};
    const double high[2] = {std::max(box.left(), box.right()), std::max(box.bottom(), box.top())};
    const double from[2] = {std::min(p.x(), q.x()), std::min(p.y(), q.y())};
    const double to[2] = {std::max(p.x(), q.x()), std::max(p.y(), q.y())};
    for (int axis = 0; axis < 2; ++axis) {
        const double margin = kPivotTolerance * (1.0 + std::fabs(low[axis]) + std::fabs(high[axis]));
        if (to[axis] < low[axis] - margin || from[axis] > high[axis] + margin)
            return true;
    }
    return false;
}

// A random point of a piece's last (atEnd) or first curve, near the piece's end there;
// false when that curve is not a plain segment.
bool randomSegmentPoint(const CBooleanPath& path, bool atEnd, GeoPoint2D& point)
{
    const CBooleanCurve* booleanCurve = path.Curve(atEnd ? path.size() - 1 : 0);
    const GeoCurve* curve = booleanCurve ? booleanCurve->Curve() : nullptr;
    if (!curve || curve->type() != GeoCurve::eSegment)
        return false;
    const GeoSegment2D& segment = static_cast<const GeoSegment2D&>(*curve);
    // Near the cut, so that the path to the neighbour stays short and meets few cells.
    const double u = geoRandom() / static_cast<double>(kGeoRandomMax);
    const double fromCut = kNearCut * (kNearestToCut + (1.0 - kNearestToCut) * u);
    const double t = atEnd ? 1.0 - fromCut : fromCut;
    point = GeoPoint2D(segment.p1().x() + t * (segment.p2().x() - segment.p1().x()),
                       segment.p1().y() + t * (segment.p2().y() - segment.p1().y()));
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

bool classifiedApart(const CBooleanPath* path)
{
    return path && (path->Status() == CBooleanPath::eInside || path->Status() == CBooleanPath::eOutside);
}

} // namespace

long CBooleanPath::ClassifyFromNeighbour(CPathList& other, const CCurveGrid& grid)
{
    // The neighbour's curve next to the cut and this piece's: a short path between them
    // crosses little of other, where a ray may cross all of it.
    const bool before = classifiedApart(m_pieceBefore);
    CBooleanPath* neighbour = before ? m_pieceBefore : m_pieceAfter;
    if (!classifiedApart(neighbour))
        return GeoStatus::NoFurtherResult;
    GeoPoint2D p;
    GeoPoint2D q;
    if (!randomSegmentPoint(*this, !before, p) || !randomSegmentPoint(*neighbour, before, q))
        return GeoStatus::NoFurtherResult;
    // Both points often lie on one line through the cut, which may be a vertex of other:
    // the path bends off that line at a random point to its side.
    const double dx = q.x() - p.x();
    const double dy = q.y() - p.y();
    const double along = geoRandom() / static_cast<double>(kGeoRandomMax);
    double aside = kMinBend + (1.0 - kMinBend) * geoRandom() / static_cast<double>(kGeoRandomMax);
    if (geoRandom() % 2 == 0)
        aside = -aside;
    const GeoPoint2D bend(p.x() + along * dx - aside * dy, p.y() + along * dy + aside * dx);
    int crossings = 0;
    const GeoPoint2D legs[2][2] = {{p, bend}, {bend, q}};
    for (const auto& leg : legs) {
        const GeoPoint2D& from = leg[0];
        const GeoPoint2D& to = leg[1];
        bool doubtful = false;
        const bool visited = grid.visit(from, to, [&](const CCurveGrid::Entry& entry) {
            const CBooleanPath* path = other.Path(entry.path);
            const CBooleanCurve* booleanCurve = path ? path->Curve(entry.curve) : nullptr;
            const GeoCurve* curve = booleanCurve ? booleanCurve->Curve() : nullptr;
            if (!curve || boxesApart(from, to, booleanCurve->GetExtent()))
                return true;
            const SegmentHit hit = curve->type() == GeoCurve::eSegment
                ? segmentSegmentHit(from, to, static_cast<const GeoSegment2D&>(*curve))
                : SegmentHit::Doubtful;
            if (hit == SegmentHit::Doubtful)
                doubtful = true;
            else if (hit == SegmentHit::Hit)
                ++crossings;
            return !doubtful;
        });
        if (!visited || doubtful)
            return GeoStatus::NoFurtherResult;
    }
    const int status = neighbour->Status();
    m_status = crossings % 2 == 0 ? status : (status == eInside ? eOutside : eInside);
    return GeoStatus::Success;
}

long CBooleanPath::Classify(CPathList& other)
{
    return Classify(other, nullptr);
}

long CBooleanPath::Classify(CPathList& other, const CCurveBands* bands)
{
    long status = GeoStatus::NoFurtherResult;
    for (int i = 0; i < size(); ++i) {
        std::unique_ptr<CRay> ray;
        bool horizontal = false;
        if (bands) {
            status = castAxisRay(*Curve(i), ray, horizontal);
        } else {
            CRay* cast = nullptr;
            status = Curve(i)->CastRay(cast);
            ray.reset(cast);
        }
        if (status != GeoStatus::Success)
            continue;
        // A local side: a doubtful count must leave the status as it was.
        int side = 0;
        int crossings = 0;
        status = bands ? other.UpdateInOrOut(ray.get(), side, crossings, *bands, horizontal)
                       : other.UpdateInOrOut(ray.get(), side, crossings);
        if (status != GeoStatus::Success)
            continue;
        if (side != 0)
            m_status = side;
        else
            m_status = crossings % 2 != 0 ? eInside : eOutside;
        return GeoStatus::Success;
    }
    return status;
}

long CPathList::Classify(CPathList& other)
{
    // Other's curves stay where they are while this list is classified against them. Bands
    // pay only for many pieces: a few rays cost less than filing every curve.
    int unclassified = 0;
    for (int i = 0; i < size(); ++i)
        if (Path(i) && Path(i)->Status() == CBooleanPath::eFree)
            ++unclassified;
    // Many pieces: most take their status from a neighbour along a short path, and the
    // bands for the rays of the others are filed only once a ray is needed.
    const bool many = unclassified >= kPiecesForBands;
    CCurveGrid grid;
    const bool gridded = unclassified >= kPiecesForGrid && grid.build(other);
    CCurveBands bands;
    enum { eNotFiled, eFiled, eNotWanted } banded = many ? eNotFiled : eNotWanted;
    int rays = 0;
    long firstFailure = GeoStatus::Success;
    for (int i = 0; i < size(); ++i) {
        CBooleanPath* path = Path(i);
        if (!path || path->Status() != CBooleanPath::eFree)
            continue;
        long status = gridded ? path->ClassifyFromNeighbour(other, grid) : GeoStatus::NoFurtherResult;
        if (status != GeoStatus::Success && banded == eNotFiled && ++rays > kRaysBeforeBands)
            banded = bands.build(other) ? eFiled : eNotWanted;
        for (int attempt = 0; attempt < kClassifyAttempts && status != GeoStatus::Success; ++attempt)
            status = path->Classify(other, banded == eFiled ? &bands : nullptr);
        if (status != GeoStatus::Success && firstFailure == GeoStatus::Success)
            firstFailure = status;
    }
    return firstFailure;
}

long CBooleanPath::Orient(CPathList& own)
{
    long status = GeoStatus::NoFurtherResult;
    for (int i = 0; i < size(); ++i) {
        CRay* cast = nullptr;
        status = Curve(i)->CastRay(cast);
        const std::unique_ptr<CRay> ray(cast);
        if (status != GeoStatus::Success)
            continue;
        int crossings = 0;
        int coincidentTouches = 0;
        std::vector<CBooleanPath*> coincident;
        for (int k = 0; k < own.size() && status == GeoStatus::Success; ++k) {
            CBooleanPath* path = own.Path(k);
            if (!path)
                continue;
            int touches = 0;
            status = path->Intercept(ray.get(), true, crossings, touches);
            if (status == GeoStatus::Success && path != this && touches > 0) {
                coincident.push_back(path);
                coincidentTouches += touches;
            }
        }
        if (status != GeoStatus::Success)
            continue;
        // Struck out only after a clean count: a doubtful ray proves no coincidence.
        for (CBooleanPath* path : coincident)
            path->SetStatus(eStruckOut);
        if (coincidentTouches % 2 != 0)
            m_status = eStruckOut; // with its copies, an even number of outlines bounds nothing
        else if (crossings % 2 == 0)
            return reverse();
        return GeoStatus::Success;
    }
    return status;
}

long CPathList::Orient()
{
    for (int i = 0; i < size(); ++i) {
        CBooleanPath* path = Path(i);
        if (!path)
            continue;
        long status = GeoStatus::NoFurtherResult;
        for (int attempt = 0; attempt < kOrientAttempts && status != GeoStatus::Success; ++attempt)
            status = path->Orient(*this);
        if (status != GeoStatus::Success)
            return status;
    }
    deletePathsWhere([](const CBooleanPath& path) { return path.Status() == CBooleanPath::eStruckOut; });
    return GeoStatus::Success;
}

bool CPathList::HitTest(const GeoPoint2D& p)
{
    if (size() == 0)
        return false;
    for (int attempt = 0; attempt < kHitTestAttempts; ++attempt) {
        const double angle = geoRandom() / static_cast<double>(kGeoRandomMax) * kTwoPi;
        CRay ray(p, GeoPoint2D(std::sin(angle), std::cos(angle)));
        int crossings = 0;
        bool onBoundary = false;
        bool clean = true;
        for (int i = 0; i < size() && clean; ++i) {
            CBooleanPath* path = Path(i);
            if (!path)
                continue;
            int touches = 0;
            clean = path->Intercept(&ray, true, crossings, touches) == GeoStatus::Success;
            onBoundary = onBoundary || touches > 0;
        }
        if (clean)
            return !onBoundary && crossings % 2 != 0;
    }
    return false;
}

} // namespace VynSystem
