// Packing of request pieces and unpacking of replies. A deciphered plain error text
// carries a random size header, so decompression grows its buffer with the output
// instead of allocating what the header claims.
#include "gui/ServicePacking.h"

#include "core/BlowFish.h"

#include <zlib.h>

#include <limits>

namespace VynSystem {

namespace {

constexpr int kLengthFieldBytes = 4;
constexpr int kCompressionLevel = -1; // zlib's default
constexpr quint32 kMaxReplyBytes = quint32(std::numeric_limits<int>::max()) - 64;
constexpr int kInflateChunkBytes = 64 * 1024;

} // namespace

QByteArray prependLength(const QByteArray& data)
{
    const quint32 size = quint32(data.size());
    QByteArray framed;
    framed.reserve(kLengthFieldBytes + data.size());
    framed.append(char(size >> 24)).append(char(size >> 16)).append(char(size >> 8)).append(char(size));
    return framed + data;
}

QByteArray packPiece(const QByteArray& piece, const QByteArray& key, bool enciphered)
{
    if (enciphered && !key.isEmpty())
        return prependLength(BlowFish::encryptCTR(qCompress(piece, kCompressionLevel), key));
    return prependLength(piece);
}

QByteArray unpackReply(const QByteArray& reply, const QByteArray& key, bool enciphered)
{
    if (!enciphered || reply.isEmpty() || key.isEmpty())
        return reply;
    const QByteArray plain = uncompressBounded(BlowFish::decryptCTR(reply, key));
    return plain.isEmpty() ? reply : plain;
}

QByteArray uncompressBounded(const QByteArray& compressed)
{
    if (compressed.size() <= kLengthFieldBytes)
        return QByteArray();
    const auto* header = reinterpret_cast<const unsigned char*>(compressed.constData());
    const quint32 claimed =
        (quint32(header[0]) << 24) | (quint32(header[1]) << 16) | (quint32(header[2]) << 8) | quint32(header[3]);
    if (claimed == 0 || claimed > kMaxReplyBytes)
        return QByteArray();

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()) + kLengthFieldBytes);
    stream.avail_in = uInt(compressed.size() - kLengthFieldBytes);
    QByteArray output;
    int status = Z_OK;
    while (status == Z_OK) {
        const int produced = output.size();
        if (quint32(produced) > claimed)
            break; // more output than the header claimed: not a genuine reply
        // One byte beyond the claim lets the stream's end show, or its overrun.
        const int chunk = int(std::min<quint32>(kInflateChunkBytes, claimed - quint32(produced) + 1));
        output.resize(produced + chunk);
        stream.next_out = reinterpret_cast<Bytef*>(output.data() + produced);
        stream.avail_out = uInt(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        output.resize(produced + chunk - int(stream.avail_out));
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || quint32(output.size()) != claimed)
        return QByteArray();
    return output;
}

} // namespace VynSystem
