// The hosts the framework talks to: the update server, the product web site and the
// share server. Their defaults are values of the build; a setting replaces each one.
#pragma once

#include "gui/VynGuiGlobal.h"

#include <QString>

namespace VynSystem {

// The built-in hosts of this build.
constexpr char kBuiltInUpdateServerHost[] = "https://update.vyn.example";
constexpr char kBuiltInNewsSiteHost[] = "https://www.vyn.example";
constexpr char kBuiltInShareServerHost[] = "share.vyn.example";
// The local help program's port on the loopback interface.
constexpr quint16 kBuiltInHelpServicePort = 10086;
// The prime modulus of the share server's key agreement (2^64 - 59); the server uses
// the same value.
constexpr quint64 kShareKeyModulus = 18446744073709551557ULL;

// Settings keys (application's default settings store) that replace the built-in hosts.
extern VYNGUI_EXPORT const char kUpdateServerHostKey[];
extern VYNGUI_EXPORT const char kNewsSiteHostKey[];
extern VYNGUI_EXPORT const char kShareServerHostKey[];
extern VYNGUI_EXPORT const char kHelpServicePortKey[];

// Address of the update server (scheme and host, no path), e.g. "https://update.vyn.example".
VYNGUI_EXPORT QString updateServerHost();
// Address of the product web site that holds the announcement pages.
VYNGUI_EXPORT QString newsSiteHost();
// Host name of the share server, without scheme or port.
VYNGUI_EXPORT QString shareServerHost();
// Port of the local help program on 127.0.0.1.
VYNGUI_EXPORT quint16 helpServicePort();

} // namespace VynSystem
