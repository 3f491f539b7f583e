// A small piece holding one of every kind of object the walks and searches visit: a
// square outline whose side B-C is a curve, a seam with an internal curve, internal
// points of the outline and of the piece, a curved and a straight internal line, a text.
#pragma once

#include "model/CDbPointVYN.h"
#include "model/CurveObject.h"
#include "model/LineObject.h"
#include "model/Sewing.h"
#include "model/TextVYN.h"
#include "model/tests/support/TestCurve.h"
#include "model/tests/support/TestPiece.h"
#include "model/tests/support/TestPoint.h"

#include <QVector>

#include <memory>

namespace VynSystem {
namespace TestSupport {

class PieceFixture {
public:
    // Made as a shape so that turning it into a piece hands it the text.
    PieceFixture() : piece(std::make_unique<TestPiece>(nullptr, CDbGroupObject::eShape))
    {
        outline = new TestGabarit();
        piece->addAGabarit(outline);

        // The contour A(0,0) B(10,0) C(10,10) D(0,10); D is the one ordinary point.
        a = contourPoint(outline, 0, 0, PointFeature::TypeCorner);
        b = contourPoint(outline, 10, 0, PointFeature::TypeCorner);
        c = contourPoint(outline, 10, 10, PointFeature::TypeCorner);
        d = contourPoint(outline, 0, 10, PointFeature::TypeOrdinary);

        // B-C bends out through (15, 5); its intermediates sit in the ring between B and C.
        curve = CurveObject::create(b, GeoPoint2D(15, 5), c);
        curve->calculateCurve();
        CDbPointVYN* previous = b;
        for (CDbPointVYN* point : intermediatesOf(curve)) {
            outline->gabaritAddContourVectorBetween(point, previous, c);
            previous = point;
        }
        outline->addCurve(curve);

        // Internal points of the outline: P, and the seam's internal ends S1, S2.
        p = internalPoint(5, 5);
        s1 = internalPoint(1, 1);
        s2 = internalPoint(9, 1);

        // The seam's internal segment is a curve S1-S2 through (5, -1).
        seam = std::make_unique<Sewing>();
        auto* segment = new LineObject();
        segment->setV1AndV2(s1, s2);
        segment->setCurveLine(CurveObject::create(s1, GeoPoint2D(5, -1), s2));
        seam->setInternalSegment(segment);
        outline->addEndSewing(seam.get());

        // Internal points of the piece Q1, Q2, Q3; a curved line Q1-Q2 and a straight Q2-Q3.
        q1 = piecePoint(2, 2);
        q2 = piecePoint(8, 2);
        q3 = piecePoint(8, 8);
        curvedLine = new LineObject();
        curvedLine->setV1AndV2(q1, q2);
        curvedLine->setCurveLine(CurveObject::create(q1, GeoPoint2D(5, 4), q2));
        piece->addLineEnd(curvedLine);
        straightLine = new LineObject();
        straightLine->setV1AndV2(q2, q3);
        piece->addLineEnd(straightLine);

        text = new TextVYN();
        piece->setPiece(true, text);
    }

    PieceFixture(const PieceFixture&) = delete;
    PieceFixture& operator=(const PieceFixture&) = delete;

    ~PieceFixture()
    {
        // The seam is the fixture's: the outline refuses to be torn down with one chained.
        outline->removeSewing(seam.get());
        seam.reset();
        piece.reset();
    }

    // A further outline, a plain square A(0,0) B(10,0) C(10,10) D(0,10), appended
    // after the others.
    TestGabarit* addSquareOutline()
    {
        auto* square = new TestGabarit();
        piece->addAGabarit(square);
        for (const GeoPoint2D& corner : {GeoPoint2D(0, 0), GeoPoint2D(10, 0), GeoPoint2D(10, 10), GeoPoint2D(0, 10)})
            contourPoint(square, corner.x(), corner.y(), PointFeature::TypeCorner);
        return square;
    }

    // The stored points 2..9 of a curve, in index order.
    static QVector<CDbPointVYN*> intermediatesOf(const CurveObject* of)
    {
        QVector<CDbPointVYN*> points;
        for (short i = 2; i < of->pointNumber(); ++i)
            points.append(of->getCurvePointByIndex(i));
        return points;
    }

    CurveObject* seamCurve() const { return seam->getInternalCurve(); }
    CurveObject* lineCurve() const { return curvedLine->getCurveLine(); }

    ScopedTestPointFactories pointFactories;
    ScopedTestCurveFactories curveFactories;
    std::unique_ptr<TestPiece> piece;
    TestGabarit* outline = nullptr; // owned by the piece
    CDbPointVYN* a = nullptr;
    CDbPointVYN* b = nullptr;
    CDbPointVYN* c = nullptr;
    CDbPointVYN* d = nullptr;
    CurveObject* curve = nullptr; // owned by the outline
    CDbPointVYN* p = nullptr;
    CDbPointVYN* s1 = nullptr;
    CDbPointVYN* s2 = nullptr;
    std::unique_ptr<Sewing> seam;
    CDbPointVYN* q1 = nullptr;
    CDbPointVYN* q2 = nullptr;
    CDbPointVYN* q3 = nullptr;
    LineObject* curvedLine = nullptr;   // owned by the piece
    LineObject* straightLine = nullptr; // owned by the piece
    TextVYN* text = nullptr;            // owned by the piece

private:
    static CDbPointVYN* contourPoint(GabaritObject* of, double x, double y, PointFeature::PointType type)
    {
        CDbPointVYN* point = CDbPointVYN::create();
        point->setXY(x, y);
        point->setType(type);
        of->gabaritAddContourVector(point);
        return point;
    }

    CDbPointVYN* internalPoint(double x, double y)
    {
        CDbPointVYN* point = CDbPointVYN::create();
        point->setXY(x, y);
        outline->manageSewingInternalVector(&point, true);
        return point;
    }

    CDbPointVYN* piecePoint(double x, double y)
    {
        CDbPointVYN* point = CDbPointVYN::create();
        point->setXY(x, y);
        piece->groupAddVector(point);
        return point;
    }
};

} // namespace TestSupport
} // namespace VynSystem
