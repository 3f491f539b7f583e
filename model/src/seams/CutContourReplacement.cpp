// Splices the stretches of a rebuilt cut contour that lie along changed seams into the
// edited cut contour. Any failure inside a splice becomes t_Echec_Remplacement: the
// caller then rebuilds the cut contours rather than keep a half-spliced one.
#include "model/CDbCextReplacement.h"

#include "core/VynErrors.h"
#include "model/CContourExternalUtil.h"
#include "model/CDbExternalContour.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/GabaritObject.h"
#include "model/SeekingObjectVYN.h"

#include <QMap>

#include <algorithm>
#include <exception>

namespace VynSystem {

// ---- couples ----

CCoupleSewingsCExt::CCoupleSewingsCExt(CDbSewingPatt* contourSide, CDbSewingPatt* modelSide)
    : m_contourSide(contourSide), m_modelSide(modelSide)
{
    VYN_REQUIRE(contourSide != nullptr && modelSide != nullptr);
}

bool CCoupleSewingsCExt::hasAnchor(eCoteSewing side) const
{
    return m_contourSide->getExternalVector(side) && m_modelSide->getExternalVector(side);
}

namespace {
CDbPointVYN* required(CDbPointVYN* point)
{
    VYN_REQUIRE(point != nullptr);
    return point;
}
} // namespace

CDbPointVYN* CCoupleSewingsCExt::getVectExtContourSide1() const
{
    return required(m_contourSide->getExternalVector(Side1));
}

CDbPointVYN* CCoupleSewingsCExt::getVectExtContourSide2() const
{
    return required(m_contourSide->getExternalVector(Side2));
}

CDbPointVYN* CCoupleSewingsCExt::getVectExtModelSide1() const
{
    return required(m_modelSide->getExternalVector(Side1));
}

CDbPointVYN* CCoupleSewingsCExt::getVectExtModelSide2() const
{
    return required(m_modelSide->getExternalVector(Side2));
}

// ---- entry point ----

namespace {

const CDbExternalContour* modelCounterpart(const CDbExternalContour& contour, const GabaritObject& model)
{
    const QListEx<CDbExternalContour*>& candidates = model.externalContours();
    if (contour.isClosed())
        return candidates.isEmpty() ? nullptr : candidates.first();
    for (const CDbExternalContour* candidate : candidates) {
        VYN_REQUIRE(!candidate->isClosed());
        if (candidate->getBeginVector() && candidate->getEndVector() && contour.getBeginVector()
            && contour.getEndVector() && candidate->getBeginVector()->Num_ID() == contour.getBeginVector()->Num_ID()
            && candidate->getEndVector()->Num_ID() == contour.getEndVector()->Num_ID())
            return candidate;
    }
    return nullptr;
}

} // namespace

void CDbCextReplacement::addCExtRelatedSewings(GabaritObject* target, GabaritObject* model,
                                               const QListEx<Sewing*>& modifiedSeams, const GradationData& nest)
{
    VYN_REQUIRE(target != nullptr && model != nullptr);
    const bool direction = target->sewingGetDirectiontContour(Side1);
    for (CDbExternalContour* contour : target->externalContours()) {
        try {
            if (const CDbExternalContour* modelContour = modelCounterpart(*contour, *model))
                replaceFragmentsCExtModified(target, contour, direction, modifiedSeams, *modelContour, model);
        } catch (const t_Echec_Remplacement&) {
            throw;
        } catch (const std::exception&) {
            // Half spliced and unlinked: only a rebuild gives a sound contour back.
            throw t_Echec_Remplacement();
        }
        contour->recalculateCurves(nest);
    }
}

void replaceFragmentsCExtModified(GabaritObject* target, CDbExternalContour* contour, bool direction,
                                  const QListEx<Sewing*>& modifiedSeams, const CDbExternalContour& modelContour,
                                  GabaritObject* model)
{
    VYN_REQUIRE(target != nullptr && contour != nullptr && model != nullptr);
    QListEx<CDbSewingPatt*> contourSeams = CContourExternalUtil::getSeamRelatedOrderContour(*contour);
    QListEx<CDbSewingPatt*> modelSeams;
    for (CDbSewingPatt* seam : contourSeams) {
        Sewing* found = nullptr;
        VYN_REQUIRE(SeekingObjectVYN::objectAccordingID(model, seam->Num_ID(), &found) && found);
        modelSeams.append(CDbSewingPatt::castSewingPatt(found));
    }
    if (contourSeams.isEmpty())
        return;
    if (contour->isClosed() && !modelSeams.first()->getExternalVector(Side1)) {
        int start = -1;
        for (int i = 0; i < contourSeams.size() && start < 0; ++i) {
            if (contourSeams.at(i)->getExternalVector(Side1) && modelSeams.at(i)->getExternalVector(Side1))
                start = i;
        }
        if (start < 0)
            throw t_Echec_Remplacement();
        std::rotate(contourSeams.begin(), contourSeams.begin() + start, contourSeams.end());
        std::rotate(modelSeams.begin(), modelSeams.begin() + start, modelSeams.end());
    }
    SewingCouples couples;
    for (int i = 0; i < contourSeams.size(); ++i)
        couples.push_back(std::make_unique<CCoupleSewingsCExt>(contourSeams.at(i), modelSeams.at(i)));
    const int count = static_cast<int>(couples.size());
    for (int d = 0; d < count; ++d) {
        if (!modifiedSeams.contains(couples.at(d)->contourSide()))
            continue;
        for (int k = d; k >= 0; --k) {
            couples.at(k)->setMarked(true);
            if (couples.at(k)->hasAnchor(Side1))
                break;
        }
        for (int k = d; k < count; ++k) {
            couples.at(k)->setMarked(true);
            if (couples.at(k)->hasAnchor(Side2))
                break;
        }
    }
    const bool allMarked = std::all_of(couples.begin(), couples.end(), [](const auto& couple) {
        return couple->isMarked();
    });
    if (allMarked && contour->isClosed()) {
        replaceMentIntegralClosedCExt(contour, direction, modelContour, couples);
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (!couples.at(i)->isMarked())
            continue;
        int j = i;
        while (j + 1 < count && couples.at(j + 1)->isMarked())
            ++j;
        const CCoupleSewingsCExt& first = *couples.at(i);
        const CCoupleSewingsCExt& last = *couples.at(j);
        replaceFragmentCExt(contour, first.getVectExtContourSide1(), last.getVectExtContourSide2(), direction,
                            modelContour, first.getVectExtModelSide1(), last.getVectExtModelSide2());
        i = j;
    }
}

void replaceMentIntegralClosedCExt(CDbExternalContour* contour, bool direction,
                                   const CDbExternalContour& modelContour, const SewingCouples& couples)
{
    VYN_REQUIRE(contour != nullptr);
    const int count = static_cast<int>(couples.size());
    int k = 0;
    while (k < count) {
        while (k < count && !couples.at(k)->hasAnchor(Side1))
            ++k;
        if (k >= count)
            return;
        const CCoupleSewingsCExt& start = *couples.at(k);
        while (k < count && !couples.at(k)->hasAnchor(Side2))
            ++k;
        if (k >= count)
            return;
        const CCoupleSewingsCExt& end = *couples.at(k);
        replaceFragmentCExt(contour, start.getVectExtContourSide1(), end.getVectExtContourSide2(), direction,
                            modelContour, start.getVectExtModelSide1(), end.getVectExtModelSide2());
        ++k;
    }
}

void replaceFragmentCExt(CDbExternalContour* contour, CDbPointVYN* from, CDbPointVYN* to, bool direction,
                         const CDbExternalContour& modelContour, CDbPointVYN* modelFrom, CDbPointVYN* modelTo)
{
    VYN_REQUIRE(contour && from && to && modelFrom && modelTo);
    modelFrom->copyVector(from);
    modelTo->copyVector(to);
    if (from == to)
        return;
    removeFragmentCExt(contour, from, to);
    copyFragmentCExt(contour, from, to, direction, modelContour, modelFrom, modelTo);
}

void removeFragmentCExt(CDbExternalContour* contour, CDbPointVYN* from, CDbPointVYN* to)
{
    VYN_REQUIRE(contour && from && to);
    const QListEx<CDbObjetVYN*> fragment = contourElementsBetween(*contour, from, to);
    contour->pointerNullificationPreviousNext();
    QListEx<CDbPointVYN*> points;
    QListEx<CurveObject*> curves;
    for (int i = 1; i + 1 < fragment.size(); ++i) {
        CDbObjetVYN* element = fragment.at(i);
        if (auto* point = dynamic_cast<CDbPointVYN*>(element)) {
            points.append(point);
            if (point == contour->getContourInitialVector())
                contour->setContourInitialVector(from);
        } else {
            auto* curve = dynamic_cast<CurveObject*>(element);
            VYN_REQUIRE(curve != nullptr);
            curves.append(curve);
        }
    }
    for (CDbSewingPatt* seam : contour->seams()) {
        addVectExtOfSewing(points, seam, Side1);
        addVectExtOfSewing(points, seam, Side2);
    }
    for (CDbPointVYN* point : points)
        contour->removeFromContour(point);
    for (CurveObject* curve : curves)
        contour->removeFromContour(curve);
    for (CDbPointVYN* point : points)
        CDbPointVYN::destroyVectorObject(&point);
    for (CurveObject* curve : curves)
        CurveObject::emptyAndDestroyCurve(curve);
}

void copyFragmentCExt(CDbExternalContour* contour, CDbPointVYN* from, CDbPointVYN* to, bool direction,
                      const CDbExternalContour& modelContour, CDbPointVYN* modelFrom, CDbPointVYN* modelTo)
{
    VYN_REQUIRE(contour && from && to && modelFrom && modelTo);
    const QListEx<CDbSewingPatt*> modelSeams = CContourExternalUtil::getSeamRelatedOrderContour(modelContour);
    const QListEx<CDbSewingPatt*> contourSeams = CContourExternalUtil::getSeamRelatedOrderContour(*contour);
    QListEx<CDbPointVYN*> fragmentPoints{modelFrom};
    QMap<CDbPointVYN*, CDbPointVYN*> mapped{{modelFrom, from}};
    CDbPointVYN* previous = nullptr;
    for (CDbPointVYN* point : contourPointsBetween(modelContour, modelFrom, modelTo)) {
        if (point == modelFrom || point == modelTo)
            continue;
        CDbPointVYN* copy = CDbPointVYN::create(point, kKeepId);
        fragmentPoints.append(point);
        mapped.insert(point, copy);
        if (previous)
            contour->addToContourAfter(copy, previous);
        else if (contour->containVYNObject(from))
            contour->addToContourAfter(copy, from);
        else
            contour->addToBeginOfContour(copy);
        previous = copy;
        addVectExtForNewPoint(modelSeams, contourSeams, point, copy);
    }
    fragmentPoints.append(modelTo);
    mapped.insert(modelTo, to);
    const short last = static_cast<short>(fragmentPoints.size() - 1);
    const QListEx<CDbObjetVYN*> modelElements = modelContour.getContours();
    for (CDbObjetVYN* element : contourElementsBetween(modelContour, modelFrom, modelTo)) {
        auto* curve = dynamic_cast<CurveObject*>(element);
        if (!curve)
            continue;
        CDbPointVYN* begin = curve->endPoint(CDbGeoObjetVYN::begin);
        CDbPointVYN* end = curve->endPoint(CDbGeoObjetVYN::end);
        CDbPointVYN* newBegin = mapped.value(begin, nullptr);
        CDbPointVYN* newEnd = mapped.value(end, nullptr);
        CurveObject* copy = CurveObject::create(curve, false, true, kKeepId);
        copy->setEndPoint(CDbGeoObjetVYN::begin, newBegin);
        copy->setEndPoint(CDbGeoObjetVYN::end, newEnd);
        const short beginIndex = static_cast<short>(fragmentPoints.indexOf(begin));
        const short endIndex = static_cast<short>(fragmentPoints.indexOf(end));
        const bool beginElement = begin && modelElements.contains(begin);
        const bool endElement = end && modelElements.contains(end);
        try {
            if (beginElement && endElement)
                contour->addToContourAfter(copy, beginIndex < endIndex ? newBegin : newEnd);
            else if (beginElement)
                addCurveInFragmentCExt(contour, copy, last, endIndex, newBegin);
            else if (endElement)
                addCurveInFragmentCExt(contour, copy, last, beginIndex, newEnd);
            else
                contour->addToContour(copy);
        } catch (...) {
            CurveObject::emptyAndDestroyCurve(copy);
            throw;
        }
    }
    contour->addPointerPreviousNext(direction);
}

void addCurveInFragmentCExt(CDbExternalContour* contour, CurveObject* curve, short lastIndex, short freeEndIndex,
                            CDbPointVYN* anchor)
{
    VYN_REQUIRE(contour && curve && anchor);
    if (freeEndIndex == 0)
        contour->addToContourBefore(curve, anchor);
    else if (freeEndIndex == lastIndex)
        contour->addToContourAfter(curve, anchor);
    else
        VYN_THROW(FatalError, QStringLiteral("Unexpected data"));
}

void addVectExtForNewPoint(const QListEx<CDbSewingPatt*>& modelSeams, const QListEx<CDbSewingPatt*>& contourSeams,
                           CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    VYN_REQUIRE(oldPoint != nullptr && newPoint != nullptr);
    for (const CDbSewingPatt* seam : modelSeams) {
        addVectExtToPointRelatedSide(contourSeams, *seam, oldPoint, newPoint, Side1);
        addVectExtToPointRelatedSide(contourSeams, *seam, oldPoint, newPoint, Side2);
    }
}

void addVectExtToPointRelatedSide(const QListEx<CDbSewingPatt*>& contourSeams, const CDbSewingPatt& modelSeam,
                                  CDbPointVYN* oldPoint, CDbPointVYN* newPoint, eCoteSewing side)
{
    VYN_REQUIRE(oldPoint != nullptr && newPoint != nullptr);
    if (modelSeam.getExternalVector(side) != oldPoint)
        return;
    for (CDbSewingPatt* seam : contourSeams) {
        if (seam->Num_ID() == modelSeam.Num_ID())
            seam->setExternalVector(side, newPoint);
    }
}

void addVectExtOfSewing(const QListEx<CDbPointVYN*>& removedPoints, CDbSewingPatt* seam, eCoteSewing side)
{
    VYN_REQUIRE(seam != nullptr);
    if (removedPoints.contains(seam->getExternalVector(side)))
        seam->vectorsExternalToNULL(side);
}

} // namespace VynSystem
