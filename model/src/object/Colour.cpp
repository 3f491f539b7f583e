// The colour value: lazy, in-place conversion between the red-green-blue and the
// hue-luminosity-saturation forms, and conversions to Qt and 16-bit colours.
#include "model/Colour.h"

#include <cmath>

namespace VynSystem {

namespace {

enum { kFirst = 0, kSecond = 1, kThird = 2 };

// Bit pattern 3F29FFAA: the grey that older files and drawings start from.
constexpr float kDefaultGrey = 0.664057374f;

constexpr double kOneThird = 1.0 / 3.0;
constexpr double kOneSixth = 1.0 / 6.0;
constexpr double kTwoThirds = 2.0 / 3.0;

constexpr float kQtChannelMax = 255.0f;
constexpr float kWideChannelMax = 65535.0f;

float clampedFraction(double value)
{
    if (value <= 0.0)
        return 0.0f;
    if (value > 1.0)
        return 1.0f;
    return float(value);
}

// A stored component outside 0..1 (a constructor argument or a JSON value) must not
// make the integer conversion overflow; NaN lands on 0.
float channelFraction(float value)
{
    return std::isnan(value) ? 0.0f : clampedFraction(value);
}

double hueToComponent(double m1, double m2, double hue)
{
    if (hue > 1.0)
        hue -= 1.0;
    else if (hue < 0.0)
        hue += 1.0;
    if (hue < kOneSixth)
        return m1 + (m2 - m1) * 6.0 * hue;
    if (hue < 0.5)
        return m2;
    if (hue < kTwoThirds)
        return m1 + (m2 - m1) * (kTwoThirds - hue) * 6.0;
    return m1;
}

} // namespace

const QColor Colour::s_blanc(1, 1, 1, 255);
const QColor Colour::s_noir(0, 0, 0, 255);

Colour::Colour()
    : Colour(kDefaultGrey, kDefaultGrey, kDefaultGrey, 1.0f, true)
{
}

Colour::Colour(const RGBColor& color, float alpha)
    : Colour(color.red / kWideChannelMax, color.green / kWideChannelMax, color.blue / kWideChannelMax, alpha,
             true)
{
}

Colour::Colour(const QColor& color)
    : Colour(color.red() / kQtChannelMax, color.green() / kQtChannelMax, color.blue() / kQtChannelMax,
             color.alpha() / kQtChannelMax, true)
{
}

Colour::Colour(float first, float second, float third, float alpha, bool isRGB)
    : m_components{first, second, third}, m_alpha(alpha), m_isRGB(isRGB)
{
}

float Colour::Red() const
{
    return HLS_To_RGB().m_components[kFirst];
}

float Colour::Green() const
{
    return HLS_To_RGB().m_components[kSecond];
}

float Colour::Blue() const
{
    return HLS_To_RGB().m_components[kThird];
}

float Colour::Hue() const
{
    return RGB_To_HLS().m_components[kFirst];
}

float Colour::Luminosity() const
{
    return RGB_To_HLS().m_components[kSecond];
}

float Colour::Saturation() const
{
    return RGB_To_HLS().m_components[kThird];
}

const float* Colour::getColor() const
{
    return HLS_To_RGB().m_components;
}

Colour& Colour::setAlpha(float alpha)
{
    m_alpha = alpha;
    return *this;
}

Colour::operator RGBColor() const
{
    HLS_To_RGB();
    RGBColor color;
    color.red = quint16(channelFraction(m_components[kFirst]) * kWideChannelMax);
    color.green = quint16(channelFraction(m_components[kSecond]) * kWideChannelMax);
    color.blue = quint16(channelFraction(m_components[kThird]) * kWideChannelMax);
    return color;
}

Colour::operator QColor() const
{
    HLS_To_RGB();
    return QColor(int(channelFraction(m_components[kFirst]) * kQtChannelMax),
                  int(channelFraction(m_components[kSecond]) * kQtChannelMax),
                  int(channelFraction(m_components[kThird]) * kQtChannelMax),
                  int(channelFraction(m_alpha) * kQtChannelMax));
}

Colour Colour::ComplementaryColor() const
{
    if (m_isRGB)
        return Colour(1.0f - m_components[kFirst], 1.0f - m_components[kSecond], 1.0f - m_components[kThird],
                      m_alpha, true);
    const float hue = m_components[kFirst];
    const float turned = hue > 0.5f ? hue - 0.5f : hue + 0.5f;
    return Colour(turned, m_components[kSecond], m_components[kThird], m_alpha, false);
}

Colour& Colour::applyCoefficient(double coefficient)
{
    if (m_isRGB) {
        for (float& component : m_components)
            component = clampedFraction(component * coefficient);
    } else {
        m_components[kSecond] = clampedFraction(m_components[kSecond] * coefficient);
    }
    return *this;
}

double Colour::avoirFacteurDifference(const Colour& other) const
{
    const float dr = Red() - other.Red();
    const float dg = Green() - other.Green();
    const float db = Blue() - other.Blue();
    return double(std::sqrt(dr * dr + dg * dg + db * db));
}

XJsonObject Colour::toJson() const
{
    XJsonObject json;
    json.insert(QStringLiteral("red"), double(Red()));
    json.insert(QStringLiteral("green"), double(Green()));
    json.insert(QStringLiteral("blue"), double(Blue()));
    json.insert(QStringLiteral("alpha"), double(m_alpha));
    return json;
}

void Colour::fromJson(const XJsonObject& json)
{
    m_components[kFirst] = float(json.value(QStringLiteral("red")).toDouble(0));
    m_components[kSecond] = float(json.value(QStringLiteral("green")).toDouble(0));
    m_components[kThird] = float(json.value(QStringLiteral("blue")).toDouble(0));
    m_alpha = float(json.value(QStringLiteral("alpha")).toDouble(0));
    m_isRGB = true;
}

const Colour& Colour::RGB_To_HLS() const
{
    if (!m_isRGB)
        return *this;
    const float red = m_components[kFirst];
    const float green = m_components[kSecond];
    const float blue = m_components[kThird];
    const float max = std::fmax(red, std::fmax(green, blue));
    const float min = std::fmin(red, std::fmin(green, blue));
    const float luminosity = (max + min) * 0.5f;
    float hue = 0.0f;
    float saturation = 0.0f;
    if (max != min) {
        const float delta = max - min;
        saturation = luminosity <= 0.5f ? delta / (max + min) : delta / (2.0f - (max + min));
        const float rc = (max - red) / delta;
        const float gc = (max - green) / delta;
        const float bc = (max - blue) / delta;
        // On ties blue wins over green and green over red.
        if (blue == max)
            hue = float((4.0 + gc - rc) / 6.0);
        else if (green == max)
            hue = float((2.0 + rc - bc) / 6.0);
        else
            hue = float((6.0 + bc - gc) / 6.0);
        if (hue > 1.0f)
            hue -= 1.0f;
    }
    m_components[kFirst] = hue;
    m_components[kSecond] = luminosity;
    m_components[kThird] = saturation;
    m_isRGB = false;
    return *this;
}

const Colour& Colour::HLS_To_RGB() const
{
    if (m_isRGB)
        return *this;
    const float hue = m_components[kFirst];
    const float luminosity = m_components[kSecond];
    const float saturation = m_components[kThird];
    if (saturation == 0.0f) {
        m_components[kFirst] = m_components[kSecond] = m_components[kThird] = luminosity;
    } else {
        const float m2 = luminosity <= 0.5f ? luminosity * saturation + luminosity
                                            : luminosity + saturation - luminosity * saturation;
        const float m1 = 2.0f * luminosity - m2;
        m_components[kFirst] = float(hueToComponent(m1, m2, hue + kOneThird));
        m_components[kSecond] = float(hueToComponent(m1, m2, hue));
        m_components[kThird] = float(hueToComponent(m1, m2, hue - kOneThird));
    }
    m_isRGB = true;
    return *this;
}

} // namespace VynSystem
