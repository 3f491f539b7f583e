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

namespace VynSystem {

namespace {

// The chains are singly linked through a member of each element; one template
// walks them all.
template <class T, class Next, class SetNext>
void appendToChain(T*& head, T* element, Next next, SetNext setNext)
{
    VYN_REQUIRE(element != nullptr);
    T* last = nullptr;
    for (T* current = head; current; current = (current->*next)()) {
        // Chaining an element twice would close the chain on itself.
        VYN_REQUIRE(current != element);
        last = current;
    }
    (element->*setNext)(nullptr);
    if (last)
        (last->*setNext)(element);
    else
        head = element;
}

template <class T, class Next, class SetNext>
bool unlinkFromChain(T*& head, T* element, Next next, SetNext setNext)
{
    VYN_REQUIRE(element != nullptr);
    T* previous = nullptr;
    T* current = head;
    while (current && current != element) {
        previous = current;
        current = (current->*next)();
    }
    if (!current)
        return false;
    if (previous)
        (previous->*setNext)((element->*next)());
    else
        head = (element->*next)();
    (element->*setNext)(nullptr);
    return true;
}

[[noreturn]] void outlineGeometryMissing()
{
    VYN_THROW(UnsupportedFeature, QStringLiteral("Outline geometry comes with the outline geometry code"));
}

} // namespace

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
    appendToChain(m_firstSewingCorner, corner, &SewingCorner::getNextSewingCorner,
                  &SewingCorner::setNextSewingCorner);
}

void GabaritObject::removeCorner(SewingCorner* corner)
{
    unlinkFromChain(m_firstSewingCorner, corner, &SewingCorner::getNextSewingCorner,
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

void GabaritObject::SHR_gabAddShirringEnd(VynShirring* shirring)
{
    appendToChain(m_firstShirring, shirring, &VynShirring::SHR_havingShirringNext,
                  &VynShirring::SHR_setShirringNext);
}

void GabaritObject::SHR_gabRemoveShirring(VynShirring* shirring)
{
    unlinkFromChain(m_firstShirring, shirring, &VynShirring::SHR_havingShirringNext,
                    &VynShirring::SHR_setShirringNext);
}

VynShirring* GabaritObject::SHR_gabIsInWhichShirring(const CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    for (VynShirring* shirring = m_firstShirring; shirring; shirring = shirring->SHR_havingShirringNext()) {
        if (shirring->SHR_isInThisShirring(point, nullptr))
            return shirring;
    }
    return nullptr;
}

void GabaritObject::pICGabAddDartEnd(DartContour* dart)
{
    appendToChain(m_firstDart, dart, &DartContour::pICGabGetDartNext, &DartContour::pICGabSetDartNext);
    dart->getCapuchin().setOutline(this);
}

void GabaritObject::pICGabWithdrawDart(DartContour* dart)
{
    unlinkFromChain(m_firstDart, dart, &DartContour::pICGabGetDartNext, &DartContour::pICGabSetDartNext);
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

void GabaritObject::takeClipsFoldsShirrings(GabaritObject* other)
{
    VYN_REQUIRE(other != nullptr && other != this);
    while (Fold* fold = other->m_firstFold) {
        other->PLI_removeFoldGab(fold);
        fold->PLI_setNextFold(nullptr);
        fold->getCapuchin().setOutline(this);
        PLI_addGabFoldEnd(fold);
    }
    while (VynShirring* shirring = other->m_firstShirring) {
        other->SHR_gabRemoveShirring(shirring);
        SHR_gabAddShirringEnd(shirring);
    }
    while (DartContour* dart = other->m_firstDart) {
        other->pICGabWithdrawDart(dart);
        pICGabAddDartEnd(dart);
    }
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

bool GabaritObject::segmentInFoldOrClip(const CDbPointVYN* a, const CDbPointVYN* b) const
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    outlineGeometryMissing();
}

bool GabaritObject::segmentInShirring(const CDbPointVYN* a, const CDbPointVYN* b, VynShirring**, short*) const
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    outlineGeometryMissing();
}

} // namespace VynSystem
