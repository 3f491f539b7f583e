// The settings page base. Its number check relies on the validator alone: unlike the
// dialog base it does not look for the locale's group separator.
#include "gui/SettingsWidget.h"

#include "gui/src/dialog/InputChecks.h"

#include "core/LengthUnit.h"
#include "core/VynValidatorBase.h"

#include <QLineEdit>

namespace VynSystem {

SettingsWidget::SettingsWidget(QWidget* parent)
    : QWidget(parent)
{
}

SettingsWidget::~SettingsWidget() = default;

void SettingsWidget::resetload() {}

void SettingsWidget::updateUnit(const LengthUnit&, const LengthUnit&) {}

QLineEdit* SettingsWidget::validateInputs(QString& message)
{
    return InputChecks::firstRefusedField(*this, message, [this](const QString& text, const VynValidatorBase& validator,
                                                                 QString& refusal) {
        return isValidNumber(text, validator, refusal);
    });
}

bool SettingsWidget::isValidNumber(const QString& text, const VynValidatorBase& validator, QString& message)
{
    return InputChecks::checkNumber(text, validator, /*rejectGroupSeparator=*/false, message);
}

void SettingsWidget::connectModifiedSignals()
{
    InputChecks::connectEditSignals(*this, *this, SIGNAL(modified()));
}

} // namespace VynSystem
