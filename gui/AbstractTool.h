// The interface of an interactive tool: while it is the active tool it receives the
// document views' mouse, wheel and key input and turns it into edits. Tools of every
// tool plug-in derive from it; the tool manager holds them as shared pointers.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QCursor>
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <string>
#include <vector>

class QMouseEvent;
class QWheelEvent;

namespace VynSystem {

class DocumentView;

class VYNGUI_EXPORT AbstractTool : public QObject {
    Q_OBJECT
public:
    AbstractTool();
    ~AbstractTool() override;

    virtual std::string id() const = 0;
    // Path of the icon; the tool box derives the "_down." and "_hover." images from it.
    virtual QString icon() const = 0;
    virtual QString name() const = 0;
    // Keys that, all held at once, make this the temporary active tool; empty for none.
    virtual std::vector<unsigned> activationKeys() const = 0;
    virtual void start() = 0;
    // Shows the instruction line of the current step in the inline help.
    virtual void showInstructions(DocumentView* view);
    virtual void help(QUrl url) = 0;
    virtual void stop() = 0;
    virtual bool mousePressEvent(short x, short y, QMouseEvent* event);
    virtual void mousePressEvent(DocumentView* view, QMouseEvent* event) = 0;
    virtual void mouseReleaseEvent(DocumentView* view, QMouseEvent* event) = 0;
    virtual void mouseMoveEvent(DocumentView* view, QMouseEvent* event) = 0;
    virtual void mouseDoubleClickEvent(DocumentView* view, QMouseEvent* event) = 0;
    virtual QCursor cursor() const = 0;
    virtual bool keyChanged(bool pressed, unsigned key) = 0;
    virtual bool wheelEvent(DocumentView* view, QWheelEvent* event) = 0;
    virtual bool isBusy() const = 0;
    virtual bool isCheckable() const = 0;
    virtual std::vector<int> shortcutKeys() const = 0;
    // The shortcut keys combined into one sequence; empty without keys.
    QKeySequence shortcut() const;
    virtual unsigned& flags() = 0;

signals:
    void urlSignal(QString url);

public slots:
    virtual void onDialogFinished(int result);
    virtual void onDialogValueChanged();
    virtual void httpReadyRead();
    virtual void httpFinished();

protected:
    // One instruction line per step of the tool.
    virtual QStringList instructions() const;

    // Index in instructions() of the current step's line.
    int instructionStep = 0;
};

} // namespace VynSystem
