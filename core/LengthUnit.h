// The length units of the user's preferences. Values are kept in centimetres; a
// unit converts to and from them. The inch is 160/63 cm, as stored files expect.
#pragma once

#include "core/VynCoreGlobal.h"

#include <QString>

namespace VynSystem {

class VYNCORE_EXPORT LengthUnit {
public:
    enum Index : signed char {
        Millimeter = 0,
        Centimeter = 1,
        Inch = 2,
        Decimeter = 3,
        Foot = 4,
        Yard = 5,
        Meter = 6,
        Kilometer = 7,
        Mile = 8,
    };
    static constexpr int kUnitCount = 9;

    LengthUnit() = default;
    // An index outside the table gives the centimetre.
    explicit LengthUnit(int index);

    Index index() const { return m_index; }
    double toCentimeter(double value) const;
    double fromCentimeter(double centimeters) const;
    // "mm", "cm", "in", ...
    QString shortName() const;
    // The unit whose short name is `name`; false, and `unit` untouched, for none.
    static bool fromShortName(const QString& name, LengthUnit& unit);

    bool operator==(const LengthUnit& other) const { return m_index == other.m_index; }
    bool operator!=(const LengthUnit& other) const { return m_index != other.m_index; }

private:
    Index m_index = Centimeter;
};

} // namespace VynSystem
