// The document base: neutral accessors, side factories in scope, and timed auto-save
// with its recovery folder, copies and lock.
#include "model/Document.h"

#include "core/AutoSaveDir.h"
#include "core/VynCoreApplication.h"
#include "core/VynErrors.h"
#include "model/ModelFactories.h"
#include "support/TemporarySettings.h"
#include "support/TestCurve.h"
#include "support/TestDocument.h"
#include "support/TestPiece.h"
#include "support/TestPoint.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSettings>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

using namespace VynSystem;
using TestSupport::TestDocument;

namespace {

constexpr int kWaitForCopyMs = 5000;

class DocumentAutoSaveTest : public TestSupport::TemporarySettings {
protected:
    DocumentAutoSaveTest() : TemporarySettings(QStringLiteral("DocumentTest")) {}

    void SetUp() override
    {
        TemporarySettings::SetUp();
        m_application = std::make_unique<TestSupport::ScopedCoreApplication>();
        m_root = m_temp.filePath(QStringLiteral("autosave"));
        ASSERT_TRUE(QDir().mkpath(m_root));
        VynCoreApplication::instance().setAutoSave(m_root, 1);
    }

    void TearDown() override
    {
        QThreadPool::globalInstance()->waitForDone();
        m_application.reset();
        TemporarySettings::TearDown();
    }

    QStringList folders() const
    {
        return QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    QString onlyFolder() const
    {
        const QStringList list = folders();
        EXPECT_EQ(list.size(), 1);
        return list.isEmpty() ? QString() : m_root + QLatin1Char('/') + list.first();
    }

    // Copies in a folder: everything but its information and lock files.
    static QStringList copiesIn(const QString& folder)
    {
        QStringList copies;
        const QString own = QFileInfo(folder).fileName();
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            if (name != own + QStringLiteral(".vynbkinfo") && name != own + QStringLiteral(".vynlock"))
                copies.append(name);
        }
        return copies;
    }

    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<TestSupport::ScopedCoreApplication> m_application;
    QTemporaryDir m_temp;
    QString m_root;
};

TEST_F(DocumentAutoSaveTest, BurstOfEditsMakesOneUntitledCopyBesideInfoAndHeldLock)
{
    auto document = TestDocument::make();
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyMMddhhmmss"));
    for (int i = 0; i < 10; ++i)
        document->emitModified();
    // The copy comes one interval after the first change, not with it.
    EXPECT_TRUE(folders().isEmpty());

    ASSERT_TRUE(TestSupport::processEventsUntil([&] { return !folders().isEmpty(); }, kWaitForCopyMs));
    QThreadPool::globalInstance()->waitForDone();
    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyMMddhhmmss"));

    const QString folder = onlyFolder();
    const QString own = QFileInfo(folder).fileName();
    EXPECT_TRUE(QFile::exists(folder + '/' + own + ".vynbkinfo"));
    EXPECT_TRUE(QFile::exists(folder + '/' + own + ".vynlock"));
    const QStringList copies = copiesIn(folder);
    ASSERT_EQ(copies.size(), 1);
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^(\\d{12})\\.Untitled\\.tdc$")).match(copies.first());
    ASSERT_TRUE(match.hasMatch()) << copies.first().toStdString();
    EXPECT_GE(match.captured(1), before);
    EXPECT_LE(match.captured(1), after);
    EXPECT_EQ(contentOf(folder + '/' + copies.first()), TestDocument::knownBytes());
    EXPECT_EQ(document->backupCount(), 1);

    // The lock is held for this document: another owner cannot take it.
    QLockFile other(folder + '/' + own + ".vynlock");
    EXPECT_FALSE(other.tryLock(0));
}

TEST_F(DocumentAutoSaveTest, UnlockingLetsAnotherOwnerTakeTheLock)
{
    auto document = TestDocument::make();
    document->saveAutoSave();
    const QString folder = onlyFolder();
    QLockFile other(folder + '/' + QFileInfo(folder).fileName() + ".vynlock");
    other.setStaleLockTime(0);
    EXPECT_FALSE(other.tryLock(0));

    document->unlockRecoveryFile();
    EXPECT_TRUE(other.tryLock(0));
    document->unlockRecoveryFile(); // without a folder object: nothing happens
    other.unlock();
}

TEST_F(DocumentAutoSaveTest, DestroyingRemovesCopiesOnlyOfAnEditedDocument)
{
    struct Case {
        bool edited;
        bool copiesStay;
    } const cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edited ? "edited" : "unedited");
        auto document = TestDocument::make();
        if (c.edited)
            document->emitModified();
        document->saveAutoSave();
        QThreadPool::globalInstance()->waitForDone();
        const QString folder = onlyFolder();
        ASSERT_EQ(copiesIn(folder).size(), 1);

        document.reset();
        EXPECT_EQ(QFileInfo(folder).isDir(), c.copiesStay);
        EXPECT_EQ(QFileInfo::exists(folder) && copiesIn(folder).size() == 1, c.copiesStay);
        QDir(folder).removeRecursively();
    }
}

TEST_F(DocumentAutoSaveTest, ForeignSuffixIsAppendedAndTheFolderIsKeptAcrossCopies)
{
    auto document = TestDocument::make();
    document->setSuffix(QStringLiteral("sty"));
    const QString documentPath = m_temp.filePath(QStringLiteral("shirt.dxf"));
    document->setFilePath(documentPath);
    document->saveAutoSave();
    QThreadPool::globalInstance()->waitForDone();
    const QString folder = onlyFolder();
    ASSERT_EQ(copiesIn(folder).size(), 1);
    EXPECT_TRUE(copiesIn(folder).first().endsWith(QStringLiteral(".shirt.dxf.sty")));
    EXPECT_EQ(AutoSaveDir::getOriginalFilePath(folder + '/' + copiesIn(folder).first()),
              documentPath + QStringLiteral(".sty"));

    // The folder was made for "shirt.dxf.sty": the next copy must not take it for a
    // document saved under another path and throw the first copies away.
    document->saveAutoSave();
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(onlyFolder(), folder);

    // Saved under a new path: the old copies go, a new folder starts.
    document->setFilePath(m_temp.filePath(QStringLiteral("coat.sty")));
    document->saveAutoSave();
    QThreadPool::globalInstance()->waitForDone();
    const QString newFolder = onlyFolder();
    EXPECT_NE(newFolder, folder);
    ASSERT_EQ(copiesIn(newFolder).size(), 1);
    EXPECT_TRUE(copiesIn(newFolder).first().endsWith(QStringLiteral(".coat.sty")));
}

TEST_F(DocumentAutoSaveTest, DocumentOpenedFromACopyAutoSavesUnderTheOriginalName)
{
    const QString original = m_temp.filePath(QStringLiteral("shirt.sty"));
    QString folder;
    QString copyPath;
    {
        auto first = TestDocument::make();
        first->setSuffix(QStringLiteral("sty"));
        first->setFilePath(original);
        first->saveAutoSave();
        QThreadPool::globalInstance()->waitForDone();
        folder = onlyFolder();
        copyPath = folder + '/' + copiesIn(folder).first();
    } // unedited: the copy stays, the lock goes

    auto reopened = TestDocument::make();
    reopened->setSuffix(QStringLiteral("sty"));
    reopened->setFilePath(copyPath);
    reopened->setBackupContent(QByteArrayLiteral("reopened copy"));
    EXPECT_TRUE(reopened->isAutoSaveFile());
    reopened->recoveryProces();
    reopened->saveAutoSave();
    QThreadPool::globalInstance()->waitForDone();

    EXPECT_EQ(onlyFolder(), folder);
    bool found = false;
    for (const QString& name : copiesIn(folder)) {
        EXPECT_TRUE(name.endsWith(QStringLiteral(".shirt.sty"))) << name.toStdString();
        found = found || contentOf(folder + '/' + name) == "reopened copy";
    }
    EXPECT_TRUE(found);
}

TEST_F(DocumentAutoSaveTest, ChangedSettingWritesAPendingCopyAtOnceUnlessAutoSaveIsOff)
{
    struct Case {
        bool enabled;
        int copies;
    } const cases[] = {{true, 1}, {false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enabled ? "enabled" : "disabled");
        VynCoreApplication::instance().setAutoSave(m_root, 60);
        auto document = TestDocument::make();
        document->emitModified(); // pending for a minute
        QSettings().setValue(QStringLiteral("autosave_enable_ex"), c.enabled);
        VynCoreApplication::instance().setAutoSave(m_root, 30);
        QThreadPool::globalInstance()->waitForDone();
        EXPECT_EQ(document->backupCount(), c.copies);
        EXPECT_EQ(folders().size(), c.copies);
        QSettings().remove(QStringLiteral("autosave_enable_ex"));
        document.reset(); // edited: removes its folder
    }
}

TEST_F(DocumentAutoSaveTest, AutoSavingSwitchedOffRemovesTheCopiesAtTheNextCopy)
{
    auto document = TestDocument::make();
    document->saveAutoSave();
    QThreadPool::globalInstance()->waitForDone();
    ASSERT_EQ(folders().size(), 1);

    VynCoreApplication::instance().setAutoSave(QString(), 1);
    document->saveAutoSave();
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(folders().isEmpty());
}

// Holds the only thread of the global pool, so the copies a test asks for stay queued.
class BlockedPool {
public:
    BlockedPool() : m_previousMax(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        QSemaphore* gate = &m_gate;
        QThreadPool::globalInstance()->start([gate] { gate->acquire(); });
    }
    ~BlockedPool()
    {
        release();
        QThreadPool::globalInstance()->waitForDone();
        QThreadPool::globalInstance()->setMaxThreadCount(m_previousMax);
    }
    void release()
    {
        if (!m_released)
            m_gate.release();
        m_released = true;
    }

private:
    int m_previousMax;
    QSemaphore m_gate;
    bool m_released = false;
};

TEST_F(DocumentAutoSaveTest, CopyAskedWhileAnotherWaitsReplacesIt)
{
    auto document = TestDocument::make();
    {
        BlockedPool pool;
        for (const char* suffix : {"a", "b", "c"}) {
            document->setSuffix(QString::fromLatin1(suffix));
            document->saveAutoSave();
        }
        pool.release();
    }
    const QStringList copies = copiesIn(onlyFolder());
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies.first().endsWith(QStringLiteral(".Untitled.c")));
    EXPECT_EQ(document->backupCount(), 3); // each copy is serialised when asked for
}

TEST_F(DocumentAutoSaveTest, QueuedCopyOutlivesItsDocumentUnlessTheCopiesAreRemoved)
{
    struct Case {
        bool edited;
        bool written;
    } const cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edited ? "edited" : "unedited");
        QString folder;
        {
            BlockedPool pool;
            auto document = TestDocument::make();
            if (c.edited)
                document->emitModified();
            document->saveAutoSave();
            folder = onlyFolder();
            document.reset(); // the copy is still queued
            pool.release();
        }
        EXPECT_EQ(QFileInfo::exists(folder) && copiesIn(folder).size() == 1, c.written);
        QDir(folder).removeRecursively();
    }
}

TEST(DocumentTest, BaseAccessorsAreNeutralAndTheImageLibraryIsRefused)
{
    const auto document = TestDocument::make();
    const Document& base = *document;
    EXPECT_EQ(base.wrappedDocument(), nullptr);
    EXPECT_EQ(base.wrappedGradingNest(), nullptr);
    EXPECT_EQ(base.wrappedFrames(), nullptr);
    EXPECT_EQ(base.wrappedPlan(), nullptr);
    EXPECT_FALSE(base.getPiece(nullptr));
    EXPECT_TRUE(base.errorPieces().isEmpty());
    EXPECT_THROW(base.imageLibrary(), AssertionError);
    EXPECT_THROW(document->imageLibrary(), AssertionError);
    EXPECT_EQ(QString::fromLatin1(base.metaObject()->className()), QStringLiteral("VynSystem::Document"));
}

// Two sides' classes, told apart by their type.
struct PatternSide {};
struct MarkerSide {};

template <typename Side>
class SidePoint : public TestSupport::TestPoint {};
template <typename Side>
class SideOutline : public TestSupport::TestGabarit {};
template <typename Side>
class SideCurve : public TestSupport::TestCurve {};
template <typename Side>
class SideGroupIterator : public AbstrIteratorGroup {
public:
    using AbstrIteratorGroup::AbstrIteratorGroup;
    CDbGroupObject* getNext(const CDbGroupObject*) override { return nullptr; }
    void first(const t_Plan*, eIteratorGroup) override {}
};

template <typename Side>
ModelFactories factoriesMaking()
{
    ModelFactories factories;
    factories.points.p0 = [] { return static_cast<CDbPointVYN*>(new SidePoint<Side>()); };
    factories.outlines = [] { return static_cast<GabaritObject*>(new SideOutline<Side>()); };
    factories.curves.p0 = [] { return static_cast<CurveObject*>(new SideCurve<Side>()); };
    factories.groupIterators = [](CDbGroupObject* group, eIteratorGroup kind) {
        return boost::shared_ptr<AbstrIteratorGroup>(new SideGroupIterator<Side>(group, kind));
    };
    return factories;
}

// Makes a point, an outline, a curve and a group iterator through the installed
// factories and tells whether that side built every one of them.
template <typename Side>
bool createsObjectsOf()
{
    CDbPointVYN* point = CDbPointVYN::create();
    const bool pointMatches = dynamic_cast<SidePoint<Side>*>(point) != nullptr;
    CDbPointVYN::destroyVectorObject(&point);

    GabaritObject* outline = GabaritObject::create();
    const bool outlineMatches = dynamic_cast<SideOutline<Side>*>(outline) != nullptr;
    GabaritObject::removeAGabarit(nullptr, &outline);

    CurveObject* curve = CurveObject::create(); // its control point comes from the point factory
    const bool curveMatches = dynamic_cast<SideCurve<Side>*>(curve) != nullptr;
    CurveObject::emptyAndDestroyCurve(curve);

    TestSupport::TestPiece piece;
    const boost::shared_ptr<AbstrIteratorGroup> groups = AbstrIteratorGroup::create(piece);
    const bool groupsMatch = dynamic_cast<SideGroupIterator<Side>*>(groups.get()) != nullptr;

    return pointMatches && outlineMatches && curveMatches && groupsMatch;
}

TEST(DocumentTest, FactoryScopeInstallsItsDocumentsFactoriesAndRestoresThePrevious)
{
    const ModelFactories before = ModelFactories::current();
    {
        TestDocument pattern(factoriesMaking<PatternSide>());
        TestDocument marker(factoriesMaking<MarkerSide>());
        EXPECT_TRUE(createsObjectsOf<MarkerSide>()); // the last constructed wins
        {
            Document::FactoryScope scope(pattern);
            EXPECT_TRUE(createsObjectsOf<PatternSide>());
            {
                Document::FactoryScope inner(marker);
                EXPECT_TRUE(createsObjectsOf<MarkerSide>());
            }
            EXPECT_TRUE(createsObjectsOf<PatternSide>());
            TestDocument sideless;
            Document::FactoryScope none(sideless);
            EXPECT_TRUE(createsObjectsOf<PatternSide>());
        }
        EXPECT_TRUE(createsObjectsOf<MarkerSide>());
    }
    before.install();
}

} // namespace
