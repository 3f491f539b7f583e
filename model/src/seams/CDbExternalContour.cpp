// Cut contours: elements, seams, tear-down steps and the point walk.
#include "model/CDbExternalContour.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/GabaritObject.h"

#include <algorithm>

namespace VynSystem {

namespace {
[[noreturn]] void throwWrongContext()
{
    VYN_THROW(FatalError, QStringLiteral("Wrong context"));
}
} // namespace

CDbExternalContour::CDbExternalContour() = default;

CDbExternalContour::CDbExternalContour(const CDbExternalContour& source, const GabaritObject* sourceOutline,
                                       GabaritObject* targetOutline, DbCopy mode)
    : CDbObjetVYN(&source, mode)
{
    VYN_REQUIRE(sourceOutline != nullptr && targetOutline != nullptr);
    const bool direction = source.getNextDirection();
    try {
        if (source.m_beginVector) {
            m_beginVector = targetOutline->vectorEquivalentOf(sourceOutline, source.m_beginVector);
            VYN_REQUIRE(m_beginVector != nullptr);
        }
        if (source.m_endVector) {
            m_endVector = targetOutline->vectorEquivalentOf(sourceOutline, source.m_endVector);
            VYN_REQUIRE(m_endVector != nullptr);
        }
        QMap<CDbPointVYN*, CDbPointVYN*> points;
        QMap<CurveObject*, const CurveObject*> curves;
        for (CDbObjetVYN* element : source.m_elements) {
            if (auto* point = dynamic_cast<CDbPointVYN*>(element)) {
                CDbPointVYN* copy = CDbPointVYN::create(point, mode);
                m_elements.append(copy);
                points.insert(point, copy);
                if (point == source.m_initialVector)
                    m_initialVector = copy;
                continue;
            }
            const auto* curve = dynamic_cast<const CurveObject*>(element);
            VYN_REQUIRE(curve != nullptr);
            CurveObject* copy = CurveObject::create(curve, false, true, mode);
            m_elements.append(copy);
            curves.insert(copy, curve);
        }
        for (CDbObjetVYN* element : m_elements) {
            auto* copy = dynamic_cast<CurveObject*>(element);
            if (!copy)
                continue;
            const CurveObject* curve = curves.value(copy, nullptr);
            VYN_REQUIRE(curve != nullptr);
            for (short side = 0; side < 2; ++side)
                addExternalCurve(copy, *curve, points, source.m_beginVector, source.m_endVector, m_beginVector,
                                 m_endVector, side);
        }
        addPointerPreviousNext(direction);
    } catch (...) {
        // The destructor of a half-built contour does not run: free what was copied.
        purgeContour();
        throw;
    }
}

CDbExternalContour::~CDbExternalContour() = default;

QListEx<CDbObjetVYN*> CDbExternalContour::subObjects() const
{
    QListEx<CDbObjetVYN*> objects;
    for (CDbObjetVYN* element : m_elements) {
        objects.append(element);
        objects.append(element->subObjects());
    }
    return objects;
}

bool CDbExternalContour::addClone(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&)
{
    throwWrongContext();
}

bool CDbExternalContour::removeClone(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&)
{
    throwWrongContext();
}

bool CDbExternalContour::modifyClone(const CDbGroupObject*, CDbObjetVYN*, CDbGroupObject*, const CDbProvideParams&)
{
    throwWrongContext();
}

bool CDbExternalContour::changeClonePointStatus(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&)
{
    throwWrongContext();
}

bool CDbExternalContour::modifyCloneGabairtTransfert(const CDbGroupObject*, CDbGroupObject*, CDbObjetVYN*,
                                                     const CDbProvideParams&)
{
    throwWrongContext();
}

bool CDbExternalContour::cloneDifferentUtil(bool, CDbObjetVYN*, const CDbGroupObject*, CDbObjetVYN*,
                                            CDbGroupObject*, const CDbProvideParams&)
{
    throwWrongContext();
}

void CDbExternalContour::destroyCloneElementParamsInstant()
{
    throwWrongContext();
}

void CDbExternalContour::addToContour(CDbObjetVYN* object)
{
    VYN_REQUIRE(object != nullptr);
    if (!m_elements.contains(object))
        m_elements.append(object);
}

void CDbExternalContour::addToBeginOfContour(CDbObjetVYN* object)
{
    VYN_REQUIRE(object != nullptr);
    if (!m_elements.contains(object))
        m_elements.prepend(object);
}

void CDbExternalContour::addToContourAfter(CDbObjetVYN* object, CDbObjetVYN* reference)
{
    VYN_REQUIRE(object != nullptr && reference != nullptr);
    const int index = m_elements.indexOf(reference);
    if (index < 0)
        m_elements.append(object);
    else
        m_elements.insert(index + 1, object);
}

void CDbExternalContour::addToContourBefore(CDbObjetVYN* object, CDbObjetVYN* reference)
{
    VYN_REQUIRE(object != nullptr && reference != nullptr);
    const int index = m_elements.indexOf(reference);
    if (index < 0)
        m_elements.append(object);
    else
        m_elements.insert(index, object);
}

void CDbExternalContour::removeFromContour(CDbObjetVYN* object)
{
    m_elements.removeOne(object);
}

void CDbExternalContour::removeFromContourAndDestroyProssessingCurve(CDbObjetVYN* object)
{
    const auto* point = dynamic_cast<const CDbPointVYN*>(object);
    if (!point)
        return;
    for (int i = 0; i < m_elements.size(); ++i) {
        auto* curve = dynamic_cast<CurveObject*>(m_elements.at(i));
        if (!curve || !curve->isIntermediateInCurve(point))
            continue;
        m_elements.removeAt(i);
        curve->setNext(nullptr);
        curve->setNullCurve();
        CurveObject::destroyCurve(&curve);
        return;
    }
}

bool CDbExternalContour::containPointNonCurve(const CDbPointVYN& point) const
{
    return m_elements.contains(const_cast<CDbPointVYN*>(&point));
}

void CDbExternalContour::addPointerPreviousNext(bool direction)
{
    CDbIterCExtPoints walk(this);
    CDbPointVYN* first = walk.next();
    if (!first)
        return;
    auto link = [direction](CDbPointVYN* p, CDbPointVYN* q) {
        if (direction) {
            p->setNext(q);
            q->setPrevious(p);
        } else {
            p->setPrevious(q);
            q->setNext(p);
        }
    };
    CDbPointVYN* last = first;
    while (CDbPointVYN* point = walk.next()) {
        link(last, point);
        last = point;
    }
    if (isClosed())
        link(last, first);
}

bool CDbExternalContour::getNextDirection() const
{
    CDbIterCExtPoints walk(this);
    CDbPointVYN* first = walk.next();
    CDbPointVYN* second = first ? walk.next() : nullptr;
    if (!second)
        return true;
    if (first->next() == second && second->previous() == first)
        return true;
    if (first->previous() == second && second->next() == first)
        return false;
    VYN_THROW(FatalError, QStringLiteral("Unexpected value"));
}

void CDbExternalContour::recalculateCurves(const GradationData& nest) const
{
    for (CDbObjetVYN* element : m_elements) {
        if (auto* curve = dynamic_cast<CurveObject*>(element))
            curve->recalculatesCurve(true, &nest);
    }
}

CDbPointVYN* CDbExternalContour::getFirstPoint() const
{
    VYN_REQUIRE(!m_elements.isEmpty());
    if (auto* point = dynamic_cast<CDbPointVYN*>(m_elements.first()))
        return point;
    const auto* curve = dynamic_cast<const CurveObject*>(m_elements.first());
    VYN_REQUIRE(curve != nullptr);
    return getPointTerminal(*this, *curve, true);
}

CDbPointVYN* CDbExternalContour::getLastPoint() const
{
    VYN_REQUIRE(!m_elements.isEmpty());
    if (auto* point = dynamic_cast<CDbPointVYN*>(m_elements.last()))
        return point;
    const auto* curve = dynamic_cast<const CurveObject*>(m_elements.last());
    VYN_REQUIRE(curve != nullptr);
    return getPointTerminal(*this, *curve, false);
}

CDbPointVYN* CDbExternalContour::getInitialPointOfClosedContour() const
{
    VYN_REQUIRE(isClosed() && !m_elements.isEmpty());
    if (auto* point = dynamic_cast<CDbPointVYN*>(m_elements.first()))
        return point;
    auto* point = dynamic_cast<CDbPointVYN*>(m_elements.last());
    VYN_REQUIRE(point != nullptr);
    return point;
}

CDbPointVYN* CDbExternalContour::getFinalPointOfClosedContour() const
{
    VYN_REQUIRE(isClosed() && !m_elements.isEmpty());
    if (auto* point = dynamic_cast<CDbPointVYN*>(m_elements.last()))
        return point;
    auto* point = dynamic_cast<CDbPointVYN*>(m_elements.first());
    VYN_REQUIRE(point != nullptr);
    return point;
}

CDbPointVYN* getPointTerminal(const CDbExternalContour& contour, const CurveObject& curve, bool fromStart)
{
    const QListEx<CDbObjetVYN*> elements = contour.getContours();
    VYN_REQUIRE(elements.size() >= 2);
    auto* neighbour = dynamic_cast<CDbPointVYN*>(fromStart ? elements.at(1) : elements.at(elements.size() - 2));
    VYN_REQUIRE(neighbour != nullptr);
    CDbPointVYN* point = nullptr;
    if (neighbour == curve.endPoint(CDbGeoObjetVYN::begin)) {
        const short index = static_cast<short>(curve.pointNumber() - 1);
        VYN_REQUIRE(index >= 1);
        point = curve.getCurvePointByIndex(index);
    } else if (neighbour == curve.endPoint(CDbGeoObjetVYN::end)) {
        VYN_REQUIRE(curve.pointNumber() >= 2);
        point = curve.getCurvePointByIndex(2);
    } else {
        VYN_THROW(FatalError, QStringLiteral("Unexpected value"));
    }
    VYN_REQUIRE(point != nullptr);
    return point;
}

void addExternalCurve(CurveObject* copy, const CurveObject& source, const QMap<CDbPointVYN*, CDbPointVYN*>& pointMap,
                      CDbPointVYN* sourceBegin, CDbPointVYN* sourceEnd, CDbPointVYN* copyBegin,
                      CDbPointVYN* copyEnd, short side)
{
    VYN_REQUIRE(copy != nullptr && (side == 0 || side == 1));
    const auto slot = side == 0 ? CDbGeoObjetVYN::begin : CDbGeoObjetVYN::end;
    CDbPointVYN* point = source.endPoint(slot);
    CDbPointVYN* mapped = nullptr;
    if (point && pointMap.contains(point))
        mapped = pointMap.value(point);
    else if (point && point == sourceBegin)
        mapped = copyBegin;
    else if (point && point == sourceEnd)
        mapped = copyEnd;
    else
        VYN_THROW(FatalError, QStringLiteral("Unexpected value"));
    copy->setEndPoint(slot, mapped);
}

void CDbExternalContour::purgeContour()
{
    // Sorted before anything is deleted: a deleted element must not be cast again.
    QListEx<CurveObject*> curves;
    QListEx<CDbPointVYN*> points;
    for (CDbObjetVYN* element : m_elements) {
        if (auto* curve = dynamic_cast<CurveObject*>(element))
            curves.append(curve);
        else if (auto* point = dynamic_cast<CDbPointVYN*>(element))
            points.append(point);
    }
    // Curves first: their interior points are points of the contour but not elements,
    // and a curve's end points may be elements deleted after it.
    for (CurveObject* curve : curves) {
        for (short i = 2; i < curve->pointNumber(); ++i) {
            if (CDbPointVYN* inner = curve->getCurvePointByIndex(i)) {
                inner->setNext(nullptr);
                inner->setPrevious(nullptr);
                CDbPointVYN::destroyVectorObject(&inner);
            }
        }
        curve->setNext(nullptr);
        curve->setNullCurve();
        CurveObject::destroyCurve(&curve);
    }
    for (CDbPointVYN* point : points) {
        point->setNext(nullptr);
        point->setPrevious(nullptr);
        CDbPointVYN::destroyVectorObject(&point);
    }
    // What was deleted must not be reached again through the list.
    m_elements.clear();
}

bool CDbExternalContour::containVYNObject(const CDbObjetVYN* object) const
{
    return object && m_elements.contains(const_cast<CDbObjetVYN*>(object));
}

void CDbExternalContour::revertContour()
{
    std::reverse(m_elements.begin(), m_elements.end());
    std::swap(m_beginVector, m_endVector);
}

void CDbExternalContour::pointerNullificationPreviousNext()
{
    CDbIterCExtPoints walk(this);
    while (CDbPointVYN* point = walk.next()) {
        point->setNext(nullptr);
        point->setPrevious(nullptr);
    }
}

void CDbExternalContour::addContour(CDbSewingPatt* seam)
{
    VYN_REQUIRE(seam != nullptr);
    if (!m_seams.contains(seam))
        m_seams.append(seam);
}

void CDbExternalContour::removeContour(CDbSewingPatt* seam)
{
    m_seams.removeOne(seam);
}

bool CDbExternalContour::usedBySeam(const CDbSewingPatt* seam) const
{
    return seam && m_seams.contains(const_cast<CDbSewingPatt*>(seam));
}

// ---- point walk ----

CDbIterCExtPoints::CDbIterCExtPoints(const CDbExternalContour* contour)
    : m_contour(contour), m_elements(contour ? contour->getContours() : QListEx<CDbObjetVYN*>())
{
    VYN_REQUIRE(contour != nullptr);
}

CDbIterCExtPoints::~CDbIterCExtPoints() = default;

void CDbIterCExtPoints::reset()
{
    m_index = 0;
    m_curvePoints.reset();
}

CDbPointVYN* CDbIterCExtPoints::getFirstPoint() const
{
    if (!m_contour->isClosed()) {
        VYN_REQUIRE(m_contour->getBeginVector() != nullptr);
        return m_contour->getBeginVector();
    }
    VYN_REQUIRE(!m_elements.isEmpty());
    if (auto* point = dynamic_cast<CDbPointVYN*>(m_elements.first()))
        return point;
    auto* point = dynamic_cast<CDbPointVYN*>(m_elements.last());
    VYN_REQUIRE(point != nullptr);
    return point;
}

CDbPointVYN* CDbIterCExtPoints::next()
{
    while (true) {
        if (m_curvePoints) {
            CDbPointVYN* point = nullptr;
            if (m_curvePoints->next(point))
                return point;
            m_curvePoints.reset();
        }
        if (m_index >= m_elements.size())
            return nullptr;
        CDbObjetVYN* element = m_elements.at(m_index++);
        if (auto* point = dynamic_cast<CDbPointVYN*>(element))
            return point;
        auto* curve = dynamic_cast<CurveObject*>(element);
        VYN_REQUIRE(curve != nullptr);
        const CDbPointVYN* previous = m_index >= 2 ? dynamic_cast<CDbPointVYN*>(m_elements.at(m_index - 2))
                                                   : getFirstPoint();
        const bool forward = curve->endPoint(CDbGeoObjetVYN::begin) == previous;
        m_curvePoints = std::make_unique<IteratorCurvePoints>(
            *curve, IteratorCurvePoints::IntermediatePoints,
            forward ? IteratorCurvePoints::StartToEnd : IteratorCurvePoints::EndToStart);
    }
}

// ---- element cursor ----

ContourElementCursor::ContourElementCursor(const QListEx<CDbObjetVYN*>& elements)
    : m_elements(elements), m_upper(elements.size())
{
}

ContourElementCursor::ContourElementCursor(const QListEx<CDbObjetVYN*>& elements, const CDbObjetVYN* from,
                                           const CDbObjetVYN* to)
    : m_elements(elements), m_upper(elements.size())
{
    const int a = from ? elements.indexOf(const_cast<CDbObjetVYN*>(from)) : -1;
    const int b = to ? elements.indexOf(const_cast<CDbObjetVYN*>(to)) : -1;
    if (a >= 0) {
        m_lower = a;
        m_current = a;
    }
    if (b >= 0)
        m_upper = b + 1;
    if (a >= 0 && b >= 0 && b < a) {
        m_reverse = true;
        m_lower = b;
        m_upper = a + 1;
        m_current = a;
    }
}

CDbObjetVYN* ContourElementCursor::nextElement()
{
    if (!m_reverse) {
        if (m_current < std::min(m_elements.size(), m_upper))
            return m_elements.at(m_current++);
        return nullptr;
    }
    if (m_current >= std::max(m_lower, 0) && m_current < m_elements.size())
        return m_elements.at(m_current--);
    return nullptr;
}

CDbPointVYN* ContourElementCursor::nextPoint()
{
    while (CDbObjetVYN* element = nextElement()) {
        if (auto* point = dynamic_cast<CDbPointVYN*>(element))
            return point;
    }
    return nullptr;
}

CurveObject* ContourElementCursor::nextCurve()
{
    while (CDbObjetVYN* element = nextElement()) {
        if (auto* curve = dynamic_cast<CurveObject*>(element))
            return curve;
    }
    return nullptr;
}

void ContourElementCursor::reset()
{
    m_current = m_reverse ? m_upper - 1 : m_lower;
}

void ContourElementCursor::setReverse(bool reverse)
{
    m_reverse = reverse;
    reset();
}

// ---- points then control points ----

CDbIterCExtPointsIncludedControles::CDbIterCExtPointsIncludedControles(const CDbExternalContour& contour)
    : CDbIterCExtPoints(contour), m_curves(contour.getContours())
{
}

CDbPointVYN* CDbIterCExtPointsIncludedControles::next()
{
    if (!m_pointsDone) {
        if (CDbPointVYN* point = CDbIterCExtPoints::next())
            return point;
        m_pointsDone = true;
    }
    while (m_controls.isEmpty()) {
        CurveObject* curve = m_curves.nextCurve();
        if (!curve)
            return nullptr;
        m_controls = curve->controlPoints();
        m_controls.removeAll(nullptr);
    }
    return m_controls.takeFirst();
}

void CDbIterCExtPointsIncludedControles::reset()
{
    CDbIterCExtPoints::reset();
    m_curves.reset();
    m_controls.clear();
    m_pointsDone = false;
}

} // namespace VynSystem
