// The info box is measured with the default font and drawn with the painter's: a
// caller that changes the painter's font owns the fit.
#include "gui/InfoTextBoxItem.h"

#include "gui/DocumentScene.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPainter>

namespace VynSystem {

namespace {

// Gap in pixels between the text block and the point below it.
constexpr double kGapAbovePoint = 10.0;
constexpr double kShadowOpacity = 0.2;
// Room around the text block for the frame and the shadow: left, top, right, bottom.
const QMarginsF kFrameMargins(4, 1, 3, 2);

} // namespace

InfoTextBoxItem::InfoTextBoxItem(const QString& text, Qt::Alignment alignment, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_alignment(alignment)
    , m_text(text)
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    setZValue(DocumentScene::kTopMostZValue);
}

InfoTextBoxItem::~InfoTextBoxItem() = default;

void InfoTextBoxItem::setText(const QString& text)
{
    prepareGeometryChange();
    m_text = text;
}

void InfoTextBoxItem::setOffset(const QPointF& offset)
{
    m_offset = offset;
}

void InfoTextBoxItem::setOffset(int x, int y)
{
    m_offset = QPointF(x, y);
}

QRectF InfoTextBoxItem::rect() const
{
    const QFontMetricsF metrics{QFont()};
    const QStringList lines = m_text.split(QLatin1Char('\n'));
    double width = 0.0;
    for (const QString& line : lines)
        width = qMax(width, metrics.horizontalAdvance(line));
    return QRectF(0.0, 0.0, width, lines.size() * metrics.lineSpacing());
}

QPointF InfoTextBoxItem::blockOrigin(const QRectF& block) const
{
    return QPointF(m_offset.x() - block.width() / 2, m_offset.y() - (block.height() + kGapAbovePoint));
}

QRectF InfoTextBoxItem::boundingRect() const
{
    const QRectF block = rect();
    return block.translated(blockOrigin(block)).marginsAdded(kFrameMargins);
}

void InfoTextBoxItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QRectF box = boundingRect();
    painter->eraseRect(box);
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    painter->setOpacity(kShadowOpacity);
    painter->drawLine(QPointF(box.left() + 1, box.bottom()), box.bottomRight());
    painter->drawLine(QPointF(box.right(), box.top() + 1), box.bottomRight());
    painter->setOpacity(1.0);
    const QRectF block = rect();
    painter->translate(blockOrigin(block));
    painter->drawText(block, int(m_alignment), m_text);
}

} // namespace VynSystem
