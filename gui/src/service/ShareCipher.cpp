#include "gui/ShareCipher.h"

#include "core/BlowFish.h"

namespace VynSystem {

QByteArray shareCipher(const QByteArray& data, const QByteArray& key)
{
    return BlowFish::encryptCTR(data, key);
}

} // namespace VynSystem
