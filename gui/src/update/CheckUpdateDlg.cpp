// The update check dialog polls the updater's settings; the updater writes "done" under
// the application's key when its check has finished.
#include "gui/CheckUpdateDlg.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QSettings>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <QWidget>

namespace VynSystem {

namespace {

const char kUpdaterApplication[] = "VYN Auto Updater";
const char kCheckKeyPrefix[] = "check_";
const char kCheckDone[] = "done";
constexpr int kPollIntervalMs = 10;
constexpr int kTimeLimitMs = 5000;
constexpr int kFormWidth = 290;
constexpr int kFormHeight = 104;

QSettings updaterSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                     QString::fromLatin1(kUpdaterApplication));
}

} // namespace

struct CheckUpdateDlg::Form {
    QVBoxLayout* rootLayout = nullptr;
    QLabel* label = nullptr;
    QProgressBar* progressBar = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    int pollTimer = 0;
    int limitTimer = 0;
};

CheckUpdateDlg::CheckUpdateDlg(QWidget* parent)
    : VynDialog(parent)
    , form(std::make_unique<Form>())
{
    setObjectName(QStringLiteral("CheckUpdate"));
    resize(kFormWidth, kFormHeight);
    form->rootLayout = new QVBoxLayout(this);
    form->rootLayout->setObjectName(QStringLiteral("rootLayout"));
    form->label = new QLabel(this);
    form->label->setObjectName(QStringLiteral("label"));
    form->progressBar = new QProgressBar(this);
    form->progressBar->setObjectName(QStringLiteral("progressBar"));
    form->progressBar->setMaximum(0);
    form->progressBar->setValue(-1);
    form->progressBar->setTextVisible(false);
    form->buttonBox = new QDialogButtonBox(QDialogButtonBox::Cancel, Qt::Horizontal, this);
    form->buttonBox->setObjectName(QStringLiteral("buttonBox"));
    form->buttonBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    form->rootLayout->addWidget(form->label);
    form->rootLayout->addWidget(form->progressBar);
    form->rootLayout->addWidget(form->buttonBox);
    connect(form->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setWindowTitle(QCoreApplication::translate("CheckUpdate", "Check Updates"));
    form->label->setText(QCoreApplication::translate("CheckUpdate", "Checking Updates for %1 %2")
                             .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()));
    form->pollTimer = startTimer(kPollIntervalMs);
    form->limitTimer = startTimer(kTimeLimitMs);
}

CheckUpdateDlg::~CheckUpdateDlg() = default;

QString CheckUpdateDlg::checkKey()
{
    return QString::fromLatin1(kCheckKeyPrefix) + QCoreApplication::applicationName();
}

int CheckUpdateDlg::pollTimerId() const
{
    return form->pollTimer;
}

int CheckUpdateDlg::limitTimerId() const
{
    return form->limitTimer;
}

void CheckUpdateDlg::timerEvent(QTimerEvent* event)
{
    QSettings settings = updaterSettings();
    const QString answer = settings.value(checkKey()).toString();
    if (event->timerId() == form->pollTimer && answer == QLatin1String(kCheckDone)) {
        settings.remove(checkKey());
        QDialog::accept();
    } else if (event->timerId() == form->limitTimer) {
        accept();
    }
}

SignalsBlocker::SignalsBlocker(QWidget* guarded)
    : widget(guarded)
{
    if (widget)
        widget->blockSignals(true);
}

SignalsBlocker::~SignalsBlocker()
{
    if (widget)
        widget->blockSignals(false);
}

} // namespace VynSystem
