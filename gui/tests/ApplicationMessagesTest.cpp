// Message boxes of the application object and the settings that hand them to the
// core; inline help timing and its fallback; status tips; the view and a lost manager.
#include "ShellTestSupport.h"

#include "gui/VynLabel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

using namespace VynSystem;
using namespace ShellTest;

namespace {

class PlainApplication : public VynApplication {
public:
    PlainApplication()
        : VynApplication(argc, argv)
    {
    }

private:
    static inline int argc = 1;
    static inline char name[] = "ShellTests";
    static inline char* argv[] = {name, nullptr};
};

QStringList gCriticals;

void captureCriticals(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg)
        gCriticals.append(text);
}

// Closes the next message box, remembering its title.
void closeNextBox(QString* title)
{
    QTimer::singleShot(0, [title] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *title = box->windowTitle();
        box->reject();
    });
}

class HelpTool : public RecordingTool {
public:
    using RecordingTool::RecordingTool;
    QList<QUrl> helpUrls;
    void help(QUrl url) override { helpUrls.append(url); }
};

} // namespace

TEST(ApplicationMessages, NoticeSettingOffHandsErrorsToTheCore)
{
    PlainApplication application;
    QSettings().setValue(QStringLiteral("notice/error/aggressive"), false);
    gCriticals.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureCriticals);
    application.displayError(QStringLiteral("disk full"), QString(), nullptr);
    qInstallMessageHandler(previous);
    EXPECT_EQ(gCriticals, QStringList{QStringLiteral("disk full")});
    QSettings().remove(QStringLiteral("notice/error/aggressive"));

    QString title;
    closeNextBox(&title);
    application.displayError(QStringLiteral("disk full"), QString(), nullptr);
    EXPECT_EQ(title, QStringLiteral("Error"));

    closeNextBox(&title);
    EXPECT_FALSE(application.confirmContinue(QStringLiteral("Go on?"), QString(), nullptr));
    EXPECT_TRUE(title.isEmpty());
}

TEST(InlineHelpDisplay, TimedLinesClearAfterTheirDuration)
{
    RecordingApplication application;
    ShellWindow window;
    VynLabel& label = *window.inlineHelpLabel();
    label.resize(600, 20);
    struct Case {
        InfoDuration duration;
        int milliseconds;
    } const cases[] = {{0, 2000}, {1, 5000}, {2, 10000}};
    for (const Case& c : cases) {
        InlineHelp& help = GetInlineHelp(2);
        help.setDuration(c.duration);
        help << QStringLiteral("hint") << endLine;
        auto* timer = label.findChild<QTimer*>();
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->interval(), c.milliseconds);
        EXPECT_TRUE(timer->isActive());
    }
}

TEST(InlineHelpDisplay, WithoutFrameworkWindowTheCoreAnswers)
{
    RecordingApplication application;
    QWidget other;
    application.setMainWindow(&other);
    InlineHelp& help = GetInlineHelp(2);
    EXPECT_EQ(&help, &application.VynCoreApplication::inlineHelp(2));
    application.setMainWindow(nullptr);
}

TEST(MainWindowEvents, StatusTipsGoToTheInlineHelp)
{
    RecordingApplication application;
    ShellWindow window;
    window.inlineHelpLabel()->resize(600, 20);
    QStatusTipEvent tip(QStringLiteral("Zooms in"));
    QCoreApplication::sendEvent(&window, &tip);
    EXPECT_EQ(window.inlineHelpLabel()->text(), QStringLiteral("Zooms in"));
}

TEST(DocumentViewTools, LostManagerGivesTheArrowAndMoviesGoToTheTool)
{
    RecordingApplication application;
    ShellWindow window;
    registerTestScene();
    DocumentView view;
    const auto tool = boost::make_shared<HelpTool>("select");
    window.manager->addTool(tool);
    view.palymovies();
    EXPECT_EQ(tool->helpUrls, QList<QUrl>{QUrl()});

    view.setCursor(Qt::CrossCursor);
    delete window.manager;
    window.manager = nullptr;
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    view.palymovies(); // no manager: nothing to ask
    EXPECT_EQ(tool->helpUrls.size(), 1);
}

TEST(MainWindowEvents, StatusBarOffersTheAnnouncement)
{
    RecordingApplication application;
    ShellWindow window;
    auto* button = window.findChild<QToolButton*>(QStringLiteral("statusNewsButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Announcement"));
    EXPECT_TRUE(button->autoRaise());
    EXPECT_EQ(button->focusPolicy(), Qt::ClickFocus);
}
