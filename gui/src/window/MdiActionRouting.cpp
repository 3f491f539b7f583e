// Actions of the main window run slots of the current document window: each action is
// connected once to a dispatcher that looks up its slot by sender. A slot runs only
// when its parameters match the signal's arguments, so it never reads past them.
#include "gui/MainWindow.h"

#include "gui/MdiChild.h"
#include "gui/src/tool/ToolFailure.h"

#include "core/DefaultLogger.h"

#include <QAction>
#include <QCoreApplication>
#include <QMetaMethod>
#include <QtDebug>

namespace VynSystem {

namespace {

constexpr LogLevel kRoutingLogLevel = 2;

// A SIGNAL() or SLOT() text without its code character and blanks.
QByteArray signatureOf(const char* text)
{
    QByteArray signature(text + 1);
    signature.replace(' ', QByteArray());
    return signature;
}

bool parametersMatch(const QMetaMethod& slot, const QList<int>& argumentTypes)
{
    if (slot.parameterCount() > argumentTypes.size())
        return false;
    for (int index = 0; index < slot.parameterCount(); ++index) {
        if (slot.parameterType(index) != argumentTypes.at(index))
            return false;
    }
    return true;
}

void logNoSuchSlot(const QByteArray& signature)
{
    DefaultLogger(kRoutingLogLevel) << QCoreApplication::translate("Vynsystem::MainWindow", "No such slot MdiChild::")
                                           + QString::fromUtf8(signature)
                                    << endLine;
}

} // namespace

void MainWindow::connectMdi(QObject* sender, const char* signal, const char* slot)
{
    if (!sender || !signal || !slot)
        return;
    const bool known = m_mdiSlots.count(sender) > 0;
    m_mdiSlots[sender] = QByteArray(slot);
    if (known)
        return;
    connect(sender, &QObject::destroyed, this, [this](QObject* gone) { m_mdiSlots.erase(gone); });
    const QByteArray signature(signal);
    const int open = signature.indexOf('(');
    const bool withoutArguments = open >= 0 && signature.indexOf(')') == open + 1;
    if (withoutArguments)
        connect(sender, signal, this, SLOT(mdiMethod()));
    else
        connect(sender, signal, this, SLOT(mdiMethod(bool)));
}

void MainWindow::mdiMethod()
{
    void* args[] = {nullptr};
    invokeMdiMethod(args, {});
}

void MainWindow::mdiMethod(bool checked)
{
    void* args[] = {nullptr, &checked};
    invokeMdiMethod(args, {QMetaType::Bool});
}

void MainWindow::invokeMdiMethod(void** args, const QList<int>& argumentTypes)
{
    const auto route = m_mdiSlots.find(sender());
    if (route == m_mdiSlots.end())
        return;
    MdiChild* child = activeMdiChild();
    if (!child)
        return;
    const QByteArray signature = signatureOf(route->second.constData());
    const QByteArray slotText = route->second.mid(1);
    const QMetaObject* meta = child->metaObject();
    const int index = meta->indexOfSlot(signature.constData());
    if (index < 0 || !parametersMatch(meta->method(index), argumentTypes)) {
        logNoSuchSlot(slotText);
        return;
    }
    try {
        child->qt_metacall(QMetaObject::InvokeMetaMethod, index, args);
    } catch (...) {
        reportCurrentException();
    }
}

void MainWindow::updateActionsState()
{
    updateActionsState(activeMdiChild());
}

unsigned MainWindow::updateActionsState(MdiChild* activated)
{
    unsigned mask = 0;
    if (activated && activated->toolEnabled()) {
        mask |= ToolEnabledState;
        if (activated->hasSelection())
            mask |= SelectionState;
        if (activated->customStateB())
            mask |= CustomStateB;
        if (activated->documentModified())
            mask |= ModifiedState;
        if (activated->customStateA())
            mask |= CustomStateA;
    }
    constexpr unsigned kStateBits = 0xFFFF0000u;
    constexpr unsigned kActionIdBits = 0xFFFFu;
    for (const MdiAction& entry : m_mdiActions) {
        if (!entry.action)
            continue;
        bool enabled = entry.flags != 0;
        const unsigned required = entry.flags & kStateBits;
        if (enabled && required != 0)
            enabled = (mask & required) == required;
        const unsigned actionId = entry.flags & kActionIdBits;
        if (enabled && actionId != 0)
            enabled = activated && activated->actionFlag((unsigned short)actionId);
        entry.action->setEnabled(enabled);
    }
    return mask;
}

void MainWindow::onActionClicked()
{
    if (QObject* action = sender())
        qInfo().noquote() << action->objectName().toLatin1();
}

} // namespace VynSystem
