// CurveObject: a quadratic curve of a piece, held as ten stored points (start, eight
// intermediates at ninths of the parameter, end) and one control point; the working
// curve CurveObjectTmp that owns all its points; and the walk over a curve's points.
// The class is abstract: each side registers the concrete curve that create() builds.
#pragma once

#include "geometry/Point2D.h"
#include "geometry/Rectangle.h"
#include "model/CDbGeoObjetVYN.h"
#include "model/CDbID.h"
#include "model/PointFeature.h"
#include "model/SizeParam.h"
#include "model/VynConjoinGlobal.h"

#include "core/QListEx.h"
#include "core/XJson.h"

#include <QVector>
#include <QtAlgorithms>

#include <boost/function.hpp>

#include <vector>

namespace VynSystem {

class CDbGroupObject;
class CDbPointVYN;
class CDbProvideParams;
class GabaritObject;
class GradationData;
class LineObject;

// A list that owns the objects appended to it: destroying it deletes them.
template <typename T>
class t_Liste_Possedante : public QListEx<T*> {
public:
    t_Liste_Possedante() = default;
    ~t_Liste_Possedante() { qDeleteAll(*this); }
    t_Liste_Possedante(const t_Liste_Possedante&) = delete;
    t_Liste_Possedante& operator=(const t_Liste_Possedante&) = delete;
};

// How a curve's distance from a chain of points is measured.
enum eFitCurveType : short {
    eFitMaxChainToCurve = 1,     // largest distance of an inner chain point to the curve
    eFitMaxCurveToChain = 2,     // largest distance of a stored curve point to the chain
    eFitMaxBoth = 3,             // the larger of 1 and 2
    eFitSquaresChainToCurve = 4, // mean of squared distances, chain to curve
    eFitSquaresCurveToChain = 5, // mean of squared distances, curve to chain
    eFitSquaresBoth = 6          // the larger of 4 and 5
};

// How a control point is estimated from a chain of points.
enum eMethodType : short {
    eMethodQuadraticSummit = 1,
    eMethodBezierSummit = 2,
    eMethodLeastSquares = 3,
    eMethodNone = 4
};

class VYNCONJOIN_EXPORT CurveObject : public CDbGeoObjetVYN {
public:
    // The number of stored points of a quadratic curve: start, 8 intermediates, end.
    static constexpr short kPointNumber = 10;

    // The two factory slots; each document installs its side's pair while it works.
    struct Implementations {
        boost::function<CurveObject*()> p0;
        boost::function<CurveObject*(CDbPointVYN*, const GeoPoint2D&, CDbPointVYN*)> p3a;
    };

    // One row of the sampling table: the quadratic Bernstein weights at t = k/9.
    struct BezierRow {
        double b0; // (1-t)^2
        double b1; // 2t(1-t)
        double b2; // t^2
    };

    // --- Registry and creation ------------------------------------------------------
    static void registerImplementationP0(const boost::function<CurveObject*()>& factory);
    static void registerImplementationP3A(
        const boost::function<CurveObject*(CDbPointVYN*, const GeoPoint2D&, CDbPointVYN*)>& factory);
    static Implementations implementations();
    static void setImplementations(const Implementations& factories);

    // An empty slot throws FatalError "No implementation has been registered yet".
    static CurveObject* create();
    static CurveObject* create(CDbPointVYN* start, const GeoPoint2D& control, CDbPointVYN* end);
    static CurveObject* create(const CurveObject* source, DbCopy mode);
    static CurveObject* create(const CurveObject* source, bool copyEnds, bool copyIntermediates, DbCopy mode);
    // The stored points are the listed points themselves (not copies); controls are copies.
    static CurveObject* create(const CurveObject* source, DbCopy mode, const QListEx<CDbPointVYN*>& points);

    // Copies would share (and later destroy) the same points: use duplicate().
    CurveObject(const CurveObject&) = delete;
    CurveObject& operator=(const CurveObject&) = delete;

    // --- Virtual operations, in slot order --------------------------------------------
    // The next-curve link must be null: a chained curve must not be destroyed.
    ~CurveObject() override;

    QListEx<CDbObjetVYN*> subObjects() const override;
    bool addClone(const CDbGroupObject* master, CDbGroupObject* clone, const CDbProvideParams& params) override;
    bool removeClone(const CDbGroupObject* master, CDbGroupObject* clone, const CDbProvideParams& params) override;
    bool modifyClone(const CDbGroupObject* master, CDbObjetVYN* counterpart, CDbGroupObject* clone,
                     const CDbProvideParams& params) override;
    // Never reaches a curve: FatalError "Wrong context".
    bool changeClonePointStatus(const CDbGroupObject* master, CDbGroupObject* clone,
                                const CDbProvideParams& params) override;
    // Never applies to a curve: FatalError "Wrong context".
    bool modifyCloneGabairtTransfert(const CDbGroupObject* master, CDbGroupObject* clone, CDbObjetVYN* counterpart,
                                     const CDbProvideParams& params) override;
    bool cloneDifferentUtil(bool flag, CDbObjetVYN* other, const CDbGroupObject* master, CDbObjetVYN* counterpart,
                            CDbGroupObject* clone, const CDbProvideParams& params) override;
    // Never reaches a curve: FatalError "Wrong context".
    void destroyCloneElementParamsInstant() override;

    CDbPointVYN* endPoint(CDbGeoObjetVYN::e_Cote side) const override;
    void setEndPoint(CDbGeoObjetVYN::e_Cote side, CDbPointVYN* point) override;
    void reverse() override;
    short pointNumber() const override { return static_cast<short>(m_points.size()); }

    // With an outline, "point_number" lists the contour index of every stored point.
    virtual XJsonObject toJson(const GabaritObject* outline) const;
    using CDbObjetVYN::toJson;
    virtual void initializesAccordingLinkSource(const LineObject& source, const LineObject& target, DbCopy mode);
    // Nothing to optimise with a single control point.
    virtual void optimizeControlPoints(const GradationData* nest, GabaritObject* outline, double tolerance);
    virtual CurveObject* duplicate(bool copyEnds, bool copyIntermediates, DbCopy mode) const = 0;
    virtual void removeControlPoint(CDbGroupObject* piece, GabaritObject* outline, LineObject* line);
    // A quadratic curve takes no further control point: false.
    virtual bool insertControlPoint(CDbGroupObject* piece, GabaritObject* outline, const GeoPoint2D& position,
                                    double tolerance);
    virtual CDbPointVYN* getCurvatureNext(CDbPointVYN* end);
    virtual GeoRectangle getCurveBoundingBySize(const GradationData* nest, short size) = 0;
    virtual double getCurveDepth();
    virtual bool interCurveSegment(CDbPointVYN* a, CDbPointVYN* b);
    virtual bool includedInCurveMedium(const GeoPoint2D* position, double tolerance, CDbPointVYN** first,
                                       CDbPointVYN** second);
    virtual double getMediumCurveLength() const;
    virtual bool getPositionByCurveLength(double length, CDbPointVYN* from, GeoPoint2D* out) const;
    virtual bool getPositionByMediumCurveLength(double length, CDbPointVYN* from, GeoPoint2D* out) const;
    virtual CurveObject* getCurveEquivalent(CDbGroupObject* piece, CDbGroupObject* other);
    virtual void procedureGradeVectorControlCurve(short mode, const GradationData* nest);
    virtual void intersectionCurveSegment(CDbPointVYN* a, CDbPointVYN* b, t_Liste_Possedante<CDbPointVYN>& points);
    virtual double calculatesMaximumDistanceCurve(const QListEx<CDbPointVYN*>& chain, double limit,
                                                  const SizeParam& size, double (*combine)(double, double));
    virtual bool splitCurveGraded(CDbPointVYN* at, const GradationData* nest, bool flag, const GeoPoint2D* position,
                                  CurveObject** first, CurveObject** second, bool* result) = 0;
    // Creates the points 2..n-1 (type TypeCurve); every one of those slots must be empty.
    virtual void allocateInternalPoints();
    // Destroys the points 2..n-1 after clearing their contour links; their contour
    // neighbours are not re-linked, so callers detach them first.
    virtual void destroyInternalPoints();
    virtual void destroyControlPoints();
    // Replaces the curve by a corner at *point: a new point of the given type takes its
    // place in the outline (or splits the internal line in two); *point becomes it.
    virtual void contronToPointOfPlan(CDbGroupObject* piece, GabaritObject* outline, LineObject* line,
                                      CDbPointVYN** point, PointFeature::PointType type);
    virtual GeoPoint2D getEndTangent(CDbGeoObjetVYN::e_Cote side) const;
    virtual bool isSpline() const { return false; }
    virtual const QVector<CDbPointVYN*> controlPoints() const { return m_controlPoints; }
    virtual QVector<CDbPointVYN*>& controlPoints() { return m_controlPoints; }
    virtual CDbPointVYN*& controlPoint();
    virtual CDbPointVYN* controlPoint() const;
    virtual bool getSelectionCurve();
    virtual bool getSelectionCurveControl();
    virtual CDbPointVYN* getOtherEndPoint(CDbPointVYN* end);
    virtual double getLengthByPosition(CDbPointVYN* from, CDbPointVYN* position);
    virtual bool isVectorInCurve(const CDbPointVYN* point, bool ends, bool intermediates, bool controls);
    virtual CDbPointVYN* getEndPoint(CDbPointVYN* point);
    virtual double distanceVectorACurve(CDbPointVYN* point, const SizeParam& size);
    virtual void splitsCurvePositionControl(CDbPointVYN* at, short segment, CurveObject* first, CurveObject* second);
    virtual void splitCurve(CDbPointVYN* at, CurveObject** first, CurveObject** second);
    virtual void splitCurveGradation(CDbPointVYN* at, CurveObject** first, CurveObject** second);
    // Places the intermediate points on the quadratic; false (nothing moved) when the
    // start and the end coincide.
    virtual bool calculateCurve();
    virtual void recalculatesControl();
    virtual bool replaceVector(const CDbPointVYN* old, CDbPointVYN* replacement);
    virtual void calculGradationCurve(const GradationData* nest);
    virtual void procedureGradeVectorControlCurveWithOrientation(short mode, const GradationData* nest,
                                                                 CDbPointVYN* p1, CDbPointVYN* p2, CDbPointVYN* p3);
    virtual void replaceVectorInCurve(CDbPointVYN* old, CDbPointVYN* replacement, double tolerance);
    virtual void combineCurves(const GradationData* nest, CurveObject* other, CDbPointVYN* joint, bool* done,
                               QVector<CDbPointVYN*>& controls, CDbPointVYN** thisEnd, CDbPointVYN** otherEnd);
    virtual void takeCurvature(CurveObject* source, const CDbGroupObject* sourcePiece, CDbGroupObject* targetPiece);
    virtual void graderVectorControlToBeRightCurve(const GradationData* nest);
    // True when both ends have the ids of other's ends, in either order.
    virtual bool curveSameEndIDs(const CurveObject* other) const;
    virtual short findClosestSegment(const CDbPointVYN& point, CDbPointVYN* segmentStart, CDbPointVYN* segmentEnd);

    // --- Stored points and chain link ---------------------------------------------------
    // 1-based; outside 1..pointNumber() throws AssertionError "i < 1 || i > pointNumber()".
    CDbPointVYN* getCurvePointByIndex(short i) const;
    // An intermediate slot gives the point type TypeCurve; a TypeCurve point at an end
    // slot throws FatalError "Wrong index".
    void setCurvePointByIndex(CDbPointVYN* p, short i);
    CurveObject* next() const { return m_next; }
    void setNext(CurveObject* next) { m_next = next; }

    // --- Identity and JSON --------------------------------------------------------------
    // Takes source's id, its control points' ids (when both hold as many) and the ids of
    // its intermediate points, pairwise until either curve runs out.
    void copyID(const CurveObject& source);
    // A new curve the caller owns (a SplineObject when "is_spline" is true), or null when
    // "point_number" names a point off the contour. Without an outline only the control
    // points and the base data are read. Malformed data throw FormatError.
    static CurveObject* fromJson(const XJsonObject& json, GabaritObject* outline);
    using CDbObjetVYN::fromJson;

    // Destroys the intermediate and control points, unchains and deletes the curve;
    // the ends survive.
    static void emptyAndDestroyCurve(CurveObject* curve);
    // Deletes *curve (whose intermediate slots must be empty) and nulls it.
    static void destroyCurve(CurveObject** curve);
    // From an intermediate point of an outline: the curve and its two ends.
    static void findFirstAndEndPointsOfCurve(GabaritObject* outline, CDbPointVYN* curvePoint, CDbPointVYN** first,
                                             CDbPointVYN** end, CurveObject** curve);

    // The sampling table, k = 1..8 (row k belongs to stored point k + 1). Built once,
    // thread-safe on first use, never changed.
    static const BezierRow& bezierRow(short k);

    // --- Grading, fitting and combination -------------------------------------------------
    double calculeDistanceCurveAndList(const QListEx<CDbPointVYN*>& chain, double limit, const SizeParam& size,
                                       double (*combine)(double, double));
    static void calculerRelatedQuadraticSummit(const GeoPoint2D& p0, const GeoPoint2D& p1, const GeoPoint2D& p2,
                                               double* best, GeoPoint2D* summit);
    static void calculateRelatedBezierSummit(const GeoPoint2D& p0, const GeoPoint2D& p1, const GeoPoint2D& p2,
                                             double* best, GeoPoint2D* summit);
    static bool fitCurve(const QListEx<CDbPointVYN*>& chain, double length, double tolerance, short maxIterations,
                         CDbPointVYN** start, CDbPointVYN* control, CDbPointVYN** end, double* distance,
                         eFitCurveType type);
    double calculatedDifferenceCurveWithAttached(CurveObject* other, CDbPointVYN* joint, CDbPointVYN* control,
                                                 const SizeParam& size);
    bool combineCurves(const GradationData* nest, CurveObject* other, CDbPointVYN* joint,
                       QVector<CDbPointVYN*>& controls);
    bool divideCurve(GabaritObject* outline, CDbPointVYN* at, const GradationData* nest, CDbPointVYN** newPoint);
    static void generateCurveBetween(CDbGroupObject* piece, GabaritObject* outline, CDbPointVYN* start,
                                     CDbPointVYN* end, QVector<CDbPointVYN*> points, CurveObject** curve);

    // --- Measurement and queries ------------------------------------------------------------
    double length() const;
    GeoRectangle getCurveBounding() const;
    GeoRectangle getCurveBoundingByGradation(const GradationData* nest) const;
    bool getCurveDirection() const;
    void getControl(double* x, double* y);
    void setControl(double x, double y);
    CDbPointVYN* getFirstVectorByContourDirection(bool direction) const;
    CDbPointVYN* getLastVectorByContourDirection(bool direction) const;
    bool isIntermediateInCurve(const CDbPointVYN* p) const;
    bool includedInCurve(const GeoPoint2D* position, double tolerance, CDbPointVYN** first, CDbPointVYN** second);
    short getCurveIndexOnGabarit(const GabaritObject* outline) const;
    CurveObject* getEquivalentCurve(GabaritObject* outline, GabaritObject* other);
    static CurveObject* getCurveWithEnd(GabaritObject* outline, CDbID first, CDbID second);
    bool isInOtherCurveEnd(GabaritObject* outline, CDbPointVYN* a, CDbPointVYN* b, CurveObject** other);
    void setSelectionCurveControl(bool on);
    void setSelectionCurve(bool on);
    void setSelectionInternalPointCurve(bool on);

    // --- Quadratic conversions --------------------------------------------------------------
    static void initializeGlobalesCurves();
    static void initializesBezierTable();
    static GeoRectangle getOldCurvePointsForNurbs(const GeoPoint2D& start, const GeoPoint2D& control,
                                                  const GeoPoint2D& end, std::vector<GeoPoint2D>& points,
                                                  int level);
    static GeoPoint2D getEditControlFromOldCurve(const GeoPoint2D& start, const GeoPoint2D& control,
                                                 const GeoPoint2D& end);
    static GeoPoint2D getOldCurveCtrlFromNurbs(const std::vector<GeoPoint2D>& points);
    static int getCurveFromNurbs(std::vector<GeoPoint2D>* out, const std::vector<GeoPoint2D>& in, bool cubicFit,
                                 double tolerance);
    static GeoPoint2D getNewEditPoint(const GeoPoint2D& first, const GeoPoint2D& guess, const GeoPoint2D& last,
                                      const std::vector<GeoPoint2D>& points, int side);
    static void recalculateCurvesControl(CDbGroupObject* piece, GabaritObject* outline);
    bool recalculatesCurve(bool withGrading, const GradationData* nest);
    // Fitting parameters live in the caller's table (one entry per point, entry 0 not
    // written), never in the points' saved grading fields.
    static void initializeRelatedPoints(const QListEx<CDbPointVYN*>& points, double total,
                                        QVector<double>& parameters);
    double projectionParameter(GeoPoint2D* a, GeoPoint2D* b, CDbPointVYN* p, short segment);

    // --- End replacement, reversal ------------------------------------------------------------
    void reverseOrderVectors();
    // Empties every stored slot without destroying anything (the points went elsewhere).
    void setNullCurve();

    // --- Intersections and splitting ----------------------------------------------------------
    bool interCurveAxis(const GeoPoint2D& a, const GeoPoint2D& b, GeoPoint2D* out);
    void intersectionCurves(CurveObject* other, t_Liste_Possedante<CDbPointVYN>& points);
    static bool splitCurve(CDbGroupObject* piece, GabaritObject* outline, CurveObject* curve, CDbPointVYN* at,
                           const GradationData* nest, bool flag, const GeoPoint2D* position, CurveObject** first,
                           CurveObject** second, bool* result);

    // --- Fusion of adjacent curves --------------------------------------------------------------
    bool testFusionCurves(const GradationData* nest, CurveObject* other, CDbPointVYN* joint, double tolerance,
                          CDbPointVYN* newControl, double* deviation);
    static void tryCombineCurves(CDbGroupObject* piece, GabaritObject* outline, CurveObject* a, CurveObject* b,
                                 CDbPointVYN** joint, bool* combined, QVector<CDbID> excludedIds);
    static void transformSegmentContourByCurveRight(CDbGroupObject* piece, GabaritObject* outline, CDbPointVYN* p,
                                                    CDbPointVYN* q, CurveObject** curve);

protected:
    // One new control point (TypeOrdinary); the stored slots stay empty.
    CurveObject();
    // start and end must be non-null; an end of type TypeCurve becomes TypeIntermediate.
    // The 8 intermediates are allocated but placed only by calculateCurve().
    CurveObject(CDbPointVYN* start, const GeoPoint2D& control, CDbPointVYN* end);
    // Control points copied; slot i takes points[i] itself.
    CurveObject(const CurveObject* source, DbCopy mode, const QListEx<CDbPointVYN*>& points);
    // Control points copied; ends and intermediates copied on request, else left empty.
    CurveObject(const CurveObject* source, bool copyEnds, bool copyIntermediates, DbCopy mode);

    // The slot vectors themselves, for the derived curve kinds.
    QVector<CDbPointVYN*>& storedPoints() { return m_points; }
    const QVector<CDbPointVYN*>& storedPoints() const { return m_points; }

private:
    void initializeCurve();
    void copyControlPointsOf(const CurveObject* source, DbCopy mode);

    CurveObject* m_next = nullptr;
    QVector<CDbPointVYN*> m_controlPoints;
    QVector<CDbPointVYN*> m_points; // slot i (1-based) is m_points[i - 1]
};

// A free-standing working curve that owns all its points, ends included; linked to no
// outline. Grading and fitting evaluate curves in a given size with it.
class VYNCONJOIN_EXPORT CurveObjectTmp : public CurveObject {
public:
    // Fills all ten slots with new points.
    CurveObjectTmp();
    ~CurveObjectTmp() override;

    // A deep copy: every point of the copy is its own (copyEnds and copyIntermediates
    // are ignored, a working curve always owns all its points).
    CurveObject* duplicate(bool copyEnds, bool copyIntermediates, DbCopy mode) const override;
    GeoRectangle getCurveBoundingBySize(const GradationData* nest, short size) override;
    // Refused: AssertionError "Invalid Operation".
    bool splitCurveGraded(CDbPointVYN* at, const GradationData* nest, bool flag, const GeoPoint2D* position,
                          CurveObject** first, CurveObject** second, bool* result) override;

private:
    CurveObjectTmp(const CurveObjectTmp* source, DbCopy mode);
};

// Walks the stored points of a curve (1-based indices) forwards or backwards.
class VYNCONJOIN_EXPORT IteratorCurvePoints {
public:
    enum eWhatPointsOfCurve : short { AllPoints = 0, IntermediatePoints = 1 };
    enum eWayOfCurve : short { EndToStart = 0, StartToEnd = 1 };

    // All stored points from the given end; a point that is neither end throws
    // FatalError "Wrong usage of curve iterator".
    IteratorCurvePoints(const CurveObject& curve, const CDbPointVYN* const end);
    // With `from`, the walk starts at the first stored point at its position; when no
    // stored point is there the walk is empty.
    IteratorCurvePoints(const CurveObject& curve, eWhatPointsOfCurve what, eWayOfCurve way,
                        CDbPointVYN* from = nullptr);

    void first() { m_current = m_first; }
    // The point at the current index, then one step; false once past the bound.
    bool next(CDbPointVYN*& point);

private:
    const CurveObject* m_curve;
    short m_first = 1;
    short m_current = 1;
    short m_bound = 0;
    bool m_forward = true;
};

// Helpers of curve fusion, shared by the combination and fusion code.
// True when a is at most 2 long and negligible against b in every size; *control then
// points at b's control.
VYNCONJOIN_EXPORT bool contributionCurveNegligible(const GradationData* nest, CurveObject* a, CurveObject* b,
                                                   CDbPointVYN* joint, CDbPointVYN** control);
// True when one of the two curves contributes nothing; control takes the kept curve's control.
VYNCONJOIN_EXPORT bool methodDisregardsOneOfTheCurves(const GradationData* nest, CurveObject* a, CurveObject* b,
                                                      CDbPointVYN* joint, CDbPointVYN* control);
// The fused control from the end tangents of a and b.
VYNCONJOIN_EXPORT bool newControlMethod(CurveObject* a, CurveObject* b, CDbPointVYN* joint, CDbPointVYN* aEnd,
                                        CDbPointVYN* bEnd, CDbPointVYN* control, double* deviation);

} // namespace VynSystem
