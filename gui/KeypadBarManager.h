// Keypad keys shown as tool bars of a main window: one bar per "keypad" element, one
// action per key shared between bars by key id. Remembers which bars the user hid.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "gui/AbstractKey.h"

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
class KeypadManager;
class RuntimeConfig;

class VYNGUI_EXPORT KeypadBarManager : public QObject {
    Q_OBJECT
public:
    // From the application's run-time configuration.
    explicit KeypadBarManager(QMainWindow* window);
    KeypadBarManager(const QByteArray& config, QMainWindow* window);
    // Stores every bar's visibility under "panels/keypad" and destroys the bars.
    ~KeypadBarManager() override;

    KeypadManager& keypadManager();
    QAbstractButton* getButton(const std::string& id) const;
    QListEx<QToolBar*> toolBars() const;
    QListEx<QAction*> toggleViewActions() const;
    // Without a scene every bar is hidden; with one, each follows its remembered choice.
    void updateVisibility(const DocumentScene* scene);
    void enabledKeypadBar(const DocumentScene* scene, bool enabled);
    // Forgets the bars: they stay in the window, unsaved and undeleted.
    void removeAllToolbars();

    class PrivateData;

signals:
    void keySelected(VynSystem::AbstractKeyPtr tool);

private slots:
    void onKeypadBarVisibilityChanged(bool visible);
    void onKeypadSelected(QAction* action);

private:
    void initialize(const RuntimeConfig& config, QMainWindow* window);

    PrivateData* m_private;
};

} // namespace VynSystem
