// Shapes and stencils read from POLYGON and STENCIL elements: defaults, the value
// rules, the contour path and the section group.
#include "nesting/api/GeometricShape.h"
#include "nesting/api/Stencil.h"

#include "JobDocumentFixture.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <QDomElement>

#include <memory>
#include <vector>

using namespace VynSystem;
using LayApiTest::elementDocument;

namespace {

std::unique_ptr<GeometricShape> shapeFrom(const QString& polygonXml)
{
    const QDomDocument document = elementDocument(polygonXml);
    std::unique_ptr<GeometricShape> shape(new GeometricShape);
    shape->parseGeometricShape(document.documentElement());
    return shape;
}

std::vector<double> coordinatesOf(const GeometricShape& shape)
{
    const double* xy = shape.coordinates();
    return xy ? std::vector<double>(xy, xy + 2 * shape.vertexCount()) : std::vector<double>();
}

} // namespace

TEST(GeometricShape, PolygonWithoutAttributesKeepsTheDefaults)
{
    const auto shape = shapeFrom(QStringLiteral("<POLYGON/>"));
    EXPECT_EQ(shape->size(), 0);
    EXPECT_EQ(shape->style(), 0);
    EXPECT_EQ(shape->id(), 0); // a missing ID replaces the -1 of construction
    EXPECT_EQ(shape->area(), 0.0);
    EXPECT_TRUE(shape->foldAble());
    EXPECT_FALSE(shape->placed());
    EXPECT_EQ(shape->sectionalGroup(), QVector<int>{0});
    EXPECT_EQ(shape->vertexCount(), 0);
    EXPECT_EQ(shape->coordinates(), nullptr);
    EXPECT_EQ(GeometricShape().id(), -1);
}

TEST(GeometricShape, ReadsAttributesAndChildElements)
{
    const auto shape = shapeFrom(QStringLiteral(
        "<POLYGON SIZE='3' TYPE='2' ID='17' AREA='12.5'>"
        "<TILT>1.5</TILT><FOLDABLE>FALSE</FOLDABLE><POSITION X='4.25' Y='-2'/>"
        "<FIXPOSITION>TRUE</FIXPOSITION><PLACED>TRUE</PLACED><FLIPED>1</FLIPED>"
        "<ANGLE>90</ANGLE><UNKNOWN>7</UNKNOWN><ANGLE>180</ANGLE></POLYGON>"));
    EXPECT_EQ(shape->size(), 3);
    EXPECT_EQ(shape->style(), 2);
    EXPECT_EQ(shape->id(), 17);
    EXPECT_EQ(shape->area(), 12.5);
    EXPECT_EQ(shape->allowTilt(), 1.5);
    EXPECT_FALSE(shape->foldAble());
    EXPECT_EQ(shape->position(), QPointF(4.25, -2));
    EXPECT_TRUE(shape->fixPosition());
    EXPECT_TRUE(shape->placed());
    EXPECT_EQ(shape->fliped(), 1);
    EXPECT_EQ(shape->angle(), 180.0); // read twice: the later one wins
}

TEST(GeometricShape, RotateGivesTheStepCode)
{
    const struct {
        const char* text;
        int code;
    } cases[] = {
        {"45", GeometricShape::EighthTurnSteps}, {"90", GeometricShape::QuarterTurnSteps},
        {"180", GeometricShape::HalfTurnSteps},  {"30", GeometricShape::NoRotationStep},
        {"abc", GeometricShape::NoRotationStep}, {"", GeometricShape::NoRotationStep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto shape = shapeFrom(QStringLiteral("<POLYGON><ROTATE>%1</ROTATE></POLYGON>").arg(QLatin1String(c.text)));
        EXPECT_EQ(shape->allowRotationAngle(), c.code);
    }
}

TEST(GeometricShape, FlipableAllowsOnlyWithCapitalTrue)
{
    const auto shape = shapeFrom(QStringLiteral("<POLYGON><FLIPABLE X='TRUE' Y='true'/></POLYGON>"));
    EXPECT_TRUE(shape->allowFlipV());
    EXPECT_FALSE(shape->allowFlipH());
}

TEST(GeometricShape, ContourIsReadOnlyWhenItsNumbersMatchTheVertexCount)
{
    const struct {
        const char* name;
        const char* contour;
        int vertexCount;
        std::vector<double> coordinates;
        QPointF centre; // (9, 9) is the shape's centre before the contour
    } cases[] = {
        {"path of the writers", "<CONTOUR VERTEXS='4'>M 0 0 L 10 0 L 10 20 L 0 20 Z</CONTOUR>", 4,
         {0, 0, 10, 0, 10, 20, 0, 20}, QPointF(5, 10)},
        {"blanks and line breaks", "<CONTOUR VERTEXS='3'>1 2\n 5   2\n\t3 8</CONTOUR>", 3, {1, 2, 5, 2, 3, 8},
         QPointF(3, 5)},
        {"bar separator", "<CONTOUR VERTEXS='2'>1|2|3|4</CONTOUR>", 2, {1, 2, 3, 4}, QPointF(2, 3)},
        {"five numbers for three vertices", "<CONTOUR VERTEXS='3'>1 2 5 2 3</CONTOUR>", 0, {}, QPointF(9, 9)},
        {"seven numbers for three vertices", "<CONTOUR VERTEXS='3'>1 2 5 2 3 8 9</CONTOUR>", 0, {}, QPointF(9, 9)},
        {"negative count", "<CONTOUR VERTEXS='-2'>1 2 3 4</CONTOUR>", 0, {}, QPointF(9, 9)},
        {"huge count, nothing allocated", "<CONTOUR VERTEXS='2147483647'>1 2</CONTOUR>", 0, {}, QPointF(9, 9)},
        {"count not a number", "<CONTOUR VERTEXS='three'>1 2 3 4 5 6</CONTOUR>", 0, {}, QPointF(9, 9)},
        {"empty contour", "<CONTOUR VERTEXS='0'></CONTOUR>", 0, {}, QPointF(9, 9)},
        {"non-number stops, the rest zero", "<CONTOUR VERTEXS='3'>1 2 x 4 5 6</CONTOUR>", 3, {1, 2, 0, 0, 0, 0},
         QPointF(9, 9)},
        {"a comma joins two numbers into a non-number", "<CONTOUR VERTEXS='2'>0,0 1,1 2 2</CONTOUR>", 2, {0, 0, 0, 0},
         QPointF(9, 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A first contour sets the centre to (9, 9): a contour not read must keep it.
        const auto shape = shapeFrom(QStringLiteral("<POLYGON><CONTOUR VERTEXS='2'>8 8 10 10</CONTOUR>%1</POLYGON>")
                                         .arg(QLatin1String(c.contour)));
        EXPECT_EQ(shape->vertexCount(), c.vertexCount);
        EXPECT_EQ(coordinatesOf(*shape), c.coordinates);
        EXPECT_EQ(shape->center(), c.centre);
    }
}

TEST(GeometricShape, SectionIdCountsFromZeroAndKeepsEmptyParts)
{
    const struct {
        const char* text;
        QVector<int> group;
    } cases[] = {
        {"1 3", {0, 2}}, {"2", {1}}, {"1  3", {0, -1, 2}}, {"", {-1}}, {"1 x", {0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto shape = shapeFrom(QStringLiteral("<POLYGON><SECTION_ID>%1</SECTION_ID></POLYGON>").arg(QLatin1String(c.text)));
        EXPECT_EQ(shape->sectionalGroup(), c.group);
    }
}

TEST(GeometricShape, SetCoordinatesTakesTheArrayAndKeepsTheCentre)
{
    const auto shape = shapeFrom(QStringLiteral("<POLYGON><CONTOUR VERTEXS='3'>0 0 4 0 0 2</CONTOUR></POLYGON>"));
    ASSERT_EQ(shape->center(), QPointF(2, 1));
    double* xy = new double[8]{0, 0, 1, 0, 1, 1, 0, 1};
    shape->setCoordinates(4, xy);
    EXPECT_EQ(shape->vertexCount(), 4);
    EXPECT_EQ(shape->coordinates(), xy);
    EXPECT_EQ(shape->center(), QPointF(2, 1));

    // Refused counts change nothing; the refused array is still taken and freed.
    EXPECT_THROW(shape->setCoordinates(-1, new double[2]{1, 2}), AssertionError);
    EXPECT_THROW(shape->setCoordinates(2, nullptr), AssertionError);
    EXPECT_EQ(shape->vertexCount(), 4);
    EXPECT_EQ(shape->coordinates(), xy);
}

TEST(GeometricShape, WritersRecordThePlacement)
{
    GeometricShape shape;
    shape.setPlaced(true);
    shape.setTotalTranslate(QPointF(3.5, -1));
    shape.setRotationAngle(90);
    shape.setFlipped(1);
    shape.setFolded(2);
    EXPECT_TRUE(shape.placed());
    EXPECT_EQ(shape.position(), QPointF(3.5, -1));
    EXPECT_EQ(shape.angle(), 90.0);
    EXPECT_EQ(shape.fliped(), 1);
    EXPECT_EQ(shape.folded(), 2);
}

TEST(Stencil, ReadsItsPolygonsInDocumentOrder)
{
    const QDomDocument document = elementDocument(QStringLiteral(
        "<STENCIL ID='4'><POLYGON ID='7'/><NOTE/><POLYGON ID='3'/><POLYGON ID='9'/></STENCIL>"));
    Stencil stencil;
    stencil.parseStencil(document.documentElement());
    const QVector<GeometricShape*> shapes = stencil.geometricShapes();
    ASSERT_EQ(shapes.size(), 3);
    EXPECT_EQ(shapes.at(0)->id(), 7);
    EXPECT_EQ(shapes.at(1)->id(), 3);
    EXPECT_EQ(shapes.at(2)->id(), 9);
}
