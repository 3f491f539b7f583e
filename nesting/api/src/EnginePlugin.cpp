// Engine modules' root objects and the loader that resolves a module's entry.
#include "nesting/api/EnginePlugin.h"

#include "core/DefaultLogger.h"

#include <QCoreApplication>

namespace VynSystem {

namespace {
// Fixed rather than derived from the running program's name: every program of
// the suite loads the same modules.
constexpr const char* kEngineEntryName = "vynsystemplugin";
constexpr LogLevel kFailureLogLevel = 2;
} // namespace

EnginePlugin::EnginePlugin() = default;
EnginePlugin::~EnginePlugin() = default;

// Defined here so that the type information lives in this library only.
EngineFactory::EngineFactory() = default;
EngineFactory::~EngineFactory() = default;

EnginePlugin::Loader::Loader(const QString& path)
    : m_library(path)
{
}

EnginePlugin::Loader::~Loader()
{
    // Qt counts loads per file, so this never takes a library from another holder.
    if (m_unload && m_library.isLoaded())
        m_library.unload();
}

EnginePlugin* EnginePlugin::Loader::load()
{
    if (!m_library.load()) {
        DefaultLogger(kFailureLogLevel) << QCoreApplication::translate("Vynsystem::EnginePlugin", "Cannot load module")
                                        << m_library.fileName() << endLine;
        return nullptr;
    }
    auto entry = reinterpret_cast<EnginePluginEntry>(m_library.resolve(kEngineEntryName));
    return entry ? entry() : nullptr;
}

void EnginePlugin::Loader::release()
{
    m_unload = false;
}

} // namespace VynSystem
