// The keyboard monitor's key slots, its watch mask and its deferred, ordered signals.
#include "core/KeyboardMonitor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QObject>

#include <memory>
#include <vector>

using namespace VynSystem;

// The monitor's filter is protected; the tests feed it as the application would.
class KeyboardMonitorAccess : public KeyboardMonitor {
public:
    using KeyboardMonitor::eventFilter;
};

namespace {

// The monitor's timers need the application object the test program makes.
QCoreApplication& application()
{
    return *QCoreApplication::instance();
}

void sendKey(QEvent::Type type, int key, bool autoRepeat = false)
{
    QObject target;
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    static_cast<KeyboardMonitorAccess&>(KeyboardMonitor::instance()).eventFilter(&target, &event);
}

struct KeyMonitorFixture : ::testing::Test {
    void SetUp() override
    {
        application();
        KeyboardMonitor& monitor = KeyboardMonitor::instance();
        monitor.setMask({});
        for (unsigned key : monitor.pressedKeys())
            sendKey(QEvent::KeyRelease, int(key));
        QCoreApplication::processEvents();
        QObject::connect(&monitor, &KeyboardMonitor::keyChanged, &receiver,
                         [this](bool pressed, unsigned key) { changes.push_back({pressed, key}); });
    }
    struct Change {
        bool pressed;
        unsigned key;
        bool operator==(const Change& other) const { return pressed == other.pressed && key == other.key; }
    };
    QObject receiver;
    std::vector<Change> changes;
};

} // namespace

TEST(KeyboardMonitorSlots, KeyCodesFoldIntoTheirSlotRanges)
{
    struct Case {
        unsigned key;
        int slot;
    } const cases[] = {
        {'A', 'A'},
        {688, 688},
        {689, 688},
        {0x20AC, 688},
        {Qt::Key_Escape, 256},
        {Qt::Key_Control, 256 + 0x21},
        {Qt::Key_AltGr, 512 + 3},
        {Qt::Key_Dead_Grave, 512 + 0x50},
        {Qt::Key_MediaLast, 512 + 0x7F},
        {0x01010001u, 640 + 1},
        {Qt::Key_Printer, 656 + 2}, // 0x01020002
        {Qt::Key_Call, 672 + 4},    // 0x01100004
        {Qt::Key_unknown, 687},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyboardMonitor::slotOf(c.key), c.slot) << std::hex << c.key;
        if (c.slot < 687 && c.key != 689 && c.key != 0x20AC)
            EXPECT_EQ(KeyboardMonitor::keyOfSlot(c.slot), c.key) << std::hex << c.key;
    }
    EXPECT_EQ(KeyboardMonitor::keyOfSlot(687), unsigned(Qt::Key_unknown));
}

TEST_F(KeyMonitorFixture, MaskComesBackAsSlotKeysWithoutTheOverflowSlot)
{
    KeyboardMonitor& monitor = KeyboardMonitor::instance();
    monitor.setMask({Qt::Key_Space, Qt::Key_Control, 0x20AC});
    EXPECT_EQ(monitor.mask(), (std::set<unsigned>{Qt::Key_Space, Qt::Key_Control}));
}

TEST_F(KeyMonitorFixture, WatchedChangesArriveInOrderAfterTheLoopTurns)
{
    KeyboardMonitor& monitor = KeyboardMonitor::instance();
    monitor.setMask({Qt::Key_Control, Qt::Key_Space});
    sendKey(QEvent::KeyPress, Qt::Key_Control);
    sendKey(QEvent::KeyPress, Qt::Key_Control); // seen again through another receiver
    sendKey(QEvent::KeyPress, Qt::Key_A);       // tracked, not watched
    sendKey(QEvent::KeyPress, Qt::Key_Space);
    sendKey(QEvent::KeyRelease, Qt::Key_Space, true); // auto-repeat is ignored
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(monitor.keyPressed(Qt::Key_A));
    EXPECT_EQ(monitor.pressedKeys(), (std::set<unsigned>{Qt::Key_A, Qt::Key_Control, Qt::Key_Space}));

    QCoreApplication::processEvents();
    const std::vector<Change> expected = {{true, Qt::Key_Control}, {true, Qt::Key_Space}};
    EXPECT_EQ(changes, expected);

    sendKey(QEvent::KeyRelease, Qt::Key_Control);
    QCoreApplication::processEvents();
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes.back(), (Change{false, Qt::Key_Control}));
}
