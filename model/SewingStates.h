// Seam states of a piece: switching its seams between external and internal mode and
// rebuilding them along the cut contours. The seam computation provides them.
#pragma once

#include "model/Sewing.h"
#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class CDbGroupObject;
class GradationData;
class GroupWitness;

// Brings the seams of the piece's first outline into `state`; false when the rebuild failed.
VYNCONJOIN_EXPORT bool sewingGabaritBuildSewingsState(CDbGroupObject* piece, const GradationData* sizes,
                                                      eSewingStatus state);
// Rebuilds the seams of the piece along its cut contours.
VYNCONJOIN_EXPORT void sewingGabaritReconstructSewingsInExternal(CDbGroupObject* piece, const GradationData* sizes,
                                                                 const GroupWitness& witness);
// Handles a piece whose outline is no longer a simple polygon after a seam rebuild.
VYNCONJOIN_EXPORT void userSewingBuildGabaritImpossible(CDbGroupObject* piece, const GradationData* sizes,
                                                        int* error);

} // namespace VynSystem
