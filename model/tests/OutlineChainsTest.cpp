// What an outline keeps along its ring besides curves (cut contours, seams,
// darts) and the piece-level uses of them: the external point sequence, seam
// registration, search by id, plans without clone links or mirrors, dart plots,
// closed paths over internal darts, the spline follow and curve merging.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/AbstractBase.h"
#include "model/CDbExternalContour.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Dart.h"
#include "model/Mirror.h"
#include "model/LineObject.h"
#include "model/PointInterneUser.h"
#include "model/RoadGrClosed.h"
#include "model/SeekingObjectVYN.h"
#include "model/Sewing.h"
#include "model/SplineObject.h"
#include "model/tests/support/GradedFixture.h"
#include "model/tests/support/RectanglePiece.h"

#include <QtXml/QDomDocument>
#include <gtest/gtest.h>

#include <memory>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

class OutlineChainsTest : public ::testing::Test {
protected:
    CDbPointVYN* freePoint(double x, double y)
    {
        CDbPointVYN* point = CDbPointVYN::create();
        point->setXY(x, y);
        point->setType(PointFeature::TypeCorner);
        return point;
    }

    RectanglePiece f;
};

} // namespace

TEST_F(OutlineChainsTest, CutContourPointsFollowTheRingIndicesAndTakeTheirSeams)
{
    // An open cut contour below the bottom edge, from (0,0) to (20,0).
    auto* contour = new CDbExternalContour();
    contour->setBeginVector(f.corners[0]);
    contour->setEndVector(f.corners[1]);
    CDbPointVYN* low1 = freePoint(0, -1);
    CDbPointVYN* low2 = freePoint(20, -1);
    contour->addToContour(low1);
    contour->addToContour(low2);
    contour->addToContour(low1); // already an element: nothing
    EXPECT_EQ(contour->containedObjectsQty(), 2);
    f.outline->addExternalContour(contour);

    eLinePoint kind = eLinePointNone;
    short index = 0;
    ASSERT_TRUE(f.outline->getVectorIndex(low2, &kind, &index));
    EXPECT_EQ(kind, eLinePointExternal);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(f.outline->getVectorByIndex(eLinePointExternal, 1), low1);
    EXPECT_THROW(f.outline->getExternalVectorByIndex(0), IndexError);
    EXPECT_THROW(f.outline->getExternalVectorByIndex(3), IndexError);
    EXPECT_EQ(f.outline->getExternalVectorIndex(f.corners[0]), 0);

    // A pattern seam whose cut line starts on the contour registers with it, and leaves it.
    Sewing* seam = Sewing::createSewing(f.corners[0], f.corners[1]);
    CDbSewingPatt* pattern = CDbSewingPatt::castSewingPatt(seam);
    ASSERT_NE(pattern, nullptr);
    pattern->setExternalVector(Side1, low1);
    f.outline->addEndSewing(seam);
    EXPECT_TRUE(contour->usedBySeam(pattern));
    EXPECT_EQ(f.outline->externalContourOfSewing(seam), contour);
    f.outline->removeSewing(seam);
    EXPECT_FALSE(contour->usedBySeam(pattern));
    f.outline->addEndSewing(seam);

    // Search by id, and the outline lists the contour with its elements.
    CDbExternalContour* found = nullptr;
    EXPECT_TRUE(SeekingObjectVYN::objectAccordingID(f.outline, contour->Num_ID(), &found));
    EXPECT_EQ(found, contour);
    EXPECT_FALSE(SeekingObjectVYN::objectAccordingID(f.outline, CDbID(99999999), &found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(f.outline->subObjects().contains(contour));
    EXPECT_TRUE(f.outline->subObjects().contains(low2));

    // Reverting swaps the ends and the order.
    contour->revertContour();
    EXPECT_EQ(contour->getBeginVector(), f.corners[1]);
    EXPECT_EQ(contour->getContours(), (QListEx<CDbObjetVYN*>{low2, low1}));
    contour->revertContour();

    // A copy of the outline holds a copy of the contour, with the copied seam.
    contour->addPointerPreviousNext(true);
    TestPiece target;
    GabaritObject* copy = GabaritObject::create(f.outline, f.piece.get(), &target, false, kKeepId);
    target.addAGabarit(copy);
    ASSERT_EQ(copy->getExternalContoursNumber(), 1);
    EXPECT_EQ(copy->externalContours().first()->containedObjectsQty(), 2);
    EXPECT_TRUE(copy->externalContours().first()->usedBySeam(CDbSewingPatt::castSewingPatt(copy->getFirstSewing())));
    contour->pointerNullificationPreviousNext();

    // Destroying one clears its seams' cut-line points; the rest goes with the piece.
    f.outline->destroyExternalContour(contour);
    EXPECT_FALSE(f.outline->hasExternalContours());
    EXPECT_EQ(pattern->getExternalVector(Side1), nullptr);
}

TEST_F(OutlineChainsTest, PlansLoseCloneLinksAndMirrors)
{
    t_Plan* plan = f.inPlan();
    EXPECT_FALSE(plan->containCloneRelations());
    f.piece->setMarster(CDbID(31337));
    f.piece->setLock(CDbGroupObject::eLockOnMaster);
    EXPECT_TRUE(plan->containCloneRelations());
    f.piece->createTemplate(true);
    f.piece->setMirror(new Mirror(f.piece.get()));
    f.piece->getTemplate()->setMirror(new Mirror(f.piece->getTemplate()));
    EXPECT_TRUE(plan->contianMirrorGroup());

    plan->removeCloneRelations();
    EXPECT_FALSE(plan->containCloneRelations());
    EXPECT_EQ(f.piece->Lock(), CDbGroupObject::eLockNone);
    plan->removeMirrorGroup();
    EXPECT_FALSE(plan->contianMirrorGroup());
    EXPECT_FALSE(f.piece->getTemplate()->isMirror());
}

TEST_F(OutlineChainsTest, DartOfABaseBlockPlotsTwoStrokes)
{
    DartContour dart;
    CDbPointVYN* extra = f.piecePoint(3, 3);
    dart.pICSetVector(DartContour::kPivot, f.corners[0]);
    dart.pICSetVector(DartContour::kCapuchinVector, f.corners[1]);
    dart.pICSetVector(DartContour::kCloseEnd, f.corners[3]);
    dart.pICSetVector(DartContour::kOtherEnd, extra);
    // Mapped onto the unit square: (0,0) (1,0) (0,1) (1,1).
    const AbstractBase::PointMap map = [&](const CDbPointVYN* point) {
        if (point == f.corners[0])
            return GeoPoint2D(0, 0);
        if (point == f.corners[1])
            return GeoPoint2D(1, 0);
        if (point == f.corners[3])
            return GeoPoint2D(0, 1);
        return GeoPoint2D(1, 1);
    };
    QDomDocument document;
    const QDomElement element = AbstractBase::plotDart(&dart, document, map);
    EXPECT_EQ(element.tagName(), QStringLiteral("path"));
    EXPECT_EQ(element.text(), QStringLiteral("M 0 0 L 1 0 M 0 1 L 1 1"));
    EXPECT_THROW(AbstractBase::plotDart(&dart, document, AbstractBase::PointMap()), std::exception);
    EXPECT_THROW(dart.pICGetVector(1), AssertionError);
    EXPECT_THROW(dart.pICGetVector(18), AssertionError);
}

TEST_F(OutlineChainsTest, SplineControlsFollowAMovedPointByTheirShare)
{
    CDbPointVYN* start = f.piecePoint(0, 30);
    CDbPointVYN* end = f.piecePoint(20, 30);
    SplineObject spline;
    spline.setEndPoint(CDbGeoObjetVYN::begin, start);
    spline.setEndPoint(CDbGeoObjetVYN::end, end);
    for (double x : {5.0, 15.0}) {
        CDbPointVYN* control = CDbPointVYN::create();
        control->setXY(x, 30);
        spline.controlPoints().append(control);
    }
    spline.allocateInternalPoints();
    spline.calculateCurve();
    const QVector<CDbPointVYN*> controls = spline.controlPoints();

    // A point the spline does not hold moves nothing.
    f.piece->shiftSplineInnerPoints(&spline, f.p1, GeoPoint2D(0, 4));
    EXPECT_DOUBLE_EQ(controls[0]->y(), 30.0);

    // The far end: each control by its length from the start over the whole length,
    // 5/20 and 15/20 of (0, 4).
    f.piece->shiftSplineInnerPoints(&spline, end, GeoPoint2D(0, 4));
    EXPECT_NEAR(controls[0]->y(), 31.0, 1e-6);
    EXPECT_NEAR(controls[1]->y(), 33.0, 1e-6);
    EXPECT_NEAR(controls[0]->x(), 5.0, 1e-6);

    // Without controls nothing moves.
    SplineObject bare;
    bare.setEndPoint(CDbGeoObjetVYN::begin, start);
    bare.setEndPoint(CDbGeoObjetVYN::end, end);
    EXPECT_NO_THROW(f.piece->shiftSplineInnerPoints(&bare, end, GeoPoint2D(0, 4)));
    bare.setEndPoint(CDbGeoObjetVYN::begin, nullptr);
    bare.setEndPoint(CDbGeoObjetVYN::end, nullptr);
}

TEST_F(OutlineChainsTest, ClosedPathOverAnInternalDartDropsTheDart)
{
    // A square of lines through piece points, one of them in an internal dart.
    CDbPointVYN* a = f.piecePoint(30, 0);
    CDbPointVYN* b = f.piecePoint(40, 0);
    CDbPointVYN* c = f.piecePoint(40, 10);
    CDbPointVYN* d = f.piecePoint(30, 10);
    for (auto ends : {std::make_pair(a, b), std::make_pair(b, c), std::make_pair(c, d), std::make_pair(d, a)}) {
        LineObject* line = nullptr;
        f.piece->addLine(ends.first, ends.second, &line);
    }
    auto* dart = new CDbInternalDart();
    dart->vectorSet(1, 1, b);
    f.piece->grAddDart(dart);
    // Slots (1,1) and (1,2) must hold piece points: an empty one is refused.
    EXPECT_THROW(f.piece->validateVectorsGroups(dart), AssertionError);
    dart->vectorSet(1, 2, f.corners[2]);
    EXPECT_FALSE(f.piece->validateVectorsGroups(dart));
    dart->vectorSet(1, 2, d);
    EXPECT_TRUE(f.piece->validateVectorsGroups(dart));
    EXPECT_TRUE(f.piece->grInClamp(b));
    EXPECT_FALSE(f.piece->grInClamp(c));
    f.piece->removeAGabarit(f.outline);
    GabaritObject* old = f.outline;
    GabaritObject::removeAGabarit(f.piece.get(), &old);
    EXPECT_EQ(old, nullptr);
    f.outline = nullptr;

    RoadGrClosed path;
    ASSERT_TRUE(path.findClosePathMaximal(f.piece.get()));
    path.createContourFromThePath(f.piece.get());
    EXPECT_EQ(f.piece->grPremiereDart(), nullptr);
    ASSERT_NE(f.piece->getGabarits(), nullptr);
    EXPECT_EQ(f.piece->getGabarits()->gabaritContourVectorQty(), 4);
    EXPECT_FALSE(f.piece->isGroupVector(b));
}

namespace {

// A curve from `from` through `control` to the next ring point `to`, its interior points on the ring.
CurveObject* curveOnRing(GabaritObject* outline, CDbPointVYN* from, const GeoPoint2D& control, CDbPointVYN* to)
{
    CurveObject* curve = CurveObject::create(from, control, to);
    curve->calculateCurve();
    CDbPointVYN* previous = from;
    for (short i = 2; i < curve->pointNumber(); ++i) {
        CDbPointVYN* point = curve->getCurvePointByIndex(i);
        outline->gabaritAddContourVectorBetween(point, previous, to);
        previous = point;
    }
    outline->addCurve(curve);
    return curve;
}

} // namespace

TEST_F(OutlineChainsTest, SmallCurvesJoinIntoOne)
{
    GradationData nest = makeNest({1, 2, 3, 4, 5}, 3);
    f.piece->setGradation(&nest);
    CDbPointVYN* joint = freePoint(10, 0);
    f.outline->gabaritAddContourVectorAfter(joint, f.corners[0]);
    curveOnRing(f.outline, f.corners[0], GeoPoint2D(5, -1), joint);
    curveOnRing(f.outline, joint, GeoPoint2D(15, -1), f.corners[1]);
    ASSERT_TRUE(f.outline->testCurve());
    // Longer than the limit: nothing joins.
    EXPECT_FALSE(f.outline->mergeSmallCurvesGabarit(f.piece.get(), 1.0, 100.0));
    EXPECT_EQ(f.outline->getNumberContourCurves(), 2);

    EXPECT_TRUE(f.outline->mergeSmallCurvesGabarit(f.piece.get(), 100.0, 100.0));
    EXPECT_EQ(f.outline->getNumberContourCurves(), 1);
    EXPECT_NO_THROW(f.outline->validContourGabarit());
    EXPECT_TRUE(f.outline->testCurve());
    CurveObject* joined = f.outline->getFirstCurve();
    CurveObject* found = nullptr;
    EXPECT_TRUE(f.outline->isInGabaritCurveEnd(f.corners[0], f.corners[1], &found));
    EXPECT_EQ(found, joined);
}

TEST_F(OutlineChainsTest, AJointOffTheCurvesIsRefusedBeforeEitherCurveGoes)
{
    GradationData nest = makeNest({1, 2, 3, 4, 5}, 3);
    f.piece->setGradation(&nest);
    CDbPointVYN* joint = freePoint(10, 0);
    f.outline->gabaritAddContourVectorAfter(joint, f.corners[0]);
    curveOnRing(f.outline, f.corners[0], GeoPoint2D(5, -1), joint);
    CurveObject* second = curveOnRing(f.outline, joint, GeoPoint2D(15, -1), f.corners[1]);
    // A stray ring point between the joint and the second curve's interior.
    CDbPointVYN* stray = freePoint(10.5, 0);
    f.outline->gabaritAddContourVectorBetween(stray, joint, second->getCurvePointByIndex(2));
    const short before = f.outline->gabaritContourVectorQty();
    EXPECT_THROW(f.outline->mergeSmallCurvesGabarit(f.piece.get(), 100.0, 100.0), AssertionError);
    EXPECT_EQ(f.outline->getNumberContourCurves(), 2);
    EXPECT_EQ(f.outline->gabaritContourVectorQty(), before);
}

TEST_F(OutlineChainsTest, ARunOfContourPointsBecomesASpline)
{
    // Three points on the arc y = 10 + 0.02 x (20 - x) above the top edge.
    CDbPointVYN* previous = f.corners[2];
    for (double x : {15.0, 10.0, 5.0}) {
        CDbPointVYN* point = freePoint(x, 10 + 0.02 * x * (20 - x));
        point->setType(PointFeature::TypeIntermediate);
        f.outline->gabaritAddContourVectorAfter(point, previous);
        previous = point;
    }
    f.outline->buildCurvesOnGabarit(f.piece.get(), f.corners[2], f.corners[3], 0, 0, 1.0);
    ASSERT_EQ(f.outline->getNumberContourCurves(), 1);
    CurveObject* spline = f.outline->getFirstCurve();
    EXPECT_TRUE(spline->isSpline());
    EXPECT_NO_THROW(f.outline->validContourGabarit());
    EXPECT_TRUE(f.outline->testCurve());
    CurveObject* found = nullptr;
    EXPECT_TRUE(f.outline->isInGabaritCurveEnd(f.corners[2], f.corners[3], &found));
    EXPECT_THROW(f.outline->buildCurvesOnGabarit(nullptr, f.corners[0], f.corners[1], 0, 0, 1.0), AssertionError);
}

TEST_F(OutlineChainsTest, InternalPointsNoObjectRefersToAreCleared)
{
    CDbPointVYN* kept = freePoint(2, 2);
    CDbPointVYN* free = freePoint(3, 3);
    CDbPointVYN* pivotSide = freePoint(4, 4);
    f.outline->manageSewingInternalVector(&kept, true);
    f.outline->manageSewingInternalVector(&free, true);
    f.outline->manageSewingInternalVector(&pivotSide, true);
    // A seam whose internal segment ends at `kept`, a dart in the seam holding `pivotSide`.
    Sewing* seam = Sewing::createSewing(f.corners[0], f.corners[1]);
    seam->getInternalSegment()->setV1AndV2(kept, f.corners[1]);
    f.outline->addEndSewing(seam);
    auto* dart = new DartContour();
    dart->pICSetVector(DartContour::kCapuchinVector, pivotSide);
    f.outline->pICGabAddDartEnd(dart);

    IterObjectReferringToInternalPoints users(f.outline);
    QListEx<t_Point_Interne_User*> seen;
    t_Point_Interne_User* user = nullptr;
    while (users.next(&user))
        seen.append(user);
    EXPECT_EQ(seen, (QListEx<t_Point_Interne_User*>{seam, dart}));
    EXPECT_FALSE(users.next(&user));

    f.outline->clearInternalPointsNotReferred();
    EXPECT_EQ(f.outline->internalVectors(), (QListEx<CDbPointVYN*>{kept, pivotSide}));

    // An internal point moves onto the ring or into the piece.
    f.outline->internalPointBecomesContour(pivotSide, true, f.corners[3]);
    EXPECT_EQ(f.corners[3]->next(), pivotSide);
    kept->setType(PointFeature::TypeIntermediate);
    seam->getInternalSegment()->setV1AndV2(f.corners[0], f.corners[1]);
    f.outline->internalPointBecomesGroup(kept, f.piece.get());
    EXPECT_TRUE(f.piece->isGroupVector(kept));
    EXPECT_EQ(kept->type(), PointFeature::TypeCorner);
    EXPECT_TRUE(f.outline->internalVectors().isEmpty());
}

TEST_F(OutlineChainsTest, OldSeamSegmentsSettleTheirEndsAndCurves)
{
    auto line = std::unique_ptr<LineObject>(LineObject::newLine());
    DataTempSewing segment;
    segment.end1 = freePoint(1, 1);
    segment.end2 = freePoint(9, 1);
    segment.controlPoint = freePoint(5, -1);
    segment.line = line.get();
    // A newer format leaves everything as it is.
    f.outline->internalSegmentPlaceTo397AndLess({segment}, 397);
    EXPECT_EQ(line->getV1(), nullptr);

    f.outline->internalSegmentPlaceTo397AndLess({segment}, 396);
    EXPECT_EQ(f.outline->internalVectors(), (QListEx<CDbPointVYN*>{segment.end1, segment.end2}));
    EXPECT_EQ(line->getV1(), segment.end1);
    EXPECT_EQ(line->getV2(), segment.end2);
    ASSERT_NE(line->getCurveLine(), nullptr);
    EXPECT_EQ(line->getCurveLine()->endPoint(CDbGeoObjetVYN::begin), segment.end1);
    // The line is the test's: it leaves with its curve, its ends stay the outline's.
    line->removedAndDestroyCurveLine();
    line->setV1AndV2(nullptr, nullptr);
    LineObject* doomed = line.release();
    LineObject::destoryLine(&doomed);
}
