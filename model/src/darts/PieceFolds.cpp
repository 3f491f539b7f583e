// The piece's side of folds and shirrings: fold punch points, the passes that
// calculate the folds of an outline or bring them up to date after an older file,
// the piece-wide fold and shirring questions, and whether a segment crosses any
// dart, fold, image, user seam or shirring.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbImage.h"
#include "model/CDbPointVYN.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/GabaritObject.h"
#include "model/SewingUserData.h"
#include "model/VynShirring.h"
#include "model/src/darts/PunchPoint.h"

#include <boost/scope_exit.hpp>

#include <memory>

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

// ---- piece-wide questions ----

bool CDbGroupObject::PLI_GrIsInAFold(CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    for (GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit()) {
        Fold* fold = nullptr;
        short side = 0;
        short index = 0;
        if (outline->PLI_gabIsInWhichFold(point, &fold, &side, &index))
            return true;
    }
    return false;
}

bool CDbGroupObject::PLI_isGrPunchFold(CDbPointVYN* point, GabaritObject** outline, Fold** fold, short* side,
                                       short* index) const
{
    VYN_REQUIRE(point != nullptr && outline != nullptr && fold != nullptr && side != nullptr && index != nullptr);
    *outline = nullptr;
    *fold = nullptr;
    *side = 0;
    *index = 0;
    for (GabaritObject* current = getGabarits(); current; current = current->nextGabarit()) {
        if (current->PLI_isGabPunchFold(point, fold, side, index)) {
            *outline = current;
            return true;
        }
    }
    return false;
}

bool CDbGroupObject::PLI_isIntermediateInGrFold(CDbPointVYN* point, Fold** fold, short* side) const
{
    VYN_REQUIRE(point != nullptr && fold != nullptr && side != nullptr);
    *fold = nullptr;
    *side = 0;
    for (GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit()) {
        if (outline->PLI_isInGabInterFold(point, fold, side))
            return true;
    }
    return false;
}

bool CDbGroupObject::PLI_vectorGisTheCapuchin(CDbPointVYN* point, Fold** fold, short* side) const
{
    VYN_REQUIRE(point != nullptr);
    Fold* found = nullptr;
    short foundSide = 0;
    bool hit = false;
    for (GabaritObject* outline = getGabarits(); outline && !hit; outline = outline->nextGabarit())
        hit = outline->PLI_gabIsTheCapuchinVector(point, &found, &foundSide);
    if (fold)
        *fold = hit ? found : nullptr;
    if (side)
        *side = hit ? foundSide : 0;
    return hit;
}

bool CDbGroupObject::SHR_whatIsSegmentedIntoGrShirring(CDbPointVYN* a, CDbPointVYN* b, GabaritObject** outline,
                                                       VynShirring** shirring, short* side) const
{
    VYN_REQUIRE(a != nullptr && b != nullptr && outline != nullptr && shirring != nullptr && side != nullptr);
    *outline = nullptr;
    *shirring = nullptr;
    *side = 0;
    for (GabaritObject* current = getGabarits(); current; current = current->nextGabarit()) {
        if (current->SHR_gabIsSegmentedIntoWhatShirring(a, b, shirring, side)) {
            *outline = current;
            return true;
        }
    }
    return false;
}

bool CDbGroupObject::interDartPleatCoutureShirring(GabaritObject* outline, GeoPoint2D* a, GeoPoint2D* b)
{
    VYN_REQUIRE(outline != nullptr && a != nullptr && b != nullptr);
    if (outline->interDartContour(*a, *b))
        return true;
    for (const CDbInternalDart* dart = m_firstInternalDart; dart; dart = dart->grHaveDartNext()) {
        if (dart->isInterSegmentDart(a, b))
            return true;
    }
    for (CDbImage* image : m_images) {
        if (image->isInterSegmentImage(a, b))
            return true;
    }
    for (Fold* fold = outline->PLI_havingFirstFoldGab(); fold; fold = fold->PLI_getNextFold()) {
        if (outline->PLI_isInterFoldSegment(fold, a, b))
            return true;
    }
    for (short index = 1;; ++index) {
        const SewingUserData::Ptr seam = SewingUserData::getSewingUserByIndex(this, index);
        if (!seam)
            break;
        if (userSewingIsInnerContourSewingAndSegment(seam, a, b))
            return true;
    }
    if (!outline->SHR_gabBeFirstShirring())
        return false;
    // The shirrings test their crossings between points.
    const std::unique_ptr<CDbPointVYN> from(CDbPointVYN::newTemporaryVector());
    const std::unique_ptr<CDbPointVYN> to(CDbPointVYN::newTemporaryVector());
    from->setXY(a->x(), a->y());
    to->setXY(b->x(), b->y());
    for (VynShirring* shirring = outline->SHR_gabBeFirstShirring(); shirring;
         shirring = shirring->SHR_havingShirringNext()) {
        if (shirring->SHR_interSegmentIsShirring(from.get(), to.get()))
            return true;
    }
    return false;
}

} // namespace VynSystem
