// The outline's questions about its contour as a polygon: turning direction and
// point containment. The ring is walked from its head along next; every ring point,
// curve interiors included, counts for the signed area.
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/CDbExternalContour.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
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
    for (const CDbExternalContour* contour : m_externalContours) {
        CDbIterCExtPoints points(contour);
        while (const CDbPointVYN* point = points.next())
            rect.include(*point);
        for (CDbObjetVYN* element : contour->getContours()) {
            if (const auto* curve = dynamic_cast<const CurveObject*>(element)) {
                for (const CDbPointVYN* control : curve->controlPoints())
                    rect.include(*control);
            }
        }
    }
    rect.expand(kBoundingMarginMm, kBoundingMarginMm);
    m_boundingRect = rect;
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

} // namespace VynSystem
