// A keypad key: one placement command fired from a keypad button, a keypad tool-bar
// action or a key of the numeric keypad. Key plug-ins derive the key and hand out a
// KeyFactory that creates keys by id.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "core/Plugin.h"

#include <QObject>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

class QDomElement;

namespace VynSystem {

class VYNGUI_EXPORT AbstractKey : public QObject {
    Q_OBJECT
public:
    AbstractKey();
    ~AbstractKey() override;

    virtual std::string id() const = 0;
    // Keys of one non-empty group share one panel button.
    virtual std::string group() const = 0;
    // Empty: the key gets no panel button.
    virtual QString iconFile() const = 0;
    virtual QString keyName() const = 0;
    virtual int row() const = 0;
    virtual int column() const = 0;
    virtual void setRow(int row) = 0;
    virtual void setColumn(int column) = 0;
    virtual int rowSpan() const = 0;
    virtual int columnSpan() const = 0;
    virtual void setRowSpan(int span) = 0;
    virtual void setColumnSpan(int span) = 0;
    // The Qt key codes that fire the key from the keyboard.
    virtual std::vector<unsigned int> activationKeys() const = 0;
    // Fires the key when it has no button to click.
    virtual void trigger() = 0;
    virtual void deactivate() = 0;
    virtual void execute() = 0;
    // A key-code change offered to the current key; true when the key took it.
    virtual bool keyChangeEvent(bool pressed, unsigned int code) = 0;
    virtual bool isSelectable() const = 0;
    virtual void setKeyEnable(bool enable);
    virtual void setKeyVisible(bool visible);

signals:
    void click();
    void setEnabled(bool enabled);
    void setVisible(bool visible);
};

using AbstractKeyPtr = boost::shared_ptr<AbstractKey>;

class VYNGUI_EXPORT KeyFactory : public Plugin {
    Q_OBJECT
public:
    KeyFactory();
    ~KeyFactory() override;

    virtual std::vector<std::string> keyIds() = 0;
    // A new key of that id and group; empty for an id the factory does not know.
    virtual AbstractKeyPtr createKey(const std::string& id, const std::string& group) = 0;
};

// The factory of the plug-in module a key element names, kept loaded; null when the
// module cannot be found or loaded or hands out no key factory.
VYNGUI_EXPORT KeyFactory* loadKeyFactory(const QDomElement& element);

} // namespace VynSystem

Q_DECLARE_METATYPE(VynSystem::AbstractKeyPtr)
