// Share replies: "vyn:///?" followed by JSON whose nested lists and objects the server
// sends as quoted text.
#include "gui/SymResponse.h"

#include "core/VynErrors.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSharedData>

namespace VynSystem {

namespace {

const char kReplyPrefix[] = "vyn:///?";

// Quoted nested JSON as the server sends it, and what it stands for.
const struct {
    const char* quoted;
    const char* plain;
} kUnquoting[] = {
    {"\"[[", "["}, {"], ]\"", "]"}, {"\"[{", "[{"}, {"}]\"", "}]"}, {"\\\"", "\""},
};

} // namespace

struct SymResponse::Private : QSharedData {
    QByteArray payload;
    QJsonDocument document;
};

SymResponse::SymResponse()
    : d(new Private)
{
}

SymResponse::SymResponse(const QByteArray& reply)
    : d(new Private)
{
    QByteArray payload = reply.startsWith(kReplyPrefix) ? reply.mid(int(sizeof kReplyPrefix) - 1) : reply;
    for (const auto& rule : kUnquoting)
        payload.replace(rule.quoted, rule.plain);
    if (!payload.isEmpty()) {
        QJsonParseError error;
        d->document = QJsonDocument::fromJson(payload, &error);
        if (error.error != QJsonParseError::NoError)
            VYN_THROW(IOError, error.errorString());
    }
    d->payload = payload;
}

SymResponse::SymResponse(const SymResponse& other) = default;
SymResponse& SymResponse::operator=(const SymResponse& other) = default;
SymResponse::~SymResponse() = default;

bool SymResponse::isValid() const
{
    return !d->payload.isEmpty();
}

QByteArray SymResponse::data() const
{
    return d->payload;
}

QJsonDocument SymResponse::json() const
{
    return d->document;
}

QVariant SymResponse::value(const QString& key) const
{
    if (d->document.isObject()) {
        const QJsonObject object = d->document.object();
        return object.contains(key) ? object.value(key).toVariant() : QVariant();
    }
    if (d->document.isArray()) {
        for (const QJsonValue element : d->document.array()) {
            if (element.isObject() && element.toObject().contains(key))
                return element.toObject().value(key).toVariant();
        }
    }
    return QVariant();
}

} // namespace VynSystem
