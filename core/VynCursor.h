// The cursors of the drawing surface, with the process-wide switch for drawing on a
// dark background.
#pragma once

#include "core/VynCoreGlobal.h"

#include <QCursor>

namespace VynSystem {

class VYNCORE_EXPORT VynCursor {
public:
    // The cursor shown while Alt offers the tools' option.
    static QCursor option();
    static bool isInverted();
    static void setInverted(bool inverted);
};

} // namespace VynSystem
