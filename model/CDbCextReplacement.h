// Splicing rebuilt cut contours into edited ones: only the stretches along changed
// seams are replaced, everything else keeps its objects and ids. When no splice is
// possible the caller rebuilds the cut contours instead.
#pragma once

#include "core/QListEx.h"
#include "model/Sewing.h"
#include "model/VynConjoinGlobal.h"

#include <memory>
#include <vector>

namespace VynSystem {

class CDbExternalContour;
class CDbPointVYN;
class CurveObject;
class GabaritObject;
class GradationData;

// No splice is possible: rebuild the cut contours.
class VYNCONJOIN_EXPORT t_Echec_Remplacement {
};

// A seam of the edited outline and the seam with the same id in the rebuilt model.
class VYNCONJOIN_EXPORT CCoupleSewingsCExt {
public:
    CCoupleSewingsCExt(CDbSewingPatt* contourSide, CDbSewingPatt* modelSide);

    CDbSewingPatt* contourSide() const { return m_contourSide; }
    CDbSewingPatt* modelSide() const { return m_modelSide; }
    bool isMarked() const { return m_marked; }
    void setMarked(bool marked) { m_marked = marked; }
    // Both seams have a cut point on that side.
    bool hasAnchor(eCoteSewing side) const;

    // AssertionError when the point is missing.
    CDbPointVYN* getVectExtContourSide1() const;
    CDbPointVYN* getVectExtContourSide2() const;
    CDbPointVYN* getVectExtModelSide1() const;
    CDbPointVYN* getVectExtModelSide2() const;

private:
    CDbSewingPatt* m_contourSide;
    CDbSewingPatt* m_modelSide;
    bool m_marked = false;
};

using SewingCouples = std::vector<std::unique_ptr<CCoupleSewingsCExt>>;

class VYNCONJOIN_EXPORT CDbCextReplacement {
public:
    // Splices every cut contour of `target` from its counterpart in `model`, a rebuilt
    // copy of the piece made with ids kept, along `modifiedSeams`; then recalculates the
    // contours' curves. t_Echec_Remplacement: the caller rebuilds the cut contours.
    static void addCExtRelatedSewings(GabaritObject* target, GabaritObject* model,
                                      const QListEx<Sewing*>& modifiedSeams, const GradationData& nest);
};

void replaceFragmentsCExtModified(GabaritObject* target, CDbExternalContour* contour, bool direction,
                                  const QListEx<Sewing*>& modifiedSeams, const CDbExternalContour& modelContour,
                                  GabaritObject* model);
void replaceMentIntegralClosedCExt(CDbExternalContour* contour, bool direction,
                                   const CDbExternalContour& modelContour, const SewingCouples& couples);
void replaceFragmentCExt(CDbExternalContour* contour, CDbPointVYN* from, CDbPointVYN* to, bool direction,
                         const CDbExternalContour& modelContour, CDbPointVYN* modelFrom, CDbPointVYN* modelTo);
void removeFragmentCExt(CDbExternalContour* contour, CDbPointVYN* from, CDbPointVYN* to);
void copyFragmentCExt(CDbExternalContour* contour, CDbPointVYN* from, CDbPointVYN* to, bool direction,
                      const CDbExternalContour& modelContour, CDbPointVYN* modelFrom, CDbPointVYN* modelTo);
void addCurveInFragmentCExt(CDbExternalContour* contour, CurveObject* curve, short lastIndex, short freeEndIndex,
                            CDbPointVYN* anchor);
void addVectExtForNewPoint(const QListEx<CDbSewingPatt*>& modelSeams, const QListEx<CDbSewingPatt*>& contourSeams,
                           CDbPointVYN* oldPoint, CDbPointVYN* newPoint);
void addVectExtToPointRelatedSide(const QListEx<CDbSewingPatt*>& contourSeams, const CDbSewingPatt& modelSeam,
                                  CDbPointVYN* oldPoint, CDbPointVYN* newPoint, eCoteSewing side);
void addVectExtOfSewing(const QListEx<CDbPointVYN*>& removedPoints, CDbSewingPatt* seam, eCoteSewing side);

} // namespace VynSystem
