// The chains an outline keeps along its ring besides curves: seams, seam
// corners, contour darts, folds and shirrings; which of them holds a point; and
// the outline geometry that the outline geometry code provides.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/Sewing.h"
#include "model/SewingCorner.h"
#include "model/VynShirring.h"
#include "ChainLinks.h"

namespace VynSystem {

eSewingStatus GabaritObject::getSewingStatus() const
{
    return m_firstSewing ? m_firstSewing->getStatus() : SewingNone;
}

void GabaritObject::removeAndDeleteSewing(Sewing** sewing)
{
    VYN_REQUIRE(sewing != nullptr && *sewing != nullptr);
    removeSewing(*sewing);
    (*sewing)->setNextSewing(nullptr);
    delete *sewing;
    *sewing = nullptr;
}

void GabaritObject::addEndCorner(SewingCorner* corner)
{
    ChainLinks::append(m_firstSewingCorner, corner, &SewingCorner::getNextSewingCorner,
                  &SewingCorner::setNextSewingCorner);
}

void GabaritObject::removeCorner(SewingCorner* corner)
{
    ChainLinks::unlink(m_firstSewingCorner, corner, &SewingCorner::getNextSewingCorner,
                    &SewingCorner::setNextSewingCorner);
}

void GabaritObject::removeAndDestroyCorner(SewingCorner** corner)
{
    VYN_REQUIRE(corner != nullptr && *corner != nullptr);
    removeCorner(*corner);
    delete *corner;
    *corner = nullptr;
}

void GabaritObject::cornerCancelIfBorderVector(CDbPointVYN* point)
{
    SewingCorner* corner = nullptr;
    if (isVectorBorder(point, &corner))
        corner->cancelBorderVector();
}

bool GabaritObject::isVectorBorder(CDbPointVYN* point, SewingCorner** corner) const
{
    VYN_REQUIRE(point != nullptr);
    for (SewingCorner* current = m_firstSewingCorner; current; current = current->getNextSewingCorner()) {
        if (current->getVector(PositionBorder) == point) {
            if (corner)
                *corner = current;
            return true;
        }
    }
    if (corner)
        *corner = nullptr;
    return false;
}

DartContour* GabaritObject::pICGabIsWhichDart(const CDbPointVYN* point, short* number) const
{
    VYN_REQUIRE(point != nullptr);
    for (DartContour* dart = m_firstDart; dart; dart = dart->pICGabGetDartNext()) {
        if (dart->pICIsInThisDart(point, number))
            return dart;
    }
    return nullptr;
}

bool GabaritObject::pICGabIsInADart(const CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    for (DartContour* dart = m_firstDart; dart; dart = dart->pICGabGetDartNext()) {
        short number = 0;
        if (dart->pICIsInThisDart(point, &number) || dart->pICIsPunchInTheDart(point, &number))
            return true;
    }
    return false;
}

Fold* GabaritObject::PLI_gabIsInWhichFold(const CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    for (Fold* fold = m_firstFold; fold; fold = fold->PLI_getNextFold()) {
        if (fold->PLI_isInThisFold(point))
            return fold;
    }
    return nullptr;
}

void GabaritObject::replaceVectorInChains(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    VYN_REQUIRE(oldPoint != nullptr && newPoint != nullptr);
    for (CurveObject* curve = m_firstCurve; curve; curve = curve->next())
        curve->replaceVector(oldPoint, newPoint);
    for (DartContour* dart = m_firstDart; dart; dart = dart->pICGabGetDartNext())
        dart->pICReplaceVector(oldPoint, newPoint);
    for (Fold* fold = m_firstFold; fold; fold = fold->PLI_getNextFold())
        fold->PLI_replaceVector(oldPoint, newPoint);
    for (VynShirring* shirring = m_firstShirring; shirring; shirring = shirring->SHR_havingShirringNext())
        shirring->SHR_replaceVector(oldPoint, newPoint);
}

void GabaritObject::removeUnselectedDartsFoldsShirrings()
{
    for (DartContour* dart = m_firstDart; dart;) {
        DartContour* following = dart->pICGabGetDartNext();
        if (!dart->getSelection()) {
            pICGabWithdrawDart(dart);
            DartContour::pICDestroyDartContour(dart);
        }
        dart = following;
    }
    for (Fold* fold = m_firstFold; fold;) {
        Fold* following = fold->PLI_getNextFold();
        if (!fold->PLI_getSelection()) {
            PLI_removeFoldGab(fold);
            fold->PLI_setNextFold(nullptr);
            Fold::PLI_destroyFold(fold);
        }
        fold = following;
    }
    for (VynShirring* shirring = m_firstShirring; shirring;) {
        VynShirring* following = shirring->SHR_havingShirringNext();
        if (!shirring->getSelection()) {
            SHR_gabRemoveShirring(shirring);
            VynShirring::destroyShirring(shirring);
        }
        shirring = following;
    }
}

void GabaritObject::testEligibilityVector(CDbPointVYN* point, bool* tied) const
{
    VYN_REQUIRE(point != nullptr && tied != nullptr);
    for (Sewing* seam = m_firstSewing; seam && !*tied; seam = seam->getNextSewing()) {
        *tied = seam->getSewingVector(Side1, PositionBorder) == point
            || seam->getSewingVector(Side2, PositionBorder) == point;
    }
    if (*tied)
        return;
    short number = 0;
    *tied = SHR_gabIsInWhichShirring(point) || PLI_gabIsInWhichFold(point) || pICGabIsWhichDart(point, &number);
}

} // namespace VynSystem
