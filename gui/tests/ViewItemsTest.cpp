// Point numbers of the item highlighter and the information text box, in a document
// view of the test scene.
#include "ShellTestSupport.h"
#include "TestSettings.h"

#include "gui/DocumentScene.h"
#include "gui/DocumentView.h"
#include "gui/InfoTextBoxItem.h"
#include "gui/ItemHighlighter.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTest>

#include <memory>

using namespace VynSystem;
using namespace ShellTest;

namespace {

constexpr int kViewportSide = 400;

class ViewItemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VynGuiTest::useTemporaryUserSettings();
        registerTestScene();
        view = std::make_unique<DocumentView>();
        view->setFrameShape(QFrame::NoFrame);
        view->resize(kViewportSide, kViewportSide);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    int labelsInScene() const
    {
        int count = 0;
        for (QGraphicsItem* item : view->scene()->items())
            count += dynamic_cast<QGraphicsSimpleTextItem*>(item) != nullptr && item->zValue() == DocumentScene::kTopMostZValue;
        return count;
    }

    RecordingApplication application;
    ShellWindow window;
    std::unique_ptr<DocumentView> view;
};

// A view that tells how many connections its zoom signal reaches.
class CountingView : public DocumentView {
public:
    int zoomReceivers() const { return receivers(SIGNAL(zoomChanged(double))); }
};

QString labelText(QGraphicsItem* item)
{
    return static_cast<QGraphicsSimpleTextItem*>(item)->text();
}

} // namespace

TEST_F(ViewItemsTest, NumbersStartAtOneAndTwoCallsAreRemovedByOneStop)
{
    const int others = labelsInScene(); // the view's own info text
    ItemHighlighter highlighter;
    highlighter.numberPoints(nullptr, QListEx<GeoPoint2D>{GeoPoint2D(1, 1)}, false);
    EXPECT_TRUE(highlighter.items().isEmpty());
    highlighter.numberPoints(view.get(), QListEx<GeoPoint2D>{GeoPoint2D(1, 1), GeoPoint2D(2, 2)}, false);
    highlighter.numberPoints(view.get(), QListEx<std::pair<GeoPoint2D, int>>{{GeoPoint2D(3, 3), -7}}, true);
    const QListEx<QGraphicsItem*> labels = highlighter.items();
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(labelText(labels.at(0)), QStringLiteral("1"));
    EXPECT_EQ(labelText(labels.at(1)), QStringLiteral("2"));
    EXPECT_EQ(labelText(labels.at(2)), QStringLiteral("-7"));
    EXPECT_TRUE(labels.at(0)->flags() & QGraphicsItem::ItemIgnoresTransformations);
    EXPECT_EQ(labelsInScene(), others + 3);
    highlighter.stopHighlight();
    EXPECT_TRUE(highlighter.items().isEmpty());
    EXPECT_EQ(labelsInScene(), others);
}

TEST_F(ViewItemsTest, RightLabelsStayFivePixelsFromTheirPointsAfterAZoom)
{
    ItemHighlighter highlighter;
    const GeoPoint2D point(2, 3);
    highlighter.numberPoints(view.get(), QListEx<GeoPoint2D>{point}, false);
    highlighter.numberPoints(view.get(), QListEx<GeoPoint2D>{point}, true);
    QGraphicsItem* right = highlighter.items().at(0);
    QGraphicsItem* left = highlighter.items().at(1);
    const QPointF leftBefore = left->pos();
    const auto pixelGap = [&] {
        const QPointF label = view->mapFromScene(right->pos());
        const QPointF anchor = view->mapFromScene(QPointF(point));
        return label.x() - anchor.x();
    };
    EXPECT_NEAR(pixelGap(), 5.0, 1.0);
    view->scale(4.0);
    const QPointF scale = view->getScale();
    EXPECT_NEAR(right->pos().x(), 2 + 5.0 / scale.x(), 1e-9);
    EXPECT_NEAR(right->pos().y(), 3 + right->boundingRect().height() / scale.y(), 1e-9);
    EXPECT_NEAR(pixelGap(), 5.0, 1.0);
    EXPECT_EQ(left->pos(), leftBefore) << "a left-hand label keeps its scene position";
}

TEST_F(ViewItemsTest, LabelColourIsReadForEveryNewLabel)
{
    ItemHighlighter highlighter;
    highlighter.numberPoints(view.get(), QListEx<GeoPoint2D>{GeoPoint2D(0, 0)}, false);
    QSettings().setValue(QStringLiteral("view/snape_color"), QColor(Qt::red));
    highlighter.numberPoints(view.get(), QListEx<GeoPoint2D>{GeoPoint2D(0, 0)}, false);
    QSettings().remove(QStringLiteral("view/snape_color"));
    const auto colour = [&](int i) {
        return static_cast<QGraphicsSimpleTextItem*>(highlighter.items().at(i))->brush().color();
    };
    EXPECT_EQ(colour(0), QColor("deepskyblue"));
    EXPECT_EQ(colour(1), QColor(Qt::red));
}

TEST_F(ViewItemsTest, ZoomOfAViewWithoutLabelsDisconnectsIt)
{
    ItemHighlighter highlighter;
    highlighter.numberPoints(view.get(), QListEx<GeoPoint2D>{GeoPoint2D(1, 1)}, false);
    CountingView other;
    ASSERT_NE(other.scene(), view->scene());
    const int before = other.zoomReceivers();
    highlighter.numberPoints(&other, QListEx<GeoPoint2D>(), false);
    EXPECT_EQ(other.zoomReceivers(), before + 1) << "an empty list still connects";
    other.scale(2.0);
    EXPECT_EQ(other.zoomReceivers(), before);
    // The first view still follows.
    view->scale(2.0);
    EXPECT_NEAR(highlighter.items().at(0)->pos().x(), 1.0 + 5.0 / view->getScale().x(), 1e-9);
}

TEST_F(ViewItemsTest, DestroyedSceneLeavesTheHighlighterHarmless)
{
    const int others = labelsInScene();
    auto highlighter = std::make_unique<ItemHighlighter>();
    highlighter->numberPoints(view.get(), QListEx<GeoPoint2D>{GeoPoint2D(1, 1)}, false);
    auto other = std::make_unique<DocumentView>();
    highlighter->numberPoints(other.get(), QListEx<GeoPoint2D>{GeoPoint2D(1, 1)}, false);
    other.reset();
    EXPECT_EQ(highlighter->items().size(), 1) << "labels of the destroyed scene are no longer handed out";
    view->scale(2.0);
    highlighter.reset();
    EXPECT_EQ(labelsInScene(), others) << "labels whose scene lives are deleted";
}

TEST_F(ViewItemsTest, InfoBoxStandsTenPixelsAboveItsPoint)
{
    const QFontMetricsF metrics{QFont()};
    struct Case {
        QString text;
        int lines;
    } const cases[] = {{QString(), 1}, {QStringLiteral("Length 12.5"), 1}, {QStringLiteral("a\nlonger line"), 2},
                       {QStringLiteral("a\n"), 2}};
    for (const Case& c : cases) {
        InfoTextBoxItem item(c.text, Qt::AlignLeft, nullptr);
        EXPECT_NEAR(item.rect().height(), c.lines * metrics.lineSpacing(), 1e-9) << c.text.toStdString();
        item.setOffset(20, 30);
        const QRectF box = item.boundingRect();
        const QRectF block = item.rect();
        EXPECT_NEAR(box.bottom() - 2, 30 - 10, 1e-9) << "the text block ends 10 pixels above the point";
        EXPECT_NEAR(box.left() + 4, 20 - block.width() / 2, 1e-9);
        EXPECT_NEAR(box.width(), block.width() + 7, 1e-9);
    }
    InfoTextBoxItem empty(QString(), Qt::AlignLeft, nullptr);
    EXPECT_EQ(empty.rect().width(), 0.0);
    EXPECT_TRUE(empty.flags() & QGraphicsItem::ItemIgnoresTransformations);
    EXPECT_EQ(empty.zValue(), DocumentScene::kTopMostZValue);
    empty.setText(QStringLiteral("W"));
    EXPECT_GT(empty.rect().width(), 0.0);

    // The box is drawn inside its bounds: framed, its text inside.
    InfoTextBoxItem item(QStringLiteral("Info"), Qt::AlignCenter, nullptr);
    item.setOffset(60, 60);
    QImage image(120, 80, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBackground(Qt::white);
    item.paint(&painter, nullptr, nullptr);
    painter.end();
    const QRect frame = item.boundingRect().toAlignedRect();
    EXPECT_NE(image.pixel(frame.left(), frame.top() + frame.height() / 2), qRgb(255, 255, 255)) << "left frame edge";
    EXPECT_EQ(image.pixel(frame.left() - 2, frame.top() + frame.height() / 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(60, 70), qRgb(255, 255, 255)) << "nothing below the point";
}
