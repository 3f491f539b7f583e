// The share store's requests: one path and its parameter keys each. The work service
// sends them and the tests' stand-in server reads them from this one table.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QByteArray>
#include <QStringList>

#include <array>

namespace VynSystem {

enum class StoreRequest { Shares, WorkList, UserName, Work, CreateWork, Unlock, PutWork };

struct StoreRequestForm {
    static constexpr int kMaxParameters = 10;
    StoreRequest request;
    const char* path;
    int parameterCount;
    std::array<const char*, kMaxParameters> parameterKeys;
};

VYNGUI_EXPORT const StoreRequestForm& storeRequestForm(StoreRequest request);
// The form with this path, or null.
VYNGUI_EXPORT const StoreRequestForm* storeRequestFormOfPath(const QString& path);
// The parameters as compact JSON; one value per key of the form, else AssertionError.
VYNGUI_EXPORT QByteArray storeRequestParameters(StoreRequest request, const QStringList& values);

} // namespace VynSystem
