// The tool base: the instruction line of the current step reaches the inline help,
// the slots dispatch to the derived tool and the defaults do nothing.
#include "GuiTestSupport.h"

#include "gui/AbstractTool.h"

#include <gtest/gtest.h>

#include <QMetaMethod>

using namespace VynSystem;

namespace {

class LineTool : public AbstractTool {
public:
    QStringList lines;
    int finishedWith = -1;
    void setStep(int step) { instructionStep = step; }

    std::string id() const override { return "line"; }
    QString icon() const override { return QStringLiteral(":/line.png"); }
    QString name() const override { return QStringLiteral("Line"); }
    std::vector<unsigned> activationKeys() const override { return {}; }
    void start() override {}
    void help(QUrl) override {}
    void stop() override {}
    void mousePressEvent(DocumentView*, QMouseEvent*) override {}
    void mouseReleaseEvent(DocumentView*, QMouseEvent*) override {}
    void mouseMoveEvent(DocumentView*, QMouseEvent*) override {}
    void mouseDoubleClickEvent(DocumentView*, QMouseEvent*) override {}
    QCursor cursor() const override { return QCursor(Qt::CrossCursor); }
    bool keyChanged(bool, unsigned) override { return false; }
    bool wheelEvent(DocumentView*, QWheelEvent*) override { return false; }
    bool isBusy() const override { return false; }
    bool isCheckable() const override { return true; }
    std::vector<int> shortcutKeys() const override { return {}; }
    unsigned& flags() override { return toolFlags; }
    void onDialogFinished(int result) override { finishedWith = result; }
    using AbstractTool::mousePressEvent;

protected:
    QStringList instructions() const override { return lines; }

private:
    unsigned toolFlags = 0;
};

} // namespace

TEST(AbstractToolTest, CurrentStepLineReachesInlineHelpAtLevelThreeForThree)
{
    VynTest::TestApplication application;
    LineTool tool;
    tool.lines = QStringList{QStringLiteral("Pick the start"), QStringLiteral("Pick the end"), QStringLiteral("Pick the curve")};
    tool.setStep(2);
    tool.showInstructions(nullptr);
    ASSERT_EQ(application.help.count(3), 1u);
    const auto& lines = application.help.at(3)->lines;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().text, QStringLiteral("Pick the curve"));
    EXPECT_EQ(lines.front().level, 3);
    EXPECT_EQ(lines.front().duration, 3);
}

TEST(AbstractToolTest, StepOutsideTheInstructionsShowsNothing)
{
    const struct {
        int step;
        int lineCount;
    } cases[] = {{0, 0}, {-1, 3}, {3, 3}, {4, 3}};
    for (const auto& c : cases) {
        VynTest::TestApplication application;
        LineTool tool;
        for (int i = 0; i < c.lineCount; ++i)
            tool.lines.append(QString::number(i));
        tool.setStep(c.step);
        tool.showInstructions(nullptr);
        EXPECT_TRUE(application.help.empty()) << "step " << c.step << " of " << c.lineCount;
    }
}

TEST(AbstractToolTest, SlotOneThroughTheMetaObjectReachesTheDerivedTool)
{
    LineTool tool;
    const QMetaObject& meta = AbstractTool::staticMetaObject;
    EXPECT_STREQ(meta.className(), "VynSystem::AbstractTool");
    const int offset = meta.methodOffset();
    ASSERT_EQ(meta.methodCount() - offset, 5);
    const char* expected[] = {"urlSignal(QString)", "onDialogFinished(int)", "onDialogValueChanged()",
                              "httpReadyRead()", "httpFinished()"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(meta.method(offset + i).methodSignature(), QByteArray(expected[i]));
    ASSERT_TRUE(meta.method(offset + 1).invoke(&tool, Qt::DirectConnection, Q_ARG(int, 7)));
    EXPECT_EQ(tool.finishedWith, 7);
}

TEST(AbstractToolTest, BaseDefaultsDoNothing)
{
    LineTool tool;
    EXPECT_FALSE(tool.mousePressEvent(short(3), short(4), nullptr));
    tool.AbstractTool::onDialogFinished(1);
    tool.onDialogValueChanged();
    tool.httpReadyRead();
    tool.httpFinished();
    EXPECT_EQ(tool.finishedWith, -1);
    EXPECT_EQ(tool.parent(), nullptr);
}
