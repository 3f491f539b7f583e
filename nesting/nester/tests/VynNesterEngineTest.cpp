#include "nesting/nester/VynNesterEngine.h"

#include "NesterTestSupport.h"

#include <QCoreApplication>
#include <QTimer>

#include <limits>

namespace VynSystem {
namespace VynNester {

// Reaches the engine's output order.
struct VynNesterEngineTester {
    static void sort(SimpleOutput& output) { VynNesterEngine::instance()->sortOutputPieceByX(output); }
};

namespace {

SimpleOutPiece outPiece(float x, float y, qint32 id)
{
    SimpleOutPiece piece;
    piece.x = x;
    piece.y = y;
    piece.id = id;
    return piece;
}

QList<qint32> idsOf(const SimpleOutFrame& frame)
{
    QList<qint32> ids;
    for (const SimpleOutPiece& piece : frame.pieces)
        ids.append(piece.id);
    return ids;
}

class EngineTest : public NesterTest {
protected:
    VynNesterEngine* engine = VynNesterEngine::instance();
};

TEST_F(EngineTest, TextBoundOffsetOutsideTheListIsZero)
{
    setMargins({QVector4D(1, 2, 3, 4), QVector4D(5, 6, 7, 8)});
    EXPECT_EQ(engine->textBoundOffset(-1), QVector4D());
    EXPECT_EQ(engine->textBoundOffset(2), QVector4D());
    EXPECT_EQ(engine->textBoundOffset(1), QVector4D(5, 6, 7, 8));
}

TEST_F(EngineTest, OutputIsSortedByXThenYWithinATenth)
{
    SimpleOutput output;
    SimpleOutFrame frame;
    frame.pieces = {outPiece(10.05f, 1, 1), outPiece(10.0f, 5, 2), outPiece(10.2f, 0, 3), outPiece(3, 9, 4)};
    output.frames.append(frame);
    VynNesterEngineTester::sort(output);
    // 10.00 and 10.05 by y; 10.2 after them by x.
    EXPECT_EQ(idsOf(output.frames.first()), (QList<qint32>{4, 1, 2, 3}));
}

TEST_F(EngineTest, NonTransitiveChainStillSortsEveryPiece)
{
    SimpleOutput output;
    SimpleOutFrame frame;
    for (int i = 0; i < 40; ++i)
        frame.pieces.append(outPiece(float(i) * 0.06f, float((i * 7) % 11), i));
    output.frames.append(frame);
    VynNesterEngineTester::sort(output);
    QList<qint32> ids = idsOf(output.frames.first());
    std::sort(ids.begin(), ids.end());
    QList<qint32> expected;
    for (int i = 0; i < 40; ++i)
        expected.append(i);
    EXPECT_EQ(ids, expected);
}

TEST_F(EngineTest, EmptyInputGivesNoFrames)
{
    const SimpleOutput output = engine->simpleNest({}, 0, 0, 40);
    EXPECT_TRUE(output.frames.isEmpty());
    EXPECT_EQ(output.placedCount, 0);
    EXPECT_TRUE(output.message.isEmpty());
}

TEST_F(EngineTest, UnlimitedLengthAllNestedGivesOneFrame)
{
    const SimpleOutput output =
        engine->simpleNest({inPiece(rectangleOutlineF(10, 10, 5, 5), 11), inPiece(rectangleOutlineF(10, 10), 12)}, 0, 0, 40);
    ASSERT_EQ(output.frames.size(), 1);
    EXPECT_EQ(output.placedCount, 2);
    EXPECT_FALSE(output.frames.first().hasTooBigPieces);
    EXPECT_FLOAT_EQ(output.frames.first().length, 10);
    ASSERT_EQ(output.frames.first().pieces.size(), 2);
    EXPECT_FLOAT_EQ(output.frames.first().pieces[1].y, 10);
    EXPECT_TRUE(output.message.isEmpty());
}

TEST_F(EngineTest, CoordinatesAreTruncatedNotRounded)
{
    const SimpleOutput output = engine->simpleNest({inPiece(rectangleOutlineF(1.0009, 1), 1)}, 0, 0, 40);
    ASSERT_EQ(output.frames.size(), 1);
    EXPECT_FLOAT_EQ(output.frames.first().length, 1.0f);
}

TEST_F(EngineTest, TwoPointOutlineIsNeitherPlacedNorReturned)
{
    const SimpleOutput output =
        engine->simpleNest({inPiece({QPointF(0, 0), QPointF(5, 5)}, 1), inPiece(rectangleOutlineF(5, 5), 2)}, 0, 0, 40);
    ASSERT_EQ(output.frames.size(), 1);
    EXPECT_EQ(idsOf(output.frames.first()), QList<qint32>{2});
    EXPECT_EQ(output.message, QStringLiteral("1 piece(s) could not be placed on any frame."));
}

TEST_F(EngineTest, TallRectangleAloneGivesThreeBands)
{
    const float width = 40;
    const SimpleOutput output = engine->simpleNest({inPiece(rectangleOutlineF(10, 2.5 * width), 5)}, 0, 0, width);
    EXPECT_EQ(output.placedCount, 0);
    ASSERT_EQ(output.frames.size(), 1);
    const SimpleOutFrame& frame = output.frames.first();
    EXPECT_TRUE(frame.hasTooBigPieces);
    ASSERT_EQ(frame.pieces.size(), 3);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(frame.pieces[j].id, 5);
        EXPECT_EQ(frame.pieces[j].index, 0);
        EXPECT_FLOAT_EQ(frame.pieces[j].x, 10.0f * j);
        EXPECT_FLOAT_EQ(frame.pieces[j].y, -width * j);
    }
    EXPECT_FLOAT_EQ(frame.length, 30);
    EXPECT_TRUE(output.message.isEmpty());
}

TEST_F(EngineTest, FallbackJoinsTheUnlimitedFrame)
{
    // A nested square, then a tall piece's bands after gap + the frame's length.
    const float width = 40, gap = 2;
    const SimpleOutput output = engine->simpleNest(
        {inPiece(rectangleOutlineF(10, 10), 1), inPiece(rectangleOutlineF(10, 2.5 * width), 2)}, gap, 0, width);
    ASSERT_EQ(output.frames.size(), 1);
    const SimpleOutFrame& frame = output.frames.first();
    EXPECT_TRUE(frame.hasTooBigPieces);
    EXPECT_EQ(output.placedCount, 1);
    // Nested: 12 long with the gap; bands of 12 wide (gap included): 3 x 12.
    EXPECT_FLOAT_EQ(frame.length, 12 + gap + 36);
    ASSERT_EQ(frame.pieces.size(), 4);
    EXPECT_EQ(frame.pieces[1].id, 2);
    EXPECT_FLOAT_EQ(frame.pieces[1].x, 12 + gap);
}

TEST_F(EngineTest, FixedLengthFramesForFallbackPieces)
{
    // Frame 30 x 10: a 20 x 25 piece is too tall for the width and goes to the
    // fallback's own frames; margins move it inside its rectangle.
    const SimpleOutput output = engine->simpleNest(
        {inPiece(rectangleOutlineF(5, 5), 1), inPiece(rectangleOutlineF(8, 25), 2, QVector4D(1, 0, 0, 0.5f))}, 0, 30, 10);
    ASSERT_GE(output.frames.size(), 2);
    EXPECT_FALSE(output.frames[0].hasTooBigPieces);
    EXPECT_TRUE(output.frames[1].hasTooBigPieces);
    EXPECT_FLOAT_EQ(output.frames[1].pieces.first().x, 1);
    EXPECT_FLOAT_EQ(output.frames[1].pieces.first().y, 0.5f);
}

TEST_F(EngineTest, GrownPieceLandsInsideItsGapOnBothAxes)
{
    // Grown by 1, the triangle's slanted left side moves out by 2 / sqrt(5)
    // in x, its base by 1 in y: the outline's box starts at (0.894, 1).
    const SimpleOutput output =
        engine->simpleNest({inPiece({QPointF(0, 0), QPointF(10, 0), QPointF(5, 10)}, 1)}, 2, 0, 40);
    ASSERT_EQ(output.frames.size(), 1);
    ASSERT_EQ(output.frames.first().pieces.size(), 1);
    EXPECT_FLOAT_EQ(output.frames.first().pieces.first().x, 0.894f);
    EXPECT_FLOAT_EQ(output.frames.first().pieces.first().y, 1.0f);
}

TEST_F(EngineTest, DegenerateHullGoesToTheFallbackNotOverThePieces)
{
    // Two of its three points coincide: no area to nest, so it is laid out by
    // its box after the nested square instead of being stacked on it.
    const SimpleOutput output = engine->simpleNest(
        {inPiece(rectangleOutlineF(10, 10), 1), inPiece({QPointF(0, 0), QPointF(4, 4), QPointF(4, 4)}, 2)}, 0, 0, 40);
    EXPECT_EQ(output.placedCount, 1);
    ASSERT_EQ(output.frames.size(), 1);
    EXPECT_TRUE(output.frames.first().hasTooBigPieces);
    ASSERT_EQ(output.frames.first().pieces.size(), 2);
    EXPECT_EQ(output.frames.first().pieces[1].id, 2);
    EXPECT_GE(output.frames.first().pieces[1].x, 10.0f);
}

TEST_F(EngineTest, ReversedOutlineGivesTheSameLayout)
{
    QListEx<SimpleInPiece> pieces;
    const QListEx<QPointF> shapes[] = {
        {QPointF(0, 0), QPointF(7, 1), QPointF(7, 5), QPointF(0, 7), QPointF(-2, 3)},
        rectangleOutlineF(4, 9),
        {QPointF(0, 0), QPointF(6, 0), QPointF(3, 5)},
    };
    for (int i = 0; i < 9; ++i)
        pieces.append(inPiece(shapes[i % 3], i));
    QListEx<SimpleInPiece> reversed = pieces;
    for (SimpleInPiece& piece : reversed)
        std::reverse(piece.outline.begin(), piece.outline.end());
    const SimpleOutput a = engine->simpleNest(pieces, 0.5f, 0, 12);
    const SimpleOutput b = engine->simpleNest(reversed, 0.5f, 0, 12);
    ASSERT_EQ(a.frames.size(), 1);
    ASSERT_EQ(b.frames.size(), 1);
    EXPECT_EQ(a.placedCount, 9);
    EXPECT_EQ(b.placedCount, 9);
    ASSERT_EQ(a.frames.first().pieces.size(), b.frames.first().pieces.size());
    for (int i = 0; i < a.frames.first().pieces.size(); ++i) {
        EXPECT_EQ(a.frames.first().pieces[i].id, b.frames.first().pieces[i].id);
        EXPECT_EQ(a.frames.first().pieces[i].x, b.frames.first().pieces[i].x);
        EXPECT_EQ(a.frames.first().pieces[i].y, b.frames.first().pieces[i].y);
    }
    EXPECT_EQ(a.frames.first().length, b.frames.first().length);
}

TEST_F(EngineTest, UnusableCoordinatesAreRefusedAndCounted)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        QPointF bad;
        QVector4D margins;
    };
    const Case cases[] = {
        {"NaN", QPointF(nan, 0), QVector4D()},
        {"Infinite", QPointF(0, -infinity), QVector4D()},
        {"BeyondTheLimit", QPointF(1000000.5, 0), QVector4D()},
        {"MarginNaN", QPointF(0, 0), QVector4D(0, float(nan), 0, 0)},
    };
    for (const Case& c : cases) {
        const SimpleOutput output = engine->simpleNest(
            {inPiece(rectangleOutlineF(5, 5), 1), inPiece({c.bad, QPointF(5, 0), QPointF(5, 5)}, 2, c.margins)}, 0, 0, 40);
        ASSERT_EQ(output.frames.size(), 1) << c.name;
        EXPECT_EQ(idsOf(output.frames.first()), QList<qint32>{1}) << c.name;
        EXPECT_EQ(output.placedCount, 1) << c.name;
        EXPECT_TRUE(output.message.startsWith(QStringLiteral("1 piece(s) left out"))) << c.name;
    }
    // At the limit itself the piece is taken.
    const SimpleOutput atLimit = engine->simpleNest(
        {inPiece({QPointF(999990, 0), QPointF(1000000, 0), QPointF(1000000, 5)}, 3)}, 0, 0, 40);
    EXPECT_EQ(atLimit.placedCount, 1);
    EXPECT_TRUE(atLimit.message.isEmpty());
}

TEST_F(EngineTest, UnusableFrameSizeIsRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float bad : {nan, std::numeric_limits<float>::infinity(), 2e6f}) {
        const SimpleOutput output = engine->simpleNest({inPiece(rectangleOutlineF(5, 5), 1)}, 0, 0, bad);
        EXPECT_TRUE(output.frames.isEmpty());
        EXPECT_FALSE(output.message.isEmpty());
        const SimpleOutput badGap = engine->simpleNest({inPiece(rectangleOutlineF(5, 5), 1)}, bad, 0, 40);
        EXPECT_TRUE(badGap.frames.isEmpty());
    }
}

TEST_F(EngineTest, FallbackDropsAreCounted)
{
    // Frame 10 x 10: a 12-long piece fits neither the nesting nor the fallback.
    const SimpleOutput output =
        engine->simpleNest({inPiece(rectangleOutlineF(12, 2), 1), inPiece(rectangleOutlineF(5, 5), 2)}, 0, 10, 10);
    EXPECT_EQ(output.placedCount, 1);
    EXPECT_EQ(output.message, QStringLiteral("1 piece(s) could not be placed on any frame."));
}

TEST_F(EngineTest, CancelFromTimerLeavesTheRestToTheFallback)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    QListEx<SimpleInPiece> pieces;
    for (int i = 0; i < 6; ++i)
        pieces.append(inPiece(rectangleOutlineF(10, 10), i));
    QTimer::singleShot(0, [this] {
        if (engine->isNesting())
            engine->setForceQuitNesting(true);
    });
    const SimpleOutput output = engine->simpleNest(pieces, 0, 0, 40);
    EXPECT_TRUE(engine->forceQuitNesting()); // only the caller clears it
    engine->setForceQuitNesting(false);
    EXPECT_EQ(output.placedCount, 1);
    int placements = 0;
    for (const SimpleOutFrame& frame : output.frames)
        placements += frame.pieces.size();
    EXPECT_EQ(placements, 6);
    ASSERT_EQ(output.frames.size(), 1);
    EXPECT_TRUE(output.frames.first().hasTooBigPieces);
}

TEST_F(EngineTest, CancelStopsAutoCutPassesAndGroups)
{
    // Each auto-cut pass would otherwise place one more piece after the cancel.
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    QListEx<SimpleInPiece> pieces;
    for (int i = 0; i < 4; ++i)
        pieces.append(inPiece(rectangleOutlineF(10, 10), i));
    const auto cancelSoon = [this] {
        QTimer::singleShot(0, [this] {
            if (engine->isNesting())
                engine->setForceQuitNesting(true);
        });
    };
    cancelSoon();
    const SimpleOutput autoCut = engine->simpleNestAutoCut(pieces, 0, 0, 10);
    EXPECT_TRUE(engine->forceQuitNesting());
    engine->setForceQuitNesting(false);
    EXPECT_EQ(autoCut.placedCount, 1);

    cancelSoon();
    const SimpleOutput bySize = engine->simpleNestFrameBySize({pieces, pieces}, 0, 0, 10, false);
    engine->setForceQuitNesting(false);
    EXPECT_EQ(bySize.placedCount, 1);
}

TEST_F(EngineTest, CallFromInsideARunningCallIsRefused)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    const QListEx<SimpleInPiece> pieces{inPiece(rectangleOutlineF(10, 10), 1, QVector4D(1, 0, 0, 0)),
                                        inPiece(rectangleOutlineF(10, 10), 2, QVector4D(1, 0, 0, 0))};
    SimpleOutput inner;
    bool innerRan = false;
    QTimer::singleShot(0, [&] {
        innerRan = true;
        inner = engine->simpleNest({inPiece(rectangleOutlineF(3, 3), 9)}, 0, 0, 40);
    });
    const SimpleOutput outer = engine->simpleNest(pieces, 0, 0, 40);
    ASSERT_TRUE(innerRan);
    EXPECT_TRUE(inner.frames.isEmpty());
    EXPECT_EQ(inner.message, QStringLiteral("The nester is already running; this request was not carried out."));
    // The running call kept its margins.
    EXPECT_EQ(outer.placedCount, 2);
    ASSERT_EQ(outer.frames.size(), 1);
    EXPECT_FLOAT_EQ(outer.frames.first().pieces.first().x, 1);
    EXPECT_EQ(engine->textBoundOffset(1), QVector4D(1, 0, 0, 0));
    EXPECT_FALSE(engine->isNesting());
}

TEST_F(EngineTest, AutoCutAndFrameBySizeEntryPoints)
{
    const QListEx<SimpleInPiece> small{inPiece(rectangleOutlineF(10, 10), 1), inPiece(rectangleOutlineF(10, 10), 2)};
    const SimpleOutput autoCut = engine->simpleNestAutoCut(small, 0, 0, 10);
    EXPECT_EQ(autoCut.placedCount, 2);
    EXPECT_EQ(autoCut.frames.size(), 2); // each frame cut to one square's length
    const SimpleOutput bySize =
        engine->simpleNestFrameBySize({small, {inPiece(rectangleOutlineF(4, 4), 3)}}, 0, 0, 40, false);
    ASSERT_EQ(bySize.frames.size(), 2);
    EXPECT_EQ(idsOf(bySize.frames[1]), QList<qint32>{3});
    EXPECT_EQ(bySize.frames[1].pieces.first().index, 2);
}

} // namespace
} // namespace VynNester
} // namespace VynSystem
