// Piece preparation and the frame-filling loop. A piece is tried on every frame
// in turn; one that fails on an empty frame, or on the single frame of an
// unlimited length, is given up and left to the rectangle fallback.
#include "nesting/nester/NfpNesterSimple.h"

#include "nesting/nester/NfpPlacementSearch.h"
#include "nesting/nester/VynNesterEngine.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace VynSystem {
namespace VynNester {

namespace {

constexpr double kUnitsPerLength = 1000.0;

// Twice the signed area, in double: its sign only, so overflow cannot matter.
double signedDoubleArea(const NfpOutline& outline)
{
    double sum = 0;
    const int n = outline.size();
    for (int i = 0; i < n; ++i) {
        const NfpPoint& a = outline[(i + n - 1) % n];
        const NfpPoint& b = outline[i];
        sum += double(a.x) * double(b.y) - double(b.x) * double(a.y);
    }
    return sum;
}

// The label margins above and below, as a 32-bit sum of two truncations.
qint64 verticalMargins(const QVector4D& margins)
{
    const qint32 bottom = qint32(std::trunc(double(margins.w()) * kUnitsPerLength));
    return qint32(std::trunc(double(margins.y()) * kUnitsPerLength + bottom));
}

bool letEventsRunAndAskQuit()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return VynNesterEngine::instance()->forceQuitNesting();
}

} // namespace

NfpOutline counterClockwiseOutline(const NfpOutline& outline)
{
    NfpOutline result = outline;
    while (result.size() > 1 && result.first() == result.last())
        result.removeLast();
    if (signedDoubleArea(result) < 0)
        std::reverse(result.begin(), result.end());
    return result;
}

NfpNesterSimple::NfpNesterSimple(std::unique_ptr<NfpAbstractPolyAlgo<qint64>> algorithm)
    : m_algorithm(std::move(algorithm))
{
}

QList<NfpNesterSimpleInPoly>& NfpNesterSimple::preparePieces(QList<NfpNesterSimpleInPoly>& out,
                                                             const QList<NfpOutline>& outlines, qint64 gap,
                                                             qint64 lengthLimit, qint64 width, int firstIndex)
{
    out.clear();
    for (int i = 0; i < outlines.size(); ++i) {
        NfpNesterSimpleInPoly piece;
        piece.index = firstIndex + i;
        // A clockwise outline would give a two-vertex "hull" stacked over the others.
        if (!m_algorithm->convexHull(counterClockwiseOutline(outlines[i]), piece) || piece.vertices().size() < 3)
            continue;
        const NfpSegment hullBox = piece.boundingBox();
        NfpSegment box = hullBox;
        const qint64 half = gap / 2;
        if (half != 0) {
            m_algorithm->offsetPolygon(half, piece);
            box = piece.boundingBox();
            piece.preparationShift = NfpPoint(hullBox.p1.x - box.p1.x, hullBox.p1.y - box.p1.y);
        }
        const qint64 needed =
            verticalMargins(VynNesterEngine::instance()->textBoundOffset(piece.index)) + (box.p2.y - box.p1.y);
        if (double(needed) > double(width))
            continue;
        if (lengthLimit > 0 && box.p2.x - box.p1.x > lengthLimit)
            continue;
        piece.originShift = NfpPoint(-box.p1.x, -box.p1.y);
        piece.translate(piece.originShift.x, piece.originShift.y);
        out.append(piece);
    }
    return out;
}

bool NfpNesterSimple::pieceGoesFirst(NfpNesterSimpleInPoly& a, NfpNesterSimpleInPoly& b)
{
    const qint64 aLength = a.boundingBox().p2.x;
    const qint64 bLength = b.boundingBox().p2.x;
    if (aLength == bLength)
        return a.area() > b.area();
    return aLength > bLength;
}

NestResult NfpNesterSimple::fillFrames(QList<NfpNesterSimpleInPoly> pieces, const qint64& lengthLimit,
                                       const qint64& width, int maxFrames, QList<NestFrame>& frames)
{
    NestResult result;
    if (pieces.isEmpty())
        return result;
    std::sort(pieces.begin(), pieces.end(), &NfpNesterSimple::pieceGoesFirst);
    if (frames.isEmpty())
        frames.append(NestFrame());

    VynNesterEngine* engine = VynNesterEngine::instance();
    int firstFrame = 0;
    for (int i = 0; i < pieces.size(); ++i) {
        NfpNesterSimpleInPoly& piece = pieces[i];
        bool placedOrOpened = false;
        bool givenUp = false;
        for (int k = firstFrame; k < frames.size(); ++k) {
            NestFrame& frame = frames[k];
            NfpPoint t;
            if (findPlacement(*m_algorithm, lengthLimit, width, frame.pieces, piece, t)) {
                piece.translate(t.x, t.y);
                piece.placement = t;
                const double rightMargin = double(engine->textBoundOffset(piece.index).z()) * kUnitsPerLength;
                const double right = double(piece.boundingBox().p2.x) + rightMargin;
                if (right > double(frame.used))
                    frame.used = qint64(std::trunc(right));
                frame.pieces.append(piece);
                placedOrOpened = true;
                break;
            }
            if (lengthLimit <= 0 || frame.pieces.isEmpty()) {
                givenUp = true;
                break;
            }
        }
        firstFrame = 0;
        if (givenUp)
            continue;
        if (!placedOrOpened) {
            if (maxFrames > 0 && frames.size() >= maxFrames)
                continue;
            frames.append(NestFrame());
            firstFrame = frames.size() - 1;
            --i; // the same piece again, on the new frame only
        }
        if (letEventsRunAndAskQuit())
            break;
    }

    for (NestFrame& frame : frames) {
        if (frame.pieces.isEmpty())
            continue;
        result.placedCount += frame.pieces.size();
        NestFrameResult frameResult;
        frameResult.length = frame.used;
        for (NfpNesterSimpleInPoly& piece : frame.pieces) {
            NestPlacement placement;
            placement.index = piece.index;
            placement.x = piece.placement.x + piece.preparationShift.x;
            placement.y = piece.placement.y + piece.preparationShift.y;
            frameResult.placements.append(placement);
            piece.placed = true;
        }
        result.frames.append(frameResult);
    }
    return result;
}

NestResult NfpNesterSimple::nestPieces(const QList<NfpOutline>& outlines, const qint64& gap, const qint64& length,
                                       const qint64& width, const qint64& firstIndex)
{
    QList<NfpNesterSimpleInPoly> prepared;
    preparePieces(prepared, outlines, gap, length, width, int(firstIndex));
    QList<NestFrame> frames;
    return fillFrames(prepared, length, width, -1, frames);
}

NestResult NfpNesterSimple::nestPiecesAutoCut(const QList<NfpOutline>& outlines, const qint64& gap,
                                              const qint64& length, const qint64& width, const qint64& firstIndex)
{
    NestResult last;
    if (outlines.isEmpty())
        return last;
    QList<NfpNesterSimpleInPoly> prepared;
    preparePieces(prepared, outlines, gap, length, width, int(firstIndex));
    std::sort(prepared.begin(), prepared.end(), &NfpNesterSimple::pieceGoesFirst);
    QList<NestFrame> frames;
    int previousUnplaced = 0;
    for (;;) {
        QList<NfpNesterSimpleInPoly> unplaced;
        for (const NfpNesterSimpleInPoly& piece : prepared) {
            if (!piece.placed)
                unplaced.append(piece);
        }
        // A cancelled pass would otherwise still place one piece per pass.
        if (unplaced.isEmpty() || unplaced.size() == previousUnplaced
            || VynNesterEngine::instance()->forceQuitNesting())
            return last;
        previousUnplaced = unplaced.size();
        NfpSegment firstBox = unplaced.first().boundingBox();
        qint64 cut = firstBox.p2.x - firstBox.p1.x;
        if (length > 0 && cut > length)
            cut = length;
        last = fillFrames(unplaced, cut, width, frames.size() + 1, frames);
        for (const NestFrameResult& frame : last.frames) {
            for (const NestPlacement& placement : frame.placements) {
                for (NfpNesterSimpleInPoly& piece : prepared) {
                    if (piece.index == placement.index)
                        piece.placed = true;
                }
            }
        }
    }
}

NestResult NfpNesterSimple::nestGroups(const QList<QList<NfpOutline>>& groups, const qint64& gap,
                                       const qint64& length, const qint64& width, bool autoCut)
{
    NestResult result;
    qint64 firstIndex = 0;
    for (const QList<NfpOutline>& group : groups) {
        if (VynNesterEngine::instance()->forceQuitNesting())
            break;
        const NestResult groupResult = autoCut ? nestPiecesAutoCut(group, gap, length, width, firstIndex)
                                               : nestPieces(group, gap, length, width, firstIndex);
        result.frames.append(groupResult.frames);
        result.placedCount += groupResult.placedCount;
        firstIndex += group.size();
    }
    return result;
}

} // namespace VynNester
} // namespace VynSystem
