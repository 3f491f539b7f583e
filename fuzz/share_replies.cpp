// Share-service replies: the reply reader (a fresh reply, and setData on a shared
// copy), the packing of reply pieces (bounded uncompression, deciphered or plain
// replies), the work data of a download, and the big-integer texts of the key
// agreement. The first byte picks the reader.
#include "FuzzSupport.h"

#include "gui/BigIntegerAlgorithms.h"
#include "gui/BigUnsignedInABase.h"
#include "gui/DownloadShareDialog.h"
#include "gui/ServicePacking.h"
#include "gui/SymResponse.h"

#include <QApplication>

#include <functional>
#include <string>
#include <vector>

using namespace VynSystem;

namespace {

// A session key as the key agreement leaves it: decimal digits, padded to a block.
const QByteArray kSessionKey = QByteArrayLiteral("1234567890123456");

// The member the share dialogs read of every reply.
void readReply(const SymResponse& response)
{
    if (!response.isValid())
        return;
    response.value(QStringLiteral("name"));
    if (response.document().isArray())
        response.toArray();
    else
        response.toJson();
}

void readWork(const QByteArray& bytes)
{
    const SymResponse response(bytes);
    response.value(QStringLiteral("gallery")).toList();
    DownloadShareDialog::decodeWork(response.value(QStringLiteral("workdata")));
}

// The big-integer reader refuses with a C string; a refusal, not a finding.
template <typename Read>
void bigIntegerRefusalsAllowed(Read&& read)
{
    try {
        read();
    } catch (const char*) {
    }
}

// The first byte of the text is the base, any value, so that refused bases are tried too.
void readInABase(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    const auto base = static_cast<BigUnsignedInABase::Base>(static_cast<uint8_t>(bytes.at(0)));
    const BigUnsignedInABase digits(bytes.mid(1).toStdString(), base);
    formatBigUnsigned(BigUnsigned(digits));
    static_cast<std::string>(digits);
}

const std::vector<std::function<void(const QByteArray&)>>& readers()
{
    static const std::vector<std::function<void(const QByteArray&)>> all = {
        [](const QByteArray& b) { readReply(SymResponse(b)); },
        [](const QByteArray& b) {
            SymResponse response;
            SymResponse copy = response;
            copy.setData(b);
            readReply(response);
        },
        [](const QByteArray& b) { uncompressBounded(b); },
        [](const QByteArray& b) { unpackReply(b, kSessionKey, true); },
        [](const QByteArray& b) { unpackReply(b, QByteArray(), false); },
        readWork,
        [](const QByteArray& b) {
            bigIntegerRefusalsAllowed([&] { formatBigUnsigned(parseBigUnsigned(b.toStdString())); });
        },
        [](const QByteArray& b) {
            bigIntegerRefusalsAllowed([&] { formatBigInteger(parseBigInteger(b.toStdString())); });
        },
        [](const QByteArray& b) { bigIntegerRefusalsAllowed([&] { readInABase(b); }); },
    };
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VynFuzz::silenceQtMessages();
    VynFuzz::ensureApplication<QApplication>();
    const VynFuzz::Input input(data, size);
    const auto& all = readers();
    VynFuzz::refusalsAllowed([&] { all[input.choice % all.size()](input.bytes); });
    return 0;
}
