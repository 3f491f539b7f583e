// The dock title widget on a floating dock: collapse and expand, float and close,
// and the collapsed state kept per panel in the settings.
#include "gui/DockTitleWidget.h"

#include "TestSettings.h"

#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace VynSystem;

namespace {

// A floating dock of 300 x 600 holding a content widget named after the panel.
struct Panel {
    explicit Panel(const QString& name)
        : content(new QWidget)
    {
        content->setObjectName(name);
        dock.setWindowTitle(name + QStringLiteral(" panel"));
        dock.setWidget(content);
        dock.setFloating(true);
        dock.resize(300, 600);
        title = new DockTitleWidget(content, &dock);
        dock.setTitleBarWidget(title);
        QObject::connect(&dock, &QDockWidget::topLevelChanged, title, &DockTitleWidget::onTopLevelChanged);
    }

    QToolButton* button(const char* name) const { return title->findChild<QToolButton*>(name); }

    QDockWidget dock;
    QWidget* content;
    DockTitleWidget* title;
};

class DockTitleWidgetTest : public testing::Test {
protected:
    void SetUp() override
    {
        VynGuiTest::useTemporaryUserSettings();
        QSettings().remove(QStringLiteral("dock_state"));
    }
};

TEST_F(DockTitleWidgetTest, NewTitleShowsMinFloatAndCloseButNotMax)
{
    Panel panel(QStringLiteral("pieces"));
    EXPECT_FALSE(panel.button("buttonMin")->isHidden());
    EXPECT_TRUE(panel.button("buttonMax")->isHidden());
    EXPECT_FALSE(panel.button("buttonFloat")->isHidden());
    EXPECT_FALSE(panel.button("buttonClose")->isHidden());
    EXPECT_EQ(panel.title->findChild<QLabel*>("labelTitle")->text(), "pieces panel");
    EXPECT_EQ(panel.title->objectName(), "DockTitleWidget");
}

TEST_F(DockTitleWidgetTest, CollapseThenExpandGivesTheDockItsSizeBack)
{
    Panel panel(QStringLiteral("pieces"));
    panel.dock.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel.dock));
    QTest::mouseClick(panel.button("buttonMin"), Qt::LeftButton);
    EXPECT_TRUE(panel.content->isHidden());
    EXPECT_TRUE(panel.button("buttonMin")->isHidden());
    EXPECT_FALSE(panel.button("buttonMax")->isHidden());
    panel.dock.resize(300, 40);
    QTest::mouseClick(panel.button("buttonMax"), Qt::LeftButton);
    EXPECT_FALSE(panel.content->isHidden());
    EXPECT_EQ(panel.dock.size(), QSize(300, 600));
    EXPECT_FALSE(panel.button("buttonMin")->isHidden());
    EXPECT_TRUE(panel.button("buttonMax")->isHidden());
}

TEST_F(DockTitleWidgetTest, CloseButtonClosesTheDock)
{
    Panel panel(QStringLiteral("pieces"));
    panel.dock.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel.dock));
    QTest::mouseClick(panel.button("buttonClose"), Qt::LeftButton);
    EXPECT_FALSE(panel.dock.isVisible());
}

TEST_F(DockTitleWidgetTest, FloatButtonFloatsTheDockAndHidesWhileFloating)
{
    QMainWindow window;
    auto* dock = new QDockWidget(&window);
    auto* content = new QWidget;
    dock->setWidget(content);
    auto* title = new DockTitleWidget(content, dock);
    dock->setTitleBarWidget(title);
    QObject::connect(dock, &QDockWidget::topLevelChanged, title, &DockTitleWidget::onTopLevelChanged);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QToolButton* floatButton = title->findChild<QToolButton*>("buttonFloat");
    QTest::mouseClick(floatButton, Qt::LeftButton);
    EXPECT_TRUE(dock->isFloating());
    EXPECT_TRUE(floatButton->isHidden());
    dock->setFloating(false);
    EXPECT_FALSE(floatButton->isHidden());
}

TEST_F(DockTitleWidgetTest, SavedCollapseStartsThePanelCollapsedAfterARestart)
{
    {
        Panel panel(QStringLiteral("pieces"));
        QTest::mouseClick(panel.button("buttonMin"), Qt::LeftButton);
        panel.title->saveState();
    }
    EXPECT_TRUE(QSettings().value(QStringLiteral("dock_state/pieces/is_min")).toBool());
    Panel restarted(QStringLiteral("pieces"));
    restarted.dock.setWindowTitle(QStringLiteral("Pieces"));
    restarted.title->restoreState();
    EXPECT_TRUE(restarted.content->isHidden());
    EXPECT_FALSE(restarted.button("buttonMax")->isHidden());
    EXPECT_EQ(restarted.title->findChild<QLabel*>("labelTitle")->text(), "Pieces");
}

TEST_F(DockTitleWidgetTest, PanelsKeepSeparateStatesAndUnsavedOnesStartExpanded)
{
    {
        Panel pieces(QStringLiteral("pieces"));
        Panel sizes(QStringLiteral("sizes"));
        QTest::mouseClick(pieces.button("buttonMin"), Qt::LeftButton);
        pieces.title->saveState();
        sizes.title->saveState();
    }
    Panel pieces(QStringLiteral("pieces"));
    Panel sizes(QStringLiteral("sizes"));
    Panel layers(QStringLiteral("layers"));
    for (Panel* panel : {&pieces, &sizes, &layers})
        panel->title->restoreState();
    EXPECT_TRUE(pieces.content->isHidden());
    EXPECT_FALSE(sizes.content->isHidden());
    EXPECT_FALSE(layers.content->isHidden());
    EXPECT_TRUE(layers.button("buttonMax")->isHidden());
}

TEST_F(DockTitleWidgetTest, TitleOutsideADockIgnoresMinMaxAndFloat)
{
    QWidget holder;
    auto* content = new QWidget(&holder);
    auto* title = new DockTitleWidget(content, &holder);
    QTest::mouseClick(title->findChild<QToolButton*>("buttonMin"), Qt::LeftButton);
    EXPECT_FALSE(content->isHidden());
    EXPECT_FALSE(title->findChild<QToolButton*>("buttonMin")->isHidden());
    content->hide();
    title->findChild<QToolButton*>("buttonMax")->click();
    EXPECT_TRUE(content->isHidden());
    const Qt::WindowFlags flags = holder.windowFlags();
    QTest::mouseClick(title->findChild<QToolButton*>("buttonFloat"), Qt::LeftButton);
    EXPECT_EQ(holder.windowFlags(), flags);
}

} // namespace
