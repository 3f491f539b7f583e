// The grading nest values: choosing the medium size, inserting and removing sizes,
// the stream form with its checks on damaged data, the break table's settings, and
// the conversions to and from the older, position-based nest.
#include "model/GradingNest.h"
#include "model/GradationData.h"

#include "core/VynCoreApplication.h"
#include "core/VynErrors.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/TemporarySettings.h"

#include <vector>

using namespace VynSystem;

namespace {

// Records warnings instead of showing them, so a test can see whether a dialog was asked for.
class RecordingApplication : public VynCoreApplication {
public:
    void displayWarning(const QString& message, const QString&, QWidget*) override { warnings << message; }
    QStringList warnings;
};

std::vector<GradingSize> sizesWithBreaks(const std::vector<std::pair<int, SizeBreak>>& entries)
{
    std::vector<GradingSize> sizes;
    for (const auto& entry : entries)
        sizes.emplace_back(entry.first, entry.second, QString());
    return sizes;
}

QByteArray streamed(const GradingNest& nest)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << nest;
    return bytes;
}

GradingNest readNest(const QByteArray& bytes)
{
    QDataStream in(bytes);
    GradingNest nest;
    in >> nest;
    return nest;
}

// A nest whose fields all differ from the defaults, so a dropped field shows.
GradingNest sampleNest()
{
    GradingNest nest(sizesWithBreaks({{34, SizeBreak::small}, {36, SizeBreak::medium}, {38, SizeBreak::large}}));
    nest.setName(QStringLiteral("Dresses"));
    nest.setDesizingSize(38);
    nest.setMediumLocked(false);
    GradingSize special(40, SizeBreak::xlarge, QStringLiteral("40 tall"), QColor(10, 20, 30));
    special.setVisible(false);
    nest.insertSize(special, false);
    return nest;
}

} // namespace

TEST(GradingNest, ListConstructorChoosesMediumAndWarnsAsStated)
{
    const SizeBreak s = SizeBreak::small;
    const SizeBreak m = SizeBreak::medium;
    struct Case {
        const char* what;
        std::vector<std::pair<int, SizeBreak>> sizes;
        int expectedMedium;
        QString expectedWarning;
    } cases[] = {
        {"empty list is the single size 0", {}, 0, QString()},
        {"one size is medium whatever its break", {{7, s}}, 7, QString()},
        {"exactly one medium break", {{34, s}, {36, m}, {38, s}}, 36, QString()},
        // n = 4, position floor(4/2) = 2 holds 38.
        {"no medium takes the middle", {{34, s}, {36, s}, {38, s}, {40, s}}, 38,
         "Size list without medium, use size 38 as medium."},
        {"two mediums take the last", {{34, m}, {36, m}}, 36,
         "Size list with more than one medium sizes, use size 36 as medium."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingApplication application;
        const GradingNest nest(sizesWithBreaks(c.sizes));
        EXPECT_EQ(nest.mediumSize().value(), c.expectedMedium);
        EXPECT_EQ(nest.sizeCount(), c.sizes.empty() ? 1u : unsigned(c.sizes.size()));
        EXPECT_EQ(application.warnings,
                  c.expectedWarning.isEmpty() ? QStringList() : QStringList{c.expectedWarning});
        EXPECT_TRUE(nest.mediumLocked());
        EXPECT_TRUE(nest.desizingSize().isNoSize());
    }
}

TEST(GradingNest, RemovingTheMediumMovesItTowardTheMiddle)
{
    struct Case {
        int removed;
        int expectedMedium;
    } cases[] = {
        {36, 38}, // position 1 < floor(5/2): the next size
        {40, 38}, // position 3 >= 2: the previous size
        {34, 36}, // position 0: the next size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        GradingNest nest(sizesWithBreaks({{34, SizeBreak::small}, {36, SizeBreak::small}, {38, SizeBreak::medium},
                                          {40, SizeBreak::large}, {42, SizeBreak::large}}));
        nest.setMediumSize(c.removed);
        nest.removeSize(c.removed);
        EXPECT_EQ(nest.mediumSize().value(), c.expectedMedium);
        EXPECT_FALSE(nest.sizeExist(c.removed));
        EXPECT_EQ(nest.sizeCount(), 4u);
    }
}

TEST(GradingNest, LastSizeIsNeverRemoved)
{
    GradingNest nest(12);
    nest.removeSize(12);
    EXPECT_EQ(nest.sizeNumberList(), QListEx<SizeNumber>{12});
}

TEST(GradingNest, InsertingAMediumReplacesTheCurrentMedium)
{
    GradingNest nest(sizesWithBreaks({{36, SizeBreak::small}, {38, SizeBreak::medium}}));
    nest.insertSize(GradingSize(40, SizeBreak::medium, QString()), true);
    nest.insertSize(GradingSize(42, SizeBreak::large, QString()), false);
    EXPECT_EQ(nest.sizeNumberList(), (QListEx<SizeNumber>{40, 36, 42}));
    EXPECT_EQ(nest.mediumSize().value(), 40);
}

TEST(GradingNest, MissingSizeRaisesIndexError)
{
    const GradingNest nest(5);
    EXPECT_EQ(nest.getSize(5).sizeBreak(), SizeBreak::medium);
    try {
        nest.getSize(6);
        FAIL() << "no error";
    } catch (const IndexError& e) {
        EXPECT_STREQ(e.what(), "Size 6 doesn't exist.");
    }
}

TEST(GradingNestStream, RoundTripKeepsEveryField)
{
    const GradingNest nest = sampleNest();
    const GradingNest back = readNest(streamed(nest));
    EXPECT_EQ(back, nest);
    EXPECT_EQ(back.name(), QStringLiteral("Dresses"));
    EXPECT_EQ(back.desizingSize().value(), 38);
    EXPECT_FALSE(back.mediumLocked());
    EXPECT_FALSE(back.getSize(40).visible());
    EXPECT_EQ(back.getSize(40).color(), QColor(10, 20, 30));
}

TEST(GradingNestStream, StoredMediumIsKeptWhenItNamesASize)
{
    struct Case {
        const char* what;
        int storedMedium;
        int expectedMedium;
    } cases[] = {
        {"stored medium without the medium break is kept", 34, 34},
        {"stored medium naming no size is derived from the breaks", 99, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GradingNest nest = sampleNest();
        nest.setMediumSize(c.storedMedium);
        RecordingApplication application;
        const GradingNest back = readNest(streamed(nest));
        EXPECT_EQ(back.mediumSize().value(), c.expectedMedium);
        EXPECT_EQ(back.sizeCount(), nest.sizeCount());
        // Reading never asks for a dialog.
        EXPECT_TRUE(application.warnings.isEmpty());
    }
}

TEST(GradingNestStream, DerivedMediumWarningIsLoggedNotShown)
{
    // Two medium breaks and a stored medium that names no size.
    GradingNest nest(sizesWithBreaks({{34, SizeBreak::medium}, {36, SizeBreak::medium}}));
    nest.setMediumSize(50);
    RecordingApplication application;
    const GradingNest back = readNest(streamed(nest));
    EXPECT_EQ(back.mediumSize().value(), 36);
    EXPECT_TRUE(application.warnings.isEmpty());
}

TEST(GradingNestStream, BreakIndexOutOfRangeRaisesFormatError)
{
    for (const qint8 index : {qint8(-1), qint8(5), qint8(127)}) {
        SCOPED_TRACE(int(index));
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << qint32(34) << index << QString() << QColor(Qt::red) << true;
        QDataStream in(bytes);
        GradingSize size(1, SizeBreak::large, QStringLiteral("kept"));
        EXPECT_THROW(in >> size, FormatError);
        EXPECT_EQ(size.sizeNumber().value(), 1);
    }
}

TEST(GradingNestStream, ColourSpecOutsideQColorSpecRaisesFormatError)
{
    // Spec 5 (extended RGB) is the last of QColor::Spec; -1 and 6 are none of them.
    for (const qint8 spec : {qint8(-1), qint8(6), qint8(127), qint8(5)}) {
        SCOPED_TRACE(int(spec));
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << qint32(34) << qint8(2) << QString() << spec << quint16(0x3C00) << quint16(0x3C00)
            << quint16(0) << quint16(0) << quint16(0) << true;
        QDataStream in(bytes);
        GradingSize size(1, SizeBreak::large, QStringLiteral("kept"));
        if (spec == 5) {
            in >> size;
            EXPECT_EQ(size.sizeNumber().value(), 34);
            EXPECT_EQ(size.color().spec(), QColor::ExtendedRgb);
            continue;
        }
        EXPECT_THROW(in >> size, FormatError);
        EXPECT_EQ(size.sizeNumber().value(), 1);
        EXPECT_EQ(size.special(), QStringLiteral("kept"));
    }
}

TEST(GradingNestStream, EveryTruncationRaisesFormatError)
{
    const QByteArray bytes = streamed(sampleNest());
    for (int length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_THROW(readNest(bytes.left(length)), FormatError);
    }
}

TEST(GradingNestStream, HostileSizeCountRaisesFormatError)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << QString() << qint32(0) << qint32(SizeNumber::kNoSize) << true << quint32(0xFFFFFFFFu);
    out << GradingSize(0, SizeBreak::medium, QString());
    EXPECT_THROW(readNest(bytes), FormatError);
}

TEST(SizeNumber, NoSizeIsTheReservedWord)
{
    EXPECT_EQ(quint32(SizeNumber::kNoSize), 0xFA19BBAAu);
}

// Points the default settings store at an INI file in a fresh temporary folder and
// restores the break table's defaults afterwards.
class BreakSettings : public TestSupport::TemporarySettings {
protected:
    BreakSettings() : TemporarySettings(QStringLiteral("GradingNest")) {}

    void TearDown() override
    {
        QStringList names;
        QListEx<QColor> colors;
        for (const SizeBreak& sizeBreak : SizeBreak::all()) {
            names << sizeBreak.defaultToString();
            colors << sizeBreak.defaultColor();
        }
        SizeBreak::setNames(names);
        SizeBreak::setColors(colors);
        TemporarySettings::TearDown();
    }
};

TEST_F(BreakSettings, DefaultsMatchTheTable)
{
    const QStringList names{"X-Small", "Small", "Medium", "Large", "X-Large"};
    const QStringList colors{"#ff81bf", "#ffa64a", QString(), "#00cc99", "#036acc"};
    for (const SizeBreak& sizeBreak : SizeBreak::all()) {
        SCOPED_TRACE(int(sizeBreak.index()));
        EXPECT_EQ(sizeBreak.toString(), names.at(sizeBreak.index()));
        const QColor color = sizeBreak.color();
        EXPECT_EQ(color.isValid() ? color.name() : QString(), colors.at(sizeBreak.index()));
    }
    EXPECT_EQ(SizeBreak().toString(), QStringLiteral("X-Small"));
}

TEST_F(BreakSettings, NamesAndColoursOfFiveAreUsedAndStored)
{
    const QStringList names{"A", "B", "C", "D", "E"};
    SizeBreak::setNames(names);
    SizeBreak::setNames({"only", "four", "names", "here"});
    const QListEx<QColor> colors{Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta};
    SizeBreak::setColors(colors);
    SizeBreak::setColors({Qt::black});

    for (const SizeBreak& sizeBreak : SizeBreak::all()) {
        SCOPED_TRACE(int(sizeBreak.index()));
        EXPECT_EQ(sizeBreak.toString(), names.at(sizeBreak.index()));
        EXPECT_EQ(sizeBreak.color(), colors.at(sizeBreak.index()));
    }
    EXPECT_EQ(SizeBreak::medium.defaultToString(), QStringLiteral("Medium"));
    EXPECT_FALSE(SizeBreak::medium.defaultColor().isValid());
    EXPECT_EQ(GradingSize(3, SizeBreak::medium, QString()).color(), QColor(Qt::blue));

    QSettings settings;
    EXPECT_EQ(settings.value("grading/break_names").toStringList(), names);
    const QStringList storedColors = settings.value("grading/break_colors").toStringList();
    ASSERT_EQ(storedColors.size(), 5);
    EXPECT_EQ(QColor(storedColors.at(2)), QColor(Qt::blue));
}

TEST_F(BreakSettings, UseBreakColoursSwitchIsStored)
{
    const bool previous = GradingNest::useBreakSizeColor();
    GradingNest::setUseBreakSizeColor(!previous);
    EXPECT_EQ(GradingNest::useBreakSizeColor(), !previous);
    EXPECT_EQ(QSettings().value("grading/use_break_colors").toBool(), !previous);
    GradingNest::setUseBreakSizeColor(previous);
}

TEST_F(BreakSettings, UseBreakColoursIsReadFromTheSettingsOnEveryCall)
{
    EXPECT_FALSE(GradingNest::useBreakSizeColor());
    // Another program sharing the settings turns it on, then off.
    QSettings().setValue("grading/use_break_colors", true);
    EXPECT_TRUE(GradingNest::useBreakSizeColor());
    QSettings().setValue("grading/use_break_colors", false);
    EXPECT_FALSE(GradingNest::useBreakSizeColor());
    QSettings().remove("grading/use_break_colors");
    EXPECT_FALSE(GradingNest::useBreakSizeColor());
}

namespace {

// Older nest: 34 Small "short", 36 Medium hidden, 38 Large, 40 X-Large; medium at
// index 2, desizing at index 4, unlocked.
GradationData olderSample()
{
    GradationData data;
    data.setName(QStringLiteral("Skirts"));
    data.addGradationInfo(GradationSizeInfo(34, 2, QStringLiteral("short"), true, QColor(1, 2, 3)));
    data.addGradationInfo(GradationSizeInfo(36, 3, QString(), false, QColor(4, 5, 6)));
    data.addGradationInfo(GradationSizeInfo(38, 4, QString(), true, QColor(7, 8, 9)));
    data.addGradationInfo(GradationSizeInfo(40, 5, QStringLiteral("tall"), true, QColor(10, 11, 12)));
    data.Set_Nid_Index_Medium(2);
    data.Set_Nid_Index_Desizing(4);
    data.setMediumLock(false);
    return data;
}

} // namespace

TEST(GradingNestConversion, FromOlderNestTakesNumbersAtTheIndicesAndShiftsBreaks)
{
    const GradationData data = olderSample();
    const GradingNest nest = GradingNest::convertFrom(&data);
    EXPECT_EQ(nest.name(), QStringLiteral("Skirts"));
    EXPECT_EQ(nest.mediumSize().value(), 36);
    EXPECT_EQ(nest.desizingSize().value(), 40);
    EXPECT_FALSE(nest.mediumLocked());

    GradingSize hidden(36, SizeBreak::medium, QString(), QColor(4, 5, 6));
    hidden.setVisible(false);
    const QListEx<GradingSize> expected{GradingSize(34, SizeBreak::small, QStringLiteral("short"), QColor(1, 2, 3)),
                                        hidden, GradingSize(38, SizeBreak::large, QString(), QColor(7, 8, 9)),
                                        GradingSize(40, SizeBreak::xlarge, QStringLiteral("tall"), QColor(10, 11, 12))};
    EXPECT_EQ(nest.sizeList(), expected);
}

TEST(GradingNestConversion, FromOlderNestWithoutDesizingGivesNoSize)
{
    struct Case {
        short desizingIndex;
    } cases[] = {{0}, {-1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desizingIndex);
        GradationData data = olderSample();
        data.Set_Nid_Index_Desizing(c.desizingIndex);
        EXPECT_TRUE(GradingNest::convertFrom(&data).desizingSize().isNoSize());
    }
}

TEST(GradingNestConversion, FromOlderNestRefusesWhatNamesNoSize)
{
    EXPECT_THROW(GradingNest::convertFrom(nullptr), AssertionError);
    struct Case {
        const char* what;
        short medium, desizing, breakOfFirst;
    } cases[] = {
        {"no medium", 0, 0, 2},
        {"medium past the end", 5, 0, 2},
        {"desizing past the end", 2, 5, 2},
        {"break 0", 2, 0, 0},
        {"break 6", 2, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GradationData data = olderSample();
        data.Set_Nid_Index_Medium(c.medium);
        data.Set_Nid_Index_Desizing(c.desizing);
        data.setBreak(t_0_Based(0), c.breakOfFirst);
        EXPECT_THROW(GradingNest::convertFrom(&data), AssertionError);
    }
}

TEST(GradingNestConversion, ToOlderNestReplacesItsSizesAndFindsTheIndices)
{
    GradationData data;
    data.setName(QStringLiteral("old"));
    data.fillGradationDefault(7);
    data.Set_Nid_Index_Medium(7);
    data.Set_Nid_Index_Desizing(6);

    const GradationData source = olderSample();
    GradingNest::convertFrom(&source).convertTo(data);
    EXPECT_EQ(data, olderSample()); // name, both indices and every size
    EXPECT_FALSE(data.isMediumLocked());
}

TEST(GradingNestConversion, ToOlderNestGivesZeroForSizesItDoesNotHold)
{
    struct Case {
        const char* what;
        int medium, desizing;
        short expectedMedium, expectedDesizing;
    } cases[] = {
        {"no desizing size", 38, SizeNumber::kNoSize, 2, 0},
        {"desizing number not in the nest", 38, 99, 2, 0},
        {"medium number not in the nest", 77, 40, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GradingNest nest(sizesWithBreaks({{36, SizeBreak::small}, {38, SizeBreak::medium}, {40, SizeBreak::large}}));
        nest.setMediumSize(c.medium);
        nest.setDesizingSize(c.desizing);
        GradationData data = olderSample();
        nest.convertTo(data);
        EXPECT_EQ(data.mediumIndex(), c.expectedMedium);
        EXPECT_EQ(data.desizingIndex(), c.expectedDesizing);
        EXPECT_EQ(data.gradationNum(), 3);
        EXPECT_EQ(data.getBreak(t_0_Based(2)), 4); // Large is index 3, break 4
    }
}

TEST(GradingNestConversion, ToOlderNestRefusesNumbersBeyondSixteenBitsAndKeepsTheData)
{
    GradingNest nest(sizesWithBreaks({{36, SizeBreak::small}, {40000, SizeBreak::medium}}));
    GradationData data = olderSample();
    EXPECT_THROW(nest.convertTo(data), AssertionError);
    EXPECT_EQ(data, olderSample());
}
