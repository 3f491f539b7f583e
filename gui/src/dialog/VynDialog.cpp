// The dialog base. Fields are marked where they are: focus, selection and a tool tip
// that goes away at the field's next edit.
#include "gui/VynDialog.h"

#include "gui/src/dialog/InputChecks.h"

#include "core/DialogState.h"
#include "core/VynLocale.h"
#include "core/VynValidatorBase.h"

#include <QLine>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>
#include <QVector>

namespace VynSystem {

namespace {

const QColor kDimensionColor(183, 57, 215, 255);
constexpr double kDimensionPenWidth = 2.0;
constexpr int kDimensionTick = 6;
constexpr int kDimensionArrow = 3;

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
        validator = InputChecks::numberValidator(edit);
    if (!validator || !InputChecks::isExamined(edit))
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
    return InputChecks::firstRefusedField(*this, message, [this](const QString& text, const VynValidatorBase& validator,
                                                                 QString& refusal) {
        return isValidNumber(text, validator, refusal);
    });
}

bool VynDialog::isValidNumber(const QString& text, const VynValidatorBase& validator, QString& message)
{
    const bool rejectGroupSeparator = VynLocale().numberOptions().testFlag(QLocale::RejectGroupSeparator);
    return InputChecks::checkNumber(text, validator, rejectGroupSeparator, message);
}

void VynDialog::connectModifiedSignals()
{
    InputChecks::connectEditSignals(*this, *this, SIGNAL(valueChanged()));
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
