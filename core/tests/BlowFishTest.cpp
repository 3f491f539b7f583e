// The file cipher against the published Blowfish block vectors, and its counter
// mode: keystream layout, round trips, key padding and truncation.
#include "core/BlowFish.h"

#include <gtest/gtest.h>

#include <random>

namespace VynSystem {

// Reaches the block transform, which the class keeps private.
class BlowFishTestAccess {
public:
    static QByteArray encryptBlock(const BlowFish& cipher, const QByteArray& block)
    {
        QList<unsigned char> bytes;
        for (const char byte : block)
            bytes.append(static_cast<unsigned char>(byte));
        QByteArray result;
        for (const unsigned char byte : cipher.encrypt(bytes))
            result.append(static_cast<char>(byte));
        return result;
    }

    static QByteArray decryptBlock(const BlowFish& cipher, const QByteArray& block)
    {
        const QByteArray big = block;
        auto word = [&big](int offset) {
            return quint32(uchar(big[offset])) << 24 | quint32(uchar(big[offset + 1])) << 16
                | quint32(uchar(big[offset + 2])) << 8 | quint32(uchar(big[offset + 3]));
        };
        quint32 L = 0;
        quint32 R = 0;
        cipher.cipher(word(0), word(4), 1, &L, &R);
        QByteArray result;
        for (const quint32 part : {L, R})
            for (int shift = 24; shift >= 0; shift -= 8)
                result.append(static_cast<char>(part >> shift));
        return result;
    }
};

} // namespace VynSystem

using namespace VynSystem;

namespace {

QByteArray hex(const char* digits) { return QByteArray::fromHex(digits); }

struct BlockVector {
    const char* key;
    const char* plain;
    const char* cipher;
};

// Published eight-byte-key vectors of the cipher's reference table.
const BlockVector kBlockVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "B1B8CC0B250F09A0"},
};

TEST(BlowFish, BlockTransformMatchesPublishedVectors)
{
    for (const BlockVector& vector : kBlockVectors) {
        SCOPED_TRACE(vector.key);
        const BlowFish cipher(hex(vector.key));
        EXPECT_EQ(BlowFishTestAccess::encryptBlock(cipher, hex(vector.plain)).toHex().toUpper(),
            QByteArray(vector.cipher));
        EXPECT_EQ(BlowFishTestAccess::decryptBlock(cipher, hex(vector.cipher)), hex(vector.plain));
    }
}

// Published vectors for keys of 8 to 24 bytes: the first n bytes of one key
// enciphering FEDCBA9876543210. They prove the key is used cyclically.
TEST(BlowFish, LongerKeysMatchPublishedVectors)
{
    const QByteArray fullKey = hex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677");
    const char* expected[] = {
        "E87A244E2CC85E82", "15750E7A4F4EC577", "122BA70B3AB64AE0", "3A833C9AFFC537F6",
        "9409DA87A90F6BF2", "884F80625060B8B4", "1F85031C19E11968", "79D9373A714CA34F",
        "93142887EE3BE15C", "03429E838CE2D14B", "A4299E27469FF67B", "AFD5AED1C1BC96A8",
        "10851C0E3858DA9F", "E6F51ED79B9DB21F", "64A6E14AFD36B46F", "80C7D7D45A5479AD",
        "05044B62FA52D080",
    };
    int length = 8;
    for (const char* cipherText : expected) {
        SCOPED_TRACE(length);
        const BlowFish cipher(fullKey.left(length));
        EXPECT_EQ(BlowFishTestAccess::encryptBlock(cipher, hex("FEDCBA9876543210")).toHex().toUpper(),
            QByteArray(cipherText));
        ++length;
    }
}

TEST(BlowFish, BlockOfWrongLengthGivesEmptyResult)
{
    const BlowFish cipher(QByteArray("key"));
    for (const int length : {0, 7, 9, 16}) {
        SCOPED_TRACE(length);
        EXPECT_TRUE(BlowFishTestAccess::encryptBlock(cipher, QByteArray(length, 'x')).isEmpty());
    }
}

// Keystream block n is the encipherment of n's eight bytes, least significant first.
TEST(BlowFish, CounterKeystreamIsCipherOfLittleEndianCounter)
{
    // All-zero key and block: the first keystream block is the published 4EF997456198DD78.
    EXPECT_EQ(BlowFish::encryptCTR(QByteArray(8, '\0'), hex("0000000000000000")).toHex().toUpper(),
        QByteArray("4EF997456198DD78"));

    const QByteArray key("counter key");
    const BlowFish reference(key);
    QByteArray keystream;
    for (const char* counter : {"0000000000000000", "0100000000000000", "0200000000000000"})
        keystream += BlowFishTestAccess::encryptBlock(reference, hex(counter));
    const int length = 21; // two whole blocks and a partial one
    EXPECT_EQ(BlowFish::encryptCTR(QByteArray(length, '\0'), key), keystream.left(length));
}

TEST(BlowFish, CounterModeRoundTripsLargeRandomBuffer)
{
    std::mt19937 generator(20240611);
    std::uniform_int_distribution<int> byteValue(0, 255);
    QByteArray data(256 * 1024 + 5, '\0');
    for (char& byte : data)
        byte = static_cast<char>(byteValue(generator));
    QByteArray key(40, '\0');
    for (char& byte : key)
        byte = static_cast<char>(byteValue(generator));

    BlowFish cipher(key);
    const QByteArray enciphered = cipher.encryptCTR(data);
    ASSERT_EQ(enciphered.size(), data.size());
    EXPECT_NE(enciphered, data);
    // Every call starts the counter afresh, so the same object deciphers.
    EXPECT_EQ(cipher.decryptCTR(enciphered), data);
    EXPECT_EQ(cipher.encryptCTR(enciphered), data);
    EXPECT_EQ(BlowFish::decryptCTR(enciphered, key), data);
    BlowFish copy = cipher;
    EXPECT_EQ(copy.decryptCTR(enciphered), data);
}

TEST(BlowFish, EmptyInputGivesEmptyOutput)
{
    EXPECT_TRUE(BlowFish::encryptCTR(QByteArray(), QByteArray("key")).isEmpty());
    EXPECT_TRUE(BlowFish::encryptCTRAscii(QString(), QString("key")).isEmpty());
    EXPECT_TRUE(BlowFish::decryptCTRBase64(QString(), QString("key")).isEmpty());
}

struct KeyEquivalence {
    const char* name;
    QByteArray key;
    QByteArray sameKey;
};

TEST(BlowFish, ShortKeysArePaddedAndLongKeysCutAfter56Bytes)
{
    const QByteArray base56 = QByteArray("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRST");
    ASSERT_EQ(base56.size(), 56);
    const KeyEquivalence cases[] = {
        {"short key padded with zeros", QByteArray("abc"), QByteArray("abc\0\0\0\0\0", 8)},
        {"empty key is eight zeros", QByteArray(), QByteArray(8, '\0')},
        {"bytes after the 56th ignored", base56 + "tail", base56 + "other tail!"},
        {"57 bytes same as 56", base56 + "x", base56},
    };
    const QByteArray data = QByteArray("some document body that spans several blocks");
    for (const KeyEquivalence& equivalence : cases) {
        SCOPED_TRACE(equivalence.name);
        EXPECT_EQ(BlowFish::encryptCTR(data, equivalence.key),
            BlowFish::encryptCTR(data, equivalence.sameKey));
    }
    // The 56th byte itself still counts.
    QByteArray changedLast = base56;
    changedLast[55] = 'X';
    EXPECT_NE(BlowFish::encryptCTR(data, base56), BlowFish::encryptCTR(data, changedLast));
}

TEST(BlowFish, TextCharactersAboveLatin1BecomeZeroBytes)
{
    const QString wideKey = QString("k") + QChar(0x0100) + QString("y") + QChar(0x20AC);
    const QByteArray byteKey("k\0y\0", 4);
    const QByteArray data("payload");
    EXPECT_EQ(BlowFish(wideKey).encryptCTR(data), BlowFish(byteKey).encryptCTR(data));

    const QString wideText = QString("a") + QChar(0x4E2D) + QChar(0xE9);
    const QByteArray latin1("a\0\xe9", 3);
    EXPECT_EQ(BlowFish::encryptCTRAscii(wideText, "key"), BlowFish::encryptCTR(latin1, "key"));
}

TEST(BlowFish, TextAndBase64FormsAgreeWithByteTransform)
{
    const QString key = QStringLiteral("pass\xe9word");
    const QString text = QStringLiteral("Caf\xe9 line 1\nline 2");
    const QByteArray bytes = BlowFish::encryptCTRAscii(text, key);
    EXPECT_EQ(bytes, BlowFish::encryptCTR(text.toLatin1(), key.toLatin1()));
    EXPECT_EQ(BlowFish::decryptCTRAscii(bytes, key), text);

    const QString base64 = BlowFish::encryptCTRBase64(text, key);
    EXPECT_EQ(base64, QString::fromLatin1(bytes.toBase64()));
    EXPECT_EQ(BlowFish::decryptCTRBase64(base64, key), text);
    BlowFish cipher(key);
    EXPECT_EQ(cipher.encryptCTRBase64(text), base64);
    EXPECT_NE(BlowFish::decryptCTRBase64(base64, QStringLiteral("other")), text);
}

} // namespace
