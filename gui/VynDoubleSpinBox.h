// A spin box for lengths (in centimetres, shown in the user's unit) or, with the
// suffix "%", for fractions shown as percentages.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QDoubleSpinBox>

namespace VynSystem {

class VYNGUI_EXPORT VynDoubleSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit VynDoubleSpinBox(QWidget* parent = nullptr);
    ~VynDoubleSpinBox() override;

    // Any text is acceptable while typed; it is read when the value is taken.
    QValidator::State validate(QString& text, int& position) const override;
    // A text that does not parse gives the current value: a typo changes nothing.
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;

private:
    bool showsPercentage() const;
};

} // namespace VynSystem
