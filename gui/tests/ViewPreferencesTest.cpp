// View preferences, snap decorations, scene preferences and ruler scrolling.
#include "ShellTestSupport.h"

#include "gui/DocRuler.h"

#include "core/KeyboardMonitor.h"
#include "core/VynCursor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QSettings>
#include <QTest>

using namespace VynSystem;
using namespace ShellTest;

TEST(ViewPreferences, SettersClampAndWriteThrough)
{
    DocumentView::setSnapZoneSize(0);
    EXPECT_EQ(DocumentView::snapZoneSize(), 1);
    EXPECT_EQ(QSettings().value(QStringLiteral("view/snape_size")).toInt(), 1);
    DocumentView::setRoundAngleStep(0.25);
    EXPECT_EQ(DocumentView::roundAngleStep(), 1.0);
    // Negative grid sizes are stored as given.
    DocumentView::setGridSize(-2);
    EXPECT_EQ(DocumentView::gridSize(), -2.0);
    EXPECT_EQ(QSettings().value(QStringLiteral("view/grid_size")).toDouble(), -2.0);

    DocumentView::setRoundAngleStep(15);
    EXPECT_EQ(DocumentView::roundAngle(22), 15.0);
    EXPECT_EQ(DocumentView::roundAngle(23), 30.0);
    EXPECT_EQ(DocumentView::snapInfoTexts().size(), 16u);
    EXPECT_EQ(DocumentView::snapInfoTexts().at(3), QStringLiteral("1/3 segment"));
    DocumentView::setSnapZoneSize(3);
    DocumentView::setGridSize(1);
}

TEST(ScenePreferences, ContourWidthAtLeastOneAndInvalidColourKept)
{
    DocumentScene::setContourWidth(-5);
    EXPECT_EQ(DocumentScene::contourWidth(), 1);
    QSettings().setValue(QStringLiteral("view/contour_width"), 0);
    DocumentScene::reloadPreferences();
    EXPECT_EQ(DocumentScene::contourWidth(), 0);
    DocumentScene::setSelectionColor(QColor());
    EXPECT_EQ(QSettings().value(QStringLiteral("view/selection_color")).toString(), QString());
    DocumentScene::reloadPreferences();
    EXPECT_FALSE(DocumentScene::selectionColor().isValid());
    DocumentScene::setSelectionColor(QColor(QStringLiteral("#BB33BA")));
    DocumentScene::setContourWidth(1);
}

TEST(SceneFactory, DefaultRectangleAndUntouchedGradingOutputs)
{
    QRectF asked;
    DocumentScene::registerImplementation([&asked](const QRectF& rect, QObject*) {
        asked = rect;
        return boost::shared_ptr<DocumentScene>(new TestScene(rect));
    });
    const auto scene = DocumentScene::create(nullptr);
    EXPECT_EQ(asked, QRectF(0, 0, 200, 200));
    bool graded = true;
    int sizes = 4;
    scene->getGradingStatus(&graded, &sizes, nullptr, nullptr);
    EXPECT_TRUE(graded);
    EXPECT_EQ(sizes, 4);
}

TEST(SnapDecorations, SquareLabelAndDisc)
{
    RecordingApplication application;
    ShellWindow window;
    registerTestScene();
    DocumentView view;
    ASSERT_NE(view.snapSquare(), nullptr);
    EXPECT_TRUE(view.snapSquare()->flags() & QGraphicsItem::ItemIgnoresTransformations);
    EXPECT_EQ(view.snapSquare()->zValue(), DocumentScene::kTopMostZValue);

    view.showInstantInfo(GeoPoint2D(1, 2), QString(), true);
    EXPECT_TRUE(view.snapSquare()->isVisible());
    EXPECT_FALSE(view.textInfo()->isVisible());
    view.showInstantInfo(GeoPoint2D(1, 2), QStringLiteral("point"), false);
    EXPECT_TRUE(view.textInfo()->isVisible());
    EXPECT_EQ(view.textInfo()->text(), QStringLiteral("point"));

    view.showCenterPoint(GeoPoint2D(3, 3));
    EXPECT_TRUE(view.centerDisc()->isVisible());
    view.hideInstantInfo();
    EXPECT_FALSE(view.snapSquare()->isVisible());
    EXPECT_FALSE(view.centerDisc()->isVisible());

    DocumentView::setShowAttribute(false);
    view.showInstantInfo(GeoPoint2D(1, 2), QStringLiteral("point"), true);
    EXPECT_FALSE(view.textInfo()->isVisible());
    DocumentView::setShowAttribute(true);
}

TEST(RulerScrolling, StripShiftsUntilItRunsOut)
{
    QWidget parent;
    DocHorzRuler ruler(&parent, nullptr);
    ruler.resize(300, 20);
    QCoreApplication::processEvents();
    ASSERT_EQ(ruler.stripOffset(), 500);
    ruler.scroll(100);
    EXPECT_EQ(ruler.stripOffset(), 400);
    ruler.scroll(-600); // 1300 wide strip < 300 + 400 + 600
    EXPECT_EQ(ruler.stripOffset(), 500);
}

TEST(RulerCursor, AltShowsTheOptionCursorInTheMarkerApplication)
{
    RecordingApplication application; // installs the keyboard monitor
    QWidget parent;
    DocHorzRuler patternRuler(&parent, nullptr);
    application.setCurrentApp(VynCoreApplication::MarkerApp);
    DocHorzRuler markerRuler(&parent, nullptr);
    application.setCurrentApp(VynCoreApplication::PatternApp);
    parent.show();
    QCoreApplication::processEvents();
    std::set<unsigned> mask = KeyboardMonitor::instance().mask();
    mask.insert(Qt::Key_Alt);
    KeyboardMonitor::instance().setMask(mask);

    QTest::keyPress(&parent, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(markerRuler.cursor().shape(), VynCursor::option().shape());
    EXPECT_EQ(patternRuler.cursor().shape(), Qt::ArrowCursor);
    QTest::keyRelease(&parent, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(markerRuler.cursor().shape(), Qt::ArrowCursor);
}
