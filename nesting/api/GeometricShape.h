// One piece of a nesting job: a POLYGON element of the job document, with what
// the engine may do with it (rotation step, tilt, flips, fold, sections) and the
// placement the engine records in it for the results.
#pragma once

#include "nesting/api/LayApiGlobal.h"

#include <QObject>
#include <QPointF>
#include <QVector>

#include <memory>

class QDomElement;

namespace VynSystem {

class GeometricShapePrivate;

class LAYAPI_EXPORT GeometricShape : public QObject {
public:
    // Rotation step codes of allowRotationAngle().
    enum RotationStep {
        NoRotationStep = 0,
        HalfTurnSteps = 1,
        QuarterTurnSteps = 2,
        EighthTurnSteps = 3,
    };

    GeometricShape();
    ~GeometricShape() override;

    void parseGeometricShape(const QDomElement& polygon);

    bool allowFlipV() const;
    bool allowFlipH() const;
    bool placed() const;
    void setPlaced(bool placed);
    bool fixPosition() const;
    bool foldAble() const;
    int folded() const;
    void setFolded(int folded);
    int fliped() const;
    void setFlipped(int flipped);
    int allowRotationAngle() const;
    double allowTilt() const;
    double angle() const;
    void setRotationAngle(double angle);
    QPointF position() const;
    void setTotalTranslate(const QPointF& position);
    // Section numbers counted from 0; -1 for a section that was not a number.
    QVector<int> sectionalGroup() const;
    int size() const;
    int style() const;
    int id() const;
    int vertexCount() const;
    double area() const;
    // x0 y0 x1 y1 ...: two per vertex; null for a shape without a contour.
    const double* coordinates() const;
    // Takes ownership of `xy` (2 * vertexCount doubles), also when it refuses a negative
    // count or a null array for vertices; the centre stays as it is.
    void setCoordinates(int vertexCount, double* xy);
    // Middle of the contour's bounding box.
    QPointF center() const;

private:
    friend class GeometricShapePrivate;
    std::unique_ptr<GeometricShapePrivate> d;
};

} // namespace VynSystem
