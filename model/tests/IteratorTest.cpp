// The chain iterators and the point walks over one fixture piece, with the exact
// sequences they must hand out, and the group-iterator registry.
#include "model/Iterators.h"

#include "core/VynErrors.h"
#include "model/Dart.h"
#include "model/Fold.h"
#include "model/SewingCorner.h"
#include "model/VynShirring.h"
#include "model/tests/support/PieceFixture.h"

#include <gtest/gtest.h>

namespace VynSystem {
namespace {

using TestSupport::PieceFixture;
using Points = QVector<CDbPointVYN*>;

template <class T>
QVector<T*> walk(IteratorVYNSt<T>& iterator)
{
    QVector<T*> elements;
    T* element = nullptr;
    while (iterator.next(element)) {
        elements.append(element);
        if (elements.size() > 200) // a runaway walk fails the test instead of hanging it
            break;
    }
    return elements;
}

class IteratorTest : public ::testing::Test {
protected:
    PieceFixture f;
    // The contour chain: the curve's intermediates lie in it between B and C.
    Points contour() const { return Points{f.a, f.b} + PieceFixture::intermediatesOf(f.curve) + Points{f.c, f.d}; }
    Points seamCurvePoints() const
    {
        return Points{f.seamCurve()->controlPoint()} + PieceFixture::intermediatesOf(f.seamCurve());
    }
};

TEST_F(IteratorTest, ChainIteratorsWalkEachChainFromItsOwner)
{
    IteratorGabarit outlines(f.piece.get());
    EXPECT_EQ(walk(outlines), QVector<GabaritObject*>{f.outline});
    IteratorCurve curves(f.outline);
    EXPECT_EQ(walk(curves), QVector<CurveObject*>{f.curve});
    IteratorSewing seams(f.outline);
    EXPECT_EQ(walk(seams), QVector<Sewing*>{f.seam.get()});
    IteratorLine lines(f.piece.get());
    EXPECT_EQ(walk(lines), (QVector<LineObject*>{f.curvedLine, f.straightLine}));

    // Restarting: the outline iterator keeps its first and last, the others start over.
    outlines.first(f.piece.get());
    EXPECT_EQ(walk(outlines), QVector<GabaritObject*>{f.outline});
    lines.first(f.piece.get());
    EXPECT_EQ(walk(lines).size(), 2);
}

TEST_F(IteratorTest, ChainIteratorOnAnOwnerWithoutElementsIsExhaustedAtOnce)
{
    IteratorPleat folds(f.outline);
    IteratorShirring shirrings(f.outline);
    IteratorClipContour darts(f.outline);
    IteratorCornerSewing corners(f.outline);
    IteratorClipInternal internalDarts(f.piece.get());
    Fold* fold = nullptr;
    VynShirring* shirring = nullptr;
    DartContour* dart = nullptr;
    SewingCorner* corner = nullptr;
    CDbInternalDart* internalDart = nullptr;
    EXPECT_FALSE(folds.next(fold));
    EXPECT_FALSE(shirrings.next(shirring));
    EXPECT_FALSE(darts.next(dart));
    EXPECT_FALSE(corners.next(corner));
    EXPECT_FALSE(internalDarts.next(internalDart));
}

TEST_F(IteratorTest, ChainIteratorsCannotWalkBackwards)
{
    IteratorCurve curves(f.outline);
    curves.routeDirectionNegative();
    CurveObject* curve = nullptr;
    EXPECT_THROW(curves.next(curve), AssertionError);
    IteratorSewing seams(f.outline);
    EXPECT_THROW(seams.getPrevious(f.seam.get()), AssertionError);
    IteratorLine lines(f.piece.get());
    EXPECT_THROW(lines.getPrevious(f.curvedLine), AssertionError);
}

TEST_F(IteratorTest, VectorWalkGoesOnceRoundTheContourInEitherDirection)
{
    IteratorVector forward(f.outline);
    EXPECT_EQ(walk(forward), contour());

    IteratorVector backward(f.outline);
    backward.routeDirectionNegative();
    Points reversed = contour();
    std::reverse(reversed.begin() + 1, reversed.end()); // from A: D, C, i9 ... i2, B
    EXPECT_EQ(walk(backward), reversed);

    IteratorVector internal(f.piece.get());
    EXPECT_EQ(walk(internal), (Points{f.q1, f.q2, f.q3}));
}

TEST_F(IteratorTest, BoundedVectorWalkStopsAfterItsLastPoint)
{
    IteratorVector single(f.c, f.c);
    EXPECT_EQ(walk(single), Points{f.c});
    IteratorVector span(f.c, f.a);
    EXPECT_EQ(walk(span), (Points{f.c, f.d, f.a}));
    IteratorVector round(f.c);
    EXPECT_EQ(walk(round), (Points{f.c, f.d} + Points{f.a, f.b} + PieceFixture::intermediatesOf(f.curve)));
    IteratorVector none(static_cast<CDbPointVYN*>(nullptr));
    EXPECT_TRUE(walk(none).isEmpty());
}

TEST_F(IteratorTest, OutlineWalkHandsOutEveryPointInPhaseOrderPerFilter)
{
    const Points internal{f.p, f.s1, f.s2};
    const Points control{f.curve->controlPoint()};
    struct Case {
        eTypeIterator type;
        Points expected;
    } cases[] = {
        {kAllPoints, contour() + control + internal + seamCurvePoints()},
        {kNoCurveControls, contour() + internal + seamCurvePoints()},
        {kNoSeamCurves, contour() + control + internal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        IteratorVectorGabarit points(f.outline, c.type);
        const Points walked = walk(points);
        EXPECT_EQ(walked, c.expected);
        // 12 contour points (4 + 8 intermediates), 1 control, 3 internal, 9 seam-curve points.
        EXPECT_EQ(walked.size(), 25 - (c.type == kNoCurveControls ? 1 : c.type == kNoSeamCurves ? 9 : 0));
    }
}

TEST_F(IteratorTest, OutlineWalkSkipsASeamWithoutInternalCurve)
{
    // A straight seam segment: the seam contributes nothing, nothing comes twice.
    CurveObject* seamCurve = f.seamCurve();
    f.seam->getInternalSegment()->setCurveLine(nullptr);
    IteratorVectorGabarit points(f.outline, kAllPoints);
    EXPECT_EQ(walk(points), (contour() + Points{f.curve->controlPoint(), f.p, f.s1, f.s2}));
    f.seam->getInternalSegment()->setCurveLine(seamCurve);
}

TEST_F(IteratorTest, OutlineWalkAskedAfterAnEarlierPointContinuesAfterIt)
{
    IteratorVectorGabarit points(f.outline, kAllPoints);
    const Points all = walk(points);
    // Asked for the successor of P, not the last point handed out: restarts and resumes.
    EXPECT_EQ(points.getNext(f.p), f.s1);
    EXPECT_EQ(points.getNext(f.s1), f.s2);
    EXPECT_EQ(points.getNext(f.a), all.at(1));
    EXPECT_EQ(points.getNext(nullptr), f.a);
    EXPECT_EQ(points.getPrevious(f.b), nullptr);
}

TEST_F(IteratorTest, PieceWalkAddsInternalPointsLineCurvesAndTextCentres)
{
    const Points lineInner = PieceFixture::intermediatesOf(f.lineCurve());
    const Points piecePoints{f.q1, f.q2, f.q3};
    // The text's centre, then the grain-line centre of the piece.
    const Points textCentre{f.text->center(), f.piece->getGrainLineCenter()};

    IteratorVectorGroup all(f.piece.get());
    IteratorVectorGabarit outlineAll(f.outline, kAllPoints);
    EXPECT_EQ(walk(all), walk(outlineAll) + piecePoints + Points{f.lineCurve()->controlPoint()} + lineInner
                             + textCentre);

    // Filters 1 and 2 also drop the control points of the lines' curves.
    IteratorVectorGroup noControls(f.piece.get(), kNoCurveControls);
    IteratorVectorGabarit outlineNoControls(f.outline, kNoCurveControls);
    EXPECT_EQ(walk(noControls), walk(outlineNoControls) + piecePoints + lineInner + textCentre);
    IteratorVectorGroup noSeams(f.piece.get(), kNoSeamCurves);
    IteratorVectorGabarit outlineNoSeams(f.outline, kNoSeamCurves);
    EXPECT_EQ(walk(noSeams), walk(outlineNoSeams) + piecePoints + lineInner + textCentre);
}

TEST_F(IteratorTest, WalkWithoutCurvePointsReplacesTheCurveByItsControls)
{
    CDbPointVYN* k = f.curve->controlPoint();
    IteratorVectorWithoutCurveGabarit forward(f.outline, f.a);
    EXPECT_EQ(walk(forward), (Points{f.a, f.b, k, f.c, f.d}));

    IteratorVectorWithoutCurveGabarit backward(f.outline, f.a);
    backward.routeDirectionNegative();
    EXPECT_EQ(walk(backward), (Points{f.a, f.d, f.c, k, f.b}));

    // Started on a curve end, bounded to the other end.
    IteratorVectorWithoutCurveGabarit bounded(f.outline, f.b, f.c);
    EXPECT_EQ(walk(bounded), (Points{f.b, k, f.c}));
}

TEST_F(IteratorTest, WalkWithoutCurvePointsMeetsSeveralControlsInOppositeOrders)
{
    CDbPointVYN* k1 = f.curve->controlPoint();
    CDbPointVYN* k2 = CDbPointVYN::create(); // the curve frees it with its controls
    f.curve->controlPoints().append(k2);

    IteratorVectorWithoutCurveGabarit forward(f.outline, f.d);
    EXPECT_EQ(walk(forward), (Points{f.d, f.a, f.b, k1, k2, f.c}));
    IteratorVectorWithoutCurveGabarit backward(f.outline, f.d);
    backward.routeDirectionNegative();
    EXPECT_EQ(walk(backward), (Points{f.d, f.c, k2, k1, f.b, f.a}));
}

TEST_F(IteratorTest, WalkWithoutCurvePointsPassesFromCurveToAdjacentReversedCurve)
{
    // A second curve C-D stored from D to C: the ring runs C, its points 9..2, D.
    CurveObject* reversed = CurveObject::create(f.d, GeoPoint2D(5, 15), f.c);
    CDbPointVYN* m1 = reversed->controlPoint();
    CDbPointVYN* m2 = CDbPointVYN::create();
    reversed->controlPoints().append(m2);
    Points inner = PieceFixture::intermediatesOf(reversed);
    CDbPointVYN* previous = f.c;
    for (auto point = inner.rbegin(); point != inner.rend(); ++point) {
        previous->setNext(*point);
        (*point)->setPrevious(previous);
        previous = *point;
    }
    previous->setNext(f.d);
    f.d->setPrevious(previous);
    f.curve->setNext(reversed);

    CDbPointVYN* k = f.curve->controlPoint();
    IteratorVectorWithoutCurveGabarit forward(f.outline, f.a);
    const Points forwardWalk = walk(forward);
    IteratorVectorWithoutCurveGabarit backward(f.outline, f.a);
    backward.routeDirectionNegative();
    const Points backwardWalk = walk(backward);

    f.curve->setNext(nullptr);
    f.c->setNext(f.d);
    f.d->setPrevious(f.c);
    CurveObject::emptyAndDestroyCurve(reversed);

    // Entered at its end C, the reversed curve gives its controls last to first.
    EXPECT_EQ(forwardWalk, (Points{f.a, f.b, k, f.c, m2, m1, f.d}));
    EXPECT_EQ(backwardWalk, (Points{f.a, f.d, m1, m2, f.c, k, f.b}));
}

TEST_F(IteratorTest, WalkWithoutCurvePointsRefusesWhatIsNotAWalkablePoint)
{
    CDbPointVYN* intermediate = f.curve->getCurvePointByIndex(5);
    EXPECT_THROW(IteratorVectorWithoutCurveGabarit(nullptr, f.a), AssertionError);
    EXPECT_THROW(IteratorVectorWithoutCurveGabarit(f.outline, f.p), AssertionError);
    EXPECT_THROW(IteratorVectorWithoutCurveGabarit(f.outline, intermediate), AssertionError);
    EXPECT_THROW(IteratorVectorWithoutCurveGabarit(f.outline, f.a, intermediate), AssertionError);
    EXPECT_THROW(IteratorVectorWithoutCurveGabarit(f.outline, nullptr), AssertionError);
    IteratorVectorWithoutCurveGabarit walker(f.outline, f.a);
    EXPECT_THROW(walker.getNext(nullptr), AssertionError);
    EXPECT_THROW(walker.getPrevious(nullptr), AssertionError);
}

TEST_F(IteratorTest, SectionWalkHandsOutCharacteristicPointsOnce)
{
    CDbPointVYN* k = f.curve->controlPoint();
    // D is ordinary and skipped; C, the curve's exit, counts as a corner.
    IteratorVectorSection fromCorner(f.outline, f.a);
    EXPECT_EQ(walk(fromCorner), (Points{f.a, f.b, k, f.c}));

    // Started on the skipped point: still one turn, ending before D comes round again.
    IteratorVectorSection fromOrdinary(f.outline, f.d);
    EXPECT_EQ(walk(fromOrdinary), (Points{f.d, f.a, f.b, k, f.c}));
}

TEST_F(IteratorTest, SectionWalkEndsAfterOneTurnWhenNoPointQualifies)
{
    for (CDbPointVYN* point : {f.a, f.b, f.c})
        point->setType(PointFeature::TypeOrdinary);
    // The curve is still entered at B and its control handed out.
    IteratorVectorSection withCurve(f.outline, f.d);
    EXPECT_EQ(walk(withCurve), (Points{f.d, f.b, f.curve->controlPoint()}));

    // Hidden from the outline, the curve's points are plain contour points: nothing
    // qualifies, and the walk still ends when it comes back to its start.
    f.outline->removeCurve(f.curve);
    IteratorVectorSection plain(f.outline, f.d);
    const Points walked = walk(plain);
    f.outline->addCurve(f.curve);
    EXPECT_EQ(walked, Points{f.d});
}

TEST_F(IteratorTest, ChainOfLinesFollowsPointsWhereExactlyTwoLinesMeet)
{
    IteratorVectorChainLines chain(f.piece.get(), f.curvedLine, f.q2);
    EXPECT_EQ(walk(chain), (Points{f.q2, f.q3}));
    IteratorVectorChainLines endOfChain(f.piece.get(), f.curvedLine, f.q1);
    EXPECT_EQ(walk(endOfChain), Points{f.q1});
    EXPECT_THROW(IteratorVectorChainLines(nullptr, f.curvedLine, f.q1), AssertionError);
    EXPECT_THROW(IteratorVectorChainLines(f.piece.get(), nullptr, f.q1), AssertionError);
}

// A group iterator over the chain of pieces kept by the marker side.
class NextPieceIterator : public AbstrIteratorGroup {
public:
    using AbstrIteratorGroup::AbstrIteratorGroup;
    CDbGroupObject* getNext(const CDbGroupObject* group) override { return group->nextPiece(); }
    void first(const t_Plan*, eIteratorGroup) override {}
};

class GroupIteratorTest : public ::testing::Test {
protected:
    GroupIteratorTest() : m_previous(AbstrIteratorGroup::implementation()) {}
    ~GroupIteratorTest() override { AbstrIteratorGroup::registerImplementation(m_previous); }

private:
    TestSupport::ScopedTestPointFactories m_points; // a piece makes its text and grain-line centres
    AbstrIteratorGroup::Factory m_previous;
};

TEST_F(GroupIteratorTest, CreateWithoutRegisteredImplementationIsFatal)
{
    AbstrIteratorGroup::registerImplementation(AbstrIteratorGroup::Factory());
    TestSupport::TestPiece piece;
    try {
        AbstrIteratorGroup::create(&piece);
        FAIL() << "no error";
    } catch (const FatalError& error) {
        EXPECT_STREQ(error.what(), "AbstrIteratorGroup implement is empty.");
    }
    EXPECT_THROW(AbstrIteratorGroup::create(piece), FatalError);
    EXPECT_THROW(AbstrIteratorGroup::create(static_cast<const t_Plan*>(nullptr), kPiecesOnly), FatalError);
    // With a factory, the plan form still needs a plan.
    AbstrIteratorGroup::registerImplementation([](CDbGroupObject* group, eIteratorGroup kind) {
        return boost::shared_ptr<AbstrIteratorGroup>(new NextPieceIterator(group, kind));
    });
    EXPECT_THROW(AbstrIteratorGroup::create(static_cast<const t_Plan*>(nullptr), kPiecesOnly), AssertionError);
}

TEST_F(GroupIteratorTest, CreateUsesTheLastRegisteredFactoryWithKindZero)
{
    TestSupport::TestPiece first;
    TestSupport::TestPiece second;
    first.setNextPiece(&second);
    eIteratorGroup askedKind = kPiecesOnly;
    AbstrIteratorGroup::registerImplementation([](CDbGroupObject*, eIteratorGroup) {
        return boost::shared_ptr<AbstrIteratorGroup>();
    });
    AbstrIteratorGroup::registerImplementation([&askedKind](CDbGroupObject* group, eIteratorGroup kind) {
        askedKind = kind;
        return boost::shared_ptr<AbstrIteratorGroup>(new NextPieceIterator(group, kind));
    });
    const boost::shared_ptr<AbstrIteratorGroup> groups = AbstrIteratorGroup::create(first);
    ASSERT_TRUE(groups);
    EXPECT_EQ(askedKind, kEveryGroup);
    EXPECT_EQ(walk(*groups), (QVector<CDbGroupObject*>{&first, &second}));
    EXPECT_THROW(groups->getPrevious(&second), AssertionError);
}

TEST(CastObjectListTest, KeepsTheObjectsOfTheKindInOrder)
{
    TestSupport::ScopedTestPointFactories points;
    TestSupport::ScopedTestCurveFactories curves;
    CDbPointVYN* start = CDbPointVYN::create();
    CDbPointVYN* end = CDbPointVYN::create();
    end->setX(10);
    CurveObject* curve = CurveObject::create(start, GeoPoint2D(5, 5), end);
    const QListEx<CDbObjetVYN*> objects{start, curve, end};
    EXPECT_EQ(castObjectList<CDbPointVYN>(objects), (QListEx<CDbPointVYN*>{start, end}));
    EXPECT_EQ(castObjectList<CurveObject>(objects), QListEx<CurveObject*>{curve});
    CurveObject::emptyAndDestroyCurve(curve);
    CDbPointVYN::destroyVectorObject(&start);
    CDbPointVYN::destroyVectorObject(&end);
}

} // namespace
} // namespace VynSystem
