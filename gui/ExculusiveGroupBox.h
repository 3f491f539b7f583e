// A checkable group box that acts with the other checkable group boxes under the same
// parent widget like a set of radio buttons: a click checks it and unchecks the other.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QGroupBox>
#include <QList>

namespace VynSystem {

class VYNGUI_EXPORT ExculusiveGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit ExculusiveGroupBox(QWidget* parent = nullptr);

protected:
    // The checkable group boxes under the parent widget, at any depth; this box alone
    // when it has no parent.
    QList<QGroupBox*> queryGroupList() const;
    // The checked box of the group other than this one, else this box when checked.
    QGroupBox* queryCheckedButton() const;

protected slots:
    void notifyChecked(bool c);
};

} // namespace VynSystem
