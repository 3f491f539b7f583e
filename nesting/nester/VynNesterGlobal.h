// Export macro of the local nester: classes and free functions marked
// VYNNESTER_EXPORT are the library's interface to the plotting and the tests.
#pragma once

#include <QtGlobal>

#if defined(VYNNESTER_LIBRARY)
#define VYNNESTER_EXPORT Q_DECL_EXPORT
#else
#define VYNNESTER_EXPORT Q_DECL_IMPORT
#endif
