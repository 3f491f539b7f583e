// The protected document password dialog: which header lines ask at all, the check of
// the typed password against the enciphered marker, and what the caller gets back.
#include "gui/ProtectedFileOpenDialog.h"
#include "gui/ShareCipher.h"

#include "core/JsonFormat.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <functional>

using namespace VynSystem;

namespace {

QString headerFor(const QByteArray& password, bool upperHex = false)
{
    QByteArray hex = shareCipher(QByteArray(kFileHeaderMarker), password).toHex();
    if (upperHex)
        hex = hex.toUpper();
    return QStringLiteral("1 %1 body").arg(QString::fromLatin1(hex));
}

// Types each password in turn into the dialog that is open, pressing OK after each;
// records whether the dialog was still open after each try, then cancels if asked.
struct Typist {
    QStringList passwords;
    bool cancelAtEnd = false;
    QList<bool> stillOpen;
    int dialogsSeen = 0;

    void start()
    {
        QTimer::singleShot(0, [this] { typeNext(0); });
    }
    void typeNext(int index)
    {
        auto* dialog = qobject_cast<ProtectedFileOpenDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (index == 0)
            ++dialogsSeen;
        if (index >= passwords.size()) {
            if (cancelAtEnd)
                dialog->reject();
            return;
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("editProtectedCode"))->setText(passwords.at(index));
        dialog->accept();
        stillOpen.append(dialog->isVisible());
        if (dialog->isVisible())
            QTimer::singleShot(0, [this, index] { typeNext(index + 1); });
    }
};

} // namespace

TEST(ProtectedFileOpenDialogTest, RightPasswordInExactCaseIsTheOnlyOneAccepted)
{
    Typist typist{{QStringLiteral("secret"), QStringLiteral("SECRET"), QStringLiteral("Secret")}};
    typist.start();
    QString password = QStringLiteral("before");
    EXPECT_TRUE(ProtectedFileOpenDialog::getFilePassword(password, QStringLiteral("a.vyn"), headerFor("Secret")));
    EXPECT_EQ(password, QStringLiteral("Secret"));
    EXPECT_EQ(typist.stillOpen, (QList<bool>{true, true, false}));
}

TEST(ProtectedFileOpenDialogTest, TrailingBlankAndUpperCaseHexAreKept)
{
    Typist typist{{QStringLiteral("pw"), QStringLiteral("pw ")}};
    typist.start();
    QString password;
    EXPECT_TRUE(ProtectedFileOpenDialog::getFilePassword(password, QStringLiteral("a.vyn"), headerFor("pw ", true)));
    EXPECT_EQ(password, QStringLiteral("pw "));
    EXPECT_EQ(typist.stillOpen, (QList<bool>{true, false}));
}

TEST(ProtectedFileOpenDialogTest, CancelGivesFalseAndLeavesThePassword)
{
    Typist typist{{QStringLiteral("wrong")}, true};
    typist.start();
    QString password = QStringLiteral("kept");
    EXPECT_FALSE(ProtectedFileOpenDialog::getFilePassword(password, QStringLiteral("a.vyn"), headerFor("Secret")));
    EXPECT_EQ(password, QStringLiteral("kept"));
    EXPECT_EQ(typist.dialogsSeen, 1);
}

TEST(ProtectedFileOpenDialogTest, HeaderLinesThatAskNothing)
{
    const struct {
        const char* line;
        bool result;
    } cases[] = {
        {"", true},        // not protected
        {"2 ab x", true},  // not a password header
        {"1", false},      // malformed: no enciphered marker
        {"1  x", false},   // malformed: empty marker field
    };
    for (const auto& c : cases) {
        Typist typist{{QStringLiteral("anything")}};
        typist.start();
        QString password = QStringLiteral("kept");
        EXPECT_EQ(ProtectedFileOpenDialog::getFilePassword(password, QString(), QString::fromLatin1(c.line)), c.result)
            << c.line;
        QApplication::processEvents();
        EXPECT_EQ(typist.dialogsSeen, 0) << c.line;
        EXPECT_EQ(password, QStringLiteral("kept")) << c.line;
    }
}

TEST(ProtectedFileOpenDialogTest, HeaderLineIsReadWithoutADialog)
{
    using Ask = ProtectedFileOpenDialog::HeaderAsk;
    QByteArray marker;
    EXPECT_EQ(ProtectedFileOpenDialog::readHeaderLine(QString(), &marker), Ask::Nothing);
    EXPECT_EQ(ProtectedFileOpenDialog::readHeaderLine(QStringLiteral("2 ab x"), &marker), Ask::Nothing);
    EXPECT_EQ(ProtectedFileOpenDialog::readHeaderLine(QStringLiteral("1"), &marker), Ask::Malformed);
    EXPECT_EQ(ProtectedFileOpenDialog::readHeaderLine(QStringLiteral("1  x"), &marker), Ask::Malformed);
    EXPECT_TRUE(marker.isEmpty());

    ASSERT_EQ(ProtectedFileOpenDialog::readHeaderLine(headerFor("Secret", true), &marker), Ask::Password);
    EXPECT_TRUE(ProtectedFileOpenDialog::passwordOpens(marker, QStringLiteral("Secret")));
    EXPECT_FALSE(ProtectedFileOpenDialog::passwordOpens(marker, QStringLiteral("secret")));
}

TEST(ProtectedFileOpenDialogTest, DialogWithoutHeaderAcceptsAnyPasswordAndNamesTheFile)
{
    ProtectedFileOpenDialog dialog(QStringLiteral("shirt.vyn"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Security"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("labelFileName"))->text(), QStringLiteral("shirt.vyn has password."));
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("editProtectedCode"));
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    dialog.show();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.password().isEmpty());
}
