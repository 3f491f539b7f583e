// The numerical work on quadratic curves: grading the intermediate points so that a
// curve keeps its shape in every size, measuring a curve against a chain of points,
// fitting a curve to a chain, and combining, cutting and building curves on an outline.
//
// Fitting keeps the curve parameter of each chain point in its own table: the chain
// points are real piece points whose grading fields are saved with the piece.
#include "model/CurveObject.h"

#include "model/CDbPointVYN.h"
#include "model/CurveManip.h"
#include "model/GabaritObject.h"
#include "model/GradationData.h"
#include "model/IrregularGradation.h"
#include "model/PointGeometry.h"
#include "model/SizeParam.h"
#include "model/SplineObject.h"

#include "core/VynErrors.h"
#include "geometry/CoordAffine.h"
#include "geometry/Segment2D.h"

#include <QVector>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace VynSystem {

namespace {

constexpr double kHuge = std::numeric_limits<double>::max();
// Two curves whose combined chain lies within this of one of their controls lose nothing
// when the other curve is dropped.
constexpr double kNegligibleDeviation = 0.05;
// Only a curve at most this long can be dropped when two curves are combined.
constexpr double kNegligibleCurveLength = 2.0;
// The fit stops once the control moves less than this in both coordinates.
constexpr double kFitStallStep = 0.05;
constexpr double kCombineFitTolerance = 0.1;
constexpr short kCombineFitIterations = 5;
// Below this the least-squares system has no weight (every parameter at 0 or 1).
constexpr double kNoLeastSquaresWeight = 1e-12;
// Below this the Bezier through three points has no extreme height between its ends.
constexpr double kNoExtremeDenominator = 1e-12;

using Chain = QListEx<CDbPointVYN*>;

// A stored point that the measurement reads; an empty slot is refused, not read.
const CDbPointVYN& storedPoint(const CurveObject& curve, short i)
{
    const CDbPointVYN* point = curve.getCurvePointByIndex(i);
    VYN_REQUIRE(point != nullptr);
    return *point;
}

double maximumCombiner(double distance, double accumulated)
{
    return std::max(distance, accumulated);
}

double sumOfSquaresCombiner(double distance, double accumulated)
{
    return distance * distance + accumulated;
}

void requireFitType(eFitCurveType type)
{
    VYN_REQUIRE(static_cast<int>(type) >= 1 && static_cast<int>(type) <= 6);
}

// Destroys a curve built for a measurement; its ends are outline points and survive.
struct CurveDestroyer {
    void operator()(CurveObject* curve) const
    {
        if (curve)
            CurveObject::emptyAndDestroyCurve(curve);
    }
};
using ScratchCurve = std::unique_ptr<CurveObject, CurveDestroyer>;

struct PointDestroyer {
    void operator()(CDbPointVYN* point) const
    {
        if (point)
            CDbPointVYN::destroyVectorObject(&point);
    }
};
using ScratchPoint = std::unique_ptr<CDbPointVYN, PointDestroyer>;

// Parameters by chord length: the running length along the chain over `length`.
QVector<double> chordLengthParameters(const Chain& chain, double length)
{
    QVector<double> parameters(chain.size(), 0.0);
    CurveObject::initializeRelatedPoints(chain, length, parameters);
    return parameters;
}

// The control that puts the quadratic with the chain's ends nearest (least squares) to
// the chain at the given parameters. Without weight (every parameter at 0 or 1) the
// chord midpoint: the straight curve.
GeoPoint2D leastSquaresControl(const Chain& chain, const QVector<double>& parameters)
{
    const GeoPoint2D first = chain.first()->position();
    const GeoPoint2D last = chain.last()->position();
    double weight = 0.0;
    GeoPoint2D sum;
    for (int i = 0; i < chain.size(); ++i) {
        const double t = parameters.at(i);
        const double b = 2.0 * t * (1.0 - t);
        const GeoPoint2D p = chain.at(i)->position();
        sum += b * (p - (1.0 - t) * (1.0 - t) * first - t * t * last);
        weight += b * b;
    }
    if (weight < kNoLeastSquaresWeight)
        return first.midpoint(last);
    return GeoPoint2D(sum.x() / weight, sum.y() / weight);
}

double measureCurve(CurveObject* curve, const Chain& chain, double limit, const SizeParam& size,
                    eFitCurveType type)
{
    switch (static_cast<int>(type)) {
    case 1: return curve->calculatesMaximumDistanceCurve(chain, limit, size, maximumCombiner);
    case 2: return curve->calculeDistanceCurveAndList(chain, limit, size, maximumCombiner);
    case 3:
        return std::max(measureCurve(curve, chain, limit, size, eFitMaxChainToCurve),
                        measureCurve(curve, chain, limit, size, eFitMaxCurveToChain));
    case 4:
        return curve->calculatesMaximumDistanceCurve(chain, limit, size, sumOfSquaresCombiner) / chain.size();
    case 5:
        return curve->calculeDistanceCurveAndList(chain, limit, size, sumOfSquaresCombiner) / curve->pointNumber();
    case 6:
        return std::max(measureCurve(curve, chain, limit, size, eFitSquaresChainToCurve),
                        measureCurve(curve, chain, limit, size, eFitSquaresCurveToChain));
    default: VYN_THROW(FatalError, QStringLiteral("Unexpected value"));
    }
}

// Distance of the curve (start, control, end) from the chain. The control's grading
// is taken over only when a size is asked for.
double effectiveDistance(const Chain& chain, CDbPointVYN* start, const GeoPoint2D& control,
                         const CDbPointVYN* controlGrading, CDbPointVYN* end, double limit,
                         const SizeParam& size, eFitCurveType type)
{
    VYN_REQUIRE(start != nullptr && end != nullptr);
    requireFitType(type);
    ScratchCurve curve(CurveObject::create(start, control, end));
    if (size.nest && controlGrading)
        controlGrading->copyAllGradation(curve->controlPoint());
    curve->calculateCurve();
    if (size.nest)
        curve->calculGradationCurve(size.nest);
    return measureCurve(curve.get(), chain, limit, size, type);
}

// The measure of a curve built from (start, control, end); the control's grading
// is used in a size.
double calculateEffectiveDistanceBetweenCurveAndList(const QListEx<CDbPointVYN*>& chain,
                                                     const QListEx<CDbPointVYN*>& definition, double limit,
                                                     const SizeParam& size, eFitCurveType type)
{
    VYN_REQUIRE(definition.size() == 3);
    VYN_REQUIRE(definition.at(1) != nullptr);
    return effectiveDistance(chain, definition.at(0), definition.at(1)->position(), definition.at(1),
                             definition.at(2), limit, size, type);
}

} // namespace

// ---- grading

namespace {

// The per-size offsets of a point: its own record, or one expanded from its increments
// that lives as long as this object.
class SizeOffsets {
public:
    SizeOffsets(const CDbPointVYN* point, const GradationData* nest)
    {
        if (point->isIrregular()) {
            m_record = point->irregularGradation();
            return;
        }
        m_expanded.reset(newIrregularGradation(nest->gradationNum()));
        point->generatesGradationIrregular(nest, m_expanded.get());
        m_record = m_expanded.get();
    }

    GeoPoint2D at(short position) const { return m_record->getGradation(t_0_Based(position)); }

private:
    const IrregularGradationData* m_record = nullptr;
    std::unique_ptr<IrregularGradationData> m_expanded;
};

void placeAt(CDbPointVYN* point, const GeoPoint2D& position)
{
    *point = position;
}

// Places the working curve's intermediates. A size may bring the ends together, where
// calculateCurve moves nothing: the quadratic is still defined there, and keeping the
// previous size's points would grade them wrongly.
void placeIntermediates(CurveObjectTmp& working)
{
    if (working.calculateCurve())
        return;
    const GeoPoint2D start = working.getCurvePointByIndex(1)->position();
    const GeoPoint2D control = working.controlPoint()->position();
    const GeoPoint2D end = working.getCurvePointByIndex(working.pointNumber())->position();
    for (short k = 2; k < working.pointNumber(); ++k) {
        const CurveObject::BezierRow& w = CurveObject::bezierRow(static_cast<short>(k - 1));
        placeAt(working.getCurvePointByIndex(k), w.b0 * start + w.b1 * control + w.b2 * end);
    }
}

} // namespace

void CurveObject::calculGradationCurve(const GradationData* nest)
{
    CDbPointVYN* control = controlPoint();
    CDbPointVYN* start = getCurvePointByIndex(1);
    CDbPointVYN* end = getCurvePointByIndex(pointNumber());
    VYN_REQUIRE(control != nullptr && start != nullptr && end != nullptr);
    const short last = pointNumber();
    for (short k = 2; k < last; ++k)
        VYN_REQUIRE(getCurvePointByIndex(k) != nullptr);

    const bool perSize = GradationData::isGradationNestDefined(nest)
        && (control->isIrregular() || start->isIrregular() || end->isIrregular());
    CurveObjectTmp working;
    if (perSize) {
        const short count = nest->gradationNum();
        // Refused before any point is graded.
        for (const CDbPointVYN* shaping : {control, start, end})
            VYN_REQUIRE(!shaping->isIrregular() || shaping->irregularGradation()->size() >= count);
        for (short k = 2; k < last; ++k) {
            const CDbPointVYN* point = getCurvePointByIndex(k);
            VYN_REQUIRE(!point->isIrregular() || point->irregularGradation()->size() == count);
        }
        const SizeOffsets controlOffsets(control, nest);
        const SizeOffsets startOffsets(start, nest);
        const SizeOffsets endOffsets(end, nest);
        for (short j = 0; j < count; ++j) {
            placeAt(working.controlPoint(), control->position() + controlOffsets.at(j));
            placeAt(working.getCurvePointByIndex(1), start->position() + startOffsets.at(j));
            placeAt(working.getCurvePointByIndex(last), end->position() + endOffsets.at(j));
            placeIntermediates(working);
            for (short k = 2; k < last; ++k) {
                CDbPointVYN* point = getCurvePointByIndex(k);
                if (!point->isIrregular()) {
                    CDbPointVYN::setVectorInIrregular(point, nest);
                    point->irregularGradation()->setTemporary(false);
                }
                IrregularGradationData* record = point->irregularGradation();
                record->setIndexMedium(t_1_Based(nest->mediumIndex()));
                record->setGradation(t_0_Based(j), working.getCurvePointByIndex(k)->position() - point->position());
            }
        }
        return;
    }

    const double toStart = control->position().distance(start->position());
    const double toEnd = control->position().distance(end->position());
    // A control on both ends (a curve of one point) takes the mean of their increments.
    const double startShare = toStart + toEnd > 0.0 ? toStart / (toStart + toEnd) : 0.5;
    for (short b = 1; b <= RegularGradation::kBreakCount; ++b) {
        const t_1_Based sizeBreak(b);
        const GeoPoint2D startIncrement = start->regularGradation().getGradation(sizeBreak);
        const GeoPoint2D endIncrement = end->regularGradation().getGradation(sizeBreak);
        if (control->isCtrlAutoGrade())
            control->regularGradation().setGradation(
                sizeBreak, startIncrement + (endIncrement - startIncrement) * startShare);
        const GeoPoint2D controlIncrement = control->regularGradation().getGradation(sizeBreak);
        placeAt(working.controlPoint(), control->position() + controlIncrement);
        placeAt(working.getCurvePointByIndex(1), start->position() + startIncrement);
        placeAt(working.getCurvePointByIndex(last), end->position() + endIncrement);
        placeIntermediates(working);
        for (short k = 2; k < last; ++k) {
            CDbPointVYN* point = getCurvePointByIndex(k);
            point->regularGradation().setGradation(sizeBreak,
                                                   working.getCurvePointByIndex(k)->position() - point->position());
            point->purgeIrregGrading();
        }
    }
}

// ---- measurement

double CurveObject::distanceVectorACurve(CDbPointVYN* point, const SizeParam& size)
{
    VYN_REQUIRE(point != nullptr);
    GeoPoint2D position = point->position();
    if (size.nest)
        point->transferGradationInAbsolute(size.size, size.nest, &position);
    double nearest = kHuge;
    for (short i = 2; i <= pointNumber(); ++i) {
        const double d = CDbPointVYN::point2SegmentGradeDist(storedPoint(*this, static_cast<short>(i - 1)),
                                                             storedPoint(*this, i), position, size);
        if (d < nearest)
            nearest = d;
        if (d == 0.0)
            break;
    }
    return nearest;
}

double CurveObject::calculatesMaximumDistanceCurve(const QListEx<CDbPointVYN*>& chain, double limit,
                                                   const SizeParam& size, double (*combine)(double, double))
{
    VYN_REQUIRE(combine != nullptr);
    if (chain.size() < 3)
        return 0.0;
    const double bound = limit > 0.0 ? limit : kHuge;
    double result = 0.0;
    for (int i = 1; i + 1 < chain.size(); ++i) {
        if (i > 1 && result > bound)
            break;
        result = combine(distanceVectorACurve(chain.at(i), size), result);
    }
    return result;
}

double CurveObject::calculeDistanceCurveAndList(const QListEx<CDbPointVYN*>& chain, double limit,
                                                const SizeParam& size, double (*combine)(double, double))
{
    VYN_REQUIRE(combine != nullptr);
    if (pointNumber() < 2)
        return 0.0;
    const double bound = limit > 0.0 ? limit : kHuge;
    double result = 0.0;
    for (short i = 2; i <= pointNumber(); ++i) {
        if (i > 2 && result > bound)
            break;
        result = combine(storedPoint(*this, i).distancefromVectorToImplicitListSegments(chain, size), result);
    }
    return result;
}

short CurveObject::findClosestSegment(const CDbPointVYN& point, CDbPointVYN* segmentStart, CDbPointVYN* segmentEnd)
{
    VYN_REQUIRE(segmentStart != nullptr && segmentEnd != nullptr);
    const GeoPoint2D position = point.position();
    short best = -1;
    double nearest = kHuge;
    for (short k = 0; k + 2 <= pointNumber(); ++k) {
        const GeoPoint2D a = storedPoint(*this, static_cast<short>(k + 1)).position();
        const GeoPoint2D b = storedPoint(*this, static_cast<short>(k + 2)).position();
        const double d = PointGeometry::vectorToSegmentDistance(&position, &a, &b);
        // Of equal distances the later segment wins.
        if (d <= nearest) {
            nearest = d;
            best = k;
        }
    }
    if (best >= 0) {
        *segmentStart = getCurvePointByIndex(static_cast<short>(best + 1))->position();
        *segmentEnd = getCurvePointByIndex(static_cast<short>(best + 2))->position();
    }
    return best;
}

// ---- control estimates

void CurveObject::calculerRelatedQuadraticSummit(const GeoPoint2D& p0, const GeoPoint2D& p1, const GeoPoint2D& p2,
                                                 double* best, GeoPoint2D* summit)
{
    VYN_REQUIRE(best != nullptr && summit != nullptr);
    const double height = std::fabs(p1.y());
    if (height > *best) {
        const double x0 = std::fabs(p0.x()), x1 = std::fabs(p1.x()), x2 = std::fabs(p2.x());
        const bool middleOutside = (x1 < x0 && x0 < x2) || (x0 < x2 && x2 < x1);
        *summit = middleOutside ? p1 : GeoPoint2D::maximumFctQuadratic(p0, p1, p2);
        *best = height;
    } else if (height == *best) {
        const GeoPoint2D vertex = GeoPoint2D::maximumFctQuadratic(p0, p1, p2);
        if (std::fabs(vertex.y()) > std::fabs(summit->y()))
            *summit = vertex;
    }
}

void CurveObject::calculateRelatedBezierSummit(const GeoPoint2D& p0, const GeoPoint2D& p1, const GeoPoint2D& p2,
                                               double* best, GeoPoint2D* summit)
{
    VYN_REQUIRE(best != nullptr && summit != nullptr);
    if (!(*best < std::fabs(p1.y())))
        return;
    const GeoPoint2D outerMidpoint = (p0 + p2) / 2.0;
    const GeoPoint2D control = 2.0 * p1 - outerMidpoint;
    const double denominator = 2.0 * p0.y() - 4.0 * control.y() + 2.0 * p2.y();
    // Without an extreme inside (the height runs linearly) the summit is the chord midpoint.
    if (GeoPoint2D::Collinear(p0, p1, p2) || std::fabs(denominator) < kNoExtremeDenominator) {
        *summit = outerMidpoint;
    } else {
        const double t = (2.0 * p0.y() - 2.0 * control.y()) / denominator;
        *summit = (1.0 - t) * (1.0 - t) * p0 + 2.0 * t * (1.0 - t) * control + t * t * p2;
    }
    *best = std::fabs(p1.y());
}

namespace {

GeoPoint2D summitControl(const Chain& chain, eMethodType method)
{
    const GeoPoint2D first = chain.first()->position();
    const GeoPoint2D last = chain.last()->position();
    const GeoPoint2D chordMidpoint = first.midpoint(last);
    if (chain.size() == 2)
        return chordMidpoint;
    const CoordAffine frame(GeoSegment2D(first, last), false);
    double best = -1.0;
    GeoPoint2D summit;
    for (int i = 2; i < chain.size(); ++i) {
        const GeoPoint2D p0 = frame.Relative(chain.at(i - 2)->position());
        const GeoPoint2D p1 = frame.Relative(chain.at(i - 1)->position());
        const GeoPoint2D p2 = frame.Relative(chain.at(i)->position());
        if (method == eMethodQuadraticSummit)
            CurveObject::calculerRelatedQuadraticSummit(p0, p1, p2, &best, &summit);
        else
            CurveObject::calculateRelatedBezierSummit(p0, p1, p2, &best, &summit);
    }
    // The control of the quadratic that passes through the summit at t = 1/2.
    return 2.0 * frame.Universelle(summit) - chordMidpoint;
}

double distanceForEstimate(const Chain& chain, const GeoPoint2D& control)
{
    return effectiveDistance(chain, chain.first(), control, nullptr, chain.last(), 0.0,
                             SizeParam::k_Ignore_Gradation, eFitSquaresChainToCurve);
}

void approximateControlPointUsingMethod(const Chain& chain, eMethodType method, double length, double* distance,
                                        GeoPoint2D* control)
{
    VYN_REQUIRE(distance != nullptr && control != nullptr);
    VYN_REQUIRE(chain.size() >= 2);
    const GeoPoint2D estimate = method == eMethodLeastSquares
        ? leastSquaresControl(chain, chordLengthParameters(chain, length))
        : summitControl(chain, method);
    *control = estimate;
    *distance = distanceForEstimate(chain, estimate);
}

eMethodType approximateControlPointUsingBestMethod(const Chain& chain, double length, double tolerance,
                                                   double* distance, GeoPoint2D* control)
{
    VYN_REQUIRE(distance != nullptr && control != nullptr);
    double bestDistance = kHuge;
    double bestMidDistance = kHuge;
    eMethodType bestMethod = eMethodNone;
    GeoPoint2D bestControl;
    const GeoPoint2D chordMidpoint = chain.first()->position().midpoint(chain.last()->position());
    for (eMethodType method : {eMethodQuadraticSummit, eMethodBezierSummit, eMethodLeastSquares}) {
        double d = kHuge;
        GeoPoint2D c;
        approximateControlPointUsingMethod(chain, method, length, &d, &c);
        // Among the estimates within tolerance the flattest one wins.
        const double midDistance = d < tolerance ? c.distance(chordMidpoint) : kHuge;
        const bool taken = bestDistance > tolerance ? d < bestDistance
                                                    : d < tolerance && midDistance < bestMidDistance;
        if (taken) {
            bestDistance = d;
            bestMidDistance = midDistance;
            bestMethod = method;
            bestControl = c;
        }
    }
    *distance = bestDistance;
    *control = bestControl;
    return bestMethod;
}

// The parameter of each chain point on the curve of the best estimate, or by chord length.
QVector<double> initialParameters(const Chain& chain, double length, double tolerance)
{
    double distance = kHuge;
    GeoPoint2D control;
    const eMethodType method = approximateControlPointUsingBestMethod(chain, length, tolerance, &distance, &control);
    if (method != eMethodQuadraticSummit && method != eMethodBezierSummit)
        return chordLengthParameters(chain, length);

    ScratchCurve curve(CurveObject::create(chain.first(), control, chain.last()));
    curve->calculateCurve();
    ScratchPoint segmentStart(CDbPointVYN::newTemporaryVector());
    ScratchPoint segmentEnd(CDbPointVYN::newTemporaryVector());
    QVector<double> parameters(chain.size(), 0.0);
    for (int i = 0; i < chain.size(); ++i) {
        const short k = curve->findClosestSegment(*chain.at(i), segmentStart.get(), segmentEnd.get());
        parameters[i] = curve->projectionParameter(segmentStart.get(), segmentEnd.get(), chain.at(i), k);
    }
    return parameters;
}

// One Newton step of t towards the nearest point of B(t) = (1-t)^2 F + 2t(1-t) C + t^2 L.
double newtonStep(double t, const GeoPoint2D& p, const GeoPoint2D& first, const GeoPoint2D& control,
                  const GeoPoint2D& last)
{
    const GeoPoint2D onCurve = (1.0 - t) * (1.0 - t) * first + 2.0 * t * (1.0 - t) * control + t * t * last;
    const GeoPoint2D error = onCurve - p;
    const GeoPoint2D firstDerivative = 2.0 * ((1.0 - 2.0 * t) * control + t * last - (1.0 - t) * first);
    const GeoPoint2D secondDerivative = 2.0 * (first - 2.0 * control + last);
    const double denominator =
        firstDerivative.dotProduct(firstDerivative) + error.dotProduct(secondDerivative);
    // A flat spot gives no direction: the parameter stays.
    if (denominator == 0.0)
        return t;
    return t - error.dotProduct(firstDerivative) / denominator;
}

void refineParameters(const Chain& chain, const GeoPoint2D& control, QVector<double>* parameters)
{
    const GeoPoint2D first = chain.first()->position();
    const GeoPoint2D last = chain.last()->position();
    double smallest = 1.0;
    double largest = 0.0;
    for (int i = 1; i + 1 < chain.size(); ++i) {
        const double t = newtonStep(parameters->at(i), chain.at(i)->position(), first, control, last);
        (*parameters)[i] = t;
        smallest = std::min(smallest, t);
        largest = std::max(largest, t);
    }
    if (smallest < 0.0 || largest > 1.0) {
        for (int i = 1; i + 1 < chain.size(); ++i)
            (*parameters)[i] = ((*parameters)[i] - smallest) / (largest - smallest);
    }
}

} // namespace

bool CurveObject::fitCurve(const QListEx<CDbPointVYN*>& chain, double length, double tolerance, short maxIterations,
                           CDbPointVYN** start, CDbPointVYN* control, CDbPointVYN** end, double* distance,
                           eFitCurveType type)
{
    VYN_REQUIRE(start != nullptr && control != nullptr && end != nullptr && distance != nullptr);
    VYN_REQUIRE(length > 0.0);
    requireFitType(type);
    VYN_REQUIRE(chain.size() >= 2);
    for (const CDbPointVYN* point : chain)
        VYN_REQUIRE(point != nullptr);

    const int typeValue = static_cast<int>(type);
    const double tol = typeValue >= 4 ? tolerance * tolerance : tolerance;
    CDbPointVYN* first = chain.first();
    CDbPointVYN* last = chain.last();
    *start = first;
    *end = last;

    QVector<double> parameters = initialParameters(chain, length, tol);
    parameters[0] = 0.0;
    GeoPoint2D previous(-kHuge, -kHuge);
    double best = kHuge;
    double d = kHuge;
    short iterations = 0;
    for (;;) {
        const GeoPoint2D fitted = leastSquaresControl(chain, parameters);
        *control = fitted;
        d = effectiveDistance(chain, first, fitted, nullptr, last, 0.0, SizeParam::k_Ignore_Gradation, type);
        *distance = d;
        if (d <= tol)
            break;
        const bool stalled = std::fabs(fitted.x() - previous.x()) < kFitStallStep
            && std::fabs(fitted.y() - previous.y()) < kFitStallStep;
        if (stalled)
            break;
        if (iterations > maxIterations || d > best)
            break;
        previous = fitted;
        best = d;
        refineParameters(chain, fitted, &parameters);
        ++iterations;
    }

    bool result = typeValue == 6 ? d <= tol : true;
    if (d > best) {
        *control = previous;
        if (previous.x() == -kHuge || previous.y() == -kHuge)
            result = false;
    }
    return result;
}

// ---- combination

namespace {

// The chain from a's far end to b's far end through the joint, every stored point once.
Chain createdListInterpolationWith2Curves(CurveObject* a, CurveObject* b, CDbPointVYN* joint)
{
    VYN_REQUIRE(a != nullptr && b != nullptr && joint != nullptr);
    Chain chain;
    const short na = a->pointNumber();
    if (a->getCurvePointByIndex(1) != joint) {
        for (short i = 1; i < na; ++i)
            chain.append(a->getCurvePointByIndex(i));
    } else {
        for (short i = na; i >= 2; --i)
            chain.append(a->getCurvePointByIndex(i));
    }
    chain.append(joint);
    const short nb = b->pointNumber();
    if (b->getCurvePointByIndex(1) == joint) {
        for (short i = 2; i <= nb; ++i)
            chain.append(b->getCurvePointByIndex(i));
    } else {
        for (short i = static_cast<short>(nb - 1); i >= 1; --i)
            chain.append(b->getCurvePointByIndex(i));
    }
    return chain;
}

bool curveNegligibleAllSizes(CurveObject* a, CurveObject* b, CDbPointVYN* joint, const GradationData* nest,
                             CDbPointVYN** control)
{
    VYN_REQUIRE(a != nullptr && b != nullptr && joint != nullptr && nest != nullptr && control != nullptr);
    *control = nullptr;
    CDbPointVYN* candidate = b->controlPoint();
    bool negligible = true;
    if (nest->isGradationNestDefined()) {
        const short count = nest->gradationNum();
        VYN_REQUIRE(count >= 1);
        for (short s = 1; s <= count && negligible; ++s)
            negligible = a->calculatedDifferenceCurveWithAttached(b, joint, candidate, SizeParam(nest, s))
                <= kNegligibleDeviation;
    } else {
        negligible = a->calculatedDifferenceCurveWithAttached(b, joint, candidate, SizeParam::k_Ignore_Gradation)
            <= kNegligibleDeviation;
    }
    if (negligible)
        *control = candidate;
    return negligible;
}

// Fits one curve to the chain of a and b and gives the fitted control the joint's grading.
void fitCurveMethod(CurveObject* a, CurveObject* b, CDbPointVYN* joint, CDbPointVYN* control, double* distance)
{
    VYN_REQUIRE(a != nullptr && b != nullptr && joint != nullptr && control != nullptr && distance != nullptr);
    *distance = 0.0;
    const Chain chain = createdListInterpolationWith2Curves(a, b, joint);
    CDbPointVYN* start = nullptr;
    CDbPointVYN* end = nullptr;
    CurveObject::fitCurve(chain, a->length() + b->length(), kCombineFitTolerance, kCombineFitIterations, &start,
                          control, &end, distance, eFitMaxBoth);
    joint->copyAllGradation(control);
}

// The fit of both curves as one, replaced by the control of the end tangents when that
// one lies nearer the chain; true when a curve is dropped or the tangent control won.
bool combineWithOtherEnds(CurveObject* self, const GradationData* nest, CurveObject* other, CDbPointVYN* joint,
                          CDbPointVYN* control, CDbPointVYN* thisEnd, CDbPointVYN* otherEnd)
{
    if (methodDisregardsOneOfTheCurves(nest, self, other, joint, control))
        return true;
    double fittedDistance = -1.0;
    fitCurveMethod(self, other, joint, control, &fittedDistance);
    ScratchPoint tangentControl(CDbPointVYN::create());
    double tangentDistance = -1.0;
    if (newControlMethod(self, other, joint, thisEnd, otherEnd, tangentControl.get(), &tangentDistance)
        && fittedDistance >= tangentDistance) {
        tangentControl->copyVector(control);
        return true;
    }
    return false;
}

} // namespace

bool contributionCurveNegligible(const GradationData* nest, CurveObject* a, CurveObject* b, CDbPointVYN* joint,
                                 CDbPointVYN** control)
{
    VYN_REQUIRE(nest != nullptr && a != nullptr && b != nullptr && joint != nullptr && control != nullptr);
    *control = nullptr;
    return a->length() <= kNegligibleCurveLength && curveNegligibleAllSizes(a, b, joint, nest, control);
}

double CurveObject::calculatedDifferenceCurveWithAttached(CurveObject* other, CDbPointVYN* joint,
                                                          CDbPointVYN* control, const SizeParam& size)
{
    VYN_REQUIRE(other != nullptr && joint != nullptr && control != nullptr);
    const Chain chain = createdListInterpolationWith2Curves(this, other, joint);
    Chain definition;
    definition << chain.first() << control << chain.last();
    return calculateEffectiveDistanceBetweenCurveAndList(chain, definition, 0.0, size, eFitMaxBoth);
}

bool CurveObject::combineCurves(const GradationData* nest, CurveObject* other, CDbPointVYN* joint,
                                QVector<CDbPointVYN*>& controls)
{
    VYN_REQUIRE(nest != nullptr && other != nullptr && joint != nullptr);
    VYN_REQUIRE(!controls.isEmpty() && controls.first() != nullptr);
    return combineWithOtherEnds(this, nest, other, joint, controls.first(), getOtherEndPoint(joint),
                                other->getOtherEndPoint(joint));
}

void CurveObject::combineCurves(const GradationData* nest, CurveObject* other, CDbPointVYN* joint, bool* done,
                                QVector<CDbPointVYN*>& controls, CDbPointVYN** thisEnd, CDbPointVYN** otherEnd)
{
    VYN_REQUIRE(nest != nullptr && other != nullptr && joint != nullptr && done != nullptr);
    VYN_REQUIRE(thisEnd != nullptr && otherEnd != nullptr);
    VYN_REQUIRE(!controls.isEmpty() && controls.first() != nullptr);
    *done = true;
    *thisEnd = getOtherEndPoint(joint);
    *otherEnd = other->getOtherEndPoint(joint);

    if (other->isSpline()) {
        // A spline keeps every control: the combined curve is a spline through both sets.
        controls.clear();
        CDbPointVYN* ownControl = CDbPointVYN::create(controlPoint(), kKeepId);
        *ownControl = getEditControlFromOldCurve(getCurvePointByIndex(1)->position(), controlPoint()->position(),
                                                 getCurvePointByIndex(pointNumber())->position());
        controls.append(ownControl);
        const QVector<CDbPointVYN*> otherControls = other->controlPoints();
        const bool inOrder = other->getCurvePointByIndex(1) == joint;
        for (int i = 0; i < otherControls.size(); ++i) {
            const CDbPointVYN* source = otherControls.at(inOrder ? i : otherControls.size() - 1 - i);
            controls.append(CDbPointVYN::create(source, kKeepId));
        }
        return;
    }
    combineWithOtherEnds(this, nest, other, joint, controls.first(), *thisEnd, *otherEnd);
}


// ---- curves on an outline

bool CurveObject::divideCurve(GabaritObject* outline, CDbPointVYN* at, const GradationData* nest,
                              CDbPointVYN** newPoint)
{
    VYN_REQUIRE(outline != nullptr && at != nullptr && newPoint != nullptr);
    CurveObject* first = nullptr;
    CurveObject* second = nullptr;
    if (!splitCurve(nullptr, outline, this, at, nest, false, nullptr, &first, &second, nullptr) || first == nullptr) {
        *newPoint = nullptr;
        return false;
    }
    CDbPointVYN* cut = first->getCurvePointByIndex(first->pointNumber());
    cut->setVectorType(PointFeature::TypeIntermediate);
    cut->setAttribute(PointFeature::AttributePlain);
    *newPoint = cut;
    return true;
}

void CurveObject::generateCurveBetween(CDbGroupObject* piece, GabaritObject* outline, CDbPointVYN* start,
                                       CDbPointVYN* end, QVector<CDbPointVYN*> points, CurveObject** curve)
{
    VYN_REQUIRE(outline != nullptr && start != nullptr && end != nullptr && curve != nullptr);
    VYN_REQUIRE(!points.isEmpty());
    VYN_REQUIRE(outline->isVectorContour(start) && outline->isVectorContour(end));
    for (const CDbPointVYN* point : points)
        VYN_REQUIRE(point != nullptr && outline->isVectorContour(point));

    // The new curve has no stored points yet, so it can be freed plainly until the
    // outline takes it.
    struct UnplacedCurveDestroyer {
        void operator()(CurveObject* made) const { CurveObject::destroyCurve(&made); }
    };
    std::unique_ptr<CurveObject, UnplacedCurveDestroyer> made;
    if (*curve != nullptr) {
        made.reset((*curve)->duplicate(false, false, kNewId));
        made->controlPoint()->setVectorType(PointFeature::TypeOrdinary);
    } else {
        // Without a model: a spline whose one control makes it pass through points[0].
        made.reset(new SplineObject());
        CDbPointVYN* control = points.first()->copyTheVector();
        made->controlPoints().append(control);
        *control = getEditControlFromOldCurve(start->position(), points.first()->position(), end->position());
    }

    // The points go before the curve joins the outline: a refusal there leaves the
    // outline without a half-built curve.
    for (CDbPointVYN* point : points) {
        CDbPointVYN::gabaritRemoveContourVector(piece, outline, point, true);
        CDbPointVYN::destroyVectorObject(&point);
    }
    made->setEndPoint(CDbGeoObjetVYN::begin, start);
    made->setEndPoint(CDbGeoObjetVYN::end, end);
    made->allocateInternalPoints();
    CurveObject* placed = made.release();
    outline->addCurve(placed);
    *curve = placed;
    CurveManip::insertPointsInterior(placed, outline);
}

} // namespace VynSystem
