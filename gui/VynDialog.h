// The framework's dialog base: title bar, system menu and close button, the arrow
// cursor, and an accept that closes the dialog only when its inputs pass.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QDialog>
#include <QString>

class QLineEdit;

namespace VynSystem {

class VYNGUI_EXPORT VynDialog : public QDialog {
    Q_OBJECT
public:
    explicit VynDialog(QWidget* parent = nullptr);
    ~VynDialog() override;

    // Focuses and marks the first field that fails its check; true when all pass.
    bool validateInputs();

public slots:
    void accept() override;

protected:
    // The first field whose text fails its check, with the reason; null when all pass.
    virtual QLineEdit* doValidateInputs(QString& message);
    // Connects the change signals of the dialog's inputs; the base has none to connect.
    virtual void connectModifiedSignals();
};

} // namespace VynSystem
