// The validated dialog base, the settings page base, the exclusive group box, the
// lock field and the follow dialog, driven through QTest.
#include "GuiTestSupport.h"
#include "ShellTestSupport.h"
#include "TestSettings.h"

#include "gui/ExculusiveGroupBox.h"
#include "gui/FollowDialog.h"
#include "gui/LockLineEdit.h"
#include "gui/SettingsWidget.h"
#include "gui/VynDialog.h"

#include "core/DialogState.h"
#include "core/VynLocale.h"
#include "core/VynSettings.h"
#include "core/VynValidatorBase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QImage>
#include <QIntValidator>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

using namespace VynSystem;

namespace {

// Reads plain decimal numbers; every text with a ',' is still a number, so that only
// the locale's group-separator rule can refuse it.
class FakeValidator : public VynValidatorBase {
public:
    FakeValidator(double bottom, double top, QObject* parent = nullptr)
        : VynValidatorBase(parent)
        , m_bottom(bottom)
        , m_top(top)
    {
    }
    State validate(QString&, int&) const override { return Acceptable; }
    std::pair<bool, bool> checkText(const QString& text) const override
    {
        if (text.trimmed().isEmpty())
            return {allowEmpty(), allowEmpty()};
        bool ok = false;
        const double value = QString(text).remove(QLatin1Char(',')).toDouble(&ok);
        return {ok, ok && value >= m_bottom && value <= m_top};
    }
    std::pair<QString, QString> rangeText() const override
    {
        return {QStringLiteral("[%1]").arg(m_bottom), QStringLiteral("[%1]").arg(m_top)};
    }
    std::pair<double, double> range() const override { return {m_bottom, m_top}; }

private:
    double m_bottom;
    double m_top;
};

// A field that tells how many connections its user edits reach.
class CountingEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    int editReceivers() const { return receivers(SIGNAL(textEdited(const QString&))); }
};

// A user's click on a checkable group box's title, as the box handles it from the keyboard.
void clickBox(QGroupBox* box)
{
    QTest::keyClick(box, Qt::Key_Space);
}

class NumberDialog : public VynDialog {
public:
    explicit NumberDialog(double bottom = -360, double top = 360)
    {
        setObjectName(QStringLiteral("NumberDialog"));
        auto* layout = new QVBoxLayout(this);
        field->setObjectName(QStringLiteral("field"));
        field->setValidator(new FakeValidator(bottom, top, this));
        layout->addWidget(field);
        layout->addWidget(combo);
        layout->addWidget(check);
        layout->addWidget(spin);
        combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    }
    using VynDialog::connectModifiedSignals;
    using VynDialog::drawLinearDim;

    CountingEdit* field = new CountingEdit(this);
    QComboBox* combo = new QComboBox(this);
    QCheckBox* check = new QCheckBox(this);
    QSpinBox* spin = new QSpinBox(this);
};

class NumberPage : public SettingsWidget {
public:
    explicit NumberPage(double bottom, double top)
    {
        auto* layout = new QVBoxLayout(this);
        field->setValidator(new FakeValidator(bottom, top, this));
        layout->addWidget(field);
        layout->addWidget(combo);
        layout->addWidget(spin);
        layout->addWidget(button);
        combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    }
    void applyChanges() override {}
    void reload() override {}
    using SettingsWidget::connectModifiedSignals;

    QLineEdit* field = new QLineEdit(this);
    QComboBox* combo = new QComboBox(this);
    QSpinBox* spin = new QSpinBox(this);
    QPushButton* button = new QPushButton(this);
};

struct MessageCase {
    double bottom;
    double top;
    const char* text;
    QString message; // empty: accepted
};

QList<MessageCase> messageCases()
{
    const double huge = VynValidatorBase::kHurgeValue;
    return {
        {0, huge, "-1", QStringLiteral("This value cannot be negative.")},
        {0, huge, "0", QString()},
        {VynValidatorBase::kTinyNonNull, huge, "0", QStringLiteral("This value cannot be null or negative.")},
        {VynValidatorBase::kTinyNonNull, huge, "0.5", QString()},
        {-360, 360, "400", QStringLiteral("This value is out of expected range ([-360] to [360]).")},
        {-360, 360, "360", QString()},
        {0, 100, "-1", QStringLiteral("This value is out of expected range ([0] to [100]).")},
        {-360, 360, "abc", QStringLiteral("This is not a valid number.")},
    };
}

class DialogBasesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VynGuiTest::useTemporaryUserSettings();
        VynLocale().setNumberOptions(QLocale::DefaultNumberOptions);
    }
    void TearDown() override { VynLocale().setNumberOptions(QLocale::DefaultNumberOptions); }
};

} // namespace

TEST_F(DialogBasesTest, DialogMessagesFollowTheValidatorsRange)
{
    for (const MessageCase& c : messageCases()) {
        NumberDialog dialog(c.bottom, c.top);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        dialog.field->setText(QString::fromLatin1(c.text));
        dialog.accept();
        if (c.message.isEmpty()) {
            EXPECT_EQ(accepted.count(), 1) << c.text;
            continue;
        }
        EXPECT_EQ(accepted.count(), 0) << c.text;
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(QToolTip::isVisible()) << c.text;
        EXPECT_EQ(QToolTip::text(), c.message) << c.text;
        EXPECT_EQ(dialog.field->selectedText(), QString::fromLatin1(c.text));
        QToolTip::hideText();
    }
}

TEST_F(DialogBasesTest, SettingsPageGivesTheSameMessagesWithoutShowingThem)
{
    for (const MessageCase& c : messageCases()) {
        NumberPage page(c.bottom, c.top);
        page.show();
        page.field->setText(QString::fromLatin1(c.text));
        QString message = QStringLiteral("untouched");
        QLineEdit* refused = page.validateInputs(message);
        if (c.message.isEmpty()) {
            EXPECT_EQ(refused, nullptr) << c.text;
            EXPECT_EQ(message, QStringLiteral("untouched"));
        } else {
            EXPECT_EQ(refused, page.field) << c.text;
            EXPECT_EQ(message, c.message) << c.text;
        }
    }
}

TEST_F(DialogBasesTest, GroupSeparatorIsRefusedOnlyWhenTheLocaleRejectsIt)
{
    NumberDialog dialog(0, VynValidatorBase::kHurgeValue);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.field->setText(QStringLiteral("1,000"));
    EXPECT_TRUE(dialog.validateInputs());
    VynLocale().setNumberOptions(QLocale::RejectGroupSeparator);
    EXPECT_FALSE(dialog.validateInputs());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("This is not a valid number."));
    QToolTip::hideText();
    // The settings page relies on the validator alone.
    NumberPage page(0, VynValidatorBase::kHurgeValue);
    page.show();
    page.field->setText(QStringLiteral("1,000"));
    QString message;
    EXPECT_EQ(page.validateInputs(message), nullptr);
}

TEST_F(DialogBasesTest, HiddenDisabledAndForeignFieldsAreNotExamined)
{
    NumberDialog dialog(0, 10);
    auto* foreign = new QLineEdit(&dialog);
    foreign->setValidator(new QIntValidator(0, 1, foreign));
    foreign->setText(QStringLiteral("99"));
    dialog.layout()->addWidget(foreign);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.field->setText(QStringLiteral("50"));
    dialog.field->setEnabled(false);
    EXPECT_TRUE(dialog.validateInputs());
    EXPECT_TRUE(dialog.validateInput(dialog.field));
    dialog.field->setEnabled(true);
    dialog.field->hide();
    EXPECT_TRUE(dialog.validateInputs());
    dialog.field->show();
    EXPECT_FALSE(dialog.validateInput(dialog.field));
    EXPECT_TRUE(dialog.validateInput(foreign));
    // A validator given explicitly is used for a field that has none of ours.
    const FakeValidator strict(0, 1);
    EXPECT_FALSE(dialog.validateInput(foreign, &strict));
    QToolTip::hideText();
}

TEST_F(DialogBasesTest, FirstEditOfAMarkedFieldHidesTheMessage)
{
    NumberDialog dialog(0, 10);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.field->setText(QStringLiteral("50"));
    EXPECT_FALSE(dialog.validateInputs());
    EXPECT_FALSE(dialog.validateInputs());
    EXPECT_EQ(dialog.field->editReceivers(), 2);
    ASSERT_TRUE(QToolTip::isVisible());
    QTest::keyClick(dialog.field, Qt::Key_5);
    EXPECT_EQ(dialog.field->editReceivers(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 2000);
}

TEST_F(DialogBasesTest, ModifiedSignalsFollowUserEditsOnly)
{
    NumberDialog dialog;
    dialog.connectModifiedSignals();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy changed(&dialog, &VynDialog::valueChanged);
    dialog.field->setText(QStringLiteral("12"));
    dialog.combo->setCurrentIndex(1);
    EXPECT_EQ(changed.count(), 0);
    QTest::keyClicks(dialog.field, QStringLiteral("3"));
    EXPECT_EQ(changed.count(), 1);
    dialog.check->setChecked(true);
    dialog.spin->setValue(4);
    EXPECT_EQ(changed.count(), 3);
    // A second call connects every input again.
    dialog.connectModifiedSignals();
    QTest::keyClicks(dialog.field, QStringLiteral("4"));
    EXPECT_EQ(changed.count(), 5);
}

TEST_F(DialogBasesTest, SettingsPageModifiedByUserEditsSpinBoxesAndCheckableButtonsOnly)
{
    NumberPage page(0, 10);
    page.connectModifiedSignals();
    page.show();
    QSignalSpy modified(&page, &SettingsWidget::modified);
    page.field->setText(QStringLiteral("1"));
    page.combo->setCurrentIndex(1);
    QTest::mouseClick(page.button, Qt::LeftButton);
    EXPECT_EQ(modified.count(), 0);
    page.spin->setValue(3);
    EXPECT_EQ(modified.count(), 1);
    QTest::keyClicks(page.field, QStringLiteral("2"));
    EXPECT_EQ(modified.count(), 2);
}

TEST_F(DialogBasesTest, StateIsStoredOnAcceptOnlyAfterLoadingIt)
{
    {
        NumberDialog plain;
        plain.setObjectName(QStringLiteral("StoredDialog"));
        plain.field->setText(QStringLiteral("7"));
        plain.accept();
    }
    {
        NumberDialog first;
        first.setObjectName(QStringLiteral("StoredDialog"));
        first.loadPreviousState();
        EXPECT_EQ(first.field->text(), QString()) << "a dialog that never loaded stores nothing";
        first.field->setText(QStringLiteral("12"));
        first.accept();
        EXPECT_EQ(first.result(), QDialog::Accepted);
    }
    NumberDialog second;
    second.setObjectName(QStringLiteral("StoredDialog"));
    second.loadPreviousState();
    EXPECT_EQ(second.field->text(), QStringLiteral("12"));
}

TEST_F(DialogBasesTest, LinearDimensionDrawsNothingWithoutLength)
{
    NumberDialog dialog;
    QImage image(40, 20, QImage::Format_ARGB32);
    const auto drawn = [&](int length) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(5, 10);
        dialog.drawLinearDim(painter, length);
        painter.end();
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                coloured += image.pixel(x, y) != qRgb(255, 255, 255);
        return coloured;
    };
    EXPECT_EQ(drawn(0), 0);
    EXPECT_EQ(drawn(-4), 0);
    EXPECT_GT(drawn(20), 0);
    EXPECT_EQ(image.pixelColor(15, 10).rgb(), QColor(183, 57, 215).rgb()) << "the line along x";
}

TEST_F(DialogBasesTest, LockLineEditSwallowsSpaceUntilTypingLocksIt)
{
    QWidget host;
    auto* edit = new LockLineEdit(&host);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_EQ(edit->minimumWidth(), 120);
    QSignalSpy locked(edit, &LockLineEdit::locked);
    edit->setText(QStringLiteral("1.5"));
    EXPECT_FALSE(edit->isLocked());
    edit->setCursorPosition(3);
    QTest::keyClick(edit, Qt::Key_Space);
    EXPECT_EQ(edit->text(), QStringLiteral("1.5"));
    EXPECT_FALSE(edit->isLocked());
    QTest::keyClicks(edit, QStringLiteral("2"));
    EXPECT_TRUE(edit->isLocked());
    QTest::keyClick(edit, Qt::Key_Space);
    EXPECT_EQ(edit->text(), QStringLiteral("1.52 "));
    ASSERT_EQ(locked.count(), 2) << "every edit tells it again";
    EXPECT_TRUE(locked.at(1).at(0).toBool());

    LockLineEdit toggled(nullptr);
    QSignalSpy toggles(&toggled, &LockLineEdit::locked);
    toggled.lock();
    toggled.lock();
    EXPECT_FALSE(toggled.isLocked());
    ASSERT_EQ(toggles.count(), 2);
    EXPECT_TRUE(toggles.at(0).at(0).toBool());
    EXPECT_FALSE(toggles.at(1).at(0).toBool());
    toggled.setLock(true);
    toggled.setLock(false);
    EXPECT_EQ(toggles.count(), 2);
}

TEST_F(DialogBasesTest, ExclusiveGroupBoxClickNeverUnchecksAndUnchecksTheOther)
{
    QWidget parent;
    auto* layout = new QVBoxLayout(&parent);
    auto* first = new ExculusiveGroupBox(&parent);
    auto* second = new ExculusiveGroupBox(&parent);
    auto* nested = new QGroupBox(second); // a plain checkable box deeper down joins too
    for (QGroupBox* box : {static_cast<QGroupBox*>(first), static_cast<QGroupBox*>(second), nested}) {
        box->setCheckable(true);
        box->setChecked(false);
        box->setTitle(QStringLiteral("Box"));
        box->setMinimumSize(80, 40);
    }
    layout->addWidget(first);
    layout->addWidget(second);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    second->setChecked(true);
    nested->setChecked(true);
    clickBox(first);
    EXPECT_TRUE(first->isChecked());
    EXPECT_FALSE(second->isChecked()) << "the first checked box of the group is unchecked";
    EXPECT_TRUE(nested->isChecked()) << "only one other box is unchecked per click";
    clickBox(first);
    EXPECT_TRUE(first->isChecked()) << "a click never unchecks";

    ExculusiveGroupBox alone;
    alone.setCheckable(true);
    alone.setChecked(true);
    clickBox(&alone);
    EXPECT_TRUE(alone.isChecked());
}

TEST_F(DialogBasesTest, PlainDialogWithoutFollowModeKeepsItsFrameAndLocksOnTab)
{
    setUseFollowDialog(false);
    FollowDialog dialog;
    auto* edit = new LockLineEdit(&dialog);
    EXPECT_FALSE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(dialog.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_FALSE(dialog.hasMouseTracking());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.canMove());
    QTest::keyRelease(&dialog, Qt::Key_Tab);
    EXPECT_TRUE(edit->isLocked());
    EXPECT_FALSE(dialog.canMove());
    setUseFollowDialog(true);
}

namespace {

class DetailDialog : public FollowDialog {
public:
    DetailDialog()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(edit);
        auto* group = new QGroupBox(this);
        auto* groupLayout = new QVBoxLayout(group);
        groupLayout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok, group));
        layout->addWidget(group);
        layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Cancel, this));
    }
    int detailsShown = 0;
    LockLineEdit* edit = new LockLineEdit(this);

protected:
    void showDetailWigets() override { ++detailsShown; }
};

} // namespace

TEST_F(DialogBasesTest, FollowDialogFollowsTheCursorUntilTabLocksIt)
{
    setUseFollowDialog(true);
    DetailDialog dialog;
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(dialog.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(dialog.hasMouseTracking());
    dialog.removeUselessChildren();
    EXPECT_TRUE(dialog.findChildren<QDialogButtonBox*>().isEmpty());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    // A move without buttons puts the dialog at the pointer + (15, 15).
    const QPoint global(300, 200);
    QMouseEvent move(QEvent::MouseMove, dialog.mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&dialog, &move);
    EXPECT_EQ(dialog.pos(), QPoint(315, 215));
    // With a button held nothing moves.
    QMouseEvent held(QEvent::MouseMove, dialog.mapFromGlobal(QPoint(100, 100)), QPoint(100, 100), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &held);
    EXPECT_EQ(dialog.pos(), QPoint(315, 215));

    const QPoint corner = dialog.mapToGlobal(QPoint(0, 0));
    EXPECT_TRUE(dialog.isClickInsideFollowDialog(corner));
    EXPECT_TRUE(dialog.isClickInsideFollowDialog(corner + QPoint(dialog.width() - 1, dialog.height() - 1)));
    EXPECT_FALSE(dialog.isClickInsideFollowDialog(corner - QPoint(1, 0)));
    EXPECT_FALSE(dialog.isClickInsideFollowDialog(corner + QPoint(dialog.width(), 0)));

    QTest::keyRelease(&dialog, Qt::Key_Tab);
    EXPECT_FALSE(dialog.canMove());
    EXPECT_TRUE(dialog.edit->isLocked());
    dialog.repaint();
    EXPECT_GE(dialog.detailsShown, 1);

    // Locked: a left drag moves it by the offset taken at the press.
    const QPoint press = dialog.frameGeometry().topLeft() + QPoint(10, 8);
    QMouseEvent down(QEvent::MouseButtonPress, dialog.mapFromGlobal(press), press, Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&dialog, &down);
    const QPoint to(500, 400);
    QMouseEvent drag(QEvent::MouseMove, dialog.mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &drag);
    EXPECT_EQ(dialog.pos(), QPoint(490, 392));
    // A move without buttons no longer follows.
    QApplication::sendEvent(&dialog, &move);
    EXPECT_EQ(dialog.pos(), QPoint(490, 392));
}

TEST_F(DialogBasesTest, OneLockedFieldStopsTheFollowing)
{
    setUseFollowDialog(true);
    DetailDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.canMove());
    QTest::keyClicks(dialog.edit, QStringLiteral("4"));
    EXPECT_FALSE(dialog.canMove());
}

TEST_F(DialogBasesTest, FollowDialogTakesTheDrawingColoursForTheWidgetsItHasThen)
{
    setUseFollowDialog(true);
    ShellTest::RecordingApplication application;
    ShellTest::ShellWindow window;
    window.setSceneBgColor(QColor(QStringLiteral("#3C3C3C")));
    DetailDialog dialog;
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(QStringLiteral("#3C3C3C")));
    EXPECT_EQ(dialog.palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(dialog.testAttribute(Qt::WA_SetPalette));
    // The derived dialog's fields come after the base was built: they inherit the
    // colours without having them set.
    EXPECT_FALSE(dialog.edit->testAttribute(Qt::WA_SetPalette));
    EXPECT_EQ(dialog.edit->palette().color(QPalette::Window), QColor(QStringLiteral("#3C3C3C")));
    window.setSceneBgColor(QColor());
}
