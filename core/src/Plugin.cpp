// Plug-in base and the loader that resolves a library's factory entry.
#include "core/Plugin.h"

namespace VynSystem {

namespace {
// Fixed rather than derived from the application name: one entry for every program.
constexpr const char* kPluginEntryName = "vynsystemplugin";
} // namespace

Plugin::Plugin() = default;
Plugin::~Plugin() = default;

Plugin::Loader::Loader(const QString& fileName)
    : m_library(fileName)
{
}

Plugin::Loader::~Loader()
{
    // Qt counts loads per file, so this never takes a library from another holder.
    if (m_unload && m_library.isLoaded())
        m_library.unload();
}

Plugin* Plugin::Loader::load()
{
    if (!m_library.load())
        return nullptr;
    auto entry = reinterpret_cast<PluginEntry>(m_library.resolve(kPluginEntryName));
    if (!entry)
        return nullptr;
    return entry();
}

void Plugin::Loader::release()
{
    m_unload = false;
}

} // namespace VynSystem
