// The factory every tool plug-in hands out: it creates the plug-in's tools by id and
// keeps each tool's instruction lines. Plug-ins derive it and register their tools
// from static initializers while the module loads.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "core/Plugin.h"

#include <QMap>
#include <QStringList>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

class QDomElement;

namespace VynSystem {

class AbstractTool;

class VYNGUI_EXPORT ToolFactory : public Plugin {
    Q_OBJECT
public:
    ToolFactory();
    ~ToolFactory() override;

    virtual std::vector<std::string> toolIds() = 0;
    // A new tool for the id; empty when no tool of that id was registered.
    virtual boost::shared_ptr<AbstractTool> createTool(const std::string& id) = 0;
    // The tool's instruction lines; empty for an id without instructions.
    virtual QStringList instructions(const std::string& id) const;

protected:
    QMap<std::string, boost::function<QStringList()>> instructionTable;
};

// The factory of the plug-in module a tool element names, kept loaded; null when the
// module cannot be found or loaded or hands out no tool factory.
VYNGUI_EXPORT ToolFactory* loadToolFactory(const QDomElement& element);

} // namespace VynSystem
