// The user's units and number format, kept in the settings and shared by the
// process. Numbers are written with '.' as decimal point whatever the language.
#pragma once

#include "core/LengthUnit.h"
#include "core/VynCoreGlobal.h"

#include <QLocale>
#include <QString>

namespace VynSystem {

class VYNCORE_EXPORT VynLocale {
public:
    VynLocale() = default;

    LengthUnit lengthUnit() const;
    LengthUnit lengthUnitX() const;
    LengthUnit lengthUnitY() const;
    void setLengthUnit(const LengthUnit& unit);
    void setLengthUnitX(const LengthUnit& unit);
    void setLengthUnitY(const LengthUnit& unit);
    // Decimals of decimal output.
    int precision() const;
    void setPrecision(int decimals);

    static QChar decimalPoint() { return QLatin1Char('.'); }
    static QChar groupSeparator() { return QLatin1Char(','); }
    // Whether typed numbers may hold group separators and whether output writes them.
    QLocale::NumberOptions numberOptions() const;
    void setNumberOptions(QLocale::NumberOptions options);
    QString toString(double value, char format, int precision) const;
    // A length in centimetres, in the user's unit, with the unit's short name.
    QString formatLength(double centimeters) const;

    // Reads the preferences again from the settings.
    static void reloadPreferences();
};

} // namespace VynSystem
