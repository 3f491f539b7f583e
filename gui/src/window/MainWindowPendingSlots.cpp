// Slots of the main window whose dialogs come with the help, update and share
// features; until then they only log that they were asked.
#include "gui/MainWindow.h"

#include <QtDebug>

namespace VynSystem {

void MainWindow::onCheckUpdates()
{
    qInfo() << "MainWindow: update check requested";
}

void MainWindow::onlineHelp()
{
    qInfo() << "MainWindow: online help requested";
}

void MainWindow::onOpenShare()
{
    qInfo() << "MainWindow: opening a share requested";
}

void MainWindow::onAboutVYN()
{
    qInfo() << "MainWindow: product information requested";
}

} // namespace VynSystem
