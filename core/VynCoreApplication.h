// The core's application object: identity, folders, compatibility codec,
// resolution, auto-save setting, the main window and the user dialogs. The base
// answers headless (messages logged, questions declined); a GUI program overrides them.
#pragma once

#include "core/DefaultLogger.h"
#include "core/VynCoreGlobal.h"

#include <QDir>
#include <QJsonObject>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <QList>

#include <memory>

class QTextCodec;
class QWidget;

namespace VynSystem {

// The share-service connector of a main window; defined by the GUI framework.
class ConnectorImpl;
class InfoBox;
class RuntimeConfig;

class VYNCORE_EXPORT VynCoreApplication : public QObject {
    Q_OBJECT
public:
    // Becomes the instance while it lives; a second live one is refused.
    explicit VynCoreApplication(QObject* parent = nullptr);
    ~VynCoreApplication() override;

    // The live application object, or a headless one when the program made none.
    static VynCoreApplication& instance();

    // major * 1000 + minor, from the application's version text.
    int version() const;
    QDir pluginsDir() const;
    // The run-time configuration beside the program ("<program base name>.xml"),
    // read at the first call; empty when that file cannot be read or parsed.
    const RuntimeConfig& runtimeConfig() const;
    // The per-user data folder of the running program (made when first asked for).
    QDir appDataLocation() const;
    // The running program's short name: its application name, else its file's base name.
    QString applicationShortName() const;
    // The user's language code: the language part of the locale ("de"), with the
    // territory kept where it changes the written language ("zh_CN", "zh_TW").
    QString language() const;
    // The build number of the running program, as text and as a number (0 when the
    // text is no number).
    QString buildNumberStr() const;
    int buildNumber() const;
    // The product name with its version, "<name> <version>".
    QString fullName() const;
    // major * 1000 + minor as "major.minor"; 0 gives the running program's version text.
    static QString formatVersionNumber(int version);

    // The folder of the document the user worked on last; file dialogs start there.
    QString currentDocPath() const;
    void setCurrentDocPath(const QString& folder);
    // True for an empty name and for a path whose file name holds none of the
    // characters file systems refuse.
    static bool validateFileName(const QString& name);

    // Paths given to the program that wait to be opened.
    static QStringList mOpenFiles;

    // Which application runs: 1 pattern, 2 marker. Recovery folders are kept per kind.
    enum CurrentApp : quint16 { PatternApp = 1, MarkerApp = 2 };
    quint16 getCurrentApp() const;
    void setCurrentApp(quint16 app);

    // Never null: an unknown choice falls back to the system locale's codec.
    QTextCodec* codecForCompat() const;
    // (number, name) of the languages texts of older files may be written in: Unicode
    // first, then the system's codec (number 0) and the codecs of the "compat/locale"
    // setting (numbers 1 to 7).
    QList<QPair<int, QString>> availableLangsForCompat() const;
    // The number chosen for this session, else the "compat/locale" setting.
    int compatLanguage() const;
    void setCompatLanguage(int number);
    // Dots per centimetre, always positive.
    virtual double defaultDPCM(bool horizontal) const;

    // (folder, interval in seconds); an empty folder means auto-saving is off.
    QPair<QString, int> autoSave() const;
    // Keeps a local copy of a work sent to the share service in `folder`, replacing
    // the previous one; false when it cannot be written (nothing half-written stays).
    bool saveLocalFile(const QJsonObject& work, const QString& folder) const;
    void setAutoSave(const QString& folder, int intervalSeconds);

    // The registered main window, not owned; null when none is registered. A window
    // registers itself and takes itself out again before it is destroyed.
    virtual QWidget* mainWindow() const;
    void setMainWindow(QWidget* window);
    // The share-service connector of the main window; the base has none.
    virtual ConnectorImpl* connector();

    virtual void displayError(const QString& message, const QString& title, QWidget* parent);
    virtual void displayWarning(const QString& message, const QString& title, QWidget* parent);
    virtual bool confirmContinue(const QString& text, const QString& title, QWidget* parent);
    // The chosen file, empty when nothing was chosen; `filterIndex` (when given)
    // receives the position of the chosen filter, -1 for none.
    virtual QString getOpenFileName(const QStringList& filters, const QString& caption, const QString& dir,
                                    int* filterIndex, QWidget* parent);
    // The chosen folder, empty when nothing was chosen.
    virtual QString getExistingDirectory(const QString& caption, const QString& dir, QWidget* parent);
    // A name to save under, completed with the chosen filter's extension; empty when
    // nothing was chosen (then `filterIndex` is left as it was).
    virtual QString getSaveFileName(const QStringList& filters, const QString& caption,
                                    const QString& dir, int* filterIndex, QWidget* parent);

    // The console channel at `level`; the base writes its lines to the log.
    virtual Console& console(LogLevel level);
    // The inline help channel of `level` (GetInlineHelp); the base logs its lines.
    virtual InlineHelp& inlineHelp(InfoLevel level);
    // The tools' live readouts (GetInfoBox); the base shows nothing.
    virtual InfoBox& infobox();

signals:
    void autoSaveSettingChanged();
    // Asks the GUI for the language of texts of an older file; the answer is the
    // compatibility language number when the emission returns.
    void selectLanguage();

private:
    struct ConstructHeadless {};
    explicit VynCoreApplication(ConstructHeadless);

    QWidget* m_mainWindow = nullptr;
    mutable std::unique_ptr<RuntimeConfig> m_runtimeConfig;
    QString m_currentDocPath;
    int m_compatLanguage = -1;
    quint16 m_currentApp = PatternApp;
};

} // namespace VynSystem
