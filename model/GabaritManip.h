// Relinking operations on an outline's contour ring: they keep the outline's
// head and cursor valid and never create or destroy points.
#pragma once

#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class CDbPointVYN;
class CurveObject;
class GabaritObject;

class VYNCONJOIN_EXPORT GabaritManip {
public:
    GabaritManip() = delete;

    // Takes `point` out of the ring and joins its two neighbours; the point is
    // left unlinked, not destroyed, and the outline's cursor is cleared.
    static void detachVectorFromContour(GabaritObject* outline, CDbPointVYN* point);
    // A curve whose ends are consecutive contour points: its interior points
    // enter the ring between them and the curve goes to the front of the list.
    static void attachCurve(GabaritObject* outline, CurveObject* curve);
    // The curve's interior points leave the ring (they stay in the curve) and the
    // curve leaves the list; it is not destroyed.
    static void detachCurve(GabaritObject* outline, const CurveObject& curve);
    // Cuts the points strictly between a and b out of the ring as an open chain the
    // caller owns; false, with nothing changed, when a dart or shirring holds one.
    static bool detachSectionFromContour(GabaritObject* outline, CDbPointVYN* a, CDbPointVYN* b);
};

} // namespace VynSystem
