// Pieces and outlines made through the registered factories carry the whole
// interface of the sides; what a side does not replace answers as the base says.
#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/GabaritObject.h"
#include "model/tests/support/ErrorText.h"
#include "model/tests/support/TestPiece.h"
#include "model/tests/support/TestPoint.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

class PieceInterfaceTest : public ::testing::Test {
protected:
    ScopedTestPointFactories pointFactories;
    ScopedTestPieceFactories pieceFactories;
};

struct DeletePiece {
    void operator()(CDbGroupObject* piece) const { CDbGroupObject::destroyGroup(&piece); }
};
using PiecePtr = std::unique_ptr<CDbGroupObject, DeletePiece>;

} // namespace

TEST_F(PieceInterfaceTest, FactoryPieceAndItsCopyAnswerTheBaseDefaults)
{
    PiecePtr piece(CDbGroupObject::create(CDbGroupObject::ePiece));
    PiecePtr copy(CDbGroupObject::create(piece.get(), false, CDbGroupObject::eCopyNewIds));
    for (CDbGroupObject* made : {piece.get(), copy.get()}) {
        ASSERT_NE(dynamic_cast<TestPiece*>(made), nullptr);
        QListEx<CDbPointVYN*> ends;
        EXPECT_FALSE(made->validateGrSegmentsPureHybrids(ends));
        EXPECT_FALSE(made->isGroupHasObjectSelected());
        EXPECT_FALSE(made->interDartInternal(nullptr, nullptr));
        EXPECT_FALSE(made->blockGroupe(1.0, nullptr));
        EXPECT_EQ(made->blockGroupRectangular(nullptr, 0, 0, 1, 1, 0, 0), nullptr);
        QListEx<CurveObject*> curves;
        EXPECT_FALSE(made->canModifyMultipleCurvesByRegularPoint(&curves, nullptr, 0.1));
        EXPECT_FALSE(made->modifyMultipleCurvesByControlPoint(curves, nullptr, GeoPoint2D(1, 1)));
        EXPECT_TRUE(curves.isEmpty());
    }
}

TEST_F(PieceInterfaceTest, OperationsOfOneSideOnlyAreRefusedByTheBase)
{
    PiecePtr piece(CDbGroupObject::create(CDbGroupObject::eShape));
    const CDbID idBefore = piece->Num_ID();
    const std::function<void()> refused[] = {
        [&] { piece->changeIDs(CDbGroupObject::eWithTemplate); },
        [&] { piece->selectionAllGroup(true, false); },
        [&] {
            QListEx<CDbObjetVYN*> objects;
            piece->addSubObjectsWithOrWithoutTemplate(&objects, CDbGroupObject::eWithoutTemplate);
        },
        [&] { piece->setGradationMode(eModeGradation(1)); },
    };
    for (const auto& call : refused)
        EXPECT_THROW(call(), AssertionError);
    EXPECT_EQ(piece->Num_ID(), idBefore);
    EXPECT_FALSE(piece->getSelection());
    EXPECT_THROW(piece->transformSplineToBezier(nullptr), UnsupportedFeature);
}

TEST_F(PieceInterfaceTest, FactoryOutlineAnswersTheBaseDefaults)
{
    std::unique_ptr<GabaritObject> outline(GabaritObject::create());
    ASSERT_NE(dynamic_cast<TestGabarit*>(outline.get()), nullptr);
    CurveObject* curve = nullptr;
    EXPECT_FALSE(outline->curveControlSamePosition(nullptr, 0.1, &curve));
    EXPECT_EQ(curve, nullptr);
    EXPECT_FALSE(outline->isVectorOnTheContour(nullptr, nullptr, nullptr));
    EXPECT_FALSE(outline->changesTheLengthOfContourControl(nullptr, nullptr, nullptr, nullptr, nullptr, 1.0));
    EXPECT_EQ(outline->getDistanceLessDeadZones(nullptr, nullptr, nullptr, true), 0.0);
    double area = 0;
    // The area of an outline without contour points is refused.
    EXPECT_THROW(outline->areaAndPerimeterOfGabarit(&area, &area, &area, &area), AssertionError);
}
