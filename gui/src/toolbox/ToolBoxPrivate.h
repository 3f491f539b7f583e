// The tool box's private manager: a tool manager that keeps the pages of buttons and
// checks the button of the selected tool.
#pragma once

#include "gui/ToolBox.h"
#include "gui/ToolManager.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class QGridLayout;
class QSignalMapper;
class QDomElement;

namespace VynSystem {

class RuntimeConfig;

struct ToolBoxEntry {
    QAbstractButton* button = nullptr;
    unsigned int mode = ~0u;
    QString group;
};

struct ToolBoxPage {
    std::map<boost::shared_ptr<AbstractTool>, ToolBoxEntry> index;
    QGridLayout* grid = nullptr;
    QWidget* widget = nullptr;
    unsigned int mode = ~0u;
    int columns = 2;
    int nextColumn = 0;
    QString buttonStyle;
};

class ToolBox::PrivateImpl : public ToolManager {
public:
    explicit PrivateImpl(ToolBox* owner);
    ~PrivateImpl() override;

    void addTool(ToolPtr tool) override;
    void selectTool(ToolPtr tool) override;
    void removeTool(ToolPtr tool) override;

    void buildPages(const RuntimeConfig& config);
    void addToolButton(const ToolPtr& tool, const QString& group, int pageIndex, unsigned int mode);
    void addSeparator(bool horizontalLine, int pageIndex);
    void setCurrentPage(int pageIndex, bool clickFirst);
    void setViewMode(const DocumentScene& scene);
    // The tool's entry on the current page; null when there is none.
    const ToolBoxEntry* currentEntry(const ToolPtr& tool) const;
    ToolBoxPage* page(int pageIndex);
    void clickFirstButton(const ToolBoxPage& page);
    void refreshToolTips();

    QListEx<ToolBoxButton*> buttons;
    QSignalMapper* mapper;
    ToolBox* owner;
    std::vector<std::unique_ptr<ToolBoxPage>> pages;
    int currentPage = -1;

private:
    void buildPage(const QDomElement& element);
    void connectButton(QAbstractButton* button);
    void placeInNewCell(ToolBoxPage& page, QAbstractButton* button);
    ToolBoxButton* makeButton(const ToolPtr& tool, const ToolBoxPage& page);
    void keepFirstButtonPerTool();
};

// The bits of a "mode" attribute: C conventions, all bits when missing or bad.
unsigned int modeMask(const QDomElement& element);

} // namespace VynSystem
