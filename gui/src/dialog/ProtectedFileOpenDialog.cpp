#include "gui/ProtectedFileOpenDialog.h"

#include "gui/ShareCipher.h"

#include "core/DefaultLogger.h"
#include "core/JsonFormat.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QVariant>

namespace VynSystem {

namespace {

const char kEncryptedHeaderProperty[] = "encrypted_header";
constexpr QChar kProtectedHeaderMark = QLatin1Char('1');
constexpr int kMarkerField = 1;
constexpr int kHexPairLength = 2;
constexpr int kHexBase = 16;
constexpr LogLevel kWarningLevel = 2;
const QSize kFormSize(243, 89);
const QSize kPasswordMinimumSize(80, 20);

// Two hexadecimal digits a byte; a pair that is no number gives 0, a lone last digit is read alone.
QByteArray markerBytes(const QString& field)
{
    const QByteArray text = field.toLatin1();
    QByteArray bytes;
    for (int at = 0; at < text.size(); at += kHexPairLength) {
        bool ok = false;
        const int value = text.mid(at, kHexPairLength).toInt(&ok, kHexBase);
        bytes.append(char(ok ? value : 0));
    }
    return bytes;
}

} // namespace

struct ProtectedFileOpenDialog::Form {
    QVBoxLayout* rootLayout = nullptr;
    QLabel* labelFileName = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* labelProtectedCode = nullptr;
    QLineEdit* editProtectedCode = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog)
    {
        auto tr = [](const char* text) { return QCoreApplication::translate("ProtectedFileOpen", text); };
        dialog->setWindowTitle(tr("Security"));
        dialog->resize(kFormSize);
        rootLayout = new QVBoxLayout;
        rootLayout->setObjectName(QStringLiteral("rootLayout"));
        labelFileName = new QLabel(dialog);
        labelFileName->setObjectName(QStringLiteral("labelFileName"));
        rootLayout->addWidget(labelFileName);
        horizontalLayout = new QHBoxLayout;
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        labelProtectedCode = new QLabel(tr("Password:"), dialog);
        labelProtectedCode->setObjectName(QStringLiteral("labelProtectedCode"));
        editProtectedCode = new QLineEdit(dialog);
        editProtectedCode->setObjectName(QStringLiteral("editProtectedCode"));
        editProtectedCode->setMinimumSize(kPasswordMinimumSize);
        horizontalLayout->addWidget(labelProtectedCode);
        horizontalLayout->addWidget(editProtectedCode);
        rootLayout->addLayout(horizontalLayout);
        buttonBox = new QDialogButtonBox(Qt::Horizontal, dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        rootLayout->addWidget(buttonBox);
        QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    }
};

ProtectedFileOpenDialog::ProtectedFileOpenDialog(const QString& fileName, QWidget* parent)
    : VynDialog(parent)
    , m_form(std::make_unique<Form>())
{
    m_form->setupUi(this);
    setLayout(m_form->rootLayout);
    m_form->editProtectedCode->setEchoMode(QLineEdit::Password);
    m_form->labelFileName->setText(tr("%1 has password.").arg(fileName));
}

ProtectedFileOpenDialog::~ProtectedFileOpenDialog() = default;

QString ProtectedFileOpenDialog::password() const
{
    return m_form->editProtectedCode->text();
}

QLineEdit* ProtectedFileOpenDialog::doValidateInputs(QString& message)
{
    const QByteArray header = property(kEncryptedHeaderProperty).toByteArray();
    if (header.isEmpty())
        return nullptr;
    if (passwordOpens(header, password()))
        return nullptr;
    message = tr("Invalid Password.Password is case sensitive.");
    return m_form->editProtectedCode;
}

ProtectedFileOpenDialog::HeaderAsk ProtectedFileOpenDialog::readHeaderLine(const QString& headerLine,
                                                                          QByteArray* marker)
{
    if (headerLine.isEmpty() || headerLine.at(0) != kProtectedHeaderMark)
        return HeaderAsk::Nothing;
    const QStringList fields = headerLine.split(QLatin1Char(' '));
    // Without the enciphered marker every password would pass: refuse the file instead.
    if (fields.size() <= kMarkerField || fields.at(kMarkerField).isEmpty())
        return HeaderAsk::Malformed;
    if (marker)
        *marker = markerBytes(fields.at(kMarkerField));
    return HeaderAsk::Password;
}

bool ProtectedFileOpenDialog::passwordOpens(const QByteArray& marker, const QString& password)
{
    return QString::fromLatin1(shareCipher(marker, password.toLatin1())) == QLatin1String(kFileHeaderMarker);
}

bool ProtectedFileOpenDialog::getFilePassword(QString& password, const QString& fileName, const QString& headerLine,
                                              QWidget* parent)
{
    QByteArray marker;
    switch (readHeaderLine(headerLine, &marker)) {
    case HeaderAsk::Nothing:
        return true;
    case HeaderAsk::Malformed:
        DefaultLogger(kWarningLevel) << "Malformed password header in" << fileName << endLine;
        return false;
    case HeaderAsk::Password:
        break;
    }
    ProtectedFileOpenDialog dialog(fileName, parent);
    dialog.setProperty(kEncryptedHeaderProperty, marker);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    password = dialog.password();
    return true;
}

} // namespace VynSystem
