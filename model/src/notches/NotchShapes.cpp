// Notch geometry. The inside of an outline is told by its turning direction alone,
// so every normal here is the left normal of the travel direction, turned round
// when the inside lies on the right.
#include "model/NotchShapes.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/GabaritObject.h"
#include "model/Notch.h"
#include "model/PointFeature.h"
#include "model/PointGeometry.h"

#include <QLineF>

#include <cmath>

namespace VynSystem {

namespace {

// Two normals whose sum is shorter than this per coordinate cancel: the contour
// turns back on itself at the point.
constexpr double kCancellingNormals = 0.1;
constexpr double kDepthTolerance = 1e-5;
constexpr double kOnSegmentTolerance = 1e-6;
constexpr double kHalf = 0.5;
constexpr double kQuarterTurnDegrees = 90.0;

GeoPoint2D rot90(const GeoPoint2D& v)
{
    return GeoPoint2D(-v.y(), v.x());
}

bool samePoint(const GeoPoint2D& a, const GeoPoint2D& b)
{
    return PointGeometry::equalVector(a, b);
}

// Whether the requested side lies to the left of the travel direction.
bool sideIsLeft(bool inside, ClockwiseGabarit cw)
{
    return inside == (cw == InsideOnLeft);
}

int findSegment(const std::vector<GeoSegment2D>& segments, const GeoSegment2D& wanted)
{
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].equals(wanted))
            return static_cast<int>(i);
    }
    return -1;
}

// The kept orientation of the point or its average normal, towards the side the depth cuts.
bool notchDirection(const PointFeature& point, const GeoPoint2D& prev, const GeoPoint2D& next,
                    const Notch& notch, ClockwiseGabarit cw, GeoPoint2D* direction)
{
    if (notch.keep_orientation()) {
        GeoPoint2D kept(static_cast<double>(point.orientationX()), static_cast<double>(point.orientationY()));
        kept = kept.normalized();
        *direction = notch.depth() < 0.0f ? -kept : kept;
        return true;
    }
    return calculateAverageNormal(notch.depth() > 0.0f, cw, point, prev, next, direction);
}

} // namespace

GeoPoint2D calculateSegmentNormal(bool inside, ClockwiseGabarit cw, const GeoPoint2D& p1, const GeoPoint2D& p2)
{
    VYN_REQUIRE(!samePoint(p1, p2));
    const GeoPoint2D left = rot90(p2 - p1).normalized();
    return sideIsLeft(inside, cw) ? left : -left;
}

GeoPoint2D normalInsideOutside(bool inside, GabaritObject* outline, const GeoPoint2D& p1, const GeoPoint2D& p2)
{
    VYN_REQUIRE(outline != nullptr);
    return calculateSegmentNormal(inside, outline->clockwiseGabarit(), p1, p2);
}

void normal2InternalExternal(bool inside, ClockwiseGabarit cw, CDbPointVYN* a, CDbPointVYN* b, CDbPointVYN* out)
{
    VYN_REQUIRE(a != nullptr && b != nullptr && out != nullptr);
    VYN_REQUIRE(!samePoint(*a, *b));
    if (a->next() != b) {
        VYN_REQUIRE(b->next() == a);
        std::swap(a, b);
    }
    const GeoPoint2D normal = calculateSegmentNormal(inside, cw, *a, *b);
    out->setXY(normal.x(), normal.y());
}

bool calculateAverageNormal(bool inside, ClockwiseGabarit cw, const GeoPoint2D& p, const GeoPoint2D& prev,
                            const GeoPoint2D& next, GeoPoint2D* out)
{
    VYN_REQUIRE(out != nullptr);
    const bool onPrev = samePoint(p, prev);
    const bool onNext = samePoint(p, next);
    if (onPrev && onNext) {
        *out = GeoPoint2D(0.0, 0.0);
        return false;
    }
    if (onPrev) {
        *out = calculateSegmentNormal(inside, cw, p, next).normalized();
        return true;
    }
    if (onNext) {
        *out = calculateSegmentNormal(inside, cw, prev, p).normalized();
        return true;
    }
    const GeoPoint2D sum = calculateSegmentNormal(inside, cw, prev, p) + calculateSegmentNormal(inside, cw, p, next);
    if (std::abs(sum.x()) < kCancellingNormals && std::abs(sum.y()) < kCancellingNormals)
        *out = sideIsLeft(inside, cw) ? (p - next).normalized() : (next - p).normalized();
    else
        *out = sum.normalized();
    return true;
}

void calculateOrientationNotch(ClockwiseGabarit cw, PointFeature* point, const GeoPoint2D& prev,
                               const GeoPoint2D& next)
{
    VYN_REQUIRE(point != nullptr);
    GeoPoint2D normal;
    if (calculateAverageNormal(true, cw, *point, prev, next, &normal))
        point->setVectorDirectionNotch(static_cast<float>(normal.x()), static_cast<float>(normal.y()));
    else
        point->setVectorDirectionNotch(1.0f, 0.0f);
}

void giveOrientationNotch(GabaritObject* outline, CDbPointVYN* point)
{
    VYN_REQUIRE(outline != nullptr);
    VYN_REQUIRE(point != nullptr);
    const CDbPointVYN* previous = point->gabaritNeighborContourVector(false);
    const CDbPointVYN* following = point->gabaritNeighborContourVector(true);
    VYN_REQUIRE(previous != nullptr && following != nullptr);
    calculateOrientationNotch(outline->clockwiseGabarit(), point, *previous, *following);
}

void calculateOrientationNotchOnVector(GabaritObject* outline)
{
    VYN_REQUIRE(outline != nullptr);
    CDbPointVYN* head = outline->gabaritContourVectors();
    if (!head)
        return;
    // Set at a dart's end or capuchin vector: the fold points that follow keep
    // the orientation their capuchin gave them.
    bool skipping = false;
    CDbPointVYN* point = head;
    do {
        const PointFeature::PointAttribute attribute = point->attribute();
        const bool oriented = attribute == PointFeature::NotchSimple || attribute == PointFeature::NotchDouble
            || attribute == PointFeature::NotchV || attribute == PointFeature::NotchCustom;
        bool handle = oriented;
        if (oriented) {
            Fold* fold = nullptr;
            DartContour* dart = nullptr;
            short side = 0;
            short number = 0;
            if (outline->PLI_gabIsInWhichFold(point, &fold, &side, &number)) {
                handle = !skipping && number != Fold::kClose && number != Fold::kOther
                    && number != Fold::kCapuchinVector;
            } else if (outline->pICGabIsWhichDart(point, &dart, &number)
                       && (number == DartContour::kCloseEnd || number == DartContour::kOtherEnd
                           || number == DartContour::kCapuchinVector)) {
                skipping = true;
                handle = false;
            } else {
                skipping = false;
            }
        }
        // Custom notches keep the orientation their user gave them.
        if (handle && attribute != PointFeature::NotchCustom) {
            giveOrientationNotch(outline, point);
            outline->gabaritAddCurrentContourVector(point);
        }
        point = point->next();
    } while (point && point != head);
}

bool getVectorAccordingDistance(const GeoPoint2D& p, const GeoPoint2D& neighbour, const GeoPoint2D& dir,
                                const std::vector<GeoSegment2D>& segments, double dist,
                                std::vector<GeoPoint2D>* path, GeoPoint2D* out)
{
    VYN_REQUIRE(out != nullptr);
    const GeoPoint2D foot = neighbour.projected(p, p + rot90(dir));
    if (foot == p)
        return false;
    const GeoPoint2D sideStart = p + dist * (foot - p).normalized();
    const GeoSegment2D sideLine(sideStart, sideStart + dir);

    bool forward = true;
    int index = findSegment(segments, GeoSegment2D(p, neighbour));
    if (index < 0) {
        forward = false;
        index = findSegment(segments, GeoSegment2D(neighbour, p));
    }
    if (index < 0)
        return false;

    const int count = static_cast<int>(segments.size());
    for (int step = 0; step < count; ++step) {
        const GeoSegment2D& segment = segments[static_cast<std::size_t>(index)];
        GeoPoint2D crossing;
        if (GeoSegment2D::intersectionPoint(sideLine, segment, crossing) == eOnePoint
            && segment.contains(crossing, kOnSegmentTolerance)) {
            *out = crossing;
            return true;
        }
        // The contour is closed: the walk wraps round the ends of the segment list.
        index = forward ? (index + 1) % count : (index + count - 1) % count;
        if (path != nullptr) {
            const GeoSegment2D& reached = segments[static_cast<std::size_t>(index)];
            path->push_back(forward ? reached.p1() : reached.p2());
        }
    }
    return false;
}

bool calculateVectorAdjacentNotch(const GeoPoint2D& p, const GeoPoint2D& prev, const GeoPoint2D& next,
                                  const GeoPoint2D& dir, float width, const std::vector<GeoSegment2D>& segments,
                                  GeoPoint2D* out1, GeoPoint2D* out2, std::vector<GeoPoint2D>* path)
{
    VYN_REQUIRE(out1 != nullptr);
    VYN_REQUIRE(out2 != nullptr);
    if (p == prev || p == next || prev == next)
        return false;
    const double halfWidth = static_cast<double>(width) * kHalf;
    const bool towardsPrev = getVectorAccordingDistance(p, prev, dir, segments, halfWidth, path, out1);
    const bool towardsNext = getVectorAccordingDistance(p, next, dir, segments, halfWidth, path, out2);
    return towardsPrev && towardsNext;
}

bool calculate_V_Notch(const PointFeature& point, const GeoPoint2D& prev, const GeoPoint2D& next,
                       const Notch& notch, ClockwiseGabarit cw, const std::vector<GeoSegment2D>& segments,
                       GeoPoint2D* out1, GeoPoint2D* out2, GeoPoint2D* out3, std::vector<GeoPoint2D>* path)
{
    VYN_REQUIRE(out1 != nullptr);
    VYN_REQUIRE(out2 != nullptr);
    VYN_REQUIRE(out3 != nullptr);
    const double depth = static_cast<double>(notch.depth());
    if (std::abs(depth) <= kDepthTolerance)
        return false;
    GeoPoint2D direction;
    if (!notchDirection(point, prev, next, notch, cw, &direction))
        return false;
    if (!calculateVectorAdjacentNotch(point, prev, next, direction, notch.perimeter_width(), segments, out1, out2,
                                      path))
        return false;
    const GeoPoint2D base = GeoPoint2D(point).projected(*out1, *out2);
    PointGeometry::vectorUnitDirectorDist(&base, std::abs(depth), &direction, out3);
    return true;
}

namespace {

// An opening that misses the contour along the kept orientation, or whose ends lie
// farther than the depth, is rebuilt along the average normal.
bool openingIsUnsound(const GeoPoint2D& point, const GeoPoint2D& direction, double depth, const GeoPoint2D& end1,
                      const GeoPoint2D& end2)
{
    if (point.distance(end2) > std::abs(depth) || point.distance(end1) > std::abs(depth))
        return true;
    const GeoSegment2D opening(end2, end1);
    GeoPoint2D crossing;
    if (GeoSegment2D::intersectionPoint(opening, GeoSegment2D(point, point + direction), crossing) != eOnePoint)
        return true;
    return !opening.contains(crossing, kOnSegmentTolerance);
}

} // namespace

bool calculate_U_Notch(const PointFeature& point, const GeoPoint2D& prev, const GeoPoint2D& next,
                       const Notch& notch, ClockwiseGabarit cw, const std::vector<GeoSegment2D>& segments,
                       GeoPoint2D* out1, GeoPoint2D* out2, GeoPoint2D* out3, GeoPoint2D* out4,
                       std::vector<GeoPoint2D>* path)
{
    VYN_REQUIRE(out1 != nullptr);
    VYN_REQUIRE(out2 != nullptr);
    VYN_REQUIRE(out3 != nullptr);
    VYN_REQUIRE(out4 != nullptr);
    const double depth = static_cast<double>(notch.depth());
    GeoPoint2D direction;
    if (!notchDirection(point, prev, next, notch, cw, &direction))
        return false;
    bool adjacent = calculateVectorAdjacentNotch(point, prev, next, direction, notch.perimeter_width(), segments,
                                                 out1, out2, path);
    if (!adjacent || openingIsUnsound(point, direction, depth, *out1, *out2)) {
        if (!calculateAverageNormal(depth > 0.0, cw, point, prev, next, &direction))
            return false;
        adjacent = calculateVectorAdjacentNotch(point, prev, next, direction, notch.perimeter_width(), segments,
                                                out1, out2, path);
    }
    if (!adjacent)
        return false;

    const GeoPoint2D bottomCentre = GeoPoint2D(point) + std::abs(depth) * direction;
    const double halfBottom = static_cast<double>(notch.internal_width()) * kHalf;
    GeoPoint2D corner3 = bottomCentre + direction.rotated(-kQuarterTurnDegrees) * halfBottom;
    GeoPoint2D corner4 = bottomCentre + direction.rotated(kQuarterTurnDegrees) * halfBottom;
    QPointF unused;
    if (QLineF(*out2, corner3).intersects(QLineF(*out1, corner4), &unused) == QLineF::BoundedIntersection)
        std::swap(corner3, corner4);
    *out4 = corner3;
    *out3 = corner4;
    return true;
}

void calculate_Slit_Or_T_Notch(PointFeature* point, const GeoPoint2D& prev, const GeoPoint2D& next,
                               ClockwiseGabarit cw, float length, float width, const GeoPoint2D& dir)
{
    VYN_REQUIRE(point != nullptr);
    point->setAttribute(PointFeature::NotchCustom);
    if (dir == GeoPoint2D(0.0, 0.0))
        calculateOrientationNotch(cw, point, prev, next);
    else
        point->setVectorDirectionNotch(static_cast<float>(dir.x()), static_cast<float>(dir.y()));
    // The orientation spans the slit.
    point->setVectorDirectionNotch(point->orientationX() * length, point->orientationY() * length);
    NotchInside custom = point->customNotch();
    custom.depth = static_cast<double>(length);
    custom.close_width = static_cast<double>(width);
    point->setCustomNotch(custom);
    point->setNotchLength(std::abs(width) <= kDepthTolerance ? 0.0f : width);
}

void calculate_Slit_Or_T_Notch(PointFeature* point, const GeoPoint2D& prev, const GeoPoint2D& next,
                               ClockwiseGabarit cw, float length, float width)
{
    calculate_Slit_Or_T_Notch(point, prev, next, cw, length, width, GeoPoint2D(0.0, 0.0));
}

} // namespace VynSystem
