// Lengths along an outline's contour as garment construction counts them: the
// spans of darts, folds and clips are dead zones, a stretch on a shirring side
// counts in the shirring's proportion. Also the place at a length, the insertion
// of a point at a distance and the proportional move of a stretch. Every walk
// checks that the points it starts and ends on are on this ring before anything
// moves: a point off the ring would never be met.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/PointGeometry.h"
#include "model/VynShirring.h"

#include <cmath>
#include <vector>

namespace VynSystem {

namespace {

constexpr double kLengthTolerance = 0.00001;
// Lengths this short ask for no walk at all.
constexpr double kNoLength = 0.000001;
constexpr short kPlaceOnExistingPoint = 5;
constexpr short kPlaceOnNewPoint = 6;
constexpr short kPlaceOnSplitCurve = 7;
constexpr short kPlaceInFold = 14;

CDbPointVYN* neighbour(const CDbPointVYN* point, bool forward)
{
    return point->gabaritNeighborContourVector(forward);
}

bool isCurveInterior(const CDbPointVYN* point)
{
    return point->type() == PointFeature::TypeCurve;
}

// How one segment counts: not at all in a dart or fold, by the shirring's
// proportion on a shirring side, else by its length.
struct CountedSegment {
    bool deadZone = false;
    double proportion = 1.0;
    double length = 0.0;
};

CountedSegment countSegment(const GabaritObject& outline, const CDbPointVYN* p, const CDbPointVYN* q)
{
    CountedSegment segment;
    if (outline.segmentInFoldOrClip(p, q)) {
        segment.deadZone = true;
        return segment;
    }
    VynShirring* shirring = nullptr;
    short side = 0;
    if (outline.segmentInShirring(p, q, &shirring, &side) && shirring != nullptr)
        segment.proportion = shirring->SHR_longHaveProportionShirring(side, 1.0);
    segment.length = p->distance(*q) * segment.proportion;
    return segment;
}

double ringPerimeter(const CDbPointVYN* head)
{
    double perimeter = 0.0;
    if (head == nullptr)
        return perimeter;
    const CDbPointVYN* point = head;
    do {
        perimeter += point->distance(*point->next());
        point = point->next();
    } while (point != head);
    return perimeter;
}

} // namespace

double GabaritObject::getContourLength(CDbPointVYN* from, CDbPointVYN* to, CDbPointVYN* stop, bool forward) const
{
    VYN_REQUIRE(from != nullptr && to != nullptr && stop != nullptr);
    requireOnRing(from);
    requireOnRing(to);
    requireOnRing(stop);
    double length = 0.0;
    if (from == to || from == stop)
        return length;
    const CDbPointVYN* p = from;
    for (;;) {
        const CDbPointVYN* q = neighbour(p, forward);
        length += countSegment(*this, p, q).length;
        if (q == to || q == stop)
            return length;
        p = q;
    }
}

double GabaritObject::contourLengthWithoutDeadZones(CDbPointVYN* from, CDbPointVYN* to) const
{
    VYN_REQUIRE(from != nullptr && to != nullptr);
    return getContourLength(from, to, to, true);
}

double GabaritObject::getSegmentLengthControlContour(CDbPointVYN* from, CDbPointVYN* to) const
{
    VYN_REQUIRE(from != nullptr && to != nullptr);
    requireOnRing(from);
    requireOnRing(to);
    // The walk runs on its own cursor: the outline's cursor is left where it was.
    // Each step either moves on or jumps across a dart: a walk longer than two turns
    // of the ring goes round a dart whose points do not face each other.
    const int longestWalk = 2 * (gabaritContourVectorQty() + 1);
    int steps = 0;
    double length = 0.0;
    CDbPointVYN* cursor = from;
    while (cursor != to) {
        VYN_REQUIRE(++steps <= longestWalk);
        CDbPointVYN* const p = cursor;
        CDbPointVYN* const q = p->next();
        short number = 0;
        if (DartContour* dart = pICGabIsWhichDart(p, &number)) {
            if (dart->pICIsInThisDart(q, nullptr)) {
                if (dart->pICIsInThisDart(to, nullptr))
                    break;
                // The dart is closed: its span counts nothing and the walk goes on
                // from the facing point.
                cursor = dart->pICGetVector(DartContour::pICGetOppositePosition(number));
                requireOnRing(cursor);
                if (cursor == from)
                    break;
                continue;
            }
            length += p->distance(*q);
        } else {
            const Fold* fold = PLI_gabIsInWhichFold(p);
            if (fold == nullptr || !fold->PLI_isInThisFold(q))
                length += p->distance(*q);
        }
        cursor = q;
        if (cursor == from)
            break;
    }
    return length;
}

double GabaritObject::totalDistanceAlongAnAxis(bool across, CDbPointVYN* from, CDbPointVYN* to, CDbPointVYN* axisA,
                                               CDbPointVYN* axisB) const
{
    VYN_REQUIRE(from != nullptr && to != nullptr && axisA != nullptr && axisB != nullptr);
    requireOnRing(from);
    requireOnRing(to);
    double distance = 0.0;
    for (const CDbPointVYN* p = from; p != to; p = p->next()) {
        const CDbPointVYN* q = p->next();
        if (!segmentInFoldOrClip(p, q))
            distance += PointGeometry::distanceAlongAnAxis(across, p, q, axisA, axisB);
    }
    return distance;
}

GeoPoint2D GabaritObject::vectorByContourLength(CDbPointVYN* start, double length, bool forward, CDbPointVYN* out,
                                                CDbPointVYN** before, CDbPointVYN** after, bool* onPoint) const
{
    VYN_REQUIRE(start != nullptr);
    VYN_REQUIRE(length >= -kNoLength);
    requireOnRing(start);
    GeoPoint2D displacement;
    double counted = 0.0;
    double lastProportion = 1.0;
    CDbPointVYN* behind = start;
    CDbPointVYN* ahead = start;
    while (10.0 * (counted - length) < -kLengthTolerance) {
        behind = ahead;
        ahead = neighbour(ahead, forward);
        const CountedSegment segment = countSegment(*this, behind, ahead);
        if (!segment.deadZone) {
            counted += segment.length;
            displacement = displacement + (*ahead - *behind);
            if (segment.length > 0.0)
                lastProportion = segment.proportion;
        }
        // A whole turn that counts nothing would turn for ever.
        VYN_REQUIRE(ahead != start || counted > kLengthTolerance);
    }
    const bool placeOnPoint = std::abs(counted - length) <= kLengthTolerance;
    GeoPoint2D place = *ahead;
    if (!placeOnPoint) {
        // The last segment went too far: step back by the overshoot in that segment's
        // own units, for the displacement and the place alike.
        const double stepBack = (counted - length) / lastProportion;
        GeoPoint2D unit;
        PointGeometry::directorUnit(*behind, *ahead, &unit);
        displacement = displacement + stepBack * unit;
        PointGeometry::vectorManagementUnitDist(ahead, stepBack, behind, ahead, &place);
    }
    if (out != nullptr)
        out->setXY(place.x(), place.y());
    if (before != nullptr)
        *before = behind;
    if (after != nullptr)
        *after = ahead;
    if (onPoint != nullptr)
        *onPoint = placeOnPoint;
    return displacement;
}

bool GabaritObject::addPointPerimeter(CDbGroupObject* piece, CDbPointVYN* start, CDbPointVYN* a, CDbPointVYN* b,
                                      double distance, const GradationData* nest, CDbPointVYN** point,
                                      CurveObject** curve1, CurveObject** curve2, short* code)
{
    VYN_REQUIRE(start != nullptr && a != nullptr && b != nullptr);
    VYN_REQUIRE(point != nullptr && code != nullptr);
    requireOnRing(a);
    requireOnRing(b);
    // The walk goes round as often as the distance asks: a ring of no length never
    // gets there.
    VYN_REQUIRE(ringPerimeter(m_firstContourVector) > kLengthTolerance);

    *code = 0;
    *point = nullptr;
    CurveObject* firstHalf = nullptr;
    CurveObject* secondHalf = nullptr;
    if (curve1 != nullptr)
        *curve1 = nullptr;
    if (curve2 != nullptr)
        *curve2 = nullptr;

    const bool forward = start == a;
    m_currentContourVector = forward ? a : b;
    double remaining = distance;
    CDbPointVYN* p = nullptr;
    CDbPointVYN* q = nullptr;
    for (;;) {
        p = m_currentContourVector;
        q = neighbour(p, forward);
        const double segment = p->distance(*q);
        if (std::abs(segment - remaining) <= kLengthTolerance) {
            m_currentContourVector = q;
            *point = q;
            *code = kPlaceOnExistingPoint;
            return true;
        }
        if (segment > remaining)
            break;
        remaining -= segment;
        m_currentContourVector = q;
    }

    const Fold* fold = PLI_gabIsInWhichFold(p);
    if (fold != nullptr && fold == PLI_gabIsInWhichFold(q)) {
        *point = q;
        *code = kPlaceInFold;
        return true;
    }

    CDbPointVYN* inserted = CDbPointVYN::newVectorObject();
    GeoPoint2D position;
    PointGeometry::vectorManagementUnitDist(p, remaining, q, p, &position);
    inserted->setXY(position.x(), position.y());
    inserted->setType(PointFeature::TypeIntermediate);
    inserted->setVectorSelection(true);

    if (!isCurveInterior(p) && !isCurveInterior(q)) {
        gabaritAddContourVectorBetween(inserted, p, q, piece);
        const double toP = p->distance(*inserted);
        CDbPointVYN::procedureGradeVector(0, p, inserted, q, nest, toP, toP + inserted->distance(*q));
        *point = inserted;
        *code = kPlaceOnNewPoint;
        return true;
    }

    // Inside a curve the split makes the curve's own cut point; the point built here
    // only gave its place.
    CurveObject* curve = nullptr;
    isIntermediateInGabaritCurve(isCurveInterior(p) ? p : q, &curve);
    bool recomputed = false;
    bool split = false;
    try {
        split = curve != nullptr
            && CurveObject::splitCurve(piece, this, curve, inserted, nest, false, nullptr, &firstHalf, &secondHalf,
                                       &recomputed);
    } catch (...) {
        CDbPointVYN::destroyVectorObject(&inserted);
        throw;
    }
    CDbPointVYN::destroyVectorObject(&inserted);
    VYN_REQUIRE(split);
    if (curve1 != nullptr)
        *curve1 = firstHalf;
    if (curve2 != nullptr)
        *curve2 = secondHalf;
    *point = secondHalf->endPoint(CDbGeoObjetVYN::begin);
    *code = kPlaceOnSplitCurve;
    return recomputed;
}

void GabaritObject::moveVectorContourBetween(CDbPointVYN* start, CDbPointVYN* end, CDbPointVYN* ref, double dx,
                                             double dy, bool proportional)
{
    VYN_REQUIRE(start != nullptr && end != nullptr && ref != nullptr);
    requireOnRing(start);
    requireOnRing(end);
    // Every share is measured before the first point moves.
    const double whole = contourLengthWithoutDeadZones(start, end);
    const bool byShare = proportional && std::abs(whole) > kLengthTolerance;
    std::vector<std::pair<CDbPointVYN*, double>> shares;
    for (CDbPointVYN* point = start;; point = point->next()) {
        double share = 1.0;
        if (byShare) {
            const double toEnd = contourLengthWithoutDeadZones(point, end);
            share = ref == start ? toEnd / whole : (whole - toEnd) / whole;
        }
        shares.emplace_back(point, share);
        if (point == end)
            break;
    }
    for (const auto& [point, share] : shares) {
        m_currentContourVector = point;
        point->setXY(point->x() + share * dx, point->y() + share * dy);
    }
    m_currentContourVector = end->next();
}

} // namespace VynSystem
