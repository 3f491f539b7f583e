// The cut contour of an outline with seam allowances: an ordered chain of points
// and curves (owned) along the outer edges of the allowances, open between a
// begin and an end vector of the outline or closed, with the seams that form it.
// Its point walk hands out point elements and the interior points of curves.
#pragma once

#include "core/QListEx.h"
#include "model/CDbObjetVYN.h"
#include "model/VynConjoinGlobal.h"

#include <memory>

namespace VynSystem {

class CDbPointVYN;
class CDbSewingPatt;
class CurveObject;
class IteratorCurvePoints;

class VYNCONJOIN_EXPORT CDbExternalContour : public CDbObjetVYN {
public:
    CDbExternalContour();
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
    void removeFromContour(CDbObjetVYN* object);
    void emptyContour() { m_elements.clear(); }
    // Deletes every element; the list is left for the caller to empty.
    void purgeContour();
    bool containVYNObject(const CDbObjetVYN* object) const;
    long containedObjectsQty() const { return m_elements.size(); }
    bool possessesContour() const { return !m_elements.isEmpty(); }
    QListEx<CDbObjetVYN*> getContours() const { return m_elements; }
    // Reverses the elements and swaps the begin and end vectors; the links stay.
    void revertContour();
    // Clears both links of every point the walk hands out.
    void pointerNullificationPreviousNext();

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
    ~CDbIterCExtPoints();
    CDbIterCExtPoints(const CDbIterCExtPoints&) = delete;
    CDbIterCExtPoints& operator=(const CDbIterCExtPoints&) = delete;

    // Null at the end.
    CDbPointVYN* next();
    void reset();

private:
    CDbPointVYN* getFirstPoint() const;

    const CDbExternalContour* m_contour;
    QListEx<CDbObjetVYN*> m_elements;
    int m_index = 0;
    std::unique_ptr<IteratorCurvePoints> m_curvePoints;
};

} // namespace VynSystem
