// Walks over an outline's contour and its cut contours, and the id carry-over from an
// old cut contour to its rebuilt counterpart.
#include "model/CContourExternalUtil.h"

#include "core/VynErrors.h"
#include "model/CDbExternalContour.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/GabaritObject.h"
#include "model/PointGeometry.h"
#include "model/SeekingObjectVYN.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

namespace VynSystem {

namespace {
bool isContourPointType(PointFeature::PointType type)
{
    return type == PointFeature::TypeCorner || type == PointFeature::TypeIntermediate
        || type == PointFeature::TypeCornerOff || type == PointFeature::TypeIntermediateOff;
}

bool isCurvePointType(PointFeature::PointType type)
{
    return type == PointFeature::TypeCurve || type == PointFeature::TypeCurveOff;
}

template <typename T>
QListEx<T> reversed(QListEx<T> list)
{
    std::reverse(list.begin(), list.end());
    return list;
}
} // namespace

// ---- objects on an outline's contour ----

CIterObjectsOnContour::CIterObjectsOnContour(const GabaritObject* outline, CDbPointVYN* start, CDbPointVYN* end,
                                             bool forward)
    : m_forward(forward), m_outline(outline), m_start(start), m_end(end), m_currentPoint(start)
{
    VYN_REQUIRE(outline != nullptr && start != nullptr && end != nullptr);
    getNext();
}

CDbObjetVYN* CIterObjectsOnContour::getNext()
{
    if (m_currentPoint) {
        CDbPointVYN* following = m_forward ? m_currentPoint->next() : m_currentPoint->previous();
        VYN_REQUIRE(following != nullptr);
        const PointFeature::PointType type = following->type();
        if (isContourPointType(type)) {
            // Back at the start without meeting the end: the end is not on this ring.
            VYN_REQUIRE(!(following == m_start && m_start != m_end));
            m_currentPoint = following;
            if (following == m_end)
                m_finished = true;
            return following;
        }
        VYN_REQUIRE(isCurvePointType(type));
        CurveObject* curve = nullptr;
        VYN_REQUIRE(m_outline->isVectorInGabaritCurve(following, false, true, false, &curve) && curve);
        m_afterCurve = curve->getOtherEndPoint(m_currentPoint);
        VYN_REQUIRE(m_afterCurve != nullptr);
        m_currentCurve = curve;
        m_currentPoint = nullptr;
        return curve;
    }
    VYN_REQUIRE(m_currentCurve != nullptr);
    CDbPointVYN* point = m_afterCurve;
    VYN_REQUIRE(!(point == m_start && m_start != m_end));
    m_afterCurve = nullptr;
    m_currentCurve = nullptr;
    m_currentPoint = point;
    if (point == m_end)
        m_finished = true;
    return point;
}

bool CIterObjectsOnContour::next(CDbObjetVYN** object)
{
    VYN_REQUIRE(object != nullptr);
    if (m_finished)
        return false;
    if (m_currentPoint)
        *object = m_currentPoint;
    else if (m_currentCurve)
        *object = m_currentCurve;
    else
        VYN_INVALID_OPERATION();
    getNext();
    return true;
}

// ---- seams in contour order ----

QListEx<CDbSewingPatt*> CContourExternalUtil::getSeamRelatedOrderContour(const CDbExternalContour& contour)
{
    QListEx<CDbSewingPatt*> work = contour.seams();
    QListEx<CDbSewingPatt*> result;
    CDbPointVYN* current = contour.getBeginVector();
    if (!current) {
        VYN_REQUIRE(contour.getEndVector() == nullptr);
        for (CDbSewingPatt* seam : work) {
            if (seam->getExternalVector(Side1)) {
                current = seam->getVector(PositionInternal, Side1);
                break;
            }
        }
    }
    VYN_REQUIRE(current != nullptr);
    while (!work.isEmpty()) {
        CDbSewingPatt* found = nullptr;
        for (CDbSewingPatt* seam : work) {
            if (seam->getVector(PositionInternal, Side1) == current) {
                found = seam;
                break;
            }
        }
        // No seam goes on from here: the seams of the contour do not form one chain.
        VYN_REQUIRE(found != nullptr);
        work.removeOne(found);
        result.append(found);
        current = found->getVector(PositionInternal, Side2);
    }
    return result;
}

// ---- seam-end pairs of two cut contours ----

CIterBoundsContour::CIterBoundsContour(const CDbExternalContour& first, const CDbExternalContour& second,
                                       GabaritObject* outline)
    : m_outline(outline), m_first(&first), m_second(&second)
{
    VYN_REQUIRE(outline != nullptr);
    m_seamOrder = CContourExternalUtil::getSeamRelatedOrderContour(first);
}

CIterBoundsContour::~CIterBoundsContour() = default;

void CIterBoundsContour::resetWalk()
{
    m_nextSeam = 0;
    m_side = SideEnd;
    m_seam = nullptr;
    m_started = false;
    m_finishedWalk = false;
    m_lastPoint = nullptr;
}

void CIterBoundsContour::onPointPassed(CDbPointVYN*) {}

bool CIterBoundsContour::examineCurrentSeamSide(CDbPointVYN** first, CDbPointVYN** second)
{
    VYN_REQUIRE(first != nullptr && second != nullptr && m_seam != nullptr);
    const eCoteSewing side = m_side;
    m_side = side == Side1 ? Side2 : SideEnd;
    CDbPointVYN* own = m_seam->getExternalVector(side);
    if (!own)
        return false;
    Sewing* found = nullptr;
    if (!SeekingObjectVYN::objectAccordingID(m_outline, m_seam->Num_ID(), &found) || !found)
        return false;
    auto* counterpart = dynamic_cast<CDbSewingPatt*>(found);
    VYN_REQUIRE(counterpart != nullptr);
    CDbPointVYN* other = counterpart->getExternalVector(side);
    if (!other)
        return false;
    *first = own;
    *second = other;
    return true;
}

bool CIterBoundsContour::Get_next(CDbPointVYN** first, CDbPointVYN** second)
{
    VYN_REQUIRE(first != nullptr && second != nullptr);
    while (true) {
        if (!m_seam || m_side == SideEnd) {
            if (m_nextSeam >= m_seamOrder.size())
                return false;
            m_seam = m_seamOrder.at(m_nextSeam++);
            m_side = Side1;
        }
        if (examineCurrentSeamSide(first, second))
            return true;
    }
}

bool CIterBoundsContour::next(CDbPointVYN** first, CDbPointVYN** second)
{
    VYN_REQUIRE(first != nullptr && second != nullptr);
    if (m_finishedWalk)
        return false;
    if (!m_started) {
        m_started = true;
        getFirstTerminal(first, second);
        m_lastPoint = *first;
        return true;
    }
    while (Get_next(first, second)) {
        onPointPassed(*first);
        if (*first != m_lastPoint) {
            m_lastPoint = *first;
            return true;
        }
    }
    m_finishedWalk = true;
    return getLastTerminal(first, second);
}

CIterBoundsContourOpen::CIterBoundsContourOpen(const CDbExternalContour& first, const CDbExternalContour& second,
                                               GabaritObject* outline)
    : CIterBoundsContour(first, second, outline)
{
    VYN_REQUIRE(!first.isClosed() && !second.isClosed());
}

void CIterBoundsContourOpen::getFirstTerminal(CDbPointVYN** first, CDbPointVYN** second)
{
    VYN_REQUIRE(first != nullptr && second != nullptr);
    *first = m_first->getBeginVector();
    *second = m_second->getBeginVector();
}

bool CIterBoundsContourOpen::getLastTerminal(CDbPointVYN** first, CDbPointVYN** second)
{
    VYN_REQUIRE(first != nullptr && second != nullptr);
    if (m_first->getEndVector() == m_lastPoint)
        return false;
    *first = m_first->getEndVector();
    *second = m_second->getEndVector();
    return true;
}

CIterBoundsContourFarm::CIterBoundsContourFarm(const CDbExternalContour& first, const CDbExternalContour& second,
                                               GabaritObject* outline)
    : CIterBoundsContour(first, second, outline)
{
    VYN_REQUIRE(first.isClosed() && second.isClosed());
}

void CIterBoundsContourFarm::resetWalk()
{
    CIterBoundsContour::resetWalk();
    m_firstPair1 = nullptr;
    m_firstPair2 = nullptr;
    m_closingPending = true;
}

void CIterBoundsContourFarm::getFirstTerminal(CDbPointVYN** first, CDbPointVYN** second)
{
    VYN_REQUIRE(first != nullptr && second != nullptr);
    CDbPointVYN* a = nullptr;
    CDbPointVYN* b = nullptr;
    if (Get_next(&a, &b)) {
        m_firstPair1 = a;
        m_firstPair2 = b;
        *first = a;
        *second = b;
        return;
    }
    *first = m_first->getInitialPointOfClosedContour();
    *second = m_second->getInitialPointOfClosedContour();
}

bool CIterBoundsContourFarm::getLastTerminal(CDbPointVYN** first, CDbPointVYN** second)
{
    VYN_REQUIRE(first != nullptr && second != nullptr);
    if (!m_closingPending)
        return false;
    *first = m_firstPair1 ? m_firstPair1 : m_first->getInitialPointOfClosedContour();
    *second = m_firstPair2 ? m_firstPair2 : m_second->getInitialPointOfClosedContour();
    return true;
}

void CIterBoundsContourFarm::onPointPassed(CDbPointVYN* point)
{
    if (m_firstPair1 && point == m_firstPair1)
        m_closingPending = false;
}

// ---- id carry-over ----

namespace {
bool sameId(const CDbPointVYN* a, const CDbPointVYN* b)
{
    return a && b ? a->Num_ID() == b->Num_ID() : a == b;
}
} // namespace

bool getExternalContourCorrespondent(const GabaritObject& outline, const CDbExternalContour& contour,
                                     CDbExternalContour** found)
{
    VYN_REQUIRE(found != nullptr);
    *found = nullptr;
    const QListEx<CDbExternalContour*>& candidates = outline.externalContours();
    for (CDbExternalContour* candidate : candidates) {
        if (contour.isClosed() && candidate->isClosed()) {
            VYN_REQUIRE(candidates.size() == 1);
            *found = candidate;
            return true;
        }
        if (!contour.isClosed() && !candidate->isClosed()
            && sameId(candidate->getBeginVector(), contour.getBeginVector())
            && sameId(candidate->getEndVector(), contour.getEndVector())) {
            *found = candidate;
            return true;
        }
    }
    return false;
}

void extractionContour(const CDbExternalContour& contour, CDbObjetVYN* from, CDbObjetVYN* to,
                       QListEx<CDbObjetVYN*>* out, bool* inside)
{
    VYN_REQUIRE(out != nullptr && inside != nullptr);
    for (CDbObjetVYN* element : contour.getContours()) {
        if (!*inside) {
            if (element != from)
                continue;
            *inside = true;
        }
        out->append(element);
        if (element == to) {
            *inside = false;
            return;
        }
    }
}

void extractionContourTotal(const CDbExternalContour& contour, CDbObjetVYN* from, QListEx<CDbObjetVYN*>* out)
{
    VYN_REQUIRE(out != nullptr && contour.isClosed());
    const QListEx<CDbObjetVYN*> elements = contour.getContours();
    const int index = elements.indexOf(from);
    if (index < 0)
        return;
    for (int i = index; i < elements.size(); ++i)
        out->append(elements.at(i));
    for (int i = 0; i < index; ++i)
        out->append(elements.at(i));
}

void extractContour(const CDbExternalContour& contour, CDbPointVYN* from, CDbPointVYN* to,
                    QListEx<CDbObjetVYN*>* out)
{
    VYN_REQUIRE(from != nullptr && to != nullptr && out != nullptr);
    const bool fromBegin = !contour.isClosed() && from == contour.getBeginVector();
    const bool toEnd = !contour.isClosed() && to == contour.getEndVector();
    VYN_REQUIRE(fromBegin || contour.containPointNonCurve(*from));
    VYN_REQUIRE(toEnd || contour.containPointNonCurve(*to));
    if (from == to) {
        extractionContourTotal(contour, from, out);
        return;
    }
    QListEx<CDbObjetVYN*> collected;
    bool inside = fromBegin;
    extractionContour(contour, from, to, &collected, &inside);
    if (inside && contour.isClosed()) {
        // `to` lies before `from`: carry on from the start of the list.
        for (CDbObjetVYN* element : contour.getContours()) {
            collected.append(element);
            if (element == to) {
                inside = false;
                break;
            }
        }
    }
    VYN_REQUIRE(!inside || toEnd);
    out->append(collected);
}

bool basicObjectsMatch(CObjectsPair* pair, CDbObjetVYN* oldObject, CDbObjetVYN* newObject)
{
    VYN_REQUIRE(pair != nullptr && oldObject != nullptr && newObject != nullptr);
    if (!pair->oldObjects.contains(oldObject) || !pair->newObjects.contains(newObject))
        return false;
    newObject->Set_Num_ID(oldObject->Num_ID());
    pair->oldObjects.removeOne(oldObject);
    pair->newObjects.removeOne(newObject);
    return true;
}

void zipperContour(CObjectsPair* pair, QListEx<CDbPointVYN*> oldPoints, QListEx<CDbPointVYN*> newPoints,
                   bool fromStart)
{
    VYN_REQUIRE(pair != nullptr);
    if (!fromStart) {
        oldPoints = reversed(oldPoints);
        newPoints = reversed(newPoints);
    }
    const int count = std::min(oldPoints.size(), newPoints.size());
    for (int i = 0; i < count; ++i) {
        if (!PointGeometry::equalVector(*oldPoints.at(i), *newPoints.at(i)))
            return;
        basicObjectsMatch(pair, oldPoints.at(i), newPoints.at(i));
    }
}

void zipperRelatedStructure(CObjectsPair* pair, QListEx<CDbObjetVYN*> oldElements,
                            QListEx<CDbObjetVYN*> newElements, bool fromStart)
{
    VYN_REQUIRE(pair != nullptr);
    if (!fromStart) {
        oldElements = reversed(oldElements);
        newElements = reversed(newElements);
    }
    const int count = std::min(oldElements.size(), newElements.size());
    for (int i = 0; i < count; ++i) {
        CDbObjetVYN* oldElement = oldElements.at(i);
        CDbObjetVYN* newElement = newElements.at(i);
        if (typeid(*oldElement) != typeid(*newElement))
            return;
        // Points of one and the same class (the side's point class): no special point.
        if (dynamic_cast<CDbPointVYN*>(oldElement))
            basicObjectsMatch(pair, oldElement, newElement);
    }
}

namespace {
bool holdsPoint(const QListEx<CDbObjetVYN*>& objects)
{
    return std::any_of(objects.begin(), objects.end(),
                       [](CDbObjetVYN* object) { return dynamic_cast<CDbPointVYN*>(object) != nullptr; });
}
} // namespace

void matchContour(CObjectsPair* pair, const QListEx<CDbObjetVYN*>& oldElements,
                  const QListEx<CDbObjetVYN*>& newElements)
{
    VYN_REQUIRE(pair != nullptr);
    if (oldElements.isEmpty() || newElements.isEmpty())
        return;
    QListEx<CDbPointVYN*> oldPoints;
    QListEx<CDbPointVYN*> newPoints;
    QListEx<CurveObject*> oldCurves;
    QListEx<CurveObject*> newCurves;
    for (CDbObjetVYN* element : oldElements) {
        if (auto* point = dynamic_cast<CDbPointVYN*>(element))
            oldPoints.append(point);
        else if (auto* curve = dynamic_cast<CurveObject*>(element))
            oldCurves.append(curve);
    }
    for (CDbObjetVYN* element : newElements) {
        if (auto* point = dynamic_cast<CDbPointVYN*>(element))
            newPoints.append(point);
        else if (auto* curve = dynamic_cast<CurveObject*>(element))
            newCurves.append(curve);
    }
    const auto isPoint = [](CDbObjetVYN* element) { return dynamic_cast<CDbPointVYN*>(element) != nullptr; };
    if (isPoint(oldElements.first()) && isPoint(newElements.first()))
        basicObjectsMatch(pair, oldElements.first(), newElements.first());
    if (isPoint(oldElements.last()) && isPoint(newElements.last()))
        basicObjectsMatch(pair, oldElements.last(), newElements.last());
    if (oldPoints.size() == newPoints.size()) {
        bool same = true;
        for (int i = 0; i < oldPoints.size() && same; ++i)
            same = PointGeometry::equalVector(*oldPoints.at(i), *newPoints.at(i));
        if (same) {
            for (int i = 0; i < oldPoints.size(); ++i)
                basicObjectsMatch(pair, oldPoints.at(i), newPoints.at(i));
        }
    }
    if (holdsPoint(pair->oldObjects)) {
        zipperContour(pair, oldPoints, newPoints, true);
        zipperContour(pair, oldPoints, newPoints, false);
    }
    if (holdsPoint(pair->oldObjects)) {
        zipperRelatedStructure(pair, oldElements, newElements, true);
        zipperRelatedStructure(pair, oldElements, newElements, false);
    }
    const int curves = std::min(oldCurves.size(), newCurves.size());
    for (int i = 0; i < curves; ++i) {
        CurveObject* oldCurve = oldCurves.at(i);
        CurveObject* newCurve = newCurves.at(i);
        const CDbPointVYN* oldStart = oldCurve->endPoint(CDbGeoObjetVYN::begin);
        const CDbPointVYN* oldEnd = oldCurve->endPoint(CDbGeoObjetVYN::end);
        const CDbPointVYN* newStart = newCurve->endPoint(CDbGeoObjetVYN::begin);
        const CDbPointVYN* newEnd = newCurve->endPoint(CDbGeoObjetVYN::end);
        if (!oldStart || !oldEnd || !newStart || !newEnd)
            continue;
        if (oldStart->Num_ID() == newStart->Num_ID() && oldEnd->Num_ID() == newEnd->Num_ID()
            && basicObjectsMatch(pair, oldCurve, newCurve))
            newCurve->copyID(*oldCurve);
    }
}

void CContourExternalUtil::copyIDsCExt(const GabaritObject& source, GabaritObject* target)
{
    VYN_REQUIRE(target != nullptr);
    for (const CDbExternalContour* oldContour : source.externalContours()) {
        CDbExternalContour* newContour = nullptr;
        if (!getExternalContourCorrespondent(*target, *oldContour, &newContour))
            VYN_THROW(FatalError, QStringLiteral("Unexpected data"));
        CObjectsPair pair;
        pair.oldObjects = oldContour->getContours();
        pair.newObjects = newContour->getContours();
        std::unique_ptr<CIterBoundsContour> walk;
        if (oldContour->isClosed())
            walk = std::make_unique<CIterBoundsContourFarm>(*oldContour, *newContour, target);
        else
            walk = std::make_unique<CIterBoundsContourOpen>(*oldContour, *newContour, target);
        CDbPointVYN* a1 = nullptr;
        CDbPointVYN* b1 = nullptr;
        VYN_REQUIRE(walk->next(&a1, &b1));
        CDbPointVYN* a2 = nullptr;
        CDbPointVYN* b2 = nullptr;
        while (walk->next(&a2, &b2)) {
            QListEx<CDbObjetVYN*> oldElements;
            QListEx<CDbObjetVYN*> newElements;
            extractContour(*oldContour, a1, a2, &oldElements);
            extractContour(*newContour, b1, b2, &newElements);
            if (!oldElements.isEmpty())
                matchContour(&pair, oldElements, newElements);
            a1 = a2;
            b1 = b2;
        }
    }
}

// ---- element lists between two bounds ----

namespace {
template <typename T>
QListEx<T> boundedSequence(QListEx<T> sequence, bool closed, T from, T to)
{
    if (from) {
        const int index = sequence.indexOf(from);
        if (index >= 0) {
            if (closed)
                std::rotate(sequence.begin(), sequence.begin() + index, sequence.end());
            else
                sequence = sequence.mid(index);
        }
    }
    if (to) {
        const int index = sequence.indexOf(to);
        if (index >= 0)
            sequence = sequence.mid(0, index + 1);
    }
    return sequence;
}
} // namespace

QListEx<CDbObjetVYN*> contourElementsBetween(const CDbExternalContour& contour, CDbObjetVYN* from, CDbObjetVYN* to)
{
    QListEx<CDbObjetVYN*> sequence;
    if (!contour.isClosed())
        sequence.append(contour.getBeginVector());
    sequence.append(contour.getContours());
    if (!contour.isClosed())
        sequence.append(contour.getEndVector());
    return boundedSequence(sequence, contour.isClosed(), from, to);
}

QListEx<CDbPointVYN*> contourPointsBetween(const CDbExternalContour& contour, CDbPointVYN* from, CDbPointVYN* to)
{
    QListEx<CDbPointVYN*> sequence;
    if (!contour.isClosed())
        sequence.append(contour.getBeginVector());
    for (CDbObjetVYN* element : contour.getContours()) {
        if (auto* point = dynamic_cast<CDbPointVYN*>(element))
            sequence.append(point);
    }
    if (!contour.isClosed())
        sequence.append(contour.getEndVector());
    return boundedSequence(sequence, contour.isClosed(), from, to);
}

} // namespace VynSystem
