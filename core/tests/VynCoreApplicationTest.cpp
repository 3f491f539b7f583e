// The core's application object without a GUI, its auto-save setting and the
// core's settings store, all on stores kept in a temporary folder.
#include "core/VynCoreApplication.h"
#include "core/VynErrors.h"
#include "core/VynSettings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QDataStream>
#include <QFileInfo>
#include <QLocale>
#include <QMetaType>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>

#include <functional>
#include <memory>
#include <vector>

using namespace VynSystem;

namespace {

class VynCoreApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_store.isValid());
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("VynTests"));
        QCoreApplication::setApplicationName(QStringLiteral("CoreApplicationTest"));
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat, VynSettings::VarAvozeFormat()})
            QSettings::setPath(format, QSettings::UserScope, m_store.path());
        m_savedDefaultFormat = QSettings::defaultFormat();
    }
    void TearDown() override
    {
        QSettings::setDefaultFormat(m_savedDefaultFormat);
        QCoreApplication::setApplicationVersion(QString());
    }

    QTemporaryDir m_store;
    QSettings::Format m_savedDefaultFormat = QSettings::NativeFormat;
};

struct CapturedMessage {
    QtMsgType type;
    QString text;
};
std::vector<CapturedMessage> g_captured;

void captureMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    g_captured.push_back({type, text});
}

} // namespace

TEST_F(VynCoreApplicationTest, HeadlessInstanceLogsWarningsAndAnswersSafely)
{
    VynCoreApplication& app = VynCoreApplication::instance();
    EXPECT_EQ(app.mainWindow(), nullptr);

    g_captured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    app.displayWarning(QStringLiteral("Disk almost full"), QStringLiteral("Save"), nullptr);
    const bool goesOn = app.confirmContinue(QStringLiteral("Overwrite?"), QString(), nullptr);
    qInstallMessageHandler(previous);

    ASSERT_FALSE(g_captured.empty());
    EXPECT_EQ(g_captured.front().type, QtWarningMsg);
    EXPECT_TRUE(g_captured.front().text.contains(QStringLiteral("Disk almost full")));
    EXPECT_FALSE(goesOn) << "a question nobody can answer must not be taken as yes";

    int filterIndex = 7;
    EXPECT_TRUE(app.getOpenFileName(QStringList{QStringLiteral("Images (*.vmg)")}, QString(), QString(),
                                    &filterIndex, nullptr).isEmpty());
    EXPECT_EQ(filterIndex, -1);
    EXPECT_TRUE(app.getExistingDirectory(QString(), QString(), nullptr).isEmpty());
    // 96 dots per inch / 2.54 cm per inch
    EXPECT_NEAR(app.defaultDPCM(true), 37.7953, 1e-4);
    EXPECT_NEAR(app.defaultDPCM(false), 37.7953, 1e-4);
}

TEST_F(VynCoreApplicationTest, LiveApplicationIsTheInstanceAndASecondIsRefused)
{
    VynCoreApplication* headless = &VynCoreApplication::instance();
    {
        VynCoreApplication app;
        EXPECT_EQ(&VynCoreApplication::instance(), &app);
        EXPECT_THROW(VynCoreApplication second, AssertionError);
        EXPECT_EQ(&VynCoreApplication::instance(), &app);
    }
    EXPECT_EQ(&VynCoreApplication::instance(), headless);
}

TEST_F(VynCoreApplicationTest, VersionComesFromMajorAndMinor)
{
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"6.2", 6002},     // 6 * 1000 + 2
        {"12.30.1", 12030}, // the patch level does not count
        {"", 1000},         // no version given: the default
        {"seven.one", 1000},
        {"3.1000", 1000},   // a minor that would spill into the major
        {"-2.1", 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QCoreApplication::setApplicationVersion(QString::fromLatin1(c.text));
        EXPECT_EQ(VynCoreApplication::instance().version(), c.expected);
    }
}

TEST_F(VynCoreApplicationTest, CompatCodecFollowsTheSettingAndIsNeverNull)
{
    const struct {
        int choice;
        QByteArray expectedName; // empty: the system locale's codec
    } cases[] = {{0, {}}, {2, "EUC-KR"}, {7, "ISO-8859-1"}, {8, {}}, {-1, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        QSettings().setValue(QStringLiteral("compat/locale"), c.choice);
        QTextCodec* codec = VynCoreApplication::instance().codecForCompat();
        ASSERT_NE(codec, nullptr);
        QTextCodec* expected = c.expectedName.isEmpty() ? QTextCodec::codecForLocale()
                                                        : QTextCodec::codecForName(c.expectedName);
        if (expected) {
            EXPECT_EQ(codec, expected);
        }
    }
}

TEST_F(VynCoreApplicationTest, AutoSaveRoundTripSignalsEachRealChange)
{
    VynCoreApplication app;
    int emissions = 0;
    QObject::connect(&app, &VynCoreApplication::autoSaveSettingChanged, [&emissions] { ++emissions; });

    const struct {
        QString folder;
        int interval;
        int expectedEmissions;
    } steps[] = {
        {m_store.path() + QStringLiteral("/saves"), 300, 1},
        {m_store.path() + QStringLiteral("/saves"), 300, 1}, // unchanged: silent
        {m_store.path() + QStringLiteral("/saves"), 120, 2},
        {QString(), 120, 3},                                 // auto-saving off
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.interval);
        app.setAutoSave(step.folder, step.interval);
        EXPECT_EQ(app.autoSave(), qMakePair(step.folder, step.interval));
        EXPECT_EQ(emissions, step.expectedEmissions);
    }

    // Kept in the store, so another application object sees the same setting.
    const QPair<QString, int> kept = app.autoSave();
    EXPECT_EQ(QSettings().value(QStringLiteral("autosave/interval")).toInt(), 120);

    for (int refused : {0, -5}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(app.setAutoSave(QStringLiteral("/tmp"), refused), AssertionError);
        EXPECT_EQ(app.autoSave(), kept);
        EXPECT_EQ(emissions, 3);
    }
}

TEST_F(VynCoreApplicationTest, SettingsRoundTripInBothFormats)
{
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat, VynSettings::VarAvozeFormat()}) {
        SCOPED_TRACE(int(format));
        {
            VynSettings settings(format);
            settings.setValue(QStringLiteral("fabric_list"), QStringList{"Denim", "Silk"});
            settings.setValue(QStringLiteral("plot/option/copies"), 3);
        }
        const VynSettings reread(format);
        EXPECT_EQ(reread.status(), QSettings::NoError);
        EXPECT_EQ(reread.value(QStringLiteral("fabric_list")).toStringList(),
                  (QStringList{"Denim", "Silk"}));
        EXPECT_EQ(reread.value(QStringLiteral("plot/option/copies")).toInt(), 3);
        EXPECT_TRUE(reread.fileName().startsWith(m_store.path()));
    }
}

TEST_F(VynCoreApplicationTest, DamagedShareStoreIsRefusedWhole)
{
    QString fileName;
    {
        VynSettings settings(VynSettings::VarAvozeFormat());
        settings.setValue(QStringLiteral("grading/break_names"), QStringList{"S", "M", "L"});
        settings.sync();
        fileName = settings.fileName();
    }
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() - 3)); // cut inside the last text

    const VynSettings damaged(VynSettings::VarAvozeFormat());
    EXPECT_EQ(damaged.status(), QSettings::FormatError);
    EXPECT_TRUE(damaged.allKeys().isEmpty());
}

// Each store holds one key whose value is hostile; Qt's own reader reserved 2^28
// list entries (bad_alloc) or recursed 30000 lists deep (stack overflow).
TEST_F(VynCoreApplicationTest, HostileShareStoreValuesAreRefusedWhole)
{
    const quint32 kMagic = 0x56594E53;
    const auto listHeader = [](QDataStream& s, quint32 count) { s << quint32(QMetaType::QVariantList) << qint8(0) << count; };
    struct Case {
        const char* name;
        std::function<void(QDataStream&)> value;
    };
    const Case cases[] = {
        {"huge list count", [&](QDataStream& s) { listHeader(s, 0x10000000); }},
        {"deep nesting", [&](QDataStream& s) {
             for (int i = 0; i < 30000; ++i)
                 listHeader(s, 1);
             s << quint32(QMetaType::Int) << qint8(0) << qint32(1);
         }},
        {"type the settings never store", [&](QDataStream& s) { s << quint32(QMetaType::QBitArray) << qint8(0) << quint32(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString fileName;
        {
            VynSettings settings(VynSettings::VarAvozeFormat());
            settings.setValue(QStringLiteral("kept"), 1);
            settings.sync();
            fileName = settings.fileName();
        }
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QDataStream out(&file);
        out.setVersion(QDataStream::Qt_5_15);
        out << kMagic << quint32(1) << QStringLiteral("hostile");
        c.value(out);
        file.close();

        const VynSettings damaged(VynSettings::VarAvozeFormat());
        EXPECT_EQ(damaged.status(), QSettings::FormatError);
        EXPECT_TRUE(damaged.allKeys().isEmpty());
    }
}

TEST_F(VynCoreApplicationTest, ShareProgramFollowsTheDefaultFormat)
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    EXPECT_FALSE(shareProgram());
    QSettings::setDefaultFormat(VynSettings::VarAvozeFormat());
    EXPECT_TRUE(shareProgram());
}

TEST_F(VynCoreApplicationTest, DefaultAutoSaveFolderIsMadePrivateWhenFirstRead)
{
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QStringLiteral("/autosave");
    QDir(expected).removeRecursively();
    ASSERT_FALSE(QFileInfo::exists(expected));

    EXPECT_EQ(VynCoreApplication::instance().autoSave().first, expected);
    const QFileInfo folder(expected);
    EXPECT_TRUE(folder.isDir());
    EXPECT_EQ(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
    QDir(expected).removeRecursively();
}

TEST_F(VynCoreApplicationTest, AppDataLocationIsMadeAndShortNameFollowsTheApplication)
{
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir(expected).removeRecursively();

    const QDir location = VynCoreApplication::instance().appDataLocation();
    EXPECT_EQ(location.absolutePath(), QDir(expected).absolutePath());
    EXPECT_TRUE(location.exists());
    EXPECT_EQ(VynCoreApplication::instance().applicationShortName(), QStringLiteral("CoreApplicationTest"));
    QDir(expected).removeRecursively();
}

TEST_F(VynCoreApplicationTest, HeadlessErrorsAreLoggedAndSaveDialogsChooseNothing)
{
    VynCoreApplication app;
    g_captured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    app.displayError(QStringLiteral("Cannot open"), QString(), nullptr);
    qInstallMessageHandler(previous);
    ASSERT_EQ(g_captured.size(), 1u);
    EXPECT_EQ(g_captured.front().type, QtCriticalMsg);
    EXPECT_EQ(g_captured.front().text, QStringLiteral("Cannot open"));

    int filterIndex = 1;
    EXPECT_TRUE(app.getSaveFileName({QStringLiteral("Pattern File (*.sty)")}, QString(), QString(),
                                    &filterIndex, nullptr).isEmpty());
    EXPECT_EQ(filterIndex, 1) << "a cancelled choice leaves the index as it was";
    EXPECT_EQ(app.connector(), nullptr);
}

TEST_F(VynCoreApplicationTest, CurrentAppIsPatternUntilSetAndRefusesUnknownKinds)
{
    VynCoreApplication app;
    EXPECT_EQ(app.getCurrentApp(), 1);
    app.setCurrentApp(VynCoreApplication::MarkerApp);
    EXPECT_EQ(app.getCurrentApp(), 2);
    for (quint16 unknown : {quint16(0), quint16(3)}) {
        EXPECT_THROW(app.setCurrentApp(unknown), AssertionError);
        EXPECT_EQ(app.getCurrentApp(), 2) << "a refused kind changes nothing";
    }
}

TEST_F(VynCoreApplicationTest, LanguageKeepsTheTerritoryOnlyForChinese)
{
    const QLocale saved;
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {{"de_DE", "de"}, {"en_US", "en"}, {"zh_CN", "zh_CN"}, {"zh_TW", "zh_TW"}, {"fr", "fr"}};
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(VynCoreApplication::instance().language(), QString::fromLatin1(c.language)) << c.locale;
    }
    QLocale::setDefault(saved);
    EXPECT_FALSE(VynCoreApplication::instance().buildNumberStr().isEmpty());
}
