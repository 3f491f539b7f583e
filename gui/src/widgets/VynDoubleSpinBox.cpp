// Lengths and percentages through the user's locale.
#include "gui/VynDoubleSpinBox.h"

#include "core/VynLocale.h"

#include <QLocale>

namespace VynSystem {

namespace {

constexpr int kMinimumWidth = 70;
constexpr double kPercent = 100.0;
const char kPercentSuffix[] = "%";

// The number of a typed text, '.' or the language's decimal point, an optional unit
// name after it. False for anything else.
bool parseNumber(QString text, const QString& unitName, double& number)
{
    text = text.trimmed();
    if (!unitName.isEmpty() && text.endsWith(unitName))
        text.chop(unitName.size());
    text = text.trimmed();
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok) {
        const double local = QLocale().toDouble(text, &ok);
        if (!ok)
            return false;
        number = local;
        return true;
    }
    number = value;
    return true;
}

} // namespace

VynDoubleSpinBox::VynDoubleSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent)
{
    setMinimumWidth(kMinimumWidth);
}

VynDoubleSpinBox::~VynDoubleSpinBox() = default;

bool VynDoubleSpinBox::showsPercentage() const
{
    return suffix() == QLatin1String(kPercentSuffix);
}

QValidator::State VynDoubleSpinBox::validate(QString&, int&) const
{
    return QValidator::Acceptable;
}

double VynDoubleSpinBox::valueFromText(const QString& text) const
{
    const VynLocale locale;
    QString typed = text;
    if (!suffix().isEmpty() && typed.endsWith(suffix()))
        typed.chop(suffix().size());
    double number = 0.0;
    if (showsPercentage())
        return parseNumber(typed, QString(), number) ? number / kPercent : value();
    const LengthUnit unit = locale.lengthUnit();
    return parseNumber(typed, unit.shortName(), number) ? unit.toCentimeter(number) : value();
}

QString VynDoubleSpinBox::textFromValue(double value) const
{
    const VynLocale locale;
    if (showsPercentage())
        return locale.toString(value * kPercent, 'f', locale.precision());
    return locale.formatLength(value);
}

} // namespace VynSystem
