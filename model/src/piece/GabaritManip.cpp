// Relinking of an outline's contour ring.
#include "model/GabaritManip.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/CurveManip.h"
#include "model/CurveObject.h"
#include "model/GabaritObject.h"

namespace VynSystem {

namespace {

bool isContourPointProper(const CDbPointVYN* point)
{
    return point->type() == PointFeature::TypeCorner || point->type() == PointFeature::TypeIntermediate;
}

// The head's successor when the head leaves: the first following point of type
// 1 or 2, else the head's next, else nothing.
CDbPointVYN* headAfterDetaching(CDbPointVYN* head)
{
    if (head->next() == head)
        return nullptr;
    for (CDbPointVYN* point = head->next(); point != head; point = point->next()) {
        if (isContourPointProper(point))
            return point;
    }
    return head->next();
}

} // namespace

void GabaritManip::detachVectorFromContour(GabaritObject* outline, CDbPointVYN* point)
{
    VYN_REQUIRE(outline != nullptr);
    VYN_REQUIRE(point != nullptr);
    VYN_REQUIRE(outline->isVectorContour(point));

    outline->m_currentContourVector = nullptr;
    if (point == outline->m_firstContourVector)
        outline->m_firstContourVector = headAfterDetaching(point);
    CDbPointVYN* before = point->previous();
    CDbPointVYN* after = point->next();
    before->setNext(after);
    after->setPrevious(before);
    point->setNext(nullptr);
    point->setPrevious(nullptr);
}

void GabaritManip::attachCurve(GabaritObject* outline, CurveObject* curve)
{
    VYN_REQUIRE(outline != nullptr);
    VYN_REQUIRE(curve != nullptr);
    bool held = false;
    for (const CurveObject* current = outline->getFirstCurve(); current && !held; current = current->next())
        held = current == curve;
    VYN_REQUIRE(!held);
    CDbPointVYN* first = curve->endPoint(CDbGeoObjetVYN::begin);
    CDbPointVYN* last = curve->endPoint(CDbGeoObjetVYN::end);
    VYN_REQUIRE(first && last && outline->isVectorContour(first) && outline->isVectorContour(last));
    CurveObject* holder = nullptr;
    VYN_REQUIRE(!outline->isIntermediateInGabaritCurve(first, &holder)
                && !outline->isIntermediateInGabaritCurve(last, &holder));
    VYN_REQUIRE(first->isConsecutive(last));
    CurveManip::insertPointsInterior(curve, outline);
    outline->addCurve(curve);
}

void GabaritManip::detachCurve(GabaritObject* outline, const CurveObject& curve)
{
    VYN_REQUIRE(outline != nullptr);
    bool held = false;
    for (const CurveObject* current = outline->getFirstCurve(); current && !held; current = current->next())
        held = current == &curve;
    VYN_REQUIRE(held);
    CDbPointVYN* first = curve.getFirstVectorByContourDirection(true);
    CDbPointVYN* last = curve.getLastVectorByContourDirection(true);
    VYN_REQUIRE(first != nullptr && last != nullptr);
    first->setNext(last);
    last->setPrevious(first);
    outline->m_currentContourVector = nullptr;
    outline->removeCurve(&curve);
}

bool GabaritManip::detachSectionFromContour(GabaritObject* outline, CDbPointVYN* a, CDbPointVYN* b)
{
    VYN_REQUIRE(outline != nullptr);
    VYN_REQUIRE(a != nullptr);
    VYN_REQUIRE(b != nullptr);
    CDbPointVYN* start = a->next();
    CDbPointVYN* end = b->previous();
    if (start == b || end == a)
        return true;
    bool holdsHead = false;
    for (CDbPointVYN* point = start;; point = point->next()) {
        if (outline->pICGabIsInADart(point) || outline->SHR_gabIsInWhichShirring(point))
            return false;
        holdsHead = holdsHead || point == outline->m_firstContourVector;
        if (point == end)
            break;
    }
    if (holdsHead)
        outline->m_firstContourVector = a;
    outline->m_currentContourVector = nullptr;
    a->setNext(b);
    b->setPrevious(a);
    start->setPrevious(nullptr);
    end->setNext(nullptr);
    return true;
}

} // namespace VynSystem
