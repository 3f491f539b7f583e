// The garment strip-packing instances nested on one unlimited frame and
// checked independently with Clipper.
#include "nesting/bench/EsicupInstance.h"
#include "nesting/bench/LayoutCheck.h"

#include "NesterTestSupport.h"

#include <QBuffer>

using namespace VynSystem;
using namespace VynSystem::VynNester;

namespace {

struct InstanceCase {
    const char* name;
    int pieces;
    double width;
    double density; // as this nester computes it
    double length;
};

const InstanceCase kInstances[] = {
    {"shirts", 99, 40, 0.800, 67.49},
    {"trousers", 64, 79, 0.736, 296.04},
};

// Half a point of density.
constexpr double kDensityTolerance = 0.005;

EsicupInstance loadInstance(const char* name)
{
    EsicupInstance instance;
    QString error;
    const bool ok = readEsicupInstance(QStringLiteral(VYN_ESICUP_DIR "/%1.xml").arg(QLatin1String(name)), instance, error);
    EXPECT_TRUE(ok) << qPrintable(error);
    return instance;
}

class StripInstanceTest : public NesterTest, public ::testing::WithParamInterface<InstanceCase> {
protected:
    VynNesterEngine* engine = VynNesterEngine::instance();
};

TEST_P(StripInstanceTest, StripLayoutIsValidAtTheExpectedDensity)
{
    const InstanceCase& c = GetParam();
    const EsicupInstance instance = loadInstance(c.name);
    ASSERT_EQ(instance.pieces.size(), c.pieces);
    ASSERT_EQ(instance.width, c.width);
    const SimpleOutput output = engine->simpleNest(instance.pieces, 0, 0, float(instance.width));
    const LayoutReport report = checkLayout(instance.pieces, output, instance.width);
    EXPECT_EQ(report.frames, 1);
    EXPECT_EQ(report.missing, 0);
    EXPECT_EQ(report.repeated, 0);
    EXPECT_EQ(report.outside, 0);
    EXPECT_EQ(report.overlaps, 0);
    EXPECT_EQ(output.placedCount, c.pieces);
    EXPECT_NEAR(report.density, c.density, kDensityTolerance);
    EXPECT_NEAR(report.length, c.length, 0.01);
    EXPECT_TRUE(output.message.isEmpty());
}

TEST_P(StripInstanceTest, ReversedOutlinesGiveTheSameLayout)
{
    const EsicupInstance instance = loadInstance(GetParam().name);
    QListEx<SimpleInPiece> reversed = instance.pieces;
    for (SimpleInPiece& piece : reversed)
        std::reverse(piece.outline.begin(), piece.outline.end());
    const SimpleOutput a = engine->simpleNest(instance.pieces, 0, 0, float(instance.width));
    const SimpleOutput b = engine->simpleNest(reversed, 0, 0, float(instance.width));
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (int k = 0; k < a.frames.size(); ++k) {
        EXPECT_EQ(a.frames[k].length, b.frames[k].length);
        ASSERT_EQ(a.frames[k].pieces.size(), b.frames[k].pieces.size());
        for (int i = 0; i < a.frames[k].pieces.size(); ++i) {
            EXPECT_EQ(a.frames[k].pieces[i].id, b.frames[k].pieces[i].id);
            EXPECT_EQ(a.frames[k].pieces[i].x, b.frames[k].pieces[i].x);
            EXPECT_EQ(a.frames[k].pieces[i].y, b.frames[k].pieces[i].y);
        }
    }
}

TEST_P(StripInstanceTest, MirroredInYGivesAValidLayout)
{
    // The file's own top-left origin: every outline clockwise with y up.
    EsicupInstance instance = loadInstance(GetParam().name);
    for (SimpleInPiece& piece : instance.pieces) {
        for (QPointF& p : piece.outline)
            p.setY(-p.y());
    }
    const SimpleOutput output = engine->simpleNest(instance.pieces, 0, 0, float(instance.width));
    const LayoutReport report = checkLayout(instance.pieces, output, instance.width);
    EXPECT_TRUE(report.isValid());
    EXPECT_EQ(report.frames, 1);
    EXPECT_EQ(output.placedCount, GetParam().pieces);
    EXPECT_GT(report.density, 0.6);
}

TEST_P(StripInstanceTest, GapOfTwoPercentKeepsPiecesApart)
{
    const EsicupInstance instance = loadInstance(GetParam().name);
    const double gap = 0.02 * instance.width;
    const SimpleOutput output = engine->simpleNest(instance.pieces, float(gap), 0, float(instance.width));
    // Pieces grown by half the gap each must not overlap either.
    const LayoutReport report = checkLayout(instance.pieces, output, instance.width);
    EXPECT_TRUE(report.isValid());
    EXPECT_EQ(report.frames, 1);
    EXPECT_EQ(output.placedCount, GetParam().pieces);
}

TEST_P(StripInstanceTest, LimitedLengthGivesSeveralFramesWithinIt)
{
    const EsicupInstance instance = loadInstance(GetParam().name);
    double area = 0;
    for (const SimpleInPiece& piece : instance.pieces)
        area += outlineArea(piece.outline);
    const double length = 1.2 * area / instance.width;
    const SimpleOutput output = engine->simpleNest(instance.pieces, 0, float(length), float(instance.width));
    const LayoutReport report = checkLayout(instance.pieces, output, instance.width);
    EXPECT_GT(report.frames, 1);
    EXPECT_EQ(report.missing, 0);
    EXPECT_EQ(report.repeated, 0);
    EXPECT_EQ(report.outside, 0);
    EXPECT_EQ(report.overlaps, 0);
    for (const SimpleOutFrame& frame : output.frames)
        EXPECT_LE(frame.length, length + 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Instances, StripInstanceTest, ::testing::ValuesIn(kInstances),
                         [](const ::testing::TestParamInfo<InstanceCase>& info) { return std::string(info.param.name); });

TEST(EsicupInstance, ReadsBoardQuantitiesAndOffsets)
{
    QByteArray xml = R"(<?xml version="1.0"?>
<nesting xmlns="http://www.fe.up.pt/~esicup/nesting.xsd"><name>Tiny</name>
<problem><boards><piece id="board0" quantity="1"><component idPolygon="b" type="0" xOffset="0" yOffset="0"/></piece></boards>
<lot><piece id="p" quantity="3"><orientation><enumeration angle="0"/></orientation>
<component idPolygon="t" type="0" xOffset="1" yOffset="2"/></piece></lot></problem>
<nfps><nfp><staticPolygon idPolygon="t"/></nfp></nfps>
<polygons>
<polygon id="b" nVertices="4"><lines><segment n="1" x0="0" x1="9" y0="0" y1="0"/><segment n="2" x0="9" x1="9" y0="0" y1="12"/>
<segment n="3" x0="9" x1="0" y0="12" y1="12"/><segment n="4" x0="0" x1="0" y0="12" y1="0"/></lines><xMin>0</xMin></polygon>
<polygon id="t" nVertices="3"><lines><segment n="1" x0="0" x1="4" y0="0" y1="0"/><segment n="2" x0="4" x1="0" y0="0" y1="3"/>
<segment n="3" x0="0" x1="0" y0="3" y1="0"/></lines></polygon>
</polygons></nesting>)";
    QBuffer buffer(&xml);
    buffer.open(QIODevice::ReadOnly);
    EsicupInstance instance;
    QString error;
    ASSERT_TRUE(readEsicupInstance(buffer, instance, error)) << qPrintable(error);
    EXPECT_EQ(instance.name, QStringLiteral("Tiny"));
    EXPECT_EQ(instance.width, 12);
    ASSERT_EQ(instance.pieces.size(), 3);
    EXPECT_EQ(instance.pieces[2].id, 2);
    EXPECT_EQ(instance.pieces[0].outline, (QListEx<QPointF>{QPointF(1, 2), QPointF(5, 2), QPointF(1, 5)}));
}

TEST(EsicupInstance, DamagedFilesAreRefusedWithTheirPlace)
{
    const char* const cases[] = {
        "<nesting><problem><boards></boards></problem></nesting>",                   // no board
        "<nesting><problem><lot><piece id=\"p\" quantity=\"-1\"/></lot></problem>", // bad quantity
        "<nesting><problem><boards><piece id=\"b\" quantity=\"1\"><component idPolygon=\"x\"/></piece></boards>"
        "</problem></nesting>", // missing polygon
        "<nesting><polygons><polygon id=\"x\"><lines><segment x0=\"nan\" y0=\"0\"/></lines></polygon></polygons>"
        "</nesting>",             // not a number
        "<nesting><problem>",     // truncated
        "<other/>",               // wrong root
        "",
    };
    for (const char* text : cases) {
        QByteArray xml(text);
        QBuffer buffer(&xml);
        buffer.open(QIODevice::ReadOnly);
        EsicupInstance instance;
        instance.width = 77;
        QString error;
        EXPECT_FALSE(readEsicupInstance(buffer, instance, error)) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
        EXPECT_EQ(instance.width, 77) << text; // untouched
    }
    EsicupInstance instance;
    QString error;
    EXPECT_FALSE(readEsicupInstance(QStringLiteral("/nonexistent/instance.xml"), instance, error));
    EXPECT_TRUE(error.contains(QStringLiteral("instance.xml")));
}

} // namespace
