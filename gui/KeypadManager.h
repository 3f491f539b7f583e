// The keys of one keypad and which of them is current. Key-code changes reported by
// the keypad-key monitor select keys and press their buttons, so a code acts as a
// click; the document's selection enables the keys. Panels and keypad bars each own one.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "gui/AbstractKey.h"

#include "core/DocumentTypes.h"

#include <QObject>

#include <functional>
#include <list>
#include <map>
#include <string>

class QAbstractButton;

namespace VynSystem {

class VYNGUI_EXPORT KeypadManager : public QObject {
    Q_OBJECT
public:
    explicit KeypadManager(QObject* parent = nullptr);
    // Releases the keys without telling them anything.
    ~KeypadManager() override;

    virtual AbstractKeyPtr getKey(const std::string& id) const;
    virtual void addKey(AbstractKeyPtr key);
    // Runs the key when it is one of this manager's keys; a failure of the key is
    // reported and answers false.
    virtual bool selectKey(AbstractKeyPtr key);
    virtual void removeKey(AbstractKeyPtr key);
    virtual void setKeyEnable(AbstractKeyPtr key, bool enable);
    virtual void setKeyVisible(AbstractKeyPtr key, bool visible);
    virtual void setAllKeyEnable(bool enable);
    // Only the rotation and symmetry keys follow `enable`; every other key is disabled.
    virtual void setSomeKeyEnable(bool enable);

signals:
    void keyChanged(const VynSystem::AbstractKey& key);
    void keyStateChanged(const VynSystem::AbstractKey& key);

public slots:
    virtual void handleSelectionChanged(VynSystem::DocumentStateChange change);

private slots:
    void handleKeyChanged(bool pressed, unsigned code);
    void handleSelectionChangedTable(bool enable);

private:
    AbstractKeyPtr currentKey() const;
    AbstractKeyPtr restingKey() const;
    void dispatchKeyChange(bool pressed, unsigned code);
    // The button of the key in the parent panel or keypad bars; null without one.
    QAbstractButton* buttonOf(const AbstractKeyPtr& key) const;
    static void publishCodes(const std::vector<unsigned int>& codes);

    std::list<AbstractKeyPtr> m_keys;
    // Keys with more codes come first; equal counts keep insertion order.
    std::multimap<unsigned int, AbstractKeyPtr, std::greater<unsigned int>> m_codeTable;
    AbstractKeyPtr m_selectedKey;
};

} // namespace VynSystem
