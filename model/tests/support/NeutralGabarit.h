// An outline whose side-specific operations all answer neutrally: nothing found,
// nothing changed, empty lists. Test outlines derive from it and replace only
// what a test relies on.
#pragma once

#include "model/GabaritObject.h"

namespace VynSystem {
namespace TestSupport {

class NeutralGabarit : public GabaritObject {
public:
    // Frame controls and internal points.
    ControlCenter* getControlCenter() const override { return nullptr; }
    void cancelsFeatureNotch() override {}
    CDbPointVYN* findCorrespondInternalVector(const CDbPointVYN*) const override { return nullptr; }
    CDbPointVYN* getInternalVector(const CDbPointVYN&) override { return nullptr; }
    void clearInternalPointsSuperimposedOnContour() override {}
    void copyVectorsToG2(GabaritObject*, bool) override {}

    // The contour.
    void setContourSelection(CDbGroupObject*, bool) override {}
    double contourLengthWithoutClipAndFold(CDbPointVYN*, CDbPointVYN*) override { return 0.0; }
    bool contourStillValid(CDbPointVYN*, double) override { return true; }
    bool isInternalVectorOfClipContour(CDbGroupObject*, CDbPointVYN*) override { return false; }
    void procedureGraderContourVectors(const GradationData*) override {}
    void changesTheLengthOfSegmentContour(CDbPointVYN*, CDbPointVYN*, CDbPointVYN*, double, double, bool) override {}
    void setSelectionSegmentContour(CDbPointVYN*, CDbPointVYN*, bool) override {}
    bool isContourLink(LineObject*) override { return false; }
    short gabaritContourVectorQtyOfType(short) override { return 0; }

    // Darts, folds and shirrings.
    bool pICGetSelectionVectorsOfTheCapuchin(DartContour*) override { return false; }
    bool pICGabIsVectorOnCapuchin(CDbPointVYN*, double) override { return false; }
    bool pICValidateVectorsContours(DartContour*, QListEx<CDbPointVYN*>&) override { return false; }
    QListEx<Fold*> PLI_selectFolds() override { return {}; }
    bool PLI_gabIsOnVectorCapuchin(CDbPointVYN*, double) override { return false; }
    bool PLI_gabIsSegmentedIntoTheFold(CDbPointVYN*, CDbPointVYN*) override { return false; }
    bool PLI_gabIsInAFold(const CDbPointVYN*) override { return false; }
    bool PLI_validateVectorsContours(Fold*, QListEx<CDbPointVYN*>&) override { return false; }
    QListEx<Fold*> PLI_removeWrinklesInCouture(const QListEx<Fold*>&) override { return {}; }
    bool SHR_gabIsInAShirring(const CDbPointVYN*) override { return false; }

    // The control skeleton.
    void setControlSkeleton(ControlSkeleton*) override {}
    ControlSkeleton* getControlSkeleton() const override { return nullptr; }
    void adjustGroupInSkeletonOfGabarit(CDbGroupObject*) override {}
    void fitAfterRemovalVectorContour(CDbPointVYN*) override {}

protected:
    NeutralGabarit() = default;
    NeutralGabarit(GabaritObject* source, const CDbGroupObject* sourcePiece, CDbGroupObject* targetPiece, bool flag,
                   DbCopy mode)
        : GabaritObject(source, sourcePiece, targetPiece, flag, mode)
    {
    }
};

} // namespace TestSupport
} // namespace VynSystem
