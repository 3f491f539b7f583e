// Walks and matching over the cut contours of an outline: the objects on the outline's
// contour between two points, the seams of a cut contour in contour order, the pairs of
// corresponding seam ends on an old and a rebuilt cut contour, and the id carry-over
// between them.
#pragma once

#include "core/QListEx.h"
#include "model/Sewing.h"
#include "model/VynConjoinGlobal.h"

namespace VynSystem {

class CDbExternalContour;
class CDbGroupObject;
class CDbObjetVYN;
class CDbPointVYN;
class CurveObject;
class GabaritObject;

class VYNCONJOIN_EXPORT CContourExternalUtil {
public:
    // Gives the cut contours of `target` (and their points and curves) the ids of the
    // corresponding cut contours of `source`, an earlier copy of the same outline.
    static void copyIDsCExt(const GabaritObject& source, GabaritObject* target);
    // The contour's seams in the order they follow each other from its start; a chain
    // that breaks raises AssertionError.
    static QListEx<CDbSewingPatt*> getSeamRelatedOrderContour(const CDbExternalContour& contour);

    // The two forms of an outline with seams: its ring is the cut line (external) or the
    // sewing line with the cut line held in cut contours (internal). Both check the whole
    // conversion first: a refusal (AssertionError) changes nothing.
    static void gabaritExternalToInternal(CDbGroupObject* piece, GabaritObject* outline);
    static void gabaritInternalToExternal(CDbGroupObject* piece, GabaritObject* outline);
    // Destroys every cut contour and clears the seams' cut points.
    static void emptyContourExternal(GabaritObject* outline);
    // Copies the notch of each seam's internal end onto its cut point.
    static void addNotchInfoExternalRelatedInternal(GabaritObject* outline);
    // The curve of the seam's internal line joins the ring and the outline's curves.
    static void transferCurveSegmentInternalInContour(Sewing* seam, GabaritObject* outline);
};

// The pattern seams of an outline in contour order, runs from their true first seam;
// AssertionError when a remaining seam cannot be reached.
VYNCONJOIN_EXPORT QListEx<CDbSewingPatt*> getOrderdSeamsList(GabaritObject* outline);
VYNCONJOIN_EXPORT void transferContourInExternal(CDbGroupObject* piece, GabaritObject* outline, CDbPointVYN* from,
                                                 CDbPointVYN* to, bool direction, CDbExternalContour* contour);
VYNCONJOIN_EXPORT void transferContourVectorToInternal(CDbPointVYN* point, GabaritObject* outline,
                                                       const CDbExternalContour& contour);
VYNCONJOIN_EXPORT void transferExternalToContour(CDbExternalContour* contour, GabaritObject* outline,
                                                 CDbPointVYN* begin, CDbPointVYN* end, bool direction);
VYNCONJOIN_EXPORT void transferSeamToExternal(CDbSewingPatt* seam, GabaritObject* outline,
                                              CDbExternalContour* contour);
VYNCONJOIN_EXPORT void convertVectorsToON(CDbPointVYN* first, CDbPointVYN* last);
VYNCONJOIN_EXPORT void convertVectorsToON(CDbPointVYN* point);

// The objects of an outline's contour strictly between two of its points: contour
// points, and a curve once in place of its interior points. Start equal to end goes once
// round the ring; an end off the ring stops the walk after one lap with AssertionError.
class VYNCONJOIN_EXPORT CIterObjectsOnContour {
public:
    CIterObjectsOnContour(const GabaritObject* outline, CDbPointVYN* start, CDbPointVYN* end, bool forward);

    bool next(CDbObjetVYN** object);
    CDbObjetVYN* getNext();

private:
    bool m_finished = false;
    bool m_forward = true;
    const GabaritObject* m_outline = nullptr;
    CDbPointVYN* m_start = nullptr;
    CDbPointVYN* m_end = nullptr;
    CDbPointVYN* m_currentPoint = nullptr;
    CurveObject* m_currentCurve = nullptr;
    CDbPointVYN* m_afterCurve = nullptr;
    bool m_lapDone = false;
};

// Pairs of points marking the same place on two cut contours standing for one cut line,
// seam end by seam end, between the terminal pairs of each form.
class VYNCONJOIN_EXPORT CIterBoundsContour {
public:
    virtual ~CIterBoundsContour();
    CIterBoundsContour(const CIterBoundsContour&) = delete;
    CIterBoundsContour& operator=(const CIterBoundsContour&) = delete;

    virtual void resetWalk();
    bool next(CDbPointVYN** first, CDbPointVYN** second);
    bool Get_next(CDbPointVYN** first, CDbPointVYN** second);
    bool examineCurrentSeamSide(CDbPointVYN** first, CDbPointVYN** second);

protected:
    CIterBoundsContour(const CDbExternalContour& first, const CDbExternalContour& second, GabaritObject* outline);
    virtual void getFirstTerminal(CDbPointVYN** first, CDbPointVYN** second) = 0;
    virtual bool getLastTerminal(CDbPointVYN** first, CDbPointVYN** second) = 0;
    virtual void onPointPassed(CDbPointVYN* point);

    GabaritObject* m_outline;
    const CDbExternalContour* m_first;
    const CDbExternalContour* m_second;
    QListEx<CDbSewingPatt*> m_seamOrder;
    int m_nextSeam = 0;
    eCoteSewing m_side = SideEnd;
    CDbSewingPatt* m_seam = nullptr;
    bool m_started = false;
    bool m_finishedWalk = false;
    CDbPointVYN* m_lastPoint = nullptr;
};

class VYNCONJOIN_EXPORT CIterBoundsContourFarm : public CIterBoundsContour {
public:
    CIterBoundsContourFarm(const CDbExternalContour& first, const CDbExternalContour& second,
                           GabaritObject* outline);
    void resetWalk() override;

protected:
    void getFirstTerminal(CDbPointVYN** first, CDbPointVYN** second) override;
    bool getLastTerminal(CDbPointVYN** first, CDbPointVYN** second) override;
    void onPointPassed(CDbPointVYN* point) override;

private:
    CDbPointVYN* m_firstPair1 = nullptr;
    CDbPointVYN* m_firstPair2 = nullptr;
    bool m_closingPending = true;
};

class VYNCONJOIN_EXPORT CIterBoundsContourOpen : public CIterBoundsContour {
public:
    CIterBoundsContourOpen(const CDbExternalContour& first, const CDbExternalContour& second,
                           GabaritObject* outline);

protected:
    void getFirstTerminal(CDbPointVYN** first, CDbPointVYN** second) override;
    bool getLastTerminal(CDbPointVYN** first, CDbPointVYN** second) override;
};

// Old and new objects still waiting to give or receive an id; owns none.
class VYNCONJOIN_EXPORT CObjectsPair {
public:
    QListEx<CDbObjetVYN*> oldObjects;
    QListEx<CDbObjetVYN*> newObjects;
};

VYNCONJOIN_EXPORT bool getExternalContourCorrespondent(const GabaritObject& outline,
                                                       const CDbExternalContour& contour,
                                                       CDbExternalContour** found);
VYNCONJOIN_EXPORT void extractContour(const CDbExternalContour& contour, CDbPointVYN* from, CDbPointVYN* to,
                                      QListEx<CDbObjetVYN*>* out);
VYNCONJOIN_EXPORT void extractionContour(const CDbExternalContour& contour, CDbObjetVYN* from, CDbObjetVYN* to,
                                         QListEx<CDbObjetVYN*>* out, bool* inside);
VYNCONJOIN_EXPORT void extractionContourTotal(const CDbExternalContour& contour, CDbObjetVYN* from,
                                              QListEx<CDbObjetVYN*>* out);
VYNCONJOIN_EXPORT void matchContour(CObjectsPair* pair, const QListEx<CDbObjetVYN*>& oldElements,
                                    const QListEx<CDbObjetVYN*>& newElements);
VYNCONJOIN_EXPORT bool basicObjectsMatch(CObjectsPair* pair, CDbObjetVYN* oldObject, CDbObjetVYN* newObject);
VYNCONJOIN_EXPORT void zipperContour(CObjectsPair* pair, QListEx<CDbPointVYN*> oldPoints,
                                     QListEx<CDbPointVYN*> newPoints, bool fromStart);
VYNCONJOIN_EXPORT void zipperRelatedStructure(CObjectsPair* pair, QListEx<CDbObjetVYN*> oldElements,
                                              QListEx<CDbObjetVYN*> newElements, bool fromStart);
// From `from` to `to` inclusive (null: the sequence's start or end), begin and end vectors
// included on an open contour, rotated to `from` on a closed one.
VYNCONJOIN_EXPORT QListEx<CDbObjetVYN*> contourElementsBetween(const CDbExternalContour& contour,
                                                               CDbObjetVYN* from, CDbObjetVYN* to);
VYNCONJOIN_EXPORT QListEx<CDbPointVYN*> contourPointsBetween(const CDbExternalContour& contour, CDbPointVYN* from,
                                                             CDbPointVYN* to);

} // namespace VynSystem
