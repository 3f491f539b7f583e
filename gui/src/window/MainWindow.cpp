// Defaults of the main window base: every operation reports that it did nothing.
#include "gui/MainWindow.h"

#include "gui/CheckNews.h"
#include "gui/ConnectorImpl.h"
#include "gui/ServiceHosts.h"

#include "core/VynCoreApplication.h"

#include <QTcpSocket>
#include <QUrl>

namespace VynSystem {

namespace {

constexpr int kWebPort = 80;
constexpr int kConnectionProbeMs = 3000;

} // namespace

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

void MainWindow::checkNews(bool interactive)
{
    VynCoreApplication& application = VynCoreApplication::instance();
    const quint16 app = application.getCurrentApp();
    if (app != VynCoreApplication::PatternApp && app != VynCoreApplication::MarkerApp)
        return;
    const QUrl site = QUrl::fromUserInput(newsSiteHost());
    QTcpSocket probe;
    probe.connectToHost(site.host(), quint16(site.port(kWebPort)));
    if (!probe.waitForConnected(kConnectionProbeMs)) {
        if (interactive)
            application.displayError(tr("Please connect to the internet to read the announcement."), QString(), nullptr);
        return;
    }
    probe.abort();
    if (!m_checkNews)
        m_checkNews = std::make_unique<CheckNews>();
    m_checkNews->check(interactive);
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
