// Readers for the big-endian binary bodies of older documents: version-dependent
// text fields and skippers for obsolete values. Every length read from a stream is
// checked against what the stream still holds; damaged input raises FormatError.
#pragma once

#include "core/VynCoreGlobal.h"

#include <QByteArray>
#include <QDataStream>
#include <QString>

namespace VynSystem {

// Files from this format version on store texts in the stream's own QString form;
// older ones store a length-prefixed byte string in the compatibility encoding.
constexpr int kUnicodeStringVersion = 5000;

VYNCORE_EXPORT QString readString(QDataStream& stream, int version);

// FormatError "Invalid file format", the answer to any damaged stream.
[[noreturn]] VYNCORE_EXPORT void throwInvalidFormat();
// FormatError unless the stream's status is Ok.
VYNCORE_EXPORT void requireStreamOk(const QDataStream& stream);
// Exactly byteCount raw bytes, the buffer growing only as data arrive; FormatError
// when the stream ends first.
VYNCORE_EXPORT QByteArray readExactly(QDataStream& stream, quint32 byteCount);

// Passes over one stored value of type T without decoding it.
template <typename T>
struct ValueSkipper;

template <>
struct VYNCORE_EXPORT ValueSkipper<bool> {
    // A stored boolean is a 16-bit integer.
    void operator()(QDataStream& stream) const;
};

} // namespace VynSystem
