#include "gui/SharePasswords.h"

#include "gui/ShareCipher.h"

#include <QSettings>

namespace VynSystem {

const char kSharePasswordKeySetting[] = "share/password_key";

namespace {

// Passwords remembered by earlier runs are read back only with the same key. Never logged.
constexpr char kDefaultSharePasswordKey[] = "rb2P9rNofny9gMPjcnYJt7V0Fs2xolgFIr3BDKHdjFNlY6AjwAt3HGs+ezjylSUt";

bool latin1Holds(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return false;
    }
    return true;
}

} // namespace

QByteArray sharePasswordKey()
{
    const QByteArray key = QSettings().value(QLatin1String(kSharePasswordKeySetting)).toByteArray();
    return key.isEmpty() ? QByteArray(kDefaultSharePasswordKey) : key;
}

QByteArray encipherSharePassword(const QString& password)
{
    if (password.isEmpty() || !latin1Holds(password))
        return QByteArray();
    return shareCipher(password.toLatin1(), sharePasswordKey());
}

QString decipherSharePassword(const QByteArray& stored)
{
    return QString::fromLatin1(shareCipher(stored, sharePasswordKey()));
}

} // namespace VynSystem
