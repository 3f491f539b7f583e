// The tool list, the key index of temporary tools and the key handling. Only the
// selected tool's place in the list and the temporary slot decide who gets input;
// the selected tool keeps running while a temporary tool borrows the input.
#include "gui/ToolManager.h"

#include "gui/AbstractTool.h"
#include "gui/src/tool/ToolFailure.h"

#include "core/KeyboardMonitor.h"

#include <QtDebug>

#include <algorithm>

namespace VynSystem {

namespace {

const unsigned kWatchedKeys[] = {Qt::Key_Shift,  Qt::Key_Control, Qt::Key_Meta,   Qt::Key_Alt,  Qt::Key_AltGr,
                                 Qt::Key_Return, Qt::Key_Enter,   Qt::Key_Escape, Qt::Key_Space};

bool allHeld(const std::vector<unsigned>& keys, const std::set<unsigned>& held)
{
    return std::all_of(keys.begin(), keys.end(), [&held](unsigned key) {
        return held.count(KeyboardMonitor::keyOfSlot(KeyboardMonitor::slotOf(key))) > 0;
    });
}

} // namespace

ToolManager::ToolManager(QObject* parent)
    : QObject(parent)
{
    KeyboardMonitor& monitor = KeyboardMonitor::instance();
    std::set<unsigned> mask = monitor.mask();
    mask.insert(std::begin(kWatchedKeys), std::end(kWatchedKeys));
    monitor.setMask(mask);
    connect(&monitor, &KeyboardMonitor::keyChanged, this, &ToolManager::handleKeyChanged);
}

ToolManager::~ToolManager() = default;

bool ToolManager::contains(const ToolPtr& tool) const
{
    return std::find(m_tools.begin(), m_tools.end(), tool) != m_tools.end();
}

ToolManager::ToolPtr ToolManager::selectedTool() const
{
    return m_tools.empty() ? ToolPtr() : m_tools.front();
}

ToolManager::ToolPtr ToolManager::getTool(const std::string& id) const
{
    for (const ToolPtr& tool : m_tools) {
        if (tool->id() == id)
            return tool;
    }
    for (const auto& entry : m_keyIndex) {
        if (entry.second->id() == id)
            return entry.second;
    }
    return ToolPtr();
}

ToolManager::ToolPtr ToolManager::activeTool(bool selectedOnly) const
{
    if (!selectedOnly && m_temporaryTool)
        return m_temporaryTool;
    return selectedTool();
}

void ToolManager::addTool(ToolPtr tool)
{
    if (contains(tool)) {
        if (selectedTool() == tool)
            tool->stop();
        m_tools.remove(tool);
    }
    m_tools.push_back(tool);
    const std::vector<unsigned> keys = tool->activationKeys();
    if (!keys.empty())
        m_keyIndex.emplace(unsigned(keys.size()), tool);
}

void ToolManager::selectTool(ToolPtr tool)
{
    if (m_tools.empty())
        return;
    qInfo().noquote() << "select tool" << QString::fromStdString(tool->id());
    if (!tool->isCheckable())
        return;
    if (selectedTool() == tool) {
        tool->stop();
        tool->start();
        emit toolStateChanged(*tool);
        return;
    }
    if (!contains(tool))
        return;
    selectedTool()->stop();
    m_tools.remove(tool);
    m_tools.push_front(tool);
    tool->start();
    if (!m_temporaryTool)
        emit toolChanged(*tool);
}

void ToolManager::unselectTool(ToolPtr tool)
{
    if (m_tools.empty() || !contains(tool))
        return;
    const bool wasSelected = selectedTool() == tool;
    if (wasSelected)
        tool->stop();
    m_tools.remove(tool);
    m_tools.push_back(tool);
    if (!wasSelected)
        return;
    const ToolPtr front = selectedTool();
    front->start();
    emit toolChanged(*front);
}

void ToolManager::removeTool(ToolPtr tool)
{
    if (!m_tools.empty() && selectedTool() == tool) {
        m_tools.pop_front();
        tool->stop();
        m_tools.remove(tool);
        if (const ToolPtr front = selectedTool()) {
            front->start();
            if (!m_temporaryTool)
                emit toolChanged(*front);
        }
    } else {
        m_tools.remove(tool);
    }
    for (auto entry = m_keyIndex.begin(); entry != m_keyIndex.end();) {
        if (entry->second == tool)
            entry = m_keyIndex.erase(entry);
        else
            ++entry;
    }
    if (m_temporaryTool == tool) {
        m_temporaryTool.reset();
        if (const ToolPtr selected = selectedTool())
            emit toolChanged(*selected);
    }
}

void ToolManager::resetSelectedTool()
{
    if (const ToolPtr tool = getTool("select"))
        selectTool(tool);
}

void ToolManager::stop()
{
    const std::list<ToolPtr> tools = m_tools;
    for (const ToolPtr& tool : tools)
        tool->stop();
}

void ToolManager::updateActiveTool()
{
    try {
        evaluateTemporaryTool();
    } catch (...) {
        reportToolFailure(m_temporaryTool ? m_temporaryTool : selectedTool());
    }
}

void ToolManager::evaluateTemporaryTool()
{
    const std::set<unsigned> held = KeyboardMonitor::instance().pressedKeys();
    if (!held.empty()) {
        for (const auto& entry : m_keyIndex) {
            const ToolPtr tool = entry.second;
            if (!allHeld(tool->activationKeys(), held))
                continue;
            if (tool == m_temporaryTool)
                return;
            if (m_temporaryTool)
                m_temporaryTool->stop();
            m_temporaryTool = tool;
            emit toolChanged(*tool);
            tool->start();
            return;
        }
    }
    if (m_temporaryTool) {
        if (m_temporaryTool->isBusy())
            return;
        const ToolPtr ending = m_temporaryTool;
        m_temporaryTool.reset();
        ending->stop();
    }
    if (const ToolPtr selected = selectedTool())
        emit toolChanged(*selected);
}

void ToolManager::handleKeyChanged(bool pressed, unsigned key)
{
    const ToolPtr tool = activeTool(false);
    if (!tool)
        return;
    try {
        if (key == unsigned(Qt::Key_Escape) && pressed) {
            tool->stop();
            tool->start();
            emit toolStateChanged(*tool);
            return;
        }
        if (tool->keyChanged(pressed, key)) {
            emit toolStateChanged(*tool);
            return;
        }
    } catch (...) {
        reportToolFailure(tool);
        return;
    }
    updateActiveTool();
}

void ToolManager::reportToolFailure(const ToolPtr& tool)
{
    containToolFailure(tool.get());
}

} // namespace VynSystem
