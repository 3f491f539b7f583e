// The piece and its outline as a whole: indices and walks on the ring, what the
// piece lists, id renewal, copies in the three modes, links to master, clones,
// template and mirror, and the tear-down of a piece that holds everything.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/AutoGrade.h"
#include "model/CDbImage.h"
#include "model/CDbPointVYN.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/GabaritObject.h"
#include "model/LineObject.h"
#include "model/Mirror.h"
#include "model/ModelFactories.h"
#include "model/PieceInfo.h"
#include "model/Sewing.h"
#include "model/SewingCorner.h"
#include "model/TextVYN.h"
#include "model/VynShirring.h"
#include "model/tests/support/ErrorText.h"
#include "model/tests/support/RectanglePiece.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

using IdPairs = std::vector<std::pair<CDbID, CDbID>>;

// An automatic grading that writes down every re-pointing it is asked for; its
// copies write into the same log.
class RecordingAutoGrade : public AutoGrade {
public:
    explicit RecordingAutoGrade(std::shared_ptr<IdPairs> log) : m_log(std::move(log)) {}
    void changeRefVectInfoToNeeded(std::pair<CDbID, CDbID> ids) override { m_log->push_back(ids); }
    std::unique_ptr<AutoGrade> clone() const override { return std::make_unique<RecordingAutoGrade>(m_log); }

private:
    std::shared_ptr<IdPairs> m_log;
};

std::vector<CDbID> idsOf(const QListEx<CDbObjetVYN*>& objects)
{
    std::vector<CDbID> ids;
    for (const CDbObjetVYN* object : objects)
        ids.push_back(object->Num_ID());
    return ids;
}

std::unique_ptr<CDbGroupObject> copyOf(const CDbGroupObject& source, CDbGroupObject::DbCopy mode)
{
    return std::unique_ptr<CDbGroupObject>(CDbGroupObject::create(&source, false, mode));
}

class PieceOutlineTest : public ::testing::Test {
protected:
    RectanglePiece f;
};

} // namespace

TEST_F(PieceOutlineTest, RingIndicesCycleAndReversalOfTheRectangle)
{
    GabaritObject* outline = f.outline;
    EXPECT_EQ(outline->gabaritGetContourIndex(f.corners[2]), 3);
    // Five steps round a ring of four come back to the head.
    EXPECT_EQ(outline->gabaritGetContourVectorCycle(5), f.corners[0]);
    EXPECT_EQ(outline->gabaritGetContourVectorCycle(0), f.corners[0]);
    EXPECT_EQ(outline->gabaritGetContourVectorCycle(6), f.corners[1]);

    outline->reverseContour();
    EXPECT_NO_THROW(outline->validContourGabarit());
    EXPECT_EQ(outline->gabaritContourVectors(), f.corners[0]);
    EXPECT_EQ(outline->gabaritGetContourIndex(f.corners[3]), 2);
    EXPECT_EQ(outline->gabaritGetContourIndex(f.corners[1]), 4);
}

TEST_F(PieceOutlineTest, PieceListsOutlinePointsLineTextCentreAndGrainLineCentre)
{
    const QListEx<CDbObjetVYN*> expected{f.outline,
                                         f.corners[0],
                                         f.corners[1],
                                         f.corners[2],
                                         f.corners[3],
                                         f.p1,
                                         f.p2,
                                         f.line,
                                         f.piece->getTexts().first()->center(),
                                         f.piece->getGrainLineCenter()};
    EXPECT_EQ(f.piece->subObjects(true), expected);
    ASSERT_NE(f.piece->getGrainLineCenter(), nullptr);
}

TEST_F(PieceOutlineTest, RenewingIdsGivesThePieceItsIdBeforeTheOutline)
{
    const CDbID piece = f.piece->Num_ID();
    const CDbID outline = f.outline->Num_ID();
    const std::vector<CDbID> before = idsOf(f.piece->subObjects(true));
    f.piece->changeAllID();
    EXPECT_NE(f.piece->Num_ID(), piece);
    EXPECT_NE(f.outline->Num_ID(), outline);
    // Handed out in order: the piece first, then the outline, then what follows it.
    EXPECT_LT(f.piece->Num_ID(), f.outline->Num_ID());
    EXPECT_LT(f.outline->Num_ID(), f.corners[0]->Num_ID());
    const std::vector<CDbID> after = idsOf(f.piece->subObjects(true));
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NE(before[i], after[i]) << "object " << i;
}

TEST_F(PieceOutlineTest, CopiesInTheThreeModes)
{
    CurveObject* curve = f.addTopCurve();
    t_Plan* plan = f.inPlan();
    const CDbID someMaster(987654);
    const CDbID someClone(987655);
    f.piece->setMarster(someMaster);
    f.piece->addClone(someClone, true);

    // Mode 1: every id, the clones, the master and the plan.
    {
        auto copy = copyOf(*f.piece, CDbGroupObject::eCopySameIds);
        EXPECT_EQ(copy->Num_ID(), f.piece->Num_ID());
        EXPECT_EQ(idsOf(copy->subObjects(true)), idsOf(f.piece->subObjects(true)));
        EXPECT_EQ(copy->clones(), f.piece->clones());
        EXPECT_EQ(copy->marster(), someMaster);
        EXPECT_EQ(copy->Plan(), plan);
        // Curve points are found by id.
        const CurveObject* copied = copy->getGabarits()->getFirstCurve();
        ASSERT_NE(copied, nullptr);
        ASSERT_EQ(copied->pointNumber(), curve->pointNumber());
        for (short i = 1; i <= curve->pointNumber(); ++i)
            EXPECT_EQ(copied->getCurvePointByIndex(i)->Num_ID(), curve->getCurvePointByIndex(i)->Num_ID());
    }

    // Mode 0: no id of the source; automatic gradings see each (old, new) pair.
    {
        auto log = std::make_shared<IdPairs>();
        f.p1->setAutomaticGradingInfo(std::make_unique<RecordingAutoGrade>(log));
        f.p1->setAutomaticGradingInfoRefState(true);
        f.p2->setAutomaticGradingInfoRefState(true);
        auto copy = copyOf(*f.piece, CDbGroupObject::eCopyNewIds);
        f.p1->setAutomaticGradingInfo(nullptr);
        EXPECT_NE(copy->Num_ID(), f.piece->Num_ID());
        std::set<CDbID> sourceIds{f.piece->Num_ID()};
        for (const CDbID& id : idsOf(f.piece->subObjects(true)))
            sourceIds.insert(id);
        for (const CDbID& id : idsOf(copy->subObjects(true)))
            EXPECT_EQ(sourceIds.count(id), 0u);
        EXPECT_TRUE(copy->clones().isEmpty());
        EXPECT_EQ(copy->marster(), CDbID::kIdZero);
        EXPECT_EQ(copy->Plan(), nullptr);
        const QListEx<CDbPointVYN*> copied = copy->groupVectorsList();
        ASSERT_EQ(copied.size(), 2);
        // Only the copy of p1 carries a record; the pairs come in ascending order.
        const IdPairs expected{{f.p1->Num_ID(), copied[0]->Num_ID()}, {f.p2->Num_ID(), copied[1]->Num_ID()}};
        EXPECT_EQ(*log, expected);
        // Curve points are found by index: the copy's ring at the source's indices.
        const GabaritObject* outline = copy->getGabarits();
        const CurveObject* copiedCurve = outline->getFirstCurve();
        ASSERT_NE(copiedCurve, nullptr);
        for (short i = 1; i <= curve->pointNumber(); ++i) {
            const short index = f.outline->gabaritGetContourIndex(curve->getCurvePointByIndex(i));
            EXPECT_EQ(copiedCurve->getCurvePointByIndex(i), outline->gabaritGetContourVector(index)) << i;
        }
    }

    // Mode 2: only the piece gets a new id; the source records its clones, newest first.
    {
        f.piece->removeCloneRelations();
        auto first = copyOf(*f.piece, CDbGroupObject::eCopyAsClone);
        EXPECT_NE(first->Num_ID(), f.piece->Num_ID());
        EXPECT_EQ(idsOf(first->subObjects(true)), idsOf(f.piece->subObjects(true)));
        EXPECT_EQ(first->marster(), f.piece->Num_ID());
        EXPECT_EQ(f.piece->clones(), QListEx<CDbID>{first->Num_ID()});
        auto second = copyOf(*f.piece, CDbGroupObject::eCopyAsClone);
        EXPECT_EQ(f.piece->clones(), (QListEx<CDbID>{second->Num_ID(), first->Num_ID()}));
    }
}

TEST_F(PieceOutlineTest, CopyOfAMirroredPieceWithNewIdsIsRefusedBeforeAnythingIsBuilt)
{
    auto* mirror = new Mirror(f.piece.get());
    f.piece->setMirror(mirror);
    mirror->setSymmetryAxis(f.corners[0], f.corners[3]);
    EXPECT_THROW(copyOf(*f.piece, CDbGroupObject::eCopyNewIds), UnsupportedFeature);

    // Kept ids: the copy's axis is its own points with the source's ids.
    auto copy = copyOf(*f.piece, CDbGroupObject::eCopySameIds);
    ASSERT_TRUE(copy->isMirror());
    CDbPointVYN* a = nullptr;
    CDbPointVYN* b = nullptr;
    copy->Miroir()->symmetryAxis(&a, &b);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, f.corners[0]);
    EXPECT_EQ(a->Num_ID(), f.corners[0]->Num_ID());
    EXPECT_EQ(b->Num_ID(), f.corners[3]->Num_ID());
    EXPECT_EQ(copy->getGabarits()->gabaritGetContourIndex(b), 4);
}

TEST_F(PieceOutlineTest, FactoriesAreNeededAndTheLastRegisteredWins)
{
    const CDbGroupObject::FactoryP1 saved = CDbGroupObject::implementationP1();
    CDbGroupObject::registerImplementationP1(CDbGroupObject::FactoryP1());
    EXPECT_EQ(errorText<FatalError>([] { CDbGroupObject::create(CDbGroupObject::ePiece); }),
              "No implementation has been registered yet");
    int calls = 0;
    CDbGroupObject::registerImplementationP1([&calls](CDbGroupObject::eStatus status) {
        ++calls;
        return static_cast<CDbGroupObject*>(new TestPiece(nullptr, status));
    });
    std::unique_ptr<CDbGroupObject> made(CDbGroupObject::create(CDbGroupObject::eShape));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(made->status(), CDbGroupObject::eShape);
    EXPECT_TRUE(made->getTexts().isEmpty());
    CDbGroupObject::registerImplementationP1(saved);
    EXPECT_THROW(CDbGroupObject::create(nullptr, false, CDbGroupObject::eCopySameIds), AssertionError);
}

TEST_F(PieceOutlineTest, CloneHooksOfPiecesAndOutlinesAreTheWrongContext)
{
    EXPECT_EQ(errorText<FatalError>([this] { f.piece->destroyCloneElementParamsInstant(); }), "Wrong context");
    EXPECT_EQ(errorText<FatalError>([this] { f.outline->destroyCloneElementParamsInstant(); }), "Wrong context");
}

TEST_F(PieceOutlineTest, LockValuesOfClonesNeedAMaster)
{
    struct Case {
        bool clone;
        CDbGroupObject::eLock asked;
        CDbGroupObject::eLock stored;
    };
    const Case cases[] = {
        {false, CDbGroupObject::eLockAll, CDbGroupObject::eLockAll},
        {false, CDbGroupObject::eLockOnMaster, CDbGroupObject::eLockNone},
        {false, CDbGroupObject::eLockIndependent, CDbGroupObject::eLockNone},
        {true, CDbGroupObject::eLockOnMaster, CDbGroupObject::eLockOnMaster},
        {true, CDbGroupObject::eLockIndependent, CDbGroupObject::eLockIndependent},
        {true, CDbGroupObject::eLock(7), CDbGroupObject::eLockNone},
    };
    for (const Case& c : cases) {
        f.piece->setMarster(c.clone ? CDbID(4242) : CDbID::kIdZero);
        f.piece->setLock(c.asked);
        EXPECT_EQ(f.piece->Lock(), c.stored) << c.asked;
    }
    // Releasing a clone of lock 2 keeps lock 2.
    f.piece->setMarster(CDbID(4242));
    f.piece->setLock(CDbGroupObject::eLockIndependent);
    f.piece->removeCloneRelations();
    EXPECT_EQ(f.piece->Lock(), CDbGroupObject::eLockIndependent);
    EXPECT_FALSE(f.piece->isClone());
}

TEST_F(PieceOutlineTest, ScaleTestFollowsTheScaleType)
{
    struct Case {
        qint32 type;
        double measure;
        double x;
        double y;
        bool scaled;
    };
    const Case cases[] = {{0, 0, 150, 100, false}, {0, 5, 100, 100, true}, {1, 5, 100, 100, false},
                          {1, 0, 100, 100.5, true}, {2, 0, 99, 100, true}, {3, 5, 150, 150, false}};
    for (const Case& c : cases) {
        DbScaleInfo info;
        info.scaleType = c.type;
        info.scaleMeasure = c.measure;
        info.scaleX = c.x;
        info.scaleY = c.y;
        f.piece->setScaleInfoRecord(info);
        EXPECT_EQ(f.piece->isScale(), c.scaled) << c.type << " " << c.measure;
    }
}

TEST_F(PieceOutlineTest, ClonesAreKeptWithoutRepeatsAndDroppedWhenGone)
{
    const CDbID own = f.piece->Num_ID();
    EXPECT_EQ(errorText<AssertionError>([&] { f.piece->addClone(own, false); }),
              "Num == num_ID || Num == CDbID::kIdZero");
    EXPECT_EQ(errorText<AssertionError>([&] { f.piece->removeClone(CDbID::kIdZero); }), "Num == CDbID::kIdZero");
    const CDbID a(5001), b(5002);
    f.piece->addClone(a, false);
    f.piece->addClone(b, false);
    f.piece->addClone(a, false);
    EXPECT_EQ(f.piece->clones(), (QListEx<CDbID>{b, a}));

    int changes = 0;
    f.piece->setChangedCallback([&changes] { ++changes; });
    EXPECT_FALSE(f.piece->removeClone(CDbID(5003)));
    EXPECT_TRUE(f.piece->removeClone(b));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(f.piece->removeClone(a));
    EXPECT_EQ(changes, 1);

    // Without a plan nothing is reachable and the list empties.
    f.piece->addClone(a, true);
    EXPECT_TRUE(f.piece->cloneObjects(false).isEmpty());
    EXPECT_TRUE(f.piece->clones().isEmpty());
}

TEST_F(PieceOutlineTest, GenerationsAndRootsThroughThePlan)
{
    t_Plan* plan = f.inPlan();
    CDbGroupObject* master = f.piece.get();
    std::unique_ptr<CDbGroupObject> clone(CDbGroupObject::create(master, false, CDbGroupObject::eCopyAsClone));
    plan->addGroupToPlan(clone.get());
    std::unique_ptr<CDbGroupObject> grandClone(
        CDbGroupObject::create(clone.get(), false, CDbGroupObject::eCopyAsClone));
    plan->addGroupToPlan(grandClone.get());
    std::unique_ptr<CDbGroupObject> second(CDbGroupObject::create(master, false, CDbGroupObject::eCopyAsClone));
    plan->addGroupToPlan(second.get());

    EXPECT_EQ(master->getGeneration(), 0);
    EXPECT_EQ(clone->getGeneration(), 1);
    EXPECT_EQ(grandClone->getGeneration(), 2);
    EXPECT_EQ(grandClone->getRacine(), master);
    EXPECT_TRUE(clone->isClone() && clone->isMaster());
    // Depth first: a clone, then its clones, then the master's next clone.
    EXPECT_EQ(master->cloneObjects(true), (QListEx<CDbGroupObject*>{second.get(), clone.get(), grandClone.get()}));
    EXPECT_EQ(master->cloneObjects(false), (QListEx<CDbGroupObject*>{second.get(), clone.get()}));

    // A master missing from the plan ends the chain: that clone is generation 1 and its own root.
    plan->removeGroup(clone.get());
    EXPECT_EQ(grandClone->getGeneration(), 1);
    EXPECT_EQ(grandClone->getRacine(), grandClone.get());
    EXPECT_EQ(master->cloneObjects(false), QListEx<CDbGroupObject*>{second.get()});
    plan->removeGroup(grandClone.get());
    plan->removeGroup(second.get());
}

TEST_F(PieceOutlineTest, MasterAndCloneCyclesReadFromFilesEnd)
{
    t_Plan* plan = f.inPlan();
    auto other = std::make_unique<TestPiece>();
    plan->addGroupToPlan(other.get());
    // Each names the other as master and as clone, as a damaged file could.
    f.piece->setMarster(other->Num_ID());
    other->setMarster(f.piece->Num_ID());
    f.piece->addClone(other->Num_ID(), true);
    other->addClone(f.piece->Num_ID(), true);

    EXPECT_EQ(f.piece->getGeneration(), 1);
    CDbGroupObject* root = f.piece->getRacine();
    EXPECT_TRUE(root == f.piece.get() || root == other.get());
    EXPECT_EQ(f.piece->cloneObjects(true), QListEx<CDbGroupObject*>{other.get()});
    plan->removeGroup(other.get());
}

TEST_F(PieceOutlineTest, TemplateIsAnExactDuplicateUntilDetached)
{
    f.inPlan();
    f.piece->createTemplate(true);
    CDbGroupObject* held = f.piece->getTemplate();
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->isTemplate());
    EXPECT_EQ(held->Num_ID(), f.piece->Num_ID());
    EXPECT_EQ(held->Plan(), f.piece->Plan());
    f.piece->createTemplate(true);
    EXPECT_EQ(f.piece->getTemplate(), held);
    // The template follows the piece's plan and is listed right after the mirror.
    f.piece->setPlan(nullptr);
    EXPECT_EQ(held->Plan(), nullptr);
    const QListEx<CDbObjetVYN*> objects = f.piece->subObjects(true);
    EXPECT_EQ(objects.indexOf(held), f.piece->subObjects(false).size());

    // Installing its own template again keeps it; a piece cannot be its own template.
    EXPECT_NO_THROW(f.piece->setTemplate(held));
    EXPECT_EQ(f.piece->getTemplate(), held);
    EXPECT_TRUE(held->isTemplate());
    EXPECT_THROW(f.piece->setTemplate(f.piece.get()), AssertionError);
    // A template takes no template: refused, and the offered piece stays the caller's.
    auto offered = std::make_unique<TestPiece>();
    EXPECT_THROW(held->setTemplate(offered.get()), AssertionError);
    EXPECT_FALSE(held->hasTemplate());
    EXPECT_THROW(f.piece->setTemplate(nullptr), AssertionError);

    std::unique_ptr<CDbGroupObject> detached = f.piece->detachTemplate();
    EXPECT_EQ(detached.get(), held);
    EXPECT_FALSE(f.piece->hasTemplate());
    EXPECT_FALSE(detached->isTemplate());
    EXPECT_NE(detached->Num_ID(), f.piece->Num_ID());
}

TEST_F(PieceOutlineTest, HoldersGivenWhatTheyHoldChangeNothing)
{
    CDbViewManager* manager = f.piece->getViewManager();
    ASSERT_NE(manager, nullptr);
    f.piece->setViewManager(manager);
    EXPECT_EQ(f.piece->getViewManager(), manager);
    auto* mirror = new Mirror(f.piece.get());
    f.piece->setMirror(mirror);
    f.piece->setMirror(mirror);
    EXPECT_EQ(f.piece->Miroir(), mirror);
    EXPECT_NO_THROW(mirror->changeGroup(f.piece.get()));
    TestPiece other;
    EXPECT_THROW(mirror->changeGroup(&other), AssertionError);
    f.piece->setMirror(nullptr);
    EXPECT_FALSE(f.piece->isMirror());
}

TEST_F(PieceOutlineTest, MirrorTagsNameTheSideOfAPair)
{
    Mirror mirror(f.piece.get());
    mirror.addPair(CDbID(71), CDbID(72));
    EXPECT_EQ(mirror.getTagByID(MirrorID(CDbID(71))), 1);
    EXPECT_EQ(mirror.getTagByID(MirrorID(CDbID(72))), 2);
    EXPECT_EQ(mirror.getTagByID(MirrorID(CDbID(73))), 0);
    EXPECT_THROW(mirror.addPair(CDbID(72), CDbID(74)), AssertionError);
    Mirror copy(&mirror, kKeepId, f.piece.get());
    EXPECT_EQ(copy.Num_ID(), mirror.Num_ID());
    EXPECT_EQ(copy.getTagByID(MirrorID(CDbID(72))), 2);
}

TEST_F(PieceOutlineTest, MarkerFlagsOfThePieceInformation)
{
    struct Case {
        bool rotation;
        short angle;
        bool rotated;
        short read;
    };
    const Case cases[] = {{true, 180, true, 180}, {true, 90, true, 90}, {true, 45, true, 45},
                          {true, 60, false, 0},   {false, 180, false, 0}};
    for (const Case& c : cases) {
        f.piece->setPieceInfoMarker(c.rotation, true, false, true, false, true, c.angle);
        bool rotation = !c.rotated;
        bool flags[5] = {};
        short angle = -1;
        f.piece->getPieceInfoMarker(&rotation, &flags[0], &flags[1], &flags[2], &flags[3], &flags[4], &angle);
        EXPECT_EQ(rotation, c.rotated) << c.angle;
        EXPECT_EQ(angle, c.read) << c.angle;
        EXPECT_TRUE(flags[0] && !flags[1] && flags[2] && !flags[3] && flags[4]);
    }
    // Bits 4, 5, 3, 6, 7 in argument order.
    EXPECT_EQ(f.piece->pieceInfo()->flags() & 0xF8u, (1u << 4) | (1u << 3) | (1u << 7));
}

TEST_F(PieceOutlineTest, DestroyingAPieceThatHoldsEverythingIsClean)
{
    CurveObject* curve = f.addTopCurve();
    Q_UNUSED(curve);
    GabaritObject* outline = f.outline;
    // A seam on the bottom edge with a corner at each end.
    Sewing* seam = Sewing::createSewing(f.corners[0], f.corners[1]);
    outline->addEndSewing(seam);
    for (CDbPointVYN* border : {f.corners[0], f.corners[1]}) {
        auto* corner = new SewingCorner();
        corner->adjustBorderVector(border);
        outline->addEndCorner(corner);
    }
    auto* dart = new DartContour();
    dart->pICSetVector(DartContour::kPivot, f.corners[2]);
    outline->pICGabAddDartEnd(dart);
    dart->pICAdjustTheCopyVectors();
    auto* fold = new Fold();
    fold->PLI_setVector(1, 1, f.corners[1]);
    fold->PLI_adjustCopyVectors();
    outline->PLI_addGabFoldEnd(fold);
    auto* shirring = new VynShirring();
    shirring->setVecotr(VynShirring::kSegmentA, VynShirring::kFixe, f.corners[3]);
    outline->SHR_gabAddShirringEnd(shirring);
    auto* internalDart = new CDbInternalDart();
    internalDart->vectorSet(1, 1, f.p1);
    f.piece->grAddDart(internalDart);
    auto* mirror = new Mirror(f.piece.get());
    mirror->setSymmetryAxis(f.corners[0], f.corners[3]);
    f.piece->setMirror(mirror);
    f.piece->createTemplate(true);

    // The template copied every kind of object with the source's ids.
    const CDbGroupObject* held = f.piece->getTemplate();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(idsOf(held->subObjects(false)), idsOf(f.piece->subObjects(false)));

    TestPiece* doomed = f.piece.release();
    CDbGroupObject* asGroup = doomed;
    CDbGroupObject::destroyGroup(&asGroup);
    EXPECT_EQ(asGroup, nullptr);
    EXPECT_THROW(CDbGroupObject::destroyGroup(nullptr), AssertionError);
}

TEST_F(PieceOutlineTest, ImagesInListOrderAndRemovalBySelection)
{
    QListEx<CDbImage*> made;
    for (int i = 0; i < 4; ++i) {
        auto* image = CDbImage::newImage();
        image->vectorSet(CDbImage::LeftBottom, f.piecePoint(40 + i, 0));
        made.append(image);
    }
    f.piece->addImage(made[0]);
    f.piece->addImage(made[1]);
    f.piece->addImageEnd(made[2]);
    EXPECT_EQ(f.piece->getImages(), (QListEx<CDbImage*>{made[1], made[0], made[2]}));
    f.piece->addImageEnd(made[3]);
    EXPECT_THROW(f.piece->addImageEnd(made[3]), AssertionError);
    EXPECT_EQ(f.piece->grImageNumber(), 4);

    // The last two are selected: removing the selected ones leaves the first two.
    made[2]->setSelection(true);
    made[3]->setSelection(true);
    f.piece->removeImages(true);
    EXPECT_EQ(f.piece->getImages(), (QListEx<CDbImage*>{made[1], made[0]}));
    f.piece->grRemoveImage(made[1]);
    EXPECT_EQ(f.piece->getImages(), QListEx<CDbImage*>{made[0]});
    delete made[1];

    // An image corner is found with its index; a miss leaves the index as it was.
    CDbImage* which = nullptr;
    short corner = 7;
    EXPECT_TRUE(f.piece->grInImage(made[0]->getVector(CDbImage::LeftBottom), &which, &corner));
    EXPECT_EQ(which, made[0]);
    EXPECT_EQ(corner, CDbImage::LeftBottom);
    corner = 7;
    EXPECT_FALSE(f.piece->grInImage(f.p1, &which, &corner));
    EXPECT_EQ(which, nullptr);
    EXPECT_EQ(corner, 7);
}

TEST_F(PieceOutlineTest, PieceInformationNameAndFlags)
{
    f.piece->setName(QStringLiteral("Front"));
    EXPECT_EQ(f.piece->getName(), QStringLiteral("Front"));
    CDbPieceInfo other;
    other.setName(QStringLiteral("Front"));
    EXPECT_TRUE(*f.piece->pieceInfo() == other);
    other.grainLineInfo().setLength(0.9); // the grain line takes no part
    EXPECT_TRUE(*f.piece->pieceInfo() == other);
    other.setQuantity(2);
    EXPECT_TRUE(*f.piece->pieceInfo() != other);
    EXPECT_THROW(other.getPieceInfoString(CDbPieceInfo::ePieceInfoString(0)), AssertionError);
    EXPECT_THROW(other.flag(2), AssertionError);
    other.setSingle(true);
    EXPECT_FALSE(other.paired());

    // A shape has no grain line, though its piece information keeps a centre.
    TestPiece plain(nullptr, CDbGroupObject::eShape);
    EXPECT_FALSE(plain.getGrainLine());
    EXPECT_NE(plain.getGrainLineCenter(), nullptr);
    EXPECT_FALSE(plain.subObjects(true).contains(plain.getGrainLineCenter()));
}

TEST_F(PieceOutlineTest, OutlinesBecomeLinesIntoTheFirst)
{
    auto* second = new TestGabarit();
    f.piece->addAGabarit(second);
    second->addCorner(30, 0);
    auto* fold = new Fold();
    second->PLI_addGabFoldEnd(fold);
    EXPECT_TRUE(f.piece->transformGabaritsInLine(true));
    EXPECT_EQ(f.piece->getGabaritsNumber(), 1);
    EXPECT_EQ(f.outline->PLI_havingFirstFoldGab(), fold);
    EXPECT_NO_THROW(Faire_Suivre_Squelettes(f.piece.get()));
    EXPECT_EQ(f.outline->lastVectorOfGabarit(), f.corners[3]);
}

TEST_F(PieceOutlineTest, IdCopiesBetweenMasterAndCloneWaitForTheCloneModel)
{
    auto copy = copyOf(*f.piece, CDbGroupObject::eCopySameIds);
    EXPECT_THROW(f.piece->copySewingsID(nullptr), AssertionError);
    // Without seams there is nothing to copy.
    EXPECT_NO_THROW(f.piece->copySewingsID(copy.get()));
    EXPECT_NO_THROW(f.piece->copyCornerID(copy.get()));
    EXPECT_NO_THROW(f.piece->copyContourSewingID(copy.get()));
    copy->getGabarits()->addEndSewing(Sewing::createSewing(copy->getGabarits()->gabaritGetContourVector(1),
                                                           copy->getGabarits()->gabaritGetContourVector(2)));
    // A seam of ours without counterpart keeps its ids.
    f.outline->addEndSewing(Sewing::createSewing(f.outline->gabaritGetContourVector(2),
                                                 f.outline->gabaritGetContourVector(3)));
    EXPECT_NO_THROW(f.piece->copySewingsID(copy.get()));
    // With one, the seam's own id copy belongs to the clone model.
    f.outline->addEndSewing(Sewing::createSewing(f.outline->gabaritGetContourVector(1),
                                                 f.outline->gabaritGetContourVector(2)));
    EXPECT_THROW(f.piece->copySewingsID(copy.get()), UnsupportedFeature);
}

TEST_F(PieceOutlineTest, ACopyKeepsDartLineTypesOnlyOnTheDartsOrderedLines)
{
    auto* dart = new DartContour();
    dart->pICSetVector(DartContour::kPivot, f.p1);
    dart->pICSetVector(DartContour::kCloseEnd, f.corners[3]);
    dart->pICSetVector(DartContour::kOtherEnd, f.corners[0]);
    f.outline->pICGabAddDartEnd(dart);
    LineObject* legA = nullptr;
    LineObject* legB = nullptr;
    LineObject* stray = nullptr;
    f.piece->addLine(f.corners[3], f.p1, &legA);
    f.piece->addLine(f.p1, f.corners[0], &legB);
    f.piece->addLine(f.p2, f.corners[2], &stray);
    for (LineObject* line : {legA, legB, stray})
        line->setType(10);

    EXPECT_EQ(f.piece->pICOrderedListOfLinksFormedDartContour(dart), (QListEx<LineObject*>{legB, legA}));
    DartContour* which = nullptr;
    EXPECT_TRUE(f.piece->pICIsLine(legA, &which));
    EXPECT_EQ(which, dart);
    EXPECT_FALSE(f.piece->pICIsLine(stray, &which));
    EXPECT_EQ(which, nullptr);
    short number = 0;
    EXPECT_TRUE(f.piece->pICIsToWhichDart(f.corners[3], &which, &number));
    EXPECT_EQ(number, DartContour::kCloseEnd);

    auto copy = copyOf(*f.piece, CDbGroupObject::eCopySameIds);
    for (LineObject* line : copy->getLinesList()) {
        const bool leg = line->Num_ID() == legA->Num_ID() || line->Num_ID() == legB->Num_ID();
        if (leg)
            EXPECT_EQ(line->getLinkType(), 10);
        else
            EXPECT_EQ(line->getLinkType(), 0) << "a line that is no dart leg";
    }
}

TEST_F(PieceOutlineTest, ModelFactoriesCarryThePieceAndOutlineFactories)
{
    const ModelFactories saved = ModelFactories::current();
    ASSERT_TRUE(saved.pieces && saved.pieceCopies && saved.outlineCopies);
    ModelFactories empty = saved;
    empty.pieces.clear();
    empty.pieceCopies.clear();
    empty.outlineCopies.clear();
    empty.install();
    EXPECT_THROW(CDbGroupObject::create(CDbGroupObject::ePiece), FatalError);
    EXPECT_THROW(copyOf(*f.piece, CDbGroupObject::eCopySameIds), FatalError);
    EXPECT_THROW(GabaritObject::create(f.outline, f.piece.get(), f.piece.get(), false, kKeepId), FatalError);
    saved.install();
    std::unique_ptr<CDbGroupObject> made(CDbGroupObject::create(CDbGroupObject::ePiece));
    EXPECT_TRUE(made->isPiece());
}
