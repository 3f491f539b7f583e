// The GUI application object. Services go to the framework main window when there is
// one; otherwise the core answers, so libraries work the same in tools and in tests.
#include "gui/VynApplication.h"

#include "gui/KeypadManager.h"
#include "gui/MainWindow.h"
#include "gui/MdiChild.h"
#include "gui/ToolManager.h"
#include "gui/src/application/InlineHelpImpl.h"
#include "gui/src/application/TextConversionDialog.h"

#include "core/KeyboardMonitor.h"
#include "core/VynErrors.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QThread>

#include <memory>

namespace VynSystem {

namespace {

const char kErrorNoticeKey[] = "notice/error/aggressive";
const char kWarningNoticeKey[] = "notice/warning/aggressive";
const char kCompatLanguageKey[] = "compat/locale";
// The six-argument question's answer when nobody can be asked: no button chosen.
constexpr int kNoButtonChosen = -1;

// The QApplication this object made, destroyed with it; none when the program had one.
std::unique_ptr<QApplication>& ownedQtApplication()
{
    static std::unique_ptr<QApplication> application;
    return application;
}

QObject* ensureQtApplication(int& argc, char** argv)
{
    if (!QCoreApplication::instance())
        ownedQtApplication() = std::make_unique<QApplication>(argc, argv);
    return nullptr;
}

bool noticeEnabled(const char* key)
{
    return QSettings().value(QLatin1String(key), true).toBool();
}

bool onApplicationThread(const QObject& application)
{
    return QThread::currentThread() == application.thread();
}

} // namespace

VynApplication::VynApplication(int& argc, char** argv)
    : VynCoreApplication(ensureQtApplication(argc, argv))
{
    connect(this, &VynCoreApplication::selectLanguage, this, &VynApplication::onSelectLanguage);
    QCoreApplication::instance()->installEventFilter(&KeyboardMonitor::instance());
}

VynApplication::~VynApplication()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(&KeyboardMonitor::instance());
    m_documents.clear();
    ownedQtApplication().reset();
}

VynApplication& VynApplication::instance()
{
    auto* application = qobject_cast<VynApplication*>(&VynCoreApplication::instance());
    if (!application)
        VYN_THROW(FatalError, QCoreApplication::translate("Vynsystem::VynApplication",
                                                          "Application instance not created yet")
                                  );
    return *application;
}

MainWindow* VynApplication::frameworkMainWindow() const
{
    return qobject_cast<MainWindow*>(mainWindow());
}

void VynApplication::openFile(const QString& path)
{
    MainWindow* window = frameworkMainWindow();
    if (window && QFile::exists(path)) {
        window->openFile(path);
        return;
    }
    mOpenFiles.append(path);
}

void VynApplication::displayError(const QString& text, const QString& title, QWidget* parent)
{
    if (!noticeEnabled(kErrorNoticeKey) || !onApplicationThread(*this)) {
        VynCoreApplication::displayError(text, title, parent);
        return;
    }
    QMessageBox::critical(parent ? parent : mainWindow(), title.isEmpty() ? tr("Error") : title, text,
                          QMessageBox::Ok, QMessageBox::NoButton);
}

void VynApplication::displayWarning(const QString& text, const QString& title, QWidget* parent)
{
    if (!noticeEnabled(kWarningNoticeKey) || !onApplicationThread(*this)) {
        VynCoreApplication::displayWarning(text, title, parent);
        return;
    }
    QMessageBox::warning(parent ? parent : mainWindow(), title.isEmpty() ? tr("Warning") : title, text,
                         QMessageBox::Ok, QMessageBox::NoButton);
}

bool VynApplication::confirmContinue(const QString& text, const QString& title, QWidget* parent)
{
    if (!noticeEnabled(kWarningNoticeKey) || !onApplicationThread(*this))
        return VynCoreApplication::confirmContinue(text, title, parent);
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Cancel, parent ? parent : mainWindow());
    QPushButton* continueButton = box.addButton(tr("Continue"), QMessageBox::AcceptRole);
    box.exec();
    return box.clickedButton() == continueButton;
}

int VynApplication::confirmContinue(const QString& text, const QString& title, const QString& button0,
                                    const QString& button1, const QString& button2, QWidget* parent)
{
    // Widgets belong to the GUI thread: elsewhere nobody is asked.
    if (!noticeEnabled(kWarningNoticeKey) || !onApplicationThread(*this))
        return kNoButtonChosen;
    return QMessageBox::warning(parent ? parent : mainWindow(), title.isEmpty() ? tr("Warning") : title, text,
                                button0, button1, button2, 0, -1);
}

Console& VynApplication::console(LogLevel level)
{
    MainWindow* window = frameworkMainWindow();
    if (Console* console = window ? window->console() : nullptr) {
        console->setLevel(level);
        return *console;
    }
    return VynCoreApplication::console(level);
}

InlineHelp& VynApplication::inlineHelp(InfoLevel level)
{
    if (!frameworkMainWindow())
        return VynCoreApplication::inlineHelp(level);
    InlineHelp& help = InlineHelpImpl::forCurrentThread();
    help.setLevel(level);
    return help;
}

InfoBox& VynApplication::infobox()
{
    MainWindow* window = frameworkMainWindow();
    if (InfoBox* box = window ? window->infobox() : nullptr)
        return *box;
    return VynCoreApplication::infobox();
}

ConnectorImpl* VynApplication::connector()
{
    MainWindow* window = frameworkMainWindow();
    if (!window)
        VYN_INVALID_OPERATION();
    return window->connector();
}

ToolManager& VynApplication::toolManager() const
{
    MainWindow* window = frameworkMainWindow();
    ToolManager* manager = window ? window->toolManager() : nullptr;
    if (!manager)
        VYN_THROW(FatalError,
                  QCoreApplication::translate("Vynsystem::VynApplication", "No Tool Manager exists yet"));
    return *manager;
}

KeypadManager* VynApplication::keypadManager() const
{
    MainWindow* window = frameworkMainWindow();
    return window ? window->keypadManager() : nullptr;
}

void VynApplication::addDocument(DocumentPtr document)
{
    const bool registered = std::any_of(m_documents.begin(), m_documents.end(),
                                        [&document](const DocumentPtr& entry) { return entry.get() == document.get(); });
    if (!registered) {
        m_documents.append(document);
        if (MainWindow* window = frameworkMainWindow())
            window->createMdiChild(document);
    }
    // Listeners rebuild their indices on every announcement, also for a known document.
    emit documentAdded(document);
}

void VynApplication::removeDocument(DocumentPtr document)
{
    for (int index = 0; index < m_documents.size(); ++index) {
        if (m_documents.at(index).get() == document.get()) {
            m_documents.removeAt(index);
            emit documentRemoved(document);
            return;
        }
    }
}

DocumentPtr VynApplication::activeDocument() const
{
    MainWindow* window = frameworkMainWindow();
    MdiChild* child = window ? window->activeMdiChild() : nullptr;
    return child ? child->document() : DocumentPtr();
}

QListEx<DocumentPtr> VynApplication::documents() const
{
    return m_documents;
}

void VynApplication::emitDocumentAdded(DocumentPtr document)
{
    if (document)
        emit documentAdded(document);
}

void VynApplication::onSelectLanguage()
{
    TextConversionDialog dialog(mainWindow());
    dialog.fillLanguages(availableLangsForCompat());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int number = dialog.chosenLanguage();
    setCompatLanguage(number);
    if (dialog.permanent())
        QSettings().setValue(QLatin1String(kCompatLanguageKey), number);
}

} // namespace VynSystem
