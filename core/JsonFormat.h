// Recognisers of document bodies: the system's JSON documents and the core's
// older binary bodies.
#pragma once

#include "core/VynCoreGlobal.h"
#include "core/XJson.h"

#include <QByteArray>
#include <QDataStream>
#include <QString>

namespace VynSystem {

// Opens system-protected document bodies and is what a password header carries
// enciphered: writers and readers of documents must agree on it byte for byte.
inline constexpr char kFileHeaderMarker[] = "vynsystem_file_header";

// True when `data` is a JSON document of the system (a JSON object, text or Qt's
// binary form). `object` then holds the object stored under `key` (empty when absent
// or not an object), or the whole document for an empty key; untouched otherwise.
VYNCORE_EXPORT bool isJsonFormat(const QByteArray& data, XJsonObject& object, const QString& key);

// Non-zero code of one of the core's older binary bodies, else 0. This core writes
// no binary bodies of its own, so it recognises none and always answers 0.
VYNCORE_EXPORT int vynFileType(QDataStream& stream);

// The key of system document bodies: the setting "document/file_key", whose default
// is the key every earlier version used. The one place that reads it.
VYNCORE_EXPORT QByteArray documentFileKey();

// The object as compact JSON text, protected like a system document body: the file
// marker followed by the text enciphered with the document-file key, so the document
// reader deciphers it with an empty password.
VYNCORE_EXPORT QByteArray jsonEncrypted(const XJsonObject& object);

} // namespace VynSystem
