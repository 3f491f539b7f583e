// The outline's contour darts and folds: their chains, the hand-over to another
// outline and the membership questions, on one fixture holding a contour dart, a
// fold, a box pleat and a shirring.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/NotchShapes.h"
#include "model/VynShirring.h"
#include "model/tests/support/RectanglePiece.h"

#include <gtest/gtest.h>

#include <cmath>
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

namespace {

// One ring carrying, in forward order along the bottom, a contour dart, a fold
// (side 1), a box pleat (side 1) and a shirring (segment A); along the top, back
// towards x = 0, the shirring's segment B and both pleats' sides 2:
//
//   bottom: (0,0) D4 Dm D17 D3 (6,0) F1o F1c F1k B1o B1_8 B1_6 B1_7 B1k SAf SAi SAm (30,0)
//   top:    (30,10) SBm SBi SBf B2k B2c B2o F2k F2c F2o (0,10)
//
// The sides on the bottom run forward from their other vector to their close
// vector (direction true), those on the top the other way (direction false).
struct DartFoldShirringRing {
    ScopedTestPointFactories pointFactories;
    TestGabarit outline;
    DartContour dart;
    Fold fold;
    Fold boxPleat;
    VynShirring shirring;
    CDbPointVYN* P0; CDbPointVYN* D4; CDbPointVYN* Dm; CDbPointVYN* D17; CDbPointVYN* D3; CDbPointVYN* P1;
    CDbPointVYN* F1o; CDbPointVYN* F1c; CDbPointVYN* F1k;
    CDbPointVYN* B1o; CDbPointVYN* B1_8; CDbPointVYN* B1_6; CDbPointVYN* B1_7; CDbPointVYN* B1k;
    CDbPointVYN* SAf; CDbPointVYN* SAi; CDbPointVYN* SAm; CDbPointVYN* P2; CDbPointVYN* P3;
    CDbPointVYN* SBm; CDbPointVYN* SBi; CDbPointVYN* SBf;
    CDbPointVYN* B2k; CDbPointVYN* B2c; CDbPointVYN* B2o;
    CDbPointVYN* F2k; CDbPointVYN* F2c; CDbPointVYN* F2o; CDbPointVYN* P4;
    // Off the ring: the dart's pivot and a fold punch.
    CDbPointVYN* pivot;
    CDbPointVYN* punch;

    DartFoldShirringRing()
    {
        P0 = at(0, 0);
        D4 = at(2, 0);
        Dm = at(2.5, -0.5);
        D17 = at(3, -1);
        D3 = at(4, 0);
        P1 = at(6, 0);
        F1o = at(8, 0);
        F1c = at(9, -1);
        F1k = at(10, 0);
        B1o = at(14, 0);
        B1_8 = at(14.5, -1);
        B1_6 = at(15, 0);
        B1_7 = at(15.5, -1);
        B1k = at(16, 0);
        SAf = at(20, 0);
        SAi = at(22, 0);
        SAm = at(24, 0);
        P2 = at(30, 0);
        P3 = at(30, 10);
        SBm = at(24, 10);
        SBi = at(22, 10);
        SBf = at(20, 10);
        B2k = at(16, 10);
        B2c = at(15, 11);
        B2o = at(14, 10);
        F2k = at(10, 10);
        F2c = at(9, 11);
        F2o = at(8, 10);
        P4 = at(0, 10);
        pivot = loose(3, 5);
        punch = loose(9, 5);

        dart.pICSetVector(DartContour::kPivot, pivot);
        dart.pICSetVector(DartContour::kCloseEnd, D3);
        dart.pICSetVector(DartContour::kOtherEnd, D4);
        dart.pICSetVector(DartContour::kCapuchinVector, D17);
        outline.pICGabAddDart(&dart);

        setSide(fold, 1, F1k, F1o, F1c);
        setSide(fold, 2, F2k, F2o, F2c);
        fold.PLI_setVector(1, 4, punch);
        outline.PLI_addGabFoldEnd(&fold);
        setSide(boxPleat, 1, B1k, B1o, B1_6);
        boxPleat.PLI_setVector(1, Fold::kCentreClose, B1_7);
        boxPleat.PLI_setVector(1, Fold::kCentreOther, B1_8);
        setSide(boxPleat, 2, B2k, B2o, B2c);
        outline.PLI_addGabFoldEnd(&boxPleat);

        shirring.setVecotr(VynShirring::kSegmentA, VynShirring::kFixe, SAf);
        shirring.setVecotr(VynShirring::kSegmentA, VynShirring::kMove, SAm);
        shirring.setVecotr(VynShirring::kSegmentB, VynShirring::kFixe, SBf);
        shirring.setVecotr(VynShirring::kSegmentB, VynShirring::kMove, SBm);
        outline.SHR_gabAddShirringEnd(&shirring);
    }
    ~DartFoldShirringRing()
    {
        outline.pICGabWithdrawDart(&dart);
        outline.PLI_removeFoldGab(&fold);
        outline.PLI_removeFoldGab(&boxPleat);
        outline.SHR_gabRemoveShirring(&shirring);
        CDbPointVYN::destroyVectorObject(&pivot);
        CDbPointVYN::destroyVectorObject(&punch);
    }

    CDbPointVYN* at(double x, double y) { return outline.addCorner(x, y); }
    static CDbPointVYN* loose(double x, double y)
    {
        CDbPointVYN* point = CDbPointVYN::create();
        point->setXY(x, y);
        return point;
    }
    static void setSide(Fold& f, short side, CDbPointVYN* close, CDbPointVYN* other, CDbPointVYN* capuchin)
    {
        f.PLI_setVector(side, Fold::kClose, close);
        f.PLI_setVector(side, Fold::kOther, other);
        f.PLI_setVector(side, Fold::kCapuchinVector, capuchin);
    }
};

// What the outline answers about one point. Folds: 0 none, 1 the fold, 2 the box pleat.
struct Membership {
    const char* name;
    CDbPointVYN* DartFoldShirringRing::*point;
    short dartNumber;     // pICGabIsWhichDart
    bool insideDart;      // pICGabIsInterInWhichDart
    bool dartCapuchin;    // pICGabEstVectorOfCapuchin
    short fold, foldSide, foldNumber; // PLI_gabIsInWhichFold
    short insideFold, insideFoldSide; // PLI_isInGabInterFold
    short capuchinFold, capuchinSide; // PLI_gabIsTheCapuchinVector
    short shirringSegment, shirringEnd; // SHR_gabIsInWhichShirring
    short insideShirring;               // SHR_whatIsInGabInterShirring
    bool notCentral;      // vectorOfCapuchinNotCentral
    bool free;            // testVectorOnDartPleatShirring
};

using R = DartFoldShirringRing;

} // namespace

TEST(OutlineMembership, EveryQuestionOnADartAFoldABoxPleatAndAShirring)
{
    R f;
    const Fold* folds[] = {nullptr, &f.fold, &f.boxPleat};
    const Membership table[] = {
        // name  point     dart in  cap  fold s n   in s  cap s  shr e  in  notC  free
        {"P0", &R::P0, 0, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, true},
        {"dart other end", &R::D4, 4, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, true},
        {"dart capuchin point", &R::Dm, 0, true, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, true, false},
        {"dart capuchin vector", &R::D17, 17, false, true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, false},
        {"dart close end", &R::D3, 3, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, true},
        {"dart pivot", &R::pivot, 2, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, false},
        {"P1", &R::P1, 0, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, true},
        {"fold other 1", &R::F1o, 0, false, false, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, false, true},
        {"fold capuchin 1", &R::F1c, 0, false, false, 1, 1, 6, 0, 0, 1, 1, 0, 0, 0, false, false},
        {"fold close 1", &R::F1k, 0, false, false, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, false, true},
        {"fold punch", &R::punch, 0, false, false, 1, 1, 4, 0, 0, 0, 0, 0, 0, 0, false, false},
        {"box other 1", &R::B1o, 0, false, false, 2, 1, 2, 0, 0, 0, 0, 0, 0, 0, false, true},
        // The centres are no fold vectors: inside the side, on its capuchin, free.
        {"box centre other 1", &R::B1_8, 0, false, false, 0, 0, 0, 2, 1, 2, 1, 0, 0, 0, true, true},
        {"box capuchin 1", &R::B1_6, 0, false, false, 2, 1, 6, 0, 0, 2, 1, 0, 0, 0, false, false},
        {"box centre close 1", &R::B1_7, 0, false, false, 0, 0, 0, 2, 1, 2, 1, 0, 0, 0, true, true},
        {"box close 1", &R::B1k, 0, false, false, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, false, true},
        {"shirring A fixe", &R::SAf, 0, false, false, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, false, true},
        {"shirring A inside", &R::SAi, 0, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, false, false},
        {"shirring A move", &R::SAm, 0, false, false, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, false, true},
        {"P2", &R::P2, 0, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, true},
        {"P3", &R::P3, 0, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, true},
        {"shirring B move", &R::SBm, 0, false, false, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0, false, true},
        {"shirring B inside", &R::SBi, 0, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, false, false},
        {"shirring B fixe", &R::SBf, 0, false, false, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, false, true},
        {"box close 2", &R::B2k, 0, false, false, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, false, true},
        {"box capuchin 2", &R::B2c, 0, false, false, 2, 2, 6, 0, 0, 2, 2, 0, 0, 0, false, false},
        {"box other 2", &R::B2o, 0, false, false, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, false, true},
        {"fold close 2", &R::F2k, 0, false, false, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, false, true},
        {"fold capuchin 2", &R::F2c, 0, false, false, 1, 2, 6, 0, 0, 1, 2, 0, 0, 0, false, false},
        {"fold other 2", &R::F2o, 0, false, false, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, false, true},
        {"P4", &R::P4, 0, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, true},
    };
    for (const Membership& row : table) {
        const CDbPointVYN* p = f.*row.point;
        SCOPED_TRACE(row.name);
        DartContour* dart = nullptr;
        short number = -1;
        EXPECT_EQ(f.outline.pICGabIsWhichDart(p, &dart, &number), row.dartNumber != 0);
        EXPECT_EQ(number, row.dartNumber);
        EXPECT_EQ(dart, row.dartNumber ? &f.dart : nullptr);
        EXPECT_EQ(f.outline.pICGabIsInterInWhichDart(p, &dart), row.insideDart);
        EXPECT_EQ(dart, row.insideDart ? &f.dart : nullptr);
        EXPECT_EQ(f.outline.pICGabEstVectorOfCapuchin(p, &dart), row.dartCapuchin);

        Fold* fold = nullptr;
        short side = -1;
        EXPECT_EQ(f.outline.PLI_gabIsInWhichFold(p, &fold, &side, &number), row.fold != 0);
        EXPECT_EQ(fold, folds[row.fold]);
        EXPECT_EQ(side, row.foldSide);
        EXPECT_EQ(number, row.foldNumber);
        EXPECT_EQ(f.outline.PLI_isInGabInterFold(p, &fold, &side), row.insideFold != 0);
        EXPECT_EQ(fold, folds[row.insideFold]);
        EXPECT_EQ(side, row.insideFoldSide);
        EXPECT_EQ(f.outline.PLI_gabIsTheCapuchinVector(p, &fold, &side), row.capuchinFold != 0);
        EXPECT_EQ(fold, folds[row.capuchinFold]);
        EXPECT_EQ(side, row.capuchinSide);

        VynShirring* shirring = nullptr;
        short end = -1;
        EXPECT_EQ(f.outline.SHR_gabIsInWhichShirring(p, &shirring, &side, &end), row.shirringSegment != 0);
        EXPECT_EQ(side, row.shirringSegment);
        EXPECT_EQ(end, row.shirringEnd);
        EXPECT_EQ(f.outline.SHR_whatIsInGabInterShirring(p, &shirring, &side), row.insideShirring != 0);
        EXPECT_EQ(side, row.insideShirring);
        EXPECT_EQ(shirring, row.insideShirring ? &f.shirring : nullptr);

        EXPECT_EQ(f.outline.vectorOfCapuchinNotCentral(p), row.notCentral);
        EXPECT_EQ(f.outline.testVectorOnDartPleatShirring(p), row.free);
    }
}

TEST(OutlineMembership, SegmentsOnADartAFoldSideOrAShirringSegment)
{
    R f;
    struct Pair {
        const char* name;
        CDbPointVYN* R::*a;
        CDbPointVYN* R::*b;
        bool inFoldOrDart;
        short shirringSegment;
    };
    const Pair pairs[] = {
        {"dart inside to close end", &R::Dm, &R::D3, true, 0},
        {"dart ends", &R::D4, &R::D3, true, 0},
        {"dart end to free point", &R::D3, &R::P1, false, 0},
        {"fold side 1 ends", &R::F1o, &R::F1k, true, 0},
        {"fold capuchins of both sides", &R::F1c, &R::F2c, false, 0},
        {"fold side 2, close to capuchin", &R::F2k, &R::F2c, true, 0},
        {"fold then box pleat", &R::F1k, &R::B1o, false, 0},
        {"box centres", &R::B1_8, &R::B1_7, true, 0},
        {"free points", &R::P0, &R::P1, false, 0},
        {"shirring A", &R::SAi, &R::SAf, false, 1},
        {"shirring A ends", &R::SAm, &R::SAf, false, 1},
        {"shirring B", &R::SBi, &R::SBm, false, 2},
        {"across the shirring", &R::SAi, &R::SBi, false, 0},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        EXPECT_EQ(f.outline.segmentInFoldOrClip(f.*pair.a, f.*pair.b), pair.inFoldOrDart);
        VynShirring* shirring = nullptr;
        short segment = -1;
        EXPECT_EQ(f.outline.segmentInShirring(f.*pair.a, f.*pair.b, &shirring, &segment), pair.shirringSegment != 0);
        EXPECT_EQ(segment, pair.shirringSegment);
        EXPECT_EQ(shirring, pair.shirringSegment ? &f.shirring : nullptr);
    }
    EXPECT_THROW(f.outline.segmentInFoldOrClip(nullptr, f.P0), AssertionError);
    VynShirring* shirring = nullptr;
    short segment = 0;
    EXPECT_THROW(f.outline.segmentInShirring(f.P0, f.P1, nullptr, &segment), AssertionError);
    EXPECT_THROW(f.outline.segmentInShirring(f.P0, nullptr, &shirring, &segment), AssertionError);
}

TEST(OutlineMembership, CapuchinBasePointsCurvesAndCrossings)
{
    R f;
    DartContour* dart = nullptr;
    for (CDbPointVYN* p : {f.D3, f.D4, f.D17}) {
        EXPECT_TRUE(pointIsBasisCapuchinClip(&f.outline, p, &dart));
        EXPECT_EQ(dart, &f.dart);
    }
    EXPECT_FALSE(pointIsBasisCapuchinClip(&f.outline, f.Dm, &dart));
    EXPECT_EQ(dart, nullptr);
    Fold* fold = nullptr;
    short side = 0;
    EXPECT_TRUE(APointIsBasisCapuchinFold(&f.outline, f.F2o, &fold, &side));
    EXPECT_EQ(fold, &f.fold);
    EXPECT_EQ(side, 2);
    EXPECT_TRUE(APointIsBasisCapuchinFold(&f.outline, f.B1_6, &fold, &side));
    EXPECT_EQ(fold, &f.boxPleat);
    EXPECT_EQ(side, 1);
    EXPECT_FALSE(APointIsBasisCapuchinFold(&f.outline, f.B1_7, &fold, &side));
    EXPECT_THROW(APointIsBasisCapuchinFold(&f.outline, f.B1_7, nullptr, &side), AssertionError);

    // The dart's legs run from (4,0) and (2,0) to the pivot (3,5).
    EXPECT_TRUE(f.outline.interDartContour(GeoPoint2D(0, 2), GeoPoint2D(6, 2)));
    EXPECT_FALSE(f.outline.interDartContour(GeoPoint2D(0, 7), GeoPoint2D(6, 7)));

    // The fold's line 1 is x = 10, its line 2 x = 8; the box pleat's x = 16 and x = 14.
    CDbPointVYN* a = DartFoldShirringRing::loose(0, 5);
    CDbPointVYN* b = DartFoldShirringRing::loose(30, 5);
    CDbPointVYN* out1 = DartFoldShirringRing::loose(0, 0);
    CDbPointVYN* out2 = DartFoldShirringRing::loose(0, 0);
    EXPECT_TRUE(f.outline.PLI_interFoldSegment(&f.fold, a, b, out1, out2));
    EXPECT_EQ(GeoPoint2D(*out1), GeoPoint2D(10, 5));
    EXPECT_EQ(GeoPoint2D(*out2), GeoPoint2D(8, 5));
    EXPECT_DOUBLE_EQ(f.outline.getIntersectionLengthWithPleats(a, b), 4.0);
    a->setXY(9, 5);
    // Line 2 of the fold misses the segment: only the box pleat counts.
    EXPECT_DOUBLE_EQ(f.outline.getIntersectionLengthWithPleats(a, b), 2.0);
    EXPECT_FALSE(f.outline.PLI_interFoldSegment(&f.boxPleat, b, b, out1, out2));
    const GeoPoint2D down(9, -5), up(9, 20), left(5, 5), right(6, 5);
    EXPECT_TRUE(f.outline.PLI_isInterFoldSegment(&f.fold, &down, &up));
    EXPECT_FALSE(f.outline.PLI_isInterFoldSegment(&f.fold, &left, &right));
    for (CDbPointVYN* p : {a, b, out1, out2})
        CDbPointVYN::destroyVectorObject(&p);
}

TEST(OutlineNotchOrientation, TheRingOrientsFreeNotchesAndLeavesCapuchinBasePointsAlone)
{
    R f;
    constexpr float kUntouched = 7.0f;
    struct Case {
        const char* name;
        CDbPointVYN* R::*point;
        PointFeature::PointAttribute attribute;
        bool oriented;
    };
    const Case cases[] = {
        {"free simple notch", &R::P1, PointFeature::NotchSimple, true},
        {"free V notch on the shirring", &R::SAi, PointFeature::NotchV, true},
        {"free double notch on the top", &R::P3, PointFeature::NotchDouble, true},
        {"custom notch", &R::P2, PointFeature::NotchCustom, false},
        {"plain point", &R::P0, PointFeature::AttributePlain, false},
        {"dart close end", &R::D3, PointFeature::NotchSimple, false},
        {"dart capuchin vector", &R::D17, PointFeature::NotchSimple, false},
        {"fold other", &R::F1o, PointFeature::NotchSimple, false},
        {"fold capuchin", &R::F2c, PointFeature::NotchSimple, false},
        {"box pleat centre", &R::B1_7, PointFeature::NotchSimple, true},
    };
    for (const Case& c : cases) {
        (f.*c.point)->setAttribute(c.attribute);
        (f.*c.point)->setVectorDirectionNotch(kUntouched, kUntouched);
    }
    calculateOrientationNotchOnVector(&f.outline);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CDbPointVYN* p = f.*c.point;
        EXPECT_EQ(p->orientationX() != kUntouched, c.oriented);
    }
    // The ring turns counter-clockwise: inwards is up on the bottom, down on the top.
    EXPECT_NEAR(f.P1->orientationX(), 0.0, 1e-6);
    EXPECT_NEAR(f.P1->orientationY(), 1.0, 1e-6);
    EXPECT_NEAR(f.P3->orientationY(), -M_SQRT1_2, 1e-6);
    EXPECT_THROW(calculateOrientationNotchOnVector(nullptr), AssertionError);
}

TEST(OutlineNotchOrientation, ANotchIsOrientedByItsCapuchinOrByItsNeighbours)
{
    R f;
    f.P1->setAttribute(PointFeature::NotchSimple);
    f.outline.calculateOrientationOfNotch(f.P1);
    EXPECT_NEAR(f.P1->orientationY(), 1.0, 1e-6);
    // Not an oriented notch: nothing to do, even on a capuchin.
    f.D3->setAttribute(PointFeature::AttributePlain);
    f.D3->setVectorDirectionNotch(3.0f, 4.0f);
    f.outline.calculateOrientationOfNotch(f.D3);
    EXPECT_FLOAT_EQ(f.D3->orientationX(), 3.0f);
    // A capuchin base point asks its dart or fold, whose calculations are not here yet.
    f.D3->setAttribute(PointFeature::NotchSimple);
    EXPECT_THROW(f.outline.calculateOrientationOfNotch(f.D3), UnsupportedFeature);
    f.F1k->setAttribute(PointFeature::NotchSimple);
    EXPECT_THROW(f.outline.calculateOrientationOfNotch(f.F1k), UnsupportedFeature);
    EXPECT_THROW(f.outline.calculateOrientationOfNotch(nullptr), AssertionError);
}

TEST(OutlineFoldEnds, TwoFoldsMeetingAtAPointFillBothTriples)
{
    R f;
    // The box pleat's side 1 now begins where the fold's side 1 ends.
    f.boxPleat.PLI_setVector(1, Fold::kOther, f.F1k);
    Fold* ending = nullptr;
    Fold* beginning = nullptr;
    short s1 = 0, n1 = 0, s2 = 0, n2 = 0;
    EXPECT_TRUE(f.outline.PLI_isInGabPleated(f.F1k, &ending, &s1, &n1, &beginning, &s2, &n2));
    EXPECT_EQ(ending, &f.fold);
    EXPECT_EQ(n1, Fold::kClose);
    EXPECT_EQ(beginning, &f.boxPleat);
    EXPECT_EQ(n2, Fold::kOther);
    // On the top the sides run the other way: the close vector begins the span.
    EXPECT_TRUE(f.outline.PLI_isInGabPleated(f.F2k, &ending, &s1, &n1, &beginning, &s2, &n2));
    EXPECT_EQ(ending, nullptr);
    EXPECT_EQ(beginning, &f.fold);
    EXPECT_EQ(s2, 2);
    // A punch is a hit that fills no triple.
    EXPECT_TRUE(f.outline.PLI_isInGabPleated(f.punch, &ending, &s1, &n1, &beginning, &s2, &n2));
    EXPECT_EQ(ending, nullptr);
    EXPECT_EQ(beginning, nullptr);
    EXPECT_FALSE(f.outline.PLI_isInGabPleated(f.P0, &ending, &s1, &n1, &beginning, &s2, &n2));
    EXPECT_THROW(f.outline.PLI_isInGabPleated(f.P0, nullptr, &s1, &n1, &beginning, &s2, &n2), AssertionError);

    // Neighbours not yet calculated, found through shared ends.
    EXPECT_EQ(f.outline.PLI_gabHaveNotComputeFoldNeighbor(&f.fold), &f.boxPleat);
    EXPECT_EQ(f.outline.PLI_gabHaveNotComputeFoldNeighbor(&f.boxPleat), &f.fold);
    EXPECT_FALSE(f.outline.PLI_gabIsInFoldCalculate(f.F1k));
    f.boxPleat.PLI_setCalculatedAlready(true);
    EXPECT_EQ(f.outline.PLI_gabHaveNotComputeFoldNeighbor(&f.fold), nullptr);
    EXPECT_TRUE(f.outline.PLI_gabIsInFoldCalculate(f.F1k));

    // Two folds beginning at one point cannot both fill the second triple.
    f.boxPleat.PLI_setVector(1, Fold::kOther, f.B1o);
    f.boxPleat.PLI_setVector(2, Fold::kClose, f.F2k);
    EXPECT_THROW(f.outline.PLI_isInGabPleated(f.F2k, &ending, &s1, &n1, &beginning, &s2, &n2), AssertionError);
}

TEST(OutlineFoldEnds, GetIntersectionLengthSkipsAFoldWhoseSecondLineIsParallel)
{
    ScopedTestPointFactories factories;
    TestGabarit outline;
    Fold fold;
    // Line 1 runs diagonally through (0,0) and (10,10), line 2 along y = 2.
    CDbPointVYN* close1 = DartFoldShirringRing::loose(0, 0);
    CDbPointVYN* close2 = DartFoldShirringRing::loose(10, 10);
    CDbPointVYN* other1 = DartFoldShirringRing::loose(0, 2);
    CDbPointVYN* other2 = DartFoldShirringRing::loose(10, 2);
    fold.PLI_setVector(1, Fold::kClose, close1);
    fold.PLI_setVector(2, Fold::kClose, close2);
    fold.PLI_setVector(1, Fold::kOther, other1);
    fold.PLI_setVector(2, Fold::kOther, other2);
    outline.PLI_addGabFold(&fold);
    CDbPointVYN* a = DartFoldShirringRing::loose(0, 5);
    CDbPointVYN* b = DartFoldShirringRing::loose(20, 5);
    EXPECT_DOUBLE_EQ(outline.getIntersectionLengthWithPleats(a, b), 0.0);
    // Turned a little, the segment crosses line 1 at (4,4) and line 2 at (1,2): sqrt(13).
    a->setXY(-2, 0);
    b->setXY(7, 6);
    EXPECT_NEAR(outline.getIntersectionLengthWithPleats(a, b), std::sqrt(13.0), 1e-9);
    EXPECT_THROW(outline.getIntersectionLengthWithPleats(a, nullptr), AssertionError);
    outline.PLI_removeFoldGab(&fold);
    for (CDbPointVYN* p : {close1, close2, other1, other2, a, b})
        CDbPointVYN::destroyVectorObject(&p);
}

TEST(Shirring, ValuesAndNumbersOutsideTheSegments)
{
    VynShirring shirring;
    ScopedTestPointFactories factories;
    CDbPointVYN* point = DartFoldShirringRing::loose(1, 1);
    shirring.setVecotr(2, 2, point);
    shirring.setVecotr(3, 1, point);
    shirring.setVecotr(1, 3, point);
    EXPECT_EQ(shirring.getVector(2, 2), point);
    EXPECT_EQ(shirring.getVector(3, 1), nullptr);
    EXPECT_EQ(shirring.getVector(1, 3), nullptr);
    shirring.setLongAddition(1, 2.5);
    shirring.setLongAddition(0, 9.0);
    shirring.setSmoothingAlgorithm(2, 1);
    EXPECT_DOUBLE_EQ(shirring.getLongAddition(1), 2.5);
    EXPECT_DOUBLE_EQ(shirring.getLongAddition(0), 0.0);
    EXPECT_EQ(shirring.getSmoothingAlgorithm(2), 1);
    EXPECT_EQ(shirring.getSmoothingAlgorithm(3), 0);
    EXPECT_EQ(VynShirring::getOtherSegment(1), 2);
    EXPECT_EQ(VynShirring::getOtherSegment(7), 1);
    EXPECT_EQ(VynShirring::getOtherFlag(1), 2);
    EXPECT_FALSE(shirring.isPivot());
    shirring.setVecotr(2, 1, point);
    EXPECT_TRUE(shirring.isPivot());
    CDbPointVYN::destroyVectorObject(&point);
}

TEST(Shirring, DirectionsLengthsAndInsidePoints)
{
    R f;
    VynShirring& s = f.shirring;
    EXPECT_TRUE(s.getDirectionContour(1, 1));
    EXPECT_FALSE(s.getDirectionContour(2, 1));
    EXPECT_TRUE(s.getDirectionContour(2, 2));
    EXPECT_DOUBLE_EQ(s.SHR_beAlongTheSegmentContour(1), 4.0);
    EXPECT_DOUBLE_EQ(s.SHR_beAlongTheSegmentContour(2), 4.0);
    EXPECT_DOUBLE_EQ(s.SHR_beAlongTheSegmentContour(3), 0.0);
    s.setLongAddition(1, 1.0);
    // 2 on the gathered stretch of 4 stands for (4 - 1) * 2 / 4 on the plain one.
    EXPECT_DOUBLE_EQ(s.SHR_longHaveProportionShirring(1, 2.0), 1.5);

    short segment = -1;
    EXPECT_TRUE(s.SHR_thisIsInInterShirring(f.SBi, &segment));
    EXPECT_EQ(segment, 2);
    EXPECT_FALSE(s.SHR_thisIsInInterShirring(f.SAm, &segment));
    EXPECT_EQ(segment, 0);
    EXPECT_THROW(s.SHR_thisIsInInterShirring(nullptr, &segment), AssertionError);

    EXPECT_TRUE(f.outline.SHR_whatIsSegmentShirring(&s, f.SAf, f.SAi, &segment));
    EXPECT_EQ(segment, 1);
    VynShirring* found = nullptr;
    EXPECT_TRUE(f.outline.SHR_gabIsSegmentedIntoWhatShirring(f.SBm, f.SBf, &found, &segment));
    EXPECT_EQ(found, &s);
    EXPECT_EQ(segment, 2);
    EXPECT_FALSE(f.outline.SHR_gabIsSegmentedIntoWhatShirring(f.SAi, f.SBi, &found, &segment));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(f.outline.SHR_coutureHasBeenInvolvedIn(&s));
    EXPECT_TRUE(f.outline.SHR_validateVectorsContours(&s));

    // A collapsed segment measures nothing and hands lengths back unchanged.
    s.setVecotr(1, 2, f.SAf);
    EXPECT_DOUBLE_EQ(s.SHR_beAlongTheSegmentContour(1), 0.0);
    EXPECT_DOUBLE_EQ(s.SHR_longHaveProportionShirring(1, 2.0), 2.0);
}

TEST(Shirring, CrossingsAndAddedLengthAcrossTheShirring)
{
    R f;
    VynShirring& s = f.shirring;
    struct Crossing {
        const char* name;
        GeoPoint2D a, b;
        bool crosses;
    };
    const Crossing crossings[] = {
        {"segment A's contour", {21, -5}, {21, 5}, true},
        {"the fixe line", {19, 5}, {21, 5}, true},
        {"the move line", {23, 5}, {25, 5}, true},
        {"segment B's contour", {23, 9}, {23, 12}, true},
        {"inside", {21, 5}, {23, 5}, false},
        {"beside", {25, 5}, {28, 5}, false},
    };
    for (const Crossing& c : crossings) {
        CDbPointVYN* a = DartFoldShirringRing::loose(c.a.x(), c.a.y());
        CDbPointVYN* b = DartFoldShirringRing::loose(c.b.x(), c.b.y());
        EXPECT_EQ(s.SHR_interSegmentIsShirring(a, b), c.crosses) << c.name;
        CDbPointVYN::destroyVectorObject(&a);
        CDbPointVYN::destroyVectorObject(&b);
    }
    s.setLongAddition(1, 1.0);
    s.setLongAddition(2, 3.0);
    CDbPointVYN* a = DartFoldShirringRing::loose(0, 2.5);
    CDbPointVYN* b = DartFoldShirringRing::loose(30, 2.5);
    // The middles (22,0) and (22,10): a quarter of the way, 0.25 * 3 + 0.75 * 1.
    EXPECT_DOUBLE_EQ(f.outline.SHR_gabWithHavingLengthInterShirrings(a, b), 1.5);
    // A pivot shirring aims at segment B's single point (20,10): halfway at y = 5.
    s.setVecotr(2, 2, f.SBf);
    a->setXY(0, 5);
    b->setXY(30, 5);
    EXPECT_DOUBLE_EQ(f.outline.SHR_gabWithHavingLengthInterShirrings(a, b), 2.0);
    a->setXY(0, 12);
    b->setXY(30, 12);
    EXPECT_DOUBLE_EQ(f.outline.SHR_gabWithHavingLengthInterShirrings(a, b), 0.0);
    CDbPointVYN::destroyVectorObject(&a);
    CDbPointVYN::destroyVectorObject(&b);
}

TEST(Shirring, SelectionWalksBothSegments)
{
    R f;
    VynShirring& s = f.shirring;
    EXPECT_FALSE(s.getSelection());
    s.setSelection(&f.outline, true);
    for (CDbPointVYN* p : {f.SAf, f.SAi, f.SAm, f.SBf, f.SBi, f.SBm})
        EXPECT_TRUE(p->isSelected());
    for (CDbPointVYN* p : {f.P2, f.P3, f.B1k, f.B2k})
        EXPECT_FALSE(p->isSelected());
    EXPECT_TRUE(s.getSelection());
    EXPECT_TRUE(s.getSelectionSegment(&f.outline, 1));
    f.SAi->setSelection(false);
    EXPECT_FALSE(s.getSelectionSegment(&f.outline, 1));
    EXPECT_TRUE(s.getSelectionSegment(&f.outline, 2));
    EXPECT_TRUE(s.getSelection()); // only the ends count
    EXPECT_THROW(s.setSelection(nullptr, false), AssertionError);
}

TEST(Shirring, WalksTowardsAPointOffTheRingRefuseBeforeAnyChange)
{
    R f;
    VynShirring& s = f.shirring;
    CDbPointVYN* stray = DartFoldShirringRing::loose(50, 50);
    s.setVecotr(1, 2, stray);
    EXPECT_THROW(s.SHR_beAlongTheSegmentContour(1), AssertionError);
    short segment = 0;
    EXPECT_THROW(s.SHR_thisIsInInterShirring(f.P0, &segment), AssertionError);
    EXPECT_THROW(s.setSelection(&f.outline, true), AssertionError);
    for (CDbPointVYN* p : {f.SAf, f.SAi, f.SBf, f.SBi, f.SBm})
        EXPECT_FALSE(p->isSelected());
    VynShirring* found = nullptr;
    EXPECT_THROW(f.outline.segmentInShirring(f.SAf, f.SAi, &found, &segment), AssertionError);
    EXPECT_FALSE(f.outline.SHR_validateVectorsContours(&s));
    s.setVecotr(1, 2, f.SAm);
    CDbPointVYN::destroyVectorObject(&stray);
}

TEST(Shirring, ChainAndDestruction)
{
    LooseChains f;
    EXPECT_EQ(f.outline.SHR_havingGabNumberShirrings(), 0);
    EXPECT_EQ(f.outline.SHR_havingGabLastShirring(), nullptr);
    f.outline.SHR_gabAddShirringEnd(&f.shirringB);
    f.outline.SHR_gabAddShirring(&f.shirringA);
    EXPECT_EQ(f.outline.SHR_gabBeFirstShirring(), &f.shirringA);
    EXPECT_EQ(f.outline.SHR_havingGabLastShirring(), &f.shirringB);
    EXPECT_EQ(f.outline.SHR_havingGabNumberShirrings(), 2);
    f.other.SHR_gabRemoveShirring(&f.shirringA); // not in that chain: nothing
    EXPECT_EQ(f.shirringA.SHR_havingShirringNext(), &f.shirringB);
    EXPECT_THROW(f.outline.SHR_gabAddShirring(nullptr), AssertionError);

    // A chained shirring is refused by destroyShirring; its destructor never throws.
    auto* linked = VynShirring::newShirring();
    linked->SHR_setShirringNext(&f.shirringA);
    EXPECT_THROW(VynShirring::destroyShirring(linked), AssertionError);
    EXPECT_NO_THROW(delete linked);
    EXPECT_THROW(VynShirring::destroyShirring(nullptr), AssertionError);
}

TEST(Shirring, PartiallySelectedShirringsOfAPieceGo)
{
    RectanglePiece f;
    auto* kept = new VynShirring();
    auto* partly = new VynShirring();
    auto* unselected = new VynShirring();
    for (VynShirring* s : {kept, partly, unselected}) {
        s->setVecotr(1, 1, f.corners[0]);
        s->setVecotr(1, 2, f.corners[1]);
        s->setVecotr(2, 1, f.corners[3]);
        s->setVecotr(2, 2, f.corners[2]);
        f.outline->SHR_gabAddShirringEnd(s);
    }
    partly->setVecotr(2, 2, f.p1);
    for (short segment : {1, 2}) {
        unselected->setVecotr(segment, 1, f.p1);
        unselected->setVecotr(segment, 2, f.p2);
    }
    for (CDbPointVYN* corner : f.corners)
        corner->setSelection(true);
    VynShirring::removeAndDestroyPartiallySelectedShirring(f.piece.get());
    EXPECT_EQ(f.outline->SHR_gabBeFirstShirring(), kept);
    EXPECT_EQ(f.outline->SHR_havingGabNumberShirrings(), 1);
    EXPECT_THROW(VynShirring::removeAndDestroyPartiallySelectedShirring(nullptr), AssertionError);
}
