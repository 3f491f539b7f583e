// The document view: physical zoom with its limits, zooming to content, anchored
// zoom, picking tolerance, and input routed to the tool with failures contained.
#include "ShellTestSupport.h"

#include "gui/DocumentView.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace VynSystem;
using namespace ShellTest;

namespace {

constexpr int kViewportSide = 400;

class DocumentViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerTestScene();
        view = std::make_unique<DocumentView>();
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->resize(kViewportSide, kViewportSide);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void TearDown() override { DocumentView::setViewGrid(false); }

    TestScene& scene() { return *static_cast<TestScene*>(view->scene()); }
    void addTool(const boost::shared_ptr<RecordingTool>& tool) { window.manager->addTool(tool); }

    RecordingApplication application;
    ShellWindow window;
    std::unique_ptr<DocumentView> view;
};

} // namespace

TEST_F(DocumentViewTest, ZoomLevelOneShowsACentimetreAsACentimetre)
{
    // A new view shows a centimetre as one pixel.
    EXPECT_DOUBLE_EQ(view->getScale().x(), 1.0);
    view->setZoomLevel(1.0);
    EXPECT_NEAR(view->zoomLevel(), 1.0, 1e-12);
    // 160/63 cm to the inch: at 96 dpi a centimetre is 37.8 pixels.
    const double pixelsPerCm = QApplication::desktop()->logicalDpiY() / 2.5396825396825;
    EXPECT_NEAR(view->getScale().x(), pixelsPerCm, 1e-9);
    EXPECT_NEAR(view->getScale().y(), pixelsPerCm, 1e-9);
    // The y axis points up.
    EXPECT_LT(view->transform().m22(), 0.0);
}

TEST_F(DocumentViewTest, ZoomStepsStopAtTheLimits)
{
    struct Case {
        double start;
        void (DocumentView::*step)();
        double expected;
    } const cases[] = {
        {18.0, &DocumentView::zoomIn, 20.0},
        {20.0, &DocumentView::zoomIn, 20.0},
        {10.0, &DocumentView::zoomIn, 12.5},
        {0.006, &DocumentView::zoomOut, 0.005},
        {0.005, &DocumentView::zoomOut, 0.005},
    };
    for (const Case& c : cases) {
        view->setZoomLevel(c.start);
        ASSERT_NEAR(view->zoomLevel(), c.start, 1e-9);
        (view.get()->*c.step)();
        EXPECT_NEAR(view->zoomLevel(), c.expected, 1e-9) << c.start;
    }
}

TEST_F(DocumentViewTest, LimitTestsOnlyTheHorizontalFactorAndKeepsTheProportion)
{
    QSignalSpy applied(view.get(), &DocumentView::scaleSignals);
    QSignalSpy zoomed(view.get(), &DocumentView::zoomChanged);
    view->scale(1.0, 1.0);
    ASSERT_EQ(applied.size(), 1);
    EXPECT_EQ(applied.at(0).at(0).toDouble(), 1.0);
    EXPECT_EQ(zoomed.size(), 1);

    view->setZoomLevel(0.008);
    applied.clear();
    zoomed.clear();
    view->scale(0.5, 0.25);
    ASSERT_EQ(applied.size(), 1);
    // 0.008 * 0.5 is below 0.005: sx becomes 0.005 / 0.008, sy 0.25 * 0.625 / 0.5.
    EXPECT_NEAR(applied.at(0).at(0).toDouble(), 0.625, 1e-9);
    EXPECT_NEAR(applied.at(0).at(1).toDouble(), 0.3125, 1e-9);
    EXPECT_EQ(zoomed.size(), 1);
}

TEST_F(DocumentViewTest, ZoomContentFitsTheLongerSideAndCentres)
{
    const GeoRectangle rectangle(10.0, 20.0, 5.0, 25.0); // 10 wide, 20 high
    view->zoomContent(rectangle);
    EXPECT_NEAR(view->getScale().y() * 20.0, kViewportSide, 1e-6);
    const QPointF centre = view->viewportTransform().map(QPointF(15.0, 15.0));
    EXPECT_NEAR(centre.x(), kViewportSide / 2.0, 1.0);
    EXPECT_NEAR(centre.y(), kViewportSide / 2.0, 1.0);

    const QTransform before = view->transform();
    view->zoomContent(GeoRectangle(0.0, 0.0, 0.0, 5.0)); // width 0
    view->zoomContent(GeoRectangle());
    EXPECT_EQ(view->transform(), before);
}

TEST_F(DocumentViewTest, EmptyDocumentZoomsToRealSize)
{
    view->setZoomLevel(3.0);
    view->zoomGlobal();
    EXPECT_NEAR(view->zoomLevel(), 1.0, 1e-9);
}

TEST_F(DocumentViewTest, AnchoredZoomKeepsTheScenePointUnderThePointer)
{
    view->setZoomLevel(1.0);
    const QPoint anchor(100, 300);
    const QPointF scenePoint = view->viewportTransform().inverted().map(QPointF(anchor));
    view->scale(2.0, anchor);
    const QPointF after = view->viewportTransform().map(scenePoint);
    EXPECT_NEAR(after.x(), anchor.x(), 0.5);
    EXPECT_NEAR(after.y(), anchor.y(), 0.5);
    EXPECT_NEAR(view->zoomLevel(), 2.0, 1e-9);
}

TEST_F(DocumentViewTest, PickToleranceIsTheSnapZoneInCentimetres)
{
    DocumentView::setSnapZoneSize(3);
    view->setTransform(QTransform(40, 0, 0, -40, 0, 0));
    view->pick(QPoint(10, 10));
    EXPECT_DOUBLE_EQ(scene().lastTolerance, 0.075);
}

TEST_F(DocumentViewTest, PressWithoutToolReachesTheBaseHandler)
{
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(scene().presses, 1);

    const auto tool = boost::make_shared<RecordingTool>("select");
    addTool(tool);
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    EXPECT_EQ(tool->presses, 1);
    EXPECT_EQ(scene().presses, 1); // the tool accepted the press
}

TEST_F(DocumentViewTest, ToolFailingOnMoveIsStoppedOnceAndReportedOnce)
{
    DocumentView::setViewGrid(true);
    const auto tool = boost::make_shared<RecordingTool>("select");
    tool->throwOnMove = true;
    addTool(tool);
    QCoreApplication::processEvents();
    scene().backgroundDraws = 0;

    // A drag: moves without a button reach only widgets that track the mouse.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    EXPECT_EQ(tool->moves, 1);
    EXPECT_EQ(tool->stops, 1);
    EXPECT_EQ(application.errors, QStringList{QStringLiteral("move failed")});
    QTest::qWait(50);
    EXPECT_GT(scene().backgroundDraws, 0);
}

TEST_F(DocumentViewTest, ViewWithoutToolManagerHandlesInputAsWithoutTool)
{
    delete window.manager;
    window.manager = nullptr;
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(scene().presses, 1);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(application.errors.isEmpty());
}

TEST(DocumentViewConstruction, WithoutSceneFactoryFails)
{
    RecordingApplication application;
    ShellWindow window;
    DocumentScene::registerImplementation(DocumentScene::Factory());
    EXPECT_THROW(DocumentView view, FatalError);
}

TEST_F(DocumentViewTest, ToolFailingOnWheelIsContainedAndTheViewScrolls)
{
    const auto tool = boost::make_shared<RecordingTool>("select");
    tool->throwOnWheel = true;
    addTool(tool);
    view->setZoomLevel(1.0);
    const QPointF before = view->mapToScene(QPoint(200, 200));
    QWheelEvent wheel(QPointF(200, 200), view->viewport()->mapToGlobal(QPoint(200, 200)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_EQ(tool->wheels, 1);
    EXPECT_EQ(tool->stops, 1);
    EXPECT_EQ(application.errors, QStringList{QStringLiteral("Unexpected Error")});
    // No zoom of its own: the base handler scrolls.
    EXPECT_NEAR(view->zoomLevel(), 1.0, 1e-9);
    EXPECT_NE(view->mapToScene(QPoint(200, 200)), before);
}
