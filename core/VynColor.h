// Colours of the drawing surface: the text colour that stands out on a background,
// and the process-wide switch for drawing on a dark background.
#pragma once

#include "core/VynCoreGlobal.h"

#include <QColor>

namespace VynSystem {

class VYNCORE_EXPORT VynColor {
public:
    // White on dark backgrounds (luminance 150 or less), black otherwise and for an
    // invalid background.
    static QColor chooseForegroundColor(const QColor& background);
    static bool isInverted();
    static void setInverted(bool inverted);
};

} // namespace VynSystem
