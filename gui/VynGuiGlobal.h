// Export macro of the GUI framework: what VYNGUI_EXPORT marks is its interface.
#pragma once

#include <QtGlobal>

#if defined(VYNGUI_LIBRARY)
#define VYNGUI_EXPORT Q_DECL_EXPORT
#else
#define VYNGUI_EXPORT Q_DECL_IMPORT
#endif
