// The objects picked or selected in a document view; the applications fill it in.
#pragma once

#include "core/VynCoreGlobal.h"

namespace VynSystem {

class VYNCORE_EXPORT Selection {
public:
    virtual ~Selection();
    virtual bool isEmpty() const = 0;
};

} // namespace VynSystem
