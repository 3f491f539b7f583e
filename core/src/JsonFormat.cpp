// Recognisers of document bodies.
#include "core/JsonFormat.h"

#include "core/BlowFish.h"

#include <QSettings>

namespace VynSystem {

namespace {

// The key that documents of every earlier version were enciphered with: the default
// of the setting, so a site can change it without a new build. Never logged.
constexpr char kDocumentKeySetting[] = "document/file_key";
constexpr char kDefaultDocumentKey[] = "Qm7rTnvoLapeW2sKdhuXiyBc9gEjfzoRkw4NmqtsVlyaZbe5uHgr/FcnoxPdi8JS";

XJsonDocument parseDocument(const QByteArray& data)
{
    QJsonParseError error{};
    XJsonDocument document = XJsonDocument::fromJson(data, &error);
    if (error.error == QJsonParseError::NoError)
        return document;
    // Older documents were stored in Qt's binary JSON form.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return XJsonDocument::fromBinaryData(data);
    QT_WARNING_POP
}

} // namespace

bool isJsonFormat(const QByteArray& data, XJsonObject& object, const QString& key)
{
    if (data.isEmpty())
        return false;
    const XJsonDocument document = parseDocument(data);
    if (!document.isObject())
        return false;
    const XJsonObject whole = document.object();
    object = key.isEmpty() ? whole : whole.value(key).toObject();
    return true;
}

int vynFileType(QDataStream& /*stream*/)
{
    return 0;
}

QByteArray documentFileKey()
{
    return QSettings().value(kDocumentKeySetting, QByteArray(kDefaultDocumentKey)).toByteArray();
}

QByteArray jsonEncrypted(const XJsonObject& object)
{
    const QByteArray text = XJsonDocument(object).toJson(QJsonDocument::Compact);
    return QByteArray(kFileHeaderMarker) + BlowFish::encryptCTR(text, documentFileKey());
}

} // namespace VynSystem
