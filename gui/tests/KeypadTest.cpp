// The keypad: key slots of the monitor, the panel built from the sample key plug-in,
// codes of the numeric keypad acting as clicks, the key with more codes winning,
// Escape, groups sharing a button, and a failing key contained.
#include "ToolboxTestSupport.h"

#include "gui/KeyBoardFill.h"
#include "gui/Keypad.h"
#include "gui/KeypadManager.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace VynSystem;
using namespace ToolboxTest;

namespace {

int count(const AbstractKeyPtr& key, const char* name)
{
    return key ? key->property(name).toInt() : -1;
}

class KeypadTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (unsigned int code : KeyBoardFill::instance()->pressedKeys())
            QTest::keyRelease(&target, Qt::Key(code), Qt::KeypadModifier);
    }
    void pressKeypad(Qt::Key key) { QTest::keyPress(&target, key, Qt::KeypadModifier); }
    void releaseKeypad(Qt::Key key) { QTest::keyRelease(&target, key, Qt::KeypadModifier); }

    ShellTest::RecordingApplication application;
    InstalledKeyMonitor monitor;
    QWidget target;
};

} // namespace

TEST(KeyBoardFillSlots, CodesFoldIntoTheirSlots)
{
    struct Case {
        unsigned int code;
        int slot;
    } const cases[] = {
        {unsigned('5'), 53},        {unsigned(Qt::Key_Escape), 256}, {unsigned(Qt::Key_Clear), 267},
        {0x01001103u, 515},         {0x01100003u, 675},              {700u, 688},
        {688u, 688},                {687u, 687},                     {0x01020005u, 661},
        {0x01010002u, 642},         {unsigned(Qt::Key_unknown), 687},
    };
    for (const Case& each : cases)
        EXPECT_EQ(KeyBoardFill::keySlot(each.code), each.slot) << std::hex << each.code;
    // The way back lists the overflow slot as the first special key.
    EXPECT_EQ(KeyBoardFill::codeOfSlot(688), 0x01000000u);
    EXPECT_EQ(KeyBoardFill::codeOfSlot(515), 0x01001103u);
    EXPECT_EQ(KeyBoardFill::codeOfSlot(687), unsigned(Qt::Key_unknown));
}

TEST_F(KeypadTest, MonitorReportsMaskedKeypadCodesOnly)
{
    KeyBoardFill* fill = KeyBoardFill::instance();
    const std::set<unsigned int> before = fill->mask();
    fill->setMask({unsigned('7'), 700u});
    EXPECT_EQ(fill->mask(), std::set<unsigned int>{unsigned('7')}); // the overflow slot is never listened to
    QSignalSpy changes(fill, &KeyBoardFill::keyChanged);

    QTest::keyPress(&target, Qt::Key_7); // main keyboard: not recorded
    QTest::keyRelease(&target, Qt::Key_7);
    EXPECT_EQ(changes.count(), 0);

    pressKeypad(Qt::Key_7);
    // Holding the key: repeated presses and releases report nothing new.
    for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent repeat(type, Qt::Key_7, Qt::KeypadModifier, QString(), /*autorep=*/true);
        QCoreApplication::sendEvent(&target, &repeat);
    }
    EXPECT_TRUE(fill->keyPressed('7'));
    EXPECT_EQ(changes.count(), 1);
    releaseKeypad(Qt::Key_7);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(0).at(0).toBool(), true);
    EXPECT_EQ(changes.at(1).at(0).toBool(), false);
    EXPECT_FALSE(fill->keyPressed('7'));

    fill->setMask({});
    pressKeypad(Qt::Key_7);
    releaseKeypad(Qt::Key_7);
    EXPECT_EQ(changes.count(), 2);
    fill->setMask(before);
}

TEST_F(KeypadTest, KeypadCodeDrivesTheButtonAndRunsTheKeyOnRelease)
{
    Keypad panel(sampleConfig(), nullptr);
    KeypadManager& manager = panel.keypadManager();
    manager.setAllKeyEnable(true);
    const AbstractKeyPtr rotate = manager.getKey("Rotate");
    ASSERT_TRUE(rotate);
    QAbstractButton* button = panel.getButton("Rotate");
    ASSERT_NE(button, nullptr);
    std::vector<std::string> changed;
    QObject::connect(&manager, &KeypadManager::keyChanged, &manager,
                     [&changed](const AbstractKey& key) { changed.push_back(key.id()); });

    // Held codes still read pressed while the key runs.
    bool heldDuringExecute = false;
    QObject::connect(button, &QAbstractButton::clicked, &panel,
                     [&heldDuringExecute] { heldDuringExecute = KeyBoardFill::instance()->keyPressed('5'); });

    pressKeypad(Qt::Key_5);
    EXPECT_TRUE(button->isDown());
    EXPECT_EQ(count(rotate, "executions"), 0);
    releaseKeypad(Qt::Key_5);
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(count(rotate, "executions"), 1);
    EXPECT_TRUE(heldDuringExecute);
    EXPECT_EQ(changed, std::vector<std::string>({"Rotate", "Rotate"}));
    // Clear, the 5 without Num Lock, selects the same key.
    pressKeypad(Qt::Key_Clear);
    releaseKeypad(Qt::Key_Clear);
    EXPECT_EQ(count(rotate, "executions"), 2);
}

TEST_F(KeypadTest, KeyWithMoreCodesWinsWhateverTheOrder)
{
    for (const char* order : {"<key id=\"Gap\" xlink:href=\"#keys\"/><key id=\"Rotate\" xlink:href=\"#keys\"/>",
                              "<key id=\"Rotate\" xlink:href=\"#keys\"/><key id=\"Gap\" xlink:href=\"#keys\"/>"}) {
        Keypad panel(configWith(QByteArray("<keypad>") + order + "</keypad>"), nullptr);
        panel.keypadManager().setAllKeyEnable(true);
        const AbstractKeyPtr rotate = panel.keypadManager().getKey("Rotate");
        const AbstractKeyPtr gap = panel.keypadManager().getKey("Gap");
        pressKeypad(Qt::Key_5);
        releaseKeypad(Qt::Key_5);
        EXPECT_EQ(count(rotate, "executions"), 1) << order;
        EXPECT_EQ(count(gap, "executions"), 0) << order;
    }
}

TEST_F(KeypadTest, EscapeDeactivatesTheCurrentKeyAndKeepsTheSelection)
{
    Keypad panel(sampleConfig(), nullptr);
    KeypadManager& manager = panel.keypadManager();
    manager.setAllKeyEnable(true);
    const AbstractKeyPtr rotate = manager.getKey("Rotate");
    const AbstractKeyPtr flip = manager.getKey("Flip");
    KeyBoardFill* fill = KeyBoardFill::instance();
    std::set<unsigned int> mask = fill->mask();
    mask.insert(Qt::Key_Escape);
    fill->setMask(mask);
    std::vector<std::string> states;
    QObject::connect(&manager, &KeypadManager::keyStateChanged, &manager,
                     [&states](const AbstractKey& key) { states.push_back(key.id()); });

    pressKeypad(Qt::Key_8);
    releaseKeypad(Qt::Key_8);
    EXPECT_EQ(count(flip, "executions"), 1);
    pressKeypad(Qt::Key_Escape);
    releaseKeypad(Qt::Key_Escape);
    EXPECT_EQ(count(flip, "deactivations"), 2); // pressed and released
    EXPECT_EQ(count(rotate, "deactivations"), 0);
    EXPECT_EQ(states, std::vector<std::string>({"Flip", "Flip"}));
    // The selection stays: a code no key lists ends it and tells the key.
    std::set<unsigned int> withNine = fill->mask();
    withNine.insert('9');
    fill->setMask(withNine);
    pressKeypad(Qt::Key_9);
    EXPECT_EQ(count(flip, "deactivations"), 3);
    releaseKeypad(Qt::Key_9);
    // Now the resting key is current again.
    EXPECT_EQ(count(rotate, "deactivations"), 0);
}

TEST_F(KeypadTest, FailingKeyGivesOneErrorAndTheProgramGoesOn)
{
    Keypad panel(sampleConfig(), nullptr);
    KeypadManager& manager = panel.keypadManager();
    manager.setAllKeyEnable(true);
    const AbstractKeyPtr rotate = manager.getKey("Rotate");
    rotate->setProperty("failing", true);
    pressKeypad(Qt::Key_5);
    releaseKeypad(Qt::Key_5);
    EXPECT_EQ(application.errors, QStringList{QStringLiteral("key action failed")});
    EXPECT_FALSE(manager.selectKey(rotate));
    EXPECT_EQ(application.errors.size(), 2);
    rotate->setProperty("failing", false);
    EXPECT_TRUE(manager.selectKey(rotate));
}

TEST_F(KeypadTest, FailingKeyOnTheKeyboardPathIsContained)
{
    Keypad panel(configWith("<keypad><key id=\"Gap\" xlink:href=\"#keys\"/>"
                            "<key id=\"Silent\" xlink:href=\"#keys\"/></keypad>"),
                 nullptr);
    const AbstractKeyPtr silent = panel.keypadManager().getKey("Silent");
    silent->setProperty("failing", true);
    pressKeypad(Qt::Key_4); // no button: the key is triggered, and fails
    EXPECT_EQ(application.errors, QStringList{QStringLiteral("key action failed")});
    releaseKeypad(Qt::Key_4);
    EXPECT_EQ(application.errors.size(), 2);
    // The program goes on: another key still runs.
    silent->setProperty("failing", false);
    EXPECT_EQ(silent->property("triggers").toInt(), 2);
}

TEST_F(KeypadTest, ButtonsTakeTheirGridCellsAndGroupsShareOne)
{
    Keypad panel(configWith("<keypad spacing=\"3\" margin=\"2\" button-style=\"color: red\">"
                            "  <key id=\"Rotate\" group=\"turn\" row=\"1\" column=\"2\" rowSpan=\"2\" xlink:href=\"#keys\"/>"
                            "  <key id=\"Gap\" group=\"turn\" row=\"5\" column=\"5\" xlink:href=\"#keys\"/>"
                            "  <key id=\"Flip\" column=\"x\" columnSpan=\"0\" xlink:href=\"#keys\"/>"
                            "  <key id=\"Silent\" group=\"turn\" xlink:href=\"#keys\"/>"
                            "  <key id=\"\" xlink:href=\"#keys\"/>"
                            "  <key id=\"Unknown\" xlink:href=\"#keys\"/>"
                            "  <other id=\"Nudge\" xlink:href=\"#keys\"/>"
                            "</keypad>"),
                  nullptr);
    auto* grid = qobject_cast<QGridLayout*>(panel.layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->spacing(), 3);
    EXPECT_EQ(grid->contentsMargins(), QMargins(2, 2, 2, 2));
    EXPECT_EQ(grid->count(), 2);
    QAbstractButton* rotate = panel.getButton("Rotate");
    ASSERT_NE(rotate, nullptr);
    EXPECT_EQ(panel.getButton("Gap"), rotate);
    EXPECT_EQ(panel.getButton("Silent"), nullptr); // no image, no button
    EXPECT_EQ(panel.getButton("Nudge"), nullptr);
    EXPECT_FALSE(rotate->isEnabled()); // until the key enables it
    EXPECT_EQ(rotate->styleSheet(), QStringLiteral("color: red"));
    int row = -1, column = -1, rowSpan = -1, columnSpan = -1;
    grid->getItemPosition(grid->indexOf(rotate), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(std::vector<int>({row, column, rowSpan, columnSpan}), std::vector<int>({1, 2, 2, 1}));
    grid->getItemPosition(grid->indexOf(panel.getButton("Flip")), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(std::vector<int>({row, column, rowSpan, columnSpan}), std::vector<int>({0, 0, 1, 1}));

    // The shared button runs the key it was made for; the group's other key presses it.
    KeypadManager& manager = panel.keypadManager();
    manager.setAllKeyEnable(true);
    pressKeypad(Qt::Key_5);
    releaseKeypad(Qt::Key_5);
    EXPECT_EQ(count(manager.getKey("Rotate"), "executions"), 1);
    EXPECT_EQ(count(manager.getKey("Gap"), "executions"), 0);
    // A key without a button is fired by trigger().
    const AbstractKeyPtr silent = manager.getKey("Silent");
    pressKeypad(Qt::Key_4);
    EXPECT_EQ(count(silent, "triggers"), 1);
    releaseKeypad(Qt::Key_4);
}

TEST_F(KeypadTest, ManagerKeepsItsKeyListAndResting)
{
    Keypad panel(sampleConfig(), nullptr);
    KeypadManager& manager = panel.keypadManager();
    const AbstractKeyPtr rotate = manager.getKey("Rotate");
    const AbstractKeyPtr gap = manager.getKey("Gap");
    const AbstractKeyPtr flip = manager.getKey("Flip");
    std::vector<std::string> changed;
    QObject::connect(&manager, &KeypadManager::keyChanged, &manager,
                     [&changed](const AbstractKey& key) { changed.push_back(key.id()); });

    // Re-adding the resting key tells it and moves it to the end.
    manager.addKey(rotate);
    EXPECT_EQ(count(rotate, "deactivations"), 1);
    EXPECT_EQ(panel.getButton("Rotate") != nullptr, true); // no second button
    // Removing the resting key (now Gap) triggers the next one and announces it.
    manager.removeKey(gap);
    EXPECT_EQ(count(gap, "deactivations"), 1);
    EXPECT_EQ(count(flip, "triggers"), 1);
    EXPECT_EQ(changed, std::vector<std::string>{"Flip"});
    EXPECT_EQ(panel.getButton("Gap"), nullptr);
    EXPECT_FALSE(manager.getKey("Gap"));
    EXPECT_FALSE(manager.selectKey(gap));

    manager.setAllKeyEnable(true);
    EXPECT_TRUE(panel.getButton("Flip")->isEnabled());
    manager.handleSelectionChanged(ModifiedChanged); // not a selection change
    EXPECT_TRUE(panel.getButton("Flip")->isEnabled());
    manager.setSomeKeyEnable(true);
    EXPECT_TRUE(panel.getButton("Rotate")->isEnabled());
    EXPECT_FALSE(panel.getButton("Flip")->isEnabled());
    manager.setSomeKeyEnable(false);
    EXPECT_FALSE(panel.getButton("Rotate")->isEnabled());
}

TEST_F(KeypadTest, PanelFollowsItsToggleActionAndStoresItsPlace)
{
    QAction action(QStringLiteral("Keypad"), nullptr);
    action.setCheckable(true);
    {
        Keypad panel(sampleConfig(), nullptr);
        EXPECT_EQ(panel.windowTitle(), QStringLiteral("Keypad"));
        EXPECT_TRUE(panel.windowFlags().testFlag(Qt::Tool));
        action.setChecked(true);
        panel.setToggleViewAction(&action);
        EXPECT_TRUE(panel.isVisible());
        panel.close();
        EXPECT_FALSE(action.isChecked());
        action.trigger();
        EXPECT_TRUE(panel.isVisible());
        panel.setWindowTitle(QStringLiteral("Changed"));
        EXPECT_EQ(panel.windowTitle(), QStringLiteral("Keypad")); // every change sets it again
        panel.move(40, 50);
    }
    EXPECT_EQ(QSettings().value(QStringLiteral("panels/keypad/pos")).toPoint(), QPoint(40, 50));
}

TEST_F(KeypadTest, PanelWithoutKeypadElementStaysEmpty)
{
    Keypad panel(configWith("<toolbox/>"), nullptr);
    EXPECT_FALSE(panel.keypadManager().getKey("Rotate"));
    EXPECT_EQ(panel.getButton("Rotate"), nullptr);
    pressKeypad(Qt::Key_5); // nothing to run
    releaseKeypad(Qt::Key_5);
    EXPECT_TRUE(application.errors.isEmpty());
}
