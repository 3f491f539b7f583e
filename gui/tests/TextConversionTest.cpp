// The question for the language of texts of older files: the combo lists the core's
// languages after Unicode, numbered from 0, and the answer is stored only when asked.
#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QSettings>
#include <QTimer>

using namespace VynSystem;
using namespace ShellTest;

namespace {

// Answers the dialog once it is shown: picks the item, ticks the box, accepts or not.
void answerDialog(int item, bool permanent, bool accept)
{
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* languages = dialog->findChild<QComboBox*>(QStringLiteral("selectLanguage"));
        ASSERT_NE(languages, nullptr);
        EXPECT_EQ(languages->count(), VynCoreApplication::instance().availableLangsForCompat().size() - 1);
        EXPECT_EQ(languages->itemData(0).toInt(), 0);
        languages->setCurrentIndex(item);
        dialog->findChild<QCheckBox*>(QStringLiteral("checkPermanent"))->setChecked(permanent);
        accept ? dialog->accept() : dialog->reject();
    });
}

} // namespace

TEST(TextConversion, AcceptedChoiceBecomesTheCompatLanguage)
{
    RecordingApplication application;
    QSettings().remove(QStringLiteral("compat/locale"));
    answerDialog(3, false, true);
    emit application.selectLanguage();
    EXPECT_EQ(application.compatLanguage(), 3);
    EXPECT_FALSE(QSettings().contains(QStringLiteral("compat/locale")));

    answerDialog(5, false, false);
    emit application.selectLanguage();
    EXPECT_EQ(application.compatLanguage(), 3);

    answerDialog(2, true, true);
    emit application.selectLanguage();
    EXPECT_EQ(application.compatLanguage(), 2);
    EXPECT_EQ(QSettings().value(QStringLiteral("compat/locale")).toInt(), 2);
    QSettings().remove(QStringLiteral("compat/locale"));
}
