// The dialog base. Fields are marked where they are: focus, selection and a tool tip
// that goes away at the field's next edit.
#include "gui/VynDialog.h"

#include "core/DialogState.h"
#include "core/VynLocale.h"
#include "core/VynValidatorBase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLine>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QToolTip>
#include <QVector>

#include <cmath>
#include <limits>

namespace VynSystem {

namespace {

constexpr double kBoundTolerance = std::numeric_limits<double>::epsilon();
const QColor kDimensionColor(183, 57, 215, 255);
constexpr double kDimensionPenWidth = 2.0;
constexpr int kDimensionTick = 6;
constexpr int kDimensionArrow = 3;

bool sameBound(double value, double bound)
{
    return std::fabs(value - bound) <= kBoundTolerance;
}

const VynValidatorBase* numberValidator(const QLineEdit* edit)
{
    return qobject_cast<const VynValidatorBase*>(edit->validator());
}

bool isExamined(const QLineEdit* edit)
{
    return edit->isVisible() && edit->isEnabled();
}

} // namespace

VynDialog::VynDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setCursor(Qt::ArrowCursor);
}

VynDialog::~VynDialog() = default;

void VynDialog::loadPreviousState()
{
    DialogState::instance().restorePreviousState(*this);
    m_stateLoaded = true;
}

void VynDialog::accept()
{
    if (!validateInputs())
        return;
    if (m_stateLoaded)
        DialogState::instance().saveState(*this, false);
    QDialog::accept();
}

bool VynDialog::validateInputs()
{
    QString message;
    QLineEdit* field = doValidateInputs(message);
    if (!field)
        return true;
    markInvalid(field, message);
    return false;
}

bool VynDialog::validateInput(QLineEdit* edit, const VynValidatorBase* validator)
{
    if (!edit)
        return true;
    if (!validator)
        validator = numberValidator(edit);
    if (!validator || !isExamined(edit))
        return true;
    QString message;
    if (isValidNumber(edit->text(), *validator, message))
        return true;
    markInvalid(edit, message);
    return false;
}

void VynDialog::markInvalid(QLineEdit* edit, const QString& message)
{
    edit->setFocus();
    edit->selectAll();
    // By signature, so that the slot's disconnect by signature finds every one.
    connect(edit, SIGNAL(textEdited(const QString&)), this, SLOT(onInvalidValueEdited()));
    QToolTip::showText(edit->mapToGlobal(QPoint(0, 0)), message, edit);
}

void VynDialog::onInvalidValueEdited()
{
    QToolTip::hideText();
    // Every mark connected once: the first edit removes them all.
    disconnect(sender(), nullptr, this, SLOT(onInvalidValueEdited()));
}

QLineEdit* VynDialog::doValidateInputs(QString& message)
{
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (!isExamined(edit))
            continue;
        const VynValidatorBase* validator = numberValidator(edit);
        if (validator && !isValidNumber(edit->text(), *validator, message))
            return edit;
    }
    return nullptr;
}

bool VynDialog::isValidNumber(const QString& text, const VynValidatorBase& validator, QString& message)
{
    std::pair<bool, bool> answer = validator.checkText(text);
    const VynLocale locale;
    if (answer.first && locale.numberOptions().testFlag(QLocale::RejectGroupSeparator)
        && text.contains(VynLocale::groupSeparator()))
        answer.first = false;
    if (!answer.first) {
        message = tr("This is not a valid number.");
        return false;
    }
    if (answer.second)
        return true;
    const std::pair<double, double> range = validator.range();
    if (sameBound(range.first, 0.0) && sameBound(range.second, VynValidatorBase::kHurgeValue))
        message = tr("This value cannot be negative.");
    else if (sameBound(range.first, VynValidatorBase::kTinyNonNull)
             && sameBound(range.second, VynValidatorBase::kHurgeValue))
        message = tr("This value cannot be null or negative.");
    else {
        const std::pair<QString, QString> texts = validator.rangeText();
        message = tr("This value is out of expected range (%1 to %2).").arg(texts.first, texts.second);
    }
    return false;
}

void VynDialog::connectModifiedSignals()
{
    for (QComboBox* combo : findChildren<QComboBox*>())
        connect(combo, SIGNAL(activated(int)), this, SIGNAL(valueChanged()));
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, SIGNAL(textEdited(const QString&)), this, SIGNAL(valueChanged()));
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        connect(button, SIGNAL(toggled(bool)), this, SIGNAL(valueChanged()));
    for (QSpinBox* spin : findChildren<QSpinBox*>())
        connect(spin, SIGNAL(valueChanged(int)), this, SIGNAL(valueChanged()));
    for (QDoubleSpinBox* spin : findChildren<QDoubleSpinBox*>())
        connect(spin, SIGNAL(valueChanged(double)), this, SIGNAL(valueChanged()));
    for (QGroupBox* box : findChildren<QGroupBox*>())
        connect(box, SIGNAL(toggled(bool)), this, SIGNAL(valueChanged()));
}

void VynDialog::drawLinearDim(QPainter& painter, int length)
{
    if (length <= 0)
        return;
    const QVector<QLine> lines = {
        QLine(0, kDimensionTick, 0, -kDimensionTick),
        QLine(0, 0, kDimensionArrow, kDimensionArrow),
        QLine(0, 0, kDimensionArrow, -kDimensionArrow),
        QLine(0, 0, length, 0),
        QLine(length - kDimensionArrow, -kDimensionArrow, length, 0),
        QLine(length - kDimensionArrow, kDimensionArrow, length, 0),
        QLine(length, kDimensionTick, length, -kDimensionTick),
    };
    painter.save();
    QPen pen = painter.pen();
    pen.setColor(kDimensionColor);
    pen.setWidthF(kDimensionPenWidth);
    painter.setPen(pen);
    painter.drawLines(lines);
    painter.restore();
}

} // namespace VynSystem
