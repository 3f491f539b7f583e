// The piece's side of contour darts: their punch points, the punches of darts read
// from older files, and which dart holds a punch.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/Dart.h"
#include "model/GabaritObject.h"
#include "model/src/darts/PunchPoint.h"

#include <cmath>

namespace VynSystem {

namespace {

constexpr double kLengthTolerance = 1e-5;

// Punch punchSlots of a contour dart.
constexpr short kPunchPivot = 7;
constexpr short kPunchPleatClose = 8;
constexpr short kPunchLegAClose = 11;

// Notch flags choosing the punch positions, in slot order: close, centre, other.
constexpr short kNotchFlagsBySlot[] = {3, 2, 4};

} // namespace

void CDbGroupObject::pICAddAPunch(DartContour* dart, short index, bool addToPiece)
{
    VYN_REQUIRE(dart != nullptr && index >= DartContour::kFirstPunch && index <= DartContour::kLastPunch);
    VYN_REQUIRE(dart->pICGetVector(index) == nullptr);
    // The dart's next calculation places the punch.
    CDbPointVYN* punch = newPunchPoint();
    if (addToPiece)
        groupAddVector(punch);
    dart->pICSetVector(index, punch);
}

void CDbGroupObject::pICBuildPunchesOldVersion(DartContour* dart, bool legPunches)
{
    VYN_REQUIRE(dart != nullptr);
    QListEx<short> punchSlots;
    auto selectedPositions = [&](short firstSlot) {
        for (short i = 0; i < 3; ++i) {
            if (dart->pICGetWithCran(kNotchFlagsBySlot[i]))
                punchSlots.append(static_cast<short>(firstSlot + i));
        }
    };
    if (legPunches) {
        if (std::abs(dart->pICGetLengthGoneA()) <= kLengthTolerance)
            punchSlots.append(kPunchPivot);
        else
            selectedPositions(kPunchLegAClose);
    }
    if (std::abs(dart->pICGetLengthPleat()) > kLengthTolerance)
        selectedPositions(kPunchPleatClose);
    // An occupied slot refuses the whole set before any punch is made.
    for (short slot : punchSlots)
        VYN_REQUIRE(dart->pICGetVector(slot) == nullptr);
    for (short slot : punchSlots)
        pICAddAPunch(dart, slot, true);
}

bool CDbGroupObject::pICIsInWhichPunchedDart(const CDbPointVYN* point, DartContour** dart, short* index) const
{
    VYN_REQUIRE(point != nullptr);
    if (dart)
        *dart = nullptr;
    if (index)
        *index = 0;
    for (const GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit()) {
        for (DartContour* current = outline->pICGabGetPremiereDart(); current;
             current = current->pICGabGetDartNext()) {
            short found = 0;
            if (current->pICIsPunchInTheDart(point, &found)) {
                if (dart)
                    *dart = current;
                if (index)
                    *index = found;
                return true;
            }
        }
    }
    return false;
}

} // namespace VynSystem
