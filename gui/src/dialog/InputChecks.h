// The number checks and change signals the dialog base and the settings pages share.
#pragma once

#include <QString>

class QLineEdit;
class QObject;
class QWidget;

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
// Connects every editing signal of the fields below `root` to `signal` of `receiver`.
void connectEditSignals(QWidget& root, QObject& receiver, const char* signal);

} // namespace InputChecks
} // namespace VynSystem
