// The colour value: its two forms and the in-place conversion between them, the
// conversions to Qt and 16-bit colours, and its JSON form.
#include "model/Colour.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace VynSystem;

namespace {

constexpr float kTolerance = 1e-6f;

struct Triple {
    float first, second, third;
};

void expectRGB(const Colour& colour, Triple expected)
{
    EXPECT_NEAR(colour.Red(), expected.first, kTolerance);
    EXPECT_NEAR(colour.Green(), expected.second, kTolerance);
    EXPECT_NEAR(colour.Blue(), expected.third, kTolerance);
}

} // namespace

TEST(Colour, DefaultIsTheStoredGreyWithItsExactBits)
{
    const Colour grey;
    ASSERT_TRUE(grey.isRGB());
    const float red = grey.Red();
    quint32 bits = 0;
    std::memcpy(&bits, &red, sizeof bits);
    EXPECT_EQ(bits, 0x3F29FFAAu);
    EXPECT_EQ(grey.Green(), red);
    EXPECT_EQ(grey.Blue(), red);
    EXPECT_EQ(grey.Alpha(), 1.0f);
}

TEST(Colour, ClassConstantsAreTheStatedColours)
{
    EXPECT_EQ(Colour::s_noir, QColor(0, 0, 0, 255));
    EXPECT_EQ(Colour::s_blanc, QColor(1, 1, 1, 255));
}

TEST(Colour, PureRedHasHueOneAndConvertsBackInPlace)
{
    const Colour red(QColor(255, 0, 0));
    EXPECT_FLOAT_EQ(red.Hue(), 1.0f); // red is the max: (6 + bc - gc) / 6 = (6 + 1 - 1) / 6
    EXPECT_FLOAT_EQ(red.Luminosity(), 0.5f);
    EXPECT_FLOAT_EQ(red.Saturation(), 1.0f);
    EXPECT_FALSE(red.isRGB()); // asking a constant colour converted it
    expectRGB(red, {1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(red.isRGB());
}

TEST(Colour, HlsConversionMatchesHandComputedValuesBothWays)
{
    struct Case {
        const char* what;
        Triple rgb;
        Triple hls;
    } cases[] = {
        // max = min: hue and saturation 0, luminosity the grey.
        {"grey", {0.4f, 0.4f, 0.4f}, {0.0f, 0.4f, 0.0f}},
        // max .6 min .2: L = .4, d = .4, S = d / (max + min) = .5;
        // green max: rc = 1, bc = .5, hue = (2 + 1 - .5) / 6.
        {"dark, green max", {0.2f, 0.6f, 0.4f}, {2.5f / 6, 0.4f, 0.5f}},
        // max .9 min .5: L = .7 > .5, S = .4 / (2 - 1.4) = 2/3;
        // red max: gc = 1, bc = .5, hue = (6 + .5 - 1) / 6.
        {"light, red max", {0.9f, 0.5f, 0.7f}, {5.5f / 6, 0.7f, 2.0f / 3}},
        // blue max: rc = 1, gc = 1, hue = (4 + 1 - 1) / 6.
        {"pure blue", {0.0f, 0.0f, 1.0f}, {4.0f / 6, 0.5f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Colour fromRgb(c.rgb.first, c.rgb.second, c.rgb.third, 1.0f, true);
        EXPECT_NEAR(fromRgb.Hue(), c.hls.first, kTolerance);
        EXPECT_NEAR(fromRgb.Luminosity(), c.hls.second, kTolerance);
        EXPECT_NEAR(fromRgb.Saturation(), c.hls.third, kTolerance);
        expectRGB(fromRgb, c.rgb);

        const Colour fromHls(c.hls.first, c.hls.second, c.hls.third, 0.25f, false);
        expectRGB(fromHls, c.rgb);
        EXPECT_EQ(fromHls.Alpha(), 0.25f);
    }
}

TEST(Colour, ComplementaryKeepsTheFormOfTheColour)
{
    const Colour rgb(1.0f, 0.25f, 0.0f, 0.5f, true);
    const Colour opposite = rgb.ComplementaryColor();
    EXPECT_TRUE(opposite.isRGB());
    expectRGB(opposite, {0.0f, 0.75f, 1.0f});
    EXPECT_EQ(opposite.Alpha(), 0.5f);

    const Colour hls(0.75f, 0.3f, 0.6f, 1.0f, false);
    const Colour turned = hls.ComplementaryColor();
    EXPECT_FALSE(hls.isRGB());
    EXPECT_FALSE(turned.isRGB());
    EXPECT_FLOAT_EQ(turned.Hue(), 0.25f);
    EXPECT_FLOAT_EQ(turned.Luminosity(), 0.3f);
    EXPECT_FLOAT_EQ(turned.Saturation(), 0.6f);
    EXPECT_FLOAT_EQ(Colour(0.25f, 0.3f, 0.6f, 1.0f, false).ComplementaryColor().Hue(), 0.75f);
}

TEST(Colour, CoefficientScalesAndClampsOnlyWhatTheFormHolds)
{
    Colour rgb(0.6f, 0.2f, 0.0f, 1.0f, true);
    rgb.applyCoefficient(2.0);
    expectRGB(rgb, {1.0f, 0.4f, 0.0f});
    rgb.applyCoefficient(-1.0);
    expectRGB(rgb, {0.0f, 0.0f, 0.0f});

    Colour hls(0.3f, 0.4f, 0.5f, 1.0f, false);
    hls.applyCoefficient(2.0);
    EXPECT_FALSE(hls.isRGB());
    EXPECT_FLOAT_EQ(hls.Hue(), 0.3f);
    EXPECT_FLOAT_EQ(hls.Luminosity(), 0.8f);
    EXPECT_FLOAT_EQ(hls.Saturation(), 0.5f);
}

TEST(Colour, IntegerConversionsCutTowardsZero)
{
    const QColor qt = Colour(0.999f, 0.5f, 1.0f, 0.2f, true);
    EXPECT_EQ(qt.red(), 254); // 0.999 * 255 = 254.7
    EXPECT_EQ(qt.green(), 127); // 127.5
    EXPECT_EQ(qt.blue(), 255);
    EXPECT_EQ(qt.alpha(), 51); // 0.2 * 255 = 51.0 (just above in single precision)

    const RGBColor wide = Colour(0.5f, 0.0f, 1.0f, 1.0f, true);
    EXPECT_EQ(wide.red, 32767); // 32767.5
    EXPECT_EQ(wide.green, 0);
    EXPECT_EQ(wide.blue, 65535);

    const Colour fromWide(RGBColor{65535, 0, 13107}, 0.5f);
    expectRGB(fromWide, {1.0f, 0.0f, 0.2f}); // 13107 / 65535 = 0.2
    EXPECT_EQ(fromWide.Alpha(), 0.5f);
}

TEST(Colour, EveryQtChannelValueSurvivesARoundTrip)
{
    for (int value = 0; value < 256; ++value) {
        const QColor original(value, 255 - value, value / 2, value);
        EXPECT_EQ(QColor(Colour(original)), original) << value;
    }
}

TEST(Colour, ComponentsOutOfRangeConvertToTheNearestChannelValue)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Colour wild(2.0f, -1.0f, nan, 1.5f, true);
    const QColor qt = wild;
    EXPECT_TRUE(qt.isValid());
    EXPECT_EQ(qt, QColor(255, 0, 0, 255));
    const RGBColor wide = wild;
    EXPECT_EQ(wide.red, 65535);
    EXPECT_EQ(wide.green, 0);
    EXPECT_EQ(wide.blue, 0);
}

TEST(Colour, DifferenceIsTheDistanceOfTheRgbTriples)
{
    const Colour black(0.0f, 0.0f, 0.0f, 1.0f, true);
    const Colour white(1.0f, 1.0f, 1.0f, 0.0f, true);
    EXPECT_NEAR(black.avoirFacteurDifference(white), std::sqrt(3.0), 1e-6);
    // An HLS colour is compared in RGB: hue 0, L .5, S 1 is pure red, distance 1 from black.
    EXPECT_NEAR(Colour(0.0f, 0.5f, 1.0f, 1.0f, false).avoirFacteurDifference(black), 1.0, 1e-6);
}

TEST(Colour, JsonIsWrittenInRgbAndReadBackInRgb)
{
    const Colour hls(0.0f, 0.5f, 1.0f, 0.5f, false); // pure red
    const XJsonObject json = hls.toJson();
    EXPECT_NEAR(json.value("red").toDouble(), 1.0, 1e-6);
    EXPECT_NEAR(json.value("green").toDouble(), 0.0, 1e-6);
    EXPECT_NEAR(json.value("blue").toDouble(), 0.0, 1e-6);
    EXPECT_EQ(json.value("alpha").toDouble(), 0.5);

    Colour read(0.3f, 0.3f, 0.3f, 1.0f, false);
    read.fromJson(json);
    EXPECT_TRUE(read.isRGB());
    expectRGB(read, {1.0f, 0.0f, 0.0f});

    Colour partial;
    partial.fromJson(XJsonObject{{"green", 0.25}});
    expectRGB(partial, {0.0f, 0.25f, 0.0f});
    EXPECT_EQ(partial.Alpha(), 0.0f); // a missing key reads as 0, alpha too
}
