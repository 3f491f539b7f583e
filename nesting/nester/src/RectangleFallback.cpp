// Rectangle fallback: tall pieces first, in bands across columns, remembering
// the free slot above each column's last band and the free areas the bands
// leave; then the fitting rectangles, into those free areas first and onto
// new sheets (or to the right of everything on an unlimited sheet).
#include "nesting/nester/RectangleFallback.h"

#include <algorithm>
#include <cmath>

namespace VynSystem {
namespace VynNester {

namespace {

// Frames below one unit in width or positive length take no fallback sheet.
constexpr double kMinimumFrameSize = 1.0;
// Free areas narrower or lower than this are not worth recording.
constexpr double kMinimumFreeSize = 1.0;
// A band may end this close to the frame length.
constexpr double kLengthTolerance = 0.001;
// The unlimited sheet's length, as the packer needs a finite one.
constexpr double kUnlimitedLength = 999999999.0;

RectSheet newSheet(const QPointF& frameSize, const QList<RectSheet>& result)
{
    RectSheet sheet;
    sheet.size = frameSize;
    sheet.sheetNumber = result.size();
    return sheet;
}

RectItem itemOf(const LooseRect& rect, const QPointF& pos, int part, int partCount)
{
    RectItem item;
    item.pos = pos;
    item.size = rect.size;
    item.index = rect.index;
    item.part = part;
    item.partCount = partCount;
    item.order = rect.order;
    return item;
}

// The band layout's running state: the open sheet, the column offset and the
// free slot above the current column's last band.
class TallPieceLayout {
public:
    TallPieceLayout(const QPointF& frameSize, QList<RectSheet>& result) : m_frameSize(frameSize), m_result(result) {}

    void place(const LooseRect& rect);
    void finish()
    {
        if (m_open)
            closeSheet();
    }

private:
    double length() const { return m_frameSize.x(); }
    double width() const { return m_frameSize.y(); }
    void openSheet()
    {
        m_sheet = newSheet(m_frameSize, m_result);
        m_open = true;
        m_slot = FreeArea();
        m_offset = 0;
    }
    void closeSheet();

    const QPointF m_frameSize;
    QList<RectSheet>& m_result;
    RectSheet m_sheet;
    bool m_open = false;
    double m_offset = 0;
    FreeArea m_slot;
};

void TallPieceLayout::closeSheet()
{
    if (m_slot.isValid())
        m_sheet.freeAreas.append(m_slot);
    if (length() > 0) {
        const double used = m_sheet.items.isEmpty() ? 0 : m_sheet.items.last().pos.x() + m_sheet.items.last().size.x();
        if (length() - used > kMinimumFreeSize) {
            FreeArea rest;
            rest.origin = QPointF(used, 0);
            rest.size = QPointF(length() - used, width());
            m_sheet.freeAreas.append(rest);
        }
    }
    m_result.append(m_sheet);
    m_open = false;
}

void TallPieceLayout::place(const LooseRect& rect)
{
    const double w = rect.size.x();
    const double h = rect.size.y();
    const int whole = int(std::ceil(h / width()));
    const int withSlot = m_slot.isValid() ? bandCount(m_slot.size.y(), width(), h) : whole + 1;
    const int n = qMin(withSlot, whole);
    if (n == 0)
        return;
    const bool startsInSlot = withSlot <= whole;
    if (!startsInSlot && m_slot.isValid())
        m_offset += m_slot.size.x();
    const FreeArea slot = m_slot;
    double slotHeight = 0;
    for (int j = 0; j < n; ++j) {
        if (!m_open)
            openSheet();
        else if (length() > 0 && m_offset + w > length() - kLengthTolerance) {
            closeSheet();
            openSheet();
        }
        const double x = m_offset;
        double y;
        if (startsInSlot && j == 0) {
            y = slot.origin.y();
            m_offset += slot.size.x();
            if (slot.size.x() - w >= kMinimumFreeSize && slot.size.y() >= kMinimumFreeSize) {
                FreeArea beside;
                beside.origin = QPointF(slot.origin.x() + w, slot.origin.y());
                beside.size = QPointF(slot.size.x() - w, slot.size.y());
                m_sheet.freeAreas.append(beside);
            }
            slotHeight = slot.size.y();
            m_slot = FreeArea();
        } else {
            y = startsInSlot ? -((j - 1) * width()) - slotHeight : -(j * width());
            if (j < n - 1)
                m_offset += w;
        }
        m_sheet.items.append(itemOf(rect, QPointF(x, y), j, n));
    }
    if (m_slot.isValid())
        m_sheet.freeAreas.append(m_slot);
    m_slot = FreeArea();
    const RectItem& last = m_sheet.items.last();
    const double top = last.pos.y() + last.size.y();
    if (last.size.x() >= kMinimumFreeSize && width() - top >= kMinimumFreeSize) {
        m_slot.origin = QPointF(last.pos.x(), top);
        m_slot.size = QPointF(last.size.x(), width() - top);
    } else {
        m_offset += w;
    }
}

} // namespace

void TransposedPacker::init(double width, double height)
{
    m_packer = std::make_unique<SliceRectanglePacker>(height, width);
}

bool TransposedPacker::tryPack(double width, double height, QPointF& position)
{
    QPointF transposed;
    const bool fits = m_packer->placeRectangle(height, width, transposed);
    position = QPointF(transposed.y(), transposed.x());
    return fits;
}

double usedLength(const RectSheet& sheet)
{
    double used = 0;
    for (const RectItem& item : sheet.items)
        used = qMax(used, item.pos.x() + item.size.x());
    return used;
}

int bandCount(double slotHeight, double width, double height)
{
    if (slotHeight <= 0)
        return int(std::ceil(height / width));
    if (slotHeight >= height)
        return 1;
    return int(std::ceil((height - slotHeight) / width) + 1);
}

QList<RectSheet> packLoosePieces(QList<LooseRect> rects, const QPointF& frameSize)
{
    QList<RectSheet> result;
    const double length = frameSize.x();
    const double width = frameSize.y();
    if (rects.isEmpty() || width < kMinimumFrameSize || (length > 0 && length < kMinimumFrameSize))
        return result;
    QList<LooseRect> tall;
    QList<LooseRect> fitting;
    for (int i = 0; i < rects.size(); ++i) {
        LooseRect& rect = rects[i];
        rect.order = i;
        if (length > 0 && rect.size.x() > length)
            continue;
        (rect.size.y() > width ? tall : fitting).append(rect);
    }
    placeTallPieces(tall, frameSize, result);
    packFittingPieces(fitting, frameSize, result);
    if (length <= 0 && !result.isEmpty())
        result.first().size.setX(usedLength(result.first()));
    return result;
}

void placeTallPieces(QList<LooseRect> rects, const QPointF& frameSize, QList<RectSheet>& result)
{
    std::sort(rects.begin(), rects.end(),
              [](const LooseRect& a, const LooseRect& b) { return a.size.x() > b.size.x(); });
    TallPieceLayout layout(frameSize, result);
    for (const LooseRect& rect : rects)
        layout.place(rect);
    layout.finish();
}

void packFittingPieces(QList<LooseRect> rects, const QPointF& frameSize, QList<RectSheet>& result)
{
    const double length = frameSize.x();
    const double width = frameSize.y();
    std::sort(rects.begin(), rects.end(),
              [](const LooseRect& a, const LooseRect& b) { return a.size.y() > b.size.y(); });

    TransposedPacker packer;
    for (RectSheet& sheet : result) {
        for (const FreeArea& area : sheet.freeAreas) {
            packer.init(area.size.x(), area.size.y());
            for (int i = 0; i < rects.size();) {
                QPointF pos;
                if (packer.tryPack(rects[i].size.x(), rects[i].size.y(), pos)) {
                    sheet.items.append(itemOf(rects[i], pos + area.origin, 0, 1));
                    rects.removeAt(i);
                } else {
                    ++i;
                }
            }
        }
    }
    if (rects.isEmpty())
        return;

    if (length > 0) {
        RectSheet sheet = newSheet(frameSize, result);
        packer.init(length, width);
        for (const LooseRect& rect : rects) {
            QPointF pos;
            if (!packer.tryPack(rect.size.x(), rect.size.y(), pos)) {
                if (!sheet.items.isEmpty())
                    result.append(sheet);
                sheet = newSheet(frameSize, result);
                packer.init(length, width);
                if (!packer.tryPack(rect.size.x(), rect.size.y(), pos))
                    continue; // fits not even a fresh sheet
            }
            sheet.items.append(itemOf(rect, pos, 0, 1));
        }
        if (!sheet.items.isEmpty())
            result.append(sheet);
        return;
    }

    if (result.isEmpty())
        result.append(newSheet(frameSize, result));
    RectSheet& first = result.first();
    const double base = usedLength(first);
    packer.init(kUnlimitedLength, width);
    for (const LooseRect& rect : rects) {
        QPointF pos;
        if (packer.tryPack(rect.size.x(), rect.size.y(), pos))
            first.items.append(itemOf(rect, pos + QPointF(base, 0), 0, 1));
    }
}

} // namespace VynNester
} // namespace VynSystem
