// Fusion of two contour curves that meet at a joint into one curve (a spline when either
// is one), and the turning of a straight contour segment into a curve that stays straight. The two free helpers
// give the fused control: one curve negligible, or the crossing of the end tangents.
#include "model/CurveObject.h"

#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/GabaritManip.h"
#include "model/GabaritObject.h"
#include "model/PointGeometry.h"
#include "model/SplineObject.h"
#include "model/SizeParam.h"

#include "core/VynErrors.h"

#include <cmath>
#include <limits>
#include <memory>

namespace VynSystem {

namespace {

// Below this both end turns count as none: the two curves are straight.
constexpr double kStraightTurnRadians = 0.00001;

// Destroys the points a combination left in a list, except the one the caller keeps.
void destroyListExcept(QVector<CDbPointVYN*>& list, const CDbPointVYN* kept)
{
    for (CDbPointVYN*& point : list) {
        if (point != nullptr && point != kept)
            CDbPointVYN::destroyVectorObject(&point);
    }
    list.clear();
}

// The order of the segment p-q along the contour: its first end, or null when p and q
// are not contour neighbours.
CDbPointVYN* firstEndOfSegment(CDbPointVYN* p, CDbPointVYN* q)
{
    if (p->next() == q && q->previous() == p)
        return p;
    if (q->next() == p && p->previous() == q)
        return q;
    return nullptr;
}

struct PointDestroyer {
    void operator()(CDbPointVYN* point) const { CDbPointVYN::destroyVectorObject(&point); }
};

// A curve that never joined an outline: its slots are empty, its control is its own.
struct UnplacedCurveDestroyer {
    void operator()(CurveObject* curve) const { CurveObject::destroyCurve(&curve); }
};

bool outlineHoldsCurve(const GabaritObject* outline, const CurveObject* curve)
{
    for (const CurveObject* held = outline->getFirstCurve(); held != nullptr; held = held->next()) {
        if (held == curve)
            return true;
    }
    return false;
}

} // namespace

bool CurveObject::testFusionCurves(const GradationData* nest, CurveObject* other, CDbPointVYN* joint,
                                   double tolerance, CDbPointVYN* newControl, double* deviation)
{
    VYN_REQUIRE(other != nullptr && joint != nullptr && newControl != nullptr && deviation != nullptr);
    CDbPointVYN* thisFar = getOtherEndPoint(joint);
    CDbPointVYN* otherFar = other->getOtherEndPoint(joint);
    if (thisFar == otherFar) {
        // The two curves close a loop: one quadratic cannot replace them.
        *deviation = std::numeric_limits<double>::max();
        return false;
    }
    QVector<CDbPointVYN*> controls;
    controls.append(newControl);
    bool done = false;
    try {
        combineCurves(nest, other, joint, &done, controls, &thisFar, &otherFar);
    } catch (...) {
        destroyListExcept(controls, newControl);
        throw;
    }
    // A spline partner replaces the list with copies that only a new spline would own.
    destroyListExcept(controls, newControl);
    if (!done)
        return false;
    *deviation = calculatedDifferenceCurveWithAttached(other, joint, newControl, SizeParam::k_Ignore_Gradation);
    return tolerance >= *deviation;
}

void CurveObject::tryCombineCurves(CDbGroupObject* piece, GabaritObject* outline, CurveObject* a, CurveObject* b,
                                   CDbPointVYN** joint, bool* combined, QVector<CDbID> excludedIds)
{
    VYN_REQUIRE(outline != nullptr && a != nullptr && b != nullptr);
    VYN_REQUIRE(joint != nullptr && *joint != nullptr && combined != nullptr);
    const GradationData* nest = piece != nullptr ? piece->getGradation() : nullptr;

    std::unique_ptr<CDbPointVYN, PointDestroyer> fusedControl(CDbPointVYN::newVectorObject());
    QVector<CDbPointVYN*> controls;
    controls.append(fusedControl.get());
    *combined = false;
    CDbPointVYN* aFar = nullptr;
    CDbPointVYN* bFar = nullptr;
    try {
        a->combineCurves(nest, b, *joint, combined, controls, &aFar, &bFar);
    } catch (...) {
        destroyListExcept(controls, fusedControl.get());
        *combined = false;
        throw;
    }
    const bool spline = a->isSpline() || b->isSpline();
    if (!*combined) {
        destroyListExcept(controls, fusedControl.get());
        return;
    }

    // Everything that could refuse is checked, and the model made, while the outline
    // is still whole; the model only lends its shape to the copy that joins the outline.
    struct ModelDestroyer {
        void operator()(CurveObject* curve) const { CurveObject::emptyAndDestroyCurve(curve); }
    };
    std::unique_ptr<CurveObject, ModelDestroyer> model;
    try {
        if (!outlineHoldsCurve(outline, a) || !outlineHoldsCurve(outline, b) || !outline->isVectorContour(*joint))
            VYN_INVALID_OPERATION();
        if (spline) {
            // The listed controls run from aFar to bFar; the excluded ones are dropped.
            auto* fused = new SplineObject();
            model.reset(fused);
            for (CDbPointVYN*& listed : controls) {
                if (listed == nullptr || listed == fusedControl.get())
                    continue;
                if (excludedIds.contains(listed->Num_ID())) {
                    CDbPointVYN::destroyVectorObject(&listed);
                } else {
                    fused->controlPoints().append(listed);
                    listed = nullptr;
                }
            }
            controls.clear();
            // A spline without a control has no intermediate points to link into the
            // contour: refused while nothing has changed.
            VYN_REQUIRE(!fused->controlPoints().isEmpty());
            fused->setEndPoint(CDbGeoObjetVYN::begin, aFar);
            fused->setEndPoint(CDbGeoObjetVYN::end, bFar);
            fused->allocateInternalPoints();
            fused->calculateCurve();
        } else {
            destroyListExcept(controls, fusedControl.get());
            std::unique_ptr<CurveObject, UnplacedCurveDestroyer> quadratic(CurveObject::create());
            fusedControl->copyVector(quadratic->controlPoint());
            model.reset(quadratic.release());
        }
    } catch (...) {
        destroyListExcept(controls, fusedControl.get());
        *combined = false;
        throw;
    }

    outline->removeAndDestroyContourCurve(piece, &a);
    outline->removeAndDestroyContourCurve(piece, &b);
    CDbPointVYN::gabaritRemoveContourVector(piece, outline, *joint, true);
    CDbPointVYN::destroyVectorObject(joint);
    outline->gabaritAddContourVectorBetween(fusedControl.get(), aFar, bFar, piece);
    CDbPointVYN* onRing = fusedControl.release(); // the ring holds it until the curve building destroys it

    CurveObject* fused = model.get();
    QVector<CDbPointVYN*> onContour;
    onContour.append(onRing);
    generateCurveBetween(piece, outline, aFar, bFar, onContour, &fused);
    fused->calculateCurve();
}

void CurveObject::transformSegmentContourByCurveRight(CDbGroupObject* piece, GabaritObject* outline,
                                                      CDbPointVYN* p, CDbPointVYN* q, CurveObject** curve)
{
    VYN_REQUIRE(piece != nullptr && outline != nullptr && p != nullptr && q != nullptr);
    // Checked before the new point exists, so a refusal leaks nothing.
    CDbPointVYN* first = firstEndOfSegment(p, q);
    VYN_REQUIRE(first != nullptr && outline->isVectorContour(first));
    CDbPointVYN* second = first == p ? q : p;
    // A quadratic model is graded straight afterwards, which needs the piece's nest.
    const bool quadratic = curve != nullptr && *curve != nullptr && !(*curve)->isSpline();
    VYN_REQUIRE(!quadratic || piece->getGradation() != nullptr);

    CDbPointVYN* onChord = CDbPointVYN::newVectorObject();
    outline->gabaritAddContourVectorAfter(onChord, first, nullptr);
    *onChord = p->position().midpoint(q->position());

    CurveObject* noModel = nullptr;
    CurveObject** result = curve != nullptr ? curve : &noModel;
    QVector<CDbPointVYN*> points;
    points.append(onChord);
    try {
        generateCurveBetween(piece, outline, first, second, points, result);
    } catch (const UnsupportedFeature&) {
        // Refused (seams without their code) before it touched anything: take the point
        // back out.
        GabaritManip::detachVectorFromContour(outline, onChord);
        CDbPointVYN::destroyVectorObject(&onChord);
        throw;
    }
    CurveObject* built = *result;
    if (built->isSpline())
        built->calculateCurve();
    else
        built->graderVectorControlToBeRightCurve(piece->getGradation());
}

bool methodDisregardsOneOfTheCurves(const GradationData* nest, CurveObject* a, CurveObject* b, CDbPointVYN* joint,
                                    CDbPointVYN* control)
{
    VYN_REQUIRE(nest != nullptr && a != nullptr && b != nullptr && joint != nullptr && control != nullptr);
    CDbPointVYN* kept = nullptr;
    const bool negligible =
        contributionCurveNegligible(nest, a, b, joint, &kept) || contributionCurveNegligible(nest, b, a, joint, &kept);
    if (!negligible)
        return false;
    kept->copyVector(control);
    return true;
}

bool newControlMethod(CurveObject* a, CurveObject* b, CDbPointVYN* joint, CDbPointVYN* aEnd, CDbPointVYN* bEnd,
                      CDbPointVYN* control, double* deviation)
{
    VYN_REQUIRE(a != nullptr && b != nullptr && joint != nullptr && aEnd != nullptr && bEnd != nullptr);
    VYN_REQUIRE(control != nullptr && deviation != nullptr);
    const GeoPoint2D aControl = a->controlPoint()->position();
    const GeoPoint2D bControl = b->controlPoint()->position();
    const GeoPoint2D jointPosition = joint->position();
    const GeoPoint2D aFar = aEnd->position();
    const GeoPoint2D bFar = bEnd->position();

    // The line of the two controls, moved parallel to itself through the joint.
    GeoPoint2D foot;
    PointGeometry::Projection(&jointPosition, &aControl, &bControl, &foot);
    const GeoPoint2D shift = jointPosition - foot;
    const GeoPoint2D aShifted = aControl + shift;
    const GeoPoint2D bShifted = bControl + shift;

    // Both curves must turn the same way (or neither turn): an S cannot be one quadratic.
    const double alpha = PointGeometry::vectorAngle(&aFar, &aShifted, &jointPosition, &aShifted);
    const double beta = PointGeometry::vectorAngle(&jointPosition, &bShifted, &bFar, &bShifted);
    const bool straight = std::fabs(alpha) <= kStraightTurnRadians && std::fabs(beta) <= kStraightTurnRadians;
    const bool sameTurn = (alpha > 0.0 && beta > 0.0) || (alpha < 0.0 && beta < 0.0);
    if (!straight && !sameTurn)
        return false;
    if (PointGeometry::isParallelLine(&aFar, &aShifted, &bFar, &bShifted))
        return false;

    GeoPoint2D crossing;
    PointGeometry::interLine(&aFar, &aShifted, &bFar, &bShifted, &crossing);
    joint->copyVector(control);
    *control = crossing;

    // The crossing must lie ahead of both ends along the curves' own tangents.
    const bool aheadOfA = (aControl - aFar).dotProduct(crossing - aFar) > 0.0;
    const bool aheadOfB = (bControl - bFar).dotProduct(crossing - bFar) > 0.0;
    if (!aheadOfA || !aheadOfB)
        return false;
    *deviation = a->calculatedDifferenceCurveWithAttached(b, joint, control, SizeParam::k_Ignore_Gradation);
    return true;
}

} // namespace VynSystem
