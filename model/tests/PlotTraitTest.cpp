// The sewing-line trait of plot options (ids 9 to 12) and the plotter of a plot
// job, including what a settings round trip keeps.
#include "model/PlotOptions.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <limits>

#include <gtest/gtest.h>

#include "support/TemporarySettings.h"

using namespace VynSystem;

namespace {

class PlotTrait : public TestSupport::TemporarySettings {
protected:
    PlotTrait() : TemporarySettings(QStringLiteral("PlotTrait")) {}
};

void expectTrait(const LineTrait& trait, int style, double dash, double gap, double height)
{
    EXPECT_EQ(int(trait.style()), style);
    EXPECT_EQ(trait.dashLength(), dash);
    EXPECT_EQ(trait.gapLength(), gap);
    EXPECT_EQ(trait.height(), height);
}

TEST_F(PlotTrait, DefaultSewingTraitIsPlainWithZeroLengths)
{
    expectTrait(PlotOptions().sewingLineTrait(), 0, 0.0, 0.0, 0.0);
    expectTrait(PlotOptions::loadFromPreferences().sewingLineTrait(), 0, 0.0, 0.0, 0.0);
}

TEST_F(PlotTrait, SewingTraitIsStoredUnderIdsNineToTwelveAndSurvivesSettings)
{
    PlotOptions options;
    options.setSewingLineTrait(LineTrait(LineTrait::DoubleDashLine, 1.5, 0.25, 0.5));
    EXPECT_EQ(options.value(PlotOptions::SewingTraitStyleId).toInt(), 3);
    EXPECT_EQ(options.value(PlotOptions::SewingTraitLength1Id).toDouble(), 1.5);
    EXPECT_EQ(options.value(PlotOptions::SewingTraitLength2Id).toDouble(), 0.25);
    EXPECT_EQ(options.value(PlotOptions::SewingTraitLength3Id).toDouble(), 0.5);
    expectTrait(options.sewingLineTrait(), 3, 1.5, 0.25, 0.5);

    options.saveToPreferences();
    expectTrait(PlotOptions::loadFromPreferences().sewingLineTrait(), 3, 1.5, 0.25, 0.5);
}

PlotterInfo samplePlotter()
{
    PlotterInfo info;
    info.setPlotterName(QStringLiteral("cutter A"));
    info.setPaperName(QStringLiteral("roll 1600"));
    info.setPaperSize(QSizeF(1600.0, 5000.0));
    info.setMargins(QMarginsF(10.0, 5.0, 10.0, 5.0));
    return info;
}

TEST_F(PlotTrait, JobKeepsPlotterByValueButDoesNotStoreIt)
{
    PlotJob job;
    EXPECT_EQ(job.plotterInfo(), PlotterInfo());
    job.setPlotterInfo(samplePlotter());
    const PlotJob copy = job;
    EXPECT_EQ(copy.plotterInfo(), samplePlotter());
    EXPECT_NE(copy.plotterInfo(), PlotterInfo());

    job.saveToPreference();
    EXPECT_EQ(PlotJob::loadFromPreference().plotterInfo(), PlotterInfo());
}

TEST_F(PlotTrait, PlotterRefusesNegativeOrUndefinedExtents)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QSizeF badSizes[] = {{-1.0, 10.0}, {10.0, -1.0}, {nan, 10.0}};
    const QMarginsF badMargins[] = {{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, -1}};
    PlotterInfo info = samplePlotter();
    for (const QSizeF& size : badSizes) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        EXPECT_THROW(info.setPaperSize(size), AssertionError);
    }
    for (const QMarginsF& margins : badMargins) {
        SCOPED_TRACE(testing::Message() << margins.left() << ' ' << margins.top() << ' ' << margins.right() << ' '
                                        << margins.bottom());
        EXPECT_THROW(info.setMargins(margins), AssertionError);
    }
    EXPECT_EQ(info, samplePlotter()); // a refused setter changes nothing
}

} // namespace
