// Clips, that is contour darts taken as a whole, and the fold transformations: a
// clip leg's points joining the contour, dart ends merging the points of older
// files, and the guards of the transformations that fold a pleat away.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbGroupGabaritManip.h"
#include "model/CDbPointVYN.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/GabaritObject.h"
#include "model/PointGeometry.h"

namespace VynSystem {

namespace {
constexpr double kSamePositionTolerance = 1e-5;
const QString kClosedPathsMissing = QStringLiteral("Folding a pleat away needs the closed contour paths of the seam code");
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
