// The framework's dialog base: title bar, system menu and close button, the arrow
// cursor, an accept that closes the dialog only when its number fields pass their
// validators, one change signal for all its inputs, and the remembered state.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPainter;

namespace VynSystem {

class VynValidatorBase;

class VYNGUI_EXPORT VynDialog : public QDialog {
    Q_OBJECT
public:
    explicit VynDialog(QWidget* parent = nullptr);
    ~VynDialog() override;

    // Restores what the user entered last time; from then on an accepted run stores it again.
    void loadPreviousState();

signals:
    void valueChanged();

public slots:
    void accept() override;
    // Focuses and marks the first field that fails its check; true when all pass.
    bool validateInputs();
    // The same for one field; without a validator, the field's own when it is one of ours.
    bool validateInput(QLineEdit* edit, const VynSystem::VynValidatorBase* validator = nullptr);

protected:
    // The first visible, enabled number field whose text fails, with the reason; null when all pass.
    virtual QLineEdit* doValidateInputs(QString& message);
    // Connects the user-edit signals of the inputs inside the dialog to valueChanged();
    // call it once, after the widgets exist.
    virtual void connectModifiedSignals();

    bool isValidNumber(const QString& text, const VynValidatorBase& validator, QString& message);
    // A dimension arrow from the painter's origin to x = length, with end ticks.
    void drawLinearDim(QPainter& painter, int length);

private slots:
    void onInvalidValueEdited();

private:
    void markInvalid(QLineEdit* edit, const QString& message);

    bool m_stateLoaded = false;
};

} // namespace VynSystem
