// The core's application object. Without a GUI it never blocks on a user:
// warnings go to the log, questions are declined and file dialogs choose nothing.
#include "core/VynCoreApplication.h"

#include "core/InfoBox.h"
#include "core/RuntimeConfig.h"
#include "core/VynErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocale>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTextCodec>
#include <QtDebug>

#include <atomic>
#include <limits>
#include <map>
#include <memory>

namespace VynSystem {

namespace {

std::atomic<VynCoreApplication*> s_liveApplication{nullptr};

const char kAutoSaveFolderKey[] = "autosave/folder";
const char kAutoSaveIntervalKey[] = "autosave/interval";
const char kCompatCodecKey[] = "compat/locale";
const char kSharedWorkCopyName[] = "shared-work.json";
constexpr int kDefaultAutoSaveIntervalSeconds = 600;
// Used when the application's version text names no major.minor.
constexpr int kDefaultVersion = 1000;
constexpr int kVersionMajorFactor = 1000;
constexpr double kScreenDotsPerInch = 96.0;
constexpr double kCentimetresPerInch = 2.54;

// Setting values 1.. pick these; 0 or anything else means the system locale's codec.
const char* const kCompatCodecNames[] = {"Shift_JIS", "EUC-KR", "ISO-8859-2", "KOI8-R",
                                         "GB18030", "Big5", "ISO-8859-1"};

#ifndef VYN_BUILD_NUMBER
#define VYN_BUILD_NUMBER "0"
#endif
const char kBuildNumber[] = VYN_BUILD_NUMBER;

// Console and help lines of a program without a window go to the log.
class LoggedConsole final : public Console {
public:
    void print(const QString& text, bool /*endLine*/) override { qInfo().noquote() << text; }
};

class LoggedInlineHelp final : public InlineHelp {
public:
    explicit LoggedInlineHelp(InfoLevel level)
        : InlineHelp(level, 0)
    {
    }

protected:
    void printLine(const std::u16string& line) override
    {
        qInfo().noquote() << QString::fromStdU16String(line);
    }
};

// Readouts of a program without a window are not shown anywhere.
class SilentInfoBox final : public InfoBox {
public:
    void setMousePos(const GeoPoint2D&) override {}
    void showItem(ItemFlag, const QString&) override {}
    void showItem(ItemFlag, int) override {}
    void showItem(ItemFlag, double, bool) override {}
    void clearItems(ItemFlags) override {}
};

// Characters that Windows file systems refuse in a name; refused everywhere so that
// documents travel.
const char kForbiddenFileNameCharacters[] = "\\:*?\"<>|";

QString defaultAutoSaveFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/autosave");
}

} // namespace

VynCoreApplication::VynCoreApplication(QObject* parent)
    : QObject(parent)
{
    VynCoreApplication* expected = nullptr;
    if (!s_liveApplication.compare_exchange_strong(expected, this))
        VYN_INVALID_OPERATION();
}

VynCoreApplication::~VynCoreApplication()
{
    VynCoreApplication* expected = this;
    s_liveApplication.compare_exchange_strong(expected, nullptr);
}

VynCoreApplication& VynCoreApplication::instance()
{
    if (VynCoreApplication* live = s_liveApplication.load())
        return *live;
    // Not registered as live, so a program may still make its own afterwards.
    static VynCoreApplication headless{ConstructHeadless{}};
    return headless;
}

VynCoreApplication::VynCoreApplication(ConstructHeadless)
    : QObject(nullptr)
{
}

int VynCoreApplication::version() const
{
    const QStringList parts = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    if (parts.size() < 2)
        return kDefaultVersion;
    bool majorOk = false;
    bool minorOk = false;
    const int major = parts.at(0).toInt(&majorOk);
    const int minor = parts.at(1).toInt(&minorOk);
    if (!majorOk || !minorOk || major < 0 || minor < 0 || minor >= kVersionMajorFactor
        || major > std::numeric_limits<int>::max() / kVersionMajorFactor - 1)
        return kDefaultVersion;
    return major * kVersionMajorFactor + minor;
}

QDir VynCoreApplication::pluginsDir() const
{
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cd(QStringLiteral("plugins")); // stays on the program's folder when absent
    return dir;
}

const RuntimeConfig& VynCoreApplication::runtimeConfig() const
{
    if (!m_runtimeConfig) {
        const QFileInfo program(QCoreApplication::applicationFilePath());
        QFile file(program.absoluteDir().absoluteFilePath(program.completeBaseName() + QStringLiteral(".xml")));
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        m_runtimeConfig = std::make_unique<RuntimeConfig>(bytes);
    }
    return *m_runtimeConfig;
}

QDir VynCoreApplication::appDataLocation() const
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!path.isEmpty())
        QDir().mkpath(path);
    return QDir(path);
}

QString VynCoreApplication::applicationShortName() const
{
    const QString name = QCoreApplication::applicationName();
    if (!name.isEmpty())
        return name;
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString VynCoreApplication::language() const
{
    const QString name = QLocale().name();
    // Simplified and traditional Chinese are different written languages.
    if (name.startsWith(QLatin1String("zh_")))
        return name;
    return name.section(QLatin1Char('_'), 0, 0);
}

QString VynCoreApplication::buildNumberStr() const
{
    return QString::fromLatin1(kBuildNumber);
}

quint16 VynCoreApplication::getCurrentApp() const
{
    return m_currentApp;
}

void VynCoreApplication::setCurrentApp(quint16 app)
{
    VYN_REQUIRE(app == PatternApp || app == MarkerApp);
    m_currentApp = app;
}

QStringList VynCoreApplication::mOpenFiles;

int VynCoreApplication::buildNumber() const
{
    return buildNumberStr().toInt();
}

QString VynCoreApplication::fullName() const
{
    return QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion();
}

QString VynCoreApplication::formatVersionNumber(int version)
{
    if (version == 0)
        return QCoreApplication::applicationVersion();
    return QStringLiteral("%1.%2").arg(version / kVersionMajorFactor).arg(version % kVersionMajorFactor);
}

QString VynCoreApplication::currentDocPath() const
{
    return m_currentDocPath;
}

void VynCoreApplication::setCurrentDocPath(const QString& folder)
{
    m_currentDocPath = folder;
}

bool VynCoreApplication::validateFileName(const QString& name)
{
    for (const QChar character : QFileInfo(name).fileName()) {
        if (character.unicode() < 0x20 || QLatin1String(kForbiddenFileNameCharacters).contains(character))
            return false;
    }
    return true;
}

QList<QPair<int, QString>> VynCoreApplication::availableLangsForCompat() const
{
    QList<QPair<int, QString>> languages;
    languages.append(qMakePair(-1, QStringLiteral("Unicode")));
    languages.append(qMakePair(0, QString::fromLatin1(QTextCodec::codecForLocale()->name())));
    int number = 1;
    for (const char* name : kCompatCodecNames)
        languages.append(qMakePair(number++, QString::fromLatin1(name)));
    return languages;
}

int VynCoreApplication::compatLanguage() const
{
    return m_compatLanguage >= 0 ? m_compatLanguage : QSettings().value(kCompatCodecKey, 0).toInt();
}

void VynCoreApplication::setCompatLanguage(int number)
{
    m_compatLanguage = number;
}

InfoBox& VynCoreApplication::infobox()
{
    static SilentInfoBox box;
    return box;
}

QTextCodec* VynCoreApplication::codecForCompat() const
{
    const int choice = compatLanguage();
    constexpr int codecCount = int(sizeof kCompatCodecNames / sizeof kCompatCodecNames[0]);
    if (choice >= 1 && choice <= codecCount) {
        if (QTextCodec* codec = QTextCodec::codecForName(kCompatCodecNames[choice - 1]))
            return codec;
    }
    return QTextCodec::codecForLocale();
}

double VynCoreApplication::defaultDPCM(bool /*horizontal*/) const
{
    // Without a screen both directions take the conventional screen resolution.
    return kScreenDotsPerInch / kCentimetresPerInch;
}

bool VynCoreApplication::saveLocalFile(const QJsonObject& work, const QString& folder) const
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    QSaveFile file(QDir(folder).filePath(QLatin1String(kSharedWorkCopyName)));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(work).toJson(QJsonDocument::Compact));
    return file.commit();
}

QPair<QString, int> VynCoreApplication::autoSave() const
{
    const QSettings settings;
    QString folder = settings.value(kAutoSaveFolderKey).toString();
    if (!settings.contains(kAutoSaveFolderKey)) {
        // Documents only auto-save into a folder that exists; nothing else makes the
        // default one on a fresh installation. It holds copies of the user's work.
        folder = defaultAutoSaveFolder();
        if (!folder.isEmpty() && !QFileInfo::exists(folder) && QDir().mkpath(folder))
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return qMakePair(folder, settings.value(kAutoSaveIntervalKey, kDefaultAutoSaveIntervalSeconds).toInt());
}

void VynCoreApplication::setAutoSave(const QString& folder, int intervalSeconds)
{
    VYN_REQUIRE(intervalSeconds > 0);
    if (autoSave() == qMakePair(folder, intervalSeconds))
        return;
    QSettings settings;
    settings.setValue(kAutoSaveFolderKey, folder);
    settings.setValue(kAutoSaveIntervalKey, intervalSeconds);
    emit autoSaveSettingChanged();
}

QWidget* VynCoreApplication::mainWindow() const
{
    return m_mainWindow;
}

void VynCoreApplication::setMainWindow(QWidget* window)
{
    m_mainWindow = window;
}

ConnectorImpl* VynCoreApplication::connector()
{
    return nullptr;
}

void VynCoreApplication::displayError(const QString& message, const QString& title, QWidget*)
{
    qCritical().noquote() << (title.isEmpty() ? message : title + QStringLiteral(": ") + message);
}

void VynCoreApplication::displayWarning(const QString& message, const QString& title, QWidget*)
{
    qWarning().noquote() << (title.isEmpty() ? message : title + QStringLiteral(": ") + message);
}

bool VynCoreApplication::confirmContinue(const QString& text, const QString& title, QWidget*)
{
    // Nobody can answer: going on unasked could lose the user's data.
    qInfo().noquote() << "Declined without a user:" << (title.isEmpty() ? text : title + QStringLiteral(": ") + text);
    return false;
}

QString VynCoreApplication::getOpenFileName(const QStringList&, const QString&, const QString&, int* filterIndex,
                                            QWidget*)
{
    if (filterIndex)
        *filterIndex = -1;
    return QString();
}

QString VynCoreApplication::getExistingDirectory(const QString&, const QString&, QWidget*)
{
    return QString();
}

} // namespace VynSystem

namespace VynSystem {

QString VynCoreApplication::getSaveFileName(const QStringList&, const QString&, const QString&, int*, QWidget*)
{
    return QString();
}

Console& VynCoreApplication::console(LogLevel level)
{
    static LoggedConsole console;
    console.setLevel(level);
    return console;
}

InlineHelp& VynCoreApplication::inlineHelp(InfoLevel level)
{
    // One channel per level, made on first use; the GUI thread is the only writer.
    static std::map<InfoLevel, std::unique_ptr<LoggedInlineHelp>> channels;
    std::unique_ptr<LoggedInlineHelp>& channel = channels[level];
    if (!channel)
        channel = std::make_unique<LoggedInlineHelp>(level);
    return *channel;
}

} // namespace VynSystem
