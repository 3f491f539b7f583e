// A small framed box of text standing above a point of the scene, centred on it with
// its text ending 10 pixels above it; it keeps its pixel size at every zoom.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QGraphicsItem>
#include <QPointF>
#include <QString>

namespace VynSystem {

class VYNGUI_EXPORT InfoTextBoxItem : public QGraphicsItem {
public:
    InfoTextBoxItem(const QString& text, Qt::Alignment alignment, QGraphicsItem* parent = nullptr);
    ~InfoTextBoxItem() override;

    QString text() const { return m_text; }
    void setText(const QString& text);
    QPointF offset() const { return m_offset; }
    // The point, in item coordinates, the box stands above.
    void setOffset(const QPointF& offset);
    void setOffset(int x, int y);

    // The size of the text block in the default font, at (0, 0).
    QRectF rect() const;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QPointF blockOrigin(const QRectF& block) const;

    Qt::Alignment m_alignment;
    QString m_text;
    QPointF m_offset;
};

} // namespace VynSystem
