// Failures inside tools never reach the event loop: they are reported, once each.
#include "gui/src/tool/ToolFailure.h"

#include "gui/AbstractTool.h"

#include "core/VynCoreApplication.h"

#include <QCoreApplication>

#include <exception>

namespace VynSystem {

QString currentExceptionText()
{
    try {
        throw;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QCoreApplication::translate("VynSystem::VynApplication", "Unexpected Error");
    }
}

void reportCurrentException()
{
    VynCoreApplication::instance().displayError(currentExceptionText(), QString(), nullptr);
}

void containToolFailure(AbstractTool* tool)
{
    const QString text = currentExceptionText();
    if (tool) {
        try {
            tool->stop();
        } catch (...) {
            // The tool is already failing; its first error is the one the user needs.
        }
    }
    VynCoreApplication::instance().displayError(text, QString(), nullptr);
}

} // namespace VynSystem
