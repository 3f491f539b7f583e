// One outline of a piece: the closed ring of contour points with its head and
// cursor, the heads of the chains defined along it (curves, seams, corners,
// darts, folds, shirrings) and the outline's own internal points.
#pragma once

#include "core/QListEx.h"
#include "core/XJson.h"
#include "geometry/Rectangle.h"
#include "model/CDbObjetVYN.h"
#include "model/ClockwiseGabarit.h"
#include "model/VynConjoinGlobal.h"

#include <QtGlobal>

#include <boost/function.hpp>

#include <set>
#include <utility>

namespace VynSystem {

class CDbExternalContour;
class ControlCenter;
class ControlSkeleton;
class GestFrames;
class GroupWitness;
struct NumberBreakIndex;
class CDbGroupObject;
class CDbPointVYN;
class CurveObject;
class DartContour;
class Fold;
class GabaritManip;
class Sewing;
class SewingCorner;
class VynShirring;
class GradationData;
class GeoPoint2D;
class CDbProvideParams;
enum eSewingStatus : qint32;
enum eCoteSewing : qint32;
class t_Point_Interne_User;

// The kind of a point in an outline's qualified index.
enum eLinePoint : qint16 { eLinePointNone = 0, eLinePointPiece = 1, eLinePointContour = 2, eLinePointInternal = 3,
                           eLinePointExternal = 4 };

// Grading mode of a piece and of an outline's seams; the grading switches give
// the values 0 to 3 their meaning.
enum eModeGradation : qint32 {};

class GabaritObject;
class LineObject;

// One internal seam segment read from a file of an old format; the placement
// consumes and deletes the control point.
struct DataTempSewing {
    CDbPointVYN* end1 = nullptr;
    CDbPointVYN* end2 = nullptr;
    CDbPointVYN* controlPoint = nullptr;
    LineObject* line = nullptr;
};

// Every seam, then every contour dart, shirring and fold of an outline, as what
// refers to internal points; false once all are handed out. The chains must not
// change during the walk.
class VYNCONJOIN_EXPORT IterObjectReferringToInternalPoints {
public:
    explicit IterObjectReferringToInternalPoints(const GabaritObject* outline);
    bool next(t_Point_Interne_User** out);

private:
    QListEx<t_Point_Interne_User*> m_users;
    int m_index = 0;
};

class VYNCONJOIN_EXPORT GabaritObject : public CDbObjetVYN {
public:
    using Factory = boost::function<GabaritObject*()>;
    using FactoryP5 =
        boost::function<GabaritObject*(GabaritObject*, const CDbGroupObject*, CDbGroupObject*, bool, DbCopy)>;

    ~GabaritObject() override;
    GabaritObject(const GabaritObject&) = delete;
    GabaritObject& operator=(const GabaritObject&) = delete;

    // A new empty outline made by the registered factory.
    static GabaritObject* create();
    static void registerImplementationP0(Factory factory);
    // The factory installed now, for a guard that puts it back later.
    static Factory implementationP0();
    // A copy of `source` for `targetPiece` made by the registered side.
    static GabaritObject* create(GabaritObject* source, const CDbGroupObject* sourcePiece,
                                 CDbGroupObject* targetPiece, bool flag, DbCopy mode);
    static void registerImplementationP5(FactoryP5 factory);
    static FactoryP5 implementationP5();
    // True when a walk over the piece's outlines has passed the last one.
    static bool endGabaritOfGroup(const CDbGroupObject* group);

    // Destroys *outline with everything it owns and nulls the pointer; the piece
    // must have unlinked it first.
    static void removeAGabarit(CDbGroupObject* group, GabaritObject** outline);

    // Contour points (those inside a curve belong to their curve), then the
    // internal points.
    QListEx<CDbObjetVYN*> subObjects() const override;

    // An outline takes no part in clone propagation as an object.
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

    // Persistent form of the outline within its piece.
    using CDbObjetVYN::fromJson;
    using CDbObjetVYN::toJson;
    virtual XJsonObject toJson(const CDbGroupObject* group) const;
    virtual void fromJson(const XJsonObject& json, CDbGroupObject* group, GestFrames* frames);
    virtual void repairLockedContourofSewing(CDbGroupObject* group, const GradationData* grading,
                                             const GroupWitness& witness);
    // The two points of the seam at that distance in that size; only the pattern side measures seams.
    virtual bool sewingHavingPointAtDistance(const Sewing& sewing, double distance, GeoPoint2D& first,
                                             GeoPoint2D& second, const NumberBreakIndex& size);
    virtual void areaAndPerimeterOfGabarit(double* area, double* straight, double* curves, double* total);

    // What the pattern and marker outlines implement; the slots keep this order.
    virtual ControlCenter* getControlCenter() const = 0;
    virtual void cancelsFeatureNotch() = 0;
    virtual CDbPointVYN* findCorrespondInternalVector(const CDbPointVYN* point) const = 0;
    virtual CDbPointVYN* getInternalVector(const CDbPointVYN& point) = 0;
    virtual void clearInternalPointsSuperimposedOnContour() = 0;
    virtual void copyVectorsToG2(GabaritObject* target, bool positionsOnly) = 0;
    virtual void setContourSelection(CDbGroupObject* group, bool selected) = 0;
    virtual double contourLengthWithoutClipAndFold(CDbPointVYN* from, CDbPointVYN* to) = 0;
    virtual bool contourStillValid(CDbPointVYN* point, double tolerance) = 0;
    virtual bool isInternalVectorOfClipContour(CDbGroupObject* group, CDbPointVYN* point) = 0;
    virtual void procedureGraderContourVectors(const GradationData* grading) = 0;
    virtual void changesTheLengthOfSegmentContour(CDbPointVYN* from, CDbPointVYN* to, CDbPointVYN* moving,
                                                  double change, double length, bool proportional)
        = 0;
    virtual void setSelectionSegmentContour(CDbPointVYN* from, CDbPointVYN* to, bool selected) = 0;
    virtual bool isContourLink(LineObject* line) = 0;
    virtual bool pICGetSelectionVectorsOfTheCapuchin(DartContour* dart) = 0;
    virtual bool pICGabIsVectorOnCapuchin(CDbPointVYN* point, double tolerance) = 0;
    virtual bool pICValidateVectorsContours(DartContour* dart, QListEx<CDbPointVYN*>& points) = 0;
    virtual QListEx<Fold*> PLI_selectFolds() = 0;
    virtual bool PLI_gabIsOnVectorCapuchin(CDbPointVYN* point, double tolerance) = 0;
    virtual bool PLI_gabIsSegmentedIntoTheFold(CDbPointVYN* a, CDbPointVYN* b) = 0;
    virtual bool PLI_gabIsInAFold(const CDbPointVYN* point) = 0;
    virtual bool PLI_validateVectorsContours(Fold* fold, QListEx<CDbPointVYN*>& points) = 0;
    virtual QListEx<Fold*> PLI_removeWrinklesInCouture(const QListEx<Fold*>& folds) = 0;
    virtual bool SHR_gabIsInAShirring(const CDbPointVYN* point) = 0;
    virtual short gabaritContourVectorQtyOfType(short type) = 0;
    virtual void setControlSkeleton(ControlSkeleton* skeleton) = 0;
    virtual ControlSkeleton* getControlSkeleton() const = 0;
    virtual void adjustGroupInSkeletonOfGabarit(CDbGroupObject* group) = 0;
    virtual void fitAfterRemovalVectorContour(CDbPointVYN* point) = 0;

    // Defaults the pattern side replaces.
    virtual void deleteControlSkeleton();
    virtual bool curveControlSamePosition(CDbPointVYN* point, double tolerance, CurveObject** curve);
    virtual bool isVectorOnTheContour(CDbPointVYN* point, CDbPointVYN** before, CDbPointVYN** after);
    virtual bool changesTheLengthOfContourControl(CDbPointVYN* from, CDbPointVYN* to, CDbPointVYN* moving,
                                                  CDbPointVYN* firstControl, CDbPointVYN* secondControl,
                                                  double change);
    virtual void controlDirectionSmallestDistanceContour(CDbPointVYN* from, CDbPointVYN* to, bool* forward,
                                                         double* distance);
    virtual double getDistanceLessDeadZones(CDbGroupObject* group, CDbPointVYN* from, CDbPointVYN* to,
                                            bool forward);
    virtual void advancedControlToSlipVectors(CDbPointVYN* from, CDbPointVYN* to, double distance, bool forward,
                                              bool withControls);
    virtual void recalculateBetweenCurves(CDbPointVYN* from, CDbPointVYN* to);
    // Selection of the outline as a whole.
    virtual bool setSelection(bool selected);

    eModeGradation sewingGradingMode() const { return m_sewingGradingMode; }
    void setSewingGradingMode(eModeGradation mode) { m_sewingGradingMode = mode; }
    GeoRectangle getRectBounding() const { return m_boundingRect; }
    // Stores the extent of the ring (with the shapes of computed notches cut outwards)
    // and of the cut contours, with a margin.
    void setMinMax();
    // The ring (or its selected points) in one size, with computed notches cut
    // outwards, without margin; the nest is required.
    GeoRectangle getRectangleBounding(const GradationData* nest, short size, bool selectedOnly) const;
    // Every point the outline lists, in one size, with the drawing margin.
    GeoRectangle getRectBoundingBySize(const GradationData* nest, short size) const;
    // Every size of the ring, of the curves' control points and of the cut contours.
    GeoRectangle getRectBoundingInGradation(const GradationData* nest) const;

    // The ring and its cursor.
    CDbPointVYN* gabaritContourVectors() const { return m_firstContourVector; }
    CDbPointVYN* gabaritCurrentContourVector() const { return m_currentContourVector; }
    CDbPointVYN* gabaritFirstContourVector();
    CDbPointVYN* gabaritLastContourVector();
    CDbPointVYN* gabaritNextContourVector();
    CDbPointVYN* gabaritPreviousContourVector();
    void gabaritAddCurrentContourVector(const CDbPointVYN* point);
    void gabaritSetFirstContourVector(CDbPointVYN* point);
    short gabaritContourVectorQty() const;
    short gabaritGetContourIndex(const CDbPointVYN* point) const;
    CDbPointVYN* gabaritGetContourVector(short index) const;
    bool isVectorContour(const CDbPointVYN* point) const;
    short gabaritContourVectorPointQty() const;
    // The last point a walk over every point of the outline yields; null when empty.
    CDbPointVYN* lastVectorOfGabarit() const;
    short gabaritContourVectorOutsideCurve() const;
    // Indices wrap around the ring; null on an empty ring.
    CDbPointVYN* gabaritGetContourVectorCycle(short index) const;
    // Swaps every point's links; the head stays index 1 and the cached direction is kept.
    void reverseContour();
    // Every link of the ring answers its neighbour; AssertionError at the first that does not.
    void validContourGabarit() const;
    // Moves the ring points from start to end (walking along next) by (dx, dy), in
    // proportion to their length from the fixed end when asked.
    void moveVectorContourBetween(CDbPointVYN* start, CDbPointVYN* end, CDbPointVYN* ref, double dx, double dy,
                                  bool proportional);
    // Inserts `point` between adjacent a and b; with `grade` it becomes an ordinary
    // contour point graded in proportion to its place between a and b.
    void addVectorContourBetween(CDbPointVYN* point, CDbPointVYN* a, CDbPointVYN* b, bool grade,
                                 const GradationData* grading);
    // Removes and destroys the points strictly between a and b (b on the ring).
    void removeAllContourBetween(CDbGroupObject* group, const CDbPointVYN* a, const CDbPointVYN* b, bool forward);
    // The same with error codes: 2008 no outline, 2001 a missing or off-ring point.
    static void removeAllContourBetweenTwoPoint(CDbGroupObject* group, GabaritObject* outline, const CDbPointVYN* a,
                                                const CDbPointVYN* b, bool forward, short* error);
    // Destroys the curves lying wholly between a and b.
    void removeAndDestroyBetweenCurves(const CDbPointVYN* a, const CDbPointVYN* b, bool forward,
                                       CDbGroupObject* group);
    CDbPointVYN* getVectorOfNeighborSegment(CDbPointVYN* point, bool forward, CurveObject** curve) const;
    bool vectorIsOntheContourOfGabarit(GeoPoint2D* position, CurveObject** curve, CDbPointVYN** a,
                                       CDbPointVYN** b, double tolerance);
    bool gabaritVectorBetween2Vectors(const CDbPointVYN* point, const CDbPointVYN* a, const CDbPointVYN* b,
                                      bool forward);
    bool isVectorsBetweenTwoPointOfContours(CDbPointVYN* point, CDbPointVYN* a, CDbPointVYN* b, bool forward) const;
    bool gabaritDirectionVectorNext(const CDbPointVYN* start, const CDbPointVYN* a, const CDbPointVYN* b) const;
    static bool groupIsVectorInWhichGabarit(const CDbGroupObject* group, const CDbPointVYN* point,
                                            GabaritObject** outline);
    bool isVectorBorder(CDbPointVYN* point, SewingCorner** corner) const;

    // Qualified indices: contour (2), internal (3), external contour (4).
    bool getVectorIndex(const CDbPointVYN* point, eLinePoint* kind, short* index) const;
    // A kind or index out of range: IndexError "Index out of bound".
    CDbPointVYN* getVectorByIndex(eLinePoint kind, short index, bool flag = false) const;

    // Selection of the outline and the fusion of overlaid points.
    bool fullySelected() const;
    bool hasSelectionAnObject();
    bool hasSelectionAnVector();
    bool getContourSelection(CDbPointVYN* point, CDbPointVYN* end, bool forward);
    bool vectorsMergeOverlayGabarit(CDbGroupObject* group, double tolerance);
    // Sets *tied when a seam end, shirring, fold or dart holds the point; never clears it.
    void testEligibilityVector(CDbPointVYN* point, bool* tied) const;

    // Geometry of the outline's polygon. A point on the border is not inside; curves
    // count through their interior points.
    bool isInPolygon(GeoPoint2D* position, bool* onContour) const;
    static bool isInPolygon(const QListEx<GeoPoint2D>& polygon, const GeoPoint2D& position, bool* onContour);
    // Turning direction from the signed area of the whole ring; an empty ring turns
    // counter-clockwise.
    bool isClockwiseRotation() const;
    // Whether the whole ring is a simple polygon; code 10 for fewer than three points,
    // 11 for coincident consecutive points (still simple), 12 for sides running back
    // over each other, 13 for crossing sides, else 0.
    bool isPolygon(short* code) const;
    // The outward unit normal at a contour point, (0, 1) where the sides' normals cancel.
    void getNormalVectorContour(CDbPointVYN* point, CDbPointVYN* out) const;
    ClockwiseGabarit clockwiseGabarit() const;
    // Whether the selected ring points form exactly one run (curve interiors follow
    // their curve's selection); code 1 one point, 2 none, 4 all, else 0.
    bool isContourSegment(CDbPointVYN** first, CDbPointVYN** last, short* code);
    // areaAndPerimeterOfGabarit in one size; every output is required.
    void areaAndPerimeterOfGabaritGrade(const NumberBreakIndex& size, double* area, double* straight, double* curves,
                                        double* total) const;
    // The unit direction in which the curve bulges out of the outline, (0, 1) when flat.
    void getNormalCurveContour(CurveObject* curve, CDbPointVYN* out) const;

    // Lengths along the contour: segments in a dart or fold count nothing, segments on
    // a shirring side count in the shirring's proportion. Every point handed to a walk
    // must be on this ring.
    double getContourLength(CDbPointVYN* from, CDbPointVYN* to, CDbPointVYN* stop, bool forward) const;
    double contourLengthWithoutDeadZones(CDbPointVYN* from, CDbPointVYN* to) const;
    // Along next, with darts closed (their spans jumped) and folds left out.
    double getSegmentLengthControlContour(CDbPointVYN* from, CDbPointVYN* to) const;
    // Along next, the segments outside darts and folds measured along the direction
    // from axisB to axisA, or across it.
    double totalDistanceAlongAnAxis(bool across, CDbPointVYN* from, CDbPointVYN* to, CDbPointVYN* axisA,
                                    CDbPointVYN* axisB) const;
    // The place at a counted length from start: out, the ring points around it and
    // the displacement from start; a contour whose counted length is zero is refused.
    GeoPoint2D vectorByContourLength(CDbPointVYN* start, double length, bool forward, CDbPointVYN* out,
                                     CDbPointVYN** before, CDbPointVYN** after, bool* onPoint) const;
    // The ring point at a distance from start along the contour, inserted when none
    // is there: code 5 an existing point, 6 a new point, 7 a new point splitting a
    // curve, 14 inside a fold (nothing inserted).
    bool addPointPerimeter(CDbGroupObject* piece, CDbPointVYN* start, CDbPointVYN* a, CDbPointVYN* b,
                           double distance, const GradationData* nest, CDbPointVYN** point, CurveObject** curve1,
                           CurveObject** curve2, short* code);

    // Whole-outline transforms; the points themselves are moved by the piece.
    void rotationGabarit(CDbGroupObject* piece, const GeoPoint2D& centre, double angle);
    void scale(double sx, double sy, bool withSeams);
    // Mirror in x of the whole outline or of its selected points; the cached contour
    // direction stays as it was until the next recompute.
    void symmetryX(bool all);
    bool segmentInFoldOrClip(const CDbPointVYN* a, const CDbPointVYN* b) const;
    bool segmentInShirring(const CDbPointVYN* a, const CDbPointVYN* b, VynShirring** shirring,
                           short* index) const;
    // An oriented notch takes its orientation from the capuchin it is a base point
    // of (a dart's first, then a fold's), else from its ring neighbours.
    void calculateOrientationOfNotch(CDbPointVYN* point);

    // Insertion; a non-null group asks for the seam-corner adjustment.
    void gabaritAddContourVector(CDbPointVYN* point, CDbGroupObject* group = nullptr);
    void gabaritAddContourVectorAfter(CDbPointVYN* point, CDbPointVYN* ref, CDbGroupObject* group = nullptr);
    void gabaritAddContourVectorBefore(CDbPointVYN* point, CDbPointVYN* ref, CDbGroupObject* group = nullptr);
    void gabaritAddContourVectorBetween(CDbPointVYN* point, CDbPointVYN* a, CDbPointVYN* b,
                                        CDbGroupObject* group = nullptr);

    // The nearest ring point of type 1, 2 or 5 strictly inside the square window.
    bool gabaritVectorSamePosition(GeoPoint2D* position, double tolerance, CDbPointVYN** found);

    // The point of `other` that corresponds to `point` of this outline.
    CDbPointVYN* vectorEquivalent(const GabaritObject* other, const CDbPointVYN* point, bool byIndex) const;
    // The point of this outline that corresponds to `point` of `source`, by index.
    CDbPointVYN* vectorEquivalentOf(const GabaritObject* source, const CDbPointVYN* point) const;

    // Internal points of the outline, owned, in insertion order.
    const QListEx<CDbPointVYN*>& internalVectors() const { return m_internalVectors; }
    // For the conversion between the outline forms, which hands points and the ring
    // over as they stand.
    void appendInternalVector(CDbPointVYN* point) { m_internalVectors.append(point); }
    void setContourHead(CDbPointVYN* point)
    {
        m_firstContourVector = point;
        m_currentContourVector = nullptr;
    }
    short getInternalVectorIndex(const CDbPointVYN* point) const;
    // Outside 1..size: IndexError; the flag is not used.
    CDbPointVYN* getInternalVectorByIndex(short index, bool flag = false) const;
    bool isInternalVector(const CDbPointVYN* point) const { return getInternalVectorIndex(point) > 0; }
    // In how many seams (0 to 2) the point is the internal end, with which seam and side.
    short isInternalVector(const CDbPointVYN* point, short* seamA, short* seamB, eCoteSewing* sideA,
                           eCoteSewing* sideB) const;
    // The internal end of the n-th seam (n <= 1: the first) on that side.
    CDbPointVYN* getInternalVectorOfSewing(short seam, eCoteSewing side) const;
    // Moves an internal point onto the ring, after or before `ref` (appended on an empty ring).
    void internalPointBecomesContour(CDbPointVYN* point, bool after, CDbPointVYN* ref);
    // Hands an internal point to the piece; type 2 becomes 1.
    void internalPointBecomesGroup(CDbPointVYN* point, CDbGroupObject* group);
    bool refersInternalPoint(const t_Point_Interne_User& user) const;
    bool atLeastOneObjectReferredToInternalPoint(const CDbPointVYN* point) const;
    void clearInternalPointsNotReferred();
    // Files of format 396 and older: settles the seams' internal segment ends as
    // internal points and gives curved segments their curve.
    void internalSegmentPlaceTo397AndLess(const QListEx<DataTempSewing>& segments, short version);

    // The first internal point within 1e-5 of `position` in x and in y, or null.
    CDbPointVYN* getInternalPointByCoords(const GeoPoint2D& position) const;
    // Settles a fresh point a seam wants to use: when an internal point (or, unless
    // internalOnly, a contour point) lies at its place, the fresh point is destroyed
    // and *point becomes that one; otherwise the outline takes it as an internal point.
    void manageSewingInternalVector(CDbPointVYN** point, bool internalOnly);

    // Curves: an owned chain through CurveObject::next(). Every search takes the
    // first match in chain order.
    CurveObject* getFirstCurve() const { return m_firstCurve; }
    void addCurve(CurveObject* curve);
    void addLastCurve(CurveObject* curve);
    // Unlinks without destroying; the caller owns the curve afterwards.
    void removeCurve(const CurveObject* curve);
    short getNumberContourCurves() const;
    // 1-based; an index outside 1..getNumberContourCurves() is refused.
    CurveObject* getCurveByIndex(short index) const;
    // Takes the curve's interior points off the ring and destroys them with the
    // curve; the ends stay, now joined directly. *curve becomes null.
    void removeAndDestroyContourCurve(CDbGroupObject* group, CurveObject** curve);

    bool containsCurve(const CurveObject* curve) const;
    // A duplicate of `model` between adjacent start and end, its interior points put on the ring.
    CurveObject* constructAndInsertCurve(CurveObject& model, CDbPointVYN* start, CDbPointVYN* end, DbCopy mode);
    void replaceVectorInContourCurves(CDbPointVYN* oldPoint, CDbPointVYN* newPoint);
    // Replaces the ring from `from` to `to` by splines within the tolerance, halving
    // the run while one spline strays too far.
    void buildCurvesOnGabarit(CDbGroupObject* group, CDbPointVYN* from, CDbPointVYN* to, short first,
                              short second, double tolerance);
    // Joins each curve no longer than minLength with a neighbour when the join stays
    // within the tolerance; optimises the longer splines. The joint is checked
    // before either curve goes.
    bool mergeSmallCurvesGabarit(CDbGroupObject* group, double minLength, double tolerance);
    // True when every curve's points are consecutive ring points.
    bool testCurve() const;
    bool isControlCurveBetween(const CDbPointVYN* point, const CDbPointVYN* a, const CDbPointVYN* b, bool forward,
                               CurveObject** curve);
    bool whatIsInCurvesEnd(CDbPointVYN* point, CurveObject** before, CurveObject** after, short* beforeIndex,
                           short* afterIndex) const;

    // Curve queries; `curve` receives the curve found, or null.
    bool isInGabaritCurveEnd(const CDbPointVYN* a, const CDbPointVYN* b, CurveObject** curve) const;
    bool isInGabaritCurveEnd(CDbPointVYN* point, CurveObject** curve) const;
    // An end of a curve other than `except`; a null `except` answers false.
    bool isInOtherCurve(const CDbPointVYN* point, CurveObject* except, CurveObject** curve) const;
    bool isIntermediateInGabaritCurve(const CDbPointVYN* point, CurveObject** curve) const;
    bool isVectorInGabaritCurve(const CDbPointVYN* point, bool ends, bool intermediates, bool controls,
                                CurveObject** curve) const;

    // Seams: an owned chain through Sewing::getNextSewing(), in insertion order.
    Sewing* getFirstSewing() const { return m_firstSewing; }
    // Appends the seam and ends the chain with it; a seam already chained is refused.
    void addEndSewing(Sewing* sewing);
    // Unlinks without destroying; the seam's own next link is left as it is. A seam
    // that is not chained changes nothing.
    void removeSewing(Sewing* sewing);
    // Turns every seam's internal segment back to the contour's direction.
    void repairInternalsSegmentsInverses();
    // Unlinks and destroys every seam, head first.
    void removeAndDeleteAllSewing();
    // 1-based; null outside 1..getNumberOfSewing().
    Sewing* getSewingByIndex(short index) const;
    // The first seam whose border vector on that side is `point`.
    Sewing* getSewingByBorderVector(const CDbPointVYN* point, eCoteSewing side) const;
    short getNumberOfSewing() const;
    void setSewingStatus(eSewingStatus status);
    // Whether that side of a seam walks the ring along `next`: side 1 does on a clockwise
    // ring, side 2 on a counter-clockwise one.
    bool sewingGetDirectiontContour(eCoteSewing side) const;
    // Rebuilds the seams of the piece along the cut contours (internal mode) and gives the
    // rebuilt seams, corners and cut contours the ids of those they replace.
    void recalculatesSewingsInternalMode(CDbGroupObject* group, const GradationData* grading,
                                         const GroupWitness& witness);

    // Folds: an owned chain through Fold::PLI_getNextFold(), in insertion order.
    Fold* PLI_havingFirstFoldGab() const { return m_firstFold; }
    // Puts the fold in front and makes this outline its capuchins' owner; a fold
    // already chained is refused.
    void PLI_addGabFold(Fold* fold);
    // Appends the fold and ends the chain with it; a capuchin keeps its owner
    // unless it has none. A fold already chained is refused (it would close the
    // chain on itself).
    void PLI_addGabFoldEnd(Fold* fold);
    // Unlinks without destroying, when chained.
    void PLI_removeFoldGab(Fold* fold);
    bool PLI_containsFoldGab(const Fold* fold) const;
    Fold* PLI_havingGabEndNext(const Fold* fold) const;
    Fold* PLI_havingLastTrickGab() const;
    short PLI_havingGabPleatedNumber() const;
    void PLI_ctlGabStandardizeEvolutions();

    // Cut contours, owned.
    void addExternalContour(CDbExternalContour* contour);
    void removeExternalContour(CDbExternalContour* contour);
    // Clears the seams' cut-line points, empties, unlinks, purges and deletes the contour.
    void destroyExternalContour(CDbExternalContour* contour);
    void purgeExternalContours();
    short getExternalContoursNumber() const { return static_cast<short>(m_externalContours.size()); }
    bool hasExternalContours() const { return !m_externalContours.isEmpty(); }
    const QListEx<CDbExternalContour*>& externalContours() const { return m_externalContours; }
    CDbExternalContour* externalContourOfSewing(Sewing* sewing) const;
    // Registers the seam with the cut contour holding its cut-line point.
    void addSewingInExternal(Sewing* sewing);
    void addSewingInExternalContour(Sewing* sewing, CDbExternalContour* contour);
    void removeSewingInExternal(Sewing* sewing);
    // 1-based over the points of every cut contour in turn; out of range: IndexError.
    CDbPointVYN* getExternalVectorByIndex(short index, bool flag = false) const;
    short getExternalVectorIndex(const CDbPointVYN* point) const;

    // Give this outline's seams, corners and cut-contour seams the ids of their
    // counterparts in `other`, an earlier copy of this outline.
    void copySewingsID(const GabaritObject* other);
    void copyCornerID(const GabaritObject* other);
    void copyContourSewingID(const GabaritObject* other);

    // Seam status: 3 without seams, else the first seam's.
    eSewingStatus getSewingStatus() const;
    // Unlinks and destroys.
    void removeAndDeleteSewing(Sewing** sewing);

    // Seam corners: an owned chain in insertion order.
    SewingCorner* getFirstSewingCorner() const { return m_firstSewingCorner; }
    void addEndCorner(SewingCorner* corner);
    void removeCorner(SewingCorner* corner);
    void removeAndDestroyCorner(SewingCorner** corner);
    // Cancels the corner whose border point is `point`, unless it is a user corner.
    void cornerCancelIfBorderVector(CDbPointVYN* point);
    SewingCorner* getFristSewingCorner() const { return m_firstSewingCorner; }
    // Unlinks and destroys every corner, head first.
    void removeAndDestroyAllCorner();
    short getNumberOfCorner() const;
    short getNumberOfUserCorner() const;
    // The index-th user corner (from 1) at which a seam starts; null when there are fewer.
    SewingCorner* getUserCornerINotEndSewing(short index) const;
    // Where the seams start: the first corner border vector, or the initial point of the
    // one cut contour.
    CDbPointVYN* getInitialVectorOnlyOneSewing() const;
    bool isVectorBorderAndUserCorner(CDbPointVYN* point) const;
    // `point` is a border vector and no other corner has one.
    bool cornerIsLastBorderVectorOfGabarit(CDbPointVYN* point) const;
    // In external mode the points that hold the seams in place may not go.
    bool cornerVectorCanNotBeDestroyed(CDbPointVYN* point) const;
    bool cornerIsVectorContourInSewing(CDbPointVYN* point) const;
    // Cancels the border vectors strictly between `from` and `to` along the ring.
    void cornerCancelVectorBoundaryExclusively(CDbPointVYN* from, CDbPointVYN* to, bool forward);

    // Shirrings: an owned chain in insertion order.
    VynShirring* SHR_gabBeFirstShirring() const { return m_firstShirring; }
    void SHR_gabAddShirring(VynShirring* shirring);
    void SHR_gabAddShirringEnd(VynShirring* shirring);
    // Unlinks (clearing its link) when chained; nothing otherwise.
    void SHR_gabRemoveShirring(VynShirring* shirring);
    VynShirring* SHR_havingGabLastShirring() const;
    short SHR_havingGabNumberShirrings() const;
    VynShirring* SHR_gabIsInWhichShirring(const CDbPointVYN* point) const;
    // The first shirring with the point as one of its four ends, with the segment
    // and point numbers.
    bool SHR_gabIsInWhichShirring(const CDbPointVYN* point, VynShirring** shirring, short* segment,
                                  short* which) const;
    // Strictly inside a segment of a shirring not involved in a seam.
    bool SHR_whatIsInGabInterShirring(const CDbPointVYN* point, VynShirring** shirring, short* segment) const;
    bool SHR_gabIsSegmentedIntoWhatShirring(const CDbPointVYN* a, const CDbPointVYN* b, VynShirring** shirring,
                                            short* segment) const;
    // Both points on one segment of the shirring, from fixe to move.
    bool SHR_whatIsSegmentShirring(const VynShirring* shirring, const CDbPointVYN* a, const CDbPointVYN* b,
                                   short* segment) const;
    // The gathering added where the segment ab crosses the shirrings.
    double SHR_gabWithHavingLengthInterShirrings(const CDbPointVYN* a, const CDbPointVYN* b) const;
    // An end of the shirring is an internal point of this outline.
    bool SHR_coutureHasBeenInvolvedIn(const VynShirring* shirring) const;
    bool SHR_validateVectorsContours(const VynShirring* shirring) const;

    // Contour darts: an owned chain in insertion order.
    DartContour* pICGabGetPremiereDart() const { return m_firstDart; }
    // Puts the dart in front and makes this outline its capuchin's owner; a dart
    // already chained is refused.
    void pICGabAddDart(DartContour* dart);
    // Appends the dart; its capuchin keeps its owner unless it has none. A dart
    // already chained is refused (it would close the chain on itself).
    void pICGabAddDartEnd(DartContour* dart);
    // Unlinks without destroying, when chained.
    void pICGabWithdrawDart(DartContour* dart);
    bool pICGabContainDart(const DartContour* dart) const;
    DartContour* pICGabGetLastDart() const;
    short pICGabGetNumberDarts() const;
    void pICCtlGabStandardizeEvolutions();
    // The dart holding the point among its points 2-6 and 17, with the number.
    DartContour* pICGabIsWhichDart(const CDbPointVYN* point, short* number) const;
    // Any slot, punches included.
    bool pICGabIsInADart(const CDbPointVYN* point) const;
    Fold* PLI_gabIsInWhichFold(const CDbPointVYN* point) const;

    // Membership questions of darts and folds. Each answers with the first match in
    // chain order; outputs are cleared (null, 0) first, so a false answer leaves them
    // so. Darts and fold sides lying in the seam are skipped where noted.
    bool pICGabIsWhichDart(const CDbPointVYN* point, DartContour** dart, short* number) const;
    // Strictly inside a dart's span, not in the seam.
    bool pICGabIsInterInWhichDart(const CDbPointVYN* point, DartContour** dart) const;
    // A non-curve point strictly inside a dart's span, not in the seam.
    bool pICGabEstVectorOfCapuchin(const CDbPointVYN* point, DartContour** dart) const;
    bool pICIsCurveInThisDart(const DartContour* dart, const CurveObject* curve) const;
    bool pICIsCurveInWhichDart(const CurveObject* curve, DartContour** dart, short* number) const;
    // The segment crosses a leg of some dart.
    bool interDartContour(const GeoPoint2D& a, const GeoPoint2D& b) const;

    // Points 1 to 6 of side 1, then side 2 of the first fold holding the point.
    bool PLI_gabIsInWhichFold(const CDbPointVYN* point, Fold** fold, short* side, short* number) const;
    // The fold whose span ends at the point (forward ring order) in the first
    // triple, the one whose span begins there in the second. A triple filled twice
    // is refused.
    bool PLI_isInGabPleated(const CDbPointVYN* point, Fold** endingFold, short* endingSide, short* endingNumber,
                            Fold** beginningFold, short* beginningSide, short* beginningNumber) const;
    // As PLI_isInGabPleated for every side, seam or not; a later hit overwrites.
    bool PLI_Gab_Est_Dans_Quels_Plis_2(const CDbPointVYN* point, Fold** endingFold, short* endingSide,
                                       short* endingNumber, Fold** beginningFold, short* beginningSide,
                                       short* beginningNumber) const;
    bool PLI_gabIsInFoldCalculate(const CDbPointVYN* point) const;
    // The first fold sharing an end with `fold` that is not calculated yet.
    Fold* PLI_gabHaveNotComputeFoldNeighbor(const Fold* fold) const;
    // Strictly inside a side's span (not in the seam), not one of the fold's points.
    bool PLI_interGabIsInTheFold(const Fold* fold, const CDbPointVYN* point, short* side) const;
    bool PLI_isInGabInterFold(const CDbPointVYN* point, Fold** fold, short* side) const;
    // Both points on the same side of the same fold.
    bool PLI_inSegmentFold(const CDbPointVYN* a, const CDbPointVYN* b) const;
    bool PLI_isGabPunchFold(const CDbPointVYN* point, Fold** fold, short* side, short* number) const;
    // The point lies on the side's capuchin: strictly between its ends, curve points counted.
    bool PLI_vectorIsTheCapuchin(const CDbPointVYN* point, const Fold* fold, short side) const;
    bool PLI_gabIsTheCapuchinVector(const CDbPointVYN* point, Fold** fold, short* side) const;
    bool PLI_curveIsInTheFold(const Fold* fold, const CurveObject* curve) const;
    bool PLI_isInCurveGabFold(const CurveObject* curve, Fold** fold) const;
    // The segment against the fold's lines: line 1 through both close vectors, line 2
    // through both other vectors; the crossings go to out1 and out2.
    bool PLI_interFoldSegment(const Fold* fold, const CDbPointVYN* a, const CDbPointVYN* b, CDbPointVYN* out1,
                              CDbPointVYN* out2) const;
    // The segment crosses an edge of the polygon the fold's six side points make.
    bool PLI_isInterFoldSegment(const Fold* fold, const GeoPoint2D* a, const GeoPoint2D* b) const;
    // The length of the segment lying between the fold lines of every fold.
    double getIntersectionLengthWithPleats(const CDbPointVYN* a, const CDbPointVYN* b) const;

    // Copies the grading of a dart end onto every point of the dart's span and its
    // opposite end; the control points of curves on the way lose theirs.
    void pICProGradePince(DartContour* dart, CDbPointVYN* end);
    // Whether the dart's whole span is selected, measuring it on the way: 0 nothing,
    // 1 along the contour, 2 across and 3 along the direction ref1->ref2.
    bool pICGetSelectionComplete(short measure, const DartContour* dart, const CDbPointVYN* ref1,
                                 const CDbPointVYN* ref2, double* length);

    // A point inside a dart's or fold side's span that is not its capuchin vector.
    bool vectorOfCapuchinNotCentral(const CDbPointVYN* point) const;
    // Only the contour ends of darts and folds, and points none of them hold, are free.
    bool testVectorOnDartPleatShirring(const CDbPointVYN* point) const;

    // Curves, contour darts, folds and shirrings that use `oldPoint` use `newPoint` instead.
    void replaceVectorInChains(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint);

    // Removes and destroys every contour dart, fold and shirring that is not selected.
    void removeUnselectedDartsFoldsShirrings();

    // Takes over the darts, folds and shirrings of `other` (which keeps none), at
    // the tail of each chain; their capuchins now belong to this outline.
    void takeClipsFoldsShirrings(GabaritObject* other);

    // The next outline of the same piece; kept by the piece.
    GabaritObject* nextGabarit() const { return m_nextGabarit; }
    void setNextGabarit(GabaritObject* next) { m_nextGabarit = next; }

protected:
    GabaritObject();
    // The deep copy of `source` for `targetPiece`; the flag is the side's.
    GabaritObject(GabaritObject* source, const CDbGroupObject* sourcePiece, CDbGroupObject* targetPiece, bool flag,
                  DbCopy mode);

private:
    friend class GabaritManip;

    void initializeGabarit();
    void copyFrom(GabaritObject* source, const CDbGroupObject* sourcePiece, CDbGroupObject* targetPiece,
                  DbCopy mode);
    // Copies the source's cut contours with their seam lists, after the seams.
    void copyExternalContours(const GabaritObject* source, DbCopy mode);
    QListEx<CDbPointVYN*> obtainVectorsCurveEquivalents(const CurveObject* curve, const GabaritObject* source,
                                                        DbCopy mode) const;
    QListEx<CDbPointVYN*> obtainVectorsEquivalentsOldMethod(const CurveObject* curve, const GabaritObject* source,
                                                            DbCopy mode) const;
    void treatAutomaticGradation(const std::set<std::pair<CDbID, CDbID>>& pairs);
    void tearDown(CDbGroupObject* group);
    // The best join found for a small curve.
    struct FusionCurves;
    // One end of a small curve as a joint candidate, kept when it beats the record.
    void testTheFusion(CDbGroupObject* group, CurveObject* curve, double tolerance, CDbPointVYN* end,
                       FusionCurves* record) const;
    // Darts, folds, shirrings, corners, seams and curves, without asking the side.
    void releaseOwnedChains();
    void requireOnRing(const CDbPointVYN* point) const;
    // The selected run of isContourSegment, curve interiors already settled; leaves
    // the cursor on the head.
    bool findSelectedRun(CDbPointVYN** first, CDbPointVYN** last, short* code);
    void linkAfter(CDbPointVYN* point, CDbPointVYN* ref);
    void cornerAdjustmentAfterInsertion(CDbPointVYN* point, CDbGroupObject* group);
    CurveObject* curveMovingWithInsertion(const CDbPointVYN* neighbour, const CDbPointVYN* ref) const;
    void destroyCurves();

    eModeGradation m_sewingGradingMode = eModeGradation(0);
    GeoRectangle m_boundingRect;
    CDbPointVYN* m_currentContourVector = nullptr;
    DartContour* m_firstDart = nullptr;
    CurveObject* m_firstCurve = nullptr;
    Fold* m_firstFold = nullptr;
    SewingCorner* m_firstSewingCorner = nullptr;
    Sewing* m_firstSewing = nullptr;
    // 0 not computed, 1 negative signed area, 2 zero or positive.
    // A cache that const questions fill.
    mutable qint16 m_contourDirection = 0;
    VynShirring* m_firstShirring = nullptr;
    CDbPointVYN* m_firstContourVector = nullptr;
    GabaritObject* m_nextGabarit = nullptr;
    QListEx<CDbExternalContour*> m_externalContours;
    QListEx<CDbPointVYN*> m_internalVectors;
};

// The first dart not in the seam whose capuchin has the point as its close, other
// or capuchin vector.
VYNCONJOIN_EXPORT bool pointIsBasisCapuchinClip(const GabaritObject* outline, const CDbPointVYN* point,
                                                DartContour** dart);
// The first fold not in the seam with the point a base point of a capuchin (side 1 first).
VYNCONJOIN_EXPORT bool APointIsBasisCapuchinFold(const GabaritObject* outline, const CDbPointVYN* point,
                                                 Fold** fold, short* side);

} // namespace VynSystem
