// The search editor: Return and its button report the same signal, the button sits
// at the right end and the text keeps clear of it.
#include "gui/SearchEditor.h"
#include "gui/src/chrome/SearchButtonPlacement.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace VynSystem;

namespace {

TEST(SearchButtonPlacementTest, ButtonPlacementLeavesTheTextClear)
{
    struct Case {
        QRect editor;
        QSize hint;
        QRect expected;
        int rightMargin;
    } const cases[] = {
        // Last column 199: 199 + 2 - 24 = 177; (40 - 24) / 2 = 8.
        {QRect(0, 0, 200, 40), QSize(24, 24), QRect(177, 8, 24, 24), 28},
        // (31 - 20) * 0.5 = 5.5 truncates to 5.
        {QRect(0, 0, 100, 31), QSize(30, 20), QRect(71, 5, 30, 20), 34},
        // A button taller than the editor sits above its top.
        {QRect(0, 0, 100, 20), QSize(16, 25), QRect(85, -2, 16, 25), 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(searchButtonGeometry(c.editor, c.hint), c.expected);
        EXPECT_EQ(searchTextRightMargin(c.hint), c.rightMargin);
    }
}

class SearchEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        editor.resize(200, 40);
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        button = editor.findChild<QPushButton*>("buttonSearch");
        ASSERT_NE(button, nullptr);
    }
    SearchEditor editor;
    QPushButton* button = nullptr;
};

TEST_F(SearchEditorTest, ButtonIsPlacedAtTheRightEndAfterAResize)
{
    // Inside a window the editor may be lower than its layout's minimum.
    QWidget window;
    auto* inner = new SearchEditor(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    inner->resize(200, 40);
    button = inner->findChild<QPushButton*>("buttonSearch");
    const QSize hint = button->minimumSizeHint();
    EXPECT_EQ(button->geometry(), QRect(201 - hint.width(), (40 - hint.height()) / 2, hint.width(), hint.height()));
    EXPECT_EQ(inner->textMargins().right(), hint.width() + 4);
    EXPECT_EQ(editor.objectName(), "editSearch");
    EXPECT_TRUE(button->isFlat());
    EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(SearchEditorTest, ClickingTheButtonWithAnEmptyTextReportsReturn)
{
    QSignalSpy returned(&editor, &QLineEdit::returnPressed);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(returned.count(), 1);
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(returned.count(), 2);
}

TEST_F(SearchEditorTest, ValueIsTheTextAlsoAsAProperty)
{
    editor.setValue(QStringLiteral("coat"));
    EXPECT_EQ(editor.value(), "coat");
    EXPECT_EQ(editor.text(), "coat");
    editor.setProperty("value", QStringLiteral("shirt"));
    EXPECT_EQ(editor.text(), "shirt");
    EXPECT_EQ(editor.property("value").toString(), "shirt");
}

} // namespace
