// Collects the user name and password for the share service and checks that both are
// there; the callers fill it, decide what to remember and sign in themselves. A server
// address field stays hidden but can still be set and read.
#pragma once

#include "gui/VynDialog.h"
#include "gui/VynGuiGlobal.h"

#include <QString>

#include <memory>

namespace VynSystem {

class VYNGUI_EXPORT SignInDlg : public VynDialog {
    Q_OBJECT
public:
    explicit SignInDlg(QWidget* parent = nullptr);
    ~SignInDlg() override;

    // Each without surrounding white space.
    QString username() const;
    QString password() const;
    QString srvAddress() const;

    // With the property "locale_share" true, `text` is user names one a line: the
    // first fills the field and all of them are completed.
    void setUsername(const QString& text);
    void setPassword(const QString& text);
    void setSrvAddress(const QString& text);

    // The "Save Login" box.
    bool rememberMe() const;
    void setRememberMe(bool remember);

protected:
    QLineEdit* doValidateInputs(QString& message) override;

private:
    struct Form;
    std::unique_ptr<Form> m_form;
};

} // namespace VynSystem
