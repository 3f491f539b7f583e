// Grading of a curve's control point: the control follows the graded ends so the curve
// keeps its shape (or stays straight) in every size; and the transfer of a curve's
// curvature from its counterpart in another piece (a clone or a mirror).
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/GradationData.h"
#include "model/Matrix2D.h"
#include "model/PointGeometry.h"
#include "model/TransferMatrix.h"

#include "core/VynErrors.h"
#include "geometry/Segment2D.h"

#include <vector>

namespace VynSystem {

namespace {

// The 2 x 2 matrix that turns a grading out of the source piece's orientation and into
// the target's. Built before anything changes: a singular transfer is refused first.
Matrix2D inverseOrientation(const FctTransfer& transfer)
{
    Matrix2D inverse = transfer.ObtainRotationSymmetry_2x2();
    inverse.Inverse();
    return inverse;
}

} // namespace

void CurveObject::graderVectorControlToBeRightCurve(const GradationData* nest)
{
    VYN_REQUIRE(nest != nullptr);
    CDbPointVYN* start = getCurvePointByIndex(1);
    CDbPointVYN* end = getCurvePointByIndex(pointNumber());
    CDbPointVYN* control = controlPoint();
    VYN_REQUIRE(start != nullptr && end != nullptr && control != nullptr);

    *control = 0.5 * (GeoPoint2D(*start) + GeoPoint2D(*end));
    const bool graded = nest->isGradationNestDefined();
    if (graded) {
        CDbPointVYN::setVectorInIrregular(control, nest);
        for (short size = 1; size <= nest->gradationNum(); ++size) {
            GeoPoint2D startInSize;
            GeoPoint2D endInSize;
            start->transferGradationInAbsolute(size, nest, &startInSize);
            end->transferGradationInAbsolute(size, nest, &endInSize);
            control->transferAbsoluteInGradation(0.5 * (startInSize + endInSize), size);
        }
        control->tryResetGradationInRegular(nest);
    }
    calculateCurve();
    if (graded)
        calculGradationCurve(nest);
}

void CurveObject::procedureGradeVectorControlCurve(short mode, const GradationData* nest)
{
    CDbPointVYN* start = getCurvePointByIndex(1);
    CDbPointVYN* end = getCurvePointByIndex(pointNumber());
    VYN_REQUIRE(start != nullptr && end != nullptr);
    for (CDbPointVYN* control : controlPoints()) {
        VYN_REQUIRE(control != nullptr);
        const double toStart = start->distance(*control);
        const double toEnd = control->distance(*end);
        CDbPointVYN::procedureGradeVector(mode, start, control, end, nest, toStart, toStart + toEnd);
    }
}

void CurveObject::procedureGradeVectorControlCurveWithOrientation(short mode, const GradationData* nest,
                                                                  CDbPointVYN* p1, CDbPointVYN* p2, CDbPointVYN* p3)
{
    CDbPointVYN* start = getCurvePointByIndex(1);
    CDbPointVYN* end = getCurvePointByIndex(pointNumber());
    VYN_REQUIRE(start != nullptr && end != nullptr);
    for (CDbPointVYN* control : controlPoints()) {
        VYN_REQUIRE(control != nullptr);
        // An explicitly oriented control no longer follows the automatic grading.
        control->setCtrlAutoGrade(false);
        const double toStart = start->distance(*control);
        const double toEnd = control->distance(*end);
        CDbPointVYN::procedureGradeVectorWithOrientation(mode, start, control, end, nest, toStart,
                                                         toStart + toEnd, p1, p2, p3);
    }
}

void CurveObject::takeCurvature(CurveObject* source, const CDbGroupObject* sourcePiece, CDbGroupObject* targetPiece)
{
    VYN_REQUIRE(targetPiece != nullptr);
    // Both are read below: a null one is refused like the target.
    VYN_REQUIRE(source != nullptr && sourcePiece != nullptr);
    const QVector<CDbPointVYN*> sourceControls = source->controlPoints();
    QVector<CDbPointVYN*>& targetControls = controlPoints();
    VYN_REQUIRE(sourceControls.size() == targetControls.size());
    const CDbPointVYN* sourceStart = source->getCurvePointByIndex(1);
    const CDbPointVYN* sourceEnd = source->getCurvePointByIndex(source->pointNumber());
    const CDbPointVYN* targetStart = getCurvePointByIndex(1);
    const CDbPointVYN* targetEnd = getCurvePointByIndex(pointNumber());
    VYN_REQUIRE(sourceStart != nullptr && sourceEnd != nullptr && targetStart != nullptr && targetEnd != nullptr);
    for (int i = 0; i < sourceControls.size(); ++i)
        VYN_REQUIRE(sourceControls.at(i) != nullptr && targetControls.at(i) != nullptr);

    // Every position and matrix is computed before the first control moves, so a
    // refusal (too short a target chord, a singular transfer) changes nothing.
    const GeoSegment2D sourceChord(*sourceStart, *sourceEnd);
    const GeoSegment2D targetChord(*targetStart, *targetEnd);
    const FctTransfer& sourceTransfer = *sourcePiece->fCTTransfer();
    const FctTransfer& targetTransfer = *targetPiece->fCTTransfer();
    const bool mirrored = sourceTransfer.SymmetryHasPlace() != targetTransfer.SymmetryHasPlace();
    std::vector<GeoPoint2D> positions;
    positions.reserve(sourceControls.size());
    for (const CDbPointVYN* control : sourceControls) {
        GeoPoint2D position = relativePosition(*control, sourceChord, targetChord, false);
        if (mirrored)
            PointGeometry::symmetryByAxis(position, *targetStart, *targetEnd, &position);
        positions.push_back(position);
    }
    const Matrix2D outOfSource = inverseOrientation(sourceTransfer);
    const Matrix2D intoTarget = targetTransfer.ObtainRotationSymmetry_2x2();

    for (int i = 0; i < targetControls.size(); ++i) {
        CDbPointVYN* control = targetControls[i];
        *control = positions[static_cast<std::size_t>(i)];
        control->rotationGradation(outOfSource);
        control->rotationGradation(intoTarget);
    }
    calculateCurve();
}

} // namespace VynSystem
