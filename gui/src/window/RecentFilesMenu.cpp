// The recent-files menu of a main window, filled from the settings each time it
// opens; the derived windows keep the list and open the chosen file.
#include "gui/MainWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QSignalMapper>

namespace VynSystem {

namespace {

const char kRecentFilesKey[] = "main_window/recent";

} // namespace

void MainWindow::setRecentFilesMenu(QMenu* menu)
{
    m_recentFilesMenu = menu;
    if (menu)
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::updateRecentFilesMenu, Qt::UniqueConnection);
    delete m_recentFilesMapper;
    m_recentFilesMapper = new QSignalMapper(this);
    connect(m_recentFilesMapper, &QSignalMapper::mappedString, this, &MainWindow::recentFileSelected);
}

void MainWindow::updateRecentFilesMenu()
{
    if (!m_recentFilesMenu || !m_recentFilesMapper)
        return;
    m_recentFilesMenu->clear();
    const QStringList paths = QSettings().value(QLatin1String(kRecentFilesKey)).toStringList();
    for (const QString& path : paths) {
        const QFileInfo file(path);
        QAction* action = m_recentFilesMenu->addAction(file.completeBaseName());
        action->setStatusTip(path);
        action->setEnabled(file.exists());
        connect(action, &QAction::triggered, m_recentFilesMapper, qOverload<>(&QSignalMapper::map));
        m_recentFilesMapper->setMapping(action, path);
    }
}

void MainWindow::recentFileSelected(const QString&) {}

} // namespace VynSystem
