// The piece-wide contour dart questions, the polygon a contour dart encloses with
// the contour and the lengths measured with it, and the passes over an outline's
// contour darts.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "geometry/Segment2D.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Dart.h"
#include "model/GabaritObject.h"
#include "model/LineObject.h"

#include <vector>

namespace VynSystem {

namespace {

constexpr short kDirectionFromCapuchin = 2;
constexpr short kLineDartOn = 10;
constexpr short kLineDartInSeam = 11;

short legLineType(const DartContour* dart, const GabaritObject* outline)
{
    return dart->pICGabIsInCouture(outline) ? kLineDartInSeam : kLineDartOn;
}

template <class Visit>
bool findInOutlines(const CDbGroupObject* piece, Visit visit)
{
    for (GabaritObject* outline = piece->getGabarits(); outline; outline = outline->nextGabarit()) {
        if (visit(outline))
            return true;
    }
    return false;
}

} // namespace

// ---- polygon and lengths ----

GeoPolygon2D<GeoPoint2D> CDbGroupObject::pICPolygone2D(const DartContour* dart)
{
    VYN_REQUIRE(dart != nullptr);
    CDbPointVYN* close = dart->pICGetVector(DartContour::kCloseEnd);
    CDbPointVYN* other = dart->pICGetVector(DartContour::kOtherEnd);
    if (close == other)
        return GeoPolygon2D<GeoPoint2D>();
    const GabaritObject* outline = dart->getCapuchin().outline();
    // The walk back along the contour ends on the close end only when both ends are on the ring.
    VYN_REQUIRE(close != nullptr && other != nullptr && outline != nullptr);
    VYN_REQUIRE(outline->isVectorContour(close) && outline->isVectorContour(other));
    const bool forward = dart->pICGetDirectionContour(kDirectionFromCapuchin);

    std::vector<GeoPoint2D> vertices;
    QListEx<const LineObject*> followed;
    const LineObject* previous = nullptr;
    for (CDbPointVYN* point = close; point != other;) {
        CDbPointVYN* far = nullptr;
        LineObject* line = pICGetLineNext(previous, point, &far);
        if (!line || followed.contains(line))
            break;
        followed.append(line);
        const CurveObject* curve = line->getCurveLine();
        if (curve && curve->pointNumber() > 2) {
            for (short i = 2; i < curve->pointNumber(); ++i)
                vertices.push_back(curve->getCurvePointByIndex(i)->position());
        }
        vertices.push_back(far->position());
        previous = line;
        point = far;
    }
    for (CDbPointVYN* point = other;;) {
        point = forward ? point->next() : point->previous();
        vertices.push_back(point->position());
        if (point == close)
            break;
    }
    return GeoPolygon2D<GeoPoint2D>(vertices);
}

double CDbGroupObject::pICGetLgInterSegment(const DartContour* dart, const CDbPointVYN* a, const CDbPointVYN* b)
{
    VYN_REQUIRE(dart != nullptr && a != nullptr && b != nullptr);
    const GeoPolygon2D<GeoPoint2D> polygon = pICPolygone2D(dart);
    if (polygon.empty())
        return 0.0;
    return polygon.internalLength(GeoSegment2D(a->position(), b->position()));
}

double CDbGroupObject::pICGabgetLgWithInterSegment(const GabaritObject* outline, const CDbPointVYN* a,
                                                   const CDbPointVYN* b)
{
    VYN_REQUIRE(outline != nullptr && a != nullptr && b != nullptr);
    double length = 0.0;
    for (const DartContour* dart = outline->pICGabGetPremiereDart(); dart; dart = dart->pICGabGetDartNext())
        length += pICGetLgInterSegment(dart, a, b);
    return length;
}

// ---- piece-wide questions ----

bool CDbGroupObject::pICIsVectorOfCapuchin(CDbPointVYN* point, DartContour** dart) const
{
    VYN_REQUIRE(point != nullptr);
    DartContour* found = nullptr;
    const bool hit = findInOutlines(this, [&](GabaritObject* outline) {
        return outline->pICGabEstVectorOfCapuchin(point, &found);
    });
    if (dart)
        *dart = hit ? found : nullptr;
    return hit;
}

bool CDbGroupObject::pICIsIntermediateWhichDart(CDbPointVYN* point, DartContour** dart) const
{
    VYN_REQUIRE(point != nullptr && dart != nullptr);
    *dart = nullptr;
    return findInOutlines(this, [&](GabaritObject* outline) {
        return outline->pICGabIsInterInWhichDart(point, dart);
    });
}

bool CDbGroupObject::pICIsWhichInternalDart(CDbPointVYN* point, DartContour** dart, short* index)
{
    VYN_REQUIRE(point != nullptr && dart != nullptr && index != nullptr);
    *dart = nullptr;
    *index = 0;
    for (GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit()) {
        for (DartContour* current = outline->pICGabGetPremiereDart(); current;
             current = current->pICGabGetDartNext()) {
            if (current->pICIsInThisDart(point, index)
                || (!current->pICGabIsInCouture(outline) && pICIsInternalVector(current, point))) {
                *dart = current;
                return true;
            }
        }
    }
    *index = 0;
    return false;
}

bool CDbGroupObject::pICIsSegmentedIntoDart(CDbPointVYN* a, CDbPointVYN* b) const
{
    VYN_REQUIRE(a != nullptr && b != nullptr);
    return findInOutlines(this, [&](GabaritObject* outline) {
        for (DartContour* dart = outline->pICGabGetPremiereDart(); dart; dart = dart->pICGabGetDartNext()) {
            if (!dart->pICGabIsInCouture(outline) && dart->pICIsSegmentInTheDart(a, b))
                return true;
        }
        return false;
    });
}

// ---- passes ----

void CDbGroupObject::pICGabCalculateAllContourDarts(GabaritObject* outline, const GradationData* grading, bool flag)
{
    VYN_REQUIRE(outline != nullptr);
    for (DartContour* dart = outline->pICGabGetPremiereDart(); dart; dart = dart->pICGabGetDartNext()) {
        const bool inSeam = dart->pICGabIsInCouture(outline);
        dart->neckFitTypeLinesAndVectors(this, inSeam ? kLineDartInSeam : kLineDartOn);
        if (inSeam) {
            dart->calculateDartOfCouture();
        } else {
            dart->calculateDart(this, outline, grading, flag);
            dart->calculatesOrientationNotch();
        }
    }
}

void CDbGroupObject::pICGabAdjustNeckTypeVectorsAndLines(GabaritObject* outline)
{
    VYN_REQUIRE(outline != nullptr);
    for (DartContour* dart = outline->pICGabGetPremiereDart(); dart; dart = dart->pICGabGetDartNext())
        dart->neckFitTypeLinesAndVectors(this, legLineType(dart, outline));
}

void CDbGroupObject::pICGabToExternalState(GabaritObject* outline)
{
    VYN_REQUIRE(outline != nullptr);
    for (DartContour* dart = outline->pICGabGetPremiereDart(); dart; dart = dart->pICGabGetDartNext())
        dart->pICToExternalState(this, outline);
}

void CDbGroupObject::pICToExternalState()
{
    for (GabaritObject* outline = getGabarits(); outline; outline = outline->nextGabarit())
        pICGabToExternalState(outline);
}

} // namespace VynSystem
