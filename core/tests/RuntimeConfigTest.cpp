#include "core/RuntimeConfig.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

using VynSystem::RuntimeConfig;

namespace {


QString pluginsFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).absolutePath() + QStringLiteral("/plugins");
}

QString libraryFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).absolutePath();
}

} // namespace

TEST(RuntimeConfigTest, DocumentTypeIsRequiredFromAFileButNotFromBytes)
{
    const QByteArray body = "<config><module id=\"a\" path=\"liba.so\"/></config>";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString typed = write(QStringLiteral("typed.xml"), "<!DOCTYPE vynconfig>" + body);
    const QString untyped = write(QStringLiteral("untyped.xml"), body);

    EXPECT_FALSE(RuntimeConfig(typed).content().documentElement().isNull());
    EXPECT_TRUE(RuntimeConfig(untyped).content().documentElement().isNull());
    EXPECT_TRUE(RuntimeConfig(folder.filePath(QStringLiteral("missing.xml"))).content().isNull());
    EXPECT_FALSE(RuntimeConfig(body).content().documentElement().isNull());
    EXPECT_TRUE(RuntimeConfig(QByteArray("<config><unclosed></config>")).content().isNull());
}

TEST(RuntimeConfigTest, CopiesShareOneTree)
{
    RuntimeConfig original(QByteArray("<config/>"));
    RuntimeConfig copy(original);
    copy.content().documentElement().setAttribute(QStringLiteral("marked"), QStringLiteral("yes"));
    EXPECT_EQ(original.content().documentElement().attribute(QStringLiteral("marked")), QStringLiteral("yes"));
}

TEST(RuntimeConfigTest, ModuleReferencesResolveToTheNearestDeclaration)
{
    RuntimeConfig config(QByteArray(
        "<config>"
        "  <module id=\"outer\" path=\"outer.so\"/>"
        "  <module id=\"both\" path=\"%LIBRARY%/both.so\"/>"
        "  <module id=\"Case\" path=\"case.so\"/>"
        "  <module path=\"anonymous.so\"/>"
        "  <toolbox>"
        "    <module id=\"both\" path=\"\"/>"
        "    <module id=\"both\" path=\"%PLUGIN%/near.so\"/>"
        "    <module id=\"skipped\" path=\"\"/>"
        "    <tool xlink:href=\"#both\"/>"
        "    <tool xlink:href=\"#outer\"/>"
        "    <tool xlink:href=\"outer\"/>"
        "    <tool xlink:href=\"#case\"/>"
        "    <tool xlink:href=\"#skipped\"/>"
        "    <tool xlink:href=\"#\"/>"
        "    <tool xlink:href=\"#inner\"><module id=\"inner\" path=\"inner.so\"/></tool>"
        "    <tool/>"
        "  </toolbox>"
        "  <mixed><module id=\"m\" path=\"%PLUGIN%-%LIBRARY%-%plugin%\"/><tool xlink:href=\"#m\"/></mixed>"
        "</config>"));
    const QDomNodeList tools = config.content().elementsByTagName(QStringLiteral("tool"));
    ASSERT_EQ(tools.size(), 9);
    auto located = [&](int index) { return RuntimeConfig::locateModule(tools.at(index).toElement()); };

    EXPECT_EQ(located(0), pluginsFolder() + QStringLiteral("/near.so"));
    EXPECT_EQ(located(1), QStringLiteral("outer.so"));
    EXPECT_TRUE(located(2).isNull()) << "a reference without '#'";
    EXPECT_TRUE(located(3).isNull()) << "identifiers compare case-sensitively";
    EXPECT_TRUE(located(4).isNull()) << "only empty paths declared";
    EXPECT_EQ(located(5), QStringLiteral("anonymous.so")) << "'#' alone matches a module without id";
    EXPECT_TRUE(located(6).isNull()) << "a declaration inside the referencing element is not seen";
    EXPECT_TRUE(located(7).isNull());
    EXPECT_EQ(located(8), pluginsFolder() + QLatin1Char('-') + libraryFolder() + QStringLiteral("-%plugin%"));
}
