// Recognisers of document bodies.
#include "core/JsonFormat.h"

namespace VynSystem {

namespace {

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

} // namespace VynSystem
