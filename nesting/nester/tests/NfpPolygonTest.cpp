#include "nesting/nester/NfpPolygon.h"

#include "NesterTestSupport.h"

using namespace VynSystem::VynNester;

namespace {

// Counts the hook calls, to show when they run.
class HookedPolygon : public NfpPolygon {
public:
    using NfpPolygon::NfpPolygon;
    void pointsChanged() override { ++pointsChangedCalls; }
    void translated(const qint64& dx, const qint64& dy) override { ++translatedCalls; }
    int pointsChangedCalls = 0;
    int translatedCalls = 0;
};

TEST(NfpPolygon, ExtremeVerticesOfSquare)
{
    NfpPolygon square(rectangleOutline(10, 10));
    EXPECT_EQ(square.referenceVertex(), NfpPoint(10, 10)); // ties at y = 10 go to the greater x
    EXPECT_EQ(square.bottomVertex(), NfpPoint(0, 0));
    square.translate(5, 7);
    EXPECT_EQ(square.referencePoint(), NfpPoint(10, 10));
    EXPECT_EQ(square.referenceVertex(), NfpPoint(15, 17));
}

TEST(NfpPolygon, EmptyPolygonHasNeutralValues)
{
    NfpPolygon empty;
    EXPECT_EQ(empty.referenceVertexIndex(), -1);
    EXPECT_EQ(empty.bottomVertexIndex(), -1);
    EXPECT_EQ(empty.referenceVertex(), NfpPoint());
    EXPECT_EQ(empty.area(), 0);
    EXPECT_EQ(empty.boundingBox(), NfpSegment());
}

TEST(NfpPolygon, AreaIsUnsignedAndTruncated)
{
    const QList<NfpPoint> counterClockwise = rectangleOutline(1000, 1000);
    QList<NfpPoint> clockwise = counterClockwise;
    std::reverse(clockwise.begin(), clockwise.end());
    EXPECT_EQ(areaOf(counterClockwise), 1000000);
    EXPECT_EQ(areaOf(clockwise), 1000000);
    // Doubled area 5.
    EXPECT_EQ(areaOf(QList<NfpPoint>{{0, 0}, {5, 0}, {0, 1}}), 2);
    EXPECT_EQ(areaOf(QList<NfpPoint>{{0, 0}, {5, 0}}), 0);
}

TEST(NfpPolygon, BoundingBoxOfTwoPointsIsZero)
{
    EXPECT_EQ(boundingBoxOf(QList<NfpPoint>{{100, 200}, {300, 400}}), NfpSegment());
    EXPECT_EQ(boundingBoxOf(QList<NfpPoint>{{100, 200}, {300, 400}, {-5, 250}}),
              NfpSegment(NfpPoint(-5, 200), NfpPoint(300, 400)));
}

TEST(NfpPolygon, TranslateByZeroCallsNoHook)
{
    HookedPolygon polygon(rectangleOutline(10, 10));
    polygon.translate(0, 0);
    EXPECT_EQ(polygon.translatedCalls, 0);
    polygon.translate(1, 0);
    EXPECT_EQ(polygon.translatedCalls, 1);
    polygon.setVertices(rectangleOutline(5, 5));
    EXPECT_EQ(polygon.pointsChangedCalls, 1);
}

TEST(NfpPolygon, TranslateKeepsOrShiftsBoundingBox)
{
    NfpPolygon dirty(rectangleOutline(10, 10));
    dirty.translate(3, 4); // box never computed: computed later from the moved vertices
    EXPECT_EQ(dirty.boundingBox(), NfpSegment(NfpPoint(3, 4), NfpPoint(13, 14)));

    NfpPolygon valid(rectangleOutline(10, 10));
    EXPECT_EQ(valid.boundingBox(), NfpSegment(NfpPoint(0, 0), NfpPoint(10, 10)));
    EXPECT_EQ(valid.edge(0), NfpSegment(NfpPoint(0, 0), NfpPoint(10, 0)));
    valid.translate(-2, 5);
    EXPECT_EQ(valid.boundingBox(), NfpSegment(NfpPoint(-2, 5), NfpPoint(8, 15)));
    EXPECT_EQ(valid.edge(0), NfpSegment(NfpPoint(-2, 5), NfpPoint(8, 5)));
    EXPECT_EQ(valid.edgeBoxes()[3], NfpSegment(NfpPoint(-2, 5), NfpPoint(-2, 15)));
    EXPECT_EQ(valid.area(), 100);
}

TEST(NfpPolygon, SetVerticesInvalidatesCaches)
{
    NfpPolygon polygon(rectangleOutline(10, 10));
    EXPECT_EQ(polygon.area(), 100);
    EXPECT_EQ(polygon.referenceVertexIndex(), 2);
    polygon.setVertices(rectangleOutline(4, 5, 1, 1));
    EXPECT_EQ(polygon.area(), 20);
    EXPECT_EQ(polygon.boundingBox(), NfpSegment(NfpPoint(1, 1), NfpPoint(5, 6)));
    EXPECT_EQ(polygon.edges().size(), 4u);
    EXPECT_EQ(polygon.referenceVertex(), NfpPoint(5, 6));
}

TEST(NfpPolygon, CopyKeepsIdNewPolygonGetsNext)
{
    NfpPolygon a(rectangleOutline(10, 10));
    NfpPolygon copy(a);
    NfpPolygon b;
    EXPECT_EQ(copy.id(), a.id());
    EXPECT_NE(b.id(), a.id());
    EXPECT_GT(b.id(), a.id());
    b = a;
    EXPECT_EQ(b.id(), a.id());
}

TEST(NfpPolygon, OrientationSigns)
{
    struct Case {
        NfpPoint p, q, r;
        int expected;
    };
    const Case cases[] = {
        {{0, 0}, {10, 0}, {5, 1}, 1},
        {{0, 0}, {10, 0}, {5, -1}, -1},
        {{0, 0}, {10, 10}, {20, 20}, 0}, // collinear
        {{0, 0}, {10, 10}, {-3, -3}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orientation(c.p, c.q, c.r), c.expected) << c.r;
}

TEST(NfpPolygon, IsBeforeIsXThenY)
{
    EXPECT_TRUE(isBefore(NfpPoint(1, 9), NfpPoint(2, 0)));
    EXPECT_TRUE(isBefore(NfpPoint(1, 0), NfpPoint(1, 1)));
    EXPECT_FALSE(isBefore(NfpPoint(1, 1), NfpPoint(1, 1)));
    EXPECT_FALSE(isBefore(NfpPoint(2, 0), NfpPoint(1, 9)));
}

TEST(NfpPolygon, BoxPredicates)
{
    const NfpSegment box(NfpPoint(0, 0), NfpPoint(10, 10));
    EXPECT_TRUE(pointInBox(NfpPoint(10, 5), box, true, qint64(0)));
    EXPECT_FALSE(pointInBox(NfpPoint(10, 5), box, false, qint64(0)));
    EXPECT_TRUE(pointInBox(NfpPoint(12, 5), box, true, qint64(2)));
    EXPECT_FALSE(pointInBox(NfpPoint(13, 5), box, true, qint64(2)));
    // Touching at a corner counts.
    EXPECT_TRUE(boxesIntersect(box, NfpSegment(NfpPoint(10, 10), NfpPoint(20, 20))));
    EXPECT_FALSE(boxesIntersect(box, NfpSegment(NfpPoint(11, 0), NfpPoint(20, 20))));
}

TEST(NfpPolygon, LineIntersectionIgnoresSegmentEnds)
{
    const NfpSegment horizontal(NfpPoint(0, 0), NfpPoint(10, 0));
    const NfpSegment vertical(NfpPoint(20, 5), NfpPoint(20, 15));
    NfpPoint crossing;
    ASSERT_TRUE(lineIntersection(horizontal, vertical, crossing));
    EXPECT_EQ(crossing, NfpPoint(20, 0));
    EXPECT_FALSE(lineIntersection(horizontal, NfpSegment(NfpPoint(0, 3), NfpPoint(10, 3)), crossing));
    EXPECT_FALSE(lineIntersection(horizontal, NfpSegment(NfpPoint(4, 4), NfpPoint(4, 4)), crossing));
}

TEST(NfpPolygon, EdgeLineIntersectionTolerance)
{
    const NfpSegment edge(NfpPoint(0, 0), NfpPoint(10, 0));
    NfpPoint crossing;
    struct Case {
        qint64 lineX;
        bool expected;
    };
    const Case cases[] = {{10, true}, {12, true}, {13, false}, {-2, true}, {-3, false}};
    for (const Case& c : cases) {
        const NfpSegment line(NfpPoint(c.lineX, 0), NfpPoint(c.lineX, 100));
        EXPECT_EQ(edgeLineIntersection(edge, line, crossing, true, qint64(2)), c.expected) << c.lineX;
    }
    // The second edge's box is widened by the tolerance, the first's is not.
    const NfpSegment shortEdge(NfpPoint(12, -5), NfpPoint(12, -1));
    EXPECT_TRUE(edgeIntersection(NfpSegment(NfpPoint(12, -10), NfpPoint(12, 10)), edge, crossing, true, qint64(2)));
    EXPECT_FALSE(edgeIntersection(edge, NfpSegment(NfpPoint(12, -10), NfpPoint(12, 10)), crossing, true, qint64(2)));
    EXPECT_FALSE(edgeIntersection(NfpSegment(NfpPoint(0, 1), NfpPoint(10, 1)), shortEdge, crossing, true, qint64(2)));
}

} // namespace
