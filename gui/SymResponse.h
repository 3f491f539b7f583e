// The reader of a share-service reply: the scheme prefix is dropped, the quoting of
// embedded JSON undone and the payload parsed. Copies share one reply, so setData on
// one is seen by all.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "core/XJson.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>

namespace VynSystem {

class VYNGUI_EXPORT SymResponse {
public:
    // No bytes and a null document; nothing parsed.
    SymResponse();
    // Raises IOError with the parser's message when the payload is not a JSON object or array.
    explicit SymResponse(const QByteArray& reply);
    ~SymResponse();

    // Reads another reply into the shared data; raises IOError as the constructor does.
    void setData(const QByteArray& reply);
    // True when the payload holds any bytes.
    bool isValid() const;
    // The payload after the clean-up.
    QByteArray data() const;
    XJsonDocument document() const;
    // An object's member `key`, or the member of the first array element holding it;
    // invalid otherwise.
    QVariant value(const QString& key) const;
    // The reply's object or array; AssertionError when it holds the other.
    XJsonObject toJson() const;
    XJsonArray toArray() const;

private:
    struct Private;
    std::shared_ptr<Private> d;
};

} // namespace VynSystem
