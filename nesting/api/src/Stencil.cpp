// Reading a STENCIL element: one shape per POLYGON, in document order.
#include "nesting/api/Stencil.h"

#include "nesting/api/GeometricShape.h"

#include "ElementValues.h"

#include <QDomElement>

namespace VynSystem {

using namespace JobDocument;

class StencilPrivate {
public:
    explicit StencilPrivate(Stencil* stencil);
    ~StencilPrivate() { qDeleteAll(shapes); }

    void parsePolygon(const QDomElement& element);

    int id = 0;
    QVector<GeometricShape*> shapes;
    HandlerTable<StencilPrivate> handlers;
    Stencil* const q;
};

StencilPrivate::StencilPrivate(Stencil* stencil)
    : q(stencil)
{
    handlers.insert(QStringLiteral("POLYGON"), &StencilPrivate::parsePolygon);
}

void StencilPrivate::parsePolygon(const QDomElement& element)
{
    std::unique_ptr<GeometricShape> shape(new GeometricShape);
    shape->parseGeometricShape(element);
    shapes.append(shape.release());
}

Stencil::Stencil()
    : d(new StencilPrivate(this))
{
}

Stencil::~Stencil() = default;

void Stencil::parseStencil(const QDomElement& stencil)
{
    d->id = integerAttribute(stencil, QStringLiteral("ID"));
    dispatchChildElements(stencil, *d, d->handlers);
}

QVector<GeometricShape*> Stencil::geometricShapes() const
{
    return d->shapes;
}

} // namespace VynSystem
