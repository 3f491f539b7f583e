// A status-1 piece on one outline, the ring (0,0) (20,0) (20,10) (0,10), with two
// piece points (5,5) and (15,5) joined by a line; every factory a copy needs is
// installed for the fixture's lifetime. Helpers add a curve along the top edge and
// put the piece in a plan.
#pragma once

#include "model/CDbGroupObject.h"
#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/LineObject.h"
#include "model/tests/support/TestCurve.h"
#include "model/tests/support/TestPiece.h"
#include "model/tests/support/TestPlan.h"
#include "model/tests/support/TestPoint.h"

#include <array>
#include <memory>

namespace VynSystem {
namespace TestSupport {

class RectanglePiece {
public:
    RectanglePiece() : piece(std::make_unique<TestPiece>(nullptr, CDbGroupObject::ePiece))
    {
        outline = new TestGabarit();
        piece->addAGabarit(outline);
        corners = {outline->addCorner(0, 0), outline->addCorner(20, 0), outline->addCorner(20, 10),
                   outline->addCorner(0, 10)};
        p1 = piecePoint(5, 5);
        p2 = piecePoint(15, 5);
        line = LineObject::newLine();
        line->setV1AndV2(p1, p2);
        piece->addLineEnd(line);
    }
    RectanglePiece(const RectanglePiece&) = delete;
    RectanglePiece& operator=(const RectanglePiece&) = delete;
    ~RectanglePiece()
    {
        if (plan) {
            plan->removeGroup(piece.get());
            plan.reset();
        }
    }

    CDbPointVYN* piecePoint(double x, double y)
    {
        CDbPointVYN* point = CDbPointVYN::create();
        point->setXY(x, y);
        point->setType(PointFeature::TypeCorner);
        piece->groupAddVector(point);
        return point;
    }

    // The top edge (20,10)-(0,10) bends up through (10, 16); its intermediates join the ring.
    CurveObject* addTopCurve()
    {
        CDbPointVYN* from = corners[2];
        CDbPointVYN* to = corners[3];
        CurveObject* curve = CurveObject::create(from, GeoPoint2D(10, 16), to);
        curve->calculateCurve();
        CDbPointVYN* previous = from;
        for (short i = 2; i < curve->pointNumber(); ++i) {
            CDbPointVYN* point = curve->getCurvePointByIndex(i);
            outline->gabaritAddContourVectorBetween(point, previous, to);
            previous = point;
        }
        outline->addCurve(curve);
        return curve;
    }

    // The piece joins a plan of its own (the fixture takes it out again).
    TestPlan* inPlan()
    {
        plan = std::make_unique<TestPlan>();
        plan->addGroupToPlan(piece.get());
        return plan.get();
    }

    ScopedTestPointFactories pointFactories;
    ScopedTestCurveFactories curveFactories;
    ScopedTestPieceFactories pieceFactories;
    ScopedTestGroupIterator groupIterator;
    std::unique_ptr<TestPlan> plan;
    std::unique_ptr<TestPiece> piece;
    TestGabarit* outline = nullptr; // owned by the piece
    std::array<CDbPointVYN*, 4> corners{};
    CDbPointVYN* p1 = nullptr;
    CDbPointVYN* p2 = nullptr;
    LineObject* line = nullptr; // owned by the piece
};

} // namespace TestSupport
} // namespace VynSystem
