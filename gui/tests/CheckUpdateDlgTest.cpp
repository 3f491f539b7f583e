// The update check dialog, with its timers fired by the test, and the signal blocker.
#include "gui/CheckUpdateDlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimerEvent>

using namespace VynSystem;

namespace {

QSettings updaterSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                     QStringLiteral("VYN Auto Updater"));
}

void fire(CheckUpdateDlg& dialog, int timerId)
{
    QTimerEvent tick(timerId);
    QCoreApplication::sendEvent(&dialog, &tick);
}

class CheckUpdateDlgTest : public ::testing::Test {
protected:
    void TearDown() override { updaterSettings().remove(CheckUpdateDlg::checkKey()); }
};

} // namespace

TEST_F(CheckUpdateDlgTest, KeyIsCheckFollowedByTheApplicationName)
{
    const QString saved = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Pattern"));
    EXPECT_EQ(CheckUpdateDlg::checkKey(), QStringLiteral("check_Pattern"));
    QCoreApplication::setApplicationName(saved);
}

TEST_F(CheckUpdateDlgTest, UpdaterAnswerAcceptsAtTheFirstTickAndIsRemoved)
{
    updaterSettings().setValue(CheckUpdateDlg::checkKey(), QStringLiteral("done"));
    CheckUpdateDlg dialog;
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("label"))->text(),
              QStringLiteral("Checking Updates for %1 %2")
                  .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()));
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    fire(dialog, dialog.pollTimerId());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Accepted);
    EXPECT_FALSE(updaterSettings().contains(CheckUpdateDlg::checkKey()));
}

TEST_F(CheckUpdateDlgTest, PollWithoutAnswerWaitsAndTheLimitAccepts)
{
    updaterSettings().setValue(CheckUpdateDlg::checkKey(), QStringLiteral("running"));
    CheckUpdateDlg dialog;
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    fire(dialog, dialog.pollTimerId());
    EXPECT_EQ(finished.count(), 0);
    fire(dialog, dialog.limitTimerId());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Accepted);
    EXPECT_EQ(updaterSettings().value(CheckUpdateDlg::checkKey()).toString(), QStringLiteral("running"));
}

TEST_F(CheckUpdateDlgTest, CancelRejectsAndLeavesTheKey)
{
    updaterSettings().setValue(CheckUpdateDlg::checkKey(), QStringLiteral("done"));
    CheckUpdateDlg dialog;
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Cancel)->click();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Rejected);
    EXPECT_EQ(updaterSettings().value(CheckUpdateDlg::checkKey()).toString(), QStringLiteral("done"));
}

TEST(SignalsBlockerTest, AlwaysUnblocksWhenItGoesOutOfScope)
{
    for (bool blockedBefore : {false, true}) {
        QLineEdit edit;
        edit.blockSignals(blockedBefore);
        QSignalSpy changed(&edit, &QLineEdit::textChanged);
        {
            SignalsBlocker blocker(&edit);
            edit.setText(QStringLiteral("muted"));
            EXPECT_TRUE(edit.signalsBlocked());
        }
        EXPECT_FALSE(edit.signalsBlocked()) << blockedBefore;
        EXPECT_EQ(changed.count(), 0);
        edit.setText(QStringLiteral("heard"));
        EXPECT_EQ(changed.count(), 1);
    }
}
