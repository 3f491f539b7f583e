// The piece's internal lines and their trees: trees built and split as lines come
// and go, random edits keeping one node per line, duplicates, chained removal,
// the orphan rule, type adjustment, and selections carried by ids.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/LineObject.h"
#include "model/LineTraits.h"
#include "model/LineTrees.h"
#include "model/GabaritObject.h"
#include "model/Sewing.h"
#include "model/SewingCorner.h"
#include "model/TextVYN.h"
#include "model/tests/support/ErrorText.h"
#include "model/tests/support/RectanglePiece.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

int nodesBelow(TraitTree* node)
{
    int count = 1;
    for (TraitTree* branch : node->Avoir_Trait_Branche())
        count += nodesBelow(branch);
    return count;
}

int nodeCount(const CDbGroupObject& piece)
{
    int count = 0;
    for (TraitTree* root : piece.getTrainsList())
        count += nodesBelow(root);
    return count;
}

class PieceLineTreeTest : public ::testing::Test {
protected:
    PieceLineTreeTest()
    {
        // a (0,20), b (10,20), c (20,20), d (30,20): points of the piece.
        a = f.piecePoint(0, 20);
        b = f.piecePoint(10, 20);
        c = f.piecePoint(20, 20);
        d = f.piecePoint(30, 20);
    }

    LineObject* lineBetween(CDbPointVYN* from, CDbPointVYN* to)
    {
        LineObject* line = LineObject::newLine();
        line->setV1AndV2(from, to);
        f.piece->addLineEnd(line);
        return line;
    }

    RectanglePiece f;
    CDbPointVYN* a = nullptr;
    CDbPointVYN* b = nullptr;
    CDbPointVYN* c = nullptr;
    CDbPointVYN* d = nullptr;
};

} // namespace

TEST_F(PieceLineTreeTest, ChainOfLinesIsOneTreeRootedAtItsFirstLine)
{
    const int before = f.piece->getTrainsList().size(); // the fixture's own line
    LineObject* ab = lineBetween(a, b);
    LineObject* bc = lineBetween(b, c);
    LineObject* cd = lineBetween(c, d);
    ASSERT_EQ(f.piece->getTrainsList().size(), before + 1);
    TraitTree* root = f.piece->getTrainsList().last();
    EXPECT_EQ(root->Avoir_Lien_Associe(), ab);
    TraitTree* nodeBc = CDbGroupObject::Obtenir_Trait_De_Groupe(f.piece.get(), bc);
    TraitTree* nodeCd = CDbGroupObject::Obtenir_Trait_De_Groupe(f.piece.get(), cd);
    EXPECT_EQ(nodeBc->Get_Trait_Tronc(), root);
    EXPECT_EQ(nodeCd->Get_Trait_Tronc(), nodeBc);

    // Taking out the middle line leaves a-b and c-d as two trees.
    f.piece->removeAndDestroyLine(&bc);
    EXPECT_EQ(f.piece->getTrainsList().size(), before + 2);
    EXPECT_EQ(CDbGroupObject::Obtenir_Trait_De_Groupe(f.piece.get(), cd)->Get_Trait_Tronc(), nullptr);
    EXPECT_EQ(nodeCount(*f.piece), f.piece->groupLinesQty());
}

TEST_F(PieceLineTreeTest, ALineEndingWhereARootStartsBecomesItsRoot)
{
    LineObject* bc = lineBetween(b, c);
    // a-b given as b-a: its V1 is b, where b-c starts, so it turns to run towards b.
    LineObject* ba = lineBetween(b, a);
    TraitTree* node = CDbGroupObject::Obtenir_Trait_De_Groupe(f.piece.get(), ba);
    EXPECT_EQ(node->Get_Trait_Tronc(), nullptr);
    EXPECT_EQ(ba->getTraitInfo()->Get_Trait_Orientation(), kFromV2);
    EXPECT_EQ(CDbGroupObject::Obtenir_Trait_De_Groupe(f.piece.get(), bc)->Get_Trait_Tronc(), node);
    EXPECT_TRUE(f.piece->getTrainsList().contains(node));

    // Splitting the root: a new first part takes its place in the root list.
    LineObject* part = LineObject::newLine();
    part->setV1AndV2(b, a);
    f.piece->divideLineTree(ba, part);
    TraitTree* partNode = CDbGroupObject::Obtenir_Trait_De_Groupe(f.piece.get(), part);
    ASSERT_NE(partNode, nullptr);
    EXPECT_EQ(partNode->Get_Trait_Tronc(), nullptr);
    EXPECT_EQ(node->Get_Trait_Tronc(), partNode);
    EXPECT_EQ(part->getTraitInfo()->Get_Trait_Orientation(), kFromV2);
    f.piece->addLine(part); // finds its node and makes no second one
    EXPECT_EQ(nodeCount(*f.piece), f.piece->groupLinesQty());
}

TEST_F(PieceLineTreeTest, RandomLineEditsKeepOneNodePerLine)
{
    std::mt19937 random(77);
    QVector<CDbPointVYN*> points{a, b, c, d, f.p1, f.p2, f.corners[0], f.corners[2]};
    for (int step = 0; step < 300; ++step) {
        const QListEx<LineObject*> lines = f.piece->getLinesList();
        if (!lines.isEmpty() && random() % 3 == 0) {
            LineObject* doomed = lines.at(static_cast<int>(random() % lines.size()));
            f.piece->removeAndDestroyLine(&doomed);
        } else {
            CDbPointVYN* from = points.at(static_cast<int>(random() % points.size()));
            CDbPointVYN* to = points.at(static_cast<int>(random() % points.size()));
            LineObject* line = LineObject::newLine();
            line->setV1AndV2(from, to);
            // In front or at the end; a line from a point to itself is refused.
            const bool taken = from != to && (random() % 2 == 0 ? f.piece->addLine(line) : (f.piece->addLineEnd(line), true));
            if (!taken) {
                line->setV1AndV2(nullptr, nullptr);
                LineObject::destoryLine(&line);
            }
        }
        ASSERT_EQ(nodeCount(*f.piece), f.piece->groupLinesQty()) << "step " << step;
        for (LineObject* line : f.piece->getLinesList())
            ASSERT_NE(CDbGroupObject::Obtenir_Trait_De_Groupe(f.piece.get(), line), nullptr) << "step " << step;
    }
}

TEST_F(PieceLineTreeTest, DuplicateLinesLeaveOne)
{
    const int before = f.piece->groupLinesQty();
    lineBetween(a, b);
    lineBetween(b, a);
    LineObject* third = lineBetween(a, b);
    Q_UNUSED(third);
    f.piece->removeSameLines();
    EXPECT_EQ(f.piece->groupLinesQty(), before + 1);
    EXPECT_EQ(nodeCount(*f.piece), f.piece->groupLinesQty());
    QListEx<LineObject*> found;
    EXPECT_TRUE(f.piece->isGroupLine(a, b, found));
    EXPECT_EQ(found.size(), 1);
}

TEST_F(PieceLineTreeTest, ChainedRemovalChecksTheWholeChainFirst)
{
    LineObject* ab = lineBetween(a, b);
    lineBetween(b, c);
    lineBetween(c, d);
    // A branch at c: the chain a..d is not simple, nothing goes.
    LineObject* spur = lineBetween(c, f.p1);
    const int before = f.piece->groupLinesQty();
    QListEx<CDbPointVYN*> inner;
    EXPECT_THROW(f.piece->removeAllLinksBetweenTwo(ab, a, d, inner), AssertionError);
    EXPECT_EQ(f.piece->groupLinesQty(), before);
    EXPECT_TRUE(inner.isEmpty());

    f.piece->removeAndDestroyLine(&spur);
    f.piece->removeAllLinksBetweenTwo(ab, a, d, inner);
    EXPECT_EQ(inner, (QListEx<CDbPointVYN*>{b, c}));
    EXPECT_EQ(f.piece->groupLinesQty(), before - 4);
}

TEST_F(PieceLineTreeTest, OrphanRuleSparesPointsThatDartsAndFoldsHold)
{
    // Three unselected piece points that no line and no image uses: one held by an
    // internal dart, one by a contour dart, one by a fold, and a free one.
    CDbPointVYN* punch = f.piecePoint(2, 2);
    CDbPointVYN* dartPoint = f.piecePoint(3, 3);
    CDbPointVYN* foldPoint = f.piecePoint(4, 4);
    CDbPointVYN* free = f.piecePoint(6, 6);
    auto* internalDart = new CDbInternalDart();
    internalDart->vectorSet(1, 3, punch);
    f.piece->grAddDart(internalDart);
    auto* dart = new DartContour();
    dart->pICSetVector(DartContour::kFirstPunch, dartPoint);
    f.outline->pICGabAddDartEnd(dart);
    auto* fold = new Fold();
    fold->PLI_setVector(2, 2, foldPoint);
    f.outline->PLI_addGabFoldEnd(fold);
    for (CDbPointVYN* point : {a, b, c, d})
        point->setSelection(true);

    f.piece->removeVIsolatedGroupsAndUnselectedText();
    EXPECT_TRUE(f.piece->isGroupVector(punch));
    EXPECT_TRUE(f.piece->isGroupVector(dartPoint));
    EXPECT_TRUE(f.piece->isGroupVector(foldPoint));
    EXPECT_EQ(f.piece->groupGetVectorIndex(free), 0);
    // The piece-information text stays whatever its selection.
    EXPECT_EQ(f.piece->getTexts().size(), 1);

    // Removing lines drops their ends only when nothing else holds them.
    LineObject* held = lineBetween(punch, free = f.piecePoint(7, 7));
    held->setSelectionLine(true);
    f.piece->removeRelatedLinesOfGroup({}, false);
    EXPECT_TRUE(f.piece->isGroupVector(punch));
    EXPECT_EQ(f.piece->groupGetVectorIndex(free), 0);
}

TEST_F(PieceLineTreeTest, TypeAdjustmentFollowsTheLinesJoinedToTheOutlinesInternalPoints)
{
    CDbPointVYN* inner = CDbPointVYN::create();
    inner->setXY(1, 1);
    f.outline->manageSewingInternalVector(&inner, true);
    LineObject* joined = lineBetween(inner, a);
    LineObject* further = lineBetween(a, b);
    LineObject* apart = lineBetween(c, d);
    apart->setType(20);
    f.piece->ajusteTypeLinesInternes();
    EXPECT_EQ(joined->getLinkType(), 20);
    EXPECT_EQ(further->getLinkType(), 20);
    EXPECT_EQ(apart->getLinkType(), 0);
    EXPECT_TRUE(a->isTypeOFF());
    EXPECT_FALSE(c->isTypeOFF());

    further->setType(5);
    joined->setType(0);
    EXPECT_EQ(errorText<FatalError>([this] { f.piece->ajusteTypeLinesInternes(); }), "Unexpected value");
}

TEST_F(PieceLineTreeTest, SelectionIdsAppliedToAnExactCopySelectTheSameObjects)
{
    Sewing* seam = Sewing::createSewing(f.corners[0], f.corners[1]);
    f.outline->addEndSewing(seam);
    auto* corner = new SewingCorner();
    f.outline->addEndCorner(corner);
    seam->setSelection(true);
    corner->setSelection(true);
    f.corners[2]->setSelection(true);
    f.p2->setSelected(true);
    f.piece->getTexts().first()->setSelected(true);
    f.piece->setSelectionGrainLine(true);

    QListEx<CDbID> ids{CDbID(424242)};
    EXPECT_FALSE(f.piece->getSelectedObjects(ids));
    EXPECT_EQ(ids.first(), CDbID(424242)); // appended after what the list held

    std::unique_ptr<CDbGroupObject> copy(
        CDbGroupObject::create(f.piece.get(), false, CDbGroupObject::eCopySameIds));
    copy->setSelectionGroupObjects(false);
    for (GabaritObject* outline = copy->getGabarits(); outline; outline = outline->nextGabarit())
        outline->setSelection(false);
    copy->setSelectionObjects(ids);

    QListEx<CDbID> copied;
    copy->getSelectedObjects(copied);
    ids.removeFirst();
    EXPECT_EQ(copied, ids);
    EXPECT_TRUE(copy->getTexts().first()->selected());
    EXPECT_TRUE(copy->getGabarits()->getFirstSewing()->getSelection());
    EXPECT_TRUE(copy->getGabarits()->getFirstSewingCorner()->getSelection());
}

TEST_F(PieceLineTreeTest, WholePieceSelection)
{
    EXPECT_FALSE(f.piece->isGroupAllSelected());
    f.piece->selectionAllGroup(true);
    EXPECT_TRUE(f.piece->isGroupAllSelected());
    EXPECT_FALSE(f.piece->setSelectionGroupObjects(true));
    f.piece->getTexts().first()->setSelected(false);
    EXPECT_FALSE(f.piece->isGroupAllSelected());
    EXPECT_TRUE(f.piece->setSelectionGroupObjects(true));
    // A point of an OFF type never counts, and always reports a change.
    f.p1->setVectorTypeONOrOFF(false);
    f.p1->setSelection(false);
    EXPECT_TRUE(f.piece->isGroupAllSelected());
    EXPECT_TRUE(f.piece->setSelectionGroupObjects(true));
    EXPECT_TRUE(f.piece->setSelectionGroupObjects(true));
    EXPECT_FALSE(f.p1->getVectorSelection());

    const QListEx<CDbPointVYN*> every = f.piece->getVectors(CDbGroupObject::kEveryPoint,
                                                             {CDbGroupObject::kEveryPointType});
    EXPECT_EQ(every.size(), 4 + 5); // the ring, then the piece points not OFF (p2, a..d)
    EXPECT_TRUE(f.piece->getVectors(CDbGroupObject::eSelectVectorCondition(3), {CDbGroupObject::kEveryPointType})
                    .isEmpty());
}

TEST_F(PieceLineTreeTest, PointAddressesResolveBothWays)
{
    struct Case {
        CDbPointVYN* point;
        short outline;
        eLinePoint kind;
        short index;
        short pieceIndex;
    };
    const Case cases[] = {{f.corners[2], 1, eLinePointContour, 3, 0},
                          {f.p2, 0, eLinePointPiece, 0, 2},
                          {c, 0, eLinePointPiece, 0, 5}};
    for (const Case& k : cases) {
        short outline = -1;
        eLinePoint kind = eLinePointNone;
        short index = -1;
        short pieceIndex = -1;
        f.piece->getIndexVector(k.point, &outline, &kind, &index, &pieceIndex);
        EXPECT_EQ(outline, k.outline);
        EXPECT_EQ(kind, k.kind);
        EXPECT_EQ(index, k.index);
        EXPECT_EQ(pieceIndex, k.pieceIndex);
        EXPECT_EQ(f.piece->getSortVectorIndex(false, outline, kind, index, pieceIndex), k.point);
    }
    EXPECT_EQ(errorText<AssertionError>([this] { f.piece->getSortVectorIndex(true, 0, eLinePointNone, 0, 99); }),
              "Unexpected Data");
    EXPECT_EQ(errorText<AssertionError>([this] { f.piece->getSortVectorIndex(false, 3, eLinePointContour, 1, 0); }),
              "Invalid Operation");
    // Cyclic contour indices with the flag; the first line has no curve, so no control point.
    EXPECT_EQ(f.piece->accordingFoundVectorIndex(1, 5, 0, 0, 0, true), f.corners[0]);
    EXPECT_THROW(f.piece->accordingFoundVectorIndex(1, 5, 0, 0, 0, false), AssertionError);
    EXPECT_THROW(f.piece->accordingFoundVectorIndex(0, 0, 0, 0, 1, true), AssertionError);
    EXPECT_EQ(Gr_Avoir_Lien_i_Aux(f.piece.get(), 1), f.line);
    EXPECT_EQ(Gr_Avoir_Lien_i_Aux(f.piece.get(), 0), nullptr);
    EXPECT_EQ(Gr_Avoir_Lien_i_Aux(f.piece.get(), 2), nullptr);
    EXPECT_EQ(f.piece->groupGetLineIndex(f.line), 1);
    EXPECT_THROW(f.piece->groupGetLineByIndex(2), AssertionError);
    EXPECT_EQ(f.piece->groupGetVectorByIndex(3), a);
    EXPECT_THROW(f.piece->groupGetVectorByIndex(0), AssertionError);
    EXPECT_THROW(f.piece->groupGetVectorByIndex(7), AssertionError);
}

TEST_F(PieceLineTreeTest, SuperposedPiecePointGivesWayButNeverThePointItself)
{
    LineObject* ab = lineBetween(a, b);
    CDbPointVYN* twin = f.piecePoint(10, 20); // on b
    LineObject* twinLine = lineBetween(twin, c);
    Retirer_Vector_Groupe_Superpose_A(f.piece.get(), b);
    EXPECT_TRUE(f.piece->isGroupVector(b));
    EXPECT_EQ(twinLine->getV1(), b);
    EXPECT_EQ(ab->getV2(), b);
    // Alone at its place: nothing to remove, and b itself stays.
    Retirer_Vector_Groupe_Superpose_A(f.piece.get(), b);
    EXPECT_TRUE(f.piece->isGroupVector(b));
    EXPECT_EQ(f.piece->groupVectorQty(), 6);
}

TEST_F(PieceLineTreeTest, SamePositionSearchAndDetachingLinesFromAContourPoint)
{
    CDbPointVYN* found = nullptr;
    TestPoint probe;
    probe.setXY(10.0005, 20);
    EXPECT_TRUE(f.piece->groupVectorSamePosition(&probe, 0.001, &found));
    EXPECT_EQ(found, b);
    b->setVectorTypeONOrOFF(false); // an OFF point does not count
    EXPECT_FALSE(f.piece->groupVectorSamePosition(&probe, 0.001, &found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(f.piece->groupVectorSamePosition(&probe, 0.0005, &found));

    // Three lines at a contour point all move to one new piece point.
    LineObject* lines[3] = {lineBetween(f.corners[1], a), lineBetween(f.corners[1], c), lineBetween(d, f.corners[1])};
    const short before = f.piece->groupVectorQty();
    f.piece->detachAllLinksOnVector(f.corners[1]);
    EXPECT_EQ(f.piece->groupVectorQty(), before + 1);
    CDbPointVYN* copy = f.piece->groupLastVector();
    EXPECT_EQ(lines[0]->getV1(), copy);
    EXPECT_EQ(lines[1]->getV1(), copy);
    EXPECT_EQ(lines[2]->getV2(), copy);
    EXPECT_EQ(copy->Num_ID(), f.corners[1]->Num_ID());
    EXPECT_TRUE(f.outline->isVectorContour(f.corners[1]));

    // Replacing a contour point: the stretch between goes, the old point too.
    f.piece->replaceVectorContour(f.corners[1], f.corners[2], true);
    EXPECT_EQ(f.outline->gabaritContourVectorQty(), 3);
    EXPECT_TRUE(CDbGroupObject::verifierGabaritsEvenVectors({f.piece.get()}));
    TestPiece empty;
    EXPECT_FALSE(CDbGroupObject::verifierGabaritsEvenVectors({f.piece.get(), &empty}));
}
