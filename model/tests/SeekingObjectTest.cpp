// Search by id over a small piece: which object each overload finds, in which order the
// kinds are tried, what the match list collects, and what is refused.
#include "model/SeekingObjectVYN.h"

#include "core/VynErrors.h"
#include "model/CDbImage.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Fold.h"
#include "model/LineObject.h"
#include "model/Sewing.h"
#include "model/TextVYN.h"
#include "model/tests/support/PieceFixture.h"
#include "model/tests/support/TestPiece.h"
#include "model/tests/support/TestPlan.h"

#include <gtest/gtest.h>

#include <memory>

namespace VynSystem {
namespace {

using TestSupport::PieceFixture;
using TestSupport::ScopedTestGroupIterator;
using TestSupport::TestGabarit;
using TestSupport::TestPiece;
using TestSupport::TestPlan;

// An id nothing in the fixture holds: taken from a point that is gone again.
CDbID unusedId()
{
    CDbPointVYN* point = CDbPointVYN::create();
    const CDbID id = point->Num_ID();
    CDbPointVYN::destroyVectorObject(&point);
    return id;
}

// A fold of a side's own class: folds carry their id through the root object.
class IdentifiedFold : public Fold {
};

// The shared piece (a square outline with a curve B-C, a seam S1-S2 whose segment is
// curved, piece points Q1..Q3 with a curved line Q1-Q2 and a straight Q2-Q3, a text),
// a second square outline and an image.
class SeekingObjectTest : public ::testing::Test {
protected:
    SeekingObjectTest()
    {
        second = f.addSquareOutline();
        image = new CDbImage();
        piece->addImageEnd(image);
    }

    CurveObject* lineCurve() const { return f.lineCurve(); }
    CurveObject* seamCurve() const { return f.seamCurve(); }

    PieceFixture f;
    std::unique_ptr<TestPiece>& piece = f.piece;
    TestGabarit* first = f.outline; // owned by the piece
    TestGabarit* second = nullptr;  // owned by the piece
    CDbPointVYN* a = f.a;
    CDbPointVYN* b = f.b;
    CDbPointVYN* c = f.c;
    CurveObject* outlineCurve = f.curve;
    std::unique_ptr<Sewing>& seam = f.seam;
    CDbPointVYN* q1 = f.q1;
    CDbPointVYN* q2 = f.q2;
    CDbPointVYN* q3 = f.q3;
    LineObject* curvedLine = f.curvedLine;
    LineObject* straightLine = f.straightLine;
    CDbImage* image = nullptr; // owned by the piece
    TextVYN* text = f.text;    // owned by the piece
};

TEST_F(SeekingObjectTest, GenericSearchFindsEachKindByItsOwnId)
{
    struct Case {
        const char* what;
        const CDbObjetVYN* holder;
        const CDbObjetVYN* expected;
    };
    const Case cases[] = {
        {"piece", piece.get(), piece.get()},
        {"second outline", second, second},
        {"contour point", a, a},
        {"piece point", q3, q3},
        {"straight line", straightLine, straightLine},
        {"outline curve", outlineCurve, outlineCurve},
        {"line curve", lineCurve(), lineCurve()},
        {"image", image, image},
        {"seam", seam.get(), seam.get()},
        // A text has no id: its centre's id gives the centre point.
        {"text centre", text->center(), text->center()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        CDbObjetVYN* found = nullptr;
        EXPECT_TRUE(SeekingObjectVYN::objectAccordingID(piece.get(), test.holder->Num_ID(), &found));
        EXPECT_EQ(found, test.expected);
    }
}

TEST_F(SeekingObjectTest, IdThatNothingHoldsFindsNothingAndNullsTheOutput)
{
    const CDbID missing = unusedId();
    CDbObjetVYN* found = piece.get();
    EXPECT_FALSE(SeekingObjectVYN::objectAccordingID(piece.get(), missing, &found));
    EXPECT_EQ(found, nullptr);

    CDbPointVYN* point = a;
    GabaritObject* outline = first;
    EXPECT_FALSE(SeekingObjectVYN::objectAccordingID(piece.get(), missing, &point, &outline));
    EXPECT_EQ(point, nullptr);
    EXPECT_EQ(outline, nullptr);

    TextVYN* foundText = text;
    EXPECT_FALSE(SeekingObjectVYN::objectAccordingID(piece.get(), missing, &foundText));
    EXPECT_EQ(foundText, nullptr);
}

TEST_F(SeekingObjectTest, PieceIdWinsOverAnOutlineAndAPointThatShareIt)
{
    // Copies that kept ids: the outline and a point of it carry the piece's id.
    second->Set_Num_ID(piece->Num_ID());
    a->Set_Num_ID(piece->Num_ID());
    CDbObjetVYN* found = nullptr;
    ASSERT_TRUE(SeekingObjectVYN::objectAccordingID(piece.get(), piece->Num_ID(), &found));
    EXPECT_EQ(found, piece.get());
}

TEST_F(SeekingObjectTest, PointSearchTellsTheOutlineOfTheHit)
{
    const CDbPointVYN* lineControl = lineCurve()->controlPoint();
    CDbPointVYN* lineIntermediate = lineCurve()->getCurvePointByIndex(5);
    struct Case {
        const char* what;
        const CDbPointVYN* point;
        const GabaritObject* outline;
    };
    const Case cases[] = {
        {"piece point", q2, nullptr},
        {"contour point of the first outline", c, first},
        {"contour point of the second outline", second->gabaritGetContourVector(3), second},
        {"outline curve control", outlineCurve->controlPoint(), first},
        {"line curve control", lineControl, nullptr},
        {"line curve intermediate", lineIntermediate, nullptr},
        {"text centre", text->center(), nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        CDbPointVYN* found = nullptr;
        GabaritObject* outline = nullptr;
        EXPECT_TRUE(SeekingObjectVYN::objectAccordingID(piece.get(), test.point->Num_ID(), &found, &outline));
        EXPECT_EQ(found, test.point);
        EXPECT_EQ(outline, test.outline);
    }
}

TEST_F(SeekingObjectTest, RepeatedPointIdGivesTheFirstOutlineOrBothPointsWithAList)
{
    CDbPointVYN* copy = second->gabaritGetContourVector(2);
    copy->Set_Num_ID(b->Num_ID());

    CDbPointVYN* found = nullptr;
    GabaritObject* outline = nullptr;
    ASSERT_TRUE(SeekingObjectVYN::objectAccordingID(piece.get(), b->Num_ID(), &found, &outline));
    EXPECT_EQ(found, b);
    EXPECT_EQ(outline, first);

    QListEx<CDbPointVYN*> matches;
    ASSERT_TRUE(SeekingObjectVYN::objectAccordingID(piece.get(), b->Num_ID(), &found, &matches, &outline));
    EXPECT_EQ(matches, (QListEx<CDbPointVYN*>{b, copy}));
    EXPECT_EQ(outline, first);

    // The outline overload with a list keeps its single result null.
    QListEx<CDbPointVYN*> inSecond;
    found = b;
    EXPECT_TRUE(SeekingObjectVYN::objectAccordingID(second, b->Num_ID(), &found, &inSecond));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(inSecond, QListEx<CDbPointVYN*>{copy});
}

TEST_F(SeekingObjectTest, ControlPointIdsAreFoundOnlyWithControls)
{
    for (const CDbPointVYN* control : {lineCurve()->controlPoint(), outlineCurve->controlPoint()}) {
        CDbPointVYN* found = nullptr;
        EXPECT_FALSE(SeekingObjectVYN::objectAccordingID(piece.get(), control->Num_ID(), &found, false));
        EXPECT_TRUE(SeekingObjectVYN::objectAccordingID(piece.get(), control->Num_ID(), &found, true));
        EXPECT_EQ(found, control);
    }

    const CDbID control = lineCurve()->controlPoint()->Num_ID();
    LineObject* line = nullptr;
    EXPECT_FALSE(SeekingObjectVYN::objectAccordingID(piece.get(), control, &line, false));
    EXPECT_EQ(line, nullptr);
    EXPECT_TRUE(SeekingObjectVYN::objectAccordingID(piece.get(), control, &line, true));
    EXPECT_EQ(line, curvedLine);
    // A line's own id needs no controls.
    EXPECT_TRUE(SeekingObjectVYN::objectAccordingID(piece.get(), straightLine->Num_ID(), &line, false));
    EXPECT_EQ(line, straightLine);
}

TEST_F(SeekingObjectTest, SeamCurveIsFoundOnlyWithSewings)
{
    const CDbID id = seamCurve()->Num_ID();
    CurveObject* found = nullptr;
    EXPECT_FALSE(SeekingObjectVYN::objectAccordingID(first, id, &found, false));
    EXPECT_TRUE(SeekingObjectVYN::objectAccordingID(first, id, &found, true));
    EXPECT_EQ(found, seamCurve());

    GabaritObject* outline = nullptr;
    LineObject* line = curvedLine;
    EXPECT_TRUE(SeekingObjectVYN::objectAccordingID(piece.get(), id, &found, &outline, &line, true));
    EXPECT_EQ(found, seamCurve());
    EXPECT_EQ(outline, first);
    EXPECT_EQ(line, nullptr);
}

TEST_F(SeekingObjectTest, LineCurveGivesItsLineAndNoOutline)
{
    CurveObject* found = nullptr;
    GabaritObject* outline = first;
    LineObject* line = nullptr;
    ASSERT_TRUE(SeekingObjectVYN::objectAccordingID(piece.get(), lineCurve()->Num_ID(), &found, &outline, &line,
                                                    false));
    EXPECT_EQ(found, lineCurve());
    EXPECT_EQ(outline, nullptr);
    EXPECT_EQ(line, curvedLine);
}

TEST_F(SeekingObjectTest, TextIsFoundByItsCentreIdOnly)
{
    TextVYN* found = nullptr;
    ASSERT_TRUE(SeekingObjectVYN::objectAccordingID(piece.get(), text->center()->Num_ID(), &found));
    EXPECT_EQ(found, text);
    EXPECT_THROW(SeekingObjectVYN::objectAccordingID(piece.get(), CDbID::kIdZero, &found), AssertionError);
}

TEST_F(SeekingObjectTest, OutlineSeamAndImageSearchesFindTheirObjects)
{
    GabaritObject* outline = nullptr;
    EXPECT_TRUE(SeekingObjectVYN::objectAccordingID(piece.get(), second->Num_ID(), &outline));
    EXPECT_EQ(outline, second);

    Sewing* sewing = nullptr;
    EXPECT_TRUE(SeekingObjectVYN::objectAccordingID(piece.get(), seam->Num_ID(), &sewing, &outline));
    EXPECT_EQ(sewing, seam.get());
    EXPECT_EQ(outline, first);

    CDbImage* foundImage = nullptr;
    EXPECT_TRUE(SeekingObjectVYN::objectAccordingID(piece.get(), image->Num_ID(), &foundImage));
    EXPECT_EQ(foundImage, image);
}

TEST_F(SeekingObjectTest, ChainLinksAreMatchedAsFarAsTheyCarryAnId)
{
    Fold plain;
    IdentifiedFold identified;
    // The folds are the test's: they leave the outline before they go.
    struct Unchain {
        GabaritObject* outline;
        Fold* folds[2];
        ~Unchain()
        {
            for (Fold* fold : folds)
                outline->PLI_removeFoldGab(fold);
        }
    } unchain{second, {&plain, &identified}};
    second->PLI_addGabFoldEnd(&plain);
    second->PLI_addGabFoldEnd(&identified);

    Fold* found = nullptr;
    GabaritObject* outline = nullptr;
    EXPECT_TRUE(SeekingObjectVYN::objectAccordingID(piece.get(), identified.Num_ID(), &found, &outline));
    EXPECT_EQ(found, &identified);
    EXPECT_EQ(outline, second);

    CDbObjetVYN* generic = nullptr;
    EXPECT_TRUE(SeekingObjectVYN::objectAccordingID(piece.get(), identified.Num_ID(), &generic));
    EXPECT_EQ(generic, static_cast<CDbObjetVYN*>(&identified));

}

TEST_F(SeekingObjectTest, NullContainerOrOutputIsRefused)
{
    const CDbID id = a->Num_ID();
    CDbObjetVYN* object = nullptr;
    CDbPointVYN* point = nullptr;
    GabaritObject* outline = nullptr;
    CurveObject* curve = nullptr;
    LineObject* line = nullptr;
    CDbGroupObject* group = nullptr;
    const CDbGroupObject* noPiece = nullptr;
    const GabaritObject* noOutline = nullptr;
    const t_Plan* noPlan = nullptr;

    EXPECT_THROW(SeekingObjectVYN::objectAccordingID(noPiece, id, &object), AssertionError);
    EXPECT_THROW(SeekingObjectVYN::objectAccordingID(piece.get(), id, static_cast<CDbObjetVYN**>(nullptr)),
                 AssertionError);
    EXPECT_THROW(SeekingObjectVYN::objectAccordingID(piece.get(), id, &point, static_cast<GabaritObject**>(nullptr)),
                 AssertionError);
    EXPECT_THROW(SeekingObjectVYN::objectAccordingID(piece.get(), id, &curve, &outline, nullptr, false),
                 AssertionError);
    EXPECT_THROW(SeekingObjectVYN::objectAccordingID(piece.get(), id, &curve, nullptr, &line, false),
                 AssertionError);
    EXPECT_THROW(SeekingObjectVYN::objectAccordingID(noOutline, id, &point), AssertionError);
    EXPECT_THROW(SeekingObjectVYN::objectAccordingID(noPlan, id, &group), AssertionError);
}

TEST(SeekingObjectPlanTest, PlanSearchWalksEveryGroupOfThePlan)
{
    TestSupport::ScopedTestPointFactories points;
    ScopedTestGroupIterator groupIterator;
    TestPiece shape(nullptr, CDbGroupObject::eShape);
    TestPiece piece;
    TestPlan plan;
    plan.addGroupToPlan(&shape);
    plan.addGroupToPlan(&piece);

    CDbGroupObject* found = nullptr;
    // A group that is not a piece is walked as well.
    EXPECT_TRUE(SeekingObjectVYN::objectAccordingID(&plan, shape.Num_ID(), &found));
    EXPECT_EQ(found, &shape);
    EXPECT_TRUE(SeekingObjectVYN::objectAccordingID(&plan, piece.Num_ID(), &found));
    EXPECT_EQ(found, &piece);
    EXPECT_FALSE(SeekingObjectVYN::objectAccordingID(&plan, CDbID::kIdZero, &found));
    EXPECT_EQ(found, nullptr);

    // The plan does not own its pieces.
    plan.removeGroup(&piece);
    plan.removeGroup(&shape);
}

} // namespace
} // namespace VynSystem
