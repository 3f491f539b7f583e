// The plug-in loader against a test plug-in library, and the body recognisers.
#include "core/JsonFormat.h"
#include "core/Plugin.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QLibrary>

using namespace VynSystem;

namespace {

bool isLoadedNow(const char* path)
{
    // A fresh handle shares Qt's per-file state, so it tells whether the file is loaded.
    return QLibrary(QString::fromLocal8Bit(path)).isLoaded();
}

} // namespace

TEST(PluginLoader, LoadsTheTestPluginAndReturnsItsFactory)
{
    Plugin::Loader loader(QStringLiteral(VYN_TEST_PLUGIN_PATH));
    Plugin* plugin = loader.load();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->objectName(), QStringLiteral("TestPlugin"));
    EXPECT_NE(qobject_cast<Plugin*>(plugin), nullptr);
    EXPECT_EQ(loader.load(), plugin); // each load asks the entry again: same instance
}

TEST(PluginLoader, MissingLibraryOrMissingEntryGivesNull)
{
    struct Case {
        const char* name;
        QString path;
    };
    const Case cases[] = {
        {"missing file", QStringLiteral("/nonexistent/libNoSuchPlugin.so")},
        {"library without the entry", QStringLiteral(VYN_NO_ENTRY_LIBRARY_PATH)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plugin::Loader loader(c.path);
        EXPECT_EQ(loader.load(), nullptr);
    }
}

TEST(PluginLoader, UnloadsUnlessReleased)
{
    ASSERT_FALSE(isLoadedNow(VYN_TEST_PLUGIN_PATH));
    {
        Plugin::Loader loader(QStringLiteral(VYN_TEST_PLUGIN_PATH));
        ASSERT_NE(loader.load(), nullptr);
        EXPECT_TRUE(isLoadedNow(VYN_TEST_PLUGIN_PATH));
    }
    EXPECT_FALSE(isLoadedNow(VYN_TEST_PLUGIN_PATH));
    {
        Plugin::Loader loader(QStringLiteral(VYN_TEST_PLUGIN_PATH));
        loader.release(); // before load: the library, once loaded, still stays
        ASSERT_NE(loader.load(), nullptr);
    }
    EXPECT_TRUE(isLoadedNow(VYN_TEST_PLUGIN_PATH));
}

TEST(JsonFormat, RecognisesJsonObjectsAndTakesTheKeyedObject)
{
    const QByteArray document = R"({"changeset_1": {"doc_type": "VYN2"}, "other": 3})";
    struct Case {
        const char* name;
        QByteArray data;
        QString key;
        bool json;
        QString docType; // "doc_type" of the object handed back
    };
    const Case cases[] = {
        {"keyed object", document, QStringLiteral("changeset_1"), true, QStringLiteral("VYN2")},
        {"missing key gives an empty object", document, QStringLiteral("changeset_9"), true, QString()},
        {"key of a non-object", document, QStringLiteral("other"), true, QString()},
        {"empty data", QByteArray(), QStringLiteral("changeset_1"), false, QString()},
        {"top-level array", "[1, 2]", QString(), false, QString()},
        {"binary body", QByteArray("\x00\x05VYNF\x01", 7), QString(), false, QString()},
        {"truncated JSON", R"({"changeset_1": {)", QString(), false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XJsonObject object{{"untouched", true}};
        EXPECT_EQ(isJsonFormat(c.data, object, c.key), c.json);
        if (c.json)
            EXPECT_EQ(object.value("doc_type").toString(), c.docType);
        else
            EXPECT_TRUE(object.value("untouched").toBool());
    }
}

TEST(JsonFormat, EmptyKeyGivesTheWholeDocumentAlsoInBinaryForm)
{
    const XJsonObject whole{{"changeset_1", XJsonObject{{"doc_type", "VYN1"}}}};
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QByteArray binary = XJsonDocument(whole).toBinaryData();
    QT_WARNING_POP
    for (const QByteArray& data : {XJsonDocument(whole).toJson(), binary}) {
        XJsonObject object;
        ASSERT_TRUE(isJsonFormat(data, object, QString()));
        EXPECT_EQ(object, whole);
    }
}

TEST(JsonFormat, ForeignDataIsNoOlderBinaryBody)
{
    const QByteArray bodies[] = {QByteArray(), QByteArray("\x01\x36VYNL", 6), QByteArray("{}")};
    for (const QByteArray& body : bodies) {
        QDataStream stream(body);
        stream.setVersion(QDataStream::Qt_4_7);
        stream.setByteOrder(QDataStream::BigEndian);
        EXPECT_EQ(vynFileType(stream), 0);
    }
}
