// A small piece holding one of every kind of object the walks visit: a square outline
// whose side B-C is a curve, a seam with an internal curve, internal points of the
// outline and of the piece, a curved and a straight internal line, and a text.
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

namespace PieceFixtureDetail {

// The outline and the piece have no setters yet for the heads of their seam, curve,
// line and text chains (those come with the seam, line and text code), so the fixture
// sets them directly: an explicit instantiation may name a private member, and the
// friend it defines hands out the member pointer.
template <typename Tag, typename Tag::type Member>
struct PrivateMember {
    friend typename Tag::type memberOf(Tag) { return Member; }
};

struct OutlineFirstCurve {
    using type = CurveObject* GabaritObject::*;
    friend type memberOf(OutlineFirstCurve);
};
struct OutlineFirstSewing {
    using type = Sewing* GabaritObject::*;
    friend type memberOf(OutlineFirstSewing);
};
struct OutlineInternalPoints {
    using type = QListEx<CDbPointVYN*> GabaritObject::*;
    friend type memberOf(OutlineInternalPoints);
};
struct PieceFirstLine {
    using type = LineObject* CDbGroupObject::*;
    friend type memberOf(PieceFirstLine);
};
struct PieceTexts {
    using type = QListEx<TextVYN*> CDbGroupObject::*;
    friend type memberOf(PieceTexts);
};

template struct PrivateMember<OutlineFirstCurve, &GabaritObject::m_firstCurve>;
template struct PrivateMember<OutlineFirstSewing, &GabaritObject::m_firstSewing>;
template struct PrivateMember<OutlineInternalPoints, &GabaritObject::m_internalVectors>;
template struct PrivateMember<PieceFirstLine, &CDbGroupObject::m_firstLine>;
template struct PrivateMember<PieceTexts, &CDbGroupObject::m_texts>;

} // namespace PieceFixtureDetail

class PieceFixture {
public:
    PieceFixture() : piece(std::make_unique<TestPiece>())
    {
        using namespace PieceFixtureDetail;
        outline = new TestGabarit();
        piece->addAGabarit(outline);

        // The contour A(0,0) B(10,0) C(10,10) D(0,10); D is the one ordinary point.
        a = contourPoint(0, 0, PointFeature::TypeCorner);
        b = contourPoint(10, 0, PointFeature::TypeCorner);
        c = contourPoint(10, 10, PointFeature::TypeCorner);
        d = contourPoint(0, 10, PointFeature::TypeOrdinary);

        // B-C bends out through (15, 5); its intermediates sit in the ring between B and C.
        curve = CurveObject::create(b, GeoPoint2D(15, 5), c);
        curve->calculateCurve();
        linkIntermediatesBetween(curve, b, c);
        outline->*memberOf(OutlineFirstCurve()) = curve;

        // Internal points of the outline: P, and the seam's internal ends S1, S2.
        p = internalPoint(5, 5);
        s1 = internalPoint(1, 1);
        s2 = internalPoint(9, 1);

        // The seam's internal segment is a curve S1-S2 through (5, -1).
        seam = std::make_unique<Sewing>();
        auto* segment = new LineObject();
        segment->setPointFirst(s1);
        segment->setPointEnd(s2);
        segment->setCurveLine(CurveObject::create(s1, GeoPoint2D(5, -1), s2));
        seam->setInternalSegment(segment);
        outline->*memberOf(OutlineFirstSewing()) = seam.get();

        // Internal points of the piece Q1, Q2, Q3; a curved line Q1-Q2 and a straight Q2-Q3.
        q1 = piecePoint(2, 2);
        q2 = piecePoint(8, 2);
        q3 = piecePoint(8, 8);
        curvedLine = new LineObject();
        curvedLine->setPointFirst(q1);
        curvedLine->setPointEnd(q2);
        curvedLine->setCurveLine(CurveObject::create(q1, GeoPoint2D(5, 4), q2));
        straightLine = new LineObject();
        straightLine->setPointFirst(q2);
        straightLine->setPointEnd(q3);
        curvedLine->setNext(straightLine);
        piece.get()->*memberOf(PieceFirstLine()) = curvedLine;

        text = new TextVYN();
        (piece.get()->*memberOf(PieceTexts())).append(text);
    }

    PieceFixture(const PieceFixture&) = delete;
    PieceFixture& operator=(const PieceFixture&) = delete;

    ~PieceFixture()
    {
        using namespace PieceFixtureDetail;
        // The piece and the outline free only their points: everything else goes first.
        (piece.get()->*memberOf(PieceTexts())).clear();
        delete text;

        piece.get()->*memberOf(PieceFirstLine()) = nullptr;
        destroyLine(curvedLine);
        destroyLine(straightLine);

        outline->*memberOf(OutlineFirstSewing()) = nullptr;
        seam.reset();

        outline->*memberOf(OutlineFirstCurve()) = nullptr;
        b->setNext(c);
        c->setPrevious(b);
        CurveObject::emptyAndDestroyCurve(curve);
        piece.reset();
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
    CurveObject* curve = nullptr;
    CDbPointVYN* p = nullptr;
    CDbPointVYN* s1 = nullptr;
    CDbPointVYN* s2 = nullptr;
    std::unique_ptr<Sewing> seam;
    CDbPointVYN* q1 = nullptr;
    CDbPointVYN* q2 = nullptr;
    CDbPointVYN* q3 = nullptr;
    LineObject* curvedLine = nullptr;
    LineObject* straightLine = nullptr;
    TextVYN* text = nullptr;

private:
    CDbPointVYN* contourPoint(double x, double y, PointFeature::PointType type)
    {
        CDbPointVYN* point = CDbPointVYN::create();
        point->setXY(x, y);
        point->setType(type);
        outline->gabaritAddContourVector(point);
        return point;
    }

    CDbPointVYN* internalPoint(double x, double y)
    {
        using namespace PieceFixtureDetail;
        CDbPointVYN* point = CDbPointVYN::create();
        point->setXY(x, y);
        (outline->*memberOf(OutlineInternalPoints())).append(point);
        return point;
    }

    CDbPointVYN* piecePoint(double x, double y)
    {
        CDbPointVYN* point = CDbPointVYN::create();
        point->setXY(x, y);
        piece->groupAddVector(point);
        return point;
    }

    static void linkIntermediatesBetween(CurveObject* of, CDbPointVYN* from, CDbPointVYN* to)
    {
        CDbPointVYN* previous = from;
        for (CDbPointVYN* point : intermediatesOf(of)) {
            previous->setNext(point);
            point->setPrevious(previous);
            previous = point;
        }
        previous->setNext(to);
        to->setPrevious(previous);
    }

    // A line's curve keeps the line's ends, which belong to the piece.
    static void destroyLine(LineObject*& line)
    {
        if (CurveObject* lineCurve = line->getCurveLine()) {
            line->setCurveLine(nullptr);
            CurveObject::emptyAndDestroyCurve(lineCurve);
        }
        line->setPointFirst(nullptr);
        line->setPointEnd(nullptr);
        line->setNext(nullptr);
        LineObject::destoryLine(&line);
    }
};

} // namespace TestSupport
} // namespace VynSystem
