// The outline's questions about its contour as a polygon: extent, turning
// direction, point containment, simplicity, the selected run, area, perimeters and
// normals. The ring is walked from its head along next; every ring point, curve
// interiors included, counts for the signed area.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/CDbExternalContour.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/GradationData.h"
#include "model/NotchShapes.h"
#include "model/PointGeometry.h"

#include <QPolygonF>

#include <cmath>

namespace VynSystem {

namespace {

constexpr double kGeometryTolerance = 0.00001;
constexpr int kFewestPolygonPoints = 3;

// Twice the signed area of the ring: positive counter-clockwise.
double signedDoubleArea(const CDbPointVYN* head)
{
    double sum = 0.0;
    if (head == nullptr)
        return sum;
    const CDbPointVYN* point = head;
    do {
        const CDbPointVYN* following = point->next();
        sum += point->x() * following->y() - point->y() * following->x();
        point = following;
    } while (point != head);
    return sum;
}

bool liesOnEdge(const GeoPoint2D& previous, const GeoPoint2D& current, const GeoPoint2D& p)
{
    if (previous.y() == current.y()) {
        if (std::abs(previous.y() - p.y()) > kGeometryTolerance)
            return false;
        // The vertex that starts a horizontal side is on the border too: the margins
        // below leave it out, and no other side would report it.
        if (std::abs(previous.x() - p.x()) <= kGeometryTolerance)
            return true;
        return (current.x() >= p.x() + kGeometryTolerance && previous.x() <= p.x() - kGeometryTolerance)
            || (previous.x() >= p.x() + kGeometryTolerance && current.x() <= p.x() - kGeometryTolerance);
    }
    if (previous.y() == p.y())
        return std::abs(previous.x() - p.x()) <= kGeometryTolerance;
    const bool strictlyBetween = (p.y() > previous.y() && p.y() < current.y())
        || (p.y() < previous.y() && p.y() > current.y());
    if (!strictlyBetween || p.x() < previous.x() || p.x() < current.x())
        return false;
    const double cross = (current.y() - previous.y()) * (p.x() - previous.x())
        - (current.x() - previous.x()) * (p.y() - previous.y());
    return std::abs(cross) <= kGeometryTolerance;
}

// Drawing and hit tests reach a little past the contour.
constexpr double kBoundingMarginMm = 1.3;

// A computed notch cut out of the piece reaches beyond its point: its tip, and the
// ends of its opening and bottom across the orientation.
void includeNotchExtension(GeoRectangle* rect, const PointFeature& point, const GeoPoint2D& position)
{
    if (point.attribute() != PointFeature::NotchCustom)
        return;
    const NotchInside& notch = point.customNotch();
    const double ox = static_cast<double>(point.orientationX());
    const double oy = static_cast<double>(point.orientationY());
    if (notch.depth >= 0.0 || std::abs(notch.depth) <= kGeometryTolerance)
        return;
    if (std::abs(ox) <= kGeometryTolerance && std::abs(oy) <= kGeometryTolerance)
        return;
    const GeoPoint2D along = GeoPoint2D(ox, oy).normalized();
    const GeoPoint2D across = GeoPoint2D(-oy, ox).normalized();
    const GeoPoint2D tip = position + notch.depth * along;
    const GeoPoint2D halfBottom = (notch.close_width / 2.0) * across;
    const bool hasBottom = std::abs(notch.close_width) > kGeometryTolerance;
    if (std::abs(notch.open_width) > kGeometryTolerance) {
        const GeoPoint2D halfOpening = (notch.open_width / 2.0) * across;
        rect->include(tip + halfBottom).include(tip - halfBottom);
        rect->include(position + halfOpening).include(position - halfOpening);
    } else {
        rect->include(tip);
        if (hasBottom)
            rect->include(tip + halfBottom).include(tip - halfBottom);
    }
}

enum PolygonCode : short {
    PolygonSimple = 0,
    PolygonTooFewPoints = 10,
    PolygonCoincidentPoints = 11,
    PolygonOverlappingSides = 12,
    PolygonCrossingSides = 13
};

bool isEndOf(const GeoPoint2D& x, const GeoPoint2D& e1, const GeoPoint2D& e2)
{
    return PointGeometry::equalVector(x, e1) || PointGeometry::equalVector(x, e2);
}

// PolygonSimple when the sides ab and cd neither overlap nor cross.
PolygonCode sidePairCode(const GeoPoint2D& a, const GeoPoint2D& b, const GeoPoint2D& c, const GeoPoint2D& d)
{
    if (PointGeometry::equalVector(b, d))
        return PolygonCoincidentPoints;
    if (!PointGeometry::isInterPossible(&a, &b, &c, &d))
        return PolygonSimple;
    if (PointGeometry::isParallelLine(&a, &b, &c, &d)) {
        const bool overlap = GeoPoint2D::Collinear(a, b, c)
            && (PointGeometry::exclusivelyBetween(&a, &c, &b) || PointGeometry::exclusivelyBetween(&a, &d, &b));
        return overlap ? PolygonOverlappingSides : PolygonSimple;
    }
    GeoPoint2D crossing;
    PointGeometry::interLine(&a, &b, &c, &d, &crossing);
    const bool insideAB = PointGeometry::exclusivelyBetween(&a, &crossing, &b);
    const bool insideCD = PointGeometry::exclusivelyBetween(&c, &crossing, &d);
    const bool crosses = (insideAB && insideCD) || (insideAB && isEndOf(crossing, c, d))
        || (insideCD && isEndOf(crossing, a, b));
    return crosses ? PolygonCrossingSides : PolygonSimple;
}

// The cut contours' points, then the control points of the curves they hold.
template <class Include>
void walkExternalPointsWithControls(const QListEx<CDbExternalContour*>& contours, Include include)
{
    for (const CDbExternalContour* contour : contours) {
        CDbIterCExtPoints points(contour);
        while (const CDbPointVYN* point = points.next())
            include(*point);
        for (CDbObjetVYN* element : contour->getContours()) {
            if (const auto* curve = dynamic_cast<const CurveObject*>(element)) {
                for (const CDbPointVYN* control : curve->controlPoints())
                    include(*control);
            }
        }
    }
}

bool endsSelected(const CurveObject* curve)
{
    const CDbPointVYN* start = curve->endPoint(CDbGeoObjetVYN::begin);
    const CDbPointVYN* end = curve->endPoint(CDbGeoObjetVYN::end);
    return start != nullptr && end != nullptr && start->getVectorSelection() && end->getVectorSelection();
}

GeoPoint2D gradedPosition(const CDbPointVYN& point, const NumberBreakIndex& size)
{
    GeoPoint2D position;
    point.transferGradationInAbsoluteSpeed(size, &position);
    return position;
}

} // namespace

void GabaritObject::setMinMax()
{
    GeoRectangle rect;
    if (const CDbPointVYN* head = m_firstContourVector) {
        const CDbPointVYN* point = head;
        do {
            rect.include(*point);
            includeNotchExtension(&rect, *point, *point);
            point = point->next();
        } while (point != head);
    }
    walkExternalPointsWithControls(m_externalContours, [&rect](const CDbPointVYN& point) { rect.include(point); });
    rect.expand(kBoundingMarginMm, kBoundingMarginMm);
    m_boundingRect = rect;
}

GeoRectangle GabaritObject::getRectangleBounding(const GradationData* nest, short size, bool selectedOnly) const
{
    // Size 0 reads the points' own positions, which still goes through the nest.
    VYN_REQUIRE(size == 0 || nest != nullptr);
    GeoRectangle rect;
    const CDbPointVYN* head = m_firstContourVector;
    if (head == nullptr)
        return rect;
    const CDbPointVYN* point = head;
    do {
        if (!selectedOnly || point->getVectorSelection()) {
            double x = 0.0;
            double y = 0.0;
            const GeoPoint2D position = point->vectorGetPosXYFromSize(nest, size, &x, &y);
            rect.include(position);
            includeNotchExtension(&rect, *point, position);
        }
        point = point->next();
    } while (point != head);
    return rect;
}

GeoRectangle GabaritObject::getRectBoundingBySize(const GradationData* nest, short size) const
{
    VYN_REQUIRE(nest != nullptr);
    GeoRectangle rect;
    for (const CDbObjetVYN* object : subObjects()) {
        if (const auto* point = dynamic_cast<const CDbPointVYN*>(object))
            rect.include(point->getVectorGradedPos(nest, size));
    }
    rect.expand(kBoundingMarginMm, kBoundingMarginMm);
    return rect;
}

GeoRectangle GabaritObject::getRectBoundingInGradation(const GradationData* nest) const
{
    VYN_REQUIRE(nest != nullptr);
    GeoRectangle rect;
    auto includeAllSizes = [&rect, nest](const CDbPointVYN& point) {
        rect.include(point.getVectorBoundRectInGradation(nest));
    };
    if (const CDbPointVYN* head = m_firstContourVector) {
        const CDbPointVYN* point = head;
        do {
            includeAllSizes(*point);
            point = point->next();
        } while (point != head);
    }
    for (const CurveObject* curve = m_firstCurve; curve != nullptr; curve = curve->next()) {
        for (const CDbPointVYN* control : curve->controlPoints())
            includeAllSizes(*control);
    }
    walkExternalPointsWithControls(m_externalContours, includeAllSizes);
    return rect;
}

void GabaritObject::getNormalVectorContour(CDbPointVYN* point, CDbPointVYN* out) const
{
    VYN_REQUIRE(point != nullptr && out != nullptr);
    const ClockwiseGabarit turning = clockwiseGabarit();
    const CDbPointVYN* previous = point->gabaritNeighborContourVector(false);
    const CDbPointVYN* following = point->gabaritNeighborContourVector(true);
    const GeoPoint2D sum = calculateSegmentNormal(false, turning, *previous, *point)
        + calculateSegmentNormal(false, turning, *point, *following);
    const GeoPoint2D normal = sum.module() <= kGeometryTolerance ? GeoPoint2D(0.0, 1.0) : sum.normalized();
    out->setXY(normal.x(), normal.y());
}

bool GabaritObject::isPolygon(short* code) const
{
    VYN_REQUIRE(code != nullptr);
    *code = PolygonSimple;
    const CDbPointVYN* head = m_firstContourVector;
    if (head == nullptr || head->next() == head || head->next()->next() == head) {
        *code = PolygonTooFewPoints;
        return false;
    }
    // Every side against every later side; the closing side is only ever the later one.
    for (const CDbPointVYN* a = head; a->next() != head; a = a->next()) {
        const CDbPointVYN* b = a->next();
        for (const CDbPointVYN* c = b; c != head; c = c->next()) {
            const PolygonCode pair = sidePairCode(*a, *b, *c, *c->next());
            if (pair == PolygonCoincidentPoints) {
                *code = PolygonCoincidentPoints;
            } else if (pair != PolygonSimple) {
                *code = pair;
                return false;
            }
        }
    }
    return true;
}

void GabaritObject::areaAndPerimeterOfGabarit(double* area, double* straight, double* curves, double* total)
{
    const CDbPointVYN* head = m_firstContourVector;
    if (area != nullptr) {
        VYN_REQUIRE(head != nullptr);
        *area = head->calculateArea(head);
    }
    if (total != nullptr) {
        double perimeter = 0.0;
        if (head != nullptr) {
            const CDbPointVYN* point = head;
            do {
                perimeter += point->distance(*point->next());
                point = point->next();
            } while (point != head);
        }
        *total = perimeter;
    }
    if (curves != nullptr) {
        double curveLength = 0.0;
        for (const CurveObject* curve = m_firstCurve; curve != nullptr; curve = curve->next())
            curveLength += curve->length();
        *curves = curveLength;
    }
    if (straight != nullptr && curves != nullptr && total != nullptr)
        *straight = *total - *curves;
}

bool GabaritObject::isClockwiseRotation() const
{
    return signedDoubleArea(m_firstContourVector) < 0.0;
}

ClockwiseGabarit GabaritObject::clockwiseGabarit() const
{
    return isClockwiseRotation() ? InsideOnRight : InsideOnLeft;
}

bool GabaritObject::isInPolygon(const QListEx<GeoPoint2D>& polygon, const GeoPoint2D& position, bool* onContour)
{
    VYN_REQUIRE(onContour != nullptr);
    VYN_REQUIRE(polygon.size() >= kFewestPolygonPoints);
    *onContour = false;
    GeoPoint2D previous = polygon.last();
    for (const GeoPoint2D& current : polygon) {
        if (liesOnEdge(previous, current, position)) {
            *onContour = true;
            return false;
        }
        previous = current;
    }
    QPolygonF closed;
    for (const GeoPoint2D& point : polygon)
        closed << QPointF(point);
    closed << QPointF(polygon.first());
    return closed.containsPoint(QPointF(position), Qt::OddEvenFill);
}

bool GabaritObject::isInPolygon(GeoPoint2D* position, bool* onContour) const
{
    VYN_REQUIRE(position != nullptr && onContour != nullptr);
    QListEx<GeoPoint2D> polygon;
    CDbPointVYN* const head = m_firstContourVector;
    if (head != nullptr) {
        // A ring headed by a curve interior never comes back to its head.
        VYN_REQUIRE(head->type() != PointFeature::TypeCurve);
        // Outlines share their curves with this lookup, which does not change them.
        GabaritObject* self = const_cast<GabaritObject*>(this);
        CDbPointVYN* point = head;
        do {
            polygon.append(*point);
            CDbPointVYN* following = point->gabaritContourVectorNeighborPoint(true);
            if (following == nullptr)
                break;
            if (point->next() != nullptr && point->next()->type() == PointFeature::TypeCurve) {
                const CurveObject* curve = CurveObject::getCurveWithEnd(self, point->Num_ID(), following->Num_ID());
                if (curve != nullptr && curve->pointNumber() > 2) {
                    for (short i = 2; i < curve->pointNumber(); ++i)
                        polygon.append(*curve->getCurvePointByIndex(i));
                }
            }
            point = following;
        } while (point != head);
    }
    if (polygon.size() < kFewestPolygonPoints)
        return false;
    return isInPolygon(polygon, *position, onContour);
}

bool GabaritObject::isContourSegment(CDbPointVYN** first, CDbPointVYN** last, short* code)
{
    VYN_REQUIRE(first != nullptr && last != nullptr && code != nullptr);
    *code = 0;
    *first = nullptr;
    *last = nullptr;
    // A curve counts as one piece of the run: its interiors follow its selection
    // while the run is looked for.
    bool curveHalfSelected = false;
    for (CurveObject* curve = m_firstCurve; curve != nullptr && !curveHalfSelected; curve = curve->next()) {
        if (!curve->getSelectionCurveControl())
            curve->setSelectionInternalPointCurve(false);
        else if (endsSelected(curve))
            curve->setSelectionInternalPointCurve(true);
        else
            curveHalfSelected = true;
    }
    const bool oneRun = !curveHalfSelected && findSelectedRun(first, last, code);
    for (CurveObject* curve = m_firstCurve; curve != nullptr; curve = curve->next()) {
        if (curve->getSelectionCurveControl() && endsSelected(curve))
            curve->setSelectionInternalPointCurve(false);
    }
    return oneRun;
}

bool GabaritObject::findSelectedRun(CDbPointVYN** first, CDbPointVYN** last, short* code)
{
    constexpr short kSinglePoint = 1;
    constexpr short kNothingSelected = 2;
    constexpr short kEverythingSelected = 4;
    CDbPointVYN* const head = m_firstContourVector;
    m_currentContourVector = head;
    if (head == nullptr) {
        *code = kNothingSelected;
        return false;
    }
    if (head->getVectorSelection()) {
        // The run may start before the head: go back to its first point.
        CDbPointVYN* point = head->previous();
        while (point != head && point->getVectorSelection())
            point = point->previous();
        if (point == head) {
            *first = head;
            *last = head;
            *code = kEverythingSelected;
            return false;
        }
        *first = point->next();
    } else {
        CDbPointVYN* point = head->next();
        while (point != head && !point->getVectorSelection())
            point = point->next();
        if (point == head) {
            *code = kNothingSelected;
            return false;
        }
        *first = point;
    }
    CDbPointVYN* point = (*first)->next();
    while (point->getVectorSelection())
        point = point->next();
    *last = point->previous();
    bool single = *last == *first;
    bool secondRun = false;
    for (point = (*last)->next(); !single && point != *first; point = point->next()) {
        if (point->getVectorSelection()) {
            secondRun = true;
            break;
        }
    }
    if (single || secondRun) {
        if (single)
            *code = kSinglePoint;
        *first = nullptr;
        *last = nullptr;
        return false;
    }
    return true;
}

void GabaritObject::areaAndPerimeterOfGabaritGrade(const NumberBreakIndex& size, double* area, double* straight,
                                                   double* curves, double* total) const
{
    VYN_REQUIRE(area != nullptr && straight != nullptr && curves != nullptr && total != nullptr);
    *area = 0.0;
    *straight = 0.0;
    *curves = 0.0;
    *total = 0.0;
    if (const CDbPointVYN* head = m_firstContourVector) {
        double twiceArea = 0.0;
        const CDbPointVYN* point = head;
        GeoPoint2D position = gradedPosition(*point, size);
        do {
            const GeoPoint2D following = gradedPosition(*point->next(), size);
            twiceArea += position.x() * following.y() - position.y() * following.x();
            *total += position.distance(following);
            position = following;
            point = point->next();
        } while (point != head);
        *area = std::abs(twiceArea) / 2.0;
    }
    for (const CurveObject* curve = m_firstCurve; curve != nullptr; curve = curve->next()) {
        for (short i = 2; i <= curve->pointNumber(); ++i) {
            *curves += gradedPosition(*curve->getCurvePointByIndex(i - 1), size)
                           .distance(gradedPosition(*curve->getCurvePointByIndex(i), size));
        }
    }
    *straight = *total - *curves;
}

void GabaritObject::getNormalCurveContour(CurveObject* curve, CDbPointVYN* out) const
{
    VYN_REQUIRE(curve != nullptr);
    VYN_REQUIRE(out != nullptr);
    const QVector<CDbPointVYN*> controls = curve->controlPoints();
    VYN_REQUIRE(!controls.isEmpty());
    const CDbPointVYN* control = controls.first();
    for (const CDbPointVYN* candidate : controls) {
        if (candidate->getVectorSelection()) {
            control = candidate;
            break;
        }
    }
    const CDbPointVYN* start = curve->endPoint(CDbGeoObjetVYN::begin);
    const CDbPointVYN* end = curve->endPoint(CDbGeoObjetVYN::end);
    GeoPoint2D foot = *start;
    if (!PointGeometry::equalVector(*start, *end))
        PointGeometry::Projection(control, start, end, &foot);
    GeoPoint2D position = *control;
    bool onBorder = false;
    const GeoPoint2D bulge = isInPolygon(&position, &onBorder) ? foot - *control : *control - foot;
    const GeoPoint2D normal = bulge.module() <= kGeometryTolerance ? GeoPoint2D(0.0, 1.0) : bulge.normalized();
    out->setXY(normal.x(), normal.y());
}

} // namespace VynSystem
