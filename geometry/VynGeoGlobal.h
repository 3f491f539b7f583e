// Export macro of the geometry kernel: classes and free functions marked
// VYNGEO_EXPORT are the kernel's interface to the other deliverables.
#pragma once

#include <QtGlobal>

#if defined(VYNGEO_LIBRARY)
#define VYNGEO_EXPORT Q_DECL_EXPORT
#else
#define VYNGEO_EXPORT Q_DECL_IMPORT
#endif
