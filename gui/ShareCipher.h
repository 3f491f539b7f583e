// The share cipher: Blowfish in counter mode, the counter starting at 0 on every call,
// so one call both enciphers and deciphers. Remembered share passwords, protected file
// headers and the share client's session traffic all rely on this exact form.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QByteArray>

namespace VynSystem {

// Keys shorter than 8 bytes are padded with zero bytes, longer than 56 cut.
VYNGUI_EXPORT QByteArray shareCipher(const QByteArray& data, const QByteArray& key);

} // namespace VynSystem
