// Layout of the pieces that shape nesting left unplaced, by their bounding
// rectangles (grown by the gap and the label margins) on sheets of the frame
// size. A piece taller than the frame width is cut into bands of the width,
// laid side by side. Doubles in the caller's unit; (L, W) is the frame size,
// L <= 0 meaning one sheet of unlimited length.
#pragma once

#include "core/QListEx.h"
#include "nesting/nester/SliceRectanglePacker.h"
#include "nesting/nester/VynNesterGlobal.h"

#include <QPointF>

#include <memory>

namespace VynSystem {
namespace VynNester {

struct LooseRect {
    QPointF size;
    qint32 index = 0;
    qint32 order = 0;
};

struct RectItem {
    QPointF pos; // lower-left corner; of the whole piece's rectangle for a band
    QPointF size;
    qint32 index = 0;
    qint32 part = 0;
    qint32 partCount = 1;
    qint32 order = 0;
};

struct FreeArea {
    QPointF origin;
    QPointF size = QPointF(-1, -1);
    bool isValid() const { return size.x() > 0 && size.y() > 0; }
};

struct RectSheet {
    QPointF size;
    QListEx<RectItem> items;
    qint32 sheetNumber = -1;
    QListEx<FreeArea> freeAreas;
};

// The slice packer on the transposed area, so that it fills the width before
// it goes along the length.
class VYNNESTER_EXPORT TransposedPacker {
public:
    void init(double width, double height);
    bool tryPack(double width, double height, QPointF& position);

private:
    std::unique_ptr<SliceRectanglePacker> m_packer;
};

VYNNESTER_EXPORT QList<RectSheet> packLoosePieces(QList<LooseRect> rects, const QPointF& frameSize);
VYNNESTER_EXPORT void placeTallPieces(QList<LooseRect> rects, const QPointF& frameSize, QList<RectSheet>& result);
VYNNESTER_EXPORT void packFittingPieces(QList<LooseRect> rects, const QPointF& frameSize, QList<RectSheet>& result);
VYNNESTER_EXPORT double usedLength(const RectSheet& sheet);
VYNNESTER_EXPORT int bandCount(double slotHeight, double width, double height);

} // namespace VynNester
} // namespace VynSystem
