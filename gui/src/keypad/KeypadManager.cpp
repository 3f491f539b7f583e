// The current key is the key selected by a code, else the resting key at the front of
// the key list. A code no current key takes goes to the key with the most codes that
// lists it; that key's button is pressed and released so the code acts as a click.
#include "gui/KeypadManager.h"

#include "gui/DocumentView.h"
#include "gui/KeyBoardFill.h"
#include "gui/KeypadBarManager.h"
#include "gui/Keypad.h"
#include "gui/MainWindow.h"
#include "gui/MdiChild.h"
#include "gui/src/tool/ToolFailure.h"

#include "core/KeyboardMonitor.h"
#include "core/VynCoreApplication.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>

#include <algorithm>

namespace VynSystem {

namespace {

// The ids under which the marker keypad registers its rotation and symmetry keys.
const char* const kRotationAndSymmetryKeys[] = {"Symmety hor", "Symmety ver", "RotateCCW", "RotateCW", "Rotate"};

bool isRotationOrSymmetryKey(const std::string& id)
{
    return std::any_of(std::begin(kRotationAndSymmetryKeys), std::end(kRotationAndSymmetryKeys),
                       [&id](const char* known) { return id == known; });
}

} // namespace

KeypadManager::KeypadManager(QObject* parent)
    : QObject(parent)
{
    connect(KeyBoardFill::instance(), SIGNAL(keyChanged(bool, unsigned)), this,
            SLOT(handleKeyChanged(bool, unsigned)));
}

KeypadManager::~KeypadManager() = default;

AbstractKeyPtr KeypadManager::restingKey() const
{
    return m_keys.empty() ? AbstractKeyPtr() : m_keys.front();
}

AbstractKeyPtr KeypadManager::currentKey() const
{
    return m_selectedKey ? m_selectedKey : restingKey();
}

AbstractKeyPtr KeypadManager::getKey(const std::string& id) const
{
    for (const AbstractKeyPtr& key : m_keys) {
        if (key->id() == id)
            return key;
    }
    for (const auto& entry : m_codeTable) {
        if (entry.second->id() == id)
            return entry.second;
    }
    return AbstractKeyPtr();
}

void KeypadManager::publishCodes(const std::vector<unsigned int>& codes)
{
    KeyBoardFill* fill = KeyBoardFill::instance();
    std::set<unsigned int> fillMask = fill->mask();
    fillMask.insert(codes.begin(), codes.end());
    fill->setMask(fillMask);
    KeyboardMonitor& monitor = KeyboardMonitor::instance();
    std::set<unsigned> monitorMask = monitor.mask();
    monitorMask.insert(codes.begin(), codes.end());
    monitor.setMask(monitorMask);
}

void KeypadManager::addKey(AbstractKeyPtr key)
{
    if (!key)
        return;
    const auto present = std::find(m_keys.begin(), m_keys.end(), key);
    if (present != m_keys.end()) {
        if (present == m_keys.begin())
            key->deactivate();
        m_keys.erase(present);
    }
    m_keys.push_back(key);
    const std::vector<unsigned int> codes = key->activationKeys();
    if (!codes.empty())
        m_codeTable.emplace(unsigned(codes.size()), key);
    // Masks only grow: a removed key's codes stay watched.
    publishCodes(codes);
}

bool KeypadManager::selectKey(AbstractKeyPtr key)
{
    if (!key || std::find(m_keys.begin(), m_keys.end(), key) == m_keys.end())
        return false;
    try {
        key->execute();
    } catch (...) {
        reportCurrentException();
        return false;
    }
    return true;
}

void KeypadManager::removeKey(AbstractKeyPtr key)
{
    if (!m_keys.empty()) {
        if (key == restingKey()) {
            m_keys.pop_front();
            key->deactivate();
            if (const AbstractKeyPtr next = restingKey()) {
                next->trigger();
                if (!m_selectedKey)
                    emit keyChanged(*next);
            }
        } else {
            m_keys.remove(key);
        }
    }
    for (auto entry = m_codeTable.begin(); entry != m_codeTable.end();) {
        if (entry->second == key)
            entry = m_codeTable.erase(entry);
        else
            ++entry;
    }
    if (key && m_selectedKey == key) {
        m_selectedKey.reset();
        if (const AbstractKeyPtr resting = restingKey())
            emit keyChanged(*resting);
    }
}

void KeypadManager::setKeyEnable(AbstractKeyPtr key, bool enable)
{
    key->setKeyEnable(enable);
}

void KeypadManager::setKeyVisible(AbstractKeyPtr key, bool visible)
{
    key->setKeyVisible(visible);
}

void KeypadManager::setAllKeyEnable(bool enable)
{
    const std::list<AbstractKeyPtr> keys = m_keys;
    for (const AbstractKeyPtr& key : keys)
        setKeyEnable(key, enable);
}

void KeypadManager::setSomeKeyEnable(bool enable)
{
    const std::list<AbstractKeyPtr> keys = m_keys;
    for (const AbstractKeyPtr& key : keys)
        setKeyEnable(key, enable && isRotationOrSymmetryKey(key->id()));
}

QAbstractButton* KeypadManager::buttonOf(const AbstractKeyPtr& key) const
{
    if (const auto* panel = qobject_cast<const Keypad*>(parent()))
        return panel->getButton(key->id());
    if (const auto* bars = qobject_cast<const KeypadBarManager*>(parent()))
        return bars->getButton(key->id());
    return nullptr;
}

void KeypadManager::handleKeyChanged(bool pressed, unsigned code)
{
    // Reached from the application's event filter: a failing key must not end the program.
    try {
        dispatchKeyChange(pressed, code);
    } catch (...) {
        reportCurrentException();
    }
}

void KeypadManager::dispatchKeyChange(bool pressed, unsigned code)
{
    const AbstractKeyPtr current = currentKey();
    if (!current)
        return;
    if (code == unsigned(Qt::Key_Escape)) {
        current->deactivate();
        emit keyStateChanged(*current);
        return;
    }
    if (current->keyChangeEvent(pressed, code)) {
        emit keyStateChanged(*current);
        return;
    }
    for (const auto& entry : m_codeTable) {
        const AbstractKeyPtr candidate = entry.second;
        const std::vector<unsigned int> codes = candidate->activationKeys();
        if (std::find(codes.begin(), codes.end(), code) == codes.end())
            continue;
        m_selectedKey = candidate;
        if (QAbstractButton* button = buttonOf(candidate)) {
            const QPointF centre = QRectF(button->rect()).center();
            QMouseEvent mouse(pressed ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, centre,
                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(button, &mouse);
        } else {
            candidate->trigger();
        }
        emit keyChanged(*candidate);
        return;
    }
    if (m_selectedKey) {
        const AbstractKeyPtr ending = m_selectedKey;
        m_selectedKey.reset();
        ending->deactivate();
    }
    if (const AbstractKeyPtr resting = restingKey())
        emit keyChanged(*resting);
}

void KeypadManager::handleSelectionChanged(DocumentStateChange change)
{
    if (change != SelectionChanged)
        return;
    auto* window = qobject_cast<MainWindow*>(VynCoreApplication::instance().mainWindow());
    MdiChild* child = window ? window->activeMdiChild() : nullptr;
    DocumentView* view = child ? child->documentView() : nullptr;
    if (view)
        setAllKeyEnable(view->hasSelection());
}

void KeypadManager::handleSelectionChangedTable(bool enable)
{
    setSomeKeyEnable(enable);
}

} // namespace VynSystem
