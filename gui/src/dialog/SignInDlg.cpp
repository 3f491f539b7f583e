#include "gui/SignInDlg.h"

#include <QCheckBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVariant>

namespace VynSystem {

namespace {

const char kLocaleShareProperty[] = "locale_share";
const char kWindowIcon[] = ":/images/appicon.png";
const QSize kFormSize(382, 124);
constexpr int kHorizontalStretch = 60;
constexpr int kMaxFieldLength = 255;
constexpr int kButtonBoxMaxWidth = 210;
const QSize kSpacerSize(40, 20);

} // namespace

struct SignInDlg::Form {
    QGridLayout* rootLayout = nullptr;
    QLabel* label_5 = nullptr;
    QLineEdit* userULiEd = nullptr;
    QLabel* label_6 = nullptr;
    QLineEdit* passULiEd = nullptr;
    QLabel* labelServer = nullptr;
    QLineEdit* srvULiEd = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QCheckBox* saveLoginCheckBox = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    static QLabel* fieldLabel(QDialog* dialog, const char* name, const QString& text)
    {
        auto* label = new QLabel(text, dialog);
        label->setObjectName(QLatin1String(name));
        label->setLayoutDirection(Qt::RightToLeft);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    }
    static QLineEdit* field(QDialog* dialog, const char* name, Qt::InputMethodHints hints)
    {
        auto* edit = new QLineEdit(dialog);
        edit->setObjectName(QLatin1String(name));
        edit->setInputMethodHints(hints);
        edit->setMaxLength(kMaxFieldLength);
        return edit;
    }

    void setupUi(QDialog* dialog)
    {
        auto tr = [](const char* text) { return QCoreApplication::translate("SignInDlg", text); };
        dialog->setWindowTitle(tr("Sign In"));
        dialog->resize(kFormSize);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHorizontalStretch(kHorizontalStretch);
        dialog->setSizePolicy(policy);

        rootLayout = new QGridLayout;
        rootLayout->setObjectName(QStringLiteral("rootLayout"));
        label_5 = fieldLabel(dialog, "label_5", tr("User Name:"));
        userULiEd = field(dialog, "userULiEd", Qt::ImhEmailCharactersOnly);
        label_6 = fieldLabel(dialog, "label_6", tr("Password:"));
        passULiEd = field(dialog, "passULiEd", Qt::ImhNone);
        passULiEd->setEchoMode(QLineEdit::Password);
        labelServer = fieldLabel(dialog, "labelServer", tr("Server Address:"));
        srvULiEd = field(dialog, "srvULiEd", Qt::ImhUrlCharactersOnly);
        rootLayout->addWidget(label_5, 0, 0);
        rootLayout->addWidget(userULiEd, 0, 1);
        rootLayout->addWidget(label_6, 1, 0);
        rootLayout->addWidget(passULiEd, 1, 1);
        rootLayout->addWidget(labelServer, 2, 0);
        rootLayout->addWidget(srvULiEd, 2, 1);

        horizontalLayout = new QHBoxLayout;
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(0);
        saveLoginCheckBox = new QCheckBox(tr("Save Login"), dialog);
        saveLoginCheckBox->setObjectName(QStringLiteral("saveLoginCheckBox"));
        horizontalLayout->addWidget(saveLoginCheckBox);
        horizontalLayout->addItem(
            new QSpacerItem(kSpacerSize.width(), kSpacerSize.height(), QSizePolicy::Expanding, QSizePolicy::Minimum));
        buttonBox = new QDialogButtonBox(Qt::Horizontal, dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        buttonBox->setCenterButtons(true);
        buttonBox->setMaximumWidth(kButtonBoxMaxWidth);
        horizontalLayout->addWidget(buttonBox);
        rootLayout->addLayout(horizontalLayout, 3, 0, 1, 3);

        QWidget::setTabOrder(userULiEd, passULiEd);
        QWidget::setTabOrder(passULiEd, srvULiEd);
        QWidget::setTabOrder(srvULiEd, saveLoginCheckBox);
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    }
};

SignInDlg::SignInDlg(QWidget* parent)
    : VynDialog(parent)
    , m_form(std::make_unique<Form>())
{
    m_form->setupUi(this);
    setLayout(m_form->rootLayout);
    m_form->passULiEd->setFocus();
    setWindowIcon(QIcon(QLatin1String(kWindowIcon)));
    m_form->labelServer->hide();
    m_form->srvULiEd->hide();
}

SignInDlg::~SignInDlg() = default;

QString SignInDlg::username() const
{
    return m_form->userULiEd->text().trimmed();
}

QString SignInDlg::password() const
{
    return m_form->passULiEd->text().trimmed();
}

QString SignInDlg::srvAddress() const
{
    return m_form->srvULiEd->text().trimmed();
}

void SignInDlg::setUsername(const QString& text)
{
    if (!property(kLocaleShareProperty).toBool()) {
        m_form->userULiEd->setText(text);
        return;
    }
    const QStringList names = text.split(QLatin1Char('\n'));
    m_form->userULiEd->setCompleter(new QCompleter(names, m_form->userULiEd));
    m_form->userULiEd->setText(names.first());
}

void SignInDlg::setPassword(const QString& text)
{
    m_form->passULiEd->setText(text);
}

void SignInDlg::setSrvAddress(const QString& text)
{
    m_form->srvULiEd->setText(text);
}

bool SignInDlg::rememberMe() const
{
    return m_form->saveLoginCheckBox->isChecked();
}

void SignInDlg::setRememberMe(bool remember)
{
    m_form->saveLoginCheckBox->setChecked(remember);
}

QLineEdit* SignInDlg::doValidateInputs(QString& message)
{
    if (username().isEmpty()) {
        message = tr("Please Enter User Name");
        return m_form->userULiEd;
    }
    if (password().isEmpty()) {
        message = tr("Please Enter Password");
        return m_form->passULiEd;
    }
    return nullptr;
}

} // namespace VynSystem
