// The application object's routing and registry, the main window's status bar, inline
// help with its timers and threads, and the window's undo group and child swap.
#include "ShellTestSupport.h"

#include "gui/InfoStatus.h"
#include "gui/MdiChild.h"
#include "gui/VynDoubleSpinBox.h"
#include "gui/VynLabel.h"

#include "core/VynErrors.h"
#include "core/VynLocale.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUndoGroup>

#include <thread>

using namespace VynSystem;
using namespace ShellTest;

namespace {

class PlainChild : public MdiChild {
public:
    QString documentId() const override { return QStringLiteral("plain"); }
    bool toolEnabled() const override { return true; }
    DocumentPtr document() override { return m_document; }
    void setDocument(DocumentPtr document) override { m_document = document; }

private:
    DocumentPtr m_document;
};

// A window that swaps its child from inside one of the child's own slots.
class SwappingWindow : public ShellWindow {
public:
    MdiChild* createMdiChild(DocumentPtr) override
    {
        ++childrenMade;
        return nullptr;
    }
    int childrenMade = 0;
};

// Documents are compared by identity only; a bare object stands in for one.
DocumentPtr makeDocument()
{
    return DocumentPtr(reinterpret_cast<Document*>(new char[1]), [](Document* d) {
        delete[] reinterpret_cast<char*>(d);
    });
}

} // namespace

TEST(VynApplicationInstance, WithoutGuiApplicationObjectFails)
{
    EXPECT_THROW(VynApplication::instance(), FatalError);
    RecordingApplication application;
    EXPECT_EQ(&VynApplication::instance(), &application);
    EXPECT_THROW(application.toolManager(), FatalError);
    EXPECT_THROW(application.connector(), AssertionError);
    EXPECT_EQ(application.keypadManager(), nullptr);
}

TEST(VynApplicationDocuments, SameDocumentRegistersOnceAndIsAnnouncedEachTime)
{
    RecordingApplication application;
    SwappingWindow window;
    QSignalSpy added(&application, &VynApplication::documentAdded);
    QSignalSpy removed(&application, &VynApplication::documentRemoved);
    const DocumentPtr document = makeDocument();
    application.addDocument(document);
    application.addDocument(DocumentPtr(document)); // another pointer to the same object
    EXPECT_EQ(application.documents().size(), 1);
    EXPECT_EQ(window.childrenMade, 1);
    EXPECT_EQ(added.size(), 2);

    application.emitDocumentAdded(DocumentPtr());
    EXPECT_EQ(added.size(), 2);

    application.removeDocument(makeDocument());
    EXPECT_EQ(removed.size(), 0);
    application.removeDocument(document);
    application.removeDocument(document);
    EXPECT_EQ(removed.size(), 1);
    EXPECT_TRUE(application.documents().isEmpty());
}

TEST(VynApplicationFiles, MissingFileIsQueued)
{
    RecordingApplication application;
    ShellWindow window;
    VynCoreApplication::mOpenFiles.clear();
    application.openFile(QStringLiteral("/no/such/file.vyn"));
    EXPECT_EQ(VynCoreApplication::mOpenFiles, QStringList{QStringLiteral("/no/such/file.vyn")});
    VynCoreApplication::mOpenFiles.clear();
}

TEST(VynApplicationMessages, QuestionsOffTheGuiThreadShowNoBox)
{
    RecordingApplication application;
    int sixArgumentAnswer = 0;
    bool threeArgumentAnswer = true;
    // A box built on this thread would block the test; the thread test answers first.
    std::thread worker([&] {
        sixArgumentAnswer = application.confirmContinue(QStringLiteral("Go on?"), QString(), QStringLiteral("Yes"),
                                                        QStringLiteral("No"), QString(), nullptr);
        threeArgumentAnswer = application.confirmContinue(QStringLiteral("Go on?"), QString(), nullptr);
    });
    worker.join();
    EXPECT_EQ(sixArgumentAnswer, -1);
    EXPECT_FALSE(threeArgumentAnswer);
}

TEST(MainWindowStatusBar, InfoBoxAndInlineHelpReachTheStatusBar)
{
    RecordingApplication application;
    ShellWindow window;
    ASSERT_NE(window.infobox(), nullptr);
    EXPECT_EQ(&application.infobox(), window.infobox());
    ASSERT_NE(window.inlineHelpLabel(), nullptr);
    window.inlineHelpLabel()->resize(600, 20);

    InlineHelp& help = GetInlineHelp(3);
    help.setDuration(3);
    help << QStringLiteral("first<br>second") << endLine;
    EXPECT_EQ(window.inlineHelpLabel()->text(), QStringLiteral("firstsecond"));
    EXPECT_EQ(window.inlineHelpLabel()->toolTip(), QStringLiteral("first<br>second"));
}

TEST(MainWindowStatusBar, LastingLineIsNotClearedByAnEarlierTimer)
{
    RecordingApplication application;
    ShellWindow window;
    VynLabel& label = *window.inlineHelpLabel();
    label.resize(600, 20);
    InlineHelp& help = GetInlineHelp(2);
    help.setDuration(0); // 2 s
    help << QStringLiteral("timed") << endLine;
    auto* timer = label.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    help.setDuration(3);
    help << QStringLiteral("instruction") << endLine;
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(label.findChildren<QTimer*>().size(), 1);
    EXPECT_EQ(label.text(), QStringLiteral("instruction"));
}

TEST(MainWindowStatusBar, LinesFromAnotherThreadArePostedToTheGuiThread)
{
    RecordingApplication application;
    ShellWindow window;
    window.inlineHelpLabel()->resize(600, 20);
    InlineHelp* workerHelp = nullptr;
    std::thread worker([&] {
        InlineHelp& help = GetInlineHelp(2);
        workerHelp = &help;
        help.setDuration(3);
        help << QStringLiteral("from the worker") << endLine;
    });
    worker.join();
    EXPECT_NE(workerHelp, &GetInlineHelp(2));
    EXPECT_TRUE(window.inlineHelpLabel()->text().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(window.inlineHelpLabel()->text(), QStringLiteral("from the worker"));
}

TEST(MainWindowUndo, SettingTheCurrentGroupKeepsIt)
{
    RecordingApplication application;
    ShellWindow window;
    QPointer<QUndoGroup> group = window.getUndoGroup();
    window.setUndoGroup(group);
    ASSERT_FALSE(group.isNull());
    EXPECT_EQ(window.getUndoGroup(), group.data());

    auto* replacement = new QUndoGroup(&window);
    window.setUndoGroup(replacement);
    EXPECT_TRUE(group.isNull());
    EXPECT_EQ(window.getUndoGroup(), replacement);
}

TEST(MainWindowChildren, ReplacedChildIsDeletedAfterItsSlotReturns)
{
    RecordingApplication application;
    ShellWindow window;
    auto* first = new PlainChild();
    window.createSubWindow(first);
    EXPECT_EQ(window.activeMdiChild(), first);
    QPointer<PlainChild> watched = first;
    auto* second = new PlainChild();
    // The swap runs inside a slot of the child being replaced.
    QObject::connect(first, &MdiChild::docTitleChanged, first, [&window, second] { window.createSubWindow(second); });
    emit first->docTitleChanged(QStringLiteral("next"));
    EXPECT_FALSE(watched.isNull());
    EXPECT_EQ(window.activeMdiChild(), second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

TEST(MainWindowChildren, StateChangesOfTheChildRefreshActionsExceptValueOne)
{
    RecordingApplication application;
    ShellWindow window;
    auto* child = new PlainChild();
    window.createSubWindow(child);
    QSignalSpy modified(child, &MdiChild::stateChanged);
    child->setDocumentModified(true);
    child->setDocumentModified(true);
    ASSERT_EQ(modified.size(), 2);
    EXPECT_EQ(modified.at(0).at(0).value<DocumentStateChange>(), ModifiedChanged);
    EXPECT_TRUE(child->documentModified());
}

TEST(MainWindowBackground, OnlyThreeBackgroundsAreKept)
{
    RecordingApplication application;
    ShellWindow window;
    const QColor fallback = QApplication::palette().color(QPalette::Base);
    struct Case {
        const char* stored;
        QColor expected;
    } const cases[] = {
        {"#3C3C3C", QColor(0x3C, 0x3C, 0x3C)},
        {"#000000", QColor(Qt::black)},
        {"#FF0000", fallback},
        {"not a colour", fallback},
    };
    for (const Case& c : cases) {
        QSettings().setValue(QStringLiteral("view/background_color"), QString::fromLatin1(c.stored));
        EXPECT_EQ(window.sceneBgColor(), c.expected) << c.stored;
    }
    QSettings().remove(QStringLiteral("view/background_color"));
}

TEST(VynDoubleSpinBoxInput, TextThatDoesNotParseKeepsThePreviousValue)
{
    const LengthUnit saved = VynLocale().lengthUnit();
    VynLocale().setLengthUnit(LengthUnit(LengthUnit::Centimeter));
    VynDoubleSpinBox box;
    box.setRange(0, 1000);
    box.setValue(12.5);
    EXPECT_DOUBLE_EQ(box.valueFromText(QStringLiteral("3.5 cm")), 3.5);
    EXPECT_DOUBLE_EQ(box.valueFromText(QStringLiteral("3.5")), 3.5);
    EXPECT_DOUBLE_EQ(box.valueFromText(QStringLiteral("3,5x")), 12.5);
    EXPECT_DOUBLE_EQ(box.valueFromText(QString()), 12.5);

    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("oops"));
    box.interpretText();
    EXPECT_DOUBLE_EQ(box.value(), 12.5);
    VynLocale().setLengthUnit(saved);
}
