// The application's file dialogs with the dialogs themselves scripted: filter
// preselection, start folders, the current document folder and name completion.
#include "ShellTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

#include <deque>

using namespace VynSystem;
using namespace ShellTest;

namespace {

class ScriptedDialogs : public RecordingApplication {
public:
    // Answers given in turn; each answer names the file and the filter chosen.
    struct Answer {
        QString name;
        QString filter; // empty: the filter shown first stays selected
    };
    std::deque<Answer> answers;
    QString shownStart;
    QString shownFilter;
    int dialogs = 0;

protected:
    QString runOpenDialog(QWidget*, const QString&, const QString& start, const QString&,
                          QString* selectedFilter) override
    {
        return answer(start, selectedFilter);
    }
    QString runSaveDialog(QWidget*, const QString&, const QString& start, const QString&,
                          QString* selectedFilter) override
    {
        return answer(start, selectedFilter);
    }
    QString runFolderDialog(QWidget*, const QString&, const QString& start) override
    {
        QString none;
        return answer(start, &none);
    }

private:
    QString answer(const QString& start, QString* selectedFilter)
    {
        ++dialogs;
        shownStart = start;
        shownFilter = *selectedFilter;
        if (answers.empty())
            return QString();
        const Answer next = answers.front();
        answers.pop_front();
        if (!next.filter.isEmpty())
            *selectedFilter = next.filter;
        return next.name;
    }
};

const QString kStyles = QStringLiteral("Style File (*.sty)");
const QString kBases = QStringLiteral("Base File (*.bas)");

struct FileDialogsTest : ::testing::Test {
    void SetUp() override { application.setCurrentDocPath(QStringLiteral("/work/docs")); }
    ScriptedDialogs application;
};

} // namespace

TEST_F(FileDialogsTest, OpenPreselectsTheFilterOfTheNamedSuffix)
{
    int index = -2;
    application.answers.push_back({QStringLiteral("/elsewhere/a.bas"), QString()});
    const QString chosen =
        application.getOpenFileName({kStyles, kBases}, QString(), QStringLiteral("/x/model.BAS"), &index, nullptr);
    EXPECT_EQ(chosen, QStringLiteral("/elsewhere/a.bas"));
    EXPECT_EQ(application.shownFilter, kBases);
    EXPECT_EQ(index, 1);
    // An explicit start leaves the current document folder alone.
    EXPECT_EQ(application.currentDocPath(), QStringLiteral("/work/docs"));
}

TEST_F(FileDialogsTest, OpenWithoutStartFollowsTheUser)
{
    int index = -2;
    application.answers.push_back({QStringLiteral("/elsewhere/a.sty"), kStyles});
    application.getOpenFileName({kStyles, kBases}, QString(), QString(), &index, nullptr);
    EXPECT_EQ(application.shownStart, QStringLiteral("/work/docs"));
    EXPECT_EQ(application.currentDocPath(), QStringLiteral("/elsewhere"));
    EXPECT_EQ(index, 0);

    // Cancelled with an empty start: no filter, nothing moves, the index says none.
    application.getOpenFileName({kStyles}, QString(), QStringLiteral(""), &index, nullptr);
    EXPECT_TRUE(application.shownStart.isEmpty());
    EXPECT_EQ(index, -1);
    EXPECT_EQ(application.currentDocPath(), QStringLiteral("/elsewhere"));
}

TEST_F(FileDialogsTest, SaveCompletesTheNameWithTheFilterExtension)
{
    struct Case {
        QStringList filters;
        QString typed;
        QString expected;
    } const cases[] = {
        {{kStyles}, QStringLiteral("/d/coat"), QStringLiteral("/d/coat.sty")},
        {{kStyles}, QStringLiteral("/d/coat.STY"), QStringLiteral("/d/coat.STY")},
        {{kStyles}, QStringLiteral("/d/coat.txt"), QStringLiteral("/d/coat.txt.sty")},
        // A name matching any pattern of the filter keeps its own extension.
        {{QStringLiteral("Images (*.png *.jpg)")}, QStringLiteral("/d/photo.jpg"), QStringLiteral("/d/photo.jpg")},
        {{QStringLiteral("Images (*.png *.jpg)")}, QStringLiteral("/d/photo"), QStringLiteral("/d/photo.png")},
        // A wildcard suffix is never appended; without filters nothing is.
        {{QStringLiteral("All files (*)")}, QStringLiteral("/d/notes"), QStringLiteral("/d/notes")},
        {{}, QStringLiteral("/d/notes"), QStringLiteral("/d/notes")},
    };
    for (const Case& c : cases) {
        application.answers.push_back({c.typed, QString()});
        int index = -2;
        EXPECT_EQ(application.getSaveFileName(c.filters, QString(), QString(), &index, nullptr), c.expected)
            << c.typed.toStdString();
        EXPECT_EQ(index, c.filters.isEmpty() ? -1 : 0);
    }
}

TEST_F(FileDialogsTest, SaveStartsUnderTheCurrentFolderForRelativeNames)
{
    application.answers.push_back({QStringLiteral("/work/docs/sub/coat.sty"), QString()});
    application.getSaveFileName({kStyles}, QString(), QStringLiteral("sub/coat.sty"), nullptr, nullptr);
    EXPECT_EQ(application.shownStart, QStringLiteral("/work/docs/sub/coat.sty"));
    EXPECT_EQ(application.currentDocPath(), QStringLiteral("/work/docs/sub"));

    application.answers.push_back({QStringLiteral("/fixed/coat.sty"), QString()});
    application.getSaveFileName({kStyles}, QString(), QStringLiteral("/fixed/coat.sty"), nullptr, nullptr);
    EXPECT_EQ(application.currentDocPath(), QStringLiteral("/work/docs/sub"));
}

TEST_F(FileDialogsTest, SaveAsksAgainForRefusedNamesAndACancelWritesNothing)
{
    application.answers.push_back({QStringLiteral("/d/bad?name"), QString()});
    application.answers.push_back({QString(), QString()});
    int index = 7;
    EXPECT_TRUE(application.getSaveFileName({kStyles}, QString(), QString(), &index, nullptr).isEmpty());
    EXPECT_EQ(application.dialogs, 2);
    EXPECT_EQ(index, 7);
    EXPECT_EQ(application.currentDocPath(), QStringLiteral("/work/docs"));
}

TEST_F(FileDialogsTest, FolderDialogWithGivenStartKeepsTheCurrentFolder)
{
    application.answers.push_back({QStringLiteral("/chosen"), QString()});
    EXPECT_EQ(application.getExistingDirectory(QString(), QStringLiteral("/start"), nullptr), QStringLiteral("/chosen"));
    EXPECT_EQ(application.currentDocPath(), QStringLiteral("/work/docs"));
    application.answers.push_back({QStringLiteral("/chosen"), QString()});
    application.getExistingDirectory(QString(), QString(), nullptr);
    EXPECT_EQ(application.currentDocPath(), QStringLiteral("/chosen"));
}
