// The tools of a main window: the selected tool at the front of an ordered list, and a
// temporary tool chosen by the keys held down. Views hand their input to activeTool().
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QObject>

#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <string>

namespace VynSystem {

class AbstractTool;

class VYNGUI_EXPORT ToolManager : public QObject {
    Q_OBJECT
public:
    using ToolPtr = boost::shared_ptr<AbstractTool>;

    // Adds the keys the tools rely on to the keyboard monitor's watch mask.
    explicit ToolManager(QObject* parent = nullptr);
    // Releases the tools without stopping them.
    ~ToolManager() override;

    virtual ToolPtr getTool(const std::string& id) const;
    // The tool receiving input: the temporary tool, else the selected one; with
    // `selectedOnly` always the selected one. Empty when there is none.
    virtual ToolPtr activeTool(bool selectedOnly) const;
    // Appends the tool; the first tool added is selected by position, without start().
    virtual void addTool(ToolPtr tool);
    virtual void selectTool(ToolPtr tool);
    virtual void unselectTool(ToolPtr tool);
    virtual void removeTool(ToolPtr tool);

    // Back to the default tool, the one of id "select", when there is one.
    void resetSelectedTool();
    // Stops every listed tool, front to back.
    void stop();
    // Re-evaluates the temporary tool from the keys held now.
    void updateActiveTool();

signals:
    void toolChanged(const VynSystem::AbstractTool& tool);
    void toolStateChanged(const VynSystem::AbstractTool& tool);

protected slots:
    virtual void handleKeyChanged(bool pressed, unsigned key);

private:
    bool contains(const ToolPtr& tool) const;
    ToolPtr selectedTool() const;
    void evaluateTemporaryTool();
    // A tool's failure from a key change stops it and is reported, not thrown into
    // the event loop.
    void reportToolFailure(const ToolPtr& tool);

    std::list<ToolPtr> m_tools;
    // Combinations with more keys come first; equal counts keep insertion order.
    std::multimap<unsigned, ToolPtr, std::greater<unsigned>> m_keyIndex;
    ToolPtr m_temporaryTool;
};

} // namespace VynSystem
