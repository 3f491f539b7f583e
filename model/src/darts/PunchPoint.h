// The punch point that marks a dart or a fold: a plain piece point carrying the
// punch-hole attribute with the default punch feature.
#pragma once

#include "model/CDbPointVYN.h"

namespace VynSystem {

inline CDbPointVYN* newPunchPoint()
{
    CDbPointVYN* punch = CDbPointVYN::create();
    punch->setType(PointFeature::TypeCorner);
    punch->setFeaturePunch(PointFeature::PunchHole);
    punch->adjustsFeaturePunchVYNVector();
    return punch;
}

} // namespace VynSystem
