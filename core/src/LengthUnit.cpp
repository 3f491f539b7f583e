// Conversion factors of the length units, indexed by unit.
#include "core/LengthUnit.h"

#include <array>

namespace VynSystem {

namespace {

constexpr std::array<double, LengthUnit::kUnitCount> kToCentimeter = {
    0.1, 1.0, 2.5396825396825, 10.0, 30.47619047619, 91.42857142857, 100.0, 100000.0, 160914.2857142832};
constexpr std::array<double, LengthUnit::kUnitCount> kFromCentimeter = {
    10.0, 1.0, 0.39375000000000615, 0.1, 0.032812500000000515, 0.010937500000000171, 0.01, 0.000001,
    0.000006214488636363733};
constexpr std::array<const char*, LengthUnit::kUnitCount> kShortNames = {
    "mm", "cm", "in", "dm", "ft", "yd", "m", "km", "mi"};

} // namespace

LengthUnit::LengthUnit(int index)
    : m_index(index >= 0 && index < kUnitCount ? Index(index) : Centimeter)
{
}

double LengthUnit::toCentimeter(double value) const
{
    return value * kToCentimeter[std::size_t(m_index)];
}

double LengthUnit::fromCentimeter(double centimeters) const
{
    return centimeters * kFromCentimeter[std::size_t(m_index)];
}

QString LengthUnit::shortName() const
{
    return QString::fromLatin1(kShortNames[std::size_t(m_index)]);
}

bool LengthUnit::fromShortName(const QString& name, LengthUnit& unit)
{
    for (int index = 0; index < kUnitCount; ++index) {
        if (name == QLatin1String(kShortNames[std::size_t(index)])) {
            unit = LengthUnit(index);
            return true;
        }
    }
    return false;
}

} // namespace VynSystem
