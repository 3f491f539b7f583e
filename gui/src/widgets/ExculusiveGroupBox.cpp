// Exclusive group boxes. The group is found afresh at each click, so boxes added to the
// parent later take part; a click never leaves the clicked box unchecked.
#include "gui/ExculusiveGroupBox.h"

namespace VynSystem {

ExculusiveGroupBox::ExculusiveGroupBox(QWidget* parent)
    : QGroupBox(parent)
{
    connect(this, &QGroupBox::clicked, this, &ExculusiveGroupBox::notifyChecked);
}

QList<QGroupBox*> ExculusiveGroupBox::queryGroupList() const
{
    QList<QGroupBox*> group;
    const QWidget* parent = parentWidget();
    if (!parent) {
        // Without a parent the box is a group of one.
        if (isCheckable())
            group.append(const_cast<ExculusiveGroupBox*>(this));
        return group;
    }
    for (QGroupBox* box : parent->findChildren<QGroupBox*>()) {
        if (box->isCheckable())
            group.append(box);
    }
    return group;
}

QGroupBox* ExculusiveGroupBox::queryCheckedButton() const
{
    const QList<QGroupBox*> group = queryGroupList();
    if (group.size() == 1)
        return nullptr;
    for (QGroupBox* box : group) {
        if (box != this && box->isChecked())
            return box;
    }
    return isChecked() ? const_cast<ExculusiveGroupBox*>(this) : nullptr;
}

void ExculusiveGroupBox::notifyChecked(bool c)
{
    if (!c) {
        setChecked(true);
        return;
    }
    QGroupBox* checked = queryCheckedButton();
    if (checked && checked != this)
        checked->setChecked(false);
}

} // namespace VynSystem
