// The driver of the local nester: prepares the integer outlines as placeable
// convex pieces and lays them, longest first, on frames of a given width and
// length limit, trying every frame for every piece and opening a new one when
// none takes it. Lengths are thousandths of the caller's unit.
#pragma once

#include "core/QListEx.h"
#include "nesting/nester/NfpConvexPolyAlgo.h"
#include "nesting/nester/NfpNesterSimpleInPoly.h"
#include "nesting/nester/VynNesterGlobal.h"

#include <QString>

#include <memory>

namespace VynSystem {
namespace VynNester {

using NfpOutline = QList<NfpPoint>;

struct NestFrame {
    qint64 used = 0; // largest right edge of a placed piece, right label margin included
    QListEx<NfpNesterSimpleInPoly> pieces;
};

// Where the outline's bounding-box minimum corner lies on the frame.
struct NestPlacement {
    qint32 index = 0;
    qint64 x = 0;
    qint64 y = 0;
};

struct NestFrameResult {
    QListEx<NestPlacement> placements;
    qint64 length = 0;
};

struct NestResult {
    qint32 placedCount = 0;
    QListEx<NestFrameResult> frames;
    QString message;
};

class VYNNESTER_EXPORT NfpNesterSimple {
public:
    explicit NfpNesterSimple(std::unique_ptr<NfpAbstractPolyAlgo<qint64>> algorithm);

    NestResult nestPieces(const QList<NfpOutline>& outlines, const qint64& gap, const qint64& length,
                          const qint64& width, const qint64& firstIndex = 0);
    NestResult nestPiecesAutoCut(const QList<NfpOutline>& outlines, const qint64& gap, const qint64& length,
                                 const qint64& width, const qint64& firstIndex = 0);
    NestResult nestGroups(const QList<QList<NfpOutline>>& groups, const qint64& gap, const qint64& length,
                          const qint64& width, bool autoCut);
    // maxFrames <= 0: no limit. frames may already hold pieces.
    NestResult fillFrames(QList<NfpNesterSimpleInPoly> pieces, const qint64& lengthLimit, const qint64& width,
                          int maxFrames, QList<NestFrame>& frames);

    // Convex hulls grown by half the gap and moved to the origin. Outlines that
    // give no hull of three vertices, and pieces too tall for the width or too
    // long for a positive limit, are left out; indices still advance.
    QList<NfpNesterSimpleInPoly>& preparePieces(QList<NfpNesterSimpleInPoly>& out, const QList<NfpOutline>& outlines,
                                                qint64 gap, qint64 lengthLimit, qint64 width, int firstIndex);
    // Longer pieces first, then larger area.
    static bool pieceGoesFirst(NfpNesterSimpleInPoly& a, NfpNesterSimpleInPoly& b);

private:
    std::unique_ptr<NfpAbstractPolyAlgo<qint64>> m_algorithm;
};

// The outline as the hull walk needs it: a repeated closing vertex dropped and
// a clockwise outline turned counter-clockwise.
VYNNESTER_EXPORT NfpOutline counterClockwiseOutline(const NfpOutline& outline);

} // namespace VynNester
} // namespace VynSystem
