#include "gui/src/dialog/InputChecks.h"

#include "core/VynLocale.h"
#include "core/VynValidatorBase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>

#include <cmath>
#include <limits>

namespace VynSystem {
namespace InputChecks {

namespace {

constexpr double kBoundTolerance = std::numeric_limits<double>::epsilon();

bool sameBound(double value, double bound)
{
    return std::fabs(value - bound) <= kBoundTolerance;
}

QString translated(const char* text)
{
    return QCoreApplication::translate("VynDialog", text);
}

} // namespace

const VynValidatorBase* numberValidator(const QLineEdit* edit)
{
    return qobject_cast<const VynValidatorBase*>(edit->validator());
}

bool isExamined(const QLineEdit* edit)
{
    return edit->isVisible() && edit->isEnabled();
}

bool checkNumber(const QString& text, const VynValidatorBase& validator, bool rejectGroupSeparator,
                 QString& message)
{
    std::pair<bool, bool> answer = validator.checkText(text);
    if (answer.first && rejectGroupSeparator && text.contains(VynLocale::groupSeparator()))
        answer.first = false;
    if (!answer.first) {
        message = translated("This is not a valid number.");
        return false;
    }
    if (answer.second)
        return true;
    const std::pair<double, double> range = validator.range();
    if (sameBound(range.first, 0.0) && sameBound(range.second, VynValidatorBase::kHurgeValue))
        message = translated("This value cannot be negative.");
    else if (sameBound(range.first, VynValidatorBase::kTinyNonNull)
             && sameBound(range.second, VynValidatorBase::kHurgeValue))
        message = translated("This value cannot be null or negative.");
    else {
        const std::pair<QString, QString> texts = validator.rangeText();
        message = translated("This value is out of expected range (%1 to %2).").arg(texts.first, texts.second);
    }
    return false;
}

void connectEditSignals(QWidget& root, QObject& receiver, const char* signal)
{
    for (QComboBox* combo : root.findChildren<QComboBox*>())
        QObject::connect(combo, SIGNAL(activated(int)), &receiver, signal);
    for (QLineEdit* edit : root.findChildren<QLineEdit*>())
        QObject::connect(edit, SIGNAL(textEdited(const QString&)), &receiver, signal);
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>())
        QObject::connect(button, SIGNAL(toggled(bool)), &receiver, signal);
    for (QSpinBox* spin : root.findChildren<QSpinBox*>())
        QObject::connect(spin, SIGNAL(valueChanged(int)), &receiver, signal);
    for (QDoubleSpinBox* spin : root.findChildren<QDoubleSpinBox*>())
        QObject::connect(spin, SIGNAL(valueChanged(double)), &receiver, signal);
    for (QGroupBox* box : root.findChildren<QGroupBox*>())
        QObject::connect(box, SIGNAL(toggled(bool)), &receiver, signal);
}

} // namespace InputChecks
} // namespace VynSystem
