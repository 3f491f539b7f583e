// The whole-outline transforms: rotation of the selected points and curve controls,
// scaling of dart and fold dimensions, and the mirror in x with the cut contours and
// seam corners that follow the turning sense.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/CDbExternalContour.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/Sewing.h"
#include "model/SewingCorner.h"
#include "model/tests/support/RectanglePiece.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

constexpr double kQuarterTurn = M_PI / 2.0;

void expectAt(const GeoPoint2D& actual, double x, double y, const char* name)
{
    EXPECT_NEAR(actual.x(), x, 1e-9) << name;
    EXPECT_NEAR(actual.y(), y, 1e-9) << name;
}

struct DartDimensions {
    double punch, lengthA, lengthB, width;
};

// A seam that notes which of its transforms the outline called, then does them.
class RecordingSewing : public CDbSewingPatt {
public:
    void Scale(double sx, double sy) override
    {
        scales.emplace_back(sx, sy);
        Sewing::Scale(sx, sy);
    }
    void symmetryX() override
    {
        ++mirrors;
        Sewing::symmetryX();
    }
    void reverseAfterSymmetry() override
    {
        ++reversals;
        CDbSewingPatt::reverseAfterSymmetry();
    }

    std::vector<std::pair<double, double>> scales;
    int mirrors = 0;
    int reversals = 0;
};

RecordingSewing* addSeam(GabaritObject* outline)
{
    auto* seam = new RecordingSewing();
    seam->setValueOfSewing(Side1, 1.0);
    seam->setValueOfSewing(Side2, 1.5);
    outline->addEndSewing(seam);
    return seam;
}

DartContour* addDart(GabaritObject* outline, const DartDimensions& d)
{
    auto* dart = new DartContour();
    dart->pICSetDistPunche(d.punch);
    dart->pICSetLengthGoneA(d.lengthA);
    dart->pICSetLengthGoneB(d.lengthB);
    dart->pICSetInternalWidth(d.width);
    outline->pICGabAddDartEnd(dart);
    return dart;
}

} // namespace

TEST(OutlineTransforms, RotationTurnsSelectedPointsAndCurveControls)
{
    RectanglePiece fixture; // (0,0) (20,0) (20,10) (0,10)
    CurveObject* curve = fixture.addTopCurve(); // control (10,16)
    CDbPointVYN* turned = fixture.corners[1];
    turned->setVectorSelection(true);
    turned->regularGradation().setGradation(t_1_Based(1), GeoPoint2D(1, 0));
    curve->controlPoints().first()->setVectorSelection(true);
    const GeoPoint2D interior = *curve->getCurvePointByIndex(2);
    curve->getCurvePointByIndex(2)->setVectorSelection(true);

    // A quarter turn about (10,0).
    fixture.outline->rotationGabarit(fixture.piece.get(), GeoPoint2D(10, 0), kQuarterTurn);
    expectAt(*turned, 10, 10, "selected corner");
    expectAt(turned->regularGradation().getGradation(t_1_Based(1)), 0, 1, "its grading");
    expectAt(*curve->controlPoints().first(), -6, 0, "selected control");
    expectAt(*fixture.corners[0], 0, 0, "unselected corner");
    expectAt(*curve->getCurvePointByIndex(2), interior.x(), interior.y(), "curve interior, left to the recompute");
    EXPECT_EQ(fixture.outline->gabaritCurrentContourVector(), fixture.corners[0]);
    EXPECT_THROW(fixture.outline->rotationGabarit(nullptr, GeoPoint2D(), kQuarterTurn), AssertionError);
}

TEST(OutlineTransforms, UniformScalingScalesDartAndFoldDimensions)
{
    struct Case {
        const char* name;
        double sx, sy;
        DartDimensions dart;
        double foldPunch1, foldPunch2;
    };
    const Case cases[] = {
        {"uniform", 2, 2, {1, 2, 3, 4}, 5, 6},
        // Within 0.00001 of uniform: still uniform.
        {"nearly uniform", 2, 2.000005, {1, 2, 3, 4}, 5, 6},
        {"not uniform", 2, 3, {0.5, 1, 1.5, 2}, 2.5, 3},
    };
    for (const Case& c : cases) {
        RectanglePiece fixture;
        DartContour* dart = addDart(fixture.outline, {0.5, 1, 1.5, 2});
        auto* fold = new Fold();
        fold->PLI_setPunchDist(1, 2.5);
        fold->PLI_setPunchDist(2, 3);
        fixture.outline->PLI_addGabFoldEnd(fold);
        fixture.outline->scale(c.sx, c.sy, false);
        EXPECT_DOUBLE_EQ(dart->pICGetDistPunche(), c.dart.punch) << c.name;
        EXPECT_DOUBLE_EQ(dart->pICGetLengthGoneA(), c.dart.lengthA) << c.name;
        EXPECT_DOUBLE_EQ(dart->pICGetLengthGoneB(), c.dart.lengthB) << c.name;
        EXPECT_DOUBLE_EQ(dart->pICGetInternalWidth(), c.dart.width) << c.name;
        EXPECT_DOUBLE_EQ(fold->PLI_getPunchesDist(1), c.foldPunch1) << c.name;
        EXPECT_DOUBLE_EQ(fold->PLI_getPunchesDist(2), c.foldPunch2) << c.name;
    }
}

TEST(OutlineTransforms, SeamsAreScaledOnlyWhenAsked)
{
    struct Case {
        const char* name;
        double sx, sy;
        bool withSeams;
        std::size_t seamScales;
        double seamWidth, dartPunch;
    };
    // The seam's own rule: a uniform factor scales its widths, another leaves them.
    const Case cases[] = {
        {"uniform, without seams", 2, 2, false, 0, 1.0, 2},
        {"uniform, with seams", 2, 2, true, 1, 2.0, 2},
        {"not uniform, with seams", 2, 3, true, 1, 1.0, 1},
    };
    for (const Case& c : cases) {
        RectanglePiece fixture;
        RecordingSewing* seam = addSeam(fixture.outline);
        DartContour* dart = addDart(fixture.outline, {1, 1, 1, 1});
        fixture.outline->scale(c.sx, c.sy, c.withSeams);
        ASSERT_EQ(seam->scales.size(), c.seamScales) << c.name;
        if (c.seamScales > 0) {
            EXPECT_EQ(seam->scales.front().first, c.sx) << c.name;
            EXPECT_EQ(seam->scales.front().second, c.sy) << c.name;
        }
        EXPECT_DOUBLE_EQ(seam->getValueOfSewing(Side1), c.seamWidth) << c.name;
        EXPECT_DOUBLE_EQ(dart->pICGetDistPunche(), c.dartPunch) << c.name;
    }
}

TEST(OutlineTransforms, ScalingLeavesDimensionsOfNoSizeAsTheyAre)
{
    RectanglePiece fixture;
    DartContour* dart = addDart(fixture.outline, {0.000005, -0.000005, 0, 0.00002});
    fixture.outline->scale(3, 3, false);
    EXPECT_EQ(dart->pICGetDistPunche(), 0.000005);
    EXPECT_EQ(dart->pICGetLengthGoneA(), -0.000005);
    EXPECT_EQ(dart->pICGetLengthGoneB(), 0.0);
    EXPECT_DOUBLE_EQ(dart->pICGetInternalWidth(), 0.00006);
}

TEST(OutlineTransforms, MirrorOfTheWholeOutlineReversesCutContoursAndCorners)
{
    RectanglePiece fixture; // counter-clockwise
    CurveObject* curve = fixture.addTopCurve();
    CDbPointVYN* inner = CDbPointVYN::create();
    inner->setXY(4, 3);
    fixture.outline->manageSewingInternalVector(&inner, true);
    fixture.corners[1]->regularGradation().setGradation(t_1_Based(2), GeoPoint2D(1, 2));

    auto* contour = new CDbExternalContour();
    CDbPointVYN* cutFirst = CDbPointVYN::create();
    cutFirst->setXY(-1, -1);
    CDbPointVYN* cutSecond = CDbPointVYN::create();
    cutSecond->setXY(21, -1);
    contour->addToContour(cutFirst);
    contour->addToContour(cutSecond);
    fixture.outline->addExternalContour(contour);
    auto* corner = new SewingCorner();
    corner->setType(2);
    fixture.outline->addEndCorner(corner);

    RecordingSewing* seam = addSeam(fixture.outline);

    fixture.outline->symmetryX(true);
    expectAt(*fixture.corners[2], 20, -10, "corner");
    expectAt(fixture.corners[1]->regularGradation().getGradation(t_1_Based(2)), 1, -2, "grading");
    expectAt(*inner, 4, -3, "internal point");
    expectAt(*curve->controlPoints().first(), 10, -16, "curve control");
    // The curve's interiors are ring points: they went with the ring.
    EXPECT_LT(curve->getCurvePointByIndex(curve->pointNumber() / 2)->y(), -10.0);
    EXPECT_TRUE(fixture.outline->isClockwiseRotation());

    expectAt(*cutFirst, -1, 1, "cut contour point");
    ASSERT_EQ(contour->getContours().size(), 2);
    EXPECT_EQ(contour->getContours().first(), cutSecond) << "the cut contour runs the other way";
    EXPECT_EQ(corner->type(), 3) << "the corner acts on the other side";
    EXPECT_EQ(seam->mirrors, 1);
    EXPECT_EQ(seam->reversals, 1);
    EXPECT_DOUBLE_EQ(seam->getValueOfSewing(Side1), 1.5) << "the seam's sides swapped";
}

TEST(OutlineTransforms, MirrorOfSelectedPointsOnlyMovesThoseAndKeepsTheTurning)
{
    RectanglePiece fixture;
    CurveObject* curve = fixture.addTopCurve();
    CDbPointVYN* inner = CDbPointVYN::create();
    inner->setXY(4, 3);
    fixture.outline->manageSewingInternalVector(&inner, true);
    auto* contour = new CDbExternalContour();
    CDbPointVYN* cut = CDbPointVYN::create();
    cut->setXY(-1, -1);
    contour->addToContour(cut);
    fixture.outline->addExternalContour(contour);
    auto* corner = new SewingCorner();
    corner->setType(4);
    fixture.outline->addEndCorner(corner);
    RecordingSewing* seam = addSeam(fixture.outline);

    // Only the bottom side's ends, on y = 0, and the internal point are selected: the
    // turning sense stays, so cut contours and corners stay too.
    fixture.corners[0]->setVectorSelection(true);
    fixture.corners[1]->setVectorSelection(true);
    inner->setVectorSelection(true);
    fixture.outline->symmetryX(false);
    expectAt(*inner, 4, -3, "selected internal point");
    expectAt(*fixture.corners[2], 20, 10, "unselected corner");
    expectAt(*curve->controlPoints().first(), 10, 16, "unselected control");
    EXPECT_FALSE(fixture.outline->isClockwiseRotation());
    expectAt(*cut, -1, -1, "cut contour point");
    EXPECT_EQ(corner->type(), 4);
    EXPECT_EQ(seam->mirrors, 0);
    EXPECT_EQ(seam->reversals, 0);
}

TEST(OutlineTransforms, MirrorOfSelectedPointsThatTurnsTheRingReversesTheSeams)
{
    RectanglePiece fixture; // counter-clockwise
    RecordingSewing* seam = addSeam(fixture.outline);
    // The two top corners go below the bottom side: the ring now turns clockwise.
    fixture.corners[2]->setVectorSelection(true);
    fixture.corners[3]->setVectorSelection(true);
    fixture.outline->symmetryX(false);
    EXPECT_TRUE(fixture.outline->isClockwiseRotation());
    EXPECT_EQ(seam->mirrors, 0) << "only a whole mirror mirrors the seams";
    EXPECT_EQ(seam->reversals, 1);
}

TEST(OutlineTransforms, CornerMirrorSwapsItsSeamsAndOneSidedTypes)
{
    struct Case {
        short before, after;
    };
    const Case cases[] = {{2, 3}, {3, 2}, {4, 5}, {5, 4}, {1, 1}, {8, 8}};
    for (const Case& c : cases) {
        SewingCorner corner;
        corner.setType(c.before);
        corner.reverseSymmetry();
        EXPECT_EQ(corner.type(), c.after) << c.before;
    }
    Sewing finishing;
    Sewing starting;
    SewingCorner corner;
    corner.setSewing(1, &finishing);
    corner.setSewing(2, &starting);
    corner.reverseSymmetry();
    EXPECT_EQ(corner.getSewing(1), &starting);
    EXPECT_EQ(corner.getSewing(2), &finishing);
}

TEST(OutlineTransforms, WholeMirrorRefreshesTheCopiesOfFoldsInTheSeam)
{
    RectanglePiece fixture;
    CDbPointVYN* capuchin = CDbPointVYN::create();
    capuchin->setXY(10, 2);
    fixture.outline->manageSewingInternalVector(&capuchin, true);
    auto* inSeam = new Fold();
    inSeam->PLI_setVector(1, Fold::kClose, fixture.corners[0]);
    inSeam->PLI_setVector(1, Fold::kOther, fixture.corners[1]);
    inSeam->PLI_setVector(1, Fold::kCapuchinVector, capuchin);
    fixture.outline->PLI_addGabFoldEnd(inSeam);
    auto* free = new Fold();
    free->PLI_setVector(1, Fold::kClose, fixture.corners[2]);
    free->PLI_setVector(1, Fold::kOther, fixture.corners[3]);
    fixture.outline->PLI_addGabFoldEnd(free);

    fixture.outline->symmetryX(true);
    const CDbPointVYN* copy = inSeam->PLI_getCopyVector(1, 2);
    ASSERT_NE(copy, nullptr) << "the fold in the seam took copies of its mirrored points";
    expectAt(*copy, 20, 0, "copy of the other vector");
    EXPECT_EQ(free->PLI_getCopyVector(1, 1), nullptr) << "a fold outside the seam keeps its copies";
}

TEST(OutlineTransforms, WholeMirrorRefreshesTheCopiesOfDartsInTheSeam)
{
    RectanglePiece fixture;
    CDbPointVYN* capuchin = CDbPointVYN::create();
    capuchin->setXY(10, 2);
    fixture.outline->manageSewingInternalVector(&capuchin, true);
    auto* inSeam = new DartContour();
    inSeam->pICSetVector(DartContour::kCloseEnd, fixture.corners[0]);
    inSeam->pICSetVector(DartContour::kOtherEnd, fixture.corners[1]);
    inSeam->pICSetVector(DartContour::kCapuchinVector, capuchin);
    fixture.outline->pICGabAddDartEnd(inSeam);
    auto* free = new DartContour();
    free->pICSetVector(DartContour::kCloseEnd, fixture.corners[2]);
    free->pICSetVector(DartContour::kOtherEnd, fixture.corners[3]);
    fixture.outline->pICGabAddDartEnd(free);

    fixture.outline->symmetryX(true);
    const CDbPointVYN* copy = inSeam->copyVector(DartContour::kOtherEnd);
    ASSERT_NE(copy, nullptr) << "the dart in the seam took copies of its mirrored points";
    expectAt(*copy, 20, 0, "copy of the other end");
    EXPECT_EQ(free->copyVector(DartContour::kOtherEnd), nullptr) << "a dart outside the seam keeps its copies";
}
