// The number checks and change signals the dialog base and the settings pages share.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>

class QObject;

namespace VynSystem {

class VynValidatorBase;

namespace InputChecks {

// The number validator of a field, or null when it has none of ours.
const VynValidatorBase* numberValidator(const QLineEdit* edit);
// Only fields the user can see and edit are examined.
bool isExamined(const QLineEdit* edit);
// False with the user's message when `validator` refuses `text`; a group separator
// makes the text no number when `rejectGroupSeparator` is set.
bool checkNumber(const QString& text, const VynValidatorBase& validator, bool rejectGroupSeparator,
                 QString& message);
// The first examined field whose number `isValid(text, validator, message)` refuses;
// null when every field passes.
template <class IsValid>
QLineEdit* firstRefusedField(const QWidget& root, QString& message, IsValid isValid)
{
    for (QLineEdit* edit : root.findChildren<QLineEdit*>()) {
        if (!isExamined(edit))
            continue;
        const VynValidatorBase* validator = numberValidator(edit);
        if (validator && !isValid(edit->text(), *validator, message))
            return edit;
    }
    return nullptr;
}
// Connects every editing signal of the fields below `root` to `signal` of `receiver`.
void connectEditSignals(QWidget& root, QObject& receiver, const char* signal);

} // namespace InputChecks
} // namespace VynSystem
