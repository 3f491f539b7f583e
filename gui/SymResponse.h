// The reader of a share-service reply: the scheme prefix is dropped, the quoting of
// embedded JSON undone and the payload parsed. Copies share the parsed reply.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QSharedDataPointer>
#include <QString>
#include <QVariant>

namespace VynSystem {

class VYNGUI_EXPORT SymResponse {
public:
    SymResponse();
    // Raises IOError with the parser's message when the payload is not JSON.
    explicit SymResponse(const QByteArray& reply);
    SymResponse(const SymResponse& other);
    SymResponse& operator=(const SymResponse& other);
    ~SymResponse();

    // True when the payload holds any bytes.
    bool isValid() const;
    // The payload after decoding.
    QByteArray data() const;
    QJsonDocument json() const;
    // An object's member `key`, or the member of the first array element holding it;
    // invalid otherwise.
    QVariant value(const QString& key) const;

private:
    struct Private;
    QSharedDataPointer<Private> d;
};

} // namespace VynSystem
