// The application object of every GUI program: the registry of open documents, the
// routing of the application services to the framework main window (with the core's
// own services as fallback), message boxes that honour the notice settings, and the
// answer to the core's question for the language of texts of older files.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "core/DocumentTypes.h"
#include "core/QListEx.h"
#include "core/VynCoreApplication.h"

#include <QString>

namespace VynSystem {

class KeypadManager;
class MainWindow;
class ToolManager;

class VYNGUI_EXPORT VynApplication : public VynCoreApplication {
    Q_OBJECT
public:
    // Makes the program's QApplication first unless one exists already.
    VynApplication(int& argc, char** argv);
    ~VynApplication() override;

    // Throws FatalError when the live application object is no VynApplication.
    static VynApplication& instance();

    // Opens an existing file in the main window; otherwise queues it in mOpenFiles.
    virtual void openFile(const QString& path);

    void displayError(const QString& text, const QString& title, QWidget* parent) override;
    void displayWarning(const QString& text, const QString& title, QWidget* parent) override;
    bool confirmContinue(const QString& text, const QString& title, QWidget* parent) override;
    // The number of the clicked button; off the GUI thread or with the warning notices
    // off, the core's answer: 0, the default button.
    virtual int confirmContinue(const QString& text, const QString& title, const QString& button0,
                                const QString& button1, const QString& button2, QWidget* parent);

    // File dialogs that start in the current document folder and follow the user
    // there; the filter matching `dir`'s suffix is preselected.
    QString getOpenFileName(const QStringList& filters, const QString& caption, const QString& dir,
                            int* filterIndex, QWidget* parent) override;
    // The name is completed with the chosen filter's extension unless it already
    // matches one of the filter's patterns; without filters nothing is appended.
    QString getSaveFileName(const QStringList& filters, const QString& caption, const QString& dir,
                            int* filterIndex, QWidget* parent) override;
    QString getExistingDirectory(const QString& caption, const QString& dir, QWidget* parent) override;

    // The extension a filter adds: the suffix of its first pattern; empty for a
    // wildcard suffix or a filter without one.
    static QString filterExtension(const QString& filter);
    // The filter whose patterns name `dir`'s suffix, or empty.
    static QString preselectedFilter(const QStringList& filters, const QString& dir);

    Console& console(LogLevel level) override;
    InlineHelp& inlineHelp(InfoLevel level) override;
    InfoBox& infobox() override;
    ConnectorImpl* connector() override;
    // Throws FatalError when the main window has no tool manager.
    virtual ToolManager& toolManager() const;
    // Null when there is no framework main window or it has no keypad manager.
    virtual KeypadManager* keypadManager() const;

    virtual void addDocument(DocumentPtr document);
    virtual void removeDocument(DocumentPtr document);
    virtual DocumentPtr activeDocument() const;
    virtual QListEx<DocumentPtr> documents() const;
    virtual void emitDocumentAdded(DocumentPtr document);

signals:
    void documentAdded(VynSystem::DocumentPtr document);
    void documentRemoved(VynSystem::DocumentPtr document);

protected slots:
    void onSelectLanguage();

protected:
    // The framework main window registered with the core, or null.
    MainWindow* frameworkMainWindow() const;

    // The dialogs themselves (Qt's file dialogs); `selectedFilter` goes in and out.
    virtual QString runOpenDialog(QWidget* parent, const QString& caption, const QString& start,
                                  const QString& filters, QString* selectedFilter);
    virtual QString runSaveDialog(QWidget* parent, const QString& caption, const QString& start,
                                  const QString& filters, QString* selectedFilter);
    virtual QString runFolderDialog(QWidget* parent, const QString& caption, const QString& start);

private:
    QListEx<DocumentPtr> m_documents;
};

} // namespace VynSystem
