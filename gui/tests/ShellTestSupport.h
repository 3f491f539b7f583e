// Doubles of the application shell: an application object that records its error
// reports, a main window with a tool manager, a scene with settable bounds, and a
// tool that records its calls and fails on demand.
#pragma once

#include "gui/AbstractTool.h"
#include "gui/DocumentScene.h"
#include "gui/DocumentView.h"
#include "gui/MainWindow.h"
#include "gui/ToolManager.h"
#include "gui/VynApplication.h"

#include "core/Selection.h"

#include <QGraphicsSceneMouseEvent>

#include <boost/make_shared.hpp>
#include <QStringList>

#include <stdexcept>

namespace ShellTest {

class RecordingApplication : public VynSystem::VynApplication {
public:
    RecordingApplication()
        : VynApplication(argc, argv)
    {
    }
    QStringList errors;
    void displayError(const QString& text, const QString&, QWidget*) override { errors.append(text); }

private:
    static inline int argc = 1;
    static inline char name[] = "ShellTests";
    static inline char* argv[] = {name, nullptr};
};

class ShellWindow : public VynSystem::MainWindow {
public:
    ShellWindow() { initWidgets(); }
    VynSystem::ToolManager* toolManager() const override { return manager; }
    VynSystem::ToolManager* manager = new VynSystem::ToolManager(const_cast<ShellWindow*>(this));
};

class TestScene : public VynSystem::DocumentScene {
public:
    explicit TestScene(const QRectF& rect)
        : DocumentScene(rect, nullptr)
    {
    }
    VynSystem::GeoRectangle content;
    int presses = 0;
    int backgroundDraws = 0;
    mutable double lastTolerance = -1.0;

    VynSystem::DocumentPtr document() const override { return VynSystem::DocumentPtr(); }
    const VynSystem::ViewFilter* filter() const override { return nullptr; }
    bool hasSelection() const override { return false; }
    VynSystem::GeoRectangle contentBound() const override { return content; }
    VynSystem::GeoRectangle selectionBound() const override { return VynSystem::GeoRectangle(); }
    boost::shared_ptr<VynSystem::Selection> selection() const override { return {}; }
    boost::shared_ptr<VynSystem::Selection> pick(const QPolygonF&) const override { return {}; }
    boost::shared_ptr<VynSystem::Selection> pick(const VynSystem::GeoPoint2D&, double tolerance) const override
    {
        lastTolerance = tolerance;
        return {};
    }
    void selectAll() override {}
    void unselectAll() override {}
    void drawGrid(QPainter* painter, const QRectF& exposed) { DocumentScene::drawBackground(painter, exposed); }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        ++presses;
        DocumentScene::mousePressEvent(event);
    }
    void drawBackground(QPainter* painter, const QRectF& exposed) override
    {
        ++backgroundDraws;
        DocumentScene::drawBackground(painter, exposed);
    }
};

// A large scene, so that centring is never held back by the scroll range.
inline void registerTestScene()
{
    VynSystem::DocumentScene::registerImplementation([](const QRectF&, QObject*) {
        return boost::shared_ptr<VynSystem::DocumentScene>(new TestScene(QRectF(-5000, -5000, 10000, 10000)));
    });
}

class RecordingTool : public VynSystem::AbstractTool {
public:
    RecordingTool(std::string toolId, std::vector<unsigned> keys = {})
        : m_id(std::move(toolId))
        , m_keys(std::move(keys))
    {
    }
    int starts = 0;
    int stops = 0;
    int moves = 0;
    int presses = 0;
    bool busy = false;
    bool consumeKeys = false;
    bool throwOnMove = false;
    bool throwOnStart = false;
    bool throwOnKey = false;
    bool throwOnWheel = false;
    int wheels = 0;

    std::string id() const override { return m_id; }
    QString icon() const override { return QString(); }
    QString name() const override { return QString::fromStdString(m_id); }
    std::vector<unsigned> activationKeys() const override { return m_keys; }
    void start() override
    {
        ++starts;
        if (throwOnStart)
            throw std::runtime_error("start failed");
    }
    void help(QUrl) override {}
    void stop() override { ++stops; }
    void mousePressEvent(VynSystem::DocumentView*, QMouseEvent*) override { ++presses; }
    void mouseReleaseEvent(VynSystem::DocumentView*, QMouseEvent*) override {}
    void mouseMoveEvent(VynSystem::DocumentView*, QMouseEvent*) override
    {
        ++moves;
        if (throwOnMove)
            throw std::runtime_error("move failed");
    }
    void mouseDoubleClickEvent(VynSystem::DocumentView*, QMouseEvent*) override {}
    QCursor cursor() const override { return QCursor(Qt::CrossCursor); }
    bool keyChanged(bool, unsigned) override
    {
        if (throwOnKey)
            throw std::runtime_error("key failed");
        return consumeKeys;
    }
    bool wheelEvent(VynSystem::DocumentView*, QWheelEvent*) override
    {
        ++wheels;
        if (throwOnWheel)
            throw 42; // not a standard exception
        return false;
    }
    bool isBusy() const override { return busy; }
    bool isCheckable() const override { return true; }
    std::vector<int> shortcutKeys() const override { return {}; }
    unsigned& flags() override { return m_flags; }

private:
    std::string m_id;
    std::vector<unsigned> m_keys;
    unsigned m_flags = 0;
};

} // namespace ShellTest
