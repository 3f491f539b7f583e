// The sign-in dialog: its checks, the trimmed values it gives back, the user-name list
// of shared installations, the hidden server field and the "Save Login" box.
#include "gui/SignInDlg.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>

using namespace VynSystem;

namespace {

QLineEdit* edit(SignInDlg& dialog, const char* name)
{
    return dialog.findChild<QLineEdit*>(QLatin1String(name));
}

QStringList completions(QLineEdit* field)
{
    QStringList names;
    QAbstractItemModel* model = field->completer()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

} // namespace

TEST(SignInDlgTest, FormAsLaidOut)
{
    SignInDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sign In"));
    EXPECT_EQ(dialog.size(), QSize(382, 124));
    EXPECT_EQ(edit(dialog, "passULiEd")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit(dialog, "userULiEd")->maxLength(), 255);
    EXPECT_EQ(dialog.focusWidget(), edit(dialog, "passULiEd"));
    dialog.show();
    EXPECT_FALSE(edit(dialog, "srvULiEd")->isVisible());
    EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("labelServer"))->isVisible());
    EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("saveLoginCheckBox"))->isVisible());
}

TEST(SignInDlgTest, MissingUserNameOrPasswordKeepsTheDialogOpen)
{
    const struct {
        const char* user;
        const char* password;
        const char* refusedField;  // null: accepted
    } cases[] = {
        {"   ", "", "userULiEd"},
        {"   ", "pw", "userULiEd"},
        {"anna", "  ", "passULiEd"},
        {"anna", "pw", nullptr},
    };
    for (const auto& c : cases) {
        SignInDlg dialog;
        dialog.setUsername(QLatin1String(c.user));
        dialog.setPassword(QLatin1String(c.password));
        dialog.show();
        dialog.accept();
        if (c.refusedField) {
            EXPECT_TRUE(dialog.isVisible()) << c.user << '/' << c.password;
            EXPECT_EQ(dialog.focusWidget(), edit(dialog, c.refusedField)) << c.user << '/' << c.password;
        } else {
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
    }
}

TEST(SignInDlgTest, ValuesComeBackTrimmedAndTheHiddenServerStillWorks)
{
    SignInDlg dialog;
    dialog.setUsername(QStringLiteral(" anna "));
    dialog.setPassword(QStringLiteral("  pw  "));
    dialog.setSrvAddress(QStringLiteral(" 127.0.0.1:9688 "));
    EXPECT_EQ(dialog.username(), QStringLiteral("anna"));
    EXPECT_EQ(dialog.password(), QStringLiteral("pw"));
    EXPECT_EQ(dialog.srvAddress(), QStringLiteral("127.0.0.1:9688"));
}

TEST(SignInDlgTest, SharedInstallationsCompleteEveryListedName)
{
    SignInDlg dialog;
    dialog.setProperty("locale_share", true);
    dialog.setUsername(QStringLiteral("anna\nbert"));
    EXPECT_EQ(edit(dialog, "userULiEd")->text(), QStringLiteral("anna"));
    EXPECT_EQ(completions(edit(dialog, "userULiEd")), (QStringList{QStringLiteral("anna"), QStringLiteral("bert")}));
    dialog.setUsername(QString());
    EXPECT_TRUE(edit(dialog, "userULiEd")->text().isEmpty());
    EXPECT_EQ(completions(edit(dialog, "userULiEd")), QStringList{QString()});

    SignInDlg plain;
    plain.setUsername(QStringLiteral("anna\nbert"));
    EXPECT_EQ(edit(plain, "userULiEd")->text(), QStringLiteral("anna\nbert"));
    EXPECT_EQ(edit(plain, "userULiEd")->completer(), nullptr);
}

TEST(SignInDlgTest, SaveLoginBoxCarriesTheRememberedChoiceBothWays)
{
    SignInDlg dialog;
    auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("saveLoginCheckBox"));
    dialog.setRememberMe(true);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(dialog.rememberMe());
    box->setChecked(false);
    EXPECT_FALSE(dialog.rememberMe());
    dialog.setRememberMe(false);
    EXPECT_FALSE(box->isChecked());
}
