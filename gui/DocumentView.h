// The widget showing one document: its scene with the y axis up, at a physical zoom
// (level 1 shows a centimetre as a centimetre), with rulers kept in step. Mouse and
// wheel input goes to the active tool; a tool's failure is contained here.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "core/DocumentTypes.h"

#include <geometry/Point2D.h>
#include <geometry/Rectangle.h>

#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QPointer>

#include <boost/shared_ptr.hpp>

#include <vector>

class QGraphicsEllipseItem;
class QGraphicsRectItem;
class QTimer;

namespace VynSystem {

class AbstractParam;
class AbstractTool;
class DocRuler;
class DocumentScene;
class KeypadManager;
class Selection;
class ToolManager;
class ViewFilter;

class VYNGUI_EXPORT DocumentView : public QGraphicsView {
    Q_OBJECT
public:
    class TextInfoItem : public QGraphicsSimpleTextItem {
    public:
        using QGraphicsSimpleTextItem::prepareGeometryChange;
    };

    // Zoom limits, as zoom levels.
    static constexpr double kMaximumZoom = 20.0;
    static constexpr double kMinimumZoom = 0.005;

    // Takes a scene from the registered factory; throws FatalError without one.
    explicit DocumentView(QWidget* parent = nullptr);
    ~DocumentView() override;

    DocumentScene* scene() const;
    DocumentPtr document() const;
    const ViewFilter* filter() const;
    bool hasSelection() const;
    // Picks within the snap zone around a view position.
    boost::shared_ptr<Selection> pick(const QPoint& position) const;
    boost::shared_ptr<Selection> pick(const QPolygonF& polygon) const;
    // View pixels per scene centimetre along x and y.
    QPointF getScale() const;

    virtual double zoomLevel() const;
    using QGraphicsView::centerOn;
    virtual void centerOn(const GeoPoint2D& point);
    // Scales within the zoom limits; only sx is tested, sy follows in proportion.
    void scale(double sx, double sy);
    void scale(double factor);
    // Keeps the scene point under `anchor` (view coordinates) under it.
    void scale(double sx, double sy, const QPoint& anchor);
    void scale(double factor, const QPoint& anchor);
    void ensurePiecesVisible();
    void ensureSelectedPiecesVisible(const GeoRectangle& rectangle);

    void addRuler(DocRuler* ruler);
    std::vector<DocRuler*> rules() const;
    void postMouseEventToRulers(QMouseEvent* event);
    void refreshAll();
    void setDecorationEnabled(bool enabled);
    bool decorationEnabled() const;

    // Snap decorations.
    void showInstantInfo(const GeoPoint2D& position, const QString& text, bool showSquare);
    void hideInstantInfo();
    void showCenterPoint(const GeoPoint2D& position);
    void hideCenterPoint();
    QGraphicsRectItem* snapSquare() const { return m_snapSquare; }
    QGraphicsEllipseItem* centerDisc() const { return m_centerDisc; }
    TextInfoItem* textInfo() const { return m_textInfo; }

    // View preferences shared by the process.
    static int snapZoneSize();
    static void setSnapZoneSize(int pixels);
    static double roundAngleStep();
    static void setRoundAngleStep(double step);
    static bool snapToGrid();
    static void setSnapToGrid(bool on);
    static bool viewGrid();
    static void setViewGrid(bool on);
    static double gridSize();
    // Stored as given, negative sizes included.
    static void setGridSize(double size);
    static bool antialiasing();
    static void setAntialiasing(bool on);
    static bool showAttribute();
    static void setShowAttribute(bool on);
    static void reloadPreferences();
    static const std::vector<QString>& snapInfoTexts();
    static double roundAngle(double angle);

signals:
    void zoomChanged(double zoomLevel);
    void stateChanged(VynSystem::DocumentStateChange change);
    void scaleSignals(double sx, double sy);
    void decorationStateChanged(bool enabled);
    void createMacrosRequest(QString commandName, const VynSystem::AbstractParam* param);

public slots:
    void updateSceneRect(const QRectF& rect);
    virtual void updateCursor();
    void updateCursor(const VynSystem::AbstractTool& tool);
    void palymovies();
    void updateRules(bool invalidate);
    void zoomGlobal();
    void zoomSelection();
    void zoomIn();
    void zoomOut();
    virtual void zoomContent(const GeoRectangle& rectangle);
    virtual void setZoomLevel(double level);
    void scaleSlot(double sx, double sy);
    void toolmanagerChanged(VynSystem::ToolManager* manager);
    void keypadManagerChanged(VynSystem::KeypadManager* manager);

protected:
    virtual void setScene(boost::shared_ptr<DocumentScene> scene);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void drawItems(QPainter* painter, int count, QGraphicsItem* items[],
                   const QStyleOptionGraphicsItem options[]) override;

private slots:
    void onTimeout();
    void toolManagerDestroyed();

private:
    // The application's tool manager, or null when there is none (then events are
    // handled as without an active tool).
    static ToolManager* currentToolManager();
    boost::shared_ptr<AbstractTool> activeTool() const;
    void updateToolManager();
    void buildDecorations();
    void publishGradingStatus();
    // The factors after the zoom limits.
    QPointF limitedFactors(double sx, double sy) const;
    void zoomWithMargin(const GeoRectangle& rectangle);

    std::vector<DocRuler*> m_rulers;
    boost::shared_ptr<DocumentScene> m_scene;
    QGraphicsRectItem* m_snapSquare = nullptr;
    QGraphicsEllipseItem* m_centerDisc = nullptr;
    TextInfoItem* m_textInfo = nullptr;
    QTimer* m_infoTimer;
    QPointer<QObject> m_toolManager;
    bool m_decorationEnabled = true;
    GeoRectangle m_zoomRectangle;
};

} // namespace VynSystem
