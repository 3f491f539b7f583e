// Stream readers of older document bodies: good input, truncated input and
// lengths that announce more than the stream holds.
#include "core/StreamHelpers.h"
#include "core/VynErrors.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDataStream>
#include <QString>

using namespace VynSystem;

namespace {

QByteArray hexBytes(const char* hex)
{
    return QByteArray::fromHex(hex);
}

} // namespace

TEST(StreamHelpers, CurrentFormTextReadsWhatQtWrote)
{
    const QString texts[] = {QString(), QString(""), QStringLiteral("Devant"),
                             QString::fromUtf8("\xC3\xA9paule \xE8\xA2\x96 \xF0\x9F\xA7\xB5")};
    for (QDataStream::ByteOrder order : {QDataStream::BigEndian, QDataStream::LittleEndian}) {
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString());
            QByteArray bytes;
            {
                QDataStream out(&bytes, QIODevice::WriteOnly);
                out.setByteOrder(order);
                out << text << qint16(0x1234);
            }
            QDataStream in(bytes);
            in.setByteOrder(order);
            const QString read = readString(in, 5000);
            EXPECT_EQ(read, text);
            EXPECT_EQ(read.isNull(), text.isNull());
            qint16 marker = 0;
            in >> marker;
            EXPECT_EQ(marker, 0x1234) << "read past its field";
        }
    }
}

TEST(StreamHelpers, OlderFormTextIsALengthPrefixedByteString)
{
    const struct {
        const char* hex;
        const char* text;
        int bytesConsumed;
    } cases[] = {
        {"000403616263ffff", "abc", 6}, // total length 4 = 3 data bytes + 1
        {"000100ffff", "", 3},          // empty, with its length byte
        {"0000ffff", "", 2},            // zero total length: nothing more is read
        {"ffffffff", "", 2},            // negative total length likewise
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        const QByteArray bytes = hexBytes(c.hex);
        QDataStream in(bytes);
        EXPECT_EQ(readString(in, 4999), QString::fromLatin1(c.text));
        EXPECT_EQ(in.device()->pos(), c.bytesConsumed);
    }
}

TEST(StreamHelpers, DamagedTextRaisesFormatError)
{
    const struct {
        const char* hex;
        int version;
    } cases[] = {
        {"", 5000},                   // no length field
        {"0000", 5000},               // half a length field
        {"00000008006100", 5000},     // 8 bytes announced, 3 present
        {"fffffff00061", 5000},       // about 4 GiB announced
        {"7ffffffe0061", 5000},       // 2 GiB announced
        {"3ffffffe0061", 5000},       // within QString's reach, yet absent
        {"000000030061ff", 5000},     // odd byte count cannot be UTF-16
        {"", 4999},                   // no length field
        {"00", 4999},                 // half a length field
        {"000a09616263", 4999},       // 9 data bytes announced, 3 present
        {"0001", 4999},               // length byte missing
        {"0101ff", 4999},             // 257 exceeds a one-byte length
        {"7fff", 4999},               // hostile length
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hex << " v" << c.version);
        const QByteArray bytes = hexBytes(c.hex);
        QDataStream in(bytes);
        EXPECT_THROW(readString(in, c.version), FormatError);
    }
}

TEST(StreamHelpers, OlderFormTextStopsAtOneByteOfLength)
{
    // Total length 256 = 255 data bytes + the length byte.
    QByteArray longest = hexBytes("0100ff");
    longest.append(QByteArray(255, 'x'));
    QDataStream in(longest);
    EXPECT_EQ(readString(in, 100), QString(255, QLatin1Char('x')));
    EXPECT_TRUE(in.atEnd());

    // 257 cannot come from a one-byte length, even when the bytes are there.
    QByteArray tooLong = hexBytes("010100");
    tooLong.append(QByteArray(256, 'x'));
    QDataStream hostile(tooLong);
    EXPECT_THROW(readString(hostile, 100), FormatError);
}

TEST(StreamHelpers, BoolSkipperPassesOverExactlyOneStoredBool)
{
    const QByteArray bytes = hexBytes("00011234");
    QDataStream in(bytes);
    ValueSkipper<bool>()(in);
    qint16 next = 0;
    in >> next;
    EXPECT_EQ(next, 0x1234);
    EXPECT_EQ(in.status(), QDataStream::Ok);
}

TEST(StreamHelpers, BoolSkipperOnTruncatedStreamRaisesFormatError)
{
    for (const char* hex : {"", "01"}) {
        SCOPED_TRACE(hex);
        const QByteArray bytes = hexBytes(hex);
        QDataStream in(bytes);
        EXPECT_THROW(ValueSkipper<bool>()(in), FormatError);
    }
}
