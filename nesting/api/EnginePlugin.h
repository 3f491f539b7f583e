// The root object an engine module hands out through its entry function, the
// factory of engines derived from it, and the loader that opens one module.
#pragma once

#include "nesting/api/LayApiGlobal.h"

#include <QLibrary>
#include <QObject>
#include <QString>

namespace VynSystem {

class Engine;

class LAYAPI_EXPORT EnginePlugin : public QObject {
public:
    EnginePlugin();
    ~EnginePlugin() override;

    // Opens one module library and calls its entry. The object the entry returns
    // belongs to the module: it is never deleted here.
    class LAYAPI_EXPORT Loader {
    public:
        explicit Loader(const QString& path);
        ~Loader();
        Loader(const Loader&) = delete;
        Loader& operator=(const Loader&) = delete;

        // The module's root object, or null when the library cannot be loaded or lacks the entry.
        EnginePlugin* load();
        // Keeps the library loaded after this loader is gone.
        void release();

    private:
        QLibrary m_library;
        bool m_unload = true;
    };
};

// What every engine module's root object is. Its type information is exported so
// that the loader's run-time type test holds across module boundaries.
class LAYAPI_EXPORT EngineFactory : public EnginePlugin {
public:
    EngineFactory();
    ~EngineFactory() override;

    // The name the loader files the module under.
    virtual QString engineName() const = 0;
    // A new engine owned by the caller, or null. `name` is the name the module is listed under.
    virtual Engine* create(const QString& name) = 0;
};

// The entry every engine module exports with C linkage as "vynsystemplugin".
using EnginePluginEntry = EnginePlugin* (*)();

} // namespace VynSystem
