// Plot options and jobs: defaults, the flag setters, and round trips through a
// settings store kept in a temporary folder.
#include "model/PlotOptions.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/TemporarySettings.h"

using namespace VynSystem;

namespace {

class PlotSettings : public TestSupport::TemporarySettings {
protected:
    PlotSettings() : TemporarySettings(QStringLiteral("PlotSettings")) {}
};

void expectTableDefaults(const PlotOptions& options)
{
    EXPECT_EQ(options.notchType(), PlotOptions::TNotch);
    EXPECT_DOUBLE_EQ(options.notchLength(), 1.0);
    EXPECT_EQ(options.punchType(), PlotOptions::CirclePunch);
    EXPECT_EQ(options.punchSize(), 12);
    EXPECT_EQ(options.messageRepeat(), -1);
    EXPECT_EQ(options.value(PlotOptions::PieceInfoFlagsId).toInt(), 511);
    EXPECT_TRUE(options.sewingLine());
    EXPECT_FALSE(options.sewingValue());
    EXPECT_EQ(options.value(PlotOptions::SewingTraitStyleId).toInt(), 0);
    for (auto id : {PlotOptions::SewingTraitLength1Id, PlotOptions::SewingTraitLength2Id,
                    PlotOptions::SewingTraitLength3Id})
        EXPECT_DOUBLE_EQ(options.value(id).toDouble(), 0.0);
    EXPECT_EQ(options.textLetterSize(), 18);
    EXPECT_EQ(options.value(PlotOptions::CutFlagsId).toInt(), 0);
    EXPECT_DOUBLE_EQ(options.uNotchDepth(), 0.5);
    EXPECT_DOUBLE_EQ(options.uNotchWidth(), 0.15);
    EXPECT_TRUE(options.pieceInfo());
    EXPECT_DOUBLE_EQ(options.pieceBuffer(), 1.0);
    EXPECT_FALSE(options.imageEnable());
}

const PlotOptions::PieceAttributeFlag kDefaultPieceInfoFlags[] = {
    PlotOptions::PatternNumber, PlotOptions::PieceName, PlotOptions::PieceCode,
    PlotOptions::ReferenceCode, PlotOptions::Description, PlotOptions::FabricId,
    PlotOptions::QuantityToCut, PlotOptions::Sizes, PlotOptions::Special,
};

} // namespace

TEST_F(PlotSettings, DefaultAndEmptyStoreOptionsAnswerTheDefaults)
{
    PlotOptions fresh;
    expectTableDefaults(fresh);
    for (int id = 0; id < PlotOptions::OptionCount; ++id)
        EXPECT_FALSE(fresh.contains(PlotOptions::OptionId(id))) << id;

    const PlotOptions loaded = PlotOptions::loadFromPreferences();
    expectTableDefaults(loaded);
    for (int id = 0; id < PlotOptions::OptionCount; ++id)
        EXPECT_TRUE(loaded.contains(PlotOptions::OptionId(id))) << id;
}

TEST_F(PlotSettings, ClearingOnePieceInfoFlagKeepsTheOtherEight)
{
    const int allNine = 511; // 1 + 2 + ... + 256
    for (bool fromStore : {false, true}) {
        for (auto flag : kDefaultPieceInfoFlags) {
            SCOPED_TRACE(testing::Message() << "flag " << flag << (fromStore ? " loaded" : " fresh"));
            PlotOptions options = fromStore ? PlotOptions::loadFromPreferences() : PlotOptions();
            options.setPieceInfoFlag(flag, false);
            EXPECT_EQ(options.value(PlotOptions::PieceInfoFlagsId).toInt(), allNine & ~flag);
            for (auto other : kDefaultPieceInfoFlags)
                EXPECT_EQ(options.pieceInfoFlag(other), other != flag) << other;
        }
    }
}

TEST_F(PlotSettings, ClearingOneCutFlagKeepsTheOthers)
{
    const PlotOptions::CutFlag flags[] = {PlotOptions::CutNotches, PlotOptions::CutInternalLines,
                                          PlotOptions::CutPunches, PlotOptions::CutNotchesAsU};
    for (auto flag : flags) {
        SCOPED_TRACE(flag);
        PlotOptions options;
        for (auto each : flags)
            options.setCutFlag(each, true);
        options.setCutFlag(flag, false);
        EXPECT_EQ(options.value(PlotOptions::CutFlagsId).toInt(), 15 & ~flag);
        for (auto other : flags)
            EXPECT_EQ(options.cutFlag(other), other != flag) << other;
    }

    PlotOptions options;
    options.setCutFlag(PlotOptions::CutNotches, true);
    options.setCutFlag(PlotOptions::CutNotchesAsU, true);
    EXPECT_EQ(options.value(PlotOptions::CutFlagsId).toInt(), 9);
    EXPECT_TRUE(options.cutFlag(PlotOptions::CutFlag(9)));
    EXPECT_FALSE(options.cutFlag(PlotOptions::CutPunches));
}

TEST_F(PlotSettings, OptionsRoundTripUnderUnderscoreKeys)
{
    PlotOptions options;
    options.setNotchType(PlotOptions::SlitNotch);
    options.setNotchLength(0.75);
    options.setPunchType(PlotOptions::ButterflyPunch);
    options.setPunchSize(7);
    options.setMessageRepeat(3);
    options.setPieceInfoFlag(PlotOptions::Scale, true);
    options.setSewingLine(false);
    options.setSewingValue(true);
    options.setTextLetterSize(24);
    options.setCutFlag(PlotOptions::CutPunches, true);
    options.setUNotchDepth(0.8);
    options.setUNotchWidth(0.2);
    options.setPieceInfo(false);
    options.setPieceBuffer(2.5);
    options.setImageEnable(true);
    options.saveToPreferences();

    // Only ids present are written; keys are "_" and the id.
    QSettings raw;
    EXPECT_EQ(raw.value(QStringLiteral("plot/option/_4")).toInt(), 7);
    EXPECT_EQ(raw.value(QStringLiteral("plot/option/_6")).toInt(), 511 | 8192);
    EXPECT_FALSE(raw.contains(QStringLiteral("plot/option/_9")));

    const PlotOptions loaded = PlotOptions::loadFromPreferences();
    EXPECT_EQ(loaded.notchType(), PlotOptions::SlitNotch);
    EXPECT_DOUBLE_EQ(loaded.notchLength(), 0.75);
    EXPECT_EQ(loaded.punchType(), PlotOptions::ButterflyPunch);
    EXPECT_EQ(loaded.punchSize(), 7);
    EXPECT_EQ(loaded.messageRepeat(), 3);
    EXPECT_TRUE(loaded.pieceInfoFlag(PlotOptions::Scale));
    EXPECT_TRUE(loaded.pieceInfoFlag(PlotOptions::Special));
    EXPECT_FALSE(loaded.sewingLine());
    EXPECT_TRUE(loaded.sewingValue());
    EXPECT_EQ(loaded.textLetterSize(), 24);
    EXPECT_TRUE(loaded.cutFlag(PlotOptions::CutPunches));
    EXPECT_FALSE(loaded.cutFlag(PlotOptions::CutNotches));
    EXPECT_DOUBLE_EQ(loaded.uNotchDepth(), 0.8);
    EXPECT_DOUBLE_EQ(loaded.uNotchWidth(), 0.2);
    EXPECT_FALSE(loaded.pieceInfo());
    EXPECT_DOUBLE_EQ(loaded.pieceBuffer(), 2.5);
    EXPECT_TRUE(loaded.imageEnable());
}

TEST_F(PlotSettings, JobDefaultsDifferFromEmptyStoreDefaults)
{
    const PlotJob fresh;
    EXPECT_EQ(fresh.scale().x(), 0.0);
    EXPECT_EQ(fresh.scale().y(), 0.0);
    EXPECT_TRUE(fresh.withPieceInfo());
    EXPECT_FALSE(fresh.withGrading() || fresh.useKnife() || fresh.autoCut() || fresh.frameBySize()
                 || fresh.nested());

    const PlotJob loaded = PlotJob::loadFromPreference();
    EXPECT_EQ(loaded.scale().x(), 1.0);
    EXPECT_EQ(loaded.scale().y(), 1.0);
    EXPECT_TRUE(loaded.withPieceInfo());
    EXPECT_TRUE(loaded.nested());
    EXPECT_FALSE(loaded.withGrading() || loaded.useKnife() || loaded.autoCut() || loaded.frameBySize());
    for (int id = 0; id < PlotOptions::OptionCount; ++id)
        EXPECT_TRUE(loaded.options().contains(PlotOptions::OptionId(id))) << id;
}

TEST_F(PlotSettings, JobRoundTripKeepsScaleSwitchesAndOptionsOnly)
{
    PlotJob job;
    job.setTitle(QStringLiteral("Spring"));
    job.setMessage(QStringLiteral("Cut twice"));
    job.setPieces({PlotPiece()});
    job.setScale(0.5, 2.0);
    job.setWithPieceInfo(false);
    job.setWithGrading(true);
    job.setAutoCut(true);
    job.setFrameBySize(true);
    PlotOptions options;
    options.setPunchSize(30);
    job.setOptions(options);
    job.saveToPreference();

    // withGrading 1 + autoCut 8 + frameBySize 16
    EXPECT_EQ(QSettings().value(QStringLiteral("plot/option/plot_items")).toUInt(), 25u);

    const PlotJob loaded = PlotJob::loadFromPreference();
    EXPECT_EQ(loaded.scale().x(), 0.5);
    EXPECT_EQ(loaded.scale().y(), 2.0);
    EXPECT_TRUE(loaded.withGrading());
    EXPECT_FALSE(loaded.withPieceInfo());
    EXPECT_FALSE(loaded.useKnife());
    EXPECT_TRUE(loaded.autoCut());
    EXPECT_TRUE(loaded.frameBySize());
    EXPECT_FALSE(loaded.nested());
    EXPECT_EQ(loaded.options().punchSize(), 30);
    EXPECT_TRUE(loaded.title().isEmpty());
    EXPECT_TRUE(loaded.message().isEmpty());
    EXPECT_TRUE(loaded.pieces().isEmpty());
}
