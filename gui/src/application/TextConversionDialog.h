// Asks which language texts of a file saved by an older version were written in.
#pragma once

#include "gui/VynDialog.h"

#include <QList>
#include <QPair>

class QCheckBox;
class QComboBox;

namespace VynSystem {

class TextConversionDialog : public VynDialog {
    Q_OBJECT
public:
    explicit TextConversionDialog(QWidget* parent = nullptr);
    ~TextConversionDialog() override;

    // Skips the first entry (Unicode: nothing to convert); each further entry's item
    // carries its position among the shown items.
    void fillLanguages(const QList<QPair<int, QString>>& languages);
    int chosenLanguage() const;
    bool permanent() const;

    QComboBox* languageBox() const { return m_selectLanguage; }
    QCheckBox* permanentBox() const { return m_checkPermanent; }

private:
    QComboBox* m_selectLanguage;
    QCheckBox* m_checkPermanent;
};

} // namespace VynSystem
