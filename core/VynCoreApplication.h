// The core's application object: identity, folders, compatibility codec,
// resolution, auto-save setting and the user dialogs. The base answers headless
// (warnings logged, questions declined); a GUI program overrides the dialogs.
#pragma once

#include "core/VynCoreGlobal.h"

#include <QDir>
#include <QObject>
#include <QPair>
#include <QString>

class QTextCodec;
class QWidget;

namespace VynSystem {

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
    // The per-user data folder of the running program (made when first asked for).
    QDir appDataLocation() const;
    // The running program's short name: its application name, else its file's base name.
    QString applicationShortName() const;
    // Never null: an unknown choice falls back to the system locale's codec.
    QTextCodec* codecForCompat() const;
    // Dots per centimetre, always positive.
    virtual double defaultDPCM(bool horizontal) const;

    // (folder, interval in seconds); an empty folder means auto-saving is off.
    QPair<QString, int> autoSave() const;
    void setAutoSave(const QString& folder, int intervalSeconds);

    virtual QWidget* mainWindow() const;
    virtual void displayWarning(const QString& message, const QString& title, QWidget* parent);
    virtual bool confirmContinue(const QString& text, const QString& title, QWidget* parent);
    virtual QString getOpenFileName(const QString& filter, const QString& caption,
                                    const QString& startFolder, QString* selectedFilter,
                                    QWidget* parent);

signals:
    void autoSaveSettingChanged();

private:
    struct ConstructHeadless {};
    explicit VynCoreApplication(ConstructHeadless);
};

} // namespace VynSystem
