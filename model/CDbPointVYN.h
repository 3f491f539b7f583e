// CDbPointVYN: a contour or internal point of a piece (a "vector"), with its chain
// links, selection state and older-model grading data. The class is abstract: the
// pattern and marker sides register the factories that build their concrete points.
#pragma once

#include <memory>

#include "core/QListEx.h"
#include "core/XJson.h"
#include "geometry/Point2D.h"
#include "geometry/Rectangle.h"
#include "model/AutoGrade.h"
#include "model/CDbID.h"
#include "model/IrregularGradation.h"
#include "model/PointFeature.h"
#include "model/TypedIndex.h"
#include "model/VynConjoinGlobal.h"

#include <QPair>
#include <QVariant>
#include <QtGlobal>

#include <boost/function.hpp>

namespace VynSystem {

class AutoGrade;
class CDbGroupObject;
class CDbProvideParams;
class CurveObject;
class Fold;
class GabaritObject;
class GradationData;
class Matrix2D;
struct NumberBreakIndex;
struct SizeParam;

class VYNCONJOIN_EXPORT CDbPointVYN : public PointFeature {
public:
    // The three factory slots; each document installs its side's set while it works.
    struct Implementations {
        boost::function<CDbPointVYN*()> p0;
        boost::function<CDbPointVYN*(const CDbID&)> p1;
        boost::function<CDbPointVYN*(const CDbPointVYN*, DbCopy)> p2;
    };

    // Factories. An empty slot throws FatalError "No implementation has been registered yet".
    static void registerImplementationP0(const boost::function<CDbPointVYN*()>& factory);
    static void registerImplementationP1(const boost::function<CDbPointVYN*(const CDbID&)>& factory);
    static void registerImplementationP2(const boost::function<CDbPointVYN*(const CDbPointVYN*, DbCopy)>& factory);
    static Implementations implementations();
    static void setImplementations(const Implementations& factories);

    static CDbPointVYN* create();
    static CDbPointVYN* create(const CDbID& id);
    static CDbPointVYN* create(const CDbPointVYN* source, DbCopy mode);
    static CDbPointVYN* newVectorObject();
    // A scratch point without id; it never enters a document.
    static CDbPointVYN* newTemporaryVector();
    CDbPointVYN* copyTheVector() const;
    // Deletes *point and nulls it; a null *point is refused.
    static void destroyVectorObject(CDbPointVYN** point);

    ~CDbPointVYN() override;

    // The JSON form: "base_data", "position", "feature" and the grading fields.
    XJsonObject toJson() const override;
    void fromJson(const XJsonObject& json) override;

    // Implemented by the sides: the pattern side grades, the marker side does nothing.
    virtual void setGradationIrregularSize(const GradationData* nest, const GeoPoint2D& position,
                                           const t_1_Based& size) = 0;
    virtual void symmetryGradationByAngle(double angle) = 0;
    virtual CDbPointVYN* PLI_neighborNotInVectorContourFold(Fold* fold, bool forward) = 0;
    virtual CDbPointVYN* gabaritNeighborContourVectorByIndex(bool forward, short index) = 0;
    virtual void gradeVectorByDirectorUnit(const CDbPointVYN* first, const CDbPointVYN* second, double part,
                                           double total, short mode) = 0;

    // Clone propagation of points belongs to the clone model, not built yet.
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
    // Points are never destroyed by this path: FatalError "Wrong context".
    void destroyCloneElementParamsInstant() override;

    // Copying between existing points.
    void copyVector(CDbPointVYN* destination) const;
    void copyVectorTypeAndFeature(CDbPointVYN* destination) const;

    // Position.
    CDbPointVYN& operator=(const GeoPoint2D& position);
    CDbPointVYN& operator+=(const GeoPoint2D& offset);

    // Contour chain links, set by the outline code.
    CDbPointVYN* next() const { return m_next; }
    CDbPointVYN* previous() const { return m_previous; }
    void setNext(CDbPointVYN* point) { m_next = point; }
    void setPrevious(CDbPointVYN* point) { m_previous = point; }

    // Selection.
    void setSelected(bool on);
    void setSelection(bool on);
    void setVectorSelection(bool on);
    bool isSelected() const { return m_selected; }
    bool getVectorSelection() const { return m_selected; }
    bool isControlPointSelectAble() const;
    quint8 displayMark() const { return m_displayMark; }
    void setDisplayMark(quint8 mark) { m_displayMark = mark; }

    // Automatic grading record.
    AutoGrade* getAutomaticGradingInfo() const { return m_autoGradingInfo.get(); }
    // Takes ownership and frees the record held before.
    void setAutomaticGradingInfo(std::unique_ptr<AutoGrade> record);
    bool hasThisVectorAsVectorRef(const CDbID& id) const;
    bool getAutomaticGradingInfoRefState() const { return m_isAutoGrading; }
    void setAutomaticGradingInfoRefState(bool on) { m_isAutoGrading = on; }
    bool isInvolvedInAutomaticGrading() const;
    bool isCtrlAutoGrade() const { return m_isCtrlAutoGrade; }
    void setCtrlAutoGrade(bool on) { m_isCtrlAutoGrade = on; }
    void purgeIrregGrading();

    // Grading data.
    const RegularGradation& regularGradation() const { return m_regularGradation; }
    RegularGradation& regularGradation() { return m_regularGradation; }
    const IrregularGradationData* irregularGradation() const { return m_irregularGradation; }
    IrregularGradationData* irregularGradation() { return m_irregularGradation; }
    bool isIrregular() const { return m_irregularGradation != nullptr; }
    float desizingX() const { return m_desizingX; }
    float desizingY() const { return m_desizingY; }
    void setDesizing(float x, float y)
    {
        m_desizingX = x;
        m_desizingY = y;
    }
    float evolutionX() const { return m_evolutionX; }
    float evolutionY() const { return m_evolutionY; }
    void setEvolution(float x, float y)
    {
        m_evolutionX = x;
        m_evolutionY = y;
    }
    qint16 gradingLibIndex() const { return m_gradingLibIndex; }
    void setGradingLibIndex(qint16 index) { m_gradingLibIndex = index; }
    float libA11() const { return m_libA11; }
    float libA12() const { return m_libA12; }
    float libA21() const { return m_libA21; }
    float libA22() const { return m_libA22; }
    void setLibTransform(float m11, float m12, float m21, float m22);

    // Grading operations (graded positions, interpolation, nests, evolution).
    GeoPoint2D getVectorGradedPos(const GradationData* nest, short size) const;
    GeoPoint2D vectorGetPosXYFromSize(const GradationData* nest, short size, double* x, double* y) const;
    GeoRectangle getVectorBoundRectInGradation(const GradationData* nest) const;
    static void procedureGradeVector(short mode, const CDbPointVYN* p1, CDbPointVYN* target, const CDbPointVYN* p2,
                                     const GradationData* nest, double part, double total);
    static void procedureGradeVectorWithOrientation(short mode, CDbPointVYN* p1, CDbPointVYN* target,
                                                    CDbPointVYN* p2, const GradationData* nest, double part,
                                                    double total, CDbPointVYN* reference, CDbPointVYN* orient1,
                                                    CDbPointVYN* orient2);
    void gradingProjection(CDbPointVYN* a, CDbPointVYN* b);
    void adjustGradationIrregularNewNest(const GradationData* newNest, const GradationData* oldNest);
    bool isLockMediumValid(const GradationData* nest) const;
    void forceLockMedium(const GradationData* nest);
    void changeSegmentEvolution(CDbPointVYN* p, double delta, double length);
    void changeSegmentEvolution2(CDbPointVYN* p, CDbPointVYN* a, CDbPointVYN* b, double factor);
    void changeSegmentEvolutionControl(CDbPointVYN* p, CDbPointVYN* a, CDbPointVYN* b, double x);
    void vectorDistributeEvolution();
    void treatAutomaticGrading(const GradationData* nest, CDbGroupObject* piece);
    bool vectorsHaveSameGradation(const CDbPointVYN& other) const;
    static double point2SegmentGradeDist(const CDbPointVYN& a, const CDbPointVYN& b, const GeoPoint2D& p,
                                         const SizeParam& size);
    double distancefromVectorToImplicitListSegments(const QListEx<CDbPointVYN*>& list,
                                                    const SizeParam& size) const;

    void getOffsetGrade(const NumberBreakIndex& size, GeoPoint2D* out) const;
    GeoPoint2D getVectorGradeMedium() const;
    GeoPoint2D getVectorGradeMediumIrregular() const;
    GeoPoint2D getVectorGradeMediumRegular() const;
    bool equalVectorDeltaMedium(const GeoPoint2D* p, double delta) const;
    bool equalVectorGradation(const CDbPointVYN* other) const;
    bool gradationVectorNull() const;
    void generatesGradationIrregular(const GradationData& nest, IrregularGradationData* out) const;
    void generatesGradationIrregular(const GradationData* nest, IrregularGradationData* out) const;
    static void setVectorInIrregular(CDbPointVYN* point, const GradationData* nest);
    void transformGradationInRegular(const GradationData* nest);
    void tryResetGradationInRegular(const GradationData* nest);
    void resetInfoLib();
    void rotationGradation(double sinA, double cosA);
    void rotationGradation(const Matrix2D& matrix);
    void scaleGradation(double sx, double sy);
    void adjustOrientationGradation(CDbPointVYN* direction, CDbPointVYN* a, CDbPointVYN* b,
                                    const GradationData* nest);
    void copyAllGradation(CDbPointVYN* target) const;
    // Per axis, replacing or adding; the counts are checked before anything changes.
    void copyGradationWithOptions(CDbPointVYN* target, const GradationData* nest, bool copyX, bool copyY,
                                  bool add) const;
    // An own irregular record of the source's count with its medium and offsets.
    void setGradingIrregular(const IrregularGradationData* source);
    // Drops a temporary irregular record.
    void destroyVectorInRegular();
    void setGradationVectorZero();
    // Size s becomes the stored position; every graded position stays.
    static void createEvolutionInOnlyMedium(CDbPointVYN* point, short sizeNumber);
    void rotationGradation(double a11, double a12, double a21, double a22);
    // Mirror about the x axis (y negated) and about the y axis (x negated): every
    // offset, the desizing and, with a grading-library transform, its column.
    void symmetryGradationX();
    void symmetryGradationY();
    // This point's position becomes the unit overall direction of p's grading.
    void simulateNormalToGradation(const GradationData* nest, const CDbPointVYN* point);
    // Moves the point, and all its sizes with it, to its position in the size of
    // `size`, remembering the move in the desizing vector.
    void transferDesizing(const NumberBreakIndex& size);
    // keep false moves the point back; the vector is cleared either way.
    void cancelsDesizingVector(bool keep);
    static void swapEvolutionMedium(CDbPointVYN* point, short sizeNumber);
    static void recalculateEvolution(CDbPointVYN* point, short sizeNumber);
    void transferAbsoluteInGradation(const GeoPoint2D& position, short size);
    void transferGradationInAbsolute(short size, const GradationData* nest, GeoPoint2D* out) const;
    void transferGradationInAbsoluteSpeed(const NumberBreakIndex& size, GeoPoint2D* out) const;
    void transferGradationInMedium(GeoPoint2D* out) const;

    // Contour chain walks: forward follows next, backward previous. A null link
    // on the way is refused.
    CDbPointVYN* gabaritNeighborContourVector(bool forward) const;
    // The first point in that direction that is not a curve point; a chain of
    // curve points only is refused after one turn.
    CDbPointVYN* gabaritContourVectorNeighborPoint(bool forward) const;
    bool isConsecutive(const CDbPointVYN* other) const;
    bool isConsecutiveWithoutCurvePoint(CDbPointVYN* other) const;

    // Measures of a stretch of the contour.
    double contourlength(CDbPointVYN* end, bool forward) const;
    // Area enclosed from this point along next up to end (the whole contour
    // when end is this point), positive whatever the winding.
    double calculateArea(const CDbPointVYN* end) const;

    // Removal from a piece: the contour version leaves the point alive, the
    // group version destroys it and nulls *p (a null *p is a no-op).
    static void gabaritRemoveContourVector(CDbGroupObject* piece, GabaritObject* outline, CDbPointVYN* p,
                                           bool withCorners);
    static void groupRemoveAndDestroyVector(CDbPointVYN** p, CDbGroupObject* piece, GabaritObject* outline);

    // Unstable in-place sort by x or y.
    static void sortListVectors(QListEx<CDbPointVYN*>& list, bool byX, bool descending);

    // The strokes of a user notch at base pointing along direction.
    using NotchSegment = QPair<GeoPoint2D, GeoPoint2D>;
    static QListEx<NotchSegment> getNotchSegments(const GeoPoint2D& base, const GeoPoint2D& direction,
                                                  const NotchInside& shape);

    // The position grown by the drawing margin, or by the punch symbol's extent.
    GeoRectangle getVectorBoundRect() const;
    GeoRectangle getVectorsBoundRect(const CDbPointVYN* other) const;

    // Hit kinds written by equalVectorOrNotch.
    enum HitKind : short { HitPoint = 1, HitCurve = 5, HitNotch = 12 };
    // Whether click touches p (or its curve with withCurve) or the notch drawn at p.
    // segStart and segEnd receive the last stroke tested; the hit outputs are
    // written only on a hit.
    static bool equalVectorOrNotch(bool medium, bool withCurve, GabaritObject* outline, CDbPointVYN* p,
                                   const CDbPointVYN* click, CDbPointVYN* segStart, CDbPointVYN* segEnd,
                                   double delta, short* hitKind, CDbPointVYN** hitPoint,
                                   CDbPointVYN** curvePoint, CurveObject** curve);

    // Member forms of the point geometry helpers (see PointGeometry).
    bool betweenDeltaMedium(const GeoPoint2D* p, const CDbPointVYN* other, double delta) const;
    void rotation(double sinA, double cosA, const GeoPoint2D* centre, CDbPointVYN* dst) const;
    void Rotation(double sinA, double cosA, const GeoPoint2D* centre, CDbPointVYN* dst) const;
    void rotationOrignal(double sinA, double cosA, CDbPointVYN* dst) const;
    void scaleVector(const GeoPoint2D& centre, double sx, double sy, bool withGrading);

protected:
    CDbPointVYN();
    // A point without id: the id must be kIdZero.
    explicit CDbPointVYN(const CDbID& id);
    // Refuses a null source. The copy starts unlinked.
    CDbPointVYN(const CDbPointVYN* source, DbCopy mode);
    CDbPointVYN(const CDbPointVYN&) = delete;
    CDbPointVYN& operator=(const CDbPointVYN&) = delete;

    // The irregular record is owned through a raw pointer: the grading code swaps it.
    RegularGradation m_regularGradation;
    IrregularGradationData* m_irregularGradation = nullptr;
    // Always null until the automatic grading kinds exist (their destructor is unknown here).
    std::unique_ptr<AutoGrade> m_autoGradingInfo;
    float m_desizingX = 0.0f;
    float m_desizingY = 0.0f;
    float m_evolutionX = 0.0f;
    float m_evolutionY = 0.0f;
    qint16 m_gradingLibIndex = -1;
    float m_libA11 = 1.0f;
    float m_libA12 = 0.0f;
    float m_libA21 = 0.0f;
    float m_libA22 = 1.0f;

private:
    void storeSelection(bool on);

    bool m_selected = false;
    bool m_isAutoGrading = false;
    bool m_isCtrlAutoGrade = true;
    CDbPointVYN* m_next = nullptr;
    CDbPointVYN* m_previous = nullptr;
    quint8 m_displayMark = 0;
};

// The medium-size position of p when medium is set, else its position; refuses null.
VYNCONJOIN_EXPORT GeoPoint2D realPos(const CDbPointVYN* p, bool medium);

} // namespace VynSystem
