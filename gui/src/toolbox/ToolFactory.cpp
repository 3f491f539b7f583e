#include "gui/ToolFactory.h"

#include "gui/AbstractTool.h"
#include "gui/src/toolbox/PluginFactory.h"

namespace VynSystem {

ToolFactory::ToolFactory() = default;
ToolFactory::~ToolFactory() = default;

QStringList ToolFactory::instructions(const std::string& id) const
{
    const auto entry = instructionTable.constFind(id);
    if (entry == instructionTable.constEnd() || !entry.value())
        return QStringList();
    const boost::function<QStringList()> lines = entry.value();
    return lines();
}

ToolFactory* loadToolFactory(const QDomElement& element)
{
    return loadPluginFactory<ToolFactory>(element);
}

} // namespace VynSystem
