// The piece of the shared model: a group of outlines, internal points, lines,
// darts, texts and images with its placement, plan and status. Abstract: the
// pattern and marker sides derive it and fill the document-dependent parts.
#pragma once

#include "core/QListEx.h"
#include "core/XJson.h"
#include "geometry/Polygon2D.h"
#include "geometry/Rectangle.h"
#include "model/CDbObjetVYN.h"
#include "model/GabaritObject.h"
#include "model/MoleculeVector.h"
#include "model/PointFeature.h"
#include "model/Sewing.h"
#include "model/SewingUserData.h"
#include "model/TransferMatrix.h"
#include "model/VynConjoinGlobal.h"

#include <QColor>
#include <QSize>
#include <QtGlobal>

#include <boost/function.hpp>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace VynSystem {

class CDbGroupGabaritManip;
class CDbVYNDocument;
class CurveObject;
class EquivalenceSets;
class Fold;
class GestFrames;
class DartContour;
class CDbImage;
class CDbInternalDart;
class CDbPieceInfo;
class CDbPointVYN;
class CDbViewManager;
class GradationData;
class LineObject;
class Mirror;
class SplineObject;
class TextVYN;
class TraitTree;
class VynShirring;
class t_Plan;

// The scale record of a piece.
struct VYNCONJOIN_EXPORT DbScaleInfo {
    double scaleX = 100.0; // percent
    double scaleY = 100.0; // percent
    double scaleMeasure = 0.0;
    bool lockScaleRatioXY = true;
    bool scaleGradingInfo = false;
    qint32 scaleType = 1;
};

// Switches one point between regular and irregular grading; null is refused.
VYNCONJOIN_EXPORT void V_Change_Type_Gradation(CDbPointVYN* point, const GradationData* sizes, bool irregular);

class VYNCONJOIN_EXPORT CDbGroupObject : public CDbObjetVYN {
public:
    enum eStatus : qint32 { eShape = 0, ePiece = 1, e3DPiece = 2 };
    enum eLock : qint32 { eLockAll = 0, eLockOnMaster = 1, eLockIndependent = 2, eLockNone = 3 };
    // Mode 0 renews every id; 1 is an exact duplicate (ids, clones, master, plan);
    // 2 makes a clone: a fresh id for the piece, the source's ids for what it holds.
    enum DbCopy : qint32 { eCopyNewIds = 0, eCopySameIds = 1, eCopyAsClone = 2 };
    // Whether an enumeration or renewal of ids reaches into the template.
    enum eIncludesTemplate : qint32 { eWithoutTemplate = 0, eWithTemplate = 1 };

    using FactoryP1 = boost::function<CDbGroupObject*(eStatus)>;
    using FactoryP3 = boost::function<CDbGroupObject*(const CDbGroupObject*, bool, DbCopy)>;

    ~CDbGroupObject() override;
    CDbGroupObject(const CDbGroupObject&) = delete;
    CDbGroupObject& operator=(const CDbGroupObject&) = delete;

    // Made by the registered side; FatalError before one is registered.
    static CDbGroupObject* create(eStatus status);
    static CDbGroupObject* create(const CDbGroupObject* source, bool withControls, DbCopy mode);
    static void registerImplementationP1(FactoryP1 factory);
    static void registerImplementationP3(FactoryP3 factory);
    static FactoryP1 implementationP1();
    static FactoryP3 implementationP3();

    // Deletes *piece through its virtual destructor and nulls the pointer.
    static void destroyGroup(CDbGroupObject** piece);

    QListEx<CDbObjetVYN*> subObjects() const override;
    QListEx<CDbObjetVYN*> subObjects(bool withTemplate) const;
    // A fresh id for the piece, then for every object subObjects lists.
    void changeIDs(bool withTemplate);

    // A piece never takes part in clone propagation as an object.
    bool addClone(const CDbGroupObject* master, CDbGroupObject* clone, const CDbProvideParams& params) override;
    bool removeClone(const CDbGroupObject* master, CDbGroupObject* clone, const CDbProvideParams& params) override;
    bool modifyClone(const CDbGroupObject* master, CDbObjetVYN* counterpart, CDbGroupObject* clone,
                     const CDbProvideParams& params) override;
    bool changeClonePointStatus(const CDbGroupObject* master, CDbGroupObject* clone,
                                const CDbProvideParams& params) override;
    bool modifyCloneGabairtTransfert(const CDbGroupObject* master, CDbGroupObject* clone, CDbObjetVYN* counterpart,
                                     const CDbProvideParams& params) override;
    bool cloneDifferentUtil(bool flag, CDbObjetVYN* other, const CDbGroupObject* master, CDbObjetVYN* counterpart,
                            CDbGroupObject* clone, const CDbProvideParams& params) override;
    void destroyCloneElementParamsInstant() override;

    // Persistent form of the piece with its size nest.
    using CDbObjetVYN::fromJson;
    using CDbObjetVYN::toJson;
    virtual XJsonObject toJson(const GradationData* grading) const;
    virtual void fromJson(const XJsonObject& json, const QString& name, GradationData* grading, GestFrames* frames);

    // What the pattern and marker sides implement; the slots keep this order.
    virtual void initialSegmentLengthValue() = 0;
    virtual void setBoundRectInGrading(const GeoRectangle& rect) = 0;
    virtual bool isCloneEditableFromMasterOnly() const = 0;
    virtual GeoRectangle getGroupBoundRectBySize(const GradationData* grading, short size) = 0;
    virtual GeoRectangle getGroupBoundRectBySizeWithoutFirstText(const GradationData* grading, short size) = 0;
    virtual GeoRectangle groupGetBoundRect(const GradationData* grading, short size, bool selectedOnly) = 0;
    virtual DbScaleInfo& getScaleInfo() = 0;
    virtual void setScaleInfo(DbScaleInfo& info, bool toClones) = 0;
    virtual void copyScaleParams(CDbGroupObject* other) = 0;
    virtual double calculateSegmentLength(QListEx<CDbPointVYN*>& points) = 0;
    virtual void accumulateScaleOnGadation(double factorX, double factorY) = 0;
    virtual void removeNonSelectedText() = 0;
    virtual void moveGroup(const GeoPoint2D& offset) = 0;
    virtual bool atLeastOneSewingUserSelection() = 0;
    virtual bool sPHPositionAccordingLength(CDbPointVYN* start, CDbPointVYN* end, double length,
                                            GeoPoint2D* position, CDbPointVYN** stepFrom, CDbPointVYN** stepTo,
                                            bool* beyond, bool* onStepEnd, double* walked, GabaritObject** outline,
                                            CurveObject** curve, LineObject** line)
        = 0;
    virtual void initializeGrDesizing(CDbGroupObject* target, const GradationData* grading, const GeoPoint2D* click,
                                      double tolerance, bool positionsOnly, short size, CDbPointVYN** first,
                                      CDbPointVYN** last)
        = 0;
    virtual void calculateLength(QListEx<double>& lengths, const GradationData* grading, const GeoPoint2D* click,
                                 double tolerance, CDbPointVYN** first, CDbPointVYN** last)
        = 0;
    virtual bool divideSegment(double step, const GradationData* grading, GabaritObject* outline, LineObject* line,
                               CurveObject* curve, bool forward, CDbPointVYN** newPoint, CDbPointVYN** previous,
                               CDbPointVYN** current, CDbPointVYN** next, double* remaining)
        = 0;
    virtual bool divideSegment(double step, const GradationData* grading, GabaritObject* outline, LineObject* line,
                               CurveObject* curve, bool forward, CDbPointVYN** newPoint, CDbPointVYN** previous,
                               CDbPointVYN** current, CDbPointVYN** next, double* remaining,
                               CurveObject** firstCurve, CurveObject** secondCurve)
        = 0;
    virtual void setGrainLineLength(double length, bool horizontal) = 0;
    virtual bool getSuperimposedLine(LineObject* line, LineObject** found) = 0;
    virtual QListEx<CDbPointVYN*> getAllElements() = 0;
    virtual bool isGroupValid() = 0;
    virtual void lineListOfCutLines(const QListEx<CDbPointVYN*>& points, QListEx<LineObject*>& lines) = 0;
    virtual void attachLinesFromVector(CDbPointVYN* point) = 0;
    virtual void removeLineNoSelect() = 0;
    virtual QListEx<LineObject*> getSelectLines(bool withSeamLines) = 0;
    virtual QListEx<LineObject*> getAllLines() = 0;
    virtual CDbPointVYN* getLineHybridVector(LineObject* line, bool internal) = 0;
    virtual short groupSelectedLinesQty() = 0;
    virtual bool liesAreRight(CDbPointVYN* a, CDbPointVYN* b, QListEx<LineObject*>& straight) = 0;
    virtual bool isBetweenLink(const CDbPointVYN* a, const CDbPointVYN* b, LineObject** line) = 0;
    virtual bool linkIsGroupUnit(LineObject* line) = 0;
    virtual bool linkIsMixed(GabaritObject* outline, LineObject* line) = 0;
    virtual bool linkUnitIsMixed(GabaritObject* outline, LineObject* line, CDbPointVYN** contourEnd,
                                 CDbPointVYN** internalEnd)
        = 0;
    virtual bool linkIsTollPurBranch(CDbPointVYN* from, CDbPointVYN* to) = 0;
    virtual bool justALinkInSelectionPlan(LineObject** line) = 0;
    virtual void reporterVectLinkPur(CDbPointVYN* start, double distance, const GradationData* nest,
                                     PointFeature::PointAttribute attribute, bool isMatchPoint, short* error)
        = 0;
    virtual void tieLinksOnPathSelectionContour(GabaritObject* outline) = 0;
    virtual bool lineIsPure(CDbPointVYN* start, CDbPointVYN** end, double* length) = 0;
    virtual double projectionPathOfLines(bool flag, CDbPointVYN* from, CDbPointVYN* to, CDbPointVYN* axisA,
                                         CDbPointVYN* axisB)
        = 0;
    virtual void progradeCriticalPath(short mode, CDbPointVYN* from, CDbPointVYN* to, const GradationData* nest,
                                      double totalLength)
        = 0;
    virtual void proGraderLines(const GradationData* nest) = 0;
    virtual void cTLGroupAPointInPlan(CDbPointVYN** point) = 0;
    virtual void removeAllBetweenLines(CDbPointVYN* from, CDbPointVYN* to) = 0;
    virtual void detachLinesOnPathSelectionContour(GabaritObject* outline) = 0;
    virtual void modifyLineLength(CDbPointVYN* from, CDbPointVYN* to, double change, double pathLength,
                                  bool proportional)
        = 0;
    virtual void modifyLineLengthAccordingAxe(CDbPointVYN* from, CDbPointVYN* to, CDbPointVYN* axisA,
                                              CDbPointVYN* axisB, double change)
        = 0;
    virtual bool mergeSmallCurvesGroup(double maxLength, double tolerance, short* error) = 0;
    virtual bool haveLine(LineObject* line) = 0;
    virtual bool linkIsInternalDart(LineObject* line) = 0;
    virtual void pICRemoveAndDestroyPartiallySelectedDart(bool withPunches) = 0;
    virtual void pICBuildDart(DartContour* dart) = 0;
    virtual bool isVectorInteralOfDartContour(CDbPointVYN* point) = 0;
    virtual void validateDartsPleatsShirrings(QListEx<CDbPointVYN*>& points) = 0;
    virtual bool isGroupHasPointSelected() = 0;
    virtual void groupTwoSelectedPrimeVector(bool withCurveControls, bool withTextsAndGrainLine, bool* more,
                                             CDbPointVYN** first, CDbPointVYN** second)
        = 0;
    virtual QListEx<CMoleculeVector> getSelectMoleculeVectors() = 0;
    virtual QListEx<CDbPointVYN*> getSelectInternalVectors() const = 0;
    virtual QListEx<CDbPointVYN*> deselectVectorsInGroupClip() = 0;
    virtual bool isIndexVectorValid(short outlineIndex, short contourPointIndex, short curveIndex,
                                    short internalPointIndex, short lineIndex)
        = 0;
    virtual void copyVectorsGr1InGr2(CDbGroupObject* target, bool positionsOnly) = 0;
    virtual void cleanTypeVectorsGroupe() = 0;
    virtual void adapterSkeletonsANewSets(const EquivalenceSets& sets) = 0;
    virtual void validateFeaturesVectors() = 0;
    virtual void cancelsDesizingAndRecalculates(const GradationData* nest) = 0;
    virtual void desizingPermanent(const GradationData* nest) = 0;
    virtual void generatesDesizingAndRecalculates(short size, const GradationData* nest) = 0;
    virtual void adjustGradationIrregularNewNest(const GradationData* newNest, const GradationData* oldNest) = 0;
    virtual void adjustIrregAndDesizingNewNest(const GradationData* nest, bool keepGeometry) = 0;
    virtual void fitBuildCurves(short first, short second, double tolerance) = 0;
    virtual void PLI_removeAndDestroyFoldPartiallySelected() = 0;
    virtual bool PLI_pointGisTheFold(CDbPointVYN* point, Fold** fold, short* side) = 0;
    virtual bool PLI_GrIsSegmentedIntoTheFold(CDbPointVYN* a, CDbPointVYN* b) = 0;
    virtual void treatmentTransferPieceAPlan() = 0;
    // True when the piece itself was selected.
    virtual bool deselectAll() = 0;
    virtual CDbVYNDocument* getDocument() = 0;
    virtual GradationData* getDocumentGradationData() = 0;

    // Defaults the pattern side replaces; the marker side keeps them.
    virtual bool validateGrSegmentsPureHybrids(QListEx<CDbPointVYN*>& ends);
    virtual void restoreSegmentLengthData(double length, CDbPointVYN* start, CDbPointVYN* end,
                                          QListEx<CDbPointVYN*> path, bool current);
    virtual void identifyIDs(std::set<CDbID>* ids) const;
    virtual bool isGroupHasObjectSelected();
    virtual bool isVectorCurveOfLine(CDbPointVYN* point, LineObject** line);
    virtual bool isInOnlyOneExceptionLine(LineObject* except, CDbPointVYN* point, LineObject** line);
    virtual bool isUnitLink(LineObject* line);
    virtual void redistributesEvolutionLines();
    virtual void putAZeroEvolutions();
    virtual void soustractionMiroirGroupe(CDbGroupObject* copy, short size, short* error);
    virtual void pointACtlGroupInPlan(CDbPointVYN** point);
    virtual void pointAFittingGroupInPlan(CDbPointVYN** point);
    virtual void cancelsDesizing(const GradationData* nest, bool recalculate);

    // The side's copy: a side calls copyGroup from it.
    virtual void initializeGroup(const CDbGroupObject* source, bool withControls, DbCopy mode, eStatus status) = 0;
    // Resets the piece to a fresh one of the given status; run only on freshly
    // constructed pieces, so it frees nothing the cleared pointers held.
    virtual void initializeGroup(eStatus status);
    // Only the marker side renews ids and selects this way.
    virtual void changeIDs(eIncludesTemplate mode);
    virtual void selectionAllGroup(bool selected, bool withTemplate);
    virtual bool interDartInternal(GeoPoint2D* a, GeoPoint2D* b);
    virtual void againObjects(const GradationData* grading) = 0;
    virtual void adjustTextPieceInfo(const GradationData* grading, short mode, const QListEx<int>& sizes, short size,
                                     const QString& documentName, const QString& extraText, short flags);
    virtual bool blockGroupe(double distance, const GradationData* grading);
    virtual CDbGroupObject* createRectangle(CDbPointVYN& origin, double height, double width,
                                            const GradationData* grading);
    virtual CDbGroupObject* blockGroupRectangular(GradationData* grading, double left, double top, double right,
                                                  double bottom, short first, short second);
    // The size nest of the piece's document; only the document sides know it.
    virtual GradationData* getGradation() const;
    virtual void addSubObjectsWithOrWithoutTemplate(QListEx<CDbObjetVYN*>* objects,
                                                    const eIncludesTemplate& with) const;
    // Refreshes the extents after points changed.
    virtual void setMinMaxGroup(bool withGrading, bool force) = 0;
    virtual void setGradationMode(eModeGradation mode);
    // Turns one outline into lines of the piece.
    virtual bool transformGabaritInLine(GabaritObject* outline, LineObject** first, LineObject** last, bool flag) = 0;
    virtual void getPieceInfoGestion(QString& patternNo, QString& name, QString& description, QString& pieceCode,
                                     QString& referenceCode, QString& markerId, QString& fabricId, short* quantity,
                                     bool* single) const
        = 0;
    virtual void setPieceInfoGestion(const GradationData* grading, const QString& documentName,
                                     const QString& patternNo, const QString& name, const QString& description,
                                     const QString& pieceCode, const QString& referenceCode,
                                     const QString& markerId, const QString& fabricId, short quantity, bool single,
                                     bool refreshTexts, bool withTemplate)
        = 0;
    // The point of `other` at the place `point` has here, by the side's structure.
    virtual CDbPointVYN* equivalentVectorOfGroup(CDbGroupObject* other, const CDbPointVYN* point) const = 0;
    // Merges two points the outline manager allowed to merge.
    virtual void mergingVectors(CDbPointVYN* first, CDbPointVYN* second, CDbPointVYN* kept,
                                GabaritObject* firstOutline, GabaritObject* secondOutline)
        = 0;
    virtual void scaleGroup(double scaleX, double scaleY, bool withGrading, const GradationData* grading,
                            const GeoPoint2D& centre, FctTransfer transfer)
        = 0;
    virtual bool splitLine(LineObject* line, const GeoPoint2D* at, const GradationData* grading, bool byDirection,
                           const GeoPoint2D* direction, LineObject** first, LineObject** second)
        = 0;
    virtual bool splitCurveLine(LineObject* line, const GeoPoint2D* at, const GradationData* grading,
                                bool byDirection, const GeoPoint2D* direction, LineObject** first,
                                LineObject** second, double tolerance)
        = 0;
    // Moving a point that several curves share: only the pattern side reshapes them.
    virtual bool canModifyMultipleCurvesByRegularPoint(QListEx<CurveObject*>* curves, CDbPointVYN* point,
                                                       double tolerance);
    virtual bool canModifyMultipleCurvesByControlPoint(QListEx<CurveObject*>* curves, CDbPointVYN* point,
                                                       double tolerance);
    virtual bool modifyMultipleCurvesByRegularPoint(QListEx<CurveObject*>& curves, CDbPointVYN* point,
                                                    const GeoPoint2D& shift);
    virtual bool modifyMultipleCurvesByControlPoint(QListEx<CurveObject*>& curves, CDbPointVYN* point,
                                                    const GeoPoint2D& shift);
    // True when every spline of the piece became plain curves.
    virtual bool transformSplineToBezier(const GradationData* grading);

    // Status.
    eStatus status() const { return m_status; }
    void setStatus(eStatus status) { m_status = status; }
    bool isPiece() const { return m_status == ePiece || m_status == e3DPiece; }
    bool is3DPiece() const { return m_status == e3DPiece; }

    // Grain line: a piece has one, a shape none; the centre lives in the piece information.
    bool getGrainLine() const { return isPiece(); }
    CDbPointVYN* getGrainLineCenter() const;
    bool getSelectionGrainLine() const;
    void setSelectionGrainLine(bool selected);
    // Keeps a placed grain line inside its area; one left at the origin stays there.
    void calculateGrainLine();
    void getGrainLineFeature(bool* left, bool* right, double* length) const;
    void setGrainLineFeature(bool left, bool right, double length);
    // The area's width times the ratio, never under the shortest drawable line.
    double getGrainLineLength() const;
    // The first outline's box, shrunk by its margin; default for a piece without outlines.
    GeoRectangle getGrainLineRectMinMax() const;
    // The ends in one size; graded with a null nest is refused.
    void getGrainLineEndPoint(bool graded, const GradationData* nest, short size, double* xStart, double* xEnd,
                              double* y) const;
    GeoRectangle getGrainLineBoundingRect(bool graded, const GradationData* nest, short size) const;
    // Moves the centre in the base size; its grading stays.
    void setGrainLinePos(double x, double y);
    // Puts the grain line and the piece-information text at the inner centre.
    void centerGrainLineAndTextPieceInfo();
    // The inner centre of the first outline; unchanged without outlines.
    void calculateCenter(double* x, double* y) const;
    // The first text's centre; a piece only, which must hold a text.
    void setTextPieceInfoPos(double x, double y);
    // p becomes the centre of the piece's bounding rectangle.
    void centerGravity(GeoPoint2D* p) const;
    // The area centroid of a closed polygon; a zero area sets ok false (refused without ok).
    static GeoPoint2D gravity(const std::vector<GeoPoint2D>& vertices, bool* ok);
    // The strip of clone, lock and scale emblems; invalid when none is shown.
    QSize emblemsSize() const;

    // Lock: 1 and 2 belong to clones; any value a piece cannot hold becomes 3.
    eLock Lock() const { return m_lock; }
    void setLock(eLock lock);
    void setLockGroup(bool lockAll) { setLock(lockAll ? eLockAll : eLockNone); }
    bool isLocked() const;
    bool acceptsPropagation() const { return m_lock == eLockOnMaster || m_lock == eLockNone; }
    bool hasIcons() const;

    QColor color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }
    bool getSelection() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    // The piece's flag, then every part of it.
    void selectionAllGroup(bool selected);
    // Every part of the piece; true when some flag changed.
    bool setSelectionGroupObjects(bool selected);
    bool isGroupAllSelected() const;
    // Condition 1 selected, 2 unselected, 0xFFFF every point; the type list {12} takes every type.
    enum eSelectVectorCondition : qint32 { kSelectedPoints = 1, kUnselectedPoints = 2, kEveryPoint = 0xFFFF };
    static constexpr PointFeature::PointType kEveryPointType = PointFeature::PointType(12);
    QListEx<CDbPointVYN*> getVectors(eSelectVectorCondition condition, QListEx<PointFeature::PointType> types);
    QListEx<CDbPointVYN*> getSelectElements() const;
    // Appends the ids of what is selected; answers whether all of the piece is.
    bool getSelectedObjects(QListEx<CDbID>& ids);
    // Selects the points, texts, seams and seam corners of those ids; deselects nothing.
    void setSelectionObjects(const QListEx<CDbID>& ids);
    bool isDisplay() const { return m_display == 1; }

    // The plan is not owned; setting it reaches every template down the chain.
    t_Plan* Plan() const { return m_plan; }
    void setPlan(t_Plan* plan);

    // The next piece of a chain kept by the marker side; not owned.
    CDbGroupObject* nextPiece() const { return m_nextPiece; }
    void setNextPiece(CDbGroupObject* next) { m_nextPiece = next; }

    // Master and clones, by id through the plan.
    bool isClone() const { return m_masterId != CDbID::kIdZero; }
    bool isMaster() const { return !m_clones.isEmpty(); }
    QListEx<CDbID> clones() const { return m_clones; }
    CDbID marster() const { return m_masterId; }
    void setMarster(const CDbID& master) { m_masterId = master; }
    CDbGroupObject* getMarster() const;
    // A master missing from the plan, or a cycle read from a file, ends the chain:
    // that piece counts as a root.
    short getGeneration() const;
    CDbGroupObject* getRacine() const;
    static CDbGroupObject* findGroupeByID(const t_Plan* plan, CDbID id);
    void addClone(CDbID id, bool append);
    bool removeClone(CDbID id);
    void removeCloneRelations();
    // Drops the ids the plan no longer holds; each clone is followed by its own
    // clones when recursive, each piece listed once.
    QListEx<CDbGroupObject*> cloneObjects(bool recursive);

    // Seam, corner and cut-contour ids flow from `other`'s first outline into this
    // piece's when the two outlines share their id.
    void copySewingsID(CDbGroupObject* other);
    void copyCornerID(CDbGroupObject* other);
    void copyContourSewingID(CDbGroupObject* other);

    // Template: an owned duplicate of the piece kept with it.
    CDbGroupObject* getTemplate() const { return m_templateGroup.get(); }
    bool hasTemplate() const { return m_templateGroup != nullptr; }
    bool isTemplate() const { return m_templateFlag; }
    void createTemplate(bool make);
    // Takes ownership of `templatePiece`; the piece's own template is kept.
    void setTemplate(CDbGroupObject* templatePiece);
    std::unique_ptr<CDbGroupObject> detachTemplate();
    void deleteTemplate();

    // Mirror, owned; setting the one held changes nothing.
    Mirror* Miroir() const { return m_mirror.get(); }
    bool isMirror() const { return m_mirror != nullptr; }
    void setMirror(Mirror* mirror);

    // View manager, owned; setting the one held changes nothing.
    CDbViewManager* getViewManager() const { return m_viewManager.get(); }
    void setViewManager(CDbViewManager* manager);

    FctTransfer* fCTTransfer() { return &m_transfer; }
    const FctTransfer* fCTTransfer() const { return &m_transfer; }
    GeoRectangle getBoundRect() const { return m_boundRect; }
    void setBoundRect(const GeoRectangle& rect) { m_boundRect = rect; }
    bool boundRectInGradingIsToRecalculate() const { return m_boundRectInGradingToRecalculate; }
    void setBoundRectInGradingIsToRecalculate(bool on) { m_boundRectInGradingToRecalculate = on; }
    double gradingScaleX() const { return m_gradingScaleX; }
    double gradingScaleY() const { return m_gradingScaleY; }
    eModeGradation gradingMode() const { return m_gradingMode; }
    // Down the template chain; a change notifies.
    void setGradingMode(eModeGradation mode);
    // Mode 1 rules the seams; without a seam on the first outline the answer is 3.
    eModeGradation sewingGradingMode() const;
    void setSewingGradingMode(eModeGradation mode);
    // Every point of the piece and its template, regular or irregular.
    void changeTypeGradation(const GradationData* sizes, bool irregular);
    const DbScaleInfo& scaleInfo() const { return m_scaleInfo; }
    void setScaleInfoRecord(const DbScaleInfo& info) { m_scaleInfo = info; }
    bool isScale() const;

    // Before p moves by `shift`, the controls of a spline holding p follow in
    // proportion to their length along it; a zero divisor leaves the spline.
    void shiftSplineInnerPoints(SplineObject* spline, CDbPointVYN* point, const GeoPoint2D& shift);

    // Change notification: the cached rectangle is stale, then the bound callback runs.
    void emitChanged();
    void setChangedCallback(boost::function<void()> callback) { m_changedCallback = std::move(callback); }

    // Outlines: an owned chain kept by the outline manager.
    GabaritObject* getGabarits() const;
    // The piece's user seams, each with its characteristics computed.
    SewingUserList getUserSewings() const;
    GabaritObject* currentGabarit() const { return m_currentGabarit; }
    // The outline cursor is a walk position, not piece state: const callers walk too.
    GabaritObject* getFirstGabarit() const;
    GabaritObject* getNextGabarit() const;
    GabaritObject* getLastGabarit();
    short getGabaritsNumber() const;
    GabaritObject* getGabaritByIndex(short index) const;
    short getGabaritIndex(GabaritObject* outline) const;
    bool getGabaritFromID(const CDbID& id, GabaritObject** outline) const;
    GabaritObject* getUniqueGabarit() const;
    bool isGroupHasUniqueGabarit(GabaritObject** outline) const;
    bool findPointInWhichGabarit(GeoPoint2D* position, GabaritObject** outline) const;
    short groupSelectedGabaritQty() const;
    void addAGabarit(GabaritObject* outline);
    // Unlinks without destroying.
    void removeAGabarit(GabaritObject* outline);
    eSewingStatus getSewingState() const;
    eSewingStatus getGroupSewingStatus();
    bool isSeamless() const;
    bool isVectorContour(const CDbPointVYN* point, GabaritObject** outline) const;
    bool isInPolygon(GabaritObject* outline, GeoPoint2D* position, bool* onContour, double tolerance) const;
    bool possibilityFusionVectors(CDbPointVYN* p1, CDbPointVYN* p2, double tolerance, GabaritObject* outline1,
                                  GabaritObject* outline2, CDbPointVYN** survivor) const;
    bool pointIsInClipOrShirringOfTheMasterAndNotClone(CDbPointVYN* a, CDbPointVYN* b, GabaritObject* cloneOutline,
                                                       CDbPointVYN* cloneA, CDbPointVYN* cloneB) const;
    bool transformGabaritsInLine(bool flag);

    // Internal points: an owned open chain through the points' own links.
    CDbPointVYN* groupVectors() const { return m_firstVector; }
    CDbPointVYN* groupFirstVector();
    CDbPointVYN* groupNextVector();
    CDbPointVYN* groupLastVector();
    bool groupEndVector() const { return m_currentVector == nullptr; }
    short groupVectorQty() const;
    void groupAddVector(CDbPointVYN* point);
    // Inserts before a listed point; a point still linked anywhere is refused.
    void groupAddVectorBefore(CDbPointVYN* point, CDbPointVYN* ref);
    void groupAddCurrentVector(const CDbPointVYN* point);
    // Unlinks without destroying; the cursor is cleared.
    void groupRemoveVector(CDbPointVYN* point);
    bool isGroupVector(const CDbPointVYN* point) const;
    short groupGetVectorIndex(const CDbPointVYN* point) const;
    CDbPointVYN* groupGetVectorByIndex(short index) const;
    QListEx<CDbPointVYN*> groupVectorsList() const;
    CDbPointVYN* groupGetNextVector() const;
    CDbPointVYN* groupGetPreviousVector() const;
    // The first piece point of type 1 or 2 strictly within the tolerance window.
    bool groupVectorSamePosition(const CDbPointVYN* point, double tolerance, CDbPointVYN** found);
    // The address of a point: (outline index, kind, index) or (0, 1, piece index).
    void getIndexVector(const CDbPointVYN* point, short* outlineIndex, eLinePoint* kind, short* index,
                        short* pieceIndex) const;
    // Unresolvable: "Unexpected Data" when read from data (flag), else "Invalid Operation".
    CDbPointVYN* getSortVectorIndex(bool flag, short outlineIndex, eLinePoint kind, short index,
                                    short pieceIndex) const;
    CDbPointVYN* accordingFoundVectorIndex(short outlineIndex, short contourIndex, short curveIndex,
                                           short pieceIndex, short lineIndex, bool flag) const;
    // The outline of `other` at the place `outline` has here.
    GabaritObject* groupEquivalent(const CDbGroupObject* other, const GabaritObject* outline) const;
    // Removes the contour points of the first outline strictly between a and b.
    void destroyContourBetween(CDbPointVYN* a, CDbPointVYN* b, bool forward);
    // On the first outline, `newPoint` replaces `oldPoint`, which is destroyed.
    void replaceVectorContour(CDbPointVYN* oldPoint, CDbPointVYN* newPoint, bool forward);
    void removeVIsolatedGroupsAndUnselectedText();
    bool mergeVectorsLayerGroup(double tolerance);
    bool validateVectorsGroups(const CDbInternalDart* dart) const;
    bool validateVectorsGroups(const CDbImage* image) const;
    static bool verifierGabaritsEvenVectors(const QListEx<CDbGroupObject*>& pieces);
    bool isVectorInGroupCurve(const CDbPointVYN* point, bool lines, bool ends, bool intermediates, bool controls,
                              GabaritObject** outline, LineObject** line, CurveObject** curve) const;
    bool isVectorInGroupCurve(const CDbPointVYN* point, bool lines, bool ends, bool intermediates,
                              bool controls) const;

    // The point of `other` that corresponds to `point` of this piece: by the
    // sides' structural equivalence, or by id.
    CDbPointVYN* vectorEquivalent(CDbGroupObject* other, const CDbPointVYN* point, bool byStructure) const;
    // Every line, dart, image, curve, fold and shirring of the piece that uses
    // `oldPoint` uses `newPoint` instead; neither point is destroyed.
    void replaceVectorInObjects(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint);

    // Images, owned, in list order.
    QListEx<CDbImage*>& getImages() { return m_images; }
    const QListEx<CDbImage*>& getImages() const { return m_images; }
    void addImage(CDbImage* image);
    void addImageEnd(CDbImage* image);
    short grImageNumber() const { return static_cast<short>(m_images.size()); }
    void grRemoveImage(CDbImage* image);
    void removeImages(bool selected);
    // The index output is left as it was when no image holds the point.
    bool grInImage(CDbPointVYN* point, CDbImage** image, short* corner) const;
    double grLgHavingSegmentWithImage(CDbPointVYN* a, CDbPointVYN* b);
    double grLgHavingSegmentWithInter(CDbPointVYN* a, CDbPointVYN* b);

    // Piece information, owned.
    CDbPieceInfo* pieceInfo() const { return m_pieceInfo.get(); }
    QString getName() const;
    void setName(const QString& name);
    void getPieceInfoMarker(bool* rotation, bool* flag4, bool* flag5, bool* flag3, bool* flag6, bool* flag7,
                            short* angle) const;
    void setPieceInfoMarker(bool rotation, bool flag4, bool flag5, bool flag3, bool flag6, bool flag7, short angle);

    // Internal lines: an owned chain through LineObject::next(); a line that
    // leaves it through removeALine alone belongs to the caller.
    LineObject* groupGetFirstLine() const { return m_firstLine; }
    LineObject* groupLines() const { return m_firstLine; }
    // Puts the line in front; false (nothing changed) when its two ends are the
    // same point, true (nothing changed) when it is already in the chain.
    bool addLine(LineObject* line);
    // Appends the line and leaves the line cursor on it.
    void addLineEnd(LineObject* line);
    // Unlinks without destroying; the line cursor is cleared.
    void removeALine(LineObject* line);
    // Destroys the line's curve, unlinks and deletes the line; its end points stay.
    void removeAndDestroyLine(LineObject** line);
    QListEx<LineObject*> getLinesList() const;
    // Whether some line has the point as V1 or V2 (pointer identity).
    bool isInALine(const CDbPointVYN* point) const;
    // Appends every line touching the point, in chain order; returns how many.
    short isInAndWhichLines(const CDbPointVYN* point, QListEx<LineObject*>& lines) const;

    // Walking the chain with the line cursor.
    LineObject* groupFirstLine();
    LineObject* groupNextLine();
    LineObject* groupLastLine();
    void groupAddCurrentLine(const LineObject* line);
    bool groupEndLine() const { return m_currentLine == nullptr; }
    LineObject* groupGetNextLine() const;
    short groupLinesQty() const;
    // 1-based; no such line: AssertionError.
    LineObject* groupGetLineByIndex(short index) const;
    // -1 when absent.
    short groupGetLineIndex(const LineObject* line) const;
    // A new line a-b put in front and selected ends; a line with equal ends is
    // made and handed back but not taken.
    void addLine(CDbPointVYN* a, CDbPointVYN* b, LineObject** line);

    // Lines and points.
    bool isInAndWhichLine(const CDbPointVYN* point, LineObject** line) const;
    short howManyIsInLine(const CDbPointVYN* point) const;
    bool isGroupLine(const CDbPointVYN* a, const CDbPointVYN* b, QListEx<LineObject*>& lines) const;
    bool isGroupLine(const CDbPointVYN* a, const CDbPointVYN* b, LineObject** line);
    // The only other line at the point, or null.
    LineObject* groupOtherLine(const LineObject* line, const CDbPointVYN* point);
    bool isInSelectedExceptLine(const CDbPointVYN* point, const CDbPointVYN* other, LineObject** line) const;
    bool isTheFocusOfTwoLines(const CDbPointVYN* point, LineObject** first, LineObject** second, bool noCurve);
    bool linkIsInAStandard(const CDbPointVYN* point, short type, LineObject** line);
    bool grInImageLink(const LineObject* line) const;
    bool validateLinesForImage(const QListEx<LineObject*>& lines) const;

    // Attaching, detaching and replacing points in lines.
    enum eAttachMode : qint32 { e_Attacher_Liens = 1 };
    void attachAlllinesOnAVector(CDbPointVYN* point, qint32 mode);
    void attachingAllStandardsLinesOnAVector(CDbPointVYN* point);
    void detachAllLinksOnVector(CDbPointVYN* point);
    void detachAllStandardsLinesOnAVector(CDbPointVYN* point);
    // Both points on one ring: the walk from p to q then cannot miss q.
    void detachLinesBetweenContour(CDbPointVYN* p, CDbPointVYN* q);
    void replaceVectorInLines(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint);
    void replaceVectorInStandardsLines(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint);

    // Removing lines.
    void removeLineListLines(const QListEx<LineObject*>& lines);
    // Destroys the simple chain of lines from p (starting with `line`) to q; the
    // inner points are handed back. A chain that is not simple is refused whole.
    void removeAllLinksBetweenTwo(LineObject* line, CDbPointVYN* p, CDbPointVYN* q, QListEx<CDbPointVYN*>& points);
    void removeRelatedLinesOfGroup(const QListEx<LineObject*>& keep, bool unselected);
    void removeSameLines();
    void ajusteTypeLinesInternes();
    void setVectorOnContourAndInternalLine();
    // Destroys a piece point that nothing uses any more: no line, image, dart or fold.
    void dropPointIfOrphaned(CDbPointVYN* point);

    // Cutting along a chain of lines. The chain's points go into the outline's ring after
    // q, running toward p; a list given from p is reversed first.
    void rebuildContourWithCuttingLines(GabaritObject* outline, CDbPointVYN* p, CDbPointVYN* q,
                                        QListEx<LineObject*>& cutLines, const GradationData* gradation);
    // Lines ending where a new ring point of the first outline now lies (strictly between
    // p and q) end on that point; the piece points they left are destroyed.
    void addLinesToCutLine(CDbPointVYN* p, CDbPointVYN* q);
    // Lines touching the cut end on the first outline's ring points at their ends' places.
    void removeTheVectorGroupsOnCuttingLineInSavingLines(const QListEx<LineObject*>& cutLines);
    // The ring stretch from p to q becomes lines of type 10; p and q become neighbours.
    void cTRReplaceForContourLines(GabaritObject* outline, CDbPointVYN* p, CDbPointVYN* q);

    // Contact of lines: the point p where exactly l1 and l2 meet goes and they merge.
    void removeAndDestroyBetweenTwoPointLine(LineObject* l1, LineObject* l2, CDbPointVYN* p, bool* merged);
    // Straight merge; the survivor is left in *l1 or *l2, the other line and *p are destroyed.
    void contactLinesRight(LineObject** l1, LineObject** l2, CDbPointVYN** p);
    // Merges two curve lines at *p into one curve line; null (and *merged false, the lines
    // unchanged) when the curves cannot be combined.
    LineObject* triesContactLineCurve(LineObject* l1, LineObject* l2, CDbPointVYN** p, bool* merged);
    // Where exactly two lines meet at *p, merges them into one line with a new curve whose
    // control point takes *p's data; *p then designates that control point.
    void removeCommonPointOfTwoCurves(CDbPointVYN** p);

    // Curve links: the chain of straight links from a (starting with `line`) to b becomes
    // curve links fitted within the tolerance. The whole chain is checked first.
    void buildCurvesOnLinks(LineObject* line, CDbPointVYN* a, CDbPointVYN* b, short s, short t, double tolerance);
    // A curve line from a to b shaped by *middle, which is destroyed (*middle becomes null).
    void generatesCurveLink(CDbPointVYN* a, CDbPointVYN* b, CDbPointVYN** middle, CurveObject** curve);

    // Line trees: one node per line, roots kept by the piece.
    QListEx<TraitTree*> getTrainsList() const { return m_traitTrees; }
    static TraitTree* Obtenir_Trait_De_Groupe(const CDbGroupObject* piece, const LineObject* line);
    // After `line` was cut in two, a node for `newLine` (the part first in the
    // stroke) goes between the line's node and its trunk.
    void divideLineTree(LineObject* line, LineObject* newLine);

    // The next line of type 10 or 11 at `point` other than `previous`; `far` its other end.
    LineObject* pICGetLineNext(const LineObject* previous, const CDbPointVYN* point, CDbPointVYN** far);
    // The lines along a contour dart's legs, from the last found to the one at the close end.
    QListEx<LineObject*> pICOrderedListOfLinksFormedDartContour(const DartContour* dart);
    // A line of type 10 in the ordered lines of a contour dart, with that dart.
    bool pICIsLine(const LineObject* line, DartContour** dart = nullptr);
    // The first outline's dart that holds the point among its points 2-6 and 17.
    bool pICIsToWhichDart(const CDbPointVYN* point, DartContour** dart, short* number) const;

    // Contour dart punches (slots 7 to 16) and leg lines.
    void pICAddAPunch(DartContour* dart, short index, bool addToPiece);
    void pICBuildPunchesOldVersion(DartContour* dart, bool legPunches);
    void pICCreateAndAddLinesInGroup(DartContour* dart);
    // The lines of one type (10 or 11) growing breadth-first from `start`; growth
    // stops at lines touching `stop`. `found`, when given, accumulates them.
    QListEx<LineObject*> pICGetTreeLines(const DartContour* dart, short type, CDbPointVYN* start,
                                         CDbPointVYN* stop, const QListEx<LineObject*>& frontier,
                                         QListEx<LineObject*>* found);
    // The pivot or a pleat point of some contour dart.
    bool pICIsInternalVector(const CDbPointVYN* point) const;
    // An end of a line of the dart's ordered lines.
    bool pICIsInternalVector(const DartContour* dart, const CDbPointVYN* point);
    // The dart's lines from its close end to its other end, then the contour back.
    GeoPolygon2D<GeoPoint2D> pICPolygone2D(const DartContour* dart);
    double pICGetLgInterSegment(const DartContour* dart, const CDbPointVYN* a, const CDbPointVYN* b);
    double pICGabgetLgWithInterSegment(const GabaritObject* outline, const CDbPointVYN* a, const CDbPointVYN* b);

    // Piece-wide contour dart questions: outlines in piece order, first match.
    bool pICIsVectorOfCapuchin(CDbPointVYN* point, DartContour** dart) const;
    bool pICIsIntermediateWhichDart(CDbPointVYN* point, DartContour** dart) const;
    bool pICIsWhichInternalDart(CDbPointVYN* point, DartContour** dart, short* index);
    bool pICIsSegmentedIntoDart(CDbPointVYN* a, CDbPointVYN* b) const;
    bool pICIsInWhichPunchedDart(const CDbPointVYN* point, DartContour** dart, short* index) const;

    // Passes over an outline's contour darts.
    void pICGabCalculateAllContourDarts(GabaritObject* outline, const GradationData* grading, bool flag);
    void pICGabAdjustNeckTypeVectorsAndLines(GabaritObject* outline);
    void pICGabToExternalState(GabaritObject* outline);
    void pICToExternalState();

    // Fold punches: sides 1 and 2, indexes 3 to 5.
    void PLI_addAPunch(Fold* fold, short side, short index, bool addToPiece);
    void PLI_removeAPunch(Fold* fold, short side, short index);
    void PLI_removeTaps(Fold* fold);
    // A punch still used by a line or an image stays in the piece as a plain point.
    void PLI_setWithPunch(Fold* fold, short side, short index, bool with);
    void PLI_adjustNeckTypePunches(Fold* fold, bool inSeam);
    void PLI_gabAdjustNeckTypePunches(GabaritObject* outline);
    // Passes over an outline's folds; the calculated flags are all false afterwards.
    void PLI_calculateAllTheFoldsGab(GabaritObject* outline, const GradationData* grading, bool flag);
    void PLI_gabToExternalState(GabaritObject* outline);
    void PLI_GrToExternalState();

    // Piece-wide fold and shirring questions: outlines in piece order, first match.
    bool PLI_GrIsInAFold(CDbPointVYN* point) const;
    bool PLI_isGrPunchFold(CDbPointVYN* point, GabaritObject** outline, Fold** fold, short* side,
                           short* index) const;
    bool PLI_isIntermediateInGrFold(CDbPointVYN* point, Fold** fold, short* side) const;
    bool PLI_vectorGisTheCapuchin(CDbPointVYN* point, Fold** fold, short* side) const;
    bool SHR_whatIsSegmentedIntoGrShirring(CDbPointVYN* a, CDbPointVYN* b, GabaritObject** outline,
                                           VynShirring** shirring, short* side) const;
    // Whether the segment crosses a contour dart, internal dart, image, fold, user
    // seam or shirring, in that order.
    bool interDartPleatCoutureShirring(GabaritObject* outline, GeoPoint2D* a, GeoPoint2D* b);

    // Fold transformations: they need the closed contour paths of the seam code.
    void PLI_closeToFoldTransformations(GabaritObject* outline, CDbPointVYN* a, CDbPointVYN* b, CDbPointVYN* c,
                                        CDbPointVYN* d, bool direction);
    void PLI_foldFold(GabaritObject* outline, Fold* fold);
    // Takes a contour dart away: its span leaves the contour, which runs along its
    // legs instead, and the dart and its legs are destroyed.
    void removeClipContour(GabaritObject* outline, DartContour* dart);
    // Old files: piece points lying on a dart end in the seam merge into it.
    void mergeVectorsGroupsInClips();

    // Internal darts: an owned chain.
    CDbInternalDart* grPremiereDart() const { return m_firstInternalDart; }
    // At the head; a dart already linked is refused.
    void addDart(CDbInternalDart* dart);
    // At the tail; a dart already linked is refused.
    void addDartEnd(CDbInternalDart* dart);
    void grAddDart(CDbInternalDart* dart);
    // Unlinks without destroying; a dart not in the chain is left alone.
    void grRemoveDart(CDbInternalDart* dart);
    CDbInternalDart* grHaveDartNext(const CDbInternalDart* dart) const;
    CDbInternalDart* grHaveLastDart() const;
    short grDartNumber() const;
    // Unlinks and destroys every internal dart whose selection equals `selected`.
    void removeInternalDarts(bool selected);
    bool grInClamp(const CDbPointVYN* point) const;
    bool grInClamp(const CDbPointVYN* point, CDbInternalDart** dart, short* part, short* index) const;
    // Either end of the line is a point of some internal dart.
    bool grInDartInternalLink(const LineObject* line) const;
    bool validateLinesForInternalDart(const QListEx<LineObject*>& lines) const;
    bool whatIsPunchInDart(const CDbPointVYN* point, CDbInternalDart** dart, short* part, short* index) const;
    // Switches one punch slot on or off; a punch still used by a line or an image
    // stays in the piece as a plain point.
    void withPunchSet(CDbInternalDart* dart, short part, short index, bool with);
    void setLengthFold(CDbInternalDart* dart, short leg, double length);
    // A clone's dart (master given) takes its pleat points by id from this piece
    // and leaves the lines to the master.
    void setLengthCloneFold(CDbInternalDart* dart, const CDbInternalDart* master, short leg, double length);

    // Texts, owned, in list order; a piece keeps its piece-information text first.
    const QListEx<TextVYN*>& getTexts() const { return m_texts; }
    // Takes the text.
    void addText(TextVYN* text);
    // Turning a shape into a piece puts `text` (a new empty text when null) in front
    // of the texts and takes it; turning a piece into a shape destroys its first
    // text. When the piece already is what is asked nothing changes and `text`
    // stays the caller's.
    void setPiece(bool piece, TextVYN* text = nullptr);

    // Re-points the piece's automatic gradings from copied points to their copies.
    void treatAutomaticGradation(const std::set<std::pair<CDbID, CDbID>>& pairs);

protected:
    CDbGroupObject();
    // The base part of a copy: the id is fresh in mode 0 and kept otherwise; the
    // side's initializeGroup(source, ...) then calls copyGroup.
    CDbGroupObject(const CDbGroupObject* source, bool withControls, DbCopy mode);

    // The copy shared by the sides: everything the source holds, copied with
    // `mode`, links to master, clones and plan as the mode says. A failure part way
    // leaves what was built linked into this piece, which its destructor frees.
    void copyGroup(const CDbGroupObject* source, bool withControls, DbCopy mode);
    // Replaces the piece information (a side makes it at initialisation).
    void setPieceInfo(std::unique_ptr<CDbPieceInfo> info);

private:
    friend class CDbGroupGabaritManip;
    friend void Purger_Groupe(CDbGroupObject*);
    friend void Ajouter_Trait_Dans_Groupe(CDbGroupObject*, TraitTree*);
    friend TraitTree* Retirer_Trait_De_Groupe(CDbGroupObject*, LineObject*);
    friend void Joindre_Trait_Arbre(CDbGroupObject*, TraitTree*, TraitTree*);
    friend void replaceRootLineTree(TraitTree*, TraitTree*, CDbGroupObject*);

    void purgeGroup();
    bool containsLine(const LineObject* line) const;
    void registerLineInTraitTrees(LineObject* line);
    void removeLineFromTraitTrees(LineObject* line);
    void copyTexts(const CDbGroupObject* source, DbCopy mode);
    void copyPieceInformation(const CDbGroupObject* source, DbCopy mode,
                              std::set<std::pair<CDbID, CDbID>>* pairs);
    void copyMirrorAxis(const CDbGroupObject* source);
    void resetDartLineTypes();

    eModeGradation m_gradingMode = eModeGradation(0);
    std::unique_ptr<CDbGroupObject> m_templateGroup;
    FctTransfer m_transfer;
    CDbGroupObject* m_nextPiece = nullptr;
    QColor m_color;
    bool m_selected = false;
    bool m_templateFlag = false;
    eLock m_lock = eLockNone;
    double m_gradingScaleX = 1.0;
    double m_gradingScaleY = 1.0;
    std::unique_ptr<Mirror> m_mirror;
    std::unique_ptr<CDbViewManager> m_viewManager;
    qint32 m_display = 1;
    GeoRectangle m_boundRect;
    GeoRectangle m_boundRectInGrading;
    bool m_boundRectInGradingToRecalculate = true;
    qint32 m_cachedRectFlags = -1; // -1: no valid cache
    DbScaleInfo m_scaleInfo;
    std::unique_ptr<CDbPieceInfo> m_pieceInfo;
    QListEx<CDbID> m_clones;
    t_Plan* m_plan = nullptr;
    CDbID m_masterId = CDbID::kIdZero;
    GeoRectangle m_cachedRect;
    eStatus m_status = eShape;
    QListEx<int> m_cachedRectSizes;
    QListEx<CDbImage*> m_images;
    mutable GabaritObject* m_currentGabarit = nullptr;
    GabaritObject* m_firstGabarit = nullptr;
    CDbPointVYN* m_currentVector = nullptr;
    CDbPointVYN* m_firstVector = nullptr;
    LineObject* m_currentLine = nullptr;
    LineObject* m_firstLine = nullptr;
    // Roots of the line trees; the piece owns every node of every tree.
    QListEx<TraitTree*> m_traitTrees;
    CDbInternalDart* m_firstInternalDart = nullptr;
    QListEx<TextVYN*> m_texts;
    boost::function<void()> m_changedCallback;
    std::unique_ptr<CDbGroupGabaritManip> m_gabaritManip;
};

// The i-th line of the piece (1-based), null when there is none.
VYNCONJOIN_EXPORT LineObject* Gr_Avoir_Lien_i_Aux(const CDbGroupObject* piece, short index);
// Every outline of the piece is told its piece again, in outline order.
VYNCONJOIN_EXPORT void Faire_Suivre_Squelettes(CDbGroupObject* piece);
// Destroys every object the piece holds.
VYNCONJOIN_EXPORT void Purger_Groupe(CDbGroupObject* piece);
// A clip's straight leg onto the contour: the piece point at `from` joins the ring
// before *cursor and becomes it; true (nothing changed) when from and to meet.
VYNCONJOIN_EXPORT bool insertLineRightClipOnContour(CDbGroupObject* piece, GabaritObject* outline,
                                                    CDbPointVYN* from, CDbPointVYN* to, CDbPointVYN** cursor);
// A clip's curved leg onto the contour: a copy of the line's curve runs from
// *cursor through copies of its inner points to the piece point at `from` (or to
// `from` itself when from and to meet, the answer then being true).
VYNCONJOIN_EXPORT bool insertLineCurveOfClipOnContour(CDbGroupObject* piece, GabaritObject* outline,
                                                      LineObject* line, const GradationData* grading,
                                                      CDbPointVYN* from, CDbPointVYN* to, CDbPointVYN** cursor);
// The line is among the contour dart's ordered lines.
VYNCONJOIN_EXPORT bool PIC_Est_Lien(CDbGroupObject* piece, DartContour* dart, LineObject* line);
// Appends the point when it is not listed and not on the outline's contour.
VYNCONJOIN_EXPORT void Ajoute_Pt_Non_Contour_A_Liste(const GabaritObject* outline, QListEx<CDbPointVYN*>& list,
                                                     CDbPointVYN* point);
// Switches a point that is neither internal nor on the contour of the outline to OFF.
VYNCONJOIN_EXPORT void Met_Vector_A_OFF_Si_Necessaire(const GabaritObject* outline, CDbPointVYN* point);
// The last other piece point at p's place gives way to p in every object and is destroyed.
VYNCONJOIN_EXPORT void Retirer_Vector_Groupe_Superpose_A(CDbGroupObject* piece, CDbPointVYN* point);

} // namespace VynSystem
