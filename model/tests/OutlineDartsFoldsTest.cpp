// The outline's contour darts and folds: their chains, the hand-over to another
// outline and the membership questions, on one fixture holding a contour dart, a
// fold, a box pleat and a shirring.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/VynShirring.h"
#include "model/tests/support/RectanglePiece.h"

#include <gtest/gtest.h>

#include <memory>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

// Darts and folds a test chains itself; unlinked before they are destroyed.
struct LooseChains {
    ScopedTestPointFactories pointFactories;
    TestGabarit outline;
    TestGabarit other;
    DartContour dartA, dartB, dartC;
    Fold foldA, foldB, foldC;
    VynShirring shirringA, shirringB;

    ~LooseChains()
    {
        for (GabaritObject* o : {static_cast<GabaritObject*>(&outline), static_cast<GabaritObject*>(&other)}) {
            while (DartContour* d = o->pICGabGetPremiereDart())
                o->pICGabWithdrawDart(d);
            while (Fold* f = o->PLI_havingFirstFoldGab())
                o->PLI_removeFoldGab(f);
            while (VynShirring* s = o->SHR_gabBeFirstShirring())
                o->SHR_gabRemoveShirring(s);
        }
    }
};

} // namespace

TEST(OutlineDartChain, HeadAndTailKeepInsertionOrderAndOwnership)
{
    LooseChains f;
    EXPECT_EQ(f.outline.pICGabGetNumberDarts(), 0);
    EXPECT_EQ(f.outline.pICGabGetPremiereDart(), nullptr);
    EXPECT_EQ(f.outline.pICGabGetLastDart(), nullptr);

    f.dartB.getCapuchin().setOutline(&f.other);
    f.dartC.getCapuchin().setOutline(&f.other);
    f.outline.pICGabAddDart(&f.dartB);
    f.outline.pICGabAddDart(&f.dartA);
    f.outline.pICGabAddDartEnd(&f.dartC);
    EXPECT_EQ(f.outline.pICGabGetNumberDarts(), 3);
    EXPECT_EQ(f.outline.pICGabGetPremiereDart(), &f.dartA);
    EXPECT_EQ(f.dartA.pICGabGetDartNext(), &f.dartB);
    EXPECT_EQ(f.dartB.pICGabGetDartNext(), &f.dartC);
    EXPECT_EQ(f.outline.pICGabGetLastDart(), &f.dartC);
    // The head sets the capuchin's owner, the tail leaves an owner alone.
    EXPECT_EQ(f.dartA.getCapuchin().outline(), &f.outline);
    EXPECT_EQ(f.dartB.getCapuchin().outline(), &f.outline);
    EXPECT_EQ(f.dartC.getCapuchin().outline(), &f.other);
    EXPECT_TRUE(f.outline.pICGabContainDart(&f.dartC));
    EXPECT_FALSE(f.other.pICGabContainDart(&f.dartC));
}

TEST(OutlineDartChain, RefusalsChangeNothing)
{
    LooseChains f;
    f.outline.pICGabAddDart(&f.dartA);
    f.outline.pICGabAddDartEnd(&f.dartB);
    EXPECT_THROW(f.outline.pICGabAddDart(nullptr), AssertionError);
    EXPECT_THROW(f.outline.pICGabAddDartEnd(nullptr), AssertionError);
    EXPECT_THROW(f.outline.pICGabWithdrawDart(nullptr), AssertionError);
    EXPECT_THROW(f.outline.pICGabContainDart(nullptr), AssertionError);
    // Chaining a dart twice would close the chain on itself.
    EXPECT_THROW(f.outline.pICGabAddDart(&f.dartB), AssertionError);
    EXPECT_THROW(f.outline.pICGabAddDartEnd(&f.dartA), AssertionError);
    EXPECT_EQ(f.outline.pICGabGetNumberDarts(), 2);
    EXPECT_EQ(f.dartB.pICGabGetDartNext(), nullptr);

    f.outline.pICGabWithdrawDart(&f.dartC); // absent: nothing happens
    EXPECT_EQ(f.outline.pICGabGetNumberDarts(), 2);
    f.outline.pICGabWithdrawDart(&f.dartA);
    EXPECT_EQ(f.dartA.pICGabGetDartNext(), nullptr);
    EXPECT_EQ(f.outline.pICGabGetPremiereDart(), &f.dartB);
    EXPECT_EQ(f.outline.pICGabGetNumberDarts(), 1);
}

TEST(OutlineFoldChain, HeadTailNextAndLast)
{
    LooseChains f;
    EXPECT_EQ(f.outline.PLI_havingGabPleatedNumber(), 0);
    EXPECT_EQ(f.outline.PLI_havingLastTrickGab(), nullptr);

    f.foldB.getCapuchin(1).setOutline(&f.other);
    f.outline.PLI_addGabFoldEnd(&f.foldB);
    f.outline.PLI_addGabFold(&f.foldA);
    f.outline.PLI_addGabFoldEnd(&f.foldC);
    EXPECT_EQ(f.outline.PLI_havingGabPleatedNumber(), 3);
    EXPECT_EQ(f.outline.PLI_havingFirstFoldGab(), &f.foldA);
    EXPECT_EQ(f.outline.PLI_havingGabEndNext(&f.foldA), &f.foldB);
    EXPECT_EQ(f.outline.PLI_havingGabEndNext(&f.foldB), &f.foldC);
    EXPECT_EQ(f.outline.PLI_havingGabEndNext(&f.foldC), nullptr);
    EXPECT_EQ(f.outline.PLI_havingLastTrickGab(), &f.foldC);
    EXPECT_THROW(f.outline.PLI_havingGabEndNext(nullptr), AssertionError);
    // Both capuchins of a fold put at the head belong to the outline.
    EXPECT_EQ(f.foldA.getCapuchin(1).outline(), &f.outline);
    EXPECT_EQ(f.foldA.getCapuchin(2).outline(), &f.outline);
    EXPECT_EQ(f.foldB.getCapuchin(1).outline(), &f.other);
    EXPECT_EQ(f.foldB.getCapuchin(2).outline(), &f.outline);

    EXPECT_THROW(f.outline.PLI_addGabFold(&f.foldC), AssertionError);
    EXPECT_EQ(f.outline.PLI_havingGabPleatedNumber(), 3);
    f.outline.PLI_removeFoldGab(&f.foldB);
    EXPECT_EQ(f.foldB.PLI_getNextFold(), nullptr);
    EXPECT_EQ(f.outline.PLI_havingGabEndNext(&f.foldA), &f.foldC);
    EXPECT_EQ(f.outline.PLI_havingGabPleatedNumber(), 2);
}

TEST(OutlineChains, HandOverKeepsOrderAndGivesTheCapuchinsToTheReceiver)
{
    LooseChains f;
    VynShirring& shirringA = f.shirringA;
    VynShirring& shirringB = f.shirringB;
    f.outline.pICGabAddDart(&f.dartA);
    f.other.pICGabAddDart(&f.dartC);
    f.other.pICGabAddDart(&f.dartB);
    f.other.PLI_addGabFold(&f.foldB);
    f.other.PLI_addGabFoldEnd(&f.foldC);
    f.other.SHR_gabAddShirringEnd(&shirringA);
    f.other.SHR_gabAddShirringEnd(&shirringB);

    EXPECT_THROW(f.outline.takeClipsFoldsShirrings(nullptr), AssertionError);
    f.outline.takeClipsFoldsShirrings(&f.other);

    EXPECT_EQ(f.other.pICGabGetPremiereDart(), nullptr);
    EXPECT_EQ(f.other.PLI_havingFirstFoldGab(), nullptr);
    EXPECT_EQ(f.other.SHR_gabBeFirstShirring(), nullptr);
    EXPECT_EQ(f.outline.pICGabGetPremiereDart(), &f.dartA);
    EXPECT_EQ(f.dartA.pICGabGetDartNext(), &f.dartB);
    EXPECT_EQ(f.dartB.pICGabGetDartNext(), &f.dartC);
    EXPECT_EQ(f.outline.PLI_havingFirstFoldGab(), &f.foldB);
    EXPECT_EQ(f.foldB.PLI_getNextFold(), &f.foldC);
    EXPECT_EQ(f.outline.SHR_gabBeFirstShirring(), &shirringA);
    EXPECT_EQ(shirringA.SHR_havingShirringNext(), &shirringB);
    // The giving outline is usually destroyed next: no capuchin may point at it.
    for (DartContour* d : {&f.dartB, &f.dartC})
        EXPECT_EQ(d->getCapuchin().outline(), &f.outline);
    for (Fold* fold : {&f.foldB, &f.foldC}) {
        EXPECT_EQ(fold->getCapuchin(1).outline(), &f.outline);
        EXPECT_EQ(fold->getCapuchin(2).outline(), &f.outline);
    }
}

TEST(OutlineChains, StandardizingEvolutionsGivesTheMeanOfTheEnds)
{
    LooseChains f;
    CDbPointVYN* close = f.outline.addCorner(0, 0);
    CDbPointVYN* pivot = f.outline.addCorner(1, 3);
    CDbPointVYN* other = f.outline.addCorner(2, 0);
    close->setEvolution(1.0f, 2.0f);
    other->setEvolution(3.0f, -2.0f);
    pivot->setEvolution(9.0f, 9.0f);
    f.dartA.pICSetVector(DartContour::kCloseEnd, close);
    f.dartA.pICSetVector(DartContour::kOtherEnd, other);
    f.dartA.pICSetVector(DartContour::kPivot, pivot);
    f.outline.pICGabAddDart(&f.dartA);
    f.outline.pICCtlGabStandardizeEvolutions();
    for (CDbPointVYN* p : {close, pivot, other}) {
        EXPECT_FLOAT_EQ(p->evolutionX(), 2.0f);
        EXPECT_FLOAT_EQ(p->evolutionY(), 0.0f);
    }

    CDbPointVYN* foldClose = f.outline.addCorner(4, 0);
    CDbPointVYN* foldOther = f.outline.addCorner(6, 0);
    CDbPointVYN* punch = CDbPointVYN::create();
    foldClose->setEvolution(0.0f, 4.0f);
    foldOther->setEvolution(2.0f, 0.0f);
    f.foldA.PLI_setVector(2, Fold::kClose, foldClose);
    f.foldA.PLI_setVector(2, Fold::kOther, foldOther);
    f.foldA.PLI_setVector(2, 4, punch);
    f.outline.PLI_addGabFold(&f.foldA);
    f.outline.PLI_ctlGabStandardizeEvolutions();
    for (CDbPointVYN* p : {foldClose, foldOther, punch}) {
        EXPECT_FLOAT_EQ(p->evolutionX(), 1.0f);
        EXPECT_FLOAT_EQ(p->evolutionY(), 2.0f);
    }
    CDbPointVYN::destroyVectorObject(&punch);
}
