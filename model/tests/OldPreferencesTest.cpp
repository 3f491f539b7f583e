// Import of a prepared previous-version settings store and the binary text
// readers of older preference files, including truncated and hostile input.
#include "model/OldPreference.h"

#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>

namespace VynSystem {
namespace {

class TestPreference : public OldPreference {
public:
    void read(QIODevice*) override {}
    QString oldPreferenceName() const override { return QStringLiteral("test.prf"); }
};

QStringList g_messages;

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages.append(message);
}

class OldPreferenceImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previousOrganization = QCoreApplication::organizationName();
        m_previousApplication = QCoreApplication::applicationName();
        m_previousVersion = QCoreApplication::applicationVersion();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        QCoreApplication::setOrganizationName(QStringLiteral("VynTests"));
        QCoreApplication::setApplicationName(QStringLiteral("OldPreference"));
        // 7.2 is version 7002: the previous store belongs to major version 6.
        QCoreApplication::setApplicationVersion(QStringLiteral("7.2"));
    }
    void TearDown() override
    {
        QCoreApplication::setOrganizationName(m_previousOrganization);
        QCoreApplication::setApplicationName(m_previousApplication);
        QCoreApplication::setApplicationVersion(m_previousVersion);
    }

    QTemporaryDir m_dir;
    QString m_previousOrganization;
    QString m_previousApplication;
    QString m_previousVersion;
};

TEST_F(OldPreferenceImport, CopiesPreviousStoreWithColoursAsNamesAndLogsNoSecret)
{
    const QString secret = QStringLiteral("s3cr3t-Pa55word");
    QString oldFile;
    {
        QSettings old(QSettings::defaultFormat(), QSettings::UserScope,
                      QStringLiteral("Vyn System 6"), QStringLiteral("OldPreference"));
        old.setValue(QStringLiteral("share/password"), secret);
        old.setValue(QStringLiteral("plot/copies"), 3);
        old.setValue(QStringLiteral("colours/break"), QColor(255, 0, 128));
        oldFile = old.fileName();
    }
    // A store of another major version must not be picked up.
    {
        QSettings other(QSettings::defaultFormat(), QSettings::UserScope,
                        QStringLiteral("Vyn System 5"), QStringLiteral("OldPreference"));
        other.setValue(QStringLiteral("stale"), true);
    }

    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    QLoggingCategory::setFilterRules(QStringLiteral("vyn.*=true"));
    TestPreference().importOldPreferences();
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    QSettings target;
    EXPECT_EQ(target.value(QStringLiteral("share/password")).toString(), secret);
    EXPECT_EQ(target.value(QStringLiteral("plot/copies")).toInt(), 3);
    const QVariant colour = target.value(QStringLiteral("colours/break"));
    EXPECT_EQ(colour.type(), QVariant::String);
    EXPECT_EQ(colour.toString(), QStringLiteral("#ff0080"));
    EXPECT_FALSE(target.contains(QStringLiteral("stale")));
    EXPECT_EQ(target.value(QStringLiteral("origin/version")).toString(), oldFile);
    EXPECT_TRUE(target.value(QStringLiteral("pref_imported")).toBool());
    EXPECT_TRUE(target.value(QStringLiteral("ini_pref_imported")).toBool());

    EXPECT_FALSE(g_messages.isEmpty()); // the import itself is logged
    for (const QString& message : qAsConst(g_messages))
        EXPECT_FALSE(message.contains(secret)) << message.toStdString();
}

TEST_F(OldPreferenceImport, WithoutPreviousStoreOnlyFlagsAreSet)
{
    TestPreference().importOldPreferences();
    QSettings target;
    EXPECT_TRUE(target.value(QStringLiteral("pref_imported")).toBool());
    EXPECT_TRUE(target.value(QStringLiteral("ini_pref_imported")).toBool());
    EXPECT_FALSE(target.contains(QStringLiteral("origin/version")));
}

TEST_F(OldPreferenceImport, BothFlagsSetMeansNothingIsCopied)
{
    struct Case {
        bool prefImported;
        bool iniPrefImported;
        bool expectCopy;
    };
    const Case cases[] = {{true, true, false}, {true, false, true}, {false, true, true}};
    {
        QSettings old(QSettings::defaultFormat(), QSettings::UserScope,
                      QStringLiteral("Vyn System 6"), QStringLiteral("OldPreference"));
        old.setValue(QStringLiteral("unit"), QStringLiteral("cm"));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.prefImported << c.iniPrefImported);
        {
            QSettings target;
            target.clear();
            target.setValue(QStringLiteral("pref_imported"), c.prefImported);
            target.setValue(QStringLiteral("ini_pref_imported"), c.iniPrefImported);
        }
        TestPreference().importOldPreferences();
        QSettings target;
        EXPECT_EQ(target.contains(QStringLiteral("unit")), c.expectCopy);
        EXPECT_EQ(target.contains(QStringLiteral("origin/version")), c.expectCopy);
    }
}

QByteArray bigEndian(const std::function<void(QDataStream&)>& write)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    write(stream);
    return bytes;
}

TEST(OldPreferenceReaders, ReadTextsAndConsumeTheirFields)
{
    // Pascal field: length byte 200, 200 letters, 55 bytes of room = 256 bytes.
    QByteArray pascal(256, '\0');
    pascal[0] = static_cast<char>(200);
    for (int i = 1; i <= 200; ++i)
        pascal[i] = 'a';
    pascal.append("tail");
    QDataStream pascalStream(pascal);
    EXPECT_EQ(OldPreference::readFromPascalString(pascalStream), QString(200, QLatin1Char('a')));
    EXPECT_EQ(pascalStream.device()->pos(), 256);

    const QByteArray list = bigEndian([](QDataStream& s) {
        s << qint16(2) << qint16(3);
        s.writeRawData("abc", 3);
        s << qint16(0);
    });
    QDataStream listStream(list);
    EXPECT_EQ(OldPreference::readStringList(listStream), (QStringList{"abc", ""}));
    EXPECT_TRUE(listStream.atEnd());

    const QByteArray texts = bigEndian([](QDataStream& s) {
        s << qint32(1) << qint32(99) << qint32(2);
        s.writeRawData("xy", 2);
    });
    QDataStream textStream(texts);
    EXPECT_EQ(OldPreference::readTextList(textStream), QStringList{"xy"});
    EXPECT_TRUE(textStream.atEnd());

    const QByteArray noTexts = bigEndian([](QDataStream& s) { s << qint32(0) << qint32(7); });
    QDataStream emptyStream(noTexts);
    EXPECT_TRUE(OldPreference::readTextList(emptyStream).isEmpty());
    EXPECT_EQ(emptyStream.device()->pos(), 4);

    const QByteArray negativeCount = bigEndian([](QDataStream& s) { s << qint16(-4); });
    QDataStream negativeStream(negativeCount);
    EXPECT_TRUE(OldPreference::readStringList(negativeStream).isEmpty());
}

TEST(OldPreferenceReaders, TruncatedOrHostileInputRaisesFormatError)
{
    using Reader = std::function<void(QDataStream&)>;
    const Reader pascal = [](QDataStream& s) { OldPreference::readFromPascalString(s); };
    const Reader stdString = [](QDataStream& s) { OldPreference::readFromStdString(s); };
    const Reader stringList = [](QDataStream& s) { OldPreference::readStringList(s); };
    const Reader textList = [](QDataStream& s) { OldPreference::readTextList(s); };
    struct Case {
        const char* name;
        Reader reader;
        QByteArray bytes;
    };
    QByteArray shortPascal(100, 'a');
    shortPascal[0] = static_cast<char>(10); // text present, room missing
    const Case cases[] = {
        {"empty pascal", pascal, QByteArray()},
        {"pascal without room", pascal, shortPascal},
        {"std string without length", stdString, QByteArray(1, '\0')},
        {"std string shorter than length",
         stdString, bigEndian([](QDataStream& s) { s << qint16(10); s.writeRawData("abc", 3); })},
        {"negative std length", stdString, bigEndian([](QDataStream& s) { s << qint16(-1); })},
        {"string list with missing entries",
         stringList, bigEndian([](QDataStream& s) { s << qint16(3) << qint16(0); })},
        {"text list huge count",
         textList, bigEndian([](QDataStream& s) { s << qint32(0x7fffffff) << qint32(0) << qint32(0); })},
        {"text list negative count", textList, bigEndian([](QDataStream& s) { s << qint32(-1); })},
        {"text list huge length",
         textList, bigEndian([](QDataStream& s) { s << qint32(1) << qint32(0) << qint32(0x7fffffff); })},
        {"text list negative length",
         textList, bigEndian([](QDataStream& s) { s << qint32(1) << qint32(0) << qint32(-5); })},
        {"text list truncated header",
         textList, bigEndian([](QDataStream& s) { s << qint32(1) << qint32(0); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDataStream stream(c.bytes);
        EXPECT_THROW(c.reader(stream), FormatError);
    }
}

} // namespace
} // namespace VynSystem
