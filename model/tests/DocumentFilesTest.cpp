// Native files: whole-file Base64, the two protection forms and the kind codes of
// library, frame and JSON bodies.
#include "model/Document.h"

#include "core/BlowFish.h"
#include "core/VynErrors.h"
#include "support/TemporarySettings.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VynSystem;

namespace {

const QByteArray kMarker = QByteArrayLiteral("vynsystem_file_header");
// The key every earlier version enciphered system bodies with (the setting's default).
const QByteArray kDefaultDocumentKey = QByteArrayLiteral("Qm7rTnvoLapeW2sKdhuXiyBc9gEjfzoRkw4NmqtsVlyaZbe5uHgr/FcnoxPdi8JS");

class DocumentFilesTest : public TestSupport::TemporarySettings {
protected:
    DocumentFilesTest() : TemporarySettings(QStringLiteral("DocumentFiles")) {}

    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // The header line the pattern document writes: "1 <marker enciphered, hex> x\n".
    static QByteArray passwordProtected(const QByteArray& body, const QString& password)
    {
        const QByteArray key = password.toLatin1();
        return "1 " + BlowFish::encryptCTR(kMarker, key).toHex().toUpper() + " x\n" + BlowFish::encryptCTR(body, key);
    }

    QTemporaryDir m_dir;
};

// A Qt 4.5 big-endian stream, as older libraries were written.
template <typename Write>
QByteArray legacyBody(Write write)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_5);
    stream.setByteOrder(QDataStream::BigEndian);
    write(stream);
    return bytes;
}

QByteArray jsonBody(const QJsonObject& revision)
{
    QJsonObject document;
    document.insert(QStringLiteral("changeset_1"), revision);
    return QJsonDocument(document).toJson();
}

TEST_F(DocumentFilesTest, WholeFileBase64IsDecodedAndOtherTextIsNot)
{
    struct Case {
        const char* content;
        QByteArray expected;
    } const cases[] = {
        {"QUJD", "ABC"},             // Q U J D = 16 20 9 3 -> 0x41 0x42 0x43
        {"QUI=", "AB"},              // one padding character
        {"QQ==", "A"},               // two padding characters
        {"QUJD\n", "QUJD\n"},        // five characters: not a multiple of four
        {"{\"a\":1}\n", "{\"a\":1}\n"}, // braces are no Base64 characters
        {"QU=D", "QU=D"},            // padding only at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(Document::getFileContent(writeFile(QStringLiteral("body"), c.content)), c.expected);
    }
}

TEST_F(DocumentFilesTest, MissingFileGivesEmptyContent)
{
    EXPECT_TRUE(Document::getFileContent(m_dir.filePath(QStringLiteral("absent"))).isEmpty());
}

TEST_F(DocumentFilesTest, FileBeyondTheSizeCapIsRefused)
{
    const QString path = writeFile(QStringLiteral("huge"), QByteArray());
    // Sparse: the size is there without the bytes being written.
    ASSERT_TRUE(QFile::resize(path, Document::kMaxFileContentBytes + 1));
    EXPECT_THROW(Document::getFileContent(path), IOError);
}

TEST_F(DocumentFilesTest, SystemProtectedBodyDeciphersWithTheDocumentFileKey)
{
    const QByteArray body = QByteArrayLiteral("{\"changeset_1\":{}}");
    QByteArray data = kMarker + BlowFish::encryptCTR(body, kDefaultDocumentKey);
    EXPECT_TRUE(Document::getDecryptedFileData(data, QString()));
    EXPECT_EQ(data, body);

    QByteArray markerOnly = kMarker;
    EXPECT_FALSE(Document::getDecryptedFileData(markerOnly, QString()));
    EXPECT_TRUE(markerOnly.isEmpty());
}

TEST_F(DocumentFilesTest, PasswordProtectedBodyOpensOnlyWithItsPassword)
{
    const QByteArray body = QByteArrayLiteral("the plain body\nwith two lines");
    const QByteArray stored = passwordProtected(body, QStringLiteral("s3cret"));

    QByteArray data = stored;
    EXPECT_TRUE(Document::getDecryptedFileData(data, QStringLiteral("s3cret")));
    EXPECT_EQ(data, body);

    for (const QString& wrong : {QStringLiteral("S3cret"), QStringLiteral("s3cre"), QString()}) {
        SCOPED_TRACE(wrong.toStdString());
        data = stored;
        EXPECT_FALSE(Document::getDecryptedFileData(data, wrong));
        EXPECT_EQ(data, stored);
    }
}

TEST_F(DocumentFilesTest, HeaderLineWithTooFewFieldsFailsAndKeepsTheData)
{
    const QByteArray tag = BlowFish::encryptCTR(kMarker, QByteArrayLiteral("s3cret")).toHex().toUpper();
    for (const QByteArray& stored : {QByteArray("1\nbody"), QByteArray("1 " + tag + "\nbody"), QByteArray("1")}) {
        SCOPED_TRACE(stored.toStdString());
        QByteArray data = stored;
        EXPECT_FALSE(Document::getDecryptedFileData(data, QStringLiteral("s3cret")));
        EXPECT_EQ(data, stored);
    }
}

TEST_F(DocumentFilesTest, PlainBodyIsKeptAndEmptyDataFails)
{
    QByteArray plain = QByteArrayLiteral("plain body");
    EXPECT_TRUE(Document::getDecryptedFileData(plain, QStringLiteral("any")));
    EXPECT_EQ(plain, QByteArrayLiteral("plain body"));

    QByteArray empty;
    EXPECT_FALSE(Document::getDecryptedFileData(empty, QString()));
    EXPECT_EQ(Document::getFileType(empty, QString()), 0);
}

TEST_F(DocumentFilesTest, FileKindCodes)
{
    const auto name = [](QDataStream& s) { s << QStringLiteral("library name"); };
    struct Case {
        const char* what;
        QByteArray body;
        int expected;
    } const cases[] = {
        {"grading library 310", legacyBody([](QDataStream& s) { s << qint16(310); s.writeRawData("VYNL", 4); }), 3},
        {"grading library 5000 with name",
         legacyBody([&](QDataStream& s) { s << qint16(5000); name(s); s.writeRawData("VYNL", 4); }), 3},
        {"grading library 150", legacyBody([](QDataStream& s) { s << qint16(150); s.writeRawData("VYNL", 4); }), 0},
        {"frame library 104 with name",
         legacyBody([&](QDataStream& s) { s << qint16(104); name(s); s.writeRawData("VYNF", 4); }), 4},
        {"frame library 103", legacyBody([](QDataStream& s) { s << qint16(103); s.writeRawData("VYNF", 4); }), 4},
        {"frame library 106", legacyBody([](QDataStream& s) { s << qint16(106); s.writeRawData("VYNF", 4); }), 0},
        {"version without tag", legacyBody([](QDataStream& s) { s << qint16(310); }), 0},
        {"JSON VYN1", jsonBody({{"doc_type", "VYN1"}}), 1},
        {"JSON VYN2", jsonBody({{"doc_type", "VYN2"}}), 2},
        {"JSON other type", jsonBody({{"doc_type", "XYZ"}}), 6},
        {"JSON without type", jsonBody({}), 6},
        {"plain text", QByteArrayLiteral("neither library nor JSON"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray data = c.body;
        EXPECT_EQ(Document::getFileType(data, QString()), c.expected);
        EXPECT_EQ(data, c.body);
    }
}

TEST_F(DocumentFilesTest, FileTypeLeavesTheDecipheredBodyWithTheCaller)
{
    const QByteArray json = jsonBody({{"doc_type", "VYN2"}});
    QByteArray protectedJson = kMarker + BlowFish::encryptCTR(json, kDefaultDocumentKey);
    EXPECT_EQ(Document::getFileType(protectedJson, QString()), 2);
    EXPECT_EQ(protectedJson, json);

    const QByteArray unknown = QByteArrayLiteral("no kind at all");
    QByteArray protectedUnknown = kMarker + BlowFish::encryptCTR(unknown, kDefaultDocumentKey);
    EXPECT_EQ(Document::getFileType(protectedUnknown, QString()), 0);
    EXPECT_EQ(protectedUnknown, unknown);

    const QByteArray stored = passwordProtected(json, QStringLiteral("pw"));
    QByteArray wrong = stored;
    EXPECT_EQ(Document::getFileType(wrong, QStringLiteral("other")), 0);
    EXPECT_EQ(wrong, stored);
    QByteArray right = stored;
    EXPECT_EQ(Document::getFileType(right, QStringLiteral("pw")), 2);
    EXPECT_EQ(right, json);
}

TEST_F(DocumentFilesTest, InitStreamRewindsAndSetsTheLegacyForm)
{
    QByteArray bytes = QByteArrayLiteral("\x01\x02\x03\x04");
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    QDataStream stream(&buffer);
    stream.setByteOrder(QDataStream::LittleEndian);
    qint16 first = 0;
    stream >> first;
    Document::initStream(stream);
    EXPECT_EQ(buffer.pos(), 0);
    EXPECT_EQ(stream.version(), 11);
    stream >> first;
    EXPECT_EQ(first, 0x0102); // big-endian

    QDataStream detached;
    EXPECT_THROW(Document::initStream(detached), AssertionError);
}

} // namespace
