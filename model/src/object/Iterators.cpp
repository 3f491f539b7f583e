// The chain iterators and the composite point walks. The composite walks are state
// machines in phases; each hands out a point at most once per walk.
#include "model/Iterators.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/GabaritObject.h"
#include "model/LineObject.h"
#include "model/Plan.h"
#include "model/Sewing.h"
#include "model/SewingCorner.h"
#include "model/TextVYN.h"
#include "model/VynShirring.h"

#include <algorithm>

namespace VynSystem {

namespace {

// --- Curves of an outline, read through their stored points ----------------------------

CDbPointVYN* beginOf(const CurveObject* curve)
{
    return curve->getCurvePointByIndex(1);
}

CDbPointVYN* endOf(const CurveObject* curve)
{
    return curve->getCurvePointByIndex(curve->pointNumber());
}

// A curve without two stored points has no place on the contour yet.
bool isPlaced(const CurveObject* curve)
{
    return curve->pointNumber() >= 2 && beginOf(curve) && endOf(curve);
}

bool isEndOf(const CurveObject* curve, const CDbPointVYN* point)
{
    return point == beginOf(curve) || point == endOf(curve);
}

bool isControlOf(const CurveObject* curve, const CDbPointVYN* point)
{
    return curve->controlPoints().contains(const_cast<CDbPointVYN*>(point));
}

CDbPointVYN* neighbour(const CDbPointVYN* point, bool ahead)
{
    return ahead ? point->next() : point->previous();
}

// True when, from the end `end` of the curve, the contour runs into the curve's
// stored points in the walk's direction.
bool runsIntoCurve(const CurveObject* curve, const CDbPointVYN* end, bool ahead)
{
    const short n = curve->pointNumber();
    const CDbPointVYN* inside = end == beginOf(curve) ? curve->getCurvePointByIndex(2)
                                                      : curve->getCurvePointByIndex(n - 1);
    return neighbour(end, ahead) == inside;
}

// The curve of the outline that the walk enters at `end`, other than `except`.
CurveObject* curveEnteredAt(const GabaritObject* outline, const CDbPointVYN* end, bool ahead,
                            const CurveObject* except = nullptr)
{
    for (CurveObject* curve = outline->getFirstCurve(); curve; curve = curve->next())
        if (curve != except && isPlaced(curve) && isEndOf(curve, end) && runsIntoCurve(curve, end, ahead))
            return curve;
    return nullptr;
}

// The control points as the walk meets them: from the begin end when it runs forward.
QVector<CDbPointVYN*> controlsInWalkOrder(const CurveObject* curve, bool forward)
{
    QVector<CDbPointVYN*> controls = curve->controlPoints();
    controls.removeAll(nullptr);
    if (!forward)
        std::reverse(controls.begin(), controls.end());
    return controls;
}

QVector<CDbPointVYN*> controlsOf(const CurveObject* curve)
{
    QVector<CDbPointVYN*> controls = curve->controlPoints();
    controls.removeAll(nullptr);
    return controls;
}

// The stored point `index` of a curve's inner run 2..n-1 (point 2 even when n is 2),
// or null once past it.
CDbPointVYN* innerCurvePoint(const CurveObject* curve, short index)
{
    const short n = curve->pointNumber();
    if (index > n || (index != 2 && index > n - 1))
        return nullptr;
    return curve->getCurvePointByIndex(index);
}

AbstrIteratorGroup::Factory& groupIteratorSlot()
{
    static AbstrIteratorGroup::Factory factory;
    return factory;
}

AbstrIteratorGroup::Factory requireGroupIteratorFactory()
{
    const AbstrIteratorGroup::Factory factory = groupIteratorSlot();
    if (factory.empty())
        VYN_THROW(FatalError, QStringLiteral("AbstrIteratorGroup implement is empty."));
    return factory;
}

} // namespace

// --- Plain chain iterators --------------------------------------------------------------

IteratorGabarit::IteratorGabarit(const CDbGroupObject* piece)
    : IteratorVYNSt<GabaritObject>(piece ? piece->getGabarits() : nullptr)
{
}

void IteratorGabarit::first(const CDbGroupObject* piece)
{
    m_current = piece ? piece->getGabarits() : nullptr;
    m_exhausted = m_current == nullptr;
}

GabaritObject* IteratorGabarit::getNext(const GabaritObject* element)
{
    return element->nextGabarit();
}

GabaritObject* IteratorGabarit::getPrevious(const GabaritObject*)
{
    VYN_INVALID_OPERATION();
}

IteratorLine::IteratorLine(const CDbGroupObject* piece)
    : IteratorVYNSt<LineObject>(piece ? piece->groupGetFirstLine() : nullptr)
{
}

void IteratorLine::first(const CDbGroupObject* piece)
{
    IteratorVYNSt<LineObject>::first(piece ? piece->groupGetFirstLine() : nullptr);
}

LineObject* IteratorLine::getNext(const LineObject* element)
{
    return element->next();
}

LineObject* IteratorLine::getPrevious(const LineObject*)
{
    VYN_INVALID_OPERATION();
}

IteratorClipInternal::IteratorClipInternal(const CDbGroupObject* piece)
    : IteratorVYNSt<CDbInternalDart>(piece ? piece->grPremiereDart() : nullptr)
{
}

CDbInternalDart* IteratorClipInternal::getNext(const CDbInternalDart* element)
{
    return element->grHaveDartNext();
}

CDbInternalDart* IteratorClipInternal::getPrevious(const CDbInternalDart*)
{
    VYN_INVALID_OPERATION();
}

IteratorCurve::IteratorCurve(const GabaritObject* outline)
    : IteratorVYNSt<CurveObject>(outline ? outline->getFirstCurve() : nullptr)
{
}

CurveObject* IteratorCurve::getNext(const CurveObject* element)
{
    return element->next();
}

CurveObject* IteratorCurve::getPrevious(const CurveObject*)
{
    VYN_INVALID_OPERATION();
}

IteratorSewing::IteratorSewing(const GabaritObject* outline)
    : IteratorVYNSt<Sewing>(outline ? outline->getFirstSewing() : nullptr)
{
}

void IteratorSewing::first(const GabaritObject* outline)
{
    IteratorVYNSt<Sewing>::first(outline ? outline->getFirstSewing() : nullptr);
}

Sewing* IteratorSewing::getNext(const Sewing* element)
{
    return element->getNextSewing();
}

Sewing* IteratorSewing::getPrevious(const Sewing*)
{
    VYN_INVALID_OPERATION();
}

IteratorCornerSewing::IteratorCornerSewing(const GabaritObject* outline)
    : IteratorVYNSt<SewingCorner>(outline ? outline->getFirstSewingCorner() : nullptr)
{
}

SewingCorner* IteratorCornerSewing::getNext(const SewingCorner* element)
{
    return element->getNextSewingCorner();
}

SewingCorner* IteratorCornerSewing::getPrevious(const SewingCorner*)
{
    VYN_INVALID_OPERATION();
}

IteratorPleat::IteratorPleat(const GabaritObject* outline)
    : IteratorVYNSt<Fold>(outline ? outline->PLI_havingFirstFoldGab() : nullptr)
{
}

Fold* IteratorPleat::getNext(const Fold* element)
{
    return element->PLI_getNextFold();
}

Fold* IteratorPleat::getPrevious(const Fold*)
{
    VYN_INVALID_OPERATION();
}

IteratorShirring::IteratorShirring(const GabaritObject* outline)
    : IteratorVYNSt<VynShirring>(outline ? outline->SHR_gabBeFirstShirring() : nullptr)
{
}

VynShirring* IteratorShirring::getNext(const VynShirring* element)
{
    return element->SHR_havingShirringNext();
}

VynShirring* IteratorShirring::getPrevious(const VynShirring*)
{
    VYN_INVALID_OPERATION();
}

IteratorClipContour::IteratorClipContour(const GabaritObject* outline)
    : IteratorVYNSt<DartContour>(outline ? outline->pICGabGetPremiereDart() : nullptr)
{
}

DartContour* IteratorClipContour::getNext(const DartContour* element)
{
    return element->pICGabGetDartNext();
}

DartContour* IteratorClipContour::getPrevious(const DartContour*)
{
    VYN_INVALID_OPERATION();
}

// --- IteratorVector -----------------------------------------------------------------------

IteratorVector::IteratorVector(const CDbGroupObject* piece)
{
    first(piece);
}

IteratorVector::IteratorVector(const GabaritObject* outline)
{
    first(outline);
}

IteratorVector::IteratorVector(CDbPointVYN* point)
{
    first(point);
}

IteratorVector::IteratorVector(CDbPointVYN* first, CDbPointVYN* last)
{
    IteratorVector::first(first, last);
}

void IteratorVector::first(const CDbGroupObject* piece)
{
    first(piece ? piece->groupVectors() : nullptr);
}

void IteratorVector::first(const GabaritObject* outline)
{
    first(outline ? outline->gabaritContourVectors() : nullptr);
}

void IteratorVector::first(CDbPointVYN* start)
{
    IteratorVYNSt<CDbPointVYN>::first(start);
    m_bounded = false;
    m_pending.clear();
}

void IteratorVector::first(CDbPointVYN* start, CDbPointVYN* end)
{
    IteratorVYNSt<CDbPointVYN>::first(start, end);
    m_bounded = true;
    m_pending.clear();
}

CDbPointVYN* IteratorVector::getNext(const CDbPointVYN* point)
{
    return point ? point->next() : nullptr;
}

CDbPointVYN* IteratorVector::getPrevious(const CDbPointVYN* point)
{
    return point ? point->previous() : nullptr;
}

bool IteratorVector::currentIsAtTheEnd() const
{
    return m_current == m_last && (m_last != m_first || m_bounded);
}

void IteratorVectorG::startAt(CDbPointVYN* firstPoint)
{
    // The phases keep their own pending points: only the step fields restart.
    IteratorVYNSt<CDbPointVYN>::first(firstPoint);
    m_bounded = false;
}

// --- IteratorVectorGabarit ----------------------------------------------------------------

IteratorVectorGabarit::IteratorVectorGabarit(const GabaritObject* outline, eTypeIterator type)
{
    first(outline, type);
}

void IteratorVectorGabarit::first(const GabaritObject* outline, eTypeIterator type)
{
    m_outline = outline;
    m_type = type;
    m_phase = 0;
    startAt(getNext(nullptr));
}

CDbPointVYN* IteratorVectorGabarit::getNext(const CDbPointVYN* previous)
{
    if (!previous || m_phase == 0)
        restart();
    if (previous && previous != m_lastReturned) {
        restart();
        CDbPointVYN* point = nullptr;
        do {
            point = advance();
        } while (point && point != previous);
        if (!point)
            return nullptr;
    }
    return advance();
}

CDbPointVYN* IteratorVectorGabarit::getPrevious(const CDbPointVYN*)
{
    return nullptr;
}

void IteratorVectorGabarit::restart()
{
    m_phase = 0;
    m_pending.clear();
    m_lastReturned = nullptr;
}

CDbPointVYN* IteratorVectorGabarit::advance()
{
    CDbPointVYN* point = nullptr;
    for (;;) {
        switch (m_phase) {
        case 0:
            m_contour.first(m_outline);
            m_phase = 1;
            break;
        case 1:
            if (m_contour.next(point))
                return m_lastReturned = point;
            m_curves = IteratorCurve(m_outline);
            m_curve = nullptr;
            m_pending.clear();
            m_phase = 2;
            break;
        case 2:
            if (m_type != kNoCurveControls) {
                if (!m_pending.isEmpty())
                    return m_lastReturned = m_pending.takeFirst();
                if (m_curves.next(m_curve)) {
                    m_pending = controlsOf(m_curve);
                    break;
                }
            }
            m_internalIndex = 0;
            m_phase = 3;
            break;
        case 3:
            if (m_outline && m_internalIndex < m_outline->internalVectors().size())
                return m_lastReturned = m_outline->internalVectors().at(m_internalIndex++);
            m_sewings.first(m_outline);
            m_sewing = nullptr;
            m_curveIndex = -1;
            m_phase = 4;
            break;
        case 4:
            if (m_type != kNoSeamCurves) {
                if (!m_pending.isEmpty())
                    return m_lastReturned = m_pending.takeFirst();
                if (m_sewing && m_curveIndex >= 2) {
                    if (CDbPointVYN* inner = innerCurvePoint(m_sewing->getInternalCurve(), m_curveIndex++))
                        return m_lastReturned = inner;
                    m_curveIndex = -1;
                }
                if (m_sewings.next(m_sewing)) {
                    if (const CurveObject* curve = m_sewing->getInternalCurve()) {
                        m_pending = controlsOf(curve);
                        m_curveIndex = 2;
                    }
                    break;
                }
            }
            m_phase = 5;
            break;
        default:
            m_lastReturned = nullptr;
            return nullptr;
        }
    }
}

// --- IteratorVectorGroup ------------------------------------------------------------------

IteratorVectorGroup::IteratorVectorGroup() : m_outlines(nullptr), m_lines(nullptr) {}

IteratorVectorGroup::IteratorVectorGroup(CDbGroupObject* piece, eTypeIterator type)
    : m_outlines(nullptr), m_lines(nullptr)
{
    first(piece, type);
}

void IteratorVectorGroup::first(CDbGroupObject* piece)
{
    first(piece, kAllPoints);
}

void IteratorVectorGroup::first(CDbGroupObject* piece, eTypeIterator type)
{
    m_piece = piece;
    m_type = type;
    m_phase = 0;
    startAt(getNext(nullptr));
}

CDbPointVYN* IteratorVectorGroup::getNext(const CDbPointVYN* previous)
{
    if (!previous || m_phase == 0)
        restart();
    if (previous && previous != m_lastReturned) {
        restart();
        CDbPointVYN* point = nullptr;
        do {
            point = advance();
        } while (point && point != previous);
        if (!point)
            return nullptr;
    }
    return advance();
}

CDbPointVYN* IteratorVectorGroup::getPrevious(const CDbPointVYN*)
{
    return nullptr;
}

void IteratorVectorGroup::restart()
{
    m_phase = 0;
    m_pending.clear();
    m_lastReturned = nullptr;
}

CDbPointVYN* IteratorVectorGroup::advance()
{
    CDbPointVYN* point = nullptr;
    for (;;) {
        switch (m_phase) {
        case 0:
            m_outlines = IteratorGabarit(m_piece);
            m_outline = nullptr;
            m_phase = 1;
            break;
        case 1:
            if (m_outline && m_outlinePoints.next(point))
                return m_lastReturned = point;
            if (m_outlines.next(m_outline)) {
                m_outlinePoints.first(m_outline, m_type);
                break;
            }
            m_outline = nullptr;
            m_internalPoints.first(m_piece);
            m_phase = 2;
            break;
        case 2:
            if (m_internalPoints.next(point))
                return m_lastReturned = point;
            m_lines = IteratorLine(m_piece);
            m_line = nullptr;
            m_lineCurveIndex = -1;
            m_pending.clear();
            m_phase = 3;
            break;
        case 3:
            if (!m_pending.isEmpty())
                return m_lastReturned = m_pending.takeFirst();
            if (m_line && m_lineCurveIndex >= 2) {
                if (CDbPointVYN* inner = innerCurvePoint(m_line->getCurveLine(), m_lineCurveIndex++))
                    return m_lastReturned = inner;
                m_line = nullptr;
            }
            if (m_lines.next(m_line)) {
                if (const CurveObject* curve = m_line->getCurveLine()) {
                    if (m_type == kAllPoints)
                        m_pending = controlsOf(curve);
                    m_lineCurveIndex = 2;
                } else {
                    m_line = nullptr;
                }
                break;
            }
            m_textIndex = 0;
            m_phase = 4;
            break;
        case 4:
            while (m_piece && m_textIndex < m_piece->getTexts().size()) {
                TextVYN* text = m_piece->getTexts().at(m_textIndex++);
                if (text && text->center())
                    return m_lastReturned = text->center();
            }
            m_phase = 5;
            break;
        case 5:
            m_phase = 6;
            if (m_piece && m_piece->getGrainLine())
                if (CDbPointVYN* centre = m_piece->getGrainLineCenter())
                    return m_lastReturned = centre;
            break;
        default:
            m_lastReturned = nullptr;
            return nullptr;
        }
    }
}

// --- IteratorVectorWithoutCurveGabarit ------------------------------------------------------

IteratorVectorWithoutCurveGabarit::IteratorVectorWithoutCurveGabarit(GabaritObject* outline, CDbPointVYN* start)
    : m_outline(outline)
{
    VYN_REQUIRE(outline != nullptr);
    requireWalkable(start);
    first(start);
}

IteratorVectorWithoutCurveGabarit::IteratorVectorWithoutCurveGabarit(GabaritObject* outline, CDbPointVYN* first,
                                                                     CDbPointVYN* last)
    : m_outline(outline)
{
    VYN_REQUIRE(outline != nullptr);
    requireWalkable(first);
    requireWalkable(last);
    IteratorVector::first(first, last);
    adjustIndicatorsAccordingVector(first, true);
}

void IteratorVectorWithoutCurveGabarit::first(CDbPointVYN* start)
{
    requireWalkable(start);
    IteratorVector::first(start);
    adjustIndicatorsAccordingVector(start, true);
}

void IteratorVectorWithoutCurveGabarit::requireWalkable(const CDbPointVYN* point) const
{
    VYN_REQUIRE(point != nullptr && m_outline->isVectorContour(point));
    CurveObject* holder = nullptr;
    VYN_REQUIRE(!m_outline->isIntermediateInGabaritCurve(point, &holder));
}

CDbPointVYN* IteratorVectorWithoutCurveGabarit::getNext(const CDbPointVYN* point)
{
    return step(point, true);
}

CDbPointVYN* IteratorVectorWithoutCurveGabarit::getPrevious(const CDbPointVYN* point)
{
    return step(point, false);
}

int IteratorVectorWithoutCurveGabarit::stepBound() const
{
    int bound = m_outline->gabaritContourVectorQty() + 2;
    for (const CurveObject* curve = m_outline->getFirstCurve(); curve; curve = curve->next())
        bound += curve->controlPoints().size();
    return bound;
}

void IteratorVectorWithoutCurveGabarit::adjustIndicatorsAccordingVector(const CDbPointVYN* point, bool ahead)
{
    m_stateAhead = ahead;
    m_pending.clear();
    m_curve = nullptr;
    m_state = kOnContour;
    for (CurveObject* curve = m_outline->getFirstCurve(); curve; curve = curve->next()) {
        if (!isPlaced(curve) || !isControlOf(curve, point))
            continue;
        m_curve = curve;
        m_forward = runsIntoCurve(curve, beginOf(curve), ahead);
        const QVector<CDbPointVYN*> controls = controlsInWalkOrder(curve, m_forward);
        m_pending = controls.mid(controls.indexOf(const_cast<CDbPointVYN*>(point)) + 1);
        m_state = kAmongControls;
        return;
    }
    if (CurveObject* curve = curveEnteredAt(m_outline, point, ahead)) {
        m_curve = curve;
        m_forward = point == beginOf(curve);
        m_state = kAtEntry;
        return;
    }
    for (CurveObject* curve = m_outline->getFirstCurve(); curve; curve = curve->next()) {
        if (isPlaced(curve) && isEndOf(curve, point)) {
            m_curve = curve;
            m_forward = point == endOf(curve);
            m_state = kAtExit;
            return;
        }
    }
}

void IteratorVectorWithoutCurveGabarit::enterCurve(CurveObject* curve, const CDbPointVYN* entry)
{
    m_curve = curve;
    m_forward = entry == beginOf(curve);
    m_pending = controlsInWalkOrder(curve, m_forward);
    m_state = kAmongControls;
}

CDbPointVYN* IteratorVectorWithoutCurveGabarit::step(const CDbPointVYN* point, bool ahead)
{
    VYN_REQUIRE(point != nullptr);
    if (ahead != m_stateAhead)
        adjustIndicatorsAccordingVector(point, ahead);

    switch (m_state) {
    case kOnContour: {
        CDbPointVYN* following = neighbour(point, ahead);
        if (!following)
            return nullptr;
        if (CurveObject* curve = curveEnteredAt(m_outline, following, ahead)) {
            m_curve = curve;
            m_forward = following == beginOf(curve);
            m_state = kAtEntry;
        }
        return following;
    }
    case kAtEntry:
        enterCurve(m_curve, point);
        break;
    case kAmongControls:
        break;
    case kAtExit: {
        if (CurveObject* other = curveEnteredAt(m_outline, point, ahead, m_curve)) {
            enterCurve(other, point);
            break;
        }
        CDbPointVYN* following = neighbour(point, ahead);
        if (following)
            adjustIndicatorsAccordingVector(following, ahead);
        return following;
    }
    }
    // Among the control points: hand out the next one, or leave at the exit end.
    if (!m_pending.isEmpty())
        return m_pending.takeFirst();
    m_state = kAtExit;
    return m_forward ? endOf(m_curve) : beginOf(m_curve);
}

// --- IteratorVectorSection --------------------------------------------------------------------

IteratorVectorSection::IteratorVectorSection(GabaritObject* outline, CDbPointVYN* start)
    : IteratorVectorWithoutCurveGabarit(outline, start)
{
}

CDbPointVYN* IteratorVectorSection::getNext(const CDbPointVYN* point)
{
    return stepToCharacteristic(point, true);
}

CDbPointVYN* IteratorVectorSection::getPrevious(const CDbPointVYN* point)
{
    return stepToCharacteristic(point, false);
}

bool IteratorVectorSection::isCharacteristic(const CDbPointVYN* point) const
{
    return point->type() == PointFeature::TypeCorner || PointFeature::vectorIsNotchOriented(point)
           || state() == kAtEntry || state() == kAmongControls;
}

CDbPointVYN* IteratorVectorSection::stepToCharacteristic(const CDbPointVYN* point, bool ahead)
{
    // The start and the end of the walk are handed out whatever they are, so that a walk
    // whose end point is skipped still ends after one turn; the bound catches a ring
    // that never comes back.
    const int bound = stepBound();
    const CDbPointVYN* at = point;
    for (int steps = 0; steps < bound; ++steps) {
        CDbPointVYN* following = step(at, ahead);
        if (!following || following == m_first || following == m_last || isCharacteristic(following))
            return following;
        at = following;
    }
    return nullptr;
}

// --- IteratorVectorChainLines ----------------------------------------------------------------

IteratorVectorChainLines::IteratorVectorChainLines(const CDbGroupObject* piece, LineObject* line,
                                                   CDbPointVYN* start)
    : m_piece(piece), m_line(line)
{
    VYN_REQUIRE(piece != nullptr && line != nullptr);
    first(start);
}

CDbPointVYN* IteratorVectorChainLines::getNext(const CDbPointVYN* point)
{
    if (!point)
        return nullptr;
    QListEx<LineObject*> meeting;
    for (LineObject* line = m_piece->groupGetFirstLine(); line; line = line->next())
        if (line->getV1() == point || line->getV2() == point)
            meeting.append(line);
    if (meeting.size() != 2 || !meeting.contains(m_line))
        return nullptr;
    meeting.removeOne(m_line);
    m_line = meeting.first();
    return m_line->getV1() == point ? m_line->getV2() : m_line->getV1();
}

CDbPointVYN* IteratorVectorChainLines::getPrevious(const CDbPointVYN* point)
{
    return getNext(point);
}

// --- AbstrIteratorGroup -----------------------------------------------------------------------

AbstrIteratorGroup::AbstrIteratorGroup(CDbGroupObject* group, eIteratorGroup kind)
    : IteratorVYNSt<CDbGroupObject>(group), m_kind(kind)
{
}

void AbstrIteratorGroup::registerImplementation(Factory factory)
{
    groupIteratorSlot() = std::move(factory);
}

AbstrIteratorGroup::Factory AbstrIteratorGroup::implementation()
{
    return groupIteratorSlot();
}

boost::shared_ptr<AbstrIteratorGroup> AbstrIteratorGroup::create(CDbGroupObject& group)
{
    return create(&group);
}

boost::shared_ptr<AbstrIteratorGroup> AbstrIteratorGroup::create(CDbGroupObject* group)
{
    return requireGroupIteratorFactory()(group, kEveryGroup);
}

boost::shared_ptr<AbstrIteratorGroup> AbstrIteratorGroup::create(const t_Plan* plan, eIteratorGroup kind)
{
    const Factory factory = requireGroupIteratorFactory();
    VYN_REQUIRE(plan != nullptr);
    const boost::shared_ptr<AbstrIteratorGroup> iterator = factory(plan->firstGroup(), kind);
    if (!iterator)
        VYN_THROW(FatalError, QStringLiteral("Unexpected value"));
    iterator->first(plan, kind);
    return iterator;
}

CDbGroupObject* AbstrIteratorGroup::getPrevious(const CDbGroupObject*)
{
    VYN_INVALID_OPERATION();
}

// --- castObjectList -----------------------------------------------------------------------------

template <class T>
QListEx<T*> castObjectList(const QListEx<CDbObjetVYN*>& objects)
{
    QListEx<T*> result;
    for (CDbObjetVYN* object : objects)
        if (T* typed = dynamic_cast<T*>(object))
            result.append(typed);
    return result;
}

template VYNCONJOIN_EXPORT QListEx<CDbPointVYN*> castObjectList<CDbPointVYN>(const QListEx<CDbObjetVYN*>&);
template VYNCONJOIN_EXPORT QListEx<CurveObject*> castObjectList<CurveObject>(const QListEx<CDbObjetVYN*>&);

// --- CDbIterSewingPatt ----------------------------------------------------------------------------

CDbIterSewingPatt::CDbIterSewingPatt(const GabaritObject& outline)
    : m_sewings(std::make_unique<IteratorSewing>(&outline)), m_outline(&outline)
{
}

CDbIterSewingPatt::~CDbIterSewingPatt() = default;

void CDbIterSewingPatt::First()
{
    m_sewings->first(m_outline);
    m_ended = false;
}

} // namespace VynSystem
