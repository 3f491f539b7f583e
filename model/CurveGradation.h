// Grading of a curve's control points from its graded ends: the first control
// point moves so that the tangents at both ends keep their directions in every
// size, unless that distorts the curve, when the curve grades its controls itself.
#pragma once

#include "model/VynConjoinGlobal.h"

#include "geometry/Point2D.h"

namespace VynSystem {

class CurveObject;
class GradationData;

class VYNCONJOIN_EXPORT CDbCurveGradation {
public:
    CDbCurveGradation() = delete;

    // axes 0 grades both axes; any other code, an undefined nest or a spline
    // leaves the work to the curve's own control grading.
    static void gradeCurveControl(short axes, CurveObject* curve, const GradationData* nest);
    // The first control point follows the two ends size by size.
    static void gradeRelatedTangents(const GradationData* nest, CurveObject* curve);
    // The move of T that keeps the lines S-T and E-T parallel to themselves when S
    // moves by gS and E by gE; on one line T keeps its proportion between S and E.
    static GeoPoint2D displacementRelatedTangents(const GeoPoint2D& s, const GeoPoint2D& e, const GeoPoint2D& t,
                                                  const GeoPoint2D& gS, const GeoPoint2D& gE);
};

} // namespace VynSystem
