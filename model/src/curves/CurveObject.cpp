// The curve's data model: construction and creation through the registered factories,
// ownership of the intermediate and control points, the sampling table and the
// placement of the intermediates, the working curve and the stored-point iterator.
#include "model/CurveObject.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/GabaritObject.h"
#include "model/LineObject.h"
#include "model/PointGeometry.h"

#include <QString>

#include <array>
#include <memory>

namespace VynSystem {

namespace {

const QString kWrongContext = QStringLiteral("Wrong context");

// The contour neighbour on one side that is not an intermediate curve point; null
// when the ring ends or holds nothing else.
CDbPointVYN* contourNeighbourSkippingCurvePoints(CDbPointVYN* point, bool forward)
{
    CDbPointVYN* neighbour = forward ? point->next() : point->previous();
    while (neighbour != nullptr && neighbour != point && neighbour->type() == PointFeature::TypeCurve)
        neighbour = forward ? neighbour->next() : neighbour->previous();
    return neighbour == point ? nullptr : neighbour;
}

// Moves along the contour until a point whose flag word is 0 or 1; null when the
// ring ends or comes back to where it started.
CDbPointVYN* contourPointWithPlainFlags(CDbPointVYN* start, bool forward)
{
    CDbPointVYN* point = start;
    while (point != nullptr) {
        const qint32 flags = point->geoFlags();
        if (flags == 0 || flags == 1)
            return point;
        point = forward ? point->next() : point->previous();
        if (point == start)
            return nullptr;
    }
    return nullptr;
}

} // namespace

// --- Sampling table --------------------------------------------------------------------

const CurveObject::BezierRow& CurveObject::bezierRow(short k)
{
    // Function-local static: built once, safe when several threads arrive first.
    static const std::array<BezierRow, 8> table = [] {
        std::array<BezierRow, 8> rows{};
        for (int row = 1; row <= 8; ++row) {
            const double t = row * 0.1111111111111111; // k/9
            rows[static_cast<size_t>(row - 1)] = BezierRow{(1.0 - t) * (1.0 - t), 2.0 * t * (1.0 - t), t * t};
        }
        return rows;
    }();
    if (k < 1 || k > 8)
        VYN_THROW(FatalError, QStringLiteral("Wrong index"));
    return table[static_cast<size_t>(k - 1)];
}

// --- Creation -----------------------------------------------------------------------------

CurveObject* CurveObject::create()
{
    const Implementations factories = implementations();
    if (!factories.p0)
        VYN_THROW(FatalError, QStringLiteral("No implementation has been registered yet"));
    return factories.p0();
}

CurveObject* CurveObject::create(CDbPointVYN* start, const GeoPoint2D& control, CDbPointVYN* end)
{
    const Implementations factories = implementations();
    if (!factories.p3a)
        VYN_THROW(FatalError, QStringLiteral("No implementation has been registered yet"));
    return factories.p3a(start, control, end);
}

CurveObject* CurveObject::create(const CurveObject* source, DbCopy mode)
{
    VYN_REQUIRE(source != nullptr);
    return source->duplicate(false, false, mode);
}

CurveObject* CurveObject::create(const CurveObject* source, bool copyEnds, bool copyIntermediates, DbCopy mode)
{
    VYN_REQUIRE(source != nullptr);
    return source->duplicate(copyEnds, copyIntermediates, mode);
}

CurveObject* CurveObject::create(const CurveObject* source, DbCopy mode, const QListEx<CDbPointVYN*>& points)
{
    VYN_REQUIRE(source != nullptr);
    CurveObject* curve = source->duplicate(false, false, mode);
    curve->destroyInternalPoints();
    curve->destroyControlPoints();
    curve->copyControlPointsOf(source, mode);
    // The list's points themselves, not copies: the caller hands them over.
    curve->m_points = QVector<CDbPointVYN*>(points.begin(), points.end());
    return curve;
}

// --- Construction and destruction ------------------------------------------------------------

void CurveObject::initializeCurve()
{
    m_controlPoints = QVector<CDbPointVYN*>(1, nullptr);
    m_points = QVector<CDbPointVYN*>(kPointNumber, nullptr);
    m_next = nullptr;
    setGeoFlags(0);
}

void CurveObject::copyControlPointsOf(const CurveObject* source, DbCopy mode)
{
    m_controlPoints.clear();
    for (const CDbPointVYN* control : source->m_controlPoints)
        m_controlPoints.append(control != nullptr ? CDbPointVYN::create(control, mode) : nullptr);
}

CurveObject::CurveObject()
{
    initializeCurve();
    CDbPointVYN* control = CDbPointVYN::newVectorObject();
    control->setType(PointFeature::TypeOrdinary);
    m_controlPoints[0] = control;
}

CurveObject::CurveObject(CDbPointVYN* start, const GeoPoint2D& control, CDbPointVYN* end)
{
    VYN_REQUIRE(start != nullptr && end != nullptr);
    initializeCurve();
    // An end is a contour point, never an intermediate curve point.
    if (start->type() == PointFeature::TypeCurve)
        start->setType(PointFeature::TypeIntermediate);
    if (end->type() == PointFeature::TypeCurve)
        end->setType(PointFeature::TypeIntermediate);
    m_points[0] = start;
    m_points[kPointNumber - 1] = end;

    CDbPointVYN* controlPoint = CDbPointVYN::newVectorObject();
    *controlPoint = control;
    controlPoint->setType(PointFeature::TypeOrdinary);
    m_controlPoints[0] = controlPoint;

    allocateInternalPoints();
}

CurveObject::CurveObject(const CurveObject* source, DbCopy mode, const QListEx<CDbPointVYN*>& points)
    : CDbGeoObjetVYN(source, mode)
{
    initializeCurve();
    copyControlPointsOf(source, mode);
    m_points = QVector<CDbPointVYN*>(source->pointNumber(), nullptr);
    const int count = qMin(points.size(), m_points.size());
    for (int i = 0; i < count; ++i)
        m_points[i] = points.at(i);
}

CurveObject::CurveObject(const CurveObject* source, bool copyEnds, bool copyIntermediates, DbCopy mode)
    : CDbGeoObjetVYN(source, mode)
{
    // The base refuses a null source before we get here.
    initializeCurve();
    copyControlPointsOf(source, mode);
    const short n = source->pointNumber();
    m_points = QVector<CDbPointVYN*>(n, nullptr);
    if (copyEnds && n > 0) {
        if (const CDbPointVYN* start = source->m_points.first())
            m_points.first() = CDbPointVYN::create(start, mode);
        if (const CDbPointVYN* end = source->m_points.last())
            m_points.last() = CDbPointVYN::create(end, mode);
    }
    if (copyIntermediates) {
        for (short i = 2; i <= n - 1; ++i) {
            if (const CDbPointVYN* point = source->getCurvePointByIndex(i))
                setCurvePointByIndex(CDbPointVYN::create(point, mode), i);
        }
    }
}

CurveObject::~CurveObject()
{
    // A destructor cannot refuse: a curve still chained is a programming error that
    // the destroy functions catch before deleting.
    Q_ASSERT(m_next == nullptr);
    destroyInternalPoints();
    destroyControlPoints();
}

void CurveObject::emptyAndDestroyCurve(CurveObject* curve)
{
    VYN_REQUIRE(curve != nullptr);
    curve->destroyInternalPoints();
    curve->destroyControlPoints();
    curve->m_next = nullptr;
    destroyCurve(&curve);
}

void CurveObject::destroyCurve(CurveObject** curve)
{
    VYN_REQUIRE(curve != nullptr && *curve != nullptr);
    CurveObject* target = *curve;
    VYN_REQUIRE(target->m_next == nullptr);
    for (short i = 2; i <= target->pointNumber() - 1; ++i)
        VYN_REQUIRE(target->getCurvePointByIndex(i) == nullptr);
    delete target;
    *curve = nullptr;
}

// --- Points of the curve -----------------------------------------------------------------------

void CurveObject::allocateInternalPoints()
{
    const short n = pointNumber();
    for (short i = 2; i <= n - 1; ++i)
        VYN_REQUIRE(m_points[i - 1] == nullptr);
    for (short i = 2; i <= n - 1; ++i)
        setCurvePointByIndex(CDbPointVYN::newVectorObject(), i);
}

void CurveObject::destroyInternalPoints()
{
    const short n = pointNumber();
    if (n < 3)
        return;
    for (short i = 2; i <= n - 1; ++i) {
        CDbPointVYN*& point = m_points[i - 1];
        if (point == nullptr)
            continue;
        point->setNext(nullptr);
        point->setPrevious(nullptr);
        CDbPointVYN::destroyVectorObject(&point);
    }
}

void CurveObject::destroyControlPoints()
{
    for (CDbPointVYN*& control : m_controlPoints) {
        if (control != nullptr)
            CDbPointVYN::destroyVectorObject(&control);
    }
    m_controlPoints.clear();
}

bool CurveObject::calculateCurve()
{
    for (const CDbPointVYN* point : qAsConst(m_points))
        VYN_REQUIRE(point != nullptr);
    VYN_REQUIRE(controlPoint() != nullptr);
    const CDbPointVYN& start = *m_points.first();
    const CDbPointVYN& end = *m_points.last();
    if (PointGeometry::equalVector(start, end))
        return false;

    const GeoPoint2D control = *controlPoint();
    const short n = pointNumber();
    for (short i = 2; i <= n - 1; ++i) {
        const BezierRow& w = bezierRow(static_cast<short>(i - 1));
        *m_points[i - 1] = GeoPoint2D(w.b0 * start.x() + w.b1 * control.x() + w.b2 * end.x(),
                                      w.b0 * start.y() + w.b1 * control.y() + w.b2 * end.y());
    }
    return true;
}

// --- Access ----------------------------------------------------------------------------------

CDbPointVYN* CurveObject::getCurvePointByIndex(short i) const
{
    if (i < 1 || i > pointNumber())
        VYN_THROW(AssertionError, QStringLiteral("i < 1 || i > pointNumber()"));
    return m_points[i - 1];
}

void CurveObject::setCurvePointByIndex(CDbPointVYN* p, short i)
{
    if (p == nullptr || i < 1 || i > pointNumber())
        VYN_THROW(AssertionError, QStringLiteral("v == 0 || i < 1 || i > pointNumber()"));
    const bool isEnd = i == 1 || i == pointNumber();
    if (isEnd && p->type() == PointFeature::TypeCurve)
        VYN_THROW(FatalError, QStringLiteral("Wrong index"));
    if (!isEnd)
        p->setType(PointFeature::TypeCurve);
    m_points[i - 1] = p;
}

CDbPointVYN* CurveObject::endPoint(CDbGeoObjetVYN::e_Cote side) const
{
    if (side != begin && side != end)
        VYN_THROW(AssertionError, QStringLiteral("!(Le_Cote == begin || Le_Cote == end)"));
    return side == begin ? getCurvePointByIndex(1) : getCurvePointByIndex(pointNumber());
}

CDbPointVYN*& CurveObject::controlPoint()
{
    VYN_REQUIRE(!m_controlPoints.isEmpty());
    return m_controlPoints[0];
}

CDbPointVYN* CurveObject::controlPoint() const
{
    return m_controlPoints.isEmpty() ? nullptr : m_controlPoints.first();
}

bool CurveObject::curveSameEndIDs(const CurveObject* other) const
{
    VYN_REQUIRE(other != nullptr);
    const CDbPointVYN* a1 = endPoint(begin);
    const CDbPointVYN* a2 = endPoint(end);
    const CDbPointVYN* b1 = other->endPoint(begin);
    const CDbPointVYN* b2 = other->endPoint(end);
    VYN_REQUIRE(a1 != nullptr && a2 != nullptr && b1 != nullptr && b2 != nullptr);
    const bool same = a1->Num_ID() == b1->Num_ID() && a2->Num_ID() == b2->Num_ID();
    const bool crossed = a1->Num_ID() == b2->Num_ID() && a2->Num_ID() == b1->Num_ID();
    return same || crossed;
}

// --- Simple virtual answers ----------------------------------------------------------------------

void CurveObject::optimizeControlPoints(const GradationData*, GabaritObject*, double) {}

bool CurveObject::insertControlPoint(CDbGroupObject*, GabaritObject*, const GeoPoint2D&, double) { return false; }

bool CurveObject::addClone(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&)
{
    VYN_THROW(UnsupportedFeature, QStringLiteral("Curve clone propagation comes with the clone model"));
}

bool CurveObject::removeClone(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&)
{
    VYN_THROW(UnsupportedFeature, QStringLiteral("Curve clone propagation comes with the clone model"));
}

bool CurveObject::modifyClone(const CDbGroupObject*, CDbObjetVYN*, CDbGroupObject*, const CDbProvideParams&)
{
    VYN_THROW(UnsupportedFeature, QStringLiteral("Curve clone propagation comes with the clone model"));
}

bool CurveObject::cloneDifferentUtil(bool, CDbObjetVYN*, const CDbGroupObject*, CDbObjetVYN*, CDbGroupObject*,
                                     const CDbProvideParams&)
{
    VYN_THROW(UnsupportedFeature, QStringLiteral("Curve clone propagation comes with the clone model"));
}

bool CurveObject::changeClonePointStatus(const CDbGroupObject*, CDbGroupObject*, const CDbProvideParams&)
{
    VYN_THROW(FatalError, kWrongContext);
}

void CurveObject::destroyCloneElementParamsInstant() { VYN_THROW(FatalError, kWrongContext); }

// --- Conversions and lookups -----------------------------------------------------------------------

void CurveObject::contronToPointOfPlan(CDbGroupObject* piece, GabaritObject* outline, LineObject* line,
                                       CDbPointVYN** point, PointFeature::PointType type)
{
    VYN_REQUIRE(piece != nullptr && point != nullptr && *point != nullptr);
    VYN_REQUIRE(outline != nullptr || line != nullptr);
    // The line's curve is the one destroyed below: it must be this curve, or this one
    // would survive while another disappears.
    VYN_REQUIRE(outline != nullptr || line->getCurveLine() == this);

    // Held until a container takes it, so that a refusal leaves nothing behind.
    struct PointDestroyer {
        void operator()(CDbPointVYN* made) const { CDbPointVYN::destroyVectorObject(&made); }
    };
    std::unique_ptr<CDbPointVYN, PointDestroyer> corner(CDbPointVYN::newVectorObject());
    (*point)->copyVector(corner.get());
    corner->setType(type);

    if (outline != nullptr) {
        CDbPointVYN* start = endPoint(begin);
        CDbPointVYN* finish = endPoint(CDbGeoObjetVYN::end);
        // This curve is destroyed here: only locals are used afterwards.
        CurveObject* self = this;
        outline->removeAndDestroyContourCurve(piece, &self);
        outline->gabaritAddContourVectorBetween(corner.get(), start, finish, piece);
        *point = corner.release();
        return;
    }

    CDbPointVYN* v1 = line->getV1();
    CDbPointVYN* v2 = line->getV2();
    CDbPointVYN* made = corner.get();
    piece->groupAddVector(made);
    corner.release();
    line->setV1AndV2(v1, made);
    line->removedAndDestroyCurveLine(); // destroys this curve
    std::unique_ptr<LineObject> rest(new LineObject(line, made, v2, kNewId));
    // The ends differ (the corner is new), so the piece always takes the line over.
    piece->addLine(rest.get());
    rest.release();
    line->Create_ID();
    *point = made;
}

void CurveObject::findFirstAndEndPointsOfCurve(GabaritObject* outline, CDbPointVYN* curvePoint, CDbPointVYN** first,
                                               CDbPointVYN** end, CurveObject** curve)
{
    VYN_REQUIRE(first != nullptr && end != nullptr && curve != nullptr);
    *first = nullptr;
    *end = nullptr;
    *curve = nullptr;
    VYN_REQUIRE(outline != nullptr && curvePoint != nullptr);
    VYN_REQUIRE(curvePoint->type() == PointFeature::TypeCurve);

    CDbPointVYN* previousEnd = contourNeighbourSkippingCurvePoints(curvePoint, false);
    CDbPointVYN* nextEnd = contourNeighbourSkippingCurvePoints(curvePoint, true);
    VYN_REQUIRE(previousEnd != nullptr && nextEnd != nullptr);
    *first = contourPointWithPlainFlags(previousEnd, false);
    *end = contourPointWithPlainFlags(nextEnd, true);
    VYN_REQUIRE(*first != nullptr && *end != nullptr);

    for (CurveObject* candidate = outline->getFirstCurve(); candidate != nullptr; candidate = candidate->next()) {
        const CDbPointVYN* s = candidate->endPoint(begin);
        const CDbPointVYN* e = candidate->endPoint(CDbGeoObjetVYN::end);
        if ((s == *first && e == *end) || (s == *end && e == *first)) {
            *curve = candidate;
            return;
        }
    }
    VYN_INVALID_OPERATION();
}

// --- The working curve ----------------------------------------------------------------------------

CurveObjectTmp::CurveObjectTmp()
{
    QVector<CDbPointVYN*>& points = storedPoints();
    for (short i = 1; i <= pointNumber(); ++i) {
        if (i == 1 || i == pointNumber())
            points[i - 1] = CDbPointVYN::newVectorObject();
        else
            setCurvePointByIndex(CDbPointVYN::newVectorObject(), i);
    }
}

CurveObjectTmp::CurveObjectTmp(const CurveObjectTmp* source, DbCopy mode) : CurveObject(source, true, true, mode) {}

CurveObjectTmp::~CurveObjectTmp()
{
    // The ends are this curve's own; a slot emptied by setNullCurve holds nothing to free.
    QVector<CDbPointVYN*>& points = storedPoints();
    if (points.isEmpty())
        return;
    if (points.first() != nullptr)
        CDbPointVYN::destroyVectorObject(&points.first());
    if (points.size() > 1 && points.last() != nullptr)
        CDbPointVYN::destroyVectorObject(&points.last());
}

CurveObject* CurveObjectTmp::duplicate(bool, bool, DbCopy mode) const { return new CurveObjectTmp(this, mode); }

GeoRectangle CurveObjectTmp::getCurveBoundingBySize(const GradationData*, short) { return GeoRectangle(); }

bool CurveObjectTmp::splitCurveGraded(CDbPointVYN*, const GradationData*, bool, const GeoPoint2D*, CurveObject**,
                                      CurveObject**, bool*)
{
    VYN_INVALID_OPERATION();
}

// --- Iterator ---------------------------------------------------------------------------------------

IteratorCurvePoints::IteratorCurvePoints(const CurveObject& curve, const CDbPointVYN* const end) : m_curve(&curve)
{
    VYN_REQUIRE(end != nullptr);
    const short n = curve.pointNumber();
    if (n >= 1 && end == curve.getCurvePointByIndex(1)) {
        m_first = m_current = 1;
        m_bound = n;
        m_forward = true;
    } else if (n >= 1 && end == curve.getCurvePointByIndex(n)) {
        m_first = m_current = n;
        m_bound = 1;
        m_forward = false;
    } else {
        VYN_THROW(FatalError, QStringLiteral("Wrong usage of curve iterator"));
    }
}

IteratorCurvePoints::IteratorCurvePoints(const CurveObject& curve, eWhatPointsOfCurve what, eWayOfCurve way,
                                         CDbPointVYN* from)
    : m_curve(&curve)
{
    VYN_REQUIRE(what == AllPoints || what == IntermediatePoints);
    VYN_REQUIRE(way == EndToStart || way == StartToEnd);
    const short n = curve.pointNumber();
    const bool all = what == AllPoints;
    m_forward = way == StartToEnd;
    if (m_forward) {
        m_bound = all ? n : static_cast<short>(n - 1);
        m_first = all ? 1 : 2;
    } else {
        m_bound = all ? 1 : 2;
        m_first = all ? n : static_cast<short>(n - 1);
    }
    if (from != nullptr) {
        // A start that matches no stored point leaves the walk empty.
        m_first = m_forward ? static_cast<short>(m_bound + 1) : static_cast<short>(m_bound - 1);
        for (short i = 1; i <= n; ++i) {
            const CDbPointVYN* point = curve.getCurvePointByIndex(i);
            if (point != nullptr && PointGeometry::equalVector(*point, *from)) {
                m_first = i;
                break;
            }
        }
    }
    m_current = m_first;
}

} // namespace VynSystem
