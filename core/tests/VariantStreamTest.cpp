// The checked QVariant reader: what Qt's writer produces reads back the same in the
// stream versions the stores use, and hostile or foreign values raise FormatError.
#include "core/VariantStream.h"
#include "core/VynErrors.h"

#include <QByteArray>
#include <QDataStream>
#include <QMetaType>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

using namespace VynSystem;

namespace {

QByteArray written(QDataStream::Version version, const std::function<void(QDataStream&)>& write)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(version);
    write(stream);
    return bytes;
}

QVariant readBack(QDataStream::Version version, const QByteArray& bytes, const VariantReadRules& rules = {})
{
    QDataStream stream(bytes);
    stream.setVersion(version);
    const QVariant value = readCheckedVariant(stream, rules);
    EXPECT_TRUE(stream.atEnd());
    return value;
}

void header(QDataStream& stream, quint32 typeId) { stream << typeId << qint8(0); }

void nestedLists(QDataStream& stream, int depth)
{
    for (int i = 0; i < depth; ++i) {
        header(stream, QMetaType::QVariantList);
        stream << quint32(1);
    }
    header(stream, QMetaType::Int);
    stream << qint32(9);
}

} // namespace

TEST(VariantStreamTest, ValuesWrittenByQtReadBackInBothStoredVersions)
{
    const QVariantMap map{{QStringLiteral("x"), 1}, {QStringLiteral("y"), QVariantList{2.5, QString()}}};
    QVariantHash hash;
    hash.insert(QStringLiteral("h"), QStringLiteral("v"));
    const QVariant values[] = {
        QVariant(),
        QVariant(false),
        QVariant(-7),
        QVariant(7u),
        QVariant(qlonglong(-5000000000)),
        QVariant(qulonglong(5000000000)),
        QVariant(0.125),
        QVariant(1.5f),
        QVariant(QChar(0x00E9)),
        QVariant(QString()),
        QVariant(QStringLiteral("")),
        QVariant(QString::fromUtf8("fa\xC3\xA7on")),
        QVariant(QByteArray("\x00\xFF", 2)),
        QVariant(QStringList{QStringLiteral("Denim"), QString()}),
        QVariant(QVariantList{1, QStringLiteral("two"), map}),
        QVariant(map),
        QVariant(hash),
        QVariant(QPoint(-1, 2)),
        QVariant(QPointF(0.5, -0.25)),
        QVariant(QSize(3, 4)),
        QVariant(QSizeF(3.5, 4.5)),
        QVariant(QRect(1, 2, 3, 4)),
        QVariant(QRectF(1.5, 2, 3, 4)),
    };
    for (QDataStream::Version version : {QDataStream::Qt_4_5, QDataStream::Qt_5_15}) {
        for (const QVariant& value : values) {
            SCOPED_TRACE(QString("%1 %2").arg(version).arg(value.typeName()).toStdString());
            const QVariant read = readBack(version, written(version, [&](QDataStream& s) { s << value; }));
            EXPECT_EQ(read.userType(), value.userType());
            EXPECT_EQ(read, value);
        }
    }
}

TEST(VariantStreamTest, HostileOrForeignValuesRaiseFormatError)
{
    struct Case {
        const char* name;
        std::function<void(QDataStream&)> write;
    };
    const Case cases[] = {
        {"empty", [](QDataStream&) {}},
        {"type id cut short", [](QDataStream& s) { s << qint16(0); }},
        {"list count beyond the data", [](QDataStream& s) { header(s, QMetaType::QVariantList); s << quint32(0x10000000); }},
        {"map count beyond the data", [](QDataStream& s) { header(s, QMetaType::QVariantMap); s << quint32(3); }},
        {"text list count beyond the data", [](QDataStream& s) { header(s, QMetaType::QStringList); s << quint32(0xFFFFFFF0); }},
        {"text length beyond the data", [](QDataStream& s) { header(s, QMetaType::QString); s << quint32(0x40000000); }},
        {"odd text length", [](QDataStream& s) { header(s, QMetaType::QString); s << quint32(1) << qint8('a'); }},
        {"bytes beyond the data", [](QDataStream& s) { header(s, QMetaType::QByteArray); s << quint32(100) << qint32(0); }},
        {"nesting 30000 deep", [](QDataStream& s) { nestedLists(s, 30000); }},
        {"nesting one past the limit", [](QDataStream& s) { nestedLists(s, 33); }},
        {"bit array", [](QDataStream& s) { header(s, QMetaType::QBitArray); s << quint32(0); }},
        {"url", [](QDataStream& s) { header(s, QMetaType::QUrl); s << QString(); }},
        {"unknown type id", [](QDataStream& s) { header(s, 999); }},
        // Past User without a name: Qt's loader read outside its table of types.
        {"bare id past the user types", [](QDataStream& s) { header(s, 0x40000083); }},
        {"user type when none is accepted", [](QDataStream& s) { header(s, QMetaType::User); s << QByteArray("QVariant"); }},
    };
    for (QDataStream::Version version : {QDataStream::Qt_4_5, QDataStream::Qt_5_15}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("%1 %2").arg(version).arg(c.name).toStdString());
            const QByteArray bytes = written(version, c.write);
            QDataStream stream(bytes);
            stream.setVersion(version);
            EXPECT_THROW(readCheckedVariant(stream), FormatError);
        }
    }
}

TEST(VariantStreamTest, BareUserTypeIdIsRefusedEvenWhenUserTypesAreAccepted)
{
    VariantReadRules rules;
    rules.acceptUserTypes = true;
    for (quint32 id : {quint32(QMetaType::User) + 1, 0x40000020u, 0xFFFFFFF0u}) {
        SCOPED_TRACE(id);
        const QByteArray bytes = written(QDataStream::Qt_5_15, [id](QDataStream& s) { header(s, id); s << qint32(0); });
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_5_15);
        EXPECT_THROW(readCheckedVariant(stream, rules), FormatError);
    }
}

TEST(VariantStreamTest, NestingAtTheLimitIsRead)
{
    const QVariant read = readBack(QDataStream::Qt_5_15, written(QDataStream::Qt_5_15, [](QDataStream& s) { nestedLists(s, 32); }));
    QVariant inner = read;
    for (int i = 0; i < 32; ++i)
        inner = inner.toList().value(0);
    EXPECT_EQ(inner, QVariant(9));
}

TEST(VariantStreamTest, MapOfValuesAsQtWritesIt)
{
    const QVariantMap map{{QStringLiteral("a/b"), 1}, {QStringLiteral("c"), QStringList{QStringLiteral("d")}}};
    const QByteArray bytes = written(QDataStream::Qt_5_15, [&](QDataStream& s) { s << map; });
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_15);
    EXPECT_EQ(readCheckedVariantMap(stream), map);

    const QByteArray hostile = written(QDataStream::Qt_5_15, [](QDataStream& s) { s << quint32(0x20000000); });
    QDataStream hostileStream(hostile);
    EXPECT_THROW(readCheckedVariantMap(hostileStream), FormatError);
}

TEST(VariantStreamTest, ColourRecordSpecMustBeAQColorSpec)
{
    // Spec byte, then alpha, red, green, blue and padding: 11 bytes. Specs run 0..5.
    for (int spec : {-1, 0, 1, 5, 6, 127}) {
        SCOPED_TRACE(spec);
        const QByteArray bytes = written(QDataStream::Qt_5_15, [spec](QDataStream& s) {
            s << qint8(spec) << quint16(0xFFFF) << quint16(1) << quint16(2) << quint16(3) << quint16(0);
        });
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_5_15);
        if (spec >= 0 && spec <= 5)
            EXPECT_EQ(readCheckedColourRecord(stream), bytes);
        else
            EXPECT_THROW(readCheckedColourRecord(stream), FormatError);
    }
    QDataStream shortStream(QByteArray(10, '\0'));
    EXPECT_THROW(readCheckedColourRecord(shortStream), FormatError);
}
