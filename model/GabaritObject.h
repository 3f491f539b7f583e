// One outline of a piece: the closed ring of contour points with its head and
// cursor, the heads of the chains defined along it (curves, seams, corners,
// darts, folds, shirrings) and the outline's own internal points.
#pragma once

#include "core/QListEx.h"
#include "geometry/Rectangle.h"
#include "model/CDbObjetVYN.h"
#include "model/VynConjoinGlobal.h"

#include <QtGlobal>

#include <boost/function.hpp>

namespace VynSystem {

class CDbExternalContour;
class CDbGroupObject;
class CDbPointVYN;
class CurveObject;
class DartContour;
class Fold;
class GabaritManip;
class Sewing;
class SewingCorner;
class VynShirring;

// Grading mode of a piece and of an outline's seams; the grading switches give
// the values 0 to 3 their meaning.
enum eModeGradation : qint32 {};

class VYNCONJOIN_EXPORT GabaritObject : public CDbObjetVYN {
public:
    using Factory = boost::function<GabaritObject*()>;

    ~GabaritObject() override;
    GabaritObject(const GabaritObject&) = delete;
    GabaritObject& operator=(const GabaritObject&) = delete;

    // A new empty outline made by the registered factory.
    static GabaritObject* create();
    static void registerImplementationP0(Factory factory);
    // The factory installed now, for a guard that puts it back later.
    static Factory implementationP0();

    // Destroys *outline with everything it owns and nulls the pointer; the piece
    // must have unlinked it first.
    static void removeAGabarit(CDbGroupObject* group, GabaritObject** outline);

    // Contour points (those inside a curve belong to their curve), then the
    // internal points.
    QListEx<CDbObjetVYN*> subObjects() const override;

    // Implemented by the pattern and marker outlines.
    virtual void adjustGroupInSkeletonOfGabarit(CDbGroupObject* group) = 0;
    virtual void fitAfterRemovalVectorContour(CDbPointVYN* point) = 0;
    virtual void deleteControlSkeleton() {}

    eModeGradation sewingGradingMode() const { return m_sewingGradingMode; }
    void setSewingGradingMode(eModeGradation mode) { m_sewingGradingMode = mode; }
    GeoRectangle getRectBounding() const { return m_boundingRect; }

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
    short getInternalVectorIndex(const CDbPointVYN* point) const;
    // Outside 1..size: IndexError; the flag is not used.
    CDbPointVYN* getInternalVectorByIndex(short index, bool flag = false) const;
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

    // Folds: an owned chain through Fold::PLI_getNextFold().
    Fold* PLI_havingFirstFoldGab() const { return m_firstFold; }
    // Puts the fold in front; a fold already chained is refused.
    void PLI_addGabFold(Fold* fold);
    // Appends the fold and ends the chain with it; a fold already chained is refused.
    void PLI_addGabFoldEnd(Fold* fold);
    // Unlinks without destroying, when chained.
    void PLI_removeFoldGab(Fold* fold);
    bool PLI_containsFoldGab(const Fold* fold) const;

    // Heads of the chains whose classes come with the seam-corner, shirring and
    // dart code; until then they stay null.
    SewingCorner* getFirstSewingCorner() const { return m_firstSewingCorner; }
    VynShirring* SHR_gabBeFirstShirring() const { return m_firstShirring; }
    DartContour* pICGabGetPremiereDart() const { return m_firstDart; }

    // The next outline of the same piece; kept by the piece.
    GabaritObject* nextGabarit() const { return m_nextGabarit; }
    void setNextGabarit(GabaritObject* next) { m_nextGabarit = next; }

protected:
    GabaritObject();

private:
    friend class GabaritManip;

    void initializeGabarit();
    void requireOnRing(const CDbPointVYN* point) const;
    void linkAfter(CDbPointVYN* point, CDbPointVYN* ref);
    void cornerAdjustmentAfterInsertion(CDbPointVYN* point, CDbGroupObject* group);
    bool getVectorIndex(const CDbPointVYN* point, short* kind, short* index) const;
    CurveObject* curveMovingWithInsertion(const CDbPointVYN* neighbour, const CDbPointVYN* ref) const;
    void destroyCurves();
    CDbPointVYN* getVectorByIndex(short kind, short index) const;

    eModeGradation m_sewingGradingMode = eModeGradation(0);
    GeoRectangle m_boundingRect;
    CDbPointVYN* m_currentContourVector = nullptr;
    // Darts, folds, corners, seams and shirrings are classes of later subsystems:
    // nothing can fill them yet, and the tear-down refuses to run over one that is set.
    DartContour* m_firstDart = nullptr;
    CurveObject* m_firstCurve = nullptr;
    Fold* m_firstFold = nullptr;
    SewingCorner* m_firstSewingCorner = nullptr;
    Sewing* m_firstSewing = nullptr;
    // 0 not computed, 1 negative signed area, 2 zero or positive.
    qint16 m_contourDirection = 0;
    VynShirring* m_firstShirring = nullptr;
    CDbPointVYN* m_firstContourVector = nullptr;
    GabaritObject* m_nextGabarit = nullptr;
    QListEx<CDbExternalContour*> m_externalContours;
    QListEx<CDbPointVYN*> m_internalVectors;
};

} // namespace VynSystem
