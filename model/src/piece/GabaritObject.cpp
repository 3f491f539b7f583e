// The outline: its factory, tear-down, the contour ring with its cursor, its
// chain of curves with the queries that find the curve of a point, its internal
// points, the seam and fold chains, and the lookup of corresponding points
// between two outlines.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CDbExternalContour.h"
#include "model/CurveObject.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/GabaritManip.h"
#include "model/Sewing.h"
#include "model/SewingCorner.h"
#include "model/VynShirring.h"

#include <cmath>
#include <limits>

namespace VynSystem {

namespace {

// The same-position search accepts this type besides the two contour types.
constexpr qint32 kTypeSamePositionExtra = 5;

GabaritObject::Factory& factorySlot()
{
    static GabaritObject::Factory factory;
    return factory;
}

bool isContourType(const CDbPointVYN* point)
{
    const qint32 type = point->type();
    return type == PointFeature::TypeCorner || type == PointFeature::TypeIntermediate
        || type == kTypeSamePositionExtra;
}

// A ring whose walk does not come back within a 16-bit count is broken.
void requireRingLength(int count)
{
    if (count > std::numeric_limits<qint16>::max())
        VYN_THROW(FatalError, QStringLiteral("Unexpected value"));
}

} // namespace

GabaritObject::GabaritObject()
{
    initializeGabarit();
}

GabaritObject::~GabaritObject()
{
    for (CDbPointVYN* point : m_internalVectors)
        CDbPointVYN::destroyVectorObject(&point);
    m_internalVectors.clear();
    // Owners tear outlines down with removeAGabarit, which empties the curves and
    // the ring; an outline deleted directly still must not leak them. The curves go
    // first: their interior points are ring points, freed once, with the ring.
    destroyCurves();
    if (CDbPointVYN* point = m_firstContourVector) {
        point->previous()->setNext(nullptr);
        while (point) {
            CDbPointVYN* following = point->next();
            point->setNext(nullptr);
            point->setPrevious(nullptr);
            CDbPointVYN::destroyVectorObject(&point);
            point = following;
        }
        m_firstContourVector = nullptr;
        m_currentContourVector = nullptr;
    }
    purgeExternalContours();
}

GabaritObject* GabaritObject::create()
{
    const Factory& factory = factorySlot();
    if (!factory)
        VYN_THROW(FatalError, QStringLiteral("No implementation has been registered yet"));
    return factory();
}

void GabaritObject::registerImplementationP0(Factory factory)
{
    factorySlot() = std::move(factory);
}

GabaritObject::Factory GabaritObject::implementationP0()
{
    return factorySlot();
}

void GabaritObject::initializeGabarit()
{
    m_boundingRect.invalidate();
    m_currentContourVector = nullptr;
    m_firstDart = nullptr;
    m_firstCurve = nullptr;
    m_firstFold = nullptr;
    m_firstSewingCorner = nullptr;
    m_firstSewing = nullptr;
    m_firstShirring = nullptr;
    m_firstContourVector = nullptr;
    m_sewingGradingMode = eModeGradation(0);
    m_contourDirection = 0;
    m_nextGabarit = nullptr;
}

void GabaritObject::removeAGabarit(CDbGroupObject* group, GabaritObject** outline)
{
    VYN_REQUIRE(outline != nullptr);
    GabaritObject* target = *outline;
    if (!target)
        return;
    target->tearDown(group);
    delete target;
    *outline = nullptr;
}

void GabaritObject::tearDown(CDbGroupObject* group)
{
    deleteControlSkeleton();
    releaseOwnedChains();
    while (CDbPointVYN* head = m_firstContourVector) {
        m_currentContourVector = head;
        CDbPointVYN::gabaritRemoveContourVector(group, this, head, true);
        CDbPointVYN::destroyVectorObject(&head);
    }
}

void GabaritObject::releaseOwnedChains()
{
    while (DartContour* dart = m_firstDart) {
        pICGabWithdrawDart(dart);
        DartContour::pICDestroyDartContour(dart);
    }
    while (Fold* fold = m_firstFold) {
        PLI_removeFoldGab(fold);
        fold->PLI_setNextFold(nullptr);
        Fold::PLI_destroyFold(fold);
    }
    while (VynShirring* shirring = m_firstShirring) {
        SHR_gabRemoveShirring(shirring);
        VynShirring::destroyShirring(shirring);
    }
    while (SewingCorner* corner = m_firstSewingCorner)
        removeAndDestroyCorner(&corner);
    while (Sewing* seam = m_firstSewing)
        removeAndDeleteSewing(&seam);
    destroyCurves();
}

QListEx<CDbObjetVYN*> GabaritObject::subObjects() const
{
    QListEx<CDbObjetVYN*> objects;
    if (CDbPointVYN* head = m_firstContourVector) {
        CDbPointVYN* point = head;
        do {
            // Points inside a curve are listed by their curve.
            if (point->type() != PointFeature::TypeCurve)
                objects.append(point);
            point = point->next();
        } while (point && point != head);
    }
    for (CDbPointVYN* point : m_internalVectors)
        objects.append(point);
    const auto appendWithSubObjects = [&objects](CDbObjetVYN* object) {
        objects.append(object);
        objects.append(object->subObjects());
    };
    for (CDbExternalContour* contour : m_externalContours)
        appendWithSubObjects(contour);
    for (CurveObject* curve = m_firstCurve; curve; curve = curve->next())
        appendWithSubObjects(curve);
    for (Sewing* seam = m_firstSewing; seam; seam = seam->getNextSewing())
        appendWithSubObjects(seam);
    for (SewingCorner* corner = m_firstSewingCorner; corner; corner = corner->getNextSewingCorner())
        appendWithSubObjects(corner);
    for (DartContour* dart = m_firstDart; dart; dart = dart->pICGabGetDartNext())
        appendWithSubObjects(dart);
    for (Fold* fold = m_firstFold; fold; fold = fold->PLI_getNextFold())
        appendWithSubObjects(fold);
    for (VynShirring* shirring = m_firstShirring; shirring; shirring = shirring->SHR_havingShirringNext())
        appendWithSubObjects(shirring);
    return objects;
}

namespace {
[[noreturn]] void throwWrongContext()
{
    VYN_THROW(FatalError, QStringLiteral("Wrong context"));
}
} // namespace

bool GabaritObject::addClone(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&)
{
    throwWrongContext();
}

bool GabaritObject::removeClone(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&)
{
    throwWrongContext();
}

bool GabaritObject::modifyClone(const CDbGroupObject*, CDbObjetVYN*, CDbGroupObject*, const CDbProvideParams&)
{
    throwWrongContext();
}

bool GabaritObject::changeClonePointStatus(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&)
{
    throwWrongContext();
}

bool GabaritObject::modifyCloneGabairtTransfert(const CDbGroupObject*, CDbGroupObject*, CDbObjetVYN*,
                                                const CDbProvideParams&)
{
    throwWrongContext();
}

bool GabaritObject::cloneDifferentUtil(bool, CDbObjetVYN*, const CDbGroupObject*, CDbObjetVYN*, CDbGroupObject*,
                                       const CDbProvideParams&)
{
    throwWrongContext();
}

void GabaritObject::destroyCloneElementParamsInstant()
{
    throwWrongContext();
}

CDbPointVYN* GabaritObject::gabaritFirstContourVector()
{
    m_currentContourVector = m_firstContourVector;
    return m_currentContourVector;
}

CDbPointVYN* GabaritObject::gabaritLastContourVector()
{
    m_currentContourVector = m_firstContourVector ? m_firstContourVector->previous() : nullptr;
    return m_currentContourVector;
}

CDbPointVYN* GabaritObject::gabaritNextContourVector()
{
    if (m_currentContourVector)
        m_currentContourVector = m_currentContourVector->next();
    return m_currentContourVector;
}

CDbPointVYN* GabaritObject::gabaritPreviousContourVector()
{
    if (m_currentContourVector)
        m_currentContourVector = m_currentContourVector->previous();
    return m_currentContourVector;
}

void GabaritObject::gabaritAddCurrentContourVector(const CDbPointVYN* point)
{
    if (!point)
        m_currentContourVector = nullptr;
    else if (isVectorContour(point))
        m_currentContourVector = const_cast<CDbPointVYN*>(point);
    else
        m_currentContourVector = m_firstContourVector;
}

void GabaritObject::gabaritSetFirstContourVector(CDbPointVYN* point)
{
    requireOnRing(point);
    m_firstContourVector = point;
}

short GabaritObject::gabaritContourVectorQty() const
{
    int count = 0;
    if (CDbPointVYN* head = m_firstContourVector) {
        const CDbPointVYN* point = head;
        do {
            requireRingLength(++count);
            point = point->next();
        } while (point && point != head);
    }
    return static_cast<short>(count);
}

short GabaritObject::gabaritGetContourIndex(const CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    int index = 0;
    if (CDbPointVYN* head = m_firstContourVector) {
        const CDbPointVYN* current = head;
        do {
            requireRingLength(++index);
            if (current == point)
                return static_cast<short>(index);
            current = current->next();
        } while (current && current != head);
    }
    return 0;
}

CDbPointVYN* GabaritObject::gabaritGetContourVector(short index) const
{
    if (index <= 1)
        return m_firstContourVector;
    VYN_REQUIRE(index <= gabaritContourVectorQty());
    CDbPointVYN* point = m_firstContourVector;
    for (short step = 1; step < index; ++step)
        point = point->next();
    return point;
}

bool GabaritObject::isVectorContour(const CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr);
    // A point on no chain has null links: no walk needed.
    if (!point->next() || !m_firstContourVector)
        return false;
    return gabaritGetContourIndex(point) > 0;
}

void GabaritObject::requireOnRing(const CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr && isVectorContour(point));
}

// ---- insertion ----

void GabaritObject::cornerAdjustmentAfterInsertion(CDbPointVYN* point, CDbGroupObject* group)
{
    // The corner adjustment splits a seam that the new point falls into; an
    // outline without seams and corners has nothing to split.
    Q_UNUSED(point);
    Q_UNUSED(group);
}

namespace {

// The corner adjustment needs the seam code: refuse before changing anything.
void requireNoSeamsForCornerAdjustment(const CDbGroupObject* group, const Sewing* firstSewing,
                                       const SewingCorner* firstCorner)
{
    if (group && (firstSewing || firstCorner))
        VYN_THROW(UnsupportedFeature, QStringLiteral("Seam corners cannot follow an inserted contour point yet"));
}

// A point may enter a ring only when it is on no chain: otherwise two chains
// would share links.
void requireUnlinked(const CDbPointVYN* point)
{
    VYN_REQUIRE(point != nullptr && !point->next() && !point->previous());
}

} // namespace

void GabaritObject::linkAfter(CDbPointVYN* point, CDbPointVYN* ref)
{
    CDbPointVYN* following = ref->next();
    point->setNext(following);
    point->setPrevious(ref);
    ref->setNext(point);
    following->setPrevious(point);
    m_currentContourVector = point;
}

void GabaritObject::gabaritAddContourVector(CDbPointVYN* point, CDbGroupObject* group)
{
    requireUnlinked(point);
    requireNoSeamsForCornerAdjustment(group, m_firstSewing, m_firstSewingCorner);
    if (!m_firstContourVector) {
        point->setNext(point);
        point->setPrevious(point);
        m_firstContourVector = point;
        m_currentContourVector = point;
    } else {
        linkAfter(point, m_firstContourVector->previous());
    }
    cornerAdjustmentAfterInsertion(point, group);
}

void GabaritObject::gabaritAddContourVectorAfter(CDbPointVYN* point, CDbPointVYN* ref, CDbGroupObject* group)
{
    VYN_REQUIRE(ref != nullptr);
    requireUnlinked(point);
    gabaritAddCurrentContourVector(ref);
    requireOnRing(ref);
    requireNoSeamsForCornerAdjustment(group, m_firstSewing, m_firstSewingCorner);
    // When the point that will follow is inside a curve, ref is that curve's end,
    // and the end moves to the new point so the curve's run stays unbroken.
    CurveObject* moving = curveMovingWithInsertion(ref->next(), ref);
    linkAfter(point, ref);
    if (moving)
        moving->replaceVector(ref, point);
    cornerAdjustmentAfterInsertion(point, group);
}

void GabaritObject::gabaritAddContourVectorBefore(CDbPointVYN* point, CDbPointVYN* ref, CDbGroupObject* group)
{
    VYN_REQUIRE(ref != nullptr);
    requireUnlinked(point);
    gabaritAddCurrentContourVector(ref);
    requireOnRing(ref);
    requireNoSeamsForCornerAdjustment(group, m_firstSewing, m_firstSewingCorner);
    // The mirror of the insertion after: a curve arriving at ref along the ring
    // now ends at the new point.
    CurveObject* moving = curveMovingWithInsertion(ref->previous(), ref);
    linkAfter(point, ref->previous());
    if (moving)
        moving->replaceVector(ref, point);
    cornerAdjustmentAfterInsertion(point, group);
}

void GabaritObject::gabaritAddContourVectorBetween(CDbPointVYN* point, CDbPointVYN* a, CDbPointVYN* b,
                                                   CDbGroupObject* group)
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    requireUnlinked(point);
    gabaritAddCurrentContourVector(a);
    requireOnRing(a);
    CDbPointVYN* before = nullptr;
    if (a->next() == b)
        before = a;
    else if (b->next() == a)
        before = b;
    VYN_REQUIRE(before != nullptr);
    requireNoSeamsForCornerAdjustment(group, m_firstSewing, m_firstSewingCorner);
    linkAfter(point, before);
    cornerAdjustmentAfterInsertion(point, group);
}

CurveObject* GabaritObject::curveMovingWithInsertion(const CDbPointVYN* neighbour, const CDbPointVYN* ref) const
{
    CurveObject* curve = nullptr;
    if (!isIntermediateInGabaritCurve(neighbour, &curve))
        return nullptr;
    // An interior point's ring neighbour outside the curve is the curve's end;
    // anything else means the new point would land inside the curve's run.
    VYN_REQUIRE(curve->endPoint(CDbGeoObjetVYN::begin) == ref || curve->endPoint(CDbGeoObjetVYN::end) == ref);
    return curve;
}

// ---- curves ----

void GabaritObject::addCurve(CurveObject* curve)
{
    VYN_REQUIRE(curve != nullptr);
    // A curve of another chain, or one already here, would make the chain a cycle.
    VYN_REQUIRE(curve->next() == nullptr && curve->getCurveIndexOnGabarit(this) == 0);
    curve->setNext(m_firstCurve);
    m_firstCurve = curve;
}

void GabaritObject::addLastCurve(CurveObject* curve)
{
    VYN_REQUIRE(curve != nullptr);
    VYN_REQUIRE(curve->next() == nullptr && curve->getCurveIndexOnGabarit(this) == 0);
    CurveObject* last = m_firstCurve;
    while (last && last->next())
        last = last->next();
    if (last)
        last->setNext(curve);
    else
        m_firstCurve = curve;
}

void GabaritObject::removeCurve(const CurveObject* curve)
{
    VYN_REQUIRE(curve != nullptr && m_firstCurve != nullptr);
    CurveObject* before = nullptr;
    CurveObject* current = m_firstCurve;
    while (current && current != curve) {
        before = current;
        current = current->next();
    }
    if (!current)
        VYN_THROW(FatalError, QStringLiteral("Curve not found"));
    if (before)
        before->setNext(current->next());
    else
        m_firstCurve = current->next();
    current->setNext(nullptr);
}

short GabaritObject::getNumberContourCurves() const
{
    int count = 0;
    for (const CurveObject* curve = m_firstCurve; curve; curve = curve->next())
        requireRingLength(++count);
    return static_cast<short>(count);
}

CurveObject* GabaritObject::getCurveByIndex(short index) const
{
    VYN_REQUIRE(index > 0);
    CurveObject* curve = m_firstCurve;
    for (short step = 1; curve && step < index; ++step)
        curve = curve->next();
    VYN_REQUIRE(curve != nullptr);
    return curve;
}

void GabaritObject::removeAndDestroyContourCurve(CDbGroupObject* group, CurveObject** curve)
{
    VYN_REQUIRE(curve != nullptr && *curve != nullptr);
    CurveObject* target = *curve;
    // Taking points off the ring would rebuild seam corners: refuse before the
    // curve leaves the chain, so a refusal changes nothing.
    requireNoSeamsForCornerAdjustment(group, m_firstSewing, m_firstSewingCorner);
    removeCurve(target);
    const short count = target->pointNumber();
    for (short i = 2; i < count; ++i) {
        CDbPointVYN* point = target->getCurvePointByIndex(i);
        if (!point)
            continue;
        if (isVectorContour(point))
            CDbPointVYN::gabaritRemoveContourVector(group, this, point, true);
        CDbPointVYN::destroyVectorObject(&point);
    }
    target->setNullCurve();
    CurveObject::destroyCurve(curve);
}

void GabaritObject::destroyCurves()
{
    // Interior points on the ring are freed with the ring; one that never reached
    // a chain (links null) has no other owner than its curve.
    while (CurveObject* curve = m_firstCurve) {
        removeCurve(curve);
        const short count = curve->pointNumber();
        for (short i = 2; i < count; ++i) {
            CDbPointVYN* point = curve->getCurvePointByIndex(i);
            if (point && !point->next() && !point->previous())
                CDbPointVYN::destroyVectorObject(&point);
        }
        curve->setNullCurve();
        CurveObject::destroyCurve(&curve);
    }
}

namespace {

bool isEndOf(CurveObject* curve, const CDbPointVYN* point)
{
    return curve->endPoint(CDbGeoObjetVYN::begin) == point || curve->endPoint(CDbGeoObjetVYN::end) == point;
}

void setOutput(CurveObject** output, CurveObject* curve)
{
    if (output)
        *output = curve;
}

} // namespace

bool GabaritObject::isInGabaritCurveEnd(const CDbPointVYN* a, const CDbPointVYN* b, CurveObject** curve) const
{
    VYN_REQUIRE(a != nullptr && b != nullptr && curve != nullptr);
    *curve = nullptr;
    for (CurveObject* candidate = m_firstCurve; candidate; candidate = candidate->next()) {
        const CDbPointVYN* start = candidate->endPoint(CDbGeoObjetVYN::begin);
        const CDbPointVYN* end = candidate->endPoint(CDbGeoObjetVYN::end);
        if ((start == a && end == b) || (start == b && end == a)) {
            *curve = candidate;
            return true;
        }
    }
    return false;
}

bool GabaritObject::isInGabaritCurveEnd(CDbPointVYN* point, CurveObject** curve) const
{
    VYN_REQUIRE(point != nullptr);
    setOutput(curve, nullptr);
    for (CurveObject* candidate = m_firstCurve; candidate; candidate = candidate->next()) {
        if (isEndOf(candidate, point)) {
            setOutput(curve, candidate);
            return true;
        }
    }
    return false;
}

bool GabaritObject::isInOtherCurve(const CDbPointVYN* point, CurveObject* except, CurveObject** curve) const
{
    VYN_REQUIRE(point != nullptr);
    setOutput(curve, nullptr);
    if (!except)
        return false;
    for (CurveObject* candidate = m_firstCurve; candidate; candidate = candidate->next()) {
        if (candidate != except && isEndOf(candidate, point)) {
            setOutput(curve, candidate);
            return true;
        }
    }
    return false;
}

bool GabaritObject::isIntermediateInGabaritCurve(const CDbPointVYN* point, CurveObject** curve) const
{
    VYN_REQUIRE(point != nullptr && curve != nullptr);
    *curve = nullptr;
    for (CurveObject* candidate = m_firstCurve; candidate; candidate = candidate->next()) {
        if (candidate->isIntermediateInCurve(point)) {
            *curve = candidate;
            return true;
        }
    }
    return false;
}

bool GabaritObject::isVectorInGabaritCurve(const CDbPointVYN* point, bool ends, bool intermediates, bool controls,
                                           CurveObject** curve) const
{
    VYN_REQUIRE(point != nullptr && (ends || intermediates || controls));
    setOutput(curve, nullptr);
    for (CurveObject* candidate = m_firstCurve; candidate; candidate = candidate->next()) {
        if (candidate->isVectorInCurve(point, ends, intermediates, controls)) {
            setOutput(curve, candidate);
            return true;
        }
    }
    return false;
}

// ---- positions and equivalents ----

bool GabaritObject::gabaritVectorSamePosition(GeoPoint2D* position, double tolerance, CDbPointVYN** found)
{
    VYN_REQUIRE(position != nullptr && found != nullptr);
    *found = nullptr;
    CDbPointVYN* head = m_firstContourVector;
    m_currentContourVector = head;
    if (!head)
        return false;

    // Nearest distance over every point a search may return, inside the window or not.
    double nearest = std::numeric_limits<double>::infinity();
    CDbPointVYN* point = head;
    do {
        if (isContourType(point))
            nearest = std::min(nearest, point->distance(*position));
        point = point->next();
    } while (point != head);

    point = head;
    do {
        m_currentContourVector = point;
        const bool inWindow = std::fabs(point->x() - position->x()) < tolerance
            && std::fabs(point->y() - position->y()) < tolerance;
        if (inWindow && isContourType(point) && !(point->distance(*position) > nearest)) {
            *found = point;
            return true;
        }
        point = point->next();
    } while (point != head);
    m_currentContourVector = head;
    return false;
}

short GabaritObject::getInternalVectorIndex(const CDbPointVYN* point) const
{
    return static_cast<short>(m_internalVectors.indexOf(const_cast<CDbPointVYN*>(point)) + 1);
}

CDbPointVYN* GabaritObject::getInternalVectorByIndex(short index, bool flag) const
{
    Q_UNUSED(flag);
    if (index < 1 || index > m_internalVectors.size())
        VYN_THROW(IndexError, QStringLiteral("Index out of bound"));
    return m_internalVectors.at(index - 1);
}

namespace {

// Points count as one place when x and y each differ by at most 1e-5.
bool samePlace(const GeoPoint2D& a, const GeoPoint2D& b)
{
    constexpr double kTolerance = 0.00001;
    return std::abs(a.x() - b.x()) <= kTolerance && std::abs(a.y() - b.y()) <= kTolerance;
}

} // namespace

CDbPointVYN* GabaritObject::getInternalPointByCoords(const GeoPoint2D& position) const
{
    for (CDbPointVYN* point : m_internalVectors)
        if (samePlace(*point, position))
            return point;
    return nullptr;
}

void GabaritObject::manageSewingInternalVector(CDbPointVYN** point, bool internalOnly)
{
    VYN_REQUIRE(point != nullptr && *point != nullptr);
    CDbPointVYN* fresh = *point;
    // Already owned here: destroying it as a duplicate of itself would free a live point.
    if (getInternalVectorIndex(fresh) > 0 || isVectorContour(fresh))
        return;
    CDbPointVYN* found = getInternalPointByCoords(*fresh);
    if (!found && !internalOnly) {
        const short count = gabaritContourVectorQty();
        CDbPointVYN* contour = m_firstContourVector;
        for (short i = 0; i < count && contour && !found; ++i, contour = contour->next())
            if (samePlace(*contour, *fresh))
                found = contour;
    }
    if (found) {
        CDbPointVYN::destroyVectorObject(&fresh);
        *point = found;
        return;
    }
    m_internalVectors.append(fresh);
}

void GabaritObject::addEndSewing(Sewing* sewing)
{
    VYN_REQUIRE(sewing != nullptr);
    // Chaining a seam twice would close the chain on itself.
    Sewing* last = nullptr;
    for (Sewing* current = m_firstSewing; current; current = current->getNextSewing()) {
        VYN_REQUIRE(current != sewing);
        last = current;
    }
    sewing->setNextSewing(nullptr);
    if (last)
        last->setNextSewing(sewing);
    else
        m_firstSewing = sewing;
    if (!m_externalContours.isEmpty())
        addSewingInExternal(sewing);
}

void GabaritObject::repairInternalsSegmentsInverses()
{
    for (Sewing* seam = m_firstSewing; seam; seam = seam->getNextSewing())
        seam->repairInternalSegmentInverse(this);
}

void GabaritObject::removeSewing(Sewing* sewing)
{
    VYN_REQUIRE(sewing != nullptr);
    Sewing* previous = nullptr;
    Sewing* current = m_firstSewing;
    while (current && current != sewing) {
        previous = current;
        current = current->getNextSewing();
    }
    if (!current)
        return;
    if (previous)
        previous->setNextSewing(sewing->getNextSewing());
    else
        m_firstSewing = sewing->getNextSewing();
    if (!m_externalContours.isEmpty())
        removeSewingInExternal(sewing);
}

bool GabaritObject::getVectorIndex(const CDbPointVYN* point, eLinePoint* kind, short* index) const
{
    VYN_REQUIRE(point != nullptr && kind != nullptr && index != nullptr);
    if (const short contour = gabaritGetContourIndex(point)) {
        *kind = eLinePointContour;
        *index = contour;
        return true;
    }
    if (const short internal = getInternalVectorIndex(point)) {
        *kind = eLinePointInternal;
        *index = internal;
        return true;
    }
    if (const short external = getExternalVectorIndex(point)) {
        *kind = eLinePointExternal;
        *index = external;
        return true;
    }
    *kind = eLinePointNone;
    *index = 0;
    return false;
}

CDbPointVYN* GabaritObject::getVectorByIndex(eLinePoint kind, short index, bool flag) const
{
    // A negative contour index would silently give the head: refused like any other.
    if (kind == eLinePointContour && index > 0 && index <= gabaritContourVectorQty())
        return gabaritGetContourVector(index);
    if (kind == eLinePointInternal)
        return getInternalVectorByIndex(index, flag);
    if (kind == eLinePointExternal)
        return getExternalVectorByIndex(index, flag);
    VYN_THROW(IndexError, QStringLiteral("Index out of bound"));
}

CDbPointVYN* GabaritObject::vectorEquivalent(const GabaritObject* other, const CDbPointVYN* point,
                                             bool byIndex) const
{
    VYN_REQUIRE(other != nullptr && point != nullptr);
    if (byIndex) {
        eLinePoint kind = eLinePointNone;
        short index = 0;
        if (!getVectorIndex(point, &kind, &index))
            return nullptr;
        return other->getVectorByIndex(kind, index);
    }
    // An object without id matches nothing.
    const CDbID& id = point->Num_ID();
    if (id == CDbID::kIdZero)
        return nullptr;
    if (CDbPointVYN* head = other->m_firstContourVector) {
        CDbPointVYN* candidate = head;
        do {
            if (candidate->Num_ID() == id)
                return candidate;
            candidate = candidate->next();
        } while (candidate && candidate != head);
    }
    for (CDbPointVYN* candidate : other->m_internalVectors) {
        if (candidate->Num_ID() == id)
            return candidate;
    }
    return nullptr;
}

CDbPointVYN* GabaritObject::vectorEquivalentOf(const GabaritObject* source, const CDbPointVYN* point) const
{
    VYN_REQUIRE(source != nullptr && point != nullptr);
    eLinePoint kind = eLinePointNone;
    short index = 0;
    if (!source->getVectorIndex(point, &kind, &index))
        return nullptr;
    if (kind == eLinePointContour)
        return index <= gabaritContourVectorQty() ? gabaritGetContourVector(index) : nullptr;
    if (kind == eLinePointExternal) {
        // A cut-contour point: the point at the same place of this outline's cut contours.
        short position = 0;
        for (const CDbExternalContour* contour : m_externalContours) {
            CDbIterCExtPoints walk(contour);
            while (CDbPointVYN* external = walk.next()) {
                if (++position == index)
                    return external;
            }
        }
        return nullptr;
    }
    return index <= m_internalVectors.size() ? m_internalVectors.at(index - 1) : nullptr;
}

} // namespace VynSystem
