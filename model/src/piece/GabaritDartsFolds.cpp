// The outline's contour darts and folds: two singly linked chains in insertion
// order (every question answers with the first match in that order), their
// hand-over to another outline, and the membership questions asked of them.
#include "model/GabaritObject.h"

#include "ChainLinks.h"
#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/PointGeometry.h"
#include "model/VynShirring.h"

namespace VynSystem {

// ---- contour darts ----

void GabaritObject::pICGabAddDart(DartContour* dart)
{
    ChainLinks::prepend(m_firstDart, dart, &DartContour::pICGabGetDartNext, &DartContour::pICGabSetDartNext);
    dart->getCapuchin().setOutline(this);
}

void GabaritObject::pICGabAddDartEnd(DartContour* dart)
{
    ChainLinks::append(m_firstDart, dart, &DartContour::pICGabGetDartNext, &DartContour::pICGabSetDartNext);
    // A dart copy finds its source outline through the capuchin: a fresh dart
    // must not stay without one.
    if (!dart->getCapuchin().outline())
        dart->getCapuchin().setOutline(this);
}

void GabaritObject::pICGabWithdrawDart(DartContour* dart)
{
    ChainLinks::unlink(m_firstDart, dart, &DartContour::pICGabGetDartNext, &DartContour::pICGabSetDartNext);
}

bool GabaritObject::pICGabContainDart(const DartContour* dart) const
{
    VYN_REQUIRE(dart != nullptr);
    return ChainLinks::contains<DartContour>(m_firstDart, dart, &DartContour::pICGabGetDartNext);
}

DartContour* GabaritObject::pICGabGetLastDart() const
{
    return ChainLinks::last(m_firstDart, &DartContour::pICGabGetDartNext);
}

short GabaritObject::pICGabGetNumberDarts() const
{
    return ChainLinks::count<DartContour>(m_firstDart, &DartContour::pICGabGetDartNext);
}

void GabaritObject::pICCtlGabStandardizeEvolutions()
{
    for (DartContour* dart = m_firstDart; dart; dart = dart->pICGabGetDartNext())
        dart->standardizeEvolutions();
}

// ---- folds ----

void GabaritObject::PLI_addGabFold(Fold* fold)
{
    ChainLinks::prepend(m_firstFold, fold, &Fold::PLI_getNextFold, &Fold::PLI_setNextFold);
    fold->getCapuchin(1).setOutline(this);
    fold->getCapuchin(2).setOutline(this);
}

void GabaritObject::PLI_addGabFoldEnd(Fold* fold)
{
    ChainLinks::append(m_firstFold, fold, &Fold::PLI_getNextFold, &Fold::PLI_setNextFold);
    for (short side : {1, 2}) {
        if (!fold->getCapuchin(side).outline())
            fold->getCapuchin(side).setOutline(this);
    }
}

void GabaritObject::PLI_removeFoldGab(Fold* fold)
{
    ChainLinks::unlink(m_firstFold, fold, &Fold::PLI_getNextFold, &Fold::PLI_setNextFold);
}

bool GabaritObject::PLI_containsFoldGab(const Fold* fold) const
{
    VYN_REQUIRE(fold != nullptr);
    return ChainLinks::contains<Fold>(m_firstFold, fold, &Fold::PLI_getNextFold);
}

Fold* GabaritObject::PLI_havingGabEndNext(const Fold* fold) const
{
    VYN_REQUIRE(fold != nullptr);
    return fold->PLI_getNextFold();
}

Fold* GabaritObject::PLI_havingLastTrickGab() const
{
    return ChainLinks::last(m_firstFold, &Fold::PLI_getNextFold);
}

short GabaritObject::PLI_havingGabPleatedNumber() const
{
    return ChainLinks::count<Fold>(m_firstFold, &Fold::PLI_getNextFold);
}

void GabaritObject::PLI_ctlGabStandardizeEvolutions()
{
    for (Fold* fold = m_firstFold; fold; fold = fold->PLI_getNextFold()) {
        fold->PLI_ctlStandardizeEvolutions(1);
        fold->PLI_ctlStandardizeEvolutions(2);
    }
}

// ---- hand-over ----

void GabaritObject::takeClipsFoldsShirrings(GabaritObject* other)
{
    VYN_REQUIRE(other != nullptr && other != this);
    // The other outline is usually destroyed next: the capuchins must not keep
    // pointing at it.
    while (DartContour* dart = other->m_firstDart) {
        other->pICGabWithdrawDart(dart);
        pICGabAddDartEnd(dart);
        dart->getCapuchin().setOutline(this);
    }
    while (Fold* fold = other->m_firstFold) {
        other->PLI_removeFoldGab(fold);
        PLI_addGabFoldEnd(fold);
        fold->getCapuchin(1).setOutline(this);
        fold->getCapuchin(2).setOutline(this);
    }
    while (VynShirring* shirring = other->m_firstShirring) {
        other->SHR_gabRemoveShirring(shirring);
        SHR_gabAddShirringEnd(shirring);
    }
}

} // namespace VynSystem
