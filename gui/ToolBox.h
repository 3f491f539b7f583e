// The tool box: a floating tool window showing a main window's tools as pages of icon
// buttons built from the "toolbox" elements of the run-time configuration. The page
// that fits the document's view mode is shown; a click selects the button's tool.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "core/QListEx.h"

#include <QByteArray>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <boost/shared_ptr.hpp>

#include <string>

class QAbstractButton;
class QAction;
class QShortcut;

namespace VynSystem {

class AbstractTool;
class DocumentScene;
class ToolManager;

class VYNGUI_EXPORT ToolBoxButton : public QToolButton {
    Q_OBJECT
public:
    ToolBoxButton(QWidget* parent, boost::shared_ptr<AbstractTool> tool);
    ~ToolBoxButton() override;

    virtual boost::shared_ptr<AbstractTool> tool() const;

    // The shortcut text as a window-wide shortcut that selects the tool; a second call
    // changes the key of the same shortcut.
    void initializeToolBoxButtonShortCut(QWidget* widget);

    QString shortcutText;

protected:
    void setTool(boost::shared_ptr<AbstractTool> tool);
    // Selects the tool on the press, before the release.
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void startTool();

private:
    QPointer<QShortcut> m_shortcut;
    boost::shared_ptr<AbstractTool> m_tool;
};

class VYNGUI_EXPORT ToolBox : public QWidget {
    Q_OBJECT
public:
    ToolBox(const QByteArray& config, QWidget* parent);
    // From the application's run-time configuration.
    explicit ToolBox(QWidget* parent = nullptr);
    // Stores the position under "panels/toolbars/pos".
    ~ToolBox() override;

    ToolManager& toolManager();
    void setToggleViewAction(QAction* action);
    QAction* toggleViewAction() const;
    // The tool's button on the current page; null when there is none.
    QAbstractButton* getButton(const std::string& id) const;
    // The first button made for the tool id, on any page.
    ToolBoxButton* getToolBoxButton(const QString& id) const;
    // Shows the first page fitting the scene's view mode and enables its buttons.
    void setViewMode(const DocumentScene& scene);

    class PrivateImpl;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void buttonClicked(QWidget* button);

private:
    void initialize();

    PrivateImpl* m_private = nullptr;
    QAction* m_toggleViewAction = nullptr;
};

} // namespace VynSystem
