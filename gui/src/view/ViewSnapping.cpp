// The view's snap decorations (square, label, centre disc) and the view preferences
// that tools read. Decorations ignore the view's transformation: their sizes are in
// pixels and the label stays upright although the view flips the y axis.
#include "gui/DocumentScene.h"
#include "gui/DocumentView.h"

#include <geometry/GeoNumeric.h>

#include <QCoreApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QPainter>
#include <QPen>
#include <QSettings>
#include <QTimer>

#include <algorithm>

namespace VynSystem {

namespace {

const char kSnapZoneKey[] = "view/snape_size";
const char kRoundAngleKey[] = "view/round_angle";
const char kGridSnapKey[] = "view/grid_snap";
const char kViewGridKey[] = "view/view_grid";
const char kGridSizeKey[] = "view/grid_size";
const char kAntialiasingKey[] = "view/antialiasing";
const char kShowAttributeKey[] = "view/show_attribute";
const char kSnapColorKey[] = "view/snape_color";
const char kDefaultSnapColor[] = "deepskyblue";
constexpr int kDefaultSnapZone = 3;
constexpr double kDefaultRoundAngle = 15.0;
constexpr double kDefaultGridSize = 1.0;
constexpr int kLabelOffsetPixels = 10;
constexpr int kLabelPixelSize = 12;

struct ViewPreferences {
    int snapZone = kDefaultSnapZone;
    double roundAngle = kDefaultRoundAngle;
    bool gridSnap = false;
    bool viewGrid = false;
    double gridSize = kDefaultGridSize;
    bool antialiasing = false;
    bool showAttribute = true;
};

ViewPreferences load()
{
    const QSettings settings;
    ViewPreferences p;
    p.snapZone = settings.value(QLatin1String(kSnapZoneKey), kDefaultSnapZone).toInt();
    p.roundAngle = settings.value(QLatin1String(kRoundAngleKey), kDefaultRoundAngle).toDouble();
    p.gridSnap = settings.value(QLatin1String(kGridSnapKey), false).toBool();
    p.viewGrid = settings.value(QLatin1String(kViewGridKey), false).toBool();
    p.gridSize = settings.value(QLatin1String(kGridSizeKey), kDefaultGridSize).toDouble();
    p.antialiasing = settings.value(QLatin1String(kAntialiasingKey), false).toBool();
    p.showAttribute = settings.value(QLatin1String(kShowAttributeKey), true).toBool();
    return p;
}

ViewPreferences& preferences()
{
    static ViewPreferences shared = load();
    return shared;
}

template <typename T>
void store(T ViewPreferences::*field, const char* key, T value)
{
    preferences().*field = value;
    QSettings().setValue(QLatin1String(key), value);
}

QColor snapColor()
{
    const QVariant stored = QSettings().value(QLatin1String(kSnapColorKey), QColor(QLatin1String(kDefaultSnapColor)));
    return stored.canConvert<QColor>() ? stored.value<QColor>() : QColor();
}

const char* const kSnapTexts[] = {"point",   "intersection", "center",  "1/3 segment",  "control",      "notch",
                                  "punch hole", "seam corner", "perpendicular", "outline", "segment", "sewing",
                                  "mirror",  "frame center", "frame",   "frame segment"};

// Crisp pixels whatever the view's antialiasing.
class SnapSquareItem : public QGraphicsRectItem {
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        painter->setRenderHint(QPainter::Antialiasing, false);
        QGraphicsRectItem::paint(painter, option, widget);
    }
};

} // namespace

int DocumentView::snapZoneSize()
{
    return preferences().snapZone;
}

void DocumentView::setSnapZoneSize(int pixels)
{
    store(&ViewPreferences::snapZone, kSnapZoneKey, std::max(pixels, 1));
}

double DocumentView::roundAngleStep()
{
    return preferences().roundAngle;
}

void DocumentView::setRoundAngleStep(double step)
{
    store(&ViewPreferences::roundAngle, kRoundAngleKey, std::max(step, 1.0));
}

bool DocumentView::snapToGrid()
{
    return preferences().gridSnap;
}

void DocumentView::setSnapToGrid(bool on)
{
    store(&ViewPreferences::gridSnap, kGridSnapKey, on);
}

bool DocumentView::viewGrid()
{
    return preferences().viewGrid;
}

void DocumentView::setViewGrid(bool on)
{
    store(&ViewPreferences::viewGrid, kViewGridKey, on);
}

double DocumentView::gridSize()
{
    return preferences().gridSize;
}

void DocumentView::setGridSize(double size)
{
    store(&ViewPreferences::gridSize, kGridSizeKey, size);
}

bool DocumentView::antialiasing()
{
    return preferences().antialiasing;
}

void DocumentView::setAntialiasing(bool on)
{
    store(&ViewPreferences::antialiasing, kAntialiasingKey, on);
}

bool DocumentView::showAttribute()
{
    return preferences().showAttribute;
}

void DocumentView::setShowAttribute(bool on)
{
    store(&ViewPreferences::showAttribute, kShowAttributeKey, on);
}

void DocumentView::reloadPreferences()
{
    preferences() = load();
}

const std::vector<QString>& DocumentView::snapInfoTexts()
{
    static std::vector<QString> texts;
    if (texts.empty()) {
        for (const char* text : kSnapTexts)
            texts.push_back(tr(text));
    }
    return texts;
}

double DocumentView::roundAngle(double angle)
{
    const double step = roundAngleStep();
    return roundToNearest(angle / step) * step;
}

void DocumentView::buildDecorations()
{
    const QColor color = snapColor();
    const double zone = snapZoneSize();
    const QRectF square(-zone, -zone, 2 * zone, 2 * zone);

    m_snapSquare = new SnapSquareItem(square);
    m_snapSquare->setPen(QPen(color));
    m_snapSquare->hide();
    m_snapSquare->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    m_snapSquare->setZValue(DocumentScene::kTopMostZValue);
    m_scene->addItem(m_snapSquare);

    m_centerDisc = new QGraphicsEllipseItem(square);
    m_centerDisc->setPen(QPen(color));
    m_centerDisc->setBrush(QBrush(color));
    m_centerDisc->hide();
    m_centerDisc->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    m_centerDisc->setZValue(DocumentScene::kTopMostZValue);
    m_scene->addItem(m_centerDisc);

    m_textInfo = new TextInfoItem();
    m_textInfo->setBrush(QBrush(color));
    QFont font;
    font.setPixelSize(kLabelPixelSize);
    m_textInfo->setFont(font);
    m_textInfo->hide();
    m_textInfo->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    m_textInfo->setZValue(DocumentScene::kTopMostZValue);
    m_scene->addItem(m_textInfo);
}

void DocumentView::showInstantInfo(const GeoPoint2D& position, const QString& text, bool showSquare)
{
    if (!m_snapSquare)
        return;
    const QPointF scale = getScale();
    if (!text.isEmpty() && showAttribute()) {
        m_textInfo->setPos(QPointF(position.x() + kLabelOffsetPixels / scale.x(), position.y()));
        m_textInfo->prepareGeometryChange();
        m_textInfo->setText(text);
        m_textInfo->show();
    } else {
        m_textInfo->hide();
    }
    if (showSquare) {
        m_snapSquare->setPos(QPointF(position));
        m_snapSquare->show();
    }
    m_infoTimer->start();
}

void DocumentView::hideInstantInfo()
{
    m_infoTimer->stop();
    if (!m_snapSquare)
        return;
    m_snapSquare->hide();
    m_textInfo->hide();
    m_centerDisc->hide();
}

void DocumentView::showCenterPoint(const GeoPoint2D& position)
{
    if (!m_centerDisc)
        return;
    m_centerDisc->setPos(QPointF(position));
    m_centerDisc->show();
}

void DocumentView::hideCenterPoint()
{
    if (m_centerDisc)
        m_centerDisc->hide();
}

void DocumentView::onTimeout()
{
    if (!m_snapSquare)
        return;
    m_snapSquare->hide();
    m_textInfo->hide();
}

} // namespace VynSystem
