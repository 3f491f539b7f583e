// The framework's shared values and the defaults of its window, document window,
// dialog and dock bases, and the handler convention of its entry points.
#include "GuiTestSupport.h"

#include "gui/FrameworkData.h"
#include "gui/GuiErrors.h"
#include "gui/MainWindow.h"
#include "gui/MdiChild.h"
#include "gui/PanelDockWidget.h"
#include "gui/VynDialog.h"

#include "core/Utility.h"
#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include <stdexcept>

using namespace VynSystem;

namespace {

class PlainMainWindow : public MainWindow {};
class PlainDocumentWindow : public MdiChild {};

class CheckedDialog : public VynDialog {
public:
    QLineEdit* field = new QLineEdit(this);
    bool fails = false;

protected:
    QLineEdit* doValidateInputs(QString& message) override
    {
        if (!fails)
            return nullptr;
        message = QStringLiteral("This is not a valid number.");
        return field;
    }
};

} // namespace

TEST(FrameworkDataTest, ItemFlagBitsMapToTheirStatusSlots)
{
    ASSERT_EQ(itemFlagSlots.size(), 21u);
    const struct {
        unsigned flag;
        int slot;
    } cases[] = {
        {0x1, 4}, {0x2, 5}, {0x4, 1}, {0x8, 3}, {0x10, 0}, {0x80, 0}, {0x800, 0}, {0x80000, 0},
        {0x1000, 9}, {0x2000, 2}, {0x4000, 7}, {0x8000, 8}, {0x40000, 6}, {0x100000, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(itemFlagSlots[Utility::lowestBitSet(c.flag)], c.slot) << std::hex << c.flag;
    // Every slot 0 to 10 serves at least one item.
    for (int slot = 0; slot <= 10; ++slot)
        EXPECT_NE(std::find(itemFlagSlots.begin(), itemFlagSlots.end(), slot), itemFlagSlots.end()) << slot;
}

TEST(FrameworkDataTest, PointPositionKeyIsTheCrcOfItsName)
{
    EXPECT_EQ(static_cast<unsigned>(pointPosKey), 0xD3156435u); // CRC-32 of "point_pos"
    EXPECT_EQ(static_cast<unsigned>(pointPosKey), Utility::crc32("point_pos"));
    EXPECT_EQ(keypadIconSize, QSize(22, 22));
}

TEST(MainWindowTest, RegistersWithTheCoreWhileItLivesAndDoesNothingByDefault)
{
    VynTest::TestApplication application;
    EXPECT_EQ(application.mainWindow(), nullptr);
    {
        PlainMainWindow window;
        EXPECT_EQ(application.mainWindow(), &window);
        EXPECT_FALSE(window.openFile(QStringLiteral("/tmp/coat.sty")));
        EXPECT_FALSE(window.newFile(QString(), QString(), QString(), QString()));
        EXPECT_EQ(window.connector(), nullptr);
        window.recoveryFile(QStringLiteral("/a"), QStringLiteral("/b"));
        window.voiceCommand({QStringLiteral("zoom")});
        window.onBrowseNews();
        EXPECT_EQ(MainWindow::tr("Open"), QCoreApplication::translate("VynSystem::MainWindow", "Open"));
        EXPECT_STREQ(window.metaObject()->className(), "VynSystem::MainWindow");
    }
    EXPECT_EQ(application.mainWindow(), nullptr) << "a destroyed window must not stay registered";
}

TEST(MainWindowTest, CustomToolDocumentsAreOnlyAppended)
{
    const int before = MainWindow::customWidgets().size();
    const QByteArray tools("<tools><toolbox mode=\"pattern\"/></tools>");
    MainWindow::registerCustomToolWidgets(tools);
    MainWindow::registerCustomToolWidgets(tools);
    ASSERT_EQ(MainWindow::customWidgets().size(), before + 2);
    EXPECT_EQ(MainWindow::customWidgets().at(before), tools);
    EXPECT_EQ(MainWindow::customWidgets().at(before + 1), tools);
}

TEST(MdiChildTest, DefaultsRefuseIdentityAndToolStateAndDoNothingElse)
{
    PlainDocumentWindow window;
    EXPECT_EQ(window.parentWidget(), nullptr);
    EXPECT_THROW(window.documentId(), AssertionError);
    try {
        window.toolEnabled();
        FAIL() << "toolEnabled must throw";
    } catch (const AssertionError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), invalidOperationText());
        EXPECT_NE(throwLine(e), -1);
        EXPECT_NE(QString::fromLatin1(throwFunction(e)).indexOf(QLatin1String("toolEnabled")), -1);
    }
    EXPECT_TRUE(window.getViewVisibleRect(3).isNull());
    EXPECT_FALSE(window.saveAndCloseDocument());
    window.removeAutoSaveCopies();
}

TEST(VynDialogTest, AcceptClosesOnlyWhenTheInputsPass)
{
    CheckedDialog dialog;
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(dialog.cursor().shape(), Qt::ArrowCursor);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    dialog.field->setText(QStringLiteral("abc"));
    dialog.fails = true;
    dialog.accept();
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.field->selectedText(), QStringLiteral("abc"));
    dialog.fails = false;
    dialog.accept();
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(PanelDockWidgetTest, WidgetOfAnotherKindIsABrokenSetUp)
{
    PanelDockWidget<QLabel> dock(QStringLiteral("Panel"));
    EXPECT_EQ(dock.widget(), nullptr);
    auto* label = new QLabel;
    dock.setWidget(label);
    EXPECT_EQ(dock.widget(), label);
    PanelDockWidget<QLabel> wrong(QStringLiteral("Panel"));
    wrong.setWidget(new QLineEdit);
    EXPECT_THROW(wrong.widget(), FatalError);
}

TEST(GuiErrorsTest, CaughtExceptionsAreShownByWhatOrAsUnexpected)
{
    VynTest::TestApplication application;
    try {
        throw std::runtime_error("Disk full \xc3\xa9");
    } catch (...) {
        showCurrentException();
    }
    try {
        throw 42;
    } catch (...) {
        showCurrentException();
    }
    EXPECT_EQ(application.errors, (QStringList{QStringLiteral("Disk full \u00e9"), QStringLiteral("Unexpected Error")}));
}
