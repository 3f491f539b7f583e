// A piece whose side-specific operations all answer neutrally: nothing found,
// nothing changed, empty lists. Test pieces derive from it and replace only what
// a test relies on.
#pragma once

#include "model/CDbGroupObject.h"

namespace VynSystem {
namespace TestSupport {

class NeutralPiece : public CDbGroupObject {
public:
    // Extents and scale.
    void initialSegmentLengthValue() override {}
    void setBoundRectInGrading(const GeoRectangle&) override {}
    bool isCloneEditableFromMasterOnly() const override { return false; }
    GeoRectangle getGroupBoundRectBySize(const GradationData*, short) override { return {}; }
    GeoRectangle getGroupBoundRectBySizeWithoutFirstText(const GradationData*, short) override { return {}; }
    GeoRectangle groupGetBoundRect(const GradationData*, short, bool) override { return {}; }
    DbScaleInfo& getScaleInfo() override { return m_scaleInfo; }
    void setScaleInfo(DbScaleInfo& info, bool) override { m_scaleInfo = info; }
    void copyScaleParams(CDbGroupObject*) override {}
    double calculateSegmentLength(QListEx<CDbPointVYN*>&) override { return 0.0; }
    void accumulateScaleOnGadation(double, double) override {}
    void removeNonSelectedText() override {}
    void moveGroup(const GeoPoint2D&) override {}
    bool atLeastOneSewingUserSelection() override { return false; }

    // Walking and measuring paths.
    bool sPHPositionAccordingLength(CDbPointVYN*, CDbPointVYN*, double, GeoPoint2D*, CDbPointVYN**, CDbPointVYN**,
                                    bool*, bool*, double*, GabaritObject**, CurveObject**, LineObject**) override
    {
        return false;
    }
    void initializeGrDesizing(CDbGroupObject*, const GradationData*, const GeoPoint2D*, double, bool, short,
                              CDbPointVYN**, CDbPointVYN**) override
    {
    }
    void calculateLength(QListEx<double>&, const GradationData*, const GeoPoint2D*, double, CDbPointVYN**,
                         CDbPointVYN**) override
    {
    }
    bool divideSegment(double, const GradationData*, GabaritObject*, LineObject*, CurveObject*, bool, CDbPointVYN**,
                       CDbPointVYN**, CDbPointVYN**, CDbPointVYN**, double*) override
    {
        return false;
    }
    bool divideSegment(double, const GradationData*, GabaritObject*, LineObject*, CurveObject*, bool, CDbPointVYN**,
                       CDbPointVYN**, CDbPointVYN**, CDbPointVYN**, double*, CurveObject**, CurveObject**) override
    {
        return false;
    }
    void setGrainLineLength(double, bool) override {}
    bool getSuperimposedLine(LineObject*, LineObject**) override { return false; }
    QListEx<CDbPointVYN*> getAllElements() override { return {}; }
    bool isGroupValid() override { return false; }

    // Internal lines.
    void lineListOfCutLines(const QListEx<CDbPointVYN*>&, QListEx<LineObject*>&) override {}
    void attachLinesFromVector(CDbPointVYN*) override {}
    void removeLineNoSelect() override {}
    QListEx<LineObject*> getSelectLines(bool) override { return {}; }
    QListEx<LineObject*> getAllLines() override { return {}; }
    CDbPointVYN* getLineHybridVector(LineObject*, bool) override { return nullptr; }
    short groupSelectedLinesQty() override { return 0; }
    bool liesAreRight(CDbPointVYN*, CDbPointVYN*, QListEx<LineObject*>&) override { return false; }
    bool isBetweenLink(const CDbPointVYN*, const CDbPointVYN*, LineObject**) override { return false; }
    bool linkIsGroupUnit(LineObject*) override { return false; }
    bool linkIsMixed(GabaritObject*, LineObject*) override { return false; }
    bool linkUnitIsMixed(GabaritObject*, LineObject*, CDbPointVYN**, CDbPointVYN**) override { return false; }
    bool linkIsTollPurBranch(CDbPointVYN*, CDbPointVYN*) override { return false; }
    bool justALinkInSelectionPlan(LineObject**) override { return false; }
    void reporterVectLinkPur(CDbPointVYN*, double, const GradationData*, PointFeature::PointAttribute, bool,
                             short*) override
    {
    }
    void tieLinksOnPathSelectionContour(GabaritObject*) override {}
    bool lineIsPure(CDbPointVYN*, CDbPointVYN**, double*) override { return false; }
    double projectionPathOfLines(bool, CDbPointVYN*, CDbPointVYN*, CDbPointVYN*, CDbPointVYN*) override
    {
        return 0.0;
    }
    void progradeCriticalPath(short, CDbPointVYN*, CDbPointVYN*, const GradationData*, double) override {}
    void proGraderLines(const GradationData*) override {}
    void cTLGroupAPointInPlan(CDbPointVYN**) override {}
    void removeAllBetweenLines(CDbPointVYN*, CDbPointVYN*) override {}
    void detachLinesOnPathSelectionContour(GabaritObject*) override {}
    void modifyLineLength(CDbPointVYN*, CDbPointVYN*, double, double, bool) override {}
    void modifyLineLengthAccordingAxe(CDbPointVYN*, CDbPointVYN*, CDbPointVYN*, CDbPointVYN*, double) override {}
    bool mergeSmallCurvesGroup(double, double, short*) override { return false; }
    bool haveLine(LineObject*) override { return false; }
    bool linkIsInternalDart(LineObject*) override { return false; }

    // Darts, points and selection.
    void pICRemoveAndDestroyPartiallySelectedDart(bool) override {}
    void pICBuildDart(DartContour*) override {}
    bool isVectorInteralOfDartContour(CDbPointVYN*) override { return false; }
    void validateDartsPleatsShirrings(QListEx<CDbPointVYN*>&) override {}
    bool isGroupHasPointSelected() override { return false; }
    void groupTwoSelectedPrimeVector(bool, bool, bool*, CDbPointVYN**, CDbPointVYN**) override {}
    QListEx<CMoleculeVector> getSelectMoleculeVectors() override { return {}; }
    QListEx<CDbPointVYN*> getSelectInternalVectors() const override { return {}; }
    QListEx<CDbPointVYN*> deselectVectorsInGroupClip() override { return {}; }
    bool isIndexVectorValid(short, short, short, short, short) override { return false; }
    void copyVectorsGr1InGr2(CDbGroupObject*, bool) override {}
    void cleanTypeVectorsGroupe() override {}
    void adapterSkeletonsANewSets(const EquivalenceSets&) override {}
    void validateFeaturesVectors() override {}

    // Grading, desizing, folds and documents.
    void cancelsDesizingAndRecalculates(const GradationData*) override {}
    void desizingPermanent(const GradationData*) override {}
    void generatesDesizingAndRecalculates(short, const GradationData*) override {}
    void adjustGradationIrregularNewNest(const GradationData*, const GradationData*) override {}
    void adjustIrregAndDesizingNewNest(const GradationData*, bool) override {}
    void fitBuildCurves(short, short, double) override {}
    void PLI_removeAndDestroyFoldPartiallySelected() override {}
    bool PLI_pointGisTheFold(CDbPointVYN*, Fold**, short*) override { return false; }
    bool PLI_GrIsSegmentedIntoTheFold(CDbPointVYN*, CDbPointVYN*) override { return false; }
    void treatmentTransferPieceAPlan() override {}
    bool deselectAll() override { return false; }
    CDbVYNDocument* getDocument() override { return nullptr; }
    GradationData* getDocumentGradationData() override { return nullptr; }
    void againObjects(const GradationData*) override {}

    // Piece information, scaling and splitting lines.
    void getPieceInfoGestion(QString&, QString&, QString&, QString&, QString&, QString&, QString&, short*,
                             bool*) const override
    {
    }
    void setPieceInfoGestion(const GradationData*, const QString&, const QString&, const QString&, const QString&,
                             const QString&, const QString&, const QString&, const QString&, short, bool, bool,
                             bool) override
    {
    }
    void scaleGroup(double, double, bool, const GradationData*, const GeoPoint2D&, FctTransfer) override {}
    bool splitLine(LineObject*, const GeoPoint2D*, const GradationData*, bool, const GeoPoint2D*, LineObject**,
                   LineObject**) override
    {
        return false;
    }
    bool splitCurveLine(LineObject*, const GeoPoint2D*, const GradationData*, bool, const GeoPoint2D*, LineObject**,
                        LineObject**, double) override
    {
        return false;
    }

protected:
    NeutralPiece() = default;
    NeutralPiece(const CDbGroupObject* source, bool withControls, DbCopy mode)
        : CDbGroupObject(source, withControls, mode)
    {
    }

private:
    DbScaleInfo m_scaleInfo;
};

} // namespace TestSupport
} // namespace VynSystem
