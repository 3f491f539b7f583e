// The text conversion form, laid out in code.
#include "gui/src/application/TextConversionDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

namespace VynSystem {

namespace {

constexpr int kFormWidth = 351;
constexpr int kFormHeight = 146;

QString formText(const char* text)
{
    return QCoreApplication::translate("TextConversion", text);
}

} // namespace

TextConversionDialog::TextConversionDialog(QWidget* parent)
    : VynDialog(parent)
    , m_selectLanguage(new QComboBox(this))
    , m_checkPermanent(new QCheckBox(this))
{
    setWindowTitle(formText("Text Conversion"));
    resize(kFormWidth, kFormHeight);
    auto* rootLayout = new QGridLayout(this);
    rootLayout->setObjectName(QStringLiteral("rootLayout"));
    auto* label = new QLabel(formText("From version 5, texts in Vyn System are Unicode. In order to convert texts "
                                      "saved with previous versions, VYN needs to know which language of Pattern "
                                      "has been used to write this file."),
                             this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Vertical, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto* languageLabel = new QLabel(formText("VYN Language:"), this);
    languageLabel->setObjectName(QStringLiteral("label_2"));
    m_selectLanguage->setObjectName(QStringLiteral("selectLanguage"));
    m_selectLanguage->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_checkPermanent->setObjectName(QStringLiteral("checkPermanent"));
    m_checkPermanent->setText(formText("Don't ask this anymore."));

    rootLayout->addWidget(label, 0, 0, 1, 2);
    rootLayout->addItem(new QSpacerItem(6, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 2, 2, 1);
    rootLayout->addWidget(buttonBox, 0, 3, 4, 1);
    rootLayout->addWidget(languageLabel, 1, 0);
    rootLayout->addWidget(m_selectLanguage, 1, 1);
    rootLayout->addItem(new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0, 1, 2);
    rootLayout->addWidget(m_checkPermanent, 3, 0, 1, 2);
    setTabOrder(m_selectLanguage, m_checkPermanent);
    setTabOrder(m_checkPermanent, buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TextConversionDialog::~TextConversionDialog() = default;

void TextConversionDialog::fillLanguages(const QList<QPair<int, QString>>& languages)
{
    for (int index = 1; index < languages.size(); ++index)
        m_selectLanguage->addItem(languages.at(index).second, index - 1);
    m_selectLanguage->setCurrentIndex(0);
}

int TextConversionDialog::chosenLanguage() const
{
    return m_selectLanguage->currentData().toInt();
}

bool TextConversionDialog::permanent() const
{
    return m_checkPermanent->isChecked();
}

} // namespace VynSystem
