// The fabric list: its settings strings, colour lookup and name matching.
#include "model/FabricList.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/TemporarySettings.h"

using namespace VynSystem;

namespace {

class FabricListSettings : public TestSupport::TemporarySettings {
protected:
    FabricListSettings() : TemporarySettings(QStringLiteral("FabricList")) {}
};

const QString kDenim = QStringLiteral("Denim");
const QString kLining = QStringLiteral("Lining");

} // namespace

TEST_F(FabricListSettings, EmptyStoreGivesEmptyList)
{
    EXPECT_TRUE(FabricList::loadFromPreferences().toList().isEmpty());
    FabricList().saveAsPreferences();
    EXPECT_TRUE(FabricList::loadFromPreferences().toList().isEmpty());
}

TEST_F(FabricListSettings, SavedStringsHoldNameLineBreakAndColourName)
{
    FabricList({{kDenim, QColor(0x1e, 0x3c, 0x78)}, {kLining, QColor()}}).saveAsPreferences();

    const QStringList stored = QSettings().value(QStringLiteral("fabric_list")).toStringList();
    EXPECT_EQ(stored, QStringList({QStringLiteral("Denim\n#1e3c78"), QStringLiteral("Lining\n")}));

    const auto loaded = FabricList::loadFromPreferences().toList();
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[0].first, kDenim);
    EXPECT_EQ(loaded[0].second, QColor(0x1e, 0x3c, 0x78));
    EXPECT_EQ(loaded[1].first, kLining);
    EXPECT_FALSE(loaded[1].second.isValid());
}

TEST_F(FabricListSettings, StoredStringsSplitAtTheLastLineBreak)
{
    QSettings().setValue(QStringLiteral("fabric_list"),
                         QStringList({QStringLiteral("Wool\nblend\n#ff0000"), QStringLiteral("#00ff00")}));
    const auto loaded = FabricList::loadFromPreferences().toList();
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[0].first, QStringLiteral("Wool\nblend"));
    EXPECT_EQ(loaded[0].second, QColor(Qt::red));
    // No line break: the whole text is both the name and the colour text.
    EXPECT_EQ(loaded[1].first, QStringLiteral("#00ff00"));
    EXPECT_EQ(loaded[1].second, QColor(Qt::green));
}

TEST(FabricList, ColorTakesFirstValidEntryAndMatchesCaseSensitively)
{
    const QColor fallback(Qt::gray);
    const QColor denim(0x1e, 0x3c, 0x78);
    const FabricList list({{kDenim, denim}, {kLining, QColor()}, {kLining, QColor(Qt::blue)},
                           {kDenim, QColor(Qt::red)}});
    const FabricList invalidOnly({{kLining, QColor()}});

    struct Case {
        const FabricList* list;
        QString name;
        QColor expected;
        bool known;
    };
    const Case cases[] = {
        {&list, kDenim, denim, true},
        {&list, kLining, QColor(Qt::blue), true},
        {&list, QStringLiteral("denim"), fallback, false},
        {&list, QStringLiteral("Silk"), fallback, false},
        {&invalidOnly, kLining, fallback, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(c.list->color(c.name, fallback), c.expected);
        EXPECT_EQ(c.list->contains(c.name), c.known);
    }
}
