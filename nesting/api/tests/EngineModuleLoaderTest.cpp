// The engine list against copies of the test engine module placed in a plug-ins
// folder made for each test, with an application data folder of its own.
#include "nesting/api/Dazeru.h"
#include "nesting/api/Engine.h"
#include "nesting/api/EngineModuleLoader.h"
#include "nesting/api/GeometricShape.h"
#include "nesting/api/Stencil.h"

#include "JobDocumentFixture.h"

#include "core/VynCoreApplication.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

using namespace VynSystem;
using namespace LayApiTest;

namespace {

const QString kTestEngineName = QStringLiteral("Shelf Test Engine");
const QString kNoEngineMessage = QStringLiteral("No engine named %1 for automatic marker.");

QByteArray binaryJson(const QJsonObject& object)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QJsonDocument(object).toBinaryData();
    QT_WARNING_POP
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Without a Qt application object the core takes the plug-ins folder from the
// working folder, which each test moves into a temporary folder; the application
// data folder follows XDG_DATA_HOME.
class EngineModules : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temporary.isValid());
        ASSERT_EQ(QCoreApplication::instance(), nullptr);
        m_previousWorkingFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_temporary.path()));
        m_previousDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_temporary.filePath(QStringLiteral("data")).toLocal8Bit());

        const QDir root(m_temporary.path());
        m_engineFolder = root.absoluteFilePath(QStringLiteral("plugins/engines/VYNOnlineNesting"));
        m_optimizationFolder = root.absoluteFilePath(QStringLiteral("plugins/optimization"));
        m_otherFolder = root.absoluteFilePath(QStringLiteral("elsewhere"));
        ASSERT_TRUE(root.mkpath(m_engineFolder) && root.mkpath(m_optimizationFolder) && root.mkpath(m_otherFolder));
        ASSERT_EQ(VynCoreApplication::instance().pluginsDir().absolutePath(), root.absoluteFilePath(QStringLiteral("plugins")));
        m_dataFolder = VynCoreApplication::instance().appDataLocation().absolutePath();
        ASSERT_TRUE(m_dataFolder.startsWith(m_temporary.path())) << qPrintable(m_dataFolder);
    }

    void TearDown() override
    {
        QDir::setCurrent(m_previousWorkingFolder);
        if (m_previousDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_previousDataHome);
    }

    // A copy of the test engine module; its absolute path.
    static QString installModule(const QString& folder, const QString& fileName)
    {
        const QString target = QDir(folder).absoluteFilePath(fileName);
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(QStringLiteral(VYN_TEST_ENGINE_PATH), target));
        return target;
    }

    // A file that exists but is no module.
    QString dummyFile(const QString& fileName) const
    {
        const QString path = QDir(m_otherFolder).absoluteFilePath(fileName);
        EXPECT_TRUE(writeFile(path, "not a module"));
        return path;
    }

    QString configPath() const { return m_dataFolder + QStringLiteral("/engines/engines.conf"); }

    void writeConfig(const QJsonObject& engines) const
    {
        ASSERT_TRUE(QDir(m_dataFolder).mkpath(QStringLiteral("engines")));
        ASSERT_TRUE(writeFile(configPath(), binaryJson(engines)));
    }

    // The stored list; asserts that the file is a valid binary JSON document.
    QJsonObject readConfig() const
    {
        QFile file(configPath());
        if (!file.open(QIODevice::ReadOnly))
            return QJsonObject();
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QJsonDocument document = QJsonDocument::fromBinaryData(file.readAll(), QJsonDocument::Validate);
        QT_WARNING_POP
        EXPECT_TRUE(document.isObject());
        return document.object();
    }

    QTemporaryDir m_temporary;
    QString m_engineFolder;
    QString m_optimizationFolder;
    QString m_otherFolder;
    QString m_dataFolder;

private:
    QString m_previousWorkingFolder;
    QByteArray m_previousDataHome;
};

QRectF placedBox(const GeometricShape& shape)
{
    const double* xy = shape.coordinates();
    QRectF box(QPointF(xy[0], xy[1]), QSizeF(0, 0));
    for (int i = 1; i < shape.vertexCount(); ++i)
        box = box.united(QRectF(QPointF(xy[2 * i], xy[2 * i + 1]), QSizeF(0, 0)));
    return box.translated(shape.position());
}

} // namespace

TEST_F(EngineModules, AModuleIsListedCreatedByNameAndNestsTheShirtsJob)
{
    const QString module = installModule(m_engineFolder, QStringLiteral("libShelfEngine.so"));
    EngineModuleLoader loader;
    EXPECT_EQ(loader.availableEngine(), QListEx<QString>{kTestEngineName});
    EXPECT_FALSE(QLibrary(module).isLoaded()); // listing asks the name and unloads again

    std::unique_ptr<Engine> engine(loader.createEngine(kTestEngineName));
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(QLibrary(module).isLoaded()); // kept for the engines it makes
    Dazeru job;
    ASSERT_TRUE(job.parseMarkerData(vynaexDocument(readEsicupInstance(QStringLiteral("shirts.xml")))));
    ASSERT_TRUE(engine->setJob(&job));
    ASSERT_TRUE(engine->nest()) << qPrintable(engine->lastError());

    const Engine::CPlacerInfo& info = engine->avoirInfo();
    EXPECT_EQ(info.placedCount, 99);
    EXPECT_EQ(info.unplacedCount, 0);
    EXPECT_TRUE(info.complete);
    ASSERT_EQ(info.markerLengths.size(), 1);
    const double length = info.markerLengths.first();
    EXPECT_GT(info.efficiency, 0.3);
    EXPECT_LE(info.efficiency, 1.0);

    // Every placement recorded: inside the fabric, no two boxes overlapping.
    QVector<QRectF> boxes;
    QVector<GeometricShape*> shapes;
    for (const Stencil* stencil : job.stencils())
        shapes += stencil->geometricShapes();
    ASSERT_EQ(shapes.size(), 99);
    constexpr double kTolerance = 1e-9;
    for (const GeometricShape* shape : qAsConst(shapes)) {
        SCOPED_TRACE(shape->id());
        EXPECT_TRUE(shape->placed());
        const QRectF box = placedBox(*shape);
        EXPECT_GE(box.left(), -kTolerance);
        EXPECT_GE(box.top(), -kTolerance);
        EXPECT_LE(box.right(), length + kTolerance);
        EXPECT_LE(box.bottom(), 40 + kTolerance);
        for (const QRectF& other : qAsConst(boxes)) {
            const QRectF overlap = box.intersected(other);
            EXPECT_TRUE(overlap.width() < kTolerance || overlap.height() < kTolerance);
        }
        boxes.append(box);
    }

    // The results: one INSTANCE per shape, in stencil order, positions with ten decimals.
    QDomDocument result;
    ASSERT_TRUE(result.setContent(job.applyMarkerData(kTestEngineName, info.efficiency, false)));
    const QDomElement marker = result.documentElement().firstChildElement(QStringLiteral("MARKER"));
    EXPECT_EQ(marker.attribute(QStringLiteral("ENGINE_NAME")), kTestEngineName);
    const QRegularExpression tenDecimals(QStringLiteral("^-?[0-9]+\\.[0-9]{10}$"));
    int index = 0;
    for (QDomElement instance = marker.firstChildElement(QStringLiteral("INSTANCE")); !instance.isNull();
         instance = instance.nextSiblingElement(QStringLiteral("INSTANCE")), ++index) {
        ASSERT_LT(index, shapes.size());
        SCOPED_TRACE(index);
        EXPECT_EQ(instance.firstChildElement(QStringLiteral("INDEX")).text(), QString::number(index + 1));
        EXPECT_EQ(instance.firstChildElement(QStringLiteral("PLACED")).text(), QStringLiteral("TRUE"));
        const QDomElement translation = instance.firstChildElement(QStringLiteral("TRANSLATION"));
        const QString x = translation.firstChildElement(QStringLiteral("X")).text();
        const QString y = translation.firstChildElement(QStringLiteral("Y")).text();
        EXPECT_TRUE(tenDecimals.match(x).hasMatch()) << qPrintable(x);
        EXPECT_TRUE(tenDecimals.match(y).hasMatch()) << qPrintable(y);
        EXPECT_NEAR(x.toDouble(), shapes.at(index)->position().x(), 1e-10);
        EXPECT_NEAR(y.toDouble(), shapes.at(index)->position().y(), 1e-10);
    }
    EXPECT_EQ(index, 99);
}

TEST_F(EngineModules, TessaroComesFirstTheRestAscending)
{
    const struct {
        const char* name;
        QStringList stored;
        QListEx<QString> listed;
    } cases[] = {
        {"with Tessaro", {"Nester", "VYN Tessaro", "Morphel"}, {"VYN Tessaro", "Morphel", "Nester"}},
        {"without Tessaro", {"Nester", "Morphel", "VYN Videdero"}, {"Morphel", "Nester", "VYN Videdero"}},
        {"capitals before small letters", {"abc", "Zed", "VYN Tessaro"}, {"VYN Tessaro", "Zed", "abc"}},
        {"Tessaro alone", {"VYN Tessaro"}, {"VYN Tessaro"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject stored;
        for (const QString& name : c.stored)
            stored.insert(name, dummyFile(name));
        writeConfig(stored);
        EngineModuleLoader loader;
        EXPECT_EQ(loader.availableEngine(), c.listed);
    }
}

TEST_F(EngineModules, OnlineNestingProgramIsListedButNeverStored)
{
    const QString program = QDir(m_engineFolder).absoluteFilePath(QStringLiteral("VYNOnlineNesting"));
    ASSERT_TRUE(writeFile(program, "#!/bin/sh\n"));
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(writeFile(QDir(m_engineFolder).absoluteFilePath(QStringLiteral("notes.txt")), "no module"));

    EngineModuleLoader loader;
    EXPECT_EQ(loader.availableEngine(), QListEx<QString>{EngineModuleLoader::s_vyn_online_nester_name});
    EXPECT_EQ(loader.getEnginePath(EngineModuleLoader::s_vyn_online_nester_name), program);

    const QString other = dummyFile(QStringLiteral("other"));
    loader.addEngine(QStringLiteral("My engine"), other);
    EXPECT_EQ(readConfig(), QJsonObject({{QStringLiteral("My engine"), other}}));
    EXPECT_EQ(loader.availableEngine(), QListEx<QString>({"My engine", "VYN Online Nesting"}));
}

TEST_F(EngineModules, TheModuleMetLaterInTheFolderWins)
{
    installModule(m_engineFolder, QStringLiteral("libShelfA.so"));
    installModule(m_engineFolder, QStringLiteral("libShelfB.so"));
    installModule(m_engineFolder, QStringLiteral("libShelfC.so"));
    // The loader lists the folder unsorted, as the file system gives it.
    const QStringList order = QDir(m_engineFolder).entryList(QDir::Files | QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Unsorted);
    ASSERT_EQ(order.size(), 3);

    EngineModuleLoader loader;
    EXPECT_EQ(loader.availableEngine(), QListEx<QString>{kTestEngineName});
    EXPECT_EQ(loader.getEnginePath(kTestEngineName), QDir(m_engineFolder).absoluteFilePath(order.last()));
}

TEST_F(EngineModules, InstalledModulesReplaceStoredEntriesOfTheSameName)
{
    writeConfig({{kTestEngineName, dummyFile(QStringLiteral("stored.so"))}, {QStringLiteral("Kept"), dummyFile(QStringLiteral("kept"))}});
    const QString installed = installModule(m_engineFolder, QStringLiteral("libShelfEngine.so"));
    EngineModuleLoader loader;
    EXPECT_EQ(loader.availableEngine(), QListEx<QString>({"Kept", "Shelf Test Engine"}));
    EXPECT_EQ(loader.getEnginePath(kTestEngineName), installed);
    std::unique_ptr<Engine> engine(loader.createEngine(kTestEngineName));
    EXPECT_NE(engine, nullptr);
}

TEST_F(EngineModules, AddEngineNamesTheModuleAfterItsFile)
{
    const struct {
        const char* name;
        const char* file;
        const char* listedAs;
    } cases[] = {
        {"", "Dravik.so", "Nester"},
        {"", "VYNTessaro.so", "VYN Tessaro"},
        {"", "VYNEstimate.so", "VYN Videdero"},
        {"", "Morphel.so", "Morphel"},
        {"", "Custom.engine.so", "Custom.engine"},
        {"", "dravik.so", "dravik"},
        {"My engine", "Dravik.so", "My engine"},
        {"Dravik", "Other.so", "Nester"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QFile::remove(configPath());
        const QString path = dummyFile(QLatin1String(c.file));
        EngineModuleLoader loader;
        loader.addEngine(QLatin1String(c.name), path);
        EXPECT_EQ(loader.availableEngine(), QListEx<QString>{QLatin1String(c.listedAs)});
        EXPECT_EQ(loader.getEnginePath(QLatin1String(c.listedAs)), path);
        EXPECT_EQ(readConfig(), QJsonObject({{QLatin1String(c.listedAs), path}}));
    }
}

TEST_F(EngineModules, AddEngineWithAnEmptyPathChangesNothing)
{
    const QString stored = dummyFile(QStringLiteral("stored"));
    writeConfig({{QStringLiteral("Stored"), stored}});
    QFile config(configPath());
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    const QByteArray stamp = config.readAll();
    config.close();

    EngineModuleLoader loader;
    loader.addEngine(QStringLiteral("Nothing"), QString());
    EXPECT_EQ(loader.availableEngine(), QListEx<QString>{QStringLiteral("Stored")});
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    EXPECT_EQ(config.readAll(), stamp);
}

TEST_F(EngineModules, EngineListRoundTripsThroughTheStoredFile)
{
    const QString stored = dummyFile(QStringLiteral("stored"));
    const QString added = dummyFile(QStringLiteral("added"));
    writeConfig({{QStringLiteral("Stored"), stored}, {QStringLiteral("Gone"), m_otherFolder + QStringLiteral("/deleted")}});

    {
        EngineModuleLoader loader;
        loader.addEngine(QStringLiteral("Added"), added); // the first call keeps the stored engines
    }
    EXPECT_EQ(readConfig(), QJsonObject({{QStringLiteral("Stored"), stored}, {QStringLiteral("Added"), added}}));
    // Binary, not text JSON.
    QFile file(configPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QJsonDocument::fromJson(file.readAll()).isNull());

    EngineModuleLoader reread;
    EXPECT_EQ(reread.availableEngine(), QListEx<QString>({"Added", "Stored"}));
    EXPECT_EQ(reread.getEnginePath(QStringLiteral("Added")), added);
    EXPECT_EQ(reread.getEnginePath(QStringLiteral("Stored")), stored);
    EXPECT_EQ(QDir(m_dataFolder + QStringLiteral("/engines")).entryList(QDir::Files), QStringList{QStringLiteral("engines.conf")});
}

TEST_F(EngineModules, DamagedStoredListGivesNoStoredEngines)
{
    const QByteArray damaged[] = {
        QByteArray(),
        QByteArray("{\"Stored\": \"/bin/sh\"}"), // text JSON is not the stored form
        binaryJson({{QStringLiteral("Stored"), QStringLiteral("/bin/sh")}}).left(20),
        QByteArray("qbjs\x01\x00\x00\x00\xff\xff\xff\x7f\x00\x00\x00\x00", 16),
    };
    for (const QByteArray& data : damaged) {
        SCOPED_TRACE(data.toHex().toStdString());
        ASSERT_TRUE(QDir(m_dataFolder).mkpath(QStringLiteral("engines")));
        ASSERT_TRUE(writeFile(configPath(), data));
        EngineModuleLoader loader;
        EXPECT_TRUE(loader.availableEngine().isEmpty());
    }
}

TEST_F(EngineModules, AFailedLoadIsTriedAgainAndASuccessIsKept)
{
    const QString path = dummyFile(QStringLiteral("libBroken.so"));
    writeConfig({{QStringLiteral("Broken"), path}});
    EngineModuleLoader loader;
    {
        CapturedLog log;
        EXPECT_EQ(loader.createEngine(QStringLiteral("Broken")), nullptr);
        ASSERT_EQ(log.lines().size(), 2);
        EXPECT_TRUE(log.lines().at(0).startsWith(QStringLiteral("Cannot load module ")));
        EXPECT_TRUE(log.lines().at(0).contains(path));
        EXPECT_EQ(log.lines().at(1), kNoEngineMessage.arg(QStringLiteral("Broken")));
    }

    // The module is repaired: the next call loads it.
    installModule(m_otherFolder, QStringLiteral("libBroken.so"));
    std::unique_ptr<Engine> first(loader.createEngine(QStringLiteral("Broken")));
    ASSERT_NE(first, nullptr);

    // Its factory is kept: the file is no longer needed.
    ASSERT_TRUE(QFile::remove(path));
    std::unique_ptr<Engine> second(loader.createEngine(QStringLiteral("Broken")));
    EXPECT_NE(second, nullptr);
    EXPECT_NE(second, first);
}

TEST_F(EngineModules, UnlistedOrDeletedEnginesAreLogged)
{
    const QString installed = installModule(m_engineFolder, QStringLiteral("libShelfEngine.so"));
    EngineModuleLoader loader;
    ASSERT_EQ(loader.availableEngine(), QListEx<QString>{kTestEngineName});
    ASSERT_TRUE(QFile::remove(installed));

    CapturedLog log;
    EXPECT_EQ(loader.createEngine(QStringLiteral("Nobody")), nullptr);
    EXPECT_TRUE(loader.getEnginePath(QStringLiteral("Nobody")).isEmpty());
    EXPECT_TRUE(loader.getEnginePath(kTestEngineName).isEmpty());
    EXPECT_EQ(log.lines(), QStringList({kNoEngineMessage.arg(QStringLiteral("Nobody")), kNoEngineMessage.arg(QStringLiteral("Nobody")),
                                        kNoEngineMessage.arg(kTestEngineName)}));
}

TEST_F(EngineModules, FilesThatAreNoEngineModulesAreSkipped)
{
    ASSERT_TRUE(writeFile(QDir(m_engineFolder).absoluteFilePath(QStringLiteral("libGarbage.so")), "not a module"));
    // A plug-in of the suite whose root object is no engine factory.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VYN_TEST_FOREIGN_PLUGIN_PATH), QDir(m_engineFolder).absoluteFilePath(QStringLiteral("libForeign.so"))));
    ASSERT_TRUE(QDir(m_engineFolder).mkdir(QStringLiteral("libFolder.so")));
    installModule(m_engineFolder, QStringLiteral("libShelfEngine.so"));

    CapturedLog log;
    EngineModuleLoader loader;
    EXPECT_EQ(loader.availableEngine(), QListEx<QString>{kTestEngineName});
    EXPECT_TRUE(log.contains(QStringLiteral("Cannot load module")));
}

TEST_F(EngineModules, AddEngineWithoutAnEnginesFolderWritesNothingAndLogs)
{
    // A file where the folder should be: the folder cannot be made.
    ASSERT_TRUE(writeFile(m_dataFolder + QStringLiteral("/engines"), "in the way"));
    const QString module = dummyFile(QStringLiteral("module"));

    CapturedLog log;
    EngineModuleLoader loader;
    loader.addEngine(QStringLiteral("My engine"), module);
    EXPECT_TRUE(log.contains(QStringLiteral("Cannot create directory for automatic marker engine.")));
    EXPECT_TRUE(log.contains(QStringLiteral("not saved")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("engines.conf"))); // not in the working folder
    EXPECT_FALSE(QFileInfo::exists(QDir(m_temporary.path()).absoluteFilePath(QStringLiteral("engines.conf"))));
    EXPECT_EQ(QFile(m_dataFolder + QStringLiteral("/engines")).size(), qint64(10)); // untouched
    // Listed for this session.
    EXPECT_EQ(loader.availableEngine(), QListEx<QString>{QStringLiteral("My engine")});
    EXPECT_EQ(EngineModuleLoader::engineConfigLocation(), QDir(QString()));
}

TEST_F(EngineModules, EngineConfigLocationMakesTheFolder)
{
    const QDir folder = EngineModuleLoader::engineConfigLocation();
    EXPECT_EQ(folder.absolutePath(), m_dataFolder + QStringLiteral("/engines"));
    EXPECT_TRUE(folder.exists());
}

TEST_F(EngineModules, OptimizationModulesAreListedAndCreatedApart)
{
    installModule(m_optimizationFolder, QStringLiteral("libShelfOptimizer.so"));
    EngineModuleLoader loader;
    EXPECT_EQ(loader.availableOptimization(), QListEx<QString>{kTestEngineName});
    EXPECT_TRUE(loader.availableEngine().isEmpty());
    std::unique_ptr<Engine> optimizer(loader.createOptimization(kTestEngineName));
    EXPECT_NE(optimizer, nullptr);

    CapturedLog log;
    EXPECT_EQ(loader.createOptimization(QStringLiteral("Nobody")), nullptr);
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Have not find optimization.")});
}

TEST_F(EngineModules, InstanceIsOneLoader)
{
    EXPECT_EQ(&EngineModuleLoader::instance(), &EngineModuleLoader::instance());
    EXPECT_EQ(EngineModuleLoader::instance().metaObject()->className(), QByteArray("VynSystem::EngineModuleLoader"));
}
