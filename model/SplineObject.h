// SplineObject: a curve of a piece through any number of control points, shaped by a
// cubic NURBS fitted through its start, its control points and its end; the stored
// points are samples of that NURBS. SplineObjectTmp is the free-standing working copy
// that owns all its points, used to evaluate a spline in one size.
#pragma once

#include "geometry/Point2D.h"
#include "geometry/Rectangle.h"
#include "model/CurveObject.h"
#include "model/CurvePat.h"
#include "model/PointFeature.h"
#include "model/VynConjoinGlobal.h"

#include <QSharedPointer>
#include <QVector>

#include <vector>

namespace VynSystem {

class CDbGroupObject;
class CDbPointVYN;
class GabaritObject;
class GradationData;
class LineObject;
struct NumberBreakIndex;

class VYNCONJOIN_EXPORT SplineObject : public CurveObject {
public:
    // Fit tolerance of every spline fit, and the tolerance of its nearest-point searches.
    static constexpr double kFitTolerance = 1e-9;
    static constexpr double kPullBackTolerance = 1e-5;
    // generatePoints(0) gives this many samples per interval between input points.
    static constexpr short kSamplesPerInterval = 20;

    // No control point, 10 empty stored slots, the default NURBS of CurvePat.
    SplineObject();
    SplineObject(const SplineObject& source, bool copyEnds, bool copyIntermediates, DbCopy mode);
    // A member-wise copy would share the owned control and intermediate points and
    // destroy them twice: copies go through the copying constructor or duplicate().
    SplineObject(const SplineObject&) = delete;
    SplineObject& operator=(const SplineObject&) = delete;
    ~SplineObject() override;

    void reverse() override;
    void initializesAccordingLinkSource(const LineObject& source, const LineObject& target, DbCopy mode) override;
    void optimizeControlPoints(const GradationData* nest, GabaritObject* outline, double tolerance) override;
    CurveObject* duplicate(bool copyEnds, bool copyIntermediates, DbCopy mode) const override;
    void removeControlPoint(CDbGroupObject* piece, GabaritObject* outline, LineObject* line) override;
    bool insertControlPoint(CDbGroupObject* piece, GabaritObject* outline, const GeoPoint2D& position,
                            double tolerance) override;
    GeoRectangle getCurveBoundingBySize(const GradationData* nest, short size) override;
    void procedureGradeVectorControlCurve(short mode, const GradationData* nest) override;
    bool splitCurveGraded(CDbPointVYN* at, const GradationData* nest, bool flag, const GeoPoint2D* position,
                          CurveObject** first, CurveObject** second, bool* done) override;
    void allocateInternalPoints() override;
    void contronToPointOfPlan(CDbGroupObject* piece, GabaritObject* outline, LineObject* line, CDbPointVYN** point,
                              PointFeature::PointType type) override;
    GeoPoint2D getEndTangent(CDbGeoObjetVYN::e_Cote side) const override;
    bool isSpline() const override { return true; }
    double getLengthByPosition(CDbPointVYN* from, CDbPointVYN* point) override;
    void splitsCurvePositionControl(CDbPointVYN* at, short segment, CurveObject* first,
                                    CurveObject* second) override;
    bool calculateCurve() override;
    void recalculatesControl() override;
    void calculGradationCurve(const GradationData* nest) override;
    void combineCurves(const GradationData* nest, CurveObject* other, CDbPointVYN* joint, bool* fitted,
                       QVector<CDbPointVYN*>& controls, CDbPointVYN** first, CDbPointVYN** second) override;
    void graderVectorControlToBeRightCurve(const GradationData* nest) override;
    // Refits with the given end tangents (zero vectors leave the ends free).
    virtual bool calculateCurve(GeoPoint2D& startTangent, GeoPoint2D& endTangent);

    const CurvePat& fittedCurve() const { return m_fittedCurve; }
    CurvePat& fittedCurve() { return m_fittedCurve; }

protected:
    // The fit's input: the start, the control points in order, the end; empty when
    // there is no control point (two positions never make a fit).
    std::vector<GeoPoint2D> fitInputPositions() const;

    CurvePat m_fittedCurve;
};

class VYNCONJOIN_EXPORT SplineObjectTmp : public SplineObject {
public:
    // Copies every point of the source (ends included, fresh ids) and its NURBS.
    explicit SplineObjectTmp(SplineObject* source);
    SplineObjectTmp(const SplineObjectTmp&) = delete;
    SplineObjectTmp& operator=(const SplineObjectTmp&) = delete;
    // Destroys every stored point, ends included, then the control points.
    ~SplineObjectTmp() override;

    static QSharedPointer<CurveObject> convertToSpline(const GradationData* nest, CurveObject* curve,
                                                       double tolerance);

    using SplineObject::calculateCurve;
    bool calculateCurve(double tolerance);
    bool calculateCurveGradion(double tolerance, const NumberBreakIndex& size);
    const QVector<CDbPointVYN*> points();

protected:
    bool rebuildCurve(std::vector<GeoPoint2D>& inputPoints, double tolerance);

private:
    void destroyInternalPoints() override;
};

} // namespace VynSystem
