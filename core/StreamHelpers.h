// Readers for the big-endian binary bodies of older documents: version-dependent
// text fields and skippers for obsolete values. Every length read from a stream is
// checked against what the stream still holds; damaged input raises FormatError.
#pragma once

#include "core/VynCoreGlobal.h"

#include <QDataStream>
#include <QString>

namespace VynSystem {

// Files from this format version on store texts in the stream's own QString form;
// older ones store a length-prefixed byte string in the compatibility encoding.
constexpr int kUnicodeStringVersion = 5000;

VYNCORE_EXPORT QString readString(QDataStream& stream, int version);

// Passes over one stored value of type T without decoding it.
template <typename T>
struct ValueSkipper;

template <>
struct VYNCORE_EXPORT ValueSkipper<bool> {
    // A stored boolean is a 16-bit integer.
    void operator()(QDataStream& stream) const;
};

} // namespace VynSystem
