// Finding the factory of a plug-in module named by a configuration element: the
// core locates the module, the loader opens it, and a factory of the wanted kind
// keeps the module loaded for the rest of the program.
#pragma once

#include "core/Plugin.h"
#include "core/RuntimeConfig.h"

#include <QDomElement>

namespace VynSystem {

template <typename Factory>
Factory* loadPluginFactory(const QDomElement& element)
{
    const QString path = RuntimeConfig::locateModule(element);
    if (path.isEmpty())
        return nullptr;
    Plugin::Loader loader(path);
    auto* factory = qobject_cast<Factory*>(loader.load());
    if (factory)
        loader.release();
    return factory;
}

} // namespace VynSystem
