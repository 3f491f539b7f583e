// The tool bars of a main window, built from the "toolbar" elements of the run-time
// configuration: one checkable action per tool, shared by every bar that lists it.
// Remembers which bars the user hid and shows only the bars fitting the view mode.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "core/QListEx.h"

#include <QByteArray>
#include <QObject>

#include <string>

class QAbstractButton;
class QAction;
class QMainWindow;
class QToolBar;

namespace VynSystem {

class DocumentScene;
class RuntimeConfig;
class ToolManager;

class VYNGUI_EXPORT ToolBarManager : public QObject {
    Q_OBJECT
public:
    ToolBarManager(const QByteArray& config, QMainWindow* window);
    // From the application's run-time configuration.
    explicit ToolBarManager(QMainWindow* window);
    // Stores every bar's visibility under "panels/toolbars" and destroys the bars.
    ~ToolBarManager() override;

    QListEx<QToolBar*> toolBars() const;
    QListEx<QAction*> toggleViewActions() const;
    QAbstractButton* getButton(const std::string& id) const;
    ToolManager& toolManager();
    void updateVisibility(const DocumentScene* scene);
    void enabledToolBar(const DocumentScene* scene, bool enabled);
    // Forgets the bars: they stay in the window, unsaved and undeleted.
    void removeAllToolbars();

    class PrivateData;

private slots:
    void onToolBarVisibilityChanged(bool visible);
    void onToolSelected(QAction* action);

private:
    void initialize(const RuntimeConfig& config, QMainWindow* window);
    void buildToolBars(const RuntimeConfig& config, QMainWindow* window);

    PrivateData* m_private;
};

} // namespace VynSystem
