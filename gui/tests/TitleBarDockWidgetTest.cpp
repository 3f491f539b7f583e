// The title-bar dock in a main window: collapse and expand, float and re-dock, the
// bar's label following the panel's title, the toggle actions and the main
// window's panel update.
#include "gui/TitleBarDockWidget.h"
#include "gui/src/chrome/TitleBarWidget.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A main window that counts the panel updates it is asked for.
class PanelWindow : public QMainWindow {
    Q_OBJECT
public:
    Q_INVOKABLE void updatePanels() { ++updates; }
    int updates = 0;
};

class TitleBarDockWidgetTest : public testing::Test {
protected:
    void SetUp() override
    {
        content = new QWidget;
        content->setObjectName(QStringLiteral("pieces"));
        content->setWindowTitle(QStringLiteral("Pieces"));
        dock = new TitleBarDockWidget(content, &window);
        window.addDockWidget(Qt::LeftDockWidgetArea, dock);
        bar = static_cast<TitleBarWidget*>(dock->titleBarWidget());
        window.resize(800, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    PanelWindow window;
    QWidget* content = nullptr;
    TitleBarDockWidget* dock = nullptr;
    TitleBarWidget* bar = nullptr;
};

TEST_F(TitleBarDockWidgetTest, TakesItsNameAndTitleFromThePanel)
{
    EXPECT_EQ(dock->objectName(), "piecesTitleBarDockWidget");
    EXPECT_EQ(dock->windowTitle(), "Pieces");
    EXPECT_EQ(bar->label->text(), "Pieces");
    EXPECT_EQ(dock->parentWidget(), &window);
    EXPECT_FALSE(dock->isAreaAllowed(Qt::TopDockWidgetArea));
    EXPECT_TRUE(dock->isAreaAllowed(Qt::BottomDockWidgetArea));
}

TEST_F(TitleBarDockWidgetTest, PanelTitleChangesTheLabelButNotTheDock)
{
    content->setWindowTitle(QStringLiteral("Pieces (3)"));
    EXPECT_EQ(bar->label->text(), "Pieces (3)");
    EXPECT_EQ(dock->windowTitle(), "Pieces");
}

TEST_F(TitleBarDockWidgetTest, CollapsingAFloatingPanelAndExpandingItGivesItsSizeBack)
{
    dock->setFloating(true);
    dock->resize(300, 600);
    QTest::mouseClick(bar->minimizeButton, Qt::LeftButton);
    EXPECT_TRUE(content->isHidden());
    EXPECT_TRUE(bar->minimizeButton->isHidden());
    EXPECT_FALSE(bar->maximizeButton->isHidden());
    EXPECT_EQ(bar->minimumSizeHint(), bar->collapsedSize);
    dock->resize(300, 40);
    QTest::mouseClick(bar->maximizeButton, Qt::LeftButton);
    EXPECT_FALSE(content->isHidden());
    EXPECT_EQ(dock->size(), QSize(300, 600));
    EXPECT_FALSE(bar->minimizeButton->isHidden());
    EXPECT_TRUE(bar->maximizeButton->isHidden());
}

TEST_F(TitleBarDockWidgetTest, HidingThePanelContentOffersExpandInsteadOfCollapse)
{
    // The dock shows its content when it takes it, so a panel is collapsed only later.
    content->hide();
    EXPECT_FALSE(bar->maximizeButton->isHidden());
    EXPECT_TRUE(bar->minimizeButton->isHidden());
    content->show();
    EXPECT_TRUE(bar->maximizeButton->isHidden());
    EXPECT_FALSE(bar->minimizeButton->isHidden());
}

TEST_F(TitleBarDockWidgetTest, FloatingHidesTheRestoreButtonAndDockingShowsIt)
{
    EXPECT_FALSE(bar->restoreButton->isHidden());
    QTest::mouseClick(bar->restoreButton, Qt::LeftButton);
    EXPECT_TRUE(dock->isFloating());
    EXPECT_TRUE(bar->restoreButton->isHidden());
    dock->setFloating(false);
    EXPECT_FALSE(bar->restoreButton->isHidden());
}

TEST_F(TitleBarDockWidgetTest, CloseButtonClosesTheDock)
{
    ASSERT_TRUE(dock->isVisible());
    QTest::mouseClick(bar->closeButton, Qt::LeftButton);
    EXPECT_FALSE(dock->isVisible());
}

TEST_F(TitleBarDockWidgetTest, ShowingThroughTheToggleActionUpdatesThePanels)
{
    dock->close();
    dock->toggleViewAction()->trigger();
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(window.updates, 1);
    dock->toggleViewAction()->trigger(); // hiding asks for nothing
    EXPECT_FALSE(dock->isVisible());
    EXPECT_EQ(window.updates, 1);
}

TEST_F(TitleBarDockWidgetTest, OnlyTheLastCustomToggleActionDrivesTheDock)
{
    QAction first;
    QAction second;
    dock->close();
    dock->setCustomToggleViewAction(&first);
    dock->setCustomToggleViewAction(&second);
    EXPECT_EQ(dock->customToggleViewAction(), &second);
    EXPECT_TRUE(second.isCheckable());
    first.setChecked(false);
    first.trigger(); // would show the dock if still connected
    EXPECT_FALSE(dock->isVisible());
    second.trigger();
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(window.updates, 1);
}

TEST_F(TitleBarDockWidgetTest, MaximumWidthIsHalfTheAvailableDesktop)
{
    const int available = QGuiApplication::primaryScreen()->availableGeometry().width();
    EXPECT_EQ(dock->maximumWidth(), available / 2);
    EXPECT_EQ(bar->sizeHint().width(), available / 2);
}

QStringList debugLines;

void collectDebugLines(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg)
        debugLines.append(message);
}

TEST(TitleBarDockWithoutPanelUpdateTest, ShowingLogsTheMissingMethod)
{
    QMainWindow window;
    auto* dock = new TitleBarDockWidget(new QWidget, &window);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    dock->close();
    debugLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectDebugLines);
    dock->toggleViewAction()->trigger();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(dock->isVisible());
    EXPECT_TRUE(debugLines.contains(QStringLiteral("No such method for object: QMainWindow::updatePanels")))
        << debugLines.join(QLatin1Char('|')).toStdString();
}

TEST(TitleBarWidgetTest, HalfDesktopWidthTruncates)
{
    EXPECT_EQ(halfDesktopWidth(1365), 682);
    EXPECT_EQ(halfDesktopWidth(1920), 960);
    EXPECT_EQ(halfDesktopWidth(1), 0);
}

TEST(DockWidgetTitleButtonTest, SizeIsTheMarginsAroundTheSmallIcon)
{
    QWidget holder;
    DockWidgetTitleButton plain(&holder);
    DockWidgetTitleButton withIcon(&holder);
    withIcon.setIcon(QIcon(QStringLiteral(":/images/close_2_pressed.png")));
    const int margins = 2 * plain.style()->pixelMetric(QStyle::PM_DockWidgetTitleBarButtonMargin, nullptr, &plain);
    EXPECT_EQ(plain.sizeHint(), QSize(margins, margins));
    // The drawn icon is 16 pixels; the small icon size caps it.
    const int small = plain.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &plain);
    const int icon = qMin(16, small);
    EXPECT_EQ(withIcon.sizeHint(), QSize(margins + icon, margins + icon));
    EXPECT_EQ(withIcon.minimumSizeHint(), withIcon.sizeHint());
}

} // namespace

#include "TitleBarDockWidgetTest.moc"
