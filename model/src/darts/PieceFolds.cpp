// The piece's side of folds: fold punch points and the passes that calculate the
// folds of an outline or bring them up to date after an older file.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbImage.h"
#include "model/CDbPointVYN.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/GabaritObject.h"
#include "model/src/darts/PunchPoint.h"

#include <boost/scope_exit.hpp>

namespace VynSystem {

namespace {

constexpr short kFirstFoldPunch = 3;
constexpr short kLastFoldPunch = 5;
constexpr short kFoldSides[] = {1, 2};

bool isFoldPunchIndex(short index)
{
    return index >= kFirstFoldPunch && index <= kLastFoldPunch;
}

bool isFoldSide(short side)
{
    return side == 1 || side == 2;
}

} // namespace

// ---- punches ----

void CDbGroupObject::PLI_addAPunch(Fold* fold, short side, short index, bool addToPiece)
{
    VYN_REQUIRE(fold != nullptr && isFoldSide(side) && isFoldPunchIndex(index));
    VYN_REQUIRE(fold->PLI_getVector(side, index) == nullptr);
    CDbPointVYN* punch = newPunchPoint();
    if (addToPiece)
        groupAddVector(punch);
    fold->PLI_setVector(side, index, punch);
}

void CDbGroupObject::PLI_removeAPunch(Fold* fold, short side, short index)
{
    VYN_REQUIRE(fold != nullptr && isFoldSide(side) && isFoldPunchIndex(index));
    CDbPointVYN* punch = fold->PLI_getVector(side, index);
    VYN_REQUIRE(punch != nullptr);
    if (isGroupVector(punch))
        groupRemoveVector(punch);
    fold->PLI_setVector(side, index, nullptr);
    CDbPointVYN::destroyVectorObject(&punch);
}

void CDbGroupObject::PLI_removeTaps(Fold* fold)
{
    VYN_REQUIRE(fold != nullptr);
    for (short side : kFoldSides) {
        for (short index = kFirstFoldPunch; index <= kLastFoldPunch; ++index) {
            if (fold->PLI_getVector(side, index))
                PLI_removeAPunch(fold, side, index);
        }
    }
}

void CDbGroupObject::PLI_setWithPunch(Fold* fold, short side, short index, bool with)
{
    VYN_REQUIRE(fold != nullptr && isFoldSide(side) && isFoldPunchIndex(index));
    CDbPointVYN* punch = fold->PLI_getVector(side, index);
    if ((punch != nullptr) == with)
        return;
    if (with) {
        PLI_addAPunch(fold, side, index, true);
        return;
    }
    CDbImage* image = nullptr;
    short corner = 0;
    if (isInALine(punch) || grInImage(punch, &image, &corner)) {
        // Another object still draws from the point: it stays, as a plain point.
        punch->setAttribute(PointFeature::AttributePlain);
        fold->PLI_setVector(side, index, nullptr);
        return;
    }
    PLI_removeAPunch(fold, side, index);
}

void CDbGroupObject::PLI_adjustNeckTypePunches(Fold* fold, bool inSeam)
{
    VYN_REQUIRE(fold != nullptr);
    for (short side : kFoldSides) {
        for (short index = kFirstFoldPunch; index <= kLastFoldPunch; ++index) {
            CDbPointVYN* punch = fold->PLI_getVector(side, index);
            if (!punch)
                continue;
            if (inSeam) {
                detachAllStandardsLinesOnAVector(punch);
                punch->setSelection(false);
            } else {
                attachAlllinesOnAVector(punch, 0);
            }
            punch->setVectorTypeONOrOFF(!inSeam);
        }
    }
}

void CDbGroupObject::PLI_gabAdjustNeckTypePunches(GabaritObject* outline)
{
    VYN_REQUIRE(outline != nullptr);
    for (Fold* fold = outline->PLI_havingFirstFoldGab(); fold; fold = fold->PLI_getNextFold())
        PLI_adjustNeckTypePunches(fold, fold->PLI_isInGabCoteCouture(1, outline)
                                            || fold->PLI_isInGabCoteCouture(2, outline));
}

// ---- passes ----

void CDbGroupObject::PLI_calculateAllTheFoldsGab(GabaritObject* outline, const GradationData* grading, bool flag)
{
    VYN_REQUIRE(outline != nullptr);
    // The calculated flags only mean something during the pass, whichever way it ends.
    BOOST_SCOPE_EXIT_ALL(outline)
    {
        for (Fold* fold = outline->PLI_havingFirstFoldGab(); fold; fold = fold->PLI_getNextFold())
            fold->PLI_setCalculatedAlready(false);
    };
    for (Fold* fold = outline->PLI_havingFirstFoldGab(); fold; fold = fold->PLI_getNextFold())
        fold->PLI_calculateFoldAndItsNeighbors(this, outline, grading, flag);
}

void CDbGroupObject::PLI_gabToExternalState(GabaritObject* outline)
{
    VYN_REQUIRE(outline != nullptr);
    for (Fold* fold = outline->PLI_havingFirstFoldGab(); fold; fold = fold->PLI_getNextFold()) {
        for (short side : kFoldSides)
            fold->PLI_toExternalState(side, this, outline);
    }
}

void CDbGroupObject::PLI_GrToExternalState()
{
    for (GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit())
        PLI_gabToExternalState(outline);
}

} // namespace VynSystem
