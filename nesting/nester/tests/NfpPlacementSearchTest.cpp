#include "nesting/nester/NfpPlacementSearch.h"

#include "NesterTestSupport.h"

using namespace VynSystem::VynNester;

namespace {

class PlacementTest : public NesterTest {
protected:
    // Places the piece on the frame as the loop does; false when it does not fit.
    bool place(NfpNesterSimpleInPoly piece, qint64 lengthLimit, qint64 width, NfpPoint* t = nullptr)
    {
        NfpPoint translation(-1, -1);
        const bool found = findPlacement(algorithm, lengthLimit, width, placed, piece, translation);
        if (t)
            *t = translation;
        if (found) {
            piece.translate(translation.x, translation.y);
            placed.append(piece);
        } else {
            EXPECT_EQ(translation, NfpPoint());
        }
        return found;
    }
    NfpNesterSimpleInPoly square(qint64 size, int index = 99)
    {
        NfpNesterSimpleInPoly piece;
        piece.index = index;
        algorithm.convexHull(rectangleOutline(size, size), piece);
        return piece;
    }

    NfpConvexPolyAlgo algorithm;
    QList<NfpNesterSimpleInPoly> placed;
};

TEST_F(PlacementTest, EmptyFrameUsesMarginCorner)
{
    setMargins({QVector4D(1.5f, 0.25f, 3, 0.5f)});
    NfpPoint t;
    ASSERT_TRUE(place(square(10000, 0), 0, 40000, &t));
    EXPECT_EQ(t, NfpPoint(1500, 500));
}

TEST_F(PlacementTest, SquaresFillTheWidthBeforeTheLength)
{
    // Frame 20 wide: the search takes the smallest x, then the lowest y.
    const NfpPoint expected[] = {{0, 0}, {0, 10}, {10, 0}, {10, 10}, {20, 0}};
    for (const NfpPoint& e : expected) {
        NfpPoint t;
        ASSERT_TRUE(place(square(10), 0, 20, &t));
        EXPECT_EQ(t, e);
    }
}

TEST_F(PlacementTest, SecondSquareSitsOnTheFirst)
{
    NfpPoint t;
    ASSERT_TRUE(place(square(10), 0, 100, &t));
    EXPECT_EQ(t, NfpPoint(0, 0));
    ASSERT_TRUE(place(square(10), 0, 100, &t));
    EXPECT_EQ(t, NfpPoint(0, 10)); // touching is allowed
}

TEST_F(PlacementTest, SquareSitsOnTheSlopeAtTheSmallestX)
{
    // A right triangle filling the frame's height at x = 0, then a small
    // square: the smallest x with room is 10, where the slope is at y = 90.
    NfpNesterSimpleInPoly triangle;
    triangle.index = 99;
    algorithm.convexHull({{0, 0}, {100, 0}, {0, 100}}, triangle);
    ASSERT_TRUE(place(triangle, 0, 100));
    NfpPoint t;
    ASSERT_TRUE(place(square(10), 0, 100, &t));
    EXPECT_EQ(t, NfpPoint(10, 90));
}

TEST_F(PlacementTest, LengthLimitLeavingNoRoomFails)
{
    // Top vertex (0, 10) of a triangle 10 long: xHi = L - 10.
    struct Case {
        qint64 limit;
        bool fits;
    };
    const Case cases[] = {{10, false}, {11, true}, {0, true}, {-5, true}};
    for (const Case& c : cases) {
        placed.clear();
        NfpNesterSimpleInPoly triangle;
        triangle.index = 99;
        algorithm.convexHull({{0, 0}, {10, 0}, {0, 10}}, triangle);
        EXPECT_EQ(place(triangle, c.limit, 100), c.fits) << c.limit;
    }
}

TEST_F(PlacementTest, LeftMarginBeyondTheLengthLimitFails)
{
    // A 1000-square with a left margin of 250 needs 1250 of length.
    setMargins({QVector4D(0.25f, 0, 0, 0)});
    struct Case {
        qint64 limit;
        bool fits;
    };
    const Case cases[] = {{1200, false}, {1249, false}, {1250, true}, {0, true}};
    for (const Case& c : cases) {
        placed.clear();
        NfpPoint t;
        EXPECT_EQ(place(square(1000, 0), c.limit, 10000, &t), c.fits) << c.limit;
        if (c.fits) {
            EXPECT_EQ(t, NfpPoint(250, 0));
        }
    }
}

TEST_F(PlacementTest, FullFrameOfLimitedLengthRefuses)
{
    ASSERT_TRUE(place(square(10), 20, 10));
    ASSERT_TRUE(place(square(10), 20, 10));
    EXPECT_FALSE(place(square(10), 20, 10));
    // Unlimited, the same frame takes it further along.
    NfpPoint t;
    ASSERT_TRUE(place(square(10), 0, 10, &t));
    EXPECT_EQ(t, NfpPoint(20, 0));
}

TEST_F(PlacementTest, CandidatesMayLieTwoUnitsOutsideTheFitRectangle)
{
    // A second 10-square on top of the first needs a width of 20: with 18 its
    // top-right corner lies 2 above the fit rectangle and is admitted; with 17,
    // 3 above, it is not, and the square goes beside the first.
    struct Case {
        qint64 width;
        NfpPoint t;
    };
    const Case cases[] = {{20, {0, 10}}, {18, {0, 10}}, {17, {10, 0}}};
    for (const Case& c : cases) {
        placed.clear();
        ASSERT_TRUE(place(square(10), 0, c.width));
        NfpPoint t;
        ASSERT_TRUE(place(square(10), 0, c.width, &t));
        EXPECT_EQ(t, c.t) << "width " << c.width;
    }
}

TEST_F(PlacementTest, MovingPieceWithoutHullGoesToTheCorner)
{
    ASSERT_TRUE(place(square(10), 0, 100));
    NfpNesterSimpleInPoly degenerate;
    degenerate.index = 99;
    degenerate.setVertices(QList<NfpPoint>{{0, 0}, {5, 5}});
    NfpPoint t;
    ASSERT_TRUE(place(degenerate, 0, 100, &t));
    EXPECT_EQ(t, NfpPoint(0, 0));
}

TEST(NoFitPolygonGraph, BoxesTouchingAtACornerAreLinked)
{
    NfpNoFitPolyList list(3);
    list[0].setVertices(rectangleOutline(10, 10));
    list[1].setVertices(rectangleOutline(10, 10, 10, 10)); // touches list[0] at (10, 10)
    list[2].setVertices(rectangleOutline(10, 10, 20, 5)); // shares x = 20 with list[1] only
    buildOverlapGraph(list);
    EXPECT_EQ(list[0].overlaps, QList<int>{1});
    EXPECT_EQ(list[1].overlaps, (QList<int>{0, 2}));
    EXPECT_EQ(list[2].overlaps, QList<int>{1});
}

TEST(NoFitPolygonGraph, CoveredSkipsExcludedCopy)
{
    NfpConvexPolyAlgo algorithm;
    NfpNoFitPolyList list(2);
    list[0].setVertices(rectangleOutline(10, 10));
    list[1].setVertices(rectangleOutline(10, 10, 5, 0));
    buildOverlapGraph(list);
    const NfpPoint inBoth(7, 5);
    EXPECT_TRUE(isCovered(algorithm, inBoth, list[0], list));
    const NfpNesterSimpleNoFitPoly copyOfSecond = list[1];
    EXPECT_FALSE(isCovered(algorithm, inBoth, list[0], list, false, &copyOfSecond));
    // On the other's boundary: free unless inclusive.
    EXPECT_FALSE(isCovered(algorithm, NfpPoint(5, 5), list[0], list));
    EXPECT_TRUE(isCovered(algorithm, NfpPoint(5, 5), list[0], list, true));
}

} // namespace
