#include "nesting/nester/NfpNesterSimple.h"

#include "NesterTestSupport.h"

using namespace VynSystem::VynNester;

namespace {

class NesterSimpleTest : public NesterTest {
protected:
    QList<NfpNesterSimpleInPoly> prepare(const QList<NfpOutline>& outlines, qint64 gap, qint64 lengthLimit,
                                         qint64 width, int firstIndex = 0)
    {
        QList<NfpNesterSimpleInPoly> out;
        nester.preparePieces(out, outlines, gap, lengthLimit, width, firstIndex);
        return out;
    }

    NfpNesterSimple nester{std::make_unique<NfpConvexPolyAlgo>()};
};

TEST_F(NesterSimpleTest, PreparationGrowsByHalfTheGap)
{
    struct Case {
        qint64 gap;
        qint64 side;     // of the grown square
        qint64 shift;    // preparationShift, both components
    };
    const Case cases[] = {{0, 10, 0}, {1, 10, 0}, {2, 12, 1}, {3, 12, 1}, {5, 14, 2}};
    for (const Case& c : cases) {
        const QList<NfpNesterSimpleInPoly> pieces = prepare({rectangleOutline(10, 10, 100, 200)}, c.gap, 0, 1000);
        ASSERT_EQ(pieces.size(), 1);
        NfpNesterSimpleInPoly piece = pieces.first();
        EXPECT_EQ(piece.boundingBox(), NfpSegment(NfpPoint(0, 0), NfpPoint(c.side, c.side))) << "gap " << c.gap;
        EXPECT_EQ(piece.preparationShift, NfpPoint(c.shift, c.shift)) << "gap " << c.gap;
        EXPECT_EQ(piece.originShift, NfpPoint(-(100 - c.shift), -(200 - c.shift))) << "gap " << c.gap;
        EXPECT_FALSE(piece.placed);
    }
}

TEST_F(NesterSimpleTest, NegativeGapMovesEdgesInward)
{
    // Half of -3 is -1: the top edge, first from the top vertex, moves down by 1;
    // the bevelled ends keep the box, so nothing shifts.
    const QList<NfpNesterSimpleInPoly> pieces = prepare({rectangleOutline(10, 10, 100, 200)}, -3, 0, 1000);
    ASSERT_EQ(pieces.size(), 1);
    NfpNesterSimpleInPoly piece = pieces.first();
    ASSERT_EQ(piece.vertices().size(), 8u);
    EXPECT_EQ(piece.vertices()[0], NfpPoint(10, 9));
    EXPECT_EQ(piece.vertices()[1], NfpPoint(0, 9));
    EXPECT_EQ(piece.boundingBox(), NfpSegment(NfpPoint(0, 0), NfpPoint(10, 10)));
    EXPECT_EQ(piece.preparationShift, NfpPoint());
}

TEST_F(NesterSimpleTest, PreparationShiftFollowsEachAxisGrowth)
{
    // Triangle with a horizontal base and slanted sides: grown by 1000, the
    // base moves down by 1000 but the left side moves left by 1000 * 2 / sqrt(5).
    const QList<NfpNesterSimpleInPoly> pieces = prepare({{{0, 0}, {10000, 0}, {5000, 10000}}}, 2000, 0, 100000);
    ASSERT_EQ(pieces.size(), 1);
    EXPECT_EQ(pieces.first().preparationShift, NfpPoint(894, 1000));
}

TEST_F(NesterSimpleTest, ClockwiseOutlinePreparesAsCounterClockwise)
{
    QList<NfpPoint> clockwise = {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}};
    const QList<NfpNesterSimpleInPoly> expected = prepare({clockwise}, 4, 0, 100);
    std::reverse(clockwise.begin(), clockwise.end());
    QList<NfpPoint> closed = clockwise;
    closed.append(clockwise.first()); // a repeated closing vertex
    const QList<NfpNesterSimpleInPoly> pieces = prepare({clockwise, closed}, 4, 0, 100);
    ASSERT_EQ(pieces.size(), 2);
    ASSERT_EQ(expected.size(), 1);
    for (const NfpNesterSimpleInPoly& piece : pieces) {
        EXPECT_EQ(piece.vertices(), expected.first().vertices());
        EXPECT_EQ(piece.preparationShift, expected.first().preparationShift);
    }
}

TEST_F(NesterSimpleTest, HullOfTwoVerticesIsLeftOut)
{
    // Three points, two the same: the walk closes with two vertices.
    const QList<NfpNesterSimpleInPoly> pieces = prepare({{{0, 0}, {10, 10}, {10, 10}}, rectangleOutline(5, 5)}, 0, 0, 100);
    ASSERT_EQ(pieces.size(), 1);
    EXPECT_EQ(pieces.first().index, 1);
}

TEST_F(NesterSimpleTest, PreparationDropsPiecesTooTallOrTooLong)
{
    struct Case {
        qint64 height;
        qint64 length;
        qint64 lengthLimit;
        bool kept;
    };
    const Case cases[] = {
        {100, 10, 0, true},   // exactly the width
        {101, 10, 0, false},  // one unit taller
        {10, 50, 50, true},   // exactly the limit
        {10, 51, 50, false},  // one unit longer
        {10, 5000, 0, true},  // no limit
        {10, 5000, -1, true},
    };
    for (const Case& c : cases) {
        const QList<NfpNesterSimpleInPoly> pieces = prepare({rectangleOutline(c.length, c.height)}, 0, c.lengthLimit, 100);
        EXPECT_EQ(pieces.size(), c.kept ? 1 : 0) << c.height << " x " << c.length << " limit " << c.lengthLimit;
    }
}

TEST_F(NesterSimpleTest, MarginsCountAgainstTheWidth)
{
    // 0.25 above and 0.5 below: 750 units of the width.
    setMargins({QVector4D(0, 0.25f, 0, 0.5f), QVector4D(0, 0.25f, 0, 0.5f)});
    const QList<NfpNesterSimpleInPoly> pieces =
        prepare({rectangleOutline(10, 250), rectangleOutline(10, 251)}, 0, 0, 1000);
    ASSERT_EQ(pieces.size(), 1);
    EXPECT_EQ(pieces.first().index, 0);
}

TEST_F(NesterSimpleTest, IndicesAdvanceOverDroppedOutlines)
{
    const QList<NfpNesterSimpleInPoly> pieces =
        prepare({{{0, 0}, {1, 1}}, rectangleOutline(5, 5), rectangleOutline(5, 5)}, 0, 0, 100, 7);
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_EQ(pieces[0].index, 8);
    EXPECT_EQ(pieces[1].index, 9);
}

TEST_F(NesterSimpleTest, LongerPiecesThenLargerAreaGoFirst)
{
    QList<NfpNesterSimpleInPoly> pieces = prepare(
        {rectangleOutline(10, 2), rectangleOutline(10, 8), rectangleOutline(20, 1), {{0, 0}, {10, 0}, {0, 8}}}, 0, 0,
        100);
    ASSERT_EQ(pieces.size(), 4);
    EXPECT_TRUE(NfpNesterSimple::pieceGoesFirst(pieces[2], pieces[1])); // longer
    EXPECT_TRUE(NfpNesterSimple::pieceGoesFirst(pieces[1], pieces[0])); // same length, larger area
    EXPECT_TRUE(NfpNesterSimple::pieceGoesFirst(pieces[1], pieces[3]));
    EXPECT_TRUE(NfpNesterSimple::pieceGoesFirst(pieces[3], pieces[0])); // area 40 against 20
    EXPECT_FALSE(NfpNesterSimple::pieceGoesFirst(pieces[0], pieces[0]));
}

TEST_F(NesterSimpleTest, UnlimitedLengthGivesOneFrame)
{
    QList<NfpOutline> outlines;
    for (int i = 0; i < 7; ++i)
        outlines.append(rectangleOutline(10, 10));
    const NestResult result = nester.nestPieces(outlines, 0, 0, 20);
    ASSERT_EQ(result.frames.size(), 1);
    EXPECT_EQ(result.placedCount, 7);
    EXPECT_EQ(result.frames.first().length, 40); // two per column, four columns
    EXPECT_TRUE(result.message.isEmpty());
}

TEST_F(NesterSimpleTest, LimitedLengthOpensNewFrames)
{
    QList<NfpOutline> outlines;
    for (int i = 0; i < 5; ++i)
        outlines.append(rectangleOutline(10, 10));
    outlines.append(rectangleOutline(30, 5)); // longer than the limit: left out
    const NestResult result = nester.nestPieces(outlines, 0, 25, 10);
    ASSERT_EQ(result.frames.size(), 3);
    EXPECT_EQ(result.placedCount, 5);
    const int expectedCounts[] = {2, 2, 1};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(result.frames[k].placements.size(), expectedCounts[k]);
        EXPECT_LE(result.frames[k].length, 25);
    }
}

TEST_F(NesterSimpleTest, PlacementReportsOutlineCornerInsideTheGap)
{
    // Gap 4: each piece grows by 2, so the outline's corner lies 2 inside.
    const NestResult result = nester.nestPieces({rectangleOutline(10, 10), rectangleOutline(10, 10)}, 4, 0, 100);
    ASSERT_EQ(result.frames.size(), 1);
    ASSERT_EQ(result.frames.first().placements.size(), 2);
    const NestPlacement& first = result.frames.first().placements[0];
    const NestPlacement& second = result.frames.first().placements[1];
    EXPECT_EQ(first.x, 2);
    EXPECT_EQ(first.y, 2);
    EXPECT_EQ(second.x, 2);
    EXPECT_EQ(second.y, 16); // 14 of grown square, then 2 inside
    EXPECT_EQ(result.frames.first().length, 14);
}

TEST_F(NesterSimpleTest, RightMarginRaisesTheUsedLength)
{
    setMargins({QVector4D(0, 0, 0.5f, 0)});
    const NestResult result = nester.nestPieces({rectangleOutline(10, 10)}, 0, 0, 100);
    ASSERT_EQ(result.frames.size(), 1);
    EXPECT_EQ(result.frames.first().length, 510);
}

TEST_F(NesterSimpleTest, AutoCutFramesAreAsLongAsTheLongestPiece)
{
    QList<NfpOutline> outlines{rectangleOutline(30, 10), rectangleOutline(10, 10), rectangleOutline(10, 10),
                               rectangleOutline(10, 10), rectangleOutline(10, 10)};
    const NestResult result = nester.nestPiecesAutoCut(outlines, 0, 0, 20);
    // The first frame, cut to 30, takes the long piece and three squares above
    // it; the last square opens a frame cut to its own length.
    EXPECT_EQ(result.placedCount, 5);
    ASSERT_EQ(result.frames.size(), 2);
    EXPECT_EQ(result.frames[0].placements.size(), 4);
    EXPECT_EQ(result.frames[0].length, 30);
    EXPECT_EQ(result.frames[1].length, 10);
    // With a limit shorter than the longest piece, the frames are cut to the limit.
    const NestResult limited = nester.nestPiecesAutoCut({rectangleOutline(10, 10), rectangleOutline(10, 10)}, 0, 10, 10);
    EXPECT_EQ(limited.frames.size(), 2);
}

TEST_F(NesterSimpleTest, GroupsGetFramesOfTheirOwn)
{
    const QList<QList<NfpOutline>> groups{{rectangleOutline(10, 10), rectangleOutline(10, 10)},
                                          {rectangleOutline(5, 5)}};
    const NestResult result = nester.nestGroups(groups, 0, 0, 100, false);
    ASSERT_EQ(result.frames.size(), 2);
    EXPECT_EQ(result.placedCount, 3);
    EXPECT_EQ(result.frames[0].placements.size(), 2);
    ASSERT_EQ(result.frames[1].placements.size(), 1);
    EXPECT_EQ(result.frames[1].placements.first().index, 2);
}

TEST_F(NesterSimpleTest, FrameLimitLeavesPiecesUnplaced)
{
    QList<NfpNesterSimpleInPoly> pieces =
        prepare({rectangleOutline(10, 10), rectangleOutline(10, 10), rectangleOutline(10, 10)}, 0, 10, 10);
    QList<NestFrame> frames;
    const NestResult result = nester.fillFrames(pieces, 10, 10, 2, frames);
    EXPECT_EQ(result.placedCount, 2);
    EXPECT_EQ(frames.size(), 2);
}

} // namespace
