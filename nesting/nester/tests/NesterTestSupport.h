// Small fixtures shared by the nester's tests: integer and float outlines,
// prepared pieces, and an engine reset between tests (the engine keeps the
// last call's label margins).
#pragma once

#include "nesting/nester/NfpNesterSimpleInPoly.h"
#include "nesting/nester/SimpleNestData.h"
#include "nesting/nester/VynNesterEngine.h"

#include <gtest/gtest.h>

namespace VynSystem {
namespace VynNester {

// Counter-clockwise axis-aligned rectangle from (x, y).
inline QList<NfpPoint> rectangleOutline(qint64 width, qint64 height, qint64 x = 0, qint64 y = 0)
{
    return {NfpPoint(x, y), NfpPoint(x + width, y), NfpPoint(x + width, y + height), NfpPoint(x, y + height)};
}

inline QListEx<QPointF> rectangleOutlineF(double width, double height, double x = 0, double y = 0)
{
    return {QPointF(x, y), QPointF(x + width, y), QPointF(x + width, y + height), QPointF(x, y + height)};
}

inline SimpleInPiece inPiece(const QListEx<QPointF>& outline, qint32 id, const QVector4D& textBound = QVector4D())
{
    SimpleInPiece piece;
    piece.outline = outline;
    piece.id = id;
    piece.textBound = textBound;
    return piece;
}

// A prepared piece as the preparation leaves it without gap: vertices from the
// top vertex, bounding box at the origin.
inline NfpNesterSimpleInPoly preparedPiece(const QList<NfpPoint>& outline, int index)
{
    NfpNesterSimpleInPoly piece;
    piece.index = index;
    piece.setVertices(outline);
    const NfpSegment box = piece.boundingBox();
    piece.translate(-box.p1.x, -box.p1.y);
    return piece;
}

inline QList<NfpPoint> toList(const std::vector<NfpPoint>& points) { return QList<NfpPoint>(points.begin(), points.end()); }

// Clears the engine's margins and cancel request left by an earlier test.
class NesterTest : public ::testing::Test {
protected:
    void SetUp() override { resetEngine(); }
    void TearDown() override { resetEngine(); }
    static void resetEngine()
    {
        VynNesterEngine::instance()->simpleNest({}, 0, 0, 0);
        VynNesterEngine::instance()->setForceQuitNesting(false);
    }
    // Gives the engine label margins for indices 0.. (a call with these pieces).
    static void setMargins(const QList<QVector4D>& margins)
    {
        QListEx<SimpleInPiece> pieces;
        for (const QVector4D& m : margins)
            pieces.append(inPiece({}, 0, m));
        VynNesterEngine::instance()->simpleNest(pieces, 0, 0, 0);
    }
};

inline std::ostream& operator<<(std::ostream& os, const NfpPoint& p)
{
    return os << "(" << p.x << ", " << p.y << ")";
}

} // namespace VynNester
} // namespace VynSystem
