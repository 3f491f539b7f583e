// Context help: on F1 or the Help key the assistant names the page of the menu entry,
// tool button, dialog or widget under the pointer and shows it in a help viewer
// process that it starts on demand and steers through its standard input.
#pragma once

#include "core/VynCoreGlobal.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QProcess;

namespace VynSystem {

class VYNCORE_EXPORT HelpAssistant : public QObject {
    Q_OBJECT
public:
    HelpAssistant();
    // Stops the viewer, waiting a little for it.
    ~HelpAssistant() override;

    // Consumes F1 and Help presses; every other event passes.
    Q_INVOKABLE bool eventFilter(QObject* watched, QEvent* event) override;

    // The help page for the object named `name`; the start page for no name.
    static QString pageFor(const QString& name);
    // "qthelp://<namespace>/doc/<page>".
    static QString pageUrl(const QString& page);
    // The page of what lies under the screen position `position`.
    static QString pageAt(const QPoint& position);
    static QString program();
    static QStringList arguments();

private:
    bool startAssistant();
    void showPage(const QString& page);

    QProcess* m_process = nullptr;
};

} // namespace VynSystem
