// Helpers over the cut contours of an outline. Matching an old cut contour to its
// rebuilt counterpart comes with the cut-contour code; an outline without cut
// contours has nothing to match.
#include "model/CContourExternalUtil.h"

#include "core/VynErrors.h"
#include "model/GabaritObject.h"

namespace VynSystem {

void CContourExternalUtil::copyIDsCExt(const GabaritObject& source, GabaritObject* target)
{
    VYN_REQUIRE(target != nullptr);
    if (source.hasExternalContours())
        VYN_THROW(UnsupportedFeature, QStringLiteral("Cut contour ids are not carried over yet"));
}

} // namespace VynSystem
