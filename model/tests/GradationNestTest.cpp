// The older nest's layout work: the standard nest, growing and shrinking around the
// medium, default breaks, the order in which break increments are worked out,
// drawing order, labels, colours, the reading repair and the JSON form.
#include "model/Colour.h"
#include "model/GradationData.h"
#include "model/GradingNest.h"
#include "model/SizeBreak.h"
#include "model/tests/support/GradedFixture.h"
#include "model/tests/support/TemporarySettings.h"

#include "core/VynCoreApplication.h"
#include "core/VynErrors.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

using namespace VynSystem;
using VynSystem::TestSupport::makeNest;

namespace {

class RecordingApplication : public VynCoreApplication {
public:
    void displayError(const QString& message, const QString&, QWidget*) override { errors << message; }
    QStringList errors;
};

std::unique_ptr<GradationData> standardNest()
{
    return std::unique_ptr<GradationData>(GradationData::generateStandardNest());
}

std::vector<short> numbersOf(const GradationData& nest)
{
    std::vector<short> numbers;
    for (const GradationSizeInfo& size : nest.sizes())
        numbers.push_back(size.number());
    return numbers;
}

std::vector<short> breaksOf(const GradationData& nest)
{
    std::vector<short> breaks;
    for (const GradationSizeInfo& size : nest.sizes())
        breaks.push_back(size.sizeBreak());
    return breaks;
}

QColor breakColour(int index)
{
    return SizeBreak::all()[static_cast<size_t>(index)].color();
}

} // namespace

TEST(GradationNestTest, StandardNestHasFiveSizesOnePerBreak)
{
    const auto nest = standardNest();
    EXPECT_EQ(numbersOf(*nest), (std::vector<short>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(breaksOf(*nest), (std::vector<short>{1, 2, 3, 4, 5}));
    EXPECT_EQ(nest->mediumIndex(), 3);
    EXPECT_EQ(nest->desizingIndex(), 0);
    EXPECT_TRUE(nest->isMediumLocked());
    // Colours are those the sizes were created with, before the redivision.
    const QColor expected[] = {breakColour(1), breakColour(1), breakColour(2), breakColour(3), breakColour(3)};
    for (short k = 0; k < 5; ++k)
        EXPECT_EQ(nest->getColor(t_0_Based(k)), expected[k]);
    EXPECT_EQ(nest->getNumberBreakIndex(1), (NumberBreakIndex{1, 1, 1, 0, 0}));
    EXPECT_EQ(nest->getNumberBreakIndex(5), (NumberBreakIndex{5, 0, 0, 1, 1}));
    EXPECT_EQ(nest->getNumberBreakIndex(3), (NumberBreakIndex{3, 0, 0, 0, 0}));
}

TEST(GradationNestTest, BreakIncrementsAreWorkedOutFromTheOutermostSizes)
{
    const auto nest = standardNest();
    short xsmall = -1, small = -1, large = -1, xlarge = -1;
    nest->estimateBreaksFromNest(&xsmall, &small, &large, &xlarge);
    EXPECT_EQ((std::vector<short>{xsmall, small, large, xlarge}), (std::vector<short>{1, 2, 4, 5}));

    bool done[6] = {false, false, false, false, false, false};
    std::vector<short> indices;
    for (;;) {
        bool alone = false;
        short sizeBreak = 0;
        const short index = nest->getNextCalculateBreakIndex(done[1], done[2], done[4], done[5], &alone, &sizeBreak);
        if (index <= 0 || index > nest->gradationNum()) {
            EXPECT_EQ(index, -1);
            break;
        }
        EXPECT_TRUE(alone) << index;
        EXPECT_EQ(nest->getBreak(t_0_Based(t_1_Based(index))), sizeBreak);
        indices.push_back(index);
        done[sizeBreak] = true;
    }
    EXPECT_EQ(indices, (std::vector<short>{4, 2, 5, 1}));
}

TEST(GradationNestTest, ABreakIsWorkedOutAloneOnlyWhenEverySizeOnTheWayIsKnown)
{
    // 1, 2, (3), 5, 4: the outer Large size 5 lies behind an X-Large one.
    const GradationData nest = makeNest({1, 2, 3, 5, 4}, 3);
    EXPECT_FALSE(Cassure_Peut_Etre_Calculee(&nest, 5, false, false, false, false));
    EXPECT_TRUE(Cassure_Peut_Etre_Calculee(&nest, 5, false, false, false, true));
    EXPECT_TRUE(Cassure_Peut_Etre_Calculee(&nest, 4, false, false, false, false));
    EXPECT_THROW(Cassure_Peut_Etre_Calculee(&nest, 0, false, false, false, false), AssertionError);
    EXPECT_THROW(Cassure_Peut_Etre_Calculee(nullptr, 1, false, false, false, false), AssertionError);
    // Large (size 5) is tried first and cannot stand alone, so Small (size 2) comes
    // first; with Small done X-Large (size 4) is next, and only then Large.
    struct Step {
        bool smallDone, xlargeDone;
        short index, sizeBreak;
    } steps[] = {{false, false, 2, 2}, {true, false, 4, 5}, {true, true, 5, 4}};
    for (const Step& step : steps) {
        bool alone = false;
        short sizeBreak = 0;
        EXPECT_EQ(nest.getNextCalculateBreakIndex(false, step.smallDone, false, step.xlargeDone, &alone, &sizeBreak),
                  step.index);
        EXPECT_EQ(sizeBreak, step.sizeBreak);
        EXPECT_TRUE(alone);
    }
    // Nothing can stand alone: the first break not done in the fallback order, not alone.
    const GradationData blocked = makeNest({3, 5, 4, 5}, 1);
    bool alone = true;
    short sizeBreak = 0;
    EXPECT_EQ(blocked.getNextCalculateBreakIndex(false, false, false, false, &alone, &sizeBreak), 3);
    EXPECT_EQ(sizeBreak, 4);
    EXPECT_FALSE(alone);
    // With Large known, X-Large stands alone.
    EXPECT_EQ(blocked.getNextCalculateBreakIndex(false, false, true, false, &alone, &sizeBreak), 4);
    EXPECT_TRUE(alone);
    // Small has no size: its outermost index 0 ends the caller's loop.
    EXPECT_EQ(blocked.getNextCalculateBreakIndex(false, false, true, true, &alone, &sizeBreak), 0);
    EXPECT_EQ(sizeBreak, 2);
    EXPECT_FALSE(alone);
}

TEST(GradationNestTest, GrowingAndShrinkingAlternateAroundTheMedium)
{
    GradationData empty;
    empty.adjustGradationNest(1);
    ASSERT_EQ(empty.gradationNum(), 1);
    EXPECT_EQ(empty.getGradationInfo(1), GradationSizeInfo(0, 3, QString(), true));
    EXPECT_EQ(empty.mediumIndex(), 1);

    auto shrunk = standardNest();
    shrunk->adjustGradationNest(3);
    EXPECT_EQ(numbersOf(*shrunk), (std::vector<short>{-1, 0, 1}));
    EXPECT_EQ(breaksOf(*shrunk), (std::vector<short>{2, 3, 4}));
    EXPECT_EQ(shrunk->mediumIndex(), 2);

    // Three sizes, medium 2: one above (largest + 1, last break), then one below.
    GradationData three = makeNest({2, 3, 4}, 2, 10);
    three.hideGradation(0);
    three.adjustGradationNest(5);
    EXPECT_EQ(numbersOf(three), (std::vector<short>{9, 10, 12, 14, 15}));
    EXPECT_EQ(breaksOf(three), (std::vector<short>{2, 2, 3, 4, 4}));
    EXPECT_EQ(three.mediumIndex(), 3);
    EXPECT_TRUE(three.isGradationDisplay(t_0_Based(1)));

    auto none = standardNest();
    none->Set_Nid_Index_Desizing(2);
    none->adjustGradationNest(0);
    EXPECT_EQ(none->gradationNum(), 0);
    EXPECT_EQ(none->mediumIndex(), 0);
    EXPECT_EQ(none->desizingIndex(), 2);
}

TEST(GradationNestTest, NewNumbersStayInsideTheirBounds)
{
    GradationData nest;
    nest.addGradationInfo(GradationSizeInfo(-25000, 2, QString(), true));
    nest.addGradationInfo(GradationSizeInfo(-24999, 2, QString(), true));
    nest.addGradationInfo(GradationSizeInfo(0, 3, QString(), true));
    nest.addGradationInfo(GradationSizeInfo(25000, 4, QString(), true));
    nest.addGradationInfo(GradationSizeInfo(24999, 4, QString(), true));
    nest.addGradationInfo(GradationSizeInfo(24998, 4, QString(), true));
    nest.Set_Nid_Index_Medium(3);
    // Above (3) > below (2): the new size goes below, at the first free number from -24999 up.
    nest.adjustGradationNest(7);
    EXPECT_EQ(nest.getGradationNum(t_0_Based(0)), -24998);
    // Now 3 and 3: it goes above, at the first free number from 24999 down.
    nest.adjustGradationNest(8);
    EXPECT_EQ(nest.getGradationNum(t_0_Based(7)), 24997);
}

TEST(GradationNestTest, DefaultBreaksFavourTheInnerBreakOnOddCounts)
{
    struct Case {
        short count;
        short medium;
        std::vector<short> expected;
    } cases[] = {
        {8, 4, {1, 2, 2, 3, 4, 4, 5, 5}},
        {1, 1, {3}},
        {2, 1, {3, 4}},
        {3, 2, {2, 3, 4}},
        {6, 3, {1, 2, 3, 4, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        GradationData nest;
        nest.fillGradationDefault(c.count);
        EXPECT_FALSE(nest.isGradationNestDefined());
        nest.Set_Nid_Index_Medium(c.medium);
        nest.divideBreaks();
        EXPECT_EQ(breaksOf(nest), c.expected);
    }
}

TEST(GradationNestTest, DrawingOrderRegularityAndQueries)
{
    EXPECT_EQ(standardNest()->getSizeIndicesForDrawing(), (QListEx<short>{2, 4, 1, 5}));
    EXPECT_EQ(makeNest({3, 4, 5}, 1).getSizeIndicesForDrawing(), (QListEx<short>{2, 3}));
    EXPECT_EQ(makeNest({3, 4, 5}, 0).getSizeIndicesForDrawing(), (QListEx<short>{1, 2, 3}));
    EXPECT_TRUE(GradationData().getSizeIndicesForDrawing().isEmpty());

    EXPECT_TRUE(makeNest({1, 2, 3, 2, 5}, 3).isGradationNestIrregular());
    EXPECT_FALSE(makeNest({1, 1, 2, 3, 4, 5, 5}, 4).isGradationNestIrregular());
    EXPECT_TRUE(makeNest({1, 2, 3, 3, 4, 5}, 3).isGradationNestRegular());
    EXPECT_FALSE(makeNest({1, 1, 3, 4}, 3).isGradationNestRegular());

    GradationData nest = makeNest({1, 2, 3, 4}, 3, 10);
    nest.setGradationByIndex(4, 12);
    EXPECT_FALSE(nest.isAllGradationUnique());
    EXPECT_EQ(nest.getIndexAccordingGradation(12), 2);
    EXPECT_EQ(nest.getIndexAccordingGradation(99), 0);
    EXPECT_EQ(nest.getGradationNumByGradation(12), 2);
    EXPECT_EQ(nest.getGradationNumByBreak(3), 1);
    short largest = 0, smallest = 0;
    nest.getLargestGradation(&largest);
    nest.getSmallestGradation(&smallest);
    EXPECT_EQ(largest, 14);
    EXPECT_EQ(smallest, 10);
    EXPECT_EQ(nest.getSmallGradationNum(), 2);
    EXPECT_EQ(nest.getLargeGradationNum(), 1);
    EXPECT_EQ(nest.sizeList(), (QListEx<short>{10, 12, 14, 12}));
    QListEx<int> numbers{7};
    nest.copyNestGradation(numbers);
    EXPECT_EQ(numbers, (QListEx<int>{7, 10, 12, 14, 12}));
    GradationData empty;
    EXPECT_THROW(empty.getLargestGradation(&largest), AssertionError);
    EXPECT_TRUE(empty.isAllGradationUnique());
}

TEST(GradationNestTest, CallerErrorsAreRefusedWithoutChange)
{
    GradationData nest = makeNest({1, 2, 3}, 2);
    const GradationData before = nest;
    EXPECT_THROW(nest.getGradationInfo(0), AssertionError);
    EXPECT_THROW(nest.getGradationInfo(4), AssertionError);
    EXPECT_THROW(nest.setBreakByIndex(4, 1), AssertionError);
    EXPECT_THROW(nest.setAppellationByIndex(0, QStringLiteral("x")), AssertionError);
    EXPECT_THROW(nest.setGradationByIndex(4, 1), AssertionError);
    EXPECT_THROW(nest.getBreak(t_0_Based(3)), AssertionError);
    EXPECT_THROW(nest.getNumberBreakIndex(4), AssertionError);
    EXPECT_THROW(nest.isNestWithSameBreak(nullptr), AssertionError);
    const GradationData two = makeNest({1, 3}, 2);
    EXPECT_THROW(nest.isNestWithSameBreak(&two), AssertionError);
    EXPECT_THROW(GradationData::getPrefColorAccordingIndex(4), AssertionError);
    EXPECT_THROW(GradationData::getPrefColorAccordingIndex(-1), AssertionError);
    EXPECT_EQ(nest, before);
}

TEST(GradationNestTest, LayoutEqualityComparesDefinednessAndIndicesOnly)
{
    GradationData a = makeNest({1, 3, 5}, 2);
    GradationData unlocked = a;
    unlocked.unlockMedium();
    EXPECT_TRUE(a == unlocked);
    EXPECT_FALSE(a.isGradationsNestEqual(&unlocked));
    GradationData renumbered = makeNest({1, 3, 5}, 2, 80);
    EXPECT_FALSE(a == renumbered);
    EXPECT_TRUE(a.isGradationsNestEqual(&renumbered));
    EXPECT_TRUE(GradationData::isGradationsNestEqual(nullptr, nullptr));
    const GradationData undefined;
    EXPECT_TRUE(GradationData::isGradationsNestEqual(nullptr, &undefined));
    EXPECT_FALSE(GradationData::isGradationsNestEqual(nullptr, &a));
    EXPECT_TRUE(a.isNestWithSameBreak(&renumbered));
}

TEST(GradationNestTest, LabelsAndColours)
{
    QString out = QStringLiteral("kept");
    GradationData::getBreakdownLabel(6, e_Cassure_Traduite, out);
    EXPECT_EQ(out, QStringLiteral("kept"));
    GradationData::getBreakdownLabel(4, e_Cassure_Traduite, out);
    EXPECT_EQ(out, QStringLiteral("Large"));

    const GradationData nest = makeNest({1, 2, 3}, 2, 40);
    QString number, breakLabel, name;
    EXPECT_THROW(nest.getTripletGrBreakNameAccordingIndex(t_1_Based(4), number, breakLabel, name), FatalError);
    nest.getTripletGrBreakNameAccordingIndex(t_1_Based(2), number, breakLabel, name);
    EXPECT_EQ(number, QStringLiteral("42"));
    EXPECT_EQ(breakLabel, QStringLiteral("Small"));
    GradationData::getBreakdownLabel(5, e_Cassure_Memorisee, out);
    EXPECT_EQ(out, QStringLiteral("X-Large"));

    EXPECT_EQ(GradationData::getPrefColorAccordingBreak(3), QColor(0, 0, 0, 255));
    EXPECT_EQ(GradationData::getPrefColorAccordingBreak(5), QColor(0x03, 0x6A, 0xCC));
    EXPECT_THROW(GradationData::getPrefColorAccordingBreak(0), UnsupportedFeature);
    GradationData::initializesPrefColour();
    EXPECT_EQ(GradationData::getPrefColorAccordingIndex(0), QColor(0xFF, 0x81, 0xBF));

}

class NestColourSettings : public TestSupport::TemporarySettings {
protected:
    NestColourSettings() : TemporarySettings(QStringLiteral("GradationNest")) {}
};

TEST_F(NestColourSettings, SizesAreDrawnInTheirBreakColourWhenTheUserAsks)
{
    GradationData coloured = makeNest({1, 2, 3, 4}, 3);
    coloured.adjustBreaksColor();
    EXPECT_EQ(coloured.getColor(t_0_Based(3)), breakColour(3));
    EXPECT_FALSE(coloured.getColor(t_0_Based(2)).isValid());
    coloured.setColor(t_0_Based(0), Qt::green);
    EXPECT_EQ(coloured.getColorAccordingPreferences(t_0_Based(0)), QColor(Qt::green));
    GradingNest::setUseBreakSizeColor(true);
    EXPECT_EQ(coloured.getColorAccordingPreferences(t_0_Based(0)), breakColour(0));
    GradingNest::setUseBreakSizeColor(false);
    EXPECT_EQ(coloured.getColorAccordingPreferences(t_0_Based(0)), QColor(Qt::green));
}

TEST(GradationNestTest, ReadingRepairsADesizingIndexOutsideTheNest)
{
    RecordingApplication application;
    struct Case {
        short desizing;
        short repaired;
        int messages;
    } cases[] = {{-3, 1, 1}, {9, 5, 1}, {0, 0, 0}, {5, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desizing);
        application.errors.clear();
        auto nest = standardNest();
        nest->Set_Nid_Index_Desizing(c.desizing);
        nest->validNestReading(true);
        EXPECT_EQ(nest->desizingIndex(), c.repaired);
        ASSERT_EQ(application.errors.size(), c.messages);
        if (c.messages == 1) {
            EXPECT_EQ(application.errors.first(), QStringLiteral("The grading nest in this document is invalid."));
        }
    }
    application.errors.clear();
    auto silent = standardNest();
    silent->Set_Nid_Index_Desizing(-3);
    silent->validNestReading(false);
    EXPECT_EQ(silent->desizingIndex(), 1);
    EXPECT_TRUE(application.errors.isEmpty());
}

TEST(GradationNestTest, JsonRoundTripsEveryField)
{
    auto nest = standardNest();
    nest->setName(QStringLiteral("Dresses"));
    nest->Set_Nid_Index_Desizing(4);
    nest->unlockMedium();
    nest->setAppellationByIndex(2, QStringLiteral("petite"));
    nest->hideGradation(4);
    nest->setColor(t_0_Based(2), QColor(10, 20, 30, 40));
    const XJsonObject json = nest->toJson();
    EXPECT_EQ(json.value(QStringLiteral("nest_name")).toString(), QStringLiteral("Dresses"));
    EXPECT_EQ(json.value(QStringLiteral("sizes")).toArray().size(), 5);

    GradationData read;
    read.fromJson(json);
    EXPECT_EQ(read, *nest);
    EXPECT_FALSE(read.isMediumLocked());
    // The medium's colour is unset and stays so.
    GradationData unset = makeNest({3}, 1);
    unset.setColor(t_0_Based(0), QColor());
    GradationData readUnset;
    readUnset.fromJson(unset.toJson());
    EXPECT_FALSE(readUnset.getColor(t_0_Based(0)).isValid());
}

TEST(GradationNestTest, DamagedJsonIsRefusedAndChangesNothing)
{
    const XJsonObject good = standardNest()->toJson();
    auto with = [&good](const QString& key, const QJsonValue& value) {
        XJsonObject json = good;
        json.insert(key, value);
        return json;
    };
    auto sizeWith = [&](const QString& key, const QJsonValue& value) {
        QJsonArray sizes = good.value(QStringLiteral("sizes")).toArray();
        XJsonObject size = sizes.at(0).toObject();
        size.insert(key, value);
        sizes.replace(0, size);
        return with(QStringLiteral("sizes"), sizes);
    };
    struct Case {
        const char* name;
        XJsonObject json;
        const char* expectedInMessage;
    } cases[] = {
        {"medium beyond the count", with(QStringLiteral("medium_index"), 7), "7"},
        {"negative medium", with(QStringLiteral("medium_index"), -1), "-1"},
        {"break 0", sizeWith(QStringLiteral("break"), 0), "0"},
        {"break 6", sizeWith(QStringLiteral("break"), 6), "6"},
        {"number beyond 16 bits", sizeWith(QStringLiteral("number"), 40000), "40000"},
        {"fractional index", with(QStringLiteral("desizing_index"), 1.5), "1.5"},
        {"index as text", with(QStringLiteral("medium_index"), QStringLiteral("3")), "medium_index"},
        {"sizes not a list", with(QStringLiteral("sizes"), 3), "sizes"},
        {"size not an object", with(QStringLiteral("sizes"), QJsonArray{1}), "size"},
        {"colour unreadable", sizeWith(QStringLiteral("color"), QStringLiteral("#nope")), "#nope"},
        {"lock as number", with(QStringLiteral("lock_medium"), 1), "lock_medium"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GradationData nest = makeNest({2, 3}, 1);
        const GradationData before = nest;
        try {
            nest.fromJson(c.json);
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromUtf8(c.expectedInMessage)))
                << error.what();
        }
        EXPECT_EQ(nest, before);
    }
    GradationData repaired;
    repaired.fromJson(with(QStringLiteral("desizing_index"), 9));
    EXPECT_EQ(repaired.desizingIndex(), 5);
}
