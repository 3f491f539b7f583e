// The validator base, the dialog-state stores, the follow-dialog switch and the
// locale's number options, on settings kept in a temporary folder.
#include "core/DialogState.h"
#include "core/VynLocale.h"
#include "core/VynSettings.h"
#include "core/VynValidatorBase.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace VynSystem;

namespace {

class FixedRangeValidator : public VynValidatorBase {
public:
    State validate(QString&, int&) const override { return Acceptable; }
    std::pair<bool, bool> checkText(const QString&) const override { return {true, true}; }
    std::pair<QString, QString> rangeText() const override { return {QStringLiteral("0"), QStringLiteral("1")}; }
    std::pair<double, double> range() const override { return {0.0, 1.0}; }
};

class SettingsInTemporaryFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_store.isValid());
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("VynTests"));
        QCoreApplication::setApplicationName(QStringLiteral("DialogInputsTest"));
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_store.path());
    }

    QTemporaryDir m_store;
};

// A dialog with one input of every kind the store knows, and a radio group.
struct InputDialog {
    explicit InputDialog(const QString& name)
    {
        dialog.setObjectName(name);
        edit->setObjectName(QStringLiteral("edit"));
        spin->setObjectName(QStringLiteral("spin"));
        spin->setRange(0, 100);
        doubleSpin->setObjectName(QStringLiteral("doubleSpin"));
        check->setObjectName(QStringLiteral("check"));
        check->setTristate(true);
        first->setObjectName(QStringLiteral("first"));
        second->setObjectName(QStringLiteral("second"));
        toggle->setObjectName(QStringLiteral("toggle"));
        toggle->setCheckable(true);
        plain->setObjectName(QStringLiteral("plain"));
        first->setChecked(true);
    }

    QDialog dialog;
    QLineEdit* edit = new QLineEdit(&dialog);
    QSpinBox* spin = new QSpinBox(&dialog);
    QDoubleSpinBox* doubleSpin = new QDoubleSpinBox(&dialog);
    QCheckBox* check = new QCheckBox(&dialog);
    QRadioButton* first = new QRadioButton(&dialog);
    QRadioButton* second = new QRadioButton(&dialog);
    QPushButton* toggle = new QPushButton(&dialog);
    QPushButton* plain = new QPushButton(&dialog);
};

} // namespace

TEST(VynValidatorBase, AllowEmptyStartsOffAndFixupKeepsTheText)
{
    FixedRangeValidator validator;
    EXPECT_FALSE(validator.allowEmpty());
    validator.allowEmpty(true);
    EXPECT_TRUE(validator.allowEmpty());
    QString text = QStringLiteral("12 abc");
    validator.fixup(text);
    EXPECT_EQ(text, QStringLiteral("12 abc"));
    EXPECT_EQ(VynValidatorBase::kHurgeValue, 2147483647);
    EXPECT_DOUBLE_EQ(VynValidatorBase::kTinyNonNull, 1e-11);
}

TEST(VynValidatorBase, MetaObjectCastTellsOursFromOtherValidators)
{
    FixedRangeValidator ours;
    QIntValidator other;
    EXPECT_STREQ(ours.metaObject()->className(), "VynSystem::VynValidatorBase");
    EXPECT_NE(qobject_cast<VynValidatorBase*>(static_cast<QValidator*>(&ours)), nullptr);
    EXPECT_EQ(qobject_cast<VynValidatorBase*>(static_cast<QValidator*>(&other)), nullptr);
}

TEST_F(SettingsInTemporaryFolder, MemoryStateComesBackInEveryKindOfInput)
{
    {
        InputDialog saved(QStringLiteral("MemoryRoundTrip"));
        saved.edit->setText(QStringLiteral("12.5"));
        saved.spin->setValue(42);
        saved.doubleSpin->setValue(3.25);
        saved.check->setCheckState(Qt::PartiallyChecked); // saved as false
        saved.second->setChecked(true);
        saved.toggle->setChecked(true);
        DialogState::instance().saveState(saved.dialog, false);
    }
    InputDialog restored(QStringLiteral("MemoryRoundTrip"));
    restored.check->setChecked(true);
    DialogState::instance().restorePreviousState(restored.dialog);
    EXPECT_EQ(restored.edit->text(), QStringLiteral("12.5"));
    EXPECT_EQ(restored.spin->value(), 42);
    EXPECT_DOUBLE_EQ(restored.doubleSpin->value(), 3.25);
    EXPECT_EQ(restored.check->checkState(), Qt::Unchecked);
    EXPECT_TRUE(restored.second->isChecked());
    EXPECT_FALSE(restored.first->isChecked()) << "the toolkit unchecks the sibling";
    EXPECT_TRUE(restored.toggle->isChecked());
    // Nothing is kept in the settings for a state saved in memory.
    EXPECT_FALSE(QSettings().contains(QStringLiteral("panels/MemoryRoundTrip/edit")));
}

TEST_F(SettingsInTemporaryFolder, ExclusiveRadioKeepsOnlyTheCheckedKeyAndPlainButtonsNothing)
{
    InputDialog saved(QStringLiteral("Persistent"));
    DialogState::instance().saveState(saved.dialog, true);
    const QSettings settings;
    EXPECT_TRUE(settings.value(QStringLiteral("panels/Persistent/first")).toBool());
    EXPECT_FALSE(settings.contains(QStringLiteral("panels/Persistent/second")));
    EXPECT_FALSE(settings.contains(QStringLiteral("panels/Persistent/plain")));
    EXPECT_TRUE(settings.contains(QStringLiteral("panels/Persistent/edit")));

    saved.second->setChecked(true);
    DialogState::instance().saveState(saved.dialog, true);
    const QSettings again;
    EXPECT_FALSE(again.contains(QStringLiteral("panels/Persistent/first")));
    EXPECT_TRUE(again.value(QStringLiteral("panels/Persistent/second")).toBool());
}

TEST_F(SettingsInTemporaryFolder, MemoryValueHidesTheSettingsValue)
{
    QSettings().setValue(QStringLiteral("panels/Layered/edit"), QStringLiteral("from settings"));
    QSettings().setValue(QStringLiteral("panels/Layered/spin"), 7);
    {
        InputDialog saved(QStringLiteral("Layered"));
        saved.edit->setText(QStringLiteral("from memory"));
        saved.edit->setObjectName(QStringLiteral("edit"));
        saved.spin->setObjectName(QString()); // not saved: the settings value shows through
        DialogState::instance().saveState(saved.dialog, false);
    }
    InputDialog restored(QStringLiteral("Layered"));
    DialogState::instance().restorePreviousState(restored.dialog);
    EXPECT_EQ(restored.edit->text(), QStringLiteral("from memory"));
    EXPECT_EQ(restored.spin->value(), 7);
}

TEST_F(SettingsInTemporaryFolder, WidgetsWithoutNameAreLeftAlone)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("Unnamed"));
    auto* edit = new QLineEdit(&dialog);
    edit->setText(QStringLiteral("kept"));
    DialogState::instance().saveState(dialog, true);
    EXPECT_TRUE(QSettings().childKeys().isEmpty());
    EXPECT_TRUE(QSettings().childGroups().isEmpty());
}

TEST_F(SettingsInTemporaryFolder, FollowDialogIsAUserSettingOnByDefault)
{
    EXPECT_TRUE(useFollowDialog());
    setUseFollowDialog(false);
    EXPECT_FALSE(useFollowDialog());
    EXPECT_FALSE(QSettings().value(QStringLiteral("view/follow_dialog")).toBool());
    setUseFollowDialog(true);
    EXPECT_TRUE(useFollowDialog());
}

TEST_F(SettingsInTemporaryFolder, NumberOptionsAreKeptInTheSettings)
{
    VynLocale::reloadPreferences();
    VynLocale locale;
    EXPECT_EQ(locale.numberOptions(), QLocale::NumberOptions(QLocale::DefaultNumberOptions));
    locale.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    VynLocale::reloadPreferences();
    EXPECT_TRUE(VynLocale().numberOptions().testFlag(QLocale::RejectGroupSeparator));
    EXPECT_TRUE(VynLocale().numberOptions().testFlag(QLocale::OmitGroupSeparator));
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    EXPECT_EQ(VynLocale::groupSeparator(), QLatin1Char(','));
}
