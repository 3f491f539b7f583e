// The named parameters of one share-service request, sent as compact JSON text.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "core/XJson.h"

#include <QString>

namespace VynSystem {

class VYNGUI_EXPORT CommandParameter {
public:
    CommandParameter() = default;
    virtual ~CommandParameter();

    // A key set again keeps only its last value.
    void insert(const QString& key, const XJsonValue& value);
    // Empty when no key is set; otherwise one line of JSON, keys in ascending order.
    QString toString() const;

private:
    XJsonObject m_parameters;
};

} // namespace VynSystem
