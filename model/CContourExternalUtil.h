// Helpers over the cut contours of an outline as a whole.
#pragma once

#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class GabaritObject;

class VYNCONJOIN_EXPORT CContourExternalUtil {
public:
    // Gives the cut contours of `target` (and their points and curves) the ids of the
    // corresponding cut contours of `source`, an earlier copy of the same outline.
    static void copyIDsCExt(const GabaritObject& source, GabaritObject* target);
};

} // namespace VynSystem
