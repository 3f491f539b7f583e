// The handler convention of the graphical entry points: an exception caught there is
// shown through the core application's error report, never let into Qt's event loop.
#pragma once

#include "gui/VynGuiGlobal.h"

namespace VynSystem {

// Call only inside a catch block: shows what() of a std::exception, or the translated
// "Unexpected Error" for anything else, with an empty title and no parent.
VYNGUI_EXPORT void showCurrentException();

} // namespace VynSystem
