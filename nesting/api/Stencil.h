// One STENCIL element of a nesting job: the shapes of one pattern piece, one per copy to cut.
#pragma once

#include "nesting/api/LayApiGlobal.h"

#include <QObject>
#include <QVector>

#include <memory>

class QDomElement;

namespace VynSystem {

class GeometricShape;
class StencilPrivate;

class LAYAPI_EXPORT Stencil : public QObject {
public:
    Stencil();
    ~Stencil() override;

    void parseStencil(const QDomElement& stencil);
    // In document order; the shapes stay owned by the stencil.
    QVector<GeometricShape*> geometricShapes() const;

private:
    friend class StencilPrivate;
    std::unique_ptr<StencilPrivate> d;
};

} // namespace VynSystem
