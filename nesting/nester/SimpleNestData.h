// The records exchanged with the local nester: the flat pieces that go in and
// the frames with piece positions that come out, in the caller's length unit.
#pragma once

#include "core/QListEx.h"
#include "geometry/Rectangle.h"

#include <QPointF>
#include <QString>
#include <QVector4D>

namespace VynSystem {
namespace VynNester {

struct SimpleInPiece {
    QListEx<QPointF> outline; // closed, counter-clockwise with y up (clockwise is turned round)
    qint32 id = 0;            // the caller's handle, copied into every output piece of this piece
    // How far labels reach beyond the outline's box: x left, y top, z right, w bottom.
    QVector4D textBound;
    GeoRectangle rect; // carried along, never read here
    double extra = 0;  // carried along, never read here
};

// One placed piece, or one band of a piece taller than the frame width.
struct SimpleOutPiece {
    qint32 index = 0; // position in the input (groups flattened one after the other)
    float x = 0;      // minimum corner of the outline's bounding box on the frame
    float y = 0;
    qint32 id = 0;
};

struct SimpleOutFrame {
    QListEx<SimpleOutPiece> pieces;
    float length = 0;
    bool hasTooBigPieces = false; // the frame received pieces from the rectangle fallback
};

struct SimpleOutput {
    QString message; // why pieces are missing or the call was refused; empty when all went in
    QListEx<SimpleOutFrame> frames;
    qint32 placedCount = 0; // pieces placed by shape nesting, without the fallback's
};

} // namespace VynNester
} // namespace VynSystem
