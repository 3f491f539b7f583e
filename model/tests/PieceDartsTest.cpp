// The piece's darts: the chain of internal darts and its questions, punch punchSlots,
// leg pleats of internal darts (for a piece and for a clone), and the punches,
// leg lines, line trees and piece-wide questions of contour darts.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/Dart.h"
#include "model/LineObject.h"
#include "model/tests/support/RectanglePiece.h"

#include <gtest/gtest.h>

#include <memory>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

constexpr double kEps = 1e-9;
constexpr short kLegA = 2;
constexpr short kLegB = 3;

// The rectangle piece with an internal dart standing upright in it: close (8,5),
// other (12,5), pivot A (10,1), pivot B (10,9), the four direct leg lines drawn,
// and its copies taken, so its centre is (10,5).
class InternalDartFixture {
public:
    InternalDartFixture()
    {
        close = f.piecePoint(8, 5);
        other = f.piecePoint(12, 5);
        pivotA = f.piecePoint(10, 1);
        pivotB = f.piecePoint(10, 9);
        dart = new CDbInternalDart();
        dart->vectorSet(1, CDbInternalDart::kClose, close);
        dart->vectorSet(1, CDbInternalDart::kOther, other);
        dart->vectorSet(kLegA, CDbInternalDart::kPivot, pivotA);
        dart->vectorSet(kLegB, CDbInternalDart::kPivot, pivotB);
        dart->adjustVCopy();
        f.piece->addDartEnd(dart);
        for (CDbPointVYN* pivot : {pivotA, pivotB}) {
            for (CDbPointVYN* end : {close, other})
                addLine(pivot, end);
        }
    }

    LineObject* addLine(CDbPointVYN* a, CDbPointVYN* b)
    {
        LineObject* line = LineObject::newLine();
        line->setV1AndV2(a, b);
        f.piece->addLineEnd(line);
        return line;
    }
    bool joined(const CDbPointVYN* a, const CDbPointVYN* b)
    {
        LineObject* line = nullptr;
        return f.piece->isGroupLine(a, b, &line);
    }

    RectanglePiece f;
    CDbInternalDart* dart = nullptr; // owned by the piece
    CDbPointVYN* close = nullptr;
    CDbPointVYN* other = nullptr;
    CDbPointVYN* pivotA = nullptr;
    CDbPointVYN* pivotB = nullptr;
};

CDbInternalDart* selectedDart(bool selected)
{
    auto* dart = new CDbInternalDart();
    dart->setSelection(selected);
    return dart;
}

QListEx<CDbInternalDart*> chain(const CDbGroupObject& piece)
{
    QListEx<CDbInternalDart*> darts;
    for (CDbInternalDart* dart = piece.grPremiereDart(); dart; dart = piece.grHaveDartNext(dart))
        darts.append(dart);
    return darts;
}

} // namespace

// ---- the chain of internal darts ----

TEST(PieceInternalDartChainTest, HeadAndTailInsertionKeepTheOrderAndRefuseADartTwice)
{
    RectanglePiece f;
    CDbInternalDart* a = selectedDart(false);
    CDbInternalDart* b = selectedDart(false);
    CDbInternalDart* c = selectedDart(false);
    EXPECT_EQ(f.piece->grHaveLastDart(), nullptr);
    EXPECT_EQ(f.piece->grDartNumber(), 0);
    f.piece->addDartEnd(b);
    f.piece->addDart(a);
    f.piece->addDartEnd(c);
    EXPECT_EQ(chain(*f.piece), (QListEx<CDbInternalDart*>{a, b, c}));
    EXPECT_EQ(f.piece->grHaveLastDart(), c);
    EXPECT_EQ(f.piece->grDartNumber(), 3);

    EXPECT_THROW(f.piece->addDart(b), AssertionError);
    EXPECT_THROW(f.piece->addDartEnd(a), AssertionError);
    EXPECT_THROW(f.piece->addDart(nullptr), AssertionError);
    EXPECT_THROW(f.piece->grHaveDartNext(nullptr), AssertionError);
    EXPECT_EQ(chain(*f.piece), (QListEx<CDbInternalDart*>{a, b, c}));
}

TEST(PieceInternalDartChainTest, RemovingADartNotInTheChainLeavesItUnchanged)
{
    RectanglePiece f;
    CDbInternalDart* a = selectedDart(false);
    CDbInternalDart* b = selectedDart(false);
    f.piece->addDartEnd(a);
    f.piece->addDartEnd(b);
    CDbInternalDart stranger;
    f.piece->grRemoveDart(&stranger);
    EXPECT_EQ(chain(*f.piece), (QListEx<CDbInternalDart*>{a, b}));

    f.piece->grRemoveDart(a);
    EXPECT_EQ(chain(*f.piece), (QListEx<CDbInternalDart*>{b}));
    EXPECT_EQ(a->grHaveDartNext(), nullptr);
    CDbInternalDart::destroyInternalDart(&a);
}

TEST(PieceInternalDartChainTest, RemovingByStateDestroysOnlyTheDartsInThatState)
{
    RectanglePiece f;
    CDbInternalDart* kept1 = selectedDart(false);
    CDbInternalDart* gone1 = selectedDart(true);
    CDbInternalDart* kept2 = selectedDart(false);
    CDbInternalDart* gone2 = selectedDart(true);
    for (CDbInternalDart* dart : {kept1, gone1, kept2, gone2})
        f.piece->addDartEnd(dart);
    f.piece->removeInternalDarts(true);
    EXPECT_EQ(chain(*f.piece), (QListEx<CDbInternalDart*>{kept1, kept2}));
    // None left selected: asking again removes nothing.
    f.piece->removeInternalDarts(true);
    EXPECT_EQ(f.piece->grDartNumber(), 2);
    f.piece->removeInternalDarts(false);
    EXPECT_EQ(f.piece->grDartNumber(), 0);
}

// ---- questions ----

TEST(PieceInternalDartQuestionTest, PointsPunchesAndLinesAreFoundInTheFirstDartHoldingThem)
{
    InternalDartFixture d;
    CDbGroupObject& piece = *d.f.piece;
    CDbInternalDart* dart = nullptr;
    short part = -1;
    short index = -1;

    EXPECT_TRUE(piece.grInClamp(d.pivotB, &dart, &part, &index));
    EXPECT_EQ(dart, d.dart);
    EXPECT_EQ(part, kLegB);
    EXPECT_EQ(index, CDbInternalDart::kPivot);
    EXPECT_FALSE(piece.grInClamp(d.f.p1, &dart, &part, &index));
    EXPECT_EQ(dart, nullptr);
    EXPECT_EQ(part, 0);
    EXPECT_EQ(index, 0);

    // A pivot is a point of the dart but not a punch.
    EXPECT_FALSE(piece.whatIsPunchInDart(d.pivotA, &dart, &part, &index));
    piece.withPunchSet(d.dart, kLegA, 9, true);
    CDbPointVYN* punch = d.dart->dartGetVector(kLegA, 9);
    EXPECT_TRUE(piece.whatIsPunchInDart(punch, &dart, &part, &index));
    EXPECT_EQ(dart, d.dart);
    EXPECT_EQ(part, kLegA);
    EXPECT_EQ(index, 9);
    EXPECT_THROW(piece.whatIsPunchInDart(punch, nullptr, &part, &index), AssertionError);

    LineObject* leg = nullptr;
    ASSERT_TRUE(piece.isGroupLine(d.pivotA, d.close, &leg));
    EXPECT_TRUE(piece.grInDartInternalLink(leg));
    EXPECT_FALSE(piece.grInDartInternalLink(d.f.line));
    EXPECT_TRUE(piece.validateLinesForInternalDart({d.f.line, leg}));
    EXPECT_FALSE(piece.validateLinesForInternalDart({d.f.line}));
    EXPECT_FALSE(piece.validateLinesForInternalDart({}));
}

TEST(PieceInternalDartQuestionTest, APieceWithoutInternalDartsValidatesNoLine)
{
    RectanglePiece f;
    EXPECT_FALSE(f.piece->validateLinesForInternalDart({f.line}));
    EXPECT_FALSE(f.piece->grInDartInternalLink(f.line));
}

// ---- punches ----

TEST(PieceInternalDartPunchTest, SwitchingOnMakesAPunchBetweenThePivotsAndSwitchingOffRemovesIt)
{
    InternalDartFixture d;
    CDbGroupObject& piece = *d.f.piece;
    const short before = piece.groupVectorQty();
    piece.withPunchSet(d.dart, 1, 4, true);
    CDbPointVYN* punch = d.dart->dartGetVector(1, 4);
    ASSERT_NE(punch, nullptr);
    EXPECT_TRUE(piece.isGroupVector(punch));
    EXPECT_EQ(punch->attribute(), PointFeature::PunchHole);
    EXPECT_NE(punch->punchFeature(), nullptr);
    EXPECT_EQ(punch->type(), PointFeature::TypeCorner);
    EXPECT_NEAR(punch->x(), 10.0, kEps); // midpoint of (10,1) and (10,9)
    EXPECT_NEAR(punch->y(), 5.0, kEps);

    // Already on: nothing happens.
    piece.withPunchSet(d.dart, 1, 4, true);
    EXPECT_EQ(d.dart->dartGetVector(1, 4), punch);
    EXPECT_EQ(piece.groupVectorQty(), before + 1);

    piece.withPunchSet(d.dart, 1, 4, false);
    EXPECT_EQ(d.dart->dartGetVector(1, 4), nullptr);
    EXPECT_EQ(piece.groupVectorQty(), before);
    // Already off: nothing happens.
    piece.withPunchSet(d.dart, 1, 4, false);
    EXPECT_EQ(piece.groupVectorQty(), before);
    EXPECT_THROW(piece.withPunchSet(nullptr, 1, 4, true), AssertionError);
}

TEST(PieceInternalDartPunchTest, APunchThatEndsALineStaysAsAPlainPoint)
{
    InternalDartFixture d;
    CDbGroupObject& piece = *d.f.piece;
    piece.withPunchSet(d.dart, kLegB, 14, true);
    CDbPointVYN* punch = d.dart->dartGetVector(kLegB, 14);
    d.addLine(punch, d.f.p1);
    piece.withPunchSet(d.dart, kLegB, 14, false);
    EXPECT_EQ(d.dart->dartGetVector(kLegB, 14), nullptr);
    EXPECT_TRUE(piece.isGroupVector(punch));
    EXPECT_EQ(punch->attribute(), PointFeature::AttributePlain);
}

TEST(PieceInternalDartPunchTest, AddAndRemoveRefuseAnOccupiedOrEmptySlot)
{
    InternalDartFixture d;
    CDbGroupObject* piece = d.f.piece.get();
    CDbInternalDart::addPunch(piece, d.dart, 1, 3);
    EXPECT_THROW(CDbInternalDart::addPunch(piece, d.dart, 1, 3), AssertionError);
    EXPECT_THROW(CDbInternalDart::addPunch(nullptr, d.dart, 1, 5), AssertionError);
    EXPECT_THROW(CDbInternalDart::removePunch(piece, d.dart, 1, 5), AssertionError);
    CDbInternalDart::removePunch(piece, d.dart, 1, 3);
    EXPECT_EQ(d.dart->dartGetVector(1, 3), nullptr);
}

// ---- centre and leg pleats ----

TEST(PieceInternalDartPleatTest, TheCentreIsTheMidpointOfTheCopiesOrTheCloseCopyWhenTheyMeet)
{
    InternalDartFixture d;
    std::unique_ptr<CDbPointVYN> centre(CDbPointVYN::create());
    // The points move; the copies keep the shape of the last calculation.
    d.close->setXY(0, 0);
    d.dart->getVCenter(centre.get());
    EXPECT_NEAR(centre->x(), 10.0, kEps);
    EXPECT_NEAR(centre->y(), 5.0, kEps);
    d.other->setXY(0, 0);
    d.dart->adjustVCopy();
    d.dart->getVCenter(centre.get());
    EXPECT_NEAR(centre->x(), 0.0, kEps);
    EXPECT_NEAR(centre->y(), 0.0, kEps);
    EXPECT_THROW(d.dart->getVCenter(nullptr), AssertionError);
}

TEST(PieceInternalDartPleatTest, AUnitPleatMakesTwoPleatPointsAndFourLinesInPlaceOfTheDirectLegs)
{
    InternalDartFixture d;
    CDbGroupObject& piece = *d.f.piece;
    const short points = piece.groupVectorQty();
    const short lines = piece.groupLinesQty();
    piece.setLengthFold(d.dart, kLegA, 1.0);

    EXPECT_DOUBLE_EQ(d.dart->getFoldLength(kLegA), 1.0);
    EXPECT_TRUE(d.dart->foldPinched(kLegA));
    EXPECT_FALSE(d.dart->foldPinched(kLegB));
    CDbPointVYN* pleatClose = d.dart->dartGetVector(kLegA, CDbInternalDart::kPleatClose);
    CDbPointVYN* pleatOther = d.dart->dartGetVector(kLegA, CDbInternalDart::kPleatOther);
    ASSERT_NE(pleatClose, nullptr);
    ASSERT_NE(pleatOther, nullptr);
    EXPECT_EQ(piece.groupVectorQty(), points + 2);
    // One unit from the widest place towards pivot A (10,1), seen from the centre (10,5).
    EXPECT_NEAR(pleatClose->x(), 8.0, kEps);
    EXPECT_NEAR(pleatClose->y(), 4.0, kEps);
    EXPECT_NEAR(pleatOther->x(), 12.0, kEps);
    EXPECT_NEAR(pleatOther->y(), 4.0, kEps);
    EXPECT_EQ(pleatClose->type(), PointFeature::TypeCorner);

    EXPECT_EQ(piece.groupLinesQty(), lines + 2);
    EXPECT_TRUE(d.joined(d.pivotA, pleatClose));
    EXPECT_TRUE(d.joined(pleatClose, d.close));
    EXPECT_TRUE(d.joined(d.pivotA, pleatOther));
    EXPECT_TRUE(d.joined(pleatOther, d.other));
    EXPECT_FALSE(d.joined(d.pivotA, d.close));
    EXPECT_FALSE(d.joined(d.pivotA, d.other));
    // Leg B keeps its direct lines.
    EXPECT_TRUE(d.joined(d.pivotB, d.close));

    // A new length on a pleated leg is only stored.
    piece.setLengthFold(d.dart, kLegA, 2.0);
    EXPECT_DOUBLE_EQ(d.dart->getFoldLength(kLegA), 2.0);
    EXPECT_NEAR(pleatClose->y(), 4.0, kEps);

    // Length 0 takes the pleat away and brings the direct legs back.
    piece.setLengthFold(d.dart, kLegA, 0.0);
    EXPECT_FALSE(d.dart->foldPinched(kLegA));
    EXPECT_EQ(d.dart->dartGetVector(kLegA, CDbInternalDart::kPleatOther), nullptr);
    EXPECT_EQ(piece.groupVectorQty(), points);
    EXPECT_EQ(piece.groupLinesQty(), lines);
    EXPECT_TRUE(d.joined(d.pivotA, d.close));
    EXPECT_TRUE(d.joined(d.pivotA, d.other));
}

TEST(PieceInternalDartPleatTest, ALengthWithinTheToleranceStoresZeroAndChangesNothingElse)
{
    struct Case {
        double length;
        double stored;
    };
    const Case cases[] = {{0.000001, 0.0}, {-0.000001, 0.0}, {1e-5, 0.0}, {-3.0, -3.0}};
    for (const Case& c : cases) {
        InternalDartFixture d;
        CDbGroupObject& piece = *d.f.piece;
        d.dart->setFoldLength(kLegB, 7.0);
        const short points = piece.groupVectorQty();
        const short lines = piece.groupLinesQty();
        piece.setLengthFold(d.dart, kLegB, c.length);
        EXPECT_EQ(d.dart->getFoldLength(kLegB), c.stored) << c.length;
        EXPECT_FALSE(d.dart->foldPinched(kLegB)) << c.length;
        EXPECT_EQ(piece.groupVectorQty(), points) << c.length;
        EXPECT_EQ(piece.groupLinesQty(), lines) << c.length;
    }
}

TEST(PieceInternalDartPleatTest, APleatPointUsedByAnotherLineStaysWhenThePleatGoes)
{
    InternalDartFixture d;
    CDbGroupObject& piece = *d.f.piece;
    piece.setLengthFold(d.dart, kLegB, 1.0);
    CDbPointVYN* pleatClose = d.dart->dartGetVector(kLegB, CDbInternalDart::kPleatClose);
    d.addLine(pleatClose, d.f.p1);
    piece.setLengthFold(d.dart, kLegB, 0.0);
    EXPECT_TRUE(piece.isGroupVector(pleatClose));
    EXPECT_EQ(d.dart->dartGetVector(kLegB, CDbInternalDart::kPleatClose), nullptr);
}

TEST(PieceInternalDartPleatTest, ACloneTakesThePleatPointsOfTheMasterByIdAndTouchesNoLine)
{
    InternalDartFixture master;
    master.f.piece->setLengthFold(master.dart, kLegA, 1.0);
    CDbPointVYN* masterClose = master.dart->dartGetVector(kLegA, CDbInternalDart::kPleatClose);
    CDbPointVYN* masterOther = master.dart->dartGetVector(kLegA, CDbInternalDart::kPleatOther);

    InternalDartFixture clone;
    CDbGroupObject& piece = *clone.f.piece;
    CDbPointVYN* cloneClose = CDbPointVYN::create(masterClose, kKeepId);
    CDbPointVYN* cloneOther = CDbPointVYN::create(masterOther, kKeepId);
    cloneClose->setType(PointFeature::TypeCornerOff);
    for (CDbPointVYN* point : {cloneClose, cloneOther}) {
        point->setXY(0, 0);
        piece.groupAddVector(point);
    }
    const short points = piece.groupVectorQty();
    const short lines = piece.groupLinesQty();
    piece.setLengthCloneFold(clone.dart, master.dart, kLegA, 1.0);

    EXPECT_EQ(clone.dart->dartGetVector(kLegA, CDbInternalDart::kPleatClose), cloneClose);
    EXPECT_EQ(clone.dart->dartGetVector(kLegA, CDbInternalDart::kPleatOther), cloneOther);
    EXPECT_EQ(cloneClose->type(), PointFeature::TypeCorner);
    EXPECT_NEAR(cloneClose->y(), 4.0, kEps);
    EXPECT_NEAR(cloneOther->x(), 12.0, kEps);
    EXPECT_EQ(piece.groupVectorQty(), points);
    EXPECT_EQ(piece.groupLinesQty(), lines);
    EXPECT_TRUE(clone.joined(clone.pivotA, clone.close));
}

TEST(PieceInternalDartPleatTest, ACloneMissingACounterpartIsRefusedBeforeAnythingIsStored)
{
    InternalDartFixture master;
    master.f.piece->setLengthFold(master.dart, kLegA, 1.0);
    CDbPointVYN* masterClose = master.dart->dartGetVector(kLegA, CDbInternalDart::kPleatClose);

    // Only the close pleat point has a counterpart: the other one is missing.
    InternalDartFixture clone;
    CDbGroupObject& piece = *clone.f.piece;
    CDbPointVYN* cloneClose = CDbPointVYN::create(masterClose, kKeepId);
    cloneClose->setType(PointFeature::TypeCornerOff);
    piece.groupAddVector(cloneClose);
    clone.dart->setFoldLength(kLegA, 0.5);

    EXPECT_THROW(piece.setLengthCloneFold(clone.dart, master.dart, kLegA, 1.0), AssertionError);
    EXPECT_DOUBLE_EQ(clone.dart->getFoldLength(kLegA), 0.5);
    EXPECT_EQ(clone.dart->dartGetVector(kLegA, CDbInternalDart::kPleatClose), nullptr);
    EXPECT_EQ(clone.dart->dartGetVector(kLegA, CDbInternalDart::kPleatOther), nullptr);
    EXPECT_EQ(cloneClose->type(), PointFeature::TypeCornerOff);
    EXPECT_THROW(piece.setLengthFold(nullptr, kLegA, 1.0), AssertionError);
}

// ---- contour darts ----

namespace {

// The rectangle piece with a contour dart on its bottom edge: close end (8,0),
// capuchin vector (10,-2) and other end (12,0) on the ring, pivot (10,5) a point
// of the piece.
class ContourDartFixture {
public:
    ContourDartFixture()
    {
        closeEnd = ringPoint(8, 0, f.corners[0], f.corners[1]);
        capuchin = ringPoint(10, -2, closeEnd, f.corners[1]);
        otherEnd = ringPoint(12, 0, capuchin, f.corners[1]);
        pivot = f.piecePoint(10, 5);
        dart = new DartContour(f.outline);
        dart->pICSetVector(DartContour::kPivot, pivot);
        dart->pICSetVector(DartContour::kCloseEnd, closeEnd);
        dart->pICSetVector(DartContour::kOtherEnd, otherEnd);
        dart->pICSetVector(DartContour::kCapuchinVector, capuchin);
        f.outline->pICGabAddDartEnd(dart);
    }

    CDbPointVYN* ringPoint(double x, double y, CDbPointVYN* after, CDbPointVYN* before)
    {
        CDbPointVYN* point = CDbPointVYN::create();
        point->setXY(x, y);
        point->setType(PointFeature::TypeCorner);
        f.outline->gabaritAddContourVectorBetween(point, after, before);
        return point;
    }
    QListEx<LineObject*> linesOfType(short type) const
    {
        QListEx<LineObject*> lines;
        for (LineObject* line : f.piece->getLinesList()) {
            if (line->getLinkType() == type)
                lines.append(line);
        }
        return lines;
    }

    RectanglePiece f;
    DartContour* dart = nullptr; // owned by the outline
    CDbPointVYN* closeEnd = nullptr;
    CDbPointVYN* capuchin = nullptr;
    CDbPointVYN* otherEnd = nullptr;
    CDbPointVYN* pivot = nullptr;
};

bool joins(const LineObject* line, const CDbPointVYN* a, const CDbPointVYN* b)
{
    return (line->getV1() == a && line->getV2() == b) || (line->getV1() == b && line->getV2() == a);
}

} // namespace

TEST(PieceContourDartPunchTest, APunchGoesIntoAnEmptySlotBetweenSevenAndSixteen)
{
    ContourDartFixture d;
    CDbGroupObject& piece = *d.f.piece;
    const short points = piece.groupVectorQty();
    struct Case {
        short index;
        bool accepted;
    };
    const Case cases[] = {{6, false}, {7, true}, {16, true}, {17, false}};
    for (const Case& c : cases) {
        if (c.accepted) {
            piece.pICAddAPunch(d.dart, c.index, true);
            CDbPointVYN* punch = d.dart->pICGetVector(c.index);
            ASSERT_NE(punch, nullptr) << c.index;
            EXPECT_EQ(punch->attribute(), PointFeature::PunchHole);
            EXPECT_TRUE(piece.isGroupVector(punch));
        } else {
            EXPECT_THROW(piece.pICAddAPunch(d.dart, c.index, true), AssertionError) << c.index;
        }
    }
    EXPECT_EQ(piece.groupVectorQty(), points + 2);
    // An occupied slot is refused.
    EXPECT_THROW(piece.pICAddAPunch(d.dart, 7, true), AssertionError);
    EXPECT_THROW(piece.pICAddAPunch(nullptr, 8, true), AssertionError);

    // Left out of the piece, the punch is the caller's.
    piece.pICAddAPunch(d.dart, 9, false);
    CDbPointVYN* loose = d.dart->pICGetVector(9);
    EXPECT_FALSE(piece.isGroupVector(loose));
    d.dart->pICSetVector(9, nullptr);
    CDbPointVYN::destroyVectorObject(&loose);

    DartContour* found = nullptr;
    short index = 0;
    EXPECT_TRUE(piece.pICIsInWhichPunchedDart(d.dart->pICGetVector(16), &found, &index));
    EXPECT_EQ(found, d.dart);
    EXPECT_EQ(index, 16);
    EXPECT_FALSE(piece.pICIsInWhichPunchedDart(d.pivot, &found, &index));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(index, 0);
}

TEST(PieceContourDartPunchTest, OldFilePunchesFollowTheNotchFlagsAndTheLengths)
{
    struct Case {
        double lengthGoneA;
        double pleatLength;
        bool legPunches;
        QListEx<short> punchSlots;
    };
    // Flags: close (3) and other (4) on, centre (2) off.
    const Case cases[] = {
        {0.0, 0.0, true, {7}},
        {1e-5, 2.0, true, {7, 8, 10}},
        {3.0, 0.0, true, {11, 13}},
        {3.0, 2.0, false, {8, 10}},
        {3.0, 1e-5, false, {}},
    };
    for (const Case& c : cases) {
        ContourDartFixture d;
        d.dart->pICSetWithCran(3, true);
        d.dart->pICSetWithCran(4, true);
        d.dart->pICSetLengthGoneA(c.lengthGoneA);
        d.dart->pICSetLengthPleat(c.pleatLength);
        d.f.piece->pICBuildPunchesOldVersion(d.dart, c.legPunches);
        QListEx<short> punchSlots;
        for (short slot = DartContour::kFirstPunch; slot <= DartContour::kLastPunch; ++slot) {
            if (d.dart->pICGetPunche(slot))
                punchSlots.append(slot);
        }
        EXPECT_EQ(punchSlots, c.punchSlots) << c.lengthGoneA << " " << c.pleatLength;
    }
}

TEST(PieceContourDartPunchTest, OldFilePunchesOnAnOccupiedSlotAreRefusedWhole)
{
    ContourDartFixture d;
    d.dart->pICSetWithCran(3, true);
    d.dart->pICSetWithCran(4, true);
    d.dart->pICSetLengthPleat(2.0);
    d.f.piece->pICAddAPunch(d.dart, 10, true);
    const short points = d.f.piece->groupVectorQty();
    EXPECT_THROW(d.f.piece->pICBuildPunchesOldVersion(d.dart, true), AssertionError);
    EXPECT_EQ(d.f.piece->groupVectorQty(), points);
    EXPECT_FALSE(d.dart->pICGetPunche(7));
    EXPECT_THROW(d.dart->pICGetWithCran(5), AssertionError);
}

TEST(PieceContourDartLineTest, WithoutPleatTwoLegLinesOfTypeTenAndNoPoint)
{
    ContourDartFixture d;
    const short points = d.f.piece->groupVectorQty();
    d.f.piece->pICCreateAndAddLinesInGroup(d.dart);
    const QListEx<LineObject*> legs = d.linesOfType(10);
    ASSERT_EQ(legs.size(), 2);
    EXPECT_EQ(d.f.piece->groupVectorQty(), points);
    EXPECT_TRUE(joins(legs[0], d.pivot, d.closeEnd) || joins(legs[1], d.pivot, d.closeEnd));
    EXPECT_TRUE(joins(legs[0], d.pivot, d.otherEnd) || joins(legs[1], d.pivot, d.otherEnd));

    // The ordered list runs from the last line found back to the one at the close end.
    const QListEx<LineObject*> ordered = d.f.piece->pICOrderedListOfLinksFormedDartContour(d.dart);
    ASSERT_EQ(ordered.size(), 2);
    EXPECT_TRUE(joins(ordered[1], d.pivot, d.closeEnd));
    EXPECT_TRUE(joins(ordered[0], d.pivot, d.otherEnd));
    EXPECT_TRUE(PIC_Est_Lien(d.f.piece.get(), d.dart, ordered[0]));
    EXPECT_FALSE(PIC_Est_Lien(d.f.piece.get(), d.dart, d.f.line));
    EXPECT_THROW(PIC_Est_Lien(d.f.piece.get(), nullptr, d.f.line), AssertionError);

    EXPECT_TRUE(d.f.piece->pICIsInternalVector(d.dart, d.pivot));
    EXPECT_TRUE(d.f.piece->pICIsInternalVector(d.dart, d.otherEnd));
    EXPECT_FALSE(d.f.piece->pICIsInternalVector(d.dart, d.capuchin));
}

TEST(PieceContourDartLineTest, APleatStandsTowardsThePivotWhenPositiveAndAwayWhenNegative)
{
    struct Case {
        double length;
        double pleatY; // the capuchin (10,-2) lies straight below the pivot (10,5)
    };
    const Case cases[] = {{2.0, 2.0}, {-1.5, -1.5}};
    for (const Case& c : cases) {
        ContourDartFixture d;
        d.dart->pICSetLengthPleat(c.length);
        const short points = d.f.piece->groupVectorQty();
        d.f.piece->pICCreateAndAddLinesInGroup(d.dart);
        CDbPointVYN* pleatClose = d.dart->pICGetVector(5);
        CDbPointVYN* pleatOther = d.dart->pICGetVector(6);
        ASSERT_NE(pleatClose, nullptr);
        ASSERT_NE(pleatOther, nullptr);
        EXPECT_EQ(d.f.piece->groupVectorQty(), points + 2);
        EXPECT_NEAR(pleatClose->x(), 8.0, kEps);
        EXPECT_NEAR(pleatClose->y(), c.pleatY, kEps);
        EXPECT_NEAR(pleatOther->x(), 12.0, kEps);
        EXPECT_NEAR(pleatOther->y(), c.pleatY, kEps);
        EXPECT_TRUE(pleatClose->isSelected());
        EXPECT_EQ(d.linesOfType(10).size(), 4);
        EXPECT_TRUE(d.f.piece->pICIsInternalVector(pleatOther));
        EXPECT_TRUE(d.f.piece->pICIsInternalVector(d.pivot));
        EXPECT_FALSE(d.f.piece->pICIsInternalVector(d.closeEnd));
        // Four lines chained from the close end to the other end.
        EXPECT_EQ(d.f.piece->pICOrderedListOfLinksFormedDartContour(d.dart).size(), 4);
    }
}

TEST(PieceContourDartLineTest, ADartLineIsTypeTenAndFoundInItsDart)
{
    ContourDartFixture d;
    CDbGroupObject& piece = *d.f.piece;
    piece.pICCreateAndAddLinesInGroup(d.dart);
    LineObject* leg = d.linesOfType(10).first();
    DartContour* found = nullptr;
    EXPECT_TRUE(piece.pICIsLine(leg, &found));
    EXPECT_EQ(found, d.dart);
    // Type 11 (a dart in the seam) never counts, even on a dart's leg.
    leg->setType(11);
    EXPECT_FALSE(piece.pICIsLine(leg, &found));
    EXPECT_FALSE(piece.pICIsLine(d.f.line, &found));
    EXPECT_THROW(piece.pICIsLine(nullptr, &found), AssertionError);

    CDbPointVYN* far = nullptr;
    EXPECT_EQ(piece.pICGetLineNext(nullptr, d.f.p1, &far), nullptr);
    EXPECT_EQ(far, nullptr);
    EXPECT_THROW(piece.pICGetLineNext(nullptr, nullptr, &far), AssertionError);
}

TEST(PieceContourDartLineTest, TheLineTreeGrowsBreadthFirstAndStopsAtLinesTouchingTheStop)
{
    ContourDartFixture d;
    CDbGroupObject& piece = *d.f.piece;
    d.dart->pICSetLengthPleat(2.0);
    piece.pICCreateAndAddLinesInGroup(d.dart);
    CDbPointVYN* pleatClose = d.dart->pICGetVector(5);
    CDbPointVYN* pleatOther = d.dart->pICGetVector(6);

    // From the pivot, stopping at the close end: both pivot lines, then the pleat
    // lines of each side; the close side stops there, the other side has nothing more.
    const QListEx<LineObject*> tree = piece.pICGetTreeLines(d.dart, 10, d.pivot, d.closeEnd, {}, nullptr);
    ASSERT_EQ(tree.size(), 4);
    EXPECT_TRUE(joins(tree[0], d.pivot, pleatClose) || joins(tree[0], d.pivot, pleatOther));
    EXPECT_TRUE(joins(tree[1], d.pivot, pleatClose) || joins(tree[1], d.pivot, pleatOther));
    EXPECT_TRUE(joins(tree[2], d.closeEnd, pleatClose) || joins(tree[2], d.otherEnd, pleatOther));

    // Stopping at a pleat point: the lines touching it are taken but not grown.
    QListEx<LineObject*> found;
    piece.pICGetTreeLines(d.dart, 10, d.pivot, pleatClose, {}, &found);
    EXPECT_EQ(found.size(), 3);

    // Another type finds nothing, and type 12 checks none of its arguments.
    EXPECT_TRUE(piece.pICGetTreeLines(d.dart, 11, d.pivot, d.closeEnd, {}, nullptr).isEmpty());
    EXPECT_TRUE(piece.pICGetTreeLines(nullptr, 12, nullptr, nullptr, {}, nullptr).isEmpty());
    EXPECT_THROW(piece.pICGetTreeLines(d.dart, 10, nullptr, d.closeEnd, {}, nullptr), AssertionError);
}
