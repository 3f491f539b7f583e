// The busy dialog shown while the updater checks for updates: it closes when the
// updater reports through its settings, after five seconds, or on Cancel. Also the
// scope guard that mutes a widget's signals.
#pragma once

#include "gui/VynDialog.h"
#include "gui/VynGuiGlobal.h"

#include <memory>

class QTimerEvent;

namespace VynSystem {

class VYNGUI_EXPORT CheckUpdateDlg : public VynDialog {
public:
    explicit CheckUpdateDlg(QWidget* parent = nullptr);
    ~CheckUpdateDlg() override;

    // The updater's settings key: "check_" and the application name.
    static QString checkKey();
    int pollTimerId() const;
    int limitTimerId() const;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Form;
    std::unique_ptr<Form> form;
};

class VYNGUI_EXPORT SignalsBlocker {
public:
    explicit SignalsBlocker(QWidget* widget);
    SignalsBlocker(const SignalsBlocker&) = default;
    SignalsBlocker& operator=(const SignalsBlocker&) = default;
    // Unblocks, whatever the state was before.
    ~SignalsBlocker();

private:
    QWidget* widget;
};

} // namespace VynSystem
