// Export macro of the core library: what VYNCORE_EXPORT marks is its interface.
#pragma once

#include <QtGlobal>

#if defined(VYNCORE_LIBRARY)
#define VYNCORE_EXPORT Q_DECL_EXPORT
#else
#define VYNCORE_EXPORT Q_DECL_IMPORT
#endif
