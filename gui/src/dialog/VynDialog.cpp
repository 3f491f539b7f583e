// The dialog base. Fields are marked where they are: focus, selection and a tool tip
// that goes away at the field's next edit.
#include "gui/VynDialog.h"

#include <QLineEdit>
#include <QToolTip>

namespace VynSystem {

namespace {

const char kMarkClearsOnEdit[] = "vyn_mark_clears_on_edit";

} // namespace

VynDialog::VynDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setCursor(Qt::ArrowCursor);
}

VynDialog::~VynDialog() = default;

bool VynDialog::validateInputs()
{
    QString message;
    QLineEdit* field = doValidateInputs(message);
    if (!field)
        return true;
    field->setFocus();
    field->selectAll();
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), message, field);
    // One clearing connection per field, however often it is marked.
    if (!field->property(kMarkClearsOnEdit).toBool()) {
        field->setProperty(kMarkClearsOnEdit, true);
        connect(field, &QLineEdit::textEdited, this, [] { QToolTip::hideText(); });
    }
    return false;
}

void VynDialog::accept()
{
    if (validateInputs())
        QDialog::accept();
}

QLineEdit* VynDialog::doValidateInputs(QString& /*message*/)
{
    // Number validators of the core are not available yet: no field has a check.
    return nullptr;
}

void VynDialog::connectModifiedSignals() {}

} // namespace VynSystem
