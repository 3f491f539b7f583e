// Defaults of the main window base: every operation reports that it did nothing.
#include "gui/MainWindow.h"

#include "gui/ConnectorImpl.h"

#include "core/VynCoreApplication.h"

namespace VynSystem {

QListEx<QByteArray> MainWindow::m_custom_tools;

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    VynCoreApplication::instance().setMainWindow(this);
}

MainWindow::~MainWindow()
{
    VynCoreApplication& application = VynCoreApplication::instance();
    if (application.mainWindow() == this)
        application.setMainWindow(nullptr);
}

bool MainWindow::openFile(const QString&, const QByteArray&, const QString&, const QString&)
{
    return false;
}

bool MainWindow::newFile(const QString&, const QString&, const QString&, const QString&)
{
    return false;
}

void MainWindow::voiceCommand(const QStringList&) {}

void MainWindow::recoveryFile(const QString&, const QString&) {}

ConnectorImpl* MainWindow::connector() const
{
    return m_connector.get();
}

void MainWindow::setConnector(boost::shared_ptr<ConnectorImpl> connector)
{
    m_connector = std::move(connector);
}

void MainWindow::registerCustomToolWidgets(const QByteArray& document)
{
    m_custom_tools.append(document);
}

const QListEx<QByteArray>& MainWindow::customWidgets()
{
    return m_custom_tools;
}

void MainWindow::onBrowseNews() {}

} // namespace VynSystem
