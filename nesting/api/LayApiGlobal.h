// Export macro of the engine interface library: what LAYAPI_EXPORT marks is what
// engine modules and the programs that drive them link against.
#pragma once

#include <QtGlobal>

#if defined(LAYAPI_LIBRARY)
#define LAYAPI_EXPORT Q_DECL_EXPORT
#else
#define LAYAPI_EXPORT Q_DECL_IMPORT
#endif
