// Where one prepared piece goes on one frame: the free position of its top
// vertex that comes first in x-then-y order, free meaning not strictly inside
// any no-fit polygon of the pieces already there, within the inner-fit
// rectangle of the frame width, the optional length limit and the label margins.
#pragma once

#include "nesting/nester/NfpConvexPolyAlgo.h"
#include "nesting/nester/NfpNesterSimpleInPoly.h"
#include "nesting/nester/VynNesterGlobal.h"

#include <vector>

namespace VynSystem {
namespace VynNester {

using NfpNoFitPolyList = std::vector<NfpNesterSimpleNoFitPoly>;

// True with the translation that puts the moving piece there; false, t = (0, 0),
// when the frame has no free position. lengthLimit <= 0: unlimited length.
VYNNESTER_EXPORT bool findPlacement(NfpAbstractPolyAlgo<qint64>& algorithm, const qint64& lengthLimit,
                                    const qint64& width, QList<NfpNesterSimpleInPoly>& placed,
                                    NfpNesterSimpleInPoly& moving, NfpPoint& t);

// Whether the point lies inside one of the polygons that overlap the given one,
// skipping the excluded polygon (recognised by id, so copies count).
VYNNESTER_EXPORT bool isCovered(NfpAbstractPolyAlgo<qint64>& algorithm, const NfpPoint& point,
                                const NfpNesterSimpleNoFitPoly& polygon, NfpNoFitPolyList& list,
                                bool inclusive = false, const NfpPolygon* excluded = nullptr);

// Links every pair of list entries whose bounding boxes meet (touching included).
VYNNESTER_EXPORT void buildOverlapGraph(NfpNoFitPolyList& list);

} // namespace VynNester
} // namespace VynSystem
