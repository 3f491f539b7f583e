// Relinking operations on an outline's contour ring: they keep the outline's
// head and cursor valid and never create or destroy points.
#pragma once

#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class CDbPointVYN;
class GabaritObject;

class VYNCONJOIN_EXPORT GabaritManip {
public:
    GabaritManip() = delete;

    // Takes `point` out of the ring and joins its two neighbours; the point is
    // left unlinked, not destroyed, and the outline's cursor is cleared.
    static void detachVectorFromContour(GabaritObject* outline, CDbPointVYN* point);
};

} // namespace VynSystem
