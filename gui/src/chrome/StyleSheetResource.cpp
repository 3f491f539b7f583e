// Loading of style-sheet resources for the title bar and the base widget.
#include "gui/src/chrome/StyleSheetResource.h"

#include <QFile>
#include <QWidget>

namespace VynSystem {

void appendStyleSheetResource(QWidget* widget, const QString& name)
{
    QFile file(QStringLiteral(":/Resources/") + name + QStringLiteral(".css"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray sheet = file.readAll();
    const int nul = sheet.indexOf('\0');
    if (nul >= 0)
        sheet.truncate(nul);
    widget->setStyleSheet(widget->styleSheet() + QString::fromUtf8(sheet));
}

} // namespace VynSystem
