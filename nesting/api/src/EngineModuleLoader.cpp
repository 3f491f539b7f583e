// Finding engine modules, keeping the user's list of engines and making engines by
// name. Listing loads each module only long enough to ask its name; creating keeps
// the module loaded and its factory for the rest of the process.
#include "nesting/api/EngineModuleLoader.h"

#include "nesting/api/Engine.h"
#include "nesting/api/EnginePlugin.h"

#include "core/DefaultLogger.h"
#include "core/VynCoreApplication.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QMessageBox>
#include <QSaveFile>

#include <algorithm>

namespace VynSystem {

const QString EngineModuleLoader::s_VYN_tessaro_name = QStringLiteral("VYN Tessaro");
const QString EngineModuleLoader::s_VYN_Estimate_name = QStringLiteral("VYN Videdero");
const QString EngineModuleLoader::s_morphel_name = QStringLiteral("Morphel");
const QString EngineModuleLoader::s_nester_name = QStringLiteral("Nester");
const QString EngineModuleLoader::s_vyn_online_nester_name = QStringLiteral("VYN Online Nesting");
const QString EngineModuleLoader::s_config_name = QStringLiteral("engines.conf");

namespace {

const QString kEngineListFolder = QStringLiteral("engines");
const QString kEngineModuleFolder = QStringLiteral("engines/VYNOnlineNesting");
const QString kOptimizationModuleFolder = QStringLiteral("optimization");
const QString kOnlineNestingProgram = QStringLiteral("VYNOnlineNesting");
constexpr LogLevel kFailureLogLevel = 2;

// Module file names as the installers name them, and the names users know them by.
struct ModuleDisplayName {
    const char* moduleName;
    const QString& displayName;
};
const ModuleDisplayName kModuleDisplayNames[] = {
    {"VYNTessaro", EngineModuleLoader::s_VYN_tessaro_name},
    {"Morphel", EngineModuleLoader::s_morphel_name},
    {"Dravik", EngineModuleLoader::s_nester_name},
    {"VYNEstimate", EngineModuleLoader::s_VYN_Estimate_name},
    {"VYNOnlineNesting", EngineModuleLoader::s_vyn_online_nester_name},
};

QString displayNameOf(const QString& moduleName)
{
    for (const ModuleDisplayName& entry : kModuleDisplayNames) {
        if (moduleName == QLatin1String(entry.moduleName))
            return entry.displayName;
    }
    return moduleName;
}

void logNoEngine(const QString& name)
{
    DefaultLogger(kFailureLogLevel)
        << QCoreApplication::translate("Vynsystem::EngineModuleLoader", "No engine named %1 for automatic marker.").arg(name)
        << endLine;
}

// Listing unloads the module again: a name that still points into its constant data
// would dangle, so the name is copied out first.
QString detachedCopy(const QString& text)
{
    return QString(text.constData(), text.size());
}

EngineFactory* loadFactory(const QString& path)
{
    EnginePlugin::Loader loader(path);
    auto* factory = dynamic_cast<EngineFactory*>(loader.load());
    if (factory)
        loader.release();
    return factory;
}

void reportUnmadeConfigFolder()
{
    const QString text = EngineModuleLoader::tr("Cannot create directory for automatic marker engine.");
    DefaultLogger(kFailureLogLevel) << text << endLine;
    // A dialog only where a user can answer it.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QMessageBox::critical(nullptr, EngineModuleLoader::tr("Error"), text, QMessageBox::Ok);
}

} // namespace

EngineModuleLoader::EngineModuleLoader() = default;
EngineModuleLoader::~EngineModuleLoader() = default;

EngineModuleLoader& EngineModuleLoader::instance()
{
    static EngineModuleLoader loader;
    return loader;
}

std::optional<QDir> EngineModuleLoader::makeEngineConfigFolder()
{
    QDir data = VynCoreApplication::instance().appDataLocation();
    if (!QFileInfo(data.filePath(kEngineListFolder)).isDir() && !data.mkdir(kEngineListFolder))
        return std::nullopt;
    if (!data.cd(kEngineListFolder))
        return std::nullopt;
    return data;
}

QDir EngineModuleLoader::engineConfigLocation()
{
    if (std::optional<QDir> folder = makeEngineConfigFolder())
        return *folder;
    reportUnmadeConfigFolder();
    return QDir(QString());
}

void EngineModuleLoader::readEngineList(ModuleMap& map)
{
    QDir data = VynCoreApplication::instance().appDataLocation();
    if (!data.cd(kEngineListFolder))
        return;
    QFile file(data.filePath(s_config_name));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QJsonObject stored = QJsonDocument::fromBinaryData(file.readAll(), QJsonDocument::Validate).object();
    QT_WARNING_POP
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        const QString path = it.value().toString();
        if (!path.isEmpty() && QFileInfo::exists(path))
            map.insert(it.key(), ModuleEntry{path, nullptr});
    }
}

void EngineModuleLoader::scanModules(const QString& subFolder, ModuleMap& map)
{
    QDir folder = VynCoreApplication::instance().pluginsDir();
    if (!folder.cd(subFolder))
        return;
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        if (QLibrary::isLibrary(path)) {
            EnginePlugin::Loader loader(path); // unloads the module again
            if (const auto* factory = dynamic_cast<EngineFactory*>(loader.load()))
                map.insert(detachedCopy(factory->engineName()), ModuleEntry{path, nullptr});
        } else if (entry.isExecutable() && entry.completeBaseName() == kOnlineNestingProgram) {
            map.insert(s_vyn_online_nester_name, ModuleEntry{path, nullptr});
        }
    }
}

void EngineModuleLoader::loadEngines()
{
    if (!m_engines.isEmpty())
        return;
    readEngineList(m_engines);
    scanModules(kEngineModuleFolder, m_engines); // installed modules win over stored ones
}

void EngineModuleLoader::loadOptimization()
{
    if (m_optimizations.isEmpty())
        scanModules(kOptimizationModuleFolder, m_optimizations);
}

QListEx<QString> EngineModuleLoader::availableEngine()
{
    loadEngines();
    QListEx<QString> names = m_engines.keys(); // a QMap keeps code-unit order
    if (names.removeOne(s_VYN_tessaro_name))
        names.prepend(s_VYN_tessaro_name);
    return names;
}

EngineFactory* EngineModuleLoader::factoryFor(ModuleMap& map, const QString& name)
{
    const auto found = map.find(name);
    if (found == map.end())
        return nullptr;
    // A module that failed to load is tried again on the next call.
    if (!found->factory)
        found->factory = loadFactory(found->path);
    return found->factory;
}

Engine* EngineModuleLoader::createEngine(const QString& name)
{
    loadEngines();
    EngineFactory* factory = factoryFor(m_engines, name);
    if (!factory) {
        logNoEngine(name);
        return nullptr;
    }
    return factory->create(name);
}

QString EngineModuleLoader::getEnginePath(const QString& name)
{
    loadEngines();
    const ModuleEntry entry = m_engines.value(name);
    if (entry.path.isEmpty() || !QFileInfo::exists(entry.path)) {
        logNoEngine(name);
        return QString();
    }
    return entry.path;
}

void EngineModuleLoader::addEngine(const QString& name, const QString& path)
{
    if (path.isEmpty())
        return;
    loadEngines();
    const QString displayName = displayNameOf(name.isEmpty() ? QFileInfo(path).completeBaseName() : name);
    m_engines.insert(displayName, ModuleEntry{path, nullptr});

    // Never the working folder: a list there would not be read back.
    const std::optional<QDir> folder = makeEngineConfigFolder();
    if (!folder) {
        reportUnmadeConfigFolder();
        DefaultLogger(kFailureLogLevel) << tr("The list of engines is not saved.") << endLine;
        return;
    }
    writeEngineList(*folder);
}

void EngineModuleLoader::writeEngineList(const QDir& folder) const
{
    QJsonObject stored;
    for (auto it = m_engines.constBegin(); it != m_engines.constEnd(); ++it) {
        // The online program is found in the plug-ins folder on every start.
        if (it.key() != s_vyn_online_nester_name)
            stored.insert(it.key(), it->path);
    }
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QByteArray data = QJsonDocument(stored).toBinaryData();
    QT_WARNING_POP
    QSaveFile file(folder.filePath(s_config_name));
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        DefaultLogger(kFailureLogLevel) << tr("Cannot save the list of engines") << file.fileName() << file.errorString() << endLine;
}

QListEx<QString> EngineModuleLoader::availableOptimization()
{
    loadOptimization();
    return m_optimizations.keys();
}

Engine* EngineModuleLoader::createOptimization(const QString& name)
{
    loadOptimization();
    EngineFactory* factory = factoryFor(m_optimizations, name);
    if (!factory) {
        DefaultLogger(kFailureLogLevel) << QCoreApplication::translate("Vynsystem::EngineModuleLoader", "Have not find optimization.") << endLine;
        return nullptr;
    }
    return factory->create(name);
}

} // namespace VynSystem
