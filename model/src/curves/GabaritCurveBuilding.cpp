// Building splines along an outline's ring and joining its small curves.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Dart.h"
#include "model/Mirror.h"

#include <cmath>
#include <limits>

namespace VynSystem {

namespace {

constexpr short kFitIterations = 20;
// Runs shorter than this are never halved again.
constexpr int kSmallestHalvedRun = 5;

} // namespace

struct GabaritObject::FusionCurves {
    bool found = false;
    CDbPointVYN* point = nullptr;
    double deviation = std::numeric_limits<double>::max();
    CurveObject* otherCurve = nullptr;
    CDbPointVYN* fusedPoint = nullptr;
    ~FusionCurves()
    {
        if (fusedPoint)
            CDbPointVYN::destroyVectorObject(&fusedPoint);
    }
};

namespace {

// Walking `next` from `from` over the curve's interior points only reaches `to`.
bool runsThrough(const CDbPointVYN* from, const CDbPointVYN* to, const CurveObject* curve)
{
    for (const CDbPointVYN* point = from->next(); point; point = point->next()) {
        if (point == to)
            return true;
        if (!curve->isIntermediateInCurve(point) || point == from)
            return false;
    }
    return false;
}

} // namespace

void GabaritObject::buildCurvesOnGabarit(CDbGroupObject* group, CDbPointVYN* from, CDbPointVYN* to, short first,
                                         short second, double tolerance)
{
    VYN_REQUIRE(group != nullptr && from != nullptr && to != nullptr);
    requireOnRing(from);
    requireOnRing(to);
    QListEx<CDbPointVYN*> run;
    for (CDbPointVYN* point = from;; point = point->next()) {
        run.append(point);
        if (point == to)
            break;
    }
    m_currentContourVector = to;
    const double length = from->contourlength(to, true);
    CDbPointVYN* fitted = CDbPointVYN::newVectorObject();
    CDbPointVYN* start = nullptr;
    CDbPointVYN* end = nullptr;
    double deviation = 0.0;
    try {
        CurveObject::fitCurve(run, length, tolerance, kFitIterations, &start, fitted, &end, &deviation,
                              eFitMaxBoth);
    } catch (...) {
        CDbPointVYN::destroyVectorObject(&fitted);
        throw;
    }
    if (run.size() >= kSmallestHalvedRun && deviation > tolerance) {
        CDbPointVYN::destroyVectorObject(&fitted);
        CDbPointVYN* middle = run.at(static_cast<int>(std::lround(run.size() * 0.5)) - 1);
        middle->setType(PointFeature::TypeIntermediate);
        buildCurvesOnGabarit(group, from, middle, first, second, tolerance);
        buildCurvesOnGabarit(group, middle, to, first, second, tolerance);
        return;
    }
    removeAllContourBetween(group, from, to, true);
    gabaritAddContourVectorAfter(fitted, from, nullptr);
    CurveObject* curve = nullptr;
    CurveObject::generateCurveBetween(group, this, from, to, {fitted}, &curve);
}

bool GabaritObject::mergeSmallCurvesGabarit(CDbGroupObject* group, double minLength, double tolerance)
{
    VYN_REQUIRE(group != nullptr);
    bool changed = false;
    bool joined = true;
    while (joined) {
        joined = false;
        for (CurveObject* curve = m_firstCurve; curve;) {
            CurveObject* following = curve->next();
            const Mirror* mirror = group->Miroir();
            if (mirror && mirror->getTagByID(MirrorID(curve->Num_ID())) != 1) {
                curve = following;
                continue;
            }
            if (curve->length() > minLength) {
                if (curve->isSpline()) {
                    curve->optimizeControlPoints(group->getGradation(), this, minLength);
                    changed = true;
                }
                curve = following;
                continue;
            }
            FusionCurves best;
            for (CDbGeoObjetVYN::e_Cote side : {CDbGeoObjetVYN::begin, CDbGeoObjetVYN::end})
                testTheFusion(group, curve, tolerance, curve->endPoint(side), &best);
            if (!best.found) {
                curve = following;
                continue;
            }
            CDbPointVYN* joint = best.point;
            CurveObject* other = best.otherCurve;
            CDbPointVYN* t = curve->getOtherEndPoint(joint);
            CDbPointVYN* u = other->getOtherEndPoint(joint);
            // Which way the joined curve runs, decided while both curves still stand.
            const bool forward = runsThrough(t, joint, curve) && runsThrough(joint, u, other);
            const bool backward = !forward && runsThrough(u, joint, other) && runsThrough(joint, t, curve);
            VYN_REQUIRE(forward || backward);
            const bool nextWasOther = following == other;
            removeAndDestroyContourCurve(group, &curve);
            removeAndDestroyContourCurve(group, &other);
            best.fusedPoint->copyVector(joint);
            CurveObject* joinedCurve = nullptr;
            CurveObject::generateCurveBetween(group, this, forward ? t : u, forward ? u : t, {joint}, &joinedCurve);
            joinedCurve->calculateCurve();
            changed = true;
            joined = true;
            curve = nextWasOther ? m_firstCurve : following;
        }
    }
    return changed;
}

void GabaritObject::testTheFusion(CDbGroupObject* group, CurveObject* curve, double tolerance, CDbPointVYN* end,
                                  FusionCurves* record) const
{
    VYN_REQUIRE(group != nullptr && curve != nullptr && end != nullptr && record != nullptr);
    CurveObject* other = nullptr;
    short number = 0;
    if (!isInOtherCurve(end, curve, &other) || group->isInALine(end) || group->grInImage(end, nullptr, nullptr)
        || SHR_gabIsInWhichShirring(end) || pICGabIsWhichDart(end, &number))
        return;
    CDbPointVYN* fused = CDbPointVYN::create();
    double deviation = 0.0;
    bool accepted = false;
    try {
        accepted = curve->testFusionCurves(group->getGradation(), other, end, tolerance, fused, &deviation);
    } catch (...) {
        CDbPointVYN::destroyVectorObject(&fused);
        throw;
    }
    if (accepted && deviation < record->deviation) {
        if (record->fusedPoint)
            CDbPointVYN::destroyVectorObject(&record->fusedPoint);
        record->found = true;
        record->point = end;
        record->deviation = deviation;
        record->otherCurve = other;
        record->fusedPoint = fused;
        return;
    }
    CDbPointVYN::destroyVectorObject(&fused);
}

} // namespace VynSystem
