// The walks over the model's intrusive chains: one small template that steps from
// element to element, the iterators that know where each chain starts, and the
// composite point walks (all points of an outline or a piece, the contour with curves
// replaced by their control points, its characteristic points, a chain of lines).
#pragma once

#include "core/QListEx.h"
#include "model/VynConjoinGlobal.h"

#include <QVector>
#include <QtGlobal>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>

namespace VynSystem {

class CDbGroupObject;
class CDbInternalDart;
class CDbObjetVYN;
class CDbPointVYN;
class CurveObject;
class DartContour;
class Fold;
class GabaritObject;
class LineObject;
class Sewing;
class SewingCorner;
class VynShirring;
class t_Plan;

// The step rule shared by every walk: `next` hands out the current element, then steps.
// A walk started on one element (first == last) goes once round a circular chain and
// ends at the end of an open one; a walk from first to last stops after last.
template <class T>
class IteratorVYNSt {
public:
    IteratorVYNSt() = default;
    explicit IteratorVYNSt(T& element) : m_current(&element), m_exhausted(false), m_first(&element), m_last(&element) {}
    IteratorVYNSt(T* start, T* end) { IteratorVYNSt::first(start, end); }
    explicit IteratorVYNSt(T* element) { IteratorVYNSt::first(element); }
    IteratorVYNSt(const IteratorVYNSt&) = default;
    IteratorVYNSt& operator=(const IteratorVYNSt&) = default;
    virtual ~IteratorVYNSt() = default;

    void first(T* start, T* end)
    {
        m_current = start;
        m_first = start;
        m_last = end;
        m_exhausted = start == nullptr;
    }
    void first(T* start) { first(start, start); }

    bool next(T*& out)
    {
        if (!m_current || m_exhausted)
            return false;
        out = m_current;
        if (currentIsAtTheEnd()) {
            m_exhausted = true;
        } else {
            m_current = m_backwards ? getPrevious(m_current) : getNext(m_current);
            if (!m_current || m_current == m_first)
                m_exhausted = true;
        }
        return true;
    }

    T* getCurrentElement() const { return m_current; }
    void routeDirectionNegative() { m_backwards = true; }
    void routeDirectionPositive() { m_backwards = false; }

    virtual T* getNext(const T* element) = 0;
    virtual T* getPrevious(const T* element) = 0;

protected:
    virtual bool currentIsAtTheEnd() const { return m_current == m_last && m_last != m_first; }

    T* m_current = nullptr;
    bool m_exhausted = true;
    T* m_first = nullptr;
    T* m_last = nullptr;
    bool m_backwards = false;
};

// --- Plain chain iterators: forward only, getPrevious refuses ------------------------

class VYNCONJOIN_EXPORT IteratorGabarit : public IteratorVYNSt<GabaritObject> {
public:
    explicit IteratorGabarit(const CDbGroupObject* piece);
    using IteratorVYNSt<GabaritObject>::first;
    // Restarts the walk; its first and last stay as they were.
    void first(const CDbGroupObject* piece);
    GabaritObject* getNext(const GabaritObject* element) override;
    GabaritObject* getPrevious(const GabaritObject* element) override;
};

class VYNCONJOIN_EXPORT IteratorLine : public IteratorVYNSt<LineObject> {
public:
    explicit IteratorLine(const CDbGroupObject* piece);
    using IteratorVYNSt<LineObject>::first;
    void first(const CDbGroupObject* piece);
    LineObject* getNext(const LineObject* element) override;
    LineObject* getPrevious(const LineObject* element) override;
};

class VYNCONJOIN_EXPORT IteratorClipInternal : public IteratorVYNSt<CDbInternalDart> {
public:
    explicit IteratorClipInternal(const CDbGroupObject* piece);
    CDbInternalDart* getNext(const CDbInternalDart* element) override;
    CDbInternalDart* getPrevious(const CDbInternalDart* element) override;
};

class VYNCONJOIN_EXPORT IteratorCurve : public IteratorVYNSt<CurveObject> {
public:
    IteratorCurve() = default;
    explicit IteratorCurve(const GabaritObject* outline);
    CurveObject* getNext(const CurveObject* element) override;
    CurveObject* getPrevious(const CurveObject* element) override;
};

class VYNCONJOIN_EXPORT IteratorSewing : public IteratorVYNSt<Sewing> {
public:
    IteratorSewing() = default;
    explicit IteratorSewing(const GabaritObject* outline);
    using IteratorVYNSt<Sewing>::first;
    void first(const GabaritObject* outline);
    Sewing* getNext(const Sewing* element) override;
    Sewing* getPrevious(const Sewing* element) override;
};

class VYNCONJOIN_EXPORT IteratorCornerSewing : public IteratorVYNSt<SewingCorner> {
public:
    explicit IteratorCornerSewing(const GabaritObject* outline);
    SewingCorner* getNext(const SewingCorner* element) override;
    SewingCorner* getPrevious(const SewingCorner* element) override;
};

class VYNCONJOIN_EXPORT IteratorPleat : public IteratorVYNSt<Fold> {
public:
    explicit IteratorPleat(const GabaritObject* outline);
    Fold* getNext(const Fold* element) override;
    Fold* getPrevious(const Fold* element) override;
};

class VYNCONJOIN_EXPORT IteratorShirring : public IteratorVYNSt<VynShirring> {
public:
    explicit IteratorShirring(const GabaritObject* outline);
    VynShirring* getNext(const VynShirring* element) override;
    VynShirring* getPrevious(const VynShirring* element) override;
};

class VYNCONJOIN_EXPORT IteratorClipContour : public IteratorVYNSt<DartContour> {
public:
    explicit IteratorClipContour(const GabaritObject* outline);
    DartContour* getNext(const DartContour* element) override;
    DartContour* getPrevious(const DartContour* element) override;
};

// --- Point walks ----------------------------------------------------------------------

class VYNCONJOIN_EXPORT IteratorVector : public IteratorVYNSt<CDbPointVYN> {
public:
    IteratorVector() = default;
    // From the piece's first internal point.
    explicit IteratorVector(const CDbGroupObject* piece);
    // From the outline's first contour point.
    explicit IteratorVector(const GabaritObject* outline);
    // Round the whole chain from point.
    explicit IteratorVector(CDbPointVYN* point);
    // Bounded: from first to last, also when last equals first.
    IteratorVector(CDbPointVYN* first, CDbPointVYN* last);
    IteratorVector(const IteratorVector&) = default;
    IteratorVector(IteratorVector&&) = default;
    IteratorVector& operator=(const IteratorVector&) = default;
    IteratorVector& operator=(IteratorVector&&) = default;

    void first(const CDbGroupObject* piece);
    void first(const GabaritObject* outline);
    void first(CDbPointVYN* start);
    void first(CDbPointVYN* start, CDbPointVYN* end);

    CDbPointVYN* getNext(const CDbPointVYN* point) override;
    CDbPointVYN* getPrevious(const CDbPointVYN* point) override;

protected:
    bool currentIsAtTheEnd() const override;

    bool m_bounded = false;
    // Control points still to hand out in a composite walk.
    QVector<CDbPointVYN*> m_pending;
};

// The filter of the composite walks.
enum eTypeIterator : qint32 { kAllPoints = 0, kNoCurveControls = 1, kNoSeamCurves = 2 };

class VYNCONJOIN_EXPORT IteratorVectorG : public IteratorVector {
protected:
    // Restarts the walk on the point the phases compute first.
    void startAt(CDbPointVYN* firstPoint);

    eTypeIterator m_type = kAllPoints;
    CDbPointVYN* m_lastReturned = nullptr;
};

// Every point of an outline: the contour chain, the control points of its curves, its
// internal points, then the points of its seams' internal curves.
class VYNCONJOIN_EXPORT IteratorVectorGabarit : public IteratorVectorG {
public:
    IteratorVectorGabarit() = default;
    explicit IteratorVectorGabarit(const GabaritObject* outline, eTypeIterator type = kAllPoints);

    using IteratorVector::first;
    void first(const GabaritObject* outline, eTypeIterator type);

    // The point after `previous`; null restarts the walk.
    CDbPointVYN* getNext(const CDbPointVYN* previous) override;
    CDbPointVYN* getPrevious(const CDbPointVYN* point) override;

private:
    void restart();
    CDbPointVYN* advance();

    const GabaritObject* m_outline = nullptr;
    short m_phase = 0;
    IteratorVector m_contour;
    short m_internalIndex = 0;
    IteratorCurve m_curves;
    CurveObject* m_curve = nullptr;
    IteratorSewing m_sewings;
    Sewing* m_sewing = nullptr;
    short m_curveIndex = -1;
};

// Every point of a piece: each outline's points, the internal points, the points of the
// curved lines, the centres of the texts and of the grain line.
class VYNCONJOIN_EXPORT IteratorVectorGroup : public IteratorVectorG {
public:
    IteratorVectorGroup();
    explicit IteratorVectorGroup(CDbGroupObject* piece, eTypeIterator type = kAllPoints);
    IteratorVectorGroup(const IteratorVectorGroup&) = default;
    IteratorVectorGroup& operator=(const IteratorVectorGroup&) = default;

    using IteratorVector::first;
    void first(CDbGroupObject* piece);
    void first(CDbGroupObject* piece, eTypeIterator type);

    CDbPointVYN* getNext(const CDbPointVYN* previous) override;
    CDbPointVYN* getPrevious(const CDbPointVYN* point) override;

private:
    void restart();
    CDbPointVYN* advance();

    CDbGroupObject* m_piece = nullptr;
    short m_phase = 0;
    IteratorGabarit m_outlines;
    GabaritObject* m_outline = nullptr;
    IteratorVectorGabarit m_outlinePoints;
    IteratorVector m_internalPoints;
    IteratorLine m_lines;
    LineObject* m_line = nullptr;
    short m_lineCurveIndex = -1;
    short m_textIndex = 0;
};

// The contour with every curve replaced by its control points: the intermediate points
// of curves are stepped over.
class VYNCONJOIN_EXPORT IteratorVectorWithoutCurveGabarit : public IteratorVector {
public:
    IteratorVectorWithoutCurveGabarit(GabaritObject* outline, CDbPointVYN* start);
    IteratorVectorWithoutCurveGabarit(GabaritObject* outline, CDbPointVYN* first, CDbPointVYN* last);

    using IteratorVector::first;
    void first(CDbPointVYN* start);

    CDbPointVYN* getNext(const CDbPointVYN* point) override;
    CDbPointVYN* getPrevious(const CDbPointVYN* point) override;

protected:
    // Where the walk stands relative to a curve, in the walk's own direction.
    enum CurveState : short { kOnContour = 0, kAtEntry = 1, kAmongControls = 2, kAtExit = 3 };

    CDbPointVYN* step(const CDbPointVYN* point, bool ahead);
    CurveState state() const { return m_state; }
    // Steps a single getNext/getPrevious may take before the walk is known to be lost.
    int stepBound() const;

    GabaritObject* m_outline;

private:
    void requireWalkable(const CDbPointVYN* point) const;
    void adjustIndicatorsAccordingVector(const CDbPointVYN* point, bool ahead);
    void enterCurve(CurveObject* curve, const CDbPointVYN* entry);

    CurveObject* m_curve = nullptr;
    // The curve runs from its begin end in the walk's direction.
    bool m_forward = true;
    CurveState m_state = kOnContour;
    // The direction the state was computed for.
    bool m_stateAhead = true;
};

// The characteristic points of a contour: corners, oriented notches, and where the walk
// enters a curve or stands among its control points. Ends after one turn at the latest.
class VYNCONJOIN_EXPORT IteratorVectorSection : public IteratorVectorWithoutCurveGabarit {
public:
    IteratorVectorSection(GabaritObject* outline, CDbPointVYN* start);

    CDbPointVYN* getNext(const CDbPointVYN* point) override;
    CDbPointVYN* getPrevious(const CDbPointVYN* point) override;

private:
    CDbPointVYN* stepToCharacteristic(const CDbPointVYN* point, bool ahead);
    bool isCharacteristic(const CDbPointVYN* point) const;
};

// From a point along a line and the lines chained to it: the walk continues only
// through points where exactly two lines meet.
class VYNCONJOIN_EXPORT IteratorVectorChainLines : public IteratorVYNSt<CDbPointVYN> {
public:
    IteratorVectorChainLines(const CDbGroupObject* piece, LineObject* line, CDbPointVYN* start);

    CDbPointVYN* getNext(const CDbPointVYN* point) override;
    CDbPointVYN* getPrevious(const CDbPointVYN* point) override;

private:
    const CDbGroupObject* m_piece;
    LineObject* m_line;
};

// --- Groups of a document ---------------------------------------------------------------

// What an implementation walks; the system's take 1 as pieces only, 3 as the groups
// that are not pieces and any other value as every group.
enum eIteratorGroup : qint32 { kEveryGroup = 0, kPiecesOnly = 1, kGroupsNotPieces = 3 };

class VYNCONJOIN_EXPORT AbstrIteratorGroup : public IteratorVYNSt<CDbGroupObject> {
public:
    using Factory = boost::function<boost::shared_ptr<AbstrIteratorGroup>(CDbGroupObject*, eIteratorGroup)>;

    AbstrIteratorGroup(CDbGroupObject* group, eIteratorGroup kind);
    AbstrIteratorGroup(const AbstrIteratorGroup&) = default;
    AbstrIteratorGroup& operator=(const AbstrIteratorGroup&) = default;

    // One class-wide slot: the document constructed (or scoped) last wins.
    static void registerImplementation(Factory factory);
    static Factory implementation();

    // Without a registered factory: FatalError "AbstrIteratorGroup implement is empty.".
    static boost::shared_ptr<AbstrIteratorGroup> create(CDbGroupObject& group);
    static boost::shared_ptr<AbstrIteratorGroup> create(CDbGroupObject* group);
    static boost::shared_ptr<AbstrIteratorGroup> create(const t_Plan* plan, eIteratorGroup kind);

    CDbGroupObject* getPrevious(const CDbGroupObject* element) override;
    virtual void first(const t_Plan* plan, eIteratorGroup kind) = 0;
    using IteratorVYNSt<CDbGroupObject>::first;

    eIteratorGroup kind() const { return m_kind; }

protected:
    eIteratorGroup m_kind;
};

// The objects of the list that are of kind T, in their order.
template <class T>
QListEx<T*> castObjectList(const QListEx<CDbObjetVYN*>& objects);
extern template VYNCONJOIN_EXPORT QListEx<CDbPointVYN*> castObjectList<CDbPointVYN>(const QListEx<CDbObjetVYN*>&);
extern template VYNCONJOIN_EXPORT QListEx<CurveObject*> castObjectList<CurveObject>(const QListEx<CDbObjetVYN*>&);

// The seams of one outline; the step that hands them out as pattern seams belongs to
// the seam code.
class VYNCONJOIN_EXPORT CDbIterSewingPatt {
public:
    explicit CDbIterSewingPatt(const GabaritObject& outline);
    CDbIterSewingPatt(const CDbIterSewingPatt&) = delete;
    CDbIterSewingPatt& operator=(const CDbIterSewingPatt&) = delete;
    ~CDbIterSewingPatt();

    void First();

private:
    std::unique_ptr<IteratorSewing> m_sewings;
    bool m_ended = false;
    const GabaritObject* m_outline;
};

} // namespace VynSystem
