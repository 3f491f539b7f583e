// The engine's entry points: pieces in the caller's unit are converted to
// thousandths (truncated), nested by the frame-filling loop, and what it left
// unplaced goes through the rectangle fallback. Positions come back as the
// outline's bounding-box minimum corner on each frame.
#include "nesting/nester/VynNesterEngine.h"

#include "nesting/nester/NfpNesterSimple.h"
#include "nesting/nester/RectangleFallback.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVector>

#include <cmath>

namespace VynSystem {
namespace VynNester {

namespace {

constexpr double kUnitsPerLength = 1000.0;
constexpr double kLengthPerUnit = 0.001;
// Beyond this the products of two coordinate differences in thousandths could
// leave 64 bits.
constexpr double kCoordinateLimit = 1e6;
// Output pieces whose x differ by less than this are ordered by y.
constexpr double kSameColumnDistance = 0.1;

const char* const kMessageContext = "VynNesterEngine";
const char* const kBusyMessage =
    QT_TRANSLATE_NOOP("VynNesterEngine", "The nester is already running; this request was not carried out.");
const char* const kBadArgumentsMessage = QT_TRANSLATE_NOOP(
    "VynNesterEngine", "The gap, frame length or frame width is not a number or lies beyond 1000000.");
const char* const kRefusedMessage = QT_TRANSLATE_NOOP(
    "VynNesterEngine", "%1 piece(s) left out: a coordinate or label margin is not a number or lies beyond 1000000.");
const char* const kMissingMessage = QT_TRANSLATE_NOOP("VynNesterEngine", "%1 piece(s) could not be placed on any frame.");

QString message(const char* text) { return QCoreApplication::translate(kMessageContext, text); }

qint64 toUnits(double value) { return qint64(std::trunc(value * kUnitsPerLength)); }

bool isUsable(double value) { return std::isfinite(value) && std::fabs(value) <= kCoordinateLimit; }

bool hasUsableCoordinates(const SimpleInPiece& piece)
{
    for (const QPointF& p : piece.outline) {
        if (!isUsable(p.x()) || !isUsable(p.y()))
            return false;
    }
    const QVector4D& m = piece.textBound;
    return isUsable(m.x()) && isUsable(m.y()) && isUsable(m.z()) && isUsable(m.w());
}

// The fallback's rectangle of a piece: its outline's box grown by the gap and
// by its label margins.
LooseRect looseRectOf(const SimpleInPiece& piece, int index, float gap)
{
    float minX = piece.outline.first().x(), maxX = minX;
    float minY = piece.outline.first().y(), maxY = minY;
    for (const QPointF& p : piece.outline) {
        minX = qMin(minX, float(p.x()));
        maxX = qMax(maxX, float(p.x()));
        minY = qMin(minY, float(p.y()));
        maxY = qMax(maxY, float(p.y()));
    }
    const QVector4D& m = piece.textBound;
    LooseRect rect;
    rect.size = QPointF((maxX - minX) + gap + m.x() + m.z(), (maxY - minY) + gap + m.y() + m.w());
    rect.index = index;
    return rect;
}

SimpleOutPiece outPiece(int index, double x, double y, qint32 id)
{
    SimpleOutPiece piece;
    piece.index = index;
    piece.x = float(x);
    piece.y = float(y);
    piece.id = id;
    return piece;
}

// The input flattened in index order, in thousandths; a piece with unusable
// coordinates keeps its index with an empty outline and zero margins.
struct NestInput {
    QListEx<SimpleInPiece> pieces;
    QVector<bool> refused;
    QList<QList<NfpOutline>> outlineGroups;
    QListEx<QVector4D> textBounds;
};

NestInput convertInput(const QListEx<QListEx<SimpleInPiece>>& groups)
{
    NestInput input;
    for (const QListEx<SimpleInPiece>& group : groups) {
        QList<NfpOutline> outlines;
        for (const SimpleInPiece& piece : group) {
            // Refused before the integer conversion, which NaN or huge values would break.
            const bool usable = hasUsableCoordinates(piece);
            NfpOutline outline;
            if (usable) {
                for (const QPointF& p : piece.outline)
                    outline.append(NfpPoint(toUnits(p.x()), toUnits(p.y())));
            }
            outlines.append(outline);
            input.textBounds.append(usable ? piece.textBound : QVector4D());
            input.pieces.append(piece);
            input.refused.append(!usable);
        }
        input.outlineGroups.append(outlines);
    }
    return input;
}

void appendNestedFrames(SimpleOutput& output, const NestResult& nested, const QListEx<SimpleInPiece>& pieces,
                        QVector<bool>& present)
{
    for (const NestFrameResult& frameResult : nested.frames) {
        SimpleOutFrame frame;
        frame.length = float(double(frameResult.length) * kLengthPerUnit);
        for (const NestPlacement& placement : frameResult.placements) {
            frame.pieces.append(outPiece(placement.index, double(placement.x) * kLengthPerUnit,
                                         double(placement.y) * kLengthPerUnit, pieces[placement.index].id));
            present[placement.index] = true;
        }
        output.frames.append(frame);
    }
}

// On one unlimited frame a single fallback sheet continues that frame after the
// gap; otherwise every sheet becomes a frame of its own.
void appendFallbackPieces(SimpleOutput& output, const QList<RectSheet>& sheets, const QListEx<SimpleInPiece>& pieces,
                          float gap, float length, bool liftMergedByBottomMargin, QVector<bool>& present)
{
    if (length <= 0 && output.frames.size() == 1 && sheets.size() == 1) {
        SimpleOutFrame& frame = output.frames.first();
        frame.hasTooBigPieces = true;
        const double offset = double(gap) + double(frame.length);
        frame.length = float(sheets.first().size.x() + offset);
        for (const RectItem& item : sheets.first().items) {
            const SimpleInPiece& piece = pieces[item.index];
            const double bottom = liftMergedByBottomMargin ? double(piece.textBound.w()) : 0.0;
            frame.pieces.append(outPiece(item.index, item.pos.x() + offset, item.pos.y() + bottom, piece.id));
            present[item.index] = true;
        }
        return;
    }
    for (const RectSheet& sheet : sheets) {
        SimpleOutFrame frame;
        frame.length = float(sheet.size.x());
        frame.hasTooBigPieces = true;
        for (const RectItem& item : sheet.items) {
            const SimpleInPiece& piece = pieces[item.index];
            frame.pieces.append(outPiece(item.index, item.pos.x() + double(piece.textBound.x()),
                                         item.pos.y() + double(piece.textBound.w()), piece.id));
            present[item.index] = true;
        }
        output.frames.append(frame);
    }
}

QString missingPiecesMessage(int refusedCount, int missingCount)
{
    QStringList messages;
    if (refusedCount > 0)
        messages.append(message(kRefusedMessage).arg(refusedCount));
    if (missingCount > 0)
        messages.append(message(kMissingMessage).arg(missingCount));
    return messages.join(QLatin1Char(' '));
}

// Holds the running flag for the length of a call, whichever way it returns.
class NestingFlag {
public:
    explicit NestingFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~NestingFlag() { m_flag = false; }

private:
    bool& m_flag;
};

} // namespace

VynNesterEngine* VynNesterEngine::instance()
{
    static VynNesterEngine engine;
    return &engine;
}

QVector4D VynNesterEngine::textBoundOffset(int index) const
{
    if (index < 0 || index >= m_textBounds.size())
        return QVector4D();
    return m_textBounds[index];
}

SimpleOutput VynNesterEngine::simpleNest(const QListEx<SimpleInPiece>& pieces, float gap, float length, float width)
{
    return nest({pieces}, gap, length, width, Mode::Plain, false);
}

SimpleOutput VynNesterEngine::simpleNestAutoCut(const QListEx<SimpleInPiece>& pieces, float gap, float length,
                                                float width)
{
    return nest({pieces}, gap, length, width, Mode::AutoCut, true);
}

SimpleOutput VynNesterEngine::simpleNestFrameBySize(QListEx<QListEx<SimpleInPiece>> groups, float gap, float length,
                                                    float width, bool autoCut)
{
    return nest(groups, gap, length, width, Mode::FrameBySize, autoCut);
}

SimpleOutput VynNesterEngine::nest(const QListEx<QListEx<SimpleInPiece>>& groups, float gap, float length,
                                   float width, Mode mode, bool autoCut)
{
    SimpleOutput output;
    // A call made from the event processing of a running one would replace its
    // label margins under it.
    if (m_nesting) {
        output.message = message(kBusyMessage);
        return output;
    }
    if (!isUsable(gap) || !isUsable(length) || !isUsable(width)) {
        output.message = message(kBadArgumentsMessage);
        return output;
    }

    const NestInput input = convertInput(groups);
    m_textBounds = input.textBounds;
    const qint64 gap1000 = toUnits(gap);
    const qint64 length1000 = toUnits(length);
    const qint64 width1000 = toUnits(width);

    NestingFlag running(m_nesting);
    NestResult nested;
    {
        NfpNesterSimple nester(std::make_unique<NfpConvexPolyAlgo>());
        if (mode == Mode::FrameBySize)
            nested = nester.nestGroups(input.outlineGroups, gap1000, length1000, width1000, autoCut);
        else if (mode == Mode::AutoCut)
            nested = nester.nestPiecesAutoCut(input.outlineGroups.first(), gap1000, length1000, width1000);
        else
            nested = nester.nestPieces(input.outlineGroups.first(), gap1000, length1000, width1000);
    }

    output.placedCount = nested.placedCount;
    QVector<bool> present(input.pieces.size(), false);
    appendNestedFrames(output, nested, input.pieces, present);

    QList<LooseRect> loose;
    for (int i = 0; i < input.pieces.size(); ++i) {
        if (!present[i] && !input.refused[i] && input.pieces[i].outline.size() > 2)
            loose.append(looseRectOf(input.pieces[i], i, gap));
    }
    if (!loose.isEmpty()) {
        const QList<RectSheet> sheets = packLoosePieces(loose, QPointF(length, width));
        // Only the plain entry point lifts merged pieces by their bottom margin.
        appendFallbackPieces(output, sheets, input.pieces, gap, length, mode == Mode::Plain, present);
    }

    const int refusedCount = int(input.refused.count(true));
    output.message = missingPiecesMessage(refusedCount, int(present.count(false)) - refusedCount);
    sortOutputPieceByX(output);
    return output;
}

// An insertion sort: the order is not transitive for chains of pieces within
// the column distance, and a standard sort could run past its range on it.
void VynNesterEngine::sortOutputPieceByX(SimpleOutput& output)
{
    const auto comesFirst = [](const SimpleOutPiece& a, const SimpleOutPiece& b) {
        if (double(std::fabs(a.x - b.x)) < kSameColumnDistance)
            return a.y < b.y;
        return a.x < b.x;
    };
    for (SimpleOutFrame& frame : output.frames) {
        QListEx<SimpleOutPiece>& pieces = frame.pieces;
        for (int i = 1; i < pieces.size(); ++i) {
            const SimpleOutPiece piece = pieces[i];
            int j = i;
            while (j > 0 && comesFirst(piece, pieces[j - 1])) {
                pieces[j] = pieces[j - 1];
                --j;
            }
            pieces[j] = piece;
        }
    }
}

} // namespace VynNester
} // namespace VynSystem
