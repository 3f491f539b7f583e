// Shirrings: their two segments, the walks along them (direction, length,
// membership, selection) and the crossing and added-length questions.
#include "model/VynShirring.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/GabaritObject.h"
#include "model/PointGeometry.h"

#include <cmath>

namespace VynSystem {

namespace {

const VynShirring* requireSource(const VynShirring* source)
{
    VYN_REQUIRE(source != nullptr);
    return source;
}

// Below this length a segment counts as collapsed.
constexpr double kNullLengthTolerance = 1e-5;

// The points from `from` up to and including `to` in one direction; `to` must be
// met within one turn of the ring, else nothing is visited and AssertionError.
QListEx<const CDbPointVYN*> pointsUpTo(const CDbPointVYN* from, const CDbPointVYN* to, bool forward)
{
    VYN_REQUIRE(from != nullptr && to != nullptr);
    QListEx<const CDbPointVYN*> points{from};
    for (const CDbPointVYN* point = from; point != to;) {
        point = point->gabaritNeighborContourVector(forward);
        // Back at the start without meeting `to`: it is off this ring.
        VYN_REQUIRE(point != from);
        points.append(point);
    }
    return points;
}

} // namespace

VynShirring::VynShirring() = default;

VynShirring* VynShirring::newShirring()
{
    return new VynShirring();
}

VynShirring::VynShirring(VynShirring* source, GabaritObject* sourceOutline, GabaritObject* outline, DbCopy mode)
    : CDbObjetVYN(requireSource(source), mode)
{
    VYN_REQUIRE(sourceOutline != nullptr && outline != nullptr);
    const bool byIndex = mode == kNewId;
    for (int i = 0; i < 2; ++i) {
        const Segment& from = source->m_segments[i];
        Segment& to = m_segments[i];
        to.addedLength = from.addedLength;
        to.algorithm = from.algorithm;
        to.fixe = from.fixe ? sourceOutline->vectorEquivalent(outline, from.fixe, byIndex) : nullptr;
        to.move = from.move ? sourceOutline->vectorEquivalent(outline, from.move, byIndex) : nullptr;
    }
    outline->SHR_gabAddShirringEnd(this);
}

VynShirring::~VynShirring() = default;

void VynShirring::initializeShirring()
{
    m_segments = {};
}

void VynShirring::destroyShirring(VynShirring* shirring)
{
    // A chained shirring would leave its outline pointing at freed memory.
    VYN_REQUIRE(shirring != nullptr && shirring->m_nextShirring == nullptr);
    delete shirring;
}

void VynShirring::removeAndDestroyPartiallySelectedShirring(CDbGroupObject* piece)
{
    VYN_REQUIRE(piece != nullptr);
    for (GabaritObject* outline = piece->getGabarits(); outline; outline = outline->nextGabarit()) {
        for (VynShirring* shirring = outline->SHR_gabBeFirstShirring(); shirring;) {
            VynShirring* following = shirring->SHR_havingShirringNext();
            if (!shirring->getSelection()) {
                outline->SHR_gabRemoveShirring(shirring);
                destroyShirring(shirring);
            }
            shirring = following;
        }
    }
}

CDbPointVYN* VynShirring::getVector(short segment, short point) const
{
    if (!validSegment(segment))
        return nullptr;
    const Segment& s = m_segments[segment - 1];
    return point == kFixe ? s.fixe : point == kMove ? s.move : nullptr;
}

void VynShirring::setVecotr(short segment, short point, CDbPointVYN* value)
{
    if (!validSegment(segment))
        return;
    Segment& s = m_segments[segment - 1];
    if (point == kFixe)
        s.fixe = value;
    else if (point == kMove)
        s.move = value;
}

double VynShirring::getLongAddition(short segment) const
{
    return validSegment(segment) ? m_segments[segment - 1].addedLength : 0.0;
}

void VynShirring::setLongAddition(short segment, double value)
{
    if (validSegment(segment))
        m_segments[segment - 1].addedLength = value;
}

qint16 VynShirring::getSmoothingAlgorithm(short segment) const
{
    return validSegment(segment) ? m_segments[segment - 1].algorithm : qint16(0);
}

void VynShirring::setSmoothingAlgorithm(short segment, qint16 value)
{
    if (validSegment(segment))
        m_segments[segment - 1].algorithm = value;
}

bool VynShirring::isPivot() const
{
    return m_segments[1].fixe == m_segments[1].move;
}

bool VynShirring::getDirectionContour(short segment, short point) const
{
    const CDbPointVYN* start = getVector(segment, point);
    const CDbPointVYN* end = getVector(segment, getOtherFlag(point));
    const CDbPointVYN* opposite = getVector(getOtherSegment(segment), point);
    VYN_REQUIRE(start != nullptr && end != nullptr);
    if (start == end)
        return true;
    for (const CDbPointVYN* current = start->gabaritNeighborContourVector(true);;
         current = current->gabaritNeighborContourVector(true)) {
        if (current == end)
            return true;
        if (current == opposite)
            return false;
        // A turn without meeting either: the end is off this ring.
        VYN_REQUIRE(current != start);
    }
}

template <class Visit>
void VynShirring::walkSegment(short segment, Visit visit) const
{
    VYN_REQUIRE(validSegment(segment));
    const Segment& s = m_segments[segment - 1];
    for (const CDbPointVYN* point : pointsUpTo(s.fixe, s.move, getDirectionContour(segment, kFixe))) {
        if (!visit(point))
            return;
    }
}

double VynShirring::SHR_beAlongTheSegmentContour(short segment) const
{
    if (!validSegment(segment) || m_segments[segment - 1].fixe == m_segments[segment - 1].move)
        return 0.0;
    double length = 0.0;
    const CDbPointVYN* previous = nullptr;
    walkSegment(segment, [&](const CDbPointVYN* point) {
        if (previous)
            length += previous->distance(*point);
        previous = point;
        return true;
    });
    return length;
}

double VynShirring::SHR_longHaveProportionShirring(short segment, double length) const
{
    const double along = SHR_beAlongTheSegmentContour(segment);
    if (std::fabs(along) <= kNullLengthTolerance)
        return length;
    return (along - getLongAddition(segment)) * length / along;
}

bool VynShirring::SHR_thisIsInShirring(const CDbPointVYN* point, short* segment, short* which) const
{
    VYN_REQUIRE(point != nullptr && segment != nullptr && which != nullptr);
    *segment = 0;
    *which = 0;
    for (short s : {kSegmentA, kSegmentB}) {
        for (short w : {kFixe, kMove}) {
            if (getVector(s, w) == point) {
                *segment = s;
                *which = w;
                return true;
            }
        }
    }
    return false;
}

bool VynShirring::SHR_thisIsInInterShirring(const CDbPointVYN* point, short* segment) const
{
    VYN_REQUIRE(point != nullptr && segment != nullptr);
    *segment = 0;
    for (short s : {kSegmentA, kSegmentB}) {
        const Segment& ends = m_segments[s - 1];
        if (!ends.fixe || !ends.move || ends.fixe == ends.move || point == ends.fixe || point == ends.move)
            continue;
        bool found = false;
        walkSegment(s, [&](const CDbPointVYN* p) { return !(found = p == point); });
        if (found) {
            *segment = s;
            return true;
        }
    }
    return false;
}

bool VynShirring::SHR_interSegmentIsShirring(const CDbPointVYN* a, const CDbPointVYN* b) const
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    GeoPoint2D crossing;
    const auto crosses = [&](const CDbPointVYN* c, const CDbPointVYN* d) {
        VYN_REQUIRE(c != nullptr && d != nullptr);
        return PointGeometry::interSegments(a, b, c, d, &crossing);
    };
    if (crosses(m_segments[0].fixe, m_segments[1].fixe) || crosses(m_segments[0].move, m_segments[1].move))
        return true;
    for (short s : {kSegmentA, kSegmentB}) {
        if (m_segments[s - 1].fixe == m_segments[s - 1].move)
            continue;
        bool crossed = false;
        const CDbPointVYN* previous = nullptr;
        walkSegment(s, [&](const CDbPointVYN* point) {
            crossed = previous && crosses(previous, point);
            previous = point;
            return !crossed;
        });
        if (crossed)
            return true;
    }
    return false;
}

void VynShirring::SHR_replaceVector(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    VYN_REQUIRE(oldPoint != nullptr && newPoint != nullptr);
    for (Segment& s : m_segments) {
        for (CDbPointVYN** end : {&s.fixe, &s.move}) {
            if (*end == oldPoint) {
                *end = newPoint;
                return;
            }
        }
    }
}

bool VynShirring::getSelection() const
{
    for (const Segment& s : m_segments) {
        for (const CDbPointVYN* end : {s.fixe, s.move}) {
            if (!end || !end->isSelected())
                return false;
        }
    }
    return true;
}

bool VynShirring::getSelectionSegment(const GabaritObject* outline, short segment) const
{
    VYN_REQUIRE(outline != nullptr && validSegment(segment));
    const Segment& ends = m_segments[segment - 1];
    VYN_REQUIRE(ends.fixe != nullptr && ends.move != nullptr);
    if (outline->isInternalVector(ends.fixe) || outline->isInternalVector(ends.move))
        return true;
    bool selected = ends.fixe->isSelected();
    if (!selected || ends.fixe == ends.move)
        return selected;
    const bool forward = getDirectionContour(segment, kFixe);
    const QListEx<const CDbPointVYN*> points = pointsUpTo(ends.fixe, ends.move, forward);
    for (int i = 1; i < points.size() && selected; ++i) {
        const CDbPointVYN* point = points.at(i);
        if (point->type() != PointFeature::TypeCurve) {
            selected = point->isSelected();
            continue;
        }
        // A curve's inner points stand for the curve.
        CurveObject* curve = nullptr;
        selected = outline->isIntermediateInGabaritCurve(point, &curve) && curve->getSelectionCurve();
        while (i + 1 < points.size() && points.at(i + 1)->type() == PointFeature::TypeCurve)
            ++i;
    }
    return selected;
}

void VynShirring::setSelection(const GabaritObject* outline, bool selected)
{
    VYN_REQUIRE(outline != nullptr);
    // Both segments are checked before any point changes.
    QListEx<CDbPointVYN*> points;
    for (short s : {kSegmentA, kSegmentB}) {
        const Segment& ends = m_segments[s - 1];
        VYN_REQUIRE(ends.fixe != nullptr && ends.move != nullptr);
        for (const CDbPointVYN* point : pointsUpTo(ends.fixe, ends.move, getDirectionContour(s, kFixe)))
            points.append(const_cast<CDbPointVYN*>(point));
    }
    for (CDbPointVYN* point : points) {
        if (point->type() == PointFeature::TypeCurve) {
            CurveObject* curve = nullptr;
            if (outline->isIntermediateInGabaritCurve(point, &curve))
                curve->setSelectionCurveControl(selected);
        }
        point->setSelection(selected);
    }
}

} // namespace VynSystem

namespace VynSystem {

bool VynShirring::refersToInternalPoint(const CDbPointVYN* point) const
{
    // Any end may have become an internal point in the seam; each keeps it alive.
    if (!point)
        return false;
    for (const Segment& s : m_segments) {
        if (s.fixe == point || s.move == point)
            return true;
    }
    return false;
}

void VynShirring::replaceInternalPointByContourPoint(const CDbPointVYN* oldPoint, CDbPointVYN* newPoint)
{
    if (oldPoint && newPoint)
        SHR_replaceVector(oldPoint, newPoint);
}

} // namespace VynSystem
