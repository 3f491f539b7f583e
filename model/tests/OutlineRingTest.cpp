// The outline's ring and the piece's outline list: graded insertion, cutting out
// sections, random edits, walks that end on a given point, error codes, the
// outline manager's answers and the decision whether two points may merge.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Dart.h"
#include "model/GabaritManip.h"
#include "model/GradationData.h"
#include "model/LineObject.h"
#include "model/Mirror.h"
#include "model/tests/support/GradedFixture.h"
#include "model/tests/support/RectanglePiece.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

class OutlineRingTest : public ::testing::Test {
protected:
    RectanglePiece f;

    CDbPointVYN* freePoint(double x, double y, PointFeature::PointType type = PointFeature::TypeCorner)
    {
        CDbPointVYN* point = CDbPointVYN::create();
        point->setXY(x, y);
        point->setType(type);
        return point;
    }

    // A curve on no ring: its interior points have no other owner.
    static void destroyLooseCurve(CurveObject* curve)
    {
        for (short i = 2; i < curve->pointNumber(); ++i) {
            if (CDbPointVYN* point = curve->getCurvePointByIndex(i))
                CDbPointVYN::destroyVectorObject(&point);
        }
        curve->setNullCurve();
        CurveObject::destroyCurve(&curve);
    }

    QVector<CDbPointVYN*> ring() const
    {
        QVector<CDbPointVYN*> points;
        for (short i = 1; i <= f.outline->gabaritContourVectorQty(); ++i)
            points.append(f.outline->gabaritGetContourVector(i));
        return points;
    }
};

} // namespace

TEST_F(OutlineRingTest, GradedInsertionBetweenTwoCornersTakesTheProportionalIncrement)
{
    const GradationData nest = makeNest({1, 2, 3, 4, 5}, 3);
    setIncrements(*f.corners[1], {GeoPoint2D(1, 0), GeoPoint2D(1, 0), GeoPoint2D(1, 0), GeoPoint2D(1, 0),
                                  GeoPoint2D(1, 0)});
    setIncrements(*f.corners[2], {GeoPoint2D(3, 0), GeoPoint2D(3, 0), GeoPoint2D(3, 0), GeoPoint2D(3, 0),
                                  GeoPoint2D(3, 0)});
    CDbPointVYN* middle = freePoint(20, 5, PointFeature::TypeCorner);
    middle->setFeaturePunch(PointFeature::PunchHole);
    middle->setMatchPoint(true);
    f.outline->addVectorContourBetween(middle, f.corners[1], f.corners[2], true, &nest);

    EXPECT_EQ(middle->previous(), f.corners[1]);
    EXPECT_EQ(middle->next(), f.corners[2]);
    EXPECT_EQ(middle->type(), PointFeature::TypeIntermediate);
    EXPECT_EQ(middle->attribute(), PointFeature::AttributePlain);
    EXPECT_EQ(middle->punchFeature(), nullptr);
    EXPECT_FALSE(middle->isMatchPoint());
    // Halfway from (1,0) to (3,0): 5 of 10 along the edge.
    for (short b = 1; b <= 5; ++b) {
        const GeoPoint2D increment = middle->regularGradation().getGradation(t_1_Based(b));
        EXPECT_NEAR(increment.x(), 2.0, 1e-9) << "break " << b;
        EXPECT_NEAR(increment.y(), 0.0, 1e-9) << "break " << b;
    }
}

TEST_F(OutlineRingTest, CuttingOutASectionOverTheHeadMakesItsStartTheHead)
{
    // From (0,10) to (20,0) along next: the head (0,0) lies between.
    ASSERT_TRUE(GabaritManip::detachSectionFromContour(f.outline, f.corners[3], f.corners[1]));
    EXPECT_EQ(f.outline->gabaritContourVectors(), f.corners[3]);
    EXPECT_EQ(ring(), (QVector<CDbPointVYN*>{f.corners[3], f.corners[1], f.corners[2]}));
    EXPECT_NO_THROW(f.outline->validContourGabarit());
    CDbPointVYN* cut = f.corners[0];
    EXPECT_EQ(cut->next(), nullptr);
    EXPECT_EQ(cut->previous(), nullptr);
    CDbPointVYN::destroyVectorObject(&cut); // the caller owns the section

    // Neighbours: nothing between, nothing changes.
    EXPECT_TRUE(GabaritManip::detachSectionFromContour(f.outline, f.corners[1], f.corners[2]));
    EXPECT_EQ(f.outline->gabaritContourVectorQty(), 3);
}

TEST_F(OutlineRingTest, CuttingOutASectionHoldingADartPointAnswersFalse)
{
    auto* dart = new DartContour();
    dart->pICSetVector(DartContour::kPivot, f.corners[2]);
    f.outline->pICGabAddDartEnd(dart);
    const QVector<CDbPointVYN*> before = ring();
    EXPECT_FALSE(GabaritManip::detachSectionFromContour(f.outline, f.corners[1], f.corners[3]));
    EXPECT_EQ(ring(), before);
}

TEST_F(OutlineRingTest, RandomRingEditsKeepTheRingValid)
{
    std::mt19937 random(1234);
    QVector<CDbPointVYN*> model = ring();
    for (int step = 0; step < 400; ++step) {
        const int choice = static_cast<int>(random() % 6);
        CDbPointVYN* ref = model.at(static_cast<int>(random() % model.size()));
        const int at = model.indexOf(ref);
        switch (choice) {
        case 0: {
            CDbPointVYN* point = freePoint(step, -1);
            f.outline->gabaritAddContourVectorAfter(point, ref);
            model.insert(at + 1, point);
            break;
        }
        case 1: {
            CDbPointVYN* point = freePoint(step, -2);
            f.outline->gabaritAddContourVectorBefore(point, ref);
            // Before the head is after the last point: the head stays first.
            model.insert(at == 0 ? model.size() : at, point);
            break;
        }
        case 2: {
            CDbPointVYN* point = freePoint(step, -3);
            CDbPointVYN* following = ref->next();
            f.outline->gabaritAddContourVectorBetween(point, following, ref); // the reversed pair
            model.insert(at + 1, point);
            break;
        }
        case 3:
            if (model.size() > 3) {
                CDbPointVYN::gabaritRemoveContourVector(f.piece.get(), f.outline, ref, true);
                model.removeAt(at);
                CDbPointVYN::destroyVectorObject(&ref);
            }
            break;
        case 4:
            f.outline->reverseContour();
            std::reverse(model.begin() + 1, model.end());
            break;
        default:
            f.outline->gabaritSetFirstContourVector(ref);
            std::rotate(model.begin(), model.begin() + at, model.end());
            break;
        }
        ASSERT_NO_THROW(f.outline->validContourGabarit()) << "step " << step;
        ASSERT_EQ(ring(), model) << "step " << step;
    }
}

TEST_F(OutlineRingTest, WalksEndingOnAPointOffTheRingRefuseBeforeAnyChange)
{
    // A point of another outline of the piece: the walks would never meet it.
    auto* other = new TestGabarit();
    f.piece->addAGabarit(other);
    CDbPointVYN* stranger = other->addCorner(50, 50);
    CDbPointVYN* lined = f.corners[2];
    LineObject* toCorner = nullptr;
    f.piece->addLine(f.p1, lined, &toCorner);

    const std::vector<std::pair<const char*, std::function<void()>>> walks{
        {"removeAllContourBetween", [&] { f.outline->removeAllContourBetween(nullptr, f.corners[0], stranger, true); }},
        {"removeAndDestroyBetweenCurves",
         [&] { f.outline->removeAndDestroyBetweenCurves(f.corners[0], stranger, true, nullptr); }},
        {"gabaritVectorBetween2Vectors",
         [&] { f.outline->gabaritVectorBetween2Vectors(f.corners[1], f.corners[0], stranger, true); }},
        {"getContourSelection", [&] { f.outline->getContourSelection(f.corners[0], stranger, true); }},
        {"detachLinesBetweenContour", [&] { f.piece->detachLinesBetweenContour(f.corners[0], stranger); }},
    };
    for (const auto& walk : walks) {
        f.corners[0]->setSelection(true);
        const QVector<CDbPointVYN*> before = ring();
        CDbPointVYN* cursor = f.outline->gabaritCurrentContourVector();
        EXPECT_THROW(walk.second(), AssertionError) << walk.first;
        EXPECT_EQ(ring(), before) << walk.first;
        EXPECT_EQ(f.outline->gabaritCurrentContourVector(), cursor) << walk.first;
        EXPECT_EQ(toCorner->getV2(), lined) << walk.first;
    }

    struct Code {
        GabaritObject* outline;
        const CDbPointVYN* a;
        const CDbPointVYN* b;
        short error;
    };
    const Code codes[] = {{nullptr, f.corners[0], f.corners[2], 2008},
                          {f.outline, nullptr, f.corners[2], 2001},
                          {f.outline, f.corners[0], stranger, 2001},
                          {f.outline, f.corners[0], f.corners[2], 0}};
    for (const Code& c : codes) {
        short error = -1;
        GabaritObject::removeAllContourBetweenTwoPoint(f.piece.get(), c.outline, c.a, c.b, true, &error);
        EXPECT_EQ(error, c.error);
    }
    // The last one removed (20,0), strictly between.
    EXPECT_EQ(ring(), (QVector<CDbPointVYN*>{f.corners[0], f.corners[2], f.corners[3]}));
}

TEST_F(OutlineRingTest, QualifiedIndicesRefuseWhatIsOutOfRange)
{
    struct Case {
        eLinePoint kind;
        short index;
    };
    const Case refused[] = {{eLinePointContour, -1}, {eLinePointContour, 0}, {eLinePointContour, 5},
                            {eLinePointInternal, 1}, {eLinePointExternal, 1}, {eLinePointNone, 1}};
    for (const Case& c : refused)
        EXPECT_THROW(f.outline->getVectorByIndex(c.kind, c.index), IndexError) << c.kind << " " << c.index;
    EXPECT_EQ(f.outline->getVectorByIndex(eLinePointContour, 4), f.corners[3]);
    eLinePoint kind = eLinePointNone;
    short index = -1;
    EXPECT_FALSE(f.outline->getVectorIndex(f.p1, &kind, &index));
    EXPECT_EQ(kind, eLinePointNone);
    EXPECT_EQ(index, 0);
}

TEST_F(OutlineRingTest, InsertingBeforeAPiecePointRefusesALinkedPoint)
{
    EXPECT_THROW(f.piece->groupAddVectorBefore(f.corners[1], f.p2), AssertionError);
    EXPECT_EQ(f.outline->gabaritContourVectorQty(), 4);
    EXPECT_EQ(f.piece->groupVectorsList(), (QListEx<CDbPointVYN*>{f.p1, f.p2}));
    CDbPointVYN* fresh = freePoint(9, 9);
    f.piece->groupAddVectorBefore(fresh, f.p2);
    EXPECT_EQ(f.piece->groupVectorsList(), (QListEx<CDbPointVYN*>{f.p1, fresh, f.p2}));
}

TEST_F(OutlineRingTest, AnOutlineCopyFailingPartWayFreesWhatItMade)
{
    // A curve whose second point is not on the ring: found by index it cannot be.
    CurveObject* curve = CurveObject::create(f.corners[0], GeoPoint2D(10, -5), f.corners[1]);
    f.outline->addLastCurve(curve);
    TestPiece target;
    EXPECT_THROW(GabaritObject::create(f.outline, f.piece.get(), &target, false, kNewId), AssertionError);
    // The sanitizer checks that the copied ring was freed; the source is as it was.
    EXPECT_EQ(f.outline->gabaritContourVectorQty(), 4);
    f.outline->removeCurve(curve);
    destroyLooseCurve(curve);
}

TEST_F(OutlineRingTest, APieceCopyFailingPartWayFreesWhatItMade)
{
    // A line to a point the piece does not hold has no counterpart in a copy.
    CDbPointVYN* stray = freePoint(30, 30);
    LineObject* line = LineObject::newLine();
    line->setV1AndV2(f.p1, stray);
    f.piece->addLineEnd(line);
    EXPECT_THROW(CDbGroupObject::create(f.piece.get(), false, CDbGroupObject::eCopyNewIds), AssertionError);
    f.piece->removeAndDestroyLine(&line);
    CDbPointVYN::destroyVectorObject(&stray);
}

TEST_F(OutlineRingTest, OutlineListOfThePiece)
{
    GabaritObject* only = f.piece->getUniqueGabarit();
    EXPECT_EQ(only, f.outline);
    GabaritObject* out = nullptr;
    EXPECT_TRUE(f.piece->isGroupHasUniqueGabarit(&out));
    EXPECT_EQ(out, f.outline);

    auto* second = new TestGabarit();
    f.piece->addAGabarit(second);
    EXPECT_THROW(f.piece->getUniqueGabarit(), AssertionError);
    EXPECT_FALSE(f.piece->isGroupHasUniqueGabarit(&out));
    EXPECT_EQ(out, nullptr);
    EXPECT_THROW(f.piece->isGroupHasUniqueGabarit(nullptr), AssertionError);

    struct Index {
        short index;
        GabaritObject* expected;
    };
    const Index indices[] = {{-3, f.outline}, {0, f.outline}, {1, f.outline}, {2, second}};
    for (const Index& c : indices)
        EXPECT_EQ(f.piece->getGabaritByIndex(c.index), c.expected) << c.index;
    EXPECT_THROW(f.piece->getGabaritByIndex(3), AssertionError);
    EXPECT_EQ(f.piece->getGabaritIndex(second), 2);
    TestGabarit stranger;
    EXPECT_EQ(f.piece->getGabaritIndex(&stranger), 0);
    EXPECT_THROW(f.piece->getGabaritIndex(nullptr), AssertionError);
    GabaritObject* byId = nullptr;
    EXPECT_TRUE(f.piece->getGabaritFromID(second->Num_ID(), &byId));
    EXPECT_EQ(byId, second);
    EXPECT_THROW(f.piece->getGabaritFromID(CDbID::kIdZero, &byId), AssertionError);

    // Walks and the cursor.
    EXPECT_EQ(f.piece->getFirstGabarit(), f.outline);
    EXPECT_EQ(f.piece->getNextGabarit(), second);
    EXPECT_EQ(f.piece->getNextGabarit(), nullptr);
    EXPECT_TRUE(GabaritObject::endGabaritOfGroup(f.piece.get()));
    EXPECT_TRUE(GabaritObject::endGabaritOfGroup(nullptr));
    EXPECT_EQ(f.piece->getLastGabarit(), second);
    EXPECT_FALSE(GabaritObject::endGabaritOfGroup(f.piece.get()));
    f.piece->removeAGabarit(f.outline);
    EXPECT_EQ(f.piece->getNextGabarit(), nullptr);
    EXPECT_EQ(f.piece->getGabarits(), second);
    f.piece->addAGabarit(f.outline); // back, behind the second
    EXPECT_EQ(f.piece->getGabaritByIndex(2), f.outline);
    EXPECT_THROW(f.piece->removeAGabarit(&stranger), AssertionError);

    // Selected outlines: one selected point is enough.
    EXPECT_EQ(f.piece->groupSelectedGabaritQty(), 0);
    f.corners[1]->setSelection(true);
    EXPECT_EQ(f.piece->groupSelectedGabaritQty(), 1);
    // Seam state of the piece follows its first outline.
    EXPECT_EQ(f.piece->getSewingState(), SewingNone);
    EXPECT_TRUE(f.piece->isSeamless());
    TestPiece empty;
    EXPECT_EQ(empty.getSewingState(), SewingExternal);
}

TEST_F(OutlineRingTest, WhetherTwoPointsMayMerge)
{
    CDbPointVYN* near = freePoint(20.5, 0);
    f.outline->gabaritAddContourVectorAfter(near, f.corners[1]);
    CDbPointVYN* internal = f.piecePoint(0.3, 0.4); // 0.5 from (0,0)
    struct Case {
        const char* what;
        CDbPointVYN* p1;
        CDbPointVYN* p2;
        GabaritObject* g1;
        GabaritObject* g2;
        double tolerance;
        bool allowed;
        CDbPointVYN* survivor;
    };
    const Case cases[] = {
        {"exactly the tolerance apart", f.corners[1], near, f.outline, f.outline, 0.5, true, f.corners[1]},
        {"beyond the tolerance", f.corners[1], near, f.outline, f.outline, 0.4999, false, nullptr},
        {"contour and free internal point", internal, f.corners[0], nullptr, f.outline, 0.5, true, f.corners[0]},
    };
    for (const Case& c : cases) {
        CDbPointVYN* survivor = reinterpret_cast<CDbPointVYN*>(0x1);
        EXPECT_EQ(f.piece->possibilityFusionVectors(c.p1, c.p2, c.tolerance, c.g1, c.g2, &survivor), c.allowed)
            << c.what;
        EXPECT_EQ(survivor, c.survivor) << c.what;
    }
    EXPECT_THROW(f.piece->possibilityFusionVectors(near, near, 1, f.outline, f.outline, nullptr), AssertionError);

    // An internal point that one line uses must stay too: refused; with two lines it may go.
    LineObject* one = nullptr;
    f.piece->addLine(internal, f.p1, &one);
    CDbPointVYN* survivor = nullptr;
    EXPECT_FALSE(f.piece->possibilityFusionVectors(internal, f.corners[0], 0.5, nullptr, f.outline, &survivor));
    LineObject* two = nullptr;
    f.piece->addLine(internal, f.p2, &two);
    EXPECT_TRUE(f.piece->possibilityFusionVectors(internal, f.corners[0], 0.5, nullptr, f.outline, &survivor));
    EXPECT_EQ(survivor, f.corners[0]);

    // The mirror axis: its two ends never merge; an end always survives.
    auto* mirror = new Mirror(f.piece.get());
    f.piece->setMirror(mirror);
    mirror->setSymmetryAxis(f.corners[1], near);
    EXPECT_FALSE(f.piece->possibilityFusionVectors(near, f.corners[1], 1, f.outline, f.outline, &survivor));
    mirror->setSymmetryAxis(f.corners[0], near);
    EXPECT_TRUE(f.piece->possibilityFusionVectors(f.corners[1], near, 1, f.outline, f.outline, &survivor));
    EXPECT_EQ(survivor, near);
}

TEST_F(OutlineRingTest, ATriangleKeepsItsCornersAndCurveInteriorsNeverMerge)
{
    CDbPointVYN* removed = f.corners[3];
    CDbPointVYN::gabaritRemoveContourVector(f.piece.get(), f.outline, removed, true);
    CDbPointVYN::destroyVectorObject(&removed);
    CDbPointVYN* survivor = nullptr;
    EXPECT_FALSE(
        f.piece->possibilityFusionVectors(f.corners[1], f.corners[2], 100, f.outline, f.outline, &survivor));

    CurveObject* curve = CurveObject::create(f.corners[1], GeoPoint2D(25, 5), f.corners[2]);
    curve->calculateCurve();
    f.outline->constructAndInsertCurve(*curve, f.corners[1], f.corners[2], kNewId);
    destroyLooseCurve(curve);
    CDbPointVYN* inner = f.corners[1]->next();
    ASSERT_EQ(inner->type(), PointFeature::TypeCurve);
    EXPECT_TRUE(f.outline->testCurve());
    EXPECT_FALSE(f.piece->possibilityFusionVectors(inner, f.corners[1], 100, f.outline, f.outline, &survivor));
}

TEST_F(OutlineRingTest, OverlaidContourPointsFuseThroughThePiece)
{
    EXPECT_FALSE(f.outline->vectorsMergeOverlayGabarit(f.piece.get(), 0.01));
    EXPECT_EQ(f.outline->gabaritCurrentContourVector(), f.corners[0]);
    CDbPointVYN* twin = freePoint(20, 0.001);
    f.outline->gabaritAddContourVectorAfter(twin, f.corners[1]);
    EXPECT_TRUE(f.outline->vectorsMergeOverlayGabarit(f.piece.get(), 0.01));
    EXPECT_EQ(f.piece->merges, 1);
    EXPECT_EQ(ring(), (QVector<CDbPointVYN*>{f.corners[0], f.corners[1], f.corners[2], f.corners[3]}));
}

TEST_F(OutlineRingTest, SelectionOfTheOutlineAsAWhole)
{
    EXPECT_FALSE(f.outline->hasSelectionAnObject());
    EXPECT_TRUE(f.outline->setSelection(true));
    EXPECT_TRUE(f.outline->fullySelected());
    EXPECT_FALSE(f.outline->setSelection(true));
    EXPECT_TRUE(f.outline->getContourSelection(f.corners[0], f.corners[0], true));
    f.corners[2]->setSelection(false);
    EXPECT_FALSE(f.outline->fullySelected());
    EXPECT_FALSE(f.outline->getContourSelection(f.corners[0], f.corners[3], true));
    EXPECT_TRUE(f.outline->getContourSelection(f.corners[0], f.corners[1], true));
    EXPECT_TRUE(f.outline->setSelection(false));
    EXPECT_FALSE(f.outline->setSelection(false));

    // A seam alone is a selected object; an unchained tie is kept once set.
    Sewing* seam = Sewing::createSewing(f.corners[0], f.corners[1]);
    f.outline->addEndSewing(seam);
    seam->setSelection(true);
    EXPECT_TRUE(f.outline->hasSelectionAnObject());
    bool tied = true;
    f.outline->testEligibilityVector(f.corners[3], &tied);
    EXPECT_TRUE(tied);
    tied = false;
    f.outline->testEligibilityVector(f.corners[3], &tied);
    EXPECT_FALSE(tied);
    f.outline->testEligibilityVector(f.corners[1], &tied);
    EXPECT_TRUE(tied);
}
