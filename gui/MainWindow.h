// The framework's main window base: the application modules derive their windows from
// it and override the defaults. It registers itself as the core application's main
// window while it lives, and owns the share-service connector of the application.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "core/DocumentTypes.h"
#include "core/QListEx.h"

#include <QByteArray>
#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QNetworkAccessManager;
class QNetworkReply;
class QSignalMapper;
class QUndoGroup;

#include <boost/shared_ptr.hpp>

#include <memory>
#include <unordered_map>

namespace VynSystem {

class CheckNews;
class ConnectorImpl;
class Console;
class HelpAssistant;
class InfoBox;
class KeypadManager;
class MdiChild;
class ToolManager;
class VynLabel;

class VYNGUI_EXPORT MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // An action routed to the current document window, and when it is enabled.
    struct MdiAction {
        QAction* action;
        // Qt's SIGNAL() and SLOT() texts; null: not routed.
        const char* signal;
        const char* slot;
        // High 16 bits: state bits that must all be set; low 16 bits: an action id
        // the child is asked about (actionFlag); 0: always disabled.
        unsigned flags;
    };
    // State bits of the action mask.
    enum ActionState : unsigned {
        ToolEnabledState = 0x10000,
        SelectionState = 0x20000,
        CustomStateB = 0x40000,
        ModifiedState = 0x80000,
        CustomStateA = 0x100000,
    };

    ~MainWindow() override;

    // The status bar's readouts panel; null before initWidgets.
    virtual InfoBox* infobox() const;
    // The services of the derived windows; the base has none.
    virtual Console* console() const;
    virtual ToolManager* toolManager() const;
    virtual KeypadManager* keypadManager() const;
    // Makes the child window of a document; the base makes none.
    virtual MdiChild* createMdiChild(DocumentPtr document);

    // The label the inline help writes to; null before initWidgets.
    VynLabel* inlineHelpLabel() const;

    // The central widget when it is a document window, else null.
    MdiChild* activeMdiChild() const;
    QListEx<MdiChild*> mdiChildren() const;
    MdiChild* getMdiChild(DocumentPtr document) const;
    // Shows `child` in place of the current central widget, which is deleted once
    // control is back in the event loop (the swap may run inside one of its slots).
    void createSubWindow(MdiChild* child);
    void createSubWindow(QWidget* widget);

    QUndoGroup* getUndoGroup() const;
    // Takes `group` (null allowed); the current group is deleted unless it is `group`.
    void setUndoGroup(QUndoGroup* group);

    // The drawing background: "#FFFFFF", "#000000" or "#3C3C3C" from the settings,
    // else the palette's base colour.
    QColor sceneBgColor() const;
    void setSceneBgColor(const QColor& color);

    // Opens a document; the base opens nothing.
    virtual bool openFile(const QString& path, const QByteArray& data = QByteArray(),
                          const QString& type = QString(), const QString& name = QString());
    // Creates a document; the base creates none.
    virtual bool newFile(const QString& type, const QString& name, const QString& templatePath,
                         const QString& options);
    virtual void voiceCommand(const QStringList& words);
    // Opens the backup copy at `recoveryPath` in place of the document at `documentPath`.
    virtual void recoveryFile(const QString& recoveryPath, const QString& documentPath);

    // The share-service connector, not owned by the caller; null when none was set.
    virtual ConnectorImpl* connector() const;
    void setConnector(boost::shared_ptr<ConnectorImpl> connector);

    // Checks for a new announcement when the product web site can be reached; without
    // a connection only a user's own request is answered, with a message.
    void checkNews(bool interactive);

    // The updater's arguments: this program, the product, the version times ten, the
    // build, "checkupdates" when `check`, the language last.
    static QStringList updaterArguments(const QString& buildNumber, const QString& language, bool check);
    // Starts the updater beside this program, detached; true when it started.
    static bool startUpdater(const QString& buildNumber, const QString& language, bool check);

    // Signs the connector in to the share service. Without arguments: with the account the
    // connector holds, a remembered password or the sign-in dialog; true when the account's
    // shares were delivered. False without a connector. `workId` is emptied.
    bool signIn(const QStringList& arguments, QString& workId);
    // With arguments (items of a URL query: user, work, sharename, password, url): logs in
    // for one work, silently when this user signed in here within a day; true when logged
    // in, and `workId` then holds the work.
    // Runs after a successful sign-in; the base does nothing.
    virtual void reInitialization();

    // Tool-layout documents contributed by plug-ins, in registration order.
    static void registerCustomToolWidgets(const QByteArray& document);
    static const QListEx<QByteArray>& customWidgets();
    // Merges the registered documents into a window's tool configuration text; a text
    // that does not parse is left as it is.
    static void appendCustomTools(QString& xml);

signals:
    void networkState(bool online);

public slots:
    // Shows the current announcement; the base shows nothing.
    virtual void onBrowseNews();
    virtual void refreshAll();
    virtual void onCheckUpdates();
    virtual void onlineHelp();
    virtual void resetWidgetsState();
    virtual void onlineStatusChanged(bool online);
    virtual void onOpenShare();
    virtual void onAboutVYN();
    virtual void onNews();
    // Closes the current document; false when there is none or it refused.
    virtual bool onFileClose();

protected slots:
    // Asks the local help program to run `command` for this user, share and product.
    void httpRequest(const QString& command);
    void httpRequestFinished();
    void httpReadyRead();

protected slots:
    virtual void onMdiStateChanged(VynSystem::DocumentStateChange change);
    virtual void updateActionsState();
    // Enables the listed actions for `activated` (null: none) and gives the state mask.
    virtual unsigned updateActionsState(VynSystem::MdiChild* activated);
    // The derived window opens the chosen recent file; the base does nothing.
    virtual void recentFileSelected(const QString& filePath);

protected:
    explicit MainWindow(QWidget* parent = nullptr);

    // Builds the status bar's inline-help label and readouts panel (once), routes the
    // actions to the current document window and sets the drawing mode for the background.
    void initWidgets(const QListEx<MdiAction>& actions = QListEx<MdiAction>());
    // Routes `sender`'s `signal` (a SIGNAL() text without arguments or with a bool) to
    // the slot `slot` (a SLOT() text) of the current document window. A sender is
    // connected once; registering it again replaces its slot.
    void connectMdi(QObject* sender, const char* signal, const char* slot);
    // Calls the routed slot of the sending object on the current document window with
    // the signal's arguments; `argumentTypes` are those arguments' meta-types.
    void invokeMdiMethod(void** args, const QList<int>& argumentTypes);
    // Fills `menu` with the recent files each time it opens (the derived window's
    // menu; not owned).
    void setRecentFilesMenu(QMenu* menu);
    // A status tip goes to the inline help.
    bool event(QEvent* event) override;
    // Closes the document window first; the window stays open when it refuses.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Window position, size and state from the settings; the position is read once
    // per process.
    virtual void readSettings();
    virtual void writeSettings();

private slots:
    void updateRecentFilesMenu();
    void mdiMethod();
    void mdiMethod(bool checked);
    void onActionClicked();

private:
    static void applyInvertedMode(const QColor& background);
    bool signInForWork(ConnectorImpl& service, const QStringList& arguments, QString& workId);
    // The status bar's button for the online help (share program) or the announcement.
    void addNewsButton();

    QMenu* m_recentFilesMenu = nullptr;
    QSignalMapper* m_recentFilesMapper = nullptr;
    QListEx<MdiAction> m_mdiActions;
    // Slot signatures by sender, copied: the callers' texts may not outlive the window.
    std::unordered_map<const QObject*, QByteArray> m_mdiSlots;

    InfoBox* m_infoBox = nullptr;
    VynLabel* m_inlineHelpLabel = nullptr;
    QUndoGroup* m_undoGroup;
    boost::shared_ptr<ConnectorImpl> m_connector;
    std::unique_ptr<CheckNews> m_checkNews;
    std::unique_ptr<HelpAssistant> m_helpAssistant;
    QNetworkAccessManager* m_helpNetwork = nullptr;
    QPointer<QNetworkReply> m_helpReply;

protected:
    // The registered tool-layout documents of the process.
    static QListEx<QByteArray> m_custom_tools;
};

} // namespace VynSystem
