// Defaults of the main window base: every operation reports that it did nothing.
#include "gui/MainWindow.h"

#include "gui/CheckNews.h"
#include "gui/ConnectorImpl.h"
#include "gui/DocumentView.h"
#include "gui/InfoStatus.h"
#include "gui/MdiChild.h"
#include "gui/ServiceHosts.h"
#include "gui/VynApplication.h"
#include "gui/VynLabel.h"
#include "gui/src/tool/ToolFailure.h"

#include "core/DefaultLogger.h"
#include "core/HelpAssistant.h"
#include "core/RuntimeConfig.h"
#include "core/VynSettings.h"
#include "core/VynColor.h"
#include "core/VynCoreApplication.h"
#include "core/VynCursor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopWidget>
#include <QDomDocument>
#include <QHBoxLayout>
#include <QToolButton>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTcpSocket>
#include <QUndoGroup>
#include <QUrl>

namespace VynSystem {

namespace {

constexpr int kWebPort = 80;
constexpr int kConnectionProbeMs = 3000;
const char kBackgroundColorKey[] = "view/background_color";
const char kPositionKey[] = "main_window/pos";
const char kSizeKey[] = "main_window/size";
const char kStateKey[] = "main_window/window_state";
const QPoint kDefaultPosition(200, 200);
constexpr int kDefaultState = Qt::WindowActive;
constexpr InfoLevel kStatusTipLevel = 3;
const char* const kAllowedBackgrounds[] = {"#FFFFFF", "#000000", "#3C3C3C"};

QPalette drawingPalette(const QColor& background)
{
    QPalette palette;
    if (!background.isValid())
        return palette;
    const QColor foreground = VynColor::chooseForegroundColor(background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, foreground);
    palette.setColor(QPalette::WindowText, foreground);
    return palette;
}

} // namespace

QListEx<QByteArray> MainWindow::m_custom_tools;

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_undoGroup(new QUndoGroup(this))
    , m_helpAssistant(std::make_unique<HelpAssistant>())
{
    installEventFilter(m_helpAssistant.get());
    setAttribute(Qt::WA_StyledBackground);
    VynCoreApplication::instance().setMainWindow(this);
    readSettings();
}

MainWindow::~MainWindow()
{
    removeEventFilter(m_helpAssistant.get());
    VynCoreApplication& application = VynCoreApplication::instance();
    if (application.mainWindow() == this)
        application.setMainWindow(nullptr);
}

InfoBox* MainWindow::infobox() const
{
    return m_infoBox;
}

Console* MainWindow::console() const
{
    return nullptr;
}

ToolManager* MainWindow::toolManager() const
{
    return nullptr;
}

KeypadManager* MainWindow::keypadManager() const
{
    return nullptr;
}

MdiChild* MainWindow::createMdiChild(DocumentPtr)
{
    return nullptr;
}

VynLabel* MainWindow::inlineHelpLabel() const
{
    return m_inlineHelpLabel;
}

MdiChild* MainWindow::activeMdiChild() const
{
    return qobject_cast<MdiChild*>(centralWidget());
}

QListEx<MdiChild*> MainWindow::mdiChildren() const
{
    QListEx<MdiChild*> children;
    if (MdiChild* child = activeMdiChild())
        children.append(child);
    return children;
}

MdiChild* MainWindow::getMdiChild(DocumentPtr document) const
{
    MdiChild* child = activeMdiChild();
    return child && child->document().get() == document.get() ? child : nullptr;
}

void MainWindow::createSubWindow(MdiChild* child)
{
    createSubWindow(static_cast<QWidget*>(child));
    connect(child, &MdiChild::docTitleChanged, this, &QWidget::setWindowTitle);
    connect(child, &MdiChild::stateChanged, this, &MainWindow::onMdiStateChanged);
    const QColor background = sceneBgColor();
    if (background.isValid())
        child->setPalette(drawingPalette(background));
}

void MainWindow::createSubWindow(QWidget* widget)
{
    // The old widget may be the sender of the call that got us here.
    if (QWidget* previous = takeCentralWidget())
        previous->deleteLater();
    setCentralWidget(widget);
}

QUndoGroup* MainWindow::getUndoGroup() const
{
    return m_undoGroup;
}

void MainWindow::setUndoGroup(QUndoGroup* group)
{
    if (group == m_undoGroup)
        return;
    delete m_undoGroup;
    m_undoGroup = group;
}

QColor MainWindow::sceneBgColor() const
{
    const QColor fallback = QApplication::palette().color(QPalette::Base);
    const QVariant stored = QSettings().value(QLatin1String(kBackgroundColorKey));
    QColor color;
    if (stored.canConvert<QColor>() && stored.userType() == QMetaType::QColor)
        color = stored.value<QColor>();
    else
        color.setNamedColor(stored.toString());
    if (!color.isValid())
        return fallback;
    for (const char* allowed : kAllowedBackgrounds) {
        if (color == QColor(QLatin1String(allowed)))
            return color;
    }
    return fallback;
}

void MainWindow::setSceneBgColor(const QColor& color)
{
    QSettings settings;
    if (color.isValid())
        settings.setValue(QLatin1String(kBackgroundColorKey), color.name());
    else
        settings.remove(QLatin1String(kBackgroundColorKey));
    applyInvertedMode(color);
    const QPalette palette = drawingPalette(color);
    for (MdiChild* child : mdiChildren())
        child->setPalette(palette);
}

void MainWindow::applyInvertedMode(const QColor& background)
{
    const bool inverted = background.isValid() && VynColor::chooseForegroundColor(background) == QColor(Qt::white);
    VynCursor::setInverted(inverted);
    VynColor::setInverted(inverted);
}

void MainWindow::initWidgets(const QListEx<MdiAction>& actions)
{
    if (!m_infoBox) {
        m_inlineHelpLabel = new VynLabel();
        auto* panel = new InfoStatus();
        m_infoBox = panel;
        statusBar()->addPermanentWidget(m_inlineHelpLabel, 1);
        statusBar()->addPermanentWidget(panel, 0);
        const quint16 app = VynCoreApplication::instance().getCurrentApp();
        if (app == VynCoreApplication::PatternApp || app == VynCoreApplication::MarkerApp)
            addNewsButton();
    }
    m_mdiActions = actions;
    for (const MdiAction& entry : actions) {
        if (entry.signal && entry.slot)
            connectMdi(entry.action, entry.signal, entry.slot);
    }
    applyInvertedMode(sceneBgColor());
    menuBar();
}

void MainWindow::addNewsButton()
{
    auto* container = new QWidget(statusBar());
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    auto* button = new QToolButton(container);
    button->setObjectName(QStringLiteral("statusNewsButton"));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::ClickFocus);
    button->setContentsMargins(0, 0, 0, 0);
    if (shareProgram()) {
        button->setToolTip(tr("Online Help"));
        button->setIcon(QIcon(QStringLiteral(":/images/online_help.png")));
        connect(button, &QToolButton::pressed, this, &MainWindow::onlineHelp);
    } else {
        button->setToolTip(tr("Announcement"));
        button->setIcon(QIcon(QStringLiteral(":/images/notif-new.png")));
        connect(button, &QToolButton::pressed, this, [this] { checkNews(true); });
    }
    layout->addWidget(button);
    statusBar()->addPermanentWidget(container, 0);
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        if (!tip.isEmpty())
            GetInlineHelp(kStatusTipLevel) << tip << endLine;
    }
    return QMainWindow::event(event);
}

void MainWindow::refreshAll()
{
    MdiChild* child = activeMdiChild();
    if (DocumentView* view = child ? child->documentView() : nullptr)
        view->refreshAll();
}

void MainWindow::onlineStatusChanged(bool online)
{
    emit networkState(online);
}

void MainWindow::resetWidgetsState() {}

void MainWindow::onNews() {}

void MainWindow::readSettings()
{
    static QSize defaultSize(400, 400);
    QPoint defaultPosition = kDefaultPosition;
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    if (QApplication::desktop()->screenCount() <= 1) {
        defaultSize = QApplication::desktop()->geometry().size();
        defaultPosition = QPoint(0, 0);
    }
    QT_WARNING_POP
    const QSettings settings;
    // Later windows of the process open where the first one did.
    static const QPoint position = settings.value(QLatin1String(kPositionKey), defaultPosition).toPoint();
    const QSize size = settings.value(QLatin1String(kSizeKey), defaultSize).toSize();
    Qt::WindowStates state(settings.value(QLatin1String(kStateKey), kDefaultState).toInt());
    if (state.testFlag(Qt::WindowMinimized))
        state = Qt::WindowNoState;
    move(position);
    resize(size);
    setWindowState(state);
}

void MainWindow::writeSettings()
{
    QSettings settings;
    settings.setValue(QLatin1String(kPositionKey), pos());
    settings.setValue(QLatin1String(kSizeKey), size());
    settings.setValue(QLatin1String(kStateKey), int(windowState()));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    bool closed = true;
    if (MdiChild* child = activeMdiChild())
        closed = child->close();
    writeSettings();
    if (closed)
        event->accept();
    else
        event->ignore();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_connector)
        updateActionsState();
}

bool MainWindow::onFileClose()
{
    MdiChild* child = activeMdiChild();
    if (!child || !child->close())
        return false;
    try {
        // Qt hides the closed child and deletes it later: it is still usable here.
        setCentralWidget(new QWidget());
        VynApplication::instance().removeDocument(child->document());
        updateActionsState(nullptr);
        setWindowTitle(QCoreApplication::applicationName());
        return true;
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

void MainWindow::onMdiStateChanged(DocumentStateChange change)
{
    if (change == ContentChangedQuietly)
        return;
    if (activeMdiChild() && sender() == activeMdiChild())
        updateActionsState();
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

namespace {

constexpr int kToolConfigIndent = 1;

// The first child element of `root` named `tag` whose `attribute` reads `value`.
QDomElement findByAttribute(const QDomElement& root, const QString& tag, const QString& attribute,
                            const QString& value)
{
    for (QDomElement element = root.firstChildElement(tag); !element.isNull();
         element = element.nextSiblingElement(tag)) {
        if (element.attribute(attribute) == value)
            return element;
    }
    return QDomElement();
}

// A fragment's tool box or tool bar joins the one of the same mode or title; anything
// else, and a box or bar without a match, is added whole to the root element. (Added
// to a leading XML declaration or comment it would vanish from the text.)
void mergeFragmentNode(QDomDocument& document, const QDomNode& node)
{
    QDomElement root = document.documentElement();
    QDomElement target;
    if (node.isElement()) {
        const QDomElement element = node.toElement();
        // Tool boxes pair by mode, tool bars by title, both compared as text.
        const QString key = element.tagName() == QLatin1String("toolbox")   ? QStringLiteral("mode")
                            : element.tagName() == QLatin1String("toolbar") ? QStringLiteral("title")
                                                                             : QString();
        if (!key.isEmpty())
            target = findByAttribute(root, element.tagName(), key, element.attribute(key));
    }
    if (target.isNull()) {
        root.appendChild(document.importNode(node, true));
        return;
    }
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        target.appendChild(document.importNode(child, true));
}

} // namespace

void MainWindow::appendCustomTools(QString& xml)
{
    QDomDocument document;
    QString error;
    int line = 0;
    int column = 0;
    if (!document.setContent(xml, false, &error, &line, &column)) {
        // Replacing it would lose every tool of the window: it stays as it is.
        qWarning().noquote() << QStringLiteral("Tool configuration left unchanged: %1 at line %2, column %3")
                                    .arg(error)
                                    .arg(line)
                                    .arg(column);
        return;
    }
    for (const QByteArray& fragment : m_custom_tools) {
        const RuntimeConfig config(fragment);
        const QDomElement fragmentRoot = config.content().documentElement();
        for (QDomNode node = fragmentRoot.firstChild(); !node.isNull(); node = node.nextSibling())
            mergeFragmentNode(document, node);
    }
    xml = document.toString(kToolConfigIndent);
}

void MainWindow::onBrowseNews() {}

} // namespace VynSystem
