// Containment of a tool's failure at the boundary between the event loop and the
// tool: the tool is stopped, the error shown, and the caller goes on.
#pragma once

#include <QString>

namespace VynSystem {

class AbstractTool;

// The text of the exception being handled: what() as UTF-8, or "Unexpected Error".
// Call only inside a catch block.
QString currentExceptionText();

// Inside a catch block: stops `tool` (when given; a failure of the stop itself is
// swallowed) and shows the caught exception through the application's error report.
void containToolFailure(AbstractTool* tool);

// Shows the caught exception through the application's error report.
void reportCurrentException();

} // namespace VynSystem
