// Keeps a curve's intermediate points in step with its outline's contour ring:
// they sit in the ring between the curve's ends so that contour walks pass
// through them. Also the choice of frame-set storage by pattern file version.
#pragma once

#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class CurveObject;
class GabaritObject;

// How a pattern file of a given version stores its frame sets.
enum eFormatsSets : int {
    eFrameSetsNone = 0,
    eFrameSets310 = 101,
    eFrameSets4101 = 102,
    eFrameSets4102 = 103,
    eFrameSets5000 = 104,
    eFrameSets6000 = 105
};

class VYNCONJOIN_EXPORT CurveManip {
public:
    // Links the curve's intermediate points into the contour between its ends,
    // which must be contour neighbours; afterwards the ring runs start, 2..n-1, end.
    static void insertPointsInterior(CurveObject* curve, GabaritObject* outline);
    // Takes the intermediate points out of the ring; the curve keeps owning them.
    static void detachPointsInterior(CurveObject* curve, GabaritObject* outline);
};

VYNCONJOIN_EXPORT eFormatsSets getFrameSetFormatByPatternVersion(int version);

} // namespace VynSystem
