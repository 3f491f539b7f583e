// Point numbers as items that ignore the view's transformation: their pixel size is
// fixed, so their scene offset from the point is recomputed from the scale at each zoom.
#include "gui/ItemHighlighter.h"

#include "gui/DocumentScene.h"
#include "gui/DocumentView.h"

#include "core/Utility.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QSettings>

namespace VynSystem {

namespace {

// Item data key of the point a right-hand label belongs to.
const int kAnchorKey = int(Utility::crc32("point_pos"));
const char kLabelColorKey[] = "view/snape_color";
constexpr int kLabelPixelSize = 10;
// Distance in pixels between a point and its right-hand label.
constexpr double kLabelGapPixels = 5.0;

class TextItem : public QGraphicsSimpleTextItem {
public:
    explicit TextItem(int number)
        : QGraphicsSimpleTextItem(QString::number(number, 10))
    {
        const QColor color = QSettings().value(QLatin1String(kLabelColorKey), QColor("deepskyblue")).value<QColor>();
        setBrush(QBrush(color, Qt::SolidPattern));
        QFont font;
        font.setPixelSize(kLabelPixelSize);
        setFont(font);
        setFlag(QGraphicsItem::ItemIgnoresTransformations);
        setZValue(DocumentScene::kTopMostZValue);
    }
};

QPointF rightOfPoint(const QPointF& point, double labelHeight, const QPointF& scale)
{
    return QPointF(point.x() + kLabelGapPixels / scale.x(), point.y() + labelHeight / scale.y());
}

} // namespace

ItemHighlighter::ItemHighlighter() = default;

ItemHighlighter::~ItemHighlighter()
{
    stopHighlight();
}

void ItemHighlighter::numberPoints(DocumentView* view, const QListEx<std::pair<GeoPoint2D, int>>& points,
                                   bool leftOfPoints)
{
    if (!view)
        return;
    QObject::disconnect(view, nullptr, this, nullptr);
    connect(view, &DocumentView::zoomChanged, this, &ItemHighlighter::onViewZoomChanged);
    DocumentScene* scene = view->scene();
    if (!scene)
        return;
    const QPointF scale = view->getScale();
    for (const std::pair<GeoPoint2D, int>& numbered : points) {
        auto* label = new TextItem(numbered.second);
        const QRectF bounds = label->boundingRect();
        const QPointF point = numbered.first;
        if (leftOfPoints) {
            label->setPos(point.x() - bounds.width() / scale.x(), point.y() + bounds.height() / scale.y());
        } else {
            label->setPos(rightOfPoint(point, bounds.height(), scale));
            label->setData(kAnchorKey, point);
        }
        scene->addItem(label);
        m_labels.append(Label{label, scene});
    }
}

void ItemHighlighter::numberPoints(DocumentView* view, const QListEx<GeoPoint2D>& points, bool leftOfPoints)
{
    QListEx<std::pair<GeoPoint2D, int>> numbered;
    int number = 1;
    for (const GeoPoint2D& point : points)
        numbered.append(std::make_pair(point, number++));
    numberPoints(view, numbered, leftOfPoints);
}

void ItemHighlighter::stopHighlight()
{
    for (const Label& label : m_labels) {
        if (label.scene)
            delete label.item;
    }
    m_labels.clear();
}

QListEx<QGraphicsItem*> ItemHighlighter::items() const
{
    QListEx<QGraphicsItem*> shown;
    for (const Label& label : m_labels) {
        if (label.scene)
            shown.append(label.item);
    }
    return shown;
}

void ItemHighlighter::onViewZoomChanged()
{
    auto* view = qobject_cast<DocumentView*>(sender());
    if (!view)
        return;
    const QPointF scale = view->getScale();
    const QGraphicsScene* scene = view->scene();
    bool found = false;
    for (const Label& label : m_labels) {
        if (!label.scene || label.scene != scene)
            continue;
        found = true;
        const QVariant anchor = label.item->data(kAnchorKey);
        if (anchor.isValid())
            label.item->setPos(rightOfPoint(anchor.toPointF(), label.item->boundingRect().height(), scale));
    }
    if (!found)
        QObject::disconnect(view, nullptr, this, nullptr);
}

} // namespace VynSystem
