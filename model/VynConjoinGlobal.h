// Export macro of the piece object model: what VYNCONJOIN_EXPORT marks is its interface.
#pragma once

#include <QtGlobal>

#if defined(VYNCONJOIN_LIBRARY)
#define VYNCONJOIN_EXPORT Q_DECL_EXPORT
#else
#define VYNCONJOIN_EXPORT Q_DECL_IMPORT
#endif
