// The switch of an outline with seams between its external form (the ring is the cut
// line) and its internal form (the ring is the sewing line, the cut line is held in cut
// contours). Each conversion checks everything it will rely on before it changes
// anything, so a refused conversion leaves the outline as it was.
#include "model/CContourExternalUtil.h"

#include "core/VynErrors.h"
#include "model/CDbExternalContour.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveManip.h"
#include "model/CurveObject.h"
#include "model/GabaritManip.h"
#include "model/GabaritObject.h"
#include "model/LineObject.h"

#include <memory>
#include <set>

namespace VynSystem {

namespace {

CDbPointVYN* internalEnd(const Sewing* seam, eCoteSewing side)
{
    return seam->getVector(PositionInternal, side);
}

CDbPointVYN* frontier(const Sewing* seam, eCoteSewing side)
{
    return seam->getVector(PositionBorder, side);
}

CDbPointVYN* step(const CDbPointVYN* point, bool forward)
{
    return forward ? point->next() : point->previous();
}

// The ring points strictly between `from` and `to` (curve interior points included);
// `from` equal to `to` gives the rest of the ring. AssertionError when `to` is not met.
QListEx<CDbPointVYN*> ringPointsBetween(const GabaritObject* outline, CDbPointVYN* from, CDbPointVYN* to,
                                        bool forward)
{
    VYN_REQUIRE(from && to && outline->isVectorContour(from) && outline->isVectorContour(to));
    QListEx<CDbPointVYN*> points;
    const short limit = outline->gabaritContourVectorQty();
    CDbPointVYN* point = step(from, forward);
    while (point != to) {
        VYN_REQUIRE(point != nullptr && point != from && points.size() < limit);
        points.append(point);
        point = step(point, forward);
    }
    return points;
}

// A stretch that a dart or a shirring holds cannot be cut out of the ring.
void requireFreeStretch(const GabaritObject* outline, const QListEx<CDbPointVYN*>& stretch)
{
    for (const CDbPointVYN* point : stretch)
        VYN_REQUIRE(!outline->pICGabIsInADart(point) && !outline->SHR_gabIsInWhichShirring(point));
}

bool seamsClosed(const QListEx<CDbSewingPatt*>& seams)
{
    for (int i = 0; i < seams.size(); ++i) {
        const CDbSewingPatt* previous = seams.at((i + seams.size() - 1) % seams.size());
        if (internalEnd(seams.at(i), Side1) != internalEnd(previous, Side2))
            return false;
    }
    return !seams.isEmpty();
}

QListEx<CDbObjetVYN*> objectsBetween(const GabaritObject* outline, CDbPointVYN* from, CDbPointVYN* to,
                                     bool forward)
{
    QListEx<CDbObjetVYN*> objects;
    CIterObjectsOnContour walk(outline, from, to, forward);
    CDbObjetVYN* object = nullptr;
    while (walk.next(&object))
        objects.append(object);
    return objects;
}

// The runs of an outline in external form: [first, last] index pairs into `seams`.
struct Run {
    int first = 0;
    int last = 0;
};

QVector<Run> checkedRuns(const GabaritObject* outline, const QListEx<CDbSewingPatt*>& seams, bool direction)
{
    QVector<Run> runs;
    bool open = false;
    for (int i = 0; i < seams.size(); ++i) {
        const CDbSewingPatt* seam = seams.at(i);
        if (!open) {
            // A run starts where the cut line meets the sewing line.
            VYN_REQUIRE(internalEnd(seam, Side1) != nullptr && frontier(seam, Side1) == internalEnd(seam, Side1));
            runs.append(Run{i, i});
            open = true;
        }
        runs.last().last = i;
        if (frontier(seam, Side2) == internalEnd(seam, Side2) && internalEnd(seam, Side2))
            open = false;
        else
            VYN_REQUIRE(internalEnd(seam, Side2) && outline->isInternalVector(internalEnd(seam, Side2)));
    }
    VYN_REQUIRE(!open);
    std::set<const CDbPointVYN*> taken;
    for (const Run& run : runs) {
        CDbPointVYN* begin = internalEnd(seams.at(run.first), Side1);
        CDbPointVYN* end = internalEnd(seams.at(run.last), Side2);
        VYN_REQUIRE(begin != end);
        const QListEx<CDbPointVYN*> stretch = ringPointsBetween(outline, begin, end, direction);
        requireFreeStretch(outline, stretch);
        // The runs follow the ring without overlapping.
        for (const CDbPointVYN* point : stretch)
            VYN_REQUIRE(taken.insert(point).second);
        for (const CDbPointVYN* bound : {begin, end})
            VYN_REQUIRE(!taken.count(bound) || bound == begin || bound == end);
    }
    for (const Run& run : runs) {
        VYN_REQUIRE(!taken.count(internalEnd(seams.at(run.first), Side1)));
        VYN_REQUIRE(!taken.count(internalEnd(seams.at(run.last), Side2)));
    }
    return runs;
}

} // namespace

// ---- steps ----

QListEx<CDbSewingPatt*> getOrderdSeamsList(GabaritObject* outline)
{
    VYN_REQUIRE(outline != nullptr);
    Sewing* first = outline->getFirstSewing();
    if (!first)
        return {};
    const bool direction = outline->sewingGetDirectiontContour(Side1);
    QListEx<Sewing*> remaining;
    for (Sewing* seam = first; seam; seam = seam->getNextSewing())
        remaining.append(seam);
    QListEx<Sewing*> ordered;
    bool wrapped = false;
    Sewing* current = first;
    while (current) {
        ordered.append(current);
        remaining.removeOne(current);
        if (remaining.isEmpty())
            break;
        CDbPointVYN* end = internalEnd(current, Side2);
        Sewing* next = current->getAdjacentSewingByInternalVector(outline, Side2);
        if (next && !remaining.contains(next))
            next = nullptr;
        if (!next && !wrapped) {
            wrapped = true;
            for (Sewing* back = first->getAdjacentSewingByInternalVector(outline, Side1); back;
                 back = back->getAdjacentSewingByInternalVector(outline, Side1)) {
                VYN_REQUIRE(!ordered.contains(back) && remaining.contains(back));
                ordered.prepend(back);
                remaining.removeOne(back);
            }
            if (remaining.isEmpty())
                break;
        }
        if (!next) {
            // The next run: the first seam met along the ring from here. None: the
            // remaining seams cannot be reached.
            VYN_REQUIRE(end != nullptr && outline->isVectorContour(end));
            CDbPointVYN* point = end;
            do {
                point = point->gabaritContourVectorNeighborPoint(direction);
                VYN_REQUIRE(point != nullptr);
                Sewing* found = outline->getSewingByBorderVector(point, Side1);
                if (found && remaining.contains(found))
                    next = found;
            } while (!next && point != end);
            VYN_REQUIRE(next != nullptr);
        }
        current = next;
    }
    QListEx<CDbSewingPatt*> result;
    for (Sewing* seam : ordered) {
        if (auto* pattern = dynamic_cast<CDbSewingPatt*>(seam))
            result.append(pattern);
    }
    return result;
}

void convertVectorsToON(CDbPointVYN* first, CDbPointVYN* last)
{
    VYN_REQUIRE(first != nullptr && last != nullptr);
    CDbPointVYN* point = first;
    while (point) {
        point->setVectorTypeONOrOFF(true);
        if (point == last)
            return;
        point = point->next();
        if (point == first)
            return;
    }
}

void convertVectorsToON(CDbPointVYN* point)
{
    VYN_REQUIRE(point != nullptr);
    CDbPointVYN* current = point;
    do {
        current->setVectorTypeONOrOFF(true);
        current = current->next();
    } while (current && current != point);
}

void transferContourInExternal(CDbGroupObject* piece, GabaritObject* outline, CDbPointVYN* from, CDbPointVYN* to,
                               bool direction, CDbExternalContour* contour)
{
    VYN_REQUIRE(piece && outline && from && to && contour);
    const QListEx<CDbObjetVYN*> objects = objectsBetween(outline, from, to, direction);
    CDbPointVYN* a = direction ? from : to;
    CDbPointVYN* b = direction ? to : from;
    if (!objects.isEmpty()) {
        for (CDbObjetVYN* object : objects) {
            if (auto* point = dynamic_cast<CDbPointVYN*>(object))
                piece->detachAllLinksOnVector(point);
            else if (auto* curve = dynamic_cast<CurveObject*>(object))
                outline->removeCurve(curve);
        }
        VYN_REQUIRE(GabaritManip::detachSectionFromContour(outline, a, b));
    }
    if (from == to)
        convertVectorsToON(from);
    else
        convertVectorsToON(a, b);
    for (CDbObjetVYN* object : objects)
        contour->addToContour(object);
}

void CContourExternalUtil::transferCurveSegmentInternalInContour(Sewing* seam, GabaritObject* outline)
{
    VYN_REQUIRE(seam != nullptr && outline != nullptr);
    LineObject* line = seam->getInternalSegment();
    CurveObject* curve = line ? line->getCurveLine() : nullptr;
    if (!curve)
        return;
    CurveManip::insertPointsInterior(curve, outline);
    outline->addCurve(curve);
    line->setCurveLine(nullptr);
}

void transferContourVectorToInternal(CDbPointVYN* point, GabaritObject* outline, const CDbExternalContour& contour)
{
    VYN_REQUIRE(point != nullptr && outline != nullptr);
    if (point == contour.getBeginVector() || point == contour.getEndVector() || !outline->isVectorContour(point))
        return;
    GabaritManip::detachVectorFromContour(outline, point);
    outline->appendInternalVector(point);
}

void transferSeamToExternal(CDbSewingPatt* seam, GabaritObject* outline, CDbExternalContour* contour)
{
    VYN_REQUIRE(seam && outline && contour);
    if (CurveObject* curve = seam->getContourCurve(outline)) {
        CurveManip::detachPointsInterior(curve, outline);
        outline->removeCurve(curve);
        LineObject* line = seam->getInternalSegment();
        VYN_REQUIRE(line != nullptr);
        line->setCurveLine(curve);
        line->syncWithCurve();
    }
    transferContourVectorToInternal(internalEnd(seam, Side1), outline, *contour);
    transferContourVectorToInternal(internalEnd(seam, Side2), outline, *contour);
    seam->vectorsFrontierToExternal();
    contour->removeContour(seam);
}

void transferExternalToContour(CDbExternalContour* contour, GabaritObject* outline, CDbPointVYN* begin,
                               CDbPointVYN* end, bool direction)
{
    VYN_REQUIRE(contour && outline && begin && end);
    if (!contour->possessesContour())
        return;
    CDbPointVYN* first = contour->getFirstPoint();
    CDbPointVYN* last = contour->getLastPoint();
    if (direction) {
        VYN_REQUIRE(!first->previous() && !last->next());
        begin->setNext(first);
        first->setPrevious(begin);
        last->setNext(end);
        end->setPrevious(last);
    } else {
        VYN_REQUIRE(!first->next() && !last->previous());
        begin->setPrevious(first);
        first->setNext(begin);
        last->setPrevious(end);
        end->setNext(last);
    }
    for (CDbObjetVYN* element : contour->getContours()) {
        if (auto* curve = dynamic_cast<CurveObject*>(element))
            outline->addLastCurve(curve);
    }
    contour->emptyContour();
}

// ---- conversions ----

void CContourExternalUtil::gabaritExternalToInternal(CDbGroupObject* piece, GabaritObject* outline)
{
    VYN_REQUIRE(piece != nullptr && outline != nullptr);
    CDbPointVYN* initial = outline->gabaritContourVectors();
    if (!outline->getFirstSewing())
        return;
    const bool direction = outline->sewingGetDirectiontContour(Side1);
    const QListEx<CDbSewingPatt*> seams = getOrderdSeamsList(outline);
    VYN_REQUIRE(!seams.isEmpty());

    if (seamsClosed(seams)) {
        CDbPointVYN* start = nullptr;
        for (const CDbSewingPatt* seam : seams) {
            if ((start = frontier(seam, Side1)))
                break;
        }
        VYN_REQUIRE(start != nullptr);
        QListEx<CDbPointVYN*> ringFromStart = ringPointsBetween(outline, start, start, direction);
        requireFreeStretch(outline, ringFromStart);
        // The seams follow each other the way the cut contour will run.
        ringFromStart.prepend(start);
        int reached = -1;
        for (const CDbSewingPatt* seam : seams) {
            if (const CDbPointVYN* border = frontier(seam, Side1)) {
                const int index = ringFromStart.indexOf(const_cast<CDbPointVYN*>(border));
                VYN_REQUIRE(index > reached);
                reached = index;
            }
        }
        std::set<const CDbPointVYN*> ends;
        for (const CDbSewingPatt* seam : seams) {
            const CDbPointVYN* end = internalEnd(seam, Side1);
            VYN_REQUIRE(end && outline->isInternalVector(end) && ends.insert(end).second);
        }

        for (CDbSewingPatt* seam : seams)
            seam->vectorsExternalToFrontier();
        auto* contour = new CDbExternalContour();
        outline->addExternalContour(contour);
        transferContourInExternal(piece, outline, start, start, direction, contour);
        piece->detachAllLinksOnVector(start);
        GabaritManip::detachVectorFromContour(outline, start);
        contour->addToContour(start);
        CDbPointVYN* previous = nullptr;
        for (CDbSewingPatt* seam : seams) {
            contour->addContour(seam);
            CDbPointVYN* end = internalEnd(seam, Side1);
            outline->internalPointBecomesContour(end, direction, previous);
            previous = end;
            seam->vectorsFrontierToInternal();
        }
        for (CDbSewingPatt* seam : seams)
            transferCurveSegmentInternalInContour(seam, outline);
        contour->addPointerPreviousNext(direction);
        contour->setContourInitialVector(initial);
    } else {
        const QVector<Run> runs = checkedRuns(outline, seams, direction);
        for (CDbSewingPatt* seam : seams)
            seam->vectorsExternalToFrontier();
        for (const Run& run : runs) {
            CDbPointVYN* begin = internalEnd(seams.at(run.first), Side1);
            CDbPointVYN* end = internalEnd(seams.at(run.last), Side2);
            auto contour = std::make_unique<CDbExternalContour>();
            contour->setBeginVector(begin);
            contour->setEndVector(end);
            for (int i = run.first; i <= run.last; ++i)
                contour->addContour(seams.at(i));
            if (initial && initial != begin && initial != end
                && outline->gabaritVectorBetween2Vectors(initial, begin, end, direction))
                contour->setContourInitialVector(initial);
            transferContourInExternal(piece, outline, begin, end, direction, contour.get());
            for (int i = run.first; i <= run.last; ++i) {
                CDbSewingPatt* seam = seams.at(i);
                if (i < run.last)
                    outline->internalPointBecomesContour(internalEnd(seam, Side2), direction,
                                                         internalEnd(seam, Side1));
                seam->vectorsFrontierToInternal();
            }
            for (int i = run.first; i <= run.last; ++i)
                transferCurveSegmentInternalInContour(seams.at(i), outline);
            contour->addPointerPreviousNext(direction);
            outline->addExternalContour(contour.get());
            contour.release();
        }
    }
    outline->clearInternalPointsNotReferred();
}

void CContourExternalUtil::gabaritInternalToExternal(CDbGroupObject* piece, GabaritObject* outline)
{
    VYN_REQUIRE(piece != nullptr && outline != nullptr);
    const bool direction = outline->sewingGetDirectiontContour(Side1);
    const QListEx<CDbSewingPatt*> seams = getOrderdSeamsList(outline);
    const QListEx<CDbExternalContour*> contours = outline->externalContours();

    bool closedSeen = false;
    for (const CDbExternalContour* contour : contours) {
        VYN_REQUIRE(!closedSeen);
        if (!contour->isClosed()) {
            VYN_REQUIRE(contour->getBeginVector() && contour->getEndVector());
            VYN_REQUIRE(outline->isVectorContour(contour->getBeginVector())
                        && outline->isVectorContour(contour->getEndVector()));
            if (contour->possessesContour()) {
                const CDbPointVYN* first = contour->getFirstPoint();
                const CDbPointVYN* last = contour->getLastPoint();
                VYN_REQUIRE(direction ? !first->previous() && !last->next() : !first->next() && !last->previous());
            }
            continue;
        }
        closedSeen = true;
        const CDbPointVYN* initial = contour->getContourInitialVector();
        VYN_REQUIRE(initial != nullptr && initial->next() && initial->previous());
        // Every ring point must leave with a seam, or the ring would not be empty.
        std::set<const CDbPointVYN*> leaving;
        for (const CDbSewingPatt* seam : seams) {
            leaving.insert(internalEnd(seam, Side1));
            leaving.insert(internalEnd(seam, Side2));
            if (const CurveObject* curve = seam->getContourCurve(outline)) {
                for (short i = 2; i < curve->pointNumber(); ++i)
                    leaving.insert(curve->getCurvePointByIndex(i));
            }
        }
        if (CDbPointVYN* head = outline->gabaritContourVectors()) {
            CDbPointVYN* point = head;
            do {
                VYN_REQUIRE(leaving.count(point));
                point = point->next();
            } while (point && point != head);
        }
    }

    for (CDbExternalContour* contour : contours) {
        if (!contour->isClosed()) {
            for (CDbSewingPatt* seam : contour->seams())
                transferSeamToExternal(seam, outline, contour);
            transferExternalToContour(contour, outline, contour->getBeginVector(), contour->getEndVector(),
                                      direction);
        } else {
            for (CDbSewingPatt* seam : seams)
                transferSeamToExternal(seam, outline, contour);
            for (CDbObjetVYN* element : contour->getContours()) {
                if (auto* curve = dynamic_cast<CurveObject*>(element))
                    outline->addLastCurve(curve);
            }
            VYN_REQUIRE(outline->gabaritContourVectors() == nullptr);
            outline->setContourHead(contour->getContourInitialVector());
            contour->emptyContour();
        }
        outline->removeExternalContour(contour);
        delete contour;
    }
    if (CDbPointVYN* head = outline->gabaritContourVectors()) {
        CDbPointVYN* point = head;
        do {
            piece->attachAlllinesOnAVector(point, 0);
            point = point->next();
        } while (point && point != head);
    }
}

void CContourExternalUtil::emptyContourExternal(GabaritObject* outline)
{
    VYN_REQUIRE(outline != nullptr);
    while (outline->hasExternalContours())
        outline->destroyExternalContour(outline->externalContours().first());
    for (Sewing* seam = outline->getFirstSewing(); seam; seam = seam->getNextSewing()) {
        if (auto* pattern = dynamic_cast<CDbSewingPatt*>(seam))
            pattern->vectorsExternalsToNULL();
    }
}

void CContourExternalUtil::addNotchInfoExternalRelatedInternal(GabaritObject* outline)
{
    VYN_REQUIRE(outline != nullptr);
    for (Sewing* seam = outline->getFirstSewing(); seam; seam = seam->getNextSewing()) {
        auto* pattern = dynamic_cast<CDbSewingPatt*>(seam);
        if (!pattern)
            continue;
        for (eCoteSewing side : {Side1, Side2}) {
            const CDbPointVYN* end = internalEnd(pattern, side);
            CDbPointVYN* cut = pattern->getExternalVector(side);
            if (end && cut)
                end->copyFeatureNotch(cut);
        }
    }
}

} // namespace VynSystem
