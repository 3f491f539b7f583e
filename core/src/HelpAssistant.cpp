// The help viewer runs as a separate process with one help collection per language
// and application below the program's folder.
#include "core/HelpAssistant.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QToolButton>

namespace VynSystem {

namespace {

const char kStartPage[] = "index.html";
const char kPageSuffix[] = ".html";
const char kHelpNamespace[] = "com.vynsystem.help";
const char kLanguageKey[] = "language";
constexpr int kStartTimeoutMs = 30000;
constexpr int kStopTimeoutMs = 3000;

QString programFolder()
{
    return QCoreApplication::applicationDirPath() + QDir::separator();
}

QString helpLanguage()
{
    QString language = QSettings().value(QLatin1String(kLanguageKey)).toString();
    if (language.isEmpty())
        language = QLocale::system().name();
    return language.toLower();
}

QString nameOfToolButton(const QToolButton& button)
{
    if (!button.objectName().isEmpty())
        return button.objectName();
    return button.defaultAction() ? button.defaultAction()->objectName() : QString();
}

} // namespace

HelpAssistant::HelpAssistant() = default;

HelpAssistant::~HelpAssistant()
{
    if (m_process && m_process->state() == QProcess::Running) {
        m_process->terminate();
        m_process->waitForFinished(kStopTimeoutMs);
    }
    delete m_process;
}

QString HelpAssistant::pageFor(const QString& name)
{
    return name.isEmpty() ? QString::fromLatin1(kStartPage) : name + QLatin1String(kPageSuffix);
}

QString HelpAssistant::pageUrl(const QString& page)
{
    return QStringLiteral("qthelp://") + QLatin1String(kHelpNamespace) + QStringLiteral("/doc/") + page;
}

QString HelpAssistant::program()
{
    return programFolder() + QStringLiteral("assistant");
}

QStringList HelpAssistant::arguments()
{
    const QString collection = QStringLiteral("%1help/%2/%3.qhc")
                                   .arg(programFolder(), helpLanguage(), QCoreApplication::applicationName());
    return {QStringLiteral("-collectionFile"), collection, QStringLiteral("-enableRemoteControl")};
}

QString HelpAssistant::pageAt(const QPoint& position)
{
    QWidget* topLevel = QApplication::topLevelAt(position);
    if (!topLevel)
        return pageFor(QString());
    QWidget* child = topLevel->childAt(topLevel->mapFromGlobal(position));
    QString name;
    if (auto* menu = qobject_cast<QMenu*>(topLevel)) {
        QAction* action = menu->actionAt(menu->mapFromGlobal(position));
        name = action ? action->objectName() : QString();
    } else if (child) {
        if (auto* button = qobject_cast<QToolButton*>(child))
            name = nameOfToolButton(*button);
        else
            name = qobject_cast<QDialog*>(topLevel) ? topLevel->objectName() : child->objectName();
    } else {
        name = topLevel->objectName();
    }
    return pageFor(name);
}

bool HelpAssistant::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_F1 && key != Qt::Key_Help)
        return false;
    showPage(pageAt(QCursor::pos()));
    return true;
}

bool HelpAssistant::startAssistant()
{
    if (!m_process)
        m_process = new QProcess();
    if (m_process->state() == QProcess::Running)
        return true;
    m_process->start(program(), arguments(), QIODevice::ReadWrite);
    return m_process->waitForStarted(kStartTimeoutMs);
}

void HelpAssistant::showPage(const QString& page)
{
    if (!startAssistant())
        return;
    m_process->write(QByteArray("SetSource ") + pageUrl(page).toLocal8Bit() + '\n');
}

} // namespace VynSystem
