// The base window: its rounded background, and maximize, restore and close driven
// by its title bar's signals.
#include "gui/src/chrome/VynBaseWidget.h"
#include "gui/VynTitleBar.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace VynSystem;

namespace {

TEST(VynBaseWidgetGeometryTest, MaximizeOverhangsTheAvailableAreaByThreePixels)
{
    EXPECT_EQ(VynBaseWidget::maximizedGeometry(QRect(0, 0, 1920, 1040)), QRect(-3, -3, 1926, 1046));
    EXPECT_EQ(VynBaseWidget::maximizedGeometry(QRect(1920, 20, 1280, 1000)), QRect(1917, 17, 1286, 1006));
}

class VynBaseWidgetTest : public testing::Test {
protected:
    void SetUp() override
    {
        base = new VynBaseWidget;
        base->setGeometry(50, 60, 700, 400);
        base->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(base));
        bar = base->findChild<VynTitleBar*>();
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override { delete base; }

    QPointer<VynBaseWidget> base;
    VynTitleBar* bar = nullptr;
};

TEST_F(VynBaseWidgetTest, PaintsItsRoundedBackgroundInside)
{
    const QImage image = base->grab().toImage();
    EXPECT_EQ(image.pixelColor(350, 300), QColor(238, 223, 204));
    EXPECT_EQ(bar->pos(), QPoint(0, 0));
}

TEST_F(VynBaseWidgetTest, MaximizeAndRestoreThroughTheBarsSignals)
{
    emit bar->signalButtonMaxClicked();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(base->geometry(), area.adjusted(-3, -3, 3, 3));
    emit bar->signalButtonRestoreClicked();
    EXPECT_EQ(base->geometry(), QRect(50, 60, 700, 400));
}

TEST_F(VynBaseWidgetTest, MinimizeThroughTheBarsSignal)
{
    emit bar->signalButtonMinClicked();
    EXPECT_TRUE(base->isMinimized());
}

TEST_F(VynBaseWidgetTest, CloseDeletesTheWidget)
{
    EXPECT_TRUE(base->testAttribute(Qt::WA_TranslucentBackground));
    emit bar->signalButtonCloseClicked();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(base.isNull());
}

} // namespace
