// Style sheets kept as resources under ":/Resources/<name>.css".
#pragma once

class QString;
class QWidget;

namespace VynSystem {

// Appends the sheet, read up to its first NUL byte, to widget's style sheet;
// a missing resource changes nothing.
void appendStyleSheetResource(QWidget* widget, const QString& name);

} // namespace VynSystem
