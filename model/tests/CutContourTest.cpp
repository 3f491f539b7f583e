// Cut contours: element edits, the point walk and its links, the element cursor, the
// copy into an outline copy, the walks over an outline's contour and over two
// corresponding cut contours, and the id carry-over to a rebuilt cut contour.
#include "model/CDbExternalContour.h"

#include "core/VynErrors.h"
#include "model/CContourExternalUtil.h"
#include "model/CDbCextReplacement.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/GabaritObject.h"
#include "model/GradationData.h"
#include "model/LineObject.h"
#include "model/Sewing.h"
#include "model/tests/support/RectanglePiece.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>

using namespace VynSystem;
using namespace VynSystem::TestSupport;

namespace {

// Deletes a cut contour built by hand, with its elements.
struct ContourDeleter {
    void operator()(CDbExternalContour* contour) const
    {
        contour->pointerNullificationPreviousNext();
        contour->purgeContour();
        delete contour;
    }
};
using OwnedContour = std::unique_ptr<CDbExternalContour, ContourDeleter>;

class CutContourTest : public ::testing::Test {
protected:
    CDbPointVYN* freePoint(double x, double y)
    {
        CDbPointVYN* point = CDbPointVYN::create();
        point->setXY(x, y);
        point->setType(PointFeature::TypeCorner);
        return point;
    }

    // A curve from `start` to `end` bending through `control`, with interior points.
    CurveObject* bentCurve(CDbPointVYN* start, const GeoPoint2D& control, CDbPointVYN* end)
    {
        CurveObject* curve = CurveObject::create(start, control, end);
        curve->calculateCurve();
        return curve;
    }

    QListEx<CDbPointVYN*> walk(const CDbExternalContour& contour)
    {
        QListEx<CDbPointVYN*> points;
        CDbIterCExtPoints iterator(contour);
        while (CDbPointVYN* point = iterator.next())
            points.append(point);
        return points;
    }

    CDbSewingPatt* patternSeam(CDbPointVYN* from, CDbPointVYN* to)
    {
        Sewing* seam = Sewing::createSewing(from, to);
        f.outline->addEndSewing(seam);
        return CDbSewingPatt::castSewingPatt(seam);
    }

    RectanglePiece f;
};

} // namespace

TEST_F(CutContourTest, ElementInsertionsFollowTheirReferenceAndRefuseNull)
{
    OwnedContour contour(new CDbExternalContour());
    CDbPointVYN* a = freePoint(0, 0);
    CDbPointVYN* b = freePoint(1, 0);
    CDbPointVYN* c = freePoint(2, 0);
    CDbPointVYN* stranger = freePoint(9, 9);
    contour->addToContour(b);
    contour->addToBeginOfContour(a);
    contour->addToBeginOfContour(a);
    contour->addToContourBefore(c, b);
    EXPECT_EQ(contour->getContours(), (QListEx<CDbObjetVYN*>{a, c, b}));
    contour->removeFromContour(c);
    contour->addToContourAfter(c, stranger);
    EXPECT_EQ(contour->getContours(), (QListEx<CDbObjetVYN*>{a, b, c}));
    // After inserts without a duplicate check.
    contour->addToContourAfter(a, b);
    EXPECT_EQ(contour->getContours(), (QListEx<CDbObjetVYN*>{a, b, a, c}));
    contour->removeFromContour(a);
    EXPECT_EQ(contour->getContours(), (QListEx<CDbObjetVYN*>{b, a, c}));
    EXPECT_TRUE(contour->containPointNonCurve(*a));
    EXPECT_FALSE(contour->containPointNonCurve(*stranger));

    const QListEx<CDbObjetVYN*> before = contour->getContours();
    EXPECT_THROW(contour->addToContour(nullptr), AssertionError);
    EXPECT_THROW(contour->addToContourAfter(nullptr, a), AssertionError);
    EXPECT_THROW(contour->addToContourBefore(stranger, nullptr), AssertionError);
    EXPECT_EQ(contour->getContours(), before);
    // Not interior to any curve element: nothing happens.
    contour->removeFromContourAndDestroyProssessingCurve(a);
    EXPECT_EQ(contour->getContours(), before);
    CDbPointVYN::destroyVectorObject(&stranger);
}

TEST_F(CutContourTest, ClosedContourStartingWithACurveWalksLinksAndReverses)
{
    CDbPointVYN* p1 = freePoint(0, 0);
    CDbPointVYN* p2 = freePoint(10, 0);
    CDbPointVYN* p3 = freePoint(10, 10);
    CurveObject* curve = bentCurve(p3, GeoPoint2D(-5, 10), p1);
    ASSERT_GT(curve->pointNumber(), 2);
    OwnedContour contour(new CDbExternalContour());
    for (CDbObjetVYN* element : QListEx<CDbObjetVYN*>{curve, p1, p2, p3})
        contour->addToContour(element);

    QListEx<CDbPointVYN*> expected;
    for (short i = 2; i < curve->pointNumber(); ++i)
        expected.append(curve->getCurvePointByIndex(i));
    expected.append({p1, p2, p3});
    EXPECT_EQ(walk(*contour), expected);
    EXPECT_EQ(contour->getFirstPoint(), expected.first());
    EXPECT_EQ(contour->getLastPoint(), p3);
    EXPECT_EQ(contour->getInitialPointOfClosedContour(), p3);
    EXPECT_EQ(contour->getFinalPointOfClosedContour(), p3);

    contour->addPointerPreviousNext(true);
    CDbPointVYN* point = p1;
    int steps = 0;
    do {
        point = point->next();
        ++steps;
    } while (point != p1 && steps <= expected.size());
    EXPECT_EQ(steps, expected.size());
    EXPECT_TRUE(contour->getNextDirection());
    contour->pointerNullificationPreviousNext();
    contour->addPointerPreviousNext(false);
    EXPECT_FALSE(contour->getNextDirection());
    // Unlinked walk neighbours are a broken contour.
    expected.first()->setPrevious(nullptr);
    expected.first()->setNext(nullptr);
    EXPECT_THROW(contour->getNextDirection(), FatalError);

    // Points first, then the curve's control points.
    QListEx<CDbPointVYN*> withControls;
    CDbIterCExtPointsIncludedControles controls(*contour);
    while (CDbPointVYN* next = controls.next())
        withControls.append(next);
    EXPECT_EQ(withControls.size(), expected.size() + curve->controlPoints().size());
    EXPECT_EQ(withControls.mid(expected.size()).toVector(), curve->controlPoints());

    // The stretch from p3 back to p1 runs reversed and stops there.
    ContourElementCursor cursor(contour->getContours(), p3, p1);
    EXPECT_TRUE(cursor.isReversed());
    EXPECT_EQ(cursor.nextPoint(), p3);
    EXPECT_EQ(cursor.nextPoint(), p2);
    EXPECT_EQ(cursor.nextPoint(), p1);
    EXPECT_EQ(cursor.nextElement(), nullptr);
    ContourElementCursor whole(contour->getContours());
    EXPECT_EQ(whole.nextCurve(), curve);
    EXPECT_EQ(whole.nextCurve(), nullptr);
    whole.setReverse(true);
    EXPECT_EQ(whole.nextElement(), p3);

    const QListEx<CDbObjetVYN*> order = contour->getContours();
    contour->revertContour();
    contour->revertContour();
    EXPECT_EQ(contour->getContours(), order);

    // Destroying the curve through one of its interior points keeps the points.
    contour->pointerNullificationPreviousNext();
    const QListEx<CDbPointVYN*> interior = expected.mid(0, curve->pointNumber() - 2);
    contour->removeFromContourAndDestroyProssessingCurve(interior.first());
    EXPECT_EQ(contour->getContours(), (QListEx<CDbObjetVYN*>{p1, p2, p3}));
    for (CDbPointVYN* inner : interior) {
        CDbPointVYN* owned = inner;
        CDbPointVYN::destroyVectorObject(&owned);
    }
}

TEST_F(CutContourTest, AnOpenContourNeverHandsOutItsVectorsAndPassesOverTwoPointCurves)
{
    CDbPointVYN* low1 = freePoint(10, -1);
    CDbPointVYN* low2 = freePoint(15, -1);
    CurveObject* first = bentCurve(f.corners[0], GeoPoint2D(0, -5), low1);
    // A curve element with no interior point gives nothing, and the walk goes on.
    CurveObject* model = CurveObject::create(low1, GeoPoint2D(12, -2), low2);
    CurveObject* bare = CurveObject::create(model, kNewId, {low1, low2});
    CurveObject::emptyAndDestroyCurve(model);
    ASSERT_EQ(bare->pointNumber(), 2);
    OwnedContour contour(new CDbExternalContour());
    contour->setBeginVector(f.corners[0]);
    contour->setEndVector(f.corners[1]);
    for (CDbObjetVYN* element : QListEx<CDbObjetVYN*>{first, low1, bare, low2})
        contour->addToContour(element);

    const QListEx<CDbPointVYN*> points = walk(*contour);
    ASSERT_EQ(points.size(), first->pointNumber() - 2 + 2);
    EXPECT_EQ(points.first(), first->getCurvePointByIndex(2));
    EXPECT_EQ(points.at(points.size() - 2), low1);
    EXPECT_EQ(points.last(), low2);
    EXPECT_FALSE(points.contains(f.corners[0]));
    EXPECT_EQ(contour->getFirstPoint(), points.first());
    EXPECT_THROW(contour->getInitialPointOfClosedContour(), AssertionError);

    // Links between the walked points only; the outer links stay as they were.
    contour->addPointerPreviousNext(true);
    EXPECT_EQ(points.first()->previous(), nullptr);
    EXPECT_EQ(low2->next(), nullptr);
    EXPECT_EQ(low1->next(), low2);

    contour->revertContour();
    EXPECT_EQ(contour->getBeginVector(), f.corners[1]);
    EXPECT_EQ(contour->getContours().first(), low2);
    contour->revertContour();
    EXPECT_EQ(contour->getEndVector(), f.corners[1]);
}

TEST_F(CutContourTest, CloneHooksAreTheWrongContext)
{
    CDbExternalContour contour;
    EXPECT_THROW(contour.destroyCloneElementParamsInstant(), FatalError);
    contour.purgeContour();
    contour.emptyContour();
    EXPECT_FALSE(contour.possessesContour());
}

TEST_F(CutContourTest, AnOutlineCopyCopiesItsCutContourAndTheSeamsCutPoints)
{
    CDbPointVYN* low1 = freePoint(10, -1);
    CDbPointVYN* low2 = freePoint(20, -1);
    CurveObject* curve = bentCurve(f.corners[0], GeoPoint2D(0, -5), low1);
    auto* contour = new CDbExternalContour();
    contour->setBeginVector(f.corners[0]);
    contour->setEndVector(f.corners[1]);
    for (CDbObjetVYN* element : QListEx<CDbObjetVYN*>{curve, low1, low2})
        contour->addToContour(element);
    contour->setContourInitialVector(low1);
    contour->addPointerPreviousNext(false);
    f.outline->addExternalContour(contour);
    CDbSewingPatt* seam = patternSeam(f.corners[0], f.corners[1]);
    seam->setExternalVector(Side1, low1);
    seam->setExternalVector(Side2, low2);
    contour->addContour(seam);

    for (DbCopy mode : {kNewId, kKeepId}) {
        SCOPED_TRACE(mode);
        TestPiece target;
        GabaritObject* copy = GabaritObject::create(f.outline, f.piece.get(), &target, false, mode);
        target.addAGabarit(copy);
        ASSERT_EQ(copy->getExternalContoursNumber(), 1);
        const CDbExternalContour* copied = copy->externalContours().first();
        EXPECT_EQ(copied->getBeginVector(), copy->gabaritGetContourVector(1));
        EXPECT_EQ(copied->getEndVector(), copy->gabaritGetContourVector(2));
        const QListEx<CDbObjetVYN*> elements = copied->getContours();
        ASSERT_EQ(elements.size(), 3);
        auto* copiedCurve = dynamic_cast<CurveObject*>(elements.at(0));
        auto* copiedLow1 = dynamic_cast<CDbPointVYN*>(elements.at(1));
        auto* copiedLow2 = dynamic_cast<CDbPointVYN*>(elements.at(2));
        ASSERT_TRUE(copiedCurve && copiedLow1 && copiedLow2);
        EXPECT_NE(copiedLow1, low1);
        EXPECT_EQ(copiedLow1->x(), 10.0);
        EXPECT_EQ(copiedLow2->y(), -1.0);
        EXPECT_EQ(copiedCurve->endPoint(CDbGeoObjetVYN::begin), copied->getBeginVector());
        EXPECT_EQ(copiedCurve->endPoint(CDbGeoObjetVYN::end), copiedLow1);
        EXPECT_EQ(copiedCurve->pointNumber(), curve->pointNumber());
        EXPECT_EQ(copied->getContourInitialVector(), copiedLow1);
        EXPECT_FALSE(copied->getNextDirection());
        EXPECT_EQ(copiedLow1->Num_ID() == low1->Num_ID(), mode == kKeepId);

        auto* copiedSeam = CDbSewingPatt::castSewingPatt(copy->getFirstSewing());
        EXPECT_TRUE(copied->usedBySeam(copiedSeam));
        EXPECT_EQ(copied->seams().size(), 1);
        EXPECT_EQ(copiedSeam->getExternalVector(Side1), copiedLow1);
        EXPECT_EQ(copiedSeam->getExternalVector(Side2), copiedLow2);
    }
}

TEST_F(CutContourTest, AFailedContourCopyFreesWhatItCopied)
{
    CDbPointVYN* low1 = freePoint(10, -1);
    CDbPointVYN* low2 = freePoint(20, -1);
    auto* contour = new CDbExternalContour();
    contour->setBeginVector(f.corners[0]);
    contour->setEndVector(f.corners[1]);
    contour->addToContour(low1);
    contour->addToContour(low2);
    contour->addPointerPreviousNext(true);
    // Neither a point nor a curve: the copy stops there.
    LineObject* line = LineObject::newLine();
    contour->addToContour(line);
    f.outline->addExternalContour(contour);

    TestPiece target;
    EXPECT_THROW(GabaritObject::create(f.outline, f.piece.get(), &target, false, kNewId), AssertionError);
    EXPECT_THROW(CDbExternalContour(*contour, f.outline, f.outline, kNewId), AssertionError);
    contour->removeFromContour(line);
    delete line;
}

TEST_F(CutContourTest, ObjectsOnTheContourComeOutBetweenTheirEnds)
{
    CurveObject* top = f.addTopCurve();
    auto collect = [this](CDbPointVYN* from, CDbPointVYN* to, bool forward) {
        QListEx<CDbObjetVYN*> objects;
        CIterObjectsOnContour walk(f.outline, from, to, forward);
        CDbObjetVYN* object = nullptr;
        while (walk.next(&object))
            objects.append(object);
        return objects;
    };
    const auto& c = f.corners;
    EXPECT_TRUE(collect(c[0], c[1], true).isEmpty());
    EXPECT_EQ(collect(c[1], c[0], true), (QListEx<CDbObjetVYN*>{c[2], top, c[3]}));
    EXPECT_EQ(collect(c[1], c[3], true), (QListEx<CDbObjetVYN*>{c[2], top}));
    EXPECT_EQ(collect(c[0], c[0], true), (QListEx<CDbObjetVYN*>{c[1], c[2], top, c[3]}));
    EXPECT_EQ(collect(c[0], c[2], false), (QListEx<CDbObjetVYN*>{c[3], top}));

    // An end off the ring stops after one lap.
    CDbPointVYN* stranger = freePoint(50, 50);
    EXPECT_THROW(collect(c[0], stranger, true), AssertionError);
    EXPECT_THROW(CIterObjectsOnContour(f.outline, nullptr, c[0], true), AssertionError);
    CDbPointVYN::destroyVectorObject(&stranger);
}

TEST_F(CutContourTest, SeamsOfACutContourComeInContourOrder)
{
    const auto& c = f.corners;
    CDbSewingPatt* s0 = patternSeam(c[0], c[1]);
    CDbSewingPatt* s1 = patternSeam(c[1], c[2]);
    CDbSewingPatt* s3 = patternSeam(c[3], c[0]);
    CDbExternalContour open;
    open.setBeginVector(c[0]);
    open.setEndVector(c[2]);
    open.addContour(s1);
    open.addContour(s0);
    EXPECT_EQ(CContourExternalUtil::getSeamRelatedOrderContour(open), (QListEx<CDbSewingPatt*>{s0, s1}));

    // A closed contour starts at the first listed seam with a side-1 cut point.
    CDbExternalContour closed;
    closed.addContour(s1);
    closed.addContour(s0);
    s0->setExternalVector(Side1, c[0]);
    EXPECT_EQ(CContourExternalUtil::getSeamRelatedOrderContour(closed), (QListEx<CDbSewingPatt*>{s0, s1}));
    // From s1 on, no remaining seam starts where the chain stands.
    s1->setExternalVector(Side1, c[1]);
    EXPECT_THROW(CContourExternalUtil::getSeamRelatedOrderContour(closed), AssertionError);

    // No seam goes on from the current point: the chain is broken.
    CDbExternalContour broken;
    broken.setBeginVector(c[0]);
    broken.setEndVector(c[0]);
    broken.addContour(s0);
    broken.addContour(s3);
    EXPECT_THROW(CContourExternalUtil::getSeamRelatedOrderContour(broken), AssertionError);
    CDbExternalContour headless;
    headless.setEndVector(c[0]);
    EXPECT_THROW(CContourExternalUtil::getSeamRelatedOrderContour(headless), AssertionError);
}

TEST_F(CutContourTest, ExtractionAndElementListsRunBetweenTheirBounds)
{
    CDbPointVYN* a = freePoint(0, -1);
    CDbPointVYN* b = freePoint(5, -1);
    CDbPointVYN* d = freePoint(15, -1);
    CurveObject* curve = bentCurve(b, GeoPoint2D(10, -4), d);
    OwnedContour closed(new CDbExternalContour());
    for (CDbObjetVYN* element : QListEx<CDbObjetVYN*>{a, b, curve, d})
        closed->addToContour(element);

    QListEx<CDbObjetVYN*> out;
    extractContour(*closed, b, b, &out);
    EXPECT_EQ(out, (QListEx<CDbObjetVYN*>{b, curve, d, a}));
    out.clear();
    extractContour(*closed, d, b, &out);
    EXPECT_EQ(out, (QListEx<CDbObjetVYN*>{d, a, b}));
    EXPECT_THROW(extractContour(*closed, a, f.corners[0], &out), AssertionError);
    EXPECT_EQ(contourElementsBetween(*closed, d, b), (QListEx<CDbObjetVYN*>{d, a, b}));
    EXPECT_EQ(contourElementsBetween(*closed, nullptr, nullptr), closed->getContours());
    EXPECT_EQ(contourPointsBetween(*closed, b, nullptr), (QListEx<CDbPointVYN*>{b, d, a}));

    closed->setBeginVector(f.corners[0]);
    closed->setEndVector(f.corners[1]);
    out.clear();
    extractContour(*closed, f.corners[0], f.corners[1], &out);
    EXPECT_EQ(out, closed->getContours());
    EXPECT_THROW(extractContour(*closed, b, b, &out), AssertionError);
    EXPECT_EQ(contourElementsBetween(*closed, nullptr, nullptr),
              (QListEx<CDbObjetVYN*>{f.corners[0], a, b, curve, d, f.corners[1]}));

    // The structure zip stops where a point faces a curve.
    CObjectsPair pair;
    pair.oldObjects = {a, b};
    pair.newObjects = {d, curve};
    zipperRelatedStructure(&pair, {a, b}, {d, curve}, true);
    EXPECT_EQ(d->Num_ID(), a->Num_ID());
    EXPECT_EQ(pair.oldObjects, (QListEx<CDbObjetVYN*>{b}));
    EXPECT_FALSE(basicObjectsMatch(&pair, a, curve));
    closed->setBeginVector(nullptr);
    closed->setEndVector(nullptr);
}

TEST_F(CutContourTest, RebuiltContourTakesTheOldIdsFromBothEndsOfAStretch)
{
    const auto& c = f.corners;
    CDbSewingPatt* seam = patternSeam(c[0], c[1]);
    auto build = [&](const QVector<double>& xs) {
        auto* contour = new CDbExternalContour();
        contour->setBeginVector(c[0]);
        contour->setEndVector(c[1]);
        for (double x : xs)
            contour->addToContour(freePoint(x, -1));
        contour->addPointerPreviousNext(true);
        contour->addContour(seam);
        const QListEx<CDbObjetVYN*> elements = contour->getContours();
        seam->setExternalVector(Side1, dynamic_cast<CDbPointVYN*>(elements.first()));
        seam->setExternalVector(Side2, dynamic_cast<CDbPointVYN*>(elements.last()));
        f.outline->addExternalContour(contour);
        return elements;
    };
    QVector<CDbID> oldIds;
    for (CDbObjetVYN* element : build({0, 5, 10, 15, 20}))
        oldIds.append(element->Num_ID());
    TestPiece target;
    GabaritObject* old = GabaritObject::create(f.outline, f.piece.get(), &target, false, kKeepId);
    target.addAGabarit(old);
    f.outline->destroyExternalContour(f.outline->externalContours().first());

    // The rebuild has one more point, at 7, in the middle of the seam's stretch.
    const QListEx<CDbObjetVYN*> newElements = build({0, 5, 7, 10, 15, 20});
    const CDbID extraId = newElements.at(2)->Num_ID();
    CContourExternalUtil::copyIDsCExt(*old, f.outline);
    const QVector<int> oldIndexOfNew{0, 1, -1, 2, 3, 4};
    for (int i = 0; i < newElements.size(); ++i) {
        SCOPED_TRACE(i);
        if (oldIndexOfNew.at(i) < 0)
            EXPECT_EQ(newElements.at(i)->Num_ID(), extraId);
        else
            EXPECT_EQ(newElements.at(i)->Num_ID(), oldIds.at(oldIndexOfNew.at(i)));
    }

    // Without a counterpart the carry-over refuses.
    f.outline->externalContours().first()->setEndVector(c[2]);
    EXPECT_THROW(CContourExternalUtil::copyIDsCExt(*old, f.outline), FatalError);
    f.outline->externalContours().first()->setEndVector(c[1]);
}

namespace {

// An outline of its own in the fixture's piece, for the conversions between the forms.
class OutlineFormsTest : public CutContourTest {
protected:
    OutlineFormsTest()
    {
        outline = new TestGabarit();
        f.piece->addAGabarit(outline);
    }

    CDbPointVYN* internalPoint(double x, double y)
    {
        CDbPointVYN* point = freePoint(x, y);
        point->setType(PointFeature::TypeIntermediate);
        outline->appendInternalVector(point);
        return point;
    }

    CDbSewingPatt* seam(CDbPointVYN* from, CDbPointVYN* to, CDbPointVYN* v1 = nullptr, CDbPointVYN* v2 = nullptr)
    {
        Sewing* created = Sewing::createSewing(from, to);
        if (v1 && v2) {
            LineObject* line = LineObject::newLine();
            line->setV1AndV2(v1, v2);
            created->setInternalSegment(line);
        }
        outline->addEndSewing(created);
        return CDbSewingPatt::castSewingPatt(created);
    }

    // Everything the conversions may change, by ids and positions.
    QString dump() const
    {
        QString text;
        auto id = [](const CDbObjetVYN* object) {
            if (!object)
                return QStringLiteral("-");
            std::ostringstream text;
            text << object->Num_ID();
            return QString::fromStdString(text.str());
        };
        if (CDbPointVYN* head = outline->gabaritContourVectors()) {
            const CDbPointVYN* point = head;
            do {
                text += QStringLiteral("r%1(%2,%3,%4) ").arg(id(point)).arg(point->x()).arg(point->y()).arg(point->type());
                point = point->next();
            } while (point && point != head);
        }
        // The internal points as a set: their list order carries nothing.
        QStringList internal;
        for (const CDbPointVYN* point : outline->internalVectors())
            internal.append(QStringLiteral("i%1 ").arg(id(point)));
        internal.sort();
        text += internal.join(QString());
        for (const CurveObject* curve = outline->getFirstCurve(); curve; curve = curve->next())
            text += QStringLiteral("c%1:%2-%3 ").arg(id(curve), id(curve->endPoint(CDbGeoObjetVYN::begin)),
                                                     id(curve->endPoint(CDbGeoObjetVYN::end)));
        for (const Sewing* sewing = outline->getFirstSewing(); sewing; sewing = sewing->getNextSewing()) {
            const auto* pattern = dynamic_cast<const CDbSewingPatt*>(sewing);
            text += QStringLiteral("s%1:%2-%3/%4-%5/%6-%7 ")
                        .arg(id(sewing), id(sewing->getVector(PositionBorder, Side1)),
                             id(sewing->getVector(PositionBorder, Side2)),
                             id(sewing->getVector(PositionInternal, Side1)),
                             id(sewing->getVector(PositionInternal, Side2)), id(pattern->getExternalVector(Side1)),
                             id(pattern->getExternalVector(Side2)));
        }
        text += QStringLiteral("x%1").arg(outline->getExternalContoursNumber());
        return text;
    }

    QListEx<CDbPointVYN*> ring() const
    {
        QListEx<CDbPointVYN*> points;
        if (CDbPointVYN* head = outline->gabaritContourVectors()) {
            CDbPointVYN* point = head;
            do {
                points.append(point);
                point = point->next();
            } while (point && point != head && points.size() < 100);
        }
        return points;
    }

    // The four points in the order the outline's side-1 direction walks them from the first.
    QListEx<CDbPointVYN*> alongDirection(const QListEx<CDbPointVYN*>& points) const
    {
        if (outline->sewingGetDirectiontContour(Side1))
            return points;
        return {points.at(0), points.at(3), points.at(2), points.at(1)};
    }

    TestGabarit* outline = nullptr; // owned by the piece
};

// Whether `ring` runs through `points` in this cyclic order, either way round.
bool sameCycle(const QListEx<CDbPointVYN*>& ring, const QListEx<CDbPointVYN*>& points)
{
    if (ring.size() != points.size() || ring.isEmpty())
        return false;
    const int start = ring.indexOf(points.first());
    if (start < 0)
        return false;
    bool forward = true;
    bool backward = true;
    for (int i = 0; i < points.size(); ++i) {
        forward = forward && ring.at((start + i) % ring.size()) == points.at(i);
        backward = backward && ring.at((start - i + ring.size()) % ring.size()) == points.at(i);
    }
    return forward || backward;
}

} // namespace

TEST_F(OutlineFormsTest, SeamsAllAroundGiveOneClosedCutContourAndComeBack)
{
    CDbPointVYN* c0 = outline->addCorner(-1, -1);
    CDbPointVYN* c1 = outline->addCorner(11, -1);
    CDbPointVYN* c2 = outline->addCorner(11, 11);
    CDbPointVYN* c3 = outline->addCorner(-1, 11);
    const QListEx<CDbPointVYN*> corners{c0, c1, c2, c3};
    // The cut line bends outwards along the top.
    CurveObject* top = bentCurve(c2, GeoPoint2D(5, 16), c3);
    CDbPointVYN* previous = c2;
    for (short i = 2; i < top->pointNumber(); ++i) {
        CDbPointVYN* point = top->getCurvePointByIndex(i);
        outline->gabaritAddContourVectorBetween(point, previous, c3);
        previous = point;
    }
    outline->addCurve(top);
    const QListEx<CDbPointVYN*> inner{internalPoint(0, 0), internalPoint(10, 0), internalPoint(10, 10),
                                      internalPoint(0, 10)};
    // The seams run the way the outline's side-1 direction goes.
    const QListEx<CDbPointVYN*> cut = alongDirection(corners);
    const QListEx<CDbPointVYN*> sewn = alongDirection(inner);
    QListEx<CDbSewingPatt*> seams;
    for (int i = 0; i < 4; ++i)
        seams.append(seam(cut.at(i), cut.at((i + 1) % 4), sewn.at(i), sewn.at((i + 1) % 4)));
    const QString before = dump();
    const QListEx<CDbPointVYN*> ringBefore = ring();

    CContourExternalUtil::gabaritExternalToInternal(f.piece.get(), outline);
    ASSERT_EQ(outline->getExternalContoursNumber(), 1);
    const CDbExternalContour* contour = outline->externalContours().first();
    EXPECT_TRUE(contour->isClosed());
    EXPECT_EQ(contour->containedObjectsQty(), 5);
    EXPECT_TRUE(contour->containVYNObject(top));
    EXPECT_EQ(outline->getFirstCurve(), nullptr);
    EXPECT_EQ(contour->getContourInitialVector(), c0);
    EXPECT_EQ(contour->seams().size(), 4);
    EXPECT_TRUE(sameCycle(ring(), inner));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(contour->containPointNonCurve(*corners.at(i)));
        EXPECT_EQ(seams.at(i)->getExternalVector(Side1), cut.at(i));
        EXPECT_EQ(seams.at(i)->getVector(PositionBorder, Side1), sewn.at(i));
    }
    // The cut ring is linked all round, through the curve's interior points.
    CDbPointVYN* point = c0;
    for (int i = 0; i < ringBefore.size(); ++i)
        point = point->next();
    EXPECT_EQ(point, c0);

    CContourExternalUtil::gabaritInternalToExternal(f.piece.get(), outline);
    EXPECT_FALSE(outline->hasExternalContours());
    EXPECT_EQ(ring(), ringBefore);
    // The seams keep their cut points until the cut contours are emptied.
    EXPECT_EQ(seams.first()->getExternalVector(Side1), c0);
    CContourExternalUtil::emptyContourExternal(outline);
    EXPECT_EQ(dump().toStdString(), before.toStdString());
}

TEST_F(OutlineFormsTest, TwoSeamRunsGiveTwoOpenCutContours)
{
    CDbPointVYN* p0 = outline->addCorner(0, 0);
    CDbPointVYN* x0 = outline->addCorner(5, -1);
    CDbPointVYN* p1 = outline->addCorner(10, 0);
    CDbPointVYN* p2 = outline->addCorner(10, 10);
    CDbPointVYN* x1 = outline->addCorner(5, 11);
    CDbPointVYN* p3 = outline->addCorner(0, 10);
    const bool direction = outline->sewingGetDirectiontContour(Side1);
    // The seams run the way the outline's side-1 direction goes.
    CDbSewingPatt* bottom = direction ? seam(p0, p1) : seam(p1, p0);
    CDbSewingPatt* top = direction ? seam(p2, p3) : seam(p3, p2);
    const QString before = dump();
    const QListEx<CDbPointVYN*> ringBefore = ring();

    CContourExternalUtil::gabaritExternalToInternal(f.piece.get(), outline);
    ASSERT_EQ(outline->getExternalContoursNumber(), 2);
    EXPECT_TRUE(sameCycle(ring(), {p0, p1, p2, p3}));
    for (const CDbExternalContour* contour : outline->externalContours()) {
        EXPECT_FALSE(contour->isClosed());
        ASSERT_EQ(contour->containedObjectsQty(), 1);
        const bool isBottom = contour->usedBySeam(bottom);
        EXPECT_TRUE(isBottom || contour->usedBySeam(top));
        EXPECT_TRUE(contour->containVYNObject(isBottom ? x0 : x1));
        EXPECT_TRUE(outline->isVectorContour(contour->getBeginVector()));
        EXPECT_TRUE(outline->isVectorContour(contour->getEndVector()));
    }
    // The contour holding the former first point of the ring starts its walk there.
    EXPECT_EQ(outline->externalContours().first()->getContourInitialVector(), nullptr);

    CContourExternalUtil::gabaritInternalToExternal(f.piece.get(), outline);
    EXPECT_FALSE(outline->hasExternalContours());
    EXPECT_TRUE(sameCycle(ring(), ringBefore));
    CContourExternalUtil::emptyContourExternal(outline);
    EXPECT_EQ(dump().toStdString(), before.toStdString());
}

TEST_F(OutlineFormsTest, ARefusedConversionChangesNothing)
{
    CDbPointVYN* p0 = outline->addCorner(0, 0);
    outline->addCorner(5, -1);
    CDbPointVYN* p1 = outline->addCorner(10, 0);
    CDbPointVYN* p2 = outline->addCorner(10, 10);
    outline->addCorner(5, 11);
    CDbPointVYN* p3 = outline->addCorner(0, 10);
    const bool direction = outline->sewingGetDirectiontContour(Side1);
    direction ? seam(p0, p1) : seam(p1, p0);
    // This run starts off the ring: its sewing line begins at an internal point.
    CDbPointVYN* off = internalPoint(1, 9);
    direction ? seam(p2, p3, off, p3) : seam(p3, p2, off, p2);
    const QString before = dump();
    EXPECT_THROW(CContourExternalUtil::gabaritExternalToInternal(f.piece.get(), outline), AssertionError);
    EXPECT_EQ(dump().toStdString(), before.toStdString());
    EXPECT_THROW(CContourExternalUtil::gabaritExternalToInternal(nullptr, outline), AssertionError);
    EXPECT_EQ(getOrderdSeamsList(outline).size(), 2);

    // Closed seams running against the outline's direction are refused too.
    auto* against = new TestGabarit();
    f.piece->addAGabarit(against);
    std::swap(outline, against);
    const QListEx<CDbPointVYN*> corners{outline->addCorner(-1, -1), outline->addCorner(11, -1),
                                        outline->addCorner(11, 11), outline->addCorner(-1, 11)};
    const QListEx<CDbPointVYN*> inner{internalPoint(0, 0), internalPoint(10, 0), internalPoint(10, 10),
                                      internalPoint(0, 10)};
    QListEx<CDbPointVYN*> cut = alongDirection(corners);
    QListEx<CDbPointVYN*> sewn = alongDirection(inner);
    std::reverse(cut.begin(), cut.end());
    std::reverse(sewn.begin(), sewn.end());
    for (int i = 0; i < 4; ++i)
        seam(cut.at(i), cut.at((i + 1) % 4), sewn.at(i), sewn.at((i + 1) % 4));
    const QString closedBefore = dump();
    EXPECT_THROW(CContourExternalUtil::gabaritExternalToInternal(f.piece.get(), outline), AssertionError);
    EXPECT_EQ(dump().toStdString(), closedBefore.toStdString());
    std::swap(outline, against);

    // An outline without seams is left as it is.
    auto* plain = new TestGabarit();
    f.piece->addAGabarit(plain);
    plain->addCorner(0, 0);
    plain->addCorner(1, 0);
    plain->addCorner(1, 1);
    CContourExternalUtil::gabaritExternalToInternal(f.piece.get(), plain);
    EXPECT_FALSE(plain->hasExternalContours());
    EXPECT_EQ(plain->gabaritContourVectorQty(), 3);
}

TEST_F(CutContourTest, SeamsSwitchTheirPointsBetweenTheForms)
{
    const auto& c = f.corners;
    CDbSewingPatt* seam = patternSeam(c[0], c[1]);
    CDbSewingPatt* next = patternSeam(c[1], c[2]);
    EXPECT_EQ(seam->getAdjacentSewingByInternalVector(f.outline, Side2), next);
    EXPECT_EQ(next->getAdjacentSewingByInternalVector(f.outline, Side1), seam);
    EXPECT_EQ(seam->getAdjacentSewingByInternalVector(f.outline, Side1), nullptr);
    EXPECT_EQ(seam->getContourCurve(f.outline), nullptr);
    CurveObject* top = f.addTopCurve();
    CDbSewingPatt* topSeam = patternSeam(c[3], c[2]);
    EXPECT_EQ(topSeam->getContourCurve(f.outline), top);

    seam->vectorsExternalToFrontier();
    EXPECT_EQ(seam->getExternalVector(Side1), c[0]);
    EXPECT_EQ(seam->getExternalVector(Side2), c[1]);
    LineObject* line = LineObject::newLine();
    line->setV1AndV2(f.p1, f.p2);
    seam->setInternalSegment(line);
    seam->vectorsFrontierToInternal();
    EXPECT_EQ(seam->getVector(PositionBorder, Side1), f.p1);
    seam->vectorsFrontierToExternal();
    EXPECT_EQ(seam->getVector(PositionBorder, Side2), c[1]);
    seam->vectorsExternalToNULL(Side1);
    EXPECT_EQ(seam->getExternalVector(Side1), nullptr);
    EXPECT_THROW(seam->vectorsExternalToNULL(SideEnd), AssertionError);
    seam->vectorsExternalsToNULL();
    EXPECT_EQ(seam->getExternalVector(Side2), nullptr);

    EXPECT_THROW(CDbSewingPatt::castSewingPatt(nullptr), AssertionError);
    Sewing* marker = creatorSewingStandard.createSewing(c[0], c[1]);
    EXPECT_THROW(CDbSewingPatt::castSewingPatt(marker), AssertionError);
    delete marker;
}

TEST_F(CutContourTest, ReplacementSplicesTheChangedSeamsStretchAndFailsIntoARebuild)
{
    const auto& c = f.corners;
    CDbSewingPatt* seam = patternSeam(c[0], c[1]);
    auto* contour = new CDbExternalContour();
    contour->setBeginVector(c[0]);
    contour->setEndVector(c[1]);
    CDbPointVYN* a = freePoint(0, -1);
    CDbPointVYN* b = freePoint(10, -1);
    CDbPointVYN* e = freePoint(20, -1);
    for (CDbPointVYN* point : {a, b, e})
        contour->addToContour(point);
    contour->addPointerPreviousNext(true);
    contour->addContour(seam);
    seam->setExternalVector(Side1, a);
    seam->setExternalVector(Side2, e);
    f.outline->addExternalContour(contour);
    const CDbID middleId = b->Num_ID();

    // The rebuild on a copy moved the middle point down and added one after it.
    TestPiece copies;
    GabaritObject* model = GabaritObject::create(f.outline, f.piece.get(), &copies, false, kKeepId);
    copies.addAGabarit(model);
    CDbExternalContour* rebuilt = model->externalContours().first();
    auto* movedMiddle = dynamic_cast<CDbPointVYN*>(rebuilt->getContours().at(1));
    ASSERT_NE(movedMiddle, nullptr);
    movedMiddle->setXY(10, -3);
    CDbPointVYN* extra = freePoint(15, -2);
    rebuilt->pointerNullificationPreviousNext();
    rebuilt->addToContourAfter(extra, movedMiddle);
    rebuilt->addPointerPreviousNext(true);

    GradationData nest;
    // No changed seam: nothing to splice.
    CDbCextReplacement::addCExtRelatedSewings(f.outline, model, {}, nest);
    EXPECT_EQ(contour->containedObjectsQty(), 3);

    CDbCextReplacement::addCExtRelatedSewings(f.outline, model, {seam}, nest);
    const QListEx<CDbObjetVYN*> spliced = contour->getContours();
    ASSERT_EQ(spliced.size(), 4);
    EXPECT_EQ(spliced.first(), a);
    EXPECT_EQ(spliced.last(), e);
    auto* middle = dynamic_cast<CDbPointVYN*>(spliced.at(1));
    auto* added = dynamic_cast<CDbPointVYN*>(spliced.at(2));
    ASSERT_TRUE(middle && added);
    EXPECT_EQ(middle->Num_ID(), middleId);
    EXPECT_EQ(middle->y(), -3.0);
    EXPECT_EQ(added->Num_ID(), extra->Num_ID());
    // Relinked the way the outline's side-1 direction goes.
    const bool direction = f.outline->sewingGetDirectiontContour(Side1);
    EXPECT_EQ(direction ? a->next() : a->previous(), middle);
    EXPECT_EQ(direction ? added->next() : added->previous(), e);
    EXPECT_EQ(seam->getExternalVector(Side2), e);

    // A failure in the middle of a splice asks for a rebuild.
    LineObject* line = LineObject::newLine();
    contour->addToContourAfter(line, a);
    EXPECT_THROW(CDbCextReplacement::addCExtRelatedSewings(f.outline, model, {seam}, nest), t_Echec_Remplacement);
    contour->removeFromContour(line);
    delete line;
    // So does a seam the rebuild does not know.
    Sewing* modelSeam = model->getFirstSewing();
    model->removeSewing(modelSeam);
    EXPECT_THROW(CDbCextReplacement::addCExtRelatedSewings(f.outline, model, {seam}, nest), t_Echec_Remplacement);
    model->addEndSewing(modelSeam);
    EXPECT_THROW(CDbCextReplacement::addCExtRelatedSewings(nullptr, model, {seam}, nest), AssertionError);
}

TEST_F(OutlineFormsTest, AClosedCutContourIsSplicedAnchorToAnchor)
{
    const QListEx<CDbPointVYN*> corners{outline->addCorner(-1, -1), outline->addCorner(11, -1),
                                        outline->addCorner(11, 11), outline->addCorner(-1, 11)};
    const QListEx<CDbPointVYN*> inner{internalPoint(0, 0), internalPoint(10, 0), internalPoint(10, 10),
                                      internalPoint(0, 10)};
    const QListEx<CDbPointVYN*> cut = alongDirection(corners);
    const QListEx<CDbPointVYN*> sewn = alongDirection(inner);
    QListEx<CDbSewingPatt*> seams;
    for (int i = 0; i < 4; ++i)
        seams.append(seam(cut.at(i), cut.at((i + 1) % 4), sewn.at(i), sewn.at((i + 1) % 4)));
    CContourExternalUtil::gabaritExternalToInternal(f.piece.get(), outline);
    CDbExternalContour* contour = outline->externalContours().first();

    TestPiece copies;
    GabaritObject* model = GabaritObject::create(outline, f.piece.get(), &copies, false, kKeepId);
    copies.addAGabarit(model);
    const CDbExternalContour* rebuilt = model->externalContours().first();
    // The rebuild widened the right-hand allowance.
    for (CDbObjetVYN* element : rebuilt->getContours()) {
        auto* point = dynamic_cast<CDbPointVYN*>(element);
        if (point && point->x() > 10)
            point->setXY(13, point->y());
    }

    GradationData nest;
    CDbSewingPatt* right = nullptr;
    for (int i = 0; i < 4; ++i) {
        const std::set<CDbPointVYN*> ends{cut.at(i), cut.at((i + 1) % 4)};
        if (ends == std::set<CDbPointVYN*>{corners.at(1), corners.at(2)})
            right = seams.at(i);
    }
    ASSERT_NE(right, nullptr);
    CDbCextReplacement::addCExtRelatedSewings(outline, model, {right}, nest);
    EXPECT_EQ(corners.at(1)->x(), 13.0);
    EXPECT_EQ(corners.at(2)->x(), 13.0);
    EXPECT_EQ(contour->getContours().size(), 4);

    // Every seam changed: spliced all round, the same points kept.
    for (CDbObjetVYN* element : rebuilt->getContours())
        dynamic_cast<CDbPointVYN*>(element)->setXY(0.5, 0.5);
    CDbCextReplacement::addCExtRelatedSewings(outline, model, {seams.at(0), seams.at(1), seams.at(2), seams.at(3)},
                                              nest);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(contour->containPointNonCurve(*corners.at(i)));
        EXPECT_EQ(corners.at(i)->x(), 0.5);
    }

    // Without any side-1 anchor a closed contour cannot be spliced.
    for (Sewing* modelSeam = model->getFirstSewing(); modelSeam; modelSeam = modelSeam->getNextSewing())
        CDbSewingPatt::castSewingPatt(modelSeam)->vectorsExternalToNULL(Side1);
    EXPECT_THROW(CDbCextReplacement::addCExtRelatedSewings(outline, model, {seams.at(0)}, nest),
                 t_Echec_Remplacement);
}

TEST_F(OutlineFormsTest, ASeamTheRingNeverReachesStopsTheOrdering)
{
    CDbPointVYN* p0 = outline->addCorner(0, 0);
    CDbPointVYN* p1 = outline->addCorner(10, 0);
    outline->addCorner(10, 10);
    outline->addCorner(0, 10);
    const bool direction = outline->sewingGetDirectiontContour(Side1);
    direction ? seam(p0, p1) : seam(p1, p0);
    // Its border lies off the ring: no walk along the ring meets it.
    seam(internalPoint(3, 3), internalPoint(6, 6));
    EXPECT_THROW(getOrderdSeamsList(outline), AssertionError);
    EXPECT_THROW(getOrderdSeamsList(nullptr), AssertionError);
}
