// The one font of the text layouts: the family "Courier", backed on every machine by
// the same metric-compatible monospace face so that text boxes and layouts match.
#pragma once

#include "model/VynConjoinGlobal.h"

#include <QFont>
#include <QString>

namespace VynSystem {

class VYNCONJOIN_EXPORT TextFonts {
public:
    // The family every text metric is taken from.
    static QString family();
    // The file of the face registered under family() where the system may lack one.
    static QString substituteFile();

    // Registers the face and the family substitution for the running GUI application
    // (again after an application was replaced). Metrics need a QGuiApplication:
    // without one, FatalError "Wrong context" rather than a crash in the font code.
    static void ensureRegistered();

    // The family at a fractional point size (setPointSizeF), after ensureRegistered().
    static QFont font(double pointSize);
    // QFont(family(), size): integer point size, default weight, not italic.
    static QFont integerFont(int pointSize);

    // The model's resolution in dots per centimetre, fetched once per process;
    // FatalError "Unexpected value" when it is not positive.
    static double dotsPerCentimetre();
};

} // namespace VynSystem
