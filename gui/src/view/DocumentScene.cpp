// The scene base: the factory slot, the display preferences and the grid. Grid lines
// lie on whole units, every 10 units for units shorter than a centimetre.
#include "gui/DocumentScene.h"

#include "gui/DocumentView.h"

#include "core/Selection.h"
#include "core/VynColor.h"
#include "core/VynErrors.h"
#include "core/VynLocale.h"

#include <geometry/GeoNumeric.h>

#include <QCoreApplication>
#include <QPainter>
#include <QSettings>

#include <cmath>

namespace VynSystem {

namespace {

const char kSelectionColorKey[] = "view/selection_color";
const char kContourWidthKey[] = "view/contour_width";
const char kBackgroundColorKey[] = "view/background_color";
const char kDefaultSelectionColor[] = "#BB33BA";
constexpr int kDefaultContourWidth = 1;
constexpr double kGridOpacity = 0.3;
constexpr double kShortUnitGridStep = 10.0;
const QRectF kDefaultSceneRect(0, 0, 200, 200);

struct ScenePreferences {
    QColor selectionColor;
    int contourWidth = kDefaultContourWidth;
};

ScenePreferences loadPreferences()
{
    const QSettings settings;
    ScenePreferences preferences;
    preferences.selectionColor =
        QColor(settings.value(QLatin1String(kSelectionColorKey), QLatin1String(kDefaultSelectionColor)).toString());
    preferences.contourWidth = settings.value(QLatin1String(kContourWidthKey), kDefaultContourWidth).toInt();
    return preferences;
}

ScenePreferences& preferences()
{
    static ScenePreferences shared = loadPreferences();
    return shared;
}

DocumentScene::Factory& factory()
{
    static DocumentScene::Factory registered;
    return registered;
}

// The grid's first line below `low` and last line above `high`, on multiples of `step`.
double gridStart(double low, double step)
{
    double start = roundToNearest(low / step) * step - step;
    start += (start >= 0 ? 1.0 : -1.0) * (step - std::fmod(start, step));
    return start;
}

double gridEnd(double high, double step)
{
    return roundToNearest(high / step) * step + step;
}

} // namespace

DocumentScene::DocumentScene(const QRectF& sceneRect, QObject* parent)
    : QGraphicsScene(sceneRect, parent)
{
    connect(this, &QGraphicsScene::selectionChanged, this, &DocumentScene::onSelectionChanged);
}

DocumentScene::DocumentScene(double x, double y, double width, double height, QObject* parent)
    : QGraphicsScene(x, y, width, height, parent)
{
    connect(this, &QGraphicsScene::selectionChanged, this, &DocumentScene::onSelectionChanged);
}

DocumentScene::DocumentScene(QObject* parent)
    : QGraphicsScene(parent)
{
    connect(this, &QGraphicsScene::selectionChanged, this, &DocumentScene::onSelectionChanged);
}

DocumentScene::~DocumentScene() = default;

bool DocumentScene::purgeSelection(bool, bool) const
{
    return true;
}

boost::shared_ptr<Selection> DocumentScene::pick(const QPolygonF&, double) const
{
    return boost::shared_ptr<Selection>();
}

void DocumentScene::showPiece(boost::shared_ptr<AbstractPiece>, bool) {}

void DocumentScene::addPiece(boost::shared_ptr<AbstractPiece>) {}

void DocumentScene::removePiece(boost::shared_ptr<AbstractPiece>) {}

void DocumentScene::getGradingStatus(bool*, int*, int*, bool*) const {}

QListEx<boost::shared_ptr<AbstractPiece>> DocumentScene::visiblePieces() const
{
    return {};
}

QGraphicsItem* DocumentScene::itemForPiece(boost::shared_ptr<AbstractPiece>) const
{
    return nullptr;
}

void DocumentScene::emitSelectionChanged()
{
    emit stateChanged(SelectionChanged);
}

void DocumentScene::onSelectionChanged()
{
    emit stateChanged(SelectionChanged);
}

void DocumentScene::updateBackGround()
{
    if (DocumentView::viewGrid())
        invalidate(sceneRect(), QGraphicsScene::BackgroundLayer);
}

void DocumentScene::registerImplementation(Factory implementation)
{
    factory() = std::move(implementation);
}

boost::shared_ptr<DocumentScene> DocumentScene::create(const QRectF& sceneRect, QObject* parent)
{
    if (!factory())
        VYN_THROW(FatalError, QCoreApplication::translate("Vynsystem::DocumentScenePtr",
                                                          "No DocumentScene implementation has been registered yet"));
    return factory()(sceneRect, parent);
}

boost::shared_ptr<DocumentScene> DocumentScene::create(QObject* parent)
{
    return create(kDefaultSceneRect, parent);
}

QColor DocumentScene::selectionColor()
{
    return preferences().selectionColor;
}

void DocumentScene::setSelectionColor(const QColor& color)
{
    preferences().selectionColor = color;
    QSettings().setValue(QLatin1String(kSelectionColorKey), color.isValid() ? color.name() : QString());
}

int DocumentScene::contourWidth()
{
    return preferences().contourWidth;
}

void DocumentScene::setContourWidth(int width)
{
    preferences().contourWidth = std::max(width, 1);
    QSettings().setValue(QLatin1String(kContourWidthKey), preferences().contourWidth);
}

void DocumentScene::reloadPreferences()
{
    preferences() = loadPreferences();
}

void DocumentScene::drawBackground(QPainter* painter, const QRectF& exposed)
{
    QGraphicsScene::drawBackground(painter, exposed);
    if (!DocumentView::viewGrid())
        return;
    painter->save();
    QPen pen = painter->pen();
    pen.setWidth(0);
    const QColor background(QSettings().value(QLatin1String(kBackgroundColorKey)).toString());
    pen.setColor(VynColor::chooseForegroundColor(background));
    pen.setStyle(Qt::DashLine);
    painter->setPen(pen);
    painter->setOpacity(kGridOpacity);

    const LengthUnit unit = VynLocale().lengthUnit();
    const QRectF area(unit.fromCentimeter(exposed.x()), unit.fromCentimeter(exposed.y()),
                      unit.fromCentimeter(exposed.width()), unit.fromCentimeter(exposed.height()));
    const double step = unit.toCentimeter(1) < 1 ? kShortUnitGridStep : 1.0;
    try {
        const double startX = gridStart(area.left(), step);
        const double startY = gridStart(area.top(), step);
        const double endX = gridEnd(area.right(), step);
        const double endY = gridEnd(area.bottom(), step);
        const auto cm = [&unit](double value) { return unit.toCentimeter(value); };
        for (double x = startX; x <= endX; x += step)
            painter->drawLine(QLineF(cm(x), cm(startY - 1), cm(x), cm(endY)));
        for (double y = startY; y <= endY; y += step)
            painter->drawLine(QLineF(cm(startX - 1), cm(y), cm(endX), cm(y)));
    } catch (const std::exception&) {
        // An exposed area beyond the integer range has no sensible grid.
    }
    painter->restore();
}

} // namespace VynSystem
