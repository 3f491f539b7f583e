// Cutting a piece along a chain of internal lines: the chain's points join an
// outline's ring, the lines that met the cut are re-attached to the new ring
// points, and a stretch of ring can be turned back into lines. Every operation
// checks its points on the ring before it changes anything.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/GabaritObject.h"
#include "model/LineObject.h"
#include "model/PointGeometry.h"

#include <algorithm>

namespace VynSystem {

namespace {

// A cut point within this window of a ring point is that ring point.
constexpr double kSamePositionTolerance = PointGeometry::kTolerance;
// The type of the lines a ring stretch becomes.
constexpr short kContourLineType = 10;

CDbPointVYN* farEnd(const LineObject* line, const CDbPointVYN* from)
{
    return line->getV1() == from ? line->getV2() : line->getV1();
}

bool samePlace(const CDbPointVYN* a, const CDbPointVYN* b)
{
    return PointGeometry::equalVector(*a, *b);
}

bool isCurveInterior(const CDbPointVYN* point)
{
    return point->type() == PointFeature::TypeCurve;
}

// A ring point already lying where the cut point would go.
bool ringHasPointAt(GabaritObject* outline, CDbPointVYN* point)
{
    CDbPointVYN* found = nullptr;
    return outline->gabaritVectorSamePosition(point, kSamePositionTolerance, &found);
}

// The end `oldEnd` of the line becomes `newEnd`, in the line and in its curve.
void moveLineEnd(LineObject* line, CDbPointVYN* oldEnd, CDbPointVYN* newEnd)
{
    if (CurveObject* curve = line->getCurveLine()) {
        const auto side = curve->endPoint(CDbGeoObjetVYN::begin) == oldEnd ? CDbGeoObjetVYN::begin
                                                                           : CDbGeoObjetVYN::end;
        curve->setEndPoint(side, newEnd);
    }
    if (line->getV2() == oldEnd)
        line->setV2(newEnd);
    else
        line->setV1(newEnd);
}

bool ifOneOfTheVectorLineOnCuttingLine(const LineObject* line, const QListEx<LineObject*>& cutLines)
{
    VYN_REQUIRE(line != nullptr);
    const auto samePlaceAsEndOf = [](const CDbPointVYN* point, const LineObject* cut) {
        return (cut->getV1() && samePlace(point, cut->getV1())) || (cut->getV2() && samePlace(point, cut->getV2()));
    };
    for (const LineObject* cut : cutLines) {
        for (const CDbPointVYN* end : {line->getV1(), line->getV2()}) {
            if (end && samePlaceAsEndOf(end, cut))
                return true;
        }
    }
    return false;
}

} // namespace

void CDbGroupObject::rebuildContourWithCuttingLines(GabaritObject* outline, CDbPointVYN* p, CDbPointVYN* q,
                                                    QListEx<LineObject*>& cutLines,
                                                    const GradationData* gradation)
{
    VYN_REQUIRE(outline != nullptr && p != nullptr && q != nullptr);
    if (cutLines.isEmpty())
        return;
    VYN_REQUIRE(outline->isVectorContour(q));
    LineObject* first = cutLines.first();
    if (containsLine(first) && first->getV1() != q && first->getV2() != q)
        std::reverse(cutLines.begin(), cutLines.end());

    CDbPointVYN* walk = q;
    CDbPointVYN* lastInserted = q;
    for (LineObject* line : cutLines) {
        if (!containsLine(line))
            continue;
        CDbPointVYN* end = farEnd(line, walk);
        if (CurveObject* own = line->getCurveLine()) {
            CurveObject* copy = own->duplicate(false, true, kNewId);
            outline->addCurve(copy);
            if (!samePlace(own->endPoint(CDbGeoObjetVYN::begin), lastInserted))
                copy->reverse();
            copy->setEndPoint(CDbGeoObjetVYN::begin, lastInserted);
            for (short i = 2; i < copy->pointNumber(); ++i) {
                CDbPointVYN* interior = copy->getCurvePointByIndex(i);
                outline->gabaritAddContourVectorAfter(interior, lastInserted, nullptr);
                lastInserted = interior;
            }
            CDbPointVYN* existing = nullptr;
            if (samePlace(end, p)) {
                copy->setEndPoint(CDbGeoObjetVYN::end, p);
            } else if (outline->gabaritVectorSamePosition(end, kSamePositionTolerance, &existing)) {
                // The curve ends on the ring point already there.
                copy->setEndPoint(CDbGeoObjetVYN::end, existing);
            } else {
                CDbPointVYN* added = end->copyTheVector();
                copy->setEndPoint(CDbGeoObjetVYN::end, added);
                outline->gabaritAddContourVectorAfter(added, lastInserted, this);
                outline->calculateOrientationOfNotch(added);
                lastInserted = added;
            }
            copy->recalculatesCurve(true, gradation);
        } else if (!samePlace(end, p) && !ringHasPointAt(outline, end)) {
            CDbPointVYN* added = end->copyTheVector();
            outline->gabaritAddContourVectorAfter(added, lastInserted, this);
            // An oriented notch on the cut turns with its new neighbours.
            outline->calculateOrientationOfNotch(added);
            lastInserted = added;
        }
        walk->setVectorSelection(false);
        walk = end;
    }
}

void CDbGroupObject::addLinesToCutLine(CDbPointVYN* p, CDbPointVYN* q)
{
    VYN_REQUIRE(p != nullptr && q != nullptr);
    GabaritObject* outline = getGabarits();
    // Off the ring the walk would never meet q.
    VYN_REQUIRE(outline != nullptr && outline->isVectorContour(p) && outline->isVectorContour(q));

    QListEx<CDbPointVYN*> leftEnds;
    for (CDbPointVYN* ring = p->next(); ring != q; ring = ring->next()) {
        if (isCurveInterior(ring))
            continue;
        for (LineObject* line = m_firstLine; line; line = line->next()) {
            CDbPointVYN* oldEnd = nullptr;
            if (line->getV2() && samePlace(line->getV2(), ring))
                oldEnd = line->getV2();
            else if (line->getV1() && samePlace(line->getV1(), ring))
                oldEnd = line->getV1();
            if (!oldEnd || oldEnd == ring)
                continue;
            if (!leftEnds.contains(oldEnd))
                leftEnds.append(oldEnd);
            moveLineEnd(line, oldEnd, ring);
        }
    }
    // A left end that an image, dart or fold still holds stays.
    for (CDbPointVYN* point : leftEnds)
        dropPointIfOrphaned(point);
}

void CDbGroupObject::removeTheVectorGroupsOnCuttingLineInSavingLines(const QListEx<LineObject*>& cutLines)
{
    GabaritObject* outline = getGabarits();
    if (!m_firstVector || !outline || !outline->gabaritContourVectors())
        return;
    CDbPointVYN* head = outline->gabaritContourVectors();
    for (LineObject* line = m_firstLine; line; line = line->next()) {
        if (!ifOneOfTheVectorLineOnCuttingLine(line, cutLines))
            continue;
        CDbPointVYN* ring = head;
        do {
            for (CDbPointVYN* oldEnd : {line->getV1(), line->getV2()}) {
                if (!oldEnd || oldEnd == ring || !samePlace(oldEnd, ring))
                    continue;
                moveLineEnd(line, oldEnd, ring);
                // Unlinked but kept, the point would be lost; it goes once nothing holds it.
                dropPointIfOrphaned(oldEnd);
            }
            ring = ring->next();
        } while (ring && ring != head);
    }
}

void CDbGroupObject::cTRReplaceForContourLines(GabaritObject* outline, CDbPointVYN* p, CDbPointVYN* q)
{
    VYN_REQUIRE(outline != nullptr && p != nullptr && q != nullptr);
    if (p == q)
        return;
    VYN_REQUIRE(outline->isVectorContour(p) && outline->isVectorContour(q));
    QListEx<CDbPointVYN*> between;
    for (CDbPointVYN* ring = p->next(); ring != q; ring = ring->next())
        between.append(ring);
    if (!between.isEmpty() && (outline->getFirstSewing() || outline->getFirstSewingCorner()))
        VYN_THROW(UnsupportedFeature, QStringLiteral("Seam corners cannot follow a removed contour point yet"));

    for (CDbPointVYN* x = p; x != q;) {
        CDbPointVYN* y = x->gabaritContourVectorNeighborPoint(true);
        LineObject* line = LineObject::newLine();
        line->setType(kContourLineType);
        line->setV1AndV2(x, y);
        addLine(line);
        CurveObject* curve = nullptr;
        if (outline->isInGabaritCurveEnd(x, y, &curve) && curve) {
            outline->removeCurve(curve);
            line->setCurveLine(curve);
        }
        x = y;
    }
    // The curve interiors now belong to the lines' curves alone; the other points
    // become the piece's own.
    for (CDbPointVYN* point : between) {
        CDbPointVYN::gabaritRemoveContourVector(this, outline, point, true);
        if (!isCurveInterior(point))
            groupAddVector(point);
    }
}

} // namespace VynSystem
