// The colour value of the piece model: three fractions that hold either red, green
// and blue or hue, luminosity and saturation, plus alpha. Reading a component of the
// other form converts the stored form in place, even through the constant interface.
#pragma once

#include "core/XJson.h"
#include "model/VynConjoinGlobal.h"

#include <QColor>
#include <QtGlobal>

namespace VynSystem {

// Sixteen bits per channel, as the older binary stores keep colours.
struct RGBColor {
    quint16 red = 0;
    quint16 green = 0;
    quint16 blue = 0;
};

class VYNCONJOIN_EXPORT Colour {
public:
    // Load-time constants. s_blanc is (1, 1, 1) on the 0..255 scale, not Qt's white:
    // its users rely on that exact value.
    static const QColor s_blanc;
    static const QColor s_noir;

    Colour();
    Colour(const RGBColor& color, float alpha);
    Colour(const QColor& color);
    Colour(float first, float second, float third, float alpha, bool isRGB);
    Colour(const Colour&) = default;
    Colour& operator=(const Colour&) = default;
    ~Colour() = default;

    float Red() const;
    float Green() const;
    float Blue() const;
    float Hue() const;
    float Luminosity() const;
    float Saturation() const;
    float Alpha() const { return m_alpha; }
    bool isRGB() const { return m_isRGB; }
    // Red, green and blue, contiguous.
    const float* getColor() const;

    Colour& setAlpha(float alpha);

    operator RGBColor() const;
    operator QColor() const;

    Colour ComplementaryColor() const;
    Colour& applyCoefficient(double coefficient);
    double avoirFacteurDifference(const Colour& other) const;

    XJsonObject toJson() const;
    void fromJson(const XJsonObject& json);

protected:
    const Colour& RGB_To_HLS() const;
    const Colour& HLS_To_RGB() const;

private:
    // The three components must stay adjacent: getColor() hands them out as an array.
    mutable float m_components[3];
    mutable float m_alpha;
    mutable bool m_isRGB;
};

} // namespace VynSystem
