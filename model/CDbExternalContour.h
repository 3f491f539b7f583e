// The cut contour of an outline with seam allowances: an ordered chain of points
// and curves (owned) along the outer edges of the allowances, open between a
// begin and an end vector of the outline or closed, with the seams that form it.
// Its point walk hands out point elements and the interior points of curves.
#pragma once

#include "core/QListEx.h"
#include "model/CDbObjetVYN.h"
#include "model/VynConjoinGlobal.h"

#include <QMap>
#include <QVector>

#include <memory>

namespace VynSystem {

class CDbPointVYN;
class CDbSewingPatt;
class CurveObject;
class GabaritObject;
class GradationData;
class IteratorCurvePoints;

class VYNCONJOIN_EXPORT CDbExternalContour : public CDbObjetVYN {
public:
    CDbExternalContour();
    // A copy for `targetOutline`, an outline copy of `sourceOutline`: own copies of the
    // elements, begin and end vectors mapped into the target, no seams yet. On failure
    // the copied elements are freed.
    CDbExternalContour(const CDbExternalContour& source, const GabaritObject* sourceOutline,
                       GabaritObject* targetOutline, DbCopy mode);
    // A plain copy would share the owned elements.
    CDbExternalContour(const CDbExternalContour&) = delete;
    CDbExternalContour& operator=(const CDbExternalContour&) = delete;
    // Releases the lists only: purgeContour deletes the elements.
    ~CDbExternalContour() override;

    QListEx<CDbObjetVYN*> subObjects() const override;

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

    CDbPointVYN* getBeginVector() const { return m_beginVector; }
    void setBeginVector(CDbPointVYN* point) { m_beginVector = point; }
    CDbPointVYN* getEndVector() const { return m_endVector; }
    void setEndVector(CDbPointVYN* point) { m_endVector = point; }
    CDbPointVYN* getContourInitialVector() const { return m_initialVector; }
    void setContourInitialVector(CDbPointVYN* point) { m_initialVector = point; }
    bool isClosed() const { return !m_beginVector && !m_endVector; }

    // Elements: points and curves, owned.
    void addToContour(CDbObjetVYN* object);
    void addToBeginOfContour(CDbObjetVYN* object);
    // After (before) the first occurrence of `reference`, appended when it is no element;
    // no duplicate check.
    void addToContourAfter(CDbObjetVYN* object, CDbObjetVYN* reference);
    void addToContourBefore(CDbObjetVYN* object, CDbObjetVYN* reference);
    void removeFromContour(CDbObjetVYN* object);
    // Removes and destroys the first curve element holding `object` as an interior
    // point; the curve's points survive.
    void removeFromContourAndDestroyProssessingCurve(CDbObjetVYN* object);
    void emptyContour() { m_elements.clear(); }
    // Deletes every element; the list is left for the caller to empty.
    void purgeContour();
    bool containVYNObject(const CDbObjetVYN* object) const;
    // A point element (curve interior points do not count).
    bool containPointNonCurve(const CDbPointVYN& point) const;
    long containedObjectsQty() const { return m_elements.size(); }
    bool possessesContour() const { return !m_elements.isEmpty(); }
    QListEx<CDbObjetVYN*> getContours() const { return m_elements; }
    // Reverses the elements and swaps the begin and end vectors; the links stay.
    void revertContour();
    // Clears both links of every point the walk hands out.
    void pointerNullificationPreviousNext();
    // Chains the walked points through their links, forwards (`direction`) or backwards;
    // a closed contour becomes a ring.
    void addPointerPreviousNext(bool direction);
    // Whether the links follow the element list forwards; true with fewer than two points.
    bool getNextDirection() const;
    void recalculateCurves(const GradationData& nest) const;

    // The first and last point in list order (a curve's nearest interior point).
    CDbPointVYN* getFirstPoint() const;
    CDbPointVYN* getLastPoint() const;
    // Closed contours only: the end element that is a point, the first (last) preferred.
    CDbPointVYN* getInitialPointOfClosedContour() const;
    CDbPointVYN* getFinalPointOfClosedContour() const;

    // Seams forming the contour; not owned.
    void addContour(CDbSewingPatt* seam);
    void removeContour(CDbSewingPatt* seam);
    void emptyContours() { m_seams.clear(); }
    bool usedBySeam(const CDbSewingPatt* seam) const;
    const QListEx<CDbSewingPatt*>& seams() const { return m_seams; }

private:
    CDbPointVYN* m_beginVector = nullptr;
    CDbPointVYN* m_endVector = nullptr;
    CDbPointVYN* m_initialVector = nullptr;
    QListEx<CDbObjetVYN*> m_elements;
    QListEx<CDbSewingPatt*> m_seams;
};

// The points of a cut contour in its order: point elements, and the interior
// points of each curve in contour order; never the begin and end vectors.
class VYNCONJOIN_EXPORT CDbIterCExtPoints {
public:
    explicit CDbIterCExtPoints(const CDbExternalContour* contour);
    explicit CDbIterCExtPoints(const CDbExternalContour& contour) : CDbIterCExtPoints(&contour) {}
    virtual ~CDbIterCExtPoints();
    CDbIterCExtPoints(const CDbIterCExtPoints&) = delete;
    CDbIterCExtPoints& operator=(const CDbIterCExtPoints&) = delete;

    // Null at the end. A curve without interior points gives nothing and is passed over.
    virtual CDbPointVYN* next();
    virtual void reset();

private:
    CDbPointVYN* getFirstPoint() const;

    const CDbExternalContour* m_contour;
    QListEx<CDbObjetVYN*> m_elements;
    int m_index = 0;
    std::unique_ptr<IteratorCurvePoints> m_curvePoints;
};

// A cursor over an element list, whole or between two elements A and B (reversed
// when B comes before A); it never wraps.
class VYNCONJOIN_EXPORT ContourElementCursor {
public:
    explicit ContourElementCursor(const QListEx<CDbObjetVYN*>& elements);
    ContourElementCursor(const QListEx<CDbObjetVYN*>& elements, const CDbObjetVYN* from, const CDbObjetVYN* to);

    // Null when exhausted.
    CDbObjetVYN* nextElement();
    CDbPointVYN* nextPoint();
    CurveObject* nextCurve();
    void reset();
    void setReverse(bool reverse);
    bool isReversed() const { return m_reverse; }

private:
    QListEx<CDbObjetVYN*> m_elements;
    int m_lower = 0;
    int m_upper = 0;
    int m_current = 0;
    bool m_reverse = false;
};

// The points of a cut contour, then the control points of its curves in list order.
class VYNCONJOIN_EXPORT CDbIterCExtPointsIncludedControles : public CDbIterCExtPoints {
public:
    explicit CDbIterCExtPointsIncludedControles(const CDbExternalContour& contour);

    CDbPointVYN* next() override;
    void reset() override;

private:
    ContourElementCursor m_curves;
    QVector<CDbPointVYN*> m_controls;
    bool m_pointsDone = false;
};

// The interior point of `curve`, an end element of the contour, that a point walk meets
// first (`fromStart`) or last.
VYNCONJOIN_EXPORT CDbPointVYN* getPointTerminal(const CDbExternalContour& contour, const CurveObject& curve,
                                                bool fromStart);
// Sets the end point on `side` (0 begin, 1 end) of a copied curve from its source curve.
VYNCONJOIN_EXPORT void addExternalCurve(CurveObject* copy, const CurveObject& source,
                                        const QMap<CDbPointVYN*, CDbPointVYN*>& pointMap,
                                        CDbPointVYN* sourceBegin, CDbPointVYN* sourceEnd, CDbPointVYN* copyBegin,
                                        CDbPointVYN* copyEnd, short side);

} // namespace VynSystem
