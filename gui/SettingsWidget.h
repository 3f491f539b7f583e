// The base of the settings pages a host dialog shows among others: one modified()
// signal for every user change, a check of the number fields that carry the core's
// validators, and the operations through which the host applies or reloads a page.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QString>
#include <QWidget>

class QLineEdit;

namespace VynSystem {

class LengthUnit;
class VynValidatorBase;

class VYNGUI_EXPORT SettingsWidget : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWidget(QWidget* parent = nullptr);
    ~SettingsWidget() override;

    // Takes over what the user edited; the host calls it only after validateInputs passed.
    virtual void applyChanges() = 0;
    virtual void reload() = 0;
    virtual void resetload();
    // The first visible, enabled number field whose text is refused, with the reason.
    virtual QLineEdit* validateInputs(QString& message);
    virtual void updateUnit(const LengthUnit& from, const LengthUnit& to);

signals:
    void modified();

protected:
    // Connects the user-edit signals of the page's inputs to modified(); call it once.
    void connectModifiedSignals();

private:
    bool isValidNumber(const QString& text, const VynValidatorBase& validator, QString& message);
};

} // namespace VynSystem
