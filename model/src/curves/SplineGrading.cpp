// Spline grading and editing: the per-size refit that grades the intermediate points,
// the grading of control points between the ends, and the edits of the control-point
// list (insert, remove, snap, turn into a piece point, cut, join, reverse, copy).
//
// Every edit that changes the number of control points reallocates the intermediate
// points without placing them: the piece's recomputation places them.
#include "model/SplineObject.h"

#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveManip.h"
#include "model/GabaritObject.h"
#include "model/GradationData.h"
#include "model/IrregularGradation.h"
#include "model/LineObject.h"
#include "model/PointGeometry.h"

#include "core/VynErrors.h"
#include "geometry/Nurbs.h"
#include "geometry/Segment2D.h"

#include <algorithm>
#include <memory>

namespace VynSystem {

namespace {

// Two positions closer than this are one point (ends of a cut, samples of a snap).
constexpr double kSamePositionTolerance = 6e-5;
// A snapped control point may lie this far from the sampled polyline.
constexpr double kSnapSegmentTolerance = 0.1;
// A cut point may lie this far from the spline.
constexpr double kCutTolerance = 0.2;

struct PointDestroyer {
    void operator()(CDbPointVYN* point) const
    {
        if (point)
            CDbPointVYN::destroyVectorObject(&point);
    }
};
using OwnedPoint = std::unique_ptr<CDbPointVYN, PointDestroyer>;

void destroyPoints(QVector<CDbPointVYN*>& points)
{
    for (CDbPointVYN*& point : points) {
        if (point)
            CDbPointVYN::destroyVectorObject(&point);
    }
    points.clear();
}

// Graded position minus own position, in the 0-based size s of the nest.
GeoPoint2D offsetInSize(const CDbPointVYN& point, const GradationData& nest, short s)
{
    GeoPoint2D graded;
    point.transferGradationInAbsoluteSpeed(nest.getNumberBreakIndex(static_cast<short>(s + 1)), &graded);
    return graded - point.position();
}

// A copy placed elsewhere: the grading and attributes of the source, a new position.
CDbPointVYN* copyPlacedAt(const CDbPointVYN& source, const GeoPoint2D& position)
{
    CDbPointVYN* copy = source.copyTheVector();
    copy->setXY(position.x(), position.y());
    return copy;
}

// Joins the two contour points that bracket a curve directly, dropping the curve's
// intermediate points from the ring before they are destroyed.
void linkDirectly(CDbPointVYN* first, CDbPointVYN* last)
{
    first->setNext(last);
    last->setPrevious(first);
}

} // namespace

// --- Grading --------------------------------------------------------------------------------

void SplineObject::calculGradationCurve(const GradationData* nest)
{
    if (!GradationData::isGradationNestDefined(nest) || nest->gradationNum() < 2)
        return;
    // Without control points a spline is never refitted: there is no per-size shape to take.
    if (controlPoints().isEmpty())
        return;
    const short sizeCount = nest->gradationNum();
    const short n = pointNumber();
    CDbPointVYN* start = endPoint(CDbGeoObjetVYN::begin);
    CDbPointVYN* end = endPoint(CDbGeoObjetVYN::end);
    VYN_REQUIRE(start != nullptr && end != nullptr);
    const QVector<CDbPointVYN*> controls = controlPoints();
    for (const CDbPointVYN* control : controls)
        VYN_REQUIRE(control != nullptr);
    // Checked before anything is graded, so that a refusal leaves the spline as it was.
    for (short i = 2; i <= n - 1; ++i) {
        const CDbPointVYN* point = getCurvePointByIndex(i);
        VYN_REQUIRE(point != nullptr);
        if (point->isIrregular())
            VYN_REQUIRE(point->irregularGradation()->size() == sizeCount);
    }

    // The curve parameters that place the automatically graded controls, measured once
    // on this spline (and before any change: a spline without NURBS is refused here).
    QVector<double> lengths(controls.size(), 0.0);
    double startLength = 0.0;
    double endLength = 0.0;
    const bool anyAutomatic = std::any_of(controls.cbegin(), controls.cend(),
                                          [](const CDbPointVYN* control) { return control->isCtrlAutoGrade(); });
    if (anyAutomatic) {
        for (int j = 0; j < controls.size(); ++j)
            lengths[j] = getLengthByPosition(start, controls[j]);
        startLength = getLengthByPosition(start, start);
        endLength = getLengthByPosition(start, end);
    }

    CDbPointVYN::setVectorInIrregular(start, nest);
    for (CDbPointVYN* control : controls)
        CDbPointVYN::setVectorInIrregular(control, nest);
    CDbPointVYN::setVectorInIrregular(end, nest);

    for (short s = 0; s < sizeCount; ++s) {
        SplineObject sized;
        OwnedPoint sizedStart(copyPlacedAt(*start, *start + offsetInSize(*start, *nest, s)));
        OwnedPoint sizedEnd(copyPlacedAt(*end, *end + offsetInSize(*end, *nest, s)));
        QVector<CDbPointVYN*>& sizedStored = sized.storedPoints();
        sizedStored.fill(nullptr, n);
        sizedStored[0] = sizedStart.get();
        sizedStored[n - 1] = sizedEnd.get();

        for (int j = 0; j < controls.size(); ++j) {
            const CDbPointVYN& control = *controls[j];
            GeoPoint2D position;
            if (control.isCtrlAutoGrade()) {
                // Interpolated by curve parameter between the nearest manually graded
                // neighbours (or the ends).
                int before = j - 1;
                while (before >= 0 && controls[before]->isCtrlAutoGrade())
                    --before;
                int after = j + 1;
                while (after < controls.size() && controls[after]->isCtrlAutoGrade())
                    ++after;
                const CDbPointVYN& previous = before >= 0 ? *controls[before] : *start;
                const CDbPointVYN& following = after < controls.size() ? *controls[after] : *end;
                const double lP = before >= 0 ? lengths[before] : startLength;
                const double lN = after < controls.size() ? lengths[after] : endLength;
                const GeoPoint2D gP = offsetInSize(previous, *nest, s);
                const GeoPoint2D gN = offsetInSize(following, *nest, s);
                const double ratio = lN == lP ? 0.0 : (lengths[j] - lP) / (lN - lP);
                position = control + gP + (gN - gP) * ratio;
            } else {
                control.transferGradationInAbsoluteSpeed(nest->getNumberBreakIndex(static_cast<short>(s + 1)),
                                                          &position);
            }
            sized.controlPoints().append(copyPlacedAt(control, position));
        }

        sized.allocateInternalPoints();
        sized.calculateCurve();
        // The same control count gives the same sample count; anything else is a broken fit.
        VYN_REQUIRE(sized.pointNumber() == n);

        for (short i = 2; i <= n - 1; ++i) {
            CDbPointVYN* point = getCurvePointByIndex(i);
            if (!point->isIrregular()) {
                CDbPointVYN::setVectorInIrregular(point, nest);
                point->irregularGradation()->setTemporary(false);
            }
            IrregularGradationData* record = point->irregularGradation();
            record->setIndexMedium(t_1_Based(nest->mediumIndex()));
            const CDbPointVYN* sizedPoint = sized.getCurvePointByIndex(i);
            VYN_REQUIRE(sizedPoint != nullptr);
            record->setGradation(t_0_Based(s), *sizedPoint - *point);
        }
        // The copies of the ends are not the working spline's to destroy: it only owns
        // its intermediate and control points.
        sizedStored[0] = nullptr;
        sizedStored[n - 1] = nullptr;
    }

    start->transformGradationInRegular(nest);
    for (CDbPointVYN* control : controls)
        control->transformGradationInRegular(nest);
    end->transformGradationInRegular(nest);

    for (int j = 0; j < controls.size(); ++j) {
        if (!controls[j]->isCtrlAutoGrade())
            continue;
        const short onControl = static_cast<short>(kSamplesPerInterval * (j + 1) + 1);
        getCurvePointByIndex(onControl)->copyAllGradation(controls[j]);
    }
}

void SplineObject::procedureGradeVectorControlCurve(short mode, const GradationData* nest)
{
    const GeoNurbs* nurbs = m_fittedCurve.curve();
    CDbPointVYN* start = endPoint(CDbGeoObjetVYN::begin);
    CDbPointVYN* end = endPoint(CDbGeoObjetVYN::end);
    VYN_REQUIRE(nurbs != nullptr && start != nullptr && end != nullptr);
    const double span = nurbs->end() - nurbs->start();
    for (CDbPointVYN* control : controlPoints()) {
        control->setCtrlAutoGrade(false);
        CDbPointVYN::procedureGradeVector(mode, start, control, end, nest, getLengthByPosition(start, control),
                                          span);
    }
}

void SplineObject::graderVectorControlToBeRightCurve(const GradationData*)
{
    VYN_INVALID_OPERATION();
}

// --- Control-point edits -----------------------------------------------------------------------

bool SplineObject::insertControlPoint(CDbGroupObject* piece, GabaritObject* outline, const GeoPoint2D& position,
                                      double tolerance)
{
    const CDbPointVYN* start = endPoint(CDbGeoObjetVYN::begin);
    const CDbPointVYN* end = endPoint(CDbGeoObjetVYN::end);
    const GeoNurbs* nurbs = m_fittedCurve.curve();
    VYN_REQUIRE(start != nullptr && end != nullptr);
    if (nurbs == nullptr || position.equals(*start, tolerance) || position.equals(*end, tolerance))
        return false;

    GeoPoint2D nearest;
    double t = 0.0;
    double distance = 0.0;
    if (nurbs->nearestPoint(position, nearest, t, distance, kPullBackTolerance, false) != 0 || distance > tolerance)
        return false;

    // Where the new point goes is settled before it is made, so that a refusal leaves
    // nothing behind.
    QVector<CDbPointVYN*>& controls = controlPoints();
    int insertAt = controls.size();
    double previousT = nurbs->start();
    for (int i = 0; i < controls.size(); ++i) {
        if (position.equals(*controls[i], tolerance))
            return false;
        GeoPoint2D onCurve;
        double controlT = 0.0;
        double controlDistance = 0.0;
        nurbs->nearestPoint(*controls[i], onCurve, controlT, controlDistance, kPullBackTolerance, false);
        if (previousT < t && t < controlT) {
            insertAt = i;
            break;
        }
        previousT = controlT;
    }

    OwnedPoint added(CDbPointVYN::create());
    added->setXY(nearest.x(), nearest.y());
    CDbPointVYN* before = nullptr;
    CDbPointVYN* after = nullptr;
    if (includedInCurve(&nearest, tolerance, &before, &after))
        CDbPointVYN::procedureGradeVector(0, before, added.get(), after, piece ? piece->getGradation() : nullptr,
                                          0.5, 1.0);

    CDbPointVYN* first = nullptr;
    CDbPointVYN* last = nullptr;
    if (outline) {
        first = getFirstVectorByContourDirection(true);
        last = getLastVectorByContourDirection(true);
    }
    controls.insert(insertAt, added.release());
    if (outline)
        linkDirectly(first, last);
    destroyInternalPoints();
    allocateInternalPoints();
    Create_ID();
    if (outline)
        CurveManip::insertPointsInterior(this, outline);
    return true;
}

void SplineObject::removeControlPoint(CDbGroupObject* piece, GabaritObject* outline, LineObject* line)
{
    QVector<CDbPointVYN*>& controls = controlPoints();
    VYN_REQUIRE(!controls.isEmpty());
    const bool keepsSome = std::any_of(controls.cbegin(), controls.cend(),
                                       [](const CDbPointVYN* control) { return !control->isSelected(); });
    if (!keepsSome) {
        // The whole curve goes, its control points with it; this object may be
        // destroyed by the call.
        CurveObject::removeControlPoint(piece, outline, line);
        return;
    }
    CDbPointVYN* first = nullptr;
    CDbPointVYN* last = nullptr;
    if (outline) {
        first = getFirstVectorByContourDirection(true);
        last = getLastVectorByContourDirection(true);
    }

    // The spline owns its control points: those taken out are freed here.
    QVector<CDbPointVYN*> removed;
    QVector<CDbPointVYN*> kept;
    for (CDbPointVYN* control : controls)
        (control->isSelected() ? removed : kept).append(control);
    controls = kept;
    destroyPoints(removed);

    if (outline)
        linkDirectly(first, last);
    destroyInternalPoints();
    allocateInternalPoints();
    if (outline)
        CurveManip::insertPointsInterior(this, outline);
    Create_ID();
}

void SplineObject::recalculatesControl()
{
    const GeoNurbs* nurbs = m_fittedCurve.curve();
    if (nurbs == nullptr)
        return;
    const QVector<GeoPoint2D> samples = m_fittedCurve.calculateAllPoints(0);
    const QVector<CDbPointVYN*>& stored = storedPoints();
    const int usable = std::min(samples.size(), stored.size());
    for (CDbPointVYN* control : controlPoints()) {
        GeoPoint2D q;
        double t = 0.0;
        double distance = 0.0;
        if (nurbs->nearestPoint(*control, q, t, distance, kPullBackTolerance, false) != 0)
            continue;

        const auto sample = std::find_if(samples.cbegin(), samples.cbegin() + usable, [&q](const GeoPoint2D& p) {
            return p.equals(q, kSamePositionTolerance);
        });
        if (sample != samples.cbegin() + usable) {
            const CDbPointVYN* target = stored[static_cast<int>(sample - samples.cbegin())];
            if (target)
                control->setXY(target->x(), target->y());
            continue;
        }
        for (int j = 0; j + 1 < usable; ++j) {
            if (!PointGeometry::betweenDelta(&samples[j], &q, &samples[j + 1], kSnapSegmentTolerance))
                continue;
            const CDbPointVYN* a = stored[j];
            const CDbPointVYN* b = stored[j + 1];
            // A sampled segment of no length has no parameter to carry over.
            if (a == nullptr || b == nullptr || samples[j].equals(samples[j + 1], kSamePositionTolerance))
                break;
            const GeoSegment2D sampled(samples[j], samples[j + 1]);
            GeoPoint2D foot;
            double u = 0.0;
            double footDistance = 0.0;
            if (sampled.nearestPoint(sampled.projected(q), foot, u, footDistance, false) != 0)
                break;
            GeoPoint2D moved;
            GeoSegment2D(*a, *b).evaluate(u, moved);
            control->setXY(moved.x(), moved.y());
            break;
        }
    }
}

void SplineObject::contronToPointOfPlan(CDbGroupObject* piece, GabaritObject* outline, LineObject* line,
                                        CDbPointVYN** control, PointFeature::PointType type)
{
    QVector<CDbPointVYN*>& controls = controlPoints();
    if (controls.size() < 2) {
        CurveObject::contronToPointOfPlan(piece, outline, line, control, type);
        return;
    }
    VYN_REQUIRE(piece != nullptr && control != nullptr && *control != nullptr);
    VYN_REQUIRE(outline != nullptr || line != nullptr);
    CDbPointVYN* const start = endPoint(CDbGeoObjetVYN::begin);
    CDbPointVYN* const end = endPoint(CDbGeoObjetVYN::end);
    VYN_REQUIRE(start != nullptr && end != nullptr);
    CDbPointVYN* first = nullptr;
    CDbPointVYN* last = nullptr;
    if (outline) {
        first = getFirstVectorByContourDirection(true);
        last = getLastVectorByContourDirection(true);
    }

    CDbPointVYN* corner = CDbPointVYN::newVectorObject();
    (*control)->copyVector(corner);
    corner->setType(type);

    const int at = controls.indexOf(*control);
    const QVector<CDbPointVYN*> before = at < 0 ? QVector<CDbPointVYN*>() : controls.mid(0, at);
    const QVector<CDbPointVYN*> after = at < 0 ? controls : controls.mid(at + 1);
    CDbPointVYN::destroyVectorObject(control);
    *control = corner;

    if (outline)
        linkDirectly(first, last);
    std::unique_ptr<SplineObject> rest;
    if (before.isEmpty()) {
        controls = after;
        setEndPoint(CDbGeoObjetVYN::begin, corner);
    } else {
        if (!after.isEmpty()) {
            rest = std::make_unique<SplineObject>();
            rest->setEndPoint(CDbGeoObjetVYN::begin, corner);
            rest->setEndPoint(CDbGeoObjetVYN::end, end);
            rest->controlPoints() = after;
            rest->allocateInternalPoints();
        }
        controls = before;
        setEndPoint(CDbGeoObjetVYN::end, corner);
    }
    destroyInternalPoints();
    allocateInternalPoints();
    Create_ID();

    if (outline) {
        outline->gabaritAddContourVectorBetween(corner, first, last, piece);
        CurveManip::insertPointsInterior(this, outline);
        if (rest) {
            SplineObject* added = rest.release();
            outline->addCurve(added);
            CurveManip::insertPointsInterior(added, outline);
        }
        return;
    }

    piece->groupAddVector(corner);
    line->setV1AndV2(getCurvePointByIndex(1), getCurvePointByIndex(pointNumber()));
    line->Create_ID();
    const bool splineBeforeCorner = !before.isEmpty();
    auto* straight = new LineObject(line, splineBeforeCorner ? corner : start, splineBeforeCorner ? end : corner,
                                    kNewId);
    // The ends differ (the corner is new), so the piece always takes the line over.
    piece->addLine(straight);
    straight->removedAndDestroyCurveLine();
    straight->setCurveLine(rest.release());
}

bool SplineObject::splitCurveGraded(CDbPointVYN* point, const GradationData* nest, bool byLine,
                                    const GeoPoint2D* throughPoint, CurveObject** first, CurveObject** second,
                                    bool* recomputed)
{
    VYN_REQUIRE(point != nullptr && first != nullptr && second != nullptr);
    VYN_REQUIRE(!byLine || throughPoint != nullptr);
    *first = nullptr;
    *second = nullptr;
    CDbPointVYN* const start = endPoint(CDbGeoObjetVYN::begin);
    CDbPointVYN* const end = endPoint(CDbGeoObjetVYN::end);
    VYN_REQUIRE(start != nullptr && end != nullptr);
    if (point->equals(*start, kSamePositionTolerance) || point->equals(*end, kSamePositionTolerance))
        return false;

    // The segment is found before the cut point is made, so that a refusal leaves nothing.
    const short n = pointNumber();
    short segment = 0;
    GeoPoint2D cutPosition;
    for (short i = 1; i < n && segment == 0; ++i) {
        const CDbPointVYN* a = getCurvePointByIndex(i);
        const CDbPointVYN* b = getCurvePointByIndex(static_cast<short>(i + 1));
        VYN_REQUIRE(a != nullptr && b != nullptr);
        // A segment of no length has no line to place the cut on.
        if (a->equals(*b, kSamePositionTolerance))
            continue;
        GeoPoint2D candidate;
        if (byLine) {
            if (!PointGeometry::projectOnSegment(a, b, point, throughPoint, &candidate))
                continue;
        } else {
            PointGeometry::Projection(point, a, b, &candidate);
        }
        if (candidate.distance(*point) <= kCutTolerance && PointGeometry::IsBetween(a, &candidate, b)) {
            segment = i;
            cutPosition = candidate;
        }
    }
    if (segment == 0)
        return false;

    CDbPointVYN* cut = CDbPointVYN::newVectorObject();
    point->copyVector(cut);
    cut->setXY(cutPosition.x(), cutPosition.y());
    if (cut->type() != PointFeature::TypeCorner && cut->type() != PointFeature::TypeIntermediate)
        cut->setType(PointFeature::TypeIntermediate);
    const CDbPointVYN* segmentStart = getCurvePointByIndex(segment);
    const CDbPointVYN* segmentEnd = getCurvePointByIndex(static_cast<short>(segment + 1));
    CDbPointVYN::procedureGradeVector(0, segmentStart, cut, segmentEnd, nest, segmentStart->distance(*cut),
                                      segmentStart->distance(*segmentEnd));

    const bool forward = n >= 2 && start->next() == getCurvePointByIndex(2);

    auto* firstHalf = new SplineObject();
    firstHalf->setEndPoint(CDbGeoObjetVYN::begin, start);
    firstHalf->setEndPoint(CDbGeoObjetVYN::end, cut);
    auto* secondHalf = new SplineObject();
    secondHalf->setEndPoint(CDbGeoObjetVYN::begin, cut);
    secondHalf->setEndPoint(CDbGeoObjetVYN::end, end);
    *first = firstHalf;
    *second = secondHalf;
    calculGradationCurve(nest);
    splitsCurvePositionControl(cut, segment, firstHalf, secondHalf);

    QVector<CDbPointVYN*> chain;
    chain.append(start);
    for (short i = 2; i < firstHalf->pointNumber(); ++i)
        chain.append(firstHalf->getCurvePointByIndex(i));
    chain.append(cut);
    for (short i = 2; i < secondHalf->pointNumber(); ++i)
        chain.append(secondHalf->getCurvePointByIndex(i));
    chain.append(end);
    for (int i = 0; i + 1 < chain.size(); ++i) {
        if (forward) {
            chain[i]->setNext(chain[i + 1]);
            chain[i + 1]->setPrevious(chain[i]);
        } else {
            chain[i]->setPrevious(chain[i + 1]);
            chain[i + 1]->setNext(chain[i]);
        }
    }

    const bool firstDone = firstHalf->recalculatesCurve(true, nest);
    const bool secondDone = secondHalf->recalculatesCurve(true, nest);
    if (recomputed)
        *recomputed = firstDone && secondDone;
    return true;
}

void SplineObject::splitsCurvePositionControl(CDbPointVYN* cut, short segment, CurveObject* first,
                                              CurveObject* second)
{
    VYN_REQUIRE(cut != nullptr && first != nullptr && second != nullptr);
    VYN_REQUIRE(first->isSpline() && second->isSpline());
    const CDbPointVYN* start = endPoint(CDbGeoObjetVYN::begin);
    const CDbPointVYN* end = endPoint(CDbGeoObjetVYN::end);
    VYN_REQUIRE(start != nullptr && end != nullptr);

    QVector<CDbPointVYN*> firstControls;
    QVector<CDbPointVYN*> secondControls;
    const QVector<CDbPointVYN*>& stored = storedPoints();
    for (int i = 1; i + 1 < stored.size(); ++i) {
        VYN_REQUIRE(stored[i] != nullptr);
        (i < segment ? firstControls : secondControls).append(stored[i]->copyTheVector());
    }
    if (firstControls.isEmpty())
        firstControls.append(copyPlacedAt(*start, start->midpoint(*cut)));
    if (!secondControls.isEmpty() && secondControls.first()->equals(*cut, kSamePositionTolerance)) {
        CDbPointVYN::destroyVectorObject(&secondControls.first());
        secondControls.removeFirst();
    }
    if (secondControls.isEmpty())
        secondControls.append(copyPlacedAt(*start, cut->midpoint(*end)));

    for (auto half : {std::make_pair(first, firstControls), std::make_pair(second, secondControls)}) {
        CurveObject* curve = half.first;
        curve->destroyInternalPoints();
        curve->destroyControlPoints();
        curve->controlPoints() = half.second;
        curve->allocateInternalPoints();
        if (curve->calculateCurve())
            curve->optimizeControlPoints(nullptr, nullptr, 0);
    }
}

void SplineObject::combineCurves(const GradationData* nest, CurveObject* other, CDbPointVYN* junction, bool* done,
                                 QVector<CDbPointVYN*>& controls, CDbPointVYN** thisEnd, CDbPointVYN** otherEnd)
{
    VYN_REQUIRE(nest != nullptr && other != nullptr && junction != nullptr && done != nullptr);
    VYN_REQUIRE(thisEnd != nullptr && otherEnd != nullptr);
    *done = true;
    controls.clear();
    *thisEnd = getOtherEndPoint(junction);
    *otherEnd = other->getOtherEndPoint(junction);

    QVector<CDbPointVYN*> own = controlPoints();
    if (junction == endPoint(CDbGeoObjetVYN::begin))
        std::reverse(own.begin(), own.end());
    for (const CDbPointVYN* control : qAsConst(own))
        controls.append(CDbPointVYN::create(control, kKeepId));

    if (other->isSpline()) {
        QVector<CDbPointVYN*> theirs = other->controlPoints();
        if (junction == other->endPoint(CDbGeoObjetVYN::end))
            std::reverse(theirs.begin(), theirs.end());
        for (const CDbPointVYN* control : qAsConst(theirs))
            controls.append(CDbPointVYN::create(control, kKeepId));
        return;
    }
    const CDbPointVYN* control = other->controlPoints().value(0);
    const CDbPointVYN* otherStart = other->endPoint(CDbGeoObjetVYN::begin);
    const CDbPointVYN* otherFinish = other->endPoint(CDbGeoObjetVYN::end);
    VYN_REQUIRE(control != nullptr && otherStart != nullptr && otherFinish != nullptr);
    CDbPointVYN* edit = CDbPointVYN::create(control, kKeepId);
    const GeoPoint2D position = CurveObject::getEditControlFromOldCurve(*otherStart, *control, *otherFinish);
    edit->setXY(position.x(), position.y());
    controls.append(edit);
}

void SplineObject::reverse()
{
    QVector<CDbPointVYN*>& controls = controlPoints();
    std::reverse(controls.begin(), controls.end());
    CurveObject::reverse();
}

void SplineObject::initializesAccordingLinkSource(const LineObject& source, const LineObject& target, DbCopy mode)
{
    const CurveObject* sourceCurve = source.getCurveLine();
    VYN_REQUIRE(sourceCurve != nullptr);
    destroyControlPoints();
    for (const CDbPointVYN* control : sourceCurve->controlPoints()) {
        VYN_REQUIRE(control != nullptr);
        controlPoints().append(CDbPointVYN::create(control, mode));
    }
    CurveObject::initializesAccordingLinkSource(source, target, mode);
    calculateCurve();
}

} // namespace VynSystem
