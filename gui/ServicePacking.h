// How one piece of a share request travels: compressed in Qt's form and enciphered with
// the session key once one exists, then a 4-byte big-endian length in front. Replies
// come back the same way, or as plain text when the server reports an error.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QByteArray>

namespace VynSystem {

// The size as 4 bytes, big-endian, then the data.
VYNGUI_EXPORT QByteArray prependLength(const QByteArray& data);
VYNGUI_EXPORT QByteArray packPiece(const QByteArray& piece, const QByteArray& key, bool enciphered);
// The deciphered and uncompressed reply; the raw reply when that gives nothing.
VYNGUI_EXPORT QByteArray unpackReply(const QByteArray& reply, const QByteArray& key, bool enciphered);
// Qt's compressed form (size header, zlib stream) undone without trusting the header for
// the allocation; empty when the data is not such a form or claims another size.
VYNGUI_EXPORT QByteArray uncompressBounded(const QByteArray& compressed);

} // namespace VynSystem
