// Asks for the password of a protected document: the file's header line carries the
// file marker enciphered with it, so a typed password is refused until the marker
// deciphers exactly.
#pragma once

#include "gui/VynDialog.h"
#include "gui/VynGuiGlobal.h"

#include <QString>

#include <memory>

namespace VynSystem {

class VYNGUI_EXPORT ProtectedFileOpenDialog : public VynDialog {
    Q_OBJECT
public:
    explicit ProtectedFileOpenDialog(const QString& fileName = QString(), QWidget* parent = nullptr);
    ~ProtectedFileOpenDialog() override;

    QString password() const;

    // True when the caller may go on: no password needed, or the right one is now in
    // `password`. False when the user cancelled or the header line is malformed;
    // `password` is then left as it was.
    static bool getFilePassword(QString& password, const QString& fileName, const QString& headerLine,
                                QWidget* parent = nullptr);

    // What a document's header line asks for: nothing, a password (with `marker`, the
    // enciphered file-header marker it must open), or refusal of a malformed line.
    enum class HeaderAsk { Nothing, Password, Malformed };
    static HeaderAsk readHeaderLine(const QString& headerLine, QByteArray* marker);
    // True when `password` deciphers `marker` to the file-header marker.
    static bool passwordOpens(const QByteArray& marker, const QString& password);

protected:
    QLineEdit* doValidateInputs(QString& message) override;

private:
    struct Form;
    std::unique_ptr<Form> m_form;
};

} // namespace VynSystem
