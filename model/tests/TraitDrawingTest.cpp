// Tests of trait drawing: the stroke tables of the line styles through a recording
// target, the arrowheads and arc chains, the curved-line walk and the refusals.
#include "model/TraitDrawing.h"

#include "core/VynErrors.h"
#include "model/GradationData.h"
#include "model/IrregularGradation.h"
#include "model/LineObject.h"
#include "model/LineTraits.h"
#include "model/TypedIndex.h"
#include "model/tests/support/RecordingTarget.h"
#include "model/tests/support/TestCurve.h"
#include "model/tests/support/TestPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace VynSystem {
namespace {

using TestSupport::RecordingTarget;
using TestSupport::TestPoint;
using Stroke = RecordingTarget::Stroke;

constexpr double kC = 0.353553390593; // a quarter of sqrt 2

void expectPoint(const GeoPoint2D& actual, double x, double y)
{
    EXPECT_NEAR(actual.x(), x, 1e-6);
    EXPECT_NEAR(actual.y(), y, 1e-6);
}

void expectStrokes(const std::vector<Stroke>& actual, const std::vector<Stroke>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "stroke " << i);
        expectPoint(actual[i].first, expected[i].first.x(), expected[i].first.y());
        expectPoint(actual[i].second, expected[i].second.x(), expected[i].second.y());
    }
}

Stroke along(double from, double to)
{
    return {GeoPoint2D(from, 0.0), GeoPoint2D(to, 0.0)};
}

// A straight line between two owned points; detached before it goes.
class StraightLine {
public:
    StraightLine(GeoPoint2D a, GeoPoint2D b)
    {
        m_a = a;
        m_b = b;
        line.setV1AndV2(&m_a, &m_b);
    }
    ~StraightLine() { line.setV1AndV2(nullptr, nullptr); }
    TraitInfo& trait() { return *line.getTraitInfo(); }

    LineObject line;

private:
    TestPoint m_a;
    TestPoint m_b;
};

std::vector<Stroke> drawStraight(e_Type_Trait type, double penDown, double amplitude, double penUp, int arrowSide,
                                 double length = 10.0, e_Orientation_Trait orientation = kFromV1)
{
    StraightLine s(GeoPoint2D(0, 0), GeoPoint2D(length, 0));
    s.trait().setPropertyChart(type, penDown, amplitude, penUp, arrowSide);
    s.trait().Set_Trait_Orientation(orientation);
    RecordingTarget target;
    DrawObject::drawTrait(&s.line, &target, 0.0);
    return target.strokes;
}

// --- straight lines ---

TEST(TraitDrawingTest, PlainLineIsOneTranslatedStrokeWhateverTheOrientation)
{
    for (e_Orientation_Trait orientation : {kFromV1, kFromV2}) {
        SCOPED_TRACE(orientation);
        StraightLine s(GeoPoint2D(0, 0), GeoPoint2D(10, 0));
        s.trait().Set_Trait_Orientation(orientation);
        RecordingTarget target(GeoPoint2D(1, 1));
        DrawObject::drawTrait(&s.line, &target, 123.0);
        expectStrokes(target.strokes, {{GeoPoint2D(1, 1), GeoPoint2D(11, 1)}});
    }
}

TEST(TraitDrawingTest, DashedStylesFollowTheirPeriods)
{
    struct Case {
        const char* name;
        e_Type_Trait type;
        double penDown;
        double penUp;
        e_Orientation_Trait orientation;
        std::vector<Stroke> expected;
    };
    const Case cases[] = {
        // Period 3: dash 2, gap 1.
        {"dashed", discontinu_simple, 2, 1, kFromV1, {along(0, 2), along(3, 5), along(6, 8), along(9, 10)}},
        // From V2 the pattern starts at 10.
        {"dashed backwards", discontinu_simple, 2, 1, kFromV2,
         {along(10, 8), along(7, 5), along(4, 2), along(1, 0)}},
        // Period 2*1 + 1.25*4 = 7: dash 4, gap 1, dash 1, gap 1.
        {"dash-dot", discontinu_double, 4, 1, kFromV1, {along(0, 4), along(5, 6), along(7, 10)}},
        // No period: drawn plain instead of never advancing.
        {"dashed without period", discontinu_simple, 0, 0, kFromV1, {along(0, 10)}},
        // A period so fine it would take 1e10 strokes: drawn plain too.
        {"dashed too fine", discontinu_simple, 5e-10, 5e-10, kFromV1, {along(0, 10)}},
        {"dash-dot without period", discontinu_double, 0, 0, kFromV1, {along(0, 10)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectStrokes(drawStraight(c.type, c.penDown, 0, c.penUp, 3, 10.0, c.orientation), c.expected);
    }
}

TEST(TraitDrawingTest, DoubleLineRunsTwoPensTheAmplitudeApart)
{
    // No gap: two continuous lines at -1 and +1 across (the perpendicular of (1, 0) is (0, -1)).
    expectStrokes(drawStraight(deux_continus_simple, 4, 2, 0, 3),
                  {{GeoPoint2D(0, -1), GeoPoint2D(4, -1)},
                   {GeoPoint2D(0, 1), GeoPoint2D(4, 1)},
                   {GeoPoint2D(4, -1), GeoPoint2D(8, -1)},
                   {GeoPoint2D(4, 1), GeoPoint2D(8, 1)},
                   {GeoPoint2D(8, -1), GeoPoint2D(10, -1)},
                   {GeoPoint2D(8, 1), GeoPoint2D(10, 1)}});
    // Dash 4, gap 2 (period 6): dashes over [0, 4] and [6, 10].
    expectStrokes(drawStraight(deux_continus_simple, 4, 2, 2, 3),
                  {{GeoPoint2D(0, -1), GeoPoint2D(4, -1)},
                   {GeoPoint2D(0, 1), GeoPoint2D(4, 1)},
                   {GeoPoint2D(6, -1), GeoPoint2D(10, -1)},
                   {GeoPoint2D(6, 1), GeoPoint2D(10, 1)}});
}

TEST(TraitDrawingTest, ZigzagCornersAlternateAcrossTheLine)
{
    // Wavelength 4, width 2: corners every 2, +1 across (0, -1) at whole wavelengths.
    expectStrokes(drawStraight(triangulaire, 4, 2, 0, 3),
                  {{GeoPoint2D(0, -1), GeoPoint2D(2, 1)},
                   {GeoPoint2D(2, 1), GeoPoint2D(4, -1)},
                   {GeoPoint2D(4, -1), GeoPoint2D(6, 1)},
                   {GeoPoint2D(6, 1), GeoPoint2D(8, -1)},
                   {GeoPoint2D(8, -1), GeoPoint2D(10, 1)}});
}

TEST(TraitDrawingTest, ZigzagOnAFinalPieceEndsOnTheTriangleWave)
{
    // Length 9, last piece: x = 4 * frac(9 / 4) = 1 < 2, so e = 1 - (4 / 4) * 1 = 0.
    StraightLine s(GeoPoint2D(0, 0), GeoPoint2D(9, 0));
    s.trait().setPropertyChart(triangulaire, 4, 2, 0, 3);
    s.trait().Set_Etat_Feuille(true);
    RecordingTarget target;
    DrawObject::drawTrait(&s.line, &target, 0.0);
    ASSERT_EQ(target.strokes.size(), 5u);
    expectPoint(target.strokes[3].second, 8, -1);
    expectStrokes({target.strokes[4]}, {{GeoPoint2D(8, -1), GeoPoint2D(9, 0)}});
}

TEST(TraitDrawingTest, WaveSamplesTheSineEverySixteenthOfAWavelength)
{
    const std::vector<Stroke> strokes = drawStraight(sinusoidal, 16, 2, 0, 3, 16.0);
    ASSERT_EQ(strokes.size(), 16u);
    expectPoint(strokes[0].first, 0, 0); // sin 0 on the centre line
    for (size_t i = 0; i < strokes.size(); ++i) {
        SCOPED_TRACE(i);
        const double t = static_cast<double>(i + 1);
        // Offset sin(2 pi t / 16) along (0, -1).
        expectPoint(strokes[i].second, t, -std::sin(2.0 * M_PI * t / 16.0));
        if (i > 0)
            expectPoint(strokes[i].first, strokes[i - 1].second.x(), strokes[i - 1].second.y());
    }
}

TEST(TraitDrawingTest, PatternWithoutWavelengthIsDrawnPlain)
{
    for (e_Type_Trait type : {triangulaire, sinusoidal, line_arrow_wave}) {
        SCOPED_TRACE(type);
        expectStrokes(drawStraight(type, 0, 2, 0, 3), {along(0, 10)});
        expectStrokes(drawStraight(type, -1, 2, 0, 3), {along(0, 10)});
        expectStrokes(drawStraight(type, 1e-9, 2, 0, 3), {along(0, 10)});
    }
}

TEST(TraitDrawingTest, OpenArrowheadsGoOnTheChosenEnds)
{
    const double b = 0.5 / std::sqrt(2.0); // a barb of 0.5 at 45 degrees
    const Stroke startBarbs[] = {{GeoPoint2D(0, 0), GeoPoint2D(b, -b)},
                                 {GeoPoint2D(b, -b), GeoPoint2D(0, 0)},
                                 {GeoPoint2D(0, 0), GeoPoint2D(b, b)},
                                 {GeoPoint2D(b, b), GeoPoint2D(0, 0)}};
    expectStrokes(drawStraight(line_arrow, 0, 0, 0, 1),
                  {startBarbs[0], startBarbs[1], startBarbs[2], startBarbs[3], along(0, 10)});
    expectStrokes(drawStraight(line_arrow, 0, 0, 0, 0), {along(0, 10)});

    // Both ends, on a long line: the barbs keep their length.
    const std::vector<Stroke> both = drawStraight(line_arrow, 0, 0, 0, 3, 100.0);
    ASSERT_EQ(both.size(), 9u);
    expectStrokes({both[4]}, {along(0, 100)});
    // The end head: tip (100, 0), B = (0, 0); P = (99.5, 0) turned -45 and +45 about the tip.
    expectPoint(both[5].second, 100 - b, b);
    expectPoint(both[7].second, 100 - b, -b);
    for (const Stroke& stroke : both) {
        const double length = stroke.first.distance(stroke.second);
        EXPECT_TRUE(std::fabs(length - 0.5) < 1e-9 || std::fabs(length - 100.0) < 1e-9) << length;
    }
}

TEST(TraitDrawingTest, ClosedTriangleTakesTheLineEnd)
{
    // End head only. Q = (10 - c, 0); J+ and J- are the tip turned +-90 degrees about Q.
    const GeoPoint2D q(10 - kC, 0);
    const GeoPoint2D jPlus(10 - kC, kC);
    const GeoPoint2D jMinus(10 - kC, -kC);
    const GeoPoint2D tip(10, 0);
    expectStrokes(drawStraight(line_arrow_triangle, 0, 0, 0, 2),
                  {{GeoPoint2D(0, 0), q}, {q, jPlus}, {jPlus, tip}, {tip, jMinus}, {jMinus, q}});
}

TEST(TraitDrawingTest, InwardHeadAndCrossBarHaveTheirShapes)
{
    // Style 8 at the start: K, Q, Q turned +90 about K, Q, Q turned -90, Q; then the line
    // from K.
    expectStrokes(drawStraight(line_arrow_center, 0, 0, 0, 1),
                  {{GeoPoint2D(0, 0), GeoPoint2D(kC, 0)},
                   {GeoPoint2D(kC, 0), GeoPoint2D(0, kC)},
                   {GeoPoint2D(0, kC), GeoPoint2D(kC, 0)},
                   {GeoPoint2D(kC, 0), GeoPoint2D(0, -kC)},
                   {GeoPoint2D(0, -kC), GeoPoint2D(kC, 0)},
                   {GeoPoint2D(kC, 0), GeoPoint2D(0, 0)},
                   {GeoPoint2D(0, 0), GeoPoint2D(10, 0)}});
    // Style 7 at the start: the cross bar first (half-length c), then the barbs.
    const std::vector<Stroke> strokes = drawStraight(line_arrow_line, 0, 0, 0, 1);
    ASSERT_EQ(strokes.size(), 9u);
    expectPoint(strokes[0].second, 0, -kC);
    expectPoint(strokes[2].second, 0, kC);
}

// --- waves with arrows ---

TEST(TraitDrawingTest, WaveArcHasTheSagittaOnTheLeftOfItsChord)
{
    TraitInfo trait;
    trait.setPropertyChart(line_arrow_wave, 4, 1, 0, 3);
    std::vector<GeoPoint2D> arc;
    trait.drawingLineArrowWave1(GeoPoint2D(0, 0), GeoPoint2D(4, 0), arc);
    // a = 2, h = 1: r = (1 + 4) / 2 = 2.5, centre (2, 0) + 1.5 * (0, -1).
    ASSERT_EQ(arc.size(), 6u);
    expectPoint(arc.front(), 0, 0);
    expectPoint(arc.back(), 4, 0);
    for (const GeoPoint2D& p : arc) {
        EXPECT_NEAR(p.distance(GeoPoint2D(2, -1.5)), 2.5, 1e-6);
        EXPECT_GE(p.y(), -1e-9);
        EXPECT_LE(p.y(), 1.0 + 1e-9);
    }

    // Sagitta equal to the half chord: a half circle about the midpoint, in fifths.
    arc.clear();
    trait.setPropertyChart(line_arrow_wave, 2, 1, 0, 3);
    trait.drawingLineArrowWave1(GeoPoint2D(0, 0), GeoPoint2D(2, 0), arc);
    ASSERT_EQ(arc.size(), 6u);
    expectPoint(arc[1], 1 - std::cos(M_PI / 5), std::sin(M_PI / 5));

    // A repeated point gives no arc; no sagitta gives the chord instead of an infinite radius.
    arc.clear();
    trait.drawingLineArrowWave1(GeoPoint2D(1, 1), GeoPoint2D(1, 1), arc);
    EXPECT_TRUE(arc.empty());
    trait.setPropertyChart(line_arrow_wave, 2, 0, 0, 3);
    trait.drawingLineArrowWave1(GeoPoint2D(0, 0), GeoPoint2D(2, 0), arc);
    ASSERT_EQ(arc.size(), 2u);
    expectPoint(arc[1], 2, 0);
}

TEST(TraitDrawingTest, WaveChainIsOneArcPerPenDownLengthWithASecondLineBeside)
{
    struct Case {
        e_Type_Trait type;
        double side; // +1: arcs above the line, -1: below
    };
    for (const Case c : {Case{line_arrow_wave, 1.0}, Case{line_arrow_wave_up, -1.0}}) {
        SCOPED_TRACE(c.type);
        const std::vector<Stroke> strokes = drawStraight(c.type, 4, 1, 0, 3, 8.0);
        // Two arcs of five chords, then the second line of ten chords.
        ASSERT_EQ(strokes.size(), 20u);
        for (size_t i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            const GeoPoint2D& p = strokes[i].second;
            // Each arc is of radius 2.5 about (2 or 6, -1.5 * side): sagitta 1. Style 11 runs
            // the list backwards, from (8, 0).
            const bool firstArcOnLeft = (i < 5) == (c.side > 0);
            const GeoPoint2D centre(firstArcOnLeft ? 2.0 : 6.0, -1.5 * c.side);
            EXPECT_NEAR(p.distance(centre), 2.5, 1e-6);
            EXPECT_GE(c.side * p.y(), -1e-9);
            // The second line runs inside the arcs.
            const GeoPoint2D& q = strokes[19 - i].first;
            EXPECT_LT(q.distance(centre), 2.5);
        }
        // It is drawn from the end back to the start, 0.15 off each end.
        const GeoPoint2D lineStart = c.side > 0 ? GeoPoint2D(0, 0) : GeoPoint2D(8, 0);
        const GeoPoint2D lineEnd = c.side > 0 ? GeoPoint2D(8, 0) : GeoPoint2D(0, 0);
        expectPoint(strokes[0].first, lineStart.x(), lineStart.y());
        EXPECT_NEAR(strokes[10].first.distance(lineEnd), 0.15, 1e-9);
        EXPECT_NEAR(strokes[19].second.distance(lineStart), 0.15, 1e-9);
    }
}

// --- the pieces ---

TEST(TraitDrawingTest, PenMovementStopsAtTheEnd)
{
    RecordingTarget target;
    const GeoPoint2D to(5, 0);
    expectPoint(drawStraightLine(&target, GeoPoint2D(1, 0), GeoPoint2D(0, 0), to, 3, true), 3, 0);
    expectPoint(drawStraightLine(&target, GeoPoint2D(1, 0), GeoPoint2D(3, 0), to, 3, true), 5, 0);
    expectPoint(drawStraightLine(&target, GeoPoint2D(1, 0), GeoPoint2D(0, 0), to, 1, false), 1, 0);
    expectStrokes(target.strokes, {along(0, 3), along(3, 5)});
}

TEST(TraitDrawingTest, DashedPhaseCarriesOverFromTheDistanceDrawnBefore)
{
    TraitInfo trait;
    trait.setPropertyChart(discontinu_simple, 2, 0, 1, 3);
    RecordingTarget target;
    // 4 already drawn: the pattern stands 1 into its second dash.
    trait.drawSegmentAccordingType(&target, GeoPoint2D(0, 0), GeoPoint2D(5, 0), 4.0, GeoPoint2D(), false);
    expectStrokes(target.strokes, {along(0, 1), along(2, 4)});
}

TEST(TraitDrawingTest, RefusesNullTargetsAndStylesOutsideTheDispatch)
{
    StraightLine s(GeoPoint2D(0, 0), GeoPoint2D(1, 0));
    RecordingTarget target;
    EXPECT_THROW(DrawObject::drawTrait(&s.line, nullptr, 0.0), AssertionError);
    EXPECT_THROW(DrawObject::drawTraitGradation(&s.line, nullptr, NumberBreakIndex()), AssertionError);
    EXPECT_THROW(drawStraightLine(nullptr, GeoPoint2D(1, 0), GeoPoint2D(), GeoPoint2D(1, 0), 1, true),
                 AssertionError);

    TraitInfo trait;
    EXPECT_THROW(trait.drawSegmentAccordingType(nullptr, GeoPoint2D(), GeoPoint2D(1, 0), 0, GeoPoint2D(), false),
                 AssertionError);
    for (int type : {10, 11, 12}) {
        SCOPED_TRACE(type);
        trait.setPropertyChart(static_cast<e_Type_Trait>(type), 1, 1, 1, 3);
        EXPECT_THROW(
            trait.drawSegmentAccordingType(&target, GeoPoint2D(), GeoPoint2D(1, 0), 0, GeoPoint2D(), false),
            AssertionError);
    }
    EXPECT_TRUE(target.strokes.empty());
}

TEST(TraitDrawingTest, GradedDrawingPlacesThePointsInTheSize)
{
    StraightLine s(GeoPoint2D(0, 0), GeoPoint2D(10, 0));
    // One large step moves V2 by (0, 1).
    static_cast<CDbPointVYN*>(s.line.getV2())->regularGradation().setGradation(t_1_Based(4), GeoPoint2D(0, 1));
    NumberBreakIndex size;
    size.stepsLarge = 2;
    RecordingTarget target(GeoPoint2D(1, 0));
    // The adapter's placement is not used for a size.
    target.placement = [](const CDbPointVYN&) { return GeoPoint2D(99, 99); };
    DrawObject::drawTraitGradation(&s.line, &target, size);
    expectStrokes(target.strokes, {{GeoPoint2D(1, 0), GeoPoint2D(11, 2)}});
}

// --- curved lines ---

class CurvedLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_start = GeoPoint2D(0, 0);
        m_end = GeoPoint2D(10, 0);
        m_curve = CurveObject::create(&m_start, GeoPoint2D(5, 5), &m_end);
        ASSERT_TRUE(m_curve->calculateCurve());
        line.setV1AndV2(&m_start, &m_end);
        line.setCurveLine(m_curve);
    }
    void TearDown() override
    {
        line.setCurveLine(nullptr);
        line.setV1AndV2(nullptr, nullptr);
        if (m_curve)
            CurveObject::emptyAndDestroyCurve(m_curve);
    }
    std::vector<GeoPoint2D> storedPoints() const
    {
        std::vector<GeoPoint2D> points;
        for (short i = 1; i <= m_curve->pointNumber(); ++i)
            points.push_back(*m_curve->getCurvePointByIndex(i));
        return points;
    }

    TestSupport::ScopedTestPointFactories m_points;
    TestSupport::ScopedTestCurveFactories m_curves;
    TestPoint m_start;
    TestPoint m_end;
    CurveObject* m_curve = nullptr;
    LineObject line;
};

TEST_F(CurvedLineTest, PlainCurveWalksItsStoredPointsAtTheirDrawnPositions)
{
    const std::vector<GeoPoint2D> points = storedPoints();
    ASSERT_EQ(points.size(), 10u);
    const GeoPoint2D shift(0, 100);
    for (e_Orientation_Trait orientation : {kFromV1, kFromV2}) {
        SCOPED_TRACE(orientation);
        line.getTraitInfo()->Set_Trait_Orientation(orientation);
        RecordingTarget target(GeoPoint2D(1, 1));
        target.placement = [shift](const CDbPointVYN& p) { return GeoPoint2D(p.x(), p.y()) + shift; };
        DrawObject::drawTrait(&line, &target, 0.0);
        ASSERT_EQ(target.strokes.size(), 9u);
        for (size_t i = 0; i < 9; ++i) {
            SCOPED_TRACE(i);
            // Orientation 1 runs from the last point back to the first; every point is moved.
            const size_t a = orientation == kFromV1 ? i : 9 - i;
            const size_t b = orientation == kFromV1 ? i + 1 : 8 - i;
            const GeoPoint2D offset = shift + GeoPoint2D(1, 1);
            expectPoint(target.strokes[i].first, points[a].x() + offset.x(), points[a].y() + offset.y());
            expectPoint(target.strokes[i].second, points[b].x() + offset.x(), points[b].y() + offset.y());
        }
    }
}

TEST_F(CurvedLineTest, BackwardsZigzagStartsAtTheGradedSecondEnd)
{
    line.getTraitInfo()->setPropertyChart(triangulaire, 2, 0.5, 0, 3);
    line.getTraitInfo()->Set_Trait_Orientation(kFromV2);
    line.getTraitInfo()->Set_Etat_Feuille(true);
    const GeoPoint2D shift(0, 100);
    RecordingTarget target;
    target.placement = [shift](const CDbPointVYN& p) { return GeoPoint2D(p.x(), p.y()) + shift; };
    DrawObject::drawTrait(&line, &target, 0.0);
    ASSERT_FALSE(target.strokes.empty());
    // The first corner lies 0.25 across the curve at its graded end (10, 100).
    EXPECT_NEAR(target.strokes.front().first.distance(GeoPoint2D(10, 100)), 0.25, 1e-6);
    // The walk is one unbroken pen path that ends 0.25 off the graded start (0, 100)
    // (the curve is a whole number of half wavelengths long only by chance, so allow the wave).
    for (size_t i = 1; i < target.strokes.size(); ++i)
        expectPoint(target.strokes[i].first, target.strokes[i - 1].second.x(), target.strokes[i - 1].second.y());
    EXPECT_LE(target.strokes.back().second.distance(GeoPoint2D(0, 100)), 0.25 + 1e-6);
    for (const Stroke& stroke : target.strokes)
        EXPECT_GT(stroke.first.y(), 99.0);
}

TEST_F(CurvedLineTest, ArrowedCurveCarriesHeadsAtBothEnds)
{
    line.getTraitInfo()->setPropertyChart(line_arrow, 0, 0, 0, 3);
    RecordingTarget target;
    DrawObject::drawTrait(&line, &target, 0.0);
    // Four barb strokes at each end around the nine chords of the curve.
    ASSERT_EQ(target.strokes.size(), 4u + 9u + 4u);
    expectPoint(target.strokes[0].first, 0, 0);
    expectPoint(target.strokes.back().second, 10, 0);
    EXPECT_NEAR(target.strokes[0].first.distance(target.strokes[0].second), 0.5, 1e-9);
}

TEST_F(CurvedLineTest, WaveChainFollowsTheCurveFromEndToEnd)
{
    line.getTraitInfo()->setPropertyChart(line_arrow_wave, 1.0, 0.3, 0, 3);
    for (e_Orientation_Trait orientation : {kFromV1, kFromV2}) {
        SCOPED_TRACE(orientation);
        line.getTraitInfo()->Set_Trait_Orientation(orientation);
        RecordingTarget target;
        DrawObject::drawTrait(&line, &target, 0.0);
        const std::vector<Stroke>& strokes = target.strokes;
        // The chain and the line beside it have one stroke per point of the chain but one.
        ASSERT_GT(strokes.size(), 20u);
        ASSERT_EQ(strokes.size() % 2, 0u);
        const size_t half = strokes.size() / 2;
        const GeoPoint2D start = orientation == kFromV1 ? GeoPoint2D(0, 0) : GeoPoint2D(10, 0);
        const GeoPoint2D end = orientation == kFromV1 ? GeoPoint2D(10, 0) : GeoPoint2D(0, 0);
        expectPoint(strokes.front().first, start.x(), start.y());
        expectPoint(strokes[half - 1].second, end.x(), end.y());
        for (size_t i = 0; i < half; ++i) {
            SCOPED_TRACE(i);
            if (i > 0)
                expectPoint(strokes[i].first, strokes[i - 1].second.x(), strokes[i - 1].second.y());
            // The second line runs backwards, each point at most 1.5 * 0.15 off its chain point.
            const GeoPoint2D& chainPoint = strokes[i].second;
            const GeoPoint2D& besidePoint = strokes[strokes.size() - 1 - i].first;
            EXPECT_LE(chainPoint.distance(besidePoint), 0.225 + 1e-9);
            EXPECT_GE(chainPoint.distance(besidePoint), 0.15 - 1e-9);
        }
    }
}

} // namespace
} // namespace VynSystem
