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
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (!InputChecks::isExamined(edit))
            continue;
        const VynValidatorBase* validator = InputChecks::numberValidator(edit);
        if (validator && !isValidNumber(edit->text(), *validator, message))
            return edit;
    }
    return nullptr;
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
