// The engine base and the type test of engine factories.
#include "nesting/api/Engine.h"
#include "nesting/api/EnginePlugin.h"

#include <gtest/gtest.h>

#include <QLibrary>

using namespace VynSystem;

namespace {

class RecordingEngine final : public Engine {
public:
    bool setJob(Dazeru*) override { return true; }
    bool nest() override
    {
        m_placerInfo.placedCount = 3;
        m_placerInfo.efficiency = 0.75;
        m_placerInfo.markerLengths = {12.5, 7.25};
        m_placerInfo.complete = true;
        m_placerInfo.unplacedCount = 1;
        return true;
    }
    void cancel() override {}
    QString lastError() const override { return QString(); }
};

class LocalFactory final : public EngineFactory {
public:
    QString engineName() const override { return QStringLiteral("Local"); }
    Engine* create(const QString&) override { return new RecordingEngine; }
};

} // namespace

TEST(Engine, RecordStartsZeroedAndIsCopied)
{
    RecordingEngine engine;
    const Engine::CPlacerInfo& fresh = engine.avoirInfo();
    EXPECT_EQ(fresh.placedCount, 0);
    EXPECT_EQ(fresh.efficiency, 0.0);
    EXPECT_TRUE(fresh.markerLengths.isEmpty());
    EXPECT_FALSE(fresh.complete);
    EXPECT_EQ(fresh.unplacedCount, 0);

    engine.setOptimization(Optimization); // the base does nothing
    ASSERT_TRUE(engine.nest());
    RecordingEngine copy(engine);
    EXPECT_EQ(copy.avoirInfo().placedCount, 3);
    EXPECT_EQ(copy.avoirInfo().markerLengths, QVector<double>({12.5, 7.25}));
    RecordingEngine assigned;
    assigned = engine;
    EXPECT_EQ(assigned.avoirInfo().efficiency, 0.75);
    EXPECT_TRUE(assigned.avoirInfo().complete);
    EXPECT_EQ(assigned.avoirInfo().unplacedCount, 1);
}

TEST(Engine, MainWindowIsTheApplicationsAndNoneWithoutAGui)
{
    RecordingEngine engine;
    EXPECT_EQ(engine.mainWindow(), nullptr);
}

TEST(EnginePlugin, FactoriesPassTheTypeTestOtherRootObjectsDoNot)
{
    LocalFactory factory;
    EnginePlugin* asRoot = &factory;
    EXPECT_EQ(dynamic_cast<EngineFactory*>(asRoot), &factory);
    EnginePlugin plainRoot;
    EnginePlugin* plainAsRoot = &plainRoot;
    EXPECT_EQ(dynamic_cast<EngineFactory*>(plainAsRoot), nullptr);
    EXPECT_STREQ(plainRoot.metaObject()->className(), "QObject");
}

TEST(EnginePlugin, LoaderUnloadsUnlessReleased)
{
    const QString path = QStringLiteral(VYN_TEST_ENGINE_PATH);
    ASSERT_FALSE(QLibrary(path).isLoaded());
    {
        EnginePlugin::Loader loader(path);
        EnginePlugin* root = loader.load();
        ASSERT_NE(root, nullptr);
        auto* factory = dynamic_cast<EngineFactory*>(root);
        ASSERT_NE(factory, nullptr); // the type test across the module boundary
        EXPECT_EQ(factory->engineName(), QStringLiteral("Shelf Test Engine"));
        EXPECT_TRUE(QLibrary(path).isLoaded());
    }
    EXPECT_FALSE(QLibrary(path).isLoaded());
    {
        EnginePlugin::Loader loader(path);
        ASSERT_NE(loader.load(), nullptr);
        loader.release();
    }
    EXPECT_TRUE(QLibrary(path).isLoaded());
}

TEST(EnginePlugin, LoaderGivesNullForMissingLibraries)
{
    EnginePlugin::Loader loader(QStringLiteral("/nonexistent/libNoSuchEngine.so"));
    EXPECT_EQ(loader.load(), nullptr);
}
