// The floating keypad: a tool window with one button per key (or per group of keys),
// built from the "keypad" element of a keypad description. Its private part is the
// keypad manager of the panel.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "gui/AbstractKey.h"

#include <QByteArray>
#include <QToolButton>
#include <QWidget>

#include <string>

class QAbstractButton;
class QAction;

namespace VynSystem {

class KeypadManager;

class VYNGUI_EXPORT KeypadButton : public QToolButton {
    Q_OBJECT
public:
    // Starts disabled until the key enables it.
    KeypadButton(QWidget* parent, AbstractKeyPtr key);
    ~KeypadButton() override;

    virtual AbstractKeyPtr key() const;

protected:
    void setKey(AbstractKeyPtr key);

private:
    AbstractKeyPtr m_key;
};

class VYNGUI_EXPORT Keypad : public QWidget {
    Q_OBJECT
public:
    // From the application's run-time configuration.
    explicit Keypad(QWidget* parent = nullptr);
    Keypad(const QByteArray& config, QWidget* parent);
    // Stores the position under "panels/keypad/pos".
    ~Keypad() override;

    QAction* toggleViewAction() const;
    void setToggleViewAction(QAction* action);
    KeypadManager& keypadManager();
    QAbstractButton* getButton(const std::string& id) const;

    class PrivateImpl;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void keyPressed(QWidget* key);

private:
    void initialize();

    PrivateImpl* m_private;
    QAction* m_toggleViewAction = nullptr;
};

} // namespace VynSystem
