// Reporting of the exception being handled, as every graphical handler does it.
#include "gui/GuiErrors.h"

#include "core/VynCoreApplication.h"

#include <QCoreApplication>

#include <exception>

namespace VynSystem {

void showCurrentException()
{
    QString message;
    try {
        throw;
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QCoreApplication::translate("VynSystem::VynApplication", "Unexpected Error");
    }
    VynCoreApplication::instance().displayError(message, QString(), nullptr);
}

} // namespace VynSystem
