// Cutting a piece along chains of lines, re-attaching lines to the cut, turning a
// ring stretch into lines, merging two lines at their common point and fitting curve
// links on chains of straight links. Refusals leave the piece as it was.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbImage.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Dart.h"
#include "model/GabaritObject.h"
#include "model/LineObject.h"

#include <gtest/gtest.h>

#include "support/GradedFixture.h"
#include "support/RectanglePiece.h"

#include <cmath>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

// The rectangle (0,0) c0, (20,0) c1, (20,10) c2, (0,10) c3, with the piece's line
// p1 (5,5) - p2 (15,5).
class PieceCuttingLinesTest : public ::testing::Test {
protected:
    CDbPointVYN* c(int i) const { return f.corners[i]; }
    CDbGroupObject* piece() const { return f.piece.get(); }
    GabaritObject* outline() const { return f.outline; }

    LineObject* addLine(CDbPointVYN* a, CDbPointVYN* b, short type = 0)
    {
        LineObject* line = LineObject::newLine();
        line->setV1AndV2(a, b);
        line->setType(type);
        piece()->addLineEnd(line);
        return line;
    }

    // The ring from `from` along next, as positions.
    std::vector<GeoPoint2D> ringFrom(CDbPointVYN* from) const
    {
        std::vector<GeoPoint2D> positions;
        CDbPointVYN* point = from;
        do {
            positions.emplace_back(point->x(), point->y());
            point = point->next();
        } while (point != from);
        return positions;
    }

    static void expectPositions(const std::vector<GeoPoint2D>& actual, const std::vector<GeoPoint2D>& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_DOUBLE_EQ(actual[i].x(), expected[i].x()) << i;
            EXPECT_DOUBLE_EQ(actual[i].y(), expected[i].y()) << i;
        }
    }

    RectanglePiece f;
};

// --- Cutting ---------------------------------------------------------------------------------

TEST_F(PieceCuttingLinesTest, ACuttingListGivenFromPIsReversedAndInsertedFromQ)
{
    // From p = c3 over p1 and p2 to q = c1.
    LineObject* fromP = addLine(c(3), f.p1);
    LineObject* middle = f.line;
    LineObject* toQ = addLine(f.p2, c(1));
    QListEx<LineObject*> cutLines{fromP, middle, toQ};
    piece()->rebuildContourWithCuttingLines(outline(), c(3), c(1), cutLines, nullptr);

    EXPECT_EQ(cutLines, (QListEx<LineObject*>{toQ, middle, fromP}));
    // Met from q: p2's copy first, then p1's; p itself is not copied.
    expectPositions(ringFrom(c(1)), {{20, 0}, {15, 5}, {5, 5}, {20, 10}, {0, 10}, {0, 0}});
    EXPECT_NE(c(1)->next(), f.p2);
    EXPECT_FALSE(f.p1->getVectorSelection());
}

TEST_F(PieceCuttingLinesTest, AnOrientedNotchOnTheCutTurnsWithItsNewNeighbours)
{
    f.p2->setAttribute(PointFeature::NotchSimple);
    f.p2->setVectorDirectionNotch(3.0f, 4.0f);
    QListEx<LineObject*> cutLines{addLine(c(1), f.p2), addLine(f.p2, c(3))};
    piece()->rebuildContourWithCuttingLines(outline(), c(3), c(1), cutLines, nullptr);
    CDbPointVYN* notch = c(1)->next();
    ASSERT_NE(notch, f.p2);
    EXPECT_DOUBLE_EQ(notch->x(), 15);
    EXPECT_TRUE(notch->isNotchOriented());
    EXPECT_NE(notch->orientationX(), 3.0f);
    EXPECT_NEAR(std::hypot(notch->orientationX(), notch->orientationY()), 1.0, 1e-6);
}

TEST_F(PieceCuttingLinesTest, ACurvedCuttingLineBringsACopyOfItsCurveOntoTheRing)
{
    // From q = c1 along a curve to p2, then straight over p1 to p = c3.
    LineObject* curvedLine = addLine(c(1), f.p2);
    CurveObject* own = CurveObject::create();
    own->controlPoints().first()->setXY(18, 4);
    curvedLine->generateCurveInRightRelationship(own->controlPoints().first(), &own);
    own->calculateCurve();
    QListEx<LineObject*> cutLines{curvedLine, f.line, addLine(f.p1, c(3))};
    piece()->rebuildContourWithCuttingLines(outline(), c(3), c(1), cutLines, nullptr);

    ASSERT_EQ(outline()->getNumberContourCurves(), 1);
    CurveObject* copy = outline()->getFirstCurve();
    EXPECT_NE(copy, own);
    EXPECT_EQ(copy->endPoint(CDbGeoObjetVYN::begin), c(1));
    CDbPointVYN* copyEnd = copy->endPoint(CDbGeoObjetVYN::end);
    ASSERT_NE(copyEnd, nullptr);
    EXPECT_NE(copyEnd, f.p2);
    EXPECT_DOUBLE_EQ(copyEnd->x(), 15);
    EXPECT_DOUBLE_EQ(copyEnd->y(), 5);
    // The copy's interior, its far end and p1's copy joined the ring after q, in that order.
    const short interiors = static_cast<short>(copy->pointNumber() - 2);
    EXPECT_EQ(outline()->gabaritContourVectorQty(), 4 + interiors + 2);
    CDbPointVYN* ring = c(1);
    for (short i = 2; i < copy->pointNumber(); ++i) {
        ring = ring->next();
        EXPECT_EQ(ring, copy->getCurvePointByIndex(i)) << i;
    }
    EXPECT_EQ(ring->next(), copyEnd);
    EXPECT_DOUBLE_EQ(copyEnd->next()->x(), 5);
    EXPECT_TRUE(outline()->testCurve());
}

TEST_F(PieceCuttingLinesTest, ACutEndingOnAnExistingRingPointInsertsNothingThere)
{
    CDbPointVYN* onCorner = f.piecePoint(20, 10);
    QListEx<LineObject*> cutLines{addLine(c(1), f.p2), addLine(f.p2, onCorner), addLine(onCorner, c(3))};
    piece()->rebuildContourWithCuttingLines(outline(), c(3), c(1), cutLines, nullptr);
    expectPositions(ringFrom(c(1)), {{20, 0}, {15, 5}, {20, 10}, {0, 10}, {0, 0}});
    QListEx<LineObject*> empty;
    EXPECT_NO_THROW(piece()->rebuildContourWithCuttingLines(outline(), c(3), c(1), empty, nullptr));
    EXPECT_THROW(piece()->rebuildContourWithCuttingLines(nullptr, c(3), c(1), cutLines, nullptr), AssertionError);
}

TEST_F(PieceCuttingLinesTest, LinesMeetingTheCutEndOnItsNewRingPoints)
{
    CDbPointVYN* cutPoint = CDbPointVYN::create();
    cutPoint->setXY(20, 5);
    cutPoint->setType(PointFeature::TypeCorner);
    outline()->gabaritAddContourVectorAfter(cutPoint, c(1));
    CDbPointVYN* curveInterior = CDbPointVYN::create();
    curveInterior->setXY(10, 10);
    curveInterior->setType(PointFeature::TypeCurve);
    outline()->gabaritAddContourVectorAfter(curveInterior, c(2));

    CDbPointVYN* loose = f.piecePoint(20, 5);
    CDbPointVYN* underInterior = f.piecePoint(10, 10);
    LineObject* toCut = addLine(f.p2, loose);
    LineObject* toInterior = addLine(underInterior, f.p1);

    // Off the ring the walk would never end: refused before any line moves.
    EXPECT_THROW(piece()->addLinesToCutLine(c(1), f.p1), AssertionError);
    EXPECT_EQ(toCut->getV2(), loose);

    piece()->addLinesToCutLine(c(0), c(3));
    EXPECT_EQ(toCut->getV2(), cutPoint);
    // The point the line left is destroyed with the piece's other loose ends.
    EXPECT_EQ(piece()->groupVectorQty(), 3);
    EXPECT_EQ(toInterior->getV1(), underInterior);
    EXPECT_TRUE(piece()->isGroupVector(underInterior));
}

TEST_F(PieceCuttingLinesTest, ALeftEndAnImageStillHoldsIsKept)
{
    CDbPointVYN* cutPoint = CDbPointVYN::create();
    cutPoint->setXY(20, 5);
    cutPoint->setType(PointFeature::TypeCorner);
    outline()->gabaritAddContourVectorAfter(cutPoint, c(1));
    CDbPointVYN* loose = f.piecePoint(20, 5);
    LineObject* toCut = addLine(f.p2, loose);
    CDbImage* image = CDbImage::newImage();
    piece()->addImageEnd(image);
    image->vectorSet(CDbImage::LeftBottom, loose);

    piece()->addLinesToCutLine(c(0), c(3));
    EXPECT_EQ(toCut->getV2(), cutPoint);
    EXPECT_TRUE(piece()->isGroupVector(loose));
    EXPECT_EQ(image->getVector(CDbImage::LeftBottom), loose);
}

TEST_F(PieceCuttingLinesTest, LinesTouchingTheCutMoveOntoTheRingAndFreeTheirOldEnds)
{
    CDbPointVYN* atCorner = f.piecePoint(20, 10);
    LineObject* cut = addLine(f.p2, atCorner);
    LineObject* touching = addLine(atCorner, f.p1);
    piece()->removeTheVectorGroupsOnCuttingLineInSavingLines({cut});
    EXPECT_EQ(touching->getV1(), c(2));
    EXPECT_EQ(cut->getV2(), c(2));
    EXPECT_FALSE(piece()->isGroupVector(atCorner));
    EXPECT_EQ(f.line->getV1(), f.p1);
}

TEST_F(PieceCuttingLinesTest, ARingStretchBecomesContourLinesAndItsCurveGoesWithThem)
{
    CurveObject* top = f.addTopCurve();
    const short linesBefore = piece()->groupLinesQty();
    piece()->cTRReplaceForContourLines(outline(), c(1), c(3));

    EXPECT_EQ(c(1)->next(), c(3));
    EXPECT_EQ(c(3)->previous(), c(1));
    EXPECT_EQ(outline()->gabaritContourVectorQty(), 3);
    EXPECT_EQ(outline()->getNumberContourCurves(), 0);
    EXPECT_TRUE(piece()->isGroupVector(c(2)));
    ASSERT_EQ(piece()->groupLinesQty(), linesBefore + 2);
    LineObject* straight = nullptr;
    LineObject* curved = nullptr;
    ASSERT_TRUE(piece()->isGroupLine(c(1), c(2), &straight));
    ASSERT_TRUE(piece()->isGroupLine(c(2), c(3), &curved));
    EXPECT_EQ(straight->getLinkType(), 10);
    EXPECT_EQ(curved->getLinkType(), 10);
    EXPECT_EQ(straight->getCurveLine(), nullptr);
    EXPECT_EQ(curved->getCurveLine(), top);
}

TEST_F(PieceCuttingLinesTest, ARingStretchFromAPointToItselfOrOffTheRingChangesNothing)
{
    const short linesBefore = piece()->groupLinesQty();
    piece()->cTRReplaceForContourLines(outline(), c(1), c(1));
    EXPECT_THROW(piece()->cTRReplaceForContourLines(outline(), c(1), f.p1), AssertionError);
    EXPECT_THROW(piece()->cTRReplaceForContourLines(outline(), nullptr, c(1)), AssertionError);
    EXPECT_EQ(piece()->groupLinesQty(), linesBefore);
    EXPECT_EQ(outline()->gabaritContourVectorQty(), 4);
}

// --- Contact of lines --------------------------------------------------------------------------

TEST_F(PieceCuttingLinesTest, MergingTwoContourLinesGivesAContourLine)
{
    const struct {
        short firstType, secondType;
        bool contour;
    } cases[] = {{10, 10, true}, {10, 0, false}, {0, 10, false}, {0, 0, false}};
    for (const auto& testCase : cases) {
        RectanglePiece g;
        CDbPointVYN* far = g.piecePoint(15, 8);
        LineObject* first = g.line;
        first->setType(testCase.firstType);
        LineObject* second = LineObject::newLine();
        second->setV1AndV2(g.p2, far);
        second->setType(testCase.secondType);
        g.piece->addLineEnd(second);
        CDbPointVYN* joint = g.p2;

        LineObject* l1 = first;
        LineObject* l2 = second;
        g.piece->contactLinesRight(&l1, &l2, &joint);
        ASSERT_NE(l1 == nullptr, l2 == nullptr);
        LineObject* survivor = l1 ? l1 : l2;
        const short survivorType = survivor == first ? testCase.firstType : testCase.secondType;
        EXPECT_EQ(survivor->getLinkType(), testCase.contour ? 10 : survivorType);
        EXPECT_EQ(joint, nullptr);
        EXPECT_EQ(g.piece->groupLinesQty(), 1);
        EXPECT_EQ(g.piece->groupVectorQty(), 2);
        EXPECT_TRUE(survivor->isInThisLine(g.p1));
        EXPECT_TRUE(survivor->isInThisLine(far));
    }
}

TEST_F(PieceCuttingLinesTest, AContactPointHeldByAThirdLineIsRefused)
{
    CDbPointVYN* far = f.piecePoint(15, 8);
    LineObject* second = addLine(f.p2, far);
    addLine(f.p2, f.piecePoint(18, 2));
    LineObject* l1 = f.line;
    LineObject* l2 = second;
    CDbPointVYN* joint = f.p2;
    EXPECT_THROW(piece()->contactLinesRight(&l1, &l2, &joint), AssertionError);
    EXPECT_EQ(piece()->groupLinesQty(), 3);
    EXPECT_EQ(f.line->getV2(), f.p2);
    EXPECT_EQ(joint, f.p2);
}

TEST_F(PieceCuttingLinesTest, TwoStraightLinesMergeAtTheirCommonPoint)
{
    CDbPointVYN* far = f.piecePoint(15, 8);
    LineObject* second = addLine(f.p2, far);
    bool merged = false;
    piece()->removeAndDestroyBetweenTwoPointLine(f.line, second, f.p2, &merged);
    EXPECT_TRUE(merged);
    EXPECT_EQ(piece()->groupLinesQty(), 1);
    EXPECT_FALSE(piece()->groupFirstLine()->linkIsCurve());
}

TEST_F(PieceCuttingLinesTest, ADartLosesThePunchTheMergeRemoves)
{
    constexpr short kPunchSlot = 16;
    auto* dart = new DartContour();
    dart->pICSetVector(kPunchSlot, f.p2);
    outline()->pICGabAddDartEnd(dart);
    LineObject* second = addLine(f.p2, f.piecePoint(15, 8));
    bool merged = false;
    piece()->removeAndDestroyBetweenTwoPointLine(f.line, second, f.p2, &merged);
    EXPECT_TRUE(merged);
    EXPECT_EQ(dart->pICGetVector(kPunchSlot), nullptr);
}

TEST_F(PieceCuttingLinesTest, AFailedCurveMergeLeavesTheStraightLineStraight)
{
    CDbPointVYN* far = f.piecePoint(15, 8);
    LineObject* curved = addLine(f.p2, far);
    CurveObject* curve = CurveObject::create();
    curve->controlPoints().first()->setXY(17, 7);
    curved->generateCurveInRightRelationship(curve->controlPoints().first(), &curve);
    curve->calculateCurve();

    // This piece has no size nest: the curves cannot be combined.
    bool merged = true;
    EXPECT_THROW(piece()->removeAndDestroyBetweenTwoPointLine(f.line, curved, f.p2, &merged), AssertionError);
    EXPECT_FALSE(f.line->linkIsCurve());
    EXPECT_EQ(curved->getCurveLine(), curve);
    EXPECT_EQ(piece()->groupLinesQty(), 2);
    EXPECT_TRUE(piece()->isGroupVector(f.p2));
}

TEST_F(PieceCuttingLinesTest, AStraightAndACurvedLineMergeIntoOneCurveLine)
{
    GradationData nest = makeNest({1, 2, 3, 4, 5}, 3);
    f.piece->setGradation(&nest);
    CDbPointVYN* far = f.piecePoint(25, 5);
    LineObject* curved = addLine(f.p2, far);
    CurveObject* curve = CurveObject::create();
    curve->controlPoints().first()->setXY(20, 6);
    curved->generateCurveInRightRelationship(curve->controlPoints().first(), &curve);
    curve->calculateCurve();

    bool merged = false;
    piece()->removeAndDestroyBetweenTwoPointLine(f.line, curved, f.p2, &merged);
    EXPECT_TRUE(merged);
    ASSERT_EQ(piece()->groupLinesQty(), 1);
    LineObject* result = piece()->groupFirstLine();
    EXPECT_TRUE(result->isInThisLine(f.p1));
    EXPECT_TRUE(result->isInThisLine(far));
    ASSERT_TRUE(result->linkIsCurve());
    EXPECT_EQ(result->getCurveLine()->endPoint(CDbGeoObjetVYN::begin), result->getV1());
    EXPECT_EQ(result->getCurveLine()->endPoint(CDbGeoObjetVYN::end), result->getV2());
    EXPECT_EQ(piece()->groupVectorQty(), 2);
    f.piece->setGradation(nullptr);
}

TEST_F(PieceCuttingLinesTest, TheCommonPointOfTwoLinesBecomesTheControlPointOfTheirMergedCurve)
{
    CDbPointVYN* far = f.piecePoint(25, 5);
    addLine(f.p2, far);
    CDbPointVYN* point = f.p2;
    piece()->removeCommonPointOfTwoCurves(&point);
    ASSERT_EQ(piece()->groupLinesQty(), 1);
    LineObject* merged = piece()->groupFirstLine();
    ASSERT_TRUE(merged->linkIsCurve());
    EXPECT_EQ(point, merged->getCurveLine()->controlPoints().first());
    EXPECT_DOUBLE_EQ(point->x(), 15);
    EXPECT_DOUBLE_EQ(point->y(), 5);
    EXPECT_EQ(piece()->groupVectorQty(), 2);

    // Where three lines meet nothing happens.
    CDbPointVYN* hub = f.piecePoint(30, 0);
    addLine(far, hub);
    addLine(hub, f.piecePoint(30, 5));
    addLine(hub, f.piecePoint(35, 0));
    CDbPointVYN* atHub = hub;
    piece()->removeCommonPointOfTwoCurves(&atHub);
    EXPECT_EQ(atHub, hub);
    EXPECT_EQ(piece()->groupLinesQty(), 4);
    EXPECT_THROW(piece()->removeCommonPointOfTwoCurves(nullptr), AssertionError);
}

// A curve whose combination with another is always refused.
class UncombinableCurve : public TestCurve {
public:
    using TestCurve::TestCurve;
    void combineCurves(const GradationData*, CurveObject*, CDbPointVYN*, bool* done, QVector<CDbPointVYN*>&,
                       CDbPointVYN**, CDbPointVYN**) override
    {
        *done = false;
    }
};

TEST_F(PieceCuttingLinesTest, ARefusedCurveMergeLeavesBothLinesAsTheyWere)
{
    CDbPointVYN* far = f.piecePoint(25, 5);
    LineObject* curved = addLine(f.p2, far);
    CurveObject* curve = new UncombinableCurve(f.p2, GeoPoint2D(20, 6), far);
    curve->calculateCurve();
    curved->setCurveLine(curve);

    bool merged = true;
    // The straight line is given a temporary curve that combines into the refusing one.
    LineObject* first = curved;
    LineObject* second = f.line;
    piece()->removeAndDestroyBetweenTwoPointLine(first, second, f.p2, &merged);
    EXPECT_FALSE(merged);
    EXPECT_FALSE(f.line->linkIsCurve());
    EXPECT_EQ(curved->getCurveLine(), curve);
    EXPECT_EQ(piece()->groupLinesQty(), 2);
    EXPECT_TRUE(piece()->isGroupVector(f.p2));
}

// --- Curve links -------------------------------------------------------------------------------

class CurveLinksTest : public PieceCuttingLinesTest {
protected:
    // A chain of straight links through the given points, from the first to the last.
    std::vector<CDbPointVYN*> chain(const std::vector<GeoPoint2D>& positions)
    {
        std::vector<CDbPointVYN*> points;
        for (const GeoPoint2D& position : positions)
            points.push_back(f.piecePoint(position.x(), position.y()));
        for (size_t i = 1; i < points.size(); ++i)
            links.push_back(addLine(points[i - 1], points[i]));
        return points;
    }
    std::vector<LineObject*> links;
};

TEST_F(CurveLinksTest, ThreeLinksAlwaysBecomeOneCurveLink)
{
    // A chain a curve cannot follow closely: with four points it is never split.
    const auto points = chain({{0, 20}, {4, 30}, {8, 20}, {12, 30}});
    const short linesBefore = piece()->groupLinesQty();
    piece()->buildCurvesOnLinks(links.front(), points.front(), points.back(), 0, 0, 1e-9);

    EXPECT_EQ(piece()->groupLinesQty(), linesBefore - 2);
    LineObject* link = nullptr;
    ASSERT_TRUE(piece()->isGroupLine(points.front(), points.back(), &link));
    ASSERT_NE(link->getCurveLine(), nullptr);
    EXPECT_EQ(link->getCurveLine()->endPoint(CDbGeoObjetVYN::begin), points.front());
    EXPECT_EQ(link->getCurveLine()->endPoint(CDbGeoObjetVYN::end), points.back());
    EXPECT_FALSE(piece()->isGroupVector(points[1]));
    EXPECT_FALSE(piece()->isGroupVector(points[2]));
}

TEST_F(CurveLinksTest, AGenerousToleranceFitsOneCurveLinkOnALongChain)
{
    const auto points = chain({{0, 20}, {2, 23}, {4, 25}, {6, 26}, {8, 25}, {10, 23}, {12, 20}});
    const short linesBefore = piece()->groupLinesQty();
    piece()->buildCurvesOnLinks(links.front(), points.front(), points.back(), 0, 0, 100.0);
    EXPECT_EQ(piece()->groupLinesQty(), linesBefore - 5);
    LineObject* link = nullptr;
    ASSERT_TRUE(piece()->isGroupLine(points.front(), points.back(), &link));
    EXPECT_TRUE(link->linkIsCurve());
}

TEST_F(CurveLinksTest, AFitTooFarOffSplitsTheChainAtItsMiddlePoint)
{
    const auto points = chain({{0, 20}, {2, 30}, {4, 20}, {6, 30}, {8, 20}, {10, 30}, {12, 20}});
    piece()->buildCurvesOnLinks(links.front(), points.front(), points.back(), 0, 0, 1e-9);
    // Seven points: the fourth splits them into two chains of four points, one curve each.
    LineObject* firstHalf = nullptr;
    LineObject* secondHalf = nullptr;
    EXPECT_TRUE(piece()->isGroupLine(points[0], points[3], &firstHalf));
    EXPECT_TRUE(piece()->isGroupLine(points[3], points[6], &secondHalf));
    EXPECT_EQ(points[3]->type(), PointFeature::TypeCorner);
    EXPECT_TRUE(firstHalf && firstHalf->linkIsCurve());
    EXPECT_TRUE(secondHalf && secondHalf->linkIsCurve());
}

TEST_F(CurveLinksTest, ABranchedOrShortChainIsRefusedWhole)
{
    const auto points = chain({{0, 20}, {4, 30}, {8, 20}, {12, 30}});
    addLine(points[2], f.piecePoint(8, 40));
    const short linesBefore = piece()->groupLinesQty();
    EXPECT_THROW(piece()->buildCurvesOnLinks(links.front(), points.front(), points.back(), 0, 0, 1.0),
                 AssertionError);
    EXPECT_EQ(piece()->groupLinesQty(), linesBefore);
    EXPECT_TRUE(piece()->isGroupVector(points[1]));
    EXPECT_FALSE(links.front()->linkIsCurve());

    // One link is no chain.
    EXPECT_THROW(piece()->buildCurvesOnLinks(links.front(), points[0], points[1], 0, 0, 1.0), AssertionError);
    EXPECT_THROW(piece()->buildCurvesOnLinks(nullptr, points[0], points[1], 0, 0, 1.0), AssertionError);
    EXPECT_EQ(piece()->groupLinesQty(), linesBefore);
}

} // namespace
