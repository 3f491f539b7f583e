// Splines: construction and copies, the fit of the cubic NURBS through the ends and the
// control points, the sampling that places the stored points, the queries on the fitted
// curve, the reduction of the control points, and the working copy SplineObjectTmp.
#include "model/SplineObject.h"

#include "core/VynErrors.h"
#include "geometry/GeoStatus.h"
#include "model/CDbPointVYN.h"
#include "model/CurveManip.h"
#include "model/GradationData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

namespace VynSystem {

namespace {

// Samples closer than this to the end of a working copy are the end itself.
constexpr double kSameEndTolerance = 6e-5;
// Knot removal tolerance of a working copy's resampling.
constexpr double kResampleRemoval = 0.001;
// Points sampled per knot span of a working copy.
constexpr int kSamplesPerSpan = 4;
// Keys of the control-point reduction: parameters in millionths.
constexpr double kKeyScale = 1000000.0;
// Step of the knot removal below which the reduction gives up.
constexpr double kSmallestRemovalStep = 1e-4;
// Widening of a spline's box in one size.
constexpr double kBoundingMargin = 1.3;

const SplineObject& requiredSource(const SplineObject* source)
{
    VYN_REQUIRE(source);
    return *source;
}

// Truncated toward zero; 64 bits so that a long curve's parameters cannot overflow.
qint64 keyOf(double parameter)
{
    return static_cast<qint64>(parameter * kKeyScale);
}

// A pull-back with no excluded parameter: the excluded value lies beyond every domain.
bool nearestParameter(const GeoNurbs& nurbs, const GeoPoint2D& position, double* t)
{
    GeoPoint2D foot;
    double distance = 0.0;
    const long status = nurbs.pullBack(position, foot, *t, distance, SplineObject::kPullBackTolerance,
                                       kGeoInfinity);
    return status == GeoStatus::Success;
}

std::unique_ptr<GeoNurbs> fitFree(const CurvePat& holder, const std::vector<GeoPoint2D>& inputs)
{
    GeoPoint2D noStartTangent;
    GeoPoint2D noEndTangent;
    return holder.newNurbs(inputs, noStartTangent, noEndTangent, SplineObject::kFitTolerance, false);
}

// The shared pointer of convertToSpline owns the curve and its two end copies.
void deleteWithEnds(CurveObject* curve)
{
    if (!curve)
        return;
    CDbPointVYN* start = curve->pointNumber() > 0 ? curve->endPoint(CDbGeoObjetVYN::begin) : nullptr;
    CDbPointVYN* end = curve->pointNumber() > 0 ? curve->endPoint(CDbGeoObjetVYN::end) : nullptr;
    delete curve;
    if (start)
        CDbPointVYN::destroyVectorObject(&start);
    if (end && end != start)
        CDbPointVYN::destroyVectorObject(&end);
}

} // namespace

// --- SplineObject ---

SplineObject::SplineObject()
{
    // A spline starts without control points: the quadratic's default one is not kept.
    destroyControlPoints();
}

SplineObject::SplineObject(const SplineObject& source, bool copyEnds, bool copyIntermediates, DbCopy mode)
    : CurveObject(&source, copyEnds, copyIntermediates, mode), m_fittedCurve(source.m_fittedCurve)
{
}

SplineObject::~SplineObject() = default;

CurveObject* SplineObject::duplicate(bool copyEnds, bool copyIntermediates, DbCopy mode) const
{
    return new SplineObject(*this, copyEnds, copyIntermediates, mode);
}

std::vector<GeoPoint2D> SplineObject::fitInputPositions() const
{
    std::vector<GeoPoint2D> inputs;
    const QVector<CDbPointVYN*>& stored = storedPoints();
    const QVector<CDbPointVYN*> controls = controlPoints();
    // Fewer than three positions never make a fit: nothing needs the ends then.
    if (controls.isEmpty() || stored.size() < 2)
        return inputs;
    VYN_REQUIRE(stored.first() != nullptr && stored.last() != nullptr);
    inputs.reserve(static_cast<std::size_t>(controls.size()) + 2);
    inputs.push_back(stored.first()->position());
    for (const CDbPointVYN* control : controls) {
        VYN_REQUIRE(control != nullptr);
        inputs.push_back(control->position());
    }
    inputs.push_back(stored.last()->position());
    return inputs;
}

void SplineObject::allocateInternalPoints()
{
    QVector<CDbPointVYN*>& stored = storedPoints();
    const std::vector<GeoPoint2D> inputs = fitInputPositions();
    if (inputs.size() < 3)
        return;
    // Resizing below must not drop a live point: every intermediate slot is empty.
    for (int i = 1; i < stored.size() - 1; ++i)
        VYN_REQUIRE(stored[i] == nullptr);

    const int k = static_cast<int>(inputs.size()) - 2;
    const int expected = kSamplesPerInterval * (k + 1) + 1;
    m_fittedCurve.nurbs = fitFree(m_fittedCurve, inputs);
    int count = expected;
    if (m_fittedCurve.nurbs) {
        const int samples = m_fittedCurve.calculateAllPoints(0).size();
        // A sampling too short to hold both ends is no size; calculateCurve reports it.
        if (samples >= 2)
            count = samples;
    }
    VYN_REQUIRE(count <= std::numeric_limits<short>::max());

    CDbPointVYN* start = stored.first();
    CDbPointVYN* end = stored.last();
    stored.last() = nullptr;
    stored.resize(count);
    stored.first() = start;
    stored.last() = end;
    CurveObject::allocateInternalPoints();
}

bool SplineObject::calculateCurve()
{
    GeoPoint2D startTangent;
    GeoPoint2D endTangent;
    return calculateCurve(startTangent, endTangent);
}

bool SplineObject::calculateCurve(GeoPoint2D& startTangent, GeoPoint2D& endTangent)
{
    const std::vector<GeoPoint2D> inputs = fitInputPositions();
    if (inputs.size() < 3)
        return false;
    m_fittedCurve.nurbs.reset();
    m_fittedCurve.nurbs = m_fittedCurve.newNurbs(inputs, startTangent, endTangent, kFitTolerance, false);

    const short n = pointNumber();
    QVector<CDbPointVYN*>& stored = storedPoints();
    for (short i = 2; i <= n - 1; ++i)
        VYN_REQUIRE(stored[i - 1] != nullptr);
    if (m_fittedCurve.nurbs) {
        const QVector<GeoPoint2D> samples = m_fittedCurve.calculateAllPoints(0);
        // The size was set from this same count by allocateInternalPoints.
        VYN_REQUIRE(samples.size() == n);
        for (short i = 2; i <= n - 1; ++i)
            *stored[i - 1] = samples[i - 1];
    } else {
        // No curve to follow: the intermediates collapse onto the start.
        for (short i = 2; i <= n - 1; ++i)
            *stored[i - 1] = inputs.front();
    }
    return true;
}

GeoPoint2D SplineObject::getEndTangent(CDbGeoObjetVYN::e_Cote side) const
{
    const GeoNurbs* nurbs = m_fittedCurve.curve();
    VYN_REQUIRE(nurbs != nullptr && nurbs->pointCount() >= 2);
    if (side == CDbGeoObjetVYN::begin)
        return nurbs->controlPoint(1);
    if (side == CDbGeoObjetVYN::end)
        return nurbs->controlPoint(nurbs->pointCount() - 2);
    VYN_THROW(FatalError, QStringLiteral("Unexpected value"));
}

double SplineObject::getLengthByPosition(CDbPointVYN* from, CDbPointVYN* point)
{
    const GeoNurbs* nurbs = m_fittedCurve.curve();
    VYN_REQUIRE(nurbs != nullptr && point != nullptr);
    double t = 0.0;
    VYN_REQUIRE(nearestParameter(*nurbs, point->position(), &t));
    if (from != nullptr && from == endPoint(CDbGeoObjetVYN::end))
        return (nurbs->end() - nurbs->start()) - t;
    return t;
}

GeoRectangle SplineObject::getCurveBoundingBySize(const GradationData* nest, short size)
{
    VYN_REQUIRE(nest != nullptr);
    GeoRectangle box;
    for (const CDbPointVYN* point : storedPoints()) {
        if (point)
            box.include(point->getVectorGradedPos(nest, size));
    }
    box.expand(kBoundingMargin, kBoundingMargin);
    return box;
}

void SplineObject::optimizeControlPoints(const GradationData* nest, GabaritObject* outline, double tolerance)
{
    QVector<CDbPointVYN*>& controls = controlPoints();
    const GeoNurbs* nurbs = m_fittedCurve.curve();
    if (controls.size() < 2 || nurbs == nullptr)
        return;
    const QVector<CDbPointVYN*>& stored = storedPoints();
    VYN_REQUIRE(stored.size() >= 2 && stored.first() != nullptr && stored.last() != nullptr);
    const GeoPoint2D startPosition = stored.first()->position();
    const GeoPoint2D endPosition = stored.last()->position();

    const int initialKnots = nurbs->knotCount();
    const int order = nurbs->degree() + 1;
    const double length = nurbs->length();
    double relative = std::fabs(tolerance) <= 1e-12 ? 0.002 : tolerance * 0.1;
    if (length < 2.0)
        relative = 0.003;
    double step = std::min(length, 2.0);

    struct Noted {
        qint64 key;
        GeoPoint2D position;
    };
    std::vector<Noted> noted;
    noted.reserve(static_cast<std::size_t>(controls.size()));
    for (int i = 0; i < controls.size(); ++i)
        noted.push_back({keyOf(nurbs->knot(order + i)), controls[i]->position()});
    std::sort(noted.begin(), noted.end(), [](const Noted& a, const Noted& b) { return a.key < b.key; });

    std::map<qint64, GeoPoint2D> candidates;
    QVector<double> knots;
    for (;;) {
        candidates.clear();
        nurbs->removeKnot(step, knots);
        bool succeeded = false;
        if (knots.size() > 2 * order) {
            bool evaluated = true;
            for (int j = order; j <= knots.size() - order - 1; ++j) {
                GeoPoint2D position;
                if (nurbs->evaluate(knots[j], position) != GeoStatus::Success) {
                    evaluated = false;
                    break;
                }
                candidates[keyOf(knots[j])] = position;
            }
            std::vector<GeoPoint2D> inputs;
            inputs.push_back(startPosition);
            for (const auto& candidate : candidates)
                inputs.push_back(candidate.second);
            inputs.push_back(endPosition);
            const std::unique_ptr<GeoNurbs> trial = evaluated ? fitFree(m_fittedCurve, inputs) : nullptr;
            if (trial) {
                succeeded = true;
                for (const Noted& old : noted) {
                    GeoPoint2D onTrial;
                    if (trial->evaluate(static_cast<double>(old.key) / kKeyScale, onTrial) != GeoStatus::Success
                        || old.position.distance(onTrial) > length * relative) {
                        succeeded = false;
                        break;
                    }
                }
            }
        }
        if (succeeded)
            break;
        step *= 0.5;
        if (knots.size() >= initialKnots || !(step > kSmallestRemovalStep))
            break;
    }

    if (candidates.size() >= static_cast<std::size_t>(controls.size()))
        return;
    if (candidates.empty()) {
        const double last = knots.isEmpty() ? nurbs->end() : knots.last();
        GeoPoint2D middle;
        VYN_REQUIRE(nurbs->evaluate(last * 0.5, middle) == GeoStatus::Success);
        candidates[static_cast<qint64>(last * kKeyScale * 0.5)] = middle;
    }

    // The new points are built before anything of the spline changes.
    bool anyGraded = false;
    for (const CDbPointVYN* point : stored) {
        if (point && !point->gradationVectorNull())
            anyGraded = true;
    }
    std::vector<std::unique_ptr<CDbPointVYN>> fresh;
    for (const auto& candidate : candidates) {
        std::unique_ptr<CDbPointVYN> point(CDbPointVYN::create());
        *point = candidate.second;
        point->setType(PointFeature::TypeOrdinary);
        CDbPointVYN* nearest = nullptr;
        double best = 0.0;
        for (CDbPointVYN* old : controls) {
            const double d = candidate.second.distance(old->position());
            if (nearest == nullptr || d < best) {
                nearest = old;
                best = d;
            }
        }
        if (nearest && !nearest->gradationVectorNull())
            nearest->copyAllGradation(point.get());
        point->setCtrlAutoGrade(!anyGraded);
        fresh.push_back(std::move(point));
    }

    if (outline) {
        // Takes the old intermediate points out of the contour before they go.
        CDbPointVYN* first = getFirstVectorByContourDirection(true);
        CDbPointVYN* last = getLastVectorByContourDirection(true);
        VYN_REQUIRE(first != nullptr && last != nullptr);
        first->setNext(last);
        last->setPrevious(first);
    }
    destroyControlPoints();
    for (std::unique_ptr<CDbPointVYN>& point : fresh)
        controls.append(point.release());
    destroyInternalPoints();
    allocateInternalPoints();
    calculateCurve();
    if (nest)
        calculGradationCurve(nest);
    if (outline)
        CurveManip::insertPointsInterior(this, outline);
}

// --- SplineObjectTmp ---

SplineObjectTmp::SplineObjectTmp(SplineObject* source) : SplineObject(requiredSource(source), true, true, kNewId) {}

SplineObjectTmp::~SplineObjectTmp()
{
    // A working copy owns its ends too; the base destructors then find nothing left.
    destroyInternalPoints();
    destroyControlPoints();
}

void SplineObjectTmp::destroyInternalPoints()
{
    QVector<CDbPointVYN*>& stored = storedPoints();
    for (CDbPointVYN*& point : stored) {
        if (point == nullptr)
            continue;
        point->setNext(nullptr);
        point->setPrevious(nullptr);
        CDbPointVYN::destroyVectorObject(&point);
    }
    stored.clear();
}

QSharedPointer<CurveObject> SplineObjectTmp::convertToSpline(const GradationData* nest, CurveObject* curve,
                                                             double tolerance)
{
    VYN_REQUIRE(curve != nullptr);
    if (curve->isSpline())
        return QSharedPointer<CurveObject>(curve->duplicate(true, true, kNewId), deleteWithEnds);

    const short n = curve->pointNumber();
    VYN_REQUIRE(n >= 2);
    const CDbPointVYN* start = curve->getCurvePointByIndex(1);
    const CDbPointVYN* end = curve->getCurvePointByIndex(n);
    VYN_REQUIRE(start != nullptr && end != nullptr);

    // Owned from here on, so that a failure below frees everything made so far.
    auto* spline = new SplineObject();
    QSharedPointer<CurveObject> result(spline, deleteWithEnds);
    spline->setEndPoint(CDbGeoObjetVYN::begin, start->copyTheVector());
    spline->setEndPoint(CDbGeoObjetVYN::end, end->copyTheVector());
    for (short i = 2; i <= n - 1; ++i) {
        const CDbPointVYN* point = curve->getCurvePointByIndex(i);
        VYN_REQUIRE(point != nullptr);
        CDbPointVYN* control = point->copyTheVector();
        control->setType(PointFeature::TypeOrdinary);
        spline->controlPoints().append(control);
    }
    spline->allocateInternalPoints();
    spline->calculateCurve();
    spline->optimizeControlPoints(nest, nullptr, tolerance);
    return result;
}

bool SplineObjectTmp::calculateCurve(double tolerance)
{
    const QVector<CDbPointVYN*>& stored = storedPoints();
    if (stored.size() < 3)
        return false;
    std::vector<GeoPoint2D> inputs;
    inputs.reserve(static_cast<std::size_t>(stored.size()));
    for (const CDbPointVYN* point : stored) {
        VYN_REQUIRE(point != nullptr);
        inputs.push_back(point->position());
    }
    return rebuildCurve(inputs, tolerance);
}

bool SplineObjectTmp::calculateCurveGradion(double tolerance, const NumberBreakIndex& size)
{
    const QVector<CDbPointVYN*>& stored = storedPoints();
    const GeoNurbs* nurbs = m_fittedCurve.curve();
    if (stored.size() < 2 || nurbs == nullptr)
        return false;
    for (const CDbPointVYN* point : stored)
        VYN_REQUIRE(point != nullptr);
    const CDbPointVYN& start = *stored.first();
    const CDbPointVYN& end = *stored.last();
    GeoPoint2D startInSize;
    GeoPoint2D endInSize;
    start.transferGradationInAbsoluteSpeed(size, &startInSize);
    end.transferGradationInAbsoluteSpeed(size, &endInSize);
    const GeoPoint2D startOffset = startInSize - start.position();
    const GeoPoint2D endOffset = endInSize - end.position();
    const GeoPoint2D spread = endOffset - startOffset;
    const double span = nurbs->end() - nurbs->start();
    if (!(span > 0.0))
        return false;

    std::vector<GeoPoint2D> inputs;
    inputs.push_back(startInSize);
    for (const CDbPointVYN* point : stored) {
        double t = 0.0;
        VYN_REQUIRE(nearestParameter(*nurbs, point->position(), &t));
        t /= span;
        if (t == 0.0 || t == 1.0)
            continue;
        inputs.push_back(point->position() + startOffset + spread * t);
    }
    inputs.push_back(endInSize);
    if (inputs.size() <= 2)
        return false;
    return rebuildCurve(inputs, tolerance);
}

const QVector<CDbPointVYN*> SplineObjectTmp::points()
{
    return storedPoints();
}

bool SplineObjectTmp::rebuildCurve(std::vector<GeoPoint2D>& inputPoints, double /*tolerance*/)
{
    QVector<CDbPointVYN*>& stored = storedPoints();
    VYN_REQUIRE(stored.size() >= 2 && stored.first() != nullptr && stored.last() != nullptr);
    std::unique_ptr<CDbPointVYN> startCopy(stored.first()->copyTheVector());
    std::unique_ptr<CDbPointVYN> endCopy(stored.last()->copyTheVector());

    m_fittedCurve.nurbs.reset();
    m_fittedCurve.nurbs = fitFree(m_fittedCurve, inputPoints);
    const GeoNurbs* nurbs = m_fittedCurve.curve();
    if (!nurbs)
        return false;

    // Sample first, into points owned here, so that the old points survive a failure.
    QVector<double> knots;
    nurbs->removeKnot(kResampleRemoval, knots);
    const int order = nurbs->degree() + 1;
    std::vector<std::unique_ptr<CDbPointVYN>> samples;
    double from = 0.0;
    for (int j = order; j <= knots.size() - order; ++j) {
        const double to = knots[j];
        for (int q = 1; q <= kSamplesPerSpan; ++q) {
            GeoPoint2D position;
            if (nurbs->evaluate(from + q * (to - from) / kSamplesPerSpan, position) != GeoStatus::Success) {
                m_fittedCurve.nurbs.reset();
                return false;
            }
            std::unique_ptr<CDbPointVYN> point(CDbPointVYN::newVectorObject());
            *point = position;
            point->setType(PointFeature::TypeCurve);
            samples.push_back(std::move(point));
        }
        from = to;
    }
    if (!samples.empty() && samples.back()->position().equals(endCopy->position(), kSameEndTolerance))
        samples.pop_back();

    destroyInternalPoints();
    stored.reserve(static_cast<int>(samples.size()) + 2);
    stored.append(startCopy.release());
    for (std::unique_ptr<CDbPointVYN>& point : samples)
        stored.append(point.release());
    stored.append(endCopy.release());
    return true;
}

} // namespace VynSystem
