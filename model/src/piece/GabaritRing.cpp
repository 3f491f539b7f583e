// The contour ring beyond navigation and insertion: counts, cyclic indices,
// reversal, checks, graded insertion, removal of stretches, neighbour segments and
// the positional tests. Walks that end on a given point check it is on the ring
// before anything moves.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Iterators.h"
#include "model/SewingCorner.h"

#include <cmath>
#include <limits>

namespace VynSystem {

namespace {

// Same-position window of the contour tests, in model units.
constexpr double kSamePositionTolerance = 1e-5;
// Error codes of removeAllContourBetweenTwoPoint.
constexpr short kErrorNone = 0;
constexpr short kErrorMissingPoint = 2001;
constexpr short kErrorMissingOutline = 2008;

bool isContourProper(const CDbPointVYN* point)
{
    return point->type() == PointFeature::TypeCorner || point->type() == PointFeature::TypeIntermediate;
}

CDbPointVYN* neighbour(const CDbPointVYN* point, bool forward)
{
    return forward ? point->next() : point->previous();
}

} // namespace

short GabaritObject::gabaritContourVectorPointQty() const
{
    short count = 0;
    if (CDbPointVYN* head = m_firstContourVector) {
        CDbPointVYN* point = head;
        do {
            if (isContourProper(point))
                ++count;
            point = point->next();
        } while (point != head);
    }
    return count;
}

short GabaritObject::gabaritContourVectorOutsideCurve() const
{
    short count = 0;
    if (CDbPointVYN* head = m_firstContourVector) {
        CDbPointVYN* point = head;
        do {
            CurveObject* curve = nullptr;
            if (!isIntermediateInGabaritCurve(point, &curve))
                ++count;
            point = point->next();
        } while (point != head);
    }
    return count;
}

CDbPointVYN* GabaritObject::lastVectorOfGabarit() const
{
    IteratorVectorGabarit walk(this, kAllPoints);
    CDbPointVYN* last = nullptr;
    CDbPointVYN* point = nullptr;
    while (walk.next(point))
        last = point;
    return last;
}

CDbPointVYN* GabaritObject::gabaritGetContourVectorCycle(short index) const
{
    CDbPointVYN* point = m_firstContourVector;
    if (!point)
        return nullptr;
    for (short step = 1; step < index; ++step)
        point = point->next();
    return point;
}

void GabaritObject::reverseContour()
{
    CDbPointVYN* head = m_firstContourVector;
    if (!head)
        return;
    CDbPointVYN* point = head;
    do {
        CDbPointVYN* following = point->next();
        point->setNext(point->previous());
        point->setPrevious(following);
        point = following;
    } while (point != head);
}

void GabaritObject::validContourGabarit() const
{
    CDbPointVYN* head = m_firstContourVector;
    if (!head)
        return;
    const CDbPointVYN* point = head;
    int count = 0;
    do {
        VYN_REQUIRE(point->next() != nullptr && point->next()->previous() == point);
        VYN_REQUIRE(point->previous() != nullptr && point->previous()->next() == point);
        VYN_REQUIRE(++count <= std::numeric_limits<qint16>::max());
        point = point->next();
    } while (point != head);
}

void GabaritObject::addVectorContourBetween(CDbPointVYN* point, CDbPointVYN* a, CDbPointVYN* b, bool grade,
                                            const GradationData* grading)
{
    VYN_REQUIRE(point != nullptr && a != nullptr && b != nullptr);
    gabaritAddContourVectorBetween(point, a, b, nullptr);
    if (!grade)
        return;
    point->setType(PointFeature::TypeIntermediate);
    point->setAttribute(PointFeature::AttributePlain);
    point->dropFeaturePunch();
    point->setMatchPoint(false);
    const double before = a->position().distance(point->position());
    const double after = point->position().distance(b->position());
    CDbPointVYN::procedureGradeVector(0, a, point, b, grading, before, before + after);
}

void GabaritObject::removeAndDestroyBetweenCurves(const CDbPointVYN* a, const CDbPointVYN* b, bool forward,
                                                  CDbGroupObject*)
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    requireOnRing(a);
    requireOnRing(b);
    CDbPointVYN* behind = const_cast<CDbPointVYN*>(a);
    CDbPointVYN* current = neighbour(a, forward);
    while (current != b) {
        if (current->type() != PointFeature::TypeCurve) {
            behind = current;
            current = neighbour(current, forward);
            continue;
        }
        CurveObject* curve = nullptr;
        VYN_REQUIRE(isIntermediateInGabaritCurve(current, &curve));
        CDbPointVYN* farEnd = curve->getOtherEndPoint(behind);
        VYN_REQUIRE(farEnd != nullptr);
        removeCurve(curve);
        for (short i = 2; i < curve->pointNumber(); ++i) {
            CDbPointVYN* inner = curve->getCurvePointByIndex(i);
            if (!inner)
                continue;
            if (isVectorContour(inner))
                CDbPointVYN::gabaritRemoveContourVector(nullptr, this, inner, true);
            CDbPointVYN::destroyVectorObject(&inner);
        }
        curve->setNullCurve();
        CurveObject::destroyCurve(&curve);
        behind = farEnd;
        current = farEnd == b ? farEnd : neighbour(farEnd, forward);
    }
}

void GabaritObject::removeAllContourBetween(CDbGroupObject* group, const CDbPointVYN* a, const CDbPointVYN* b,
                                            bool forward)
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    // A walk towards a point that is not on the ring would eat the whole ring.
    requireOnRing(a);
    requireOnRing(b);
    removeAndDestroyBetweenCurves(a, b, forward, group);
    while (CDbPointVYN* point = neighbour(a, forward)) {
        if (point == b)
            break;
        CDbPointVYN::gabaritRemoveContourVector(group, this, point, true);
        CDbPointVYN::destroyVectorObject(&point);
    }
}

void GabaritObject::removeAllContourBetweenTwoPoint(CDbGroupObject* group, GabaritObject* outline,
                                                    const CDbPointVYN* a, const CDbPointVYN* b, bool forward,
                                                    short* error)
{
    VYN_REQUIRE(error != nullptr);
    if (!outline) {
        *error = kErrorMissingOutline;
        return;
    }
    if (!a || !b || !outline->isVectorContour(a) || !outline->isVectorContour(b)) {
        *error = kErrorMissingPoint;
        return;
    }
    *error = kErrorNone;
    while (CDbPointVYN* point = neighbour(a, forward)) {
        if (point == b)
            break;
        CurveObject* curve = nullptr;
        if (point->type() == PointFeature::TypeCurve && outline->isIntermediateInGabaritCurve(point, &curve)) {
            outline->removeCurve(curve);
            curve->setNullCurve();
            CurveObject::destroyCurve(&curve);
        }
        CDbPointVYN::gabaritRemoveContourVector(group, outline, point, true);
        CDbPointVYN::destroyVectorObject(&point);
    }
}

CDbPointVYN* GabaritObject::getVectorOfNeighborSegment(CDbPointVYN* point, bool forward, CurveObject** curve) const
{
    VYN_REQUIRE(point != nullptr && curve != nullptr);
    *curve = nullptr;
    CDbPointVYN* next = point->gabaritNeighborContourVector(forward);
    if (!next || next->type() != PointFeature::TypeCurve)
        return next;
    VYN_REQUIRE(isIntermediateInGabaritCurve(next, curve));
    return (*curve)->getOtherEndPoint(point);
}

bool GabaritObject::vectorIsOntheContourOfGabarit(GeoPoint2D* position, CurveObject** curve, CDbPointVYN** a,
                                                  CDbPointVYN** b, double tolerance)
{
    VYN_REQUIRE(position != nullptr && curve != nullptr && a != nullptr && b != nullptr);
    *curve = nullptr;
    *a = nullptr;
    *b = nullptr;
    CDbPointVYN* head = gabaritFirstContourVector();
    if (!head)
        return false;
    CDbPointVYN* point = head;
    do {
        if (equalVectorDelta(point, position, kSamePositionTolerance)) {
            *a = point;
            if (point->type() == PointFeature::TypeCurve)
                isIntermediateInGabaritCurve(point, curve);
            return true;
        }
        point = gabaritNextContourVector();
    } while (point != head);
    do {
        CDbPointVYN* following = point->next();
        if (point->betweenDelta(position, following, tolerance)) {
            *a = point;
            *b = following;
            if (point->type() == PointFeature::TypeCurve)
                isIntermediateInGabaritCurve(point, curve);
            else if (following->type() == PointFeature::TypeCurve)
                isIntermediateInGabaritCurve(following, curve);
            return true;
        }
        point = gabaritNextContourVector();
    } while (point != head);
    return false;
}

bool GabaritObject::gabaritVectorBetween2Vectors(const CDbPointVYN* point, const CDbPointVYN* a,
                                                 const CDbPointVYN* b, bool forward)
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    // The walk stops only on b: b off the ring would walk for ever.
    requireOnRing(a);
    requireOnRing(b);
    gabaritAddCurrentContourVector(a);
    if (a == b)
        return false;
    for (CDbPointVYN* current = neighbour(a, forward); current != b; current = neighbour(current, forward)) {
        m_currentContourVector = current;
        if (current == point)
            return true;
    }
    m_currentContourVector = const_cast<CDbPointVYN*>(b);
    return false;
}

bool GabaritObject::isVectorsBetweenTwoPointOfContours(CDbPointVYN* point, CDbPointVYN* a, CDbPointVYN* b,
                                                       bool forward) const
{
    VYN_REQUIRE(point != nullptr && a != nullptr && b != nullptr);
    requireOnRing(a);
    requireOnRing(b);
    for (const CDbPointVYN* current = a;; current = neighbour(current, forward)) {
        if (current == point)
            return true;
        if (current == b)
            return false;
    }
}

bool GabaritObject::gabaritDirectionVectorNext(const CDbPointVYN* start, const CDbPointVYN* a,
                                               const CDbPointVYN* b) const
{
    VYN_REQUIRE(start != nullptr && a != nullptr && b != nullptr);
    VYN_REQUIRE(start != a && start != b && a != b);
    requireOnRing(start);
    requireOnRing(a);
    requireOnRing(b);
    for (const CDbPointVYN* current = start->next();; current = current->next()) {
        if (current == a)
            return true;
        if (current == b)
            return false;
    }
}

bool GabaritObject::groupIsVectorInWhichGabarit(const CDbGroupObject* group, const CDbPointVYN* point,
                                                GabaritObject** outline)
{
    VYN_REQUIRE(group != nullptr && point != nullptr && outline != nullptr);
    for (GabaritObject* current = group->getGabarits(); current; current = current->nextGabarit()) {
        CurveObject* curve = nullptr;
        if (current->isVectorContour(point) || current->isVectorInGabaritCurve(point, false, false, true, &curve)) {
            *outline = current;
            return true;
        }
    }
    *outline = nullptr;
    return false;
}

} // namespace VynSystem
