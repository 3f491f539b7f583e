// Contact of lines and curve links: the point where exactly two lines meet goes
// and the two become one line, straight or curved; a chain of straight links is
// replaced by curve links fitted through its points. Survivors keep the style of
// the stroke they continue, and the line trees follow.
#include "model/CDbGroupObject.h"

#include "core/VynErrors.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/Dart.h"
#include "model/GabaritObject.h"
#include "model/LineObject.h"
#include "model/LineTraits.h"
#include "model/LineTrees.h"
#include "model/SplineObject.h"

#include <QVector>

#include <algorithm>

#include <memory>

namespace VynSystem {

namespace {

// Lines of this type are contour lines; two merged stay one.
constexpr short kContourLineType = 10;
// Iterations the curve fit of a chain of links may take.
constexpr short kFitIterations = 20;

struct PointDisposer {
    void operator()(CDbPointVYN* point) const { CDbPointVYN::destroyVectorObject(&point); }
};
using OwnedPoint = std::unique_ptr<CDbPointVYN, PointDisposer>;

CDbPointVYN* farEnd(const LineObject* line, const CDbPointVYN* from)
{
    return line->getV1() == from ? line->getV2() : line->getV1();
}

bool touches(const LineObject* line, const CDbPointVYN* point)
{
    return line->getV1() == point || line->getV2() == point;
}

void destroyPoints(QVector<CDbPointVYN*>& points)
{
    for (CDbPointVYN*& point : points)
        if (point)
            CDbPointVYN::destroyVectorObject(&point);
    points.clear();
}

// A straight line given a temporary curve so that it can merge with a curved one;
// the ids of its control points are noted so the merge can drop them again.
QVector<CDbID> giveTemporaryCurve(LineObject* line)
{
    const OwnedPoint middle(CDbPointVYN::create());
    middle->setXY((line->getV1()->x() + line->getV2()->x()) / 2.0, (line->getV1()->y() + line->getV2()->y()) / 2.0);
    CurveObject* curve = CurveObject::create();
    middle->copyVector(curve->controlPoints().first());
    line->generateCurveInRightRelationship(middle.get(), &curve);
    curve->calculateCurve();
    QVector<CDbID> ids;
    for (const CDbPointVYN* control : curve->controlPoints())
        if (control)
            ids.append(control->Num_ID());
    return ids;
}

// The merged curve no longer needs the temporary curve's control points.
void dropTemporaryControls(CurveObject* curve, const QVector<CDbID>& ids)
{
    QVector<CDbPointVYN*>& controls = curve->controlPoints();
    if (controls.size() <= 1)
        return;
    for (int i = controls.size() - 1; i >= 0; --i) {
        CDbPointVYN* control = controls.at(i);
        if (control && ids.contains(control->Num_ID())) {
            controls.remove(i);
            CDbPointVYN::destroyVectorObject(&control);
        }
    }
    curve->destroyInternalPoints();
    curve->allocateInternalPoints();
    curve->calculateCurve();
}

} // namespace

void CDbGroupObject::contactLinesRight(LineObject** l1, LineObject** l2, CDbPointVYN** p)
{
    VYN_REQUIRE(l1 != nullptr && *l1 != nullptr && l2 != nullptr && *l2 != nullptr && p != nullptr && *p != nullptr);
    LineObject* first = *l1;
    LineObject* second = *l2;
    CDbPointVYN* joint = *p;
    // A point held by a third line, or not the piece's, would be lost with its lines.
    VYN_REQUIRE(first != second && touches(first, joint) && touches(second, joint));
    VYN_REQUIRE(isGroupVector(joint) && howManyIsInLine(joint) == 2);
    TraitTree* firstNode = Obtenir_Trait_De_Groupe(this, first);
    TraitTree* secondNode = Obtenir_Trait_De_Groupe(this, second);
    const bool firstIsTrunk = firstNode && secondNode && secondNode->Get_Trait_Tronc() == firstNode;
    const bool secondIsTrunk = firstNode && secondNode && firstNode->Get_Trait_Tronc() == secondNode;
    VYN_REQUIRE(!(firstIsTrunk && secondIsTrunk));

    // The survivor continues the stroke of its trunk.
    enum Relation { FirstIsTrunk, SecondIsTrunk, Unrelated };
    const Relation relation = firstIsTrunk ? FirstIsTrunk : secondIsTrunk ? SecondIsTrunk : Unrelated;
    LineObject* survivor = relation == FirstIsTrunk ? second : first;
    LineObject* other = survivor == first ? second : first;
    CDbPointVYN* farFirst = farEnd(first, joint);
    CDbPointVYN* farSecond = farEnd(second, joint);
    if (relation == FirstIsTrunk)
        survivor->setV1AndV2(farFirst, farSecond);
    else
        survivor->setV1AndV2(farSecond, farFirst);
    if (TraitInfo* trait = survivor->getTraitInfo()) {
        trait->Set_Trait_Orientation(kFromV1);
        if (!survivor->isSamePropertiesGraphics(*other))
            trait->initializePropertyChart();
    }
    if (first->getLinkType() == kContourLineType && second->getLinkType() == kContourLineType)
        survivor->setType(kContourLineType);

    if (relation == Unrelated)
        rebuildAllLineTrees(this);
    else
        Joindre_Trait_Arbre(this, survivor == first ? firstNode : secondNode,
                            survivor == first ? secondNode : firstNode);
    (other == first ? *l1 : *l2) = nullptr;
    removeAndDestroyLine(&other);
    survivor->Create_ID();
    groupRemoveVector(joint);
    CDbPointVYN::destroyVectorObject(p);
}

void CDbGroupObject::removeCommonPointOfTwoCurves(CDbPointVYN** p)
{
    VYN_REQUIRE(p != nullptr && *p != nullptr);
    LineObject* first = nullptr;
    LineObject* second = nullptr;
    if (!isTheFocusOfTwoLines(*p, &first, &second, false))
        return;
    TraitTree* firstNode = Obtenir_Trait_De_Groupe(this, first);
    TraitTree* secondNode = Obtenir_Trait_De_Groupe(this, second);
    VYN_REQUIRE(firstNode != nullptr && secondNode != nullptr);
    LineObject* kept = secondNode->Get_Trait_Tronc() == firstNode ? second : first;

    std::unique_ptr<CurveObject> made(CurveObject::create());
    VYN_REQUIRE(!made->controlPoints().isEmpty() && made->controlPoints().first() != nullptr);
    CDbPointVYN* control = made->controlPoints().first();
    (*p)->copyVector(control);
    kept->removedAndDestroyCurveLine();
    CurveObject* curve = made.release();
    kept->setCurveLine(curve);
    contactLinesRight(&first, &second, p);
    curve->setEndPoint(CDbGeoObjetVYN::begin, kept->getV1());
    curve->setEndPoint(CDbGeoObjetVYN::end, kept->getV2());
    curve->allocateInternalPoints();
    curve->calculateCurve();
    *p = control;
}

LineObject* CDbGroupObject::triesContactLineCurve(LineObject* l1, LineObject* l2, CDbPointVYN** p, bool* merged)
{
    VYN_REQUIRE(l1 != nullptr && l2 != nullptr && p != nullptr && *p != nullptr && merged != nullptr);
    VYN_REQUIRE(l1->getCurveLine() != nullptr && l2->getCurveLine() != nullptr);
    *merged = false;
    CurveObject* firstCurve = l1->getCurveLine();
    CurveObject* secondCurve = l2->getCurveLine();
    CDbPointVYN* made = CDbPointVYN::create();
    QVector<CDbPointVYN*> controls{made};
    CDbPointVYN* firstEnd = nullptr;
    CDbPointVYN* secondEnd = nullptr;
    try {
        firstCurve->combineCurves(getGradation(), secondCurve, *p, merged, controls, &firstEnd, &secondEnd);
    } catch (...) {
        if (!controls.contains(made))
            CDbPointVYN::destroyVectorObject(&made);
        destroyPoints(controls);
        throw;
    }
    // A spline combination hands back points of its own in place of the one given.
    if (!controls.contains(made))
        CDbPointVYN::destroyVectorObject(&made);
    if (!*merged) {
        destroyPoints(controls);
        return nullptr;
    }

    const bool spline = firstCurve->isSpline() || secondCurve->isSpline();
    l1->removedAndDestroyCurveLine();
    l2->removedAndDestroyCurveLine();
    controls.first()->copyVector(*p);
    removeCommonPointOfTwoCurves(p);

    LineObject* result = nullptr;
    isGroupLine(firstEnd, secondEnd, &result);
    if (result && spline) {
        result->removedAndDestroyCurveLine();
        auto* combined = new SplineObject();
        QVector<CDbPointVYN*>& own = combined->controlPoints();
        destroyPoints(own);
        if (firstEnd == result->getV2())
            std::reverse(controls.begin(), controls.end());
        own = controls;
        controls.clear();
        combined->setEndPoint(CDbGeoObjetVYN::begin, result->getV1());
        combined->setEndPoint(CDbGeoObjetVYN::end, result->getV2());
        combined->allocateInternalPoints();
        combined->calculateCurve();
        result->setCurveLine(combined);
    }
    destroyPoints(controls);
    return result;
}

void CDbGroupObject::removeAndDestroyBetweenTwoPointLine(LineObject* l1, LineObject* l2, CDbPointVYN* p,
                                                         bool* merged)
{
    VYN_REQUIRE(l1 != nullptr && l2 != nullptr && p != nullptr && merged != nullptr);
    *merged = false;
    const bool firstCurved = l1->linkIsCurve();
    const bool secondCurved = l2->linkIsCurve();
    LineObject* temporary = nullptr;
    QVector<CDbID> temporaryIds;
    if (firstCurved != secondCurved) {
        temporary = firstCurved ? l2 : l1;
        temporaryIds = giveTemporaryCurve(temporary);
    }
    // A dart whose punch is p loses it with the merge.
    DartContour* punchedDart = nullptr;
    short punchNumber = 0;
    CDbInternalDart* punchedInternalDart = nullptr;
    short punchPart = 0;
    if (!pICIsInWhichPunchedDart(p, &punchedDart, &punchNumber))
        whatIsPunchInDart(p, &punchedInternalDart, &punchPart, &punchNumber);

    if (!firstCurved && !secondCurved) {
        contactLinesRight(&l1, &l2, &p);
        *merged = true;
    } else {
        LineObject* result = nullptr;
        try {
            result = triesContactLineCurve(l1, l2, &p, merged);
        } catch (...) {
            if (temporary)
                temporary->removedAndDestroyCurveLine();
            throw;
        }
        if (*merged && result && result->getCurveLine() && result->getCurveLine()->controlPoints().size() > 1)
            dropTemporaryControls(result->getCurveLine(), temporaryIds);
        // A refused merge leaves the straight line straight again.
        if (!*merged && temporary)
            temporary->removedAndDestroyCurveLine();
    }
    if (*merged && punchedDart)
        punchedDart->pICSetVector(punchNumber, nullptr);
    if (*merged && punchedInternalDart)
        punchedInternalDart->vectorSet(punchPart, punchNumber, nullptr);
}

void CDbGroupObject::buildCurvesOnLinks(LineObject* line, CDbPointVYN* a, CDbPointVYN* b, short s, short t,
                                        double tolerance)
{
    VYN_REQUIRE(line != nullptr && a != nullptr && b != nullptr);
    VYN_REQUIRE(a != b && touches(line, a) && containsLine(line));
    // The whole chain is checked before anything changes: a branch, a dead end or a
    // loop that never reaches b refuses.
    QListEx<CDbPointVYN*> points{a};
    QListEx<LineObject*> links{line};
    CDbPointVYN* x = farEnd(line, a);
    double length = a->distance(*x);
    while (x != b) {
        VYN_REQUIRE(x != a && howManyIsInLine(x) == 2);
        LineObject* next = groupOtherLine(links.last(), x);
        VYN_REQUIRE(next != nullptr && !links.contains(next));
        points.append(x);
        links.append(next);
        CDbPointVYN* far = farEnd(next, x);
        length += x->distance(*far);
        x = far;
    }
    points.append(b);
    VYN_REQUIRE(links.size() >= 2);

    OwnedPoint middle(CDbPointVYN::create());
    CDbPointVYN* start = nullptr;
    CDbPointVYN* end = nullptr;
    double error = 0.0;
    CurveObject::fitCurve(points, length, tolerance, kFitIterations, &start, middle.get(), &end, &error, eFitMaxBoth);

    if (points.size() < 5 || tolerance >= error) {
        QListEx<CDbPointVYN*> inner;
        removeAllLinksBetweenTwo(line, a, b, inner);
        // An inner point that an image, dart or fold still holds, or a ring point, stays.
        for (CDbPointVYN* point : inner)
            dropPointIfOrphaned(point);
        CDbPointVYN* shape = middle.release();
        groupAddVector(shape);
        CurveObject* curve = nullptr;
        generatesCurveLink(a, b, &shape, &curve);
        return;
    }

    // Too far off: the chain is split at its middle point and each half fitted.
    middle.reset();
    const int half = (points.size() + 1) / 2;
    CDbPointVYN* split = points.at(half - 1);
    CDbPointVYN* afterSplit = points.at(half);
    split->setType(PointFeature::TypeCorner);
    buildCurvesOnLinks(line, a, split, s, t, tolerance);
    LineObject* onward = nullptr;
    isInAndWhichLine(split, &onward);
    if (onward && farEnd(onward, split) != afterSplit)
        onward = groupOtherLine(onward, split);
    buildCurvesOnLinks(onward, split, b, s, t, tolerance);
}

void CDbGroupObject::generatesCurveLink(CDbPointVYN* a, CDbPointVYN* b, CDbPointVYN** middle, CurveObject** curve)
{
    VYN_REQUIRE(a != nullptr && b != nullptr && middle != nullptr && *middle != nullptr);
    std::unique_ptr<CurveObject> made(CurveObject::create());
    CDbPointVYN* control = made->controlPoints().first();
    VYN_REQUIRE(control != nullptr);
    (*middle)->copyVector(control);
    control->setType(PointFeature::TypeOrdinary);
    if (isGroupVector(*middle))
        groupRemoveVector(*middle);
    CDbPointVYN::destroyVectorObject(middle);
    made->setEndPoint(CDbGeoObjetVYN::begin, a);
    made->setEndPoint(CDbGeoObjetVYN::end, b);
    made->allocateInternalPoints();
    made->calculateCurve();
    LineObject* link = LineObject::newLine();
    link->setV1AndV2(a, b);
    link->setCurveLine(made.get());
    addLineEnd(link);
    CurveObject* result = made.release();
    if (curve)
        *curve = result;
}

} // namespace VynSystem
