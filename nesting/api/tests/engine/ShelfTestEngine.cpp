// An engine module built only for the tests. It stacks the shapes' bounding boxes
// across the fabric width, column after column along the marker: enough to show
// that a job travels through a module and its placements come back.
#include "nesting/api/Dazeru.h"
#include "nesting/api/Engine.h"
#include "nesting/api/EnginePlugin.h"
#include "nesting/api/GeometricShape.h"
#include "nesting/api/MarkerInfo.h"
#include "nesting/api/Stencil.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

using namespace VynSystem;

namespace {

QRectF boundingBox(const GeometricShape& shape)
{
    const double* xy = shape.coordinates();
    double minX = xy[0], maxX = xy[0], minY = xy[1], maxY = xy[1];
    for (int i = 1; i < shape.vertexCount(); ++i) {
        minX = std::min(minX, xy[2 * i]);
        maxX = std::max(maxX, xy[2 * i]);
        minY = std::min(minY, xy[2 * i + 1]);
        maxY = std::max(maxY, xy[2 * i + 1]);
    }
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

double polygonArea(const GeometricShape& shape)
{
    const double* xy = shape.coordinates();
    const int n = shape.vertexCount();
    double twiceArea = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        twiceArea += xy[2 * i] * xy[2 * j + 1] - xy[2 * j] * xy[2 * i + 1];
    }
    return std::abs(twiceArea) / 2;
}

class ShelfEngine final : public Engine {
public:
    bool setJob(Dazeru* job) override
    {
        m_job = job;
        return job != nullptr;
    }

    bool nest() override
    {
        m_error.clear();
        if (!m_job || m_job->markerInfo()->width() <= 0) {
            m_error = QStringLiteral("no job or no fabric width");
            return false;
        }
        const double width = m_job->markerInfo()->width();
        double columnX = 0, columnWidth = 0, y = 0, placedArea = 0;
        m_placerInfo = CPlacerInfo();
        for (Stencil* stencil : m_job->stencils()) {
            for (GeometricShape* shape : stencil->geometricShapes()) {
                if (m_cancelled || shape->vertexCount() < 3 || boundingBox(*shape).height() > width) {
                    shape->setPlaced(false);
                    ++m_placerInfo.unplacedCount;
                    continue;
                }
                const QRectF box = boundingBox(*shape);
                if (y + box.height() > width) {
                    columnX += columnWidth;
                    columnWidth = y = 0;
                }
                shape->setTotalTranslate(QPointF(columnX - box.left(), y - box.top()));
                shape->setPlaced(true);
                y += box.height();
                columnWidth = std::max(columnWidth, box.width());
                placedArea += polygonArea(*shape);
                ++m_placerInfo.placedCount;
            }
        }
        const double length = columnX + columnWidth;
        m_placerInfo.markerLengths = {length};
        m_placerInfo.efficiency = length > 0 ? placedArea / (width * length) : 0.0;
        m_placerInfo.complete = m_placerInfo.unplacedCount == 0;
        return true;
    }

    void cancel() override { m_cancelled = true; }
    QString lastError() const override { return m_error; }

private:
    Dazeru* m_job = nullptr;
    bool m_cancelled = false;
    QString m_error;
};

class ShelfEngineFactory final : public EngineFactory {
public:
    // A literal on purpose: its text lives in this module, which listing unloads.
    QString engineName() const override { return QStringLiteral("Shelf Test Engine"); }
    Engine* create(const QString&) override { return new ShelfEngine; }
};

} // namespace

extern "C" Q_DECL_EXPORT EnginePlugin* vynsystemplugin()
{
    static ShelfEngineFactory factory;
    return &factory;
}
