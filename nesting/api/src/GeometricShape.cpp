// Reading a POLYGON element into a shape. The contour path is counted before
// anything is allocated, so a VERTEXS that does not match its numbers costs nothing.
#include "nesting/api/GeometricShape.h"

#include "ElementValues.h"

#include "core/VynErrors.h"

#include <QDomElement>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace VynSystem {

using namespace JobDocument;

class GeometricShapePrivate {
public:
    explicit GeometricShapePrivate(GeometricShape* shape);

    void parseContourPath(const QDomElement& element);
    void parseRotate(const QDomElement& element) { rotationStep = rotationStepCode(readInteger(element)); }
    void parseTilt(const QDomElement& element) { tilt = readReal(element); }
    void parseFlipable(const QDomElement& element);
    void parseFoldable(const QDomElement& element) { foldable = readFlag(element); }
    void parseSectionId(const QDomElement& element);
    void parsePosition(const QDomElement& element) { position = readElementPoint(element); }
    void parseFixPosition(const QDomElement& element) { fixPosition = readFlag(element); }
    void parsePlaced(const QDomElement& element) { placed = readFlag(element); }
    void parseFliped(const QDomElement& element) { flipped = readInteger(element); }
    void parseAngle(const QDomElement& element) { angle = readReal(element); }

    static int rotationStepCode(int degrees);

    bool flipVAllowed = false;
    bool flipHAllowed = false;
    bool placed = false;
    bool fixPosition = false;
    bool foldable = true;
    int folded = 0;
    int flipped = 0;
    int rotationStep = GeometricShape::NoRotationStep;
    double tilt = 0.0;
    double angle = 0.0;
    QPointF position;
    QVector<int> sectionGroup{0};
    int size = 0;
    int style = 0;
    int id = -1;
    int vertexCount = 0;
    double area = 0.0;
    std::unique_ptr<double[]> coordinates;
    QPointF centre;
    HandlerTable<GeometricShapePrivate> handlers;
    GeometricShape* const q;
};

GeometricShapePrivate::GeometricShapePrivate(GeometricShape* shape)
    : q(shape)
{
    handlers.insert(QStringLiteral("CONTOUR"), &GeometricShapePrivate::parseContourPath);
    handlers.insert(QStringLiteral("ROTATE"), &GeometricShapePrivate::parseRotate);
    handlers.insert(QStringLiteral("TILT"), &GeometricShapePrivate::parseTilt);
    handlers.insert(QStringLiteral("FLIPABLE"), &GeometricShapePrivate::parseFlipable);
    handlers.insert(QStringLiteral("FOLDABLE"), &GeometricShapePrivate::parseFoldable);
    handlers.insert(QStringLiteral("SECTION_ID"), &GeometricShapePrivate::parseSectionId);
    handlers.insert(QStringLiteral("POSITION"), &GeometricShapePrivate::parsePosition);
    handlers.insert(QStringLiteral("FIXPOSITION"), &GeometricShapePrivate::parseFixPosition);
    handlers.insert(QStringLiteral("PLACED"), &GeometricShapePrivate::parsePlaced);
    handlers.insert(QStringLiteral("FLIPED"), &GeometricShapePrivate::parseFliped);
    handlers.insert(QStringLiteral("ANGLE"), &GeometricShapePrivate::parseAngle);
}

int GeometricShapePrivate::rotationStepCode(int degrees)
{
    switch (degrees) {
    case 45:
        return GeometricShape::EighthTurnSteps;
    case 90:
        return GeometricShape::QuarterTurnSteps;
    case 180:
        return GeometricShape::HalfTurnSteps;
    default:
        return GeometricShape::NoRotationStep;
    }
}

// The writers put "M x y L x y ..." with every number followed by a blank; commas
// are not separators, so "0,0" is one part that is not a number.
void GeometricShapePrivate::parseContourPath(const QDomElement& element)
{
    static const QRegularExpression separators(QStringLiteral("[MLZ|\\s]+"));
    const int declaredCount = integerAttribute(element, QStringLiteral("VERTEXS"));
    const QStringList parts = element.text().split(separators, Qt::SkipEmptyParts);
    if (declaredCount < 0 || qint64(parts.size()) != 2 * qint64(declaredCount)) {
        vertexCount = 0;
        coordinates.reset();
        return;
    }
    std::unique_ptr<double[]> xy(new double[2 * std::size_t(declaredCount)]());
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    bool complete = true;
    for (int vertex = 0; vertex < declaredCount; ++vertex) {
        bool xIsNumber = false;
        bool yIsNumber = false;
        const double x = parts.at(2 * vertex).toDouble(&xIsNumber);
        const double y = parts.at(2 * vertex + 1).toDouble(&yIsNumber);
        if (!xIsNumber || !yIsNumber) {
            complete = false; // the rest stays zero
            break;
        }
        xy[2 * vertex] = x;
        xy[2 * vertex + 1] = y;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    vertexCount = declaredCount;
    coordinates = std::move(xy);
    // An empty contour has no bounding box: the centre keeps its value.
    if (complete && declaredCount > 0)
        centre = QPointF((minX + maxX) / 2, (minY + maxY) / 2);
}

void GeometricShapePrivate::parseFlipable(const QDomElement& element)
{
    flipVAllowed = flagAttribute(element, QStringLiteral("X"));
    flipHAllowed = flagAttribute(element, QStringLiteral("Y"));
}

// Sections count from 1 in the document and from 0 here. Parts are split at single
// blanks so that an empty part keeps its place (as -1).
void GeometricShapePrivate::parseSectionId(const QDomElement& element)
{
    const QStringList parts = element.text().split(QLatin1Char(' '));
    sectionGroup.resize(parts.size());
    for (int i = 0; i < parts.size(); ++i) {
        bool isNumber = false;
        const int section = parts.at(i).toInt(&isNumber);
        sectionGroup[i] = isNumber ? section - 1 : -1;
    }
}

GeometricShape::GeometricShape()
    : d(new GeometricShapePrivate(this))
{
}

GeometricShape::~GeometricShape() = default;

void GeometricShape::parseGeometricShape(const QDomElement& polygon)
{
    d->size = integerAttribute(polygon, QStringLiteral("SIZE"));
    d->style = integerAttribute(polygon, QStringLiteral("TYPE"));
    d->id = integerAttribute(polygon, QStringLiteral("ID"));
    d->area = realAttribute(polygon, QStringLiteral("AREA"));
    dispatchChildElements(polygon, *d, d->handlers);
}

bool GeometricShape::allowFlipV() const { return d->flipVAllowed; }
bool GeometricShape::allowFlipH() const { return d->flipHAllowed; }
bool GeometricShape::placed() const { return d->placed; }
void GeometricShape::setPlaced(bool placed) { d->placed = placed; }
bool GeometricShape::fixPosition() const { return d->fixPosition; }
bool GeometricShape::foldAble() const { return d->foldable; }
int GeometricShape::folded() const { return d->folded; }
void GeometricShape::setFolded(int folded) { d->folded = folded; }
int GeometricShape::fliped() const { return d->flipped; }
void GeometricShape::setFlipped(int flipped) { d->flipped = flipped; }
int GeometricShape::allowRotationAngle() const { return d->rotationStep; }
double GeometricShape::allowTilt() const { return d->tilt; }
double GeometricShape::angle() const { return d->angle; }
void GeometricShape::setRotationAngle(double angle) { d->angle = angle; }
QPointF GeometricShape::position() const { return d->position; }
void GeometricShape::setTotalTranslate(const QPointF& position) { d->position = position; }
QVector<int> GeometricShape::sectionalGroup() const { return d->sectionGroup; }
int GeometricShape::size() const { return d->size; }
int GeometricShape::style() const { return d->style; }
int GeometricShape::id() const { return d->id; }
int GeometricShape::vertexCount() const { return d->vertexCount; }
double GeometricShape::area() const { return d->area; }
const double* GeometricShape::coordinates() const { return d->coordinates.get(); }
QPointF GeometricShape::center() const { return d->centre; }

void GeometricShape::setCoordinates(int vertexCount, double* xy)
{
    std::unique_ptr<double[]> adopted(xy); // ours even when refused
    VYN_REQUIRE(vertexCount >= 0 && (vertexCount == 0 || adopted));
    d->vertexCount = vertexCount;
    d->coordinates = std::move(adopted);
}

} // namespace VynSystem
