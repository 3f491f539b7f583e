// The process-wide list of nesting engines and optimization modules: modules found
// in the plug-ins folder, and the user's own list ("engines.conf", a binary Qt JSON
// object from display name to module path) in the application data folder.
#pragma once

#include "nesting/api/LayApiGlobal.h"

#include "core/QListEx.h"

#include <QDir>
#include <QMap>
#include <QObject>
#include <QString>

#include <optional>

namespace VynSystem {

class Engine;
class EngineFactory;

class LAYAPI_EXPORT EngineModuleLoader : public QObject {
    Q_OBJECT
public:
    static const QString s_VYN_tessaro_name;
    static const QString s_VYN_Estimate_name;
    static const QString s_morphel_name;
    static const QString s_nester_name;
    static const QString s_vyn_online_nester_name;
    static const QString s_config_name;

    // A list of its own, read on first use; programs use instance().
    EngineModuleLoader();
    // Leaves modules loaded and factories alive: engines made by them may outlive the list.
    ~EngineModuleLoader() override;

    static EngineModuleLoader& instance();
    // The folder of "engines.conf", made when missing; an empty path when it cannot be made.
    static QDir engineConfigLocation();

    // Display names, ascending, with "VYN Tessaro" first.
    QListEx<QString> availableEngine();
    // A new engine owned by the caller, or null.
    Engine* createEngine(const QString& name);
    QString getEnginePath(const QString& name);
    // Lists the module under `name` (or a name from its file) and rewrites "engines.conf".
    void addEngine(const QString& name, const QString& path);

    QListEx<QString> availableOptimization();
    Engine* createOptimization(const QString& name);

private:
    struct ModuleEntry {
        QString path;
        EngineFactory* factory = nullptr; // belongs to its module, which stays loaded
    };
    using ModuleMap = QMap<QString, ModuleEntry>;

    void loadEngines();
    void loadOptimization();
    static void readEngineList(ModuleMap& map);
    static void scanModules(const QString& subFolder, ModuleMap& map);
    // The factory of the module listed under `name`, loaded on first use; null when
    // the name is not listed or the module cannot be loaded.
    static EngineFactory* factoryFor(ModuleMap& map, const QString& name);
    static std::optional<QDir> makeEngineConfigFolder();
    void writeEngineList(const QDir& folder) const;

    ModuleMap m_engines;
    ModuleMap m_optimizations;
};

} // namespace VynSystem
