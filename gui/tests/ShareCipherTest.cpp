// The share cipher's keystream against the published block cipher, its symmetry and
// its key rules, and the server address setting read with text defaults.
#include "gui/AbstractService.h"
#include "gui/ShareCipher.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSettings>

using namespace VynSystem;

TEST(ShareCipherTest, ZeroBlockUnderZeroKeyIsTheCipherOfCounterZero)
{
    const QByteArray zeros(8, '\0');
    EXPECT_EQ(shareCipher(zeros, zeros).toHex(' ').toUpper(), QByteArray("4E F9 97 45 61 98 DD 78"));
}

TEST(ShareCipherTest, RandomBufferRoundTripsAndKeepsItsLength)
{
    QByteArray data(1000 + 3, '\0');
    QRandomGenerator random(29);
    for (char& byte : data)
        byte = char(random.bounded(256));
    const QByteArray key("a share key");
    const QByteArray enciphered = shareCipher(data, key);
    EXPECT_EQ(enciphered.size(), data.size());
    EXPECT_NE(enciphered, data);
    EXPECT_EQ(shareCipher(enciphered, key), data);
    EXPECT_TRUE(shareCipher(QByteArray(), key).isEmpty());
}

TEST(ShareCipherTest, ShortKeysArePaddedWithZerosAndLongKeysCut)
{
    const QByteArray data("the marker text to encipher");
    EXPECT_EQ(shareCipher(data, "abc"), shareCipher(data, QByteArray("abc\0\0\0\0\0", 8)));
    EXPECT_NE(shareCipher(data, "abc"), shareCipher(data, "abd"));
    const QByteArray longKey(56, 'k');
    EXPECT_EQ(shareCipher(data, longKey + "tail"), shareCipher(data, longKey));
    EXPECT_NE(shareCipher(data, longKey.left(55) + 'x'), shareCipher(data, longKey));
}

TEST(ShareCipherTest, ServerAddressTakesTextDefaultsUnlessStored)
{
    QSettings personal(QStringLiteral("personal"), QString());
    personal.remove(QStringLiteral("share/server"));
    EXPECT_EQ(AbstractService::shareServerAddress(QStringLiteral("share.host"), QStringLiteral("9688")),
              QStringLiteral("share.host:9688"));
    personal.setValue(QStringLiteral("share/server"), QStringLiteral("127.0.0.1:9700"));
    personal.sync();
    EXPECT_EQ(AbstractService::shareServerAddress(QStringLiteral("share.host"), QStringLiteral("9688")),
              QStringLiteral("127.0.0.1:9700"));
    personal.remove(QStringLiteral("share/server"));
}
