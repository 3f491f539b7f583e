// One record of preferences for the process, loaded from the settings on first use;
// setters write through at once.
#include "core/VynLocale.h"

#include <QLocale>
#include <QMutex>
#include <QSettings>

namespace VynSystem {

namespace {

const char kLengthKey[] = "unit/length";
const char kLengthXKey[] = "unit/lengthX";
const char kLengthYKey[] = "unit/lengthY";
const char kPrecisionKey[] = "unit/precision";
const char kNumberOptionsKey[] = "unit/numberOptions";
constexpr int kDefaultPrecision = 3;

struct Preferences {
    LengthUnit length;
    LengthUnit lengthX;
    LengthUnit lengthY;
    int precision = kDefaultPrecision;
    QLocale::NumberOptions numberOptions = QLocale::DefaultNumberOptions;
};

LengthUnit defaultLengthUnit()
{
    return LengthUnit(QLocale().measurementSystem() == QLocale::MetricSystem ? LengthUnit::Centimeter
                                                                             : LengthUnit::Inch);
}

LengthUnit readUnit(const QSettings& settings, const char* key, const LengthUnit& fallback)
{
    const QVariant stored = settings.value(QLatin1String(key));
    bool ok = false;
    const int index = stored.toInt(&ok);
    return stored.isValid() && ok ? LengthUnit(index) : fallback;
}

Preferences load()
{
    const QSettings settings;
    Preferences preferences;
    preferences.length = readUnit(settings, kLengthKey, defaultLengthUnit());
    preferences.lengthX = readUnit(settings, kLengthXKey, preferences.length);
    preferences.lengthY = readUnit(settings, kLengthYKey, preferences.length);
    preferences.precision = settings.value(QLatin1String(kPrecisionKey), kDefaultPrecision).toInt();
    preferences.numberOptions = QLocale::NumberOptions(
        settings.value(QLatin1String(kNumberOptionsKey), int(QLocale::DefaultNumberOptions)).toInt());
    return preferences;
}

Preferences& shared()
{
    static Preferences preferences = load();
    return preferences;
}

void store(const char* key, const QVariant& value)
{
    QSettings().setValue(QLatin1String(key), value);
}

} // namespace

LengthUnit VynLocale::lengthUnit() const
{
    return shared().length;
}

LengthUnit VynLocale::lengthUnitX() const
{
    return shared().lengthX;
}

LengthUnit VynLocale::lengthUnitY() const
{
    return shared().lengthY;
}

void VynLocale::setLengthUnit(const LengthUnit& unit)
{
    shared().length = unit;
    store(kLengthKey, int(unit.index()));
}

void VynLocale::setLengthUnitX(const LengthUnit& unit)
{
    shared().lengthX = unit;
    store(kLengthXKey, int(unit.index()));
}

void VynLocale::setLengthUnitY(const LengthUnit& unit)
{
    shared().lengthY = unit;
    store(kLengthYKey, int(unit.index()));
}

int VynLocale::precision() const
{
    return shared().precision;
}

void VynLocale::setPrecision(int decimals)
{
    shared().precision = decimals;
    store(kPrecisionKey, decimals);
}

QLocale::NumberOptions VynLocale::numberOptions() const
{
    return shared().numberOptions;
}

void VynLocale::setNumberOptions(QLocale::NumberOptions options)
{
    shared().numberOptions = options;
    store(kNumberOptionsKey, int(options));
}

QString VynLocale::toString(double value, char format, int precision) const
{
    const QLocale locale;
    QString text = locale.toString(value, format, precision);
    text.replace(locale.decimalPoint(), decimalPoint());
    return text;
}

QString VynLocale::formatLength(double centimeters) const
{
    const LengthUnit unit = lengthUnit();
    return toString(unit.fromCentimeter(centimeters), 'f', precision()) + QLatin1Char(' ') + unit.shortName();
}

void VynLocale::reloadPreferences()
{
    shared() = load();
}

} // namespace VynSystem
