// Clips, that is contour darts taken as a whole, and the fold transformations: a
// clip leg's points joining the contour, dart ends merging the points of older
// files, and the guards of the transformations that fold a pleat away.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbGroupGabaritManip.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/GabaritObject.h"
#include "model/LineObject.h"
#include "model/PointGeometry.h"

#include <algorithm>

namespace VynSystem {

namespace {
constexpr double kSamePositionTolerance = 1e-5;
constexpr short kDirectionFromCapuchin = 2;
const QString kClosedPathsMissing =
    QStringLiteral("Folding a pleat away needs the closed contour paths of the seam code");
} // namespace

bool insertLineRightClipOnContour(CDbGroupObject* piece, GabaritObject* outline, CDbPointVYN* from,
                                  CDbPointVYN* to, CDbPointVYN** cursor)
{
    VYN_REQUIRE(piece != nullptr && outline != nullptr && from != nullptr && to != nullptr);
    if (PointGeometry::equalVector(*from, *to))
        return true;
    CDbPointVYN* onContour = nullptr;
    GeoPoint2D position = from->position();
    if (outline->gabaritVectorSamePosition(&position, kSamePositionTolerance, &onContour))
        return false;
    CDbPointVYN* taken = nullptr;
    if (!piece->groupVectorSamePosition(from, kSamePositionTolerance, &taken) || !taken)
        return false;
    VYN_REQUIRE(cursor != nullptr && *cursor != nullptr && outline->isVectorContour(*cursor));
    piece->groupRemoveVector(taken);
    taken->vectorCancelsFeatureNotch();
    outline->gabaritAddContourVectorBefore(taken, *cursor);
    *cursor = taken;
    return false;
}

namespace {

// The line's inner curve points in the order they run towards `towards`.
QListEx<CDbPointVYN*> innerPointsTowards(const CurveObject* curve, const CDbPointVYN* towards)
{
    QListEx<CDbPointVYN*> points;
    for (short i = 2; i < curve->pointNumber(); ++i)
        points.append(curve->getCurvePointByIndex(i));
    const CDbPointVYN* first = curve->getCurvePointByIndex(1);
    if (first && (first == towards || PointGeometry::equalVector(*first, *towards)))
        std::reverse(points.begin(), points.end());
    return points;
}

} // namespace

bool insertLineCurveOfClipOnContour(CDbGroupObject* piece, GabaritObject* outline, LineObject* line,
                                    const GradationData* grading, CDbPointVYN* from, CDbPointVYN* to,
                                    CDbPointVYN** cursor)
{
    VYN_REQUIRE(piece != nullptr && outline != nullptr && from != nullptr && to != nullptr);
    VYN_REQUIRE(line != nullptr && line->getCurveLine() != nullptr);
    VYN_REQUIRE(cursor != nullptr && *cursor != nullptr && outline->isVectorContour(*cursor));
    const bool meet = PointGeometry::equalVector(*from, *to);
    CDbPointVYN* taken = nullptr;
    const bool pieceHasPoint = piece->groupVectorSamePosition(from, kSamePositionTolerance, &taken) && taken;
    if (meet) {
        VYN_REQUIRE(!pieceHasPoint);
        taken = nullptr;
    } else {
        CDbPointVYN* onContour = nullptr;
        GeoPoint2D position = from->position();
        VYN_REQUIRE(pieceHasPoint
                    && !outline->gabaritVectorSamePosition(&position, kSamePositionTolerance, &onContour));
        // The seam corners would have to follow the new contour point: refuse before any change.
        if (outline->getFirstSewing() || outline->getFirstSewingCorner())
            VYN_THROW(UnsupportedFeature, QStringLiteral("Seam corners cannot follow an inserted contour point yet"));
    }

    const CurveObject* source = line->getCurveLine();
    CurveObject* copy = CurveObject::create(source, kKeepId);
    copy->setCurvePointByIndex(*cursor, 1);
    if (taken)
        piece->groupRemoveVector(taken);
    CDbPointVYN* current = *cursor;
    short number = 2;
    for (const CDbPointVYN* inner : innerPointsTowards(source, from)) {
        CDbPointVYN* ringPoint = CDbPointVYN::create(inner, kKeepId);
        outline->gabaritAddContourVectorBefore(ringPoint, current, nullptr);
        copy->setCurvePointByIndex(ringPoint, number++);
        current = ringPoint;
    }
    CDbPointVYN* end = from;
    if (taken) {
        taken->vectorCancelsFeatureNotch();
        outline->gabaritAddContourVectorBefore(taken, current, nullptr);
        end = taken;
    }
    copy->setCurvePointByIndex(end, copy->pointNumber());
    outline->addCurve(copy);
    *cursor = end;
    copy->recalculatesCurve(true, grading);
    return meet;
}

namespace {

// The walk of a contour rebuild along a clip's legs, from q towards p: each leg's
// points join the ring in front of the point last inserted.
void rebuildContourAlongClipLegs(CDbGroupObject* piece, GabaritObject* outline, CDbPointVYN* q, CDbPointVYN* p,
                                 QListEx<LineObject*>& legs, const GradationData* grading)
{
    VYN_REQUIRE(piece != nullptr && outline != nullptr && q != nullptr && p != nullptr);
    if (legs.isEmpty())
        return;
    VYN_REQUIRE(outline->isVectorContour(q));
    LineObject* first = legs.first();
    if (piece->getLinesList().contains(first) && first->getV1() != q && first->getV2() != q)
        std::reverse(legs.begin(), legs.end());
    const QListEx<LineObject*> lines = piece->getLinesList();
    CDbPointVYN* walk = q;
    CDbPointVYN* cursor = q;
    for (LineObject* line : legs) {
        if (!lines.contains(line))
            continue;
        CDbPointVYN* end = line->getV1() == walk ? line->getV2() : line->getV1();
        if (line->getCurveLine())
            insertLineCurveOfClipOnContour(piece, outline, line, grading, end, p, &cursor);
        else
            insertLineRightClipOnContour(piece, outline, end, p, &cursor);
        walk->setVectorSelection(false);
        walk = end;
    }
}


} // namespace

void CDbGroupObject::removeClipContour(GabaritObject* outline, DartContour* dart)
{
    VYN_REQUIRE(outline != nullptr && dart != nullptr);
    CDbPointVYN* close = dart->pICGetVector(DartContour::kCloseEnd);
    CDbPointVYN* other = dart->pICGetVector(DartContour::kOtherEnd);
    // Walks between the two ends cannot miss them once both are on the ring.
    VYN_REQUIRE(close != nullptr && other != nullptr && close != other);
    VYN_REQUIRE(outline->isVectorContour(close) && outline->isVectorContour(other));
    const bool forward = dart->pICGetDirectionContour(kDirectionFromCapuchin);

    outline->removeAllContourBetween(this, forward ? other : close, forward ? close : other, true);
    QListEx<LineObject*> legs = pICOrderedListOfLinksFormedDartContour(dart);
    rebuildContourAlongClipLegs(this, outline, forward ? close : other, forward ? other : close, legs, nullptr);

    other->setVectorSelection(true);
    for (CDbPointVYN* point = other->gabaritContourVectorNeighborPoint(forward); point && point != close;
         point = point->gabaritContourVectorNeighborPoint(forward))
        point->setVectorSelection(true);
    close->setVectorSelection(true);

    removeLineListLines(legs);
    outline->pICGabWithdrawDart(dart);
    DartContour::pICDestroyDartContour(dart);
}

void CDbGroupObject::mergeVectorsGroupsInClips()
{
    if (!isPiece() || !m_gabaritManip)
        return;
    GabaritObject* outline = m_gabaritManip->getGabarits();
    if (!outline)
        return;
    for (DartContour* dart = outline->pICGabGetPremiereDart(); dart; dart = dart->pICGabGetDartNext()) {
        for (short end : {DartContour::kOtherEnd, DartContour::kCloseEnd}) {
            CDbPointVYN* point = dart->pICGetVector(end);
            if (point && outline->isInternalVector(point))
                Retirer_Vector_Groupe_Superpose_A(this, point);
        }
    }
}

void CDbGroupObject::PLI_closeToFoldTransformations(GabaritObject* outline, CDbPointVYN* a, CDbPointVYN* b,
                                                    CDbPointVYN* c, CDbPointVYN* d, bool)
{
    VYN_REQUIRE(outline != nullptr && a != nullptr && b != nullptr && c != nullptr && d != nullptr);
    VYN_THROW(UnsupportedFeature, kClosedPathsMissing);
}

void CDbGroupObject::PLI_foldFold(GabaritObject* outline, Fold* fold)
{
    VYN_REQUIRE(outline != nullptr && fold != nullptr);
    VYN_THROW(UnsupportedFeature, kClosedPathsMissing);
}

} // namespace VynSystem
