// Remembered share passwords: stored enciphered with the share cipher under the
// installation's share-password key. Stored settings rely on this form, so the key is
// read in one place and the bytes are Latin-1.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QByteArray>
#include <QString>

namespace VynSystem {

// Settings key (application's default settings) replacing the build's share-password key.
extern VYNGUI_EXPORT const char kSharePasswordKeySetting[];

VYNGUI_EXPORT QByteArray sharePasswordKey();
// Empty when the password is empty or Latin-1 cannot hold it: such a password is not remembered.
VYNGUI_EXPORT QByteArray encipherSharePassword(const QString& password);
VYNGUI_EXPORT QString decipherSharePassword(const QByteArray& stored);

} // namespace VynSystem
