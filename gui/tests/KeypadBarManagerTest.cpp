// Keypad tool bars: names, actions shared by key id, breaks, remembered visibility,
// the bar images and their "32X32." companions, and key codes acting as clicks.
#include "ToolboxTestSupport.h"

#include "gui/KeypadBarManager.h"
#include "gui/KeypadManager.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDomDocument>
#include <QImage>
#include <QMainWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace VynSystem;
using namespace ToolboxTest;

namespace {

const QString kVisibilityKey = QStringLiteral("panels/keypad");

QStringList namesOf(const QList<QToolBar*>& bars)
{
    QStringList names;
    for (QToolBar* bar : bars)
        names << bar->objectName() + QLatin1Char('/') + bar->toggleViewAction()->objectName();
    return names;
}

class KeypadBarManagerTest : public ::testing::Test {
protected:
    void SetUp() override { QSettings().remove(kVisibilityKey); }

    ShellTest::RecordingApplication application;
    InstalledKeyMonitor monitor;
    QMainWindow window;
    ShellTest::TestScene scene{QRectF(0, 0, 10, 10)};
};

const QByteArray kTwoBars = configWith("<keypad>"
                                       "  <key id=\"Rotate\" xlink:href=\"#keys\"/><separator/>"
                                       "  <key id=\"Flip\" xlink:href=\"#keys\"/>"
                                       "  <key id=\"\" xlink:href=\"#keys\"/><key id=\"Unknown\" xlink:href=\"#keys\"/>"
                                       "</keypad>"
                                       "<keypad break=\"True\"><key id=\"Rotate\" xlink:href=\"#keys\"/></keypad>"
                                       "<keypad id=\"third\" break=\"true\" mode=\"0x2\"/>"
                                       "<keypad break=\"1\"/>");

} // namespace

TEST_F(KeypadBarManagerTest, BarsAreNamedAndShareActionsByKeyId)
{
    KeypadBarManager bars(kTwoBars, &window);
    const QListEx<QToolBar*> list = bars.toolBars();
    EXPECT_EQ(namesOf(list), QStringList({"toolbar__1/show_toolbar__1", "toolbar__2/show_toolbar__2",
                                          "third/show_third", "toolbar__4/show_toolbar__4"}));
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0]->actions().size(), 3); // Rotate, separator, Flip
    ASSERT_EQ(list[1]->actions().size(), 1);
    EXPECT_EQ(list[1]->actions()[0], list[0]->actions()[0]);
    EXPECT_EQ(bars.getButton("Rotate"), list[0]->widgetForAction(list[0]->actions()[0]));
    EXPECT_EQ(bars.getButton("Unknown"), nullptr);
    // "break" exactly "true" only.
    EXPECT_FALSE(window.toolBarBreak(list[1]));
    EXPECT_TRUE(window.toolBarBreak(list[2]));
    EXPECT_FALSE(window.toolBarBreak(list[3]));
    for (QAction* action : bars.toggleViewActions())
        EXPECT_EQ(action->text(), QStringLiteral("Keypad"));
}

TEST_F(KeypadBarManagerTest, VisibilityIsRememberedAcrossRecreation)
{
    window.show();
    {
        KeypadBarManager bars(kTwoBars, &window);
        bars.updateVisibility(&scene);
        bars.toolBars()[1]->toggleViewAction()->trigger(); // the user hides the second bar
        bars.updateVisibility(&scene);
        EXPECT_TRUE(bars.toolBars()[1]->isHidden());
    }
    EXPECT_TRUE(window.findChildren<QToolBar*>().isEmpty());
    KeypadBarManager bars(kTwoBars, &window);
    bars.updateVisibility(&scene);
    const QListEx<QToolBar*> list = bars.toolBars();
    EXPECT_FALSE(list[0]->isHidden());
    EXPECT_TRUE(list[1]->isHidden());
    EXPECT_FALSE(list[2]->isHidden()); // the mode does not limit keypad bars

    bars.updateVisibility(nullptr);
    for (QToolBar* bar : list) {
        EXPECT_TRUE(bar->isHidden());
        EXPECT_FALSE(bar->toggleViewAction()->isEnabled());
    }
    bars.updateVisibility(&scene);
    EXPECT_FALSE(list[0]->isHidden());
    EXPECT_TRUE(list[1]->isHidden());
    EXPECT_TRUE(list[0]->toggleViewAction()->isEnabled());

    bars.enabledKeypadBar(&scene, false);
    EXPECT_TRUE(list[0]->isEnabled());
    bars.enabledKeypadBar(nullptr, false);
    EXPECT_FALSE(list[0]->isEnabled());
    EXPECT_FALSE(list[0]->toggleViewAction()->isEnabled());
}

TEST_F(KeypadBarManagerTest, ForgottenBarsStayAndAreNotStored)
{
    {
        KeypadBarManager bars(kTwoBars, &window);
        bars.removeAllToolbars();
        EXPECT_TRUE(bars.toolBars().isEmpty());
    }
    EXPECT_EQ(window.findChildren<QToolBar*>().size(), 4);
    EXPECT_TRUE(QSettings().value(kVisibilityKey).toMap().isEmpty());
    EXPECT_TRUE(QSettings().contains(kVisibilityKey));
}

TEST_F(KeypadBarManagerTest, BarDestroyedByItsWindowIsNotDeletedAgain)
{
    auto* owner = new QMainWindow;
    auto* bars = new KeypadBarManager(kTwoBars, owner);
    QToolBar* first = bars->toolBars()[0];
    bars->setParent(nullptr);
    delete first;
    EXPECT_EQ(bars->toolBars().size(), 3);
    delete owner; // takes the other bars
    EXPECT_TRUE(bars->toolBars().isEmpty());
    delete bars;
    EXPECT_EQ(QSettings().value(kVisibilityKey).toMap().size(), 0);
}

TEST_F(KeypadBarManagerTest, ClickOrCodeRunsTheKey)
{
    KeypadBarManager bars(kTwoBars, &window);
    KeypadManager& manager = bars.keypadManager();
    const AbstractKeyPtr rotate = manager.getKey("Rotate");
    ASSERT_TRUE(rotate);
    manager.setAllKeyEnable(true);
    QSignalSpy selected(&bars, &KeypadBarManager::keySelected);
    bars.toolBars()[0]->actions()[0]->trigger();
    EXPECT_EQ(rotate->property("executions").toInt(), 1);
    EXPECT_EQ(selected.count(), 1);

    QTest::keyPress(&window, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_TRUE(bars.getButton("Rotate")->isDown());
    QTest::keyRelease(&window, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(rotate->property("executions").toInt(), 2);

    rotate->setProperty("failing", true);
    bars.toolBars()[0]->actions()[0]->trigger();
    EXPECT_EQ(application.errors, QStringList{QStringLiteral("key action failed")});
    EXPECT_EQ(selected.count(), 2);
    // Disabling the key disables its action.
    manager.setKeyEnable(rotate, false);
    EXPECT_FALSE(bars.toolBars()[0]->actions()[0]->isEnabled());
}

TEST_F(KeypadBarManagerTest, BarImagesOfOtherSizesComeFromTheir32X32Files)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray config = configWith("<keypad><key id=\"Image\" xlink:href=\"#keys\"/></keypad>");
    QDomDocument document;
    document.setContent(config);
    KeyFactory* factory = loadKeyFactory(document.documentElement().firstChildElement("keypad").firstChildElement());
    ASSERT_NE(factory, nullptr);
    factory->setProperty("iconFolder", folder.path());

    auto write = [&folder](const QString& name, int size, QColor colour) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(folder.filePath(name)));
    };
    auto colourOf = [](const QIcon& icon, QIcon::Mode mode, QIcon::State state) {
        return icon.pixmap(QSize(22, 22), mode, state).toImage().pixelColor(3, 3);
    };
    auto iconOfBar = [&config, this](QIcon* icon) {
        KeypadBarManager bars(config, &window);
        const QList<QAction*> actions = bars.toolBars()[0]->actions();
        *icon = actions.isEmpty() ? QIcon() : actions[0]->icon();
        return actions.size();
    };

    // 22 by 22: the image itself with its "_down." and "_hover." companions.
    write("key.png", 22, Qt::red);
    write("key_down.png", 22, Qt::blue);
    write("key_hover.png", 22, Qt::green);
    QIcon icon;
    ASSERT_EQ(iconOfBar(&icon), 1);
    EXPECT_EQ(colourOf(icon, QIcon::Normal, QIcon::Off), QColor(Qt::red));
    EXPECT_EQ(colourOf(icon, QIcon::Normal, QIcon::On), QColor(Qt::blue));
    EXPECT_EQ(colourOf(icon, QIcon::Active, QIcon::Off), QColor(Qt::green));

    // Another size: the "32X32." files beside it.
    write("key.png", 16, Qt::red);
    write("key32X32.png", 32, Qt::yellow);
    write("key_down32X32.png", 32, Qt::cyan);
    ASSERT_EQ(iconOfBar(&icon), 1);
    EXPECT_EQ(colourOf(icon, QIcon::Normal, QIcon::Off), QColor(Qt::yellow));
    EXPECT_EQ(colourOf(icon, QIcon::Normal, QIcon::On), QColor(Qt::cyan));

    // Without any "32X32." file there is no action; a hover companion alone makes one.
    for (const char* name : {"key32X32.png", "key_down32X32.png"})
        QFile::remove(folder.filePath(name));
    EXPECT_EQ(iconOfBar(&icon), 0);
    write("key_hover32X32.png", 32, Qt::green);
    EXPECT_EQ(iconOfBar(&icon), 1);
}
