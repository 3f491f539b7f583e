// The answers an outline gives where its pattern or marker side adds nothing,
// and the parts of its interface whose behaviour comes with later work.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"

namespace VynSystem {

XJsonObject GabaritObject::toJson(const CDbGroupObject*) const
{
    VYN_THROW(UnsupportedFeature, QStringLiteral("Writing an outline comes with the piece file format"));
}

void GabaritObject::fromJson(const XJsonObject&, CDbGroupObject*, GestFrames*)
{
    VYN_THROW(UnsupportedFeature, QStringLiteral("Reading an outline comes with the piece file format"));
}

void GabaritObject::repairLockedContourofSewing(CDbGroupObject*, const GradationData*, const GroupWitness&) {}

bool GabaritObject::sewingHavingPointAtDistance(const Sewing&, double, GeoPoint2D&, GeoPoint2D&,
                                                const NumberBreakIndex&)
{
    VYN_INVALID_OPERATION();
}

void GabaritObject::deleteControlSkeleton() {}

bool GabaritObject::curveControlSamePosition(CDbPointVYN*, double, CurveObject**)
{
    return false;
}

bool GabaritObject::isVectorOnTheContour(CDbPointVYN*, CDbPointVYN**, CDbPointVYN**)
{
    return false;
}

bool GabaritObject::changesTheLengthOfContourControl(CDbPointVYN*, CDbPointVYN*, CDbPointVYN*, CDbPointVYN*,
                                                     CDbPointVYN*, double)
{
    return false;
}

void GabaritObject::controlDirectionSmallestDistanceContour(CDbPointVYN*, CDbPointVYN*, bool*, double*) {}

double GabaritObject::getDistanceLessDeadZones(CDbGroupObject*, CDbPointVYN*, CDbPointVYN*, bool)
{
    return 0.0;
}

void GabaritObject::advancedControlToSlipVectors(CDbPointVYN*, CDbPointVYN*, double, bool, bool) {}

void GabaritObject::recalculateBetweenCurves(CDbPointVYN*, CDbPointVYN*) {}

} // namespace VynSystem
