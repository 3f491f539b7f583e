// The abstract scene holding the items of one open document, in centimetres. Each
// application registers a factory for its own scene; views get their scene from it.
// The base draws the background grid and keeps the selection colour and contour width.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "core/DocumentTypes.h"
#include "core/QListEx.h"

#include <geometry/Point2D.h>
#include <geometry/Rectangle.h>

#include <QColor>
#include <QGraphicsScene>
#include <QPolygonF>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

namespace VynSystem {

class Selection;
class ViewFilter;

class VYNGUI_EXPORT DocumentScene : public QGraphicsScene {
    Q_OBJECT
public:
    using Factory = boost::function<boost::shared_ptr<DocumentScene>(const QRectF&, QObject*)>;

    // Z value of items above every document item (view decorations, tool previews).
    static constexpr double kTopMostZValue = 255.0;

    ~DocumentScene() override;

    virtual DocumentPtr document() const = 0;
    virtual const ViewFilter* filter() const = 0;
    virtual bool purgeSelection(bool, bool) const;
    virtual bool hasSelection() const = 0;
    // Invalid when nothing is shown.
    virtual GeoRectangle contentBound() const = 0;
    virtual GeoRectangle selectionBound() const = 0;
    virtual boost::shared_ptr<Selection> selection() const = 0;
    virtual boost::shared_ptr<Selection> pick(const QPolygonF& polygon) const = 0;
    virtual boost::shared_ptr<Selection> pick(const QPolygonF& polygon, double tolerance) const;
    // `tolerance` in centimetres.
    virtual boost::shared_ptr<Selection> pick(const GeoPoint2D& point, double tolerance) const = 0;
    virtual void showPiece(boost::shared_ptr<AbstractPiece> piece, bool shown);
    virtual void addPiece(boost::shared_ptr<AbstractPiece> piece);
    virtual void removePiece(boost::shared_ptr<AbstractPiece> piece);
    // Null outputs are skipped; the others keep what the caller set.
    virtual void getGradingStatus(bool* graded, int* sizes, int* medium, bool* locked) const;
    virtual QListEx<boost::shared_ptr<AbstractPiece>> visiblePieces() const;
    virtual QGraphicsItem* itemForPiece(boost::shared_ptr<AbstractPiece> piece) const;

    void emitSelectionChanged();
    // Redraws the grid when it is shown.
    void updateBackGround();

    static void registerImplementation(Factory factory);
    // Throws FatalError when no factory is registered.
    static boost::shared_ptr<DocumentScene> create(const QRectF& sceneRect, QObject* parent);
    static boost::shared_ptr<DocumentScene> create(QObject* parent);

    static QColor selectionColor();
    static void setSelectionColor(const QColor& color);
    static int contourWidth();
    // At least 1.
    static void setContourWidth(int width);
    static void reloadPreferences();

signals:
    void stateChanged(VynSystem::DocumentStateChange change);

public slots:
    virtual void selectAll() = 0;
    virtual void unselectAll() = 0;

protected:
    DocumentScene(const QRectF& sceneRect, QObject* parent);
    DocumentScene(double x, double y, double width, double height, QObject* parent);
    explicit DocumentScene(QObject* parent);

    void drawBackground(QPainter* painter, const QRectF& exposed) override;

private slots:
    void onSelectionChanged();
};

} // namespace VynSystem
