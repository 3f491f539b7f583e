// A one-line search field with a flat search button inside its right end; Return
// and the button both report the line edit's returnPressed().
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QLineEdit>

class QPushButton;

namespace VynSystem {

class VYNGUI_EXPORT SearchEditor : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue)
public:
    explicit SearchEditor(QWidget* parent = nullptr);
    ~SearchEditor() override;

    QString value() const;
    void setValue(const QString& value);

protected:
    void layoutSearchButton();
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* m_searchButton; // child, deleted first by the destructor
};

} // namespace VynSystem
