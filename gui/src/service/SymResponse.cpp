// Share replies: "vyn:///?" followed by JSON whose nested lists and objects the server
// sends as quoted text.
#include "gui/SymResponse.h"

#include "core/VynErrors.h"

namespace VynSystem {

namespace {

const char kReplyPrefix[] = "vyn:///?";

// Quoted nested JSON as the server sends it, and what it stands for, in this order.
const struct {
    const char* quoted;
    const char* plain;
} kUnquoting[] = {
    {"\"[[", "["}, {"], ]\"", "]"}, {"\"[{", "[{"}, {"}]\"", "}]"}, {"\\\"", "\""},
};

} // namespace

struct SymResponse::Private {
    QByteArray payload;
    XJsonDocument document;

    void init(const QByteArray& reply)
    {
        payload = reply.startsWith(kReplyPrefix) ? reply.mid(int(sizeof kReplyPrefix) - 1) : reply;
        for (const auto& rule : kUnquoting)
            payload.replace(rule.quoted, rule.plain);
        QJsonParseError error;
        document = XJsonDocument::fromJson(payload, &error);
        if (error.error != QJsonParseError::NoError)
            VYN_THROW(IOError, error.errorString());
    }
};

SymResponse::SymResponse()
    : d(std::make_shared<Private>())
{
}

SymResponse::SymResponse(const QByteArray& reply)
    : d(std::make_shared<Private>())
{
    d->init(reply);
}

SymResponse::~SymResponse() = default;

void SymResponse::setData(const QByteArray& reply)
{
    d->init(reply);
}

bool SymResponse::isValid() const
{
    return !d->payload.isEmpty();
}

QByteArray SymResponse::data() const
{
    return d->payload;
}

XJsonDocument SymResponse::document() const
{
    return d->document;
}

QVariant SymResponse::value(const QString& key) const
{
    if (d->document.isObject()) {
        const XJsonObject object = d->document.object();
        return object.contains(key) ? object.value(key).toVariant() : QVariant();
    }
    for (const XJsonValue element : d->document.array()) {
        if (element.isObject() && element.toObject().contains(key))
            return element.toObject().value(key).toVariant();
    }
    return QVariant();
}

XJsonObject SymResponse::toJson() const
{
    VYN_REQUIRE(d->document.isObject());
    return d->document.object();
}

XJsonArray SymResponse::toArray() const
{
    VYN_REQUIRE(d->document.isArray());
    return d->document.array();
}

} // namespace VynSystem
