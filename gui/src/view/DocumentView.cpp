// The document view: physical zoom with limits, rulers kept in step, and input routed
// to the active tool. Every call into a tool is contained: the tool is stopped, the
// error shown, and the handler goes on as it would without the tool.
#include "gui/DocumentView.h"

#include "gui/AbstractTool.h"
#include "gui/DocRuler.h"
#include "gui/DocumentScene.h"
#include "gui/KeypadManager.h"
#include "gui/MainWindow.h"
#include "gui/ToolManager.h"
#include "gui/VynApplication.h"
#include "gui/src/tool/ToolFailure.h"

#include "core/InfoBox.h"
#include "core/VynCoreApplication.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace VynSystem {

namespace {

// The inch the zoom level is measured with (160/63 cm), as the units use it.
constexpr double kCentimetersPerInch = 2.5396825396825;
constexpr int kInfoTimeoutMs = 5000;
constexpr double kZoomInFactor = 1.25;
constexpr double kZoomOutFactor = 0.8;
constexpr double kDegenerateExtent = 1e-12;
constexpr double kZoomMarginRatio = 0.02;
constexpr unsigned kPatternApplication = VynCoreApplication::PatternApp;

} // namespace

DocumentView::DocumentView(QWidget* parent)
    : QGraphicsView(parent)
    , m_infoTimer(new QTimer(this))
{
    setScene(DocumentScene::create(nullptr));
    setRenderHint(QPainter::Antialiasing, antialiasing());
    setRenderHint(QPainter::Qt4CompatiblePainting);
    setTransform(QTransform(1, 0, 0, -1, 0, 0));
    m_infoTimer->setSingleShot(true);
    m_infoTimer->setInterval(kInfoTimeoutMs);
    connect(m_infoTimer, &QTimer::timeout, this, &DocumentView::onTimeout);
    updateToolManager();
    toolmanagerChanged(&VynApplication::instance().toolManager());
    if (KeypadManager* keypads = VynApplication::instance().keypadManager())
        connect(this, &DocumentView::stateChanged, keypads, &KeypadManager::handleSelectionChanged);
    // Main windows that switch their managers announce it; others lack the signals.
    if (QWidget* window = VynCoreApplication::instance().mainWindow()) {
        const QMetaObject* meta = window->metaObject();
        if (meta->indexOfSignal("toolManagerChanged(ToolManager*)") >= 0)
            connect(window, SIGNAL(toolManagerChanged(ToolManager*)), this, SLOT(toolmanagerChanged(ToolManager*)));
        if (meta->indexOfSignal("keypadManagerChanged(KeypadManager*)") >= 0)
            connect(window, SIGNAL(keypadManagerChanged(KeypadManager*)), this,
                    SLOT(keypadManagerChanged(KeypadManager*)));
    }
}

DocumentView::~DocumentView()
{
    m_rulers.clear();
    if (m_scene)
        disconnect(m_scene.get(), nullptr, this, nullptr);
    m_scene.reset();
}

DocumentScene* DocumentView::scene() const
{
    return m_scene.get();
}

DocumentPtr DocumentView::document() const
{
    return m_scene ? m_scene->document() : DocumentPtr();
}

const ViewFilter* DocumentView::filter() const
{
    return m_scene ? m_scene->filter() : nullptr;
}

bool DocumentView::hasSelection() const
{
    return m_scene && m_scene->hasSelection();
}

boost::shared_ptr<Selection> DocumentView::pick(const QPoint& position) const
{
    if (!m_scene)
        return boost::shared_ptr<Selection>();
    const double tolerance = snapZoneSize() / getScale().x();
    return m_scene->pick(GeoPoint2D(mapToScene(position)), tolerance);
}

boost::shared_ptr<Selection> DocumentView::pick(const QPolygonF& polygon) const
{
    return m_scene ? m_scene->pick(polygon) : boost::shared_ptr<Selection>();
}

QPointF DocumentView::getScale() const
{
    const QRectF unit = transform().mapRect(QRectF(0, 0, 1, 1));
    return QPointF(std::fabs(unit.width()), std::fabs(unit.height()));
}

double DocumentView::zoomLevel() const
{
    try {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QDesktopWidget* desktop = QApplication::desktop();
        const double desktopHeightCm = desktop->height() / double(desktop->logicalDpiY()) * kCentimetersPerInch;
        const double screenPixelsPerCm = desktop->screenGeometry(-1).height() / desktopHeightCm;
        QT_WARNING_POP
        return transform().mapRect(QRectF(0, 0, 1, 1)).height() / screenPixelsPerCm;
    } catch (...) {
        reportCurrentException();
        return 1.0;
    }
}

void DocumentView::centerOn(const GeoPoint2D& point)
{
    QGraphicsView::centerOn(QPointF(point));
}

QPointF DocumentView::limitedFactors(double sx, double sy) const
{
    const double zoom = zoomLevel();
    const double next = zoom * sx;
    // Only sx is tested; sy keeps its proportion to it.
    if (sx > 1 && next > kMaximumZoom) {
        const double limited = kMaximumZoom / zoom;
        return QPointF(limited, sy * limited / sx);
    }
    if (sx <= 1 && next < kMinimumZoom) {
        const double limited = kMinimumZoom / zoom;
        return QPointF(limited, sy * limited / sx);
    }
    return QPointF(sx, sy);
}

void DocumentView::scale(double sx, double sy)
{
    try {
        const QPointF factors = limitedFactors(sx, sy);
        QGraphicsView::scale(factors.x(), factors.y());
        emit scaleSignals(factors.x(), factors.y());
        updateRules(true);
        emit zoomChanged(zoomLevel());
    } catch (...) {
        reportCurrentException();
    }
}

void DocumentView::scale(double factor)
{
    scale(factor, factor);
}

void DocumentView::scale(double sx, double sy, const QPoint& anchor)
{
    try {
        const QPointF factors = limitedFactors(sx, sy);
        const QPointF scenePoint = viewportTransform().inverted().map(QPointF(anchor));
        QGraphicsView::scale(factors.x(), factors.y());
        emit scaleSignals(factors.x(), factors.y());
        // Scrolling by the rounded drift moves the view as centring on the drifted
        // centre would, without centerOn's truncation to a whole pixel.
        const QPointF drift = viewportTransform().map(scenePoint) - QPointF(anchor);
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(drift.x()));
        verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(drift.y()));
        updateRules(true);
        emit zoomChanged(zoomLevel());
    } catch (...) {
        reportCurrentException();
    }
}

void DocumentView::scale(double factor, const QPoint& anchor)
{
    scale(factor, factor, anchor);
}

void DocumentView::zoomIn()
{
    scale(kZoomInFactor, kZoomInFactor);
}

void DocumentView::zoomOut()
{
    scale(kZoomOutFactor, kZoomOutFactor);
}

void DocumentView::setZoomLevel(double level)
{
    scale(level / zoomLevel());
}

void DocumentView::scaleSlot(double sx, double sy)
{
    QGraphicsView::scale(sx, sy);
    updateRules(true);
    emit zoomChanged(zoomLevel());
}

void DocumentView::zoomContent(const GeoRectangle& rectangle)
{
    try {
        if (!rectangle.isValid() || std::fabs(rectangle.width()) <= kDegenerateExtent
            || std::fabs(rectangle.height()) <= kDegenerateExtent)
            return;
        const QRectF mapped = transform().mapRect(QRectF(rectangle));
        const QRect port = viewport()->rect();
        const double fx = std::fabs(port.width() / mapped.width());
        const double fy = std::fabs(port.height() / mapped.height());
        scale(std::min(fx, fy));
        centerOn(rectangle.center());
        emit zoomChanged(zoomLevel());
    } catch (...) {
        reportCurrentException();
    }
}

void DocumentView::zoomWithMargin(const GeoRectangle& rectangle)
{
    const double margin = std::max(std::fabs(rectangle.height()), std::fabs(rectangle.width())) * kZoomMarginRatio;
    GeoRectangle widened = rectangle;
    widened.setRect(rectangle.left() - margin, rectangle.right() + margin, rectangle.bottom() - margin,
                    rectangle.top() + margin);
    zoomContent(widened);
}

void DocumentView::zoomGlobal()
{
    if (!m_scene)
        return;
    const GeoRectangle content = m_scene->contentBound();
    if (content.isValid())
        zoomWithMargin(content);
    else
        setZoomLevel(1.0);
}

void DocumentView::zoomSelection()
{
    if (!m_scene)
        return;
    m_zoomRectangle = m_scene->selectionBound();
    if (m_zoomRectangle.isValid())
        zoomWithMargin(m_zoomRectangle);
}

void DocumentView::ensureSelectedPiecesVisible(const GeoRectangle& rectangle)
{
    if (!m_zoomRectangle.isValid())
        m_zoomRectangle = rectangle;
    else if (rectangle.isValid())
        m_zoomRectangle.include(rectangle);
    if (m_zoomRectangle.isValid())
        zoomWithMargin(m_zoomRectangle);
}

void DocumentView::ensurePiecesVisible()
{
    if (!m_scene)
        return;
    const GeoRectangle content = m_scene->contentBound();
    if (!content.isValid())
        return;
    const auto fits = [this, &content] { return rect().contains(mapFromScene(QRectF(content)).boundingRect()); };
    if (fits())
        return;
    centerOn(content.center());
    if (!fits())
        zoomGlobal();
}

void DocumentView::addRuler(DocRuler* ruler)
{
    m_rulers.push_back(ruler);
    ruler->setView(this);
}

std::vector<DocRuler*> DocumentView::rules() const
{
    return m_rulers;
}

void DocumentView::updateRules(bool invalidate)
{
    if (!rect().isValid() || !sceneRect().isValid())
        return;
    for (DocRuler* ruler : m_rulers)
        ruler->update(invalidate);
}

void DocumentView::updateSceneRect(const QRectF& rect)
{
    if (!rect.isValid())
        return;
    QGraphicsView::updateSceneRect(rect);
    updateRules(true);
}

void DocumentView::postMouseEventToRulers(QMouseEvent* event)
{
    for (DocRuler* ruler : m_rulers) {
        QCoreApplication::postEvent(ruler, new QMouseEvent(event->type(), ruler->mapFromGlobal(event->globalPos()),
                                                           event->globalPos(), event->button(), event->buttons(),
                                                           event->modifiers()));
    }
}

void DocumentView::refreshAll()
{
    setRenderHint(QPainter::Antialiasing, antialiasing());
    invalidateScene(QRectF(), QGraphicsScene::AllLayers);
    for (DocRuler* ruler : m_rulers)
        ruler->update(true);
    if (m_scene)
        m_scene->invalidate(sceneRect(), QGraphicsScene::BackgroundLayer);
    publishGradingStatus();
}

void DocumentView::setDecorationEnabled(bool enabled)
{
    if (enabled == m_decorationEnabled)
        return;
    m_decorationEnabled = enabled;
    emit decorationStateChanged(enabled);
}

bool DocumentView::decorationEnabled() const
{
    return m_decorationEnabled;
}

ToolManager* DocumentView::currentToolManager()
{
    auto* application = qobject_cast<VynApplication*>(&VynCoreApplication::instance());
    if (!application)
        return nullptr;
    try {
        return &application->toolManager();
    } catch (const std::exception&) {
        return nullptr;
    }
}

namespace {

// Runs one handler of a tool: a failure stops the tool and is reported, never
// thrown through Qt's event loop. Answers the handler's result; false when there
// is no tool or it failed.
template <class Handler>
bool runToolHandler(const boost::shared_ptr<AbstractTool>& tool, Handler handler)
{
    if (!tool)
        return false;
    try {
        return handler(*tool);
    } catch (...) {
        containToolFailure(tool.get());
        return false;
    }
}

} // namespace

boost::shared_ptr<AbstractTool> DocumentView::activeTool() const
{
    ToolManager* manager = currentToolManager();
    return manager ? manager->activeTool(false) : boost::shared_ptr<AbstractTool>();
}

void DocumentView::mousePressEvent(QMouseEvent* event)
{
    const boost::shared_ptr<AbstractTool> tool = activeTool();
    if (!tool)
        event->ignore();
    runToolHandler(tool, [&](AbstractTool& active) {
        active.mousePressEvent(this, event);
        updateCursor();
        return true;
    });
    if (!event->isAccepted())
        QGraphicsView::mousePressEvent(event);
}

void DocumentView::mouseReleaseEvent(QMouseEvent* event)
{
    runToolHandler(activeTool(), [&](AbstractTool& active) {
        active.mouseReleaseEvent(this, event);
        updateCursor();
        return true;
    });
    if (!event->isAccepted())
        QGraphicsView::mouseReleaseEvent(event);
    // Keys released during a drag end their temporary tool when the drag ends.
    if (ToolManager* manager = currentToolManager())
        manager->updateActiveTool();
    if (m_scene)
        m_scene->updateBackGround();
}

void DocumentView::mouseDoubleClickEvent(QMouseEvent* event)
{
    runToolHandler(activeTool(), [&](AbstractTool& active) {
        active.mouseDoubleClickEvent(this, event);
        return true;
    });
    if (!event->isAccepted())
        QGraphicsView::mouseDoubleClickEvent(event);
}

void DocumentView::mouseMoveEvent(QMouseEvent* event)
{
    postMouseEventToRulers(event);
    InfoBox& box = VynCoreApplication::instance().infobox();
    box.setMousePos(GeoPoint2D(mapToScene(event->pos())));
    box.clearItems(InfoBox::Message);
    runToolHandler(activeTool(), [&](AbstractTool& active) {
        active.mouseMoveEvent(this, event);
        updateCursor();
        return true;
    });
    if (!event->isAccepted())
        QGraphicsView::mouseMoveEvent(event);
    if (m_scene)
        m_scene->updateBackGround();
}

void DocumentView::wheelEvent(QWheelEvent* event)
{
    if (runToolHandler(activeTool(), [&](AbstractTool& active) { return active.wheelEvent(this, event); }))
        return;
    QGraphicsView::wheelEvent(event);
}

void DocumentView::enterEvent(QEvent* event)
{
    updateToolManager();
    QWidget::enterEvent(event);
    for (DocRuler* ruler : m_rulers)
        QCoreApplication::sendEvent(ruler, event);
    publishGradingStatus();
}

void DocumentView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    for (DocRuler* ruler : m_rulers)
        QCoreApplication::sendEvent(ruler, event);
    VynCoreApplication::instance().infobox().clearItems(InfoBox::PositionX | InfoBox::PositionY);
}

void DocumentView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    updateRules(true);
}

void DocumentView::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    const_cast<std::vector<QString>&>(snapInfoTexts()).clear();
    snapInfoTexts();
    publishGradingStatus();
}

void DocumentView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    for (DocRuler* ruler : m_rulers)
        ruler->scroll(dx, dy);
    if (m_scene)
        m_scene->updateBackGround();
}

void DocumentView::drawItems(QPainter* painter, int count, QGraphicsItem* items[],
                             const QStyleOptionGraphicsItem options[])
{
    // Selected items draw their selection themselves, in the selection colour.
    std::vector<QStyleOptionGraphicsItem> unselected(options, options + count);
    for (QStyleOptionGraphicsItem& option : unselected)
        option.state &= ~QStyle::State_Selected;
    QGraphicsView::drawItems(painter, count, items, unselected.data());
}

void DocumentView::updateCursor()
{
    if (const boost::shared_ptr<AbstractTool> tool = activeTool())
        updateCursor(*tool);
}

void DocumentView::updateCursor(const AbstractTool& tool)
{
    try {
        setCursor(tool.cursor());
        if (m_scene)
            m_scene->updateBackGround();
        if (!document())
            return;
        ToolManager* manager = currentToolManager();
        if (const boost::shared_ptr<AbstractTool> registered = manager ? manager->getTool(tool.id()) : nullptr)
            registered->showInstructions(this);
    } catch (...) {
        containToolFailure(const_cast<AbstractTool*>(&tool));
    }
}

void DocumentView::palymovies()
{
    runToolHandler(activeTool(), [](AbstractTool& active) {
        active.help(QUrl());
        return true;
    });
}

void DocumentView::updateToolManager()
{
    ToolManager* manager = currentToolManager();
    if (m_toolManager == manager)
        return;
    if (m_toolManager)
        disconnect(m_toolManager, nullptr, this, nullptr);
    m_toolManager = manager;
    if (!manager)
        return;
    connect(manager, &ToolManager::toolChanged, this,
            static_cast<void (DocumentView::*)(const AbstractTool&)>(&DocumentView::updateCursor), Qt::UniqueConnection);
    connect(manager, &ToolManager::toolStateChanged, this,
            static_cast<void (DocumentView::*)(const AbstractTool&)>(&DocumentView::updateCursor), Qt::UniqueConnection);
    connect(manager, &QObject::destroyed, this, &DocumentView::toolManagerDestroyed, Qt::UniqueConnection);
}

void DocumentView::toolManagerDestroyed()
{
    m_toolManager = nullptr;
    setCursor(Qt::ArrowCursor);
}

void DocumentView::toolmanagerChanged(ToolManager* manager)
{
    if (!manager)
        return;
    connect(manager, &ToolManager::toolChanged, this,
            static_cast<void (DocumentView::*)(const AbstractTool&)>(&DocumentView::updateCursor), Qt::UniqueConnection);
    connect(manager, &ToolManager::toolStateChanged, this,
            static_cast<void (DocumentView::*)(const AbstractTool&)>(&DocumentView::updateCursor), Qt::UniqueConnection);
}

void DocumentView::keypadManagerChanged(KeypadManager* manager)
{
    if (manager)
        connect(this, &DocumentView::stateChanged, manager, &KeypadManager::handleSelectionChanged,
                Qt::UniqueConnection);
}

void DocumentView::publishGradingStatus()
{
    if (!m_scene)
        return;
    int sizes = 0;
    int medium = 0;
    bool locked = false;
    m_scene->getGradingStatus(nullptr, &sizes, &medium, &locked);
    InfoBox& box = VynCoreApplication::instance().infobox();
    if (VynCoreApplication::instance().getCurrentApp() == kPatternApplication) {
        box.showItem(InfoBox::Sizes, sizes);
        box.showItem(InfoBox::Medium, medium);
    }
    box.showItem(InfoBox::Lock, int(locked));
}

void DocumentView::setScene(boost::shared_ptr<DocumentScene> scene)
{
    if (scene == m_scene)
        return;
    if (m_scene)
        disconnect(m_scene.get(), nullptr, this, nullptr);
    // The decorations live in the old scene: gone before the scene may go.
    delete m_snapSquare;
    delete m_textInfo;
    delete m_centerDisc;
    m_snapSquare = nullptr;
    m_textInfo = nullptr;
    m_centerDisc = nullptr;
    m_scene = scene;
    QGraphicsView::setScene(m_scene.get());
    if (!m_scene)
        return;
    buildDecorations();
    connect(m_scene.get(), &DocumentScene::stateChanged, this, &DocumentView::stateChanged);
}

} // namespace VynSystem
