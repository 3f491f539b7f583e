// A prepared piece: its convex hull grown by half the gap and moved so that its
// bounding box starts at the origin, with what is needed to report where the
// real outline lands once the piece is placed.
#pragma once

#include "nesting/nester/NfpPolygon.h"

namespace VynSystem {
namespace VynNester {

class NfpNesterSimpleInPoly : public NfpPolygon {
public:
    int index = 0;            // position in the caller's input; selects the label margins
    NfpPoint originShift;     // minus the grown box's minimum corner
    NfpPoint preparationShift; // where the outline's box starts inside the grown shape
    NfpPoint placement;       // translation found by the placement search
    bool placed = false;
};

// A no-fit polygon with the indices, in its list, of the others whose boxes meet its box.
class NfpNesterSimpleNoFitPoly : public NfpPolygon {
public:
    QList<int> overlaps;
};

} // namespace VynNester
} // namespace VynSystem
