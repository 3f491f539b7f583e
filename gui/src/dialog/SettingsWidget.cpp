// The settings page base. Its number check relies on the validator alone: unlike the
// dialog base it does not look for the locale's group separator.
#include "gui/SettingsWidget.h"

#include "core/LengthUnit.h"
#include "core/VynValidatorBase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>

#include <cmath>
#include <limits>

namespace VynSystem {

namespace {

constexpr double kBoundTolerance = std::numeric_limits<double>::epsilon();

bool sameBound(double value, double bound)
{
    return std::fabs(value - bound) <= kBoundTolerance;
}

} // namespace

SettingsWidget::SettingsWidget(QWidget* parent)
    : QWidget(parent)
{
}

SettingsWidget::~SettingsWidget() = default;

void SettingsWidget::resetload() {}

void SettingsWidget::updateUnit(const LengthUnit&, const LengthUnit&) {}

QLineEdit* SettingsWidget::validateInputs(QString& message)
{
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (!edit->isVisible() || !edit->isEnabled())
            continue;
        const auto* validator = qobject_cast<const VynValidatorBase*>(edit->validator());
        if (validator && !isValidNumber(edit->text(), *validator, message))
            return edit;
    }
    return nullptr;
}

bool SettingsWidget::isValidNumber(const QString& text, const VynValidatorBase& validator, QString& message)
{
    const std::pair<bool, bool> answer = validator.checkText(text);
    if (!answer.first) {
        message = tr("This is not a valid number.");
        return false;
    }
    if (answer.second)
        return true;
    const std::pair<double, double> range = validator.range();
    if (sameBound(range.first, 0.0) && sameBound(range.second, VynValidatorBase::kHurgeValue))
        message = tr("This value cannot be negative.");
    else if (sameBound(range.first, VynValidatorBase::kTinyNonNull)
             && sameBound(range.second, VynValidatorBase::kHurgeValue))
        message = tr("This value cannot be null or negative.");
    else {
        const std::pair<QString, QString> texts = validator.rangeText();
        message = tr("This value is out of expected range (%1 to %2).").arg(texts.first, texts.second);
    }
    return false;
}

void SettingsWidget::connectModifiedSignals()
{
    for (QComboBox* combo : findChildren<QComboBox*>())
        connect(combo, SIGNAL(activated(int)), this, SIGNAL(modified()));
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, SIGNAL(textEdited(const QString&)), this, SIGNAL(modified()));
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        connect(button, SIGNAL(toggled(bool)), this, SIGNAL(modified()));
    for (QSpinBox* spin : findChildren<QSpinBox*>())
        connect(spin, SIGNAL(valueChanged(int)), this, SIGNAL(modified()));
    for (QDoubleSpinBox* spin : findChildren<QDoubleSpinBox*>())
        connect(spin, SIGNAL(valueChanged(double)), this, SIGNAL(modified()));
    for (QGroupBox* box : findChildren<QGroupBox*>())
        connect(box, SIGNAL(toggled(bool)), this, SIGNAL(modified()));
}

} // namespace VynSystem
