// Recognisers of document bodies: the system's JSON documents and the core's
// older binary bodies.
#pragma once

#include "core/VynCoreGlobal.h"
#include "core/XJson.h"

#include <QByteArray>
#include <QDataStream>
#include <QString>

namespace VynSystem {

// True when `data` is a JSON document of the system (a JSON object, text or Qt's
// binary form). `object` then holds the object stored under `key` (empty when absent
// or not an object), or the whole document for an empty key; untouched otherwise.
VYNCORE_EXPORT bool isJsonFormat(const QByteArray& data, XJsonObject& object, const QString& key);

// Non-zero code of one of the core's older binary bodies, else 0. This core writes
// no binary bodies of its own, so it recognises none and always answers 0.
VYNCORE_EXPORT int vynFileType(QDataStream& stream);

} // namespace VynSystem
