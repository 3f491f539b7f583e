// Request parameters as the server reads them: compact JSON, keys in ascending order.
#include "gui/CommandParameter.h"
#include "gui/ServicePacking.h"
#include "gui/ShareStoreRequests.h"

#include "core/BlowFish.h"
#include "core/VynErrors.h"

#include <gtest/gtest.h>

using namespace VynSystem;

TEST(CommandParameterTest, ParametersAreOneLineOfJsonInKeyOrder)
{
    CommandParameter none;
    EXPECT_EQ(none.toString(), QString()) << "no key: empty text, not {}";

    CommandParameter login;
    login.insert(QStringLiteral("username"), QStringLiteral("first"));
    login.insert(QStringLiteral("username"), QStringLiteral("anna"));
    login.insert(QStringLiteral("password"), QStringLiteral("p\"w\\\n"));
    login.insert(QStringLiteral("shr_name"), QStringLiteral("S1"));
    EXPECT_EQ(login.toString(), QStringLiteral("{\"password\":\"p\\\"w\\\\\\n\",\"shr_name\":\"S1\",\"username\":\"anna\"}"));
}

TEST(ShareStoreRequestsTest, EachRequestHasOnePathAndItsKeys)
{
    EXPECT_EQ(storeRequestParameters(StoreRequest::CreateWork, {QStringLiteral("S1.7"), QStringLiteral("P"), QStringLiteral("coat")}),
              QByteArray("{\"location\":\"S1.7\",\"name\":\"coat\",\"type\":\"P\"}"));
    EXPECT_THROW(storeRequestParameters(StoreRequest::WorkList, {}), AssertionError);
    for (StoreRequest request : {StoreRequest::Shares, StoreRequest::WorkList, StoreRequest::UserName, StoreRequest::Work,
                                 StoreRequest::CreateWork, StoreRequest::Unlock, StoreRequest::PutWork}) {
        const StoreRequestForm& form = storeRequestForm(request);
        EXPECT_EQ(storeRequestFormOfPath(QLatin1String(form.path)), &form);
    }
    EXPECT_EQ(storeRequestFormOfPath(QStringLiteral("login")), nullptr);
}

TEST(ServicePackingTest, PiecesAreCompressedEncipheredAndFramed)
{
    EXPECT_EQ(prependLength("abc"), QByteArray::fromHex("00000003") + "abc");
    EXPECT_EQ(packPiece("plain", QByteArray(), false), QByteArray::fromHex("00000005") + "plain");
    const QByteArray packed = packPiece("vyn:///?{}", "12345670", true);
    EXPECT_EQ(qUncompress(BlowFish::decryptCTR(packed.mid(4), "12345670")), QByteArray("vyn:///?{}"));
    EXPECT_EQ(unpackReply(packed.mid(4), "12345670", true), QByteArray("vyn:///?{}"));
    // A plain error text deciphers to noise and arrives as it was sent.
    EXPECT_EQ(unpackReply("_err://vyn/login:Refused", "12345670", true), QByteArray("_err://vyn/login:Refused"));
}

TEST(ServicePackingTest, DecompressionTrustsNoSizeHeader)
{
    const QByteArray text(5000, 'z');
    const QByteArray compressed = qCompress(text);
    EXPECT_EQ(uncompressBounded(compressed), text);
    QByteArray claimsTooMuch = compressed;
    claimsTooMuch[0] = char(0x7F); // about 2 GB claimed: refused without allocating it
    EXPECT_TRUE(uncompressBounded(claimsTooMuch).isEmpty());
    QByteArray claimsTooLittle = compressed;
    claimsTooLittle[2] = 0;
    claimsTooLittle[3] = 10;
    EXPECT_TRUE(uncompressBounded(claimsTooLittle).isEmpty());
    for (const QByteArray& bad : {QByteArray(), QByteArray("abc"), QByteArray::fromHex("00000004") + "junk",
                                   QByteArray::fromHex("00000000") + compressed.mid(4), compressed.left(20)})
        EXPECT_TRUE(uncompressBounded(bad).isEmpty()) << bad.toHex().toStdString();
}
