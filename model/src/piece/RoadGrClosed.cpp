// The closed cut path of a piece: a depth-first search over the internal lines that
// always tries the sharpest left turn first, so that from a top point it walks the
// smallest face around; plus the contour helpers used when a piece is cut along it.
#include "model/RoadGrClosed.h"

#include "core/VynErrors.h"
#include "model/CDbGroupObject.h"
#include "model/CDbImage.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Dart.h"
#include "model/GabaritObject.h"
#include "model/LineObject.h"
#include "model/PointGeometry.h"
#include "model/TextVYN.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace VynSystem {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kAngleTolerance = 1e-5;
// With no incoming line the search behaves as if it came up from straight below.
constexpr double kVirtualReferenceDrop = 5.0;
// Image corners 1 and 3 carry this flag word when they become internal points again.
constexpr qint32 kImageCornerFlags = 3;

// Where the walk arrives next after `from` along the line: the curve's first inner
// point for a curved line, else the other end.
CDbPointVYN* neighbourAlongLine(LineObject* line, CDbPointVYN* from)
{
    if (CurveObject* curve = line->getCurveLine())
        return RoadGrClosed::getCurvatureNext(curve, from);
    return line->otherVectorLine(from);
}

double turnKey(double angle)
{
    if (std::abs(angle) <= kAngleTolerance)
        return kPi;
    return angle > 0.0 ? 2.0 * kPi - angle : -angle;
}

bool isImageCorner(const CDbGroupObject* piece, CDbPointVYN* point, short* corner = nullptr)
{
    CDbImage* image = nullptr;
    return piece->grInImage(point, &image, corner);
}

// Moves an internal point of the piece to the contour side: true when it left the
// internal points (it was one, and it is no image corner).
bool takeOutOfInternalPoints(CDbGroupObject* piece, CDbPointVYN* point)
{
    if (point == nullptr || !piece->isGroupVector(point) || isImageCorner(piece, point))
        return false;
    // An internal dart that holds a point moving to the contour has lost its shape.
    for (CDbInternalDart* dart = piece->grPremiereDart(); dart;) {
        CDbInternalDart* following = dart->grHaveDartNext();
        short part = 0;
        short slot = 0;
        if (dart->isInThisDart(point, &part, &slot)) {
            piece->grRemoveDart(dart);
            CDbInternalDart::destroyInternalDart(&dart);
        }
        dart = following;
    }
    piece->groupRemoveVector(point);
    return true;
}

void addCurveInnerPoints(GabaritObject* outline, CurveObject* curve, CDbPointVYN* from, CDbGroupObject* piece)
{
    const short count = curve->pointNumber();
    if (count <= 2)
        return;
    const bool forward = curve->endPoint(CDbGeoObjetVYN::begin) == from;
    for (short k = 2; k <= count - 1; ++k)
        outline->gabaritAddContourVector(curve->getCurvePointByIndex(forward ? k : count + 1 - k), piece);
}

bool hasPointAt(GabaritObject* outline, const GeoPoint2D& position)
{
    if (outline == nullptr)
        return false;
    GeoPoint2D probe(position.x(), position.y());
    CDbPointVYN* found = nullptr;
    return outline->gabaritVectorSamePosition(&probe, PointGeometry::kTolerance, &found);
}

} // namespace

// --- The search -------------------------------------------------------------------------------

bool RoadGrClosed::findClosePathMaximal(CDbGroupObject* piece)
{
    VYN_REQUIRE(piece != nullptr);

    for (LineObject* line : piece->getLinesList()) {
        const bool endsInside = line->getV1() != nullptr && line->getV2() != nullptr &&
                                piece->isGroupVector(line->getV1()) && piece->isGroupVector(line->getV2());
        // Ends first: a line without both ends cannot be measured.
        if (!endsInside || line->isNull())
            piece->removeAndDestroyLine(&line);
    }

    lines.clear();
    QListEx<LineObject*> pieceLines = piece->getLinesList();
    QListEx<CDbPointVYN*> points = piece->groupVectorsList();
    CDbImage::removalOfImageIsolated(piece, points);
    LineObject::removalOfLineIsolated(pieceLines, points);
    CDbPointVYN::sortListVectors(points, false, true);

    for (short i = 0; i < points.size(); ++i) {
        if (findCycle(points, pieceLines, i, false))
            return true;
    }
    return false;
}

bool RoadGrClosed::findCycle(const QListEx<CDbPointVYN*>& points, const QListEx<LineObject*>& candidateLines,
                             short index, bool fromFirstLine)
{
    if (fromFirstLine) {
        VYN_REQUIRE(points.size() >= 2 && !candidateLines.isEmpty());
    } else {
        VYN_REQUIRE(index >= 0 && index < points.size());
    }

    lines.clear();
    QListEx<LineObject*> remaining = candidateLines;
    QListEx<LineObject*> path;
    QListEx<CDbPointVYN*> reached;
    if (fromFirstLine) {
        path.append(remaining.takeFirst());
        reached = {points.at(0), points.at(1)};
    } else {
        reached = {points.at(index)};
    }

    bool found = false;
    if (!searchStep(remaining, path, reached, found))
        return false;
    lines = path;
    start = reached.first();
    return true;
}

bool RoadGrClosed::searchStep(QListEx<LineObject*>& remaining, QListEx<LineObject*>& path,
                              QListEx<CDbPointVYN*>& reached, bool& found)
{
    CDbPointVYN* const last = reached.last();
    CDbPointVYN* const first = reached.first();
    const QListEx<LineObject*> candidates = findLineExtendingPath(remaining, path, reached);
    for (LineObject* candidate : candidates) {
        if (candidate->havingIntersection(path) != nullptr)
            continue;
        remaining.removeOne(candidate);
        path.append(candidate);
        CDbPointVYN* const next = candidate->otherVectorLine(last);
        reached.append(next);

        if (next == first) {
            if (closesSimply(path, first)) {
                found = true;
                return true;
            }
            // A closing that crosses itself must not stay on the path: the next
            // candidate leaves from `last`, not from the start.
            path.removeLast();
            remaining.append(candidate);
            continue;
        }
        searchStep(remaining, path, reached, found);
        if (found && closesSimply(path, first))
            return true;
    }
    if (!path.isEmpty())
        remaining.append(path.takeLast());
    return false;
}

bool RoadGrClosed::closesSimply(const QListEx<LineObject*>& path, CDbPointVYN* first) const
{
    RoadGrClosed trial;
    trial.lines = path;
    trial.start = first;
    return isSimplePolygon(createListFromThePath(trial));
}

QListEx<LineObject*> RoadGrClosed::findLineExtendingPath(const QListEx<LineObject*>& remaining,
                                                         const QListEx<LineObject*>& path,
                                                         const QListEx<CDbPointVYN*>& points)
{
    if (remaining.isEmpty())
        return {};
    VYN_REQUIRE(!points.isEmpty());
    CDbPointVYN* const first = points.first();
    CDbPointVYN* const last = points.last();

    CDbPointVYN* reference = nullptr;
    if (points.size() >= 2 && !path.isEmpty())
        reference = neighbourAlongLine(path.last(), last);

    QListEx<LineObject*> candidates;
    for (LineObject* line : remaining) {
        if (line == nullptr || !line->isInThisLine(last))
            continue;
        CDbPointVYN* other = line->otherVectorLine(last);
        if (other == first || !points.contains(other))
            candidates.append(line);
    }
    return sortLineExtending(last, reference, candidates);
}

QListEx<LineObject*> RoadGrClosed::sortLineExtending(CDbPointVYN* last, CDbPointVYN* reference,
                                                     const QListEx<LineObject*>& candidates)
{
    VYN_REQUIRE(last != nullptr);

    GeoPoint2D referencePosition = reference != nullptr
                                       ? reference->position()
                                       : GeoPoint2D(last->x(), last->y() - kVirtualReferenceDrop);
    const GeoPoint2D lastPosition(last->x(), last->y());

    // Reversed before a stable sort: equal keys come out last candidate first.
    std::vector<std::pair<double, LineObject*>> keyed;
    for (auto it = candidates.crbegin(); it != candidates.crend(); ++it) {
        LineObject* line = *it;
        CDbPointVYN* towards = neighbourAlongLine(line, last);
        VYN_REQUIRE(towards != nullptr);
        const GeoPoint2D target(towards->x(), towards->y());
        double angle = 0.0;
        if (!PointGeometry::equalVector(referencePosition, lastPosition) &&
            !PointGeometry::equalVector(target, lastPosition))
            angle = PointGeometry::vectorAngle(&referencePosition, &lastPosition, &target, &lastPosition);
        keyed.emplace_back(turnKey(angle), line);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    QListEx<LineObject*> sorted;
    for (const auto& entry : keyed)
        sorted.append(entry.second);
    return sorted;
}

CDbPointVYN* RoadGrClosed::getCurvatureNext(CurveObject* curve, CDbPointVYN* point)
{
    VYN_REQUIRE(curve != nullptr && point != nullptr);
    if (!curve->isSpline())
        return curve->getCurvatureNext(point);
    if (curve->controlPoints().isEmpty())
        VYN_THROW(FatalError, QStringLiteral("Unexpected value"));
    if (point == curve->endPoint(CDbGeoObjetVYN::begin))
        return curve->controlPoints().first();
    if (point == curve->endPoint(CDbGeoObjetVYN::end))
        return curve->controlPoints().last();
    VYN_THROW(FatalError, QStringLiteral("Unexpected value"));
}

// --- Polygons ---------------------------------------------------------------------------------

bool RoadGrClosed::isSimplePolygon(const QListEx<GeoPoint2D>& positions)
{
    const int n = positions.size();
    if (n <= 2)
        return false;
    if (n == 3)
        return true;

    using PG = PointGeometry;
    for (int i = 1; i <= n - 1; ++i) {
        const GeoPoint2D& a0 = positions.at(i - 1);
        const GeoPoint2D& a1 = positions.at(i);
        for (int j = i; j <= n - 2; ++j) {
            const GeoPoint2D& b0 = positions.at(j);
            const GeoPoint2D& b1 = positions.at(j + 1);
            if (PG::equalVector(a1, b1) || !PG::isInterPossible(&a0, &a1, &b0, &b1))
                continue;
            if (PG::isParallelLine(&a0, &a1, &b0, &b1)) {
                // Overlapping runs: the polygon doubles back on itself.
                if (GeoPoint2D::Collinear(a0, a1, b0) &&
                    (PG::exclusivelyBetween(&a0, &b0, &a1) || PG::exclusivelyBetween(&a0, &b1, &a1)))
                    return false;
                continue;
            }
            GeoPoint2D crossing;
            PG::interLine(&a0, &a1, &b0, &b1, &crossing);
            const bool insideA = PG::exclusivelyBetween(&a0, &crossing, &a1);
            const bool insideB = PG::exclusivelyBetween(&b0, &crossing, &b1);
            if (insideA) {
                if (PG::equalVector(crossing, b0) || PG::equalVector(crossing, b1) || insideB)
                    return false;
            } else if (insideB) {
                if (PG::equalVector(crossing, a0) || PG::equalVector(crossing, a1))
                    return false;
            }
        }
    }
    return true;
}

QListEx<GeoPoint2D> RoadGrClosed::createListFromThePath(const RoadGrClosed& path)
{
    QListEx<GeoPoint2D> positions;
    CDbPointVYN* p = path.start;
    for (LineObject* line : path.lines) {
        VYN_REQUIRE(p != nullptr && line != nullptr);
        positions.append(p->position());
        if (CurveObject* curve = line->getCurveLine()) {
            const short count = curve->pointNumber();
            const bool forward = curve->endPoint(CDbGeoObjetVYN::begin) == p;
            for (short k = 2; k <= count - 1; ++k) {
                const CDbPointVYN* inner = curve->getCurvePointByIndex(forward ? k : count + 1 - k);
                positions.append(inner->position());
            }
        }
        p = line->otherVectorLine(p);
    }
    return positions;
}

void RoadGrClosed::createContourFromThePath(CDbGroupObject* piece)
{
    VYN_REQUIRE(piece != nullptr);
    VYN_REQUIRE(piece->getGabaritsNumber() <= 1);
    // Check the whole walk first, so that a broken path changes nothing.
    {
        CDbPointVYN* p = start;
        for (LineObject* line : lines) {
            VYN_REQUIRE(p != nullptr && line != nullptr && line->isInThisLine(p));
            p = line->otherVectorLine(p);
        }
    }

    GabaritObject* outline = piece->getGabarits();
    if (outline != nullptr)
        piece->removeAGabarit(outline);
    else
        outline = GabaritObject::create();

    CDbPointVYN* p = start;
    for (LineObject* line : lines) {
        CDbPointVYN* const q = p;
        p = line->otherVectorLine(q);
        CurveObject* const curve = line->getCurveLine();
        const bool movedQ = takeOutOfInternalPoints(piece, q);
        const bool movedP = takeOutOfInternalPoints(piece, p);

        piece->removeALine(line);
        line->setV1AndV2(nullptr, nullptr);
        line->setCurveLine(nullptr);
        LineObject* doomed = line;
        LineObject::destoryLine(&doomed);

        if (movedQ)
            outline->gabaritAddContourVector(q, piece);
        if (curve != nullptr)
            addCurveInnerPoints(outline, curve, q, piece);
        if (movedP)
            outline->gabaritAddContourVector(p, piece);
        if (curve != nullptr)
            outline->addLastCurve(curve);
    }
    lines.clear();
    piece->addAGabarit(outline);
}

// --- Cutting helpers --------------------------------------------------------------------------

void RoadGrClosed::findPathOfExternalLines(CDbGroupObject* piece, CDbPointVYN* first, CDbPointVYN* second,
                                           GabaritObject* walked, GabaritObject* other,
                                           QListEx<CDbPointVYN*>& result)
{
    VYN_REQUIRE(piece != nullptr && walked != nullptr && other != nullptr && first != nullptr);

    CDbPointVYN* const origin =
        walked->gabaritCurrentContourVector() ? walked->gabaritCurrentContourVector() : walked->gabaritContourVectors();
    if (origin == nullptr)
        return;
    GabaritObject* const pieceOutline = piece->getGabarits();
    // Bounded by the contour size: a start on a curve point is never met again by
    // a walk that skips curve points.
    const short steps = walked->gabaritContourVectorQty();
    CDbPointVYN* v = origin;
    for (short step = 0; step < steps; ++step) {
        if (v != first && v != second && hasPointAt(other, *v)) {
            result.append(v);
            if (hasPointAt(pieceOutline, *v)) {
                result.clear();
                return;
            }
        }
        v = v->gabaritContourVectorNeighborPoint(true);
        if (v == origin)
            return;
    }
}

void RoadGrClosed::findPathOfInternalLines(CDbGroupObject* piece, CDbPointVYN* start, GabaritObject* walked,
                                           GabaritObject* other, QListEx<CDbPointVYN*>& result)
{
    VYN_REQUIRE(piece != nullptr && walked != nullptr && other != nullptr && start != nullptr);

    walked->gabaritSetFirstContourVector(start);
    GabaritObject* const pieceOutline = piece->getGabarits();
    const short otherCount = other->gabaritContourVectorQty();
    CDbPointVYN* p = walked->gabaritFirstContourVector();
    do {
        // The other contour is walked through the chain links, not its cursor:
        // walked and other may be the same outline.
        bool matched = false;
        CDbPointVYN* q = other->gabaritContourVectors();
        for (short step = 0; step < otherCount && q != nullptr && !matched; ++step) {
            matched = PointGeometry::equalVector(*p, *q);
            q = q->next();
        }
        if (!matched && p->getVectorType() != PointFeature::TypeCurve && !hasPointAt(pieceOutline, *p))
            result.append(p);
        p = walked->gabaritNextContourVector();
    } while (p != nullptr && p != start);
}

void RoadGrClosed::invertSelectionVectors(CDbGroupObject* piece, GabaritObject* outline, CDbPointVYN* first,
                                          CDbPointVYN* second)
{
    VYN_REQUIRE(piece != nullptr && outline != nullptr && first != nullptr && second != nullptr);

    auto toggle = [](CDbPointVYN* point) { point->setVectorSelection(!point->getVectorSelection()); };
    if (CDbPointVYN* head = outline->gabaritContourVectors()) {
        CDbPointVYN* p = head;
        do {
            if (p->getVectorType() != PointFeature::TypeCurve && p != first && p != second)
                toggle(p);
            p = p->next();
        } while (p != nullptr && p != head);
    }
    for (CurveObject* curve = outline->getFirstCurve(); curve != nullptr; curve = curve->next()) {
        for (CDbPointVYN* control : curve->controlPoints()) {
            if (control != nullptr)
                toggle(control);
        }
    }
    for (CDbPointVYN* point : piece->groupVectorsList())
        toggle(point);
    for (TextVYN* text : piece->getTexts())
        text->setSelected(!text->selected());
}

void RoadGrClosed::removeVectorContourNonSelectNextLiens(CDbGroupObject* piece, GabaritObject* outline)
{
    VYN_REQUIRE(outline != nullptr);
    VYN_REQUIRE(piece != nullptr);
    for (CurveObject* curve = outline->getFirstCurve(); curve != nullptr;) {
        CurveObject* following = curve->next();
        if (!curve->getSelectionCurve())
            outline->removeAndDestroyContourCurve(piece, &curve);
        curve = following;
    }
    outline->removeUnselectedDartsFoldsShirrings();

    // Each removal changes the ring, so the walk starts again from the first point.
    bool removed = true;
    while (removed) {
        removed = false;
        CDbPointVYN* const head = outline->gabaritContourVectors();
        if (head == nullptr)
            return;
        CDbPointVYN* p = head;
        do {
            if (!p->getVectorSelection() && p->getVectorType() != PointFeature::TypeCurve) {
                removed = true;
                break;
            }
            p = p->next();
        } while (p != nullptr && p != head);
        if (!removed)
            return;

        CDbPointVYN::gabaritRemoveContourVector(piece, outline, p, true);
        short corner = CDbImage::NoCorner;
        if (piece->isInALine(p) || isImageCorner(piece, p, &corner)) {
            p->setVectorType(PointFeature::TypeCorner);
            if (corner == CDbImage::LeftTop || corner == CDbImage::RightBottom)
                p->setGeoFlags(kImageCornerFlags);
            piece->groupAddVector(p);
        } else {
            CDbPointVYN::destroyVectorObject(&p);
        }
    }
}

} // namespace VynSystem
