// The recent-files menu: rebuilt from the settings on every opening, missing files
// greyed out, the chosen path handed to the window.
#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

using namespace VynSystem;
using namespace ShellTest;

namespace {

class RecentWindow : public ShellWindow {
public:
    using MainWindow::setRecentFilesMenu;
    QStringList chosen;

protected:
    void recentFileSelected(const QString& filePath) override { chosen.append(filePath); }
};

} // namespace

TEST(RecentFilesMenu, ListsTheStoredFilesAndHandsOverTheChosenOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString present = folder.filePath(QStringLiteral("coat.sty"));
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString missing = QStringLiteral("/no/such/coat.sty");
    QSettings().setValue(QStringLiteral("main_window/recent"), QStringList{present, missing});

    RecordingApplication application;
    RecentWindow window;
    QMenu menu;
    window.setRecentFilesMenu(&menu);
    emit menu.aboutToShow();
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("coat"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("coat"));
    EXPECT_EQ(actions[1]->statusTip(), missing);
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_FALSE(actions[1]->isEnabled());
    actions[0]->trigger();
    EXPECT_EQ(window.chosen, QStringList{present});

    QSettings().remove(QStringLiteral("main_window/recent"));
    emit menu.aboutToShow();
    EXPECT_TRUE(menu.actions().isEmpty());
}
