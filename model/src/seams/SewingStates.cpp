// Seam states of a piece. The seam computation is not part of this library yet: each
// entry checks its piece and answers UnsupportedFeature.
#include "model/SewingStates.h"

#include "core/VynErrors.h"

namespace VynSystem {

namespace {
[[noreturn]] void seamComputationMissing()
{
    VYN_THROW(UnsupportedFeature, QStringLiteral("Seams are not rebuilt yet"));
}
} // namespace

bool sewingGabaritBuildSewingsState(CDbGroupObject* piece, const GradationData*, eSewingStatus)
{
    VYN_REQUIRE(piece != nullptr);
    seamComputationMissing();
}

void sewingGabaritReconstructSewingsInExternal(CDbGroupObject* piece, const GradationData*, const GroupWitness&)
{
    VYN_REQUIRE(piece != nullptr);
    seamComputationMissing();
}

void userSewingBuildGabaritImpossible(CDbGroupObject* piece, const GradationData*, int*)
{
    VYN_REQUIRE(piece != nullptr);
    seamComputationMissing();
}

} // namespace VynSystem
