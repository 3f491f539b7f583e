// The first control point of a curve follows its graded ends so that both end
// tangents keep their directions; a curve whose control would then sit too far
// from where it sits in the stored shape is graded by its own control grading.
#include "model/CurveGradation.h"

#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/GradationData.h"
#include "model/IrregularGradation.h"

#include "core/VynErrors.h"

#include <cmath>
#include <memory>

namespace VynSystem {

namespace {

constexpr double kCollinearTolerance = 1e-5;
// A relative distance from control to end that changes by more than this in some
// size means the tangent-keeping move distorts the curve.
constexpr double kDistortionLimit = 0.2;

struct PointDeleter {
    void operator()(CDbPointVYN* point) const
    {
        if (point != nullptr)
            CDbPointVYN::destroyVectorObject(&point);
    }
};
using ScratchPoint = std::unique_ptr<CDbPointVYN, PointDeleter>;

GeoPoint2D offsetOf(const CDbPointVYN& point, short k)
{
    return point.irregularGradation()->getGradation(t_0_Based(k));
}

bool isDistorted(const CurveObject& curve, const GradationData& nest)
{
    const CDbPointVYN& start = *curve.endPoint(CDbGeoObjetVYN::begin);
    const CDbPointVYN& end = *curve.endPoint(CDbGeoObjetVYN::end);
    const CDbPointVYN& control = *curve.controlPoints().first();
    const double storedLength = start.position().distance(end.position());
    if (storedLength <= kCollinearTolerance)
        return false;
    const double r1 = control.position().distance(start.position()) / storedLength;
    const double r2 = control.position().distance(end.position()) / storedLength;
    for (short i = 1; i <= nest.gradationNum(); ++i) {
        const NumberBreakIndex steps = nest.getNumberBreakIndex(i);
        GeoPoint2D s, e, t;
        start.transferGradationInAbsoluteSpeed(steps, &s);
        end.transferGradationInAbsoluteSpeed(steps, &e);
        control.transferGradationInAbsoluteSpeed(steps, &t);
        const double length = s.distance(e);
        if (length <= kCollinearTolerance)
            continue;
        if (std::fabs(r1 - t.distance(s) / length) > kDistortionLimit
            || std::fabs(r2 - t.distance(e) / length) > kDistortionLimit)
            return true;
    }
    return false;
}

} // namespace

GeoPoint2D CDbCurveGradation::displacementRelatedTangents(const GeoPoint2D& s, const GeoPoint2D& e,
                                                          const GeoPoint2D& t, const GeoPoint2D& gS,
                                                          const GeoPoint2D& gE)
{
    const GeoPoint2D chord = e - s;
    const double chordSquared = chord.dotProduct(chord);
    if (std::sqrt(chordSquared) <= kCollinearTolerance)
        return (gS + gE) / 2.0;
    const GeoPoint2D fromStart = t - s;
    const GeoPoint2D fromEnd = t - e;
    if (fromStart.module() > kCollinearTolerance && fromEnd.module() > kCollinearTolerance) {
        const GeoPoint2D u = fromStart / fromStart.module();
        const GeoPoint2D w = fromEnd / fromEnd.module();
        const double d = u.crossProduct(w);
        if (std::fabs(d) > kCollinearTolerance) {
            const double c1 = gS.crossProduct(u);
            const double c2 = gE.crossProduct(w);
            return u * (c2 / d) - w * (c1 / d);
        }
    }
    const double e0 = fromStart.dotProduct(chord) / chordSquared;
    return gS * (1.0 - e0) + gE * e0;
}

void CDbCurveGradation::gradeRelatedTangents(const GradationData* nest, CurveObject* curve)
{
    VYN_REQUIRE(curve != nullptr && !curve->controlPoints().isEmpty());
    VYN_REQUIRE(GradationData::isGradationNestDefined(nest));
    CDbPointVYN* tangent = curve->controlPoints().first();
    ScratchPoint start(CDbPointVYN::create(curve->endPoint(CDbGeoObjetVYN::begin), kKeepId));
    ScratchPoint end(CDbPointVYN::create(curve->endPoint(CDbGeoObjetVYN::end), kKeepId));
    CDbPointVYN::setVectorInIrregular(tangent, nest);
    CDbPointVYN::setVectorInIrregular(start.get(), nest);
    CDbPointVYN::setVectorInIrregular(end.get(), nest);

    IrregularGradationData* record = tangent->irregularGradation();
    VYN_REQUIRE(record->size() == nest->gradationNum() && start->irregularGradation()->size() == record->size()
                && end->irregularGradation()->size() == record->size());
    for (short k = 0; k < record->size(); ++k) {
        record->setGradation(t_0_Based(k),
                             displacementRelatedTangents(start->position(), end->position(), tangent->position(),
                                                         offsetOf(*start, k), offsetOf(*end, k)));
    }
    tangent->tryResetGradationInRegular(nest);
    curve->recalculatesCurve(true, nest);
}

void CDbCurveGradation::gradeCurveControl(short axes, CurveObject* curve, const GradationData* nest)
{
    VYN_REQUIRE(curve != nullptr);
    if (axes != 0 || !GradationData::isGradationNestDefined(nest) || curve->isSpline()) {
        curve->procedureGradeVectorControlCurve(axes, nest);
        return;
    }
    gradeRelatedTangents(nest, curve);
    if (isDistorted(*curve, *nest))
        curve->procedureGradeVectorControlCurve(0, nest);
}

} // namespace VynSystem
