// Numbers a tool's points in a document view while its dialog refers to them. Labels
// right of their points stay 5 pixels away at every zoom; all go when the highlighter
// stops or is destroyed.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "core/QListEx.h"

#include <geometry/Point2D.h>

#include <QList>
#include <QObject>
#include <QPointer>

#include <utility>

class QGraphicsItem;
class QGraphicsScene;

namespace VynSystem {

class DocumentView;

class VYNGUI_EXPORT ItemHighlighter : public QObject {
    Q_OBJECT
public:
    ItemHighlighter();
    ~ItemHighlighter() override;

    // One label per pair; `leftOfPoints` puts each label's whole width before its point.
    void numberPoints(DocumentView* view, const QListEx<std::pair<GeoPoint2D, int>>& points, bool leftOfPoints);
    // Numbers the points from 1 in list order.
    void numberPoints(DocumentView* view, const QListEx<GeoPoint2D>& points, bool leftOfPoints);
    // Deletes the labels whose scene still lives and forgets them all.
    void stopHighlight();
    // The labels shown, those of destroyed scenes left out.
    QListEx<QGraphicsItem*> items() const;

private slots:
    void onViewZoomChanged();

private:
    // A label is owned by its scene; the guard tells whether that scene still lives.
    struct Label {
        QGraphicsItem* item;
        QPointer<QGraphicsScene> scene;
    };

    QList<Label> m_labels;
};

} // namespace VynSystem
