// The whole-outline parts of the piece's transforms: rotation of the selected
// points and curve controls, scaling of the dimensions the points do not carry
// (seams, darts, folds) and the mirror in x with everything that follows the
// contour's turning sense (seams, cut contours, corners).
#include "model/GabaritObject.h"

#include "core/VynErrors.h"
#include "model/CDbExternalContour.h"
#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/Sewing.h"
#include "model/SewingCorner.h"
#include "model/SewingUserData.h"

#include <cmath>

namespace VynSystem {

namespace {

constexpr double kScaleTolerance = 0.00001;

void rotatePoint(CDbPointVYN* point, double sinA, double cosA, const GeoPoint2D& centre)
{
    point->rotation(sinA, cosA, &centre, point);
    point->rotationGradation(sinA, cosA);
}

void pointSymmetryX(CDbPointVYN* point, bool all, GabaritObject* outline)
{
    VYN_REQUIRE(point != nullptr && outline != nullptr);
    if (!all && !point->getVectorSelection())
        return;
    point->PointFeature::symmetryX();
    point->symmetryGradationX();
}

// A dimension of no size stays exactly as it is.
double scaledDimension(double value, double factor)
{
    return std::abs(value) <= kScaleTolerance ? value : value * factor;
}

} // namespace

void GabaritObject::rotationGabarit(CDbGroupObject* piece, const GeoPoint2D& centre, double angle)
{
    VYN_REQUIRE(piece != nullptr);
    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    // Curve interiors are recalculated from their controls by the piece's recompute.
    if (CDbPointVYN* head = gabaritFirstContourVector()) {
        CDbPointVYN* point = head;
        do {
            if (point->getVectorSelection() && point->type() != PointFeature::TypeCurve)
                rotatePoint(point, sinA, cosA, centre);
            point = gabaritNextContourVector();
        } while (point != head);
    }
    for (CurveObject* curve = m_firstCurve; curve != nullptr; curve = curve->next()) {
        if (!curve->getSelectionCurveControl())
            continue;
        for (CDbPointVYN* control : curve->controlPoints())
            rotatePoint(control, sinA, cosA, centre);
    }
    for (short index = 1; SewingUserData::getSewingUserByIndex(piece, index); ++index)
        VYN_THROW(UnsupportedFeature, QStringLiteral("User seams are not turned with their outline yet"));
}

void GabaritObject::scale(double sx, double sy, bool withSeams)
{
    if (withSeams) {
        for (Sewing* seam = m_firstSewing; seam != nullptr; seam = seam->getNextSewing())
            seam->Scale(sx, sy);
    }
    // A dart or fold keeps its shape only under a uniform scaling.
    if (std::abs(sx - sy) > kScaleTolerance)
        return;
    for (DartContour* dart = m_firstDart; dart != nullptr; dart = dart->pICGabGetDartNext()) {
        dart->pICSetDistPunche(scaledDimension(dart->pICGetDistPunche(), sx));
        dart->pICSetLengthGoneA(scaledDimension(dart->pICGetLengthGoneA(), sx));
        dart->pICSetLengthGoneB(scaledDimension(dart->pICGetLengthGoneB(), sx));
        dart->pICSetInternalWidth(scaledDimension(dart->pICGetInternalWidth(), sx));
    }
    for (Fold* fold = m_firstFold; fold != nullptr; fold = fold->PLI_getNextFold()) {
        for (short side : {1, 2})
            fold->PLI_setPunchDist(side, scaledDimension(fold->PLI_getPunchesDist(side), sx));
    }
}

void GabaritObject::symmetryX(bool all)
{
    const bool wasClockwise = isClockwiseRotation();
    if (CDbPointVYN* head = m_firstContourVector) {
        CDbPointVYN* point = head;
        do {
            pointSymmetryX(point, all, this);
            point = point->next();
        } while (point != head);
    }
    for (CDbPointVYN* point : m_internalVectors)
        pointSymmetryX(point, all, this);
    for (CurveObject* curve = m_firstCurve; curve != nullptr; curve = curve->next()) {
        for (CDbPointVYN* control : curve->controlPoints())
            pointSymmetryX(control, all, this);
        if (curve->getSelectionCurve())
            curve->calculateCurve();
    }

    const bool flipped = wasClockwise != isClockwiseRotation();
    for (Sewing* seam = m_firstSewing; seam != nullptr; seam = seam->getNextSewing()) {
        if (all)
            seam->symmetryX();
        if (flipped)
            seam->reverseAfterSymmetry();
    }
    if (flipped) {
        for (CDbExternalContour* contour : m_externalContours) {
            for (CDbObjetVYN* element : contour->getContours()) {
                if (auto* point = dynamic_cast<CDbPointVYN*>(element)) {
                    pointSymmetryX(point, true, this);
                } else if (auto* curve = dynamic_cast<CurveObject*>(element)) {
                    for (CDbPointVYN* control : curve->controlPoints())
                        pointSymmetryX(control, true, this);
                    for (short i = 2; i < curve->pointNumber(); ++i)
                        pointSymmetryX(curve->getCurvePointByIndex(i), true, this);
                }
            }
            contour->revertContour();
        }
        for (SewingCorner* corner = m_firstSewingCorner; corner != nullptr; corner = corner->getNextSewingCorner())
            corner->reverseSymmetry();
    }
    if (all) {
        for (DartContour* dart = m_firstDart; dart != nullptr; dart = dart->pICGabGetDartNext()) {
            if (dart->pICGabIsInCouture(this))
                dart->pICSymmetryX();
        }
        for (Fold* fold = m_firstFold; fold != nullptr; fold = fold->PLI_getNextFold()) {
            if (fold->PLI_gabIsInCouture(this))
                fold->symmetryX();
        }
    }
}

} // namespace VynSystem
