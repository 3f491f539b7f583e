// Cut contours: elements, seams, tear-down steps and the point walk.
#include "model/CDbExternalContour.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"

#include <algorithm>

namespace VynSystem {

namespace {
[[noreturn]] void throwWrongContext()
{
    VYN_THROW(FatalError, QStringLiteral("Wrong context"));
}
} // namespace

CDbExternalContour::CDbExternalContour() = default;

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

void CDbExternalContour::removeFromContour(CDbObjetVYN* object)
{
    m_elements.removeOne(object);
}

void CDbExternalContour::purgeContour()
{
    // Curves first: their interior points are points of the contour but not elements,
    // and a curve's end points may be elements deleted after it.
    for (CDbObjetVYN* element : m_elements) {
        if (auto* curve = dynamic_cast<CurveObject*>(element)) {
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
    }
    for (CDbObjetVYN* element : m_elements) {
        if (auto* point = dynamic_cast<CDbPointVYN*>(element)) {
            point->setNext(nullptr);
            point->setPrevious(nullptr);
            CDbPointVYN::destroyVectorObject(&point);
        }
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

} // namespace VynSystem
